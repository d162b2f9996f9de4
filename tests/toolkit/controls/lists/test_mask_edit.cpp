// The masked edit driven by WM_CHAR and WM_KEYDOWN as the keyboard would: typing by
// position and group, refused characters, Delete and Backspace inside groups, the whole
// text reset, paste, refused WM_SETTEXT and WM_GETTEXT with and without the literals.
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include "QVTPMaskEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Used to create the edit and again in the EN_SETFOCUS command that Run sends to the parent.
const UINT kEditId = 401;

// Counts refusals without calling the base class, so a test can state exactly how many inputs were
// turned down.
class CCountingMaskEdit : public CQVTPMaskEdit
{
public:
    int nRefused = 0;
    void OnRefuse() override { nRefused++; }
};

// One input step: a character (WM_CHAR) or a key (WM_KEYDOWN), or a selection.
struct Step
{
    // The kind decides how Run reads the other two fields: code is a character, a virtual key, the
    // selection's start or a message number, and selEnd counts for Select alone.
    enum Kind
    {
        Char,
        Key,
        Select,
        Focus,
        Message
    } kind;
    UINT code;
    int selEnd;
};
Step Ch(TCHAR c) { return {Step::Char, (UINT)c, 0}; }
Step Key(UINT vk) { return {Step::Key, vk, 0}; }
// The start is stored as unsigned and cast back to int in Run, so a negative start would survive
// the round trip.
Step Sel(int s, int e) { return {Step::Select, (UINT)s, e}; }
Step Focus() { return {Step::Focus, 0, 0}; }
Step Msg(UINT message) { return {Step::Message, message, 0}; }

// SetUp makes just the parent. A test calls Create itself, because the mask differs from test to
// test and is set before the window exists.
class MaskEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 300, 100), NULL,
                                      0));
    }
    void TearDown() override
    {
        m_edit.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // With the mask set first, the new window starts out showing the template. A NULL lpszValid
    // sets no extra limit on the characters. A failed assertion here leaves this function, not the
    // calling test.
    void Create(LPCTSTR lpszMask, LPCTSTR lpszTemplate, TCHAR chDefault, LPCTSTR lpszValid = NULL)
    {
        m_edit.SetMask(lpszMask, lpszTemplate, chDefault, lpszValid);
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 200, 22), &m_parent, kEditId));
    }
    // SendMessage returns after the control has handled the step, so the steps take effect
    // strictly in order. The keys bypass TranslateMessage, so a WM_KEYDOWN brings no WM_CHAR after
    // it and VK_BACK has to work as a key alone.
    void Run(const std::vector<Step>& steps)
    {
        for (const Step& s : steps)
        {
            switch (s.kind)
            {
            case Step::Char: m_edit.SendMessage(WM_CHAR, s.code, 1); break;
            case Step::Key: m_edit.SendMessage(WM_KEYDOWN, s.code, 1); break;
            case Step::Select: m_edit.SetSel((int)s.code, s.selEnd); break;
            // Imitates the notification an edit sends on gaining focus. It goes to the parent,
            // which reflects it to the control, so the test does not depend on real keyboard
            // focus.
            case Step::Focus:
                m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(kEditId, EN_SETFOCUS), (LPARAM)m_edit.GetSafeHwnd());
                break;
            case Step::Message: m_edit.SendMessage(s.code); break;
            }
        }
    }
    // Calls the window procedure beneath the MFC subclass, since the control's own WM_GETTEXT may
    // leave out the literals. Comparing this with GetValue shows whether the stored text and the
    // window's text agree.
    std::wstring RealText()
    {
        // The window's own text, as the system shows it.
        int n = (int)::CallWindowProc(*m_edit.GetSuperWndProcAddrPublic(), m_edit.GetSafeHwnd(), WM_GETTEXTLENGTH, 0,
                                      0);
        // One more than the length, for the terminating zero; for an empty text the buffer still
        // has one element.
        std::vector<TCHAR> buffer(n + 1);
        ::CallWindowProc(*m_edit.GetSuperWndProcAddrPublic(), m_edit.GetSafeHwnd(), WM_GETTEXT, n + 1,
                         (LPARAM)buffer.data());
        return std::wstring(buffer.data());
    }
    // Packs the selection into a point for a single comparison: x is the start and y the end, and
    // both are equal for a bare caret.
    CPoint Selection()
    {
        int s = 0, e = 0;
        m_edit.GetSel(s, e);
        return CPoint(s, e);
    }

    CWnd m_parent;
    // Opens the accessor of the original window procedure to the fixture; RealText needs it.
    struct CEditUnderTest : CCountingMaskEdit
    {
        WNDPROC* GetSuperWndProcAddrPublic() { return GetSuperWndProcAddr(); }
    } m_edit;
};

