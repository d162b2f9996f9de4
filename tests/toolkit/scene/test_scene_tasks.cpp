// The scene's frame with a tasks pane docked at its left: an edit inside the pane and a group
// of links taller than the pane, driven with real keys and clicks. And the ribbon frame's
// menus: a row whose command is on the ribbon shows the ribbon's image.
#include "scene_case.h"

#include "QVTPContextMenuManager.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPTasksPane.h"

using namespace scene;

namespace
{
// An edit that counts the Escape commands (IDCANCEL) it is sent.
class CancelCountingEdit : public CWnd
{
public:
    int m_nCancels = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
            m_nCancels++;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Group 0 "Strip": Measure, the edit, Zero. Group 1 "Gauges": twenty links, taller than the pane.
class SceneTasksTest : public SceneCase
{
protected:
    void BuildPane()
    {
        Build(Scene::Kind::Menus);
        ASSERT_TRUE(m_pane.CreateWithRect(_T("Tasks"), Frame(), CRect(0, 0, 220, 300), TRUE, 110,
                                          WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
        m_pane.EnableDocking(CBRS_ALIGN_ANY);
        m_pane.EnableAnimation(FALSE);
        ASSERT_TRUE(m_edit.CreateEx(WS_EX_CLIENTEDGE, _T("EDIT"), _T(""), WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                    CRect(0, 0, 100, 22), &m_pane, 1001));
        m_edit.SetFont(&qvtpGlobalData.FontRegular);
        const int g0 = m_pane.AddGroup(0, _T("Strip"));
        m_pane.AddTask(g0, _T("Measure"), -1, CmdMeasure);
        m_pane.AddWindow(g0, m_edit.GetSafeHwnd(), 22);
        m_pane.AddTask(g0, _T("Zero"), -1, CmdZero);
        const int g1 = m_pane.AddGroup(0, _T("Gauges"));
        for (int i = 0; i < 20; i++)
        {
            CString str;
            str.Format(_T("Gauge %d"), i + 1);
            m_pane.AddTask(g1, str, -1, i % 2 == 0 ? CmdMeasure : CmdZero); // commands the frame runs: enabled
        }
        m_pane.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
        Frame()->RecalcLayout();
        m_pane.RecalcLayout(TRUE);
        Input::WaitIdle();
        ASSERT_GT(m_pane.GetScrollMaximum(), 0) << "the links do not outgrow the pane";
    }
    void TearDown() override
    {
        if (m_pane.GetSafeHwnd() != NULL)
            m_pane.DestroyWindow();
        SceneCase::TearDown();
    }
    // A point of the pane's client area on the screen.
    CPoint PaneToScreen(CPoint pt)
    {
        m_pane.ClientToScreen(&pt);
        return pt;
    }
    CQVTPTask* Task(int nGroup, int nTask) { return m_pane.GetTask(nGroup, nTask); }
    // The focused task is the one asked for and the keyboard is where it belongs.
    BOOL FocusedOn(CQVTPTask* pTask, HWND hwndFocus)
    {
        return m_pane.GetFocusedTask() == pTask && ::GetFocus() == hwndFocus;
    }

    CQVTPTasksPane m_pane;
    CancelCountingEdit m_edit;
};
} // namespace

// Keys walk the tasks into the edit; there the edit keeps its keys, Tab moves on to the next
// task and Shift+Tab back into the edit.
TEST_F(SceneTasksTest, TabMovesOnFromAnEditInsideThePane)
{
    BuildPane();
    // A click on Measure gives the pane the focus on that task.
    CRect rect = Task(0, 0)->m_rect;
    Input::Click(PaneToScreen(rect.CenterPoint()));
    ASSERT_TRUE(WaitFor([&] { return FocusedOn(Task(0, 0), m_pane.GetSafeHwnd()); }));

    Input::Tap(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return FocusedOn(Task(0, 1), m_edit.GetSafeHwnd()); })) << "Down goes into the edit";
    Input::Sequence({{'4'}, {'2'}, {VK_LEFT}});
    ASSERT_TRUE(WaitFor([&] {
        CString str;
        m_edit.GetWindowText(str);
        return str == _T("42");
    }));
    EXPECT_TRUE(FocusedOn(Task(0, 1), m_edit.GetSafeHwnd())) << "the edit keeps the arrows";

