// The Office 2010 look of the ribbon: the application button and the backstage buttons in the
// application-button colour, category tabs with the context colours' glow, the single panel
// background, the minimize button, separators, and the flatter layout values. Without the style
// every part is the Office 2007 look's (or the base look's where that has none).
#include "QVTPVisualManager2010.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonEdit.h"
#include "QVTPRibbonEditCtrl.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonMainPanel.h"
#include "QVTPRibbonPanel.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPXmlThemeSupport.h"

#include <algorithm>

namespace {

// Picture states count up from 0, so -1 is free to mean that a part gets no picture;
// OnFillRibbonButton tests for it before each Draw that could receive it.
const int kNoState = -1;
// The blue the style's application and backstage button pictures are drawn in; the recoloured
// copies move it to the application-button colour.
const COLORREF kButtonReference = RGB(0, 0, 192);

// The renderer over the rectangle through a cache keyed by the rectangle's size.
void DrawThroughSizeCache(CDC* pDC, CQVTPControlRenderer& ctrl, CQVTPBitmapCache& cache, const CRect& rect, int nState)
{
    // An empty or inverted rectangle must stop here, before the lookup, or a bitmap without an
    // area would be asked of the cache.
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    int nItem = cache.FindSize(rect.Size());
    if (nItem < 0)
        nItem = cache.Cache(rect.Size(), ctrl);
    CQVTPBitmapCache::CBitmapCacheItem* pItem = cache.GetItem(nItem);
    // When the cache yields nothing usable the renderer paints directly, so the part still
    // appears, only without the saving.
    if (pItem == NULL || pItem->Images.GetCount() == 0)
    {
        ctrl.Draw(pDC, rect, nState);
        return;
    }
    pItem->Draw(pDC, rect, nState);
}

// The panel background through its cache: one bitmap per height at the image's width, its
// middle stretched across the panel.
void DrawPanelThroughHeightCache(CDC* pDC, CQVTPControlRenderer& ctrl, CQVTPBitmapCache& cache, const CRect& rect, int nState)
{
    // The key pairs the source image's own width with the panel's height, so panels of different
    // widths share a bitmap. With an image 10 wide, panels of 200x90 and 350x90 both look for
    // 10x90.
    const CSize size(ctrl.GetParams().m_rectImage.Width(), rect.Height());
    if (size.cx <= 0 || size.cy <= 0)
        return;
    int nItem = cache.FindSize(size);
    if (nItem < 0)
        nItem = cache.CacheY(size.cy, ctrl);
    CQVTPBitmapCache::CBitmapCacheItem* pItem = cache.GetItem(nItem);
    if (pItem == NULL || pItem->Images.GetCount() == 0)
    {
        ctrl.Draw(pDC, rect, nState);
        return;
    }
    // The left and right corner widths mark the slices that keep their width, so the edges do not
    // smear when the narrow bitmap is spread over a wide panel.
    const CRect& corners = ctrl.GetParams().m_rectCorners;
    pItem->DrawSliced(pDC, rect, corners.left, corners.right, nState);
}

// How far the frame's border reaches around its client area: the frame's own, else that of
// the main window (or the bar's top-level frame) while the frame reports none.
CSize FrameBorderSize(CQVTPRibbonBar* pBar, CWnd* pFrame)
{
    CSize border(0, 0);
    qvtpGlobalUtils.GetWindowBorderSize(border, pFrame->GetSafeHwnd());
    if (border == CSize(0, 0))
    {
        // The application's main window is tried first and the bar's top-level frame only when
        // there is none. With neither, the border stays 0 by 0 and the caption band is simply not
        // widened.
        CWnd* pMain = AfxGetMainWnd();
        if (pMain == NULL)
            pMain = pBar->GetTopLevelFrame();
        if (pMain != NULL)
            qvtpGlobalUtils.GetWindowBorderSize(border, pMain->GetSafeHwnd());
    }
    return border;
}

} // namespace

// ---- the recoloured buttons ------------------------------------------------------------------

CQVTPControlRenderer& CQVTPVisualManager2010::ColoredRenderer(CQVTPControlRenderer& source,
                                                              CQVTPControlRenderer& colored)
{
    // With no application-button colour chosen, the source pictures serve as they are and the
    // coloured renderer is left untouched.
    if (RibbonMainButtonColor == kNone)
        return source;
    // Built on the first painting in a colour; SetRibbonMainButtonMode and the style's release
    // empty it again.
    if (!HasImage(colored))
    {
        // The recolouring works in place, so it must run on a copy; done on the source, it would
        // spoil the blue starting point for the next colour. If the copy fails, the button is
        // drawn in the style's own blue.
        if (!source.CopyTo(colored))
            return source;
        colored.GetImages().RecolorByHLS(kButtonReference, RibbonMainButtonColor, TRUE);
    }
    return colored;
}

