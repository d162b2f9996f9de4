// Appointments dragged out of and dropped on a planner control or a linked calendar day, the
// drop target's scrolling near the edges, and the control's mouse and key handling around the
// views: the drag threshold, Tab, the swept interval and the context menu.
#include "planner_fixture.h"

#include "QVTPCalendar.h"

#include <algorithm>
#include <string>

using namespace planner_views;

namespace
{
// Drags run here without OLE's modal loop. A static runner stands in for the loop and receives the
// data source, the offered effects and the drop source, and the tests then call the control's own
// drop target directly. Mouse and key input is sent synchronously, so when a helper returns the
// control has already handled it. What ended up in storage is compared as sorted text.
class PlannerDragDrop : public PlannerTest
{
protected:
    void TearDown() override
    {
        // The runner is static, so it outlives the control it was set for. The tests' lambdas
        // capture locals by reference, which are gone by now, so the runner is dropped before the
        // fixture's own cleanup.
        CQVTPPlannerManagerCtrl::SetDragRunner(nullptr);
        PlannerTest::TearDown();
    }
    // The cast is unchecked and holds only while a day view is current. The view is fetched afresh
    // on each call, so no pointer to a replaced view is kept.
    CQVTPPlannerViewDay& View() { return *static_cast<CQVTPPlannerViewDay*>(m_pCtrl->GetCurrentView()); }
    // Gives a client point just inside the slot's top left: 20 pixels in and 2 down, so that even
    // a low row is hit and not its neighbour. A slot scrolled out of view has an empty rectangle
    // and is reported as a failure, though the point is still returned.
    CPoint SlotPoint(const COleDateTime& date)
    {
        const CRect rect = View().GetRectFromDate(date);
        EXPECT_FALSE(rect.IsRectEmpty()) << "slot not shown: " << CStringA(Text(date)).GetString();
        return CPoint(rect.left + 20, rect.top + 2);
    }
    // Sends a mouse message with client coordinates and the button and key flags in wParam.
    void Mouse(UINT message, CPoint point, WPARAM flags)
    {
        // The real cursor is moved to the same spot first, so that code asking for the cursor
        // position agrees with the point in the message.
        CPoint screen = point;
        m_pCtrl->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        m_pCtrl->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
    }
    // Lists the stored appointments as "start finish", with " all-day" added where it applies.
    std::vector<CString> Stored()
    {
        CQVTPAppointmentArray arAll;
        m_pCtrl->GetStorage()->QueryAllAppointments(arAll);
        std::vector<CString> result;
        for (INT_PTR i = 0; i < arAll.GetSize(); i++)
            result.push_back(Text(arAll[i]->GetStart()) + _T(" ") + Text(arAll[i]->GetFinish()) +
                             (arAll[i]->IsAllDay() ? _T(" all-day") : _T("")));
        // Sorting makes the comparison independent of the order in which the storage returns them.
        // The texts begin with year, month and day, so they sort by start time; equal entries stay
        // as duplicates, which the copy cases rely on.
        std::sort(result.begin(), result.end());
        return result;
    }
    // Dispatches what is waiting in the thread's queue and returns when it is empty. Messages
    // posted during a drop are handled here, before a test looks at the notices.
    static void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
    }
    // Drags the data over the point and drops it there with the effect: what the target answers.
    DROPEFFECT DropAt(COleDataObject* pData, CPoint point, DROPEFFECT effect, DWORD dwKeys = 0)
    {
        // The order is that of a real drag: enter, over, drop. The answers to the first two are
        // ignored. The allowed effects are copy and move whatever effect is asked for, so a link
        // drop arrives with an effect outside that list.
        CQVTPPlannerDropTarget& target = m_pCtrl->GetDropTarget();
        target.OnDragEnter(m_pCtrl, pData, dwKeys, point);
        target.OnDragOver(m_pCtrl, pData, dwKeys, point);
        return target.OnDropEx(m_pCtrl, pData, effect, DROPEFFECT_COPY | DROPEFFECT_MOVE, point);
    }
    // The press on an appointment's middle and a move just past the drag threshold: the OLE
    // drag runs through the runner given.
    void DragFrom(CQVTPAppointment* pApp, CQVTPPlannerManagerCtrl::XDragRunner runner)
    {
        // The runner has to be in place before the press, because the mouse move below already
        // starts the drag and calls it synchronously.
        CQVTPPlannerManagerCtrl::SetDragRunner(std::move(runner));
        const CRect P = pApp->GetDrawRect(COleDateTime(0.0));
        // The middle is pressed because a press near the lower edge starts a resize instead, as
        // the resize tests further down do.
        const CPoint press(P.left + 30, P.CenterPoint().y);
        Mouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
        // The drag rectangle reaches about half of SM_CYDRAG to each side, so moving by the full
        // value is outside it. With 4, the press may wander 2 pixels and the move is 4.
        Mouse(WM_MOUSEMOVE, press + CPoint(0, ::GetSystemMetrics(SM_CYDRAG)), MK_LBUTTON);
        Mouse(WM_LBUTTONUP, press + CPoint(0, ::GetSystemMetrics(SM_CYDRAG)), 0);
    }
    // A data object over the source's own data, as the drag loop hands it to a target.
    static void WithData(COleDataSource& source, const std::function<void(COleDataObject*)>& use)
    {
        COleDataObject data;
        // GetInterface adds no reference and FALSE tells the data object not to release one, so
        // the source stays the owner. The object handed to the callback must not be kept after it
        // returns.
        data.Attach(static_cast<IDataObject*>(source.GetInterface(&IID_IDataObject)), FALSE);
        use(&data);
    }
};

// Monday 9 March, 14:20-15:20.
struct CMondayTimed : CQVTPAppointment
{
    CMondayTimed()
    {
        SetInterval(At(2026, 3, 9, 14, 20), At(2026, 3, 9, 15, 20));
        SetDescription(_T("Timed"));
    }
};
} // namespace

