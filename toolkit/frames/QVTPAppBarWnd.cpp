// Desktop application bar: shell registration, docking to an edge, floating, auto-hide,
// the drag protocol and its settings.
#include "QVTPAppBarWnd.h"

#include <algorithm>

#include "QVTPBaseControlBar.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRegistry.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

IMPLEMENT_DYNAMIC(CQVTPAppBarWnd, CWnd)

namespace
{
// One shared shell object serves each bar until Set puts another in its place; g_pShell does not
// own what it points to, so a replacement must outlive its use.
CQVTPAppBarShell g_systemShell;
CQVTPAppBarShell* g_pShell = &g_systemShell;

const UINT_PTR kAutoHideTimer = 1;
// Thickness in pixels that an auto-hidden bar leaves at its edge, so the mouse still has something
// to touch.
const int kStrip = 2;

// Cuts rect down to nThickness while keeping the edge named by nSide. In a 1920 by 1080 screen,
// ABE_RIGHT with 80 gives left 1840 and right 1920. A value that is not a side returns rect
// unchanged.
CRect EdgeStrip(const CRect& rect, int nSide, int nThickness)
{
    CRect r = rect;
    switch (nSide)
    {
    case ABE_LEFT: r.right = r.left + nThickness; break;
    case ABE_TOP: r.bottom = r.top + nThickness; break;
    case ABE_RIGHT: r.left = r.right - nThickness; break;
    case ABE_BOTTOM: r.top = r.bottom - nThickness; break;
    }
    return r;
}

// The four ABE_ values run from 0 to 3, so this test also guards indexing into m_DockSizes and the
// inner-edge table; SideFloat must not get that far.
BOOL IsSide(int nSide)
{
    return nSide >= ABE_LEFT && nSide <= ABE_BOTTOM;
}
} // namespace

CQVTPAppBarShell& CQVTPAppBarShell::Get()
{
    return *g_pShell;
}

// Passing NULL restores the system shell, so Get can dereference the pointer without a test.
void CQVTPAppBarShell::Set(CQVTPAppBarShell* pShell)
{
    g_pShell = pShell != NULL ? pShell : &g_systemShell;
}

CQVTPAppBarWnd::CQVTPAppBarWnd()
    : m_bAutoHide(FALSE), m_bAlwaysOnTop(FALSE), m_nSide(ABE_TOP), m_bNoAnimation(FALSE),
      m_nCaptionHeight(qvtpGlobalData.TextHeight + 4), m_hWndTitle(NULL), m_dwOptions(0x37), m_bRegistered(FALSE),
      m_bAutoHideActive(FALSE), m_bHidden(FALSE), m_bDockedByDrag(FALSE), m_bDragging(FALSE), m_ptDragStart(0, 0),
      m_nSideAtDragStart(ABE_TOP), m_hWndAboveFullScreen(NULL), m_bAdjusting(FALSE), m_bSettingPos(FALSE)
{
    // Indexed by ABE_ value: entries 0 and 2 are widths for left and right, entries 1 and 3 are
    // heights for top and bottom.
    m_DockSizes[0] = 80;
    m_DockSizes[1] = 60;
    m_DockSizes[2] = 80;
    m_DockSizes[3] = 60;
}

CQVTPAppBarWnd::~CQVTPAppBarWnd()
{
    // WM_DESTROY normally unregisters earlier and clears the flag; this covers an object that goes
    // away while its window is still registered.
    if (m_bRegistered && m_hWnd != NULL)
        Unregister();
}

APPBARDATA CQVTPAppBarWnd::NewData() const
{
    APPBARDATA abd;
    ZeroMemory(&abd, sizeof(abd));
    // The structure's own size: 48 bytes on x64, 36 on x86.
    abd.cbSize = sizeof(APPBARDATA);
    abd.hWnd = m_hWnd;
    return abd;
}

UINT_PTR CQVTPAppBarWnd::Shell(DWORD dwMessage, APPBARDATA& abd)
{
    return CQVTPAppBarShell::Get().Message(dwMessage, abd);
}

// The shell refuses a second ABM_NEW for the same window, which would set m_bRegistered to FALSE
// here, so callers test the flag before calling.
BOOL CQVTPAppBarWnd::Register()
{
    APPBARDATA abd = NewData();
    abd.uCallbackMessage = QVTM_APPBAR_CALLBACK;
    m_bRegistered = Shell(ABM_NEW, abd) != 0;
    return m_bRegistered;
}

BOOL CQVTPAppBarWnd::Unregister()
{
    APPBARDATA abd = NewData();
    const BOOL bRemoved = Shell(ABM_REMOVE, abd) != 0;
    // The flag falls only when the shell confirms the removal; after a refusal the bar still
    // counts as registered.
    if (bRemoved)
        m_bRegistered = FALSE;
    return bRemoved;
}

