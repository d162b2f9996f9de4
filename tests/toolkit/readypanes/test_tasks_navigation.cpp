// The tasks pane's navigation toolbar: shown above the groups for more than one page when
// forced, Back and Forward follow the history, the pages button names the page; the pages
// and history menus; the navigation commands.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "QVTPCaptionButton.h"
#include "QVTPGlobalData.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPTasksPane.h"
#include "QVTPVisualManager.h"

namespace
{
// Turns a menu into one string per item, "id:text" with a star when checked, such as
// "17024:Coils*", so that a whole menu compares in one step. It destroys the menu, so callers pass
// a freshly built one and must not use it again. A null handle gives an empty list, because the
// item count is then -1.
std::vector<std::wstring> MenuTexts(HMENU hMenu)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
    {
        // Longer texts are cut at 63 characters, which the page names here stay well below.
        TCHAR sz[64] = {};
        ::GetMenuString(hMenu, i, sz, 64, MF_BYPOSITION);
        CString str;
        str.Format(_T("%u:%s%s"), ::GetMenuItemID(hMenu, i), sz,
                   (::GetMenuState(hMenu, i, MF_BYPOSITION) & MF_CHECKED) ? _T("*") : _T(""));
        texts.push_back(str.GetString());
    }
    ::DestroyMenu(hMenu);
    return texts;
}

// A frame that handles the commands of two tasks: 100 is off and renamed, 101 on.
class CommandFrame : public CFrameWnd
{
public:
    void OnUpdateOpen(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(FALSE);
        // The part after the TAB is the shortcut; the task must show only what stands before it.
        pCmdUI->SetText(_T("Open coil\tCtrl+O"));
    }
    void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

protected:
    // The frame is a local of its test, so CFrameWnd's deletion of itself must not run.
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};

// Command 102 has no entry here, and the test uses it as the task without a handler.
BEGIN_MESSAGE_MAP(CommandFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(100, &CommandFrame::OnUpdateOpen)
    ON_UPDATE_COMMAND_UI(101, &CommandFrame::OnUpdateSave)
END_MESSAGE_MAP()

class TasksNavigation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
        CQVTPVisualManager::GetInstance();
        const CString strClass =
            AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        // The site is never shown, so its children are not visible on screen either. That is why
        // the tests look at the WS_VISIBLE style bit and not at IsWindowVisible.
        ASSERT_TRUE(site.CreateEx(0, strClass, _T("Site"), WS_POPUP, 0, 0, 600, 500, NULL, NULL));
        ASSERT_TRUE(pane.CreateWithRect(_T("Station"), &site, CRect(0, 0, 220, 300), FALSE, 321,
                                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                                        CQVTPDockingControlBar::TabStyleTabbed, CQVTPBaseControlBar::BarCanClose));
    }
    void TearDown() override
    {
        // The child goes before its parent, and both windows are gone before the member objects
        // are destructed.
        pane.DestroyWindow();
        site.DestroyWindow();
    }
    // Looks the button up afresh on each call, because EnableHistoryMenus puts objects of another
    // class under the same IDs. The first match wins and NULL means none; ID 0 would find the
    // separator, not the pages button.
    CQVTPToolbarButton* Button(UINT nID)
    {
        CQVTPTasksPaneToolBar& bar = pane.GetNavigationToolBar();
        for (int i = 0; i < bar.GetCount(); ++i)
            if (bar.GetButton(i)->m_nID == nID)
                return bar.GetButton(i);
        return NULL;
    }
    // Does not check for NULL, so it may be called only with an ID that the toolbar holds.
    BOOL Enabled(UINT nID) { return (Button(nID)->m_nStyle & CQVTPToolbarButton::StyleDisabled) == 0; }
    // The pages button shares ID 0 with the separator, so its class is what tells it apart.
    CQVTPToolbarButton* PagesButton()
    {
        CQVTPTasksPaneToolBar& bar = pane.GetNavigationToolBar();
        for (int i = 0; i < bar.GetCount(); ++i)
            if (bar.GetButton(i)->IsKindOf(RUNTIME_CLASS(CQVTPTasksPaneMenuButton)))
                return bar.GetButton(i);
        return NULL;
    }

    CWnd site;
    CQVTPTasksPane pane;
};
} // namespace

