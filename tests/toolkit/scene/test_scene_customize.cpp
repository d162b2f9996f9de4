// The customization sheet over the scene's frame, opened as the application opens it and
// driven by real clicks and keys: where it opens, how it closes, what its Toolbars page does.
#include "scene_case.h"

#include <afxole.h>

#include "QVTPCustomizeButton.h"
#include "QVTPKeyboardPage.h"
#include "QVTPMenuBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolbarCustomize.h"
#include "QVTPToolbarCustomizePages.h"
#include "QVTPToolbarMenuButton.h"

using namespace scene;

namespace
{
class SceneCustomizeTest : public SceneCase
{
protected:
    void SetUp() override
    {
        SceneCase::SetUp();
        // What an application's start makes: OLE (the bars take dropped buttons) and the managers.
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(m_app->InitKeyboardManager());
        ASSERT_TRUE(m_app->InitContextMenuManager());
        ASSERT_TRUE(m_app->InitTooltipManager());
    }
    void TearDown() override
    {
        if (CQVTPToolbarCustomize* pSheet = CQVTPToolbarCustomize::GetCurrent())
            pSheet->DestroyWindow();
        SceneCase::TearDown();
        if (m_hAccel != NULL)
            ::DestroyAcceleratorTable(m_hAccel);
    }
    // The frame with the application's shortcuts (Ctrl+M runs Measure): the sheet then has
    // its Keyboard page.
    void BuildWithShortcuts()
    {
        Build(Scene::Kind::Menus);
        ACCEL accel = {FVIRTKEY | FCONTROL, 'M', (WORD)CmdMeasure};
        m_hAccel = ::CreateAcceleratorTable(&accel, 1);
        Frame()->SetAccelerators(m_hAccel);
    }
    HACCEL m_hAccel = NULL;
    static CQVTPToolbarCustomize* Sheet() { return CQVTPToolbarCustomize::GetCurrent(); }
    // The sheet opened as a user opens it: View, then Customize..., the application's command.
    CQVTPToolbarCustomize* Open()
    {
        m_app->m_ToolbarOptions.m_nCustomizeCommand = CmdCustomize;
        CQVTPMenuBar* pBar = Frame()->m_Impl.GetMenuBar();
        for (int i = 0; i < pBar->GetCount(); i++)
            if (pBar->GetButton(i)->m_strText == _T("&View"))
            {
                Input::Click(ItemOnScreen(pBar, i).CenterPoint());
                break;
            }
        EXPECT_TRUE(WaitFor([] { return CQVTPPopupMenu::GetActiveMenu() != NULL; })) << "View opened no menu";
        return ChooseCustomize();
    }
    // The same from the end of a toolbar: its customize button, then the Customize... row.
    CQVTPToolbarCustomize* OpenFromToolbar(CQVTPToolBar* pBar)
    {
        m_app->m_ToolbarOptions.m_nCustomizeCommand = CmdCustomize;
        if (!pBar->HasCustomizeButton())
        {
            pBar->EnableCustomizeButton(TRUE, CmdCustomize, _T("Customize..."));
            Frame()->RecalcLayout();
            Input::WaitIdle();
        }
        for (int i = 0; i < pBar->GetCount(); i++)
            if (DYNAMIC_DOWNCAST(CCustomizeButton, pBar->GetButton(i)) != NULL)
            {
                Input::Click(ItemOnScreen(pBar, i).CenterPoint());
                break;
            }
        EXPECT_TRUE(WaitFor([] { return CQVTPPopupMenu::GetActiveMenu() != NULL; }))
            << "the toolbar's customize button opened no menu";
        return ChooseCustomize();
    }
    // A click on the Customize row of the open menu, or of the sub-menu its first row opens
    // (a toolbar's customize button has it under Add or Remove Buttons); the sheet is then up.
    CQVTPToolbarCustomize* ChooseCustomize()
    {
        CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu();
        for (int nLevel = 0; pMenu != NULL && nLevel < 2; nLevel++)
        {
            // The row is found first: the click closes the menu, and its rows go with it.
            CQVTPPopupMenuBar* pRows = pMenu->GetMenuBar();
            int nRow = -1;
            for (int i = 0; i < pRows->GetCount() && nRow < 0; i++)
                if (pRows->GetButton(i)->m_strText.Find(_T("Customize")) >= 0)
                    nRow = i;
            if (nRow >= 0)
            {
                Input::Click(ItemOnScreen(pRows, nRow).CenterPoint());
                break;
            }
            CQVTPToolbarMenuButton* pOpener = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pRows->GetButton(0));
            if (pOpener == NULL)
                break;
            Input::Click(ItemOnScreen(pRows, 0).CenterPoint());
            EXPECT_TRUE(WaitFor([pOpener] {
                return pOpener->GetPopupMenu() != NULL && pOpener->GetPopupMenu()->IsWindowVisible();
            })) << "the row opened no sub-menu";
            pMenu = pOpener->GetPopupMenu();
        }
        EXPECT_TRUE(WaitFor([] { return Sheet() != NULL && Sheet()->IsWindowVisible(); })) << "no sheet opened";
        return Sheet();
    }
    static CRect ItemOnScreen(CQVTPToolBar* pBar, int nIndex)
    {
        CRect rect;
        pBar->GetItemRect(nIndex, rect);
        pBar->ClientToScreen(rect);
        return rect;
    }
    static BOOL Closed() { return Sheet() == NULL; }
    // A click on the sheet's tab of the page; the page is then the active one.
    static void ClickTab(CQVTPToolbarCustomize* pSheet, CPropertyPage* pPage)
    {
        CTabCtrl* pTabs = pSheet->GetTabControl();
        int nIndex = -1;
        for (int i = 0; i < pSheet->GetPageCount(); i++)
            if (pSheet->GetPage(i) == pPage)
                nIndex = i;
        ASSERT_GE(nIndex, 0) << "the sheet has no such page";
        CRect rectTab;
        pTabs->GetItemRect(nIndex, rectTab);
        pTabs->ClientToScreen(rectTab);
        Input::Click(rectTab.CenterPoint());
        EXPECT_TRUE(WaitFor([pSheet, pPage] { return pSheet->GetActivePage() == pPage; }));
    }
    static CQVTPToolbarsPage* ClickToolbarsTab(CQVTPToolbarCustomize* pSheet)
    {
        ClickTab(pSheet, pSheet->GetToolbarsPage());
        return pSheet->GetToolbarsPage();
    }
    // The middle of a list's row on the screen.
    static CPoint RowOnScreen(CListBox& list, int nRow)
    {
        CRect rect;
        list.GetItemRect(nRow, rect);
        list.ClientToScreen(rect);
        return rect.CenterPoint();
    }
    static int RowOf(CListBox& list, LPCTSTR lpszName)
    {
        for (int i = 0; i < list.GetCount(); i++)
        {
            CString str;
            list.GetText(i, str);
            if (str == lpszName)
                return i;
        }
        return -1;
    }
    // The middle of the row's check box on the screen.
    static CPoint CheckBoxOf(CListBox& list, int nRow)
    {
        CRect rect;
        list.GetItemRect(nRow, rect);
        list.ClientToScreen(rect);
        return CPoint(rect.left + ::GetSystemMetrics(SM_CYMENUCHECK) / 2 + 1, rect.CenterPoint().y);
    }
    static CPoint CloseButtonOf(CQVTPToolbarCustomize* pSheet)
    {
        CRect rect;
        pSheet->GetDlgItem(IDCANCEL)->GetWindowRect(rect);
        return rect.CenterPoint();
    }
};
} // namespace

