// The check items of the toolbar options button's Add or Remove Buttons menu.
#include "QVTPToolbarMenuButton.h"

#include "QVTPCommandTip.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPKeyboardManager.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManager.h"

// Lets the user show, hide, restore or reset the buttons of one toolbar from a menu of check
// items. The static CurrentToolbar names that bar and must be set before SetCustomizeItem ties an
// item to a button by index. That index counts the bar's own buttons when m_bOnToolbar is set, and
// the bar's default list otherwise. OnAfterDropDown acts on the choice and updates the check mark
// and the index, which DrawButton and the next click rely on.
IMPLEMENT_DYNCREATE(CQVTPCustomizeMenuButton, CQVTPToolbarMenuButton)

CQVTPToolBar* CQVTPCustomizeMenuButton::CurrentToolbar = NULL;

// Takes the part between the first and second line break of the command's string: "Open a
// file\nOpen" gives "Open". A string without a line break has no tip and gives an empty text, as
// does a missing string.
CString QVTPCommandTip(UINT uiCmd)
{
    CString str;
    if (uiCmd == 0 || uiCmd == (UINT)-1 || !str.LoadString(uiCmd))
        return CString();
    const int iFirst = str.Find(_T('\n'));
    if (iFirst < 0)
        return CString();
    str = str.Mid(iFirst + 1);
    const int iNext = str.Find(_T('\n'));
    return iNext < 0 ? str : str.Left(iNext);
}

namespace
{

// Accepts NULL, so callers can pass the result of GetButton for a place past the last button.
BOOL IsSeparatorButton(const CQVTPToolbarButton* pButton)
{
    return pButton != NULL && (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator) != 0;
}
} // namespace

CQVTPCustomizeMenuButton::CQVTPCustomizeMenuButton()
{
    InitializeItem();
}

CQVTPCustomizeMenuButton::CQVTPCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText,
                                                   BOOL bUserButton)
    : CQVTPToolbarMenuButton(uiID, hMenu, iImage, lpszText, bUserButton)
{
    InitializeItem();
}

// Run by both constructors. Items start enabled and unchecked with index -1, which OnAfterDropDown
// does not look up in the default list.
void CQVTPCustomizeMenuButton::InitializeItem()
{
    m_iCustomizeItemIndex = -1;
    m_bIsChecked = FALSE;
    m_bIsSeparator = FALSE;
    m_bOnToolbar = FALSE;
    m_pSeparatorAfter = NULL;
    m_bIsEnabled = TRUE;
    m_bRowsItem = FALSE;
}

// Copies all that OnAfterDropDown needs, so a copy acts on the same button as its source. The
// separator is copied as a bare pointer and is not owned by the item.
void CQVTPCustomizeMenuButton::CopyFrom(const CQVTPToolbarButton& src)
{
    CQVTPToolbarMenuButton::CopyFrom(src);
    const CQVTPCustomizeMenuButton* pSrc =
        DYNAMIC_DOWNCAST(CQVTPCustomizeMenuButton, const_cast<CQVTPToolbarButton*>(&src));
    if (pSrc == NULL)
        return;
    m_iCustomizeItemIndex = pSrc->m_iCustomizeItemIndex;
    m_bIsChecked = pSrc->m_bIsChecked;
    m_bIsSeparator = pSrc->m_bIsSeparator;
    m_bOnToolbar = pSrc->m_bOnToolbar;
    m_pSeparatorAfter = pSrc->m_pSeparatorAfter;
    m_bIsEnabled = pSrc->m_bIsEnabled;
    m_bRowsItem = pSrc->m_bRowsItem;
}

void CQVTPCustomizeMenuButton::SetCustomizeItem(int iIndex, BOOL bOnToolbar, CQVTPToolbarButton* pSeparatorAfter)
{
    m_iCustomizeItemIndex = iIndex;
    m_bOnToolbar = bOnToolbar;
    m_pSeparatorAfter = pSeparatorAfter;
    // These items have no visible button behind them, so they start unchecked. Enabling is not
    // restored here: an item once disabled stays so.
    if (iIndex == ResetItem || m_bIsSeparator || !bOnToolbar)
    {
        m_bIsChecked = FALSE;
        // A user-defined toolbar has no resource to go back to.
        if (iIndex == ResetItem && CurrentToolbar != NULL && CurrentToolbar->IsUserDefined())
            m_bIsEnabled = FALSE;
        return;
    }
    // The check mark mirrors the button's visibility. Without a toolbar, or without a button at
    // that index, the item is unchecked.
    CQVTPToolbarButton* pButton = CurrentToolbar != NULL ? CurrentToolbar->GetButton(iIndex) : NULL;
    m_bIsChecked = pButton != NULL && pButton->IsVisible();
}

void CQVTPCustomizeMenuButton::RefreshCurrentToolbar()
{
    // The static pointer can still be set when the toolbar's window is gone, so the window is
    // tested too.
    if (CurrentToolbar == NULL || !::IsWindow(CurrentToolbar->GetSafeHwnd()))
        return;
    if (CWnd* pParent = CurrentToolbar->GetParent())
        pParent->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    CurrentToolbar->AdjustLayout();
}

