// The Carbon look of bars, toolbar buttons, menus and tabs: popup menus with a gutter gradient,
// the status bar's band with the frame's edge along its top, the colour grid's button faces,
// the message bar, menu scroll and tear-off parts, and tab strips in the Office 2003 shapes with
// Carbon's text colours. Without the style in force each operation is the older look's.
#include "QVTPVisualManagerCarbon.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPButton.h"
#include "QVTPCalculator.h"
#include "QVTPCalendarBar.h"
#include "QVTPCaptionBar.h"
#include "QVTPColorBar.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPOutlookBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPStatusBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarEditBoxButton.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPWnd.h"
#include "QVTPWorkspace.h"
#include "QVTPXmlThemeSupport.h"

namespace {

// Paints the theme's bars, buttons, menus and tabs from the live images, colours and brushes that
// ApplyColorLinks keeps up to date. Most operations first ask IsStyleInForce and hand over to a
// base class when it says no; several tab operations pass straight to the 2003 look without
// asking. The base named in a call is chosen per operation, so replacing it with the direct parent
// can change the picture. The constants here are bits of a button's m_nStyle, read by the state
// helpers below and by GetMenuItemImageState.
const UINT kChecked = 0x10000, kPressed = 0x20000, kDisabled = 0x40000;

// Disabled for the text colours: not customizable while customizing, else the disabled bit.
BOOL IsButtonDisabled(const CQVTPToolbarButton* pButton)
{
    // While customizing, the disabled bit plays no part: a disabled button whose command can be
    // customized counts as enabled.
    if (CQVTPToolBar::IsCustomizeMode())
        return !pButton->IsCustomizableCommand();
    return (pButton->m_nStyle & kDisabled) != 0;
}

// The state of the colour grid's button face, or -1 for none.
int ColorBarButtonState(UINT nStyle, int state)
{
    const BOOL bChecked = (nStyle & kChecked) != 0, bDisabled = (nStyle & kDisabled) != 0,
               bPressed = (nStyle & kPressed) != 0;
    // The tests run in order of priority. Disabled comes first, and then only a checked button has
    // a face, state 0; an unchecked one gets no face.
    if (bDisabled)
        return bChecked ? 0 : -1;
    // Pressed wins over checked and over the passed state: style bits 0x30000, checked and
    // pressed, give 2.
    if (bPressed)
        return 2;
    if (!bChecked)
        return state == 2 ? 1 : -1;
    // For a checked button, state 2 gives face 4, state 1 gives face 3 and any other state gives
    // none. An unchecked button has a face only in state 2, which is face 1.
    return state == 2 ? 4 : state == 1 ? 3 : -1;
}

} // namespace

// ---- bars and toolbar buttons -----------------------------------------------------------------

