// The Carbon look of item lists, grid and report rows, small controls and three ribbon parts:
// mostly colour rules over the dark faces, several of them on top of the Office 2007 painting.
// Without the style in force each operation is the older look's.
#include "QVTPVisualManagerCarbon.h"

#include "QVTPButton.h"
#include "QVTPDrawManager.h"
#include "QVTPEdit.h"
#include "QVTPGlobalData.h"
#include "QVTPGridColors.h"
#include "QVTPGridCtrl.h"
#include "QVTPItemList.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonPanel.h"
#include "QVTPSliderCtrl.h"
#include "QVTPStatic.h"
#include "QVTPXmlThemeSupport.h"

namespace {

// A NULL grid counts as focused, so a row painted without a control gets the highlight colours and
// not the button-face ones.
BOOL GridFocused(const CQVTPGridCtrl* pCtrl)
{
    return pCtrl == NULL || pCtrl->IsFocused();
}

// Writes three fields and leaves m_clrBorder as it was. A caller that wants a border colour has to
// set it separately, as GetGridColors() does after several of its calls.
void SetColors(CQVTPGridColorData& data, COLORREF clrFill, COLORREF clrGradient, COLORREF clrText)
{
    data.m_clrBackground = clrFill;
    data.m_clrGradient = clrGradient;
    data.m_clrText = clrText;
}

} // namespace

// A screen of more than 256 colours without a high-contrast scheme (the style need not be loaded).
static BOOL IsFullColorScreen()
{
    // The comparison is strict: 8 bits per pixel, which is 256 colours, gives FALSE, while 16 bits
    // gives TRUE unless high contrast is on.
    return qvtpGlobalData.BitsPerPixel > 8 && !qvtpGlobalData.InHighContrast();
}

// ---- item lists ---------------------------------------------------------------------------------

BOOL CQVTPVisualManagerCarbon::IsCarbonItemList(const CQVTPItemList* pList) const
{
    // The pointer is tested before it is used, so the item-list methods below can hand on a NULL
    // list. It then fails the test and goes to the older look.
    return IsStyleInForce() && pList != NULL && pList->HasThemeLook();
}

// Two colours leave this method: the text colour as the return value and the background colour
// through clrBack. A change to one fill path has to keep both set, because the caller cannot see
// which look was used.
COLORREF CQVTPVisualManagerCarbon::OnFillItemListBackground(CDC* pDC, CQVTPItemList* pList, CRect& rect,
                                                            COLORREF& clrBack)
{
    if (!IsCarbonItemList(pList))
        return CQVTPVisualManager::OnFillItemListBackground(pDC, pList, rect, clrBack);
    pDC->FillRect(rect, &GetDlgBackBrush(pList));
    clrBack = ColorDlgBack;
    return qvtpGlobalData.ColorBarText;
}

// Returns the same colour that GetItemListGroupColor() gives for a Carbon list, so the two answers
// must be changed together.
COLORREF CQVTPVisualManagerCarbon::OnFillItemListGroupBackground(CDC* pDC, CQVTPItemList* pList, CRect& rect)
{
    if (!IsCarbonItemList(pList))
        return CQVTPVisualManager::OnFillItemListGroupBackground(pDC, pList, rect);
    pDC->FillRect(rect, &GetDlgBackBrush(pList));
    return ColorToolBarSeparatorLight;
}

// A category gets the same brush and the same returned colour as a group, so the two look alike in
// a Carbon list.
COLORREF CQVTPVisualManagerCarbon::OnFillItemListCategory(CDC* pDC, CQVTPItemList* pList, CRect& rect)
{
    if (!IsCarbonItemList(pList))
        return CQVTPVisualManager::OnFillItemListCategory(pDC, pList, rect);
    pDC->FillRect(rect, &GetDlgBackBrush(pList));
    return ColorToolBarSeparatorLight;
}

