// The outlook page as a bar among bars: leaving its outlook window
// only once the pointer is out of it, going back to the outlook bar it came from, and the
// customization of its buttons (reset to the resource's buttons, merging a stored layout,
// the customize menu).
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <vector>

#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPOutlookBar.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManager.h"

namespace
{
const UINT kBarID = 510;

// Items of a button's customize menu.
enum : UINT
{
    CmdReset = 16910,
    CmdCopyImage = 16911,
    CmdDelete = 16912,
    CmdAppearance = 16913,
    CmdImage = 16914,
    CmdText = 16915,
    CmdImageAndText = 16916,
    CmdStartGroup = 16917
};

// A page whose resource buttons the test sets, as loading a toolbar resource would.
class ResourcePage : public CQVTPOutlookBarPane
{
public:
    ~ResourcePage() override
    {
        while (!m_OrigButtons.IsEmpty())
            delete m_OrigButtons.RemoveHead();
    }
    void Remember(UINT uiResID, const std::vector<UINT>& ids)
    {
        m_uiOriginalResID = uiResID;
        for (UINT nID : ids)
        {
            CQVTPOutlookButton* pButton = new CQVTPOutlookButton;
            pButton->m_nID = nID;
            pButton->m_strText.Format(_T("Item %u"), nID);
            pButton->SetImage(0);
            m_OrigButtons.AddTail(pButton);
        }
    }
    const CObList& Remembered() const { return m_OrigButtons; }
    void SetChangedMark() { m_bOriginalItemsChanged = TRUE; }
};

// The cursor the docking code reads.
class FixedCursor : public CQVTPInputSource
{
public:
    explicit FixedCursor(CPoint pt) : m_pt(pt) { CQVTPInputSource::Set(this); }
    ~FixedCursor() override { CQVTPInputSource::Set(NULL); }
    CPoint GetCursorPos() override { return m_pt; }

private:
    CPoint m_pt;
};

struct CustomizeModeOn
{
    CustomizeModeOn() { CQVTPToolBar::SetCustomizeMode(TRUE); }
    ~CustomizeModeOn() { CQVTPToolBar::SetCustomizeMode(FALSE); }
};

std::vector<UINT> Ids(const CQVTPToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(const_cast<CQVTPToolBar&>(bar).GetButton(i)->m_nID);
    return ids;
}

std::vector<UINT> ListIds(const CObList& list)
{
    std::vector<UINT> ids;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        ids.push_back(static_cast<const CQVTPToolbarButton*>(list.GetNext(pos))->m_nID);
    return ids;
}

class OutlookPageDocking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
        CQVTPVisualManager::GetInstance();
        CQVTPOutlookBarPane::ClearAll();
        ASSERT_TRUE(frame.Create(NULL, _T("Frame"), WS_OVERLAPPEDWINDOW, CRect(100, 100, 500, 600)));
        ASSERT_TRUE(bar.Create(_T("Shortcuts"), &frame, CRect(0, 0, 200, 400), kBarID, WS_CHILD | WS_VISIBLE, 0));
        ASSERT_TRUE(mail.Create(&bar, 0x50402808, 601));
        mail.SetWindowText(_T("Mail"));
        bar.AddTab(&mail, TRUE, TRUE, TRUE);
        ASSERT_TRUE(notes.Create(&bar, 0x50402808, 602));
        notes.SetWindowText(_T("Notes"));
        bar.AddTab(&notes, TRUE, FALSE, TRUE);
    }
    void TearDown() override
    {
        loose.DestroyWindow();
        notes.DestroyWindow();
        mail.DestroyWindow();
        frame.DestroyWindow();
    }
    void AddButtons(CQVTPOutlookBarPane& page, const std::vector<UINT>& ids)
    {
        for (UINT nID : ids)
            ASSERT_TRUE(page.AddButtonWithImage(0, _T("x"), nID));
    }

    class Frame : public CFrameWnd
    {
    protected:
        void PostNcDestroy() override {} // a member of the fixture
    } frame;
    CQVTPOutlookBar bar;
    ResourcePage mail;
    ResourcePage notes;
    ResourcePage loose; // a page outside any outlook bar
};

