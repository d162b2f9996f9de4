// The docking services of the global utilities: dock manager search, dock alignment,
// dock targets, relayout of the dock host, reparenting of bars; and the docking pane
// visibility that the rebar band restore brings back.
#include <gtest/gtest.h>

#include "QVTPBarContainerManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPOleFrameWnd.h"
#include "QVTPReBar.h"
#include "QVTPRegistry.h"
#include "QVTPSlider.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPTabbedControlBar.h"

#include <afxcoll.h>
#include <afxdlg.h>
#include <afxframe.h>
#include <commctrl.h>

#include <vector>

namespace {

// Hidden top-level or child windows of a toolkit class at a given screen place.
template <class T>
bool CreateHidden(T& wnd, const CRect& rect, HWND hParent = NULL, DWORD style = WS_POPUP)
{
    // The rectangle is in screen coordinates for a popup and in the parent's client coordinates
    // when the style holds WS_CHILD. Nothing is shown unless the caller adds WS_VISIBLE, and a
    // popup given hParent is owned by that window.
    return wnd.CreateEx(0, EnsureWindowClass(_T("QVTPDockTest")), _T(""), style, rect.left, rect.top,
                        rect.Width(), rect.Height(), hParent, NULL) != FALSE;
}

// A docking pane with a caption, for the widened inner top band.
class CaptionPane : public CQVTPDockingControlBar
{
public:
    // With a sensitivity of 15, a caption of 20 stretches the inner top band to 35 pixels below
    // the top edge.
    int GetCaptionHeight() const override { return 20; }
};

// Answers the docking utilities' questions from a script and records the modes asked.
class FakeContainer : public CQVTPBarContainerManager
{
public:
    // Ignores the point: the test decides through captionHit whether a caption was hit, and the
    // returned flag always agrees with the pointer.
    BOOL CheckCaptionHit(CPoint, CQVTPBaseControlBar*& pBar) override
    {
        pBar = captionHit;
        return captionHit != NULL;
    }
    // The two searches of the utilities are told apart by bExactBar, so a test can give each its
    // own answer. The tab and caption flags are reported in both, even when the returned bar is
    // NULL.
    CQVTPBaseControlBar* BarFromPoint(CPoint, int nSensitivity, BOOL bExactBar, BOOL& bTabArea,
                                      BOOL& bCaption) override
    {
        sensitivity = nSensitivity;
        bTabArea = tab;
        bCaption = caption;
        return bExactBar ? inner : outer;
    }
    CQVTPBaseControlBar* captionHit = NULL;
    CQVTPBaseControlBar* outer = NULL;
    CQVTPBaseControlBar* inner = NULL;
    BOOL tab = FALSE, caption = FALSE;
    int sensitivity = 0;
};

// Together the four bits make 0xF000, the mask used below for a bar that may dock at every edge.
const DWORD L = CBRS_ALIGN_LEFT, T = CBRS_ALIGN_TOP, R = CBRS_ALIGN_RIGHT, B = CBRS_ALIGN_BOTTOM;

} // namespace

// No window is created here, so the lookup has to work from the class of the C++ object alone.
// Frame classes answer with their own manager, a mini frame with the manager it points to, and
// NULL or a window of another class with NULL.
TEST(DockUtils, FindDockManagerByClass)
{
    CQVTPFrameWnd sdi;
    CQVTPMDIFrameWnd mdi;
    CQVTPMDIChildWnd child;
    CQVTPOleIPFrameWnd ip;
    CQVTPOleDocIPFrameWnd docIp;
    CQVTPOleCntrFrameWnd cntr;
    CQVTPMiniFrameWnd miniWithManager;
    // Borrowing the manager of sdi makes the expected pointer differ from anything the mini frame
    // could supply itself.
    miniWithManager.m_pDockManager = &sdi.m_dockManager;
    CFrameWnd plainFrame;
    CWnd plain;
    struct Case { CWnd* wnd; CQVTPDockManager* expected; } cases[] = {
        {NULL, NULL},
        {&sdi, &sdi.m_dockManager},
        {&mdi, &mdi.m_dockManager},
        {&child, &child.m_dockManager},
        {&ip, &ip.m_dockManager},
        {&docIp, &docIp.m_dockManager},
        {&cntr, &cntr.m_dockManager},
        {&miniWithManager, &sdi.m_dockManager},
        {&plainFrame, NULL},
        {&plain, NULL},
    };
    CQVTPGlobalUtils utils;
    for (const Case& c : cases)
        EXPECT_EQ(utils.FindDockManager(c.wnd), c.expected);
    // None of the cases is a dialog, so the flag that only a dialog main window sets must still be
    // clear.
    EXPECT_FALSE(utils.m_bDialogMainWindow);
    // The manager knows its frame although the test never called SetFrame.
    EXPECT_EQ(sdi.m_dockManager.GetFrame(), &sdi);
}

