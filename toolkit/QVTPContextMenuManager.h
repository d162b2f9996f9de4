// The registry of context menus shown as toolkit popup menus. Declared with its
// registration, the show and the state load and save the workspace calls; the toolbars
// and menus component completes it.
#pragma once

#include <afx.h>

class CWnd;

class CQVTPContextMenuManager : public CObject
{
public:
    // The constructor registers the manager process-wide, the destructor clears that.
    CQVTPContextMenuManager();
    ~CQVTPContextMenuManager() override;

    virtual BOOL ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                               BOOL bRightAlign = FALSE);
    // Shows a menu modally and answers the chosen command, 0 for none (the tab windows'
    // tabs list). Completed by its own component; until then a system menu.
    virtual UINT TrackPopupMenu(HMENU hMenu, int x, int y, CWnd* pWndOwner, BOOL bRightAlign = FALSE);
    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL);
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL);
};

// The context menu manager, or null while none exists.
extern CQVTPContextMenuManager* g_pQVTPContextMenuManager;
