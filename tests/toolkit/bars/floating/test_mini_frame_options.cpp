// Floating frames and their frame window: maximizing by the dock manager's options (button and
// caption double click), the frame's close and move hooks, the class library's keep-active
// refusal, focus and size-move handling, idle command updates, and the toolbar options menu.
#include <gtest/gtest.h>

#include <afxframe.h>

#include "QVTPCaptionButton.h"
#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "qvtp_test_frame.h"

namespace {

using qvtp_test::ScriptedInput;
using qvtp_test::TestBar;

void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
}

// A toolkit frame whose close and move hooks answer as told.
class HookedFrame : public CQVTPFrameWnd
{
public:
    BOOL OnCloseMiniFrame(CQVTPMiniFrameWnd*) override { return m_bAllowClose; }
    BOOL OnMoveMiniFrame(CWnd*) override { return m_bAllowMove; }
    BOOL m_bAllowClose = TRUE;
    BOOL m_bAllowMove = TRUE;
};

// Floats into a frame of the site that frees itself.
class FloatingBar : public TestBar
{
public:
    CQVTPMiniFrameWnd* CreateFloatingFrame(const CRect& rectScreen) override
    {
        CQVTPMiniFrameWnd* pFrame = new CQVTPMiniFrameWnd;
        if (!pFrame->CreateEx(0, _T(""), WS_POPUP, rectScreen, m_pSite))
        {
            delete pFrame;
            return NULL;
        }
        return pFrame;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_IDLEUPDATECMDUI)
            m_nIdleParam = static_cast<int>(wParam);
        return TestBar::WindowProc(message, wParam, lParam);
    }
    CFrameWnd* m_pSite = NULL;
    int m_nIdleParam = -1;
};

// A hidden toolkit frame at (0, 0), 300 x 200, with a top dock bar.
class FrameOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        site = new HookedFrame; // frees itself with its window
        ASSERT_TRUE(site->Create(NULL, _T("Site"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
        ASSERT_TRUE(dock.Create(CBRS_ALIGN_TOP, CRect(0, 0, 300, 0), site, 0xE81B));
        site->GetDockManager()->AddControlBar(&dock);
    }
    void TearDown() override
    {
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        dock.DestroyWindow();
        site->DestroyWindow();
        Pump();
    }
    // The bar docked in the dock bar, then floated at (400, 300), 200 x 80.
    CQVTPMiniFrameWnd* DockThenFloat(FloatingBar& bar, UINT nID)
    {
        bar.m_pSite = site;
        bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
        bar.SetDockingMode(1);
        bar.SetDockSite(site);
        if (!bar.CreateIn(&dock, nID))
            return NULL;
        dock.DockControlBar(&bar, 0);
        bar.StoreRecentDockSiteInfo();
        if (!bar.FloatControlBar(CRect(400, 300, 600, 380), 0, FALSE))
            return NULL;
        return bar.GetParentMiniFrame();
    }
    static CRect WindowRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        return rect;
    }
    static void DoubleClickCaption(CQVTPMiniFrameWnd* pMini)
    {
        CRect rectCaption;
        pMini->CalcCaptionRect(rectCaption);
        CPoint pt = WindowRect(pMini).TopLeft() + CSize(20, rectCaption.CenterPoint().y);
        pMini->ScreenToClient(&pt);
        pMini->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(pt.x, static_cast<WORD>(pt.y)));
    }

    HookedFrame* site = NULL;
    CQVTPDockBar dock;
};

