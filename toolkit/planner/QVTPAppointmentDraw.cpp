// The appointment's pieces on screen and on paper: the date-range maps, storing rectangles
// day by day, hit testing and handing pieces to the view that paints them.
#include "QVTPAppointment.h"

#include "QVTPPlannerDates.h"
#include "QVTPPlannerSupport.h"
#include "QVTPPlannerView.h"

using namespace QVTPPlannerDates;

// ---- the maps ------------------------------------------------------------------------------------

void CQVTPAppointmentDSMap::Add(const COleDateTime& date, const CRect& rect)
{
    // The first day stored opens the map with the start border only. StoreRect afterwards corrects
    // both borders to match the appointment's real ends.
    if (m_arIntervals.GetSize() == 0)
    {
        XDateInterval entry{date, date, CreateDrawStruct()};
        entry.m_pDS->m_nBorder = CQVTPAppointmentDrawStruct::BorderStart;
        entry.m_pDS->m_rect = rect;
        m_arIntervals.Add(entry);
        return;
    }
    // A day that is already covered is updated in place, so storing it twice adds no second piece.
    // If its interval spans several joined days, the new rectangle replaces the one they all
    // share.
    if (CQVTPAppointmentDrawStruct* pDS = Lookup(date))
    {
        pDS->m_rect = rect;
        return;
    }
    XDateInterval& last = m_arIntervals[m_arIntervals.GetSize() - 1];
    // A day joins the last interval only if it comes later by at most one whole day and its
    // rectangle has the same top and bottom. For example, (0,10,100,30) followed a day later by
    // (100,10,200,30) becomes one piece (0,10,200,30). A different row, a gap or an earlier date
    // starts a new piece.
    if (m_bConcatenate && last.m_dtFinish.m_dt < date.m_dt && WholeDays(last.m_dtFinish, date) <= 1 &&
        last.m_pDS->m_rect.top == rect.top && last.m_pDS->m_rect.bottom == rect.bottom)
    {
        last.m_pDS->m_rect.UnionRect(last.m_pDS->m_rect, rect);
        last.m_pDS->m_nBorder |= CQVTPAppointmentDrawStruct::BorderFinish;
        last.m_dtFinish = date;
        return;
    }
    // The finish border moves on to the newest piece. The reference is last used here, because
    // adding to the array may move its elements.
    last.m_pDS->m_nBorder &= ~CQVTPAppointmentDrawStruct::BorderFinish;
    XDateInterval entry{date, date, CreateDrawStruct()};
    entry.m_pDS->m_nBorder = CQVTPAppointmentDrawStruct::BorderFinish;
    entry.m_pDS->m_rect = rect;
    m_arIntervals.Add(entry);
}

CQVTPAppointmentDrawStruct* CQVTPAppointmentDSMap::Lookup(const COleDateTime& date) const
{
    // Intervals are kept in the order they were added and searched from the front. The returned
    // struct still belongs to the map, so the pointer dies with RemoveAll.
    for (INT_PTR i = 0; i < m_arIntervals.GetSize(); i++)
    {
        if (InRange(date, m_arIntervals[i].m_dtStart, m_arIntervals[i].m_dtFinish))
            return m_arIntervals[i].m_pDS;
    }
    return NULL;
}

void CQVTPAppointmentDSMap::RemoveAll()
{
    // The entries hold plain pointers, so each struct has to be deleted before the array forgets
    // it.
    for (INT_PTR i = 0; i < m_arIntervals.GetSize(); i++)
        delete m_arIntervals[i].m_pDS;
    m_arIntervals.RemoveAll();
}

