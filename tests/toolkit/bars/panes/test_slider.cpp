// The slider: dragging within its limits, applying or discarding the move, its archive and
// who frees it.
#include <gtest/gtest.h>

#include "QVTPSlider.h"
#include "panes_tree_support.h"

namespace panes_test
{
// The runtime class data and the live counters are defined here because each may exist once in the
// test program; repeating them in another source file would fail to link.
IMPLEMENT_DYNCREATE(CountedSlider, CQVTPSlider)
int CountedSlider::s_nLive = 0;
IMPLEMENT_DYNCREATE(CountedNode, CQVTPBarContainer)
int CountedNode::s_nLive = 0;
} // namespace panes_test

namespace {

using namespace panes_test;

// Fixed drag limits, and a record of the moves the slider reports.
class ScriptedManager : public CQVTPBarContainerManager
{
public:
    // The limits are offsets from the slider's present place, not coordinates. The index 3 has no
    // meaning to the manager; it is a marker that the drag test expects back from GetLimitIndex.
    void GetTrackingLimits(CQVTPSlider*, int& nMin, int& nMax, int& nIndex) override
    {
        nMin = m_nMin;
        nMax = m_nMax;
        nIndex = 3;
    }
    int OnSliderMoved(CQVTPSlider*, BOOL, int nDelta, HDWP&) override
    {
        // Only the offset is recorded and no pane is laid out, so a change of the slider's window
        // after a release is the slider's own doing.
        m_moves.push_back(nDelta);
        return 0;
    }
    // Keeps the calls in order, so a test can see that the TRUE from the start of a drag is
    // followed by exactly one FALSE at its end.
    void SetAutoHideCheckBlocked(BOOL bBlocked) override { m_blocked.push_back(bBlocked); }
    int m_nMin = 0, m_nMax = 0;
    std::vector<int> m_moves;
    std::vector<BOOL> m_blocked;
};

// Packs a client point as mouse messages carry it. Each coordinate is cut to 16 bits with its sign
// kept: x = -50 becomes 0xFFCE, which reads back as -50 when taken as a short. The tests need this
// because the cursor often lies left of the slider.
LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

class SliderDrag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateSite(site));
        // A vertical slider 4 pixels wide at x = 200 (the site's client is the screen's).
        pSlider = new CQVTPSlider(FALSE, &site);
        // The slider is a child of the site, so its rectangle is in site client coordinates and it
        // is destroyed along with the site.
        ASSERT_TRUE(pSlider->CreateEx(0, CQVTPSlider::StyleVertical, CRect(200, 0, 204, 100), &site, 9));
        pSlider->SetContainerManager(&manager);
        // Bounds from x = 100 to x = 300.
        manager.m_nMin = 100 - 200;
        // The upper limit is measured from the slider's right edge and the lower one from its left
        // edge. This gives offsets from -100 to 96, and at 96 the slider covers 296 to 300, still
        // inside the bounds.
        manager.m_nMax = 300 - 204;
    }
    void TearDown() override
    {
        // The manager is a member of the fixture, not the slider's property, so it is detached
        // before the site takes the slider's window down. The window frees the slider object,
        // hence no delete here; pSlider must not be used afterwards.
        pSlider->SetContainerManager(NULL);
        site.DestroyWindow();
    }
    CWnd site;
    CQVTPSlider* pSlider = NULL;
    ScriptedManager manager;
};

TEST_F(SliderDrag, TrackingWindowStaysWithinTheBounds)
{
    pSlider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(1, 50));
    ASSERT_TRUE(pSlider->IsTracking());
    // The bounds are the slider's rectangle widened by both offsets: 200 - 100 = 100 on the left
    // and 204 + 96 = 300 on the right.
    EXPECT_EQ(pSlider->GetTrackingBounds(), CRect(100, 0, 300, 100));
    EXPECT_EQ(pSlider->GetLimitIndex(), 3);
    EXPECT_EQ(manager.m_blocked, std::vector<BOOL>{TRUE});

    // The tracking window is centred on the cursor and then clamped. Cursor 150 gives 150 - 4 / 2
    // = 148 for the left edge, wherever in the slider the press was; 50 stops at the left bound,
    // and 400 stops at 300 - 4 = 296.
    struct Case
    {
        int cursorX;
        int left, right;
    } cases[] = {{50, 100, 104}, {400, 296, 300}, {150, 148, 152}};
    // The slider's own window stays at x = 200 while the tracking window moves, so the same
    // conversion by 200 holds for each case.
    for (const Case& c : cases)
    {
        // Slider client coordinates: the slider's left edge is at x = 200.
        pSlider->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(c.cursorX - 200, 50));
        EXPECT_EQ(pSlider->GetTrackingRect().left, c.left) << c.cursorX;
        EXPECT_EQ(pSlider->GetTrackingRect().right, c.right) << c.cursorX;
    }
    // Ends the drag, so that the test does not finish with the slider still tracking.
    pSlider->SendMessage(WM_CANCELMODE);
}

