// The diagram container: numbering, lookup by id, anchor resolution, the connector ends'
// bookkeeping, dragging an end onto a port, the in-place editor and the host notifications.
#include "QVTPDiagramVisualContainer.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualsSupport.h"

// Keeps a diagram's elements and connectors findable by number, turns connector ends into points
// and back, and runs the dragging of an end and the in-place editor. Objects live in the base
// class's array; two maps, one for elements and one for connectors, index them and must change
// together with it. An end is dragged from OnMouseDown through TrackAnchor to OnMouseUp, or is
// dropped by CancelAnchorTracking. One element at a time can be edited, and every route that ends
// the edit goes through EndInplaceEdit. Changes are reported to the window around the host by
// messages that are sent, not posted.
IMPLEMENT_DYNCREATE(CQVTPDiagramVisualContainer, CQVTPVisualContainer)

namespace
{
// The high bit tells whether the key is down at this moment; the low bits do not, so they are
// masked off.
BOOL IsKeyDown(int vk) { return (::GetAsyncKeyState(vk) & 0x8000) != 0; }
} // namespace

CQVTPDiagramVisualContainer::CQVTPDiagramVisualContainer(CWnd* pWndOwner)
    : CQVTPVisualContainer(pWndOwner), m_nLastID(0), m_bAnchorTracking(FALSE), m_bEditOnDblClick(FALSE),
      m_pEditedElement(NULL), m_brAttachedFill(CQVTPColor(1.0, 140 / 255.0, 0.0, 1.0), 0.5),
      m_brAttachedOutline(CQVTPColor(178 / 255.0, 34 / 255.0, 34 / 255.0, 1.0), 1.0), m_bUpdatingConnectors(FALSE)
{
}

CQVTPDiagramVisualContainer::~CQVTPDiagramVisualContainer()
{
    // Both calls need this class's maps and overrides, which are gone once the base destructor
    // runs. An edit still open is dropped without saving.
    EndInplaceEdit(FALSE);
    RemoveAllConnectors(TRUE);
}

// ---- ids ---------------------------------------------------------------------------------------

CQVTPDiagramItemID CQVTPDiagramVisualContainer::NewItemID(BOOL bConnector)
{
    // Elements and connectors share the counter but not the map, so an element and a connector may
    // carry the same number. Numbers brought in by objects are stepped over: with m_nLastID at 2
    // and an element already holding 3, the next element gets 4.
    for (;;)
    {
        m_nLastID++;
        CQVTPBaseVisualObject* pItem = NULL;
        CQVTPDiagramConnector* pConnector = NULL;
        const BOOL bUsed = bConnector ? m_mapConnectors.Lookup(m_nLastID, pConnector)
                                      : m_mapItems.Lookup(m_nLastID, pItem);
        if (!bUsed)
            return CQVTPDiagramItemID(m_nLastID, bConnector);
    }
}

CQVTPDiagramItemID CQVTPDiagramVisualContainer::AddItem(CQVTPBaseVisualObject* pObject, BOOL bAutoDestroy)
{
    if (!Add(pObject, bAutoDestroy))
        return CQVTPDiagramItemID();
    // The id is read after Add, because an element that came without one is numbered in
    // OnObjectAdded. An object that is no diagram element is added too but yields a null id, so a
    // null id alone does not mean that adding failed.
    CQVTPDiagramVisualObject* pElement = DYNAMIC_DOWNCAST(CQVTPDiagramVisualObject, pObject);
    return pElement != NULL ? pElement->GetItemID() : CQVTPDiagramItemID();
}

CQVTPDiagramItemID CQVTPDiagramVisualContainer::AddConnector(CQVTPDiagramConnector* pConnector, BOOL bAutoDestroy)
{
    if (!Add(pConnector, bAutoDestroy))
        return CQVTPDiagramItemID();
    return pConnector->GetItemID();
}

CQVTPBaseVisualObject* CQVTPDiagramVisualContainer::FindItem(int nID, BOOL bConnector) const
{
    if (bConnector)
        return FindConnector(nID, TRUE);
    CQVTPBaseVisualObject* pItem = NULL;
    return m_mapItems.Lookup(nID, pItem) ? pItem : NULL;
}

CQVTPDiagramConnector* CQVTPDiagramVisualContainer::FindConnector(int nID, BOOL bConnector) const
{
    CQVTPDiagramConnector* pConnector = NULL;
    return bConnector && m_mapConnectors.Lookup(nID, pConnector) ? pConnector : NULL;
}

