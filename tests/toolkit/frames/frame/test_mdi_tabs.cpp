// MDI tabs and tab groups of the MDI client area, their saved arrangement, and the taskbar tabs
// of the MDI children.
#include "frames_fixture.h"
#include "mdi_documents.h"

#include <afxext.h>

#include <algorithm>
#include <climits>

#include "QVTPDockingControlBar.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRegistry.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPWorkspace.h"

using namespace qvtp_frames_test;
using qvtp_test::DocChild;
using qvtp_test::DocObject;

namespace
{
// The application's side of reopening documents: each call is noted.
class DocFrame : public CQVTPMDIFrameWnd
{
public:
    DWORD m_dwChildStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME;
    std::vector<CString> m_calls;
    std::vector<int> m_objects;

    DocChild* NewDoc(LPCTSTR lpszTitle, LPCTSTR lpszDoc, const CRect& rect = CRect(20, 20, 220, 170))
    {
        DocChild* pChild = new DocChild;
        pChild->m_strDoc = lpszDoc;
        if (!pChild->Create(NULL, lpszTitle, m_dwChildStyle, rect, this))
            return NULL;
        return pChild;
    }
    CMDIChildWnd* CreateDocumentWindow(LPCTSTR lpszDoc, CObject* pObj) override
    {
        Note(_T("open:"), lpszDoc, pObj);
        return NewDoc(lpszDoc, lpszDoc);
    }
    CMDIChildWnd* CreateNewWindow(LPCTSTR lpszDoc, CObject* pObj) override
    {
        Note(_T("new:"), lpszDoc, pObj);
        return NewDoc(lpszDoc, lpszDoc);
    }
    void Note(LPCTSTR lpszWhat, LPCTSTR lpszDoc, CObject* pObj)
    {
        m_calls.push_back(CString(lpszWhat) + lpszDoc);
        m_objects.push_back(pObj != NULL && !DocObject::IsLive(pObj) ? -1 : DocObject::ValueOf(pObj));
    }
};

class MDITabsTest : public ::testing::Test
{
protected:
    static void DeleteTestKey()
    {
        CQVTPRegistry reg;
        reg.DeleteKey(FRAMES_TEST_ROOT);
    }
    void SetUp() override
    {
        DeleteTestKey();
        m_app.reset(new TestApp);
        m_app->SetRegistryKey(_T("VORNA-Tests"));
        m_pFrame = new DocFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("MDI tabs test"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                     CRect(10, 10, 710, 510)));
        AddDockBars(m_pFrame, m_dockBars);
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        if (::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_dockBars.clear();
        m_app.reset();
        DeleteTestKey();
    }
    CQVTPMainClientAreaWnd& Area() { return m_pFrame->m_wndClientArea; }
    std::vector<CQVTPTabWnd*> Groups() { return Area().GetGroups(); }
    void EnableGroups()
    {
        CQVTPMDITabSettings settings;
        m_pFrame->EnableMDITabbedGroups(TRUE, settings);
    }
    // Two groups side by side: the first holds the first children, the second the rest.
    void SplitAfter(const std::vector<DocChild*>& children, size_t nFirst)
    {
        CQVTPTabWnd* pFirst = Groups().front();
        CRect rect;
        pFirst->GetWindowRect(rect);
        rect.left = rect.right - rect.Width() / 4;
        CQVTPTabWnd* pSecond = Area().SplitGroup(pFirst, rect, TRUE);
        ASSERT_NE(pSecond, nullptr);
        for (size_t i = nFirst; i < children.size(); i++)
            Area().MoveChildToGroup(pFirst, pSecond, pFirst->GetTabFromHwnd(children[i]->GetSafeHwnd()));
        m_pFrame->RecalcLayout();
    }
    static std::vector<CString> Labels(CQVTPBaseTabWnd* pTabWnd)
    {
        std::vector<CString> labels;
        for (int i = 0; i < pTabWnd->GetTabsNum(); i++)
        {
            CString strLabel;
            pTabWnd->GetTabLabel(i, strLabel);
            labels.push_back(strLabel);
        }
        return labels;
    }
    CRect InClient(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        Area().ScreenToClient(rect);
        return rect;
    }
    CRect ClientOnScreen(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetClientRect(rect);
        pWnd->ClientToScreen(rect);
        return rect;
    }
    // The saved arrangement as stored (empty when it cannot be read), and bytes put in its place.
    static CString StateKey()
    {
        CString strKey;
        strKey.Format(_T("%sMDIClientArea-0"), FRAMES_TEST_SECTION);
        return strKey;
    }
    static std::vector<BYTE> ReadState()
    {
        CQVTPRegistry reg(FALSE, TRUE);
        LPBYTE pData = NULL;
        UINT nBytes = 0;
        if (!reg.Open(StateKey()) || !reg.ReadBinary(_T("MDITabsState"), &pData, &nBytes))
            return std::vector<BYTE>();
        std::vector<BYTE> bytes(pData, pData + nBytes);
        delete[] pData;
        return bytes;
    }
    static void WriteState(const std::vector<BYTE>& bytes)
    {
        CQVTPRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(StateKey()));
        ASSERT_TRUE(reg.WriteBinary(_T("MDITabsState"), bytes.data(), (UINT)bytes.size()));
    }
    // Runs the messages posted so far, as the application's loop would.
    static void PumpMessages()
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    // A point of a group, in its own client coordinates, as the tab window reports it.
    static LPARAM PointParam(CPoint pt) { return MAKELPARAM((WORD)(short)pt.x, (WORD)(short)pt.y); }

    std::unique_ptr<TestApp> m_app;
    DocFrame* m_pFrame = NULL;
    std::vector<std::unique_ptr<CQVTPDockBar>> m_dockBars;
};
} // namespace

// ---- MDI tabs ----------------------------------------------------------------------------------

// One tab per visible child, labelled with its text; a child without a system menu covers the
// client area exactly, one with a system menu stays where it was; the client lies inside the
// strip's window area; a new title and a destroyed child show in the strip.
TEST_F(MDITabsTest, MDITabsFollowTheChildren)
{
    m_pFrame->EnableMDITabs(TRUE, FALSE, 1, FALSE, 3);
    DocChild* pBorderless = m_pFrame->NewDoc(_T("Strip 4711"), NULL);
    m_pFrame->m_dwChildStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
    DocChild* pFramed = m_pFrame->NewDoc(_T("Trend"), NULL, CRect(20, 20, 220, 170));
    ASSERT_NE(pFramed, nullptr);
    Area().SendMessage(WM_USER + 101); // refresh
    m_pFrame->RecalcLayout();

    CQVTPTabWnd& strip = Area().m_wndTab;
    // Children are visited from the top of the Z order: the newest first.
    EXPECT_EQ(Labels(&strip), (std::vector<CString>{_T("Trend"), _T("Strip 4711")}));
    CRect rectMDI;
    Area().GetClientRect(rectMDI);
    Area().ClientToScreen(rectMDI);
    EXPECT_EQ(ClientOnScreen(pBorderless), rectMDI);
    EXPECT_EQ(InClient(pFramed), CRect(20, 20, 220, 170));
    CRect rectArea = strip.m_rectWndArea;
    strip.ClientToScreen(rectArea);
    CRect rectClientWnd;
    Area().GetWindowRect(rectClientWnd);
    EXPECT_EQ(rectClientWnd, rectArea);
    EXPECT_GT(strip.GetTabsHeight(), 0);

    pBorderless->SetWindowText(_T("Strip 4712"));
    EXPECT_EQ(Labels(&strip), (std::vector<CString>{_T("Trend"), _T("Strip 4712")}));
    pFramed->MDIDestroy();
    EXPECT_EQ(Labels(&strip), (std::vector<CString>{_T("Strip 4712")}));
}

// ---- tab groups --------------------------------------------------------------------------------

