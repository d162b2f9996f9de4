// The frames' input routing: mnemonics and Alt reach the menu bar, popup menus are accepted
// or refused before they show, the window list joins the Window menu, bar commands.
#include "frames_fixture.h"

#include "QVTPMenuBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPToolbarMenuButton.h"

using namespace qvtp_frames_test;

namespace
{
HMENU MakeMenu(std::initializer_list<LPCTSTR> items)
{
    HMENU hMenu = ::CreateMenu();
    UINT uiCmd = 200;
    for (LPCTSTR lpszItem : items)
    {
        HMENU hPopup = ::CreatePopupMenu();
        ::AppendMenu(hPopup, MF_STRING, uiCmd++, _T("Item"));
        ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hPopup, lpszItem);
    }
    return hMenu;
}

class InputTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        CQVTPPopupMenu::ResetStatics();
        CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);
    }
    void TearDown() override
    {
        for (HWND hwnd : m_popups)
            if (::IsWindow(hwnd))
                ::DestroyWindow(hwnd);
        CQVTPPopupMenu::ResetStatics();
        FrameTest::TearDown();
    }
    CQVTPMenuBar* AddMenuBar(CFrameWnd* pFrame, CQVTPFrameImpl& impl)
    {
        ::SetMenu(pFrame->GetSafeHwnd(), MakeMenu({_T("&File"), _T("&Edit"), _T("&Window")}));
        return impl.CreateDefaultMenuBar() ? impl.GetMenuBar() : NULL;
    }
    CQVTPPopupMenu* NewPopup(CWnd* pOwner, HMENU hMenu)
    {
        CQVTPPopupMenu* pPopup = new CQVTPPopupMenu;
        pPopup->SetTrackMode(TRUE);
        if (!pPopup->CreateMenuWindow(pOwner, 100, 100, hMenu, FALSE, TRUE))
        {
            // The popup has freed itself with its window.
            return NULL;
        }
        m_popups.push_back(pPopup->GetSafeHwnd());
        return pPopup;
    }
    std::vector<HWND> m_popups;
};
} // namespace

// Alt+letter: a visible menu bar takes its mnemonic; a letter no bar knows is left alone.
// A hidden-mode bar that wants the frame's keys shows for it and stays marked as shown for
// the keyboard.
TEST_F(InputTest, MnemonicsReachTheMenuBar)
{
    CQVTPMenuBar* pMenuBar = AddMenuBar(m_pFrame, m_pFrame->m_Impl);
    ASSERT_NE(pMenuBar, nullptr);
    EXPECT_FALSE(m_pFrame->m_Impl.ProcessMenuChar('Q'));

    pMenuBar->SetHiddenMode(TRUE);
    pMenuBar->ShowWindow(SW_HIDE);
    EXPECT_FALSE(pMenuBar->m_bShownForKeyboard);
    m_pFrame->m_Impl.ProcessMenuChar('E');
    EXPECT_TRUE(pMenuBar->m_bShownForKeyboard);
    EXPECT_TRUE((pMenuBar->GetStyle() & WS_VISIBLE) != 0);
}

// Alt and F10 released go to a menu bar that wants them; other keys only report whether a
// popup menu shows. Without a menu bar nothing is taken.
TEST_F(InputTest, SysKeyUpOfAltOrF10ReachesTheMenuBar)
{
    EXPECT_FALSE(m_pFrame->m_Impl.ProcessSysKeyUp(VK_MENU, 0));
    CQVTPMenuBar* pMenuBar = AddMenuBar(m_pFrame, m_pFrame->m_Impl);
    ASSERT_NE(pMenuBar, nullptr);
    pMenuBar->SetHiddenMode(TRUE);
    pMenuBar->ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_pFrame->m_Impl.ProcessSysKeyUp('A', 0));
    EXPECT_TRUE(m_pFrame->m_Impl.ProcessSysKeyUp(VK_F10, 0));
    EXPECT_TRUE(pMenuBar->m_bShownForKeyboard);
    EXPECT_TRUE((pMenuBar->GetStyle() & WS_VISIBLE) != 0);
}

// The help key is a plain, first press of F1.
TEST(FrameKeys, HelpKeyIsAFirstPlainF1)
{
    struct Case
    {
        UINT message;
        WPARAM key;
        LPARAM lParam;
        bool expected;
    } cases[] = {
        {WM_KEYDOWN, VK_F1, 0, true},
        {WM_KEYDOWN, VK_F1, 1 << 30, false}, // repeat
        {WM_KEYDOWN, VK_F2, 0, false},
        {WM_KEYUP, VK_F1, 0, false},
    };
    for (const Case& c : cases)
    {
        MSG msg = {};
        msg.message = c.message;
        msg.wParam = c.key;
        msg.lParam = c.lParam;
        EXPECT_EQ(CQVTPFrameImpl::IsHelpKey(&msg) != FALSE, c.expected) << c.key << " " << c.lParam;
    }
}

