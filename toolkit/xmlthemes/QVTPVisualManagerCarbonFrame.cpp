// The Carbon look's window frames: the non-client area of frames, MDI children, dialogs and
// property sheets painted from separate caption, side and top/bottom pieces, caption buttons with
// normal and hot backgrounds, rounded window regions, floating mini frames and floating toolbars,
// and the docking-pane and MDI system buttons. Without the style in force each operation is the
// older look's.
#include "QVTPVisualManagerCarbon.h"

#include "QVTPCaptionButton.h"
#include "QVTPDialog.h"
#include "QVTPDlgImpl.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPropertySheet.h"
#include "QVTPRibbonBar.h"
#include "QVTPXmlThemeSupport.h"

#include <algorithm>

namespace {

// Bits tested in the nStyle argument of OnDrawMenuSystemButton(). Both can be set at once, and
// disabled then wins.
const UINT kStyleDisabled = 0x40000, kStylePressed = 0x20000;

// The height of one image of a renderer (the pieces are drawn one image high along an edge).
int ImageHeight(const CQVTPControlRenderer& ctrl)
{
    return ctrl.GetParams().m_rectImage.Height();
}

} // namespace

// ---- caption buttons ------------------------------------------------------------------------

void CQVTPVisualManagerCarbon::DrawNcBtn(CDC* pDC, const CRect& rect, UINT nCommand, int nState, BOOL /*bSmall*/,
                                         BOOL bActive, BOOL /*bMDI*/, BOOL bEnabled)
{
    // Close has its own resting and hot pictures; the other commands share one pair. Element 0 of
    // each renderer and image array is the one used here, and OnUpdateNcButtons() takes the button
    // sizes from the same resting renderers.
    const BOOL bClose = nCommand == SC_CLOSE;
    CQVTPControlRenderer& back = bClose ? CtrlSysBtnBackCloseLive[0] : CtrlSysBtnBack[0];
    CQVTPControlRenderer& hot = bClose ? CtrlSysBtnBackCloseHot[0] : CtrlSysBtnBackHot[0];
    CQVTPToolBarImages* pGlyphs = NULL;
    // A command without a case leaves pGlyphs NULL. Such a button still gets its background and
    // hot picture, and the method then returns before the glyph.
    switch (nCommand)
    {
    case SC_CLOSE:
        pGlyphs = &ImagesSysBtnClose[0];
        break;
    case SC_MINIMIZE:
        pGlyphs = &ImagesSysBtnMinimize[0];
        break;
    case SC_MAXIMIZE:
        pGlyphs = &ImagesSysBtnMaximize[0];
        break;
    case SC_RESTORE:
        pGlyphs = &ImagesSysBtnRestore[0];
        break;
    case SC_CONTEXTHELP:
        pGlyphs = &ImagesSysBtnHelp[0];
        break;
    default:
        break;
    }

    // The resting background is drawn in every state, and the hot picture goes on top of it. State
    // 1 uses image 1 of the hot renderer and state 2 uses image 0, so the numbers do not match one
    // to one.
    back.Draw(pDC, rect, 0);
    // Dimming sits in the last branch below, so it applies to state 0 only: a hot or pressed
    // button in an inactive frame keeps its glyph at 255. The dimmed value, 189 of 255, is about
    // 74 percent.
    BYTE alpha = 255;
    if (nState == 1)
        hot.Draw(pDC, rect, 1);
    else if (nState == 2)
        hot.Draw(pDC, rect, 0);
    else if (!bActive || !bEnabled)
        alpha = 189; // a resting glyph of an inactive frame or a disabled button is dimmed
    if (pGlyphs == NULL || pGlyphs->GetCount() == 0)
        return;

    const CSize size = pGlyphs->GetImageSize();
    const CRect rectSource(CPoint(0, 0), size);
    const double scale = qvtpGlobalData.IsImageScalingOn ? qvtpGlobalData.ImageScale : 1.0;
    if (scale == 1.0)
    {
        pGlyphs->DrawInRect(pDC, rect, 0, 1, 1, rectSource, alpha);
        return;
    }
    // The scaled glyph is shrunk only when it does not fit, by one ratio for both sides so that it
    // keeps its shape. A 20 by 10 glyph at scale 2 wants 40 by 20; in a 30 by 20 button the ratio
    // is min(0.75, 1), which gives 30 by 15.
    double cx = size.cx * scale, cy = size.cy * scale;
    if (cx > rect.Width() || cy > rect.Height())
    {
        const double ratio = std::min(rect.Width() / cx, rect.Height() / cy);
        cx *= ratio;
        cy *= ratio;
    }
    // Cutting off the fraction rounds down, so the glyph stays within the size worked out above.
    // Half of the space left over goes to the left and top: 15 rows in a button 20 high start 2
    // rows down.
    const int w = (int)cx, h = (int)cy;
    const CRect rectGlyph(CPoint(rect.left + (rect.Width() - w) / 2, rect.top + (rect.Height() - h) / 2), CSize(w, h));
    pGlyphs->DrawInRect(pDC, rectGlyph, 0, 3, 3, rectSource, alpha);
}

