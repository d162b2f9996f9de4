// The docking pane. Declared with what the foundation needs (it is a dockable pane, and
// the rebar band restore sets its remembered visibility); the panes component completes it.
#pragma once

#include "QVTPControlBar.h"

class CQVTPDockingControlBar : public CQVTPControlBar
{
    DECLARE_DYNAMIC(CQVTPDockingControlBar)
public:
    CQVTPDockingControlBar() {}

    BOOL IsDockablePane() const override { return TRUE; }
};
