// The calculator: arithmetic as key sequences, errors and their end, infinity and
// not-a-number as errors whatever their text, the key map, the grid size and = writing
// into the edit that opened it.
#include <afx.h>
#include <afxwin.h>

#include "QVTPCalculator.h"
#include "QVTPEdit.h"
#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPVisualManagerVS2012.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// Presses keys named as on their faces ("7", "+", "=", "Sqrt", "10^x", ...).
void Press(CQVTPCalculator& calc, const std::string& keys)
{
    std::istringstream in(keys);
    std::string token;
    // Tokens are split at white space, so "1 0" presses two digit keys while "10^x" is one key.
    while (in >> token)
    {
        CCalculatorButton* pKey = NULL;
        // Digit keys share command 0 and are told apart by their value. Other keys are found by
        // name among commands 1 to 59, and the search goes on until a key with that name is
        // present on this calculator.
        if (token.size() == 1 && token[0] >= '0' && token[0] <= '9')
            pKey = calc.FindKey(0, token[0] - '0');
        else
            for (UINT id = 1; id < 60 && pKey == NULL; id++)
                if (CQVTPCalculator::GetKeyName(id) == CString(token.c_str()))
                    pKey = calc.FindKey(id);
        // Stops at a key the calculator lacks, for example a scientific one that was not added. A
        // fatal assertion leaves only this helper, so the calling test still runs its own checks
        // afterwards.
        ASSERT_NE(pKey, (CCalculatorButton*)NULL) << token;
        calc.OnButtonClicked(pKey);
    }
}

std::string Shown(const CQVTPCalculator& calc)
{
    return std::string(CT2A(calc.GetDisplayText()));
}
} // namespace

TEST(Calculator, ArithmeticTable)
{
    // Each row is pressed from left to right on a new calculator. In "1 2 / 4 = =" the first =
    // gives 12 / 4 = 3 and the second divides by 4 again, 0.75. In "8 + 2 = 1 0 1/x" the digits
    // after = start the new number 10, whose reciprocal is 0.1.
    struct Case
    {
        const char* keys;
        const char* shown;
    } cases[] = {
        {"2 + 3 =", "5"},
        {"2 + 3 = =", "8"},           // the operand 3 is repeated
        {"1 0 - 3 =", "7"},
        {"1 0 - 3 = =", "4"},
        {"1 2 / 4 =", "3"},
        {"1 2 / 4 = =", "0.75"},
        {"1 / 0 =", "Error"},
        {"1 / 0 = 5 +", "Error"},     // only CE and C are taken
        {"1 / 0 = 5 CE", "0"},
        {"2 + C 3 =", "3"},           // C forgets the pending operation
        {". 1 + . 2 =", "0.3"},       // sixteen decimals, trailing zeros removed
        {"1 / 3 =", "0.3333333333333333"},
        {"3 * 2 =", "6"},
        {"2 2 10^x", "10000000000000000000000"}, // exactly 10^22: fixed form
        {"0 1/x", "Error"},
        {"0 0 5", "5"},
        {". 5", "0.5"},
        {". 5 .", "0.5"},
        {"7 <-", "0"},
        {"4 2 <-", "4"},
        {"2 + 3 = <-", "5"},          // backspace right after = does nothing
        {"4 M+ 7", "7"},
        {"4 M+ 7 MR", "4"},
        {"4 M+ 7 MR 2", "42"},        // MR does not start a new number
        {"4 M+ 9 M+ 1", "1"},         // M+ does
        {"9 +/- Sqrt", "Error"},
        {"1 6 Sqrt", "4"},
        {"5 0 + 1 0 %", "5"},
        {"0 Ln", "Error"},
        {"1 0 0 Log", "2"},
        {"3 X^2", "9"},
        {"2 X^3", "8"},
        {"Pi", "3.1415926535897931"},
        {"8 + 2 = 1 0 1/x", "0.1"},
        // Values with no finite result are errors, whatever text the run-time prints for them.
        {"1 0 0 0 Exp", "Error"},
        {"5 +/- Log", "Error"},
        {"3 0 9 10^x", "Error"},
    };
    for (const Case& c : cases)
    {
        // A new object for each row keeps memory, a pending operation or an error from reaching
        // the next one.
        CQVTPCalculator calc;
        CList<UINT, UINT> extra;
        // The ten scientific keys have to be on the grid before keys are pressed, since Press
        // looks keys up on the calculator itself. The commands are set first and Rebuild then
        // makes the keys.
        for (UINT id = 50; id <= 59; id++)
            extra.AddTail(id);
        calc.SetAdditionalCommands(extra);
        calc.Rebuild();
        Press(calc, c.keys);
        EXPECT_EQ(Shown(calc), c.shown) << c.keys;
    }
}

