// The Office 2007 look of the ribbon's buttons: group buttons with and without a menu part,
// collapsed-panel buttons, split and plain buttons and the edits' boxes; the gallery's buttons,
// the recent-files list, the quick access toolbar's band and the hyperlinks' text colours. The state image each draws follows from the element's flags;
// without the style in force each falls back to the Office 2003 look.
#include "QVTPVisualManager2007.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonButtonsGroup.h"
#include "QVTPRibbonEdit.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonGallery.h"
#include "QVTPXmlThemeSupport.h"

namespace {

// A part's state image through a cache that keeps one bitmap per part size.
void DrawSizeCached(CDC* pDC, CQVTPControlRenderer& ctrl, CQVTPBitmapCache& cache, const CRect& rect, int nState)
{
    if (nState < 0 || ctrl.GetImages().GetImageWell() == NULL || rect.IsRectEmpty())
        return;
    int nItem = cache.FindSize(rect.Size());
    if (nItem < 0)
        nItem = cache.Cache(rect.Size(), ctrl);
    CQVTPBitmapCache::CBitmapCacheItem* pItem = nItem >= 0 ? cache.GetItem(nItem) : NULL;
    if (pItem != NULL && pItem->Images.GetCount() > 0)
        pItem->Draw(pDC, rect, nState, 255);
    else
        ctrl.Draw(pDC, rect, nState);
}

// A collapsed panel's button: one cached bitmap per height at the image's width, its middle
// (between the interior margins) stretched across the button.
void DrawHeightCached(CDC* pDC, CQVTPControlRenderer& ctrl, CQVTPBitmapCache& cache, const CRect& rect, int nState)
{
    if (ctrl.GetImages().GetImageWell() == NULL || rect.IsRectEmpty())
        return;
    const CRect& rectImage = ctrl.GetParams().m_rectImage;
    const CRect& rectInter = ctrl.GetParams().m_rectInter;
    int nItem = cache.FindSize(CSize(rectImage.Width(), rect.Height()));
    if (nItem < 0)
        nItem = cache.CacheY(rect.Height(), ctrl);
    CQVTPBitmapCache::CBitmapCacheItem* pItem = nItem >= 0 ? cache.GetItem(nItem) : NULL;
    if (pItem != NULL && pItem->Images.GetCount() > 0)
        pItem->DrawSliced(pDC, rect, rectInter.left, rectImage.Width() - rectInter.right, nState, 255);
    else
        ctrl.Draw(pDC, rect, nState);
}

} // namespace

