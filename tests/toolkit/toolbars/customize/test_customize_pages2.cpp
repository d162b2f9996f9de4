// The customization sheet's Keyboard, Menu, Mouse and Tools pages, and which of them the
// sheet shows.
#include "customize_test_support.h"

#include "QVTPContextMenuManager.h"
#include "QVTPKeyboardManager.h"
#include "QVTPKeyboardPage.h"
#include "QVTPMenuBar.h"
#include "QVTPMenuHash.h"
#include "QVTPMenuPage.h"
#include "QVTPMouseManager.h"
#include "QVTPMousePage.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarButton.h"
#include "QVTPToolbarCustomize.h"
#include "QVTPToolbarCustomizePages.h"
#include "QVTPToolsPage.h"
#include "QVTPUserToolsManager.h"

#include <afxdoc.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Resources of the test program (see make_test_customize_pages.py).
const UINT kDocId = 310;
const UINT kContextMenuId = 320;
const UINT kMacroMenuId = 330;
// A view icon from the toolkit's own resources (the user-tool icon): a second icon resource
// script in one program would number its images like the toolkit's and clash at link time.
const UINT kViewIconId = 16931;
const UINT ID_NEW = 200, ID_OPEN = 201, ID_COPY = 203, ID_EDIT_NEW = 210, ID_INSERT_NEW = 211;

const int s_nLinked = QVTPLinkToolsPage();

class PagesFrame : public CFrameWnd
{
public:
    std::vector<std::pair<UINT, WPARAM>> received;
    std::vector<HMENU> frameMenus; // what OnUpdateFrameMenu was given

    void OnUpdateFrameMenu(HMENU hMenuAlt) override { frameMenus.push_back(hMenuAlt); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTTOOLBAR_RESETKEYBAORD || message == QVTTOOLBAR_RESETCONTEXTMENU ||
            message == QVTTOOLBAR_RESETMENU)
            received.push_back({message, wParam});
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

struct Rec
{
    BYTE fVirt;
    WORD key;
    WORD cmd;
    bool operator==(const Rec& o) const { return fVirt == o.fVirt && key == o.key && cmd == o.cmd; }
};

std::vector<Rec> Records(HACCEL hAccel)
{
    std::vector<Rec> v;
    const int n = hAccel != NULL ? ::CopyAcceleratorTable(hAccel, NULL, 0) : 0;
    if (n <= 0)
        return v;
    std::vector<ACCEL> a((size_t)n);
    ::CopyAcceleratorTable(hAccel, a.data(), n);
    for (const ACCEL& r : a)
        v.push_back({(BYTE)(r.fVirt & 0x1D), r.key, r.cmd});
    return v;
}

const BYTE kCtrl = FVIRTKEY | FCONTROL;

// "Ctrl+N" as the keyboard layout names the Ctrl key ("Control" under Wine).
CString Ctrl(TCHAR chKey)
{
    TCHAR szName[64] = {};
    ::GetKeyNameText((LONG)(::MapVirtualKey(VK_CONTROL, 0) << 16), szName, 64);
    CString str(szName);
    str = str.Left(1) + str.Mid(1).MakeLower();
    return str + _T("+") + CString(chKey);
}

class PagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        frame = new PagesFrame;
        ASSERT_TRUE(frame->Create(NULL, _T("Pages"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500)));
        app.m_pMainWnd = frame;
        menu.CreateMenu();
        CMenu file, edit;
        file.CreatePopupMenu();
        file.AppendMenu(MF_STRING, ID_NEW, _T("&New"));
        file.AppendMenu(MF_STRING, ID_OPEN, _T("&Open..."));
        edit.CreatePopupMenu();
        edit.AppendMenu(MF_STRING, ID_COPY, _T("&Copy"));
        edit.AppendMenu(MF_STRING, ID_EDIT_NEW, _T("&New"));
        CMenu insert;
        insert.CreatePopupMenu();
        insert.AppendMenu(MF_STRING, ID_INSERT_NEW, _T("&New"));
        edit.AppendMenu(MF_POPUP, (UINT_PTR)insert.Detach(), _T("&Insert"));
        menu.AppendMenu(MF_POPUP, (UINT_PTR)file.Detach(), _T("&File"));
        menu.AppendMenu(MF_POPUP, (UINT_PTR)edit.Detach(), _T("&Edit"));
        frame->m_hMenuDefault = menu.GetSafeHmenu();
        ACCEL accel[] = {{kCtrl, 'N', ID_NEW}, {kCtrl, 'O', ID_OPEN}, {kCtrl, 'C', ID_COPY}};
        hOwnTable = ::CreateAcceleratorTable(accel, 3);
        frame->m_hAccelTable = hOwnTable;
        pOldHook = AfxSetMessageBoxHook(AnswerBox);
        g_nBoxes = 0;
        g_nAnswer = IDYES;
    }
    void TearDown() override
    {
        if (CQVTPToolbarCustomize* pSheet = CQVTPToolbarCustomize::GetCurrent())
            pSheet->DestroyWindow();
        if (pTemplate != NULL)
        {
            // The application deletes its templates; their tables go back to resources.
            CQVTPKeyboardManager::DestroyCreatedTable(pTemplate->m_hAccelTable);
            pTemplate->m_hAccelTable = NULL;
        }
        CQVTPKeyboardManager::DestroyCreatedTable(frame->m_hAccelTable);
        frame->m_hAccelTable = NULL;
        ::DestroyAcceleratorTable(hOwnTable);
        app.m_pMainWnd = NULL;
        frame->DestroyWindow();
        qvtpMenuHash.RemoveMenu(menu.GetSafeHmenu());
        menu.DestroyMenu();
        AfxSetMessageBoxHook(pOldHook);
        CQVTPToolBar::Statics().Reset();
    }
    void AddTemplate()
    {
        pTemplate = new CMultiDocTemplate(kDocId, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd),
                                          RUNTIME_CLASS(CView));
        app.AddDocTemplate(pTemplate);
    }
    CQVTPToolbarCustomize* Open(UINT uiFlags = 0)
    {
        CQVTPToolbarCustomize* pSheet = new CQVTPToolbarCustomize(frame, TRUE, uiFlags);
        EXPECT_TRUE(pSheet->ShowModeless());
        return pSheet;
    }
    template <class Page> Page* Show(CQVTPToolbarCustomize* pSheet, Page* pPage)
    {
        EXPECT_TRUE(pSheet->SetActivePage(pPage));
        return pPage;
    }
    static BOOL Select(CComboBox& combo, LPCTSTR lpszText)
    {
        const int i = combo.FindStringExact(-1, lpszText);
        combo.SetCurSel(i);
        return i >= 0;
    }
    static BOOL Select(CListBox& list, LPCTSTR lpszText)
    {
        const int i = list.FindStringExact(-1, lpszText);
        list.SetCurSel(i);
        return i >= 0;
    }

    CWinApp app{_T("VornaCustomizePagesTest")};
    PagesFrame* frame = nullptr;
    CMenu menu;
    HACCEL hOwnTable = NULL;
    CMultiDocTemplate* pTemplate = NULL;
    AFX_MESSAGEBOX_HOOK pOldHook = NULL;
};

