// User-defined tools bound to commands. Declared with what dialogs call; the toolbars
// and menus component completes it (tool list, editing, storage).
#pragma once

#include <afxwin.h>

class CQVTPUserToolsManager : public CObject
{
public:
    CQVTPUserToolsManager() {}
    virtual ~CQVTPUserToolsManager() {}

    // Runs the tool bound to the command; FALSE when no tool has it (no tools yet).
    BOOL InvokeTool(UINT nCmdId);
};

// Made by the workspace when user tools are enabled; null otherwise.
extern CQVTPUserToolsManager* qvtpUserToolsManager;
