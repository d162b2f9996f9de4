// The VS2012 look of frames and dialogs (the owner-drawn caption and border), docking-pane
// captions and their buttons, floating mini frames, auto-hide buttons, pane splitters and the
// main-window background.
#include "QVTPVisualManagerVS2012.h"

#include "QVTPAutoHideButton.h"
#include "QVTPCaptionButton.h"
#include "QVTPDialog.h"
#include "QVTPDlgImpl.h"
#include "QVTPDrawManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPaintSupport.h"
#include "QVTPPropertySheet.h"
#include "QVTPRibbonBar.h"
#include "QVTPStatusBar.h"
#include "QVTPToolBar.h"

// Paints window frames, docking captions, floating frames, auto-hide buttons and splitters.
// OnNcActivate and OnActivateApp store a window's new state in ActiveStates and then send
// WM_NCPAINT, so the painting that follows can use it. OnNcPaint works out the geometry, lets
// DrawNcCaption compose the title strip in memory with DrawNcBtn and DrawNcText, and then draws
// the border ring in the same frame colour. FrameAccentColor, FrameTextColor and BorderBrush are
// optional settings: kNone, or a brush without a handle, selects the style's defaults. Outside
// full colour the painting goes to an ancestor, and several methods also do so for Style 2.
#define G qvtpGlobalData

