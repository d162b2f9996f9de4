// The floating frame's non-client area: border, caption, caption buttons and hit test.
#include "QVTPMiniFrameWnd.h"

#include "QVTPBaseControlBar.h"
#include "QVTPBaseToolBar.h"
#include "QVTPCaptionButton.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPControlBar.h"
#include "QVTPCustomizeButton.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPShadowManager.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPTooltipManager.h"
#include "QVTPVisualManager.h"

#include <afxcmn.h>
#include <afxframe.h>

#include <algorithm>
#include <cstdlib>

// Gives a floating frame its own border, caption and caption buttons, and handles the window
// messages that reach them. CalcCaptionHeight sets the height that the client area, hit test,
// button layout and painting share, so it has to run before the frame is measured again.
// SetCaptionButtonFlags rebuilds the button list, then its tooltips, then the positions, which are
// kept relative to the window's corner. WindowProc feeds the mouse into hot, pressed and released
// states, held as hit codes where 0 means none, and a completed click ends in an action such as
// pin, hide, maximize or the options menu.
CQVTPDockManager* CQVTPMiniFrameWnd::GetDockManager() const
{
    if (m_pDockManager != NULL)
        return m_pDockManager;
    CQVTPGlobalUtils utils;
    return m_hDockSite != NULL ? utils.FindDockManager(CWnd::FromHandle(m_hDockSite)) : NULL;
}

void CQVTPMiniFrameWnd::CalcCaptionHeight()
{
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    // With the flat metrics, a large text height of 18 and a text height of 15 give 18 + 5 = 23; a
    // text height of 14 would give 18 + 2 = 20.
    if (pTheme != NULL && pTheme->UseFlatCaptionMetrics())
        m_nCaptionHeight = qvtpGlobalData.LargeTextHeight + (qvtpGlobalData.TextHeight >= 15 ? 5 : 2);
    else
        m_nCaptionHeight = ::GetSystemMetrics(SM_CYSMCAPTION);
    CSize sizeExtra(0, 0);
    if (pTheme != NULL)
        pTheme->GetCaptionButtonExtraBorder(sizeExtra);
    m_nCaptionHeight += sizeExtra.cy;
    // A caption of 23 gives a minimum of 38 in both directions.
    m_nMinWidth = m_nMinHeight = m_nCaptionHeight + 15;
}

void CQVTPMiniFrameWnd::GetBorderSize(CRect& rect) const
{
    CQVTPBaseControlBar* pBar = GetControlBar();
    // Until a bar is attached, m_bHostsToolbar decides which border the frame gets.
    const BOOL bToolbar = pBar != NULL ? pBar->IsKindOf(RUNTIME_CLASS(CQVTPBaseToolBar)) : m_bHostsToolbar;
    const int n = IsMaximized() ? 0 : bToolbar ? 3 : 4;
    rect.SetRect(n, n, n, n);
}

// The rectangle is window-relative and the return value is its bottom. A pane frame 300 wide with
// a caption height of 23 gives (4, 4)-(296, 27) and returns 27.
int CQVTPMiniFrameWnd::CalcCaptionRect(CRect& rect) const
{
    CRect rectBorder;
    GetBorderSize(rectBorder);
    CRect rectWnd(0, 0, 0, 0);
    if (m_hWnd != NULL)
        GetWindowRect(rectWnd);
    rect.SetRect(rectBorder.left, rectBorder.top, rectWnd.Width() - rectBorder.right,
                 rectBorder.top + m_nCaptionHeight);
    return rect.bottom;
}

// Returns NULL when no button has the code. Callers rely on this for code 0, which
// SetCaptionButtonFlags gives to no button.
CQVTPCaptionButton* CQVTPMiniFrameWnd::FindCaptionButton(UINT nHit) const
{
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        if (pButton->GetHit() == nHit)
            return pButton;
    }
    return NULL;
}

// A code already in the list returns its existing button, so one code never gets two buttons.
CQVTPCaptionButton* CQVTPMiniFrameWnd::AddCaptionButton(UINT nHit)
{
    if (CQVTPCaptionButton* pExisting = FindCaptionButton(nHit))
        return pExisting;
    CQVTPCaptionButton* pButton = nHit == 25 ? new CQVTPCaptionMenuButton(nHit) : new CQVTPCaptionButton(nHit);
    // Added at the head, so the button added first ends up at the tail. LayoutCaptionButtons
    // starts from the tail, which puts the close button, when there is one, nearest the right
    // edge.
    m_lstCaptionButtons.AddHead(pButton);
    return pButton;
}

// The list owns its buttons, so pointers taken from it die here. The hot and pressed buttons are
// stored as codes and can be looked up again after a rebuild.
void CQVTPMiniFrameWnd::ClearCaptionButtons()
{
    while (!m_lstCaptionButtons.IsEmpty())
        delete static_cast<CQVTPCaptionButton*>(m_lstCaptionButtons.RemoveHead());
    m_dwCaptionButtons = 0;
}

