// The visual object base: values and their animations (thread timers without a window,
// one process map from timer id to object), rectangle, redraw paths, edit-mode handles
// and hit codes, and the object's own screen-reader answers.
#include "QVTPBaseVisualObject.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualContainer.h"
#include "QVTPVisualContainerCtrl.h"
#include "QVTPVisualsSupport.h"

#include <cmath>

// Keeps a list of numeric values for a drawn object and moves them to their targets in timed
// steps. SetValue stores the target, starts a thread timer and enters it in a map shared under one
// lock; the timer callback finds the object through that map, advances the value with OnTimerEvent
// and either redraws or ends the animation. Painting goes through the owner window, so without one
// the redraw calls do nothing. Selection, sizing handles and the saved rectangle sit in a separate
// state made on first write. Timers must be stopped before the values are deleted, since the ids
// are stored in them.
IMPLEMENT_DYNCREATE(CQVTPVisualDataObject, CObject)
IMPLEMENT_DYNAMIC(CQVTPBaseVisualObject, CQVTPBaseAccessibleObject)

CQVTPVisualDataObject* CQVTPVisualDataObject::CreateCopy() const
{
    CQVTPVisualDataObject* pCopy = new CQVTPVisualDataObject;
    pCopy->CopyFrom(*this);
    return pCopy;
}

void CQVTPVisualDataObject::CopyFrom(const CQVTPVisualDataObject& src)
{
    // The value, the animation progress and the links are taken over as they stand. AddData
    // replaces the owner when the copy is put into another object.
    m_dblValue = src.m_dblValue;
    m_dblAnimatedValue = src.m_dblAnimatedValue;
    m_nAnimTimerID = src.m_nAnimTimerID;
    m_dblAnimationStep = src.m_dblAnimationStep;
    m_pOwner = src.m_pOwner;
}

// ---- the process map of animation timers -----------------------------------------------------

namespace
{
// Holds plain pointers and owns none of them. Both the result of SetTimer and the callback's
// idEvent are cut to UINT, so the keys match.
typedef CMap<UINT, UINT, CQVTPBaseVisualObject*, CQVTPBaseVisualObject*> CTimerMap;

// The local static is built on first use. Its callers take qvtpAnimationTimersLock first, so the
// map is also created under the lock; keep that for any new caller.
CTimerMap& AnimationTimers()
{
    static CTimerMap map;
    return map;
}

void CALLBACK AnimationTimerProc(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    // Runs from the thread's message loop: nothing may unwind out of here.
    try
    {
        // KillTimer does not remove a WM_TIMER message already in the queue, so a late tick can
        // arrive for a stopped timer. It finds no entry here and is dropped.
        CQVTPBaseVisualObject* pObject = CQVTPBaseVisualObject::FindByTimer((UINT)idEvent);
        if (pObject == NULL)
            return;
        // TRUE means the target is reached. StopAnimation then clears the step data and redraws
        // itself, so both branches end in one redraw.
        if (pObject->OnTimerEvent((UINT)idEvent))
            pObject->StopAnimation((UINT)idEvent, TRUE);
        else
            pObject->Redraw();
    }
    catch (CException* e)
    {
        // MFC exceptions caught by pointer must be released with Delete, or they leak.
        e->Delete();
    }
    catch (...)
    {
    }
}
} // namespace

// Gives NULL for an id that is not registered. The lock covers the lookup and not the use of the
// returned object, so an object has to leave the map before it dies.
CQVTPBaseVisualObject* CQVTPBaseVisualObject::FindByTimer(UINT uiTimerID)
{
    CQVTPBaseVisualObject* pObject = NULL;
    qvtpAnimationTimersLock.Lock();
    if (!AnimationTimers().Lookup(uiTimerID, pObject))
        pObject = NULL;
    qvtpAnimationTimersLock.Unlock();
    return pObject;
}

// Counts the running animations of all objects together, since the map is shared.
INT_PTR CQVTPBaseVisualObject::GetAnimationTimerCount()
{
    qvtpAnimationTimersLock.Lock();
    const INT_PTR n = AnimationTimers().GetCount();
    qvtpAnimationTimersLock.Unlock();
    return n;
}

