// The dock manager's saved layout: the archive bytes, loads of damaged values, closed panes
// by state version, and control bars going back to their rows and floating places.
#include <gtest/gtest.h>

#include <afxarch.h>
#include <afxfile.h>

#include <climits>
#include <memory>
#include <vector>

#include "QVTPAutoHideButton.h"
#include "QVTPAutoHideToolBar.h"
#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegistry.h"
#include "QVTPSlider.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPWorkspace.h"
#include "qvtp_test_frame.h"

using qvtp_test::PlainWindowClass;
using qvtp_test::TestBar;

namespace
{
const TCHAR kProfile[] = _T("Software\\VornaLayoutTest\\");
const TCHAR kKey[] = _T("Software\\VornaLayoutTest\\QVTPDockManager-0");

void DeleteTestKeys()
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaLayoutTest");
}

class Pane : public CQVTPDockingControlBar
{
public:
    Pane() { SetControlBarStyle(BarCanFloat); }
    ~Pane() override { DestroyWindow(); }
    BOOL Make(CWnd* pParent, UINT nID)
    {
        return CWnd::CreateEx(0, PlainWindowClass(), _T(""), WS_CHILD | WS_VISIBLE, 0, 0, 50, 50,
                              pParent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
    }
};

std::vector<BYTE> Ints(std::initializer_list<int> values)
{
    std::vector<BYTE> bytes;
    for (int v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF));
    return bytes;
}

std::vector<BYTE> Stored(CQVTPDockManager& manager)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        manager.Serialize(ar);
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    free(p);
    return bytes;
}

void WriteValue(const std::vector<BYTE>& bytes)
{
    CQVTPRegistry reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(kKey));
    ASSERT_TRUE(reg.WriteBinary(_T("DockingCBAndSliders"), bytes.data(), static_cast<UINT>(bytes.size())));
}

// A workspace whose saved state has a chosen version.
class VersionedWorkspace : public CQVTPWorkspace
{
public:
    VersionedWorkspace(int nMajor, int nMinor)
    {
        m_iSavedVersionMajor = nMajor;
        m_iSavedVersionMinor = nMinor;
    }
};

struct LayoutState : testing::Test
{
    void SetUp() override
    {
        DeleteTestKeys();
        ASSERT_TRUE(frame.CreateEx(0, PlainWindowClass(), _T(""), WS_POPUP, 0, 0, 400, 300, NULL, NULL));
    }
    void TearDown() override { DeleteTestKeys(); }
    ~LayoutState() override { frame.DestroyWindow(); }
    CWnd frame;
    CQVTPDockManager manager;
};
} // namespace

TEST_F(LayoutState, ArchiveListsFloatingPanesFromTheTailAndClosedPanes)
{
    Pane a, b, closed;
    ASSERT_TRUE(a.Make(&frame, 55));
    ASSERT_TRUE(b.Make(&frame, 66));
    ASSERT_TRUE(closed.Make(&frame, 77));
    manager.AddControlBar(&a);
    manager.AddControlBar(&b);
    manager.AddHiddenPane(&closed);
    // No tabbed panes; two entries, tail first; no floating frames, no auto-hidden panes;
    // one closed pane.
    EXPECT_EQ(Stored(manager), Ints({0, 2, 1, 66, 1, 55, 0, 0, 1, 77}));
    // A pane that may not float is no entry.
    b.SetControlBarStyle(0);
    EXPECT_EQ(Stored(manager), Ints({0, 1, 1, 55, 0, 0, 1, 77}));
}

TEST_F(LayoutState, SaveAndLoadThroughTheSettingsStore)
{
    Pane a;
    ASSERT_TRUE(a.Make(&frame, 55));
    manager.AddControlBar(&a);
    ASSERT_TRUE(manager.SaveState(kProfile, 0));
    CQVTPRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kKey));
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    ASSERT_TRUE(reg.ReadBinary(_T("DockingCBAndSliders"), &pData, &nBytes));
    EXPECT_EQ(std::vector<BYTE>(pData, pData + nBytes), Ints({0, 1, 1, 55, 0, 0, 0}));
    delete[] pData;
    EXPECT_TRUE(manager.LoadState(kProfile, 0));
    EXPECT_FALSE(manager.IsRestoreFailed());
}

TEST_F(LayoutState, DamagedValuesFailTheLoadAndBlockTheApply)
{
    EXPECT_FALSE(manager.LoadState(kProfile, 0)); // no key
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"cut in the middle", std::vector<BYTE>{0, 0, 0, 0, 1, 0}},
        {"an entry without its id", Ints({0, 1, 1})},
        {"a slider entry cut short", Ints({0, 1, 0, 5, 0, 0})},
        {"an unknown entry kind", Ints({0, 1, 7, 5, 0, 0})},
        {"a negative count", Ints({-1})},
        {"a floating frame without its object", Ints({0, 0, 1, 0})},
        {"an auto-hide record cut short", Ints({0, 0, 0, 1, 55, 0x2000, 1, 0})},
    };
    for (const Case& c : cases)
    {
        WriteValue(c.bytes);
        EXPECT_FALSE(manager.LoadState(kProfile, 0)) << c.what;
        EXPECT_TRUE(manager.IsRestoreFailed()) << c.what;
    }
    // A good value clears the failure.
    WriteValue(Ints({0, 0, 0, 0}));
    EXPECT_TRUE(manager.LoadState(kProfile, 0));
    EXPECT_FALSE(manager.IsRestoreFailed());
}

// The tab state of a tabbed pane has no length: an id that names no tabbed pane leaves the
// rest of the value unreadable, so the load fails and stages nothing.
TEST_F(LayoutState, ATabbedIdThatNamesNoTabbedPaneFailsTheLoad)
{
    Pane plain, floating;
    ASSERT_TRUE(plain.Make(&frame, 55));
    ASSERT_TRUE(floating.Make(&frame, 66));
    manager.AddControlBar(&plain);
    manager.AddControlBar(&floating);
    struct Case
    {
        const char* what;
        int id;
    } cases[] = {{"a plain pane", 55}, {"no pane at all", 99}};
    for (const Case& c : cases)
    {
        // One "tabbed pane", then what would be an entry for pane 66 if the tab state were
        // skipped correctly.
        WriteValue(Ints({1, c.id, 1, 1, 66, 0, 0, 0}));
        EXPECT_FALSE(manager.LoadState(kProfile, 0)) << c.what;
        EXPECT_TRUE(manager.IsRestoreFailed()) << c.what;
        EXPECT_EQ(manager.GetLoadedBars().GetCount(), 0) << c.what;
    }
    manager.RemoveControlBar(&plain);
    manager.RemoveControlBar(&floating);
}

namespace
{
int g_nForeignObjects = 0;
// A serializable object that is no floating frame.
class ForeignObject : public CObject
{
    DECLARE_SERIAL(ForeignObject)
public:
    ForeignObject() { ++g_nForeignObjects; }
    ~ForeignObject() override { --g_nForeignObjects; }
    void Serialize(CArchive&) override {}
};
IMPLEMENT_SERIAL(ForeignObject, CObject, 1)
} // namespace

// The floating-frame list takes only floating frames: another class is refused before an
// object of it is made.
TEST_F(LayoutState, AFloatingFrameOfAnotherClassIsRefused)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << 0 << 0 << 1;
        ForeignObject object;
        ar.WriteObject(&object);
        ar << 0 << 0;
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    BYTE* p = file.Detach();
    WriteValue(std::vector<BYTE>(p, p + n));
    free(p);
    ASSERT_EQ(g_nForeignObjects, 0);
    EXPECT_FALSE(manager.LoadState(kProfile, 0));
    EXPECT_TRUE(manager.IsRestoreFailed());
    EXPECT_EQ(g_nForeignObjects, 0);
    EXPECT_EQ(manager.GetLoadedMiniFrames().GetCount(), 0);
}

TEST_F(LayoutState, AutoHideRecordsAreStaged)
{
    std::vector<BYTE> bytes = Ints({0, 0, 0, 1, 55, 0x1000, 1, 2, 66, -1});
    const std::vector<BYTE> rect = Ints({10, 20, 110, 220});
    bytes.insert(bytes.end(), rect.begin(), rect.end());
    const std::vector<BYTE> flags = Ints({0, 1, 0});
    bytes.insert(bytes.end(), flags.begin(), flags.end());
    WriteValue(bytes);
    ASSERT_TRUE(manager.LoadState(kProfile, 0));
    ASSERT_EQ(manager.GetLoadedAutoHideRecords().size(), 1u);
    const QVTP_AUTOHIDEBAR_SAVE_INFO& info = manager.GetLoadedAutoHideRecords()[0];
    EXPECT_EQ(info.m_nBarID, 55);
    EXPECT_EQ(info.m_dwAlignment, 0x1000u);
    EXPECT_TRUE(info.m_bIsVisible);
    EXPECT_EQ(info.m_lstSiblingBars, std::vector<int>({66})); // -1 is skipped
    EXPECT_EQ(info.m_rectBar, CRect(10, 20, 110, 220));
    EXPECT_EQ(info.m_nFirst, 0);
    EXPECT_EQ(info.m_nSecond, 1);
    EXPECT_EQ(info.m_nThird, 0);
}