TEST_F(TasksNavigation, ToolbarHoldsTheNavigationButtonsOverTheBuiltInImages)
{
    CQVTPTasksPaneToolBar& bar = pane.GetNavigationToolBar();
    ASSERT_TRUE(bar.GetSafeHwnd() != NULL);
    // Back, Forward, Home, a separator, the pages button, Close.
    ASSERT_EQ(bar.GetCount(), 6);
    // The two zeros are the separator and the pages button; -1 in the image list marks a button
    // whose image is not compared.
    const UINT anIDs[] = {17020, 17021, 17022, 0, 0, 17023};
    const int anImages[] = {0, 1, 2, -1, -1, 3};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(bar.GetButton(i)->m_nID, anIDs[i]) << i;
        if (anImages[i] >= 0)
            EXPECT_EQ(bar.GetButton(i)->GetImage(), anImages[i]) << i;
    }
    EXPECT_TRUE(bar.GetButton(3)->m_nStyle & CQVTPToolbarButton::StyleSeparator);
    EXPECT_NE(DYNAMIC_DOWNCAST(CQVTPTasksPaneMenuButton, bar.GetButton(4)), nullptr);
    EXPECT_EQ(bar.GetButton(0)->m_strText, CString(_T("Back")));
    // The strip of four navigation images, 12 or 16 pixels square by the display.
    const int s = bar.GetImages()->GetImageSize().cx;
    EXPECT_TRUE(s == 12 || s == 16) << s;
    EXPECT_EQ(bar.GetImages()->GetCount(), 4);
    CString strTip;
    EXPECT_TRUE(bar.GetButtonTooltipText(bar.GetButton(4), strTip));
    EXPECT_EQ(strTip, CString(_T("Other Task Panes")));
    EXPECT_TRUE(bar.GetButtonTooltipText(bar.GetButton(2), strTip));
    EXPECT_EQ(strTip, CString(_T("Home")));
}

TEST_F(TasksNavigation, ShownAboveTheGroupsOnlyForMoreThanOnePage)
{
    pane.SetNavigationToolBarForced(TRUE);
    EXPECT_FALSE(pane.IsNavigationToolBarShown()) << "one page";
    EXPECT_FALSE(pane.GetNavigationToolBar().GetStyle() & WS_VISIBLE);
    // The groups' area starts at the very top while the toolbar takes no room.
    EXPECT_EQ(pane.GetTasksArea().top, 0);
    CString strText;
    pane.GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("Station")));

    // With the page the pane has from its creation, these two make three.
    pane.AddPage(_T("Coils"));
    pane.AddPage(_T("Limits"));
    ASSERT_TRUE(pane.IsNavigationToolBarShown());
    const CRect rectBar = pane.GetNavigationToolBarRect();
    EXPECT_EQ(rectBar.left, 0);
    EXPECT_EQ(rectBar.top, 0);
    // 220 is the width SetUp gave the pane: the toolbar spans all of it.
    EXPECT_EQ(rectBar.right, 220);
    EXPECT_GT(rectBar.Height(), 0);
    // The groups begin exactly where the toolbar ends, with no gap or overlap.
    EXPECT_EQ(pane.GetTasksArea().top, rectBar.bottom);
    EXPECT_TRUE(pane.GetNavigationToolBar().GetStyle() & WS_VISIBLE);
    // Not forced, docked, no tab: the caption buttons do the job.
    pane.SetNavigationToolBarForced(FALSE);
    EXPECT_FALSE(pane.IsNavigationToolBarShown());
    EXPECT_EQ(pane.GetTasksArea().top, 0);
}

