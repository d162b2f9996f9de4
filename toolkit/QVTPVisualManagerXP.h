// The Office XP look. Only its place in the class tree is declared so far; the theme's
// component completes it.
#pragma once

#include "QVTPVisualManager.h"

class CQVTPVisualManagerXP : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(CQVTPVisualManagerXP)
public:
    CQVTPVisualManagerXP() {}
};