void CQVTPVisualManagerCarbon::OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient,
                                                   CRect rectClip, BOOL bNCArea)
{
    // On glass the desktop composition treats plain black from GDI as transparent, so the bar is
    // filled with black. This comes before the style test and so holds with or without the style.
    if (pBar != NULL && pBar->m_bOnGlass)
    {
        pDC->FillSolidRect(rectClient, RGB(0, 0, 0));
        return;
    }
    // The null test has to stay ahead of the member reads. Dialog bars that do not ask for the
    // visual manager's style, and the colour, calculator and calendar bars, keep the older
    // background even with the style in force.
    if (!IsStyleInForce() || pBar == NULL || (pBar->m_bIsDlgControl && !pBar->m_bVisualManagerStyle) ||
        pBar->IsKindOf(RUNTIME_CLASS(CQVTPColorBar)) || pBar->IsKindOf(RUNTIME_CLASS(CQVTPCalculator)) ||
        pBar->IsKindOf(RUNTIME_CLASS(CQVTPCalendarBar)))
    {
        CQVTPVisualManager2007::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    if (CQVTPPopupMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CQVTPPopupMenuBar, pBar))
    {
        // The plain menu colour fills the clip rectangle, while the gutter below is laid out from
        // the client rectangle, so a partial repaint does not move the gradient.
        pDC->FillRect(rectClip, &BrushMenuLight);
        if (pMenuBar->m_bNoImageGutter)
            return;
        CRect rectGutter = rectClient;
        rectGutter.right = rectGutter.left + pMenuBar->GetGutterWidth();
        CQVTPDrawManager dm(*pDC);
        dm.FillLinearGradient(rectGutter, ColorMenuGutterLight, ColorMenuGutterDark, FALSE, 35, 0);
        // The separating line is two pixels wide and starts where the gutter ends. With a left
        // edge of 0 and a gutter of 24 it covers 24 to 26; a full-height gutter moves it by -2 to
        // 22 to 24, inside the gradient.
        CRect rectLine(rectGutter.right, rectClient.top, rectGutter.right + 2, rectClient.bottom);
        if (pMenuBar->m_bFullHeightGutter)
            rectLine.OffsetRect(-2, 0);
        DrawFramedRectDefault(pDC, rectLine, FALSE);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPStatusBar)))
    {
        CSize border(0, 0);
        // A bar without a window has no parent to ask, so the handle is checked before GetParent
        // and the border then starts at zero.
        CWnd* pParent = pBar->GetSafeHwnd() != NULL ? pBar->GetParent() : NULL;
        if (pParent != NULL)
            qvtpGlobalUtils.GetWindowBorderSize(border, pParent->GetSafeHwnd());
        // The direct parent may have no border of its own, for example when it is a nested window.
        // Only if both sizes are zero is the top frame measured instead.
        if (border.cx == 0 && border.cy == 0)
        {
            CFrameWnd* pTop = QVTPTopFrameOf(pBar);
            if (pTop != NULL && pTop->GetSafeHwnd() != NULL)
                qvtpGlobalUtils.GetWindowBorderSize(border, pTop->GetSafeHwnd());
        }
        // The status bar lays out no extended area of its own yet.
        CRect rectExt(0, 0, 0, 0);
        const BOOL bHasExt = !rectExt.IsRectEmpty();
        // The background reaches under the frame's border at the left, right and bottom but not at
        // the top. A client area of 800 by 22 at the origin with a border of 8 by 8 gives -8, 0,
        // 808, 30.
        const CRect rectBack(rectClient.left - border.cx, rectClient.top,
                             (bHasExt ? rectExt.left : rectClient.right) + border.cx, rectClient.bottom + border.cy);
        CtrlStatusBarBack.Draw(pDC, rectBack, 0);
        if (bHasExt)
        {
            rectExt.right += border.cx;
            rectExt.bottom += border.cy;
            rectExt.left -= CtrlStatusBarBackExt.GetParams().m_rectCorners.left;
            CtrlStatusBarBackExt.Draw(pDC, rectExt, 0);
        }
        // The frame's edge is laid over the finished background, so it must be drawn after it. The
        // band is as high as one image of the renderer and two pixels wider than the bar on each
        // side.
        const CRect rectEdge(rectClient.left - 2, rectClient.top, rectClient.right + 2,
                             rectClient.top + CtrlMainBorderTopBottom.GetParams().m_rectImage.Height());
        CtrlMainBorderTopBottom.Draw(pDC, rectEdge, 1);
        return;
    }
    CQVTPVisualManager2007::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

void CQVTPVisualManagerCarbon::OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    if (!IsStyleInForce() || pButton == NULL)
    {
        CQVTPVisualManager2007::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    CWnd* pParent = pButton->GetParentWnd();
    if (pButton->IsKindOf(RUNTIME_CLASS(CQVTPToolbarMenuButton)))
    {
        // This test sits inside the menu button branch, so it reaches only a show-all button that
        // is also a menu button. All other menu buttons go on to the 2007 look below.
        if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)) &&
            pButton->IsKindOf(RUNTIME_CLASS(CQVTPShowAllButton)))
        {
            // Any state other than 1 or 2 paints nothing, and whatever is already behind the
            // button stays visible.
            if (state == 1 || state == 2)
                CQVTPVisualManagerXP::OnFillMenuImageRect(pDC, pButton, rect, state);
            return;
        }
        CQVTPVisualManager2007::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CQVTPColorBar)))
    {
        const int nState = ColorBarButtonState(pButton->m_nStyle, state);
        // A result of -1 means that this cell has no face, so nothing is drawn and the older look
        // is not called either.
        if (nState >= 0)
            CtrlToolBarBtn.Draw(pDC, rect, nState);
        return;
    }
    CQVTPVisualManager2007::OnFillButtonInterior(pDC, pButton, rect, state);
}

