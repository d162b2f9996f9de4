// CWnd: handle map, creation, subclassing, message dispatch and reflection.
#include "framestate.h"
#include "handlemap.h"
#include "winstate.h"

#include <afxframe.h>

// Connects window handles with CWnd objects and carries messages from the window to the object's
// handlers. Creation and subclassing enter the object in a permanent handle map; WindowProc then
// tries OnWndMsg and falls back to DefWindowProc. Commands and notifications take their own route,
// where a control's own object may answer first by reflection before OnCmdMsg looks for a handler.
// Reflection and Default reread the current message from the thread state's lastSentMsg, so they
// belong inside the handling of a message. The rest covers window-tree searches, bar layout, modal
// loops and the command state of dialog controls.
BOOL AfxEnsureDefaultClass();

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// The special objects above wrap pseudo-handles: never attached, never destroyed.
CWnd::CWnd(HWND hWnd) { m_hWnd = hWnd; }

// These four values are z-order arguments for SetWindowPos, not windows, so the destructor must
// not pass them to DestroyWindow.
static bool IsPseudoHandle(HWND hWnd)
{
    return hWnd == HWND_TOP || hWnd == HWND_BOTTOM || hWnd == HWND_TOPMOST || hWnd == HWND_NOTOPMOST;
}

CWnd::~CWnd()
{
    ReleaseAccessibility();
    // Only the object that the permanent map names for the handle destroys the window. A temporary
    // wrapper that goes away leaves its window alone.
    if (m_hWnd != NULL && !IsPseudoHandle(m_hWnd) && AfxWndMap().LookupPermanent(m_hWnd) == this)
    {
        // The window outlives its object: destroy it now, while messages can still be
        // handled (by this class's own map: the derived parts are gone).
        ::DestroyWindow(m_hWnd);
        // The handle is still set when the destruction did not detach the object, and the map must
        // not keep a pointer to a dead object.
        if (m_hWnd != NULL)
            Detach();
    }
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnonnull-compare"
// The attribute stops the compiler from assuming that this is never NULL and dropping the test, so
// a call through a NULL pointer yields NULL.
__attribute__((optimize("no-delete-null-pointer-checks"))) HWND CWnd::GetSafeHwnd() const
{
    return this == NULL ? NULL : m_hWnd;
}
#pragma GCC diagnostic pop

// ---- Handle map ----------------------------------------------------------------------------
CWnd* PASCAL CWnd::FromHandle(HWND hWnd) { return AfxWndMap().FromHandle(hWnd); }
CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) { return AfxWndMap().LookupPermanent(hWnd); }

BOOL CWnd::Attach(HWND hWndNew)
{
    // An object holds one window at a time: a second Attach without a Detach fails and changes
    // nothing.
    if (hWndNew == NULL || m_hWnd != NULL)
        return FALSE;
    if (!AfxWndMap().SetPermanent(hWndNew, this, false))
        return FALSE; // another object owns the window
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    // Removes the map entry while the handle is still known. The window itself lives on, and the
    // caller gets its handle back, or NULL if there was none.
    if (hWnd != NULL)
        AfxWndMap().RemovePermanent(hWnd, this);
    m_hWnd = NULL;
    return hWnd;
}

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

// Takes over an existing window. The object is attached before the window procedure is swapped, so
// that AfxWndProc can find it from the first message on. PreSubclassWindow runs between the two,
// with m_hWnd valid and the old procedure still in place.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC oldWndProc =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window that already uses AfxWndProc must not get it as its super procedure: DefWindowProc
    // would call back into AfxWndProc without end.
    if (oldWndProc != &AfxWndProc)
        *GetSuperWndProcAddr() = oldWndProc;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, nID);
    return hWndControl != NULL && SubclassWindow(hWndControl);
}

// Undoes SubclassWindow in reverse: the old procedure goes back first, while m_hWnd is still set,
// then the object is detached. Without a saved procedure it only detaches.
HWND CWnd::UnsubclassWindow()
{
    WNDPROC* lplpfn = GetSuperWndProcAddr();
    if (*lplpfn != NULL)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*lplpfn));
    *lplpfn = NULL;
    return Detach();
}

