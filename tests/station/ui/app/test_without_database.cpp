// Starting without config.mdb: the database stays closed, the configuration record
// keeps its defaults, no account is accepted (and nothing is said), the exit button
// ends the page.
#include "ui_fixture.h"

#include "app/VORNAApp.h"
#include "login/DlgLogin.h"

#include "config/Config.h"
#include "database/AdoDatabase.h"
#include "files/Files.h"

#include <gtest/gtest.h>

namespace
{
// Drives the real login page from inside its own modal loop: the WM_KICKIDLE handler runs one
// scripted step per idle turn.
class TestLogin : public CDlgLogin
{
public:
    uitest::Steps steps;
    void Type(LPCTSTR id, LPCTSTR text) { ::SetWindowText(GetElementWindow(id), text); }
    void Click(LPCTSTR id) { ::SendMessage(GetElementWindow(id), BM_CLICK, 0, 0); }
    bool open = false;

protected:
    // Returning nonzero asks MFC's modal loop for another idle turn; zero pauses them until
    // another message has been handled.
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM) { return steps.Run(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestLogin, CDlgLogin)
    ON_MESSAGE(WM_KICKIDLE, &TestLogin::OnKickIdle)
END_MESSAGE_MAP()

TEST(WithoutDatabase, NoAccountIsAcceptedAndTheExitButtonEndsThePage)
{
    uitest::StartGdiplus();
    const CString missing = GetExeDir() + L"\\no_such_folder";
    EXPECT_FALSE(UDataBase::GetInstance()->Open(CVORNAApp::ConnectionString(missing)));
    CConfig* config = CConfig::GetInstance();
    EXPECT_EQ(2, config->m_nChannels);
    EXPECT_EQ(5.0, config->m_dTarget[0]);

    // Constructed before the page runs, so that any AfxMessageBox is recorded and answered instead
    // of blocking the test.
    uitest::MessageBoxes boxes;
    TestLogin page;
    bool stillOpen = false;
    page.steps.steps = {
        [&] {
            // The click is sent and finishes within this step. The Enter key is posted, so the
            // modal loop fetches and translates it before the next idle turn checks that the page
            // still exists.
            page.Type(L"account", L"operator");
            page.Type(L"pwd", L"anything");
            page.Click(L"ButtonOK");
            ::PostMessage(page.GetElementWindow(L"pwd"), WM_KEYDOWN, VK_RETURN, 0);
        },
        [&] { stillOpen = ::IsWindow(page.m_hWnd) != FALSE; },
        [&] { page.Click(L"ButtonCancel"); },
    };
    EXPECT_EQ(IDCANCEL, page.DoModal());
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(boxes.texts.empty());
}
}