COLORREF CQVTPVisualManagerCarbon::OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted)
{
    // Without the style the call goes to the 2003 look, not to the 2007 one that most fallbacks in
    // these operations use.
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnFillCheckedButtonBackground(pDC, rect, bHighlighted);
    // The rectangle is a copy, so widening it to the left edge does not affect the caller.
    rect.left = 0;
    CQVTPDrawManager dm(*pDC);
    if (bHighlighted)
    {
        dm.FillLinearGradient(rect, ColorHighlightGradientDark, ColorHighlightGradientLight, TRUE);
        Frame(pDC, rect, ColorPressedButtonBorder);
        // The text colour function takes a button, so a temporary one with default settings is
        // made just to ask it.
        CQVTPToolbarMenuButton button;
        return GetHighlightedMenuItemTextColor(&button);
    }
    pDC->FillRect(rect, &qvtpGlobalData.BrushWindow);
    CRect rectImages = rect;
    // The left edge was set to 0 above, so this sum is both the width and the right edge of the
    // image column: a margin of 4 and images 16 wide give 22. The gradient goes over the window
    // colour and so has to come second.
    rectImages.right = GetMenuImageMargin() + CQVTPToolBar::GetMenuImageSize().cx + 2;
    dm.FillLinearGradient(rectImages, ColorToolBarGradientLight, ColorToolBarGradientDark, FALSE);
    return qvtpGlobalData.ColorWindowText;
}

COLORREF CQVTPVisualManagerCarbon::GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state)
{
    // Only Outlook, combo box and edit box buttons take their text colour from Carbon, and for
    // these the passed state is not used. All others ask the 2007 look.
    if (!IsStyleInForce() || pButton == NULL ||
        !(pButton->IsKindOf(RUNTIME_CLASS(CQVTPOutlookButton)) ||
          pButton->IsKindOf(RUNTIME_CLASS(CQVTPToolbarComboBoxButton)) ||
          pButton->IsKindOf(RUNTIME_CLASS(CQVTPToolbarEditBoxButton))))
        return CQVTPVisualManager2007::GetToolbarButtonTextColor(pButton, state);
    return IsButtonDisabled(pButton) ? ColorToolBarTextDisabled : ColorToolBarText;
}

void CQVTPVisualManagerCarbon::OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2007::OnFillCaptionBarBackground(pDC, pBar, rect);
        return;
    }
    // A missing bar is treated like one without a colour of its own. Start, finish and border are
    // chosen together, all from the bar's colour or all from the tooltip settings, so the two
    // sources never mix.
    const COLORREF c = pBar != NULL ? pBar->m_clrBarBackground : kNone;
    const BOOL bOwn = c != kNone;
    const COLORREF clrStart = bOwn ? c : ToolTipSettings.m_clrFillGradient;
    const COLORREF clrFinish = bOwn ? CQVTPDrawManager::ScaleColor(c, 150) : ToolTipSettings.m_clrFill;
    const COLORREF clrBorder = bOwn ? CQVTPDrawManager::ScaleColor(c, 80) : ToolTipSettings.m_clrBorder;
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, clrStart, clrFinish, TRUE);
    Frame(pDC, rect, clrBorder);
}

void CQVTPVisualManagerCarbon::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                             BOOL bIsPressed)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
        return;
    }
    // A highlighted button gets a frame of one colour. Otherwise Draw3dRect uses the light colour
    // for the top and left edges and the bottom line colour for the other two. The pressed flag
    // changes nothing with the style in force.
    if (bIsHighlighted)
        Frame(pDC, rectBtn, ColorMenuItemBorder);
    else
        pDC->Draw3dRect(rectBtn, ColorToolBarGradientLight, ColorToolBarBottomLine);
}

