// Moving a floating frame by its caption (outline, immediate and smart drags fed through the
// input seam), docking by the dock manager's request and by a caption double click or Esc,
// and the modal drag of a toolbar torn off a popup menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QVTPBaseToolBar.h"
#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPDragFrameImpl.h"
#include "QVTPFrameWnd.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPSmartDockingManager.h"
#include "qvtp_test_frame.h"

namespace {

using qvtp_test::ScriptedInput;
using qvtp_test::TestBar;

std::vector<CRect> s_outlines;
void RecordOutline(LPCRECT lpRect, SIZE, LPCRECT, SIZE)
{
    s_outlines.push_back(lpRect != NULL ? CRect(*lpRect) : CRect(0, 0, 0, 0));
}

void PumpMessages()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
}

// A frame of the toolkit (it owns a dock manager) at (0, 0), 300 x 200, with a top dock
// bar; floating frames go well away from it.
class MoveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_outlines.clear();
        m_oldDraw = CQVTPDragFrameImpl::DrawOutline;
        CQVTPDragFrameImpl::DrawOutline = &RecordOutline;
        site = new CQVTPFrameWnd; // frees itself with its window
        ASSERT_TRUE(site->Create(NULL, _T("Site"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
        ASSERT_TRUE(dock.Create(CBRS_ALIGN_TOP, CRect(0, 0, 300, 0), site, 0xE81B));
        site->GetDockManager()->AddControlBar(&dock);
    }
    void TearDown() override
    {
        CQVTPDragFrameImpl::DrawOutline = m_oldDraw;
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        dock.DestroyWindow();
        site->DestroyWindow();
        PumpMessages();
    }
    // A frame made by CreateEx (it frees itself) at (400, 300), 200 x 120, hosting the bar.
    CQVTPMiniFrameWnd* Float(CQVTPControlBar& bar, int nMode, LPCTSTR lpszClass = NULL)
    {
        CQVTPMiniFrameWnd* pMini = new CQVTPMiniFrameWnd;
        if (!pMini->CreateEx(0, _T(""), WS_POPUP, CRect(400, 300, 600, 420), site))
        {
            delete pMini;
            return NULL;
        }
        bar.SetDockingMode(nMode);
        bar.SetDockSite(site);
        bar.CreateEx(0, lpszClass != NULL ? CString(lpszClass) : qvtp_test::PlainWindowClass(), _T("Floating"),
                     WS_CHILD | WS_VISIBLE, 0, 0, 100, 40, pMini->m_hWnd, reinterpret_cast<HMENU>(31));
        pMini->AddControlBar(&bar);
        return pMini;
    }
    static CRect WindowRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        return rect;
    }

    CQVTPFrameWnd* site = NULL;
    CQVTPDockBar dock;
    void (*m_oldDraw)(LPCRECT, SIZE, LPCRECT, SIZE) = NULL;
};

TEST_F(MoveTest, OutlineDragMovesTheFrameOnlyAtTheDropAndEscLeavesItInPlace)
{
    ScriptedInput input;
    TestBar bar;
    CQVTPMiniFrameWnd* pMini = Float(bar, 2);
    ASSERT_NE(pMini, nullptr);
    // Shown: a cancelled drag of a hidden frame first tries to dock its bar back.
    pMini->ShowWindow(SW_SHOWNA);
    const CRect rectStart(400, 300, 600, 420);

    // Esc: the outline goes, the frame stays.
    input.m_pt = CPoint(450, 310);
    pMini->BeginMove();
    EXPECT_TRUE(pMini->IsMoving());
    EXPECT_TRUE(bar.IsDragMode());
    input.m_pt = CPoint(490, 340);
    pMini->SendMessage(WM_MOUSEMOVE);
    EXPECT_EQ(WindowRect(pMini), rectStart);
    ASSERT_EQ(s_outlines.size(), 1u);
    EXPECT_EQ(s_outlines.back(), CRect(440, 330, 640, 450));
    pMini->SendMessage(WM_CHAR, VK_ESCAPE);
    EXPECT_FALSE(pMini->IsMoving());
    EXPECT_FALSE(bar.IsDragMode());
    EXPECT_EQ(s_outlines.size(), 2u); // drawn again over itself: erased
    EXPECT_EQ(WindowRect(pMini), rectStart);

    // A drop that docks nothing puts the frame where the outline was.
    input.m_pt = CPoint(450, 310);
    pMini->BeginMove();
    input.m_pt = CPoint(490, 340);
    pMini->SendMessage(WM_MOUSEMOVE);
    pMini->SendMessage(WM_LBUTTONUP);
    EXPECT_FALSE(pMini->IsMoving());
    EXPECT_EQ(WindowRect(pMini), CRect(440, 330, 640, 450));
}

