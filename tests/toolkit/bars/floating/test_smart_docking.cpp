// The smart docking manager driven with stand-in markers: which frame-edge markers show for
// a pane's enabled alignment, the order markers are hit-tested in, and the no-op rules.
#include <gtest/gtest.h>

#include "QVTPDockingControlBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPSmartDockingManager.h"
#include "qvtp_test_frame.h"

namespace {

// A frame-edge marker without a window: it keeps its place, visibility and highlight.
class FakeMarker : public CQVTPSmartDockingMarker
{
    DECLARE_DYNCREATE(FakeMarker)
public:
    FakeMarker() { ++s_nLive; }
    ~FakeMarker() override { --s_nLive; }
    void Create(int nId, CWnd*) override { m_nId = nId; }
    void Destroy() override {}
    void Show(BOOL bShow) override
    {
        m_bShownNow = bShow;
        ++m_nShowCalls;
    }
    void AdjustPos(int left, int top, int, int) override { m_rectHit = CRect(left, top, left + 30, top + 30) + m_ptOffset; }
    void Highlight(BOOL bOn) override { m_bHighlighted = bOn; }
    BOOL IsPtIn(CPoint pt) const override { return m_bShownNow && m_rectHit.PtInRect(pt); }
    CPoint m_ptOffset;
    CRect m_rectHit;
    BOOL m_bShownNow = FALSE;
    int m_nShowCalls = 0;
    static int s_nLive;
};
IMPLEMENT_DYNCREATE(FakeMarker, CQVTPSmartDockingMarker)
int FakeMarker::s_nLive = 0;

class FakeCentralMarker : public CQVTPSDCentralGroupMarker
{
public:
    void Highlight(BOOL bOn) override { m_bHighlighted = bOn; }
    BOOL IsPtIn(CPoint pt) const override { return m_bVisible && m_pGroup != NULL && m_rectHit.PtInRect(pt); }
    CRect m_rectHit;
};

// A central group without a window; its markers' hit areas are set by the test.
class FakeGroup : public CQVTPSDCentralGroup
{
    DECLARE_DYNCREATE(FakeGroup)
public:
    FakeGroup() { ++s_nLive; }
    ~FakeGroup() override { --s_nLive; }
    BOOL Create(CWnd*) override
    {
        for (int i = 0; i < 5; i++)
        {
            m_fakes[i].m_nId = 4 + i;
            m_fakes[i].m_pGroup = this;
        }
        m_bCreated = TRUE;
        return TRUE;
    }
    void Show(BOOL bShow) override
    {
        m_bShownNow = bShow;
        ++m_nShowCalls;
    }
    BOOL AdjustPos(int left, int top, int right, int bottom, int) override
    {
        m_rectPlaced = CRect(left, top, right, bottom);
        return TRUE;
    }
    CQVTPSDCentralGroupMarker* GetMarker(int nId) override { return nId >= 4 && nId <= 8 ? &m_fakes[nId - 4] : NULL; }
    FakeCentralMarker m_fakes[5];
    CRect m_rectPlaced;
    BOOL m_bShownNow = FALSE;
    int m_nShowCalls = 0;
    static int s_nLive;
};
IMPLEMENT_DYNCREATE(FakeGroup, CQVTPSDCentralGroup)
int FakeGroup::s_nLive = 0;

class SmartDockingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager.Create(NULL, RUNTIME_CLASS(FakeMarker), RUNTIME_CLASS(FakeGroup));
        ASSERT_TRUE(manager.IsCreated());
        manager.OnFramePosChanged(CRect(100, 100, 500, 400)); // no frame window: taken as screen
    }
    FakeMarker* Side(int i) { return static_cast<FakeMarker*>(manager.GetMarker(i)); }
    FakeGroup* Group() { return static_cast<FakeGroup*>(manager.GetCentralGroup()); }
    std::vector<BOOL> SidesShown()
    {
        std::vector<BOOL> shown;
        for (int i = 0; i < 4; i++)
            shown.push_back(Side(i)->m_bShownNow);
        return shown;
    }
    CQVTPSmartDockingManager manager;
};