TEST_F(TasksNavigation, BackAndForwardFollowTheHistoryAndThePagesButtonNamesThePage)
{
    pane.AddPage(_T("Coils"));
    pane.AddPage(_T("Limits"));
    pane.SetNavigationToolBarForced(TRUE);
    // Adding pages does not visit them: the history holds only the first page, so there is nothing
    // to go back or forward to.
    EXPECT_FALSE(Enabled(17020));
    EXPECT_FALSE(Enabled(17021));
    EXPECT_TRUE(Enabled(17022));
    EXPECT_TRUE(Enabled(17023));
    // The first page is named at creation, before the pane has its text.
    EXPECT_EQ(std::wstring(PagesButton()->m_strText.GetString()), L"Tasks Pane");

    // Visits 1, 2, 1: the history is 0 1 2 1.
    pane.SetActivePage(1);
    pane.SetActivePage(2);
    pane.SetActivePage(1);
    EXPECT_TRUE(Enabled(17020));
    EXPECT_FALSE(Enabled(17021));
    EXPECT_EQ(std::wstring(PagesButton()->m_strText.GetString()), L"Coils");
    // Nearest visit first: from the last place in 0 1 2 1, going back meets pages 2, 1 and 0. A
    // page visited twice may be listed although it is the current one, as Coils is here.
    const std::vector<std::wstring> back = {L"17020:Limits", L"17020:Coils", L"17020:Tasks Pane"};
    EXPECT_EQ(MenuTexts(pane.BuildHistoryMenu(TRUE)), back);
    EXPECT_TRUE(MenuTexts(pane.BuildHistoryMenu(FALSE)).empty());
    // Page order, not history order, with the active page checked. All items share one ID, so only
    // the index can tell which was picked.
    const std::vector<std::wstring> pages = {L"17024:Tasks Pane", L"17024:Coils*", L"17024:Limits"};
    EXPECT_EQ(MenuTexts(pane.BuildPagesMenu()), pages);

    // The commands as the toolbar sends them.
    pane.SendMessage(WM_COMMAND, 17020);
    // Back steps from the fourth place in the history to the third, which is page 2. The visit to
    // page 1 is now ahead and becomes the one Forward entry.
    EXPECT_EQ(pane.GetActivePage(), 2);
    EXPECT_TRUE(Enabled(17021));
    const std::vector<std::wstring> forward = {L"17021:Coils"};
    EXPECT_EQ(MenuTexts(pane.BuildHistoryMenu(FALSE)), forward);
    pane.SendMessage(WM_COMMAND, 17022);
    EXPECT_EQ(pane.GetActivePage(), 0);
    // A pick from the pages menu: the item's index is the page.
    CQVTPPopupMenuBar::lastCommandIndex = 2;
    // SendMessage returns after the command is handled, so the index must be set before it. The
    // handler uses the index up and resets it to -1, which the last check confirms.
    pane.SendMessage(WM_COMMAND, 17024);
    EXPECT_EQ(pane.GetActivePage(), 2);
    EXPECT_EQ(CQVTPPopupMenuBar::lastCommandIndex, -1);
}

TEST_F(TasksNavigation, HistoryMenusMakeBackAndForwardDropDowns)
{
    pane.AddPage(_T("Coils"));
    pane.EnableHistoryMenus(TRUE);
    // The cast is the test: with history menus on, the button under the Back ID is of the
    // drop-down class.
    auto* pBack = DYNAMIC_DOWNCAST(CQVTPTasksPaneHistoryButton, Button(17020));
    ASSERT_NE(pBack, nullptr);
    ASSERT_NE(DYNAMIC_DOWNCAST(CQVTPTasksPaneHistoryButton, Button(17021)), nullptr);
    pane.SetActivePage(1);
    const std::vector<std::wstring> back = {L"17020:Tasks Pane"};
    // The button's own menu matches what BuildHistoryMenu lists for Back: one visit to page 1
    // leaves page 0 behind it.
    EXPECT_EQ(MenuTexts(pBack->CreateMenu()), back);
    // Replaces the buttons again, so pBack must not be used from here on.
    pane.EnableHistoryMenus(FALSE);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CQVTPTasksPaneHistoryButton, Button(17020)), nullptr);
    EXPECT_NE(DYNAMIC_DOWNCAST(CQVTPTasksPaneNavigateButton, Button(17020)), nullptr);
}

