// The planner in a toolkit frame as a user drives it: clicks on the multi-resource view's day
// and resource captions and in a resource's all-day area go through the display (SendInput),
// with the application's idle pass after each, and the cases check the resource and the days
// the user then has.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scene_frames.h"
#include "scene_input.h"

#include "QVTPAppointment.h"
#include "QVTPAppointmentStorage.h"
#include "QVTPFrameWnd.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPPopupMenu.h"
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
// reports to it. Ctrl+C and Ctrl+V are its accelerators for Copy and Paste, which go to the
// planner.
class PlannerFrame : public CQVTPFrameWnd
{
public:
    CQVTPPlannerManagerCtrl* m_pPlanner = NULL;
    int m_nResourceChanges = 0;

    BOOL Build(const CRect& rect, CRuntimeClass* pStorage = RUNTIME_CLASS(CQVTPAppointmentMultiStorage))
    {
        if (!Create(NULL, _T("VORNA - planner"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect))
            return FALSE;
        ACCEL keys[] = {{FCONTROL | FVIRTKEY, 'C', ID_EDIT_COPY}, {FCONTROL | FVIRTKEY, 'V', ID_EDIT_PASTE}};
        m_hAccelTable = ::CreateAcceleratorTable(keys, 2);
        m_pPlanner = new CQVTPPlannerManagerCtrl(pStorage);
        m_pPlanner->SetDrawFlags(0, FALSE);
        if (!m_pPlanner->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST))
            return FALSE;
        ShowWindow(SW_SHOW);
        RecalcLayout();
        UpdateWindow();
        return TRUE;
    }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if ((nID == ID_EDIT_COPY || nID == ID_EDIT_PASTE) && nCode == CN_COMMAND && m_pPlanner != NULL)
        {
            if (pHandlerInfo == NULL)
                nID == ID_EDIT_COPY ? m_pPlanner->Copy() : m_pPlanner->Paste();
            return TRUE;
        }
        return CQVTPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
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
        if (m_hAccelTable != NULL)
            ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = NULL;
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
        ASSERT_TRUE(m_pFrame->Build(CRect(0, 0, 900, 650), StorageClass()));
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
    virtual CRuntimeClass* StorageClass() const { return RUNTIME_CLASS(CQVTPAppointmentMultiStorage); }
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

// ---- clicks on appointments -------------------------------------------------------------------

namespace
{
// The day view of Wednesday 11 March over one storage, with "Roll change" from 10:00 to 12:00.
class ScenePlannerClicks : public ScenePlanner
{
protected:
    CRuntimeClass* StorageClass() const override { return RUNTIME_CLASS(CQVTPAppointmentStorage); }
    void SetUp() override
    {
        ScenePlanner::SetUp();
        if (HasFatalFailure())
            return;
        m_pApp = new CQVTPAppointment;
        m_pApp->SetInterval(COleDateTime(2026, 3, 11, 10, 0, 0), COleDateTime(2026, 3, 11, 12, 0, 0));
        m_pApp->SetDescription(_T("Roll change"));
        Planner().SetNotifyParent(FALSE);
        ASSERT_TRUE(Planner().AddAppointment(m_pApp, TRUE, TRUE));
        ASSERT_TRUE(Planner().EnsureVisible(m_pApp, FALSE));
        Input::WaitIdle();
        ASSERT_FALSE(TextRect().IsRectEmpty()) << "the appointment is drawn";
        EmptyClipboard();
    }
    CQVTPPlannerView& View() { return *Planner().GetCurrentView(); }
    CRect TextRect() { return m_pApp->GetTextRect(COleDateTime(0.0)); }
    CWnd* Editor() { return Planner().GetDlgItem(2); }
    // No edit pending: the edit timer is not running (it never started, or it fired).
    BOOL NoEditPending() { return Input::PumpUntil([&] { return View().m_nEditTimer == 0; }); }
    void EmptyClipboard()
    {
        ASSERT_TRUE(::OpenClipboard(m_pFrame->GetSafeHwnd()));
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    static BOOL ClipboardHoldsAppointments()
    {
        const UINT nFormat = CQVTPPlannerManagerCtrl::GetClipboardFormat();
        return nFormat != 0 && ::IsClipboardFormatAvailable(nFormat);
    }
    void CopyWithKeys()
    {
        Input::Chord({VK_CONTROL, 'C'});
        Input::PumpUntil(&ClipboardHoldsAppointments, 2000);
    }

    CQVTPAppointment* m_pApp = NULL; // the planner's storage owns it
};
} // namespace

// The click that selects an appointment opens no editor: the Ctrl+C after it copies the
// appointment. A click on the text of the appointment already selected opens its editor a
// third of the double-click time later (the second click lands outside the double-click
// rectangle, so it is a click of its own).
TEST_F(ScenePlannerClicks, OnlyAClickOnTheSelectedAppointmentOpensItsEditor)
{
    const CRect text = TextRect();
    Input::Click(OnScreen(CPoint(text.left + 10, text.top + 4)));
    ASSERT_TRUE(m_pApp->IsSelected());
    EXPECT_TRUE(NoEditPending());
    EXPECT_EQ(Editor(), (CWnd*)NULL) << "the selecting click opened the editor";
    CopyWithKeys();
    EXPECT_TRUE(ClipboardHoldsAppointments()) << "Ctrl+C did not copy the appointment";

    const CPoint second(text.left + 10 + 3 * ::GetSystemMetrics(SM_CXDOUBLECLK), text.top + 4);
    ASSERT_TRUE(text.PtInRect(second));
    Input::Click(OnScreen(second));
    EXPECT_TRUE(Input::PumpUntil([&] { return Editor() != NULL; })) << "no editor after a click on the selected one";
    ASSERT_NE(Editor(), (CWnd*)NULL);
    EXPECT_EQ(CWnd::GetFocus(), Editor());
}

// A drag of the appointment's bottom edge resizes it and opens no editor, whether the press
// selected the appointment or found it selected; Ctrl+C then copies it.
TEST_F(ScenePlannerClicks, AResizeDragOpensNoEditor)
{
    const struct
    {
        const char* what;
        BOOL bSelectedBefore;
        int nToHour; // the row the edge is dragged to
        const wchar_t* finish;
    } cases[] = {
        {"not selected before", FALSE, 13, L"2026-03-11 14:00:00"},
        {"selected before", TRUE, 15, L"2026-03-11 16:00:00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Planner().ClearAppointmentSelection(TRUE);
        if (c.bSelectedBefore)
            Planner().SelectAppointment(m_pApp, TRUE, TRUE);
        Input::WaitIdle();
        EmptyClipboard();
        const CRect piece = m_pApp->GetDrawRect(COleDateTime(0.0));
        const CPoint edge(piece.left + piece.Width() / 2, piece.bottom - 2);
        ASSERT_EQ(View().HitTest(edge), HitAppointmentBottom);
        const CRect row = View().GetRectFromDate(COleDateTime(2026, 3, 11, c.nToHour, 0, 0));
        ASSERT_FALSE(row.IsRectEmpty());
        Input::Drag(OnScreen(edge), {OnScreen(CPoint(edge.x, row.top + 4))});
        // The drag ends with the release the planner reads from its queue; on a busy machine
        // that may come after the input is played.
        Input::WaitFor([&] { return Text(m_pApp->GetFinish()) == CString(c.finish); });
        EXPECT_STREQ(Text(m_pApp->GetFinish()), c.finish) << "resized";
        EXPECT_TRUE(m_pApp->IsSelected());
        EXPECT_TRUE(NoEditPending());
        EXPECT_EQ(Editor(), (CWnd*)NULL) << "the drag opened the editor";
        CopyWithKeys();
        EXPECT_TRUE(ClipboardHoldsAppointments()) << "Ctrl+C did not copy the appointment";
        Input::Park();
    }
}

// A resize dragged while the planner is busy (the whole drag waits in its queue, the pointer
// already at the end when the press is handled) starts from the edge the user pressed: the
// edge lands on the row where the button went up.
TEST_F(ScenePlannerClicks, AResizeDragMadeWhileBusyStartsAtThePressedEdge)
{
    const struct
    {
        const char* what;
        BOOL bTopEdge;
        int nToHour; // the row the edge is dragged to
        const wchar_t* start;
        const wchar_t* finish;
    } cases[] = {
        {"bottom edge down", FALSE, 14, L"2026-03-11 10:00:00", L"2026-03-11 15:00:00"},
        {"top edge up", TRUE, 9, L"2026-03-11 09:00:00", L"2026-03-11 15:00:00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Planner().ClearAppointmentSelection(TRUE);
        Input::WaitIdle();
        const CRect piece = m_pApp->GetDrawRect(COleDateTime(0.0));
        const CPoint edge(piece.left + piece.Width() / 2, c.bTopEdge ? piece.top + 2 : piece.bottom - 2);
        ASSERT_EQ(View().HitTest(edge), c.bTopEdge ? HitAppointmentTop : HitAppointmentBottom);
        const CRect row = View().GetRectFromDate(COleDateTime(2026, 3, 11, c.nToHour, 0, 0));
        ASSERT_FALSE(row.IsRectEmpty());
        Input::DragAhead(OnScreen(edge), {OnScreen(CPoint(edge.x, row.top + 4))});
        Input::WaitFor([&] { return Text(m_pApp->GetFinish()) == CString(c.finish); });
        EXPECT_STREQ(Text(m_pApp->GetStart()), c.start);
        EXPECT_STREQ(Text(m_pApp->GetFinish()), c.finish) << "resized";
        Input::Park();
    }
}

// ---- copy and paste of a block ------------------------------------------------------------------

namespace
{
// The day view of Wednesday 11 and Thursday 12 March with "Roll change" from 10:00 to 12:00
// and the all-day "Stand 3 service" on the Wednesday.
class ScenePlannerPaste : public ScenePlannerClicks
{
protected:
    void SetUp() override
    {
        ScenePlannerClicks::SetUp();
        if (HasFatalFailure())
            return;
        m_pAllDay = new CQVTPAppointment;
        m_pAllDay->SetAllDay(TRUE);
        m_pAllDay->SetInterval(COleDateTime(2026, 3, 11, 0, 0, 0), COleDateTime(2026, 3, 12, 0, 0, 0));
        m_pAllDay->SetDescription(_T("Stand 3 service"));
        ASSERT_TRUE(Planner().AddAppointment(m_pAllDay, TRUE, TRUE));
        // A paste is a change its owner is told of: refused while the planner tells nobody.
        Planner().SetNotifyParent(TRUE);
        Planner().SetDateInterval(COleDateTime(2026, 3, 11, 0, 0, 0), COleDateTime(2026, 3, 12, 0, 0, 0), TRUE);
        ASSERT_TRUE(Planner().EnsureVisible(m_pApp, FALSE));
        Input::WaitIdle();
    }
    // The middle of the appointment's piece on its first day, on the screen.
    CPoint PieceOf(const CQVTPAppointment* pApp)
    {
        CRect piece = pApp->GetDrawRect(CQVTPPlannerView::DayOf(pApp->GetStart()));
        if (piece.IsRectEmpty())
            piece = pApp->GetDrawRect(COleDateTime(0.0));
        EXPECT_FALSE(piece.IsRectEmpty()) << "the appointment is drawn";
        return OnScreen(piece.CenterPoint());
    }
    // A click on the first appointment, a Ctrl+click on the second, Ctrl+C; then a click on
    // 14:00 of Thursday and Ctrl+V.
    void CopyAndPasteAtThursday2pm(const CQVTPAppointment* pFirst, const CQVTPAppointment* pSecond)
    {
        EmptyClipboard();
        Input::Click(PieceOf(pFirst));
        Input::DragHolding(VK_CONTROL, PieceOf(pSecond), {});
        Input::WaitIdle();
        ASSERT_TRUE(pFirst->IsSelected() && pSecond->IsSelected());
        CopyWithKeys();
        ASSERT_TRUE(ClipboardHoldsAppointments());
        const CRect row = View().GetRectFromDate(COleDateTime(2026, 3, 12, 14, 0, 0));
        ASSERT_FALSE(row.IsRectEmpty());
        Input::Click(OnScreen(CPoint(row.left + 10, row.top + 4)));
        ASSERT_EQ(Text(View().GetSelectionStart()), CString(L"2026-03-12 14:00:00"));
        const size_t nBefore = Stored().size();
        Input::Chord({VK_CONTROL, 'V'});
        ASSERT_TRUE(Input::WaitFor([&] { return Stored().size() == nBefore + 2; })) << "Ctrl+V pasted nothing";
    }
    // Each stored appointment as "all-day|timed start - finish", in order.
    std::vector<std::wstring> Stored()
    {
        CQVTPAppointmentArray arAll;
        Planner().GetStorage()->QueryAllAppointments(arAll);
        std::vector<std::wstring> texts;
        for (INT_PTR i = 0; i < arAll.GetSize(); i++)
            texts.push_back((LPCWSTR)(CString(arAll[i]->IsAllDay() ? _T("all-day ") : _T("timed ")) +
                                      Text(arAll[i]->GetStart()) + _T(" - ") + Text(arAll[i]->GetFinish())));
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    // The appointment stored on Thursday that is or is not all-day, the first found.
    CQVTPAppointment* OnThursday(BOOL bAllDay)
    {
        CQVTPAppointmentArray arAll;
        Planner().GetStorage()->QueryAllAppointments(arAll);
        for (INT_PTR i = 0; i < arAll.GetSize(); i++)
            if (arAll[i]->IsAllDay() == bAllDay && arAll[i]->GetStart().GetDay() == 12)
                return arAll[i];
        return NULL;
    }

    CQVTPAppointment* m_pAllDay = NULL; // the planner's storage owns it
};
} // namespace

// A block led by an all-day appointment lands on the target's day with its times of day: the
// all-day one stays all-day on Thursday, the timed one keeps its 10:00 beside it. Copied and
// pasted at the same place again, the block lands where it already is.
TEST_F(ScenePlannerPaste, ABlockLedByAnAllDayAppointmentKeepsItsPlaces)
{
    CopyAndPasteAtThursday2pm(m_pAllDay, m_pApp);
    const std::vector<std::wstring> once = {
        L"all-day 2026-03-11 00:00:00 - 2026-03-12 00:00:00", L"all-day 2026-03-12 00:00:00 - 2026-03-13 00:00:00",
        L"timed 2026-03-11 10:00:00 - 2026-03-11 12:00:00", L"timed 2026-03-12 10:00:00 - 2026-03-12 12:00:00"};
    EXPECT_EQ(Stored(), once);

    CQVTPAppointment* pPastedAllDay = OnThursday(TRUE);
    CQVTPAppointment* pPastedTimed = OnThursday(FALSE);
    ASSERT_TRUE(pPastedAllDay != NULL && pPastedTimed != NULL);
    ASSERT_TRUE(Planner().EnsureVisible(pPastedTimed, FALSE));
    Input::WaitIdle();
    CopyAndPasteAtThursday2pm(pPastedAllDay, pPastedTimed);
    const std::vector<std::wstring> twice = {
        L"all-day 2026-03-11 00:00:00 - 2026-03-12 00:00:00", L"all-day 2026-03-12 00:00:00 - 2026-03-13 00:00:00",
        L"all-day 2026-03-12 00:00:00 - 2026-03-13 00:00:00", L"timed 2026-03-11 10:00:00 - 2026-03-11 12:00:00",
        L"timed 2026-03-12 10:00:00 - 2026-03-12 12:00:00", L"timed 2026-03-12 10:00:00 - 2026-03-12 12:00:00"};
    EXPECT_EQ(Stored(), twice);
}

// ---- whole days chosen on the caption row and in the all-day area -------------------------------

namespace
{
// The day view of Monday 9 to Wednesday 11 March over one storage, without appointments.
class ScenePlannerDays : public ScenePlanner
{
protected:
    CRuntimeClass* StorageClass() const override { return RUNTIME_CLASS(CQVTPAppointmentStorage); }
    void SetUp() override
    {
        ScenePlanner::SetUp();
        if (HasFatalFailure())
            return;
        Planner().SetDateInterval(COleDateTime(2026, 3, 9, 0, 0, 0), COleDateTime(2026, 3, 11, 0, 0, 0), TRUE);
        Input::WaitIdle();
        ASSERT_EQ(View().GetDayRects().GetSize(), 3);
    }
    CQVTPPlannerViewDay& View() { return *static_cast<CQVTPPlannerViewDay*>(Planner().GetCurrentView()); }
    // The middle of day i's column on the caption row or in the all-day area, on the screen.
    CPoint DayPoint(int i, BOOL bAllDay)
    {
        const CRect day = View().GetDayRects()[i];
        const int y = bAllDay ? View().m_nHeaderHeight + 3 : View().m_nHeaderHeight / 2;
        return OnScreen(CPoint(day.CenterPoint().x, y));
    }
    // The whole-day marks of the three days as "1"/"0".
    CString WholeDays()
    {
        CString marks;
        for (INT_PTR i = 0; i < View().m_arWholeDay.GetSize(); i++)
            marks += View().m_arWholeDay[i] ? _T('1') : _T('0');
        return marks;
    }
};
} // namespace

// A click on a day's caption or in its all-day area selects that whole day; a Shift+click on
// another day selects the days in between from the first, backwards when it lies before;
// a drag along the row does the same. The ends and marks are counted by hand from the days.
TEST_F(ScenePlannerDays, CaptionAndAllDayPressesSelectWholeDays)
{
    enum Gesture
    {
        Click,
        ShiftClick,
        DragTo
    };
    const struct
    {
        const char* what;
        BOOL bAllDay;
        int nFirst;     // the day clicked or pressed first
        Gesture second; // then this gesture
        int nSecond;    // on or to this day
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* marks;
    } cases[] = {
        {"caption click", FALSE, 0, Click, 0, L"2026-03-09 00:00:00", L"2026-03-09 23:59:59", L"100"},
        {"all-day click", TRUE, 1, Click, 1, L"2026-03-10 00:00:00", L"2026-03-10 23:59:59", L"010"},
        {"Shift+click forward", FALSE, 0, ShiftClick, 2, L"2026-03-09 00:00:00", L"2026-03-11 23:59:59", L"111"},
        {"Shift+click backward", FALSE, 2, ShiftClick, 0, L"2026-03-11 23:59:59", L"2026-03-09 00:00:00", L"111"},
        {"Shift+click in the all-day area", TRUE, 1, ShiftClick, 2, L"2026-03-10 00:00:00", L"2026-03-11 23:59:59", L"011"},
        {"caption drag forward", FALSE, 0, DragTo, 1, L"2026-03-09 00:00:00", L"2026-03-10 23:59:59", L"110"},
        {"all-day drag backward", TRUE, 2, DragTo, 0, L"2026-03-11 23:59:59", L"2026-03-09 00:00:00", L"111"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        View().SetSelection(COleDateTime(2026, 3, 11, 9, 0, 0), COleDateTime(2026, 3, 11, 9, 0, 0), TRUE);
        Input::WaitIdle();
        const CPoint first = DayPoint(c.nFirst, c.bAllDay), second = DayPoint(c.nSecond, c.bAllDay);
        switch (c.second)
        {
        case Click:
            Input::Click(first);
            break;
        case ShiftClick:
            Input::Click(first);
            Input::Park();
            Input::DragHolding(VK_SHIFT, second, {});
            break;
        case DragTo:
            Input::Drag(first, {second});
            break;
        }
        Input::WaitFor([&] { return Text(View().GetSelectionEnd()) == CString(c.end); });
        EXPECT_EQ(Text(View().GetSelectionStart()), CString(c.start));
        EXPECT_EQ(Text(View().GetSelectionEnd()), CString(c.end));
        EXPECT_EQ(WholeDays(), CString(c.marks));
        Input::Park();
    }
}

// ---- right clicks, Shift+clicks and the wheel in the time slots ---------------------------------

namespace
{
// A right click at a point on the screen: the button down and up where the pointer is moved.
void RightClick(CPoint pt)
{
    Input::MoveTo(pt);
    Input::Play({[] { Input::SendButton(TRUE, TRUE); }, [] { Input::SendButton(FALSE, TRUE); }});
}

class ScenePlannerSlots : public ScenePlannerClicks
{
protected:
    // A point inside the slot that starts at the time on Wednesday, on the screen.
    CPoint Slot(int nHour, int nMinute = 0)
    {
        const CRect row = View().GetRectFromDate(COleDateTime(2026, 3, 11, nHour, nMinute, 0));
        EXPECT_FALSE(row.IsRectEmpty()) << nHour << ":" << nMinute << " is in view";
        // Right of the appointment's column, which takes the left part of the day.
        return OnScreen(CPoint(row.right - 20, row.top + row.Height() / 2));
    }
    CString Selection() { return Text(View().GetSelectionStart()) + _T(" - ") + Text(View().GetSelectionEnd()); }
    // The middle of the appointment's piece, on the screen.
    CPoint PieceCentre() { return OnScreen(m_pApp->GetDrawRect(COleDateTime(0.0)).CenterPoint()); }
};
} // namespace

// A right click on a slot makes that slot the selection, even inside a larger selection; on an
// appointment not selected it selects that one alone.
TEST_F(ScenePlannerSlots, RightClicksSelectTheSlotOrTheAppointment)
{
    View().SetSelection(COleDateTime(2026, 3, 11, 13, 0, 0), COleDateTime(2026, 3, 11, 15, 59, 59), TRUE);
    Input::WaitIdle();
    RightClick(Slot(14));
    Input::WaitFor([&] { return Selection() == CString(L"2026-03-11 14:00:00 - 2026-03-11 14:59:59"); });
    EXPECT_EQ(Selection(), CString(L"2026-03-11 14:00:00 - 2026-03-11 14:59:59"));
    EXPECT_FALSE(m_pApp->IsSelected());

    Input::Park();
    RightClick(PieceCentre());
    Input::WaitFor([&] { return m_pApp->IsSelected(); });
    EXPECT_TRUE(m_pApp->IsSelected());
    EXPECT_EQ(Planner().GetSelectedAppointmentsCount(), 1);
}

// Shift+click on a slot grows the selection from its start to that slot; Shift+click on an
// appointment selects the appointment and only its slot, not the range up to it.
TEST_F(ScenePlannerSlots, ShiftClickExtendsFromTheStartButNotOntoAnAppointment)
{
    Input::Click(Slot(14));
    ASSERT_TRUE(Input::WaitFor([&] { return Selection() == CString(L"2026-03-11 14:00:00 - 2026-03-11 14:59:59"); }));
    Input::Park();
    Input::DragHolding(VK_SHIFT, Slot(16), {});
    Input::WaitFor([&] { return Selection() == CString(L"2026-03-11 14:00:00 - 2026-03-11 16:59:59"); });
    EXPECT_EQ(Selection(), CString(L"2026-03-11 14:00:00 - 2026-03-11 16:59:59"));

    Input::Park();
    const CPoint piece = PieceCentre();
    CPoint client = piece;
    Planner().ScreenToClient(&client);
    const COleDateTime slot = View().GetDateFromPoint(client);
    Input::DragHolding(VK_SHIFT, piece, {});
    Input::WaitFor([&] { return m_pApp->IsSelected(); });
    EXPECT_TRUE(m_pApp->IsSelected());
    EXPECT_EQ(Text(View().GetSelectionStart()), Text(slot)) << "the slot under the appointment alone";
    EXPECT_EQ(Text(View().GetSelectionEnd()), Text(slot + COleDateTimeSpan(0, 0, 59, 59)));
}

// The wheel scrolls the time area one row per whole notch (120), down for a turn towards the
// user; less than a notch scrolls nothing.
TEST_F(ScenePlannerSlots, WheelScrollsARowPerWholeNotch)
{
    Planner().SetTimeScaleIndex(1); // 48 half-hour rows: more than the window shows
    Input::WaitIdle();
    CQVTPPlannerViewDay& day = static_cast<CQVTPPlannerViewDay&>(View());
    ASSERT_GT(day.m_nScrollTotal, day.m_nScrollPage + 4);
    ASSERT_TRUE(day.OnVScroll(SB_THUMBPOSITION, 10, NULL));
    Input::Click(Slot(12)); // the planner has the focus, as a user's click gives it
    Input::WaitIdle();
    ASSERT_EQ(day.m_nScrollOffset, 10);
    const struct
    {
        int nDelta;
        int nOffsetAfter;
    } cases[] = {{119, 10}, {-240, 12}, {120, 11}, {-119, 11}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nDelta);
        Input::Wheel(c.nDelta);
        Input::WaitFor([&] { return day.m_nScrollOffset == c.nOffsetAfter; }, 2000);
        EXPECT_EQ(day.m_nScrollOffset, c.nOffsetAfter);
    }

    // With a menu of the toolkit open (as an application's context menu over the planner), the
    // wheel leaves the rows where they are; once it is closed the wheel scrolls again.
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_EDIT_COPY, _T("&Copy"));
    auto* pPopup = new CQVTPPopupMenu;
    pPopup->SetTrackMode(TRUE);
    const CPoint at = Slot(12);
    ASSERT_TRUE(pPopup->CreateMenuWindow(m_pFrame, at.x, at.y, hMenu, FALSE, TRUE));
    ::DestroyMenu(hMenu);
    const HWND hPopup = pPopup->GetSafeHwnd();
    Input::WaitIdle();
    ASSERT_EQ(CQVTPPopupMenu::GetActiveMenu(), pPopup);
    Input::Wheel(-120);
    Input::WaitIdle();
    EXPECT_EQ(day.m_nScrollOffset, 11) << "scrolled under an open menu";
    // Wine hands the wheel to the focus, which the menu took; a system that scrolls the window
    // under the pointer hands it to the planner beside the menu.
    const CPoint beside = Slot(13);
    Planner().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(beside.x, beside.y));
    EXPECT_EQ(day.m_nScrollOffset, 11) << "the planner beside an open menu scrolled";
    ::DestroyWindow(hPopup);
    ASSERT_TRUE(Input::WaitFor([] { return CQVTPPopupMenu::GetActiveMenu() == NULL; }));
    ::SetFocus(Planner().GetSafeHwnd());
    Input::Wheel(-120);
    Input::WaitFor([&] { return day.m_nScrollOffset == 12; }, 2000);
    EXPECT_EQ(day.m_nScrollOffset, 12) << "the menu closed";
}
