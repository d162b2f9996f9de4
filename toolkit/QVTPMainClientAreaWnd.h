// The MDI client area of the toolkit's MDI frame, which arranges MDI children in tab groups.
// Declared with what the tab window asks (whether its parent is the client area); completed
// by its own component.
#pragma once

#include <afxwin.h>

class CQVTPMainClientAreaWnd : public CWnd
{
    DECLARE_DYNAMIC(CQVTPMainClientAreaWnd)
public:
    CQVTPMainClientAreaWnd() {}
};
