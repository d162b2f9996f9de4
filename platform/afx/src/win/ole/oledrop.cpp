// Drag and drop: the drop source (start of a drag, continue or drop, feedback) and the
// drop target (IDropTarget over a window, with auto-scroll near its edges).
#include <afxole.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

namespace
{
// Gives the system tick the signature and calling convention that AFX_TICK_SOURCE needs.
DWORD AFXAPI SystemTick() { return ::GetTickCount(); }

// Read on each scroll check and replaced by AfxSetDragScrollTickSource; atomic, so a swap on
// another thread cannot tear the read. It is never NULL.
std::atomic<AFX_TICK_SOURCE> g_pfnTick{&SystemTick};

// An exception inside a COM call stops there.
template <class F>
HRESULT Guarded(F f)
{
    // An MFC exception is caught by pointer and must be deleted; the second handler takes the
    // rest. Both end in E_UNEXPECTED, which the drop source methods below turn into an answer of
    // their own.
    try
    {
        return f();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
    return E_UNEXPECTED;
}

// Keeps the action bits the source allows; the scroll bit passes.
DROPEFFECT FilterEffect(DROPEFFECT dropEffect, DWORD dwAllowed)
{
    // The source says nothing about scrolling in its mask, so that bit is kept apart. Scroll plus
    // copy, with only move allowed, leaves the scroll bit alone; copy plus move, with only copy
    // allowed, leaves copy.
    DROPEFFECT scroll = dropEffect & DROPEFFECT_SCROLL;
    return scroll | (dropEffect & dwAllowed & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK));
}

// Whether the window's bar can move that way (0 back, 1 forward).
bool CanScroll(HWND hWnd, int nBar, BYTE direction)
{
    // A window without the scroll bar style is not asked for its range.
    LONG style = ::GetWindowLong(hWnd, GWL_STYLE);
    if ((style & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) == 0)
        return false;
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    if (!::GetScrollInfo(hWnd, nBar, &si))
        return false;
    // The last position reachable depends on the page: with a range of 0 to 99 and a page of 10 it
    // is 99 - 9 = 90. With a page of 0 the max() keeps the subtraction at 0, so the end is 99.
    int nMaxPos = si.nMax - std::max((int)si.nPage - 1, 0);
    return direction == 0 ? si.nPos > si.nMin : si.nPos < nMaxPos;
}
}

AFX_TICK_SOURCE AFXAPI AfxSetDragScrollTickSource(AFX_TICK_SOURCE pfnTick)
{
    // Returns the former source so that a caller can put it back; NULL restores the system tick.
    return g_pfnTick.exchange(pfnTick != NULL ? pfnTick : &SystemTick);
}

// ---- COleDropSource ----------------------------------------------------------------------------
BEGIN_INTERFACE_MAP(COleDropSource, CCmdTarget)
    INTERFACE_PART(COleDropSource, IID_IDropSource, DropSource)
END_INTERFACE_MAP()

IMPLEMENT_IUNKNOWN(COleDropSource, DropSource)

COleDropSource::COleDropSource() { m_rectStartDrag.SetRectEmpty(); }