// An auto-hidden pane's stored place is taken only when it is one a window can have: a
// rectangle inverted, empty or larger than the largest window a user can size is no place
// (the third case is a damaged workspace whose pane took seconds to paint).
TEST_F(LayoutState, AutoHideRecordPlacesBeyondAnyWindowAreNoPlace)
{
    const int cxMax = ::GetSystemMetrics(SM_CXMAXTRACK), cyMax = ::GetSystemMetrics(SM_CYMAXTRACK);
    struct Case
    {
        CRect stored, want;
    };
    const Case cases[] = {
        {CRect(10, 20, 110, 220), CRect(10, 20, 110, 220)},
        {CRect(-5, -5, cxMax - 5, cyMax - 5), CRect(-5, -5, cxMax - 5, cyMax - 5)},
        {CRect(327, 23, 520094052, 7967), CRect()},
        {CRect(0, 0, cxMax + 1, 30), CRect()},
        {CRect(0, 0, 30, cyMax + 1), CRect()},
        {CRect(INT_MIN, 0, INT_MAX, 30), CRect()},
        {CRect(10, 10, 5, 40), CRect()},
        {CRect(0, 40, 50, 40), CRect()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stored.left << "," << c.stored.top << "," << c.stored.right << ","
                                        << c.stored.bottom);
        // No bars, sliders or floating frames; one auto-hide record of pane 55 at the left edge.
        WriteValue(Ints({0, 0, 0, 1, 55, 0x1000, 1, 0, c.stored.left, c.stored.top, c.stored.right, c.stored.bottom,
                         0, 1, 0}));
        ASSERT_TRUE(manager.LoadState(kProfile, 0));
        ASSERT_EQ(manager.GetLoadedAutoHideRecords().size(), 1u);
        EXPECT_EQ(manager.GetLoadedAutoHideRecords()[0].m_rectBar, c.want);
        EXPECT_EQ(manager.GetLoadedAutoHideRecords()[0].m_nBarID, 55);
    }
}

TEST_F(LayoutState, ClosedPanesComeBackHiddenFromNewerStatesOnly)
{
    struct Case
    {
        int major, minor;
        BOOL hidden;
    } cases[] = {{22, 10, TRUE}, {9, 0, FALSE}};
    for (const Case& c : cases)
    {
        Pane pane;
        ASSERT_TRUE(pane.Make(&frame, 77));
        manager.AddControlBar(&pane);
        WriteValue(Ints({0, 0, 0, 0, 1, 77}));
        {
            VersionedWorkspace workspace(c.major, c.minor);
            ASSERT_TRUE(manager.LoadState(kProfile, 0)) << c.major;
        }
        // Loading only reads: the pane is hidden when the layout is applied.
        EXPECT_NE(pane.GetStyle() & WS_VISIBLE, 0u) << c.major;
        EXPECT_TRUE(manager.GetHiddenPanes().Find(pane.m_hWnd) == NULL) << c.major;
        manager.ApplyLoadedState();
        EXPECT_EQ((pane.GetStyle() & WS_VISIBLE) == 0, c.hidden != FALSE) << c.major;
        EXPECT_EQ(manager.GetHiddenPanes().Find(pane.m_hWnd) != NULL, c.hidden != FALSE) << c.major;
        manager.RemoveHiddenPane(&pane);
        manager.RemoveControlBar(&pane);
    }
}

namespace
{
// A tabbed pane that records when it is told to put its saved tabs back.
class RecordingTabbed : public CQVTPTabbedControlBar
{
public:
    ~RecordingTabbed() override { DestroyWindow(); }
    void ApplySavedTabs(BOOL bAfterLayout) override { calls.push_back(bAfterLayout); }
    std::vector<BOOL> calls;
};
} // namespace

// A tabbed pane that may not float keeps its tab order in the layout's first list and puts
// it back at the end of an apply.
TEST_F(LayoutState, TabbedPanesThatMayNotFloatPutTheirSavedTabsBack)
{
    RecordingTabbed tabbed;
    tabbed.SetControlBarStyle(0);
    ASSERT_TRUE(tabbed.CWnd::CreateEx(0, PlainWindowClass(), _T(""), WS_CHILD | WS_VISIBLE, 0, 0, 50, 50,
                                      frame.GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(88))));
    manager.AddControlBar(&tabbed);
    // One tabbed pane (88, then its tab window's own state), no entries, frames, records or
    // closed panes.
    std::vector<BYTE> tabState;
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            tabbed.SerializeTabWnd(ar);
        }
        const UINT n = static_cast<UINT>(file.GetLength());
        BYTE* p = file.Detach();
        tabState.assign(p, p + n);
        free(p);
    }
    std::vector<BYTE> expected = Ints({1, 88});
    expected.insert(expected.end(), tabState.begin(), tabState.end());
    const std::vector<BYTE> tail = Ints({0, 0, 0, 0});
    expected.insert(expected.end(), tail.begin(), tail.end());
    const std::vector<BYTE> bytes = Stored(manager);
    EXPECT_EQ(bytes, expected);
    WriteValue(bytes);
    ASSERT_TRUE(manager.LoadState(kProfile, 0));
    EXPECT_TRUE(tabbed.calls.empty());
    manager.ApplyLoadedState();
    EXPECT_EQ(tabbed.calls, std::vector<BOOL>({TRUE}));
    manager.RemoveControlBar(&tabbed);
}

namespace
{
// Frames made by CreateEx (a loaded layout's) free themselves with their windows.
struct MiniFrameAccess : CQVTPMiniFrameWnd
{
    static BOOL DeletesItself(const CQVTPMiniFrameWnd* p)
    {
        BOOL CQVTPMiniFrameWnd::*pFlag = &MiniFrameAccess::m_bDeleteWithWindow;
        return p->*pFlag;
    }
};

void DeleteLeftMiniFrames()
{
    std::vector<HWND> found;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND h, LPARAM lp) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    for (HWND h : found)
        if (CQVTPMiniFrameWnd* p = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, CWnd::FromHandlePermanent(h)))
        {
            const BOOL bDeletesItself = MiniFrameAccess::DeletesItself(p);
            p->DestroyWindow();
            if (!bDeletesItself)
                delete p;
        }
}
} // namespace

TEST_F(LayoutState, ControlBarsGoBackToTheirRowsAndFloatingPlaces)
{
    CQVTPFrameWnd* pSite = new CQVTPFrameWnd;
    ASSERT_TRUE(pSite->Create(NULL, _T("Layout site"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
    CQVTPDockManager& dm = *pSite->GetDockManager();
    dm.SetFrame(pSite);
    CQVTPDockBar dock;
    ASSERT_TRUE(dock.Create(CBRS_ALIGN_TOP, CRect(0, 0, 450, 0), pSite, 0xE81B));
    dm.AddControlBar(&dock);
    std::vector<std::unique_ptr<TestBar>> bars;
    for (UINT nID = 1; nID <= 3; ++nID)
    {
        bars.push_back(std::make_unique<TestBar>(CSize(100, 26)));
        bars.back()->m_dwEnabledAlignment = CBRS_ALIGN_ANY;
        bars.back()->SetDockSite(pSite);
        ASSERT_TRUE(bars.back()->CreateIn(&dock, nID));
    }
    TestBar& a = *bars[0];
    TestBar& b = *bars[1];
    TestBar& c = *bars[2];
    // A in row 0, B in row 1 at 150, C floating at (300, 300).
    ASSERT_TRUE(a.Dock(&dock, NULL, 0));
    ASSERT_TRUE(b.Dock(&dock, NULL, 0));
    CRect rectB(150, 26, 250, 52);
    dock.ClientToScreen(&rectB);
    b.GetDockBarRow()->RemoveBar(&b);
    ASSERT_TRUE(dock.DockControlBar(&b, 4, &rectB));
    ASSERT_TRUE(c.Dock(&dock, NULL, 0));
    ASSERT_TRUE(c.FloatControlBar(CRect(300, 300, 400, 326), 0, FALSE));
    c.m_rectRecentFloat = CRect(300, 300, 400, 326);
    ASSERT_EQ(dock.GetRowCount(), 2);
    for (auto& p : bars)
        ASSERT_TRUE(p->SaveState(kProfile));
    ASSERT_TRUE(dm.SaveState(kProfile, 0));

    // The next run docks them in another order, each in a row of its own (C, B, A).
    for (auto& p : bars)
        if (p->GetDockBarRow() != NULL)
            p->GetDockBarRow()->RemoveBar(p.get());
    ASSERT_TRUE(c.Dock(&dock, NULL, 0));
    ASSERT_TRUE(b.Dock(&dock, NULL, 0));
    ASSERT_TRUE(a.Dock(&dock, NULL, 0));
    DeleteLeftMiniFrames();
    for (auto& p : bars)
        ASSERT_TRUE(p->LoadState(kProfile));
    ASSERT_TRUE(dm.LoadState(kProfile, 0));
    dm.ApplyLoadedState();

    EXPECT_EQ(dock.GetRowCount(), 2);
    EXPECT_EQ(a.GetDockBarRow(), dock.GetRow(0));
    EXPECT_EQ(b.GetDockBarRow(), dock.GetRow(1));
    EXPECT_EQ(b.Place().left, 150);
    EXPECT_TRUE(c.IsFloating());
    CRect rectC;
    c.GetParentMiniFrame()->GetWindowRect(&rectC);
    EXPECT_EQ(rectC.TopLeft(), CPoint(300, 300));
    EXPECT_FALSE(CQVTPDockManager::LayoutSuspended);

    for (auto& p : bars)
        if (p->GetDockBarRow() != NULL)
            p->GetDockBarRow()->RemoveBar(p.get());
    bars.clear();
    DeleteLeftMiniFrames();
    dm.RemoveControlBar(&dock);
    dock.DestroyWindow();
    pSite->DestroyWindow();
}

namespace
{
int CountMiniFrames()
{
    int n = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND h, LPARAM lp) -> BOOL {
            if (DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, CWnd::FromHandlePermanent(h)) != NULL)
                ++*reinterpret_cast<int*>(lp);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&n));
    return n;
}

// A frame with a dock bar along its top and bar 7 in it, taken down in order however a test
// ends. Save() stores a layout with the bar floating and docks it again, with no floating frame
// left: the state a load starts from.
class FloatingBarSite
{
public:
    FloatingBarSite() : bar(CSize(100, 26)) {}
    ~FloatingBarSite()
    {
        if (bar.GetDockBarRow() != NULL)
            bar.GetDockBarRow()->RemoveBar(&bar);
        bar.DestroyWindow();
        DeleteLeftMiniFrames();
        if (pSite != NULL)
        {
            dm().RemoveControlBar(&dock);
            dock.DestroyWindow();
            pSite->DestroyWindow();
        }
    }
    bool Make()
    {
        CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
        if (!pFrame->Create(NULL, _T("Layout site"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)))
            return false;
        pSite = pFrame;
        dm().SetFrame(pSite);
        if (!dock.Create(CBRS_ALIGN_TOP, CRect(0, 0, 450, 0), pSite, 0xE81B))
            return false;
        dm().AddControlBar(&dock);
        bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
        bar.SetDockSite(pSite);
        return bar.CreateIn(&dock, 7) && bar.Dock(&dock, NULL, 0);
    }
    bool Save(CRect* pFloatingRect = NULL)
    {
        if (!bar.FloatControlBar(CRect(320, 310, 420, 336), 0, FALSE) || !bar.IsFloating())
            return false;
        if (pFloatingRect != NULL)
            bar.GetParentMiniFrame()->GetWindowRect(pFloatingRect);
        if (!dm().SaveState(kProfile, 0) || !bar.Dock(&dock, NULL, 0) || bar.IsFloating())
            return false;
        DeleteLeftMiniFrames();
        return CountMiniFrames() == 0;
    }
    CQVTPDockManager& dm() { return *pSite->GetDockManager(); }

    CQVTPFrameWnd* pSite = NULL;
    CQVTPDockBar dock;
    TestBar bar;
};
} // namespace

