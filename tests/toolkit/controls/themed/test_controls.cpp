// The themed controls: subclassing by the themed dialog, the button's states and keys,
// the edit's prompt, calculator characters and browse button, the combo box's face and
// drop button, static and group box painting.
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>
#include <afxdlgs.h>

#include "QVTPButton.h"
#include "QVTPComboBox.h"
#include "QVTPDialog.h"
#include "QVTPEdit.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRibbonProgressBar.h"
#include "QVTPScrollBar.h"
#include "QVTPShellManager.h"
#include "QVTPSliderCtrl.h"
#include "QVTPStatic.h"
#include "QVTPVisualManager.h"
#include "ctlres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace
{
// Handles what is already waiting and then returns. The limit of 1000 keeps a window that produces
// messages without end, such as repeated paint requests, from hanging the test.
void PumpMessages()
{
    MSG msg;
    for (int i = 0; i < 1000 && ::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE); i++)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// Pure red, which CountScreenRedPixels can find even in smoothed text.
const COLORREF kDisabledText = RGB(255, 0, 0);
const COLORREF kCaptionText = RGB(1, 254, 3);

// The base theme with disabled and caption text colours that cannot be confused with
// anything else, and a group box painter that records what it was asked to draw.
class CTestTheme : public CQVTPVisualManager
{
public:
    COLORREF GetDisabledTextColor() override { return kDisabledText; }
    COLORREF GetNcCaptionTextColor(BOOL bActive, BOOL bFlag) override
    {
        // The test colour answers for an active caption. An inactive one gets the base theme's
        // colour, so code that asks with the wrong flag shows up.
        return bActive ? kCaptionText : CQVTPVisualManager::GetNcCaptionTextColor(bActive, bFlag);
    }
    BOOL IsOwnerDrawScrollBar() const override { return TRUE; }
    // The text colour is read before the base class draws, so the record shows what the group box
    // itself put into the device context.
    void OnDrawGroup(CDC* pDC, CQVTPGroup* pGroup, CRect rect, const CString& strName) override
    {
        GroupNames.push_back(strName);
        GroupTextColours.push_back(pDC->GetTextColor());
        CQVTPVisualManager::OnDrawGroup(pDC, pGroup, rect, strName);
    }
    // GroupNames and GroupTextColours grow together: the same index in both belongs to the same
    // call. Tests clear them before the painting they want to examine.
    std::vector<CString> GroupNames;
    std::vector<COLORREF> GroupTextColours;
    void OnDrawSliderTics(CDC* pDC, CQVTPSliderCtrl* pSlider, CRect rect, BOOL bFurther, BOOL bVert, BOOL bLeftFlag,
                          BOOL bDrawOnGlass) override
    {
        // Kept as rectangle and side flag. For the horizontal slider tested below, a set flag
        // means a tick above the thumb.
        Ticks.push_back(std::make_pair(rect, bLeftFlag));
        CQVTPVisualManager::OnDrawSliderTics(pDC, pSlider, rect, bFurther, bVert, bLeftFlag, bDrawOnGlass);
    }
    std::vector<std::pair<CRect, BOOL>> Ticks;
    void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass) override
    {
        // The window pointer is kept for comparison with the control under test and is not used to
        // reach the window.
        Borders.push_back(std::make_pair(pWndCtrl, rect));
        CQVTPVisualManager::OnDrawControlBorder(pDC, rect, pWndCtrl, bDrawOnGlass);
    }
    std::vector<std::pair<CWnd*, CRect>> Borders;
    void OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                           CQVTPSpinButtonCtrl* pSpinCtrl) override
    {
        SpinFaces.push_back(rectSpin);
        CQVTPVisualManager::OnDrawSpinButtons(pDC, rectSpin, nState, bOrientation, pSpinCtrl);
    }
    std::vector<CRect> SpinFaces;

    // Sets the current manager directly instead of having it created from its runtime class, so
    // the tests keep a typed pointer whose records they can read.
    static void Install(CQVTPVisualManager* p) { qvtpVisualManager = p; }
};

// A button that counts its paints.
class CCountingButton : public CQVTPButton
{
public:
    int nDraws = 0;
    // The count rises once per drawing, before the base class paints. Tests compare it before and
    // after a message to see whether that message caused a repaint.
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override
    {
        nDraws++;
        CQVTPButton::OnDraw(pDC, rect, uiState);
    }
};

class CCountingCombo : public CQVTPComboBox
{
public:
    int nDraws = 0;
    // Reached when the toolkit draws the face itself. While the native face is in use the count
    // stands still, which one test relies on.
    void OnDrawCombo(CDC* pDC, BOOL bDrawPrompt) override
    {
        nDraws++;
        CQVTPComboBox::OnDrawCombo(pDC, bDrawPrompt);
    }
};

class CBrowseCountingEdit : public CQVTPEdit
{
public:
    int nBrowses = 0;
    // Each call is counted, but the default mode ends here and does not reach the base class. The
    // file and folder modes go on to it, because there the dialog is what is being tested.
    void OnBrowse() override
    {
        nBrowses++;
        if (m_nBrowseMode != BrowseMode_Default)
            CQVTPEdit::OnBrowse();
    }
};

// The test dialog: one check box bound with DDX_Control; every command it hears is kept.
class CControlsDlg : public CQVTPDialog
{
public:
    CControlsDlg() : CQVTPDialog(IDD_CONTROLS) {}
    // Bound by DDX_Control, so this window already has its own C++ object when the dialog takes
    // over its children. It must keep this object rather than get a new one.
    CQVTPButton m_boundCheck;
    std::vector<std::pair<int, int>> Commands; // (id, notification code)
    std::vector<std::pair<int, int>> Scrolls;  // (code, position) of WM_VSCROLL and WM_HSCROLL

protected:
    // The first data exchange, while the dialog is being set up, subclasses the check box. In
    // later exchanges DDX_Control finds it attached already.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CQVTPDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_BOUND_CHECK, m_boundCheck);
    }
    // Records before passing on. The position sits in the upper 16 bits and is read as a signed
    // number.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_VSCROLL || message == WM_HSCROLL)
            Scrolls.push_back(std::make_pair((int)LOWORD(wParam), (int)(short)HIWORD(wParam)));
        return CQVTPDialog::WindowProc(message, wParam, lParam);
    }
    // For a control the low word is its id and the high word the notification code. Both sent and
    // posted commands pass through here, so the tests clear the list at the moment from which they
    // count.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        Commands.push_back(std::make_pair((int)LOWORD(wParam), (int)HIWORD(wParam)));
        return CQVTPDialog::OnCommand(wParam, lParam);
    }
};

// One shown dialog for the program (showing a window costs seconds without a window
// manager); tests reset what they change.
class ControlsTest : public ::testing::Test
{
protected:
    // The theme is installed before the dialog exists, so the children are created and first
    // painted under it. Pumping at the end finishes the start-up messages before the first test
    // begins.
    static void SetUpTestSuite()
    {
        QVTPLinkThemedControls();
        s_pTheme = new CTestTheme;
        CTestTheme::Install(s_pTheme);
        s_pDlg = new CControlsDlg;
        s_pDlg->EnableThemePainting(TRUE, FALSE);
        ASSERT_TRUE(s_pDlg->Create(IDD_CONTROLS, NULL));
        // Topmost: other test programs share the display, and hit tests (WindowFromPoint)
        // and screen pixels must find this dialog, not a window of theirs.
        s_pDlg->SetWindowPos(&CWnd::wndTopMost, 40, 40, 0, 0, SWP_NOSIZE);
        s_pDlg->ShowWindow(SW_SHOW);
        s_pDlg->UpdateWindow();
        PumpMessages();
    }
    // The reverse of the set-up: window, dialog object, then theme. The windows may call the theme
    // until they are destroyed, so it has to outlive them.
    static void TearDownTestSuite()
    {
        s_pDlg->DestroyWindow();
        delete s_pDlg;
        s_pDlg = NULL;
        delete s_pTheme; // clears the instance
        s_pTheme = NULL;
    }
    // Clears the dialog's two records. Changed check states, texts or enabled states stay in the
    // shared dialog, so a test that depends on them sets its own start or puts them back.
    void SetUp() override
    {
        s_pDlg->Commands.clear();
        s_pDlg->Scrolls.clear();
    }

    // Finds just the windows that have a lasting C++ object attached and gives NULL for a native
    // control that was not taken over. FromHandle would hide that difference behind a temporary
    // object.
    static CWnd* Item(int nId) { return CWnd::FromHandlePermanent(::GetDlgItem(s_pDlg->m_hWnd, nId)); }
    // The cast is unchecked, so use it with ids of buttons. The first test of this fixture
    // verifies the classes of most of them.
    static CQVTPButton* Button(int nId) { return static_cast<CQVTPButton*>(Item(nId)); }
    // Counts commands of whatever notification code from this id, so an unexpected extra
    // notification makes a test fail too.
    int CommandsFrom(int nId) const
    {
        int n = 0;
        for (const auto& c : s_pDlg->Commands)
            n += c.first == nId ? 1 : 0;
        return n;
    }
    // A toolkit button created on the dialog with the given kind.
    static void CreateButton(CQVTPButton& button, DWORD dwKind, int nId, CRect rect = CRect(200, 120, 290, 140))
    {
        // A failed assertion returns from this helper, not from the test that called it. The
        // button object belongs to the caller, who also destroys the window.
        ASSERT_TRUE(button.Create(_T("Created"), WS_CHILD | WS_VISIBLE | dwKind, rect, s_pDlg, nId));
        // Carries out the first painting now, so that draw counts taken afterwards start from a
        // settled state.
        button.UpdateWindow();
    }
    // The messages are sent, not posted: when Click returns, the state has changed and the
    // commands that the button sent have arrived. The point is in client coordinates.
    static void Click(CWnd* pWnd, CPoint pt = CPoint(4, 4))
    {
        pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        pWnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }

