// The backstage view in a frame with a ribbon: the frame's content hidden and shown again,
// floating frames, the client area below the tab row, wheel and Escape; the backstage
// panel's initial page, a click during a page transition, scroll bars and their corner.
#include "frames_fixture.h"

#include "QVTPPageTransition.h"
#include "QVTPRibbonBackstagePageRecent.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPRibbonBar.h"

#include <functional>
#include <utility>
#include <vector>

namespace
{
using qvtp_frames_test::FrameTest;

const UINT kOwnPage = 17381; // the fixture page of the backstage resources

// The bar with its tab row geometry open to the tests.
class TabRowBar : public CQVTPRibbonBar
{
public:
    using CQVTPRibbonBar::m_nTabsHeight;
    using CQVTPRibbonBar::m_rectTabs;
};

// A view that keeps the scroll requests the wheel makes.
class WheelView : public CQVTPRibbonBackstageView
{
public:
    WheelView(CQVTPRibbonBar* pBar, CQVTPRibbonBackstageViewPanel* pPanel) : CQVTPRibbonBackstageView(pBar, pPanel) {}
    std::vector<UINT> scrolls;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_VSCROLL)
        {
            scrolls.push_back(LOWORD(wParam));
            return 0;
        }
        return CQVTPRibbonBackstageView::WindowProc(message, wParam, lParam);
    }
};

// A theme that records the backstage top lines it is asked to draw.
class TopLineRecorder : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(TopLineRecorder)
public:
    void OnDrawRibbonBackstageTopLine(CDC* /*pDC*/, CObject* pOwner, CRect rect) override
    {
        s_lines.push_back({pOwner, rect});
    }
    static std::vector<std::pair<CObject*, CRect>> s_lines;
};
IMPLEMENT_DYNCREATE(TopLineRecorder, CQVTPVisualManager)
std::vector<std::pair<CObject*, CRect>> TopLineRecorder::s_lines;

// A theme that records the category tabs it is asked to draw.
class TabRecorder : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(TabRecorder)
public:
    COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CQVTPRibbonTab* pTab, BOOL bIsActive) override
    {
        s_tabs.push_back(pTab);
        return CQVTPVisualManager::OnDrawRibbonCategoryTab(pDC, pTab, bIsActive);
    }
    static std::vector<CQVTPRibbonTab*> s_tabs;
};
IMPLEMENT_DYNCREATE(TabRecorder, CQVTPVisualManager)
std::vector<CQVTPRibbonTab*> TabRecorder::s_tabs;

class BackstageViewTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The scene's commands have no handlers: they stay enabled.
        m_pFrame->m_bAutoMenuEnable = FALSE;
        m_pRibbon = new TabRowBar;
        ASSERT_TRUE(m_pRibbon->Create(m_pFrame));
        m_pFrame->AddControlBar(m_pRibbon);
        m_pFrame->RecalcLayout();
        // The column: a plain command, then three items with pages.
        m_panel.AddCommand(new CQVTPRibbonButton(0xE103, _T("Save")));
        m_panel.AddView(0xE200, _T("Recent"), CQVTPRibbonBackstagePageRecent::IDD,
                        RUNTIME_CLASS(CQVTPRibbonBackstagePageRecent));
        m_panel.AddView(0xE201, _T("Mill"), kOwnPage);
        m_panel.AddView(0xE202, _T("Line"), kOwnPage);
        // As in the bar's backstage category: the commands go to the bar's frame.
        for (int i = 0; i < m_panel.GetElementCount(); i++)
            m_panel.GetElement(i)->SetParentRibbonBar(m_pRibbon);
    }
    void TearDown() override
    {
        if (m_hView != NULL && ::IsWindow(m_hView))
            ::DestroyWindow(m_hView);
        FrameTest::TearDown();
        delete m_pRibbon;
    }
    // A view over the panel, created (it deletes itself with its window).
    template <class TView = CQVTPRibbonBackstageView> TView* OpenView(std::function<void(TView*)> before = nullptr)
    {
        TView* pView = new TView(m_pRibbon, &m_panel);
        if (before)
            before(pView);
        EXPECT_TRUE(pView->Create());
        m_hView = pView->GetSafeHwnd();
        return pView;
    }
    // The panel laid out over the view's client area, as the view's layout does it.
    static void Layout(CQVTPRibbonBackstageView* pView)
    {
        CRect rect;
        pView->GetClientRect(rect);
        CClientDC dc(pView);
        pView->GetBackstagePanel()->Reposition(&dc, rect);
    }
    // The pointer moves onto the item, then presses.
    static void Click(CQVTPRibbonBackstageViewPanel* pPanel, CQVTPBaseRibbonElement* pItem)
    {
        const CPoint pt = pItem->m_rect.CenterPoint();
        pPanel->OnMouseMove(TRUE, pt);
        pPanel->OnLButtonDown(pt);
        pPanel->OnLButtonUp(pt);
    }
    static CString Label(CQVTPBaseRibbonElement* pElement)
    {
        return pElement != NULL ? pElement->GetText() : CString(_T("(none)"));
    }
    static BOOL Visible(HWND hWnd) { return (::GetWindowLong(hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }
    HWND NewChild(BOOL bVisible)
    {
        return ::CreateWindowEx(0, _T("STATIC"), _T("child"), WS_CHILD | (bVisible ? WS_VISIBLE : 0), 0, 200, 50, 20,
                                m_pFrame->GetSafeHwnd(), NULL, NULL, NULL);
    }

    TabRowBar* m_pRibbon = NULL;
    CQVTPRibbonBackstageViewPanel m_panel;
    HWND m_hView = NULL;
};

} // namespace

