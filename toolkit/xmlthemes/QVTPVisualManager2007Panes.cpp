// The Office 2007 look of pane captions, mini frame captions and borders, the caption (message)
// bar and the outlook bar's page buttons, splitter and caption.
#include "QVTPVisualManager2007.h"

#include "QVTPBaseControlBar.h"
#include "QVTPCaptionBar.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMiniFrameWnd.h"

namespace {

// The caption gradient of panes and mini frames: the caption colour to 95 % of it (active) or
// from 115 % of it back to it (inactive), bottom to top.
void FillCaptionGradient(CDC* pDC, const CRect& rect, BOOL bActive)
{
    const CQVTPGlobalData& G = qvtpGlobalData;
    const COLORREF base = bActive ? G.ColorActiveCaption : G.ColorInactiveCaption;
    // For a channel of 200 the active caption runs from 200 to about 190 and the inactive one from
    // about 230 to 200. The base colour changes ends between the two cases, which is why both
    // arguments below are conditional.
    const COLORREF other = CQVTPDrawManager::ScaleColor(base, bActive ? 95 : 115);
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, bActive ? base : other, bActive ? other : base, TRUE);
}

} // namespace

// Paints the caption and returns the text colour that suits it. Within the style rectButtons is
// not used, so the gradient also runs beneath the buttons.
COLORREF CQVTPVisualManager2007::OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                                     CRect rectButtons)
{
    // The downcast is NULL both for a null pBar and for a window of another class, so pBar needs
    // its own test. Windows that are not control bars still get the gradient; only bars used as
    // dialog controls go to the base manager.
    CQVTPBaseControlBar* pControlBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pBar);
    if (!IsStyleInForce() || pBar == NULL || (pControlBar != NULL && pControlBar->m_bIsDlgControl))
        return CQVTPVisualManager2003::OnFillDockingCaption(pDC, pBar, bActive, rectCaption, rectButtons);
    const CQVTPGlobalData& G = qvtpGlobalData;
    // An open frame in the bar face; it and the gradient run 2 pixels below the caption.
    CPen pen(PS_SOLID, 1, G.ColorBarFace);
    CPen* pOld = pDC->SelectObject(&pen);
    // Left, top and right strokes, with the bottom left open. As LineTo stops short of its end
    // point and the strokes start one pixel in, the two top corner pixels stay unpainted and the
    // corners look slightly rounded.
    pDC->MoveTo(rectCaption.left, rectCaption.bottom + 2);
    pDC->LineTo(rectCaption.left, rectCaption.top);
    pDC->MoveTo(rectCaption.left + 1, rectCaption.top);
    pDC->LineTo(rectCaption.right - 1, rectCaption.top);
    pDC->MoveTo(rectCaption.right - 1, rectCaption.top + 1);
    pDC->LineTo(rectCaption.right - 1, rectCaption.bottom + 2);
    // The local pen must leave the device context before it is destroyed at the end of the method,
    // since GDI does not delete a pen that is still selected.
    pDC->SelectObject(pOld);
    // Lies one pixel inside the frame at the left, top and right: a caption of (0, 0, 100, 20)
    // gives a gradient of (1, 1, 99, 22).
    FillCaptionGradient(pDC,
                        CRect(rectCaption.left + 1, rectCaption.top + 1, rectCaption.right - 1, rectCaption.bottom + 2),
                        bActive);
    return bActive ? G.ColorCaptionText : G.ColorInactiveCaptionText;
}

BOOL CQVTPVisualManager2007::IsFrameCaptionFlat()
{
    return IsOwnerDrawNonClientArea();
}

// A null bar is treated like one outside message bar mode and gets the ordinary caption bar text
// colour.
COLORREF CQVTPVisualManager2007::GetCaptionBarTextColor(CQVTPCaptionBar* pBar)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager::GetCaptionBarTextColor(pBar);
    return pBar != NULL && pBar->IsMessageBarMode() ? ColorCaptionBarTextMessage : ColorCaptionBarText;
}

void CQVTPVisualManager2007::OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManagerXP::OnFillCaptionBarBackground(pDC, pBar, rect);
        return;
    }
    // The value -1 stands for "no colour of its own", and a null bar is handled the same way.
    const COLORREF c = pBar != NULL ? pBar->m_clrBarBackground : (COLORREF)-1;
    const BOOL bOwn = c != (COLORREF)-1;
    // Without a colour of its own the bar takes the style's caption bar gradient, under the
    // style's caption bar text (a fixed white end would swallow the light text of a dark style).
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, bOwn ? c : ColorCaptionBarGradientDark,
                          bOwn ? CQVTPDrawManager::ScaleColor(c, 150) : ColorCaptionBarGradientLight, TRUE);
    // The frame follows the same choice as the fill. With an own colour whose channel is 100, the
    // fill runs from 100 to about 150 and the frame is about 80, darker than either end.
    const COLORREF clrFrame = bOwn ? CQVTPDrawManager::ScaleColor(c, 80) : qvtpGlobalData.ColorBarDkShadow;
    // The same colour on both edge pairs turns the 3D rectangle into a flat one-pixel frame.
    pDC->Draw3dRect(rect, clrFrame, clrFrame);
}