CRect CQVTPAppointmentDSMap::GetVisibleRect(BOOL bFirst) const
{
    const INT_PTR n = m_arIntervals.GetSize();
    for (INT_PTR k = 0; k < n; k++)
    {
        // The same loop walks forwards or backwards: with three intervals and bFirst FALSE it
        // tries indexes 2, 1, 0. First and last therefore mean the order of adding.
        const CQVTPAppointmentDrawStruct* pDS = m_arIntervals[bFirst ? k : n - 1 - k].m_pDS;
        if (pDS->m_bVisible)
            return pDS->m_rect;
    }
    return CRect(0, 0, 0, 0);
}

CQVTPAppointmentDrawStructEx* CQVTPAppointmentDSExMap::HitTest(const CPoint& point) const
{
    for (INT_PTR i = 0; i < m_arIntervals.GetSize(); i++)
    {
        CQVTPAppointmentDrawStructEx* pDS = GetEx(i);
        // Hidden pieces keep their rectangles, so visibility has to be tested as well. Where
        // visible pieces overlap, the one added first wins.
        if (pDS->m_bVisible && pDS->m_rect.PtInRect(point))
            return pDS;
    }
    return NULL;
}

BOOL CQVTPAppointmentDSExMap::IsPointInText(const CPoint& point) const
{
    for (INT_PTR i = 0; i < m_arIntervals.GetSize(); i++)
    {
        const CQVTPAppointmentDrawStructEx* pDS = GetEx(i);
        if (pDS->m_bVisible && pDS->m_rectText.PtInRect(point))
            return TRUE;
    }
    return FALSE;
}

// ---- the appointment's pieces ---------------------------------------------------------------------

void CQVTPAppointment::StoreRect(CQVTPAppointmentDSMap& map, CRect& rectOwn, const CRect& rect,
                                 const COleDateTime& date, const COleDateTime& start, const COleDateTime& finish,
                                 BOOL bAllDay)
{
    // Without a date, or for an appointment within one day, the map stays untouched and the single
    // rectangle is used. The getters fall back to that rectangle when the map has no piece for a
    // day.
    if (IsZeroDate(date) || IsSameDay(start, finish))
    {
        rectOwn = rect;
        return;
    }
    // This must be read before the first Add below, which makes the map non-empty.
    const BOOL bFirst = map.IsEmpty();
    const BOOL bOnStart = IsSameDay(date, start);
    BOOL bOnFinish = IsSameDay(date, finish);

    // A timed appointment that ends at midnight has no piece of its own on its last day.
    if (!bAllDay && finish.GetStatus() == COleDateTime::valid && finish.GetHour() == 0 && finish.GetMinute() == 0)
    {
        const COleDateTime dayBefore = AddDays(MidnightOf(finish), -1);
        const BOOL bFinishDay = bOnFinish;
        const BOOL bDayBefore = IsSameDay(date, dayBefore);
        if (bFinishDay || bDayBefore)
        {
            // If the map starts on one of these two days, this piece is where the appointment
            // visibly ends. Monday 22:00 to Tuesday 00:00, stored for Monday, thus ends up with
            // both borders.
            if (bFirst)
            {
                map.Add(date, rect);
                bOnFinish = TRUE;
            }
            else if (bFinishDay)
            {
                // On the finish day the rectangle passed in is ignored and the day shares the
                // place of the day before. Only if that day was never stored is the passed
                // rectangle used, through the plain path.
                CQVTPAppointmentDrawStruct* pBefore = map.Lookup(dayBefore);
                if (pBefore == NULL)
                    goto plain;
                // The rectangle is passed as a copy because Add may write to the very piece it
                // comes from.
                map.Add(date, CRect(pBefore->m_rect));
                if (CQVTPAppointmentDrawStruct* p = map.Lookup(dayBefore))
                    p->m_nBorder |= CQVTPAppointmentDrawStruct::BorderFinish;
                return;
            }
            else
            {
                // The day before the finish also stores the finish day with the same rectangle, so
                // a lookup for either day finds a piece.
                map.Add(date, rect);
                CQVTPAppointmentDrawStruct* pNew = map.Lookup(date);
                map.Add(AddDays(MidnightOf(date), 1), CRect(pNew->m_rect));
                // If the finish day became a piece of its own, Add took the finish border away
                // from this one. It is put back here, since this path returns before the
                // adjustment below.
                if (CQVTPAppointmentDrawStruct* p = map.Lookup(date))
                    p->m_nBorder |= CQVTPAppointmentDrawStruct::BorderFinish;
                return;
            }
            goto adjust;
        }
    }
plain:
    map.Add(date, rect);
adjust:
    if (CQVTPAppointmentDrawStruct* pDS = map.Lookup(date))
    {
        // Add gives the finish border to whichever later piece is newest, so it must be taken back
        // on days in between. For Monday 10:00 to Wednesday 15:00 in one row, Monday has the start
        // border, Tuesday joins and loses the finish border again, and Wednesday joins and keeps
        // it. If the first stored day is Tuesday, the start border is removed instead.
        if (bFirst)
        {
            if (!bOnStart)
                pDS->m_nBorder &= ~CQVTPAppointmentDrawStruct::BorderStart;
            if (bOnFinish)
                pDS->m_nBorder |= CQVTPAppointmentDrawStruct::BorderFinish;
        }
        else if (bOnFinish)
            pDS->m_nBorder |= CQVTPAppointmentDrawStruct::BorderFinish;
        else
            pDS->m_nBorder &= ~CQVTPAppointmentDrawStruct::BorderFinish;
    }
}