// ---- the view ---------------------------------------------------------------------------------

TEST_F(BackstageViewTest, FrameContentIsHiddenWhileTheViewShowsAndComesBack)
{
    const HWND hShown = NewChild(TRUE), hHidden = NewChild(FALSE), hHiddenLater = NewChild(TRUE),
               hShownLater = NewChild(FALSE);
    // A toolbar floating in its own frame.
    CQVTPToolBar* pBar = NewToolBar(m_pFrame, 601, {10}, _T("Floating"));
    ASSERT_NE(pBar, nullptr);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->GetDockManager()->AddControlBar(pBar);
    ASSERT_TRUE(pBar->FloatControlBar(CRect(300, 300, 400, 340), 0, TRUE));
    ASSERT_EQ(m_pFrame->GetDockManager()->GetMiniFrames().GetCount(), 1);
    const HWND hFloating = static_cast<CWnd*>(m_pFrame->GetDockManager()->GetMiniFrames().GetHead())->GetSafeHwnd();
    ASSERT_TRUE(Visible(hFloating));

    CQVTPRibbonBackstageView* pView = OpenView();
    EXPECT_EQ(m_pFrame->GetBackstageView(), pView);
    EXPECT_TRUE(m_pRibbon->IsBackstageMode());
    EXPECT_TRUE(Visible(m_pRibbon->GetSafeHwnd()));
    EXPECT_TRUE(Visible(pView->GetSafeHwnd()));
    for (HWND h : {hShown, hHidden, hHiddenLater, hShownLater, hFloating})
        EXPECT_FALSE(Visible(h));
    EXPECT_EQ(pView->GetHiddenWindows().Find(hHidden), (POSITION)NULL); // not its own to show

    // Others change windows meanwhile: what the view hid comes back, the rest is left alone.
    ::ShowWindow(hShownLater, SW_SHOW);
    ::ShowWindow(hHiddenLater, SW_HIDE);
    pView->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(m_hView));
    for (HWND h : {hShown, hHiddenLater, hShownLater, hFloating})
        EXPECT_TRUE(Visible(h)) << (h == hFloating ? "floating" : h == hShown ? "shown" : "changed meanwhile");
    EXPECT_FALSE(Visible(hHidden));
    EXPECT_EQ(m_pFrame->GetBackstageView(), (CQVTPRibbonBackstageView*)NULL);
    EXPECT_FALSE(m_pRibbon->IsBackstageMode());
}

