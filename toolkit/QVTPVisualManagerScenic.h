// The Windows 7 "Scenic" look. Only its place in the class tree is declared so far; the
// theme's component completes it.
#pragma once

#include "QVTPWinXPVisualManager.h"

class CQVTPVisualManagerScenic : public CQVTPWinXPVisualManager
{
    DECLARE_DYNCREATE(CQVTPVisualManagerScenic)
public:
    CQVTPVisualManagerScenic() {}
};
