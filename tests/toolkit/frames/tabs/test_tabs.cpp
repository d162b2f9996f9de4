// Tab windows: inserting, removing, hiding and activating tabs with their notifications,
// the saved tab order, the strip layout of the looks, hit tests, the tabs list, keys, renaming.
#include "QVTPBaseTabWnd.h"
#include "QVTPContextMenuManager.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager2003.h"
#include "QVTPVisualManagerVS2012.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A hidden top-level window that records the tab notifications and may veto.
struct Parent : CWnd
{
    // One recorded notification. The index is the wParam of the message, and it is -1 when the
    // last tab is gone and no tab is active any more.
    struct Note
    {
        UINT msg;
        int index;
    };
    std::vector<Note> notes;
    // A value that no notification carries: the indices start at 0 and "no active tab" is -1. With
    // the default, therefore, nothing is vetoed.
    int vetoIndex = -100;
    // Start and end index of finished tab drags, taken from wParam and lParam of QVTM_ON_MOVE_TAB.
    std::vector<std::pair<int, int>> moves;
    // Answer to QVTM_GETDRAGBOUNDS in screen coordinates. While it is empty the handler returns
    // FALSE, and the resize tracker then refuses to start.
    RECT dragBounds = {0, 0, 0, 0};
    std::vector<CRect> dragComplete;
    BOOL refuseRename = FALSE;

    // A popup without WS_VISIBLE stays hidden, and without a frame its client area equals its
    // window rectangle. The members are initialised before this body runs, so messages sent during
    // creation may already use them. In a derived class these first messages still reach
    // Parent::WindowProc, because the derived part is not constructed yet.
    Parent() { CreateEx(0, EnsureWindowClass(_T("QVTPTabTestParent")), _T("p"), WS_POPUP, 0, 0, 400, 200, NULL, NULL); }
    ~Parent() override { DestroyWindow(); }

    // Answers the questions of the tab window by return value: nonzero vetoes an activation or
    // refuses a rename. Drag and move reports are recorded and then passed on to CWnd like all
    // other messages.
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == QVTM_ON_CHANGING_ACTIVE_TAB || msg == QVTM_ONCHANGE_ACTIVE_TAB)
        {
            // The "changing" question is recorded even when it is vetoed. After a veto notes is
            // therefore not empty, while Changes() is.
            notes.push_back({msg, (int)wp});
            return msg == QVTM_ON_CHANGING_ACTIVE_TAB && (int)wp == vetoIndex ? 1 : 0;
        }
        if (msg == QVTM_ON_RENAME_TAB)
            return refuseRename;
        if (msg == QVTM_GETDRAGBOUNDS)
        {
            *(RECT*)lp = dragBounds;
            return !IsRectEmpty(&dragBounds);
        }
        if (msg == QVTM_ON_DRAGCOMPLETE)
            dragComplete.push_back(*(RECT*)lp);
        if (msg == QVTM_ON_MOVE_TAB)
            moves.push_back({(int)wp, (int)lp});
        return CWnd::WindowProc(msg, wp, lp);
    }
    // Filters the recorded notes down to completed activations, in the order they arrived.
    // Comparing the whole list with the expected indices also catches a notification sent twice.
    std::vector<int> Changes() const
    {
        std::vector<int> v;
        for (const Note& n : notes)
            if (n.msg == QVTM_ONCHANGE_ACTIVE_TAB)
                v.push_back(n.index);
        return v;
    }
};

// A page of a tab; counts its own destruction.
struct Page : CWnd
{
    // Shared by the pages of the whole program and never reset. Tests take the value beforehand
    // and compare the difference.
    static int destroyed;
    int closes = 0;
    CQVTPBaseTabWnd* pTabs = NULL; // when set, removes its own tab while destroyed
    // Creates the page as a child without WS_VISIBLE, so a page that turns visible was shown by
    // the tab window. Several tests read this style bit to see which page is on display.
    BOOL Make(CWnd* pParent, UINT nID)
    {
        return Create(EnsureWindowClass(_T("QVTPTabTestPage")), _T(""), WS_CHILD, CRect(0, 0, 10, 10), pParent, nID);
    }
    // WM_CLOSE is counted and swallowed, because the default handling would destroy the window and
    // the tab with it. During WM_DESTROY m_hWnd is still valid, so the page can look up its own
    // tab by handle before the base class handles the message.
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == WM_CLOSE)
        {
            closes++;
            return 0;
        }
        if (msg == WM_DESTROY)
        {
            destroyed++;
            if (pTabs != NULL)
                pTabs->RemoveTab(pTabs->GetTabFromHwnd(m_hWnd));
        }
        return CWnd::WindowProc(msg, wp, lp);
    }
};
int Page::destroyed = 0;

// Makes OnTimer callable, so that a test can run the marker animation tick by tick instead of
// waiting for real timer messages.
class TestTabWnd : public CQVTPTabWnd
{
public:
    using CQVTPTabWnd::OnTimer;
};

// Base of most tests here: one parent, one tab window and six page objects. The members are
// destroyed in reverse order, the parent last. A test that runs several layouts destroys the
// windows at the end of a round and calls Make again on the same objects.
class Tabs : public ::testing::Test
{
protected:
    Parent parent;
    TestTabWnd tabs;
    Page pages[6];

    // Creates the tab window at the parent's origin and adds nTabs pages with window ids from 101
    // and the labels One to Six. The first tab added becomes active, so a test starts with active
    // index 0.
    void Make(int nStyle, int nTabs, int cx = 380, CQVTPBaseTabWnd::Location loc = CQVTPBaseTabWnd::LOCATION_TOP)
    {
        ASSERT_TRUE(tabs.Create(nStyle, CRect(0, 0, cx, 100), &parent, 10, loc));
        static const LPCTSTR labels[] = {_T("One"), _T("Two"), _T("Three"), _T("Four"), _T("Five"), _T("Six")};
        for (int i = 0; i < nTabs; i++)
        {
            ASSERT_TRUE(pages[i].Make(&tabs, 101 + i));
            tabs.AddTab(&pages[i], labels[i], -1, FALSE);
        }
        // Adding the first tab has already announced an activation. Clearing here lets the tests
        // compare against what they cause themselves.
        parent.notes.clear();
    }
    // Measures a label in the font the tabs use now, which is what the layout depends on. Expected
    // widths can so be computed without assuming a font. The old font goes back into the DC before
    // the DC is released.
    int TextWidth(LPCTSTR s)
    {
        CClientDC dc(&tabs);
        CFont* pOld = dc.SelectObject(tabs.GetTabFont());
        const int cx = dc.GetTextExtent(s).cx;
        dc.SelectObject(pOld);
        return cx;
    }
};
} // namespace

// Only the first tab is activated on its own; a tab appended later leaves the active one alone and
// its page hidden. A tab inserted exactly at the active index takes over the display, but the
// index stays 0, so the parent hears nothing.
TEST_F(Tabs, InsertingActivatesTheFirstAndATabAtTheActiveIndexTakesItSilently)
{
    ASSERT_TRUE(tabs.Create(0, CRect(0, 0, 300, 100), &parent, 10));
    ASSERT_TRUE(pages[0].Make(&tabs, 101));
    ASSERT_TRUE(pages[1].Make(&tabs, 102));
    ASSERT_TRUE(pages[2].Make(&tabs, 103));
    EXPECT_EQ(tabs.AddTab(&pages[0], _T("A")), 0);
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_EQ(parent.Changes(), std::vector<int>({0}));
    EXPECT_TRUE(pages[0].GetStyle() & WS_VISIBLE);

    tabs.AddTab(&pages[1], _T("B"));
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_FALSE(pages[1].GetStyle() & WS_VISIBLE);

    parent.notes.clear();
    tabs.InsertTab(&pages[2], _T("C"), 0);
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_EQ(tabs.GetTabWnd(0), &pages[2]);
    // The former active tab "A" was pushed from index 0 to 1, and the previous index is stored in
    // the new numbering.
    EXPECT_EQ(tabs.m_nPrevActiveTab, 1);
    EXPECT_TRUE(parent.notes.empty());
    EXPECT_TRUE(pages[2].GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pages[0].GetStyle() & WS_VISIBLE);
    // Tab ids count up from 1.
    EXPECT_EQ(tabs.GetTabID(0), 3u);
    // The order is now C, A, B. The ids were given in the order of adding (A 1, B 2, C 3), so they
    // read 3, 1, 2 along the strip: an id stays with its tab while the index moves.
    EXPECT_EQ(tabs.GetTabID(2), 2u);
}

// Index 0 lies in front of the active index 2, so the active index must grow to 3 to keep pointing
// at the same page. Compare the test above, where the insertion index equals the active one.
TEST_F(Tabs, InsertingInFrontOfTheActiveTabKeepsItActive)
{
    Make(0, 3);
    ASSERT_TRUE(tabs.SetActiveTab(2));
    ASSERT_TRUE(pages[3].Make(&tabs, 104));
    tabs.InsertTab(&pages[3], _T("X"), 0);
    EXPECT_EQ(tabs.GetActiveWnd(), &pages[2]);
    EXPECT_EQ(tabs.GetActiveTab(), 3);
}

// Runs RemoveTab on four tabs for each choice of the successor. The expected index counts after
// the removal, so the page it stands for is worked out separately and compared as well.
TEST_F(Tabs, RemovingActivatesANeighbour)
{
    struct Case
    {
        int active, remove;
        BOOL lastVisible;
        int hidden; // -1 none
        int expectActive;
    } cases[] = {
        {1, 1, FALSE, -1, 1}, // the right neighbour moves into the place
        {3, 3, FALSE, -1, 2}, // the last tab: its left neighbour
        {1, 1, TRUE, -1, 2},  // activate last visible
        {1, 1, FALSE, 2, 2},  // the right neighbour hidden: the next visible one (index 2 after removal)
        {2, 0, FALSE, -1, 1}, // removal in front: same tab, index shifts
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "active " << c.active << " remove " << c.remove);
        Make(0, 4);
        tabs.m_bActivateLastVisibleTab = c.lastVisible;
        // Keeps the window of the removed page alive. By default the tab window destroys the page
        // together with its tab.
        tabs.m_bAutoDestroyWindow = FALSE;
        ASSERT_TRUE(tabs.SetActiveTab(c.active));
        if (c.hidden >= 0)
            tabs.ShowTab(c.hidden, FALSE);
        // Builds the list of pages left after the removal and picks the expected one. With active
        // 1, remove 1 and tab 2 hidden, pages 0, 2 and 3 remain; index 1 is the hidden page 2, so
        // index 2, page 3, must be active.
        CWnd* pExpect = NULL;
        {
            std::vector<CWnd*> after;
            for (int i = 0; i < 4; i++)
                if (i != c.remove)
                    after.push_back(&pages[i]);
            pExpect = after[c.expectActive];
        }
        EXPECT_TRUE(tabs.RemoveTab(c.remove));
        EXPECT_EQ(tabs.GetTabsNum(), 3);
        EXPECT_EQ(tabs.GetActiveTab(), c.expectActive);
        EXPECT_EQ(tabs.GetActiveWnd(), pExpect);
        // The next round creates windows on the same objects, so the old windows must be gone
        // first. The removed page is no longer a tab, which is why the pages are destroyed here
        // explicitly.
        tabs.DestroyWindow();
        for (Page& p : pages)
            p.DestroyWindow();
    }
}

// With no successor left, the active index becomes -1 and the parent is told so with that index. A
// further RemoveTab on the empty window returns FALSE.
TEST_F(Tabs, RemovingTheOnlyTabAnnouncesNoActiveTab)
{
    Make(0, 1);
    const int before = Page::destroyed;
    EXPECT_TRUE(tabs.RemoveTab(0));
    EXPECT_EQ(tabs.GetTabsNum(), 0);
    EXPECT_EQ(tabs.GetActiveTab(), -1);
    EXPECT_EQ(parent.Changes(), std::vector<int>({-1}));
    EXPECT_EQ(Page::destroyed, before + 1); // the tab window destroys its pages
    EXPECT_FALSE(tabs.RemoveTab(0));
}