// ---- the Keyboard page ---------------------------------------------------------------------------

class KeyboardPageTest : public PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        AddTemplate();
        pSheet = Open();
        page = Show(pSheet, pSheet->GetKeyboardPage());
    }
    void Pick(LPCTSTR lpszCategory, LPCTSTR lpszCommand)
    {
        ASSERT_TRUE(Select(page->m_wndCategoryList, lpszCategory));
        page->OnSelchangeCategory();
        ASSERT_TRUE(Select(page->m_wndCommandsList, lpszCommand));
        page->OnSelchangeCommandsList();
    }
    void Target(LPCTSTR lpszTarget)
    {
        ASSERT_TRUE(Select(page->m_wndViewTypeList, lpszTarget));
        page->OnSelchangeViewType();
    }
    // The combination as the capture edit holds it after the keys were pressed.
    void Capture(BYTE fVirt, WORD key)
    {
        page->m_wndNewKey.m_Accel = {(BYTE)(fVirt | FVIRTKEY), key, 0};
        page->m_wndNewKey.m_bKeyDefined = TRUE;
        page->OnUpdateNewShortcutKey();
    }
    void RemoveKey(LPCTSTR lpszKey)
    {
        ASSERT_TRUE(Select(page->m_wndCurrentKeysList, lpszKey));
        page->OnSelchangeCurrentKeysList();
        page->OnRemove();
    }
    CQVTPKeyboardManager manager;
    CQVTPToolbarCustomize* pSheet = nullptr;
    CQVTPKeyboardPage* page = nullptr;
};
} // namespace

TEST_F(KeyboardPageTest, TargetsCategoriesAndTheKeysOfACommand)
{
    ASSERT_NE(page->GetSafeHwnd(), nullptr);
    // Document types by their file-new name, then the frame's table, which is taken.
    EXPECT_EQ(ComboItems(page->m_wndViewTypeList), (std::vector<CString>{_T("Strip profile"), _T("Default")}));
    EXPECT_EQ(page->m_wndViewTypeList.GetCurSel(), 1);
    // Categories with real commands ("New Menu" holds none), "All Commands" last.
    EXPECT_EQ(ComboItems(page->m_wndCategoryList),
              (std::vector<CString>{_T("File"), _T("Edit"), _T("All Commands")}));

    Pick(_T("File"), _T("New"));
    EXPECT_EQ(ListItems(page->m_wndCurrentKeysList), (std::vector<CString>{Ctrl(_T('N'))}));
    EXPECT_STREQ(page->m_strDescription, _T("Create a new document"));
    EXPECT_TRUE(page->m_wndNewKey.IsWindowEnabled());

    // The document menu came first (Exit is its own). Equal texts in one category, and
    // every text in "All Commands", by their menu paths.
    Pick(_T("File"), _T("New"));
    EXPECT_EQ(ListItems(page->m_wndCommandsList), (std::vector<CString>{_T("New"), _T("Exit"), _T("Open...")}));
    Pick(_T("Edit"), _T("EditNew"));
    EXPECT_EQ(ListItems(page->m_wndCommandsList),
              (std::vector<CString>{_T("Copy"), _T("EditNew"), _T("EditInsertNew")}));
    ASSERT_TRUE(Select(page->m_wndCategoryList, _T("All Commands")));
    page->OnSelchangeCategory();
    EXPECT_EQ(ListItems(page->m_wndCommandsList),
              (std::vector<CString>{_T("FileNew"), _T("FileExit"), _T("EditCopy"), _T("FileOpen..."), _T("EditNew"),
                                    _T("EditInsertNew")}));

    // The document type's own table.
    Target(_T("Strip profile"));
    Pick(_T("Edit"), _T("Copy"));
    EXPECT_EQ(ListItems(page->m_wndCurrentKeysList), (std::vector<CString>{Ctrl(_T('C'))}));
    Pick(_T("File"), _T("New"));
    EXPECT_TRUE(ListItems(page->m_wndCurrentKeysList).empty());
}

TEST_F(KeyboardPageTest, ACapturedKeyShowsItsOwner)
{
    Pick(_T("File"), _T("New"));
    struct Case
    {
        BYTE fVirt;
        WORD key;
        LPCTSTR owner;
        BOOL bAssign;
    };
    const Case cases[] = {
        {FCONTROL, 'N', _T("New"), FALSE},        // the command's own key
        {FCONTROL, 'O', _T("Open..."), TRUE},     // another command's
        {FCONTROL | FSHIFT, 'O', _T("[Unassigned]"), TRUE}, // other modifiers: free
        {FCONTROL, 'Q', _T("[Unassigned]"), TRUE},
    };
    for (const Case& c : cases)
    {
        Capture(c.fVirt, c.key);
        EXPECT_STREQ(page->m_strAssignedTo, c.owner) << c.key;
        EXPECT_EQ(page->m_wndAssignButton.IsWindowEnabled(), c.bAssign) << c.key;
        EXPECT_TRUE(page->m_wndAssignedToTitle.IsWindowVisible());
    }
    // No complete combination: no owner, no label.
    page->m_wndNewKey.ClearKey();
    page->OnUpdateNewShortcutKey();
    EXPECT_TRUE(page->m_strAssignedTo.IsEmpty());
    EXPECT_FALSE(page->m_wndAssignedToTitle.IsWindowVisible());
    EXPECT_FALSE(page->m_wndAssignButton.IsWindowEnabled());
}

