// Context menus shown as toolkit popup menus, tracked modally for the chosen command, and
// their customized item lists kept with the UI state.
#include "QVTPContextMenuManager.h"

#include "QVTPDialog.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuHash.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPPropertyPage.h"
#include "QVTPRegistry.h"
#include "QVTPTearOffRegistry.h"
#include "QVTPWorkspace.h"

#include <afxframe.h>

// Registers menu resources, shows them as toolkit popups, and carries their customized items
// between the registry and the menu hash. AddMenu puts one handle into two maps; the map by id
// owns it, and the state methods walk that map, so menus must be added before LoadState can
// restore them. TrackPopupMenu is ShowPopupMenu in track mode followed by a private message loop
// that normally lasts until the popup's window is gone. LoadState and SaveState work through a
// temporary menu bar per menu, with copies of its original items kept here between the two.
CQVTPContextMenuManager* g_pQVTPContextMenuManager = NULL;

namespace
{
const TCHAR kContextMenuSection[] = _T("QVTContextMenuManager");
// The temporary bar that carries a menu's state: a visible child with the gripper, top
// alignment, fly-by and hide-in-place styles, and the first toolbar window id.
const DWORD kBarStyle = 0x50402808;
const UINT kBarId = 0xE800;

// Empties the list but leaves the list object to the caller. Deleting through CObject is enough,
// because its destructor is virtual.
void DeleteButtonsOf(CObList* pList)
{
    while (!pList->IsEmpty())
        delete pList->RemoveHead();
}

// A null window counts as no dialog, so callers can pass a missing owner or parent.
BOOL IsToolkitDialog(CWnd* pWnd)
{
    return pWnd != NULL &&
           (pWnd->IsKindOf(RUNTIME_CLASS(CQVTPDialog)) || pWnd->IsKindOf(RUNTIME_CLASS(CQVTPPropertyPage)));
}

// A null dialog matches neither class and nothing happens. A null popup clears the pointer set
// earlier.
void TellDialog(CWnd* pDialog, CQVTPPopupMenu* pPopup)
{
    if (CQVTPDialog* pDlg = DYNAMIC_DOWNCAST(CQVTPDialog, pDialog))
        pDlg->SetActivePopupMenu(pPopup);
    else if (CQVTPPropertyPage* pPage = DYNAMIC_DOWNCAST(CQVTPPropertyPage, pDialog))
        pPage->SetActivePopupMenu(pPopup);
}

// The parent of the temporary state bars.
CWnd* StateBarParent(BOOL bMainWindow)
{
    // LoadState asks for the main window and SaveState for the desktop. With no main window,
    // LoadState ends up on the desktop as well.
    CWnd* pMain = bMainWindow ? AfxGetMainWnd() : NULL;
    return pMain != NULL ? pMain : CWnd::GetDesktopWindow();
}
} // namespace

CQVTPContextMenuManager::CQVTPContextMenuManager()
    : m_nLastCommandID(0), m_bTrackMode(FALSE), m_bDontCloseActiveMenu(FALSE)
{
    // MFC allows the table size to be set only while the map is empty, so this comes before any
    // AddMenu.
    m_Menus.InitHashTable(17);
    g_pQVTPContextMenuManager = this;
}

// DestroyMenu also destroys the sub-menus, so the popups taken with GetSubMenu need no freeing of
// their own. The handles in the name map are the same ones and must not be destroyed a second
// time.
CQVTPContextMenuManager::~CQVTPContextMenuManager()
{
    for (POSITION pos = m_Menus.GetStartPosition(); pos != NULL;)
    {
        UINT uiResId = 0;
        HMENU hMenu = NULL;
        m_Menus.GetNextAssoc(pos, uiResId, hMenu);
        ::DestroyMenu(hMenu);
    }
    DeleteOriginalItems();
    // The global pointer names the manager constructed last. An older one that dies later must not
    // clear it.
    if (g_pQVTPContextMenuManager == this)
        g_pQVTPContextMenuManager = NULL;
}