    static CTestTheme* s_pTheme;
    static CControlsDlg* s_pDlg;
};
CTestTheme* ControlsTest::s_pTheme = NULL;
CControlsDlg* ControlsTest::s_pDlg = NULL;

// Counts the pixels of a window's client area, as it is on the screen, that are clearly
// red (the disabled colour, smoothed text included).
int CountScreenRedPixels(CWnd* pWnd)
{
    // Reads the real screen, so the window must be visible and uncovered. That is why the dialog
    // is kept topmost.
    CRect rect;
    pWnd->GetClientRect(rect);
    HDC hdc = ::GetDC(pWnd->m_hWnd);
    int n = 0;
    for (int y = 0; y < rect.bottom; y++)
        for (int x = 0; x < rect.right; x++)
        {
            const COLORREF c = ::GetPixel(hdc, x, y);
            // Red must exceed both green and blue by more than 60. A half-smoothed (255, 128, 128)
            // still counts with a lead of 127, while a grey such as (192, 192, 192) has no lead
            // and does not.
            n += (GetRValue(c) > GetGValue(c) + 60 && GetRValue(c) > GetBValue(c) + 60) ? 1 : 0;
        }
    ::ReleaseDC(pWnd->m_hWnd, hdc);
    return n;
}

// Paints a window's client area through WM_PRINTCLIENT into a memory bitmap and counts
// the pixels of one colour.
int CountPrintedPixels(CWnd* pWnd, COLORREF clr, COLORREF clrBack = RGB(1, 2, 3))
{
    // Needs no visible window, as the control paints into the given device context during the
    // message. Several tests call this just to cause one painting and ignore the number.
    CRect rect;
    pWnd->GetClientRect(rect);
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, rect.Width(), rect.Height());
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    // Filled first with an unusual colour, so that places the control leaves unpainted are not
    // taken for the colour searched for. A caller who looks for this very colour has to pass
    // another background.
    HBRUSH hBrush = ::CreateSolidBrush(clrBack);
    ::FillRect(hdc, rect, hBrush);
    ::DeleteObject(hBrush);
    pWnd->SendMessage(WM_PRINTCLIENT, (WPARAM)hdc, PRF_CLIENT);
    int n = 0;
    // The comparison is exact. Smoothed edge pixels are mixtures and do not count, so text tests
    // ask for a minimum and not for a fixed number.
    for (int y = 0; y < rect.bottom; y++)
        for (int x = 0; x < rect.right; x++)
            n += ::GetPixel(hdc, x, y) == clr ? 1 : 0;
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    return n;
}
} // namespace

// ---- subclassing by the themed dialog ----------------------------------------------------------

TEST_F(ControlsTest, TheDialogTurnsEachStandardChildIntoItsThemedClassAndSetsTheMode)
{
    static const struct
    {
        int id;
        LPCSTR expected;
    } kCases[] = {
        {IDC_LABEL, "CQVTPStatic"},     {IDC_EDIT, "CQVTPEdit"},       {IDC_GROUP, "CQVTPGroup"},
        {IDC_CHECK, "CQVTPButton"},     {IDC_3STATE, "CQVTPButton"},   {IDC_RADIO1, "CQVTPButton"},
        {IDC_COMBO, "CQVTPComboBox"},   {IDC_PUSH, "CQVTPButton"},     {IDOK, "CQVTPButton"},
        {IDC_ICON_STATIC, "CQVTPStatic"},      {IDC_BOUND_CHECK, "CQVTPButton"}, {IDC_SLIDER, "CQVTPSliderCtrl"},
        {IDC_PROGRESS, "CQVTPProgressCtrl"}, {IDC_SPIN, "CQVTPSpinButtonCtrl"}, {IDC_SCROLL, "CQVTPScrollBar"},
    };
    for (const auto& c : kCases)
    {
        // A NULL here means that the control has stayed native, because Item looks for attached
        // objects alone.
        CWnd* p = Item(c.id);
        ASSERT_TRUE(p != NULL) << c.id;
        // Compares the exact class name from MFC's runtime information, so a class derived from
        // the expected one would fail as well.
        EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, c.expected) << c.id;
    }
    // The bound check box keeps its own object; the dialog set its mode directly.
    EXPECT_TRUE(Item(IDC_BOUND_CHECK) == &s_pDlg->m_boundCheck);
    EXPECT_TRUE(s_pDlg->m_boundCheck.m_bThemedInDialog);

    // Visual-manager mode reached every themed child.
    EXPECT_TRUE(static_cast<CQVTPStatic*>(Item(IDC_LABEL))->m_bVisualManagerStyle);
    EXPECT_TRUE(static_cast<CQVTPEdit*>(Item(IDC_EDIT))->m_bVisualManagerStyle);
    EXPECT_TRUE(static_cast<CQVTPGroup*>(Item(IDC_GROUP))->m_bVisualManagerStyle);
    // Buttons keep this switch in m_bThemedInDialog, the other controls here in
    // m_bVisualManagerStyle.
    EXPECT_TRUE(Button(IDC_CHECK)->m_bThemedInDialog);
    EXPECT_TRUE(Button(IDOK)->m_bThemedInDialog);
    EXPECT_TRUE(static_cast<CQVTPComboBox*>(Item(IDC_COMBO))->m_bVisualManagerStyle);
    EXPECT_TRUE(static_cast<CQVTPSliderCtrl*>(Item(IDC_SLIDER))->m_bVisualManagerStyle);
    EXPECT_TRUE(static_cast<CQVTPProgressCtrl*>(Item(IDC_PROGRESS))->m_bVisualManagerStyle);
    EXPECT_TRUE(static_cast<CQVTPSpinButtonCtrl*>(Item(IDC_SPIN))->m_bVisualManagerStyle);

    // Kinds kept by the objects, the window type is owner-drawn for all; the default
    // push button is remembered.
    EXPECT_TRUE(Button(IDC_3STATE)->m_b3State && Button(IDC_3STATE)->m_bAutoCheck);
    // Once the window type is owner-drawn, the style no longer tells a radio button from a check
    // box or a push button. These flags are the remaining source for the kind.
    EXPECT_TRUE(Button(IDC_RADIO1)->m_bRadioButton);
    EXPECT_TRUE(Button(IDOK)->m_bDefaultButton);
}

// ---- button ------------------------------------------------------------------------------------