// The fallback names its class on purpose: a plain GetItemListGroupColor(pList) would be
// dispatched back to this override and recurse without end. The same holds for the other qualified
// calls to older looks in these methods.
COLORREF CQVTPVisualManagerCarbon::GetItemListGroupColor(CQVTPItemList* pList)
{
    return IsCarbonItemList(pList) ? ColorToolBarSeparatorLight : CQVTPVisualManager2003::GetItemListGroupColor(pList);
}

COLORREF CQVTPVisualManagerCarbon::GetItemListGroupTextColor(CQVTPItemList* pList)
{
    return IsCarbonItemList(pList) ? qvtpGlobalData.ColorBarText
                                   : CQVTPVisualManager2003::GetItemListGroupTextColor(pList);
}

COLORREF CQVTPVisualManagerCarbon::GetItemListDisabledTextColor(CQVTPItemList* pList)
{
    return IsCarbonItemList(pList) ? ColorMenuTextDisabled : CQVTPVisualManager::GetItemListDisabledTextColor(pList);
}

// Outside a Carbon list the answer is kNone and no older look is asked, unlike the neighbouring
// colour methods. A caller has to be ready for that value.
COLORREF CQVTPVisualManagerCarbon::GetItemListTextColor(CQVTPItemList* pList)
{
    return IsCarbonItemList(pList) ? qvtpGlobalData.ColorBarText : kNone;
}

COLORREF CQVTPVisualManagerCarbon::GetItemListCommandTextColor(CQVTPItemList* pList)
{
    if (!IsCarbonItemList(pList))
        return CQVTPVisualManager::GetItemListCommandTextColor(pList);
    // ColorActionText can hold kNoColor, which is a marker and must not reach the drawing code as
    // a colour; the global hot-light colour takes its place.
    return ColorActionText == kNoColor ? qvtpGlobalData.ColorHotLight : ColorActionText;
}

// ---- grid, report and list control ---------------------------------------------------------------

COLORREF CQVTPVisualManagerCarbon::OnFillGridGroupBackground(CDC* pDC, CRect rect)
{
    // The 2007 call runs in both cases because the fill is left to it. Carbon replaces only the
    // returned colour.
    const COLORREF clr = CQVTPVisualManager2007::OnFillGridGroupBackground(pDC, rect);
    return IsStyleInForce() ? qvtpGlobalData.ColorWindowText : clr;
}

// The states are tried in a fixed order: active, then selected, then the optional shade. A row
// that is both active and selected therefore gets the window brush and returns kNone, with no
// highlight.
COLORREF CQVTPVisualManagerCarbon::OnFillGridCaptionRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                        BOOL bActive, BOOL bFlag)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager::OnFillGridCaptionRow(pCtrl, pDC, rect, bSelected, bActive, bFlag);
    CQVTPGlobalData& G = qvtpGlobalData;
    if (bActive)
    {
        pDC->FillRect(rect, &G.BrushWindow);
        return kNone;
    }
    if (bSelected)
    {
        // One flag picks both the brush and the returned text colour, so highlight text cannot end
        // up on a button-face fill or the other way round.
        const BOOL bFocused = GridFocused(pCtrl);
        pDC->FillRect(rect, bFocused ? &G.BrushHilite : &G.BrushBtnFace);
        return bFocused ? G.ColorTextHilite : G.ColorBtnText;
    }
    // The shade needs three things: a grid, a group colour other than kNone and bFlag set. If one
    // is lacking, nothing is painted here and the background stays as the caller left it.
    const COLORREF clrShade = pCtrl != NULL ? pCtrl->GetGroupColor() : kNone;
    if (bFlag && clrShade != kNone)
    {
        CBrush br(clrShade);
        pDC->FillRect(rect, &br);
    }
    return kNone;
}

