/*
 * Gives the dialog tests their database, their message box recorder and helpers that act on
 * controls through window messages. DialogTest::SetUp empties the tables before each test, so a
 * test seeds its rows first and creates its dialog afterwards. The station reads through its own
 * shared connection, while Exec, Text and Integer go to the file directly, which lets a test check
 * what was really stored.
 */
#include "dialog_test_support.h"

#include "DbFixture.h"
#include "QVTPButton.h"
#include "database/AdoDatabase.h"

#include <cstdlib>

std::string Utf8(const CString& text)
{
    return std::string(CW2A(text, CP_UTF8));
}

void PrintTo(const CString& text, std::ostream* os)
{
    *os << '"' << Utf8(text) << '"';
}

DialogDatabase& DialogDatabase::Get()
{
    static DialogDatabase database;
    return database;
}

DialogDatabase::DialogDatabase() : m_path(dbfixture::CreateDatabase(L"ui-dialogs"))
{
    if (!UDataBase::GetInstance()->Open(dbfixture::ConnectionString(m_path).c_str()))
        ADD_FAILURE() << "the station cannot open the fixture database";
}

void DialogDatabase::Clear()
{
    Exec("delete from vrx_task; delete from vrx_probe; delete from vrx_user; delete from vrx_material;"
         "delete from vrx_agc; delete from vrx_disp;");
}

void DialogDatabase::Exec(const std::string& sql)
{
    dbfixture::Exec(m_path, sql);
}

std::string DialogDatabase::Text(const std::string& sql)
{
    return dbfixture::Scalar(m_path, sql);
}

// Text that does not begin with a number reads as 0, so an empty result and a stored 0 look the
// same here.
long long DialogDatabase::Integer(const std::string& sql)
{
    return std::atoll(Text(sql).c_str());
}

MessageBoxes* MessageBoxes::s_current = nullptr;

// The hook is a plain static function and finds its recorder through s_current, so keep one
// recorder alive at a time.
MessageBoxes::MessageBoxes(int answer) : m_answer(answer)
{
    m_previous = AfxSetMessageBoxHook(&Hook);
    s_current = this;
}

MessageBoxes::~MessageBoxes()
{
    AfxSetMessageBoxHook(m_previous);
    s_current = nullptr;
}

int AFXAPI MessageBoxes::Hook(HWND, LPCTSTR text, LPCTSTR caption, UINT type)
{
    s_current->m_boxes.push_back({text, caption != nullptr ? caption : _T(""), type});
    return s_current->m_answer;
}

std::vector<CString> MessageBoxes::Texts() const
{
    std::vector<CString> texts;
    for (const RecordedBox& box : m_boxes)
        texts.push_back(box.text);
    return texts;
}

void DialogTest::SetUp()
{
    // The static makes the linking happen once per program, however many tests run; the comma
    // expression merely gives it a value to store.
    static const bool linked = (QVTPLinkThemedControls(), true);
    (void)linked;
    Db().Clear();
}

void SetText(CWnd& dialog, UINT id, LPCTSTR text)
{
    dialog.SetDlgItemText(id, text);
}

CString GetText(CWnd& dialog, UINT id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

void Click(CWnd& dialog, UINT id)
{
    const HWND button = ::GetDlgItem(dialog.GetSafeHwnd(), id);
    // A fatal assertion in a helper leaves the helper only; the calling test goes on.
    ASSERT_NE(button, (HWND)NULL) << "no button " << id;
    // Sent, not posted: the handler has finished, including its message boxes, when Click returns.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button);
}

void SelectRow(CListCtrl& list, int row)
{
    // The other rows are cleared first, so the last change the list reports is the selection of
    // the wanted row.
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (i != row)
            list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void SelectComboText(CComboBox& combo, LPCTSTR text)
{
    const int index = combo.FindStringExact(-1, text);
    ASSERT_NE(index, CB_ERR) << "no item " << Utf8(text);
    // SetCurSel sends no CBN_SELCHANGE, so the page sees the new choice when it next reads the
    // combo.
    combo.SetCurSel(index);
}

CString ComboText(const CComboBox& combo)
{
    // Without a selection the text stays empty, which is how a type unknown to the combo can be
    // told apart.
    CString text;
    if (combo.GetCurSel() != CB_ERR)
        combo.GetLBText(combo.GetCurSel(), text);
    return text;
}

CString RowText(const CListCtrl& list, int row)
{
    CString text;
    // The header control knows the number of columns. An empty cell still gets its separator: a
    // row with just a name reads "odd |  | ".
    const int columns = const_cast<CListCtrl&>(list).GetHeaderCtrl()->GetItemCount();
    for (int column = 0; column < columns; ++column)
    {
        if (column > 0)
            text += _T(" | ");
        text += list.GetItemText(row, column);
    }
    return text;
}

std::vector<CString> ComboItems(const CComboBox& combo)
{
    std::vector<CString> items;
    for (int i = 0; i < combo.GetCount(); ++i)
    {
        CString text;
        combo.GetLBText(i, text);
        items.push_back(text);
    }
    return items;
}