void CQVTPVisualManager2010::OnDrawRibbonApplicationButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (!IsStyleInForce() || pButton == NULL)
    {
        CQVTPVisualManager2007::OnDrawRibbonApplicationButton(pDC, pButton);
        return;
    }
    BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
    const BOOL bPressed = pButton->IsPressed() || pButton->IsDroppedDown();
    if (pButton->IsDroppedDown())
        bHot = TRUE;
    // State 2 needs pressed and hot together, and an open menu counts as both. A button held down
    // while neither highlighted nor focused falls back to 0, and one that is only hot gets 1.
    const int nState = bPressed ? (bHot ? 2 : 0) : (bHot ? 1 : 0);
    ColoredRenderer(CtrlRibbonBtnMain, CtrlRibbonBtnMainColored).Draw(pDC, pButton->GetRect(), nState);
}

// Paints the button's face and returns its text colour, or kNone where this look names none. The
// cases are tried in a fixed order: backstage buttons, split buttons in a group, plain buttons in
// a group, then split buttons standing alone. Whatever is left goes to the Office 2007 look.
COLORREF CQVTPVisualManager2010::OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (!IsStyleInForce() || pButton == NULL || pButton->IsKindOf(RUNTIME_CLASS(CQVTPRibbonEdit)))
        return CQVTPVisualManager2007::OnFillRibbonButton(pDC, pButton);

    const BOOL bMenuStyle = pButton->IsInMenuStylePanel();
    const BOOL bRawDisabled = pButton->IsDisabled();
    // A disabled button that has a menu is drawn as an enabled one. The raw flag is kept beside
    // this one because the text colour of a grouped button still follows it.
    BOOL bDisabled = bRawDisabled && !pButton->HasMenu();
    const BOOL bFocused = pButton->IsFocused();
    const BOOL bDropped = pButton->IsDroppedDown();
    const BOOL bPressed = pButton->IsPressed() && !bMenuStyle;
    const BOOL bChecked = pButton->IsChecked() != 0;
    const BOOL bHot = pButton->IsHighlighted() || bFocused;
    // No alternate-look flag on our elements (never set; the popup-copy mark is not it).
    const BOOL bCollapsed = pButton->IsCollapsedPanelButton() && !pButton->IsMenuCopy();
    const CRect rect = pButton->GetRect();

    // The backstage view's command and view buttons.
    if (pButton->IsDefaultItemMode() && !pButton->IsMenuCopy())
    {
        // State and text colour are settled first and painted once at the end. Disabled wins over
        // pressed, and pressed over hot.
        CQVTPControlRenderer* pRenderer = &ColoredRenderer(CtrlBackstageBtnNormal, CtrlBackstageBtnNormalColored);
        COLORREF clrText = ColorBackstageText;
        int nState = kNoState;
        BOOL bViewIcon = FALSE;
        if (bDisabled)
        {
            // Keyboard focus must stay visible on a disabled command, so it gets a face of its
            // own; without focus only the text colour changes.
            nState = bFocused ? 2 : kNoState;
            clrText = ColorBackstageTextDisabled;
        }
        else if (bPressed)
        {
            nState = 1;
            clrText = ColorBackstageTextActive;
        }
        else if (bHot)
        {
            nState = 0;
            clrText = ColorBackstageTextHighlighted;
        }
        // A button with a default sub-item uses the view pictures. Being checked is tested after
        // the pressed and hot cases and so overrides them; an unchecked one keeps the state found
        // above.
        if (pButton->GetDefaultSubItem() != NULL)
        {
            pRenderer = &ColoredRenderer(CtrlBackstageBtnView, CtrlBackstageBtnViewColored);
            if (!bDisabled && bChecked)
            {
                nState = 1;
                clrText = ColorBackstageTextActive;
                bViewIcon = TRUE;
            }
        }
        // An idle button has no face, so the background already there shows through and only the
        // text colour is handed back.
        if (nState == kNoState)
            return clrText;
        pRenderer->Draw(pDC, rect, nState);
        // The icon belongs to the checked view alone and goes on after the face, which would
        // otherwise cover it.
        if (bViewIcon)
            ImagesBackstageBtnViewIcon.DrawInRect(pDC, rect, 0, 2, 1, CRect(), 255);
        return clrText;
    }

    // From here on a disabled button that has the focus is drawn as an enabled one.
    bDisabled = bDisabled && !bFocused;
    // Both the position and the group are required; a button with only one of them is handled as
    // standing alone.
    const BOOL bInGroup = pButton->m_nGroupPos != 0 && pButton->GetParentGroup() != NULL;
    const CRect rectMenu = pButton->GetMenuRect();
    const BOOL bCommandHot = pButton->IsCommandPartHighlighted();
    const BOOL bMenuHot = pButton->IsMenuPartHighlighted();

    if (bInGroup && !rectMenu.IsRectEmpty())
    {
        // A split button in a group, in any position: the first group's command part and the
        // last group's menu part.
        int c = bChecked ? 3 : 0, m = bChecked ? 3 : 0;
        // Here c is the command part's state and m the menu part's. Disabled comes first, then an
        // open menu, and only then focus and the mouse, so hovering does not disturb the look of
        // an open or disabled button.
        if (bDisabled)
            c = m = bChecked ? 5 : 0;
        else if (bDropped && !bMenuStyle)
        {
            c = 2;
            m = 3;
        }
        else
        {
            if (bFocused)
                c = m = 6;
            if (bCommandHot || bMenuHot)
            {
                // The part under the mouse lights up and the other shows a related state.
                // Unchecked with the command part hot gives c = 1, m = 6; with the menu part hot,
                // c = 6, m = 1. Checked with the command part hot gives c = 4, m = 3. These
                // replace the 6 set for focus.
                c = bChecked ? (bCommandHot ? 4 : 3) : (bCommandHot ? 1 : 6);
                m = bChecked ? (bMenuHot ? 4 : 3) : (bMenuHot ? 1 : 6);
            }
            // Pressing shows on the command part only, and only while the mouse is over it; a
            // press on the menu part leaves c as set above.
            if (bPressed && bCommandHot)
                c = 2;
        }
        // Each renderer must go with its own cache: the entries are found by size alone, so a
        // shared cache would hand one part the other's picture whenever both had the same size.
        DrawThroughSizeCache(pDC, CtrlRibbonBtnGroupMenuF[0], CacheRibbonBtnGroupMenuF[0], pButton->GetCommandRect(), c);
        DrawThroughSizeCache(pDC, CtrlRibbonBtnGroupMenuL[1], CacheRibbonBtnGroupMenuL[1], rectMenu, m);
        return kNone;
    }
    if (bInGroup)
    {
        // A dropped-down button counts as checked, neither pressed nor hot.
        const BOOL bAsDropped = bDropped && !bMenuStyle;
        const BOOL bGroupChecked = bChecked || bAsDropped;
        const BOOL bGroupPressed = bPressed && !bAsDropped;
        const BOOL bGroupHot = bHot && !bAsDropped;
        // Checked starts at 3 and hot adds one, so plain hot is 1 and checked hot is 4. Pressed
        // and hot gives 2 whether checked or not. A dropped-down button stays at 3, because its
        // pressed and hot flags were cleared above.
        int nState = bGroupChecked ? 3 : 0;
        if (bDisabled)
            nState = 0;
        else if (bGroupPressed && bGroupHot)
            nState = 2;
        else if (bGroupHot)
            nState += 1;
        DrawThroughSizeCache(pDC, CtrlRibbonBtnGroupS, CacheRibbonBtnGroupS, rect, nState);
        // The raw flag decides the text here, so a disabled button with a menu, or one that has
        // the focus, is drawn with an enabled face but disabled text.
        return bRawDisabled ? ColorRibbonBtnTextDisabled : ColorRibbonBtnTextHighlighted;
    }

    // Idle buttons, disabled unchecked ones, collapsed panel buttons and those without a menu part
    // leave here. Past this point the menu rectangle is not empty, and a disabled button is also a
    // checked one.
    if ((bDisabled && !bChecked) || (!bDisabled && !bPressed && !bChecked && !bHot && !bDropped) || bCollapsed ||
        rectMenu.IsRectEmpty())
        return CQVTPVisualManager2007::OnFillRibbonButton(pDC, pButton);

    // A split button: command and menu parts of the horizontal or vertical pair.
    CQVTPControlRenderer* pParts = pButton->IsMenuOnBottom() ? CtrlRibbonBtnMenuV : CtrlRibbonBtnMenuH;
    int c = kNoState, m = kNoState;
    if (bDisabled)
    {
        // A disabled split button gets a face only while the mouse is over one of its parts. Over
        // the command part both get 4; over the menu part the two differ, and m tells open,
        // pressed and merely hot apart.
        if (!bCommandHot && !bMenuHot)
            return kNone;
        if (!bMenuHot)
            c = m = 4;
        else if (bDropped && !bMenuStyle)
        {
            c = 5;
            m = 2;
        }
        else if (bPressed)
        {
            c = 4;
            m = 1;
        }
        else
        {
            c = 4;
            m = 0;
        }
    }
    else if (bDropped && !bMenuStyle)
    {
        c = 1;
        m = 2;
    }
    else
    {
        // Later tests override earlier ones: focus sets 5, checked replaces it with 2, and a hot
        // part replaces both.
        if (bFocused)
            c = m = 5;
        if (bChecked)
            c = m = 2;
        if (bCommandHot || bMenuHot)
        {
            // m first takes the resting state of the part that is not hot. Unchecked, a hot
            // command part gives c = 0, m = 5, and c = 1 when pressed; a pressed menu part leaves
            // both at 5.
            m = bChecked ? 2 : 5;
            if (bPressed)
                c = bCommandHot ? 1 : m;
            else if (bCommandHot)
                c = bChecked ? 3 : 0;
            else
            {
                // c must take the resting state before m is overwritten with the hot one. Checked
                // with the menu part hot gives c = 2, m = 3.
                c = m;
                m = bChecked ? 3 : 0;
            }
        }
    }
    // Both can still be kNoState, for example when an unchecked button without focus is pressed
    // but neither part reports the mouse; then nothing is painted.
    if (c != kNoState)
        pParts[0].Draw(pDC, pButton->GetCommandRect(), c);
    if (m != kNoState)
        pParts[1].Draw(pDC, rectMenu, m);
    return kNone;
}

