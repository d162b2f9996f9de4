// The tabbed toolbar: docks at the top or bottom only, takes bars as tabs (they lose their
// grippers), keeps the strip for a single tab and widens for a wider bar.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "QVTPGlobalData.h"
#include "QVTPTabbedToolbar.h"
#include "QVTPVisualManager.h"

namespace
{
// A bar that wants a fixed size along a horizontal row.
class FixedBar : public CQVTPControlBar
{
public:
    // The size is fixed at construction, so MakeBar's window rectangle and the sizes the tests
    // expect come from the same value.
    explicit FixedBar(CSize size) : m_size(size) {}
    // Destroys the window while the object is still a FixedBar. After a parent has already taken
    // the window down, the handle is null and the call does nothing.
    ~FixedBar() override { DestroyWindow(); }
    // Ignores the space and direction it is asked about, so the strip sizes below follow from
    // m_size alone.
    CSize CalcBarSize(CSize, BOOL, BOOL) override { return m_size; }
    CSize m_size;
};

class QuietFrame : public CFrameWnd
{
protected:
    // CFrameWnd would delete itself here; the frame is a member of the fixture, so that has to be
    // suppressed.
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
    void MakeBar(FixedBar& bar, LPCTSTR lpszName, UINT nID)
    {
        // Every bar starts with the gripper bit 0x00400000, so a test can see AddTab take it away.
        // A failed ASSERT returns only from this helper, and the test itself would go on.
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
        // 0x0400). Top alignment, 0x2000, lies outside the mask.
        EXPECT_EQ(bar.GetBarStyle() & 0x5500, 0u);
        ASSERT_NE(bar.GetTabWnd(), nullptr);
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
    // The bar not yet added is the control: it still has its gripper, so the loss on the next line
    // comes from AddTab.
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
    // The strip is the bar plus a border on each side, and in height also the tabs and 2 pixels.
    // With a border of 1 and tabs of 20, a 100 x 24 bar gives 102 x 48.
    EXPECT_EQ(rect.Size(), CSize(100 + 2 * b, 24 + 2 * b + t + 2));

    ASSERT_TRUE(bar.AddTab(&wide, TRUE, FALSE));
    pTabs->GetWindowRect(rect);
    // Only the width grows, since both bars are 24 high: with the same border and tabs, 162 x 48.
    EXPECT_EQ(rect.Size(), CSize(160 + 2 * b, 24 + 2 * b + t + 2));
    EXPECT_EQ(pTabs->GetTabsNum(), 2);
    CString strLabel;
    pTabs->GetTabLabel(1, strLabel);
    // The label is the window text that MakeBar gave the bar.
    EXPECT_EQ(strLabel, CString(_T("Recipes")));
    // The bar asks for the strip's size plus its own frame.
    CRect rectBar, rectClient;
    bar.GetWindowRect(rectBar);
    bar.GetClientRect(rectClient);
    // The bar's own frame is measured as window size less client size, so the expectation holds
    // whatever borders the bar has.
    EXPECT_EQ(bar.CalcBarSize(CSize(0, 0), FALSE, TRUE),
              CSize(160 + 2 * b + rectBar.Width() - rectClient.Width(), 24 + 2 * b + t + 2 + rectBar.Height() -
                                                                            rectClient.Height()));
    // Takes the tab window and both bars down with it, as they are its children by now.
    bar.DestroyWindow();
}

TEST_F(TabbedToolbar, NoTabWindowNoTab)
{
    CQVTPTabbedToolbar bar;
    FixedBar narrow(CSize(100, 24));
    MakeBar(narrow, _T("Gauge"), 701);
    // The toolbar was never created, so there is no tab window to take the bar. AddTab must refuse
    // and leave the bar with its old parent.
    EXPECT_FALSE(bar.AddTab(&narrow));
    EXPECT_EQ(narrow.GetParent(), &frame);
}
