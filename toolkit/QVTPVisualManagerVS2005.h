// The VS2005 look. Only its place in the class tree is declared so far; the theme's
// component completes it.
#pragma once

#include "QVTPVisualManager2003.h"

class CQVTPVisualManagerVS2005 : public CQVTPVisualManager2003
{
    DECLARE_DYNCREATE(CQVTPVisualManagerVS2005)
public:
    CQVTPVisualManagerVS2005() {}
};
