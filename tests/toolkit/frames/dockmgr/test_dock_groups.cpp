// The dock manager's group operations with fake bars and mini frames: hiding and restoring
// for print preview, in-place activation and deactivation; dock bar lookups and the bar
// list; Z order; broadcasts; auto-hide panes sliding back. Every window stays off screen:
// "visible" bars and mini frames are children of a hidden frame, so only their style bit
// changes.
#include <gtest/gtest.h>

#include "fake_bars.h"

#include "QVTPAutoHideToolBar.h"
#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPSlider.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPToolBar.h"

#include <memory>
#include <vector>

// A strip whose window cannot be made; counts its deletions.
class FailingStrip : public CQVTPAutoHideToolBar
{
    // The dock manager makes strips from a runtime class held in AutoHideStripClass, so this
    // double needs dynamic creation to be put there in place of the real strip.
    DECLARE_DYNCREATE(FailingStrip)
public:
    // The count is static because the strip object is gone by the time the test looks:
    // NoStripWithoutAnAutoHideDockBarOrWhenCreationFails sets it to 0 first and then expects
    // exactly 1.
    ~FailingStrip() override { ++s_nDeleted; }
    // Reports failure without making a window, which drives AddAutoHideStrip down its error path
    // while the C++ object itself exists and has to be deleted.
    BOOL Create(DWORD, const CRect&, CWnd*, UINT) override { return FALSE; }
    static int s_nDeleted;
};
IMPLEMENT_DYNCREATE(FailingStrip, CQVTPAutoHideToolBar)
int FailingStrip::s_nDeleted = 0;

namespace {

// Reads the window's own WS_VISIBLE bit. IsWindowVisible would not do here: it also asks the
// parents, and with a hidden frame it would report FALSE for a bar that is switched on.
BOOL Shown(CWnd& wnd)
{
    return (wnd.GetStyle() & WS_VISIBLE) != 0;
}

// Unlike CreateBar this leaves the bar style alone, so it also serves plain windows and mini
// frames. Pass nID as 0 together with WS_POPUP, because Windows reads that argument as a child id
// for child windows and as a menu handle for others.
template <class T>
bool CreateChild(T& wnd, CWnd& parent, UINT nID, BOOL bVisible = TRUE, DWORD dwStyle = WS_CHILD)
{
    // The condition groups as (dwStyle & WS_CHILD) ? parent : NULL, so a popup made here gets no
    // owner and stands among the top-level windows.
    return wnd.CreateEx(0, EnsureWindowClass(_T("QVTPDockMgrTest")), _T(""), dwStyle | (bVisible ? WS_VISIBLE : 0), 0,
                        0, 5, 5, dwStyle & WS_CHILD ? parent.GetSafeHwnd() : NULL,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))) != FALSE;
}

// A mini frame hosting a bar (or none).
bool CreateMiniFrame(CQVTPMiniFrameWnd& mini, CWnd& parent, CQVTPBaseControlBar* pHosted, BOOL bVisible = TRUE)
{
    // The mini frame is made as a child window of the parent, not as a popup, so hiding and
    // showing it merely flips its style bit under the hidden frame.
    if (!CreateChild(mini, parent, 0, bVisible))
        return false;
    // The handle is copied at this moment. A hosted bar must therefore have its window already;
    // one created later would leave the mini frame with NULL, as if it hosted nothing.
    mini.m_hEmbeddedBar = pHosted != NULL ? pHosted->GetSafeHwnd() : NULL;
    return true;
}

// Adds nothing to its base; the type is the point. ShowMiniFrames on an SDI frame is expected to
// hide the mini frame hosting this bar and to leave the one hosting a FakeBar.
class FakeToolBar : public CQVTPToolBar
{
};

// Hands out whichever pane the test put into m_pFirst, so the manager can find a pane through a
// slider without real slider docking. The pointer is not owned and may stay NULL.
class FakeSlider : public CQVTPSlider
{
public:
    CQVTPBaseControlBar* GetFirstBar() const override { return m_pFirst; }
    CQVTPBaseControlBar* m_pFirst = NULL;
};

// Records slide requests and does not move or hide itself, so a pane that was told to slide back
// still has its WS_VISIBLE bit and can be told again. Pairs are (bSlideOut, bAnimate): {FALSE,
// TRUE} is an animated slide back.
class SlidingPane : public FakePane
{
public:
    void Slide(BOOL bSlideOut, BOOL bAnimate) override { m_calls.push_back({bSlideOut, bAnimate}); }
    std::vector<std::pair<BOOL, BOOL>> m_calls;
};

// Supplies a hidden frame and a manager attached to it. The manager is declared after the frame
// and so is destroyed before it; bars local to a test body are gone before either.
class GroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rectangle is 600 by 400 with its corner at screen (10, 10). Client rectangles
        // expected in the tests start from (0, 0, 600, 400), and screen rectangles are those plus
        // 10 in both directions.
        ASSERT_TRUE(CreateFrame(frame, CRect(10, 10, 610, 410)));
        manager.SetFrame(&frame);
    }
    CFrameWnd frame;
    CQVTPDockManager manager;
};

