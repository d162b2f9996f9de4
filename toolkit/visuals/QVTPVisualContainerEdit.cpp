// Edit (design) mode of the visual container: selection by click, Ctrl-click, rubber band
// and screen readers; moving and resizing with the handles and the arrow keys; copies by
// Ctrl + drag; placing new objects; the selection-changed notification.
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualContainer.h"
#include "QVTPVisualsSupport.h"

#include <algorithm>
#include <cmath>

namespace
{
// Turns mouse and key input on a container in design mode into changes of the selection and of
// object rectangles. A press decides which gesture runs: m_nTrackingCode is non-zero for moving or
// sizing, m_pNewObject is set for placing, and with neither the drag is a rubber band. Moves feed
// TrackSelection, which reshapes only the selection rectangles; the objects get their new
// rectangles on release. The gestures share m_ptDragStart and m_ptDragFinish, which go back to
// kNoDrag at the end. Arrow keys skip this preview and change the objects at once.
CQVTPRect NormalizedFor(const CQVTPBaseVisualObject* pObject, const CQVTPRect& r)
{
    return (pObject->GetEditOptions() & CQVTPBaseVisualObject::EDIT_ALLOW_INVERTED) != 0 ? r : Normalized(r);
}

} // namespace

// ---- selection -------------------------------------------------------------------------------

void CQVTPVisualContainer::Select(CQVTPBaseVisualObject* pObject, BOOL bAdd)
{
    if (pObject == NULL)
        return;
    // With bAdd an object that is already selected is toggled off. Without bAdd it is left alone
    // together with the rest of the selection, so a plain press on one of several selected objects
    // keeps the group for dragging.
    POSITION pos = m_lstSelected.Find(pObject);
    if (pos == NULL)
    {
        // Single selection overrides bAdd: the old selection goes first, so the list never grows
        // past one entry here.
        if (!bAdd || (m_nOptions & OPT_SINGLE_SELECTION) != 0)
            ClearSelection(TRUE);
        pObject->SetSelected(TRUE);
        m_lstSelected.AddTail(pObject);
    }
    else if (bAdd)
    {
        pObject->SetSelected(FALSE);
        m_lstSelected.RemoveAt(pos);
    }
}

// Drops the list entry only. The object's own selected flag stays as it is and no notification
// goes out, unlike the toggle in Select.
void CQVTPVisualContainer::Unselect(CQVTPBaseVisualObject* pObject)
{
    POSITION pos = m_lstSelected.Find(pObject);
    if (pos != NULL)
        m_lstSelected.RemoveAt(pos);
}

void CQVTPVisualContainer::ClearSelection(BOOL bRedraw)
{
    // Outside edit mode nothing is touched, not even the list.
    if (!m_bIsEditMode)
        return;
    // Walks all objects rather than the list, so a selected flag without a list entry is reset
    // too.
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
    {
        CQVTPBaseVisualObject* pObject = m_arObjects[i];
        const BOOL bWasSelected = pObject->IsSelected();
        pObject->SetSelected(FALSE);
        if (bWasSelected && !pObject->GetRect().IsRectEmpty())
        {
            CQVTPRect rect = Normalized(pObject->GetRect());
            // Negative deflation grows the area by 4 units on each side (10..50 becomes 6..54), so
            // a margin around the object is repainted as well.
            rect.DeflateRect(-4.0, -4.0);
            pObject->InvalidateRect(rect);
        }
    }
    m_lstSelected.RemoveAll();
    if (bRedraw && HasOwnerWindow())
        m_pWndOwner->UpdateWindow();
}

// Reports the selection twice: as a focus event for screen readers, which names only the first
// selected object, and as a message to the window above. Without an owner window neither is sent.
void CQVTPVisualContainer::NotifyAccessibility()
{
    if (!HasOwnerWindow())
        return;
    if (qvtpGlobalData.IsAccessibilityOn && !m_lstSelected.IsEmpty())
        qvtpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_pWndOwner->GetSafeHwnd(), OBJID_CLIENT,
                                      GetChildID(m_lstSelected.GetHead()));
    // A child window has no GW_OWNER window, so its parent gets the message instead. SendMessage
    // is synchronous: the receiver's handler has finished before this returns, and may have used
    // the container passed in lParam.
    HWND hWnd = ::GetWindow(m_pWndOwner->GetSafeHwnd(), GW_OWNER);
    if (hWnd == NULL)
        hWnd = ::GetParent(m_pWndOwner->GetSafeHwnd());
    if (hWnd != NULL)
        ::SendMessage(hWnd, QVTM_CONTAINER_SELCHANGED, 0, (LPARAM)this);
}

