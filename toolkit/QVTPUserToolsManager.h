// User-defined external tools bound to commands. Declared with its registration and what
// the workspace calls; the toolbars and menus component completes it.
#pragma once

#include <afx.h>

class CQVTPUserToolsManager : public CObject
{
public:
    // The constructor registers the manager process-wide, the destructor clears that.
    CQVTPUserToolsManager();
    ~CQVTPUserToolsManager() override;

    // Runs the tool bound to the command; FALSE when none is.
    BOOL InvokeTool(UINT uiCmdId);
    BOOL LoadState(LPCTSTR lpszProfileName = NULL);
    BOOL SaveState(LPCTSTR lpszProfileName = NULL);
};

// The user-tools manager, or null: nothing in the system creates one.
extern CQVTPUserToolsManager* g_pQVTPUserToolsManager;