TEST_F(TasksNavigation, TaskCommandsFollowTheirUpdateHandlers)
{
    CommandFrame frame;
    ASSERT_TRUE(frame.Create(NULL, _T("Frame"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300)));
    const int g1 = pane.AddGroup(0, _T("Files"));
    pane.AddTask(g1, _T("Open"), -1, 100);
    pane.AddTask(g1, _T("Save"), -1, 101);
    pane.AddTask(g1, _T("Print"), -1, 102);
    const int g2 = pane.AddGroup(0, _T("Other"));
    // The same command in a second group shows that the update reaches all groups and does not
    // stop at the first task found.
    pane.AddTask(g2, _T("Open too"), -1, 100);
    // A system command is never asked about.
    pane.AddTask(g2, _T("Close"), -1, 0xF060);
    // Starts as the opposite of what its handler sets, so the check below fails if the handler is
    // not asked.
    pane.GetTask(g1, 1)->m_bEnabled = FALSE;

    // TRUE also disables tasks whose command has no handler, which is what happens to 102.
    pane.OnUpdateCmdUI(&frame, TRUE);
    EXPECT_FALSE(pane.GetTask(g1, 0)->m_bEnabled);
    EXPECT_EQ(std::wstring(pane.GetTask(g1, 0)->m_strName.GetString()), L"Open coil") << "cut at the TAB";
    EXPECT_TRUE(pane.GetTask(g1, 1)->m_bEnabled);
    EXPECT_FALSE(pane.GetTask(g1, 2)->m_bEnabled) << "no handler";
    EXPECT_FALSE(pane.GetTask(g2, 0)->m_bEnabled);
    // No handler exists for 0xF060 either, yet it stays enabled even in the pass that disables
    // such tasks.
    EXPECT_TRUE(pane.GetTask(g2, 1)->m_bEnabled);
    // Without disabling for missing handlers the handlerless task is left alone.
    pane.GetTask(g1, 2)->m_bEnabled = TRUE;
    pane.OnUpdateCmdUI(&frame, FALSE);
    // The first pass had switched this task off, so it was set to TRUE by hand; this pass must not
    // touch it.
    EXPECT_TRUE(pane.GetTask(g1, 2)->m_bEnabled);
    frame.DestroyWindow();
}

TEST_F(TasksNavigation, TheFloatingFrameCarriesTheNavigationButtons)
{
    EXPECT_EQ(pane.GetMiniFrameClass(), RUNTIME_CLASS(CQVTPTaskPaneMiniFrameWnd));
    // No window is created for this frame: the caption buttons can be set up and looked up on the
    // bare object.
    CQVTPTaskPaneMiniFrameWnd frame;
    // Only the pin is asked for, yet the three navigation buttons are found afterwards: the frame
    // adds them by itself.
    frame.SetCaptionButtonFlags(CQVTPMiniFrameWnd::CaptionPin);
    EXPECT_EQ(frame.GetCaptionButtonFlags(), 0x71u);
    // Back and Forward on the left (placement 1), the menu button among the others.
    struct Case
    {
        UINT nHit;
        int nPlacement;
        LPCTSTR lpszTip;
    } cases[] = {{23, 1, _T("Back")}, {24, 1, _T("Forward")}, {25, 0, _T("Other Tasks Pane")}};
    for (const Case& c : cases)
    {
        CQVTPCaptionButton* pButton = frame.FindCaptionButton(c.nHit);
        ASSERT_NE(pButton, nullptr) << c.nHit;
        EXPECT_EQ(pButton->m_nPlacement, c.nPlacement) << c.nHit;
        EXPECT_EQ(std::wstring(CQVTPTaskPaneMiniFrameWnd::GetNavigationTip(c.nHit)), std::wstring(c.lpszTip));
        // Getting the same pointer back means that adding a button twice makes no duplicate.
        EXPECT_EQ(frame.AddCaptionButton(c.nHit), pButton) << "an existing button is reused";
    }
    EXPECT_NE(frame.FindCaptionButton(9), nullptr) << "the base's pin stays";
    CRect rectBorder;
    frame.GetBorderSize(rectBorder);
    EXPECT_EQ(rectBorder, CRect(3, 3, 3, 3));
    // A floating pane in this frame needs no toolbar of its own.
    EXPECT_FALSE(pane.NeedsNavigationToolBar());
}
