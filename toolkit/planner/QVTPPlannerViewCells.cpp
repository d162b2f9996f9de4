// The ground the week and month views share (whole-day selection, scrolling by weeks, the
// options, the down icons) and the week view: six boxes, Saturday and Sunday in one.
#include "QVTPPlannerView.h"

#include "QVTPAppointment.h"
#include "QVTPPlannerDates.h"
#include "QVTPPlannerSupport.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Selects whole days and scrolls by weeks: one unit of the scroll offset moves the shown range,
// the current date and the selection by seven days, and the appointments are then queried again.
// In the week part, AdjustCaptions builds seven day rectangles counted from m_dtFirst, and
// placement, drawing and hit testing all go by them. They have to match the number of shown days
// before AdjustAppointments runs. The keys that leave the week go through OnVScroll, so the range
// moves in one place.
IMPLEMENT_DYNAMIC(CQVTPPlannerViewCells, CQVTPPlannerView)
IMPLEMENT_DYNCREATE(CQVTPPlannerViewWeek, CQVTPPlannerViewCells)

// ---- shared by the week and month views ------------------------------------------------------------

void CQVTPPlannerViewCells::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw)
{
    // Invalid dates reach the base untouched. Otherwise the later end takes the last second of its
    // day and the earlier one midnight: 10 June 14:00 back to 8 June 09:00 becomes 10 June
    // 23:59:59 to 8 June 00:00:00, so both days are covered and the direction is kept.
    COleDateTime s = start, e = end;
    if (start.GetStatus() == COleDateTime::valid && end.GetStatus() == COleDateTime::valid)
    {
        const BOOL bForward = end.m_dt > start.m_dt || IsSameDay(start, end);
        s = COleDateTime(DayOf(start).m_dt + (bForward ? 0.0 : kDayLessOneSecond));
        e = COleDateTime(DayOf(end).m_dt + (bForward ? kDayLessOneSecond : 0.0));
    }
    CQVTPPlannerView::SetSelection(s, e, bRedraw);
}

BOOL CQVTPPlannerViewCells::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode > SB_BOTTOM)
        return FALSE;
    const int nOld = m_nScrollOffset;
    int nNew = nOld;
    switch (nSBCode)
    {
    case SB_LINEUP: nNew = nOld - 1; break;
    case SB_LINEDOWN: nNew = nOld + 1; break;
    case SB_PAGEUP: nNew = nOld - m_nScrollPage; break;
    case SB_PAGEDOWN: nNew = nOld + m_nScrollPage; break;
    case SB_TOP: nNew = 0; break;
    case SB_BOTTOM: nNew = m_nScrollTotal; break;
    // What remains here is SB_THUMBPOSITION and SB_THUMBTRACK, whose nPos is the new offset
    // itself.
    default: nNew = (int)nPos; break;
    }
    m_nScrollOffset = nNew;
    if (nNew == nOld)
        return FALSE;
    // Going from offset 25 to 27 moves every date on by 14 days. As range, current date and
    // selection move together, the selected days keep their places on screen.
    const double dDelta = 7.0 * (nNew - nOld);
    m_dtCurrent = COleDateTime(m_dtCurrent.m_dt + dDelta);
    m_dtFirst = COleDateTime(m_dtFirst.m_dt + dDelta);
    m_dtLast = COleDateTime(m_dtLast.m_dt + dDelta);
    SetSelection(COleDateTime(m_dtSelStart.m_dt + dDelta), COleDateTime(m_dtSelEnd.m_dt + dDelta), TRUE);
    QueryAppointments();
    CQVTPPlannerView::OnVScroll(nSBCode, nPos, pScrollBar);
    return TRUE;
}

BOOL CQVTPPlannerViewCells::CanResize(int nHit) const
{
    return (nHit == HitAppointmentLeft || nHit == HitAppointmentRight) && !IsReadOnly();
}

void CQVTPPlannerViewCells::AddUpDownRect(BYTE nBits, const CRect& rectCell)
{
    // The two bits are not told apart, unlike in the day view: either one gives a down icon in the
    // cell's bottom right corner.
    if (nBits == 0 || m_pPlanner == NULL)
        return;
    const CSize size = m_pPlanner->GetUpDownIconSize();
    m_arDownRects.Add(CRect(rectCell.right - size.cx, rectCell.bottom - size.cy, rectCell.right, rectCell.bottom));
}

