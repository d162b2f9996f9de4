// The VS2010 look's painting: captions, combo frames, document tabs and the tab strip parts
// over the main-window background, mini frames, splitters, expand boxes, dialogs and the
// blended highlight fills.
#include "QVTPVisualManagerVS2010.h"
#include "QVTPPaintSupport.h"

#include <afxframe.h>

#include <algorithm>

#include "QVTPAutoHideButton.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPButton.h"
#include "QVTPCaptionBar.h"
#include "QVTPCaptionButton.h"
#include "QVTPOutlookBar.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGridColors.h"
#include "QVTPGridCtrl.h"
#include "QVTPItemList.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPReBar.h"
#include "QVTPStatic.h"
#include "QVTPStatusBar.h"
#include "QVTPToolBar.h"
#include "QVTPCustomizeButton.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarEditBoxButton.h"
#include "QVTPToolbarMenuButton.h"

using std::min;

// Paints the parts of the VS2010 look. An override typically asks IsFullColor first and otherwise
// hands the call to a base class, in several places to an older layer than the direct one.
// Surfaces around the tabs, splitters and auto-hide bars go through OnFillMainWindowBackground, so
// they join into one gradient; highlights of buttons go through FillBlendedArea and grid faces
// through FillGridFace. The methods read colours, pens and brushes that the colour update must
// have built. Inherited state such as GradientTabs, CaptionActive and DrawingTabIndex steers the
// result.
#define G qvtpGlobalData

namespace
{
// Tabs of the classic shapes: neither transparent, flat nor of style codes 4 to 8.
BOOL IsPlainTabs(const CQVTPBaseTabWnd* pTabWnd)
{
    // Wider than IsPlainDocumentTabs in one way, as it does not ask for MDI tabs, and narrower in
    // another, as it also shuts out style codes 6, 7 and 8.
    return pTabWnd != NULL && !pTabWnd->IsTransparent() && !pTabWnd->IsFlatTabs() && !pTabWnd->IsStyleCode4() &&
           !pTabWnd->IsStyleCode5() && !pTabWnd->IsStyleCode6or7() && !pTabWnd->IsStyleCode8();
}

// The toolkit's static control: the controls library that defines it builds on this one.
CQVTPStatic* AsToolkitStatic(CWnd* pWnd)
{
    // The class is looked up by name because RUNTIME_CLASS would need a symbol from the library
    // that defines it. The static_cast is valid only after that match.
    return CQVTPVisualManagerXP::IsKindOfNamed(pWnd, "CQVTPStatic") ? static_cast<CQVTPStatic*>(pWnd) : NULL;
}

// A hollow round rectangle in a one-pixel pen of the colour.
void RoundFrame(CDC* pDC, const CRect& rect, COLORREF clr, int nCorner)
{
    // The pen is local, so the old one has to be selected again before the function ends and
    // destroys it. The hollow brush leaves the face under the frame untouched.
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->RoundRect(rect, CPoint(nCorner, nCorner));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}
} // namespace

// ---- answers that read the lower layers ---------------------------------------------------

BOOL CQVTPVisualManagerVS2010::GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors)
{
    // The base fills the whole structure first, since the lines below copy from its selection
    // colours.
    CQVTPVisualManagerVS2008::GetGridColors(pCtrl, colors);
    if (IsFullColor())
    {
        // A selected header takes the colours of a selected cell, so both look alike whatever the
        // lower layers chose.
        colors.m_HeaderSelColors.m_clrBackground = colors.m_SelColors.m_clrBackground;
        colors.m_HeaderSelColors.m_clrText = colors.m_SelColors.m_clrText;
        colors.m_HeaderSelColors.m_clrGradient = colors.m_SelColors.m_clrGradient;
        colors.m_HeaderSelColors.m_clrBorder = colors.m_SelColors.m_clrBorder;
        colors.m_OddColors.m_clrBackground = G.ColorBarLight;
        colors.m_OddColors.m_clrText = G.ColorBarText;
    }
    return TRUE;
}

CBrush& CQVTPVisualManagerVS2010::GetGridCaptionRowBrush(CQVTPGridCtrl* pCtrl)
{
    // A grid that does not use the theme's style gets the button face. Otherwise the caption-row
    // brush is used if it exists, and the bar background as the last resort.
    if (IsFullColor() && pCtrl != NULL && !pCtrl->IsVisualManagerStyle())
        return G.BrushBtnFace;
    if (BrushGridCaptionRow.GetSafeHandle() != NULL)
        return BrushGridCaptionRow;
    return BrushBarBackground;
}

COLORREF CQVTPVisualManagerVS2010::GetStatusBarPaneTextColor(CQVTPStatusBar* pStatusBar, int nPane)
{
    // A text colour set for the pane wins: the base is asked whenever the pane has one.
    if (!IsFullColor() || pStatusBar == NULL || pStatusBar->GetPaneTextColor(nPane) != (COLORREF)-1)
        return CQVTPVisualManagerVS2008::GetStatusBarPaneTextColor(pStatusBar, nPane);
    // White suits the dark BrushStatusBar that OnFillBarBackground lays under the panes; panes
    // with this style bit are greyed.
    return (pStatusBar->GetPaneStyle(nPane) & 0x4000000) != 0 ? G.ColorGrayText : RGB(255, 255, 255);
}

void CQVTPVisualManagerVS2010::OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient,
                                                   CRect rectClip, BOOL bNCArea)
{
    // FillSolidRect changes the DC's background colour as a side effect. The keeper is a local
    // object, so it covers the whole method with its many returns.
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // Must come before the other cases: on a glass area the desktop compositor shows plain black
    // from GDI as transparent, and another fill would cover the glass.
    if (pBar != NULL && pBar->m_bOnGlass)
    {
        pDC->FillSolidRect(rectClient, RGB(0, 0, 0));
        return;
    }
    // A bar inside a rebar shows the background of its parent, at reduced colours too, since this
    // comes before the IsFullColor test. The handle is checked first because GetParent needs a
    // window.
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL && DYNAMIC_DOWNCAST(CQVTPReBar, pBar->GetParent()) != NULL)
    {
        FillThemeParentBackground(pDC, pBar, rectClient);
        return;
    }
    if (!IsFullColor() || pBar == NULL)
    {
        CQVTPVisualManagerVS2008::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    // These three kinds of bar keep the background of the VS2008 layer. They are matched by class
    // name.
    if (IsKindOfNamed(pBar, "CQVTPColorBar") || IsKindOfNamed(pBar, "CQVTPCalculator") ||
        IsKindOfNamed(pBar, "CQVTPCalendarBar"))
    {
        CQVTPVisualManagerVS2008::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    // An empty clip rectangle means the whole client area. The solid fills below use the clip,
    // while gradients use rectClient: a gradient fitted to a partial repaint would show seams.
    if (rectClip.IsRectEmpty())
        rectClip = rectClient;
    CQVTPDrawManager dm(*pDC);
    if (IsMenuBarWindow(pBar))
    {
        dm.FillLinearGradient(rectClient, ColorMenuBarGradientDark, ColorMenuBarGradientLight, TRUE);
        return;
    }
    if (IsKindOfNamed(pBar, "CQVTPAutoHideDockBar") || IsKindOfNamed(pBar, "CQVTPAutoHideToolBar"))
    {
        // Passing the bar lets the gradient line up with the frame around it.
        OnFillMainWindowBackground(pDC, rectClient, pBar);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPStatusBar)) || IsKindOfNamed(pBar, "CQVTPRibbonStatusBar"))
    {
        pDC->FillRect(rectClip, &BrushStatusBar);
        return;
    }
    if (IsKindOfNamed(pBar, "CQVTPToolBoxPage") || IsKindOfNamed(pBar, "CQVTPToolBox") ||
        IsKindOfNamed(pBar, "CQVTPToolBoxEx"))
    {
        pDC->FillRect(rectClip, &BrushWhite);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
    {
        // The gradient covers the whole menu first and the gutter strip is laid over its left
        // side. With a gutter of 24 in a client area 200 high, the strip runs from (0, 1) to (24,
        // 199), or over the full height if the bar asks for that. No gutter leaves the plain
        // gradient.
        dm.FillLinearGradient(rectClient, ColorMenuLight, ColorPopupMenuGradientLight, TRUE);
        const CQVTPPopupMenuBar* pMenuBar = static_cast<CQVTPPopupMenuBar*>(pBar);
        const int nGutter = pMenuBar->GetGutterWidth();
        if (nGutter <= 0)
            return;
        CRect rectGutter(rectClient.left, rectClient.top, rectClient.left + nGutter, rectClient.bottom);
        if (!pMenuBar->m_bFullHeightGutter)
            rectGutter.DeflateRect(0, 1);
        pDC->FillRect(rectGutter, &BrushLightFace);
        return;
    }
    // The remaining bars, ordinary toolbars among them, take the base background with the clip
    // filled in above.
    CQVTPVisualManagerVS2008::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

HBRUSH CQVTPVisualManagerVS2010::GetToolbarEditColors(CQVTPToolbarButton* pButton, COLORREF& clrText,
                                                     COLORREF& clrBk)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2008::GetToolbarEditColors(pButton, clrText, clrBk);
    // Buttons with this style bit get the disabled field, except while toolbars are being
    // customized.
    if (pButton != NULL && (pButton->m_nStyle & 0x40000) != 0 && !CQVTPToolBar::IsCustomizeMode())
    {
        clrText = G.ColorBtnDkShadow;
        // The background colour and the returned brush have to be the same colour, or text cells
        // stand out from the field. The brush remains owned by this object and must not be deleted
        // by the caller.
        clrBk = ColorEditDisabled;
        return (HBRUSH)BrushEditDisabled.GetSafeHandle();
    }
    clrText = RGB(0, 0, 0);
    clrBk = RGB(255, 255, 255);
    return (HBRUSH)BrushWhite.GetSafeHandle();
}

