// Figures of the planner data: a one-week query of a daily series that started 1, 10 and 50
// years before, against the same query of a series that starts that week (the first
// occurrence is found by walking from the series' start); and adding 5,000 multi-day
// appointments, against 5,000 single-day ones (each multi-day appointment also takes its place
// in the sorted multi-day list). And the day view over a week: its layout and its paint with
// 60 overlapping appointments on each of 7 days, against the same view without any. The
// month view's layout with 20 appointments on each of 35 days, against an empty month; and a
// paste of 1,000 appointments from the clipboard, against copying them there. And a month
// printout at units of 6 with 10 appointments on each of 35 days, against an empty month. And
// the month view over eight weeks with 1,000, 10,000 and 100,000 appointments: adding them, a
// query with its layout, and a scroll step (and its parts: the storage's query, the control's
// query, the layout and the paint), each but the adding the fastest of seven runs.
#include "bench_timing.h"
#include <afx.h>
#include <afxwin.h>
#include <afxdisp.h>

#include "QVTPAppointment.h"
#include "QVTPAppointmentStorage.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerPrint.h"
#include "QVTPPlannerView.h"
#include "QVTPRecurrence.h"
#include "QVTPRecurrenceRule.h"

#include <afxprint.h>

#include <chrono>
#include <cstdio>

namespace
{
// A storage holding one daily series 09:00-10:00 that starts on the given day.
void AddDailySeries(CQVTPAppointmentStorage& storage, const COleDateTime& start)
{
    CQVTPRecurrenceRuleDaily rule;
    rule.SetStartDate(start);
    rule.SetStartTime(COleDateTimeSpan(9.0 / 24));
    rule.SetFinishTime(COleDateTimeSpan(10.0 / 24));
    auto* pRecurrence = new CQVTPRecurrence;
    pRecurrence->SetRule(&rule);
    auto* pSeries = new CQVTPAppointment;
    pSeries->SetRecurrence(pRecurrence);
    storage.AddAppointment(pSeries);
}

double WeekQuery(const COleDateTime& seriesStart, const COleDateTime& weekStart, int runs)
{
    CQVTPAppointmentStorage storage;
    AddDailySeries(storage, seriesStart);
    const COleDateTime weekEnd = weekStart + COleDateTimeSpan(6, 23, 59, 59);
    return MillisecondsPerRun(runs, [&] {
        CQVTPAppointmentArray ar;
        storage.QueryAppointments(ar, weekStart, weekEnd);
        for (INT_PTR i = 0; i < ar.GetSize(); i++)
            delete ar[i];
    });
}

double AddAppointments(bool bMultiDay)
{
    return MillisecondsPerRun(3, [&] {
        CQVTPAppointmentStorage storage;
        for (int i = 0; i < 5000; i++)
        {
            auto* pApp = new CQVTPAppointment;
            const COleDateTime start = COleDateTime(2024, 1, 1, 9, 0, 0) + COleDateTimeSpan(i % 365, 0, i % 60, 0);
            pApp->SetInterval(start, start + COleDateTimeSpan(bMultiDay ? 1 : 0, 1, 0, 0));
            storage.AddAppointment(pApp);
        }
    });
}
// Layout and paint of a 7-day day view, with 60 overlapping appointments a day or none.
void DayView(bool bFilled, double& dLayout, double& dPaint)
{
    CWnd owner;
    owner.CreateEx(0, AfxRegisterWndClass(0), _T("bench"), WS_POPUP, CRect(0, 0, 1000, 800), NULL, 0);
    CQVTPPlannerManagerCtrl ctrl;
    ctrl.SetDrawFlags(0, FALSE);
    ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 800), &owner, 1);
    const COleDateTime first(2024, 6, 3, 0, 0, 0);
    if (bFilled)
    {
        for (int d = 0; d < 7; d++)
            for (int i = 0; i < 60; i++)
            {
                auto* pApp = new CQVTPAppointment;
                const COleDateTime start = first + COleDateTimeSpan(d, 8, i * 7, 0);
                pApp->SetInterval(start, start + COleDateTimeSpan(0, 1, 30, 0));
                pApp->SetDescription(_T("Overlapping"));
                ctrl.AddAppointment(pApp, FALSE, FALSE);
            }
    }
    ctrl.SetDateInterval(first, first + COleDateTimeSpan(6, 0, 0, 0), FALSE);
    CQVTPPlannerView* pView = ctrl.GetCurrentView();
    dLayout = MillisecondsPerRun(20, [&] { pView->AdjustLayout(FALSE); });
    CClientDC dc(&ctrl);
    dPaint = MillisecondsPerRun(20, [&] { ctrl.OnDraw(&dc); });
    ctrl.DestroyWindow();
    owner.DestroyWindow();
}
// A control in its own owner window, for the two figures below.
struct Planner
{
    CWnd owner;
    CQVTPPlannerManagerCtrl ctrl;
    Planner()
    {
        owner.CreateEx(0, AfxRegisterWndClass(0), _T("bench"), WS_POPUP, CRect(0, 0, 1000, 800), NULL, 0);
        ctrl.SetDrawFlags(0, FALSE);
        ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 800), &owner, 1);
    }
    ~Planner()
    {
        ctrl.DestroyWindow();
        owner.DestroyWindow();
    }
};

