// The Scenic look of the ribbon's large surfaces: the caption with its quick access toolbar,
// icon and title, caption buttons, the application button, category backgrounds and tabs,
// context captions, panels with their launch and collapsed-panel buttons, key tips and the
// application menu's frame. Without the style in force each falls back to the native look.
#include "QVTPVisualManagerScenic.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonButtonsGroup.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonMainPanel.h"
#include "QVTPRendererPictures.h"
#include "QVTPXmlThemeSupport.h"

#include <algorithm>

namespace {

// The context colour record of a colour index 1 to 7, else none.
CQVTPVisualManagerScenic::XRibbonContextCategory* ContextRecord(CQVTPVisualManagerScenic* p, int nColor)
{
    // Index 0, or a value above 7, gives NULL, and callers then keep the ordinary renderers. A
    // valid index is one-based, so colour 3 selects RibbonContextSet[2]. The pointer refers to the
    // manager's own array and must not be deleted.
    return nColor >= 1 && nColor <= 7 ? &p->RibbonContextSet[nColor - 1] : NULL;
}

} // namespace

// A renderer drawn through a cache of its full-width images, one per height: the middle is
// stretched between the renderer's fixed left and right parts.
void CQVTPVisualManagerScenic::DrawCached(CDC* pDC, CQVTPControlRenderer& ctrl, CQVTPBitmapCache& cache,
                                          const CRect& rect, int nImage)
{
    // Without a loaded image nothing is drawn, and whatever the device context already shows stays
    // in place.
    if (!HasImage(ctrl))
        return;
    const CRect rectImage = ctrl.GetParams().m_rectImage;
    const CRect rectInter = ctrl.GetParams().m_rectInter;
    // The key joins the renderer's own image width with the wanted height, so the target's width
    // plays no part. Two categories 300 and 500 pixels wide but both 90 high share one entry,
    // which keeps the cache small while a frame is being resized.
    int nIndex = cache.FindSize(CSize(rectImage.Width(), rect.Height()));
    // The first paint at a new height builds the entry. If that yields no usable item, the
    // renderer draws directly below, so a failed cache costs speed and not the picture.
    if (nIndex < 0)
        nIndex = cache.CacheY(rect.Height(), ctrl);
    CQVTPBitmapCache::CBitmapCacheItem* pItem = nIndex >= 0 ? cache.GetItem(nIndex) : NULL;
    // The fixed parts are the margins between the image and its inner rectangle. With an image
    // from 0 to 20 and an inner part from 3 to 16, the left slice is 3 wide and the right one 20 -
    // 16 = 4.
    if (pItem != NULL)
        pItem->DrawSliced(pDC, rect, rectInter.left, rectImage.right - rectInter.right, nImage, 255);
    else
        ctrl.Draw(pDC, rect, nImage);
}

// ---- caption -----------------------------------------------------------------------------------