TEST(Calculator, LargeValuesInExponentForm)
{
    // 10^23 lies one power above the largest value the arithmetic table expects in fixed form,
    // 10^22, which is also the last power of ten a double holds exactly.
    CQVTPCalculator calc;
    CList<UINT, UINT> extra;
    extra.AddTail(CQVTPCalculator::IdPow10);
    calc.SetAdditionalCommands(extra);
    calc.Rebuild();
    Press(calc, "2 3 10^x");
    const std::string shown = Shown(calc);
    // Only the first ten characters are compared, because run-times differ in how many exponent
    // digits they print (e+23 or e+023).
    EXPECT_EQ(shown.substr(0, 10), "1.000000e+") << shown;
    EXPECT_DOUBLE_EQ(calc.GetValue(), 1e23);
}

TEST(Calculator, KeyMap)
{
    // One calculator takes all the rows in turn, so each expected text depends on the rows before
    // it: 75, backspace to 7, + 3 and Return give 10, r gives 0.1 and R 10 again, F9 negates, and
    // @ takes the root of -10, an error that Delete clears. Inserting or moving a row changes the
    // ones after it.
    CQVTPCalculator calc;
    CStringList ext;
    // The character after & becomes the key, so the second caption, which ends in &, has none to
    // offer.
    ext.AddTail(_T("&Total"));
    ext.AddTail(_T("Net&"));
    calc.SetExtendedCommands(ext);
    calc.Rebuild();
    struct Case
    {
        int key;
        // Tells virtual key codes (TRUE) from typed characters (FALSE). The two share numbers:
        // VK_DELETE has the code of '.' and VK_F9 that of 'x'.
        BOOL keyDown;
        BOOL taken;
        const char* shown;
    } cases[] = {
        {'7', FALSE, TRUE, "7"},   {'5', FALSE, TRUE, "75"},      {VK_BACK, TRUE, TRUE, "7"},
        {'+', FALSE, TRUE, "7"},   {'3', FALSE, TRUE, "3"},       {VK_RETURN, TRUE, TRUE, "10"},
        {'r', FALSE, TRUE, "0.1"}, {'R', FALSE, TRUE, "10"},      {VK_F9, TRUE, TRUE, "-10"},
        {'@', FALSE, TRUE, "Error"}, {VK_DELETE, TRUE, TRUE, "0"}, {',', FALSE, TRUE, "0."},
        {'5', FALSE, TRUE, "0.5"}, {'L', TRUE, FALSE, "0.5"},     // Ctrl+L needs Ctrl
        {'7', TRUE, FALSE, "0.5"},                                 // digits are characters
        // An application key applies the pending + (operand 3, kept since =).
        {'t', FALSE, TRUE, "3.5"}, {VK_ESCAPE, TRUE, TRUE, "0"},   // no owner edit: Esc clears
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(calc.ProcessKey(c.key, c.keyDown), c.taken) << c.key;
        EXPECT_EQ(Shown(calc), c.shown) << c.key;
    }
    // "&Total" answers to 't'; "Net&" has no key.
    ASSERT_NE(calc.FindKey(100), (CCalculatorButton*)NULL);
    // Extended commands are numbered from 100 in list order. The key is stored in lower case
    // although the caption has a capital T.
    EXPECT_EQ(calc.FindKey(100)->m_nKey, 't');
    EXPECT_EQ(calc.FindKey(101)->m_nKey, 0);
}