// A tab dragged into the right 40 pixels of its group of two proposes the right half; dropped,
// it makes a second group side by side that holds it, and the first group carries the
// resize tracker on its right edge. With one group of one tab nothing is proposed or moved.
TEST_F(MDITabsTest, DropIntoTheInsertZoneSplitsTheGroup)
{
    EnableGroups();
    DocChild* pOnly = m_pFrame->NewDoc(_T("A"), NULL);
    Area().RefreshTabGroups(TRUE);
    m_pFrame->RecalcLayout();
    ASSERT_EQ(Groups().size(), 1u);
    CQVTPTabWnd* pGroup = Groups().front();
    CRect rectGroup;
    pGroup->GetClientRect(rectGroup);
    const CPoint ptZone(rectGroup.right - 10, rectGroup.Height() / 2);

    pGroup->SetCapture();
    EXPECT_EQ(Area().SendMessage(QVTM_ON_TABGROUPMOUSEMOVE, 0, PointParam(ptZone)), 0);
    EXPECT_TRUE(Area().m_rectPreview.IsRectEmpty());
    ReleaseCapture();
    Area().SendMessage(QVTM_ON_MOVETABCOMPLETE, (WPARAM)pGroup->GetSafeHwnd(), PointParam(ptZone));
    EXPECT_EQ(Groups().size(), 1u);

    DocChild* pDragged = m_pFrame->NewDoc(_T("B"), NULL);
    Area().RefreshTabGroups(TRUE);
    m_pFrame->RecalcLayout();
    ASSERT_EQ(pGroup->GetTabsNum(), 2);
    ASSERT_EQ(pGroup->GetActiveWnd(), pDragged);
    CRect rectBefore;
    pGroup->GetWindowRect(rectBefore);
    pGroup->SetCapture();
    EXPECT_EQ(Area().SendMessage(QVTM_ON_TABGROUPMOUSEMOVE, 0, PointParam(ptZone)), 1);
    EXPECT_EQ(Area().m_rectPreview,
              CRect(rectBefore.right - rectBefore.Width() / 2, rectBefore.top, rectBefore.right, rectBefore.bottom));
    ReleaseCapture();
    Area().SendMessage(QVTM_ON_MOVETABCOMPLETE, (WPARAM)pGroup->GetSafeHwnd(), PointParam(ptZone));

    ASSERT_EQ(Groups().size(), 2u);
    EXPECT_EQ(Area().m_nArrangement, 1);
    EXPECT_EQ(Groups()[0]->m_nResizeSide, 1);
    EXPECT_EQ(Groups()[1]->m_nResizeSide, 0);
    EXPECT_EQ(Groups()[0]->GetTabWnd(0), pOnly);
    EXPECT_EQ(Groups()[1]->GetTabWnd(0), pDragged);
    EXPECT_EQ(pDragged->m_pRelatedTabGroup, Groups()[1]);
    EXPECT_EQ(Area().GetActiveGroup(), Groups()[1]);
    CRect rectLeft, rectRight;
    Groups()[0]->GetWindowRect(rectLeft);
    Groups()[1]->GetWindowRect(rectRight);
    EXPECT_EQ(rectLeft.right, rectRight.left);
    EXPECT_EQ(rectLeft.left, rectBefore.left);
    EXPECT_EQ(rectRight.right, rectBefore.right);
}

// A tab dropped on another group's strip moves there with its colour; its group, now empty,
// goes and the neighbour takes its room.
TEST_F(MDITabsTest, DropOnAnotherStripMovesTheTabWithItsColour)
{
    EnableGroups();
    std::vector<DocChild*> children = {m_pFrame->NewDoc(_T("A"), NULL), m_pFrame->NewDoc(_T("B"), NULL)};
    Area().RefreshTabGroups(TRUE);
    SplitAfter(children, 1);
    ASSERT_EQ(Groups().size(), 2u);
    CQVTPTabWnd* pSource = Groups()[0];
    CQVTPTabWnd* pTarget = Groups()[1];
    pSource->SetTabBkColor(0, RGB(10, 20, 30));
    CRect rectAll;
    Area().GetClientRect(rectAll);

    // The middle of the target's strip, in the source's coordinates.
    CRect rectStrip;
    pTarget->GetTabsRect(rectStrip);
    CPoint pt(rectStrip.left + 5, rectStrip.CenterPoint().y);
    pTarget->ClientToScreen(&pt);
    pSource->ScreenToClient(&pt);
    pSource->SetCapture();
    EXPECT_EQ(Area().SendMessage(QVTM_ON_TABGROUPMOUSEMOVE, 0, PointParam(pt)), 1);
    CRect rectTargetArea = pTarget->m_rectWndArea;
    pTarget->ClientToScreen(rectTargetArea);
    EXPECT_EQ(Area().m_rectPreview, rectTargetArea);
    ReleaseCapture();
    Area().SendMessage(QVTM_ON_MOVETABCOMPLETE, (WPARAM)pSource->GetSafeHwnd(), PointParam(pt));

    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Groups()[0], pTarget);
    EXPECT_EQ(Labels(pTarget), (std::vector<CString>{_T("B"), _T("A")}));
    EXPECT_EQ(pTarget->GetTabBkColor(1), RGB(10, 20, 30));
    EXPECT_EQ(InClient(pTarget), rectAll);
    EXPECT_EQ(Area().m_nArrangement, 0);
}

// Without a preview and with a frame that shows no menu, a drop on the own group splits it in
// halves: the right half side by side, the bottom half when the groups are stacked.
TEST_F(MDITabsTest, DropWithoutPreviewSplitsTheOwnGroupInHalves)
{
    const struct
    {
        int nArrangement;
        BOOL bVertical;
    } cases[] = {{0, TRUE}, {2, FALSE}};
    EnableGroups();
    for (const auto& c : cases)
    {
        std::vector<DocChild*> children = {m_pFrame->NewDoc(_T("A"), NULL), m_pFrame->NewDoc(_T("B"), NULL)};
        Area().RefreshTabGroups(TRUE);
        m_pFrame->RecalcLayout();
        ASSERT_EQ(Groups().size(), 1u);
        CQVTPTabWnd* pGroup = Groups().front();
        Area().m_nArrangement = c.nArrangement;
        CWnd* pMoved = pGroup->GetActiveWnd();
        CRect rectBefore;
        pGroup->GetWindowRect(rectBefore);
        const CPoint pt(rectBefore.Width() / 3, rectBefore.Height() / 3); // no zone, no strip
        Area().SendMessage(QVTM_ON_MOVETABCOMPLETE, (WPARAM)pGroup->GetSafeHwnd(), PointParam(pt));
        ASSERT_EQ(Groups().size(), 2u) << c.nArrangement;
        CRect rectNew;
        Groups()[1]->GetWindowRect(rectNew);
        CRect rectHalf = rectBefore;
        if (c.bVertical)
            rectHalf.left = rectHalf.right - rectBefore.Width() / 2;
        else
            rectHalf.top = rectHalf.bottom - rectBefore.Height() / 2;
        EXPECT_EQ(rectNew, rectHalf) << c.nArrangement;
        EXPECT_EQ(Area().m_nArrangement, c.bVertical ? 1 : 2);
        EXPECT_EQ(Groups()[1]->GetTabWnd(0), pMoved);
        for (DocChild* pChild : children)
            pChild->MDIDestroy();
        EXPECT_TRUE(Groups().empty());
    }
}

// The border between two groups moves between 40 pixels from either far edge; after a drag the
// second group starts where the first now ends. The last group has no border to drag.
TEST_F(MDITabsTest, BorderDragStaysFortyPixelsFromTheEdges)
{
    EnableGroups();
    std::vector<DocChild*> children = {m_pFrame->NewDoc(_T("A"), NULL), m_pFrame->NewDoc(_T("B"), NULL)};
    Area().RefreshTabGroups(TRUE);
    SplitAfter(children, 1);
    CQVTPTabWnd* pFirst = Groups()[0];
    CQVTPTabWnd* pSecond = Groups()[1];
    CRect rectFirst, rectSecond;
    pFirst->GetWindowRect(rectFirst);
    pSecond->GetWindowRect(rectSecond);

    CRect rectBounds;
    EXPECT_EQ(Area().SendMessage(QVTM_GETDRAGBOUNDS, (WPARAM)pFirst, (LPARAM)&rectBounds), 1);
    EXPECT_EQ(rectBounds, CRect(rectFirst.left + 40, rectFirst.top, rectSecond.right - 40, rectFirst.bottom));
    EXPECT_EQ(Area().SendMessage(QVTM_GETDRAGBOUNDS, (WPARAM)pSecond, (LPARAM)&rectBounds), 0);

    CRect rectDragged(rectFirst.left, rectFirst.top, rectFirst.left + 150, rectFirst.bottom);
    EXPECT_EQ(Area().SendMessage(QVTM_ON_DRAGCOMPLETE, (WPARAM)pFirst, (LPARAM)&rectDragged), 1);
    CRect rectAfter;
    pSecond->GetWindowRect(rectAfter);
    EXPECT_EQ(InClient(pFirst).Width(), 150);
    EXPECT_EQ(rectAfter.left, rectFirst.left + 150);
    EXPECT_EQ(rectAfter.right, rectSecond.right);
}

