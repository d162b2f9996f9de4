// The floaty: opacity by the pointer's distance, one floaty at a time, holding while a
// drop-down is open, clicks that leave it open, and its accessible name.
#include "ribbon_popup_fixture.h"

namespace
{
// The layered-window entry point, replaced: the alpha values applied, in order.
std::vector<int> g_alphas;
// Stands in for the Windows call, so no window gets the alpha and the tests read g_alphas instead.
// A call without exactly LWA_ALPHA is not recorded but still reports success.
BOOL WINAPI RecordAlpha(HWND, COLORREF, BYTE bAlpha, DWORD dwFlags)
{
    if (dwFlags == LWA_ALPHA)
        g_alphas.push_back(bAlpha);
    return TRUE;
}

// In screen coordinates, as the tests work it out from GetWindowRect. SetUp does not reset it, so
// a test sets it before its first Tick.
CPoint g_cursor(0, 0);
CPoint TestCursor() { return g_cursor; }

class FloatyTest : public RibbonPopupTest
{
protected:
    void SetUp() override
    {
        RibbonPopupTest::SetUp();
        // Both hooks are process-wide, so the old values are kept here for TearDown to put back.
        m_pfnSaved = qvtpGlobalData.pfnSetLayeredWindowAttributes;
        qvtpGlobalData.pfnSetLayeredWindowAttributes = &RecordAlpha;
        m_pfnCursor = CQVTPRibbonFloaty::CursorProvider;
        CQVTPRibbonFloaty::CursorProvider = &TestCursor;
        // A global that outlives the test; the exact comparisons below need it to start empty.
        g_alphas.clear();
        // Three elements with command ids counting up from 0x7500: the click test finds 0x7501 at
        // index 1.
        Sized(m_elements, 3, CSize(24, 22), 0x7500);
        for (int i = 0; i < m_elements.GetSize(); i++)
        {
            m_elements[i]->SetParentCategory(m_pCategory);
            // Commands land in m_site.commands, where the click test looks for them.
            m_elements[i]->m_pCommandTarget = &m_site;
        }
    }
    void TearDown() override
    {
        // The order matters: windows go first, while the elements and the replaced hooks are still
        // in place, then the elements, then the hooks, and the base fixture last.
        CloseAll();
        if (CQVTPRibbonFloaty* p = CQVTPRibbonFloaty::GetCurrent())
            p->DestroyWindow();
        Free(m_elements);
        qvtpGlobalData.pfnSetLayeredWindowAttributes = m_pfnSaved;
        CQVTPRibbonFloaty::CursorProvider = m_pfnCursor;
        RibbonPopupTest::TearDown();
    }
    // A floaty at (300, 300), the active popup.
    CQVTPRibbonFloaty* ShowFloaty(BOOL bContextMode = FALSE)
    {
        CQVTPRibbonFloaty* p = CQVTPRibbonFloaty::Show(&m_bar, m_elements, CPoint(300, 300), bContextMode, &m_site);
        if (p != nullptr)
        {
            m_open.push_back(p->GetSafeHwnd());
            // A tick closes the floaty when another popup is the active one, so the tests that
            // tick need it registered here.
            CQVTPPopupMenu::m_pActivePopupMenu = p;
        }
        return p;
    }
    CRect WindowOf(CWnd* p)
    {
        CRect rect;
        p->GetWindowRect(rect);
        return rect;
    }
    // SendMessage returns after the timer message has been handled, so a test can read g_alphas
    // straight away without waiting for a real timer.
    void Tick(CQVTPRibbonFloaty* p) { p->SendMessage(WM_TIMER, CQVTPRibbonFloaty::TimerFade); }