void CQVTPVisualManagerScenic::OnDrawRibbonCaption(CDC* pDC, CQVTPRibbonBar* pBar, CRect rectCaption,
                                                   CRect rectText)
{
    // The bar's parent is the frame whose title, icon and active state are shown below, so without
    // a parent the native caption is drawn instead.
    CWnd* pFrame = pBar != NULL ? pBar->GetParent() : NULL;
    if (!IsStyleInForce() || pFrame == NULL)
    {
        CQVTPWinXPVisualManager::OnDrawRibbonCaption(pDC, pBar, rectCaption, rectText);
        return;
    }
    const BOOL bRTL = (pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const BOOL bActive = IsWindowActive(pFrame);
    const BOOL bGlass = pBar->IsCaptionOnGlass();

    // The border size widens the caption background below. A frame that reports no border at all
    // borrows the size from the main window, or from the bar's top-level frame when the
    // application has no main window.
    CSize border(0, 0);
    qvtpGlobalUtils.GetWindowBorderSize(border, pFrame->GetSafeHwnd());
    if (border == CSize(0, 0))
    {
        CWnd* pMain = AfxGetMainWnd();
        if (pMain == NULL)
            pMain = pBar->GetTopLevelFrame();
        if (pMain != NULL)
            qvtpGlobalUtils.GetWindowBorderSize(border, pMain->GetSafeHwnd());
    }
    // A caption on glass gets no background here, because anything painted would cover the glass.
    if (!bGlass)
    {
        CRect rectBack = rectCaption;
        // The background grows over the frame's borders at the left, top and right but keeps its
        // bottom edge, where the tabs begin. With a border of 8 by 8, a caption of (0, 0, 800, 30)
        // becomes (-8, -8, 808, 30).
        rectBack.InflateRect(border.cx, border.cy, border.cx, 0);
        if (m_hThemeWindow != NULL)
            DrawPart(m_hThemeWindow, pDC, 1, bActive ? 1 : 2, rectBack);
        else
        {
            CQVTPDrawManager dm(*pDC);
            dm.FillLinearGradient(rectBack,
                                  bActive ? qvtpGlobalData.ColorActiveCaption : qvtpGlobalData.ColorInactiveCaption,
                                  bActive ? qvtpGlobalData.ColorActiveCaptionGradient
                                          : qvtpGlobalData.ColorInactiveCaptionGradient,
                                  FALSE, 0, 0);
        }
    }

    const CRect rectQAT = pBar->GetQuickAccessToolbarLocation();
    // A left edge beyond the right one marks a toolbar rectangle without a usable width. Its left
    // edge then serves just as the place where the title starts, and the test further down skips
    // the toolbar's background.
    if (rectQAT.left > rectQAT.right)
        rectText.left = rectQAT.left + 1;
    const BOOL bHiddenBySize = (pBar->GetHideFlags() & CQVTPRibbonBar::HideBySize) != 0;
    if (!bHiddenBySize && pBar->IsTransparentCaption() && rectQAT.left < rectQAT.right &&
        pBar->GetQuickAccessToolbar().GetCount() > 1)
    {
        // The strip ends 5 pixels before the title, so it depends on rectText.left as adjusted
        // above. The icon code below moves that edge again and therefore has to come later.
        CRect rectQA(rectQAT.left - 1, rectQAT.top - 1, rectText.left - 5, rectQAT.bottom + 1);
        const int cyImage = CtrlRibbonCaptionQA.GetParams().m_rectImage.Height();
        // A strip lower than its image is extended upwards with the bottom kept. For an image 31
        // high and a strip from 2 to 26, the top becomes 26 - 31 = -5.
        if (rectQA.Height() < cyImage)
            rectQA.top = rectQA.bottom - cyImage;
        CtrlRibbonCaptionQA.Draw(pDC, rectQA, bActive ? 0 : 1);
    }

    // The small window icon is drawn here in two cases: when the ribbon is hidden because the
    // frame is too small, and when the new look is forced.
    if (bHiddenBySize || pBar->IsNewLookForced())
    {
        BOOL bCopied = FALSE;
        // bCopied reports whether the handle is a copy that this method owns. A copy must be
        // destroyed after drawing or each repaint leaks an icon, while a handle that belongs to
        // the window must be left alone.
        HICON hIcon = qvtpGlobalUtils.CopyWindowIcon(pFrame->GetSafeHwnd(), bCopied);
        if (hIcon != NULL)
        {
            const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
            const int cxButton = pBar->GetMainButton() != NULL ? pBar->GetMainButton()->GetRect().Width() : 0;
            // The icon starts 2 pixels in, plus half the application button's width. With the
            // caption at 0 and a button 56 wide, x is 2 + 28 = 30; without a button it is 2.
            const int x = rectCaption.left + 2 + cxButton / 2;
            // The icon is centred vertically but not placed above the caption's top. A caption 30
            // high with an icon 16 high gives an offset of 7, while one only 10 high would give -3
            // and is held at 0.
            int y = rectCaption.top + std::max(0, (int)(rectCaption.bottom - cy - rectCaption.top) / 2);
            if (qvtpGlobalData.IsGlassOn() && IsDwmCaptionEnabled())
                y += 2;
            if (bGlass)
                qvtpGlobalData.DrawThemedIcon(m_hThemeWindow, pDC, hIcon, CRect(x, y, x + cx, y + cy));
            else
                ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIcon, cx, cy, 0, NULL, DI_NORMAL);
            // The title must begin at least 4 pixels after the icon. Taking the larger value keeps
            // a start that the toolbar has already pushed further right.
            rectText.left = std::max(rectText.left, (LONG)(x + cx + 4));
            if (bCopied)
                ::DestroyIcon(hIcon);
        }
    }

    CString strTitle;
    pFrame->GetWindowText(strTitle);
    CFont* pOldFont = pDC->SelectObject(&GetNcCaptionFont());
    // White text is for a maximised frame on systems before Windows 7. In that case the glow
    // argument also drops from 10 to 0.
    const BOOL bWhite = (pFrame->GetStyle() & WS_MAXIMIZE) != 0 && !qvtpGlobalData.IsWin7Plus;
    DrawNcText(pDC, rectText, strTitle, bActive, bRTL, FALSE, bGlass, bWhite ? 0 : 10,
               bWhite ? RGB(255, 255, 255) : (COLORREF)-1);
    // The caption font is taken out again because the device context belongs to the caller, who
    // goes on drawing with it.
    pDC->SelectObject(pOldFont);
}