TEST_F(KeyboardPageTest, AssignAddsAFreeKeyAndMovesAnOwnedOne)
{
    Pick(_T("File"), _T("New"));
    Capture(FCONTROL, 'Q');
    page->OnAssign();
    EXPECT_EQ(Records(frame->m_hAccelTable), (std::vector<Rec>{{kCtrl, 'N', ID_NEW},
                                                               {kCtrl, 'O', ID_OPEN},
                                                               {kCtrl, 'C', ID_COPY},
                                                               {kCtrl, 'Q', ID_NEW}}));
    EXPECT_EQ(ListItems(page->m_wndCurrentKeysList), (std::vector<CString>{Ctrl(_T('N')), Ctrl(_T('Q'))}));
    EXPECT_FALSE(page->m_wndNewKey.IsKeyDefined());

    // Ctrl+O belongs to Open: it moves, no record is added.
    Capture(FCONTROL, 'O');
    page->OnAssign();
    EXPECT_EQ(Records(frame->m_hAccelTable), (std::vector<Rec>{{kCtrl, 'N', ID_NEW},
                                                               {kCtrl, 'O', ID_NEW},
                                                               {kCtrl, 'C', ID_COPY},
                                                               {kCtrl, 'Q', ID_NEW}}));
    Pick(_T("File"), _T("Open..."));
    EXPECT_TRUE(ListItems(page->m_wndCurrentKeysList).empty());
}

namespace
{
// A sheet that refuses every key assignment.
class RefusingSheet : public CQVTPToolbarCustomize
{
public:
    using CQVTPToolbarCustomize::CQVTPToolbarCustomize;
    BOOL ConfirmKeyAssignment(const ACCEL& accel) override
    {
        asked.push_back({accel.fVirt, accel.key, accel.cmd});
        return FALSE;
    }
    std::vector<Rec> asked;
};
} // namespace

TEST_F(PagesTest, TheSheetMayRefuseAnAssignment)
{
    CQVTPKeyboardManager manager;
    RefusingSheet* pSheet = new RefusingSheet(frame, TRUE, 0);
    ASSERT_TRUE(pSheet->ShowModeless());
    CQVTPKeyboardPage* page = Show(pSheet, pSheet->GetKeyboardPage());
    ASSERT_TRUE(Select(page->m_wndCategoryList, _T("File")));
    page->OnSelchangeCategory();
    page->m_wndNewKey.m_Accel = {kCtrl, 'Q', 0};
    page->m_wndNewKey.m_bKeyDefined = TRUE;
    page->OnUpdateNewShortcutKey();
    page->OnAssign();
    EXPECT_EQ(pSheet->asked, (std::vector<Rec>{{kCtrl, 'Q', ID_NEW}}));
    EXPECT_EQ(frame->m_hAccelTable, hOwnTable);
}

TEST_F(KeyboardPageTest, RemovingKeysDownToTheLastLeavesNoTable)
{
    Pick(_T("File"), _T("New"));
    RemoveKey(Ctrl(_T('N')));
    EXPECT_EQ(Records(frame->m_hAccelTable), (std::vector<Rec>{{kCtrl, 'O', ID_OPEN}, {kCtrl, 'C', ID_COPY}}));
    EXPECT_TRUE(ListItems(page->m_wndCurrentKeysList).empty());
    EXPECT_FALSE(page->m_wndRemoveButton.IsWindowEnabled());

    Pick(_T("File"), _T("Open..."));
    RemoveKey(Ctrl(_T('O')));
    const HACCEL hOneLeft = frame->m_hAccelTable;
    EXPECT_EQ(Records(hOneLeft), (std::vector<Rec>{{kCtrl, 'C', ID_COPY}}));

    // The last key: the system makes no table of zero records. The frame keeps none (the
    // key must not stay active), and the table the manager made is destroyed.
    Pick(_T("Edit"), _T("Copy"));
    RemoveKey(Ctrl(_T('C')));
    EXPECT_EQ(frame->m_hAccelTable, (HACCEL)NULL);
    EXPECT_EQ(::CopyAcceleratorTable(hOneLeft, NULL, 0), 0);
    EXPECT_FALSE(CQVTPKeyboardManager::IsCreatedTable(hOneLeft));
    EXPECT_TRUE(ListItems(page->m_wndCurrentKeysList).empty());

    // A key assigned afterwards makes a table again.
    Capture(FCONTROL, 'K');
    page->OnAssign();
    EXPECT_EQ(Records(frame->m_hAccelTable), (std::vector<Rec>{{kCtrl, 'K', ID_COPY}}));
}

// The user removes every key of the document type and of the main frame, closes the sheet
// and opens it again: both are still offered, and a key given to them makes a table again.
TEST_F(KeyboardPageTest, ATargetWithoutKeysIsOfferedWhenThePageOpensAgain)
{
    Target(_T("Strip profile"));
    Pick(_T("Edit"), _T("Copy"));
    RemoveKey(Ctrl(_T('C')));
    ASSERT_EQ(pTemplate->m_hAccelTable, (HACCEL)NULL);
    Target(_T("Default"));
    Pick(_T("File"), _T("New"));
    RemoveKey(Ctrl(_T('N')));
    Pick(_T("File"), _T("Open..."));
    RemoveKey(Ctrl(_T('O')));
    Pick(_T("Edit"), _T("Copy"));
    RemoveKey(Ctrl(_T('C')));
    ASSERT_EQ(frame->m_hAccelTable, (HACCEL)NULL);
    pSheet->DestroyWindow();

    pSheet = Open();
    page = Show(pSheet, pSheet->GetKeyboardPage());
    ASSERT_NE(page->GetSafeHwnd(), nullptr);
    ASSERT_EQ(ComboItems(page->m_wndViewTypeList), (std::vector<CString>{_T("Strip profile"), _T("Default")}));
    EXPECT_EQ(page->m_wndViewTypeList.GetCurSel(), 1);
    Pick(_T("Edit"), _T("Copy"));
    EXPECT_TRUE(ListItems(page->m_wndCurrentKeysList).empty());
    Capture(0, VK_F9);
    page->OnAssign();
    EXPECT_EQ(Records(frame->m_hAccelTable), (std::vector<Rec>{{FVIRTKEY, VK_F9, ID_COPY}}));

    Target(_T("Strip profile"));
    Pick(_T("Edit"), _T("Copy"));
    Capture(FCONTROL, 'K');
    page->OnAssign();
    EXPECT_EQ(Records(pTemplate->m_hAccelTable), (std::vector<Rec>{{kCtrl, 'K', ID_COPY}}));
}