void CQVTPVisualManagerCarbon::OnDrawSplitterBorder(CDC* pDC, CQVTPSlider* pSplitterWnd, CRect rect, BOOL bFlag)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager::OnDrawSplitterBorder(pDC, pSplitterWnd, rect, bFlag);
        return;
    }
    // This brush belongs to the global data and is rebuilt whenever the colour links are applied,
    // so the splitter follows the shift.
    pDC->FillRect(rect, &qvtpGlobalData.BrushBarFace);
}

// ---- menus --------------------------------------------------------------------------------------

void CQVTPVisualManagerCarbon::OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    // Ribbon panel menus keep the 2007 border. Each pointer is checked before use, so a menu
    // without a bar falls through to the Carbon frame.
    if (pMenu != NULL && pMenu->GetMenuBar() != NULL && pMenu->GetMenuBar()->IsKindOf(RUNTIME_CLASS(CQVTPRibbonPanelMenuBar)))
    {
        CQVTPVisualManager2007::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    CtrlPopupBorder.DrawFrame(pDC, rect, 0);
}

COLORREF CQVTPVisualManagerCarbon::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
        return CQVTPVisualManagerXP::OnDrawMenuLabel(pDC, rect);
    // The group brush is optional: when it has no handle, the bar's background brush stands in for
    // it.
    pDC->FillRect(rect, BrushMenuGroupBackground.GetSafeHandle() != NULL ? &BrushMenuGroupBackground : &BrushBarBackground);
    // The text colour has its own fallback, independent of the brush, so a style may supply one
    // without the other.
    return ColorMenuGroupText != kNone ? ColorMenuGroupText : qvtpGlobalData.ColorBarText;
}

void CQVTPVisualManagerCarbon::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                                      BOOL bIsPressed, BOOL bIsDisabled)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2007::OnDrawMenuScrollButton(pDC, rect, bIsScrollDown, bIsHighlited, bIsPressed, bIsDisabled);
        return;
    }
    const COLORREF a = bIsHighlited ? ColorHighlightCheckedGradientDark : ColorHighlightGradientDark;
    const COLORREF b = bIsHighlited ? ColorHighlightCheckedGradientLight : ColorHighlightGradientLight;
    CQVTPDrawManager dm(*pDC);
    // The two buttons mirror each other: scrolling down runs from the light colour to the dark
    // one, scrolling up from dark to light. The pressed and disabled flags do not affect the
    // Carbon drawing.
    if (bIsScrollDown)
        dm.FillLinearGradient(rect, b, a, TRUE);
    else
    {
        // Only the upper button grows by one pixel at the top, so 10 to 22 becomes 9 to 22. The
        // frame and the arrow below use the enlarged rectangle too.
        rect.top--;
        dm.FillLinearGradient(rect, a, b, TRUE);
    }
    if (bIsHighlited)
        Frame(pDC, rect, ColorMenuItemBorder);
    CQVTPMenuGlyphs::DrawCentered(pDC, bIsScrollDown ? CQVTPMenuGlyphs::IdArrowDown : CQVTPMenuGlyphs::IdArrowUp, rect);
}

void CQVTPVisualManagerCarbon::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2007::OnDrawTearOffCaption(pDC, rect, bIsActive);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    // The inactive caption swaps direction as well as colours: both gradients start with the dark
    // colour of their pair, but only the active one gets a frame.
    if (bIsActive)
    {
        dm.FillLinearGradient(rect, ColorHighlightGradientDark, ColorHighlightGradientLight, TRUE);
        Frame(pDC, rect, ColorMenuItemBorder);
    }
    else
        dm.FillLinearGradient(rect, ColorToolBarGradientDark, ColorToolBarGradientLight, TRUE);
    // The grip image is drawn last, over the gradient. With an empty strip the caption is the
    // gradient alone, so GetImageSize is not asked.
    if (ImagesTear.GetCount() > 0)
        ImagesTear.DrawInRect(pDC, rect, 0, 1, 1, CRect(CPoint(0, 0), ImagesTear.GetImageSize()), 255);
}

void CQVTPVisualManagerCarbon::OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    // Goes straight to the XP look, past the classes in between, whether or not the style is in
    // force.
    CQVTPVisualManagerXP::OnFillMenuImageRect(pDC, pButton, rect, state);
}