// Numbers and indexes a new object. Connectors are tested for first since they have a map of their
// own. Anything that is neither connector nor element stays in the array without an entry.
void CQVTPDiagramVisualContainer::OnObjectAdded(CQVTPBaseVisualObject* pObject)
{
    if (CQVTPDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CQVTPDiagramConnector, pObject))
    {
        // A connector keeps the number it brings (read from a description, where other
        // connectors' anchors may name it) unless another connector holds that number.
        CQVTPDiagramItemID id = pConnector->GetItemID();
        if (id.IsNull() || FindConnector(id.m_nID, TRUE) != NULL)
            id = NewItemID(TRUE);
        id.m_bConnector = TRUE;
        pConnector->SetItemID(id);
        m_mapConnectors.SetAt(id.m_nID, pConnector);
        pConnector->OnAddedToContainer(this);
        // Fitted last, when the connector has its number, its map entry and its container.
        pConnector->SetRect(pConnector->CalcBoundingRect(), FALSE);
        return;
    }
    CQVTPDiagramVisualObject* pElement = DYNAMIC_DOWNCAST(CQVTPDiagramVisualObject, pObject);
    if (pElement == NULL)
        return;
    // Elements keep the ids they bring: anchors read with them name them so.
    CQVTPDiagramItemID id = pElement->GetItemID();
    if (id.IsNull())
        id = NewItemID(FALSE);
    pElement->SetItemID(id);
    // SetAt replaces the entry of an earlier element with the same number. Unlike a connector, the
    // newcomer is not renumbered; lookups then find the newer element.
    m_mapItems.SetAt(id.m_nID, pElement);
    pElement->OnAddedToContainer(this);
}

void CQVTPDiagramVisualContainer::OnRemoveObject(CQVTPBaseVisualObject* pObject)
{
    if (CQVTPDiagramVisualObject* pElement = DYNAMIC_DOWNCAST(CQVTPDiagramVisualObject, pObject))
    {
        // Detaching must come before the map entry goes. OnDisconnectItem fixes the loose ends
        // through ResolveAnchor, which finds the element by its id; without the entry it would
        // return a default point and the ends would jump there.
        pElement->DetachConnections(this);
        const CQVTPDiagramItemID& id = pElement->GetItemID();
        // An element whose number was taken over by another keeps the other one's entry.
        if (FindItem(id) == pElement)
        {
            if (id.m_bConnector)
                m_mapConnectors.RemoveKey(id.m_nID);
            else
                m_mapItems.RemoveKey(id.m_nID);
        }
    }
    CQVTPVisualContainer::OnRemoveObject(pObject);
}

void CQVTPDiagramVisualContainer::CompactObjects()
{
    CArray<CQVTPBaseVisualObject*, CQVTPBaseVisualObject*> arKept;
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
        if (m_arObjects[i] != NULL)
            arKept.Add(m_arObjects[i]);
    m_arObjects.Copy(arKept);
}

// Takes out the connectors and leaves the elements. Slots are set to NULL during the walk, so the
// indexes stay valid, and are closed up afterwards.
void CQVTPDiagramVisualContainer::RemoveAllConnectors(BOOL bCompact)
{
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
    {
        CQVTPDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CQVTPDiagramConnector, m_arObjects[i]);
        if (pConnector == NULL)
            continue;
        OnRemoveObject(pConnector);
        // A connector without the auto-destroy flag belongs to someone else and outlives the
        // container, so it only loses its pointer to it.
        if (pConnector->IsAutoDestroy())
            delete pConnector;
        else
            pConnector->SetParentContainer(NULL);
        m_arObjects[i] = NULL;
    }
    m_mapConnectors.RemoveAll();
    // Every other routine walks the array without checking for empty slots, so the slots
    // are always removed; the flag only tells callers that it happens.
    (void)bCompact;
    CompactObjects();
    // The base version is named on purpose: this class's own AdjustLayout would also cancel a drag
    // and drop an open edit.
    CQVTPVisualContainer::AdjustLayout();
}

void CQVTPDiagramVisualContainer::RemoveAll()
{
    // The edit goes first because m_pEditedElement points at an element about to be removed.
    // Connectors go next, while the elements they hang on can still be looked up. With the counter
    // at 0, numbering starts again from 1.
    EndInplaceEdit(FALSE);
    RemoveAllConnectors(TRUE);
    m_mapItems.RemoveAll();
    m_mapConnectors.RemoveAll();
    m_nLastID = 0;
    CQVTPVisualContainer::RemoveAll();
}