// The work goes to DrawNcBtn whether or not the style is in force, with no native fallback here.
// The returned (COLORREF)-1 means that no text colour is given.
COLORREF CQVTPVisualManagerScenic::OnDrawRibbonCaptionButton(CDC* pDC, CQVTPRibbonCaptionButton* pButton)
{
    if (pButton == NULL)
        return (COLORREF)-1;
    const BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
    // State 1 needs the button pressed with the pointer or focus still on it. A press dragged off
    // the button falls back to 0, which shows that releasing there does not count as a click, and
    // hovering alone gives 2.
    const int nState = pButton->IsPressed() ? (bHot ? 1 : 0) : (bHot ? 2 : 0);
    // A button of an MDI child's caption sends its command to the child.
    const BOOL bMDI = pButton->GetTarget() != NULL && pButton->GetTarget()->IsKindOf(RUNTIME_CLASS(CMDIChildWnd));
    // The buttons of the ribbon's own caption are narrowed by 2 pixels at both sides, while those
    // of an MDI child keep their full width. Both lose 2 pixels at top and bottom.
    CRect rect = pButton->GetRect();
    rect.DeflateRect(bMDI ? 0 : 2, 2);
    CWnd* pBar = pButton->GetParentRibbonBar();
    // An MDI child's button is drawn as active whatever the frame's state. Other buttons follow
    // the activation of the bar's parent, and stay active when there is no bar window to ask.
    BOOL bActive = TRUE;
    if (!bMDI && pBar != NULL && pBar->GetSafeHwnd() != NULL)
        bActive = IsWindowActive(pBar->GetParent());
    DrawNcBtn(pDC, rect, pButton->GetID(), nState, FALSE, bActive, bMDI, !pButton->IsDisabled());
    return (COLORREF)-1;
}

// ---- application button and categories ---------------------------------------------------------

void CQVTPVisualManagerScenic::OnDrawRibbonApplicationButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (!IsStyleInForce() || pButton == NULL)
    {
        CQVTPWinXPVisualManager::OnDrawRibbonApplicationButton(pDC, pButton);
        return;
    }
    const BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
    const BOOL bPressed = pButton->IsPressed() || pButton->IsDroppedDown();
    // An open menu shows image 2 even when the pointer has left the button. Otherwise a press
    // needs the pointer or focus to reach 2 and falls back to 0 without it, and hovering gives 1.
    const int nImage = bPressed ? (pButton->IsDroppedDown() || bHot ? 2 : 0) : (bHot ? 1 : 0);
    CQVTPControlRenderer* pRenderer = &CtrlRibbonBtnMain;
    // (COLORREF)-1 means that no colour was chosen, and the style's own image is used as loaded.
    // Recolouring works on a copy, so the original stays available for the next colour.
    if (RibbonMainButtonColor != (COLORREF)-1)
    {
        // Recoloured from the style's blue the first time it is painted in a new colour.
        if (!HasImage(CtrlRibbonBtnMainColored) && CtrlRibbonBtnMain.CopyTo(CtrlRibbonBtnMainColored))
            CtrlRibbonBtnMainColored.GetImages().RecolorByHLS(RGB(0, 0, 192), RibbonMainButtonColor, 1);
        pRenderer = &CtrlRibbonBtnMainColored;
    }
    pRenderer->Draw(pDC, pButton->GetRect(), nImage);
}

void CQVTPVisualManagerScenic::SetRibbonMainButtonMode(COLORREF clr)
{
    CQVTPWinXPVisualManager::SetRibbonMainButtonMode(clr);
    // Dropping the recoloured copy is what makes a new colour visible.
    // OnDrawRibbonApplicationButton rebuilds the copy only when it has no image, so a copy left
    // here would keep showing the previous colour.
    CtrlRibbonBtnMainColored.CleanUp();
}

