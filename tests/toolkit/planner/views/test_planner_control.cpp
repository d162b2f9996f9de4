// The planner control: the first selection, view durations, notifications and their
// refusals, removing occurrences of a series, resource ids, navigation between dates and
// types, the calendar link, images, the printing hooks and accessibility.
#include "planner_fixture.h"

#include "QVTPAppointmentProperty.h"
#include "QVTPCalendar.h"
#include "QVTPPlannerClockIcons.h"
#include "QVTPPlannerPrint.h"
#include "QVTPRecurrence.h"
#include "QVTPRecurrenceRule.h"

#include <afxprint.h>

#include <functional>

using namespace planner_views;

namespace
{
// Adds nothing to the shared fixture; the separate name only groups these tests. They count on a
// new control from Make opening in the day view on Wednesday 11 March 2026, and on m_owner logging
// each notice and giving back the answers set for it.
class PlannerControl : public PlannerTest
{
};

// Returns a new series on the heap that belongs to the caller until AddAppointment accepts it. The
// hours are plain decimals here, not the hours.minutes form that SetWorkingHours takes.
CQVTPAppointment* NewDailySeries(const COleDateTime& first, double dStartHours, double dFinishHours)
{
    CQVTPRecurrenceRuleDaily rule;
    rule.SetStartDate(first);
    // A COleDateTimeSpan made from a double counts days, so the hours are divided by 24: 9 becomes
    // 0.375.
    rule.SetStartTime(COleDateTimeSpan(dStartHours / 24));
    rule.SetFinishTime(COleDateTimeSpan(dFinishHours / 24));
    auto* pSeries = new CQVTPAppointment;
    pSeries->SetDescription(_T("Daily"));
    auto* pRecurrence = new CQVTPRecurrence;
    pRecurrence->SetRule(&rule);
    pSeries->SetRecurrence(pRecurrence);
    return pSeries;
}
} // namespace

TEST_F(PlannerControl, FirstSelectionIsTheFirstWorkingSlotOfToday)
{
    struct
    {
        double dWorkingStart;
        // An index into the control's time scales, not a number of minutes. By the slots expected
        // below, 0 stands for 60 minutes, 1 for 30 and 3 for 15.
        int nScale;
        const wchar_t* start;
        // The last second of the slot, not the start of the next one: a 15-minute slot from 9:30
        // ends at 9:44:59.
        const wchar_t* end;
    } cases[] = {
        {9.0, 0, L"2026-03-11 09:00:00", L"2026-03-11 09:59:59"},
        // 9.40 is 9:40; 40 rounded down to a multiple of 15.
        {9.40, 3, L"2026-03-11 09:30:00", L"2026-03-11 09:44:59"},
        // Hours.minutes: 9.5 is 9:50, in a 30-minute step 9:30.
        {9.5, 1, L"2026-03-11 09:30:00", L"2026-03-11 09:59:59"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dWorkingStart);
        // Hours and scale go in through the callback given to Make, and the test never sets a
        // selection itself, so what is read afterwards is the control's own choice.
        CQVTPPlannerManagerCtrl& ctrl = Make([&c](CQVTPPlannerManagerCtrl& p) {
            p.SetWorkingHours(c.dWorkingStart, 18.0, FALSE);
            p.SetTimeScaleIndex(c.nScale, FALSE);
        });
        EXPECT_EQ(Text(ctrl.GetSelectionStart()), CString(c.start));
        EXPECT_EQ(Text(ctrl.GetSelectionEnd()), CString(c.end));
        // The current date is a whole day: the time of day lives only in the selection.
        EXPECT_EQ(Text(ctrl.GetDate()), CString(L"2026-03-11 00:00:00"));
        // Each case needs a fresh control. The window goes first, while the object is still whole,
        // and m_pCtrl is cleared so that nothing later uses the deleted control; ctrl refers to
        // the same object and is dead from here on.
        ctrl.DestroyWindow();
        delete m_pCtrl;
        m_pCtrl = NULL;
    }
}

TEST_F(PlannerControl, VisibleWorkingHoursClipToTheViewHours)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    EXPECT_EQ(ctrl.GetVisibleWorkingEndHour(), 18);
    ctrl.SetViewHours(0.0, 16.30, FALSE);
    // 16.30 means 16:30, earlier than the working end of 18:00, so the view's end wins. The hour
    // is rounded up to 17 while the minute stays 30: the pair means half past four within the hour
    // that ends at 17, not 17:30.
    EXPECT_EQ(ctrl.GetVisibleWorkingEndHour(), 17);
    EXPECT_EQ(ctrl.GetVisibleWorkingEndMinute(), 30);
    ctrl.SetWorkingHours(8.15, 18.0, FALSE);
    EXPECT_EQ(ctrl.GetWorkingStartMinute(), 15);
}

TEST_F(PlannerControl, ViewDurationByType)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    EXPECT_EQ(ctrl.GetViewDuration(), 1);
    ctrl.SetType(QVTP_PLANNER_TYPE_WORK_WEEK);
    EXPECT_EQ(ctrl.GetViewDuration(), 5);
    // Monday to Friday of the week of Wednesday 11 March.
    EXPECT_EQ(Text(ctrl.GetDateStart()), CString(L"2026-03-09 00:00:00"));
    EXPECT_EQ(Text(ctrl.GetDateEnd()), CString(L"2026-03-13 23:59:59"));
    ctrl.SetType(QVTP_PLANNER_TYPE_WEEK);
    EXPECT_EQ(ctrl.GetViewDuration(), 7);
    // The log is not cleared after Make, so a count of 2 also shows that creating the control logs
    // no type change. The notice carries the old type in wParam and the new one in lParam.
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_TYPE_CHANGED), 2);
    EXPECT_EQ(m_owner.notices.back().wParam, (WPARAM)QVTP_PLANNER_TYPE_WORK_WEEK);
    EXPECT_EQ(m_owner.notices.back().lParam, (LPARAM)QVTP_PLANNER_TYPE_WEEK);
}