TEST_F(SliderDrag, CancelLeavesThePanesAndReleaseAppliesTheOffset)
{
    // A lost capture (or Escape) discards the drag.
    pSlider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(1, 50));
    pSlider->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(150 - 200, 50));
    pSlider->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(pSlider->IsTracking());
    // A discarded drag does not reach the manager at all, unlike a release without a move, which
    // reports 0.
    EXPECT_TRUE(manager.m_moves.empty());
    EXPECT_EQ(WindowPlace(pSlider), CRect(200, 0, 204, 100));
    EXPECT_EQ(manager.m_blocked, (std::vector<BOOL>{TRUE, FALSE}));

    // A release without a move still applies an offset of 0.
    pSlider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(1, 50));
    pSlider->SendMessage(WM_LBUTTONUP, 0, At(1, 50));
    EXPECT_EQ(manager.m_moves, std::vector<int>{0});

    // A release after moving to x = 150 moves the slider by -52 (its left edge to 148).
    pSlider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(1, 50));
    pSlider->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(150 - 200, 50));
    pSlider->SendMessage(WM_LBUTTONUP, 0, At(150 - 200, 50));
    // The list still holds the 0 from the drag before. The new entry is the distance between left
    // edges, 148 - 200 = -52, not the cursor's path from 201 to 150.
    EXPECT_EQ(manager.m_moves, (std::vector<int>{0, -52}));
    EXPECT_EQ(WindowPlace(pSlider), CRect(148, 0, 152, 100));
    EXPECT_EQ(::GetCapture(), static_cast<HWND>(NULL));
}

TEST_F(SliderDrag, AnotherWindowTakingTheMouseEndsTheDragWithoutMovingThePanes)
{
    pSlider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(1, 50));
    pSlider->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(150 - 200, 50));
    ASSERT_TRUE(pSlider->IsTracking());

    // The site captures the mouse (as a popup or another drag would): the slider loses it.
    site.SetCapture();
    // SetCapture notifies the window that loses the mouse before it returns, so the state can be
    // checked without pumping messages.
    EXPECT_FALSE(pSlider->IsTracking());
    EXPECT_TRUE(pSlider->GetTrackingRect().IsRectEmpty()) << "the tracking window is gone";
    EXPECT_TRUE(manager.m_moves.empty());
    // Losing the mouse must lift the auto-hide block just as a cancel does, or it would outlast
    // the drag.
    EXPECT_EQ(manager.m_blocked, (std::vector<BOOL>{TRUE, FALSE}));
    EXPECT_EQ(WindowPlace(pSlider), CRect(200, 0, 204, 100));
    ::ReleaseCapture();

    // A release that still reaches the slider moves nothing, and a new press starts a new drag.
    pSlider->SendMessage(WM_LBUTTONUP, 0, At(150 - 200, 50));
    EXPECT_TRUE(manager.m_moves.empty());
    pSlider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(1, 50));
    EXPECT_TRUE(pSlider->IsTracking());
    pSlider->SendMessage(WM_CANCELMODE);
}

TEST(SliderLife, TheWindowFreesTheObjectTheCreatorOnlyAnObjectWithoutWindow)
{
    CWnd site;
    ASSERT_TRUE(CreateSite(site));
    {
        CountedSlider* pSlider = new CountedSlider;
        ASSERT_TRUE(pSlider->CreateEx(0, CQVTPSlider::StyleHorizontal, CRect(0, 50, 100, 54), &site, 3));
        EXPECT_EQ(CountedSlider::s_nLive, 1);
        // Destroying the window deletes the object, so pSlider dangles from here on and a delete
        // would free it twice.
        pSlider->DestroyWindow();
        EXPECT_EQ(CountedSlider::s_nLive, 0);
    }
    {
        // A default slider owns a manager from its creation on; without a window the
        // creator deletes both.
        CountedSlider* pSlider = new CountedSlider;
        // The default constructor takes no arguments, so Init supplies the default flag and the
        // parent that the other tests pass to the constructor.
        pSlider->Init(TRUE, &site);
        EXPECT_EQ(CountedSlider::s_nLive, 1);
        delete pSlider;
        EXPECT_EQ(CountedSlider::s_nLive, 0);
    }
    site.DestroyWindow();
}