void CQVTPPlannerViewCells::SetShowFinishTime(BOOL b)
{
    // The negations compare truth values, so TRUE and another nonzero value count as equal and
    // cause no new layout.
    if (!m_bShowFinishTime == !b)
        return;
    m_bShowFinishTime = b;
    AdjustLayout(TRUE);
}

void CQVTPPlannerViewCells::SetTimeAsClockIcons(BOOL b)
{
    if (!m_bTimeAsClockIcons == !b)
        return;
    m_bTimeAsClockIcons = b;
    AdjustLayout(TRUE);
}

// ---- week: six boxes ---------------------------------------------------------------------------------------

CQVTPPlannerViewWeek::CQVTPPlannerViewWeek(CQVTPPlannerManagerCtrl* pPlanner) : CQVTPPlannerViewCells(pPlanner)
{
    m_dtLast = COleDateTime(m_dtFirst.m_dt + 6 + kDayLessOneSecond);
}

COleDateTime CQVTPPlannerViewWeek::GetRangeStart(const COleDateTime& date)
{
    // A week never starts on Sunday here: Saturday and Sunday share the last box.
    int nFirstDay = CQVTPPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
    // A Sunday setting of 0 has become 1 above and is replaced by 2, which is Monday.
    if (nFirstDay == 1)
        nFirstDay = 2;
    return DayOf(GetWeekStart(date, nFirstDay));
}

int CQVTPPlannerViewWeek::GetSplitBox()
{
    // Gives the index of the box Saturday and Sunday share. A Monday start (1) gives 5, the last
    // box; a Wednesday start (3) gives 3, after Wednesday, Thursday and Friday. Sunday (0) counts
    // as Monday, to agree with GetRangeStart.
    const int d = CQVTPPlannerManagerCtrl::GetFirstDayOfWeek();
    return 6 - (d == 0 ? 1 : d);
}

void CQVTPPlannerViewWeek::EnsureDateVisible(const COleDateTime& date)
{
    const COleDateTime day = DayOf(date);
    m_dtFirst = GetRangeStart(day);
    m_dtLast = COleDateTime(m_dtFirst.m_dt + 6 + kDayLessOneSecond);
    CQVTPPlannerView::EnsureDateVisible(day);
}

void CQVTPPlannerViewWeek::OnActivate(CQVTPPlannerManagerCtrl* pPlanner, const CQVTPPlannerView* pOldView)
{
    if (m_bActive)
        return;
    // The date is taken over first because the range is derived from it, then the old selection,
    // which SetSelection widens to whole days.
    m_pPlanner = pPlanner;
    if (pOldView != NULL)
        m_dtCurrent = pOldView->GetDate();
    m_dtFirst = GetRangeStart(DayOf(m_dtCurrent));
    m_dtLast = COleDateTime(m_dtFirst.m_dt + 6 + kDayLessOneSecond);
    const COleDateTime start = pOldView != NULL ? pOldView->GetSelectionStart() : m_dtCurrent;
    const COleDateTime end = pOldView != NULL ? pOldView->GetSelectionEnd() : m_dtCurrent;
    SetSelection(start, end, FALSE);
    CQVTPPlannerView::OnActivate(pPlanner, NULL);
}

void CQVTPPlannerViewWeek::GetCaptionFormats(CStringArray& arFormats)
{
    arFormats.RemoveAll();
    if (GetDrawFlags() & 0x800)
    {
        arFormats.Add(_T("d\ndddd"));
        arFormats.Add(_T("d\nddd"));
        arFormats.Add(_T("d"));
    }
    else if (IsDayFirst())
    {
        arFormats.Add(_T("dddd d MMMM"));
        arFormats.Add(_T("dddd d MMM"));
        arFormats.Add(_T("ddd d MMM"));
        arFormats.Add(_T("ddd d"));
    }
    else
    {
        arFormats.Add(_T("dddd MMMM d"));
        arFormats.Add(_T("dddd MMM d"));
        arFormats.Add(_T("ddd MMM d"));
        arFormats.Add(_T("ddd d"));
    }
}

void CQVTPPlannerViewWeek::AdjustScrollSizes(CDC* /*pDC*/, const CRect& /*rectClient*/)
{
    UpdateScrollBars();
}

void CQVTPPlannerViewWeek::UpdateScrollBars()
{
    // Weeks have no natural end, so the track gets 50 of them with the thumb in the middle. Once
    // page and total hold these values, later calls leave the offset where scrolling has put it.
    if (m_nScrollPage != 1 || m_nScrollTotal != 50)
    {
        m_nScrollPage = 1;
        m_nScrollTotal = 50;
        m_nScrollOffset = 25;
    }
    CQVTPPlannerView::UpdateScrollBars();
}

