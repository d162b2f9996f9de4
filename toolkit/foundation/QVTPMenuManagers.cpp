// Registration of the keyboard, context menu, mouse and user-tools managers and the
// tear-off registry. Their tables and settings come with the toolbars and menus
// component; until then they hold nothing, load and save nothing and answer FALSE.
#include "QVTPContextMenuManager.h"
#include "QVTPKeyboardManager.h"
#include "QVTPMouseManager.h"
#include "QVTPTearOffRegistry.h"
#include "QVTPUserToolsManager.h"

CQVTPKeyboardManager* g_pQVTPKeyboardManager = NULL;
CQVTPContextMenuManager* g_pQVTPContextMenuManager = NULL;
CQVTPMouseManager* g_pQVTPMouseManager = NULL;
CQVTPUserToolsManager* g_pQVTPUserToolsManager = NULL;
CQVTPTearOffRegistry* g_pQVTPTearOffRegistry = NULL;

CQVTPKeyboardManager::CQVTPKeyboardManager()
{
    g_pQVTPKeyboardManager = this;
}

CQVTPKeyboardManager::~CQVTPKeyboardManager()
{
    if (g_pQVTPKeyboardManager == this)
        g_pQVTPKeyboardManager = NULL;
}

BOOL CQVTPKeyboardManager::LoadState(LPCTSTR /*lpszProfileName*/, CFrameWnd* /*pDefaultFrame*/)
{
    return FALSE;
}

BOOL CQVTPKeyboardManager::SaveState(LPCTSTR /*lpszProfileName*/, CFrameWnd* /*pDefaultFrame*/)
{
    return FALSE;
}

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

CQVTPUserToolsManager::CQVTPUserToolsManager()
{
    g_pQVTPUserToolsManager = this;
}

CQVTPUserToolsManager::~CQVTPUserToolsManager()
{
    if (g_pQVTPUserToolsManager == this)
        g_pQVTPUserToolsManager = NULL;
}

BOOL CQVTPUserToolsManager::InvokeTool(UINT /*uiCmdId*/)
{
    return FALSE;
}

BOOL CQVTPUserToolsManager::LoadState(LPCTSTR /*lpszProfileName*/)
{
    return FALSE;
}

BOOL CQVTPUserToolsManager::SaveState(LPCTSTR /*lpszProfileName*/)
{
    return FALSE;
}

CQVTPTearOffRegistry::CQVTPTearOffRegistry()
{
    g_pQVTPTearOffRegistry = this;
}

CQVTPTearOffRegistry::~CQVTPTearOffRegistry()
{
    if (g_pQVTPTearOffRegistry == this)
        g_pQVTPTearOffRegistry = NULL;
}