TEST_F(FrameOptionsTest, MaximizingFollowsTheDockManagersOptions)
{
    struct
    {
        const char* name;
        BOOL bEnable;
        BOOL bByDblClick;
        BOOL bButton;     // the frame shows the maximize button
        BOOL bMaximizes;  // a caption double click maximizes (else the bar docks back)
    } cases[] = {
        {"both off", FALSE, FALSE, FALSE, FALSE},
        {"double click alone", FALSE, TRUE, FALSE, FALSE},
        {"maximizing without double click", TRUE, FALSE, TRUE, FALSE},
        {"both on", TRUE, TRUE, TRUE, TRUE},
    };
    CQVTPDockManager* pManager = site->GetDockManager();
    UINT nID = 50;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        pManager->m_bEnableMaximizeFloatingFrames = c.bEnable;
        pManager->m_bMaximizeFloatingFramesByDblClick = c.bByDblClick;
        FloatingBar bar;
        CQVTPMiniFrameWnd* pMini = DockThenFloat(bar, nID++);
        ASSERT_NE(pMini, nullptr);
        pMini->SetCaptionButtonFlags(CQVTPMiniFrameWnd::CaptionClose);
        EXPECT_EQ(pMini->FindCaptionButton(26) != NULL, c.bButton);
        EXPECT_EQ((pMini->GetCaptionButtonFlags() & CQVTPMiniFrameWnd::CaptionMaximize) != 0, c.bButton);

        const CRect rectBefore = WindowRect(pMini);
        DoubleClickCaption(pMini);
        if (c.bMaximizes)
        {
            EXPECT_TRUE(pMini->IsMaximized());
            EXPECT_EQ(bar.GetParentMiniFrame(), pMini);
            CRect rectWork;
            ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
            EXPECT_EQ(WindowRect(pMini), rectWork);
            // A rebuild of the buttons keeps the restore button of a maximized frame.
            pMini->SetCaptionButtonFlags(CQVTPMiniFrameWnd::CaptionClose);
            EXPECT_TRUE(pMini->IsMaximized());
            // The second double click restores.
            DoubleClickCaption(pMini);
            EXPECT_FALSE(pMini->IsMaximized());
            EXPECT_EQ(WindowRect(pMini), rectBefore);
            pMini->RemoveControlBar(&bar, TRUE);
        }
        else
        {
            EXPECT_EQ(bar.GetParentDockBar(), &dock);
            EXPECT_EQ(bar.GetParent(), &dock);
        }
        Pump();
    }
}

TEST_F(FrameOptionsTest, CloseAndMoveAskTheFrameWindow)
{
    FloatingBar bar;
    CQVTPMiniFrameWnd* pMini = DockThenFloat(bar, 60);
    ASSERT_NE(pMini, nullptr);
    struct
    {
        const char* name;
        BOOL bAllow;
    } cases[] = {{"refused", FALSE}, {"allowed", TRUE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        site->m_bAllowClose = site->m_bAllowMove = c.bAllow;
        pMini->ShowWindow(SW_SHOWNOACTIVATE);
        bar.ShowWindow(SW_SHOWNA);
        EXPECT_EQ(pMini->CanClose(), c.bAllow);
        EXPECT_EQ(pMini->AllowMove(), c.bAllow);
        // Closing only hides, and only when the frame window agrees.
        pMini->SendMessage(WM_CLOSE);
        EXPECT_TRUE(::IsWindow(pMini->m_hWnd));
        EXPECT_EQ((pMini->GetStyle() & WS_VISIBLE) != 0, !c.bAllow);
        EXPECT_EQ((bar.GetStyle() & WS_VISIBLE) != 0, !c.bAllow);
    }
    // A frame that belongs to no toolkit frame may not move.
    pMini->m_hDockSite = NULL;
    EXPECT_FALSE(pMini->AllowMove());
    pMini->RemoveControlBar(&bar, TRUE);
}

TEST_F(FrameOptionsTest, KeepActiveFlagRefusesTheCaptionChange)
{
    FloatingBar bar;
    CQVTPMiniFrameWnd* pMini = DockThenFloat(bar, 61);
    ASSERT_NE(pMini, nullptr);
    ASSERT_TRUE(pMini->GetStyle() & MFS_SYNCACTIVE);
    pMini->m_nFlags |= WF_KEEPMINIACTIVE;
    EXPECT_EQ(pMini->SendMessage(WM_NCACTIVATE, TRUE), 0);
    pMini->m_nFlags &= ~WF_KEEPMINIACTIVE;
    EXPECT_EQ(pMini->SendMessage(WM_NCACTIVATE, TRUE), 1);
    pMini->RemoveControlBar(&bar, TRUE);
}

TEST_F(FrameOptionsTest, IdleUpdateReadsTheFocusAndReachesTheBar)
{
    FloatingBar bar;
    CQVTPMiniFrameWnd* pMini = DockThenFloat(bar, 62);
    ASSERT_NE(pMini, nullptr);
    // The focus is elsewhere: a frame shown active turns inactive.
    pMini->m_bActive = TRUE;
    pMini->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(pMini->m_bActive);
    EXPECT_EQ(bar.m_nIdleParam, 1);
    pMini->RemoveControlBar(&bar, TRUE);
}

// A toolbar that records the layout lengths it is asked for.
class RecordingToolBar : public CQVTPToolBar
{
public:
    RecordingToolBar() { m_dwControlBarStyle = BarCanFloat | BarCanClose; }
    ~RecordingToolBar() override { DestroyWindow(); }
    void CalcSizeForLength(int nLength) override { m_nAskedLength = nLength; }
    int m_nAskedLength = -1;
};

TEST_F(FrameOptionsTest, ToolbarFramesNeverMaximize)
{
    CQVTPDockManager* pManager = site->GetDockManager();
    pManager->m_bEnableMaximizeFloatingFrames = TRUE;
    pManager->m_bMaximizeFloatingFramesByDblClick = TRUE;
    RecordingToolBar toolbar;
    CQVTPMiniFrameWnd* pMini = new CQVTPMiniFrameWnd;
    ASSERT_TRUE(pMini->CreateEx(0, _T(""), WS_POPUP, CRect(400, 300, 600, 380), site));
    ASSERT_TRUE(toolbar.CreateEx(0, qvtp_test::PlainWindowClass(), _T("Tools"), WS_CHILD, 0, 0, 100, 20,
                                 pMini->m_hWnd, reinterpret_cast<HMENU>(61)));
    pMini->AddControlBar(&toolbar);
    pMini->SetCaptionButtonFlags(CQVTPMiniFrameWnd::CaptionClose | CQVTPMiniFrameWnd::CaptionMaximize);
    EXPECT_EQ(pMini->FindCaptionButton(26), nullptr);
    DoubleClickCaption(pMini);
    EXPECT_FALSE(pMini->IsMaximized());
    pMini->RemoveControlBar(&toolbar, TRUE);
}

TEST_F(FrameOptionsTest, ToolbarFrameGivesTheFocusBackAndRelaysAfterSizing)
{
    RecordingToolBar toolbar;
    CQVTPMiniFrameWnd* pMini = new CQVTPMiniFrameWnd;
    ASSERT_TRUE(pMini->CreateEx(0, _T(""), WS_POPUP, CRect(400, 300, 600, 380), site));
    ASSERT_TRUE(toolbar.CreateEx(0, qvtp_test::PlainWindowClass(), _T("Tools"), WS_CHILD, 0, 0, 100, 20,
                                 pMini->m_hWnd, reinterpret_cast<HMENU>(63)));
    pMini->AddControlBar(&toolbar);
    CRect rectClient;
    pMini->GetClientRect(rectClient);

    // The window that lost the focus to a toolbar frame is remembered, and given back (and
    // forgotten) when sizing ends.
    pMini->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(site->m_hWnd));
    EXPECT_EQ(pMini->GetFocusToRestore(), site->m_hWnd);

    // A remembered layout length within 2 pixels of the client width stays; beyond, the
    // toolbar lays out for the client width (the frame then fits itself to the bar, so each
    // case measures the client width it starts from).
    struct
    {
        int nOff;
        BOOL bAsked;
    } cases[] = {{2, FALSE}, {-2, FALSE}, {3, TRUE}, {-3, TRUE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nOff);
        pMini->GetClientRect(rectClient);
        toolbar.m_nMRUWidth = rectClient.Width() + c.nOff;
        toolbar.m_nAskedLength = -1;
        pMini->SendMessage(WM_EXITSIZEMOVE);
        EXPECT_EQ(toolbar.m_nAskedLength, c.bAsked ? static_cast<int>(rectClient.Width()) : -1);
        EXPECT_EQ(pMini->GetFocusToRestore(), (HWND)NULL);
    }
    pMini->RemoveControlBar(&toolbar, TRUE);
}