int CQVTPVisualManagerCarbon::GetMenuItemImageState(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted)
{
    if (!IsStyleInForce() || pButton == NULL)
        return CQVTPVisualManager::GetMenuItemImageState(pButton, bHighlighted);
    // A parent that is not a CQVTPWnd gives NULL here and is treated as not on glass, so the
    // Carbon rules below still apply.
    CQVTPWnd* pParent = DYNAMIC_DOWNCAST(CQVTPWnd, pButton->GetParentWnd());
    if (pParent != NULL && pParent->IsOnGlass())
        return CQVTPVisualManager::GetMenuItemImageState(pButton, bHighlighted);
    // Disabled has to be tested before the other states: a button that is checked and disabled,
    // 0x50000, gets the grey image even when highlighted.
    if ((pButton->m_nStyle & kDisabled) != 0)
        return CQVTPMenuGlyphs::ImageGray;
    if (bHighlighted || (pButton->m_nStyle & (kChecked | kPressed)) != 0)
        return CQVTPMenuGlyphs::ImageBlack;
    return CQVTPMenuGlyphs::ImageWhite;
}

void CQVTPVisualManagerCarbon::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int state)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2007::OnDrawShowAllMenuItems(pDC, rect, state);
        return;
    }
    const int h = rect.Height();
    // Builds a square as high as the item and centres it. An item 100 wide and 20 high at the
    // origin gives 40 to 60, and 41 to 59 after the deflation.
    CRect rectSquare(CPoint((rect.left + rect.right) / 2 - h / 2, rect.top), CSize(h, h));
    rectSquare.DeflateRect(1, 1);
    CQVTPDrawManager dm(*pDC);
    dm.DrawEllipsePixels(rectSquare, ColorHighlightGradientLight, ColorHighlightDnGradientLight, PS_SOLID);
    // The base draws its arrow inside the small square, not in the whole item, so it sits on the
    // ellipse just drawn. The call skips the 2007 version.
    CQVTPVisualManager::OnDrawShowAllMenuItems(pDC, rectSquare, state);
}

void CQVTPVisualManagerCarbon::OnDrawScrollButtons(CDC* pDC, CRect& rect, const int nBorderSize, int iImage,
                                                   BOOL bHilited)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2007::OnDrawScrollButtons(pDC, rect, nBorderSize, iImage, bHilited);
        return;
    }
    // The rectangle is a reference, so the extra pixel goes onto a copy and the caller's value
    // stays as it was. The glyph is centred in the unchanged rectangle, unlike in
    // OnDrawMenuScrollButton.
    CRect rectFill = rect;
    rectFill.top--;
    CQVTPDrawManager dm(*pDC);
    if (bHilited)
    {
        dm.FillLinearGradient(rectFill, ColorHighlightCheckedGradientDark, ColorHighlightCheckedGradientLight, TRUE);
        Frame(pDC, rectFill, ColorPressedButtonBorder);
    }
    else
        dm.FillLinearGradient(rectFill, ColorHighlightGradientDark, ColorHighlightGradientLight, TRUE);
    CQVTPMenuGlyphs::DrawCentered(pDC, iImage, rect);
}

// ---- tabs ---------------------------------------------------------------------------------------

void CQVTPVisualManagerCarbon::OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    // This and the next four tab operations pass over the 2007 look and call the 2003 one
    // directly. They do so without a style test, so the tab shapes do not depend on a loaded
    // style.
    CQVTPVisualManager2003::OnEraseTabsArea(pDC, rect, pTabWnd);
}

void CQVTPVisualManagerCarbon::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                         const CQVTPBaseTabWnd* pTabWnd)
{
    CQVTPVisualManager2003::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
}

void CQVTPVisualManagerCarbon::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                         const CQVTPBaseTabWnd* pTabWnd)
{
    CQVTPVisualManager2003::OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
}

void CQVTPVisualManagerCarbon::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState,
                                                      CQVTPBaseTabWnd* pWndTab)
{
    CQVTPVisualManager2003::OnDrawTabsButtonBorder(pDC, rect, pButton, uiState, pWndTab);
}