TEST(SliderLayout, DefaultSliderTakesTheInnerStripOfItsArea)
{
    CWnd site;
    ASSERT_TRUE(CreateSite(site));
    // The slider lies on the side of the area that faces away from the docked edge, 4 pixels
    // thick. In the area (10, 10, 150, 210), left alignment puts it at 150 - 4 = 146 and top
    // alignment at 210 - 4 = 206.
    struct Case
    {
        DWORD alignment;
        CRect slider; // site client = screen
    } cases[] = {
        {CBRS_ALIGN_LEFT, CRect(146, 10, 150, 210)},
        {CBRS_ALIGN_RIGHT, CRect(10, 10, 14, 210)},
        {CBRS_ALIGN_TOP, CRect(10, 206, 150, 210)},
        {CBRS_ALIGN_BOTTOM, CRect(10, 10, 150, 14)},
    };
    for (const Case& c : cases)
    {
        CQVTPSlider* pSlider = new CQVTPSlider(TRUE, &site);
        const BOOL bHorz = c.alignment == CBRS_ALIGN_TOP || c.alignment == CBRS_ALIGN_BOTTOM;
        ASSERT_TRUE(pSlider->CreateEx(0, bHorz ? CQVTPSlider::StyleHorizontal : CQVTPSlider::StyleVertical,
                                      bHorz ? CRect(0, 0, 100, 4) : CRect(0, 0, 4, 100), &site, 40));
        pSlider->SetAlignment(c.alignment);
        // No test code set a manager: a slider made with TRUE brings its own, and AddControlBar
        // below relies on it.
        ASSERT_NE(pSlider->GetContainerManager(), (CQVTPBarContainerManager*)NULL);
        Pane pane;
        ASSERT_TRUE(pane.CreateIn(&site, 41, CRect(0, 0, 50, 50)));
        pSlider->AddControlBar(&pane);
        pSlider->LayoutInRect(CRect(10, 10, 150, 210), NULL);
        EXPECT_EQ(WindowPlace(pSlider), c.slider) << std::hex << c.alignment;
        // The tree takes the rest of the area.
        CRect rectRest(10, 10, 150, 210);
        CRect rectSliderArea = c.slider;
        CRect rectExpected;
        // SubtractRect shrinks a rectangle only when the part removed spans it fully in one
        // direction, which each strip does. For left alignment (10, 10, 146, 210) remains.
        rectExpected.SubtractRect(rectRest, rectSliderArea);
        EXPECT_EQ(pane.Place(), rectExpected) << std::hex << c.alignment;
        pSlider->DestroyWindow();
    }
    site.DestroyWindow();
}

// ---- archive ---------------------------------------------------------------------------------