void CQVTPVisualManagerVS2010::OnFillItemListDescriptionArea(CDC* pDC, CQVTPItemList* pList, CRect& rect)
{
    // Where the base takes the bar face (no list, or a list in the theme's look), this look
    // takes its caption-row brush.
    if (!IsFullColor() || (pList != NULL && !pList->HasThemeLook()))
    {
        CQVTPVisualManagerVS2008::OnFillItemListDescriptionArea(pDC, pList, rect);
        return;
    }
    pDC->FillRect(rect, &BrushGridCaptionRow);
}

int CQVTPVisualManagerVS2010::GetSmartDockingTheme()
{
    // Theme 3 is chosen when the layered-window function is available as well; otherwise the base
    // decides.
    if (IsFullColor() && G.pfnSetLayeredWindowAttributes != NULL)
        return 3;
    return CQVTPVisualManagerVS2008::GetSmartDockingTheme();
}

COLORREF CQVTPVisualManagerVS2010::GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state)
{
    // Outlook buttons keep the text colour of the lower layers, as does a call without a button.
    if (!IsFullColor() || pButton == NULL || pButton->IsKindOf(RUNTIME_CLASS(CQVTPOutlookButton)))
        return CQVTPVisualManagerVS2008::GetToolbarButtonTextColor(pButton, state);
    // While customizing, the commands that cannot be customized are greyed instead.
    if (CQVTPToolBar::IsCustomizeMode())
        return pButton->IsCustomizableCommand() ? G.ColorBtnText : G.ColorGrayText;
    return (pButton->m_nStyle & 0x40000) != 0 ? G.ColorGrayText : G.ColorBtnText;
}

void CQVTPVisualManagerVS2010::GetRibbonSliderColors(CQVTPRibbonSlider* pSlider, BOOL bIsHighlighted,
                                                     BOOL bIsPressed, BOOL bIsDisabled, COLORREF& clrLine,
                                                     COLORREF& clrFill)
{
    if (!IsFullColor())
    {
        CQVTPVisualManager2003::GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrLine,
                                                      clrFill);
        return;
    }
    if (bIsDisabled)
    {
        // Only the line colour is written for a disabled slider, so clrFill keeps the value the
        // caller brought in.
        clrLine = G.ColorBarShadow;
        return;
    }
    if (bIsHighlighted)
    {
        clrFill = bIsPressed ? ColorHighlightPressed : ColorHighlight;
        clrLine = ColorMenuBorder;
        return;
    }
    // Sliders on the dark ribbon status bar take a white frame.
    clrFill = G.ColorBarFace;
    // The null test binds first, so a missing slider gets the bar text colour.
    clrLine = pSlider != NULL && pSlider->IsOnStatusBar() ? RGB(255, 255, 255) : G.ColorBarText;
}

COLORREF CQVTPVisualManagerVS2010::GetRibbonButtonTextColor(CQVTPRibbonButton* pButton)
{
    // Light text on the dark ribbon status bar; a hot element sits on the light hot fill and
    // takes the bar's dark text instead.
    if (pButton != NULL && pButton->IsOnStatusBar() && !pButton->IsDisabled())
        return pButton->IsHighlighted() ? G.ColorBarText : RGB(135, 206, 235);
    // Disabled elements on the status bar come here too, together with the elements that are not
    // on it.
    return CQVTPVisualManagerVS2008::GetRibbonButtonTextColor(pButton);
}

// ---- captions and combo boxes ---------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2010::OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                                        CRect rectButtons)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2008::OnFillDockingCaption(pDC, pBar, bActive, rectCaption, rectButtons);
    // The fill reaches one row further down than the rectangle passed in.
    rectCaption.bottom++;
    CQVTPDrawManager dm(*pDC);
    if (bActive)
    {
        // The last two colours are equal, so one part of the split is flat and the other blends
        // between the two lighter tones. The returned colour fits the fill: dark text on this
        // light caption, white on the dark inactive one.
        dm.FillSplitGradient(rectCaption, ColorDockingCaptionActiveDark, ColorDockingCaptionActiveLight,
                             ColorDockingCaptionActiveLower, ColorDockingCaptionActiveLower, TRUE, 50);
        return G.ColorBarText;
    }
    dm.FillLinearGradient(rectCaption, ColorCaptionGradientDark, ColorCaptionGradientLight, TRUE);
    return RGB(255, 255, 255);
}

void CQVTPVisualManagerVS2010::DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage,
                                                      BOOL bPushed, BOOL bDisabled, CRect rectGlyph)
{
    // Resting means enabled, not pushed, not focused and without a foreground colour of its own.
    // In the other states the base draws the glyph.
    const BOOL bResting = pButton != NULL && !bDisabled && !bPushed && !pButton->m_bFocused &&
                          pButton->m_clrForeground == (COLORREF)-1;
    if (!IsFullColor() || !bResting)
    {
        CQVTPVisualManagerVS2008::DrawCaptionButtonGlyph(pDC, pButton, nImage, bPushed, bDisabled, rectGlyph);
        return;
    }
    // Names the tone that OnFillDockingCaption put under the button, so that a glyph shade can be
    // picked to stand out from it. CaptionActive therefore has to match the caption being painted.
    const COLORREF clrCaption = CaptionActive ? ColorDockingCaptionActiveLower : ColorCaptionGradientDark;
    CQVTPMenuGlyphs::DrawCentered(pDC, nImage, rectGlyph, CQVTPMenuGlyphs::GetStateForBackground(clrCaption, TRUE));
}

void CQVTPVisualManagerVS2010::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                 BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
    {
        CQVTPVisualManager2003::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    rect.DeflateRect(1, 1);
    // Disabled wins over dropped and hot, so a disabled combo does not light up under the mouse.
    const COLORREF clr = bDisabled ? ColorComboBorderDisabled
                                   : ((bIsDropped || bIsHighlighted) ? ColorMenuItemBorder : ColorComboBorder);
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        // GDI line calls do not set the alpha that a glass surface needs, so the draw manager
        // writes the pixels. The -1 stands in the place of the fill colour, as just the frame is
        // wanted here.
        dm.DrawRectPixels(rect, (COLORREF)-1, clr);
        return;
    }
    pDC->Draw3dRect(rect, clr, clr);
}

