// The tasks pane's navigation toolbar: shown above the groups for more than one page when
// forced, Back and Forward follow the history, the pages button names the page; the pages
// and history menus; the navigation commands.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "QVTPCaptionButton.h"
#include "QVTPContextMenuManager.h"
#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPTasksPane.h"
#include "QVTPVisualManager.h"

namespace
{
// "command:text" of every item, '*' marking a checked one.
std::vector<std::wstring> ItemTexts(HMENU hMenu)
{
    std::vector<std::wstring> texts;
    // An invalid menu handle has a count of -1, so the loop does not run and the result is empty,
    // the same as for a menu without items.
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
    {
        // Zeroed, so an item without text gives an empty string. Longer texts are cut to 63
        // characters.
        TCHAR sz[64] = {};
        ::GetMenuString(hMenu, i, sz, 64, MF_BYPOSITION);
        CString str;
        // A checked item "Coils" with the ID 17024 becomes "17024:Coils*", so a single string
        // comparison covers command, text and check mark.
        str.Format(_T("%u:%s%s"), ::GetMenuItemID(hMenu, i), sz,
                   (::GetMenuState(hMenu, i, MF_BYPOSITION) & MF_CHECKED) ? _T("*") : _T(""));
        texts.push_back(str.GetString());
    }
    return texts;
}

// The same of a menu made for the caller, which is destroyed.
std::vector<std::wstring> MenuTexts(HMENU hMenu)
{
    // The texts are copied out first, because the handle is no longer valid after DestroyMenu.
    std::vector<std::wstring> texts = ItemTexts(hMenu);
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
        // The text carries a shortcut after a TAB, as menu items do, so the test can see how much
        // of it a task takes over.
        pCmdUI->SetText(_T("Open coil\tCtrl+O"));
    }
    void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

protected:
    // The frame lives on the stack of its test, so the self-deletion of CFrameWnd is switched off.
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};

// There is no entry for 102 on purpose of the test below: its task stands for a command without a
// handler.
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
        // The site is created without WS_VISIBLE and never shown, so the tests look at style bits
        // of its children rather than at IsWindowVisible, which also asks about the parents.
        ASSERT_TRUE(site.CreateEx(0, strClass, _T("Site"), WS_POPUP, 0, 0, 600, 500, NULL, NULL));
        ASSERT_TRUE(pane.CreateWithRect(_T("Station"), &site, CRect(0, 0, 220, 300), FALSE, 321,
                                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                                        CQVTPDockingControlBar::TabStyleTabbed, CQVTPBaseControlBar::BarCanClose));
    }
    void TearDown() override
    {
        // The child goes before its parent, while the pane's window still exists to be destroyed.
        pane.DestroyWindow();
        site.DestroyWindow();
    }
    // Returns the first button with the ID, or NULL. The separator and the pages button share the
    // ID 0, so this cannot find the pages button; PagesButton looks for its class instead.
    CQVTPToolbarButton* Button(UINT nID)
    {
        CQVTPTasksPaneToolBar& bar = pane.GetNavigationToolBar();
        for (int i = 0; i < bar.GetCount(); ++i)
            if (bar.GetButton(i)->m_nID == nID)
                return bar.GetButton(i);
        return NULL;
    }
    // The ID must be one that is on the toolbar, since the result of Button is used without a
    // check.
    BOOL Enabled(UINT nID) { return (Button(nID)->m_nStyle & CQVTPToolbarButton::StyleDisabled) == 0; }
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
    // Both arrays run in toolbar order. The two zeros are the separator and the pages button, and
    // an image of -1 means that the image is not compared.
    const UINT anIDs[] = {17020, 17021, 17022, 0, 0, 17023};
    const int anImages[] = {0, 1, 2, -1, -1, 3};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(bar.GetButton(i)->m_nID, anIDs[i]) << i;
        if (anImages[i] >= 0)
        {
            EXPECT_EQ(bar.GetButton(i)->GetImage(), anImages[i]) << i;
        }
    }
    EXPECT_TRUE(bar.GetButton(3)->m_nStyle & CQVTPToolbarButton::StyleSeparator);
    EXPECT_NE(DYNAMIC_DOWNCAST(CQVTPTasksPaneMenuButton, bar.GetButton(4)), nullptr);
    EXPECT_EQ(bar.GetButton(0)->m_strText, CString(_T("Back")));
    // The strip of four navigation images, 12 or 16 pixels square by the display.
    const int s = bar.GetImages()->GetImageSize().cx;
    EXPECT_TRUE(s == 12 || s == 16) << s;
    // Four images match the indices 0 to 3 used above.
    EXPECT_EQ(bar.GetImages()->GetCount(), 4);
    CString strTip;
    EXPECT_TRUE(bar.GetButtonTooltipText(bar.GetButton(4), strTip));
    // The texts are compared exactly. The docked caption uses the same wording, while the floating
    // frame's tip reads "Other Tasks Pane".
    EXPECT_EQ(strTip, CString(_T("Other Task Panes")));
    EXPECT_TRUE(bar.GetButtonTooltipText(bar.GetButton(2), strTip));
    EXPECT_EQ(strTip, CString(_T("Home")));
}