// While the view shows, the bar's paint asks the theme for the top line over its tab row: the
// band from the caption down to the view's top edge, across the bar. Without the view it does not.
TEST_F(BackstageViewTest, TheBarPaintsTheBackstageTopLineOverItsTabRowWhileTheViewShows)
{
    struct ThemeScope
    {
        ThemeScope() { CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(TopLineRecorder)); }
        ~ThemeScope() { CQVTPVisualManager::SetDefaultManager(NULL); }
    } theme;
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    auto paint = [this] {
        TopLineRecorder::s_lines.clear();
        m_pRibbon->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    };
    paint();
    EXPECT_TRUE(TopLineRecorder::s_lines.empty()) << "no view open";

    CQVTPRibbonBackstageView* pView = OpenView();
    ASSERT_TRUE(::IsWindow(m_hView));
    paint();
    ASSERT_EQ(TopLineRecorder::s_lines.size(), 1u);
    EXPECT_EQ(TopLineRecorder::s_lines[0].first, static_cast<CObject*>(m_pRibbon));
    CRect rectBar, rectView;
    m_pRibbon->GetClientRect(rectBar);
    pView->GetWindowRect(rectView);
    m_pRibbon->ScreenToClient(rectView);
    ASSERT_GT(m_pRibbon->m_nTabsHeight, 0);
    EXPECT_EQ(TopLineRecorder::s_lines[0].second,
              CRect(0, rectView.top - m_pRibbon->m_nTabsHeight, rectBar.right, rectView.top));

    pView->SendMessage(WM_CLOSE);
    ASSERT_FALSE(::IsWindow(m_hView));
    paint();
    EXPECT_TRUE(TopLineRecorder::s_lines.empty()) << "view closed";
}

// While the view shows, the tab row is the band of the backstage top line: the bar draws no
// category tab there; once the view closes the tabs are drawn again.
TEST_F(BackstageViewTest, TheBarDrawsNoCategoryTabWhileTheViewShows)
{
    struct ThemeScope
    {
        ThemeScope() { CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(TabRecorder)); }
        ~ThemeScope() { CQVTPVisualManager::SetDefaultManager(NULL); }
    } theme;
    CQVTPRibbonCategory* pMeasure = m_pRibbon->AddCategory(new CQVTPRibbonCategory(m_pRibbon, _T("Measure"), 0, 0));
    CQVTPRibbonCategory* pView = m_pRibbon->AddCategory(new CQVTPRibbonCategory(m_pRibbon, _T("View"), 0, 0));
    m_pRibbon->RecalcLayout();
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    auto paint = [this] {
        TabRecorder::s_tabs.clear();
        m_pRibbon->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    };
    const std::vector<CQVTPRibbonTab*> both = {&pMeasure->GetTab(), &pView->GetTab()};
    paint();
    EXPECT_EQ(TabRecorder::s_tabs, both) << "no view open";

    CQVTPRibbonBackstageView* pOpen = OpenView();
    ASSERT_TRUE(::IsWindow(m_hView));
    ASSERT_TRUE(m_pRibbon->IsBackstageMode());
    paint();
    EXPECT_TRUE(TabRecorder::s_tabs.empty()) << TabRecorder::s_tabs.size() << " tabs drawn under the view's top line";

    pOpen->SendMessage(WM_CLOSE);
    ASSERT_FALSE(::IsWindow(m_hView));
    paint();
    EXPECT_EQ(TabRecorder::s_tabs, both) << "view closed";
}

TEST_F(BackstageViewTest, TheViewCoversTheClientAreaBelowTheTabRow)
{
    CQVTPRibbonBackstageView view(m_pRibbon, &m_panel);
    CRect rectBar;
    m_pRibbon->GetWindowRect(rectBar);
    m_pFrame->ScreenToClient(rectBar);
    m_pRibbon->m_rectTabs = CRect(0, 30, 400, 55);
    CRect rectClient, rect;
    m_pFrame->GetClientRect(rectClient);
    view.GetClientArea(rect);
    EXPECT_EQ(rect, CRect(0, rectBar.top + 55, rectClient.right, rectClient.bottom));
    // Before the bar's first layout: caption and tab heights.
    m_pRibbon->m_rectTabs.SetRectEmpty();
    m_pRibbon->m_nCaptionHeight = 20;
    m_pRibbon->m_nTabsHeight = 24;
    view.GetClientArea(rect);
    EXPECT_EQ(rect.top, rectBar.top + 44);

    // The open view follows the frame's size.
    CQVTPRibbonBackstageView* pView = OpenView();
    for (CSize size : {CSize(700, 500), CSize(520, 380)})
    {
        m_pFrame->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect expected, actual;
        pView->GetClientArea(expected);
        pView->GetWindowRect(actual);
        m_pFrame->ScreenToClient(actual);
        m_pFrame->GetClientRect(rectClient);
        EXPECT_EQ(actual, expected) << size.cx;
        EXPECT_EQ(actual.right, rectClient.right) << size.cx;
        EXPECT_EQ(actual.bottom, rectClient.bottom) << size.cx;
    }
}

