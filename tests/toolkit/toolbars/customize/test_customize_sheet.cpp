// The customization sheet: its catalogue of commands, the modeless window and customization
// mode for the frame, the Commands, Toolbars and Options pages.
#include "customize_test_support.h"

#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarCustomize.h"
#include "QVTPToolbarCustomizePages.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPUserToolsManager.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManagerXP.h"

#include <afxole.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace
{
// A frame that makes and deletes user toolbars when the sheet asks, and records what the
// sheet tells it.
class SheetFrame : public CFrameWnd
{
public:
    std::vector<WPARAM> customize;
    std::vector<std::unique_ptr<CQVTPToolBar>> made;
    BOOL bRefuse = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTTOOLBAR_CUSTOMIZE)
        {
            customize.push_back(wParam);
            return 0;
        }
        if (message == QVTTOOLBAR_CREATE)
        {
            if (bRefuse)
                return 0;
            made.emplace_back(new CQVTPToolBar);
            made.back()->CreateToolBar(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1000 + (UINT)made.size());
            made.back()->SetWindowText(reinterpret_cast<LPCTSTR>(lParam));
            return reinterpret_cast<LRESULT>(made.back().get());
        }
        if (message == QVTTOOLBAR_DELETE)
        {
            if (bRefuse)
                return 0;
            reinterpret_cast<CQVTPToolBar*>(lParam)->DestroyWindow();
            return 1;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

std::vector<CString> Names(const CObList* pList)
{
    std::vector<CString> v;
    if (pList != NULL)
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
            v.push_back(static_cast<CQVTPToolbarButton*>(pList->GetNext(pos))->m_strText);
    return v;
}

// Types a name into the modal name dialog and presses OK, from a timer of its loop.
CString g_strTypedName;
void CALLBACK TypeNameAndOk(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    HWND hDlg = ::FindWindow(_T("#32770"), _T("Toolbar Name"));
    if (hDlg == NULL)
        return;
    ::KillTimer(NULL, idEvent);
    ::SetDlgItemText(hDlg, 16516, g_strTypedName);
    ::SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDOK));
}

class SheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        frame = new SheetFrame;
        ASSERT_TRUE(frame->Create(NULL, _T("Sheet"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500)));
        ASSERT_TRUE(AfxOleInit());
        menu.CreateMenu();
        pOldHook = AfxSetMessageBoxHook(AnswerBox);
        g_nBoxes = 0;
        g_nAnswer = IDYES;
    }
    void TearDown() override
    {
        if (CQVTPToolbarCustomize* pSheet = CQVTPToolbarCustomize::GetCurrent())
            pSheet->DestroyWindow();
        for (auto& b : bars)
            b->DestroyWindow();
        bars.clear();
        frame->made.clear();
        frame->DestroyWindow();
        menu.DestroyMenu();
        AfxSetMessageBoxHook(pOldHook);
        CQVTPToolBar::Statics().Reset();
    }
    // A popup of the frame's menu: items of (id, text), 0 a separator.
    CMenu* AddPopup(LPCTSTR lpszName, std::vector<std::pair<UINT, LPCTSTR>> items)
    {
        CMenu popup;
        popup.CreatePopupMenu();
        for (auto& item : items)
            popup.AppendMenu(item.first == 0 ? MF_SEPARATOR : MF_STRING, item.first, item.second);
        menu.AppendMenu(MF_POPUP, (UINT_PTR)popup.GetSafeHmenu(), lpszName);
        return CMenu::FromHandle(popup.Detach());
    }
    void StandardMenu()
    {
        AddPopup(_T("&File"), {{200, _T("&New\tCtrl+N")}, {201, _T("&Open...")}, {0, NULL}, {202, _T("E&xit")}});
        CMenu* pEdit = AddPopup(_T("&Edit"), {{203, _T("&Copy")}, {210, _T("&New")}});
        CMenu sub;
        sub.CreatePopupMenu();
        sub.AppendMenu(MF_STRING, 204, _T("&Paste special"));
        pEdit->AppendMenu(MF_POPUP, (UINT_PTR)sub.Detach(), _T("&More"));
        AddPopup(_T("&Help"), {{201, _T("&Open...")}, {205, _T("Zoom")}, {206, _T("about")}});
        frame->m_hMenuDefault = menu.GetSafeHmenu();
    }
    CQVTPToolBar* AddBar(LPCTSTR lpszName, std::vector<UINT> ids, UINT nID, BOOL bVisible = TRUE)
    {
        bars.emplace_back(new CQVTPToolBar);
        CQVTPToolBar* pBar = bars.back().get();
        pBar->CreateToolBar(frame, WS_CHILD | (bVisible ? WS_VISIBLE : 0) | CBRS_TOP, nID);
        pBar->SetButtons(ids.data(), (int)ids.size(), TRUE);
        pBar->SetWindowText(lpszName);
        return pBar;
    }
    // Opens the sheet on the frame; it frees itself when destroyed.
    CQVTPToolbarCustomize* Open(UINT uiFlags = 0, BOOL bUserToolbars = FALSE)
    {
        CQVTPToolbarCustomize* pSheet = new CQVTPToolbarCustomize(frame, TRUE, uiFlags);
        if (bUserToolbars)
            pSheet->EnableUserDefinedToolbars();
        EXPECT_TRUE(pSheet->ShowModeless());
        return pSheet;
    }

    SheetFrame* frame = nullptr;
    CMenu menu;
    std::vector<std::unique_ptr<CQVTPToolBar>> bars;
    AFX_MESSAGEBOX_HOOK pOldHook = NULL;
};
} // namespace

