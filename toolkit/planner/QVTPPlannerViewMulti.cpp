// The multi-resource day view: every shown day split into one column per resource of the
// control's multi-resource storage, resource captions under the day captions, each resource's
// own working hours in its column, the time selection in the current resource's column.
#include "QVTPPlannerView.h"

#include "QVTPAppointment.h"
#include "QVTPAppointmentStorage.h"
#include "QVTPPlannerDates.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

#include <algorithm>
#include <cmath>

// Subdivides the day columns laid out by the base day view and does placement, hit testing and
// painting per resource. UpdateResources copies ids, names and working hours from the storage into
// m_arResources; AdjustCaptions then gives each entry one rectangle per shown day in dayRects,
// which the later steps read. AdjustCaptions therefore has to run after a change to the resource
// list or the day rectangles and before painting. m_nResourceId holds the current resource, which
// picks the column for date rectangles and the selection. Hit testing, tooltips and painting all
// split the header at m_nHeaderHeight / 2, so they must change together.
IMPLEMENT_DYNCREATE(CQVTPPlannerViewMulti, CQVTPPlannerViewDay)

namespace
{
// Both valid and less than half a second apart, or both null.
BOOL SameTime(const COleDateTime& a, const COleDateTime& b)
{
    // Handled first because null values carry no usable m_dt. A null against a valid time, or any
    // invalid value, falls through to FALSE.
    if (a.GetStatus() == COleDateTime::null && b.GetStatus() == COleDateTime::null)
        return TRUE;
    return a.GetStatus() == COleDateTime::valid && b.GetStatus() == COleDateTime::valid &&
           fabs(a.m_dt - b.m_dt) < CQVTPPlannerView::kHalfSecond;
}

// Gives NULL both without a planner and when the storage is of another class, so callers need a
// single check.
CQVTPAppointmentBaseMultiStorage* MultiStorageOf(CQVTPPlannerManagerCtrl* pPlanner)
{
    return pPlanner != NULL ? DYNAMIC_DOWNCAST(CQVTPAppointmentBaseMultiStorage, pPlanner->GetStorage()) : NULL;
}
} // namespace

// The current resource id starts at 0, which GetToolTipText takes as no resource.
CQVTPPlannerViewMulti::CQVTPPlannerViewMulti(CQVTPPlannerManagerCtrl* pPlanner)
    : CQVTPPlannerViewDay(pPlanner), m_nResourceId(0)
{
}

CQVTPPlannerViewMulti::~CQVTPPlannerViewMulti()
{
    StopTimeLineTimer(FALSE);
    m_arResources.clear();
}

// Returns the position of the first entry with this id, or -1. Callers must test for -1 before
// casting to size_t.
int CQVTPPlannerViewMulti::FindResourceIndex(UINT nId) const
{
    for (size_t i = 0; i < m_arResources.size(); i++)
        if (m_arResources[i].id == nId)
            return (int)i;
    return -1;
}

// The id is stored without checking that m_arResources contains it; lookups through
// FindResourceIndex cope with an unknown one. Returns TRUE on every path, so the result doesn't
// tell whether anything changed.
BOOL CQVTPPlannerViewMulti::SetResourceId(int nId, BOOL bRedraw, BOOL bNotify)
{
    if (nId == m_nResourceId)
        return TRUE;
    m_nResourceId = nId;
    // Without a window there is nothing to redraw or notify, but the new id has already been kept.
    if (m_pPlanner == NULL || m_pPlanner->GetSafeHwnd() == NULL)
        return TRUE;
    if (bRedraw)
        m_pPlanner->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    // SendMessage waits for the parent's handler, which already sees the new id, and after a
    // requested redraw also the repainted view.
    if (bNotify && m_pPlanner->IsNotifyParent())
    {
        if (CWnd* pParent = m_pPlanner->GetParent())
            pParent->SendMessage(QVTP_PLANNER_RESOURCEID_CHANGED, 0, 0);
    }
    return TRUE;
}

