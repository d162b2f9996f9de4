// Pinned colours for the Office XP chain: the classic grey face and a white window, so the
// colour mixes can be checked against hand-computed channels.
#ifndef VORNA_TESTS_TOOLKIT_THEMES_CHAIN_OFFICE_CHAIN_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_THEMES_CHAIN_OFFICE_CHAIN_FIXTURE_H

#include "theme_fixture.h"

#include "QVTPPopupMenu.h"
#include "QVTPToolbarMenuButton.h"

namespace chain
{
const COLORREF Grey192 = RGB(192, 192, 192);
const COLORREF White = RGB(255, 255, 255);
const COLORREF DkShadow = RGB(40, 41, 42);
} // namespace chain

class ChainTest : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        CQVTPGlobalData& g = qvtpGlobalData;
        g.ColorBarFace = chain::Grey192;
        g.ColorBarWindow = chain::White;
        g.ColorBtnDkShadow = chain::DkShadow;
        g.ColorBarLight = RGB(223, 224, 225);
        Rebrush(g.BrushBarFace, chain::Grey192);
    }
};

// A toolbar window at (100, 100) with a menu button at its client (0, 0, 20, 20), and the
// button's menu, once opened, just below it.
struct DroppedMenuButton
{
    CWnd toolbar;
    CQVTPToolbarMenuButton button;
    CQVTPPopupMenu menu;

    bool Open()
    {
        if (!toolbar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_VISIBLE, CRect(100, 100, 200, 120), NULL,
                              0))
            return false;
        button.m_pWndParent = &toolbar;
        button.m_rect = CRect(0, 0, 20, 20);
        if (!menu.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_VISIBLE, CRect(100, 120, 200, 220), NULL, 0))
            return false;
        // A popup sizes itself to its items when it is made: put it back below the button.
        menu.SetWindowPos(NULL, 100, 120, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        menu.m_pParentBtn = &button;
        button.m_pPopupMenu = &menu;
        CQVTPPopupMenu::m_pActivePopupMenu = &menu;
        return true;
    }
    void Close()
    {
        CQVTPPopupMenu::m_pActivePopupMenu = NULL;
        button.m_pPopupMenu = NULL;
        menu.m_pParentBtn = NULL;
        if (menu.GetSafeHwnd() != NULL)
            menu.DestroyWindow();
        if (toolbar.GetSafeHwnd() != NULL)
            toolbar.DestroyWindow();
    }
    ~DroppedMenuButton() { Close(); }
};

#endif  // VORNA_TESTS_TOOLKIT_THEMES_CHAIN_OFFICE_CHAIN_FIXTURE_H