void CWnd::PreSubclassWindow() {}

// ---- Creation -------------------------------------------------------------------------------
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Only a NULL class name gets the default class, which is registered on demand. An override
    // may change other fields of cs, and CreateEx uses what it finds there afterwards.
    if (cs.lpszClass == NULL)
    {
        AfxEnsureDefaultClass();
        cs.lpszClass = AFX_WND_CLASS;
    }
    return TRUE;
}

// Creates the window through a CREATESTRUCT so that PreCreateWindow can alter or refuse it. Where
// the object never got attached, PostNcDestroy is called by hand; an override may delete the
// object there, so nothing after that call touches a member.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCT cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }
    // The hook attaches this object while CreateWindowEx is still running, so that messages sent
    // during creation already reach its handlers. UnhookWindowCreate then tells whether that
    // happened.
    HookWindowCreate(this);
    HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                 cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    if (!UnhookWindowCreate())
        PostNcDestroy(); // never attached: let self-deleting objects go
    if (hWnd == NULL)
        return FALSE;
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns edges into a size: a rect of (10,20,110,70) gives position 10,20 and size 100 by 50.
    // For a child window the menu argument carries the control id.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, AfxHwndOf(pParentWnd), reinterpret_cast<HMENU>((UINT_PTR)nID), lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is forced, whatever dwStyle says. The context travels as the creation parameter,
    // where CView::OnCreate picks it up to find its document.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, (LPVOID)pContext);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    HWND hWnd = m_hWnd;
    // Looked up before the window goes, because the destruction can change the map and can delete
    // this object through PostNcDestroy. With TRUE here, the code after the call touches no
    // member.
    BOOL bInPermanentMap = AfxWndMap().LookupPermanent(hWnd) == this;
    BOOL bResult = ::DestroyWindow(hWnd);
    // Objects outside the map never see WM_NCDESTROY: forget the handle. Temporary
    // wrappers keep theirs, as other threads may hold them.
    if (!bInPermanentMap && AfxWndMap().LookupTemporary(hWnd) != this)
        m_hWnd = NULL;
    return bResult;
}

void CWnd::PostNcDestroy() {}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    // Grows a client rectangle to the window rectangle that encloses it. Type 0 leaves out the
    // width of the client edge. The FALSE below means that no menu bar height is added.
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == 0)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = (DWORD)::GetWindowLong(hWnd, GWL_STYLE);
    // Removal comes before adding, so a bit named in both ends up set: style 5 with remove 1 and
    // add 2 becomes 6. FALSE means that the style was already so.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLong(hWnd, GWL_STYLE, (LONG)dwNewStyle);
    // A caller that changes border styles passes SWP_FRAMECHANGED here, as the frame is not
    // recalculated by the style change alone.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = (DWORD)::GetWindowLong(hWnd, GWL_EXSTYLE);
    // Works as in ModifyStyle, on the extended style bits: remove first, then add, and FALSE for
    // no change.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLong(hWnd, GWL_EXSTYLE, (LONG)dwNewStyle);
    if (nFlags != 0)
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// ---- Window tree ---------------------------------------------------------------------------
CWnd* CWnd::GetParent() const
{
    if (m_hWnd == NULL)
        return NULL;
    return CWnd::FromHandle(::GetParent(m_hWnd));
}

// The parent of a child window, the owner of any other.
static HWND ParentOrOwner(HWND hWnd)
{
    if (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == NULL)
        return NULL;
    // Through owners too: a control in a dialog owned by the main window belongs to it.
    HWND hWndParent = m_hWnd;
    HWND hWndT;
    // Climbs parents and owners alike until a window has neither. For a button in a dialog owned
    // by the main window the steps are button, dialog, main window.
    while ((hWndT = ParentOrOwner(hWndParent)) != NULL)
        hWndParent = hWndT;
    return CWnd::FromHandle(hWndParent);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (m_hWnd == NULL)
        return NULL;
    HWND hWndOwner = m_hWnd;
    HWND hWndT;
    // Follows owner links only. A child window has no owner, so for a child the result is the
    // window itself.
    while ((hWndT = ::GetWindow(hWndOwner, GW_OWNER)) != NULL)
        hWndOwner = hWndT;
    return CWnd::FromHandle(hWndOwner);
}

