// Tabbed panes. Declared with the class-wide switch the docking utilities read; the panes
// component completes them.
#pragma once

#include "QVTPDockingControlBar.h"

class CQVTPBaseTabbedBar : public CQVTPDockingControlBar
{
    DECLARE_DYNAMIC(CQVTPBaseTabbedBar)
public:
    CQVTPBaseTabbedBar() {}
};

class CQVTPTabbedControlBar : public CQVTPBaseTabbedBar
{
    DECLARE_DYNAMIC(CQVTPTabbedControlBar)
public:
    CQVTPTabbedControlBar() {}

    // Gives every tabbed pane the tab style of the current theme.
    static void ResetAllTabStyles();

    // Window-region mode of the docking layout; off unless an application turns it on.
    static BOOL DockingWindowRegionMode;
};