TEST(SliderArchive, StoresItsPlaceStyleAndLimitsAndIsCreatedAgainFromThem)
{
    CWnd site;
    ASSERT_TRUE(CreateSite(site));
    CQVTPSlider* pSlider = new CQVTPSlider(FALSE, &site);
    ASSERT_TRUE(pSlider->CreateEx(0, CQVTPSlider::StyleVertical | WS_VISIBLE, CRect(120, 10, 124, 90), &site, 6));
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { pSlider->Serialize(ar); });
    std::vector<BYTE> expected;
    // Alignment and visibility of the bar, id, limit index, rectangle, visible, style,
    // thickness, default flag, minimum and maximum offsets.
    Put(expected, {0, 1, 6, -1, 120, 10, 124, 90, 1, 2, 4, 0, 0, 0});
    // The style is stored as a bare 2 although the slider was created with WS_VISIBLE as well;
    // visibility is the separate 1 in front of it. The limit index is -1 because no drag has set
    // one.
    EXPECT_EQ(bytes, expected);
    pSlider->DestroyWindow();

    // No CreateEx here: loading creates the window from the stored values. Load answers -1 when
    // nothing was thrown, otherwise the cause of the archive exception.
    CQVTPSlider* pLoaded = new CQVTPSlider(FALSE, &site);
    ASSERT_EQ(Load(bytes, [&](CArchive& ar) { pLoaded->Serialize(ar); }), -1);
    ASSERT_NE(pLoaded->GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(WindowPlace(pLoaded), CRect(120, 10, 124, 90));
    EXPECT_EQ(pLoaded->GetDlgCtrlID(), 6);
    EXPECT_FALSE(pLoaded->IsHorizontal());
    EXPECT_TRUE(pLoaded->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(pLoaded->GetWidth(), 4);
    site.DestroyWindow();
}

TEST(SliderArchive, RefusesWhatCannotBeASlider)
{
    CWnd site;
    ASSERT_TRUE(CreateSite(site, 600, 400));
    // The largest window size depends on the screen, so the limits are read at run time.
    const int cxMax = ::GetSystemMetrics(SM_CXMAXTRACK), cyMax = ::GetSystemMetrics(SM_CYMAXTRACK);
    // Each row departs from a loadable record. Sizes are just over the limit where possible:
    // thickness 601 in a site 600 wide, height 11 + cyMax - 10 = cyMax + 1, and width cxMax + 1.
    struct Case
    {
        const char* what;
        std::vector<int> values; // after the bar's two values
        int cause;
    } cases[] = {
        {"rectangle cut short", {6, -1, 120, 10}, CArchiveException::endOfFile},
        {"style 0", {6, -1, 120, 10, 124, 90, 1, 0, 4, 0, 0, 0}, CArchiveException::genericException},
        {"style 3", {6, -1, 120, 10, 124, 90, 1, 3, 4, 0, 0, 0}, CArchiveException::genericException},
        {"a window style", {6, -1, 120, 10, 124, 90, 1, 0x40000002, 4, 0, 0, 0},
         CArchiveException::genericException},
        {"thicker than the frame", {6, -1, 120, 10, 124, 90, 1, 2, 601, 0, 0, 0},
         CArchiveException::genericException},
        {"offset beyond the frame", {6, -1, 120, 10, 124, 90, 1, 2, 4, 0, -5000, 0},
         CArchiveException::genericException},
        {"a default slider inside a tree", {6, -1, 120, 10, 124, 90, 1, 2, 4, 1, 0, 0},
         CArchiveException::genericException},
        {"inverted", {6, -1, 124, 90, 120, 10, 1, 2, 4, 0, 0, 0}, CArchiveException::genericException},
        {"longer than any window", {6, -1, 120, 10, 124, 11 + cyMax, 1, 2, 4, 0, 0, 0},
         CArchiveException::genericException},
        {"wider than any window", {6, -1, 0, 10, cxMax + 1, 14, 1, 1, 4, 0, 0, 0},
         CArchiveException::genericException},
        {"a damaged workspace's width", {6, -1, 327, 23, 520094052, 27, 1, 1, 4, 0, 0, 0},
         CArchiveException::genericException},
    };
    for (const Case& c : cases)
    {
        std::vector<BYTE> bytes;
        Put(bytes, {0, 1});
        for (int v : c.values)
            Put(bytes, {v});
        CountedSlider* pSlider = new CountedSlider;
        pSlider->Init(FALSE, &site);
        EXPECT_EQ(Load(bytes, [&](CArchive& ar) { pSlider->Serialize(ar); }), c.cause) << c.what;
        // A refusal must come before a window exists; only then does the object still belong to
        // its creator, and the delete below is right.
        EXPECT_EQ(pSlider->GetSafeHwnd(), (HWND)NULL) << c.what;
        delete pSlider;
        // A count above 0 would mean a leaked slider, one below 0 a slider freed twice.
        EXPECT_EQ(CountedSlider::s_nLive, 0) << c.what;
    }
    // The longest slider any window can hold, and one collapsed to nothing, are places.
    for (const CRect& rect : {CRect(120, 0, 124, cyMax), CRect(0, 10, cxMax, 14), CRect(120, 10, 120, 10)})
    {
        std::vector<BYTE> bytes;
        // The orientation has to be 1 (horizontal) or 2 (vertical), the two styles a record may
        // hold. The collapsed rectangle has equal sides of 0 and counts as horizontal.
        const int nOrientation = rect.Width() >= rect.Height() ? 1 : 2;
        Put(bytes, {0, 1, 6, -1, rect.left, rect.top, rect.right, rect.bottom, 1, nOrientation, 4, 0, 0, 0});
        CQVTPSlider* pSlider = new CQVTPSlider(FALSE, &site);
        ASSERT_EQ(Load(bytes, [&](CArchive& ar) { pSlider->Serialize(ar); }), -1) << rect.right;
        EXPECT_EQ(WindowPlace(pSlider), rect);
        pSlider->DestroyWindow();
    }
    // The visibility bit comes from the saved visibility alone.
    std::vector<BYTE> bytes;
    // The style value carries WS_VISIBLE while the saved visibility is 0. Unlike the child-window
    // bit in the refused case above, this bit is tolerated on loading and has no effect.
    Put(bytes, {0, 1, 6, -1, 120, 10, 124, 90, 0, 2 | static_cast<int>(WS_VISIBLE), 4, 0, 0, 0});
    CQVTPSlider* pSlider = new CQVTPSlider(FALSE, &site);
    ASSERT_EQ(Load(bytes, [&](CArchive& ar) { pSlider->Serialize(ar); }), -1);
    EXPECT_FALSE(pSlider->GetStyle() & WS_VISIBLE);
    site.DestroyWindow();
}

} // namespace