// Selection wins over the hot state. A row that is only hot is not filled at all: it just gets
// another returned colour, the same one that a selected row has in an unfocused grid.
COLORREF CQVTPVisualManagerCarbon::OnFillReportRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                   BOOL bHot)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager::OnFillReportRow(pCtrl, pDC, rect, bSelected, bHot);
    CQVTPGlobalData& G = qvtpGlobalData;
    if (bSelected)
    {
        const BOOL bFocused = GridFocused(pCtrl);
        pDC->FillRect(rect, bFocused ? &G.BrushHilite : &G.BrushBtnFace);
        return bFocused ? G.ColorTextHilite : ReportRowHighlightColor;
    }
    return bHot ? ReportRowHighlightColor : kNone;
}

// Despite the name, the gradient covers the whole rectangle and not just its edge, so what belongs
// on top has to be drawn after this call. The frame comes last, or the gradient would paint over
// it.
void CQVTPVisualManagerCarbon::OnDrawGridSelectionBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager::OnDrawGridSelectionBorder(pCtrl, pDC, rect);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, RGB(44, 116, 69), RGB(60, 160, 95), FALSE);
    Frame(pDC, rect, RGB(44, 116, 69));
}

// The Carbon colours are fixed and do not depend on the grid: a very dark red for data bars and a
// scale running from amber at the low end to dark green at the high end. All three outputs are set
// on this path.
void CQVTPVisualManagerCarbon::GetGridConditionalColors(CQVTPGridCtrl* pCtrl, COLORREF& clrDataBar,
                                                        COLORREF& clrScaleLow, COLORREF& clrScaleHigh)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager::GetGridConditionalColors(pCtrl, clrDataBar, clrScaleLow, clrScaleHigh);
        return;
    }
    clrDataBar = RGB(50, 0, 0);
    clrScaleLow = RGB(174, 112, 0);
    clrScaleHigh = RGB(0, 100, 0);
}

BOOL CQVTPVisualManagerCarbon::GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors)
{
    // The 2007 look fills the structure first, since Carbon overwrites only part of it. Moving
    // this call further down would undo the assignments that follow, and leaving it out would
    // leave the remaining fields unset by this method.
    const BOOL bResult = CQVTPVisualManager2007::GetGridColors(pCtrl, colors);
    if (!IsStyleInForce())
        return bResult;
    CQVTPGlobalData& G = qvtpGlobalData;
    colors.m_clrBackground = G.ColorBarFace;
    colors.m_clrText = G.ColorBarText;
    colors.m_clrHorzLine = colors.m_clrVertLine = G.ColorBarShadow;
    // Even rows, odd rows and the header pass kNone as their gradient colour. Group rows,
    // selections and the selected header name two colours.
    SetColors(colors.m_EvenColors, ColorToolBarGradientDark, kNone, ColorToolBarText);
    SetColors(colors.m_OddColors, G.ColorBarFace, kNone, G.ColorBarText);
    SetColors(colors.m_GroupColors, ColorToolBarGradientDark, ColorToolBarGradientLight, ColorToolBarText);
    // Selected rows and selected group rows share one set of colours. The border is assigned after
    // SetColors() because that helper does not touch it.
    for (CQVTPGridColorData* p : {&colors.m_GroupSelColors, &colors.m_SelColors})
    {
        SetColors(*p, ColorComboBtnFinish, ColorComboBtnStart, ColorComboBtnBorder);
        p->m_clrBorder = ColorComboBtnStartPressed;
    }
    SetColors(colors.m_HeaderColors, ColorToolBarGradientDark, kNone, G.ColorBarText);
    colors.m_HeaderColors.m_clrBorder = ColorToolBarGradientLight;
    SetColors(colors.m_HeaderSelColors, ColorComboBtnFinish, ColorComboBtnStart, ColorComboBtnBorder);
    colors.m_HeaderSelColors.m_clrBorder = ColorComboBtnBorder;
    // Only the background and border of the left offset are replaced here; its other colours stay
    // as the 2007 look set them.
    colors.m_LeftOffsetColors.m_clrBackground = ColorToolBarGradientDark;
    colors.m_LeftOffsetColors.m_clrBorder = G.ColorBarShadow;
    // With the style in force the result is TRUE whatever the 2007 look answered, because the
    // colours above are now filled in.
    return TRUE;
}