// The map holds plain pointers: the buttons go first, then each list, and RemoveAll finally drops
// the dangling entries.
void CQVTPContextMenuManager::DeleteOriginalItems()
{
    for (POSITION pos = m_MenuOriginalItems.GetStartPosition(); pos != NULL;)
    {
        UINT uiResId = 0;
        CObList* pList = NULL;
        m_MenuOriginalItems.GetNextAssoc(pos, uiResId, pList);
        DeleteButtonsOf(pList);
        delete pList;
    }
    m_MenuOriginalItems.RemoveAll();
}

// Refuses an id or a name that is already registered, so no handle in either map is overwritten
// and lost. A resource that fails to load leaves both maps untouched.
BOOL CQVTPContextMenuManager::AddMenu(LPCTSTR lpszName, UINT uiMenuResId)
{
    HMENU hExisting = NULL;
    if (lpszName == NULL || m_Menus.Lookup(uiMenuResId, hExisting) || m_MenuNames.Lookup(lpszName, hExisting))
        return FALSE;
    const HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(uiMenuResId));
    if (hMenu == NULL)
        return FALSE;
    m_Menus.SetAt(uiMenuResId, hMenu);
    m_MenuNames.SetAt(lpszName, hMenu);
    return TRUE;
}

// Returns the loaded top-level menu, not the popup inside it, and the manager keeps ownership.
// Callers must not destroy the handle.
HMENU CQVTPContextMenuManager::GetMenuById(UINT uiMenuResId) const
{
    HMENU hMenu = NULL;
    return m_Menus.Lookup(uiMenuResId, hMenu) ? hMenu : NULL;
}

HMENU CQVTPContextMenuManager::GetMenuByName(LPCTSTR lpszName, UINT* puiOrigResID) const
{
    HMENU hMenu = NULL;
    if (lpszName == NULL || !m_MenuNames.Lookup(lpszName, hMenu))
        return NULL;
    // The name map holds no resource id, so the id is found by searching the other map for the
    // same handle. If the name itself is unknown, the method has already returned and the caller's
    // variable is unchanged.
    if (puiOrigResID != NULL)
    {
        *puiOrigResID = 0;
        for (POSITION pos = m_Menus.GetStartPosition(); pos != NULL;)
        {
            UINT uiResId = 0;
            HMENU hCandidate = NULL;
            m_Menus.GetNextAssoc(pos, uiResId, hCandidate);
            if (hCandidate == hMenu)
            {
                *puiOrigResID = uiResId;
                break;
            }
        }
    }
    return hMenu;
}

// Replaces the content of the caller's list. The names come in hash order, which is neither sorted
// nor the order of adding.
void CQVTPContextMenuManager::ListMenuNames(CStringList& listOfNames) const
{
    listOfNames.RemoveAll();
    for (POSITION pos = m_MenuNames.GetStartPosition(); pos != NULL;)
    {
        CString strName;
        HMENU hMenu = NULL;
        m_MenuNames.GetNextAssoc(pos, strName, hMenu);
        listOfNames.AddTail(strName);
    }
}

// ---- showing -------------------------------------------------------------------------------------

