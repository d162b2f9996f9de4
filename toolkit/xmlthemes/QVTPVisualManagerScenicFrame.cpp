// The Scenic look of a frame whose ribbon bar paints the caption (activation state and the
// visual style's window parts) and of bar backgrounds. The frame operations depend only on the
// ribbon bar and the visual style; bar backgrounds fall back to the native look when the style
// is not in force.
#include "QVTPVisualManagerScenic.h"

#include "QVTPBaseControlBar.h"
#include "QVTPCaptionBar.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonBar.h"

namespace {

// Window parts of the visual style's WINDOW class.
const int kPartCaption = 1, kPartFrameLeft = 7, kPartFrameRight = 8, kPartFrameBottom = 9;

} // namespace

// The ribbon bar of a frame when it is shown and paints the frame's caption.
CQVTPRibbonBar* CQVTPVisualManagerScenic::CaptionRibbonBarOf(CWnd* pFrame) const
{
    // Accepts a null or windowless frame, so callers can pass their window unchecked; a result
    // other than null proves that pFrame is valid.
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return NULL;
    CQVTPRibbonBar* pRibbon = GetFrameRibbonBar(pFrame);
    if (pRibbon == NULL || pRibbon->GetSafeHwnd() == NULL || !pRibbon->IsWindowVisible() ||
        !pRibbon->IsReplaceFrameCaption())
        return NULL;
    return pRibbon;
}

BOOL CQVTPVisualManagerScenic::IsGlassCaption()
{
    // When this is true, the activation and non-client handlers below do nothing and leave the
    // caption to the desktop composition.
    return qvtpGlobalData.IsGlassOn() && IsDwmCaptionEnabled();
}

