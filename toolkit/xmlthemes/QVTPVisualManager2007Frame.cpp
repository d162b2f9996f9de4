// The Office 2007 look's own caption painting (caption buttons, text, the whole caption) and its
// MDI client, tooltips, scroll bars, push buttons, group boxes, list box frames, sliders and
// themed radio buttons.
#include "QVTPVisualManager2007.h"

#include "QVTPButton.h"
#include "QVTPCaptionButton.h"
#include "QVTPDlgImpl.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPScrollBar.h"
#include "QVTPSliderCtrl.h"
#include "QVTPStatic.h"

#include <algorithm>

namespace {

// DT_NOPREFIX shows an ampersand in a title as it is instead of underlining the next letter.
// DT_VCENTER works only together with DT_SINGLELINE, so the two must stay together.
const UINT kFormatCaption = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

} // namespace

// ---- caption -----------------------------------------------------------------------------------

void CQVTPVisualManager2007::DrawNcBtn(CDC* pDC, const CRect& rect, UINT nCommand, int nState, BOOL bSmall,
                                       BOOL bActive, BOOL bMDI, BOOL bEnabled)
{
    // Draws one caption button in two layers: a back for the pressed and hot states only, then a
    // glyph cut from the strip of its command. Size set 0 is the normal one and 1 the small one.
    const double scale = qvtpGlobalData.IsImageScalingOn ? qvtpGlobalData.ImageScale : 1.0;
    int nSize = bSmall ? 1 : 0;
    if (!bSmall)
    {
        // The normal glyphs only when they fit inside the back's corners.
        const CSize sizeRestore = ImagesSysBtnRestore[0].GetImageSize();
        const CRect corners = CtrlSysBtnBack[0].GetParams().m_rectCorners;
        const int cxRoom = rect.Width() - corners.left - corners.right;
        const int cyRoom = rect.Height() - corners.top - corners.bottom;
        // The restore glyph is measured whatever the command is, so buttons of equal size choose
        // the same set. With a button 30 wide, corners of 3 and a scale of 1.5, the room is 24; a
        // glyph of 17 becomes 25 and the small set is used.
        if ((int)(sizeRestore.cx * scale) > cxRoom || (int)(sizeRestore.cy * scale) > cyRoom)
            nSize = 1;
    }
    CQVTPToolBarImages* pGlyphs = NULL;
    switch (nCommand)
    {
    case SC_MINIMIZE:
        pGlyphs = &ImagesSysBtnMinimize[nSize];
        break;
    case SC_MAXIMIZE:
        pGlyphs = &ImagesSysBtnMaximize[nSize];
        break;
    case SC_CLOSE:
        pGlyphs = &ImagesSysBtnClose[nSize];
        break;
    case SC_RESTORE:
        pGlyphs = &ImagesSysBtnRestore[nSize];
        break;
    case SC_CONTEXTHELP:
        pGlyphs = &ImagesSysBtnHelp[nSize];
        break;
    default:
        break;
    }
    // Row 0 is the resting glyph, 1 the hot, 2 the pressed and 3 the inactive or disabled one. Row
    // 3 is used only without a pressed or hot state, so a hot button in an inactive window still
    // shows row 1.
    int nRow = 0;
    if (nState == 1 || nState == 2)
    {
        CQVTPControlRenderer* pBack = NULL;
        // The MDI test comes first, so from style type 20 on an MDI close button has the ribbon
        // back and not the special close back. That one is used only if the style has an image for
        // it.
        if (StyleType > 19 && bMDI)
            pBack = &CtrlRibbonBtnNormal[0];
        else if (nCommand == SC_CLOSE && HasImage(CtrlSysBtnBackClose[nSize]))
            pBack = &CtrlSysBtnBackClose[nSize];
        else
            pBack = &CtrlSysBtnBack[nSize];
        pBack->Draw(pDC, rect, nState == 1 ? 1 : 0);
        nRow = nState == 1 ? 2 : 1;
    }
    else if (!bActive || !bEnabled)
        nRow = 3;
    // An unknown command, such as the 0 from CaptionButtonCommand, has no glyph. Its back has
    // already been drawn by now.
    if (pGlyphs == NULL)
        return;

    const CSize size = pGlyphs->GetImageSize();
    // The rows lie one below the other in the strip. For a glyph of 12 by 10, row 2 is the part
    // from (0, 20) to (12, 30).
    const CRect rectSource(0, nRow * size.cy, size.cx, (nRow + 1) * size.cy);
    if (scale == 1.0)
    {
        pGlyphs->DrawInRect(pDC, rect, 0, 1, 1, rectSource, 255);
        return;
    }
    // Scaled glyphs, shrunk proportionally to fit a small button.
    double cx = size.cx * scale, cy = size.cy * scale;
    // The smaller ratio is used for both sides, which keeps the proportions. A glyph of 20 by 20
    // at scale 1.5 wants 30 by 30; in a button of 24 by 18 the ratios are 0.8 and 0.6, so it is
    // drawn 18 by 18.
    if (cx > rect.Width() || cy > rect.Height())
    {
        const double ratio = std::min(rect.Height() / cy, rect.Width() / cx);
        cx *= ratio;
        cy *= ratio;
    }
    const int w = (int)cx, h = (int)cy;
    const CRect rectGlyph(CPoint(rect.left + (rect.Width() - w) / 2, rect.top + (rect.Height() - h) / 2), CSize(w, h));
    pGlyphs->DrawInRect(pDC, rectGlyph, 0, 3, 3, rectSource, 255);
}