TEST(Calculator, GridRows)
{
    CQVTPCalculator plain;
    plain.Rebuild();
    // The display and 26 keys make 27 places: 27 / 5 + 0.5 is 5.9, cut to 5 rows.
    EXPECT_EQ(plain.GetRows(), 5);
    EXPECT_EQ(plain.GetColumns(), 5);
    // Display and 26 keys plus ten scientific keys: 37 / 5 + 0.5 gives 7 rows of 5.
    CQVTPCalculator sci;
    CList<UINT, UINT> extra;
    for (UINT id = 50; id <= 59; id++)
        extra.AddTail(id);
    sci.SetAdditionalCommands(extra);
    sci.Rebuild();
    EXPECT_EQ(sci.GetRows(), 7);
}

namespace
{
// Counts the edit's after-update calls, so that a test can tell one write from several.
class CCountingEdit : public CQVTPEdit
{
public:
    int nUpdates = 0;
    void OnAfterUpdate() override { nUpdates++; }
};
} // namespace

TEST(Calculator, EqualsWritesIntoTheOwnerEdit)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 200, 100), NULL, 0));
    CCountingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 150, 20), &parent, 1));
    edit.SetWindowText(_T("12"));
    // No calculator window is created here. Rebuild alone makes the keys, and the arithmetic, the
    // display text and the write into the edit are tested without one.
    CQVTPCalculator calc(12.0, 0, &edit);
    calc.Rebuild();
    EXPECT_EQ(Shown(calc), "12") << "starts with the edit's number";
    Press(calc, "+ 3 0 =");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(_T("42")));
    // Four keys were pressed but only = reports an update: 12 + 30 is written once as 42. Setting
    // the starting text is not counted either.
    EXPECT_EQ(edit.nUpdates, 1);
    // With an owner edit Esc only closes the popup: nothing is cleared.
    EXPECT_TRUE(calc.ProcessKey(VK_ESCAPE, TRUE));
    EXPECT_EQ(Shown(calc), "42");
    parent.DestroyWindow();
}

// ---- the window, its popup under an edit and its tear-off ------------------------------------------

TEST(CalculatorWindow, ControlLayoutFigures)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 400, 400), NULL, 0));
    CQVTPCalculator calc;
    ASSERT_TRUE(calc.CreateControl(&parent, CRect(0, 0, 200, 220), 4242));
    EXPECT_EQ(calc.GetCommandID(), 4242u);
    CRect rectClient;
    calc.GetClientRect(rectClient);
    const int W = rectClient.Width(), H = rectClient.Height();
    ASSERT_GE(W, 196); // the bar's frame takes at most a pixel or two of the 200 x 220
    ASSERT_GE(H, 216);
    calc.ArrangeButtons();

    TEXTMETRIC tm = {};
    {
        CClientDC dc(&calc);
        // The expected figures need the metrics of the font the calculator uses: its own if it has
        // one, otherwise the shared regular font.
        CFont* pOld = dc.SelectObject(calc.GetFont() != NULL ? calc.GetFont() : &qvtpGlobalData.FontRegular);
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
    }
    // Spacing 3 (both sides at least 150); keys a fifth of the inner width; the display
    // row tmHeight + 4 x 3 + 2 high from y = 3; key rows from the row's bottom + 3.
    const int s = 3, kw = (W - 2 * s) / 5, top = tm.tmHeight + 14 + s;
    // Keys are at least 25 high however small the window. With a client area of 200 x 220 and a
    // tmHeight of 16, kw is 194 / 5 = 38, top is 33 and kh is 184 / 5 = 36; the pixels left over
    // by the integer divisions stay unused.
    const int kh = std::max(25, (H - s - top) / 5);
    // The display spans four of the five columns and backspace takes the fifth. With kw 38 and
    // tmHeight 16 the display is (6, 6, 152, 30) and backspace (158, 6, 190, 30).
    EXPECT_EQ(calc.GetDisplayRect(), CRect(2 * s, 2 * s, 4 * kw, tm.tmHeight + 14));
    EXPECT_EQ(calc.FindKey(CQVTPCalculator::IdBackspace)->Rect(), CRect(4 * kw + 6, 2 * s, 5 * kw, tm.tmHeight + 14));
    // A key is its cell drawn in by the spacing on each side. The first cell runs from x = 3 to 3
    // + kw, so the key runs from 6 to kw.
    EXPECT_EQ(calc.FindKey(CQVTPCalculator::IdMC)->Rect(), CRect(2 * s, top + s, kw, top + kh - s));
    // "=" is the 23rd key: row 4, column 2.
    EXPECT_EQ(calc.FindKey(CQVTPCalculator::IdEqual)->Rect(),
              CRect(s + 2 * kw + s, top + 4 * kh + s, s + 3 * kw - s, top + 5 * kh - s));
    parent.DestroyWindow();
}

