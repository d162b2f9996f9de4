// The bar that hosts a month calendar (in a popup menu or as a dialog control). Declared with
// what the themes test (its class); completed by its own component.
#pragma once

#include "QVTPToolBar.h"

class CQVTPCalendarBar : public CQVTPToolBar
{
    DECLARE_DYNAMIC(CQVTPCalendarBar)
public:
    CQVTPCalendarBar() {}
};
