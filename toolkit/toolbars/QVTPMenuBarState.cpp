// The menu bar's saved state: one toolbar state per menu (the frame's own under index 0,
// each document type's under its resource id), the reset of every menu to its resource
// and the images of all menus.
#include "QVTPMenuBar.h"

#include "QVTPMenuHash.h"
#include "QVTPMenuPage.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRegistry.h"
#include "QVTPTearOffRegistry.h"
#include "QVTPToolbarsSupport.h"

#include <afxdoc.h>
#include <afxframe.h>

namespace
{
// Loads, saves and resets several menus through a bar that shows one at a time. The bar itself is
// the workspace: a menu is brought into it from the registry, its resource or the hash, worked on
// there, and stored or saved from there. Each pass therefore ends by reading the menu to be shown
// back from the hash. LoadState, SaveState and RestoreOriginalState also take the maximized
// child's buttons off before they touch the menus and put them back afterwards.
const TCHAR kMenuBarSection[] = _T("QVTMenuBar");
} // namespace

// Rebuilds one menu from its resource and makes it the current one. m_hMenu stays NULL while the
// bar is rebuilt and the owner is told, and gets hMenu at the very end. Without an owner or parent
// window nothing changes.
void CQVTPMenuBar::ResetMenu(HMENU hMenu, BOOL bDefault, UINT uiResId)
{
    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pOwner == NULL)
        return;
    m_hMenu = NULL;
    // Forced: the hash may hold the very buttons that no longer fit the resource.
    BuildFromMenu(hMenu, bDefault, TRUE);
    // The owner learns that the menu went back to its resource.
    pOwner->SendMessage(QVTTOOLBAR_RESETMENU, (WPARAM)uiResId, 0);
    // Stored after the message, so that changes the owner's handler makes to the bar get into the
    // hash too.
    StoreInHash(hMenu);
    m_hMenu = hMenu;
}

// Returns TRUE even if no state was saved, because a menu that fails to load goes back to its
// resource. A template with resource id 129 is read from index 129, the frame's menu from index 0.
BOOL CQVTPMenuBar::LoadState(LPCTSTR lpszProfileName, int /*nIndex*/, UINT uiID)
{
    const CString strPath = QVTPBuildRegistryPath(kMenuBarSection, lpszProfileName);
    const BOOL bMaximize = m_bMaximizeMode;
    SetChildButtonsMode(FALSE, NULL, FALSE);

    if (m_bHandleDocMenus)
        ForEachDocMenu([&](CMultiDocTemplate* pTemplate) {
            const UINT uiResId = pTemplate->GetResourceID();
            LoadOriginalItemsFromMenu(uiResId);
            // A state that loads is still dropped for the resource if the menu's original items
            // have changed since it was saved.
            if (CQVTPToolBar::LoadState(strPath, (int)uiResId, uiID) && !WereOriginalItemsChanged())
                StoreInHash(pTemplate->m_hMenuShared);
            else
                ResetMenu(pTemplate->m_hMenuShared, FALSE, uiResId);
        });

    LoadOriginalItemsFromMenu(m_uiDefMenuResId);
    if (CQVTPToolBar::LoadState(strPath, 0, uiID) && !WereOriginalItemsChanged())
        StoreInHash(m_hDefaultMenu);
    else
        ResetMenu(m_hDefaultMenu, TRUE, m_uiDefMenuResId);

    // The bar now holds the last menu handled, so the one in m_hMenu is read back; after a reset
    // that is the menu ResetMenu left there.
    const BOOL bRestored = m_hMenu != NULL && RestoreFromHash(m_hMenu);
    if (bMaximize)
        RestoreChildButtonsMode(FALSE);
    if (bRestored)
    {
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
        Invalidate();
        UpdateWindow();
    }
    AdjustLayout();
    BuildMnemonicMap();
    return TRUE;
}

BOOL CQVTPMenuBar::SaveState(LPCTSTR lpszProfileName, int /*nIndex*/, UINT uiID)
{
    const CString strPath = QVTPBuildRegistryPath(kMenuBarSection, lpszProfileName);
    // The loop below overwrites the bar, so the shown menu's buttons must be in the hash first.
    StoreInHash(m_hMenu);
    const BOOL bMaximize = m_bMaximizeMode;
    SetChildButtonsMode(FALSE, NULL, FALSE);

    if (m_bHandleDocMenus)
        ForEachDocMenu([&](CMultiDocTemplate* pTemplate) {
            // A menu without a hash entry has nothing to save; the return skips just this
            // template.
            if (!RestoreFromHash(pTemplate->m_hMenuShared))
                return;
            LoadOriginalItemsFromMenu(pTemplate->GetResourceID());
            CQVTPToolBar::SaveState(strPath, (int)pTemplate->GetResourceID(), uiID);
        });
    if (RestoreFromHash(m_hDefaultMenu))
    {
        LoadOriginalItemsFromMenu(m_uiDefMenuResId);
        CQVTPToolBar::SaveState(strPath, 0, uiID);
    }

    const BOOL bRestored = RestoreFromHash(m_hMenu);
    if (bMaximize)
        RestoreChildButtonsMode(FALSE);
    UpdateSizeToLayout(TRUE);
    if (bRestored)
    {
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
        Invalidate();
        UpdateWindow();
    }
    AdjustLayout();
    return TRUE;
}

