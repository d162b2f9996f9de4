// The saved state of the panes an application builds itself and then loads: the MDI client
// area's arrangement of documents, the outlook bar's pages and the tasks pane's settings.
// Each input is loaded into a live window, which is then laid out, painted into a memory
// bitmap and saved again.
#include "hostile_harness.h"
#include "hostile_support.h"

#include <afxwin.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "QVTPDockBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPMainClientAreaWnd.h"
#include "QVTPOutlookBar.h"
#include "QVTPRegistry.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPTasksPane.h"
#include "QVTPWorkspace.h"
#include "mdi_documents.h"
#include "qvtp_test_frame.h"

using hostile::Bytes;
using hostile::Canvas;
using hostile::ExpectClean;
using hostile::PutBackDamaged;
using hostile::TaggedSeeds;
using hostile::Outcome;
using hostile::SavedTree;
using hostile::StoredValue;
using qvtp_test::DocChild;
using qvtp_test::DocObject;

namespace
{
const TCHAR kProfile[] = _T("Software\\VornaHostile\\");
const std::wstring kRoot = L"Software\\VornaHostile";

// The state the panes load was saved by this build.
class CurrentWorkspace : public CQVTPWorkspace
{
public:
    CurrentWorkspace()
    {
        m_iSavedVersionMajor = StateVersionMajor;
        m_iSavedVersionMinor = StateVersionMinor;
    }
};

class HostilePanes : public ::testing::Test
{
protected:
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot.c_str()); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot.c_str()); }
};

// Paints a window and its children into the canvas as the screen would show them.
void PaintInto(Canvas& canvas, CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(rect);
    CDC* pDC = canvas.Fit(std::min(rect.Width(), 2000), std::min(rect.Height(), 2000));
    wnd.SendMessage(WM_PRINT, (WPARAM)pDC->GetSafeHdc(),
                    PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
}
} // namespace

// ---- MDI client area ------------------------------------------------------------------------

namespace
{
// The application's side of reopening documents: a window for every name asked for.
class DocumentFrame : public CQVTPMDIFrameWnd
{
public:
    DocChild* NewDoc(LPCTSTR lpszDoc, int nObject = 0)
    {
        DocChild* pChild = new DocChild;
        pChild->m_strDoc = lpszDoc;
        pChild->m_nObject = nObject;
        if (!pChild->Create(NULL, lpszDoc, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(20, 20, 220, 170), this))
            return NULL;
        return pChild;
    }
    CMDIChildWnd* CreateDocumentWindow(LPCTSTR lpszDoc, CObject* pObj) override { return NewDoc(lpszDoc, ValueOf(pObj)); }
    CMDIChildWnd* CreateNewWindow(LPCTSTR lpszDoc, CObject* pObj) override { return NewDoc(lpszDoc, ValueOf(pObj)); }

protected:
    void PostNcDestroy() override {}

private:
    static int ValueOf(CObject* pObj)
    {
        if (pObj != NULL && !DocObject::IsLive(pObj))
        {
            hostile::Fail("a document's object handed on after it was deleted");
            return 0;
        }
        return DocObject::ValueOf(pObj);
    }
};

// A hidden MDI frame with its dock bars and a docking pane (id 301) that can be shown as a
// tabbed document; taken down in order however the test ends.
struct DocumentFrameSet
{
    DocumentFrame frame;
    std::vector<std::unique_ptr<CQVTPDockBar>> dockBars;
    CQVTPDockingControlBar pane;

    CQVTPMainClientAreaWnd& Area() { return frame.m_wndClientArea; }