// Syncs m_arResources with the storage position by position and returns TRUE if anything differed,
// so a mere change of order, such as ids 1, 2 becoming 2, 1, counts as a change. It leaves
// dayRects alone: entries added by the resize have none until AdjustCaptions runs.
int CQVTPPlannerViewMulti::UpdateResources()
{
    if (m_pPlanner == NULL)
        return FALSE;
    CQVTPAppointmentBaseMultiStorage* pMulti = MultiStorageOf(m_pPlanner);
    CArray<UINT, UINT> arIds;
    // Without a multi-resource storage arIds stays empty, so the list is cut to nothing and the
    // loop below, which uses pMulti unchecked, never runs.
    if (pMulti != NULL)
        pMulti->GetResourceIds(arIds);
    BOOL bChanged = FALSE;
    if ((INT_PTR)m_arResources.size() != arIds.GetSize())
    {
        m_arResources.resize((size_t)arIds.GetSize());
        bChanged = TRUE;
    }
    for (INT_PTR i = 0; i < arIds.GetSize(); i++)
    {
        XResourceColumns& entry = m_arResources[(size_t)i];
        if (entry.id != arIds[i])
        {
            entry.id = arIds[i];
            bChanged = TRUE;
        }
        auto* pInfo = dynamic_cast<CQVTPPlannerResourceInfo*>(pMulti->GetResourceInfo(arIds[i]));
        if (pInfo == NULL)
            continue;
        if (entry.name != pInfo->GetName())
        {
            entry.name = pInfo->GetName();
            bChanged = TRUE;
        }
        // SameTime tolerates tiny differences between stored doubles, which would otherwise be
        // reported as changes.
        if (!SameTime(entry.workStart, pInfo->GetWorkStart()))
        {
            entry.workStart = pInfo->GetWorkStart();
            bChanged = TRUE;
        }
        if (!SameTime(entry.workFinish, pInfo->GetWorkEnd()))
        {
            entry.workFinish = pInfo->GetWorkEnd();
            bChanged = TRUE;
        }
    }
    return bChanged;
}

// Finds the resource by x alone once the point is at or below the middle of the header, so
// captions, all-day area and grid are treated alike. Day captions span several resources, so a
// point there, or outside the columns, yields the current resource.
int CQVTPPlannerViewMulti::GetCurrentResourceId(const CPoint& point) const
{
    if (point.y >= m_nHeaderHeight / 2)
        for (const XResourceColumns& entry : m_arResources)
            for (const CRect& rect : entry.dayRects)
                if (rect.left <= point.x && point.x < rect.right)
                    return (int)entry.id;
    return m_nResourceId;
}

// Returns the grid row of a time in the current resource's column, or an empty rectangle when the
// resource is unknown, the day isn't shown or the day rectangles don't match the day count. The
// row isn't clipped, so a time scrolled off the top gives a rectangle above the column.
CRect CQVTPPlannerViewMulti::GetRectFromDate(const COleDateTime& date) const
{
    const CRect rectEmpty(0, 0, 0, 0);
    const int nEntry = FindResourceIndex((UINT)m_nResourceId);
    const COleDateTime day = DayOf(date);
    if (nEntry < 0 || day.m_dt < DayOf(m_dtFirst).m_dt - kHalfSecond || day.m_dt > m_dtLast.m_dt + kHalfSecond ||
        GetDayCount() != m_arDayRects.GetSize())
        return rectEmpty;
    const int i = (int)QVTPPlannerDates::WholeDays(DayOf(m_dtFirst), day);
    const std::vector<CRect>& rects = m_arResources[(size_t)nEntry].dayRects;
    if (i < 0 || i >= (int)rects.size())
        return rectEmpty;
    CRect rect = rects[(size_t)i];
    const int nDelta = GetTimeDeltaMinutes();
    // Rows count from midnight, less those scrolled away. With 30-minute rows, 9:30 is 570 / 30 =
    // row 19; if row 16 is the first visible and rows are 20 high, the top lies 60 below the
    // column's top. Integer division puts 9:45 in the same row.
    rect.top = ((date.GetHour() * 60 + date.GetMinute()) / nDelta - GetFirstVisibleRow()) * m_nRowHeight + rect.top;
    rect.bottom = rect.top + m_nRowHeight;
    return rect;
}