// Gives each caption button its rectangle, from right to left in list order, so the head of the
// list ends up outermost. DrawNcCaption() later draws the buttons at these rectangles; a button
// not laid out here would be painted at an old place.
BOOL CQVTPVisualManagerCarbon::OnUpdateNcButtons(CWnd* pWnd, const CObList& lstSysButtons, CRect rectCaption)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnUpdateNcButtons(pWnd, lstSysButtons, rectCaption);
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    CSize border(0, 0);
    qvtpGlobalUtils.GetWindowBorderSize(border, pWnd->GetSafeHwnd());
    const DWORD dwStyle = pWnd->GetStyle();
    // For an ordinary frame the buttons start above the caption row, at the top of the border: a
    // caption top of 8 with a border of 8 gives 0. A maximized frame starts 2 pixels above its
    // caption top, here 6, and a minimized one always at 0.
    const int y = (dwStyle & WS_MINIMIZE) ? 0 : (dwStyle & WS_MAXIMIZE) ? rectCaption.top - 2 : rectCaption.top - border.cy;
    const CSize sizeNormal = CtrlSysBtnBack[0].GetParams().m_rectImage.Size();
    const CSize sizeClose = CtrlSysBtnBackCloseLive[0].GetParams().m_rectImage.Size();
    // The row starts 2 pixels beyond the caption's right edge. With that edge at 400, a close
    // button 45 wide covers 357 to 402, and a normal one 30 wide next to it covers 327 to 357.
    int right = rectCaption.right + 2;
    for (POSITION pos = lstSysButtons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(lstSysButtons.GetNext(pos));
        // An empty list entry is skipped before right is moved, so it leaves no gap in the row.
        if (pButton == NULL)
            continue;
        const CSize size = pButton->GetHit() == QVTP_HTCLOSE ? sizeClose : sizeNormal;
        pButton->SetRect(CRect(right - size.cx, y, right, y + size.cy));
        right -= size.cx;
    }
    return TRUE;
}

// ---- caption ------------------------------------------------------------------------------------

