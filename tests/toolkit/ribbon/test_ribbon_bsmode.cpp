// The application button and the bar's backstage mode: a press, a key tip or ExecuteNow on the
// button opens the backstage category in a backstage view over the frame; while it shows the
// bar swallows Alt and F10 and opens nothing more, the frame routes keys, the wheel and ribbon
// clicks to it; Escape closes it and everything comes back. Without a view the panels open as
// menus at the button.
#include "frames_fixture.h"

#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonPanelMenu.h"

#include <functional>
#include <memory>

namespace
{
using qvtp_frames_test::FrameTest;

const UINT kOwnPage = 17381; // the fixture page of the backstage resources
const CSize kButtonSize(40, 40);

// The bar with its print-preview switch open to the tests.
class OpenBar : public CQVTPRibbonBar
{
public:
    using CQVTPRibbonBar::m_bPrintPreviewMode;
};

// A status bar that notes whether it was flagged while the view hid it.
class StatusBarSpy : public CQVTPRibbonStatusBar
{
public:
    BOOL m_bFlaggedWhenHidden = -1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SHOWWINDOW && !wParam)
            m_bFlaggedWhenHidden = m_bTemporaryHidden;
        return CQVTPRibbonStatusBar::WindowProc(message, wParam, lParam);
    }
};

class BsModeTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pFrame->m_bAutoMenuEnable = FALSE;
        // Menus without shadow windows, as in the other ribbon fixtures.
        m_bMenuShadows = CQVTPToolBar::Statics().MenuShadows;
        CQVTPToolBar::Statics().MenuShadows = FALSE;
        m_pRibbon = new OpenBar;
        ASSERT_TRUE(m_pRibbon->Create(m_pFrame));
        m_pRibbon->SetApplicationButton(&m_button, kButtonSize);
        m_pHome = m_pRibbon->AddCategory(new CQVTPRibbonCategory(m_pRibbon, _T("Measure"), 0, 0));
        m_pHome->AddPanel(new CQVTPRibbonPanel(_T("Coil")))->AddElement(new CQVTPRibbonButton(501, _T("Start")));
        // Ahead of the dock bars, over the frame's whole width.
        m_pFrame->AddControlBar(m_pRibbon, FALSE);

        // The backstage category: a command and a page.
        m_backstage.reset(new CQVTPRibbonCategory(m_pRibbon, _T("File"), 0, 0));
        m_pBackstagePanel = new CQVTPRibbonBackstageViewPanel;
        m_backstage->AddPanel(m_pBackstagePanel);
        m_pBackstagePanel->AddCommand(new CQVTPRibbonButton(0xE103, _T("Save")));
        m_pBackstagePanel->AddView(0xE200, _T("Mill"), kOwnPage);
        m_pBackstagePanel->AddView(0xE201, _T("Line"), kOwnPage);
        for (int i = 0; i < m_pBackstagePanel->GetElementCount(); i++)
            m_pBackstagePanel->GetElement(i)->SetParentRibbonBar(m_pRibbon);
        // The application menu's category.
        m_main.reset(new CQVTPRibbonCategory(m_pRibbon, _T("Station"), 0, 0));
        m_pMainPanel = new CQVTPRibbonMainPanel;
        m_main->AddPanel(m_pMainPanel);
        m_pMainPanel->AddElement(new CQVTPRibbonButton(0xE100, _T("New Coil")));
        m_pMainPanel->AddElement(new CQVTPRibbonButton(0xE101, _T("Open")));

        m_hChild = ::CreateWindowEx(0, _T("STATIC"), _T("view"), WS_CHILD | WS_VISIBLE, 0, 200, 50, 20,
                                    m_pFrame->GetSafeHwnd(), NULL, NULL, NULL);
        // A resize lays the bars out along the frame's width.
        m_pFrame->SetWindowPos(NULL, 0, 0, 620, 420, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pRibbon->RecalcLayout();
    }
    void TearDown() override
    {
        if (CQVTPRibbonBackstageView* pView = View())
            pView->DestroyWindow();
        if (m_button.m_pPopupMenu != NULL && ::IsWindow(m_button.m_pPopupMenu->GetSafeHwnd()))
            m_button.m_pPopupMenu->DestroyWindow();
        m_button.m_pPopupMenu = NULL;
        CQVTPPopupMenu::m_pActivePopupMenu = NULL;
        FrameTest::TearDown();
        m_pRibbon->SetApplicationButton(NULL);
        delete m_pRibbon;
        CQVTPToolBar::Statics().MenuShadows = m_bMenuShadows;
    }
    CQVTPRibbonBackstageView* View() const
    {
        CQVTPRibbonBackstageView* pView = m_pRibbon->GetBackstageView();
        return pView != NULL && pView->GetSafeHwnd() != NULL ? pView : NULL;
    }
    // The backstage views among the frame's children.
    int ViewsInFrame() const
    {
        int n = 0;
        for (HWND h = ::GetWindow(m_pFrame->GetSafeHwnd(), GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            if (DYNAMIC_DOWNCAST(CQVTPRibbonBackstageView, CWnd::FromHandlePermanent(h)) != NULL)
                n++;
        return n;
    }
    CRect InFrame(CWnd* pWnd) const
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        m_pFrame->ScreenToClient(rect);
        return rect;
    }
    BOOL Key(UINT message, UINT nKey, HWND hWnd = NULL)
    {
        MSG msg = {hWnd != NULL ? hWnd : m_pFrame->GetSafeHwnd(), message, nKey, 0, 0, {0, 0}};
        return m_pFrame->PreTranslateMessage(&msg);
    }
    CPoint ButtonOnScreen() const
    {
        CPoint pt = m_button.GetRect().CenterPoint();
        m_pRibbon->ClientToScreen(&pt);
        return pt;
    }
    static BOOL Visible(HWND hWnd) { return (::GetWindowLong(hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }

    OpenBar* m_pRibbon = NULL;
    CQVTPRibbonMainButton m_button;
    CQVTPRibbonCategory* m_pHome = NULL;
    std::unique_ptr<CQVTPRibbonCategory> m_backstage, m_main;
    CQVTPRibbonBackstageViewPanel* m_pBackstagePanel = NULL;
    CQVTPRibbonMainPanel* m_pMainPanel = NULL;
    HWND m_hChild = NULL;
    BOOL m_bMenuShadows = FALSE;
};

} // namespace

// ---- opening and closing -------------------------------------------------------------------------

TEST_F(BsModeTest, EachWayIntoTheButtonOpensTheViewAndEscapeBringsEverythingBack)
{
    m_pRibbon->SetBackstageCategory(m_backstage.get()); // no main category: the backstage is taken
    const CRect rectBarBefore = InFrame(m_pRibbon);
    const CRect rectTabs = m_pRibbon->GetTabsRect();
    ASSERT_FALSE(rectTabs.IsRectEmpty());
    ASSERT_GT(rectBarBefore.Height(), rectTabs.bottom); // the category lies below the tabs
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);

    const struct
    {
        const char* way;
        std::function<void()> open;
    } ways[] = {
        {"press", [this] { m_pRibbon->OnLButtonDown(0, m_button.GetRect().CenterPoint());
                           m_pRibbon->OnLButtonUp(0, m_button.GetRect().CenterPoint()); }},
        {"key tip", [this] { m_button.OnKeyTipActivated(FALSE); }},
        {"ExecuteNow", [this] { m_button.ExecuteNow(); }},
    };
    for (const auto& w : ways)
    {
        w.open();
        CQVTPRibbonBackstageView* pView = View();
        ASSERT_NE(pView, nullptr) << w.way;
        EXPECT_EQ(m_pFrame->GetBackstageView(), pView) << w.way;
        EXPECT_TRUE(m_pRibbon->IsBackstageMode()) << w.way;
        EXPECT_TRUE(m_button.IsDroppedDown()) << w.way;
        EXPECT_EQ(m_button.m_pPopupMenu, (CQVTPPopupMenu*)NULL) << w.way; // no menu besides
        EXPECT_FALSE(Visible(m_hChild)) << w.way;
        EXPECT_TRUE(Visible(m_pRibbon->GetSafeHwnd())) << w.way;
        // The view covers the client area from the tab row's bottom; the bar ends there.
        EXPECT_EQ(InFrame(pView), CRect(0, rectBarBefore.top + rectTabs.bottom, rectClient.right, rectClient.bottom))
            << w.way;
        EXPECT_EQ(InFrame(m_pRibbon).bottom, rectBarBefore.top + rectTabs.bottom) << w.way;
        // The view shows a copy of the backstage panel, its items in place.
        ASSERT_NE(pView->GetBackstagePanel(), nullptr) << w.way;
        EXPECT_NE(pView->GetBackstagePanel(), m_pBackstagePanel) << w.way;
        EXPECT_STREQ((LPCTSTR)pView->GetBackstagePanel()->GetElement(1)->GetText(), _T("Mill")) << w.way;

        // Escape reaches the frame's filter: the view closes, all returns.
        EXPECT_TRUE(Key(WM_KEYDOWN, VK_ESCAPE, pView->GetSafeHwnd())) << w.way;
        EXPECT_EQ(View(), nullptr) << w.way;
        EXPECT_EQ(m_pFrame->GetBackstageView(), (CQVTPRibbonBackstageView*)NULL) << w.way;
        EXPECT_FALSE(m_pRibbon->IsBackstageMode()) << w.way;
        EXPECT_FALSE(m_button.IsDroppedDown()) << w.way;
        EXPECT_TRUE(Visible(m_hChild)) << w.way;
        EXPECT_EQ(InFrame(m_pRibbon), rectBarBefore) << w.way;
    }
}

