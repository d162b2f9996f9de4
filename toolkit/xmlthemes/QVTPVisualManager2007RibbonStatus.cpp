// The Office 2007 look of the ribbon's status-bar parts and small pieces: the status-bar pane
// button, the zoom slider's channel and thumb, the progress bar, key tips and the border
// widths of the ribbon's popups. Each is one of the style's nine-grid images; without a style
// in force every operation is the Office 2003 look's with the same arguments.
#include "QVTPVisualManager2007.h"

#include "QVTPDrawManager.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonPanel.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPRibbonProgressBar.h"

#include <algorithm>

namespace {

// A menu copy of a slider or progress bar is always laid out horizontally.
BOOL IsVerticalSlider(const CQVTPRibbonSlider* pSlider)
{
    // NULL is tested first, so a missing slider counts as horizontal and the channel and thumb
    // painters can pass theirs on unchecked.
    return pSlider != NULL && (pSlider->GetStyle() & 0x2) != 0 && !pSlider->IsMenuCopy();
}

} // namespace

// ---- status-bar pane --------------------------------------------------------------------------

COLORREF CQVTPVisualManager2007::OnDrawRibbonStatusBarSlider(CDC* pDC, CObject* pOwner, CQVTPRibbonSlider* pSlider)
{
    // The element painted is the pane the bar hands over as its last argument.
    CQVTPBaseRibbonElement* pPane = pSlider;
    if (!IsStyleInForce() || pPane == NULL)
        return CQVTPVisualManager2003::OnDrawRibbonStatusBarSlider(pDC, pOwner, pSlider);
    const BOOL bHot = pPane->IsHighlighted() || pPane->IsFocused();
    const BOOL bChecked = pPane->IsChecked() != 0;
    const BOOL bPressed = pPane->IsPressed();
    if (bHot || bChecked)
    {
        CRect rect = pPane->GetRect();
        rect.DeflateRect(1, 1);
        // Image 1 is the pressed look. It shows while a hot pane is pressed, and on a checked pane
        // at rest. A checked pane that is hot but not pressed gives 0, and so does one that is
        // pressed but no longer hot.
        const BOOL bDown = (bPressed && bHot) || (!bPressed && bChecked && !bHot);
        CtrlRibbonBtnStatusPane.Draw(pDC, rect, bDown ? 1 : 0);
    }
    if (pPane->IsDisabled())
    {
        // DYNAMIC_DOWNCAST yields NULL when the parent is some other kind of bar, so such a pane
        // takes the plain disabled colour; the extended one needs a status bar that lists the
        // pane.
        const CQVTPRibbonStatusBar* pBar = DYNAMIC_DOWNCAST(CQVTPRibbonStatusBar, pPane->m_pParentBar);
        return pBar != NULL && pBar->HasElementInList(pPane) ? ColorStatusBarTextExtendedDisabled
                                                              : ColorStatusBarTextDisabled;
    }
    return bHot ? ColorToolBarTextHighlighted : ColorStatusBarText;
}

// ---- zoom slider ------------------------------------------------------------------------------

void CQVTPVisualManager2007::OnDrawRibbonSliderChannel(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawRibbonSliderChannel(pDC, pSlider, rect);
        return;
    }
    const BOOL bVert = IsVerticalSlider(pSlider);
    // The pens trade places with the orientation, in step with the !bVert flag handed to
    // DrawFramedRect; both frames below use the same pair.
    CPen& pen1 = bVert ? PenMenuSeparator2 : PenToolBarBottomLineLight;
    CPen& pen2 = bVert ? PenToolBarBottomLineLight : PenMenuSeparator2;
    DrawFramedRect(pDC, rect, pen1, pen2, !bVert);
    // Narrowed to two pixels across its middle and lengthened by two at both ends.
    if (bVert)
    {
        // For left 100 and right 120 this gives 100 + 10 - 1 = 109, so the groove covers 109 to
        // 111.
        const int x = rect.left + (rect.right - rect.left) / 2 - 1;
        rect.left = x;
        rect.right = x + 2;
        rect.InflateRect(0, 2);
    }
    else
    {
        const int y = rect.top + (rect.bottom - rect.top) / 2 - 1;
        rect.top = y;
        rect.bottom = y + 2;
        rect.InflateRect(2, 0);
    }
    DrawFramedRect(pDC, rect, pen1, pen2, !bVert);
}