// ---- anchors -----------------------------------------------------------------------------------

CQVTPPoint CQVTPDiagramVisualContainer::ResolveAnchor(const CQVTPDiagramAnchorPoint& anchor) const
{
    if (anchor.IsNull())
        return anchor.m_ptNullAnchor;
    CQVTPBaseVisualObject* pObject = FindItem(anchor.m_idObject);
    if (pObject == NULL)
        return CQVTPPoint();
    const CQVTPPoint& offset = pObject->GetDrawOffset();
    CQVTPPoint pt;
    CQVTPDiagramVisualObject* pElement = DYNAMIC_DOWNCAST(CQVTPDiagramVisualObject, pObject);
    if (pElement != NULL && pElement->GetConnectionPoint(anchor.m_nConnectionPort, pt))
        return CQVTPPoint(pt.x - offset.x, pt.y - offset.y, pt.z - offset.z);
    const CQVTPRect& r = pObject->GetRect();
    // The draw offset is taken off again: a rectangle from 110 to 150 with an offset of 10 has its
    // middle at 130 and resolves to 120.
    return CQVTPPoint((r.left + r.right) / 2.0 - offset.x, (r.top + r.bottom) / 2.0 - offset.y, 0.0 - offset.z);
}

UINT CQVTPDiagramVisualContainer::HitTestAnchor(const CQVTPPoint& pt, CQVTPDiagramAnchorPoint& anchor,
                                                CQVTPDiagramConnector*& pConnector)
{
    // The first connector in array order with an end at the point wins. The caller should judge by
    // pConnector, which is NULL on a miss; anchor is then a free one at the point.
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
    {
        CQVTPDiagramConnector* pCandidate = DYNAMIC_DOWNCAST(CQVTPDiagramConnector, m_arObjects[i]);
        if (pCandidate == NULL)
            continue;
        int nIndex = -1;
        const UINT nCode = pCandidate->HitTestAnchorPoint(pt, nIndex);
        if (nIndex >= 0 && nIndex < pCandidate->GetAnchorCount())
        {
            anchor = pCandidate->GetAnchorPoint(nIndex);
            pConnector = pCandidate;
            return nCode;
        }
    }
    anchor = CQVTPDiagramAnchorPoint::FromPoint(pt);
    pConnector = NULL;
    return 0;
}

// Returns the port under the point as an anchor, or a free anchor at the point itself, so a
// dragged end always gets a usable place. Elements are asked in array order and the first that
// reports a port wins.
CQVTPDiagramAnchorPoint CQVTPDiagramVisualContainer::FindConnectionAnchor(const CQVTPPoint& pt, BOOL bSkipSelected)
{
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
    {
        CQVTPDiagramVisualObject* pElement = DYNAMIC_DOWNCAST(CQVTPDiagramVisualObject, m_arObjects[i]);
        if (pElement == NULL || (bSkipSelected && pElement->IsSelected()))
            continue;
        const UINT nPort = pElement->HitTestConnectionPoint(pt);
        if (nPort != 0)
            return pElement->MakeAnchorPoint(nPort, &pt);
    }
    return CQVTPDiagramAnchorPoint::FromPoint(pt);
}

// Refits the connectors in the list and marks other objects dirty. Ids that lead nowhere are
// passed over. The flag must be cleared on every way out after it is set, or no connector would be
// refitted again.
void CQVTPDiagramVisualContainer::UpdateConnectors(const CQVTPDiagramItemIDList& lstIDs, BOOL bRedraw)
{
    // A refitted connector may ask its own attached connectors to refit: one pass is enough.
    if (m_bUpdatingConnectors)
        return;
    m_bUpdatingConnectors = TRUE;
    for (POSITION pos = lstIDs.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseVisualObject* pObject = FindItem(lstIDs.GetNext(pos));
        if (CQVTPDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CQVTPDiagramConnector, pObject))
            pConnector->SetRect(pConnector->CalcBoundingRect(), bRedraw);
        else if (pObject != NULL)
            pObject->SetDirty(TRUE, bRedraw);
    }
    m_bUpdatingConnectors = FALSE;
}

