// The Carbon look. Only its place in the class tree is declared so far; the theme's
// component completes it.
#pragma once

#include "QVTPVisualManager2007.h"

class CQVTPVisualManagerCarbon : public CQVTPVisualManager2007
{
    DECLARE_DYNCREATE(CQVTPVisualManagerCarbon)
public:
    CQVTPVisualManagerCarbon() {}
};