// ---- the catalogue ---------------------------------------------------------------------------

TEST_F(SheetTest, MenusBecomeCategoriesAndAllCommandsHoldsEachCommandOnce)
{
    StandardMenu();
    CQVTPToolbarCustomize sheet(frame, TRUE, 0);
    const CStringList& cats = sheet.GetCategories();
    std::vector<CString> names;
    for (POSITION pos = cats.GetHeadPosition(); pos != NULL;)
        names.push_back(cats.GetNext(pos));
    // Top-level menus in order, without "&"; "New Menu" last; "All Commands" is not a name.
    EXPECT_EQ(names, (std::vector<CString>{_T("File"), _T("Edit"), _T("Help"), _T("New Menu")}));
    EXPECT_EQ(Names(sheet.GetCategoryButtons(_T("File"))),
              (std::vector<CString>{_T("New"), _T("Open..."), _T("Exit")}));
    // A nested command lands in its top-level menu's category.
    EXPECT_EQ(Names(sheet.GetCategoryButtons(_T("Edit"))),
              (std::vector<CString>{_T("Copy"), _T("New"), _T("Paste special")}));
    // Every command once (201 is in File and Help), the "New Menu" button too.
    EXPECT_EQ(Names(sheet.GetCategoryButtons(_T("All Commands"))),
              (std::vector<CString>{_T("New"), _T("Open..."), _T("Exit"), _T("Copy"), _T("New"),
                                    _T("Paste special"), _T("Zoom"), _T("about"), _T("New Menu")}));
    EXPECT_STREQ(sheet.GetCommandName(202), _T("Exit"));
    EXPECT_EQ(sheet.GetCommandName(999), nullptr);

    // Menu-path names: path plus text, a letter after a space upper-cased, spaces and the
    // shortcut gone.
    CObList* pEdit = sheet.GetCategoryButtons(_T("Edit"));
    EXPECT_STREQ(static_cast<CQVTPToolbarButton*>(pEdit->GetTail())->m_strTextCustom, _T("EditMorePasteSpecial"));
    EXPECT_STREQ(static_cast<CQVTPToolbarButton*>(sheet.GetCategoryButtons(_T("File"))->GetHead())->m_strTextCustom,
                 _T("FileNew"));

    // The "New Menu" category: one menu button with command 0.
    CObList* pNewMenu = sheet.GetCategoryButtons(_T("New Menu"));
    ASSERT_EQ(pNewMenu->GetCount(), 1);
    CQVTPToolbarButton* pNew = static_cast<CQVTPToolbarButton*>(pNewMenu->GetHead());
    EXPECT_TRUE(pNew->IsKindOf(RUNTIME_CLASS(CQVTPToolbarMenuButton)));
    EXPECT_EQ(pNew->m_nID, 0u);
}