// The last end stored that the main frame has no keys; at this start the application made
// its table again and the stored state took it away. The page still offers the frame.
TEST_F(PagesTest, AFrameLeftWithoutKeysByTheStoredStateIsOffered)
{
    const TCHAR kRoot[] = _T("Software\\VornaKeyboardPageTest");
    const TCHAR kProfile[] = _T("Software\\VornaKeyboardPageTest\\");
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    {
        CQVTPKeyboardManager lastRun;
        ASSERT_TRUE(lastRun.SaveState(kProfile, frame));
        lastRun.InstallAcceleratorTable(NULL, (HACCEL)NULL, frame);
        ASSERT_TRUE(lastRun.SaveState(kProfile, frame));
    }
    frame->m_hAccelTable = hOwnTable;
    CQVTPKeyboardManager manager;
    ASSERT_TRUE(manager.LoadState(kProfile, frame));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    ASSERT_EQ(frame->m_hAccelTable, (HACCEL)NULL);

    CQVTPToolbarCustomize* pSheet = Open();
    CQVTPKeyboardPage* page = Show(pSheet, pSheet->GetKeyboardPage());
    ASSERT_NE(page->GetSafeHwnd(), nullptr);
    ASSERT_EQ(ComboItems(page->m_wndViewTypeList), (std::vector<CString>{_T("Default")}));
    EXPECT_EQ(page->m_wndViewTypeList.GetCurSel(), 0);
}

TEST_F(KeyboardPageTest, ResetAllAsksThenRestoresTheResourceTables)
{
    Target(_T("Strip profile"));
    Pick(_T("Edit"), _T("Copy"));
    Capture(0, VK_F9);
    page->OnAssign();
    ASSERT_EQ(Records(pTemplate->m_hAccelTable),
              (std::vector<Rec>{{kCtrl, 'C', ID_COPY}, {FVIRTKEY, VK_F9, ID_COPY}}));

    g_nAnswer = IDNO;
    page->OnResetAll();
    EXPECT_EQ(g_nBoxes, 1);
    EXPECT_STREQ(g_strLastBox,
                 _T("All your changes will be lost! Do you really want to reset the keyboard assignments?"));
    EXPECT_EQ(Records(pTemplate->m_hAccelTable).size(), 2u);
    EXPECT_TRUE(frame->received.empty());

    g_nAnswer = IDYES;
    page->OnResetAll();
    EXPECT_EQ(Records(pTemplate->m_hAccelTable), (std::vector<Rec>{{kCtrl, 'C', ID_COPY}}));
    EXPECT_EQ(frame->received, (std::vector<std::pair<UINT, WPARAM>>{{QVTTOOLBAR_RESETKEYBAORD, 0}}));
    EXPECT_EQ(ListItems(page->m_wndCurrentKeysList), (std::vector<CString>{Ctrl(_T('C'))}));

    // A target whose last key was removed has no table at all; Reset All still gives it back
    // the resource's.
    RemoveKey(Ctrl(_T('C')));
    ASSERT_EQ(pTemplate->m_hAccelTable, (HACCEL)NULL);
    page->OnResetAll();
    EXPECT_EQ(Records(pTemplate->m_hAccelTable), (std::vector<Rec>{{kCtrl, 'C', ID_COPY}}));
    EXPECT_EQ(ListItems(page->m_wndCurrentKeysList), (std::vector<CString>{Ctrl(_T('C'))}));
}

// ---- which pages the sheet shows -----------------------------------------------------------------

TEST_F(PagesTest, PagesFollowTheirManagersInTheirOrder)
{
    struct Case
    {
        bool bTools, bKeyboard, bAccel, bContext, bMouse;
        UINT uiFlags;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {false, false, true, false, false, 0, {"CQVTPCustomizePage", "CQVTPToolbarsPage", "CQVTPOptionsPage"}},
        {true, true, true, true, true, 0,
         {"CQVTPCustomizePage", "CQVTPToolbarsPage", "CQVTPToolsPage", "CQVTPKeyboardPage", "CQVTPMenuPage",
          "CQVTPMousePage", "CQVTPOptionsPage"}},
        // No Tools page with its flag; no Keyboard page without the frame's table.
        {true, true, false, true, false, CQVTPToolbarCustomize::FlagNoTools,
         {"CQVTPCustomizePage", "CQVTPToolbarsPage", "CQVTPMenuPage", "CQVTPOptionsPage"}},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CQVTPUserToolsManager> tools(c.bTools ? new CQVTPUserToolsManager(90, 100, 109) : nullptr);
        std::unique_ptr<CQVTPKeyboardManager> keys(c.bKeyboard ? new CQVTPKeyboardManager : nullptr);
        std::unique_ptr<CQVTPContextMenuManager> context(c.bContext ? new CQVTPContextMenuManager : nullptr);
        std::unique_ptr<CQVTPMouseManager> mouse(c.bMouse ? new CQVTPMouseManager : nullptr);
        frame->m_hAccelTable = c.bAccel ? hOwnTable : NULL;
        CQVTPToolbarCustomize sheet(frame, FALSE, c.uiFlags);
        std::vector<std::string> pages;
        for (int i = 0; i < sheet.GetPageCount(); i++)
            pages.push_back(sheet.GetPage(i)->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(pages, c.pages);
    }
    frame->m_hAccelTable = hOwnTable;
}

// ---- the Menu page ---------------------------------------------------------------------------------

namespace
{
class MenuPageTest : public PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        ASSERT_TRUE(context.AddMenu(_T("Strip"), kContextMenuId));
    }
    void TearDown() override
    {
        PagesTest::TearDown();
        CQVTPPopupMenu::SetAnimationType(savedAnimation);
    }
    CQVTPContextMenuManager context;
    int savedAnimation = CQVTPToolBar::Statics().MenuAnimation;
};
} // namespace

TEST_F(MenuPageTest, WithoutAMenuBarOnlyContextMenus)
{
    CQVTPToolbarCustomize* pSheet = Open();
    CQVTPMenuPage* page = Show(pSheet, pSheet->GetMenuPage());
    EXPECT_STREQ(page->m_strMenuDescr, _T("Can't customize menus!"));
    EXPECT_FALSE(page->m_wndMenuesList.IsWindowEnabled());
    EXPECT_FALSE(page->m_wndResetFrameMenuButton.IsWindowEnabled());
    EXPECT_EQ(ComboItems(page->m_wndContextMenus), (std::vector<CString>{_T("-------------------------"), _T("Strip")}));
    EXPECT_TRUE(page->m_wndContextMenus.IsWindowEnabled());
    EXPECT_FALSE(page->m_wndResetMenuButton.IsWindowEnabled());
    // Flags 0x01 and 0x08 are off: no shadows box, no animation choice.
    EXPECT_FALSE(page->m_wndMenuShadows.IsWindowVisible());
    EXPECT_FALSE(page->m_wndMenuAnimations.IsWindowVisible());
}