// Torn off by the mouse only once the pointer has left the outlook window; the page then
// remembers its outlook bar. Other ways of floating are not the page's to refuse.
TEST_F(OutlookPageDocking, APageLeavesItsOutlookWindowOnlyWhenThePointerHas)
{
    CRect rectOutlook;
    bar.GetOutlookWnd()->GetWindowRect(rectOutlook);
    const CPoint ptInside = rectOutlook.CenterPoint();
    const CPoint ptOutside(rectOutlook.right + 40, rectOutlook.top + 10);
    const struct
    {
        CPoint pt;
        int nMethod;
        BOOL bExpected;
        BOOL bRemembers;
    } cases[] = {
        {ptInside, 1, FALSE, FALSE}, {ptOutside, 1, TRUE, TRUE}, {ptInside, 0, TRUE, FALSE},
        {ptInside, 2, TRUE, FALSE},  {ptInside, 5, TRUE, FALSE},
    };
    for (const auto& c : cases)
    {
        mail.m_hRecentOutlookWnd = NULL;
        FixedCursor cursor(c.pt);
        EXPECT_EQ(mail.OnBeforeFloat(CRect(0, 0, 100, 100), c.nMethod), c.bExpected)
            << "method " << c.nMethod << " at " << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(mail.m_hRecentOutlookWnd, c.bRemembers ? bar.GetSafeHwnd() : NULL) << "method " << c.nMethod;
    }
}

// Back to the remembered outlook bar (method 2) or onto an outlook bar dropped on: the page
// becomes the last tab, labelled with its window text, and the active one. A dock bar or
// another kind of method never takes a page.
TEST_F(OutlookPageDocking, APageGoesBackToItsOutlookBarAsTheActiveLastTab)
{
    CQVTPBaseTabWnd* pTabs = bar.GetTabWnd();
    ASSERT_EQ(pTabs->GetTabsNum(), 2);
    ASSERT_TRUE(loose.Create(&frame, 0x50402808, 603));
    loose.SetWindowText(_T("Journal"));

    // Nothing remembered, or a method other than 2: refused, the bar unchanged.
    EXPECT_FALSE(loose.DockToDockBar(NULL, NULL, 2));
    loose.m_hRecentOutlookWnd = bar.GetSafeHwnd();
    EXPECT_FALSE(loose.DockToDockBar(NULL, NULL, 0));
    EXPECT_FALSE(loose.DockToDockBar(NULL, NULL, 1));
    EXPECT_FALSE(loose.DockToTarget(&notes));
    EXPECT_EQ(pTabs->GetTabsNum(), 2);
    EXPECT_EQ(loose.GetParent(), &frame);

    ASSERT_TRUE(loose.DockToDockBar(NULL, NULL, 2));
    ASSERT_EQ(pTabs->GetTabsNum(), 3);
    CString strLabel;
    pTabs->GetTabLabel(2, strLabel);
    EXPECT_EQ(strLabel, CString(_T("Journal")));
    EXPECT_EQ(pTabs->GetActiveTab(), 2);
    EXPECT_EQ(loose.GetParent(), pTabs);
}

TEST_F(OutlookPageDocking, APageDroppedOnAnOutlookBarBecomesItsActiveLastTab)
{
    ASSERT_TRUE(loose.Create(&frame, 0x50402808, 603));
    loose.SetWindowText(_T("Folders"));
    ASSERT_TRUE(loose.DockToTarget(&bar));
    CQVTPBaseTabWnd* pTabs = bar.GetTabWnd();
    ASSERT_EQ(pTabs->GetTabsNum(), 3);
    CString strLabel;
    pTabs->GetTabLabel(2, strLabel);
    EXPECT_EQ(strLabel, CString(_T("Folders")));
    EXPECT_EQ(pTabs->GetActiveTab(), 2);
}

