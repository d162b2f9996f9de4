// The outlook bar: page buttons around the active page, the toolbar mode with its splitter,
// page toolbar and chevron, the options dialog, and the custom pages in the settings store.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "QVTPGlobalData.h"
#include "QVTPOutlookBar.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRegistry.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

namespace
{
const TCHAR kProfile[] = _T("OutlookBarTest");
const UINT kBarID = 500;
// The toolbar strip of the toolbar mode without page icons: 16-pixel icons + 12.
const int kToolbarStrip = 16 + 12;

class VersionedWorkspace : public CQVTPWorkspace
{
public:
    VersionedWorkspace(int nMajor, int nMinor)
    {
        m_iSavedVersionMajor = nMajor;
        m_iSavedVersionMinor = nMinor;
    }
};

// A frame that notes the pages the outlook window reports as activated.
class RecordingFrame : public CFrameWnd
{
public:
    std::vector<int> activated;

protected:
    // A member of the fixture: the window goes, the object stays.
    void PostNcDestroy() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTM_ONCHANGE_ACTIVE_TAB && message != 0)
            activated.push_back(static_cast<int>(wParam));
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

std::vector<CString> MenuTexts(HMENU hMenu)
{
    std::vector<CString> texts;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
    {
        TCHAR sz[128] = {};
        ::GetMenuString(hMenu, i, sz, 128, MF_BYPOSITION);
        const UINT nID = ::GetMenuItemID(hMenu, i);
        CString str;
        str.Format(_T("%u:%s"), nID, sz);
        texts.push_back(str);
    }
    return texts;
}

class OutlookBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
        CQVTPVisualManager::GetInstance();
        qvtpGlobalData.IsImageScalingOn = FALSE;
        ASSERT_TRUE(frame.Create(NULL, _T("Frame"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 700)));
        DeleteKeys();
    }
    void TearDown() override
    {
        for (CQVTPOutlookBarPane* pPage : pages)
        {
            pPage->DestroyWindow();
            delete pPage;
        }
        pages.clear();
        frame.DestroyWindow();
        DeleteKeys();
    }
    void DeleteKeys()
    {
        CQVTPRegistry reg(FALSE, FALSE);
        reg.DeleteKey(QVTPBuildRegistryPath(_T("QVTPOutlookBars"), kProfile));
    }
    void Make(CQVTPOutlookBar& bar, BOOL bToolbarMode, int nPages)
    {
        bar.SetToolbarMode(bToolbarMode);
        ASSERT_TRUE(bar.Create(_T("Shortcuts"), &frame, CRect(0, 0, 200, 400), kBarID, WS_CHILD | WS_VISIBLE, 0));
        static LPCTSTR const kNames[] = {_T("Mail"), _T("Calendar"), _T("Contacts"), _T("Tasks"), _T("Notes"),
                                         _T("Folders"), _T("Journal")};
        for (int i = 0; i < nPages; ++i)
        {
            CQVTPOutlookBarPane* pPage = new CQVTPOutlookBarPane;
            ASSERT_TRUE(pPage->Create(&bar, 0x50402808, 600 + i));
            pPage->SetWindowText(kNames[i]);
            pages.push_back(pPage);
            bar.AddTab(pPage, TRUE, i == 0, TRUE);
        }
    }
    // Gives the outlook window a client area of cx by cy (the bar's client is the window's).
    void SetOutlookClient(CQVTPOutlookBar& bar, int cx, int cy)
    {
        CRect rectWindow, rectClient;
        bar.GetWindowRect(rectWindow);
        bar.GetClientRect(rectClient);
        bar.SetWindowPos(NULL, 0, 0, cx + rectWindow.Width() - rectClient.Width(),
                         cy + rectWindow.Height() - rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        CQVTPOutlookWnd* pOutlook = bar.GetOutlookWnd();
        pOutlook->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        pOutlook->GetClientRect(rectClient);
        ASSERT_EQ(rectClient.Size(), CSize(cx, cy));
    }
    CRect PageButton(CQVTPOutlookBar& bar, int i)
    {
        CRect rect;
        bar.GetOutlookWnd()->GetTabRect(i, rect);
        return rect;
    }
    CRect PageWindowRect(CQVTPOutlookBar& bar, int i)
    {
        CRect rect;
        bar.GetOutlookWnd()->GetTabWnd(i)->GetWindowRect(rect);
        bar.GetOutlookWnd()->ScreenToClient(rect);
        return rect;
    }

    RecordingFrame frame;
    std::vector<CQVTPOutlookBarPane*> pages;
};

