// The Add or Remove Buttons list of a toolbar's options pop-up: when the placeholder sub-menu
// of a bar opens, the frame fills it with one check item per button, the missing default
// buttons and the reset item.
#include "QVTPFrameImpl.h"

#include <set>

#include "QVTPDropDownToolbarButton.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalUtils.h"
#include "QVTPOleFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarCustomize.h"
#include "QVTPToolbarMenuButton.h"

namespace
{
const UINT kAddRemoveTextId = 17018;
const UINT kResetTextId = 16300;
// Items without a command of their own run nothing when clicked.
const UINT kNoCommand = (UINT)-20;
// The temporary sheet that names the commands: all of them, without its own pages.
const UINT kNamingSheetFlags = 256;

// The commands the list holds for its bar's buttons.
std::set<UINT>& ListedCommands()
{
    static std::set<UINT> s_commands;
    return s_commands;
}

BOOL IsSeparator(const CQVTPToolbarButton* pButton)
{
    return (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator) != 0;
}

UINT ItemCommand(UINT nID)
{
    return nID == 0 || nID == (UINT)-1 ? kNoCommand : nID;
}

// The button's own text wins; the customise sheet's command name is the fallback for buttons that
// show only a picture. The result is empty if neither exists.
CString NameOf(const CQVTPToolbarButton& button, const CQVTPToolbarCustomize& naming)
{
    if (!button.m_strText.IsEmpty())
        return button.m_strText;
    LPCTSTR lpszName = naming.GetCommandName(button.m_nID);
    return lpszName != NULL ? CString(lpszName) : CString();
}

// The image index counts in either the user images or the standard ones, and the last argument
// tells the item which of the two applies.
CQVTPCustomizeMenuButton MakeItem(const CQVTPToolbarButton& button, const CString& strText)
{
    return CQVTPCustomizeMenuButton(ItemCommand(button.m_nID), NULL,
                                    button.m_bUserButton ? button.m_iUserImage : button.m_iImage, strText,
                                    button.m_bUserButton);
}

// The bar named by the placeholder item (its control id as text), when it lives and can be
// customized.
CQVTPToolBar* BarNamedBy(const CQVTPPopupMenu* pPopup)
{
    const CQVTPToolbarButton* pFirst = pPopup->GetMenuBar()->GetButton(0);
    if (pFirst == NULL || pFirst->m_strText.IsEmpty())
        return NULL;
    // The text is the id in decimal, so "500" looks for the bar with control id 500. A locked bar
    // is passed over like a missing one.
    const UINT nID = (UINT)_ttoi(pFirst->m_strText);
    CObList& lstBars = CQVTPToolBar::GetAllToolbars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, lstBars.GetNext(pos));
        if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()) && (UINT)pBar->GetDlgCtrlID() == nID &&
            !pBar->IsLocked())
            return pBar;
    }
    return NULL;
}
} // namespace

// Recognises the list by its place: it hangs two levels below a pop-up whose m_iMenuKind is 1, and
// the item that opened its parent must contain the Add or Remove text. Containing is enough, so
// extra characters around the text do no harm.
BOOL CQVTPFrameImpl::IsAddRemoveButtonsMenu(CQVTPPopupMenu* pMenuPopup)
{
    CQVTPPopupMenu* pParent = pMenuPopup != NULL ? pMenuPopup->GetParentPopupMenu() : NULL;
    if (pParent == NULL)
        return FALSE;
    CString strAddRemove;
    {
        CQVTPLocalResource scope;
        strAddRemove.LoadString(kAddRemoveTextId);
    }
    CQVTPToolbarMenuButton* pParentButton = pParent->GetParentButton();
    if (pParentButton != NULL && pParentButton->m_strText.Find(strAddRemove) < 0)
        return FALSE;
    CQVTPPopupMenu* pGrand = pParent->GetParentPopupMenu();
    return pGrand != NULL && pGrand->m_iMenuKind == 1;
}

// Finds the toolbar first and then rebuilds the pop-up for it. Each FALSE is returned before the
// pop-up is changed, so a refused call leaves the placeholder in place.
BOOL CQVTPFrameImpl::BuildAddRemoveButtonsMenu(CQVTPPopupMenu* pMenuPopup)
{
    CQVTPPopupMenu* pParent = pMenuPopup != NULL ? pMenuPopup->GetParentPopupMenu() : NULL;
    CQVTPPopupMenu* pGrand = pParent != NULL ? pParent->GetParentPopupMenu() : NULL;
    if (pGrand == NULL)
        return FALSE;
    CQVTPToolBar* pToolbar = NULL;
    // When a button opened the top pop-up it must be a CCustomizeButton. The bar named by the
    // placeholder comes before the button's own bar. Without an opening button, the pop-up's owner
    // has to be the toolbar.
    if (CQVTPToolbarMenuButton* pOpener = pGrand->GetParentButton())
    {
        CCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, pOpener);
        if (pChevron == NULL)
            return FALSE;
        pToolbar = BarNamedBy(pMenuPopup);
        if (pToolbar == NULL)
            pToolbar = pChevron->GetToolBar();
    }
    else
        pToolbar = DYNAMIC_DOWNCAST(CQVTPToolBar, pGrand->GetOwner());
    if (pToolbar == NULL || pToolbar->IsLocked())
        return FALSE;

    // Must stay after BarNamedBy, which reads the bar's id from the placeholder item removed here.
    pMenuPopup->RemoveAllItems();
    BOOL bListed = FALSE;
    {
        CQVTPToolbarCustomize naming(m_pFrame, TRUE, kNamingSheetFlags);
        // AddOriginalButtonsToMenu takes the bar from this shared pointer instead of a parameter,
        // so it has to be set, and the command set refilled, before CallShowCustomizePopup.
        CQVTPCustomizeMenuButton::CurrentToolbar = pToolbar;
        ListedCommands().clear();
        for (int i = 0; i < pToolbar->GetCount(); i++)
        {
            CQVTPToolbarButton* pButton = pToolbar->GetButton(i);
            if (pButton == NULL || pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton)) || IsSeparator(pButton))
                continue;
            ListedCommands().insert(pButton->m_nID);
            CQVTPCustomizeMenuButton item = MakeItem(*pButton, NameOf(*pButton, naming));
            // The index is the button's place on the bar, not in the menu. On a bar with New, a
            // separator and Save, the two items carry 0 and 2. TRUE marks a button that is on the
            // bar now.
            item.SetCustomizeItem(i, TRUE);
            pMenuPopup->InsertItem(item, -1);
            bListed = TRUE;
        }
    }
    pMenuPopup->m_iMenuKind = 0;

    CObList& lstOriginal = const_cast<CObList&>(pToolbar->GetOriginalItems());
    // The result is not needed: if the frame adds nothing, the pop-up still gets its reset item.
    CallShowCustomizePopup(pMenuPopup, &lstOriginal);

    if (bListed)
        pMenuPopup->InsertSeparator();
    CString strReset;
    {
        CQVTPLocalResource scope;
        strReset.LoadString(kResetTextId);
    }
    CQVTPCustomizeMenuButton reset(kNoCommand, NULL, -1, strReset);
    // ResetItem takes the place of a button index, so the reset entry is told apart from the check
    // items.
    reset.SetCustomizeItem(CQVTPCustomizeMenuButton::ResetItem, TRUE);
    pMenuPopup->InsertItem(reset, -1);
    return TRUE;
}

