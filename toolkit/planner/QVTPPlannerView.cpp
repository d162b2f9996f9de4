// The view base of the planner: dates shown, time selection, layout driver, fonts, hit
// testing, up/down icons, drawing of a cell's appointments, mouse tracking, the in-place edit
// timer, and the date and locale utilities the views, printouts and storages share.
#include "QVTPPlannerView.h"

#include "QVTPAppointment.h"
#include "QVTPAppointmentStorage.h"
#include "QVTPGlobalData.h"
#include "QVTPPlannerClockIcons.h"
#include "QVTPPlannerDates.h"
#include "QVTPPopupMenu.h"
#include "QVTPVisualManager.h"

#include <afxole.h>

#include <algorithm>
#include <cmath>

// Supplies the shared behaviour of a planner view as a pipeline around AdjustLayout, which
// measures rows, places the scroll bars, rebuilds the day rectangles and positions the
// appointments for the hit tests and drawing that follow. The appointment array and the selection
// belong to the planner control, which the view holds between OnActivate and OnDeactivate. A
// resize runs from StartTracking through OnMouseMove, which changes the live appointment, to
// StopTracking, which stores the result. A drag over the view instead shows copies kept in the
// view's own storage, rebuilt by OnDragOver. Throughout, a zero date means that a point or field
// has no date.
IMPLEMENT_DYNAMIC(CQVTPPlannerView, CObject)

const double CQVTPPlannerView::kHalfSecond = 5.787037037037037e-6;
// One second as a fraction of a day, 1 / 86400, because COleDateTime counts in days. Half of it is
// the tolerance with which dates are compared here, since sums of day fractions seldom match to
// the last bit.
const double CQVTPPlannerView::kOneSecond = 1.1574074074074073e-5;

namespace
{
// nChars is the room offered to Windows, including the closing null, and must not exceed the 260
// characters of the buffer. The buffer starts zeroed, so a call that writes nothing yields an
// empty string.
CString LocaleText(LCTYPE type, int nChars)
{
    wchar_t buffer[260] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, nChars);
    return CString(buffer);
}

// Only a leading "1" counts as TRUE. For LOCALE_IDATE this matters: "0" is month first and "2" is
// year first, so both answer FALSE in IsDayFirst and get the month-first pictures.
BOOL LocaleFlag(LCTYPE type)
{
    return LocaleText(type, 10).Left(1) == _T("1");
}

// a <= b with half a second counting as equal (both valid).
BOOL NotAfter(const COleDateTime& a, const COleDateTime& b)
{
    return a.m_dt <= b.m_dt + CQVTPPlannerView::kHalfSecond;
}
} // namespace

// The date members are missing from the list because a default COleDateTime is already a valid
// zero date, which IsZeroDate recognises as no date.
CQVTPPlannerView::CQVTPPlannerView(CQVTPPlannerManagerCtrl* pPlanner)
    : m_rectView(0, 0, 0, 0), m_nRowHeight(0), m_nHeaderScrollOffset(0), m_nHeaderScrollTotal(0),
      m_nHeaderScrollPage(0), m_nScrollOffset(0), m_nScrollTotal(0), m_nScrollPage(0), m_nDragFeedbackChanged(0),
      m_pPlanner(pPlanner), m_bActive(0), m_pDragStorage(NULL), m_nEditTimer(0), m_pEditOnRelease(NULL),
      m_pTrackedAppointment(NULL),
      m_nTrackedHit(0), m_nIntervalChanged(0), m_nPressArea(0), m_nCurrentArea(0), m_nPressResource(0),
      m_nCurrentResource(0), m_nToolTipsOutOfDate(0)
{
    m_hCursorSizeWE = ::LoadCursor(NULL, IDC_SIZEWE);
    m_hCursorSizeNS = ::LoadCursor(NULL, IDC_SIZENS);
}

CQVTPPlannerView::~CQVTPPlannerView()
{
    // The view owns this storage, created on demand in ResetDragStorage, and with it the dragged
    // copies that the storage accepted.
    delete m_pDragStorage;
    m_pDragStorage = NULL;
    // The two size cursors are the system's shared ones: nothing to destroy.
    m_hCursorSizeWE = m_hCursorSizeNS = NULL;
}

// Goes by MFC's runtime class information, so a class derived from the month view answers TRUE as
// well. The two tests below work the same way.
BOOL CQVTPPlannerView::IsMonthView() const
{
    return IsKindOf(RUNTIME_CLASS(CQVTPPlannerViewMonth));
}

BOOL CQVTPPlannerView::IsDayView() const
{
    return IsKindOf(RUNTIME_CLASS(CQVTPPlannerViewDay));
}

BOOL CQVTPPlannerView::IsMultiResourceView() const
{
    return IsKindOf(RUNTIME_CLASS(CQVTPPlannerViewMulti));
}

// ---- utilities ---------------------------------------------------------------------------------------

int CQVTPPlannerView::RoundHalfUp(double x)
{
    // The cast truncates towards zero, so the first guess can be one too low and is corrected on
    // the next line. For 2.4 the guess is 1, the gap 1.4, and (int)2.9 gives 2. For -2.6 the guess
    // -3 leaves a gap of 0.4 and stands. An exact half goes up: 2.5 gives 3 and -2.5 gives -2.
    const int r = (int)(x - 0.5);
    return x - r >= 0.5 ? (int)(x + 0.5) : r;
}

// An invalid date is not a zero date: callers that use this as their test for "nothing there" let
// an invalid one through.
BOOL CQVTPPlannerView::IsZeroDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && fabs(date.m_dt) < kHalfSecond;
}

// Compares whole instants, time of day included, and not calendar days; IsSameDay is the one for
// days. Two dates that are not valid count as equal when they share the same status, whatever
// number they hold.
BOOL CQVTPPlannerView::IsSameDate(const COleDateTime& a, const COleDateTime& b)
{
    if (a.GetStatus() != b.GetStatus())
        return FALSE;
    return a.GetStatus() != COleDateTime::valid || fabs(a.m_dt - b.m_dt) < kHalfSecond;
}

COleDateTime CQVTPPlannerView::DayOf(const COleDateTime& date)
{
    return QVTPPlannerDates::MidnightOf(date);
}

// The output is emptied first, so an invalid date, or a text that does not fit the buffer, leaves
// an empty string and not the caller's old text. A null picture makes Windows use the user's short
// date.
void CQVTPPlannerView::FormatDate(const COleDateTime& date, CString& strOut, LPCTSTR lpszPicture)
{
    strOut.Empty();
    SYSTEMTIME st = {};
    if (date.GetStatus() != COleDateTime::valid || !date.GetAsSystemTime(st))
        return;
    wchar_t buffer[260] = {};
    if (::GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, lpszPicture, buffer, 260) > 0)
        strOut = buffer;
}

void CQVTPPlannerView::FormatDateTimeRange(CString& strOut, const COleDateTime& start, const COleDateTime& finish)
{
    CString strPicture;
    if (IsDayFirst())
        strPicture = IsDayLeadingZero() ? _T("dd MMM") : _T("d MMM");
    else
        strPicture = IsDayLeadingZero() ? _T("MMM dd") : _T("MMM d");
    // The gap belongs to the picture and not to the joining code, so it disappears together with
    // the date when dateText returns nothing or when the second date is left out.
    strPicture += _T("   ");

    auto dateText = [&strPicture](const COleDateTime& date) {
        SYSTEMTIME st = {};
        wchar_t buffer[100] = {};
        if (date.GetStatus() == COleDateTime::valid && date.GetAsSystemTime(st))
            ::GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, strPicture, buffer, 100);
        return CString(buffer);
    };
    CString strStartTime, strFinishTime;
    CQVTPAppointment::FormatTime(strStartTime, start, TIME_NOSECONDS, TRUE);
    CQVTPAppointment::FormatTime(strFinishTime, finish, TIME_NOSECONDS, TRUE);
    const CString strText1 = dateText(start) + strStartTime;
    CString strText2 = strFinishTime;
    // The finish carries its own date only when the range spans whole days; otherwise the date in
    // front of the start time serves for both.
    if (QVTPPlannerDates::WholeDays(start, finish) != 0)
        strText2 = dateText(finish) + strFinishTime;
    strOut = strText1 + _T(" - ") + strText2;
}

CString CQVTPPlannerView::GetDateSeparator()
{
    return LocaleText(LOCALE_SDATE, 10);
}

CString CQVTPPlannerView::GetTimeSeparator()
{
    return LocaleText(LOCALE_STIME, 10);
}

CString CQVTPPlannerView::GetTimeMarker(BOOL bAM)
{
    return LocaleText(bAM ? LOCALE_S1159 : LOCALE_S2359, 10);
}

BOOL CQVTPPlannerView::IsDayFirst()
{
    return LocaleFlag(LOCALE_IDATE);
}

BOOL CQVTPPlannerView::IsDayLeadingZero()
{
    return LocaleFlag(LOCALE_IDAYLZERO);
}

BOOL CQVTPPlannerView::Is24HourClock()
{
    return LocaleFlag(LOCALE_ITIME);
}