void CQVTPAppointment::SetDrawRect(const CRect& rect, const COleDateTime& date)
{
    StoreRect(m_dsDraw, m_rectDraw, rect, date, m_dtStart, m_dtFinish, m_bAllDay);
}

void CQVTPAppointment::SetPrintRect(const CRect& rect, const COleDateTime& date)
{
    StoreRect(m_dsPrint, m_rectPrint, rect, date, m_dtStart, m_dtFinish, m_bAllDay);
}

CRect CQVTPAppointment::GetDrawRect(const COleDateTime& date) const
{
    // The date getters share this pattern: a zero date or a day without a piece yields the
    // appointment's own single value. Joined days return the rectangle of the whole interval, not
    // of the one day.
    const CQVTPAppointmentDrawStruct* pDS = IsZeroDate(date) ? NULL : m_dsDraw.Lookup(date);
    return pDS != NULL ? pDS->m_rect : m_rectDraw;
}

CRect CQVTPAppointment::GetEditRect(const COleDateTime& date) const
{
    const CQVTPAppointmentDrawStructEx* pDS = IsZeroDate(date) ? NULL : m_dsDraw.LookupEx(date);
    return pDS != NULL ? pDS->m_rectEdit : m_rectEdit;
}

CRect CQVTPAppointment::GetTextRect(const COleDateTime& date) const
{
    const CQVTPAppointmentDrawStructEx* pDS = IsZeroDate(date) ? NULL : m_dsDraw.LookupEx(date);
    return pDS != NULL ? pDS->m_rectText : m_rectText;
}

CRect CQVTPAppointment::GetPrintRect(const COleDateTime& date) const
{
    const CQVTPAppointmentDrawStruct* pDS = IsZeroDate(date) ? NULL : m_dsPrint.Lookup(date);
    return pDS != NULL ? pDS->m_rect : m_rectPrint;
}

BOOL CQVTPAppointment::IsVisible(const COleDateTime& date) const
{
    const CQVTPAppointmentDrawStruct* pDS = IsZeroDate(date) ? NULL : m_dsDraw.Lookup(date);
    return pDS != NULL ? pDS->m_bVisible : m_bVisible;
}

BOOL CQVTPAppointment::IsPrintVisible(const COleDateTime& date) const
{
    const CQVTPAppointmentDrawStruct* pDS = IsZeroDate(date) ? NULL : m_dsPrint.Lookup(date);
    return pDS != NULL ? pDS->m_bVisible : m_bPrintVisible;
}