void CQVTPVisualManagerVS2010::OnFillComboBoxItemArea(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                      BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    if (!IsFullColor())
    {
        CQVTPVisualManager::OnFillComboBoxItemArea(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // A hot item borrows ColorEditDisabled, which is RGB(213, 220, 232); the disabled and dropped
    // flags make no difference at full colours.
    FillRectSafe(pDC, rect, bIsHighlighted ? ColorEditDisabled : ColorComboItemArea);
}

void CQVTPVisualManagerVS2010::OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2008::OnFillMenuImageRect(pDC, pButton, rect, state);
        return;
    }
    // The check items of the chevron's menu keep the full width for their check box.
    if (pButton == NULL || !pButton->IsKindOf(RUNTIME_CLASS(CQVTPCustomizeMenuButton)))
        rect.DeflateRect(2, 0);
    // The rounded clip holds for the gradient alone. It is dropped again before the frame is
    // drawn, or the clip could cut into the line.
    const int nSaved = pDC->SaveDC();
    CRgn rgn;
    rgn.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, 3, 3);
    pDC->SelectClipRgn(&rgn, RGN_AND);
    CQVTPDrawManager dm(*pDC);
    dm.FillSplitGradient(rect, ColorDockingCaptionActiveDark, ColorDockingCaptionActiveLight,
                         ColorDockingCaptionActiveLower, ColorDockingCaptionActiveLower, TRUE, 50);
    pDC->RestoreDC(nSaved);

    // The local pen is deselected at the end, before it is destroyed.
    CPen pen(PS_SOLID, 1, ColorMenuItemBorder);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->RoundRect(rect, CPoint(5, 5));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CQVTPVisualManagerVS2010::OnDrawCaptionBarBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect,
                                                      COLORREF clrBarBorder, BOOL bFlatBorder)
{
    // A caption bar with its own background colour, or one used as a message bar outside a dialog,
    // is left to the 2003 layer. So is a call that brings a border colour.
    const BOOL bOwnLook = pBar != NULL && (pBar->m_clrBarBackground != (COLORREF)-1 ||
                                           (pBar->IsMessageBarMode() && !pBar->m_bIsDlgControl));
    if (!IsFullColor() || clrBarBorder != (COLORREF)-1 || bOwnLook)
    {
        CQVTPVisualManager2003::OnDrawCaptionBarBorder(pDC, pBar, rect, clrBarBorder, bFlatBorder);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    // Covers the whole rectangle, so the frame has to follow it.
    dm.FillLinearGradient(rect, ColorCaptionBarGradientDark, ColorCaptionBarGradientLight, TRUE);
    if (!bFlatBorder)
        Frame3D(pDC, rect, ColorBarGradientLight, ColorToolBarBottomLine);
}

// ---- tabs -------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2010::OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    // Flat tabs go to the base. For the rest the kind of strip decides: opaque ones show the
    // main-window gradient, transparent ones or those of style code 8 inside a dialog show the
    // dialog, and others fall to the base.
    if (!IsFullColor() || pTabWnd == NULL || pTabWnd->IsFlatTabs())
    {
        CQVTPVisualManagerVS2008::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    // The fill methods take a non-const window, which they use here to find positions and parents.
    CQVTPBaseTabWnd* pTabs = const_cast<CQVTPBaseTabWnd*>(pTabWnd);
    if (!pTabWnd->IsTransparent() && !pTabWnd->IsStyleCode8())
    {
        OnFillMainWindowBackground(pDC, rect, pTabs);
        return;
    }
    // The handle is tested before GetParent, which needs an existing window.
    if (pTabWnd->IsDialogControl() && pTabWnd->GetSafeHwnd() != NULL && pTabs->GetParent() != NULL)
    {
        OnFillDialog(pDC, pTabs->GetParent(), rect);
        return;
    }
    CQVTPVisualManagerVS2008::OnEraseTabsArea(pDC, rect, pTabWnd);
}

void CQVTPVisualManagerVS2010::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                         const CQVTPBaseTabWnd* pTabWnd)
{
    // The index check protects the colour and text lookups by tab below; an index out of range is
    // passed to the base.
    if (!IsFullColor() || !IsPlainTabs(pTabWnd) || iTab < 0 || iTab >= pTabWnd->GetTabsNum())
    {
        CQVTPVisualManagerVS2008::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }

    const COLORREF clrOwn = pTabWnd->GetTabBkColor(iTab);
    const BOOL bHot = pTabWnd->GetHighlightedTab() == iTab;
    const BOOL bDocument = pTabWnd->IsMDITab();
    const BOOL bTop = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP;

    // An idle tab without a colour of its own gets no shape, so the strip background stays visible
    // and just its content is drawn further down.
    if (bIsActive || bHot || clrOwn != (COLORREF)-1)
    {
        CPen pen(PS_SOLID, 1, G.ColorBarShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        POINT* pts = NULL;
        // Hands back a new array in pts that this method has to free. Strips at the top pass
        // 0x8000 and others 0x2000, the same pair as in OnDrawTabsFrameBorder.
        const int nPoints = BuildTabShapePoints(rectTab, bTop ? 0x8000 : 0x2000, &pts);
        const int nSaved = pDC->SaveDC();
        CRgn rgn;
        rgn.CreatePolygonRgn(pts, nPoints, WINDING);
        // The fills below are plain rectangles; this clip gives them the outline of the tab.
        pDC->SelectClipRgn(&rgn, RGN_AND);

        COLORREF clrFill = clrOwn;
        if (clrFill == (COLORREF)-1)
        {
            // OnDrawTabsFrameBorder picks its band colour by the same rule, so that the band
            // matches the active document tab. A change here has to be made there too.
            if (bDocument)
                clrFill = pTabWnd->GetTabsValueB() && pTabWnd->GetTabsValueA()
                              ? (GradientTabs ? ColorHighlightPressed : ColorHighlight)
                              : ColorMenuLight;
            else
                clrFill = RGB(255, 255, 255);
        }

        CQVTPDrawManager dm(*pDC);
        if (bIsActive)
        {
            CRect rectFill = rectTab;
            if (bDocument)
                rectFill.bottom++;
            // Without gradients the tab is one flat colour. An active tab that is no document tab
            // and has no colour of its own has a white clrFill, so its gradient runs from white to
            // white and looks flat as well.
            if (!GradientTabs)
                dm.DrawRectPixels(rectFill, clrFill, (COLORREF)-1);
            else if (bDocument)
                dm.FillSplitGradient(rectFill, CQVTPDrawManager::ScaleColor(clrFill, 115), RGB(255, 255, 255),
                                     clrFill, clrFill, TRUE, 50);
            else
                dm.FillLinearGradient(rectFill, RGB(255, 255, 255), clrFill, TRUE);
        }
        else
        {
            // A hot tab without its own colour uses the fixed hot pair; a coloured one uses its
            // colour and a scaled version of it.
            const COLORREF clrOuter =
                clrOwn == (COLORREF)-1 ? ColorTabHotGradientDark : CQVTPDrawManager::ScaleColor(clrOwn, 125);
            const COLORREF clrInner = clrOwn == (COLORREF)-1 ? ColorTabHotGradientLight : clrOwn;
            // The two ends change places with the location, which makes a strip at the bottom the
            // mirror image of one at the top.
            if (!GradientTabs)
                dm.DrawRectPixels(rectTab, clrInner, (COLORREF)-1);
            else if (bTop)
                dm.FillLinearGradient(rectTab, clrInner, clrOuter, TRUE);
            else
                dm.FillLinearGradient(rectTab, clrOuter, clrInner, TRUE);
        }
        // The clip has to go before the band is drawn, because the band lies outside the tab's
        // rectangle.
        pDC->RestoreDC(nSaved);

        // Joins an active document tab to its page with a strip three rows thick. A tab at the top
        // whose bottom is 22 gets rows 22 to 24 in its own fill colour. Such a tab has no outline,
        // which would cut it off from the page.
        if (bIsActive && bDocument)
        {
            if (bTop)
                dm.DrawRectPixels(CRect(rectTab.left, rectTab.bottom, rectTab.right - 1, rectTab.bottom + 3), clrFill,
                                  (COLORREF)-1);
            else
                dm.DrawRectPixels(CRect(rectTab.left, rectTab.top - 3, rectTab.right - 1, rectTab.top),
                                  RGB(255, 255, 255), (COLORREF)-1);
        }
        else if (GradientTabs)
        {
            // Uses the pen selected at the start of the block and the same points as the clip, so
            // the line follows the fill.
            pDC->Polyline(pts, nPoints);
        }
        // Freed after the last use in Polyline, on the path that both branches above share.
        delete[] pts;
        pDC->SelectObject(pOldPen);
    }

    // The tab's own text colour wins. Otherwise the text is black on the active tab, white where
    // the dark strip or the hot pair lies behind it, and grey on coloured tabs, darker when hot.
    COLORREF clrText = pTabWnd->GetTabTextColor(iTab);
    if (clrText == (COLORREF)-1)
    {
        if (bIsActive)
            clrText = RGB(0, 0, 0);
        else if (clrOwn == (COLORREF)-1)
            clrText = RGB(255, 255, 255);
        else
            clrText = bHot ? RGB(50, 50, 50) : RGB(128, 128, 128);
    }
    // Runs for idle tabs as well, which have had nothing painted so far.
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
}

void CQVTPVisualManagerVS2010::OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton,
                                                 CQVTPBaseTabWnd* pWndTab)
{
    // A missing button, or one without a window, counts as neither hot nor pressed.
    const UINT nState = pButton != NULL && pButton->GetSafeHwnd() != NULL ? pButton->GetState() : 0;
    const BOOL bHighlighted = (nState & BST_HOT) != 0;
    const BOOL bPressed = (nState & BST_PUSHED) != 0;
    // Tabs of style code 8 come to this look for a hot button only; at rest the base erases them.
    if (!IsFullColor() || pWndTab == NULL || pWndTab->IsFlatTabs() || (pWndTab->IsStyleCode8() && !bHighlighted))
    {
        CQVTPVisualManagerVS2008::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    // A button that is held down while the mouse has left it is pushed but not hot, and so falls
    // through to the resting background.
    if (bPressed && bHighlighted)
        dm.FillLinearGradient(rect, ColorHighlightDnGradientDark, ColorHighlightDnGradientLight, TRUE);
    else if (bHighlighted)
        dm.FillLinearGradient(rect, ColorHighlightGradientDark, ColorHighlightGradientLight, TRUE);
    else if (pWndTab->IsTransparent() && pWndTab->GetSafeHwnd() != NULL && pWndTab->GetParent() != NULL)
        OnFillDialog(pDC, pWndTab->GetParent(), rect);
    else
        OnFillMainWindowBackground(pDC, rect, pButton);
}

void CQVTPVisualManagerVS2010::OnDrawTabGlyphButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rectButton,
                                                    int nGlyph, int nState, BOOL bIsActive)
{
    if (!IsFullColor() || !IsPlainTabs(pTabWnd))
    {
        CQVTPVisualManagerXP::OnDrawTabGlyphButton(pDC, pTabWnd, rectButton, nGlyph, nState, bIsActive);
        return;
    }
    rectButton.DeflateRect(1, 0);
    // Pressed implies highlighted, so a pressed button also gets the frame at the end; just its
    // fill differs.
    const BOOL bPressed = nState == ButtonsIsPressed;
    const BOOL bHighlighted = bPressed || nState == ButtonsIsHighlighted;
    if (bHighlighted)
        pDC->FillRect(rectButton, bPressed ? &BrushHighlight : &BrushMenuItemCheckedVS2005);
    // Buttons on the active tab, and hot ones, show the dark glyph.
    const BOOL bDark = bHighlighted || (DrawingTabIndex >= 0 && DrawingTabIndex == pTabWnd->GetActiveTab());
    // DrawingTabIndex tells which tab is being drawn. The test for zero or more keeps an index of
    // -1 from matching an active tab of -1.
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rectButton,
                                  bDark ? CQVTPMenuGlyphs::ImageBlack : CQVTPMenuGlyphs::ImageLtGray);
    if (bHighlighted)
        Frame3D(pDC, rectButton, ColorMenuItemBorder, ColorMenuItemBorder);
}