// Draws the title alone, or title and document side by side in their own colours. The widths are
// measured with the font selected in pDC, so the caller must select the caption font first, as
// DrawNcCaption does.
void CQVTPVisualManager2007::DrawNcText(CDC* pDC, CRect rect, const CString& strTitle, const CString& strDocument,
                                        BOOL bDocumentFirst, BOOL bActive, BOOL bIsRTL, BOOL bCentered,
                                        BOOL bOnGlass, int nGlowSize, COLORREF clrGlow)
{
    if ((strTitle.IsEmpty() && strDocument.IsEmpty()) || rect.IsRectEmpty())
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->GetTextColor();
    const UINT nFormat = kFormatCaption | (bIsRTL ? DT_RTLREADING : 0);
    const COLORREF clrTitle = GetNcCaptionTextColor(bActive, TRUE);
    const COLORREF clrDocument = GetNcCaptionTextColor(bActive, FALSE);

    // Both parts go through here with the same format. On glass the colour of the part is not
    // used, and DrawTextOnGlass gets the glow size and colour instead.
    auto drawPart = [&](const CString& str, const CRect& r, COLORREF clr) {
        if (bOnGlass)
            DrawTextOnGlass(pDC, str, r, nFormat, nGlowSize, clrGlow);
        else
        {
            pDC->SetTextColor(clr);
            CRect rectText = r;
            pDC->DrawText(str, rectText, nFormat);
        }
    };

    if (!strDocument.IsEmpty())
    {
        const CString& strFirst = bDocumentFirst ? strDocument : strTitle;
        const CString& strSecond = bDocumentFirst ? strTitle : strDocument;
        const COLORREF clrFirst = bDocumentFirst ? clrDocument : clrTitle;
        const COLORREF clrSecond = bDocumentFirst ? clrTitle : clrDocument;
        const int cxFirst = pDC->GetTextExtent(strFirst).cx;
        const int cxSecond = pDC->GetTextExtent(strSecond).cx;
        const int cxTotal = cxFirst + cxSecond;
        // Centring applies only if both parts fit: 200 pixels of text in a width of 300 moves the
        // left edge by 50. Longer text starts at the left edge, and the right edge is then cut to
        // the space there is.
        if (bCentered && cxTotal < rect.Width())
            rect.left += (rect.Width() - cxTotal) / 2;
        rect.right = std::min(rect.left + cxTotal, rect.right);

        CRect rectFirst = rect;
        // If 80 and 120 pixels of text fit, the block is 200 wide: the first part takes 120 to 200
        // and the second 0 to 120. If only 150 are free, the first part keeps its 80 at the right,
        // from 70 to 150, and the second is shortened into 0 to 70.
        if (bIsRTL)
        {
            // Laid out from the right: the first part stands after the second's width.
            if (cxTotal <= rect.Width())
                rectFirst.left = rect.left + cxSecond;
            else
                rectFirst.left = std::max(rect.left, rect.right - cxFirst);
            rectFirst.right = std::min(rectFirst.left + cxFirst, rect.right);
        }
        else
            rectFirst.right = std::min(rect.left + cxFirst, rect.right);
        drawPart(strFirst, rectFirst, clrFirst);

        CRect rectSecond = rect;
        if (bIsRTL)
            rectSecond.right = rectFirst.left;
        else
            rectSecond.left = rectFirst.right;
        // A first part that fills the whole width leaves nothing for the second, which is then
        // skipped.
        if (rectSecond.Width() > 0)
            drawPart(strSecond, rectSecond, clrSecond);
    }
    else
    {
        const int cx = pDC->GetTextExtent(strTitle).cx;
        if (bCentered && cx < rect.Width())
            rect.left += (rect.Width() - cx) / 2;
        drawPart(strTitle, rect, clrTitle);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOldText);
}

