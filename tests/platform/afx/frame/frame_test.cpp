// Frames: bar layout, parent frames, creation from resources and titles, status prompts,
// floating-window notification, idle updates and the saved bar state.
#include "frametest.h"

#include <gtest/gtest.h>

// Drives real frame windows through direct method calls and hand-sent messages, then reads back
// rectangles, menus, texts and flags, so no message loop has to run. The tests build a frame
// first, then the bars and views that need it as parent, and end by destroying the frame window,
// which also deletes a heap-allocated frame object. Work that a frame puts off until idle time is
// triggered by sending WM_IDLEUPDATECMDUI or calling OnIdle. Command handlers report through the
// global list g_handled, so a test must clear it before the action it wants to observe. The
// saved-state tests write to a registry key or an ini file and remove it afterwards.
std::vector<std::string> g_handled;

// Dynamic creation lets a frame build the view from its runtime class in a CCreateContext.
// ID_TEST_BOTH is in this map and in the frame's, so the handler that runs shows which of the two
// the routing reached first.
IMPLEMENT_DYNCREATE(TestView, CView)
BEGIN_MESSAGE_MAP(TestView, CView)
    ON_COMMAND(ID_TEST_VIEW, &TestView::OnView)
    ON_COMMAND(ID_TEST_BOTH, &TestView::OnBoth)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(TestFrameWnd, CFrameWnd)
BEGIN_MESSAGE_MAP(TestFrameWnd, CFrameWnd)
    ON_COMMAND(ID_TEST_FRAME, &TestFrameWnd::OnFrame)
    ON_COMMAND(ID_TEST_BOTH, &TestFrameWnd::OnBoth)
    ON_UPDATE_COMMAND_UI(ID_TEST_FRAME, &TestFrameWnd::OnUpdateFrame)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(ID_TEST_APP, &TestApp::OnApp)
END_MESSAGE_MAP()

CRect ChildRect(HWND hWnd)
{
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points into the
    // parent's client area makes it comparable with the client rectangles that the tests expect.
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    ::MapWindowPoints(NULL, ::GetParent(hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

// Lists the item texts in menu order, with the ampersands of the access keys kept. An invalid menu
// handle gives a count of -1, so the loop does not run and the list is empty.
std::vector<std::wstring> MenuTexts(HMENU hMenu)
{
    std::vector<std::wstring> texts;
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        // Zeroed for each item, so an item without text, such as a separator, adds an empty string
        // and not leftovers. Texts longer than 127 characters are cut.
        wchar_t sz[128] = {0};
        ::GetMenuStringW(hMenu, i, sz, 128, MF_BYPOSITION);
        texts.push_back(sz);
    }
    return texts;
}

namespace
{
struct BarSetup
{
    DWORD dwAlign;
    int nThickness;
    BOOL bVisible;
    CRect expected; // in the frame's client coordinates (empty rect: not checked)
};

// One row of the layout table: the bars to create, how RepositionBars is called and where the pane
// must end up.
struct LayoutCase
{
    const char* name;
    std::vector<BarSetup> bars; // created in this order (their Z order)
    UINT nFlag;
    // Four insets in the order left, top, right, bottom, not a rectangle with corners. They matter
    // in the reposExtra row; the other rows pass zeros.
    CRect margins;
    CRect expectedPane;
};

const DWORD TOP = CBRS_ALIGN_TOP, BOTTOM = CBRS_ALIGN_BOTTOM, LEFT = CBRS_ALIGN_LEFT, RIGHT = CBRS_ALIGN_RIGHT;
}

// Client 400 x 300 given to RepositionBars; every rectangle below is worked out by hand.
TEST(FrameLayout, BarsTakeTheirEdgesAndThePaneGetsTheRest)
{
    const CRect client(0, 0, 400, 300);
    // Each visible bar cuts its strip from the room left by the bars before it. With four edges,
    // top takes y 0 to 30 and bottom y 280 to 300, so left and right get only y 30 to 280 and the
    // pane is (40, 30, 375, 280). When two bars of 200 compete for a height of 300, the second
    // gets the last 100 and the pane keeps the full width with no height. Extra margins come off
    // last: (0, 30, 400, 300) less 10, 5, 10, 5 is (10, 35, 390, 295).
    const LayoutCase cases[] = {
        {"one top bar", {{TOP, 30, TRUE, CRect(0, 0, 400, 30)}}, CWnd::reposDefault, CRect(), CRect(0, 30, 400, 300)},
        {"four edges, top first",
         {{TOP, 30, TRUE, CRect(0, 0, 400, 30)},
          {BOTTOM, 20, TRUE, CRect(0, 280, 400, 300)},
          {LEFT, 40, TRUE, CRect(0, 30, 40, 280)},
          {RIGHT, 25, TRUE, CRect(375, 30, 400, 280)}},
         CWnd::reposDefault, CRect(), CRect(40, 30, 375, 280)},
        {"left first spans the whole height",
         {{LEFT, 40, TRUE, CRect(0, 0, 40, 300)}, {TOP, 30, TRUE, CRect(40, 0, 400, 30)}},
         CWnd::reposDefault, CRect(), CRect(40, 30, 400, 300)},
        {"hidden bar takes nothing",
         {{TOP, 30, FALSE, CRect()}, {BOTTOM, 20, TRUE, CRect(0, 280, 400, 300)}},
         CWnd::reposDefault, CRect(), CRect(0, 0, 400, 280)},
        {"bars wanting more than there is",
         {{TOP, 200, TRUE, CRect(0, 0, 400, 200)}, {BOTTOM, 200, TRUE, CRect(0, 200, 400, 300)}},
         CWnd::reposDefault, CRect(), CRect(0, 200, 400, 200)},
        {"extra margins after the bars",
         {{TOP, 30, TRUE, CRect(0, 0, 400, 30)}}, CWnd::reposExtra, CRect(10, 5, 10, 5), CRect(10, 35, 390, 295)},
    };
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestFrame parent;
        // Held by pointer so that growing the vector does not move a bar whose window is already
        // tied to the object's address. Locals are destroyed in reverse order, so the pane and the
        // bars go before the parent.
        std::vector<std::unique_ptr<TestBar>> bars;
        // Starts inside the control bar range and counts up, so that RepositionBars finds the bars
        // and no two share an id.
        UINT nID = AFX_IDW_CONTROLBAR_FIRST + 0x10;
        for (const BarSetup& setup : c.bars)
        {
            bars.emplace_back(new TestBar);
            ASSERT_TRUE(bars.back()->CreateBar(&parent, setup.dwAlign, setup.nThickness, nID++, setup.bVisible));
        }
        CWnd pane;
        ASSERT_TRUE(pane.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &parent, AFX_IDW_PANE_FIRST));
        // A copy, because the table is const and the call takes a writable rectangle.
        CRect margins = c.margins;
        parent.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST, c.nFlag,
                              &margins, &client);
        EXPECT_EQ(ChildRect(pane.m_hWnd), c.expectedPane);
        for (size_t i = 0; i < c.bars.size(); i++)
        {
            // IsRectNull is true only if all four coordinates are zero, so a bar expected to have
            // no height at some other position would still be compared.
            if (!c.bars[i].expected.IsRectNull())
            {
                EXPECT_EQ(bars[i]->RectInParent(), c.bars[i].expected) << "bar " << i;
            }
        }
    }
}