void CQVTPBaseVisualObject::RegisterTimer(UINT uiTimerID, CQVTPBaseVisualObject* pObject)
{
    qvtpAnimationTimersLock.Lock();
    // An existing entry for the same id is replaced, which matters because the system may hand out
    // the id of a killed timer again.
    AnimationTimers().SetAt(uiTimerID, pObject);
    qvtpAnimationTimersLock.Unlock();
}

void CQVTPBaseVisualObject::UnregisterTimer(UINT uiTimerID)
{
    qvtpAnimationTimersLock.Lock();
    // Removing an id that has no entry changes nothing, so stopping an animation twice does no
    // harm to the map.
    AnimationTimers().RemoveKey(uiTimerID);
    qvtpAnimationTimersLock.Unlock();
}

// ---- construction ----------------------------------------------------------------------------

namespace
{
// The saved rectangle's value while none is saved.
const CQVTPRect kNoSavedRect(-1.0, -1.0, 0.0, 0.0);
} // namespace

// The saved rectangle starts as "none", so that a state made for another reason, such as a
// selection, does not make RestoreSavedRect move the object.
CQVTPBaseVisualObject::CEditState::CEditState()
    : m_rectSaved(kNoSavedRect), m_nAutoRepeatID(0), m_mapHandles(10)
{
    // The table is made with the first handle.
    m_mapHandles.InitHashTable(17, FALSE);
}

CQVTPBaseVisualObject::CQVTPBaseVisualObject(CQVTPVisualContainer* pContainer)
    : m_nID(0), m_dwTag(0), m_bIsVisible(TRUE), m_bIsInScaleChange(FALSE), m_pWndOwner(NULL),
      m_bIsInteractiveMode(FALSE), m_pParentContainer(NULL), m_bIsAutoDestroy(TRUE), m_bIsDirty(TRUE),
      m_nDrawFlags(0), m_bIsSelected(FALSE), m_nEditOptions(0), m_bIsHot(FALSE), m_sizeScaleRatio(1.0, 1.0)
{
    // Add runs while only the base part of the object exists: virtual calls it makes on this
    // object reach the base versions, not those of a derived class.
    if (pContainer != NULL)
        pContainer->Add(this, TRUE);
}

CQVTPBaseVisualObject::~CQVTPBaseVisualObject()
{
    // Must come before RemoveAllData, because the timer ids are read from the data objects.
    // Otherwise the map would keep pointing to a destroyed object.
    StopAllAnimations(FALSE);
    RemoveAllData();
}

// ---- the edit state, made on first write -------------------------------------------------------

CQVTPBaseVisualObject::CEditState& CQVTPBaseVisualObject::EditState()
{
    // Objects that are never edited carry just an empty pointer. The const getters test the
    // pointer themselves and fall back to shared empty values, so reading does not create the
    // state.
    if (!m_pEditState)
        m_pEditState = std::make_unique<CEditState>();
    return *m_pEditState;
}

const CQVTPRect& CQVTPBaseVisualObject::GetSavedRect() const
{
    // Callers compare the result with kNoSavedRect to learn whether a rectangle was saved.
    return m_pEditState ? m_pEditState->m_rectSaved : kNoSavedRect;
}

void CQVTPBaseVisualObject::SetSavedRect(const CQVTPRect& rect)
{
    // Writing "none" to an object without an edit state is already true, so nothing is allocated
    // for it. With a state present the value is stored in any case, which is how a saved rectangle
    // is cleared.
    if (m_pEditState || rect != kNoSavedRect)
        EditState().m_rectSaved = rect;
}

const CQVTPRect& CQVTPBaseVisualObject::GetSelectionRect() const
{
    static const CQVTPRect s_rectNone;
    return m_pEditState ? m_pEditState->m_rectSelection : s_rectNone;
}

void CQVTPBaseVisualObject::SetSelectionRect(const CQVTPRect& rect)
{
    // As with the saved rectangle, clearing a selection that was never set does not create the
    // state.
    if (m_pEditState || rect != CQVTPRect())
        EditState().m_rectSelection = rect;
}