// Every kind becomes type 0xB (owner-drawn): 0xF would be BS_DEFCOMMANDLINK, which the
// dialog manager answers as a default push button. Radios add DLGC_RADIOBUTTON.
TEST_F(ControlsTest, EveryButtonKindIsOwnerDrawnAndAnswersItsDialogCode)
{
    static const struct
    {
        int id;
        UINT code;
    } kCases[] = {
        {IDC_PUSH, DLGC_BUTTON},      {IDC_CHECK, DLGC_BUTTON},
        {IDC_3STATE, DLGC_BUTTON},    {IDC_RADIO1, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {IDC_PLAIN_RADIO, DLGC_BUTTON | DLGC_RADIOBUTTON},
    };
    for (const auto& c : kCases)
    {
        CWnd* p = Item(c.id);
        // The low four bits of the style hold the button type. The higher bits, such as the tab
        // stop, are left out of the comparison.
        EXPECT_EQ(p->GetStyle() & 0xF, (DWORD)BS_OWNERDRAW) << c.id;
        // The whole answer is compared, so an added default push button bit would fail here.
        EXPECT_EQ((UINT)p->SendMessage(WM_GETDLGCODE), c.code) << c.id;
    }
}

TEST_F(ControlsTest, ACreatedButtonIsOwnerDrawnAndPaintsThroughDrawItem)
{
    CCountingButton button;
    CreateButton(button, BS_PUSHBUTTON, 2001);
    EXPECT_EQ(button.GetStyle() & 0xF, (DWORD)BS_OWNERDRAW);
    button.Invalidate();
    button.UpdateWindow();
    // The system asks the parent for owner drawing and MFC hands the request back to the button's
    // DrawItem. A count above zero shows that this path ends in OnDraw.
    EXPECT_GT(button.nDraws, 0);
    button.DestroyWindow();
}

TEST_F(ControlsTest, AnAutoThreeStateBoxCyclesCheckedIndeterminateUnchecked)
{
    CQVTPButton* p = Button(IDC_3STATE);
    // The box is shared with other tests, so the cycle is started from a known state. The expected
    // order then holds from the first click.
    p->SendMessage(BM_SETCHECK, BST_UNCHECKED);
    const int expected[] = {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED};
    for (int e : expected)
    {
        Click(p);
        EXPECT_EQ((int)p->SendMessage(BM_GETCHECK), e);
    }
    // Each click reached the dialog (the native button's BN_CLICKED).
    EXPECT_EQ(CommandsFrom(IDC_3STATE), 3);
}

namespace
{
// A button's owner drawing as the system asks for it (the DRAWITEMSTRUCT of WM_DRAWITEM),
// into a memory bitmap of the button's size.
class CPaintedButton
{
public:
    // Calls DrawItem directly with a chosen state, so a focused look can be painted without giving
    // the button the focus. Nothing depends on the screen or on other windows.
    CPaintedButton(CQVTPButton* pButton, UINT uiState)
    {
        pButton->GetClientRect(m_rect);
        HDC hdcScreen = ::GetDC(NULL);
        m_hdc = ::CreateCompatibleDC(hdcScreen);
        m_hbm = ::CreateCompatibleBitmap(hdcScreen, m_rect.Width(), m_rect.Height());
        ::ReleaseDC(NULL, hdcScreen);
        m_hOld = ::SelectObject(m_hdc, m_hbm);
        // ODA_DRAWENTIRE asks for a complete painting, which two pictures need if they are to be
        // compared pixel by pixel. The state bits under test go in as uiState.
        DRAWITEMSTRUCT dis = {ODT_BUTTON, (UINT)pButton->GetDlgCtrlID(), 0, ODA_DRAWENTIRE, uiState,
                              pButton->m_hWnd, m_hdc, m_rect, 0};
        pButton->DrawItem(&dis);
    }
    // The old bitmap is selected back first, since a bitmap cannot be deleted while it is selected
    // into a device context.
    ~CPaintedButton()
    {
        ::SelectObject(m_hdc, m_hOld);
        ::DeleteObject(m_hbm);
        ::DeleteDC(m_hdc);
    }
    // The smallest rectangle holding every pixel that differs from the other painting.
    CRect DifferenceFrom(const CPaintedButton& other) const
    {
        // Starts inside out, so the first differing pixel sets all four edges. A single difference
        // at (5, 3) gives (5, 3, 6, 4), because right and bottom lie one past the last pixel.
        CRect rectDiff(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        // Walks over this picture's size and reads the other at the same places, so both must be
        // of buttons of equal size.
        for (int y = 0; y < m_rect.bottom; y++)
            for (int x = 0; x < m_rect.right; x++)
                if (::GetPixel(m_hdc, x, y) != ::GetPixel(other.m_hdc, x, y))
                    rectDiff = CRect(std::min<int>(rectDiff.left, x), std::min<int>(rectDiff.top, y),
                                     std::max<int>(rectDiff.right, x + 1), std::max<int>(rectDiff.bottom, y + 1));
        // A left edge that was not moved means that no pixel differed. The empty rectangle
        // returned then equals CRect(), which the test compares with.
        return rectDiff.left == INT_MAX ? CRect() : rectDiff;
    }

private:
    CRect m_rect;
    HDC m_hdc;
    HBITMAP m_hbm;
    HGDIOBJ m_hOld;
};
} // namespace

// A focused check box frames its caption: the caption's extent in the button's font, 2
// pixels wider on each side and 1 taller, starting 2 pixels after the box. When the system
// hides the focus cues (ODS_NOFOCUSRECT, the dialog was used with the mouse) no frame shows.
TEST_F(ControlsTest, AFocusedCheckBoxFramesItsCaptionUnlessTheFocusCuesAreHidden)
{
    CQVTPButton* p = Button(IDC_CHECK);
    CRect rectClient;
    p->GetClientRect(rectClient);
    CSize sizeBox;
    // The box size comes from the installed theme, so the expected frame follows the theme instead
    // of a fixed number.
    s_pTheme->GetCheckRadioDefaultSize(sizeBox);
    CString strCaption;
    p->GetWindowText(strCaption);
    CSize sizeText;
    {
        CClientDC dc(p);
        const HFONT hFont = (HFONT)p->SendMessage(WM_GETFONT);
        // WM_GETFONT answers NULL for a control that was given no font. The caption is then
        // measured in the default GUI font.
        const HGDIOBJ hOld =
            ::SelectObject(dc.GetSafeHdc(), hFont != NULL ? (HGDIOBJ)hFont : ::GetStockObject(DEFAULT_GUI_FONT));
        sizeText = dc.GetTextExtent(strCaption);
        ::SelectObject(dc.GetSafeHdc(), hOld);
    }
    // With a box 13 wide and a caption of 40 x 13 in a client area 20 high, x is 15 and y is 3.
    // The expected frame is then (13, 2, 57, 17).
    const int x = sizeBox.cx + 2, y = (rectClient.Height() - sizeText.cy) / 2;
    CRect rectExpected(x - 2, y - 1, x + sizeText.cx + 2, y + sizeText.cy + 1);
    // A caption nearly as high as the button would push the frame over the edge, where the bitmap
    // shows nothing. The expectation is clipped to the client area in the same way.
    rectExpected.top = std::max<int>(rectExpected.top, 0);
    rectExpected.bottom = std::min<int>(rectExpected.bottom, rectClient.bottom);

    const CPaintedButton plain(p, 0);
    // Both pictures are equal apart from the focus, so the box around their differences is the
    // frame itself.
    EXPECT_EQ(CPaintedButton(p, ODS_FOCUS).DifferenceFrom(plain), rectExpected);
    EXPECT_EQ(CPaintedButton(p, ODS_FOCUS | ODS_NOFOCUSRECT).DifferenceFrom(plain), CRect());
}

TEST_F(ControlsTest, SettingTheSameCheckStateDoesNotRedraw)
{
    CCountingButton box;
    CreateButton(box, BS_AUTOCHECKBOX, 2002);
    // Creation has already painted the box once or more, so the tests work with differences from
    // this number and not with zero.
    const int n0 = box.nDraws;
    box.SendMessage(BM_SETCHECK, BST_CHECKED);
    // No UpdateWindow comes between, so the changed state has to be painted within the message
    // itself.
    EXPECT_GT(box.nDraws, n0);
    const int n1 = box.nDraws;
    box.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(box.nDraws, n1);
    EXPECT_EQ((int)box.SendMessage(BM_GETCHECK), BST_CHECKED);
    box.DestroyWindow();
}

TEST_F(ControlsTest, PressMoveOutAndBackThenReleaseOutsideIsNoClick)
{
    CCountingButton button;
    CreateButton(button, BS_PUSHBUTTON, 2003);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.IsPressed());
    // The capture keeps mouse messages coming to the button when the pointer leaves it, which is
    // how it hears of the moves and the release outside.
    EXPECT_EQ(::GetCapture(), button.m_hWnd);
    // The coordinates are negative and travel as two 16-bit halves of lParam. They count as
    // outside only when they are read as signed numbers.
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-40, -40));
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(::GetCapture(), button.m_hWnd); // kept while the button is held
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.IsPressed());
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-40, -40));
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-40, -40));
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(CommandsFrom(2003), 0);
    // The release gives the capture back even when it is not a click. Otherwise the button would
    // go on receiving the mouse input meant for other windows.
    EXPECT_NE(::GetCapture(), button.m_hWnd);

    // Released inside: one click.
    Click(&button, CPoint(5, 5));
    EXPECT_EQ(CommandsFrom(2003), 1);
    button.DestroyWindow();
}

TEST_F(ControlsTest, AutoRepeatSendsOneCommandPerTimerTickWhileHeldInside)
{
    CQVTPButton button;
    CreateButton(button, BS_PUSHBUTTON, 2004);
    // The real timer cannot disturb the count: its ticks arrive through the message queue, and
    // this test does not run one. The ticks counted are those sent by hand.
    button.SetAutoRepeatDelay(100);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // One second held: ten ticks of 100 ms.
    for (int i = 0; i < 10; i++)
        button.SendMessage(WM_TIMER, 1);
    // Ten ticks give exactly ten commands, so the press itself has sent none.
    EXPECT_EQ(CommandsFrom(2004), 10);
    // Moved out while held: ticks send nothing.
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-40, -40));
    button.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(CommandsFrom(2004), 10);
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-40, -40));
    // Releasing outside adds no click to the repeated commands.
    EXPECT_EQ(CommandsFrom(2004), 10);
    button.DestroyWindow();
}

TEST_F(ControlsTest, ArrowKeysMoveTheCheckThroughTheRadioGroup)
{
    CQVTPButton* p1 = Button(IDC_RADIO1);
    CQVTPButton* p2 = Button(IDC_RADIO2);
    CQVTPButton* p3 = Button(IDC_RADIO3);
    // Sets the start of the walk, whatever an earlier test left checked in this group.
    p1->SendMessage(BM_SETCHECK, 1);
    EXPECT_FALSE(p2->IsChecked() || p3->IsChecked());

    // The message is built by hand and given to PreTranslateMessage, where the button takes its
    // keys before the dialog manager sees them. TRUE means that the key has been used up.
    MSG msg = {p1->m_hWnd, WM_KEYDOWN, VK_DOWN, 0};
    EXPECT_TRUE(p1->PreTranslateMessage(&msg));
    EXPECT_FALSE(p1->IsChecked());
    EXPECT_TRUE(p2->IsChecked());
    // The focus moves together with the check, so the next arrow key goes to the newly checked
    // button. This is why the following message is addressed to p2.
    EXPECT_EQ(::GetFocus(), p2->m_hWnd);
    EXPECT_EQ(CommandsFrom(IDC_RADIO2), 1);

    MSG up = {p2->m_hWnd, WM_KEYDOWN, VK_UP, 0};
    EXPECT_TRUE(p2->PreTranslateMessage(&up));
    EXPECT_TRUE(p1->IsChecked());
    EXPECT_FALSE(p2->IsChecked());
    // Up from the first wraps to the last of the group.
    MSG left = {p1->m_hWnd, WM_KEYDOWN, VK_LEFT, 0};
    // Left acts like Up. From the first button the step backwards lands on the third, not on a
    // control before the group.
    EXPECT_TRUE(p1->PreTranslateMessage(&left));
    EXPECT_TRUE(p3->IsChecked());
    EXPECT_FALSE(p1->IsChecked());
    // The checked radio carries the group's tab stop.
    EXPECT_TRUE((p3->GetStyle() & WS_TABSTOP) != 0);
    EXPECT_FALSE((p1->GetStyle() & WS_TABSTOP) != 0);
}