BOOL CQVTPAppointment::IsTruncated(const COleDateTime& date) const
{
    const CQVTPAppointmentDrawStructEx* pDS = IsZeroDate(date) ? NULL : m_dsDraw.LookupEx(date);
    return pDS != NULL ? pDS->m_bTruncated : m_bTextTruncated;
}

void CQVTPAppointment::SetVisible(BOOL bVisible, const COleDateTime& date)
{
    // While the map is empty the flag goes to the appointment itself, so a day's rectangle must be
    // stored before its visibility is set. Once there are pieces, a day without one is ignored,
    // and a change to one joined day affects its whole interval.
    if (IsZeroDate(date) || m_dsDraw.IsEmpty())
    {
        m_bVisible = bVisible;
        return;
    }
    if (CQVTPAppointmentDrawStruct* pDS = m_dsDraw.Lookup(date))
        pDS->m_bVisible = bVisible;
}

void CQVTPAppointment::SetPrintVisible(BOOL bVisible, const COleDateTime& date)
{
    if (IsZeroDate(date) || m_dsPrint.IsEmpty())
    {
        m_bPrintVisible = bVisible;
        return;
    }
    if (CQVTPAppointmentDrawStruct* pDS = m_dsPrint.Lookup(date))
        pDS->m_bVisible = bVisible;
}

void CQVTPAppointment::ResetDrawRects()
{
    m_rectDraw.SetRectEmpty();
    m_rectEdit.SetRectEmpty();
    m_rectText.SetRectEmpty();
    m_bVisible = FALSE;
    m_bTextTruncated = FALSE;
    // This deletes the pieces, so struct pointers obtained earlier must not be used after a reset.
    // Joining is switched on again for the next layout.
    m_dsDraw.RemoveAll();
    m_dsDraw.SetConcatenate(TRUE);
}

void CQVTPAppointment::ResetPrintRects()
{
    m_rectPrint.SetRectEmpty();
    m_bPrintVisible = FALSE;
    m_dsPrint.RemoveAll();
}

BOOL CQVTPAppointment::IsPointInside(const CPoint& point) const
{
    // As soon as any piece exists, the pieces alone decide and the single rectangle is not
    // consulted.
    if (!m_dsDraw.IsEmpty())
        return m_dsDraw.IsPointInside(point);
    return m_bVisible && m_rectDraw.PtInRect(point);
}

BOOL CQVTPAppointment::IsPointInText(const CPoint& point) const
{
    if (!m_dsDraw.IsEmpty())
        return m_dsDraw.IsPointInText(point);
    return m_bVisible && m_rectText.PtInRect(point);
}

void CQVTPAppointment::SetEditRectFromPoint(const CPoint& point)
{
    // Drawing pieces leaves m_rectEdit alone, yet CreateEditor places the editor by it. For an
    // appointment with pieces, this call has to come before BeginEdit. A point that hits nothing
    // keeps the previous rectangle.
    if (const CQVTPAppointmentDrawStructEx* pDS = m_dsDraw.HitTest(point))
        m_rectEdit = pDS->m_rectEdit;
}

CRect CQVTPAppointment::GetVisibleRect(BOOL bFirst) const
{
    CRect rect(0, 0, 0, 0);
    if (!m_dsDraw.IsEmpty())
        rect = m_dsDraw.GetVisibleRect(bFirst);
    // An empty result from the map means no visible piece, or one without area, so the single
    // rectangle is tried if it is visible.
    if (rect.IsRectEmpty() && m_bVisible)
        rect = m_rectDraw;
    return rect;
}

