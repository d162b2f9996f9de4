// Registration of the mouse manager (the tear-off registry lives with the menus, the
// user-tools, keyboard and context menu managers with the toolbars). Its bindings and
// settings come with the toolbars and menus component; until then it holds nothing, loads
// and saves nothing and answers FALSE.
#include "QVTPMouseManager.h"

CQVTPMouseManager* g_pQVTPMouseManager = NULL;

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