// A popup the frame accepts becomes the active popup and stops being it when it closes; no
// popup shows while smart-docking markers are shown.
TEST_F(InputTest, PopupMenusAreAcceptedAndForgottenWhenTheyClose)
{
    CQVTPPopupMenu* pPopup = NewPopup(m_pFrame, MakeMenu({_T("One"), _T("Two")}));
    ASSERT_NE(pPopup, nullptr);
    CQVTPPopupMenu::m_pActivePopupMenu = NULL;
    EXPECT_TRUE(CQVTPFrameImpl::FrameShowPopupMenu(m_pFrame, pPopup));
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), pPopup);

    m_pFrame->m_dockManager.SetBarsMenuShown(TRUE);
    CQVTPFrameImpl::FrameClosePopupMenu(m_pFrame, pPopup);
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_FALSE(m_pFrame->m_dockManager.IsBarsMenuShown());

    // Another popup closing leaves the active one alone.
    CQVTPPopupMenu::m_pActivePopupMenu = pPopup;
    CQVTPFrameImpl::FrameClosePopupMenu(m_pFrame, NULL);
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), pPopup);

    // A frame of no toolkit kind lets every popup show.
    CFrameWnd plain;
    EXPECT_TRUE(CQVTPFrameImpl::FrameShowPopupMenu(&plain, pPopup));
}

// The toolbars-menu command fills its popup with the frame's bars.
TEST_F(InputTest, ToolbarsMenuCommandListsTheFramesBars)
{
    CQVTPToolBar* pBar = NewToolBar(m_pFrame, 0xE800, {1, 2}, _T("Standard"));
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBarToEdge(pBar, 0xE81B, NULL);
    m_pFrame->m_dockManager.EnableBarsMenu(TRUE);
    m_pFrame->m_Impl.m_uiControlbarsMenuEntryID = 33000;

    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, 33000, _T("Toolbars"));
    CQVTPPopupMenu* pPopup = NewPopup(m_pFrame, hMenu);
    ASSERT_NE(pPopup, nullptr);
    ASSERT_TRUE(m_pFrame->OnShowPopupMenu(pPopup));
    CQVTPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    bool bListed = false;
    for (int i = 0; i < pMenuBar->GetCount(); i++)
        bListed |= pMenuBar->GetButton(i)->m_strText == _T("Standard");
    EXPECT_TRUE(bListed);
    EXPECT_LT(pMenuBar->CommandToIndex(33000), 0);
    EXPECT_TRUE(m_pFrame->m_dockManager.IsBarsMenuShown());
    m_pFrame->m_dockManager.RemoveControlBar(pBar);
    pBar->DestroyWindow();
    delete pBar;
}