namespace
{
const UINT kStatusBarId = 0xE801;

// A visible descendant of the window with the status bar's id that is a toolkit status bar
// (plain or ribbon).
CWnd* FindStatusBar(CWnd* pWnd)
{
    // The search is depth first in z-order. FromHandlePermanent finds only windows that already
    // have an MFC object, so a foreign child is passed over together with everything below it. A
    // window without a handle has no first child and gives NULL.
    for (HWND h = ::GetWindow(pWnd->GetSafeHwnd(), GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        CWnd* pChild = CWnd::FromHandlePermanent(h);
        if (::GetDlgCtrlID(h) == (int)kStatusBarId && ::IsWindowVisible(h) && pChild != NULL &&
            (pChild->IsKindOf(RUNTIME_CLASS(CQVTPStatusBar)) || pChild->IsKindOf(RUNTIME_CLASS(CQVTPRibbonStatusBar))))
            return pChild;
        if (CWnd* pFound = pChild != NULL ? FindStatusBar(pChild) : NULL)
            return pFound;
    }
    return NULL;
}
} // namespace

COLORREF CQVTPVisualManagerVS2012::GetFrameColor(BOOL bActive) const
{
    // FrameAccentColor affects only inactive windows here; an active one gets the strong accent
    // whether or not it is set.
    if (bActive)
        return StrongAccentColor;
    return FrameAccentColor != kNone ? FrameAccentColor : InactiveBorderColor;
}

// ---- answers ------------------------------------------------------------------------------------------

CSize CQVTPVisualManagerVS2012::GetNcBtnSize(CSize& size, BOOL /*bSmall*/)
{
    // The result goes out both through the reference and as the return value. A system menu button
    // 19 pixels wide gives a caption button of 27; the height stays the system's.
    size = CSize(::GetSystemMetrics(SM_CXMENUSIZE) + 8, ::GetSystemMetrics(SM_CYMENUSIZE));
    return size;
}

CFont& CQVTPVisualManagerVS2012::GetNcCaptionFont()
{
    // This is the shared global font, handed out by reference, so a caller may select it but must
    // not delete or alter it.
    return G.FontRegular;
}

COLORREF CQVTPVisualManagerVS2012::GetNcCaptionTextColor(BOOL bActive, BOOL /*bFlag*/)
{
    if (!IsFullColor())
        return G.ColorWindowText;
    // Without a frame text colour the style's own pair applies. With one, an inactive window uses
    // the inactive frame colour if that is set and otherwise shares the active one, so setting
    // FrameTextColor alone is enough.
    if (FrameTextColor == kNone)
        return bActive ? CaptionTextColor : InactiveCaptionTextColor;
    if (bActive)
        return FrameTextColor;
    return InactiveFrameTextColor != kNone ? InactiveFrameTextColor : FrameTextColor;
}

COLORREF CQVTPVisualManagerVS2012::GetAutoHideButtonTextColor(CQVTPAutoHideButton* pButton)
{
    if (!IsFullColor() || Style == 2)
        return CQVTPVisualManagerVS2010::GetAutoHideButtonTextColor(pButton);
    return pButton != NULL && pButton->IsActive() ? StrongAccentColor : G.ColorBarText;
}

int CQVTPVisualManagerVS2012::GetSmartDockingTheme()
{
    // Without the layered-window function the choice is left to the ancestor.
    if (G.pfnSetLayeredWindowAttributes == NULL)
        return CQVTPVisualManagerVS2010::GetSmartDockingTheme();
    return Style == 2 ? 3 : 4;
}

// ---- the non-client area --------------------------------------------------------------------------------

BOOL CQVTPVisualManagerVS2012::OnNcPaint(CWnd* pWnd, const CObList& lstSysButtons, CRect rectRedraw)
{
    if (!IsFullColor())
        return CQVTPVisualManager::OnNcPaint(pWnd, lstSysButtons, rectRedraw);
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    const HWND hWnd = pWnd->GetSafeHwnd();

    CWindowDC dc(pWnd);
    // The saved state is restored on all later exits, which undoes the clip changes made along the
    // way.
    const int nSaved = dc.SaveDC();
    CRgn rgnRedraw;
    // The redraw rectangle is used as a clip in window coordinates; an empty one means no
    // narrowing. In a remote session the whole non-client area is painted regardless.
    if (!rectRedraw.IsRectEmpty() && !G.IsRemoteSession)
    {
        rgnRedraw.CreateRectRgnIndirect(rectRedraw);
        dc.SelectClipRgn(&rgnRedraw);
    }

    CQVTPRibbonBar* pRibbon = GetFrameRibbonBar(pWnd);
    // All these conditions must hold before the ribbon counts as the caption. A hidden ribbon
    // leaves the normal title strip to be drawn.
    const BOOL bRibbonCaption = pRibbon != NULL && pRibbon->GetSafeHwnd() != NULL && pRibbon->IsWindowVisible() &&
                                pRibbon->IsReplaceFrameCaption();

    CRect rectWindow;
    pWnd->GetWindowRect(rectWindow);
    CRect rectClient;
    pWnd->GetClientRect(rectClient);
    pWnd->ClientToScreen(rectClient);
    // Both rectangles move from screen to window coordinates, and the client must go first because
    // the shift is read from rectWindow, whose corner becomes (0, 0) on the next line. With a
    // window at (100, 100) and a client origin at (108, 131), the client ends up at (8, 31).
    rectClient.OffsetRect(-rectWindow.TopLeft());
    rectWindow.OffsetRect(-rectWindow.TopLeft());
    // The client area is cut out of the clip so that the later fills can cover whole rectangles
    // and still reach only the border and caption.
    dc.ExcludeClipRect(rectClient);

    const BOOL bActive = IsWindowActive(pWnd);
    const DWORD dwStyle = pWnd->GetStyle();
    const DWORD dwStyleEx = pWnd->GetExStyle();
    const BOOL bDialog = pWnd->IsKindOf(RUNTIME_CLASS(CQVTPDialog)) ||
                         pWnd->IsKindOf(RUNTIME_CLASS(CQVTPPropertySheet));
    CSize szBorder;
    qvtpGlobalUtils.GetWindowBorderSize(szBorder, hWnd);
    // Only a frame that draws its own caption without DWM is given the fixed border of 3. Dialogs,
    // property sheets and MDI children keep the size that was measured.
    if (!bDialog && !pWnd->IsKindOf(RUNTIME_CLASS(CQVTPMDIChildWnd)) && !IsDwmCaptionEnabled() &&
        IsOwnerDrawCaption())
        szBorder = CSize(3, 3);

    const BOOL bIconic = ::IsIconic(hWnd);
    const BOOL bZoomed = ::IsZoomed(hWnd);
    CRect rectCaption = rectWindow;
    if (!bIconic)
        rectCaption.bottom = rectWindow.top + szBorder.cy;

    const COLORREF clrFrame = GetFrameColor(bActive);
    CBrush* pBorderBrush = BorderBrush.GetSafeHandle() != NULL ? &BorderBrush : &G.BrushBarFace;

    if (bRibbonCaption)
    {
        // A maximised window shows no border, and here the caption belongs to the ribbon, so there
        // is nothing left to paint.
        if (bZoomed)
        {
            dc.RestoreDC(nSaved);
            return TRUE;
        }
        // Extending the strip by the ribbon's caption height makes the border ring start below it.
        // The fill stays one pixel inside at the left, top and right, where the frame line goes;
        // the line's extra bottom row is painted over by the ring later.
        rectCaption.bottom += pRibbon->GetCaptionHeight();
        CRect rectFill = rectWindow;
        rectFill.DeflateRect(1, 1, 1, 0);
        dc.FillRect(rectFill, pBorderBrush);
        CRect rectFrame(rectWindow.left, rectWindow.top, rectWindow.right, rectCaption.bottom + 1);
        dc.Draw3dRect(rectFrame, clrFrame, clrFrame);
    }
    else
    {
        const int cyCaption = ::GetSystemMetrics((dwStyleEx & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
        // A minimised window is all caption except its last row. Otherwise the strip is the border
        // plus the caption height: a border of 3 and a caption of 23 end it at 26. Tool windows
        // use the small caption metric.
        if (bIconic)
            rectCaption.bottom = rectWindow.bottom - 1;
        else
            rectCaption.bottom += cyCaption;
        // A maximised window's borders hang over the screen edge. The strip is narrowed on both
        // sides and moved down by the border height; the negative bottom value moves that edge
        // down too, so its height is kept.
        if (bZoomed)
            rectCaption.DeflateRect(szBorder.cx, szBorder.cy, szBorder.cx, -szBorder.cy);

        BOOL bIconCopied = FALSE;
        HICON hIcon = qvtpGlobalUtils.CopyWindowIcon(hWnd, bIconCopied, TRUE);
        CString strTitle;
        pWnd->GetWindowText(strTitle);
        DrawNcCaption(&dc, rectCaption, dwStyle, dwStyleEx, strTitle, hIcon, bActive, lstSysButtons, szBorder);
        // Only an icon that was copied for this call is destroyed, since the window still owns any
        // other. It has to live until DrawNcCaption has drawn it.
        if (bIconCopied && hIcon != NULL)
            ::DestroyIcon(hIcon);
        if (bZoomed)
        {
            dc.RestoreDC(nSaved);
            return TRUE;
        }
    }

    // The border ring below the caption.
    CRect rectBorder = rectWindow;
    rectBorder.top = rectCaption.bottom;
    // The caption is excluded so that the outer frame below can begin one row inside it. The
    // frame's top line falls into that excluded row and vanishes, leaving only the left, right and
    // bottom lines.
    dc.ExcludeClipRect(rectCaption);
    CBrush* pRingBrush = &G.BrushBarFace;
    // A custom border brush takes precedence, then a dialog's own background, then the bar face.
    if (BorderBrush.GetSafeHandle() != NULL)
        pRingBrush = &BorderBrush;
    else if (bDialog)
        pRingBrush = &GetDlgBackBrush(pWnd);
    CRect rectRing = rectBorder;
    rectRing.DeflateRect(1, 0, 1, 1);
    dc.FillRect(rectRing, pRingBrush);
    CRect rectOuter = rectBorder;
    rectOuter.top--;
    dc.Draw3dRect(rectOuter, clrFrame, clrFrame);

    // A wizard sheet's header band runs on through the side borders.
    CQVTPPropertySheet* pSheet = DYNAMIC_DOWNCAST(CQVTPPropertySheet, pWnd);
    if (pSheet != NULL && pSheet->GetCaptionAreaHeight() > 0)
    {
        // The band spans the width inside the frame lines, but the client is still clipped out, so
        // only the side borders receive it.
        CRect rectBand(rectWindow.left + 1, rectClient.top, rectWindow.right - 1,
                       rectClient.top + pSheet->GetCaptionAreaHeight());
        OnFillPropSheetHeaderArea(&dc, pSheet, rectBand, TRUE);
    }

    // The bottom border continues the accent-coloured status bar.
    if (pSheet == NULL && BorderBrush.GetSafeHandle() == NULL)
    {
        // A property sheet or a custom border brush rules this out, as either already decides how
        // the bottom border looks.
        if (CWnd* pStatus = FindStatusBar(pWnd))
        {
            CRect rectStatus;
            pStatus->GetWindowRect(rectStatus);
            CRect rectWnd;
            // The window rectangle is fetched again because rectWindow now starts at (0, 0) and
            // can no longer turn screen coordinates into window ones.
            pWnd->GetWindowRect(rectWnd);
            rectStatus.OffsetRect(-rectWnd.TopLeft());
            // The strip runs from the client's bottom edge to just above the frame line, and only
            // as wide as the status bar itself.
            CRect rectBottom(rectStatus.left, rectClient.bottom, rectStatus.right, rectWindow.bottom - 1);
            // An extended ribbon status bar takes the whole border height, the frame line too.
            CQVTPRibbonStatusBar* pRibbonStatus = DYNAMIC_DOWNCAST(CQVTPRibbonStatusBar, pStatus);
            if (pRibbonStatus != NULL && pRibbonStatus->IsExtendedStatusBar())
                rectBottom.bottom = rectWindow.bottom;
            dc.FillRect(rectBottom, &BrushStatusBar);
        }
    }

    dc.RestoreDC(nSaved);
    return TRUE;
}

void CQVTPVisualManagerVS2012::DrawNcCaption(CDC* pDC, CRect rectCaption, DWORD dwStyle, DWORD dwStyleEx,
                                             const CString& strTitle, HICON hIcon, BOOL bActive,
                                             const CObList& lstSysButtons, CSize szBorder)
{
    const BOOL bToolWindow = (dwStyleEx & WS_EX_TOOLWINDOW) != 0;
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    const BOOL bMinimized = (dwStyle & WS_MINIMIZE) != 0;
    const CRect rectLocal(0, 0, rectCaption.Width(), rectCaption.Height());
    // An empty strip, possible in a very small window, is left before any bitmap is created.
    if (rectLocal.IsRectEmpty())
        return;

    CDC dcMem;
    // Everything is composed in a memory bitmap and copied in one step at the end, so the window
    // never shows a half-drawn caption. Coordinates in here therefore start at the strip's own
    // corner.
    dcMem.CreateCompatibleDC(pDC);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(pDC, rectLocal.Width(), rectLocal.Height());
    CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
    dcMem.BitBlt(0, 0, rectLocal.Width(), rectLocal.Height(), pDC, rectCaption.left, rectCaption.top, SRCCOPY);

    dcMem.FillRect(rectLocal, BorderBrush.GetSafeHandle() != NULL ? &BorderBrush : &G.BrushBarFace);
    const COLORREF clrFrame = GetFrameColor(bActive);
    dcMem.Draw3dRect(rectLocal, clrFrame, clrFrame);

    const int cyCaption = ::GetSystemMetrics(bToolWindow ? SM_CYSMCAPTION : SM_CYCAPTION);
    CRect rectBar = rectLocal;
    // The bar is aligned to the bottom of the strip, which leaves out the border above it: a strip
    // of 26 with a caption height of 23 gives a top of 3. The minimum keeps the top from going
    // negative in a low strip.
    rectBar.top = rectLocal.bottom - std::min<int>(cyCaption, rectLocal.Height());

    CRect rectText = rectBar;
    if (hIcon != NULL && !bToolWindow)
    {
        const CSize sizeIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
        const int x = rectBar.left + 2;
        const int y = rectBar.top + std::max<int>(0, (rectBar.Height() - sizeIcon.cy) / 2);
        ::DrawIconEx(dcMem.GetSafeHdc(), x, y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, NULL, DI_NORMAL);
        // With a 16-pixel icon the text area starts at 2 + 16 + 4 = 22 in a normal window, and
        // DrawNcText adds its own margin of 4. A maximised window uses the border width as the gap
        // instead of 4.
        rectText.left = x + sizeIcon.cx + (bMaximized ? szBorder.cx : 4);
    }

    for (POSITION pos = lstSysButtons.GetHeadPosition(); pos != NULL;)
    {
        // The cast is unchecked, so the list may hold only caption buttons. Their rectangles are
        // in window coordinates and are shifted into the strip below.
        CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(lstSysButtons.GetNext(pos));
        UINT nCommand = 0;
        switch (pButton->GetHit())
        {
        case QVTP_HTCLOSE: nCommand = SC_CLOSE; break;
        case QVTP_HTMAXBUTTON: nCommand = bMaximized ? SC_RESTORE : SC_MAXIMIZE; break;
        case QVTP_HTMINBUTTON: nCommand = bMinimized ? SC_RESTORE : SC_MINIMIZE; break;
        case QVTP_HTHELP: nCommand = SC_CONTEXTHELP; break;
        // A button with another hit code is skipped entirely: it is not drawn and does not shorten
        // the title.
        default: continue;
        }
        // The codes are 0 for normal, 1 for pressed and 2 for hot, as DrawNcBtn expects. Pushed
        // counts only together with m_bFocused, so a pushed button without it looks normal.
        const int nState = pButton->m_bFocused ? (pButton->m_bPushed ? 1 : 2) : 0;
        CRect rectButton = pButton->GetRect();
        rectButton.OffsetRect(-rectCaption.TopLeft());
        DrawNcBtn(&dcMem, rectButton, nCommand, nState, bToolWindow, pButton->m_bEnabled, bMaximized, bActive);
        // Taking the minimum keeps the title one pixel clear of the leftmost button, whatever
        // order the list is in.
        rectText.right = std::min<int>(rectText.right, rectButton.left - 1);
    }

    if (!strTitle.IsEmpty() && rectText.Width() > 0)
    {
        CFont* pOldFont = dcMem.SelectObject(&GetNcCaptionFont());
        DrawNcText(&dcMem, rectText, strTitle, bActive, (dwStyleEx & WS_EX_LAYOUTRTL) != 0);
        dcMem.SelectObject(pOldFont);
    }

    pDC->BitBlt(rectCaption.left, rectCaption.top, rectLocal.Width(), rectLocal.Height(), &dcMem, 0, 0, SRCCOPY);
    // The bitmap is declared after the memory DC and so is destroyed before it; it must be out of
    // the DC by then or GDI cannot delete it.
    dcMem.SelectObject(pOldBmp);
}

void CQVTPVisualManagerVS2012::DrawNcBtn(CDC* pDC, const CRect& rect, UINT nCommand, int nState, BOOL /*bSmall*/,
                                         BOOL bEnabled, BOOL /*bMaximized*/, BOOL bActive)
{
    const BOOL bPressed = nState == 1;
    const BOOL bHot = nState == 2;
    // The highlight is painted before the glyph is chosen, because both the glyph and the Style 2
    // frame have to lie on top of it.
    if (bPressed || bHot)
        CQVTPVisualManagerVS2010::FillBlendedArea(pDC, rect, bPressed ? &BrushHighlightPressed
                                                                       : &CaptionButtonHotBrush);

    // Help has no glyph here and is drawn as a bold question mark. A frame text colour applies
    // only in the normal state, where it even wins over the disabled grey; on a highlight the
    // style's own colours take over.
    if (nCommand == SC_CONTEXTHELP)
    {
        COLORREF clr;
        if (FrameTextColor != kNone && nState == 0)
            clr = FrameTextColor;
        else if (!bEnabled)
            clr = RGB(192, 192, 192);
        else if (bPressed || Style == 1)
            clr = kWhite;
        else if (bHot)
            clr = AccentColor;
        else
            clr = RGB(113, 113, 113);
        QVTPPaint::CDCColors saved(pDC);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(clr);
        CFont* pOldFont = pDC->SelectObject(&G.FontBold);
        CRect rectText = rect;
        pDC->DrawText(_T("?"), 1, rectText, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        pDC->SelectObject(pOldFont);
        return;
    }

    int nGlyph;
    switch (nCommand)
    {
    case SC_CLOSE: nGlyph = CQVTPMenuGlyphs::IdClose; break;
    case SC_RESTORE: nGlyph = CQVTPMenuGlyphs::IdRestore; break;
    case SC_MINIMIZE: nGlyph = CQVTPMenuGlyphs::IdMinimize; break;
    case SC_MAXIMIZE: nGlyph = CQVTPMenuGlyphs::IdMaximize; break;
    default: return;
    }

    int nGlyphState;
    // Without a frame accent the shade depends on style and state. In an active window an enabled
    // Style 0 button is black when normal and white when pressed; hot gives the second black
    // except in Style 1. An inactive window or a disabled button gets a grey, darker in Style 1.
    if (FrameAccentColor == kNone)
    {
        if (bHot && Style != 1)
            nGlyphState = CQVTPMenuGlyphs::ImageBlack2;
        else if (bEnabled && bActive)
            nGlyphState = Style == 1 || (bPressed && Style == 0) ? CQVTPMenuGlyphs::ImageWhite
                                                                  : CQVTPMenuGlyphs::ImageBlack;
        else
            nGlyphState = Style == 1 ? CQVTPMenuGlyphs::ImageDkGray : CQVTPMenuGlyphs::ImageLtGray;
    }
    else
    {
        // With a frame accent set, style, enabled and active no longer matter: the glyph is chosen
        // to suit the colour that belongs to the button's state.
        const COLORREF clrBack = bPressed ? ColorHighlightPressed : bHot ? ColorHighlight : FrameAccentColor;
        nGlyphState = CQVTPMenuGlyphs::GetStateForBackground(clrBack, TRUE);
    }
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rect, nGlyphState);

    if (FrameAccentColor == kNone && Style == 2 && (bHot || bPressed))
        pDC->Draw3dRect(rect, ColorMenuItemBorder, ColorMenuItemBorder);
}

void CQVTPVisualManagerVS2012::DrawNcText(CDC* pDC, CRect rect, const CString& strText, BOOL bActive, BOOL bIsRTL)
{
    if (strText.IsEmpty() || rect.IsRectEmpty())
        return;
    // The margin can use up a narrow rectangle, hence the second empty test.
    rect.left += 4;
    if (rect.IsRectEmpty())
        return;
    QVTPPaint::CDCColors saved(pDC);
    pDC->SetTextColor(GetNcCaptionTextColor(bActive));
    pDC->SetBkMode(TRANSPARENT);
    // The measurement uses the font currently in the DC, so the caller must have selected the
    // caption font already, as DrawNcCaption does.
    const CSize sizeText = pDC->GetTextExtent(strText);
    // A title 120 wide in a space of 300 gets a rectangle of 120; one that is too long keeps the
    // available width and is cut with an ellipsis. DT_NOPREFIX makes an ampersand in a title
    // appear as itself.
    rect.right = std::min<int>(rect.right, rect.left + sizeText.cx);
    UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX; // 0x8824
    if (bIsRTL)
        nFormat |= DT_RTLREADING;
    pDC->DrawText(strText, rect, nFormat);
}

BOOL CQVTPVisualManagerVS2012::OnNcActivate(CWnd* pWnd, BOOL bActive)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    BOOL bState = bActive;
    // A disabled window is shown inactive whatever was asked, and this is tested before the
    // stay-active flag, which otherwise forces the active look.
    if (!pWnd->IsWindowEnabled())
        bState = FALSE;
    else if (pWnd->m_nFlags & WF_STAYACTIVE)
        bState = TRUE;
    // The old state must be read before SetAt replaces it, or the comparison below could not
    // detect a change.
    const BOOL bWas = IsWindowActive(pWnd);
    ActiveStates.SetAt(pWnd->GetSafeHwnd(), bState);
    // SendMessage returns only after the frame has been painted, so the new state has to be in
    // ActiveStates first.
    pWnd->SendMessage(WM_NCPAINT, 0, 0);
    CMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pWnd);
    // The MDI client and its children are invalidated only when the state really changed, which
    // avoids a full repaint on repeated activation messages.
    if (IsOwnerDrawNonClientArea() && pMDIFrame != NULL && pMDIFrame->m_hWndMDIClient != NULL && bWas != bState)
        ::RedrawWindow(pMDIFrame->m_hWndMDIClient, NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return TRUE;
}

void CQVTPVisualManagerVS2012::OnActivateApp(CWnd* pWnd, BOOL bActive)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    // This follows the same steps as OnNcActivate, except that the stay-active flag is not
    // consulted: an enabled window takes the application's state as it is.
    const BOOL bState = pWnd->IsWindowEnabled() ? bActive : FALSE;
    const BOOL bWas = IsWindowActive(pWnd);
    ActiveStates.SetAt(pWnd->GetSafeHwnd(), bState);
    pWnd->SendMessage(WM_NCPAINT, 0, 0);
    CMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pWnd);
    if (IsOwnerDrawNonClientArea() && pMDIFrame != NULL && pMDIFrame->m_hWndMDIClient != NULL && bWas != bState)
        ::RedrawWindow(pMDIFrame->m_hWndMDIClient, NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

BOOL CQVTPVisualManagerVS2012::OnSetWindowRegion(CWnd* pWnd, int nWidth, int nHeight)
{
    // FALSE reports that no region was set, which is how a ribbon bar is left alone.
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || pWnd->IsKindOf(RUNTIME_CLASS(CQVTPRibbonBar)))
        return FALSE;
    if (pWnd->IsZoomed())
    {
        // A region kept from the restored size would clip the maximised window.
        ::SetWindowRgn(pWnd->GetSafeHwnd(), NULL, TRUE);
        return TRUE;
    }
    // Square corners: the plain rectangle.
    HRGN hRgn = ::CreateRectRgn(0, 0, nWidth + 1, nHeight + 1);
    // Once SetWindowRgn succeeds the system owns the region and it must not be deleted; only after
    // a failure is it still ours to free.
    if (::SetWindowRgn(pWnd->GetSafeHwnd(), hRgn, TRUE) == 0)
        ::DeleteObject(hRgn);
    return TRUE;
}

// ---- docking-pane captions ---------------------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2012::OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                                        CRect rectButtons)
{
    if (!IsFullColor() || Style == 2)
        return CQVTPVisualManagerVS2010::OnFillDockingCaption(pDC, pBar, bActive, rectCaption, rectButtons);
    // The fill reaches one row below the caption. The rectangle is passed by value, so the
    // caller's copy does not grow.
    rectCaption.bottom++;
    if (bActive)
    {
        pDC->FillRect(rectCaption, &AccentBrush);
        return kWhite;
    }
    pDC->FillRect(rectCaption, &G.BrushBarFace);
    return G.ColorBarText;
}

void CQVTPVisualManagerVS2012::OnDrawDockingCaptionText(CDC* pDC, CWnd* pBar, BOOL bActive,
                                                        const CString& strTitle, CRect& rectCaption)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawDockingCaptionText(pDC, pBar, bActive, strTitle, rectCaption);
        return;
    }
    // Text colour and font are taken from the DC as they are, so the caller has to set them first,
    // for instance from the colour OnFillDockingCaption returns.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = rectCaption;
    pDC->DrawText(strTitle, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SetBkMode(nOldMode);
    if (Style == 2)
        return;

    // An empty title has no extent of its own, so a sample letter supplies the height that sets
    // the gap before the gripper.
    const CSize sizeText = strTitle.IsEmpty() ? CSize(0, pDC->GetTextExtent(_T("W")).cy)
                                              : pDC->GetTextExtent(strTitle);
    CRect rectGripper = rectCaption;
    // A title of 80 by 16 in a caption starting at 5 puts the gripper at 5 + 80 + 8 = 93. A title
    // as wide as the caption pushes the start past the right edge, and the width test below then
    // drops the gripper.
    rectGripper.left = std::min<int>(rectCaption.right, rectCaption.left + sizeText.cx) + sizeText.cy / 2;
    if (rectGripper.Width() < 11)
        return;

    // OnDrawBarGripper has no colour parameters, so an active caption lends it other colours
    // through these members. They are put back straight after the call; a return added in between
    // would leave later grippers in caption colours.
    const COLORREF clrOldDot = ColorGripperDot, clrOldBack = GripperBackColor;
    if (bActive)
    {
        ColorGripperDot = Style == 1 ? StrongAccentColor : SoftAccentColor;
        GripperBackColor = AccentColor;
    }
    OnDrawBarGripper(pDC, rectGripper, TRUE, DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pBar));
    ColorGripperDot = clrOldDot;
    GripperBackColor = clrOldBack;
}