TEST_F(TasksNavigation, ShownAboveTheGroupsOnlyForMoreThanOnePage)
{
    // Forcing is not enough by itself: with a single page the toolbar window exists but stays
    // hidden, and the groups start at the top of the pane.
    pane.SetNavigationToolBarForced(TRUE);
    EXPECT_FALSE(pane.IsNavigationToolBarShown()) << "one page";
    EXPECT_FALSE(pane.GetNavigationToolBar().GetStyle() & WS_VISIBLE);
    EXPECT_EQ(pane.GetTasksArea().top, 0);
    CString strText;
    pane.GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("Station")));

    pane.AddPage(_T("Coils"));
    pane.AddPage(_T("Limits"));
    // No further call is needed after AddPage; the earlier forcing takes effect as soon as there
    // is more than one page.
    ASSERT_TRUE(pane.IsNavigationToolBarShown());
    const CRect rectBar = pane.GetNavigationToolBarRect();
    EXPECT_EQ(rectBar.left, 0);
    EXPECT_EQ(rectBar.top, 0);
    // 220 is the width given to the pane in SetUp, so the toolbar spans the whole pane.
    EXPECT_EQ(rectBar.right, 220);
    EXPECT_GT(rectBar.Height(), 0);
    EXPECT_EQ(pane.GetTasksArea().top, rectBar.bottom);
    EXPECT_TRUE(pane.GetNavigationToolBar().GetStyle() & WS_VISIBLE);
    // Not forced, docked, no tab: the caption buttons do the job.
    pane.SetNavigationToolBarForced(FALSE);
    // All three pages are still there, so the hiding comes from the forcing alone, and the groups
    // get the space back.
    EXPECT_FALSE(pane.IsNavigationToolBarShown());
    EXPECT_EQ(pane.GetTasksArea().top, 0);
}

TEST_F(TasksNavigation, BackAndForwardFollowTheHistoryAndThePagesButtonNamesThePage)
{
    pane.AddPage(_T("Coils"));
    pane.AddPage(_T("Limits"));
    pane.SetNavigationToolBarForced(TRUE);
    // The history holds just the starting page, so there is nothing on either side of it. Home and
    // Close do not depend on the history.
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
    // The position is now the last of four entries, so there are entries behind it and none ahead.
    EXPECT_TRUE(Enabled(17020));
    EXPECT_FALSE(Enabled(17021));
    EXPECT_EQ(std::wstring(PagesButton()->m_strText.GetString()), L"Coils");
    // The entries behind the position, nearest first: from 0 1 2 | 1 the menu reads 2, 1, 0. Page
    // 1 appears although it is also the active page, because the history keeps repeated visits.
    const std::vector<std::wstring> back = {L"17020:Limits", L"17020:Coils", L"17020:Tasks Pane"};
    EXPECT_EQ(MenuTexts(pane.BuildHistoryMenu(TRUE)), back);
    EXPECT_TRUE(MenuTexts(pane.BuildHistoryMenu(FALSE)).empty());
    // In page order, with the active page checked. The items share one command ID, so the ID alone
    // cannot tell which page was picked.
    const std::vector<std::wstring> pages = {L"17024:Tasks Pane", L"17024:Coils*", L"17024:Limits"};
    EXPECT_EQ(MenuTexts(pane.BuildPagesMenu()), pages);

    // The commands as the toolbar sends them.
    pane.SendMessage(WM_COMMAND, 17020);
    // Back moves the position from the fourth entry to the third, which is page 2. The fourth
    // entry, page 1, stays in the history and becomes the whole Forward menu.
    EXPECT_EQ(pane.GetActivePage(), 2);
    EXPECT_TRUE(Enabled(17021));
    const std::vector<std::wstring> forward = {L"17021:Coils"};
    EXPECT_EQ(MenuTexts(pane.BuildHistoryMenu(FALSE)), forward);
    pane.SendMessage(WM_COMMAND, 17022);
    EXPECT_EQ(pane.GetActivePage(), 0);
    // A pick from the pages menu: the item's index is the page.
    CQVTPPopupMenuBar::lastCommandIndex = 2;
    // The shared ID 17024 needs the index from lastCommandIndex to find the page. Home has just
    // made page 0 active, so going to page 2 is a real change.
    pane.SendMessage(WM_COMMAND, 17024);
    EXPECT_EQ(pane.GetActivePage(), 2);
    // The index is used up by the command, so an old pick cannot be applied to a later one.
    EXPECT_EQ(CQVTPPopupMenuBar::lastCommandIndex, -1);
}