TEST_F(MoveTest, ImmediateDragFollowsTheCursorOnlyWhenTheDockSiteAllows)
{
    ScriptedInput input;
    TestBar bar;
    CQVTPMiniFrameWnd* pMini = Float(bar, 1);
    ASSERT_NE(pMini, nullptr);
    input.m_pt = CPoint(450, 310);
    pMini->BeginMove();
    input.m_pt = CPoint(470, 300);
    pMini->SendMessage(WM_MOUSEMOVE);
    EXPECT_EQ(WindowRect(pMini), CRect(420, 290, 620, 410));
    input.m_pt = CPoint(475, 320); // measured from the last step
    pMini->SendMessage(WM_MOUSEMOVE);
    EXPECT_EQ(WindowRect(pMini), CRect(425, 310, 625, 430));
    pMini->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(pMini->IsMoving());

    // Over a window that is no toolkit frame nothing may move it.
    qvtp_test::TestFrame plain;
    ASSERT_TRUE(plain.CreateHidden(300, 200, 300));
    CQVTPMiniFrameWnd other;
    ASSERT_TRUE(other.Create(_T(""), WS_POPUP, CRect(400, 300, 600, 420), &plain));
    input.m_pt = CPoint(450, 310);
    other.BeginMove();
    input.m_pt = CPoint(470, 300);
    other.SendMessage(WM_MOUSEMOVE);
    EXPECT_EQ(WindowRect(&other), CRect(400, 300, 600, 420));
    other.SendMessage(WM_CANCELMODE);
    other.DestroyWindow();
}

TEST_F(MoveTest, MaximizedFrameIsRestoredUnderTheCursorBeforeItMoves)
{
    ScriptedInput input;
    TestBar bar;
    CQVTPMiniFrameWnd* pMini = Float(bar, 1);
    ASSERT_NE(pMini, nullptr);
    pMini->Maximize();
    ASSERT_TRUE(pMini->IsMaximized());
    input.m_pt = CPoint(60, 8);
    pMini->BeginMove();
    pMini->SendMessage(WM_MOUSEMOVE); // no movement yet: still maximized
    EXPECT_TRUE(pMini->IsMaximized());
    input.m_pt = CPoint(90, 20);
    pMini->SendMessage(WM_MOUSEMOVE);
    EXPECT_FALSE(pMini->IsMaximized());
    EXPECT_EQ(WindowRect(pMini), CRect(400, 300, 600, 420));
    // The drag goes on from the caption's middle: (500, 300 + caption / 2).
    const CPoint ptCaption(500, 300 + pMini->GetCaptionHeight() / 2);
    EXPECT_EQ(pMini->GetDragFrame().m_ptLast, ptCaption);
    input.m_pt = ptCaption + CSize(10, 15);
    pMini->SendMessage(WM_MOUSEMOVE);
    EXPECT_EQ(WindowRect(pMini), CRect(410, 315, 610, 435));
    pMini->SendMessage(WM_CANCELMODE);
}