BOOL CQVTPVisualManagerCarbon::OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    return CQVTPVisualManager2003::OnFillActiveTabColorArea(pDC, rect, pTabWnd);
}

void CQVTPVisualManagerCarbon::OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton,
                                                 CQVTPBaseTabWnd* pWndTab)
{
    // An unhighlighted button on a tab window of this style is erased with the dialog background
    // of the tab window's parent, so it blends into what surrounds the tabs. The parent is NULL if
    // the tab window has no handle yet. A highlighted button is left to the 2003 look.
    if (pWndTab != NULL && pWndTab->IsStyleCode8() && pButton != NULL && !pButton->IsHighlighted())
    {
        OnFillDialog(pDC, pWndTab->GetSafeHwnd() != NULL ? pWndTab->GetParent() : NULL, rect);
        return;
    }
    CQVTPVisualManager2003::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
}

void CQVTPVisualManagerCarbon::GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                                 COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                                 COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                                 CBrush*& pbrBlack)
{
    CQVTPVisualManager2007::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                                              pbrFace, pbrBlack);
    // The base call fills in every output, so the replacement has to follow it. Both pointers now
    // lead to one brush owned by this object, which the caller must not delete.
    pbrFace = &BrushTabBackground;
    pbrBlack = &BrushTabBackground;
}

int CQVTPVisualManagerCarbon::GetTabsMargin(const CQVTPBaseTabWnd* /*pTabWnd*/, BOOL bHighlighted)
{
    // Without the style the answer is -1, the same value that a highlighted tab gets with it. Only
    // an unhighlighted tab under Carbon gets 3.
    if (!IsStyleInForce())
        return -1;
    return bHighlighted ? -1 : 3;
}

COLORREF CQVTPVisualManagerCarbon::GetTabTextColor(const CQVTPBaseTabWnd* pTabWnd, int iTab, BOOL bIsActive)
{
    if (!IsStyleInForce() || pTabWnd == NULL)
        return kNone;
    // A text colour set on the tab itself wins over everything below, whatever the tab style or
    // state.
    const COLORREF clrOwn = pTabWnd->GetTabTextColor(iTab);
    if (clrOwn != kNone)
        return clrOwn;
    // A tab with its own background colour is mostly kept out of the Carbon text colours. An
    // inactive tab of style code 5 gets ColorTabTextInactive without such a background and kNone
    // with one.
    const BOOL bNoBack = pTabWnd->GetTabBkColor(iTab) == kNone;
    // The active tab is recognised here by its index and not by the bIsActive argument, so the two
    // can disagree and this branch still applies.
    if (pTabWnd->IsStyleCode4() && iTab == pTabWnd->GetActiveTab() && bNoBack)
        return ColorTabTextActive;
    const BOOL bCoded = pTabWnd->IsStyleCode4() || pTabWnd->IsStyleCode5() || pTabWnd->IsStyleCode6or7() ||
                        pTabWnd->IsStyleCode8();
    if (!bIsActive && bCoded && bNoBack)
        return pTabWnd->IsStyleCode8() ? ColorSeparator : ColorTabTextInactive;
    if (!pTabWnd->IsStyleCode8())
        return kNone;
    // Only style code 8 gets this far. Its active tab uses ColorTabTextInactive despite the name,
    // and its other tabs use ColorSeparator, the same colour that the branch above gives them.
    return bIsActive || iTab == pTabWnd->GetActiveTab() ? ColorTabTextInactive : ColorSeparator;
}

COLORREF CQVTPVisualManagerCarbon::GetTabTextColorEx(CQVTPBaseTabWnd* pTab)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager::GetTabTextColorEx(pTab);
    // The two states of a tab window: a tab under the mouse, or a tracked (pressed) tab.
    const BOOL bHot = pTab != NULL && pTab->GetHighlightedTab() >= 0;
    // Tab indices start at 0, so highlighting the first tab counts as hot. Without a tab window
    // both flags are FALSE and the result is the normal toolbar text colour.
    const BOOL bTracking = pTab != NULL && pTab->IsTracking();
    return bHot || bTracking ? ColorToolBarTextHighlighted : ColorToolBarText;
}