TEST_F(OutlookBar, ClassicLookStacksButtonsAroundTheActivePage)
{
    CQVTPOutlookBar bar;
    Make(bar, FALSE, 3);
    CQVTPOutlookWnd* pOutlook = bar.GetOutlookWnd();
    ASSERT_NE(pOutlook, nullptr);
    const int h = pOutlook->GetTabsHeight();
    ASSERT_GT(h, 0);
    SetOutlookClient(bar, 180, 300);
    ASSERT_TRUE(pOutlook->SetActiveTab(1));

    // Client shrunk by one on every side and the page by one more at top and bottom: the
    // buttons start at y = 2 and run from x = 1 to 179 + 1.
    EXPECT_EQ(PageButton(bar, 0), CRect(1, 2, 180, 2 + h));
    EXPECT_EQ(PageButton(bar, 1), CRect(1, 2 + h, 180, 2 + 2 * h));
    // The page fills the room down to one button above the client bottom (299); the last
    // button starts one pixel below the page.
    EXPECT_EQ(pOutlook->GetPageRect(), CRect(1, 2 + 2 * h, 179, 299 - h));
    EXPECT_EQ(PageButton(bar, 2), CRect(1, 300 - h, 180, 300));
    EXPECT_EQ(PageWindowRect(bar, 1), CRect(1, 2 + 2 * h, 179, 299 - h));
    EXPECT_TRUE(pOutlook->GetCaptionRect().IsRectEmpty());
    EXPECT_TRUE(pOutlook->GetSplitterRect().IsRectEmpty());
    EXPECT_FALSE(pOutlook->GetPageToolBar().IsWindowVisible());

    // Switching shows the new page at once (no animation) and hides the old one; the
    // caption follows the page.
    ASSERT_TRUE(pOutlook->SetActiveTab(2));
    EXPECT_EQ(PageButton(bar, 2), CRect(1, 2 + 2 * h, 180, 2 + 3 * h));
    EXPECT_EQ(PageWindowRect(bar, 2), CRect(1, 2 + 3 * h, 179, 299));
    EXPECT_FALSE(pages[1]->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(pages[2]->GetStyle() & WS_VISIBLE);
    CString strCaption;
    bar.GetWindowText(strCaption);
    EXPECT_EQ(strCaption, CString(_T("Contacts")));
    // The active page and indexes out of range are refused.
    EXPECT_FALSE(pOutlook->SetActiveTab(2));
    EXPECT_FALSE(pOutlook->SetActiveTab(3));
    EXPECT_FALSE(pOutlook->SetActiveTab(-1));
}

TEST_F(OutlookBar, ToolbarModeWithSixPagesAndRoomForThree)
{
    CQVTPOutlookBar bar;
    Make(bar, TRUE, 6);
    CQVTPOutlookWnd* pOutlook = bar.GetOutlookWnd();
    const int h = pOutlook->GetTabsHeight();
    // Inner height 7h + strip: the maximum is (7h + t - h - t) / 2h = 3.
    const int cyInner = 7 * h + kToolbarStrip;
    SetOutlookClient(bar, 300, cyInner + 2);
    EXPECT_EQ(pOutlook->GetVisibleButtons(), 3);
    EXPECT_EQ(pOutlook->GetMaxVisibleButtons(), 3);
    EXPECT_FALSE(pOutlook->CanShowMoreButtons());
    EXPECT_TRUE(pOutlook->CanShowFewerButtons());

    // The splitter ends where the three buttons and the strip begin; the buttons follow it.
    const int yButtons = 1 + cyInner - 3 * h - kToolbarStrip;
    EXPECT_EQ(pOutlook->GetSplitterRect(), CRect(1, yButtons - 8, 299, yButtons));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PageButton(bar, i), CRect(1, yButtons + i * h, 300, yButtons + (i + 1) * h)) << i;
    for (int i = 3; i < 6; ++i)
        EXPECT_TRUE(PageButton(bar, i).IsRectEmpty()) << i;

    // The other three pages are icons on the toolbar, commands 61955.., then the chevron.
    CQVTPOutlookBarToolBar& toolbar = pOutlook->GetPageToolBar();
    EXPECT_TRUE(toolbar.GetStyle() & WS_VISIBLE);
    ASSERT_EQ(toolbar.GetCount(), 4);
    static LPCTSTR const kHidden[] = {_T("Tasks"), _T("Notes"), _T("Folders")};
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(toolbar.GetButton(k)->m_nID, 61955u + k);
        EXPECT_EQ(toolbar.GetButton(k)->m_strText, CString(kHidden[k]));
        EXPECT_FALSE(toolbar.GetButton(k)->Rect().IsRectEmpty()) << k;
    }
    ASSERT_NE(DYNAMIC_DOWNCAST(CQVTPOutlookCustomizeButton, toolbar.GetButton(3)), nullptr);

    // The commands of the chevron follow the counts.
    struct Probe : CCmdUI
    {
        BOOL bEnabled = -1;
        void Enable(BOOL bOn) override { bEnabled = bOn; }
    };
    Probe more, fewer;
    more.m_nID = CQVTPOutlookWnd::CmdShowMore;
    fewer.m_nID = CQVTPOutlookWnd::CmdShowFewer;
    more.DoUpdate(pOutlook, FALSE);
    fewer.DoUpdate(pOutlook, FALSE);
    EXPECT_EQ(more.bEnabled, FALSE);
    EXPECT_EQ(fewer.bEnabled, TRUE);

    // A click on an icon activates its page, checks it and tells the frame.
    EXPECT_TRUE(toolbar.OnButtonClicked(toolbar.GetButton(1)));
    EXPECT_EQ(pOutlook->GetActiveTab(), 4);
    ASSERT_EQ(frame.activated.size(), 1u);
    EXPECT_EQ(frame.activated[0], 4);
    toolbar.OnUpdateCmdUI(NULL, FALSE);
    EXPECT_TRUE(toolbar.GetButton(1)->m_nStyle & CQVTPToolbarButton::StyleChecked);
    EXPECT_FALSE(toolbar.GetButton(0)->m_nStyle & CQVTPToolbarButton::StyleChecked);
    EXPECT_FALSE(toolbar.OnButtonClicked(toolbar.GetButton(3))) << "the chevron has no page";
    CString strCaption;
    bar.GetWindowText(strCaption);
    EXPECT_EQ(strCaption, CString(_T("Notes"))) << "in toolbar mode the caption follows the page";

    // Fewer buttons: one more icon, "Show More Buttons" back on.
    pOutlook->SendMessage(WM_COMMAND, CQVTPOutlookWnd::CmdShowFewer);
    EXPECT_EQ(pOutlook->GetVisibleButtons(), 2);
    EXPECT_EQ(toolbar.GetCount(), 5);
    EXPECT_TRUE(pOutlook->CanShowMoreButtons());
}