TEST_F(MoveTest, DockRequestsByMethodAndTarget)
{
    ScriptedInput input;
    TestBar docked; // a control bar is no place for another bar
    ASSERT_TRUE(docked.CreateIn(&dock, 40));
    dock.DockControlBar(&docked, 0);
    TestBar elsewhere;
    CQVTPMiniFrameWnd* pOtherMini = Float(elsewhere, 1);
    ASSERT_NE(pOtherMini, nullptr);

    TestBar bar;
    bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    CQVTPMiniFrameWnd* pMini = Float(bar, 1);
    ASSERT_NE(pMini, nullptr);
    struct
    {
        const char* name;
        int method;
        CQVTPBaseControlBar* target;
        int answer;
    } refusals[] = {
        {"method 0", 0, &dock, 1},
        {"a tab of no pane", 2, &dock, 1},
        {"a target that floats", 1, &elsewhere, 1},
        {"a target that refuses the bar", 1, &docked, 0},
        {"no target", 1, NULL, 0},
    };
    for (const auto& c : refusals)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pMini->DockBarsByMethod(c.method, c.target, TRUE), c.answer);
        EXPECT_EQ(bar.GetParentMiniFrame(), pMini);
    }

    // Docked while the frame moves: the bar docks into the dock bar and the drag goes on
    // in the bar.
    input.m_pt = CPoint(450, 310);
    pMini->BeginMove();
    EXPECT_EQ(pMini->DockBarsByMethod(1, &dock, TRUE), 0);
    EXPECT_FALSE(pMini->IsMoving());
    EXPECT_EQ(bar.GetParentDockBar(), &dock);
    EXPECT_EQ(bar.GetParent(), &dock);
    EXPECT_TRUE(bar.IsDragging());
    EXPECT_EQ(::GetCapture(), bar.m_hWnd);
    bar.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(bar.IsDragging());
}

// Floats into a frame that frees itself.
class FloatingTestBar : public TestBar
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
    CFrameWnd* m_pSite = NULL;
};

TEST_F(MoveTest, CaptionDoubleClickAndEscDockTheBarBack)
{
    ScriptedInput input;
    for (const char* how : {"double click", "Esc"})
    {
        SCOPED_TRACE(how);
        FloatingTestBar bar;
        bar.m_pSite = site;
        bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
        bar.SetDockingMode(1);
        bar.SetDockSite(site);
        ASSERT_TRUE(bar.CreateIn(&dock, 41));
        dock.DockControlBar(&bar, 0);
        ASSERT_EQ(bar.GetParentDockBar(), &dock);
        bar.StoreRecentDockSiteInfo();
        ASSERT_TRUE(bar.FloatControlBar(CRect(400, 300, 600, 380), 0, FALSE));
        CQVTPMiniFrameWnd* pMini = bar.GetParentMiniFrame();
        ASSERT_NE(pMini, nullptr);
        if (how[0] == 'd')
        {
            // The middle of the caption, in client coordinates (above the client area).
            CRect rectCaption;
            pMini->CalcCaptionRect(rectCaption);
            CPoint pt = WindowRect(pMini).TopLeft() + CSize(20, rectCaption.CenterPoint().y);
            pMini->ScreenToClient(&pt);
            pMini->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(pt.x, static_cast<WORD>(pt.y)));
        }
        else
        {
            input.m_pt = CPoint(450, 305);
            pMini->BeginMove();
            pMini->SendMessage(WM_CHAR, VK_ESCAPE);
        }
        EXPECT_EQ(bar.GetParentDockBar(), &dock);
        EXPECT_EQ(bar.GetParent(), &dock);
        PumpMessages(); // the empty frame goes
    }
}