TEST_F(MaskEditTest, TypingFillsTheInputPositionsAndJumpsOverLiterals)
{
    Create(_T("DD-DD"), _T("__-__"), _T('_'));
    EXPECT_EQ(std::wstring(_T("__-__")), std::wstring(m_edit.GetValue()));
    Run({Focus()});
    // Gaining focus selects the first input range, positions 0 and 1, and not the whole text.
    EXPECT_EQ(CPoint(0, 2), Selection());
    Run({Ch('1'), Ch('2')});
    // After the second digit the caret would stand at 2, on the hyphen; it moves on to 3, so the
    // next digit needs no extra key.
    EXPECT_EQ(CPoint(3, 3), Selection());
    Run({Ch('3'), Ch('4')});
    EXPECT_EQ(std::wstring(_T("12-34")), std::wstring(m_edit.GetValue()));
    EXPECT_EQ(0, m_edit.nRefused);

    TCHAR buffer[16];
    // By default the literals are left out, so "12-34" counts as 4 characters; the returned length
    // excludes the terminating zero.
    EXPECT_EQ(4, m_edit.SendMessage(WM_GETTEXT, 16, (LPARAM)buffer));
    EXPECT_EQ(std::wstring(_T("1234")), std::wstring(buffer));
    EXPECT_EQ(4, m_edit.SendMessage(WM_GETTEXTLENGTH));
    m_edit.EnableGetMaskedCharsOnly(FALSE);
    EXPECT_EQ(5, m_edit.SendMessage(WM_GETTEXT, 16, (LPARAM)buffer));
    EXPECT_EQ(std::wstring(_T("12-34")), std::wstring(buffer));
    // A short buffer gets what fits and the terminating zero; none gets nothing.
    EXPECT_EQ(2, m_edit.SendMessage(WM_GETTEXT, 3, (LPARAM)buffer));
    EXPECT_EQ(std::wstring(_T("12")), std::wstring(buffer));
    EXPECT_EQ(0, m_edit.SendMessage(WM_GETTEXT, 0, (LPARAM)buffer));
}

// One run of the control: valid is NULL for no extra character limit, initial is NULL to start
// from the bare template, and value is expected both from GetValue and from the window itself.
struct EditCase
{
    const char* name;
    LPCTSTR mask;
    LPCTSTR templ;
    TCHAR chDefault;
    LPCTSTR valid;
    LPCTSTR initial;
    std::vector<Step> steps;
    LPCTSTR value;
    // Start and end after the last step, in the form Selection() returns.
    CPoint sel;
    int refused;
};

