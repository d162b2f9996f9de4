// The user dialog, driven hidden. Passwords are stored as hashes and never shown.
#include "dialog_test_support.h"

#include "account/Account.h"
#include "users/DlgUserManage.h"
#include "users/UserIds.h"

namespace
{
// Created modeless, so the test sends the clicks itself. Users must be seeded first, as the list
// is filled on opening.
class HiddenUsers : public CDlgUserManage
{
public:
    HiddenUsers() { EXPECT_TRUE(Create(IDD_USER_MANAGE, nullptr)); }
    ~HiddenUsers() override
    {
        // Skipped when creation failed and there is no handle.
        if (GetSafeHwnd() != NULL)
            DestroyWindow();
    }
};

class UserDialogTest : public DialogTest
{
protected:
    // One password is plain text and the other has the form of a hash, so the tests can tell
    // whether a stored value was left alone or rewritten. The second user has no telephone number.
    void SeedUsers()
    {
        Db().Exec("insert into vrx_user (cu_id, cu_name, cu_pwd, cu_tel) values"
                  " (2, 'op', 'plain-old', '123'), (7, '张三', 'pbkdf2-sha256$1$00$00', null)");
    }
    // The name goes into the statement as it is, so callers pass names without quotes.
    std::string StoredPassword(const std::string& name)
    {
        return Db().Text("select cu_pwd from vrx_user where cu_name = '" + name + "'");
    }
};
}

TEST_F(UserDialogTest, ListsNamesAndTelephonesAndShowsNoPassword)
{
    SeedUsers();
    HiddenUsers dlg;
    ASSERT_EQ(dlg.m_list.GetItemCount(), 2);
    EXPECT_EQ(RowText(dlg.m_list, 0), CString(_T("op | 123")));
    // A null telephone number is listed as an empty cell.
    EXPECT_EQ(RowText(dlg.m_list, 1), CString(_T("张三 | ")));
    EXPECT_EQ(dlg.m_list.GetItemData(0), 2u);
    EXPECT_EQ(dlg.m_list.GetItemData(1), 7u);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_USER_PWD)->GetStyle() & ES_PASSWORD);

    // Typed first, so that the empty field below proves that selecting a row clears it, not merely
    // that it started empty.
    SetText(dlg, IDC_USER_PWD, _T("typed"));
    SelectRow(dlg.m_list, 0);
    EXPECT_EQ(GetText(dlg, IDC_USER_NAME), CString(_T("op")));
    EXPECT_EQ(GetText(dlg, IDC_USER_TEL), CString(_T("123")));
    EXPECT_EQ(GetText(dlg, IDC_USER_PWD), CString());
    // The id is in the low word of the result; the high word only tells that there is a default
    // button. Pressing Enter therefore adds a user.
    EXPECT_EQ(LOWORD(dlg.GetDefID()), IDC_USER_ADD);
}

TEST_F(UserDialogTest, AddingStoresTheTrimmedNameAndAHashOfThePassword)
{
    SeedUsers();
    HiddenUsers dlg;
    SetText(dlg, IDC_USER_NAME, _T("  李四 "));
    SetText(dlg, IDC_USER_PWD, _T(" pa'ss "));
    SetText(dlg, IDC_USER_TEL, _T(" 0571-1 "));
    Click(dlg, IDC_USER_ADD);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("添加成功!")});
    EXPECT_EQ(Db().Text("select cu_tel from vrx_user where cu_name = '李四'"), "0571-1");
    const std::string stored = StoredPassword("李四");
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix.
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$", 0), 0u) << stored;
    // The password as typed (blanks kept) opens the account.
    EXPECT_EQ(CheckLogin(_T("李四"), _T(" pa'ss ")), kLoginAccepted);
    EXPECT_EQ(CheckLogin(_T("李四"), _T("pa'ss")), kLoginRejected);
    ASSERT_EQ(dlg.m_list.GetItemCount(), 3);
    EXPECT_EQ(RowText(dlg.m_list, 2), CString(_T("李四 | 0571-1")));
    EXPECT_EQ((long long)dlg.m_list.GetItemData(2), Db().Integer("select cu_id from vrx_user where cu_name = '李四'"));
}