void CQVTPVisualManagerVS2012::OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive,
                                                   BOOL bHorz, BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor() || Style == 2 || pButton == NULL)
    {
        CQVTPVisualManagerVS2010::OnDrawCaptionButton(pDC, pButton, bActive, bHorz, bMaximized, bDisabled, nImageID);
        return;
    }
    const CRect rect = pButton->GetRect();
    // A disabled button is never hot, but it can still be pushed and then gets the single-state
    // fill below. An open drop-down counts as hot even without focus.
    const BOOL bHot = (pButton->m_bFocused || pButton->m_bDroppedDown) && !bDisabled;
    const BOOL bPushed = pButton->m_bPushed;
    if (bPushed && bHot)
    {
        // Pushed and hot together get a different fill from either one alone, and the accent pair
        // is swapped between Style 1 and the other style so that the two remain distinct.
        if (bActive)
            pDC->FillSolidRect(rect, Style == 1 ? SoftAccentColor : StrongAccentColor);
        else
            pDC->FillRect(rect, &AccentBrush);
    }
    else if (bPushed || bHot)
    {
        if (bActive)
            pDC->FillSolidRect(rect, Style == 1 ? StrongAccentColor : SoftAccentColor);
        else
            pDC->FillRect(rect, &BrushHighlight);
    }
    // An image id of -1 means the button's own icon. If that is -1 too, only the background is
    // drawn.
    const int nGlyph = nImageID != -1 ? nImageID : pButton->GetIconID();
    if (nGlyph == -1)
        return;
    DrawCaptionButtonGlyph(pDC, pButton, nGlyph, bActive, bDisabled, rect);
}