TEST_F(BsModeTest, WhileTheViewShowsTheBarSwallowsAltAndF10AndOpensNothingMore)
{
    m_pRibbon->SetBackstageCategory(m_backstage.get());
    m_pRibbon->EnableMinimizeButton(TRUE, TRUE);
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE); // a hidden bar answers no key
    m_pRibbon->ShowMainMenu();
    CQVTPRibbonBackstageView* pView = View();
    ASSERT_NE(pView, nullptr);

    // Alt and F10 are the view's time: swallowed down and up; other keys are not the bar's.
    const struct
    {
        UINT key;
        BOOL swallowed;
    } keys[] = {{VK_MENU, TRUE}, {VK_F10, TRUE}, {'A', FALSE}};
    for (const auto& k : keys)
    {
        EXPECT_EQ(m_pRibbon->ProcessAltKey(m_pFrame, k.key, 0), k.swallowed) << k.key;
        EXPECT_EQ(m_pRibbon->ProcessAltKeyUp(m_pFrame, k.key, 0), k.swallowed) << k.key;
    }
    EXPECT_TRUE(Key(WM_SYSKEYDOWN, VK_MENU));
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), -1);

    // A second request opens neither a second view nor a menu; the minimise switch waits.
    m_pRibbon->ShowMainMenu();
    m_button.ExecuteNow();
    EXPECT_EQ(View(), pView);
    EXPECT_EQ(ViewsInFrame(), 1);
    EXPECT_EQ(m_button.m_pPopupMenu, (CQVTPPopupMenu*)NULL);
    m_pRibbon->UpdateActiveCategoryTabs();
    EXPECT_FALSE(m_pRibbon->IsMinimized());

    // The open view's copies are found with the bar's elements only when asked for.
    CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*> found;
    m_pRibbon->GetElementsByID(0xE200, found, FALSE);
    ASSERT_EQ(found.GetSize(), 1);
    EXPECT_EQ(found[0], m_pBackstagePanel->GetElement(1));
    m_pRibbon->GetElementsByID(0xE200, found, TRUE);
    ASSERT_EQ(found.GetSize(), 2);
    EXPECT_EQ(found[1], pView->GetBackstagePanel()->GetElement(1));

    // Closed, the keys are the bar's again (key tips on: Alt starts them, F10 takes focus).
    pView->SendMessage(WM_CLOSE);
    EXPECT_FALSE(m_pRibbon->ProcessAltKey(m_pFrame, 'A', 0));
    m_pRibbon->GetElementsByID(0xE200, found, TRUE);
    EXPECT_EQ(found.GetSize(), 1);
    m_pRibbon->UpdateActiveCategoryTabs();
    EXPECT_TRUE(m_pRibbon->IsMinimized());
}