COLORREF CQVTPVisualManager2007::OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (!IsStyleInForce() || pDC == NULL || pButton == NULL)
        return CQVTPVisualManager2003::OnFillRibbonButton(pDC, pButton);

    // ---- the flags the state images are chosen from ----
    const BOOL bRawDisabled = pButton->IsDisabled();
    const BOOL bFocused = pButton->IsFocused();
    // A disabled button that opens a menu, or has the focus, is filled like an enabled one.
    const BOOL bDisabled = bRawDisabled && !pButton->HasMenu() && !bFocused;
    BOOL bMenuStyle = pButton->IsInMenuStylePanel();
    BOOL bPressed = pButton->IsPressed() && !bMenuStyle;
    BOOL bChecked = pButton->IsChecked() != 0;
    BOOL bHot = pButton->IsHighlighted() || bFocused;
    if (!bDisabled && pButton->IsDefaultItemMode() && !pButton->IsMenuCopy())
    {
        // A button that runs its default sub-item shows that item's check.
        const CQVTPBaseRibbonElement* pDefault = pButton->GetDefaultSubItem();
        if (pDefault != NULL && pDefault->IsChecked())
        {
            bMenuStyle = FALSE;
            bChecked = TRUE;
            bHot = FALSE;
        }
    }
    // The check before an open menu marks the button checked: the split parts tell them apart.
    const BOOL bOwnCheck = bChecked;
    const BOOL bDropped = pButton->IsDroppedDown();
    const BOOL bDroppedOut = bDropped && !bMenuStyle;
    if (bDroppedOut)
    {
        bChecked = TRUE;
        bPressed = FALSE;
        bHot = FALSE;
    }

    if (CQVTPRibbonEdit* pEdit = DYNAMIC_DOWNCAST(CQVTPRibbonEdit, pButton))
    {
        const COLORREF clr = GetRibbonEditBackgroundColor(pEdit->GetEditCtrl(), bChecked || bHot, FALSE, bDisabled);
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(pEdit->m_rectEdit, clr, (COLORREF)-1);
        return (COLORREF)-1;
    }
    // In a gallery's menu only the current item shows its check.
    if (bChecked && bMenuStyle && !pButton->IsCurrentItem())
        bChecked = FALSE;

    const CRect rect = pButton->GetRect();
    const CRect rectMenu = pButton->GetMenuRect();
    const BOOL bCommandHot = pButton->IsCommandPartHighlighted();
    const BOOL bMenuHot = pButton->IsMenuPartHighlighted();
    const int nGroupPos = pButton->m_nGroupPos;
    // The group's images only for a member its buttons group has laid out as part of the strip;
    // a position alone (a copy, a button no group laid out) makes an ordinary button.
    const BOOL bGroupLook = nGroupPos != 0 && pButton->IsVisibleInGroup();

    if (bGroupLook && !rectMenu.IsRectEmpty())
    {
        // Command and menu parts: alone F + L, first F + F, last L + L, between M + M.
        CQVTPControlRenderer* pCommand = CtrlRibbonBtnGroupMenuM;
        CQVTPControlRenderer* pMenu = CtrlRibbonBtnGroupMenuM;
        CQVTPBitmapCache* pCommandCache = CacheRibbonBtnGroupMenuM;
        CQVTPBitmapCache* pMenuCache = CacheRibbonBtnGroupMenuM;
        switch (nGroupPos)
        {
        case 1:
            pCommand = CtrlRibbonBtnGroupMenuF, pCommandCache = CacheRibbonBtnGroupMenuF;
            pMenu = CtrlRibbonBtnGroupMenuL, pMenuCache = CacheRibbonBtnGroupMenuL;
            break;
        case 2:
            pCommand = pMenu = CtrlRibbonBtnGroupMenuF;
            pCommandCache = pMenuCache = CacheRibbonBtnGroupMenuF;
            break;
        case 3:
            pCommand = pMenu = CtrlRibbonBtnGroupMenuL;
            pCommandCache = pMenuCache = CacheRibbonBtnGroupMenuL;
            break;
        }
        int c = 0, m = 0;
        if (StyleType > 19)
        {
            int nBase = 0;
            if (bChecked)
            {
                m = bHot ? 5 : 0;
                nBase = 3;
            }
            if (bDisabled)
            {
                c = bChecked ? 5 : 0;
                m = bChecked ? 4 : 0;
            }
            else if (bDroppedOut)
            {
                m = 3;
                c = bOwnCheck ? 3 : 6;
            }
            else
            {
                if (bFocused)
                {
                    m = 5;
                    nBase = 6;
                }
                c = nBase;
                if (bCommandHot || bMenuHot)
                {
                    m = bMenuHot ? 1 : 5;
                    c = bChecked ? (bCommandHot ? 4 : 3) : (bCommandHot ? 1 : 6);
                }
                if (bPressed && bCommandHot)
                    c = 2;
            }
        }
        else if (bDisabled)
            c = m = 0;
        else if (bDroppedOut)
        {
            m = 3;
            c = bOwnCheck ? 3 : 0;
        }
        else
        {
            c = bChecked ? 3 : 0;
            if (bPressed && bCommandHot)
            {
                c = 2;
                m = 1;
            }
            else if (!bPressed && bHot)
            {
                m = 1;
                c = bChecked ? 4 : 1;
            }
        }
        DrawSizeCached(pDC, pCommand[0], pCommandCache[0], pButton->GetCommandRect(), c);
        DrawSizeCached(pDC, pMenu[1], pMenuCache[1], rectMenu, m);
        return (COLORREF)-1;
    }

    BOOL bDrewState = FALSE;
    if (bGroupLook)
    {
        CQVTPControlRenderer* pCtrl = &CtrlRibbonBtnGroupM;
        CQVTPBitmapCache* pCache = &CacheRibbonBtnGroupM;
        switch (nGroupPos)
        {
        case 1: pCtrl = &CtrlRibbonBtnGroupS, pCache = &CacheRibbonBtnGroupS; break;
        case 2: pCtrl = &CtrlRibbonBtnGroupF, pCache = &CacheRibbonBtnGroupF; break;
        case 3: pCtrl = &CtrlRibbonBtnGroupL, pCache = &CacheRibbonBtnGroupL; break;
        }
        int nState = 0;
        if (!bDisabled)
        {
            nState = bChecked ? 3 : 0;
            if (bHot)
                nState += bPressed ? 2 : 1;
        }
        DrawSizeCached(pDC, *pCtrl, *pCache, rect, nState);
        bDrewState = TRUE;
    }
    // Our ribbon elements have no alternate-look flag (it is never set; the popup-copy mark is
    // not it): only a menu copy of a collapsed panel's button is drawn as an ordinary button.
    else if (pButton->IsCollapsedPanelButton() && !pButton->IsMenuCopy())
    {
        int nState = bPressed ? (bHot ? 2 : 0) : (bHot ? 1 : (bChecked ? 2 : 0));
        if (bFocused && !bDropped && CtrlRibbonBtnDefault.GetStateCount() > 3)
            nState = 3;
        CQVTPControlRenderer* pCtrl = &CtrlRibbonBtnDefault;
        CQVTPBitmapCache* pCache = &CacheRibbonBtnDefault;
        CQVTPRibbonCategory* pCategory = pButton->GetParentCategory();
        const int nContext = pCategory != NULL ? pCategory->GetTabColor() : 0;
        if (nContext >= 1 && nContext <= 7)
        {
            pCtrl = &RibbonContextSet[nContext - 1].CtrlBtnDefault;
            pCache = &RibbonContextSet[nContext - 1].CacheBtnDefault;
        }
        DrawHeightCached(pDC, *pCtrl, *pCache, rect, nState);
        return ColorToolBarTextHighlighted;
    }
    else if (bRawDisabled ? bFocused : (bPressed || bChecked || bHot || bDropped))
    {
        if (!rectMenu.IsRectEmpty())
        {
            // A split button. Its menu keeps it enabled, so "disabled" here is the element's own flag.
            CQVTPControlRenderer* pParts = pButton->IsMenuOnBottom() ? CtrlRibbonBtnMenuV : CtrlRibbonBtnMenuH;
            int c = kNoImage, m = kNoImage;
            if (StyleType > 19)
            {
                if (bRawDisabled)
                {
                    if (!bCommandHot && !bMenuHot)
                        c = m = kNoImage;
                    else if (!bMenuHot)
                        c = m = 4;
                    else if (bDroppedOut)
                        c = 5, m = 2;
                    else
                        c = 4, m = bPressed ? 1 : 0;
                }
                else if (bDroppedOut)
                    c = 5, m = 2;
                else if (!bCommandHot && !bMenuHot)
                {
                    c = bChecked ? 2 : (bFocused ? 5 : kNoImage);
                    m = bChecked ? 2 : (bFocused ? 4 : kNoImage);
                }
                else if (!bPressed)
                {
                    if (!bMenuHot)
                        c = bChecked ? 3 : 0, m = 4;
                    else
                        c = bChecked ? 3 : 5, m = 0;
                }
                else
                {
                    m = 4;
                    if (bCommandHot)
                        c = 1;
                    else if (!bMenuHot)
                        c = bChecked ? 2 : (bFocused ? 5 : kNoImage);
                    else
                        c = bChecked ? 3 : 5;
                }
            }
            else
            {
                // A disabled button keeps the checked parts only.
                c = m = bChecked ? 2 : kNoImage;
                if (bRawDisabled)
                {
                }
                else if (bDroppedOut)
                    c = bOwnCheck ? 2 : 4, m = 2;
                else if (bPressed && bHot)
                {
                    m = bChecked ? 2 : 0;
                    c = bCommandHot ? 1 : (bChecked ? 2 : 0);
                }
                else if (!bPressed && bHot)
                    c = m = bChecked ? 3 : 0;
            }
            if (c != kNoImage)
                pParts[0].Draw(pDC, pButton->GetCommandRect(), c);
            if (m != kNoImage)
                pParts[1].Draw(pDC, rectMenu, m);
            return (COLORREF)-1;
        }

        // A plain button: the big image only for a button well taller than the small one.
        CQVTPControlRenderer* pCtrl = &CtrlRibbonBtnNormal[0];
        if (rect.Height() * 2 > CtrlRibbonBtnNormal[0].GetParams().m_rectImage.Height() * 3 &&
            HasImage(CtrlRibbonBtnNormal[1]))
            pCtrl = &CtrlRibbonBtnNormal[1];
        int nState = bChecked ? 2 : kNoImage;
        if (!bPressed)
        {
            if (bHot)
                nState++;
        }
        else if (bHot)
            nState = 1;
        if (nState != kNoImage)
        {
            pCtrl->Draw(pDC, rect, nState);
            bDrewState = TRUE;
        }
    }

    if (bRawDisabled)
        return ColorRibbonBtnTextDisabled;
    if (bDrewState)
        return ColorRibbonBtnTextHighlighted;
    return pButton->IsOnStatusBar() ? ColorStatusBarText : ColorRibbonBtnText;
}