// A floating frame is stored as an object of its own; a load makes it again at its place
// and the apply puts its bar back into it. A damaged value leaves no frame behind.
TEST_F(LayoutState, FloatingFramesAreStoredAsObjectsAndTakeTheirBarsBack)
{
    FloatingBarSite site;
    ASSERT_TRUE(site.Make());
    CQVTPDockManager& dm = site.dm();
    TestBar& bar = site.bar;
    // The next run has the bar docked and no floating frame.
    CRect rectSaved;
    ASSERT_TRUE(site.Save(&rectSaved));

    ASSERT_TRUE(dm.LoadState(kProfile, 0));
    ASSERT_EQ(dm.GetLoadedMiniFrames().GetCount(), 1);
    CQVTPMiniFrameWnd* pLoaded = static_cast<CQVTPMiniFrameWnd*>(dm.GetLoadedMiniFrames().GetHead());
    EXPECT_EQ(pLoaded->GetHostedBarID(), 7u);
    CRect rectLoaded;
    pLoaded->GetWindowRect(&rectLoaded);
    EXPECT_EQ(rectLoaded, rectSaved);
    EXPECT_FALSE(bar.IsFloating()); // nothing moves before the apply
    dm.ApplyLoadedState();
    EXPECT_EQ(bar.GetParentMiniFrame(), pLoaded);
    EXPECT_EQ(dm.GetLoadedMiniFrames().GetCount(), 0);

    // The same value cut after the frame: the frame made from it goes again.
    CQVTPRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kKey));
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    ASSERT_TRUE(reg.ReadBinary(_T("DockingCBAndSliders"), &pData, &nBytes));
    std::vector<BYTE> bytes(pData, pData + nBytes);
    delete[] pData;
    ASSERT_GT(bytes.size(), 8u);
    bytes.resize(bytes.size() - 8); // no auto-hide and closed-pane counts
    WriteValue(bytes);
    const int nBefore = CountMiniFrames();
    EXPECT_FALSE(dm.LoadState(kProfile, 0));
    EXPECT_EQ(dm.GetLoadedMiniFrames().GetCount(), 0);
    EXPECT_EQ(CountMiniFrames(), nBefore);
}

// A floating frame made by a load can go before the apply (closed, or taken down with its
// pane's window). It frees itself with its window; neither the apply nor the next load may
// touch it then: the apply leaves the bar where it is, a new load makes a new frame.
TEST_F(LayoutState, ALoadedFloatingFrameThatWentBeforeTheApplyIsLeftAlone)
{
    FloatingBarSite site;
    ASSERT_TRUE(site.Make());
    ASSERT_TRUE(site.Save());
    CQVTPDockManager& dm = site.dm();
    TestBar& bar = site.bar;

    // Gone before the apply: the bar stays docked and nothing stays staged.
    ASSERT_TRUE(dm.LoadState(kProfile, 0));
    ASSERT_EQ(dm.GetLoadedMiniFrames().GetCount(), 1);
    static_cast<CQVTPMiniFrameWnd*>(dm.GetLoadedMiniFrames().GetHead())->DestroyWindow();
    ASSERT_EQ(CountMiniFrames(), 0);
    dm.ApplyLoadedState();
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(bar.GetParent(), &site.dock);
    EXPECT_EQ(dm.GetLoadedMiniFrames().GetCount(), 0);
    EXPECT_EQ(CountMiniFrames(), 0);

    // Gone between a load held back and the next load: the next load makes its own frame,
    // which takes the bar at the apply.
    ASSERT_TRUE(dm.LoadState(kProfile, 0));
    ASSERT_EQ(dm.GetLoadedMiniFrames().GetCount(), 1);
    static_cast<CQVTPMiniFrameWnd*>(dm.GetLoadedMiniFrames().GetHead())->DestroyWindow();
    ASSERT_TRUE(dm.LoadState(kProfile, 0));
    ASSERT_EQ(dm.GetLoadedMiniFrames().GetCount(), 1);
    EXPECT_EQ(CountMiniFrames(), 1);
    CQVTPMiniFrameWnd* pLoaded = static_cast<CQVTPMiniFrameWnd*>(dm.GetLoadedMiniFrames().GetHead());
    dm.ApplyLoadedState();
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(bar.GetParentMiniFrame(), pLoaded);
}

// A bar fixed to the frame (it may not float) takes back only its saved place and
// visibility.
TEST_F(LayoutState, ABarThatMayNotFloatTakesItsSavedPlaceAndVisibility)
{
    TestBar bar(CSize(100, 26));
    bar.SetControlBarStyle(0);
    ASSERT_TRUE(bar.CreateIn(&frame, 9));
    manager.AddControlBar(&bar);
    // Saved at (10, 20), 120 x 26, hidden.
    bar.MoveWindow(10, 20, 120, 26);
    bar.ShowWindow(SW_HIDE);
    ASSERT_TRUE(bar.SaveState(kProfile));

    bar.MoveWindow(0, 0, 100, 26);
    bar.ShowWindow(SW_SHOWNA);
    ASSERT_TRUE(bar.LoadState(kProfile));
    ASSERT_TRUE(bar.IsStateLoaded());
    ASSERT_EQ(bar.Place(), CRect(0, 0, 100, 26));
    manager.ApplyLoadedState();
    EXPECT_EQ(bar.Place(), CRect(10, 20, 130, 46));
    EXPECT_EQ(bar.GetStyle() & WS_VISIBLE, 0u);
    manager.RemoveControlBar(&bar);
}

// A bar docked in a row when its saved floating frame takes it back leaves the row: the
// row no longer lists a bar that now floats.
TEST_F(LayoutState, AFloatingFrameTakesItsBarOutOfItsDockRow)
{
    FloatingBarSite site;
    ASSERT_TRUE(site.Make());
    ASSERT_TRUE(site.Save());
    CQVTPDockManager& dm = site.dm();
    CQVTPDockBar& dock = site.dock;
    TestBar& bar = site.bar;
    ASSERT_TRUE(dock.HasBar(&bar));

    ASSERT_TRUE(dm.LoadState(kProfile, 0));
    ASSERT_EQ(dm.GetLoadedMiniFrames().GetCount(), 1);
    CQVTPMiniFrameWnd* pLoaded = static_cast<CQVTPMiniFrameWnd*>(dm.GetLoadedMiniFrames().GetHead());
    dm.ApplyLoadedState();
    EXPECT_EQ(bar.GetParentMiniFrame(), pLoaded);
    EXPECT_FALSE(dock.HasBar(&bar));
    EXPECT_EQ(bar.GetDockBarRow(), nullptr);
    EXPECT_EQ(dock.GetRowCount(), 0);
}