TEST_F(BackstageViewTest, WheelScrollsWholeNotchesAndEscapeCloses)
{
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    WheelView* pView = OpenView<WheelView>();
    const struct
    {
        short delta;
        std::vector<UINT> scrolls;
    } cases[] = {
        {240, {SB_LINEUP, SB_LINEUP}},
        {-240, {SB_LINEDOWN, SB_LINEDOWN}},
        {100, {}},
        {-360, {SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN}},
        {130, {SB_LINEUP}},
    };
    for (const auto& c : cases)
    {
        pView->scrolls.clear();
        pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)c.delta), 0);
        EXPECT_EQ(pView->scrolls, c.scrolls) << c.delta;
    }
    // Not visible: the wheel is not the view's.
    pView->ShowWindow(SW_HIDE);
    pView->scrolls.clear();
    pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-240), 0);
    EXPECT_TRUE(pView->scrolls.empty());
    pView->ShowWindow(SW_SHOW);

    MSG msg = {pView->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(pView->PreTranslateMessage(&msg));
    EXPECT_FALSE(::IsWindow(m_hView));
    EXPECT_EQ(m_pFrame->GetBackstageView(), (CQVTPRibbonBackstageView*)NULL);
}

TEST_F(BackstageViewTest, ACommandClosesTheViewAPageItemDoesNot)
{
    CQVTPRibbonBackstageView* pView = OpenView();
    CQVTPRibbonBackstageViewPanel* pPanel = pView->GetBackstagePanel();
    Layout(pView);
    auto pump = [] {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
    };
    // An item with a page sends no command: the view stays.
    CQVTPBaseRibbonElement* pMill = pPanel->GetElement(2);
    pView->OnElementClick(pMill, pMill->m_rect.CenterPoint());
    pump();
    ASSERT_TRUE(::IsWindow(m_hView));
    // "Save" runs its command and the view closes after it.
    CQVTPBaseRibbonElement* pSave = pPanel->GetElement(0);
    pView->OnElementClick(pSave, pSave->m_rect.CenterPoint());
    pump();
    EXPECT_FALSE(::IsWindow(m_hView));
    EXPECT_FALSE(m_pRibbon->IsBackstageMode());
}

// ---- the panel -------------------------------------------------------------------------------------

TEST_F(BackstageViewTest, InitialPageIsTheRequestedOneWhenItCanBeShown)
{
    const struct
    {
        int active, byDefault, disabledItem;
        LPCTSTR selected;
    } cases[] = {
        {-1, 0, -1, _T("Recent")}, // the default page
        {-1, 2, -1, _T("Line")},
        {1, 0, -1, _T("Mill")}, // the active page wins
        {1, 0, 2, _T("Recent")}, // Mill disabled: the first enabled page
        {7, 0, -1, _T("Recent")}, // beyond the pages
        {0, 0, 1, _T("Mill")},   // Recent disabled and requested
    };
    for (const auto& c : cases)
    {
        m_pRibbon->SetBackstagePage(c.active, c.byDefault);
        // Disabled in the view's copy before its first layout.
        CQVTPRibbonBackstageView* pView = OpenView(std::function<void(CQVTPRibbonBackstageView*)>(
            [&c](CQVTPRibbonBackstageView* pNew) {
                if (c.disabledItem >= 0)
                    pNew->GetBackstagePanel()->GetElement(c.disabledItem)->m_bIsDisabled = TRUE;
            }));
        CQVTPRibbonBackstageViewPanel* pPanel = pView->GetBackstagePanel();
        Layout(pView);
        ASSERT_NE(pPanel->GetSelected(), (CQVTPBaseRibbonElement*)NULL) << c.active << "/" << c.byDefault;
        EXPECT_STREQ((LPCTSTR)Label(pPanel->GetSelected()), c.selected) << c.active << "/" << c.byDefault;
        EXPECT_EQ(pPanel->GetSelected()->IsChecked(), 1);
        EXPECT_EQ(pPanel->GetHighlightedElement(), pPanel->GetSelected());
        // The page lives right of the column, shown.
        CQVTPDialog* pPage = CQVTPRibbonBackstageViewPanel::GetForm(pPanel->GetSelected())->GetPage();
        ASSERT_NE(pPage, (CQVTPDialog*)NULL);
        EXPECT_TRUE(Visible(pPage->GetSafeHwnd()));
        CRect rectPage;
        pPage->GetWindowRect(rectPage);
        pView->ScreenToClient(rectPage);
        EXPECT_EQ(rectPage.left, pPanel->GetCommandsRect().right);
        ::DestroyWindow(m_hView);
    }
}

