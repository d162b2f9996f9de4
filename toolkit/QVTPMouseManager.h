// Commands bound to mouse double-clicks in views. Declared with its registration and what
// the workspace calls; the toolbars and menus component completes it.
#pragma once

#include <afx.h>

class CQVTPMouseManager : public CObject
{
public:
    // The constructor registers the manager process-wide, the destructor clears that.
    CQVTPMouseManager();
    ~CQVTPMouseManager() override;

    // The command bound to the view's double-click, or 0.
    UINT GetDoubleClickCommand(int iViewId) const;
    BOOL LoadState(LPCTSTR lpszProfileName = NULL);
    BOOL SaveState(LPCTSTR lpszProfileName = NULL);
};

// The mouse manager, or null: nothing in the system creates one.
extern CQVTPMouseManager* g_pQVTPMouseManager;