// ---- drops from another window --------------------------------------------------------------

TEST_F(PlannerDragDrop, ForeignDropLandsAtThePointInItsOwnOperation)
{
    Make(nullptr, CSize(600, 1200));
    CMondayTimed timed;
    CPlannerData data({&timed});
    // Cleared after the control is set up, so that the first notice recorded belongs to the drop.
    m_owner.notices.clear();
    EXPECT_EQ(DropAt(data.Get(), SlotPoint(At(2026, 3, 11, 10)), DROPEFFECT_MOVE), (DROPEFFECT)DROPEFFECT_MOVE);
    Pump();
    // The start was 20 minutes past the hour, and that offset survives the drop: on the 10:00 slot
    // 14:20 becomes 10:20. The length of one hour is kept, which gives 11:20.
    const std::vector<CString> expected = {_T("2026-03-11 10:20:00 2026-03-11 11:20:00")};
    EXPECT_EQ(Stored(), expected);
    // Operation 0 and a zero drop date mean that the drop has cleaned up its state; anything left
    // over would affect the next operation.
    EXPECT_EQ(m_pCtrl->GetChangeOperation(), 0);
    EXPECT_TRUE(CQVTPPlannerView::IsZeroDate(m_pCtrl->GetDropDate()));
    // An assertion that stops the test, since front() and back() on an empty vector are undefined.
    ASSERT_GE(m_owner.notices.size(), 2u);
    EXPECT_EQ(m_owner.notices.front().nMessage, QVTP_PLANNER_BEGIN_CHANGE_OPERATION);
    EXPECT_EQ(m_owner.notices.front().wParam, (WPARAM)QVTP_PLANNER_CHANGE_DROP);
    EXPECT_EQ(m_owner.notices.back().nMessage, QVTP_PLANNER_END_CHANGE_OPERATION);
    EXPECT_EQ(m_owner.notices.back().lParam, TRUE);
    // The time selection covers the dropped appointment's hour rows (10:20-11:20: 10 and 11).
    EXPECT_EQ(CStringA(Text(View().GetSelectionStart())), "2026-03-11 10:00:00");
    EXPECT_EQ(CStringA(Text(View().GetSelectionEnd())), "2026-03-11 11:59:59");
}

// Each reason for refusal gets a new control. The drop must answer no effect, store nothing and
// leave no operation open; afterwards a sound drop on the same control must succeed, which shows
// that the refusal left nothing blocked.
TEST_F(PlannerDragDrop, RefusedDropsChangeNothing)
{
    enum Refusal { LinkEffect, ReadOnly, NotificationsOff, OwnerRefusesBegin, TextOnly, CountBeyondData };
    for (Refusal refusal : {LinkEffect, ReadOnly, NotificationsOff, OwnerRefusesBegin, TextOnly, CountBeyondData})
    {
        SCOPED_TRACE(refusal);
        Make(nullptr, CSize(600, 1200));
        m_owner.answers.clear();
        CMondayTimed timed;
        CPlannerData good({&timed});
        CPlannerData text;
        // The announced count exceeds the appointments in the data, so the reader has to notice
        // the end of the data and give up the whole drop: the one appointment that is there is not
        // stored either.
        CPlannerData hollow({&timed}, 1000000); // a million announced, one there
        COleDataObject* pData = refusal == TextOnly ? text.Get() : refusal == CountBeyondData ? hollow.Get() : good.Get();
        if (refusal == ReadOnly)
            m_pCtrl->SetReadOnly(TRUE);
        if (refusal == NotificationsOff)
            m_pCtrl->SetNotifyParent(FALSE);
        // An answer other than 0 to the begin notice is the owner's veto on the change.
        if (refusal == OwnerRefusesBegin)
            m_owner.answers[QVTP_PLANNER_BEGIN_CHANGE_OPERATION] = 1;
        const DROPEFFECT effect = refusal == LinkEffect ? DROPEFFECT_LINK : DROPEFFECT_MOVE;
        EXPECT_EQ(DropAt(pData, SlotPoint(At(2026, 3, 11, 10)), effect), (DROPEFFECT)DROPEFFECT_NONE);
        EXPECT_TRUE(Stored().empty());
        EXPECT_EQ(m_pCtrl->GetChangeOperation(), 0);
        EXPECT_TRUE(CQVTPPlannerView::IsZeroDate(m_pCtrl->GetDropDate()));
        // The next drop of sound data goes through.
        m_pCtrl->SetReadOnly(FALSE);
        // The settings for read-only and notifications and the owner's answers are put back
        // whatever the case was, so the second drop differs from the first only in having no
        // reason to be refused.
        m_pCtrl->SetNotifyParent(TRUE);
        m_owner.answers.clear();
        EXPECT_EQ(DropAt(good.Get(), SlotPoint(At(2026, 3, 11, 10)), DROPEFFECT_MOVE), (DROPEFFECT)DROPEFFECT_MOVE);
        EXPECT_EQ(Stored().size(), 1u);
        m_pCtrl->DestroyWindow();
        delete m_pCtrl;
        // The next round makes a new control, and a failure in between must not leave a pointer to
        // the deleted one.
        m_pCtrl = NULL;
    }
}