    BOOL(WINAPI* m_pfnSaved)(HWND, COLORREF, BYTE, DWORD) = nullptr;
    CPoint (*m_pfnCursor)() = nullptr;
    CQVTPRibbonElementArray m_elements;
};

// The expected alpha follows the whole steps in the distance: 0 gives 200, 1 gives 100, 2 gives
// 50, 3 or more give 0 up to the close limit. So 32 / 11 = 2 gives 50, and after a visit 43 / 22 =
// 1 gives 100.
TEST_F(FloatyTest, OpacityFollowsTheDistanceAndTheCloseLimitWidensAfterAVisit)
{
    // The table of distances: never inside (step 11, closed beyond 44), after a visit
    // (step 22, closed beyond 176). -1: closed.
    const struct
    {
        int d;
        BOOL wasInside;
        int alpha;
    } cases[] = {
        {0, FALSE, 200},  {10, FALSE, 200}, {11, FALSE, 100}, {21, FALSE, 100}, {22, FALSE, 50},
        {32, FALSE, 50},  {33, FALSE, 0},   {44, FALSE, 0},   {45, FALSE, -1},  {0, TRUE, 200},
        {21, TRUE, 200},  {22, TRUE, 100},  {43, TRUE, 100},  {44, TRUE, 50},   {65, TRUE, 50},
        {66, TRUE, 0},    {176, TRUE, 0},   {177, TRUE, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQVTPRibbonFloaty::OpacityForDistance(c.d, c.wasInside), c.alpha) << c.d << " " << c.wasInside;
}

TEST_F(FloatyTest, TimerAppliesTheOpacityThroughTheLayeredEntryPointAndClosesFarAway)
{
    CQVTPRibbonFloaty* p = ShowFloaty();
    ASSERT_NE(p, nullptr);
    // Kept because the checks after the close go by handle and no longer through p.
    const HWND hWnd = p->GetSafeHwnd();
    const CRect rect = WindowOf(p);
    ASSERT_FALSE(rect.IsRectEmpty());

    // 10 pixels right of it, never inside: 200; at 33 pixels 0; unchanged values are not
    // applied again.
    g_cursor = CPoint(rect.right + 10, rect.CenterPoint().y);
    Tick(p);
    g_cursor = CPoint(rect.right + 10, rect.CenterPoint().y);
    Tick(p);
    g_cursor = CPoint(rect.CenterPoint().x, rect.bottom + 33);
    Tick(p);
    // Three ticks but two entries: the second tick at 10 pixels repeated 200 and was dropped.
    EXPECT_EQ(g_alphas, (std::vector<int>{200, 0}));
    EXPECT_EQ(p->GetOpacity(), 0);
    EXPECT_TRUE((p->GetExStyle() & WS_EX_LAYERED) != 0);

    // A visit makes it opaque; 45 pixels away it is then transparent but stays open.
    g_cursor = rect.CenterPoint();
    // Inside is a case of its own: 255 is applied, not the 200 that the table gives for distance
    // 0.
    Tick(p);
    EXPECT_TRUE(p->WasInside());
    g_cursor = CPoint(rect.left - 45, rect.top);
    Tick(p);
    EXPECT_EQ(g_alphas, (std::vector<int>{200, 0, 255, 50}));
    g_cursor = CPoint(rect.left - 176, rect.top);
    Tick(p);
    // Messages are pumped before the window is checked, so a close still waiting in the queue
    // would show here.
    Pump();
    EXPECT_TRUE(::IsWindow(hWnd));
    // Beyond 176 it closes.
    g_cursor = CPoint(rect.left - 177, rect.top);
    Tick(p);
    Pump();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CQVTPRibbonFloaty::GetCurrent(), nullptr);
}

TEST_F(FloatyTest, NeverInsideItClosesBeyond44Pixels)
{
    CQVTPRibbonFloaty* p = ShowFloaty();
    ASSERT_NE(p, nullptr);
    const HWND hWnd = p->GetSafeHwnd();
    const CRect rect = WindowOf(p);
    // The pointer goes straight to 44 pixels without entering the window, since a visit would
    // widen the limit to 176.
    g_cursor = CPoint(rect.right + 44, rect.top);
    Tick(p);
    Pump();
    EXPECT_TRUE(::IsWindow(hWnd));
    g_cursor = CPoint(rect.right + 45, rect.top);
    Tick(p);
    Pump();
    EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(FloatyTest, AnotherActivePopupClosesTheFloatyOnTheNextTick)
{
    CQVTPRibbonFloaty* p = ShowFloaty();
    ASSERT_NE(p, nullptr);
    const HWND hWnd = p->GetSafeHwnd();
    CQVTPRibbonPanelMenu* pOther = Open(new CQVTPRibbonPanelMenu(&m_bar, m_elements), CPoint(500, 500));
    ASSERT_NE(pOther, nullptr);
    CQVTPPopupMenu::m_pActivePopupMenu = pOther;
    // The pointer is inside, so distance cannot be what closes the floaty. The empty g_alphas
    // shows that it closed without the 255 a visit applies.
    g_cursor = WindowOf(p).CenterPoint();
    Tick(p);
    Pump();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_TRUE(g_alphas.empty());
}

TEST_F(FloatyTest, ASecondFloatyClosesTheFirst)
{
    CQVTPRibbonFloaty* pFirst = ShowFloaty();
    ASSERT_NE(pFirst, nullptr);
    const HWND hFirst = pFirst->GetSafeHwnd();
    EXPECT_EQ(CQVTPRibbonFloaty::GetCurrent(), pFirst);
    CQVTPRibbonFloaty* pSecond = ShowFloaty();
    ASSERT_NE(pSecond, nullptr);
    // Lets the first floaty's close finish before its handle is checked.
    Pump();
    EXPECT_FALSE(::IsWindow(hFirst));
    EXPECT_EQ(CQVTPRibbonFloaty::GetCurrent(), pSecond);
    EXPECT_TRUE(pSecond->IsFloaty());
    EXPECT_TRUE(pSecond->GetRibbonMenuBar()->IsFloatyBar());
}

TEST_F(FloatyTest, StaysOpaqueWhileADropDownIsOpenAndUntilThePointerComesBack)
{
    CQVTPRibbonFloaty* p = ShowFloaty();
    ASSERT_NE(p, nullptr);
    const CRect rect = WindowOf(p);
    g_cursor = rect.CenterPoint();
    Tick(p);
    ASSERT_EQ(g_alphas, (std::vector<int>{255}));

    // A drop-down open: hold, nothing applied even far away.
    CQVTPBaseRibbonElement* pCopy = p->GetPanel()->GetElement(0);
    // The flag alone stands for an open drop-down; no menu window is opened.
    pCopy->m_bIsDroppedDown = TRUE;
    g_cursor = CPoint(rect.right + 40, rect.top);
    Tick(p);
    EXPECT_TRUE(p->IsHeld());
    // Closed again: still 255 at 40 pixels (100 after a visit) until the pointer is back.
    pCopy->m_bIsDroppedDown = FALSE;
    // The pointer is still 40 pixels away, so this tick shows that the hold outlasts the
    // drop-down.
    Tick(p);
    EXPECT_EQ(p->GetOpacity(), 255);
    g_cursor = rect.CenterPoint();
    // Ends the hold. The opacity is 255 already, so nothing new is recorded; the 100 comes from
    // the next tick, 40 / 22 = 1 step.
    Tick(p);
    EXPECT_FALSE(p->IsHeld());
    g_cursor = CPoint(rect.right + 40, rect.top);
    Tick(p);
    EXPECT_EQ(g_alphas, (std::vector<int>{255, 100}));
}

TEST_F(FloatyTest, AClickRunsTheCommandAndLeavesTheFloatyOpenInContextModeItStartsFading)
{
    CQVTPRibbonFloaty* p = ShowFloaty(TRUE);
    ASSERT_NE(p, nullptr);
    const HWND hWnd = p->GetSafeHwnd();
    EXPECT_TRUE(p->IsContextMode());
    // In context mode the timer does not fade.
    g_cursor = CPoint(WindowOf(p).right + 30, WindowOf(p).top);
    Tick(p);
    EXPECT_TRUE(g_alphas.empty());

    CQVTPRibbonButton* pCopy = static_cast<CQVTPRibbonButton*>(p->GetPanel()->GetElement(1));
    // Calls the handler directly, so g_cursor stays 30 pixels away.
    pCopy->OnClick(pCopy->GetRect().CenterPoint());
    Pump();
    EXPECT_TRUE(::IsWindow(hWnd));
    ASSERT_EQ(m_site.commands.size(), 1u);
    EXPECT_EQ(m_site.commands[0], 0x7501u);
    // Switched to fading: the opacity for 30 pixels away was applied at once.
    EXPECT_FALSE(p->IsContextMode());
    // 30 / 11 = 2 steps gives 50, the never-inside scale; after a visit 30 / 22 = 1 would give
    // 100. No Tick comes between the click and this check.
    EXPECT_EQ(g_alphas, (std::vector<int>{50}));
}

TEST_F(FloatyTest, AccessibleNameOfTheWindow)
{
    CQVTPRibbonFloaty* p = ShowFloaty();
    ASSERT_NE(p, nullptr);
    VARIANT self;
    // An integer child id of CHILDID_SELF asks for the name of the window itself, not of one of
    // its children.
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    // The caller owns the returned string and has to free it.
    BSTR name = NULL;
    ASSERT_EQ(p->get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"RibbonMiniToolbar");
    ::SysFreeString(name);
}
} // namespace