TEST_F(ControlsTest, SpaceTogglesAnAutoCheckBoxAndTellsTheDialog)
{
    CQVTPButton* p = Button(IDC_CHECK);
    p->SendMessage(BM_SETCHECK, 0);
    MSG msg = {p->m_hWnd, WM_KEYDOWN, VK_SPACE, 0};
    EXPECT_TRUE(p->PreTranslateMessage(&msg));
    EXPECT_EQ((int)p->SendMessage(BM_GETCHECK), BST_CHECKED);
    // The same message is used again: the first Space checks the box and the second clears it,
    // with one command for each.
    EXPECT_TRUE(p->PreTranslateMessage(&msg));
    EXPECT_EQ((int)p->SendMessage(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(CommandsFrom(IDC_CHECK), 2);

    // Return on a push button is its command; on a check box it is not eaten.
    MSG ret = {Item(IDC_PUSH)->m_hWnd, WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(Item(IDC_PUSH)->PreTranslateMessage(&ret));
    EXPECT_EQ(CommandsFrom(IDC_PUSH), 1);
    MSG retCheck = {p->m_hWnd, WM_KEYDOWN, VK_RETURN, 0};
    // FALSE lets Return go on to the dialog manager, which can then press the dialog's default
    // button.
    EXPECT_FALSE(p->PreTranslateMessage(&retCheck));
}

TEST_F(ControlsTest, ASubclassedButtonTakesTheNativeCheckState)
{
    // A 3-state box already indeterminate before the toolkit takes it over.
    HWND hWnd = ::CreateWindow(_T("Button"), _T("x"), WS_CHILD | BS_AUTO3STATE, 0, 0, 50, 12, s_pDlg->m_hWnd,
                               (HMENU)2005, AfxGetInstanceHandle(), NULL);
    ::SendMessage(hWnd, BM_SETCHECK, BST_INDETERMINATE, 0);
    CQVTPButton button;
    // The state was set through the native button, and no BM_SETCHECK follows. It therefore has to
    // be carried into the object at the moment of subclassing.
    ASSERT_TRUE(button.SubclassWindow(hWnd));
    // IsChecked is also true for the indeterminate state. BM_GETCHECK is what tells the two apart.
    EXPECT_TRUE(button.IsChecked());
    EXPECT_EQ((int)button.SendMessage(BM_GETCHECK), BST_INDETERMINATE);
    button.DestroyWindow();
}

// ---- edit --------------------------------------------------------------------------------------

// A caption too long for its button becomes the button's tooltip once the button is resized
// and painted.
TEST_F(ControlsTest, ACaptionTooLongForTheButtonBecomesItsTooltipAfterAResize)
{
    const CString strCaption(_T("Zero the gauge of every channel"));
    CQVTPButton button;
    // 40 pixels wide, far too narrow for the caption set below.
    CreateButton(button, BS_PUSHBUTTON, 2003, CRect(200, 120, 240, 140));
    button.SetWindowText(strCaption);
    button.Invalidate();
    button.UpdateWindow();
    EXPECT_TRUE(button.m_pToolTip == NULL) << "no tip without the auto tooltip";

    button.m_bAutoTooltip = TRUE;
    // The resize from 40 to 50 pixels leaves the caption too long. Its purpose is to make the
    // button compare text and width again at the next painting.
    button.SetWindowPos(NULL, 0, 0, 50, 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    button.Invalidate();
    button.UpdateWindow();
    ASSERT_TRUE(button.m_pToolTip != NULL);
    CString strTip;
    button.m_pToolTip->GetText(strTip, &button);
    EXPECT_EQ(strTip, strCaption);
    TOOLINFO ti = {sizeof(TOOLINFO)};
    // Asks for the tool at index 0, which succeeds when the tooltip has one registered. The
    // structure's size must be filled in, as the control uses it to recognise the layout.
    EXPECT_TRUE(button.m_pToolTip->SendMessage(TTM_ENUMTOOLS, 0, (LPARAM)&ti)) << "one tool over the button";
    button.DestroyWindow();
}

TEST_F(ControlsTest, ThePromptShowsWhileEmptyAndUnfocusedInItsColour)
{
    CQVTPEdit edit;
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, _T("Edit"), _T(""), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                              CRect(200, 200, 380, 222), s_pDlg, 2101));
    const COLORREF kPrompt = RGB(0, 160, 0);
    edit.SetPrompt(_T("Coil number"), kPrompt);
    // The prompt is hidden while the edit has the focus, so the focus is first moved to another
    // control of the dialog.
    s_pDlg->GetDlgItem(IDC_PUSH)->SetFocus();
    EXPECT_TRUE(edit.ShouldShowPrompt());
    EXPECT_GT(CountPrintedPixels(&edit, kPrompt), 10);
    // The tooltip state is asked after a painting, because it is the painting that compares the
    // prompt with the space available.
    EXPECT_FALSE(edit.IsPromptTooltipActive()); // it fits

    edit.SetFocus();
    EXPECT_FALSE(edit.ShouldShowPrompt());
    EXPECT_EQ(CountPrintedPixels(&edit, kPrompt), 0);

    s_pDlg->GetDlgItem(IDC_PUSH)->SetFocus();
    edit.SetWindowText(_T("A1"));
    // Text hides the prompt even without the focus. Empty text and no focus are both needed, and
    // emptying the edit below brings the prompt back.
    EXPECT_FALSE(edit.ShouldShowPrompt());
    EXPECT_EQ(CountPrintedPixels(&edit, kPrompt), 0);
    edit.SetWindowText(_T(""));
    EXPECT_TRUE(edit.ShouldShowPrompt());
    edit.DestroyWindow();
}

TEST_F(ControlsTest, APromptTooLongForTheEditBecomesItsTooltip)
{
    CQVTPEdit edit;
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, _T("Edit"), _T(""), WS_CHILD | WS_VISIBLE, CRect(200, 200, 250, 222),
                              s_pDlg, 2102));
    edit.SetPrompt(_T("Thickness of the strip at the exit of the last stand"), RGB(0, 160, 0));
    s_pDlg->GetDlgItem(IDC_PUSH)->SetFocus();
    // Called for the painting alone; the number is ignored. It is here that the prompt is found
    // too long for the 50-pixel edit and the tip is switched on.
    CountPrintedPixels(&edit, 0);
    EXPECT_TRUE(edit.IsPromptTooltipActive());
    ASSERT_TRUE(edit.GetPromptTooltip() != NULL && edit.GetPromptTooltip()->GetSafeHwnd() != NULL);
    TCHAR szText[128] = {};
    TOOLINFO ti = {sizeof(TOOLINFO)};
    ti.hwnd = edit.m_hWnd;
    // The tooltip control finds a tool by window and id together. The edit's prompt tool carries
    // the id -1, so both fields must match for the text to be returned.
    ti.uId = (UINT_PTR)-1;
    ti.lpszText = szText;
    edit.GetPromptTooltip()->SendMessage(TTM_GETTEXT, 128, (LPARAM)&ti);
    EXPECT_STREQ(szText, _T("Thickness of the strip at the exit of the last stand"));

    edit.SetPrompt(_T("mm"), RGB(0, 160, 0));
    CountPrintedPixels(&edit, 0);
    // The short prompt fits, so the next painting has to switch the tip off again and not leave
    // the old text behind.
    EXPECT_FALSE(edit.IsPromptTooltipActive());
    edit.DestroyWindow();
}

TEST_F(ControlsTest, CalculatorModeAcceptsOnlyNumberCharacters)
{
    CQVTPEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), s_pDlg, 2103));
    edit.EnableCalculatorButton();
    // The rows show three rules: one decimal sign at most, with point and comma counting as the
    // same; a minus at the very start and just once; no letters or plus sign. Backspace passes, as
    // it is needed for editing.
    static const struct
    {
        LPCTSTR text;
        int selStart;
        TCHAR ch;
        BOOL accepted;
    } kCases[] = {
        {_T("12"), 2, _T('3'), TRUE},   {_T("12"), 2, _T('.'), TRUE},   {_T("12"), 2, _T(','), TRUE},
        {_T("1.5"), 3, _T('.'), FALSE}, {_T("1.5"), 3, _T(','), FALSE}, {_T("1,5"), 3, _T('.'), FALSE},
        {_T(""), 0, _T('-'), TRUE},     {_T("5"), 0, _T('-'), TRUE},    {_T("5"), 1, _T('-'), FALSE},
        {_T("-5"), 0, _T('-'), FALSE},  {_T("5"), 1, _T('a'), FALSE},   {_T("5"), 1, _T('+'), FALSE},
        {_T("5"), 1, _T('\b'), TRUE},
    };
    for (const auto& c : kCases)
    {
        edit.SetWindowText(c.text);
        // The answer depends on the caret: a minus is accepted before the 5 at position 0 and
        // refused behind it at position 1.
        edit.SetSel(c.selStart, c.selStart);
        EXPECT_EQ(edit.CheckCalculatorChar(c.ch), c.accepted) << c.text << " + " << (char)c.ch;
        // Refused characters never reach the edit.
        MSG msg = {edit.m_hWnd, WM_CHAR, (WPARAM)c.ch, 0};
        // PreTranslateMessage gives TRUE for a character that it swallows, hence the negation. The
        // message is not dispatched, so accepted characters do not change the text either.
        EXPECT_EQ(edit.PreTranslateMessage(&msg), !c.accepted) << c.text << " + " << (char)c.ch;
    }
    edit.DestroyWindow();
}