CWnd* CWnd::GetParentOwner() const
{
    if (m_hWnd == NULL)
        return NULL;
    HWND hWndParent = m_hWnd;
    HWND hWndT;
    // Climbs only while the window is a child, so it stops at the first popup or overlapped window
    // and does not go on to that window's owner.
    while ((::GetWindowLong(hWndParent, GWL_STYLE) & WS_CHILD) && (hWndT = ::GetParent(hWndParent)) != NULL)
        hWndParent = hWndT;
    return CWnd::FromHandle(hWndParent);
}

BOOL CWnd::IsFrameWnd() const { return FALSE; }

CFrameWnd* CWnd::GetParentFrame() const
{
    if (m_hWnd == NULL)
        return NULL;
    // Starts at the parent: a frame asking for its parent frame never gets itself.
    for (CWnd* pParentWnd = GetParent(); pParentWnd != NULL; pParentWnd = pParentWnd->GetParent())
    {
        CFrameWnd* pFrame = AfxAsFrame(pParentWnd);
        if (pFrame != NULL)
            return pFrame;
    }
    return NULL;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (m_hWnd == NULL)
        return NULL;
    // Counts this window as a candidate, then climbs from frame to frame until one has no parent
    // frame. NULL means that there is no frame at all on the way up.
    CFrameWnd* pFrameWnd = AfxAsFrame(const_cast<CWnd*>(this));
    if (pFrameWnd == NULL)
        pFrameWnd = GetParentFrame();
    if (pFrameWnd != NULL)
    {
        CFrameWnd* pTemp;
        while ((pTemp = pFrameWnd->GetParentFrame()) != NULL)
            pFrameWnd = pTemp;
    }
    return pFrameWnd;
}

// ---- Control-bar layout ---------------------------------------------------------------------
void AFXAPI AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    if (lpLayout == NULL || lpLayout->hDWP == NULL)
        return; // a query: nothing moves
    CRect rectOld;
    ::GetWindowRect(hWnd, &rectOld);
    // DeferWindowPos expects a child's position in its parent's client coordinates, and lpRect is
    // given that way too. The old rectangle is mapped from the screen before the two are compared.
    HWND hWndParent = ::GetParent(hWnd);
    if (hWndParent != NULL)
        ::MapWindowPoints(NULL, hWndParent, reinterpret_cast<LPPOINT>(&rectOld), 2);
    if (rectOld == *lpRect)
        return; // unchanged: no repaint
    // The returned handle must replace the old one, as the structure may be reallocated. After a
    // failure it is NULL, and later calls with this layout return at the top.
    lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, NULL, lpRect->left, lpRect->top,
                                      lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                                      SWP_NOACTIVATE | SWP_NOZORDER);
}

