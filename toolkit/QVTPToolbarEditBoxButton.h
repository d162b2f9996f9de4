// An edit box on a toolbar. Declared with the option the themes read; the toolbars
// component completes it.
#pragma once

#include "QVTPToolBar.h"

class CQVTPToolbarEditBoxButton : public CQVTPToolbarButton
{
public:
    CQVTPToolbarEditBoxButton() {}

    // Edit boxes drawn with a flat one-pixel frame instead of the sunken edge (the
    // default).
    static BOOL IsFlatMode() { return s_bFlat; }
    static void SetFlatMode(BOOL bFlat = TRUE) { s_bFlat = bFlat; }

    static inline BOOL s_bFlat = TRUE;
};