// Replaces the whole button set. The caller's CaptionMaximize bit is overridden either way by the
// dock manager's option.
void CQVTPMiniFrameWnd::SetCaptionButtonFlags(DWORD dwFlags)
{
    ClearCaptionButtons();
    // Maximizing is a dock-manager option for frames of panes; toolbars never maximize.
    CQVTPDockManager* pManager = GetDockManager();
    if (!m_bHostsToolbar && pManager != NULL && pManager->m_bEnableMaximizeFloatingFrames)
        dwFlags |= CaptionMaximize;
    else
        dwFlags &= ~static_cast<DWORD>(CaptionMaximize);
    CQVTPBaseControlBar* pBar = GetControlBar();
    // Without a bar, or with one that refuses closing, the flag stays in m_dwCaptionButtons but no
    // button is made.
    if ((dwFlags & CaptionClose) && pBar != NULL && pBar->CanBeClosed())
        AddCaptionButton(20);
    // A maximized frame keeps its restore button through a rebuild.
    if (dwFlags & CaptionMaximize)
        AddCaptionButton(m_rectRestore.IsRectEmpty() ? 26 : 27);
    if (dwFlags & CaptionPin)
        AddCaptionButton(9);
    if (dwFlags & CaptionAutoHide)
        AddCaptionButton(8);
    if (dwFlags & CaptionMenu)
        AddCaptionButton(25);
    m_dwCaptionButtons = dwFlags;
    // The tools must exist before the layout below, because UpdateTooltipRects places no more
    // tools than the control holds.
    SyncTooltips(FALSE);
    LayoutCaptionButtons();
    if (m_hWnd != NULL)
        SendMessage(WM_NCPAINT);
}

void CQVTPMiniFrameWnd::SyncTooltips(BOOL bForce)
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL)
        return;
    const int nButtons = static_cast<int>(m_lstCaptionButtons.GetCount());
    // An equal count is enough to keep the tools: they carry just an id, while text is asked for
    // on demand and rectangles are set separately.
    if (!bForce && m_pToolTip->GetToolCount() == nButtons)
        return;
    // Tools are asked for one by one: ids may have gaps after earlier changes.
    while (m_pToolTip->GetToolCount() > 0)
    {
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        // Index 0 is asked for each time, since deleting a tool moves the next one there. Stopping
        // on a failed query keeps the loop from running forever.
        if (!m_pToolTip->SendMessage(TTM_ENUMTOOLS, 0, reinterpret_cast<LPARAM>(&ti)))
            break;
        m_pToolTip->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    }
    const CRect rectEmpty(0, 0, 0, 0);
    // The text callback makes the control send TTN_NEEDTEXT, answered by OnNeedText. Ids are the
    // list position plus one, so button 0 gets id 1.
    for (int i = 0; i < nButtons; i++)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rectEmpty, i + 1);
}

void CQVTPMiniFrameWnd::UpdateTooltipRects()
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL || m_hWnd == NULL)
        return;
    const int nTools = m_pToolTip->GetToolCount();
    CRect rectWnd, rectClient;
    GetWindowRect(rectWnd);
    GetClientRect(rectClient);
    // The control wants client coordinates, and the caption lies above the client area, so y comes
    // out negative. With the window at (100, 100) and the client area at (104, 127), a button at
    // (270, 6) maps to (266, -21).
    ClientToScreen(rectClient);
    int i = 0;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL && i < nTools; i++)
    {
        CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        // A hidden button keeps its tool, so the ids still match the list, but its empty rectangle
        // catches no mouse.
        CRect rect(0, 0, 0, 0);
        if (!pButton->m_bHidden)
        {
            // Window-relative to client coordinates.
            rect = pButton->GetRect() + rectWnd.TopLeft() - rectClient.TopLeft();
        }
        m_pToolTip->SetToolRect(this, i + 1, rect);
    }
}

BOOL CQVTPMiniFrameWnd::OnNeedText(NMHDR* pNMH)
{
    // Requests from other tooltip controls are left unanswered, and so are all requests while a
    // popup menu is open.
    if (m_pToolTip == NULL || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd() || CQVTPPopupMenu::GetActiveMenu() != NULL)
        return FALSE;
    static CString strTip; // the control reads it after the answer
    NMTTDISPINFO* pInfo = reinterpret_cast<NMTTDISPINFO*>(pNMH);
    const int nID = static_cast<int>(pNMH->idFrom);
    // Ids start at 1, so id 1 is list index 0; an id beyond the list can't be looked up.
    if (nID <= 0 || nID > m_lstCaptionButtons.GetCount())
        return FALSE;
    POSITION pos = m_lstCaptionButtons.FindIndex(nID - 1);
    CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionButtons.GetAt(pos));
    strTip.Empty();
    // Stays 0 for the codes whose text is set directly, and for codes without a tip, which leave
    // strTip empty and return FALSE below.
    UINT nString = 0;
    switch (pButton->GetHit())
    {
    case 9:
    case 8:
        nString = 16033;
        break;
    case 20:
        nString = 16105;
        break;
    case 25:
        nString = 17017;
        break;
    case 26:
        strTip = _T("Maximize");
        break;
    case 27:
        strTip = _T("Restore Down");
        break;
    }
    if (nString != 0)
        strTip.LoadString(nString);
    if (strTip.IsEmpty())
        return FALSE;
    pInfo->lpszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(strTip));
    return TRUE;
}

BOOL CQVTPMiniFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The control learns of the mouse through relayed messages, so they pass through here before
    // they are dispatched.
    QVTPRelayTooltipEvent(m_pToolTip, pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

int CQVTPMiniFrameWnd::GetCaptionButtonsWidth() const
{
    int cx = 0;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        // Hidden ones count too: the frame keeps room for them.
        const BOOL bHidden = pButton->m_bHidden;
        // The size is asked for with the hidden flag off and the flag is then put back, so the
        // button's visible state doesn't change.
        pButton->m_bHidden = FALSE;
        cx += pButton->GetSize().cx;
        pButton->m_bHidden = bHidden;
    }
    return cx;
}