// reposQuery must only calculate: the free room comes back in the rectangle argument while bar and
// pane stay put. The second bar has an id outside the range passed in, so it must be neither asked
// for its size nor counted.
TEST(FrameLayout, QueryMovesNothingAndBarsOutsideTheRangeAreLeftAlone)
{
    TestFrame parent;
    TestBar top, outside;
    ASSERT_TRUE(top.CreateBar(&parent, TOP, 30, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(outside.CreateBar(&parent, LEFT, 50, 100)); // id below the bar range
    CWnd pane;
    ASSERT_TRUE(pane.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(1, 2, 6, 7), &parent, AFX_IDW_PANE_FIRST));
    CRect client(0, 0, 400, 300);
    CRect rest;
    parent.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST, CWnd::reposQuery,
                          &rest, &client);
    // Only the top bar's 30 is missing. Had the left bar of 50 been counted, the room would begin
    // at x = 50.
    EXPECT_EQ(rest, CRect(0, 30, 400, 300));
    EXPECT_EQ(ChildRect(pane.m_hWnd), CRect(1, 2, 6, 7));
    // A bar that had been moved would show (0, 0, 400, 30) here.
    EXPECT_EQ(top.RectInParent(), CRect(0, 0, 1, 1));
    EXPECT_EQ(outside.nLayouts, 0);
}

// Follows one frame through an immediate layout, border space negotiation and a delayed layout.
// The bar's nLayouts counter shows how often a layout really ran, so it is reset before each part
// that checks it.
TEST(FrameLayout, RecalcLayoutPlacesTheViewAndIgnoresReentry)
{
    CFrameWnd* pFrame = NewFrame();
    ASSERT_NE(pFrame, nullptr);
    TestBar bar;
    ASSERT_TRUE(bar.CreateBar(pFrame, BOTTOM, 24, AFX_IDW_STATUS_BAR));
    CWnd pane;
    ASSERT_TRUE(pane.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), pFrame, AFX_IDW_PANE_FIRST));
    CRect client;
    pFrame->GetClientRect(&client);
    // Creating the windows may already have caused layouts; from here on only the next call
    // counts.
    bar.nLayouts = 0;
    bar.pFrameToRelayout = pFrame; // re-entry while the layout runs does nothing
    pFrame->RecalcLayout();
    EXPECT_EQ(bar.nLayouts, 1);
    // The guard must be released at the end, or the frame would ignore later layouts.
    EXPECT_FALSE(pFrame->m_bInRecalcLayout);
    bar.pFrameToRelayout = NULL;
    EXPECT_EQ(ChildRect(pane.m_hWnd), CRect(0, 0, client.right, client.bottom - 24));

    // Border space for in-place tools: the room inside the bars, margins that fit.
    CRect room;
    // borderGet hands out the free room without setting margins. Here that is the client area less
    // the 24 of the bottom bar.
    EXPECT_TRUE(pFrame->NegotiateBorderSpace(CFrameWnd::borderGet, &room));
    EXPECT_EQ(room, CRect(0, 0, client.right, client.bottom - 24));
    // These are margins as well. The first asks for client.right + 1 in width, one more than there
    // is, and the second has a negative side; both must be refused. The third leaves the pane 8
    // and 6 in from the top left and 4 and 2 in from the bottom right.
    CRect tooWide(client.right, 0, 1, 0), negative(-5, 0, 0, 0), fits(8, 6, 4, 2);
    EXPECT_FALSE(pFrame->NegotiateBorderSpace(CFrameWnd::borderRequest, &tooWide));
    EXPECT_FALSE(pFrame->NegotiateBorderSpace(CFrameWnd::borderSet, &negative));
    EXPECT_TRUE(pFrame->NegotiateBorderSpace(CFrameWnd::borderSet, &fits));
    EXPECT_EQ(ChildRect(pane.m_hWnd), CRect(8, 6, client.right - 4, client.bottom - 24 - 2));
    // NULL gives the border space back, and the pane returns to the full room above the bar.
    EXPECT_TRUE(pFrame->NegotiateBorderSpace(CFrameWnd::borderSet, NULL));
    EXPECT_EQ(ChildRect(pane.m_hWnd), CRect(0, 0, client.right, client.bottom - 24));

    // A delayed layout runs at idle time.
    bar.nLayouts = 0;
    pFrame->DelayRecalcLayout();
    EXPECT_EQ(bar.nLayouts, 0);
    // Stands in for the message loop: sending the idle message by hand makes the frame carry out
    // the layout it had only noted so far.
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(bar.nLayouts, 1);
    pFrame->DestroyWindow();
}