void CQVTPVisualManagerVS2012::DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage,
                                                      BOOL bActive, BOOL bDisabled, CRect rectGlyph)
{
    if (!IsFullColor() || Style == 2)
    {
        CQVTPVisualManagerVS2010::DrawCaptionButtonGlyph(pDC, pButton, nImage, bActive, bDisabled, rectGlyph);
        return;
    }
    int nState;
    // The order decides the shade: disabled comes first, then an active caption, whose accent fill
    // needs white. Only after that do Style 1 and the pressed look of an inactive caption matter.
    if (bDisabled)
        nState = CQVTPMenuGlyphs::ImageGray;
    else if (bActive)
        nState = CQVTPMenuGlyphs::ImageWhite;
    else if (Style == 1)
        nState = CQVTPMenuGlyphs::ImageLtGray;
    else if (pButton != NULL && pButton->m_bFocused && pButton->m_bPushed)
        nState = CQVTPMenuGlyphs::ImageWhite;
    else
        nState = CQVTPMenuGlyphs::ImageBlack;
    CQVTPMenuGlyphs::DrawCentered(pDC, nImage, rectGlyph, nState);
}

// ---- floating mini frames ---------------------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2012::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption,
                                                          CQVTPMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    if (!IsFullColor() || Style == 2)
        return CQVTPVisualManagerVS2010::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
    CQVTPBaseControlBar* pBar = pFrameWnd != NULL ? pFrameWnd->GetControlBar() : NULL;
    // A floating toolbar keeps the neutral caption even while active. The downcast accepts NULL,
    // so an active frame without a bar still gets the accent.
    if (!bActive || DYNAMIC_DOWNCAST(CQVTPToolBar, pBar) != NULL)
    {
        pDC->FillRect(rectCaption, &G.BrushBarFace);
        return G.ColorBarText;
    }
    pDC->FillRect(rectCaption, &AccentBrush);
    return kWhite;
}