// The Window menu of an MDI frame lists the open documents after its commands, the active
// one checked.
TEST_F(InputTest, WindowMenuListsTheOpenDocuments)
{
    CQVTPMDIFrameWnd* pMDI = new CQVTPMDIFrameWnd;
    HMENU hMenu = ::CreateMenu();
    HMENU hWindow = ::CreatePopupMenu();
    ::AppendMenu(hWindow, MF_STRING, 0xE132, _T("&Cascade"));
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hWindow, _T("&Window"));
    ASSERT_TRUE(pMDI->Create(NULL, _T("MDI"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
    ::SetMenu(pMDI->GetSafeHwnd(), hMenu);
    pMDI->m_hmenuWindow = hWindow;
    pMDI->MDISetMenu(CMenu::FromHandle(hMenu), CMenu::FromHandle(hWindow));

    for (LPCTSTR lpszTitle : {_T("Alpha"), _T("Beta")})
    {
        CQVTPMDIChildWnd* pChild = new CQVTPMDIChildWnd;
        ASSERT_TRUE(pChild->Create(NULL, lpszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                                   pMDI));
    }
    pMDI->SendMessage(WM_MDIREFRESHMENU);

    HMENU hShown = ::CreatePopupMenu();
    ::AppendMenu(hShown, MF_STRING, 0xE132, _T("&Cascade"));
    // The popup asks the frame as it opens: the frame appends its window list then.
    CQVTPPopupMenu* pPopup = NewPopup(pMDI, hShown);
    ASSERT_NE(pPopup, nullptr);
    CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
    auto checkList = [&]()
    {
        std::vector<CString> texts;
        CString strChecked;
        for (int i = 0; i < pBar->GetCount(); i++)
        {
            CQVTPToolbarButton* pButton = pBar->GetButton(i);
            if (pButton->m_nID >= 0xFF00)
            {
                texts.push_back(pButton->m_strText);
                if (pButton->m_nStyle & CQVTPToolbarButton::StyleChecked)
                    strChecked = pButton->m_strText;
            }
        }
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_NE(texts[0].Find(_T("Alpha")), -1);
        EXPECT_NE(texts[1].Find(_T("Beta")), -1);
        EXPECT_NE(strChecked.Find(_T("Beta")), -1); // the last created is active
        // Cascade, one separator, the two documents.
        EXPECT_EQ(pBar->GetCount(), 4);
    };
    checkList();
    // A popup is activated again when one of its sub-menus closes: the list is not added
    // a second time.
    ASSERT_TRUE(CQVTPPopupMenu::ActivatePopupMenu(pMDI, pPopup));
    {
        SCOPED_TRACE("activated again");
        checkList();
    }
    pMDI->DestroyWindow();
}

// The bar commands show and hide the bar with the command's id; without such a bar the
// update is left to the next command target.
TEST_F(InputTest, BarCommandsToggleTheBarWithTheirId)
{
    struct RecordingCmdUI : CCmdUI
    {
        int nCheck = -1;
        void SetCheck(int nState) override { nCheck = nState; }
    };
    RecordingCmdUI cmdUI;
    cmdUI.m_nID = 0xE800;
    cmdUI.m_bContinueRouting = FALSE;
    m_pFrame->OnCmdMsg(0xE800, CN_UPDATE_COMMAND_UI, &cmdUI, NULL);
    EXPECT_TRUE(cmdUI.m_bContinueRouting);
    EXPECT_EQ(cmdUI.nCheck, -1);

    CQVTPToolBar* pBar = NewToolBar(m_pFrame, 0xE800, {1}, _T("Standard"));
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBarToEdge(pBar, 0xE81B, NULL);
    RecordingCmdUI shown;
    shown.m_nID = 0xE800;
    EXPECT_TRUE(m_pFrame->OnCmdMsg(0xE800, CN_UPDATE_COMMAND_UI, &shown, NULL));
    EXPECT_EQ(shown.nCheck, 1);
    m_pFrame->SendMessage(WM_COMMAND, 0xE800);
    EXPECT_FALSE(pBar->IsWindowVisible() || (pBar->GetStyle() & WS_VISIBLE) != 0);
    m_pFrame->m_dockManager.RemoveControlBar(pBar);
    pBar->DestroyWindow();
    delete pBar;
}

// With a popup menu open, a click on its bottom shadow strip closes it and is consumed; a
// click inside is left to the popup; a click outside on no view closes it and is passed on.
TEST_F(InputTest, ClicksAroundAnOpenPopupMenu)
{
    CQVTPToolBar::Statics().MenuShadows = TRUE;
    struct Case
    {
        const char* name;
        int nWhere; // 0 bottom shadow strip, 1 inside, 2 outside
        BOOL bConsumed;
        bool bClosed;
    } cases[] = {{"shadow strip", 0, TRUE, true}, {"inside", 1, FALSE, false}, {"outside", 2, FALSE, true}};
    for (const Case& c : cases)
    {
        CQVTPPopupMenu* pPopup = NewPopup(m_pFrame, MakeMenu({_T("One"), _T("Two")}));
        ASSERT_NE(pPopup, nullptr) << c.name;
        ASSERT_GT(pPopup->GetShadowDepth(), 0);
        CQVTPPopupMenu::m_pActivePopupMenu = pPopup;
        const HWND hPopup = pPopup->GetSafeHwnd();
        CRect rect;
        pPopup->GetWindowRect(rect);
        const CPoint pt = c.nWhere == 0   ? CPoint(rect.left + 10, rect.bottom - 1)
                          : c.nWhere == 1 ? rect.CenterPoint()
                                          : CPoint(rect.right + 40, rect.bottom + 40);
        EXPECT_EQ(m_pFrame->m_Impl.ProcessMouseClick(WM_LBUTTONDOWN, pt, m_pFrame->GetSafeHwnd()), c.bConsumed)
            << c.name;
        EXPECT_EQ(!::IsWindow(hPopup), c.bClosed) << c.name;
        if (::IsWindow(hPopup))
            ::DestroyWindow(hPopup);
        CQVTPPopupMenu::m_pActivePopupMenu = NULL;
    }
    CQVTPToolBar::Statics().MenuShadows = FALSE;
}

// The wheel belongs to an open popup menu (consumed even when it cannot scroll); without one
// and without wheel routing, it is the window's own.
TEST_F(InputTest, WheelGoesToAnOpenPopupMenuFirst)
{
    const WPARAM wParam = MAKEWPARAM(0, (WORD)(short)-120);
    m_app->m_bRouteMouseWheel = FALSE;
    EXPECT_FALSE(m_pFrame->m_Impl.ProcessMouseWheel(wParam, MAKELPARAM(50, 50)));
    CQVTPPopupMenu* pPopup = NewPopup(m_pFrame, MakeMenu({_T("One"), _T("Two")}));
    ASSERT_NE(pPopup, nullptr);
    CQVTPPopupMenu::m_pActivePopupMenu = pPopup;
    EXPECT_TRUE(m_pFrame->m_Impl.ProcessMouseWheel(wParam, MAKELPARAM(50, 50)));
    EXPECT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));
    CQVTPPopupMenu::m_pActivePopupMenu = NULL;
    // A disabled frame leaves the wheel alone.
    m_pFrame->EnableWindow(FALSE);
    EXPECT_FALSE(m_pFrame->m_Impl.ProcessMouseWheel(wParam, MAKELPARAM(50, 50)));
    m_pFrame->EnableWindow(TRUE);
}