BOOL CQVTPVisualContainer::AddCopy(CQVTPBaseVisualObject* pObject, const CQVTPRect& rect)
{
    if (pObject == NULL)
        return FALSE;
    CQVTPBaseVisualObject* pCopy = pObject->CreateCopy();
    // Without a copy from the object itself, a default-constructed instance of the same runtime
    // class stands in. It takes over nothing from the source but the rectangle passed in.
    if (pCopy == NULL)
    {
        CRuntimeClass* pClass = pObject->GetRuntimeClass();
        CObject* pNew = pClass != NULL && pClass->m_pfnCreateObject != NULL ? pClass->CreateObject() : NULL;
        pCopy = DYNAMIC_DOWNCAST(CQVTPBaseVisualObject, pNew);
        if (pCopy == NULL)
        {
            // Reached with an instance of an unsuitable class, which must be freed here, or with
            // NULL, which delete ignores.
            delete pNew;
            return FALSE;
        }
    }
    pCopy->SetRect(rect, FALSE);
    Add(pCopy, TRUE);
    return TRUE;
}

// ---- mouse -----------------------------------------------------------------------------------

BOOL CQVTPVisualContainer::OnEditMouseDown(int nButton, const CQVTPPoint& pt)
{
    CQVTPBaseVisualObject* pObject = GetObjectFromPoint(CPoint((int)pt.x, (int)pt.y));
    // Only the left button (0) starts a gesture. The right button on empty space clears the
    // selection, and on an object it changes nothing.
    if (nButton != 0)
    {
        if (nButton == 1 && pObject == NULL)
        {
            ClearSelection(TRUE);
            NotifyAccessibility();
        }
        return FALSE;
    }
    m_nTrackingCode = 0;
    BOOL bChanged = FALSE;
    if (pObject != NULL && m_nCreateMode == 0)
    {
        const BOOL bCtrl = IsCtrlDown();
        // With copying by Ctrl + drag enabled, an object that is already selected skips Select.
        // Otherwise the Ctrl press that begins the copy would toggle it off.
        if (!((m_nOptions & OPT_CTRL_DRAG_COPIES) != 0 && pObject->IsSelected()))
        {
            const BOOL bWasSelected = pObject->IsSelected();
            Select(pObject, bCtrl);
            bChanged = bWasSelected != pObject->IsSelected();
            pObject->Redraw();
        }
        m_nTrackingCode = pObject->HitTestSizingHandle(pt);
    }
    else
    {
        ClearSelection(TRUE);
        // Single selection has no rubber band, so a press on empty space ends here and no drag
        // begins.
        if ((m_nOptions & OPT_SINGLE_SELECTION) != 0 && m_nCreateMode == 0)
        {
            Redraw();
            NotifyAccessibility();
            return FALSE;
        }
    }
    m_ptDragStart = m_ptDragFinish = pt;
    if (m_nCreateMode != 0)
    {
        m_pNewObject = CreateObjectAt(pt);
        // The new object starts as a 1 by 1 rectangle at the press. It is not in the container
        // yet: until release m_pNewObject alone holds it.
        if (m_pNewObject != NULL)
            m_pNewObject->SetRect(CQVTPRect(pt.x, pt.y, pt.x + 1.0, pt.y + 1.0), FALSE);
    }
    Redraw();
    if (bChanged)
        NotifyAccessibility();
    return TRUE;
}

void CQVTPVisualContainer::OnEditMouseMove(const CQVTPPoint& pt)
{
    if (m_nTrackingCode != 0)
    {
        TrackSelection(pt);
        // TrackSelection applies the distance from m_ptDragStart, so the start has to follow the
        // mouse. From 100 to 103 and then 107 the steps are 3 and 4, 7 in total; with a fixed
        // start they would add up to 10.
        m_ptDragStart = pt;
    }
    else if (m_pNewObject != NULL)
    {
        const CQVTPRect rect(m_ptDragStart.x, m_ptDragStart.y, m_ptDragFinish.x, m_ptDragFinish.y);
        m_pNewObject->SetRect(NormalizedFor(m_pNewObject, rect), FALSE);
    }
    m_ptDragFinish = pt;
    if (m_nTrackingCode != CQVTPBaseVisualObject::HT_MOVE)
        ::SetCursor(::LoadCursor(NULL, IDC_CROSS));
    Redraw();
}

