// The VS2013 look (styles set through the VS2012 class). Only its place in the class tree
// is declared so far; the theme's component completes it.
#pragma once

#include "QVTPVisualManagerVS2012.h"

class CQVTPVisualManagerVS2013 : public CQVTPVisualManagerVS2012
{
    DECLARE_DYNCREATE(CQVTPVisualManagerVS2013)
public:
    CQVTPVisualManagerVS2013() {}
};