// Groups of widths 300 and 100 in an area that becomes 800 wide get 600 and 200; back at 400
// wide they get 300 and 100 again.
TEST_F(MDITabsTest, GroupsKeepTheirProportionsWhenTheAreaChanges)
{
    EnableGroups();
    std::vector<DocChild*> children = {m_pFrame->NewDoc(_T("A"), NULL), m_pFrame->NewDoc(_T("B"), NULL)};
    Area().RefreshTabGroups(TRUE);
    SplitAfter(children, 1);
    Groups()[0]->SetWindowPos(NULL, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    Groups()[1]->SetWindowPos(NULL, 300, 0, 100, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    const struct
    {
        int nWidth, nFirst, nSecond;
    } steps[] = {{800, 600, 200}, {400, 300, 100}};
    for (const auto& step : steps)
    {
        Area().LayoutTabGroups(CRect(0, 0, step.nWidth, 300));
        EXPECT_EQ(InClient(Groups()[0]), CRect(0, 0, step.nFirst, 300)) << step.nWidth;
        EXPECT_EQ(InClient(Groups()[1]), CRect(step.nFirst, 0, step.nWidth, 300)) << step.nWidth;
        // The children fill their group's window area.
        CRect rectArea = Groups()[1]->m_rectWndArea;
        Groups()[1]->MapWindowPoints(&Area(), rectArea);
        EXPECT_EQ(InClient(children[1]), rectArea);
    }
}

// Ctrl+F6 style stepping runs through the tabs of all groups and wraps around at both ends.
TEST_F(MDITabsTest, NextAndPreviousWindowWrapAcrossGroups)
{
    EnableGroups();
    std::vector<DocChild*> children = {m_pFrame->NewDoc(_T("A"), NULL), m_pFrame->NewDoc(_T("B"), NULL),
                                       m_pFrame->NewDoc(_T("C"), NULL)};
    Area().RefreshTabGroups(TRUE);
    SplitAfter(children, 2);
    // The windows in tab order: the first group's tabs, then the second's.
    std::vector<CWnd*> order;
    for (CQVTPTabWnd* pGroup : Groups())
        for (int i = 0; i < pGroup->GetTabsNum(); i++)
            order.push_back(pGroup->GetTabWnd(i));
    ASSERT_EQ(order.size(), 3u);
    const struct
    {
        int nFrom;
        BOOL bPrevious;
        int nTo;
    } steps[] = {{0, FALSE, 1}, {1, FALSE, 2}, {2, FALSE, 0}, {0, TRUE, 2}, {2, TRUE, 1}};
    for (const auto& step : steps)
    {
        Area().SelectChildTab(order[step.nFrom]);
        Area().SendMessage(WM_MDINEXT, (WPARAM)order[step.nFrom]->GetSafeHwnd(), step.bPrevious);
        CQVTPTabWnd* pActive = Area().GetActiveGroup();
        ASSERT_NE(pActive, nullptr);
        EXPECT_EQ(pActive->GetActiveWnd(), order[step.nTo]) << step.nFrom << (step.bPrevious ? " back" : " on");
    }
}

// Closing the last tab of the active group activates the active tab of the next group, or of
// the first group when it was the last.
TEST_F(MDITabsTest, ClosingTheLastTabOfTheActiveGroupActivatesTheNextGroup)
{
    EnableGroups();
    std::vector<DocChild*> children = {m_pFrame->NewDoc(_T("A"), NULL), m_pFrame->NewDoc(_T("B"), NULL),
                                       m_pFrame->NewDoc(_T("C"), NULL)};
    Area().RefreshTabGroups(TRUE);
    SplitAfter(children, 2); // [A B] [C]
    Area().SelectChildTab(children[0]);
    Area().SelectChildTab(children[2]);
    children[2]->MDIDestroy(); // the last group goes: the first group's active tab
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Area().GetActiveGroup(), Groups()[0]);
    EXPECT_EQ(Groups()[0]->GetActiveWnd(), children[0]);

    DocChild* pD = m_pFrame->NewDoc(_T("D"), NULL);
    Area().RefreshTabGroups(TRUE);
    SplitAfter({children[0], children[1], pD}, 1); // [A] [B D]
    Area().SelectChildTab(pD);
    Area().SelectChildTab(children[0]);
    children[0]->MDIDestroy();
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Area().GetActiveGroup(), Groups()[0]);
    EXPECT_EQ(Groups()[0]->GetActiveWnd(), pD);
}

// A group whose last tab went is destroyed once the messages in hand are done, unless new
// groups reuse dropped ones: then the next split takes it again. Splitting and closing again
// and again leaves the one live group and nothing hidden behind it.
TEST_F(MDITabsTest, ADroppedGroupGoesUnlessGroupsAreReused)
{
    for (const BOOL bReuse : {FALSE, TRUE})
    {
        CQVTPMDITabSettings settings;
        settings.m_bReuseGroups = bReuse;
        m_pFrame->EnableMDITabbedGroups(TRUE, settings);
        std::vector<DocChild*> children = {m_pFrame->NewDoc(_T("A"), NULL), m_pFrame->NewDoc(_T("B"), NULL)};
        Area().RefreshTabGroups(TRUE);
        SplitAfter(children, 1);
        ASSERT_EQ(Groups().size(), 2u);
        const HWND hDropped = Groups()[1]->GetSafeHwnd();
        children[1]->MDIDestroy();
        ASSERT_EQ(Groups().size(), 1u);
        PumpMessages();
        EXPECT_EQ(::IsWindow(hDropped) != FALSE, bReuse != FALSE) << bReuse;

        DocChild* pC = m_pFrame->NewDoc(_T("C"), NULL);
        Area().RefreshTabGroups(TRUE);
        SplitAfter({children[0], pC}, 1);
        ASSERT_EQ(Groups().size(), 2u);
        EXPECT_EQ(Groups()[1]->GetSafeHwnd() == hDropped, bReuse != FALSE) << bReuse;
        EXPECT_EQ(Labels(Groups()[1]), std::vector<CString>{_T("C")});
        children[0]->MDIDestroy();
        pC->MDIDestroy();
        PumpMessages();
    }

    m_pFrame->EnableMDITabbedGroups(TRUE, CQVTPMDITabSettings());
    DocChild* pKept = m_pFrame->NewDoc(_T("Kept"), NULL);
    Area().RefreshTabGroups(TRUE);
    for (int i = 0; i < 25; i++)
    {
        DocChild* pOther = m_pFrame->NewDoc(_T("Other"), NULL);
        Area().RefreshTabGroups(TRUE);
        SplitAfter({pKept, pOther}, 1);
        ASSERT_EQ(Groups().size(), 2u);
        pOther->MDIDestroy();
        PumpMessages();
    }
    int nStrips = 0;
    for (CWnd* pWnd = Area().GetWindow(GW_CHILD); pWnd != NULL; pWnd = pWnd->GetWindow(GW_HWNDNEXT))
        if (DYNAMIC_DOWNCAST(CQVTPTabWnd, CWnd::FromHandlePermanent(pWnd->GetSafeHwnd())) != NULL)
            nStrips++;
    EXPECT_EQ(nStrips, 1);
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Labels(Groups()[0]), std::vector<CString>{_T("Kept")});
}