void CQVTPMiniFrameWnd::LayoutCaptionButtons()
{
    CRect rectCaption;
    CalcCaptionRect(rectCaption);
    int xLeft = rectCaption.left, xRight = rectCaption.right;
    // From tail to head, the order in which the buttons were added: each one placed on the right
    // pushes the next further left.
    for (POSITION pos = m_lstCaptionButtons.GetTailPosition(); pos != NULL;)
    {
        CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionButtons.GetPrev(pos));
        if (pButton->m_bHidden)
            continue;
        const CSize size = pButton->GetSize();
        // Centred in the caption: with a height of 23, a button 15 high starts 4 below the
        // caption's top.
        const int y = rectCaption.top + (m_nCaptionHeight - size.cy) / 2;
        // Placement 1 stacks from the left edge; every other value stacks from the right.
        if (pButton->m_nPlacement == 1)
        {
            pButton->Move(CPoint(xLeft, y));
            xLeft += size.cx + CaptionButtonSpacing;
        }
        else
        {
            // With the caption's right edge at 296, a button 16 wide goes to x = 280. When space
            // runs out, buttons stop at the caption's left edge instead of leaving the frame.
            const int x = std::max<int>(xRight - size.cx, rectCaption.left);
            pButton->Move(CPoint(x, y));
            xRight = x - CaptionButtonSpacing;
        }
    }
    UpdateTooltipRects();
}

void CQVTPMiniFrameWnd::GetTitleText(CString& strTitle) const
{
    strTitle.Empty();
    if (CQVTPBaseControlBar* pBar = GetControlBar())
        pBar->GetWindowText(strTitle);
}