COleDateTime CQVTPPlannerView::GetWeekStart(const COleDateTime& date, int nFirstDay)
{
    const int nDayOfWeek = date.GetStatus() == COleDateTime::valid ? date.GetDayOfWeek() : -1;
    // Steps back to the latest nFirstDay on or before the date, with days numbered 1 for Sunday to
    // 7 for Saturday. The + 7 keeps the remainder from going negative: a Sunday with weeks
    // starting on Monday gives (1 - 2 + 7) % 7 = 6 days back, a Wednesday (4 - 2 + 7) % 7 = 2.
    // Whole days are subtracted, so the time of day stays.
    COleDateTime result(date.m_dt - ((nDayOfWeek - nFirstDay + 7) % 7));
    result.SetStatus(COleDateTime::valid);
    return result;
}

int CQVTPPlannerView::GetTimeDeltaMinutes(int nIndex)
{
    static const int kMinutes[] = {60, 30, 20, 15, 10, 6, 5, 4, 3, 2, 1};
    // Index 0 and every index out of range fall back to 60 minutes; 1 gives 30 and 10 gives 1.
    return nIndex >= 1 && nIndex <= 10 ? kMinutes[nIndex] : 60;
}

BOOL CQVTPPlannerView::IsSameDay(const COleDateTime& a, const COleDateTime& b)
{
    return QVTPPlannerDates::IsSameDay(a, b);
}

BOOL CQVTPPlannerView::IsAppointmentOnDate(const CQVTPAppointment* pApp, const COleDateTime& date)
{
    if (pApp == NULL)
        return FALSE;
    const COleDateTime day = DayOf(date);
    const COleDateTime s = DayOf(pApp->GetStart());
    if (pApp->IsAllDay())
    {
        // For an all-day appointment the finish day is included: one from the 5th to the 6th is on
        // both days.
        const COleDateTime f = DayOf(pApp->GetFinish());
        return NotAfter(s, day) && NotAfter(day, f);
    }
    const COleDateTime& finish = pApp->GetFinish();
    // For a timed appointment the finish is excluded: one that ends at 00:00 on the 6th is on the
    // 5th but not on the 6th. Resizing by the right edge in OnMouseMove depends on this
    // difference.
    if (NotAfter(s, day) && day.m_dt < finish.m_dt - kHalfSecond)
        return TRUE;
    // An appointment that starts and ends at midnight of the same day fails the test above because
    // it has no length, and would otherwise be on no day at all.
    return IsSameDate(day, s) && IsSameDate(finish, day);
}

// ---- plain operations ----------------------------------------------------------------------------

int CQVTPPlannerView::GetDayCount() const
{
    // Both ends are shown, hence the + 1: from the 3rd to the 9th is 6 whole days apart but 7 days
    // on view.
    return (int)QVTPPlannerDates::WholeDays(m_dtFirst, m_dtLast) + 1;
}

void CQVTPPlannerView::AddToolTipRect(const CRect& rect)
{
    if (m_pPlanner != NULL)
        m_pPlanner->AddToolTipRect(rect);
}

void CQVTPPlannerView::UpdateToolTips()
{
    // The flag is dropped only after the planner has been asked, so without a planner the request
    // stays pending.
    if (m_nToolTipsOutOfDate && m_pPlanner != NULL)
    {
        m_pPlanner->UpdateToolTips();
        m_nToolTipsOutOfDate = 0;
    }
}

void CQVTPPlannerView::ClearSelection(BOOL bRedraw)
{
    if (m_pPlanner != NULL)
        m_pPlanner->ClearAppointmentSelection(bRedraw);
}

void CQVTPPlannerView::SelectAppointment(CQVTPAppointment* pApp, BOOL bSelect, BOOL bRedraw)
{
    if (m_pPlanner != NULL)
        m_pPlanner->SelectAppointment(pApp, bSelect, bRedraw);
}

// Also frees the storage object, whereas ResetDragStorage keeps it for the next set of copies. The
// array merely points at appointments the storage holds, so the two have to be cleared together.
void CQVTPPlannerView::ClearDragAppointments()
{
    delete m_pDragStorage;
    m_pDragStorage = NULL;
    m_arDragAppointments.RemoveAll();
}

// Needs an attached planner, as there is no null test. The reference is to the planner's own
// array, so sorting it, as OnMouseMove does, reorders the planner's list too.
CQVTPPlannerAppointmentArray& CQVTPPlannerView::GetAppointments() const
{
    return m_pPlanner->m_arQueryApps;
}

const CQVTPPlannerAppointmentList& CQVTPPlannerView::GetSelectedAppointments() const
{
    return m_pPlanner->m_lstSelected;
}

BOOL CQVTPPlannerView::IsReadOnly() const
{
    return m_pPlanner != NULL && m_pPlanner->IsReadOnly();
}

BOOL CQVTPPlannerView::IsTracking() const
{
    return m_pPlanner != NULL && m_pPlanner->IsTracking();
}

BOOL CQVTPPlannerView::IsDragDrop() const
{
    return m_pPlanner != NULL && m_pPlanner->IsDragDrop();
}

DWORD CQVTPPlannerView::GetCurrentDropEffect() const
{
    return m_pPlanner != NULL ? m_pPlanner->GetDropEffect() : 0;
}

CSize CQVTPPlannerView::GetClockIconSize() const
{
    return m_pPlanner != NULL ? m_pPlanner->GetClockIconSize() : CSize(0, 0);
}

void CQVTPPlannerView::DrawClockIcon(CDC* pDC, const CPoint& point, const COleDateTime& time) const
{
    if (m_pPlanner != NULL && m_pPlanner->GetClockIcons() != NULL)
        m_pPlanner->GetClockIcons()->DrawTimeIcon(pDC, point, time);
}

DWORD CQVTPPlannerView::GetDrawFlags() const
{
    return m_pPlanner != NULL ? m_pPlanner->GetDrawFlags() : 0;
}

CFont* CQVTPPlannerView::GetFont(BOOL bBold)
{
    // Bold is a request: without draw flag 0x400 the caller gets the regular font. The view's own
    // fonts exist only after SetFont was given a usable font, and until then the global ones
    // serve.
    if (bBold && (GetDrawFlags() & 0x400))
        return m_fontBold.GetSafeHandle() != NULL ? &m_fontBold : &qvtpGlobalData.FontBold;
    return m_fontRegular.GetSafeHandle() != NULL ? &m_fontRegular : &qvtpGlobalData.FontRegular;
}

CFont* CQVTPPlannerView::GetVerticalFont()
{
    return m_fontVertical.GetSafeHandle() != NULL ? &m_fontVertical : &qvtpGlobalData.FontVerticalCaption;
}

// Returns the font that was selected before, to be put back by the caller, or NULL when nothing
// was selected and nothing needs restoring.
CFont* CQVTPPlannerView::SelectFont(CDC* pDC, BOOL bBold)
{
    CFont* pFont = GetFont(bBold);
    if (pDC == NULL || pFont == NULL || pFont->GetSafeHandle() == NULL)
        return NULL;
    return pDC->SelectObject(pFont);
}

void CQVTPPlannerView::ScreenToClient(CPoint& point) const
{
    if (m_pPlanner != NULL && m_pPlanner->GetSafeHwnd() != NULL)
        m_pPlanner->ScreenToClient(&point);
}

BOOL CQVTPPlannerView::IsDragListActive() const
{
    if (m_arDragAppointments.GetSize() == 0)
        return FALSE;
    // When the planner's own appointments are moved but still sit where the drag began, the copies
    // coincide with the originals and are ignored. A copy, a changed position or a drag that is
    // not the planner's own makes them count.
    return !IsDragDrop() || (GetCurrentDropEffect() & DROPEFFECT_COPY) != 0 || !IsDragPositionUnchanged();
}

// Picks out the originals of a move: selected appointments whose copies already show at another
// place. When copying, the originals stay, so none is left out.
BOOL CQVTPPlannerView::IsLeftOutByDrag(const CQVTPAppointment* pApp) const
{
    const DWORD dwEffect = GetCurrentDropEffect();
    return IsDragListActive() && dwEffect != 0 && (dwEffect & DROPEFFECT_COPY) == 0 && pApp->IsSelected() &&
           !IsDragPositionUnchanged();
}

// ---- virtual operations -----------------------------------------------------------------------------

BOOL CQVTPPlannerView::IsDateInSelection(const COleDateTime& date) const
{
    if (m_dtSelStart.GetStatus() != COleDateTime::valid || m_dtSelEnd.GetStatus() != COleDateTime::valid)
        return FALSE;
    // The selection keeps its direction: a drag or Shift click backwards leaves the end before the
    // start. The ends are therefore put in order here, and both belong to the selection.
    const COleDateTime& lo = m_dtSelStart.m_dt <= m_dtSelEnd.m_dt ? m_dtSelStart : m_dtSelEnd;
    const COleDateTime& hi = m_dtSelStart.m_dt <= m_dtSelEnd.m_dt ? m_dtSelEnd : m_dtSelStart;
    return NotAfter(lo, date) && NotAfter(date, hi);
}

// Pulls a date back to m_dtFirst or m_dtLast as those stand, time of day included. An invalid
// date, or an invalid bound, leaves the value untouched.
void CQVTPPlannerView::ClampSelectionEnd(COleDateTime& date) const
{
    if (date.GetStatus() == COleDateTime::valid && m_dtFirst.GetStatus() == COleDateTime::valid &&
        m_dtFirst.m_dt > date.m_dt + kHalfSecond)
        date = m_dtFirst;
    else if (date.GetStatus() == COleDateTime::valid && m_dtLast.GetStatus() == COleDateTime::valid &&
             date.m_dt > m_dtLast.m_dt + kHalfSecond)
        date = m_dtLast;
}