// Also completes m_strText, which the later drawing then uses.
SIZE CQVTPCustomizeMenuButton::CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz)
{
    if (m_bIsSeparator)
        return CSize(0, 4);
    if (m_bRowsItem)
        return CQVTPToolbarMenuButton::CalcButtonSize(pDC, sizeDefault, bHorz);

    if (m_strText.IsEmpty())
        m_strText = QVTPCommandTip(m_nID);
    // The cut is permanent: "Open\tCtrl+O" becomes "Open". The shortcut is looked up again below
    // and joins a separate string used for measuring, so repeated calls do not pile it up.
    const int iTab = m_strText.Find(_T('\t'));
    if (iTab >= 0)
        m_strText = m_strText.Left(iTab);
    const BOOL bShortcuts = g_pQVTPKeyboardManager != NULL && CQVTPToolBar::Statics().ShowShortcutKeys;
    CString strMeasured = m_strText;
    if (bShortcuts && (m_nID < 0xF000 || m_nID > 0xF1EF))
    {
        CString strKey;
        if (FindShortcutKey(strKey))
            strMeasured += _T("\t") + strKey;
    }
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    const CSize sizeImage = CQVTPToolBar::GetMenuImageSize();
    const int nMargin = CQVTPVisualManager::GetInstance()->GetMenuImageMargin();
    // The width is an estimate from the average character width. For 12 characters of 6 pixels,
    // 16-pixel images and margin 2 it is 72 + 32 + 6 + 50 = 160.
    const int nWidth = strMeasured.GetLength() * tm.tmAveCharWidth + 2 * sizeImage.cx + 3 * nMargin + 50;
    // The taller of image and text decides. A 16-pixel image with margin 2 and 13-pixel text gives
    // 20 + 2 = 22, or 24 when shortcuts are not shown.
    int nHeight = std::max<int>(sizeImage.cy + 2 * nMargin, tm.tmHeight) + 2;
    if (!bShortcuts)
        nHeight += nMargin;
    return CSize(nWidth, nHeight);
}

void CQVTPCustomizeMenuButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz,
                                          BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                          BOOL bGrayDisabledButtons)
{
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    const CSize sizeImage = CQVTPToolBar::GetMenuImageSize();
    const int nMargin = pTheme->GetMenuImageMargin();
    if (m_bIsSeparator)
    {
        // The line starts beyond the image columns: with 16-pixel images and margin 2, at 34
        // pixels from the left edge.
        CRect rectLine = rect;
        rectLine.left += nMargin + 2 * sizeImage.cx;
        pTheme->OnDrawSeparator(pDC, DYNAMIC_DOWNCAST(CQVTPBaseControlBar, m_pWndParent), rectLine, FALSE);
        return;
    }
    if (m_bRowsItem)
    {
        CQVTPToolbarMenuButton::DrawButton(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                           bGrayDisabledButtons);
        return;
    }

    // Drawn as a menu row: checked look for a checked enabled item, disabled look (and no
    // highlight) for a disabled one; the reset item has no image.
    const UINT nSavedStyle = m_nStyle;
    // Style and image are changed just for the drawing below and put back at the end. A return
    // added in between would leave the item altered.
    const int iSavedImage = m_iImage;
    if (m_bIsEnabled && m_bIsChecked)
        m_nStyle |= StyleChecked;
    else
        m_nStyle &= ~(UINT)StyleChecked;
    if (!m_bIsEnabled)
    {
        m_nStyle |= StyleDisabled;
        bHighlight = FALSE;
    }
    if (m_iCustomizeItemIndex == ResetItem)
        m_iImage = -1;
    CRect rectImage = rect;
    // The image column is one image plus a margin on either side, for example 16 + 4 = 20 pixels,
    // and the check mark is drawn in it.
    rectImage.right = rectImage.left + sizeImage.cx + 2 * nMargin;
    // Filled before the base class draws, so the item's image ends up on top. Themes that
    // highlight the whole row do not need it.
    if (bHighlight && m_bIsEnabled && !pTheme->IsHighlightWholeMenuItem())
        pTheme->OnFillMenuImageRect(pDC, this, rectImage, StateHighlighted);
    CQVTPToolbarMenuButton::DrawButton(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                       bGrayDisabledButtons);
    // Comes after the base drawing, which would otherwise cover the mark, and before the style is
    // put back, because the theme is given this item.
    DrawCheckBox(pDC, rectImage, bHighlight);
    m_nStyle = nSavedStyle;
    m_iImage = iSavedImage;
}

// Goes by m_bIsChecked alone, so a disabled item that is checked still shows its mark.
void CQVTPCustomizeMenuButton::DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlight)
{
    if (!m_bIsChecked)
        return;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    if (!pTheme->IsMenuFlatLook())
        pTheme->OnDrawMenuItemButtonBorder(pDC, this, rect, StatePressed);
    pTheme->OnDrawMenuCheck(pDC, this, rect, bHighlight, FALSE);
}