COLORREF CQVTPVisualManager2007::OnFillCaptionBarButton(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect,
                                                       BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled,
                                                       BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    // The base manager paints the button in every case; what follows only replaces the returned
    // text colour, so this call cannot be moved into a branch.
    const COLORREF clr = CQVTPVisualManagerXP::OnFillCaptionBarButton(pDC, pBar, rect, bIsPressed, bIsHighlighted,
                                                                      bIsDisabled, bHasDropDownArrow, bIsSysButton);
    // A highlighted button keeps the base text colour, which belongs to the highlight the base has
    // just been asked to paint. In message bar mode the others take the style's menu colours, with
    // system buttons using the menu bar's.
    if (pBar != NULL && pBar->IsMessageBarMode() && IsStyleInForce() && !bIsHighlighted)
        return bIsSysButton ? ColorMenuBarText : ColorMenuText;
    return clr;
}

// Gives the text colour back twice, through clrText and as the return value, and both are the same
// within the style. The rectangle comes by reference but is not changed here.
COLORREF CQVTPVisualManager2007::OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted,
                                                        BOOL bIsPressed, COLORREF& clrText)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
    if (HasImage(CtrlOutlookPageButton))
    {
        // The image order is normal, highlighted, pressed, then both. The combined case is tested
        // first because either single test would also match it.
        const int nImage = bIsPressed && bIsHighlighted ? 3 : bIsPressed ? 2 : bIsHighlighted ? 1 : 0;
        CtrlOutlookPageButton.Draw(pDC, rect, nImage);
    }
    else
    {
        // Gradients stand in for the same four states when there is no image. Pressed without
        // highlight runs from light to dark, the reverse of the other three, so the button looks
        // turned round.
        COLORREF clrStart = ColorBarGradientDark, clrFinish = ColorBarGradientLight;
        if (bIsPressed && bIsHighlighted)
            clrStart = ColorHighlightDnGradientDark, clrFinish = ColorHighlightDnGradientLight;
        else if (bIsPressed)
            clrStart = ColorHighlightCheckedGradientLight, clrFinish = ColorHighlightCheckedGradientDark;
        else if (bIsHighlighted)
            clrStart = ColorHighlightGradientDark, clrFinish = ColorHighlightGradientLight;
        CQVTPDrawManager dm(*pDC);
        dm.FillLinearGradient(rect, clrStart, clrFinish, TRUE);
    }
    // Pressed wins over highlighted here: a button in both states has image 3 but no text colour
    // of its own, and takes the pressed one.
    clrText = bIsPressed ? ColorOutlookPageTextPressed
              : bIsHighlighted ? ColorOutlookPageTextHighlighted
                               : ColorOutlookPageText;
    return clrText;
}

void CQVTPVisualManager2007::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                          BOOL bIsPressed)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
        return;
    }
    // Draw3dRect uses the first colour for the top and left edges and the second for the bottom
    // and right.
    pDC->Draw3dRect(rectBtn, qvtpGlobalData.ColorBtnHilite, ColorToolBarBottomLine);
}

void CQVTPVisualManager2007::OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawOutlookBarSplitter(pDC, rectSplitter);
        return;
    }
    // A splitter image replaces the whole drawing below, including the tear-off marks and the edge
    // lines.
    if (HasImage(CtrlOutlookSplitter))
    {
        CtrlOutlookSplitter.Draw(pDC, rectSplitter, 0);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rectSplitter, ColorCaptionBarGradientDark, ColorCaptionBarGradientLight, TRUE);
    CRect rectTear = rectSplitter;
    // Only the copy moves down by a pixel; the edge lines below still use the original rectangle.
    rectTear.OffsetRect(0, 1);
    ImagesTear.DrawInRect(pDC, rectTear, 0, 1, 1, CRect(), 255);
    CPen* pOld = pDC->SelectObject(&PenToolBarBottomLine);
    pDC->MoveTo(rectSplitter.left, rectSplitter.top);
    pDC->LineTo(rectSplitter.right, rectSplitter.top);
    pDC->MoveTo(rectSplitter.left, rectSplitter.bottom - 1);
    // The bottom of a rectangle lies outside it, hence the -1: a splitter from 50 to 57 has its
    // lines at 50 and 56.
    pDC->LineTo(rectSplitter.right, rectSplitter.bottom - 1);
    pDC->SelectObject(pOld);
}