TEST_F(OutlookBar, ChevronListsThePagesThatDoNotFitAboveItsThreeCommands)
{
    CQVTPOutlookBar bar;
    Make(bar, TRUE, 6);
    CQVTPOutlookWnd* pOutlook = bar.GetOutlookWnd();
    const int h = pOutlook->GetTabsHeight();
    struct Case
    {
        int cx;
        std::vector<CString> expected;
    } cases[] = {
        // Wide: every icon fits; only the commands.
        {300, {_T("61952:Show More Buttons"), _T("61953:Show Fewer Buttons"), _T("61954:Navigation Pane Options...")}},
        // Toolbar 60 wide, chevron 26, buttons 26 overlapping by 2: (60 - 26 + 2) / 24 = 1
        // icon fits; the last two pages go to the menu.
        {62,
         {_T("61956:Notes"), _T("61957:Folders"), _T("0:"), _T("61952:Show More Buttons"),
          _T("61953:Show Fewer Buttons"), _T("61954:Navigation Pane Options...")}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cx);
        SetOutlookClient(bar, c.cx, 7 * h + kToolbarStrip + 2);
        CQVTPOutlookBarToolBar& toolbar = pOutlook->GetPageToolBar();
        auto* pChevron = DYNAMIC_DOWNCAST(CQVTPOutlookCustomizeButton, toolbar.GetButton(toolbar.GetCount() - 1));
        ASSERT_NE(pChevron, nullptr);
        HMENU hMenu = pChevron->CreateMenu();
        ASSERT_NE(hMenu, (HMENU)NULL);
        EXPECT_EQ(MenuTexts(hMenu), c.expected);
        ::DestroyMenu(hMenu);
    }
}