    Input::Tap(VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return FocusedOn(Task(0, 2), m_pane.GetSafeHwnd()); }))
        << "Tab in the edit moves on to Zero";
    Input::Chord({VK_SHIFT, VK_TAB});
    EXPECT_TRUE(WaitFor([&] { return FocusedOn(Task(0, 1), m_edit.GetSafeHwnd()); }))
        << "Shift+Tab goes back into the edit";
}

// Escape in the edit goes to the edit as IDCANCEL and gives the keyboard back to the frame.
TEST_F(SceneTasksTest, EscapeInTheEditGivesTheFocusBackToTheFrame)
{
    BuildPane();
    Input::Click(PaneToScreen(Task(0, 1)->m_rect.CenterPoint()));
    ASSERT_TRUE(WaitFor([&] { return ::GetFocus() == m_edit.GetSafeHwnd(); }));

    Input::Tap(VK_ESCAPE);
    const HWND hFrame = Frame()->GetSafeHwnd();
    EXPECT_TRUE(WaitFor([&] {
        const HWND hFocus = ::GetFocus();
        return (hFocus == hFrame || ::IsChild(hFrame, hFocus)) && hFocus != m_pane.GetSafeHwnd() &&
               !::IsChild(m_pane.GetSafeHwnd(), hFocus);
    })) << "the focus stays in the pane";
    EXPECT_EQ(m_edit.m_nCancels, 1);
}

// Walking down the links scrolls each one into view; walking back up scrolls back.
TEST_F(SceneTasksTest, FocusMovedOutOfViewScrollsTheTaskIntoView)
{
    BuildPane();
    Input::Click(PaneToScreen(Task(0, 2)->m_rect.CenterPoint()));
    ASSERT_TRUE(WaitFor([&] { return FocusedOn(Task(0, 2), m_pane.GetSafeHwnd()); }));
    const CRect& area = m_pane.GetTasksArea();
    // Which Gauges link has the focus (-1: none of them). A key held a little long on a busy
    // machine repeats, so each step waits for the focus to have moved on, not for one place.
    auto Index = [&] {
        for (int i = 0; i < 20; i++)
            if (m_pane.GetFocusedTask() == Task(1, i))
                return i;
        return -1;
    };
    auto CheckShows = [&] {
        const CRect rect =
            m_pane.GetFocusedTask() != NULL ? m_pane.GetFocusedTask()->m_rect : m_pane.GetFocusedGroup()->m_rect;
        EXPECT_TRUE(rect.top >= area.top && rect.bottom <= area.bottom)
            << "Gauge " << Index() + 1 << " at " << rect.top << ".." << rect.bottom << " is out of "
            << area.top << ".." << area.bottom << " at offset " << m_pane.GetScrollOffset() << " (rows of "
            << m_pane.GetRowHeight() << ", maximum " << m_pane.GetScrollMaximum() << ", page "
            << m_pane.GetRowsPerPage() << ")";
    };
    // Down: the Gauges caption, then the links one after the other.
    for (int nTaps = 0; Index() < 0 && nTaps < 3; nTaps++)
    {
        Input::Tap(VK_DOWN);
        WaitFor([&] { return m_pane.GetFocusedGroup() == m_pane.GetGroup(1) || Index() >= 0; });
    }
    ASSERT_GE(Index(), 0);
    CheckShows();
    for (int nTaps = 0; Index() < 19 && nTaps < 40; nTaps++)
    {
        const int nBefore = Index();
        Input::Tap(VK_DOWN);
        ASSERT_TRUE(WaitFor([&] { return Index() > nBefore; })) << "Down from Gauge " << nBefore + 1;
        CheckShows();
    }
    ASSERT_EQ(Index(), 19);
    EXPECT_GT(m_pane.GetScrollOffset(), 0);
    for (int nTaps = 0; Index() > 0 && nTaps < 40; nTaps++)
    {
        const int nBefore = Index();
        Input::Tap(VK_UP);
        ASSERT_TRUE(WaitFor([&] { return Index() < nBefore; })) << "Up from Gauge " << nBefore + 1;
        CheckShows();
    }
    EXPECT_LE(Index(), 0); // Gauge 1, or the caption after a repeated key
}