// The array must have room for twelve entries. The 2007 look fills it first, and Carbon then
// replaces all but entries 3, 4 and 5, which keep what that call left in them.
void CQVTPVisualManagerCarbon::GetGridPreviewColorSet(CQVTPGridCtrl* pCtrl, COLORREF colors[12], COLORREF clrBase)
{
    CQVTPVisualManager2007::GetGridPreviewColorSet(pCtrl, colors, clrBase);
    // Only a grid that has a window and does not follow the visual manager keeps the 2007 set. A
    // NULL grid, or one whose window does not exist yet, gets the Carbon colours, so a preview can
    // be made without a live control.
    if (!IsStyleInForce() || (pCtrl != NULL && pCtrl->GetSafeHwnd() != NULL && !pCtrl->IsVisualManagerStyle()))
        return;
    CQVTPGlobalData& G = qvtpGlobalData;
    colors[0] = colors[1] = G.ColorBarFace;
    colors[2] = CQVTPDrawManager::DarkenColor(G.ColorBarFace, 0.1);
    colors[6] = colors[7] = G.ColorBarShadow;
    colors[8] = G.ColorBarLight;
    colors[9] = ColorMenuShadow;
    colors[10] = colors[11] = G.ColorHilite;
}

COLORREF CQVTPVisualManagerCarbon::GetListControlMarkedColor(CWnd* pListCtrl)
{
    return IsStyleInForce() ? ColorToolBarSeparatorLight : CQVTPVisualManager::GetListControlMarkedColor(pListCtrl);
}

// ---- controls -----------------------------------------------------------------------------------

void CQVTPVisualManagerCarbon::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawControlBorder(pDC, rect, pWndCtrl, bDrawOnGlass);
        return;
    }
    // On glass a single outline goes through the draw manager, with kNone as the fill so that the
    // inside stays untouched. The two nested frames below are for ordinary surfaces only.
    if (bDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, kNone, ColorToolBarSeparatorLight);
        return;
    }
    Frame(pDC, rect, ColorToolBarSeparatorLight);
    // rect is a copy, so shrinking it does not affect the caller. For a control of (0, 0, 100, 20)
    // the outer frame follows that rectangle and the inner one follows (1, 1, 99, 19).
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, qvtpGlobalData.ColorBarWindow);
}

// An edit that does not use the visual manager style is sent to the 2003 painting even while
// Carbon is in force; a NULL edit is not.
BOOL CQVTPVisualManagerCarbon::OnDrawBrowseButton(CDC* pDC, CRect rect, CQVTPEdit* pEdit, int state, COLORREF& clrText)
{
    if (!IsStyleInForce() || (pEdit != NULL && !pEdit->m_bVisualManagerStyle))
        return CQVTPVisualManager2003::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    // The 2007 look paints the button and its result is dropped, since this path answers TRUE in
    // any case. It has to run before clrText is set below, as it receives clrText by reference and
    // could overwrite it.
    CQVTPVisualManager2007::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    if (pEdit != NULL && pEdit->GetSafeHwnd() != NULL && pEdit->IsWindowEnabled())
        clrText = qvtpGlobalData.ColorBarDkShadow;
    return TRUE;
}

// Drawing on glass takes the XP route even with the style in force, so a change to the Carbon face
// does not show there.
void CQVTPVisualManagerCarbon::FillSpinButtonFace(CDC* pDC, CQVTPSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled)
{
    if (!IsStyleInForce() || qvtpGlobalData.IsDrawOnGlass)
    {
        CQVTPVisualManagerXP::FillSpinButtonFace(pDC, pSpinCtrl, rect, bDisabled);
        return;
    }
    // A disabled button takes the plain button face. Both faces get the same frame, which is drawn
    // after the fill so that it stays visible.
    CBrush br(bDisabled ? qvtpGlobalData.ColorBtnFace : ColorComboBtnStart);
    pDC->FillRect(rect, &br);
    Frame(pDC, rect, qvtpGlobalData.ColorBarHilite);
}