// Lays out the children whose ids lie between nIDFirst and nIDLast, then gives the remaining area
// to the child nIDLeftOver. One layout record passes from bar to bar by WM_SIZEPARENT, so z-order
// decides who takes space first. A query leaves hDWP NULL, so AfxRepositionWindow moves nothing
// and only the remaining rectangle is reported.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    if (lpRectClient != NULL)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    const bool bQuery = (nFlag & ~reposNoPosLeftOver) == reposQuery;
    // The 8 is only a starting size; the structure grows when more windows are added.
    if (!bQuery)
        layout.hDWP = ::BeginDeferWindowPos(8);

    HWND hWndLeftOver = NULL;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        UINT nIDC = (UINT)::GetDlgCtrlID(hWndChild);
        if (nIDC == nIDLeftOver)
            hWndLeftOver = hWndChild;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast)
            ::SendMessage(hWndChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    // Bars that ask for more than there is leave an empty pane, never an inverted one.
    if (layout.rect.right < layout.rect.left)
        layout.rect.right = layout.rect.left;
    // With top at 50 and bottom at 40 after the bars, bottom becomes 50, a pane of height zero.
    if (layout.rect.bottom < layout.rect.top)
        layout.rect.bottom = layout.rect.top;

    if (bQuery)
    {
        if (lpRectParam != NULL)
            *lpRectParam = layout.rect;
        return;
    }
    if ((nFlag & ~reposNoPosLeftOver) == reposExtra && lpRectParam != NULL)
    {
        // Here lpRectParam holds four border widths, not a rectangle. For a pane from 0 to 200,
        // borders of 5 give 5 to 195. A left border of 300 is limited to 200, and right then
        // cannot go below 200, so the pane is empty but not inverted.
        layout.rect.left = std::min(layout.rect.left + lpRectParam->left, layout.rect.right);
        layout.rect.top = std::min(layout.rect.top + lpRectParam->top, layout.rect.bottom);
        layout.rect.right = std::max(layout.rect.right - lpRectParam->right, layout.rect.left);
        layout.rect.bottom = std::max(layout.rect.bottom - lpRectParam->bottom, layout.rect.top);
    }
    if (hWndLeftOver != NULL && !(nFlag & reposNoPosLeftOver))
    {
        CWnd* pLeftOver = CWnd::FromHandle(hWndLeftOver);
        CRect rect(layout.rect);
        // The area found is meant for the client part, so the view may enlarge it by its borders
        // before it is placed.
        pLeftOver->CalcWindowRect(&rect, adjustBorder);
        AfxRepositionWindow(&layout, hWndLeftOver, &rect);
    }
    if (layout.hDWP != NULL)
        ::EndDeferWindowPos(layout.hDWP);
}

BOOL CWnd::IsTopParentActive() const
{
    CWnd* pWndTopLevel = GetTopLevelParent();
    // A dialog or other popup of the top-level window counts as that window being active, since
    // GetLastActivePopup names it, or the window itself if no popup was active.
    return pWndTopLevel != NULL && CWnd::GetForegroundWindow() == pWndTopLevel->GetLastActivePopup();
}

// Picks an owner for a dialog or message box: the given parent, else the main window, else the
// active window. The result is wrapped by FromHandle.
CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    HWND hWnd = AfxHwndOf(pParent);
    if (hWnd == NULL)
    {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = AfxHwndOf(pMain);
    }
    // A child cannot own a popup: go to its top level.
    while (hWnd != NULL && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    HWND hWndTop = hWnd;
    if (hWndTop == NULL)
        hWndTop = ::GetActiveWindow();
    // Reports the top-level window before the popup step below, so it can differ from the returned
    // owner.
    if (pWndTop != NULL)
        *pWndTop = hWndTop;
    if (hWnd == NULL)
        hWnd = hWndTop;
    // With no parent given, the new box goes above a dialog that is already open instead of beside
    // it under the main window.
    if (hWnd != NULL && pParent == NULL)
        hWnd = ::GetLastActivePopup(hWnd);
    return CWnd::FromHandle(hWnd);
}

// Searches the tree for a control id, preferring direct children to deeper ones. Where a direct
// child has the id, its own descendants with the same id win over it. With bOnlyPerm a match
// without a permanent object is passed over and the search goes on.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    HWND hWndChild = ::GetDlgItem(m_hWnd, nID);
    if (hWndChild != NULL)
    {
        if (::GetTopWindow(hWndChild) != NULL)
        {
            CWnd* pWnd = CWnd::FromHandle(hWndChild)->GetDescendantWindow(nID, bOnlyPerm);
            if (pWnd != NULL)
                return pWnd;
        }
        CWnd* pWnd = bOnlyPerm ? CWnd::FromHandlePermanent(hWndChild) : CWnd::FromHandle(hWndChild);
        if (pWnd != NULL)
            return pWnd;
    }
    for (hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        CWnd* pWnd = CWnd::FromHandle(hWndChild)->GetDescendantWindow(nID, bOnlyPerm);
        if (pWnd != NULL)
            return pWnd;
    }
    return NULL;
}