// Start and end are clamped separately and their order is kept, since the start is the anchor for
// extending the selection. AdjustLayout passes the current selection through here again to fit it
// to the dates now shown.
void CQVTPPlannerView::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw)
{
    COleDateTime s = start, e = end;
    ClampSelectionEnd(s);
    ClampSelectionEnd(e);
    if (!IsSameDate(s, m_dtSelStart) || !IsSameDate(e, m_dtSelEnd))
    {
        m_dtSelStart = s;
        m_dtSelEnd = e;
    }
    if (bRedraw && m_pPlanner != NULL && m_pPlanner->GetSafeHwnd() != NULL && m_pPlanner->IsWindowVisible())
        m_pPlanner->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

COleDateTime CQVTPPlannerView::GetDateFromPoint(const CPoint& point) const
{
    const int nDays = GetDayCount();
    for (int i = 0; i < nDays && i < m_arDayRects.GetSize(); i++)
    {
        // PtInRect excludes the right and bottom edges. Growing a copy by one pixel closes the
        // seams between neighbouring days; on a shared pixel the earlier day wins because the loop
        // stops at the first match.
        CRect rect = m_arDayRects[i];
        rect.right++;
        rect.bottom++;
        if (rect.PtInRect(point))
            return COleDateTime(DayOf(m_dtFirst).m_dt + i);
    }
    return ZeroDate();
}

int CQVTPPlannerView::GetCurrentResourceId(const CPoint& /*point*/) const
{
    return m_pPlanner != NULL ? (int)m_pPlanner->GetCurrentResourceId() : 0;
}

CQVTPAppointment* CQVTPPlannerView::GetAppointmentFromPoint(const CPoint& point) const
{
    if (m_pPlanner == NULL)
        return NULL;
    const CQVTPPlannerAppointmentArray& arApps = GetAppointments();
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
    {
        // Where appointments overlap, the first in array order wins, so the hit depends on how the
        // array is sorted.
        if (arApps[i] != NULL && arApps[i]->IsPointInside(point))
            return arApps[i];
    }
    return NULL;
}

CRect CQVTPPlannerView::GetRectFromDate(const COleDateTime& date) const
{
    const COleDateTime day = DayOf(date);
    // The count of rectangles differs from the count of days while the layout is being rebuilt. An
    // index would then point at the wrong day, so such a call gets an empty rectangle, as does a
    // date outside the view.
    if (day.m_dt < DayOf(m_dtFirst).m_dt - kHalfSecond || day.m_dt > m_dtLast.m_dt + kHalfSecond ||
        GetDayCount() != m_arDayRects.GetSize())
        return CRect(0, 0, 0, 0);
    const int i = (int)QVTPPlannerDates::WholeDays(DayOf(m_dtFirst), day);
    if (i < 0 || i >= m_arDayRects.GetSize())
        return CRect(0, 0, 0, 0);
    return m_arDayRects[i];
}

void CQVTPPlannerView::EnsureDateVisible(const COleDateTime& date)
{
    m_dtCurrent = DayOf(date);
    // The query comes before the layout because AdjustLayout places what the planner's array
    // holds. The selection is set without drawing, since the layout redraws once at the end.
    QueryAppointments();
    SetSelection(m_dtCurrent, m_dtCurrent, FALSE);
    AdjustLayout(TRUE);
}

void CQVTPPlannerView::QueryAppointments()
{
    // An open editor is found by searching the queried appointments, so editing has to end before
    // the planner runs a new query.
    StopEditing();
    if (m_pPlanner != NULL)
        m_pPlanner->QueryAppointments();
}

int CQVTPPlannerView::GetTimeSlotColors(int nResourceId, const COleDateTime& start, const COleDateTime& end,
                                        QVTP_PLANNER_TIMESLOT_COLORS& colors)
{
    // Both colours are preset so that the caller reads defined values even when there is no
    // planner to fill them in and 0 is returned.
    colors.clrWorking = colors.clrNonWorking = 0xFF000000;
    return m_pPlanner != NULL ? m_pPlanner->ForwardToView(nResourceId, start, end, colors) : 0;
}

// Does nothing until the view is active and the planner has a window, which is why OnActivate sets
// m_bActive before calling it. The steps depend on each other, so their order has to stay.
void CQVTPPlannerView::AdjustLayout(BOOL bRedraw)
{
    if (!m_bActive || m_pPlanner == NULL || m_pPlanner->GetSafeHwnd() == NULL)
        return;
    StopEditing();

    CClientDC dc(m_pPlanner);
    // This font stays selected until the end of the method, because AdjustCaptionFormat measures
    // the caption texts with the same device context.
    CFont* pOldFont = SelectFont(&dc, TRUE);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);

    m_pPlanner->InitImages();
    // A row must hold the text, the clock icon and the planner images, whichever is tallest. With
    // text 16 high and a separator of 2 the row is 16 + 4 + 2 = 22; a clock icon 24 high raises it
    // to 26.
    m_nRowHeight = tm.tmHeight + 4 + CQVTPVisualManager::GetInstance()->GetPlannerSeparatorWidth();
    m_nRowHeight = std::max(m_nRowHeight, (int)GetClockIconSize().cy + 2);
    m_nRowHeight = std::max(m_nRowHeight, (int)CQVTPPlannerManagerCtrl::GetImageSize().cy + 2);

    CRect rectClient;
    m_pPlanner->GetClientRect(rectClient);
    // The view starts as the whole client area. The space for headers is taken off afterwards, and
    // the placing of the scroll bars below depends on what is left.
    m_rectView = rectClient;
    AdjustScrollSizes(&dc, rectClient);

    const int w = ::GetSystemMetrics(SM_CXHSCROLL);
    CScrollBar* pHeaderBar = m_pPlanner->GetScrollBar(TRUE);
    CScrollBar* pMainBar = m_pPlanner->GetScrollBarCtrl(SB_VERT);
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (m_pPlanner->IsShowScrollBars())
    {
        m_rectView.right -= w;
        if (m_pPlanner->IsAllDayScrollBar() && HasHeaderScrollBar() && pHeaderBar != NULL)
        {
            // The header bar gets the height the view does not use above and below. With a client
            // area from 0 to 500 and a view from 60 to 500 it is 60 high, and the main bar covers
            // the remaining 440 beneath it.
            pHeaderBar->SetWindowPos(NULL, m_rectView.right, rectClient.top, w,
                                     (m_rectView.top - rectClient.top) + (rectClient.bottom - m_rectView.bottom),
                                     nFlags | SWP_SHOWWINDOW);
            if (pMainBar != NULL)
                pMainBar->SetWindowPos(NULL, m_rectView.right, m_rectView.top, w, m_rectView.Height(),
                                       nFlags | SWP_SHOWWINDOW);
        }
        else
        {
            if (pHeaderBar != NULL)
                pHeaderBar->ShowWindow(SW_HIDE);
            if (pMainBar != NULL)
                pMainBar->SetWindowPos(NULL, m_rectView.right, rectClient.top, w, rectClient.Height(),
                                       nFlags | SWP_SHOWWINDOW);
        }
    }
    else
    {
        if (pHeaderBar != NULL)
            pHeaderBar->ShowWindow(SW_HIDE);
        if (pMainBar != NULL)
            pMainBar->ShowWindow(SW_HIDE);
    }

    // The rectangles have to be rebuilt before AdjustCaptionFormat, which compares text widths
    // with them, and the appointments are placed after both. Clearing comes first so that no
    // rectangle of the previous layout survives.
    m_arDayRects.RemoveAll();
    ClearUpDownRects();
    AdjustCaptions();
    AdjustCaptionFormat(&dc);
    AdjustAppointments();
    // The dates shown may have changed, so the selection is clamped to them again.
    SetSelection(m_dtSelStart, m_dtSelEnd, FALSE);

    if (bRedraw)
        m_pPlanner->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    if (pOldFont != NULL)
        dc.SelectObject(pOldFont);
}

// Takes the first format whose text fits for every day that has a rectangle. The last one is
// accepted unmeasured, so the list should run from the longest format to the shortest. Without a
// device context the first format is taken, and an empty list leaves the former one in place.
void CQVTPPlannerView::AdjustCaptionFormat(CDC* pDC)
{
    CStringArray arFormats;
    GetCaptionFormats(arFormats);
    const DWORD dwFlags = GetDrawFlags();
    for (INT_PTR f = 0; f < arFormats.GetSize(); f++)
    {
        m_strCaptionFormat = arFormats[f];
        if (f == arFormats.GetSize() - 1 || pDC == NULL)
            break;
        BOOL bFits = TRUE;
        const int nDays = GetDayCount();
        for (int i = 0; i < nDays && bFits; i++)
        {
            CString strText;
            FormatDate(COleDateTime(DayOf(m_dtFirst).m_dt + i), strText, m_strCaptionFormat);
            int nWidth = pDC->GetTextExtent(strText).cx;
            // With draw flag 0x800 the text is reckoned wider than measured: 60 pixels become 60 *
            // 10 / 6 = 100, and the column then needs 106 with the margin.
            if (dwFlags & 0x800)
                nWidth = nWidth * 10 / 6;
            if (i < m_arDayRects.GetSize() && m_arDayRects[i].Width() < nWidth + 6)
                bFits = FALSE;
        }
        if (bFits)
            break;
    }
}

