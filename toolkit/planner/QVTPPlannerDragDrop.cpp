// Planner appointments in OLE drag-and-drop: the drop target and drop source objects, the
// control's drag start and what it does with appointments dropped on it or on a calendar day.
#include "QVTPPlannerDragDrop.h"

#include "QVTPAppointment.h"
#include "QVTPCalendar.h"
#include "QVTPGlobalUtils.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerSupport.h"
#include "QVTPPlannerView.h"
#include "QVTPRegisteredMessages.h"

#include <memory>

namespace
{
// Carries planner appointments through OLE drag-and-drop, from the press in the control to the
// drop on a planner or a calendar. StartDragDrop writes the selection into shared memory and runs
// the drag loop; the drop target checks the data format and passes each callback to the window it
// serves; OnDrop and DropOnDate read the appointments back and add them between BeginDrop and
// EndDrop. While the loop runs m_bDragging stays set, and that is how a drop tells the control's
// own appointments from foreign ones. The effect handed back to the source decides whether the
// originals are removed.
CQVTPPlannerManagerCtrl::XDragRunner& DragRunner()
{
    static CQVTPPlannerManagerCtrl::XDragRunner runner;
    return runner;
}

// The drag-scroll clock of the class library (replaceable by tests).
DWORD DragScrollTick()
{
    // Setting NULL hands back the source in place, and the next line restores it, so reading the
    // clock leaves the setting as it was.
    const AFX_TICK_SOURCE pfnTick = AfxSetDragScrollTickSource(NULL);
    AfxSetDragScrollTickSource(pfnTick);
    return pfnTick != NULL ? pfnTick() : ::GetTickCount();
}

// A cursor of the toolkit's own, as a copy the drop source owns and destroys.
HCURSOR LoadOwnedCursor(UINT nId)
{
    CQVTPLocalResource local;
    // Loaded without LR_SHARED, so the cursor belongs to the caller, and Reset destroys it. A
    // failed load gives NULL, for which GiveFeedback falls back to the default cursors.
    return (HCURSOR)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nId), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE);
}

// The view's hit areas that take a drop as all-day: header, all-day area, resource caption.
BOOL IsAllDayArea(int nArea)
{
    return nArea == 3 || nArea == 4 || nArea == 5;
}
} // namespace

// ---- drop target ------------------------------------------------------------------------------------------

BOOL CQVTPPlannerDropTarget::Register(CQVTPPlannerManagerCtrl* pPlanner)
{
    // A target serves one window at a time: setting one pointer clears the other, and the
    // callbacks choose their receiver by which of the two is set. Both are in place before the
    // window is registered and callbacks can arrive.
    m_pPlanner = pPlanner;
    m_pCalendar = NULL;
    return COleDropTarget::Register(pPlanner);
}

BOOL CQVTPPlannerDropTarget::Register(CQVTPCalendar* pCalendar)
{
    m_pCalendar = pCalendar;
    m_pPlanner = NULL;
    return COleDropTarget::Register(pCalendar);
}

DROPEFFECT CQVTPPlannerDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                               CPoint point)
{
    if (!CQVTPPlannerManagerCtrl::IsClipboardFormatAvailable(pDataObject))
        return DROPEFFECT_NONE;
    if (m_pPlanner != NULL)
        return m_pPlanner->OnDragEnter(pDataObject, dwKeyState, point);
    if (m_pCalendar != NULL)
        return m_pCalendar->OnDragEnter(pDataObject, dwKeyState, point);
    return DROPEFFECT_NONE;
}

DROPEFFECT CQVTPPlannerDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                              CPoint point)
{
    if (!CQVTPPlannerManagerCtrl::IsClipboardFormatAvailable(pDataObject))
        return DROPEFFECT_NONE;
    if (m_pPlanner != NULL)
        return m_pPlanner->OnDragOver(pDataObject, dwKeyState, point);
    if (m_pCalendar != NULL)
        return m_pCalendar->OnDragOver(pDataObject, dwKeyState, point);
    return DROPEFFECT_NONE;
}