TEST_F(BackstageViewTest, AClickDuringATransitionFinishesItAndSelectsTheClickedItem)
{
    m_pRibbon->SetBackstageTransition(QVTP_PAGE_TRANSITION_SLIDE_VERT, 300);
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    CQVTPRibbonBackstageView* pView = OpenView();
    CQVTPRibbonBackstageViewPanel* pPanel = pView->GetBackstagePanel();
    Layout(pView);
    CQVTPBaseRibbonElement* pRecent = pPanel->GetElement(1);
    CQVTPBaseRibbonElement* pMill = pPanel->GetElement(2);
    CQVTPBaseRibbonElement* pLine = pPanel->GetElement(3);
    ASSERT_EQ(pPanel->GetSelected(), pRecent);

    // A click on Mill starts the transition: Mill is pending and checked already.
    Click(pPanel, pMill);
    ASSERT_TRUE(pPanel->IsTransitionRunning());
    EXPECT_EQ(pPanel->GetSelected(), pRecent);
    EXPECT_EQ(pPanel->GetPending(), pMill);
    EXPECT_EQ(pMill->IsChecked(), 1);
    EXPECT_EQ(pRecent->IsChecked(), 0);

    // A click on Line meanwhile: Mill's switch is finished, then Line is selected at once.
    Click(pPanel, pLine);
    EXPECT_FALSE(pPanel->IsTransitionRunning());
    EXPECT_EQ(pPanel->GetSelected(), pLine);
    EXPECT_EQ(pPanel->GetPending(), (CQVTPBaseRibbonElement*)NULL);
    for (CQVTPBaseRibbonElement* pItem : {pRecent, pMill})
    {
        EXPECT_EQ(pItem->IsChecked(), 0) << (LPCTSTR)pItem->GetText();
        EXPECT_FALSE(Visible(CQVTPRibbonBackstageViewPanel::GetForm(pItem)->GetPage()->GetSafeHwnd()));
    }
    EXPECT_EQ(pLine->IsChecked(), 1);
    EXPECT_TRUE(Visible(CQVTPRibbonBackstageViewPanel::GetForm(pLine)->GetPage()->GetSafeHwnd()));

    // The next click animates again; stepped by hand to its end, the switch completes.
    Click(pPanel, pRecent);
    ASSERT_TRUE(pPanel->IsTransitionRunning());
    for (int i = 0; i < 1000 && pPanel->IsTransitionRunning(); i++)
        pPanel->OnTransitionStep();
    EXPECT_FALSE(pPanel->IsTransitionRunning());
    EXPECT_EQ(pPanel->GetSelected(), pRecent);
    EXPECT_TRUE(Visible(CQVTPRibbonBackstageViewPanel::GetForm(pRecent)->GetPage()->GetSafeHwnd()));
    EXPECT_FALSE(Visible(CQVTPRibbonBackstageViewPanel::GetForm(pLine)->GetPage()->GetSafeHwnd()));

    // A click on the plain command selects no page.
    Click(pPanel, pPanel->GetElement(0));
    EXPECT_EQ(pPanel->GetSelected(), pRecent);
    EXPECT_FALSE(pPanel->IsTransitionRunning());
}