void CQVTPVisualManagerCarbon::DrawNcCaption(CDC* pDC, CRect rectCaption, DWORD dwStyle, DWORD dwStyleEx,
                                             const CString& strTitle, const CString& strDocument, HICON hIcon,
                                             BOOL bDocumentFirst, BOOL bActive, BOOL bCentered,
                                             const CObList& lstSysButtons)
{
    // Painting goes from back to front: background, lower edge, icon, buttons, and the title last.
    // The title has to wait because its right limit is known only after all buttons have been
    // visited.
    const BOOL bToolWindow = (dwStyleEx & WS_EX_TOOLWINDOW) != 0;
    const int h = ::GetSystemMetrics(bToolWindow ? SM_CYSMCAPTION : SM_CYCAPTION);
    CSize border(0, 0);
    qvtpGlobalUtils.GetFrameBorderSize(border, dwStyle);
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    const BOOL bMinimized = (dwStyle & WS_MINIMIZE) != 0;

    // The overlapping pieces are put together in a memory DC, so they do not appear one after
    // another on the screen. Coordinates from here on are those of the buffer and not of the
    // window, which is why the button rectangles are shifted further down.
    NcCaptionBuffer buffer(pDC, rectCaption);
    CDC& dcMem = *buffer.DC();
    const CRect rect = buffer.Rect();

    // A caption no taller than its border (a minimized frame's) has a picture of its own.
    const BOOL bShort = rect.Height() - border.cy < h;
    // The second picture is used only if the theme supplies one; otherwise a short caption gets
    // the normal picture, and no state that does not exist is asked for.
    const int nState = CtrlMainBorderCaption.GetStateCount() > 1 && bShort ? 1 : 0;
    CRect rectBack = rect;
    if (bMaximized)
        rectBack.bottom -= border.cy;
    CtrlMainBorderCaption.Draw(&dcMem, rectBack, nState);

    if (!bMinimized)
    {
        // The edge picture lies along the bottom of the caption and reaches 2 pixels into the side
        // borders. With a border of 8 it starts 6 pixels from the left, or 4 when the frame is
        // maximized.
        CRect rectEdge(rect.left + border.cx - 2, rect.bottom - ImageHeight(CtrlMainBorderTopBottom),
                       rect.right - border.cx + 2, rect.bottom);
        if (bMaximized)
            rectEdge.InflateRect(2, 0);
        CtrlMainBorderTopBottom.Draw(&dcMem, rectEdge, 0);
    }

    if (!bShort)
    {
        // The icon and text row is measured from the bottom, because a border of varying height
        // lies above it. A caption 31 high with h at 23 puts the top of the row at 7.
        const int nRowTop = rect.bottom - h - 1;
        // For a zoomed window PaintCarbonNonClient() has widened the rectangle by border.cx on
        // each side, so the content moves in by the same amount again. With a border of 8 the
        // content starts at 10 normally and at 18 when maximized.
        int xText = rect.left + border.cx + 2 + (bMaximized ? border.cx : 0);
        if (hIcon != NULL && !bToolWindow)
        {
            const CSize sizeIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
            const int x = xText;
            // The lower bound of 0 keeps an icon taller than the row from starting above it. With
            // h at 23 and an icon of 16, it starts 3 pixels down.
            const int y = nRowTop + std::max<int>(0, (h - sizeIcon.cy) / 2);
            ::DrawIconEx(dcMem.GetSafeHdc(), x, y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, NULL, DI_NORMAL);
            xText = x + sizeIcon.cx + (bMaximized ? border.cx : 4);
        }
        // Ends up as the left edge of the leftmost button. Taking the minimum makes the result
        // independent of the list order, and without buttons the title may run up to the right
        // border.
        int nLimit = rect.right - border.cx;
        for (POSITION pos = lstSysButtons.GetHeadPosition(); pos != NULL;)
        {
            CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(lstSysButtons.GetNext(pos));
            if (pButton == NULL)
                continue;
            // Translates the two flags into the states of DrawNcBtn(): 1 for pushed and focused, 2
            // for focused alone, 0 for the rest. A button that is pushed but no longer focused is
            // therefore drawn at rest.
            const int nBtnState = pButton->m_bPushed ? (pButton->m_bFocused ? 1 : 0) : (pButton->m_bFocused ? 2 : 0);
            const UINT nCommand = CaptionButtonCommand(pButton->GetHit(), dwStyle);
            // The button where the frame hits it (window coordinates): a maximised frame's caption
            // rectangle already reaches out by the border, so its origin is all to take off.
            CRect rectButton = pButton->GetRect();
            rectButton.OffsetRect(-rectCaption.left, -rectCaption.top);
            DrawNcBtn(&dcMem, rectButton, nCommand, nBtnState, FALSE, bActive, FALSE, pButton->m_bEnabled);
            nLimit = std::min<int>(nLimit, rectButton.left);
        }
        // When the icon and buttons leave no room between them, the text is dropped, as its
        // rectangle would be empty or turned inside out.
        if ((!strTitle.IsEmpty() || !strDocument.IsEmpty()) && xText < nLimit)
        {
            CFont* pOldFont = dcMem.SelectObject(&GetNcCaptionFont());
            DrawNcText(&dcMem, CRect(xText, nRowTop, nLimit - 1, rect.bottom), strTitle, strDocument, bDocumentFirst,
                       bActive, (dwStyleEx & WS_EX_LAYOUTRTL) != 0, bCentered, FALSE, 0, (COLORREF)-1);
            // The caption font is shared, so it must not stay selected in the buffer's DC when
            // that goes away.
            dcMem.SelectObject(pOldFont);
        }
    }
}