// Only a disabled edit with a live window gets the Carbon brush. The handle belongs to the global
// data object, so the caller must not delete it.
HBRUSH CQVTPVisualManagerCarbon::GetEditCtrlBackgroundBrush(CWnd* pEdit)
{
    if (IsStyleInForce() && pEdit != NULL && pEdit->GetSafeHwnd() != NULL && !pEdit->IsWindowEnabled())
        return (HBRUSH)qvtpGlobalData.BrushLight.GetSafeHandle();
    return CQVTPVisualManager::GetEditCtrlBackgroundBrush(pEdit);
}

// The theme may leave either link colour at kNone. Each is checked on its own, so a theme that
// sets only the normal colour still gets the global colour for the hot one.
COLORREF CQVTPVisualManagerCarbon::LinkColor(BOOL bHot) const
{
    const COLORREF clr = bHot ? ColorLinkHotText : ColorLinkText;
    return clr == kNone ? qvtpGlobalData.ColorHotLight2 : clr;
}

COLORREF CQVTPVisualManagerCarbon::GetStaticTextColor(CWnd* pWnd, BOOL bFlag)
{
    // A themed static that is not on a backstage page. Asked by name, so that the theme does not
    // link the static's class (and its registration) into programs that never make one.
    CQVTPStatic* pStatic = IsKindOfNamed(pWnd, "CQVTPStatic") ? static_cast<CQVTPStatic*>(pWnd) : NULL;
    // The NULL test has to stand before the two member tests. It also catches windows of another
    // class, for which the name check above yields NULL.
    if (!IsStyleInForce() || pStatic == NULL || !pStatic->m_bVisualManagerStyle || pStatic->m_bBackstageMode)
        return CQVTPVisualManager::GetStaticTextColor(pWnd, bFlag);
    // A disabled static never shows a link colour, hot or not. One without a window is treated as
    // enabled, because IsWindowEnabled() needs a valid handle.
    if (pStatic->GetSafeHwnd() != NULL && !pStatic->IsWindowEnabled())
        return ColorToolBarTextDisabled;
    return LinkColor(bFlag);
}

// The condition here is the screen and not IsStyleInForce(), so the link colours can be used while
// the neighbouring methods fall back. LinkColor() covers the case where such a colour is kNone.
COLORREF CQVTPVisualManagerCarbon::GetElementHotTextColor(CObject* pElement, BOOL bFlag)
{
    if (!IsFullColorScreen())
        return CQVTPVisualManager::GetElementHotTextColor(pElement, bFlag);
    return LinkColor(bFlag);
}

COLORREF CQVTPVisualManagerCarbon::GetHotLightColor(BOOL bFlag)
{
    return IsStyleInForce() ? qvtpGlobalData.ColorBarText : CQVTPVisualManager::GetHotLightColor(bFlag);
}

// The older look runs first and its result is kept as the return value. Carbon then overwrites
// clrText, so these assignments have to stay after the call.
BOOL CQVTPVisualManagerCarbon::OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText)
{
    const BOOL bResult = CQVTPVisualManager2007::OnDrawPushButtonFocusRect(pDC, rect, pButton, clrText);
    if (!IsStyleInForce())
        return bResult;
    clrText = ColorRibbonBtnText;
    if (pButton != NULL && pButton->GetSafeHwnd() != NULL)
    {
        // Disabled is tested before focus and highlight, so a disabled button that is still
        // highlighted gets the disabled text colour. A button without a window keeps the plain
        // colour set above.
        if (!pButton->IsWindowEnabled())
            clrText = ColorRibbonBtnTextDisabled;
        else if (::GetFocus() == pButton->GetSafeHwnd() || pButton->IsHighlighted())
            clrText = ColorRibbonBtnTextHighlighted;
    }
    return bResult;
}