TEST_F(ControlsTest, TheBrowseButtonSitsRightOfTheClientAreaAndBrowsesOnRelease)
{
    CBrowseCountingEdit edit;
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, _T("Edit"), _T(""), WS_CHILD | WS_VISIBLE, CRect(200, 200, 330, 222),
                              s_pDlg, 2104));
    CRect rectWindow, rectClient;
    edit.GetClientRect(rectClient);
    // Measured with the border but without the button, so the differences below come from the
    // button alone.
    const int nPlainWidth = rectClient.Width();
    edit.EnableBrowseButton(TRUE, _T("..."));
    edit.GetWindowRect(rectWindow);
    edit.GetClientRect(rectClient);
    // The 20-pixel button comes off the client area.
    EXPECT_EQ(rectClient.Width(), nPlainWidth - 20);
    const CRect rectBtn = edit.GetBrowseButtonRect();
    EXPECT_EQ(rectBtn.Width(), 20);
    // The button lies in the non-client area but is given in client coordinates. The client area
    // starts at 0, so the button's left edge equals the client's right edge.
    EXPECT_EQ(rectBtn.left, rectClient.right);

    // WM_NCHITTEST takes screen coordinates, unlike the mouse messages sent further down.
    CPoint ptScreen = rectBtn.CenterPoint();
    edit.ClientToScreen(&ptScreen);
    EXPECT_EQ(edit.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y)), (LRESULT)HTBORDER);
    CPoint ptText(rectWindow.left + 10, rectWindow.top + 10);
    EXPECT_NE(edit.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptText.x, ptText.y)), (LRESULT)HTBORDER);

    const CPoint pt = rectBtn.CenterPoint();
    // The point lies to the right of the client area, still in client coordinates. The edit has to
    // recognise its button there, take the focus and capture the mouse.
    edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(edit.IsBrowseButtonPressed());
    EXPECT_EQ(::GetCapture(), edit.m_hWnd);
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    // Out and back while held.
    edit.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_FALSE(edit.IsBrowseButtonPressed());
    edit.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(edit.IsBrowseButtonPressed());
    edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    // The browse starts with the release, not with the press, so the user can still move away to
    // cancel.
    EXPECT_EQ(edit.nBrowses, 1);
    EXPECT_FALSE(edit.IsBrowseButtonPressed());
    EXPECT_NE(::GetCapture(), edit.m_hWnd);

    // Released outside: no browse.
    edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(edit.nBrowses, 1);
    // Alt+Down browses too.
    MSG msg = {edit.m_hWnd, WM_SYSKEYDOWN, VK_DOWN, 0};
    // With Alt held, Down arrives as WM_SYSKEYDOWN and not as WM_KEYDOWN.
    EXPECT_TRUE(edit.PreTranslateMessage(&msg));
    EXPECT_EQ(edit.nBrowses, 2);

    // Without a browse button the whole window is client again.
    edit.EnableBrowseButton(FALSE);
    // The client area has to be recalculated within the call that removes the button, as no
    // message is pumped in between.
    edit.GetClientRect(rectClient);
    EXPECT_EQ(rectClient.Width(), nPlainWidth);
    edit.DestroyWindow();
}

namespace
{
// Plain globals, because the dialog hook is an ordinary function that receives the dialog and no
// further data from the test.
CString g_strOfferedFolder, g_strOfferedFile, g_strAnswer;
// Answers in place of a user. It notes the folder and file name that were offered, and an empty
// g_strAnswer means that the dialog is cancelled. A dialog of another kind is cancelled too.
INT_PTR AFXAPI AnswerFileDialog(CCommonDialog* pDialog)
{
    CFileDialog* pFile = DYNAMIC_DOWNCAST(CFileDialog, pDialog);
    if (pFile == NULL)
        return IDCANCEL;
    g_strOfferedFolder = pFile->m_ofn.lpstrInitialDir != NULL ? pFile->m_ofn.lpstrInitialDir : _T("");
    g_strOfferedFile = pFile->m_ofn.lpstrFile != NULL ? pFile->m_ofn.lpstrFile : _T("");
    if (g_strAnswer.IsEmpty())
        return IDCANCEL;
    // The path has to be in the dialog object before IDOK is returned, since the edit takes the
    // chosen path from there.
    pFile->SetResultPath(g_strAnswer);
    return IDOK;
}
} // namespace

TEST_F(ControlsTest, FileModeOffersTheTextsFolderAndNameAndTakesTheChosenPath)
{
    CQVTPEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_BORDER, CRect(200, 200, 330, 222), s_pDlg, 2105));
    edit.EnableFileBrowseButton(_T("dat"), _T("Data|*.dat||"));
    // The previous hook is kept and put back at the end, so that later dialogs in this program are
    // not answered by this test.
    AFX_COMMONDIALOG_HOOK pfnOld = AfxSetCommonDialogHook(AnswerFileDialog);

    edit.SetWindowText(_T("C:\\vorna\\coils\\A17.dat"));
    g_strAnswer = _T("C:\\vorna\\coils\\B02.dat");
    // Setting the text may have caused notifications of its own. They are delivered and then
    // cleared, so that what is recorded afterwards stems from the browse.
    PumpMessages();
    s_pDlg->Commands.clear();
    edit.OnBrowse();
    // The text is split at its last backslash: the part before it becomes the initial folder, and
    // "A17.dat" is the offered name.
    EXPECT_EQ(g_strOfferedFolder, CString(_T("C:\\vorna\\coils")));
    EXPECT_EQ(g_strOfferedFile, CString(_T("A17.dat")));
    CString strText;
    edit.GetWindowText(strText);
    EXPECT_EQ(strText, g_strAnswer);
    // The owner hears the change after the browse (posted: change, then update).
    s_pDlg->Commands.clear();
    // Commands that came directly during the browse have been cleared above. What this pump
    // delivers are the two posted notifications.
    PumpMessages();
    ASSERT_EQ(s_pDlg->Commands.size(), 2u);
    EXPECT_EQ(s_pDlg->Commands[0], std::make_pair(2105, (int)EN_CHANGE));
    EXPECT_EQ(s_pDlg->Commands[1], std::make_pair(2105, (int)EN_UPDATE));

    // An existing folder is the initial folder; cancelling changes nothing.
    TCHAR szWindows[MAX_PATH] = {};
    ::GetWindowsDirectory(szWindows, MAX_PATH);
    // Without the check for an existing folder, the last part of this path would be offered as a
    // file name. The empty g_strOfferedFile below shows that it is not.
    edit.SetWindowText(szWindows);
    g_strAnswer.Empty();
    PumpMessages();
    s_pDlg->Commands.clear();
    edit.OnBrowse();
    EXPECT_EQ(g_strOfferedFolder, CString(szWindows));
    EXPECT_EQ(g_strOfferedFile, CString());
    edit.GetWindowText(strText);
    EXPECT_EQ(strText, CString(szWindows));
    PumpMessages();
    // Cancelling posts nothing, so the owner is not told of a change that did not happen.
    EXPECT_EQ(CommandsFrom(2105), 0);

    AfxSetCommonDialogHook(pfnOld);
    edit.DestroyWindow();
}

namespace
{
CString g_strFolderToPick;
HWND g_hTestDialog = NULL;
// Called for each top-level window of the thread; TRUE goes on to the next one. The test's own
// dialog has the same window class #32770 and must be skipped by its handle, or it would receive
// the OK meant for the folder dialog.
BOOL CALLBACK PickInBrowseDialog(HWND hWnd, LPARAM lParam)
{
    TCHAR szClass[16] = {};
    ::GetClassName(hWnd, szClass, 15);
    if (hWnd == g_hTestDialog || lstrcmp(szClass, _T("#32770")) != 0 || !::IsWindowVisible(hWnd))
        return TRUE;
    ::SendMessage(hWnd, BFFM_SETSELECTION, TRUE, (LPARAM)(LPCTSTR)g_strFolderToPick);
    ::PostMessage(hWnd, WM_COMMAND, IDOK, 0);
    *(BOOL*)lParam = TRUE;
    // FALSE ends the search. The selection was sent, so it is in place before the OK, and the OK
    // was posted, so this callback has returned before the dialog closes.
    return FALSE;
}
// Answers the folder dialog from inside its modal loop.
void CALLBACK AnswerFolderDialog(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    // The browse call blocks in the dialog's own message loop, which also dispatches this timer.
    // If the dialog is not visible yet, the timer stays and the next tick tries again.
    BOOL bFound = FALSE;
    ::EnumThreadWindows(::GetCurrentThreadId(), PickInBrowseDialog, (LPARAM)&bFound);
    if (bFound)
        ::KillTimer(NULL, idEvent);
}
} // namespace

TEST_F(ControlsTest, FolderModeTakesTheFolderChosenInTheShellDialog)
{
    // A manager is created only when the program has none yet. Otherwise pShell stays NULL, and
    // the delete at the end does nothing to the existing one.
    CQVTPShellManager* pShell = g_pQVTPShellManager != NULL ? NULL : new CQVTPShellManager;
    CQVTPEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_BORDER, CRect(200, 200, 330, 222), s_pDlg, 2106));
    edit.EnableFolderBrowseButton(_T("Folder"));
    TCHAR szWindows[MAX_PATH] = {};
    ::GetWindowsDirectory(szWindows, MAX_PATH);
    // The Windows folder is used because it exists on the machine wherever it is installed, as
    // does its system32 subfolder.
    edit.SetWindowText(szWindows);
    g_strFolderToPick = CString(szWindows) + _T("\\system32");
    g_hTestDialog = s_pDlg->m_hWnd;
    // With no window given the system chooses the timer's id. The returned id is needed to stop
    // the timer if the callback has not done so.
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 200, AnswerFolderDialog);
    edit.OnBrowse();
    ::KillTimer(NULL, nTimer);
    CString strText;
    edit.GetWindowText(strText);
    // Case is ignored, since the shell may return the folder with the spelling it has on the disk.
    EXPECT_EQ(strText.CompareNoCase(g_strFolderToPick), 0) << (LPCSTR)CW2A(strText);
    edit.DestroyWindow();
    delete pShell;
}