TEST_F(OutlookBar, SplitterDragShowsMoreButtonsAndANewPageShowsThemAll)
{
    CQVTPOutlookBar bar;
    Make(bar, TRUE, 6);
    CQVTPOutlookWnd* pOutlook = bar.GetOutlookWnd();
    const int h = pOutlook->GetTabsHeight();
    // Room for (11h + t - h - t) / 2h = 5 buttons.
    SetOutlookClient(bar, 300, 11 * h + kToolbarStrip + 2);
    pOutlook->SetVisibleButtons(1);
    pOutlook->RecalcLayout();
    ASSERT_EQ(pOutlook->GetVisibleButtons(), 1);

    // Up by two button heights: two more buttons, the cursor rides on the new splitter.
    const CRect rectSplitter = pOutlook->GetSplitterRect();
    const CPoint ptDown(50, rectSplitter.top + 2);
    pOutlook->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDown.x, ptDown.y));
    pOutlook->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptDown.x, rectSplitter.top - 2 * h));
    EXPECT_EQ(pOutlook->GetVisibleButtons(), 3);
    EXPECT_EQ(pOutlook->GetSplitterRect().top, rectSplitter.top - 2 * h);
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    pOutlook->ScreenToClient(&ptCursor);
    EXPECT_EQ(ptCursor.y, pOutlook->GetSplitterRect().CenterPoint().y);
    // Far up: never more than there is room for, five.
    pOutlook->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptDown.x, pOutlook->GetSplitterRect().top - 20 * h));
    EXPECT_EQ(pOutlook->GetVisibleButtons(), 5);
    EXPECT_TRUE(PageButton(bar, 5).IsRectEmpty());
    EXPECT_FALSE(PageButton(bar, 4).IsRectEmpty());
    pOutlook->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDown.x, 0));
    EXPECT_NE(::GetCapture(), pOutlook->GetSafeHwnd());

    // A new page after a chosen count: all buttons again (as many as there is room for).
    pOutlook->SetVisibleButtons(2);
    pOutlook->RecalcLayout();
    CQVTPOutlookBarPane* pPage = new CQVTPOutlookBarPane;
    ASSERT_TRUE(pPage->Create(&bar, 0x50402808, 699));
    pPage->SetWindowText(_T("Journal"));
    pages.push_back(pPage);
    bar.AddTab(pPage, TRUE, FALSE, TRUE);
    EXPECT_EQ(pOutlook->GetVisibleButtons(), 5);
    EXPECT_FALSE(PageButton(bar, 4).IsRectEmpty());
}

TEST_F(OutlookBar, OptionsDialogMovesHidesAndResetsPages)
{
    CQVTPOutlookBar bar;
    Make(bar, FALSE, 3);
    CQVTPOutlookWnd* pOutlook = bar.GetOutlookWnd();
    SetOutlookClient(bar, 180, 300);
    const UINT uiFirstID = pOutlook->GetTabID(0);

    CQVTPOutlookOptionsDlg dlg(*pOutlook);
    ASSERT_TRUE(dlg.Create(CQVTPOutlookOptionsDlg::IDD, pOutlook));
    auto click = [&](UINT nID) {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)dlg.GetDlgItem(nID)->GetSafeHwnd());
    };
    auto enabled = [&](UINT nID) { return dlg.GetDlgItem(nID)->IsWindowEnabled(); };
    auto select = [&](int i) {
        dlg.m_wndList.SetCurSel(i);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CQVTPOutlookOptionsDlg::IdList, LBN_SELCHANGE),
                        (LPARAM)dlg.m_wndList.GetSafeHwnd());
    };
    auto order = [&]() {
        CString str;
        for (int i = 0; i < dlg.m_wndList.GetCount(); ++i)
        {
            CString strText;
            dlg.m_wndList.GetText(i, strText);
            str += strText + (dlg.m_wndList.GetCheck(i) ? _T("+ ") : _T("- "));
        }
        return str;
    };
    EXPECT_EQ(order(), CString(_T("Mail+ Calendar+ Contacts+ ")));
    EXPECT_EQ(dlg.m_wndList.GetCurSel(), 0);
    EXPECT_FALSE(enabled(CQVTPOutlookOptionsDlg::IdMoveUp)) << "first item";
    EXPECT_TRUE(enabled(CQVTPOutlookOptionsDlg::IdMoveDown));

    click(CQVTPOutlookOptionsDlg::IdMoveDown);
    click(CQVTPOutlookOptionsDlg::IdMoveDown);
    EXPECT_EQ(order(), CString(_T("Calendar+ Contacts+ Mail+ ")));
    EXPECT_EQ(dlg.m_wndList.GetCurSel(), 2);
    EXPECT_TRUE(enabled(CQVTPOutlookOptionsDlg::IdMoveUp));
    EXPECT_FALSE(enabled(CQVTPOutlookOptionsDlg::IdMoveDown)) << "last item";

    // Reset: the order the bar had, everything checked.
    dlg.m_wndList.SetCheck(0, 0);
    click(CQVTPOutlookOptionsDlg::IdReset);
    EXPECT_EQ(order(), CString(_T("Mail+ Calendar+ Contacts+ ")));
    // A double click toggles the selected page.
    select(1);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CQVTPOutlookOptionsDlg::IdList, LBN_DBLCLK),
                    (LPARAM)dlg.m_wndList.GetSafeHwnd());
    EXPECT_EQ(order(), CString(_T("Mail+ Calendar- Contacts+ ")));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CQVTPOutlookOptionsDlg::IdList, LBN_DBLCLK),
                    (LPARAM)dlg.m_wndList.GetSafeHwnd());

    // Contacts first and Calendar unchecked: OK reorders and hides.
    select(2);
    click(CQVTPOutlookOptionsDlg::IdMoveUp);
    click(CQVTPOutlookOptionsDlg::IdMoveUp);
    dlg.m_wndList.SetCheck(2, 0);
    EXPECT_EQ(order(), CString(_T("Contacts+ Mail+ Calendar- ")));
    click(IDOK);
    CString strLabel;
    pOutlook->GetTabLabel(0, strLabel);
    EXPECT_EQ(strLabel, CString(_T("Contacts")));
    pOutlook->GetTabLabel(1, strLabel);
    EXPECT_EQ(strLabel, CString(_T("Mail")));
    EXPECT_EQ(pOutlook->GetTabID(1), uiFirstID);
    EXPECT_FALSE(pOutlook->IsTabVisible(2));
    EXPECT_TRUE(PageButton(bar, 2).IsRectEmpty());
    dlg.DestroyWindow();
}