TEST(DockUtils, FindDockManagerFromDialogsAndMiniFrames)
{
    CQVTPGlobalUtils utils;
    // A dialog ends the search; as the application's main window it sets the flag.
    CWinApp app(_T("DockUtilsTest"));
    CDialog dialog;
    EXPECT_EQ(utils.FindDockManager(&dialog), nullptr);
    EXPECT_FALSE(utils.m_bDialogMainWindow);
    // Constructing the CWinApp above made it the application object MFC reports, so this is the
    // main window the utilities see.
    app.m_pMainWnd = &dialog;
    EXPECT_EQ(utils.FindDockManager(&dialog), nullptr);
    EXPECT_TRUE(utils.m_bDialogMainWindow);
    // Cleared so that the searches below no longer meet a dialog as the main window. The flag in
    // utils stays set, as nothing here resets it.
    app.m_pMainWnd = NULL;

    // A mini frame without a manager of its own asks its owner window, or the frame it
    // remembers when the utilities search owners.
    CQVTPFrameWnd owner, dockSite;
    ASSERT_TRUE(CreateHidden(owner, CRect(0, 0, 200, 200)));
    ASSERT_TRUE(CreateHidden(dockSite, CRect(0, 0, 200, 200)));
    CQVTPMiniFrameWnd mini;
    ASSERT_TRUE(CreateHidden(mini, CRect(10, 10, 60, 60), owner.GetSafeHwnd()));
    // Owner and remembered dock site are different frames on purpose: the manager returned shows
    // which of the two routes was taken.
    mini.m_hDockSite = dockSite.GetSafeHwnd();
    EXPECT_EQ(utils.FindDockManager(&mini), &owner.m_dockManager);
    // Despite its name, this switch makes the search use the remembered m_hDockSite in place of
    // the window's owner.
    utils.m_bSearchOwner = TRUE;
    EXPECT_EQ(utils.FindDockManager(&mini), &dockSite.m_dockManager);
    // Remembered as its own dock site: the search ends instead of looping.
    mini.m_hDockSite = mini.GetSafeHwnd();
    EXPECT_EQ(utils.FindDockManager(&mini), nullptr);

    // The owner frame of a bar in a floating mini frame is the frame it belongs to.
    CQVTPMiniFrameWnd floating;
    ASSERT_TRUE(CreateHidden(floating, CRect(10, 10, 60, 60)));
    // This mini frame has no owner window, so the remembered handle is the one link that can lead
    // to dockSite.
    floating.m_hDockSite = dockSite.GetSafeHwnd();
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(CreateHidden(pane, CRect(0, 0, 20, 20), floating.GetSafeHwnd(), WS_CHILD));
    // The pane is a child of the mini frame, and the search has to pass through that frame to
    // reach the dock site.
    EXPECT_EQ(QVTPFindOwnerFrame(&pane), &dockSite);
    EXPECT_EQ(pane.GetParentMiniFrame(), &floating);
    // mini still names itself as its dock site, but this function goes by the owner window and
    // finds the owner frame.
    EXPECT_EQ(QVTPFindOwnerFrame(&mini), &owner);

    // The pane goes before its parent, because destroying the mini frame would take the child
    // window with it.
    pane.DestroyWindow();
    floating.DestroyWindow();
    mini.DestroyWindow();
    // The frames on the stack go with their objects: a frame whose window is destroyed
    // deletes itself.
}