namespace
{
// A hidden toolkit frame whose layout is its dock manager's, with docking panes in it.
class PaneFrame : public CQVTPFrameWnd
{
public:
    void RecalcLayout(BOOL bNotify = TRUE) override { m_dockManager.RecalcLayout(bNotify); }

protected:
    void PostNcDestroy() override {}
};

struct SavedPanes : testing::Test
{
    void SetUp() override
    {
        DeleteTestKeys();
        ASSERT_TRUE(frame.Create(NULL, _T("Panes"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 600, 400)));
        dm().SetFrame(&frame);
        dm().m_bEnableAdjustLayout = TRUE;
        dm().LayoutDockedBars(NULL);
    }
    void TearDown() override
    {
        for (CQVTPDockingControlBar* p : {&a, &b, &c})
            p->DestroyWindow();
        if (autoHideLeft.GetSafeHwnd() != NULL)
        {
            dm().RemoveControlBar(&autoHideLeft);
            autoHideLeft.DestroyWindow();
        }
        frame.DestroyWindow();
        DeleteTestKeys();
    }
    CQVTPDockManager& dm() { return frame.m_dockManager; }
    // The frame's left auto-hide dock bar, where panes pinned at the left edge put their strips.
    void AddLeftAutoHideDock()
    {
        ASSERT_TRUE(autoHideLeft.Create(CBRS_ALIGN_LEFT, CRect(0, 0, 24, 300), &frame, 0xE900));
        dm().AddControlBar(&autoHideLeft, FALSE);
    }
    BOOL MakePane(CQVTPDockingControlBar& pane, UINT nID, DWORD dwStyle = 0)
    {
        return MakePaneIn(frame, pane, nID, dwStyle);
    }
    static BOOL MakePaneIn(CFrameWnd& site, CQVTPDockingControlBar& pane, UINT nID, DWORD dwStyle = 0)
    {
        return pane.CreateWithRect(_T("Pane"), &site, CRect(300, 100, 450, 300), TRUE, nID,
                                   WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | dwStyle,
                                   CQVTPDockingControlBar::TabStyleTabbed, 0xF);
    }
    CRect Place(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        frame.ScreenToClient(rect);
        return rect;
    }
    // The default sliders among the frame's child windows.
    std::vector<CQVTPSlider*> DefaultSliders()
    {
        std::vector<CQVTPSlider*> found;
        for (CWnd* pChild = frame.GetWindow(GW_CHILD); pChild != NULL; pChild = pChild->GetWindow(GW_HWNDNEXT))
            if (CQVTPSlider* pSlider = DYNAMIC_DOWNCAST(CQVTPSlider, CWnd::FromHandlePermanent(pChild->m_hWnd)))
                if (pSlider->IsDefault())
                    found.push_back(pSlider);
        return found;
    }
    PaneFrame frame;
    CQVTPDockingControlBar a, b, c;
    CQVTPAutoHideDockBar autoHideLeft;
};
} // namespace

// Panes docked in two columns are saved with their sliders and come back to the same
// columns and places after the next run docked them elsewhere.
TEST_F(SavedPanes, SlidersWithTheirPanesComeBackFromTheLayout)
{
    ASSERT_TRUE(MakePane(a, 201));
    ASSERT_TRUE(MakePane(b, 202));
    ASSERT_TRUE(MakePane(c, 203));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(b.InsertNextToPane(&a, CBRS_ALIGN_BOTTOM));
    ASSERT_TRUE(c.DockToFrameWindow(CBRS_ALIGN_RIGHT, NULL, 0, NULL, -1, FALSE));
    dm().LayoutDockedBars(NULL);
    const CRect rectA = Place(a), rectB = Place(b), rectC = Place(c);
    CRect rectClient;
    frame.GetClientRect(rectClient);
    // The saved arrangement: A above B at the left edge, C at the right edge.
    ASSERT_EQ(rectA.left, 0);
    ASSERT_EQ(rectB.left, 0);
    ASSERT_LT(rectA.top, rectB.top);
    ASSERT_EQ(rectC.right, rectClient.right);
    ASSERT_TRUE(dm().SaveState(kProfile, 0));

    // The next run docks them the other way round: C left, A and B right.
    ASSERT_TRUE(c.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_RIGHT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(b.InsertNextToPane(&a, CBRS_ALIGN_TOP));
    ASSERT_EQ(DefaultSliders().size(), 2u);
    CQVTPSlider* pOldLeft = c.GetDefaultSlider();

    const CRect rectBeforeLoad = Place(a);
    ASSERT_NE(rectBeforeLoad, rectA);
    ASSERT_TRUE(dm().LoadState(kProfile, 0));
    EXPECT_FALSE(dm().IsRestoreFailed());
    EXPECT_EQ(Place(a), rectBeforeLoad) << "nothing moves before the apply";
    dm().ApplyLoadedState();

    ASSERT_TRUE(a.GetDefaultSlider() != NULL);
    ASSERT_TRUE(c.GetDefaultSlider() != NULL);
    EXPECT_EQ(a.GetDefaultSlider(), b.GetDefaultSlider());
    EXPECT_NE(a.GetDefaultSlider(), c.GetDefaultSlider());
    EXPECT_EQ(a.GetDefaultSlider()->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(c.GetDefaultSlider()->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    EXPECT_EQ(a.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(c.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    // The loaded sliders replaced the old ones, which went with their last panes.
    EXPECT_EQ(DefaultSliders().size(), 2u);
    EXPECT_NE(c.GetDefaultSlider(), pOldLeft);
    EXPECT_TRUE(dm().GetBars().Find(a.GetDefaultSlider()) != NULL);
    EXPECT_TRUE(dm().GetBars().Find(c.GetDefaultSlider()) != NULL);
    EXPECT_EQ(dm().GetLoadedBars().GetCount(), 0);
    EXPECT_EQ(Place(a), rectA);
    EXPECT_EQ(Place(b), rectB);
    EXPECT_EQ(Place(c), rectC);
    EXPECT_NE(a.GetStyle() & WS_VISIBLE, 0u);
}

// An auto-hidden pane comes back pinned to the strip of its saved edge with its strip's
// three saved values, whether the next run docked it or left it pinned.
TEST_F(SavedPanes, AutoHiddenPanesArePinnedAgainWithTheirStripValues)
{
    ASSERT_NO_FATAL_FAILURE(AddLeftAutoHideDock());
    ASSERT_TRUE(MakePane(a, 201));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    CQVTPAutoHideToolBar* pStrip = a.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE);
    ASSERT_TRUE(pStrip != NULL);
    pStrip->m_nFirstFlag = 1;
    pStrip->m_nSecondFlag = 0;
    pStrip->m_nThirdFlag = 7;
    ASSERT_TRUE(dm().SaveState(kProfile, 0));

    for (BOOL bDockedInBetween : {TRUE, FALSE})
    {
        SCOPED_TRACE(bDockedInBetween ? "docked in the next run" : "still pinned in the next run");
        if (bDockedInBetween)
        {
            a.SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, FALSE);
            ASSERT_FALSE(a.IsAutoHideMode());
        }
        ASSERT_TRUE(dm().LoadState(kProfile, 0));
        ASSERT_EQ(dm().GetLoadedAutoHideRecords().size(), 1u);
        dm().ApplyLoadedState();
        EXPECT_TRUE(a.IsAutoHideMode());
        CQVTPAutoHideToolBar* pNew = a.GetAutoHideToolBar();
        ASSERT_TRUE(pNew != NULL);
        EXPECT_EQ(pNew->GetParent(), &autoHideLeft);
        EXPECT_EQ(a.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
        EXPECT_EQ(pNew->m_nFirstFlag, 1);
        EXPECT_EQ(pNew->m_nSecondFlag, 0);
        EXPECT_EQ(pNew->m_nThirdFlag, 7);
        EXPECT_TRUE(pNew->m_bRecentVisible);
        EXPECT_EQ(dm().GetLoadedAutoHideRecords()[0].m_pSavedBar, &a);
        // One auto-hide slider, the pane's.
        EXPECT_EQ(dm().GetAutoHideBars().GetCount(), 1);
    }
    a.SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, FALSE);
}

// Putting a saved layout back moves panes, not the keyboard focus: a pane docked in this run
// and pinned to its strip again by the layout leaves the focus in the window that had it.
TEST_F(SavedPanes, APanePinnedAgainByTheLayoutLeavesTheFocusAlone)
{
    ASSERT_NO_FATAL_FAILURE(AddLeftAutoHideDock());
    ASSERT_TRUE(MakePane(a, 201));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(a.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE) != NULL);
    ASSERT_TRUE(dm().SaveState(kProfile, 0));
    a.SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, FALSE);
    ASSERT_FALSE(a.IsAutoHideMode());

    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, PlainWindowClass(), _T(""), WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 100, 100,
                              frame.GetSafeHwnd(), NULL));
    view.SetFocus();
    ASSERT_EQ(::GetFocus(), view.GetSafeHwnd());
    ASSERT_TRUE(dm().LoadState(kProfile, 0));
    dm().ApplyLoadedState();
    EXPECT_TRUE(a.IsAutoHideMode());
    EXPECT_EQ(::GetFocus(), view.GetSafeHwnd());
    EXPECT_FALSE(CQVTPDockManager::RestoringLayout);
    a.SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, FALSE);
    view.DestroyWindow();
}