// The bar's window, the check mark in the menu and the toggle command must agree. The mark is
// brought up to date when the popup is about to open, so the test sends WM_INITMENUPOPUP again
// after the command before it looks at the menu.
TEST(FrameLayout, ViewMenuShowsAndHidesBars)
{
    TestApp app;
    TestFrameWnd* pFrame = NewFrame<TestFrameWnd>();
    ASSERT_NE(pFrame, nullptr);
    TestBar status;
    ASSERT_TRUE(status.CreateBar(pFrame, BOTTOM, 20, AFX_IDW_STATUS_BAR));
    // The bar was created with AFX_IDW_STATUS_BAR and is found by the menu command's id: the two
    // have the same value, which is how a View command leads to its bar.
    EXPECT_EQ(pFrame->GetControlBar(ID_VIEW_STATUS_BAR), &status);
    EXPECT_EQ(pFrame->GetControlBar(ID_VIEW_TOOLBAR), nullptr);

    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_VIEW_STATUS_BAR, _T("status"));
    menu.AppendMenu(MF_STRING, ID_VIEW_TOOLBAR, _T("toolbar")); // no such bar
    pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)menu.m_hMenu, 0);
    EXPECT_EQ(menu.GetMenuState(ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED, (UINT)MF_CHECKED);
    // With no bar to report on, the item must be left as it was, neither checked nor grayed.
    EXPECT_EQ(menu.GetMenuState(ID_VIEW_TOOLBAR, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), 0u);

    pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(status.IsVisible());
    pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)menu.m_hMenu, 0);
    EXPECT_EQ(menu.GetMenuState(ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // The same command toggles: the first one hid the bar, this one shows it again.
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(status.IsVisible());
    pFrame->DestroyWindow();
}

TEST(FrameLayout, RebarTakesTheHeightOfItsBands)
{
    CFrameWnd* pFrame = NewFrame();
    ASSERT_NE(pFrame, nullptr);
    CReBar rebar;
    ASSERT_TRUE(rebar.Create(pFrame));
    EXPECT_EQ(rebar.GetDlgCtrlID(), AFX_IDW_REBAR);
    EXPECT_EQ(pFrame->GetControlBar(ID_VIEW_REBAR), &rebar);
    EXPECT_EQ(rebar.GetBarStyle() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_TOP);
    CWnd band;
    // Created as a child of the frame; AddBar then moves it into the rebar, which the GetParent
    // check below confirms.
    ASSERT_TRUE(band.CreateEx(0, _T("STATIC"), _T("band"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 40), pFrame, 0xE8F0));
    ASSERT_TRUE(rebar.AddBar(&band, _T("工具")));
    EXPECT_EQ(rebar.GetBandCount(), 1u);
    EXPECT_EQ(band.GetParent(), &rebar);
    CWnd pane;
    ASSERT_TRUE(pane.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), pFrame, AFX_IDW_PANE_FIRST));
    pFrame->RecalcLayout();
    // The band is 40 high: the rebar is at least that, the pane starts below it.
    int cyBar = (int)rebar.SendMessage(RB_GETBARHEIGHT);
    // Only a lower limit, since the control may add space of its own around the band. The exact
    // height is read from the control and used for the rectangles that follow.
    EXPECT_GE(cyBar, 40);
    CRect client;
    pFrame->GetClientRect(&client);
    EXPECT_EQ(ChildRect(rebar.m_hWnd), CRect(0, 0, client.right, cyBar));
    EXPECT_EQ(ChildRect(pane.m_hWnd), CRect(0, cyBar, client.right, client.bottom));
    pFrame->DestroyWindow();
}

TEST(FrameLayout, DockBarsAreKnownByIdentity)
{
    CDockBar dock;
    CControlBar bar;
    CReBar rebar;
    EXPECT_TRUE(dock.IsDockBar());
    EXPECT_FALSE(bar.IsDockBar());
    EXPECT_FALSE(rebar.IsDockBar());
    EXPECT_TRUE(dock.IsKindOf(RUNTIME_CLASS(CControlBar)));
    EXPECT_EQ(DYNAMIC_DOWNCAST(CDockBar, &bar), nullptr);
    // A floating dock bar makes its bars floating.
    CDockBar floating(TRUE);
    // The link is made by hand in both directions, the bar's pointer and the dock bar's array,
    // because no docking takes place without windows.
    bar.m_pDockBar = &floating;
    floating.m_arrBars.Add(&bar);
    floating.m_arrBars.Add(NULL); // row end
    EXPECT_TRUE(bar.IsFloating());
    // The NULL entry ends a row and is not a bar, so two array entries count as one.
    EXPECT_EQ(floating.GetDockedCount(), 1);
    EXPECT_EQ(floating.GetDockedVisibleCount(), 0); // no window
    // The dock bar is declared after the bar and therefore destroyed before it, so the bar must
    // not go on pointing to it.
    bar.m_pDockBar = NULL;
}

namespace
{
// Reports its own destruction through the caller's flag, which has to outlive the frame. This is
// how a test can see the deletion without touching the deleted object.
class DeletionWatch : public CFrameWnd
{
public:
    explicit DeletionWatch(bool* pDeleted) : m_pDeleted(pDeleted) {}
    ~DeletionWatch() override { *m_pDeleted = true; }
    bool* m_pDeleted;
};
}

// Destroying the window must also delete the frame object, so neither pFrame nor pView may be used
// after DestroyWindow.
TEST(FrameCreation, FramesAndViewsGoWithTheirWindows)
{
    bool bDeleted = false;
    DeletionWatch* pFrame = new DeletionWatch(&bDeleted);
    ASSERT_TRUE(pFrame->Create(NULL, _T("watch"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100)));
    TestView* pView = new TestView;
    ASSERT_TRUE(pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST));
    EXPECT_NE(pView->GetExStyle() & WS_EX_CLIENTEDGE, 0u); // the border became a sunken edge
    EXPECT_EQ(pView->GetStyle() & WS_BORDER, 0u);
    pFrame->DestroyWindow();
    EXPECT_TRUE(bDeleted);
}