// Takes a screen point and tests the client area first, then the caption, then the border. With
// bCaptionOnly, a point on a button counts as caption.
LRESULT CQVTPMiniFrameWnd::HitTest(CPoint pt, BOOL bCaptionOnly)
{
    CRect rectWnd, rectClient;
    GetWindowRect(rectWnd);
    if (!rectWnd.PtInRect(pt))
        return HTNOWHERE;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (rectClient.PtInRect(pt))
        return HTCLIENT;

    CRect rectBorder;
    GetBorderSize(rectBorder);
    const CRect rectCaption(rectWnd.left + rectBorder.left, rectWnd.top + rectBorder.top,
                            rectWnd.right - rectBorder.right, rectWnd.top + rectBorder.top + m_nCaptionHeight);
    // Tested before the border, so the resize corners can't take points that belong to the caption
    // or its buttons.
    if (rectCaption.PtInRect(pt))
    {
        if (bCaptionOnly)
            return HTCAPTION;
        for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
        {
            CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
            // Button places are window-relative.
            if ((pButton->GetRect() + rectWnd.TopLeft()).PtInRect(pt))
                return pButton->GetHit();
        }
        return HTCLIENT; // the frame itself takes the button-down of a caption drag
    }

    // Half a cursor is larger than the border, which makes the corners easier to grab: a 32-pixel
    // cursor gives 16-pixel corners beside a 4-pixel border.
    const CSize sizeCorner(::GetSystemMetrics(SM_CXCURSOR) / 2, ::GetSystemMetrics(SM_CYCURSOR) / 2);
    const CRect& w = rectWnd;
    // Frames of panes can be sized diagonally from the corners. Toolbar frames answer with plain
    // edges, and where two edges meet the one tested first wins, so the top corners report HTTOP.
    if (!m_bHostsToolbar)
    {
        if (CRect(w.left, w.top, w.left + sizeCorner.cx, w.top + sizeCorner.cy).PtInRect(pt))
            return HTTOPLEFT;
        if (CRect(w.left + sizeCorner.cx, w.top, w.right - sizeCorner.cx, w.top + rectBorder.top).PtInRect(pt))
            return HTTOP;
        if (CRect(w.right - sizeCorner.cx, w.top, w.right, w.top + sizeCorner.cy).PtInRect(pt))
            return HTTOPRIGHT;
        if (CRect(w.right - rectBorder.right, w.top + sizeCorner.cy, w.right, w.bottom - sizeCorner.cy).PtInRect(pt))
            return HTRIGHT;
        if (CRect(w.right - sizeCorner.cx, w.bottom - sizeCorner.cy, w.right, w.bottom).PtInRect(pt))
            return HTBOTTOMRIGHT;
        if (CRect(w.left + sizeCorner.cx, w.bottom - rectBorder.bottom, w.right - sizeCorner.cx, w.bottom).PtInRect(pt))
            return HTBOTTOM;
        if (CRect(w.left, w.bottom - sizeCorner.cy, w.left + sizeCorner.cx, w.bottom).PtInRect(pt))
            return HTBOTTOMLEFT;
        if (CRect(w.left, w.top + sizeCorner.cy, w.left + rectBorder.left, w.bottom - sizeCorner.cy).PtInRect(pt))
            return HTLEFT;
    }
    else
    {
        if (CRect(w.left, w.top, w.right, w.top + rectBorder.top).PtInRect(pt))
            return HTTOP;
        if (CRect(w.left, w.top, w.left + rectBorder.left, w.bottom).PtInRect(pt))
            return HTLEFT;
        if (CRect(w.left, w.bottom - rectBorder.bottom, w.right, w.bottom).PtInRect(pt))
            return HTBOTTOM;
        if (CRect(w.right - rectBorder.right, w.top, w.right, w.bottom).PtInRect(pt))
            return HTRIGHT;
    }
    return CWnd::DefWindowProc(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
}

void CQVTPMiniFrameWnd::RecalcLayout()
{
    CQVTPBaseControlBar* pBar = GetControlBar();
    if (pBar == NULL || m_hWnd == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // The bar fills the whole client area; SWP_FRAMECHANGED makes it recalculate its own
    // non-client part even if its size stayed the same.
    pBar->SetWindowPosDeferred(NULL, rectClient.left, rectClient.top, rectClient.Width(), rectClient.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQVTPMiniFrameWnd::OnDrawBorder(CDC* pDC)
{
    CRect rectBorderSize;
    GetBorderSize(rectBorderSize);
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // Moved to the origin, because a window DC counts from the window's top-left corner.
    rectWnd.OffsetRect(-rectWnd.TopLeft());
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    CQVTPBaseToolBar* pToolBar = DYNAMIC_DOWNCAST(CQVTPBaseToolBar, GetControlBar());
    if (pToolBar != NULL)
    {
        pDC->FillRect(rectWnd, &qvtpGlobalData.BrushBarFace);
        pTheme->OnDrawFloatingToolbarBorder(pDC, pToolBar, rectWnd, rectBorderSize);
    }
    else
        pTheme->OnDrawMiniFrameBorder(pDC, this, rectWnd, rectBorderSize);
}

void CQVTPMiniFrameWnd::DrawCaptionButtons(CDC* pDC)
{
    // The caption of a toolbar's frame is drawn inactive whatever the focus is.
    const BOOL bActive = m_bActive && !m_bHostsToolbar;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        // FALSE just for button 9 while the frame is pinned; other buttons get TRUE.
        const BOOL bPinFlag = !(pButton->GetHit() == 9 && m_bPinned);
        pButton->OnDraw(pDC, bActive, TRUE, bPinFlag, FALSE);
        // Drops the caption colour that OnNcPaint handed over for this one drawing pass.
        pButton->m_clrForeground = (COLORREF)-1;
    }
}

void CQVTPMiniFrameWnd::OnNcPaint()
{
    // Without a dock manager, or while layout is suspended, nothing is drawn. WM_NCPAINT still
    // counts as handled, so the system draws no caption of its own.
    if (GetDockManager() == NULL || CQVTPDockManager::LayoutSuspended)
        return;
    CWindowDC dcWnd(this);
    CRect rectWnd;
    GetWindowRect(rectWnd);
    rectWnd.OffsetRect(-rectWnd.TopLeft());
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    CRect rectWndScreen;
    GetWindowRect(rectWndScreen);
    rectClient.OffsetRect(-rectWndScreen.TopLeft());

    // Drawing goes to a bitmap first to avoid flicker; if the bitmap or its DC can't be made, pDC
    // stays on the window and the same code draws directly.
    CDC dcMem;
    CBitmap bmp;
    CDC* pDC = &dcWnd;
    CBitmap* pOldBmp = NULL;
    if (dcMem.CreateCompatibleDC(&dcWnd) && bmp.CreateCompatibleBitmap(&dcWnd, rectWnd.Width(), rectWnd.Height()))
    {
        pOldBmp = dcMem.SelectObject(&bmp);
        pDC = &dcMem;
    }
    // The bar's area is cut out of both DCs, so neither the drawing nor the final copy paints over
    // the bar.
    dcWnd.ExcludeClipRect(rectClient);
    pDC->ExcludeClipRect(rectClient);

    OnDrawBorder(pDC);
    CRect rectCaption;
    CalcCaptionRect(rectCaption);
    const BOOL bActive = m_bActive && !m_bHostsToolbar;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    const COLORREF clrText = pTheme->OnFillMiniFrameCaption(pDC, rectCaption, this, bActive);

    CRect rectText = rectCaption;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        pButton->m_clrForeground = clrText;
        if (pButton->m_bHidden)
            continue;
        const CRect rectButton = pButton->GetRect();
        // Left buttons push the start of the title and right ones pull its end. With a caption
        // from 4 to 296 and one button at x = 280, the title gets 4 to 280, and 6 to 278 after the
        // margin.
        if (pButton->m_nPlacement == 1)
            rectText.left = std::max<LONG>(rectText.left, rectButton.right + 2);
        else
            rectText.right = std::min<LONG>(rectText.right, rectButton.left);
    }
    rectText.DeflateRect(2, 0);

    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    CFont* pFont = pTheme->UseFlatCaptionMetrics() ? &qvtpGlobalData.FontLarge
                   : pTheme->IsMiniFrameCaption3D(this) ? &qvtpGlobalData.FontBold
                                                        : &qvtpGlobalData.FontRegular;
    CFont* pOldFont = pDC->SelectObject(pFont);
    CString strTitle;
    GetTitleText(strTitle);
    pTheme->OnDrawDockingCaptionText(pDC, DYNAMIC_DOWNCAST(CQVTPDockingControlBar, GetSingleVisibleBar()), bActive,
                                     strTitle, rectText);
    pDC->SelectObject(pOldFont);
    DrawCaptionButtons(pDC);

    if (pDC == &dcMem)
    {
        dcWnd.BitBlt(0, 0, rectWnd.Width(), rectWnd.Height(), &dcMem, 0, 0, SRCCOPY);
        // The bitmap has to leave the DC before it is destroyed, since GDI doesn't delete a bitmap
        // that is still selected.
        dcMem.SelectObject(pOldBmp);
    }
}

// Takes a screen point, skips hidden buttons and returns NULL when no button is under it.
CQVTPCaptionButton* CQVTPMiniFrameWnd::CaptionButtonFromPoint(CPoint pt) const
{
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // Button positions count from the left, so the point is mirrored within a right-to-left
    // window: for a window from 100 to 400, x = 390 becomes 110.
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        pt.x = rectWnd.left + rectWnd.right - pt.x;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
        if (!pButton->m_bHidden && (pButton->GetRect() + rectWnd.TopLeft()).PtInRect(pt))
            return pButton;
    }
    return NULL;
}

// Repaints the whole non-client area; the button just decides whether to paint, so callers may
// pass a failed lookup.
void CQVTPMiniFrameWnd::RepaintCaptionButton(CQVTPCaptionButton* pButton)
{
    if (pButton == NULL || m_hWnd == NULL)
        return;
    SendMessage(WM_NCPAINT);
    UpdateWindow();
}

void CQVTPMiniFrameWnd::OnTrackCaptionButtons(CPoint pt)
{
    CQVTPCaptionButton* pButton = CaptionButtonFromPoint(pt);
    // A disabled button counts as no button, so it neither lights up nor can be pressed.
    const UINT nHot = pButton != NULL && pButton->m_bEnabled ? pButton->GetHit() : 0;
    if (nHot != m_nHotButton)
    {
        // The old button is looked up before m_nHotButton is overwritten, because the code is the
        // sole link to it.
        CQVTPCaptionButton* pOld = FindCaptionButton(m_nHotButton);
        m_nHotButton = nHot;
        if (nHot != 0)
        {
            pButton->m_bFocused = TRUE;
            RepaintCaptionButton(pButton);
        }
        if (pOld != NULL)
        {
            pOld->m_bFocused = FALSE;
            RepaintCaptionButton(pOld);
        }
    }
    if (m_nPressedButton != 0)
        return; // the capture stays while a button is held
    if (m_nHotButton != 0)
    {
        // Without the capture the frame wouldn't hear that the mouse left the button. It also
        // makes the following moves and clicks arrive as client messages, which is why WindowProc
        // handles WM_LBUTTONDOWN and WM_MOUSEMOVE for the caption.
        if (GetCapture() != this)
            SetCapture();
    }
    else if (GetCapture() == this)
        ReleaseCapture();
}

// Clears the pushed and hot looks and gives up the capture; harmless when nothing is tracked, as
// code 0 finds no button.
void CQVTPMiniFrameWnd::StopCaptionButtonsTracking()
{
    if (CQVTPCaptionButton* pPressed = FindCaptionButton(m_nPressedButton))
    {
        pPressed->m_bPushed = FALSE;
        RepaintCaptionButton(pPressed);
    }
    if (CQVTPCaptionButton* pHot = FindCaptionButton(m_nHotButton))
    {
        pHot->m_bFocused = FALSE;
        RepaintCaptionButton(pHot);
    }
    if (GetCapture() == this)
        ReleaseCapture();
    // Cleared last, since the lookups above need both codes.
    m_nPressedButton = m_nHotButton = 0;
}

void CQVTPMiniFrameWnd::OnCaptionButtonUp(CPoint ptScreen)
{
    // Saved first, because StopCaptionButtonsTracking resets the code to 0.
    const UINT nPressed = m_nPressedButton;
    CQVTPCaptionButton* pUnder = CaptionButtonFromPoint(ptScreen);
    StopCaptionButtonsTracking();
    // Letting go beside the button, or over a different one, cancels the click.
    if (pUnder == NULL || pUnder->GetHit() != nPressed)
        return;
    switch (nPressed)
    {
    case 9:
        m_bPinned = !m_bPinned;
        break;
    case 20:
        if (CanClose())
            HideFrame();
        break;
    case 26:
        Maximize();
        break;
    case 27:
        RestoreFromMaximized();
        break;
    default:
        // Codes without an action here go on to OnPressCaptionButton, which opens the options menu
        // for 25 and ignores the rest.
        OnPressCaptionButton(nPressed);
        break;
    }
}

BOOL CQVTPMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The caption follows the owner frame's active state (told with WM_FLOATSTATUS).
    cs.style |= MFS_SYNCACTIVE;
    return CWnd::PreCreateWindow(cs);
}