    BOOL Make()
    {
        if (!frame.Create(NULL, _T("Documents"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 700, 500)))
            return FALSE;
        qvtp_test::AddDockBars(&frame, dockBars);
        if (!pane.CreateWithRect(_T("Station"), &frame, CRect(0, 0, 180, 200), TRUE, 301,
                                 WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            return FALSE;
        pane.EnableDocking(CBRS_ALIGN_ANY);
        pane.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
        frame.RecalcLayout();
        Area().m_pDocumentObjectClass = RUNTIME_CLASS(DocObject);
        return TRUE;
    }

    ~DocumentFrameSet()
    {
        if (Area().GetSafeHwnd() != NULL)
            Area().CloseChildren(NULL);
        pane.DestroyWindow();
        frame.DestroyWindow();
        dockBars.clear();
    }
};

// The MDI children of the client area.
std::vector<CQVTPMDIChildWnd*> Children(CQVTPMainClientAreaWnd& area)
{
    std::vector<CQVTPMDIChildWnd*> children;
    for (HWND h = ::GetWindow(area.GetSafeHwnd(), GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        if (CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, CWnd::FromHandlePermanent(h)))
            children.push_back(pChild);
    return children;
}

// What a loaded arrangement must hold whatever it was loaded from: the pane shown in at most
// one document window, which is its parent, and then in no dock place; every tab a live window of the client area;
// every group holding tabs and lying inside the client area.
void CheckArrangement(DocumentFrameSet& f)
{
    CQVTPMainClientAreaWnd& area = f.Area();
    int nPaneFrames = 0;
    for (CQVTPMDIChildWnd* pChild : Children(area))
        if (pChild->GetTabbedPane() == &f.pane)
        {
            nPaneFrames++;
            if (f.pane.GetParent() != pChild)
                hostile::Fail("a document window shows a pane that is not inside it");
            // The frame would lay out a dock place for it beside the documents.
            if (f.pane.GetDefaultSlider() != NULL)
                hostile::Fail("a pane shown as a document keeps its dock place");
        }
    if (nPaneFrames > 1)
        hostile::Fail("one pane in several document windows");

    std::vector<CQVTPTabWnd*> strips;
    if (area.IsMDITabbedGroup())
        strips = area.GetGroups();
    else if (area.AreMDITabs())
        strips.push_back(&area.GetMDITabs());
    CRect rectClient;
    area.GetClientRect(rectClient);
    for (CQVTPTabWnd* pStrip : strips)
    {
        if (pStrip == NULL || !::IsWindow(pStrip->GetSafeHwnd()))
        {
            hostile::Fail("a tab strip without a window");
            continue;
        }
        for (int i = 0; i < pStrip->GetTabsNum(); i++)
        {
            CWnd* pWnd = pStrip->GetTabWnd(i);
            if (pWnd == NULL || !::IsWindow(pWnd->GetSafeHwnd()) || ::GetParent(pWnd->GetSafeHwnd()) != area.GetSafeHwnd())
                hostile::Fail("a tab of a window that is no document of the client area");
        }
        if (!area.IsMDITabbedGroup())
            continue;
        if (pStrip->GetTabsNum() == 0)
            hostile::Fail("an empty tab group");
        CRect rect, rectInside;
        pStrip->GetWindowRect(rect);
        area.ScreenToClient(rect);
        if (!rectInside.IntersectRect(rect, rectClient) || rectInside != rect)
            hostile::Fail("a tab group outside the client area");
    }
}
} // namespace

// The arrangement of the documents in tab groups, in MDI tabs (one of them the docking pane
// shown as a document) and in plain MDI, as the client area saves it ("MDITabsState"). Each
// input is loaded into the frame, which reopens the documents it names; the arrangement is
// checked, laid out, painted and saved again.
TEST_F(HostilePanes, MDIClientState)
{
    DocumentFrameSet f;
    ASSERT_TRUE(f.Make());
    CQVTPMainClientAreaWnd& area = f.Area();
    const CString strKey = CString(kProfile) + _T("MDIClientArea-0");
    std::vector<Bytes> seeds;

    // Two groups side by side: [a.txt (hands out an object), a.txt coloured] [b.txt].
    CQVTPMDITabSettings settings;
    f.frame.EnableMDITabbedGroups(TRUE, settings);
    DocChild* pA = f.frame.NewDoc(_T("a.txt"), 7);
    DocChild* pA2 = f.frame.NewDoc(_T("a.txt"));
    DocChild* pB = f.frame.NewDoc(_T("b.txt"));
    ASSERT_TRUE(pA != NULL && pA2 != NULL && pB != NULL);
    area.RefreshTabGroups(TRUE);
    ASSERT_EQ(area.GetGroups().size(), 1u);
    CQVTPTabWnd* pFirst = area.GetGroups().front();
    CRect rect;
    pFirst->GetWindowRect(rect);
    rect.left = rect.right - rect.Width() / 4;
    CQVTPTabWnd* pSecond = area.SplitGroup(pFirst, rect, TRUE);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_TRUE(area.MoveChildToGroup(pFirst, pSecond, pFirst->GetTabFromHwnd(pB->GetSafeHwnd())));
    pFirst->SetTabBkColor(1, RGB(200, 100, 50));
    f.frame.RecalcLayout();
    ASSERT_EQ(area.GetGroups().size(), 2u);
    ASSERT_TRUE(f.frame.SaveMDIState(kProfile));
    seeds.push_back(hostile::ReadValue(strKey, _T("MDITabsState")));
    area.CloseChildren(NULL);
    f.frame.EnableMDITabbedGroups(FALSE, settings);

    // MDI tabs: c.txt, d.txt and the pane as a document.
    f.frame.EnableMDITabs(TRUE, FALSE, 1, FALSE, 3);
    ASSERT_NE(f.frame.NewDoc(_T("c.txt")), nullptr);
    ASSERT_NE(f.frame.NewDoc(_T("d.txt"), 3), nullptr);
    f.pane.ConvertToTabbedDocument(TRUE);
    ASSERT_NE(DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, f.pane.GetParent()), nullptr);
    area.RefreshMDITabs(FALSE);
    ASSERT_EQ(area.GetMDITabs().GetTabsNum(), 3);
    ASSERT_TRUE(f.frame.SaveMDIState(kProfile));
    seeds.push_back(hostile::ReadValue(strKey, _T("MDITabsState")));
    area.CloseChildren(NULL);
    f.frame.EnableMDITabs(FALSE);

    // Plain MDI: e.txt and f.txt, the second maximized and active.
    ASSERT_NE(f.frame.NewDoc(_T("e.txt")), nullptr);
    DocChild* pF = f.frame.NewDoc(_T("f.txt"), 5);
    ASSERT_NE(pF, nullptr);
    f.frame.MDIActivate(pF);
    pF->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(f.frame.SaveMDIState(kProfile));
    seeds.push_back(hostile::ReadValue(strKey, _T("MDITabsState")));
    for (const Bytes& seed : seeds)
        ASSERT_GT(seed.size(), 40u);

    Canvas canvas;
    ExpectClean(hostile::Run("mdi-client-state", seeds, [&](const Bytes& input) {
        // As an application starts: the pane docked beside the documents, unless the last
        // load left it a document (this load closes that first).
        if (f.pane.GetParent() == &f.frame && f.pane.GetDefaultSlider() == NULL)
        {
            f.pane.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
            f.pane.ShowWindow(SW_SHOW);
        }
        hostile::WriteValue(strKey, _T("MDITabsState"), input);
        const BOOL bLoaded = f.frame.LoadMDIState(kProfile);
        CheckArrangement(f);
        f.frame.RecalcLayout();
        PaintInto(canvas, area);
        if (!f.frame.SaveMDIState(kProfile))
            hostile::Fail("the arrangement was not saved again");
        return bLoaded ? hostile::Taken : hostile::Refused;
    }, hostile::ArchiveCampaign(seeds, {hostile::Known::Int(4, 7), hostile::Known::Int(4, 3), hostile::Known::Int(4, 5),
                                        hostile::Known::Int(4, RGB(200, 100, 50))})));
}

// ---- outlook bar ----------------------------------------------------------------------------

namespace
{
// A hidden application frame with a status line: each page layout sends the frame the idle
// prompt, which without a status line would search every window of the frame for one.
class HiddenFrame : public CFrameWnd
{
public:
    BOOL Make()
    {
        if (!Create(NULL, _T("Frame"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 700)))
            return FALSE;
        return m_status.Create(_T("Ready"), WS_CHILD | WS_VISIBLE, CRect(0, 680, 600, 700), this,
                               AFX_IDW_STATUS_BAR);
    }

protected:
    void PostNcDestroy() override {}

private:
    CStatic m_status;
};

const UINT kOutlookBarID = 500;

// An outlook bar as the application makes it before loading its state: two pages of its own.
class HostileOutlookBar : public CQVTPOutlookBar
{
public:
    ~HostileOutlookBar() override { TakeDown(); }

