// The Scenic look of controls outside the ribbon: ribbon combo drop buttons, the message bar
// and its buttons, the outlook caption, coloured tabs, list box selection, the calculator, the
// search edit's clear button, status-bar text and tooltips. Each painter falls back to the
// native look when the style is not in force.
#include "QVTPVisualManagerScenic.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPButton.h"
#include "QVTPCalculator.h"
#include "QVTPCaptionBar.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPItemList.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPXmlThemeSupport.h"

namespace {

// Passing one colour for both the light and the dark sides turns the 3D rectangle into a plain
// single-colour frame.
void FrameRect(CDC* pDC, const CRect& rect, COLORREF clr) { pDC->Draw3dRect(rect, clr, clr); }

// A dialog bar that does not ask for the theme's look.
bool IsPlainDialogBar(const CQVTPBaseControlBar* pBar)
{
    // A null bar is not counted as plain, so the calculator painters still use the style when they
    // are given no calculator.
    return pBar != NULL && pBar->m_bIsDlgControl && !pBar->m_bVisualManagerStyle;
}

// The message bar with a colour of its own, which the style paints.
bool IsColouredMessageBar(const CQVTPCaptionBar* pBar)
{
    // The null test comes first, so a true result also tells the caller that pBar may be
    // dereferenced.
    return pBar != NULL && pBar->IsMessageBarMode() && pBar->m_clrBarBackground != (COLORREF)-1;
}

} // namespace

// ---- combo drop button -----------------------------------------------------------------------

void CQVTPVisualManagerScenic::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                     BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    // The style's image is meant for ribbon combos; a missing button or one without the ribbon
    // look goes to the native painter even when the style is in force.
    if (!IsStyleInForce() || pButton == NULL || !pButton->IsRibbonLook())
    {
        CQVTPWinXPVisualManager::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // The bottom is saved because the rectangle is widened for the image and then narrowed for the
    // arrow. With top 10, right 50 and bottom 30, the image covers 9 to 31 and reaches 51, while
    // the arrow is centred between 10 and 28 with right back at 50.
    const int nBottom = rect.bottom;
    rect.top--;
    rect.right++;
    rect.bottom++;
    // The image index follows a fixed priority: disabled (3) wins over dropped (2), which wins
    // over highlighted (1), and 0 is the normal look.
    CtrlRibbonComboBoxBtn.Draw(pDC, rect, bDisabled ? 3 : bIsDropped ? 2 : bIsHighlighted ? 1 : 0);
    rect.top++;
    rect.right--;
    rect.bottom = nBottom - 2;
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rect,
                                  bDisabled ? CQVTPMenuGlyphs::ImageGray : CQVTPMenuGlyphs::ImageBlack);
}

CSize CQVTPVisualManagerScenic::GetCheckRadioDefaultSize(CSize& size)
{
    if (!IsStyleInForce())
        return CQVTPWinXPVisualManager::GetCheckRadioDefaultSize(size);
    // The size comes from the check image plus one pixel on each side: a 13 by 13 image gives 15
    // by 15. It is both written to the caller's size and returned.
    const CRect& rectImage = CtrlRibbonBtnCheck.GetParams().m_rectImage;
    size = CSize(rectImage.Width() + 2, rectImage.Height() + 2);
    return size;
}

// ---- message bar -----------------------------------------------------------------------------

COLORREF CQVTPVisualManagerScenic::GetCaptionBarTextColor(CQVTPCaptionBar* pBar)
{
    return IsStyleInForce() ? qvtpGlobalData.ColorBarText : CQVTPWinXPVisualManager::GetCaptionBarTextColor(pBar);
}

void CQVTPVisualManagerScenic::OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect)
{
    // With the style the bar background (OnFillBarBackground) paints the message bar.
    if (!IsStyleInForce())
        CQVTPWinXPVisualManager::OnFillCaptionBarBackground(pDC, pBar, rect);
}