// A press on either caption band selects days with the current resource's id, not that of the
// caption under the point. Other presses go to the base class.
BOOL CQVTPPlannerViewMulti::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nHit = HitTest(point);
    if (nHit == HitHeader || nHit == HitResourceCaption)
        return SelectDaysFromPress(nFlags, point, m_nResourceId);
    return CQVTPPlannerViewDay::OnLButtonDown(nFlags, point);
}

// Looks up the column by the appointment's own resource, not the current one. On FALSE, rect is
// left untouched.
BOOL CQVTPPlannerViewMulti::GetBarColumn(const CQVTPAppointment* pApp, int nDay, CRect& rect) const
{
    const int nEntry = pApp != NULL ? FindResourceIndex(pApp->GetResourceId()) : -1;
    if (nEntry < 0 || nDay < 0 || nDay >= (int)m_arResources[(size_t)nEntry].dayRects.size())
        return FALSE;
    rect = m_arResources[(size_t)nEntry].dayRects[(size_t)nDay];
    return TRUE;
}

// ---- layout ------------------------------------------------------------------------------------------------

int CQVTPPlannerViewMulti::GetAllDayRowCount() const
{
    int nMax = 0;
    // The maximum, not the sum: resource columns stand side by side and share the same all-day
    // rows, so the fullest one sets the height.
    for (const XResourceColumns& entry : m_arResources)
        nMax = std::max(nMax, CountLongPerDay(&entry.id));
    return nMax;
}

// The base call comes first because the columns are cut from m_arDayRects. Resources are fetched
// here only when the list is empty; later storage changes need a call to UpdateResources. The
// truncation flags are cleared for AdjustCaptionFormat to measure again.
void CQVTPPlannerViewMulti::AdjustCaptions()
{
    CQVTPPlannerViewDay::AdjustCaptions();
    if (m_arResources.empty())
        UpdateResources();
    const size_t nEntries = m_arResources.size();
    for (XResourceColumns& entry : m_arResources)
    {
        entry.captionTruncated = FALSE;
        entry.dayRects.assign((size_t)m_arDayRects.GetSize(), CRect(0, 0, 0, 0));
    }
    // Leaves before the division by the number of resources.
    if (nEntries == 0)
        return;
    for (INT_PTR i = 0; i < m_arDayRects.GetSize(); i++)
    {
        const CRect& day = m_arDayRects[i];
        // The last column ends at the day's right edge and so absorbs the rounding. A day from 0
        // to 100 with three resources gives w = 33 and columns 0-33, 33-66 and 66-100.
        const int w = RoundHalfUp((double)(day.right - day.left) / nEntries);
        for (size_t j = 0; j < nEntries; j++)
            m_arResources[j].dayRects[(size_t)i] =
                CRect(day.left + (int)j * w, day.top, j + 1 == nEntries ? day.right : day.left + (int)(j + 1) * w,
                      day.bottom);
    }
}

void CQVTPPlannerViewMulti::AdjustCaptionFormat(CDC* pDC)
{
    CQVTPPlannerViewDay::AdjustCaptionFormat(pDC);
    if (pDC == NULL)
        return;
    for (XResourceColumns& entry : m_arResources)
    {
        if (entry.dayRects.empty())
            continue;
        // Only the first day's column is measured, and its result stands for all days. The 2 is
        // spare room: in a column 60 wide, a name of 58 counts as truncated and one of 57 fits.
        // The width depends on the font selected in pDC.
        const BOOL bTruncated = entry.dayRects[0].Width() <= pDC->GetTextExtent(entry.name).cx + 2;
        // The negations reduce both BOOLs to 0 or 1, so two different nonzero values don't count
        // as a change.
        if (!bTruncated != !entry.captionTruncated)
        {
            entry.captionTruncated = bTruncated;
            m_nToolTipsOutOfDate = 1;
        }
    }
}