// ---- Parent frames --------------------------------------------------------------------------------
TEST(ParentFrames, ChildrenFindTheirFrames)
{
    // Built from the outside in, as each window needs its parent: main frame, MDI child inside the
    // main frame's client window, view, edit control. The mini frame is owned by the main frame
    // and is not a child of it.
    CMDIFrameWnd* pMain = new CMDIFrameWnd;
    ASSERT_TRUE(pMain->LoadFrame(IDR_MDIFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    CMDIChildWnd* pChild = new CMDIChildWnd;
    ASSERT_TRUE(pChild->LoadFrame(IDR_DOCTYPE, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, pMain));
    TestView* pView = new TestView;
    ASSERT_TRUE(pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 50, 50), pChild, AFX_IDW_PANE_FIRST));
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, _T("EDIT"), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), pView, 1));
    CWnd* pClient = CWnd::FromHandle(pMain->m_hWndMDIClient); // no object of its own
    CMiniFrameWnd* pMini = new CMiniFrameWnd;
    ASSERT_TRUE(pMini->Create(NULL, _T("mini"), WS_POPUP | WS_CAPTION, CRect(0, 0, 80, 60), pMain));
    CWnd loner;
    ASSERT_TRUE(loner.CreateEx(0, AfxRegisterWndClass(0), _T("loner"), WS_POPUP, 0, 0, 10, 10, NULL, NULL));

    // GetParentFrame begins above the window itself, so the MDI child answers the main frame and
    // the main frame answers NULL. GetTopLevelFrame may answer the window itself, as it does for
    // the main frame. An owner counts like a parent, which is how the mini frame finds the main
    // frame.
    struct Case
    {
        const char* name;
        CWnd* pWnd;
        BOOL bFrame;
        CFrameWnd* pParentFrame;
        CFrameWnd* pTopLevelFrame;
    } cases[] = {
        {"edit in the view", &edit, FALSE, pChild, pMain},
        {"view", pView, FALSE, pChild, pMain},
        {"MDI child", pChild, TRUE, pMain, pMain},
        {"MDI client", pClient, FALSE, pMain, pMain},
        {"MDI frame", pMain, TRUE, NULL, pMain},
        {"mini frame owned by the frame", pMini, TRUE, pMain, pMain},
        {"window without a frame", &loner, FALSE, NULL, NULL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.pWnd->IsFrameWnd(), c.bFrame);
        EXPECT_EQ(c.pWnd->GetParentFrame(), c.pParentFrame);
        EXPECT_EQ(c.pWnd->GetTopLevelFrame(), c.pTopLevelFrame);
    }
    // An object without a window must answer NULL to both questions.
    CWnd none;
    EXPECT_EQ(none.GetParentFrame(), nullptr);
    EXPECT_EQ(none.GetTopLevelFrame(), nullptr);
    pMini->DestroyWindow();
    pMain->DestroyWindow();
}

// ---- Creation from resources, titles ------------------------------------------------------------------
TEST(FrameCreation, LoadFrameTakesMenuAcceleratorsIconAndTitle)
{
    TestApp app;
    TestFrameWnd* pFrame = new TestFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME));
    HMENU hMenu = ::GetMenu(pFrame->m_hWnd);
    ASSERT_NE(hMenu, nullptr);
    EXPECT_EQ(pFrame->m_hMenuDefault, hMenu);
    EXPECT_EQ(MenuTexts(hMenu), (std::vector<std::wstring>{L"文件(&F)", L"查看(&V)"}));
    EXPECT_NE(pFrame->m_hAccelTable, nullptr);
    EXPECT_EQ(pFrame->GetDefaultAccelerator(), pFrame->m_hAccelTable);
    EXPECT_NE(::GetClassLongPtr(pFrame->m_hWnd, GCLP_HICON), 0);
    EXPECT_EQ(pFrame->GetTitle(), CString(L"测厚仪")); // up to the first '\n'

    // F5 is the frame's accelerator: it reaches the frame's handler through the message walk.
    g_handled.clear();
    MSG msg = {pFrame->m_hWnd, WM_KEYDOWN, VK_F5, 0x003F0001};
    // TRUE means that the key was consumed. The accelerator sends its command synchronously, so
    // g_handled is already filled when the call returns.
    EXPECT_TRUE(AfxPreTranslateMessage(&msg));
    EXPECT_EQ(g_handled, (std::vector<std::string>{"frame"}));
    pFrame->DestroyWindow();

    // A resource with only a title: a frame without menu or accelerators.
    CFrameWnd* pPlain = new CFrameWnd;
    ASSERT_TRUE(pPlain->LoadFrame(IDR_PLAIN));
    EXPECT_EQ(::GetMenu(pPlain->m_hWnd), nullptr);
    EXPECT_EQ(pPlain->m_hAccelTable, nullptr);
    CString strText;
    pPlain->GetWindowText(strText);
    EXPECT_EQ(strText, CString(L"仅标题"));
    pPlain->DestroyWindow();
}

TEST(FrameCreation, DelayedMenuChangeAndTheDefaultMenuAtTheEnd)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME));
    HMENU hDefault = pFrame->m_hMenuDefault;
    // Loaded by the test and only lent to the frame, so the test destroys it at the end.
    HMENU hAlt = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_DOCTYPE));
    pFrame->DelayUpdateFrameMenu(hAlt);
    EXPECT_EQ(::GetMenu(pFrame->m_hWnd), hDefault); // not before idle time
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(::GetMenu(pFrame->m_hWnd), hAlt);
    // Destroyed while showing another menu: the frame's own goes with it, the other stays.
    pFrame->DestroyWindow();
    // Windows destroys the menu attached to a window along with that window. The borrowed menu can
    // survive only if the frame detaches it first, and the default menu, then no longer attached,
    // has to be destroyed by the frame.
    EXPECT_TRUE(::IsMenu(hAlt));
    EXPECT_FALSE(::IsMenu(hDefault));
    ::DestroyMenu(hAlt);
}