TEST_F(PlannerDragDrop, TheAllDayAreaMakesAllDayAndTheHoursMakeTimed)
{
    Make(nullptr, CSize(600, 1200));
    CMondayTimed timed;
    CQVTPAppointment allDay;
    allDay.SetInterval(At(2026, 3, 5), At(2026, 3, 6));
    allDay.SetAllDay(TRUE);
    CPlannerData timedData({&timed});
    CPlannerData allDayData({&allDay});
    // Two pixels below the day header lies the all-day area. The first rectangle belongs to the
    // first day shown, here 11 March, as the expected result tells.
    const CPoint allDayArea(View().GetDayRects()[0].left + 20, View().m_nHeaderHeight + 2);
    EXPECT_EQ(DropAt(timedData.Get(), allDayArea, DROPEFFECT_COPY), (DROPEFFECT)DROPEFFECT_COPY);
    EXPECT_EQ(DropAt(allDayData.Get(), SlotPoint(At(2026, 3, 11, 15)), DROPEFFECT_COPY), (DROPEFFECT)DROPEFFECT_COPY);
    // Neither keeps its old length. The 14:20-15:20 appointment becomes all-day with start and
    // finish both at midnight of the 11th, and the all-day one from 5 March becomes timed,
    // starting and finishing at 15:00.
    const std::vector<CString> expected = {_T("2026-03-11 00:00:00 2026-03-11 00:00:00 all-day"),
                                           _T("2026-03-11 15:00:00 2026-03-11 15:00:00")};
    EXPECT_EQ(Stored(), expected);
}

// ---- drags out of the control ----------------------------------------------------------------------

TEST_F(PlannerDragDrop, OwnDragsMoveCopyOrLeaveTheAppointment)
{
    // The appointment lies at 10:00-11:00 in each case. A move replaces it, so one entry is
    // expected; a copy adds to it, so two are. A move to where it already is changes nothing and
    // must answer no effect, while a copy there is a real change and leaves two equal entries.
    struct Case
    {
        const char* pszName;
        DROPEFFECT effect;
        int nHours; // drop point: hours after the pressed slot
        DROPEFFECT expectedResult;
        std::vector<CString> expected;
    } cases[] = {
        {"move two hours later", DROPEFFECT_MOVE, 2, DROPEFFECT_MOVE, {_T("2026-03-11 12:00:00 2026-03-11 13:00:00")}},
        {"move onto itself", DROPEFFECT_MOVE, 0, DROPEFFECT_NONE, {_T("2026-03-11 10:00:00 2026-03-11 11:00:00")}},
        {"copy onto itself",
         DROPEFFECT_COPY,
         0,
         DROPEFFECT_COPY,
         {_T("2026-03-11 10:00:00 2026-03-11 11:00:00"), _T("2026-03-11 10:00:00 2026-03-11 11:00:00")}},
        {"copy an hour earlier",
         DROPEFFECT_COPY,
         -1,
         DROPEFFECT_COPY,
         {_T("2026-03-11 09:00:00 2026-03-11 10:00:00"), _T("2026-03-11 10:00:00 2026-03-11 11:00:00")}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Make(nullptr, CSize(600, 1200));
        CQVTPAppointment* pApp = Add(At(2026, 3, 11, 10), At(2026, 3, 11, 11));
        m_owner.notices.clear();
        DWORD dwOffered = 0;
        DROPEFFECT result = 0;
        // The lambda plays the part of the OLE loop: it checks the state during the drag, drops
        // the data back on the same control and returns the effect, from which the control
        // finishes the drag.
        DragFrom(pApp, [&](COleDataSource& source, DWORD dwEffects, COleDropSource* pDropSource) {
            dwOffered = dwEffects;
            EXPECT_EQ(pDropSource, &m_pCtrl->GetDropSource());
            EXPECT_TRUE(m_pCtrl->IsDragDrop());
            WithData(source, [&](COleDataObject* pData) {
                // The drop point is counted from the slot the drag began in, since the appointment
                // moves by the distance between the two. Two hours after the pressed slot takes
                // 10:00 to 12:00 wherever inside the appointment the press was.
                const COleDateTime pressed = View().m_dtDragStart;
                result = DropAt(pData, SlotPoint(pressed + COleDateTimeSpan(0, c.nHours, 0, 0)), c.effect,
                                c.effect == DROPEFFECT_COPY ? MK_CONTROL : 0);
            });
            return result;
        });
        Pump();
        EXPECT_EQ(dwOffered, (DWORD)(DROPEFFECT_SCROLL | DROPEFFECT_COPY | DROPEFFECT_MOVE));
        EXPECT_EQ(result, c.expectedResult);
        EXPECT_EQ(Stored(), c.expected);
        // Once the runner has returned, both the drag flag and the change operation must be reset,
        // including when the drop had no effect.
        EXPECT_FALSE(m_pCtrl->IsDragDrop());
        EXPECT_EQ(m_pCtrl->GetChangeOperation(), 0);
        // A drop that took effect brings one such notice more than a drag that changed nothing.
        EXPECT_EQ(m_owner.Count(QVTP_PLANNER_UPDATED_ALL_APPOINTMENTS), c.expectedResult != DROPEFFECT_NONE ? 2 : 1);
        m_pCtrl->DestroyWindow();
        delete m_pCtrl;
        m_pCtrl = NULL;
    }
}

// A drag is still allowed, since copying leaves the source alone; just the move is missing from
// the offer. If no drag started, dwOffered would stay 0 and the comparison would fail.
TEST_F(PlannerDragDrop, AReadOnlyControlOffersCopyOnly)
{
    Make(nullptr, CSize(600, 1200));
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 10), At(2026, 3, 11, 11));
    m_pCtrl->SetReadOnly(TRUE);
    DWORD dwOffered = 0;
    DragFrom(pApp, [&](COleDataSource&, DWORD dwEffects, COleDropSource*) {
        dwOffered = dwEffects;
        return (DROPEFFECT)DROPEFFECT_NONE;
    });
    EXPECT_EQ(dwOffered, (DWORD)(DROPEFFECT_SCROLL | DROPEFFECT_COPY));
}

