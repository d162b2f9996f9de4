// A toolbar button that opens a popup menu. Declared with what dialogs read of the
// button that opened the active menu; the toolbars component completes it.
#pragma once

#include "QVTPToolBar.h"

class CQVTPToolbarMenuButton : public CQVTPToolbarButton
{
    DECLARE_DYNAMIC(CQVTPToolbarMenuButton)
public:
    CQVTPToolbarMenuButton() {}
    virtual ~CQVTPToolbarMenuButton() {}

    // The bar the button sits on and its place there are the base's m_pWndParent, m_rect.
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
