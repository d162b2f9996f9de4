// The splitter between docked panes. Only its run-time class is needed so far; the panes
// component completes it.
#pragma once

#include "QVTPBaseControlBar.h"

class CQVTPSlider : public CQVTPBaseControlBar
{
    DECLARE_DYNAMIC(CQVTPSlider)
public:
    CQVTPSlider() {}
};
