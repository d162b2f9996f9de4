// The calculator bar shown in a popup, as a toolbar button's drop-down or as a dialog
// control. Declared with what the themes test (its class); completed by its own component.
#pragma once

#include "QVTPPopupMenuBar.h"

class CQVTPCalculator : public CQVTPPopupMenuBar
{
    DECLARE_DYNAMIC(CQVTPCalculator)
public:
    CQVTPCalculator() {}
};
