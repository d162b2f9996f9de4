// Recent dock places: defaults, the reference counts a stored, copied or assigned place
// holds on its containers, and the empty-frame check posted to the frame a pane leaves.
#include <gtest/gtest.h>

#include "fake_bars.h"

#include "QVTPBarContainer.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRecentDockInfo.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPSlider.h"

namespace {

// Counts how often the last reference goes. The override does not call the base, so a container, a
// local variable in these tests, can still be examined after its count has dropped to zero.
class CountedContainer : public CQVTPBarContainer
{
public:
    int lastReleases = 0;

protected:
    void OnLastRelease() override { ++lastReleases; }
};

TEST(RecentDockInfo, NewRecordDefaults)
{
    // Built without a pane, so the values checked below are the record's own defaults.
    CQVTPRecentDockInfo info(NULL);
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), info.m_dwRecentAlignmentToFrame);
    EXPECT_EQ(CRect(10, 10, 110, 110), info.m_rectRecentFloatingRect);
    // TRUE selects the place docked in a slider, FALSE the one in a floating frame; the record
    // keeps both side by side.
    EXPECT_EQ(CRect(0, 0, 30, 30), *info.GetRecentRect(TRUE));
    EXPECT_EQ(50, info.GetRecentProportion(FALSE));
    EXPECT_TRUE(info.GetRecentLeftBar(TRUE));
    EXPECT_EQ(-1, info.m_nRecentTabNumber);
}

TEST(RecentDockInfo, StoreTwiceWithSameContainerKeepsOneReference)
{
    CountedContainer a, b;
    FakePane pane, tabbed;
    pane.m_nLastPercent = 30;
    tabbed.m_nLastPercent = 70;
    // Only container a names the pane as its left bar. That is why the left flag is TRUE after
    // storing a and FALSE after storing b.
    a.m_pBarLeft = &pane;
    CQVTPRecentContainerInfo place;
    place.StoreDockInfo(&a, &pane);
    place.StoreDockInfo(&a, &pane);
    EXPECT_EQ(1u, a.GetRefCount());
    // The count must not even pass through zero: releasing the old container before noticing that
    // it is the same one would leave a count of 1 but report a last release.
    EXPECT_EQ(0, a.lastReleases);
    EXPECT_EQ(30, place.m_nRecentPercent);
    EXPECT_TRUE(place.m_bIsRecentLeftBar);

    // Another place: the old container is released, the tab container takes the new one.
    place.StoreDockInfo(&b, &pane, &tabbed);
    EXPECT_EQ(0u, a.GetRefCount());
    EXPECT_EQ(1, a.lastReleases);
    EXPECT_EQ(1u, b.GetRefCount());
    // With a tabbed bar given, the reference is held in the tab container field alone, and the
    // percentage comes from that bar (70), not from the pane (30).
    EXPECT_EQ(NULL, place.m_pRecentBarContainer);
    EXPECT_EQ(&b, place.m_pRecentContainerOfTabWnd);
    EXPECT_EQ(70, place.m_nRecentPercent);
    EXPECT_FALSE(place.m_bIsRecentLeftBar);

    // A container being torn down loses no reference.
    b.m_bDisposing = TRUE;
    place.StoreDockInfo(NULL, &pane);
    // The record forgets the container but leaves its count at 1, because b is marked as
    // disposing.
    EXPECT_EQ(1u, b.GetRefCount());
    EXPECT_EQ(NULL, place.m_pRecentContainerOfTabWnd);
}

TEST(RecentDockInfo, CopyAndAssignmentCountReferences)
{
    // Declared before the records and so destroyed after them: source and assigned still refer to
    // floating when the test ends.
    CountedContainer docked, tab, floating;
    FakePane pane;
    CQVTPRecentDockInfo source(&pane), copy(&pane), assigned(&pane);
    source.m_recentSliderInfo.StoreDockInfo(&docked, &pane);
    source.m_recentSliderInfo.m_pRecentContainerOfTabWnd = &tab;
    // The pointer above was set by hand, so its reference has to be added by hand too, or the
    // later releases would outnumber the references.
    tab.AddRef();
    source.m_recentSliderInfo.m_lstRecentListOfBars.AddTail(7u);
    source.m_recentMiniFrameInfo.StoreDockInfo(&floating, &pane);
    // Not a real window; the value is only compared, to see which copies take it over.
    source.m_hRecentMiniFrame = reinterpret_cast<HWND>(0x1234);
    source.m_dwRecentAlignmentToFrame = CBRS_ALIGN_BOTTOM;

    // TRUE copies only the docked half: docked and tab gain a reference, while floating stays at 1
    // and the mini frame handle stays NULL.
    copy.SetInfo(TRUE, source);
    EXPECT_EQ(2u, docked.GetRefCount());
    EXPECT_EQ(2u, tab.GetRefCount());
    EXPECT_EQ(1u, floating.GetRefCount());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_BOTTOM), copy.m_dwRecentAlignmentToFrame);
    EXPECT_EQ(NULL, copy.m_hRecentMiniFrame);
    ASSERT_EQ(1, copy.GetRecentIdList(TRUE)->GetCount());
    EXPECT_EQ(7u, copy.GetRecentIdList(TRUE)->GetHead());

    // Assignment counts too: three records now hold each container.
    assigned = source;
    EXPECT_EQ(3u, docked.GetRefCount());
    EXPECT_EQ(3u, tab.GetRefCount());
    // Only source and assigned hold the floating container, since copy took over just the docked
    // half.
    EXPECT_EQ(2u, floating.GetRefCount());
    EXPECT_EQ(reinterpret_cast<HWND>(0x1234), assigned.m_hRecentMiniFrame);

    // Each record storing another place releases exactly its own reference; none drops
    // a container that another record still holds.
    for (CQVTPRecentDockInfo* p : {&source, &copy, &assigned})
        p->m_recentSliderInfo.StoreDockInfo(NULL, &pane);
    // Three records release one reference each, 3 to 0, and the last release is reported once, not
    // once for each record.
    EXPECT_EQ(0u, docked.GetRefCount());
    EXPECT_EQ(1, docked.lastReleases);
    EXPECT_EQ(1, tab.lastReleases);
}

