// The one map from commands to button images. Declared with the state load and save the
// workspace calls; the toolbars and menus component completes it.
#pragma once

#include <afx.h>

class CQVTPCommandManager
{
public:
    static CQVTPCommandManager* GetInstance();

    // "%sQVTCommandManager" below the path: "CommandsWithoutImages", "MenuUserImages".
    BOOL LoadState(LPCTSTR lpszProfileName);
    BOOL SaveState(LPCTSTR lpszProfileName);
};