void CQVTPPlannerView::UpdateScrollBars()
{
    if (m_pPlanner == NULL)
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    // One structure serves both bars, since each fills in maximum, page and position anew; the
    // minimum stays 0. Both bars are enabled whatever their range.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    CScrollBar* pHeaderBar = m_pPlanner->GetScrollBar(TRUE);
    if (m_pPlanner->IsAllDayScrollBar() && pHeaderBar != NULL)
    {
        si.nMax = m_nHeaderScrollTotal;
        si.nPage = m_nHeaderScrollPage;
        si.nPos = m_nHeaderScrollOffset;
        pHeaderBar->SetScrollInfo(&si, TRUE);
        pHeaderBar->EnableScrollBar(ESB_ENABLE_BOTH);
        pHeaderBar->EnableWindow(TRUE);
    }
    if (CScrollBar* pMainBar = m_pPlanner->GetScrollBarCtrl(SB_VERT))
    {
        si.nMax = m_nScrollTotal;
        si.nPage = m_nScrollPage;
        si.nPos = m_nScrollOffset;
        pMainBar->SetScrollInfo(&si, TRUE);
        pMainBar->EnableScrollBar(ESB_ENABLE_BOTH);
        pMainBar->EnableWindow(TRUE);
    }
}

int CQVTPPlannerView::HitTest(const CPoint& point) const
{
    const int nArea = HitTestArea(point);
    // Icons and captions found by HitTestArea take precedence over an appointment beneath them.
    // Points outside m_rectView are still tried, so an appointment placed outside that rectangle
    // can be hit too.
    if (nArea == HitNowhere || nArea == HitClientArea)
    {
        const int nApp = HitTestAppointment(point);
        if (nApp != 0)
            return nApp;
    }
    return nArea;
}

int CQVTPPlannerView::HitTestArea(const CPoint& point) const
{
    if (!m_rectView.PtInRect(point))
        return HitNowhere;
    // The same flag stops DrawUpDownIcons, so icons that are not drawn cannot be clicked either.
    if (GetDrawFlags() & 0x1000)
        return HitClientArea;
    for (INT_PTR i = 0; i < m_arUpRects.GetSize(); i++)
        if (m_arUpRects[i].PtInRect(point))
            return HitUpIcon;
    for (INT_PTR i = 0; i < m_arDownRects.GetSize(); i++)
        if (m_arDownRects[i].PtInRect(point))
            return HitDownIcon;
    return HitClientArea;
}

int CQVTPPlannerView::HitTestAppointment(const CPoint& point) const
{
    const CQVTPAppointment* pApp = GetAppointmentFromPoint(point);
    if (pApp == NULL)
        return 0;
    const int nHit = pApp->HitTest(point);
    // The appointment's own codes 1 to 6 are shifted by 10 into the view's range, so 3 becomes 13.
    // Anything else counts as a miss, and HitTest then falls back to the area.
    return nHit >= 1 && nHit <= 6 ? nHit + 10 : 0;
}

