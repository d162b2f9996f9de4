// Entry point of every test program: no error dialogs may block an unattended run.
#include <windows.h>
#include <gtest/gtest.h>

namespace
{
// Hover and leave logic asks where the real cursor is. Each test starts with it in the screen's
// bottom-right corner, away from the test windows, so no test sees where an earlier one left it.
class ParkCursorBeforeEachTest : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
};
} // namespace

int main(int argc, char** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ParkCursorBeforeEachTest);
    return RUN_ALL_TESTS();
}