void CQVTPPlannerViewWeek::AdjustCaptions()
{
    const CRect& v = m_rectView;
    // Boxes run down the left column, then the right, one pixel apart for the separators. In a
    // view of 400 by 300, box 4 (column 1, row 1) spans x 201 to 400 and y 101 to 201. The last
    // row and column end at the view's edge and take up the rounding.
    const int cw = v.Width() / 2, rh = v.Height() / 3;
    const int nSplit = GetSplitBox();
    m_arDayRects.SetSize(7);
    int nDay = 0;
    for (int nBox = 0; nBox < 6; nBox++)
    {
        const int c = nBox / 3, r = nBox % 3;
        const int top = v.top + r * (rh + 1);
        const CRect box(c == 0 ? v.left : v.left + cw + 1, top, c == 0 ? v.left + cw : v.right,
                        r == 2 ? v.bottom : top + rh);
        // The shared box yields two entries, Saturday above Sunday, which makes seven rectangles
        // out of six boxes.
        if (nBox == nSplit)
        {
            const int nMiddle = box.top + box.Height() / 2;
            m_arDayRects[nDay++] = CRect(box.left, box.top, box.right, nMiddle);
            m_arDayRects[nDay++] = CRect(box.left, nMiddle + 1, box.right, box.bottom);
        }
        else
            m_arDayRects[nDay++] = box;
    }
}

void CQVTPPlannerViewWeek::AdjustAppointments()
{
    CQVTPPlannerAppointmentArray& arApps = GetAppointments();
    const int nDays = GetDayCount();
    // Without one rectangle for each shown day the loop below would index past the array.
    if ((arApps.GetSize() == 0 && m_arDragAppointments.GetSize() == 0) || m_arDayRects.GetSize() != nDays)
    {
        ClearUpDownRects();
        return;
    }
    const BOOL bDrag = IsDragListActive();
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        if (arApps[i] != NULL)
            arApps[i]->ResetDrawRects();
    if (bDrag)
        for (INT_PTR i = 0; i < m_arDragAppointments.GetSize(); i++)
            if (m_arDragAppointments[i] != NULL)
                m_arDragAppointments[i]->ResetDrawRects();
    for (int k = 0; k < nDays; k++)
    {
        const COleDateTime day(DayOf(m_dtFirst).m_dt + k);
        CRect area = m_arDayRects[k];
        area.top += m_nRowHeight + 1;
        area.DeflateRect(1, 0);
        int nRow = 0;
        // Puts the appointment in the day's next free row; at a row height of 18 the rows start 20
        // pixels apart. One that covers several days gets a rectangle in each, and its row can
        // differ from day to day. Rows may run past the bottom of the box.
        auto place = [&](CQVTPAppointment* pApp) {
            if (pApp == NULL || !IsAppointmentOnDate(pApp, day))
                return;
            const int top = area.top + nRow++ * (m_nRowHeight + 2);
            pApp->SetDrawRect(CRect(area.left, top, area.right, top + m_nRowHeight), day);
        };
        for (INT_PTR i = 0; i < arApps.GetSize(); i++)
            place(arApps[i]);
        if (bDrag)
            for (INT_PTR i = 0; i < m_arDragAppointments.GetSize(); i++)
                place(m_arDragAppointments[i]);
        UpdateVisibleAppointments(day, area, TRUE);
    }
    AdjustUpDownIcons(TRUE);
    m_nToolTipsOutOfDate = 1;
}

int CQVTPPlannerViewWeek::HitTestArea(const CPoint& point) const
{
    const int nCode = CQVTPPlannerView::HitTestArea(point);
    if (nCode != HitClientArea)
        return nCode;
    for (INT_PTR i = 0; i < m_arDayRects.GetSize(); i++)
    {
        const CRect& rect = m_arDayRects[i];
        // The top row of a box is its caption; taking the smaller height keeps that strip inside a
        // box lower than one row.
        if (rect.PtInRect(point))
            return point.y < rect.top + std::min(rect.Height(), m_nRowHeight) ? HitDayCaption : HitClientArea;
    }
    return HitClientArea;
}