// Handles the frame window's orders to show, hide, enable or activate its floating frames. The
// result answers FS_SYNCACTIVE: nonzero if this frame follows its owner's active state.
LRESULT CQVTPMiniFrameWnd::OnFloatStatus(WPARAM wParam)
{
    if (wParam & FS_SHOW)
        ShowWindow(SW_SHOWNA);
    if (wParam & FS_HIDE)
        ShowWindow(SW_HIDE);
    if (wParam & FS_ENABLE)
        EnableWindow(TRUE);
    if (wParam & FS_DISABLE)
        EnableWindow(FALSE);
    const BOOL bSync = (GetStyle() & MFS_SYNCACTIVE) != 0;
    if (bSync && (wParam & (FS_ACTIVATE | FS_DEACTIVATE)))
    {
        // Without the bit the frame takes its active state from the focus.
        ModifyStyle(MFS_SYNCACTIVE, 0);
        // With the style bit removed, OnNcActivate takes its second branch and compares the focus.
        // It doesn't see the value sent here.
        SendMessage(WM_NCACTIVATE, (wParam & FS_ACTIVATE) != 0);
        ModifyStyle(0, MFS_SYNCACTIVE);
    }
    return bSync && (wParam & FS_SYNCACTIVE) != 0;
}

// Answers without the default handling, so the system doesn't draw a standard caption over the
// frame's own.
BOOL CQVTPMiniFrameWnd::OnNcActivate()
{
    if (GetStyle() & MFS_SYNCACTIVE)
    {
        // The class library keeps the caption as it is while it asks.
        if (m_nFlags & WF_KEEPMINIACTIVE)
            return FALSE;
        UpdateShadow();
        return TRUE;
    }
    const HWND hFocus = ::GetFocus();
    // The frame is active when the focus is on it or on a window inside it.
    const BOOL bActive = hFocus != NULL && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
    if (bActive != m_bActive)
    {
        m_bActive = bActive;
        // Skipped without a dock manager, as OnNcPaint would draw nothing then.
        if (GetDockManager() != NULL)
            SendMessage(WM_NCPAINT);
    }
    UpdateShadow();
    return TRUE;
}

