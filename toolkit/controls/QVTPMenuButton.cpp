// The menu button: arrow glyph, split part, menu tracking and the command it reports.
#include "QVTPMenuButton.h"

#include "QVTPContextMenuManager.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"

// Draws a button with an arrow glyph at its right and turns mouse presses and the Space, Down and
// Enter keys into a tracked popup menu. The ways in meet in OnShowMenu, which stores the chosen
// command in m_nMenuResult and only then sends BN_CLICKED to the parent, so the result is ready
// when the handler runs. m_bMenuIsActive keeps a second menu from opening during tracking. With
// m_bDefaultClick the part left of the arrow works as an ordinary button, and m_bClickOnMenu tells
// button-up which part was pressed.
IMPLEMENT_DYNCREATE(CQVTPMenuButton, CQVTPButton)

BEGIN_MESSAGE_MAP(CQVTPMenuButton, CQVTPButton)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace
{
// GetArrowRect and OnDrawText both subtract this gap plus the glyph width, so a change here moves
// the click area and the drawn arrow together.
const int kArrowGap = 10;
const int kGlyphDown = 13;
const int kGlyphRight = 14;

// Sets the global draw-on-glass flag for one painting step.
class CGlassScope
{
public:
    // The old value is kept rather than assumed FALSE, so nested scopes unwind correctly.
    explicit CGlassScope(BOOL bOnGlass) : m_bOld(qvtpGlobalData.IsDrawOnGlass) { qvtpGlobalData.IsDrawOnGlass = bOnGlass; }
    ~CGlassScope() { qvtpGlobalData.IsDrawOnGlass = m_bOld; }

private:
    BOOL m_bOld;
};
}

CQVTPMenuButton::CQVTPMenuButton()
    : m_bRightArrow(FALSE), m_hMenu(NULL), m_nMenuResult(0), m_bStayPressed(FALSE), m_bOSMenu(TRUE),
      m_bDefaultClick(FALSE), m_bMenuIsActive(FALSE), m_bClickOnMenu(FALSE)
{
}

CQVTPMenuButton::~CQVTPMenuButton() {}

// With a client 100 wide and a glyph 9 wide, the menu part starts at 100 - 9 - 10 = 81 and runs to
// the right edge over the full height.
CRect CQVTPMenuButton::GetArrowRect() const
{
    CRect rect;
    GetClientRect(rect);
    rect.left = rect.right - CQVTPMenuGlyphs::Size().cx - kArrowGap;
    return rect;
}

void CQVTPMenuButton::OnDrawText(CDC* pDC, const CRect& rect, UINT uiState)
{
    CGlassScope glass(m_bOnGlass);
    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    CRect rectText = rect;
    rectText.right -= kArrowGap + sizeGlyph.cx;
    CQVTPButton::OnDrawText(pDC, rectText, uiState);

    CRect rectArrow = rect;
    rectArrow.left = rectText.right;
    // A disabled button keeps state 1; an enabled one takes the state that suits its text colour.
    int nState = 1;
    if ((uiState & ODS_DISABLED) == 0)
    {
        const COLORREF clrText =
            m_clrText != (COLORREF)-1 && m_bThemedInDialog ? m_clrText : qvtpGlobalData.ColorBtnText;
        nState = CQVTPMenuGlyphs::GetStateForBackground(clrText);
    }
    CQVTPMenuGlyphs::DrawCentered(pDC, m_bRightArrow ? kGlyphRight : kGlyphDown, rectArrow, nState);

    // The separator shows where the plain click ends and the menu part begins, and moves with the
    // text of a pushed button.
    if (m_bDefaultClick)
    {
        CRect rectSeparator(rectArrow.left, rectArrow.top + 2, rectArrow.left + 2, rectArrow.bottom - 2);
        if (m_bPushed && m_bHighlighted)
            rectSeparator.OffsetRect(m_sizePushOffset);
        if (m_bOnGlass)
        {
            CQVTPDrawManager(*pDC).DrawLinePixels(rectSeparator.left, rectSeparator.top, rectSeparator.left,
                                                  rectSeparator.bottom, qvtpGlobalData.ColorBarDkShadow, 0);
        }
        else if (m_bThemedInDialog)
        {
            pDC->Draw3dRect(rectSeparator, qvtpGlobalData.ColorBarDkShadow, qvtpGlobalData.ColorBarHilite);
        }
        else
        {
            pDC->Draw3dRect(rectSeparator, qvtpGlobalData.ColorBtnDkShadow, qvtpGlobalData.ColorBtnHilite);
        }
    }
}

