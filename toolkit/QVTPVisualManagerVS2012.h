// The VS2012 look, whose style the VS2013 look shares. Only its place in the class tree
// and its style switch are declared so far; the theme's component completes it.
#pragma once

#include "QVTPVisualManagerVS2010.h"

class CQVTPVisualManagerVS2012 : public CQVTPVisualManagerVS2010
{
    DECLARE_DYNCREATE(CQVTPVisualManagerVS2012)
public:
    CQVTPVisualManagerVS2012() {}

    // 0 light, 1 dark, 2 blue; shared with the VS2013 look.
    static int Style;
    static void SetStyle(int nStyle);
};