TEST_F(SheetTest, AmpersandsStayOnlyWhenAskedAndEmptyTextsComeFromTheCommandString)
{
    StandardMenu();
    CQVTPToolbarCustomize sheet(frame, TRUE, CQVTPToolbarCustomize::FlagKeepAmpersands);
    // Category names never keep "&"; command texts do with the flag.
    ASSERT_NE(sheet.GetCategoryButtons(_T("File")), nullptr);
    EXPECT_EQ(Names(sheet.GetCategoryButtons(_T("File"))),
              (std::vector<CString>{_T("&New"), _T("&Open..."), _T("E&xit")}));

    // No text: the tip after the line feed of the command's string ("Cut the selection\nCu&t").
    sheet.AddToCategory(_T("Extra"), CQVTPToolbarButton(30200, -1, _T("")));
    EXPECT_EQ(Names(sheet.GetCategoryButtons(_T("Extra"))), (std::vector<CString>{_T("Cu&t")}));
    // No text and only a prompt: left out, and so is a non-customizable command.
    sheet.AddToCategory(_T("Extra"), CQVTPToolbarButton(30201, -1, _T("")));
    sheet.AddToCategory(_T("Extra"), CQVTPToolbarButton(0xE110, -1, _T("Recent")));
    EXPECT_EQ(sheet.GetCategoryButtons(_T("Extra"))->GetCount(), 1);
    // An entry that came in without text takes the first text met later (id -1 entries
    // match by text).
    sheet.AddToCategory(_T("Extra"), CQVTPToolbarButton(30200, -1, _T("Other")));
    EXPECT_EQ(sheet.GetCategoryButtons(_T("Extra"))->GetCount(), 1);
}

TEST_F(SheetTest, UserToolsJoinWithTheirLabelsAndImageZero)
{
    CQVTPUserToolsManager tools(90, 100, 109);
    CQVTPUserTool* pTool = tools.CreateNewTool();
    pTool->m_strLabel = _T("Notepad");
    AddPopup(_T("&Tools"), {{90, _T("placeholder")}, {104, _T("Gone tool")}});
    frame->m_hMenuDefault = menu.GetSafeHmenu();
    CQVTPToolbarCustomize sheet(frame, TRUE, 0);
    CObList* pList = sheet.GetCategoryButtons(_T("Tools"));
    ASSERT_NE(pList, nullptr);
    // The placeholder becomes the tools; a tool id without a tool is left out.
    ASSERT_EQ(Names(pList), (std::vector<CString>{_T("Notepad")}));
    CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(pList->GetHead());
    EXPECT_EQ(pButton->m_nID, 100u);
    EXPECT_EQ(pButton->GetImage(), 0);
}

TEST_F(SheetTest, CategoryListsSkipCategoriesWithoutRealCommandsUnlessAsked)
{
    StandardMenu();
    CQVTPToolbarCustomize sheet(frame, TRUE, 0);
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 100, 100), frame, 1));
    sheet.FillCategoryList(list, TRUE);
    EXPECT_EQ(ListItems(list), (std::vector<CString>{_T("File"), _T("Edit"), _T("Help"), _T("New Menu"),
                                                     _T("All Commands")}));
    list.ResetContent();
    sheet.FillCategoryList(list, FALSE); // "New Menu" holds only command 0
    EXPECT_EQ(ListItems(list), (std::vector<CString>{_T("File"), _T("Edit"), _T("Help"), _T("All Commands")}));
    EXPECT_EQ(list.GetItemDataPtr(0), sheet.GetCategoryButtons(_T("File")));
    list.DestroyWindow();
}

// ---- the window and customization mode -----------------------------------------------------

TEST_F(SheetTest, OpeningDisablesTheFrameChildrenAndClosingEnablesOnlyThose)
{
    CEdit edit, disabled;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 100, 100, 120), frame, 50));
    ASSERT_TRUE(disabled.Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(0, 130, 100, 150), frame, 51));
    CQVTPToolBar* pBar = AddBar(_T("Standard"), {200, 201}, 0xE800);

    CQVTPToolbarCustomize* pSheet = Open();
    EXPECT_EQ(CQVTPToolbarCustomize::GetCurrent(), pSheet);
    EXPECT_TRUE(CQVTPToolBar::IsCustomizeMode());
    EXPECT_FALSE(edit.IsWindowEnabled());
    EXPECT_TRUE(pBar->IsWindowEnabled()); // toolbars stay usable
    EXPECT_EQ(frame->customize, (std::vector<WPARAM>{1}));
    // A second sheet is not shown while one is open.
    CQVTPToolbarCustomize* pSecond = new CQVTPToolbarCustomize(frame, FALSE, 0);
    EXPECT_FALSE(pSecond->ShowModeless());
    delete pSecond;
    EXPECT_EQ(CQVTPToolbarCustomize::GetCurrent(), pSheet);

    // Close: the window goes, the sheet frees itself, customization ends.
    pSheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    EXPECT_EQ(CQVTPToolbarCustomize::GetCurrent(), nullptr);
    EXPECT_FALSE(CQVTPToolBar::IsCustomizeMode());
    EXPECT_EQ(frame->customize, (std::vector<WPARAM>{1, 0}));
    EXPECT_TRUE(edit.IsWindowEnabled());
    // The window the application had disabled stays disabled.
    EXPECT_FALSE(disabled.IsWindowEnabled());
    edit.DestroyWindow();
    disabled.DestroyWindow();
}