int CQVTPBaseVisualObject::GetAutoRepeatID() const { return m_pEditState ? m_pEditState->m_nAutoRepeatID : 0; }

const CQVTPRect& CQVTPBaseVisualObject::GetAutoRepeatRect() const
{
    static const CQVTPRect s_rectNone;
    return m_pEditState ? m_pEditState->m_rectAutoRepeat : s_rectNone;
}

void CQVTPBaseVisualObject::SetAutoRepeatArea(const CQVTPRect& rect, int nID)
{
    // Both parts must be at their defaults to skip the write; an id of 0 with a real rectangle is
    // still stored.
    if (!m_pEditState && nID == 0 && rect == CQVTPRect())
        return;
    // EditState creates the state if needed, which is why the next line may use the pointer
    // directly.
    EditState().m_rectAutoRepeat = rect;
    m_pEditState->m_nAutoRepeatID = nID;
}

const CQVTPSizingHandleMap& CQVTPBaseVisualObject::GetSizingHandles() const
{
    static const CQVTPSizingHandleMap s_mapNone;
    return m_pEditState ? m_pEditState->m_mapHandles : s_mapNone;
}

CQVTPSizingHandleMap& CQVTPBaseVisualObject::SizingHandles() { return EditState().m_mapHandles; }

void CQVTPBaseVisualObject::RemoveSizingHandles()
{
    // Goes past SizingHandles on purpose of cost: that accessor would create a state just to empty
    // it.
    if (m_pEditState)
        m_pEditState->m_mapHandles.RemoveAll();
}

// ---- values ----------------------------------------------------------------------------------

int CQVTPBaseVisualObject::AddData(CQVTPVisualDataObject* pObject)
{
    // On success the object takes ownership, and RemoveAllData deletes the value later. The result
    // is its index, or -1 for NULL.
    if (pObject == NULL)
        return -1;
    pObject->m_pOwner = this;
    return (int)m_arData.Add(pObject);
}

void CQVTPBaseVisualObject::RemoveAllData()
{
    for (INT_PTR i = 0; i < m_arData.GetSize(); i++)
        delete m_arData[i];
    m_arData.RemoveAll();
}

double CQVTPBaseVisualObject::GetValue(int nIndex) const
{
    // Returns the target value, even while an animation is still on its way to it. An index
    // outside the list reads as 0.0.
    return nIndex >= 0 && nIndex < m_arData.GetSize() ? m_arData[nIndex]->m_dblValue : 0.0;
}

// Id 0 marks a value without a timer, so a search for 0 would return the first idle value;
// StopAnimation therefore rejects 0 before it calls here.
CQVTPVisualDataObject* CQVTPBaseVisualObject::FindDataByTimer(UINT uiID) const
{
    for (INT_PTR i = 0; i < m_arData.GetSize(); i++)
        if (m_arData[i]->m_nAnimTimerID == uiID)
            return m_arData[i];
    return NULL;
}

// Sets a value at once or starts an animation towards it. FALSE means a bad index or a number that
// is not finite, and then nothing has changed. In the animated case bRedraw is not used, because
// the ticks redraw.
BOOL CQVTPBaseVisualObject::SetValue(double dblVal, int nIndex, UINT uiAnimationTime, BOOL bRedraw)
{
    if (nIndex < 0 || nIndex >= m_arData.GetSize())
        return FALSE;
    // A NaN or infinite target would never be reached and gives no timer period.
    if (!std::isfinite(dblVal))
        return FALSE;
    CQVTPVisualDataObject* pData = m_arData[nIndex];

    const double range = GetValueRange(nIndex);
    // Called before either path so that an override of SetDirty sees the change; the circular
    // gauge ignores it while its own SetValue runs.
    SetDirty(TRUE, FALSE);

    // Without a time or a value range there is no period to compute, so the target is taken
    // directly.
    if (uiAnimationTime == 0 || range == 0.0)
    {
        pData->m_dblValue = dblVal;
        if (bRedraw)
            Redraw();
        return TRUE;
    }

    const double dblOld = pData->m_dblValue;
    // A value has at most one timer. The new run starts from the former target and not from the
    // point reached: going 0 to 50 and then to 80 part-way restarts at 50.
    if (pData->m_nAnimTimerID != 0)
    {
        ::KillTimer(NULL, pData->m_nAnimTimerID);
        UnregisterTimer(pData->m_nAnimTimerID);
        pData->m_nAnimTimerID = 0;
    }
    pData->m_dblAnimatedValue = dblOld;
    // The target is stored before the timer starts, so GetValue answers with it right away and it
    // holds even if no timer can be made.
    pData->m_dblValue = dblVal;

    const double delta = dblVal - dblOld;
    // The way is split into ten steps: from 20 to 70 the step is 5. The step has no sign;
    // OnTimerEvent picks the direction.
    pData->m_dblAnimationStep = std::fabs(delta / 10.0);

    // With a NULL window the passed id is ignored and the system returns a new one. Ticks arrive
    // through this thread's message loop, so the thread must have one.
    const UINT id = (UINT)::SetTimer(NULL, 0, CalcAnimationPeriod(uiAnimationTime, range, delta), AnimationTimerProc);
    pData->m_nAnimTimerID = id;
    if (id != 0)
        RegisterTimer(id, this);
    return TRUE;
}

