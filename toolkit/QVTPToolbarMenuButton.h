// A toolbar button that opens a popup menu. Declared with what dialogs read of the
// button that opened the active menu; the toolbars component completes it.
#pragma once

#include <afxwin.h>

class CQVTPToolbarMenuButton : public CObject
{
public:
    CQVTPToolbarMenuButton() : m_pWndParent(NULL) {}
    virtual ~CQVTPToolbarMenuButton() {}

    CWnd* m_pWndParent; // the toolbar the button sits on
    CRect m_rect;       // in that toolbar's client coordinates
};