TEST(DockUtils, CalcDockAlignmentFollowsTheHighlightedMarker)
{
    CQVTPDockManager manager;
    CQVTPSmartDockingManager* pSD = new CQVTPSmartDockingManager;
    // Allocated with new because the manager deletes it; an object on the stack would be destroyed
    // twice.
    manager.m_pSDManager = pSD; // owned by the manager
    // Both flags are needed for the marker to count; the end of the test clears m_bShown alone and
    // the marker is then ignored.
    pSD->m_bStarted = pSD->m_bShown = TRUE;
    // Markers 0 to 3 are the outer edges and 4 to 7 the inner ones, both in the order left, right,
    // top, bottom. Other numbers, here 8 and -1, give no alignment.
    struct Case { int marker; BOOL result, outer; DWORD alignment; } cases[] = {
        {0, TRUE, TRUE, L}, {1, TRUE, TRUE, R}, {2, TRUE, TRUE, T}, {3, TRUE, TRUE, B},
        {4, TRUE, FALSE, L}, {5, TRUE, FALSE, R}, {6, TRUE, FALSE, T}, {7, TRUE, FALSE, B},
        {8, FALSE, -1, 0}, {-1, FALSE, -1, 0},
    };
    CQVTPGlobalUtils utils;
    for (const Case& c : cases)
    {
        pSD->m_nHighlightedMarker = c.marker;
        // -1 is neither TRUE nor FALSE, so the two failing cases also prove that outer is left as
        // it was passed.
        BOOL outer = -1;
        DWORD alignment = 0;
        // With a point at the origin and no bar, the highlighted marker is the only thing that can
        // yield an alignment.
        EXPECT_EQ(utils.CalcDockAlignment(CPoint(0, 0), NULL, 15, &manager, outer, alignment), c.result) << c.marker;
        EXPECT_EQ(outer, c.outer) << c.marker;
        EXPECT_EQ(alignment, c.alignment) << c.marker;
    }
    // Markers not shown: the rectangle decides, and there is none.
    pSD->m_bShown = FALSE;
    // Marker 0 would give the outer left edge if it were still consulted, so the failure below
    // shows that it is not.
    pSD->m_nHighlightedMarker = 0;
    BOOL outer = FALSE;
    DWORD alignment = 0;
    EXPECT_FALSE(utils.CalcDockAlignment(CPoint(0, 0), NULL, 15, &manager, outer, alignment));
}

// Without a dock manager the rectangle alone decides. A band of 15 pixels lies on each side of
// every edge: for the top edge at y = 100, y = 90 is in the outer band, y = 110 in the inner one,
// and y = 84 is 16 away and in neither.
TEST(DockUtils, CalcDockAlignmentBandsAlongTheEdges)
{
    const CRect rect(100, 100, 200, 200);
    struct Case { CPoint pt; BOOL outer; DWORD allowed; BOOL result; DWORD alignment; } cases[] = {
        {{150, 90}, TRUE, 0xF000, TRUE, T},   {{150, 110}, FALSE, 0xF000, TRUE, T},
        {{90, 150}, TRUE, 0xF000, TRUE, L},   {{110, 150}, FALSE, 0xF000, TRUE, L},
        {{150, 205}, TRUE, 0xF000, TRUE, B},  {{150, 195}, FALSE, 0xF000, TRUE, B},
        {{205, 150}, TRUE, 0xF000, TRUE, R},  {{195, 150}, FALSE, 0xF000, TRUE, R},
        {{105, 105}, FALSE, 0xF000, TRUE, T}, // top before left in a corner
        {{105, 105}, FALSE, L | B, TRUE, L},  // a band counts only when allowed
        {{150, 110}, FALSE, L | R | B, FALSE, 0},
        {{150, 150}, FALSE, 0xF000, FALSE, 0}, // the middle
        {{150, 110}, TRUE, 0xF000, FALSE, 0},  // inside, but outer bands asked
        {{150, 90}, FALSE, 0xF000, FALSE, 0},  // outside, but inner bands asked
        {{150, 84}, TRUE, 0xF000, FALSE, 0},   // beyond the band width
    };
    CQVTPGlobalUtils utils;
    for (const Case& c : cases)
    {
        // The flag is passed by reference and is an input here: it chooses between the outer and
        // the inner bands. The copy keeps the table as written.
        BOOL outer = c.outer;
        DWORD alignment = 0;
        EXPECT_EQ(utils.CalcDockAlignment(c.pt, NULL, 15, NULL, outer, alignment, c.allowed, &rect), c.result)
            << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(alignment, c.alignment) << c.pt.x << "," << c.pt.y;
    }
    BOOL outer = FALSE;
    DWORD alignment = 0;
    // The same point was accepted above with a rectangle; with neither a bar nor a rectangle there
    // is nothing to measure against.
    EXPECT_FALSE(utils.CalcDockAlignment(CPoint(150, 110), NULL, 15, NULL, outer, alignment));

    // A bar's own window rectangle; a docking pane's caption widens its inner top band.
    CaptionPane pane;
    CQVTPControlBar bar;
    ASSERT_TRUE(CreateHidden(pane, rect));
    ASSERT_TRUE(CreateHidden(bar, rect));
    // The point is 30 below the top edge: inside the pane's 15 + 20 = 35, but outside the 15 of
    // the plain bar, which fails two lines down.
    EXPECT_TRUE(utils.CalcDockAlignment(CPoint(150, 130), &pane, 15, NULL, outer, alignment));
    EXPECT_EQ(alignment, T);
    EXPECT_FALSE(utils.CalcDockAlignment(CPoint(150, 130), &bar, 15, NULL, outer, alignment));
    // At 10 below the top the plain bar answers too, so its failure at 30 was a matter of band
    // width and not of its window.
    EXPECT_TRUE(utils.CalcDockAlignment(CPoint(150, 110), &bar, 15, NULL, outer, alignment));
    pane.DestroyWindow();
    bar.DestroyWindow();
}