void CQVTPVisualManagerVS2012::OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                                     CRect rectBorderSize)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor() || Style == 2)
    {
        CQVTPVisualManagerVS2010::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
        return;
    }
    CRect rectInner = rectBorder;
    // rectBorderSize holds four thicknesses, not a position. A border rectangle of 200 by 100 with
    // 4 on all sides leaves (4, 4) to (196, 96), which is clipped out so that the fills touch only
    // the ring.
    rectInner.DeflateRect(rectBorderSize.left, rectBorderSize.top, rectBorderSize.right, rectBorderSize.bottom);
    const int nSaved = pDC->SaveDC();
    pDC->ExcludeClipRect(rectInner);
    if (pFrameWnd != NULL && pFrameWnd->m_bActive)
        pDC->FillRect(rectBorder, &AccentBrush);
    else
    {
        pDC->FillRect(rectBorder, &G.BrushBarFace);
        pDC->Draw3dRect(rectBorder, G.ColorBarDkShadow, G.ColorBarDkShadow);
    }
    pDC->RestoreDC(nSaved);
}

// ---- auto-hide buttons ---------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawAutoHideButtonBorder(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom,
                                                          int nBorderLeft, int nBorderTop, int nBorderRight,
                                                          int nBorderBottom, CQVTPAutoHideButton* pButton)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawAutoHideButtonBorder(pDC, nLeft, nTop, nRight, nBottom, nBorderLeft,
                                                             nBorderTop, nBorderRight, nBorderBottom, pButton);
        return;
    }
    if (pButton == NULL)
        return;
    // A 6-pixel strip along the docked side, 3 pixels short at each end.
    const int kDepth = 6, kInset = 3;
    CRect rect(nLeft, nTop, nRight, nBottom);
    // The masked bits are the usual bar alignments left, top, right and bottom. On the left, a
    // button from (0, 0) to (24, 80) gets the strip (0, 3) to (6, 77). With no side or several
    // sides set, nothing is drawn.
    switch (pButton->GetAlignment() & 0xF000)
    {
    case 0x1000: rect = CRect(nLeft, nTop + kInset, nLeft + kDepth, nBottom - kInset); break;
    case 0x2000: rect = CRect(nLeft + kInset, nTop, nRight - kInset, nTop + kDepth); break;
    case 0x4000: rect = CRect(nRight - kDepth, nTop + kInset, nRight, nBottom - kInset); break;
    case 0x8000: rect = CRect(nLeft + kInset, nBottom - kDepth, nRight - kInset, nBottom); break;
    default: return;
    }
    OnFillAutoHideButtonFace(pDC, rect, pButton);
}