// Adds the default buttons the bar no longer has. It relies on the toolbar and command set left by
// BuildAddRemoveButtonsMenu and returns FALSE if the bar, the pop-up or the list is missing.
BOOL CQVTPFrameImpl::AddOriginalButtonsToMenu(CQVTPPopupMenu* pMenuPopup, CObList* pOriginalItems)
{
    CQVTPToolBar* pToolbar = CQVTPCustomizeMenuButton::CurrentToolbar;
    if (pToolbar == NULL || pMenuPopup == NULL || pOriginalItems == NULL)
        return FALSE;
    CQVTPToolbarCustomize naming(m_pFrame, TRUE, kNamingSheetFlags);
    int iPosition = 0;
    // The position is advanced in the loop header, so skipped buttons count too and it always
    // matches the place in the default list.
    for (POSITION pos = pOriginalItems->GetHeadPosition(); pos != NULL; iPosition++)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(pOriginalItems->GetNext(pos));
        if (IsSeparator(pButton) || pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton)) ||
            ListedCommands().count(pButton->m_nID) != 0)
            continue;
        if (CQVTPDropDownToolbarButton* pDropDown = DYNAMIC_DOWNCAST(CQVTPDropDownToolbarButton, pButton))
        {
            // A drop-down button takes its commands from a source toolbar. If its current command
            // is found there, it gets no item of its own.
            CQVTPToolBar* pSource = pDropDown->GetSourceToolbar();
            if (pSource != NULL && pSource->CommandToIndex(pButton->m_nID) >= 0)
                continue;
        }
        if (CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton))
        {
            // In the same way, a menu button is left out when one of its sub-items has the
            // button's own command id.
            BOOL bOwnCommandInside = FALSE;
            for (POSITION posItem = pMenuButton->m_listCommands.GetHeadPosition(); posItem != NULL;)
            {
                const CQVTPToolbarButton* pSub =
                    static_cast<const CQVTPToolbarButton*>(pMenuButton->m_listCommands.GetNext(posItem));
                if (pSub->m_nID == pButton->m_nID)
                    bOwnCommandInside = TRUE;
            }
            if (bOwnCommandInside)
                continue;
        }
        CQVTPCustomizeMenuButton item = MakeItem(*pButton, NameOf(*pButton, naming));
        item.SetCustomizeItem(iPosition, FALSE);
        // Puts the item near its default place. With defaults New, Open and Save and Open missing,
        // the menu holds two items and Open goes in at 1, between them. A position beyond the item
        // count, such as 5 with two items, becomes -1 and the item goes to the end.
        const int iAt = iPosition <= pMenuPopup->GetMenuItemCount() ? iPosition : -1;
        pMenuPopup->InsertItem(item, iAt);
    }
    return TRUE;
}

// Passes the request to the frame's own OnShowCustomizePopup, so that the frame class decides what
// is added. The frame types match those in FromFrame; any other frame gives FALSE and leaves the
// pop-up as it is.
BOOL CQVTPFrameImpl::CallShowCustomizePopup(CQVTPPopupMenu* pMenuPopup, CObList* pOriginalItems)
{
    if (CQVTPMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, m_pFrame))
        return pMDI->OnShowCustomizePopup(pMenuPopup, pOriginalItems);
    if (CQVTPFrameWnd* pSDI = DYNAMIC_DOWNCAST(CQVTPFrameWnd, m_pFrame))
        return pSDI->OnShowCustomizePopup(pMenuPopup, pOriginalItems);
    if (CQVTPOleIPFrameWnd* pIP = DYNAMIC_DOWNCAST(CQVTPOleIPFrameWnd, m_pFrame))
        return pIP->OnShowCustomizePopup(pMenuPopup, pOriginalItems);
    if (CQVTPOleDocIPFrameWnd* pDocIP = DYNAMIC_DOWNCAST(CQVTPOleDocIPFrameWnd, m_pFrame))
        return pDocIP->OnShowCustomizePopup(pMenuPopup, pOriginalItems);
    return FALSE;
}
