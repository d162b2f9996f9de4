// The tabbed toolbar: docks at the top or bottom only, takes bars as tabs (they lose their
// grippers), keeps the strip for a single tab and widens for a wider bar.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPTabbedToolbar.h"
#include "QVTPVisualManager.h"
#include "qvtp_test_frame.h"

namespace
{
// A bar that wants a fixed size along a horizontal row.
class FixedBar : public CQVTPControlBar
{
public:
    explicit FixedBar(CSize size) : m_size(size) {}
    // The window is destroyed while the object is still a FixedBar; later, in the base
    // destructors, virtual calls would no longer reach this class.
    ~FixedBar() override { DestroyWindow(); }
    // All three arguments are ignored, so the sizes expected below follow from m_size alone.
    CSize CalcBarSize(CSize, BOOL, BOOL) override { return m_size; }
    CSize m_size;
};

class QuietFrame : public CFrameWnd
{
protected:
    // CFrameWnd deletes itself here. The frame is a member of the fixture, so that delete must not
    // happen.
    void PostNcDestroy() override {}
};

class TabbedToolbar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
        ASSERT_TRUE(frame.Create(NULL, _T("Frame"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    }
    void TearDown() override { frame.DestroyWindow(); }
    // The bar starts with the gripper bit 0x00400000 set, so a test can see it being taken away. A
    // failed ASSERT leaves this helper, not the calling test.
    void MakeBar(FixedBar& bar, LPCTSTR lpszName, UINT nID)
    {
        ASSERT_TRUE(bar.Create(EnsureWindowClass(_T("TestBar")), WS_CHILD | WS_VISIBLE | CBRS_TOP | 0x00400000,
                               CRect(0, 0, bar.m_size.cx, bar.m_size.cy), &frame, nID, 0));
        bar.SetWindowText(lpszName);
    }
    QuietFrame frame;
};
} // namespace

TEST_F(TabbedToolbar, GripperOnlyWhenFloatingAndNeverASideAlignment)
{
    struct Case
    {
        DWORD dwFlags;
        BOOL bGripper;
    } cases[] = {{CQVTPBaseControlBar::BarCanFloat, TRUE}, {0, FALSE}};
    for (const Case& c : cases)
    {
        CQVTPTabbedToolbar bar;
        // Left alignment and left/right borders are asked for and dropped (0x5500).
        ASSERT_TRUE(bar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_ALIGN_LEFT | CBRS_BORDER_LEFT |
                                           CBRS_BORDER_RIGHT,
                               700, c.dwFlags));
        EXPECT_EQ((bar.GetBarStyle() & 0x00400000) != 0, c.bGripper) << c.dwFlags;
        // 0x5500 is left and right alignment (0x1000, 0x4000) plus left and right border (0x0100,
        // 0x0400). The bits of CBRS_TOP lie outside this mask.
        EXPECT_EQ(bar.GetBarStyle() & 0x5500, 0u);
        ASSERT_NE(bar.GetTabWnd(), nullptr);
        // Destroyed inside the loop, so that the ID 700 is free again for the next case.
        bar.DestroyWindow();
    }
}

TEST_F(TabbedToolbar, BarsBecomeTabsAndAWiderBarWidensTheStrip)
{
    CQVTPTabbedToolbar bar;
    ASSERT_TRUE(bar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 700, 0));
    CQVTPTabWnd* pTabs = bar.GetTabWnd();
    FixedBar narrow(CSize(100, 24)), wide(CSize(160, 24));
    MakeBar(narrow, _T("Gauge"), 701);
    MakeBar(wide, _T("Recipes"), 702);
    ASSERT_TRUE(bar.AddTab(&narrow));
    EXPECT_EQ(narrow.GetParent(), pTabs);
    // The bar not yet added still has its gripper, which shows that AddTab, not MakeBar, removes
    // the bit from the other one.
    EXPECT_TRUE(wide.GetBarStyle() & 0x00400000);
    EXPECT_FALSE(narrow.GetBarStyle() & 0x00400000) << "the tab loses its gripper";
    // One tab: the strip stays.
    EXPECT_FALSE(pTabs->IsHideSingleTab());
    CRect rectTab;
    ASSERT_TRUE(pTabs->GetTabRect(0, rectTab));
    EXPECT_FALSE(rectTab.IsRectEmpty());
    const int b = pTabs->GetTabBorderSize();
    const int t = pTabs->GetTabsHeight();
    CRect rect;
    pTabs->GetWindowRect(rect);
    // The strip wraps the bar with a border on both sides, and adds the tab row and 2 pixels to
    // the height. With b = 1 and t = 20 a bar of 100 x 24 gives 102 x 48.
    EXPECT_EQ(rect.Size(), CSize(100 + 2 * b, 24 + 2 * b + t + 2));

    ASSERT_TRUE(bar.AddTab(&wide, TRUE, FALSE));
    pTabs->GetWindowRect(rect);
    // The widest bar sets the width: 160, not the sum 260. The height is unchanged, as both bars
    // are 24 high.
    EXPECT_EQ(rect.Size(), CSize(160 + 2 * b, 24 + 2 * b + t + 2));
    EXPECT_EQ(pTabs->GetTabsNum(), 2);
    CString strLabel;
    pTabs->GetTabLabel(1, strLabel);
    EXPECT_EQ(strLabel, CString(_T("Recipes")));
    // The bar asks for the strip's size plus its own frame.
    CRect rectBar, rectClient;
    bar.GetWindowRect(rectBar);
    bar.GetClientRect(rectClient);
    // Window size minus client size is the toolbar's own frame, which comes on top of the strip.
    EXPECT_EQ(bar.CalcBarSize(CSize(0, 0), FALSE, TRUE),
              CSize(160 + 2 * b + rectBar.Width() - rectClient.Width(), 24 + 2 * b + t + 2 + rectBar.Height() -
                                                                            rectClient.Height()));
    bar.DestroyWindow();
}

