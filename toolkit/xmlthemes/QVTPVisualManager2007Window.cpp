// The Office 2007 look's window frames: the owner-drawn non-client area of frames, MDI children,
// dialogs and property sheets (caption, skinned border, the band behind the status bar), rounded
// window regions, the activation map, and the dialog background.
#include "QVTPVisualManager2007.h"

#include "QVTPDialog.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPPopupMenu.h"
#include "QVTPPropertySheet.h"
#include "QVTPRibbonBar.h"
#include "QVTPStatusBar.h"
#include "QVTPXmlThemeSupport.h"

#include <algorithm>

namespace {

// FindFrameStatusBar compares this with GetDlgCtrlID, so a status bar created under another
// control id is not found and its frame gets no band.
const UINT kStatusBarId = 0xE801;
const UINT kStayActive = 0x20; // the class library's stay-active window flag

// The visible descendant with the status bar's id, when it is a toolkit or ribbon status bar.
CWnd* FindFrameStatusBar(CWnd* pWnd)
{
    // Depth-first walk in sibling order. The search goes down only through children that have a
    // permanent CWnd, since FromHandlePermanent gives NULL for the rest and they are passed over
    // together with their own children.
    for (HWND h = ::GetWindow(pWnd->GetSafeHwnd(), GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        CWnd* pChild = CWnd::FromHandlePermanent(h);
        if (::GetDlgCtrlID(h) == (int)kStatusBarId)
        {
            // A hidden bar, or one without a permanent CWnd, ends the search of this level with
            // NULL. The siblings after it are not looked at, though a caller one level up goes on
            // with its own next child.
            if (pChild == NULL || !::IsWindowVisible(h))
                return NULL;
            if (pChild->IsKindOf(RUNTIME_CLASS(CQVTPStatusBar)) || pChild->IsKindOf(RUNTIME_CLASS(CQVTPRibbonStatusBar)))
                return pChild;
            return NULL;
        }
        if (CWnd* pFound = pChild != NULL ? FindFrameStatusBar(pChild) : NULL)
            return pFound;
    }
    return NULL;
}

// The caption's title and document part from the window text and, for a frame that adds the
// document to its title, the frame's own title: "Doc - App" with the prefix style gives the
// document "Doc" and the title " - App".
void SplitCaptionText(CWnd* pWnd, CString& strTitle, CString& strDocument, BOOL& bPrefix)
{
    pWnd->GetWindowText(strTitle);
    strDocument.Empty();
    bPrefix = FALSE;
    const DWORD dwStyle = pWnd->GetStyle();
    // Without this style the window text is left whole as the title and the document part stays
    // empty. That is the usual result for dialogs.
    if ((dwStyle & FWS_ADDTOTITLE) == 0)
        return;
    bPrefix = (dwStyle & FWS_PREFIXTITLE) != 0;
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pWnd);
    if (pFrame == NULL)
        return;
    const CString strApp = pFrame->GetTitle();
    // With no application title there is nothing to cut off, so the whole window text becomes the
    // document part.
    if (strApp.IsEmpty())
    {
        strDocument = strTitle;
        strTitle.Empty();
        return;
    }
    const int nText = strTitle.GetLength(), nApp = strApp.GetLength();
    // The text has to be at least as long as the application title. Otherwise nText - nApp would
    // be negative and could not serve as the start of the search below.
    if (nText < nApp)
        return;
    // The three extra characters take the " - " separator along with the application title. The
    // minimum covers a frame that shows no document: for the text "App" the part is 3 characters,
    // not 6, so the document comes out empty and the title stays "App".
    const int nPart = std::min(nApp + 3, nText);
    if (bPrefix)
    {
        // The title has to stand at the very end. For "Doc - App" the lengths are 9 and 3, so Find
        // starts at 6 and must return 6; then Left(3) gives "Doc" and Right(6) gives " - App". The
        // document is taken first because the next line overwrites the text it is cut from.
        if (strTitle.Find(strApp, nText - nApp) == nText - nApp)
        {
            strDocument = strTitle.Left(nText - nPart);
            strTitle = strTitle.Right(nPart);
        }
    }
    else if (strTitle.Find(strApp) >= 0)
    {
        // The other order, title first: "App - Doc" with a part of 6 gives the document "Doc" and
        // the title "App - ". Here too the document must be cut before strTitle is shortened.
        strDocument = strTitle.Mid(nPart);
        strTitle = strTitle.Left(nPart);
    }
}

} // namespace

// Gives other source files access to the helper, which has internal linkage in the unnamed
// namespace.
void QVTPSplitCaptionText(CWnd* pWnd, CString& strTitle, CString& strDocument, BOOL& bPrefix)
{
    SplitCaptionText(pWnd, strTitle, strDocument, bPrefix);
}