// Decides between a click and a drag. It runs its own message loop until the pointer leaves
// m_rectStartDrag, which returns TRUE, or until a button, Escape, a lost capture or WM_QUIT ends
// the wait with FALSE.
BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    m_bDragStarted = FALSE;
    // No rectangle means no waiting. COleDataSource::DoDragDrop sets it empty when its caller
    // gives none.
    if (m_rectStartDrag.IsRectEmpty())
    {
        m_bDragStarted = TRUE;
        return TRUE;
    }
    HWND hWnd = AfxHwndOf(pWnd);
    // With the capture, moves outside the window still arrive here, so leaving the rectangle is
    // noticed even across the window's edge.
    if (hWnd != NULL)
        ::SetCapture(hWnd);
    BOOL bStart = FALSE;
    for (bool bDone = false; !bDone;)
    {
        if (hWnd != NULL && ::GetCapture() != hWnd)
            break; // someone took the mouse: no drag
        MSG msg;
        // The loop peeks and waits instead of blocking in GetMessage, so that the capture is
        // checked again before each message.
        if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::WaitMessage();
            continue;
        }
        switch (msg.message)
        {
        case WM_MOUSEMOVE:
            if (msg.hwnd != NULL)
            {
                // Mouse messages carry client coordinates of their window, while the start
                // rectangle is compared in screen coordinates, hence the conversion.
                CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
                ::ClientToScreen(msg.hwnd, &point);
                if (!m_rectStartDrag.PtInRect(point))
                {
                    bStart = TRUE;
                    bDone = true;
                }
            }
            break;
        // Any button going up or down inside the rectangle means the user clicked and did not
        // drag.
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_CANCELMODE:
            bDone = true;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                bDone = true;
            break; // other keys are swallowed while waiting
        // This loop has taken the quit message off the queue, so it is posted again for the outer
        // message loop to see.
        case WM_QUIT:
            ::PostQuitMessage((int)msg.wParam);
            bDone = true;
            break;
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            break;
        }
    }
    // The capture is released only if it is still ours; another window may have taken it
    // meanwhile.
    if (hWnd != NULL && ::GetCapture() == hWnd)
        ::ReleaseCapture();
    m_bDragStarted = bStart;
    return bStart;
}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    // Cancel is tested before drop. With the left button dragging, left and right down together
    // cancel, left alone goes on with S_OK, and neither down drops.
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0)
        return DRAGDROP_S_CANCEL;
    if ((dwKeyState & m_dwButtonDrop) == 0)
        return DRAGDROP_S_DROP;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT) { return DRAGDROP_S_USEDEFAULTCURSORS; }

STDMETHODIMP COleDropSource::XDropSource::QueryContinueDrag(BOOL fEscapePressed, DWORD dwKeyState)
{
    METHOD_PROLOGUE(COleDropSource, DropSource)
    HRESULT hr = Guarded([&] { return (HRESULT)pThis->QueryContinueDrag(fEscapePressed, dwKeyState); });
    // If the handler threw, the drag is cancelled, because going on could end in a drop nobody
    // decided on. A handler that itself returns E_UNEXPECTED is treated alike.
    return hr == E_UNEXPECTED ? DRAGDROP_S_CANCEL : hr;
}

STDMETHODIMP COleDropSource::XDropSource::GiveFeedback(DWORD dwEffect)
{
    METHOD_PROLOGUE(COleDropSource, DropSource)
    HRESULT hr = Guarded([&] { return (HRESULT)pThis->GiveFeedback(dwEffect); });
    // Losing the feedback is no reason to end the drag, so a failed handler falls back to the
    // standard cursors.
    return hr == E_UNEXPECTED ? DRAGDROP_S_USEDEFAULTCURSORS : hr;
}

// ---- COleDropTarget ---------------------------------------------------------------------------
int COleDropTarget::nScrollInset = 11;
// Milliseconds before the first scroll step in a new direction; nScrollInterval is the pause
// between later steps.
UINT COleDropTarget::nScrollDelay = 50;
UINT COleDropTarget::nScrollInterval = 50;

BEGIN_INTERFACE_MAP(COleDropTarget, CCmdTarget)
    INTERFACE_PART(COleDropTarget, IID_IDropTarget, DropTarget)
END_INTERFACE_MAP()

IMPLEMENT_IUNKNOWN(COleDropTarget, DropTarget)

COleDropTarget::COleDropTarget()
{
    // The settings are read once per process, when the first target is built, and shared by the
    // rest. Values assigned to these statics before that moment are overwritten; later ones stay.
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        nScrollInset = (int)::GetProfileIntW(L"windows", L"DragScrollInset", 11);
        nScrollDelay = ::GetProfileIntW(L"windows", L"DragScrollDelay", 50);
        nScrollInterval = ::GetProfileIntW(L"windows", L"DragScrollInterval", 50);
    });
}