TEST_F(BackstageViewTest, ScrollBarsAndTheirCornerWhenThePageIsLargerThanTheView)
{
    CQVTPRibbonBackstageView* pView = OpenView();
    CQVTPRibbonBackstageViewPanel* pPanel = pView->GetBackstagePanel();
    // The view's own scroll bars, made here when the bar has none.
    CScrollBar vert, horz;
    if (pPanel->m_pScrollBar == NULL)
    {
        ASSERT_TRUE(vert.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 10, 10), pView, 1));
        ASSERT_TRUE(horz.Create(WS_CHILD | SBS_HORZ, CRect(0, 0, 10, 10), pView, 2));
        pPanel->m_pScrollBar = &vert;
        pPanel->m_pScrollBarHorz = &horz;
    }
    CWnd* pVert = pPanel->m_pScrollBar;
    CWnd* pHorz = pPanel->m_pScrollBarHorz;
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
    auto childRect = [pView](CWnd* pWnd) {
        CRect rect;
        pWnd->GetWindowRect(rect);
        pView->ScreenToClient(rect);
        return rect;
    };

    // Large enough: no bars, no corner.
    CClientDC dc(pView);
    pPanel->Reposition(&dc, CRect(0, 0, 2000, 1500));
    const CSize page = pPanel->GetPageSize();
    ASSERT_GT(page.cx, 300);
    ASSERT_GT(page.cy, 300);
    const int column = pPanel->GetCommandsRect().Width();
    EXPECT_FALSE(Visible(pVert->GetSafeHwnd()));
    EXPECT_FALSE(Visible(pHorz->GetSafeHwnd()));
    EXPECT_TRUE(pPanel->GetCornerRect().IsRectEmpty());

    // Smaller than the page both ways: both bars and the corner between them.
    const CRect small(0, 0, column + page.cx - 100, page.cy - 80);
    pPanel->Reposition(&dc, small);
    ASSERT_TRUE(Visible(pVert->GetSafeHwnd()));
    ASSERT_TRUE(Visible(pHorz->GetSafeHwnd()));
    EXPECT_EQ(childRect(pVert), CRect(small.right - cx, 0, small.right, small.bottom - cy));
    EXPECT_EQ(childRect(pHorz), CRect(0, small.bottom - cy, small.right - cx, small.bottom));
    EXPECT_EQ(pPanel->GetCornerRect(), CRect(small.right - cx - 1, small.bottom - cy - 1, small.right, small.bottom));
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    ::GetScrollInfo(pVert->GetSafeHwnd(), SB_CTL, &si);
    EXPECT_EQ(si.nMax, page.cy);
    EXPECT_EQ((int)si.nPage, small.Height());
    ::GetScrollInfo(pHorz->GetSafeHwnd(), SB_CTL, &si);
    EXPECT_EQ(si.nMax, column + page.cx);
    EXPECT_EQ((int)si.nPage, small.Width());

    // An offset past the last page is cut back to it; the page moves up by the offset.
    pPanel->m_nScrollOffset = 5000;
    pPanel->Reposition(&dc, small);
    EXPECT_EQ(pPanel->m_nScrollOffset, page.cy - small.Height());
    EXPECT_EQ(pPanel->GetPageRect().top, -(page.cy - small.Height()));

    // Taller only: the vertical bar alone, the full height, no corner.
    const CRect tall(0, 0, column + page.cx + 50, page.cy - 80);
    pPanel->Reposition(&dc, tall);
    EXPECT_TRUE(Visible(pVert->GetSafeHwnd()));
    EXPECT_FALSE(Visible(pHorz->GetSafeHwnd()));
    EXPECT_EQ(childRect(pVert), CRect(tall.right - cx, 0, tall.right, tall.bottom));
    EXPECT_TRUE(pPanel->GetCornerRect().IsRectEmpty());
    EXPECT_EQ(pPanel->m_nScrollOffsetHorz, 0);

    // Large again: the bars go and the offsets return to 0.
    pPanel->Reposition(&dc, CRect(0, 0, 2000, 1500));
    EXPECT_FALSE(Visible(pVert->GetSafeHwnd()));
    EXPECT_EQ(pPanel->m_nScrollOffset, 0);
    pPanel->m_pScrollBar = pPanel->m_pScrollBar == &vert ? NULL : pPanel->m_pScrollBar;
    pPanel->m_pScrollBarHorz = pPanel->m_pScrollBarHorz == &horz ? NULL : pPanel->m_pScrollBarHorz;
}