// Visits each child before that child's own children. With bOnlyPerm the message goes straight to
// the object, and windows without one are skipped, but their descendants are still visited when
// bDeep is set.
static void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild != NULL; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        if (bOnlyPerm)
        {
            CWnd* pWnd = CWnd::FromHandlePermanent(hWndChild);
            if (pWnd != NULL)
                AfxCallWndProc(pWnd, pWnd->m_hWnd, message, wParam, lParam);
        }
        else
        {
            ::SendMessage(hWndChild, message, wParam, lParam);
        }
        if (bDeep && ::GetTopWindow(hWndChild) != NULL)
            SendToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// ---- Geometry and text helpers ----------------------------------------------------------------
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
    // In a mirrored window x runs from right to left, so converting the two corners swaps their
    // order. Exchanging left and right keeps the width positive.
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        std::swap(lpRect->left, lpRect->right);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        std::swap(lpRect->left, lpRect->right);
}

// Centres over the alternate owner, else over the parent of a child or the owner of any other
// window. The result is then kept inside the parent's client area or the monitor's work area.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    DWORD dwStyle = GetStyle();
    HWND hWndCenter = AfxHwndOf(pAlternateOwner);
    if (hWndCenter == NULL)
        hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    CRect rcDlg;
    GetWindowRect(&rcDlg);
    CRect rcArea;
    CRect rcCenter;
    if (!(dwStyle & WS_CHILD))
    {
        if (hWndCenter != NULL)
        {
            DWORD dwCenterStyle = (DWORD)::GetWindowLong(hWndCenter, GWL_STYLE);
            // A hidden or minimised owner gives no useful place, so the window is centred in the
            // work area instead.
            if (!(dwCenterStyle & WS_VISIBLE) || (dwCenterStyle & WS_MINIMIZE))
                hWndCenter = NULL;
        }
        MONITORINFO mi = {sizeof(mi)};
        HMONITOR hMonitor = ::MonitorFromWindow(hWndCenter != NULL ? hWndCenter : m_hWnd, MONITOR_DEFAULTTOPRIMARY);
        ::GetMonitorInfo(hMonitor, &mi);
        rcArea = mi.rcWork;
        if (hWndCenter == NULL)
            rcCenter = rcArea;
        else
            ::GetWindowRect(hWndCenter, &rcCenter);
    }
    else
    {
        // A child is positioned in its parent's client coordinates, so the centre rectangle is
        // mapped into them, even if it belongs to another window.
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        ::GetClientRect(hWndCenter, &rcCenter);
        ::MapWindowPoints(hWndCenter, hWndParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
    }
    // A centre window from 0 to 800 and a dialog 300 wide give 400 - 150 = 250.
    int xLeft = (rcCenter.left + rcCenter.right) / 2 - rcDlg.Width() / 2;
    int yTop = (rcCenter.top + rcCenter.bottom) / 2 - rcDlg.Height() / 2;
    if (xLeft + rcDlg.Width() > rcArea.right)
        xLeft = rcArea.right - rcDlg.Width();
    // Tested after the right edge, so a window wider than the area keeps its left side visible.
    // The vertical pair below does the same for the top.
    if (xLeft < rcArea.left)
        xLeft = rcArea.left;
    if (yTop + rcDlg.Height() > rcArea.bottom)
        yTop = rcArea.bottom - rcDlg.Height();
    if (yTop < rcArea.top)
        yTop = rcArea.top;
    SetWindowPos(NULL, xLeft, yTop, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::GetWindowText(CString& rString) const
{
    // The reported length can exceed the real one, so ReleaseBuffer afterwards sets the length by
    // the terminator. The extra 1 in the call is room for that terminator.
    int nLen = ::GetWindowTextLength(m_hWnd);
    ::GetWindowText(m_hWnd, rString.GetBufferSetLength(nLen), nLen + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Cleared first, so a missing control leaves an empty string and a result of 0, the same as an
    // empty control.
    rString.Empty();
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    if (hWnd != NULL)
    {
        int nLen = ::GetWindowTextLength(hWnd);
        ::GetWindowText(hWnd, rString.GetBufferSetLength(nLen), nLen + 1);
        rString.ReleaseBuffer();
    }
    return rString.GetLength();
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++)
    {
        if (IsDlgButtonChecked(nID))
            return nID;
    }
    return 0;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // No caption means the application's name, if there is an application object.
    if (lpszCaption == NULL)
    {
        CWinApp* pApp = AfxGetApp();
        lpszCaption = pApp != NULL ? pApp->m_pszAppName : NULL;
    }
    return AfxShowMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

int CWnd::GetScrollLimit(int nBar)
{
    int nMin = 0;
    int nMax = 0;
    ::GetScrollRange(m_hWnd, nBar, &nMin, &nMax);
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_PAGE};
    // The last position that still shows a full page: a maximum of 99 with a page of 10 gives 99 -
    // 9 = 90. A page of 0 or 1 leaves the maximum as it is.
    if (::GetScrollInfo(m_hWnd, nBar, &info))
        nMax -= std::max<int>((int)info.nPage - 1, 0);
    return nMax;
}

CScrollBar* CWnd::GetScrollBarCtrl(int) const { return NULL; }

CPoint PASCAL CWnd::GetCaretPos()
{
    CPoint point;
    ::GetCaretPos(&point);
    return point;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The child control under the point, by its id.
    HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE);
    if (hWndChild == NULL || hWndChild == m_hWnd)
        return -1;
    int nHit = ::GetDlgCtrlID(hWndChild);
    // TTF_IDISHWND makes uId a window handle instead of a number, and the callback text makes the
    // tooltip ask for its text when it is about to show. The return value is the control id, or -1
    // for no hit.
    if (pTI != NULL)
    {
        pTI->hwnd = m_hWnd;
        pTI->uId = (UINT_PTR)hWndChild;
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return nHit;
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        pApp->WinHelp(dwData, nCmd);
}

void CWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        pApp->HtmlHelp(dwData, nCmd);
}

// ---- Message dispatch -------------------------------------------------------------------------
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // The default procedure runs only when no handler took the message; a handler that wants it as
    // well calls Default.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window falls back to the procedure it had before. CallWindowProc is needed, as
    // the saved value may be a handle and not a plain function address.
    if (m_pfnSuper != NULL)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
    WNDPROC* lpfn = GetSuperWndProcAddr();
    if (lpfn != NULL && *lpfn != NULL)
        return ::CallWindowProc(*lpfn, m_hWnd, nMsg, wParam, lParam);
    return ::DefWindowProc(m_hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Repeats the message with the parameters it arrived with, so changes a handler made to its
    // own arguments have no effect here.
    const MSG& msg = AfxThreadWndState().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// Sends a message to its handler and returns whether one took it. WM_COMMAND and WM_NOTIFY never
// reach the message-map lookup at the end; they go through OnCommand and OnNotify. *pResult is
// written only when the message was handled.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND)
    {
        if (OnCommand(wParam, lParam))
        {
            if (pResult != NULL)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY)
    {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (pNMHDR->hwndFrom != NULL && OnNotify(wParam, lParam, &lResult))
        {
            if (pResult != NULL)
                *pResult = lResult;
            return TRUE;
        }
        return FALSE;
    }
    // Messages from WM_REFLECT_BASE up to 0xBFFF come from ReflectChildNotify and are looked up
    // with the reflect signature, whose handlers are called differently from those of plain
    // messages.
    UINT nSig = (message >= WM_REFLECT_BASE && message < 0xC000) ? AfxSig_reflect : AfxSig_msg;
    if (!AfxDispatchWndMsg(this, nSig, message, wParam, lParam, &lResult))
        return FALSE;
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

namespace
{
// Asks the update handler whether a command is enabled, without touching any UI.
class CTestCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
    // Starts as TRUE, so a command without an update handler counts as enabled.
    BOOL m_bEnabled = TRUE;
};
}

// Splits WM_COMMAND into id, code and control, then routes it through OnCmdMsg. A NULL control
// marks a menu or accelerator command, which is first checked for being enabled. TRUE means that
// the message is finished, also where it was deliberately dropped.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);

    if (hWndCtrl == NULL)
    {
        // Menu, accelerator or a command posted with a code but no control: routed as a
        // command, so ordinary command handlers get it; a disabled command does nothing.
        nCode = CN_COMMAND;
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL);
        if (!state.m_bEnabled)
            return TRUE;
    }
    else
    {
        // Data exchange sets the controls: their notifications are not user actions.
        if (AfxThreadWndState().hLockoutNotifyWindow == m_hWnd)
            return TRUE;
        // The control may handle its own notification first.
        if (::GetWindowThreadProcessId(hWndCtrl, NULL) == ::GetCurrentThreadId() && ReflectLastMsg(hWndCtrl))
            return TRUE;
        // BN_CLICKED is 0, a code that other controls may send with another meaning, so the
        // control is asked whether it is a button at all.
        if (nCode == BN_CLICKED && ::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)
        {
            // Buttons made unavailable after the click was queued do nothing.
            if (!::IsWindowEnabled(hWndCtrl))
                return TRUE;
        }
    }
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    UINT nID = (UINT)pNMHDR->idFrom;
    int nCode = (int)pNMHDR->code;

    // While UpdateData runs on this window, notifications from its controls are swallowed as
    // handled, as in OnCommand.
    if (AfxThreadWndState().hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (::GetWindowThreadProcessId(hWndCtrl, NULL) == ::GetCurrentThreadId() && ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;

    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = pNMHDR;
    // The code goes in the low word and WM_NOTIFY in the high word, which keeps notifications
    // apart from commands with the same number. NM_CLICK, -2, becomes 0x004EFFFE.
    return OnCmdMsg(nID, (int)MAKELONG(nCode, WM_NOTIFY), &notify, NULL);
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Reflection -------------------------------------------------------------------------------
BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWndChild);
    if (pWnd == NULL)
        return FALSE; // only objects can handle their own notifications
    return pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // The parent's message is not passed along but read from the thread state, so this must be
    // called while the parent is still handling it.
    const MSG& msg = AfxThreadWndState().lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Turns a message sent to the parent into one the control's own map can handle. TRUE means that
// the control dealt with it and the parent should not. Messages not listed give FALSE and stay
// with the parent.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // The added base keeps a reflected message apart from the same message sent to the control
        // for its own children.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);

    case WM_COMMAND:
    {
        int nCode = HIWORD(wParam);
        // Id 0 stands for the control itself, since its class cannot know which id a parent gives
        // it.
        if (CWnd::OnCmdMsg(0, (int)MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), NULL, NULL))
        {
            if (pResult != NULL)
                *pResult = 1;
            return TRUE;
        }
        break;
    }

    case WM_NOTIFY:
    {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        int nCode = (int)pNMHDR->code;
        AFX_NOTIFY notify;
        LRESULT lResult = 0;
        // Handlers write through this pointer, so a caller that wants no result gets a local slot.
        notify.pResult = pResult != NULL ? pResult : &lResult;
        notify.pNMHDR = pNMHDR;
        return CWnd::OnCmdMsg(0, (int)MAKELONG(nCode, WM_REFLECT_BASE + WM_NOTIFY), &notify, NULL);
    }

    default: break;
    }
    return FALSE;
}