// The search for a successor goes to the right first and to the left only if nothing visible
// stands there. Hidden tabs keep their indices: after hiding 2 and then 3 the active index is 1,
// not a renumbered value.
TEST_F(Tabs, HidingTheActiveTabActivatesTheNearestVisible)
{
    Make(0, 4);
    ASSERT_TRUE(tabs.SetActiveTab(2));
    parent.notes.clear();
    EXPECT_TRUE(tabs.ShowTab(2, FALSE));
    EXPECT_EQ(tabs.GetActiveTab(), 3);
    EXPECT_EQ(parent.Changes().back(), 3);
    EXPECT_EQ(tabs.GetVisibleTabsNum(), 3);
    EXPECT_TRUE(tabs.ShowTab(3, FALSE));
    EXPECT_EQ(tabs.GetActiveTab(), 1); // nothing right of it: the left one
    EXPECT_FALSE(tabs.ShowTab(7, FALSE));
    CRect r;
    // For a hidden tab GetTabRect returns FALSE and also empties the rectangle, so a caller who
    // ignores the result does not go on with old coordinates.
    EXPECT_FALSE(tabs.GetTabRect(3, r));
    EXPECT_TRUE(r.IsRectEmpty());
}

// The parent is asked before anything changes. After a nonzero answer SetActiveTab returns FALSE,
// the active index stays, and no completed change is announced. An index out of range fails as
// well.
TEST_F(Tabs, AVetoKeepsTheActiveTab)
{
    Make(0, 3);
    parent.vetoIndex = 2;
    EXPECT_FALSE(tabs.SetActiveTab(2));
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_TRUE(parent.Changes().empty());
    EXPECT_TRUE(tabs.SetActiveTab(1));
    EXPECT_EQ(parent.Changes(), std::vector<int>({1}));
    EXPECT_FALSE(tabs.SetActiveTab(5));
}

// An order must name each existing tab exactly once. A list of two for three tabs and a list with
// 0 twice are both refused, and a refused order leaves the tabs as they were.
TEST_F(Tabs, TabsOrderAndMoves)
{
    Make(0, 3);
    ASSERT_TRUE(tabs.SetActiveTab(2));
    CArray<int, int> wrong;
    wrong.Add(0);
    wrong.Add(1);
    EXPECT_FALSE(tabs.SetTabsOrder(wrong));
    CArray<int, int> twice;
    twice.Add(0);
    twice.Add(0);
    twice.Add(1);
    EXPECT_FALSE(tabs.SetTabsOrder(twice));
    EXPECT_EQ(tabs.GetTabWnd(2), &pages[2]);
    // Entry i names the old index of the tab that goes to place i. With {2, 0, 1} the old tab 2
    // comes to the front, and the active index follows it from 2 to 0.
    CArray<int, int> order;
    order.Add(2);
    order.Add(0);
    order.Add(1);
    EXPECT_TRUE(tabs.SetTabsOrder(order));
    EXPECT_EQ(tabs.GetTabWnd(0), &pages[2]);
    EXPECT_EQ(tabs.GetActiveTab(), 0);

    tabs.MoveTab(0, -1); // to the end: the active tab follows its record
    EXPECT_EQ(tabs.GetTabWnd(2), &pages[2]);
    EXPECT_EQ(tabs.GetActiveTab(), 2);
}

// The palette has 16 entries, so tab 16 gets the colour of tab 0 again. Colours are assigned to
// the tab that was there when the mode was switched on and to those added later. A COLORREF holds
// blue in the high byte: 0xF2D4C5 is RGB(0xC5, 0xD4, 0xF2).
TEST_F(Tabs, AutoColoursCycleThroughThePalette)
{
    Make(0, 1);
    tabs.SetAutoColor(TRUE);
    // Tabs without a window are enough here, because only their colours are read. Together with
    // the tab from Make there are 17, one more than the palette holds.
    for (int i = 1; i < 17; i++)
        tabs.AddTab(NULL, _T("x"));
    EXPECT_EQ(tabs.GetTabBkColor(0), (COLORREF)0xF2D4C5);
    EXPECT_EQ(tabs.GetTabBkColor(1), (COLORREF)0x78DCFF);
    EXPECT_EQ(tabs.GetTabBkColor(15), (COLORREF)0xD5CACA);
    EXPECT_EQ(tabs.GetTabBkColor(16), (COLORREF)0xF2D4C5);
    EXPECT_TRUE(tabs.HasColoredTabs());
}

namespace
{
// Serializes the tab window into memory and returns the raw bytes for a byte-by-byte comparison.
// The archive buffers its output, so it must be closed before the length of the file is read.
std::vector<BYTE> Store(CQVTPBaseTabWnd& w)
{
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        w.Serialize(ar);
        ar.Close();
    }
    const UINT n = (UINT)f.GetLength();
    // Detach hands the file's buffer to the caller. CMemFile allocates it with the C runtime, so
    // it is released with free after the copy.
    BYTE* p = f.Detach();
    std::vector<BYTE> v(p, p + n);
    free(p);
    return v;
}

// Takes the bytes by value, because CMemFile wants a writable buffer; the copy lives until the
// load is finished. An exception thrown by Serialize reaches the caller, with the archive
// destroyed before the file it reads.
void Load(CQVTPBaseTabWnd& w, std::vector<BYTE> bytes)
{
    CMemFile f(bytes.data(), (UINT)bytes.size());
    CArchive ar(&f, CArchive::load);
    w.Serialize(ar);
}

// Appends an int as four bytes, low byte first, the way CArchive writes it on Windows. The cast to
// unsigned keeps the shifts of a negative number plain: -1 becomes FF FF FF FF and 0xFF becomes FF
// 00 00 00.
void Put(std::vector<BYTE>& v, int n)
{
    for (int i = 0; i < 4; i++)
        v.push_back((BYTE)((unsigned)n >> (8 * i)));
}

// The three tabs "One", "Two", "Three" of ids 101..103: "Two" hidden, "Three" red on default;
// tab 2 active; strip on top.
std::vector<BYTE> Golden()
{
    std::vector<BYTE> v;
    Put(v, 3);
    const char* labels[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; i++)
    {
        // MFC writes a short Unicode CString as the mark FF FE FF, one byte with the length in
        // characters, and then two bytes per character. "One" becomes FF FE FF 03 4F 00 6E 00 65
        // 00. A change of this form would make saved states unreadable.
        v.insert(v.end(), {0xFF, 0xFE, 0xFF, (BYTE)strlen(labels[i])});
        for (const char* p = labels[i]; *p; p++)
            v.insert(v.end(), {(BYTE)*p, 0});
        Put(v, i == 1 ? 0 : 1);    // visible
        Put(v, 101 + i);           // pane id
        Put(v, 0);                 // detachable
        Put(v, -1);                // text colour
        Put(v, i == 2 ? 0xFF : -1); // back colour
    }
    Put(v, 2); // active (the hidden tab does not count: index in the array)
    // The active index and the location are the last eight bytes of the archive. Tests below rely
    // on this when they patch or cut the end.
    Put(v, 1); // location top
    return v;
}
} // namespace

// Fixes the stored format. Tab 2 is activated before tab 1 is hidden, so hiding touches only an
// inactive tab and the stored active index is 2.
TEST_F(Tabs, ArchiveHoldsTheTabsInOrder)
{
    Make(0, 3);
    tabs.SetTabBkColor(2, RGB(255, 0, 0));
    ASSERT_TRUE(tabs.SetActiveTab(2));
    tabs.ShowTab(1, FALSE);
    EXPECT_EQ(Store(tabs), Golden());
}