// ---- the caption and the backstage view's top line ---------------------------------------------

void CQVTPVisualManager2010::OnDrawRibbonCaption(CDC* pDC, CQVTPRibbonBar* pBar, CRect rectCaption, CRect rectText)
{
    // The frame is the bar's parent, so a bar whose window does not exist yet has none and takes
    // the fallback below.
    CWnd* pFrame = pBar != NULL && pBar->GetSafeHwnd() != NULL ? pBar->GetParent() : NULL;
    if (!IsStyleInForce() || pDC == NULL || pFrame == NULL)
    {
        CQVTPVisualManager2007::OnDrawRibbonCaption(pDC, pBar, rectCaption, rectText);
        return;
    }
    const BOOL bRTL = (pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const BOOL bActive = IsWindowActive(pFrame);
    const int nActivityState = bActive ? 0 : 1;
    const BOOL bGlass = pBar->IsCaptionOnGlass();
    // A bar that sets no look of its own is in this look's new look.
    const BOOL bNewLook = pBar->IsNewLookForced() || GetRibbonStyleDefault();
    const BOOL bHiddenBySize = (pBar->GetHideFlags() & CQVTPRibbonBar::HideBySize) != 0;

    // The caption band reaches over the frame's border, as the frame's own caption does.
    const CSize border = FrameBorderSize(pBar, pFrame);
    // The band grows to the left, right and top but not downwards, where the tabs begin. With a
    // border of 8 by 8, a band of (0, 0, 800, 30) becomes (-8, -8, 808, 30).
    rectCaption.InflateRect(border.cx, border.cy, border.cx, 0);

    const CRect rectQAT = pBar->GetQuickAccessToolbarLocation();
    // An inverted toolbar rectangle carries only a starting position for the title. It also counts
    // as empty, so no toolbar background is drawn for it below.
    if (rectQAT.right < rectQAT.left)
        rectText.left = rectQAT.left + 1;
    CQVTPRibbonQuickAccessToolbar& qat = pBar->GetQuickAccessToolbar();
    const BOOL bQATOnCaption = !bHiddenBySize && pBar->IsReplaceFrameCaption() && !rectQAT.IsRectEmpty() &&
                               qat.GetCount() > 1;

    // On glass the band is left unpainted, since the caption picture would cover the glass.
    if (!bGlass)
        CtrlMainBorderCaption.Draw(pDC, rectCaption, nActivityState);

    if (bQATOnCaption)
    {
        CRect rectQA = rectQAT;
        rectQA.InflateRect(1, 1);
        const int cyImage = CtrlRibbonCaptionQA.GetParams().m_rectImage.Height();
        // A toolbar shorter than the picture is extended upwards with its bottom edge fixed. A
        // picture 30 high over a rectangle 24 high raises the top by 6.
        if (rectQA.Height() < cyImage)
            rectQA.top = rectQA.bottom - cyImage;
        // A maximised frame on glass has no frame edge under the toolbar: the glass picture
        // gives it one.
        if (bGlass && pFrame->IsZoomed())
            CtrlRibbonCaptionQAGlass.Draw(pDC, rectQA, nActivityState);
        const CRect rectItems = qat.GetRect();
        // The right edge is pulled in to the last item only after the glass picture, which spans
        // the whole toolbar location. Without laid-out items the location's own edge is used.
        rectQA.right = (rectItems.IsRectEmpty() ? rectQAT.right : rectItems.right) + 1;
        CtrlRibbonCaptionQA.Draw(pDC, rectQA, nActivityState);
    }

    // The icon drops under the desktop's caption; the title is centred on request in either look.
    const BOOL bShowIcon = (!bQATOnCaption && bHiddenBySize) || bNewLook;
    // bQATOnCaption is already FALSE for a bar hidden by size, so outside the new look the icon
    // depends on that hide flag alone.
    DrawRibbonCaptionIconAndTitle(pDC, pBar, pFrame, rectCaption, rectText, bShowIcon, TRUE, CaptionTextCenter, bActive,
                                  bRTL, bGlass);
}

void CQVTPVisualManager2010::OnDrawRibbonBackstageTopLine(CDC* pDC, CObject* pOwner, CRect rect)
{
    // The owner arrives as a plain CObject, and the cast below is valid only because its class is
    // checked here. Without the style nothing is drawn and no base version is called.
    if (!IsStyleInForce() || pDC == NULL || !IsKindOfNamed(pOwner, "CQVTPRibbonBar"))
        return;
    CQVTPRibbonBar* pBar = static_cast<CQVTPRibbonBar*>(pOwner);
    if (pBar->IsCaptionOnGlass())
    {
        // The tab frame's picture along the bottom of the band.
        rect.top = rect.bottom - CtrlRibbonCategoryTabFrame.GetParams().m_rectImage.Height();
        CtrlRibbonCategoryTabFrame.Draw(pDC, rect, 0);
        return;
    }
    // Only a frame known to be inactive gets the inactive caption's face under the line.
    CWnd* pFrame = pBar->GetSafeHwnd() != NULL ? pBar->GetParent() : NULL;
    // Starts as TRUE so that a frame with no recorded state counts as active. An active frame gets
    // no painting at all here.
    BOOL bActive = TRUE;
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL && ActiveStates.Lookup(pFrame->GetSafeHwnd(), bActive) &&
        !bActive)
        CtrlMainBorderCaption.FillInteriorDefault(pDC, rect, 1);
}