// Carries out the item's action on CurrentToolbar. The reset and rows items return FALSE; all
// other paths return TRUE, including those where nothing could be done.
BOOL CQVTPCustomizeMenuButton::OnAfterDropDown(CWnd* pWnd)
{
    if (m_bIsSeparator || !m_bIsEnabled)
        return TRUE;
    CQVTPPopupMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CQVTPPopupMenuBar, pWnd);
    CQVTPToolBar* pBar = CurrentToolbar;
    if (m_iCustomizeItemIndex == ResetItem)
    {
        // Posted, so the prompt opens after this handler has returned and not in the middle of the
        // menu's click handling.
        if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()))
            pBar->PostMessage(QVTTOOLBAR_RESETRPROMPT);
        return FALSE;
    }
    if (pBar == NULL || !::IsWindow(pBar->GetSafeHwnd()))
        return TRUE;
    if (m_bRowsItem)
    {
        // The same test chose the item's text when the menu was built, so the action matches the
        // label as long as the layout has not changed since.
        if (pBar->IsOneRowWithSibling())
            pBar->SetTwoRowsWithSibling();
        else
            pBar->SetOneRowWithSibling();
        return FALSE;
    }

    if (m_bOnToolbar)
    {
        CQVTPToolbarButton* pButton = pBar->GetButton(m_iCustomizeItemIndex);
        if (pButton == NULL)
            return TRUE;
        // The button stays in the bar and is merely hidden, so the indexes held by the other items
        // remain valid.
        const BOOL bShow = !pButton->IsVisible();
        pButton->SetVisible(bShow);
        m_bIsChecked = bShow;
        // The separator that follows goes and comes with the button.
        CQVTPToolbarButton* pNext = pBar->GetButton(m_iCustomizeItemIndex + 1);
        if (IsSeparatorButton(pNext))
            pNext->SetVisible(bShow);
        // Follows both visibility changes, so the layout is worked out once for the button and its
        // separator together.
        RefreshCurrentToolbar();
        if (pMenuBar != NULL && pMenuBar->GetSafeHwnd() != NULL)
            pMenuBar->Invalidate();
        return TRUE;
    }

    // Not on the bar: the button of the default list comes back at its default place. An
    // index outside that list is ignored (the list may have changed since the menu was made).
    const CObList& lstDefault = pBar->GetOriginalItems();
    POSITION posDefault =
        m_iCustomizeItemIndex >= 0 ? lstDefault.FindIndex(m_iCustomizeItemIndex) : NULL;
    if (posDefault == NULL)
        return TRUE;
    const CQVTPToolbarButton* pDefault = static_cast<const CQVTPToolbarButton*>(lstDefault.GetAt(posDefault));
    // A default entry without a command is not brought back.
    if (pDefault->m_nID == 0)
        return TRUE;
    // Tries the default place first. If the bar refuses it, a second call with -1 leaves the place
    // to the bar, and if that fails too the item stays unchanged.
    int iInserted = pBar->InsertButtonCopy(*pDefault, m_iCustomizeItemIndex);
    const BOOL bAtPlace = iInserted >= 0;
    if (!bAtPlace)
        iInserted = pBar->InsertButtonCopy(*pDefault, -1);
    if (iInserted < 0)
        return TRUE;
    if (bAtPlace && pMenuBar != NULL)
        // The other items of the bar from that place on moved up by one.
        for (int i = 0; i < pMenuBar->GetCount(); i++)
        {
            // After an insertion at 3, items with index 3 and 4 become 4 and 5, while 2 stays.
            // Items not on the bar are passed over because their index counts the default list,
            // and this item gets its new index below.
            CQVTPCustomizeMenuButton* pItem = DYNAMIC_DOWNCAST(CQVTPCustomizeMenuButton, pMenuBar->GetButton(i));
            if (pItem != NULL && pItem != this && pItem->m_bOnToolbar && pItem->m_iCustomizeItemIndex != ResetItem &&
                pItem->m_iCustomizeItemIndex >= iInserted)
                pItem->m_iCustomizeItemIndex++;
        }
    if (m_pSeparatorAfter != NULL)
    {
        // The stored separator serves just as a sign that one belongs here. None is added if a
        // separator already follows or if the button is now the last one.
        CQVTPToolbarButton* pNext = pBar->GetButton(iInserted + 1);
        if (pNext != NULL && !IsSeparatorButton(pNext))
            pBar->InsertSeparator(iInserted + 1);
    }
    // From here on the index counts the bar's buttons and no longer the default list, so it must
    // change together with m_bOnToolbar. The next click then hides the button instead of inserting
    // it again.
    m_iCustomizeItemIndex = iInserted;
    RefreshCurrentToolbar();
    m_bOnToolbar = TRUE;
    m_bIsChecked = TRUE;
    if (pMenuBar != NULL && pMenuBar->GetSafeHwnd() != NULL)
        pMenuBar->Invalidate();
    return TRUE;
}
