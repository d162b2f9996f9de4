// The context menu manager: registered menus by name and id, menus shown at a point and
// tracked modally (the loop is driven by posted messages), and the stored item lists.
#include <gtest/gtest.h>

#include <afxframe.h>

#include "QVTPContextMenuManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPMenuHash.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRegistry.h"
#include "QVTPWorkspace.h"
#include "menubar_res.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
const UINT kDriveMessage = WM_APP + 7;

// Runs a step inside the tracked menu's loop: the step is posted, the loop dispatches it.
class Driver : public CWnd
{
public:
    std::function<void()> step;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kDriveMessage)
        {
            if (step)
                step();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct ContextMenus : testing::Test
{
    void SetUp() override
    {
        CQVTPPopupMenu::ResetStatics();
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), _T("owner"), WS_POPUP, CRect(100, 80, 400, 300), NULL, 0));
        ASSERT_TRUE(driver.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_TRUE(manager.AddMenu(_T("Edit"), IDR_TEST_CONTEXT));
    }
    void TearDown() override
    {
        if (CQVTPPopupMenu* pActive = CQVTPPopupMenu::GetActiveMenu())
            pActive->DestroyWindow();
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ;
        driver.DestroyWindow();
        owner.DestroyWindow();
        CQVTPPopupMenu::ResetStatics();
    }
    // The popup window of the process, or null.
    static HWND FindPopup()
    {
        struct Search
        {
            HWND found = NULL;
            static BOOL CALLBACK Each(HWND hwnd, LPARAM lParam)
            {
                if (DYNAMIC_DOWNCAST(CQVTPPopupMenu, CWnd::FromHandlePermanent(hwnd)) != NULL)
                {
                    reinterpret_cast<Search*>(lParam)->found = hwnd;
                    return FALSE;
                }
                return TRUE;
            }
        } search;
        ::EnumThreadWindows(::GetCurrentThreadId(), &Search::Each, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    UINT Track(std::function<void()> step)
    {
        driver.step = step;
        driver.PostMessage(kDriveMessage);
        const HMENU hPopup = ::GetSubMenu(manager.GetMenuById(IDR_TEST_CONTEXT), 0);
        return manager.TrackPopupMenu(hPopup, 150, 120, &owner);
    }
    CWinApp app{_T("VornaContextMenuTest")};
    CQVTPContextMenuManager manager;
    CWnd owner;
    Driver driver;
};
} // namespace

TEST_F(ContextMenus, RegisteredByNameAndId)
{
    EXPECT_FALSE(manager.AddMenu(_T("Edit"), IDR_TEST_DOC));     // the name is taken
    EXPECT_FALSE(manager.AddMenu(_T("Other"), IDR_TEST_CONTEXT)); // the id is taken
    EXPECT_FALSE(manager.AddMenu(_T("Missing"), 4711));
    UINT uiId = 0;
    const HMENU hMenu = manager.GetMenuByName(_T("Edit"), &uiId);
    EXPECT_NE(hMenu, nullptr);
    EXPECT_EQ(uiId, (UINT)IDR_TEST_CONTEXT);
    EXPECT_EQ(manager.GetMenuByName(_T("None")), nullptr);
    CStringList names;
    names.AddTail(_T("stale"));
    manager.ListMenuNames(names);
    ASSERT_EQ(names.GetCount(), 1);
    EXPECT_STREQ(names.GetHead(), _T("Edit"));
    EXPECT_FALSE(manager.ShowPopupMenu(4711, 10, 10, &owner));
}

TEST_F(ContextMenus, ShownFiveInsideTheOwnerWithoutAPoint)
{
    ASSERT_TRUE(manager.ShowPopupMenu(IDR_TEST_CONTEXT, -1, -1, &owner));
    const HWND hwndPopup = FindPopup();
    ASSERT_NE(hwndPopup, nullptr);
    CQVTPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CQVTPPopupMenu, CWnd::FromHandlePermanent(hwndPopup));
    EXPECT_EQ(pPopup->m_ptLocationInitial, CPoint(105, 85));
    // The registered menu is the manager's: the popup leaves it alone.
    pPopup->DestroyWindow();
    EXPECT_TRUE(::IsMenu(manager.GetMenuById(IDR_TEST_CONTEXT)));
}