CWnd* QVTPFindFrameStatusBar(CWnd* pWnd)
{
    return FindFrameStatusBar(pWnd);
}

BOOL QVTPGetStatusBarExtendedArea(CWnd* pBar, CRect& rect)
{
    // The rectangle is emptied first, so a caller whose bar is neither of the two kinds gets FALSE
    // and an empty rectangle, not stale values.
    rect.SetRectEmpty();
    if (const CQVTPStatusBar* pStatus = DYNAMIC_DOWNCAST(CQVTPStatusBar, pBar))
        return pStatus->GetExtendedArea(rect);
    if (const CQVTPRibbonStatusBar* pRibbonStatus = DYNAMIC_DOWNCAST(CQVTPRibbonStatusBar, pBar))
        return pRibbonStatus->GetExtendedArea(rect);
    return FALSE;
}

// ---- owner-drawn non-client area ------------------------------------------------------------------

BOOL CQVTPVisualManager2007::IsOwnerDrawNonClientArea()
{
    // Under glass the answer is FALSE even when the style is in force, which leaves the frame to
    // the system.
    return IsStyleInForce() && !qvtpGlobalData.IsGlassOn();
}

// Returns TRUE when this look has settled the window's shape, which includes removing the region
// of a maximized window. The region is in window coordinates, so nWidth and nHeight are those of
// the whole window.
BOOL CQVTPVisualManager2007::OnSetWindowRegion(CWnd* pWnd, int nWidth, int nHeight)
{
    CQVTPGlobalData& G = qvtpGlobalData;
    if (G.BitsPerPixel <= 8 || G.InHighContrast())
        return CQVTPVisualManager2003::OnSetWindowRegion(pWnd, nWidth, nHeight);
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !IsStyleInForce() || (G.IsGlassOn() && IsDwmCaptionEnabled()))
        return FALSE;
    // The corner ellipse is 3 pixels for popup menus and 9 for other windows. A ribbon bar gets no
    // region at all.
    int nCorner = 3;
    if (!pWnd->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenu)))
    {
        if (pWnd->IsKindOf(RUNTIME_CLASS(CQVTPRibbonBar)))
            return FALSE;
        // A maximized window must lose the region it had while restored, or its old outline would
        // go on clipping it. A NULL region does that.
        if (pWnd->IsZoomed())
        {
            ::SetWindowRgn(pWnd->GetSafeHwnd(), NULL, TRUE);
            return TRUE;
        }
        nCorner = 9;
    }
    // CreateRoundRectRgn leaves out the right and bottom edges, hence the extra pixel. For a
    // window 200 wide the right edge passed is 201, so the last column, 199, stays inside the
    // shape.
    HRGN hRgn = ::CreateRoundRectRgn(0, 0, nWidth + 1, nHeight + 1, nCorner, nCorner);
    if (hRgn == NULL)
        return FALSE;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) || IsDialogWindow(pWnd))
    {
        // Only the top corners rounded.
        HRGN hBottom = ::CreateRectRgn(0, nCorner, nWidth, nHeight);
        if (hBottom != NULL)
        {
            ::CombineRgn(hRgn, hRgn, hBottom, RGN_OR);
            ::DeleteObject(hBottom);
        }
    }
    // After a successful call the system owns the region and it must not be deleted or used again
    // here. Only on failure is the handle still ours to free.
    if (::SetWindowRgn(pWnd->GetSafeHwnd(), hRgn, TRUE) == 0)
    {
        ::DeleteObject(hRgn);
        return FALSE;
    }
    return TRUE;
}

void CQVTPVisualManager2007::OnActivateApp(CWnd* pWnd, BOOL bActive)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || (qvtpGlobalData.IsGlassOn() && IsDwmCaptionEnabled()))
        return;
    // A disabled window is recorded as inactive whatever the caller passes. The state is stored
    // before the message goes out, because SendMessage returns only after the frame has been
    // handled.
    ActiveStates.SetAt(pWnd->GetSafeHwnd(), pWnd->IsWindowEnabled() ? bActive : FALSE);
    pWnd->SendMessage(WM_NCPAINT, 0, 0);
}