TEST_F(OutlookBar, OptionsResetChangesNothingWhenARememberedPageIsGone)
{
    CQVTPOutlookBar bar;
    Make(bar, FALSE, 3);
    CQVTPOutlookWnd* pOutlook = bar.GetOutlookWnd();
    bar.SaveTabOrder();
    bar.RemoveTabOfBar(pages[2]);
    CQVTPOutlookOptionsDlg dlg(*pOutlook);
    ASSERT_TRUE(dlg.Create(CQVTPOutlookOptionsDlg::IDD, pOutlook));
    dlg.m_wndList.SetCurSel(0);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CQVTPOutlookOptionsDlg::IdMoveDown, BN_CLICKED), 0);
    dlg.Reset();
    CString strText;
    dlg.m_wndList.GetText(0, strText);
    EXPECT_EQ(strText, CString(_T("Calendar")));
    EXPECT_EQ(dlg.m_wndList.GetCount(), 2);
    dlg.DestroyWindow();
}

TEST_F(OutlookBar, AcceptsPagesOnlyAndAnEmptyBarTakesAnyPane)
{
    CQVTPOutlookBar bar;
    Make(bar, FALSE, 0);
    // No page: a dragged pane becomes a page wherever it is dropped.
    EXPECT_EQ(bar.GetDockingStatus(CPoint(5000, 5000), 5), 3);
    CQVTPOutlookBarPane page;
    CQVTPTabbedControlBar other;
    EXPECT_TRUE(bar.CanAcceptBar(&page));
    EXPECT_FALSE(bar.CanAcceptBar(&other));
    EXPECT_FALSE(bar.CanAcceptBar(NULL));
    EXPECT_FALSE(bar.IsMovable());
    EXPECT_EQ(bar.GetBarName(), CString(_T("Shortcuts")));
    bar.SetToolbarMode(TRUE);
    EXPECT_FALSE(bar.CanAcceptBar(&page)) << "toolbar mode accepts nothing";
    EXPECT_FALSE(bar.ShouldSaveTabsState());
    EXPECT_FALSE(bar.CanDetachTabs());
}

TEST_F(OutlookBar, StateKeysTellIndexesApart)
{
    CQVTPOutlookBar bar;
    Make(bar, FALSE, 0);
    const CString strPath = QVTPBuildRegistryPath(_T("QVTPOutlookBars"), kProfile);
    EXPECT_EQ(bar.StateKey(kProfile, -1, -1), strPath + _T("QVTPOutlookBar-500"));
    EXPECT_EQ(bar.StateKey(kProfile, 7, 0x1a), strPath + _T("sQVTPOutlookBar-71a"));
    EXPECT_NE(bar.StateKey(kProfile, 7, 1), bar.StateKey(kProfile, 7, 2));
}