// A pane whose auto-hide record has no place (a damaged one, billions of pixels wide) is
// pinned to its strip again at the size it had.
TEST_F(SavedPanes, AnAutoHiddenPaneWithoutAPlaceKeepsItsSize)
{
    ASSERT_NO_FATAL_FAILURE(AddLeftAutoHideDock());
    ASSERT_TRUE(MakePane(a, 201));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(a.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE) != NULL);
    CRect before;
    a.GetWindowRect(before);
    ASSERT_GT(before.Width(), 0);

    WriteValue(Ints({0, 0, 0, 1, 201, CBRS_ALIGN_LEFT, 1, 0, 327, 23, 520094052, 7967, 1, 0, 7}));
    ASSERT_TRUE(dm().LoadState(kProfile, 0));
    dm().ApplyLoadedState();
    EXPECT_TRUE(a.IsAutoHideMode());
    ASSERT_TRUE(a.GetAutoHideToolBar() != NULL);
    EXPECT_EQ(a.GetAutoHideToolBar()->GetParent(), &autoHideLeft);
    EXPECT_EQ(a.GetAutoHideToolBar()->m_nThirdFlag, 7);
    CRect after;
    a.GetWindowRect(after);
    EXPECT_EQ(after.Size(), before.Size());
    a.SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, FALSE);
}

// A value cut inside a slider's tree fails the load: the slider made from it goes again,
// the panes stay where they are, and nothing is applied.
TEST_F(SavedPanes, ALayoutCutInsideASliderLeavesNothingBehind)
{
    ASSERT_TRUE(MakePane(a, 201));
    ASSERT_TRUE(MakePane(b, 202));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(b.InsertNextToPane(&a, CBRS_ALIGN_BOTTOM));
    ASSERT_TRUE(dm().SaveState(kProfile, 0));
    CQVTPRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kKey));
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    ASSERT_TRUE(reg.ReadBinary(_T("DockingCBAndSliders"), &pData, &nBytes));
    std::vector<BYTE> bytes(pData, pData + nBytes);
    delete[] pData;
    // No tabbed panes; the slider entry comes first, before the panes it holds.
    ASSERT_GT(bytes.size(), 120u);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 12), Ints({0, 3, 0}));
    // After the slider's own values (made as a window by then), inside its tree.
    bytes.resize(84);
    WriteValue(bytes);

    CQVTPSlider* pSlider = a.GetDefaultSlider();
    const CRect rectA = Place(a);
    const std::vector<CQVTPSlider*> before = DefaultSliders();
    EXPECT_FALSE(dm().LoadState(kProfile, 0));
    EXPECT_TRUE(dm().IsRestoreFailed());
    EXPECT_EQ(DefaultSliders(), before);
    EXPECT_EQ(dm().GetLoadedBars().GetCount(), 0);
    dm().ApplyLoadedState();
    EXPECT_EQ(a.GetDefaultSlider(), pSlider);
    EXPECT_EQ(b.GetDefaultSlider(), pSlider);
    EXPECT_EQ(Place(a), rectA);
}

namespace
{
BOOL CALLBACK CountWindow(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}
// This thread's top-level windows, shown or not.
int TopLevelWindows()
{
    int n = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&n));
    return n;
}
int ChildWindows(HWND hParent)
{
    int n = 0;
    ::EnumChildWindows(hParent, CountWindow, reinterpret_cast<LPARAM>(&n));
    return n;
}
// Runs what the windows posted themselves (an emptied floating frame goes that way).
void PumpMessages()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}
std::vector<BYTE> SavedValue()
{
    CQVTPRegistry reg(FALSE, TRUE);
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    if (!reg.Open(kKey) || !reg.ReadBinary(_T("DockingCBAndSliders"), &pData, &nBytes))
        return {};
    std::vector<BYTE> bytes(pData, pData + nBytes);
    delete[] pData;
    return bytes;
}
} // namespace

// A layout with a docked pane and a floating frame holding a tabbed pane of two panes, cut
// after every byte: each load fails, leaves no window behind and registers no frame; the
// whole layout then still loads and applies.
TEST_F(SavedPanes, ALayoutCutAnywhereLeavesNoWindowsBehind)
{
    ASSERT_TRUE(MakePane(a, 201));
    ASSERT_TRUE(MakePane(b, 202));
    ASSERT_TRUE(MakePane(c, 203));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(b.DockToFrameWindow(CBRS_ALIGN_RIGHT, NULL, 0, NULL, -1, FALSE));
    CQVTPDockingControlBar* pMade = NULL;
    ASSERT_EQ(&c, c.AttachToTabWnd(&b, 0, TRUE, &pMade));
    ASSERT_NE(pMade, nullptr);
    ASSERT_TRUE(pMade->FloatControlBar(CRect(650, 100, 850, 300), 0, FALSE));
    ASSERT_EQ(pMade->GetDlgCtrlID(), -1) << "the tree stores the tabbed pane itself";
    ASSERT_NE(b.GetParentMiniFrame(), nullptr);
    dm().LayoutDockedBars(NULL);
    ASSERT_TRUE(dm().SaveState(kProfile, 0));
    const std::vector<BYTE> bytes = SavedValue();
    ASSERT_GT(bytes.size(), 200u);

    PumpMessages();
    const int nTopLevel = TopLevelWindows();
    const int nChildren = ChildWindows(frame.GetSafeHwnd());
    const int nFrames = static_cast<int>(dm().GetMiniFrames().GetCount());
    const int nBars = static_cast<int>(dm().GetBars().GetCount());
    // The closed-pane list at the end is read only under a workspace of a newer state
    // version (none here): cuts inside it leave a whole layout.
    ASSERT_EQ(std::vector<BYTE>(bytes.end() - 4, bytes.end()), Ints({0}));
    int nBad = 0;
    for (size_t nCut = 0; nCut < bytes.size() - 4 && nBad < 3; ++nCut)
    {
        WriteValue(std::vector<BYTE>(bytes.begin(), bytes.begin() + nCut));
        const BOOL bLoaded = dm().LoadState(kProfile, 0);
        const BOOL bSame = TopLevelWindows() == nTopLevel && ChildWindows(frame.GetSafeHwnd()) == nChildren &&
                           static_cast<int>(dm().GetMiniFrames().GetCount()) == nFrames &&
                           static_cast<int>(dm().GetBars().GetCount()) == nBars &&
                           dm().GetLoadedMiniFrames().IsEmpty() && dm().GetLoadedBars().IsEmpty();
        EXPECT_FALSE(bLoaded) << "cut after " << nCut << " bytes";
        EXPECT_TRUE(bSame) << "cut after " << nCut << " bytes: top-level " << TopLevelWindows() << " (was "
                           << nTopLevel << "), children " << ChildWindows(frame.GetSafeHwnd()) << " (was "
                           << nChildren << "), floating frames " << dm().GetMiniFrames().GetCount() << " (was "
                           << nFrames << ")";
        if (bLoaded || !bSame)
            ++nBad;
    }

    // The whole layout after all those: B and C in one floating frame again, in the same place.
    CRect rectFloating;
    b.GetParentMiniFrame()->GetWindowRect(rectFloating);
    WriteValue(bytes);
    ASSERT_TRUE(dm().LoadState(kProfile, 0));
    dm().ApplyLoadedState();
    PumpMessages();
    EXPECT_TRUE(b.IsFloating());
    EXPECT_TRUE(c.IsFloating());
    EXPECT_NE(b.GetParentTabbedBar(), nullptr);
    EXPECT_EQ(b.GetParentTabbedBar(), c.GetParentTabbedBar());
    EXPECT_FALSE(a.IsFloating());
    ASSERT_NE(b.GetParentMiniFrame(), nullptr);
    CRect rectAfter;
    b.GetParentMiniFrame()->GetWindowRect(rectAfter);
    EXPECT_EQ(rectAfter.TopLeft(), rectFloating.TopLeft());
    EXPECT_EQ(dm().GetMiniFrames().GetCount(), 1);
}

// A floating pane comes back with the visibility it had, and a second save and load keep it:
// shown panes stay shown (they used to come back hidden), a closed one stays closed.
TEST_F(SavedPanes, FloatingPanesKeepTheirVisibilityAcrossTwoRestarts)
{
    ASSERT_TRUE(MakePane(a, 201));
    ASSERT_TRUE(MakePane(b, 202));
    ASSERT_TRUE(a.FloatControlBar(CRect(650, 100, 850, 300), 0, TRUE));
    ASSERT_TRUE(b.FloatControlBar(CRect(650, 350, 850, 550), 0, TRUE));
    b.ShowControlBar(FALSE, FALSE, FALSE);
    ASSERT_TRUE(a.IsWindowVisible());
    ASSERT_FALSE(b.IsWindowVisible());
    CRect rectA;
    a.GetParentMiniFrame()->GetWindowRect(rectA);
    for (int nRun = 1; nRun <= 2; ++nRun)
    {
        SCOPED_TRACE(nRun == 1 ? "first restart" : "second restart");
        ASSERT_TRUE(dm().SaveState(kProfile, 0));
        ASSERT_TRUE(dm().LoadState(kProfile, 0));
        dm().ApplyLoadedState();
        PumpMessages();
        ASSERT_NE(a.GetParentMiniFrame(), nullptr);
        ASSERT_NE(b.GetParentMiniFrame(), nullptr);
        EXPECT_TRUE(a.IsWindowVisible()) << "the shown pane came back hidden";
        EXPECT_TRUE(a.GetParentMiniFrame()->IsWindowVisible());
        EXPECT_FALSE(b.IsWindowVisible()) << "the closed pane came back shown";
        EXPECT_FALSE(b.GetParentMiniFrame()->IsWindowVisible());
        CRect rect;
        a.GetParentMiniFrame()->GetWindowRect(rect);
        EXPECT_EQ(rect, rectA);
    }
}