namespace
{
// A pixel of a cursor's image: 'X' black, 'o' white, ' ' transparent (the AND mask set).
char CursorPixel(HCURSOR hCursor, int x, int y)
{
    // GetIconInfo creates new bitmaps that the caller must delete, the mask and, for a colour
    // cursor, the colour image. The '?' for a missing or destroyed cursor matches no expected
    // pixel.
    ICONINFO info = {};
    if (hCursor == NULL || !::GetIconInfo(hCursor, &info))
        return '?';
    BITMAP mask = {};
    ::GetObject(info.hbmMask, sizeof(mask), &mask);
    HDC hDC = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, info.hbmMask);
    // Read while the mask is selected, since the colour bitmap may replace it in the DC below. A
    // set AND bit reads as white, which is not zero.
    const BOOL bTransparent = (::GetPixel(hDC, x, y) & 0xFFFFFF) != 0;
    BOOL bWhite;
    // A monochrome cursor has no colour bitmap; its mask is twice as high as the cursor. In a
    // 32-pixel cursor the mask has 64 rows, so the XOR bit of (5, 16) is found at (5, 48).
    if (info.hbmColor == NULL)  // monochrome: the AND mask above the XOR mask
        bWhite = (::GetPixel(hDC, x, y + mask.bmHeight / 2) & 0xFFFFFF) != 0;
    else
    {
        ::SelectObject(hDC, info.hbmColor);
        bWhite = (::GetPixel(hDC, x, y) & 0xFFFFFF) != 0;
    }
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::DeleteObject(info.hbmMask);
    // The bitmaps are deleted after the old object is back in the DC, because GDI does not delete
    // a bitmap that is still selected.
    if (info.hbmColor != NULL)
        ::DeleteObject(info.hbmColor);
    // Transparency is decided first: where the AND bit is set, the colour is not looked at.
    return bTransparent ? ' ' : bWhite ? 'o' : 'X';
}
} // namespace

// During a drag the drop source holds the toolkit's move and copy cursors and shows them for
// those effects; afterwards it has destroyed them. The images are those drawn for them: an
// appointment box under the arrow, the copy cursor's plus box at its lower right.
TEST_F(PlannerDragDrop, TheDragShowsTheToolkitsMoveAndCopyCursors)
{
    Make(nullptr, CSize(600, 1200));
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 10), At(2026, 3, 11, 11));
    CQVTPPlannerDropSource& dropSource = m_pCtrl->GetDropSource();
    ASSERT_EQ(dropSource.m_hCursorMove, (HCURSOR)NULL) << "nothing loaded before a drag";
    HCURSOR hMove = NULL, hCopy = NULL;
    // The table holds pointers to the two handles, not their values, because the cursors are not
    // loaded until the drag runs and the lambda fills the handles in.
    const struct
    {
        DROPEFFECT effect;
        HCURSOR* phShown;
        const char* pixels;  // at the tip (0, 0), the box's frame (5, 16), inside it (10, 18), the plus (25, 25)
    } cases[] = {
        {DROPEFFECT_MOVE, &hMove, "XXo "},
        {DROPEFFECT_COPY, &hCopy, "XXoX"},
    };
    DragFrom(pApp, [&](COleDataSource&, DWORD, COleDropSource* pDropSource) {
        hMove = dropSource.m_hCursorMove;
        hCopy = dropSource.m_hCursorCopy;
        EXPECT_NE(hMove, (HCURSOR)NULL);
        EXPECT_NE(hCopy, (HCURSOR)NULL);
        // The arrow is set before each effect, so a cursor left from the previous one cannot pass
        // for the result. It is set again after the loop, so that neither of the two cursors is
        // the current one when they are destroyed.
        for (const auto& c : cases)
        {
            ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
            // S_OK tells OLE that the source has set a cursor itself; for its default cursors OLE
            // would expect a different code.
            EXPECT_EQ(pDropSource->GiveFeedback(c.effect), S_OK) << c.effect;
            const HCURSOR hShown = ::GetCursor();
            EXPECT_EQ(hShown, *c.phShown) << c.effect;
            // The fourth pixel tells the two apart: nothing is drawn at (25, 25) in the move
            // cursor, while the copy cursor has its plus box there.
            const std::string pixels = {CursorPixel(hShown, 0, 0), CursorPixel(hShown, 5, 16),
                                        CursorPixel(hShown, 10, 18), CursorPixel(hShown, 25, 25)};
            EXPECT_EQ(pixels, std::string(c.pixels)) << c.effect;
        }
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        return (DROPEFFECT)DROPEFFECT_NONE;
    });
    EXPECT_EQ(dropSource.m_hCursorMove, (HCURSOR)NULL);
    EXPECT_EQ(dropSource.m_hCursorCopy, (HCURSOR)NULL);
    ICONINFO info = {};
    // The handles were copied during the drag. That the members are NULL shows no more than that
    // they were reset; a failing GetIconInfo shows that the cursors themselves are gone.
    EXPECT_FALSE(::GetIconInfo(hMove, &info)) << "the move cursor was destroyed";
    EXPECT_FALSE(::GetIconInfo(hCopy, &info)) << "the copy cursor was destroyed";
}

// A move smaller than the system drag rectangle around the press (half of it to each side)
// never starts a drag.
TEST_F(PlannerDragDrop, TheDragStartsOutsideTheSystemDragRectangle)
{
    const int cx = ::GetSystemMetrics(SM_CXDRAG);
    struct Case
    {
        int dx;
        bool bDrag;
    } cases[] = {{0, false}, {-(cx / 2), false}, {cx - cx / 2 - 1, false}, {-(cx / 2) - 1, true}, {cx - cx / 2, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dx);
        Make(nullptr, CSize(600, 1200));
        CQVTPAppointment* pApp = Add(At(2026, 3, 11, 10), At(2026, 3, 11, 11));
        int nDrags = 0;
        // This runner just counts and answers no effect, so the appointment stays in place.
        CQVTPPlannerManagerCtrl::SetDragRunner([&](COleDataSource&, DWORD, COleDropSource*) {
            ++nDrags;
            return (DROPEFFECT)DROPEFFECT_NONE;
        });
        const CRect P = pApp->GetDrawRect(COleDateTime(0.0));
        const CPoint press(P.left + 30, P.CenterPoint().y);
        Mouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, press + CPoint(c.dx, 0), MK_LBUTTON);
        EXPECT_EQ(nDrags, c.bDrag ? 1 : 0);
        // Without the button down nothing starts either.
        Mouse(WM_MOUSEMOVE, press + CPoint(40, 0), 0);
        // 40 pixels would be far enough, but the flags say that no button is held. The count must
        // therefore stay as it was, at 1 where the first move had started a drag.
        EXPECT_EQ(nDrags, c.bDrag ? 1 : 0);
        Mouse(WM_LBUTTONUP, press, 0);
        m_pCtrl->DestroyWindow();
        delete m_pCtrl;
        m_pCtrl = NULL;
    }
}