// Restoring has two steps. Loading only fills the m_arRestoredTabs, m_nRestoredActiveTab and
// m_nRestoredLocation members, and ApplyRestoredTabInfo then changes the tabs. Between the steps
// the three tabs are still visible and uncoloured.
TEST_F(Tabs, LoadingChangesNoTabUntilApplied)
{
    Make(0, 3);
    std::vector<BYTE> g = Golden();
    Load(tabs, g);
    EXPECT_EQ(tabs.GetVisibleTabsNum(), 3);
    EXPECT_EQ(tabs.GetTabBkColor(2), (COLORREF)-1);
    ASSERT_EQ(tabs.m_arRestoredTabs.size(), 3u);
    EXPECT_EQ(tabs.m_arRestoredTabs[2].label, CString(_T("Three")));
    EXPECT_EQ(tabs.m_nRestoredActiveTab, 2);
    EXPECT_EQ(tabs.m_nRestoredLocation, 1);

    tabs.ApplyRestoredTabInfo(FALSE);
    EXPECT_FALSE(tabs.IsTabVisible(1));
    EXPECT_EQ(tabs.GetTabBkColor(2), (COLORREF)0xFF);
    EXPECT_EQ(tabs.GetActiveTab(), 2);

    // Truncated: the archive's end-of-file exception.
    g.resize(g.size() - 2);
    // The last two bytes are gone, so the location, a four-byte int at the very end, can be read
    // only by half. The load must report this instead of going on with a partial value.
    BOOL thrown = FALSE;
    try
    {
        Load(tabs, g);
    }
    catch (CArchiveException* e)
    {
        thrown = e->m_cause == CArchiveException::endOfFile;
        // MFC exceptions are caught by pointer, and the handler that ends them has to delete them.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST_F(Tabs, ARestoredActiveIndexOutOfRangeFallsBackToTheFirstVisibleTab)
{
    Make(0, 3);
    ASSERT_TRUE(tabs.SetActiveTab(1));
    std::vector<BYTE> g = Golden();
    // Active index 7; and the first record names pane 999 that does not exist.
    for (int i = 0; i < 4; i++)
        g[g.size() - 8 + i] = i == 0 ? 7 : 0;
    Load(tabs, g);
    tabs.m_arRestoredTabs[0].nPaneID = 999;
    // Tab 1 was active and is hidden by its record, and the stored index 7 points at no tab. The
    // first visible tab, 0, must take over, and the unknown pane 999 must not create or remove a
    // tab.
    tabs.ApplyRestoredTabInfo(TRUE);
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_EQ(tabs.GetTabsNum(), 3);
    EXPECT_FALSE(tabs.IsTabVisible(1));
}

// Each page calls RemoveTab from its WM_DESTROY, while the tab window is itself destroying its
// pages. The list of tabs thus shrinks during the teardown, and the teardown must neither skip a
// page nor handle a tab twice. Three more destructions and no tabs left show that.
TEST_F(Tabs, DestroyingTabsThatRemoveThemselvesDeletesEachRecordOnce)
{
    Make(0, 3);
    for (int i = 0; i < 3; i++)
        pages[i].pTabs = &tabs;
    const int before = Page::destroyed;
    tabs.DestroyWindow();
    EXPECT_EQ(Page::destroyed, before + 3);
    EXPECT_EQ(tabs.GetTabsNum(), 0);
    EXPECT_EQ(tabs.GetActiveTab(), -1);
}

// The height is the larger of what text and image need. An image of 16 pixels needs 16 + 7 = 23;
// without images the lower limit is 0 and the text decides.
TEST_F(Tabs, TabsHeightFromTheTextWithoutImages)
{
    Make(0, 1);
    EXPECT_EQ(tabs.GetTabsHeight(), std::max(0, qvtpGlobalData.TextHeight + 7 - qvtpGlobalData.TextMargin));
    tabs.m_sizeImage = CSize(16, 16);
    // m_sizeImage is set directly here, so the height has to be computed again by hand.
    tabs.SetTabsHeight();
    EXPECT_EQ(tabs.GetTabsHeight(), std::max(23, qvtpGlobalData.TextHeight + 7 - qvtpGlobalData.TextMargin));
}

// Widths by look for the labels One, Two, Three on a wide strip: text + 2 x 4 + 4, plus the
// look's addition; tabs follow each other one pixel apart, overlapped by the slant s.
TEST_F(Tabs, AdjustTabsWidthsAndSlantsPerLook)
{
    for (int style = 0; style <= 8; style++)
    {
        SCOPED_TRACE(testing::Message() << "style " << style);
        Make(style, 3, 700);
        const int h = tabs.GetTabsHeight();
        CRect strip;
        tabs.GetTabsRect(strip);
        const int sh = strip.Height();
        EXPECT_EQ(sh, h);
        // add is the extra width of a tab for its slanted side, s the overlap with the next tab.
        // For h = 20, styles 6 and 7 give add 20 and s 11, style 4 gives add 28 and s 15, and
        // style 5 gives add 20 and s 15.
        int add = 0, s = 0;
        if (style == 6 || style == 7)
            add = h, s = h - 9;
        else if (style == 4)
            add = sh + 8, s = sh - 5;
        else if (style == 5)
            add = sh, s = sh - 5;
        // In the flat looks the tab rectangle is half a tab height wider than the full width, but
        // the next tab does not start later for it. With h = 20 the rectangles are 10 pixels wider
        // and reach into their right neighbour.
        const int flatGrow = (style == 1 || style == 2) ? h / 2 : 0;
        const LPCTSTR labels[] = {_T("One"), _T("Two"), _T("Three")};
        int x = strip.left;
        for (int i = 0; i < 3; i++)
        {
            CRect r;
            ASSERT_TRUE(tabs.GetTabRect(i, r));
            const int w = TextWidth(labels[i]) + 12 + add;
            EXPECT_EQ(tabs.GetTabFullWidth(i), w);
            EXPECT_EQ(r.left, x);
            EXPECT_EQ(r.Width(), w + flatGrow);
            EXPECT_EQ(r.top, strip.top + 2); // strip on top: two pixels down
            EXPECT_EQ(r.bottom, strip.bottom);
            // The next tab starts one pixel after this one, pulled back by the slant. A tab of
            // width 60 with s = 15 puts its neighbour 46 pixels further right.
            x += w + 1 - s;
        }
        tabs.DestroyWindow();
        for (Page& p : pages)
            p.DestroyWindow();
    }
}

// Two answers to a lack of room. Look 0 divides the strip evenly and cuts the labels. Look 3 keeps
// the full widths and shifts the strip by m_nTabsHorzOffset, which runs from 0 to
// m_nTabsHorzOffsetMax.
TEST_F(Tabs, NarrowStripShrinksInLookZeroAndScrollsInLookThree)
{
    // Six tabs on 150 pixels: look 0 shares the strip, look 3 keeps the widths.
    Make(0, 6, 154);
    CRect strip;
    tabs.GetTabsRect(strip);
    // 154 pixels less the border of 2 on each side. The expected share below is computed from this
    // width.
    ASSERT_EQ(strip.Width(), 150);
    const int share = 150 / 6 - 1; // 24: every label is wider
    for (int i = 0; i < 6; i++)
    {
        CRect r;
        tabs.GetTabRect(i, r);
        EXPECT_EQ(r.Width(), share) << i;
        // Each share already includes its one pixel of distance: 150 / 6 - 1 = 24, and the tabs
        // start at 0, 24, 48 and so on from the left edge of the strip.
        EXPECT_EQ(r.left, strip.left + i * share) << i;
    }
    tabs.DestroyWindow();
    for (Page& p : pages)
        p.DestroyWindow();

    Make(3, 6, 154);
    CRect r5;
    tabs.GetTabRect(5, r5);
    EXPECT_EQ(r5.Width(), TextWidth(_T("Six")) + 12);
    EXPECT_GT(tabs.m_nTabsHorzOffsetMax, 0);
    tabs.GetTabsRect(strip);
    EXPECT_GT(r5.right, strip.right);
    // Activating the last tab scrolls it into the strip.
    ASSERT_TRUE(tabs.SetActiveTab(5));
    tabs.GetTabRect(5, r5);
    // Activation scrolls just far enough to show the tab completely, so its right edge meets the
    // strip's. This is less than the largest offset, which the scroll steps below reach.
    EXPECT_EQ(r5.right, strip.right);
    EXPECT_GT(tabs.m_nTabsHorzOffset, 0);
    // Scrolling stops at the largest offset, and at 0 on the left.
    for (int i = 0; i < 50; i++)
        tabs.ScrollRight();
    EXPECT_EQ(tabs.m_nTabsHorzOffset, tabs.m_nTabsHorzOffsetMax);
    tabs.GetTabRect(5, r5);
    EXPECT_EQ(r5.right, strip.right - tabs.GetTabsHeight() / 2 - 1); // the strip keeps half a tab height after the last tab
    for (int i = 0; i < 50; i++)
        tabs.ScrollLeft();
    EXPECT_EQ(tabs.m_nTabsHorzOffset, 0);
    CRect r0;
    tabs.GetTabRect(0, r0);
    EXPECT_EQ(r0.left, strip.left);
}

// The maximum width limits the tab rectangle but not the full width, which still says how much
// room the label would need. The tooltips depend on this difference to find labels that are cut.
TEST_F(Tabs, MaxWidthAndCloseButtonRoom)
{
    Make(3, 3, 700);
    tabs.SetTabMaxWidth(30);
    tabs.RecalcLayout();
    CRect r;
    tabs.GetTabRect(2, r);
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(tabs.GetTabFullWidth(2), TextWidth(_T("Three")) + 12);

    tabs.SetTabMaxWidth(0);
    tabs.SetTabCloseButtonMode(1);
    CRect strip;
    tabs.GetTabsRect(strip);
    // The close button is a square as high as a tab. A tab starts two pixels below the top of the
    // strip, so its height and the extra room are the strip height less 2.
    const int room = strip.Height() - 2;
    EXPECT_EQ(tabs.GetTabFullWidth(0), TextWidth(_T("One")) + 12 + room);
    // In mode 1 only the active tab has a close button and needs room for it; in mode 4, below,
    // the inactive tab 1 gets both too.
    EXPECT_EQ(tabs.GetTabFullWidth(1), TextWidth(_T("Two")) + 12);
    tabs.GetTabRect(0, r);
    const CRect close = tabs.GetTabCloseRect(0);
    EXPECT_EQ(close.right, r.right);
    EXPECT_EQ(close.Width(), r.Height());
    EXPECT_TRUE(tabs.GetTabCloseRect(1).IsRectEmpty());

    tabs.SetTabCloseButtonMode(4);
    EXPECT_EQ(tabs.GetTabFullWidth(1), TextWidth(_T("Two")) + 12 + room);
    EXPECT_FALSE(tabs.GetTabCloseRect(1).IsRectEmpty());
}

// Slanted tabs overlap, so a point can lie in two rectangles. At the top left corner of a tab the
// slant leaves the area to the tab on its left, while a point low on the slant already belongs to
// the tab itself.
TEST_F(Tabs, SlantedHitTestGivesTheCornerToTheLeftNeighbour)
{
    Make(4, 3, 700);
    ASSERT_TRUE(tabs.SetActiveTab(1));
    CRect strip, r0, r1;
    tabs.GetTabsRect(strip);
    tabs.GetTabRect(0, r0);
    tabs.GetTabRect(1, r1);
    const int h = strip.Height();
    ASSERT_LT(r1.left, r0.right); // they overlap
    // For h = 20 the three points lie at (1, 1), (21, 1) and (3, 16) from the corner of tab 1. The
    // first is above the slant and goes to tab 0, the others hit tab 1.
    EXPECT_EQ(tabs.GetTabFromPoint(CPoint(r1.left + 1, r1.top + 1)), 0);
    EXPECT_EQ(tabs.GetTabFromPoint(CPoint(r1.left + h + 1, r1.top + 1)), 1);
    // (dx, dy) = (3, h - 4): far enough from the top-left corner.
    EXPECT_EQ(tabs.GetTabFromPoint(CPoint(r1.left + 3, r1.top + h - 4)), 1);
    EXPECT_EQ(tabs.GetTabFromPoint(CPoint(strip.left - 1, strip.top + 3)), -1);
    // The first tab owns its whole rectangle.
    ASSERT_TRUE(tabs.SetActiveTab(0));
    EXPECT_EQ(tabs.GetTabFromPoint(CPoint(r0.left + 1, r0.top + 1)), 0);
}

// The list for the menu holds tab indices in the order of the labels: Alpha is 1, beta 0, gamma&x
// 2. "Aardvark" would come first but is hidden and left out. The ampersand is doubled because a
// menu takes a single one as the mark of an access key.
TEST_F(Tabs, TabsListIsAlphabeticalAndDoublesAmpersands)
{
    Make(3, 4);
    tabs.SetTabLabel(0, _T("beta"));
    tabs.SetTabLabel(1, _T("Alpha"));
    tabs.SetTabLabel(2, _T("gamma&x"));
    tabs.SetTabLabel(3, _T("Aardvark"));
    tabs.ShowTab(3, FALSE);
    // An empty label is refused and the old one kept; "beta" still has its place in the list
    // below.
    EXPECT_FALSE(tabs.SetTabLabel(0, _T("")));
    std::vector<int> order;
    tabs.GetTabsListOrder(order);
    EXPECT_EQ(order, std::vector<int>({1, 0, 2}));
    EXPECT_EQ(CQVTPTabWnd::MenuTextOf(_T("gamma&x")), CString(_T("gamma&&x")));
}

namespace
{
BOOL g_ctrl = FALSE;
// Replaces the keyboard query of the tab window: Ctrl counts as held when g_ctrl says so, and
// other keys count as up.
BOOL FakeKey(int vk) { return vk == VK_CONTROL && g_ctrl; }
} // namespace

// Without Ctrl the key is not taken and stays available to others. With Ctrl, Page Down goes from
// tab 3 past the end to 0, which is hidden, and on to 1. Page Up goes from 1 past 0 back round to
// 3.
TEST_F(Tabs, CtrlPageKeysWrapAndSkipHiddenTabs)
{
    Make(0, 4);
    tabs.ShowTab(0, FALSE);
    ASSERT_TRUE(tabs.SetActiveTab(3));
    // The query is a static function pointer shared by all tab windows. It is put back at the end,
    // or later tests would read the faked keyboard.
    auto saved = CQVTPBaseTabWnd::IsKeyDownFn;
    CQVTPBaseTabWnd::IsKeyDownFn = FakeKey;
    MSG msg = {tabs.m_hWnd, WM_KEYDOWN, VK_NEXT, 0};
    g_ctrl = FALSE;
    EXPECT_FALSE(tabs.PreTranslateMessage(&msg));
    EXPECT_EQ(tabs.GetActiveTab(), 3);
    g_ctrl = TRUE;
    EXPECT_TRUE(tabs.PreTranslateMessage(&msg));
    EXPECT_EQ(tabs.GetActiveTab(), 1);
    msg.wParam = VK_PRIOR;
    EXPECT_TRUE(tabs.PreTranslateMessage(&msg));
    EXPECT_EQ(tabs.GetActiveTab(), 3);
    CQVTPBaseTabWnd::IsKeyDownFn = saved;
}

namespace
{
CPoint g_cursor;
CPoint FakeCursor() { return g_cursor; }
} // namespace

// A drag begins when the distance reaches the threshold, not when it exceeds it, and movement to
// the left or upwards counts like the opposite direction.
TEST_F(Tabs, DragDistanceAndDetachChecks)
{
    const int cx = ::GetSystemMetrics(SM_CXDRAG), cy = ::GetSystemMetrics(SM_CYDRAG);
    EXPECT_FALSE(CQVTPBaseTabWnd::IsDragDistance(CPoint(10, 10), CPoint(10 + cx - 1, 10)));
    EXPECT_TRUE(CQVTPBaseTabWnd::IsDragDistance(CPoint(10, 10), CPoint(10 + cx, 10)));
    EXPECT_TRUE(CQVTPBaseTabWnd::IsDragDistance(CPoint(10, 10), CPoint(10, 10 - cy)));
    Make(0, 2);
    tabs.SetTabDetachable(0, TRUE);
    auto saved = CQVTPBaseTabWnd::GetCursorPosFn;
    CQVTPBaseTabWnd::GetCursorPosFn = FakeCursor;
    g_cursor = CPoint(100, 100);
    // The faked cursor is 100 pixels away from the start in both directions, so a refusal below
    // cannot come from too short a distance.
    tabs.m_ptDragStart = CPoint(0, 0);
    // A plain window is no pane: never floated.
    EXPECT_FALSE(tabs.DetachTab(1, 0));
    EXPECT_FALSE(tabs.DetachTab(1, 1)); // not detachable
    EXPECT_FALSE(tabs.DetachTab(1, 9));
    CQVTPBaseTabWnd::GetCursorPosFn = saved;
    EXPECT_EQ(tabs.GetTabsNum(), 2);
}

// Tabs measure a drag against the thresholds read at start, not the system's current ones.
TEST_F(Tabs, DragDistanceFollowsTheThresholdsReadAtStart)
{
    // The thresholds are global, hence the copy that is written back at the end.
    const QVTPDragThresholds saved = qvtpDragThresholds;
    qvtpDragThresholds = {12, 7};
    // Starting from (10, 10) with thresholds 12 and 7: x = 21 is 11 away and no drag, x = 22 is 12
    // away and is one; y = 16 is 6 away, y = 3 is 7. The last case, 11 and 6, shows that the axes
    // are checked separately and not added up.
    const struct
    {
        CPoint now;
        BOOL drag;
    } cases[] = {{CPoint(21, 10), FALSE}, {CPoint(22, 10), TRUE}, {CPoint(-1, 10), FALSE}, {CPoint(-2, 10), TRUE},
                 {CPoint(10, 16), FALSE}, {CPoint(10, 3), TRUE},  {CPoint(21, 16), FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(CQVTPBaseTabWnd::IsDragDistance(CPoint(10, 10), c.now), c.drag) << c.now.x << "," << c.now.y;
    qvtpDragThresholds = saved;
}

// Escape drops the text and closes the edit. Enter keeps the edit open when the text is empty or
// the parent refuses it, so that the user can correct it; otherwise it renames the tab. In all
// these cases the key is used up.
TEST_F(Tabs, RenameKeys)
{
    Make(3, 2);
    EXPECT_FALSE(tabs.StartRenameTab(0)); // not enabled
    tabs.EnableInPlaceEdit(TRUE);
    MSG enter = {tabs.m_hWnd, WM_KEYDOWN, VK_RETURN, 0};
    MSG escape = {tabs.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};

    ASSERT_TRUE(tabs.StartRenameTab(0));
    ASSERT_NE(tabs.m_pInPlaceEdit, nullptr);
    tabs.m_pInPlaceEdit->SetWindowText(_T("Renamed"));
    EXPECT_TRUE(tabs.PreTranslateMessage(&escape));
    EXPECT_EQ(tabs.m_pInPlaceEdit, nullptr);
    CString s;
    tabs.GetTabLabel(0, s);
    EXPECT_EQ(s, CString(_T("One")));

    ASSERT_TRUE(tabs.StartRenameTab(0));
    tabs.m_pInPlaceEdit->SetWindowText(_T(""));
    EXPECT_TRUE(tabs.PreTranslateMessage(&enter)); // beeps, the edit stays
    EXPECT_NE(tabs.m_pInPlaceEdit, nullptr);
    parent.refuseRename = TRUE;
    tabs.m_pInPlaceEdit->SetWindowText(_T("Nope"));
    EXPECT_TRUE(tabs.PreTranslateMessage(&enter));
    EXPECT_NE(tabs.m_pInPlaceEdit, nullptr);
    parent.refuseRename = FALSE;
    tabs.m_pInPlaceEdit->SetWindowText(_T("Renamed"));
    EXPECT_TRUE(tabs.PreTranslateMessage(&enter));
    EXPECT_EQ(tabs.m_pInPlaceEdit, nullptr);
    tabs.GetTabLabel(0, s);
    EXPECT_EQ(s, CString(_T("Renamed")));
    // A rename reaches further than the label: the window of the page gets the new text as well.
    CString wndText;
    pages[0].GetWindowText(wndText);
    EXPECT_EQ(wndText, CString(_T("Renamed")));
}

// The marker is placed relative to the new active tab. It starts at minus the distance to the old
// tab and moves to 0 in steps that begin at a third of the distance.
TEST_F(Tabs, StyleEightMarkerSlidesToTheNewTab)
{
    Make(8, 3, 700);
    CRect r0, r2;
    tabs.GetTabRect(0, r0);
    tabs.GetTabRect(2, r2);
    const int d = r2.left - r0.left;
    ASSERT_TRUE(tabs.SetActiveTab(2));
    EXPECT_EQ(tabs.m_nMarkerStep, d / 3);
    EXPECT_EQ(tabs.m_nMarkerOffset, -d);
    // Offsets follow: -d + s, then the step shrinks by one each tick, until 0 is crossed.
    int offset = -d, step = d / 3, ticks = 0;
    while (tabs.m_nMarkerStep != 0 && ticks < 100)
    {
        tabs.OnTimer(1);
        ticks++;
        offset += step;
        // On the tick that crosses 0 the tab window sets offset and step to 0 itself, so the model
        // stops here and the final values are checked after the loop.
        if (offset >= 0)
            break;
        if (step > 1)
            step--;
        EXPECT_EQ(tabs.m_nMarkerOffset, offset);
        EXPECT_EQ(tabs.m_nMarkerStep, step);
    }
    EXPECT_EQ(tabs.m_nMarkerOffset, 0);
    EXPECT_EQ(tabs.m_nMarkerStep, 0);
    EXPECT_LE(ticks, 4);
}

namespace
{
// A point in the tab, four pixels right of its middle, in client coordinates of the tab window.
// The rectangle is read at the time of the call, so after a move the index means the tab that
// stands there now.
CPoint Centre(CQVTPBaseTabWnd& w, int iTab)
{
    CRect r;
    w.GetTabRect(iTab, r);
    return CPoint(r.left + r.Width() / 2 + 4, r.top + r.Height() / 2);
}
// Sends a mouse message directly to the window procedure and returns when it is handled. Mouse
// moves carry no button flag, so a drag has to remember by itself that the button is down.
void Send(CWnd& w, UINT msg, CPoint pt)
{
    w.SendMessage(msg, msg == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
}
} // namespace

// The tabs change places already while the mouse moves, but the parent is told only when the
// button is released, with the first and the last index: (0, 1). Both points are taken before the
// drag, as the rectangles change during it.
TEST_F(Tabs, DraggingTheActiveTabSwapsAndReportsTheMove)
{
    Make(0, 3);
    const CPoint p0 = Centre(tabs, 0), p1 = Centre(tabs, 1);
    Send(tabs, WM_LBUTTONDOWN, p0);
    EXPECT_TRUE(tabs.IsTracking());
    Send(tabs, WM_MOUSEMOVE, p1);
    EXPECT_EQ(tabs.GetTabWnd(1), &pages[0]);
    EXPECT_EQ(tabs.GetTabWnd(0), &pages[1]);
    EXPECT_EQ(tabs.GetActiveTab(), 1);
    EXPECT_TRUE(parent.moves.empty());
    Send(tabs, WM_LBUTTONUP, p1);
    EXPECT_FALSE(tabs.IsTracking());
    ASSERT_EQ(parent.moves.size(), 1u);
    EXPECT_EQ(parent.moves[0], std::make_pair(0, 1));
    EXPECT_TRUE(parent.Changes().empty()); // a drag is no change of the active page

    // A press without a move reports nothing.
    Send(tabs, WM_LBUTTONDOWN, Centre(tabs, 1));
    Send(tabs, WM_LBUTTONUP, Centre(tabs, 1));
    EXPECT_EQ(parent.moves.size(), 1u);
}

// Pressing the button activates the tab, and the release must not announce it again. When the
// parent vetoes, the press also starts no tracking, so that a tab which was refused cannot be
// dragged.
TEST_F(Tabs, PressActivatesOnceAndAVetoStartsNoDrag)
{
    Make(0, 3);
    Send(tabs, WM_LBUTTONDOWN, Centre(tabs, 2));
    Send(tabs, WM_LBUTTONUP, Centre(tabs, 2));
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    EXPECT_EQ(parent.Changes(), std::vector<int>({2}));

    parent.vetoIndex = 1;
    Send(tabs, WM_LBUTTONDOWN, Centre(tabs, 1));
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    EXPECT_FALSE(tabs.IsTracking());
    Send(tabs, WM_LBUTTONUP, Centre(tabs, 1));
    EXPECT_EQ(parent.Changes(), std::vector<int>({2}));
}

// Press and release must both hit the close button of the tab. After a press on it and a release
// over tab 1, nothing is closed and tab 1 is not activated either. The page swallows WM_CLOSE, so
// the tab is still there for the second attempt.
TEST_F(Tabs, CloseButtonClosesOnlyWhenReleasedOnIt)
{
    Make(3, 2, 700);
    tabs.SetTabCloseButtonMode(1);
    const CRect close = tabs.GetTabCloseRect(0);
    ASSERT_FALSE(close.IsRectEmpty());
    const CPoint onClose = close.CenterPoint();
    Send(tabs, WM_LBUTTONDOWN, onClose);
    Send(tabs, WM_LBUTTONUP, Centre(tabs, 1));
    EXPECT_EQ(pages[0].closes, 0);
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    Send(tabs, WM_LBUTTONDOWN, onClose);
    Send(tabs, WM_LBUTTONUP, onClose);
    EXPECT_EQ(pages[0].closes, 1);
    EXPECT_EQ(pages[1].closes, 0);
}

// The strip's close button closes what the active window's system menu lets close: with
// Close greyed there the button is disabled, and a window without that limit enables it again.
TEST_F(Tabs, CloseButtonFollowsTheSystemMenuOfTheActiveWindow)
{
    Make(0, 3);
    ASSERT_TRUE(tabs.m_btnClose.GetSafeHwnd() != NULL);
    pages[1].ModifyStyle(0, WS_CAPTION | WS_SYSMENU);
    // With FALSE the call returns a copy of the system menu that belongs to this window, so
    // greying Close concerns page 1 alone. The window needs WS_SYSMENU to have such a menu.
    HMENU hSysMenu = ::GetSystemMenu(pages[1].GetSafeHwnd(), FALSE);
    ASSERT_TRUE(hSysMenu != NULL);
    ::EnableMenuItem(hSysMenu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    ASSERT_TRUE(tabs.SetActiveTab(1));
    EXPECT_FALSE(tabs.m_btnClose.IsWindowEnabled());
    // Page 2 has no system menu that could forbid closing. The state is worked out again at each
    // activation here, so the button must not stay disabled from page 1.
    ASSERT_TRUE(tabs.SetActiveTab(2));
    EXPECT_TRUE(tabs.m_btnClose.IsWindowEnabled());
    ::EnableMenuItem(hSysMenu, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    ASSERT_TRUE(tabs.SetActiveTab(1));
    EXPECT_TRUE(tabs.m_btnClose.IsWindowEnabled());
}

// With m_bActivateOnBtnUp the press only remembers the tab. A release over another tab activates
// neither of the two; a release over the same one activates it and announces it once.
TEST_F(Tabs, ActivateOnButtonUpNeedsTheSameTab)
{
    Make(0, 3);
    tabs.m_bActivateOnBtnUp = TRUE;
    Send(tabs, WM_LBUTTONDOWN, Centre(tabs, 1));
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    Send(tabs, WM_MOUSEMOVE, Centre(tabs, 2));
    Send(tabs, WM_LBUTTONUP, Centre(tabs, 2));
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    Send(tabs, WM_LBUTTONDOWN, Centre(tabs, 1));
    Send(tabs, WM_LBUTTONUP, Centre(tabs, 1));
    EXPECT_EQ(tabs.GetActiveTab(), 1);
    EXPECT_EQ(parent.Changes(), std::vector<int>({1}));
}

// The right button activates a tab only with m_bActivateTabOnRightClick. The middle button closes
// only for MDI tabs, and it closes the tab under the cursor: page 2 is closed although tab 1 is
// active.
TEST_F(Tabs, RightAndMiddleButtons)
{
    Make(0, 3);
    tabs.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(Centre(tabs, 1).x, Centre(tabs, 1).y));
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    tabs.m_bActivateTabOnRightClick = TRUE;
    tabs.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(Centre(tabs, 1).x, Centre(tabs, 1).y));
    EXPECT_EQ(tabs.GetActiveTab(), 1);

    tabs.SendMessage(WM_MBUTTONUP, 0, MAKELPARAM(Centre(tabs, 2).x, Centre(tabs, 2).y));
    EXPECT_EQ(pages[2].closes, 0);
    tabs.m_bMDITabsMode = TRUE;
    tabs.SendMessage(WM_MBUTTONUP, 0, MAKELPARAM(Centre(tabs, 2).x, Centre(tabs, 2).y));
    EXPECT_EQ(pages[2].closes, 1);
}

// Only a double click on the active tab starts the edit. The message is sent without a press
// before it, so tab 1 is still inactive at the first double click. WM_CANCELMODE drops the edit
// and sets m_iEditedTab back to -1.
TEST_F(Tabs, DoubleClickOnTheActiveTabStartsRenaming)
{
    Make(3, 2);
    tabs.EnableInPlaceEdit(TRUE);
    tabs.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(Centre(tabs, 1).x, Centre(tabs, 1).y));
    EXPECT_EQ(tabs.m_pInPlaceEdit, nullptr);
    tabs.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(Centre(tabs, 0).x, Centre(tabs, 0).y));
    ASSERT_NE(tabs.m_pInPlaceEdit, nullptr);
    EXPECT_EQ(tabs.m_iEditedTab, 0);
    tabs.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(tabs.m_pInPlaceEdit, nullptr);
    EXPECT_EQ(tabs.m_iEditedTab, -1);
}

// The tracker is a bar of 5 pixels at the right edge. Dragging it does not resize the window; the
// parent gets the wanted rectangle when the button is released, and nothing after a cancel.
TEST_F(Tabs, ResizeTrackerReportsTheNewRectangleWithinTheBounds)
{
    Make(0, 2, 300);
    tabs.SetResizeMode(1);
    CRect client;
    tabs.GetClientRect(client);
    const CRect tracker = tabs.m_rectResize;
    EXPECT_EQ(tracker, CRect(295, 0, 300, 100));
    EXPECT_EQ(tabs.m_rectWndArea.right, 300 - 6 - 2); // tracker room and border

    // No bounds from the parent: the tracker stays idle.
    Send(tabs, WM_LBUTTONDOWN, CPoint(297, 50));
    EXPECT_FALSE(tabs.IsResizing());

    CRect parentScreen;
    parent.GetWindowRect(parentScreen); // the popup's client is its window
    // The allowed range in screen coordinates, from 100 to 350 pixels right of the parent's left
    // edge. The tab window stands at the parent's origin, so these are also its own client
    // coordinates.
    parent.dragBounds = CRect(parentScreen.left + 100, parentScreen.top, parentScreen.left + 350, parentScreen.bottom);
    Send(tabs, WM_LBUTTONDOWN, CPoint(297, 50));
    ASSERT_TRUE(tabs.IsResizing());
    Send(tabs, WM_MOUSEMOVE, CPoint(200, 50)); // centred on x 200: tracker 198..203
    Send(tabs, WM_LBUTTONUP, CPoint(200, 50));
    EXPECT_FALSE(tabs.IsResizing());
    ASSERT_EQ(parent.dragComplete.size(), 1u);
    // The tracker is centred on the cursor at 200 and covers 198 to 203. The window would end with
    // the tracker, hence a width of 203. The parent ignores the wish, so the tracker can be
    // grabbed again at 297.
    EXPECT_EQ(parent.dragComplete[0], CRect(0, 0, 203, 100));

    // Far right: clamped to the bounds' right edge (client x 350).
    Send(tabs, WM_LBUTTONDOWN, CPoint(297, 50));
    Send(tabs, WM_MOUSEMOVE, CPoint(900, 50));
    Send(tabs, WM_LBUTTONUP, CPoint(900, 50));
    ASSERT_EQ(parent.dragComplete.size(), 2u);
    EXPECT_EQ(parent.dragComplete[1].right, 350);

    // Cancelled: no report.
    Send(tabs, WM_LBUTTONDOWN, CPoint(297, 50));
    Send(tabs, WM_MOUSEMOVE, CPoint(150, 50));
    tabs.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(tabs.IsResizing());
    EXPECT_EQ(parent.dragComplete.size(), 2u);
}

// A single tab without a strip is still a visible tab: GetTabRect returns TRUE with an empty
// rectangle, unlike for a hidden tab. Adding a second tab brings the strip back and lowers the top
// of the windows' area by the tab height.
TEST_F(Tabs, HideSingleTabGivesTheWholeAreaToTheWindow)
{
    Make(0, 1, 300);
    tabs.HideSingleTab(TRUE);
    CRect r;
    EXPECT_TRUE(tabs.GetTabRect(0, r));
    EXPECT_TRUE(r.IsRectEmpty());
    EXPECT_EQ(tabs.m_rectWndArea, CRect(2, 2, 298, 98)); // the border only
    ASSERT_TRUE(pages[1].Make(&tabs, 102));
    tabs.AddTab(&pages[1], _T("Two"));
    EXPECT_TRUE(tabs.GetTabRect(0, r));
    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_EQ(tabs.m_rectWndArea, CRect(2, 2 + tabs.GetTabsHeight(), 298, 98)); // strip on top
}

TEST_F(Tabs, UserFontSetsTheHeight)
{
    Make(0, 1);
    tabs.m_sizeImage = CSize(16, 16);
    // A font of text height 13: 13 + 2 (margin below 15) + 7 - 2 = 20, below the image's 23.
    CFont font;
    // A negative height asks for the size of the characters themselves, so the text height differs
    // from 10. It is therefore measured, and the expected values are computed from the
    // measurement.
    font.CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, _T("Tahoma"));
    CClientDC dc(&tabs);
    CFont* pOld = dc.SelectObject(&font);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    tabs.SendMessage(WM_SETFONT, (WPARAM)font.GetSafeHandle(), TRUE);
    EXPECT_EQ((HFONT)tabs.SendMessage(WM_GETFONT), (HFONT)font.GetSafeHandle());
    const int margin = tm.tmHeight < 15 ? 2 : 5;
    // The margin is added to the text height and subtracted again, so it cancels out: for height
    // 13 that is 13 + 2 + 7 - 2 = 20. The image's 23 pixels are higher and win.
    EXPECT_EQ(tabs.GetTabsHeight(), std::max<int>(23, tm.tmHeight + margin + 7 - margin));
    CFont big; // text height 15 or more: margin 5
    big.CreateFont(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, _T("Tahoma"));
    pOld = dc.SelectObject(&big);
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    tabs.SendMessage(WM_SETFONT, (WPARAM)big.GetSafeHandle(), TRUE);
    EXPECT_EQ(tabs.GetTabsHeight(), tm.tmHeight + 7);
    // Takes the font away from the tab window before the two CFont objects are destroyed at the
    // end of the block, as it would otherwise keep the handle of a deleted font.
    tabs.SendMessage(WM_SETFONT, 0, TRUE);
}

// With the documents menu the strip does not scroll. Tabs that do not fit get an empty rectangle
// and are reached through the list, and a tab that is shown ends within the strip.
TEST_F(Tabs, TabsListModeLeavesOutWhatDoesNotFitAndBringsItToTheFront)
{
    Make(3, 6, 154);
    tabs.EnableTabDocumentsMenu(TRUE);
    CRect strip;
    tabs.GetTabsRect(strip);
    int shown = 0;
    for (int i = 0; i < 6; i++)
    {
        CRect r;
        tabs.GetTabRect(i, r);
        if (!r.IsRectEmpty())
        {
            shown++;
            EXPECT_LE(r.right, strip.right) << i;
        }
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 6);
    EXPECT_TRUE(tabs.m_bSomeTabsHidden);

    // Activating the last one moves it to the front.
    ASSERT_TRUE(tabs.SetActiveTab(5));
    // The record itself moves to index 0 here, so the active index changes from the requested 5 to
    // 0. Callers must not go on using the old index after such an activation.
    EXPECT_EQ(tabs.GetTabWnd(0), &pages[5]);
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    CRect r0;
    tabs.GetTabRect(0, r0);
    EXPECT_EQ(r0.left, strip.left);
    EXPECT_FALSE(r0.IsRectEmpty());
}

// MDI tabs keep their indices and move tabs in the display order: on a strip too narrow for
// any tab, the active one comes to the front once and stays there.
TEST_F(Tabs, TabsListModeOnAStripTooNarrowForAnyTabBringsTheActiveOneToTheFrontOnce)
{
    Make(3, 3, 154);
    tabs.m_bMDITabsMode = TRUE;
    tabs.EnableTabDocumentsMenu(TRUE);
    // At 12 pixels the window is narrower than any tab, since a tab needs its text plus 12. Moving
    // the active tab to the front cannot make it fit, so the layout has to be content after one
    // move instead of trying again.
    tabs.SetWindowPos(NULL, 0, 0, 12, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    tabs.RecalcLayout();

    ASSERT_TRUE(tabs.SetActiveTab(2));
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    // In MDI mode the index still names the same page, and only the separate display order has
    // changed.
    EXPECT_EQ(tabs.GetTabWnd(2), &pages[2]);
    EXPECT_TRUE(tabs.IsFirstInTabOrder(2));
}

namespace
{
// Reads the rectangle in which a tool reacts. Tools are identified by the tab window and the tab
// id, not the index. If the control does not know the tool, the result has -1 in all four
// coordinates, which equals no rectangle of a tab.
CRect ToolRect(CToolTipCtrl* pTip, CWnd* pWnd, UINT id)
{
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = pWnd->m_hWnd;
    ti.uId = id;
    if (!pTip->SendMessage(TTM_GETTOOLINFO, 0, (LPARAM)&ti))
        return CRect(-1, -1, -1, -1);
    return ti.rect;
}

// The text a tooltip control shows for a tool, as the control itself obtains it (for a tool
// without text of its own it asks the tool's window).
CString ToolText(CToolTipCtrl* pTip, CWnd* pWnd, UINT id)
{
    TCHAR szText[256] = {};
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = pWnd->m_hWnd;
    ti.uId = id;
    ti.lpszText = szText;
    // wParam is the capacity of the buffer in characters, not in bytes, hence the division.
    pTip->SendMessage(TTM_GETTEXT, (WPARAM)(sizeof(szText) / sizeof(szText[0])), (LPARAM)&ti);
    return szText;
}
} // namespace

// A tab's close button says what it does; the tab itself shows its label.
TEST_F(Tabs, CloseButtonTooltipSaysClose)
{
    Make(3, 3, 700);
    tabs.SetTabCloseButtonMode(4);
    ASSERT_NE(tabs.m_pToolTipClose, nullptr);
    // Both tooltip controls use the tab id as the id of the tool, so the same id gives "Close" in
    // one control and the label in the other.
    for (int i = 0; i < 3; i++)
        EXPECT_STREQ(ToolText(tabs.m_pToolTipClose, &tabs, tabs.GetTabID(i)), _T("Close")) << i;
    EXPECT_STREQ(ToolText(tabs.m_pToolTip, &tabs, tabs.GetTabID(0)), _T("One"));
}

// Every tab has a tool in both controls. For a label that fits, its rectangle is empty and the
// tooltip cannot appear. When the maximum width cuts "Three", the rectangle becomes that of the
// tab. Removing a tab must also remove its tool from both controls, leaving 2 of 3.
TEST_F(Tabs, TooltipsOnlyForCutLabels)
{
    Make(3, 3, 700);
    ASSERT_NE(tabs.m_pToolTip, nullptr);
    ASSERT_NE(tabs.m_pToolTipClose, nullptr);
    EXPECT_EQ(tabs.m_pToolTip->SendMessage(TTM_GETTOOLCOUNT), 3);
    EXPECT_TRUE(ToolRect(tabs.m_pToolTip, &tabs, tabs.GetTabID(2)).IsRectEmpty());
    tabs.SetTabMaxWidth(30);
    tabs.RecalcLayout();
    CRect r2;
    tabs.GetTabRect(2, r2);
    EXPECT_EQ(ToolRect(tabs.m_pToolTip, &tabs, tabs.GetTabID(2)), r2); // "Three" is cut
    tabs.SetTabCloseButtonMode(1);
    EXPECT_EQ(ToolRect(tabs.m_pToolTipClose, &tabs, tabs.GetTabID(0)), tabs.GetTabCloseRect(0));
    tabs.m_bAutoDestroyWindow = FALSE;
    tabs.RemoveTab(1);
    EXPECT_EQ(tabs.m_pToolTip->SendMessage(TTM_GETTOOLCOUNT), 2);
    EXPECT_EQ(tabs.m_pToolTipClose->SendMessage(TTM_GETTOOLCOUNT), 2);
}

// A null handle and a number that is no image list are refused. The real list sets the image size
// and with it the tab height; clearing it sets the size back to zero.
TEST_F(Tabs, ImageListSetsImageSizeAndHeight)
{
    Make(3, 2);
    HIMAGELIST hList = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
    EXPECT_FALSE(tabs.SetImageList(NULL));
    EXPECT_FALSE(tabs.SetImageList((HIMAGELIST)(INT_PTR)0x1234));
    ASSERT_TRUE(tabs.SetImageList(hList));
    EXPECT_EQ(tabs.GetImageSize(), CSize(16, 16));
    EXPECT_EQ(tabs.GetTabsHeight(), std::max(23, qvtpGlobalData.TextHeight + 7 - qvtpGlobalData.TextMargin));
    tabs.SetTabIcon(1, 0);
    EXPECT_FALSE(tabs.HasTabImage(0));
    EXPECT_TRUE(tabs.HasTabImage(1));
    tabs.RecalcLayout();
    // Only a tab with an icon gets wider, by the 16 pixels of the image. Tab 0 has none although
    // the window has an image list.
    EXPECT_EQ(tabs.GetTabFullWidth(1), TextWidth(_T("Two")) + 12 + 16);
    tabs.ClearImageList();
    EXPECT_EQ(tabs.GetImageSize(), CSize(0, 0));
    tabs.DestroyWindow();
    for (Page& p : pages)
        p.DestroyWindow();

    Make(1, 1); // flat: no images
    EXPECT_FALSE(tabs.SetImageList(hList));
    ImageList_Destroy(hList);
}

namespace
{
// Position of a child window in the client coordinates of its parent, to be compared with the
// rectangles of the strip. The two corners of the rectangle are mapped as two points.
CRect ChildPlace(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    ::MapWindowPoints(NULL, ::GetParent(hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

// Reads the window's own WS_VISIBLE bit. IsWindowVisible would also ask the parents and be false
// for everything here, because the test parent is hidden.
BOOL Shown(HWND hWnd)
{
    return (::GetWindowLong(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}
} // namespace

// Checks the scroll buttons as windows of their own: place, enabled state and the effect of mouse
// and timer messages. A button is disabled as soon as the strip cannot move further in its
// direction.
TEST_F(Tabs, StripButtonsScrollRepeatAndStopAtTheEnds)
{
    Make(3, 6, 154);
    // Scroll left, scroll right, the strip's close button (hidden without the flag).
    const std::vector<HWND> buttons = tabs.GetButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0], tabs.m_btnScrollLeft.m_hWnd);
    EXPECT_EQ(buttons[1], tabs.m_btnScrollRight.m_hWnd);
    EXPECT_EQ(buttons[2], tabs.m_btnClose.m_hWnd);
    EXPECT_EQ(tabs.m_btnScrollLeft.GetGlyph(), 21);
    EXPECT_EQ(tabs.m_btnScrollLeft.GetSecondGlyph(), 23);
    EXPECT_EQ(tabs.m_btnScrollRight.GetGlyph(), 20);
    EXPECT_EQ(tabs.m_btnClose.GetGlyph(), 5);
    EXPECT_EQ(tabs.m_btnScrollRight.GetRepeatInterval(), 50u);
    EXPECT_FALSE(Shown(tabs.m_btnClose.m_hWnd));

    // Right of the strip, 3 pixels apart, centred in its height.
    CRect strip;
    tabs.GetTabsRect(strip);
    const int w = tabs.m_nButtonWidth;
    ASSERT_GT(w, 0);
    const CRect left = ChildPlace(tabs.m_btnScrollLeft.m_hWnd);
    const CRect right = ChildPlace(tabs.m_btnScrollRight.m_hWnd);
    EXPECT_EQ(left.left, strip.right + 1);
    EXPECT_EQ(right.left, strip.right + 1 + w + 3);
    EXPECT_EQ(left.Width(), w);
    // If the height cannot be divided evenly, the odd pixel goes above the button: a button of 15
    // in a strip of 20 has 3 pixels above and 2 below.
    EXPECT_EQ(left.top - strip.top, strip.bottom - left.bottom + (strip.Height() - left.Height()) % 2);

    // Nothing to the left yet; a press scrolls 20 pixels, the held button repeats.
    EXPECT_FALSE(tabs.m_btnScrollLeft.IsWindowEnabled());
    EXPECT_TRUE(tabs.m_btnScrollRight.IsWindowEnabled());
    tabs.m_btnScrollRight.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    // The step happens on the press, not on the release. The minimum covers a strip whose whole
    // scroll range is shorter than one step of 20 pixels.
    EXPECT_EQ(tabs.m_nTabsHorzOffset, std::min(20, tabs.m_nTabsHorzOffsetMax));
    // Sends the repeat timer by hand instead of waiting 50 milliseconds. The button must still be
    // pressed for it to count, as the same message after the release shows.
    tabs.m_btnScrollRight.SendMessage(WM_TIMER, CQVTTabButton::RepeatTimer);
    EXPECT_EQ(tabs.m_nTabsHorzOffset, std::min(40, tabs.m_nTabsHorzOffsetMax));
    tabs.m_btnScrollRight.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_FALSE(tabs.m_btnScrollRight.IsPressed());
    tabs.m_btnScrollRight.SendMessage(WM_TIMER, CQVTTabButton::RepeatTimer); // released: no step
    EXPECT_EQ(tabs.m_nTabsHorzOffset, std::min(40, tabs.m_nTabsHorzOffsetMax));
    EXPECT_TRUE(tabs.m_btnScrollLeft.IsWindowEnabled());
    // At the end the right button is disabled.
    for (int i = 0; i < 50 && tabs.m_btnScrollRight.IsWindowEnabled(); i++)
    {
        tabs.m_btnScrollRight.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        tabs.m_btnScrollRight.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }
    EXPECT_EQ(tabs.m_nTabsHorzOffset, tabs.m_nTabsHorzOffsetMax);
    EXPECT_FALSE(tabs.m_btnScrollRight.IsWindowEnabled());
    tabs.m_btnScrollLeft.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    tabs.m_btnScrollLeft.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(tabs.m_nTabsHorzOffset, tabs.m_nTabsHorzOffsetMax - 20);
}

// The flat looks have two more buttons, for the first and the last tab, and put the four scroll
// buttons before the strip. One click on them goes straight to an end of the range and disables
// the button that led there.
TEST_F(Tabs, FlatLooksHaveFirstAndLastButtonsLeftOfTheStrip)
{
    Make(1, 6, 154);
    const std::vector<HWND> buttons = tabs.GetButtons();
    ASSERT_EQ(buttons.size(), 5u);
    const CQVTTabButton* order[] = {&tabs.m_btnScrollFirst, &tabs.m_btnScrollLeft, &tabs.m_btnScrollRight,
                                    &tabs.m_btnScrollLast, &tabs.m_btnClose};
    const int glyphs[] = {18, 17, 14, 19, 5};
    for (size_t i = 0; i < 5; i++)
    {
        EXPECT_EQ(buttons[i], order[i]->m_hWnd) << i;
        EXPECT_EQ(order[i]->GetGlyph(), glyphs[i]) << i;
    }
    const int w = tabs.m_nButtonWidth;
    CRect strip;
    tabs.GetTabsRect(strip);
    const CRect first = ChildPlace(tabs.m_btnScrollFirst.m_hWnd);
    EXPECT_EQ(first.left, tabs.m_nBorderSize + 1);
    // The last scroll button is the fourth, each taking its width and 3 pixels of distance. With a
    // width of 15 it starts 3 x 18 = 54 pixels after the first.
    EXPECT_EQ(ChildPlace(tabs.m_btnScrollLast.m_hWnd).left, tabs.m_nBorderSize + 1 + 3 * (w + 3));
    EXPECT_GE(strip.left, ChildPlace(tabs.m_btnScrollLast.m_hWnd).right);

    tabs.m_btnScrollLast.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    tabs.m_btnScrollLast.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_GT(tabs.m_nTabsHorzOffsetMax, 0);
    EXPECT_EQ(tabs.m_nTabsHorzOffset, tabs.m_nTabsHorzOffsetMax);
    EXPECT_FALSE(tabs.m_btnScrollLast.IsWindowEnabled());
    tabs.m_btnScrollFirst.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    tabs.m_btnScrollFirst.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(tabs.m_nTabsHorzOffset, 0);
    EXPECT_FALSE(tabs.m_btnScrollFirst.IsWindowEnabled());
}

// The last argument of Create asks for a close button on the strip. It sends WM_CLOSE to the
// active page only. Once the tabs have close buttons of their own, this one is hidden after the
// next layout.
TEST_F(Tabs, StripCloseButtonClosesTheActiveWindow)
{
    ASSERT_TRUE(tabs.Create(3, CRect(0, 0, 380, 100), &parent, 10, CQVTPBaseTabWnd::LOCATION_TOP, TRUE));
    for (int i = 0; i < 2; i++)
    {
        ASSERT_TRUE(pages[i].Make(&tabs, 101 + i));
        tabs.AddTab(&pages[i], i == 0 ? _T("One") : _T("Two"), -1, FALSE);
    }
    ASSERT_TRUE(tabs.SetActiveTab(1));
    EXPECT_TRUE(Shown(tabs.m_btnClose.m_hWnd));
    tabs.m_btnClose.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    tabs.m_btnClose.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(pages[1].closes, 1);
    EXPECT_EQ(pages[0].closes, 0);
    // Close buttons on the tabs take over: the strip's own goes.
    tabs.SetTabCloseButtonMode(1);
    tabs.RecalcLayout();
    EXPECT_FALSE(Shown(tabs.m_btnClose.m_hWnd));
}

// Looks 4 and 5 scroll one tab per click, and a repeat interval of 0 means that holding the button
// does not repeat the step.
TEST_F(Tabs, OneTabPerClickLooksDoNotRepeat)
{
    for (int nStyle : {4, 5})
    {
        Make(nStyle, 6, 154);
        EXPECT_EQ(tabs.m_btnScrollRight.GetRepeatInterval(), 0u) << nStyle;
        // The scroll-left button stands left of the strip.
        CRect strip;
        tabs.GetTabsRect(strip);
        EXPECT_EQ(ChildPlace(tabs.m_btnScrollLeft.m_hWnd).right, strip.left) << nStyle;
        tabs.DestroyWindow();
        for (Page& p : pages)
            p.DestroyWindow();
    }
}

namespace
{
// A page with a horizontal scroll range that steps 10 per line.
struct ScrollPage : CWnd
{
    BOOL Make(CWnd* pParent, UINT nID, int nMax)
    {
        if (!Create(EnsureWindowClass(_T("QVTPTabTestPage")), _T(""), WS_CHILD | WS_HSCROLL, CRect(0, 0, 10, 10),
                    pParent, nID))
            return FALSE;
        // Range 0 to nMax with a page of 100. A maximum of 999 leaves room to scroll, a maximum of
        // 0 leaves none.
        SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, nMax, 100, 0, 0};
        SetScrollInfo(SB_HORZ, &si);
        return TRUE;
    }
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == WM_HSCROLL && LOWORD(wp) == SB_LINERIGHT)
        {
            // Moves its own position as a scrolling list would. The shared bar has to read the new
            // position back from the page, because the page does not tell it.
            SetScrollPos(SB_HORZ, GetScrollPos(SB_HORZ) + 10);
            return 0;
        }
        return CWnd::WindowProc(msg, wp, lp);
    }
};

// Additionally counts the QVTM_ON_HSCROLL reports and passes every message on, so that the records
// of Parent keep working.
struct ScrollParent : Parent
{
    int hscrolls = 0;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == QVTM_ON_HSCROLL)
            hscrolls++;
        return Parent::WindowProc(msg, wp, lp);
    }
};
} // namespace

TEST(SharedScrollBar, SitsRightOfTheTabsAndScrollsTheActiveWindow)
{
    ScrollParent parent;
    CQVTPTabWnd tabs;
    ASSERT_TRUE(tabs.Create(2, CRect(0, 0, 400, 100), &parent, 10, CQVTPBaseTabWnd::LOCATION_BOTTOM));
    ScrollPage wide, narrow;
    ASSERT_TRUE(wide.Make(&tabs, 101, 999));
    ASSERT_TRUE(narrow.Make(&tabs, 102, 0));
    tabs.AddTab(&wide, _T("Sheet1"), -1, FALSE);
    tabs.AddTab(&narrow, _T("Sheet2"), -1, FALSE);
    tabs.SetWindowPos(NULL, 0, 0, 400, 100, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    // One pixel more than at creation, so the tab window really changes its size and lays out the
    // bar now that the tabs exist.
    tabs.SetWindowPos(NULL, 0, 0, 401, 100, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    ASSERT_TRUE(tabs.m_wndScrollWnd.GetSafeHwnd() != NULL);
    EXPECT_FALSE(tabs.m_wndScrollWnd.GetStyle() & SBS_VERT); // horizontal

    // Half of what four arrows and two borders leave of 401 pixels.
    const int nVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    // With arrows of 17 pixels and borders of 1 this is (401 - 68 - 2) / 2 = 165. The check below
    // makes sure that two arrows fit, whatever the system metrics are.
    const int nWant = (401 - 4 * nVScroll - 2 * ::GetSystemMetrics(SM_CXBORDER)) / 2;
    ASSERT_GT(nWant, 2 * ::GetSystemMetrics(SM_CXHSCROLL));
    EXPECT_EQ(tabs.GetScrollBarWidth(), nWant);
    const CRect rectBar = ChildPlace(tabs.m_wndScrollWnd.m_hWnd);
    EXPECT_EQ(rectBar.Width(), nWant);
    CRect strip;
    tabs.GetTabsRect(strip);
    EXPECT_EQ(strip.right, rectBar.left - 5); // the tabs end at the splitter
    EXPECT_EQ(tabs.m_rectTabSplitter, CRect(rectBar.left - 5, strip.top, rectBar.left, strip.bottom));
    EXPECT_EQ(rectBar.top, strip.top + 1);
    EXPECT_EQ(rectBar.bottom, strip.bottom - 2);

    // The active window's range, its own bar hidden.
    ASSERT_EQ(tabs.GetActiveTab(), 0);
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    ASSERT_TRUE(tabs.m_wndScrollWnd.GetScrollInfo(&si));
    EXPECT_EQ(si.nMax, 999);
    EXPECT_EQ(si.nPage, 100u);
    EXPECT_TRUE(tabs.m_wndScrollWnd.IsWindowEnabled());
    // The page gives up its own bar, so that only the shared one shows. Its range and position
    // remain readable and feed the shared bar.
    EXPECT_FALSE(wide.GetStyle() & WS_HSCROLL);

    // A step of the bar scrolls the window, the bar follows, the parent hears of it.
    tabs.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(tabs.m_wndScrollWnd.m_hWnd));
    EXPECT_EQ(wide.GetScrollPos(SB_HORZ), 10);
    EXPECT_EQ(tabs.m_wndScrollWnd.GetScrollPos(), 10);
    EXPECT_EQ(parent.hscrolls, 1);

    // A window with nothing to scroll leaves the bar disabled.
    ASSERT_TRUE(tabs.SetActiveTab(1));
    EXPECT_FALSE(tabs.m_wndScrollWnd.IsWindowEnabled());

    // Dragging the splitter gives the bar the room right of the cursor.
    const CPoint ptSplitter = tabs.m_rectTabSplitter.CenterPoint();
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptSplitter.x, ptSplitter.y));
    tabs.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, ptSplitter.y));
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, ptSplitter.y));
    CRect rectClient;
    tabs.GetClientRect(rectClient);
    // The bar takes the space from the cursor to the client's right edge, less the width of one
    // arrow. With a client of 401 and an arrow of 17 that is 401 - 17 - 150 = 234.
    EXPECT_EQ(tabs.GetScrollBarWidth(), rectClient.right - nVScroll - 150);
    EXPECT_EQ(ChildPlace(tabs.m_wndScrollWnd.m_hWnd).Width(), tabs.GetScrollBarWidth());
    // The pages are declared after the tab window and would be destroyed before it at the end of
    // the block. Destroying the window here takes the pages' windows down while all the objects
    // still exist.
    tabs.DestroyWindow();
}

