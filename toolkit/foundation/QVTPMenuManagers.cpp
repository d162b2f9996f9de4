// Registration of the context menu and mouse managers (the tear-off registry lives with
// the menus, the user-tools and keyboard managers with the toolbars). Their tables and
// settings come with the toolbars and menus component; until then they hold nothing, load
// and save nothing and answer FALSE.
#include "QVTPContextMenuManager.h"
#include "QVTPMouseManager.h"

CQVTPContextMenuManager* g_pQVTPContextMenuManager = NULL;
CQVTPMouseManager* g_pQVTPMouseManager = NULL;

CQVTPContextMenuManager::CQVTPContextMenuManager()
{
    g_pQVTPContextMenuManager = this;
}

CQVTPContextMenuManager::~CQVTPContextMenuManager()
{
    if (g_pQVTPContextMenuManager == this)
        g_pQVTPContextMenuManager = NULL;
}

BOOL CQVTPContextMenuManager::ShowPopupMenu(UINT /*uiMenuResId*/, int /*x*/, int /*y*/, CWnd* /*pWndOwner*/,
                                            BOOL /*bOwnMessage*/, BOOL /*bRightAlign*/)
{
    return FALSE; // no menu is registered yet
}

UINT CQVTPContextMenuManager::TrackPopupMenu(HMENU hMenu, int x, int y, CWnd* pWndOwner, BOOL bRightAlign)
{
    const UINT nFlags = TPM_RETURNCMD | TPM_NONOTIFY | (bRightAlign ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
    return (UINT)::TrackPopupMenuEx(hMenu, nFlags, x, y, pWndOwner != NULL ? pWndOwner->GetSafeHwnd() : NULL, NULL);
}

BOOL CQVTPContextMenuManager::LoadState(LPCTSTR /*lpszProfileName*/)
{
    return FALSE;
}

BOOL CQVTPContextMenuManager::SaveState(LPCTSTR /*lpszProfileName*/)
{
    return FALSE;
}

CQVTPMouseManager::CQVTPMouseManager()
{
    g_pQVTPMouseManager = this;
}

CQVTPMouseManager::~CQVTPMouseManager()
{
    if (g_pQVTPMouseManager == this)
        g_pQVTPMouseManager = NULL;
}

UINT CQVTPMouseManager::GetDoubleClickCommand(int /*iViewId*/) const
{
    return 0;
}

BOOL CQVTPMouseManager::LoadState(LPCTSTR /*lpszProfileName*/)
{
    return FALSE;
}

BOOL CQVTPMouseManager::SaveState(LPCTSTR /*lpszProfileName*/)
{
    return FALSE;
}