void CQVTPVisualManagerVS2010::OnEraseTabsFrame(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, BOOL bVertical,
                                                CRect rect, CBrush* pBrush, CPen* pPen)
{
    if (!IsFullColor() || pTabWnd == NULL || pTabWnd->IsFlatTabs())
    {
        CQVTPVisualManagerVS2008::OnEraseTabsFrame(pDC, pTabWnd, bVertical, rect, pBrush, pPen);
        return;
    }
    // The brush and pen passed in are not used here; the area around the pages continues the
    // gradient of the strip.
    OnFillMainWindowBackground(pDC, rect, const_cast<CQVTPBaseTabWnd*>(pTabWnd));
}

void CQVTPVisualManagerVS2010::OnDrawTabsFrameBorder(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect,
                                                     COLORREF clr, CPen* pPen)
{
    if (pTabWnd == NULL || !pTabWnd->IsMDITab() || pTabWnd->IsTransparent() || pTabWnd->IsFlatTabs() ||
        pTabWnd->IsStyleCode4() || pTabWnd->IsStyleCode5())
    {
        CQVTPVisualManager::OnDrawTabsFrameBorder(pDC, pTabWnd, rect, clr, pPen);
        return;
    }
    // Follows the active tab, with the same default colours as OnDrawTab, so tab and band read as
    // one piece.
    COLORREF clrBand = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
    if (clrBand == (COLORREF)-1)
        clrBand = pTabWnd->GetTabsValueB() && pTabWnd->GetTabsValueA()
                      ? (GradientTabs ? ColorHighlightPressed : ColorHighlight)
                      : ColorMenuLight;

    // With a border size of 1 the band is 2 thick. For a frame from (0, 0) to (300, 200) the upper
    // band is then (2, 0) to (299, 2) and the lower one (2, 198) to (299, 200).
    const int nBand = pTabWnd->GetTabBorderSize() + 1;
    CRect rectTop(rect.left + nBand, rect.top, rect.right - nBand + 1, rect.top + nBand);
    CRect rectBottom(rectTop.left, rect.bottom - nBand, rectTop.right, rect.bottom);
    const struct
    {
        CRect rect;
        UINT nAlign;
    } bands[] = {{rectTop, 0x8000}, {rectBottom, 0x2000}};
    for (const auto& band : bands)
    {
        POINT* pts = NULL;
        const int nPoints = BuildTabShapePoints(band.rect, band.nAlign, &pts);
        // The DC is saved and restored inside the loop. RGN_AND on top of the first band's clip
        // would leave nothing to paint for the second.
        const int nSaved = pDC->SaveDC();
        CRgn rgn;
        rgn.CreatePolygonRgn(pts, nPoints, WINDING);
        pDC->SelectClipRgn(&rgn, RGN_AND);
        FillRectSafe(pDC, band.rect, clrBand);
        pDC->RestoreDC(nSaved);
        delete[] pts;
    }
}

BOOL CQVTPVisualManagerVS2010::OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    // Transparent tabs are let in when they sit in a dialog. TRUE reports the area as filled.
    if (IsFullColor() && pTabWnd != NULL && pTabWnd->IsMDITab() && !pTabWnd->IsFlatTabs() &&
        !pTabWnd->IsStyleCode4() && !pTabWnd->IsStyleCode5() &&
        (!pTabWnd->IsTransparent() || pTabWnd->IsDialogControl()))
    {
        OnFillMainWindowBackground(pDC, rect, const_cast<CQVTPBaseTabWnd*>(pTabWnd));
        return TRUE;
    }
    return CQVTPVisualManagerVS2008::OnFillActiveTabColorArea(pDC, rect, pTabWnd);
}

// ---- mini frames, splitters, the MDI client area ------------------------------------------------

COLORREF CQVTPVisualManagerVS2010::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                                          BOOL bActive)
{
    // At reduced colours the VS2005 layer answers, not the VS2008 one.
    if (!IsFullColor())
        return CQVTPVisualManagerVS2005::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
    // Floating toolbars have the inactive look (the toolbars' base class is the toolbar one).
    CQVTPBaseControlBar* pBar = pFrameWnd != NULL ? pFrameWnd->GetControlBar() : NULL;
    CQVTPDrawManager dm(*pDC);
    // DYNAMIC_DOWNCAST returns null for a null pointer, so a missing frame or control bar is
    // treated as not being a toolbar. The colours match those of OnFillDockingCaption, which keeps
    // floating and docked panes alike.
    if (!bActive || DYNAMIC_DOWNCAST(CQVTPToolBar, pBar) != NULL)
    {
        dm.FillLinearGradient(rectCaption, ColorCaptionGradientDark, ColorCaptionGradientLight, TRUE);
        return RGB(255, 255, 255);
    }
    dm.FillSplitGradient(rectCaption, ColorDockingCaptionActiveDark, ColorDockingCaptionActiveLight,
                         ColorDockingCaptionActiveLower, ColorDockingCaptionActiveLower, TRUE, 50);
    return G.ColorBarText;
}