namespace {

// A docked target pane at (100, 100, 200, 200) and a dragged pane of 30 x 40.
struct DockTargetFixture
{
    // The target sits at the left edge and both panes may dock anywhere. The container reports the
    // target from its outer search, so a test changes only what its case is about.
    DockTargetFixture()
    {
        CreateHidden(target, CRect(100, 100, 200, 200));
        CreateHidden(dragged, CRect(0, 0, 30, 40));
        target.m_dwBarStyle = L;
        target.m_dwEnabledAlignment = dragged.m_dwEnabledAlignment = 0xF000;
        container.outer = &target;
    }
    // A test may have moved the panes into frames and destroyed those first, in which case the
    // panes no longer have windows when this runs.
    ~DockTargetFixture()
    {
        dragged.DestroyWindow();
        target.DestroyWindow();
    }
    CQVTPDockingControlBar target, dragged;
    FakeContainer container;
    CQVTPGlobalUtils utils;
};

// Makes GetKeyState report the Control key as pressed for this thread while the object lives. The
// keyboard table belongs to the thread, so the destructor puts the saved one back for the tests
// that follow.
struct ControlKeyDown
{
    ControlKeyDown()
    {
        GetKeyboardState(saved);
        BYTE keys[256];
        memcpy(keys, saved, sizeof(keys));
        // The high bit of an entry means that the key is down; GetKeyState then returns a negative
        // number.
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
    }
    ~ControlKeyDown() { SetKeyboardState(saved); }
    BYTE saved[256];
};

} // namespace

// A caption hit wins over everything. Next comes the bar of the outer search, taken whole when the
// point is on a tab or caption, and otherwise tested for its inner edge bands. The inner search
// answers only when the outer one found no bar.
TEST(DockUtils, CanBeDockedAtPointAsksTheContainerInOrder)
{
    DockTargetFixture fx;
    CQVTPDockingControlBar other;
    struct Case
    {
        const char* name;
        CQVTPBaseControlBar *captionHit, *outer, *inner;
        BOOL tab, caption;
        CPoint pt;
        // TRUE does not promise a target: in the middle of a bar the result is TRUE with a NULL
        // target, so a caller has to check the pointer as well.
        BOOL result;
        CQVTPBaseControlBar* target;
        DWORD alignment;
    } cases[] = {
        {"caption hit", &other, &fx.target, NULL, FALSE, FALSE, {150, 150}, TRUE, &other, 0},
        {"over a tab", NULL, &fx.target, NULL, TRUE, FALSE, {150, 150}, TRUE, &fx.target, 0},
        {"over a caption", NULL, &fx.target, NULL, FALSE, TRUE, {150, 150}, TRUE, &fx.target, 0},
        {"tab flag without bar", NULL, NULL, &other, TRUE, FALSE, {150, 150}, FALSE, NULL, 0},
        {"inner band", NULL, &fx.target, &other, FALSE, FALSE, {195, 150}, TRUE, &fx.target, R},
        {"middle of the bar", NULL, &fx.target, &other, FALSE, FALSE, {150, 150}, TRUE, NULL, 0},
        {"no bar outside", NULL, NULL, &other, FALSE, FALSE, {150, 150}, TRUE, &other, 0},
    };
    for (const Case& c : cases)
    {
        fx.container.captionHit = c.captionHit;
        fx.container.outer = c.outer;
        fx.container.inner = c.inner;
        fx.container.tab = c.tab;
        fx.container.caption = c.caption;
        // Starts as a valid bar, so a NULL expected below must have been written by the call.
        CQVTPBaseControlBar* pTarget = &other;
        DWORD alignment = 0;
        BOOL caption = FALSE, tab = FALSE;
        EXPECT_EQ(fx.utils.CanBeDockedAtPoint(&fx.container, c.pt, pTarget, alignment, caption, tab), c.result)
            << c.name;
        EXPECT_EQ(pTarget, c.target) << c.name;
        EXPECT_EQ(alignment, c.alignment) << c.name;
    }
    // Holds what the last search was given; the utilities pass their own constant and take no
    // distance from the caller.
    EXPECT_EQ(fx.container.sensitivity, qvtpDockSensitivity);
    CQVTPBaseControlBar* pTarget = &other;
    DWORD alignment = 0;
    BOOL caption = FALSE, tab = FALSE;
    EXPECT_FALSE(fx.utils.CanBeDockedAtPoint(NULL, CPoint(0, 0), pTarget, alignment, caption, tab));
    // Even without a container the target is cleared, so the caller is not left with its earlier
    // pointer.
    EXPECT_EQ(pTarget, nullptr);
}

