// The multi-resource day view: a column per resource in id order, the two caption rows,
// placement by resource, the current resource and its notification, drops on a resource
// caption; and the week view's boxes, scrolling and selection.
#include "planner_fixture.h"

#include <afxole.h>

using namespace planner_views;

namespace
{
class MultiView : public PlannerTest
{
protected:
    // A multi-resource control showing Wednesday 11 March; resources added by the caller.
    CQVTPPlannerManagerCtrl& MakeMulti(CSize size = CSize(600, 500))
    {
        Make(nullptr, size, RUNTIME_CLASS(CQVTPAppointmentMultiStorage));
        return *m_pCtrl;
    }
    void AddResource(UINT nId, const CString& strName, const COleDateTime& start = COleDateTime(),
                     const COleDateTime& finish = COleDateTime())
    {
        auto* pMulti = static_cast<CQVTPAppointmentBaseMultiStorage*>(m_pCtrl->GetStorage());
        ASSERT_TRUE(pMulti->AddResource(nId, new CQVTPAppointmentStorage,
                                        new CQVTPPlannerResourceInfo(strName, start, finish), TRUE));
    }
    CQVTPPlannerViewMulti& Show()
    {
        m_pCtrl->SetType(QVTP_PLANNER_TYPE_MULTI, FALSE);
        auto* pView = static_cast<CQVTPPlannerViewMulti*>(m_pCtrl->GetCurrentView());
        pView->UpdateResources();
        m_pCtrl->AdjustLayout(FALSE);
        return *pView;
    }
    CQVTPAppointment* AddFor(UINT nResource, const COleDateTime& start, const COleDateTime& finish,
                             BOOL bAllDay = FALSE)
    {
        CQVTPAppointment* pApp = NewAppointment(start, finish, _T("Shift"), bAllDay);
        pApp->SetResourceId(nResource);
        const BOOL bNotify = m_pCtrl->IsNotifyParent();
        m_pCtrl->SetNotifyParent(FALSE);
        EXPECT_TRUE(m_pCtrl->AddAppointment(pApp, TRUE, TRUE));
        m_pCtrl->SetNotifyParent(bNotify);
        return pApp;
    }
};
} // namespace