// Gives the time between two ticks, scaled by the share of the range covered. With time 100, range
// 100 and a change of 50 it is 100 / 2 + 0.5, cut to 50 ms; ten steps then take about 500 ms.
UINT CQVTPBaseVisualObject::CalcAnimationPeriod(UINT uiTime, double dblRange, double dblDelta)
{
    // Both divisors must be non-zero. For a zero change the first tick ends the animation, since
    // value and animated value are already equal.
    if (dblDelta == 0.0 || dblRange == 0.0)
        return 0;
    const double period = (double)uiTime / std::fabs(dblRange / dblDelta) + 0.5;
    // Converting a double beyond the UINT range is undefined, so the limit is applied before the
    // cast.
    return period >= (double)UINT_MAX ? UINT_MAX : (UINT)period;
}

BOOL CQVTPBaseVisualObject::OnTimerEvent(UINT uiTimerID)
{
    CQVTPVisualDataObject* pData = FindDataByTimer(uiTimerID);
    // An id that no value carries any more counts as finished, which makes the callback kill the
    // timer.
    if (pData == NULL)
        return TRUE;
    if (pData->m_dblValue > pData->m_dblAnimatedValue)
    {
        pData->m_dblAnimatedValue += pData->m_dblAnimationStep;
        // Compares with >= because rounding can miss the target: ten steps of 0.1 from 0 give
        // slightly less than 1, and an eleventh tick goes past it. The overshoot is not painted,
        // as StopAnimation resets it before redrawing.
        return pData->m_dblAnimatedValue >= pData->m_dblValue;
    }
    pData->m_dblAnimatedValue -= pData->m_dblAnimationStep;
    return pData->m_dblValue >= pData->m_dblAnimatedValue;
}

void CQVTPBaseVisualObject::StopAnimation(UINT id, BOOL bRedraw)
{
    if (id == 0)
        return;
    ::KillTimer(NULL, id);
    // Taken out of the map before the data are searched, so the entry goes even when no value
    // holds the id.
    UnregisterTimer(id);
    CQVTPVisualDataObject* pData = FindDataByTimer(id);
    if (pData != NULL)
    {
        // Back to the idle state; m_dblValue is left alone and holds the target.
        pData->m_nAnimTimerID = 0;
        pData->m_dblAnimatedValue = 0.0;
        pData->m_dblAnimationStep = 0.0;
    }
    if (bRedraw)
        Redraw();
}

void CQVTPBaseVisualObject::StopAllAnimations(BOOL bRedraw)
{
    // Idle values pass id 0, which StopAnimation ignores. With bRedraw set, each running animation
    // causes its own redraw.
    for (INT_PTR i = 0; i < m_arData.GetSize(); i++)
        StopAnimation(m_arData[i]->m_nAnimTimerID, bRedraw);
}

// ---- owner, rectangle, state -----------------------------------------------------------------