TEST_F(TasksNavigation, HistoryMenusMakeBackAndForwardDropDowns)
{
    pane.AddPage(_T("Coils"));
    // Back and Forward are exchanged for buttons of another class under the same IDs. Pointers to
    // them must be fetched again after each switch, as done below.
    pane.EnableHistoryMenus(TRUE);
    auto* pBack = DYNAMIC_DOWNCAST(CQVTPTasksPaneHistoryButton, Button(17020));
    ASSERT_NE(pBack, nullptr);
    ASSERT_NE(DYNAMIC_DOWNCAST(CQVTPTasksPaneHistoryButton, Button(17021)), nullptr);
    pane.SetActivePage(1);
    const std::vector<std::wstring> back = {L"17020:Tasks Pane"};
    // The menu is built when asked for, so it includes a visit made after the button was created:
    // with the history 0 1 it lists page 0. The caller owns the menu, and MenuTexts destroys it.
    EXPECT_EQ(MenuTexts(pBack->CreateMenu()), back);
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
    // The same command as in the first group, to show that one handler's answer reaches both
    // tasks.
    pane.AddTask(g2, _T("Open too"), -1, 100);
    // A system command is never asked about.
    pane.AddTask(g2, _T("Close"), -1, 0xF060);
    // Switched off beforehand, so that the handler's Enable(TRUE) makes a visible difference.
    pane.GetTask(g1, 1)->m_bEnabled = FALSE;

    // The frame is asked about the tasks' commands. TRUE also disables tasks for which it has no
    // handler.
    pane.OnUpdateCmdUI(&frame, TRUE);
    EXPECT_FALSE(pane.GetTask(g1, 0)->m_bEnabled);
    EXPECT_EQ(std::wstring(pane.GetTask(g1, 0)->m_strName.GetString()), L"Open coil") << "cut at the TAB";
    EXPECT_TRUE(pane.GetTask(g1, 1)->m_bEnabled);
    EXPECT_FALSE(pane.GetTask(g1, 2)->m_bEnabled) << "no handler";
    EXPECT_FALSE(pane.GetTask(g2, 0)->m_bEnabled);
    // 0xF060 is SC_CLOSE. The frame has no handler for it either, yet unlike task 102 it stays
    // enabled.
    EXPECT_TRUE(pane.GetTask(g2, 1)->m_bEnabled);
    // Without disabling for missing handlers the handlerless task is left alone.
    pane.GetTask(g1, 2)->m_bEnabled = TRUE;
    pane.OnUpdateCmdUI(&frame, FALSE);
    EXPECT_TRUE(pane.GetTask(g1, 2)->m_bEnabled);
    frame.DestroyWindow();
}