TEST_F(ControlsTest, OnAfterUpdatePostsChangeThenUpdateToTheOwner)
{
    CQVTPEdit* pEdit = static_cast<CQVTPEdit*>(Item(IDC_EDIT));
    PumpMessages();
    s_pDlg->Commands.clear();
    // The count is still zero right after the call and two after pumping, which shows that both
    // notifications go through the queue and keep their order.
    pEdit->OnAfterUpdate();
    EXPECT_TRUE(s_pDlg->Commands.empty()); // posted, not sent
    PumpMessages();
    ASSERT_EQ(s_pDlg->Commands.size(), 2u);
    EXPECT_EQ(s_pDlg->Commands[0], std::make_pair((int)IDC_EDIT, (int)EN_CHANGE));
    EXPECT_EQ(s_pDlg->Commands[1], std::make_pair((int)IDC_EDIT, (int)EN_UPDATE));
}

// ---- combo box ---------------------------------------------------------------------------------

TEST_F(ControlsTest, SelectingAnItemRepaintsTheThemedFace)
{
    CCountingCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(200, 200, 320, 300), s_pDlg,
                             2201));
    combo.SetFont(s_pDlg->GetFont());
    combo.AddString(_T("1.20 mm"));
    combo.AddString(_T("2.50 mm"));
    combo.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    // Finishes the pending painting, so that n0 is not raised later by something that happened
    // before the selection.
    combo.UpdateWindow();
    const int n0 = combo.nDraws;
    combo.SetCurSel(1);
    EXPECT_GT(combo.nDraws, n0);

    // Without the mode the native face stays.
    combo.SendMessage(QVTM_ONSETCONTROLVMMODE, FALSE);
    // Taken after the mode is switched off, because the switch itself may still cause a drawing.
    const int n1 = combo.nDraws;
    combo.SetCurSel(0);
    // Forces a pending paint to happen now. An unchanged count then means that the toolkit's face
    // was not used, not that the painting was still waiting.
    combo.UpdateWindow();
    EXPECT_EQ(combo.nDraws, n1);
    combo.DestroyWindow();
}

TEST_F(ControlsTest, TheDropButtonLightsUpUnderTheMouseAndHoldsTheCaptureMeanwhile)
{
    CQVTPComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(200, 200, 320, 300), s_pDlg,
                             2202));
    combo.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    combo.Invalidate();
    combo.UpdateWindow();
    CRect rectClient;
    combo.GetClientRect(rectClient);
    // Right end of the face: SM_CXVSCROLL + 4 wide, 2 pixels in.
    const CRect rectBtn = combo.GetDropButtonRect();
    // With a client width of 120 and scroll bars 17 wide, the button reaches from 120 - 17 - 4 + 2
    // = 101 to 118.
    EXPECT_EQ(rectBtn, CRect(rectClient.right - ::GetSystemMetrics(SM_CXVSCROLL) - 4 + 2, 2, rectClient.right - 2,
                             rectClient.bottom - 2));

    const CPoint pt = rectBtn.CenterPoint();
    combo.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(combo.IsButtonHighlighted());
    // The mouse is captured while the button is lit, so the combo box also hears when the pointer
    // leaves and can put the light out.
    EXPECT_EQ(::GetCapture(), combo.m_hWnd);
    combo.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    EXPECT_FALSE(combo.IsButtonHighlighted());
    EXPECT_NE(::GetCapture(), combo.m_hWnd);

    // Opening the list ends the tracking.
    combo.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    // Sends the dialog the notification a real drop-down would cause; MFC passes it back to the
    // combo box. No list window is opened, so the test leaves nothing on the screen.
    s_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(2202, CBN_DROPDOWN), (LPARAM)combo.m_hWnd);
    EXPECT_TRUE(combo.IsDroppedDown());
    EXPECT_FALSE(combo.IsButtonHighlighted());
    EXPECT_NE(::GetCapture(), combo.m_hWnd);
    s_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(2202, CBN_CLOSEUP), (LPARAM)combo.m_hWnd);
    EXPECT_FALSE(combo.IsDroppedDown());
    combo.DestroyWindow();
}

// ---- static text and group box -----------------------------------------------------------------

TEST(StaticFormat, TheTextFormatFollowsTheStyle)
{
    // The plain left case gives 0x10, and each style adds its bits: centre 0x01, right 0x02, no
    // prefix 0x800, centre image 0x24. A tab in the text adds 0xC0, so the text matters as well as
    // the style.
    static const struct
    {
        DWORD style;
        LPCTSTR text;
        UINT format;
    } kCases[] = {
        {SS_LEFT, _T("a"), 0x10},
        {SS_CENTER, _T("a"), 0x11},
        {SS_RIGHT, _T("a"), 0x12},
        {SS_RIGHT | SS_NOPREFIX, _T("R&D"), 0x812},
        {SS_LEFT | SS_CENTERIMAGE, _T("a"), 0x34},
        {SS_LEFT, _T("a\tb"), 0xD0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(CQVTPStatic::TextFormat(c.style, c.text), c.format) << c.style;
    EXPECT_TRUE(CQVTPStatic::IsTextStatic(SS_RIGHT));
    EXPECT_FALSE(CQVTPStatic::IsTextStatic(SS_ICON));
    EXPECT_FALSE(CQVTPStatic::IsTextStatic(SS_BITMAP));
    EXPECT_TRUE(CQVTPStatic::IsEtchedStatic(SS_ETCHEDVERT));
}

TEST_F(ControlsTest, ADisabledStaticUsesTheThemesDisabledColour)
{
    CWnd* pLabel = Item(IDC_DISABLED_LABEL);
    pLabel->Invalidate();
    pLabel->UpdateWindow();
    // The theme's disabled colour is pure red, so a handful of reddish pixels on the screen proves
    // that the text was drawn with it.
    EXPECT_GT(CountScreenRedPixels(pLabel), 5);
    // Enabled, it takes the bar text colour.
    pLabel->EnableWindow(TRUE);
    // Enabling must by itself mark the label for repainting; here the pending paint is just
    // carried out.
    pLabel->UpdateWindow();
    EXPECT_EQ(CountScreenRedPixels(pLabel), 0);
    // The label belongs to the shared dialog and starts disabled, so that state is put back.
    pLabel->EnableWindow(FALSE);
}

TEST_F(ControlsTest, TheGroupBoxIsDrawnByTheThemeWithItsTextInTheCaptionColour)
{
    CWnd* pGroup = Item(IDC_GROUP);
    s_pTheme->GroupNames.clear();
    s_pTheme->GroupTextColours.clear();
    // One printing must lead to exactly one call of the theme, which the size checks below rely
    // on.
    CountPrintedPixels(pGroup, 0);
    ASSERT_EQ(s_pTheme->GroupNames.size(), 1u);
    EXPECT_EQ(s_pTheme->GroupNames[0], CString(_T("通道")));
    // The theme's caption colour: the bar text colour is dark on the dark themes' dialogs.
    ASSERT_EQ(s_pTheme->GroupTextColours.size(), 1u);
    EXPECT_EQ(kCaptionText, s_pTheme->GroupTextColours[0]);
    // A new text repaints the group through the theme.
    s_pTheme->GroupNames.clear();
    pGroup->SetWindowText(_T("测量"));
    pGroup->UpdateWindow();
    // The number of calls is left open here, as a text change may paint the group more than once.
    // The last call has to carry the new text.
    EXPECT_FALSE(s_pTheme->GroupNames.empty());
    EXPECT_EQ(s_pTheme->GroupNames.back(), CString(_T("测量")));
    // Restores the caption in the shared dialog, because this test expects it at its start if it
    // is run again.
    pGroup->SetWindowText(_T("通道"));
}

// ---- slider, progress bar, spin button --------------------------------------------------------

TEST_F(ControlsTest, ASliderWithTicksOnBothSidesDrawsEachTickAboveAndBelowTheThumb)
{
    CQVTPSliderCtrl* pSlider = static_cast<CQVTPSliderCtrl*>(Item(IDC_SLIDER));
    pSlider->SetRange(0, 4, TRUE);
    pSlider->SetPos(2);
    s_pTheme->Ticks.clear();
    CountPrintedPixels(pSlider, 0);
    // Five ticks (0..4), each on both sides.
    ASSERT_EQ(s_pTheme->Ticks.size(), 10u);
    CRect rectThumb, rectChannel;
    // The native control is asked for thumb and channel, so the expected positions follow its own
    // geometry.
    pSlider->SendMessage(TBM_GETTHUMBRECT, 0, (LPARAM)&rectThumb);
    pSlider->SendMessage(TBM_GETCHANNELRECT, 0, (LPARAM)&rectChannel);
    // A third of the thumb's height, but at least 3 pixels: a thumb 20 high gives ticks of 6, one
    // 6 high would give 2 and gets 3.
    const int nLength = std::max(3, (int)rectThumb.Height() / 3);
    int nTop = 0;
    std::vector<int> xs;
    for (const auto& t : s_pTheme->Ticks)
    {
        EXPECT_EQ(t.first.Width(), 1);
        EXPECT_EQ(t.first.Height(), nLength);
        // The flag tells the sides apart. Upper ticks end 2 pixels above the thumb, lower ones
        // start 2 pixels below it.
        if (t.second)
        {
            nTop++;
            EXPECT_EQ(t.first.bottom, rectThumb.top - 2);
            xs.push_back(t.first.left);
        }
        else
        {
            EXPECT_EQ(t.first.top, rectThumb.bottom + 2);
        }
    }
    // Five of the ten ticks lie above, which leaves the other five for below.
    EXPECT_EQ(nTop, 5);
    // The first and last ticks sit at the channel ends, half a thumb in.
    EXPECT_NE(std::find(xs.begin(), xs.end(), rectChannel.left + rectThumb.Width() / 2), xs.end());
    EXPECT_NE(std::find(xs.begin(), xs.end(), rectChannel.right - rectThumb.Width() / 2 - 1), xs.end());
}

TEST_F(ControlsTest, AMarqueeBarAdvancesOnEachTickAndWrapsAfterOneHundred)
{
    CQVTPProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | PBS_MARQUEE, CRect(0, 0, 100, 12), s_pDlg, 2301));
    bar.SendMessage(PBM_SETMARQUEE, TRUE, 0);
    // The 30 ms timer runs: real time advances the position (a loaded machine may take
    // longer than a few ticks to get there, so wait up to 5 s for the first step).
    const DWORD dwEnd = ::GetTickCount() + 5000;
    // Waits for the first step and gives up after five seconds, so a timer that was not started
    // fails the test instead of hanging it.
    while (bar.GetMarqueePos() == 0 && ::GetTickCount() < dwEnd)
    {
        PumpMessages();
        ::Sleep(10);
    }
    EXPECT_GT(bar.GetMarqueePos(), 0);
    bar.SendMessage(PBM_SETMARQUEE, FALSE, 0);
    // Set back after the marquee has been stopped, so no running timer adds a step to those sent
    // by hand below.
    bar.m_nMarqueeStep = 0;
    for (int i = 0; i < 100; i++)
        bar.SendMessage(WM_TIMER, 1001);
    // Position 100 is still shown and the next tick goes to 0, so a full round takes 101 ticks.
    EXPECT_EQ(bar.GetMarqueePos(), 100);
    bar.SendMessage(WM_TIMER, 1001);
    EXPECT_EQ(bar.GetMarqueePos(), 0);
    // Another timer leaves it alone.
    bar.SendMessage(WM_TIMER, 7);
    EXPECT_EQ(bar.GetMarqueePos(), 0);
    bar.DestroyWindow();
}