// Paints the whole caption in a buffer: back, icon, buttons, then the text in the space left over.
// The order matters, because the icon sets where the text begins and the buttons set where it
// ends.
void CQVTPVisualManager2007::DrawNcCaption(CDC* pDC, CRect rectCaption, DWORD dwStyle, DWORD dwStyleEx,
                                           const CString& strTitle, const CString& strDocument, HICON hIcon,
                                           BOOL bDocumentFirst, BOOL bActive, BOOL bCentered,
                                           const CObList& lstSysButtons)
{
    const BOOL bToolWindow = (dwStyleEx & WS_EX_TOOLWINDOW) != 0;
    const int nCaptionMetric = ::GetSystemMetrics(bToolWindow ? SM_CYSMCAPTION : SM_CYCAPTION);
    CSize border(0, 0);
    qvtpGlobalUtils.GetFrameBorderSize(border, dwStyle);
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    const BOOL bRTL = (dwStyleEx & WS_EX_LAYOUTRTL) != 0;

    NcCaptionBuffer buffer(pDC, rectCaption);
    CDC& dcMem = *buffer.DC();
    // From here on the coordinates are those of the buffer and not of the window. Everything below
    // paints into dcMem.
    const CRect rect = buffer.Rect();

    // A caption too low for the system's caption height gets only its back. With a height of 26, a
    // border of 4 and a metric of 23 just 22 rows remain, so it counts as low, and icon, buttons
    // and text are left out.
    const BOOL bLow = rect.Height() - border.cy < nCaptionMetric;
    // A renderer with more than two images has a second pair for low captions. Images 0 and 1 are
    // active and inactive, and 2 and 3 the same for a low one; a renderer with only two uses the
    // first pair for both.
    const int nBase = CtrlMainBorderAppCaption.GetStateCount() > 2 && bLow ? 2 : 0;
    const int nImage = nBase + (bActive ? 0 : 1);
    if (StyleType > 19)
    {
        CRect rectBack = rect;
        if (bMaximized)
            rectBack.bottom -= border.cy;
        CtrlMainBorderAppCaption.Draw(&dcMem, rectBack, nImage);
    }
    else
    {
        const CRect sides = CtrlMainBorderAppCaption.GetParams().m_rectSides;
        CRect rectFill = rect;
        // The gradient fills only the part inside the image's sides, and DrawFrame then adds the
        // sides around it.
        rectFill.DeflateRect(sides.left, sides.top, sides.right, sides.bottom);
        const COLORREF clrStart = bActive ? ColorCaptionActiveStart : ColorCaptionInactiveStart;
        const COLORREF clrFinish = bActive ? ColorCaptionActiveFinish : ColorCaptionInactiveFinish;
        CQVTPDrawManager dm(dcMem);
        dm.FillSplitGradient(rectFill, clrStart, clrFinish, clrFinish, clrStart, FALSE, 50);
        CtrlMainBorderAppCaption.DrawFrame(&dcMem, rect, nImage);
    }

    if (!bLow)
    {
        // The content is measured up from the bottom edge, so any extra height, such as the
        // border, stays above icon and text.
        CRect rectContent(rect.left + border.cx, rect.bottom - nCaptionMetric - 1, rect.right - border.cx, rect.bottom);
        if (hIcon != NULL && !bToolWindow)
        {
            const CSize sizeIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
            // A maximised frame moves the icon in by the border width as well, and the text then
            // starts one border width after the icon instead of 4 pixels.
            const int x = rectContent.left + 2 + (bMaximized ? border.cx : 0);
            const int y = rectContent.top + std::max<int>(0, (nCaptionMetric - sizeIcon.cy) / 2);
            ::DrawIconEx(dcMem.GetSafeHdc(), x, y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, NULL, DI_NORMAL);
            rectContent.left = x + sizeIcon.cx + (bMaximized ? border.cx : 4);
        }
        int nTextRight = rectContent.right;
        for (POSITION pos = lstSysButtons.GetHeadPosition(); pos != NULL;)
        {
            // The list holds plain CObject pointers and the cast is not checked at run time, so
            // each entry must be a CQVTPCaptionButton or NULL.
            CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(lstSysButtons.GetNext(pos));
            if (pButton == NULL)
                continue;
            // A button looks pressed only while both flags are set. One that is still pushed but
            // has lost m_bFocused is drawn at rest.
            const int nState = pButton->m_bPushed && pButton->m_bFocused ? 1 : pButton->m_bFocused ? 2 : 0;
            const UINT nCommand = CaptionButtonCommand(pButton->GetHit(), dwStyle);
            // The button where the frame hits it (window coordinates): a maximised frame's caption
            // rectangle already reaches out by the border, so its origin is all to take off.
            CRect rectButton = pButton->GetRect();
            rectButton.OffsetRect(-rectCaption.left, -rectCaption.top);
            DrawNcBtn(&dcMem, rectButton, nCommand, nState, FALSE, bActive, FALSE, pButton->m_bEnabled);
            // The smallest left edge is kept, so the order of the buttons in the list does not
            // matter. The text ends one pixel before the leftmost button.
            nTextRight = std::min<int>(nTextRight, rectButton.left);
        }
        CRect rectText(rectContent.left, rectContent.top, nTextRight - 1, rectContent.bottom);
        if ((!strTitle.IsEmpty() || !strDocument.IsEmpty()) && rectText.Width() > 0)
        {
            // Selected before the call because DrawNcText measures with the current font, and put
            // back while dcMem still exists.
            CFont* pOldFont = dcMem.SelectObject(&GetNcCaptionFont());
            DrawNcText(&dcMem, rectText, strTitle, strDocument, bDocumentFirst, bActive, bRTL, bCentered, FALSE, 0,
                       (COLORREF)-1);
            dcMem.SelectObject(pOldFont);
        }
    }

}