// ---- edits -----------------------------------------------------------------------------------

COLORREF CQVTPVisualManager2010::GetRibbonEditBackgroundColor(CQVTPRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                             BOOL bIsPaneHighlighted, BOOL bIsDisabled)
{
    // An edit that asks for the window colour keeps it whether highlighted or not; only being
    // disabled changes it.
    if (IsStyleInForce() && pEdit != NULL && pEdit->GetOwnerRibbonEdit().m_bWindowColorBack)
        return bIsDisabled ? qvtpGlobalData.ColorBtnFace : qvtpGlobalData.ColorBarWindow;
    return CQVTPVisualManager2007::GetRibbonEditBackgroundColor(pEdit, bIsHighlighted, bIsPaneHighlighted,
                                                                bIsDisabled);
}

// ---- categories and tabs -----------------------------------------------------------------------

void CQVTPVisualManager2010::OnDrawRibbonCategory(CDC* pDC, CQVTPRibbonCategory* pCategory, CRect rectCategory)
{
    // The backstage view draws its own pages.
    if (IsStyleInForce() && pCategory != NULL &&
        IsKindOfNamed(pCategory->GetParentMenuBar(), "CQVTPRibbonBackstageView"))
        return;
    // Every category not on the backstage view is painted as in Office 2007, through this
    // manager's own virtual parts such as the panels.
    CQVTPVisualManager2007::OnDrawRibbonCategory(pDC, pCategory, rectCategory);
}

