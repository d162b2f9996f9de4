// The Office XP painters: bars, menus, toolbar buttons, tabs, the message bar, the tasks
// pane, the small controls, ribbon, planner, grid and the generic element painters.
#include "QVTPVisualManagerXP.h"

#include <algorithm>

#include "QVTPBaseControlBar.h"
#include "QVTPCaptionButton.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"

using std::max;
using std::min;

// Paints parts of the Office XP look. Two helpers hold drawing code of their own: one picks the
// image variant of a caption glyph, the other fills the face of a spin button, with a separate
// path for glass. The On... methods pass their arguments unchanged to the CQVTPVisualManager
// method of the same name and hand back its result if it has one, so the base class decides what
// appears there. Those calls must name the base class: without it the name would resolve to the
// method itself and recurse without end. G is defined after the includes so that it cannot rewrite
// a header.
#define G qvtpGlobalData

// Disabled is tested before pushed, so a button that is both gets the gray image. A pushed button
// does not use a fixed variant: GetStateForBackground picks one to suit ColorHighlightPressed, the
// color the glyph has to stand out against.
void CQVTPVisualManagerXP::DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage, BOOL bPushed,
                                                  BOOL bDisabled, CRect rectGlyph)
{
    // Black is the starting value and stays for a button that is neither disabled nor pushed.
    int nState = CQVTPMenuGlyphs::ImageBlack;
    if (bDisabled)
        nState = CQVTPMenuGlyphs::ImageGray;
    else if (bPushed)
        nState = CQVTPMenuGlyphs::GetStateForBackground(ColorHighlightPressed);
    // The state changes the image variant but not the position: a pushed glyph is centered in the
    // same rectangle as an idle one. A caller that wants a pressed offset has to move rectGlyph
    // before the call.
    CQVTPMenuGlyphs::DrawCentered(pDC, nImage, rectGlyph, nState);
}

// Both paths use the same colors, the button face when disabled, the bar face otherwise, and
// ColorBarHilite for the frame. A change to one path needs the same change in the other, or the
// control would look different on glass.
void CQVTPVisualManagerXP::FillSpinButtonFace(CDC* pDC, CQVTPSpinButtonCtrl* /*pSpinCtrl*/, CRect rect, BOOL bDisabled)
{
    // Plain GDI fills leave the alpha byte of a 32-bit surface at zero, which glass composition
    // shows as transparent. Drawing on glass therefore goes through the pixel routine of
    // CQVTPDrawManager.
    if (G.IsDrawOnGlass)
    {
        // The draw manager is a local object, so it is destroyed on return, before the caller goes
        // on drawing with pDC.
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, bDisabled ? G.ColorBtnFace : G.ColorBarFace, G.ColorBarHilite);
        // Leaving here keeps the GDI calls below from painting over the pixels just drawn.
        return;
    }
    // The brushes belong to the global data and are lent by address; FillRect does not take them
    // over. The fill covers the whole rectangle, edges included, so it has to come before the
    // frame.
    pDC->FillRect(rect, bDisabled ? &G.BrushBtnFace : &G.BrushBarFace);
    // Draw3dRect takes one color for the top and left edges and one for the bottom and right;
    // giving the same color twice makes a flat frame. It lies inside the rectangle: for 16 by 10
    // pixels it takes columns 0 and 15 and rows 0 and 9, leaving 14 by 8 of the face.
    pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarHilite);
}

void CQVTPVisualManagerXP::DrawStateCodeLook(CDC* pDC, CRect rect, int nState)
{
}

// rectClient and rectClip have the same type and stand side by side, so swapping them would still
// compile. Keep the order when the call is edited.
void CQVTPVisualManagerXP::OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect rectClip, BOOL bNCArea)
{
    CQVTPVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

// The rectangle comes in by reference and is handed on without a local copy, so a base method that
// takes it by reference can change the caller's own rectangle.
void CQVTPVisualManagerXP::OnDrawBarBorder(CDC* pDC, CQVTPBaseControlBar* pBar, CRect& rect)
{
    CQVTPVisualManager::OnDrawBarBorder(pDC, pBar, rect);
}

// The direction flag stands before the bar here, while OnDrawSeparator takes the bar first and the
// flag last.
void CQVTPVisualManagerXP::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar)
{
    CQVTPVisualManager::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
}

void CQVTPVisualManagerXP::OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    CQVTPVisualManager::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
}