void CQVTPVisualManagerVS2010::OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                                     CRect rectBorderSize)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerXP::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
        return;
    }
    // The border is painted as a ring. With a border of 4 on a frame from (0, 0) to (200, 100),
    // the inside from (4, 4) to (196, 96) is clipped out, so the content is left alone while the
    // gradient still spans the outer rectangle.
    CRect rectInner = rectBorder;
    rectInner.DeflateRect(rectBorderSize.left, rectBorderSize.top, rectBorderSize.right, rectBorderSize.bottom);
    const int nSaved = pDC->SaveDC();
    pDC->ExcludeClipRect(rectInner);
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rectBorder, ColorCaptionGradientDark, ColorCaptionGradientLight, TRUE);
    pDC->RestoreDC(nSaved);
}

void CQVTPVisualManagerVS2010::OnDrawFloatingToolbarBorder(CDC* pDC, CQVTPBaseToolBar* pToolBar, CRect rectBorder,
                                                           CRect rectBorderSize)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerXP::OnDrawFloatingToolbarBorder(pDC, pToolBar, rectBorder, rectBorderSize);
        return;
    }
    // Null is accepted for the frame, because at full colours OnDrawMiniFrameBorder does not use
    // it, and the other mode has already returned.
    OnDrawMiniFrameBorder(pDC, NULL, rectBorder, rectBorderSize);
}

void CQVTPVisualManagerVS2010::OnDrawSplitterBorder(CDC* pDC, CQVTPSlider* pSplitterWnd, CRect rect,
                                                    BOOL bFlag)
{
    if (!IsFullColor())
    {
        CQVTPVisualManager::OnDrawSplitterBorder(pDC, pSplitterWnd, rect, bFlag);
        return;
    }
    // With the flag set the gradient is fitted to the rectangle itself. Otherwise the splitter is
    // passed, and the gradient lines up with the frame.
    OnFillMainWindowBackground(pDC, rect, bFlag ? NULL : reinterpret_cast<CWnd*>(pSplitterWnd));
}

BOOL CQVTPVisualManagerVS2010::OnFillMDIClientArea(CDC* pDC, CRect rectClient)
{
    CWinApp* pApp = AfxGetApp();
    // Without an MDI main frame, or before its client window exists, the base fills the area.
    CMDIFrameWnd* pMDIFrame = pApp != NULL ? DYNAMIC_DOWNCAST(CMDIFrameWnd, pApp->m_pMainWnd) : NULL;
    if (pMDIFrame == NULL || pMDIFrame->m_hWndMDIClient == NULL)
        return CQVTPVisualManagerVS2008::OnFillMDIClientArea(pDC, rectClient);
    // FromHandle may return a temporary object, which is fine for this one call but must not be
    // stored.
    OnFillMainWindowBackground(pDC, rectClient, CWnd::FromHandle(pMDIFrame->m_hWndMDIClient));
    return TRUE;
}

// ---- expand boxes, dialogs, separators ------------------------------------------------------------

void CQVTPVisualManagerVS2010::OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2008::OnDrawExpandingBox(pDC, rect, bIsOpened, colorBox);
        return;
    }
    // The two standard text colours are replaced by their dark shadow tones; other colours are
    // used as passed.
    if (colorBox == G.ColorBarText)
        colorBox = G.ColorBarDkShadow;
    else if (colorBox == G.ColorBtnText)
        colorBox = G.ColorBtnDkShadow;

    // The sign is drawn in a centred square. A rectangle from (0, 0) to (16, 12) gives a side of
    // 12 and a box from (2, 0) to (14, 12), and after the deflation one from (3, 1) to (13, 11).
    const int nSide = min(rect.Width(), rect.Height());
    CRect box(CPoint((rect.left + rect.right) / 2 - nSide / 2, (rect.top + rect.bottom) / 2 - nSide / 2),
              CSize(nSide, nSide));
    box.DeflateRect(1, 1);

    CQVTPDrawManager dm(*pDC);
    if (bIsOpened)
    {
        // An opened node is a filled triangle with its right angle at the lower right. For the box
        // (3, 1) to (13, 11) its corners are (3, 11), (13, 11) and (13, 1). It is not mirrored for
        // right-to-left layouts.
        POINT tri[3] = {{box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top}};
        const int nSaved = pDC->SaveDC();
        CRgn rgn;
        rgn.CreatePolygonRgn(tri, 3, WINDING);
        pDC->SelectClipRgn(&rgn, RGN_AND);
        dm.DrawRectPixels(box, colorBox, (COLORREF)-1);
        pDC->RestoreDC(nSaved);
        return;
    }
    // A closed node is an outlined triangle. The box (3, 1) to (13, 11) has an even height of 10,
    // so its bottom becomes 10 and its height 9.
    if (box.Height() % 2 == 0)
        box.bottom--;
    // Five sevenths of the height: 9 gives 6, which is even, so one more column is taken off
    // below. The example box ends up from 3 to 8 across.
    const int w = box.Height() * 5 / 7;
    const BOOL bRTL = G.IsRightToLeft;
    if (bRTL)
        box.left = box.right - w;
    else
        box.right = box.left + w;
    if (w % 2 == 0)
    {
        if (bRTL)
            box.left++;
        else
            box.right--;
    }
    // The row of the tip: (1 + 10) / 2 gives 5, so the example has the corners (3, 1), (8, 5) and
    // (3, 10).
    const int mid = (box.top + box.bottom) / 2;
    // The tip points in the reading direction, so the right-to-left branch swaps left and right.
    // Three separate lines close the outline and leave the middle open.
    if (!bRTL)
    {
        dm.DrawSmoothLine(box.left, box.top, box.right, mid, colorBox, 0);
        dm.DrawSmoothLine(box.right, mid, box.left, box.bottom, colorBox, 0);
        dm.DrawSmoothLine(box.left, box.bottom, box.left, box.top, colorBox, 0);
    }
    else
    {
        dm.DrawSmoothLine(box.right, box.top, box.left, mid, colorBox, 0);
        dm.DrawSmoothLine(box.left, mid, box.right, box.bottom, colorBox, 0);
        dm.DrawSmoothLine(box.right, box.bottom, box.right, box.top, colorBox, 0);
    }
}

void CQVTPVisualManagerVS2010::OnDrawGridExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    if (!IsFullColor())
    {
        CQVTPVisualManager2003::OnDrawGridExpandingBox(pDC, rect, bIsOpened, colorBox);
        return;
    }
    // Grids use the same sign as trees, with the same colour replacement.
    OnDrawExpandingBox(pDC, rect, bIsOpened, colorBox);
}

BOOL CQVTPVisualManagerVS2010::OnFillDialog(CDC* pDC, CWnd* pDlg, CRect rect)
{
    if (BrushDialogBackground.GetSafeHandle() == NULL)
        return CQVTPVisualManagerVS2008::OnFillDialog(pDC, pDlg, rect);
    // Asks GetDlgBackBrush instead of using the member directly, so the filled colour agrees with
    // the brush handed to others.
    pDC->FillRect(rect, &GetDlgBackBrush(pDlg));
    return TRUE;
}

COLORREF CQVTPVisualManagerVS2010::OnDrawSeparatorLine(CDC* pDC, CObject* pOwner, int x1, int y, int x2, BOOL bFlag)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2008::OnDrawSeparatorLine(pDC, pOwner, x1, y, x2, bFlag);
    // Nothing is drawn at full colours, and -1 takes the place of a colour.
    return (COLORREF)-1;
}

// ---- blended fills -----------------------------------------------------------------------------