CWnd* CQVTPBaseVisualObject::SetOwner(CWnd* pWndOwner, BOOL bRedraw)
{
    // The former owner is returned, also when it stays the same; in that case the object is just
    // marked dirty.
    CWnd* pOld = m_pWndOwner;
    SetDirty(TRUE, FALSE);
    if (pWndOwner == pOld)
        return pOld;
    // Without a window there is nothing to paint on, so the redraw is dropped while the owner is
    // still changed.
    if (pWndOwner == NULL || pWndOwner->GetSafeHwnd() == NULL)
        bRedraw = FALSE;
    m_pWndOwner = pWndOwner;
    StopAllAnimations(bRedraw);
    if (bRedraw)
        Redraw();
    return pOld;
}

void CQVTPBaseVisualObject::SetRect(const CQVTPRect& rect, BOOL bRedraw)
{
    CQVTPRect rectOld;
    if (rect != m_rect)
    {
        // Kept so that the place the object leaves can be repainted as well; it is filled just
        // when the rectangle differs.
        rectOld = m_rect;
        m_rect = rect;
        // A rectangle set from outside while zoomed makes the saved one stale, and
        // RestoreSavedRect would bring back the old place. Rectangles set by the scaling itself,
        // marked by m_bIsInScaleChange, keep it.
        if (!m_bIsInScaleChange && (m_sizeScaleRatio.cx != 1.0 || m_sizeScaleRatio.cy != 1.0))
            SetSavedRect(kNoSavedRect);
        SetDirty(TRUE, FALSE);
    }
    // Selecting again recomputes the selection rectangle and the handles for the new place.
    if (m_bIsSelected)
        SetSelected(TRUE);
    if (bRedraw)
    {
        if (!rectOld.IsRectEmpty())
            RedrawRect(rectOld);
        Redraw();
    }
}

void CQVTPBaseVisualObject::SetDirty(BOOL bSet, BOOL bRedraw)
{
    m_bIsDirty = bSet;
    if (bSet && bRedraw)
        Redraw();
}

void CQVTPBaseVisualObject::SetScaleRatio(const CQVTPSize& sizeScaleRatio)
{
    if (sizeScaleRatio == m_sizeScaleRatio)
        return;
    const CQVTPSize sizeOld = m_sizeScaleRatio;
    // The new ratio is stored before the hook runs, and the hook gets the old one, so an override
    // can work out the factor between them.
    m_sizeScaleRatio = sizeScaleRatio;
    OnScaleRatioChanged(sizeOld);
}

BOOL CQVTPBaseVisualObject::IsEditMode() const
{
    return m_pParentContainer != NULL && m_pParentContainer->IsEditMode();
}

double CQVTPBaseVisualObject::GetScaleRatioMid() const
{
    // Line widths and fonts need one number for both axes: ratios 1.0 and 2.0 give 1.5.
    return m_sizeScaleRatio.cx == m_sizeScaleRatio.cy ? m_sizeScaleRatio.cx
                                                      : (m_sizeScaleRatio.cx + m_sizeScaleRatio.cy) / 2.0;
}

CQVTPRect CQVTPBaseVisualObject::CalcHandleRect(double x, double y) const
{
    // A handle reaches 4 units to each side of its point, 8 by 8 at ratio 1.0 and 12 by 12 at 1.5.
    const double dx = 4.0 * m_sizeScaleRatio.cx, dy = 4.0 * m_sizeScaleRatio.cy;
    return CQVTPRect(x - dx, y - dy, x + dx, y + dy);
}

BOOL CQVTPBaseVisualObject::RestoreSavedRect()
{
    // FALSE tells the caller that it has to compute the rectangle itself.
    if (GetSavedRect() == kNoSavedRect)
        return FALSE;
    const CQVTPRect rect = GetSavedRect(); // SetRect may drop the saved one
    SetRect(rect, FALSE);
    return TRUE;
}

