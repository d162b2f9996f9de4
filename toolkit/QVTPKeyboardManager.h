// Editable, persistent accelerator tables. Declared with its registration and the state
// load and save the workspace calls; the toolbars and menus component completes it.
#pragma once

#include <afx.h>

class CFrameWnd;

class CQVTPKeyboardManager : public CObject
{
public:
    // The constructor registers the manager process-wide, the destructor clears that.
    CQVTPKeyboardManager();
    ~CQVTPKeyboardManager() override;

    BOOL LoadState(LPCTSTR lpszProfileName = NULL, CFrameWnd* pDefaultFrame = NULL);
    BOOL SaveState(LPCTSTR lpszProfileName = NULL, CFrameWnd* pDefaultFrame = NULL);
};

// The keyboard manager, or null while none exists.
extern CQVTPKeyboardManager* g_pQVTPKeyboardManager;