BOOL CQVTPPlannerViewWeek::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // While an appointment is tracked, a key only cancels the tracking and counts as handled.
    if (m_pTrackedAppointment != NULL)
    {
        if (m_pPlanner != NULL && m_pPlanner->GetSafeHwnd() != NULL)
            m_pPlanner->SendMessage(WM_CANCELMODE, 0, 0);
        return TRUE;
    }
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    COleDateTime q;
    switch (nChar)
    {
    case VK_PRIOR:
    case VK_NEXT:
        OnVScroll(nChar == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, NULL);
        SetSelection(m_dtCurrent, m_dtCurrent, TRUE);
        return TRUE;
    case VK_HOME:
    case VK_END:
        q = GetRangeStart(m_dtCurrent);
        if (nChar == VK_END)
            q = COleDateTime(q.m_dt + 6);
        // With Shift, Home keeps m_dtSelEnd and End keeps m_dtSelStart as the fixed end, and the
        // current date stays.
        if (bShift)
            SetSelection(nChar == VK_HOME ? m_dtSelEnd : m_dtSelStart, q, TRUE);
        else
        {
            m_dtCurrent = q;
            SetSelection(q, q, TRUE);
        }
        return TRUE;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    {
        COleDateTime from = DayOf(m_dtSelEnd);
        int nStep = nChar == VK_UP ? -1 : nChar == VK_DOWN ? 1 : nChar == VK_LEFT ? -3 : 3;
        // Across the columns Sunday counts as the Saturday whose box it shares.
        if ((nChar == VK_LEFT || nChar == VK_RIGHT) && IsSameDay(from, m_dtLast))
            from = COleDateTime(from.m_dt - 1);
        q = COleDateTime(from.m_dt + nStep);
        // The target date stays fixed while the range scrolls a week to meet it. Scrolling moves
        // the selection's anchor too, so after it q is selected alone, even with Shift.
        BOOL bScrolled = FALSE;
        if (q.m_dt < m_dtFirst.m_dt)
            bScrolled = OnVScroll(SB_LINEUP, 0, NULL);
        else if (q.m_dt > m_dtLast.m_dt)
            bScrolled = OnVScroll(SB_LINEDOWN, 0, NULL);
        if (bShift && !bScrolled)
            SetSelection(m_dtSelStart, q, TRUE);
        else
        {
            m_dtCurrent = q;
            SetSelection(q, q, TRUE);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CQVTPPlannerViewWeek::OnDrawGrid(CDC* pDC, const CRect& /*rect*/)
{
    CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
    const COleDateTime today = DayOf(CQVTPPlannerManagerCtrl::Now());
    CPen pen(PS_SOLID, 0, pManager->GetPlannerSeparatorColor(this));
    CPen* pOldPen = pDC->SelectObject(&pen);
    CFont* pOldFont = (GetDrawFlags() & 0x400) ? SelectFont(pDC, TRUE) : NULL;
    for (INT_PTR k = 0; k < m_arDayRects.GetSize(); k++)
    {
        const COleDateTime day(DayOf(m_dtFirst).m_dt + k);
        const CRect& rectDay = m_arDayRects[k];
        const BOOL bToday = IsSameDate(day, today), bSelected = IsDateInSelection(day);
        pManager->PreparePlannerColors(this, (bToday ? 1 : 0) | (bSelected ? 2 : 0));
        FillBackground(pDC, rectDay, TRUE);
        // The separator under the box and the one at its right.
        pDC->MoveTo(rectDay.left, rectDay.bottom);
        // LineTo leaves out its end point; the extra pixel fills the corner where the vertical
        // line stops short.
        pDC->LineTo(rectDay.right + 1, rectDay.bottom);
        pDC->MoveTo(rectDay.right, rectDay.top);
        pDC->LineTo(rectDay.right, rectDay.bottom);
        const CRect rectCaption(rectDay.left, rectDay.top, rectDay.right, rectDay.top + m_nRowHeight);
        pManager->SetPlannerViewType(0);
        const COLORREF clrText = FillCaption(pDC, rectCaption, bToday, bSelected, FALSE);
        DrawCaptionText(pDC, rectCaption, day, clrText, 2, bToday && bSelected);
    }
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    pDC->SelectObject(pOldPen);
}

void CQVTPPlannerViewWeek::OnDrawClient(CDC* pDC, const CRect& /*rect*/)
{
    // The grid fills the background of each day, so it has to be drawn before the appointments and
    // icons.
    OnDrawGrid(pDC, m_rectView);
    DrawAppointments(pDC, CRect(0, 0, 0, 0), ZeroDate());
    DrawUpDownIcons(pDC);
    UpdateToolTips();
}