// The wParam of QVTM_UPDATETOOLTIPS is a set of tooltip kinds. The flag of the tabs destroys the
// old control and makes a new one, which must get the tools of all four tabs again. The member
// pointer changes, so it is read anew after the message.
TEST_F(Tabs, TooltipSettingsRemakeTheTabTooltipsAndFocusGoesToTheActiveWindow)
{
    Make(3, 4);
    ASSERT_NE(tabs.m_pToolTip, nullptr);
    const HWND hOld = tabs.m_pToolTip->GetSafeHwnd();
    ASSERT_EQ(::SendMessage(hOld, TTM_GETTOOLCOUNT, 0, 0), 4);
    // Settings of other tooltip kinds leave the strip's alone.
    tabs.SendMessage(QVTM_UPDATETOOLTIPS, 0x0001);
    EXPECT_EQ(tabs.m_pToolTip->GetSafeHwnd(), hOld);
    tabs.SendMessage(QVTM_UPDATETOOLTIPS, 0x0004);
    ASSERT_NE(tabs.m_pToolTip, nullptr);
    EXPECT_FALSE(::IsWindow(hOld));
    EXPECT_EQ(::SendMessage(tabs.m_pToolTip->GetSafeHwnd(), TTM_GETTOOLCOUNT, 0, 0), 4);

    parent.ShowWindow(SW_SHOWNA);
    pages[0].ShowWindow(SW_SHOW);
    tabs.SetFocus();
    // The tab window does not keep the focus but hands it on to the page on display.
    EXPECT_EQ(::GetFocus(), pages[tabs.GetActiveTab()].m_hWnd);
    parent.ShowWindow(SW_HIDE);
}