TEST(CalculatorWindow, EditButtonOpensAPopupAndEqualsClosesIt)
{
    CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 300, 100), NULL, 0));
    CCountingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 150, 20), &parent, 1));
    CList<UINT, UINT> extra;
    extra.AddTail(CQVTPCalculator::IdPi);
    // Two decimals are asked for, yet the result below is expected as 25 and not 25.00.
    edit.EnableCalculatorButton(NULL, &extra, _T("%.2lf"));
    edit.SetWindowText(_T("12,5"));
    parent.ShowWindow(SW_SHOWNOACTIVATE);

    edit.OnBrowse();
    ASSERT_NE(edit.m_pCalcPopup, nullptr);
    CQVTPCalculator& calc = edit.m_pCalcPopup->GetCalculator();
    ASSERT_NE(calc.GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(calc.GetValue(), 12.5) << "the comma reads as a decimal point";
    EXPECT_NE(calc.FindKey(CQVTPCalculator::IdPi), nullptr);
    EXPECT_EQ(edit.m_pCalcPopup->GetMenuBar(), &calc);
    // Under the edit: the popup's top-left is the edit's bottom-left.
    CRect rectEdit, rectPopup;
    edit.GetWindowRect(rectEdit);
    edit.m_pCalcPopup->GetWindowRect(rectPopup);
    EXPECT_EQ(rectPopup.TopLeft(), CPoint(rectEdit.left, rectEdit.bottom));

    // The handle is kept because = closes the popup, after which neither m_pCalcPopup nor the
    // calculator reference may be used to reach it.
    const HWND hwndPopup = edit.m_pCalcPopup->GetSafeHwnd();
    // The = has to be the last key: it writes 12.5 x 2 into the edit and closes the popup, and
    // Press does not touch the calculator after its final token.
    Press(calc, "* 2 =");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(_T("25")));
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(edit.m_pCalcPopup, nullptr) << "the popup forgot itself in the edit";

    // A second press of the button closes an open calculator.
    edit.OnBrowse();
    ASSERT_NE(edit.m_pCalcPopup, nullptr);
    const HWND hwndSecond = edit.m_pCalcPopup->GetSafeHwnd();
    // The same call opens or closes depending on whether a calculator is open, so OnBrowse acts as
    // a toggle.
    edit.OnBrowse();
    EXPECT_FALSE(::IsWindow(hwndSecond));
    EXPECT_EQ(edit.m_pCalcPopup, nullptr);
    parent.ShowWindow(SW_HIDE);
    parent.DestroyWindow();
}

TEST(CalculatorWindow, TearOffCarriesValueMemoryAndKeys)
{
    CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 300, 100), NULL, 0));
    CQVTPCalculatorPopup* pPopup = new CQVTPCalculatorPopup(7.0, 0, NULL);
    CList<UINT, UINT> extra;
    extra.AddTail(CQVTPCalculator::IdSin);
    // The extra key is set before the popup's window is created, and the torn-off copy is expected
    // to have it too.
    pPopup->GetCalculator().SetAdditionalCommands(extra);
    ASSERT_TRUE(pPopup->CreateMenuWindow(&parent, 10, 10, NULL));
    CQVTPCalculator& calc = pPopup->GetCalculator();
    // M+ stores the 7 and makes the next digit start a new number. Value 3 and memory 7 therefore
    // differ, and a copy that mixed them up would show.
    Press(calc, "M+ 3");
    CFrameWnd* pFrame = new CFrameWnd; // frees itself with its window
    ASSERT_TRUE(pFrame->CreateEx(0, AfxRegisterWndClass(0), _T("frame"), WS_POPUP, CRect(0, 0, 300, 300), NULL, 0));
    // The caller owns the returned bar. The unique_ptr deletes the object at the end of the test,
    // after its window has been destroyed below.
    std::unique_ptr<CQVTPToolBar> torn(pPopup->CreateTearOffBar(pFrame, 0xE843, _T("Calculator")));
    CQVTPCalculator* pTorn = DYNAMIC_DOWNCAST(CQVTPCalculator, torn.get());
    ASSERT_NE(pTorn, nullptr);
    EXPECT_EQ(pTorn->GetValue(), 3.0);
    EXPECT_EQ(pTorn->GetMemory(), 7.0);
    EXPECT_NE(pTorn->FindKey(CQVTPCalculator::IdSin), nullptr);
    // The display, 26 keys and Sin make 28; 5.6 + 0.5 is 6.1, cut to 6.
    EXPECT_EQ(pTorn->GetRows(), 6) << "28 buttons / 5 + 0.5";
    EXPECT_EQ(pTorn->GetEnabledAlignment() & CBRS_ALIGN_ANY, 0u) << "the copy does not dock";
    // A stand-alone calculator clears with Esc.
    Press(*pTorn, "5");
    EXPECT_TRUE(pTorn->ProcessKey(VK_ESCAPE, TRUE));
    EXPECT_EQ(Shown(*pTorn), "0");
    pTorn->DestroyWindow();
    pPopup->SendMessage(WM_CLOSE);
    pFrame->DestroyWindow();
    parent.DestroyWindow();
}