void CQVTPVisualManagerScenic::OnDrawRibbonCategory(CDC* pDC, CQVTPRibbonCategory* pCategory, CRect rectCategory)
{
    if (!IsStyleInForce() || pCategory == NULL)
    {
        CQVTPWinXPVisualManager::OnDrawRibbonCategory(pDC, pCategory, rectCategory);
        return;
    }
    // Our categories have no gradient-background flag and no frame colour with a plain look:
    // neither is ever set, so a category is never handed to the native look for its gradient,
    // and a category with a context colour always takes that colour's background.
    CQVTPControlRenderer* pRenderer = &CtrlRibbonCategoryBack;
    // Renderer and cache have to be switched as a pair. The cache looks entries up by size and not
    // by renderer, so a context renderer used with the ordinary cache could show another
    // category's background.
    CQVTPBitmapCache* pCache = &CacheRibbonCategoryBack;
    if (XRibbonContextCategory* pContext = ContextRecord(this, pCategory->GetTabColor()))
    {
        pRenderer = &pContext->CtrlBack;
        pCache = &pContext->CacheBack;
    }
    // The popup of a minimised ribbon's category, scrolled partly out of view: a plain gradient.
    CQVTPRibbonPanelMenuBar* pMenuBar = pCategory->GetParentMenuBar();
    // The menu bar must hold a whole category and not a single panel. A negative left or top edge
    // is the sign that the content has been scrolled.
    if (pMenuBar != NULL && pMenuBar->GetCategory() != NULL && (rectCategory.left < 0 || rectCategory.top < 0))
    {
        FillGradient(pDC, rectCategory, ColorBarGradientDark, ColorBarGradientLight);
        return;
    }
    DrawCached(pDC, *pRenderer, *pCache, rectCategory, 0);
}

void CQVTPVisualManagerScenic::OnDrawRibbonCategoryScroll(CDC* pDC, CQVTPRibbonCategoryScroll* pScroll)
{
    if (!IsStyleInForce() || pScroll == NULL)
    {
        CQVTPWinXPVisualManager::OnDrawRibbonCategoryScroll(pDC, pScroll);
        return;
    }
    const BOOL bLeft = pScroll->IsLeftScroll();
    const BOOL bHot = pScroll->IsHighlighted();
    const CRect rect = pScroll->GetRect();
    // Being pressed and being hot each add one step: idle is 0, either alone is 1 and both
    // together are 2.
    CtrlRibbonBtnPage[bLeft ? 0 : 1].Draw(pDC, rect, pScroll->IsPressed() ? (bHot ? 2 : 1) : (bHot ? 1 : 0));
    // In a right-to-left layout the arrow is turned round while the button's background is not.
    // The left scroll button still uses CtrlRibbonBtnPage[0], but its arrow then points right.
    const BOOL bPointsLeft = qvtpGlobalData.IsRightToLeft ? !bLeft : bLeft;
    CQVTPMenuGlyphs::DrawCentered(pDC, bPointsLeft ? CQVTPMenuGlyphs::IdArrowLeftLarge
                                                   : CQVTPMenuGlyphs::IdArrowRightLarge,
                                  rect, CQVTPMenuGlyphs::ImageBlack);
}