TEST_F(PlannerControl, AddRefusedByTheOwnerStoresNothing)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    // An answer of -1 refuses the appointment. The control must then keep it out of both the
    // storage and the list of queried appointments.
    m_owner.answers[QVTP_PLANNER_ADD_APPOINTMENT] = -1;
    CQVTPAppointment* pApp = NewAppointment(At(2026, 3, 11, 9), At(2026, 3, 11, 10));
    EXPECT_FALSE(ctrl.AddAppointment(pApp));
    EXPECT_TRUE(ctrl.GetStorage()->IsEmpty());
    EXPECT_EQ(ctrl.GetQueryAppointmentsCount(), 0);
    // A refused appointment still belongs to the caller, so the test frees it. The accepted one
    // below is not freed here, because the storage has it by then.
    delete pApp;

    m_owner.answers[QVTP_PLANNER_ADD_APPOINTMENT] = 0;
    pApp = NewAppointment(At(2026, 3, 11, 9), At(2026, 3, 11, 10));
    EXPECT_TRUE(ctrl.AddAppointment(pApp));
    EXPECT_EQ(ctrl.GetQueryAppointmentsCount(), 1);
    // Both attempts are counted: the owner is asked before the outcome is known, so a refused add
    // leaves a notice too.
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_ADD_APPOINTMENT), 2);
}

// Appointments changed in place, without UpdateAppointment, after a query: the next query of
// the control orders them as they are now, as a sort of the live appointments does.
TEST_F(PlannerControl, QueryOrdersAppointmentsChangedSinceTheLastQuery)
{
    struct Case
    {
        const char* name;
        // X and Y in this order at first; the change makes it Y, X.
        COleDateTime xStart, xFinish, yStart, yFinish;
        // The texts decide the order only where the intervals are equal. Alpha sorts before Axel,
        // and once it is Azur it sorts after. In the Calibration pair the first 12 characters are
        // the same, so comparing only a short beginning would see a tie and miss the change.
        const TCHAR *xText, *yText;
        // Changes one or both appointments directly, without telling the control. Each case takes
        // another route to a value that takes part in the sorting, so a new setter that affects
        // the order deserves a case here.
        std::function<void(CQVTPAppointment& x, CQVTPAppointment& y)> change;
    } cases[] = {
        {"description of a tie", At(2026, 3, 11, 9), At(2026, 3, 11, 10), At(2026, 3, 11, 9), At(2026, 3, 11, 10),
         _T("Alpha"), _T("Axel"), [](CQVTPAppointment& x, CQVTPAppointment&) { x.SetDescription(_T("Azur")); }},
        {"long description of a tie", At(2026, 3, 11, 9), At(2026, 3, 11, 10), At(2026, 3, 11, 9),
         At(2026, 3, 11, 10), _T("Calibration A"), _T("Calibration B"),
         [](CQVTPAppointment& x, CQVTPAppointment&) { x.SetDescription(_T("Calibration C")); }},
        {"description from a property list", At(2026, 3, 11, 9), At(2026, 3, 11, 10), At(2026, 3, 11, 9),
         At(2026, 3, 11, 10), _T("Beta"), _T("Bets"),
         [](CQVTPAppointment& x, CQVTPAppointment&) {
             CQVTPAppointmentPropertyList props;
             props.Add(QVTP_APPT_PROP_DESCRIPTION, new CQVTPAppointmentProperty(CString(_T("Bravo"))));
             // The description arrives through the property list and not through SetDescription,
             // yet must reorder the pair all the same: Beta comes before Bets, Bravo after it.
             x.LoadProperties(props);
         }},
        {"start later on the same day", At(2026, 3, 11, 9), At(2026, 3, 11, 10), At(2026, 3, 11, 10),
         At(2026, 3, 11, 11), _T("Meeting"), _T("Meeting"),
         [](CQVTPAppointment& x, CQVTPAppointment&) { x.SetInterval(At(2026, 3, 11, 12), At(2026, 3, 11, 13)); }},
        {"all day", At(2026, 3, 11, 9), At(2026, 3, 11, 10), At(2026, 3, 11, 10), At(2026, 3, 11, 11),
         _T("Meeting"), _T("Meeting"), [](CQVTPAppointment&, CQVTPAppointment& y) { y.SetAllDay(TRUE); }},
        {"resource", At(2026, 3, 11, 9), At(2026, 3, 11, 10), At(2026, 3, 11, 10), At(2026, 3, 11, 11),
         _T("Meeting"), _T("Meeting"), [](CQVTPAppointment& x, CQVTPAppointment&) { x.SetResourceId(5); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CQVTPPlannerManagerCtrl& ctrl = Make();
        ctrl.SetDate(At(2026, 3, 11, 8));
        CQVTPAppointment* pX = Add(c.xStart, c.xFinish, FALSE, c.xText);
        CQVTPAppointment* pY = Add(c.yStart, c.yFinish, FALSE, c.yText);
        // This first query is essential: it settles the order X, Y, so that the query after the
        // change has an earlier result it could wrongly keep.
        ctrl.QueryAppointments();
        ASSERT_EQ(2, ctrl.GetQueryAppointmentsCount());
        EXPECT_EQ(pX, ctrl.GetQueryedAppointments()[0]);
        EXPECT_EQ(pY, ctrl.GetQueryedAppointments()[1]);

        c.change(*pX, *pY);
        ctrl.QueryAppointments();
        ASSERT_EQ(2, ctrl.GetQueryAppointmentsCount());
        EXPECT_EQ(pY, ctrl.GetQueryedAppointments()[0]);
        EXPECT_EQ(pX, ctrl.GetQueryedAppointments()[1]);
        // And again, with nothing changed since.
        ctrl.QueryAppointments();
        // A repeated query must not fall back to the order from before the change.
        EXPECT_EQ(pY, ctrl.GetQueryedAppointments()[0]);
        EXPECT_EQ(pX, ctrl.GetQueryedAppointments()[1]);
        m_pCtrl->DestroyWindow();
        delete m_pCtrl;
        m_pCtrl = NULL;
    }
}

TEST_F(PlannerControl, SelectionNotificationsAndRefusal)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10));
    m_owner.notices.clear();

    // Any selection is first put to the owner, and an answer of 1 forbids it. SELECT_APPOINTMENT
    // is sent only for a change that took place, hence the count of 0 below.
    m_owner.answers[QVTP_PLANNER_BEFORE_SELECT_APPOINTMENT] = 1;
    ctrl.SelectAppointment(pApp, TRUE, FALSE);
    EXPECT_EQ(ctrl.GetSelectedAppointmentsCount(), 0);
    EXPECT_FALSE(pApp->IsSelected());
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_SELECT_APPOINTMENT), 0);

    m_owner.answers[QVTP_PLANNER_BEFORE_SELECT_APPOINTMENT] = 0;
    ctrl.SelectAppointment(pApp, TRUE, FALSE);
    EXPECT_TRUE(pApp->IsSelected());
    EXPECT_EQ(ctrl.GetFirstSelected(), pApp);
    // Selecting it again changes and tells nothing.
    const size_t nBefore = m_owner.notices.size();
    ctrl.SelectAppointment(pApp, TRUE, FALSE);
    EXPECT_EQ(m_owner.notices.size(), nBefore);

    // Clearing asks nobody.
    m_owner.answers[QVTP_PLANNER_BEFORE_SELECT_APPOINTMENT] = 1;
    ctrl.ClearAppointmentSelection(FALSE);
    EXPECT_FALSE(pApp->IsSelected());
    EXPECT_EQ(m_owner.notices.back().nMessage, QVTP_PLANNER_SELECT_APPOINTMENT);
    // The same message reports both directions; wParam FALSE means the appointment was deselected.
    EXPECT_EQ(m_owner.notices.back().wParam, (WPARAM)FALSE);
}