TEST(CalculatorWindow, UnderAnEditAPressOutsideClosesThePopup)
{
    CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 300, 100), NULL, 0));
    CQVTPEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 150, 20), &parent, 1));
    // Points are in the calculator's client coordinates, since the message below is addressed to
    // its window; hence the -5 for a place to its left.
    struct Case { UINT message; CPoint pt; bool closes; };
    const Case cases[] = {
        {WM_LBUTTONDOWN, CPoint(10, 10), false},  // on the keys
        {WM_LBUTTONDOWN, CPoint(-5, 10), true},   // left of the calculator
        {WM_RBUTTONDOWN, CPoint(10, 500), true},  // below it
        {WM_CONTEXTMENU, CPoint(0, 0), true},
        {WM_SYSKEYDOWN, CPoint(0, 0), true},
    };
    for (const Case& c : cases)
    {
        // Each case needs a popup of its own, because most of them close it.
        CQVTPCalculatorPopup* pPopup = new CQVTPCalculatorPopup(1.0, 0, &edit);
        edit.m_pCalcPopup = pPopup;
        ASSERT_TRUE(pPopup->CreateMenuWindow(&edit, 10, 30, NULL));
        CQVTPCalculator& calc = pPopup->GetCalculator();
        const HWND hwndPopup = pPopup->GetSafeHwnd();
        MSG msg = {calc.GetSafeHwnd(), c.message, 0, MAKELPARAM(c.pt.x, c.pt.y)};
        // Called directly, as the message loop would do before dispatching. A press that closes
        // the popup must also be reported as taken, so that it is not passed on to the window.
        const BOOL bTaken = calc.PreTranslateMessage(&msg);
        EXPECT_EQ(::IsWindow(hwndPopup) == FALSE, c.closes) << c.message;
        if (c.closes)
        {
            EXPECT_TRUE(bTaken) << c.message;
        }
        // The press on the keys leaves the popup open, so it is closed here before the next case.
        // Either way the edit must have lost its pointer.
        if (::IsWindow(hwndPopup))
            ::SendMessage(hwndPopup, WM_CLOSE, 0, 0);
        EXPECT_EQ(edit.m_pCalcPopup, nullptr);
    }
    parent.DestroyWindow();
}

TEST(CalculatorWindow, EditDestroyedWithItsCalculatorOpenClosesIt)
{
    CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 300, 100), NULL, 0));
    {
        // Held by a unique_ptr in an inner scope so that the edit object is already deleted when
        // the messages below are dispatched.
        std::unique_ptr<CQVTPEdit> edit(new CQVTPEdit);
        ASSERT_TRUE(edit->Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 150, 20), &parent, 1));
        edit->EnableCalculatorButton();
        edit->OnBrowse();
        ASSERT_NE(edit->m_pCalcPopup, nullptr);
        const HWND hwndPopup = edit->m_pCalcPopup->GetSafeHwnd();
        edit->DestroyWindow();
        EXPECT_FALSE(::IsWindow(hwndPopup)) << "the popup went with its edit";
        EXPECT_EQ(edit->m_pCalcPopup, nullptr);
    }
    // The popup's calculator no longer reaches the deleted edit.
    MSG msg;
    // Dispatches whatever the closed popup left in the queue; a handler that still used the edit
    // would now touch freed memory.
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    parent.DestroyWindow();
}