// The function returns nothing and reports through the rectangle, the tab flag and the target. The
// rectangle is the strip the dragged bar would take from the target: 30 wide at the left edge
// gives x from 100 to 130, and 40 high at the bottom gives y from 160 to 200.
TEST(DockUtils, GetDockTargetAtPoint)
{
    DockTargetFixture fx;
    CQVTPControlBar plainDragged;
    ASSERT_TRUE(CreateHidden(plainDragged, CRect(0, 0, 30, 40)));
    plainDragged.m_dwEnabledAlignment = 0xF000;
    struct Case
    {
        const char* name;
        CQVTPBaseControlBar* dragged;
        // The enabled edges are checked against the edge the target is docked at, here the left
        // one. At the same point in the top band, L | R still finds the target while T | B finds
        // none.
        DWORD draggedEnabled, draggedStyle;
        BOOL caption;
        CPoint pt;
        // A tab needs a dragged docking pane with the same enabled edges as the target. Failing
        // that, the target is still returned, but with asTab FALSE and an empty rectangle.
        BOOL target, asTab;
        CRect rect;
    } cases[] = {
        {"beside, left band", &fx.dragged, 0xF000, 0, FALSE, {105, 150}, TRUE, FALSE, {100, 100, 130, 200}},
        {"beside, bottom band", &fx.dragged, 0xF000, 0, FALSE, {150, 195}, TRUE, FALSE, {100, 160, 200, 200}},
        {"several bars per frame", &fx.dragged, 0xF000, 0x40, FALSE, {105, 150}, TRUE, FALSE, {}},
        {"as a tab", &fx.dragged, 0xF000, 0, TRUE, {150, 110}, TRUE, TRUE, {}},
        {"tab with other alignments", &fx.dragged, L | R, 0, TRUE, {150, 110}, TRUE, FALSE, {}},
        {"tab, dragged is no pane", &plainDragged, 0xF000, 0, TRUE, {150, 110}, TRUE, FALSE, {}},
        {"may not dock at that edge", &fx.dragged, T | B, 0, TRUE, {150, 110}, FALSE, FALSE, {}},
        {"middle: no alignment", &fx.dragged, 0xF000, 0, FALSE, {150, 150}, FALSE, FALSE, {}},
    };
    for (const Case& c : cases)
    {
        // The cases share the dragged objects, so both fields are set anew each time and no case
        // depends on the one before.
        c.dragged->m_dwEnabledAlignment = c.draggedEnabled;
        c.dragged->m_dwBarStyle = c.draggedStyle;
        fx.container.caption = c.caption;
        // All three outputs start with values that no case expects, so a result left unwritten
        // shows up as a failure.
        CRect rect(1, 1, 2, 2);
        BOOL asTab = -1;
        CQVTPBaseControlBar* pTarget = &plainDragged;
        fx.utils.GetDockTargetAtPoint(&fx.container, c.dragged, c.pt, rect, asTab, pTarget);
        EXPECT_EQ(pTarget, c.target ? &fx.target : nullptr) << c.name;
        EXPECT_EQ(asTab, c.asTab) << c.name;
        EXPECT_EQ(rect, c.rect) << c.name;
    }

    // The Control key keeps every pane from docking.
    fx.dragged.m_dwEnabledAlignment = 0xF000;
    fx.dragged.m_dwBarStyle = 0;
    fx.container.caption = FALSE;
    {
        ControlKeyDown ctrl;
        // Confirms that the simulated key took effect; otherwise a failure below would say nothing
        // about docking.
        ASSERT_LT(GetKeyState(VK_CONTROL), 0);
        CRect rect(1, 1, 2, 2);
        BOOL asTab = -1;
        CQVTPBaseControlBar* pTarget = &plainDragged;
        // Same pane, styles and point as the first case of the table, which found a target, so
        // only the key can make the difference.
        fx.utils.GetDockTargetAtPoint(&fx.container, &fx.dragged, CPoint(105, 150), rect, asTab, pTarget);
        EXPECT_EQ(pTarget, nullptr);
        EXPECT_FALSE(asTab);
        EXPECT_TRUE(rect.IsRectNull());
    }

    // A target in a mini frame needs equal enabled alignments; a dragged mini frame speaks
    // for its single visible pane, and a multi-pane frame is not docked beside a pane.
    CQVTPMiniFrameWnd targetFrame;
    ASSERT_TRUE(CreateHidden(targetFrame, CRect(100, 100, 200, 200)));
    // The style has to change from popup to child before SetParent, which does not adjust these
    // bits itself.
    fx.target.ModifyStyle(WS_POPUP, WS_CHILD);
    fx.target.SetParent(&targetFrame);
    // Coordinates now count from the mini frame, whose corner is at (100, 100), so the target
    // keeps its screen rectangle and the point (105, 150) still lies in its left band.
    fx.target.MoveWindow(0, 0, 100, 100);
    CQVTPMiniFrameWnd draggedFrame;
    CQVTPMultiMiniFrameWnd draggedMulti;
    ASSERT_TRUE(CreateHidden(draggedFrame, CRect(0, 0, 30, 40)));
    ASSERT_TRUE(CreateHidden(draggedMulti, CRect(0, 0, 30, 40)));
    fx.dragged.ModifyStyle(WS_POPUP, WS_CHILD);
    fx.dragged.SetParent(&draggedFrame);
    // Sets the pane's own visible style, by which the frame's visible pane is found; the hidden
    // frame keeps it off the screen.
    fx.dragged.ShowWindow(SW_SHOWNA);
    // Both frames name the same pane, although it is a child window of draggedFrame only. The
    // cases below thus differ in the kind of frame and not in the pane.
    draggedFrame.m_hEmbeddedBar = draggedMulti.m_hEmbeddedBar = fx.dragged.GetSafeHwnd();
    // A multi-pane frame answers for the panes of its tree.
    draggedMulti.GetContainerManager().AddControlBar(&fx.dragged);
    // L | R | T is refused because it differs from the target's 0xF000, though it contains the
    // left edge. The multi-pane frame gets a target but no rectangle.
    struct FrameCase { CWnd* dragged; DWORD enabled; bool target; bool rect; } frameCases[] = {
        {&draggedFrame, 0xF000, true, true},
        {&draggedFrame, L | R | T, false, false},
        {&draggedMulti, 0xF000, true, false},
    };
    for (const FrameCase& c : frameCases)
    {
        fx.dragged.m_dwEnabledAlignment = c.enabled;
        CRect rect;
        BOOL asTab = -1;
        CQVTPBaseControlBar* pTarget = NULL;
        fx.utils.GetDockTargetAtPoint(&fx.container, c.dragged, CPoint(105, 150), rect, asTab, pTarget);
        EXPECT_EQ(pTarget != NULL, c.target);
        EXPECT_EQ(!rect.IsRectEmpty(), c.rect);
    }
    // Destroying the frames takes the panes with them.
    draggedMulti.DestroyWindow();
    // The dragged pane's window is a child of this frame and ends here, and the target's window
    // ends with targetFrame.
    draggedFrame.DestroyWindow();
    targetFrame.DestroyWindow();
    plainDragged.DestroyWindow();
}