// Asked by OnDragOver before the copies are read, so it judges only the place and the Ctrl key.
// GetDropEffect is asked again once the copies exist.
DWORD CQVTPPlannerView::HitTestDrag(DWORD dwKeyState, const CPoint& point) const
{
    if (HitTestArea(point) == HitNowhere)
        return DROPEFFECT_NONE;
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DWORD CQVTPPlannerView::GetDropEffect(DWORD dwKeyState, const CPoint& /*point*/) const
{
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// Stores on each appointment, for each date, whether it can be seen inside the clip rectangle.
// AdjustUpDownIcons and DrawAppointments read these marks later, so they have to be refreshed when
// positions change. A zero date skips the day test and marks all appointments.
void CQVTPPlannerView::UpdateVisibleAppointments(const COleDateTime& date, const CRect& rectClip, BOOL bFull)
{
    if (m_pPlanner == NULL || (GetAppointments().GetSize() == 0 && m_arDragAppointments.GetSize() == 0))
        return;
    auto mark = [&](CQVTPAppointment* pApp) {
        if (pApp == NULL || (!IsZeroDate(date) && !IsAppointmentOnDate(pApp, date)))
            return;
        const CRect rect = pApp->GetDrawRect(date);
        CRect rectInter;
        rectInter.IntersectRect(rect, rectClip);
        BOOL bVisible;
        // In full mode the whole height must lie inside and end above the clip's bottom edge: with
        // a clip ending at 120, an appointment from 100 to 120 is hidden. Otherwise two visible
        // rows of pixels are enough.
        if (bFull)
            bVisible = rectInter.Height() == rect.Height() && rect.bottom < rectClip.bottom;
        else
            bVisible = rectInter.Height() >= 2;
        pApp->SetVisible(bVisible, date);
    };
    if (IsDragListActive())
        for (INT_PTR i = 0; i < m_arDragAppointments.GetSize(); i++)
            mark(m_arDragAppointments[i]);
    const CQVTPPlannerAppointmentArray& arApps = GetAppointments();
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        mark(arApps[i]);
}

void CQVTPPlannerView::ClearUpDownRects()
{
    m_arUpRects.RemoveAll();
    m_arDownRects.RemoveAll();
}

// Sorts appointments into days by counting, so that AdjustUpDownIcons need not test each one
// against each day. An entry only says that an appointment may be on that day, and the caller
// still has to check with IsAppointmentOnDate. Within a day the input order is kept.
void CQVTPPlannerView::XDayBuckets::Fill(const CQVTPPlannerView& view, CQVTPAppointment* const* ppApps, size_t nCount,
                                         int nDays)
{
    // Counted first, then placed: one list for all days rather than a growing list a day.
    nDays = std::max(0, nDays);
    m_arRanges.resize(nCount);
    m_arStarts.assign((size_t)nDays + 1, 0);
    const double dFirst = QVTPPlannerDates::ContinuousDays(DayOf(view.m_dtFirst).m_dt);
    for (size_t k = 0; k < nCount; k++)
    {
        const CQVTPAppointment* pApp = ppApps[k];
        // The full range is the default, so an appointment with an unreadable date is listed under
        // every day and left to the exact test. A null pointer gets an empty range.
        int nLo = 0, nHi = nDays - 1;
        if (pApp == NULL)
            nHi = -1;
        else if (pApp->GetStart().GetStatus() == COleDateTime::valid &&
                 pApp->GetFinish().GetStatus() == COleDateTime::valid)
        {
            // The range is one day wider on each side than computed, so rounding near midnight
            // cannot lose a day. An appointment from day 2 to day 3 is listed under days 1 to 4.
            const double dLo = floor(QVTPPlannerDates::ContinuousDays(pApp->GetStart().m_dt) - dFirst) - 1;
            const double dHi = floor(QVTPPlannerDates::ContinuousDays(pApp->GetFinish().m_dt) - dFirst) + 1;
            // Clamped while still a double, so a date far away cannot overflow the int. Outside
            // the view the range becomes empty: with 7 days, something long past gives 0 to -1 and
            // something far ahead 7 to 6.
            nLo = (int)std::max(0.0, std::min(dLo, (double)nDays));
            nHi = (int)std::max(-1.0, std::min(dHi, (double)nDays - 1));
        }
        m_arRanges[k] = std::make_pair(nLo, nHi);
        // Counting one place further on makes the sums below come out as start positions. Day
        // counts of 2, 0 and 1 are stored as 0, 2, 0, 1 and add up to 0, 2, 2, 3, so day d
        // occupies the items from m_arStarts[d] up to m_arStarts[d + 1].
        for (int d = nLo; d <= nHi; d++)
            m_arStarts[(size_t)d + 1]++;
    }
    for (size_t d = 1; d < m_arStarts.size(); d++)
        m_arStarts[d] += m_arStarts[d - 1];
    m_arItems.resize(m_arStarts.back());
    // The write positions advance in a copy, because m_arStarts must keep the bounds of each day
    // for reading.
    std::vector<size_t> arNext(m_arStarts.begin(), m_arStarts.end() - 1);
    for (size_t k = 0; k < nCount; k++)
        for (int d = m_arRanges[k].first; d <= m_arRanges[k].second; d++)
            m_arItems[arNext[(size_t)d]++] = ppApps[k];
}

// Collects a mark for each day with hidden appointments: bit 1 for some above the day's rectangle,
// bit 2 for some below. With bAny the direction does not matter and a hidden appointment sets bit
// 2. It relies on day rectangles and visibility marks that are already up to date.
void CQVTPPlannerView::AdjustUpDownIcons(BOOL bAny)
{
    ClearUpDownRects();
    if (m_pPlanner == NULL || m_pPlanner->GetUpDownIconSize() == CSize(0, 0))
        return;
    const CQVTPPlannerAppointmentArray& arApps = GetAppointments();
    const BOOL bDrag = IsDragListActive();
    if (arApps.GetSize() == 0 && !bDrag)
        return;
    const int nDays = std::max(0, std::min(GetDayCount(), (int)m_arDayRects.GetSize()));
    // The buckets are members so that their vectors keep their memory from one call to the next.
    XDayBuckets& ownByDay = m_bucketsOwn;
    XDayBuckets& dragByDay = m_bucketsDrag;
    ownByDay.Fill(*this, arApps.GetData(), (size_t)arApps.GetSize(), nDays);
    dragByDay.Fill(*this, m_arDragAppointments.GetData(), bDrag ? (size_t)m_arDragAppointments.GetSize() : 0, nDays);
    for (int i = 0; i < nDays; i++)
    {
        const COleDateTime day(DayOf(m_dtFirst).m_dt + i);
        const CRect& rectDay = m_arDayRects[i];
        BYTE nBits = 0;
        auto scan = [&](CQVTPAppointment* pApp, BOOL bOwn) {
            if (nBits == 3 || !IsAppointmentOnDate(pApp, day) || pApp->IsVisible(day))
                return;
            // The original of a move is about to leave this day, so it must not cause an icon. Its
            // copy is judged separately in the second loop.
            if (bOwn && IsLeftOutByDrag(pApp))
                return;
            if (bAny)
            {
                nBits |= 2;
                return;
            }
            if (rectDay == CRect(0, 0, 0, 0))
                return;
            const CRect rect = pApp->GetDrawRect(day);
            if (rect.bottom <= rectDay.top)
                nBits |= 1;
            // The extra pixel counts an appointment as below when only its top line reaches into
            // the day: for a day ending at 300, one starting at 299 still sets the mark.
            if (rectDay.bottom <= rect.top + 1)
                nBits |= 2;
        };
        // One hidden appointment is enough for the mark of a day that has any.
        const BYTE nEnough = bAny ? 2 : 3;
        for (auto pp = ownByDay.Begin(i); pp != ownByDay.End(i) && nBits != nEnough; ++pp)
            scan(*pp, TRUE);
        for (auto pp = dragByDay.Begin(i); pp != dragByDay.End(i) && nBits != nEnough; ++pp)
            scan(*pp, FALSE);
        if (nBits != 0)
            AddUpDownRect(nBits, rectDay);
    }
}

// Draws the day's appointments into a cell and returns marks for those that are hidden: 2 when one
// ends below the cell's top, 1 when it ends at or above it. For an empty cell the mark is 1. A
// zero date draws all appointments without testing day or visibility.
BYTE CQVTPPlannerView::DrawAppointments(CDC* pDC, const CRect& rectCell, const COleDateTime& date)
{
    if (m_pPlanner == NULL)
        return 0;
    const CQVTPPlannerAppointmentArray& arApps = GetAppointments();
    if (arApps.GetSize() == 0 && m_arDragAppointments.GetSize() == 0)
        return 0;
    BYTE nBits = 0;
    const DWORD dwEffect = GetCurrentDropEffect();
    auto draw = [&](CQVTPAppointment* pApp, BOOL bOwn) {
        if (pApp == NULL || (!IsZeroDate(date) && !IsAppointmentOnDate(pApp, date)))
            return;
        if (!IsZeroDate(date) && !pApp->IsVisible(date))
        {
            if (rectCell == CRect(0, 0, 0, 0))
                nBits |= 1;
            else
                nBits |= pApp->GetDrawRect(date).bottom > rectCell.top ? 2 : 1;
            return;
        }
        if (bOwn && pApp->IsSelected() && IsDragDrop() && dwEffect != 0)
        {
            // During the planner's own drag the originals give way to the selected copies. In a
            // move they are not drawn; when copying, or while nothing has moved yet, they are
            // drawn as unselected. The flag is restored at once, because the drag still depends on
            // the selection.
            if ((dwEffect & DROPEFFECT_COPY) || IsDragPositionUnchanged())
            {
                pApp->SetSelected(FALSE);
                pApp->Draw(pDC, this, date);
                pApp->SetSelected(TRUE);
            }
            return;
        }
        pApp->Draw(pDC, this, date);
    };
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        draw(arApps[i], TRUE);
    // Copies are drawn after the planner's appointments so that they lie on top.
    for (INT_PTR i = 0; i < m_arDragAppointments.GetSize(); i++)
        draw(m_arDragAppointments[i], FALSE);
    return nBits;
}

void CQVTPPlannerView::DrawUpDownIcons(CDC* pDC)
{
    if ((GetDrawFlags() & 0x1000) || pDC == NULL || pDC->GetSafeHdc() == NULL || m_pPlanner == NULL)
        return;
    const CSize size = m_pPlanner->GetUpDownIconSize();
    if (m_rectView.Height() < size.cy)
        return;
    for (int nIcon = 0; nIcon < 2; nIcon++)
    {
        // The icon is destroyed after use, so the planner must hand over a new one on each call.
        // Passing a shared or cached handle would break the next drawing.
        HICON hIcon = m_pPlanner->GetUpDownIcon(nIcon);
        if (hIcon == NULL)
            continue;
        const CArray<CRect, const CRect&>& arRects = nIcon == 0 ? m_arUpRects : m_arDownRects;
        for (INT_PTR i = 0; i < arRects.GetSize(); i++)
            ::DrawIconEx(pDC->GetSafeHdc(), arRects[i].left, arRects[i].top, hIcon, size.cx, size.cy, 0, NULL,
                         DI_NORMAL);
        ::DestroyIcon(hIcon);
    }
}

void CQVTPPlannerView::DrawCaption(CDC* pDC, const CRect& rect, int nColumnWidth)
{
    CQVTPVisualManager::GetInstance()->OnFillPlannerHeaderArea(pDC, this, rect);
    // A width of zero would never move the run forward, and the loop below would not end.
    if (nColumnWidth <= 0)
        return;
    CRect rectRun(rect.left, rect.top, rect.left + nColumnWidth, rect.bottom);
    rectRun.DeflateRect(1, 0);
    // Separators go between columns, not after the last. With a caption from 0 to 300 and columns
    // of 100 the run ends at 99, 199 and 299; the first two get a line, and 299 is past the limit
    // of 296.
    while (rectRun.right < rect.right - 4)
    {
        CQVTPVisualManager::GetInstance()->OnDrawPlannerHeaderBorder(
            pDC, this, CRect(rectRun.right, rect.top + 2, rectRun.right + 2, rect.bottom - 2));
        rectRun.OffsetRect(nColumnWidth, 0);
    }
}

void CQVTPPlannerView::DrawDayCaption(CDC* pDC, const CRect& rect, const CString& strText, COLORREF clrText,
                                      int nAlign, BOOL bHighlight)
{
    CQVTPVisualManager::GetInstance()->OnDrawPlannerHeader(pDC, this, rect, strText, clrText, nAlign, bHighlight);
}

// Uses the format that AdjustCaptionFormat chose for all days together, so the captions of one
// layout look alike.
void CQVTPPlannerView::DrawCaptionText(CDC* pDC, const CRect& rect, const COleDateTime& date, COLORREF clrText,
                                       int nAlign, BOOL bHighlight)
{
    CString strText;
    FormatDate(date, strText, m_strCaptionFormat);
    DrawDayCaption(pDC, rect, strText, clrText, nAlign, bHighlight);
}

// ---- mouse, timer, scrolling -----------------------------------------------------------------------

BOOL CQVTPPlannerView::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*point*/)
{
    // An open menu keeps the slots under it where they are: its commands act on them.
    if (m_pTrackedAppointment != NULL || CQVTPPopupMenu::GetActiveMenu() != NULL)
        return FALSE;
    if (m_nScrollTotal <= 0)
        return TRUE;
    // One line per wheel notch: a delta of -240 gives two steps of SB_LINEDOWN.
    const int nSteps = abs(zDelta) / WHEEL_DELTA;
    for (int i = 0; i < nSteps; i++)
        OnVScroll(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, NULL);
    return TRUE;
}

// Handles two gestures while the mouse is tracked: without an edge hit it extends the time
// selection, and with one it resizes the tracked appointment. Nothing happens until the pointer
// reaches a different date, so moves within one slot cost no layout.
BOOL CQVTPPlannerView::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (!IsTracking())
        return FALSE;
    const int nArea = HitTestArea(point);
    if (nArea == HitNowhere || nArea == HitHeader)
        return FALSE;
    m_nCurrentArea = nArea;
    COleDateTime date = GetDateFromPoint(point);
    if (IsZeroDate(date) || IsSameDate(date, m_dtDragCurrent))
        return FALSE;
    m_dtDragCurrent = date;
    m_pEditOnRelease = NULL;  // a drag, not a click
    if (!IsDragDrop() && m_nTrackedHit == 0)
    {
        SetSelection(m_dtSelStart, m_dtDragCurrent, TRUE);
        return TRUE;
    }
    if (m_pTrackedAppointment == NULL)
        return TRUE;
    // The left and right edges work in whole days, so the time of day under the pointer is
    // dropped.
    if (m_nTrackedHit == HitAppointmentLeft || m_nTrackedHit == HitAppointmentRight)
        date = DayOf(date);
    COleDateTime start = m_pTrackedAppointment->GetStart(), finish = m_pTrackedAppointment->GetFinish();
    if (m_nTrackedHit == HitAppointmentTop || m_nTrackedHit == HitAppointmentLeft)
    {
        // Building the date from its parts drops seconds and the rounding left by day fractions,
        // so the edge lands on an exact minute.
        if (!IsSameDate(date, start))
            start = COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(), 0);
        // An edge pulled past the opposite one stops there, leaving an appointment of no length
        // and not a reversed one.
        if (finish.m_dt < start.m_dt)
            start = finish;
    }
    else if (m_nTrackedHit == HitAppointmentBottom || m_nTrackedHit == HitAppointmentRight)
    {
        // The slot under the pointer is to be covered, so the finish goes to its end: the bottom
        // edge over 10:00 with slots of 30 minutes gives 10:30. The right edge of a timed
        // appointment over the 6th gives 00:00 on the 7th. An all-day one keeps the 6th, because
        // its finish day is included.
        COleDateTime d = date;
        if (m_nTrackedHit == HitAppointmentRight && !m_pTrackedAppointment->IsAllDay())
            d += COleDateTimeSpan(1, 0, 0, 0);
        else if (m_nTrackedHit == HitAppointmentBottom)
            d += GetTimeDelta();
        if (!IsSameDate(d, finish))
            finish = COleDateTime(d.GetYear(), d.GetMonth(), d.GetDay(), d.GetHour(), d.GetMinute(), 0);
        if (finish.m_dt < start.m_dt)
            finish = start;
    }
    if (!IsSameDate(start, m_pTrackedAppointment->GetStart()) || !IsSameDate(finish, m_pTrackedAppointment->GetFinish()))
    {
        // The live appointment is changed at once so that it follows the pointer. This flag tells
        // StopTracking that there may be something to store, and CancelResize that there is
        // something to put back.
        m_nIntervalChanged = 1;
        const BOOL bWasLong = m_pTrackedAppointment->IsLongAppointment();
        m_pTrackedAppointment->SetInterval(start, finish);
        CQVTPPlannerAppointmentArray& arApps = GetAppointments();
        CQVTPAppointment::SortAppointments(arApps.GetData(), arApps.GetSize());
        // If the appointment was long before the change or is long after it, the whole layout has
        // to be redone; otherwise placing the appointments again is enough.
        if (!bWasLong && !m_pTrackedAppointment->IsLongAppointment())
            AdjustAppointments();
        else
            m_pPlanner->AdjustLayout(FALSE);
        m_pPlanner->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    return TRUE;
}

