// Command routing (view, frame, application, nobody) with menu command UI, and the
// multi-document frame with two children.
#include "frametest.h"

#include <gtest/gtest.h>

namespace
{
// GetMenuState returns -1 for an id the menu lacks, and that value has the MF_GRAYED bit set. A
// missing item therefore reads as grayed, so a false result also proves the item exists.
bool IsGrayed(HMENU hMenu, UINT nID) { return (::GetMenuState(hMenu, nID, MF_BYCOMMAND) & MF_GRAYED) != 0; }

// One command id with what g_handled must hold after it is sent, and its menu state after the
// update pass. An empty handled list means that no handler may run.
struct RouteCase
{
    UINT nID;
    std::vector<std::string> handled;
    bool bGrayed;
};
}

// Sends each command to the frame and reads g_handled to see who took it, then repeats parts of
// this with auto-enable off, with no active view and with a disabled command. The menu is never
// attached to the frame; WM_INITMENUPOPUP carries its handle directly.
TEST(Routing, ViewThenFrameThenApplication)
{
    // Constructing a CWinApp makes it the current application, the last stop of command routing.
    // It has to outlive the frame, which is destroyed before the scope ends.
    TestApp app;
    TestFrameWnd* pFrame = NewFrame<TestFrameWnd>();
    ASSERT_NE(pFrame, nullptr);
    TestView* pView = new TestView;
    ASSERT_TRUE(pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 50, 50), pFrame, AFX_IDW_PANE_FIRST));
    // Routing asks the frame for its active view, so being a child window is not enough to receive
    // commands.
    pFrame->SetActiveView(pView, FALSE);

    CMenu menu;
    menu.CreatePopupMenu();
    for (UINT nID : {ID_TEST_VIEW, ID_TEST_FRAME, ID_TEST_APP, ID_TEST_NOBODY, ID_TEST_BOTH})
        menu.AppendMenu(MF_STRING, nID, _T("item"));
    menu.AppendMenu(MF_STRING, 0xF120, _T("system range")); // never disabled for want of a handler
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, ID_TEST_NOBODY, _T("inner"));
    menu.AppendMenu(MF_POPUP, (UINT_PTR)sub.m_hMenu, _T("popup"));

    const RouteCase cases[] = {
        {ID_TEST_VIEW, {"view"}, false},
        {ID_TEST_FRAME, {"frame"}, false},
        {ID_TEST_APP, {"app"}, false},
        {ID_TEST_BOTH, {"view both"}, false},
        {ID_TEST_NOBODY, {}, true},
    };
    // One update pass sets the state of every case's item; the loop below only sends commands and
    // reads the states back.
    pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)menu.m_hMenu, 0);
    for (const RouteCase& c : cases)
    {
        SCOPED_TRACE(c.nID);
        g_handled.clear();
        pFrame->SendMessage(WM_COMMAND, c.nID);
        EXPECT_EQ(g_handled, c.handled);
        EXPECT_EQ(IsGrayed(menu.m_hMenu, c.nID), c.bGrayed);
    }
    EXPECT_FALSE(IsGrayed(menu.m_hMenu, 0xF120));
    // The popup is found by position because it has no command id: the five test items take 0 to
    // 4, the 0xF120 item takes 5, so the popup is 6.
    EXPECT_FALSE(::GetMenuState(menu.m_hMenu, 6, MF_BYPOSITION) & MF_GRAYED); // popups stay usable

    // Auto-enable off: an item nobody handles is left as it is.
    pFrame->m_bAutoMenuEnable = FALSE;
    // The first pass grayed this item. It is enabled by hand so that a second pass that still
    // disabled it would show up.
    menu.EnableMenuItem(ID_TEST_NOBODY, MF_BYCOMMAND | MF_ENABLED);
    pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)menu.m_hMenu, 0);
    EXPECT_FALSE(IsGrayed(menu.m_hMenu, ID_TEST_NOBODY));
    // The checks below expect graying for want of a handler again, so the flag has to be back on
    // before the next pass.
    pFrame->m_bAutoMenuEnable = TRUE;

    // Without an active view the view's commands have no handler; shared ones reach the frame.
    pFrame->SetActiveView(NULL, FALSE);
    pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)menu.m_hMenu, 0);
    EXPECT_TRUE(IsGrayed(menu.m_hMenu, ID_TEST_VIEW));
    g_handled.clear();
    pFrame->SendMessage(WM_COMMAND, ID_TEST_BOTH);
    EXPECT_EQ(g_handled, (std::vector<std::string>{"frame both"}));

    // A command its update handler disables does nothing, from the menu or an accelerator.
    pFrame->bDisableFrameCommand = TRUE;
    pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)menu.m_hMenu, 0);
    EXPECT_TRUE(IsGrayed(menu.m_hMenu, ID_TEST_FRAME));
    g_handled.clear();
    // A high word of 1 marks an accelerator, where a menu choice has 0. The update handler is
    // asked again before the command is routed, so a disabled command stops here too.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_FRAME, 1));
    EXPECT_TRUE(g_handled.empty());
    pFrame->DestroyWindow();
}