// Both rectangles arrive by value, so nothing done to them below this point reaches the caller.
// The order is border, then border size, as in the mini frame and application bar versions.
void CQVTPVisualManagerXP::OnDrawFloatingToolbarBorder(CDC* pDC, CQVTPBaseToolBar* pToolBar, CRect rectBorder, CRect rectBorderSize)
{
    CQVTPVisualManager::OnDrawFloatingToolbarBorder(pDC, pToolBar, rectBorder, rectBorderSize);
}

void CQVTPVisualManagerXP::OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder, CRect rectBorderSize)
{
    CQVTPVisualManager::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
}

void CQVTPVisualManagerXP::OnDrawAppBarBorder(CDC* pDC, CQVTPAppBarWnd* pAppBarWnd, CRect rectBorder, CRect rectBorderSize)
{
    CQVTPVisualManager::OnDrawAppBarBorder(pDC, pAppBarWnd, rectBorder, rectBorderSize);
}

// The color the base returns is this method's result and goes back untouched; an override that
// draws something itself still has to return a color for its caller.
COLORREF CQVTPVisualManagerXP::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    return CQVTPVisualManager::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
}

COLORREF CQVTPVisualManagerXP::OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption, CRect rectButtons)
{
    return CQVTPVisualManager::OnFillDockingCaption(pDC, pBar, bActive, rectCaption, rectButtons);
}

// BOOL is an int, so the compiler would accept the four flags and nImageID in any order. They must
// stay as active, horizontal, maximized, disabled, image.
void CQVTPVisualManagerXP::OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    CQVTPVisualManager::OnDrawCaptionButton(pDC, pButton, bActive, bHorz, bMaximized, bDisabled, nImageID);
}

void CQVTPVisualManagerXP::OnDrawDockingScrollButton(CDC* pDC, CQVTPCaptionButton* pButton)
{
    CQVTPVisualManager::OnDrawDockingScrollButton(pDC, pButton);
}

void CQVTPVisualManagerXP::OnDrawStatusBarPaneBorder(CDC* pDC, CQVTPStatusBar* pBar, CRect rectPane, UINT uiID, UINT nStyle)
{
    CQVTPVisualManager::OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
}

void CQVTPVisualManagerXP::OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect)
{
    CQVTPVisualManager::OnDrawMenuBorder(pDC, pMenu, rect);
}

// Several neighboring arguments share a type: the two rectangles, the depth and the two brightness
// limits, and the two bitmaps. An exchange would compile silently. The bitmaps are passed as plain
// pointers, and this method neither creates nor frees them.
void CQVTPVisualManagerXP::OnDrawMenuShadow(CDC* pDC, CRect& rectClient, CRect& rectExclude, int nDepth, int nMinBrightness, int nMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL)
{
    CQVTPVisualManager::OnDrawMenuShadow(pDC, rectClient, rectExclude, nDepth, nMinBrightness, nMaxBrightness, pBmpSaveBottom, pBmpSaveRight, bRTL);
}

COLORREF CQVTPVisualManagerXP::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    return CQVTPVisualManager::OnDrawMenuLabel(pDC, rect);
}

void CQVTPVisualManagerXP::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags)
{
    CQVTPVisualManager::OnDrawMenuResizeBar(pDC, rect, nResizeFlags);
}

// The flag order is scroll down, highlighted, pressed, disabled. The caption bar methods put
// pressed before highlighted, so an argument list copied between them would compile and give the
// wrong state.
void CQVTPVisualManagerXP::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited, BOOL bIsPressed, BOOL bIsDisabled)
{
    CQVTPVisualManager::OnDrawMenuScrollButton(pDC, rect, bIsScrollDown, bIsHighlited, bIsPressed, bIsDisabled);
}

void CQVTPVisualManagerXP::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    CQVTPVisualManager::OnDrawTearOffCaption(pDC, rect, bIsActive);
}

// The state is an int that this method does not interpret; it reaches the base as the caller gave
// it.
void CQVTPVisualManagerXP::OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    CQVTPVisualManager::OnFillMenuImageRect(pDC, pButton, rect, state);
}

void CQVTPVisualManagerXP::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    CQVTPVisualManager::OnDrawMenuImageRectBorder(pDC, rect);
}