CQVTPPopupMenu* CQVTPContextMenuManager::ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner,
                                                       BOOL bOwnMessage, BOOL bKeepMenu, BOOL bRightAlign)
{
    // Toolkit dialogs run their context menus through their own popup handling.
    if (!bOwnMessage && IsToolkitDialog(pWndOwner))
        return NULL;
    if (g_pQVTPTearOffRegistry != NULL)
        g_pQVTPTearOffRegistry->PrepareMenu(hmenuPopup);

    // In track mode the owner stays as given. Otherwise, unless the caller asked for own messages,
    // the owner becomes the nearest ancestor that is not a child window, or NULL if there is none.
    if (m_bTrackMode)
        bOwnMessage = TRUE;
    else if (!bOwnMessage)
    {
        while (pWndOwner != NULL && (pWndOwner->GetStyle() & WS_CHILD) != 0)
            pWndOwner = pWndOwner->GetParent();
    }

    CQVTPPopupMenu* pPopup = new CQVTPPopupMenu;
    // Only systems before NT 5 free a menu that is not kept.
    pPopup->SetAutoDestroy(qvtpGlobalData.IsNT4 && !bKeepMenu);
    // The popup learns the mode before its window is created, so TrackPopupMenu can reset the flag
    // as soon as this method returns.
    pPopup->SetTrackMode(m_bTrackMode);
    pPopup->SetRightAlign(bRightAlign);

    // SendMessage returns after the old menu has handled the close, so that is done before the new
    // window is created.
    CQVTPPopupMenu* pActive = CQVTPPopupMenu::GetActiveMenu();
    if (!m_bDontCloseActiveMenu && pActive != NULL)
        pActive->SendMessage(WM_CLOSE);

    // A popup whose window could not be made has freed itself.
    if (!pPopup->CreateMenuWindow(pWndOwner, x, y, hmenuPopup, FALSE, bOwnMessage))
        return NULL;
    return pPopup;
}

BOOL CQVTPContextMenuManager::ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage,
                                            BOOL bRightAlign)
{
    const HMENU hMenu = GetMenuById(uiMenuResId);
    if (hMenu == NULL)
        return FALSE;
    // Position (-1, -1) is what WM_CONTEXTMENU reports for a keyboard request. The menu then opens
    // just inside the owner's client area: with its top left at screen (200, 150), the popup goes
    // to (205, 155).
    if (x == -1 && y == -1 && pWndOwner != NULL && pWndOwner->GetSafeHwnd() != NULL)
    {
        CRect rect;
        pWndOwner->GetClientRect(&rect);
        pWndOwner->ClientToScreen(&rect);
        x = rect.left + 5;
        y = rect.top + 5;
    }
    // A popup menu resource is loaded as a bar whose first entry is the real popup. The menu is
    // passed on as kept, since it stays registered here.
    const HMENU hPopup = ::GetSubMenu(hMenu, 0);
    if (hPopup == NULL)
        return FALSE;
    return ShowPopupMenu(hPopup, x, y, pWndOwner, bOwnMessage, TRUE, bRightAlign) != NULL;
}