// Follows one hide and restore cycle. The bars differ in their state before the preview, since
// what comes back must be what the manager itself hid and not simply everything it lists.
TEST_F(GroupTest, PrintPreviewHidesOnceAndShowsOnlyWhatItHid)
{
    FakeBar top, hiddenBefore, later;
    FakeAutoHideDockBar strip;
    FakeBar floating;
    CQVTPMiniFrameWnd mini, hiddenMini;
    ASSERT_TRUE(CreateBar(top, frame, CBRS_ALIGN_TOP, 101));
    ASSERT_TRUE(CreateBar(hiddenBefore, frame, CBRS_ALIGN_TOP, 102, FALSE));
    ASSERT_TRUE(CreateBar(later, frame, CBRS_ALIGN_LEFT, 103, FALSE));
    ASSERT_TRUE(CreateBar(strip, frame, CBRS_ALIGN_BOTTOM, 104));
    ASSERT_TRUE(CreateBar(floating, frame, CBRS_ALIGN_TOP, 105));
    ASSERT_TRUE(CreateMiniFrame(mini, frame, &floating));
    ASSERT_TRUE(CreateMiniFrame(hiddenMini, frame, NULL, FALSE));
    // The casts give the braced list a single element type. The floating bar is left out on
    // purpose: the manager reaches it through its mini frame.
    for (CQVTPBaseControlBar* p : {static_cast<CQVTPBaseControlBar*>(&top), static_cast<CQVTPBaseControlBar*>(&hiddenBefore),
                                   static_cast<CQVTPBaseControlBar*>(&later), static_cast<CQVTPBaseControlBar*>(&strip)})
        manager.AddControlBar(p);
    manager.AddMiniFrame(&mini);
    manager.AddMiniFrame(&hiddenMini);

    // TRUE enters the preview and FALSE leaves it. The manager has to remember the windows it
    // hides here, because afterwards a bar it hid and a bar that was hidden before look the same.
    manager.HideForPreview(TRUE);
    EXPECT_TRUE(manager.m_bHiddenForPreview);
    EXPECT_FALSE(Shown(top));
    EXPECT_FALSE(Shown(strip));
    EXPECT_FALSE(Shown(mini));

    // A second entry hides nothing more.
    later.ShowWindow(SW_SHOWNOACTIVATE);
    manager.HideForPreview(TRUE);
    EXPECT_TRUE(Shown(later));
    // Hidden again by hand, so that the check after leaving shows whether the second entry wrongly
    // put this bar on the restore list.
    later.ShowWindow(SW_HIDE);

    manager.HideForPreview(FALSE);
    EXPECT_FALSE(manager.m_bHiddenForPreview);
    EXPECT_TRUE(Shown(top));
    EXPECT_TRUE(Shown(strip));
    EXPECT_TRUE(Shown(mini));
    EXPECT_FALSE(Shown(hiddenBefore));
    EXPECT_FALSE(Shown(hiddenMini));
    EXPECT_FALSE(Shown(later));

    // Leaving again shows nothing (the list was consumed).
    top.ShowWindow(SW_HIDE);
    manager.HideForPreview(FALSE);
    EXPECT_FALSE(Shown(top));
}

// With an in-place object active, HidePanesWhenPreviewing decides about panes, auto-hide dock bars
// and sliders, while the plain bar is hidden in both cases. With the setting off the wanted states
// are toolbar hidden and the other three shown; with it on, the four are hidden.
TEST_F(GroupTest, PrintPreviewWithInPlaceObjectLeavesPanesWhenTheSettingIsOff)
{
    struct Case
    {
        BOOL bHidePanes;
        BOOL wantToolbarShown, wantPaneShown, wantStripShown, wantSliderShown;
    } cases[] = {
        {FALSE, FALSE, TRUE, TRUE, TRUE},
        {TRUE, FALSE, FALSE, FALSE, FALSE},
    };
    // The class library's OLE notify hook marks an active in-place object.
    COleFrameHook* const pHook = reinterpret_cast<COleFrameHook*>(static_cast<INT_PTR>(1));
    for (const Case& c : cases)
    {
        // A manager per case starts with empty lists, so nothing remembered in the first case can
        // influence the second.
        CQVTPDockManager m;
        m.SetFrame(&frame);
        FakeBar toolbar;
        FakePane pane;
        FakeAutoHideDockBar strip;
        FakeSlider slider;
        ASSERT_TRUE(CreateBar(toolbar, frame, CBRS_ALIGN_TOP, 201));
        ASSERT_TRUE(CreateBar(pane, frame, CBRS_ALIGN_LEFT, 202));
        ASSERT_TRUE(CreateBar(strip, frame, CBRS_ALIGN_BOTTOM, 203));
        ASSERT_TRUE(CreateBar(slider, frame, CBRS_ALIGN_LEFT, 204));
        m.AddControlBar(&toolbar);
        m.AddControlBar(&pane);
        m.AddControlBar(&strip);
        m.AddControlBar(&slider);
        // The setting is static and thus shared by the managers of the whole program. It is put
        // back to TRUE after the loop for the tests that follow.
        CQVTPDockManager::HidePanesWhenPreviewing = c.bHidePanes;
        // The hook is a bare non-null marker with no object behind it. It is set for this one call
        // and cleared right after, since framework code that called through it would crash.
        frame.m_pNotifyHook = pHook;
        m.HideForPreview(TRUE);
        frame.m_pNotifyHook = NULL;
        EXPECT_EQ(c.wantToolbarShown, Shown(toolbar)) << c.bHidePanes;
        EXPECT_EQ(c.wantPaneShown, Shown(pane)) << c.bHidePanes;
        EXPECT_EQ(c.wantStripShown, Shown(strip)) << c.bHidePanes;
        EXPECT_EQ(c.wantSliderShown, Shown(slider)) << c.bHidePanes;
        // Leaving the preview brings back what it hid.
        m.HideForPreview(FALSE);
        EXPECT_TRUE(Shown(toolbar) && Shown(pane) && Shown(strip) && Shown(slider)) << c.bHidePanes;
        // The next case creates bars with the same ids 201 to 204 in the same frame, so these
        // windows go before the loop turns.
        toolbar.DestroyWindow();
        pane.DestroyWindow();
        strip.DestroyWindow();
        slider.DestroyWindow();
    }
    CQVTPDockManager::HidePanesWhenPreviewing = TRUE;
}

// Four bars cover the combinations: marked and visible, unmarked, marked but already hidden, and
// marked but destroyed between hiding and showing. The first is the one expected to disappear and
// come back.
TEST_F(GroupTest, InPlaceActivationHidesOnlyBarsWithTheInPlaceStyle)
{
    FakeBar marked, unmarked, markedHidden, destroyed;
    // CBRS_HIDE_INPLACE sits in the bar style beside the alignment bits. CreateBar stores the
    // whole word in m_dwBarStyle, which is where the mark is carried.
    ASSERT_TRUE(CreateBar(marked, frame, CBRS_ALIGN_TOP | CBRS_HIDE_INPLACE, 301));
    ASSERT_TRUE(CreateBar(unmarked, frame, CBRS_ALIGN_TOP, 302));
    ASSERT_TRUE(CreateBar(markedHidden, frame, CBRS_ALIGN_LEFT | CBRS_HIDE_INPLACE, 303, FALSE));
    ASSERT_TRUE(CreateBar(destroyed, frame, CBRS_ALIGN_LEFT | CBRS_HIDE_INPLACE, 304));
    for (CQVTPBaseControlBar* p : {static_cast<CQVTPBaseControlBar*>(&marked), static_cast<CQVTPBaseControlBar*>(&unmarked),
                                   static_cast<CQVTPBaseControlBar*>(&markedHidden),
                                   static_cast<CQVTPBaseControlBar*>(&destroyed)})
        manager.AddControlBar(p);

    // The argument means show, so FALSE hides. This is the reverse of HideForPreview, where TRUE
    // hides.
    manager.HideInPlaceBars(FALSE);
    EXPECT_TRUE(manager.m_bInPlaceHidden);
    EXPECT_FALSE(Shown(marked));
    EXPECT_TRUE(Shown(unmarked));
    EXPECT_FALSE(Shown(destroyed));
    // The restoring flag is back to what it was.
    EXPECT_FALSE(CQVTPDockManager::LayoutSuspended);

    // Hiding again while hidden does nothing; a bar destroyed meanwhile is passed over.
    marked.ShowWindow(SW_SHOWNOACTIVATE);
    manager.HideInPlaceBars(FALSE);
    EXPECT_TRUE(Shown(marked));
    marked.ShowWindow(SW_HIDE);
    // The bar leaves the manager's list before its window is destroyed, but it was hidden by the
    // manager earlier. The following show has to cope with having remembered a bar that is no
    // longer there.
    manager.RemoveControlBar(&destroyed);
    destroyed.DestroyWindow();

    manager.HideInPlaceBars(TRUE);
    EXPECT_FALSE(manager.m_bInPlaceHidden);
    EXPECT_TRUE(Shown(marked));
    EXPECT_TRUE(Shown(unmarked));
    EXPECT_FALSE(Shown(markedHidden));
    // Showing twice shows nothing more.
    marked.ShowWindow(SW_HIDE);
    manager.HideInPlaceBars(TRUE);
    EXPECT_FALSE(Shown(marked));
}