// A hidden document leaves its group's strip and comes back into the same group when shown
// again. When its group went meanwhile, it comes back into the active group.
TEST_F(MDITabsTest, AHiddenDocumentComesBackToItsGroup)
{
    EnableGroups();
    std::vector<DocChild*> children = {m_pFrame->NewDoc(_T("A"), NULL), m_pFrame->NewDoc(_T("B"), NULL),
                                       m_pFrame->NewDoc(_T("C"), NULL)};
    Area().RefreshTabGroups(TRUE);
    SplitAfter(children, 1); // [A] [B C]
    ASSERT_EQ(Groups().size(), 2u);
    CQVTPTabWnd* pSecond = Groups()[1];

    children[2]->ShowWindow(SW_HIDE);
    Area().RefreshTabGroups(FALSE);
    EXPECT_EQ(Labels(pSecond), std::vector<CString>{_T("B")});
    children[2]->ShowWindow(SW_SHOW);
    Area().RefreshTabGroups(FALSE);
    ASSERT_EQ(Groups().size(), 2u);
    EXPECT_EQ(Labels(Groups()[0]), std::vector<CString>{_T("A")});
    EXPECT_EQ(Labels(pSecond), (std::vector<CString>{_T("B"), _T("C")}));
    EXPECT_EQ(children[2]->m_pRelatedTabGroup, pSecond);

    for (DocChild* pHidden : {children[1], children[2]})
    {
        pHidden->ShowWindow(SW_HIDE);
        Area().RefreshTabGroups(FALSE);
    }
    ASSERT_EQ(Groups().size(), 1u); // the second group went with its last tab
    PumpMessages();
    children[2]->ShowWindow(SW_SHOW);
    Area().RefreshTabGroups(FALSE);
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Labels(Groups()[0]), (std::vector<CString>{_T("A"), _T("C")}));
    EXPECT_EQ(children[2]->m_pRelatedTabGroup, Groups()[0]);
}

// What the tab menu of the active child may offer.
TEST_F(MDITabsTest, AllowedGroupCommandsFollowTheGroups)
{
    EnableGroups();
    std::vector<DocChild*> children = {m_pFrame->NewDoc(_T("A"), NULL), m_pFrame->NewDoc(_T("B"), NULL),
                                       m_pFrame->NewDoc(_T("C"), NULL)};
    Area().RefreshTabGroups(TRUE);
    m_pFrame->MDIActivate(children[0]);
    EXPECT_EQ(Area().AllowedGroupCommands(), 0x03u); // one group of three: split either way
    SplitAfter(children, 2);                         // [A B] [C], side by side
    m_pFrame->MDIActivate(children[0]);
    EXPECT_EQ(Area().AllowedGroupCommands(), 0x01u | 0x08u);
    m_pFrame->MDIActivate(children[2]);
    EXPECT_EQ(Area().AllowedGroupCommands(), 0x04u);
}

// While the keyboard works in a document the tab groups are marked (the VS2012 looks draw the
// active tab in the accent colour then); the focus on a window outside the documents clears the
// mark. The application's idle update notices the focus, and a group split off later starts
// marked like the others.
TEST_F(MDITabsTest, TabGroupsAreMarkedWhileTheFocusIsInADocument)
{
    EnableGroups();
    std::vector<DocChild*> children = {m_pFrame->NewDoc(_T("A"), NULL), m_pFrame->NewDoc(_T("B"), NULL),
                                       m_pFrame->NewDoc(_T("C"), NULL)};
    Area().RefreshTabGroups(TRUE);
    CEdit outside; // a field of the frame outside the MDI area
    ASSERT_TRUE(outside.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 80, 20), m_pFrame, 0x4001));
    m_pFrame->ShowWindow(SW_SHOW);
    auto idle = [&] { m_pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE); };
    auto marks = [&] {
        std::vector<BOOL> marked;
        for (CQVTPTabWnd* pGroup : Groups())
            marked.push_back(pGroup->GetTabsValueB());
        return marked;
    };

    children[1]->SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), children[1]);
    idle();
    EXPECT_EQ(marks(), std::vector<BOOL>({TRUE}));
    SplitAfter(children, 2);
    EXPECT_EQ(marks(), std::vector<BOOL>({TRUE, TRUE}));

    outside.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &outside);
    idle();
    EXPECT_EQ(marks(), std::vector<BOOL>({FALSE, FALSE}));
    children[2]->SetFocus();
    idle();
    EXPECT_EQ(marks(), std::vector<BOOL>({TRUE, TRUE}));
    outside.DestroyWindow();
}

// Tab groups off: every child gets its caption, thick frame and system menu back.
TEST_F(MDITabsTest, GroupsOffGiveTheChildrenTheirFramesBack)
{
    EnableGroups();
    std::vector<DocChild*> children = {m_pFrame->NewDoc(_T("A"), NULL), m_pFrame->NewDoc(_T("B"), NULL)};
    Area().RefreshTabGroups(TRUE);
    for (DocChild* pChild : children)
        EXPECT_EQ(pChild->GetStyle() & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), 0u);
    m_pFrame->EnableMDITabbedGroups(FALSE, CQVTPMDITabSettings());
    for (DocChild* pChild : children)
        EXPECT_EQ(pChild->GetStyle() & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU),
                  (DWORD)(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU));
    EXPECT_FALSE(Groups().front()->IsWindowVisible());
}

// ---- saved arrangement ---------------------------------------------------------------------------

// Two groups with three tabs come back: the first tab of a document opens it, a second tab
// on the same document opens a new window on it; labels, colours, proportions, the active
// group and tab return. The object a document hands out travels along (of the declared class).
TEST_F(MDITabsTest, TabGroupsRoundTripWithTheirDocuments)
{
    EnableGroups();
    DocChild* pA = m_pFrame->NewDoc(_T("a.txt"), _T("a.txt"));
    DocChild* pA2 = m_pFrame->NewDoc(_T("a.txt"), _T("a.txt"));
    DocChild* pB = m_pFrame->NewDoc(_T("b.txt"), _T("b.txt"));
    const HWND hB = pB->GetSafeHwnd();
    Area().RefreshTabGroups(TRUE);
    SplitAfter({pA, pA2, pB}, 2); // [a a] [b]
    // The first tab's document hands out an object; the second tab is coloured and active.
    static_cast<DocChild*>(Groups()[0]->GetTabWnd(0))->m_nObject = 7;
    Groups()[0]->SetTabBkColor(1, RGB(200, 100, 50));
    Area().SelectChildTab(Groups()[0]->GetTabWnd(1));
    const std::vector<CString> firstLabels = Labels(Groups()[0]);
    CRect rectFirst = InClient(Groups()[0]), rectSecond = InClient(Groups()[1]);
    Area().m_pDocumentObjectClass = RUNTIME_CLASS(DocObject);
    ASSERT_TRUE(m_pFrame->SaveMDIState(FRAMES_TEST_SECTION));

    ASSERT_TRUE(m_pFrame->LoadMDIState(FRAMES_TEST_SECTION));
    EXPECT_FALSE(::IsWindow(hB)); // the old windows were closed
    EXPECT_EQ(m_pFrame->m_calls, (std::vector<CString>{_T("open:a.txt"), _T("new:a.txt"), _T("open:b.txt")}));
    EXPECT_EQ(m_pFrame->m_objects, (std::vector<int>{7, 0, 0}));
    m_pFrame->RecalcLayout();
    ASSERT_EQ(Groups().size(), 2u);
    EXPECT_EQ(Labels(Groups()[0]), firstLabels);
    EXPECT_EQ(Labels(Groups()[1]), (std::vector<CString>{_T("b.txt")}));
    EXPECT_EQ(Groups()[0]->GetTabBkColor(1), RGB(200, 100, 50));
    EXPECT_EQ(Area().GetActiveGroup(), Groups()[0]);
    EXPECT_EQ(Groups()[0]->GetActiveTab(), 1);
    EXPECT_EQ(Groups()[0]->m_nResizeSide, 1);
    EXPECT_EQ(Groups()[1]->m_nResizeSide, 0);
    EXPECT_NEAR(InClient(Groups()[0]).Width(), rectFirst.Width(), 1);
    EXPECT_EQ(InClient(Groups()[1]).right, rectSecond.right);
}