// The focused task's focus mark (a dotted frame round the task) shows only while the keyboard
// is in the pane: a click into another pane's list takes it away, a click on the pane's caption (which
// moves no focus between the tasks) brings it back.
TEST_F(SceneTasksTest, TheFocusMarkFollowsTheKeyboardIntoAndOutOfThePane)
{
    BuildPane();
    const CRect rectTask = Task(0, 0)->m_rect;
    // The pixels of the task's top edge that differ from the group's fill just above it: the
    // dots of the mark, or none.
    auto MarkDots = [&] {
        const CPoint ptAbove = PaneToScreen(CPoint(rectTask.left, rectTask.top - 2));
        const CPoint ptEdge = PaneToScreen(rectTask.TopLeft());
        return CountDifferentPixels(CRect(ptEdge.x, ptEdge.y, ptEdge.x + rectTask.Width(), ptEdge.y + 1),
                                    ScreenPixel(ptAbove));
    };
    const int nHalfEdge = rectTask.Width() / 2 - 2;
    Input::Click(PaneToScreen(rectTask.CenterPoint()));
    ASSERT_TRUE(WaitFor([&] { return FocusedOn(Task(0, 0), m_pane.GetSafeHwnd()); }));
    ASSERT_TRUE(WaitFor([&] { return MarkDots() >= nHalfEdge; })) << MarkDots() << " dots on the focused task";

    CListBox& list = m_scene->m_pStation->m_list;
    CRect rectList;
    list.GetWindowRect(rectList);
    Input::Click(rectList.CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return ::GetFocus() == list.GetSafeHwnd(); }));
    EXPECT_TRUE(WaitFor([&] { return MarkDots() == 0; })) << MarkDots() << " dots left after the focus went";

    CRect rectPane;
    m_pane.GetWindowRect(rectPane);
    CRect rectClient;
    m_pane.GetClientRect(rectClient);
    m_pane.ClientToScreen(rectClient);
    ASSERT_GT(rectClient.top - rectPane.top, 8) << "the pane has no caption";
    Input::Click(CPoint(rectPane.left + 12, (rectPane.top + rectClient.top) / 2));
    ASSERT_TRUE(WaitFor([&] { return FocusedOn(Task(0, 0), m_pane.GetSafeHwnd()); }));
    EXPECT_TRUE(WaitFor([&] { return MarkDots() >= nHalfEdge; })) << MarkDots() << " dots after the focus came back";
}

// A double click on the pane (beside the links, where nothing is) leaves it docked.
TEST_F(SceneTasksTest, ADoubleClickOnThePaneIsSwallowed)
{
    BuildPane();
    CRect rectPane;
    m_pane.GetWindowRect(rectPane);
    const CPoint pt = PaneToScreen(CPoint(m_pane.GetTasksArea().left + 2, Task(0, 0)->m_rect.CenterPoint().y));
    ASSERT_TRUE(m_pane.TaskHitTest(CPoint(m_pane.GetTasksArea().left + 2, Task(0, 0)->m_rect.CenterPoint().y)) == NULL);
    Input::DoubleClick(pt);
    Input::WaitIdle();
    EXPECT_FALSE(m_pane.IsFloating());
    CRect rectAfter;
    m_pane.GetWindowRect(rectAfter);
    EXPECT_EQ(rectAfter, rectPane);
}

// The wheel scrolls the pane one row for every started notch, but not while a toolkit popup
// menu is open: the turn is the menu's then, and the rows beneath it stay where they are.
TEST_F(SceneTasksTest, TheWheelScrollsARowPerStartedNotchButNotUnderAnOpenMenu)
{
    ASSERT_TRUE(m_app->InitContextMenuManager());
    BuildPane();
    Input::Click(PaneToScreen(Task(0, 0)->m_rect.CenterPoint()));
    ASSERT_TRUE(WaitFor([&] { return FocusedOn(Task(0, 0), m_pane.GetSafeHwnd()); }));
    ASSERT_EQ(m_pane.GetScrollOffset(), 0);
    // The frame gives the wheel to the window under the pointer: a link low in the pane, which
    // the edit near the top never reaches over these few rows.
    const CRect& area = m_pane.GetTasksArea();
    const CPoint ptOver = PaneToScreen(CPoint(area.CenterPoint().x, area.bottom - 30));
    Input::MoveTo(ptOver);
    struct Turn
    {
        int nDelta, nOffset;
    } turns[] = {{-120, 1}, {-240, 3}, {120, 2}, {-30, 3}}; // part of a notch: a free-spinning wheel
    for (const Turn& t : turns)
    {
        Input::Wheel(t.nDelta);
        EXPECT_TRUE(WaitFor([&] { return m_pane.GetScrollOffset() == t.nOffset; }))
            << "after " << t.nDelta << " the offset is " << m_pane.GetScrollOffset() << ", not " << t.nOffset;
    }

    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, CmdMeasure, _T("Measure"));
    CRect rectFrame;
    Frame()->GetWindowRect(rectFrame);
    g_pQVTPContextMenuManager->ShowPopupMenu(menu.GetSafeHmenu(), rectFrame.left + 400, rectFrame.top + 300, Frame(),
                                             TRUE);
    ASSERT_TRUE(WaitFor([] {
        CQVTPPopupMenu* pPopup = CQVTPPopupMenu::GetActiveMenu();
        return pPopup != NULL && pPopup->IsWindowVisible();
    }));
    Input::WaitIdle();
    Input::Wheel(-120);
    Input::WaitIdle();
    EXPECT_EQ(m_pane.GetScrollOffset(), 3) << "the pane scrolled under the open menu";
    // A host that does not route the wheel itself hands it to the pane under the pointer.
    m_pane.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(ptOver.x, ptOver.y));
    EXPECT_EQ(m_pane.GetScrollOffset(), 3) << "the pane under the pointer scrolled beside the open menu";
    CQVTPPopupMenu::GetActiveMenu()->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([] { return CQVTPPopupMenu::GetActiveMenu() == NULL; }));
    m_pane.SetFocus();
    Input::Wheel(-120);
    EXPECT_TRUE(WaitFor([&] { return m_pane.GetScrollOffset() == 4; }))
        << "one row for the turn after the menu closed: " << m_pane.GetScrollOffset();
}