DROPEFFECT CQVTPPlannerDropTarget::OnDropEx(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                            DROPEFFECT /*dropList*/, CPoint point)
{
    if (!CQVTPPlannerManagerCtrl::IsClipboardFormatAvailable(pDataObject))
        return DROPEFFECT_NONE;
    BOOL bAccepted = FALSE;
    if (m_pPlanner != NULL)
        bAccepted = m_pPlanner->OnDrop(pDataObject, dropDefault, point);
    else if (m_pCalendar != NULL)
        bAccepted = m_pCalendar->OnDrop(pDataObject, dropDefault, point);
    // A refused drop has to report DROPEFFECT_NONE: StartDragDrop takes a returned move as leave
    // to remove the appointments still selected at the source.
    return bAccepted ? dropDefault : DROPEFFECT_NONE;
}

void CQVTPPlannerDropTarget::OnDragLeave(CWnd* /*pWnd*/)
{
    if (m_pPlanner != NULL)
        m_pPlanner->OnDragLeave();
    else if (m_pCalendar != NULL)
        m_pCalendar->OnDragLeave();
}

// The planner answers first, and any result but DROPEFFECT_SCROLL is final. Otherwise a pointer in
// the band along the view's edge scrolls it, first after nScrollDelay and then at every
// nScrollInterval. m_nTimerID keeps the scroll code of the previous call, with 0xFFFF for no
// scrolling.
DROPEFFECT CQVTPPlannerDropTarget::OnDragScroll(CWnd* /*pWnd*/, DWORD dwKeyState, CPoint point)
{
    if (m_pPlanner == NULL)
        return DROPEFFECT_NONE;
    const DWORD dwOwn = m_pPlanner->OnDragScroll(dwKeyState, point);
    if (dwOwn != DROPEFFECT_SCROLL)
        return dwOwn;

    const CRect rect = m_pPlanner->GetViewRect();
    CRect inner = rect;
    inner.DeflateRect(nScrollInset, nScrollInset);
    UINT nCode = 0xFFFF;
    if (rect.PtInRect(point) && !inner.PtInRect(point))
    {
        // The low byte is the horizontal direction and the high byte the vertical one, with 0xFF
        // for none. The left band alone gives 0xFF00, and the top right corner gives 0x0001.
        const BYTE h = point.x < inner.left ? 0x00 : point.x >= inner.right ? 0x01 : 0xFF;
        const BYTE v = point.y < inner.top ? 0x00 : point.y >= inner.bottom ? 0x01 : 0xFF;
        nCode = MAKEWORD(h, v);
        // FALSE asks whether the view can scroll this way; the timed call below passes TRUE to do
        // it. A zero answer cancels the code.
        if (!m_pPlanner->OnScroll(nCode, 0, FALSE))
            nCode = 0xFFFF;
    }
    // m_nTimerID still holds the previous code here, so this runs just on the change from resting
    // to scrolling.
    if (m_nTimerID == 0xFFFF && nCode != 0xFFFF && m_lpDataObject != NULL)
    {
        COleDataObject data;
        // FALSE keeps the local wrapper from releasing the data object, whose reference stays with
        // the drop target.
        data.Attach(m_lpDataObject, FALSE);
        OnDragEnter(m_pPlanner, &data, dwKeyState, point);
    }
    if (nCode == 0xFFFF)
    {
        m_nTimerID = 0xFFFF;
        return DROPEFFECT_NONE;
    }
    const DWORD dwTick = DragScrollTick();
    // Entering the band or changing direction starts the longer first delay again, so a pointer
    // that merely crosses the edge does not scroll.
    if (nCode != m_nTimerID)
    {
        m_dwLastTick = dwTick;
        m_nScrollDelay = nScrollDelay;
    }
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x00000010
    // is 32 milliseconds.
    if (dwTick - m_dwLastTick > m_nScrollDelay)
    {
        m_pPlanner->OnScroll(nCode, 0, TRUE);
        m_dwLastTick = dwTick;
        m_nScrollDelay = nScrollInterval;
    }
    m_nTimerID = nCode;
    return DROPEFFECT_SCROLL | ((dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
}

// ---- drop source ------------------------------------------------------------------------------------------

void CQVTPPlannerDropSource::Reset()
{
    m_bDragStarted = FALSE;
    m_bEscapePressed = FALSE;
    if (m_hCursorCopy != NULL)
        ::DestroyCursor(m_hCursorCopy);
    if (m_hCursorMove != NULL)
        ::DestroyCursor(m_hCursorMove);
    // Cleared so that a second Reset does not destroy the same handles again.
    m_hCursorCopy = m_hCursorMove = NULL;
}

SCODE CQVTPPlannerDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    // The effect has to match exactly: a copy or move combined with DROPEFFECT_SCROLL equals
    // neither and gets the default cursors. Before the drag has started, S_OK leaves the current
    // cursor alone.
    HCURSOR hCursor = dropEffect == DROPEFFECT_COPY ? m_hCursorCopy : dropEffect == DROPEFFECT_MOVE ? m_hCursorMove : NULL;
    if (hCursor == NULL)
        return m_bDragStarted ? DRAGDROP_S_USEDEFAULTCURSORS : S_OK;
    ::SetCursor(hCursor);
    return S_OK;
}

BOOL CQVTPPlannerDropSource::OnBeginDrag(CWnd* pWnd)
{
    m_bDragStarted = COleDropSource::OnBeginDrag(pWnd);
    return m_bDragStarted;
}

SCODE CQVTPPlannerDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    m_bEscapePressed = bEscapePressed;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

// ---- the control as drag source ---------------------------------------------------------------------------

void CQVTPPlannerManagerCtrl::SetDragRunner(XDragRunner runner)
{
    DragRunner() = std::move(runner);
}

void CQVTPPlannerManagerCtrl::StartDragDrop()
{
    // ChangeOperation stands last because it opens the operation; it is reached just when the
    // other tests pass. Both ways out below close it again with QVTP_PLANNER_CHANGE_NONE.
    if (m_pCurrentView == NULL || m_bDragging || !IsDragThresholdExceeded() ||
        !ChangeOperation(QVTP_PLANNER_CHANGE_DRAG))
        return;

    auto* pSource = new COleDataSource;
    try
    {
        CSharedFile file(GMEM_MOVEABLE, 4096);
        m_bDragging = WriteSelectedAppointments(&file);
        // Detach hands the memory block on to the data source. Without it the block would be freed
        // with the file at the end of this scope.
        if (m_bDragging)
            pSource->CacheGlobalData((CLIPFORMAT)s_nClipboardFormat, file.Detach());
    }
    catch (CException* e)
    {
        e->Delete();
        m_bDragging = FALSE;
    }
    if (!m_bDragging)
    {
        ChangeOperation(QVTP_PLANNER_CHANGE_NONE, FALSE);
        // The data source is reference counted, so it is released and not deleted.
        pSource->InternalRelease();
        return;
    }

    // The dragged appointments move by the way from the press, wherever the pointer was when
    // the drag was recognised.
    const CPoint ptPress = m_ptPress;
    EndWaitForDrag();
    m_pCurrentView->StartTracking(ptPress);
    m_dwDropEffect = DROPEFFECT_NONE;
    m_DropSource.Reset();
    // Loaded after the reset, which destroys the previous drag's cursors.
    m_DropSource.m_hCursorMove = LoadOwnedCursor(CQVTPPlannerDropSource::IdMoveCursor);
    m_DropSource.m_hCursorCopy = LoadOwnedCursor(CQVTPPlannerDropSource::IdCopyCursor);
    // A read-only control offers no move: its appointments can be copied elsewhere but not taken
    // away.
    const DWORD dwEffects =
        DROPEFFECT_SCROLL | DROPEFFECT_COPY | (m_bReadOnly ? DROPEFFECT_NONE : (DWORD)DROPEFFECT_MOVE);
    DROPEFFECT result = DROPEFFECT_NONE;
    try
    {
        // Returns when the drag is over. A drop on this same control therefore runs OnDrop inside
        // this call, before any of the cleanup below. A runner that has been set takes the place
        // of the OLE loop.
        result = DragRunner() ? DragRunner()(*pSource, dwEffects, &m_DropSource)
                              : pSource->DoDragDrop(dwEffects, NULL, &m_DropSource);
    }
    catch (CException* e)
    {
        e->Delete();
        result = DROPEFFECT_NONE;
    }
    const BOOL bDone = result == DROPEFFECT_MOVE || result == DROPEFFECT_COPY;
    if (m_pCurrentView != NULL)
        m_pCurrentView->StopTracking();
    // Saved for the notification below, because EndDragDrop resets the member.
    const DWORD dwDropEffect = m_dwDropEffect;
    EndDragDrop();

    BOOL bRefresh = FALSE;
    // A move dropped on this control has already removed the originals and cleared the selection
    // in OnDrop or DropOnDate. Appointments still selected went to another target and have to
    // leave this control now.
    if (result == DROPEFFECT_MOVE && !m_lstSelected.IsEmpty())
    {
        RemoveSelectedAppointments(FALSE, FALSE);
        bRefresh = TRUE;
    }
    if (m_pCurrentView != NULL)
    {
        m_pCurrentView->ClearDragAppointments();
        if (bRefresh)
        {
            ClearAppointmentSelection(FALSE);
            QueryAppointments();
            m_pCurrentView->AdjustLayout(TRUE);
            UpdateCalendarMarks();
        }
        else if (m_bSelfDropRefused && !bDone)
        {
            // OnDrop leaves the layout alone when an own drop is refused and sets this flag
            // instead, so the view is laid out here, after the drag loop has ended.
            m_bSelfDropRefused = FALSE;
            m_pCurrentView->AdjustLayout(TRUE);
        }
    }
    m_bSelfDropRefused = FALSE;
    if (m_bNotifyParent && bDone)
        NotifyOwner(QVTP_PLANNER_DRAG_APPOINTMENTS, dwDropEffect, 0);
    ChangeOperation(QVTP_PLANNER_CHANGE_NONE, bDone);
    if (m_bNotifyParent)
        NotifyOwner(QVTP_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0, TRUE);
    pSource->InternalRelease();
}

void CQVTPPlannerManagerCtrl::EndDragDrop()
{
    if (m_pCurrentView == NULL || !m_bDragging)
        return;
    m_DropSource.Reset();
    m_bDragging = FALSE;
    m_dwDropEffect = DROPEFFECT_NONE;
}

// ---- appointments dropped ---------------------------------------------------------------------------------

BOOL CQVTPPlannerManagerCtrl::BeginDrop(BOOL bOwn)
{
    // A foreign drop opens a change operation of its own. An own drop happens inside the one
    // StartDragDrop opened, so the owner is just notified, and a nonzero answer refuses the drop.
    // With notifications off it is accepted.
    if (!bOwn)
        return ChangeOperation(QVTP_PLANNER_CHANGE_DROP);
    return !m_bNotifyParent || NotifyOwner(QVTP_PLANNER_BEGIN_CHANGE_OPERATION, QVTP_PLANNER_CHANGE_DROP, 0) == 0;
}

void CQVTPPlannerManagerCtrl::EndDrop(BOOL bOwn, BOOL bResult)
{
    // Mirrors BeginDrop: a foreign drop closes its operation, while for an own drop the drag's
    // operation stays open until StartDragDrop closes it.
    if (!bOwn)
        ChangeOperation(QVTP_PLANNER_CHANGE_NONE, bResult);
    else if (m_bNotifyParent)
        NotifyOwner(QVTP_PLANNER_END_CHANGE_OPERATION, QVTP_PLANNER_CHANGE_DROP, bResult);
    m_dtDrop = CQVTPPlannerView::ZeroDate();
}

// Reads the dropped appointments, shifts own ones by the dragged distance, gives them the resource
// under the pointer and adds them. An own move takes the originals out first. The result is TRUE
// once the data has been read, even if single appointments were then refused.
BOOL CQVTPPlannerManagerCtrl::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    if (dropEffect != DROPEFFECT_COPY && dropEffect != DROPEFFECT_MOVE)
        return FALSE;
    if (m_pCurrentView == NULL || pDataObject == NULL)
        return FALSE;
    const BOOL bOwn = m_bDragging;
    // Only an own drag has a place it started from; a foreign drop never counts as unmoved.
    if (bOwn && dropEffect == DROPEFFECT_MOVE && m_pCurrentView->IsDragPositionUnchanged())
        return FALSE;
    if (m_bReadOnly)
        return FALSE;
    // Set before BeginDrop, so the drop time is in place when the owner is asked; a refusal puts
    // the zero date back.
    m_dtDrop = m_pCurrentView->m_dtDragCurrent;
    if (!BeginDrop(bOwn))
    {
        m_dtDrop = CQVTPPlannerView::ZeroDate();
        if (bOwn)
            m_bSelfDropRefused = TRUE;
        else
            AdjustLayout(TRUE);
        return FALSE;
    }

    BOOL bOk = FALSE;
    // An own move turns notifications off for the batch. Both the normal path and the exception
    // handler must restore this value, or the control would stay silent afterwards.
    const BOOL bNotifySaved = m_bNotifyParent;
    try
    {
        m_pCurrentView->ClearDragAppointments();
        std::unique_ptr<CFile> pFile(pDataObject->GetFileData((CLIPFORMAT)s_nClipboardFormat));
        if (pFile == nullptr)
        {
            EndDrop(bOwn, FALSE);
            return FALSE;
        }
        XAppointmentArray arApps;
        // Own appointments are read with the zero date because MoveAppointments shifts them below;
        // foreign ones are read for the date under the pointer.
        const COleDateTime target = bOwn ? CQVTPPlannerView::ZeroDate() : m_pCurrentView->GetDateFromPoint(point);
        bOk = ReadAppointments(pFile.get(), arApps, m_nType, target);
        const UINT nDropResource = (UINT)m_pCurrentView->GetCurrentResourceId(point);
        const UINT nOldResource = (UINT)m_pCurrentView->GetResourceId();
        pFile.reset();

        if (bOk)
        {
            const BOOL bDayLike = IsDayLikeType(m_nType);
            const BOOL bAllDayDrop = bDayLike && IsAllDayArea(m_pCurrentView->HitTestArea(point));
            if (bOwn)
            {
                const COleDateTime start = m_pCurrentView->m_dtDragStart;
                const BOOL bLater = start.m_dt < m_dtDrop.m_dt;
                // The distance is passed as a positive span with its direction apart: from 9:00 to
                // 11:30 is two and a half hours with TRUE, and the way back is the same span with
                // FALSE.
                MoveAppointments(arApps, bLater ? m_dtDrop - start : start - m_dtDrop, bLater);
            }
            const BOOL bOwnMove = bOwn && dropEffect == DROPEFFECT_MOVE;
            // Remembers the owner's wish to be asked about each appointment, since the flag itself
            // is cleared next.
            const BOOL bAsk = bOwnMove && bNotifySaved;
            if (bOwnMove)
                m_bNotifyParent = FALSE;

            UINT nNewResource = nDropResource;
            if (arApps.GetSize() > 0)
            {
                // Occurrences from a foreign drop or a copy lose their recurrence and stand alone.
                // Those of an own move keep it unless they change resource.
                const BOOL bDetach = !bOwn || dropEffect == DROPEFFECT_COPY;
                if (bOwn)
                {
                    // Occurrences of this resource stay where they are; the series is not moved.
                    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
                    {
                        CQVTPAppointment* pApp = m_arQueryApps[i];
                        if (pApp != NULL && pApp->IsOccurrence() && pApp->IsSelected() &&
                            pApp->GetResourceId() == nDropResource)
                            SelectAppointment(pApp, FALSE, FALSE);
                    }
                    // Has to follow the loop above: the occurrences deselected there are spared by
                    // this removal.
                    if (dropEffect == DROPEFFECT_MOVE)
                        RemoveSelectedAppointments(FALSE, FALSE);
                }
                COleDateTime selStart = m_pCurrentView->GetSelectionStart();
                COleDateTime selEnd = m_pCurrentView->GetSelectionEnd();
                for (INT_PTR i = 0; i < arApps.GetSize(); i++)
                {
                    CQVTPAppointment* pApp = arApps[i];
                    // Taken before RemoveRecurrence, because the refusal and the update
                    // notification below depend on what the appointment was when it arrived.
                    const BOOL bOccurrence = pApp->IsRecurring() && pApp->IsOccurrence();
                    if ((bDetach || pApp->GetResourceId() != nDropResource) && bOccurrence)
                        pApp->RemoveRecurrence();
                    pApp->SetResourceId(nDropResource);
                    if (bDayLike)
                    {
                        const BOOL bWholeDay = pApp->IsAllDay() || pApp->IsLongAppointment();
                        if (bWholeDay && !bAllDayDrop)
                        {
                            pApp->SetAllDay(FALSE);
                            // The old length is not kept: a whole-day appointment dropped at 10:00
                            // gets 10:00 as both start and end.
                            pApp->SetInterval(m_dtDrop, m_dtDrop);
                        }
                        else if (!bWholeDay && bAllDayDrop)
                        {
                            pApp->SetAllDay(TRUE);
                            pApp->SetInterval(m_dtDrop, m_dtDrop);
                        }
                    }
                    if (bAsk && NotifyOwner(QVTP_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, (LPARAM)pApp) != 0)
                    {
                        // Refused: an occurrence stays where it was; a plain appointment is
                        // still stored at its new place, without UPDATE.
                        if (bOccurrence || !AddAppointment(pApp, FALSE, FALSE))
                            delete pApp;
                        continue;
                    }
                    // Each pass overwrites the range, so the last appointment not refused by the
                    // owner sets the selection. If all are refused, the view's earlier selection
                    // is used.
                    selStart = pApp->GetStart();
                    selEnd = pApp->GetFinish();
                    // An added appointment passes to the control; one that could not be added
                    // still belongs to this loop and is deleted here.
                    if (!AddAppointment(pApp, FALSE, FALSE))
                    {
                        delete pApp;
                        continue;
                    }
                    if (bAsk)
                        NotifyOwner(QVTP_PLANNER_UPDATE_APPOINTMENT, 0, bOccurrence ? 0 : (LPARAM)pApp);
                }
                if (!bDayLike)
                {
                    selStart = CQVTPPlannerView::DayOf(selStart);
                    selEnd = CQVTPPlannerView::DayOf(selEnd);
                }
                else
                {
                    if (CQVTPPlannerView::IsSameDate(selStart, selEnd))
                        selEnd += m_pCurrentView->GetTimeDelta();
                    // One second less keeps the end inside the last selected slot: 11:00 becomes
                    // 10:59:59.
                    selEnd -= COleDateTimeSpan(0, 0, 0, 1);
                }
                // If the view does not take the new resource the old number is kept, and no
                // resource change is reported below.
                nNewResource = m_pCurrentView->SetResourceId((int)nDropResource, FALSE, FALSE) ? nDropResource
                                                                                              : nOldResource;
                m_pCurrentView->SetSelection(selStart, selEnd, FALSE);
            }
            ClearAppointmentSelection(FALSE);
            QueryAppointments();
            m_pCurrentView->AdjustLayout(TRUE);
            UpdateCalendarMarks();
            // Restored after the query and the layout, so the owner hears of the whole batch once,
            // when the view already shows it.
            m_bNotifyParent = bNotifySaved;
            if (m_bNotifyParent)
            {
                NotifyOwner(QVTP_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0, TRUE);
                NotifyOwner(QVTP_PLANNER_DROP_APPOINTMENTS, 0, 0);
                if (nNewResource != nOldResource)
                    NotifyOwner(QVTP_PLANNER_RESOURCEID_CHANGED, 0, 0);
            }
        }
    }
    catch (CException* e)
    {
        e->Delete();
        m_bNotifyParent = bNotifySaved;
    }
    EndDrop(bOwn, bOk);
    return bOk;
}