// A cut stream, an object of a class the application did not declare, and a stored group
// rectangle far outside the screen: the first two answer false and close what the load opened,
// the last comes back inside the client.
TEST_F(MDITabsTest, DamagedStatesAreRefusedAndRectanglesKeptInside)
{
    m_pFrame->EnableMDITabs(TRUE, FALSE, 1, FALSE, 3);
    DocChild* pA = m_pFrame->NewDoc(_T("a.txt"), _T("a.txt"));
    DocChild* pB = m_pFrame->NewDoc(_T("b.txt"), _T("b.txt"));
    Area().RefreshMDITabs(FALSE);
    pB->m_nObject = 3;
    Area().m_pDocumentObjectClass = RUNTIME_CLASS(DocObject);
    ASSERT_TRUE(m_pFrame->SaveMDIState(FRAMES_TEST_SECTION));
    std::vector<BYTE> blob = ReadState();
    ASSERT_FALSE(blob.empty());

    // Cut before the strip's rectangle: false, and the window opened for "b.txt" is gone again.
    WriteState(std::vector<BYTE>(blob.begin(), blob.end() - 8));
    m_pFrame->m_calls.clear();
    EXPECT_FALSE(m_pFrame->LoadMDIState(FRAMES_TEST_SECTION));
    EXPECT_EQ(m_pFrame->m_calls.size(), 2u);
    EXPECT_EQ(Area().m_wndTab.GetTabsNum(), 0);
    EXPECT_EQ(::GetWindow(Area().GetSafeHwnd(), GW_CHILD), (HWND)NULL);

    // An object of an undeclared class is not made.
    WriteState(blob);
    Area().m_pDocumentObjectClass = NULL;
    m_pFrame->m_calls.clear();
    EXPECT_FALSE(m_pFrame->LoadMDIState(FRAMES_TEST_SECTION));
    EXPECT_EQ(::GetWindow(Area().GetSafeHwnd(), GW_CHILD), (HWND)NULL);

    // The stored rectangle (the last 16 bytes) far off: the strip still lies inside the frame.
    std::vector<BYTE> farOff = blob;
    const int coords[4] = {-90000, -90000, 90000, 90000};
    memcpy(farOff.data() + farOff.size() - 16, coords, 16);
    WriteState(farOff);
    Area().m_pDocumentObjectClass = RUNTIME_CLASS(DocObject);
    ASSERT_TRUE(m_pFrame->LoadMDIState(FRAMES_TEST_SECTION));
    EXPECT_EQ(Area().m_wndTab.GetTabsNum(), 2);
    CRect rectFrameClient, rectStrip;
    m_pFrame->GetClientRect(rectFrameClient);
    Area().m_wndTab.GetWindowRect(rectStrip);
    m_pFrame->ScreenToClient(rectStrip);
    CRect rectInside;
    EXPECT_TRUE(rectInside.IntersectRect(rectStrip, rectFrameClient) && rectInside == rectStrip);
    (void)pA;
}

// The stored arrangement of groups, their minimum size and the zone that proposes a new group:
// values no window can have make the state damaged, and the area keeps its own. The search
// finds the three numbers by the distinct values the area saved.
TEST_F(MDITabsTest, AStoredGroupMinimumOrZoneNoWindowCanHaveIsDamaged)
{
    EnableGroups();
    std::vector<DocChild*> children = {m_pFrame->NewDoc(_T("A"), NULL), m_pFrame->NewDoc(_T("B"), NULL)};
    Area().RefreshTabGroups(TRUE);
    SplitAfter(children, 1);
    Area().m_nMinGroupSize = 41;
    Area().m_nInsertZone = 43;
    ASSERT_TRUE(m_pFrame->SaveMDIState(FRAMES_TEST_SECTION));
    const std::vector<BYTE> blob = ReadState();
    const int saved[3] = {1, 41, 43}; // side by side, minimum, zone
    auto at = std::search(blob.begin(), blob.end(), (const BYTE*)saved, (const BYTE*)saved + sizeof(saved));
    ASSERT_NE(at, blob.end());
    const size_t nOffset = at - blob.begin();
    const int nLargest = std::max(::GetSystemMetrics(SM_CXMAXTRACK), ::GetSystemMetrics(SM_CYMAXTRACK));

    const struct
    {
        int values[3];
        BOOL bTaken;
    } cases[] = {
        {{1, 41, 43}, TRUE},          {{2, 0, 0}, TRUE},           {{0, nLargest, nLargest}, TRUE},
        {{3, 41, 43}, FALSE},         {{-1, 41, 43}, FALSE},       {{1, -1, 43}, FALSE},
        {{1, (int)0x80808080, 43}, FALSE}, {{1, nLargest + 1, 43}, FALSE}, {{1, 41, -1}, FALSE},
        {{1, 41, INT_MAX}, FALSE},
    };
    for (const auto& c : cases)
    {
        Area().m_nArrangement = 1;
        Area().m_nMinGroupSize = 7;
        Area().m_nInsertZone = 9;
        std::vector<BYTE> damaged = blob;
        memcpy(damaged.data() + nOffset, c.values, sizeof(c.values));
        WriteState(damaged);
        EXPECT_EQ(m_pFrame->LoadMDIState(FRAMES_TEST_SECTION), c.bTaken) << c.values[0] << " " << c.values[1];
        const int expected[3] = {c.bTaken ? c.values[0] : 1, c.bTaken ? c.values[1] : 7, c.bTaken ? c.values[2] : 9};
        EXPECT_EQ(Area().m_nMinGroupSize, expected[1]) << c.values[1];
        EXPECT_EQ(Area().m_nInsertZone, expected[2]) << c.values[2];
        if (!c.bTaken)
            EXPECT_EQ(Area().m_nArrangement, expected[0]) << c.values[0];
    }
}

// A stored tab whose object is a reference to the object of an earlier tab (the archive's
// way of naming one object twice): both documents reopen with that one object, read once.
TEST_F(MDITabsTest, AnObjectNamedAgainReachesBothDocuments)
{
    m_pFrame->EnableMDITabs(TRUE, FALSE, 1, FALSE, 3);
    DocChild* pA = m_pFrame->NewDoc(_T("a.txt"), _T("a.txt"));
    DocChild* pB = m_pFrame->NewDoc(_T("b.txt"), _T("b.txt"));
    Area().RefreshMDITabs(FALSE);
    pA->m_nObject = 7;
    pB->m_nObject = 3;
    Area().m_pDocumentObjectClass = RUNTIME_CLASS(DocObject);
    ASSERT_TRUE(m_pFrame->SaveMDIState(FRAMES_TEST_SECTION));
    std::vector<BYTE> blob = ReadState();
    ASSERT_FALSE(blob.empty());
    // The strip lists b.txt first. The second object (a.txt's) is stored as its class (tag
    // 0x8001, the class read first) and its value 7; it becomes tag 2, the first object read
    // (0 is the null tag, 1 the class).
    const BYTE second[] = {0x01, 0x80, 0x07, 0x00, 0x00, 0x00};
    auto it = std::search(blob.begin(), blob.end(), std::begin(second), std::end(second));
    ASSERT_NE(it, blob.end());
    it = blob.erase(it + 2, it + 6);
    it[-2] = 0x02;
    it[-1] = 0x00;
    WriteState(blob);

    m_pFrame->m_calls.clear();
    m_pFrame->m_objects.clear();
    ASSERT_TRUE(m_pFrame->LoadMDIState(FRAMES_TEST_SECTION));
    EXPECT_EQ(m_pFrame->m_calls, (std::vector<CString>{_T("open:b.txt"), _T("open:a.txt")}));
    EXPECT_EQ(m_pFrame->m_objects, (std::vector<int>{3, 3}));
    EXPECT_EQ(Area().m_wndTab.GetTabsNum(), 2);
}

