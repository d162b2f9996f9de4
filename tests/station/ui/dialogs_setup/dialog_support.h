// What the dialog tests share: the config.mdb they run on, the message boxes they
// answer, and a modal run driven from inside its loop.
#ifndef VORNA_TESTS_STATION_UI_DIALOGS_SETUP_DIALOG_SUPPORT_H
#define VORNA_TESTS_STATION_UI_DIALOGS_SETUP_DIALOG_SUPPORT_H

#include <afxwin.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// A config.mdb made from the station's schema beside the program, opened once as the
// shared connection (before the configuration record is built). Tests seed and check
// rows through a second, direct handle.
class TestDatabase
{
public:
    static TestDatabase& Get();

    // Empties every table the dialogs use.
    void Clear();
    // Runs UTF-8 statements directly; fails the test on an error.
    void Exec(const std::string& sql);
    // First column of the first row ("<null>", "<none>" as the fixture gives them).
    std::string Scalar(const std::string& sql);
    long long Count(const std::string& table, const std::string& where = std::string());

private:
    TestDatabase();
    std::wstring m_path;
};

std::string Utf8(const CString& text);
// Lets the test framework print texts in its failure messages.
void PrintTo(const CString& text, std::ostream* out);

// Answers every message box with IDOK (or the given answer) and keeps its text.
class MessageBoxes
{
public:
    explicit MessageBoxes(int answer = IDOK);
    ~MessageBoxes();
    std::vector<CString> texts;

private:
    static int AFXAPI Hook(HWND, LPCTSTR text, LPCTSTR, UINT);
    AFX_MESSAGEBOX_HOOK m_previous;
    int m_answer;
    static MessageBoxes* s_current;
};

// Sends a button click (BN_CLICKED of the control) to a dialog, as the button would.
void Click(CWnd& dialog, int id);

// While `run` runs a modal dialog, `step` is called once on the dialog window with the
// caption given (from a thread timer inside the modal loop).
void WhileModal(const wchar_t* caption, const std::function<void(HWND)>& step,
                const std::function<void()>& run);

#endif  // VORNA_TESTS_STATION_UI_DIALOGS_SETUP_DIALOG_SUPPORT_H
