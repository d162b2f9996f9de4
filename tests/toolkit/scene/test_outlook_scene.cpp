// An outlook bar in a toolkit frame, driven by real input as the scene's cases are: a page
// pulled out of its outlook window by its button floats and remembers its bar; dropped back
// on the bar it is one of its pages again; the pages it leaves behind stay the bar's.
#include <gtest/gtest.h>

#include "scene_frames.h"
#include "scene_input.h"

#include "QVTPFrameWnd.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPOutlookBar.h"
#include "QVTPRegistry.h"

using namespace scene;

namespace
{
class OutlookSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.reset(new App);
        ApplyLook(Look::Dark);
        // Smart docking: a page torn off goes on following the pointer as a floating frame.
        CQVTPDockManager::SetDockingMode(0x80);
        Input::Park();
        CQVTPOutlookBarPane::ClearAll();
        m_pFrame = new CQVTPFrameWnd; // frees itself with its window
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Outlook"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 700, 500)));
        AfxGetApp()->m_pMainWnd = m_pFrame;
        // A bar that may float: its pages can be pulled out of it.
        ASSERT_TRUE(m_bar.Create(_T("Shortcuts"), m_pFrame, CRect(0, 0, 220, 420), 2001, WS_CHILD | WS_VISIBLE,
                                 CQVTPBaseControlBar::BarCanFloat));
        const struct
        {
            CQVTPOutlookBarPane* pPage;
            LPCTSTR lpszName;
            UINT nID;
        } pages[] = {{&m_mail, _T("Mail"), 2011}, {&m_notes, _T("Notes"), 2012}};
        for (const auto& page : pages)
        {
            ASSERT_TRUE(page.pPage->Create(&m_bar, 0x50402808, page.nID));
            page.pPage->SetWindowText(page.lpszName);
            page.pPage->AddButtonWithImage(0, _T("Inbox"), page.nID * 10);
            m_bar.AddTab(page.pPage, TRUE, page.pPage == &m_mail, TRUE);
        }
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->RecalcLayout();
        Activate(m_pFrame);
        Input::WaitIdle();
    }
    void TearDown() override
    {
        Input::Park();
        m_mail.DestroyWindow();
        m_notes.DestroyWindow();
        m_bar.DestroyWindow();
        if (::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        Input::WaitIdle();
        CQVTPDockManager::SetDockingMode(2);
        m_app.reset();
    }
    // The outlook bar shows the page as one of its tabs.
    BOOL IsPageOfTheBar(CQVTPOutlookBarPane& page)
    {
        CQVTPBaseTabWnd* pTabs = m_bar.GetTabWnd();
        for (int i = 0; i < pTabs->GetTabsNum(); i++)
            if (pTabs->GetTabWndNoWrapper(i) == &page)
                return TRUE;
        return FALSE;
    }
    // The floating frame the page sits in (in the docking wrapper the outlook window gave
    // it), or null.
    static CQVTPMiniFrameWnd* FloatingFrameOf(CWnd& page)
    {
        for (CWnd* pWnd = page.GetParent(); pWnd != NULL; pWnd = pWnd->GetParent())
            if (CQVTPMiniFrameWnd* pMini = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, pWnd))
                return pMini;
        return NULL;
    }

    std::unique_ptr<App> m_app;
    CQVTPFrameWnd* m_pFrame = NULL;
    CQVTPOutlookBar m_bar;
    CQVTPOutlookBarPane m_mail, m_notes;
};