void CQVTPVisualManager2007::OnDrawRibbonButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton)
{
    const BOOL bInForce = IsStyleInForce();
    if (!bInForce)
        CQVTPVisualManager2003::OnDrawRibbonButtonBorder(pDC, pButton);
    CQVTPRibbonEdit* pEdit = DYNAMIC_DOWNCAST(CQVTPRibbonEdit, pButton);
    if (pDC == NULL || pEdit == NULL)
        return;
    COLORREF clr = ColorRibbonEditBorder;
    if (pEdit->IsDisabled())
        clr = ColorRibbonEditBorderDisabled;
    else if (pEdit->IsDroppedDown())
        clr = ColorRibbonEditBorderPressed;
    else if (pEdit->IsHighlighted() || pEdit->IsFocused())
        clr = ColorRibbonEditBorderHighlighted;
    // Outside the style the frame keeps the style's last colours; without any there is none.
    if (clr == (COLORREF)-1)
        return;
    if (qvtpGlobalData.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(pEdit->m_rectEdit, (COLORREF)-1, clr);
    }
    else
        pDC->Draw3dRect(pEdit->m_rectEdit, clr, clr);
}

void CQVTPVisualManager2007::OnDrawRibbonPaletteButton(CDC* pDC, CQVTPRibbonPaletteButton* pButton)
{
    if (!IsStyleInForce() || pDC == NULL || pButton == NULL)
    {
        CQVTPVisualManager2003::OnDrawRibbonPaletteButton(pDC, pButton);
        return;
    }
    // The gallery hands in its scroll and menu icons: up, the middle strip, the menu at the bottom.
    CQVTPRibbonButton* pElement = pButton;
    const CQVTPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CQVTPRibbonPaletteIcon, pElement);
    const int nStrip = pIcon != NULL && pIcon->IsMenuIcon() ? 2 : (pIcon != NULL && pIcon->IsScrollUpIcon() ? 0 : 1);
    const BOOL bHighlighted = pElement->IsHighlighted();
    const BOOL bHot = bHighlighted || pElement->IsFocused();
    int nState;
    if (pElement->IsDisabled())
        nState = 3;
    else if (pElement->IsPressed())
        nState = bHighlighted ? 2 : 0;
    else
        nState = bHot ? 1 : 0;
    CtrlRibbonBtnPalette[nStrip].Draw(pDC, pElement->GetRect(), nState);
}