TEST_F(BsModeTest, TheFrameRoutesKeysTheWheelAndRibbonClicksToTheView)
{
    m_pRibbon->SetBackstageCategory(m_backstage.get());
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    m_pRibbon->ShowMainMenu();
    CQVTPRibbonBackstageView* pView = View();
    ASSERT_NE(pView, nullptr);
    CQVTPRibbonBackstageViewPanel* pPanel = pView->GetBackstagePanel();
    // The view lays its panel out: the first page item is selected.
    CRect rect;
    pView->GetClientRect(rect);
    {
        CClientDC dc(pView);
        pPanel->Reposition(&dc, rect);
    }
    ASSERT_EQ(pPanel->GetSelected(), pPanel->GetElement(1));

    // A key sent to the frame goes to the view's key handler: Down moves to "Line"'s page.
    EXPECT_TRUE(m_pFrame->m_Impl.ProcessKeyboard(VK_DOWN, NULL));
    EXPECT_STREQ((LPCTSTR)pPanel->GetHighlightedElement()->GetText(), _T("Line"));
    EXPECT_EQ(View(), pView);

    // The wheel goes to the view: in a frame lower than the page, one notch down scrolls one
    // line (a text height).
    m_pFrame->SetWindowPos(NULL, 0, 0, 420, 320, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pView->SendMessage(WM_SIZE); // the view lays its panel out again at its new size
    ASSERT_NE(pPanel->m_pScrollBar, nullptr);
    const HWND hVert = pPanel->m_pScrollBar->GetSafeHwnd();
    ASSERT_TRUE(Visible(hVert));
    EXPECT_EQ(::GetScrollPos(hVert, SB_CTL), 0);
    EXPECT_TRUE(m_pFrame->m_Impl.ProcessMouseWheel(MAKEWPARAM(0, (WORD)(short)-120), 0));
    EXPECT_EQ(::GetScrollPos(hVert, SB_CTL), qvtpGlobalData.TextHeight);

    // Clicks: into the view stays; onto a tab closes and goes on; onto the application
    // button closes and ends there.
    CPoint ptInView = rect.CenterPoint();
    pView->ClientToScreen(&ptInView);
    EXPECT_FALSE(m_pFrame->m_Impl.ProcessMouseClick(WM_LBUTTONDOWN, ptInView, pView->GetSafeHwnd()));
    EXPECT_EQ(View(), pView);
    CPoint ptTab = m_pHome->GetTab().GetRect().CenterPoint();
    ASSERT_FALSE(m_pHome->GetTab().GetRect().IsRectEmpty());
    m_pRibbon->ClientToScreen(&ptTab);
    EXPECT_FALSE(m_pFrame->m_Impl.ProcessMouseClick(WM_LBUTTONDOWN, ptTab, m_pRibbon->GetSafeHwnd()));
    EXPECT_EQ(View(), nullptr);

    // A caption button of a ribbon that draws the caption leaves the view open.
    m_pRibbon->SetReplaceFrameCaption(TRUE);
    m_pRibbon->ShowCaptionButtons(TRUE, m_pFrame);
    m_pRibbon->ShowMainMenu();
    CQVTPRibbonBackstageView* pReopened = View();
    ASSERT_NE(pReopened, nullptr);
    CQVTPBaseRibbonElement* pClose = m_pRibbon->GetCaptionGroup().GetButton(m_pRibbon->GetCaptionGroup().GetCount() - 1);
    ASSERT_TRUE(pClose->IsKindOf(RUNTIME_CLASS(CQVTPRibbonCaptionButton)));
    ASSERT_FALSE(pClose->GetRect().IsRectEmpty());
    CPoint ptClose = pClose->GetRect().CenterPoint();
    m_pRibbon->ClientToScreen(&ptClose);
    EXPECT_FALSE(m_pFrame->m_Impl.ProcessMouseClick(WM_LBUTTONDOWN, ptClose, m_pRibbon->GetSafeHwnd()));
    EXPECT_EQ(View(), pReopened);
    EXPECT_TRUE(m_pFrame->m_Impl.ProcessMouseClick(WM_LBUTTONDOWN, ButtonOnScreen(), m_pRibbon->GetSafeHwnd()));
    EXPECT_EQ(View(), nullptr);
    EXPECT_FALSE(m_pRibbon->IsBackstageMode());
}

TEST_F(BsModeTest, TheBarFollowsTheViewsHorizontalScrollingUntilItCloses)
{
    m_pRibbon->SetBackstageCategory(m_backstage.get());
    m_pRibbon->ShowMainMenu();
    CQVTPRibbonBackstageView* pView = View();
    ASSERT_NE(pView, nullptr);
    CQVTPRibbonBackstageViewPanel* pPanel = pView->GetBackstagePanel();
    ASSERT_NE(pPanel->m_pScrollBarHorz, nullptr);
    // Laid out narrower than column and page: the horizontal bar has a range.
    {
        CClientDC dc(pView);
        pPanel->Reposition(&dc, CRect(0, 0, 200, 2000));
    }
    EXPECT_EQ(m_pRibbon->GetBackstageHorzOffset(), 0);
    pView->SendMessage(WM_HSCROLL, SB_LINEDOWN, (LPARAM)pPanel->m_pScrollBarHorz->GetSafeHwnd());
    // One line is one text height.
    EXPECT_EQ(m_pRibbon->GetBackstageHorzOffset(), qvtpGlobalData.TextHeight);
    EXPECT_GT(qvtpGlobalData.TextHeight, 0);
    pView->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_pRibbon->GetBackstageHorzOffset(), 0);
}