TEST_F(MenuPageTest, TheContextPopupReopensWhereItWasLeft)
{
    CQVTPToolbarCustomize* pSheet = Open();
    CQVTPMenuPage* page = Show(pSheet, pSheet->GetMenuPage());
    ASSERT_TRUE(Select(page->m_wndContextMenus, _T("Strip")));
    page->OnSelchangeContextMenuSelector();
    CQVTPPopupMenu* pPopup = page->GetContextPopup();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(page->m_wndResetMenuButton.IsWindowEnabled());
    CRect rect;
    pPopup->GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CQVTPMenuPage::GetContextMenuPosition());
    // The popup shows the menu's first sub-menu: Cut, Paste.
    ASSERT_EQ(pPopup->GetMenuItemCount(), 2);
    EXPECT_EQ(pPopup->GetMenuBar()->GetButton(0)->m_nID, 210u);

    // The user moves it and closes it with its caption button.
    pPopup->SetWindowPos(NULL, 321, 234, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pPopup->SendMessage(WM_CLOSE);
    EXPECT_EQ(page->GetContextPopup(), nullptr);
    EXPECT_EQ(page->m_wndContextMenus.GetCurSel(), 0);
    EXPECT_FALSE(page->m_wndResetMenuButton.IsWindowEnabled());
    EXPECT_EQ(CQVTPMenuPage::GetContextMenuPosition(), CPoint(321, 234));

    // Chosen again, it opens there.
    ASSERT_TRUE(Select(page->m_wndContextMenus, _T("Strip")));
    page->OnSelchangeContextMenuSelector();
    ASSERT_NE(page->GetContextPopup(), nullptr);
    page->GetContextPopup()->GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(321, 234));

    // Choosing the first entry closes it.
    page->m_wndContextMenus.SetCurSel(0);
    page->OnSelchangeContextMenuSelector();
    EXPECT_EQ(page->GetContextPopup(), nullptr);
}

TEST_F(MenuPageTest, LeavingStoresTheAnimationAndTheShadows)
{
    struct Case
    {
        int iEntry;      // None, Unfold, Slide, Fade, [Default]
        BOOL bShadows;
        int nStored;
    };
    const Case cases[] = {{4, TRUE, 999}, {2, FALSE, 2}, {0, TRUE, 0}};
    for (const Case& c : cases)
    {
        CQVTPToolbarCustomize* pSheet =
            Open(CQVTPToolbarCustomize::FlagMenuAnimations | CQVTPToolbarCustomize::FlagMenuShadows);
        CQVTPMenuPage* page = Show(pSheet, pSheet->GetMenuPage());
        EXPECT_EQ(ComboItems(page->m_wndMenuAnimations),
                  (std::vector<CString>{_T("None"), _T("Unfold"), _T("Slide"), _T("Fade"), _T("[Default]")}));
        EXPECT_TRUE(page->m_wndMenuAnimations.IsWindowVisible());
        EXPECT_TRUE(page->m_wndMenuShadows.IsWindowVisible());
        page->m_wndMenuAnimations.SetCurSel(c.iEntry);
        page->m_wndMenuShadows.SetCheck(c.bShadows ? BST_CHECKED : BST_UNCHECKED);
        pSheet->DestroyWindow();
        EXPECT_EQ(CQVTPToolBar::Statics().MenuAnimation, c.nStored);
        EXPECT_EQ(CQVTPToolBar::Statics().MenuShadows, c.bShadows);
    }
    // The system's setting shows as the last entry.
    CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::SystemDefault);
    CQVTPToolbarCustomize* pSheet = Open(CQVTPToolbarCustomize::FlagMenuAnimations);
    EXPECT_EQ(Show(pSheet, pSheet->GetMenuPage())->m_wndMenuAnimations.GetCurSel(), 4);
}

TEST_F(MenuPageTest, TheMenuBarShowsTheChosenMenuWhileCustomizing)
{
    AddTemplate();
    std::unique_ptr<CQVTPMenuBar> bar(new CQVTPMenuBar);
    ASSERT_TRUE(bar->CreateToolBar(frame));
    bar->BuildFromMenu(menu.GetSafeHmenu(), TRUE);
    const HMENU hInitial = bar->GetMenu();

    CQVTPToolbarCustomize* pSheet = Open();
    CQVTPMenuPage* page = Show(pSheet, pSheet->GetMenuPage());
    EXPECT_EQ(page->GetMenuBar(), bar.get());
    EXPECT_EQ(ComboItems(page->m_wndMenuesList), (std::vector<CString>{_T("Strip profile"), _T("Default Menu")}));
    EXPECT_EQ(page->m_wndMenuesList.GetCurSel(), 1);
    EXPECT_STREQ(page->m_strMenuDescr, _T("Default application menu. Appears when no documents are open."));

    ASSERT_TRUE(Select(page->m_wndMenuesList, _T("Strip profile")));
    page->OnSelchangeMenuSelector();
    EXPECT_EQ(bar->GetMenu(), pTemplate->m_hMenuShared);
    EXPECT_EQ(page->GetShownMenu(), pTemplate->m_hMenuShared);
    EXPECT_STREQ(page->m_strMenuDescr, _T("Strip profile document"));

    // Resetting asks with the menu's name; No keeps everything.
    g_nAnswer = IDNO;
    const HMENU hDocMenu = pTemplate->m_hMenuShared;
    page->OnResetFrameMenu();
    EXPECT_STREQ(g_strLastBox, _T("All your changes will be lost! Do you really want to reset the menu 'Strip profile'?"));
    EXPECT_EQ(pTemplate->m_hMenuShared, hDocMenu);
    EXPECT_TRUE(frame->received.empty());

    // Yes: the document type gets its menu from the resource again, the bar shows it, the
    // frame hears of it and is given back the menu it showed; the old menu is gone.
    g_nAnswer = IDYES;
    page->OnResetFrameMenu();
    const HMENU hReloaded = pTemplate->m_hMenuShared;
    EXPECT_NE(hReloaded, hDocMenu);
    EXPECT_FALSE(::IsMenu(hDocMenu));
    EXPECT_EQ(::GetMenuItemCount(hReloaded), 2);
    EXPECT_EQ(bar->GetMenu(), hReloaded);
    EXPECT_EQ(page->GetShownMenu(), hReloaded);
    EXPECT_EQ(frame->received, (std::vector<std::pair<UINT, WPARAM>>{{QVTTOOLBAR_RESETMENU, kDocId}}));
    EXPECT_EQ(frame->frameMenus, (std::vector<HMENU>{hInitial}));

    // Leaving gives the bar its menu back.
    pSheet->DestroyWindow();
    EXPECT_EQ(bar->GetMenu(), hInitial);
    bar->BuildFromMenu(NULL);
    bar->DestroyWindow();
}