// Applies one mouse step to the selection rectangle of each selected object. The object's real
// rectangle is not set here, which lets OnEditMouseUp compare the two and skip objects that did
// not move.
void CQVTPVisualContainer::TrackSelection(const CQVTPPoint& pt)
{
    if (m_nTrackingCode == 0 || !IsDragging())
        return;
    double dx = pt.x - m_ptDragStart.x, dy = pt.y - m_ptDragStart.y;
    for (POSITION pos = m_lstSelected.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseVisualObject* pObject = m_lstSelected.GetNext(pos);
        CQVTPRect r = pObject->GetSelectionRect();
        const BOOL bKeep = (pObject->GetEditOptions() & CQVTPBaseVisualObject::EDIT_KEEP_PROPORTIONS) != 0;
        if (bKeep && m_nTrackingCode != CQVTPBaseVisualObject::HT_MOVE)
        {
            // On this diagonal both edges must move the same way, so the larger step is used for
            // both: dx 6 and dy 2 become 6 and 6.
            if (m_nTrackingCode == CQVTPBaseVisualObject::HT_TOPLEFT ||
                m_nTrackingCode == CQVTPBaseVisualObject::HT_BOTTOMRIGHT)
            {
                if (std::fabs(dx) > std::fabs(dy))
                    dy = dx;
                else
                    dx = dy;
            }
            else if (m_nTrackingCode == CQVTPBaseVisualObject::HT_TOPRIGHT ||
                     m_nTrackingCode == CQVTPBaseVisualObject::HT_BOTTOMLEFT)
            {
                // On the other diagonal growth needs opposite signs: the top-right corner grows
                // the object with a positive dx and a negative dy.
                if (std::fabs(dy) > std::fabs(dx))
                    dy = -dx;
                else
                    dx = -dy;
            }
        }
        switch (m_nTrackingCode)
        {
        case CQVTPBaseVisualObject::HT_MOVE: r.OffsetRect(dx, dy); break;
        case CQVTPBaseVisualObject::HT_LEFT:
            r.left += dx;
            // Dragging one side with kept proportions changes the other dimension by the same
            // number of units: dx -5 widens the object by 5 and lowers its bottom by 5.
            if (bKeep)
                r.bottom -= dx;
            break;
        case CQVTPBaseVisualObject::HT_RIGHT:
            r.right += dx;
            if (bKeep)
                r.bottom += dx;
            break;
        case CQVTPBaseVisualObject::HT_TOP:
            r.top += dy;
            if (bKeep)
                r.right -= dy;
            break;
        case CQVTPBaseVisualObject::HT_BOTTOM:
            r.bottom += dy;
            if (bKeep)
                r.right += dy;
            break;
        case CQVTPBaseVisualObject::HT_TOPLEFT:
            r.left += dx;
            r.top += dy;
            break;
        case CQVTPBaseVisualObject::HT_TOPRIGHT:
            r.right += dx;
            r.top += dy;
            break;
        case CQVTPBaseVisualObject::HT_BOTTOMLEFT:
            r.left += dx;
            r.bottom += dy;
            break;
        case CQVTPBaseVisualObject::HT_BOTTOMRIGHT:
            r.right += dx;
            r.bottom += dy;
            break;
        default: break;
        }
        pObject->CalcSizingHandles(r);
    }
}

void CQVTPVisualContainer::OnEditMouseUp(const CQVTPPoint&)
{
    BOOL bChanged = FALSE;
    if (m_nTrackingCode == 0 && m_pNewObject != NULL)
    {
        const CQVTPRect rect = NormalizedFor(
            m_pNewObject, CQVTPRect(m_ptDragStart.x, m_ptDragStart.y, m_ptDragFinish.x, m_ptDragFinish.y));
        CQVTPBaseVisualObject* pNew = m_pNewObject;
        // Cleared before Add and Select run, so whatever they trigger no longer finds an object
        // being placed.
        m_pNewObject = NULL;
        // A refused object was never added, so it is deleted here. Create mode ends either way:
        // each placement needs it set again.
        if (CanAddObject(pNew, rect))
        {
            pNew->SetRect(rect, FALSE);
            Add(pNew, TRUE);
            Select(pNew, FALSE);
            bChanged = TRUE;
        }
        else
            delete pNew;
        m_nCreateMode = 0;
    }
    else if (m_nTrackingCode == 0)
    {
        // The drag points are window positions; adding the scroll offset makes them comparable
        // with the object rectangles.
        CQVTPRect band(m_ptDragStart.x + m_ptScrollOffset.x, m_ptDragStart.y + m_ptScrollOffset.y,
                       m_ptDragFinish.x + m_ptScrollOffset.x, m_ptDragFinish.y + m_ptScrollOffset.y);
        band = Normalized(band);
        for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
        {
            CQVTPBaseVisualObject* pObject = m_arObjects[i];
            const CQVTPRect r = Normalized(pObject->GetRect());
            // Partial overlap is enough, but it must have an area. A click without a drag gives a
            // band of zero width, say 50..50, and against an object at 0..100 the test 50 < 50
            // fails, so nothing is selected.
            if (std::max(r.left, band.left) < std::min(r.right, band.right) &&
                std::max(r.top, band.top) < std::min(r.bottom, band.bottom))
            {
                // Select toggles with bAdd, but the press on empty space has already emptied the
                // list, so the objects hit are added.
                Select(pObject, TRUE);
                bChanged = TRUE;
            }
        }
    }
    else
    {
        const BOOL bCopies = (::GetAsyncKeyState(VK_CONTROL) != 0) && (m_nOptions & OPT_CTRL_DRAG_COPIES) != 0;
        CList<CQVTPBaseVisualObject*, CQVTPBaseVisualObject*> lstSelected;
        // The loop runs over a copy, because AddCopy and SetRect may lead to changes of
        // m_lstSelected that would invalidate the position.
        lstSelected.AddTail(&m_lstSelected);
        for (POSITION pos = lstSelected.GetHeadPosition(); pos != NULL;)
        {
            CQVTPBaseVisualObject* pObject = lstSelected.GetNext(pos);
            if (pObject->GetSelectionRect().IsRectEmpty())
                continue;
            CQVTPRect r = NormalizedFor(pObject, pObject->GetSelectionRect());
            // An object that was pressed but not dragged is neither moved nor copied.
            if (r == pObject->GetRect())
                continue;
            const double limitTop = m_rect.top * m_sizeScaleRatio.cy, limitLeft = m_rect.left * m_sizeScaleRatio.cx;
            // An object dropped wholly above or left of the container is pulled back until 2 units
            // show: with the limit at 0, -30..-10 becomes -18..2. The right and bottom sides have
            // no such limit.
            if (limitTop >= r.bottom)
                r.OffsetRect(0.0, limitTop + 2.0 - r.bottom);
            if (limitLeft >= r.right)
                r.OffsetRect(limitLeft + 2.0 - r.right, 0.0);
            if (bCopies)
                AddCopy(pObject, r);
            else
                pObject->SetRect(r, FALSE);
        }
        AdjustScrollBars();
        bChanged = FALSE;
    }
    m_ptDragStart = m_ptDragFinish = kNoDrag;
    Redraw();
    if (bChanged)
        NotifyAccessibility();
}