// ---- the whole non-client area --------------------------------------------------------------------

BOOL CQVTPVisualManagerCarbon::OnNcPaint(CWnd* pWnd, const CObList& lstSysButtons, CRect rectRedraw)
{
    // The NULL test comes before the fallback as well, so neither look is asked to paint without a
    // window. FALSE tells the caller that nothing was painted.
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnNcPaint(pWnd, lstSysButtons, rectRedraw);
    CWindowDC dc(pWnd);
    if (dc.GetSafeHdc() == NULL)
        return CQVTPVisualManager2003::OnNcPaint(pWnd, lstSysButtons, rectRedraw);
    // PaintCarbonNonClient() narrows the clip region and returns from several places. Saving the
    // state here and restoring it afterwards covers all of them, so the method itself need not
    // clean up the DC.
    const int nSaved = dc.SaveDC();
    PaintCarbonNonClient(&dc, pWnd, lstSysButtons, rectRedraw);
    dc.RestoreDC(nSaved);
    dc.SelectClipRgn(NULL);
    return TRUE;
}

// Paints the caption first and clips it out, then the band along the bottom, the two sides and the
// edge line above the band. A zoomed window stops after its caption. The caller must save and
// restore the DC, because the clip changes are left in place.
void CQVTPVisualManagerCarbon::PaintCarbonNonClient(CDC* pDC, CWnd* pWnd, const CObList& lstSysButtons,
                                                    CRect rectRedraw)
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
    const BOOL bIconic = ::IsIconic(hWnd);
    const BOOL bZoomed = ::IsZoomed(hWnd);

    // Starts as the whole window, and a minimized one keeps nearly all of it. For others the
    // bottom becomes the border plus the caption row: with a border of 8 and a row of 23 it lies
    // at 31.
    CRect rectCaption = rectWindow;
    if (!bIconic)
        rectCaption.bottom = rectCaption.top + border.cy;
    if (bRibbonCaption)
    {
        // A zoomed frame whose caption is the ribbon gets nothing painted here, neither caption
        // nor borders.
        if (bZoomed)
            return;
        rectCaption.bottom += pRibbon->GetCaptionHeight();
        CtrlMainBorderCaption.Draw(pDC, rectCaption, bActive ? 0 : 1);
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
        QVTPSplitCaptionText(pWnd, strTitle, strDocument, bPrefix);
        // A client area that begins within the top border leaves no room for a caption row, so the
        // caption shrinks to the border strip. DrawNcCaption() then subtracts the border, gets 0,
        // and takes its short path without icon, buttons or title.
        if (!bIconic && border.cy >= rectClient.top)
            rectCaption.bottom = rectCaption.top + border.cy;
        // Grows left, top and right but not down, so the caption still ends where the client area
        // starts. With a border of 8, a caption of (0, 0, 1000, 31) becomes (-8, -8, 1008, 31).
        if (bZoomed)
            rectCaption.InflateRect(border.cx, border.cy, border.cx, 0);
        DrawNcCaption(pDC, rectCaption, dwStyle, dwStyleEx, strTitle, strDocument, hIcon, bPrefix, bActive,
                      CaptionTextCenter, lstSysButtons);
        // Only a copied icon belongs to this method; otherwise the handle is still the window's
        // and must stay alive. The clean-up stands before the return for zoomed windows, or the
        // copy would leak there.
        if (bIconCopied && hIcon != NULL)
            ::DestroyIcon(hIcon);
        if (bZoomed)
            return;
    }
    // Keeps the pieces below from painting over the finished caption.
    pDC->ExcludeClipRect(rectCaption);

    // The band along the bottom: behind the status bar, or the bottom border alone.
    CWnd* pStatus = QVTPFindFrameStatusBar(pWnd);
    CRect rectBand = rectWindow;
    if (pStatus != NULL)
    {
        CRect rectBar;
        pStatus->GetClientRect(rectBar);
        // GetClientRect() gives a rectangle starting at 0, so only its height is of use. In a
        // window 600 high, a bar of 22 and a border of 8 put the top of the band at 570.
        rectBand.top = rectWindow.bottom - rectBar.Height() - border.cy;
        CtrlStatusBarBack.Draw(pDC, rectBand, 0);
    }
    else
        rectBand.top = rectWindow.bottom - border.cy;

    // The sides run exactly from the caption to the band, so both rectangles must be settled
    // before this point.
    CtrlMainBorderLeft.Draw(pDC, CRect(rectWindow.left, rectCaption.bottom, rectWindow.left + border.cx, rectBand.top), 0);
    CtrlMainBorderRight.Draw(pDC, CRect(rectWindow.right - border.cx, rectCaption.bottom, rectWindow.right, rectBand.top),
                             0);

    // With a status bar the band has already been filled with its background. Without one, the
    // kind of window picks the picture, and an MDI child is tested first.
    if (pStatus == NULL)
    {
        if (pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
            CtrlMDIChildBorder.Draw(pDC, rectBand, 0);
        else if (bDialog && !HasImage(CtrlDialogBorder))
        {
            // A dialog without a border picture of its own: its background up to the border.
            const CRect rectInside(rectWindow.left + 1, rectCaption.bottom, rectWindow.right - 1, rectWindow.bottom - 1);
            pDC->FillRect(rectInside, &GetDlgBackBrush(pWnd));
            // With the inside clipped out, the border picture can only show in the one-pixel rim
            // that the fill left free. The return that follows also skips the edge line, which the
            // other kinds of window get.
            pDC->ExcludeClipRect(rectInside);
            CtrlMDIChildBorder.Draw(pDC, rectBand, 0);
            return;
        }
        else if (bDialog)
            CtrlDialogBorder.Draw(pDC, rectBand, 0);
        else
            CtrlMainBorder.Draw(pDC, rectBand, 0);
    }

    if (!bIconic)
    {
        const int n = CtrlMainBorderTopBottom.GetStateCount();
        const CRect rectEdge(rectWindow.left + border.cx - 2, rectBand.top, rectWindow.right - border.cx + 2,
                             rectBand.top + ImageHeight(CtrlMainBorderTopBottom));
        // The caption uses state 0 of this picture and the bottom uses the first state of the
        // second half: 2 states give 1, 4 give 2. With a single state both use the same image.
        CtrlMainBorderTopBottom.Draw(pDC, rectEdge, n / 2);
    }
}