int CQVTPVisualManager2010::GetRibbonCategoryIndent(CQVTPRibbonCategory* pCategory)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2007::GetRibbonCategoryIndent(pCategory);
    if (pCategory == NULL)
        return 0;
    CQVTPRibbonMainPanel* pMain = pCategory->GetMainPanel();
    if (pMain == NULL || pMain->IsBackstagePanel())
        return 0;
    // Only a category with a main panel outside the backstage view gets an indent; the cases above
    // have returned 0.
    return pMain->IsNewLook() ? 2 : 4;
}

COLORREF CQVTPVisualManager2010::OnDrawRibbonCategoryTab(CDC* pDC, CQVTPRibbonTab* pTab, BOOL bIsActive)
{
    if (!IsStyleInForce() || pTab == NULL)
        return CQVTPVisualManager2007::OnDrawRibbonCategoryTab(pDC, pTab, bIsActive);
    CQVTPRibbonBar* pBar = pTab->GetParentRibbonBar();
    const BOOL bMinimized = pBar != NULL && pBar->IsMinimized();
    // In a minimized ribbon the active tab looks selected only while something is dropped down
    // from it; otherwise it would seem to belong to a panel that is not on screen.
    const BOOL bSelected = bIsActive && (!bMinimized || pTab->GetDroppedDownElement() != NULL);
    const BOOL bPressed = pTab->IsPressed();
    // Focus counts as hot only in a minimized ribbon, and an open tab is not hot even under the
    // mouse.
    const BOOL bHot = (pTab->IsHighlighted() || (pTab->IsFocused() && bMinimized)) && !pTab->IsDroppedDown();

    const CRect rectElement = pTab->GetRect();
    // The tab's picture covers one pixel row below the element, while the separator further down
    // stops at the element's own bottom.
    CRect rectTab(rectElement.left, rectElement.top, rectElement.right, rectElement.bottom + 1);
    int nAlpha = 0;
    if (HasImage(CtrlRibbonCategoryTabSep) && pBar != NULL)
    {
        nAlpha = pBar->GetTabSeparatorValue();
        // A separator is drawn just past its tab's right edge, in the first column of an adjoining
        // tab. Moving this tab's left edge in keeps its picture off that column.
        if (nAlpha > 0)
            rectTab.left++;
    }

    COLORREF clrText, clrHot, clrActive;
    CQVTPControlRenderer* pCtrl = &GetCategoryTabLook(pTab, clrText, clrHot, clrActive);
    CQVTPControlRenderer* pGlow = NULL;
    // Context colours count from 1, with 0 for an ordinary category, so colour 1 uses entry 0 of
    // the set.
    if (const int nContext = ContextColorOf(pTab->GetParentCategory()))
    {
        CQVTPControlRenderer& glow = RibbonContextSet2010[nContext - 1].CtrlCategoryTabGlow;
        if (bSelected && !bMinimized && HasImage(glow))
            pGlow = &glow;
    }
    if (bSelected || bPressed || bHot)
    {
        // The glow goes first so that the tab's picture lies over its lower half.
        if (pGlow != NULL)
        {
            // Centred on the tab's top edge; as wide as the tab when the tab is narrower.
            const CSize sizeGlow = pGlow->GetParams().m_rectImage.Size();
            CRect rectGlow = rectTab;
            if (rectTab.Width() > sizeGlow.cx)
            {
                // With a tab from 100 to 180, its top at 50, and a glow of 60 by 20, the glow
                // covers 110 to 170 across and 40 to 60 down.
                rectGlow.left = rectTab.left + (rectTab.Width() - sizeGlow.cx) / 2;
                rectGlow.right = rectGlow.left + sizeGlow.cx;
            }
            rectGlow.top = rectTab.top - sizeGlow.cy / 2;
            rectGlow.bottom = rectGlow.top + sizeGlow.cy;
            pGlow->Draw(pDC, rectGlow, 0);
        }
        // A tab that is only hot or pressed uses 0. A selected one uses 1, or 2 while the ribbon
        // is being navigated by keyboard.
        int nState = 0;
        if (bSelected)
            nState = pBar != NULL && pBar->GetKeyboardNavigationLevel() >= 0 ? 2 : 1;
        pCtrl->Draw(pDC, rectTab, nState);
    }
    if (nAlpha > 0)
    {
        const int nSep = CtrlRibbonCategoryTabSep.GetParams().m_rectImage.Width();
        // The separator value is a percentage turned into an opacity: 40 gives 102, and anything
        // above 100 is held at 255 so the cast to BYTE cannot wrap.
        CtrlRibbonCategoryTabSep.Draw(pDC, CRect(rectTab.right, rectTab.top, rectTab.right + nSep, rectElement.bottom),
                                      0, (BYTE)std::min(nAlpha * 255 / 100, 255));
    }
    // A look without an active colour lends its hot colour to the selected tab, and a tab that is
    // merely hot then keeps the normal text colour.
    if (clrActive == kNone)
        return bSelected ? clrHot : clrText;
    return bSelected ? clrActive : (bHot ? clrHot : clrText);
}