// ---- keyboard --------------------------------------------------------------------------------

int CQVTPVisualContainer::OnEditKeyboardDown(UINT nChar)
{
    // Keys are ignored while a move or resize by mouse is running, so the two cannot change the
    // same rectangles at once.
    if (IsDragging() && m_nTrackingCode != 0)
        return FALSE;
    if ((m_nOptions & OPT_ARROW_KEYS) != 0)
    {
        double dx = 0.0, dy = 0.0;
        switch (nChar)
        {
        case VK_LEFT: dx = -1.0; break;
        case VK_UP: dy = -1.0; break;
        case VK_RIGHT: dx = 1.0; break;
        case VK_DOWN: dy = 1.0; break;
        default: break;
        }
        const BOOL bResize = (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
        BOOL bChanged = FALSE;
        for (POSITION pos = m_lstSelected.GetHeadPosition(); pos != NULL;)
        {
            CQVTPBaseVisualObject* pObject = m_lstSelected.GetNext(pos);
            const UINT nOptions = pObject->GetEditOptions();
            if (!pObject->IsVisible() || (nOptions & CQVTPBaseVisualObject::EDIT_IGNORE_KEYBOARD) != 0)
                continue;
            CQVTPRect r = pObject->GetRect();
            if (!bResize)
            {
                if ((nOptions & CQVTPBaseVisualObject::EDIT_FIXED_POSITION) == 0)
                    r.OffsetRect(dx, dy);
            }
            else
            {
                if ((nOptions & CQVTPBaseVisualObject::EDIT_FIXED_SIZE) != 0)
                    continue;
                double sx = dx, sy = dy;
                // An arrow key sets only one of dx and dy; the non-zero one drives both sides.
                // Shift + Up takes 80 x 40 to 79 x 39.
                if ((nOptions & CQVTPBaseVisualObject::EDIT_KEEP_PROPORTIONS) != 0)
                    sx = sy = dx != 0.0 ? dx : dy;
                r.right += sx;
                r.bottom += sy;
                r = NormalizedFor(pObject, r);
                CQVTPSize sizeMin = pObject->GetDefaultSize();
                // A default size with a zero side gives no usable minimum, so 1 x 1 is used. A
                // resize that ends below the minimum is dropped for that object only.
                if (sizeMin.cx == 0.0 || sizeMin.cy == 0.0)
                    sizeMin = CQVTPSize(1.0, 1.0);
                if (sizeMin.cx > std::fabs(r.Width()) || sizeMin.cy > std::fabs(r.Height()))
                    continue;
            }
            if (r != pObject->GetRect())
            {
                pObject->CalcSizingHandles(r);
                pObject->SetRect(r, FALSE);
                bChanged = TRUE;
            }
        }
        if (bChanged)
            Redraw();
    }
    // The result has three values: 0 during a drag, TRUE when keys are to be consumed, and -1
    // otherwise, even if an arrow key has just moved something.
    if ((m_nOptions & OPT_CONSUME_KEYS) != 0)
        return TRUE;
    return -1;
}