TEST_F(UserDialogTest, AddingRefusesEmptyAndRepeatedNamesButTakesQuotesVerbatim)
{
    SeedUsers();
    // The order matters: the quoted name is accepted the first time and refused the second,
    // because by then it is stored. " op " and "OP" both clash with the seeded op, so names are
    // compared trimmed and without regard to case.
    struct Case
    {
        LPCTSTR name;
        LPCTSTR message;
    } cases[] = {
        {_T("  "), _T("用户名不能为空!")},
        {_T(" op "), _T("用户已存在,不可重复添加!")},
        {_T("OP"), _T("用户已存在,不可重复添加!")},
        // Put into the statement unescaped, this name would match every row.
        {_T("x' or '1'='1"), _T("添加成功!")},
        {_T("x' or '1'='1"), _T("用户已存在,不可重复添加!")},
    };
    HiddenUsers dlg;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf8(c.name));
        m_boxes.Clear();
        SetText(dlg, IDC_USER_NAME, c.name);
        SetText(dlg, IDC_USER_PWD, _T("pw"));
        Click(dlg, IDC_USER_ADD);
        EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{c.message});
    }
    // Two seeded and one added; the four refused attempts leave no row.
    EXPECT_EQ(Db().Integer("select count(*) from vrx_user"), 3);
    // Doubled quotes stand for single ones inside an SQL text, so this looks for the name exactly
    // as typed.
    EXPECT_EQ(Db().Integer("select count(*) from vrx_user where cu_name = 'x'' or ''1''=''1'"), 1);
}

TEST_F(UserDialogTest, ModifyingKeepsTheNameAndTheOldPasswordWhenTheFieldIsEmpty)
{
    SeedUsers();
    HiddenUsers dlg;
    Click(dlg, IDC_USER_MODIFY);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("请选择一条记录")});

    m_boxes.Clear();
    SelectRow(dlg.m_list, 0);
    // This edit is expected to be ignored: the stored name stays op while the telephone number
    // changes.
    SetText(dlg, IDC_USER_NAME, _T("renamed"));
    SetText(dlg, IDC_USER_TEL, _T("456"));
    Click(dlg, IDC_USER_MODIFY);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("修改成功!")});
    // With the password field empty the old value stays as it was, even though it is plain text;
    // it is not turned into a hash on the way.
    EXPECT_EQ(Db().Text("select cu_name||'|'||cu_pwd||'|'||cu_tel from vrx_user where cu_id = 2"), "op|plain-old|456");
    EXPECT_EQ(RowText(dlg.m_list, 0), CString(_T("op | 456")));

    m_boxes.Clear();
    // The row is still selected from the first change, so only the password has to be typed.
    SetText(dlg, IDC_USER_PWD, _T("新密码"));
    Click(dlg, IDC_USER_MODIFY);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("修改成功!")});
    EXPECT_EQ(StoredPassword("op").rfind("pbkdf2-sha256$", 0), 0u);
    EXPECT_EQ(CheckLogin(_T("op"), _T("新密码")), kLoginAccepted);
    EXPECT_EQ(CheckLogin(_T("op"), _T("plain-old")), kLoginRejected);
    // The other account's password must not change along with it.
    EXPECT_EQ(Db().Text("select cu_pwd from vrx_user where cu_id = 7"), "pbkdf2-sha256$1$00$00");
}

TEST_F(UserDialogTest, DeletingAsksAndRefusesToRemoveTheLastUser)
{
    SeedUsers();
    HiddenUsers dlg;
    Click(dlg, IDC_USER_DELETE);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("请选择一条记录")});

    m_boxes.Clear();
    SelectRow(dlg.m_list, 1);
    Click(dlg, IDC_USER_DELETE);
    EXPECT_EQ(m_boxes.Texts(), (std::vector<CString>{_T("删除不可恢复，是否确定删除?"), _T("删除用户成功!")}));
    EXPECT_EQ(m_boxes.All()[0].caption, CString(_T("提示")));
    // Joins all the remaining names, so "op" alone proves both who was removed and who stayed.
    EXPECT_EQ(Db().Text("select group_concat(cu_name) from vrx_user"), "op");
    ASSERT_EQ(dlg.m_list.GetItemCount(), 1);

    // The one account left: refused before anything is asked.
    m_boxes.Clear();
    SelectRow(dlg.m_list, 0);
    Click(dlg, IDC_USER_DELETE);
    // The refusal is the only box; the question about deleting must not come before it.
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("至少保留一个用户,不可删除!")});
    EXPECT_EQ(Db().Integer("select count(*) from vrx_user"), 1);
    EXPECT_EQ(dlg.m_list.GetItemCount(), 1);
}