// ---- scrolling while dragging near the edges ------------------------------------------------------

namespace
{
// The clock the drop target reads during the scrolling test. The test sets it by hand, so delays
// are exact and nothing has to wait.
DWORD g_dwTick = 0;
DWORD AFXAPI TestTick()
{
    return g_dwTick;
}
} // namespace

TEST_F(PlannerDragDrop, DraggingNearTheTopScrollsAfterTheDelayThenEveryInterval)
{
    // These are static members of the MFC class, shared by the drop targets in the process. They
    // are saved here and put back at the end, and fixed values make the steps below independent of
    // the system's settings.
    const int nInset = COleDropTarget::nScrollInset;
    const UINT nDelay = COleDropTarget::nScrollDelay, nInterval = COleDropTarget::nScrollInterval;
    COleDropTarget::nScrollInset = 11;
    COleDropTarget::nScrollDelay = 50;
    COleDropTarget::nScrollInterval = 50;
    const AFX_TICK_SOURCE pfnOld = AfxSetDragScrollTickSource(&TestTick);

    Make(nullptr, CSize(600, 300));
    // The low window cannot show the whole day, and starting at row 8 leaves room to scroll
    // upwards.
    ASSERT_TRUE(View().OnVScroll(SB_THUMBPOSITION, 8, NULL));
    CQVTPPlannerDropTarget& target = m_pCtrl->GetDropTarget();
    const CRect rect = m_pCtrl->GetViewRect();
    // Three pixels below the view's top lies within the inset of 11, which makes it a scrolling
    // point.
    const CPoint top(rect.CenterPoint().x, rect.top + 3);
    struct Step
    {
        DWORD dwTick;
        CPoint point;
        DWORD dwKeys;
        DROPEFFECT effect;
        int nOffset;
    } steps[] = {
        {1000, top, 0, DROPEFFECT_SCROLL | DROPEFFECT_MOVE, 8},          // the delay starts
        {1050, top, 0, DROPEFFECT_SCROLL | DROPEFFECT_MOVE, 8},          // 50 ms: not yet
        {1051, top, MK_CONTROL, DROPEFFECT_SCROLL | DROPEFFECT_COPY, 7}, // a row up
        {1101, top, 0, DROPEFFECT_SCROLL | DROPEFFECT_MOVE, 7},
        {1102, top, 0, DROPEFFECT_SCROLL | DROPEFFECT_MOVE, 6},          // every 50 ms after
        {1200, rect.CenterPoint(), 0, DROPEFFECT_NONE, 6},               // inside: no scrolling
        {1300, CPoint(rect.left + 3, rect.CenterPoint().y), 0, DROPEFFECT_NONE, 6}, // the left border
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.dwTick);
        g_dwTick = s.dwTick;
        EXPECT_EQ(target.OnDragScroll(m_pCtrl, s.dwKeys, s.point), s.effect);
        EXPECT_EQ(View().m_nScrollOffset, s.nOffset);
    }
    // The value for no scroll in progress: the last two points, in the middle and at the left
    // border, have ended it.
    EXPECT_EQ(target.GetScrollCode(), 0xFFFFu);

    AfxSetDragScrollTickSource(pfnOld);
    COleDropTarget::nScrollInset = nInset;
    COleDropTarget::nScrollDelay = nDelay;
    COleDropTarget::nScrollInterval = nInterval;
}

// ---- a linked calendar ------------------------------------------------------------------------------