// A pane the next run left floating comes back into its saved slider, out of its frame.
TEST_F(SavedPanes, AFloatingPaneComesBackIntoItsSavedSlider)
{
    ASSERT_TRUE(MakePane(a, 201));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    dm().LayoutDockedBars(NULL);
    const CRect rectA = Place(a);
    ASSERT_TRUE(dm().SaveState(kProfile, 0));

    ASSERT_TRUE(a.FloatControlBar(CRect(200, 200, 350, 400), 0, FALSE));
    ASSERT_TRUE(a.IsFloating());
    ASSERT_TRUE(dm().LoadState(kProfile, 0));
    dm().ApplyLoadedState();
    EXPECT_FALSE(a.IsFloating());
    EXPECT_EQ(a.GetParent(), &frame);
    ASSERT_TRUE(a.GetDefaultSlider() != NULL);
    EXPECT_EQ(DefaultSliders(), std::vector<CQVTPSlider*>({a.GetDefaultSlider()}));
    EXPECT_EQ(a.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(Place(a), rectA);
}

// A tab floated out of its docked tabbed pane is saved floating: after the next run put it
// back as a tab, the layout makes it float again at its saved place, shown, and the tabbed
// pane keeps the other tab in its docked place.
TEST_F(SavedPanes, ATabFloatedOutOfItsTabbedPaneFloatsAgainFromTheLayout)
{
    ASSERT_TRUE(MakePane(a, 201));
    ASSERT_TRUE(MakePane(b, 202));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    CQVTPDockingControlBar* pMade = NULL;
    ASSERT_EQ(&b, b.AttachToTabWnd(&a, 0, TRUE, &pMade));
    CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pMade);
    ASSERT_NE(pTabbed, nullptr);
    b.m_rectRecentFloat = CRect(650, 120, 850, 320);
    ASSERT_TRUE(pTabbed->FloatTab(&b, 1, 0, FALSE));
    ASSERT_NE(b.GetParentMiniFrame(), nullptr);
    dm().LayoutDockedBars(NULL);
    CRect rectFloating;
    b.GetParentMiniFrame()->GetWindowRect(rectFloating);
    ASSERT_EQ(rectFloating.TopLeft(), CPoint(650, 120));
    const CRect rectTabbed = Place(*pTabbed);
    ASSERT_TRUE(dm().SaveState(kProfile, 0));

    // The next run has it as a tab again.
    ASSERT_TRUE(b.RedockToRecent());
    ASSERT_EQ(b.GetParentTabbedBar(), pTabbed);
    ASSERT_EQ(pTabbed->GetTabsNum(), 2);
    PumpMessages();

    ASSERT_TRUE(dm().LoadState(kProfile, 0));
    dm().ApplyLoadedState();
    PumpMessages();

    CQVTPMiniFrameWnd* pFrameOfB = b.GetParentMiniFrame();
    ASSERT_NE(pFrameOfB, nullptr) << "the tab did not float again";
    EXPECT_EQ(b.GetParent(), pFrameOfB);
    CRect rect;
    pFrameOfB->GetWindowRect(rect);
    EXPECT_EQ(rect, rectFloating);
    EXPECT_TRUE(b.IsWindowVisible() && pFrameOfB->IsWindowVisible()) << "the floating tab came back hidden";
    CQVTPBaseTabbedBar* pTabbedAfter = a.GetParentTabbedBar();
    ASSERT_NE(pTabbedAfter, nullptr);
    EXPECT_EQ(pTabbedAfter->GetTabsNum(), 1);
    EXPECT_FALSE(pTabbedAfter->IsFloating());
    EXPECT_EQ(Place(*pTabbedAfter), rectTabbed);
    EXPECT_EQ(dm().GetMiniFrames().GetCount(), 1);
}

// The saved visibility of an auto-hidden pane counts only under the global auto-hide
// option: then a pane saved hidden comes back without its strip button.
TEST_F(SavedPanes, AutoHiddenVisibilityFollowsTheGlobalOption)
{
    ASSERT_NO_FATAL_FAILURE(AddLeftAutoHideDock());
    ASSERT_TRUE(MakePane(a, 201));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    CRect rectA;
    a.GetWindowRect(rectA);
    // No tabbed panes, entries or floating frames; one record: pane 201 on the left edge,
    // saved hidden, no siblings, its rectangle, the three strip values; no closed panes.
    std::vector<BYTE> bytes = Ints({0, 0, 0, 1, 201, CBRS_ALIGN_LEFT, 0, 0});
    const std::vector<BYTE> rect = Ints({rectA.left, rectA.top, rectA.right, rectA.bottom});
    bytes.insert(bytes.end(), rect.begin(), rect.end());
    const std::vector<BYTE> tail = Ints({1, 1, 1, 0});
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    WriteValue(bytes);

    struct
    {
        BOOL option;
        BOOL buttonShown;
    } cases[] = {{FALSE, TRUE}, {TRUE, FALSE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.option ? "option on" : "option off");
        if (a.IsAutoHideMode())
            a.SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, FALSE);
        ASSERT_TRUE(dm().LoadState(kProfile, 0));
        CQVTPDockingControlBar::HideAllInProgress = c.option;
        dm().ApplyLoadedState();
        CQVTPDockingControlBar::HideAllInProgress = FALSE;
        ASSERT_TRUE(a.IsAutoHideMode());
        ASSERT_TRUE(a.GetAutoHideToolBar() != NULL);
        EXPECT_FALSE(a.GetAutoHideToolBar()->m_bRecentVisible);
        ASSERT_TRUE(a.GetAutoHideToolBar()->FindButton(&a) != NULL);
        EXPECT_EQ(a.GetAutoHideToolBar()->FindButton(&a)->IsVisible(), c.buttonShown);
    }
    a.SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, FALSE);
}

// A load touches no live window: a pinned pane named by an entry stays pinned when the value
// then turns out cut, and leaves its strip only when a good layout is applied.
TEST_F(SavedPanes, ALoadThatFailsLaterLeavesAPinnedPanePinned)
{
    ASSERT_NO_FATAL_FAILURE(AddLeftAutoHideDock());
    ASSERT_TRUE(MakePane(a, 201));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(a.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE) != NULL);

    // No tabbed panes, one entry (pane 201), then the value ends where the frame count is.
    WriteValue(Ints({0, 1, 1, 201}));
    EXPECT_FALSE(dm().LoadState(kProfile, 0));
    EXPECT_TRUE(a.IsAutoHideMode());
    dm().ApplyLoadedState();
    EXPECT_TRUE(a.IsAutoHideMode());

    // The same entry in a whole value: staged by the load, out of its strip by the apply.
    WriteValue(Ints({0, 1, 1, 201, 0, 0, 0}));
    ASSERT_TRUE(dm().LoadState(kProfile, 0));
    EXPECT_TRUE(a.IsAutoHideMode()) << "still pinned until the apply";
    dm().ApplyLoadedState();
    EXPECT_FALSE(a.IsAutoHideMode());
}

namespace
{
// A floating frame whose load runs out of memory.
class HungryMiniFrame : public CQVTPMiniFrameWnd
{
    DECLARE_SERIAL(HungryMiniFrame)
public:
    void Serialize(CArchive& ar) override
    {
        if (!ar.IsStoring())
            AfxThrowMemoryException();
    }
};
IMPLEMENT_SERIAL(HungryMiniFrame, CQVTPMiniFrameWnd, 1)
} // namespace

// Running out of memory undoes the load like damaged data: the slider it made goes.
TEST_F(SavedPanes, ALoadOutOfMemoryLeavesNothingBehind)
{
    ASSERT_TRUE(MakePane(a, 201));
    ASSERT_TRUE(MakePane(b, 202));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(b.InsertNextToPane(&a, CBRS_ALIGN_BOTTOM));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        dm().Serialize(ar);
    }
    std::vector<BYTE> bytes;
    {
        const UINT n = static_cast<UINT>(file.GetLength());
        BYTE* p = file.Detach();
        bytes.assign(p, p + n);
        free(p);
    }
    // The layout ends with three empty lists: frames, auto-hide records, closed panes.
    ASSERT_EQ(std::vector<BYTE>(bytes.end() - 12, bytes.end()), Ints({0, 0, 0}));
    bytes.resize(bytes.size() - 12);
    {
        CMemFile tail;
        {
            CArchive ar(&tail, CArchive::store);
            ar << 1;
            HungryMiniFrame hungry;
            ar.WriteObject(&hungry);
            ar << 0 << 0;
        }
        const UINT n = static_cast<UINT>(tail.GetLength());
        BYTE* p = tail.Detach();
        bytes.insert(bytes.end(), p, p + n);
        free(p);
    }
    WriteValue(bytes);

    CQVTPSlider* pSlider = a.GetDefaultSlider();
    const std::vector<CQVTPSlider*> before = DefaultSliders();
    EXPECT_FALSE(dm().LoadState(kProfile, 0));
    EXPECT_TRUE(dm().IsRestoreFailed());
    EXPECT_EQ(DefaultSliders(), before) << "the slider made by the load is gone";
    EXPECT_EQ(dm().GetLoadedBars().GetCount(), 0);
    dm().ApplyLoadedState();
    EXPECT_EQ(a.GetDefaultSlider(), pSlider);
}

