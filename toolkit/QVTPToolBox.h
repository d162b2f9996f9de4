// The toolbox: panes of tool pages. Only the page is declared so far, with what the themes
// test (its class); completed by its own component.
#pragma once

#include "QVTPControlBar.h"

class CQVTPToolBoxPage : public CQVTPControlBar
{
    DECLARE_DYNAMIC(CQVTPToolBoxPage)
public:
    CQVTPToolBoxPage() {}
};
