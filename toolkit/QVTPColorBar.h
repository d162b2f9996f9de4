// The grid of colour cells shown as a popup, a toolbar button's palette or a dialog control.
// Declared with what the themes test (its class); completed by its own component.
#pragma once

#include "QVTPPopupMenuBar.h"

class CQVTPColorBar : public CQVTPPopupMenuBar
{
    DECLARE_DYNAMIC(CQVTPColorBar)
public:
    CQVTPColorBar() {}
};