// Ids 7, 2 and 5 give the columns 2, 5, 7; a day 301 pixels wide splits into 100, 100, 101.
TEST_F(MultiView, ColumnsInIdOrderWithTheLastTakingTheRest)
{
    MakeMulti();
    AddResource(7, _T("Press"));
    AddResource(2, _T("Mill"));
    AddResource(5, _T("Saw"));
    CQVTPPlannerViewMulti& view = Show();
    // Widen the control so that the day is 301 pixels wide.
    ASSERT_EQ(view.GetDayRects().GetSize(), 1);
    const int nGrow = 301 - view.GetDayRects()[0].Width();
    CRect rectCtrl;
    m_pCtrl->GetWindowRect(rectCtrl);
    m_pCtrl->SetWindowPos(NULL, 0, 0, rectCtrl.Width() + nGrow, rectCtrl.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_pCtrl->AdjustLayout(FALSE);
    const CRect day = view.GetDayRects()[0];
    ASSERT_EQ(day.Width(), 301);

    ASSERT_EQ(view.m_arResources.size(), 3u);
    const UINT ids[] = {2, 5, 7};
    const int widths[] = {100, 100, 101};
    int left = day.left;
    for (int j = 0; j < 3; j++)
    {
        EXPECT_EQ(view.m_arResources[j].id, ids[j]);
        const CRect column = view.m_arResources[j].dayRects[0];
        EXPECT_EQ(column.left, left) << j;
        EXPECT_EQ(column.Width(), widths[j]) << j;
        left = column.right;
    }
    EXPECT_EQ(view.m_arResources[1].name, CString(L"Saw"));
    EXPECT_EQ(view.FindResourceIndex(7), 2);
    EXPECT_EQ(view.FindResourceIndex(3), -1);

    // The header: day captions above, resource captions below.
    const int nHeader = view.m_nHeaderHeight;
    EXPECT_EQ(nHeader, 2 * view.GetRowHeight());
    const int x = view.m_arResources[2].dayRects[0].left + 5;
    EXPECT_EQ(view.HitTestArea(CPoint(x, nHeader / 2 - 1)), HitHeader);
    EXPECT_EQ(view.HitTestArea(CPoint(x, nHeader / 2)), HitResourceCaption);
    EXPECT_EQ(view.GetCurrentResourceId(CPoint(x, nHeader / 2)), 7);
    EXPECT_EQ(view.GetCurrentResourceId(CPoint(x, 1)), view.GetResourceId()) << "the day caption row";
}

// An appointment is placed in its own resource's column; without an entry, nowhere.
TEST_F(MultiView, AppointmentsStayInTheirResourceColumn)
{
    MakeMulti();
    AddResource(2, _T("Mill"));
    AddResource(5, _T("Saw"));
    CQVTPAppointment* pMill = AddFor(2, At(2026, 3, 11, 10), At(2026, 3, 11, 11));
    CQVTPAppointment* pSaw = AddFor(5, At(2026, 3, 11, 10), At(2026, 3, 11, 11));
    CQVTPPlannerViewMulti& view = Show();
    const CRect mill = view.m_arResources[0].dayRects[0], saw = view.m_arResources[1].dayRects[0];
    const CRect rectMill = pMill->GetDrawRect(At(2026, 3, 11)), rectSaw = pSaw->GetDrawRect(At(2026, 3, 11));
    EXPECT_EQ(rectMill.left, mill.left);
    EXPECT_LE(rectMill.right, mill.right);
    EXPECT_EQ(rectSaw.left, saw.left);
    EXPECT_LE(rectSaw.right, saw.right);
    EXPECT_EQ(rectMill.top, rectSaw.top) << "same time, side by side only across resources";
    EXPECT_TRUE(pMill->IsVisible(At(2026, 3, 11)));
    EXPECT_TRUE(pSaw->IsVisible(At(2026, 3, 11)));

    // The time slot of the current resource's column.
    ASSERT_TRUE(view.SetResourceId(5, FALSE, FALSE));
    const CRect slot = view.GetRectFromDate(At(2026, 3, 11, 10));
    EXPECT_EQ(slot.left, saw.left);
    EXPECT_EQ(slot.right, saw.right);
}

// A long appointment's duration bar runs in its own resource's column, not in the day's first.
TEST_F(MultiView, DurationBarsInTheResourceColumn)
{
    MakeMulti();
    AddResource(2, _T("Mill"));
    AddResource(5, _T("Saw"));
    const COLORREF clrBar = RGB(10, 200, 30);
    CQVTPAppointment* pApp = AddFor(5, At(2026, 3, 10, 8), At(2026, 3, 12, 16));
    pApp->SetDurationColor(clrBar);
    CQVTPPlannerViewMulti& view = Show();
    CRect rect;
    m_pCtrl->GetClientRect(rect);
    CWindowDC screen(NULL);
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
    dc.SelectObject(&bitmap);
    m_pCtrl->SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
    const int y = view.GetRect().CenterPoint().y;
    const CRect mill = view.m_arResources[0].dayRects[0], saw = view.m_arResources[1].dayRects[0];
    EXPECT_EQ(dc.GetPixel(saw.left + 3, y), clrBar);
    EXPECT_NE(dc.GetPixel(mill.left + 3, y), clrBar);
}

// Two resources with two overlapping all-day appointments each on one day: two rows, the
// most one resource needs, not the sum.
TEST_F(MultiView, AllDayRowsAreCountedPerResource)
{
    MakeMulti();
    AddResource(2, _T("Mill"));
    AddResource(5, _T("Saw"));
    for (UINT nId : {2u, 5u})
        for (int i = 0; i < 2; i++)
            AddFor(nId, At(2026, 3, 11), At(2026, 3, 11), TRUE);
    CQVTPPlannerViewMulti& view = Show();
    EXPECT_EQ(view.GetAllDayRowCount(), 2);
}

// A click into another resource's time slots makes it current and tells the parent; the same
// id again tells nothing.
TEST_F(MultiView, ClickingAnotherColumnChangesTheResource)
{
    MakeMulti();
    AddResource(2, _T("Mill"));
    AddResource(5, _T("Saw"));
    CQVTPPlannerViewMulti& view = Show();
    ASSERT_TRUE(view.SetResourceId(2, FALSE, FALSE));
    m_owner.notices.clear();
    const CRect saw = view.m_arResources[1].dayRects[0];
    const CPoint point(saw.left + 10, view.GetRect().top + 3 * view.GetRowHeight());
    m_pCtrl->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    m_pCtrl->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    EXPECT_EQ(view.GetResourceId(), 5);
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_RESOURCEID_CHANGED), 1);
    m_owner.notices.clear();
    EXPECT_TRUE(view.SetResourceId(5, FALSE, TRUE));
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_RESOURCEID_CHANGED), 0);
    EXPECT_EQ(view.GetViewName(), CString(L"Saw. Day View"));
}