// Returns TRUE when a region was set or cleared here, and FALSE when the window was left alone or
// the call failed. The first test looks at the screen and not at the style.
BOOL CQVTPVisualManagerCarbon::OnSetWindowRegion(CWnd* pWnd, int nWidth, int nHeight)
{
    CQVTPGlobalData& G = qvtpGlobalData;
    if (G.BitsPerPixel <= 8 || G.InHighContrast())
        return CQVTPVisualManager2007::OnSetWindowRegion(pWnd, nWidth, nHeight);
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !IsOwnerDrawNonClientArea() ||
        (G.IsGlassOn() && IsDwmCaptionEnabled()) || pWnd->IsKindOf(RUNTIME_CLASS(CQVTPRibbonBar)))
        return FALSE;
    // A maximized window must lose the region it had before, or its corners would stay cut off and
    // the old size would go on clipping it.
    if (pWnd->IsZoomed())
    {
        ::SetWindowRgn(pWnd->GetSafeHwnd(), NULL, TRUE);
        return TRUE;
    }
    // Every window, popup menus too, gets the same rounding.
    const int nCorner = 9;
    // The extra pixel makes up for the rounded region ending short of its right and bottom
    // coordinates.
    HRGN hRgn = ::CreateRoundRectRgn(0, 0, nWidth + 1, nHeight + 1, nCorner, nCorner);
    if (hRgn == NULL)
        return FALSE;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) || IsDialogWindow(pWnd))
    {
        // Adding a plain rectangle from row 9 down squares off the lower corners, so MDI children
        // and dialogs are rounded at the top only. If it cannot be created, the window simply
        // keeps four rounded corners.
        HRGN hBottom = ::CreateRectRgn(0, nCorner, nWidth, nHeight);
        if (hBottom != NULL)
        {
            ::CombineRgn(hRgn, hRgn, hBottom, RGN_OR);
            ::DeleteObject(hBottom);
        }
    }
    // After a successful call the system owns the region and it must not be deleted or used again.
    // Only on failure does the handle still belong to this method.
    if (::SetWindowRgn(pWnd->GetSafeHwnd(), hRgn, TRUE) == 0)
    {
        ::DeleteObject(hRgn);
        return FALSE;
    }
    return TRUE;
}