// The sheet opens centred on its frame, below the frame's menu bar and toolbars (the targets
// its Commands page drags to), and Esc closes it, just opened or after a click in a page.
TEST_F(SceneCustomizeTest, TheSheetOpensCentredOnItsFrameAndClosesOnEsc)
{
    Build(Scene::Kind::Menus);
    const struct
    {
        const char* what;
        BOOL bClickInPage;
    } cases[] = {{"Esc just after opening", FALSE}, {"Esc after a click in the Toolbars page's list", TRUE}};
    for (const auto& c : cases)
    {
        CQVTPToolbarCustomize* pSheet = Open();
        ASSERT_NE(pSheet, nullptr);
        const CRect rectSheet = ScreenRect(pSheet);
        const CRect rectFrame = ScreenRect(Frame());
        EXPECT_LE(abs(rectSheet.CenterPoint().x - rectFrame.CenterPoint().x), 1) << c.what;
        EXPECT_LE(abs(rectSheet.CenterPoint().y - rectFrame.CenterPoint().y), 1) << c.what;
        for (CWnd* pBar : {(CWnd*)Frame()->m_Impl.GetMenuBar(), (CWnd*)m_scene->m_pStandard.get(),
                           (CWnd*)m_scene->m_pStrip.get()})
        {
            CRect rectOver;
            EXPECT_FALSE(rectOver.IntersectRect(rectSheet, ScreenRect(pBar))) << c.what << ": the sheet covers a bar";
        }
        if (c.bClickInPage)
        {
            CQVTPToolbarsPage* pPage = ClickToolbarsTab(pSheet);
            CRect rectRow;
            pPage->m_wndToolbarList.GetItemRect(1, rectRow);
            pPage->m_wndToolbarList.ClientToScreen(rectRow);
            Input::Click(rectRow.CenterPoint());
        }
        Input::Tap(VK_ESCAPE);
        EXPECT_TRUE(WaitFor(Closed)) << c.what << ": Esc left the sheet open";
        if (!Closed())
            Sheet()->DestroyWindow();
    }
}

