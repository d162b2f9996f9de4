// The drag outline's call sequences, recorded instead of drawn: the drag threshold, the
// first outline, moving and erasing it, docking outlines, the real preview tab and the tab
// outline that stands in when no placeholder pane can be made.
#include <gtest/gtest.h>

#include "fake_bars.h"

#include "QVTPDockManager.h"
#include "QVTPDragFrameImpl.h"
#include "QVTPGlobalData.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPWorkspace.h"

#include <vector>

namespace {

struct Outline
{
    CRect rect;
    int width;
    bool hasLast;
    CRect last;
    int lastWidth;
};
std::vector<Outline> g_drawn;
CPoint g_cursor;

void Record(LPCRECT lpRect, SIZE size, LPCRECT lpLast, SIZE sizeLast)
{
    g_drawn.push_back({CRect(lpRect), static_cast<int>(size.cx), lpLast != NULL,
                       lpLast != NULL ? CRect(lpLast) : CRect(0, 0, 0, 0), static_cast<int>(sizeLast.cx)});
}
class ScriptedInput : public CQVTPInputSource
{
public:
    CPoint GetCursorPos() override { return g_cursor; }
    SHORT GetKeyState(int) override { return 0; }
};
ScriptedInput g_input;

// Answers where the dragged window would dock from a script.
class ScriptedDockManager : public CQVTPDockManager
{
public:
    void CalcFrameDockRect(CWnd*, CPoint, CRect& rect, BOOL& bTab, CQVTPBaseControlBar*& pTarget) override
    {
        rect = dockRect;
        bTab = tab;
        pTarget = target;
    }
    CRect dockRect = CRect(0, 0, 0, 0);
    BOOL tab = FALSE;
    CQVTPBaseControlBar* target = NULL;
};

class FakeTabbed : public CQVTPBaseTabbedBar
{
public:
    int GetVisibleTabsNum() const override { return visibleTabs; }
    BOOL IsHideSingleTab() const override { return hideSingle; }
    int AddTab(CWnd* pWnd, LPCTSTR lpszLabel) override
    {
        added = pWnd;
        label = lpszLabel;
        return 3;
    }
    CWnd* GetTabWnd(int nTab) const override { return nTab == 3 ? added : NULL; }
    BOOL RemoveTab(int nTab) override
    {
        removed.push_back(nTab);
        added = NULL;
        return TRUE;
    }
    int visibleTabs = 2;
    BOOL hideSingle = FALSE;
    CWnd* added = NULL;
    CString label;
    std::vector<int> removed;
};

class DragFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldDraw = CQVTPDragFrameImpl::DrawOutline;
        CQVTPDragFrameImpl::DrawOutline = &Record;
        CQVTPInputSource::Set(&g_input);
        g_drawn.clear();
        ASSERT_TRUE(CreateFrame(frame, CRect(10, 10, 610, 410)));
        ASSERT_TRUE(dragged.CreateEx(0, EnsureWindowClass(_T("QVTPDockMgrTest")), _T("Pane"), WS_POPUP, 80, 90, 100,
                                     50, NULL, NULL));
        ASSERT_TRUE(CreateBar(tabbed, frame, CBRS_ALIGN_LEFT, 7));
        tabbed.MoveWindow(190, 90, 200, 200); // screen (200, 100, 400, 300)
        g_cursor = CPoint(100, 100);
        drag.StartDrag(&dragged);
        drag.m_pDockManager = &manager; // the frames that own dock managers come later
    }
    void TearDown() override
    {
        CQVTPDragFrameImpl::DrawOutline = oldDraw;
        CQVTPInputSource::Set(NULL);
        g_pQVTPForcedTopFrame = NULL;
    }
    void MoveTo(int x, int y)
    {
        g_cursor = CPoint(x, y);
        drag.MoveDragFrame();
    }
    void (*oldDraw)(LPCRECT, SIZE, LPCRECT, SIZE);
    CFrameWnd frame;
    CQVTPMiniFrameWnd dragged;
    FakeTabbed tabbed;
    ScriptedDockManager manager;
    CQVTPDragFrameImpl drag;
};