// Lets a test choose the slider the pane reports; NULL, the initial value, means it is in none.
class SliderOf : public FakePane
{
public:
    CQVTPSlider* GetDefaultSlider() const override { return slider; }
    CQVTPSlider* slider = NULL;
};

class RecordingMiniFrame : public CQVTPMiniFrameWnd
{
public:
    int checks = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // An id of 0 would equal WM_NULL, so the second condition keeps such messages from being
        // counted as checks.
        if (message == QVTPMSG_CHECKEMPTYMINIFRAME && QVTPMSG_CHECKEMPTYMINIFRAME != 0)
            ++checks;
        return CQVTPMiniFrameWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(RecentDockInfo, PlacesInFramesAndSliders)
{
    CFrameWnd frame;
    ASSERT_TRUE(CreateFrame(frame, CRect(10, 10, 410, 310)));
    RecordingMiniFrame first, second;
    for (RecordingMiniFrame* p : {&first, &second})
        ASSERT_TRUE(p->CreateEx(0, EnsureWindowClass(_T("QVTPDockMgrTest")), _T(""), WS_POPUP, 100, 100, 200, 150,
                                frame.GetSafeHwnd(), NULL));
    SliderOf pane;
    ASSERT_TRUE(CreateBar(pane, first, CBRS_ALIGN_LEFT, 1));
    pane.MoveWindow(20, 30, 50, 40);
    CQVTPRecentDockInfo info(&pane);
    info.StoreDockInfo(NULL);
    EXPECT_EQ(first.GetSafeHwnd(), info.m_hRecentMiniFrame);
    // Position and size become corners in the parent's coordinates: 20 + 50 and 30 + 40 give (70,
    // 70). The floating rectangle below is the mini frame's own, on the screen.
    EXPECT_EQ(CRect(20, 30, 70, 70), *info.GetRecentRect(FALSE));
    EXPECT_EQ(CRect(100, 100, 300, 250), info.m_rectRecentFloatingRect);

    // Floated into another frame: the first one is asked to check whether it is empty now.
    pane.SetParent(&second);
    info.StoreDockInfo(NULL);
    EXPECT_EQ(second.GetSafeHwnd(), info.m_hRecentMiniFrame);
    MSG msg;
    // The check is posted, not sent, so it reaches the first frame only when the queue is emptied;
    // the counters mean nothing before this loop.
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    EXPECT_EQ(1, first.checks);
    // The frame the pane has moved into is not asked, only the one it left.
    EXPECT_EQ(0, second.checks);

    // Docked in a slider of the frame.
    Fixed<CQVTPSlider> slider;
    ASSERT_TRUE(CreateBar(slider, frame, CBRS_ALIGN_RIGHT, 2));
    pane.slider = &slider;
    // Parent and dock site both change to the main frame, so the next store sees a docked pane and
    // no longer a floating one.
    pane.SetParent(&frame);
    pane.SetDockSite(&frame);
    pane.MoveWindow(300, 0, 100, 300);
    info.StoreDockInfo(NULL);
    EXPECT_EQ(slider.GetSafeHwnd(), info.m_hRecentDefaultSlider);
    EXPECT_EQ(&slider, info.GetRecentSlider());
    // The side comes out as the slider's right, although the pane itself was created with left
    // alignment.
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_RIGHT), info.m_dwRecentAlignmentToFrame);
    EXPECT_EQ(CRect(300, 0, 400, 300), *info.GetRecentRect(TRUE));
    slider.DestroyWindow();
    // The slider object still exists, but its window is gone. The record holds a window handle, so
    // the lookup gives NULL and no stale slider.
    EXPECT_EQ(NULL, info.GetRecentSlider());
}

} // namespace