TEST_F(SmartDockingTest, EdgeMarkersFollowThePanesEnabledAlignment)
{
    // A plain window: every edge.
    CWnd plain;
    manager.Start(&plain);
    EXPECT_TRUE(manager.IsShown());
    EXPECT_EQ(manager.GetAllowedAlignment(), 0xF000u);
    EXPECT_EQ(SidesShown(), (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE}));
    manager.Stop();
    EXPECT_FALSE(manager.IsShown());
    EXPECT_EQ(SidesShown(), (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE}));

    // A mini frame with a pane that docks left and right only.
    qvtp_test::TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(400, 300, 400));
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(pane.CreateEx(0, qvtp_test::PlainWindowClass(), _T("pane"), WS_CHILD, 0, 0, 100, 100, frame.m_hWnd,
                              reinterpret_cast<HMENU>(301)));
    pane.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    CQVTPMiniFrameWnd mini;
    mini.m_hEmbeddedBar = pane.m_hWnd;
    manager.Start(&mini);
    EXPECT_EQ(manager.GetAllowedAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
    EXPECT_EQ(SidesShown(), (std::vector<BOOL>{TRUE, TRUE, FALSE, FALSE}));
    // Placed on the frame rectangle.
    EXPECT_EQ(Side(1)->m_rectHit.TopLeft(), CPoint(100, 100));
    manager.Stop();
    mini.m_hEmbeddedBar = NULL;
    pane.DestroyWindow();
}

TEST_F(SmartDockingTest, CentreMarkerWinsOverAnOverlappingEdgeMarker)
{
    manager.Start(NULL);
    ASSERT_TRUE(manager.IsStarted());
    // Edge marker 0 at (100,100)-(130,130) (a stand-in placed at the frame's corner); the centre and the central left marker overlap it.
    Group()->m_fakes[4].m_rectHit = CRect(110, 110, 140, 140);
    Group()->m_fakes[0].m_rectHit = CRect(90, 90, 120, 120);
    Side(1)->m_rectHit = CRect(470, 235, 500, 265);
    Side(2)->m_rectHit = CRect(285, 100, 315, 130);
    Side(3)->m_rectHit = CRect(285, 370, 315, 400);
    struct
    {
        const char* name;
        CPoint pt;
        BOOL centreOffered;
        int marker;
    } cases[] = {
        {"all three overlap", CPoint(115, 115), TRUE, 8},
        {"centre not offered", CPoint(115, 115), FALSE, 4},
        {"edge marker alone", CPoint(102, 125), TRUE, 0},
        {"bottom edge", CPoint(310, 380), TRUE, 3},
        {"nothing", CPoint(250, 250), TRUE, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Group()->m_bCentreShown = c.centreOffered;
        manager.OnMouseMove(c.pt);
        EXPECT_EQ(manager.GetHighlightedMarker(), c.marker);
        for (int i = 0; i < CQVTPSmartDockingManager::MarkerCount; i++)
            EXPECT_EQ(manager.GetMarker(i)->m_bHighlighted, i == c.marker) << "marker " << i;
    }
}

TEST_F(SmartDockingTest, NoOpsWithoutADragAndForAnUnchangedState)
{
    // Stop, ShowMarkers and OnMouseMove before any Start change nothing.
    manager.Stop();
    manager.ShowMarkers(TRUE);
    manager.OnMouseMove(CPoint(110, 110));
    EXPECT_FALSE(manager.IsStarted());
    EXPECT_EQ(manager.GetHighlightedMarker(), -1);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(Side(i)->m_nShowCalls, 0) << i;
    EXPECT_EQ(Group()->m_nShowCalls, 0);
    // Not started: the tab width comes back and nothing shows.
    EXPECT_EQ(manager.ShowTabbedPlaceAt(CRect(0, 0, 50, 50), 5, 33, 20), 33);

    manager.Start(NULL);
    const int nShowCalls = Side(0)->m_nShowCalls;
    manager.ShowMarkers(TRUE); // already shown
    EXPECT_EQ(Side(0)->m_nShowCalls, nShowCalls);
    // A second Start during the drag is ignored (the state stays as it is).
    manager.ShowMarkers(FALSE);
    manager.Start(NULL);
    EXPECT_FALSE(manager.IsShown());
    EXPECT_EQ(SidesShown(), (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE}));
}