void CQVTPVisualManager2007::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText)
{
    // The base fills the caption whether or not the style is in force. It also receives clrText by
    // reference, so the style's colour has to be assigned after this call to be sure it lasts.
    CQVTPVisualManager2003::OnFillOutlookBarCaption(pDC, rectCaption, clrText);
    if (IsStyleInForce())
        clrText = ColorOutlookCaptionText;
}

COLORREF CQVTPVisualManager2007::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                                       BOOL bActive)
{
    if (!IsStyleInForce())
        return CQVTPVisualManagerXP::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
    const CQVTPGlobalData& G = qvtpGlobalData;
    // The frame is tested for null before its control bar is asked for, and a null frame goes on
    // to the gradient.
    if (pFrameWnd != NULL && IsKindOfNamed(pFrameWnd->GetControlBar(), "CQVTPBaseToolBar"))
    {
        // A floating toolbar's caption is flat whether or not it is active.
        pDC->FillRect(rectCaption, const_cast<CBrush*>(&G.BrushInactiveCaption));
        // The inactive text colour is returned even when bActive is set, to match the inactive
        // brush just used.
        return G.ColorInactiveCaptionText;
    }
    FillCaptionGradient(pDC, rectCaption, bActive);
    return bActive ? G.ColorCaptionText : G.ColorInactiveCaptionText;
}

// Being in force is not enough here: only mini frames that match the task pane class name get the
// two-ring border, and the others keep the XP one.
void CQVTPVisualManager2007::OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                                   CRect rectBorderSize)
{
    if (!IsStyleInForce() || !IsKindOfNamed(pFrameWnd, "CQVTPTaskPaneMiniFrameWnd"))
    {
        CQVTPVisualManagerXP::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
        return;
    }
    DrawTwoRingBorder(pDC, rectBorder, rectBorderSize);
}

// ---- recent-file pins ---------------------------------------------------------------------------

CQVTPToolBarImages* CQVTPVisualManager2007::PinStrip()
{
    // The pins sit in the same array as the menu marks, after the check marks (0) and radio marks
    // (1).
    CQVTPToolBarImages& pins = ImagesMenuItemMarker[2];
    // NULL tells both callers to use the base pin, so measuring and drawing switch together.
    if (pins.GetImageWell() == NULL)
        return NULL;
    // Resampled once per loaded style when the screen scales its images.
    const CQVTPGlobalData& G = qvtpGlobalData;
    // Both GetPinSize and OnDrawPin come through here, so whichever runs first does the resampling
    // and the measured size is that of the scaled pin. The strip's own scale is tested so that an
    // already scaled strip is not enlarged again.
    if (G.IsImageScalingOn && G.ImageScale != 1.0 && pins.GetScale() == 1.0)
        pins.ResampleStrip(G.ImageScale);
    return &pins;
}

// Writes the size to the argument and returns it as well. Within the style bIsPinned does not
// matter, as both pin images have the strip's one image size.
CSize CQVTPVisualManager2007::GetPinSize(CSize& size, BOOL bIsPinned)
{
    CQVTPToolBarImages* pPins = IsStyleInForce() ? PinStrip() : NULL;
    if (pPins == NULL)
        return CQVTPVisualManager::GetPinSize(size, bIsPinned);
    size = pPins->GetImageSize();
    return size;
}

// Within the style image 1 is the pinned state and image 0 the unpinned one. The highlight flag
// and the two bFurther flags only reach the base manager.
void CQVTPVisualManager2007::OnDrawPin(CDC* pDC, CRect& rect, BOOL bIsPinned, BOOL bIsHighlighted, BOOL bFurther1,
                                       BOOL bFurther2, BOOL bIsDarkBackground)
{
    CQVTPToolBarImages* pPins = IsStyleInForce() ? PinStrip() : NULL;
    if (pPins == NULL)
    {
        CQVTPVisualManager::OnDrawPin(pDC, rect, bIsPinned, bIsHighlighted, bFurther1, bFurther2, bIsDarkBackground);
        return;
    }
    // The last flag argument draws the pin faded.
    pPins->DrawInRect(pDC, rect, bIsPinned ? 1 : 0, 1, 1, CRect(), bIsDarkBackground ? 100 : 255);
}