BOOL CQVTPVisualManager2007::OnNcActivate(CWnd* pWnd, BOOL bActive)
{
    // FALSE here means nothing was recorded or repainted; TRUE below means this look has taken
    // care of the activation change.
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || (qvtpGlobalData.IsGlassOn() && IsDwmCaptionEnabled()))
        return FALSE;
    BOOL bState = bActive;
    // The disabled test comes first and wins over the stay-active flag. An enabled window with
    // that flag is recorded as active even when bActive is FALSE.
    if (!pWnd->IsWindowEnabled())
        bState = FALSE;
    else if ((pWnd->m_nFlags & kStayActive) != 0)
        bState = TRUE;
    ActiveStates.SetAt(pWnd->GetSafeHwnd(), bState);
    pWnd->SendMessage(WM_NCPAINT, 0, 0);
    return TRUE;
}

CSize CQVTPVisualManager2007::GetNcBtnSize(CSize& size, BOOL bSmall)
{
    // Index 1 holds the small buttons' size, index 0 the normal one. The size is handed back both
    // through the parameter and as the return value.
    size = CaptionButtonSize[bSmall ? 1 : 0];
    return size;
}

BOOL CQVTPVisualManager2007::OnNcPaint(CWnd* pWnd, const CObList& lstSysButtons, CRect rectRedraw)
{
    if (!IsStyleInForce() || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    // A window DC covers the whole window with its origin at the window's top left corner, which
    // is why the painting below works in window coordinates.
    CWindowDC dc(pWnd);
    if (dc.GetSafeHdc() == NULL)
        return FALSE;
    // PaintNonClient changes the clipping and can return early, so its clip changes are undone
    // here, in one place, and not at each of its exits.
    const int nSaved = dc.SaveDC();
    PaintNonClient(&dc, pWnd, lstSysButtons, rectRedraw);
    dc.RestoreDC(nSaved);
    dc.SelectClipRgn(NULL);
    return TRUE;
}

// Sets up the clipping and gives the window and client rectangles in window coordinates, together
// with the ribbon that replaces the caption, or NULL when there is none.
CQVTPVisualManager2007::NcPaintArea CQVTPVisualManager2007::PrepareNcPaint(CDC* pDC, CWnd* pWnd,
                                                                           const CRect& rectRedraw) const
{
    // An empty redraw rectangle means no limit. The limit has to be selected before the client
    // area is excluded below, since SelectClipRgn replaces the clip region and would bring the
    // client area back.
    if (!rectRedraw.IsRectEmpty())
    {
        CRgn rgnRedraw;
        rgnRedraw.CreateRectRgnIndirect(rectRedraw);
        pDC->SelectClipRgn(&rgnRedraw);
    }
    NcPaintArea area;
    CQVTPRibbonBar* pRibbon = GetFrameRibbonBar(pWnd);
    area.pRibbonCaption = pRibbon != NULL && pRibbon->GetSafeHwnd() != NULL && pRibbon->IsWindowVisible() &&
                                  pRibbon->IsReplaceFrameCaption()
                              ? pRibbon
                              : NULL;
    pWnd->GetWindowRect(area.rectWindow);
    pWnd->GetClientRect(area.rectClient);
    pWnd->ClientToScreen(area.rectClient);
    // Both rectangles are moved by the window's screen position. With the window at (100, 50) and
    // the client area starting at (108, 80), the client's corner becomes (8, 30). The client is
    // moved first because the next line sets the window's corner to zero.
    area.rectClient.OffsetRect(-area.rectWindow.TopLeft());
    area.rectWindow.OffsetRect(-area.rectWindow.TopLeft());
    pDC->ExcludeClipRect(area.rectClient);
    return area;
}

// An off-screen copy of the caption that lasts as long as the object: the constructor copies the
// present pixels in and the destructor writes the result back. The target DC must outlive it, and
// drawing into the buffer counts from (0, 0), not from the caption's position.
CQVTPVisualManager2007::NcCaptionBuffer::NcCaptionBuffer(CDC* pTarget, const CRect& rectCaption)
    : m_pTarget(pTarget), m_rectCaption(rectCaption)
{
    const CSize size = rectCaption.Size();
    m_dc.CreateCompatibleDC(pTarget);
    m_bmp.CreateCompatibleBitmap(pTarget, size.cx, size.cy);
    m_pOldBmp = m_dc.SelectObject(&m_bmp);
    m_dc.BitBlt(0, 0, size.cx, size.cy, pTarget, rectCaption.left, rectCaption.top, SRCCOPY);
}

CQVTPVisualManager2007::NcCaptionBuffer::~NcCaptionBuffer()
{
    m_pTarget->BitBlt(m_rectCaption.left, m_rectCaption.top, m_rectCaption.Width(), m_rectCaption.Height(), &m_dc, 0,
                      0, SRCCOPY);
    // The old bitmap goes back in before the members are destroyed, because GDI does not delete a
    // bitmap that is still selected into a DC.
    m_dc.SelectObject(m_pOldBmp);
}

// Paints from the top down: the caption first, then the border beneath it, then the status bar's
// band over that border. The client area is already clipped out, and the caption is clipped out
// once drawn, so later steps cannot paint over either.
void CQVTPVisualManager2007::PaintNonClient(CDC* pDC, CWnd* pWnd, const CObList& lstSysButtons, CRect rectRedraw)
{
    const HWND hWnd = pWnd->GetSafeHwnd();
    const NcPaintArea area = PrepareNcPaint(pDC, pWnd, rectRedraw);
    CQVTPRibbonBar* pRibbon = area.pRibbonCaption;
    const BOOL bRibbonCaption = pRibbon != NULL;
    const CRect rectWindow = area.rectWindow;
    const CRect rectClient = area.rectClient;

    const BOOL bActive = IsWindowActive(pWnd);
    const DWORD dwStyle = pWnd->GetStyle();
    const DWORD dwStyleEx = pWnd->GetExStyle();
    CSize border(0, 0);
    qvtpGlobalUtils.GetFrameBorderSize(border, dwStyle);
    const BOOL bDialog = IsDialogWindow(pWnd);
    const BOOL bMDIChild = pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd));
    const BOOL bIconic = ::IsIconic(hWnd);
    const BOOL bZoomed = ::IsZoomed(hWnd);
    const UINT nState = bActive ? 0 : 1;

    // The caption starts as just the top border. A minimized window keeps the full rectangle,
    // because all that shows of it is its caption.
    CRect rectCaption = rectWindow;
    if (!bIconic)
        rectCaption.bottom = rectCaption.top + border.cy;

    if (bRibbonCaption)
    {
        // When the ribbon stands in for the caption of a maximized window, nothing is painted
        // here.
        if (bZoomed)
            return;
        rectCaption.bottom += pRibbon->GetCaptionHeight();
        // Above 19 the renderer draws the caption whole. For lower style types the middle is
        // filled with a gradient inside the renderer's side widths and only the frame is drawn on
        // top of it.
        if (StyleType > 19)
            CtrlMainBorderCaption.Draw(pDC, rectCaption, nState);
        else
        {
            const CRect corners = CtrlMainBorderCaption.GetParams().m_rectSides;
            CRect rectFill = rectCaption;
            rectFill.DeflateRect(corners.left, corners.top, corners.right, corners.bottom);
            const COLORREF clrStart = bActive ? ColorCaptionActiveStart : ColorCaptionInactiveStart;
            const COLORREF clrFinish = bActive ? ColorCaptionActiveFinish : ColorCaptionInactiveFinish;
            CQVTPDrawManager dm(*pDC);
            dm.FillSplitGradient(rectFill, clrStart, clrFinish, clrFinish, clrStart, FALSE, 50);
            CtrlMainBorderCaption.DrawFrame(pDC, rectCaption, nState);
        }
    }
    else
    {
        if (bIconic)
            rectCaption.bottom--;
        else
            rectCaption.bottom += ::GetSystemMetrics((dwStyleEx & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
        BOOL bIconCopied = FALSE;
        HICON hIcon = qvtpGlobalUtils.CopyWindowIcon(hWnd, bIconCopied);
        CString strTitle, strDocument;
        BOOL bPrefix = FALSE;
        SplitCaptionText(pWnd, strTitle, strDocument, bPrefix);
        // A client area that starts no lower than the border leaves no room for a caption. With a
        // border of 8 and a client top of 8 the caption shrinks back to those 8 rows.
        if (!bIconic && border.cy >= rectClient.top)
            rectCaption.bottom = rectCaption.top + border.cy;
        // The caption of a maximized window grows by the border on the left, top and right; its
        // bottom edge stays where it is.
        if (bZoomed)
            rectCaption.InflateRect(border.cx, border.cy, border.cx, 0);
        DrawNcCaption(pDC, rectCaption, dwStyle, dwStyleEx, strTitle, strDocument, hIcon, bPrefix, bActive,
                      CaptionTextCenter, lstSysButtons);
        // The icon is destroyed only when CopyWindowIcon reports a copy. Otherwise the handle is
        // not ours to free.
        if (bIconCopied && hIcon != NULL)
            ::DestroyIcon(hIcon);
        if (bZoomed)
            return;
    }

    CRect rectBorder = rectWindow;
    // The border starts where the caption ends, and the caption is taken out of the clip region so
    // that the frame drawn next cannot touch it.
    rectBorder.top = rectCaption.bottom;
    pDC->ExcludeClipRect(rectCaption);
    BOOL bStatusBand = FALSE;
    // Three kinds of border: plain frames take the main border, dialogs their own one when its
    // image is loaded, and MDI children, as well as dialogs without that image, the MDI child
    // border. Dialogs get no status band.
    if (!bMDIChild && !bDialog)
    {
        CtrlMainBorder.DrawFrame(pDC, rectBorder, nState);
        bStatusBand = TRUE;
    }
    else if (bDialog && !bMDIChild && HasImage(CtrlDialogBorder))
        CtrlDialogBorder.DrawFrame(pDC, rectBorder, nState);
    else
    {
        if (bDialog)
        {
            // The area between caption and edge gets the dialog's background, except for one pixel
            // at the left, right and bottom. It is then clipped out, so the border drawn next
            // reaches only that outer pixel.
            const CRect rectInside(rectBorder.left + 1, rectBorder.top, rectBorder.right - 1, rectBorder.bottom - 1);
            pDC->FillRect(rectInside, &GetDlgBackBrush(pWnd));
            pDC->ExcludeClipRect(rectInside);
        }
        CtrlMDIChildBorder.DrawFrame(pDC, rectBorder, nState);
        bStatusBand = !bDialog;
    }

    if (bStatusBand)
    {
        // The band behind the status bar continues its background through the bottom border.
        CWnd* pStatus = FindFrameStatusBar(pWnd);
        if (pStatus != NULL)
        {
            CRect rectBar;
            pStatus->GetClientRect(rectBar);
            // An extended ribbon status bar reaches over the bottom border itself.
            const CQVTPRibbonStatusBar* pRibbonStatus = DYNAMIC_DOWNCAST(CQVTPRibbonStatusBar, pStatus);
            const int nBorder = pRibbonStatus != NULL && pRibbonStatus->IsExtendedStatusBar() ? 0 : border.cy;
            // With a window 600 high, a border of 8 and a bar 22 high, the band runs from 570 to
            // 600. The client area is clipped out, so just the parts beside and below the bar
            // show.
            const CRect rectBand(rectWindow.left, rectWindow.bottom - nBorder - rectBar.Height(), rectWindow.right,
                                 rectWindow.bottom);
            CtrlStatusBarBack.Draw(pDC, rectBand, nState);
            // The extended area's own band, from its left edge (the bar's right edge standing at
            // the window's right border) to the window's right edge.
            CRect rectArea;
            if (QVTPGetStatusBarExtendedArea(pStatus, rectArea))
            {
                CRect rectExt = rectBand;
                // Converts the area from the bar's coordinates. With a window 800 wide, a border
                // of 8 and an area from 500 to 780, the left edge becomes 500 + 800 - 780 - 8 =
                // 512, which puts the area's 280 pixels right up against the border at 792.
                rectExt.left = rectArea.left + rectWindow.right - rectArea.right - border.cx;
                // The band then starts further left by the width of the image's left corner, so
                // the corner lies outside the area itself.
                rectExt.left -= CtrlStatusBarBackExt.GetParams().m_rectCorners.left;
                CtrlStatusBarBackExt.Draw(pDC, rectExt, nState);
            }
        }
    }
}

// ---- dialog background --------------------------------------------------------------------------------

BOOL CQVTPVisualManager2007::OnFillDialog(CDC* pDC, CWnd* pDlg, CRect rect)
{
    if (!IsStyleInForce() || BrushDlgBack.GetSafeHandle() == NULL)
        return CQVTPVisualManager2003::OnFillDialog(pDC, pDlg, rect);
    pDC->FillRect(rect, &GetDlgBackBrush(pDlg));
    return TRUE;
}

CBrush& CQVTPVisualManager2007::GetDlgBackBrush(CWnd* pDlg)
{
    // The reference is to the manager's own brush, so callers may paint with it but must not
    // delete it.
    if (BrushDlgBack.GetSafeHandle() != NULL)
        return BrushDlgBack;
    return CQVTPVisualManager2003::GetDlgBackBrush(pDlg);
}

void CQVTPVisualManager2007::OnDrawDlgSizeBox(CDC* pDC, CWnd* pDlg, CRect rectSizeBox)
{
    CQVTPDialog* pDialog = DYNAMIC_DOWNCAST(CQVTPDialog, pDlg);
    if (IsStyleInForce() && pDialog != NULL && pDialog->IsThemePaintingOn())
    {
        // There is no status bar here, so the size box routine is called with NULL for it and
        // draws from the rectangle alone.
        OnDrawStatusBarSizeBox(pDC, NULL, rectSizeBox);
        return;
    }
    CQVTPVisualManager2003::OnDrawDlgSizeBox(pDC, pDlg, rectSizeBox);
}