void CQVTPVisualManagerXP::OnDrawMenuArrow(CDC* pDC, CRect rect, BOOL bHighlighted)
{
    CQVTPVisualManager::OnDrawMenuArrow(pDC, rect, bHighlighted);
}

void CQVTPVisualManagerXP::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bHighlight)
{
    CQVTPVisualManager::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle, bHighlight);
}

// One call does two jobs, filling the rectangle and supplying a color, so it cannot be skipped
// when just the color is wanted.
COLORREF CQVTPVisualManagerXP::OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted)
{
    return CQVTPVisualManager::OnFillCheckedButtonBackground(pDC, rect, bHighlighted);
}

void CQVTPVisualManagerXP::OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    CQVTPVisualManager::OnFillButtonInterior(pDC, pButton, rect, state);
}

// Fill and border are separate calls, here and in OnFillButtonInterior, and both take the same
// button, rectangle and state. To restyle a button completely, change both.
void CQVTPVisualManagerXP::OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    CQVTPVisualManager::OnDrawButtonBorder(pDC, pButton, rect, state);
}

// nFurther is an extra int that follows the state and is passed on as given; exchanging the two
// would not be caught by the compiler.
void CQVTPVisualManagerXP::OnDrawMenuButtonBorder(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, int state, int nFurther)
{
    CQVTPVisualManager::OnDrawMenuButtonBorder(pDC, pButton, rect, state, nFurther);
}

void CQVTPVisualManagerXP::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted, CQVTPToolbarEditBoxButton* pButton)
{
    CQVTPVisualManager::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
}

// Disabled, dropped, highlighted is the flag order here and in OnDrawComboDropButton.
// OnDrawEditBorder has no dropped flag, so its highlighted flag sits one place earlier.
void CQVTPVisualManagerXP::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    CQVTPVisualManager::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
}

void CQVTPVisualManagerXP::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    CQVTPVisualManager::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
}

void CQVTPVisualManagerXP::OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    CQVTPVisualManager::OnEraseTabsArea(pDC, rect, pTabWnd);
}

// The tab is identified by its index together with the tab window, which is const here: this
// method can read from it but not alter it.
void CQVTPVisualManagerXP::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd)
{
    CQVTPVisualManager::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
}

// The brush is lent by pointer. This method does not select or delete it, so its ownership stays
// as it was before the call.
void CQVTPVisualManagerXP::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd)
{
    CQVTPVisualManager::OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
}

// nGlyph and nState are both ints next to each other; the glyph comes first.
void CQVTPVisualManagerXP::OnDrawTabGlyphButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rectButton, int nGlyph, int nState, BOOL bIsActive)
{
    CQVTPVisualManager::OnDrawTabGlyphButton(pDC, pTabWnd, rectButton, nGlyph, nState, bIsActive);
}

void CQVTPVisualManagerXP::OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab)
{
    CQVTPVisualManager::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
}

// Unlike OnEraseTabsButton, this takes the rectangle by reference, so the border step can hand a
// changed rectangle back to the caller while the erase step cannot.
void CQVTPVisualManagerXP::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState, CQVTPBaseTabWnd* pWndTab)
{
    CQVTPVisualManager::OnDrawTabsButtonBorder(pDC, rect, pButton, uiState, pWndTab);
}

void CQVTPVisualManagerXP::OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect)
{
    CQVTPVisualManager::OnFillCaptionBarBackground(pDC, pBar, rect);
}

// The five flags run pressed, highlighted, disabled, drop-down arrow, system button, the same as
// in OnDrawCaptionBarButtonBorder. Keep the two lists alike, since the compiler cannot tell one
// flag from another.
COLORREF CQVTPVisualManagerXP::OnFillCaptionBarButton(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    return CQVTPVisualManager::OnFillCaptionBarButton(pDC, pBar, rect, bIsPressed, bIsHighlighted, bIsDisabled, bHasDropDownArrow, bIsSysButton);
}

void CQVTPVisualManagerXP::OnDrawCaptionBarButtonBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    CQVTPVisualManager::OnDrawCaptionBarButtonBorder(pDC, pBar, rect, bIsPressed, bIsHighlighted, bIsDisabled, bHasDropDownArrow, bIsSysButton);
}