TEST_F(PlannerControl, RemovalKeptByTheOwnerAndRemoveAllOnEmpty)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10));
    ctrl.SelectAppointment(pApp, TRUE, FALSE);
    // An answer of -1 keeps the appointment: it stays in the storage and in the queried list
    // although its removal was requested.
    m_owner.answers[QVTP_PLANNER_REMOVE_APPOINTMENT] = -1;
    ctrl.RemoveSelectedAppointments();
    EXPECT_EQ(ctrl.GetQueryAppointmentsCount(), 1);
    EXPECT_FALSE(ctrl.GetStorage()->IsEmpty());

    m_owner.answers[QVTP_PLANNER_REMOVE_APPOINTMENT] = 0;
    ctrl.SelectAppointment(ctrl.GetQueryedAppointments()[0], TRUE, FALSE);
    ctrl.RemoveSelectedAppointments();
    EXPECT_TRUE(ctrl.GetStorage()->IsEmpty());
    EXPECT_EQ(ctrl.GetQueryAppointmentsCount(), 0);

    m_owner.notices.clear();
    // Removing everything from an empty planner succeeds, but the owner is not asked, as there is
    // nothing to decide.
    EXPECT_TRUE(ctrl.RemoveAllAppointments());
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_REMOVE_ALL_APPOINTMENTS), 0) << "nothing was stored";
}

TEST_F(PlannerControl, RemovingTwoOccurrencesOfOneSeriesAsksOnceAndRemovesTheSeries)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    // Notifications are off only while the series is added, so the owner has no say in the setup.
    // They must be on again before the removal, whose question is what the test counts.
    ctrl.SetNotifyParent(FALSE);
    ASSERT_TRUE(ctrl.AddAppointment(NewDailySeries(At(2026, 3, 1), 9, 10), FALSE, FALSE));
    ctrl.SetNotifyParent(TRUE);
    ctrl.SetDateInterval(At(2026, 3, 11), At(2026, 3, 12));
    // The series starts on 1 March and has one occurrence a day, so the interval of 11 and 12
    // March yields exactly two, both made from the one stored series.
    ASSERT_EQ(ctrl.GetQueryAppointmentsCount(), 2);
    ctrl.SelectAppointment(ctrl.GetQueryedAppointments()[0], TRUE, FALSE);
    ctrl.SelectAppointment(ctrl.GetQueryedAppointments()[1], TRUE, FALSE);
    m_owner.notices.clear();
    // An answer of 1 takes the whole series away, not just the occurrence asked about. The second
    // selected occurrence then has nothing left to remove, so no second question is sent.
    m_owner.answers[QVTP_PLANNER_REMOVE_APPOINTMENT] = 1;
    ctrl.RemoveSelectedAppointments();
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_REMOVE_APPOINTMENT), 1);
    // An empty storage proves that the series itself went; deleting the two days alone would have
    // left it stored.
    EXPECT_TRUE(ctrl.GetStorage()->IsEmpty());
    EXPECT_EQ(ctrl.GetQueryAppointmentsCount(), 0);
    EXPECT_EQ(ctrl.GetSelectedAppointmentsCount(), 0);
}