// Three mini frames for the show and hide tests. withBar and invisible host the same bar, so a
// difference between them can come from visibility alone. The bars are declared first and
// therefore outlive the mini frames on destruction.
struct MiniFrames
{
    FakeToolBar toolbar;
    FakeBar bar;
    CQVTPMiniFrameWnd withToolbar, withBar, invisible;

    bool Create(CWnd& parent, CQVTPDockManager& m)
    {
        // The order matters: CreateMiniFrame copies the bar's window handle, so both bars are
        // created first. The || chain stops at the first failure, and then no mini frame is added
        // to the manager.
        if (!CreateBar(toolbar, parent, CBRS_ALIGN_TOP, 401) || !CreateBar(bar, parent, CBRS_ALIGN_TOP, 402) ||
            !CreateMiniFrame(withToolbar, parent, &toolbar) || !CreateMiniFrame(withBar, parent, &bar) ||
            !CreateMiniFrame(invisible, parent, &bar, FALSE))
            return false;
        m.AddMiniFrame(&withToolbar);
        m.AddMiniFrame(&withBar);
        m.AddMiniFrame(&invisible);
        return true;
    }
};

// The kind of frame attached to the manager decides what deactivation hides. The three parts
// attach a plain CFrameWnd, an MDI child and no frame at all, each with its own set of mini
// frames.
TEST_F(GroupTest, DeactivationHidesToolbarFramesOfAnSdiFrameAndAllOfAnMdiChild)
{
    // SDI frame: only the mini frame that hosts a toolbar.
    MiniFrames sdi;
    ASSERT_TRUE(sdi.Create(frame, manager));
    manager.ShowMiniFrames(FALSE);
    EXPECT_FALSE(Shown(sdi.withToolbar));
    EXPECT_TRUE(Shown(sdi.withBar));
    // withToolbar is already hidden at this second call, so it must not be remembered again, and
    // the first call's entry must survive for the show that follows.
    manager.ShowMiniFrames(FALSE); // twice: remembered once
    manager.ShowMiniFrames(TRUE);
    EXPECT_TRUE(Shown(sdi.withToolbar));
    EXPECT_FALSE(Shown(sdi.invisible));
    // The list was consumed.
    sdi.withToolbar.ShowWindow(SW_HIDE);
    manager.ShowMiniFrames(TRUE);
    EXPECT_FALSE(Shown(sdi.withToolbar));

    // MDI child: every visible mini frame; one that lost its bar or its window meanwhile
    // stays hidden or is passed over.
    CQVTPMDIChildWnd child;
    CQVTPDockManager childManager;
    // The MDI child has no window of its own; its class is what the manager has to tell apart. The
    // mini frames are made under the ordinary test frame instead.
    childManager.SetFrame(&child);
    MiniFrames mdi;
    ASSERT_TRUE(mdi.Create(frame, childManager));
    childManager.ShowMiniFrames(FALSE);
    EXPECT_FALSE(Shown(mdi.withToolbar));
    EXPECT_FALSE(Shown(mdi.withBar));
    // Simulates a hosted bar that went away while the frame was hidden. The window of withBar
    // still exists, so the NULL handle alone must keep it from being shown again.
    mdi.withBar.m_hEmbeddedBar = NULL;
    // The other loss: this mini frame is taken off the manager's list and its window destroyed,
    // although the hide above had remembered it.
    childManager.RemoveMiniFrame(&mdi.withToolbar);
    mdi.withToolbar.DestroyWindow();
    childManager.ShowMiniFrames(TRUE);
    EXPECT_FALSE(Shown(mdi.withBar));
    EXPECT_FALSE(Shown(mdi.invisible));

    // No frame attached: nothing.
    CQVTPDockManager detached;
    MiniFrames none;
    ASSERT_TRUE(none.Create(frame, detached));
    detached.ShowMiniFrames(FALSE);
    EXPECT_TRUE(Shown(none.withToolbar));
}

// The manager is attached to the same plain frame as in the SDI part above, yet the mini frame
// hosting an ordinary bar is hidden too: this pair of calls does not look at what is hosted.
TEST_F(GroupTest, ShowAllMiniFramesHidesEveryVisibleOneAndShowsThemAgain)
{
    MiniFrames frames;
    ASSERT_TRUE(frames.Create(frame, manager));
    manager.ShowAllMiniFrames(FALSE);
    EXPECT_FALSE(Shown(frames.withToolbar));
    EXPECT_FALSE(Shown(frames.withBar));
    // Deactivation keeps a list of its own: its show does not bring these back.
    manager.ShowMiniFrames(TRUE);
    EXPECT_FALSE(Shown(frames.withBar));
    manager.ShowAllMiniFrames(TRUE);
    EXPECT_TRUE(Shown(frames.withToolbar));
    EXPECT_TRUE(Shown(frames.withBar));
    EXPECT_FALSE(Shown(frames.invisible));
}

