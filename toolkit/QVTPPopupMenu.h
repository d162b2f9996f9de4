// The toolkit's popup menu. Declared with what dialogs use while a menu opened from
// them is open (the active menu, its hit test, its bar and the button that opened it);
// the menus component completes it.
#pragma once

#include <afxframe.h>

#include "QVTPPopupMenuBar.h"

class CQVTPToolbarMenuButton;

class CQVTPPopupMenu : public CMiniFrameWnd
{
    DECLARE_DYNAMIC(CQVTPPopupMenu)
public:
    CQVTPPopupMenu() : m_pParentBtn(NULL), m_iShadowSize(0), m_bScrollable(FALSE) {}

    // The open menu, or null when none is open or its window has gone.
    static CQVTPPopupMenu* GetActiveMenu();
    // 4 outside, 1 right shadow strip, 2 bottom shadow strip, 5 tear-off strip, 0 inside.
    int HitTestPoint(CPoint ptScreen) const;
    CQVTPPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    // Opens the menu of the given items at a screen point over the parent. Completed by its
    // own component; until then no menu opens and the answer is FALSE.
    virtual BOOL Create(CWnd* /*pWndParent*/, int /*x*/, int /*y*/, HMENU /*hMenu*/, BOOL /*bLocked*/ = FALSE,
                        BOOL /*bOwnMessage*/ = FALSE)
    {
        return FALSE;
    }
    CObject* GetMenuBarLink() const { return m_wndMenuBar.m_pMenuBarLink; }
    CQVTPToolbarMenuButton* GetParentButton() const { return m_pParentBtn; }
    BOOL IsScrollable() const { return m_bScrollable; }

    static CQVTPPopupMenu* m_pActivePopupMenu;

    CQVTPPopupMenuBar m_wndMenuBar;
    CQVTPToolbarMenuButton* m_pParentBtn;
    int m_iShadowSize;
    CRect m_rectTearOffCaption; // client coordinates; empty without a tear-off strip
    BOOL m_bScrollable;         // the wheel scrolls the menu
    // Where the menu opened from its button: 1 below, 2 above, 3 right, 4 left, 0 unknown.
    int GetDropDirection() const { return m_nDropDirection; }
    int m_nDropDirection = 0;
};