// The Mail page's button pressed in the outlook window and pulled out of the window to the
// frame's free area: the page floats in a frame of its own. Moved back over the bar and let
// go, it is a page of the bar again.
TEST_F(OutlookSceneTest, APagePulledOutFloatsAndDroppedOnItsBarIsAPageAgain)
{
    ASSERT_TRUE(IsPageOfTheBar(m_mail));
    CQVTPOutlookWnd* pOutlook = m_bar.GetOutlookWnd();
    CRect rectOutlook, rectButton;
    pOutlook->GetWindowRect(rectOutlook);
    ASSERT_TRUE(pOutlook->GetTabRect(0, rectButton));
    pOutlook->ClientToScreen(rectButton);
    ASSERT_FALSE(rectButton.IsRectEmpty());
    const CPoint ptPress = rectButton.CenterPoint();
    // Within the window first (the page stays), then out of it to the right.
    const CPoint ptInside(ptPress.x, rectOutlook.CenterPoint().y);
    const CPoint ptOut(rectOutlook.right + 200, rectOutlook.CenterPoint().y);
    Input::Press(ptPress, {ptInside});
    EXPECT_TRUE(IsPageOfTheBar(m_mail)) << "the page left while the pointer was still in its outlook window ("
                                        << m_bar.GetTabWnd()->GetTabsNum() << " pages left in the bar; the page's parent "
                                        << (m_mail.GetParent() != NULL ? m_mail.GetParent()->GetRuntimeClass()->m_lpszClassName : "none")
                                        << ", visible " << m_mail.IsWindowVisible() << ")";
    Input::MoveTo(ptOut, 12);
    Input::WaitIdle();
    EXPECT_NE(FloatingFrameOf(m_mail), nullptr) << "the page did not float";
    EXPECT_FALSE(IsPageOfTheBar(m_mail));

    Input::MoveTo(rectOutlook.CenterPoint(), 12);
    Input::Release();
    EXPECT_EQ(FloatingFrameOf(m_mail), nullptr) << "the page still floats";
    EXPECT_TRUE(IsPageOfTheBar(m_mail)) << "the page is not a page of the bar again";
    EXPECT_EQ(m_bar.GetTabWnd()->GetTabsNum(), 2);
}

// Mail pulled out of the two-page bar and let go over the frame's free area: Mail floats on
// its own, shown, and Notes stays the bar's one page, shown in the outlook window.
TEST_F(OutlookSceneTest, APagePulledOutOfATwoPageBarLeavesTheOtherPage)
{
    CQVTPOutlookWnd* pOutlook = m_bar.GetOutlookWnd();
    CRect rectOutlook, rectButton;
    pOutlook->GetWindowRect(rectOutlook);
    ASSERT_TRUE(pOutlook->GetTabRect(0, rectButton));
    pOutlook->ClientToScreen(rectButton);
    const CPoint ptOut(rectOutlook.right + 200, rectOutlook.CenterPoint().y);
    Input::Drag(rectButton.CenterPoint(), {CPoint(rectButton.CenterPoint().x, rectOutlook.CenterPoint().y), ptOut}, 12);

    CQVTPMiniFrameWnd* pFloating = FloatingFrameOf(m_mail);
    ASSERT_NE(pFloating, nullptr) << "the page did not float";
    EXPECT_TRUE(pFloating->IsWindowVisible());
    EXPECT_TRUE(m_mail.IsWindowVisible());
    CRect rectFloating;
    pFloating->GetWindowRect(rectFloating);
    EXPECT_FALSE(CRect().IntersectRect(rectFloating, rectOutlook)) << "the floating page lies over its bar";
    // It floats through the wrapper its outlook window gave it, which remembers the bar.
    CQVTPOutlookBarDockingPane* pWrapper = DYNAMIC_DOWNCAST(CQVTPOutlookBarDockingPane, m_mail.GetParent());
    ASSERT_NE(pWrapper, nullptr);
    EXPECT_EQ(pWrapper->GetRecentOutlookBar(), &m_bar);

    EXPECT_FALSE(IsPageOfTheBar(m_mail));
    EXPECT_TRUE(IsPageOfTheBar(m_notes)) << "the other page left the bar too";
    EXPECT_EQ(m_bar.GetTabWnd()->GetTabsNum(), 1);
    EXPECT_EQ(FloatingFrameOf(m_notes), nullptr);
    EXPECT_TRUE(m_bar.IsWindowVisible());
    EXPECT_TRUE(m_notes.IsWindowVisible()) << "the page left behind is not shown";
    // The page left behind fills the outlook window's page area (a single page shows no button).
    CRect rectNotes;
    m_notes.GetWindowRect(rectNotes);
    EXPECT_TRUE(rectOutlook.PtInRect(rectNotes.CenterPoint()));
}

