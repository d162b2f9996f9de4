// Popup menus opened from a dialog: clicks, moves, keys, accelerators and the hook.
#include "test_support.h"

#include "QVTPPopupMenu.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPWorkspace.h"

#include <gtest/gtest.h>

namespace
{
// A popup menu window that records what it is told instead of closing. Like every frame
// it deletes itself with its window.
class CTestMenu : public CQVTPPopupMenu
{
public:
    int nCloses = 0;
    int nWheels = 0;
    std::vector<WPARAM> keys;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEWHEEL)
        {
            nWheels++;
            return 0;
        }
        if (message == WM_CLOSE)
        {
            nCloses++;
            return 0;
        }
        if (message == WM_KEYDOWN)
        {
            keys.push_back(wParam);
            return 0;
        }
        return CQVTPPopupMenu::WindowProc(message, wParam, lParam);
    }
};

class CTestToolBar : public CQVTPToolBar
{
};

class CTestBackstageView : public CQVTPRibbonBackstageView
{
public:
    int nCloses = 0;

protected:
    void PostNcDestroy() override {} // on the stack: the view deletes itself otherwise
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE)
        {
            nCloses++;
            return 0;
        }
        return CQVTPRibbonBackstageView::WindowProc(message, wParam, lParam);
    }
};

class PopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dlg.m_bBind = FALSE;
        dlg.EnableThemePainting(TRUE, FALSE);
        ASSERT_TRUE(CreateShown(dlg, IDD_THEMED, 100, 100));
        // The menu at (700, 100) - (800, 250), with a 4-pixel shadow strip.
        pMenu = new CTestMenu;
        pMenu->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), _T("menu"), WS_POPUP | WS_VISIBLE,
                        CRect(700, 100, 800, 250), NULL, 0);
        // A popup sizes itself to its (empty) item list when created: back to the test's place.
        pMenu->SetWindowPos(NULL, 700, 100, 100, 150, SWP_NOZORDER | SWP_NOACTIVATE);
        pMenu->m_iShadowSize = 4;
        dlg.SetActivePopupMenu(pMenu);
    }
    void TearDown() override
    {
        dlg.SetActivePopupMenu(NULL);
        pMenu->m_pParentBtn = NULL;
        pMenu->DestroyWindow();
        dlg.DestroyWindow();
    }
    // A message as the dialog's pre-translation sees it.
    BOOL Pre(UINT message, WPARAM wParam, CPoint ptClientOrScreen, HWND hWnd = NULL)
    {
        MSG msg = {};
        msg.hwnd = hWnd != NULL ? hWnd : dlg.m_hWnd;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = MAKELPARAM(ptClientOrScreen.x, ptClientOrScreen.y);
        return dlg.PreTranslateMessage(&msg);
    }
    CPoint ClientOf(CPoint ptScreen)
    {
        dlg.ScreenToClient(&ptScreen);
        return ptScreen;
    }
    ThemeScope theme;
    CThemedTestDlg dlg;
    CTestMenu* pMenu = NULL;
    CTestMenu& menu() { return *pMenu; }
};
} // namespace

TEST_F(PopupTest, HookServesTheDialogWhileTheMenuIsOpen)
{
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), pMenu);
    EXPECT_NE(CQVTPDlgImpl::m_hookMouse, (HHOOK)NULL);
    EXPECT_EQ(CQVTPDlgImpl::m_pMenuDlgImpl, &dlg.GetImpl());
    dlg.SetActivePopupMenu(NULL);
    EXPECT_EQ(CQVTPDlgImpl::m_hookMouse, (HHOOK)NULL);
    EXPECT_EQ(CQVTPDlgImpl::m_pMenuDlgImpl, (CQVTPDlgImpl*)NULL);
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), (CQVTPPopupMenu*)NULL);
}

