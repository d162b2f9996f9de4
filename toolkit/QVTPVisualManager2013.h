// The Office 2013 look. Only its place in the class tree and its style switch are declared
// so far; the theme's component completes it.
#pragma once

#include "QVTPVisualManagerVS2012.h"

class CQVTPVisualManager2013 : public CQVTPVisualManagerVS2012
{
    DECLARE_DYNCREATE(CQVTPVisualManager2013)
public:
    CQVTPVisualManager2013() {}

    // 0 white, 1 light grey, 2 dark grey.
    static int Style;
    static void SetStyle(int nStyle);
};