TEST_F(MoveTest, SmartDragStartsTheMarkersAtTheFirstMoveAndTheDropStopsThem)
{
    ScriptedInput input;
    CQVTPDockingControlBar pane;
    pane.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    CQVTPMiniFrameWnd* pMini = Float(pane, 0x81);
    ASSERT_NE(pMini, nullptr);
    pane.ShowWindow(SW_SHOWNA);
    input.m_pt = CPoint(450, 310);
    pMini->BeginMove();
    pMini->SendMessage(WM_MOUSEMOVE); // no movement: nothing starts
    CQVTPSmartDockingManager* pSD = site->GetDockManager()->GetSmartDockingManager();
    EXPECT_TRUE(pSD == NULL || !pSD->IsStarted());
    input.m_pt = CPoint(470, 330);
    pMini->SendMessage(WM_MOUSEMOVE);
    pSD = site->GetDockManager()->GetSmartDockingManager();
    ASSERT_NE(pSD, nullptr);
    EXPECT_TRUE(pSD->IsStarted());
    EXPECT_TRUE(pSD->IsShown());
    // No marker under the cursor: the frame itself moves.
    EXPECT_EQ(WindowRect(pMini), CRect(420, 320, 620, 440));
    // Ctrl hides the central group and the frame keeps moving freely.
    input.m_nDownKey = VK_CONTROL;
    input.m_pt = CPoint(480, 335);
    pMini->SendMessage(WM_MOUSEMOVE);
    EXPECT_FALSE(pSD->IsCentralGroupShown());
    EXPECT_EQ(WindowRect(pMini), CRect(430, 325, 630, 445));
    pMini->SendMessage(WM_LBUTTONUP);
    EXPECT_FALSE(pMini->IsMoving());
    EXPECT_FALSE(pSD->IsStarted());
    EXPECT_EQ(pane.GetParentMiniFrame(), pMini);
}

std::string Text(const CRect& rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ")-(" + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + ")";
}