// Returns the chosen command, or 0 if the menu could not be shown, was cancelled or ended without
// a choice.
UINT CQVTPContextMenuManager::TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign)
{
    // Both results are cleared first, so a command from an earlier menu cannot be returned for
    // this one.
    m_nLastCommandID = 0;
    CQVTPPopupMenuBar::TrackedCommand = 0;
    CWinThread* pThread = AfxGetThread();
    if (pThread == NULL)
        return 0;

    // The flag is on just for the creation. FALSE is passed for bOwnMessage, so the toolkit dialog
    // check still applies before track mode turns it on.
    m_bTrackMode = TRUE;
    CQVTPPopupMenu* pPopup = ShowPopupMenu(hmenuPopup, x, y, pWndOwner, FALSE, TRUE, bRightAlign);
    m_bTrackMode = FALSE;
    if (pPopup == NULL)
        return 0;
    // The handle is copied because the loop needs a test for the popup's end that does not touch
    // the popup object.
    HWND hwndPopup = pPopup->GetSafeHwnd();
    CRect rectPopup;
    pPopup->GetWindowRect(&rectPopup);
    pPopup->UpdateShadow(&rectPopup);

    // It is the owner's parent that is told about the popup, as the owner is usually a control in
    // the dialog.
    CWnd* pDialog = pWndOwner != NULL ? pWndOwner->GetParent() : NULL;
    if (!IsToolkitDialog(pDialog))
        pDialog = NULL;
    TellDialog(pDialog, pPopup);

    BOOL bCancelled = FALSE;
    // If the workspace answers TRUE, the loop is skipped and the tracked command is read at once.
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    if (pWorkspace == NULL || !pWorkspace->OnShowPopupMenu(pPopup))
    {
        LONG lIdleCount = 0;
        MSG msgLast = {};
        while (!bCancelled && ::IsWindow(hwndPopup))
        {
            MSG msg;
            while (!bCancelled && ::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            {
                // PeekMessage has removed the quit message from the queue, so it is posted again
                // before tracking stops.
                if (msg.message == WM_QUIT)
                {
                    // The outer loop must still see it.
                    ::PostThreadMessage(::GetCurrentThreadId(), WM_QUIT, msg.wParam, msg.lParam);
                    bCancelled = TRUE;
                    break;
                }
                if (msg.message == WM_NCLBUTTONDOWN)
                {
                    // A click on a caption ends the menu and still reaches the caption.
                    if (::IsWindow(hwndPopup))
                        ::DestroyWindow(hwndPopup);
                    ::PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
                    bCancelled = TRUE;
                    break;
                }
                // Kept outside the inner loop, because IsIdleMessage is asked about the last
                // message once the queue is empty.
                msgLast = msg;
                if (!pThread->PreTranslateMessage(&msg))
                {
                    ::TranslateMessage(&msg);
                    ::DispatchMessage(&msg);
                }
                // The message just handled may have closed the popup, so the handle is tested
                // before pPopup is used again.
                if (!::IsWindow(hwndPopup))
                    break;
                if (pPopup->IsFullyShown())
                    pThread->OnIdle(lIdleCount++);
            }
            if (bCancelled || !::IsWindow(hwndPopup))
                break;
            // A message that counts for idle work starts the idle count again from 0; others let
            // it go on rising.
            if (pThread->IsIdleMessage(&msgLast))
                lIdleCount = 0;
            // Sleeps until the next message arrives. Without this the outer loop would spin on an
            // empty queue.
            if (::IsWindow(hwndPopup))
                ::WaitMessage();
        }
    }
    // Done on the cancelled path too, so the dialog does not keep a pointer to a popup that is
    // gone.
    TellDialog(pDialog, NULL);
    if (bCancelled)
        return 0;
    // Still 0 if nothing set it since the start of the call.
    m_nLastCommandID = (int)CQVTPPopupMenuBar::TrackedCommand;
    return (UINT)m_nLastCommandID;
}

// ---- state ------------------------------------------------------------------------------------------

BOOL CQVTPContextMenuManager::LoadState(LPCTSTR lpszProfileName)
{
    // All menus share this path; the resource id passed to the bar's LoadState and SaveState tells
    // them apart.
    const CString strPath = QVTPBuildRegistryPath(kContextMenuSection, lpszProfileName);
    for (POSITION pos = m_Menus.GetStartPosition(); pos != NULL;)
    {
        UINT uiResId = 0;
        HMENU hMenu = NULL;
        m_Menus.GetNextAssoc(pos, uiResId, hMenu);
        const HMENU hPopup = ::GetSubMenu(hMenu, 0);

        CQVTPPopupMenuBar bar;
        if (!bar.CreateToolBar(StateBarParent(TRUE), kBarStyle, kBarId))
            return FALSE;
        // The bar is filled from the resource before the stored state is read, so it has valid
        // items even when nothing was stored. A failure here ends the whole load, and menus
        // handled earlier keep what they got.
        if (!bar.ImportFromMenu(hPopup))
        {
            bar.DestroyWindow();
            return FALSE;
        }
        bar.LoadFromMenuResource(uiResId);
        // A state stored for an older resource is not used: the resource's items win.
        if (bar.CQVTPToolBar::LoadState(strPath, (int)uiResId, 0) && !bar.WereOriginalItemsChanged())
            qvtpMenuHash.SaveMenuBar(hPopup, &bar);
        // Runs whether or not a stored state was accepted, and before the bar is destroyed, since
        // the copies are made from its list.
        CopyOriginalMenuItemsFromMenu(uiResId, bar);
        bar.DestroyWindow();
    }
    return TRUE;
}

BOOL CQVTPContextMenuManager::SaveState(LPCTSTR lpszProfileName)
{
    const CString strPath = QVTPBuildRegistryPath(kContextMenuSection, lpszProfileName);
    for (POSITION pos = m_Menus.GetStartPosition(); pos != NULL;)
    {
        UINT uiResId = 0;
        HMENU hMenu = NULL;
        m_Menus.GetNextAssoc(pos, uiResId, hMenu);
        const HMENU hPopup = ::GetSubMenu(hMenu, 0);

        CQVTPPopupMenuBar bar;
        if (!bar.CreateToolBar(StateBarParent(FALSE), kBarStyle, kBarId))
            return FALSE;
        // A menu without an entry in the hash has nothing to save; it is skipped and does not
        // count as a failure.
        if (qvtpMenuHash.LoadMenuBar(hPopup, &bar))
        {
            // The originals kept since LoadState go into the bar first, so that they are there
            // when the bar writes its state.
            CopyOriginalMenuItemsToMenu(uiResId, bar);
            if (!bar.CQVTPToolBar::SaveState(strPath, (int)uiResId, 0))
            {
                bar.DestroyWindow();
                return FALSE;
            }
        }
        bar.DestroyWindow();
    }
    return TRUE;
}

// Drops the hash entries and the kept originals, while the menus themselves stay registered and
// can still be shown.
BOOL CQVTPContextMenuManager::ResetState()
{
    for (POSITION pos = m_Menus.GetStartPosition(); pos != NULL;)
    {
        UINT uiResId = 0;
        HMENU hMenu = NULL;
        m_Menus.GetNextAssoc(pos, uiResId, hMenu);
        qvtpMenuHash.RemoveMenu(::GetSubMenu(hMenu, 0));
    }
    DeleteOriginalItems();
    return TRUE;
}

// Replaces the kept list for this id with deep copies, because the bar and its items are
// temporary.
void CQVTPContextMenuManager::CopyOriginalMenuItemsFromMenu(UINT uiResId, CQVTPToolBar& bar)
{
    CObList* pList = NULL;
    if (m_MenuOriginalItems.Lookup(uiResId, pList))
        DeleteButtonsOf(pList);
    const CObList& lstOrig = bar.GetOriginalItems();
    if (lstOrig.IsEmpty())
    {
        // No empty list stays in the map: a bar without original items loses its entry.
        if (pList != NULL)
        {
            delete pList;
            m_MenuOriginalItems.RemoveKey(uiResId);
        }
        return;
    }
    if (pList == NULL)
    {
        pList = new CObList;
        m_MenuOriginalItems.SetAt(uiResId, pList);
    }
    for (POSITION pos = lstOrig.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPToolbarButton* pSource = static_cast<const CQVTPToolbarButton*>(lstOrig.GetNext(pos));
        // Creating through the runtime class keeps the derived button type. A class that cannot be
        // created dynamically gives NULL, and that item is left out.
        CQVTPToolbarButton* pCopy = static_cast<CQVTPToolbarButton*>(pSource->GetRuntimeClass()->CreateObject());
        if (pCopy == NULL)
            continue;
        pCopy->CopyFrom(*pSource);
        pList->AddTail(pCopy);
    }
}

// The reverse direction, again with copies, so the kept list survives and can serve further saves.
// Without kept items the bar is left as it is.
void CQVTPContextMenuManager::CopyOriginalMenuItemsToMenu(UINT uiResId, CQVTPToolBar& bar)
{
    CObList* pList = NULL;
    if (!m_MenuOriginalItems.Lookup(uiResId, pList) || pList->IsEmpty())
        return;
    CObList lstCopies;
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    {
        const CQVTPToolbarButton* pSource = static_cast<const CQVTPToolbarButton*>(pList->GetNext(pos));
        CQVTPToolbarButton* pCopy = static_cast<CQVTPToolbarButton*>(pSource->GetRuntimeClass()->CreateObject());
        if (pCopy == NULL)
            continue;
        pCopy->CopyFrom(*pSource);
        lstCopies.AddTail(pCopy);
    }
    // The local list frees its nodes but not the buttons, so the bar has to take over the copies
    // in this call.
    bar.ReplaceOriginalItems(lstCopies);
}