// The primary monitor in full, not its work area: docking positions start from the whole screen
// and the shell then trims them in QueryPos.
void CQVTPAppBarWnd::GetScreenRect(CRect& rect) const
{
    rect.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

// The result is four border widths stored in a CRect, not a rectangle. A floating bar has a frame
// on all sides, a docked one only on the edge facing the desktop, where it can be sized.
void CQVTPAppBarWnd::GetBorderSize(CRect& rect) const
{
    const int cx = ::GetSystemMetrics(SM_CXFRAME);
    const int cy = ::GetSystemMetrics(SM_CYFRAME);
    rect.SetRectEmpty();
    if (!m_bRegistered)
    {
        rect.SetRect(cx, cy, cx, cy);
        return;
    }
    switch (m_nSide)
    {
    case ABE_LEFT: rect.right = cx; break;
    case ABE_TOP: rect.bottom = cy; break;
    case ABE_RIGHT: rect.left = cx; break;
    case ABE_BOTTOM: rect.top = cy; break;
    }
}

// Stretches rect along the whole edge, lets the shell move it clear of other bars, then restores
// the thickness. Without registration or with a bad side, rect comes back untouched.
void CQVTPAppBarWnd::QueryPos(int nSide, CRect& rect)
{
    if (!m_bRegistered || !IsSide(nSide))
        return;
    const BOOL bVert = nSide == ABE_LEFT || nSide == ABE_RIGHT;
    // Taken before the shell call, because the shell may move one edge and leave the opposite one,
    // which changes the thickness.
    const int nThickness = bVert ? rect.Width() : rect.Height();
    CRect rectScreen;
    GetScreenRect(rectScreen);
    if (bVert)
    {
        rect.top = rectScreen.top;
        rect.bottom = rectScreen.bottom;
    }
    else
    {
        rect.left = rectScreen.left;
        rect.right = rectScreen.right;
    }
    APPBARDATA abd = NewData();
    abd.uEdge = static_cast<UINT>(nSide);
    abd.rc = rect;
    Shell(ABM_QUERYPOS, abd);
    rect = abd.rc;
    // Rebuilds the thickness from the docked edge. If a 60 high top bar asks for 0 to 60 and the
    // shell answers top 40, the bottom becomes 100.
    switch (nSide)
    {
    case ABE_LEFT: rect.right = rect.left + nThickness; break;
    case ABE_TOP: rect.bottom = rect.top + nThickness; break;
    case ABE_RIGHT: rect.left = rect.right - nThickness; break;
    case ABE_BOTTOM: rect.top = rect.bottom - nThickness; break;
    }
}

// The common end of docking: agrees a place with the shell, moves the window if bMove is set and
// records the result. bNoShellPos skips ABM_SETPOS, so a passing position on the way to or from
// auto-hide does not make the shell reserve space.
void CQVTPAppBarWnd::SetPos(int nSide, CRect rect, BOOL bMove, BOOL bNoShellPos)
{
    if (!m_bRegistered || !IsSide(nSide))
        return;
    m_nSide = nSide;
    QueryPos(nSide, rect);
    // ABM_SETPOS can lead to position callbacks that come back here; m_bSettingPos keeps such a
    // nested call from sending it again.
    if (!bNoShellPos && !m_bSettingPos)
    {
        m_bSettingPos = TRUE;
        APPBARDATA abd = NewData();
        abd.uEdge = static_cast<UINT>(nSide);
        abd.rc = rect;
        Shell(ABM_SETPOS, abd);
        // The shell has the last word on the rectangle, so the window must be placed by its answer
        // and not by the one that was asked for.
        rect = abd.rc;
        m_bSettingPos = FALSE;
    }
    if (bMove && m_hWnd != NULL)
    {
        // The bar's own placing is not a move to re-dock after.
        const BOOL bWasMoving = m_bMovingSelf;
        // Saved and restored rather than simply cleared, so a call made during a slide does not
        // end the protection early.
        m_bMovingSelf = TRUE;
        SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        m_bMovingSelf = bWasMoving;
    }
    // With auto-hide active, rect is usually the 2 pixel strip, and storing it would lose the full
    // size that SlideIn needs. m_bAdjusting marks the calls whose thickness comes from the real
    // window, and those are recorded.
    if (!m_bAutoHideActive || m_bAdjusting)
    {
        m_rectDocked = rect;
        m_DockSizes[nSide] = (nSide == ABE_LEFT || nSide == ABE_RIGHT) ? rect.Width() : rect.Height();
    }
}

// Docks with the thickness remembered for that side. nSide indexes m_DockSizes before SetPos
// checks it, so the caller must pass a real side.
void CQVTPAppBarWnd::DockToSide(int nSide, BOOL bMove, BOOL bNoShellPos)
{
    CRect rect;
    GetScreenRect(rect);
    SetPos(nSide, EdgeStrip(rect, nSide, m_DockSizes[nSide]), bMove, bNoShellPos);
    // Set for docking by code as well as by drag: EndDrag and WM_EXITSIZEMOVE read it as "docked,
    // not floating".
    m_bDockedByDrag = TRUE;
}

// Claims or gives up the auto-hide slot of the current edge. m_bAutoHide is the wish and
// m_bAutoHideActive says that the shell has granted it; the two differ while the bar floats or
// when the edge is taken.
BOOL CQVTPAppBarWnd::SetAutoHideEdge(BOOL bOn, BOOL bMove, BOOL bNoShellPos)
{
    if (!m_bRegistered || !IsSide(m_nSide))
        return FALSE;
    APPBARDATA abd = NewData();
    abd.uEdge = static_cast<UINT>(m_nSide);
    if (bOn)
    {
        if (m_bAutoHide && (m_dwOptions & OptionAutoHide) == 0)
            return FALSE;
        const HWND hOwner = reinterpret_cast<HWND>(Shell(ABM_GETAUTOHIDEBAR, abd));
        // The shell allows one auto-hide bar per edge, so an edge held by another window is
        // refused and the bar stays as it was.
        if (hOwner != NULL && hOwner != m_hWnd)
            return FALSE;
        abd.lParam = TRUE;
        if (Shell(ABM_SETAUTOHIDEBAR, abd) == 0)
            return FALSE;
        // Must be set before SetPos, which would otherwise record the strip as the docked
        // rectangle and size.
        m_bAutoHideActive = TRUE;
        CRect rect;
        GetScreenRect(rect);
        SetPos(m_nSide, EdgeStrip(rect, m_nSide, kStrip), bMove, bNoShellPos);
        if (m_hWnd != NULL)
            SetTimer(kAutoHideTimer, 500, NULL);
        return TRUE;
    }
    const HWND hOwner = reinterpret_cast<HWND>(Shell(ABM_GETAUTOHIDEBAR, abd));
    // Only the bar that holds the edge may release it, so m_nSide must still name the edge that
    // was claimed.
    if (hOwner != m_hWnd || !m_bAutoHideActive)
        return FALSE;
    abd.lParam = FALSE;
    if (Shell(ABM_SETAUTOHIDEBAR, abd) == 0)
        return FALSE;
    // Cleared before DockToSide so that SetPos records the full-size rectangle again.
    m_bAutoHideActive = FALSE;
    m_bHidden = FALSE;
    DockToSide(m_nSide, bMove, bNoShellPos);
    return TRUE;
}

// Moves the bar to a side or floats it, if the options allow that side, and registers it with the
// shell on first use. An auto-hide bar leaves its old edge first and claims the new one last.
BOOL CQVTPAppBarWnd::DockTo(int nSide)
{
    if (nSide == SideFloat)
        return (m_dwOptions & OptionFloat) != 0 && Float();
    if (nSide == ABE_LEFT || nSide == ABE_RIGHT)
    {
        if ((m_dwOptions & OptionDockLeftRight) == 0)
            return FALSE;
    }
    else if (nSide == ABE_TOP || nSide == ABE_BOTTOM)
    {
        if ((m_dwOptions & OptionDockTopBottom) == 0)
            return FALSE;
    }
    else
        return FALSE;
    if (!m_bRegistered && !Register())
        return FALSE;
    const BOOL bWasActive = m_bAutoHideActive;
    // The bar wants auto-hide but does not have it yet, for example because it was floating when
    // SetAutoHide stored the wish.
    const BOOL bWantHide = !bWasActive && m_bAutoHide;
    BOOL bNoShellPos = bWantHide;
    if (bWasActive)
    {
        // Must run while m_nSide is still the old side, since the shell keeps the auto-hide slot
        // by edge.
        SetAutoHideEdge(FALSE, FALSE, TRUE);
        bNoShellPos = TRUE;
    }
    m_nSide = nSide;
    DockToSide(nSide, TRUE, bNoShellPos);
    // When the new edge already has an auto-hide bar, this one becomes an ordinary docked bar. The
    // window is already in place, so only the shell position that was skipped before is made up.
    if ((bWasActive || bWantHide) && !SetAutoHideEdge(TRUE, TRUE, FALSE))
        DockToSide(nSide, FALSE, FALSE);
    return TRUE;
}

// Leaves the shell in order: first the auto-hide slot, which SetAutoHideEdge can release only
// while registered, then the registration itself.
BOOL CQVTPAppBarWnd::Float()
{
    if ((m_dwOptions & OptionFloat) == 0)
        return FALSE;
    if (m_bRegistered)
    {
        if (m_bAutoHideActive)
            SetAutoHideEdge(FALSE, FALSE, TRUE);
        Unregister();
    }
    m_bHidden = FALSE;
    m_bDockedByDrag = FALSE;
    m_nSide = SideFloat;
    // An empty rectangle means that no floating place is known, and the window stays where it is.
    // SWP_FRAMECHANGED forces a new WM_NCCALCSIZE, because the borders differ between docked and
    // floating.
    if (m_hWnd != NULL && !m_rectFloat.IsRectEmpty())
        SetWindowPos(NULL, m_rectFloat.left, m_rectFloat.top, m_rectFloat.Width(), m_rectFloat.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

BOOL CQVTPAppBarWnd::SetAutoHide(BOOL bOn)
{
    if ((m_dwOptions & OptionAutoHide) == 0)
        return FALSE;
    // Stored before the edge is claimed: a floating bar keeps the wish and DockTo or EndDrag
    // applies it later. A FALSE result for a docked bar therefore does not undo the setting.
    m_bAutoHide = bOn;
    if (!m_bRegistered)
        return TRUE;
    return SetAutoHideEdge(bOn, TRUE, FALSE);
}

BOOL CQVTPAppBarWnd::SetAlwaysOnTop(BOOL bOn)
{
    if ((m_dwOptions & OptionAlwaysOnTop) == 0)
        return FALSE;
    m_bAlwaysOnTop = bOn;
    if (m_hWnd != NULL)
        SetWindowPos(bOn ? &CWnd::wndTopMost : &CWnd::wndNoTopMost, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// Answers ABN_POSCHANGED, sent when the taskbar or another bar changed. It starts again from the
// screen edge with the window's present thickness, and SetPos fits that to the new layout.
void CQVTPAppBarWnd::OnShellPosChanged()
{
    // A dragged bar gets its place at the drop, and a hidden one would have its strip thickness
    // taken for its real size.
    if (m_bDragging || !m_bRegistered || (m_bHidden && m_bAutoHideActive) || m_hWnd == NULL)
        return;
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    const BOOL bVert = m_nSide == ABE_LEFT || m_nSide == ABE_RIGHT;
    CRect rect;
    GetScreenRect(rect);
    rect = EdgeStrip(rect, m_nSide, bVert ? rectWnd.Width() : rectWnd.Height());
    if (rect != m_rectDocked)
    {
        // Lets SetPos record the size even with auto-hide active, and stops ReDock from answering
        // the WM_MOVE and WM_SIZE that this move causes.
        m_bAdjusting = TRUE;
        SetPos(m_nSide, rect, TRUE, m_bAutoHideActive);
        m_bAdjusting = FALSE;
    }
}

void CQVTPAppBarWnd::OnFullScreenApp(BOOL bOpening)
{
    if (m_hWnd == NULL)
        return;
    if (bOpening)
    {
        // Each bar remembers its own neighbour: bars do not restore each other's places.
        m_hWndAboveFullScreen = ::GetWindow(m_hWnd, GW_HWNDPREV);
        SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    // A topmost bar returns to the top; another goes back below the window that was above it. That
    // window may have closed in the meantime, hence the IsWindow test.
    if (m_bAlwaysOnTop)
        SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    else if (m_hWndAboveFullScreen != NULL && ::IsWindow(m_hWndAboveFullScreen))
        ::SetWindowPos(m_hWnd, m_hWndAboveFullScreen, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_hWndAboveFullScreen = NULL;
}

void CQVTPAppBarWnd::OnShellStateChange(BOOL bAutoHide, BOOL bAlwaysOnTop)
{
    // Both sides are reduced to true or false first, because two nonzero BOOL values can differ
    // and still mean the same.
    if ((bAutoHide != FALSE) != (m_bAutoHide != FALSE))
        SetAutoHide(bAutoHide);
    if ((bAlwaysOnTop != FALSE) != (m_bAlwaysOnTop != FALSE))
        SetAlwaysOnTop(bAlwaysOnTop);
}

// Picks the side for a pointer position, or SideFloat. rectDock is filled only when a side is
// returned.
int CQVTPAppBarWnd::ChooseDragSide(CPoint pt, const CRect& rectWorkArea, BOOL bCtrl, CRect& rectDock) const
{
    const BOOL bCanFloat = (m_dwOptions & OptionFloat) != 0;
    const BOOL bLeftRight = (m_dwOptions & OptionDockLeftRight) != 0;
    const BOOL bTopBottom = (m_dwOptions & OptionDockTopBottom) != 0;
    CRect rectInner = rectWorkArea;
    // The pointer floats the bar inside this smaller rectangle, so docking starts within about a
    // scroll bar's width of the work area's edge. Ctrl floats it anywhere, if floating is allowed.
    rectInner.DeflateRect(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
    if (bCanFloat && (rectInner.PtInRect(pt) || (!bLeftRight && !bTopBottom) || bCtrl))
        return SideFloat;
    CRect rectScreen;
    GetScreenRect(rectScreen);
    const int W = rectScreen.Width();
    const int H = rectScreen.Height();
    const int nHorz = pt.x < W / 2 ? ABE_LEFT : ABE_RIGHT;
    const int dx = pt.x < W / 2 ? pt.x : W - pt.x;
    const int nVert = pt.y < H / 2 ? ABE_TOP : ABE_BOTTOM;
    const int dy = pt.y < H / 2 ? pt.y : H - pt.y;
    int nSide = SideFloat;
    // Compares distances relative to the screen size without dividing: dy*W > dx*H means dy/H >
    // dx/W. At (100, 300) on 1920 by 1080, 576000 exceeds 108000 and the left side wins; at (900,
    // 50), 96000 is below 972000 and the top wins. The 64-bit products avoid overflow.
    if (static_cast<LONGLONG>(dy) * W > static_cast<LONGLONG>(dx) * H && bLeftRight)
        nSide = nHorz;
    else if (bTopBottom)
        nSide = nVert;
    if (nSide != SideFloat)
        rectDock = EdgeStrip(rectScreen, nSide, m_DockSizes[nSide]);
    return nSide;
}

void CQVTPAppBarWnd::BeginDrag(CPoint ptScreen)
{
    if (m_hWnd != NULL)
        GetWindowRect(&m_rectDrag);
    // The grip: the pointer's offset from the window's corner, not a screen position.
    m_ptDragStart = ptScreen - m_rectDrag.TopLeft();
    m_bDragging = TRUE;
    // Remembered because DragTo may register a floating bar and change m_nSide on the way; EndDrag
    // and CancelDrag need the starting state.
    m_bFloatingAtDragStart = !m_bRegistered;
    if (m_bRegistered)
        m_nSideAtDragStart = m_nSide;
    // The bar must not slide away under the pointer. Claiming the edge again in EndDrag, or
    // CancelDrag, starts the timer again.
    if (m_bAutoHideActive && m_hWnd != NULL)
        KillTimer(kAutoHideTimer);
}

void CQVTPAppBarWnd::DragTo(CPoint pt, BOOL bCtrl)
{
    if (!m_bDragging)
        return;
    CRect rectWork;
    MONITORINFO mi = {sizeof(mi)};
    HMONITOR hMon = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
    // Uses the work area of the monitor under the pointer, and falls back to the primary one's if
    // the monitor cannot be read.
    if (hMon != NULL && ::GetMonitorInfo(hMon, &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    CRect rectDock;
    const int nSide = ChooseDragSide(pt, rectWork, bCtrl, rectDock);
    if (nSide != SideFloat)
    {
        // QueryPos does nothing for an unregistered bar, so a floating one registers on its first
        // approach to an edge.
        if (!m_bRegistered && !Register())
            return;
        if (!m_bDockedByDrag)
            m_ptDragStart = pt - m_rectDrag.TopLeft();
        m_bDockedByDrag = TRUE;
        m_nSide = nSide;
        // Only a query: the shell is not told the final place until EndDrag, so other windows are
        // not rearranged while the bar is still moving.
        QueryPos(nSide, rectDock);
        m_rectDrag = rectDock;
        if (m_hWnd != NULL)
            SetWindowPos(NULL, rectDock.left, rectDock.top, rectDock.Width(), rectDock.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    CRect rect = m_rectFloat;
    // Puts the floating rectangle so that the pointer keeps its grip, at its floating size.
    rect.OffsetRect(pt - m_ptDragStart - rect.TopLeft());
    // A grip taken on a long docked bar can lie outside the smaller floating one. The corner then
    // goes one caption height left of and above the pointer: with height 20 and the pointer at
    // (1500, 400), to (1480, 380).
    if (!rect.PtInRect(pt))
        rect.OffsetRect(pt.x - m_nCaptionHeight - rect.left, pt.y - m_nCaptionHeight - rect.top);
    m_rectFloat = rect;
    if (m_hWnd != NULL)
        SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // Only marks the bar as floating. It may still be registered, and Float takes it out of the
    // shell when the drag ends.
    m_bDockedByDrag = FALSE;
    m_bHidden = FALSE;
}

// Makes the last drag position final. A floating result goes through Float; a docked one follows
// the same order as DockTo, but with the dragged rectangle in place of the remembered size.
void CQVTPAppBarWnd::EndDrag()
{
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    if (!m_bDockedByDrag)
    {
        Float();
        return;
    }
    if (m_bRegistered)
    {
        const BOOL bWasActive = m_bAutoHideActive;
        const BOOL bWantHide = !bWasActive && m_bAutoHide;
        BOOL bNoShellPos = bWantHide;
        if (bWasActive)
        {
            const int nSide = m_nSide;
            // DragTo has already changed m_nSide, but the auto-hide slot still belongs to the edge
            // where the drag began. The old side is put back for the release and the new one
            // restored after it.
            m_nSide = m_nSideAtDragStart;
            SetAutoHideEdge(FALSE, FALSE, TRUE);
            m_nSide = nSide;
            bNoShellPos = TRUE;
        }
        SetPos(m_nSide, m_rectDrag, TRUE, bNoShellPos);
        if ((bWasActive || bWantHide) && !SetAutoHideEdge(TRUE, TRUE, FALSE))
            DockToSide(m_nSide, FALSE, FALSE);
    }
    m_bDockedByDrag = TRUE;
}

// A drag taken away (another window took the mouse): the bar goes back to where it was docked,
// or, floating when the drag began, leaves the shell again and floats where the drag left it.
void CQVTPAppBarWnd::CancelDrag()
{
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    CRect rect = m_rectFloat;
    if (m_bFloatingAtDragStart)
    {
        // DragTo may have registered the bar when it came near an edge.
        if (m_bRegistered)
            Unregister();
        m_nSide = SideFloat;
        m_bDockedByDrag = FALSE;
    }
    else
    {
        m_nSide = m_nSideAtDragStart;
        m_bDockedByDrag = TRUE;
        rect = m_rectDocked;
    }
    if (m_hWnd == NULL)
        return;
    if (!rect.IsRectEmpty())
        SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // BeginDrag stopped this timer; without it the bar would stay out for good.
    if (m_bAutoHideActive)
        SetTimer(kAutoHideTimer, 500, NULL);
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
}

// The many small moves of a slide each send WM_MOVE; m_bMovingSelf makes ReDock ignore them.
void CQVTPAppBarWnd::Slide(const CRect& rectTarget)
{
    const BOOL bWasMoving = m_bMovingSelf;
    m_bMovingSelf = TRUE;
    SlideSteps(rectTarget);
    m_bMovingSelf = bWasMoving;
}

// Moves the window to its target in about 200 ms, blocking the thread meanwhile. It jumps straight
// there if animation is off or the system does not show window contents while dragging.
void CQVTPAppBarWnd::SlideSteps(const CRect& rectTarget)
{
    BOOL bFullDrag = FALSE;
    ::SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &bFullDrag, 0);
    CRect rectNow;
    GetWindowRect(&rectNow);
    if (!m_bNoAnimation && bFullDrag)
    {
        // Twice the shift of the centre, which for two strips on the same edge equals their
        // difference in thickness. From 0..2 to 0..60 on the top edge, dy is 60 - 2 = 58.
        const int dx = (rectTarget.left + rectTarget.right) - (rectNow.left + rectNow.right);
        const int dy = (rectTarget.top + rectTarget.bottom) - (rectNow.top + rectNow.bottom);
        CRect rectStart = rectNow;
        // A growing bar first takes its full size off the edge and then slides in: the 0..60
        // target starts at -58..2, so the same 2 pixels show. A shrinking bar keeps its size while
        // sliding and is cut down at the end.
        if (rectTarget.Width() > rectNow.Width() || rectTarget.Height() > rectNow.Height())
        {
            rectStart = rectTarget;
            rectStart.OffsetRect(-dx, -dy);
            SetWindowPos(NULL, rectStart.left, rectStart.top, rectStart.Width(), rectStart.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        const DWORD dwStart = ::GetTickCount();
        // Driven by elapsed time, not by a count of steps, so a slow machine makes fewer and
        // larger moves. The unsigned subtraction stays right when the tick count wraps.
        for (DWORD dwElapsed = 0; dwElapsed < 200; dwElapsed = ::GetTickCount() - dwStart)
        {
            // The cast to int matters, since dx and dy can be negative. Halfway, at 100 ms, a top
            // of -58 with dy 58 has reached -29.
            SetWindowPos(NULL, rectStart.left + static_cast<int>(dwElapsed) * dx / 200,
                         rectStart.top + static_cast<int>(dwElapsed) * dy / 200, 0, 0,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
            // No messages are pumped in this loop, so painting has to be forced.
            UpdateWindow();
            ::Sleep(10);
        }
    }
    // The loop ends at an arbitrary tick and does not change the size, so this sets the exact
    // target.
    SetWindowPos(NULL, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQVTPAppBarWnd::OnAutoHideTimer(CPoint ptCursor)
{
    // Ticks that arrive during a drag or after auto-hide was switched off are ignored. With the
    // pointer over the bar the timer simply runs on and asks again.
    if (!m_bAutoHideActive || m_bDragging || m_hWnd == NULL)
        return;
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    if (rectWnd.PtInRect(ptCursor))
        return;
    SlideOut();
}

void CQVTPAppBarWnd::SlideOut()
{
    // Set before the slide, so that shell callbacks and ReDock do not take the shrinking window
    // for a new docked size.
    m_bHidden = TRUE;
    Slide(EdgeStrip(m_rectDocked, m_nSide, kStrip));
    if (m_hWnd != NULL)
        KillTimer(kAutoHideTimer);
}

void CQVTPAppBarWnd::SlideIn()
{
    // Runs on ordinary mouse moves, so for a bar that is already out it must end here.
    if (!m_bHidden || !m_bAutoHide || m_hWnd == NULL)
        return;
    Slide(m_rectDocked);
    m_bHidden = FALSE;
    SetTimer(kAutoHideTimer, 500, NULL);
}

int CQVTPAppBarWnd::GetMinThickness() const
{
    return m_nCaptionHeight + 2 * std::max(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
}

// Stored settings can be damaged or come from another screen layout, so this must run before they
// are used to index m_DockSizes or place the window.
void CQVTPAppBarWnd::SanitizeSettings()
{
    if (!IsSide(m_nSide) && m_nSide != SideFloat)
        m_nSide = ABE_TOP;
    CRect rectScreen;
    GetScreenRect(rectScreen);
    const int nMin = GetMinThickness();
    for (int i = 0; i < 4; ++i)
    {
        const int nHalf = ((i == ABE_LEFT || i == ABE_RIGHT) ? rectScreen.Width() : rectScreen.Height()) / 2;
        // Keeps each size between the minimum and half the screen. With a minimum of 28 on a
        // height of 1080, 900 becomes 540 and 5 becomes 28. The inner max keeps the limits in
        // order on a very small screen.
        m_DockSizes[i] = std::max(nMin, std::min(m_DockSizes[i], std::max(nMin, nHalf)));
    }
    if (!CQVTPWorkspace::HasWindowSize(m_rectFloat))
    {
        // Empty is the sign for "no floating place", which Float and CancelDrag both test.
        m_rectFloat.SetRectEmpty();
        return;
    }
    // A float rectangle off every monitor, or larger than the work area of its monitor, comes
    // back onto the nearest one's work area.
    MONITORINFO mi = {sizeof(mi)};
    HMONITOR hMon = ::MonitorFromRect(&m_rectFloat, MONITOR_DEFAULTTONEAREST);
    CRect rectWork = rectScreen;
    if (hMon != NULL && ::GetMonitorInfo(hMon, &mi))
        rectWork = mi.rcWork;
    if (::MonitorFromRect(&m_rectFloat, MONITOR_DEFAULTTONULL) == NULL || m_rectFloat.Width() > rectWork.Width() ||
        m_rectFloat.Height() > rectWork.Height())
    {
        // The size is cut first, so right - cx cannot fall left of the work area. With a work area
        // of 0 to 1920, a 300 wide window at x 2500 lands at 1620.
        const int cx = std::min(m_rectFloat.Width(), rectWork.Width());
        const int cy = std::min(m_rectFloat.Height(), rectWork.Height());
        const int x = std::max(rectWork.left, std::min(m_rectFloat.left, rectWork.right - cx));
        const int y = std::max(rectWork.top, std::min(m_rectFloat.top, rectWork.bottom - cy));
        m_rectFloat.SetRect(x, y, x + cx, y + cy);
    }
}

BOOL CQVTPAppBarWnd::LoadState(LPCTSTR lpszProfileName, int nIndex)
{
    const CString strSection = QVTPBuildRegistryPath(_T("QVTPAppBars"), lpszProfileName);
    CString strKey;
    // The name is joined to the section without adding a separator, and SaveState must build the
    // same string to find the same key.
    strKey.Format(_T("%sQVTPAppBar-%d"), static_cast<LPCTSTR>(strSection), nIndex);
    CQVTPRegistry reg(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    int n = 0;
    if (reg.ReadInt(_T("IsAutoHide"), n))
        m_bAutoHide = n != 0;
    if (reg.ReadInt(_T("IsAlwaysOnTop"), n))
        m_bAlwaysOnTop = n != 0;
    reg.ReadInt(_T("Side"), m_nSide);
    CRect rect;
    if (reg.ReadRect(_T("RectFloat"), rect))
        m_rectFloat = rect;
    for (int i = 0; i < 4; ++i)
    {
        CString strName;
        strName.Format(_T("DimsDock%d"), i);
        reg.ReadInt(strName, m_DockSizes[i]);
    }
    // Has to come before the docking below, which uses the side and sizes as they stand.
    SanitizeSettings();
    // Without a window the values just wait in the members.
    if (m_hWnd != NULL)
    {
        if (m_nSide == SideFloat)
            Float();
        else
            DockTo(m_nSide);
    }
    return TRUE;
}

BOOL CQVTPAppBarWnd::SaveState(LPCTSTR lpszProfileName, int nIndex)
{
    const CString strSection = QVTPBuildRegistryPath(_T("QVTPAppBars"), lpszProfileName);
    CString strKey;
    strKey.Format(_T("%sQVTPAppBar-%d"), static_cast<LPCTSTR>(strSection), nIndex);
    CQVTPRegistry reg(FALSE, FALSE);
    if (!reg.CreateKey(strKey))
        return FALSE;
    // Stops at the first failed write, so a FALSE result can leave the key partly updated.
    BOOL bOk = reg.WriteInt(_T("IsAutoHide"), m_bAutoHide ? 1 : 0) &&
               reg.WriteInt(_T("IsAlwaysOnTop"), m_bAlwaysOnTop ? 1 : 0) && reg.WriteInt(_T("Side"), m_nSide) &&
               reg.WriteRect(_T("RectFloat"), m_rectFloat);
    for (int i = 0; i < 4 && bOk; ++i)
    {
        CString strName;
        strName.Format(_T("DimsDock%d"), i);
        bOk = reg.WriteInt(strName, m_DockSizes[i]);
    }
    return bOk;
}

// Takes the borders and the caption off a window rectangle, in whatever coordinates it came in.
// WM_NCCALCSIZE and HitTest share it, so the layout and the mouse agree.
CRect CQVTPAppBarWnd::CalcClientRect(const CRect& rectWindow) const
{
    CRect rectBorder;
    GetBorderSize(rectBorder);
    CRect rect = rectWindow;
    rect.left += rectBorder.left;
    rect.top += rectBorder.top + m_nCaptionHeight;
    rect.right -= rectBorder.right;
    rect.bottom -= rectBorder.bottom;
    // A hidden strip is thinner than the caption: for 0..2 with a caption of 20, the top becomes
    // 20, and the bottom is raised to 20 to give an empty area instead of an inverted one.
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
    if (rect.right < rect.left)
        rect.right = rect.left;
    return rect;
}

// Tests from the inside out: client area, caption, then borders. Edges without a border, as on a
// docked bar, have width 0 and so cannot match.
LRESULT CQVTPAppBarWnd::HitTest(CPoint pt, BOOL bCaption) const
{
    if (m_hWnd == NULL)
        return HTNOWHERE;
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    if (!rectWnd.PtInRect(pt))
        return HTNOWHERE;
    if (CalcClientRect(rectWnd).PtInRect(pt))
        return HTCLIENT;
    CRect rectBorder;
    GetBorderSize(rectBorder);
    const CRect rectCaption(rectWnd.left + rectBorder.left, rectWnd.top + rectBorder.top,
                            rectWnd.right - rectBorder.right, rectWnd.top + rectBorder.top + m_nCaptionHeight);
    if (rectCaption.PtInRect(pt))
        return bCaption ? HTCAPTION : HTCLIENT;

    const BOOL bLeft = pt.x < rectWnd.left + rectBorder.left;
    const BOOL bRight = pt.x >= rectWnd.right - rectBorder.right;
    const BOOL bTop = pt.y < rectWnd.top + rectBorder.top;
    const BOOL bBottom = pt.y >= rectWnd.bottom - rectBorder.bottom;
    if (!m_bRegistered)
    {
        // Corners, half a cursor each way, only while floating.
        const int cx = ::GetSystemMetrics(SM_CXCURSOR) / 2;
        const int cy = ::GetSystemMetrics(SM_CYCURSOR) / 2;
        const BOOL bNearLeft = pt.x < rectWnd.left + cx;
        const BOOL bNearRight = pt.x >= rectWnd.right - cx;
        const BOOL bNearTop = pt.y < rectWnd.top + cy;
        const BOOL bNearBottom = pt.y >= rectWnd.bottom - cy;
        // A corner needs a point on the border but reaches half a cursor along it, 16 pixels for a
        // 32 pixel cursor, which makes it easier to catch than the thin frame alone.
        const BOOL bOnBorder = bLeft || bRight || bTop || bBottom;
        if (bOnBorder && bNearLeft && bNearTop)
            return HTTOPLEFT;
        if (bOnBorder && bNearRight && bNearTop)
            return HTTOPRIGHT;
        if (bOnBorder && bNearRight && bNearBottom)
            return HTBOTTOMRIGHT;
        if (bOnBorder && bNearLeft && bNearBottom)
            return HTBOTTOMLEFT;
    }
    if (bTop)
        return HTTOP;
    if (bRight)
        return HTRIGHT;
    if (bBottom)
        return HTBOTTOM;
    if (bLeft)
        return HTLEFT;
    return ::DefWindowProc(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

// Reporting HTCLIENT makes a press arrive as WM_LBUTTONDOWN, where the bar's own drag begins. A
// docked bar answers this for its caption even with no button down.
LRESULT CQVTPAppBarWnd::NonClientHitTest(CPoint pt, BOOL bPrimaryDown) const
{
    LRESULT nHit = HitTest(pt, TRUE);
    // A held button drags through the client protocol instead of the system's move.
    if (nHit == HTCAPTION && bPrimaryDown)
        nHit = HTCLIENT;
    if (!m_bRegistered)
        return nHit;
    // Docked: only the inner edge sizes the bar.
    static const LRESULT kInnerEdge[4] = {HTRIGHT, HTBOTTOM, HTLEFT, HTTOP}; // left, top, right, bottom
    if (IsSide(m_nSide) && nHit == kInnerEdge[m_nSide])
        return nHit;
    return HTCLIENT;
}

void CQVTPAppBarWnd::OnDrawBorder(CDC* pDC)
{
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    // Painting uses window coordinates, so the rectangle is moved to start at 0, 0.
    rectWnd.OffsetRect(-rectWnd.left, -rectWnd.top);
    CRect rectBorder;
    GetBorderSize(rectBorder);
    CQVTPVisualManager::GetInstance()->OnDrawAppBarBorder(pDC, this, rectWnd, rectBorder);
}

void CQVTPAppBarWnd::GetCaptionRect(CRect& rect) const
{
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    CRect rectBorder;
    GetBorderSize(rectBorder);
    rect.SetRect(rectBorder.left, rectBorder.top, rectWnd.Width() - rectBorder.right,
                 rectBorder.top + m_nCaptionHeight);
}

void CQVTPAppBarWnd::GetCaptionText(CString& strText) const
{
    if (m_hWndTitle != NULL && ::IsWindow(m_hWndTitle))
    {
        // One extra character for the terminating zero. ReleaseBuffer measures the text again, as
        // it may have become shorter between the two calls.
        const int nLength = ::GetWindowTextLength(m_hWndTitle);
        ::GetWindowText(m_hWndTitle, strText.GetBuffer(nLength + 1), nLength + 1);
        strText.ReleaseBuffer();
    }
    else
        strText = _T("SideBar");
}

void CQVTPAppBarWnd::OnDrawCaption(CDC* pDC)
{
    if (m_nCaptionHeight <= 0)
        return;
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    CString strCaption;
    GetCaptionText(strCaption);
    CQVTPVisualManager::GetInstance()->OnDrawAppBarCaption(pDC, this, rectCaption, strCaption);
}

void CQVTPAppBarWnd::DrawNonClient(CDC* pDC)
{
    OnDrawBorder(pDC);
    OnDrawCaption(pDC);
}

// Brings the bar back to its edge after it was moved or sized, keeping its present thickness. If
// the user pulls a top bar from 60 to 90, SetPos records 90 as the new top size.
void CQVTPAppBarWnd::ReDock()
{
    // Each flag marks a move that is already being handled or is not finished; acting on those
    // would recurse or store a passing size.
    if (!m_bRegistered || m_bInSizeMove || m_bDragging || m_bAdjusting || m_bMovingSelf || !IsSide(m_nSide) ||
        (m_bHidden && m_bAutoHideActive) || m_hWnd == NULL)
        return;
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    CRect rectScreen;
    GetScreenRect(rectScreen);
    const int nThickness = (m_nSide == ABE_LEFT || m_nSide == ABE_RIGHT) ? rectWnd.Width() : rectWnd.Height();
    const CRect rect = EdgeStrip(rectScreen, m_nSide, nThickness);
    if (rect == m_rectDocked)
        return;
    m_bAdjusting = TRUE;
    SetPos(m_nSide, rect, TRUE, m_bAutoHideActive);
    m_bAdjusting = FALSE;
}

namespace
{
// Draws the frame and caption in a memory bitmap and copies it in one step, to avoid flicker.
void PaintNonClient(CQVTPAppBarWnd* pWnd)
{
    CWindowDC dcWnd(pWnd);
    CRect rectWnd;
    pWnd->GetWindowRect(&rectWnd);
    CRect rectClient;
    pWnd->GetClientRect(&rectClient);
    pWnd->ClientToScreen(&rectClient);
    rectClient.OffsetRect(-rectWnd.left, -rectWnd.top);
    rectWnd.OffsetRect(-rectWnd.left, -rectWnd.top);
    // The picture covers the whole window, so the client area is clipped out to keep the copy from
    // painting over it.
    dcWnd.ExcludeClipRect(rectClient);

    CDC dcMem;
    CBitmap bmp;
    if (!dcMem.CreateCompatibleDC(&dcWnd) || !bmp.CreateCompatibleBitmap(&dcWnd, rectWnd.Width(), rectWnd.Height()))
    {
        // No memory picture: straight into the window.
        pWnd->DrawNonClient(&dcWnd);
        return;
    }
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    pWnd->DrawNonClient(&dcMem);
    CRect rectClip;
    // One rectangle needs only its own part copied. For a complex region the whole picture is
    // copied and the clipping sorts it out; with nothing visible there is nothing to do.
    switch (dcWnd.GetClipBox(&rectClip))
    {
    case SIMPLEREGION:
        dcWnd.BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &dcMem, rectClip.left,
                     rectClip.top, SRCCOPY);
        break;
    case COMPLEXREGION:
        dcWnd.BitBlt(0, 0, rectWnd.Width(), rectWnd.Height(), &dcMem, 0, 0, SRCCOPY);
        break;
    default:
        break;
    }
    // The bitmap is destroyed before the memory DC, in reverse order of declaration, and GDI
    // cannot delete one that is still selected.
    dcMem.SelectObject(pOld);
}

BOOL PrimaryButtonDown()
{
    // With swapped mouse buttons the right one is the primary. The high bit of the key state means
    // that the button is down.
    const int nButton = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (CQVTPInputSource::Get().GetKeyState(nButton) & 0x8000) != 0;
}
} // namespace

LRESULT CQVTPAppBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The test against 0 keeps WM_NULL, whose number is 0, from passing as a callback if the id
    // were ever 0.
    if (message == QVTM_APPBAR_CALLBACK && message != 0)
    {
        switch (wParam)
        {
        case ABN_STATECHANGE:
        {
            APPBARDATA abd = NewData();
            // The notification does not carry the new state, so the shell is asked, and the bar
            // then follows the taskbar's own settings.
            const UINT_PTR nState = Shell(ABM_GETSTATE, abd);
            OnShellStateChange((nState & ABS_AUTOHIDE) != 0, (nState & ABS_ALWAYSONTOP) != 0);
            break;
        }
        case ABN_POSCHANGED: OnShellPosChanged(); break;
        case ABN_FULLSCREENAPP: OnFullScreenApp(lParam != 0); break;
        case ABN_WINDOWARRANGE: OnWindowArrange(lParam != 0); break;
        }
        return 0;
    }
    switch (message)
    {
    case WM_TIMER:
        if (wParam == kAutoHideTimer)
        {
            OnAutoHideTimer(CQVTPInputSource::Get().GetCursorPos());
            return 0;
        }
        break;
    // Leaves through the default handling at the end, which is what produces WM_MOVE and WM_SIZE.
    case WM_WINDOWPOSCHANGED:
        if (m_bRegistered)
        {
            APPBARDATA abd = NewData();
            Shell(ABM_WINDOWPOSCHANGED, abd);
        }
        break;
    case WM_ACTIVATE:
    {
        APPBARDATA abd = NewData();
        Shell(ABM_ACTIVATE, abd);
        // Losing activation starts the wait that may slide the bar out again.
        if (LOWORD(wParam) == WA_INACTIVE && m_bAutoHideActive)
            SetTimer(kAutoHideTimer, 500, NULL);
        break;
    }
    // The strip of a hidden bar can answer as client or as its inner edge: a 2 pixel strip on the
    // left is thinner than its frame and gives HTRIGHT. Both kinds of mouse move must therefore
    // call SlideIn.
    case WM_NCMOUSEMOVE:
        SlideIn();
        break;
    case WM_MOUSEMOVE:
        if (m_bDragging)
        {
            // The signed macros are needed: with the mouse captured, coordinates left of or above
            // the client area are negative.
            CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ClientToScreen(&pt);
            DragTo(pt, (CQVTPInputSource::Get().GetKeyState(VK_CONTROL) & 0x8000) != 0);
            return 0;
        }
        if (!m_bInSizeMove)
            SlideIn();
        break;
    case WM_LBUTTONDOWN:
    {
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ClientToScreen(&pt);
        BeginDrag(pt);
        // Capture keeps the moves and the button release coming when the pointer leaves the
        // window.
        SetCapture();
        ::SetCursor(::LoadCursor(NULL, IDC_SIZEALL));
        return 0;
    }
    case WM_LBUTTONUP:
        if (m_bDragging)
        {
            ReleaseCapture();
            ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
            EndDrag();
            return 0;
        }
        break;
    case WM_CANCELMODE:
        CancelDrag();
        break;
    case WM_NCHITTEST:
        return NonClientHitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), PrimaryButtonDown());
    case WM_NCCALCSIZE:
    {
        // For either value of wParam, lParam starts with the window rectangle, which is replaced
        // by the client rectangle.
        RECT* pRect = reinterpret_cast<RECT*>(lParam);
        *pRect = CalcClientRect(CRect(*pRect));
        return 0;
    }
    case WM_NCPAINT:
        PaintNonClient(this);
        return 0;
    case WM_ENTERSIZEMOVE:
        if (m_bRegistered && !m_bDragging)
        {
            // Keeps the size from before the user's sizing, so WM_EXITSIZEMOVE can tell whether
            // anything changed.
            GetWindowRect(&m_rectDocked);
            m_bInSizeMove = TRUE;
        }
        break;
    case WM_EXITSIZEMOVE:
    {
        CRect rectWnd;
        GetWindowRect(&rectWnd);
        // Cleared first, because ReDock returns at once while it is set.
        m_bInSizeMove = FALSE;
        if (m_bRegistered)
        {
            if (rectWnd != m_rectDocked)
                ReDock();
        }
        else if (!m_bDockedByDrag)
            m_rectFloat = rectWnd;
        break;
    }
    case WM_MOVE:
    case WM_SIZE:
    {
        // The base class handles the new size before ReDock may change it again.
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        ReDock();
        return lResult;
    }
    case WM_SETTINGCHANGE:
        // The screen or work area may have changed, so the bar docks again on its side with its
        // remembered size.
        if (m_bRegistered && IsSide(m_nSide))
            DockTo(m_nSide);
        break;
    case WM_IDLEUPDATECMDUI:
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, lParam, TRUE, TRUE);
        break;
    // The last point where the window handle is still valid for the shell: the auto-hide slot goes
    // first, then the registration.
    case WM_DESTROY:
        if (m_bRegistered)
        {
            if (m_bAutoHideActive)
                SetAutoHideEdge(FALSE, FALSE, TRUE);
            Unregister();
        }
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