// Stores a frame's activation state and repaints its non-client area; an owner-drawn MDI frame
// whose state changed repaints its client too (the children's captions follow the frame).
void CQVTPVisualManagerScenic::StoreFrameState(CWnd* pFrame, BOOL bState)
{
    const BOOL bOwnerDraw = IsOwnerDrawNonClientArea();
    CMDIFrameWnd* pMDIFrame = bOwnerDraw ? DYNAMIC_DOWNCAST(CMDIFrameWnd, pFrame) : NULL;
    // The old state must be read before SetAt overwrites it, or the comparison below would find no
    // change.
    const BOOL bWas = IsWindowActive(pFrame);
    ActiveStates.SetAt(pFrame->GetSafeHwnd(), bState);
    // SendMessage returns after the paint has been handled, so the new state has to be in the map
    // by now for OnNcPaint to use it.
    pFrame->SendMessage(WM_NCPAINT, 0, 0);
    if (pMDIFrame != NULL && pMDIFrame->m_hWndMDIClient != NULL && bWas != bState)
        ::RedrawWindow(pMDIFrame->m_hWndMDIClient, NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CQVTPVisualManagerScenic::OnActivateApp(CWnd* pWnd, BOOL bActive)
{
    if (IsGlassCaption() || CaptionRibbonBarOf(pWnd) == NULL)
        return;
    // A disabled frame, such as one behind a modal dialog, is stored as inactive even when its
    // application becomes active.
    StoreFrameState(pWnd, pWnd->IsWindowEnabled() ? bActive : FALSE);
}

BOOL CQVTPVisualManagerScenic::OnNcActivate(CWnd* pWnd, BOOL bActive)
{
    if (IsGlassCaption() || CaptionRibbonBarOf(pWnd) == NULL)
        return FALSE;
    BOOL bState = bActive;
    // The disabled test comes before WF_STAYACTIVE, so a disabled frame is drawn inactive even if
    // it carries that flag. The final TRUE reports the message as handled; FALSE above leaves it
    // to the caller.
    if (!pWnd->IsWindowEnabled())
        bState = FALSE;
    else if (pWnd->m_nFlags & WF_STAYACTIVE)
        bState = TRUE; // a frame kept active while its popups have the focus
    StoreFrameState(pWnd, bState);
    return TRUE;
}

BOOL CQVTPVisualManagerScenic::OnNcPaint(CWnd* pWnd, const CObList& lstSysButtons, CRect rectRedraw)
{
    if (IsGlassCaption() || pWnd == NULL || pWnd->GetSafeHwnd() == NULL || m_hThemeWindow == NULL)
        return FALSE;
    CQVTPRibbonBar* pRibbon = CaptionRibbonBarOf(pWnd);
    if (pRibbon == NULL)
        return FALSE;
    if ((pWnd->GetStyle() & WS_MAXIMIZE) != 0)
        return TRUE; // a maximised frame shows no borders

    CWindowDC dc(pWnd);
    CRgn rgnClip;
    // An empty rectRedraw means no limit. Otherwise it is applied as it stands, so it must be in
    // window coordinates, like the rest of the drawing here.
    if (!rectRedraw.IsRectEmpty())
    {
        rgnClip.CreateRectRgnIndirect(rectRedraw);
        dc.SelectClipRgn(&rgnClip);
    }
    CRect rectWindow;
    pWnd->GetWindowRect(rectWindow);
    CRect rectClient;
    pWnd->GetClientRect(rectClient);
    pWnd->ClientToScreen(rectClient);
    // A window DC has its origin at the window's corner, so both rectangles are shifted there. The
    // client goes first because the next line sets rectWindow's corner to zero. With the window at
    // (100, 50) and the client at (108, 81) on screen, the client starts at (8, 31).
    rectClient.OffsetRect(-rectWindow.TopLeft());
    rectWindow.OffsetRect(-rectWindow.TopLeft());
    dc.ExcludeClipRect(rectClient);

    BOOL bActive = IsWindowActive(pWnd);
    CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pWnd);
    if (bActive && IsOwnerDrawNonClientArea() && pChild != NULL)
    {
        // A child is drawn active only while it is its frame's active child in an active frame.
        CMDIFrameWnd* pMDIFrame = pChild->GetMDIFrame();
        CMDIChildWnd* pActiveChild = pMDIFrame != NULL ? pMDIFrame->MDIGetActive() : NULL;
        // If the frame reports no active child, the child keeps its own stored state.
        if (pActiveChild != NULL)
            bActive = pActiveChild == pChild && IsWindowActive(pMDIFrame);
    }
    const int nState = bActive ? 1 : 2;

    CSize border(0, 0);
    qvtpGlobalUtils.GetFrameBorderSize(border, pWnd->GetStyle());

    CRect rectCaption = rectWindow;
    // The caption strip includes the top border. In a window of 800 by 600 with borders of 8 and a
    // caption of 22, it spans 0 to 30, the bottom strip 592 to 600, and the side strips run from
    // 30 to 592.
    rectCaption.bottom = rectCaption.top + border.cy + pRibbon->GetCaptionHeight();
    DrawPart(m_hThemeWindow, &dc, kPartCaption, nState, rectCaption);
    // Taking the caption out of the clip keeps the border parts from painting over it.
    dc.ExcludeClipRect(rectCaption);

    CRect rectBottom = rectWindow;
    rectBottom.top = rectBottom.bottom - border.cy;
    DrawPart(m_hThemeWindow, &dc, kPartFrameBottom, nState, rectBottom);

    CRect rectLeft(rectWindow.left, rectCaption.bottom, rectWindow.left + border.cx, rectBottom.top);
    DrawPart(m_hThemeWindow, &dc, kPartFrameLeft, nState, rectLeft);
    CRect rectRight(rectWindow.right - border.cx, rectCaption.bottom, rectWindow.right, rectBottom.top);
    DrawPart(m_hThemeWindow, &dc, kPartFrameRight, nState, rectRight);

    dc.SelectClipRgn(NULL);
    return TRUE;
}

void CQVTPVisualManagerScenic::OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient,
                                                   CRect rectClip, BOOL bNCArea)
{
    if (!IsStyleInForce() || pBar == NULL)
    {
        CQVTPWinXPVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    if (pBar->m_bOnGlass)
    {
        // On glass, pixels that GDI fills with black have zero alpha and let the glass show
        // through.
        pDC->FillSolidRect(rectClient, RGB(0, 0, 0));
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPRibbonStatusBar)))
    {
        // If the theme part cannot be drawn, the native look fills the bar instead of leaving it
        // unpainted.
        if (m_hThemeWindow == NULL || !DrawPart(m_hThemeStatusBar, pDC, 0, 0, rectClient))
            CQVTPWinXPVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPRibbonBar)))
    {
        dm.FillLinearGradient(rectClient, ColorBarGradientDark, ColorBarGradientLight, TRUE);
        return;
    }
    if (CQVTPCaptionBar* pCaptionBar = DYNAMIC_DOWNCAST(CQVTPCaptionBar, pBar))
    {
        const COLORREF clr = pCaptionBar->m_clrBarBackground;
        // OnFillCaptionBarBackground paints nothing while the style is in force, so the whole
        // background comes from here. A colour of the bar's own gives a gradient and frame in or
        // out of message bar mode; without one, a message bar gets the flat face brush.
        if (clr != (COLORREF)-1)
        {
            dm.FillLinearGradient(rectClient, clr, CQVTPDrawManager::ScaleColor(clr, 150), TRUE);
            CBrush brFrame(CQVTPDrawManager::ScaleColor(clr, 80));
            pDC->FrameRect(rectClient, &brFrame);
        }
        else if (pCaptionBar->IsMessageBarMode())
            pDC->FillRect(rectClip, &qvtpGlobalData.BrushBarFace);
        else
            dm.FillLinearGradient(rectClient, ColorBarGradientDark, RGB(255, 255, 255), TRUE);
        return;
    }
    // The class is matched by a name in a string, so the compiler will not notice if the class is
    // renamed.
    if (IsKindOfNamed(pBar, "CQVTPCalculator"))
    {
        pDC->FillRect(rectClient, &BrushBarBackground);
        return;
    }
    if (CQVTPPopupMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CQVTPPopupMenuBar, pBar))
    {
        OnFillNativeMenuBackground(pDC, rectClient);
        // The menu background is already down, so a bar without a gutter is finished at this
        // point.
        if (pMenuBar->m_bNoImageGutter || IsKindOfNamed(pBar, "CQVTPColorBar") ||
            IsKindOfNamed(pBar, "CQVTPCalendarBar"))
            return;
        const BOOL bFullHeight = pMenuBar->m_bFullHeightGutter;
        CRect rectGutter = rectClient;
        // With a left edge of 0 and a gutter width of 24, the gutter ends at 26. The separator
        // then takes 24 to 26, inside the gutter, when it has full height, and 26 to 28, just
        // beyond it, when it does not.
        rectGutter.right = rectGutter.left + 2 + pMenuBar->GetGutterWidth();
        if (!bFullHeight)
            rectGutter.DeflateRect(0, 1);
        pDC->FillRect(rectGutter, &BrushBarBackground);
        CRect rectLine = rectGutter;
        if (bFullHeight)
            rectLine.left = rectGutter.right - 2;
        else
        {
            rectLine.left = rectGutter.right;
            rectLine.right = rectGutter.right + 2;
        }
        DrawFramedRectDefault(pDC, rectLine, FALSE);
        return;
    }
    CQVTPWinXPVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}