// Reloads every menu from its resource under a new handle and drops the old handles. A menu whose
// resource can't be loaded keeps its old handle.
BOOL CQVTPMenuBar::RestoreOriginalState()
{
    StoreInHash(m_hMenu);
    // The rebuilds below replace the bar's buttons, so a copy of this one is kept and inserted at
    // the end.
    CQVTPToolbarButton* pChevronCopy = m_pCustomizeBtn != NULL ? CopyButton(*m_pCustomizeBtn) : NULL;
    if (g_pQVTPTearOffRegistry != NULL)
        g_pQVTPTearOffRegistry->ReleaseMenu(NULL);

    const BOOL bMaximize = m_bMaximizeMode;
    SetChildButtonsMode(FALSE, NULL, TRUE);
    CDocTemplate* pActiveTemplate = NULL;
    if (CMDIFrameWnd* pMDIFrame = GetMDIFrame())
        if (CMDIChildWnd* pChild = pMDIFrame->MDIGetActive())
            if (CDocument* pDoc = pChild->GetActiveDocument())
                pActiveTemplate = pDoc->GetDocTemplate();

    HMENU hMenuToShow = NULL;
    const HINSTANCE hInst = AfxGetResourceHandle();
    ForEachDocMenu([&](CMultiDocTemplate* pTemplate) {
        const HMENU hNew = ::LoadMenu(hInst, MAKEINTRESOURCE(pTemplate->GetResourceID()));
        if (hNew == NULL)
            return;
        const HMENU hOld = pTemplate->m_hMenuShared;
        pTemplate->m_hMenuShared = hNew;
        BuildFromMenu(hNew, FALSE, FALSE);
        StoreInHash(hNew);
        if (pTemplate == pActiveTemplate)
            hMenuToShow = hNew;
        // The child frames must have the new handle before the old menu is destroyed.
        UpdateChildFrameHandles(pTemplate);
        // The hash entry goes before the menu does: Windows may reuse a destroyed handle's value,
        // and a new menu would then find the old buttons.
        qvtpMenuHash.RemoveMenu(hOld);
        ::DestroyMenu(hOld);
    });

    if (m_uiDefMenuResId != 0)
    {
        const HMENU hNew = ::LoadMenu(hInst, MAKEINTRESOURCE(m_uiDefMenuResId));
        if (hNew != NULL)
        {
            const HMENU hOld = m_hDefaultMenu;
            OnFrameMenuHook(hNew);
            BuildFromMenu(hNew, TRUE, FALSE);
            StoreInHash(hNew);
            // The frame's menu is shown if no document is active or the active template's menu was
            // not reloaded.
            if (hMenuToShow == NULL)
                hMenuToShow = hNew;
            if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pParentWnd))
                pFrame->m_hMenuDefault = hNew;
            if (hOld != NULL && hOld != hNew)
            {
                qvtpMenuHash.RemoveMenu(hOld);
                ::DestroyMenu(hOld);
            }
        }
    }

    if (hMenuToShow != NULL && RestoreFromHash(hMenuToShow))
    {
        m_hMenu = hMenuToShow;
        if (!bMaximize)
        {
            if (CFrameWnd* pFrame = GetParentFrame())
                pFrame->RecalcLayout();
            Invalidate();
            UpdateWindow();
        }
    }
    if (bMaximize)
        RestoreChildButtonsMode(TRUE);
    // SelectMenu reads the bar's current menu, so m_hMenu must be set by now. FALSE keeps the page
    // from storing the bar under a handle destroyed above; a NULL template picks the frame's
    // entry.
    if (CQVTPMenuPage* pPage = DYNAMIC_DOWNCAST(CQVTPMenuPage, m_pMenuPage))
        pPage->SelectMenu(DYNAMIC_DOWNCAST(CMultiDocTemplate, pActiveTemplate), FALSE);
    if (pChevronCopy != NULL)
    {
        if (InsertButton(pChevronCopy) >= 0)
            m_pCustomizeBtn = pChevronCopy;
        else
            delete pChevronCopy;
    }
    AdjustLayout();
    UpdateSizeToLayout(TRUE);
    return TRUE;
}

// Runs each stored menu through the bar: read, reset images, store again. Menus without a hash
// entry are skipped.
void CQVTPMenuBar::ResetAllImages()
{
    StoreInHash(m_hMenu);
    auto reset = [&](HMENU hMenu) {
        if (RestoreFromHash(hMenu))
        {
            CQVTPToolBar::ResetAllImages();
            StoreInHash(hMenu);
        }
    };
    ForEachDocMenu([&](CMultiDocTemplate* pTemplate) { reset(pTemplate->m_hMenuShared); });
    reset(m_hDefaultMenu);
    if (RestoreFromHash(m_hMenu))
    {
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
        Invalidate();
        UpdateWindow();
    }
}