// Reset: without a remembered resource nothing changes; with one the buttons become fresh
// copies of the resource's buttons, outlook buttons that know their page.
TEST_F(OutlookPageDocking, ResetGivesFreshCopiesOfTheResourceButtons)
{
    AddButtons(mail, {900, 901, 902});
    EXPECT_FALSE(mail.CanBeRestored());
    EXPECT_FALSE(mail.RestoreOriginalState());
    EXPECT_EQ(Ids(mail), (std::vector<UINT>{900, 901, 902}));

    mail.Remember(77, {7001, 7002});
    EXPECT_TRUE(mail.CanBeRestored());
    EXPECT_TRUE(mail.RestoreOriginalState());
    ASSERT_EQ(Ids(mail), (std::vector<UINT>{7001, 7002}));
    for (int i = 0; i < 2; ++i)
    {
        CQVTPOutlookButton* pButton = DYNAMIC_DOWNCAST(CQVTPOutlookButton, mail.GetButton(i));
        ASSERT_NE(pButton, nullptr) << i;
        EXPECT_EQ(pButton->m_pWndParentBar, &mail);
        EXPECT_NE(static_cast<CObject*>(pButton), mail.Remembered().GetAt(mail.Remembered().FindIndex(i)))
            << "the page holds the remembered button itself";
        CString strExpected;
        strExpected.Format(_T("Item %u"), 7001 + i);
        EXPECT_EQ(pButton->m_strText, strExpected);
    }
    // The remembered buttons stay for the next reset.
    EXPECT_EQ(ListIds(mail.Remembered()), (std::vector<UINT>{7001, 7002}));
    EXPECT_TRUE(mail.RestoreOriginalState());
    EXPECT_EQ(Ids(mail), (std::vector<UINT>{7001, 7002}));
}

// A stored layout against the resource: the same items in the same order keep the user's
// buttons; any difference restores the resource's buttons. Without a resource nothing
// happens. Each case clears the items-changed mark.
TEST_F(OutlookPageDocking, MergingAStoredLayoutRestoresThePageOnAnyDifference)
{
    const struct
    {
        const char* lpszName;
        BOOL bResource;
        std::vector<UINT> stored;
        BOOL bExpected;
        std::vector<UINT> after;
    } cases[] = {
        {"no resource", FALSE, {7001, 7002}, FALSE, {900, 901}},
        {"same items", TRUE, {7001, 7002}, FALSE, {900, 901}},
        {"other order", TRUE, {7002, 7001}, TRUE, {7001, 7002}},
        {"one more", TRUE, {7001, 7002, 7003}, TRUE, {7001, 7002}},
        {"one less", TRUE, {7001}, TRUE, {7001, 7002}},
        {"empty", TRUE, {}, TRUE, {7001, 7002}},
    };
    for (const auto& c : cases)
    {
        ResourcePage page;
        ASSERT_TRUE(page.Create(&frame, 0x50402808, 604));
        AddButtons(page, {900, 901});
        if (c.bResource)
            page.Remember(77, {7001, 7002});
        page.SetChangedMark();
        CObList stored;
        for (UINT nID : c.stored)
        {
            CQVTPOutlookButton* p = new CQVTPOutlookButton;
            p->m_nID = nID;
            stored.AddTail(p);
        }
        EXPECT_EQ(page.MergeOriginalItems(stored), c.bExpected) << c.lpszName;
        EXPECT_EQ(Ids(page), c.after) << c.lpszName;
        if (c.bResource)
        {
            EXPECT_FALSE(page.WereOriginalItemsChanged()) << c.lpszName;
        }
        while (!stored.IsEmpty())
            delete stored.RemoveHead();
        page.DestroyWindow();
    }
}