// Both controls first lose their topmost state. Then TTN_SHOW from one of them restores it for
// both, while TTN_POP leaves it alone.
TEST_F(Tabs, ShownTooltipsAreMadeTopmostAgain)
{
    Make(3, 4);
    ASSERT_NE(tabs.m_pToolTip, nullptr);
    ASSERT_NE(tabs.m_pToolTipClose, nullptr);
    auto Topmost = [](CToolTipCtrl* p) { return (p->GetExStyle() & WS_EX_TOPMOST) != 0; };
    for (CToolTipCtrl* p : {tabs.m_pToolTip, tabs.m_pToolTipClose})
    {
        p->SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ASSERT_FALSE(Topmost(p));
    }
    // Another tooltip notification changes nothing.
    NMHDR hdr = {tabs.m_pToolTip->GetSafeHwnd(), 0, (UINT)TTN_POP};
    tabs.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_FALSE(Topmost(tabs.m_pToolTip));
    hdr.code = (UINT)TTN_SHOW;
    tabs.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_TRUE(Topmost(tabs.m_pToolTip));
    EXPECT_TRUE(Topmost(tabs.m_pToolTipClose));
}

// Changing the range of the page does not by itself reach the shared bar. The tab window reads it
// again when a header reports a finished column change, and not at the announcement before it,
// when the columns still have their old widths.
TEST(SharedScrollBar, FollowsTheWindowWhenItsColumnsChange)
{
    ScrollParent parent;
    CQVTPTabWnd tabs;
    ASSERT_TRUE(tabs.Create(2, CRect(0, 0, 400, 100), &parent, 10, CQVTPBaseTabWnd::LOCATION_BOTTOM));
    ScrollPage wide;
    ASSERT_TRUE(wide.Make(&tabs, 101, 999));
    tabs.AddTab(&wide, _T("Sheet1"), -1, FALSE);
    tabs.SetWindowPos(NULL, 0, 0, 401, 100, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    ASSERT_TRUE(tabs.m_wndScrollWnd.GetScrollInfo(&si));
    ASSERT_EQ(si.nMax, 999);

    // Narrower columns: the window's range shrinks to 500.
    SCROLLINFO siNew = {sizeof(siNew), SIF_RANGE, 0, 500};
    wide.SetScrollInfo(SB_HORZ, &siNew);
    struct Case
    {
        UINT code;
        int nMax;
    } cases[] = {{(UINT)HDN_ITEMCHANGINGW, 999}, {(UINT)HDN_ITEMCHANGEDW, 500}};
    // The order of the cases matters: the announcement must still find 999 in the bar, which the
    // finished change then replaces by 500.
    for (const Case& c : cases)
    {
        NMHEADERW nm = {};
        nm.hdr.hwndFrom = wide.m_hWnd; // stands in for the list's header
        nm.hdr.code = c.code;
        tabs.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
        ASSERT_TRUE(tabs.m_wndScrollWnd.GetScrollInfo(&si));
        EXPECT_EQ(si.nMax, c.nMax) << c.code;
    }
    tabs.DestroyWindow();
}

// A height of 5 is forced in first, so that a new computation shows. On WM_SETTINGCHANGE look 1
// takes the height of a horizontal scroll bar plus 2, for example 17 + 2 = 19, and lays out again;
// look 3 keeps the 5.
TEST_F(Tabs, SettingChangeResizesOnlyTheFlatStrips)
{
    struct Case
    {
        int nStyle;
        int nHeightAfter;
    } cases[] = {
        {1, ::GetSystemMetrics(SM_CYHSCROLL) + 2}, // the base theme asks for no extra height
        {3, 5},
    };
    for (const Case& c : cases)
    {
        Make(c.nStyle, 2);
        tabs.m_nTabsHeight = 5;
        tabs.SendMessage(WM_SETTINGCHANGE, 0, 0);
        EXPECT_EQ(tabs.GetTabsHeight(), c.nHeightAfter) << c.nStyle;
        CRect strip;
        tabs.GetTabsRect(strip);
        if (c.nStyle == 1)
        {
            EXPECT_EQ(strip.Height(), c.nHeightAfter); // laid out again
        }
        tabs.DestroyWindow();
        for (Page& p : pages)
            p.DestroyWindow();
    }
}

namespace
{
// Records what the tabs list shows and answers a chosen command.
struct ListManager : CQVTPContextMenuManager
{
    UINT answer = 0;
    std::vector<UINT> ids;
    std::vector<CString> texts;
    std::vector<HICON> icons;
    CWnd* owner = NULL;
    // Reads the menu while it exists and returns the chosen command without showing anything. The
    // icons are asked for here too, because the tab window empties its table of icons as soon as
    // the menu is over.
    UINT TrackPopupMenu(HMENU hMenu, int, int, CWnd* pWndOwner, BOOL) override
    {
        owner = pWndOwner;
        for (int i = 0; i < ::GetMenuItemCount(hMenu); i++)
        {
            const UINT nID = ::GetMenuItemID(hMenu, i);
            TCHAR sz[64] = {0};
            ::GetMenuString(hMenu, i, sz, 64, MF_BYPOSITION);
            ids.push_back(nID);
            texts.push_back(sz);
            icons.push_back(CQVTPTabWnd::GetTabsListIcon(nID));
        }
        return answer;
    }
};
} // namespace

// The command of a tab is -100 less its index: tab 0 is -100 and tab 3 is -103. The menu is sorted
// by label, so the ids do not run in order. Page 2 is the only one with an icon.
TEST_F(Tabs, TabsListGoesThroughTheContextMenuManagerWithTheWindowsIcons)
{
    Make(3, 4);
    HICON hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    pages[2].SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    struct Case
    {
        UINT answer;
        int nActiveAfter;
    } cases[] = {
        {0, 0},                  // nothing chosen
        {(UINT)(-2 - 100), 2},   // "Three"
        {(UINT)(-40 - 100), 2},  // no such tab
    };
    for (const Case& c : cases)
    {
        ListManager manager;
        manager.answer = c.answer;
        tabs.ShowTabsListMenu(10, 10);
        EXPECT_EQ(manager.owner, &tabs);
        // Four, One, Three, Two.
        EXPECT_EQ(manager.ids, (std::vector<UINT>{(UINT)-103, (UINT)-100, (UINT)-102, (UINT)-101}));
        ASSERT_EQ(manager.texts.size(), 4u);
        EXPECT_EQ(manager.texts[0], CString(_T("Four")));
        EXPECT_EQ(manager.texts[3], CString(_T("Two")));
        EXPECT_EQ(manager.icons, (std::vector<HICON>{NULL, NULL, hIcon, NULL}));
        EXPECT_EQ(tabs.GetActiveTab(), c.nActiveAfter) << c.answer;
        EXPECT_EQ(CQVTPTabWnd::GetTabsListIcon((UINT)-102), nullptr); // emptied after the menu
    }
}

namespace
{
// A window printed (WM_PRINTCLIENT) into a 380 x 100 memory bitmap filled first with a
// colour it does not paint, so that the pixels it leaves alone can be told apart.
class PrintedWindow
{
public:
    // Builds a memory DC with its bitmap and prints at once. The bitmap is made compatible with
    // the screen DC, since a new memory DC is monochrome and would lose the colours. The window is
    // kept by reference and must outlive this object.
    PrintedWindow(CWnd& wnd, COLORREF clrUnder) : m_wnd(wnd)
    {
        HDC hdcScreen = ::GetDC(NULL);
        m_hdc = ::CreateCompatibleDC(hdcScreen);
        m_hbm = ::CreateCompatibleBitmap(hdcScreen, 380, 100);
        ::ReleaseDC(NULL, hdcScreen);
        m_hOld = ::SelectObject(m_hdc, m_hbm);
        Print(clrUnder);
    }
    // The old bitmap is selected back first, because a bitmap cannot be deleted while it is
    // selected into a DC.
    ~PrintedWindow()
    {
        ::SelectObject(m_hdc, m_hOld);
        ::DeleteObject(m_hbm);
        ::DeleteDC(m_hdc);
    }
    // Not copyable: two objects with the same handles would delete them twice.
    PrintedWindow(const PrintedWindow&) = delete;
    PrintedWindow& operator=(const PrintedWindow&) = delete;
    // Fills the bitmap with the colour and prints the window over it again.
    void Print(COLORREF clrUnder)
    {
        RECT rcAll = {0, 0, 380, 100};
        HBRUSH hbr = ::CreateSolidBrush(clrUnder);
        ::FillRect(m_hdc, &rcAll, hbr);
        ::DeleteObject(hbr);
        // Printing asks the window to paint into the given DC, so it works although the test
        // windows are hidden.
        m_wnd.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_hdc), PRF_CLIENT);
    }
    HDC Dc() const { return m_hdc; }

private:
    CWnd& m_wnd;
    HDC m_hdc = NULL;
    HBITMAP m_hbm = NULL;
    HGDIOBJ m_hOld = NULL;
};
} // namespace