// ---- the Mouse page ----------------------------------------------------------------------------------

namespace
{
class MousePageTest : public PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        // Registered out of order; one view has an icon.
        mouse.AddView(3, _T("Thickness"));
        mouse.AddView(1, _T("Profile"), kViewIconId);
        mouse.AddView(2, _T("Gauge"));
        mouse.SetDoubleClickCommand(1, ID_OPEN);
        pSheet = Open();
        page = Show(pSheet, pSheet->GetMousePage());
    }
    int ViewItem(LPCTSTR lpszName)
    {
        LVFINDINFO find = {};
        find.flags = LVFI_STRING;
        find.psz = lpszName;
        return page->m_wndListOfViews.FindItem(&find);
    }
    void SelectView(LPCTSTR lpszName)
    {
        page->m_wndListOfViews.SetItemState(ViewItem(lpszName), LVIS_SELECTED | LVIS_FOCUSED,
                                            LVIS_SELECTED | LVIS_FOCUSED);
    }
    CQVTPMouseManager mouse;
    CQVTPToolbarCustomize* pSheet = nullptr;
    CQVTPMousePage* page = nullptr;
};

int ImageOf(CListCtrl& list, int iItem)
{
    LVITEM item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = iItem;
    list.GetItem(&item);
    return item.iImage;
}
} // namespace

TEST_F(MousePageTest, ViewsInTextOrderWithTheirIconsAndBindings)
{
    ASSERT_EQ(page->m_wndListOfViews.GetItemCount(), 3);
    EXPECT_STREQ(page->m_wndListOfViews.GetItemText(0, 0), _T("Gauge"));
    EXPECT_STREQ(page->m_wndListOfViews.GetItemText(1, 0), _T("Profile"));
    EXPECT_STREQ(page->m_wndListOfViews.GetItemText(2, 0), _T("Thickness"));
    EXPECT_EQ(ImageOf(page->m_wndListOfViews, 1), 0);
    EXPECT_EQ(ImageOf(page->m_wndListOfViews, 0), -1);
    EXPECT_EQ(ImageOf(page->m_wndListOfViews, 2), -1);

    // The first view (Gauge) is selected and has no binding.
    EXPECT_EQ(page->GetSelectedView(), 2);
    EXPECT_EQ(page->IsDlgButtonChecked(16632), BST_CHECKED);
    EXPECT_FALSE(page->m_wndListOfCommands.IsWindowEnabled());

    // Profile is bound to Open: the command is selected and described.
    SelectView(_T("Profile"));
    EXPECT_EQ(page->GetSelectedView(), 1);
    EXPECT_EQ(page->IsDlgButtonChecked(16633), BST_CHECKED);
    EXPECT_TRUE(page->m_wndListOfCommands.IsWindowEnabled());
    const int iSel = page->m_wndListOfCommands.GetCurSel();
    ASSERT_GE(iSel, 0);
    EXPECT_EQ(page->m_wndListOfCommands.GetItemData(iSel), (DWORD_PTR)ID_OPEN);
    EXPECT_STREQ(page->m_strCommandDescription, _T("Open a document"));
}

TEST_F(MousePageTest, ChoicesGoToTheManagerAtOnce)
{
    SelectView(_T("Thickness"));
    // "Associate", then a command: bound.
    page->CheckDlgButton(16633, BST_CHECKED);
    page->OnUseDblClick();
    EXPECT_TRUE(page->m_wndListOfCommands.IsWindowEnabled());
    page->m_wndListOfCommands.SetCurSel(page->m_wndListOfCommands.FindStringExact(-1, _T("FileNew")));
    page->OnSelchangeListOfCommands();
    EXPECT_EQ(mouse.GetDoubleClickCommand(3), ID_NEW);
    EXPECT_STREQ(page->m_strCommandDescription, _T("Create a new document"));

    // "No double-click event": unbound.
    page->OnNoDblClick();
    EXPECT_EQ(mouse.GetDoubleClickCommand(3), 0u);
    EXPECT_FALSE(page->m_wndListOfCommands.IsWindowEnabled());

    // "Associate" on a bound view and leaving without a command leaves it unbound.
    SelectView(_T("Profile"));
    page->OnUseDblClick();
    pSheet->DestroyWindow();
    EXPECT_EQ(mouse.GetDoubleClickCommand(1), 0u);
}

// ---- the Tools page ------------------------------------------------------------------------------------

namespace
{
CString g_strChosenPath;
INT_PTR AFXAPI ChooseFile(CCommonDialog* pDialog)
{
    CFileDialog* pFile = DYNAMIC_DOWNCAST(CFileDialog, pDialog);
    return pFile != NULL && pFile->SetResultPath(g_strChosenPath) ? IDOK : IDCANCEL;
}

class ToolsPageTest : public PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        tools.reset(new CQVTPUserToolsManager(90, 100, 101, RUNTIME_CLASS(CQVTPUserTool), kMacroMenuId, 0));
        for (LPCTSTR lpszLabel : {_T("Calculator"), _T("Trend viewer")})
        {
            CQVTPUserTool* pTool = tools->CreateNewTool();
            pTool->m_strLabel = lpszLabel;
        }
        tools->FindTool(100)->SetCommand(_T("c:\\calc.exe"));
        tools->FindTool(100)->m_strArguments = _T("/q");
    }
    CQVTPToolsPage* ShowPage()
    {
        pSheet = Open();
        return Show(pSheet, static_cast<CQVTPToolsPage*>(pSheet->GetToolsPage()));
    }
    std::unique_ptr<CQVTPUserToolsManager> tools;
    CQVTPToolbarCustomize* pSheet = nullptr;
};
} // namespace

