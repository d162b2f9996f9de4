// The splitter between docked panes. Only its run-time class is needed so far; the panes
// component completes it.
#pragma once

#include "QVTPBaseControlBar.h"

class CQVTPSlider : public CQVTPBaseControlBar
{
    DECLARE_DYNAMIC(CQVTPSlider)
public:
    CQVTPSlider() {}
    // The first pane of the slider's container: an auto-hide slider stands for its pane.
    virtual CQVTPBaseControlBar* GetFirstBar() const { return NULL; }
};