// Deleting pulls the rest of the group left and fills its end: "1234" with Delete at 1 becomes
// "134_". Over a literal nothing is pulled across: Backspace at 3 in "12-34" skips the hyphen,
// clears position 1 and gives "1_-34".
TEST_F(MaskEditTest, KeyboardCases)
{
    // Groups are split by mask character as well as by literals. In "DDCC" the selection 1 to 3
    // touches both the D and the C group, so Delete changes nothing, counts one refusal and leaves
    // the first group, 0 to 2, selected.
    const EditCase cases[] = {
        {"a letter at a digit position", _T("DD-DD"), _T("__-__"), _T('_'), NULL, NULL, {Sel(0, 0), Ch('x')},
         _T("__-__"), CPoint(0, 0), 1},
        {"plus at a sign position", _T("+DD"), _T("___"), _T('_'), NULL, NULL, {Sel(0, 0), Ch('+')}, _T("+__"),
         CPoint(1, 1), 0},
        {"minus at a sign position", _T("+DD"), _T("___"), _T('_'), NULL, NULL, {Sel(0, 0), Ch('-')}, _T("-__"),
         CPoint(1, 1), 0},
        {"space at a sign position", _T("+DD"), _T("___"), _T('_'), NULL, NULL, {Sel(0, 0), Ch(' ')}, _T(" __"),
         CPoint(1, 1), 0},
        {"a digit at a sign position", _T("+DD"), _T("___"), _T('_'), NULL, NULL, {Sel(0, 0), Ch('5')}, _T("___"),
         CPoint(0, 0), 1},
        {"typing at the end of a range jumps on", _T("DD-DD"), _T("__-__"), _T('_'), NULL, NULL, {Sel(2, 2), Ch('7')},
         _T("__-7_"), CPoint(4, 4), 0},
        {"Delete inside a group", _T("DDDD"), _T("____"), _T('_'), NULL, _T("1234"), {Sel(1, 1), Key(VK_DELETE)},
         _T("134_"), CPoint(1, 1), 0},
        {"Backspace inside a group", _T("DDDD"), _T("____"), _T('_'), NULL, _T("1234"), {Sel(2, 2), Key(VK_BACK)},
         _T("134_"), CPoint(1, 1), 0},
        {"Backspace over a literal", _T("DD-DD"), _T("__-__"), _T('_'), NULL, _T("12-34"),
         {Sel(3, 3), Key(VK_BACK)}, _T("1_-34"), CPoint(1, 1), 0},
        {"Delete at the end of a range", _T("DD-DD"), _T("__-__"), _T('_'), NULL, _T("12-34"),
         {Sel(2, 2), Key(VK_DELETE)}, _T("12-34"), CPoint(2, 2), 1},
        {"Delete of a selection in a group", _T("DDDD"), _T("____"), _T('_'), NULL, _T("1234"),
         {Sel(1, 3), Key(VK_DELETE)}, _T("14__"), CPoint(1, 1), 0},
        {"a selection across groups is refused", _T("DDCC"), _T("____"), _T('_'), NULL, _T("12ab"),
         {Sel(1, 3), Key(VK_DELETE)}, _T("12ab"), CPoint(0, 2), 1},
        {"typing over a selection in a group", _T("DDDD"), _T("____"), _T('_'), NULL, _T("1234"),
         {Sel(1, 3), Ch('9')}, _T("194_"), CPoint(2, 2), 0},
        {"whole text and Delete", _T("DD-DD"), _T("__-__"), _T('_'), NULL, _T("12-34"), {Sel(0, 5), Key(VK_DELETE)},
         _T("__-__"), CPoint(0, 0), 0},
        {"whole text and Backspace", _T("DD-DD"), _T("__-__"), _T(' '), NULL, _T("12-34"), {Sel(0, 5), Key(VK_BACK)},
         _T("  -  "), CPoint(0, 0), 0},
        {"valid characters narrow the mask", _T("AAAA"), _T("____"), _T('_'), _T("0123456789ABCDEF"), NULL,
         {Sel(0, 0), Ch('G'), Ch('F')}, _T("F___"), CPoint(1, 1), 1},
        {"Right steps over the literal", _T("DD-DD"), _T("__-__"), _T('_'), NULL, NULL,
         {Sel(1, 1), Key(VK_RIGHT), Key(VK_RIGHT)}, _T("__-__"), CPoint(3, 3), 0},
        {"Left steps back over the literal", _T("DD-DD"), _T("__-__"), _T('_'), NULL, NULL,
         {Sel(3, 3), Key(VK_LEFT)}, _T("__-__"), CPoint(2, 2), 0},
        {"End goes to the end of the range", _T("DD-DD"), _T("__-__"), _T('_'), NULL, NULL, {Sel(3, 3), Key(VK_END)},
         _T("__-__"), CPoint(5, 5), 0},
        {"Right at the end beeps", _T("DD-DD"), _T("__-__"), _T('_'), NULL, NULL, {Sel(5, 5), Key(VK_RIGHT)},
         _T("__-__"), CPoint(5, 5), 1},
        {"Home goes to the start of the range", _T("DD-DD"), _T("__-__"), _T('_'), NULL, NULL,
         {Sel(4, 4), Key(VK_HOME)}, _T("__-__"), CPoint(3, 3), 0},
        {"Home on the literal goes back to the range before it", _T("DD-DD"), _T("__-__"), _T('_'), NULL, NULL,
         {Sel(2, 2), Key(VK_HOME)}, _T("__-__"), CPoint(0, 0), 0},
        {"no input position: keys beep", _T("--"), _T("--"), _T('_'), NULL, NULL, {Sel(1, 1), Key(VK_HOME)},
         _T("--"), CPoint(1, 1), 1},
        // The text left by a cut is read back with its literals: the last group goes...
        {"cut of the last group", _T("DD-DD"), _T("__-__"), _T('_'), NULL, _T("12-34"), {Sel(3, 5), Msg(WM_CUT)},
         _T("12-__"), CPoint(3, 3), 0},
        {"clear of the last group", _T("DD-DD"), _T("__-__"), _T('_'), NULL, _T("12-34"), {Sel(3, 5), Msg(WM_CLEAR)},
         _T("12-__"), CPoint(3, 3), 0},
        // ...but without the first one the hyphen would stand at a digit position.
        {"cut of the first group is refused", _T("DD-DD"), _T("__-__"), _T('_'), NULL, _T("12-34"),
         {Sel(0, 2), Msg(WM_CUT)}, _T("12-34"), CPoint(0, 0), 1},
    };
    for (const EditCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One control object serves the whole table, and it cannot be created again while a window
        // is attached to it.
        if (m_edit.GetSafeHwnd() != NULL)
            m_edit.DestroyWindow();
        // The counter outlives the window, so it is reset by hand to keep one case's refusals out
        // of the next.
        m_edit.nRefused = 0;
        Create(c.mask, c.templ, c.chDefault, c.valid);
        if (c.initial != NULL)
        {
            // Asserts that the starting text is accepted; otherwise the steps would run on a
            // different text and fail misleadingly.
            ASSERT_TRUE(m_edit.SendMessage(WM_SETTEXT, 0, (LPARAM)c.initial));
        }
        Run(c.steps);
        EXPECT_EQ(std::wstring(c.value), std::wstring(m_edit.GetValue()));
        EXPECT_EQ(std::wstring(c.value), RealText());
        EXPECT_EQ(c.sel, Selection());
        EXPECT_EQ(c.refused, m_edit.nRefused);
    }
}