TEST_F(Tabs, DocumentGroupsShowTheThemesBandAlongTheStrip)
{
    // The default look is global. It is set back at the end, because the other tests expect the
    // base look.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    struct Case
    {
        CQVTPBaseTabWnd::Location location;
    } cases[] = {{CQVTPBaseTabWnd::LOCATION_TOP}, {CQVTPBaseTabWnd::LOCATION_BOTTOM}};
    const COLORREF clrBand = RGB(0, 150, 0);
    for (const Case& c : cases)
    {
        Make(3, 2, 380, c.location);
        tabs.m_bMDITabsMode = TRUE;
        tabs.m_nBorderSize = 4;
        tabs.SetTabBkColor(0, clrBand);
        tabs.RecalcLayout();
        const CRect wa = tabs.m_rectWndArea;
        ASSERT_FALSE(wa.IsRectEmpty());

        PrintedWindow printed(tabs, RGB(1, 2, 3));
        const HDC hdc = printed.Dc();

        // The frame is the windows' area widened by the border (4); the band runs inside it
        // from one pixel off the strip-facing edge, narrowed by 5 on each side.
        const BOOL bTop = c.location == CQVTPBaseTabWnd::LOCATION_TOP;
        // The bottom of a rectangle is exclusive, so the first row below the windows' area is
        // wa.bottom, while the last row above it is wa.top - 1. The band is three rows thick:
        // wa.top - 3 to wa.top - 1, or wa.bottom to wa.bottom + 2.
        const int yBand = bTop ? wa.top - 1 : wa.bottom;        // next to the windows' area
        const int yFar = bTop ? wa.bottom : wa.top - 1;         // the opposite border
        const int xMid = (wa.left + wa.right) / 2;
        EXPECT_EQ(::GetPixel(hdc, xMid, yBand), clrBand) << bTop;
        EXPECT_EQ(::GetPixel(hdc, xMid, bTop ? wa.top - 3 : wa.bottom + 2), clrBand) << bTop;
        // The frame starts at wa.left - 4 and the band 5 pixels further in, at wa.left + 1. The
        // column wa.left is therefore the last one without the band.
        EXPECT_EQ(::GetPixel(hdc, wa.left, yBand), qvtpGlobalData.ColorBarFace) << bTop; // outside the band
        EXPECT_EQ(::GetPixel(hdc, xMid, yFar), qvtpGlobalData.ColorBarFace) << bTop;
        EXPECT_EQ(::GetPixel(hdc, xMid, wa.CenterPoint().y), RGB(1, 2, 3)) << bTop; // the windows paint it

        // Not a document group: no band.
        tabs.m_bMDITabsMode = FALSE;
        // Filling with another colour wipes the band of the first print, so a green pixel could
        // come only from the new one.
        printed.Print(RGB(255, 255, 255));
        EXPECT_NE(::GetPixel(hdc, xMid, yBand), clrBand) << bTop;

        tabs.DestroyWindow();
        for (Page& p : pages)
            p.DestroyWindow();
    }
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
}

