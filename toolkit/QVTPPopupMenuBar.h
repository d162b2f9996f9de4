// The item list hosted by a popup menu. Declared with what dialogs use while a menu is
// open; the menus component completes it.
#pragma once

#include "QVTPToolBar.h"

class CQVTPPopupMenuBar : public CQVTPToolBar
{
    DECLARE_DYNAMIC(CQVTPPopupMenuBar)
public:
    CQVTPPopupMenuBar() : m_bKeyPassThrough(FALSE), m_pMenuBarLink(NULL) {}

    // Cancels a sub-menu scheduled to open (the bar's delay timer, id 2).
    void CloseDelayedSubMenu();
    // The bar of the active menu chain whose window holds the screen point, or null.
    static CQVTPPopupMenuBar* FindBarUnderPoint(CPoint ptScreen);

    BOOL m_bKeyPassThrough; // keys reach the control that opened a drop-down list
    // The owner menu asks for a window-coloured background.
    BOOL m_bWindowBackground = FALSE;
    CObject* m_pMenuBarLink;

    // The image gutter (completed by its own component): its width, 0 for a bar without
    // one; the flags for no gutter and for a gutter that runs the full client height.
    virtual int GetGutterWidth() const;
    BOOL m_bNoImageGutter = FALSE;
    BOOL m_bFullHeightGutter = FALSE;
};