// List order stands for position: the first dock bar added is the outermost. For the top edge the
// search from the outside finds outerTop, and from the inside innerTop. None of these bars has a
// window, so the lookup must work from the list and the bar styles alone.
TEST_F(GroupTest, FindDockBarByEdgeFromEitherEnd)
{
    FakeDockBar outerTop(CSize(0, 10)), left(CSize(10, 0)), innerTop(CSize(0, 10));
    FakeBar bar;
    outerTop.m_dwBarStyle = CBRS_ALIGN_TOP;
    left.m_dwBarStyle = CBRS_ALIGN_LEFT;
    innerTop.m_dwBarStyle = CBRS_ALIGN_TOP;
    bar.m_dwBarStyle = CBRS_ALIGN_BOTTOM;
    manager.AddControlBar(&outerTop);
    manager.AddControlBar(&bar);
    manager.AddControlBar(&left);
    manager.AddControlBar(&innerTop);
    struct Case
    {
        DWORD dwAlignment;
        BOOL bOuter;
        CQVTPDockBar* want;
    } cases[] = {
        {CBRS_ALIGN_TOP, TRUE, &outerTop},
        {CBRS_ALIGN_TOP, FALSE, &innerTop},
        {CBRS_ALIGN_LEFT | CBRS_BORDER_ANY | 0x0FFF, TRUE, &left}, // bits below the edge ignored
        {CBRS_ALIGN_BOTTOM, TRUE, NULL},                            // only a control bar there
        {CBRS_ALIGN_RIGHT, FALSE, NULL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, manager.FindDockBar(c.dwAlignment, c.bOuter)) << std::hex << c.dwAlignment << c.bOuter;
}

// Counts the fit requests instead of fitting. Through FakeDockBar it also counts the row
// rectangles it is given, so one object shows both that fitting happened and that a layout
// followed.
class CountingDockBar : public FakeDockBar
{
public:
    CountingDockBar() : FakeDockBar(CSize(0, 20)) {}
    void FitAllRows() override { ++m_nFits; }
    int m_nFits = 0;
};

TEST_F(GroupTest, FitDockBarRowsFitsEveryDockBarThenLaysOut)
{
    CountingDockBar top, bottom;
    FakeBar bar(CSize(0, 20));
    ASSERT_TRUE(CreateBar(top, frame, CBRS_ALIGN_TOP, 501));
    ASSERT_TRUE(CreateBar(bar, frame, CBRS_ALIGN_TOP, 502));
    ASSERT_TRUE(CreateBar(bottom, frame, CBRS_ALIGN_BOTTOM, 503));
    manager.AddControlBar(&top);
    manager.AddControlBar(&bar);
    manager.AddControlBar(&bottom);
    manager.FitDockBarRows();
    EXPECT_EQ(1, top.m_nFits);
    EXPECT_EQ(1, bottom.m_nFits);
    // The layout ran: the rows got their rectangles, the client area lost 60 pixels.
    EXPECT_EQ(1, top.m_nRows);
    // The top dock bar and the bar below it take 20 pixels each, so the top edge moves to 40. The
    // bottom dock bar takes 20, so the lower edge is 400 - 20 = 380.
    EXPECT_EQ(CRect(0, 40, 600, 380), manager.m_rectDockBarBounds);
}

// Reports the panes listed in m_tabs, in that order, without a real tab control. They are appended
// at the tail, after whatever the caller has collected so far.
class FakeTabbed : public CQVTPTabbedControlBar
{
public:
    void CollectTabbedPanes(CObList& lst) const override
    {
        for (CObject* p : m_tabs)
            lst.AddTail(p);
    }
    std::vector<CObject*> m_tabs;
};

// Takes bars out of their dock bar rows when a test ends. Declare it after the bars and the dock
// bars: locals are destroyed in reverse order, so its destructor then runs while both still exist.
// A bar without a row is skipped.
struct RowsCleanup
{
    std::vector<CQVTPControlBar*> bars;
    ~RowsCleanup()
    {
        for (CQVTPControlBar* p : bars)
            if (p->GetDockBarRow() != NULL)
                p->GetDockBarRow()->RemoveBar(p);
    }
};

// Builds one bar for each place the manager has to look: a dock bar's rows, its own list, a tabbed
// bar, an auto-hide slider and a mini frame. elsewhere is known to the manager in none of these
// ways.
TEST_F(GroupTest, ControlBarListCollectsDockBarRowsTabsAutoHideAndFloating)
{
    CQVTPDockBar dock;
    // A real dock bar is needed here, not the fake, because the bars have to sit in real rows for
    // the list and for FindDockBarByControlBar.
    ASSERT_TRUE(dock.Create(CBRS_ALIGN_TOP, CRect(0, 0, 600, 30), &frame, 601));
    FakeBar inRow1(CSize(80, 26)), inRow2(CSize(80, 26)), direct, floating, elsewhere;
    FakePane tab1, tab2, autoPane;
    FakeTabbed tabbed;
    FakeSlider slider;
    CQVTPMiniFrameWnd mini;
    RowsCleanup cleanup;
    ASSERT_TRUE(CreateChild(inRow1, dock, 602));
    ASSERT_TRUE(CreateChild(inRow2, dock, 603));
    ASSERT_TRUE(CreateBar(floating, frame, CBRS_ALIGN_TOP, 604));
    ASSERT_TRUE(CreateMiniFrame(mini, frame, &floating));
    // The flag is static, so it is reset as soon as both bars are docked; left set, it would reach
    // the other managers and the later tests.
    CQVTPDockManager::LayoutSuspended = TRUE;
    ASSERT_TRUE(dock.DockControlBar(&inRow1, 0));
    ASSERT_TRUE(dock.DockControlBar(&inRow2, 0));
    CQVTPDockManager::LayoutSuspended = FALSE;
    cleanup.bars = {&inRow1, &inRow2};
    tabbed.m_tabs = {&tab1, &tab2};
    slider.m_pFirst = &autoPane;
    manager.AddControlBar(&dock);
    manager.AddControlBar(&direct);
    manager.AddControlBar(&tabbed);
    // The third argument files the slider as auto-hide. In the lists below the slider itself does
    // not appear; its first pane does, and only when auto-hide bars are asked for.
    manager.AddControlBar(&slider, TRUE, TRUE);
    manager.AddMiniFrame(&mini);

    // Copies the list into a vector so that a comparison checks the order as well as the members.
    auto collect = [this](BOOL bAutoHide, CRuntimeClass* pClass, BOOL bTabs) {
        CObList lst;
        manager.GetControlBarList(lst, bAutoHide, pClass, bTabs);
        std::vector<CObject*> v;
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
            v.push_back(lst.GetNext(pos));
        return v;
    };
    // Contained bars come before their container: the two row bars before dock, and in the next
    // list the two tabs before tabbed. The bar in the mini frame comes last.
    EXPECT_EQ((std::vector<CObject*>{&inRow1, &inRow2, &dock, &direct, &tabbed, &floating}), collect(FALSE, NULL, FALSE));
    EXPECT_EQ((std::vector<CObject*>{&inRow1, &inRow2, &dock, &direct, &tab1, &tab2, &tabbed, &autoPane, &floating}),
              collect(TRUE, NULL, TRUE));
    // The class filter is applied to each collected bar, not to whole branches. dock, its row
    // bars, direct and floating drop out, while tabbed stays because it counts as a docking bar as
    // well.
    EXPECT_EQ((std::vector<CObject*>{&tab1, &tab2, &tabbed, &autoPane}),
              collect(TRUE, RUNTIME_CLASS(CQVTPDockingControlBar), TRUE));

    // The answer comes from the rows the dock bars hold. direct is on the manager's list but in no
    // row, so it gives NULL just like an unknown bar or a NULL argument.
    EXPECT_EQ(&dock, manager.FindDockBarByControlBar(&inRow2));
    EXPECT_EQ(NULL, manager.FindDockBarByControlBar(&direct));
    EXPECT_EQ(NULL, manager.FindDockBarByControlBar(&elsewhere));
    EXPECT_EQ(NULL, manager.FindDockBarByControlBar(NULL));
}

// Lists the children from top to bottom of the Z order: GW_CHILD yields the topmost child and
// GW_HWNDNEXT the next one below.
std::vector<HWND> ChildZOrder(CWnd& parent)
{
    std::vector<HWND> v;
    for (HWND h = ::GetWindow(parent.GetSafeHwnd(), GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        v.push_back(h);
    return v;
}

// Alignment 0 stands for all edges. Trace of the first case: the order starts as 3, 2, 1, 0;
// walking the list from its end passes over slider and bar, raises dockLeft to give 1, 3, 2, 0,
// then raises dockTop to give 0, 1, 3, 2.
TEST_F(GroupTest, BringBarsToTopRaisesInnermostFirstAndPassesOverDockedBars)
{
    struct Case
    {
        DWORD dwAlignment;
        BOOL bExcludeDocked;
        std::vector<int> wantOrder; // indexes: 0 dockTop, 1 dockLeft, 2 bar (top), 3 slider
    } cases[] = {
        // Innermost first, so the outermost ends on top; the inner bar and slider stay.
        {0, TRUE, {0, 1, 3, 2}},
        {CBRS_ALIGN_TOP, FALSE, {0, 2, 3, 1}},
        {CBRS_ALIGN_TOP, TRUE, {0, 3, 2, 1}},
        {0, FALSE, {0, 1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        CQVTPDockManager m;
        m.SetFrame(&frame);
        FakeDockBar dockTop(CSize(0, 10)), dockLeft(CSize(10, 0));
        FakeBar bar;
        FakeSlider slider;
        ASSERT_TRUE(CreateBar(dockTop, frame, CBRS_ALIGN_TOP, 701));
        ASSERT_TRUE(CreateBar(dockLeft, frame, CBRS_ALIGN_LEFT, 702));
        ASSERT_TRUE(CreateBar(bar, frame, CBRS_ALIGN_TOP, 703));
        ASSERT_TRUE(CreateBar(slider, frame, CBRS_ALIGN_LEFT, 704));
        // The position in this array is the index used in wantOrder. It is also the order in which
        // the bars are added to the manager, from outermost to innermost.
        CWnd* wnds[] = {&dockTop, &dockLeft, &bar, &slider};
        // Start from slider, bar, dockLeft, dockTop (top of the Z order first).
        for (CWnd* p : wnds)
            p->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        for (CWnd* p : wnds)
            m.AddControlBar(static_cast<CQVTPBaseControlBar*>(p));
        m.BringBarsToTop(c.dwAlignment, c.bExcludeDocked);
        std::vector<HWND> want;
        for (int i : c.wantOrder)
            want.push_back(wnds[i]->GetSafeHwnd());
        EXPECT_EQ(want, ChildZOrder(frame)) << std::hex << c.dwAlignment << " " << c.bExcludeDocked;
        // ChildZOrder lists every child of the frame, so windows left over from one case would
        // appear in the order compared by the next.
        for (CWnd* p : wnds)
            p->DestroyWindow();
    }
}

// The frame without a window is added second but expected last, since it has no place in the Z
// order. The other three must change from the order added, a, b, c, to b, c, a.
TEST_F(GroupTest, MiniFramesSortedByTheWindowsZOrder)
{
    CQVTPMiniFrameWnd a, b, c, windowless;
    // Popups without an owner are top-level windows, so the sort has to find them among the
    // windows of other programs. They are created hidden.
    for (CQVTPMiniFrameWnd* p : {&a, &b, &c})
        ASSERT_TRUE(CreateChild(*p, frame, 0, FALSE, WS_POPUP));
    manager.AddMiniFrame(&a);
    manager.AddMiniFrame(&windowless);
    manager.AddMiniFrame(&b);
    manager.AddMiniFrame(&c);
    // Z order from the top: b, c, a.
    for (CQVTPMiniFrameWnd* p : {&a, &c, &b})
        p->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    manager.SortMiniFramesByZOrder();
    std::vector<CObject*> order;
    for (POSITION pos = manager.GetMiniFrames().GetHeadPosition(); pos != NULL;)
        order.push_back(manager.GetMiniFrames().GetNext(pos));
    EXPECT_EQ((std::vector<CObject*>{&b, &c, &a, &windowless}), order);
}

// WM_APP and above is the range Windows leaves to applications, so the system does not send this
// message by itself and the counts come from the broadcasts.
const UINT kProbe = WM_APP + 77;

// Counts the probe only when both parameters arrive unchanged, so a count of 1 also proves that
// wParam and lParam were passed on.
template <class TBase>
class Recording : public TBase
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kProbe && wParam == 5 && lParam == 6)
            ++m_nProbes;
        // Everything goes on to the base, the probe included; creation and other normal messages
        // of the window still need their usual handling.
        return TBase::WindowProc(message, wParam, lParam);
    }
    int m_nProbes = 0;
};

// Covers the ways a window can be reached: as a listed bar, as a child or grandchild of one, as
// the pane of an auto-hide slider, and as a mini frame, which has its own broadcast.
TEST_F(GroupTest, BroadcastsReachBarsTheirDescendantsAutoHidePanesAndMiniFrames)
{
    Recording<FakeBar> bar;
    Recording<CWnd> child, grandChild;
    Recording<FakePane> autoPane;
    FakeSlider slider;
    Recording<CQVTPMiniFrameWnd> mini;
    ASSERT_TRUE(CreateBar(bar, frame, CBRS_ALIGN_TOP, 801));
    ASSERT_TRUE(CreateChild(child, bar, 802));
    ASSERT_TRUE(CreateChild(grandChild, child, 803));
    ASSERT_TRUE(CreateBar(autoPane, frame, CBRS_ALIGN_LEFT, 804, FALSE));
    ASSERT_TRUE(CreateMiniFrame(mini, frame, NULL));
    // autoPane is hidden and not added to the manager itself, so the probe can reach it solely
    // through the slider.
    slider.m_pFirst = &autoPane;
    manager.AddControlBar(&bar);
    manager.AddControlBar(&slider, TRUE, TRUE); // a slider without a window is passed over
    manager.AddMiniFrame(&mini);

    manager.BroadcastToBars(kProbe, 5, 6);
    EXPECT_EQ(1, bar.m_nProbes);
    EXPECT_EQ(1, child.m_nProbes);
    EXPECT_EQ(1, grandChild.m_nProbes);
    EXPECT_EQ(1, autoPane.m_nProbes);
    EXPECT_EQ(0, mini.m_nProbes);
    // The counters are not reset between the two calls. bar staying at 1 shows that the mini frame
    // broadcast does not reach the bars as well.
    manager.BroadcastToMiniFrames(kProbe, 5, 6);
    EXPECT_EQ(1, mini.m_nProbes);
    EXPECT_EQ(1, bar.m_nProbes);
}

// Three panes are found through sliders and direct is on the auto-hide list itself. hiddenPane is
// not slid out, so it must get no call.
TEST_F(GroupTest, AutoHidePanesSlideBackExceptOneAndWhenTheClientAreaChanges)
{
    SlidingPane out1, except, hiddenPane, direct;
    FakeSlider s1, s2, s3;
    ASSERT_TRUE(CreateBar(out1, frame, CBRS_ALIGN_LEFT, 901));
    ASSERT_TRUE(CreateBar(except, frame, CBRS_ALIGN_LEFT, 902));
    ASSERT_TRUE(CreateBar(hiddenPane, frame, CBRS_ALIGN_RIGHT, 903, FALSE));
    ASSERT_TRUE(CreateBar(direct, frame, CBRS_ALIGN_BOTTOM, 904));
    s1.m_pFirst = &out1;
    s2.m_pFirst = &except;
    s3.m_pFirst = &hiddenPane;
    for (CQVTPBaseControlBar* p : {static_cast<CQVTPBaseControlBar*>(&s1), static_cast<CQVTPBaseControlBar*>(&s2),
                                   static_cast<CQVTPBaseControlBar*>(&s3), static_cast<CQVTPBaseControlBar*>(&direct)})
        manager.AddControlBar(p, TRUE, TRUE);

    using Calls = std::vector<std::pair<BOOL, BOOL>>;
    // The second argument suppresses animation, the opposite sense of the recorded bAnimate: FALSE
    // here is recorded as {FALSE, TRUE}, and TRUE in the next call as {FALSE, FALSE}.
    manager.HideAutoHidePanes(&except, FALSE);
    EXPECT_EQ((Calls{{FALSE, TRUE}}), out1.m_calls);
    EXPECT_EQ((Calls{{FALSE, TRUE}}), direct.m_calls);
    EXPECT_TRUE(except.m_calls.empty());
    EXPECT_TRUE(hiddenPane.m_calls.empty());
    // NULL exempts no pane, so except now receives its first call, while out1 receives a second
    // one.
    manager.HideAutoHidePanes(NULL, TRUE);
    EXPECT_EQ((Calls{{FALSE, TRUE}, {FALSE, FALSE}}), out1.m_calls);
    EXPECT_EQ((Calls{{FALSE, FALSE}}), except.m_calls);

    // The layout slides them back (at once) only when the client area changed.
    FakeBar top(CSize(0, 30));
    ASSERT_TRUE(CreateBar(top, frame, CBRS_ALIGN_TOP, 905));
    manager.AddControlBar(&top);
    // This layout takes in the new 30-pixel bar, which may itself slide panes back. The record is
    // then cleared, so the next layout, with nothing changed, must leave it empty.
    manager.LayoutDockedBars();
    out1.m_calls.clear();
    manager.LayoutDockedBars();
    EXPECT_TRUE(out1.m_calls.empty());
    // The frame shrinks from 600 by 400 to 500 by 300. That changes the client area, so the next
    // layout must slide the pane back, without animation.
    frame.SetWindowPos(NULL, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    manager.LayoutDockedBars();
    EXPECT_EQ((Calls{{FALSE, FALSE}}), out1.m_calls);
}

} // namespace

namespace {

// UsesSliderDocking sends DockControlBarToEdge down the pane path, which ends in
// DockToFrameWindow. The override records the alignment it is given and reports success, so no
// docking takes place.
class EdgePane : public FakePane
{
public:
    BOOL UsesSliderDocking() const override { return TRUE; }
    BOOL DockToFrameWindow(DWORD dwAlignment, LPCRECT, DWORD, CQVTPBaseControlBar*, int, BOOL) override
    {
        m_docked.push_back(dwAlignment);
        return TRUE;
    }
    std::vector<DWORD> m_docked;
};

// Answers no to both resizing and floating, whatever the style bits set by its base say.
class FixedInPlace : public FakeBar
{
public:
    BOOL CanBeResized() const override { return FALSE; }
    BOOL CanFloat() const override { return FALSE; }
};

TEST_F(GroupTest, DockControlBarToEdgePanesByDockBarId)
{
    // At least one bar has to be on the list before the cases run, since with an empty list the
    // call does nothing, as the end of this test checks.
    FakeBar anything;
    manager.AddControlBar(&anything);
    struct Case
    {
        UINT nID;
        DWORD dwEnabled;
        std::vector<DWORD> want;
    } cases[] = {
        {0, CBRS_ALIGN_ANY, {CBRS_ALIGN_LEFT}}, // its current edge
        {0xE81B, CBRS_ALIGN_TOP, {0x2800}},
        {0xE81E, CBRS_ALIGN_BOTTOM, {0x8200}},
        {0xE81C, CBRS_ALIGN_LEFT, {0x1400}},
        {0xE81D, CBRS_ALIGN_RIGHT, {0x4100}},
        {0xE81E, CBRS_ALIGN_TOP, {}}, // the edge is not enabled
        {0x1234, CBRS_ALIGN_ANY, {}}, // unknown id
    };
    for (const Case& c : cases)
    {
        EdgePane pane;
        pane.m_dwBarStyle = CBRS_ALIGN_LEFT;
        pane.m_dwEnabledAlignment = c.dwEnabled;
        manager.DockControlBarToEdge(&pane, c.nID, NULL);
        EXPECT_EQ(c.want, pane.m_docked) << std::hex << c.nID;
    }
    // A bar that can neither resize nor float is only listed.
    FixedInPlace fixed;
    manager.DockControlBarToEdge(&fixed, 0, NULL);
    EXPECT_EQ(&fixed, manager.GetBars().GetTail());
    // With no bars listed nothing happens.
    CQVTPDockManager empty;
    EdgePane pane;
    empty.DockControlBarToEdge(&pane, 0, NULL);
    EXPECT_TRUE(pane.m_docked.empty());
}

// One bar goes through the cases in turn, so each call starts from where the last one left it:
// into top, over to bottom, again bottom, then out of both.
TEST_F(GroupTest, DockControlBarToEdgeBarsIntoTheFirstDockBarThatTakesThem)
{
    CQVTPDockBar top, bottom;
    // The ids matter here, as the cases look dock bars up by them. top is added before bottom and
    // is therefore tried first when the id is 0.
    ASSERT_TRUE(top.Create(CBRS_ALIGN_TOP, CRect(0, 0, 600, 30), &frame, 0xE81B));
    ASSERT_TRUE(bottom.Create(CBRS_ALIGN_BOTTOM, CRect(0, 370, 600, 400), &frame, 0xE81E));
    manager.AddControlBar(&top);
    manager.AddControlBar(&bottom);
    FakeBar bar(CSize(80, 26));
    ASSERT_TRUE(CreateBar(bar, frame, CBRS_ALIGN_TOP, 1001));
    RowsCleanup cleanup;
    cleanup.bars = {&bar};
    CQVTPDockManager::LayoutSuspended = TRUE;
    struct Case
    {
        UINT nID;
        DWORD dwEnabled;
        CQVTPDockBar* want;
    } cases[] = {
        {0, CBRS_ALIGN_ANY, &top},
        {0, CBRS_ALIGN_BOTTOM, &bottom},  // the top one refuses it
        {0xE81E, CBRS_ALIGN_ANY, &bottom}, // the id picks the dock bar
        {0xE81B, CBRS_ALIGN_BOTTOM, NULL}, // the dock bar of that id refuses it: it stays undocked
    };
    for (const Case& c : cases)
    {
        bar.m_dwEnabledAlignment = c.dwEnabled;
        manager.DockControlBarToEdge(&bar, c.nID, NULL);
        EXPECT_EQ(c.want, manager.FindDockBarByControlBar(&bar)) << std::hex << c.nID << " " << c.dwEnabled;
        // It left the dock bar it was in.
        for (CQVTPDockBar* p : {&top, &bottom})
            if (p != c.want)
            {
                EXPECT_FALSE(p->HasBar(&bar));
            }
    }
    CQVTPDockManager::LayoutSuspended = FALSE;
}

} // namespace

namespace {

// Lets a test name the slider a pane belongs to without docking it there. The pointer is not
// owned; NULL means the pane has no slider.
class StripPane : public FakePane
{
public:
    CQVTPSlider* GetDefaultSlider() const override { return m_pSlider; }
    CQVTPSlider* m_pSlider = NULL;
};

// Converts a window's screen rectangle to the client coordinates of the frame. With the frame at
// (10, 10), a window at screen (34, 40) comes out at (24, 30).
CRect ClientPlace(CWnd& wnd, CWnd& frame)
{
    CRect rect;
    wnd.GetWindowRect(rect);
    frame.ScreenToClient(rect);
    return rect;
}

// Adds to GroupTest a top bar 30 pixels high, an auto-hide dock bar 24 pixels wide at the left
// edge, and a hidden pane with its slider. The pane and the slider are not added to the manager
// here.
class StripTest : public GroupTest
{
protected:
    void SetUp() override
    {
        GroupTest::SetUp();
        ASSERT_TRUE(CreateBar(top, frame, CBRS_ALIGN_TOP, 1101));
        ASSERT_TRUE(autoHideLeft.Create(CBRS_ALIGN_LEFT, CRect(0, 0, 24, 400), &frame, 1102));
        ASSERT_TRUE(CreateBar(pane, frame, CBRS_ALIGN_LEFT, 1103, FALSE));
        ASSERT_TRUE(CreateBar(slider, frame, CBRS_ALIGN_LEFT, 1104));
        // Starts away from the edges and shorter than the client area, so a later position at an
        // edge and at full height can come only from the manager.
        slider.MoveWindow(300, 100, 4, 50);
        pane.m_pSlider = &slider;
        // The top bar is added first and so takes its room first; the left dock bar gets what
        // remains below it.
        manager.AddControlBar(&top);
        manager.AddControlBar(&autoHideLeft);
    }
    // Takes the strips that AddAutoHideStrip docked out of their rows and hands them to strips,
    // which then owns them. Rows are walked from the last to the first, so a row that disappears
    // does not shift the ones still to visit.
    void TearDown() override
    {
        for (int nRow = autoHideLeft.GetRowCount() - 1; nRow >= 0; --nRow)
        {
            CQVTPDockBarRow* pRow = autoHideLeft.GetRow(nRow);
            while (pRow != NULL && pRow->GetBarCount() > 0)
            {
                CQVTPControlBar* pBar = pRow->GetBar(0);
                // Read before the removal, because pRow is not to be touched once its last bar has
                // been taken out.
                const bool bLast = pRow->GetBarCount() == 1;
                pRow->RemoveBar(pBar);
                strips.emplace_back(pBar);
                if (bLast)
                    break;
            }
        }
    }
    FakeBar top{CSize(0, 30)};
    // The size is fixed but the rows are the real ones, so strips can actually be docked and
    // counted.
    Fixed<CQVTPAutoHideDockBar> autoHideLeft{CSize(24, 0)};
    StripPane pane;
    FakeSlider slider;
    // Declared last and therefore destroyed first, while the dock bar and the pane declared above
    // still exist.
    std::vector<std::unique_ptr<CQVTPControlBar>> strips;
};

// Checks the whole chain behind one call: the strip is created as a child of the dock bar and
// docked in a row, the pane is entered in it, the slider is put on the auto-hide list, and a
// layout brings the result into place.
TEST_F(StripTest, NewStripDocksInTheAutoHideDockBarAndTheSliderTakesTheClientAreaEdge)
{
    CQVTPAutoHideToolBar* pStrip = manager.AddAutoHideStrip(&pane);
    ASSERT_TRUE(pStrip != NULL);
    EXPECT_EQ(&autoHideLeft, pStrip->GetParent());
    EXPECT_EQ(1, pStrip->GetDlgCtrlID());
    EXPECT_EQ(CBRS_ALIGN_ANY, pStrip->GetEnabledAlignment());
    EXPECT_TRUE(autoHideLeft.HasBar(pStrip));
    // The dock bar was created without WS_VISIBLE in its style, so it has to be shown when it
    // receives a strip; while hidden it would take no room.
    EXPECT_TRUE(Shown(autoHideLeft));
    ASSERT_EQ(1, pStrip->GetPaneCount());
    EXPECT_EQ(&pane, pStrip->GetPane(0));
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), pStrip->GetPaneAlignment(0));
    EXPECT_TRUE(manager.GetAutoHideBars().Find(&slider) != NULL);
    // The top bar (30) and the 24-pixel auto-hide dock bar leave the client area at
    // (24, 30); the 4-pixel slider stands at its left edge along its whole height.
    EXPECT_EQ(CRect(24, 30, 600, 400), manager.m_rectClientAreaBounds);
    EXPECT_EQ(CRect(24, 30, 28, 400), ClientPlace(slider, frame));

    // A second pane joins the same strip: no new strip, no new row.
    StripPane pane2;
    ASSERT_TRUE(CreateBar(pane2, frame, CBRS_ALIGN_LEFT, 1105, FALSE));
    // Passing the existing strip makes the pane join it. pane2 has no slider set, so this must
    // also work when GetDefaultSlider returns NULL.
    EXPECT_EQ(pStrip, manager.AddAutoHideStrip(&pane2, pStrip));
    EXPECT_EQ(2, pStrip->GetPaneCount());
    EXPECT_EQ(1, autoHideLeft.GetRowCount());
}

TEST_F(StripTest, NoStripWithoutAnAutoHideDockBarOrWhenCreationFails)
{
    // No auto-hide dock bar on the right edge.
    StripPane right;
    ASSERT_TRUE(CreateBar(right, frame, CBRS_ALIGN_RIGHT, 1106, FALSE));
    EXPECT_EQ(NULL, manager.AddAutoHideStrip(&right));
    // A strip whose window fails is deleted; the pane stays where it was.
    CQVTPDockManager::AutoHideStripClass = RUNTIME_CLASS(FailingStrip);
    FailingStrip::s_nDeleted = 0;
    EXPECT_EQ(NULL, manager.AddAutoHideStrip(&pane));
    CQVTPDockManager::AutoHideStripClass = RUNTIME_CLASS(CQVTPAutoHideToolBar);
    EXPECT_EQ(1, FailingStrip::s_nDeleted);
    // A failed attempt must leave no trace: the slider is not on the auto-hide list and the dock
    // bar has gained no row.
    EXPECT_TRUE(manager.GetAutoHideBars().IsEmpty());
    EXPECT_EQ(0, autoHideLeft.GetRowCount());
}

// The pane keeps its size across the edge and is stretched along it, with the slider on its inner
// side at the left and top and on its outer side at the right and bottom.
TEST_F(StripTest, SlidingPaneStretchedAlongTheClientAreaAtItsEdge)
{
    // No strip is added in this test, so the dock bar is shown by hand; it must be visible to take
    // its 24 pixels from the left of the client area.
    autoHideLeft.ShowWindow(SW_SHOWNOACTIVATE);
    manager.LayoutDockedBars();
    ASSERT_EQ(CRect(24, 30, 600, 400), manager.m_rectClientAreaBounds);
    struct Case
    {
        DWORD dwAlignment;
        CRect slider;
        CRect wantPane, wantSlider;
    } cases[] = {
        {CBRS_ALIGN_LEFT, CRect(350, 100, 354, 150), CRect(24, 30, 174, 400), CRect(174, 30, 178, 400)},
        {CBRS_ALIGN_RIGHT, CRect(350, 100, 354, 150), CRect(446, 30, 596, 400), CRect(596, 30, 600, 400)},
        {CBRS_ALIGN_TOP, CRect(200, 150, 350, 154), CRect(24, 30, 600, 80), CRect(24, 80, 600, 84)},
        {CBRS_ALIGN_BOTTOM, CRect(200, 150, 350, 154), CRect(24, 346, 600, 396), CRect(24, 396, 600, 400)},
    };
    for (const Case& c : cases)
    {
        pane.SetAlignment(c.dwAlignment);
        // Both windows are put back to known places in each case, as the previous call has
        // stretched them.
        pane.MoveWindow(200, 100, 150, 50);
        slider.MoveWindow(c.slider);
        manager.AlignAutoHideStrip(&pane, FALSE);
        EXPECT_EQ(c.wantPane, ClientPlace(pane, frame)) << std::hex << c.dwAlignment;
        EXPECT_EQ(c.wantSlider, ClientPlace(slider, frame)) << std::hex << c.dwAlignment;
    }
}

} // namespace