void CQVTPVisualManagerVS2010::FillBlendedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQVTPToolbarButton* pButton)
{
    // pButton may be null, as in the call from OnFillButtonInterior; the cast then gives null and
    // the area counts as not being in a menu.
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    const BOOL bInMenu =
        pMenuButton != NULL && DYNAMIC_DOWNCAST(CQVTPPopupMenuBar, pMenuButton->m_pWndParent) != NULL;
    if (bInMenu || !IsFullColor())
    {
        CQVTPVisualManagerVS2008::FillBlendedArea(pDC, rect, pBrush, pButton);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    // The brush is recognised by its address, not its colour. Callers have to pass the member
    // itself; a copy of equal colour goes to the base.
    if (pBrush == &BrushHighlight)
    {
        // The colours come in two equal pairs, so this makes two flat parts that meet in the
        // middle.
        dm.FillSplitGradient(rect, ColorHighlightGradientLight, ColorHighlightGradientLight,
                             ColorHighlightGradientDark, ColorHighlightGradientDark, TRUE, 50);
    }
    else if (pBrush == &BrushHighlightPressed)
    {
        // On glass the draw manager writes the pixels, because a GDI fill leaves the alpha unset.
        if (G.IsDrawOnGlass)
            dm.DrawRectPixels(rect, ColorHighlightPressed, (COLORREF)-1);
        else
            pDC->FillRect(rect, &BrushHighlightPressed);
    }
    else if (pBrush == &BrushHighlightChecked)
    {
        if (G.IsDrawOnGlass)
            dm.DrawRectPixels(rect, ColorHighlightChecked, (COLORREF)-1);
        else
            pDC->FillRect(rect, &BrushHighlight);
    }
    else
    {
        CQVTPVisualManagerVS2008::FillBlendedArea(pDC, rect, pBrush, pButton);
    }
}

// ---- combo drop buttons and control borders ---------------------------------------------------

void CQVTPVisualManagerVS2010::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                     BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    // A quiet combo shows only its arrow; a flat toolbar combo keeps the lower layers' face.
    if (!IsFullColor() || bIsDropped || bIsHighlighted || (pButton != NULL && pButton->IsFlatMode()))
    {
        CQVTPVisualManager2003::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // Draws just the arrow and no face, so what lies behind the button stays visible.
    CQVTPMenuGlyphs::DrawCentered(pDC, 0, rect, bDisabled ? CQVTPMenuGlyphs::ImageGray : CQVTPMenuGlyphs::ImageBlack);
}

void CQVTPVisualManagerVS2010::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // With a theme handle for combo boxes open, the base draws the border.
    if (!IsFullColor() || m_hThemeComboBox != NULL)
    {
        CQVTPVisualManagerVS2008::OnDrawControlBorder(pDC, rect, pWndCtrl, bDrawOnGlass);
        return;
    }
    if (bDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, (COLORREF)-1, ColorSeparator);
        return;
    }
    // Two nested frames of one pixel: the separator colour outside and the window colour inside.
    // On glass only the outer one is drawn.
    pDC->Draw3dRect(rect, ColorSeparator, ColorSeparator);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, G.ColorBarWindow, G.ColorBarWindow);
}

BOOL CQVTPVisualManagerVS2010::OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton,
                                                         COLORREF& clrText)
{
    if (!IsFullColor() || BrushDialogBackground.GetSafeHandle() == NULL || (pButton != NULL && pButton->m_bOnGlass))
        return CQVTPVisualManagerVS2008::OnDrawPushButtonFocusRect(pDC, rect, pButton, clrText);

    // The face below is a rounded rectangle that does not cover its corners, so the parent's
    // background has to be there first.
    if (pButton != NULL && pButton->GetSafeHwnd() != NULL)
        G.PaintParentBackground(pButton, pDC, &rect);

    CPen penFrame(PS_SOLID, 1, G.ColorBarShadow);
    // Starts with the plain look, which disabled buttons and a call without a button keep. The
    // states below just redirect the two pointers.
    CPen* pPen = &penFrame;
    CBrush* pBrush = &G.BrushBarFace;
    if (pButton != NULL && pButton->GetSafeHwnd() != NULL && pButton->IsWindowEnabled())
    {
        const UINT nState = pButton->GetState();
        const BOOL bHot = (nState & BST_HOT) != 0;
        const BOOL bPushed = (nState & BST_PUSHED) != 0;
        // Focus is read from the state bit and from the system, so either one is enough.
        const BOOL bFocused = (nState & BST_FOCUS) != 0 || ::GetFocus() == pButton->GetSafeHwnd();
        // A checked button keeps the pressed look when the mouse is elsewhere. One that is pushed
        // but not hot falls to the branch below if it has the focus, and otherwise stays plain.
        if ((bPushed && bHot) || pButton->GetCheck() == BST_CHECKED)
        {
            pBrush = &BrushHighlightPressed;
            pPen = &PenMenuItemBorder;
        }
        else if (bHot || bFocused)
        {
            pBrush = &BrushHighlight;
            pPen = &PenMenuItemBorder;
        }
    }
    CPen* pOldPen = pDC->SelectObject(pPen);
    CBrush* pOldBrush = pDC->SelectObject(pBrush);
    pDC->RoundRect(rect, CPoint(5, 5));
    // penFrame is local, so it must be out of the DC before the method returns.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    // The text colour goes out through the reference, and TRUE reports that the button has been
    // drawn here.
    clrText = G.ColorBarText;
    return TRUE;
}

// ---- grids --------------------------------------------------------------------------------------

namespace
{
// A gradient with the menu colour at the bottom and the light face at the top.
void FillGridFace(CDC* pDC, const CRect& rect, COLORREF clrBottom, COLORREF clrTop)
{
    CQVTPDrawManager dm(*pDC);
    // The bottom colour is the first argument. Pressed headers use this helper too, with the
    // highlight pair.
    dm.FillLinearGradient(rect, clrBottom, clrTop, TRUE);
}

} // namespace

void CQVTPVisualManagerVS2010::OnFillGridHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2008::OnFillGridHeaderBackground(pCtrl, pDC, rect);
        return;
    }
    FillGridFace(pDC, rect, ColorMenuLight, ColorLightFace);
}

BOOL CQVTPVisualManagerVS2010::OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2008::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    // Fills the item's face before its lines, over whatever OnFillGridHeaderBackground put there;
    // this is where a pressed item gets its colours.
    if (bPressed)
        FillGridFace(pDC, rect, ColorHighlightGradientDark, ColorHighlightGradientLight);
    else
        FillGridFace(pDC, rect, ColorMenuLight, ColorLightFace);
    // An item draws its right, top and bottom edges. The left edge comes from the right line of
    // the item before it.
    CPen* pOldPen = pDC->SelectObject(&PenSeparator);
    Line(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    Line(pDC, rect.left, rect.top, rect.right, rect.top);
    Line(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    pDC->SelectObject(pOldPen);
    return FALSE;
}

void CQVTPVisualManagerVS2010::OnFillGridRowHeaderBackground(CQVTPGridCtrl*, CDC* pDC, CRect rect)
{
    // Row headers are a flat colour, unlike the gradient of the column headers.
    pDC->FillRect(rect, &BrushMenuLight);
}

BOOL CQVTPVisualManagerVS2010::OnDrawGridRowHeaderItemBorder(CQVTPGridCtrl*, CDC* pDC, CRect rect, BOOL)
{
    CPen* pOldPen = pDC->SelectObject(&PenSeparator);
    // Left, right and top are drawn here. The lower edge of a row is the top line of the next one.
    Line(pDC, rect.left, rect.top, rect.left, rect.bottom);
    Line(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    Line(pDC, rect.left, rect.top, rect.right - 1, rect.top);
    pDC->SelectObject(pOldPen);
    return TRUE;
}

void CQVTPVisualManagerVS2010::OnFillGridSelectAllAreaBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                                 BOOL bPressed)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2008::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
        return;
    }
    // The corner takes the same gradient as the unpressed column headers, so the two join;
    // bPressed has no effect at full colours.
    FillGridFace(pDC, rect, ColorMenuLight, ColorLightFace);
}

BOOL CQVTPVisualManagerVS2010::OnDrawGridSelectAllAreaBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                             BOOL bPressed)
{
    if (!IsFullColor())
        return CQVTPVisualManagerXP::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed);
    Frame3D(pDC, rect, ColorSeparator, ColorSeparator);
    return FALSE;
}

COLORREF CQVTPVisualManagerVS2010::OnFillGridGroupBackground(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &BrushDialogBackground);
    return G.ColorBarText;
}

COLORREF CQVTPVisualManagerVS2010::OnDrawGridGroupUnderline(CDC* pDC, CRect rect)
{
    // Uses the same brush as OnFillGridGroupBackground, so in this look the underline blends into
    // the group's background.
    pDC->FillRect(rect, &BrushDialogBackground);
    return G.ColorBarText;
}

void CQVTPVisualManagerVS2010::OnFillGridRowBackground(CQVTPGridCtrl*, CDC* pDC, CRect rect)
{
    FillGridFace(pDC, rect, ColorMenuLight, ColorLightFace);
    // The frame comes after the gradient, which would otherwise cover it.
    Frame3D(pDC, rect, G.ColorWindow, G.ColorBtnShadow);
}

void CQVTPVisualManagerVS2010::OnDrawGridHeaderItemSeparator(CQVTPGridCtrl*, CDC* pDC, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    const COLORREF clrOld = pDC->GetBkColor();
    // The fill also changes the background colour of the DC, so the old one is read before it and
    // put back after it.
    pDC->FillSolidRect(rect, ReportRowHighlightColor);
    pDC->SetBkColor(clrOld);
}