void CQVTPVisualManager2010::OnDrawRibbonContextCategoryTab(CDC* pDC, CQVTPRibbonCategory* pCategory,
                                                            const CString& strLabel, CRect rect, BOOL bOnGlass,
                                                            BOOL bLightText)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2007::OnDrawRibbonContextCategoryTab(pDC, pCategory, strLabel, rect, bOnGlass, bLightText);
        return;
    }
    // A grey shadow one pixel down and right, the white text over it.
    const UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
    const struct
    {
        COLORREF clr;
        int offset;
    } passes[] = {{RGB(100, 100, 100), 1}, {RGB(255, 255, 255), 0}};
    // The order of the passes matters: the white text must come last to lie on top of its shadow.
    for (const auto& pass : passes)
    {
        CRect rectText = rect;
        rectText.OffsetRect(pass.offset, pass.offset);
        if (bOnGlass)
            DrawTextOnGlass(pDC, strLabel, rectText, nFormat, 0, pass.clr);
        else
        {
            // The device context belongs to the caller, so its text colour is put back after each
            // pass; the glass branch passes the colour as an argument instead.
            const COLORREF clrOld = pDC->SetTextColor(pass.clr);
            CString str = strLabel;
            pDC->DrawText(str, rectText, nFormat);
            pDC->SetTextColor(clrOld);
        }
    }
}