TEST(FrameCreation, TitleAddsTheDocumentName)
{
    struct Case
    {
        DWORD dwStyle;
        // NULL and an empty string both mean no document: the title stands alone, without a dash
        // or a window number.
        LPCTSTR lpszDoc;
        // 2 adds \":2\" to the document name; -1 adds nothing.
        int nWindow;
        LPCTSTR lpszExpected;
    } cases[] = {
        {FWS_ADDTOTITLE, _T("报表"), -1, _T("测厚仪 - 报表")},
        {FWS_ADDTOTITLE | FWS_PREFIXTITLE, _T("报表"), -1, _T("报表 - 测厚仪")},
        {FWS_ADDTOTITLE | FWS_PREFIXTITLE, _T("报表"), 2, _T("报表:2 - 测厚仪")},
        {FWS_ADDTOTITLE, NULL, 2, _T("测厚仪")},
        {FWS_ADDTOTITLE, _T(""), -1, _T("测厚仪")},
    };
    for (const Case& c : cases)
    {
        // The FWS_ bits travel in the ordinary window style, so they are combined with it at
        // creation. A new frame for each case keeps titles from carrying over.
        CFrameWnd* pFrame = NewFrame(CRect(0, 0, 200, 100), WS_OVERLAPPEDWINDOW | c.dwStyle);
        ASSERT_NE(pFrame, nullptr);
        pFrame->SetTitle(_T("测厚仪"));
        pFrame->m_nWindow = c.nWindow;
        pFrame->UpdateFrameTitleForDocument(c.lpszDoc);
        CString strText;
        pFrame->GetWindowText(strText);
        EXPECT_EQ(strText, CString(c.lpszExpected));
        pFrame->DestroyWindow();
    }
    // Without FWS_ADDTOTITLE the title is left as the program set it.
    CFrameWnd* pFrame = NewFrame(CRect(0, 0, 200, 100));
    pFrame->SetWindowText(_T("own text"));
    pFrame->SetTitle(_T("测厚仪"));
    pFrame->OnUpdateFrameTitle(TRUE);
    CString strText;
    pFrame->GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("own text")));
    pFrame->DestroyWindow();
}

// LoadFrame creates the view but neither activates nor initialises it; both wait for
// InitialUpdateFrame. The checks before and after that call fix this order.
TEST(FrameCreation, ContextMakesTheViewAndInitialUpdateActivatesIt)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(TestView);
    TestFrameWnd* pFrame = new TestFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, NULL, &context));
    // The test never receives the view from LoadFrame, so it looks it up by the pane id; the cast
    // also proves that the class named in the context was used.
    TestView* pView = dynamic_cast<TestView*>(pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetParentFrame(), pFrame);
    EXPECT_EQ(pFrame->GetActiveView(), nullptr);
    EXPECT_EQ(pView->nInitialUpdates, 0);
    pFrame->InitialUpdateFrame(NULL, FALSE);
    EXPECT_EQ(pFrame->GetActiveView(), pView);
    EXPECT_EQ(pView->nInitialUpdates, 1);
    // The view fills the client area (no bars).
    CRect client;
    pFrame->GetClientRect(&client);
    EXPECT_EQ(ChildRect(pView->m_hWnd), client);
    // A view that goes away is no longer routed to.
    pView->DestroyWindow();
    // The view object is deleted with its window, so a pointer kept by the frame would dangle.
    EXPECT_EQ(pFrame->GetActiveView(), nullptr);
    pFrame->DestroyWindow();
}

// ---- Status prompts ------------------------------------------------------------------------------------
namespace
{
CString StatusText(CWnd& status)
{
    CString str;
    status.GetWindowText(str);
    return str;
}
}

// Plays the messages of a menu loop by hand: WM_MENUSELECT names the item and WM_ENTERIDLE follows
// while the menu waits. The text is checked after both, whichever of them wrote it.
TEST(StatusPrompts, MenuTrackingShowsPromptsAndClosingShowsTheIdlePrompt)
{
    CFrameWnd* pFrame = NewFrame();
    ASSERT_NE(pFrame, nullptr);
    CWnd status;
    ASSERT_TRUE(status.CreateEx(0, STATUSCLASSNAME, _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame,
                                AFX_IDW_STATUS_BAR));
    EXPECT_EQ(pFrame->GetMessageBar(), &status);
    HMENU hMenu = ::CreatePopupMenu();
    struct Step
    {
        const char* name;
        UINT nItem;
        UINT nFlags;
        HMENU hMenu;
        LPCTSTR lpszExpected;
    } steps[] = {
        {"command with a prompt", ID_TEST_OPEN, MF_STRING, hMenu, _T("打开一个文件")},
        {"command without a string", ID_TEST_NOBODY, MF_STRING, hMenu, _T("")},
        {"prompt without a second part", ID_TEST_VIEW, MF_STRING, hMenu, _T("视图命令")},
        {"system command", SC_CLOSE, MF_STRING | MF_SYSMENU, hMenu, _T("关闭活动窗口")},
        {"child in the Window menu", AFX_IDM_FIRST_MDICHILD + 1, MF_STRING, hMenu, _T("激活此窗口")},
        {"window command of the layer", ID_WINDOW_CASCADE, MF_STRING, hMenu, _T("以重叠方式排列窗口")},
        {"separator", 0, MF_SEPARATOR, hMenu, _T("")},
        {"menu closed", 0, 0xFFFF, NULL, _T("就绪")},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        // Without this, a step that expects an empty text could pass although nothing was written.
        status.SetWindowText(_T("stale"));
        // The low word carries the item and the high word the flags. Flags of 0xFFFF with a NULL
        // menu announce that the menu was closed, which brings back the idle prompt.
        pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(s.nItem, s.nFlags), (LPARAM)s.hMenu);
        pFrame->SendMessage(WM_ENTERIDLE, MSGF_MENU, 0);
        EXPECT_EQ(StatusText(status), CString(s.lpszExpected));
    }
    ::DestroyMenu(hMenu);

    // A text of its own, then an id: each answer is the previous prompt id.
    pFrame->SetMessageText(ID_TEST_OPEN);
    EXPECT_EQ(StatusText(status), CString(_T("打开一个文件")));
    // The text in lParam is shown as it is, and the answer is the id set by the call before it.
    EXPECT_EQ(pFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)_T("自由文本")), (LRESULT)ID_TEST_OPEN);
    EXPECT_EQ(StatusText(status), CString(_T("自由文本")));
    pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(StatusText(status), CString(_T("就绪")));

    CString strPrompt;
    pFrame->GetMessageString(ID_TEST_OPEN, strPrompt);
    EXPECT_EQ(strPrompt, CString(_T("打开一个文件")));
    // strPrompt still holds the last prompt, so an id without a string must actively empty it.
    pFrame->GetMessageString(0x7FFE, strPrompt);
    EXPECT_TRUE(strPrompt.IsEmpty());
    pFrame->DestroyWindow();
}