// Two stored groups, the stream cut where the second group's first document name begins: the
// load is refused, no empty group stays behind, and the area keeps the MDI tabs it had.
TEST_F(MDITabsTest, ARefusedArrangementLeavesNoEmptyGroupAndKeepsTheMode)
{
    EnableGroups();
    std::vector<DocChild*> children = {m_pFrame->NewDoc(_T("a"), _T("a")), m_pFrame->NewDoc(_T("b"), _T("b"))};
    Area().RefreshTabGroups(TRUE);
    SplitAfter(children, 1); // [a] [b]
    ASSERT_EQ(Groups().size(), 2u);
    ASSERT_TRUE(m_pFrame->SaveMDIState(FRAMES_TEST_SECTION));
    std::vector<BYTE> blob = ReadState();
    ASSERT_FALSE(blob.empty());
    // "b" as the archive writes a wide string: the marker, the length 1, the character.
    const BYTE nameB[] = {0xFF, 0xFE, 0xFF, 0x01, 'b', 0x00};
    auto it = std::search(blob.begin(), blob.end(), std::begin(nameB), std::end(nameB));
    ASSERT_NE(it, blob.end());
    blob.erase(it, blob.end());
    WriteState(blob);
    Area().CloseChildren(NULL);
    m_pFrame->EnableMDITabs(TRUE, FALSE, 1, FALSE, 3);
    ASSERT_FALSE(Area().IsMDITabbedGroup());

    EXPECT_FALSE(m_pFrame->LoadMDIState(FRAMES_TEST_SECTION));
    EXPECT_TRUE(Groups().empty());
    EXPECT_FALSE(Area().IsMDITabbedGroup());
    EXPECT_TRUE(Area().AreMDITabs());
    // The document the load opened is closed again (hidden spare groups may stay).
    for (HWND h = ::GetWindow(Area().GetSafeHwnd(), GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        EXPECT_EQ(DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(h)), nullptr);
}

// A stored strip one pixel wide, with the documents list and the second tab active (the
// campaign's find, reduced): the load ends, the active tab comes first in the strip's order.
TEST_F(MDITabsTest, AStripTooNarrowForItsActiveTabLoads)
{
    m_pFrame->EnableMDITabs(TRUE, FALSE, 1, FALSE, 3);
    m_pFrame->NewDoc(_T("a.txt"), _T("a.txt"));
    m_pFrame->NewDoc(_T("b.txt"), _T("b.txt"));
    Area().RefreshMDITabs(FALSE);
    Area().m_wndTab.EnableTabDocumentsMenu(TRUE);
    Area().m_wndTab.SetActiveTab(1);
    ASSERT_TRUE(m_pFrame->SaveMDIState(FRAMES_TEST_SECTION));
    std::vector<BYTE> blob = ReadState();
    ASSERT_GT(blob.size(), 16u);
    // The strip's rectangle (the last 16 bytes, screen coordinates) made one pixel wide.
    int coords[4];
    memcpy(coords, blob.data() + blob.size() - 16, 16);
    coords[2] = coords[0] + 1;
    memcpy(blob.data() + blob.size() - 16, coords, 16);
    WriteState(blob);

    ASSERT_TRUE(m_pFrame->LoadMDIState(FRAMES_TEST_SECTION));
    CQVTPTabWnd& strip = Area().m_wndTab;
    ASSERT_EQ(strip.GetTabsNum(), 2);
    EXPECT_EQ(strip.GetActiveTab(), 1);
    EXPECT_TRUE(strip.IsFirstInTabOrder(1));
}

// The arrangement saved with a docking pane shown as a document loads back with the pane in
// a document window again: the load closes the pane's window first, which hides the pane.
TEST_F(MDITabsTest, APaneShownAsADocumentComesBackFromTheSavedArrangement)
{
    m_pFrame->EnableMDITabs(TRUE, FALSE, 1, FALSE, 3);
    std::unique_ptr<CQVTPDockingControlBar> pPane(new CQVTPDockingControlBar);
    ASSERT_TRUE(pPane->CreateWithRect(_T("Station"), m_pFrame, CRect(0, 0, 180, 200), TRUE, 101,
                                      WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    pPane->EnableDocking(CBRS_ALIGN_ANY);
    pPane->DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
    m_pFrame->NewDoc(_T("a.txt"), _T("a.txt"));
    pPane->ConvertToTabbedDocument(TRUE);
    Area().RefreshMDITabs(FALSE);
    ASSERT_EQ(Area().m_wndTab.GetTabsNum(), 2);
    ASSERT_TRUE(m_pFrame->SaveMDIState(FRAMES_TEST_SECTION));

    ASSERT_TRUE(m_pFrame->LoadMDIState(FRAMES_TEST_SECTION));
    CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pPane->GetParent());
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(pChild->GetTabbedPane(), pPane.get());
    EXPECT_EQ(Area().m_wndTab.GetTabsNum(), 2);
    EXPECT_EQ(m_pFrame->m_calls, (std::vector<CString>{_T("open:a.txt")}));
    Area().CloseChildren(NULL);
    pPane->DestroyWindow();
}

// An application starts with its panes in place, docked or floating, and then loads the
// arrangement it saved, in which a pane was a document: the pane leaves its place for the
// document, so the client area takes a dock place back and no empty mini frame stays up.
TEST_F(MDITabsTest, APaneInPlaceTheArrangementShowsAsADocumentLeavesItsPlace)
{
    const auto AreaOnScreen = [this] {
        CRect rect;
        Area().GetWindowRect(rect);
        return rect;
    };
    const auto NewDockedPane = [this] {
        std::unique_ptr<CQVTPDockingControlBar> pPane(new CQVTPDockingControlBar);
        EXPECT_TRUE(pPane->CreateWithRect(_T("Station"), m_pFrame, CRect(0, 0, 180, 200), TRUE, 101,
                                          WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
        pPane->EnableDocking(CBRS_ALIGN_ANY);
        pPane->DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
        m_pFrame->RecalcLayout();
        return pPane;
    };
    m_pFrame->EnableMDITabs(TRUE, FALSE, 1, FALSE, 3);
    m_pFrame->RecalcLayout();
    const CRect rectWithoutPane = AreaOnScreen();
    {
        std::unique_ptr<CQVTPDockingControlBar> pSaved = NewDockedPane();
        pSaved->ConvertToTabbedDocument(TRUE);
        ASSERT_TRUE(m_pFrame->SaveMDIState(FRAMES_TEST_SECTION));
        Area().CloseChildren(NULL);
        pSaved->DestroyWindow();
    }

    for (const bool bFloating : {false, true})
    {
        SCOPED_TRACE(bFloating ? "floating" : "docked");
        std::unique_ptr<CQVTPDockingControlBar> pPane = NewDockedPane();
        ASSERT_GE(AreaOnScreen().left, rectWithoutPane.left + 180);
        HWND hMiniFrame = NULL;
        if (bFloating)
        {
            ASSERT_TRUE(pPane->FloatControlBar(CRect(300, 300, 500, 500), 0, TRUE));
            m_pFrame->RecalcLayout();
            ASSERT_NE(pPane->GetParentMiniFrame(), nullptr);
            hMiniFrame = pPane->GetParentMiniFrame()->GetSafeHwnd();
            ASSERT_EQ(AreaOnScreen().left, rectWithoutPane.left);
        }

        ASSERT_TRUE(m_pFrame->LoadMDIState(FRAMES_TEST_SECTION));
        PumpMessages();
        m_pFrame->RecalcLayout();
        CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pPane->GetParent());
        ASSERT_NE(pChild, nullptr);
        EXPECT_EQ(pChild->GetTabbedPane(), pPane.get());
        // (the tab strip above the documents takes its own room: only the sides are compared)
        EXPECT_EQ(AreaOnScreen().left, rectWithoutPane.left);
        EXPECT_EQ(AreaOnScreen().right, rectWithoutPane.right);
        CRect rectPane, rectChild;
        pPane->GetWindowRect(rectPane);
        pChild->GetClientRect(rectChild);
        pChild->ClientToScreen(rectChild);
        EXPECT_TRUE(rectPane == rectChild);
        if (hMiniFrame != NULL)
            EXPECT_FALSE(::IsWindow(hMiniFrame) && (::GetWindowLong(hMiniFrame, GWL_STYLE) & WS_VISIBLE) != 0);
        Area().CloseChildren(NULL);
        pPane->DestroyWindow();
        m_pFrame->RecalcLayout();
    }
}

// Plain MDI: the children come back by their documents (one without a document is not stored),
// the maximised active child is activated last and maximised again, and a stored placement
// larger than the client is brought inside it.
TEST_F(MDITabsTest, PlainMDIRoundTripRestoresTheActiveChildAndClampsPlacements)
{
    m_pFrame->m_dwChildStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
    DocChild* pA = m_pFrame->NewDoc(_T("a.txt"), _T("a.txt"));
    DocChild* pB = m_pFrame->NewDoc(_T("b.txt"), _T("b.txt"));
    m_pFrame->NewDoc(_T("c.txt"), _T("c.txt"));
    m_pFrame->NewDoc(_T("no document"), NULL);
    WINDOWPLACEMENT wp = {sizeof(wp)};
    pA->GetWindowPlacement(&wp);
    wp.rcNormalPosition = CRect(-5000, 10, 9000, 9000);
    wp.showCmd = SW_SHOWNORMAL;
    pA->SetWindowPlacement(&wp);
    m_pFrame->MDIActivate(pB);
    pB->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(m_pFrame->SaveMDIState(FRAMES_TEST_SECTION));

    ASSERT_TRUE(m_pFrame->LoadMDIState(FRAMES_TEST_SECTION));
    std::vector<CString> calls = m_pFrame->m_calls;
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<CString>{_T("new:a.txt"), _T("new:b.txt"), _T("new:c.txt")}));
    CRect rectMDI;
    Area().GetClientRect(rectMDI);
    int nLoaded = 0;
    for (HWND h = ::GetWindow(Area().GetSafeHwnd(), GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        if (DocChild* pChild = dynamic_cast<DocChild*>(CWnd::FromHandlePermanent(h)))
        {
            nLoaded++;
            WINDOWPLACEMENT wpLoaded = {sizeof(wpLoaded)};
            pChild->GetWindowPlacement(&wpLoaded);
            const CRect rectNormal(wpLoaded.rcNormalPosition);
            EXPECT_LE(rectNormal.Width(), rectMDI.Width()) << (LPCTSTR)pChild->m_strDoc;
            EXPECT_GE(rectNormal.left, 0) << (LPCTSTR)pChild->m_strDoc;
        }
    EXPECT_EQ(nLoaded, 3);
    CMDIChildWnd* pActive = m_pFrame->MDIGetActive();
    ASSERT_NE(pActive, nullptr);
    EXPECT_EQ(static_cast<DocChild*>(pActive)->m_strDoc, CString(_T("b.txt")));
    EXPECT_TRUE(pActive->IsZoomed());
}

// ---- docking panes as tabbed documents --------------------------------------------------------------

// A docking pane becomes an MDI child of its own; in tab groups its document can go back to
// being a pane (the menu bit), and goes back hidden when the child is closed.
TEST_F(MDITabsTest, DockingPaneBecomesATabbedDocumentAndReturns)
{
    EnableGroups();
    CQVTPDockingControlBar* pPane = new CQVTPDockingControlBar;
    ASSERT_TRUE(pPane->CreateWithRect(_T("Station"), m_pFrame, CRect(0, 0, 180, 200), TRUE, 101,
                                      WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    pPane->EnableDocking(CBRS_ALIGN_ANY);
    pPane->DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
    m_pFrame->RecalcLayout();

    pPane->ConvertToTabbedDocument(TRUE);
    CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pPane->GetTabbedDocumentFrame());
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(pChild->GetTabbedPane(), pPane);
    EXPECT_EQ(pPane->GetParent(), pChild);
    Area().RefreshTabGroups(TRUE);
    m_pFrame->MDIActivate(pChild);
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Labels(Groups()[0]), (std::vector<CString>{_T("Station")}));
    EXPECT_EQ(Area().AllowedGroupCommands() & 0x10u, 0x10u);

    pChild->MDIDestroy();
    EXPECT_EQ(pPane->GetParent(), m_pFrame);
    EXPECT_FALSE(pPane->IsWindowVisible());
    EXPECT_EQ(pPane->GetTabbedDocumentFrame(), nullptr);
    pPane->DestroyWindow();
    delete pPane;
}

TEST_F(MDITabsTest, TabsOfATabbedPaneBecomeTabbedDocuments)
{
    EnableGroups();
    CQVTPDockingControlBar* pFirst = new CQVTPDockingControlBar;
    CQVTPDockingControlBar* pSecond = new CQVTPDockingControlBar;
    ASSERT_TRUE(pFirst->CreateWithRect(_T("Station"), m_pFrame, CRect(0, 0, 180, 200), TRUE, 101,
                                       WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    ASSERT_TRUE(pSecond->CreateWithRect(_T("Probes"), m_pFrame, CRect(0, 0, 180, 200), TRUE, 102,
                                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    pFirst->EnableDocking(CBRS_ALIGN_ANY);
    pSecond->EnableDocking(CBRS_ALIGN_ANY);
    pFirst->DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
    CQVTPDockingControlBar* pTabbedBar = NULL;
    ASSERT_EQ(pSecond->AttachToTabWnd(pFirst, 0, TRUE, &pTabbedBar), pSecond);
    CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pTabbedBar);
    ASSERT_NE(pTabbed, nullptr);
    ASSERT_EQ(pTabbed->GetTabsNum(), 2);
    m_pFrame->RecalcLayout();

    // The active tab (the one attached last) alone becomes a document; the other stays a tab.
    pTabbed->ConvertToTabbedDocument(TRUE);
    CQVTPMDIChildWnd* pSecondChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pSecond->GetTabbedDocumentFrame());
    ASSERT_NE(pSecondChild, nullptr);
    EXPECT_EQ(pSecond->GetParent(), pSecondChild);
    EXPECT_EQ(pFirst->GetTabbedDocumentFrame(), nullptr);
    ASSERT_TRUE(::IsWindow(pTabbed->GetSafeHwnd()));
    EXPECT_EQ(pTabbed->GetTabsNum(), 1);
    EXPECT_EQ(pTabbed->GetTabBar(0, TRUE), pFirst);

    // Through the remaining pane every visible tab goes.
    pFirst->ConvertToTabbedDocument(FALSE);
    CQVTPMDIChildWnd* pFirstChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pFirst->GetTabbedDocumentFrame());
    ASSERT_NE(pFirstChild, nullptr);
    EXPECT_EQ(pFirst->GetParent(), pFirstChild);
    Area().RefreshTabGroups(TRUE);
    ASSERT_EQ(Groups().size(), 1u);
    std::vector<CString> labels = Labels(Groups()[0]);
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<CString>{_T("Probes"), _T("Station")}));

    pSecondChild->MDIDestroy();
    pFirstChild->MDIDestroy();
    for (CQVTPDockingControlBar* pPane : {pFirst, pSecond})
    {
        EXPECT_EQ(pPane->GetTabbedDocumentFrame(), nullptr);
        pPane->DestroyWindow();
        delete pPane;
    }
}

// ---- taskbar tabs ----------------------------------------------------------------------------------

namespace
{
// The bitmaps handed to the system are captured instead: width, height, centre pixel.
struct CapturedBitmap
{
    int cx = 0, cy = 0;
    COLORREF clrCentre = CLR_INVALID;
    int nCalls = 0;
};
CapturedBitmap s_captured;

HRESULT WINAPI CaptureThumbnail(HWND, HBITMAP hBitmap, DWORD)
{
    s_captured.nCalls++;
    BITMAP bm = {};
    ::GetObject(hBitmap, sizeof(bm), &bm);
    s_captured.cx = bm.bmWidth;
    s_captured.cy = bm.bmHeight;
    HDC hDC = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    s_captured.clrCentre = ::GetPixel(hDC, bm.bmWidth / 2, bm.bmHeight / 2);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    return S_OK;
}

// A view that draws its own preview: red in the requested size, blue around it.
class SelfDrawnView : public CWnd
{
public:
    BOOL m_bAtSize = TRUE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTM_ON_PREPARE_TASKBAR_PREVIEW)
        {
            CQVTPTaskbarPreviewInfo* pInfo = reinterpret_cast<CQVTPTaskbarPreviewInfo*>(lParam);
            HDC hDC = (HDC)wParam;
            HBRUSH hBlue = ::CreateSolidBrush(RGB(0, 0, 255)), hRed = ::CreateSolidBrush(RGB(255, 0, 0));
            ::FillRect(hDC, &pInfo->rectView, hBlue);
            const CRect rectAtSize(0, 0, pInfo->cx, pInfo->cy);
            ::FillRect(hDC, rectAtSize, hRed);
            ::DeleteObject(hBlue);
            ::DeleteObject(hRed);
            pInfo->bDrawnAtSize = m_bAtSize;
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A rich edit view that notes the formatting requests it gets.
class RichView : public CCtrlView
{
public:
    RichView() : CCtrlView(_T("RichEdit20W"), WS_CHILD | WS_VISIBLE | ES_MULTILINE) {}
    std::vector<std::pair<WPARAM, LPARAM>> m_formatRanges;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == EM_FORMATRANGE)
            m_formatRanges.push_back({wParam, lParam});
        return CCtrlView::WindowProc(message, wParam, lParam);
    }
};

class TaskbarTest : public MDITabsTest
{
protected:
    void SetUp() override
    {
        m_bWin7 = qvtpGlobalData.IsWin7Plus;
        m_pfnThumbnail = qvtpGlobalData.pfnDwmSetIconicThumbnail;
        qvtpGlobalData.IsWin7Plus = TRUE;
        qvtpGlobalData.pfnDwmSetIconicThumbnail = CaptureThumbnail;
        s_captured = CapturedBitmap();
        MDITabsTest::SetUp();
    }
    void TearDown() override
    {
        MDITabsTest::TearDown();
        qvtpGlobalData.IsWin7Plus = m_bWin7;
        qvtpGlobalData.pfnDwmSetIconicThumbnail = m_pfnThumbnail;
    }
    BOOL m_bWin7 = FALSE;
    HRESULT(WINAPI* m_pfnThumbnail)(HWND, HBITMAP, DWORD) = NULL;
};
} // namespace

// A child without a system menu stands on the taskbar through its proxy window; one with a
// system menu does not, and a child that gets one loses its proxy.
TEST_F(TaskbarTest, OnlyChildrenWithoutSystemMenuGetAProxy)
{
    DocChild* pTabbed = m_pFrame->NewDoc(_T("Strip"), NULL);
    m_pFrame->m_dwChildStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
    DocChild* pPlain = m_pFrame->NewDoc(_T("Trend"), NULL);
    const HWND hProxy = pTabbed->GetTaskbarProxyHwnd();
    ASSERT_NE(hProxy, (HWND)NULL);
    EXPECT_EQ((DWORD)::GetWindowLong(hProxy, GWL_EXSTYLE) & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW),
              (DWORD)(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW));
    CRect rectProxy;
    ::GetWindowRect(hProxy, rectProxy);
    // Off screen (the system may widen a captioned window to its minimum size).
    EXPECT_EQ(rectProxy.TopLeft(), CPoint(-32000, -32000));
    EXPECT_EQ(pPlain->GetTaskbarProxyHwnd(), (HWND)NULL);
    pTabbed->ModifyStyle(0, WS_SYSMENU);
    EXPECT_FALSE(::IsWindow(hProxy));
    EXPECT_EQ(pTabbed->GetTaskbarProxyHwnd(), (HWND)NULL);
}