void CQVTPBaseVisualObject::CopyFrom(const CQVTPBaseVisualObject& src)
{
    // The copy starts unselected, not hot and dirty. Owner window and parent container are not
    // taken over.
    m_bIsDirty = TRUE;
    m_bIsSelected = FALSE;
    m_bIsHot = FALSE;
    m_nID = src.m_nID;
    m_bIsInteractiveMode = src.m_bIsInteractiveMode;
    m_dwTag = src.m_dwTag;
    m_bIsVisible = src.m_bIsVisible;
    // Assigned directly and not through SetRect, which could redraw or drop the saved rectangle.
    m_rect = src.m_rect;
    m_bIsAutoDestroy = src.m_bIsAutoDestroy;
    m_nDrawFlags = src.m_nDrawFlags;
    m_nEditOptions = src.m_nEditOptions;
    m_sizeScaleRatio = src.m_sizeScaleRatio;
    SetSavedRect(src.GetSavedRect());
    m_bIsInScaleChange = FALSE;
    RemoveAllData();
    // Values are cloned, so both objects own their own set, and AddData makes this object the
    // owner.
    for (INT_PTR i = 0; i < src.m_arData.GetSize(); i++)
        AddData(src.m_arData[i]->CreateCopy());
}

// ---- redraw paths ----------------------------------------------------------------------------

BOOL CQVTPBaseVisualObject::RedrawLayered()
{
    // Uses the owner without a test, so callers check HasOwnerWindow first. FALSE sends them on to
    // the normal window redraw.
    if ((m_pWndOwner->GetExStyle() & WS_EX_LAYERED) == 0)
        return FALSE;
    CQVTPBaseVisualCtrl* pCtrl = DYNAMIC_DOWNCAST(CQVTPBaseVisualCtrl, m_pWndOwner);
    if (pCtrl == NULL)
        return FALSE;
    pCtrl->UpdateLayered();
    return TRUE;
}