// ---- frame areas, pane caption buttons and MDI system buttons ------------------------------------

void CQVTPVisualManagerCarbon::OnFillFrameArea(CObject* pOwner, CDC* pDC, CRect& rect, DWORD_PTR dwFurther)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillFrameArea(pOwner, pDC, rect, dwFurther);
        return;
    }
    pDC->FillRect(rect, &qvtpGlobalData.BrushBarFace);
    // Giving the same colour for both pairs of sides turns the 3D rectangle into a flat outline.
    // It has to follow the fill, which covers the same rectangle.
    pDC->Draw3dRect(rect, qvtpGlobalData.ColorBarShadow, qvtpGlobalData.ColorBarShadow);
}

// A disabled button goes to the XP painting even with the style in force, so the states below need
// no disabled case.
void CQVTPVisualManagerCarbon::OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                                   BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    if (!IsStyleInForce() || bDisabled || pButton == NULL)
    {
        CQVTPVisualManagerXP::OnDrawCaptionButton(pDC, pButton, bActive, bHorz, bMaximized, bDisabled, nImageID);
        return;
    }
    // An image ID of -1 means that the button chooses its own glyph. The result may be -1 again,
    // and then only the background is drawn.
    const int nGlyph = nImageID != -1 ? nImageID : pButton->GetIconID(bHorz, bMaximized);
    const BOOL bHot = pButton->m_bFocused;
    // Images 0 to 2 are for ordinary buttons and 3 to 5 for close, each in the order resting, hot,
    // pressed while hot. A close button that is pushed and hot gives 3 + 2 = 5; pushed without
    // being hot, it shows 3, the resting image.
    const int nState = (nGlyph == CQVTPMenuGlyphs::IdClose ? 3 : 0) + (pButton->m_bPushed ? (bHot ? 2 : 0) : (bHot ? 1 : 0));
    CRect rect = pButton->GetRect();
    // Trims one pixel at the top and bottom of a local copy; the rectangle stored in the button
    // stays as it is.
    rect.DeflateRect(0, 1);
    CtrlMiniSysBtn.Draw(pDC, rect, nState);
    if (nGlyph != -1)
    {
        const BOOL bLit = bActive || bHot || pButton->m_bPushed;
        CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rect, bLit ? CQVTPMenuGlyphs::ImageWhite : CQVTPMenuGlyphs::ImageGray);
    }
}

void CQVTPVisualManagerCarbon::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                      BOOL bHighlight)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2007::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle, bHighlight);
        return;
    }
    // A command other than these three returns from the switch with nothing drawn, so past it
    // nGlyph is a real glyph.
    int nGlyph = -1;
    switch (uiSystemCommand)
    {
    case SC_MINIMIZE:
        nGlyph = CQVTPMenuGlyphs::IdMinimize;
        break;
    case SC_CLOSE:
        nGlyph = CQVTPMenuGlyphs::IdClose;
        break;
    case SC_RESTORE:
        nGlyph = CQVTPMenuGlyphs::IdRestore;
        break;
    default:
        return;
    }
    const BOOL bDisabled = (nStyle & kStyleDisabled) != 0;
    const BOOL bPressed = (nStyle & kStylePressed) != 0;
    // A disabled button gets no background at all, only a dark grey glyph.
    if (!bDisabled)
    {
        // The same numbering as in OnDrawCaptionButton(): 0 resting, 1 highlighted, 2 pressed and
        // highlighted, plus 3 for close. The two methods share the picture, so a change in its
        // layout affects both.
        const int f = bPressed ? (bHighlight ? 2 : 0) : (bHighlight ? 1 : 0);
        CtrlMiniSysBtn.Draw(pDC, rect, nGlyph == CQVTPMenuGlyphs::IdClose ? f + 3 : f);
    }
    const int nColor = bDisabled ? CQVTPMenuGlyphs::ImageDkGray
                       : (bPressed || bHighlight) ? CQVTPMenuGlyphs::ImageWhite : CQVTPMenuGlyphs::ImageGray;
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rect, nColor);
}