// A click on a bar's check box while another row is selected acts on the clicked bar: the
// Strip toolbar hides (and the bars of the other rows stay), reopening the sheet shows Strip
// unchecked, and a second click on its box shows it again.
TEST_F(SceneCustomizeTest, ACheckBoxClickActsOnTheBarClicked)
{
    Build(Scene::Kind::Menus);
    CQVTPToolBar* pStrip = m_scene->m_pStrip.get();
    CQVTPToolBar* pStandard = m_scene->m_pStandard.get();
    const struct
    {
        const char* what;
        BOOL bStripShownAfter;
    } steps[] = {{"first click on Strip's box", FALSE}, {"click on Strip's box after reopening", TRUE}};
    for (const auto& step : steps)
    {
        CQVTPToolbarCustomize* pSheet = Open();
        ASSERT_NE(pSheet, nullptr);
        CQVTPExCheckList& list = ClickToolbarsTab(pSheet)->m_wndToolbarList;
        const int nStrip = RowOf(list, _T("Strip"));
        ASSERT_GE(nStrip, 0);
        ASSERT_NE(list.GetCurSel(), nStrip) << "the case needs another row selected";
        EXPECT_EQ(list.GetCheck(nStrip), step.bStripShownAfter ? 0 : 1) << step.what << ": state shown on opening";
        Input::Click(CheckBoxOf(list, nStrip));
        EXPECT_TRUE(WaitFor([&] { return pStrip->IsWindowVisible() == step.bStripShownAfter; }))
            << step.what << ": the Strip bar did not follow its box";
        EXPECT_EQ(list.GetCheck(nStrip), step.bStripShownAfter ? 1 : 0) << step.what;
        EXPECT_TRUE(pStandard->IsWindowVisible()) << step.what;
        EXPECT_TRUE(Frame()->m_Impl.GetMenuBar()->IsWindowVisible()) << step.what;
        Input::Click(CloseButtonOf(pSheet));
        ASSERT_TRUE(WaitFor(Closed)) << "Close left the sheet open";
    }
}