// ---- PreTranslateMessage ------------------------------------------------------------------------
BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    // Tooltips of later parts hook in here.
    (void)pMsg;
    return FALSE;
}

// Offers a queued message to the target window and then to its parents until one takes it. The
// stop window is still asked before the walk ends. Windows without a permanent object are passed
// over, and a message without a window gives FALSE at once.
BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// ---- Modal loops --------------------------------------------------------------------------------
BOOL AfxPumpMessageInto(MSG& msg);

namespace
{
// A dialog-based program spends its whole life in modal loops, where the thread's OnIdle
// never runs: dead temporary wrappers are reclaimed here too, a few times a second at most.
void SweepTempMapsWhenDue()
{
    static thread_local DWORD s_dwLastSweep = 0;
    DWORD dwNow = ::GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
    // it gives 512, so the sweep runs.
    if (dwNow - s_dwLastSweep < 250)
        return;
    s_dwLastSweep = dwNow;
    AfxSweepTempMaps();
}
}

// Keeps pumping messages until EndModalLoop clears WF_CONTINUEMODAL or the window is destroyed,
// then returns m_nModalResult. The flags are members, so the object must outlive the loop.
int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    MSG msg = {};

    for (;;)
    {
        if (!ContinueModal())
            break;

        // Idle: show the window, tell the owner, kick idle processing.
        while (bIdle && !::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE))
        {
            if (bShowIdle)
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // A count of 0 marks the start of an idle period, so the sweep check and the
            // WM_ENTERIDLE below are not repeated on each idle round.
            if (lIdleCount == 0)
                SweepTempMapsWhenDue();
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != NULL && lIdleCount == 0)
                ::SendMessage(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)m_hWnd);
            // The window answers whether it wants more idle calls; 0 ends the idle phase until a
            // message passes AfxIsIdleMessage. With MLF_NOKICKIDLE one round is enough.
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
            // The handlers called above may have ended the loop, and pumping again could then
            // block in GetMessage.
            if (!ContinueModal())
                goto ExitModal;
        }

        do
        {
            if (!AfxPumpMessageInto(msg))
            {
                ::PostQuitMessage((int)msg.wParam); // keep the quit for the outer loop
                // The loop ends here without EndModalLoop, so the flags are cleared by hand. The
                // -1 is returned directly and m_nModalResult stays untouched.
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            // Shows a still hidden window without waiting for an empty queue, which may not come
            // soon.
            if (bShowIdle && (msg.message == 0x118 || msg.message == WM_SYSKEYDOWN))
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (!ContinueModal())
                goto ExitModal;
            if (AfxIsIdleMessage(&msg))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE));
    }