TEST_F(SheetTest, TheCloseAndHelpButtons)
{
    CQVTPToolbarCustomize* pSheet = Open();
    CWnd* pClose = pSheet->GetDlgItem(IDCANCEL);
    ASSERT_NE(pClose, nullptr);
    CString strClose;
    pClose->GetWindowText(strClose);
    EXPECT_STREQ(strClose, _T("Close"));
    EXPECT_TRUE(pClose->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(pClose->GetStyle() & BS_DEFPUSHBUTTON);
    CWnd* pHelp = pSheet->GetDlgItem(IDHELP);
    ASSERT_NE(pHelp, nullptr);
    EXPECT_TRUE(pHelp->GetStyle() & WS_VISIBLE);
    CString strTitle;
    pSheet->GetWindowText(strTitle);
    EXPECT_STREQ(strTitle, _T("Customize"));
    pSheet->DestroyWindow();

    pSheet = Open(CQVTPToolbarCustomize::FlagNoHelp);
    pHelp = pSheet->GetDlgItem(IDHELP);
    ASSERT_NE(pHelp, nullptr);
    EXPECT_FALSE(pHelp->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pHelp->IsWindowEnabled());
    pSheet->DestroyWindow();
}

// ---- the Commands page ------------------------------------------------------------------------

TEST_F(SheetTest, TheCommandsPageShowsCategoriesAndSortsAllCommands)
{
    StandardMenu();
    CQVTPToolbarCustomize* pSheet = Open();
    CQVTPCustomizePage* pPage = pSheet->GetCommandsPage();
    ASSERT_NE(pPage->GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(ListItems(pPage->m_wndCategory), (std::vector<CString>{_T("File"), _T("Edit"), _T("Help"),
                                                                      _T("New Menu"), _T("All Commands")}));
    // The first category is shown; its texts are unique, so plain texts.
    EXPECT_EQ(ListItems(pPage->m_wndTools), (std::vector<CString>{_T("New"), _T("Open..."), _T("Exit")}));

    // "New" lives in File and Edit, but within Edit it is unique: the plain text.
    pPage->m_wndCategory.SetCurSel(1);
    pPage->OnSelchangeCategory();
    EXPECT_EQ(ListItems(pPage->m_wndTools), (std::vector<CString>{_T("Copy"), _T("New"), _T("Paste special")}));

    // All Commands: path names, sorted by code unit ("HelpZoom" before "Helpabout").
    pPage->m_wndCategory.SetCurSel(4);
    pPage->OnSelchangeCategory();
    EXPECT_EQ(ListItems(pPage->m_wndTools),
              (std::vector<CString>{_T("EditCopy"), _T("EditMorePasteSpecial"), _T("EditNew"), _T("FileExit"),
                                    _T("FileNew"), _T("FileOpen..."), _T("HelpZoom"), _T("Helpabout"),
                                    _T("New Menu")}));

    // The New Menu entry describes itself by its text.
    pPage->m_wndCategory.SetCurSel(3);
    pPage->OnSelchangeCategory();
    pPage->m_wndTools.SetCurSel(0);
    pPage->OnSelchangeUserTools();
    EXPECT_STREQ(pPage->m_strButtonDescription, _T("New Menu"));
    ASSERT_NE(pPage->GetSelectedButton(), nullptr);
    EXPECT_EQ(pPage->GetSelectedButton()->m_nID, 0u);
    pSheet->DestroyWindow();
}

// ---- the Toolbars page --------------------------------------------------------------------

TEST_F(SheetTest, TheToolbarsPageListsBarsWithTheirVisibility)
{
    AddBar(_T("Standard"), {200, 201}, 0xE800);
    AddBar(_T(""), {202}, 0xE801, FALSE);
    frame->ShowWindow(SW_SHOWNOACTIVATE); // bar visibility needs a shown frame
    CQVTPToolbarCustomize* pSheet = Open();
    pSheet->SetActivePage(1);
    CQVTPToolbarsPage* pPage = pSheet->GetToolbarsPage();
    ASSERT_NE(pPage->GetSafeHwnd(), (HWND)NULL);
    // Sorted names; an unnamed bar is "<Untitled>".
    EXPECT_EQ(ListItems(pPage->m_wndToolbarList), (std::vector<CString>{_T("<Untitled>"), _T("Standard")}));
    EXPECT_EQ(pPage->m_wndToolbarList.GetCheck(0), 0);
    EXPECT_EQ(pPage->m_wndToolbarList.GetCheck(1), 1);
    // Without user-defined toolbars: no New, Rename, Delete.
    EXPECT_FALSE(pPage->m_btnNewToolbar.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pPage->m_btnDelete.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pPage->m_bntRenameToolbar.GetStyle() & WS_VISIBLE);

    // A bar hidden while the sheet is open loses its check.
    bars[0]->ShowWindow(SW_HIDE);
    EXPECT_EQ(pPage->m_wndToolbarList.GetCheck(1), 0);
    // Checking it in the list shows it again.
    pPage->m_wndToolbarList.SetCurSel(1);
    pPage->m_wndToolbarList.SetCheck(1, 1);
    pPage->OnChkChangeToolbarList();
    EXPECT_TRUE(bars[0]->GetStyle() & WS_VISIBLE);
    pSheet->DestroyWindow();
    frame->ShowWindow(SW_HIDE);
}

TEST_F(SheetTest, NewRenameAndDeleteGoThroughTheFrame)
{
    CQVTPToolbarCustomize* pSheet = Open(0, TRUE);
    pSheet->SetActivePage(1);
    CQVTPToolbarsPage* pPage = pSheet->GetToolbarsPage();
    EXPECT_TRUE(pPage->m_btnNewToolbar.GetStyle() & WS_VISIBLE);

    g_strTypedName = _T("Mine");
    ::SetTimer(NULL, 0, 50, TypeNameAndOk);
    pPage->OnNewToolbar();
    ASSERT_EQ(frame->made.size(), 1u);
    EXPECT_EQ(ListItems(pPage->m_wndToolbarList), (std::vector<CString>{_T("Mine")}));
    EXPECT_EQ(pPage->GetSelectedToolbar(), frame->made[0].get());
    EXPECT_EQ(pPage->m_wndToolbarList.GetCheck(0), 1);

    g_strTypedName = _T("Renamed");
    ::SetTimer(NULL, 0, 50, TypeNameAndOk);
    pPage->OnRenameToolbar();
    CString strName;
    frame->made[0]->GetWindowText(strName);
    EXPECT_STREQ(strName, _T("Renamed"));
    EXPECT_EQ(ListItems(pPage->m_wndToolbarList), (std::vector<CString>{_T("Renamed")}));

    // Delete: asked first; No keeps it, Yes deletes through the frame.
    g_nAnswer = IDNO;
    pPage->OnDeleteToolbar();
    EXPECT_STREQ(g_strLastBox, _T("Do you really want to delete the toolbar 'Renamed'?"));
    EXPECT_EQ(pPage->m_wndToolbarList.GetCount(), 1);
    g_nAnswer = IDYES;
    pPage->OnDeleteToolbar();
    EXPECT_EQ(pPage->m_wndToolbarList.GetCount(), 0);
    EXPECT_FALSE(::IsWindow(frame->made[0]->GetSafeHwnd()));

    // A frame that makes no toolbar: nothing is listed.
    frame->bRefuse = TRUE;
    g_strTypedName = _T("Refused");
    ::SetTimer(NULL, 0, 50, TypeNameAndOk);
    pPage->OnNewToolbar();
    EXPECT_EQ(pPage->m_wndToolbarList.GetCount(), 0);
    pSheet->DestroyWindow();
}

TEST_F(SheetTest, ResetAndResetAllRestoreTheResourceButtons)
{
    CQVTPToolBar* pBar = AddBar(_T("Test"), {}, 0xE800);
    ASSERT_TRUE(pBar->LoadToolBar(30100));
    pBar->InsertButton(new CQVTPToolbarButton(300, -1, _T("Added")));
    ASSERT_EQ(pBar->GetCount(), 5);
    CQVTPToolbarCustomize* pSheet = Open();
    pSheet->SetActivePage(1);
    CQVTPToolbarsPage* pPage = pSheet->GetToolbarsPage();
    ASSERT_EQ(pPage->GetSelectedToolbar(), pBar);
    EXPECT_TRUE(pPage->m_btnReset.IsWindowEnabled());

    g_nAnswer = IDNO;
    pPage->OnResetToolbar();
    EXPECT_STREQ(g_strLastBox,
                 _T("All your changes will be lost! Do you really want to reset the toolbar 'Test'?"));
    EXPECT_EQ(pBar->GetCount(), 5);
    g_nAnswer = IDYES;
    pPage->OnResetToolbar();
    EXPECT_EQ(pBar->GetCount(), 4);

    pBar->InsertButton(new CQVTPToolbarButton(300, -1, _T("Added")));
    pPage->OnResetAllToolbars();
    EXPECT_STREQ(g_strLastBox,
                 _T("All your changes will be lost! Do you really want to reset all toolbars and menus?"));
    EXPECT_EQ(pBar->GetCount(), 4);
    EXPECT_EQ(pBar->GetButton(3)->m_nID, 102u);
    pSheet->DestroyWindow();
}

// ---- the Options page ------------------------------------------------------------------------

TEST_F(SheetTest, OptionsFollowTheFlagsAndSwitchTheSettingsAtOnce)
{
    CQVTPToolBar::Statics().ShowTooltips = TRUE;
    CQVTPToolBar::Statics().ShowShortcutKeys = TRUE;
    const UINT uiFlags = CQVTPToolbarCustomize::FlagLook2000 | CQVTPToolbarCustomize::FlagNoLargeIcons;
    // Under another theme than the plain one the Look2000 box never shows.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerXP));
    CQVTPToolbarCustomize* pSheet = Open(uiFlags);
    EXPECT_EQ(pSheet->GetFlags() & CQVTPToolbarCustomize::FlagLook2000, 0u);
    pSheet->SetActivePage(pSheet->GetPageCount() - 1);
    EXPECT_FALSE(pSheet->GetOptionsPage()->m_wndLook2000.GetStyle() & WS_VISIBLE);
    pSheet->DestroyWindow();

    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    pSheet = Open(uiFlags);
    pSheet->SetActivePage(pSheet->GetPageCount() - 1);
    CQVTPOptionsPage* pPage = pSheet->GetOptionsPage();
    ASSERT_NE(pPage->GetSafeHwnd(), (HWND)NULL);
    EXPECT_TRUE(pPage->m_wndLook2000.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pPage->m_wndLargeIcons.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pPage->m_wndLargeIcons.IsWindowEnabled());
    EXPECT_FALSE(pPage->m_wndHiddenControl.GetStyle() & WS_VISIBLE);
    // No basic commands: the personalization group is hidden.
    EXPECT_FALSE(pPage->m_wndRUMenus.GetStyle() & WS_VISIBLE);

    // Unchecking the tooltips disables the shortcut box but keeps its value.
    pPage->CheckDlgButton(16651, BST_UNCHECKED);
    pPage->OnShowTooltips();
    EXPECT_FALSE(CQVTPToolBar::Statics().ShowTooltips);
    EXPECT_FALSE(pPage->m_wndShowShortcutKeys.IsWindowEnabled());
    EXPECT_TRUE(CQVTPToolBar::Statics().ShowShortcutKeys);
    pSheet->DestroyWindow();
}

TEST_F(SheetTest, ResettingTheUsageDataAsksFirst)
{
    CQVTPToolBar::AddBasicCommand(200);
    CQVTPToolBar::GetCommandUsageCounts().AddCommand(300);
    CQVTPToolBar::GetCommandUsageCounts().AddCommand(300);
    CQVTPToolbarCustomize* pSheet = Open();
    pSheet->SetActivePage(pSheet->GetPageCount() - 1);
    CQVTPOptionsPage* pPage = pSheet->GetOptionsPage();
    g_nAnswer = IDNO;
    pPage->OnResetUsageData();
    EXPECT_EQ(CQVTPToolBar::GetCommandUsage(300), 2u);
    g_nAnswer = IDYES;
    pPage->OnResetUsageData();
    EXPECT_EQ(CQVTPToolBar::GetCommandUsage(300), 0u);
    pSheet->DestroyWindow();
}