// While customizing, a page's button menu keeps only Delete.
TEST_F(OutlookPageDocking, ThePageButtonMenuKeepsOnlyDeleteWhileCustomizing)
{
    AddButtons(mail, {900, 901});
    const UINT greyed[] = {CmdImage,      CmdText,  CmdImageAndText, CmdAppearance,
                           CmdStartGroup, CmdReset, CmdCopyImage};
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    for (UINT nID : {CmdReset, CmdCopyImage, CmdDelete, CmdAppearance, CmdImage, CmdText, CmdImageAndText,
                     CmdStartGroup})
        menu.AppendMenu(MF_STRING, nID, _T("item"));
    {
        CustomizeModeOn customizing;
        EXPECT_TRUE(mail.PrepareCustomizeMenu(mail.GetButton(1), &menu));
    }
    for (UINT nID : greyed)
        EXPECT_NE(menu.GetMenuState(nID, MF_BYCOMMAND) & MF_GRAYED, 0u) << nID;
    EXPECT_EQ(menu.GetMenuState(CmdDelete, MF_BYCOMMAND) & MF_GRAYED, 0u);

    // Outside customization the page greys nothing of its own: Button Appearance stays.
    CMenu plain;
    ASSERT_TRUE(plain.CreatePopupMenu());
    plain.AppendMenu(MF_STRING, CmdAppearance, _T("item"));
    plain.AppendMenu(MF_STRING, CmdDelete, _T("item"));
    EXPECT_TRUE(mail.PrepareCustomizeMenu(mail.GetButton(1), &plain));
    EXPECT_EQ(plain.GetMenuState(CmdAppearance, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(plain.GetMenuState(CmdDelete, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

// A toolkit frame (its dock manager lists the bars) at (100, 100) with two outlook bars and a
// docking pane, client coordinates: the "Shortcuts" bar at (0, 0)-(200, 400) with the Mail
// page, a docking pane at (220, 0)-(380, 300), the "Archive" bar at (400, 0)-(560, 300).
class OutlookPageDockTarget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
        CQVTPVisualManager::GetInstance();
        CQVTPOutlookBarPane::ClearAll();
        pFrame = new CQVTPFrameWnd; // frees itself with its window
        ASSERT_TRUE(pFrame->Create(NULL, _T("Frame"), WS_OVERLAPPEDWINDOW, CRect(100, 100, 800, 700)));
        ASSERT_TRUE(shortcuts.Create(_T("Shortcuts"), pFrame, CRect(0, 0, 200, 400), kBarID, WS_CHILD | WS_VISIBLE, 0));
        ASSERT_TRUE(archive.Create(_T("Archive"), pFrame, CRect(400, 0, 560, 300), kBarID + 1, WS_CHILD | WS_VISIBLE, 0));
        ASSERT_TRUE(pane.CreateWithRect(_T("Pane"), pFrame, CRect(220, 0, 380, 300), TRUE, kBarID + 2,
                                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
        pFrame->GetDockManager()->AddControlBar(&pane);
        ASSERT_TRUE(mail.Create(&shortcuts, 0x50402808, 601));
        mail.SetWindowText(_T("Mail"));
        shortcuts.AddTab(&mail, TRUE, TRUE, TRUE);
    }
    void TearDown() override
    {
        loose.DestroyWindow();
        mail.DestroyWindow();
        pane.DestroyWindow();
        archive.DestroyWindow();
        shortcuts.DestroyWindow();
        if (pFrame != NULL)
            pFrame->DestroyWindow();
    }
    CPoint ClientToScreenPt(int x, int y) const
    {
        CPoint pt(x, y);
        pFrame->ClientToScreen(&pt);
        return pt;
    }

    CQVTPFrameWnd* pFrame = NULL;
    CQVTPOutlookBar shortcuts, archive;
    CQVTPDockingControlBar pane;
    CQVTPOutlookBarPane mail, loose;
};

// The outlook bar under the pointer, with no tolerance: its own rectangle, corners included,
// nothing beside it, and no bar of another kind.
TEST_F(OutlookPageDockTarget, TheOutlookBarUnderThePointerIsTheTarget)
{
    const struct
    {
        const char* lpszWhere;
        CPoint ptClient;
        CQVTPBaseControlBar* pExpected;
    } cases[] = {
        {"middle of Shortcuts", CPoint(100, 200), &shortcuts},
        {"top left pixel of Shortcuts", CPoint(0, 0), &shortcuts},
        {"bottom right pixel of Shortcuts", CPoint(199, 399), &shortcuts},
        {"one pixel right of Shortcuts", CPoint(200, 200), NULL},
        {"one pixel below Shortcuts", CPoint(100, 400), NULL},
        {"over the docking pane", CPoint(300, 150), NULL},
        {"middle of Archive", CPoint(480, 150), &archive},
        {"below everything", CPoint(600, 500), NULL},
    };
    for (const auto& c : cases)
    {
        FixedCursor cursor(ClientToScreenPt(c.ptClient.x, c.ptClient.y));
        CQVTPBaseControlBar* pTarget = &pane; // a wrong answer left in place shows
        EXPECT_EQ(mail.HitTestDockTarget(0, pTarget), c.pExpected != NULL) << c.lpszWhere;
        EXPECT_EQ(pTarget, c.pExpected) << c.lpszWhere;
    }
}

// A page floating in its own frame over its outlook bar: the bar under the frame is the
// target; beside the bar there is none.
TEST_F(OutlookPageDockTarget, AFloatingPageOverItsOutlookBarFindsTheBar)
{
    ASSERT_TRUE(loose.Create(pFrame, 0x50402808, 603));
    loose.SetWindowText(_T("Journal"));
    loose.m_hRecentOutlookWnd = shortcuts.GetSafeHwnd();
    CQVTPMiniFrameWnd* pMini = new CQVTPMiniFrameWnd; // frees itself with its window
    const CPoint ptOrigin = ClientToScreenPt(0, 0);
    ASSERT_TRUE(pMini->CreateEx(0, _T(""), WS_POPUP, CRect(ptOrigin + CSize(50, 100), CSize(180, 150)), pFrame));
    loose.SetParent(pMini);
    pMini->AddControlBar(&loose);
    ASSERT_EQ(loose.GetParentMiniFrame(), pMini);

    const struct
    {
        const char* lpszWhere;
        CPoint ptClient;
        CQVTPBaseControlBar* pExpected;
    } cases[] = {
        {"frame over Shortcuts", CPoint(100, 160), &shortcuts},
        {"frame beside Shortcuts", CPoint(215, 160), NULL},
    };
    for (const auto& c : cases)
    {
        FixedCursor cursor(ClientToScreenPt(c.ptClient.x, c.ptClient.y));
        CQVTPBaseControlBar* pTarget = &pane;
        EXPECT_EQ(loose.HitTestDockTarget(0, pTarget), c.pExpected != NULL) << c.lpszWhere;
        EXPECT_EQ(pTarget, c.pExpected) << c.lpszWhere;
    }
    pMini->RemoveControlBar(&loose, FALSE, FALSE);
    loose.SetParent(pFrame);
    pMini->DestroyWindow();
}

// An outlook bar that keeps to the pages it has and refuses any other.
class ClosedOutlookBar : public CQVTPOutlookBar
{
public:
    BOOL AddTab(CWnd* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE, BOOL bDetachable = TRUE) override
    {
        return m_bClosed ? FALSE : CQVTPOutlookBar::AddTab(pNewBar, bVisible, bSetActive, bDetachable);
    }
    BOOL m_bClosed = TRUE;
};

// A floating frame that counts its dock-backs (it frees itself with its window, so the count
// lives with the test).
class CountingMiniFrame : public CQVTPMiniFrameWnd
{
public:
    explicit CountingMiniFrame(int& nDockBacks) : m_nDockBacks(nDockBacks) {}
    void DockToRecentPos() override
    {
        ++m_nDockBacks;
        CQVTPMiniFrameWnd::DockToRecentPos();
    }

private:
    int& m_nDockBacks;
};

// The pointer moved, and its button pressed or let go, through the display.
void MouseAt(CPoint pt, DWORD dwButtons = 0)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = pt.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = pt.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | dwButtons;
    ::SendInput(1, &in, sizeof(in));
}

// Dispatches this thread's messages until the state holds, then those still queued; FALSE
// when it does not hold after a bound that only a broken case reaches.
BOOL PumpUntil(const std::function<BOOL()>& state)
{
    const DWORD dwStart = ::GetTickCount();
    MSG msg;
    while (!state())
    {
        if (::GetTickCount() - dwStart > 10000)
            return FALSE;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    return TRUE;
}

// A page floating in its own frame goes back to the outlook bar it came from (a double click
// on the frame's caption) or is dropped on one, and the bar refuses it: the page stays shown
// in its floating frame, which keeps it as its bar, and the bar gains no page.
TEST_F(OutlookPageDockTarget, APageTheOutlookBarRefusesStaysInItsFloatingFrame)
{
    ClosedOutlookBar closed;
    ASSERT_TRUE(closed.Create(_T("Closed"), pFrame, CRect(0, 420, 200, 560), kBarID + 3, WS_CHILD | WS_VISIBLE, 0));
    pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    const int nTabsBefore = closed.GetTabWnd()->GetTabsNum();
    const struct
    {
        const char* name;
        bool bDoubleClick;
    } cases[] = {{"double click on the floating frame's caption", true}, {"dropped on the bar", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (loose.GetSafeHwnd() == NULL) // gone with a frame in a case before
        {
            ASSERT_TRUE(loose.Create(pFrame, 0x50402808, 603));
            loose.SetWindowText(_T("Journal"));
            loose.EnableDocking(CBRS_ALIGN_ANY);
        }
        loose.m_hRecentOutlookWnd = closed.GetSafeHwnd(); // torn off from it
        int nDockBacks = 0;
        CQVTPMiniFrameWnd* pMini = new CountingMiniFrame(nDockBacks); // frees itself with its window
        const CPoint ptOrigin = ClientToScreenPt(0, 0);
        ASSERT_TRUE(pMini->CreateEx(0, _T(""), WS_POPUP, CRect(ptOrigin + CSize(300, 120), CSize(180, 150)), pFrame));
        const HWND hMini = pMini->GetSafeHwnd();
        loose.SetParent(pMini);
        pMini->AddControlBar(&loose);
        pMini->ShowWindow(SW_SHOWNOACTIVATE);
        pMini->RecalcLayout();
        pMini->UpdateWindow();

        if (c.bDoubleClick)
        {
            CRect rectWnd, rectClient;
            pMini->GetWindowRect(rectWnd);
            pMini->GetClientRect(rectClient);
            pMini->ClientToScreen(rectClient);
            ASSERT_GT(rectClient.top, rectWnd.top) << "no caption";
            const CPoint ptCaption(rectWnd.left + 30, (rectWnd.top + rectClient.top) / 2);
            MouseAt(ptCaption);
            for (int i = 0; i < 2; i++)
            {
                MouseAt(ptCaption, MOUSEEVENTF_LEFTDOWN);
                MouseAt(ptCaption, MOUSEEVENTF_LEFTUP);
            }
            ASSERT_TRUE(PumpUntil([&] { return nDockBacks > 0 || !::IsWindow(hMini); })) << "no dock-back";
        }
        else
        {
            EXPECT_FALSE(loose.DockToTarget(&closed));
            PumpUntil([] { return TRUE; }); // the frame's pending checks
        }

        EXPECT_TRUE(::IsWindow(hMini)) << "the floating frame went";
        if (!::IsWindow(hMini))
            continue;
        EXPECT_EQ(pMini->GetControlBar(), &loose);
        EXPECT_EQ(loose.GetParent(), pMini);
        EXPECT_TRUE(pMini->IsWindowVisible());
        EXPECT_TRUE(loose.IsWindowVisible());
        EXPECT_EQ(closed.GetTabWnd()->GetTabsNum(), nTabsBefore);

        pMini->RemoveControlBar(&loose, FALSE, FALSE);
        loose.SetParent(pFrame);
        pMini->DestroyWindow();
    }
    closed.DestroyWindow();
}
} // namespace