namespace {

// Records the utilities' maximised-frame flag while the frame is resized.
class RecordingFrame : public CQVTPFrameWnd
{
public:
    // The flag is read before the base class handles the message, so the value is the one in force
    // when the size arrives.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SIZE)
        {
            sizes++;
            maximizedDuringLayout = utils->m_bMaximizedFrame;
        }
        // A resize counts as a frame change only if SWP_FRAMECHANGED was asked for, which makes
        // Windows recalculate the non-client area.
        if (message == WM_WINDOWPOSCHANGED && (((WINDOWPOS*)lParam)->flags & SWP_FRAMECHANGED))
            frameChanges++;
        return CQVTPFrameWnd::WindowProc(message, wParam, lParam);
    }
    CQVTPGlobalUtils* utils = NULL;
    int sizes = 0, frameChanges = 0;
    BOOL maximizedDuringLayout = FALSE;
};

} // namespace

// The layout is triggered by resizing the frame and restoring it, which explains two WM_SIZE
// messages per relayout and an unchanged rectangle afterwards. A relayout needs either the force
// argument or region mode, and a hidden frame also needs evenHidden.
TEST(DockUtils, RelayoutDockHostResizesTheFrameAndBack)
{
    CQVTPGlobalUtils utils;
    RecordingFrame frame;
    // Set before the window exists: a WM_SIZE arriving while utils is still NULL would dereference
    // a null pointer.
    frame.utils = &utils;
    ASSERT_TRUE(CreateHidden(frame, CRect(10, 10, 310, 210)));
    struct Case { BOOL force, regionMode, evenHidden, frameChanged, maximized; int sizes, frameChanges; } cases[] = {
        {FALSE, FALSE, TRUE, FALSE, FALSE, 0, 0},  // neither forced nor in region mode
        {TRUE, FALSE, FALSE, FALSE, FALSE, 0, 0},  // hidden frame
        {TRUE, FALSE, TRUE, FALSE, FALSE, 2, 0},
        {FALSE, TRUE, TRUE, TRUE, FALSE, 2, 1},
        {TRUE, FALSE, TRUE, FALSE, TRUE, 2, 0},
    };
    for (const Case& c : cases)
    {
        frame.sizes = frame.frameChanges = 0;
        frame.maximizedDuringLayout = FALSE;
        // Flips only the style bit: the window keeps its size, so the rectangle check below holds
        // for the maximised case too.
        frame.ModifyStyle(c.maximized ? 0 : WS_MAXIMIZE, c.maximized ? WS_MAXIMIZE : 0);
        // This flag is static and shared by all tabbed bars, so it is reset right after the call
        // to keep later cases and tests out of region mode.
        CQVTPTabbedControlBar::DockingWindowRegionMode = c.regionMode;
        utils.RelayoutDockHost(&frame.m_dockManager, c.force, c.evenHidden, c.frameChanged);
        CQVTPTabbedControlBar::DockingWindowRegionMode = FALSE;
        EXPECT_EQ(frame.sizes, c.sizes);
        EXPECT_EQ(frame.frameChanges, c.frameChanges);
        EXPECT_EQ(frame.maximizedDuringLayout, c.maximized);
        // The maximised flag is meant for the duration of the layout and must be gone when the
        // call returns.
        EXPECT_FALSE(utils.m_bMaximizedFrame);
        CRect rect;
        frame.GetWindowRect(rect);
        EXPECT_EQ(rect, CRect(10, 10, 310, 210));
    }
    // Nothing to compare here: the test is that a call without a manager returns.
    utils.RelayoutDockHost(NULL, TRUE, TRUE, TRUE);
    // A dock manager whose frame has no window yet is left alone.
    CQVTPFrameWnd noWindow;
    utils.RelayoutDockHost(&noWindow.m_dockManager, TRUE, TRUE, TRUE);
}