// The same button stands for two commands: with WS_MAXIMIZE set the maximise button restores, and
// with WS_MINIMIZE the minimise button does. Other hit codes give 0, which DrawNcBtn draws without
// a glyph.
UINT CQVTPVisualManager2007::CaptionButtonCommand(UINT nHit, DWORD dwStyle)
{
    switch (nHit)
    {
    case QVTP_HTCLOSE:
        return SC_CLOSE;
    case QVTP_HTMAXBUTTON:
        return (dwStyle & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
    case QVTP_HTMINBUTTON:
        return (dwStyle & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE;
    case QVTP_HTHELP:
        return SC_CONTEXTHELP;
    default:
        return 0;
    }
}

// ---- controls ------------------------------------------------------------------------------------

BOOL CQVTPVisualManager2007::DrawThemeRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked,
                                                  BOOL bEnabled, BOOL bPressed)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::DrawThemeRadioButton(pDC, rect, bHighlighted, bChecked, bEnabled, bPressed);
    // Images 0 to 3 are unchecked and 4 to 7 checked, each in the order normal, hot, pressed,
    // disabled. A checked, hot and pressed button gives 4 + 2 = 6. Pressed without hot is drawn as
    // normal.
    int nIndex = bChecked ? 4 : 0;
    if (!bEnabled)
        nIndex += 3;
    else if (bHighlighted)
        nIndex += bPressed ? 2 : 1;
    const BOOL bMirror = qvtpGlobalData.IsRightToLeft;
    // The renderer is a shared member, so it must be mirrored back after drawing, or the next
    // button would be drawn the wrong way round. Keeping the setting in bMirror makes both calls
    // follow the same value.
    if (bMirror)
        CtrlRibbonBtnRadio.Mirror();
    CtrlRibbonBtnRadio.FillInterior(pDC, rect, 1, 1, nIndex, 255);
    if (bMirror)
        CtrlRibbonBtnRadio.Mirror();
    return TRUE;
}

