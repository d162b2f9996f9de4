// The resizable, floatable control bar. Only its place in the class tree is declared so
// far; the control bars component completes it.
#pragma once

#include "QVTPBaseControlBar.h"

class CQVTPControlBar : public CQVTPBaseControlBar
{
    DECLARE_DYNAMIC(CQVTPControlBar)
public:
    CQVTPControlBar() {}
};