TEST_F(PlannerDragDrop, ACalendarDayTakesTheAppointments)
{
    Make(nullptr, CSize(600, 1200));
    CQVTPCalendar calendar;
    ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(610, 0, 890, 240), &m_owner, 9));
    calendar.SetDate(At(2026, 3, 13));
    // Linking is what gives the calendar its drop target; the test takes the target from the
    // calendar, not from the planner.
    m_pCtrl->SetCalendar(&calendar);
    ASSERT_TRUE(calendar.GetDropTarget() != NULL);
    CQVTPPlannerDropTarget& target = *calendar.GetDropTarget();

    // Friday 13 March on the calendar, found by its hit test; and a point on no day.
    CPoint friday(-1, -1), nowhere(-1, -1);
    CRect rectFriday;
    CRect client;
    calendar.GetClientRect(&client);
    // The calendar's layout is not assumed; its client area is searched in steps of 2 pixels. The
    // negative start values mark a point as not found yet, so the first match of each kind is
    // kept.
    for (int y = client.top; y < client.bottom; y += 2)
        for (int x = client.left; x < client.right; x += 2)
        {
            int nAdjacent = 0;
            CRect rectCell;
            // The hit test answers a zero date for a point on no day and also returns the cell's
            // rectangle, which is compared with the drag frame below.
            const COleDateTime day = calendar.HitTestDay(CPoint(x, y), nAdjacent, &rectCell);
            if (friday.x < 0 && day.GetStatus() == COleDateTime::valid && day.m_dt != 0.0 &&
                Text(day) == CString(L"2026-03-13 00:00:00"))
                friday = CPoint(x, y), rectFriday = rectCell;
            if (nowhere.x < 0 && day.m_dt == 0.0)
                nowhere = CPoint(x, y);
        }
    ASSERT_GE(friday.x, 0) << "Friday not shown";
    ASSERT_GE(nowhere.x, 0);

    CMondayTimed timed;
    CPlannerData data({&timed});
    CPlannerData text;
    // The frame around the day under the cursor is the drop's feedback: it appears on entering and
    // must be gone after leaving. Ctrl asks for a copy, no key for a move.
    EXPECT_EQ(target.OnDragEnter(&calendar, data.Get(), MK_CONTROL, friday), (DROPEFFECT)DROPEFFECT_COPY);
    EXPECT_EQ(calendar.GetDragFrame(), rectFriday);
    EXPECT_EQ(target.OnDragOver(&calendar, data.Get(), 0, friday), (DROPEFFECT)DROPEFFECT_MOVE);
    EXPECT_EQ(target.OnDragOver(&calendar, text.Get(), 0, friday), (DROPEFFECT)DROPEFFECT_NONE) << "no planner data";
    target.OnDragLeave(&calendar);
    EXPECT_TRUE(calendar.GetDragFrame().IsRectEmpty());

    // A point on no day gives no target date, so the drop is refused and nothing may be stored.
    EXPECT_EQ(target.OnDropEx(&calendar, data.Get(), DROPEFFECT_MOVE, DROPEFFECT_MOVE, nowhere),
              (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_TRUE(Stored().empty());
    // On Friday: the appointment keeps its time of day, the planner shows that day.
    EXPECT_EQ(target.OnDropEx(&calendar, data.Get(), DROPEFFECT_MOVE, DROPEFFECT_MOVE, friday),
              (DROPEFFECT)DROPEFFECT_MOVE);
    // Only the date is replaced: Monday 14:20-15:20 becomes Friday 14:20-15:20. In the planner's
    // hour rows the slot under the cursor would have set the hour as well.
    const std::vector<CString> expected = {_T("2026-03-13 14:20:00 2026-03-13 15:20:00")};
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(Text(m_pCtrl->GetDate()).Left(10), CString(L"2026-03-13"));
    EXPECT_EQ(m_pCtrl->GetChangeOperation(), 0);
    // The calendar is a local of this test and is gone before the fixture's cleanup reaches the
    // planner, so the link has to be cut first.
    m_pCtrl->SetCalendar(NULL);
    calendar.DestroyWindow();
}

// ---- keys and the mouse around the views -------------------------------------------------------------

TEST_F(PlannerDragDrop, TabWalksThroughTheAppointmentsThenSelectsNone)
{
    Make(nullptr, CSize(600, 1200));
    CQVTPAppointment* pA = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10));
    CQVTPAppointment* pB = Add(At(2026, 3, 11, 11), At(2026, 3, 11, 12));
    CQVTPAppointment* pC = Add(At(2026, 3, 11, 13), At(2026, 3, 11, 14));
    // The order is by start time. After the last appointment one Tab selects nothing, and the next
    // begins again at the first.
    const CQVTPAppointment* order[] = {pA, pB, pC, NULL, pA};
    for (const CQVTPAppointment* pExpected : order)
    {
        m_pCtrl->SendMessage(WM_KEYDOWN, VK_TAB, 1);
        EXPECT_EQ(m_pCtrl->GetFirstSelected(), pExpected);
        EXPECT_LE(m_pCtrl->GetSelectedAppointmentsCount(), 1);
    }
    // Of several selected only the last stays.
    m_pCtrl->SelectAppointment(pB, TRUE, FALSE);
    m_pCtrl->SelectAppointment(pC, TRUE, FALSE);
    m_pCtrl->SendMessage(WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(m_pCtrl->GetSelectedAppointmentsCount(), 1);
    EXPECT_EQ(m_pCtrl->GetFirstSelected(), pC);
}

namespace
{
// A document view hosting a planner: records the swept intervals and context menus it gets.
class CRecordingView : public CQVTPPlannerManagerView
{
public:
    std::vector<CString> intervals;
    std::vector<CPoint> menus;
    void OnSelectTimeInterval(const COleDateTime& start, const COleDateTime& end) override
    {
        intervals.push_back(Text(start) + _T(" - ") + Text(end));
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU)
        {
            // Coordinates are signed: the casts to short keep the -1 of a keyboard menu, and
            // positions left of or above the main screen, from turning into large positive
            // numbers.
            menus.push_back(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
            return 0;
        }
        return CQVTPPlannerManagerView::WindowProc(message, wParam, lParam);
    }
    // An MFC view deletes itself here by default. These hosts live on the stack, so that must not
    // happen.
    void PostNcDestroy() override {}
};

// Any other parent: records context menus that reach it.
class CMenuWatcher : public CWnd
{
public:
    int nMenus = 0;
    // The message is swallowed after counting, because the default handling would pass it on to
    // the next parent.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU)
        {
            ++nMenus;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
} // namespace

TEST_F(PlannerDragDrop, ASweepIsReportedToTheHostingViewWithTheLastStep)
{
    CRecordingView host;
    ASSERT_TRUE(host.Create(NULL, _T("host"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 1200), &m_owner, 11));
    // The control is created by hand because it needs the host as its parent and half-hour slots.
    // The time scale is set before the window exists, without a redraw.
    m_pCtrl = new CQVTPPlannerManagerCtrl;
    m_pCtrl->SetDrawFlags(0, FALSE);
    m_pCtrl->SetTimeScaleIndex(1, FALSE);
    ASSERT_TRUE(m_pCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 1200), &host, 7));