TEST_F(PlannerControl, UpdateRefusedLeavesTheStorageAlone)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10));
    m_owner.answers[QVTP_PLANNER_BEFORE_UPDATE_APPOINTMENT] = -1;
    EXPECT_FALSE(ctrl.UpdateAppointment(pApp, pApp->GetStart()));
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_UPDATE_APPOINTMENT), 0);
    m_owner.answers[QVTP_PLANNER_BEFORE_UPDATE_APPOINTMENT] = 0;
    // UpdateAppointment is given the start from before the change, so it has to be saved before
    // SetInterval overwrites it.
    const COleDateTime old = pApp->GetStart();
    pApp->SetInterval(At(2026, 3, 11, 14), At(2026, 3, 11, 15));
    EXPECT_TRUE(ctrl.UpdateAppointment(pApp, old, TRUE, FALSE));
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_UPDATE_APPOINTMENT), 1);
    // Still one entry, now at 14:00: the update moved the appointment in the queried list and left
    // no copy at 9:00.
    ASSERT_EQ(ctrl.GetQueryAppointmentsCount(), 1);
    EXPECT_EQ(Text(ctrl.GetQueryedAppointments()[0]->GetStart()), CString(L"2026-03-11 14:00:00"));
}

TEST_F(PlannerControl, ChangeOperationsNeedNotificationsAndAnOwnerThatAgrees)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    EXPECT_TRUE(ctrl.ChangeOperation(QVTP_PLANNER_CHANGE_CUT));
    EXPECT_FALSE(ctrl.ChangeOperation(QVTP_PLANNER_CHANGE_CUT)) << "already running";
    EXPECT_FALSE(ctrl.ChangeOperation(QVTP_PLANNER_CHANGE_PASTE)) << "another one runs";
    // Operation 0 ends the one that is running. The result is FALSE even though TRUE is passed for
    // success, so the return value says whether an operation was begun, not whether it went well.
    EXPECT_FALSE(ctrl.ChangeOperation(0, TRUE));
    EXPECT_EQ(ctrl.GetChangeOperation(), 0);
    m_owner.answers[QVTP_PLANNER_BEGIN_CHANGE_OPERATION] = 1;
    EXPECT_FALSE(ctrl.ChangeOperation(QVTP_PLANNER_CHANGE_PASTE));
    EXPECT_EQ(ctrl.GetChangeOperation(), 0);
    m_owner.answers[QVTP_PLANNER_BEGIN_CHANGE_OPERATION] = 0;
    // The owner's answer is back to 0 at this point, so this refusal comes from the notifications
    // being off and from nothing else.
    ctrl.SetNotifyParent(FALSE);
    EXPECT_FALSE(ctrl.ChangeOperation(QVTP_PLANNER_CHANGE_PASTE));
    EXPECT_EQ(ctrl.GetChangeOperation(), 0);
}

TEST_F(PlannerControl, ResourceIdOfNewAppointments)
{
    {
        CQVTPPlannerManagerCtrl& ctrl = Make();
        CQVTPAppointment* pApp = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10));
        EXPECT_EQ(pApp->GetResourceId(), 0u) << "a single storage";
        // With a single storage there are no resources to choose from, so the choice is refused
        // and new appointments keep resource 0.
        EXPECT_FALSE(ctrl.SetCurrentResourceId(2));
        ctrl.DestroyWindow();
        delete m_pCtrl;
        m_pCtrl = NULL;
    }
    CQVTPPlannerManagerCtrl& ctrl = Make(nullptr, CSize(600, 500), RUNTIME_CLASS(CQVTPAppointmentMultiStorage));
    ASSERT_TRUE(ctrl.IsMultiStorage());
    // The cast is unchecked; it relies on the IsMultiStorage assertion just before it.
    auto* pMulti = static_cast<CQVTPAppointmentBaseMultiStorage*>(ctrl.GetStorage());
    ASSERT_TRUE(pMulti->AddResource(1, new CQVTPAppointmentStorage, NULL, TRUE));
    ASSERT_TRUE(pMulti->AddResource(2, new CQVTPAppointmentStorage, NULL, TRUE));
    // Only ids added as resources can become current. 0, which is what a single storage uses, is
    // as unknown here as 5.
    EXPECT_FALSE(ctrl.SetCurrentResourceId(0));
    EXPECT_FALSE(ctrl.SetCurrentResourceId(5));
    ASSERT_TRUE(ctrl.SetCurrentResourceId(2));
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10));
    EXPECT_EQ(pApp->GetResourceId(), 2u);
}

