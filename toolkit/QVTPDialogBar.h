// A docking pane hosting a dialog template. Declared with what the controls layout asks
// of it; the control bars component completes it.
#pragma once

#include "QVTPDockingControlBar.h"

class CQVTPDialogBar : public CQVTPDockingControlBar
{
    DECLARE_DYNAMIC(CQVTPDialogBar)
public:
    CQVTPDialogBar() {}

    // How far the bar's content is scrolled (nothing scrolls yet).
    virtual CSize GetScrollOffset() const { return CSize(0, 0); }
};