void CQVTPVisualManagerVS2012::OnFillAutoHideButtonFace(CDC* pDC, CRect rect, CQVTPAutoHideButton* pButton)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // OnDrawAutoHideButtonBorder passes its narrow strip through here, so strip and face share
    // this choice of colour. A null button counts as inactive.
    pDC->FillSolidRect(rect, pButton != NULL && pButton->IsActive() ? ActiveAutoHideButtonColor
                                                                   : AutoHideButtonColor);
}

int CQVTPVisualManagerVS2012::BuildTabShapePoints(CRect rect, UINT nAlign, POINT** ppPoints)
{
    if (RoundedAutoHideButtons)
        return CQVTPVisualManagerVS2010::BuildTabShapePoints(rect, nAlign, ppPoints);
    const UINT nSide = nAlign & 0xF000;
    if (nSide == 0x1000)
        rect.right--;
    else if (nSide == 0x2000)
        rect.bottom--;
    // The array is allocated here and passes to the caller, who must release it with delete[]; the
    // return value is the number of points in it.
    POINT* pts = new POINT[4];
    switch (nSide)
    {
    case 0x1000: // docked left: the open side is the left edge
    case 0x4000:
        // The points run along the top, down the right and back along the bottom, leaving the left
        // edge between last and first. A left-docked rectangle from (0, 0) to (24, 80) was first
        // cut to 23, so its right side lies at 22.
        pts[0] = CPoint(rect.left, rect.top);
        pts[1] = CPoint(rect.right - 1, rect.top);
        pts[2] = CPoint(rect.right - 1, rect.bottom);
        pts[3] = CPoint(rect.left, rect.bottom);
        break;
    default: // top, bottom
        // Here the path goes down the left side, along the bottom and up the right, so the edge
        // between the last and first points is the top.
        pts[0] = CPoint(rect.left, rect.top);
        pts[1] = CPoint(rect.left, rect.bottom);
        pts[2] = CPoint(rect.right - 1, rect.bottom);
        pts[3] = CPoint(rect.right - 1, rect.top);
        break;
    }
    *ppPoints = pts;
    return 4;
}