COLORREF CQVTPVisualManagerScenic::OnFillCaptionBarButton(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect,
                                                          BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled,
                                                          BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    // Past this test pBar is not null, since IsColouredMessageBar rejects a null bar.
    // OnDrawCaptionBarButtonBorder makes the same test, so fill and frame are either both drawn
    // here or both left to the native look.
    if (!IsStyleInForce() || !IsColouredMessageBar(pBar))
        return CQVTPWinXPVisualManager::OnFillCaptionBarButton(pDC, pBar, rect, bIsPressed, bIsHighlighted,
                                                               bIsDisabled, bHasDropDownArrow, bIsSysButton);
    const COLORREF clr = pBar->m_clrBarBackground;
    // Pressed is tested before highlighted, so a button that is both uses factors 100 and 95, not
    // 150 and 200. The border factor is 80 in each state.
    const COLORREF clrTop = CQVTPDrawManager::ScaleColor(clr, bIsPressed ? 100 : bIsHighlighted ? 150 : 120);
    const COLORREF clrBottom = CQVTPDrawManager::ScaleColor(clr, bIsPressed ? 95 : bIsHighlighted ? 200 : 180);
    const COLORREF clrBorder = CQVTPDrawManager::ScaleColor(clr, 80);
    // The close button shows only while hot.
    if (bIsSysButton && !bIsHighlighted)
        return clrBorder;

    CRgn rgn;
    // Clipping to a rounded region keeps the gradient out of the corners, which would otherwise
    // show as square outside the frame drawn below.
    rgn.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, 3, 3);
    pDC->SelectClipRgn(&rgn);
    FillGradient(pDC, rect, clrTop, clrBottom);
    pDC->SelectClipRgn(NULL);

    // The null brush keeps RoundRect from filling over the gradient. The old pen must be selected
    // back before the function returns, because the local pen is destroyed there.
    CPen pen(PS_SOLID, 1, clrBorder);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(rect, CPoint(5, 5));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);

    // A hot system button that is not pressed returns 0, which is black. Other buttons, and a
    // pressed system button, return the bar's text colour when disabled and (COLORREF)-1 when not.
    if (bIsSysButton && !bIsPressed)
        return 0;
    return bIsDisabled ? pBar->m_clrBarText : (COLORREF)-1;
}

void CQVTPVisualManagerScenic::OnDrawCaptionBarButtonBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect,
                                                            BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled,
                                                            BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    // The coloured message bar's buttons got their rounded frame with the fill.
    if (IsStyleInForce() && IsColouredMessageBar(pBar))
        return;
    CQVTPWinXPVisualManager::OnDrawCaptionBarButtonBorder(pDC, pBar, rect, bIsPressed, bIsHighlighted, bIsDisabled,
                                                          bHasDropDownArrow, bIsSysButton);
}

void CQVTPVisualManagerScenic::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText)
{
    if (!IsStyleInForce())
    {
        CQVTPWinXPVisualManager::OnFillOutlookBarCaption(pDC, rectCaption, clrText);
        return;
    }
    // The gradient runs between the style's dark bar colour and white. The text colour goes back
    // through the reference, so the caller must draw its text after this call.
    FillGradient(pDC, rectCaption, ColorBarGradientDark, RGB(255, 255, 255));
    clrText = qvtpGlobalData.ColorBarText;
}

// ---- tabs ------------------------------------------------------------------------------------

void CQVTPVisualManagerScenic::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                         const CQVTPBaseTabWnd* pTabWnd)
{
    // Coloured tabs take the gradient whether or not a style document is loaded.
    const COLORREF clr = pTabWnd != NULL ? pTabWnd->GetTabBkColor(iTab) : (COLORREF)-1;
    // The null test stands first because the later ones call the tab window. A tab with no colour
    // of its own reports (COLORREF)-1; it goes to the native look, as do flat and dialog tabs,
    // displays of 8 bits per pixel or fewer and high contrast.
    if (pTabWnd == NULL || pTabWnd->IsFlatTabs() || qvtpGlobalData.BitsPerPixel <= 8 ||
        qvtpGlobalData.InHighContrast() || pTabWnd->IsDialogControl() || clr == (COLORREF)-1 ||
        pTabWnd->IsStyleCode8())
    {
        CQVTPWinXPVisualManager::OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
        return;
    }
    // An active tab whose colour equals the bar window colour is filled flat with the window
    // brush, with no gradient.
    if (clr == qvtpGlobalData.ColorBarWindow && bIsActive)
    {
        pDC->FillRect(rectFill, &qvtpGlobalData.BrushWindow);
        return;
    }
    const COLORREF clrLight = CQVTPDrawManager::ScaleColor(clr, 120);
    // The two colours swap places for tabs that are not at the top, so the gradient is mirrored
    // with the tab's location.
    if (pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP)
        FillGradient(pDC, rectFill, clr, clrLight);
    else
        FillGradient(pDC, rectFill, clrLight, clr);
}

void CQVTPVisualManagerScenic::GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                                 COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                                 COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                                 CBrush*& pbrBlack)
{
    // The base call must come first: it fills all eight outputs, and the style then replaces just
    // the face colour and face brush.
    CQVTPWinXPVisualManager::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                               clrLight, pbrFace, pbrBlack);
    if (IsStyleInForce() && pTabWnd != NULL && !pTabWnd->IsDialogControl() && BrushBarFace.GetSafeHandle() != NULL)
    {
        clrFace = qvtpGlobalData.ColorBarFace;
        // The caller receives a pointer to this manager's own brush. It must not delete the brush
        // or keep the pointer beyond the manager's life.
        pbrFace = &BrushBarFace;
    }
}

// ---- lists -----------------------------------------------------------------------------------