// Appointments dropped on a resource caption go to that resource.
TEST_F(MultiView, DropOnAResourceCaption)
{
    MakeMulti();
    AddResource(2, _T("Mill"));
    AddResource(5, _T("Saw"));
    CQVTPPlannerViewMulti& view = Show();
    ASSERT_TRUE(view.SetResourceId(2, FALSE, FALSE));
    CQVTPAppointment* pSource = NewAppointment(At(2026, 3, 9, 10), At(2026, 3, 9, 11), _T("Moved"));
    CPlannerData data({pSource});
    delete pSource;
    const CRect saw = view.m_arResources[1].dayRects[0];
    const CPoint point(saw.left + 10, view.m_nHeaderHeight * 3 / 4);
    ASSERT_EQ(view.HitTestArea(point), HitResourceCaption);
    CQVTPPlannerDropTarget& target = m_pCtrl->GetDropTarget();
    target.OnDragEnter(m_pCtrl, data.Get(), 0, point);
    target.OnDragOver(m_pCtrl, data.Get(), 0, point);
    EXPECT_NE(target.OnDropEx(m_pCtrl, data.Get(), DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE, point),
              (DROPEFFECT)DROPEFFECT_NONE);
    auto* pMulti = static_cast<CQVTPAppointmentBaseMultiStorage*>(m_pCtrl->GetStorage());
    CQVTPAppointmentArray arSaw, arMill;
    pMulti->GetResourceStorage(5)->QueryAllAppointments(arSaw);
    pMulti->GetResourceStorage(2)->QueryAllAppointments(arMill);
    ASSERT_EQ(arSaw.GetSize(), 1);
    EXPECT_EQ(arSaw[0]->GetResourceId(), 5u);
    EXPECT_EQ(arMill.GetSize(), 0);
    EXPECT_EQ(view.GetResourceId(), 5);
}

// Without resources there are no columns: no time slot to select, and painting works.
TEST_F(MultiView, NoResourcesMakeNoColumns)
{
    MakeMulti();
    CQVTPPlannerViewMulti& view = Show();
    EXPECT_TRUE(view.m_arResources.empty());
    EXPECT_TRUE(view.GetRectFromDate(At(2026, 3, 11, 10)).IsRectEmpty());
    EXPECT_EQ(view.GetAllDayRowCount(), 0);
    m_pCtrl->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(view.GetViewName(), CString(L"Day View"));
}

// ---- week view ----------------------------------------------------------------------------------------

namespace
{
class WeekView : public PlannerTest
{
protected:
    CQVTPPlannerViewWeek& MakeWeek()
    {
        Make(nullptr, CSize(600, 500));
        m_pCtrl->SetType(QVTP_PLANNER_TYPE_WEEK, FALSE);
        return *static_cast<CQVTPPlannerViewWeek*>(m_pCtrl->GetCurrentView());
    }
};
} // namespace

// Monday first in both locales (a Sunday start becomes Monday): Saturday over Sunday in the
// last box of the right column.
TEST_F(WeekView, SixBoxesWithTheWeekendSharingTheLast)
{
    CQVTPPlannerViewWeek& view = MakeWeek();
    EXPECT_EQ(Text(view.GetDateStart()), CString(L"2026-03-09 00:00:00"));
    EXPECT_EQ(Text(view.GetDateEnd()), CString(L"2026-03-15 23:59:59"));
    EXPECT_EQ(CQVTPPlannerViewWeek::GetSplitBox(), 5);
    const CRect v = view.GetRect();
    const int cw = v.Width() / 2, rh = v.Height() / 3;
    ASSERT_EQ(view.GetDayRects().GetSize(), 7);
    const CRect* d = view.GetDayRects().GetData();
    EXPECT_EQ(d[0], CRect(v.left, v.top, v.left + cw, v.top + rh));                       // Monday
    EXPECT_EQ(d[2], CRect(v.left, v.top + 2 * (rh + 1), v.left + cw, v.bottom));          // Wednesday
    EXPECT_EQ(d[3], CRect(v.left + cw + 1, v.top, v.right, v.top + rh));                  // Thursday
    const CRect box5(v.left + cw + 1, v.top + 2 * (rh + 1), v.right, v.bottom);
    EXPECT_EQ(d[5], CRect(box5.left, box5.top, box5.right, box5.top + box5.Height() / 2)); // Saturday
    EXPECT_EQ(d[6], CRect(box5.left, d[5].bottom + 1, box5.right, box5.bottom));           // Sunday
}