// Records or removes, at the element an end hangs on, the pair of port and connector. A free end
// has no element to tell, and an anchor whose element cannot be found is ignored.
void CQVTPDiagramVisualContainer::OnConnectAnchor(const CQVTPDiagramAnchorPoint& anchor,
                                                  const CQVTPDiagramItemID& idConnector, BOOL bConnect)
{
    if (anchor.IsNull())
        return;
    CQVTPDiagramVisualObject* pElement = DYNAMIC_DOWNCAST(CQVTPDiagramVisualObject, FindItem(anchor.m_idObject));
    if (pElement == NULL)
        return;
    if (bConnect)
        pElement->AddIncidentEdge((int)anchor.m_nConnectionPort, idConnector);
    else
        pElement->RemoveIncidentEdge((int)anchor.m_nConnectionPort, idConnector);
}

void CQVTPDiagramVisualContainer::OnDisconnectItem(const CQVTPDiagramItemID& idItem,
                                                   const CQVTPDiagramItemID& idConnector)
{
    CQVTPDiagramConnector* pConnector = FindConnector(idConnector.m_nID, idConnector.m_bConnector);
    if (pConnector == NULL)
        return;
    // The ends stay where they were drawn last, now free.
    for (int i = 0; i < pConnector->GetAnchorCount(); i++)
    {
        CQVTPDiagramAnchorPoint& anchor = pConnector->GetAnchorPoint(i);
        if (!anchor.IsNull() && anchor.m_idObject == idItem)
            anchor = CQVTPDiagramAnchorPoint::FromPoint(ResolveAnchor(anchor));
    }
}

// ---- dragging a connector end ------------------------------------------------------------------

BOOL CQVTPDiagramVisualContainer::OnMouseDown(int nButton, const CQVTPPoint& pt)
{
    // A click anywhere saves the open edit. The result is not used: if the text is refused, the
    // editor stays open and the click is still handled.
    EndInplaceEdit(TRUE);
    if (m_bIsEditMode && nButton == 0 && m_nCreateMode == 0)
    {
        CQVTPDiagramAnchorPoint anchor;
        CQVTPDiagramConnector* pConnector = NULL;
        const UINT nCode = HitTestAnchor(pt, anchor, pConnector);
        if (pConnector != NULL)
        {
            Select(pConnector, FALSE);
            // The connector is selected first because TrackAnchor, OnMouseUp and
            // CancelAnchorTracking look for the tracked end among the selected objects.
            pConnector->BeginTrackAnchor(anchor);
            pConnector->Redraw();
            if (CQVTPBaseVisualObject* pItem = FindItem(anchor.m_idObject))
                pItem->Redraw();
            m_nTrackingCode = nCode;
            m_bAnchorTracking = TRUE;
            m_ptDragStart = m_ptDragFinish = pt;
            Redraw();
            return TRUE;
        }
    }
    return CQVTPVisualContainer::OnMouseDown(nButton, pt);
}

void CQVTPDiagramVisualContainer::OnMouseMove(const CQVTPPoint& pt)
{
    if (!m_bAnchorTracking || m_nTrackingCode == 0)
    {
        CQVTPVisualContainer::OnMouseMove(pt);
        return;
    }
    TrackAnchor(pt);
    // Start and finish stay equal, so the drag has no length of its own; the end follows the
    // pointer through TrackAnchor.
    m_ptDragStart = m_ptDragFinish = pt;
    ::SetCursor(::LoadCursor(NULL, IDC_CROSS));
    Redraw();
}

void CQVTPDiagramVisualContainer::TrackAnchor(const CQVTPPoint& pt)
{
    for (POSITION pos = m_lstSelected.GetHeadPosition(); pos != NULL;)
    {
        CQVTPDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CQVTPDiagramConnector, m_lstSelected.GetNext(pos));
        if (pConnector == NULL || pConnector->GetTrackedAnchorIndex() == -1)
            continue;
        // Copied before the change, because the element the end leaves must be redrawn as well as
        // the one it reaches.
        const CQVTPDiagramAnchorPoint anchorOld = pConnector->GetTrackedAnchor();
        // From window to diagram coordinates, in which ports are searched: x = 50 in a view
        // scrolled by 200 is 250.
        const CQVTPPoint ptContent(pt.x + m_ptScrollOffset.x, pt.y + m_ptScrollOffset.y, pt.z + m_ptScrollOffset.z);
        // Selected objects are skipped, so the connector never snaps to itself.
        if (pConnector->SetTrackedAnchor(FindConnectionAnchor(ptContent, TRUE)))
        {
            if (CQVTPBaseVisualObject* pItem = FindItem(anchorOld.m_idObject))
                pItem->Redraw();
            if (CQVTPBaseVisualObject* pItem = FindItem(pConnector->GetTrackedAnchor().m_idObject))
                pItem->Redraw();
        }
        pConnector->Redraw();
    }
}