// ---- other areas -------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnFillMainWindowBackground(CDC* pDC, CRect rect, CWnd* pWnd)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnFillMainWindowBackground(pDC, rect, pWnd);
        return;
    }
    pDC->FillRect(rect, &BrushMainBackground);
}

BOOL CQVTPVisualManagerVS2012::OnFillMDIClientArea(CDC* pDC, CRect rectClient)
{
    CWinApp* pApp = AfxGetApp();
    // The flat bar face is used only when the application's main window is an MDI frame; a missing
    // application object or main window also goes to the ancestor.
    if (!IsFullColor() || pApp == NULL || DYNAMIC_DOWNCAST(CMDIFrameWnd, pApp->m_pMainWnd) == NULL)
        return CQVTPVisualManagerVS2010::OnFillMDIClientArea(pDC, rectClient);
    pDC->FillRect(rectClient, &G.BrushBarFace);
    return TRUE;
}

void CQVTPVisualManagerVS2012::OnFillFrameArea(CObject* pOwner, CDC* pDC, CRect& rect, DWORD_PTR dwFurther)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnFillFrameArea(pOwner, pDC, rect, dwFurther);
        return;
    }
    pDC->FillRect(rect, &G.BrushBarFace);
    // Only the right and bottom edges get a line, and it lies inside the rectangle, so it has to
    // follow the fill.
    pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), G.ColorBarShadow);
    pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, G.ColorBarShadow);
}