// The group stands in for a rectangle: no position is passed, so whatever draws the caption has to
// get its place from pGroup.
void CQVTPVisualManagerXP::OnDrawTasksGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted, BOOL bIsSelected, BOOL bCanCollapse)
{
    CQVTPVisualManager::OnDrawTasksGroupCaption(pDC, pGroup, bIsHighlighted, bIsSelected, bCanCollapse);
}

void CQVTPVisualManagerXP::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
    CQVTPVisualManager::OnFillTasksGroupInterior(pDC, rect, bSpecial);
}

void CQVTPVisualManagerXP::OnDrawTask(CDC* pDC, CQVTPTask* pTask, CImageList* pIcons, BOOL bIsHighlighted, BOOL bIsSelected)
{
    CQVTPVisualManager::OnDrawTask(pDC, pTask, pIcons, bIsHighlighted, bIsSelected);
}

// The rectangle is a reference to the caller's own, while the border size, image index and
// highlight flag are copies.
void CQVTPVisualManagerXP::OnDrawScrollButtons(CDC* pDC, CRect& rect, const int nBorderSize, int iImage, BOOL bHilited)
{
    CQVTPVisualManager::OnDrawScrollButtons(pDC, rect, nBorderSize, iImage, bHilited);
}

void CQVTPVisualManagerXP::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted, CWnd* pCtrl)
{
    CQVTPVisualManager::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pCtrl);
}

void CQVTPVisualManagerXP::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation, CQVTPSpinButtonCtrl* pSpinCtrl)
{
    CQVTPVisualManager::OnDrawSpinButtons(pDC, rectSpin, nState, bOrientation, pSpinCtrl);
}

// There are two ways back to the caller: the BOOL result and clrText, which is passed on by
// reference. An override that draws the button itself has to consider both.
BOOL CQVTPVisualManagerXP::OnDrawBrowseButton(CDC* pDC, CRect rect, CQVTPEdit* pEdit, int state, COLORREF& clrText)
{
    return CQVTPVisualManager::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
}

void CQVTPVisualManagerXP::OnDrawClearButton(CDC* pDC, CQVTPButton* pButton, CRect rect)
{
    CQVTPVisualManager::OnDrawClearButton(pDC, pButton, rect);
}

// The image list and the calculator are passed through as pointers without a null test here.
BOOL CQVTPVisualManagerXP::OnDrawCalculatorButton(CDC* pDC, CRect rect, CQVTPToolBarImages* pImages, int nBtnType, int state, CQVTPCalculator* pCalculator)
{
    return CQVTPVisualManager::OnDrawCalculatorButton(pDC, rect, pImages, nBtnType, state, pCalculator);
}

// The text is passed by const reference, so this step makes no copy of the string and cannot
// change it.
BOOL CQVTPVisualManagerXP::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem, CQVTPCalculator* pCalculator)
{
    return CQVTPVisualManager::OnDrawCalculatorDisplay(pDC, rect, strText, bMem, pCalculator);
}

// Has the same shape as OnFillSelectedListBoxItem: window, item, rectangle, focused, selected. The
// control comes as a plain CWnd, so nothing here depends on a particular combo box class.
COLORREF CQVTPVisualManagerXP::OnFillComboBoxItem(CDC* pDC, CWnd* pComboBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected)
{
    return CQVTPVisualManager::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bFocused, bSelected);
}

COLORREF CQVTPVisualManagerXP::OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected)
{
    return CQVTPVisualManager::OnFillSelectedListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
}

// As with the browse button, clrText is the caller's variable and can change along with the BOOL
// result.
BOOL CQVTPVisualManagerXP::OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText)
{
    return CQVTPVisualManager::OnDrawPushButtonFocusRect(pDC, rect, pButton, clrText);
}

void CQVTPVisualManagerXP::OnDrawDoubleFrame(CDC* pDC, CObject* pOwner, CRect rect)
{
    CQVTPVisualManager::OnDrawDoubleFrame(pDC, pOwner, rect);
}

// Takes the rectangle by reference, unlike OnDrawDoubleFrame, which gets a copy. Code that
// switches from one to the other must not count on the same effect on its rectangle.
void CQVTPVisualManagerXP::OnDrawSingleFrame(CDC* pDC, CObject* pOwner, CRect& rect)
{
    CQVTPVisualManager::OnDrawSingleFrame(pDC, pOwner, rect);
}

void CQVTPVisualManagerXP::OnDrawRibbonCategoryScroll(CDC* pDC, CQVTPRibbonCategoryScroll* pScroll)
{
    CQVTPVisualManager::OnDrawRibbonCategoryScroll(pDC, pScroll);
}