// Places appointments one resource at a time, each time passing PlaceInColumns only that
// resource's columns and appointments. An appointment whose resource isn't in m_arResources has
// its draw rectangles reset but gets no place here.
void CQVTPPlannerViewMulti::AdjustAppointments()
{
    if (m_pPlanner == NULL)
        return;
    CQVTPPlannerAppointmentArray& arApps = GetAppointments();
    const BOOL bDrag = IsDragListActive();
    const int nDays = GetDayCount();
    // An active drag is laid out even when the view has no appointments of its own.
    if ((arApps.GetSize() == 0 && !bDrag) || m_arDayRects.GetSize() != nDays)
    {
        ClearUpDownRects();
        return;
    }
    std::vector<CQVTPAppointment*> sources, dragSources;
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        if (arApps[i] != NULL)
            sources.push_back(arApps[i]);
    if (bDrag)
        for (INT_PTR i = 0; i < m_arDragAppointments.GetSize(); i++)
            if (m_arDragAppointments[i] != NULL)
                dragSources.push_back(m_arDragAppointments[i]);
    // Each day's piece stays inside its own resource column: no joining across days.
    for (CQVTPAppointment* pApp : sources)
    {
        pApp->ResetDrawRects();
        pApp->GetDrawPieces().SetConcatenate(FALSE);
    }
    for (CQVTPAppointment* pApp : dragSources)
    {
        pApp->ResetDrawRects();
        pApp->GetDrawPieces().SetConcatenate(FALSE);
    }

    CArray<CRect, const CRect&> arColumns;
    for (const XResourceColumns& entry : m_arResources)
    {
        // Picks one resource's appointments and keeps their order.
        auto ofEntry = [&entry](const std::vector<CQVTPAppointment*>& list) {
            std::vector<CQVTPAppointment*> result;
            for (CQVTPAppointment* pApp : list)
                if (pApp->GetResourceId() == entry.id)
                    result.push_back(pApp);
            return result;
        };
        arColumns.SetSize((INT_PTR)entry.dayRects.size());
        for (size_t k = 0; k < entry.dayRects.size(); k++)
            arColumns[(INT_PTR)k] = entry.dayRects[k];
        PlaceInColumns(ofEntry(sources), ofEntry(dragSources), arColumns);
    }

    // Runs after all resources are placed, because each call covers a whole day across its
    // resource columns.
    for (int k = 0; k < nDays; k++)
        UpdateVisibleAppointments(COleDateTime(DayOf(m_dtFirst).m_dt + k), m_rectView, FALSE);
    AdjustUpDownIcons(FALSE);
    m_nToolTipsOutOfDate = 1;
}

// The base class reports the whole header as one area; its lower half is singled out here. With a
// height of 41, y from 20 to 40 is a resource caption.
int CQVTPPlannerViewMulti::HitTestArea(const CPoint& point) const
{
    const int nCode = CQVTPPlannerViewDay::HitTestArea(point);
    if (nCode == HitHeader && m_nHeaderHeight / 2 <= point.y && point.y < m_nHeaderHeight)
        return HitResourceCaption;
    return nCode;
}

// ---- tooltips and name ------------------------------------------------------------------------------------------

void CQVTPPlannerViewMulti::AddToolTips()
{
    CQVTPPlannerViewDay::AddToolTips();
    for (const XResourceColumns& entry : m_arResources)
        if (entry.captionTruncated)
            for (const CRect& rect : entry.dayRects)
                AddToolTipRect(CRect(rect.left, m_nHeaderHeight / 2, rect.right, m_nHeaderHeight));
}