void CQVTPDiagramVisualContainer::OnMouseUp(int nButton, const CQVTPPoint& pt)
{
    if (!m_bAnchorTracking || m_nTrackingCode == 0)
    {
        CQVTPVisualContainer::OnMouseUp(nButton, pt);
        return;
    }
    m_bAnchorTracking = FALSE;
    for (POSITION pos = m_lstSelected.GetHeadPosition(); pos != NULL;)
    {
        CQVTPDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CQVTPDiagramConnector, m_lstSelected.GetNext(pos));
        if (pConnector == NULL || pConnector->GetTrackedAnchorIndex() == -1)
            continue;
        // TRUE ends the tracking by a drop; CancelAnchorTracking passes FALSE to give the drag up.
        pConnector->EndTrackAnchor(TRUE);
        pConnector->Redraw();
    }
    m_ptDragStart = m_ptDragFinish = kNoDrag;
    Redraw();
}

// Gives up a drag of a connector end. It is called whenever the mouse leaves or the layout
// changes, so it must do no harm when no end is being dragged.
void CQVTPDiagramVisualContainer::CancelAnchorTracking()
{
    for (POSITION pos = m_lstSelected.GetHeadPosition(); pos != NULL;)
    {
        CQVTPDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CQVTPDiagramConnector, m_lstSelected.GetNext(pos));
        if (pConnector == NULL || pConnector->GetTrackedAnchorIndex() == -1)
            continue;
        pConnector->EndTrackAnchor(FALSE);
        pConnector->Redraw();
    }
    // The drag points and the code are shared with the base class's own dragging, so they are
    // reset only if an end was being dragged.
    if (m_bAnchorTracking)
    {
        // The drag is over: a later move must not resize the connector by the end's code.
        m_ptDragStart = m_ptDragFinish = kNoDrag;
        m_nTrackingCode = 0;
    }
    m_bAnchorTracking = FALSE;
}

void CQVTPDiagramVisualContainer::OnMouseLeave()
{
    CancelAnchorTracking();
    CQVTPVisualContainer::OnMouseLeave();
}

void CQVTPDiagramVisualContainer::AdjustLayout()
{
    // Drag and editor are closed before the layout is redone; text not yet saved is dropped.
    CancelAnchorTracking();
    EndInplaceEdit(FALSE);
    CQVTPVisualContainer::AdjustLayout();
}

BOOL CQVTPDiagramVisualContainer::OnKeyboardDown(UINT nChar, BOOL bShift, BOOL bCtrl)
{
    if (nChar != VK_ESCAPE)
        return CQVTPVisualContainer::OnKeyboardDown(nChar, bShift, bCtrl);
    // Escape reaches the base class first and then drops the edit without saving. It counts as
    // handled whatever the base class answers.
    CQVTPVisualContainer::OnKeyboardDown(nChar, bShift, bCtrl);
    EndInplaceEdit(FALSE);
    return TRUE;
}

// ---- in-place editing --------------------------------------------------------------------------

BOOL CQVTPDiagramVisualContainer::OnMouseDblClick(int nButton, const CQVTPPoint& pt)
{
    if (!m_bEditOnDblClick)
        return FALSE;
    CQVTPBaseVisualObject* pObject = GetObjectFromPoint(CPoint((int)pt.x, (int)pt.y));
    if (pObject == NULL)
        return FALSE;
    // The object gets the double click first; the editor opens only if it does not use it.
    if (pObject->OnMouseDblClick(nButton, pt))
        return TRUE;
    CQVTPDiagramVisualObject* pElement = DYNAMIC_DOWNCAST(CQVTPDiagramVisualObject, pObject);
    return pElement != NULL && BeginInplaceEdit(pElement, pt);
}

BOOL CQVTPDiagramVisualContainer::BeginInplaceEdit(CQVTPDiagramVisualObject* pElement, const CQVTPPoint& pt)
{
    // The earlier edit has to end first. If its text is refused, it stays open and the new one
    // does not start, so there are never two editors.
    if (!EndInplaceEdit(TRUE))
        return FALSE;
    if (pElement == NULL || !pElement->BeginInplaceEdit(pt))
        return FALSE;
    m_pEditedElement = pElement;
    pElement->Redraw();
    // The next click anywhere reaches OnMouseDown, which ends the edit.
    if (HasOwnerWindow())
        m_pWndOwner->SetCapture();
    return TRUE;
}