TEST_F(TabbedToolbar, NoTabWindowNoTab)
{
    CQVTPTabbedToolbar bar;
    FixedBar narrow(CSize(100, 24));
    MakeBar(narrow, _T("Gauge"), 701);
    // The toolbar was never created, so it has no tab window. AddTab must refuse and leave the bar
    // with its old parent.
    EXPECT_FALSE(bar.AddTab(&narrow));
    EXPECT_EQ(narrow.GetParent(), &frame);
}

int qvtp_test::TestBar::s_nLive = 0;

TEST(TabbedToolbarRow, AWiderTabPushesTheNextBarOfTheRow)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    // There is no delete for it: an MFC frame deletes itself once its window is destroyed, so
    // pSite must not be used after that.
    CQVTPFrameWnd* pSite = new CQVTPFrameWnd;
    ASSERT_TRUE(pSite->Create(NULL, _T("Row site"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 300)));
    CQVTPDockManager& dm = *pSite->GetDockManager();
    dm.SetFrame(pSite);
    CQVTPDockBar dock;
    ASSERT_TRUE(dock.Create(CBRS_ALIGN_TOP, CRect(0, 0, 650, 0), pSite, 0xE81B));
    dm.AddControlBar(&dock);

    CQVTPTabbedToolbar bar;
    ASSERT_TRUE(bar.Create(pSite, WS_CHILD | WS_VISIBLE | CBRS_TOP, 700, 0));
    bar.SetDockSite(pSite);
    FixedBar narrow(CSize(100, 24)), wide(CSize(160, 24));
    for (FixedBar* p : {&narrow, &wide})
        ASSERT_TRUE(p->Create(EnsureWindowClass(_T("TestBar")), WS_CHILD | WS_VISIBLE | CBRS_TOP,
                              CRect(0, 0, p->m_size.cx, p->m_size.cy), pSite, p == &narrow ? 701 : 702, 0));
    // The first tab goes in before docking, so the bar takes its place in the row at the narrow
    // width.
    ASSERT_TRUE(bar.AddTab(&narrow));
    bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    ASSERT_TRUE(bar.Dock(&dock, NULL, 0));
    // A second bar right behind it in the same row.
    qvtp_test::TestBar next(CSize(100, 26));
    next.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    next.SetDockSite(pSite);
    ASSERT_TRUE(next.CreateIn(&dock, 703));
    CRect rectBar;
    bar.GetWindowRect(rectBar);
    dock.ScreenToClient(rectBar);
    // Built in dock bar coordinates to start exactly at the right edge of the first bar, then
    // turned into screen coordinates for DockControlBar.
    CRect rectNext(rectBar.right, rectBar.top, rectBar.right + 100, rectBar.top + 26);
    dock.ClientToScreen(rectNext);
    ASSERT_TRUE(dock.DockControlBar(&next, 4, &rectNext));
    // The rest of the test needs both bars in one row; in separate rows nothing would be pushed.
    ASSERT_EQ(next.GetDockBarRow(), bar.GetDockBarRow());
    const int b = bar.GetTabWnd()->GetTabBorderSize();
    const int nNextBefore = next.Place().left;
    ASSERT_GE(nNextBefore, rectBar.right);

    // A tab 60 pixels wider: the strip grows by 60, the bar takes the strip and its own
    // frame, and the bar behind it moves along, still touching it.
    ASSERT_TRUE(bar.AddTab(&wide, TRUE, FALSE));
    CRect rectTabs, rectClient;
    bar.GetTabWnd()->GetWindowRect(rectTabs);
    EXPECT_EQ(rectTabs.Width(), 160 + 2 * b);
    bar.GetWindowRect(rectBar);
    bar.GetClientRect(rectClient);
    // The window width cancels out on both sides, so this really says that the client area is 160
    // + 2 * b wide and the strip fills it.
    EXPECT_EQ(rectBar.Width(), 160 + 2 * b + rectBar.Width() - rectClient.Width());
    dock.ScreenToClient(rectBar);
    EXPECT_EQ(next.Place().left, rectBar.right);
    EXPECT_GT(next.Place().left, nNextBefore);
    EXPECT_EQ(next.GetDockBarRow(), bar.GetDockBarRow());

    // The bars leave their row and the dock bar leaves the manager before their windows go. The
    // site is last, since it is the parent and owns the dock manager used here.
    next.GetDockBarRow()->RemoveBar(&next);
    bar.GetDockBarRow()->RemoveBar(&bar);
    bar.DestroyWindow();
    dm.RemoveControlBar(&dock);
    dock.DestroyWindow();
    pSite->DestroyWindow();
}