BOOL CQVTPPlannerView::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    if (IsReadOnly() || m_pPlanner == NULL)
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    // The pointer's position is read afresh and converted, because the message supplies no
    // coordinates. Returning FALSE leaves the cursor to the default handling.
    ScreenToClient(point);
    const int nHit = HitTest(point);
    HCURSOR hCursor = NULL;
    if (nHit == HitAppointmentMove)
        hCursor = ::LoadCursor(NULL, IDC_SIZEALL);
    else if ((nHit == HitAppointmentTop || nHit == HitAppointmentBottom) && CanResize(nHit))
        hCursor = m_hCursorSizeNS;
    else if ((nHit == HitAppointmentLeft || nHit == HitAppointmentRight) && CanResize(nHit))
        hCursor = m_hCursorSizeWE;
    if (hCursor == NULL)
        return FALSE;
    ::SetCursor(hCursor);
    return TRUE;
}

// The scroll code is ignored here: the bar is set to the offset the view already holds, and the
// layout is then redone. A null scroll bar, as passed by the wheel, means the main one.
BOOL CQVTPPlannerView::OnVScroll(UINT /*nSBCode*/, UINT /*nPos*/, CScrollBar* pScrollBar)
{
    StopEditing();
    if (m_pPlanner == NULL)
        return FALSE;
    CScrollBar* pHeaderBar = m_pPlanner->GetScrollBar(TRUE);
    if (pScrollBar != NULL && pScrollBar == pHeaderBar)
        pHeaderBar->SetScrollPos(m_nHeaderScrollOffset, TRUE);
    else if (CScrollBar* pMainBar = m_pPlanner->GetScrollBarCtrl(SB_VERT))
        pMainBar->SetScrollPos(m_nScrollOffset, TRUE);
    // Dragged copies stay under the cursor: they move by the time the scroll brought there.
    if (m_arDragAppointments.GetSize() > 0)
    {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(point);
        const COleDateTime date = GetDateFromPoint(point);
        if (!IsZeroDate(date) && !IsZeroDate(m_dtDragCurrent) && !IsSameDate(date, m_dtDragCurrent))
        {
            // The span is kept positive and its direction passed separately: from 10:00 to 09:00
            // is one hour with bForward FALSE.
            const BOOL bForward = date.m_dt > m_dtDragCurrent.m_dt;
            const COleDateTimeSpan span = bForward ? date - m_dtDragCurrent : m_dtDragCurrent - date;
            m_dtDragCurrent = date;
            CQVTPPlannerManagerCtrl::MoveAppointments(m_arDragAppointments, span, bForward);
        }
    }
    AdjustLayout(TRUE);
    return TRUE;
}

BOOL CQVTPPlannerView::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nHit = HitTest(point);
    if (nHit != HitClientArea && nHit != HitDayCaption && nHit != HitTimeBar && nHit < HitAppointment)
        return TRUE;
    m_pEditOnRelease = NULL;
    if (nHit >= HitAppointment && (nFlags & (MK_SHIFT | MK_CONTROL)) == 0)
    {
        // Whether the appointment was selected must be noted now, because ClearSelection below
        // wipes it out. OnLButtonUp needs it to tell a second click from the first.
        const CQVTPAppointment* pPressed = GetAppointmentFromPoint(point);
        if (pPressed != NULL && pPressed->IsSelected())
            m_pEditOnRelease = pPressed;
    }
    BOOL bRedraw = FALSE;
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) == 0)
    {
        bRedraw = GetSelectedAppointments().GetCount() > 0;
        ClearSelection(FALSE);
    }
    if (nHit >= HitAppointment)
    {
        // Without Shift or Ctrl the selection has just been cleared, so the toggle selects. With
        // either key it adds the appointment or takes it out again.
        if (CQVTPAppointment* pApp = GetAppointmentFromPoint(point))
            SelectAppointment(pApp, !pApp->IsSelected(), FALSE);
        bRedraw = TRUE;
    }
    const COleDateTime date = GetDateFromPoint(point);
    const COleDateTime day = DayOf(date);
    const int nResource = GetCurrentResourceId(point);
    // When the press changes neither date, selection nor resource, the planner is not told and
    // only a changed appointment selection is redrawn.
    const BOOL bSame = IsSameDate(day, m_dtCurrent) && IsSameDate(date, m_dtSelStart) &&
                       IsSameDate(date, m_dtSelEnd) && nResource == GetResourceId();
    if (IsZeroDate(day) || bSame)
    {
        if (bRedraw && m_pPlanner->GetSafeHwnd() != NULL)
            m_pPlanner->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        return TRUE;
    }
    m_dtCurrent = day;
    SetResourceId(nResource, FALSE, TRUE);
    // Shift over free time keeps the anchor and moves only the end. On an appointment Shift
    // belongs to the appointment selection, so the time selection starts anew.
    if ((nFlags & MK_SHIFT) && nHit < HitAppointment)
        SetSelection(m_dtSelStart, date, TRUE);
    else
        SetSelection(date, date, TRUE);
    return TRUE;
}

BOOL CQVTPPlannerView::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Only a second click on an appointment edits it: the click that selects it does not.
    const CQVTPAppointment* pSelectedAtPress = m_pEditOnRelease;
    m_pEditOnRelease = NULL;
    if (HitTest(point) < HitAppointment || nFlags != 0 || IsReadOnly())
        return TRUE;
    CQVTPAppointment* pApp = GetAppointmentFromPoint(point);
    // The remembered pointer is only compared and not followed, so it does no harm if that
    // appointment has gone in the meantime. Release must also fall on the text of the same
    // appointment, with no key or other button down.
    if (pApp != NULL && pApp == pSelectedAtPress && pApp->IsSelected() && pApp->IsPointInText(point))
    {
        pApp->SetEditRectFromPoint(point);
        StartEditTimer();
    }
    return TRUE;
}

BOOL CQVTPPlannerView::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    const int nHit = HitTest(point);
    if (nHit < HitAppointment && nHit != HitClientArea && nHit != HitTimeBar)
        return TRUE;
    BOOL bSelected = FALSE;
    if (nHit >= HitAppointment)
    {
        CQVTPAppointment* pApp = GetAppointmentFromPoint(point);
        // An appointment that is already selected keeps the whole selection, so that a right click
        // can apply to several at once. An unselected one replaces the selection.
        if (pApp != NULL && !pApp->IsSelected())
        {
            ClearSelection(FALSE);
            SelectAppointment(pApp, TRUE, FALSE);
            bSelected = TRUE;
        }
    }
    const COleDateTime date = GetDateFromPoint(point);
    const COleDateTime day = DayOf(date);
    int nResource = GetCurrentResourceId(point);
    if ((UINT)nResource == m_pPlanner->GetCurrentResourceId())
        nResource = 0;
    if (!IsZeroDate(day) && (!IsSameDate(day, m_dtCurrent) || !IsSameDate(date, m_dtSelStart) ||
                             !IsSameDate(date, m_dtSelEnd) || nResource != 0))
    {
        m_dtCurrent = day;
        if (nResource != 0)
            SetResourceId(nResource, FALSE, TRUE);
        SetSelection(date, date, FALSE);
        m_pPlanner->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    else if (bSelected)
        m_pPlanner->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

BOOL CQVTPPlannerView::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    // The first click of a double click may have started the timer, which must not open the editor
    // now. FALSE reports the click as not handled here.
    StopEditTimer();
    return FALSE;
}