CString CQVTPPlannerViewMulti::GetToolTipText(const CPoint& point) const
{
    if (HitTestArea(point) == HitResourceCaption)
    {
        const int nId = GetCurrentResourceId(point);
        const int nEntry = nId != 0 ? FindResourceIndex((UINT)nId) : -1;
        if (nEntry >= 0)
            return m_arResources[(size_t)nEntry].name;
    }
    return CQVTPPlannerViewDay::GetToolTipText(point);
}

// Puts the current resource's name in front, as in "Name. Day View". A different storage, an
// unknown resource or an empty name gives the plain text.
CString CQVTPPlannerViewMulti::GetViewName() const
{
    const CString strPlain = _T("Day View");
    CQVTPAppointmentBaseMultiStorage* pMulti = MultiStorageOf(m_pPlanner);
    if (pMulti == NULL)
        return strPlain;
    auto* pInfo = dynamic_cast<CQVTPPlannerResourceInfo*>(pMulti->GetResourceInfo((UINT)m_nResourceId));
    if (pInfo == NULL || pInfo->GetName().IsEmpty())
        return strPlain;
    return pInfo->GetName() + _T(". ") + strPlain;
}

// ---- painting ----------------------------------------------------------------------------------------------------

void CQVTPPlannerViewMulti::OnDrawCaptions(CDC* pDC, const CRect& rect)
{
    // The same integer halving as in HitTestArea, so the painted bands meet where the hit areas
    // do.
    const int nHalf = m_nHeaderHeight / 2;
    CQVTPPlannerViewDay::OnDrawCaptions(pDC, CRect(rect.left, rect.top, rect.right, rect.top + nHalf));
    OnDrawResourceCaptions(pDC, CRect(rect.left, rect.top + nHalf, rect.right, rect.top + 2 * nHalf));
}

// Indexes dayRects without a bounds check, so AdjustCaptions must have run since m_arDayRects or
// the resource list last changed.
void CQVTPPlannerViewMulti::OnDrawResourceCaptions(CDC* pDC, const CRect& rect)
{
    CFont* pOldFont = (GetDrawFlags() & 0x0400) ? SelectFont(pDC, TRUE) : NULL;
    CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
    for (INT_PTR i = 0; i < m_arDayRects.GetSize(); i++)
    {
        const CRect rectDay(m_arDayRects[i].left, rect.top, m_arDayRects[i].right, rect.bottom);
        const int nWidth = m_arResources.empty() ? 0 : m_arResources[0].dayRects[(size_t)i].Width();
        DrawCaption(pDC, rectDay, nWidth);
        for (const XResourceColumns& entry : m_arResources)
        {
            const CRect& column = entry.dayRects[(size_t)i];
            const CRect rectCaption(column.left, rect.top, column.right, rect.bottom);
            pManager->SetPlannerViewType(1);
            const COLORREF clrText = FillCaption(pDC, rectCaption, FALSE, FALSE, FALSE);
            DrawDayCaption(pDC, rectCaption, entry.name, clrText, entry.captionTruncated ? 0 : 1, FALSE);
        }
    }
    // pOldFont is set only if a font was selected above; otherwise the device context still has
    // its own.
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}