TEST_F(ContextMenus, TrackedChoiceIsReturnedAndNotPosted)
{
    const UINT uiCmd = Track([] {
        HWND hwnd = FindPopup();
        CQVTPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CQVTPPopupMenu, CWnd::FromHandlePermanent(hwnd));
        ASSERT_NE(pPopup, nullptr);
        pPopup->GetMenuBar()->InvokeMenuCommand(ID_TEST_PASTE, NULL);
    });
    EXPECT_EQ(uiCmd, (UINT)ID_TEST_PASTE);
    EXPECT_FALSE(manager.IsTracking());
    MSG msg;
    EXPECT_FALSE(::PeekMessage(&msg, NULL, WM_COMMAND, WM_COMMAND, PM_REMOVE));
}

TEST_F(ContextMenus, DismissedWithoutChoiceReturnsZero)
{
    EXPECT_EQ(Track([] { ::SendMessage(FindPopup(), WM_CLOSE, 0, 0); }), 0u);
    EXPECT_EQ(FindPopup(), nullptr);
}

TEST_F(ContextMenus, CaptionClickEndsTheMenuAndStillArrives)
{
    const HWND hwndOwner = owner.m_hWnd;
    EXPECT_EQ(Track([hwndOwner] { ::PostMessage(hwndOwner, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(120, 85)); }), 0u);
    EXPECT_EQ(FindPopup(), nullptr);
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, hwndOwner, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(msg.wParam, (WPARAM)HTCAPTION);
}

TEST_F(ContextMenus, QuitEndsTheMenuAndIsPostedAgain)
{
    EXPECT_EQ(Track([] { ::PostQuitMessage(3); }), 0u);
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(ContextMenus, StateKeepsEditsAndForgetsThemOnReset)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaContextMenuTest");
    const HMENU hPopup = ::GetSubMenu(manager.GetMenuById(IDR_TEST_CONTEXT), 0);
    {
        // The user removed "Paste" from the context menu.
        CQVTPPopupMenuBar bar;
        ASSERT_TRUE(bar.CreateToolBar(&owner, 0x50402808, 0xE800));
        ASSERT_TRUE(bar.ImportFromMenu(hPopup, TRUE));
        ASSERT_EQ(bar.GetCount(), 2);
        bar.RemoveButton(1);
        qvtpMenuHash.SaveMenuBar(hPopup, &bar);
        bar.DestroyWindow();
    }
    EXPECT_TRUE(manager.SaveState(_T("Software\\VornaContextMenuTest\\")));
    manager.ResetState();
    EXPECT_FALSE(qvtpMenuHash.IsStored(hPopup));
    EXPECT_TRUE(manager.LoadState(_T("Software\\VornaContextMenuTest\\")));
    ASSERT_TRUE(qvtpMenuHash.IsStored(hPopup));
    {
        CQVTPPopupMenuBar bar;
        ASSERT_TRUE(bar.CreateToolBar(&owner, 0x50402808, 0xE800));
        ASSERT_TRUE(qvtpMenuHash.LoadMenuBar(hPopup, &bar));
        ASSERT_EQ(bar.GetCount(), 1);
        EXPECT_EQ(bar.GetButton(0)->m_nID, (UINT)ID_TEST_COPY);
        bar.DestroyWindow();
    }
    manager.ResetState();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaContextMenuTest");
}

// A context menu's original items are the items of its resource, and only while the
// workspace keeps original items: without that option the bar keeps no list of them.
TEST_F(ContextMenus, OriginalItemsComeFromTheResourceOnlyWithTheWorkspacesOption)
{
    struct Case
    {
        const char* what;
        int workspace; // -1 none, else its original-items option
        UINT uiResId;
        BOOL bResult;
        std::vector<UINT> items;
    } cases[] = {
        {"option on", 1, IDR_TEST_CONTEXT, TRUE, {ID_TEST_COPY, ID_TEST_PASTE}},
        {"option off", 0, IDR_TEST_CONTEXT, FALSE, {}},
        {"option on again", 1, IDR_TEST_CONTEXT, TRUE, {ID_TEST_COPY, ID_TEST_PASTE}},
        {"no workspace", -1, IDR_TEST_CONTEXT, FALSE, {}},
        {"option on, older resource", 1, IDR_TEST_CONTEXT_OLD, TRUE, {ID_TEST_COPY}},
        {"option on, no such resource", 1, 4711, FALSE, {}},
    };
    // One bar for all cases: each load empties what the one before left.
    CQVTPPopupMenuBar bar;
    for (const Case& c : cases)
    {
        std::unique_ptr<CQVTPWorkspace> workspace(c.workspace < 0 ? nullptr : new CQVTPWorkspace(c.workspace));
        EXPECT_EQ(bar.LoadFromMenuResource(c.uiResId), c.bResult) << c.what;
        std::vector<UINT> items;
        for (POSITION pos = bar.GetOriginalItems().GetHeadPosition(); pos != NULL;)
            items.push_back(static_cast<CQVTPToolbarButton*>(bar.GetOriginalItems().GetNext(pos))->m_nID);
        EXPECT_EQ(items, c.items) << c.what;
    }
}