COLORREF CQVTPVisualManager2010::OnDrawRibbonContextCategory(CDC* pDC, CQVTPRibbonCategory* pCategory)
{
    // The Office 2007 colour band, with its separator when the caption has a separator edge.
    return CQVTPVisualManager2007::OnDrawRibbonContextCategory(pDC, pCategory);
}

// ---- panels --------------------------------------------------------------------------------------

COLORREF CQVTPVisualManager2010::OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel,
                                                   CRect rectCaption)
{
    if (!IsStyleInForce() || pPanel == NULL)
        return CQVTPVisualManager2007::OnDrawRibbonPanel(pDC, pPanel, rectPanel, rectCaption);
    COLORREF clrText = ColorRibbonPanelText;
    if (pPanel->IsMainPanel())
    {
        if (pPanel->IsBackstagePanel())
            CtrlBackstagePanelBack.Draw(pDC, pPanel->GetAllElementsRect(), 0);
        else
        {
            const int nGrow = GetPopupMenuBorderSize();
            // The main panel's background is widened by the popup menu's border so that it runs
            // under that border too. The rectangle is a copy, so the caller's is unchanged.
            rectPanel.InflateRect(nGrow, nGrow);
            CtrlRibbonMainBack.Draw(pDC, rectPanel, 0);
        }
        return clrText;
    }
    const BOOL bHighlighted = pPanel->IsHighlighted();
    if (bHighlighted)
        clrText = ColorRibbonPanelTextHighlighted;
    // A collapsed panel is recognised by its default button having a place on screen. It gets no
    // background here, only the text colour.
    const BOOL bCollapsed = !pPanel->GetDefaultButton().GetRect().IsRectEmpty();
    // A panel of a dropped-down category is shown by a popup menu bar, which has no mode that
    // asks for the background.
    if (pPanel->IsMenuMode() || bCollapsed || pPanel->GetParentMenuBar() != NULL)
        return clrText;

    CQVTPControlRenderer* pCtrl = &CtrlRibbonPanelBack;
    CQVTPBitmapCache* pCache = &CacheRibbonPanelBack;
    if (const int nContext = ContextColorOf(pPanel->GetParentCategory()))
    {
        ContextSet2010& set = RibbonContextSet2010[nContext - 1];
        // A context without a panel picture of its own keeps the ordinary background but still
        // takes the context text colours. Renderer and cache are switched together because the
        // cache knows its bitmaps by size only.
        if (HasImage(set.CtrlCategoryPanel))
        {
            pCtrl = &set.CtrlCategoryPanel;
            pCache = &set.CacheCategoryPanel;
        }
        clrText = bHighlighted ? ColorRibbonContextPanelTextHighlighted : ColorRibbonContextPanelText;
    }
    const int nState = bHighlighted ? 1 : 0;
    DrawPanelThroughHeightCache(pDC, *pCtrl, *pCache, rectPanel, nState);
    return clrText;
}