BOOL CQVTPVisualManagerVS2010::OnDrawGridColorScale(CQVTPGridItem*, CDC* pDC, CRect rect)
{
    Frame3D(pDC, rect, ColorSeparator, ColorSeparator);
    // The second frame lies inside the first, which makes the border two pixels thick. The
    // rectangle is a copy, so the caller's stays as it was.
    rect.DeflateRect(1, 1);
    Frame3D(pDC, rect, ColorSeparator, ColorSeparator);
    return TRUE;
}

void CQVTPVisualManagerVS2010::OnFillFrameArea(CObject* pOwner, CDC* pDC, CRect& rect, DWORD_PTR dwFurther)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2008::OnFillFrameArea(pOwner, pDC, rect, dwFurther);
        return;
    }
    // The rectangle comes by reference but is not changed at full colours. Just the right and
    // bottom edges get a line.
    FillGridFace(pDC, rect, ColorMenuLight, ColorLightFace);
    CPen* pOldPen = pDC->SelectObject(&PenSeparator);
    Line(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    Line(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    pDC->SelectObject(pOldPen);
}

// ---- grid selections ---------------------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2010::OnFillGridItem(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected)
{
    // These brushes are missing after an update at reduced colours, and the base then paints the
    // item.
    if (BrushGridSelectionFocused.GetSafeHandle() == NULL || BrushGridSelection.GetSafeHandle() == NULL)
        return CQVTPVisualManagerVS2008::OnFillGridItem(pCtrl, pDC, rect, bSelected);
    const BOOL bFocused = pCtrl != NULL && pCtrl->IsFocused();
    const BOOL bBarFace = pCtrl != NULL && pCtrl->IsControlBarColors();
    // The fill follows the focus alone. bSelected decides only which text colour is returned at
    // the end.
    if (bFocused)
        pDC->FillRect(rect, &BrushGridSelectionFocused);
    else
        pDC->FillRect(rect, bBarFace ? &G.BrushBarFace : &G.BrushBtnFace);
    if (!bSelected)
        return G.ColorWindowText;
    // The shadow tone is taken from the same family, bar or button, as the face brush chosen
    // above.
    if (pCtrl != NULL && pCtrl->IsFlatGroupLook())
        return bBarFace ? G.ColorBarShadow : G.ColorBtnShadow;
    return bFocused ? ColorGridSelectionTextFocused : ColorGridSelectionText;
}

COLORREF CQVTPVisualManagerVS2010::OnFillGridCaptionRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                        BOOL bActive, BOOL bFlag)
{
    // This look paints only rows that are selected but not active; other combinations keep the
    // base painting.
    if (BrushGridSelectionFocused.GetSafeHandle() == NULL || BrushGridSelection.GetSafeHandle() == NULL ||
        !bSelected || bActive)
        return CQVTPVisualManagerVS2008::OnFillGridCaptionRow(pCtrl, pDC, rect, bSelected, bActive, bFlag);
    if (pCtrl != NULL && pCtrl->IsFocused())
    {
        pDC->FillRect(rect, &BrushGridSelectionFocused);
        return ColorGridSelectionTextFocused;
    }
    // Without the focus the lighter selection brush is used, which differs from the face that
    // OnFillGridItem takes in that case.
    pDC->FillRect(rect, &BrushGridSelection);
    return ColorGridSelectionText;
}

COLORREF CQVTPVisualManagerVS2010::OnFillGridCaptionRowBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // The base does the painting in either case. Only the text colour is replaced, for the grids
    // to which GetGridCaptionRowBrush hands the button face.
    const COLORREF clr = CQVTPVisualManagerVS2008::OnFillGridCaptionRowBackground(pCtrl, pDC, rect);
    if (IsFullColor() && pCtrl != NULL && !pCtrl->IsVisualManagerStyle())
        return G.ColorBtnText;
    return clr;
}

COLORREF CQVTPVisualManagerVS2010::OnFillReportRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                   BOOL bHot)
{
    if (!bSelected)
        return CQVTPVisualManagerVS2008::OnFillReportRow(pCtrl, pDC, rect, bSelected, bHot);
    // The null test and the focus test together form the condition, so a call without a grid takes
    // the unfocused brush.
    pDC->FillRect(rect, pCtrl != NULL && pCtrl->IsFocused() ? &BrushGridSelectionFocused : &BrushGridSelection);
    return ReportRowHighlightColor;
}

// ---- menu-bar buttons, edit boxes, auto-hide buttons ---------------------------------------------

void CQVTPVisualManagerVS2010::OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    // The toolbar chevron is a menu button too, painted as a plain button.
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    // Plain buttons, menu items and the chevron are left to the base. What remains are menu
    // buttons on a toolbar or on the menu bar.
    if (!IsFullColor() || pMenuButton == NULL || IsPopupMenuItem(pMenuButton) ||
        pMenuButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton)))
    {
        CQVTPVisualManagerVS2008::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    const BOOL bDropped = GetDroppedMenu(pMenuButton) != NULL;
    if (MenuBarButton(pMenuButton) == NULL)
    {
        if (!bDropped)
        {
            CQVTPVisualManagerVS2008::OnFillButtonInterior(pDC, pButton, rect, state);
            return;
        }
        // The highlight area has to be worked out before the fill that uses the rectangle. No
        // button is passed on, so FillBlendedArea cannot take this for a menu item and uses the
        // pressed face.
        CalcButtonHighlightArea(pMenuButton, rect);
        FillBlendedArea(pDC, rect, &BrushHighlightPressed);
        return;
    }
    // An idle menu-bar button paints nothing, and the gradient of the bar stays visible.
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
        return;

    if (ConnectMenuToParent && bDropped)
    {
        // Towards the open menu, so that button and menu join without a gap.
        switch (GetDropDirection(pMenuButton))
        {
        // The side facing the menu grows by two while other sides shrink by one. With direction 1
        // a button from (0, 0) to (50, 20) becomes (1, 1) to (50, 22).
        case 1: rect.left++, rect.top++, rect.bottom += 2; break;
        case 2: rect.left++, rect.top -= 2, rect.bottom--; break;
        case 3: rect.left++, rect.top++, rect.right += 2, rect.bottom--; break;
        case 4: rect.left -= 2, rect.top++, rect.right--, rect.bottom--; break;
        default: break;
        }
    }
    else
    {
        rect.DeflateRect(1, 1);
    }

    // The rounded clip is for the face only and is removed before the frame is drawn.
    const int nSaved = pDC->SaveDC();
    CRgn rgn;
    rgn.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, 3, 3);
    pDC->SelectClipRgn(&rgn, RGN_AND);
    CQVTPDrawManager dm(*pDC);
    // A button with an open menu takes ColorLightFace, the tone that OnFillBarBackground uses for
    // the menu gutter; a hot one takes the same split highlight as FillBlendedArea.
    if (!bDropped)
        dm.FillSplitGradient(rect, ColorHighlightGradientLight, ColorHighlightGradientLight, ColorHighlightGradientDark,
                             ColorHighlightGradientDark, TRUE, 50);
    else if (G.IsDrawOnGlass)
        dm.DrawRectPixels(rect, ColorLightFace, (COLORREF)-1);
    else
        pDC->FillRect(rect, &BrushLightFace);
    pDC->RestoreDC(nSaved);

    // The frame starts one pixel outside the face at the left and top. A closed button from (0, 0)
    // to (50, 20) has its face from (1, 1) to (49, 19) and its frame from (0, 0) to (49, 19).
    rect.left--;
    rect.top--;
    RoundFrame(pDC, rect, bDropped ? ColorMenuBorder : ColorMenuItemBorder, 5);
}

void CQVTPVisualManagerVS2010::OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    // A menu-bar button's frame is drawn with its face.
    if (IsFullColor() && MenuBarButton(pButton) != NULL)
        return;
    // Toolbar menu buttons away from the menu bar get their border from the base, although
    // OnFillButtonInterior may have painted their face.
    CQVTPVisualManagerVS2008::OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CQVTPVisualManagerVS2010::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                                CQVTPToolbarEditBoxButton* pButton)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor() || !CQVTPToolbarEditBoxButton::IsFlatMode())
    {
        CQVTPVisualManagerXP::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
        return;
    }
    // The same order of states and the same colours as in OnDrawComboBorder, so edit boxes and
    // combos match, but here the frame sits on the rectangle's own edge.
    const COLORREF clr = bDisabled ? ColorComboBorderDisabled : (bIsHighlighted ? ColorMenuItemBorder : ColorComboBorder);
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, (COLORREF)-1, clr);
    }
    else
    {
        pDC->Draw3dRect(rect, clr, clr);
    }
}