// Does the work of OnDrop for a calendar day. The appointments are read for the given date, own
// ones included, so no drag distance is applied, and resource and all-day state are left as read.
// It also works without a current view, which OnDrop requires.
BOOL CQVTPPlannerManagerCtrl::DropOnDate(COleDataObject* pDataObject, DROPEFFECT dropEffect, const COleDateTime& date)
{
    if (m_bReadOnly || (dropEffect != DROPEFFECT_COPY && dropEffect != DROPEFFECT_MOVE) || pDataObject == NULL)
        return FALSE;
    const BOOL bOwn = m_bDragging;
    m_dtDrop = date;
    if (!BeginDrop(bOwn))
    {
        m_dtDrop = CQVTPPlannerView::ZeroDate();
        if (!bOwn)
            AdjustLayout(TRUE);
        return FALSE;
    }

    BOOL bOk = FALSE;
    const BOOL bNotifySaved = m_bNotifyParent;
    try
    {
        if (m_pCurrentView != NULL)
            m_pCurrentView->ClearDragAppointments();
        std::unique_ptr<CFile> pFile(pDataObject->GetFileData((CLIPFORMAT)s_nClipboardFormat));
        if (pFile == nullptr)
        {
            // EndDrop is called here because this return skips the call at the end, and the
            // operation opened by BeginDrop must be closed.
            EndDrop(bOwn, FALSE);
            return FALSE;
        }
        XAppointmentArray arApps;
        bOk = ReadAppointments(pFile.get(), arApps, QVTP_PLANNER_TYPE_WEEK, date);
        pFile.reset();
        if (bOk)
        {
            const BOOL bOwnMove = bOwn && dropEffect == DROPEFFECT_MOVE;
            const BOOL bAsk = bOwnMove && bNotifySaved;
            if (bOwnMove)
                m_bNotifyParent = FALSE;
            const BOOL bDetach = !bOwn || dropEffect == DROPEFFECT_COPY;
            if (bOwn)
            {
                for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
                {
                    CQVTPAppointment* pApp = m_arQueryApps[i];
                    // Own occurrences are deselected whatever their resource, so the removal after
                    // the loop does not touch their series.
                    if (pApp != NULL && pApp->IsOccurrence() && pApp->IsSelected())
                        SelectAppointment(pApp, FALSE, FALSE);
                }
                if (dropEffect == DROPEFFECT_MOVE)
                    RemoveSelectedAppointments(FALSE, FALSE);
            }
            for (INT_PTR i = 0; i < arApps.GetSize(); i++)
            {
                CQVTPAppointment* pApp = arApps[i];
                const BOOL bOccurrence = pApp->IsRecurring() && pApp->IsOccurrence();
                if (bDetach && bOccurrence)
                    pApp->RemoveRecurrence();
                if (bAsk && NotifyOwner(QVTP_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, (LPARAM)pApp) != 0)
                {
                    // As in OnDrop, a refused occurrence is dropped from the batch, while a
                    // refused plain appointment is still stored, without an update notification.
                    if (bOccurrence || !AddAppointment(pApp, FALSE, FALSE))
                        delete pApp;
                    continue;
                }
                if (!AddAppointment(pApp, FALSE, FALSE))
                {
                    delete pApp;
                    continue;
                }
                if (bAsk)
                    NotifyOwner(QVTP_PLANNER_UPDATE_APPOINTMENT, 0, bOccurrence ? 0 : (LPARAM)pApp);
            }
            ClearAppointmentSelection(FALSE);
            QueryAppointments();
            // The date is set before the layout, so the view is laid out for the day that received
            // the drop.
            SetDate(date, FALSE);
            if (m_pCurrentView != NULL)
                m_pCurrentView->AdjustLayout(TRUE);
            UpdateCalendarMarks();
            m_bNotifyParent = bNotifySaved;
            if (m_bNotifyParent)
            {
                NotifyOwner(QVTP_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0);
                NotifyOwner(QVTP_PLANNER_DROP_APPOINTMENTS, 0, 0);
            }
        }
    }
    catch (CException* e)
    {
        e->Delete();
        m_bNotifyParent = bNotifySaved;
    }
    EndDrop(bOwn, bOk);
    return bOk;
}