COLORREF CQVTPVisualManager2010::OnFillRibbonPanelCaption(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectCaption)
{
    // Nothing is painted: the panel background drawn by OnDrawRibbonPanel already lies under the
    // caption, so only the text colour is supplied.
    return IsStyleInForce() ? ColorRibbonPanelCaptionText : qvtpGlobalData.ColorCaptionText;
}

CBrush& CQVTPVisualManager2010::GetAreaLineColors(CWnd* pWnd, COLORREF& clrLine)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2007::GetAreaLineColors(pWnd, clrLine);
    // The line colour goes out through the parameter, while the brush is returned by reference and
    // is not the caller's to delete.
    clrLine = qvtpGlobalData.ColorBarShadow;
    return BrushDlgButtonsArea;
}

// ---- small parts -----------------------------------------------------------------------------

BOOL CQVTPVisualManager2010::IsRibbonBlackStyle()
{
    // This looks at the chosen style number alone and does not ask whether the style is in force;
    // OnDrawRibbonPaletteIcon checks that before relying on it.
    return s_nStyle2010 == 2;
}

CSize CQVTPVisualManager2010::GetRibbonMinimizeButtonSize(CSize& size)
{
    // The test for pictures matches the one in OnDrawRibbonMinimizeButton, so the size reserved
    // and the look drawn come from the same style.
    if (!IsStyleInForce() || ImagesRibbonBtnMinimize.GetCount() == 0)
        return CQVTPVisualManager2007::GetRibbonMinimizeButtonSize(size);
    const CSize sizeImage = ImagesRibbonBtnMinimize.GetImageSize();
    // Two pixels of room on either side of the picture: a 16 by 16 image gives 20 by 16. The size
    // parameter is left as it was.
    return CSize(sizeImage.cx + 4, sizeImage.cy);
}

void CQVTPVisualManager2010::OnDrawRibbonMinimizeButton(CDC* pDC, CQVTPRibbonMinimizeButton* pButton,
                                                        BOOL bRibbonIsMinimized)
{
    if (!IsStyleInForce() || pButton == NULL || ImagesRibbonBtnMinimize.GetCount() == 0)
    {
        CQVTPVisualManager2007::OnDrawRibbonMinimizeButton(pDC, pButton, bRibbonIsMinimized);
        return;
    }
    // Picture 1 stands for a minimized ribbon and 0 for an open one; a disabled button is drawn at
    // about half opacity.
    ImagesRibbonBtnMinimize.DrawInRect(pDC, pButton->GetRect(), bRibbonIsMinimized ? 1 : 0, 1, 1, CRect(),
                                       pButton->IsDisabled() ? 128 : 255);
}

void CQVTPVisualManager2010::OnDrawRibbonPanelSeparator(CDC* pDC, CRect rect)
{
    // Without the style nothing is drawn, as no base version is called.
    if (IsStyleInForce())
        CtrlRibbonBtnGroupSeparator.Draw(pDC, rect, 0);
}

void CQVTPVisualManager2010::OnDrawRibbonQATSeparator(CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2007::OnDrawRibbonQATSeparator(pDC, rect);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, RibbonMainButtonColor != kNone ? RibbonMainButtonColor : kButtonReference,
                          ColorMenuLight, FALSE, 0, 0);
    // The dark line along the top edge comes after the gradient, which fills the whole rectangle
    // and would paint over it.
    dm.DrawLinePixels(rect.left, rect.top, rect.right, rect.top, qvtpGlobalData.ColorBarDkShadow, 0);
}

void CQVTPVisualManager2010::OnDrawRibbonPaletteIcon(CDC* pDC, CQVTPRibbonPaletteIcon* pIcon, int nID, CRect rect)
{
    if (!IsStyleInForce() || pIcon == NULL)
    {
        CQVTPVisualManager2007::OnDrawRibbonPaletteIcon(pDC, pIcon, nID, rect);
        return;
    }
    // An enabled icon uses glyph state 0; a disabled one uses 1 in the black style and 2 in the
    // others.
    const int nGlyphState = !pIcon->IsDisabled() ? 0 : (IsRibbonBlackStyle() ? 1 : 2);
    CQVTPMenuGlyphs::DrawCentered(pDC, nID, rect, nGlyphState);
}