TEST_F(PlannerControl, SetDateKeepsTheTimeOfDay)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    // The 8:00 in the argument is dropped. The new date is 9 March at midnight, and the selection
    // stays at 9:00, the hour it had on 11 March.
    ctrl.SetDate(At(2026, 3, 9, 8));
    EXPECT_EQ(Text(ctrl.GetDate()), CString(L"2026-03-09 00:00:00"));
    EXPECT_EQ(Text(ctrl.GetSelectionStart()), CString(L"2026-03-09 09:00:00")) << "the time of day stays";
    DayView().SetSelection(At(2026, 3, 9, 14), At(2026, 3, 9, 14, 59, 59), FALSE);
    m_owner.notices.clear();
    // Going from 9 to 12 March shifts both ends of the selection by three days: 14:00 to 14:59:59
    // stays as it was within the day.
    ctrl.SetDate(At(2026, 3, 12, 8));
    EXPECT_EQ(Text(ctrl.GetSelectionStart()), CString(L"2026-03-12 14:00:00"));
    EXPECT_EQ(Text(ctrl.GetSelectionEnd()), CString(L"2026-03-12 14:59:59"));
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_DATE_CHANGED), 1);
    // Another hour on the day already shown is no change of date, so the count stays at 1.
    ctrl.SetDate(At(2026, 3, 12, 17));
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_DATE_CHANGED), 1) << "the same day";
}

TEST_F(PlannerControl, WorkWeekOnASaturdayMakesItsMondayTheCurrentDate)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    ctrl.SetType(QVTP_PLANNER_TYPE_WORK_WEEK);
    // 14 March is a Saturday, which the work week of 9 to 13 March does not show. The current date
    // therefore moves to a day that is visible, the Monday.
    ctrl.SetDate(At(2026, 3, 14));
    EXPECT_EQ(Text(ctrl.GetDateStart()), CString(L"2026-03-09 00:00:00"));
    EXPECT_EQ(Text(ctrl.GetDate()), CString(L"2026-03-09 00:00:00"));
}

// Switching between the views with a time scale keeps the time selection while the new view
// shows both its ends; coming from the week view, or with an end outside, the selection
// becomes the first working slot (9:00, one hour) of the first day shown. The appointment
// selected before stays selected in every view that shows it.
TEST_F(PlannerControl, TypeSwitchesKeepOrResetTheTimeSelection)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 10), At(2026, 3, 11, 11));
    ctrl.SelectAppointment(pApp, TRUE, FALSE);
    // Puts both ends into one text, so that a single comparison catches a switch that keeps one
    // end and resets the other.
    auto selection = [&ctrl] { return Text(ctrl.GetSelectionStart()) + _T(" - ") + Text(ctrl.GetSelectionEnd()); };

    // Wednesday 14:00 in the day view, then the work week Monday 9 to Friday 13 March.
    DayView().SetSelection(At(2026, 3, 11, 14), At(2026, 3, 11, 14, 59, 59), FALSE);
    ctrl.SetType(QVTP_PLANNER_TYPE_WORK_WEEK, FALSE);
    EXPECT_EQ(Text(ctrl.GetDateStart()), CString(L"2026-03-09 00:00:00"));
    EXPECT_EQ(selection(), CString(L"2026-03-11 14:00:00 - 2026-03-11 14:59:59")) << "inside the work week";
    EXPECT_TRUE(pApp->IsSelected());

    // Tuesday to Thursday selected; the day view shows Wednesday alone: both ends are outside.
    ctrl.GetCurrentView()->SetSelection(At(2026, 3, 10, 14), At(2026, 3, 12, 14, 59, 59), FALSE);
    // The current date is still Wednesday, so the day view opens there and not on the Tuesday
    // where the selection starts.
    ctrl.SetType(QVTP_PLANNER_TYPE_DAY, FALSE);
    EXPECT_EQ(Text(ctrl.GetDateStart()), CString(L"2026-03-11 00:00:00"));
    EXPECT_EQ(selection(), CString(L"2026-03-11 09:00:00 - 2026-03-11 09:59:59")) << "outside the day";

    // Through the week view back to the day: the first working slot, though 14:00 would fit.
    DayView().SetSelection(At(2026, 3, 11, 14), At(2026, 3, 11, 14, 59, 59), FALSE);
    ctrl.SetType(QVTP_PLANNER_TYPE_WEEK, FALSE);
    EXPECT_TRUE(pApp->IsSelected()) << "the week view shows it";
    EXPECT_EQ(ctrl.GetSelectedAppointmentsCount(), 1);
    ctrl.SetType(QVTP_PLANNER_TYPE_DAY, FALSE);
    EXPECT_EQ(Text(ctrl.GetDateStart()), CString(L"2026-03-11 00:00:00"));
    EXPECT_EQ(selection(), CString(L"2026-03-11 09:00:00 - 2026-03-11 09:59:59")) << "from the week view";
    EXPECT_TRUE(pApp->IsSelected());
}