// Panes docked at the site's left (100 wide) and bottom (50 high), each in a slider 4 pixels
// wider than itself, inside the site's four empty dock bars. The frame-edge markers stand on the outer
// dock edges: the whole client area of 300 x 200 (the panes dock inside them). Over the free
// area the panes leave, client (104, 0)-(300, 146), the central group is centred on that
// area, not on the whole client area.
TEST_F(MoveTest, SmartDragPlacesEdgeMarkersOnTheOuterEdgesAndTheGroupOverTheFreeArea)
{
    CRect rectSiteWindow, rectSiteClient;
    site->GetWindowRect(rectSiteWindow);
    site->GetClientRect(rectSiteClient);
    // Client area 300 x 200 whatever the borders measure.
    site->SetWindowPos(NULL, 0, 0, rectSiteWindow.Width() - rectSiteClient.Width() + 300,
                       rectSiteWindow.Height() - rectSiteClient.Height() + 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    site->GetClientRect(rectSiteClient);
    ASSERT_EQ(rectSiteClient, CRect(0, 0, 300, 200));
    // The other three edges' dock bars of a toolkit frame, empty as the top one.
    CQVTPDockBar docks[3];
    const DWORD edges[3] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM};
    for (int i = 0; i < 3; i++)
    {
        ASSERT_TRUE(docks[i].Create(edges[i], CRect(0, 0, 0, 0), site, 0xE81C + i));
        site->GetDockManager()->AddControlBar(&docks[i]);
    }
    CQVTPDockingControlBar left, bottom;
    ASSERT_TRUE(left.CreateWithRect(_T("Left"), site, CRect(0, 0, 100, 100), TRUE, 51,
                                    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    ASSERT_TRUE(bottom.CreateWithRect(_T("Bottom"), site, CRect(0, 0, 100, 50), TRUE, 52,
                                      WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM));
    left.EnableDocking(CBRS_ALIGN_ANY);
    bottom.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(left.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(bottom.DockToFrameWindow(CBRS_ALIGN_BOTTOM, NULL, 0, NULL, -1, FALSE));
    CQVTPDockManager* pManager = site->GetDockManager();
    pManager->LayoutDockedBars(NULL);
    auto toScreen = [this](CRect rect) {
        site->ClientToScreen(rect);
        return rect;
    };
    const CRect rectOuter = toScreen(CRect(0, 0, 300, 200));
    const CRect rectFree = toScreen(CRect(104, 0, 300, 146));

    ScriptedInput input;
    CQVTPDockingControlBar pane;
    pane.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    CQVTPMiniFrameWnd* pMini = Float(pane, 0x81);
    ASSERT_NE(pMini, nullptr);
    pane.ShowWindow(SW_SHOWNA);
    input.m_pt = CPoint(450, 310);
    pMini->BeginMove();
    input.m_pt = CPoint(470, 330);
    pMini->SendMessage(WM_MOUSEMOVE); // the markers start
    CQVTPSmartDockingManager* pSD = pManager->GetSmartDockingManager();
    ASSERT_NE(pSD, nullptr);
    ASSERT_TRUE(pSD->IsShown());
    EXPECT_EQ(pSD->GetFrameRect(), rectOuter) << Text(pSD->GetFrameRect()) << " instead of " << Text(rectOuter)
                                              << "; panes' bounds " << Text(pManager->m_rectClientAreaBounds)
                                              << ", free " << Text(pManager->m_rectDockBarBounds);

    // Into the free area, off its centre (so a group centred on the pointer would show).
    input.m_pt = rectFree.TopLeft() + CSize(150, 40);
    pMini->SendMessage(WM_MOUSEMOVE);
    EXPECT_TRUE(pSD->IsCentralGroupShown());
    CRect rectGroup;
    pSD->GetCentralGroup()->GetWindowRect(rectGroup);
    ASSERT_FALSE(rectGroup.IsRectEmpty());
    // Centred: equal room on both sides, within the pixel an odd difference leaves.
    EXPECT_NEAR(rectGroup.left - rectFree.left, rectFree.right - rectGroup.right, 1)
        << "group " << rectGroup.left << ".." << rectGroup.right;
    EXPECT_NEAR(rectGroup.top - rectFree.top, rectFree.bottom - rectGroup.bottom, 1)
        << "group " << rectGroup.top << ".." << rectGroup.bottom;

    pMini->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(pMini->IsMoving());
    pMini->RemoveControlBar(&pane, TRUE);
    bottom.DestroyWindow();
    left.DestroyWindow();
    for (CQVTPDockBar& dockBar : docks)
        dockBar.DestroyWindow();
}

TEST_F(MoveTest, SmartDragOverTheCaptionOfAnotherFloatingPaneShowsATabThere)
{
    struct
    {
        const char* name;
        BOOL bShares; // the dragged pane may share a floating frame
        BOOL bPreview;
    } cases[] = {{"may share a frame", TRUE, TRUE}, {"floats alone", FALSE, FALSE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptedInput input;
        // The other floating frame holds one visible pane.
        CQVTPMultiMiniFrameWnd* pOther = new CQVTPMultiMiniFrameWnd; // frees itself
        ASSERT_TRUE(pOther->CreateEx(0, _T(""), WS_POPUP, CRect(700, 100, 900, 260), site));
        CQVTPDockingControlBar target;
        ASSERT_TRUE(target.CreateWithRect(_T("Target"), pOther, CRect(0, 0, 180, 120), TRUE, 42,
                                          WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
        target.EnableDocking(CBRS_ALIGN_ANY);
        pOther->AddControlBar(&target);
        pOther->ShowWindow(SW_SHOWNOACTIVATE);

        CQVTPDockingControlBar pane;
        pane.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
        CQVTPMiniFrameWnd* pMini = Float(pane, 0x81);
        ASSERT_NE(pMini, nullptr);
        if (c.bShares)
            pane.SetBarStyle(pane.GetBarStyle() | CQVTPDockingControlBar::StyleFloatMulti);
        pane.ShowWindow(SW_SHOWNA);
        input.m_pt = CPoint(450, 310);
        pMini->BeginMove();
        input.m_pt = CPoint(470, 330);
        pMini->SendMessage(WM_MOUSEMOVE); // the markers start
        const CRect rectBefore = WindowRect(pMini);

        // Over the middle of the other frame's caption.
        CRect rectCaption;
        pOther->CalcCaptionRect(rectCaption);
        input.m_pt = WindowRect(pOther).TopLeft() + rectCaption.CenterPoint();
        pMini->SendMessage(WM_MOUSEMOVE);
        CQVTPSmartDockingManager* pSD = site->GetDockManager()->GetSmartDockingManager();
        ASSERT_NE(pSD, nullptr);
        if (c.bPreview)
        {
            EXPECT_EQ(pMini->GetDragFrame().m_pTargetBar, &target);
            EXPECT_FALSE(pSD->IsCentralGroupShown());
            EXPECT_EQ(WindowRect(pMini), rectBefore); // the frame waits for the drop
        }
        else
        {
            EXPECT_NE(pMini->GetDragFrame().m_pTargetBar, &target);
            EXPECT_NE(WindowRect(pMini), rectBefore);
        }
        pMini->SendMessage(WM_CANCELMODE);
        EXPECT_FALSE(pMini->IsMoving());
        pMini->RemoveControlBar(&pane, TRUE);
        pOther->m_hEmbeddedBar = NULL;
        pOther->DestroyWindow();
        PumpMessages();
    }
}

// Live-object counters for the torn-off toolbar and its frame.
class CountedToolBar : public CQVTPBaseToolBar
{
public:
    CountedToolBar() { ++s_nLive; }
    ~CountedToolBar() override { --s_nLive; }
    static int s_nLive;
};
int CountedToolBar::s_nLive = 0;

class CountedMiniFrame : public CQVTPMiniFrameWnd
{
public:
    CountedMiniFrame() { ++s_nLive; }
    ~CountedMiniFrame() override { --s_nLive; }
    static int s_nLive;
};
int CountedMiniFrame::s_nLive = 0;

TEST_F(MoveTest, TornOffToolbarIsDroppedOrGoesOnceWithItsFrame)
{
    ScriptedInput input;
    struct
    {
        const char* name;
        UINT message;
        WPARAM wParam;
        BOOL dropped;
    } cases[] = {
        {"Esc", WM_KEYDOWN, VK_ESCAPE, FALSE},
        {"right click", WM_RBUTTONDOWN, 0, FALSE},
        {"release", WM_LBUTTONUP, 0, TRUE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CountedMiniFrame* pMini = new CountedMiniFrame;
        ASSERT_TRUE(pMini->CreateEx(0, _T(""), WS_POPUP, CRect(400, 300, 600, 360), site));
        CountedToolBar* pBar = new CountedToolBar;
        pBar->SetDockSite(site);
        ASSERT_TRUE(pBar->CreateEx(0, qvtp_test::PlainWindowClass(), _T("Torn off"), WS_CHILD | WS_VISIBLE, 0, 0,
                                   200, 40, pMini->m_hWnd, reinterpret_cast<HMENU>(51)));
        pMini->AddControlBar(pBar);
        site->GetDockManager()->AddControlBar(pBar);
        ASSERT_EQ(CountedToolBar::s_nLive, 1);
        ASSERT_EQ(CountedMiniFrame::s_nLive, 1);

        // A move first: the frame keeps the cursor 5 pixels below its top, in its middle.
        input.m_pt = CPoint(700, 500);
        ::PostMessage(pBar->m_hWnd, WM_MOUSEMOVE, 0, 0);
        ::PostMessage(pBar->m_hWnd, c.message, c.wParam, 0);
        EXPECT_EQ(pMini->TrackTornOffToolbar(NULL), c.dropped);
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        PumpMessages();
        EXPECT_EQ(CountedToolBar::s_nLive, c.dropped ? 1 : 0);
        EXPECT_EQ(CountedMiniFrame::s_nLive, c.dropped ? 1 : 0);
        EXPECT_EQ(site->GetDockManager()->GetBars().Find(pBar) != NULL, c.dropped);
        if (c.dropped)
        {
            EXPECT_EQ(WindowRect(pMini), CRect(600, 495, 800, 555));
            site->GetDockManager()->RemoveControlBar(pBar);
            pBar->DestroyWindow();
            delete pBar;
            PumpMessages();
            EXPECT_EQ(CountedMiniFrame::s_nLive, 0);
        }
    }
}

} // namespace