BOOL CQVTPVisualManager2007::OnFillMDIClientArea(CDC* pDC, CRect rectClient)
{
    if (!IsStyleInForce() || BrushMainClientArea.GetSafeHandle() == NULL)
        return CQVTPVisualManager2003::OnFillMDIClientArea(pDC, rectClient);
    pDC->FillRect(rectClient, &BrushMainClientArea);
    return TRUE;
}

// The tooltip type is ignored in this style, and the stored settings replace all of params. A
// style without such settings leaves them to the base class.
BOOL CQVTPVisualManager2007::GetToolTipInfo(CQVTPTooltipSettings& params, UINT nType)
{
    if (!IsStyleInForce() || !HasToolTipSettings)
        return CQVTPVisualManager2003::GetToolTipInfo(params, nType);
    params = ToolTipSettings;
    return TRUE;
}

// Must follow the same test as the OnScrollBar methods below: these return without painting when
// the style is not in force, so answering TRUE then would leave the bar undrawn.
BOOL CQVTPVisualManager2007::IsOwnerDrawScrollBar() const
{
    return IsStyleInForce();
}

BOOL CQVTPVisualManager2007::IsOwnerDrawListBoxFrame(CWnd* /*pWnd*/)
{
    return IsStyleInForce();
}

BOOL CQVTPVisualManager2007::IsTabHotTracking() const
{
    return IsStyleInForce();
}

BOOL CQVTPVisualManager2007::IsRibbonKeyTipsThemed()
{
    return IsStyleInForce();
}

namespace {

// The scroll-bar renderer index: 2 for a vertical bar, plus 1 unless the bar asks for style 2.
int ScrollIndex(CQVTPScrollBar* pScrollBar, BOOL bHorz)
{
    // A horizontal bar uses 0 or 1 and a vertical one 2 or 3. A NULL bar counts as an ordinary
    // one, so it gives 1 or 3.
    return (bHorz ? 0 : 2) + (pScrollBar != NULL && pScrollBar->m_nVisualStyle == 2 ? 0 : 1);
}

} // namespace

void CQVTPVisualManager2007::OnScrollBarFillBackground(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                                       BOOL /*bHighlighted*/, BOOL bPressed, BOOL /*bFirst*/,
                                                       BOOL /*bDisabled*/)
{
    if (!IsStyleInForce())
        return;
    CtrlScrollBarBack[ScrollIndex(pScrollBar, bHorz)].Draw(pDC, rect, bPressed ? 1 : 0);
}

// Paints the track, the button and the arrow over each other. A disabled button has no face of its
// own: its grey arrow stands directly on the track.
void CQVTPVisualManager2007::OnScrollBarDrawButton(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                                   BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled)
{
    if (!IsStyleInForce())
        return;
    const int i = ScrollIndex(pScrollBar, bHorz);
    CtrlScrollBarBack[i].Draw(pDC, rect, 0);
    const BOOL bHot = pScrollBar != NULL && pScrollBar->m_bTracked;
    if (!bDisabled)
    {
        CRect rectItem = rect;
        // From style type 20 on the face is one pixel narrower on both long sides of the bar, and
        // the track painted before shows through there.
        if (StyleType > 19)
            rectItem.DeflateRect(bHorz ? 0 : 1, bHorz ? 1 : 0);
        // Pressed comes before highlighted, and highlighted before tracked. Tracked is a flag of
        // the bar, so both of its buttons can show image 1 while only one is highlighted.
        CtrlScrollBarItem[i].Draw(pDC, rectItem, bPressed ? 3 : bHighlighted ? 2 : bHot ? 1 : 0);
    }
    const int nGlyph = bHorz ? (bFirst ? CQVTPMenuGlyphs::IdArrowLeftTab3d : CQVTPMenuGlyphs::IdArrowRightTab3d)
                             : (bFirst ? CQVTPMenuGlyphs::IdArrowUpLarge : CQVTPMenuGlyphs::IdArrowDownLarge);
    int nGlyphState = bDisabled ? CQVTPMenuGlyphs::ImageGray : CQVTPMenuGlyphs::ImageBlack2;
    // The light grey arrow is used only if style 1 is in use and an enabled bar of visual style 2
    // is not being tracked. As soon as it is tracked, the arrow turns dark.
    if (!bDisabled && GetStyle() == 1 && !bHot && pScrollBar != NULL && pScrollBar->m_nVisualStyle == 2)
        nGlyphState = CQVTPMenuGlyphs::ImageLtGray;
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rect, nGlyphState);
}