TEST_F(WeekView, ScrollsByWeeksOverFifty)
{
    CQVTPPlannerViewWeek& view = MakeWeek();
    EXPECT_EQ(view.m_nScrollTotal, 50);
    EXPECT_EQ(view.m_nScrollPage, 1);
    EXPECT_EQ(view.m_nScrollOffset, 25);
    const double first = view.GetDateStart().m_dt;
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(view.OnVScroll(SB_PAGEDOWN, 0, NULL));
    EXPECT_DOUBLE_EQ(view.GetDateStart().m_dt - first, 21.0);
    EXPECT_EQ(view.m_nScrollOffset, 28);
}

TEST_F(WeekView, SelectionCoversWholeDays)
{
    CQVTPPlannerViewWeek& view = MakeWeek();
    const struct
    {
        COleDateTime start, end;
        const wchar_t* selection;
    } cases[] = {
        {At(2026, 3, 10, 10), At(2026, 3, 11, 9), L"2026-03-10 00:00:00 - 2026-03-11 23:59:59"},
        {At(2026, 3, 12, 10), At(2026, 3, 12, 9), L"2026-03-12 00:00:00 - 2026-03-12 23:59:59"}, // one day
        {At(2026, 3, 12, 10), At(2026, 3, 10, 9), L"2026-03-12 23:59:59 - 2026-03-10 00:00:00"}, // backwards
    };
    for (const auto& c : cases)
    {
        view.SetSelection(c.start, c.end, FALSE);
        EXPECT_EQ(Text(view.GetSelectionStart()) + L" - " + Text(view.GetSelectionEnd()), CString(c.selection));
    }
    // Only the sides of an appointment resize.
    EXPECT_TRUE(view.CanResize(HitAppointmentLeft));
    EXPECT_TRUE(view.CanResize(HitAppointmentRight));
    EXPECT_FALSE(view.CanResize(HitAppointmentTop));
    EXPECT_FALSE(view.CanResize(HitAppointmentBottom));
}

TEST_F(WeekView, KeysMoveAcrossBoxesAndWeeks)
{
    CQVTPPlannerViewWeek& view = MakeWeek();
    const struct
    {
        COleDateTime day;
        UINT vk;
        const wchar_t* selected;
        double dFirstMoved;
    } cases[] = {
        {At(2026, 3, 11), VK_DOWN, L"2026-03-12", 0},
        {At(2026, 3, 10), VK_RIGHT, L"2026-03-13", 0},  // across the columns
        {At(2026, 3, 15), VK_LEFT, L"2026-03-11", 0},   // Sunday counts as Saturday
        {At(2026, 3, 13), VK_RIGHT, L"2026-03-16", 7},  // past the week
        {At(2026, 3, 9), VK_UP, L"2026-03-08", -7},
    };
    for (const auto& c : cases)
    {
        view.EnsureDateVisible(At(2026, 3, 11));
        view.SetDate(c.day);
        view.SetSelection(c.day, c.day, FALSE);
        const double first = view.GetDateStart().m_dt;
        EXPECT_TRUE(view.OnKeyDown(c.vk, 1, 0));
        EXPECT_EQ(view.GetSelectionEnd().Format(_T("%Y-%m-%d")), CString(c.selected)) << c.vk;
        EXPECT_EQ(view.GetDate().Format(_T("%Y-%m-%d")), CString(c.selected)) << c.vk;
        EXPECT_DOUBLE_EQ(view.GetDateStart().m_dt - first, c.dFirstMoved) << c.vk;
    }
}
