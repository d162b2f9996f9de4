// The VS2010 look. Only its place in the class tree is declared so far; the theme's
// component completes it.
#pragma once

#include "QVTPVisualManagerVS2008.h"

class CQVTPVisualManagerVS2010 : public CQVTPVisualManagerVS2008
{
    DECLARE_DYNCREATE(CQVTPVisualManagerVS2010)
public:
    CQVTPVisualManagerVS2010() {}
};
