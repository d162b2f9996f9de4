// The planner in a toolkit frame as a user drives it: clicks on the multi-resource view's day
// and resource captions and in a resource's all-day area go through the display (SendInput),
// with the application's idle pass after each, and the cases check the resource and the days
// the user then has.
#include <gtest/gtest.h>

#include "scene_frames.h"
#include "scene_input.h"

#include "QVTPAppointmentStorage.h"
#include "QVTPFrameWnd.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

using namespace scene;

namespace
{
COleDateTime Wednesday()
{
    return COleDateTime(2026, 3, 11, 10, 30, 0);
}

CString Text(const COleDateTime& date)
{
    return date.Format(_T("%Y-%m-%d %H:%M:%S"));
}

// A toolkit frame whose client is a planner; it counts the resource changes the planner
// reports to it.
class PlannerFrame : public CQVTPFrameWnd
{
public:
    CQVTPPlannerManagerCtrl* m_pPlanner = NULL;
    int m_nResourceChanges = 0;

    BOOL Build(const CRect& rect)
    {
        if (!Create(NULL, _T("VORNA - planner"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect))
            return FALSE;
        m_pPlanner = new CQVTPPlannerManagerCtrl(RUNTIME_CLASS(CQVTPAppointmentMultiStorage));
        m_pPlanner->SetDrawFlags(0, FALSE);
        if (!m_pPlanner->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST))
            return FALSE;
        ShowWindow(SW_SHOW);
        RecalcLayout();
        UpdateWindow();
        return TRUE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != 0 && message == QVTP_PLANNER_RESOURCEID_CHANGED)
            m_nResourceChanges++;
        return CQVTPFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        delete m_pPlanner;
        m_pPlanner = NULL;
        CQVTPFrameWnd::PostNcDestroy();
    }
};

class ScenePlanner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPPlannerManagerCtrl::SetClock(&Wednesday);
        m_app.reset(new App);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
        Input::Park();
        m_pFrame = new PlannerFrame;
        ASSERT_TRUE(m_pFrame->Build(CRect(0, 0, 900, 650)));
        AfxGetApp()->m_pMainWnd = m_pFrame;
        Activate(m_pFrame, m_pFrame->m_pPlanner);
    }
    void TearDown() override
    {
        if (m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        m_pFrame = NULL;
        Input::Park();
        m_app.reset();
        CQVTPPlannerManagerCtrl::SetClock(nullptr);
    }
    CQVTPPlannerManagerCtrl& Planner() { return *m_pFrame->m_pPlanner; }
    void AddResource(UINT nId, const CString& strName)
    {
        auto* pMulti = static_cast<CQVTPAppointmentBaseMultiStorage*>(Planner().GetStorage());
        ASSERT_TRUE(pMulti->AddResource(nId, new CQVTPAppointmentStorage, new CQVTPPlannerResourceInfo(strName, COleDateTime(), COleDateTime()), TRUE));
    }
    CPoint OnScreen(CPoint point)
    {
        Planner().ClientToScreen(&point);
        return point;
    }

    std::unique_ptr<App> m_app;
    PlannerFrame* m_pFrame = NULL; // deletes itself with its window
};
} // namespace

// A click on a day caption or a resource caption selects that whole day and keeps the
// current resource; a click in another resource's all-day area makes that resource current.
// Each case starts from the first resource current and 9:00 of the day selected.
TEST_F(ScenePlanner, MultiResourceCaptionClicksKeepTheCurrentResource)
{
    AddResource(2, _T("Mill"));
    AddResource(5, _T("Saw"));
    Planner().SetType(QVTP_PLANNER_TYPE_MULTI, FALSE);
    auto* pView = static_cast<CQVTPPlannerViewMulti*>(Planner().GetCurrentView());
    pView->UpdateResources();
    Planner().AdjustLayout(TRUE);
    Input::WaitIdle();
    ASSERT_EQ(pView->m_arResources.size(), 2u);
    // Wednesday 11 March, the Saw's column of the day.
    const CRect saw = pView->m_arResources[1].dayRects[0];
    const int nHeader = pView->m_nHeaderHeight;
    const struct
    {
        const char* where;
        CPoint point;
        int nResource;
        int nChanges;
    } cases[] = {
        {"day caption", CPoint(saw.left + 10, nHeader / 4), 2, 0},
        {"resource caption", CPoint(saw.left + 10, nHeader * 3 / 4), 2, 0},
        {"all-day area", CPoint(saw.left + 10, nHeader + 3), 5, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(pView->SetResourceId(2, FALSE, FALSE));
        pView->SetSelection(COleDateTime(2026, 3, 11, 9, 0, 0), COleDateTime(2026, 3, 11, 9, 0, 0), TRUE);
        Input::WaitIdle();
        m_pFrame->m_nResourceChanges = 0;
        Input::Click(OnScreen(c.point));
        EXPECT_EQ(pView->GetResourceId(), c.nResource);
        EXPECT_EQ(m_pFrame->m_nResourceChanges, c.nChanges);
        EXPECT_EQ(Text(pView->GetSelectionStart()), CString(L"2026-03-11 00:00:00"));
        EXPECT_EQ(Text(pView->GetSelectionEnd()), CString(L"2026-03-11 23:59:59"));
        // The planner has the focus the click gave it.
        EXPECT_EQ(CWnd::GetFocus(), m_pFrame->m_pPlanner);
        Input::Park();
    }
}