COLORREF CQVTPVisualManagerXP::OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption)
{
    return CQVTPVisualManager::OnDrawRibbonPanel(pDC, pPanel, rectPanel, rectCaption);
}

COLORREF CQVTPVisualManagerXP::OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    return CQVTPVisualManager::OnFillRibbonButton(pDC, pButton);
}

void CQVTPVisualManagerXP::OnDrawRibbonButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton)
{
    CQVTPVisualManager::OnDrawRibbonButtonBorder(pDC, pButton);
}

// Two results leave this call, the returned color and bDrawFrame, which refers to the caller's
// variable.
COLORREF CQVTPVisualManagerXP::OnFillRibbonRecentFilesItem(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem, BOOL& bDrawFrame)
{
    return CQVTPVisualManager::OnFillRibbonRecentFilesItem(pDC, pItem, bDrawFrame);
}

void CQVTPVisualManagerXP::OnDrawRibbonRecentFilesSeparator(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem)
{
    CQVTPVisualManager::OnDrawRibbonRecentFilesSeparator(pDC, pItem);
}

void CQVTPVisualManagerXP::OnDrawRibbonMenuCheckFrame(CDC* pDC, CQVTPRibbonButton* pButton, CRect rect)
{
    CQVTPVisualManager::OnDrawRibbonMenuCheckFrame(pDC, pButton, rect);
}

void CQVTPVisualManagerXP::OnFillRibbonMainPanelBackground(CDC* pDC, CQVTPRibbonMainPanel* pPanel, CRect rect)
{
    CQVTPVisualManager::OnFillRibbonMainPanelBackground(pDC, pPanel, rect);
}

// The owner is a CObject rather than a certain window class, so an override must check its type
// before using more than CObject offers.
void CQVTPVisualManagerXP::OnDrawRibbonMainPanelButtonsBorder(CDC* pDC, CObject* pOwner, CRect rect)
{
    CQVTPVisualManager::OnDrawRibbonMainPanelButtonsBorder(pDC, pOwner, rect);
}

COLORREF CQVTPVisualManagerXP::OnDrawRibbonStatusBarSlider(CDC* pDC, CObject* pOwner, CQVTPRibbonSlider* pSlider)
{
    return CQVTPVisualManager::OnDrawRibbonStatusBarSlider(pDC, pOwner, pSlider);
}

void CQVTPVisualManagerXP::OnDrawRibbonSeparator(CDC* pDC, CQVTPRibbonSeparator* pSeparator, CRect rect)
{
    CQVTPVisualManager::OnDrawRibbonSeparator(pDC, pSeparator, rect);
}

// The flags run top edge, bottom edge, highlighted, checked, disabled; all five are BOOL, so only
// their position tells them apart.
void CQVTPVisualManagerXP::OnDrawRibbonColorPaletteBox(CDC* pDC, CQVTPRibbonColorButton* pColorButton, CQVTPRibbonPaletteIcon* pIcon, COLORREF color, CRect rect, BOOL bDrawTopEdge, BOOL bDrawBottomEdge, BOOL bIsHighlighted, BOOL bIsChecked, BOOL bIsDisabled)
{
    CQVTPVisualManager::OnDrawRibbonColorPaletteBox(pDC, pColorButton, pIcon, color, rect, bDrawTopEdge, bDrawBottomEdge, bIsHighlighted, bIsChecked, bIsDisabled);
}

// Today, selected, no border, horizontal is the flag order. The third one is negative: TRUE means
// no border.
COLORREF CQVTPVisualManagerXP::OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday, BOOL bIsSelected, BOOL bNoBorder, BOOL bHorz)
{
    return CQVTPVisualManager::OnFillPlannerCaption(pDC, pView, rect, bIsToday, bIsSelected, bNoBorder, bHorz);
}

void CQVTPVisualManagerXP::OnDrawPlannerTimeLine(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    CQVTPVisualManager::OnDrawPlannerTimeLine(pDC, pView, rect);
}

// The control comes before the device context here, as in the other grid methods below, whereas
// most painters in this class take pDC first.
COLORREF CQVTPVisualManagerXP::OnDrawGridItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFlag)
{
    return CQVTPVisualManager::OnDrawGridItemBorder(pCtrl, pDC, rect, bFlag);
}