COLORREF CQVTPVisualManagerScenic::OnDrawRibbonCategoryTab(CDC* pDC, CQVTPRibbonTab* pTab, BOOL bIsActive)
{
    // A missing tab and a tab without a category both end up as NULL here, so one test sends them
    // to the native look.
    CQVTPRibbonCategory* pCategory = pTab != NULL ? pTab->GetParentCategory() : NULL;
    if (!IsStyleInForce() || pCategory == NULL)
        return CQVTPWinXPVisualManager::OnDrawRibbonCategoryTab(pDC, pTab, bIsActive);
    CQVTPRibbonBar* pBar = pCategory->GetParentRibbonBar();
    const BOOL bMinimized = pBar != NULL && (pBar->GetHideFlags() & CQVTPRibbonBar::HideMinimized) != 0;
    // On a minimised ribbon the active tab looks selected only while its popup is open, since no
    // category is visible below it otherwise.
    const BOOL bSelected = bIsActive && (!bMinimized || pTab->GetDroppedDownElement() != NULL);
    const BOOL bPressed = pTab->IsPressed();
    // Keyboard focus lights up a tab only on a minimised ribbon, and a tab whose popup is open
    // does not count as hot.
    const BOOL bHot = (pTab->IsHighlighted() || (pTab->IsFocused() && bMinimized)) && !pTab->IsDroppedDown();

    const CRect rectTab = pTab->GetRect();
    // The tab image reaches one pixel below the tab's own rectangle. rectTab keeps the original
    // values, which the separator at the end needs.
    CRect rect = rectTab;
    rect.bottom++;
    int nPercent = 0;
    if (HasImage(CtrlRibbonCategoryTabSep) && pBar != NULL)
    {
        // The separator's strength is a percentage, with negative values treated as 0. As soon as
        // it is visible, the tab gives up its leftmost pixel to make room for the line of its
        // neighbour.
        nPercent = std::max(0, pBar->GetTabSeparatorValue());
        if (nPercent > 0)
            rect.left++;
    }

    CQVTPControlRenderer* pRenderer = &CtrlRibbonCategoryTab;
    COLORREF clrText = ColorRibbonCategoryText, clrTextHighlighted = ColorRibbonCategoryTextHighlighted;
    if (XRibbonContextCategory* pContext = ContextRecord(this, pCategory->GetTabColor()))
    {
        pRenderer = &pContext->CtrlTab;
        clrText = pContext->ColorTabText;
        clrTextHighlighted = pContext->ColorTabTextHighlighted;
    }
    // An idle tab gets no image and lets the background show. A hot tab that is not pressed uses
    // image 2 when selected and 0 when not; the remaining drawn cases, selected or pressed, use 1.
    if (bSelected || bPressed || bHot)
        pRenderer->Draw(pDC, rect, bHot && !bPressed ? (bSelected ? 2 : 0) : 1);
    if (nPercent > 0)
    {
        // The separator lies just outside the tab, starting at its right edge. Its percentage
        // becomes an opacity: 40 gives 40 * 255 / 100 = 102, and anything above 100 is held at
        // 255.
        const int cx = CtrlRibbonCategoryTabSep.GetParams().m_rectImage.Width();
        CtrlRibbonCategoryTabSep.Draw(pDC, CRect(rectTab.right, rectTab.top, rectTab.right + cx, rectTab.bottom), 0,
                                      (BYTE)std::min(255, nPercent * 255 / 100));
    }
    // The highlighted text colour goes with selection and not with hovering, so a hot but
    // unselected tab keeps the plain colour.
    return bSelected ? clrTextHighlighted : clrText;
}

COLORREF CQVTPVisualManagerScenic::OnDrawRibbonContextCategory(CDC* pDC, CQVTPRibbonCategory* pCategory)
{
    // No category, or one without a context colour, leaves pContext NULL, and the native look
    // takes over.
    XRibbonContextCategory* pContext = pCategory != NULL ? ContextRecord(this, pCategory->GetTabColor()) : NULL;
    if (!IsStyleInForce() || pContext == NULL)
        return CQVTPWinXPVisualManager::OnDrawRibbonContextCategory(pDC, pCategory);
    // Our context captions keep no separator edge (it is never set), so only the colour band
    // is drawn: no context separator below it.
    pContext->CtrlCaption.Draw(pDC, pCategory->GetContextCaption().GetRect(), 0);
    return pContext->ColorCaptionText;
}

// The indent follows the kind of main panel and not the style: 2 pixels without a panel, none for
// a backstage or new-look panel, and 4 for an ordinary application menu.
int CQVTPVisualManagerScenic::GetRibbonCategoryIndent(CQVTPRibbonCategory* pCategory)
{
    CQVTPRibbonMainPanel* pPanel = pCategory != NULL ? pCategory->GetMainPanel() : NULL;
    if (pPanel == NULL)
        return 2;
    if (pPanel->IsBackstagePanel() || pPanel->IsNewLook())
        return 0;
    return 4;
}