// Returns TRUE when no edit is left open, also when there was none. With bSave the text must pass
// validation and then be applied; if either fails, the editor stays open with its element. Without
// bSave the text is dropped, though the element can still refuse to close.
BOOL CQVTPDiagramVisualContainer::EndInplaceEdit(BOOL bSave)
{
    CQVTPDiagramVisualObject* pElement = m_pEditedElement;
    if (pElement == NULL)
        return TRUE;
    if (bSave && !(pElement->ValidateInplaceEditText() && pElement->ApplyInplaceEditText()))
        return FALSE;
    if (!pElement->EndInplaceEdit())
        return FALSE;
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
    // a handler that comes back here must find no edit. The capture is released only if the host
    // window holds it, so another window's is not taken away.
    m_pEditedElement = NULL;
    if (HasOwnerWindow() && ::GetCapture() == m_pWndOwner->GetSafeHwnd())
        ::ReleaseCapture();
    pElement->Redraw();
    return TRUE;
}

BOOL CQVTPDiagramVisualContainer::IsInplaceEditEndKey(UINT nKey, UINT, UINT)
{
    // Enter alone ends the edit. With Shift or Ctrl held it does not, and OnInplaceEditKeyDown
    // then returns FALSE and leaves the key to others.
    return nKey == VK_RETURN && !IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL);
}

BOOL CQVTPDiagramVisualContainer::OnInplaceEditKeyDown(MSG* pMsg)
{
    if (pMsg == NULL)
        return FALSE;
    const BOOL bEnd = IsInplaceEditEndKey((UINT)pMsg->wParam, LOWORD(pMsg->lParam), HIWORD(pMsg->lParam));
    // Both tests must hold, so no key but Enter can end the edit here, whatever
    // IsInplaceEditEndKey answers.
    if (pMsg->wParam != VK_RETURN || !bEnd)
        return FALSE;
    // If the text is refused, the editor stays open, and a beep tells the user why nothing
    // happened.
    if (EndInplaceEdit(TRUE))
        return TRUE;
    ::MessageBeep((UINT)-1);
    return FALSE;
}

// ---- notifications -----------------------------------------------------------------------------

HWND CQVTPDiagramVisualContainer::GetNotifyTarget() const
{
    if (!HasOwnerWindow())
        return NULL;
    // GW_OWNER gives a window only for an owned top-level window; a child window has no owner, so
    // its parent is asked instead.
    HWND hTarget = ::GetWindow(m_pWndOwner->GetSafeHwnd(), GW_OWNER);
    if (hTarget == NULL)
        hTarget = ::GetParent(m_pWndOwner->GetSafeHwnd());
    return hTarget != NULL && ::IsWindow(hTarget) ? hTarget : NULL;
}

void CQVTPDiagramVisualContainer::OnItemTextChanged(CQVTPDiagramVisualObject* pElement, int nDataIndex)
{
    if (pElement == NULL || !HasOwnerWindow())
        return;
    // The struct lives on the stack. That works because SendMessage returns only after the
    // receiver is done; a receiver that needs the data later must copy it.
    CQVTPDiagramItemChangedInfo info;
    info.pElement = pElement;
    info.nItemID = pElement->GetItemID().m_nID;
    info.bConnector = pElement->GetItemID().m_bConnector;
    info.nDataIndex = nDataIndex;
    info.nReserved = 0;
    // Where the moves are heard (a dialog around the host window); a host window with
    // neither owner nor parent hears it itself.
    HWND hTarget = GetNotifyTarget();
    if (hTarget == NULL)
        hTarget = m_pWndOwner->GetSafeHwnd();
    ::SendMessage(hTarget, QVTM_DIAGRAM_ITEM_CHANGED, (WPARAM)m_pWndOwner->GetDlgCtrlID(), (LPARAM)&info);
}

void CQVTPDiagramVisualContainer::OnItemPosSizeChanged(CQVTPDiagramVisualObject*, const CRect&)
{
    // Unlike a text change, a move is not sent to the host window itself when there is no owner or
    // parent. The receiver gets this container in wParam, but neither the element nor its
    // rectangle.
    if (HWND hTarget = GetNotifyTarget())
        ::SendMessage(hTarget, QVTM_DIAGRAM_POS_SIZE_CHANGED, (WPARAM)this, 0);
}