COLORREF CQVTPVisualManagerScenic::OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect,
                                                             BOOL bFocused, BOOL bSelected)
{
    // A row lower than the button image goes to the native look. The test uses the height before
    // the row is trimmed: with an image 22 high, a row of 22 passes and is drawn 20 high, while a
    // row of 21 falls back.
    if (!IsStyleInForce() || rect.Height() < CtrlRibbonBtnNormal[0].GetParams().m_rectImage.Height())
        return CQVTPWinXPVisualManager::OnFillSelectedListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
    rect.DeflateRect(0, 1);
    // Image 1 marks a selected item with the focus and 2 a selected item without it; an item that
    // is not selected uses 0 whatever bFocused says.
    CtrlRibbonBtnNormal[0].Draw(pDC, rect, bSelected ? (bFocused ? 1 : 2) : 0);
    return qvtpGlobalData.ColorBarText;
}

COLORREF CQVTPVisualManagerScenic::GetItemListGroupTextColor(CQVTPItemList* pList)
{
    // This choice rests on the toolbar theme and the colour depth, not on IsStyleInForce. Without
    // the theme, or at 8 bits per pixel or fewer, a list with the theme look takes the bar text
    // colour and other lists, or a null one, the button shadow.
    if (m_hThemeToolBar != NULL && qvtpGlobalData.BitsPerPixel > 8)
        return CQVTPWinXPVisualManager::GetItemListGroupTextColor(pList);
    return pList != NULL && pList->HasThemeLook() ? qvtpGlobalData.ColorBarText : qvtpGlobalData.ColorBtnShadow;
}

// ---- calculator ------------------------------------------------------------------------------

BOOL CQVTPVisualManagerScenic::OnDrawCalculatorButton(CDC* pDC, CRect rect, CQVTPToolBarImages* pImages,
                                                      int nBtnType, int state, CQVTPCalculator* pCalculator)
{
    if (!IsStyleInForce() || IsPlainDialogBar(pCalculator))
        return CQVTPWinXPVisualManager::OnDrawCalculatorButton(pDC, rect, pImages, nBtnType, state, pCalculator);
    // Pressed maps to image 2, highlighted to 1 and other states to 0. The type of button and its
    // images make no difference to the styled background.
    CtrlRibbonBtnGroupS.Draw(pDC, rect, state == ButtonsIsPressed ? 2 : state == ButtonsIsHighlighted ? 1 : 0);
    return TRUE;
}

BOOL CQVTPVisualManagerScenic::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                                       CQVTPCalculator* pCalculator)
{
    if (!IsStyleInForce() || IsPlainDialogBar(pCalculator))
        return CQVTPVisualManagerXP::OnDrawCalculatorDisplay(pDC, rect, strText, bMem, pCalculator);
    // Paints the background and then the frame, which would be covered in the opposite order.
    // strText and bMem are not drawn here.
    FillGradient(pDC, rect, ColorRibbonEditHighlighted, ColorRibbonEdit);
    FrameRect(pDC, rect, ColorRibbonEditBorder);
    return TRUE;
}

COLORREF CQVTPVisualManagerScenic::GetCalculatorButtonTextColor(BOOL bIsUserCommand, UINT nCmd)
{
    return IsStyleInForce() ? ColorRibbonPanelCaptionText
                            : CQVTPWinXPVisualManager::GetCalculatorButtonTextColor(bIsUserCommand, nCmd);
}

// ---- search edit's clear button, status bar, tooltips ----------------------------------------

void CQVTPVisualManagerScenic::OnDrawClearButton(CDC* pDC, CQVTPButton* pButton, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPWinXPVisualManager::OnDrawClearButton(pDC, pButton, rect);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.DrawRectPixels(rect, ColorRibbonEdit, (COLORREF)-1);
    // The image is drawn only while the button is highlighted, so a pressed button that is not
    // highlighted shows just the edit colour. HasImage skips the drawing when the style supplied
    // no image.
    if (pButton != NULL && pButton->IsHighlighted() && HasImage(CtrlRibbonComboBoxBtn))
    {
        // The image reaches one pixel above and below the button: a rectangle from 4 to 20 is
        // drawn from 3 to 21.
        rect.InflateRect(0, 1);
        CtrlRibbonComboBoxBtn.Draw(pDC, rect, pButton->IsPressed() ? 2 : 1);
    }
}

COLORREF CQVTPVisualManagerScenic::GetStatusBarTextColor(CQVTPStatusBar* /*pStatusBar*/)
{
    return IsStyleInForce() ? qvtpGlobalData.ColorBarLight : (COLORREF)-1;
}

BOOL CQVTPVisualManagerScenic::GetToolTipInfo(CQVTPTooltipSettings& params, UINT nType)
{
    // Being in force is not enough, as a style may come without tooltip settings. When it has
    // them, the same settings are copied out whatever nType is.
    if (!IsStyleInForce() || !HasTooltipSettings)
        return CQVTPWinXPVisualManager::GetToolTipInfo(params, nType);
    params = TooltipSettings;
    return TRUE;
}