void CQVTPVisualManager2007::OnDrawRibbonSliderThumb(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect,
                                                     BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawRibbonSliderThumb(pDC, pSlider, rect, bIsHighlighted, bIsPressed, bIsDisabled);
        return;
    }
    // Shape: 0 plain, 1 ticks on one side (0x4), 2 ticks on both sides (0x8).
    const DWORD dwStyle = pSlider != NULL ? pSlider->GetStyle() : 0;
    const int nShape = (dwStyle & 0x8) != 0 ? 2 : (dwStyle & 0x4) != 0 ? 1 : 0;
    // The array is filled by ReadRibbonSection in the order H, T, R, V, L. Vertical shapes 0, 1, 2
    // use entries 2, 3, 4; horizontal shapes 1 and 2 use entries 0 and 1, and the plain horizontal
    // thumb has its own renderer. Style 0x4 thus gives entry 3 on a vertical slider and entry 0 on
    // a horizontal one.
    CQVTPControlRenderer& ctrl = IsVerticalSlider(pSlider) ? CtrlRibbonSliderThumbA[nShape + 2]
                                 : nShape == 0             ? CtrlRibbonSliderThumb
                                                           : CtrlRibbonSliderThumbA[nShape - 1];
    // Disabled outranks pressed, and pressed outranks highlighted; the numbers are positions in
    // the thumb's image set.
    const int nState = bIsDisabled ? 3 : bIsPressed ? 2 : bIsHighlighted ? 1 : 0;
    ctrl.FillInterior(pDC, rect, 1, 1, nState);
}

// ---- progress bar -----------------------------------------------------------------------------

void CQVTPVisualManager2007::OnDrawRibbonProgressBar(CDC* pDC, CQVTPRibbonProgressBar* pProgress, CRect rectProgress,
                                                     CRect rectChunk, BOOL bInfiniteMode)
{
    if (!IsStyleInForce() || pProgress == NULL)
    {
        CQVTPVisualManager2003::OnDrawRibbonProgressBar(pDC, pProgress, rectProgress, rectChunk, bInfiniteMode);
        return;
    }
    const BOOL bVert = pProgress->IsVertical() && !pProgress->IsMenuCopy();
    CQVTPControlRenderer& back = bVert ? CtrlRibbonProgressBackV : CtrlRibbonProgressBack;
    // The trough is painted before any of the early returns below, so a bar with nothing to fill
    // still shows it.
    back.Draw(pDC, rectProgress, 0);
    CRect rectInner = rectProgress;
    const CRect sides = back.GetParams().m_rectSides;
    rectInner.DeflateRect(sides.left, sides.top, sides.right, sides.bottom);

    const int nMin = pProgress->GetRangeMin(), nMax = pProgress->GetRangeMax();
    if (bInfiniteMode)
    {
        if (nMax == nMin)
            return;
        // The marquee is a strip of images, one per step along the range.
        CQVTPControlRenderer& infinity = bVert ? CtrlRibbonProgressInfinityV : CtrlRibbonProgressInfinity;
        const int n = infinity.GetStateCount();
        if (n <= 0)
            return;
        // Adding 1 keeps the fraction below 1 at the maximum: with a range of 0 to 100 and 10
        // images, position 100 gives 100/101 and image 9, position 50 gives image 4. The clamp on
        // the next line covers a position outside the range.
        const double dPart = ((double)pProgress->GetPos() - nMin) / ((double)nMax - nMin + 1.0);
        const int nImage = std::max(0, std::min(n - 1, (int)(dPart * n)));
        infinity.Draw(pDC, rectInner, nImage);
        return;
    }

    CRect rectFill;
    rectFill.IntersectRect(rectChunk, rectInner);
    // Only a bar at its minimum stops here. One that has moved on but whose chunk is still empty
    // continues with its end at the starting edge, so the end piece can already show some
    // progress.
    if (rectFill.IsRectEmpty() && pProgress->GetPos() == nMin)
        return;
    const int nSaved = pDC->SaveDC();
    // Both images below are placed so that they can stick out past the inner area; this clip trims
    // them, and RestoreDC removes it again.
    pDC->IntersectClipRect(rectInner);
    CQVTPControlRenderer& normal = bVert ? CtrlRibbonProgressNormalV : CtrlRibbonProgressNormal;
    CQVTPControlRenderer& ext = bVert ? CtrlRibbonProgressNormalExtV : CtrlRibbonProgressNormalExt;
    if (bVert)
    {
        // A vertical bar fills upwards from its bottom edge: the filled part's end is its top.
        const int nEnd = rectFill.IsRectEmpty() ? rectInner.bottom : rectFill.top;
        // The image keeps the full inner height and slides instead of being stretched: with the
        // inner area from 0 to 100 and the fill's top at 70 it is drawn from 70 to 170 and clipped
        // to 70 to 100.
        normal.Draw(pDC, CRect(rectInner.left, nEnd, rectInner.right, nEnd + rectInner.Height()), 0);
        if (nEnd > rectInner.top)
        {
            const int cy = ext.GetParams().m_rectImage.Height();
            ext.Draw(pDC, CRect(rectInner.left, nEnd - cy, rectInner.right, nEnd), 0);
        }
    }
    else
    {
        // IntersectRect zeroes an empty result, so its right side would not be a usable end; the
        // left edge of the inner area is taken instead.
        const int nEnd = rectFill.IsRectEmpty() ? rectInner.left : rectFill.right;
        normal.Draw(pDC, CRect(nEnd - rectInner.Width(), rectInner.top, nEnd, rectInner.bottom), 0);
        if (nEnd < rectInner.right)
        {
            const int cx = ext.GetParams().m_rectImage.Width();
            ext.Draw(pDC, CRect(nEnd, rectInner.top, nEnd + cx, rectInner.bottom), 0);
        }
    }
    pDC->RestoreDC(nSaved);
}

