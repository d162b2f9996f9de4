// The VS2008 look. Only its place in the class tree is declared so far; the theme's
// component completes it.
#pragma once

#include "QVTPVisualManagerVS2005.h"

class CQVTPVisualManagerVS2008 : public CQVTPVisualManagerVS2005
{
    DECLARE_DYNCREATE(CQVTPVisualManagerVS2008)
public:
    CQVTPVisualManagerVS2008() {}
};