// ---- floating mini frames and toolbars ------------------------------------------------------------

COLORREF CQVTPVisualManagerCarbon::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                                          BOOL bActive)
{
    if (!IsStyleInForce())
        return CQVTPVisualManagerXP::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
    // Not a rectangle but four border widths. The system metrics serve as defaults for a call
    // without a frame window; an existing frame replaces them with its own.
    CRect rectBorder(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME), ::GetSystemMetrics(SM_CXFRAME), 0);
    if (pFrameWnd != NULL)
        pFrameWnd->GetBorderSize(rectBorder);
    CRect rectBack = rectCaption;
    // The caption rectangle excludes the border, so the background is grown over it on three
    // sides. With borders of 4, (4, 4, 196, 20) becomes (0, 0, 200, 20); the bottom stays put, as
    // the frame's content follows there.
    rectBack.InflateRect(rectBorder.left, rectBorder.top, rectBorder.right, 0);
    CtrlMiniBorderCaption.Draw(pDC, rectBack, 0);
    // Uses the unwidened rectangle, so the edge covers the last rows of the caption and reaches 2
    // pixels past it on each side.
    CRect rectEdge(rectCaption.left - 2, rectCaption.bottom - ImageHeight(CtrlMiniBorderTopBottom),
                   rectCaption.right + 2, rectCaption.bottom);
    CtrlMiniBorderTopBottom.Draw(pDC, rectEdge, 0);
    return bActive ? ColorCaptionActiveTitleText : ColorCaptionInactiveTitleText;
}

// The Carbon path does not touch pFrameWnd, and OnDrawFloatingToolbarBorder() relies on that by
// passing NULL. The caption area is left out, as OnFillMiniFrameCaption() paints it.
void CQVTPVisualManagerCarbon::OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                                     CRect rectBorderSize)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManagerXP::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
        return;
    }
    // The sides begin below the top border and a small caption: a border of 4 and a caption of 17
    // put them 21 pixels down.
    const int top = rectBorder.top + rectBorderSize.top + ::GetSystemMetrics(SM_CYSMCAPTION);
    const int bottom = rectBorder.bottom - rectBorderSize.bottom;
    CtrlMainBorderLeft.Draw(pDC, CRect(rectBorder.left, top, rectBorder.left + rectBorderSize.left, bottom), 0);
    CtrlMainBorderRight.Draw(pDC, CRect(rectBorder.right - rectBorderSize.right, top, rectBorder.right, bottom), 0);
    CtrlMiniBorder.Draw(pDC, CRect(rectBorder.left, bottom, rectBorder.right, rectBorder.bottom), 0);
    const CRect rectEdge(rectBorder.left + rectBorderSize.left - 2, bottom, rectBorder.right - rectBorderSize.right + 2,
                         bottom + ImageHeight(CtrlMiniBorderTopBottom));
    // State 1 is the edge at the bottom; the caption draws state 0 of the same picture.
    CtrlMiniBorderTopBottom.Draw(pDC, rectEdge, 1);
}

void CQVTPVisualManagerCarbon::OnDrawFloatingToolbarBorder(CDC* pDC, CQVTPBaseToolBar* pToolBar, CRect rectBorder,
                                                           CRect rectBorderSize)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManagerXP::OnDrawFloatingToolbarBorder(pDC, pToolBar, rectBorder, rectBorderSize);
        return;
    }
    // A toolbar has no mini frame window to hand over, hence the NULL. The style test above must
    // stay: without it the older look would paint a mini frame border in place of its own toolbar
    // border.
    OnDrawMiniFrameBorder(pDC, NULL, rectBorder, rectBorderSize);
}