// Five weeks from FIRST, each day with PER_DAY appointments of MINUTES from 8:00, one every
// STEP minutes.
void FillFiveWeeks(Planner& planner, const COleDateTime& first, int perDay, int step, int minutes, LPCTSTR text)
{
    for (int d = 0; d < 35; d++)
        for (int i = 0; i < perDay; i++)
        {
            auto* pApp = new CQVTPAppointment;
            const COleDateTime start = first + COleDateTimeSpan(d, 8, i * step, 0);
            pApp->SetInterval(start, start + COleDateTimeSpan(0, 0, minutes, 0));
            pApp->SetDescription(text);
            planner.ctrl.AddAppointment(pApp, FALSE, FALSE);
        }
}

// Layout of a five-week month view with 20 appointments on each day, or none.
double MonthView(bool bFilled)
{
    Planner planner;
    const COleDateTime first(2024, 6, 2, 0, 0, 0);
    if (bFilled)
        FillFiveWeeks(planner, first, 20, 20, 45, _T("Month"));
    planner.ctrl.SetType(QVTP_PLANNER_TYPE_MONTH, FALSE);
    planner.ctrl.SetDate(first + COleDateTimeSpan(14, 0, 0, 0), FALSE);
    planner.ctrl.QueryAppointments();
    CQVTPPlannerView* pView = planner.ctrl.GetCurrentView();
    return MillisecondsPerRun(20, [&] { pView->AdjustLayout(FALSE); });
}