// ---- Floating windows ---------------------------------------------------------------------------------
namespace
{
// A popup that records the float-status flags it is sent.
class FloatRecorder : public CWnd
{
public:
    // For a WS_POPUP window the handle given as parent becomes the owner; NULL makes a popup that
    // belongs to no frame.
    BOOL CreatePopup(HWND hWndOwner)
    {
        return CreateEx(0, AfxRegisterWndClass(0), _T("popup"), WS_POPUP, 0, 0, 20, 20, hWndOwner, NULL);
    }
    std::vector<DWORD> flags;

protected:
    // Keeps the flags in order of arrival, so a notification sent twice shows up as well. The
    // answer 0 makes no request to keep the frame's caption active.
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM)
    {
        flags.push_back((DWORD)wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(FloatRecorder, CWnd)
    ON_MESSAGE(WM_FLOATSTATUS, &FloatRecorder::OnFloatStatus)
END_MESSAGE_MAP()
}

TEST(FloatStatus, OwnedPopupsFollowTheFrame)
{
    CFrameWnd* pFrame = NewFrame();
    ASSERT_NE(pFrame, nullptr);
    FloatRecorder owned, ownedTwice, stranger;
    ASSERT_TRUE(owned.CreatePopup(pFrame->m_hWnd));
    ASSERT_TRUE(ownedTwice.CreatePopup(owned.m_hWnd)); // owned through another popup
    ASSERT_TRUE(stranger.CreatePopup(NULL));

    // The steps build on each other and must stay in this order. Activating twice gives no second
    // notice because the frame remembers its last state. It is inactive when WF_STAYACTIVE is set,
    // so the next WM_NCACTIVATE counts as an activation even though it says FALSE; the one after
    // that changes nothing.
    struct Step
    {
        const char* name;
        std::function<void()> action;
        std::vector<DWORD> expected;
    } steps[] = {
        {"caption active", [&] { pFrame->SendMessage(WM_NCACTIVATE, TRUE); }, {FS_ACTIVATE}},
        {"active again: no news", [&] { pFrame->SendMessage(WM_NCACTIVATE, TRUE); }, {}},
        {"caption inactive", [&] { pFrame->SendMessage(WM_NCACTIVATE, FALSE); }, {FS_DEACTIVATE}},
        {"frame disabled", [&] { pFrame->EnableWindow(FALSE); }, {FS_DISABLE}},
        {"frame enabled", [&] { pFrame->EnableWindow(TRUE); }, {FS_ENABLE}},
        {"frame minimised", [&] { pFrame->SendMessage(WM_SIZE, SIZE_MINIMIZED); }, {FS_HIDE}},
        {"frame restored", [&] { pFrame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300)); }, {FS_SHOW}},
        {"stay active: activation shows",
         [&] {
             pFrame->m_nFlags |= WF_STAYACTIVE;
             pFrame->SendMessage(WM_NCACTIVATE, FALSE);
         },
         {FS_ACTIVATE}},
        {"stay active: deactivation is ignored", [&] { pFrame->SendMessage(WM_NCACTIVATE, FALSE); }, {}},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        owned.flags.clear();
        ownedTwice.flags.clear();
        s.action();
        EXPECT_EQ(owned.flags, s.expected);
        EXPECT_EQ(ownedTwice.flags, s.expected);
        // Unlike the other two lists this one is not cleared between steps, so it must stay empty
        // through the whole run.
        EXPECT_TRUE(stranger.flags.empty());
    }
    pFrame->m_nFlags &= ~WF_STAYACTIVE;
    pFrame->DestroyWindow();
}

TEST(FloatStatus, SyncMiniFrameKeepsTheFrameCaptionActive)
{
    CFrameWnd* pFrame = NewFrame();
    ASSERT_NE(pFrame, nullptr);
    CMiniFrameWnd* pSync = new CMiniFrameWnd;
    ASSERT_TRUE(pSync->Create(NULL, _T("sync"), WS_POPUP | WS_CAPTION | MFS_SYNCACTIVE, CRect(0, 0, 80, 60), pFrame));
    CMiniFrameWnd* pPlain = new CMiniFrameWnd;
    ASSERT_TRUE(pPlain->Create(NULL, _T("plain"), WS_POPUP | WS_CAPTION, CRect(0, 0, 80, 60), pFrame));
    EXPECT_NE(pSync->GetExStyle() & WS_EX_TOOLWINDOW, 0u);

    // The answer 1 asks the frame to keep its caption active while this window has the activation.
    // It depends on MFS_SYNCACTIVE, which the plain mini frame was created without.
    EXPECT_EQ(pSync->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), 1);
    EXPECT_EQ(pPlain->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), 0);

    // Activating the synchronised mini frame leaves the frame's caption active.
    pFrame->SendMessage(WM_NCACTIVATE, TRUE);
    EXPECT_TRUE(pSync->m_bSyncActive);
    pFrame->SendMessage(WM_NCACTIVATE, FALSE);
    EXPECT_FALSE(pSync->m_bSyncActive);
    // lParam names the window that takes over the activation, and the frame decides by it: the
    // synchronised mini frame sets WF_STAYACTIVE, the plain one below clears it. The caption was
    // made inactive just before, so m_bLastActive shows that it was really turned on again.
    pFrame->SendMessage(WM_ACTIVATE, WA_INACTIVE, (LPARAM)pSync->m_hWnd);
    EXPECT_NE(pFrame->m_nFlags & WF_STAYACTIVE, 0u);
    EXPECT_TRUE(pFrame->m_bLastActive);
    EXPECT_TRUE(pSync->m_bSyncActive);
    // Another window takes it: the flag goes.
    pFrame->SendMessage(WM_ACTIVATE, WA_INACTIVE, (LPARAM)pPlain->m_hWnd);
    EXPECT_EQ(pFrame->m_nFlags & WF_STAYACTIVE, 0u);

    // Disabled with the frame; one disabled on its own stays so.
    pFrame->EnableWindow(FALSE);
    EXPECT_FALSE(pSync->IsWindowEnabled());
    pFrame->EnableWindow(TRUE);
    EXPECT_TRUE(pSync->IsWindowEnabled());
    pPlain->EnableWindow(FALSE);
    pFrame->EnableWindow(FALSE);
    pFrame->EnableWindow(TRUE);
    EXPECT_FALSE(pPlain->IsWindowEnabled());
    pFrame->DestroyWindow(); // the owned mini frames go with it
}