// A state stored while the menu's resource had other items is not used at the next start:
// the menu shows its resource's items. A state stored for the same resource is used.
TEST_F(ContextMenus, AStateStoredForAnOlderResourceIsNotUsed)
{
    const TCHAR kProfile[] = _T("Software\\VornaContextMenuTest\\");
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaContextMenuTest");
    CQVTPWorkspace workspace(TRUE);
    const HMENU hPopup = ::GetSubMenu(manager.GetMenuById(IDR_TEST_CONTEXT), 0);
    const struct
    {
        const char* what;
        UINT uiStoredWith; // the resource the storing program had
        bool bUsed;
    } cases[] = {
        {"stored with this resource, Paste removed by the user", IDR_TEST_CONTEXT, true},
        {"stored when the resource had only Copy", IDR_TEST_CONTEXT_OLD, false},
    };
    for (const auto& c : cases)
    {
        {
            // What that program stored: the menu as the user left it (Copy only), with its
            // resource's items as the original items, under this menu's id.
            const HMENU hStored = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(c.uiStoredWith));
            CQVTPPopupMenuBar bar;
            ASSERT_TRUE(bar.CreateToolBar(&owner, 0x50402808, 0xE800));
            ASSERT_TRUE(bar.ImportFromMenu(::GetSubMenu(hStored, 0), TRUE));
            while (bar.GetCount() > 1)
                bar.RemoveButton(1);
            ASSERT_TRUE(bar.LoadFromMenuResource(c.uiStoredWith));
            ASSERT_TRUE(bar.CQVTPToolBar::SaveState(QVTPBuildRegistryPath(_T("QVTContextMenuManager"), kProfile),
                                                    (int)IDR_TEST_CONTEXT, 0));
            bar.DestroyWindow();
            ::DestroyMenu(hStored);
        }
        manager.ResetState();
        EXPECT_TRUE(manager.LoadState(kProfile)) << c.what;
        ASSERT_EQ(qvtpMenuHash.IsStored(hPopup), c.bUsed) << c.what;

        // The menu as the user sees it next.
        ASSERT_TRUE(manager.ShowPopupMenu(IDR_TEST_CONTEXT, 150, 120, &owner)) << c.what;
        CQVTPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CQVTPPopupMenu, CWnd::FromHandlePermanent(FindPopup()));
        ASSERT_NE(pPopup, nullptr) << c.what;
        std::vector<UINT> shown;
        for (int i = 0; i < pPopup->GetMenuBar()->GetCount(); i++)
            shown.push_back(pPopup->GetMenuBar()->GetButton(i)->m_nID);
        const std::vector<UINT> expected =
            c.bUsed ? std::vector<UINT>{ID_TEST_COPY} : std::vector<UINT>{ID_TEST_COPY, ID_TEST_PASTE};
        EXPECT_EQ(shown, expected) << c.what;
        pPopup->DestroyWindow();
        manager.ResetState();
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaContextMenuTest");
}

// Showing a context menu over a toolkit frame closes the one that is open there, unless the
// manager is told to keep it.
TEST_F(ContextMenus, ANewContextMenuClosesTheOpenOneUnlessToldToKeepIt)
{
    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd; // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(NULL, _T("frame"), WS_OVERLAPPEDWINDOW, CRect(100, 80, 500, 400)));
    const struct
    {
        const char* what;
        BOOL bKeep;
        bool bFirstStays;
    } cases[] = {{"by default", FALSE, false}, {"keeping other popups", TRUE, true}};
    for (const auto& c : cases)
    {
        manager.SetDontCloseActiveMenu(c.bKeep);
        ASSERT_TRUE(manager.ShowPopupMenu(IDR_TEST_CONTEXT, 150, 120, pFrame)) << c.what;
        const HWND hFirst = FindPopup();
        ASSERT_NE(hFirst, nullptr) << c.what;
        ASSERT_TRUE(manager.ShowPopupMenu(IDR_TEST_CONTEXT, 220, 160, pFrame)) << c.what;
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        EXPECT_EQ(::IsWindow(hFirst) != FALSE, c.bFirstStays) << c.what;
        while (HWND hPopup = FindPopup())
            ::DestroyWindow(hPopup);
    }
    manager.SetDontCloseActiveMenu(FALSE);
    pFrame->DestroyWindow();
}