void CQVTPBaseVisualObject::Redraw()
{
    if (!HasOwnerWindow() || RedrawLayered())
        return;
    // RDW_UPDATENOW paints before the call returns, so the caller's state must already be
    // complete. The NULL rectangle means the whole client area.
    m_pWndOwner->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQVTPBaseVisualObject::RedrawRect(const CQVTPRect& rect)
{
    if (rect.IsRectEmpty() || !HasOwnerWindow() || RedrawLayered())
        return;
    CRect rectInt = (CRect)rect;
    m_pWndOwner->RedrawWindow(rectInt, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQVTPBaseVisualObject::PostRedraw(WPARAM wParam)
{
    if (m_rect.IsRectEmpty() || !HasOwnerWindow())
        return;
    // Unlike Redraw this returns at once; painting waits until the owner handles the message.
    m_pWndOwner->PostMessage(QVTM_POSTREDRAW, wParam, 0);
}

void CQVTPBaseVisualObject::Invalidate() { InvalidateRect(m_rect); }

void CQVTPBaseVisualObject::InvalidateRect(const CQVTPRect& rect)
{
    if (rect.IsRectEmpty() || !HasOwnerWindow())
        return;
    CRect rectInt = (CRect)rect;
    // Marks the area for the next WM_PAINT; UpdateOwner forces that paint.
    m_pWndOwner->InvalidateRect(rectInt, TRUE);
}

void CQVTPBaseVisualObject::UpdateOwner()
{
    if (HasOwnerWindow())
        m_pWndOwner->UpdateWindow();
}

// ---- edit mode -------------------------------------------------------------------------------

void CQVTPBaseVisualObject::SetSelected(BOOL bSet)
{
    // Outside edit mode neither selecting nor deselecting has an effect.
    if (!IsEditMode())
        return;
    if (bSet)
    {
        CalcSizingHandles(m_rect);
        m_bIsSelected = TRUE;
    }
    else
    {
        // An empty selection rectangle is what makes OnDrawSelection draw nothing.
        SetSelectionRect(CQVTPRect());
        m_bIsSelected = FALSE;
        RemoveSizingHandles();
    }
}

void CQVTPBaseVisualObject::CalcSizingHandles(const CQVTPRect& rect)
{
    const CQVTPSize sizeMin = GetDefaultSize();
    // When the default size is known in both directions and the rectangle is smaller, the former
    // selection rectangle and handles stay as they are.
    if (sizeMin.cx != 0.0 && sizeMin.cy != 0.0 &&
        (sizeMin.cx > rect.right - rect.left || sizeMin.cy > rect.bottom - rect.top))
        return;
    SetSelectionRect(rect);
    // An object of fixed size shows its outline but gets no handles to drag.
    if ((m_nEditOptions & EDIT_FIXED_SIZE) != 0)
        return;

    const CQVTPRect r = rect;
    const double xMid = (r.left + r.right) / 2.0, yMid = (r.top + r.bottom) / 2.0;
    CQVTPSizingHandleMap& handles = SizingHandles();
    // The hit codes are the keys, so a new calculation overwrites the eight entries instead of
    // adding to them.
    handles.SetAt(HT_TOPLEFT, CalcHandleRect(r.left, r.top));
    handles.SetAt(HT_BOTTOMRIGHT, CalcHandleRect(r.right, r.bottom));
    handles.SetAt(HT_TOPRIGHT, CalcHandleRect(r.right, r.top));
    handles.SetAt(HT_BOTTOMLEFT, CalcHandleRect(r.left, r.bottom));
    handles.SetAt(HT_LEFT, CalcHandleRect(r.left, yMid));
    handles.SetAt(HT_RIGHT, CalcHandleRect(r.right, yMid));
    handles.SetAt(HT_TOP, CalcHandleRect(xMid, r.top));
    handles.SetAt(HT_BOTTOM, CalcHandleRect(xMid, r.bottom));
}

UINT CQVTPBaseVisualObject::HitTestSizingHandle(const CQVTPPoint& pt)
{
    // Handles are tested before the body: they overlap its edge by half, and there the handle has
    // to win.
    if (m_bIsSelected)
    {
        const CQVTPSizingHandleMap& handles = GetSizingHandles();
        POSITION pos = handles.GetStartPosition();
        while (pos != NULL)
        {
            UINT nCode = 0;
            CQVTPRect rect;
            handles.GetNextAssoc(pos, nCode, rect);
            // Handles are stored without scrolling, while the point comes in scrolled coordinates.
            rect.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
            if (rect.PtInRect(pt))
                return nCode;
        }
    }
    // The edges are put in order first, so that a rectangle with swapped sides can still be hit.
    CQVTPRect rect(std::min(m_rect.left, m_rect.right), std::min(m_rect.top, m_rect.bottom),
                   std::max(m_rect.left, m_rect.right), std::max(m_rect.top, m_rect.bottom));
    rect.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
    // HT_MOVE needs edit mode and a position that is not fixed; otherwise the body answers
    // HT_INSIDE.
    if (rect.PtInRect(pt))
        return IsEditMode() && (m_nEditOptions & EDIT_FIXED_POSITION) == 0 ? HT_MOVE : HT_INSIDE;
    return HT_NOWHERE;
}

BOOL CQVTPBaseVisualObject::OnSetMouseCursor(const CQVTPPoint& pt)
{
    LPCTSTR lpszCursor = NULL;
    switch (HitTestSizingHandle(pt))
    {
    case HT_MOVE: lpszCursor = IDC_SIZEALL; break;
    case HT_LEFT:
    case HT_RIGHT: lpszCursor = IDC_SIZEWE; break;
    case HT_TOP:
    case HT_BOTTOM: lpszCursor = IDC_SIZENS; break;
    case HT_TOPLEFT:
    case HT_BOTTOMRIGHT: lpszCursor = IDC_SIZENWSE; break;
    case HT_TOPRIGHT:
    case HT_BOTTOMLEFT: lpszCursor = IDC_SIZENESW; break;
    // Covers HT_INSIDE and HT_NOWHERE: FALSE leaves the cursor to the caller.
    default: return FALSE;
    }
    ::SetCursor(::LoadCursor(NULL, lpszCursor));
    return TRUE;
}

void CQVTPBaseVisualObject::OnDrawSelection(CQVTPGraphicsManager* pGM, const CQVTPBrush& brOutline,
                                            const CQVTPBrush& brFill)
{
    if (pGM == NULL || GetSelectionRect().IsRectEmpty())
        return;
    const double lineWidth = GetScaleRatioMid();
    CQVTPRect rectSel = GetSelectionRect();
    rectSel.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
    pGM->DrawRectangle(rectSel, brOutline, lineWidth);

    const CQVTPSizingHandleMap& handles = GetSizingHandles();
    POSITION pos = handles.GetStartPosition();
    while (pos != NULL)
    {
        UINT nCode = 0;
        CQVTPRect rect;
        handles.GetNextAssoc(pos, nCode, rect);
        rect.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
        // Corners are drawn as ellipses and the side handles as rectangles, moved by the same
        // scroll offset as in the hit test.
        if (nCode == HT_TOPLEFT || nCode == HT_TOPRIGHT || nCode == HT_BOTTOMLEFT || nCode == HT_BOTTOMRIGHT)
        {
            const CQVTPEllipse ellipse(rect);
            pGM->FillEllipse(ellipse, brFill);
            pGM->DrawEllipse(ellipse, brOutline, lineWidth);
        }
        else
        {
            pGM->FillRectangle(rect, brFill);
            pGM->DrawRectangle(rect, brOutline, lineWidth);
        }
    }
}

// ---- accessibility ---------------------------------------------------------------------------

HRESULT CQVTPBaseVisualObject::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_INVALIDARG;
    *ppdispParent = NULL;
    if (m_pWndOwner == NULL)
        return S_FALSE;
    // The parent reported is the accessible object of the owner's parent window, not of the owner
    // itself.
    CWnd* pParent = m_pWndOwner->GetSafeHwnd() != NULL ? m_pWndOwner->GetParent() : NULL;
    if (pParent == NULL || pParent->GetSafeHwnd() == NULL)
        return S_FALSE;
    return ::AccessibleObjectFromWindow(pParent->GetSafeHwnd(), (DWORD)OBJID_CLIENT, __uuidof(IAccessible),
                                        (void**)ppdispParent);
}

HRESULT CQVTPBaseVisualObject::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    *pszName = QVTPAcc::AllocText(m_strName);
    if (*pszName == NULL)
        return E_OUTOFMEMORY;
    return S_OK;
}

HRESULT CQVTPBaseVisualObject::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL)
        return E_INVALIDARG;
    // A first value of exactly 0.0 is answered like a missing one, with S_FALSE.
    if (!IsSelf(varChild) || m_arData.GetSize() == 0 || GetValue(0) == 0.0)
        return S_FALSE;
    CString str;
    // Six decimals, so 12.5 reads as 12.500000. This is the target, not the animated value.
    str.Format(L"%f", GetValue(0));
    *pszValue = QVTPAcc::AllocText(str);
    if (*pszValue == NULL)
        return E_OUTOFMEMORY;
    return S_OK;
}