TEST_F(BsModeTest, ARibbonStatusBarIsFlaggedWhileTheViewHidesIt)
{
    StatusBarSpy statusBar;
    ASSERT_TRUE(statusBar.CreateEx(0, AfxRegisterWndClass(0), _T("status"), WS_CHILD | WS_VISIBLE,
                                   CRect(0, 360, 300, 380), m_pFrame, 0xE801));
    m_pRibbon->SetBackstageCategory(m_backstage.get());
    m_pRibbon->ShowMainMenu();
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(statusBar.m_bFlaggedWhenHidden, TRUE);
    EXPECT_FALSE(statusBar.m_bTemporaryHidden); // only for the time of hiding
    View()->SendMessage(WM_CLOSE);
    EXPECT_TRUE(Visible(statusBar.GetSafeHwnd()));
    statusBar.DestroyWindow();
}

// ---- which panel, and how ---------------------------------------------------------------------

TEST_F(BsModeTest, TheCategoriesAndFlagsChooseBetweenViewMenuAndNothing)
{
    enum Shown { None, View_, MenuOfBackstage, MenuOfMain };
    const struct
    {
        const char* name;
        bool main, backstage, preferred, allowed, preview;
        Shown shown;
        bool menuMode = true;
    } cases[] = {
        {"main only", true, false, false, true, false, MenuOfMain},
        {"main only, not in menu mode", true, false, false, true, false, MenuOfMain, false},
        {"both, main first", true, true, false, true, false, MenuOfMain},
        {"both, backstage preferred", true, true, true, true, false, View_},
        {"backstage only", false, true, false, true, false, View_},
        {"backstage, no view allowed", false, true, false, false, false, MenuOfBackstage},
        {"backstage in print preview", false, true, false, true, true, None},
        {"main in print preview", true, false, false, true, true, MenuOfMain},
        {"neither", false, false, false, true, false, None},
    };
    CRect rectButton = m_button.GetRect();
    ASSERT_EQ(rectButton.Size(), kButtonSize);
    m_pRibbon->ClientToScreen(rectButton);
    for (const auto& c : cases)
    {
        m_pRibbon->SetMainCategory(c.main ? m_main.get() : NULL);
        m_pRibbon->SetBackstageCategory(c.backstage ? m_backstage.get() : NULL);
        m_pRibbon->SetBackstagePreferred(c.preferred);
        m_pRibbon->AllowBackstageView(c.allowed);
        m_pRibbon->m_bPrintPreviewMode = c.preview;
        m_pMainPanel->m_bMenuMode = c.menuMode;
        m_button.ClosePopupMenu();
        m_pRibbon->ShowMainMenu();

        EXPECT_EQ(View() != nullptr, c.shown == View_) << c.name;
        CQVTPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenu, m_button.m_pPopupMenu);
        EXPECT_EQ(pMenu != nullptr, c.shown == MenuOfMain || c.shown == MenuOfBackstage) << c.name;
        EXPECT_EQ(m_button.IsDroppedDown(), c.shown != None) << c.name;
        if (pMenu != nullptr)
        {
            const bool bBackstagePanel = pMenu->GetPanel()->IsBackstagePanel() != FALSE;
            EXPECT_EQ(bBackstagePanel, c.shown == MenuOfBackstage) << c.name;
            // Classic look: at the button's vertical centre and its left edge (a backstage
            // panel is as wide as its measuring width, 32767: its menu is moved onto the screen).
            CRect rectMenu;
            pMenu->GetWindowRect(rectMenu);
            EXPECT_EQ(rectMenu.top, rectButton.top + 20) << c.name;
            if (!bBackstagePanel)
            {
                EXPECT_EQ(rectMenu.left, rectButton.left) << c.name;
            }
            // The source panel: 6 above the commands in menu mode, else half the button's
            // height less 2; the category indent of the classic look (4; none for a backstage
            // panel); the button as its owner.
            CQVTPRibbonMainPanel* pSource = bBackstagePanel ? m_pBackstagePanel : m_pMainPanel;
            EXPECT_EQ(pSource->GetTopMargin(), c.menuMode ? 6 : 18) << c.name;
            EXPECT_EQ(pSource->m_nXMargin, bBackstagePanel ? 0 : 4) << c.name;
            EXPECT_EQ(pSource->GetMainButton(), &m_button) << c.name;
            const HWND hMenu = pMenu->GetSafeHwnd();
            m_button.ClosePopupMenu();
            EXPECT_FALSE(::IsWindow(hMenu)) << c.name;
            m_button.m_bIsDroppedDown = FALSE;
        }
        if (CQVTPRibbonBackstageView* pView = View())
            pView->SendMessage(WM_CLOSE);
        EXPECT_FALSE(m_button.IsDroppedDown()) << c.name;
    }
    m_pRibbon->m_bPrintPreviewMode = FALSE;
    m_pMainPanel->m_bMenuMode = TRUE;
}