TEST_F(TasksNavigation, TheFloatingFrameCarriesTheNavigationButtons)
{
    EXPECT_EQ(pane.GetMiniFrameClass(), RUNTIME_CLASS(CQVTPTaskPaneMiniFrameWnd));
    // No window is created for this frame; its flags, button list and border size are available
    // without one.
    CQVTPTaskPaneMiniFrameWnd frame;
    frame.SetCaptionButtonFlags(CQVTPMiniFrameWnd::CaptionPin);
    // The pin alone was asked for, but the frame adds the bits 0x70 for its navigation buttons.
    // TasksPaneLayout checks the same bits on a restored frame.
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
        // Adding a hit code that is already present must return the old button and not make a
        // second one.
        EXPECT_EQ(frame.AddCaptionButton(c.nHit), pButton) << "an existing button is reused";
    }
    EXPECT_NE(frame.FindCaptionButton(9), nullptr) << "the base's pin stays";
    CRect rectBorder;
    frame.GetBorderSize(rectBorder);
    EXPECT_EQ(rectBorder, CRect(3, 3, 3, 3));
    // A floating pane in this frame needs no toolbar of its own.
    EXPECT_FALSE(pane.NeedsNavigationToolBar());
}

namespace
{
// Answers the pages menu with a chosen item, as the toolkit's menu does on a pick, and
// looks at the pane while the menu is up.
struct PagesMenuManager : CQVTPContextMenuManager
{
    int nPick = -1; // item to pick, -1 to dismiss
    CQVTPTasksPane* pPane = NULL;
    CPoint ptOverClose;
    std::vector<std::wstring> texts;
    BOOL bShowingDuringMenu = FALSE;
    int nHoveredDuringMenu = -1;
    UINT TrackPopupMenu(HMENU hMenu, int, int, CWnd*, BOOL) override
    {
        // Read at once, while the menu is up. The calling test compares the texts later, when the
        // menu may be gone.
        texts = ItemTexts(hMenu);
        // The mouse passes over the close button while the menu is open.
        bShowingDuringMenu = pPane->IsShowingCaptionMenu();
        pPane->HighlightCaptionButton(ptOverClose);
        nHoveredDuringMenu = pPane->m_nHoveredHit;
        if (nPick < 0)
            return 0;
        // The items share a command ID, so the index is left here for the pane, and the ID is
        // returned as a real menu would do. A dismissed menu returns 0 and leaves the index alone.
        CQVTPPopupMenuBar::lastCommandIndex = nPick;
        return ::GetMenuItemID(hMenu, nPick);
    }
};

// The docked pane's caption, with its buttons drawn (the caption's state is set on paint).
class TasksCaption : public TasksNavigation
{
protected:
    void SetUp() override
    {
        TasksNavigation::SetUp();
        // Placed to the right of the base fixture's pane, which ends at 220, and given its own ID,
        // so both can be children of the same site.
        ASSERT_TRUE(captioned.CreateWithRect(_T("Station"), &site, CRect(250, 0, 500, 300), TRUE, 322,
                                             WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                                             CQVTPDockingControlBar::TabStyleTabbed,
                                             CQVTPBaseControlBar::BarCanClose));
    }
    void TearDown() override
    {
        captioned.DestroyWindow();
        TasksNavigation::TearDown();
    }
    // Sends a paint of the whole non-client area (region 1). Whether a button is hidden or
    // enabled, and where it lies, is settled there, so call this after a change and before reading
    // the buttons.
    void Paint() { captioned.SendMessage(WM_NCPAINT, 1, 0); }
    CQVTPCaptionButton* Caption(int nHit) { return captioned.FindButtonByHit(nHit); }
    CQVTPTasksPane captioned;
};
} // namespace