CSize CQVTPMenuButton::SizeToContent(BOOL bCalcOnly)
{
    // The base class is only asked to measure; the window is sized below, once the glyph width is
    // in.
    CSize size = CQVTPButton::SizeToContent(TRUE);
    size.cx += CQVTPMenuGlyphs::Size().cx;
    if (!bCalcOnly)
        SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

UINT CQVTPMenuButton::TrackMenu(HMENU hMenu, CPoint ptScreen)
{
    // Without the system menu the toolkit's context menu manager tracks the menu, in the
    // running theme's look, when the application has one.
    if (!m_bOSMenu && g_pQVTPContextMenuManager != NULL)
        return g_pQVTPContextMenuManager->TrackPopupMenu(hMenu, ptScreen.x, ptScreen.y, this, FALSE);
    // TPM_RETURNCMD makes the call return the chosen command, or 0 when nothing was chosen.
    // TPM_NONOTIFY keeps the menu's own messages away, so OnShowMenu alone reports the choice.
    return (UINT)::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY, ptScreen.x, ptScreen.y, 0, m_hWnd, NULL);
}

void CQVTPMenuButton::OnShowMenu()
{
    if (m_hMenu == NULL || m_bMenuIsActive)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const CPoint pt = m_bRightArrow ? CPoint(rectWindow.right, rectWindow.top) : CPoint(rectWindow.left, rectWindow.bottom);
    if (m_bStayPressed)
    {
        m_bPushed = TRUE;
        m_bHighlighted = TRUE;
    }
    // Must be set before tracking starts: tracking runs its own message loop, and the mouse and
    // focus handlers test this flag meanwhile.
    m_bMenuIsActive = TRUE;
    Invalidate();

    // A command handler may destroy the button, so the handle is copied and tested before any
    // member is touched again.
    const HWND hWnd = m_hWnd;
    m_nMenuResult = (int)TrackMenu(m_hMenu, pt);
    if (!::IsWindow(hWnd))
        return;
    if (m_nMenuResult != 0)
    {
        CWnd* pParent = GetParent();
        if (pParent != NULL)
            pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
    }
    if (!::IsWindow(hWnd))
        return;
    m_bPushed = FALSE;
    m_bHighlighted = FALSE;
    m_bMenuIsActive = FALSE;
    RedrawWindow();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CQVTPMenuButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bMenuIsActive)
    {
        Default();
        return;
    }
    m_bClickOnMenu = TRUE;
    // In split mode a press left of the arrow is a plain click, which the parent can tell by a
    // menu result of 0.
    if (m_bDefaultClick && !GetArrowRect().PtInRect(point))
    {
        m_bClickOnMenu = FALSE;
        m_nMenuResult = 0;
        CQVTPButton::OnLButtonDown(nFlags, point);
        return;
    }
    SetFocus();
    OnShowMenu();
}

void CQVTPMenuButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bStayPressed && m_bMenuIsActive && m_bPushed)
    {
        m_bHighlighted = FALSE;
        Default();
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return;
    }
    // A press that opened the menu has already been reported, so its release must not reach the
    // base class as a click.
    if (!m_bClickOnMenu)
        CQVTPButton::OnLButtonUp(nFlags, point);
}

void CQVTPMenuButton::OnKillFocus(CWnd* pNewWnd)
{
    if (m_bStayPressed && m_bMenuIsActive && m_bPushed)
    {
        Default();
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        m_bHighlighted = FALSE;
        m_bHover = FALSE;
        return;
    }
    CQVTPButton::OnKillFocus(pNewWnd);
}

void CQVTPMenuButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!m_bMenuIsActive)
        CQVTPButton::OnLButtonDblClk(nFlags, point);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CQVTPMenuButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE || nChar == VK_DOWN)
    {
        m_bClickOnMenu = TRUE;
        OnShowMenu();
        return;
    }
    Default();
}

BOOL CQVTPMenuButton::PreTranslateMessage(MSG* pMsg)
{
    // Enter is taken here, before dialog handling can turn it into the default button. While a
    // toolkit popup is active, the key is left to that menu.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && CQVTPPopupMenu::GetActiveMenu() == NULL)
    {
        m_bClickOnMenu = TRUE;
        OnShowMenu();
        return TRUE;
    }
    return CQVTPButton::PreTranslateMessage(pMsg);
}