namespace {

// Records the rectangle the layout hands over, which is in screen coordinates, and then lets the
// real slider code act on it with the same deferred-positioning handle.
class LayingSlider : public FakeSlider
{
public:
    HDWP LayoutInRect(const CRect& rectScreen, HDWP hdwp) override
    {
        m_rects.push_back(rectScreen);
        return FakeSlider::LayoutInRect(rectScreen, hdwp);
    }
    std::vector<CRect> m_rects;
};

// The pane is on the manager's list like the other bars; having a default slider is what takes it
// out of the ordinary layout.
TEST_F(GroupTest, LayoutLetsSlidersPlaceTheirPanes)
{
    LayingSlider slider;
    StripPane inSlider;
    FakeBar top(CSize(0, 30));
    ASSERT_TRUE(CreateBar(top, frame, CBRS_ALIGN_TOP, 1201));
    ASSERT_TRUE(CreateBar(slider, frame, CBRS_ALIGN_LEFT, 1202));
    ASSERT_TRUE(CreateBar(inSlider, frame, CBRS_ALIGN_LEFT, 1203));
    // The width of 120 is what the layout has to keep, while the height of 10 is replaced by the
    // free height below the top bar.
    slider.MoveWindow(0, 0, 120, 10);
    inSlider.MoveWindow(300, 300, 40, 40);
    inSlider.m_pSlider = &slider;
    manager.AddControlBar(&top);
    manager.AddControlBar(&slider);
    manager.AddControlBar(&inSlider);
    manager.LayoutDockedBars();
    // The slider gets its screen rectangle below the top bar (frame at 10, 10); the pane
    // in it is not moved by the layout and takes no room.
    ASSERT_EQ(1u, slider.m_rects.size());
    // The left edge is 10 and the right 10 + 120 = 130; the top is 10 + 30 = 40 and the bottom 10
    // + 400 = 410.
    EXPECT_EQ(CRect(10, 40, 130, 410), slider.m_rects[0]);
    EXPECT_EQ(CRect(300, 300, 340, 340), ClientPlace(inSlider, frame));
    // What remains loses 120 on the left to the slider and 30 at the top to the bar. The pane's 40
    // pixels are not subtracted.
    EXPECT_EQ(CRect(120, 30, 600, 400), manager.m_rectDockBarBounds);
}

} // namespace
