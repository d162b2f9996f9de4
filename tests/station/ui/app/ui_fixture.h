// Shared pieces of the application shell's tests: the fixture database opened as the
// station's connection, a recorder of message boxes, and modal runs driven step by step.
#ifndef VORNA_TESTS_STATION_UI_APP_UI_FIXTURE_H
#define VORNA_TESTS_STATION_UI_APP_UI_FIXTURE_H

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

namespace uitest
{
// The fixture database (the station's schema), created and opened once per program
// as the shared connection; its path for direct checks.
const std::wstring& Database();
// Runs UTF-8 statements / reads the first column of the first row directly.
void Exec(const std::string& sql);
std::string Scalar(const std::string& sql);
// Empties the tables the shell's tests touch.
void ClearTables();

// Every message box text shown since the last Reset; the boxes answer IDOK at once.
struct MessageBoxes
{
    MessageBoxes();
    ~MessageBoxes();
    std::vector<CString> texts;
};

// Steps run one per idle turn of a modal loop; a test that never ends its dialog
// gives up after the time-out (the dialog ends with -2).
class Steps
{
public:
    std::vector<std::function<void()>> steps;
    size_t next = 0;
    // Called from the dialog's WM_KICKIDLE handler; answers whether more idle turns are wanted.
    bool Run();
};

// The fake card library beside the test program (KD2041.dll, loaded through the import
// table as the station's is): what open answers, and every analog output since the
// last reset.
struct FakeCard
{
    FakeCard();
    bool IsLoaded() const { return m_reset != nullptr && m_output != nullptr; }
    FakeCard(const FakeCard&) = delete;
    FakeCard& operator=(const FakeCard&) = delete;

    struct Call
    {
        int handle, channel, value;
        bool operator==(const Call& o) const { return handle == o.handle && channel == o.channel && value == o.value; }
    };
    // What OpenDevice answers from now on (-1: no card); clears the record.
    void reset(int openAnswer);
    std::vector<Call> Calls(int* closed = nullptr);

private:
    typedef void(WINAPI* ResetFn)(int);
    typedef int(WINAPI* OutputFn)(int, int*, int*, int*, int*);
    HMODULE m_module;
    ResetFn m_reset;
    OutputFn m_output;
};

// Starts GDI+ once (the button faces and page images draw through it).
void StartGdiplus();
}

#endif  // VORNA_TESTS_STATION_UI_APP_UI_FIXTURE_H