// Copying 1,000 selected appointments to the clipboard and pasting them into a fresh planner.
void CopyAndPaste(double& dCopy, double& dPaste)
{
    const COleDateTime day(2024, 6, 3, 0, 0, 0);
    {
        Planner source;
        for (int i = 0; i < 1000; i++)
        {
            auto* pApp = new CQVTPAppointment;
            const COleDateTime start = day + COleDateTimeSpan(i / 20, 8, (i % 20) * 20, 0);
            pApp->SetInterval(start, start + COleDateTimeSpan(0, 0, 45, 0));
            pApp->SetDescription(_T("Copied"));
            source.ctrl.AddAppointment(pApp, FALSE, FALSE);
        }
        source.ctrl.QueryAppointments();
        CQVTPAppointmentArray arAll;
        source.ctrl.GetStorage()->QueryAllAppointments(arAll);
        for (INT_PTR i = 0; i < arAll.GetSize(); i++)
            source.ctrl.SelectAppointment(arAll[i], TRUE, FALSE);
        dCopy = MillisecondsPerRun(5, [&] { source.ctrl.Copy(); });
    }
    double dTotal = 0;
    for (int run = 0; run < 3; run++)
    {
        Planner target;
        dTotal += MillisecondsPerRun(1, [&] { target.ctrl.Paste(day); });
    }
    dPaste = dTotal / 3;
}
// A month printout (layout and paint at units of 6: a 600 ppi printer against a 96 ppi
// screen) of five weeks with 10 appointments on each day, or none, on a memory page.
double MonthPrintout(bool bFilled)
{
    CQVTPPlannerPrint::SetDensityReader([](CDC*, CSize& printer, CSize& screen) {
        printer = CSize(600, 600);
        screen = CSize(96, 96);
    });
    Planner planner;
    const COleDateTime first(2024, 6, 3, 0, 0, 0);
    if (bFilled)
        FillFiveWeeks(planner, first, 10, 40, 30, _T("Printed"));
    planner.ctrl.SetType(QVTP_PLANNER_TYPE_MONTH, FALSE);
    planner.ctrl.SetDate(first + COleDateTimeSpan(14, 0, 0, 0), FALSE);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = 2480;
    bmi.bmiHeader.biHeight = -3508;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hPage = ::CreateDIBSection(dc.GetSafeHdc(), &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hPage);
    const double dMs = MillisecondsPerRun(5, [&] {
        CPrintInfo info;
        info.m_rectDraw = CRect(0, 0, 2480, 3508);
        dc.FillSolidRect(info.m_rectDraw, RGB(255, 255, 255));
        planner.ctrl.OnPreparePrinting(&info, RUNTIME_CLASS(CQVTPPlannerPrintMonth));
        planner.ctrl.OnBeginPrinting(&dc, &info, RUNTIME_CLASS(CQVTPPlannerPrintMonth));
        planner.ctrl.OnPrint(&dc, &info);
        planner.ctrl.OnEndPrinting(&dc, &info);
    });
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hPage);
    CQVTPPlannerPrint::SetDensityReader(nullptr);
    return dMs;
}
// The month view over eight weeks holding N appointments, spread over its days as a busy mill
// plans them: adding them to the control, one query with its layout, and one scroll step of
// the view (a week down, then back up, each with its query and layout, and on a shown window its paint).
struct MonthFigures
{
    double dAdd, dQueryLayout, dScroll, dStorageQuery;
    // The parts of a step: the control's query (storage, sort, freeing the last answer), the
    // view's layout and its paint.
    double dControlQuery, dLayout, dPaint;
    double dScrollShown;  // the step on a shown window, with its paint
};
MonthFigures MonthOverEightWeeks(int nAppointments)
{
    Planner planner;
    const COleDateTime first(2024, 6, 3, 0, 0, 0);
    planner.ctrl.SetType(QVTP_PLANNER_TYPE_MONTH, FALSE);
    planner.ctrl.SetDateInterval(first, first + COleDateTimeSpan(55, 0, 0, 0), FALSE);
    MonthFigures figures = {};
    const auto start = Clock::now();
    for (int i = 0; i < nAppointments; i++)
    {
        auto* pApp = new CQVTPAppointment;
        const COleDateTime begin = first + COleDateTimeSpan(i % 56, 7 + (i / 56) % 12, (i * 7) % 60, 0);
        pApp->SetInterval(begin, begin + COleDateTimeSpan(0, 0, 45, 0));
        pApp->SetDescription(_T("Month"));
        planner.ctrl.AddAppointment(pApp, FALSE, FALSE);
    }
    figures.dAdd = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    CQVTPPlannerView* pView = planner.ctrl.GetCurrentView();
    figures.dQueryLayout = FastestMillisecondsOfRuns(7, [&] {
        planner.ctrl.QueryAppointments();
        pView->AdjustLayout(FALSE);
    });
    figures.dStorageQuery = FastestMillisecondsOfRuns(7, [&] {
        CQVTPAppointmentArray ar;
        planner.ctrl.GetStorage()->QueryAppointments(ar, pView->GetDateStart(), pView->GetDateEnd());
    });
    figures.dControlQuery = FastestMillisecondsOfRuns(7, [&] { planner.ctrl.QueryAppointments(); });
    figures.dLayout = FastestMillisecondsOfRuns(7, [&] { pView->AdjustLayout(FALSE); });
    {
        CClientDC dc(&planner.ctrl);
        figures.dPaint = FastestMillisecondsOfRuns(7, [&] { planner.ctrl.OnDraw(&dc); });
    }
    const auto step = [&] {
        planner.ctrl.SendMessage(WM_VSCROLL, SB_LINEDOWN);
        planner.ctrl.UpdateWindow();
        planner.ctrl.SendMessage(WM_VSCROLL, SB_LINEUP);
        planner.ctrl.UpdateWindow();
    };
    // Hidden, the window gets no paint: the step without it, then shown as a user's planner is.
    // A step lasts tens of milliseconds, which other work on the machine easily doubles: the
    // fastest of several steps is taken.
    figures.dScroll = FastestMillisecondsOfRuns(7, step) / 2;
    planner.owner.ShowWindow(SW_SHOWNOACTIVATE);
    planner.ctrl.UpdateWindow();
    figures.dScrollShown = FastestMillisecondsOfRuns(7, step) / 2;
    return figures;
}
} // namespace