namespace {

// Wraps a bar class and notes each WM_SHOWWINDOW in order, true for shown and false for hidden,
// before the class handles it. The order is what tells hide-then-show from a bar left alone.
template <class TBar>
class ShowCounter : public TBar
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SHOWWINDOW)
            shows.push_back(wParam != 0);
        return TBar::WindowProc(message, wParam, lParam);
    }
    std::vector<bool> shows;
};

} // namespace

TEST(DockUtils, ReparentBars)
{
    CWnd oldParent, newParent;
    ASSERT_TRUE(CreateHidden(oldParent, CRect(0, 0, 300, 300)));
    // The new parent is offset by (50, 50) from the old one, so a bar that kept its screen
    // position would have different client coordinates.
    ASSERT_TRUE(CreateHidden(newParent, CRect(50, 50, 350, 350)));
    // Both passes build fresh bars and expect the same of the visible ones; only the hidden bar's
    // parent depends on the flag.
    for (bool onlyVisible : {false, true})
    {
        ShowCounter<CQVTPSlider> slider;
        ShowCounter<CQVTPControlBar> bar, hidden;
        ASSERT_TRUE(CreateHidden(slider, CRect(10, 10, 14, 100), oldParent.GetSafeHwnd(), WS_CHILD | WS_VISIBLE));
        ASSERT_TRUE(CreateHidden(bar, CRect(20, 20, 80, 50), oldParent.GetSafeHwnd(), WS_CHILD | WS_VISIBLE));
        ASSERT_TRUE(CreateHidden(hidden, CRect(20, 60, 40, 70), oldParent.GetSafeHwnd(), WS_CHILD));
        CObList bars;
        bars.AddTail(&slider);
        bars.AddTail(&bar);
        bars.AddTail(&hidden);
        // Creating a visible window can already send WM_SHOWWINDOW, and those entries would hide
        // what ReparentBars itself does.
        slider.shows.clear();
        bar.shows.clear();
        CQVTPGlobalUtils utils;
        utils.ReparentBars(bars, &newParent, onlyVisible);

        // The slider only changes its parent; other bars are hidden while they move out
        // of sight, and shown again.
        EXPECT_EQ(slider.GetParent(), &newParent);
        CRect rect;
        slider.GetWindowRect(rect);
        newParent.ScreenToClient(rect);
        // The slider has the same client rectangle under the new parent, so on the screen it moved
        // along by (50, 50).
        EXPECT_EQ(rect, CRect(10, 10, 14, 100));
        EXPECT_EQ(bar.GetParent(), &newParent);
        ASSERT_FALSE(bar.shows.empty());
        // The first message must hide the bar and the last one show it; how many come between is
        // left open.
        EXPECT_FALSE(bar.shows.front());
        EXPECT_TRUE(bar.shows.back());
        bar.GetWindowRect(rect);
        newParent.ScreenToClient(rect);
        // The bar is 60 by 30, so a top-left corner of (-60, -30) puts its lower right corner
        // exactly at the origin, just outside the client area.
        EXPECT_EQ(rect, CRect(-60, -30, 0, 0));
        // Tests the style bit because IsWindowVisible also asks the parents, and both of them are
        // hidden.
        EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
        // A hidden bar stays hidden; with only-visible it is not moved at all.
        EXPECT_EQ(hidden.GetParent(), onlyVisible ? &oldParent : &newParent);
        EXPECT_FALSE(hidden.GetStyle() & WS_VISIBLE);
        slider.DestroyWindow();
        bar.DestroyWindow();
        hidden.DestroyWindow();
    }
    newParent.DestroyWindow();
    oldParent.DestroyWindow();
}