TEST_F(TasksCaption, BackForwardAndThePagesMenuJoinTheCaptionForTwoPagesOrMore)
{
    // Back and Forward at the left end, the pages menu button among the right ones.
    struct Button
    {
        int nHit;
        int nPlacement;
        BOOL bMenuButton;
    } buttons[] = {{23, 1, FALSE}, {24, 1, FALSE}, {25, 0, TRUE}};
    for (const Button& b : buttons)
    {
        CQVTPCaptionButton* pButton = Caption(b.nHit);
        ASSERT_NE(pButton, nullptr) << b.nHit;
        EXPECT_EQ(pButton->m_nPlacement, b.nPlacement) << b.nHit;
        // The double negation turns the BOOL into a bool, so that both sides have the same type.
        EXPECT_EQ(dynamic_cast<CQVTPCaptionMenuButton*>(pButton) != nullptr, !!b.bMenuButton) << b.nHit;
    }
    // The cast relies on the loop above having found a menu button for hit 25.
    EXPECT_FALSE(static_cast<CQVTPCaptionMenuButton*>(Caption(25))->m_bOSMenu);
    EXPECT_NE(Caption(CQVTPDockingControlBar::HitClose), nullptr) << "the pane's own buttons stay";

    // One page: nothing to navigate.
    Paint();
    // The buttons are hidden, not removed, so Caption still finds them with a single page.
    for (int nHit : {23, 24, 25})
        EXPECT_TRUE(Caption(nHit)->m_bHidden) << nHit;

    // Two pages: shown from the next paint on; Back and Forward follow the history.
    captioned.AddPage(_T("Rolls"));
    // Nothing moves or changes size; SWP_FRAMECHANGED makes the window work out its non-client
    // area again, which gives the new buttons their places before the paint.
    captioned.SetWindowPos(NULL, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    Paint();
    for (int nHit : {23, 24, 25})
        EXPECT_FALSE(Caption(nHit)->m_bHidden) << nHit;
    struct Step
    {
        // The first step uses -3, which matches no branch below, to check the state before any
        // visit. Then the history goes 0, 0 1, back to 0 and forward to 1, so each step depends on
        // the one before.
        int nVisit; // page to visit, -1 back, -2 forward
        BOOL bBack, bForward;
    } steps[] = {{-3, FALSE, FALSE}, {1, TRUE, FALSE}, {-1, FALSE, TRUE}, {-2, TRUE, FALSE}};
    for (const Step& s : steps)
    {
        if (s.nVisit >= 0)
            captioned.SetActivePage(s.nVisit);
        else if (s.nVisit == -1)
            captioned.OnPressCaptionButton(23);
        else if (s.nVisit == -2)
            captioned.OnPressCaptionButton(24);
        Paint();
        EXPECT_EQ(Caption(23)->m_bEnabled, s.bBack) << s.nVisit;
        EXPECT_EQ(Caption(24)->m_bEnabled, s.bForward) << s.nVisit;
    }
    EXPECT_EQ(captioned.GetActivePage(), 1);

    // Back and Forward stand left of the text, the menu button left of the close button.
    EXPECT_LT(Caption(23)->GetRect().right, Caption(24)->GetRect().left);
    EXPECT_LT(Caption(25)->GetRect().right, Caption(CQVTPDockingControlBar::HitClose)->GetRect().left);

    // A toolbar of its own takes the navigation out of the caption.
    captioned.SetNavigationToolBarForced(TRUE);
    // There are still two pages, so it is the forced toolbar that hides the buttons, again from
    // the next paint on.
    Paint();
    for (int nHit : {23, 24, 25})
        EXPECT_TRUE(Caption(nHit)->m_bHidden) << nHit;
}

TEST_F(TasksCaption, ThePagesMenuListsEveryPageAndAPickOpensIt)
{
    captioned.AddPage(_T("Rolls"));
    captioned.AddPage(_T("Coils"));
    captioned.SetWindowPos(NULL, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    Paint();
    CRect rectWindow;
    captioned.GetWindowRect(rectWindow);
    // Button rectangles are relative to the window's corner, while HighlightCaptionButton takes a
    // screen point. A window at (250, 0) and a button centre at (235, 10) give (485, 10). This
    // must follow the paint, which sets the rectangle.
    const CPoint ptOverClose =
        rectWindow.TopLeft() + Caption(CQVTPDockingControlBar::HitClose)->GetRect().CenterPoint();

    // The order of the cases matters: each starts at the page left by the one before. The check
    // mark shows the page active when the menu opened, so it moves from page 0 to page 2 after the
    // first pick and stays there after the dismissal.
    struct Case
    {
        int nPick;
        int nActiveAfter;
        std::vector<std::wstring> menu;
    } cases[] = {
        {2, 2, {L"17024:Tasks Pane*", L"17024:Rolls", L"17024:Coils"}},
        {-1, 2, {L"17024:Tasks Pane", L"17024:Rolls", L"17024:Coils*"}}, // dismissed
        {0, 0, {L"17024:Tasks Pane", L"17024:Rolls", L"17024:Coils*"}},
    };
    for (const Case& c : cases)
    {
        // A new manager for each case, so no text or state is carried over. It must exist before
        // the button is pressed and stay alive until the menu has been answered.
        PagesMenuManager manager;
        manager.nPick = c.nPick;
        manager.pPane = &captioned;
        manager.ptOverClose = ptOverClose;
        // The press does not return until the menu has been answered, so the recorded values and
        // the new page can be read straight after it.
        captioned.OnPressCaptionButton(25);
        EXPECT_EQ(manager.texts, c.menu) << c.nPick;
        EXPECT_EQ(captioned.GetActivePage(), c.nActiveAfter) << c.nPick;
        // Hover tracking rests while the menu is open.
        EXPECT_TRUE(manager.bShowingDuringMenu);
        // 0 means that no button is lit, although the point lies on the close button.
        EXPECT_EQ(manager.nHoveredDuringMenu, 0) << c.nPick;
        // The flag must be cleared after a pick and after a dismissal alike, or hover tracking
        // would stay off.
        EXPECT_FALSE(captioned.IsShowingCaptionMenu());
    }
    // Without the menu the close button lights up under the mouse.
    captioned.HighlightCaptionButton(ptOverClose);
    // The same point now lights the button, so the 0 seen during the menu was due to the menu and
    // not to a wrong point.
    EXPECT_EQ(captioned.m_nHoveredHit, (int)CQVTPDockingControlBar::HitClose);
    // Ends the hover tracking before TearDown destroys the pane.
    captioned.StopCaptionButtonsTracking();
}

TEST_F(TasksCaption, TooltipsNameTheNavigationButtons)
{
    struct Case
    {
        // Tool numbers and hit codes are two separate numberings, so the table pairs them: tool 4
        // sits on the button with hit 23.
        int nTool;
        LPCTSTR lpszText;
        int nHit; // the button the tool sits on
    } cases[] = {{4, _T("Back"), 23}, {5, _T("Forward"), 24}, {6, _T("Other Task Panes"), 25}};
    captioned.AddPage(_T("Rolls"));
    captioned.SetActivePage(1);
    captioned.SetWindowPos(NULL, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    Paint();
    ASSERT_NE(captioned.m_pToolTip, nullptr);
    CRect rectWindow;
    captioned.GetWindowRect(rectWindow);
    for (const Case& c : cases)
    {
        CString strText;
        EXPECT_TRUE(captioned.GetToolText(c.nTool, strText)) << c.nTool;
        EXPECT_EQ(std::wstring(strText), std::wstring(c.lpszText));
        // The tool covers its button (client coordinates).
        TOOLINFO info = {};
        // The size must be set before the call, as the tooltip control uses it to tell the
        // versions of the structure apart.
        info.cbSize = sizeof(info);
        ASSERT_TRUE(captioned.m_pToolTip->GetToolInfo(&info, &captioned, c.nTool)) << c.nTool;
        CRect rectButton = Caption(c.nHit)->GetRect();
        // From window to screen to client coordinates. The caption lies outside the client area,
        // so the result can be negative: a button 3 pixels down, in a window whose client area
        // starts at 20, ends up at -17.
        rectButton.OffsetRect(rectWindow.TopLeft());
        captioned.ScreenToClient(rectButton);
        EXPECT_EQ(CRect(info.rect), rectButton) << c.nTool;
    }
    CString strText;
    // 7 is the number after the three navigation tools; a number without a tool must report
    // failure.
    EXPECT_FALSE(captioned.GetToolText(7, strText));
}

namespace
{
// The test deletes this key before it starts and again at its end, so a state left by an aborted
// run is never loaded. The deleting calls spell the path without the closing backslash.
const TCHAR kLayoutProfile[] = _T("Software\\VornaTasksLayoutTest\\");

// A toolkit frame laid out by its dock manager; a member of the test.
class LayoutFrame : public CQVTPFrameWnd
{
public:
    // Layout goes straight to the dock manager, without the layout of the base class.
    void RecalcLayout(BOOL bNotify = TRUE) override { m_dockManager.RecalcLayout(bNotify); }

protected:
    void PostNcDestroy() override {}
};

void Pump()
{
    // Handles what is waiting in the queue and returns without blocking when it is empty. Used
    // between steps so that posted messages are dealt with before the next one.
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
}
} // namespace

TEST(TasksPaneLayout, AFloatingPaneComesBackInItsOwnFrameWithItsNavigation)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaTasksLayoutTest");
    LayoutFrame frame;
    ASSERT_TRUE(frame.Create(NULL, _T("Station"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 600, 400)));
    CQVTPDockManager& dm = frame.m_dockManager;
    dm.SetFrame(&frame);
    dm.m_bEnableAdjustLayout = TRUE;
    dm.LayoutDockedBars(NULL);
    CQVTPTasksPane pane;
    ASSERT_TRUE(pane.CreateWithRect(_T("Station"), &frame, CRect(0, 0, 200, 300), TRUE, 330,
                                    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CQVTPDockingControlBar::TabStyleTabbed,
                                    0xF));
    pane.AddPage(_T("Rolls"));
    // The visit makes the history 0 1 with the position at its end; the caption checks at the end
    // of the test rest on this.
    pane.SetActivePage(1);
    pane.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(pane.FloatControlBar(CRect(800, 400, 1000, 650), 0, FALSE));
    ASSERT_NE(DYNAMIC_DOWNCAST(CQVTPTaskPaneMiniFrameWnd, pane.GetParentMiniFrame()), nullptr);
    CRect rectSaved;
    // The saved position is measured from the real window, not taken from the rectangle passed to
    // FloatControlBar.
    pane.GetParentMiniFrame()->GetWindowRect(rectSaved);
    ASSERT_TRUE(dm.SaveState(kLayoutProfile, 0));

    // The next run starts with the pane docked.
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    // The pane must really have left its frame, or finding a frame after loading would prove
    // nothing.
    ASSERT_FALSE(pane.IsFloating());
    Pump();

    // Loading makes the floating frame again and notes the ID of the bar it is for. The pane
    // itself moves in later, with ApplyLoadedState.
    ASSERT_TRUE(dm.LoadState(kLayoutProfile, 0));
    ASSERT_EQ(dm.GetLoadedMiniFrames().GetCount(), 1);
    CQVTPMiniFrameWnd* pLoaded = static_cast<CQVTPMiniFrameWnd*>(dm.GetLoadedMiniFrames().GetHead());
    auto* pTaskFrame = DYNAMIC_DOWNCAST(CQVTPTaskPaneMiniFrameWnd, pLoaded);
    ASSERT_NE(pTaskFrame, nullptr) << "made again as the tasks pane's own kind of frame";
    EXPECT_EQ(pLoaded->GetHostedBarID(), 330u);
    CRect rectLoaded;
    pLoaded->GetWindowRect(rectLoaded);
    EXPECT_EQ(rectLoaded, rectSaved);
    dm.ApplyLoadedState();
    // The pane must join the very frame made by LoadState, not get another one.
    ASSERT_EQ(pane.GetParentMiniFrame(), pLoaded);
    EXPECT_FALSE(pane.NeedsNavigationToolBar());

    // Its caption navigates the pane: two pages, at the second of two history entries.
    EXPECT_EQ(pTaskFrame->GetCaptionButtonFlags() & 0x70, 0x70u);
    // As with the docked caption, the buttons' state is read after a paint.
    pTaskFrame->SendMessage(WM_NCPAINT, 1, 0);
    for (UINT nHit : {23u, 24u, 25u})
    {
        ASSERT_NE(pTaskFrame->FindCaptionButton(nHit), nullptr) << nHit;
        EXPECT_FALSE(pTaskFrame->FindCaptionButton(nHit)->m_bHidden) << nHit;
    }
    EXPECT_TRUE(pTaskFrame->FindCaptionButton(23)->m_bEnabled);
    EXPECT_FALSE(pTaskFrame->FindCaptionButton(24)->m_bEnabled);
    // Back on the frame's caption must reach the pane inside: the position goes from the second
    // entry to the first, page 0. After another paint Back is off and Forward is on.
    pTaskFrame->OnPressCaptionButton(23);
    EXPECT_EQ(pane.GetActivePage(), 0);
    pTaskFrame->SendMessage(WM_NCPAINT, 1, 0);
    EXPECT_FALSE(pTaskFrame->FindCaptionButton(23)->m_bEnabled);
    EXPECT_TRUE(pTaskFrame->FindCaptionButton(24)->m_bEnabled);

    // The pane goes before the frame that is its parent. The messages are pumped in between, while
    // the frame and its dock manager still exist.
    pane.DestroyWindow();
    Pump();
    frame.DestroyWindow();
    Pump();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaTasksLayoutTest");
}