int CQVTPAppointment::HitTest(const CPoint& point) const
{
    CRect rect, rectEdit, rectText;
    // The single rectangle shows the whole appointment, so both of its ends can be resized. A
    // piece brings its own borders instead.
    int nBorder = CQVTPAppointmentDrawStruct::BorderBoth;
    if (!m_dsDraw.IsEmpty())
    {
        const CQVTPAppointmentDrawStructEx* pDS = m_dsDraw.HitTest(point);
        if (pDS == NULL)
            return HitNone;
        rect = pDS->m_rect;
        rectEdit = pDS->m_rectEdit;
        rectText = pDS->m_rectText;
        nBorder = pDS->m_nBorder;
    }
    else
    {
        if (!m_bVisible || !m_rectDraw.PtInRect(point))
            return HitNone;
        rect = m_rectDraw;
        rectEdit = m_rectEdit;
        rectText = m_rectText;
    }
    // Horizontal resizing on the left is measured from the edit rectangle, not from the outer
    // edge.
    const int nLeft = rectEdit.left;
    if (!m_bAllDay && !IsLongAppointment())
    {
        // Edges are tested before the move strip, and an end without its border bit cannot be
        // resized. With top 100 and bottom 160, y from 100 to 104 is the top edge and from 156 the
        // bottom one. In a piece only 8 high both ranges meet at 104, and the top wins.
        if ((nBorder & 1) && point.y >= rect.top && point.y <= rect.top + 4)
            return HitTop;
        if ((nBorder & 2) && point.y >= rect.bottom - 4 && point.y <= rect.bottom)
            return HitBottom;
    }
    else
    {
        if ((nBorder & 1) && point.x >= nLeft && point.x <= nLeft + 4)
            return HitLeft;
        if ((nBorder & 2) && point.x >= rect.right - 4 && point.x <= rect.right)
            return HitRight;
    }
    // What lies left of the text moves the appointment. If the text does not begin to the right of
    // the piece's left edge, this strip is empty and the point counts as inside.
    if (CRect(rect.left, rect.top, rectText.left, rect.bottom).PtInRect(point))
        return HitMove;
    return HitInside;
}

void CQVTPAppointment::Draw(CDC* pDC, CQVTPPlannerView* pView, const COleDateTime& date)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pView == NULL)
        return;
    // With pieces and a date, only that day's piece is painted, and a missing or hidden one paints
    // nothing. Otherwise OnDraw paints everything.
    if (!m_dsDraw.IsEmpty() && !IsZeroDate(date))
    {
        CQVTPAppointmentDrawStructEx* pDS = m_dsDraw.LookupEx(date);
        if (pDS != NULL && pDS->m_bVisible)
            pView->DrawAppointment(pDC, this, pDS);
        return;
    }
    OnDraw(pDC, pView);
}

void CQVTPAppointment::OnDraw(CDC* pDC, CQVTPPlannerView* pView)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pView == NULL)
        return;
    if (m_dsDraw.IsEmpty())
    {
        if (m_rectDraw.IsRectEmpty() || !m_bVisible)
            return;
        // The view works on a draw struct, so the single rectangle is wrapped in a temporary one.
        // The edit and text rectangles and the truncation flag are copied back, because hit
        // testing and the editor read them later.
        CQVTPAppointmentDrawStructEx ds;
        ds.m_rect = m_rectDraw;
        ds.m_nBorder = CQVTPAppointmentDrawStruct::BorderBoth;
        ds.m_bVisible = TRUE;
        ds.m_bTruncated = m_bTextTruncated;
        pView->DrawAppointment(pDC, this, &ds);
        m_rectEdit = ds.m_rectEdit;
        m_rectText = ds.m_rectText;
        m_bTextTruncated = ds.m_bTruncated;
        return;
    }
    for (INT_PTR i = 0; i < m_dsDraw.GetCount(); i++)
    {
        // The view receives the stored struct itself, so what it writes there stays with the piece
        // and needs no copying back.
        CQVTPAppointmentDrawStructEx* pDS = m_dsDraw.GetEx(i);
        if (pDS->m_bVisible)
            pView->DrawAppointment(pDC, this, pDS);
    }
}