TEST_F(SmartDockingTest, CentralGroupOffersTheAllowedSidesAndHidesWithTheMarkers)
{
    manager.Start(NULL);
    manager.ShowCentralGroup(TRUE, CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP);
    EXPECT_TRUE(Group()->m_bShownNow);
    const BOOL expected[4] = {TRUE, FALSE, TRUE, FALSE}; // 4 left, 5 right, 6 top, 7 bottom
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(Group()->m_fakes[i].m_bVisible, expected[i]) << "marker " << 4 + i;

    manager.MoveCentralGroup(CRect(200, 150, 300, 250), -1, 0xF000);
    EXPECT_EQ(Group()->m_rectPlaced, CRect(200, 150, 300, 250));
    EXPECT_TRUE(Group()->m_fakes[1].m_bVisible);

    manager.ShowMarkers(FALSE);
    EXPECT_FALSE(Group()->m_bShownNow);
    manager.ShowMarkers(TRUE);
    EXPECT_TRUE(Group()->m_bShownNow);
    manager.Stop();
    EXPECT_FALSE(Group()->m_bShownNow);
}

TEST(SmartDockingManager, DestroyDeletesItsMarkersOnce)
{
    {
        CQVTPSmartDockingManager manager;
        manager.Create(NULL, RUNTIME_CLASS(FakeMarker), RUNTIME_CLASS(FakeGroup));
        EXPECT_EQ(FakeMarker::s_nLive, 4);
        EXPECT_EQ(FakeGroup::s_nLive, 1);
        manager.Destroy();
        EXPECT_EQ(FakeMarker::s_nLive, 0);
        EXPECT_EQ(FakeGroup::s_nLive, 0);
        EXPECT_EQ(manager.GetMarker(8), nullptr);
        manager.Create(NULL, RUNTIME_CLASS(FakeMarker), RUNTIME_CLASS(FakeGroup));
        // A second Create replaces the first set.
        manager.Create(NULL, RUNTIME_CLASS(FakeMarker), RUNTIME_CLASS(FakeGroup));
        EXPECT_EQ(FakeMarker::s_nLive, 4);
    }
    EXPECT_EQ(FakeMarker::s_nLive, 0);
    EXPECT_EQ(FakeGroup::s_nLive, 0);
}

// The tabbed preview puts the tab under the body (tabs at the bottom): screen coordinates
// of the body's bottom edge, not its height.
TEST(SmartDockingManager, TabbedPlaceHangsUnderTheBody)
{
    CQVTPSmartDockingManager manager;
    manager.Create(NULL, RUNTIME_CLASS(FakeMarker), RUNTIME_CLASS(FakeGroup));
    manager.Start(NULL);
    manager.ShowTabbedPlaceAt(CRect(400, 300, 600, 450), 410, 60, 21);
    EXPECT_TRUE(manager.GetPlaceMarker().IsShown());
    EXPECT_EQ(manager.GetPlaceMarker().m_rectTab, CRect(410, 450, 470, 471));
    manager.Stop();
    EXPECT_FALSE(manager.GetPlaceMarker().IsShown());
}

} // namespace

namespace {

// The toolkit's own markers: the central group's five become markers 4 to 8.
TEST(SmartDockingManager, OwnMarkersTakeTheCentralGroupsFive)
{
    CQVTPSmartDockingManager manager;
    manager.Create(NULL);
    ASSERT_TRUE(manager.IsCreated());
    for (int i = 0; i < CQVTPSmartDockingManager::MarkerCount; i++)
    {
        ASSERT_NE(manager.GetMarker(i), nullptr);
        EXPECT_EQ(manager.GetMarker(i)->GetId(), i);
    }
    EXPECT_EQ(manager.GetMarker(8), manager.GetCentralGroup()->GetMarker(8));
    EXPECT_TRUE(::IsWindow(manager.GetPlaceMarker().GetSafeHwnd()));
    manager.Destroy();
    EXPECT_FALSE(manager.IsCreated());
    EXPECT_EQ(manager.GetCentralGroup(), nullptr);
}

} // namespace