namespace
{
// The scene art's six colours (the ribbon's 16-pixel strip: image i in colour i % 6).
const COLORREF kArt[] = {RGB(200, 60, 40), RGB(40, 120, 200), RGB(60, 160, 60),
                         RGB(210, 160, 30), RGB(140, 60, 160), RGB(30, 150, 150)};

int CountColour(const CRect& rectScreen, COLORREF clr)
{
    int n = 0;
    HDC hdc = ::GetDC(NULL);
    for (int y = rectScreen.top; y < rectScreen.bottom; y++)
        for (int x = rectScreen.left; x < rectScreen.right; x++)
            if (::GetPixel(hdc, x, y) == clr)
                n++;
    ::ReleaseDC(NULL, hdc);
    return n;
}
} // namespace

// In the ribbon frame a menu row whose command is on the ribbon shows the ribbon's image of
// it: Measure's is the art's first image, a box in its first colour (10 x 10 inside its
// outline). A row whose command the ribbon does not have shows no art colour. Both looks.
TEST_F(SceneTasksTest, AMenuRowGetsTheImageOfItsRibbonCommand)
{
    ASSERT_TRUE(m_app->InitContextMenuManager());
    for (Look look : {Look::Dark, Look::Light})
    {
        SCOPED_TRACE(look == Look::Dark ? "dark" : "light");
        ApplyLook(look);
        Build(Scene::Kind::Ribbon);
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, CmdMeasure, _T("Measure"));
        menu.AppendMenu(MF_STRING, CmdRecentFirst, _T("Strip 4711"));
        CRect rectFrame;
        Frame()->GetWindowRect(rectFrame);
        // As an application's context-menu handler shows it.
        g_pQVTPContextMenuManager->ShowPopupMenu(menu.GetSafeHmenu(), rectFrame.left + 300, rectFrame.top + 300, Frame(),
                                                 TRUE);
        CQVTPPopupMenu* pPopup = NULL;
        ASSERT_TRUE(WaitFor([&] {
            pPopup = CQVTPPopupMenu::GetActiveMenu();
            return pPopup != NULL && pPopup->IsWindowVisible() && pPopup->GetMenuBar()->GetCount() >= 2;
        }));
        Input::WaitIdle();
        CQVTPPopupMenuBar* pBar = pPopup->GetMenuBar();
        auto RowImageColumn = [&](UINT nID) {
            for (int i = 0; i < pBar->GetCount(); i++)
                if (pBar->GetButton(i)->m_nID == nID)
                {
                    CRect rect = pBar->GetButton(i)->Rect();
                    rect.right = rect.left + 32;
                    pBar->ClientToScreen(rect);
                    return rect;
                }
            ADD_FAILURE() << "no row for " << nID;
            return CRect();
        };
        EXPECT_GE(CountColour(RowImageColumn(CmdMeasure), kArt[0]), 100);
        for (COLORREF clr : kArt)
            EXPECT_EQ(CountColour(RowImageColumn(CmdRecentFirst), clr), 0);
        pPopup->SendMessage(WM_CLOSE);
        WaitFor([] { return CQVTPPopupMenu::GetActiveMenu() == NULL; });
        m_scene.reset();
    }
}