namespace
{
// A popup that counts its live objects: a popup whose window is refused frees itself once.
class CountedPopup : public CQVTPPopupMenu
{
public:
    CountedPopup() { ++s_nLive; }
    ~CountedPopup() override { --s_nLive; }
    static inline int s_nLive = 0;
};

// A frame that refuses popups and torn-off bars when told to.
class ChoosyFrame : public CQVTPFrameWnd
{
public:
    BOOL OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup) override
    {
        ++m_nShowAsked;
        return m_bAllowPopups && CQVTPFrameWnd::OnShowPopupMenu(pMenuPopup);
    }
    BOOL OnTearOffMenu(CQVTPPopupMenu* pMenuPopup, CQVTPBaseControlBar* pBar) override
    {
        ++m_nTearOffAsked;
        return m_bAllowTearOff && CQVTPFrameWnd::OnTearOffMenu(pMenuPopup, pBar);
    }
    BOOL m_bAllowPopups = TRUE;
    BOOL m_bAllowTearOff = TRUE;
    int m_nShowAsked = 0;
    int m_nTearOffAsked = 0;
};

class ConsentTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        m_pChoosy = new ChoosyFrame;
        ASSERT_TRUE(m_pChoosy->Create(NULL, _T("Choosy"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(20, 20, 620, 420)));
        AddDockBars(m_pChoosy, m_dockBars);
        CountedPopup::s_nLive = 0;
    }
    void TearDown() override
    {
        InputTest::TearDown();
        m_dockBars.clear();
        if (::IsWindow(m_pChoosy->GetSafeHwnd()))
            m_pChoosy->DestroyWindow();
    }
    // A popup of a menu button whose menu tears off as bar 0xE901.
    CQVTPPopupMenu* OpenTearOffPopup(CQVTPToolbarMenuButton& button)
    {
        CQVTPPopupMenu* pPopup = new CQVTPPopupMenu;
        pPopup->SetParentButton(&button);
        if (!pPopup->CreateMenuWindow(m_pChoosy, 100, 100, MakeMenu({_T("One"), _T("Two")}), FALSE, TRUE))
            return NULL;
        m_popups.push_back(pPopup->GetSafeHwnd());
        return pPopup;
    }
    ChoosyFrame* m_pChoosy = NULL;
    std::vector<std::unique_ptr<CQVTPDockBar>> m_dockBars;
};
} // namespace