ExitModal:
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) && ::IsWindow(m_hWnd); }

void CWnd::EndModalLoop(int nResult)
{
    // Stored before the flag is cleared, as the loop returns this value. A second call replaces
    // the result but posts nothing, since the flag is already gone.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL)
    {
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessage(m_hWnd, WM_NULL, 0, 0); // wake the loop
    }
}

// ---- Command-UI update of a dialog's controls -------------------------------------------------------
namespace
{
// Buttons that send commands when clicked (push buttons, check boxes, radio buttons).
bool IsCommandButton(HWND hWnd)
{
    UINT nCode = (UINT)::SendMessage(hWnd, WM_GETDLGCODE, 0, 0);
    if (!(nCode & DLGC_BUTTON))
        return false;
    // The low four bits hold the button type as a number, not as separate flags, so they are
    // compared whole. A group box can report itself as a button but sends no command.
    DWORD dwStyle = (DWORD)::GetWindowLong(hWnd, GWL_STYLE) & 0x0F;
    return dwStyle != BS_GROUPBOX;
}
}

// Runs the update handlers for the direct children of this window; controls nested deeper are not
// visited. One CCmdUI serves all of them, so control and id are set anew before each DoUpdate.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        state.m_pOther = CWnd::FromHandle(hWndChild);
        state.m_nID = (UINT)::GetDlgCtrlID(hWndChild);
        // Only buttons are disabled for want of a handler; other controls have no command.
        BOOL bDisable = bDisableIfNoHndler && IsCommandButton(hWndChild);
        state.DoUpdate(pTarget, bDisable);
    }
}