TEST(RibbonProgressStandIn, TheFilledPartFollowsThePositionAndAnEmptyRangeFillsNothing)
{
    CQVTPRibbonProgressBar bar;
    bar.SetRange(0, 200);
    bar.SetPos(50);
    CRect rectChunk;
    bar.GetProgressRect(CRect(10, 0, 110, 8), rectChunk);
    // 50 of 200 is a quarter. A quarter of the 100-pixel width is 25, so the filled part runs from
    // 10 to 35.
    EXPECT_EQ(rectChunk, CRect(10, 0, 35, 8));
    CQVTPRibbonProgressBar vert(0, 0, 0, TRUE);
    vert.SetRange(0, 10);
    vert.SetPos(5);
    vert.GetProgressRect(CRect(0, 0, 8, 100), rectChunk);
    // A vertical bar fills from the bottom: 5 of 10 is half of 100, so the filled part lies
    // between 50 and 100.
    EXPECT_EQ(rectChunk, CRect(0, 50, 8, 100));
    // Equal limits leave a range of zero, which cannot be divided by. The rectangle still holds
    // the last result, so the call has to empty it and not merely leave early.
    vert.SetRange(5, 5);
    vert.GetProgressRect(CRect(0, 0, 8, 100), rectChunk);
    EXPECT_TRUE(rectChunk.IsRectEmpty());
}

TEST_F(ControlsTest, TheSpinLightsAndPressesTheHalfUnderTheMouse)
{
    CQVTPSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(300, 10, 316, 40), s_pDlg, 2401));
    // The spin is 16 x 30, so its halves meet at y = 15: 3 lies in the upper half and 25 in the
    // lower.
    spin.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(8, 3));
    EXPECT_TRUE(spin.m_bIsButtonHighligtedUp);
    EXPECT_FALSE(spin.m_bIsButtonHighligtedDown);
    spin.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(8, 25));
    EXPECT_FALSE(spin.m_bIsButtonHighligtedUp);
    EXPECT_TRUE(spin.m_bIsButtonHighligtedDown);
    spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 25));
    EXPECT_TRUE(spin.m_bIsButtonPressedDown);
    EXPECT_FALSE(spin.m_bIsButtonPressedUp);
    spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, 25));
    // The release clears the light as well as the press. A further mouse move is needed before a
    // half is lit again.
    EXPECT_FALSE(spin.m_bIsButtonPressedDown || spin.m_bIsButtonHighligtedDown);
    spin.DestroyWindow();

    // Horizontal: the left half is the first.
    CQVTPSpinButtonCtrl horz;
    // 40 pixels wide, so x = 5 lies in the left half and x = 35 in the right. The Up members stand
    // for the left half here.
    ASSERT_TRUE(horz.Create(WS_CHILD | WS_VISIBLE | UDS_HORZ, CRect(300, 10, 340, 26), s_pDlg, 2402));
    horz.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 8));
    EXPECT_TRUE(horz.m_bIsButtonHighligtedUp);
    horz.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(35, 8));
    EXPECT_TRUE(horz.m_bIsButtonHighligtedDown);
    horz.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(horz.m_bIsButtonHighligtedUp || horz.m_bIsButtonHighligtedDown);
    horz.DestroyWindow();
}

// A spin beside its edit (UDS_ALIGNRIGHT with a buddy) in the theme's mode takes the edit's
// themed border round its whole client area and draws its arrows one pixel inside; a spin
// without a buddy draws its arrows over the whole area and no border.
TEST_F(ControlsTest, ASpinBesideItsEditSharesTheEditsThemedBorder)
{
    CWnd* pSpin = Item(IDC_SPIN);
    // The border is expected because of the buddy, so the template's pairing is checked before
    // anything is concluded from it.
    ASSERT_NE(pSpin->SendMessage(UDM_GETBUDDY), 0) << "the template's spin has its edit as buddy";
    CRect rectSpin;
    pSpin->GetClientRect(rectSpin);
    s_pTheme->Borders.clear();
    s_pTheme->SpinFaces.clear();
    CountPrintedPixels(pSpin, 0);
    // Exactly one border per painting. The theme must be asked for the whole client area, not for
    // each half.
    ASSERT_EQ(s_pTheme->Borders.size(), 1u);
    EXPECT_EQ(s_pTheme->Borders[0].first, pSpin);
    EXPECT_EQ(s_pTheme->Borders[0].second, rectSpin);
    ASSERT_EQ(s_pTheme->SpinFaces.size(), 1u);
    CRect rectInside = rectSpin;
    rectInside.DeflateRect(1, 1);
    EXPECT_EQ(s_pTheme->SpinFaces[0], rectInside);

    CQVTPSpinButtonCtrl alone;
    // Has the same alignment style but no buddy window, so the style alone must not bring the
    // border.
    ASSERT_TRUE(alone.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT, CRect(300, 10, 316, 40), s_pDlg, 2403));
    alone.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    s_pTheme->Borders.clear();
    s_pTheme->SpinFaces.clear();
    CountPrintedPixels(&alone, 0);
    EXPECT_TRUE(s_pTheme->Borders.empty());
    ASSERT_EQ(s_pTheme->SpinFaces.size(), 1u);
    // The spin is 316 - 300 = 16 wide and 40 - 10 = 30 high. The arrows get all of it, with no
    // pixel taken off for a border.
    EXPECT_EQ(s_pTheme->SpinFaces[0], CRect(0, 0, 16, 30));
    alone.DestroyWindow();
}

// ---- scroll bar --------------------------------------------------------------------------------

namespace
{
class CCountingScrollBar : public CQVTPScrollBar
{
public:
    int nDraws = 0;
    // Counts before painting, so tests can tell a position change that repaints from one that does
    // not.
    void DrawScrollBar(CDC* pDC) override
    {
        nDraws++;
        CQVTPScrollBar::DrawScrollBar(pDC);
    }
};

// A vertical bar 17 x 200 at (300, 10) of the dialog: range 0..99, page 10.
void CreateBar(CQVTPScrollBar& bar, CWnd* pParent, int nPos = 0)
{
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(300, 10, 317, 210), pParent, 2501));
    // With a page of 10 the highest reachable position is 99 - 10 + 1 = 90, not 99. The thumb
    // tests below calculate with this 90.
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, nPos};
    bar.SetScrollInfo(&si, TRUE);
    // Paints now what the creation and the new scroll values left pending, so counts and positions
    // are settled when the test starts.
    bar.UpdateWindow();
}
} // namespace