TEST_F(ToolsPageTest, TheListAndTheFieldsOfTheSelectedTool)
{
    CQVTPToolsPage* page = ShowPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->m_wndToolsList.GetCount(), 2);
    EXPECT_STREQ(page->m_wndToolsList.GetItemText(0), _T("Calculator"));
    EXPECT_STREQ(page->m_wndToolsList.GetItemText(1), _T("Trend viewer"));
    // Only the arguments menu exists.
    EXPECT_TRUE(page->m_wndArgumentsBtn.IsWindowVisible());
    EXPECT_FALSE(page->m_wndInitialDirBtn.IsWindowVisible());
    // Nothing selected: the fields are empty and off.
    ListView_SetItemState(page->m_wndToolsList.GetListHwnd(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    page->m_wndToolsList.OnSelectionChanged();
    EXPECT_EQ(page->GetSelectedTool(), nullptr);
    EXPECT_FALSE(page->m_wndCommandEdit.IsWindowEnabled());
    EXPECT_FALSE(page->m_wndArgumentsEdit.IsWindowEnabled());
    EXPECT_FALSE(page->m_wndBrowseBtn.IsWindowEnabled());
    EXPECT_FALSE(page->m_wndArgumentsBtn.IsWindowEnabled());

    page->m_wndToolsList.SelectItem(0);
    page->m_wndToolsList.OnSelectionChanged();
    EXPECT_EQ(page->GetSelectedTool(), tools->FindTool(100));
    CString str;
    page->m_wndCommandEdit.GetWindowText(str);
    EXPECT_STREQ(str, _T("c:\\calc.exe"));
    page->m_wndArgumentsEdit.GetWindowText(str);
    EXPECT_STREQ(str, _T("/q"));
    EXPECT_TRUE(page->m_wndCommandEdit.IsWindowEnabled());

    // Typing goes to the tool at once.
    page->m_wndInitialDirEdit.SetWindowText(_T("c:\\data"));
    EXPECT_STREQ(tools->FindTool(100)->m_strInitialDirectory, _T("c:\\data"));

    // Browsing sets the command.
    g_strChosenPath = _T("c:\\tools\\trend.exe");
    AFX_COMMONDIALOG_HOOK pOld = AfxSetCommonDialogHook(ChooseFile);
    page->OnBrowseCommand();
    AfxSetCommonDialogHook(pOld);
    EXPECT_STREQ(tools->FindTool(100)->GetCommand(), _T("c:\\tools\\trend.exe"));

    // Removing the selected tool deletes it; the list's new selection (the tool without a
    // command) shows in the fields.
    page->m_wndToolsList.SelectItem(0);
    ASSERT_TRUE(page->m_wndToolsList.OnBeforeRemoveItem(0));
    EXPECT_EQ(page->GetSelectedTool(), nullptr);
    page->m_wndToolsList.RemoveItem(0);
    EXPECT_EQ(tools->FindTool(100), nullptr);
    EXPECT_EQ(tools->GetUserTools().GetCount(), 1);
    page->m_wndCommandEdit.GetWindowText(str);
    EXPECT_STREQ(str, _T(""));
    page->m_wndArgumentsEdit.GetWindowText(str);
    EXPECT_STREQ(str, _T(""));
}

TEST_F(ToolsPageTest, ANewToolBeyondTheRangeIsRefusedWithTheLimit)
{
    CQVTPToolsPage* page = ShowPage();
    ASSERT_NE(page, nullptr);
    // The range 100..101 is full: the box names the limit, the list stays as it was.
    const int iItem = page->m_wndToolsList.AddItem(_T("Third"));
    page->m_wndToolsList.OnAfterAddItem(iItem);
    EXPECT_EQ(g_nBoxes, 1);
    EXPECT_STREQ(g_strLastBox, _T("You may define up to 2 tools."));
    EXPECT_EQ(page->m_wndToolsList.GetCount(), 2);
    EXPECT_EQ(tools->GetUserTools().GetCount(), 2);

    // With room again the new item becomes a tool with the item's text.
    page->m_wndToolsList.SelectItem(1);
    ASSERT_TRUE(page->m_wndToolsList.OnBeforeRemoveItem(1));
    page->m_wndToolsList.RemoveItem(1);
    const int iNew = page->m_wndToolsList.AddItem(_T("Third"));
    page->m_wndToolsList.SelectItem(iNew);
    page->m_wndToolsList.OnAfterAddItem(iNew);
    CQVTPUserTool* pTool = tools->FindTool(101);
    ASSERT_NE(pTool, nullptr);
    EXPECT_STREQ(pTool->m_strLabel, _T("Third"));
    EXPECT_EQ(page->GetSelectedTool(), pTool);
}

TEST_F(ToolsPageTest, AMacroIsTypedAtTheCaret)
{
    CQVTPToolsPage* page = ShowPage();
    ASSERT_NE(page, nullptr);
    page->m_wndToolsList.SelectItem(0);
    page->m_wndToolsList.OnSelectionChanged();
    struct Case
    {
        LPCTSTR before;
        int iStart, iEnd;
        int nMenuResult;
        LPCTSTR after;
    };
    const Case cases[] = {
        {_T("/q x"), 3, 4, 400, _T("/q $(FilePath)")}, // a selection is replaced
        {_T("/q"), 0, 0, 401, _T("$(Dir)/q")},         // typed at the caret
        {_T("/q"), 2, 2, 0, _T("/q")},                 // no item chosen: nothing
    };
    for (const Case& c : cases)
    {
        page->m_wndArgumentsEdit.SetWindowText(c.before);
        page->m_wndArgumentsEdit.SetSel(c.iStart, c.iEnd);
        page->m_wndArgumentsBtn.m_nMenuResult = c.nMenuResult;
        page->OnArgumentsOptions();
        CString str;
        page->m_wndArgumentsEdit.GetWindowText(str);
        EXPECT_STREQ(str, c.after);
        EXPECT_STREQ(tools->FindTool(100)->m_strArguments, c.after);
    }
}

namespace
{
// A sheet that keeps the user on the Tools page while its answer is no.
class ToolCheckingSheet : public CQVTPToolbarCustomize
{
public:
    using CQVTPToolbarCustomize::CQVTPToolbarCustomize;
    BOOL ValidateTools(const CObList& lstTools) override
    {
        nAsked++;
        nToolsSeen = (int)lstTools.GetCount();
        return bAccept;
    }
    BOOL bAccept = FALSE;
    int nAsked = 0;
    int nToolsSeen = 0;
};

// A left click at a screen point through the display, as the mouse gives it.
void ClickAt(CPoint pt)
{
    INPUT in[3] = {};
    for (INPUT& i : in)
    {
        i.type = INPUT_MOUSE;
        i.mi.dx = pt.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        i.mi.dy = pt.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
        i.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    in[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    ::SendInput(3, in, sizeof(INPUT));
}

// Dispatches messages (the sheet's dialog keys too) until the state holds; FALSE after a
// bound only a broken case reaches.
BOOL PumpUntil(HWND hwndSheet, const std::function<BOOL()>& state)
{
    const DWORD dwStart = ::GetTickCount();
    while (!state())
    {
        if (::GetTickCount() - dwStart > 10000)
            return FALSE;
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            if (!::IsWindow(hwndSheet) || !::IsDialogMessage(hwndSheet, &msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
    return TRUE;
}

CPoint CentreOf(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect.CenterPoint();
}

// The middle of the sheet's tab of the page, on the screen.
CPoint TabOf(CPropertySheet* pSheet, CPropertyPage* pPage)
{
    CTabCtrl* pTabs = pSheet->GetTabControl();
    CRect rect;
    pTabs->GetItemRect(pSheet->GetPageIndex(pPage), &rect);
    pTabs->ClientToScreen(&rect);
    return rect.CenterPoint();
}
} // namespace

// The user clicks Close and another page's tab while the sheet finds the tools wrong: the
// sheet stays open on the Tools page; once the sheet accepts them, both work.
TEST_F(ToolsPageTest, TheSheetKeepsTheUserOnTheToolsPageUntilItAcceptsTheTools)
{
    ToolCheckingSheet* pChecking = new ToolCheckingSheet(frame, TRUE, 0);
    ASSERT_TRUE(pChecking->ShowModeless());
    const HWND hwndSheet = pChecking->GetSafeHwnd();
    CPropertyPage* pTools = pChecking->GetToolsPage();
    ASSERT_TRUE(pChecking->SetActivePage(pTools));
    pChecking->SetWindowPos(&CWnd::wndTopMost, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ASSERT_TRUE(PumpUntil(hwndSheet, [&] { return pChecking->IsWindowVisible(); }));

    // Another page's tab: the page is not left.
    ClickAt(TabOf(pChecking, pChecking->GetOptionsPage()));
    ASSERT_TRUE(PumpUntil(hwndSheet, [&] { return pChecking->nAsked >= 1; }));
    EXPECT_EQ(pChecking->GetActivePage(), pTools);
    EXPECT_EQ(pChecking->nToolsSeen, 2);

    // Close from another page goes back to the Tools page and leaves the sheet open. The
    // Options page is made active the way the program may (the tools are not asked then).
    pChecking->bAccept = TRUE;
    ASSERT_TRUE(pChecking->SetActivePage(pChecking->GetOptionsPage()));
    pChecking->bAccept = FALSE;
    const int nBefore = pChecking->nAsked;
    ClickAt(CentreOf(pChecking->GetDlgItem(IDCANCEL)));
    ASSERT_TRUE(PumpUntil(hwndSheet, [&] { return pChecking->nAsked > nBefore; }));
    EXPECT_TRUE(::IsWindow(hwndSheet));
    EXPECT_EQ(pChecking->GetActivePage(), pTools);

    // Accepted: the tab leaves the page, Close closes.
    pChecking->bAccept = TRUE;
    ClickAt(TabOf(pChecking, pChecking->GetOptionsPage()));
    ASSERT_TRUE(PumpUntil(hwndSheet, [&] { return pChecking->GetActivePage() == pChecking->GetOptionsPage(); }));
    ClickAt(CentreOf(pChecking->GetDlgItem(IDCANCEL)));
    EXPECT_TRUE(PumpUntil(hwndSheet, [&] { return !::IsWindow(hwndSheet); }));
}

// The list's Up and Down buttons, clicked, move the tool in the manager's list too (the order
// of the Tools menu); a renamed item renames its tool.
TEST_F(ToolsPageTest, TheListsButtonsMoveAndRenameTheTools)
{
    CQVTPToolsPage* page = ShowPage();
    ASSERT_NE(page, nullptr);
    const HWND hwndSheet = pSheet->GetSafeHwnd();
    pSheet->SetWindowPos(&CWnd::wndTopMost, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ASSERT_TRUE(PumpUntil(hwndSheet, [&] { return page->IsWindowVisible(); }));
    auto labels = [&] {
        std::vector<CString> v;
        const CObList& lst = tools->GetUserTools();
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
            v.push_back(static_cast<CQVTPUserTool*>(lst.GetNext(pos))->m_strLabel);
        return v;
    };
    page->m_wndToolsList.SelectItem(0);
    ClickAt(CentreOf(page->m_wndToolsList.GetButton(3))); // Down
    ASSERT_TRUE(PumpUntil(hwndSheet, [&] { return page->m_wndToolsList.GetItemText(1) == _T("Calculator"); }));
    EXPECT_EQ(labels(), (std::vector<CString>{_T("Trend viewer"), _T("Calculator")}));
    ClickAt(CentreOf(page->m_wndToolsList.GetButton(2))); // Up
    ASSERT_TRUE(PumpUntil(hwndSheet, [&] { return page->m_wndToolsList.GetItemText(0) == _T("Calculator"); }));
    EXPECT_EQ(labels(), (std::vector<CString>{_T("Calculator"), _T("Trend viewer")}));

    page->m_wndToolsList.OnEndEditLabel(_T("Pocket calculator"));
    EXPECT_EQ(labels(), (std::vector<CString>{_T("Pocket calculator"), _T("Trend viewer")}));
}

TEST_F(MenuPageTest, ResettingAContextMenuAsksAndReopensItFromItsResource)
{
    CQVTPToolbarCustomize* pSheet = Open();
    CQVTPMenuPage* page = Show(pSheet, pSheet->GetMenuPage());
    ASSERT_TRUE(Select(page->m_wndContextMenus, _T("Strip")));
    page->OnSelchangeContextMenuSelector();
    CQVTPPopupMenu* pPopup = page->GetContextPopup();
    ASSERT_NE(pPopup, nullptr);
    // The user took Cut out of the popup.
    ASSERT_TRUE(pPopup->RemoveItem(0));
    ASSERT_EQ(pPopup->GetMenuItemCount(), 1);

    g_nAnswer = IDNO;
    page->OnResetMenu();
    EXPECT_STREQ(g_strLastBox, _T("All your changes will be lost! Do you really want to reset the menu 'Strip'?"));
    EXPECT_EQ(page->GetContextPopup(), pPopup);
    EXPECT_TRUE(frame->received.empty());

    g_nAnswer = IDYES;
    page->OnResetMenu();
    EXPECT_EQ(frame->received, (std::vector<std::pair<UINT, WPARAM>>{{QVTTOOLBAR_RESETCONTEXTMENU, kContextMenuId}}));
    // Reopened with the resource's items: Cut, Paste.
    CQVTPPopupMenu* pReopened = page->GetContextPopup();
    ASSERT_NE(pReopened, nullptr);
    ASSERT_EQ(pReopened->GetMenuItemCount(), 2);
    EXPECT_EQ(pReopened->GetMenuBar()->GetButton(0)->m_nID, 210u);
    EXPECT_EQ(pReopened->GetMenuBar()->GetButton(1)->m_nID, 211u);
    EXPECT_TRUE(page->m_wndResetMenuButton.IsWindowEnabled());
}