void CQVTPVisualManager2007::OnScrollBarDrawThumb(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                                  BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (!IsStyleInForce())
        return;
    const int i = ScrollIndex(pScrollBar, bHorz);
    // The track comes first, and for a disabled bar it is all that is drawn, so such a bar shows
    // no thumb.
    CtrlScrollBarBack[i].Draw(pDC, rect, 0);
    if (bDisabled)
        return;
    if (StyleType > 19)
        rect.DeflateRect(bHorz ? 0 : 1, bHorz ? 1 : 0);
    const int nImage = bPressed ? 2 : bHighlighted ? 1 : 0;
    CtrlScrollBarThumbBack[i].Draw(pDC, rect, nImage);
    const CSize sizeIcon = CtrlScrollBarThumbIcon[i].GetParams().m_rectImage.Size();
    // The grip is left out on a thumb too small for it. An icon 8 pixels high needs a thumb of at
    // least 13, since at 12 the test is 8 < 8.
    if (sizeIcon.cx < rect.Width() - 4 && sizeIcon.cy < rect.Height() - 4)
    {
        rect.OffsetRect(1, 1);
        CtrlScrollBarThumbIcon[i].FillInterior(pDC, rect, 1, 1, nImage, 255);
    }
}

// Chooses one image from all the button's states and hands the matching text colour back. A NULL
// button counts as off in every state and gets the resting image 0.
BOOL CQVTPVisualManager2007::OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton,
                                                       COLORREF& clrText)
{
    if (!IsStyleInForce())
        return CQVTPVisualManagerXP::OnDrawPushButtonFocusRect(pDC, rect, pButton, clrText);
    const BOOL bWindow = pButton != NULL && pButton->GetSafeHwnd() != NULL;
    const BOOL bPushed = pButton != NULL && pButton->IsPushed();
    const BOOL bHighlighted = pButton != NULL && pButton->IsHighlighted();
    const BOOL bChecked = pButton != NULL && pButton->IsChecked();
    const BOOL bDefault = pButton != NULL && pButton->IsDefaultButton();
    const BOOL bDisabled = bWindow && !pButton->IsWindowEnabled();
    const BOOL bFocused = bWindow && ::GetFocus() == pButton->GetSafeHwnd();

    int nImage = 6;
    if (!bDisabled)
    {
        // The default look counts only without focus and highlight. This keeps base 5 from ever
        // reaching the + 1 below, which would give 6, the disabled image. A checked default button
        // uses base 3.
        const int nBase = bChecked ? 3 : (bDefault && !bFocused && !bHighlighted) ? 5 : 0;
        nImage = nBase;
        // A focused or highlighted button takes the image after its base, so a checked one goes
        // from 3 to 4. Image 2 needs pushed and highlighted together and replaces the base,
        // whether the button is checked or not.
        if (bHighlighted || bFocused)
            nImage = bPushed && bHighlighted ? 2 : nBase + 1;
    }
    // The parent's background goes under the button first, so it shows wherever the image does not
    // cover the rectangle. This needs a real window.
    if (bWindow)
        qvtpGlobalData.PaintParentBackground(pButton, pDC);
    CtrlRibbonBtnPush.Draw(pDC, rect, nImage);
    clrText = bDisabled                      ? ColorRibbonBtnTextDisabled
              : (bHighlighted || bFocused) ? ColorRibbonBtnTextHighlighted
                                           : qvtpGlobalData.ColorBarText;
    return TRUE;
}

