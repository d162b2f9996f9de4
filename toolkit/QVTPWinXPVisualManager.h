// The native Windows look. Only its place in the class tree and its tab switch are
// declared so far; the theme's component completes it.
#pragma once

#include "QVTPVisualManagerXP.h"

class CQVTPWinXPVisualManager : public CQVTPVisualManagerXP
{
    DECLARE_DYNCREATE(CQVTPWinXPVisualManager)
public:
    CQVTPWinXPVisualManager() {}

    // Tab areas, tabs, tab buttons and the active tab's colour area drawn through the
    // Windows theme; theme number 0 turns it on and nothing turns it off.
    static BOOL ThemedTabs;
};