void CQVTPMiniFrameWnd::OnSetFocus(HWND hOldFocus)
{
    m_hWndToFocus = NULL;
    // A toolbar shouldn't keep the focus after a drag, so the window that had it is remembered and
    // gets it back in OnExitSizeMove.
    if (m_bHostsToolbar && GetControlBar() != NULL)
        m_hWndToFocus = hOldFocus;
    CQVTPBaseControlBar* pBar = GetSingleVisibleBar();
    if (pBar != NULL && pBar->AllowsFloatToggle())
        pBar->SetFocus();
    // Brings the owner forward in the window order without activating it.
    if (CWnd* pParent = GetParent())
        pParent->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CQVTPMiniFrameWnd::OnExitSizeMove()
{
    // The remembered window may have been destroyed during the drag, so the handle is tested
    // before use.
    if (m_hWndToFocus != NULL && ::IsWindow(m_hWndToFocus))
        ::SetFocus(m_hWndToFocus);
    m_hWndToFocus = NULL;
    // A toolbar sized by its border takes the layout of the width it ended with.
    CQVTPToolBar* pToolBar = DYNAMIC_DOWNCAST(CQVTPToolBar, GetControlBar());
    if (pToolBar == NULL || m_hWnd == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // Differences up to 2 pixels are ignored: with a remembered width of 200, a client width of
    // 202 keeps the layout and 203 recalculates it.
    if (std::abs(pToolBar->m_nMRUWidth - rectClient.Width()) > 2)
    {
        pToolBar->CalcSizeForLength(rectClient.Width());
        pToolBar->AdjustLayout();
    }
}

void CQVTPMiniFrameWnd::OnIdleUpdateCmdUI()
{
    const HWND hFocus = ::GetFocus();
    const BOOL bActive = hFocus != NULL && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
    // Compared again at idle time, so a focus change that came without WM_NCACTIVATE still updates
    // the caption.
    if (bActive != m_bActive)
    {
        m_bActive = bActive;
        SendMessage(WM_NCPAINT);
        UpdateShadow();
    }
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CQVTPMiniFrameWnd::OnCaptionDblClk(CPoint ptScreen, BOOL bTestButtons)
{
    // HitTest reports buttons as caption here, so the separate button test decides whether a
    // double-click on one counts.
    if (HitTest(ptScreen, TRUE) != HTCAPTION || (bTestButtons && CaptionButtonFromPoint(ptScreen) != NULL))
        return;
    CQVTPDockManager* pManager = GetDockManager();
    // Frames of panes maximize when the dock manager lets them; the rest dock back.
    if (m_bHostsToolbar || pManager == NULL || !pManager->m_bEnableMaximizeFloatingFrames ||
        !pManager->m_bMaximizeFloatingFramesByDblClick)
        DockToRecentPos();
    else if (!IsMaximized())
        Maximize();
    else
        RestoreFromMaximized();
}

// Builds three levels: the add/remove entry, under it the toolbar's name and the optional
// customize command, and under the name a placeholder item. Returns FALSE when the bar is not a
// toolbar with quick customizing.
BOOL CQVTPMiniFrameWnd::BuildToolbarOptionsMenu(CMenu& menu)
{
    CQVTPToolBar* pToolBar = DYNAMIC_DOWNCAST(CQVTPToolBar, GetControlBar());
    if (pToolBar == NULL || pToolBar->GetSafeHwnd() == NULL || !pToolBar->HasCustomizeButton() ||
        !pToolBar->m_bQuickCustomize)
        return FALSE;
    CCustomizeButton* pCustomize = DYNAMIC_DOWNCAST(CCustomizeButton, pToolBar->m_pCustomizeBtn);
    CString strName;
    pToolBar->GetWindowText(strName);
    strName.Trim();
    // A toolbar without a window text, or with just blanks, gets a general name from the
    // resources, so the entry isn't empty.
    if (strName.IsEmpty())
        strName.LoadString(16104);
    CString strAddRemove;
    strAddRemove.LoadString(17018);

    // The popup menu puts the toolbar's buttons in place of the placeholder when it opens.
    CMenu menuDummy, menuOptions;
    if (!menuDummy.CreatePopupMenu() || !menuOptions.CreatePopupMenu() || !menu.CreatePopupMenu())
        return FALSE;
    menuDummy.AppendMenu(MF_STRING, 1, _T("DUMMY"));
    // Detach passes the handle to the parent menu, which destroys its sub-menus with itself; the
    // CMenu object would otherwise destroy it when it goes out of scope.
    menuOptions.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(menuDummy.Detach()), strName);
    if (pCustomize != NULL)
        menuOptions.AppendMenu(MF_STRING, static_cast<UINT_PTR>(pCustomize->GetCustomizeCmdId()),
                               pCustomize->GetCustomizeText());
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(menuOptions.Detach()), strAddRemove);
    return TRUE;
}

void CQVTPMiniFrameWnd::OnPressCaptionButton(UINT nHit)
{
    // The other codes have no action here, and the menu stays closed while toolbars are being
    // customized.
    if (nHit != 25 || CQVTPToolBar::IsCustomizeMode())
        return;
    CQVTPCaptionButton* pButton = FindCaptionButton(25);
    CMenu menu;
    if (pButton == NULL || !BuildToolbarOptionsMenu(menu))
        return;
    // Releasing the mouse has just cleared the pushed look, so it is set again for the popup.
    pButton->m_bPushed = TRUE;
    RepaintCaptionButton(pButton);
    // At the button's top-left corner, 2 px left and 9 px up.
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // For a button at (250, 6) in a window at (100, 100) this is (350, 106), and the popup opens
    // at (348, 97).
    CPoint pt = pButton->GetRect().TopLeft() + rectWnd.TopLeft(); // window-relative to screen
    pt.Offset(-2, -9);
    CQVTPPopupMenu* pPopup = new CQVTPPopupMenu;
    pPopup->SetQuickCustomizeMode();
    // A popup whose window could not be made has freed itself.
    if (!pPopup->CreateMenuWindow(this, pt.x, pt.y, menu.Detach(), FALSE, TRUE))
    {
        pButton->m_bPushed = FALSE;
        RepaintCaptionButton(pButton);
        return;
    }
    // "Add or Remove Buttons" is the popup's customization entry: its sub-menu is placed
    // beside it as a quick-customize item's.
    CQVTPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    if (CQVTPToolbarMenuButton* pEntry =
            pMenuBar != NULL && pMenuBar->GetCount() > 0
                ? DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pMenuBar->GetButton(0))
                : NULL)
        pEntry->m_bQuickCustomMode = TRUE;
}