TEST_F(PopupTest, ClicksOutsideCloseTheMenuAndShadowStripClicksAreConsumed)
{
    // Outside the menu: closed, and the click goes on to its target.
    EXPECT_FALSE(Pre(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(20, 20)));
    EXPECT_EQ(menu().nCloses, 1);
    // On the right shadow strip and the bottom one: closed and consumed.
    EXPECT_TRUE(dlg.GetImpl().ClosePopupOnClick(CPoint(798, 150)));
    EXPECT_TRUE(dlg.GetImpl().ClosePopupOnClick(CPoint(750, 248)));
    EXPECT_EQ(menu().nCloses, 3);
    // Inside: left alone.
    EXPECT_FALSE(dlg.GetImpl().ClosePopupOnClick(CPoint(750, 150)));
    EXPECT_EQ(menu().nCloses, 3);
    // While toolbars are customised nothing happens.
    CQVTPToolBar::s_bCustomizeMode = TRUE;
    EXPECT_FALSE(dlg.GetImpl().ClosePopupOnClick(CPoint(798, 150)));
    CQVTPToolBar::s_bCustomizeMode = FALSE;
    EXPECT_EQ(menu().nCloses, 3);
}

TEST_F(PopupTest, TheHookClosesTheMenuOnPressesOutsideTheDialog)
{
    MOUSEHOOKSTRUCT mhs = {};
    // The cursor over the menu's right shadow strip, outside the dialog.
    ::SetCursorPos(798, 150);
    mhs.pt = CPoint(798, 150);
    CQVTPDlgImpl::MouseHookProc(HC_ACTION, WM_LBUTTONDOWN, (LPARAM)&mhs);
    EXPECT_EQ(menu().nCloses, 1);
    // Moves are not looked at; presses inside the dialog are left to its pre-translation.
    CQVTPDlgImpl::MouseHookProc(HC_ACTION, WM_MOUSEMOVE, (LPARAM)&mhs);
    CRect rect;
    dlg.GetWindowRect(rect);
    ::SetCursorPos(rect.left + 30, rect.top + 60);
    CQVTPDlgImpl::MouseHookProc(HC_ACTION, WM_LBUTTONDOWN, (LPARAM)&mhs);
    EXPECT_EQ(menu().nCloses, 1);
}

TEST_F(PopupTest, ClickOnTheOpeningButtonIsConsumed)
{
    CTestToolBar bar;
    bar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), &dlg, 500);
    CQVTPToolbarMenuButton button;
    button.m_pWndParent = &bar;
    button.m_rect = CRect(10, 2, 40, 28);
    menu().m_pParentBtn = &button;

    CPoint pt(20, 10);
    bar.ClientToScreen(&pt);
    EXPECT_TRUE(dlg.GetImpl().ClosePopupOnClick(pt));
    EXPECT_EQ(menu().nCloses, 1); // the button toggles the menu
    menu().m_pParentBtn = NULL;
    bar.DestroyWindow();
}

TEST_F(PopupTest, MovesOutsideTheMenuChainAreSwallowed)
{
    EXPECT_TRUE(Pre(WM_MOUSEMOVE, 0, CPoint(20, 20)));
    EXPECT_FALSE(dlg.GetImpl().OnPopupMouseMove(CPoint(750, 150)));
    dlg.SetActivePopupMenu(NULL);
    EXPECT_FALSE(Pre(WM_MOUSEMOVE, 0, CPoint(20, 20)));
}

TEST_F(PopupTest, KeysGoToTheMenuAndAltClosesIt)
{
    EXPECT_TRUE(Pre(WM_KEYDOWN, VK_DOWN, CPoint(0, 0)));
    EXPECT_EQ(menu().keys, std::vector<WPARAM>({VK_DOWN}));
    EXPECT_TRUE(Pre(WM_SYSKEYDOWN, VK_MENU, CPoint(0, 0)));
    EXPECT_EQ(menu().nCloses, 1);
    MSG msg = {dlg.m_hWnd, WM_SYSKEYUP, VK_MENU, 0};
    EXPECT_TRUE(dlg.GetImpl().ProcessMessage(&msg));
    dlg.SetActivePopupMenu(NULL);
    EXPECT_FALSE(dlg.GetImpl().ProcessMessage(&msg));
}