TEST_F(PlannerControl, DateIntervalChoosesTheViewType)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    // A week from the locale's first day.
    const COleDateTime weekStart =
        CQVTPPlannerView::GetWeekStart(At(2026, 3, 11), CQVTPPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    // Both ends of the interval are included, so a start plus 6 days covers seven days.
    ctrl.SetDateInterval(weekStart, COleDateTime(weekStart.m_dt + 6));
    EXPECT_EQ(ctrl.GetType(), (int)QVTP_PLANNER_TYPE_WEEK);
    EXPECT_EQ(Text(ctrl.GetDateStart()), CString(L"2026-03-09 00:00:00")) << "Monday to Sunday";

    // Two days are neither a week nor a month, so the control uses the day view with two day
    // columns.
    ctrl.SetDateInterval(At(2026, 3, 9), At(2026, 3, 10));
    EXPECT_EQ(ctrl.GetType(), (int)QVTP_PLANNER_TYPE_DAY);
    EXPECT_EQ(ctrl.GetViewDuration(), 2);

    ctrl.SetDateInterval(At(2026, 3, 1), At(2026, 3, 31));
    EXPECT_EQ(ctrl.GetType(), (int)QVTP_PLANNER_TYPE_MONTH);

    // The same seven days as in the first case, now with the week view ruled out: they appear as
    // seven columns of the day view.
    ctrl.SetNoWeekSwitch(TRUE);
    ctrl.SetDateInterval(weekStart, COleDateTime(weekStart.m_dt + 6));
    EXPECT_EQ(ctrl.GetType(), (int)QVTP_PLANNER_TYPE_DAY);
    EXPECT_EQ(ctrl.GetViewDuration(), 7);

    ctrl.SetType(QVTP_PLANNER_TYPE_MULTI);
    EXPECT_EQ(ctrl.GetType(), (int)QVTP_PLANNER_TYPE_DAY) << "multi needs a multi storage";
}

TEST_F(PlannerControl, CalendarMarksSelectionAndKeys)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    Add(At(2026, 3, 3, 22), At(2026, 3, 4));        // ends at midnight: one day
    Add(At(2026, 3, 5, 22), At(2026, 3, 6, 1));     // two days
    Add(At(2026, 3, 20), At(2026, 3, 21), TRUE);    // all-day: no mark
    CQVTPCalendar calendar;
    calendar.m_nFirstYear = 2026;
    calendar.m_nFirstMonth = 3;
    // The calendar sits to the right of the planner, which is 600 wide, and is set to March 2026
    // beforehand so that the appointments' days fall in the month it shows.
    ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(610, 0, 850, 200), &m_owner, 9));
    calendar.EnableMultipleSelection(TRUE);
    calendar.RecalcLayout(FALSE);
    // The link works in both directions: the calendar gets its marks and selection from the
    // planner, and holds a pointer back to it for passing on keys.
    ctrl.SetCalendar(&calendar);
    EXPECT_EQ(calendar.m_pPlanner, &ctrl);

    std::vector<double> marked;
    // The comparison below is ordered, so it depends on the map giving its days in ascending
    // order.
    for (const auto& entry : calendar.m_mapMarked)
        marked.push_back(entry.first);
    // 4 March is missing because the first appointment ends exactly at its midnight. The second
    // runs past midnight to 1:00 and so marks both the 5th and the 6th.
    const std::vector<double> expected = {At(2026, 3, 3).m_dt, At(2026, 3, 5).m_dt, At(2026, 3, 6).m_dt};
    EXPECT_EQ(marked, expected);

    // The calendar selects the day the planner shows.
    CList<COleDateTime, const COleDateTime&> lstSelected;
    calendar.GetSelectedDays(lstSelected);
    ASSERT_EQ(lstSelected.GetCount(), 1);
    EXPECT_EQ(Text(lstSelected.GetHead()), CString(L"2026-03-11 00:00:00"));

    m_owner.notices.clear();
    // The key is sent to the calendar's window but must reach the owner as a planner notice, so
    // that one handler serves both windows.
    calendar.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    ASSERT_EQ(m_owner.Count(QVTP_PLANNER_KEYDOWN), 1);
    EXPECT_EQ(m_owner.notices.back().wParam, (WPARAM)VK_DOWN);
    // The calendar is a local object and goes away before the fixture's control. Detaching it
    // first keeps the planner from holding a pointer to a dead calendar.
    ctrl.SetCalendar(NULL);
    EXPECT_EQ(calendar.m_pPlanner, (CQVTPPlannerManagerCtrl*)NULL);
    calendar.DestroyWindow();
}

TEST_F(PlannerControl, ImagesRefuseAWidthOfZeroAndDrawOnlyExistingIndexes)
{
    // The images belong to the class and not to one control. The size of 0 by 0 checked next holds
    // only while none are loaded, which is why InitImages comes after these refusals.
    EXPECT_FALSE(CQVTPPlannerManagerCtrl::SetImages(17062, 0));
    EXPECT_EQ(CQVTPPlannerManagerCtrl::GetImageSize(), CSize(0, 0));
    EXPECT_FALSE(CQVTPPlannerManagerCtrl::SetImages(17062, -16));

    CQVTPPlannerManagerCtrl::InitImages();
    const int nCount = CQVTPPlannerManagerCtrl::GetImageCount();
    ASSERT_GT(nCount, 1);
    EXPECT_EQ(CQVTPPlannerManagerCtrl::GetImageSize(), CSize(16, 16));

    CWindowDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    // Made from the screen and not from the memory DC: a new memory DC holds a monochrome bitmap,
    // and a bitmap compatible with that could not keep the colours compared below.
    bitmap.CreateCompatibleBitmap(&screen, 16, 16);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // Fills the bitmap with an unlikely colour, draws one image and counts the pixels that
    // changed, so 0 means that nothing was drawn.
    auto paintedPixels = [&](int nIndex) {
        dc.FillSolidRect(0, 0, 16, 16, RGB(1, 2, 3));
        CQVTPPlannerManagerCtrl::DrawImage(&dc, CPoint(0, 0), nIndex);
        int n = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                n += dc.GetPixel(x, y) != RGB(1, 2, 3) ? 1 : 0;
        return n;
    };
    EXPECT_GT(paintedPixels(0), 0);
    EXPECT_EQ(paintedPixels(-1), 0);
    // Indexes run from 0 to nCount - 1, so nCount itself is the first one past the end.
    EXPECT_EQ(paintedPixels(nCount), 0);
    // GDI does not delete a bitmap that is still selected into a DC, and the bitmap is destroyed
    // before the DC here because locals go in reverse order.
    dc.SelectObject(pOld);
}