// ---- key tips and popup borders --------------------------------------------------------------

void CQVTPVisualManager2007::OnDrawRibbonKeyTip(CDC* pDC, CQVTPBaseRibbonElement* pElement, CRect rect, CString str)
{
    if (!IsStyleInForce() || !HasImage(CtrlRibbonKeyTip))
    {
        CQVTPVisualManager2003::OnDrawRibbonKeyTip(pDC, pElement, rect, str);
        return;
    }
    CtrlRibbonKeyTip.Draw(pDC, rect, 0);
    const BOOL bDisabled = pElement != NULL && pElement->IsDisabled();
    const COLORREF clrOld = pDC->SetTextColor(bDisabled ? ColorRibbonKeyTipTextDisabled : ColorRibbonKeyTipText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(str, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

// Uses the CtrlRibbonBorderQAT image as the background whatever menu is passed, and a gradient
// between two bar colours when that image is not loaded. A null pDC has to leave before dm is
// built from *pDC.
void CQVTPVisualManager2007::OnFillRibbonMenuFrameBackground(CDC* pDC, CQVTPRibbonPanelMenu* pMenu, CRect rect)
{
    if (!IsStyleInForce() || pDC == NULL)
    {
        CQVTPVisualManager2003::OnFillRibbonMenuFrameBackground(pDC, pMenu, rect);
        return;
    }
    if (HasImage(CtrlRibbonBorderQAT))
    {
        CtrlRibbonBorderQAT.FillInteriorDefault(pDC, rect, 0);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, ColorBarGradientDark, ColorBarGradientLight, TRUE);
}

// Works down a ladder of popup kinds, starting with the main panel. A kind whose image supplies
// the width returns it at once; cases without an answer of their own fall through to the general
// size at the end.
int CQVTPVisualManager2007::GetRibbonPopupBorderSize(const CQVTPRibbonPanelMenu* pPopup) const
{
    if (!IsStyleInForce())
        return PopupMenuBorderSize;
    CQVTPRibbonPanelMenu* pMenu = const_cast<CQVTPRibbonPanelMenu*>(pPopup);
    const CQVTPRibbonPanelMenuBar* pBar =
        pMenu != NULL ? DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenuBar, pMenu->GetMenuBar()) : NULL;
    if (pBar != NULL)
    {
        // One number serves for the whole border, so only the left side width is read, even from
        // an image with uneven sides.
        auto sideOf = [](const CQVTPControlRenderer& ctrl) { return ctrl.GetParams().m_rectSides.left; };
        // HasImage wants a non-const reference, hence the cast. The lambda captures nothing, so
        // HasImage has to stay callable without an object.
        auto loaded = [](const CQVTPControlRenderer& ctrl) {
            return HasImage(const_cast<CQVTPControlRenderer&>(ctrl));
        };
        const CQVTPRibbonPanel* pPanel = pBar->GetPanel();
        if (pPanel != NULL && pPanel->IsMainPanel())
        {
            if (pPanel->IsNewLook())
                return sideOf(CtrlRibbonMainBack);
        }
        else if (!pBar->IsMenuLook())
        {
            if (pBar->IsQATPopup())
            {
                if (loaded(CtrlRibbonBorderQAT))
                    return sideOf(CtrlRibbonBorderQAT);
                // Without the QAT border image the width is 0, except that StyleType 10 falls
                // through to the general size.
                if (StyleType != 10)
                    return 0;
            }
            else if (pBar->GetCategory() != NULL)
                return 0; // a minimised ribbon's category
            else if (pBar->IsFloatyBar())
            {
                if (loaded(CtrlRibbonBorderFloaty))
                    return sideOf(CtrlRibbonBorderFloaty);
            }
            else if (pPanel != NULL && StyleType != 10)
                return loaded(CtrlRibbonBorderPanel) ? sideOf(CtrlRibbonBorderPanel) : 0;
        }
    }
    return GetPopupMenuBorderSize();
}