    // A click without moving reports nothing.
    Mouse(WM_LBUTTONDOWN, SlotPoint(At(2026, 3, 11, 9)), MK_LBUTTON);
    // Press and release in the same slot are a click, not a sweep, although the click selects that
    // slot.
    Mouse(WM_LBUTTONUP, SlotPoint(At(2026, 3, 11, 9)), 0);
    EXPECT_TRUE(host.intervals.empty());
    // 9:00 to the 10:00 slot with 30-minute slots: 9:00 to 10:30.
    Mouse(WM_LBUTTONDOWN, SlotPoint(At(2026, 3, 11, 9)), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, SlotPoint(At(2026, 3, 11, 10)), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, SlotPoint(At(2026, 3, 11, 10)), 0);
    // The slot under the release counts in full: it begins at 10:00 and lasts 30 minutes, so the
    // interval ends at 10:30.
    const std::vector<CString> expected = {_T("2026-03-11 09:00:00 - 2026-03-11 10:30:00")};
    EXPECT_EQ(host.intervals, expected);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);

    // The context menu goes to the hosting view; from the keyboard it opens at the selection.
    m_pCtrl->SendMessage(WM_CONTEXTMENU, (WPARAM)m_pCtrl->GetSafeHwnd(), MAKELPARAM(120, 130));
    ASSERT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(host.menus[0], CPoint(120, 130));
    // Windows sends -1, -1 when the menu is asked for from the keyboard. The control has to put a
    // real position in its place before the host gets the message.
    m_pCtrl->SendMessage(WM_CONTEXTMENU, (WPARAM)m_pCtrl->GetSafeHwnd(), MAKELPARAM(-1, -1));
    ASSERT_EQ(host.menus.size(), 2u);
    CRect slot = View().GetRectFromDate(View().GetSelectionStart());
    // Context menu positions are screen coordinates, while the slot's rectangle is in the
    // control's client area.
    m_pCtrl->ClientToScreen(&slot);
    EXPECT_EQ(host.menus[1].x, slot.left);

    // The control goes before its host, which is a local of this test and would otherwise be gone
    // while the control still had it as its parent.
    m_pCtrl->DestroyWindow();
    delete m_pCtrl;
    m_pCtrl = NULL;
    host.DestroyWindow();
}

// From the keyboard the menu opens at the selected appointment's top left corner when it is in
// view, else at the time selection's column.
TEST_F(PlannerDragDrop, KeyboardMenuOpensAtTheSelectedAppointment)
{
    CRecordingView host;
    ASSERT_TRUE(host.Create(NULL, _T("host"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 1200), &m_owner, 11));
    Make(nullptr, CSize(600, 1200), NULL, &host);
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 15), At(2026, 3, 11, 16));
    m_pCtrl->SelectAppointment(pApp, TRUE, FALSE);
    CPoint corner = pApp->GetDrawRect(COleDateTime(0.0)).TopLeft();
    // A corner at the origin would mean that the appointment has not been laid out, and the
    // comparison below would say nothing.
    ASSERT_NE(corner, CPoint(0, 0));
    m_pCtrl->ClientToScreen(&corner);
    m_pCtrl->SendMessage(WM_CONTEXTMENU, (WPARAM)m_pCtrl->GetSafeHwnd(), MAKELPARAM(-1, -1));
    ASSERT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(host.menus[0], corner);
    // The host is on the stack, so the planner cannot be left to the fixture's cleanup after the
    // test.
    DestroyWithHost(host);
}

TEST_F(PlannerDragDrop, WithoutAHostingViewTheContextMenuIsIgnored)
{
    CMenuWatcher parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 700),
                                &m_owner, 12));
    m_pCtrl = new CQVTPPlannerManagerCtrl;
    ASSERT_TRUE(m_pCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 600), &parent, 7));
    m_pCtrl->SendMessage(WM_CONTEXTMENU, (WPARAM)m_pCtrl->GetSafeHwnd(), MAKELPARAM(120, 130));
    // Both forms are tried, with a mouse position and from the keyboard. The parent is an ordinary
    // window, and neither message may reach it, not even through the default handling that passes
    // context menus upwards.
    m_pCtrl->SendMessage(WM_CONTEXTMENU, (WPARAM)m_pCtrl->GetSafeHwnd(), MAKELPARAM(-1, -1));
    EXPECT_EQ(parent.nMenus, 0);
    m_pCtrl->DestroyWindow();
    delete m_pCtrl;
    m_pCtrl = NULL;
    parent.DestroyWindow();
}

TEST_F(PlannerDragDrop, EscapeWhileWaitingCancelsTheResize)
{
    Make(nullptr, CSize(600, 1200));
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 10), At(2026, 3, 11, 11));
    const CRect P = pApp->GetDrawRect(COleDateTime(0.0));
    // Two pixels above the lower edge the press takes hold of the border, so the following move
    // changes the finish and leaves the start alone.
    Mouse(WM_LBUTTONDOWN, CPoint(P.left + 30, P.bottom - 2), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, SlotPoint(At(2026, 3, 11, 13)), MK_LBUTTON);
    // The appointment is changed while the mouse moves, before the button is released. The finish
    // goes to the end of the row under the cursor: the 13:00 row lasts an hour, hence 14:00.
    EXPECT_EQ(Text(pApp->GetFinish()), CString(L"2026-03-11 14:00:00")) << "the feedback";
    // Escape must undo that change, end the tracking and give up the mouse capture. The button has
    // not been released, so this is not the normal end of a resize.
    m_pCtrl->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_FALSE(m_pCtrl->IsTracking());
    EXPECT_NE(::GetCapture(), m_pCtrl->GetSafeHwnd());
    EXPECT_EQ(Text(pApp->GetFinish()), CString(L"2026-03-11 11:00:00")) << "back to where it was";
}