// The thumbnail keeps the view's aspect inside the requested size; a tiny view still gives one
// of at least 5 x 5.
TEST_F(TaskbarTest, ThumbnailSizesFollowTheViewsAspect)
{
    const struct
    {
        CSize sizeView, sizeRequested, sizeExpected;
    } cases[] = {
        {CSize(400, 400), CSize(200, 100), CSize(100, 100)},
        {CSize(300, 100), CSize(150, 150), CSize(150, 50)},
        {CSize(1, 1), CSize(3, 3), CSize(5, 5)},
    };
    DocChild* pChild = m_pFrame->NewDoc(_T("Strip"), NULL);
    CWnd view;
    ASSERT_TRUE(view.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pChild, AFX_IDW_PANE_FIRST));
    const HWND hProxy = pChild->GetTaskbarProxyHwnd();
    ASSERT_NE(hProxy, (HWND)NULL);
    for (const auto& c : cases)
    {
        view.SetWindowPos(NULL, 0, 0, c.sizeView.cx, c.sizeView.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        s_captured = CapturedBitmap();
        ::SendMessage(hProxy, 0x323, 0, MAKELPARAM(c.sizeRequested.cy, c.sizeRequested.cx));
        EXPECT_EQ(s_captured.nCalls, 1);
        EXPECT_EQ(CSize(s_captured.cx, s_captured.cy), c.sizeExpected) << c.sizeView.cx << "x" << c.sizeView.cy;
    }
}