// A border of 5 narrows the windows' area on all sides, below a strip of height h; -1 goes back to
// the default of 2. The large font must change the tab height, and switching it off must restore
// the old one exactly.
TEST_F(Tabs, BorderSizeFontTooltipsAndActiveColours)
{
    Make(3, 3);
    const int h = tabs.GetTabsHeight();
    tabs.SetTabBorderSize(5, FALSE);
    EXPECT_EQ(tabs.m_rectWndArea, CRect(5, h + 5, 375, 95));
    tabs.SetTabBorderSize(-1, FALSE); // the default
    EXPECT_EQ(tabs.m_rectWndArea, CRect(2, h + 2, 378, 98));

    tabs.EnableLargeFont(TRUE);
    EXPECT_EQ(tabs.GetTabFont(), &qvtpGlobalData.FontLarge);
    EXPECT_GT(tabs.GetTabsHeight(), h); // the large font is taller
    tabs.EnableLargeFont(FALSE);
    EXPECT_EQ(tabs.GetTabsHeight(), h);

    // The tools ask the owner with custom tooltips, show the labels without.
    auto ToolText = [&](int iTab, TCHAR* sz) {
        TOOLINFO ti = {sizeof(TOOLINFO)};
        ti.hwnd = tabs.m_hWnd;
        ti.uId = tabs.m_tabs[iTab].uiTabID;
        ti.lpszText = sz;
        tabs.m_pToolTip->SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti));
        return ti.lpszText;
    };
    TCHAR sz[80] = {0};
    ASSERT_NE(tabs.m_pToolTip, nullptr);
    tabs.EnableCustomToolTips(TRUE);
    EXPECT_EQ(ToolText(1, sz), LPSTR_TEXTCALLBACK);
    EXPECT_EQ(::SendMessage(tabs.m_pToolTip->GetSafeHwnd(), TTM_GETTOOLCOUNT, 0, 0), 3);
    tabs.EnableCustomToolTips(FALSE);
    ToolText(1, sz);
    EXPECT_EQ(CString(sz), CString(_T("Two")));

    // Until a colour is set, the active tab follows the system colours for windows and window
    // text.
    EXPECT_EQ(tabs.GetActiveTabColor(), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(tabs.GetActiveTabTextColor(), ::GetSysColor(COLOR_WINDOWTEXT));
    tabs.SetActiveTabColor(RGB(10, 20, 30));
    EXPECT_EQ(tabs.GetActiveTabColor(), RGB(10, 20, 30));

    EXPECT_EQ(tabs.GetFirstVisibleTabNum(), 0);
    tabs.ShowTab(0, FALSE);
    EXPECT_EQ(tabs.GetFirstVisibleTabNum(), 1);
}