// A frame's own layout with every kind of place a pane can have: A and B docked in one
// column, C and D tabbed in a floating frame, B then floated alone, E auto-hidden at the left
// edge. Saved, loaded back unchanged and applied (this crashed), each pane is where it was.
TEST_F(SavedPanes, AFramesOwnLayoutWithFloatingAndAutoHiddenPanesComesBack)
{
    ASSERT_NO_FATAL_FAILURE(AddLeftAutoHideDock());
    CQVTPDockingControlBar d, e;
    ASSERT_TRUE(MakePane(a, 201));
    ASSERT_TRUE(MakePane(b, 202));
    ASSERT_TRUE(MakePane(c, 203));
    ASSERT_TRUE(MakePane(d, 204));
    ASSERT_TRUE(MakePane(e, 205));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(b.InsertNextToPane(&a, CBRS_ALIGN_BOTTOM));
    ASSERT_TRUE(c.DockToFrameWindow(CBRS_ALIGN_RIGHT, NULL, 0, NULL, -1, FALSE));
    CQVTPDockingControlBar* pTabbed = NULL;
    ASSERT_EQ(&d, d.AttachToTabWnd(&c, 0, TRUE, &pTabbed));
    ASSERT_NE(pTabbed, nullptr);
    ASSERT_TRUE(pTabbed->FloatControlBar(CRect(650, 100, 850, 300), 0, TRUE));
    ASSERT_TRUE(e.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(e.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE) != NULL);
    ASSERT_TRUE(b.FloatControlBar(CRect(650, 350, 850, 550), 0, TRUE));
    dm().LayoutDockedBars(NULL);
    ASSERT_NE(c.GetParentMiniFrame(), nullptr);
    ASSERT_NE(b.GetParentMiniFrame(), nullptr);
    ASSERT_TRUE(e.IsAutoHideMode());
    CRect rectTabbedFrame, rectSingleFrame;
    c.GetParentMiniFrame()->GetWindowRect(rectTabbedFrame);
    b.GetParentMiniFrame()->GetWindowRect(rectSingleFrame);
    ASSERT_EQ(rectTabbedFrame.TopLeft(), CPoint(650, 100));
    ASSERT_EQ(rectSingleFrame.TopLeft(), CPoint(650, 350));
    ASSERT_TRUE(c.GetParentMiniFrame()->IsWindowVisible());
    ASSERT_TRUE(b.GetParentMiniFrame()->IsWindowVisible());
    ASSERT_TRUE(dm().SaveState(kProfile, 0));

    ASSERT_TRUE(dm().LoadState(kProfile, 0));
    dm().ApplyLoadedState();
    PumpMessages();

    EXPECT_FALSE(a.IsFloating());
    EXPECT_FALSE(a.IsAutoHideMode());
    EXPECT_EQ(a.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    ASSERT_NE(c.GetParentTabbedBar(), nullptr);
    EXPECT_EQ(c.GetParentTabbedBar(), d.GetParentTabbedBar());
    ASSERT_NE(c.GetParentMiniFrame(), nullptr);
    ASSERT_NE(b.GetParentMiniFrame(), nullptr);
    EXPECT_NE(b.GetParentMiniFrame(), c.GetParentMiniFrame());
    CRect rect;
    c.GetParentMiniFrame()->GetWindowRect(rect);
    EXPECT_EQ(rect, rectTabbedFrame);
    b.GetParentMiniFrame()->GetWindowRect(rect);
    EXPECT_EQ(rect, rectSingleFrame);
    EXPECT_TRUE(b.IsWindowVisible());
    EXPECT_TRUE(c.GetParentMiniFrame()->IsWindowVisible());
    EXPECT_TRUE(e.IsAutoHideMode());
    ASSERT_NE(e.GetAutoHideToolBar(), nullptr);
    EXPECT_EQ(e.GetAutoHideToolBar()->GetParent(), &autoHideLeft);
    EXPECT_EQ(dm().GetMiniFrames().GetCount(), 2);

    e.SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, FALSE);
    d.DestroyWindow();
    e.DestroyWindow();
    dm().RemoveControlBar(&autoHideLeft);
    autoHideLeft.DestroyWindow();
}

// A floating tabbed pane (it has no id of its own) whose tabs the program took away stays in
// its floating frame, but that frame has nothing a later load could find again: the saved
// layout holds no floating frame for it (it used to hold one naming id -1, which a load made
// into a frame of its own). Reloading it brings back the docked tabbed pane, which has no id
// either, with its two tabs where it was, and makes no floating frame.
TEST_F(SavedPanes, AFloatingTabbedPaneLeftWithoutTabsIsNoFloatingFrameOfTheLayout)
{
    CQVTPDockingControlBar d;
    ASSERT_TRUE(MakePane(a, 201));
    ASSERT_TRUE(MakePane(b, 202));
    ASSERT_TRUE(MakePane(c, 203));
    ASSERT_TRUE(MakePane(d, 204));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    CQVTPDockingControlBar* pDocked = NULL;
    ASSERT_EQ(&b, b.AttachToTabWnd(&a, 0, TRUE, &pDocked));
    ASSERT_TRUE(c.DockToFrameWindow(CBRS_ALIGN_RIGHT, NULL, 0, NULL, -1, FALSE));
    CQVTPDockingControlBar* pFloating = NULL;
    ASSERT_EQ(&d, d.AttachToTabWnd(&c, 0, TRUE, &pFloating));
    ASSERT_NE(pDocked, nullptr);
    ASSERT_NE(pFloating, nullptr);
    ASSERT_EQ(pDocked->GetDlgCtrlID(), -1);
    ASSERT_EQ(pFloating->GetDlgCtrlID(), -1);
    ASSERT_TRUE(pFloating->FloatControlBar(CRect(650, 100, 850, 300), 0, TRUE));
    CQVTPMiniFrameWnd* pEmptied = pFloating->GetParentMiniFrame();
    ASSERT_NE(pEmptied, nullptr);
    CQVTPBaseTabbedBar* pFloatingTabs = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pFloating);
    ASSERT_NE(pFloatingTabs, nullptr);
    while (pFloatingTabs->GetTabsNum() > 0)
        ASSERT_TRUE(pFloatingTabs->RemoveTab(0));
    dm().LayoutDockedBars(NULL);
    const CRect rectDocked = Place(*pDocked);
    ASSERT_TRUE(dm().SaveState(kProfile, 0));

    ASSERT_TRUE(dm().LoadState(kProfile, 0));
    EXPECT_EQ(dm().GetLoadedMiniFrames().GetCount(), 0) << "a floating frame was saved for the pane without tabs";
    dm().ApplyLoadedState();
    PumpMessages();

    EXPECT_FALSE(dm().IsRestoreFailed());
    CQVTPBaseTabbedBar* pDockedAfter = a.GetParentTabbedBar();
    ASSERT_NE(pDockedAfter, nullptr) << "pane 201 is no tab any more";
    EXPECT_EQ(b.GetParentTabbedBar(), pDockedAfter);
    EXPECT_EQ(pDockedAfter->GetTabsNum(), 2);
    EXPECT_FALSE(pDockedAfter->IsFloating()) << "the docked tabbed pane floats after the reload";
    EXPECT_EQ(Place(*pDockedAfter), rectDocked);
    CQVTPMiniFrameWnd* pMadeByLoad = NULL;
    for (POSITION pos = dm().GetMiniFrames().GetHeadPosition(); pos != NULL;)
    {
        CQVTPMiniFrameWnd* pFrame = static_cast<CQVTPMiniFrameWnd*>(dm().GetMiniFrames().GetNext(pos));
        if (pFrame != pEmptied)
            pMadeByLoad = pFrame;
    }
    EXPECT_EQ(pMadeByLoad, nullptr) << "the reload made a floating frame";

    pFloating->DestroyWindow();
    d.DestroyWindow();
}

namespace
{
// The second pane floated and its frame dropped, as the user drops it, just inside the bottom
// edge of the first pane floating in a frame of its own: the first pane's frame, which both
// share then, one above the other (null when they do not).
CQVTPMultiMiniFrameWnd* FloatBothIntoOneFrame(CQVTPDockingControlBar& first, CQVTPDockingControlBar& second,
                                              const CRect& rectFirst, const CRect& rectSecond)
{
    if (!first.FloatControlBar(rectFirst, 0, TRUE) || !second.FloatControlBar(rectSecond, 0, TRUE))
        return NULL;
    CQVTPMultiMiniFrameWnd* pShared = DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, first.GetParentMiniFrame());
    CQVTPMultiMiniFrameWnd* pDropped = DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, second.GetParentMiniFrame());
    if (pShared == NULL || pDropped == NULL || pShared == pDropped)
        return NULL;
    qvtp_test::ScriptedInput input;
    CRect rect;
    first.GetWindowRect(rect);
    input.m_pt = CPoint(rect.CenterPoint().x, rect.bottom - 3);
    if (pShared->DockPane(pDropped, 5) != 0)
        return NULL;
    PumpMessages();
    return second.GetParentMiniFrame() == pShared && pShared->GetControlBarCount() == 2 ? pShared : NULL;
}
} // namespace

