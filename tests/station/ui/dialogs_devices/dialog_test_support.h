// Shared pieces of the dialog tests: a fixture config.mdb opened as the station's one
// connection, a recorder of the message boxes, and ways to drive a hidden dialog.
#ifndef VORNA_TESTS_STATION_UI_DIALOGS_DEVICES_DIALOG_TEST_SUPPORT_H
#define VORNA_TESTS_STATION_UI_DIALOGS_DEVICES_DIALOG_TEST_SUPPORT_H

#include <afxwin.h>
#include <afxcmn.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// UTF-8 of a wide text, for comparing with what the fixture reads directly.
std::string Utf8(const CString& text);

// The fixture database: created once per program, emptied by every test.
class DialogDatabase
{
public:
    static DialogDatabase& Get();
    void Clear();
    // Direct statements on the file, not through the code under test.
    void Exec(const std::string& sql);
    std::string Text(const std::string& sql);
    long long Integer(const std::string& sql);

private:
    DialogDatabase();
    std::wstring m_path;
};

struct RecordedBox
{
    CString text;
    CString caption;
    UINT type;
};

// Answers every message box at once with the given answer and records it.
class MessageBoxes
{
public:
    explicit MessageBoxes(int answer = IDOK);
    ~MessageBoxes();
    void Answer(int answer) { m_answer = answer; }
    const std::vector<RecordedBox>& All() const { return m_boxes; }
    std::vector<CString> Texts() const;
    void Clear() { m_boxes.clear(); }

private:
    static int AFXAPI Hook(HWND, LPCTSTR text, LPCTSTR caption, UINT type);
    static MessageBoxes* s_current;
    std::vector<RecordedBox> m_boxes;
    int m_answer;
    AFX_MESSAGEBOX_HOOK m_previous;
};

// Every test: an empty database, message boxes recorded, themed controls linked.
class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override;
    DialogDatabase& Db() { return DialogDatabase::Get(); }
    MessageBoxes m_boxes;
};

void SetText(CWnd& dialog, UINT id, LPCTSTR text);
CString GetText(CWnd& dialog, UINT id);
// A click on the button as the button itself reports it.
void Click(CWnd& dialog, UINT id);
// Selects the row (and only that row) as the operator would.
void SelectRow(CListCtrl& list, int row);
// Selects the combo item with exactly this text; fails the test when there is none.
void SelectComboText(CComboBox& combo, LPCTSTR text);
CString ComboText(const CComboBox& combo);
// The texts of a list row, columns joined by " | ".
CString RowText(const CListCtrl& list, int row);
std::vector<CString> ComboItems(const CComboBox& combo);

void PrintTo(const CString& text, std::ostream* os);

#endif  // VORNA_TESTS_STATION_UI_DIALOGS_DEVICES_DIALOG_TEST_SUPPORT_H