// A view that drew its picture at the requested size is copied as it is; otherwise its whole
// picture is scaled down.
TEST_F(TaskbarTest, PictureDrawnAtSizeIsCopiedWithoutScaling)
{
    DocChild* pChild = m_pFrame->NewDoc(_T("Strip"), NULL);
    SelfDrawnView view;
    ASSERT_TRUE(view.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 400), pChild, AFX_IDW_PANE_FIRST));
    const struct
    {
        BOOL bAtSize;
        COLORREF clrCentre;
    } cases[] = {{TRUE, RGB(255, 0, 0)}, {FALSE, RGB(0, 0, 255)}};
    for (const auto& c : cases)
    {
        view.m_bAtSize = c.bAtSize;
        ::SendMessage(pChild->GetTaskbarProxyHwnd(), 0x323, 0, MAKELPARAM(100, 200));
        EXPECT_EQ(CSize(s_captured.cx, s_captured.cy), CSize(100, 100));
        EXPECT_EQ(s_captured.clrCentre, c.clrCentre) << c.bAtSize;
    }
}

// A rich edit view is drawn with EM_FORMATRANGE and then told to let its formatting data go.
TEST_F(TaskbarTest, RichEditPreviewFreesTheFormattingCache)
{
    HMODULE hRichEdit = ::LoadLibrary(_T("riched20.dll"));
    ASSERT_NE(hRichEdit, (HMODULE)NULL);
    DocChild* pChild = m_pFrame->NewDoc(_T("Report"), NULL);
    RichView* pView = new RichView; // deletes itself with its window
    ASSERT_TRUE(pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), pChild, AFX_IDW_PANE_FIRST));
    pView->SetWindowText(_T("Strip 4711: 3.02 mm"));
    ::SendMessage(pChild->GetTaskbarProxyHwnd(), 0x323, 0, MAKELPARAM(100, 150));
    ASSERT_EQ(pView->m_formatRanges.size(), 2u);
    EXPECT_EQ(pView->m_formatRanges[0].first, 1u);
    EXPECT_NE(pView->m_formatRanges[0].second, 0);
    EXPECT_EQ(pView->m_formatRanges[1], (std::pair<WPARAM, LPARAM>(0, 0)));
}

// The taskbar tab reads like the frame's title: the child alone without FWS_ADDTOTITLE, else
// frame and child joined by " - ", the child first with FWS_PREFIXTITLE.
TEST_F(TaskbarTest, ProxyTextFollowsTheFramesTitleStyle)
{
    const struct
    {
        DWORD dwStyle;
        LPCTSTR lpszExpected;
    } cases[] = {
        {0, _T("Strip 4711")},
        {FWS_ADDTOTITLE, _T("VORNA - Strip 4711")},
        {FWS_ADDTOTITLE | FWS_PREFIXTITLE, _T("Strip 4711 - VORNA")},
    };
    DocChild* pChild = m_pFrame->NewDoc(_T("Strip"), NULL);
    m_pFrame->SetTitle(_T("VORNA"));
    for (const auto& c : cases)
    {
        m_pFrame->ModifyStyle(FWS_ADDTOTITLE | FWS_PREFIXTITLE, c.dwStyle);
        pChild->SetWindowText(_T("Strip 4711"));
        TCHAR szText[128] = {};
        ::GetWindowText(pChild->GetTaskbarProxyHwnd(), szText, 127);
        EXPECT_STREQ(szText, c.lpszExpected);
    }
}

// A system command from the thumbnail activates its child first, except minimising.
TEST_F(TaskbarTest, SystemCommandsActivateTheChildExceptMinimise)
{
    DocChild* pFirst = m_pFrame->NewDoc(_T("First"), NULL);
    DocChild* pSecond = m_pFrame->NewDoc(_T("Second"), NULL);
    m_pFrame->MDIActivate(pSecond);
    ::SendMessage(pFirst->GetTaskbarProxyHwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pSecond);
    ::SendMessage(pFirst->GetTaskbarProxyHwnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pFirst);
}

// After a child was brought forward from the taskbar, a frame that had been minimised lays
// its client area out again; without taskbar tabs (option off, or before Windows 7) the
// message is left alone.
TEST_F(TaskbarTest, AfterTaskbarActivationAMinimisedFrameLaysOutAgain)
{
    const struct
    {
        const char* what;
        BOOL bWin7;
        BOOL bTaskbarTabs;
        bool bLaidOut;
    } cases[] = {
        {"taskbar tabs on", TRUE, TRUE, true},
        {"option off", TRUE, FALSE, false},
        {"before Windows 7", FALSE, TRUE, false},
    };
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    ASSERT_NE(pWorkspace, nullptr);
    CRect rectLaidOut;
    Area().GetWindowRect(rectLaidOut);
    m_pFrame->ScreenToClient(rectLaidOut);
    const CRect rectAside(5, 5, 55, 45);
    ASSERT_NE(rectLaidOut, rectAside);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        qvtpGlobalData.IsWin7Plus = c.bWin7;
        pWorkspace->m_bTaskbarInteraction = c.bTaskbarTabs;
        Area().SetWindowPos(NULL, rectAside.left, rectAside.top, rectAside.Width(), rectAside.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(m_pFrame->SendMessage(QVTM_ON_AFTER_TASKBAR_ACTIVATE, TRUE, 0), 0);
        CRect rect;
        Area().GetWindowRect(rect);
        m_pFrame->ScreenToClient(rect);
        EXPECT_EQ(rect, c.bLaidOut ? rectLaidOut : rectAside);
    }
    pWorkspace->m_bTaskbarInteraction = TRUE;
}