void CQVTPVisualManager2007::OnDrawGroup(CDC* pDC, CQVTPGroup* pGroup, CRect rect, const CString& strName)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager::OnDrawGroup(pDC, pGroup, rect, strName);
        return;
    }
    const CSize sizeText = pDC->GetTextExtent(strName);
    CRect rectFrame = rect;
    // An empty caption still lowers the frame by half a line.
    rectFrame.top += strName.IsEmpty() ? pDC->GetTextExtent(_T("A")).cy / 2 : sizeText.cy / 2;
    // Half a line is the margin on both sides. A caption of 60 by 16 gives h = 8 and a gap from 8
    // to 76, in which the centred text keeps 4 pixels free at each end.
    const int h = sizeText.cy / 2;
    const CRect rectText(rect.left + h, rect.top, rect.left + sizeText.cx + 2 * h, rect.top + sizeText.cy);
    // Cutting the caption out of the clip region breaks the frame line behind the text. The clip
    // is lifted again before the text is drawn, or the caption would be cut out as well.
    if (!strName.IsEmpty())
        pDC->ExcludeClipRect(rectText);
    CtrlRibbonBtnGroup.DrawFrame(pDC, rectFrame, 0);
    pDC->SelectClipRgn(NULL);
    if (strName.IsEmpty())
        return;
    CRect rectDraw = rectText;
    if (pGroup != NULL && pGroup->m_bOnGlass)
        DrawTextOnGlass(pDC, strName, rectDraw, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOCLIP, 10,
                        qvtpGlobalData.ColorBarText);
    else
        pDC->DrawText(strName, rectDraw, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOCLIP);
}

// The frame uses two pens of width 0, which GDI draws one pixel wide in any mapping mode. They
// live only until this method returns.
void CQVTPVisualManager2007::OnDrawListBoxFrame(CDC* pDC, CWnd* /*pWnd*/, CRect rect, BOOL bFlag)
{
    if (!IsStyleInForce())
        return;
    CPen penDark(PS_SOLID, 0, qvtpGlobalData.ColorBarShadow);
    CPen penLight(PS_SOLID, 0, qvtpGlobalData.ColorBarLight);
    DrawFramedRect(pDC, rect, penDark, penLight, bFlag);
}

void CQVTPVisualManager2007::OnDrawSliderChannelCtrl(CDC* pDC, CQVTPSliderCtrl* pSlider, BOOL bVert, CRect rect,
                                                     BOOL bDrawOnGlass)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager::OnDrawSliderChannelCtrl(pDC, pSlider, bVert, rect, bDrawOnGlass);
        return;
    }
    DrawFramedRect(pDC, rect, PenToolBarBottomLineLight, PenMenuSeparator2, !bVert);
}

void CQVTPVisualManager2007::OnDrawSliderThumbCtrl(CDC* pDC, CQVTPSliderCtrl* pSlider, CRect rect,
                                                   BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled,
                                                   BOOL bVert, BOOL bLeftTop, BOOL bRightBottom, BOOL bDrawOnGlass)
{
    // Both flags give 1, left-top alone 2, and anything else 0; a vertical slider adds 3. The
    // highest index is 5, so CtrlSliderThumb needs at least six entries.
    int nIndex = bLeftTop && bRightBottom ? 1 : bLeftTop ? 2 : 0;
    if (bVert)
        nIndex += 3;
    CQVTPControlRenderer& renderer = CtrlSliderThumb[nIndex];
    const CRect sides = renderer.GetParams().m_rectSides;
    // The thumb must be larger than the fixed sides of its image, or no middle would be left to
    // stretch. Sides of 4 and 4 need a width of at least 9, and a smaller thumb goes to the base
    // class.
    if (!IsStyleInForce() || sides.left + sides.right >= rect.Width() || sides.top + sides.bottom >= rect.Height())
    {
        CQVTPVisualManager::OnDrawSliderThumbCtrl(pDC, pSlider, rect, bIsHighlighted, bIsPressed, bIsDisabled, bVert,
                                                  bLeftTop, bRightBottom, bDrawOnGlass);
        return;
    }
    renderer.Draw(pDC, rect, bIsDisabled ? 3 : bIsPressed ? 2 : bIsHighlighted ? 1 : 0);
}