COLORREF CQVTPVisualManager2007::OnFillRibbonRecentFilesItem(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem,
                                                            BOOL& bDrawFrame)
{
    if (!IsStyleInForce() || pDC == NULL || pItem == NULL)
        return CQVTPVisualManager2003::OnFillRibbonRecentFilesItem(pDC, pItem, bDrawFrame);
    return QVTPFillRecentFilesItem(pDC, pItem, CtrlRibbonBtnNormal[0], bDrawFrame);
}

COLORREF QVTPFillRecentFilesItem(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem, CQVTPControlRenderer& ctrlNormal,
                                 BOOL& bDrawFrame)
{
    bDrawFrame = TRUE;
    if (pDC == NULL || pItem == NULL)
        return (COLORREF)-1;
    if (pItem->IsCommandPartHighlighted() || pItem->IsFocused())
        ctrlNormal.Draw(pDC, pItem->GetRect(), 0);
    else if (pItem->IsMenuPartHighlighted())
        ctrlNormal.Draw(pDC, pItem->GetMenuRect(), 0);
    return (COLORREF)-1;
}

void CQVTPVisualManager2007::OnDrawRibbonRecentFilesSeparator(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem)
{
    // The style's items carry their own edges.
    if (!IsStyleInForce())
        CQVTPVisualManager2003::OnDrawRibbonRecentFilesSeparator(pDC, pItem);
}