TEST_F(PopupTest, AcceleratorClosesTheMenuWithEscapeAndIsCounted)
{
    const UINT nBefore = CQVTPToolBar::GetCommandUsage(40001);
    EXPECT_TRUE(dlg.GetImpl().OnCommand(MAKEWPARAM(40001, 1), 0));
    EXPECT_EQ(menu().keys, std::vector<WPARAM>({VK_ESCAPE}));
    EXPECT_EQ(CQVTPToolBar::GetCommandUsage(40001), nBefore + 1);
    // Menu and button commands are not looked at.
    EXPECT_FALSE(dlg.GetImpl().OnCommand(MAKEWPARAM(40001, 0), 0));
    EXPECT_EQ(CQVTPToolBar::GetCommandUsage(40001), nBefore + 1);
    // Without a menu and without user tools the command goes on.
    dlg.SetActivePopupMenu(NULL);
    EXPECT_FALSE(dlg.GetImpl().OnCommand(MAKEWPARAM(40001, 1), 0));
}

TEST_F(PopupTest, WheelGoesToAScrollableMenuOrThroughTheWorkspace)
{
    MSG msg = {dlg.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0};
    // An open menu takes the wheel: forwarded only when it scrolls, consumed either way.
    EXPECT_TRUE(dlg.GetImpl().ProcessMessage(&msg));
    EXPECT_EQ(menu().nWheels, 0);
    menu().m_bScrollable = TRUE;
    EXPECT_TRUE(dlg.GetImpl().ProcessMessage(&msg));
    EXPECT_EQ(menu().nWheels, 1);

    // Without a menu the workspace decides whether the window under the cursor gets it.
    dlg.SetActivePopupMenu(NULL);
    CRect rect;
    dlg.GetWindowRect(rect);
    ::SetCursorPos(rect.left + 30, rect.bottom - 10);
    EXPECT_FALSE(dlg.GetImpl().ProcessMessage(&msg));
    CQVTPWorkspace workspace;
    EXPECT_FALSE(dlg.GetImpl().ProcessMessage(&msg));
    workspace.m_bRouteMouseWheel = TRUE;
    EXPECT_TRUE(dlg.GetImpl().ProcessMessage(&msg));
}

TEST_F(PopupTest, DestroyedDialogIsForgottenByTheHook)
{
    dlg.DestroyWindow();
    EXPECT_EQ(CQVTPDlgImpl::m_pMenuDlgImpl, (CQVTPDlgImpl*)NULL);
    EXPECT_NE(CQVTPDlgImpl::m_hookMouse, (HHOOK)NULL); // until the menu reports its closing
}

TEST(BackstagePage, HomeAndEscapeGoToTheBackstageView)
{
    ThemeScope theme;
    CTestBackstageView view;
    view.CreateEx(0, AfxRegisterWndClass(0), _T("backstage"), WS_POPUP | WS_VISIBLE, CRect(50, 50, 450, 350), NULL,
                  0);
    CQVTPDialog page;
    page.EnableThemePainting(TRUE, FALSE);
    page.SetBackstageMode();
    ASSERT_TRUE(page.Create(IDD_CHILDPAGE, &view));
    PumpMessages();

    MSG msg = {page.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(page.PreTranslateMessage(&msg));
    EXPECT_EQ(view.nCloses, 1);
    // Home moves the focus to the view, except from an edit box.
    const HWND hEdit = ::GetDlgItem(page.m_hWnd, IDC_EDIT);
    ::SetFocus(hEdit);
    ASSERT_EQ(::GetFocus(), hEdit);
    msg.wParam = VK_HOME;
    EXPECT_FALSE(page.GetImpl().ProcessMessage(&msg));
    ::SetFocus(NULL);
    EXPECT_TRUE(page.GetImpl().ProcessMessage(&msg));
    EXPECT_EQ(::GetFocus(), view.m_hWnd);
    // Cancel closes the parent; OK does nothing.
    page.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(view.nCloses, 2);
    EXPECT_TRUE(::IsWindow(page.m_hWnd));
    page.DestroyWindow();
    view.DestroyWindow();
}
