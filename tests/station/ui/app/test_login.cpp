// The login page against the fixture database: right and wrong passwords, one check per
// press of the login button, Enter, the remembered login (protected, filled in at the
// next start, forgotten without the tick), clear passwords migrated, injection attempts.
#include "ui_fixture.h"

#include "login/DlgLogin.h"

#include "account/PasswordHash.h"
#include "account/ProtectedSecret.h"
#include "config/ConfigDatabase.h"

#include <gtest/gtest.h>

namespace
{
// A fixed salt makes the stored hash of a test password the same on each run.
const BYTE kSalt[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
const UINT_PTR IDT_GIVE_UP = 77;

std::string Utf8(const CString& text)
{
    // The string copies the converted text before the CW2A temporary, which owns the buffer, goes
    // at the end of the statement.
    return std::string(CW2A(text, CP_UTF8));
}

// The login page driven from inside its own modal loop. DoModal blocks the test, so the test's
// actions are queued in steps beforehand and run from the idle message; the helpers reach the
// controls by their element ids.
class TestLogin : public CDlgLogin
{
public:
    uitest::Steps steps;

    HWND Element(LPCTSTR id) const { return GetElementWindow(id); }
    CString Text(LPCTSTR id) const
    {
        CString text;
        CWnd::FromHandle(Element(id))->GetWindowText(text);
        return text;
    }
    void Type(LPCTSTR id, LPCTSTR text) { ::SetWindowText(Element(id), text); }
    void Tick(BOOL on) { ::SendMessage(Element(L"auto_login"), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    BOOL Ticked() const { return ::SendMessage(Element(L"auto_login"), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Sent, not posted: the click's handlers have finished when this returns, so a step can look
    // at the outcome straight away.
    void Click(LPCTSTR id) { ::SendMessage(Element(id), BM_CLICK, 0, 0); }

protected:
    BOOL OnInitDialog() override
    {
        CDlgLogin::OnInitDialog();
        SetTimer(IDT_GIVE_UP, 20000, NULL);
        return TRUE;
    }
    // MFC's modal loop sends this message when its queue is empty, and a zero result stops it
    // asking again until another message has been handled.
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM) { return steps.Run(); }
    // -2 is neither IDOK nor IDCANCEL, so a page that is still open after 20 seconds fails the
    // test's DoModal check instead of blocking the run.
    afx_msg void OnTimer(UINT_PTR) { EndDialog(-2); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestLogin, CDlgLogin)
    ON_MESSAGE(WM_KICKIDLE, &TestLogin::OnKickIdle)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class LoginPage : public testing::Test
{
protected:
    void SetUp() override
    {
        uitest::StartGdiplus();
        uitest::Database();
        uitest::ClearTables();
    }
    // The values are pasted into the SQL as they are, so an apostrophe in a name must come in
    // doubled, as in O''Brien.
    void AddUser(int id, const std::string& name, const std::string& stored)
    {
        uitest::Exec("insert into vrx_user (cu_id, cu_name, cu_pwd, cu_tel) values (" + std::to_string(id) + ", '" +
                     name + "', '" + stored + "', '1')");
    }
    void AddHashedUser(int id, const std::string& name, LPCTSTR password)
    {
        AddUser(id, name, Utf8(HashPasswordWithSalt(password, kSalt, sizeof(kSalt), 1000)));
    }
};

TEST_F(LoginPage, WrongPasswordWarnsOncePerPressAndTheRightOneEndsWithTheLoginRemembered)
{
    AddHashedUser(1, "operator", L"s3cret");
    uitest::MessageBoxes boxes;
    TestLogin page;
    // Declared outside the steps because they capture by reference and run later, during DoModal.
    size_t boxesAfterWrongPress = 0;
    page.steps.steps = {
        [&] {
            page.Type(L"account", L"operator");
            page.Type(L"pwd", L"wrong");
            page.Click(L"ButtonOK"); // the script call and the click binding: one check
            boxesAfterWrongPress = boxes.texts.size();
        },
        [&] {
            page.Type(L"pwd", L"s3cret");
            page.Tick(TRUE);
            page.Click(L"ButtonOK");
        },
    };
    EXPECT_EQ(IDOK, page.DoModal());
    // An ASSERT, as texts[0] below may be read only if there is a box. The count taken in the
    // first step ties the warning to the wrong password, and the total of one afterwards shows the
    // right one raised none.
    ASSERT_EQ(1u, boxesAfterWrongPress);
    EXPECT_EQ(CString(L"用户名或密码不正确!"), boxes.texts[0]);
    EXPECT_EQ(1u, boxes.texts.size());

    EXPECT_EQ("operator", uitest::Scalar("select cla_account from vrx_last_account"));
    EXPECT_EQ("1", uitest::Scalar("select cla_auto_login from vrx_last_account"));
    EXPECT_EQ("1", uitest::Scalar("select count(*) from vrx_last_account"));
    // The remembered password is never kept in clear.
    const std::string stored = uitest::Scalar("select cla_pwd from vrx_last_account");
    EXPECT_EQ(std::string::npos, stored.find("s3cret"));
    EXPECT_TRUE(IsProtectedSecret(CString(CA2W(stored.c_str(), CP_UTF8))));
}

TEST_F(LoginPage, RememberedLoginFillsThePageAndEnterLogsIn)
{
    AddHashedUser(1, "operator", L"s3cret");
    // Saved before the page opens, since the page fills its fields from this row at its start.
    ASSERT_EQ(1, SaveLastAccount(L"operator", L"s3cret", 1));
    uitest::MessageBoxes boxes;
    TestLogin page;
    CString account, password;
    BOOL ticked = FALSE;
    // The fields are read before Enter is posted, while the page is still open. Enter is posted
    // rather than sent because only messages taken from the queue pass through MFC's
    // PreTranslateMessage.
    page.steps.steps = {
        [&] {
            account = page.Text(L"account");
            password = page.Text(L"pwd");
            ticked = page.Ticked();
            ::PostMessage(page.Element(L"pwd"), WM_KEYDOWN, VK_RETURN, 0);
        },
        [] {},
    };
    EXPECT_EQ(IDOK, page.DoModal());
    EXPECT_EQ(CString(L"operator"), account);
    EXPECT_EQ(CString(L"s3cret"), password);
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(LoginPage, WithoutTheTickNothingIsRememberedAndClearPasswordsAreHashed)
{
    // An old row with its password in clear; the first row of vrx_last_account exists.
    AddUser(3, "engineer", "plain");
    // With a remembered login already there, the checks below show that it is emptied in place:
    // the account becomes null, the tick 0, and the row count stays 1.
    ASSERT_EQ(1, SaveLastAccount(L"someone", L"old", 1));
    uitest::MessageBoxes boxes;
    TestLogin page;
    page.steps.steps = {[&] {
        page.Type(L"account", L"engineer");
        page.Type(L"pwd", L"plain");
        page.Tick(FALSE);
        page.Click(L"ButtonOK");
    }};
    EXPECT_EQ(IDOK, page.DoModal());
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ("<null>", uitest::Scalar("select cla_account from vrx_last_account"));
    EXPECT_EQ("0", uitest::Scalar("select cla_auto_login from vrx_last_account"));
    EXPECT_EQ("1", uitest::Scalar("select count(*) from vrx_last_account"));
    // find must return 0, so the prefix has to stand at the very start of the stored value; the
    // clear text "plain" would give npos.
    EXPECT_EQ(0u, uitest::Scalar("select cu_pwd from vrx_user where cu_id=3").find("pbkdf2-sha256$"));
}

TEST_F(LoginPage, InjectionAttemptsAreRefusedAndApostrophesInNamesWork)
{
    AddHashedUser(1, "operator", L"s3cret");
    AddHashedUser(2, "O''Brien", L"it's");
    uitest::MessageBoxes boxes;
    TestLogin page;
    // Pasted into a query, the first name would comment out what follows it, and the other two
    // rows would add a condition that holds without the right password.
    const LPCTSTR attempts[][2] = {
        {L"operator' --", L"x"},
        {L"x' or '1'='1", L"x' or '1'='1"},
        {L"operator", L"' or cu_name='operator"},
    };
    size_t step = 0;
    std::vector<size_t> boxesAfter;
    // step is captured by value because the lambdas run after this loop, when the variable itself
    // is already 3; the rest is captured by reference and lives until DoModal returns.
    for (step = 0; step < 3; ++step)
        page.steps.steps.push_back([&, step] {
            page.Type(L"account", attempts[step][0]);
            page.Type(L"pwd", attempts[step][1]);
            page.Click(L"ButtonOK");
            boxesAfter.push_back(boxes.texts.size());
        });
    page.steps.steps.push_back([&] {
        page.Type(L"account", L"O'Brien");
        page.Type(L"pwd", L"it's");
        page.Click(L"ButtonOK");
    });
    EXPECT_EQ(IDOK, page.DoModal());
    // One more box after each refused attempt. The total stays at 3, so the login as O'Brien,
    // whose password also has an apostrophe, raised none.
    EXPECT_EQ((std::vector<size_t>{1, 2, 3}), boxesAfter);
    EXPECT_EQ(3u, boxes.texts.size());
    EXPECT_EQ("2", uitest::Scalar("select count(*) from vrx_user"));
}

TEST_F(LoginPage, ExitButtonEndsWithCancelAndWritesNothing)
{
    AddHashedUser(1, "operator", L"s3cret");
    TestLogin page;
    // The account and password are valid, so the cancel result and the empty table come from the
    // button and not from a refused login.
    page.steps.steps = {[&] {
        page.Type(L"account", L"operator");
        page.Type(L"pwd", L"s3cret");
        page.Click(L"ButtonCancel");
    }};
    EXPECT_EQ(IDCANCEL, page.DoModal());
    EXPECT_EQ("0", uitest::Scalar("select count(*) from vrx_last_account"));
}
}