// ---- MDI ------------------------------------------------------------------------------------------
namespace
{
// Also takes ID_TEST_APP, which TestApp handles as well, so the recorded text shows that the frame
// is asked before the application.
class TestMDIFrame : public CMDIFrameWnd
{
protected:
    afx_msg void OnFrame() { g_handled.push_back("mdi frame"); }
    afx_msg void OnApp() { g_handled.push_back("mdi frame before app"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestMDIFrame, CMDIFrameWnd)
    ON_COMMAND(ID_TEST_FRAME, &TestMDIFrame::OnFrame)
    ON_COMMAND(ID_TEST_APP, &TestMDIFrame::OnApp)
END_MESSAGE_MAP()

class TestChild : public CMDIChildWnd
{
public:
    explicit TestChild(const char* pszName) : m_pszName(pszName) {}
    // Only the pointer is kept, so the string must live as long as the child; the tests pass
    // literals.
    const char* m_pszName;

protected:
    afx_msg void OnChild() { g_handled.push_back(std::string("child ") + m_pszName); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestChild, CMDIChildWnd)
    ON_COMMAND(ID_TEST_CHILD, &TestChild::OnChild)
END_MESSAGE_MAP()

TestChild* NewChild(CMDIFrameWnd* pMain, const char* pszName, int nWindow, TestView** ppView)
{
    TestChild* pChild = new TestChild(pszName);
    // Set before any title is built, since the number becomes its suffix: 2 gives "通道:2". It also
    // tells apart two children loaded from the same resource.
    pChild->m_nWindow = nWindow;
    // On failure *ppView is left as the caller set it, so callers start it at NULL and check the
    // returned child.
    if (!pChild->LoadFrame(IDR_DOCTYPE, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, pMain))
        return NULL;
    TestView* pView = new TestView;
    pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 10, 10), pChild, AFX_IDW_PANE_FIRST);
    // No view has been made active yet, so this call looks up the view by AFX_IDW_PANE_FIRST and
    // activates it. Without that, commands would skip the view.
    pChild->InitialUpdateFrame(NULL, TRUE);
    *ppView = pView;
    return pChild;
}

// Records the arrangement messages the MDI client gets.
class ClientSpy : public CWnd
{
public:
    std::vector<std::pair<UINT, WPARAM>> messages;
    // Passes every message on after recording, so the client still does the arranging.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MDICASCADE || message == WM_MDITILE || message == WM_MDIICONARRANGE)
            messages.emplace_back(message, wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

CString Text(CWnd* pWnd)
{
    CString str;
    pWnd->GetWindowText(str);
    return str;
}

// The child entries the system added to a Window menu: (text, checked).
std::vector<std::pair<std::wstring, bool>> WindowList(HMENU hWindowMenu)
{
    std::vector<std::pair<std::wstring, bool>> items;
    int nCount = ::GetMenuItemCount(hWindowMenu);
    for (int i = 0; i < nCount; i++)
    {
        UINT nID = ::GetMenuItemID(hWindowMenu, i);
        // Separators have id 0 and fall below the range. A popup's id is (UINT)-1, which is above
        // it and needs its own test.
        if (nID < AFX_IDM_FIRST_MDICHILD || nID == (UINT)-1)
            continue;
        wchar_t sz[128] = {0};
        ::GetMenuStringW(hWindowMenu, i, sz, 128, MF_BYPOSITION);
        items.emplace_back(sz, (::GetMenuState(hWindowMenu, i, MF_BYPOSITION) & MF_CHECKED) != 0);
    }
    return items;
}
}

// Follows the main frame's menu, title, accelerators and routing as the active child changes:
// none, A, B, A again, B through the Window menu, then back to none as both close. Each step
// relies on the state the previous one left.
TEST(MDI, TwoChildrenShareMenusTitlesAndRouting)
{
    TestApp app;
    TestMDIFrame* pMain = new TestMDIFrame;
    ASSERT_TRUE(pMain->LoadFrame(IDR_MDIFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    app.m_pMainWnd = pMain;
    HMENU hFrameMenu = pMain->m_hMenuDefault;
    ASSERT_NE(hFrameMenu, nullptr);
    // The Window popup is recognised by the commands in it, not by a fixed place: here it is popup
    // 1, in the child's menu popup 2.
    EXPECT_EQ(pMain->GetWindowMenuPopup(hFrameMenu), ::GetSubMenu(hFrameMenu, 1));
    ASSERT_NE(pMain->m_hWndMDIClient, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(pMain->m_hWndMDIClient), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(pMain->MDIGetActive(), nullptr);
    EXPECT_EQ(pMain->GetActiveFrame(), pMain);

    // Window commands need a child.
    HMENU hWindowMenu = ::GetSubMenu(hFrameMenu, 1);
    pMain->SendMessage(WM_INITMENUPOPUP, (WPARAM)hWindowMenu, 1);
    EXPECT_TRUE(IsGrayed(hWindowMenu, ID_WINDOW_CASCADE));

    TestView* pViewA = NULL;
    TestView* pViewB = NULL;
    TestChild* pA = NewChild(pMain, "A", 1, &pViewA);
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(pMain->MDIGetActive(), pA);
    EXPECT_EQ(::GetMenu(pMain->m_hWnd), pA->m_hMenuShared);
    TestChild* pB = NewChild(pMain, "B", 2, &pViewB);
    ASSERT_NE(pB, nullptr);

    // The newest child is active; its menu (three popups) replaces the frame's.
    BOOL bMaximized = TRUE;
    // bMaximized starts as TRUE, so the FALSE checked next must have been written by this call.
    EXPECT_EQ(pMain->MDIGetActive(&bMaximized), pB);
    EXPECT_FALSE(bMaximized);
    EXPECT_EQ(pMain->GetActiveFrame(), pB);
    HMENU hMenu = ::GetMenu(pMain->m_hWnd);
    EXPECT_EQ(hMenu, pB->m_hMenuShared);
    EXPECT_EQ(MenuTexts(hMenu), (std::vector<std::wstring>{L"文件(&F)", L"编辑(&E)", L"窗口(&W)"}));
    HMENU hChildWindowMenu = pMain->GetWindowMenuPopup(hMenu);
    EXPECT_EQ(hChildWindowMenu, ::GetSubMenu(hMenu, 2));
    typedef std::vector<std::pair<std::wstring, bool>> List;
    // The system numbers the entries in order of creation, takes their text from the children's
    // titles and checks the active one.
    EXPECT_EQ(WindowList(hChildWindowMenu), (List{{L"&1 通道:1", false}, {L"&2 通道:2", true}}));
    EXPECT_EQ(Text(pB), CString(L"通道:2"));
    EXPECT_EQ(Text(pMain), CString(L"多文档测试 - 通道:2"));
    EXPECT_EQ(pMain->GetDefaultAccelerator(), pB->m_hAccelShared);
    EXPECT_EQ(pViewB->GetParentFrame(), pB);
    EXPECT_EQ(pViewB->GetTopLevelFrame(), pMain);

    // Routing: the active child's view, the child, the MDI frame, then the application.
    struct Case
    {
        UINT nID;
        std::vector<std::string> handled;
    } cases[] = {
        {ID_TEST_VIEW, {"view"}},
        {ID_TEST_CHILD, {"child B"}},
        {ID_TEST_FRAME, {"mdi frame"}},
        {ID_TEST_APP, {"mdi frame before app"}},
        {ID_TEST_NOBODY, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nID);
        g_handled.clear();
        // Sent to the main frame, not to the child: the frame offers the command to its active
        // child first, which asks its own view before itself.
        pMain->SendMessage(WM_COMMAND, c.nID);
        EXPECT_EQ(g_handled, c.handled);
    }
    // The child's accelerator, pressed in its view, reaches the child through the frame.
    g_handled.clear();
    MSG msg = {pViewB->m_hWnd, WM_KEYDOWN, VK_F6, 0x00400001};
    // TRUE means the key was consumed. The accelerator sends its command before the call returns,
    // so g_handled can be read at once.
    EXPECT_TRUE(AfxPreTranslateMessage(&msg));
    EXPECT_EQ(g_handled, (std::vector<std::string>{"child B"}));

    // The Window menu's child entries are not disabled; its commands are enabled now.
    pMain->SendMessage(WM_INITMENUPOPUP, (WPARAM)hChildWindowMenu, 2);
    EXPECT_FALSE(IsGrayed(hChildWindowMenu, ID_WINDOW_CASCADE));
    // The child entries have no handler in any message map. Their ids lie in the same system range
    // as the 0xF120 item of the routing test, which auto-disable leaves alone.
    EXPECT_FALSE(IsGrayed(hChildWindowMenu, AFX_IDM_FIRST_MDICHILD));

    // Activating the other child: its menu, its title, its routing.
    pMain->MDIActivate(pA);
    EXPECT_EQ(pMain->MDIGetActive(), pA);
    EXPECT_EQ(::GetMenu(pMain->m_hWnd), pA->m_hMenuShared);
    EXPECT_EQ(Text(pMain), CString(L"多文档测试 - 通道:1"));
    EXPECT_EQ(WindowList(pMain->GetWindowMenuPopup(pA->m_hMenuShared)),
              (List{{L"&1 通道:1", true}, {L"&2 通道:2", false}}));
    g_handled.clear();
    pMain->SendMessage(WM_COMMAND, ID_TEST_CHILD);
    EXPECT_EQ(g_handled, (std::vector<std::string>{"child A"}));

    // The window commands become the client's arrangement messages.
    {
        ClientSpy spy;
        ASSERT_TRUE(spy.SubclassWindow(pMain->m_hWndMDIClient));
        // Each entry is a command, then the message and wParam the client should get. Comparing
        // whole vectors also fails if a message arrives twice.
        const std::pair<UINT, std::pair<UINT, WPARAM>> commands[] = {
            {ID_WINDOW_CASCADE, {WM_MDICASCADE, 0}},
            {ID_WINDOW_TILE_HORZ, {WM_MDITILE, MDITILE_HORIZONTAL}},
            {ID_WINDOW_TILE_VERT, {WM_MDITILE, MDITILE_VERTICAL}},
            {ID_WINDOW_ARRANGE, {WM_MDIICONARRANGE, 0}},
        };
        for (const auto& c : commands)
        {
            spy.messages.clear();
            pMain->SendMessage(WM_COMMAND, c.first);
            EXPECT_EQ(spy.messages, (std::vector<std::pair<UINT, WPARAM>>{c.second})) << c.first;
        }
        // Restores the client's own window procedure. If the spy were still attached when it goes
        // out of scope, the CWnd destructor would destroy the client window.
        spy.UnsubclassWindow();
    }

    // Choosing a child in the Window menu activates it (the system's frame handling).
    pMain->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD + 1);
    // Child ids count up from AFX_IDM_FIRST_MDICHILD in order of creation, so +0 is A and +1 is B.
    EXPECT_EQ(pMain->MDIGetActive(), pB);

    // Closing the children: the other one takes over, then the frame's own menu returns.
    pB->DestroyWindow();
    EXPECT_EQ(pMain->MDIGetActive(), pA);
    EXPECT_EQ(::GetMenu(pMain->m_hWnd), pA->m_hMenuShared);
    pA->DestroyWindow();
    EXPECT_EQ(pMain->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenu(pMain->m_hWnd), hFrameMenu);
    EXPECT_EQ(Text(pMain), CString(L"多文档测试"));
    // MFC posts a quit message when the application's main window is destroyed. Clearing the
    // pointer first keeps that message out of the queue later tests share.
    app.m_pMainWnd = NULL;
    pMain->DestroyWindow();
}

TEST(MDI, ChildWithoutItsOwnMenuUsesTheFrameMenu)
{
    CMDIFrameWnd* pMain = new CMDIFrameWnd;
    ASSERT_TRUE(pMain->LoadFrame(IDR_MDIFRAME));
    CMDIChildWnd* pChild = new CMDIChildWnd;
    // Create is given no menu, unlike LoadFrame in NewChild, so activating this child leaves the
    // frame's default menu in place.
    ASSERT_TRUE(pChild->Create(NULL, _T("plain"), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CFrameWnd::rectDefault, pMain));
    EXPECT_EQ(pMain->MDIGetActive(), pChild);
    EXPECT_EQ(::GetMenu(pMain->m_hWnd), pMain->m_hMenuDefault);
    EXPECT_EQ(pChild->GetMDIFrame(), pMain);
    // Maximised: a new child opens maximised too.
    pChild->MDIMaximize();
    CMDIChildWnd* pSecond = new CMDIChildWnd;
    ASSERT_TRUE(pSecond->Create(NULL, _T("second"), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                CFrameWnd::rectDefault, pMain));
    BOOL bMaximized = FALSE;
    EXPECT_EQ(pMain->MDIGetActive(&bMaximized), pSecond);
    EXPECT_TRUE(bMaximized);
    // Without a frame there is no child.
    CMDIChildWnd* pOrphan = new CMDIChildWnd;
    // No parent is passed and this test never sets m_pMainWnd, so there is no MDI frame to hold
    // the child.
    EXPECT_FALSE(pOrphan->Create(NULL, _T("orphan")));
    // Destroys both children along with the frame; none of the pointers may be used afterwards.
    pMain->DestroyWindow();
}