// The station's layout with two panes sharing one multi-pane floating frame, made as the user
// makes it, is saved; the station starts again (a new frame) with the panes docked at its left
// edge. The load puts both panes into one floating frame of two panes again, at the saved
// place, one above the other, and leaves no other floating frame.
TEST_F(SavedPanes, APairSharingAFloatingFrameComesBackSharingOneAfterARestart)
{
    const DWORD dwMulti = CQVTPDockingControlBar::StyleFloatMulti;
    ASSERT_TRUE(MakePane(a, 201, dwMulti));
    ASSERT_TRUE(MakePane(b, 202, dwMulti));
    a.EnableDocking(CBRS_ALIGN_ANY);
    b.EnableDocking(CBRS_ALIGN_ANY);
    CQVTPMultiMiniFrameWnd* pShared = FloatBothIntoOneFrame(a, b, CRect(650, 100, 850, 300), CRect(650, 400, 850, 600));
    ASSERT_NE(pShared, nullptr) << "the panes do not share a frame";
    ASSERT_EQ(dm().GetMiniFrames().GetCount(), 1) << "the dropped frame stayed";
    CRect rectShared, rectTop, rectBottom;
    pShared->GetWindowRect(rectShared);
    a.GetWindowRect(rectTop);
    b.GetWindowRect(rectBottom);
    ASSERT_LE(rectTop.bottom, rectBottom.top) << "the dropped pane is not below the first";
    ASSERT_TRUE(dm().SaveState(kProfile, 0));

    // The station closes: its frame goes with everything in it.
    a.DestroyWindow();
    b.DestroyWindow();
    frame.DestroyWindow();
    PumpMessages();

    // And starts again, its panes docked one above the other at the left edge.
    PaneFrame next;
    ASSERT_TRUE(next.Create(NULL, _T("Panes"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 600, 400)));
    CQVTPDockManager& nextDm = next.m_dockManager;
    nextDm.SetFrame(&next);
    nextDm.m_bEnableAdjustLayout = TRUE;
    nextDm.LayoutDockedBars(NULL);
    CQVTPDockingControlBar trend, alarms;
    ASSERT_TRUE(MakePaneIn(next, trend, 201, dwMulti));
    ASSERT_TRUE(MakePaneIn(next, alarms, 202, dwMulti));
    trend.EnableDocking(CBRS_ALIGN_ANY);
    alarms.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(trend.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(alarms.InsertNextToPane(&trend, CBRS_ALIGN_BOTTOM));
    nextDm.LayoutDockedBars(NULL);
    ASSERT_EQ(trend.GetParentMiniFrame(), nullptr);

    ASSERT_TRUE(nextDm.LoadState(kProfile, 0));
    EXPECT_FALSE(nextDm.IsRestoreFailed());
    nextDm.ApplyLoadedState();
    PumpMessages();

    CQVTPMiniFrameWnd* pLoaded = trend.GetParentMiniFrame();
    ASSERT_NE(pLoaded, nullptr) << "the first pane does not float";
    EXPECT_TRUE(pLoaded->IsKindOf(RUNTIME_CLASS(CQVTPMultiMiniFrameWnd)));
    EXPECT_EQ(alarms.GetParentMiniFrame(), pLoaded) << "the panes do not share a frame";
    EXPECT_EQ(trend.GetParent(), pLoaded);
    EXPECT_EQ(alarms.GetParent(), pLoaded);
    EXPECT_EQ(pLoaded->GetControlBarCount(), 2);
    EXPECT_EQ(trend.GetDefaultSlider(), nullptr);
    EXPECT_EQ(alarms.GetDefaultSlider(), nullptr);
    CRect rect;
    pLoaded->GetWindowRect(rect);
    EXPECT_EQ(rect, rectShared);
    EXPECT_TRUE(pLoaded->IsWindowVisible());
    EXPECT_TRUE(trend.IsWindowVisible());
    EXPECT_TRUE(alarms.IsWindowVisible());
    CRect rectTrend, rectAlarms;
    trend.GetWindowRect(rectTrend);
    alarms.GetWindowRect(rectAlarms);
    EXPECT_LE(rectTrend.bottom, rectAlarms.top) << "the panes changed places";
    EXPECT_EQ(nextDm.GetMiniFrames().GetCount(), 1) << "a floating frame other than the loaded one is left";
    EXPECT_TRUE(nextDm.GetMiniFrames().Find(pLoaded) != NULL) << "the frame is not the one the manager lists";

    trend.DestroyWindow();
    alarms.DestroyWindow();
    next.DestroyWindow();
}

// The same saved layout loaded into a run where the user has already put the two panes
// together into another floating frame, in either order and at another place. The load
// brings back the saved frame: both panes in one frame at the saved place, in the saved order,
// and the frame they shared before the load is gone.
TEST_F(SavedPanes, APairAlreadySharingAnotherFrameComesBackInTheSavedOne)
{
    const DWORD dwMulti = CQVTPDockingControlBar::StyleFloatMulti;
    ASSERT_TRUE(MakePane(a, 201, dwMulti));
    ASSERT_TRUE(MakePane(b, 202, dwMulti));
    a.EnableDocking(CBRS_ALIGN_ANY);
    b.EnableDocking(CBRS_ALIGN_ANY);
    CQVTPMultiMiniFrameWnd* pShared = FloatBothIntoOneFrame(a, b, CRect(650, 100, 850, 300), CRect(650, 400, 850, 600));
    ASSERT_NE(pShared, nullptr) << "the panes do not share a frame";
    CRect rectShared;
    pShared->GetWindowRect(rectShared);
    ASSERT_TRUE(dm().SaveState(kProfile, 0));
    a.DestroyWindow();
    b.DestroyWindow();
    frame.DestroyWindow();
    PumpMessages();

    for (BOOL bAlarmsFirst : {FALSE, TRUE})
    {
        SCOPED_TRACE(bAlarmsFirst ? "alarms above trend before the load" : "trend above alarms before the load");
        PaneFrame next;
        ASSERT_TRUE(next.Create(NULL, _T("Panes"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 600, 400)));
        CQVTPDockManager& nextDm = next.m_dockManager;
        nextDm.SetFrame(&next);
        nextDm.m_bEnableAdjustLayout = TRUE;
        nextDm.LayoutDockedBars(NULL);
        CQVTPDockingControlBar trend, alarms;
        ASSERT_TRUE(MakePaneIn(next, trend, 201, dwMulti));
        ASSERT_TRUE(MakePaneIn(next, alarms, 202, dwMulti));
        trend.EnableDocking(CBRS_ALIGN_ANY);
        alarms.EnableDocking(CBRS_ALIGN_ANY);
        CQVTPDockingControlBar& upper = bAlarmsFirst ? alarms : trend;
        CQVTPDockingControlBar& lower = bAlarmsFirst ? trend : alarms;
        CQVTPMultiMiniFrameWnd* pBefore =
            FloatBothIntoOneFrame(upper, lower, CRect(100, 450, 300, 650), CRect(400, 450, 600, 650));
        ASSERT_NE(pBefore, nullptr) << "the panes do not share a frame before the load";
        const HWND hBefore = pBefore->GetSafeHwnd();

        ASSERT_TRUE(nextDm.LoadState(kProfile, 0));
        EXPECT_FALSE(nextDm.IsRestoreFailed());
        nextDm.ApplyLoadedState();
        PumpMessages();

        CQVTPMiniFrameWnd* pLoaded = trend.GetParentMiniFrame();
        ASSERT_NE(pLoaded, nullptr) << "the first pane does not float";
        EXPECT_EQ(alarms.GetParentMiniFrame(), pLoaded) << "the panes do not share a frame";
        EXPECT_EQ(trend.GetParent(), pLoaded);
        EXPECT_EQ(alarms.GetParent(), pLoaded);
        EXPECT_EQ(pLoaded->GetControlBarCount(), 2);
        CRect rect;
        pLoaded->GetWindowRect(rect);
        EXPECT_EQ(rect, rectShared);
        EXPECT_TRUE(pLoaded->IsWindowVisible());
        EXPECT_TRUE(trend.IsWindowVisible());
        EXPECT_TRUE(alarms.IsWindowVisible());
        CRect rectTrend, rectAlarms;
        trend.GetWindowRect(rectTrend);
        alarms.GetWindowRect(rectAlarms);
        EXPECT_LE(rectTrend.bottom, rectAlarms.top) << "the panes are not in the saved order";
        EXPECT_FALSE(::IsWindow(hBefore) && pLoaded->GetSafeHwnd() != hBefore)
            << "the frame the panes shared before the load is left";
        EXPECT_EQ(nextDm.GetMiniFrames().GetCount(), 1) << "a floating frame other than the loaded one is left";
        EXPECT_TRUE(nextDm.GetMiniFrames().Find(pLoaded) != NULL) << "the frame is not the one the manager lists";

        trend.DestroyWindow();
        alarms.DestroyWindow();
        next.DestroyWindow();
        PumpMessages();
    }
}