TEST_F(FrameOptionsTest, PaneFrameRemembersNoFocus)
{
    FloatingBar bar;
    CQVTPMiniFrameWnd* pMini = DockThenFloat(bar, 64);
    ASSERT_NE(pMini, nullptr);
    pMini->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(site->m_hWnd));
    EXPECT_EQ(pMini->GetFocusToRestore(), (HWND)NULL);
    pMini->RemoveControlBar(&bar, TRUE);
}

// Reads item i of a menu: its text, command and sub-menu.
struct MenuItem
{
    CString text;
    UINT id = 0;
    HMENU hSub = NULL;
};
MenuItem ItemOf(HMENU hMenu, int i)
{
    MenuItem item;
    TCHAR sz[128] = {};
    MENUITEMINFO mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU;
    mii.dwTypeData = sz;
    mii.cch = 127;
    if (::GetMenuItemInfo(hMenu, static_cast<UINT>(i), TRUE, &mii))
    {
        item.text = sz;
        item.id = mii.wID;
        item.hSub = mii.hSubMenu;
    }
    return item;
}

TEST_F(FrameOptionsTest, ToolbarOptionsMenuNamesTheToolbarAndItsCustomizeCommand)
{
    struct
    {
        LPCTSTR name;
        LPCTSTR shown;
    } cases[] = {{_T("  Trend tools "), _T("Trend tools")}, {_T(""), _T("<Untitled>")}, {_T("   "), _T("<Untitled>")}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        RecordingToolBar toolbar;
        CQVTPMiniFrameWnd* pMini = new CQVTPMiniFrameWnd;
        ASSERT_TRUE(pMini->CreateEx(0, _T(""), WS_POPUP, CRect(400, 300, 600, 380), site));
        ASSERT_TRUE(toolbar.CreateEx(0, qvtp_test::PlainWindowClass(), c.name, WS_CHILD, 0, 0, 100, 20,
                                     pMini->m_hWnd, reinterpret_cast<HMENU>(65)));
        // Without the quick-customize chevron there is no such menu.
        CMenu menuNone;
        pMini->AddControlBar(&toolbar);
        EXPECT_FALSE(pMini->BuildToolbarOptionsMenu(menuNone));

        toolbar.EnableCustomizeButton(TRUE, 0x8123, _T("&Customize..."));
        toolbar.m_bQuickCustomize = TRUE;
        CMenu menu;
        ASSERT_TRUE(pMini->BuildToolbarOptionsMenu(menu));
        ASSERT_EQ(menu.GetMenuItemCount(), 1);
        const MenuItem top = ItemOf(menu.m_hMenu, 0);
        EXPECT_EQ(top.text, CString(_T("&Add or Remove Buttons")));
        ASSERT_NE(top.hSub, (HMENU)NULL);
        ASSERT_EQ(::GetMenuItemCount(top.hSub), 2);
        const MenuItem name = ItemOf(top.hSub, 0);
        EXPECT_EQ(name.text, CString(c.shown));
        ASSERT_NE(name.hSub, (HMENU)NULL);
        const MenuItem dummy = ItemOf(name.hSub, 0);
        EXPECT_EQ(dummy.text, CString(_T("DUMMY")));
        EXPECT_EQ(dummy.id, 1u);
        const MenuItem customize = ItemOf(top.hSub, 1);
        EXPECT_EQ(customize.text, CString(_T("&Customize...")));
        EXPECT_EQ(customize.id, 0x8123u);
        pMini->RemoveControlBar(&toolbar, TRUE);
    }
}

