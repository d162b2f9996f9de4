// The Office 2003 look. Only its place in the class tree is declared so far; the theme's
// component completes it.
#pragma once

#include "QVTPVisualManagerXP.h"

class CQVTPVisualManager2003 : public CQVTPVisualManagerXP
{
    DECLARE_DYNCREATE(CQVTPVisualManager2003)
public:
    CQVTPVisualManager2003() {}
};