void CQVTPVisualManagerScenic::OnDrawRibbonBackstageTopLine(CDC* pDC, CObject* pOwner, CRect rect)
{
    CQVTPRibbonBar* pBar = DYNAMIC_DOWNCAST(CQVTPRibbonBar, pOwner);
    // The line is needed only where the caption lies on glass. In the other cases nothing is
    // drawn, and the native look is not called either.
    if (!IsStyleInForce() || pBar == NULL || !pBar->IsCaptionOnGlass())
        return;
    // The frame image starts higher by the caption's height, so that it runs on from the caption
    // into the backstage area.
    rect.top -= pBar->GetCaptionHeight();
    CtrlRibbonCategoryTabFrame.Draw(pDC, rect, 0);
}

// ---- panels --------------------------------------------------------------------------------------

COLORREF CQVTPVisualManagerScenic::OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel,
                                                     CRect rectCaption)
{
    // Style 2 is handled before the check for the style in force and before the test for a missing
    // panel. Code in this branch must therefore not use pPanel.
    if (GetStyle() == 2)
    {
        // Plain mode: only a separator line at the right edge.
        CPen* pOldPen = pDC->SelectObject(&PenSeparator);
        pDC->MoveTo(rectPanel.right - 1, rectPanel.top + 1);
        // LineTo leaves out its end point. For a panel of (0, 0, 100, 60) the line stands at x =
        // 99 and covers y = 1 to 58, clear of the top and bottom edges.
        pDC->LineTo(rectPanel.right - 1, rectPanel.bottom - 1);
        pDC->SelectObject(pOldPen);
        return qvtpGlobalData.ColorBarText;
    }
    if (!IsStyleInForce() || pPanel == NULL)
        return CQVTPWinXPVisualManager::OnDrawRibbonPanel(pDC, pPanel, rectPanel, rectCaption);

    COLORREF clrText = ColorRibbonPanelText;
    if (pPanel->IsMainPanel())
    {
        if (pPanel->IsBackstagePanel())
        {
            // The rectangle passed in is replaced by the one around all the panel's elements, so
            // the gradient and the line at its right edge fit the contents.
            rectPanel = pPanel->GetAllElementsRect();
            FillGradient(pDC, rectPanel, ColorBarGradientDark, ColorBarGradientLight);
            CPen* pOldPen = pDC->SelectObject(&PenSeparator);
            pDC->MoveTo(rectPanel.right - 1, rectPanel.top);
            pDC->LineTo(rectPanel.right - 1, rectPanel.bottom);
            pDC->SelectObject(pOldPen);
        }
        else
        {
            // The image is drawn larger by the popup's border, so its edges fall on that border.
            // With a border of 3, a panel of (0, 0, 200, 300) is drawn as (-3, -3, 203, 303).
            const int nBorder = GetPopupMenuBorderSize();
            rectPanel.InflateRect(nBorder, nBorder);
            CtrlRibbonMainPanel.Draw(pDC, rectPanel, 0);
        }
        return clrText;
    }
    // A panel counts as collapsed when its default button has been given a rectangle. That button
    // is filled by OnFillRibbonButton, so a panel background here would lie beneath it for
    // nothing.
    const BOOL bCollapsed = !pPanel->GetDefaultButton().GetRect().IsRectEmpty();
    if (pPanel->IsMenuMode() || bCollapsed)
        return clrText;

    const BOOL bHighlighted = pPanel->IsHighlighted();
    if (bHighlighted)
        clrText = ColorRibbonPanelTextHighlighted;
    CQVTPControlRenderer* pRenderer = &CtrlRibbonPanelBack;
    CQVTPBitmapCache* pCache = &CacheRibbonPanelBack;
    // No panel has a frame colour with a plain look (never set): a context colour's panel
    // image, when loaded, always serves.
    CQVTPRibbonCategory* pCategory = pPanel->GetParentCategory();
    XRibbonContextCategory* pContext = pCategory != NULL ? ContextRecord(this, pCategory->GetTabColor()) : NULL;
    if (pContext != NULL && HasImage(pContext->CtrlPanel))
    {
        pRenderer = &pContext->CtrlPanel;
        pCache = &pContext->CachePanel;
    }
    CQVTPRibbonPanelMenuBar* pMenuBar = pPanel->GetParentMenuBar();
    // A panel shown alone in its own popup has no neighbour, so it gets no separator. In the bar,
    // or in the popup of a whole category, the separator is drawn.
    const BOOL bSeparator = HasImage(CtrlRibbonPanelBackSep) && (pMenuBar == NULL || pMenuBar->GetPanel() == NULL);
    // The image number and the separator flag together tell the finished pictures apart: a
    // highlighted panel with a separator has the key 1 * 2 + 1 = 3. Anything else that changes the
    // look must enter this key too, or an outdated picture is reused.
    const int nImage = bHighlighted ? 1 : 0;
    // The lambda may be run for a picture kept in memory as well as for the screen, so it must
    // draw to pDCTo and not to pDC. It is also the direct way to paint when no finished picture
    // can be used.
    auto paint = [&](CDC* pDCTo, CRect rect) {
        if (bSeparator)
        {
            const int cx = CtrlRibbonPanelBackSep.GetParams().m_rectImage.Width();
            CtrlRibbonPanelBackSep.Draw(pDCTo, CRect(rect.right - cx, rect.top, rect.right, rect.bottom), 0);
            // The separator's width is taken off before the background is drawn. With a panel from
            // 0 to 100 and a separator 2 wide, the line takes 98 to 100 and the background 0 to
            // 98.
            rect.right -= cx;
        }
        DrawCached(pDCTo, *pRenderer, *pCache, rect, nImage);
    };
    // Panels are repainted often at few sizes: the finished panel is kept as one picture, which
    // its cache forgets when it is cleared.
    if (!HasImage(*pRenderer) ||
        !QVTPDrawFinishedPicture(pCache, (nImage << 1) | (bSeparator ? 1 : 0), pRenderer->GetImages().GetImageWell(),
                                 pDC, rectPanel, paint))
        paint(pDC, rectPanel);
    return clrText;
}