// ---- the quick access toolbar's band and the hyperlinks' colours ----------------------------------

COLORREF CQVTPVisualManager2007::GetRibbonButtonsGroupTextColor(CDC* pDC, CQVTPRibbonButtonsGroup* pGroup,
                                                               BOOL bFlag)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetRibbonButtonsGroupTextColor(pDC, pGroup, bFlag);
    // Only the quick access toolbar has a band of its own; other groups keep the panel's face
    // and draw no frame around their members. A bar hidden for lack of room shows no toolbar,
    // and a caption on glass shows the glass behind it.
    CQVTPRibbonQuickAccessToolbar* pQAT = DYNAMIC_DOWNCAST(CQVTPRibbonQuickAccessToolbar, pGroup);
    CQVTPRibbonBar* pBar = pQAT != NULL ? pQAT->GetParentRibbonBar() : NULL;
    if (pDC != NULL && pBar != NULL && (pBar->GetHideFlags() & CQVTPRibbonBar::HideBySize) == 0 &&
        HasImage(CtrlRibbonPanelQAT) && !pBar->IsTransparentCaption())
        CtrlRibbonPanelQAT.Draw(pDC, pQAT->GetRect(), 0);
    return (COLORREF)-1;
}

COLORREF CQVTPVisualManager2007::GetRibbonButtonTextColor(CQVTPRibbonButton* pButton)
{
    if (!IsStyleInForce() || pButton == NULL || pButton->IsDisabled())
        return CQVTPVisualManager2003::GetRibbonButtonTextColor(pButton);
    const BOOL bHighlighted = pButton->IsHighlighted();
    COLORREF clr = bHighlighted ? ColorHyperlinkActive : ColorHyperlinkInactive;
    // A link on the status bar's main part reads against the bar, when the style says how.
    if (ColorHyperlinkStatusBarActive != (COLORREF)-1 && ColorHyperlinkStatusBarInactive != (COLORREF)-1)
    {
        const CQVTPRibbonStatusBar* pBar = DYNAMIC_DOWNCAST(CQVTPRibbonStatusBar, pButton->m_pParentBar);
        if (pBar != NULL && !pBar->HasElementInList(pButton))
            clr = bHighlighted ? ColorHyperlinkStatusBarActive : ColorHyperlinkStatusBarInactive;
    }
    if (clr == (COLORREF)-1)
        return CQVTPVisualManager2003::GetRibbonButtonTextColor(pButton);
    return clr;
}

// The application menu's rows read in the status bar's text colour of the style.
COLORREF CQVTPVisualManager2007::GetRibbonMainPanelTextColor(CObject* pOwner)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetRibbonMainPanelTextColor(pOwner);
    return ColorStatusBarText;
}