    BOOL Make(CWnd* pParent)
    {
        if (!Create(_T("Shortcuts"), pParent, CRect(0, 0, 200, 400), kOutlookBarID, WS_CHILD | WS_VISIBLE, 0))
            return FALSE;
        static LPCTSTR const kNames[] = {_T("Mail"), _T("Calendar")};
        for (int i = 0; i < 2; ++i)
        {
            std::unique_ptr<CQVTPOutlookBarPane> pPage(new CQVTPOutlookBarPane);
            if (!pPage->Create(this, 0x50402808, 600 + i))
                return FALSE;
            pPage->SetWindowText(kNames[i]);
            AddTab(pPage.get(), TRUE, i == 0, TRUE);
            m_own.push_back(std::move(pPage));
        }
        return TRUE;
    }

    void TakeDown()
    {
        DestroyWindow(); // the custom pages go with the bar
        for (std::unique_ptr<CQVTPOutlookBarPane>& pPage : m_own)
            pPage->DestroyWindow();
        m_own.clear();
    }

private:
    std::vector<std::unique_ptr<CQVTPOutlookBarPane>> m_own;
};
} // namespace

// An outlook bar's saved state: its docking values, each page's toolbar state and the list of
// custom pages with the number of page buttons shown ("QVTPOutlookCustomPages"), one value
// damaged or removed per input. Each input is loaded into a bar just made, which is laid out,
// painted, saved again and destroyed.
TEST_F(HostilePanes, OutlookBarPages)
{
    CurrentWorkspace workspace;
    HiddenFrame frame;
    ASSERT_TRUE(frame.Make());
    {
        HostileOutlookBar saved;
        ASSERT_TRUE(saved.Make(&frame));
        ASSERT_NE(saved.CreateCustomPage(_T("Reports"), 701), nullptr);
        ASSERT_NE(saved.CreateCustomPage(_T("Limits"), 702), nullptr);
        saved.GetOutlookWnd()->SetVisibleButtons(3);
        ASSERT_TRUE(saved.SaveState(kProfile));
    }
    SavedTree tree(kRoot);
    std::vector<Bytes> seeds = TaggedSeeds(tree.Values());
    ASSERT_GT(seeds.size(), 3u);

    Canvas canvas;
    ExpectClean(hostile::Run("outlook-bar-pages", seeds, [&](const Bytes& input) {
        if (!PutBackDamaged(tree, input))
            return hostile::Refused;
        HostileOutlookBar bar;
        if (!bar.Make(&frame))
        {
            hostile::Fail("the bar was not made");
            return hostile::Refused;
        }
        const BOOL bRead = bar.LoadState(kProfile);
        CQVTPOutlookWnd* pOutlook = bar.GetOutlookWnd();
        for (int i = 0; i < pOutlook->GetTabsNum(); i++)
            if (pOutlook->GetTabWnd(i) == NULL || !::IsWindow(pOutlook->GetTabWnd(i)->GetSafeHwnd()))
                hostile::Fail("a page button of a page without a window");
        for (POSITION pos = bar.GetCustomPages().GetHeadPosition(); pos != NULL;)
        {
            CWnd* pPage = static_cast<CWnd*>(bar.GetCustomPages().GetNext(pos));
            if (pPage == NULL || pOutlook->GetTabFromHwnd(pPage->GetSafeHwnd()) < 0)
                hostile::Fail("a custom page that is no page of the bar");
        }
        bar.RecalcLayout();
        PaintInto(canvas, bar);
        if (!bar.SaveState(kProfile))
            hostile::Fail("the pages were not saved again");
        bar.TakeDown();
        return bRead ? hostile::Taken : hostile::Refused;
    }, hostile::ArchiveCampaign(seeds, {hostile::Known::Int(4, 701), hostile::Known::Int(4, 702), hostile::Known::Int(4, 3)})));
    frame.DestroyWindow();
}

// ---- tasks pane -------------------------------------------------------------------------------

namespace
{
// A tasks pane as the application makes it before loading its settings: three pages, groups
// of links on the first two and a label on the third.
BOOL MakeTasksPane(CQVTPTasksPane& pane, CWnd& site)
{
    if (!pane.CreateWithRect(_T("Files"), &site, CRect(0, 0, 200, 300), FALSE, 321,
                             WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CQVTPDockingControlBar::TabStyleTabbed, 0))
        return FALSE;
    pane.AddPage(_T("Rolls"));
    pane.AddPage(_T("Strip"));
    const int g0 = pane.AddGroup(0, _T("Files"));
    pane.AddTask(g0, _T("Open"), -1, 101);
    pane.AddTask(g0, _T("Save"), -1, 102);
    const int g1 = pane.AddGroup(1, _T("Rolls"), FALSE, TRUE);
    pane.AddTask(g1, _T("Change roll"), -1, 201);
    const int g2 = pane.AddGroup(2, _T(""));
    pane.AddLabel(g2, _T("No strip"));
    return TRUE;
}
} // namespace

// A tasks pane's saved state: its docking values and its "Settings" (metrics, active page,
// page names, caption), one value damaged or removed per input. Each input is loaded into a
// pane just made, which is laid out, painted, saved again and destroyed.
TEST_F(HostilePanes, TasksPaneSettings)
{
    CurrentWorkspace workspace;
    CWnd site;
    ASSERT_TRUE(site.CreateEx(0, AfxRegisterWndClass(0), _T("Site"), WS_POPUP, 0, 0, 600, 500, NULL, NULL));
    {
        CQVTPTasksPane saved;
        ASSERT_TRUE(MakeTasksPane(saved, site));
        const int anMetrics[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        saved.SetMetrics(anMetrics);
        saved.SetActivePage(2);
        saved.SetCaption(_T("Station"));
        ASSERT_TRUE(saved.SaveState(kProfile));
        saved.DestroyWindow();
    }
    SavedTree tree(kRoot);
    std::vector<Bytes> seeds = TaggedSeeds(tree.Values());
    ASSERT_GT(seeds.size(), 3u);

    Canvas canvas;
    ExpectClean(hostile::Run("tasks-pane-settings", seeds, [&](const Bytes& input) {
        if (!PutBackDamaged(tree, input))
            return hostile::Refused;
        CQVTPTasksPane pane;
        if (!MakeTasksPane(pane, site))
        {
            hostile::Fail("the pane was not made");
            return hostile::Refused;
        }
        const BOOL bRead = pane.LoadState(kProfile);
        if (pane.GetPageCount() != 3)
            hostile::Fail("the settings changed the pages the application made");
        else if (pane.GetActivePage() < 0 || pane.GetActivePage() >= 3)
            hostile::Fail("an active page the pane does not have");
        pane.RecalcLayout();
        PaintInto(canvas, pane);
        if (!pane.SaveState(kProfile))
            hostile::Fail("the settings were not saved again");
        pane.DestroyWindow();
        return bRead ? hostile::Taken : hostile::Refused;
    }, hostile::ArchiveCampaign(seeds, {hostile::Known::Int(4, 321), hostile::Known::Int(4, 3)})));
    site.DestroyWindow();
}
