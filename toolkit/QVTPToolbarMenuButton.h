// A toolbar button that opens a popup menu. Declared with what dialogs read of the
// button that opened the active menu; the toolbars component completes it.
#pragma once

#include "QVTPToolBar.h"

class CQVTPToolbarMenuButton : public CQVTPToolbarButton
{
    DECLARE_DYNAMIC(CQVTPToolbarMenuButton)
public:
    CQVTPToolbarMenuButton() : m_pWndParent(NULL) {}
    virtual ~CQVTPToolbarMenuButton() {}

    CWnd* m_pWndParent; // the toolbar the button sits on
    CRect m_rect;       // in that toolbar's client coordinates
    // With the theme's flat border look the button may draw its own border: TRUE when it did.
    virtual BOOL OnDrawOwnBorder(CDC* pDC, CRect rect, int state) { return FALSE; }
};

// The customize button at the end of a toolbar (completed by its own component).
class CQVTPCustomizeMenuButton : public CQVTPToolbarMenuButton
{
    DECLARE_DYNAMIC(CQVTPCustomizeMenuButton)
public:
    CQVTPCustomizeMenuButton() {}
};

// The chevron, a menu button too, comes with the menu buttons.
#include "QVTPCustomizeButton.h"