void CQVTPVisualManagerScenic::OnDrawRibbonLaunchButton(CDC* pDC, CQVTPRibbonLaunchButton* pButton,
                                                        CQVTPRibbonPanel* pPanel)
{
    if (!IsStyleInForce() || pButton == NULL)
    {
        CQVTPWinXPVisualManager::OnDrawRibbonLaunchButton(pDC, pButton, pPanel);
        return;
    }
    CRect rect = pButton->GetRect();
    rect.right--;
    rect.bottom--;
    const BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
    const BOOL bPressed = pButton->IsPressed();
    const BOOL bDisabled = pButton->IsDisabled();
    int nImage = 0;
    // The two cases differ in the disabled state alone. A set with fewer than four images has no
    // picture for it and shows image 0, while a larger set uses image 3.
    if (ImagesRibbonBtnLaunch.GetCount() < 4)
        nImage = bDisabled ? 0 : bPressed ? (bHot ? 2 : 0) : (bHot ? 1 : 0);
    else
        nImage = bDisabled ? 3 : bHot ? (bPressed ? 2 : 1) : 0;
    // Background and glyph are loaded separately, so either may be missing while the other is
    // still drawn with the same image number.
    if (HasImage(CtrlRibbonBtnLaunch))
        CtrlRibbonBtnLaunch.Draw(pDC, rect, nImage);
    if (ImagesRibbonBtnLaunch.GetImageWell() == NULL)
        return;
    const double dScale = qvtpGlobalData.ImageScale;
    if (qvtpGlobalData.IsImageScalingOn && dScale != 1.0)
    {
        // Adding 0.5 rounds to the nearest pixel: a glyph 7 wide at a scale of 1.5 gives 10.5 and
        // becomes 11. The result is centred, so in a button from 0 to 14 it starts at 7 - 5 = 2.
        const CSize size = ImagesRibbonBtnLaunch.GetImageSize();
        const int cx = (int)(size.cx * dScale + 0.5), cy = (int)(size.cy * dScale + 0.5);
        const int x = (rect.left + rect.right) / 2 - cx / 2, y = (rect.top + rect.bottom) / 2 - cy / 2;
        ImagesRibbonBtnLaunch.DrawInRect(pDC, CRect(x, y, x + cx, y + cy), nImage, 3, 3, CRect(), 255);
    }
    else
        ImagesRibbonBtnLaunch.DrawInRect(pDC, rect, nImage, 1, 1, CRect(), 255);
}