void CQVTPVisualManagerVS2012::OnDrawSplitterBorder(CDC* pDC, CQVTPSlider* pSplitterWnd, CRect rect,
                                                    BOOL bFlag)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor() || Style == 2)
    {
        CQVTPVisualManagerVS2010::OnDrawSplitterBorder(pDC, pSplitterWnd, rect, bFlag);
        return;
    }
    // The splitter is a pane slider (a control bar) or null.
    CObject* pObject = reinterpret_cast<CObject*>(pSplitterWnd);
    CQVTPBaseControlBar* pBar = pObject != NULL ? DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pObject) : NULL;
    // The mask joins 0x1000 and 0x4000, the left and right alignments, whose splitters stand
    // upright.
    const BOOL bVertAligned = pBar != NULL && (pBar->GetBarStyle() & 0x5000) != 0;
    // Without such a bar the shape decides: 6 by 200 passes on to the gradient because 24 is less
    // than 200, while 200 by 6 gets the flat fill.
    if (!bVertAligned && rect.Width() * 4 >= rect.Height())
    {
        pDC->FillSolidRect(rect, G.ColorBarShadow);
        return;
    }

    pDC->FillRect(rect, &G.BrushBarFace);
    CRect rectColumn = rect;
    rectColumn.left = (rect.left + rect.right) / 2 - 1;
    // The right edge is computed from the new left one: a splitter from 0 to 10 gives a left of 4
    // and a right of (4 + 10) / 2 + 1 = 8.
    rectColumn.right = (rectColumn.left + rect.right) / 2 + 1;

    // One gradient over the whole frame height, so every splitter shows the same band at the
    // same screen height.
    CRect rectGradient = rectColumn;
    CWnd* pFrame = NULL;
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
    {
        CWinApp* pApp = AfxGetApp();
        pFrame = pApp != NULL ? pApp->m_pMainWnd : NULL;
        if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
            pFrame = pBar->GetTopLevelFrame();
    }
    // A frame is looked up only when the bar exists and has a window, so pBar can be used here
    // without another test. With no frame the gradient simply starts at the splitter's own top.
    if (pFrame != NULL)
    {
        CRect rectFrame;
        pFrame->GetClientRect(rectFrame);
        pFrame->ClientToScreen(rectFrame);
        // The frame's top is converted to the splitter's coordinates and is negative for a
        // splitter lower down: one starting 150 pixels below the frame's client top gets -150.
        pBar->ScreenToClient(rectFrame);
        rectGradient.top = rectFrame.top;
    }
    // The length depends only on the virtual screen, not on the splitter, since a different length
    // would shift the colours between neighbours.
    rectGradient.bottom = rectGradient.top + G.VirtualScreenRect.Height() + 10;

    const int nSaved = pDC->SaveDC();
    // The gradient rectangle is far taller than the splitter, so the clip confines it to the
    // middle column; restoring the DC removes the clip again.
    pDC->IntersectClipRect(rectColumn);
    CQVTPDrawManager dm(*pDC);
    dm.FillSplitGradient(rectGradient, G.ColorBarShadow, G.ColorBarFace, G.ColorBarFace, G.ColorBarShadow, TRUE, 50);
    pDC->RestoreDC(nSaved);
}