// Builds one descriptor per day and resource, then leaves the drawing to DrawGridColumns. Working
// hours are passed as row numbers counted from midnight.
void CQVTPPlannerViewMulti::OnDrawGrid(CDC* pDC, const CRect& rect)
{
    if (m_pPlanner == NULL || m_nRowHeight <= 0)
        return;
    const int nDelta = GetTimeDeltaMinutes();
    const int nRowsPerHour = 60 / nDelta;
    // The planner-wide hours serve as the default. With 30-minute rows there are 2 rows per hour,
    // so a start at 9:30 becomes 9 * 2 + 30 / 30 = 19.
    const int ws = m_pPlanner->GetWorkingStartHour(TRUE) * nRowsPerHour + m_pPlanner->GetWorkingStartMinute(TRUE) / nDelta;
    const int we = m_pPlanner->GetWorkingEndHour(TRUE) * nRowsPerHour + m_pPlanner->GetWorkingEndMinute(TRUE) / nDelta;
    std::vector<XGridColumn> columns;
    const int nDays = std::min(GetDayCount(), (int)m_arDayRects.GetSize());
    for (int k = 0; k < nDays; k++)
        for (const XResourceColumns& entry : m_arResources)
        {
            int nStart = ws, nEnd = we;
            // A resource's own working hours, when both are set and in order.
            if (entry.workStart.GetStatus() == COleDateTime::valid &&
                entry.workFinish.GetStatus() == COleDateTime::valid && entry.workFinish.m_dt > entry.workStart.m_dt)
            {
                nStart = entry.workStart.GetHour() * nRowsPerHour + entry.workStart.GetMinute() / nDelta;
                nEnd = entry.workFinish.GetHour() * nRowsPerHour + entry.workFinish.GetMinute() / nDelta;
            }
            // A resource without a rectangle for this day is left out. The last field marks the
            // current resource's column.
            if ((size_t)k < entry.dayRects.size())
                columns.push_back({entry.dayRects[(size_t)k], k, (int)entry.id, nStart, nEnd,
                                   entry.id == (UINT)m_nResourceId});
        }
    DrawGridColumns(pDC, rect, columns);
}

void CQVTPPlannerViewMulti::OnDrawAllDayArea(CDC* pDC, const CRect& rect)
{
    CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
    pManager->OnFillPlannerTimeScale(pDC, this, rect);
    const int nDays = std::min(GetDayCount(), (int)m_arDayRects.GetSize());
    // Separators are needed only between columns, so a single column gets none and the leftmost
    // edge is skipped below.
    if (nDays * (int)m_arResources.size() >= 2)
    {
        CPen pen(PS_SOLID, 0, pManager->GetPlannerSeparatorColor(this));
        CPen* pOldPen = pDC->SelectObject(&pen);
        for (int k = 0; k < nDays; k++)
            for (size_t j = 0; j < m_arResources.size(); j++)
            {
                if (k == 0 && j == 0)
                    continue;
                const int x = m_arResources[j].dayRects[(size_t)k].left;
                pDC->MoveTo(x, rect.top);
                pDC->LineTo(x, rect.bottom - 1);
            }
        // The old pen must be back in the device context before the local pen is destroyed at the
        // end of this block.
        pDC->SelectObject(pOldPen);
    }
    const COleDateTime today = QVTPPlannerDates::MidnightOf(CQVTPPlannerManagerCtrl::Now());
    for (int k = 0; k < nDays; k++)
    {
        // A day beyond the end of m_arWholeDay counts as not selected. Even on a selected day,
        // only the current resource's column is highlighted.
        const BOOL bWholeDay = k < m_arWholeDay.GetSize() && m_arWholeDay[k] != 0;
        for (const XResourceColumns& entry : m_arResources)
        {
            const CRect& column = entry.dayRects[(size_t)k];
            const BOOL bSelected = bWholeDay && entry.id == (UINT)m_nResourceId;
            pManager->OnDrawPlannerTimeScaleLine(pDC, this, CRect(column.left, rect.top, column.right, rect.bottom - 1),
                                                 FALSE, bSelected);
        }
        // Today is marked once across all its resource columns.
        const COleDateTime day(DayOf(m_dtFirst).m_dt + k);
        // Drawn after the day's columns, since its rectangle covers all of them and would
        // otherwise be painted over.
        if (IsSameDate(day, today))
            pManager->OnDrawPlannerTimeScaleLine(
                pDC, this, CRect(m_arDayRects[k].left, rect.top, m_arDayRects[k].right, rect.bottom - 1),
                TRUE, FALSE);
    }
}