// The frame is asked before a popup shows; a refused popup never gets its window and frees
// itself exactly once.
TEST_F(ConsentTest, ARefusedPopupIsNotShownAndFreesItselfOnce)
{
    m_pChoosy->m_bAllowPopups = FALSE;
    CountedPopup* pPopup = new CountedPopup;
    ASSERT_EQ(CountedPopup::s_nLive, 1);
    EXPECT_FALSE(pPopup->CreateMenuWindow(m_pChoosy, 100, 100, MakeMenu({_T("One")}), FALSE, TRUE));
    EXPECT_EQ(m_pChoosy->m_nShowAsked, 1);
    EXPECT_EQ(CountedPopup::s_nLive, 0);
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), nullptr);

    // Allowed, the same kind of popup shows and becomes the active one.
    m_pChoosy->m_bAllowPopups = TRUE;
    pPopup = new CountedPopup;
    ASSERT_TRUE(pPopup->CreateMenuWindow(m_pChoosy, 100, 100, MakeMenu({_T("One")}), FALSE, TRUE));
    m_popups.push_back(pPopup->GetSafeHwnd());
    EXPECT_EQ(m_pChoosy->m_nShowAsked, 2);
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), pPopup);
    pPopup->DestroyWindow();
    EXPECT_EQ(CountedPopup::s_nLive, 0);
    EXPECT_EQ(CQVTPPopupMenu::GetActiveMenu(), nullptr);
}

// A torn-off menu joins the frame's list; a refused one leaves it before it goes, so the
// list never names a freed bar; tearing off the same menu again brings the first bar back.
TEST_F(ConsentTest, TornOffBarsJoinTheFramesListOnlyWhenTheFrameAgrees)
{
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenu(hSub, MF_STRING, 300, _T("Item"));
    CQVTPToolbarMenuButton button(0, hSub, -1, _T("&Tools"));
    button.SetTearOff(0xE901);

    m_pChoosy->m_bAllowTearOff = FALSE;
    CQVTPPopupMenu* pPopup = OpenTearOffPopup(button);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_FALSE(pPopup->TearOff(CPoint(5, 5)));
    EXPECT_EQ(m_pChoosy->m_nTearOffAsked, 1);
    EXPECT_EQ(m_pChoosy->m_Impl.FindTearOffBar(0xE901), nullptr);
    EXPECT_TRUE(m_pChoosy->m_Impl.GetTearOffBars().IsEmpty());

    // Allowed: the new bar follows the mouse until the button goes up (the release is
    // already queued), then the popup closes.
    m_pChoosy->m_bAllowTearOff = TRUE;
    const HWND hPopup = pPopup->GetSafeHwnd();
    ::PostThreadMessage(::GetCurrentThreadId(), WM_LBUTTONUP, 0, 0);
    ASSERT_TRUE(pPopup->TearOff(CPoint(5, 5)));
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    CQVTPToolBar* pBar = m_pChoosy->m_Impl.FindTearOffBar(0xE901);
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsFloating());
    CString strName;
    pBar->GetWindowText(strName);
    EXPECT_EQ(strName, CString(_T("Tools")));
    EXPECT_EQ(m_pChoosy->m_Impl.GetTearOffBars().GetCount(), 1);

    // Again: the same bar comes to the point with no drag, no second one, and the frame is
    // not asked again.
    pPopup = OpenTearOffPopup(button);
    ASSERT_NE(pPopup, nullptr);
    ASSERT_TRUE(pPopup->TearOff(CPoint(40, 40)));
    EXPECT_EQ(m_pChoosy->m_Impl.FindTearOffBar(0xE901), pBar);
    EXPECT_EQ(m_pChoosy->m_Impl.GetTearOffBars().GetCount(), 1);
    EXPECT_EQ(m_pChoosy->m_nTearOffAsked, 2);
}

// The drag after a tear-off cancelled by Esc or a right click: the bar leaves the frame's
// list and goes, the popup shows again.
TEST_F(ConsentTest, ACancelledTearOffDragDropsTheBarAndShowsThePopupAgain)
{
    struct
    {
        const char* name;
        UINT message;
        WPARAM wParam;
    } cases[] = {{"Esc", WM_KEYDOWN, VK_ESCAPE}, {"right click", WM_RBUTTONDOWN, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HMENU hSub = ::CreatePopupMenu();
        ::AppendMenu(hSub, MF_STRING, 300, _T("Item"));
        CQVTPToolbarMenuButton button(0, hSub, -1, _T("&Tools"));
        button.SetTearOff(0xE902);
        CQVTPPopupMenu* pPopup = OpenTearOffPopup(button);
        ASSERT_NE(pPopup, nullptr);
        ::PostThreadMessage(::GetCurrentThreadId(), c.message, c.wParam, 0);
        EXPECT_FALSE(pPopup->TearOff(CPoint(5, 5)));
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        EXPECT_TRUE(pPopup->IsWindowVisible());
        EXPECT_EQ(m_pChoosy->m_Impl.FindTearOffBar(0xE902), nullptr);
        EXPECT_TRUE(m_pChoosy->m_Impl.GetTearOffBars().IsEmpty());
        pPopup->DestroyWindow();
    }
}