void CQVTPVisualManagerVS2010::OnDrawAutoHideButtonBorder(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom,
                                                          int nBorderLeft, int nBorderTop, int nBorderRight,
                                                          int nBorderBottom, CQVTPAutoHideButton* pButton)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2008::OnDrawAutoHideButtonBorder(pDC, nLeft, nTop, nRight, nBottom, nBorderLeft,
                                                             nBorderTop, nBorderRight, nBorderBottom, pButton);
        return;
    }
    // Keeps the alignment bits alone. 0x1000 and 0x4000 are handled as upright bars; without a
    // button the value is 0 and the horizontal default applies.
    const UINT nSide = pButton != NULL ? (pButton->GetAlignment() & 0xF000) : 0;
    const BOOL bVertBar = nSide == 0x1000 || nSide == 0x4000;
    CRect rect(nLeft, nTop, nRight, nBottom);
    // Gives up one pixel along the bar, which leaves a gap before the next button.
    if (bVertBar)
        rect.bottom--;
    else
        rect.right--;

    if (pButton != NULL && pButton->IsActive())
    {
        // Light at the docking side, dark at the opposite one.
        CQVTPDrawManager dm(*pDC);
        const COLORREF clrLight = ColorTabHotGradientLight, clrDark = ColorTabHotGradientDark;
        switch (nSide)
        {
        case 0x1000: dm.FillLinearGradient(rect, clrLight, clrDark, FALSE); break;
        case 0x4000: dm.FillLinearGradient(rect, clrDark, clrLight, FALSE); break;
        case 0x8000: dm.FillLinearGradient(rect, clrLight, clrDark, TRUE); break;
        // Takes 0x2000 and whatever value the cases above do not name.
        default: dm.FillLinearGradient(rect, clrDark, clrLight, TRUE); break;
        }
    }
    else
    {
        CRect rectFill = rect;
        // The fill of an inactive button stays one pixel inside the edge.
        rectFill.DeflateRect(1, 1);
        pDC->FillRect(rectFill, &BrushAutoHideButton);
    }
    // The border comes last, over the fill, with the shortened rectangle so that the gap survives.
    // It is the VS2005 version, since the VS2008 one is used only at reduced colours.
    CQVTPVisualManagerVS2005::OnDrawAutoHideButtonBorder(pDC, rect.left, rect.top, rect.right, rect.bottom,
                                                         nBorderLeft, nBorderTop, nBorderRight, nBorderBottom, pButton);
}

COLORREF CQVTPVisualManagerVS2010::GetAutoHideButtonBorderColor(CQVTPAutoHideButton* pButton)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2008::GetAutoHideButtonBorderColor(pButton);
    // The active button gets a light edge and the others a dark one.
    return pButton != NULL && pButton->IsActive() ? RGB(209, 209, 209) : RGB(54, 78, 111);
}

// ---- ribbon, group boxes, list-box frames ---------------------------------------------------

void CQVTPVisualManagerVS2010::OnDrawRibbonCategory(CDC* pDC, CQVTPRibbonCategory* pCategory, CRect rectCategory)
{
    if (!IsFullColor() || pCategory == NULL)
    {
        CQVTPVisualManagerVS2008::OnDrawRibbonCategory(pDC, pCategory, rectCategory);
        return;
    }
    CRect rect = rectCategory;
    // Leaves two pixels at the right and bottom for the drop shadow drawn at the end with a depth
    // of 2.
    rect.right -= 2;
    rect.bottom -= 2;
    pDC->FillRect(rect, &BrushMenuLight);

    // The outline opens under the category's tab.
    const CRect rectTab = pCategory->GetTabRect();
    CPen pen(PS_SOLID, 1, G.ColorBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The top edge is drawn in two pieces. For a tab from 60 to 120 the line stops at 60 and goes
    // on at 118, and then runs round the right, bottom and left sides back to the start.
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rectTab.left, rect.top);
    pDC->MoveTo(rectTab.right - 2, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->LineTo(rect.left, rect.top);
    pDC->SelectObject(pOldPen);

    CQVTPDrawManager dm(*pDC);
    dm.DrawDropShadow(rect, 2, 100, 75, NULL, NULL, ShadowWindowColor, TRUE);
}

COLORREF CQVTPVisualManagerVS2010::OnDrawRibbonStatusBarSlider(CDC* pDC, CObject* pOwner, CQVTPRibbonSlider* pSlider)
{
    if (!IsFullColor() || pSlider == NULL || pSlider->IsDisabled())
        return CQVTPVisualManagerVS2008::OnDrawRibbonStatusBarSlider(pDC, pOwner, pSlider);
    // At rest nothing is painted here, and white is returned for the dark status bar.
    if (!pSlider->IsHighlighted())
        return RGB(255, 255, 255);
    CRect rect = pSlider->GetRect();
    rect.DeflateRect(1, 1);
    // The fill passes the member brushes themselves, since FillBlendedArea compares addresses. The
    // frame has to follow it, and -1 is returned once the slider has been painted here.
    FillBlendedArea(pDC, rect, pSlider->IsPressed() ? &BrushHighlightPressed : &BrushHighlight);
    Frame3D(pDC, rect, ColorMenuItemBorder, ColorMenuItemBorder);
    return (COLORREF)-1;
}

void CQVTPVisualManagerVS2010::OnDrawGroup(CDC* pDC, CQVTPGroup* pGroup, CRect rect, const CString& strName)
{
    if (!IsFullColor() || (pGroup != NULL && pGroup->m_bOnGlass))
    {
        CQVTPVisualManagerVS2008::OnDrawGroup(pDC, pGroup, rect, strName);
        return;
    }
    // An empty caption is measured as one letter, so the top of the frame sits at the same height
    // with or without text.
    const CSize sizeText = pDC->GetTextExtent(strName.IsEmpty() ? CString(_T("A")) : strName);
    // The frame starts at half the text height, so its top line runs through the middle of the
    // caption. Text 60 wide and 16 high gives h = 8: the frame begins 8 lower, and the caption
    // area is 76 wide with 8 free pixels on either side of the text.
    const int h = sizeText.cy / 2;
    CRect rectFrame = rect;
    rectFrame.top += h;
    CRect rectCaption(rect.left + h, rect.top, rect.left + h + sizeText.cx + h, rect.top + sizeText.cy);

    const int nSaved = pDC->SaveDC();
    // Cuts the caption area out of the clip, which leaves a gap in the frame without painting a
    // background there. The clip has to be restored before DrawText, or the text would be cut out
    // too.
    if (!strName.IsEmpty())
        pDC->ExcludeClipRect(rectCaption);
    CPen* pOldPen = pDC->SelectObject(&PenSeparator);
    CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->RoundRect(rectFrame, CPoint(6, 6));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    pDC->RestoreDC(nSaved);

    if (!strName.IsEmpty())
    {
        // Transparent mode lets the dialog's background show behind the letters.
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(strName, rectCaption, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOCLIP);
        pDC->SetBkMode(nOldMode);
    }
}

void CQVTPVisualManagerVS2010::OnDrawListBoxFrame(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bFlag)
{
    CQVTPStatic* pStatic = AsToolkitStatic(pWnd);
    // Windows other than the toolkit's static control are left undrawn, and the base is not
    // called.
    if (!IsFullColor() || pStatic == NULL)
        return;
    // In a flat backstage view the page is white, so the separator's background is white as well;
    // elsewhere it matches OnFillDialog.
    if (pStatic->m_bBackstageMode && IsRibbonBackstageFlat())
        pDC->FillRect(rect, CBrush::FromHandle((HBRUSH)::GetStockObject(WHITE_BRUSH)));
    else
        pDC->FillRect(rect, &BrushDialogBackground);
    CQVTPDrawManager dm(*pDC);
    // The flag selects a horizontal line through the middle of the rectangle; otherwise the line
    // is vertical.
    if (bFlag)
    {
        const int y = (rect.top + rect.bottom) / 2;
        dm.DrawLinePixels(rect.left, y, rect.right, y, ColorSeparator, 0);
    }
    else
    {
        const int x = (rect.left + rect.right) / 2;
        dm.DrawLinePixels(x, rect.top, x, rect.bottom, ColorSeparator, 0);
    }
}