COleDropTarget::~COleDropTarget()
{
    // A derived class is already gone at this point, so only this class's Revoke can run; the
    // qualified name says so.
    COleDropTarget::Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    HWND hWnd = AfxHwndOf(pWnd);
    // A target serves one window at a time, so a second Register fails until Revoke has cleared
    // m_hWnd.
    if (hWnd == NULL || m_hWnd != NULL || !AfxOleInit())
        return FALSE;
    if (FAILED(::RegisterDragDrop(hWnd, static_cast<LPDROPTARGET>(GetInterface(&IID_IDropTarget)))))
        return FALSE;
    // Set only after OLE has accepted the target, so that Revoke undoes just what was done. The
    // subclass id is this object's address, which lets Revoke find exactly this entry again.
    m_hWnd = hWnd;
    ::SetWindowSubclass(hWnd, &COleDropTarget::RevokeOnDestroy, reinterpret_cast<UINT_PTR>(this),
                        reinterpret_cast<DWORD_PTR>(this));
    return TRUE;
}

void COleDropTarget::Revoke()
{
    // A data object can still be held from a drag that did not finish, so it is released even if
    // no window is registered.
    if (m_lpDataObject != NULL)
    {
        m_lpDataObject->Release();
        m_lpDataObject = NULL;
    }
    if (m_hWnd == NULL)
        return;
    // The member is cleared before OLE is called, so a nested or second Revoke returns at the test
    // above instead of revoking twice.
    HWND hWnd = m_hWnd;
    m_hWnd = NULL;
    if (::IsWindow(hWnd))
        ::RemoveWindowSubclass(hWnd, &COleDropTarget::RevokeOnDestroy, reinterpret_cast<UINT_PTR>(this));
    ::RevokeDragDrop(hWnd);
}

// OLE keeps a reference to a registered target that only a revoke on the living window
// gives back; a window destroyed first would leave it with a dangling one. So the
// target watches its window and revokes itself at WM_NCDESTROY.
LRESULT CALLBACK COleDropTarget::RevokeOnDestroy(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                                 UINT_PTR, DWORD_PTR dwRefData)
{
    if (message == WM_NCDESTROY)
        reinterpret_cast<COleDropTarget*>(dwRefData)->Revoke();
    // Uses the arguments alone and not the target, which Revoke has just detached from the window.
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
// The value -1 means "not handled" and sends Drop on to OnDrop. It is distinct from
// DROPEFFECT_NONE, which is a final answer.
DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) { return (DROPEFFECT)-1; }
void COleDropTarget::OnDragLeave(CWnd*) {}