void CQVTPPlannerView::StartEditTimer()
{
    // Waits a third of the double-click time, about 166 ms for a setting of 500. A running timer
    // is not started again.
    if (m_nEditTimer == 0 && m_pPlanner != NULL && m_pPlanner->GetSafeHwnd() != NULL)
        m_nEditTimer = m_pPlanner->SetTimer(IdEditTimer, ::GetDoubleClickTime() / 3, NULL);
}

void CQVTPPlannerView::StopEditTimer()
{
    if (m_nEditTimer != 0 && m_pPlanner != NULL && m_pPlanner->GetSafeHwnd() != NULL)
        m_pPlanner->KillTimer(IdEditTimer);
    m_nEditTimer = 0;
}

BOOL CQVTPPlannerView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != IdEditTimer || m_pPlanner == NULL || m_pPlanner->GetSafeHwnd() == NULL || m_nEditTimer == 0)
        return FALSE;
    // Windows timers repeat, so this one is ended at its first tick to act only once. The
    // selection may have changed since the click, hence the fresh check for exactly one selected
    // appointment.
    StopEditTimer();
    if (GetSelectedAppointments().GetCount() == 1)
    {
        CQVTPAppointment* pApp = GetSelectedAppointments().GetHead();
        if (pApp->IsSelected())
            EditAppointment(pApp);
    }
    return TRUE;
}

void CQVTPPlannerView::EditAppointment(CQVTPAppointment* pApp)
{
    if (pApp == NULL || m_pPlanner == NULL || m_pPlanner->GetSafeHwnd() == NULL)
        return;
    // An edit rectangle that begins above the view would put the editor over the header, so no
    // editor is opened there.
    if (pApp->GetEditRect().top >= m_rectView.top)
        pApp->BeginEdit(m_pPlanner);
}

void CQVTPPlannerView::StopEditing()
{
    // Looking for the editor window first spares the walk through all appointments in the usual
    // case that none is open, as this is called on each scroll, layout and query.
    if (m_pPlanner == NULL || m_pPlanner->GetSafeHwnd() == NULL ||
        m_pPlanner->GetDlgItem(CQVTPPlannerManagerCtrl::IdEditor) == NULL)
        return;
    CQVTPPlannerAppointmentArray& arApps = GetAppointments();
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
    {
        if (arApps[i] != NULL && arApps[i]->GetEditor() != NULL)
            arApps[i]->EndEdit(FALSE);
    }
}

BOOL CQVTPPlannerView::OnScrollCommand(int nScrollCode, int nPos, BOOL bDoScroll)
{
    // The vertical scroll code sits in the high byte, and 0xFF there means none. So 0x01FF scrolls
    // one line down, while 0xFF01 is refused.
    if (LOWORD(nScrollCode) > 0xFEFF)
        return FALSE;
    // A mere query: answers whether there is anything to scroll without moving.
    if (!bDoScroll)
        return m_nScrollTotal != 0;
    OnVScroll(HIBYTE(nScrollCode), nPos, NULL);
    return TRUE;
}

// ---- appointments dragged over the view ------------------------------------------------------------------

void CQVTPPlannerView::ResetDragStorage()
{
    // The storage object is reused, as this runs at each change during a drag. Its old copies go
    // first, and the array that pointed at them is emptied right after.
    if (m_pDragStorage != NULL)
        m_pDragStorage->RemoveAllAppointments();
    else
        m_pDragStorage = new CQVTPAppointmentStorage;
    m_arDragAppointments.RemoveAll();
}

// Creates fresh copies from the drag data each time, so the distance is measured from the press
// and does not add up from step to step. On TRUE the caller owns the appointments in arApps.
BOOL CQVTPPlannerView::ReadDraggedAppointments(COleDataObject* pDataObject, CQVTPPlannerAppointmentArray& arApps) const
{
    const UINT nFormat = CQVTPPlannerManagerCtrl::GetClipboardFormat();
    if (pDataObject == NULL || nFormat == 0 || m_pPlanner == NULL)
        return FALSE;
    CFile* pFile = pDataObject->GetFileData((CLIPFORMAT)nFormat);
    if (pFile == NULL)
        return FALSE;
    // Over its own drag the copies keep their dates and move by the drag's distance.
    const BOOL bOwn = IsDragDrop();
    const BOOL bRead = CQVTPPlannerManagerCtrl::ReadAppointments(pFile, arApps, m_pPlanner->GetType(),
                                                                 bOwn ? ZeroDate() : m_dtDragCurrent);
    // GetFileData hands the file object over to the caller, so it is deleted here whether or not
    // reading succeeded.
    delete pFile;
    if (bRead && bOwn && !IsZeroDate(m_dtDragCurrent) && !IsZeroDate(m_dtDragStart))
    {
        // Each copy moves by the distance between press and pointer, so a drag from Monday 10:00
        // to Tuesday 11:00 shifts it by 25 hours.
        const BOOL bForward = m_dtDragCurrent.m_dt > m_dtDragStart.m_dt;
        CQVTPPlannerManagerCtrl::MoveAppointments(
            arApps, bForward ? m_dtDragCurrent - m_dtDragStart : m_dtDragStart - m_dtDragCurrent, bForward);
    }
    return bRead;
}

void CQVTPPlannerView::ShowDragAppointments(CQVTPPlannerAppointmentArray& arApps)
{
    // An accepted appointment passes to the storage and a refused one is deleted here, so arApps
    // is emptied without freeing anything more. The storage must already exist, which
    // ResetDragStorage ensures.
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        if (!m_pDragStorage->AddAppointment(arApps[i]))
            delete arApps[i];
    arApps.RemoveAll();
    m_pDragStorage->QueryAppointments(m_arDragAppointments, m_dtFirst, m_dtLast);
}

// Copies are rebuilt only when the effect or the date under the pointer has changed; otherwise the
// previous ones stay. m_nDragFeedbackChanged records that the picture is out of date, separately
// from the returned effect.
DWORD CQVTPPlannerView::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    DWORD dwEffect = HitTestDrag(dwKeyState, point);
    const BOOL bEffectChanged = dwEffect != GetCurrentDropEffect();
    const BOOL bUnchangedBefore = IsDragPositionUnchanged();
    m_nDragFeedbackChanged = 0;
    BOOL bDateChanged = FALSE;
    if (dwEffect != DROPEFFECT_NONE)
    {
        const COleDateTime date = GetDateFromPoint(point);
        if (!IsZeroDate(date) && !IsSameDate(date, m_dtDragCurrent))
        {
            m_dtDragCurrent = date;
            bDateChanged = TRUE;
        }
    }
    if (!bEffectChanged && !bDateChanged)
    {
        if (IsDragPositionUnchanged() != bUnchangedBefore)
            m_nDragFeedbackChanged = 1;
        return dwEffect;
    }
    ResetDragStorage();
    if (dwEffect == DROPEFFECT_NONE)
    {
        m_nDragFeedbackChanged = 1;
        return DROPEFFECT_NONE;
    }
    CQVTPPlannerAppointmentArray arApps;
    if (pDataObject == NULL || CQVTPPlannerManagerCtrl::GetClipboardFormat() == 0 ||
        !pDataObject->IsDataAvailable((CLIPFORMAT)CQVTPPlannerManagerCtrl::GetClipboardFormat()))
        return DROPEFFECT_NONE;
    if (ReadDraggedAppointments(pDataObject, arApps))
    {
        for (INT_PTR i = 0; i < arApps.GetSize(); i++)
            arApps[i]->SetSelected(TRUE);
        ShowDragAppointments(arApps);
        // Asked only after the copies are in place, so an override can look at where they landed
        // and still refuse the drop. In that case they are removed again.
        dwEffect = GetDropEffect(dwKeyState, point);
        if (dwEffect == DROPEFFECT_NONE)
        {
            ResetDragStorage();
            m_nDragFeedbackChanged = 1;
            return DROPEFFECT_NONE;
        }
    }
    m_nDragFeedbackChanged = 1;
    return dwEffect;
}

CFont* CQVTPPlannerView::SetFont(CFont* pFont)
{
    // Detaching keeps the old font alive, because it is returned to the caller. From then on the
    // view no longer owns that handle.
    const HFONT hOld = (HFONT)m_fontRegular.Detach();
    if (pFont != NULL && pFont->GetSafeHandle() != NULL)
    {
        LOGFONT lf = {};
        pFont->GetLogFont(&lf);
        m_fontRegular.CreateFontIndirect(&lf);
        m_fontBold.DeleteObject();
        m_fontVertical.DeleteObject();
        LOGFONT lfBold = lf;
        lfBold.lfWeight = FW_BOLD;
        m_fontBold.CreateFontIndirect(&lfBold);
        LOGFONT lfVert = lf;
        // Tenths of a degree, so 900 turns the text by 90 degrees.
        lfVert.lfEscapement = lfVert.lfOrientation = 900;
        m_fontVertical.CreateFontIndirect(&lfVert);
        LOGFONT lfOld = {};
        // A new layout is needed only if the font description really differs, or if there was no
        // font before.
        if (hOld == NULL || ::GetObject(hOld, sizeof(lfOld), &lfOld) == 0 || memcmp(&lfOld, &lf, sizeof(lf)) != 0)
            AdjustLayout(TRUE);
    }
    return CFont::FromHandle(hOld);
}