TEST_F(OutlookBar, CustomPagesRoundTripAndTheButtonCountIsGatedByVersion)
{
    {
        CQVTPOutlookBar saved;
        Make(saved, FALSE, 1);
        ASSERT_NE(saved.CreateCustomPage(_T("Reports"), 701), nullptr);
        ASSERT_NE(saved.CreateCustomPage(_T("Limits"), 702), nullptr);
        saved.GetOutlookWnd()->SetVisibleButtons(2);
        EXPECT_TRUE(saved.SaveState(kProfile));
        saved.DestroyWindow();
    }
    struct Case
    {
        int nMajor, nMinor;
        BOOL bCount;
    } cases[] = {
        {6, 70, FALSE}, // 0x60700: up to 0x6070F there is no count
        {6, 71, TRUE},  // 0x60710
        {7, 0, FALSE},  // 0x70000: excluded
        {22, 10, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nMajor << "." << c.nMinor);
        VersionedWorkspace workspace(c.nMajor, c.nMinor);
        CQVTPOutlookBar bar;
        Make(bar, FALSE, 0);
        EXPECT_EQ(bar.LoadState(kProfile), c.bCount);
        CQVTPOutlookWnd* pOutlook = bar.GetOutlookWnd();
        EXPECT_EQ(pOutlook->GetVisibleButtons(), c.bCount ? 2 : -1);
        ASSERT_EQ(bar.GetCustomPages().GetCount(), 2);
        ASSERT_EQ(pOutlook->GetTabsNum(), 2);
        CString strLabel;
        pOutlook->GetTabLabel(0, strLabel);
        EXPECT_EQ(strLabel, CString(_T("Reports")));
        pOutlook->GetTabLabel(1, strLabel);
        EXPECT_EQ(strLabel, CString(_T("Limits")));
        EXPECT_EQ(pOutlook->GetTabWnd(1)->GetDlgCtrlID(), 702);
        bar.DestroyWindow();
    }
}

TEST_F(OutlookBar, DamagedCustomPagesMakeNoPhantomPages)
{
    VersionedWorkspace workspace(22, 10);
    const CString strKey = QVTPBuildRegistryPath(_T("QVTPOutlookBars"), kProfile) + _T("QVTPOutlookBar-500");
    auto write = [&](const std::vector<BYTE>& value) {
        CQVTPRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(strKey));
        ASSERT_TRUE(reg.WriteBinary(_T("QVTPOutlookCustomPages"), value.data(), (UINT)value.size()));
    };
    // A count of a million in eight bytes: nothing is made.
    write({0x40, 0x42, 0x0F, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
    {
        CQVTPOutlookBar bar;
        Make(bar, FALSE, 0);
        EXPECT_FALSE(bar.LoadState(kProfile));
        EXPECT_EQ(bar.GetCustomPages().GetCount(), 0);
        EXPECT_EQ(bar.GetOutlookWnd()->GetTabsNum(), 0);
        bar.DestroyWindow();
    }
    // Two pages announced, the second cut off after its id: the first stays, the count
    // behind them is never read.
    write({0x02, 0, 0, 0, 0xBD, 0x02, 0, 0, 0x01, 'A', 0xBE, 0x02, 0, 0});
    {
        CQVTPOutlookBar bar;
        Make(bar, FALSE, 0);
        EXPECT_FALSE(bar.LoadState(kProfile));
        ASSERT_EQ(bar.GetCustomPages().GetCount(), 1);
        EXPECT_EQ(bar.GetOutlookWnd()->GetTabWnd(0)->GetDlgCtrlID(), 701);
        EXPECT_EQ(bar.GetOutlookWnd()->GetVisibleButtons(), -1);
        bar.DestroyWindow();
    }
    // A page stored with the id -1, which no tab takes: the page is not made, the one after
    // it is.
    write({0x02, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 'A', 0xBE, 0x02, 0, 0, 0x01, 'B', 0x02, 0, 0, 0});
    {
        CQVTPOutlookBar bar;
        Make(bar, FALSE, 0);
        EXPECT_TRUE(bar.LoadState(kProfile));
        ASSERT_EQ(bar.GetCustomPages().GetCount(), 1);
        ASSERT_EQ(bar.GetOutlookWnd()->GetTabsNum(), 1);
        EXPECT_EQ(bar.GetOutlookWnd()->GetTabWnd(0)->GetDlgCtrlID(), 702);
        bar.DestroyWindow();
    }
}

TEST_F(OutlookBar, SaveStateReportsAFailedWrite)
{
    CQVTPOutlookBar bar;
    Make(bar, FALSE, 0);
    ASSERT_NE(bar.CreateCustomPage(_T("Reports"), 701), nullptr);
    // A section path no key can have (an empty key name in the middle).
    EXPECT_FALSE(bar.SaveState(_T("\\\\")));
}

TEST_F(OutlookBar, ScrollButtonsSitOnTheActiveAndNextPageButtons)
{
    CQVTPOutlookBar bar;
    Make(bar, FALSE, 3);
    CQVTPOutlookWnd* pOutlook = bar.GetOutlookWnd();
    const int h = pOutlook->GetTabsHeight();
    SetOutlookClient(bar, 180, 300);
    pOutlook->ShowScrollButtons(TRUE, FALSE, TRUE);
    auto windowRect = [&](CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(rect);
        pOutlook->ScreenToClient(rect);
        return rect;
    };
    EXPECT_TRUE(pOutlook->GetScrollUpButton().GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pOutlook->GetScrollUpButton().IsWindowEnabled());
    EXPECT_TRUE(pOutlook->GetScrollDownButton().IsWindowEnabled());
    EXPECT_EQ(windowRect(pOutlook->GetScrollUpButton()), CRect(180 - h, 2, 180, 2 + h));
    // The next page's button is the first one below the page: 300 - 2h to 300 - h.
    EXPECT_EQ(windowRect(pOutlook->GetScrollDownButton()), CRect(180 - h, 300 - 2 * h, 180, 300 - h));
    // The last page active: the page loses a button height, the down button sits in the
    // bottom right corner.
    ASSERT_TRUE(pOutlook->SetActiveTab(2));
    EXPECT_EQ(pOutlook->GetPageRect().bottom, 299 - h);
    EXPECT_EQ(windowRect(pOutlook->GetScrollDownButton()), CRect(179 - h, 299 - h, 179, 299));
    // Toolbar mode has none.
    bar.SetToolbarMode(TRUE);
    pOutlook->ShowScrollButtons(TRUE, TRUE, TRUE);
    EXPECT_FALSE(pOutlook->GetScrollUpButton().GetStyle() & WS_VISIBLE);
}
} // namespace