HRESULT CQVTPBaseVisualObject::get_accDescription(VARIANT, BSTR*) { return S_FALSE; }

HRESULT CQVTPBaseVisualObject::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    pvarRole->vt = VT_I4;
    // The circular gauge calls this and then puts its own role in place of the one set here.
    pvarRole->lVal = m_bIsInteractiveMode ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_PANE;
    return S_OK;
}

HRESULT CQVTPBaseVisualObject::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    LONG state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (!m_bIsInteractiveMode)
        state |= STATE_SYSTEM_READONLY;
    // Edit-mode selection is reported as focus too.
    if (m_bIsSelected)
        state |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    pvarState->vt = VT_I4;
    pvarState->lVal = state;
    return S_OK;
}

HRESULT CQVTPBaseVisualObject::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == NULL)
        return E_INVALIDARG;
    // Only an interactive object offers an action.
    if (!IsSelf(varChild) || !m_bIsInteractiveMode)
        return S_FALSE;
    *pszDefaultAction = QVTPAcc::AllocText(L"Open");
    if (*pszDefaultAction == NULL)
        return E_OUTOFMEMORY;
    return S_OK;
}

HRESULT CQVTPBaseVisualObject::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                           VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow() || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    CRect rect = (CRect)m_rect;
    // The rectangle is in the owner's client coordinates, while accessibility clients expect
    // screen coordinates.
    m_pWndOwner->ClientToScreen(&rect);
    return QVTPAcc::PutLocation(rect, pxLeft, pyTop, pcxWidth, pcyHeight);
}

HRESULT CQVTPBaseVisualObject::accHitTest(long, long, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    // The point is not looked at: the object has no children to choose from and answers with
    // itself.
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}