// Another button or the wheel while the left button resizes ends the wait like a cancel, but
// unlike Escape keeps the size reached: the resize is stored.
TEST_F(PlannerDragDrop, AnotherButtonOrTheWheelWhileWaitingKeepsTheResize)
{
    const struct
    {
        const char* name;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {"right button", WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON},
        {"middle button", WM_MBUTTONDOWN, MK_LBUTTON | MK_MBUTTON},
        {"wheel", WM_MOUSEWHEEL, MAKEWPARAM(MK_LBUTTON, WHEEL_DELTA)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(nullptr, CSize(600, 1200));
        CQVTPAppointment* pApp = Add(At(2026, 3, 11, 10), At(2026, 3, 11, 11));
        const CRect P = pApp->GetDrawRect(COleDateTime(0.0));
        Mouse(WM_LBUTTONDOWN, CPoint(P.left + 30, P.bottom - 2), MK_LBUTTON);
        // Makes sure that a resize is running, since the checks after the message would otherwise
        // say nothing about ending one.
        ASSERT_TRUE(m_pCtrl->IsTracking());
        Mouse(WM_MOUSEMOVE, SlotPoint(At(2026, 3, 11, 13)), MK_LBUTTON);
        ASSERT_EQ(Text(pApp->GetFinish()), CString(L"2026-03-11 14:00:00")) << "the feedback";
        Mouse(c.message, SlotPoint(At(2026, 3, 11, 13)), c.wParam);
        EXPECT_FALSE(m_pCtrl->IsTracking());
        EXPECT_NE(::GetCapture(), m_pCtrl->GetSafeHwnd());
        EXPECT_EQ(Text(pApp->GetFinish()), CString(L"2026-03-11 14:00:00"));
        // The storage is asked as well as the appointment itself, since the change has to be
        // stored and not just shown.
        EXPECT_EQ(Stored(), std::vector<CString>({L"2026-03-11 10:00:00 2026-03-11 14:00:00"}));
        m_pCtrl->DestroyWindow();
        delete m_pCtrl;
        m_pCtrl = NULL;
    }
}

namespace
{
// A month view whose captions answer as told: the control's default actions are under test.
class CCaptionMonthView : public CQVTPPlannerViewMonth
{
public:
    // What the next hit test answers; the test sets it before clicking. With it the position of
    // the click no longer matters.
    int nHit = HitNowhere;
    int HitTest(const CPoint& /*point*/) const override { return nHit; }
    // Rows count from 0, so 1 is the second row, the one the week case expects to see.
    int GetWeekFromPoint(const CPoint& /*point*/) const override { return 1; }
    COleDateTime GetDateFromPoint(const CPoint& /*point*/) const override { return At(2026, 3, 20); }
};

// Puts the view above in place of the control's own month view; other types are created as usual.
class CCaptionPlanner : public CQVTPPlannerManagerCtrl
{
public:
    CCaptionMonthView* pMonth = NULL;
    CQVTPPlannerView* CreateView(int nType) override
    {
        if (nType != QVTP_PLANNER_TYPE_MONTH)
            return CQVTPPlannerManagerCtrl::CreateView(nType);
        // The pointer is kept so that the test can set the answers. The view belongs to the
        // control, and the test does not delete it.
        return pMonth = new CCaptionMonthView;
    }
};
} // namespace

// Month view: a week caption shows that week's seven days, a day caption that day in the day
// view; an owner answering the click keeps the month.
TEST_F(PlannerDragDrop, MonthCaptionClicksShowTheWeekOrTheDay)
{
    enum Click { Week, Day, WeekAnswered };
    for (Click click : {Week, Day, WeekAnswered})
    {
        SCOPED_TRACE(click);
        m_owner.answers.clear();
        auto* pPlanner = new CCaptionPlanner;
        m_pCtrl = pPlanner;
        pPlanner->SetDrawFlags(0, FALSE);
        ASSERT_TRUE(pPlanner->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 600), &m_owner, 7));
        pPlanner->SetType(QVTP_PLANNER_TYPE_MONTH, FALSE);
        // Confirms that the switch to the month went through the override; otherwise the click
        // would be tested on an ordinary month view.
        ASSERT_EQ(pPlanner->GetCurrentView(), pPlanner->pMonth);
        // Read before the click, which may replace the month view.
        const COleDateTime first = pPlanner->pMonth->GetDateStart();
        pPlanner->pMonth->nHit = click == Day ? HitDayCaption : HitWeekCaption;
        if (click == WeekAnswered)
            m_owner.answers[QVTP_PLANNER_WEEKCAPTION_CLICK] = 1;
        Mouse(WM_LBUTTONDOWN, CPoint(100, 100), MK_LBUTTON);
        Mouse(WM_LBUTTONUP, CPoint(100, 100), 0);
        if (click == Week)
        {
            // Monday to Sunday, the month's second row (its rows begin on Monday with the
            // weekend in one column): the week view where weeks begin on Monday; where they begin
            // on Sunday those are not a week of the locale, and the day view shows the seven days.
            const COleDateTime middle = first + COleDateTimeSpan(10, 0, 0, 0);
            EXPECT_EQ(pPlanner->GetType(), CQVTPPlannerManagerCtrl::GetFirstDayOfWeek() == 1
                                               ? QVTP_PLANNER_TYPE_WEEK
                                               : QVTP_PLANNER_TYPE_DAY);
            // COleDateTime counts days from Sunday as 1, so 2 is Monday.
            EXPECT_EQ(pPlanner->GetDateStart().GetDayOfWeek(), 2);
            // The tolerance of 0.001 day is about 86 seconds, so the end may be midnight or the
            // last second before it.
            EXPECT_NEAR(pPlanner->GetDateEnd().m_dt - pPlanner->GetDateStart().m_dt, 7.0, 0.001);
            EXPECT_LE(pPlanner->GetDateStart().m_dt, middle.m_dt);
            EXPECT_GT(pPlanner->GetDateEnd().m_dt, middle.m_dt);
        }
        else if (click == Day)
        {
            EXPECT_EQ(pPlanner->GetType(), QVTP_PLANNER_TYPE_DAY);
            // The date comes from the caption's point, which the month view above answers with 20
            // March.
            EXPECT_EQ(Text(pPlanner->GetDate()).Left(10), CString(L"2026-03-20"));
        }
        else
            EXPECT_EQ(pPlanner->GetType(), QVTP_PLANNER_TYPE_MONTH);
        pPlanner->DestroyWindow();
        delete pPlanner;
        m_pCtrl = NULL;
    }
}