int main()
{
    {
        const MonthFigures small = MonthOverEightWeeks(1000);
        for (int nLarge : {10000, 100000})
        {
            const MonthFigures large = MonthOverEightWeeks(nLarge);
            std::printf("month view, 8 weeks, 1000 -> %d appointments (goals: x%d or less, scroll x1.5 or less):\n",
                        nLarge, nLarge / 1000 * 12 / 10);
            std::printf("  adding: %.1f -> %.1f ms, ratio %.1f\n", small.dAdd, large.dAdd, large.dAdd / small.dAdd);
            std::printf("  query and layout: %.1f -> %.1f ms, ratio %.1f\n", small.dQueryLayout, large.dQueryLayout,
                        large.dQueryLayout / small.dQueryLayout);
            std::printf("  one scroll step (hidden window, no paint): %.1f -> %.1f ms, ratio %.1f\n", small.dScroll,
                        large.dScroll, large.dScroll / small.dScroll);
            std::printf("  one scroll step (shown window, painted): %.1f -> %.1f ms, ratio %.1f\n", small.dScrollShown,
                        large.dScrollShown, large.dScrollShown / small.dScrollShown);
            std::printf("  of a step, the storage's query: %.2f -> %.2f ms, ratio %.1f\n", small.dStorageQuery,
                        large.dStorageQuery, large.dStorageQuery / small.dStorageQuery);
            std::printf("  of a step, the control's query %.2f -> %.2f ms (ratio %.1f), layout %.2f -> %.2f ms "
                        "(ratio %.1f), paint %.2f -> %.2f ms (ratio %.1f)\n",
                        small.dControlQuery, large.dControlQuery, large.dControlQuery / small.dControlQuery,
                        small.dLayout, large.dLayout, large.dLayout / small.dLayout, small.dPaint, large.dPaint,
                        large.dPaint / small.dPaint);
        }
    }

    const COleDateTime week(2024, 6, 3, 0, 0, 0);
    const double dSameWeek = WeekQuery(week, week, 2000);
    std::printf("one-week query of a daily series starting that week: %.4f ms\n", dSameWeek);
    for (int years : {1, 10, 50})
    {
        const COleDateTime start(2024 - years, 6, 3, 0, 0, 0);
        const double d = WeekQuery(start, week, years >= 50 ? 50 : 200);
        std::printf("  started %2d years before: %.4f ms, ratio %.1f\n", years, d, d / dSameWeek);
    }

    const double dSingle = AddAppointments(false);
    const double dMulti = AddAppointments(true);
    std::printf("adding 5000 single-day appointments: %.2f ms\n", dSingle);
    std::printf("adding 5000 multi-day appointments: %.2f ms, ratio %.1f\n", dMulti, dMulti / dSingle);

    double dLayoutEmpty = 0, dPaintEmpty = 0, dLayoutFull = 0, dPaintFull = 0;
    DayView(false, dLayoutEmpty, dPaintEmpty);
    DayView(true, dLayoutFull, dPaintFull);
    std::printf("day view, 7 days: layout %.3f ms empty, %.3f ms with 60 overlapping a day, ratio %.1f\n", dLayoutEmpty,
                dLayoutFull, dLayoutFull / dLayoutEmpty);
    std::printf("day view, 7 days: paint %.3f ms empty, %.3f ms with 60 overlapping a day, ratio %.1f\n", dPaintEmpty,
                dPaintFull, dPaintFull / dPaintEmpty);

    const double dMonthEmpty = MonthView(false), dMonthFull = MonthView(true);
    std::printf("month view, 35 days: layout %.3f ms empty, %.3f ms with 20 a day, ratio %.1f\n", dMonthEmpty,
                dMonthFull, dMonthFull / dMonthEmpty);

    double dCopy = 0, dPaste = 0;
    CopyAndPaste(dCopy, dPaste);
    std::printf("1000 appointments: copy %.2f ms, paste %.2f ms, ratio %.1f\n", dCopy, dPaste, dPaste / dCopy);

    const double dPrintEmpty = MonthPrintout(false), dPrintFull = MonthPrintout(true);
    std::printf("month printout, 35 days at units of 6: %.3f ms empty, %.3f ms with 10 a day, ratio %.1f\n",
                dPrintEmpty, dPrintFull, dPrintFull / dPrintEmpty);
    return 0;
}