TEST_F(PlannerControl, UpDownIconsAreLoadedByTheConstructor)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    const CSize size = ctrl.GetUpDownIconSize();
    EXPECT_GT(size.cx, 0);
    // The handles belong to the caller, who destroys them after use. Only 0 (up) and 1 (down)
    // exist; any caller must expect NULL for another index, as with 2 below.
    HICON hUp = ctrl.GetUpDownIcon(0), hDown = ctrl.GetUpDownIcon(1);
    EXPECT_NE(hUp, (HICON)NULL);
    EXPECT_NE(hDown, (HICON)NULL);
    EXPECT_EQ(ctrl.GetUpDownIcon(2), (HICON)NULL);
    ::DestroyIcon(hUp);
    ::DestroyIcon(hDown);
}

TEST_F(PlannerControl, PrintoutByViewType)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    struct
    {
        int nType;
        CRuntimeClass* pClass;
    } cases[] = {
        {QVTP_PLANNER_TYPE_DAY, RUNTIME_CLASS(CQVTPPlannerPrintDay)},
        {QVTP_PLANNER_TYPE_WORK_WEEK, RUNTIME_CLASS(CQVTPPlannerPrintWeek)},
        {QVTP_PLANNER_TYPE_WEEK, RUNTIME_CLASS(CQVTPPlannerPrintWeek)},
        {QVTP_PLANNER_TYPE_MONTH, RUNTIME_CLASS(CQVTPPlannerPrintMonth)},
    };
    for (const auto& c : cases)
    {
        ctrl.SetType(c.nType, FALSE);
        // Creates the printout for the current view type, even without print information;
        // OnEndPrinting takes it away again. Without that call the next type in the loop could
        // find the previous printout.
        ctrl.OnPreparePrinting(NULL);
        ASSERT_NE(ctrl.GetPrintout(), (CQVTPPlannerPrint*)NULL);
        EXPECT_EQ(ctrl.GetPrintout()->GetRuntimeClass(), c.pClass) << c.nType;
        ctrl.OnEndPrinting(NULL, NULL);
        EXPECT_EQ(ctrl.GetPrintout(), (CQVTPPlannerPrint*)NULL);
    }
    // Two days switch the planner from the month view left by the loop to a day view of two days,
    // which has a printout class of its own.
    ctrl.SetDateInterval(At(2026, 3, 9), At(2026, 3, 10));
    // The printout takes the dates only with a page to print on.
    CPrintInfo info;
    // Outside a real print job nobody fills in the page rectangle, so the test supplies one, as
    // large as the bitmap below.
    info.m_rectDraw = CRect(0, 0, 200, 200);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap bitmap;
    bitmap.CreateBitmap(200, 200, 1, 32, NULL);
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
    // Called without OnPreparePrinting before it: OnBeginPrinting must create the printout itself
    // when there is none.
    ctrl.OnBeginPrinting(&dc, &info);
    ASSERT_NE(ctrl.GetPrintout(), (CQVTPPlannerPrint*)NULL);
    EXPECT_EQ(ctrl.GetPrintout()->GetRuntimeClass(), RUNTIME_CLASS(CQVTPPlannerPrintDual));
    EXPECT_EQ(Text(ctrl.GetPrintout()->m_dtFirst), CString(L"2026-03-09 00:00:00"));
    ctrl.OnEndPrinting(&dc, &info);
    dc.SelectObject(pOldBitmap);
}

TEST_F(PlannerControl, AccessibleNameValueAndRole)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR bstr = NULL;
    ASSERT_EQ(ctrl.get_accName(self, &bstr), S_OK);
    EXPECT_EQ(CString(bstr), CString(L"Calendar - Day View"));
    ::SysFreeString(bstr);
    EXPECT_EQ(ctrl.get_accName(self, NULL), E_INVALIDARG);

    // The value is the selected range: its day, then both times.
    ASSERT_EQ(ctrl.get_accValue(self, &bstr), S_OK);
    const CString strValue(bstr);
    ::SysFreeString(bstr);
    CString strStart, strEnd;
    // Only the time of day ends up in these texts, so the date used here does not matter. The end
    // is written as 10:00 although the selection stops at 9:59:59: the value names the moment the
    // slot is over.
    CQVTPAppointment::FormatTime(strStart, At(2026, 3, 9, 9), TIME_NOSECONDS, TRUE);
    CQVTPAppointment::FormatTime(strEnd, At(2026, 3, 9, 10), TIME_NOSECONDS, TRUE);
    EXPECT_NE(strValue.Find(strStart + _T(" - ") + strEnd), -1) << (LPCTSTR)strValue;

    VARIANT role;
    EXPECT_EQ(ctrl.get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, (long)ROLE_SYSTEM_STATICTEXT);
    long x, y, cx, cy;
    EXPECT_EQ(ctrl.accLocation(&x, &y, &cx, &cy, self), S_OK);
    // Only the size is checked; the position depends on where the owner's window stands on the
    // screen.
    EXPECT_EQ(cx, 600);
    EXPECT_EQ(cy, 500);
}