// Esc closes the sheet whatever the user did in it before, and the program goes on: after a
// click or a drag of a command in the Commands page's list (a drag runs a loop of its own until
// the button is let go, so it is played as one gesture), an Esc that ended such a drag before
// the drop (that Esc only ends the drag), a command dragged onto a toolbar, a click in the
// Keyboard page's list, a shortcut typed into the Keyboard page's box (there Esc only clears
// the box, as it is a key like any other to the box; Tab leaves it), and with the sheet opened
// from a toolbar's customize button.
TEST_F(SceneCustomizeTest, EscClosesTheSheetAfterWhatTheUserDidInIt)
{
    BuildWithShortcuts();
    CQVTPToolBar* pStandard = m_scene->m_pStandard.get();
    const auto commands = [](CQVTPToolbarCustomize* pSheet) -> CListBox& {
        ClickTab(pSheet, pSheet->GetCommandsPage());
        return pSheet->GetCommandsPage()->m_wndTools;
    };
    const auto keyboard = [](CQVTPToolbarCustomize* pSheet) {
        ClickTab(pSheet, pSheet->GetKeyboardPage());
        return pSheet->GetKeyboardPage();
    };
    const struct
    {
        const char* what;
        BOOL bFromToolbar;
        std::function<void(CQVTPToolbarCustomize*)> gesture;
    } cases[] = {
        {"a click in the Commands page's list", FALSE,
         [&](CQVTPToolbarCustomize* pSheet) {
             CListBox& list = commands(pSheet);
             ASSERT_GE(list.GetCount(), 3);
             Input::Click(RowOnScreen(list, 1));
         }},
        {"a command dragged within the Commands page's list", FALSE,
         [&](CQVTPToolbarCustomize* pSheet) {
             CListBox& list = commands(pSheet);
             ASSERT_GE(list.GetCount(), 3);
             Input::DragHolding(0, RowOnScreen(list, 0), {RowOnScreen(list, 1), RowOnScreen(list, 2)});
         }},
        {"Esc pressed while a command is dragged from the Commands page's list (it ends the drag)", FALSE,
         [&](CQVTPToolbarCustomize* pSheet) {
             CListBox& list = commands(pSheet);
             ASSERT_GE(list.GetCount(), 3);
             const int nButtons = pStandard->GetCount();
             const CPoint ptFrom = RowOnScreen(list, 0), ptOver = ItemOnScreen(pStandard, 0).CenterPoint();
             // One gesture: the drag runs its own loop until the button is let go.
             CPoint ptNow;
             ::GetCursorPos(&ptNow);
             std::vector<Input::Step> steps = Input::MoveSteps(ptNow, ptFrom, 6);
             steps.push_back([] { Input::SendButton(TRUE); ::Sleep(60); });
             for (const Input::Step& step : Input::MoveSteps(ptFrom, ptOver, 10))
                 steps.push_back(step);
             steps.push_back([] {
                 ::Sleep(60);
                 Input::SendKey(VK_ESCAPE, TRUE);
                 ::Sleep(40);
                 Input::SendKey(VK_ESCAPE, FALSE);
                 ::Sleep(60);
                 Input::SendButton(FALSE);
                 ::Sleep(60);
             });
             Input::Play(steps);
             EXPECT_EQ(pStandard->GetCount(), nButtons) << "the cancelled drag dropped a button";
             EXPECT_EQ(Sheet(), pSheet) << "the Esc that ended the drag closed the sheet";
         }},
        {"a command dragged onto the Standard toolbar", FALSE,
         [&](CQVTPToolbarCustomize* pSheet) {
             CListBox& list = commands(pSheet);
             ASSERT_GE(list.GetCount(), 1);
             const int nButtons = pStandard->GetCount();
             const CRect rectLast = ItemOnScreen(pStandard, nButtons - 1);
             Input::DragHolding(0, RowOnScreen(list, 0),
                                {ScreenRect(pSheet).TopLeft() + CSize(20, -10), CPoint(rectLast.right - 2, rectLast.CenterPoint().y)});
             EXPECT_TRUE(WaitFor([&] { return pStandard->GetCount() == nButtons + 1; })) << "the drop added no button";
         }},
        {"a click in the Keyboard page's command list", FALSE,
         [&](CQVTPToolbarCustomize* pSheet) {
             CListBox& list = keyboard(pSheet)->m_wndCommandsList;
             ASSERT_GE(list.GetCount(), 2);
             Input::Click(RowOnScreen(list, 1));
         }},
        {"a shortcut typed into the Keyboard page's box", FALSE,
         [&](CQVTPToolbarCustomize* pSheet) {
             CQVTPKeyboardPage* pPage = keyboard(pSheet);
             CListBox& list = pPage->m_wndCommandsList;
             ASSERT_GE(list.GetCount(), 2);
             Input::Click(RowOnScreen(list, 1));
             Input::Click(ScreenRect(&pPage->m_wndNewKey).CenterPoint());
             Input::Chord({VK_CONTROL, 'K'});
             CString strKey;
             pPage->m_wndNewKey.GetWindowText(strKey);
             EXPECT_FALSE(strKey.IsEmpty()) << "the box took no shortcut";
             EXPECT_NE(strKey.Find(_T("K")), -1) << std::string(CT2A(strKey));
             Input::Tap(VK_ESCAPE);
             EXPECT_TRUE(WaitFor([&] { return pPage->m_wndNewKey.GetWindowTextLength() == 0; }))
                 << "Esc did not clear the shortcut box";
             EXPECT_EQ(Sheet(), pSheet) << "Esc in the shortcut box closed the sheet";
             Input::Tap(VK_TAB);
             EXPECT_TRUE(WaitFor([&] { return CWnd::GetFocus() != &pPage->m_wndNewKey; })) << "Tab stayed in the box";
         }},
        {"nothing, the sheet opened from a toolbar's customize button", TRUE, [](CQVTPToolbarCustomize*) {}},
    };
    for (const auto& c : cases)
    {
        CQVTPToolbarCustomize* pSheet = c.bFromToolbar ? OpenFromToolbar(pStandard) : Open();
        ASSERT_NE(pSheet, nullptr) << c.what;
        c.gesture(pSheet);
        EXPECT_EQ(::GetCapture(), (HWND)NULL) << c.what << ": a window still holds the mouse";
        Input::Tap(VK_ESCAPE);
        EXPECT_TRUE(WaitFor(Closed)) << c.what << ": Esc left the sheet open";
        if (!Closed())
            Sheet()->DestroyWindow();
        EXPECT_FALSE(CQVTPToolBar::IsCustomizeMode()) << c.what << ": the toolbars stayed in customization mode";
    }
    // The program still answers the user: a menu opens and closes.
    CQVTPMenuBar* pBar = Frame()->m_Impl.GetMenuBar();
    Input::Click(ItemOnScreen(pBar, 0).CenterPoint());
    EXPECT_TRUE(WaitFor([] { return CQVTPPopupMenu::GetActiveMenu() != NULL; })) << "File opened no menu";
    Input::Tap(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([] { return CQVTPPopupMenu::GetActiveMenu() == NULL; }));
}