void CQVTPVisualManagerCarbon::OnDrawSliderTics(CDC* pDC, CQVTPSliderCtrl* pSlider, CRect rect, BOOL bFurther,
                                                BOOL bVert, BOOL bLeftFlag, BOOL bDrawOnGlass)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager::OnDrawSliderTics(pDC, pSlider, rect, bFurther, bVert, bLeftFlag, bDrawOnGlass);
        return;
    }
    // A missing slider, or one without a window, counts as enabled. The orientation and side flags
    // matter only to the older look; here the given rectangle is outlined as it is.
    const BOOL bDisabled = pSlider != NULL && pSlider->GetSafeHwnd() != NULL && !pSlider->IsWindowEnabled();
    CQVTPDrawManager dm(*pDC);
    dm.DrawRectPixels(rect, kNone, bDisabled ? qvtpGlobalData.ColorBarShadow : qvtpGlobalData.ColorBarHilite);
}

void CQVTPVisualManagerCarbon::OnFillPropSheetHeaderArea(CDC* pDC, CQVTPPropertySheet* pPropSheet, CRect rect,
                                                         BOOL bFlag)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2007::OnFillPropSheetHeaderArea(pDC, pPropSheet, rect, bFlag);
        return;
    }
    CQVTPGlobalData& G = qvtpGlobalData;
    CQVTPDrawManager dm(*pDC);
    // The colours run light, face, face, light. Because the two inner ones are equal, the two
    // gradients meet without a visible step.
    dm.FillSplitGradient(rect, G.ColorBarLight, G.ColorBarFace, G.ColorBarFace, G.ColorBarLight, TRUE, 50);
}

// ---- ribbon -------------------------------------------------------------------------------------

COLORREF CQVTPVisualManagerCarbon::OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel,
                                                     CRect rectCaption)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2007::OnDrawRibbonPanel(pDC, pPanel, rectPanel, rectCaption);
    // This test must come before the 2007 call, which would otherwise paint a panel background
    // under the backstage view.
    if (pPanel != NULL && pPanel->IsBackstagePanel())
        return kNone; // the backstage view paints its own panel
    const COLORREF clr = CQVTPVisualManager2007::OnDrawRibbonPanel(pDC, pPanel, rectPanel, rectCaption);
    // The main panel keeps the 2007 painting and changes only its returned text colour.
    return pPanel != NULL && pPanel->IsMainPanel() ? ColorToolBarText : clr;
}

COLORREF CQVTPVisualManagerCarbon::OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    // Called even when Carbon changes the answer, since the older look does the filling. The code
    // below only picks the text colour.
    const COLORREF clr = CQVTPVisualManager2007::OnFillRibbonButton(pDC, pButton);
    if (!IsStyleInForce() || pButton == NULL)
        return clr;
    // Being disabled cancels the highlight but not the focus, so a focused button returns the
    // highlighted colour either way. This test also comes before the status bar one: a highlighted
    // button on the status bar does not get the status bar colour.
    if ((pButton->IsHighlighted() && !pButton->IsDisabled()) || pButton->IsFocused())
        return ColorToolBarTextHighlighted;
    if (pButton->IsOnStatusBar())
        return ColorStatusBarText;
    return clr;
}

// The 2007 look paints the frame in every case. Carbon changes the colour only for a button at
// rest: a highlighted or disabled one keeps the colour of the older look.
COLORREF CQVTPVisualManagerCarbon::OnFillRibbonMenuFrame(CDC* pDC, CQVTPRibbonButton* pButton)
{
    const COLORREF clr = CQVTPVisualManager2007::OnFillRibbonMenuFrame(pDC, pButton);
    if (!IsStyleInForce() || pButton == NULL || pButton->IsHighlighted() || pButton->IsDisabled())
        return clr;
    return qvtpGlobalData.ColorBtnText;
}