TEST_F(MaskEditTest, SetTextWithAnotherLiteralIsRefused)
{
    Create(_T("DD-DD"), _T("__-__"), _T('_'));
    EXPECT_TRUE(m_edit.SendMessage(WM_SETTEXT, 0, (LPARAM)_T("12-34")));
    EXPECT_EQ(std::wstring(_T("12-34")), std::wstring(m_edit.GetValue()));
    // The slash stands where the mask has its hyphen. The text is refused as a whole, so the valid
    // 5 and 6 before it are not taken over either.
    EXPECT_FALSE(m_edit.SendMessage(WM_SETTEXT, 0, (LPARAM)_T("56/78")));
    EXPECT_EQ(std::wstring(_T("12-34")), std::wstring(m_edit.GetValue()));
    EXPECT_EQ(std::wstring(_T("12-34")), RealText());
    // A shorter text fills from the left; the rest gets default characters.
    EXPECT_TRUE(m_edit.SendMessage(WM_SETTEXT, 0, (LPARAM)_T("9")));
    EXPECT_EQ(std::wstring(_T("9_-__")), RealText());
    // Input characters only, when asked for.
    m_edit.EnableSetMaskedCharsOnly();
    // Without literals the characters go to the input positions 0, 1, 3 and 4, and the hyphen at 2
    // comes from the template.
    EXPECT_TRUE(m_edit.SendMessage(WM_SETTEXT, 0, (LPARAM)_T("5678")));
    EXPECT_EQ(std::wstring(_T("56-78")), RealText());
}

TEST_F(MaskEditTest, PasteOverwritesFromTheCaret)
{
    Create(_T("DD-DD"), _T("__-__"), _T('_'));
    m_edit.SetWindowText(_T("12-34"));
    ASSERT_TRUE(::OpenClipboard(m_parent.GetSafeHwnd()));
    ::EmptyClipboard();
    // Two characters and the terminating zero. The clipboard needs movable memory, and once
    // SetClipboardData succeeds the system owns the block, so the test must not free it.
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, 3 * sizeof(WCHAR));
    memcpy(::GlobalLock(hMem), L"56", 3 * sizeof(WCHAR));
    ::GlobalUnlock(hMem);
    ::SetClipboardData(CF_UNICODETEXT, hMem);
    ::CloseClipboard();

    m_edit.SetSel(0, 0);
    m_edit.SendMessage(WM_PASTE);
    // The two pasted digits replace "12" instead of pushing it to the right, although nothing was
    // selected.
    EXPECT_EQ(std::wstring(_T("56-34")), std::wstring(m_edit.GetValue()));
    EXPECT_EQ(std::wstring(_T("56-34")), RealText());
    EXPECT_EQ(0, m_edit.nRefused);

    // Letters do not fit the digits: refused, the text stays.
    ASSERT_TRUE(::OpenClipboard(m_parent.GetSafeHwnd()));
    ::EmptyClipboard();
    // The handle variable can be reused because the first block already belongs to the system.
    hMem = ::GlobalAlloc(GMEM_MOVEABLE, 3 * sizeof(WCHAR));
    memcpy(::GlobalLock(hMem), L"ab", 3 * sizeof(WCHAR));
    ::GlobalUnlock(hMem);
    ::SetClipboardData(CF_UNICODETEXT, hMem);
    ::CloseClipboard();
    m_edit.SetSel(3, 3);
    m_edit.SendMessage(WM_PASTE);
    // A paste that does not fit counts as one refusal, not one for each letter. The successful
    // paste before it added none.
    EXPECT_EQ(1, m_edit.nRefused);
    EXPECT_EQ(std::wstring(_T("56-34")), RealText());
}

TEST_F(MaskEditTest, MaskAndTemplateOfDifferentLengthsSetNoMask)
{
    // Three mask characters against five in the template. The window is still created, but without
    // a mask.
    Create(_T("DDD"), _T("__-__"), _T('_'));
    EXPECT_FALSE(m_edit.HasMask());
    // With no mask set, letters reach the window as in a plain edit and no refusal is counted.
    Run({Ch('a'), Ch('b')});
    EXPECT_EQ(std::wstring(_T("ab")), RealText());
    EXPECT_EQ(0, m_edit.nRefused);
}
}