TEST_F(DragFrameTest, ThresholdFirstMoveDockOutlineAndErase)
{
    // SM_CXDRAG / SM_CYDRAG are 4 here.
    MoveTo(103, 102);
    EXPECT_TRUE(g_drawn.empty());
    EXPECT_FALSE(drag.m_bDragStarted);

    MoveTo(104, 100);
    ASSERT_EQ(1u, g_drawn.size());
    EXPECT_EQ(CRect(84, 90, 184, 140), g_drawn[0].rect);
    EXPECT_EQ(4, g_drawn[0].width);
    EXPECT_FALSE(g_drawn[0].hasLast);

    MoveTo(110, 105);
    ASSERT_EQ(2u, g_drawn.size());
    EXPECT_EQ(CRect(90, 95, 190, 145), g_drawn[1].rect);
    EXPECT_EQ(CRect(84, 90, 184, 140), g_drawn[1].last);
    EXPECT_TRUE(g_drawn[1].hasLast);

    // Over a dock site: the thinner docking outline replaces the floating one.
    manager.dockRect = CRect(10, 10, 60, 410);
    MoveTo(112, 105);
    ASSERT_EQ(3u, g_drawn.size());
    EXPECT_EQ(CRect(10, 10, 60, 410), g_drawn[2].rect);
    EXPECT_EQ(3, g_drawn[2].width);
    EXPECT_EQ(CRect(90, 95, 190, 145), g_drawn[2].last);
    EXPECT_EQ(4, g_drawn[2].lastWidth);

    // Away again: the floating outline comes back, the docking one goes.
    manager.dockRect.SetRectEmpty();
    MoveTo(114, 105);
    ASSERT_EQ(4u, g_drawn.size());
    EXPECT_EQ(CRect(94, 95, 194, 145), g_drawn[3].rect);
    EXPECT_EQ(CRect(10, 10, 60, 410), g_drawn[3].last);
    EXPECT_EQ(3, g_drawn[3].lastWidth);

    // A long move: the outline keeps the cursor's offset.
    MoveTo(400, 300);
    EXPECT_EQ(CRect(380, 290, 480, 340), g_drawn.back().rect);

    manager.target = &tabbed;
    MoveTo(401, 300);
    drag.EraseDragFrame(TRUE);
    EXPECT_EQ(g_drawn[g_drawn.size() - 2].rect, g_drawn.back().rect);
    EXPECT_FALSE(g_drawn.back().hasLast);
    EXPECT_EQ(&tabbed, drag.m_pFinalTargetBar);
    EXPECT_TRUE(drag.m_rectDrag.IsRectEmpty());
    EXPECT_FALSE(drag.m_bDragStarted);
}

// The outline waits for the thresholds read at start (here 10 x 6), not the system's.
TEST_F(DragFrameTest, ThresholdIsTheOneReadAtStart)
{
    const QVTPDragThresholds saved = qvtpDragThresholds;
    qvtpDragThresholds = {10, 6};
    MoveTo(109, 105);
    EXPECT_TRUE(g_drawn.empty());
    EXPECT_FALSE(drag.m_bDragStarted);
    MoveTo(100, 106);
    ASSERT_EQ(1u, g_drawn.size());
    EXPECT_EQ(CRect(80, 96, 180, 146), g_drawn[0].rect);
    qvtpDragThresholds = saved;
}

TEST_F(DragFrameTest, RealPreviewTabComesAndGoes)
{
    g_pQVTPForcedTopFrame = &frame;
    MoveTo(110, 100);
    ASSERT_EQ(1u, g_drawn.size());

    manager.target = &tabbed;
    manager.tab = TRUE;
    MoveTo(300, 200);
    // The floating outline is erased, a tab for the placeholder pane carries the caption.
    ASSERT_EQ(2u, g_drawn.size());
    EXPECT_EQ(g_drawn[0].rect, g_drawn[1].rect);
    ASSERT_NE(nullptr, drag.m_pDummyPane);
    EXPECT_EQ(drag.m_pDummyPane, tabbed.added);
    EXPECT_EQ(CString(_T("Pane")), tabbed.label);
    EXPECT_EQ(3, drag.m_nInsertedTabID);

    // Out into empty space: the tab goes before the floating outline appears, on its own.
    manager.target = NULL;
    manager.tab = FALSE;
    MoveTo(320, 200);
    EXPECT_EQ(std::vector<int>{3}, tabbed.removed);
    EXPECT_EQ(-1, drag.m_nInsertedTabID);
    ASSERT_EQ(3u, g_drawn.size());
    EXPECT_FALSE(g_drawn[2].hasLast);
}

TEST_F(DragFrameTest, TabOutlineWithoutPlaceholderPaneOrWithHiddenSingleTab)
{
    const int h = qvtpGlobalData.TextHeight;
    struct Case
    {
        CFrameWnd* topFrame;
        int visibleTabs;
        BOOL hideSingle;
    };
    // No frame to hold the placeholder pane; a single hidden tab.
    const Case cases[] = {{NULL, 2, FALSE}, {&frame, 1, TRUE}};
    for (const Case& c : cases)
    {
        g_pQVTPForcedTopFrame = c.topFrame;
        tabbed.visibleTabs = c.visibleTabs;
        tabbed.hideSingle = c.hideSingle;
        tabbed.added = NULL;
        CQVTPDragFrameImpl local;
        g_cursor = CPoint(100, 100);
        local.StartDrag(&dragged);
        local.m_pDockManager = &manager;
        manager.target = &tabbed;
        manager.tab = TRUE;
        g_drawn.clear();
        g_cursor = CPoint(300, 200);
        local.MoveDragFrame();
        EXPECT_EQ(NULL, tabbed.added);
        ASSERT_EQ(3u, g_drawn.size());
        EXPECT_EQ(CRect(210, 300 - h, 250, 300), g_drawn[0].rect);
        EXPECT_EQ(CRect(200, 100, 400, 300 - h), g_drawn[1].rect);
        EXPECT_EQ(CRect(213, 300 - h - 3, 247, 300 - h + 3), g_drawn[2].rect);
        EXPECT_EQ(3, g_drawn[0].width);
        EXPECT_EQ(1, local.m_nInsertedTabID);

        // Leaving the pane erases the three rectangles again.
        manager.target = NULL;
        manager.tab = FALSE;
        g_cursor = CPoint(320, 200);
        local.MoveDragFrame();
        ASSERT_EQ(7u, g_drawn.size());
        EXPECT_EQ(g_drawn[0].rect, g_drawn[3].rect);
        EXPECT_EQ(g_drawn[2].rect, g_drawn[5].rect);
        EXPECT_EQ(-1, local.m_nInsertedTabID);
    }
}

} // namespace