// nFurther1 and nFurther2 are passed on in the order received. The BOOL result goes back to the
// caller, so an override has to return one as well.
BOOL CQVTPVisualManagerXP::OnDrawGridDataBar(CQVTPGridItem* pItem, CDC* pDC, CRect rect, BOOL bBorder, int nFurther1, int nFurther2)
{
    return CQVTPVisualManager::OnDrawGridDataBar(pItem, pDC, rect, bBorder, nFurther1, nFurther2);
}

BOOL CQVTPVisualManagerXP::OnDrawGridSortArrow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsUp)
{
    return CQVTPVisualManager::OnDrawGridSortArrow(pCtrl, pDC, rectArrow, bIsUp);
}

void CQVTPVisualManagerXP::OnFillElementArea(CDC* pDC, CRect rect)
{
    CQVTPVisualManager::OnFillElementArea(pDC, rect);
}

void CQVTPVisualManagerXP::OnDrawElementDoubleFrame(CDC* pDC, CRect rect)
{
    CQVTPVisualManager::OnDrawElementDoubleFrame(pDC, rect);
}

void CQVTPVisualManagerXP::OnDrawElementRoundFrame(CDC* pDC, CRect rect, CObject* pOwner, int nCornerSize)
{
    CQVTPVisualManager::OnDrawElementRoundFrame(pDC, rect, pOwner, nCornerSize);
}

// The element is passed without a separate state argument, so any state used for the fill has to
// come from pElement itself.
COLORREF CQVTPVisualManagerXP::OnFillElementByState(CDC* pDC, CRect rect, CObject* pElement)
{
    return CQVTPVisualManager::OnFillElementByState(pDC, rect, pElement);
}

void CQVTPVisualManagerXP::OnFillParentBackgroundOnGlass(CDC* pDC, CRect rect, CWnd* pWnd)
{
    CQVTPVisualManager::OnFillParentBackgroundOnGlass(pDC, rect, pWnd);
}

void CQVTPVisualManagerXP::OnDrawElementBorderByState(CDC* pDC, CRect rect, CObject* pElement)
{
    CQVTPVisualManager::OnDrawElementBorderByState(pDC, rect, pElement);
}

// The int result is the base's and is returned as it is, as in OnDrawStateBorder and
// OnFillStateArea. The text, arrow and glyph variants return nothing.
int CQVTPVisualManagerXP::OnDrawStateFrame(CDC* pDC, CObject* pItem, CObject* pOwner, CRect rect, int nState, COLORREF clr)
{
    return CQVTPVisualManager::OnDrawStateFrame(pDC, pItem, pOwner, rect, nState, clr);
}

void CQVTPVisualManagerXP::OnDrawStateText(CDC* pDC, CObject* pItem, const CString& strText, CRect rect, int nState, COLORREF clr)
{
    CQVTPVisualManager::OnDrawStateText(pDC, pItem, strText, rect, nState, clr);
}

int CQVTPVisualManagerXP::OnDrawStateBorder(CDC* pDC, CObject* pItem, CObject* pOwner, CRect rect, int nState, COLORREF clr)
{
    return CQVTPVisualManager::OnDrawStateBorder(pDC, pItem, pOwner, rect, nState, clr);
}

// The int after the rectangle is a direction here and in OnDrawStateGlyph, but a state in the
// frame, border, text and area methods. Passing the wrong one would compile.
void CQVTPVisualManagerXP::OnDrawStateArrow(CDC* pDC, CObject* pItem, CObject* pOwner, CRect rect, int nDirection, COLORREF clr)
{
    CQVTPVisualManager::OnDrawStateArrow(pDC, pItem, pOwner, rect, nDirection, clr);
}

// Takes no owner, unlike the frame and border variants, so an override here has just the item to
// work from.
int CQVTPVisualManagerXP::OnFillStateArea(CDC* pDC, CObject* pItem, CRect rect, int nState, COLORREF clr)
{
    return CQVTPVisualManager::OnFillStateArea(pDC, pItem, rect, nState, clr);
}

void CQVTPVisualManagerXP::OnDrawStateGlyph(CDC* pDC, CObject* pItem, CRect rect, int nDirection, COLORREF clr)
{
    CQVTPVisualManager::OnDrawStateGlyph(pDC, pItem, rect, nDirection, clr);
}