// A selected appointment is the focused child: it has a name and answers a hit test with the
// point, but no location; the control's state and the calls it does not serve.
TEST_F(PlannerControl, AccessibleAppointmentChildAndUnservedCalls)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    VARIANT self, child;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    child.vt = VT_I4;
    child.lVal = 1;
    // Preset to -1 so that the zeros expected below must have been written by the call.
    long x = -1, y = -1, cx = -1, cy = -1;
    VARIANT hit;

    // Nothing selected: no location (all zero) and hits land on the control itself.
    EXPECT_EQ(ctrl.accLocation(&x, &y, &cx, &cy, child), S_OK);
    // CRect serves only to compare four numbers at once; cx and cy are a width and a height, not a
    // right and a bottom edge.
    EXPECT_EQ(CRect(x, y, cx, cy), CRect(0, 0, 0, 0));
    ASSERT_EQ(ctrl.accHitTest(300, 200, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, (long)CHILDID_SELF);

    // This lies on Monday 9 March, two days before the day shown. It can be selected all the same,
    // and the accessible child depends on the selection, not on what is visible.
    CQVTPAppointment* pApp = Add(At(2026, 3, 9, 9), At(2026, 3, 9, 10));
    ctrl.SelectAppointment(pApp, TRUE, FALSE);
    ASSERT_EQ(ctrl.GetFirstSelected(), pApp);
    BSTR bstr = NULL;
    ASSERT_EQ(ctrl.get_accName(child, &bstr), S_OK);
    EXPECT_EQ(CString(bstr), CString(L"Appointment"));
    ::SysFreeString(bstr);
    EXPECT_EQ(ctrl.accLocation(&x, &y, &cx, &cy, child), E_NOTIMPL);
    EXPECT_EQ(ctrl.accLocation(NULL, &y, &cx, &cy, self), E_INVALIDARG);
    ASSERT_EQ(ctrl.accHitTest(300, 200, &hit), S_OK);
    // The point is packed into one number, x in the low word and y in the high one: 300 + 200 *
    // 65536 = 13107500.
    EXPECT_EQ(hit.lVal, (long)MAKELONG(300, 200));
    EXPECT_EQ(ctrl.accHitTest(300, 200, NULL), E_INVALIDARG);

    VARIANT state;
    ASSERT_EQ(ctrl.get_accState(self, &state), S_OK);
    EXPECT_EQ(state.vt, VT_I4);
    EXPECT_EQ(state.lVal, 0x44L);  // read-only and focused
    EXPECT_EQ(ctrl.get_accState(self, NULL), E_INVALIDARG);
    // The earlier string is already freed, so the stale pointer is cleared before it is passed on.
    // None of the three calls below delivers a string, so there is nothing to free afterwards.
    bstr = NULL;
    EXPECT_EQ(ctrl.get_accDefaultAction(self, &bstr), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(ctrl.get_accHelp(self, &bstr), S_FALSE);
    EXPECT_EQ(ctrl.get_accKeyboardShortcut(self, &bstr), S_FALSE);
    EXPECT_EQ(ctrl.get_accChild(self, NULL), E_INVALIDARG);
}

TEST_F(PlannerControl, ClockIconIndexes)
{
    // There is one icon for every five minutes, twelve an hour: 13 * 12 + 7 / 5 = 156 + 1 = 157.
    // The last is 23 * 12 + 11 = 287.
    EXPECT_EQ(CQVTPPlannerClockIcons::IndexOf(13, 7), 157);
    EXPECT_EQ(CQVTPPlannerClockIcons::IndexOf(23, 59), 287);
    EXPECT_EQ(CQVTPPlannerClockIcons::IndexOf(0, 0), 0);
    // Minutes need a check of their own: 10 * 12 + 60 / 5 would give 132, the valid index of
    // 11:00.
    EXPECT_EQ(CQVTPPlannerClockIcons::IndexOf(10, 60), -1);
    EXPECT_EQ(CQVTPPlannerClockIcons::IndexOf(24, 0), -1);

    CQVTPPlannerClockIcons icons;
    const CSize size = icons.GetIconSize();
    ASSERT_GT(size.cx, 0);
    CWindowDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, size.cx, size.cy);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // Counts changed pixels as in the image test, but takes the drawing as a function, so that
    // DrawTimeIcon and DrawIcon can share it.
    auto painted = [&](const std::function<void()>& draw) {
        dc.FillSolidRect(0, 0, size.cx, size.cy, RGB(1, 2, 3));
        draw();
        int n = 0;
        for (int yy = 0; yy < size.cy; yy++)
            for (int xx = 0; xx < size.cx; xx++)
                n += dc.GetPixel(xx, yy) != RGB(1, 2, 3) ? 1 : 0;
        return n;
    };
    EXPECT_GT(painted([&] { icons.DrawTimeIcon(&dc, CPoint(0, 0), At(2026, 3, 11, 13, 7)); }), 0);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // A date with invalid status has no time to show, so nothing is drawn, just as for the
    // impossible minute 60 in the next check.
    EXPECT_EQ(painted([&] { icons.DrawTimeIcon(&dc, CPoint(0, 0), invalid); }), 0);
    EXPECT_EQ(painted([&] { icons.DrawIcon(&dc, CPoint(0, 0), 10, 60); }), 0);
    dc.SelectObject(pOld);
}