namespace
{
// Contrast ratio of two colours after the accessibility guidelines (sRGB relative luminance).
double Luminance(COLORREF clr)
{
    // Turns an sRGB channel from 0..255 into linear light from 0 to 1, with a straight line for
    // the darkest values and a power curve above.
    auto lin = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * lin(GetRValue(clr)) + 0.7152 * lin(GetGValue(clr)) + 0.0722 * lin(GetBValue(clr));
}

double Contrast(COLORREF a, COLORREF b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The larger luminance goes on top, so the order of the arguments does not matter and the
    // result is at least 1. Black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

// The flat looks, the station's dark one among them, paint key captions readable on the key
// faces they draw: the face is read back from a key painted at rest and under the mouse.
TEST(CalculatorKeys, FlatLooksCaptionsReadOnTheirKeyFaces)
{
    ASSERT_NEAR(21.0, Contrast(RGB(0, 0, 0), RGB(255, 255, 255)), 0.01); // the formula's known ends
    ASSERT_NEAR(4.54, Contrast(RGB(118, 118, 118), RGB(255, 255, 255)), 0.01);
    // The command of + is looked up by its name; 0 means it was not found and is refused below.
    const UINT nPlus = [] {
        for (UINT id = 1; id < 60; id++)
            if (CQVTPCalculator::GetKeyName(id) == _T("+"))
                return id;
        return 0u;
    }();
    ASSERT_NE(0u, nPlus);
    struct
    {
        const char* name;
        CRuntimeClass* pClass;
        int nStyle;
    } looks[] = {{"VS2012 light", RUNTIME_CLASS(CQVTPVisualManagerVS2012), 0},
                 {"VS2012 dark", RUNTIME_CLASS(CQVTPVisualManagerVS2012), 1},
                 {"VS2012 blue", RUNTIME_CLASS(CQVTPVisualManagerVS2012), 2}};
    CWindowDC dcScreen(NULL);
    for (const auto& look : looks)
    {
        CQVTPVisualManagerVS2012::SetStyle(look.nStyle);
        CQVTPVisualManager::SetDefaultManager(look.pClass);
        CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
        CDC mem;
        mem.CreateCompatibleDC(&dcScreen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcScreen, 60, 20);
        CBitmap* pOld = mem.SelectObject(&bmp);
        // Magenta marks untouched ground: a face that still reads as magenta was not painted at
        // all, and the check below catches that.
        mem.FillSolidRect(0, 0, 60, 20, RGB(255, 0, 255));
        pTheme->OnDrawCalculatorButton(&mem, CRect(0, 0, 30, 20), NULL, 0, CQVTPVisualManager::ButtonsIsRegular, NULL);
        pTheme->OnDrawCalculatorButton(&mem, CRect(30, 0, 60, 20), NULL, 0, CQVTPVisualManager::ButtonsIsHighlighted,
                                       NULL);
        // The centres of the two faces, the left one painted at rest and the right one
        // highlighted.
        const COLORREF faces[] = {mem.GetPixel(15, 10), mem.GetPixel(45, 10)};
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // before both objects are destroyed.
        mem.SelectObject(pOld);
        struct
        {
            const char* key;
            BOOL bUser;
            UINT nCmd;
        } keys[] = {{"digit", FALSE, 0}, {"+", FALSE, nPlus}, {"user key", TRUE, 100}};
        for (COLORREF face : faces)
        {
            ASSERT_NE(RGB(255, 0, 255), face) << look.name;
            for (const auto& key : keys)
            {
                const COLORREF clrText = pTheme->GetCalculatorButtonTextColor(key.bUser, key.nCmd);
                // 4.5 is the ratio the accessibility guidelines ask for text of normal size. One
                // text colour has to reach it on both faces.
                EXPECT_GE(Contrast(clrText, face), 4.5)
                    << look.name << ", " << key.key << ": text " << std::hex << clrText << " on " << face;
            }
        }
    }
    // Style and manager are global to the process; they are put back for the tests that run
    // afterwards.
    CQVTPVisualManagerVS2012::SetStyle(0);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
}