// Mail pulled out of the bar floats; a double click on its floating frame's caption takes it
// back: a page of the bar again, in front and shown, and the floating frame is gone.
TEST_F(OutlookSceneTest, ADoubleClickOnAFloatingPagesCaptionTakesItBackToItsBar)
{
    CQVTPOutlookWnd* pOutlook = m_bar.GetOutlookWnd();
    CRect rectOutlook, rectButton;
    pOutlook->GetWindowRect(rectOutlook);
    ASSERT_TRUE(pOutlook->GetTabRect(0, rectButton));
    pOutlook->ClientToScreen(rectButton);
    const CPoint ptOut(rectOutlook.right + 200, rectOutlook.CenterPoint().y);
    Input::Drag(rectButton.CenterPoint(), {CPoint(rectButton.CenterPoint().x, rectOutlook.CenterPoint().y), ptOut}, 12);
    CQVTPMiniFrameWnd* pFloating = FloatingFrameOf(m_mail);
    ASSERT_NE(pFloating, nullptr) << "the page did not float";
    ASSERT_FALSE(IsPageOfTheBar(m_mail));
    const HWND hFloating = pFloating->GetSafeHwnd();

    // The caption: the band between the frame's top and its client area, left of its buttons.
    CRect rectWnd, rectClient;
    pFloating->GetWindowRect(rectWnd);
    pFloating->GetClientRect(rectClient);
    pFloating->ClientToScreen(rectClient);
    ASSERT_GT(rectClient.top, rectWnd.top);
    const CPoint ptCaption(rectWnd.left + 30, (rectWnd.top + rectClient.top) / 2);
    Input::DoubleClick(ptCaption);
    Input::WaitIdle();

    EXPECT_EQ(FloatingFrameOf(m_mail), nullptr) << "the page still floats";
    EXPECT_TRUE(IsPageOfTheBar(m_mail)) << "the page is not a page of its bar again";
    EXPECT_EQ(m_bar.GetTabWnd()->GetTabsNum(), 2);
    EXPECT_TRUE(IsPageOfTheBar(m_notes));
    EXPECT_TRUE(m_mail.IsWindowVisible()) << "the page came back hidden";
    EXPECT_FALSE(::IsWindow(hFloating)) << "the empty floating frame stayed";
}

// A layout saved with Mail floating on its own: after the next run has Mail back as a page,
// loading and applying the layout floats it again at its saved place, shown, and the bar
// keeps Notes.
TEST_F(OutlookSceneTest, AFloatingPageFloatsAgainFromASavedLayout)
{
    const LPCTSTR lpszProfile = _T("SOFTWARE\\VORNA-Tests\\OutlookScene\\Layout\\");
    // The key is this case's alone: gone before and after, whatever an earlier run left.
    struct Key
    {
        Key() { Delete(); }
        ~Key() { Delete(); }
        static void Delete()
        {
            CQVTPRegistry reg;
            reg.DeleteKey(_T("SOFTWARE\\VORNA-Tests\\OutlookScene"));
        }
    } key;
    CQVTPOutlookWnd* pOutlook = m_bar.GetOutlookWnd();
    CRect rectOutlook, rectButton;
    pOutlook->GetWindowRect(rectOutlook);
    ASSERT_TRUE(pOutlook->GetTabRect(0, rectButton));
    pOutlook->ClientToScreen(rectButton);
    const CPoint ptOut(rectOutlook.right + 200, rectOutlook.CenterPoint().y);
    Input::Drag(rectButton.CenterPoint(), {CPoint(rectButton.CenterPoint().x, rectOutlook.CenterPoint().y), ptOut}, 12);
    CQVTPMiniFrameWnd* pFloating = FloatingFrameOf(m_mail);
    ASSERT_NE(pFloating, nullptr) << "the page did not float";
    CRect rectSaved;
    pFloating->GetWindowRect(rectSaved);
    CQVTPDockManager* pManager = m_pFrame->GetDockManager();
    ASSERT_TRUE(pManager->SaveState(lpszProfile, 0));

    // The next run: Mail is a page of the bar again.
    CRect rectWnd, rectClient;
    pFloating->GetWindowRect(rectWnd);
    pFloating->GetClientRect(rectClient);
    pFloating->ClientToScreen(rectClient);
    Input::DoubleClick(CPoint(rectWnd.left + 30, (rectWnd.top + rectClient.top) / 2));
    Input::WaitIdle();
    ASSERT_TRUE(IsPageOfTheBar(m_mail));

    ASSERT_TRUE(pManager->LoadState(lpszProfile, 0));
    pManager->ApplyLoadedState();
    Input::WaitIdle();
    CQVTPMiniFrameWnd* pAgain = FloatingFrameOf(m_mail);
    ASSERT_NE(pAgain, nullptr) << "the page did not float again";
    EXPECT_FALSE(IsPageOfTheBar(m_mail));
    EXPECT_TRUE(pAgain->IsWindowVisible() && m_mail.IsWindowVisible()) << "the page came back hidden";
    CRect rect;
    pAgain->GetWindowRect(rect);
    EXPECT_EQ(rect, rectSaved);
    EXPECT_TRUE(IsPageOfTheBar(m_notes));
    EXPECT_EQ(m_bar.GetTabWnd()->GetTabsNum(), 1);
    EXPECT_TRUE(m_notes.IsWindowVisible());
}

} // namespace