LRESULT CQVTPMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Registered messages get their numbers at run time, so they can't be case labels. A failed
    // registration gives 0, which the second test keeps from matching WM_NULL.
    if (message == QVTM_CHANGEVISUALMANAGER && message != 0)
    {
        // The new theme's caption metrics, shadow and frame.
        CalcCaptionHeight();
        if (CQVTPBaseControlBar* pBar = GetControlBar())
            pBar->SendMessageToDescendants(message, wParam, lParam, TRUE, TRUE);
        // The old shadow goes first; a hidden frame gets its new one from WM_SHOWWINDOW.
        delete m_pShadow;
        m_pShadow = NULL;
        if (IsWindowVisible())
            CreateShadow(TRUE);
        // SWP_FRAMECHANGED sends WM_NCCALCSIZE, which cuts the client area to the caption height
        // calculated above.
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        return 0;
    }
    if (message == QVTM_UPDATETOOLTIPS && message != 0)
    {
        // The application chose another kind of tooltip for floating frames: the caption
        // buttons get a new control with their tools.
        if ((wParam & QVTP_TOOLTIP_TYPE_MINIFRAME) != 0 && m_hWnd != NULL)
        {
            CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, QVTP_TOOLTIP_TYPE_MINIFRAME);
            // The new control starts with no tools, so its count differs from the number of
            // buttons and the list is filled without forcing it.
            SyncTooltips(FALSE);
            UpdateTooltipRects();
        }
        return 0;
    }
    if (message == QVTPMSG_CHECKEMPTYMINIFRAME && message != 0)
    {
        // A bar may have come back since the check was posted.
        if (m_hEmbeddedBar == NULL)
        {
            if (m_bHideWhenEmpty)
                ShowWindow(SW_HIDE);
            else
                DestroyWindow();
        }
        return 0;
    }
    if (message == WM_NCDESTROY)
        CancelMove(); // a drag ends with the window
    LRESULT lMove = 0;
    // A drag sees each message before the switch does and can end its handling here.
    if (OnMoveMessage(message, wParam, lParam, lMove))
        return lMove;
    switch (message)
    {
    case WM_NCMOUSEMOVE:
        if (m_bSkipNextMouseMove || m_bMoving)
            break;
        OnTrackCaptionButtons(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case WM_MOUSEMOVE:
    {
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // Client coordinates here, screen coordinates in WM_NCMOUSEMOVE; tracking expects screen
        // ones. Above the client area y is negative, which GET_Y_LPARAM keeps.
        ClientToScreen(&pt);
        OnTrackCaptionButtons(pt);
        break;
    }
    case WM_LBUTTONDOWN:
        // A press counts for the button that tracking has made hot; with none hot, the message
        // goes on to the default handling.
        if (CQVTPCaptionButton* pHot = FindCaptionButton(m_nHotButton))
        {
            m_nPressedButton = m_nHotButton;
            pHot->m_bPushed = TRUE;
            RepaintCaptionButton(pHot);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (m_nPressedButton != 0)
        {
            CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ClientToScreen(&pt);
            OnCaptionButtonUp(pt);
            return 0;
        }
        break;
    case WM_CREATE:
    {
        const LRESULT lr = CWnd::WindowProc(message, wParam, lParam);
        // WM_DESTROY takes the handle out of this list again.
        FrameWindows().AddTail(m_hWnd);
        CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, QVTP_TOOLTIP_TYPE_MINIFRAME);
        // Buttons may have been set before the window existed, when SyncTooltips had no control to
        // fill.
        SyncTooltips(TRUE);
        UpdateTooltipRects();
        return lr;
    }
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR*>(lParam)->code == TTN_NEEDTEXT)
            return OnNeedText(reinterpret_cast<NMHDR*>(lParam));
        break;
    case WM_SIZING:
        // A rolled-up frame keeps its size: the proposed rectangle is left untouched.
        if (!m_bRolledUp)
            OnSizing(static_cast<UINT>(wParam), reinterpret_cast<RECT*>(lParam));
        return TRUE;
    case WM_WINDOWPOSCHANGING:
    {
        WINDOWPOS* pPos = reinterpret_cast<WINDOWPOS*>(lParam);
        pPos->flags |= SWP_NOACTIVATE;
        if ((pPos->flags & SWP_NOMOVE) == 0)
        {
            // At least a caption height of the frame stays in the work area on each side.
            CRect rectWnd;
            GetWindowRect(rectWnd);
            // With SWP_NOSIZE the cx and cy fields mean nothing, so the current size is used.
            CRect rect(CPoint(pPos->x, pPos->y), (pPos->flags & SWP_NOSIZE) ? rectWnd.Size() : CSize(pPos->cx, pPos->cy));
            const CRect rectMargins(m_nCaptionHeight, m_nCaptionHeight, m_nCaptionHeight, m_nCaptionHeight);
            qvtpGlobalUtils.KeepRectOnMonitor(rect, &rectMargins);
            pPos->x = rect.left;
            pPos->y = rect.top;
        }
        break;
    }
    case WM_WINDOWPOSCHANGED:
        if (m_pShadow != NULL)
            m_pShadow->Reposition();
        break;
    case WM_SHOWWINDOW:
        if (wParam)
            CreateShadow(TRUE);
        else
        {
            delete m_pShadow;
            m_pShadow = NULL;
        }
        break;
    case WM_CONTEXTMENU:
    {
        if (CQVTPToolBar::IsCustomizeMode() || m_bMoving || CQVTPPopupMenu::GetActiveMenu() != NULL)
            return 0;
        StopCaptionButtonsTracking();
        const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, GetSingleVisibleBar());
        // Stops when there is no control bar or when the pane has shown its own menu; otherwise a
        // click on the caption gets the dock site's context menu.
        if (pBar == NULL || pBar->ShowPaneMenu(pt))
            return 0;
        CRect rectWnd, rectBorder;
        GetWindowRect(rectWnd);
        GetBorderSize(rectBorder);
        const CRect rectCaption(rectWnd.left + rectBorder.left, rectWnd.top + rectBorder.top,
                                rectWnd.right - rectBorder.right, rectWnd.top + rectBorder.top + m_nCaptionHeight);
        if (rectCaption.PtInRect(pt) && m_hDockSite != NULL)
            pBar->OnShowContextMenu(CWnd::FromHandle(m_hDockSite), pt);
        return 0;
    }
    case WM_CLOSE:
        // Closing hides: the bar comes back through the bars menu.
        if (CanClose())
            HideFrame();
        return 0;
    case WM_FLOATSTATUS:
        return OnFloatStatus(wParam);
    case WM_NCACTIVATE:
        return OnNcActivate();
    case WM_TIMER:
        if (wParam == RollUpTimerId)
        {
            UpdateRollState();
            return 0;
        }
        break;
    case WM_GETMINMAXINFO:
        // The smallest size comes from the bar; a frame without a control bar keeps the system's
        // limits.
        if (CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, GetControlBar()))
        {
            CSize sizeMin;
            pBar->GetMinSize(sizeMin);
            CalcMinTrackSize(sizeMin, reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        }
        break;
    case WM_DESTROY:
        // A drag still running must give up its capture and drag mode while the window still
        // exists.
        if (m_bMoving)
        {
            EndMoveCapture();
            SetDragMode(FALSE);
        }
        KillDockingDelayTimer();
        if (m_nRollTimer != 0)
            KillTimer(m_nRollTimer);
        m_nRollTimer = 0;
        if (POSITION posFrame = FrameWindows().Find(m_hWnd))
            FrameWindows().RemoveAt(posFrame);
        CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
        delete m_pShadow;
        m_pShadow = NULL;
        // Removed here, so the dock manager doesn't keep a pointer to a frame whose window is
        // gone.
        if (CQVTPDockManager* pManager = GetDockManager())
            pManager->RemoveMiniFrame(this);
        break;
    case WM_NCCALCSIZE:
    {
        CRect rectBorder;
        GetBorderSize(rectBorder);
        RECT* pRect = reinterpret_cast<RECT*>(lParam);
        // Cuts border and caption off the window rectangle. A 300 by 200 frame at (100, 100) with
        // border 4 and caption 23 gets the client area (104, 127)-(396, 296).
        pRect->left += rectBorder.left;
        pRect->right -= rectBorder.right;
        pRect->top += rectBorder.top + m_nCaptionHeight;
        pRect->bottom -= rectBorder.bottom;
        // A frame no taller than its caption would give a bottom above the top: at a height of 27
        // the bottom is 123 and the top 127, so the client area becomes empty instead.
        if (pRect->bottom < pRect->top)
            pRect->bottom = pRect->top;
        if (pRect->right < pRect->left)
            pRect->right = pRect->left;
        return 0;
    }
    case WM_NCPAINT:
        OnNcPaint();
        return 0;
    case WM_NCHITTEST:
        // Button codes are wanted here, so that the mouse over a button arrives as WM_NCMOUSEMOVE
        // and starts the tracking.
        return HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), FALSE);
    case WM_SIZE:
    {
        const LRESULT lr = CWnd::WindowProc(message, wParam, lParam);
        RecalcLayout();
        // Not a pixel of the frame outside the work area.
        CRect rectWnd;
        GetWindowRect(rectWnd);
        const CRect rectBefore = rectWnd;
        qvtpGlobalUtils.KeepRectOnMonitor(rectWnd);
        // Moves without sizing, so this doesn't set off another WM_SIZE.
        if (rectWnd != rectBefore)
            SetWindowPos(NULL, rectWnd.left, rectWnd.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The right-hand buttons depend on the new width, so they are placed before the caption is
        // painted.
        LayoutCaptionButtons();
        SendMessage(WM_NCPAINT);
        return lr;
    }
    case WM_SETTINGCHANGE:
    {
        const LRESULT lr = CWnd::WindowProc(message, wParam, lParam);
        // The system's small caption height may be among the changed settings.
        CalcCaptionHeight();
        return lr;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased; the bar covers the client area, and erasing under it
        // would flicker.
        return 1;
    case WM_SETFOCUS:
    {
        const LRESULT lr = CWnd::WindowProc(message, wParam, lParam);
        OnSetFocus(reinterpret_cast<HWND>(wParam));
        return lr;
    }
    case WM_EXITSIZEMOVE:
        OnExitSizeMove();
        break;
    case WM_IDLEUPDATECMDUI:
        OnIdleUpdateCmdUI();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