namespace
{
// Works the options dialog once its modal loop runs: Calendar up to the top, Contacts
// unchecked, then the button to close it with. What the list showed on opening is kept.
struct OptionsDriver
{
    UINT nCloseWith = IDOK;
    CString strOnOpen;
    int nWaits = 0;
};
OptionsDriver g_driver;

BOOL CALLBACK FindOptionsDialog(HWND hWnd, LPARAM lParam)
{
    if (::GetDlgItem(hWnd, CQVTPOutlookOptionsDlg::IdList) == NULL)
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

void CALLBACK DriveOptions(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    HWND hDlg = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindOptionsDialog, reinterpret_cast<LPARAM>(&hDlg));
    auto* pDlg = dynamic_cast<CQVTPOutlookOptionsDlg*>(CWnd::FromHandlePermanent(hDlg));
    if (pDlg == NULL)
    {
        if (++g_driver.nWaits > 200)
            ::KillTimer(NULL, idEvent);
        return;
    }
    ::KillTimer(NULL, idEvent);
    CCheckListBox& list = pDlg->m_wndList;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CString strText;
        list.GetText(i, strText);
        g_driver.strOnOpen += strText + (list.GetCheck(i) ? _T("+ ") : _T("- "));
    }
    auto command = [&](UINT nID, UINT nCode, HWND hCtrl) {
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, nCode), reinterpret_cast<LPARAM>(hCtrl));
    };
    list.SetCurSel(1);
    command(CQVTPOutlookOptionsDlg::IdList, LBN_SELCHANGE, list.GetSafeHwnd());
    command(CQVTPOutlookOptionsDlg::IdMoveUp, BN_CLICKED, pDlg->GetDlgItem(CQVTPOutlookOptionsDlg::IdMoveUp)->GetSafeHwnd());
    list.SetCheck(2, 0);
    command(g_driver.nCloseWith, BN_CLICKED, pDlg->GetDlgItem(g_driver.nCloseWith)->GetSafeHwnd());
}
} // namespace