void CQVTPVisualManagerScenic::OnDrawRibbonDefaultPaneButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (pButton == NULL)
        return;
    // Our ribbon elements have no alternate-look flag (it is never set), so only a menu copy
    // takes the quick-access look.
    const BOOL bAlternate = pButton->IsMenuCopy();
    // As in OnDrawRibbonPanel, style 2 is tested before the style in force. A menu copy passes on
    // to the checks below even then.
    if (GetStyle() == 2 && !bAlternate)
    {
        OnFillRibbonButton(pDC, pButton);
        CQVTPVisualManager::OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
        return;
    }
    if (!IsStyleInForce())
    {
        CQVTPWinXPVisualManager::OnDrawRibbonDefaultPaneButton(pDC, pButton);
        return;
    }
    // The order is fill, icon frame, then icon and text through the call at the end. Any other
    // order would cover the content with a background.
    OnFillRibbonButton(pDC, pButton);
    const CRect rect = pButton->GetRect();
    if (bAlternate)
    {
        if (HasImage(CtrlRibbonBtnDefaultQAT))
        {
            const BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
            // An open menu wins over the other states. While the button is pressed only the
            // pointer counts, and focus matters just for the hot image.
            const int nImage = pButton->IsDroppedDown() ? 2
                               : pButton->IsPressed() ? (pButton->IsHighlighted() ? 2 : 0)
                                                      : (bHot ? 1 : 0);
            CtrlRibbonBtnDefaultQAT.Draw(pDC, rect, nImage);
        }
    }
    else if (HasImage(CtrlRibbonBtnDefaultIcon))
    {
        // The frame leaves 11 pixels at either side of the icon. In a button from 0 to 60 with an
        // icon 32 by 32, it runs from 30 - 16 - 11 = 3 to 57, and with the top at 0 also from 3 to
        // 57 vertically.
        const CSize size = pButton->GetImageSize(TRUE);
        const int x = (rect.left + rect.right) / 2 - size.cx / 2 - 11;
        CtrlRibbonBtnDefaultIcon.Draw(pDC, CRect(x, rect.top + 3, x + size.cx + 22, rect.top + size.cy + 25), 0);
    }
    CQVTPVisualManager::OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
}

void CQVTPVisualManagerScenic::OnDrawRibbonKeyTip(CDC* pDC, CQVTPBaseRibbonElement* pElement, CRect rect,
                                                  CString str)
{
    // The native key tip is drawn as well when the style is in force but has no key tip image,
    // since the text would otherwise have no background.
    if (!IsStyleInForce() || !HasImage(CtrlRibbonKeyTip))
    {
        CQVTPWinXPVisualManager::OnDrawRibbonKeyTip(pDC, pElement, rect, str);
        return;
    }
    CtrlRibbonKeyTip.Draw(pDC, rect, 0);
    const BOOL bDisabled = pElement != NULL && pElement->IsDisabled();
    const COLORREF clrOld = pDC->SetTextColor(bDisabled ? ColorRibbonKeyTipTextDisabled : ColorRibbonKeyTipText);
    // DT_VCENTER works only together with DT_SINGLELINE, so the two flags belong together.
    pDC->DrawText(str, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(clrOld);
}

BOOL CQVTPVisualManagerScenic::IsRibbonKeyTipsThemed() { return IsStyleInForce(); }

// ---- application menu --------------------------------------------------------------------------

void CQVTPVisualManagerScenic::OnDrawRibbonMainPanelFrame(CDC* pDC, CQVTPRibbonMainPanel* pPanel, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPWinXPVisualManager::OnDrawRibbonMainPanelFrame(pDC, pPanel, rect);
        return;
    }
    LOGPEN lp = {};
    // Draw3dRect wants colours and not a pen, so the colour is read back from the pen. Using it
    // for both edge pairs gives a flat frame one pixel wide.
    PenMenuSeparator1.GetLogPen(&lp);
    pDC->Draw3dRect(rect, lp.lopnColor, lp.lopnColor);
}

void CQVTPVisualManagerScenic::OnDrawRibbonMainPanelButtonsBorder(CDC* pDC, CObject* pOwner, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPWinXPVisualManager::OnDrawRibbonMainPanelButtonsBorder(pDC, pOwner, rect);
        return;
    }
    rect.right += 2;
    pDC->FillRect(rect, &BrushBarBackground);
    // After the background, a strip 2 pixels wide at the left edge is drawn with the two separator
    // pens, which parts the buttons from the area beside them.
    DrawFramedRect(pDC, CRect(rect.left, rect.top, rect.left + 2, rect.bottom), PenMenuSeparator1,
                   PenMenuSeparator2, FALSE);
}