void CQVTPPlannerView::OnActivate(CQVTPPlannerManagerCtrl* pPlanner, const CQVTPPlannerView* /*pOldView*/)
{
    if (m_bActive)
        return;
    m_pPlanner = pPlanner;
    // Must precede AdjustLayout, which returns at once for an inactive view. Scroll positions
    // start from zero, since the view may have been laid out for other dates earlier.
    m_bActive = TRUE;
    m_nHeaderScrollOffset = m_nHeaderScrollTotal = m_nHeaderScrollPage = 0;
    m_nScrollOffset = m_nScrollTotal = m_nScrollPage = 0;
    QueryAppointments();
    if (m_pPlanner != NULL && m_pPlanner->GetSafeHwnd() != NULL)
    {
        UpdateResources();
        AdjustLayout(TRUE);
    }
}

void CQVTPPlannerView::OnDeactivate(CQVTPPlannerManagerCtrl* /*pPlanner*/)
{
    if (!m_bActive)
        return;
    // Ending the edit and killing the timer both need the planner, so its pointer is dropped last.
    // Until the next OnActivate the methods must cope with a null planner.
    StopEditing();
    StopEditTimer();
    m_bActive = FALSE;
    m_pPlanner = NULL;
}

BOOL CQVTPPlannerView::CanStartDrag(const CPoint& point) const
{
    // During a resize the hit noted at the press decides, as the pointer may have moved off the
    // edge since then. Edges that can be resized do not start a drag.
    const int nHit = m_pTrackedAppointment != NULL ? m_nTrackedHit : HitTest(point);
    return nHit >= HitAppointment && !CanResize(nHit);
}

BOOL CQVTPPlannerView::CanResize(int nHit) const
{
    // A range test: the four edge codes must stay next to each other, with top first and right
    // last.
    return nHit >= HitAppointmentTop && nHit <= HitAppointmentRight && !IsReadOnly();
}

// At the point where the press was made (client coordinates), not where the pointer is now.
void CQVTPPlannerView::StartTracking(const CPoint& point)
{
    // Start and current position begin equal, here and for area and resource below, so
    // IsDragPositionUnchanged answers TRUE until something moves.
    m_dtDragStart = m_dtDragCurrent = GetDateFromPoint(point);
    m_nDragFeedbackChanged = 0;
    m_pTrackedAppointment = NULL;
    m_nTrackedHit = 0;
    m_nIntervalChanged = 0;
    const int nHit = HitTest(point);
    if (CanResize(nHit))
    {
        m_nTrackedHit = nHit;
        m_pTrackedAppointment = GetAppointmentFromPoint(point);
        if (m_pTrackedAppointment != NULL)
        {
            // Keeps the interval as it was at the press, because OnMouseMove overwrites it in the
            // appointment itself. CancelResize and StopTracking read it back from this list.
            m_lstIntervalAtPress.RemoveAll();
            m_lstIntervalAtPress.Add(QVTP_APPT_PROP_START,
                                       new CQVTPAppointmentProperty(m_pTrackedAppointment->GetStart()));
            m_lstIntervalAtPress.Add(QVTP_APPT_PROP_FINISH,
                                       new CQVTPAppointmentProperty(m_pTrackedAppointment->GetFinish()));
            m_dtTrackedStart = m_pTrackedAppointment->GetStart();
        }
    }
    m_nPressArea = m_nCurrentArea = HitTestArea(point);
    m_nPressResource = m_nCurrentResource = GetCurrentResourceId(point);
}

void CQVTPPlannerView::StopTracking()
{
    if (IsDragDrop())
        m_pEditOnRelease = NULL;
    m_dtDragStart = m_dtDragCurrent = COleDateTime();
    m_nDragFeedbackChanged = 0;
    m_nPressArea = m_nCurrentArea = 0;
    m_nPressResource = m_nCurrentResource = 0;
    CQVTPAppointment* pApp = m_pTrackedAppointment;
    if (pApp != NULL && m_nIntervalChanged && m_pPlanner != NULL)
    {
        const auto* pStart = DYNAMIC_DOWNCAST(CQVTPAppointmentProperty, m_lstIntervalAtPress.LookupProperty(0));
        const auto* pFinish = DYNAMIC_DOWNCAST(CQVTPAppointmentProperty, m_lstIntervalAtPress.LookupProperty(1));
        const COleDateTime oldStart = pStart != NULL ? pStart->GetDate() : COleDateTime();
        const COleDateTime oldFinish = pFinish != NULL ? pFinish->GetDate() : COleDateTime();
        // An edge that was pulled out and brought back leaves nothing to store.
        if (!IsSameDate(pApp->GetStart(), oldStart) || !IsSameDate(pApp->GetFinish(), oldFinish))
        {
            // If the planner refuses the change, the old interval is put back. CancelResize needs
            // the tracked appointment, the changed flag and the stored interval, so all three are
            // cleared only afterwards.
            if (!m_pPlanner->UpdateAppointment(pApp, m_dtTrackedStart, FALSE, FALSE))
                CancelResize();
        }
        m_lstIntervalAtPress.RemoveAll();
        COleDateTime finish = pApp->GetFinish();
        // An appointment of no length still gets one slot of selection, since the end would
        // otherwise fall before the start.
        if (IsSameDate(pApp->GetStart(), finish))
            finish += GetTimeDelta();
        // The selection includes its end, so one second is taken off: 10:00 to 11:00 selects up to
        // 10:59:59 and leaves the 11:00 slot out. GetSelectionText adds the second back.
        SetSelection(pApp->GetStart(), finish - COleDateTimeSpan(0, 0, 0, 1), FALSE);
        AdjustAppointments();
        if (m_pPlanner->GetSafeHwnd() != NULL)
            m_pPlanner->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        m_pPlanner->UpdateCalendarMarks();
    }
    m_pTrackedAppointment = NULL;
    m_nTrackedHit = 0;
    m_dtTrackedStart = COleDateTime();
    m_nIntervalChanged = 0;
}

// Restores the interval but leaves the tracking state alone. A following StopTracking then finds
// the dates unchanged, stores nothing and still redraws.
void CQVTPPlannerView::CancelResize()
{
    if (m_pTrackedAppointment == NULL || !m_nIntervalChanged)
        return;
    const auto* pStart = DYNAMIC_DOWNCAST(CQVTPAppointmentProperty, m_lstIntervalAtPress.LookupProperty(0));
    const auto* pFinish = DYNAMIC_DOWNCAST(CQVTPAppointmentProperty, m_lstIntervalAtPress.LookupProperty(1));
    m_pTrackedAppointment->SetInterval(pStart != NULL ? pStart->GetDate() : ZeroDate(),
                                       pFinish != NULL ? pFinish->GetDate() : ZeroDate());
}

BOOL CQVTPPlannerView::IsDragPositionUnchanged() const
{
    return IsSameDate(m_dtDragCurrent, m_dtDragStart) && m_nCurrentArea == m_nPressArea &&
           m_nCurrentResource == m_nPressResource;
}

COLORREF CQVTPPlannerView::GetHourLineColor(BOOL bWorking, BOOL bHour)
{
    return CQVTPVisualManager::GetInstance()->GetPlannerHourLineColor(this, bWorking, bHour);
}

COLORREF CQVTPPlannerView::FillBackground(CDC* pDC, const CRect& rect, BOOL bWorking)
{
    CQVTPVisualManager::GetInstance()->OnFillPlannerBackground(pDC, this, rect, bWorking);
    return 0xFF000000;
}

COLORREF CQVTPPlannerView::FillCaption(CDC* pDC, const CRect& rect, BOOL bToday, BOOL bSelected, BOOL bValue)
{
    return CQVTPVisualManager::GetInstance()->OnFillPlannerCaption(pDC, this, rect, bToday, bSelected, bValue, TRUE);
}

CString CQVTPPlannerView::GetToolTipText(const CPoint& point) const
{
    const CQVTPAppointment* pApp = GetAppointmentFromPoint(point);
    return pApp != NULL ? pApp->GetToolTipText() : CString();
}

CString CQVTPPlannerView::GetSelectionText() const
{
    const BOOL bForward = m_dtSelStart.m_dt <= m_dtSelEnd.m_dt;
    const COleDateTime& lo = bForward ? m_dtSelStart : m_dtSelEnd;
    const COleDateTime& hi = bForward ? m_dtSelEnd : m_dtSelStart;
    CString strText;
    // The selection ends on the last second it covers, so one second is added for display:
    // 10:59:59 reads as 11:00. The ends are put in order first, as a selection made backwards is
    // stored reversed.
    FormatDateTimeRange(strText, lo, COleDateTime(hi.m_dt + kOneSecond));
    return strText;
}