TEST_F(ControlsTest, TheScrollBarThumbFollowsRangePageAndPosition)
{
    CQVTPScrollBar bar;
    CreateBar(bar, s_pDlg, 45);
    CRect rectClient;
    bar.GetClientRect(rectClient);
    const int a = ::GetSystemMetrics(SM_CYVSCROLL);
    const int nChannel = 200 - 2 * a;
    // With arrows 17 high the channel is 166, a tenth of it rounds to a thumb of 17, and the top
    // for position 45 is 17 + 75 = 92. The 8 is the smallest thumb.
    const int nThumb = std::max(8, ::MulDiv(nChannel, 10, 100));
    // Position 45 of the movable 0..90.
    const int nTop = a + ::MulDiv(nChannel - nThumb, 45, 90);
    EXPECT_EQ(bar.GetThumbRect(rectClient, FALSE), CRect(0, nTop, 17, nTop + nThumb));

    static const struct
    {
        int y;
        int part;
    } kCases[] = {{2, CQVTPScrollBar::Part_FirstArrow}, {198, CQVTPScrollBar::Part_SecondArrow},
                  {0, CQVTPScrollBar::Part_Thumb},      {0, CQVTPScrollBar::Part_ChannelBefore},
                  {0, CQVTPScrollBar::Part_ChannelAfter}};
    // The last three points depend on the thumb's place, which follows the system's arrow height,
    // so they cannot stand in the static table. The loop takes its y values from here and the
    // expected part from kCases, by the same index.
    const int ys[] = {2, 198, nTop + nThumb / 2, nTop - 2, nTop + nThumb + 2};
    for (int i = 0; i < 5; i++)
    {
        CPoint pt(8, ys[i]);
        // HitTestPart expects a screen point, while GetThumbRect works in client coordinates.
        bar.ClientToScreen(&pt);
        EXPECT_EQ(bar.HitTestPart(pt), kCases[i].part) << i;
    }

    // A page covering the whole range: no thumb.
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 100, 0};
    // The mask names the page alone, so range and position stay as they were. A page of 100 covers
    // 0 to 99 completely, and nothing is left to scroll.
    bar.SetScrollInfo(&si, TRUE);
    EXPECT_TRUE(bar.GetThumbRect(rectClient, FALSE).IsRectEmpty());
    bar.DestroyWindow();
}

TEST_F(ControlsTest, HoldingAnArrowNotifiesAtOnceThenAfterTheDelayThenOnEveryRepeat)
{
    CQVTPScrollBar bar;
    CreateBar(bar, s_pDlg);
    // The bar is 200 high, so y = 195 lies in the second arrow. The first notification comes with
    // the press, before any timer.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 195));
    ASSERT_EQ(s_pDlg->Scrolls.size(), 1u);
    EXPECT_EQ(s_pDlg->Scrolls[0].first, SB_LINEDOWN);
    EXPECT_TRUE(bar.m_bDelayTimer);
    // The 500 ms delay ends: the 50 ms repeat starts; each repeat notifies.
    bar.SendMessage(WM_TIMER, CQVTPScrollBar::kDelayTimer);
    // The end of the delay just starts the repeat timer and adds no notification of its own.
    EXPECT_EQ(s_pDlg->Scrolls.size(), 1u);
    EXPECT_TRUE(bar.m_bRepeatTimer);
    bar.SendMessage(WM_TIMER, CQVTPScrollBar::kRepeatTimer);
    bar.SendMessage(WM_TIMER, CQVTPScrollBar::kRepeatTimer);
    EXPECT_EQ(s_pDlg->Scrolls.size(), 3u);
    // Off the arrow the press pauses.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 100));
    bar.SendMessage(WM_TIMER, CQVTPScrollBar::kRepeatTimer);
    // The repeat tick still arrives while the mouse is off the arrow, but it must not scroll.
    // Moving back lets the next tick count without a new press.
    EXPECT_EQ(s_pDlg->Scrolls.size(), 3u);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 195));
    bar.SendMessage(WM_TIMER, CQVTPScrollBar::kRepeatTimer);
    EXPECT_EQ(s_pDlg->Scrolls.size(), 4u);
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, 195));
    // The five are the press, two repeats, one repeat after the return, and the closing notice
    // that the release sends.
    ASSERT_EQ(s_pDlg->Scrolls.size(), 5u);
    EXPECT_EQ(s_pDlg->Scrolls[4].first, SB_ENDSCROLL);
    EXPECT_FALSE(bar.m_bDelayTimer || bar.m_bRepeatTimer);
    EXPECT_NE(::GetCapture(), bar.m_hWnd);

    // A double click on the first arrow posts one more line notification.
    s_pDlg->Scrolls.clear();
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(8, 3));
    // The notification is posted, so it reaches the dialog only when the queue is run.
    PumpMessages();
    ASSERT_EQ(s_pDlg->Scrolls.size(), 1u);
    EXPECT_EQ(s_pDlg->Scrolls[0].first, SB_LINEUP);
    bar.DestroyWindow();
}

TEST_F(ControlsTest, DraggingTheThumbTracksAndSnapsBackWhenMovedFarSideways)
{
    CQVTPScrollBar bar;
    CreateBar(bar, s_pDlg);
    CRect rectClient;
    bar.GetClientRect(rectClient);
    const CRect rectStart = bar.GetThumbRect(rectClient, FALSE);
    const int a = ::GetSystemMetrics(SM_CYVSCROLL);
    // The client height less both arrows and the thumb. With arrows and thumb of 17 pixels each
    // this is 200 - 51 = 149.
    const int nRange = 200 - a - rectStart.Height() - a; // movable pixels
    // Grabbed 2 pixels below the thumb's top. The drag is measured from this point, so the press
    // alone leaves the position at 0.
    const CPoint ptGrab(8, rectStart.top + 2);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptGrab.x, ptGrab.y));
    ASSERT_EQ(bar.GetPressedPart(), (int)CQVTPScrollBar::Part_Thumb);
    EXPECT_EQ(s_pDlg->Scrolls.back(), std::make_pair((int)SB_THUMBTRACK, 0));

    // Half the movable range down: position 45 of 0..90.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, ptGrab.y + nRange / 2));
    // Half of 149 is 74 in whole pixels, and 90 * 74 / 149 + 0.5 is cut to 45. The expectation
    // repeats this rounding so that it holds for other arrow sizes too.
    const int nHalf = (int)(90.0 * (nRange / 2) / nRange + 0.5);
    EXPECT_EQ(bar.GetTrackPos(), nHalf);
    EXPECT_EQ(s_pDlg->Scrolls.back(), std::make_pair((int)SB_THUMBTRACK, nHalf));
    // 150 pixels sideways: back at the start.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8 + 150, ptGrab.y + nRange / 2));
    // The position returns to where the drag began, but the drag is not over: the button is still
    // held and the thumb still counts as pressed.
    EXPECT_EQ(bar.GetTrackPos(), 0);
    EXPECT_EQ(bar.GetThumbRect(rectClient, FALSE), rectStart);
    // 149 pixels: the drag goes on.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8 + 149, ptGrab.y + nRange / 2));
    // Coming back within the limit takes up the tracking again from the same grab point, so the
    // same height gives the same position as before.
    EXPECT_EQ(bar.GetTrackPos(), nHalf);
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, ptGrab.y + nRange / 2));
    EXPECT_EQ(bar.GetScrollPos(), nHalf);
    ASSERT_GE(s_pDlg->Scrolls.size(), 2u);
    // The release first reports the final position and then the end of scrolling. An owner that
    // ignores the tracking messages still learns the result.
    EXPECT_EQ(s_pDlg->Scrolls[s_pDlg->Scrolls.size() - 2], std::make_pair((int)SB_THUMBPOSITION, nHalf));
    EXPECT_EQ(s_pDlg->Scrolls.back().first, SB_ENDSCROLL);
    bar.DestroyWindow();
}

// When the thumb fills the whole movable channel there is nowhere to drag: the position
// stays instead of dividing by an empty range. The smallest thumb (8 pixels) in an
// 8-pixel channel.
TEST_F(ControlsTest, AThumbAsLongAsTheChannelKeepsItsPositionWhenDragged)
{
    CQVTPScrollBar bar;
    const int a = ::GetSystemMetrics(SM_CYVSCROLL);
    // The height is two arrows and 8 pixels, so the channel is exactly as long as the smallest
    // thumb.
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(300, 10, 317, 10 + 2 * a + 8), s_pDlg, 2502));
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 1, 40};
    bar.SetScrollInfo(&si, TRUE);
    CRect rectClient;
    bar.GetClientRect(rectClient);
    const CRect rectThumb = bar.GetThumbRect(rectClient, FALSE);
    // A page of 1 in a range of 100 would give a thumb of no height in 8 pixels. The minimum of 8
    // applies and fills the channel.
    ASSERT_EQ(rectThumb, CRect(0, a, 17, a + 8));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, rectThumb.top + 4));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, rectThumb.top + 1));
    // One move upwards and one far below the grab point: neither may shift the position from 40.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, rectThumb.top + 30));
    EXPECT_EQ(bar.GetTrackPos(), 40);
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, rectThumb.top + 30));
    EXPECT_EQ(bar.GetScrollPos(), 40);
    bar.DestroyWindow();
}

TEST_F(ControlsTest, SettingTheSamePositionDoesNotRepaintTheBar)
{
    CCountingScrollBar bar;
    CreateBar(bar, s_pDlg, 10);
    const int n0 = bar.nDraws;
    bar.SendMessage(SBM_SETPOS, 10, TRUE);
    // Carries out a repaint that might be waiting, so the equal count proves that the message did
    // not even mark the bar for painting.
    bar.UpdateWindow();
    EXPECT_EQ(bar.nDraws, n0);
    bar.SendMessage(SBM_SETPOS, 20, TRUE);
    // Here the new position is painted within the message, without UpdateWindow.
    EXPECT_GT(bar.nDraws, n0);
    EXPECT_EQ(bar.GetScrollPos(), 20);
    // Without the redraw flag nothing is painted either.
    const int n1 = bar.nDraws;
    // The position is still taken over; the flag decides about the painting alone.
    bar.SendMessage(SBM_SETPOS, 30, FALSE);
    bar.UpdateWindow();
    EXPECT_EQ(bar.nDraws, n1);
    bar.DestroyWindow();
}