// Called before OnDragEnter and OnDragOver. If the pointer is in the border zone and the window
// can scroll that way, it returns an effect with the scroll bit and the caller skips its own
// handler; otherwise it returns DROPEFFECT_NONE.
DROPEFFECT COleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    HWND hWnd = AfxHwndOf(pWnd);
    if (hWnd == NULL)
        return DROPEFFECT_NONE;
    CRect rect;
    ::GetClientRect(hWnd, &rect);
    CRect inner = rect;
    // The zone is the strip between the two rectangles. A 200 by 100 client area with an inset of
    // 11 leaves an inner part from 11 to 189 across and 11 to 89 down.
    inner.DeflateRect(nScrollInset, nScrollInset);

    // Low byte horizontal, high byte vertical: 0 back, 1 forward, 0xFF not that way.
    UINT nCode = 0xFFFF;
    if (rect.PtInRect(point) && !inner.PtInRect(point))
    {
        // In that example the point (5, 50) gives h = 0 and v = 0xFF, so nCode becomes 0xFF00:
        // scroll left only. In a corner both bytes are set and both bars move.
        BYTE h = point.x < inner.left ? 0 : point.x >= inner.right ? 1 : 0xFF;
        BYTE v = point.y < inner.top ? 0 : point.y >= inner.bottom ? 1 : 0xFF;
        // A bar that is missing or already at its end drops out, so at the end of the document the
        // normal drag handlers are asked again.
        if (h != 0xFF && !CanScroll(hWnd, SB_HORZ, h))
            h = 0xFF;
        if (v != 0xFF && !CanScroll(hWnd, SB_VERT, v))
            v = 0xFF;
        nCode = MAKEWORD(h, v);
    }
    if (nCode == 0xFFFF)
    {
        // Forgetting the direction makes the pointer wait the full delay when it comes back into
        // the zone.
        m_nTimerID = 0xFFFF;
        return DROPEFFECT_NONE;
    }

    DWORD dwTick = g_pfnTick.load()();
    if (nCode != m_nTimerID)
    {
        // A new direction waits the delay before its first step.
        m_dwLastTick = dwTick;
        m_nScrollDelay = nScrollDelay;
    }
    // The unsigned difference stays right when the tick count wraps past zero. In a new direction
    // it is 0, so nothing scrolls on that call; with a delay of 50 the first step needs at least
    // 51 ms.
    if (dwTick - m_dwLastTick > m_nScrollDelay)
    {
        if (LOBYTE(nCode) != 0xFF)
            ::SendMessage(hWnd, WM_HSCROLL, MAKEWPARAM(LOBYTE(nCode) == 0 ? SB_LINELEFT : SB_LINERIGHT, 0), 0);
        if (HIBYTE(nCode) != 0xFF)
            ::SendMessage(hWnd, WM_VSCROLL, MAKEWPARAM(HIBYTE(nCode) == 0 ? SB_LINEUP : SB_LINEDOWN, 0), 0);
        m_dwLastTick = dwTick;
        // After the first step the shorter or longer repeat interval takes the place of the
        // initial delay.
        m_nScrollDelay = nScrollInterval;
    }
    m_nTimerID = nCode;
    // The scroll bit is returned even while the delay still runs, so the answer does not flicker
    // between steps. Ctrl selects copy, otherwise move; the caller then filters this by what the
    // source allows.
    return DROPEFFECT_SCROLL | ((dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
}

namespace
{
CPoint ClientPoint(HWND hWnd, POINTL pt)
{
    CPoint point((int)pt.x, (int)pt.y);
    // Without a window the point stays in screen coordinates.
    if (hWnd != NULL)
        ::ScreenToClient(hWnd, &point);
    return point;
}
}

STDMETHODIMP COleDropTarget::XDropTarget::DragEnter(LPDATAOBJECT lpDataObject, DWORD dwKeyState, POINTL pt,
                                                    LPDWORD pdwEffect)
{
    METHOD_PROLOGUE(COleDropTarget, DropTarget)
    if (pdwEffect == NULL)
        return E_POINTER;
    // pdwEffect carries the allowed effects in and the chosen one out. The mask is saved first,
    // since the next line sets the answer that stands if a handler throws.
    DWORD dwAllowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    return Guarded([&] {
        // The new object is referenced before the old one is released, in case both are the same
        // and the old reference was the last.
        if (lpDataObject != NULL)
            lpDataObject->AddRef();
        if (pThis->m_lpDataObject != NULL)
            pThis->m_lpDataObject->Release();
        pThis->m_lpDataObject = lpDataObject;
        // A new drag starts with no direction, so an entry through the scroll zone waits the
        // delay.
        pThis->m_nTimerID = 0xFFFF;
        CWnd* pWnd = pThis->m_hWnd != NULL ? CWnd::FromHandle(pThis->m_hWnd) : NULL;
        CPoint point = ClientPoint(pThis->m_hWnd, pt);
        DROPEFFECT dropEffect = pThis->OnDragScroll(pWnd, dwKeyState, point);
        if ((dropEffect & DROPEFFECT_SCROLL) == 0)
        {
            COleDataObject dataObject;
            // Borrowed with FALSE: m_lpDataObject holds the reference, and the reader on the stack
            // must not release it.
            dataObject.Attach(lpDataObject, FALSE);
            dropEffect = pThis->OnDragEnter(pWnd, &dataObject, dwKeyState, point);
        }
        // The filtered effect is also remembered, because Drop takes its default from it.
        pThis->m_dropEffectLast = *pdwEffect = FilterEffect(dropEffect, dwAllowed);
        return S_OK;
    });
}

STDMETHODIMP COleDropTarget::XDropTarget::DragOver(DWORD dwKeyState, POINTL pt, LPDWORD pdwEffect)
{
    METHOD_PROLOGUE(COleDropTarget, DropTarget)
    if (pdwEffect == NULL)
        return E_POINTER;
    DWORD dwAllowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    if (pThis->m_lpDataObject == NULL)
        return S_OK; // no DragEnter before
    return Guarded([&] {
        CWnd* pWnd = pThis->m_hWnd != NULL ? CWnd::FromHandle(pThis->m_hWnd) : NULL;
        CPoint point = ClientPoint(pThis->m_hWnd, pt);
        // DragOver is called repeatedly during a drag, even with the mouse still, and that drives
        // the scroll timing; no timer is used.
        DROPEFFECT dropEffect = pThis->OnDragScroll(pWnd, dwKeyState, point);
        if ((dropEffect & DROPEFFECT_SCROLL) == 0)
        {
            COleDataObject dataObject;
            dataObject.Attach(pThis->m_lpDataObject, FALSE);
            dropEffect = pThis->OnDragOver(pWnd, &dataObject, dwKeyState, point);
        }
        pThis->m_dropEffectLast = *pdwEffect = FilterEffect(dropEffect, dwAllowed);
        return S_OK;
    });
}

STDMETHODIMP COleDropTarget::XDropTarget::DragLeave()
{
    METHOD_PROLOGUE(COleDropTarget, DropTarget)
    HRESULT hr = Guarded([&] {
        pThis->OnDragLeave(pThis->m_hWnd != NULL ? CWnd::FromHandle(pThis->m_hWnd) : NULL);
        return S_OK;
    });
    // This cleanup stands outside the guarded part, so the state is reset and the reference given
    // back even if OnDragLeave throws.
    pThis->m_nTimerID = 0xFFFF;
    pThis->m_dropEffectLast = DROPEFFECT_NONE;
    if (pThis->m_lpDataObject != NULL)
    {
        pThis->m_lpDataObject->Release();
        pThis->m_lpDataObject = NULL;
    }
    return hr;
}

STDMETHODIMP COleDropTarget::XDropTarget::Drop(LPDATAOBJECT lpDataObject, DWORD dwKeyState, POINTL pt,
                                               LPDWORD pdwEffect)
{
    METHOD_PROLOGUE(COleDropTarget, DropTarget)
    (void)dwKeyState;
    if (pdwEffect == NULL)
        return E_POINTER;
    DWORD dwAllowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    HRESULT hr = Guarded([&] {
        CWnd* pWnd = pThis->m_hWnd != NULL ? CWnd::FromHandle(pThis->m_hWnd) : NULL;
        CPoint point = ClientPoint(pThis->m_hWnd, pt);
        COleDataObject dataObject;
        dataObject.Attach(lpDataObject, FALSE);
        // What the last enter or over answered is what the user saw offered.
        DROPEFFECT dropDefault = FilterEffect(pThis->m_dropEffectLast & ~DROPEFFECT_SCROLL, dwAllowed);
        // After a scroll answer of scroll plus move, with copy and move allowed, the default is
        // plain move.
        pThis->m_nTimerID = 0xFFFF;
        // OnDropEx goes first, with the default and the full set of allowed effects, so it can
        // offer a choice. Another result than -1 is final, and OnDrop is then not called.
        DROPEFFECT dropEffect = pThis->OnDropEx(pWnd, &dataObject, dropDefault, dwAllowed, point);
        if (dropEffect == (DROPEFFECT)-1)
        {
            if (dropDefault == DROPEFFECT_NONE)
                pThis->OnDragLeave(pWnd); // nothing to drop: the target still cleans up
            else if (pThis->OnDrop(pWnd, &dataObject, dropDefault, point))
                dropEffect = dropDefault;
            // Still -1 means that OnDrop refused or was not asked, and the source is told that
            // nothing was dropped.
            if (dropEffect == (DROPEFFECT)-1)
                dropEffect = DROPEFFECT_NONE;
        }
        *pdwEffect = FilterEffect(dropEffect & ~DROPEFFECT_SCROLL, dwAllowed);
        return S_OK;
    });
    // A drop ends the drag without a DragLeave call from OLE, so the same state is cleared here,
    // whether or not a handler threw.
    pThis->m_dropEffectLast = DROPEFFECT_NONE;
    if (pThis->m_lpDataObject != NULL)
    {
        pThis->m_lpDataObject->Release();
        pThis->m_lpDataObject = NULL;
    }
    return hr;
}