// ---- Idle updates ------------------------------------------------------------------------------------
TEST(IdleUpdate, FloatingMiniFramesAndTheirBarsAreUpdated)
{
    TestApp app;
    CFrameWnd* pMain = NewFrame();
    ASSERT_NE(pMain, nullptr);
    // Set by hand because InitInstance is not run; the idle work starts from the application's
    // main window.
    app.m_pMainWnd = pMain;
    // Visible (off screen) as floating frames are when the user sees them.
    CMiniFrameWnd* pFloating = new CMiniFrameWnd;
    ASSERT_TRUE(pFloating->Create(NULL, _T("floating"), WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(-300, -300, -200, -200),
                                  pMain));
    CMiniFrameWnd* pHidden = new CMiniFrameWnd;
    ASSERT_TRUE(pHidden->Create(NULL, _T("hidden"), WS_POPUP | WS_CAPTION, CRect(0, 0, 80, 60), pMain));
    TestBar floatingBar, hiddenBar;
    ASSERT_TRUE(floatingBar.CreateBar(pFloating, TOP, 20, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(hiddenBar.CreateBar(pHidden, TOP, 20, AFX_IDW_TOOLBAR));
    // Leaves a pending title update, whose flag shows below whether the floating frame had its own
    // idle pass.
    pFloating->DelayUpdateFrameTitle();

    app.OnIdle(0);
    // Exactly one update, and with the floating frame as the command target, not the main frame.
    EXPECT_EQ(floatingBar.updates, (std::vector<CFrameWnd*>{pFloating}));
    EXPECT_TRUE(floatingBar.lastDisable);
    // The bar of the hidden mini frame must be skipped.
    EXPECT_TRUE(hiddenBar.updates.empty());
    EXPECT_EQ(pFloating->m_nIdleFlags & CFrameWnd::idleTitle, 0u); // the frame itself had its update
    // Cleared before the frame is destroyed, so the application is not left with a pointer to a
    // deleted object.
    app.m_pMainWnd = NULL;
    floatingBar.DestroyWindow();
    pMain->DestroyWindow();
}

// ---- Saved bar state ----------------------------------------------------------------------------------
namespace
{
const LPCTSTR PROFILE = _T("Workspace\\ControlBars");

// An application with its own registry key and a frame with three bars. The creation order gives
// the section numbers: Bar0 is the toolbar, Bar1 the hidden status bar, Bar2 the left bar with a
// remembered width of 140.
struct BarsFixture
{
    TestApp app;
    CFrameWnd* pFrame = NULL;
    TestBar toolbar, status, extra;
    BarsFixture()
    {
        app.SetRegistryKey(_T("VORNA Tests"));
        pFrame = NewFrame();
        toolbar.CreateBar(pFrame, TOP, 24, AFX_IDW_TOOLBAR);
        status.CreateBar(pFrame, BOTTOM, 20, AFX_IDW_STATUS_BAR, FALSE);
        extra.CreateBar(pFrame, LEFT, 30, 0xE810);
        extra.m_nMRUWidth = 140;
    }
    // This body runs before the members are destroyed, so the application is still there to delete
    // the key and the bars outlive the frame's window. Deleting the key lets the next test begin
    // without saved values.
    ~BarsFixture()
    {
        app.DelRegTree(HKEY_CURRENT_USER, _T("Software\\VORNA Tests"));
        pFrame->DestroyWindow();
    }
};
}

TEST(DockState, RoundTripThroughTheProfile)
{
    BarsFixture fx;
    fx.pFrame->SaveBarState(PROFILE);
    // The layout in the registry, by hand.
    EXPECT_EQ(fx.app.GetProfileInt(_T("Workspace\\ControlBars-Summary"), _T("Bars"), -1), 3u);
    // The default of -1 comes back as the largest UINT, so a missing entry cannot be mistaken for
    // an expected value.
    EXPECT_EQ(fx.app.GetProfileInt(_T("Workspace\\ControlBars-Bar1"), _T("BarID"), -1), (UINT)AFX_IDW_STATUS_BAR);
    EXPECT_EQ(fx.app.GetProfileInt(_T("Workspace\\ControlBars-Bar1"), _T("Visible"), -1), 0u);
    EXPECT_EQ(fx.app.GetProfileInt(_T("Workspace\\ControlBars-Bar2"), _T("Horz"), -1), 0u);
    EXPECT_EQ(fx.app.GetProfileInt(_T("Workspace\\ControlBars-Bar2"), _T("MRUWidth"), -1), 140u);

    // Each saved property is now changed to something else, so the checks after LoadBarState can
    // pass only if the values were really restored. The last argument FALSE applies the change at
    // once and not at idle time.
    fx.pFrame->ShowControlBar(&fx.toolbar, FALSE, FALSE);
    fx.pFrame->ShowControlBar(&fx.status, TRUE, FALSE);
    fx.extra.m_nMRUWidth = 7;
    fx.pFrame->LoadBarState(PROFILE);
    EXPECT_TRUE(fx.toolbar.IsVisible());
    EXPECT_FALSE(fx.status.IsVisible());
    EXPECT_TRUE(fx.extra.IsVisible());
    EXPECT_EQ(fx.extra.m_nMRUWidth, 140);
}

// Damaged input must cost as little as possible: a bad count drops the whole state, a bad id drops
// its section, and a bad value falls back to its default.
TEST(DockState, DamagedAndUnknownValuesAreIgnored)
{
    BarsFixture fx;
    CWinApp& app = fx.app;
    const LPCTSTR SUMMARY = _T("Workspace\\ControlBars-Summary");
    struct Case
    {
        const char* name;
        std::function<void()> write;
        size_t nExpectedBars;
    } summaries[] = {
        {"huge count", [&] { app.WriteProfileInt(SUMMARY, _T("Bars"), 100000); }, 0},
        {"negative count", [&] { app.WriteProfileInt(SUMMARY, _T("Bars"), -1); }, 0},
        {"count as text", [&] { app.WriteProfileString(SUMMARY, _T("Bars"), _T("2")); }, 0},
        {"no summary", [] {}, 0},
    };
    for (const Case& c : summaries)
    {
        SCOPED_TRACE(c.name);
        // Removes what the case before wrote; otherwise \"no summary\" would still find a count.
        app.DelRegTree(HKEY_CURRENT_USER, _T("Software\\VORNA Tests"));
        c.write();
        CDockState state;
        state.LoadState(PROFILE);
        EXPECT_EQ((size_t)state.GetCount(), c.nExpectedBars);
    }

    // Bar sections one by one: which survive, and with what.
    app.DelRegTree(HKEY_CURRENT_USER, _T("Software\\VORNA Tests"));
    // Six sections, Bar0 to Bar5, are announced, though not all of them are usable.
    app.WriteProfileInt(SUMMARY, _T("Bars"), 6);
    auto bar = [&](int n, LPCTSTR lpszEntry, int nValue) {
        CString strSection;
        strSection.Format(_T("Workspace\\ControlBars-Bar%d"), n);
        app.WriteProfileInt(strSection, lpszEntry, nValue);
    };
    // Bar0 has no id; Bar1's id is out of range; Bar2 is the status bar with damaged
    // values; Bar3 repeats its id; Bar4 is a bar this frame does not have; Bar5 is missing.
    bar(0, _T("Visible"), 0);
    bar(1, _T("BarID"), 70000);
    bar(2, _T("BarID"), AFX_IDW_STATUS_BAR);
    bar(2, _T("Visible"), 7);
    bar(2, _T("Horz"), 0);
    bar(2, _T("XPos"), 99999);
    bar(2, _T("YPos"), 10);
    bar(2, _T("MRUWidth"), -5);
    // The first section with an id wins. If this one were taken, its Visible value of 0 would hide
    // the status bar.
    bar(3, _T("BarID"), AFX_IDW_STATUS_BAR);
    bar(3, _T("Visible"), 0);
    bar(4, _T("BarID"), 0x1234);
    bar(4, _T("Visible"), 0);
    CDockState state;
    state.LoadState(PROFILE);
    // Only Bar2 and Bar4 survive. They move up to index 0 and 1, so an index in the state is not a
    // section number.
    ASSERT_EQ(state.GetCount(), 2);
    CControlBarInfo* pStatus = state.GetAt(0);
    EXPECT_EQ(pStatus->m_nBarID, (UINT)AFX_IDW_STATUS_BAR);
    EXPECT_TRUE(pStatus->m_bVisible);  // 7 is no flag: the default
    EXPECT_FALSE(pStatus->m_bHorz);    // a valid value is taken
    // The position stands or falls as a pair: YPos was a valid 10, but the damaged XPos sends both
    // back to the default of -1.
    EXPECT_EQ(pStatus->m_pointPos, CPoint(-1, -1));
    // The negative width is replaced by the default.
    EXPECT_EQ(pStatus->m_nMRUWidth, 32767);
    // Loading keeps this id because it does not know the frame's bars; only SetDockState compares
    // the two.
    EXPECT_EQ(state.GetAt(1)->m_nBarID, 0x1234u);

    // Applied: the unknown bar is skipped, the status bar shown.
    fx.pFrame->SetDockState(state);
    // The fixture created the status bar hidden, so its being visible comes from the state.
    // SetDockState also fills m_pBar for the ids it finds and leaves it NULL for the others.
    EXPECT_TRUE(fx.status.IsVisible());
    EXPECT_EQ(state.GetAt(0)->m_pBar, &fx.status);
    EXPECT_EQ(state.GetAt(1)->m_pBar, nullptr);
}

TEST(DockState, ProfileFileValuesAreParsedStrictly)
{
    TestApp app;
    TCHAR szDir[MAX_PATH];
    ::GetTempPath(MAX_PATH, szDir);
    // A full path is needed, as the profile functions look for a bare file name in the Windows
    // directory.
    CString strIni = CString(szDir) + _T("vorna_dockstate_test.ini");
    ::DeleteFile(strIni);
    // The application borrows the string's buffer, so strIni must not change or go away while the
    // pointer is set.
    app.m_pszProfileName = strIni; // no registry key: the profile is this file
    const LPCTSTR SUMMARY = _T("Bars-Summary");
    // 59393 is 0xE801, the status bar's id, yet the hexadecimal spelling is refused, as are signs,
    // trailing letters and numbers too large for 32 bits. GetPrivateProfileInt would read \"1x\"
    // as 1, so these cases need a stricter parser.
    struct Case
    {
        LPCTSTR lpszCount;
        LPCTSTR lpszID;
        int nExpected;
    } cases[] = {
        {_T("1"), _T("59393"), 1}, {_T("1x"), _T("59393"), 0}, {_T("+1"), _T("59393"), 0},
        {_T("1"), _T("0xE801"), 0}, {_T("1"), _T("-59393"), 0}, {_T("99999999999"), _T("59393"), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszCount);
        ::WritePrivateProfileString(SUMMARY, _T("Bars"), c.lpszCount, strIni);
        ::WritePrivateProfileString(_T("Bars-Bar0"), _T("BarID"), c.lpszID, strIni);
        CDockState state;
        state.LoadState(_T("Bars"));
        EXPECT_EQ(state.GetCount(), c.nExpected);
    }
    ::DeleteFile(strIni);
    // The application is declared before strIni and outlives it, so the borrowed pointer has to be
    // taken back here.
    app.m_pszProfileName = NULL;
}