// Saves and reloads a rebar with one shown and one hidden band, then reads the remembered
// visibility of each band's pane.
TEST(DockUtils, RebarRestoreShowsDockingPanesOfShownBands)
{
    const TCHAR kRoot[] = _T("Software\\VORNA-Tests\\DockUtils");
    // The save and load calls get the path with a closing backslash, the final DeleteKey the path
    // without it.
    const CString base = CString(kRoot) + _T("\\");
    // Registers the rebar window class; creating a REBARCLASSNAME window would otherwise fail.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
    InitCommonControlsEx(&icc);
    CWnd parent;
    // A message-only parent keeps the rebar and its panes off the screen although they are created
    // with WS_VISIBLE.
    ASSERT_TRUE(parent.CreateEx(0, EnsureWindowClass(_T("QVTPDockTest")), _T(""), 0, 0, 0, 400, 200, HWND_MESSAGE,
                                NULL));
    CQVTPReBar rebar;
    // The common control creates the window and the C++ object is attached afterwards, so it has
    // to be detached again before the window is destroyed.
    rebar.SubclassWindow(CreateWindowEx(0, REBARCLASSNAME, NULL, WS_CHILD | WS_VISIBLE, 0, 0, 400, 60,
                                        parent.GetSafeHwnd(), (HMENU)(UINT_PTR)78, NULL, NULL));
    ASSERT_NE(rebar.GetSafeHwnd(), nullptr);
    CQVTPDockingControlBar panes[2];
    for (int i = 0; i < 2; i++)
    {
        ASSERT_TRUE(panes[i].CreateEx(0, EnsureWindowClass(_T("QVTPDockTest")), _T(""), WS_CHILD | WS_VISIBLE, 0, 0,
                                      50, 20, rebar.GetSafeHwnd(), (HMENU)(UINT_PTR)(201 + i)));
        REBARBANDINFOW band = {};
        // The structure size accepted depends on the common controls version in use, so it comes
        // from the toolkit's global data and not from sizeof.
        band.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
        band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE;
        // Pane 0 gets a shown band and pane 1 a hidden one. Both are created visible, so the band
        // style is what sets their results apart.
        band.fStyle = i == 1 ? RBBS_HIDDEN : 0;
        band.hwndChild = panes[i].GetSafeHwnd();
        band.cxMinChild = band.cyMinChild = 20;
        // Index -1 appends, which keeps the bands in the order of the panes array.
        SendMessage(rebar.GetSafeHwnd(), RB_INSERTBANDW, (WPARAM)-1, (LPARAM)&band);
    }
    ASSERT_TRUE(QVTPSaveRebarStates(base, &parent));
    // Loads into the same live rebar; the recent visible state checked below is what the restore
    // leaves in each pane.
    ASSERT_TRUE(QVTPLoadRebarStates(base, &parent));
    EXPECT_TRUE(panes[0].GetRecentVisibleState());
    EXPECT_FALSE(panes[1].GetRecentVisibleState());
    CQVTPRegistry cleaner;
    // Removes the test's whole key, so that a later run does not start from the saved bands.
    cleaner.DeleteKey(kRoot);
    // Detaches the C++ object first; destroying the parent then destroys the rebar window and the
    // pane windows inside it.
    rebar.UnsubclassWindow();
    parent.DestroyWindow();
}