// The strip is reported as top or as bottom area, and the other rectangle is empty. The largest
// window size is taken separately for width and height: the page of 500 x 20 gives the width, and
// the other pages give the height.
TEST_F(Tabs, StripAsTopOrBottomAreaAndTheLargestWindow)
{
    for (auto loc : {CQVTPBaseTabWnd::LOCATION_TOP, CQVTPBaseTabWnd::LOCATION_BOTTOM})
    {
        Make(3, 3, 380, loc);
        CRect strip, top, bottom;
        tabs.GetTabsRect(strip);
        ASSERT_FALSE(strip.IsRectEmpty());
        tabs.GetTabArea(top, bottom);
        EXPECT_EQ(top, loc == CQVTPBaseTabWnd::LOCATION_TOP ? strip : CRect()) << loc;
        EXPECT_EQ(bottom, loc == CQVTPBaseTabWnd::LOCATION_TOP ? CRect() : strip) << loc;

        // Every window has the windows' area; one made wider counts with its width.
        const CSize sizeArea = tabs.m_rectWndArea.Size();
        pages[1].SetWindowPos(NULL, 0, 0, 500, 20, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        CSize size;
        tabs.GetMaxWindowSize(size);
        EXPECT_EQ(size, CSize(500, sizeArea.cy)) << loc;
        tabs.DestroyWindow();
        for (Page& p : pages)
            p.DestroyWindow();
    }
}

// The bitmap is cut into images of the given width, here three of 16 pixels. A resource that does
// not exist leaves the present list in place, and the flat looks refuse a list altogether.
TEST_F(Tabs, ImagesCutFromABitmapResource)
{
    Make(3, 2);
    ASSERT_TRUE(tabs.SetImageListFromBitmap(300, 16));
    HIMAGELIST hList = tabs.GetImageList();
    ASSERT_NE(hList, nullptr);
    EXPECT_EQ(::ImageList_GetImageCount(hList), 3);
    EXPECT_EQ(tabs.GetImageSize(), CSize(16, 16));
    EXPECT_GE(tabs.GetTabsHeight(), 16 + 7);

    // Image 1 is green; its magenta corner lets the background through.
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 16, 16);
    ::ReleaseDC(NULL, hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    // White under the image, so that a transparent pixel shows as white and can be told from the
    // magenta in the bitmap.
    RECT rc = {0, 0, 16, 16};
    ::FillRect(hdc, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::ImageList_Draw(hList, 1, hdc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(::GetPixel(hdc, 8, 8), RGB(0, 160, 0));
    EXPECT_EQ(::GetPixel(hdc, 0, 0), RGB(255, 255, 255));
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);

    // A bitmap that is not there leaves the list in place.
    EXPECT_FALSE(tabs.SetImageListFromBitmap(301, 16));
    EXPECT_EQ(tabs.GetImageList(), hList);
    tabs.ClearImageList();
    EXPECT_EQ(tabs.GetImageList(), nullptr);
    EXPECT_EQ(tabs.GetImageSize(), CSize(0, 0));
    tabs.DestroyWindow();
    for (Page& p : pages)
        p.DestroyWindow();

    // The flat looks draw no images.
    Make(1, 2);
    EXPECT_FALSE(tabs.SetImageListFromBitmap(300, 16));
    EXPECT_EQ(tabs.GetImageList(), nullptr);
}

// The strip of a style-8 window (tabs without shapes) in the flat looks: the buttons' face,
// or the bars' face when the window stands among bars. The bars' face here is a scheme colour
// apart from the buttons' one, as the Office 2003 look's blue scheme gives it.
TEST_F(Tabs, Style8StripTakesTheBarsFaceWhenAskedInTheFlatLooks)
{
    const COLORREF clrScheme = RGB(190, 205, 228);
    struct Case
    {
        CRuntimeClass* pLook;
        BOOL bBarFace;
        COLORREF clrStrip;
    } cases[] = {
        {RUNTIME_CLASS(CQVTPVisualManagerXP), FALSE, ::GetSysColor(COLOR_BTNFACE)},
        {RUNTIME_CLASS(CQVTPVisualManagerXP), TRUE, clrScheme},
        {RUNTIME_CLASS(CQVTPVisualManager2003), FALSE, ::GetSysColor(COLOR_BTNFACE)},
        {RUNTIME_CLASS(CQVTPVisualManager2003), TRUE, clrScheme},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pLook->m_lpszClassName << " bar face " << c.bBarFace);
        CQVTPVisualManager::SetDefaultManager(c.pLook);
        // The look is created before the global colours are replaced below, so that its creation
        // cannot overwrite them again. The check after it makes sure that the buttons' face is the
        // system colour the table expects.
        CQVTPVisualManager::GetInstance();
        ASSERT_EQ(qvtpGlobalData.ColorBtnFace, ::GetSysColor(COLOR_BTNFACE));
        qvtpGlobalData.ColorBarFace = clrScheme;
        // Colour and brush must agree, as painting may use either one. The old brush is deleted
        // before the new one is attached to the same object.
        qvtpGlobalData.BrushBarFace.DeleteObject();
        qvtpGlobalData.BrushBarFace.CreateSolidBrush(clrScheme);

        Make(8, 2, 380);
        tabs.m_bBarFaceStrip = c.bBarFace;
        // Without animation the marker stands at its final place at once and cannot run through
        // the pixel that is read.
        tabs.m_bAnimateMarker = FALSE;
        tabs.RecalcLayout();
        CRect rectStrip, rectLast;
        tabs.GetTabsRect(rectStrip);
        ASSERT_TRUE(tabs.GetTabRect(1, rectLast));
        // The pixel is read 10 to the right of the last tab, so the strip must still be empty and
        // wide enough there.
        ASSERT_LT(rectLast.right + 20, rectStrip.right);

        PrintedWindow printed(tabs, RGB(1, 2, 3));
        const HDC hdc = printed.Dc();
        // Past the last tab, above the strip's line (at half its height).
        EXPECT_EQ(::GetPixel(hdc, rectLast.right + 10, rectStrip.top + 2), c.clrStrip);

        tabs.DestroyWindow();
        for (Page& p : pages)
            p.DestroyWindow();
    }
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
}