TEST_F(OutlookBar, TheOptionsCommandRunsTheDialogModallyAndOnlyOKChangesTheBar)
{
    struct Case
    {
        UINT nCloseWith;
        LPCTSTR lpszLabels; // in tab order, hidden ones marked '-'
    } cases[] = {
        {IDCANCEL, _T("Mail+ Calendar+ Contacts+ ")},
        {IDOK, _T("Calendar+ Mail+ Contacts- ")},
    };
    CQVTPOutlookBar bar;
    Make(bar, FALSE, 3);
    CQVTPOutlookWnd* pOutlook = bar.GetOutlookWnd();
    SetOutlookClient(bar, 180, 300);
    for (const Case& c : cases)
    {
        g_driver = OptionsDriver();
        g_driver.nCloseWith = c.nCloseWith;
        const UINT_PTR nTimer = ::SetTimer(NULL, 0, 50, DriveOptions);
        ASSERT_NE(nTimer, 0u);
        pOutlook->SendMessage(WM_COMMAND, CQVTPOutlookWnd::CmdOptions);
        ::KillTimer(NULL, nTimer);
        EXPECT_EQ(g_driver.strOnOpen, CString(_T("Mail+ Calendar+ Contacts+ "))) << c.nCloseWith;
        CString strLabels;
        for (int i = 0; i < pOutlook->GetTabsNum(); ++i)
        {
            CString strLabel;
            pOutlook->GetTabLabel(i, strLabel);
            strLabels += strLabel + (pOutlook->IsTabVisible(i) ? _T("+ ") : _T("- "));
        }
        EXPECT_EQ(strLabels, CString(c.lpszLabels)) << c.nCloseWith;
    }
    // The hidden page has no button; the two others stack from the top.
    const int h = pOutlook->GetTabsHeight();
    EXPECT_TRUE(PageButton(bar, 2).IsRectEmpty());
    EXPECT_EQ(PageButton(bar, 0), CRect(1, 2, 180, 2 + h));
}

namespace
{
// Refuses to animate page 2 and notes the pages it animated to.
class AnimatingBar : public CQVTPOutlookBar
{
public:
    BOOL CanAnimatePage(int nPage) override { return nPage != 2; }
    void OnAfterAnimation(int nPage) override { animated.push_back(nPage); }
    std::vector<int> animated;
};
} // namespace

TEST_F(OutlookBar, AClickedPageButtonSlidesToTheNewPageWhenAnimationIsOn)
{
    AnimatingBar bar;
    Make(bar, FALSE, 3);
    CQVTPOutlookWnd* pOutlook = bar.GetOutlookWnd();
    SetOutlookClient(bar, 180, 300);
    // The slide needs a window on the screen.
    frame.ShowWindow(SW_SHOWNA);
    frame.UpdateWindow();
    const int h = pOutlook->GetTabsHeight();
    auto click = [&](int i) {
        const CPoint pt = PageButton(bar, i).CenterPoint();
        pOutlook->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        pOutlook->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        pOutlook->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    };
    struct Case
    {
        BOOL bOption;  // the class-wide animation option
        int nClick;    // page button clicked, -1: SetActiveTab(nActive) instead
        int nActive;
        std::vector<int> animated; // the pages animated to so far
        CRect rectPage;            // the new page, as without animation
    } cases[] = {
        {TRUE, 1, 1, {1}, CRect(1, 2 + 2 * h, 179, 299 - h)},
        {TRUE, 0, 0, {1, 0}, CRect(1, 2 + h, 179, 299 - 2 * h)},  // upwards
        {TRUE, 2, 2, {1, 0}, CRect(1, 2 + 3 * h, 179, 299)},      // refused by the bar
        {TRUE, -1, 1, {1, 0}, CRect(1, 2 + 2 * h, 179, 299 - h)}, // not a click
        {FALSE, 0, 0, {1, 0}, CRect(1, 2 + h, 179, 299 - 2 * h)}, // option off
    };
    for (const Case& c : cases)
    {
        const int nOld = pOutlook->GetActiveTab();
        CQVTPOutlookWnd::AnimationEnabled = c.bOption;
        if (c.nClick >= 0)
            click(c.nClick);
        else
            pOutlook->SetActiveTab(c.nActive);
        CQVTPOutlookWnd::AnimationEnabled = FALSE;
        EXPECT_EQ(pOutlook->GetActiveTab(), c.nActive);
        EXPECT_EQ(bar.animated, c.animated) << c.nActive;
        EXPECT_EQ(PageWindowRect(bar, c.nActive), c.rectPage) << c.nActive;
        EXPECT_TRUE(pages[c.nActive]->GetStyle() & WS_VISIBLE) << c.nActive;
        EXPECT_FALSE(pages[nOld]->GetStyle() & WS_VISIBLE) << nOld;
    }
    frame.ShowWindow(SW_HIDE);
}