// The popup menu window of this thread, if one is open.
CQVTPPopupMenu* FindPopupMenu()
{
    CQVTPPopupMenu* pFound = NULL;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            CQVTPPopupMenu* pMenu = DYNAMIC_DOWNCAST(CQVTPPopupMenu, CWnd::FromHandlePermanent(hWnd));
            if (pMenu == NULL)
                return TRUE;
            *reinterpret_cast<CQVTPPopupMenu**>(lParam) = pMenu;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&pFound));
    return pFound;
}

TEST_F(FrameOptionsTest, MenuButtonOpensTheOptionsMenuAndPopsBackWhenItCloses)
{
    RecordingToolBar toolbar;
    toolbar.EnableCustomizeButton(TRUE, 0x8123, _T("&Customize..."));
    toolbar.m_bQuickCustomize = TRUE;
    CQVTPMiniFrameWnd* pMini = new CQVTPMiniFrameWnd;
    ASSERT_TRUE(pMini->CreateEx(0, _T(""), WS_POPUP, CRect(400, 300, 600, 380), site));
    ASSERT_TRUE(toolbar.CreateEx(0, qvtp_test::PlainWindowClass(), _T("Tools"), WS_CHILD, 0, 0, 100, 20,
                                 pMini->m_hWnd, reinterpret_cast<HMENU>(66)));
    pMini->AddControlBar(&toolbar);
    CQVTPCaptionButton* pButton = pMini->FindCaptionButton(25);
    ASSERT_NE(pButton, nullptr);

    pMini->OnPressCaptionButton(25);
    CQVTPPopupMenu* pPopup = FindPopupMenu();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(pButton->m_bPushed);
    // At the button's top-left corner on the screen, 2 left and 9 up.
    const CPoint ptButton = pButton->GetRect().TopLeft() + WindowRect(pMini).TopLeft();
    EXPECT_EQ(pPopup->m_ptLocationInitial, ptButton + CSize(-2, -9));
    EXPECT_EQ(pPopup->GetMessageWnd(), pMini);
    // Its one entry, "&Add or Remove Buttons", is marked as the customization entry.
    ASSERT_EQ(1, pPopup->GetMenuBar()->GetCount());
    CQVTPToolbarMenuButton* pEntry =
        DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pPopup->GetMenuBar()->GetButton(0));
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(CString(_T("&Add or Remove Buttons")), pEntry->m_strText);
    EXPECT_TRUE(pEntry->m_bQuickCustomMode);

    pPopup->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(pButton->m_bPushed);
    pMini->RemoveControlBar(&toolbar, TRUE);
}

} // namespace
