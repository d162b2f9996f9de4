// Global utilities: monitors, docking searches, border sizes, icons, drop shadows,
// currency texts.
#include "QVTPGlobalUtils.h"

#include "QVTPBarContainerManager.h"
#include "QVTPBaseControlBar.h"
#include "QVTPCalendar.h"
#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPOleFrameWnd.h"
#include "QVTPSlider.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPGlobalData.h"
#include "QVTPImageEffects.h"
#include "QVTPToolBarImages.h"

#include <afxcoll.h>
#include <afxframe.h>
#include <afxwin.h>
#include <afxdlg.h>
#include <afxdlgs.h>
#include <commctrl.h>

// Offers shared window helpers for an MFC docking toolkit through one global object. During a
// drag, GetDockTargetAtPoint asks CanBeDockedAtPoint for the bar under the cursor, which uses
// CalcDockAlignment to turn the position into a side; that may call FindDockManager to climb from
// the bar's parent to its manager. The remaining helpers mostly stand alone: they relayout frames,
// move bars between parents, measure borders, fetch icons, pass on wheel messages and convert
// numbers through OLE variants. Flags in the object carry state between calls, so FindDockManager
// and KeepRectOnMonitor depend on what was set before.
CQVTPGlobalUtils qvtpGlobalUtils;
// Distance in pixels that CanBeDockedAtPoint passes both to the container's BarFromPoint and to
// CalcDockAlignment, so one change here affects the hit test and the width of the edge bands
// alike.
int qvtpDockSensitivity = 15;

// The first and last flags are written by FindDockManager and RelayoutDockHost; the middle two are
// only read in the methods below and switch how a monitor is picked and how a mini frame's parent
// is found.
CQVTPGlobalUtils::CQVTPGlobalUtils()
    : m_bDialogMainWindow(FALSE), m_bUseCursorPosition(FALSE), m_bSearchOwner(FALSE), m_bMaximizedFrame(FALSE)
{
}

CQVTPGlobalUtils::~CQVTPGlobalUtils()
{
}

// Shifts the rectangle without resizing it, and only when it lies wholly beyond a margin line; one
// that merely overlaps an edge stays put. With work.left 0, a left margin of 20 and a rect from
// -150 to -50, the shift is 20 - (-50) = 70, giving -80 to 20, so 20 pixels remain in view.
void CQVTPGlobalUtils::KeepRectOnMonitor(CRect& rect, const CRect* pMargins)
{
    POINT pt = rect.TopLeft();
    if (m_bUseCursorPosition)
        ::GetCursorPos(&pt);
    CRect work;
    // cbSize must be filled in or GetMonitorInfo fails; 40 is the size of MONITORINFO: two 4-byte
    // fields and two 16-byte rectangles.
    MONITORINFO mi = {40};
    if (::GetMonitorInfo(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
        work = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const CRect m = pMargins != NULL ? *pMargins : CRect(0, 0, 0, 0);
    if (rect.right <= work.left + m.left)
        rect.OffsetRect(work.left + m.left - rect.right, 0);
    if (rect.left >= work.right - m.right)
        rect.OffsetRect(work.right - m.right - rect.left, 0);
    if (rect.top >= work.bottom - m.bottom)
        rect.OffsetRect(0, work.bottom - m.bottom - rect.top);
    if (rect.bottom < work.top + m.top)
        rect.OffsetRect(0, work.top + m.top - rect.bottom);
}

namespace {

// The cast is valid only because IsKindOf has been checked first, so pClass must always be the
// runtime class of TFrame. A NULL result covers both a window of another class and a frame without
// a manager.
template <class TFrame>
CQVTPDockManager* EmbeddedDockManager(CWnd* pWnd, const CRuntimeClass* pClass)
{
    return pWnd->IsKindOf(pClass) ? static_cast<TFrame*>(pWnd)->GetDockManager() : NULL;
}

bool IsMainWindow(CWnd* pWnd)
{
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->m_pMainWnd == pWnd;
}

} // namespace

// Climbs from pWnd until a frame yields a dock manager. Only mini frames let the climb go on; any
// other window that gives no manager ends it with NULL. A caller that starts at a bar therefore
// has to pass the bar's parent, as CalcDockAlignment does.
CQVTPDockManager* CQVTPGlobalUtils::FindDockManager(CWnd* pWnd)
{
    while (pWnd != NULL)
    {
        CQVTPDockManager* pManager = NULL;
        if ((pManager = EmbeddedDockManager<CQVTPFrameWnd>(pWnd, RUNTIME_CLASS(CQVTPFrameWnd))) != NULL ||
            (pManager = EmbeddedDockManager<CQVTPMDIFrameWnd>(pWnd, RUNTIME_CLASS(CQVTPMDIFrameWnd))) != NULL ||
            (pManager = EmbeddedDockManager<CQVTPOleIPFrameWnd>(pWnd, RUNTIME_CLASS(CQVTPOleIPFrameWnd))) != NULL ||
            (pManager = EmbeddedDockManager<CQVTPOleDocIPFrameWnd>(pWnd, RUNTIME_CLASS(CQVTPOleDocIPFrameWnd))) != NULL ||
            (pManager = EmbeddedDockManager<CQVTPMDIChildWnd>(pWnd, RUNTIME_CLASS(CQVTPMDIChildWnd))) != NULL ||
            (pManager = EmbeddedDockManager<CQVTPOleCntrFrameWnd>(pWnd, RUNTIME_CLASS(CQVTPOleCntrFrameWnd))) != NULL)
            return pManager;
        if (pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) || pWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet)))
        {
            // Remembers that the application's main window is a dialog or property sheet. Nothing
            // in this method sets the flag back, so it outlives the call that found it.
            if (IsMainWindow(pWnd))
                m_bDialogMainWindow = TRUE;
            return NULL;
        }
        if (!pWnd->IsKindOf(RUNTIME_CLASS(CQVTPMiniFrameWnd)))
            return NULL;
        CQVTPMiniFrameWnd* pMiniFrame = static_cast<CQVTPMiniFrameWnd*>(pWnd);
        // A mini frame that already knows its manager ends the search here; only one without it
        // sends the search on to its dock site or parent.
        if (pMiniFrame->m_pDockManager != NULL)
            return pMiniFrame->m_pDockManager;
        CWnd* pNext = m_bSearchOwner ? CWnd::FromHandle(pMiniFrame->m_hDockSite) : pWnd->GetParent();
        // A mini frame remembered as its own owner would keep the search going for ever.
        if (pNext == pWnd)
            return NULL;
        pWnd = pNext;
    }
    return NULL;
}

// Finds which side of a bar the point is nearest to. Without smart docking markers, bOuterEdge is
// an input that selects strips outside or inside the bar's rectangle; with markers shown it
// becomes an output. On FALSE dwAlignment is not written, so callers must not read it then.
BOOL CQVTPGlobalUtils::CalcDockAlignment(CPoint pt, CQVTPBaseControlBar* pBar, int nSensitivity,
                                         CQVTPDockManager* pDockManager, BOOL& bOuterEdge, DWORD& dwAlignment,
                                         DWORD dwEnabledAlign, LPCRECT lpRectBar)
{
    if (pDockManager == NULL && pBar != NULL)
        pDockManager = FindDockManager(pBar->GetParent());
    CQVTPSmartDockingManager* pSD = pDockManager != NULL ? pDockManager->GetSmartDockingManager() : NULL;
    if (pSD != NULL && pSD->IsShown())
    {
        // Indexed by marker number modulo 4, so the order must match the markers: 0 to 3 are the
        // outer edges and 4 to 7 the inner ones. Marker 5 gives 5 % 4 = 1, which is right, with
        // bOuterEdge FALSE.
        static const DWORD kMarkerAlignment[4] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};
        const int nMarker = pSD->GetHighlightedMarker();
        // While the markers are shown they alone decide. A point on no marker fails here and never
        // falls through to the edge bands below.
        if (nMarker < 0 || nMarker > 7)
            return FALSE;
        bOuterEdge = nMarker < 4;
        dwAlignment = kMarkerAlignment[nMarker % 4];
        return TRUE;
    }

    CRect rect;
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pBar->GetWindowRect(rect);
    else if (lpRectBar != NULL)
        rect = *lpRectBar;
    else
        return FALSE;

    const int band = nSensitivity;
    int captionHeight = 0;
    // The caption lies along the top of a dockable pane, so the inner top band is made deeper by
    // its height. For a bar at top 100 with a band of 15 and a caption of 20, it reaches from 100
    // to 135.
    if (!bOuterEdge && pBar != NULL && pBar->IsDockablePane())
        captionHeight = pBar->GetCaptionHeight();
    struct Band
    {
        DWORD alignment;
        CRect rect;
    };
    // The order is the priority where bands overlap in a corner. With an inner band of 15 and a
    // bar at (100,100)-(300,200), the point (105,105) lies in both the top and the left band, and
    // top wins because it is tested first.
    const Band bands[4] = {
        {CBRS_ALIGN_TOP, bOuterEdge ? CRect(rect.left, rect.top - band, rect.right, rect.top)
                                    : CRect(rect.left, rect.top, rect.right, rect.top + band + captionHeight)},
        {CBRS_ALIGN_LEFT, bOuterEdge ? CRect(rect.left - band, rect.top, rect.left, rect.bottom)
                                     : CRect(rect.left, rect.top, rect.left + band, rect.bottom)},
        {CBRS_ALIGN_BOTTOM, bOuterEdge ? CRect(rect.left, rect.bottom, rect.right, rect.bottom + band)
                                       : CRect(rect.left, rect.bottom - band, rect.right, rect.bottom)},
        {CBRS_ALIGN_RIGHT, bOuterEdge ? CRect(rect.right, rect.top, rect.right + band, rect.bottom)
                                      : CRect(rect.right - band, rect.top, rect.right, rect.bottom)},
    };
    for (const Band& b : bands)
    {
        // A side that is not enabled is skipped rather than ending the search, so a corner point
        // can still match the next band that contains it.
        if ((b.alignment & dwEnabledAlign) != 0 && b.rect.PtInRect(pt))
        {
            dwAlignment = b.alignment;
            return TRUE;
        }
    }
    return FALSE;
}

// Looks for a bar in order of precedence: a caption hit, then a caption or tab area reported by
// BarFromPoint, then a bar edge. TRUE does not promise a target, because pTargetBar can still be
// NULL, so callers have to test the pointer, as GetDockTargetAtPoint does.
BOOL CQVTPGlobalUtils::CanBeDockedAtPoint(CQVTPBarContainerManager* pContainer, CPoint pt,
                                          CQVTPBaseControlBar*& pTargetBar, DWORD& dwAlignment, BOOL& bCaption,
                                          BOOL& bTabArea)
{
    pTargetBar = NULL;
    if (pContainer == NULL)
        return FALSE;
    if (pContainer->CheckCaptionHit(pt, pTargetBar))
        return TRUE;
    bCaption = FALSE;
    bTabArea = FALSE;
    pTargetBar = pContainer->BarFromPoint(pt, qvtpDockSensitivity, FALSE, bTabArea, bCaption);
    if (bCaption || bTabArea)
        return pTargetBar != NULL;
    if (pTargetBar != NULL)
    {
        BOOL bOuter = FALSE;
        // The point is near a bar but may lie in none of its four edge bands, for example in the
        // middle of a large pane. The target is then dropped, since there is no side to dock to.
        if (!CalcDockAlignment(pt, pTargetBar, qvtpDockSensitivity, NULL, bOuter, dwAlignment, CBRS_ALIGN_ANY, NULL))
            pTargetBar = NULL;
        return TRUE;
    }
    // Second lookup, made only when the first found no bar, with BarFromPoint's third argument
    // switched to TRUE. No side is computed for its result, so dwAlignment keeps the caller's
    // value.
    pTargetBar = pContainer->BarFromPoint(pt, qvtpDockSensitivity, TRUE, bTabArea, bCaption);
    return TRUE;
}

// Works out the drop result for a dragged bar or mini frame. A non-NULL pTargetBar means docking
// is possible; bDockAsTab then tells whether it becomes a tab, and rectExpected is filled only for
// docking beside the target. The outputs are cleared first, so every early return reads as no
// target or no preview.
void CQVTPGlobalUtils::GetDockTargetAtPoint(CQVTPBarContainerManager* pContainer, CWnd* pDragged, CPoint pt,
                                            CRect& rectExpected, BOOL& bDockAsTab, CQVTPBaseControlBar*& pTargetBar)
{
    rectExpected.SetRectEmpty();
    bDockAsTab = FALSE;
    pTargetBar = NULL;
    // A negative GetKeyState means the key is down, so holding Ctrl suppresses docking.
    if (pContainer == NULL || pDragged == NULL || ::GetKeyState(VK_CONTROL) < 0)
        return;

    CQVTPBaseControlBar* pTarget = NULL;
    DWORD dwAlignment = 0;
    BOOL bCaption = FALSE, bTabArea = FALSE;
    CanBeDockedAtPoint(pContainer, pt, pTarget, dwAlignment, bCaption, bTabArea);
    if (pTarget == NULL)
        return;

    CQVTPBaseControlBar* pDraggedBar = NULL;
    BOOL bHoldsDockablePane = FALSE;
    CQVTPMiniFrameWnd* pDraggedFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, pDragged);
    if (pDraggedFrame != NULL)
    {
        // A mini frame is judged by its single visible bar. If GetSingleVisibleBar gives none, the
        // drag has no target.
        pDraggedBar = pDraggedFrame->GetSingleVisibleBar();
        bHoldsDockablePane = pDraggedFrame->IsDockablePaneInside();
    }
    else if ((pDraggedBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pDragged)) != NULL)
        bHoldsDockablePane = pDraggedBar->IsDockablePane();
    if (pDraggedBar == NULL)
        return;

    const DWORD dwEnabled = pDraggedBar->GetEnabledAlignment();
    if (pTarget->GetParentMiniFrame() != NULL)
    {
        // A floating target demands exactly the same set of enabled sides as the dragged bar. A
        // docked target only demands that the dragged bar may sit on the side where the target is
        // now: one enabled for left and right (0x5000) is refused beside a target at the top
        // (0x2000).
        if (dwEnabled != pTarget->GetEnabledAlignment())
            return;
    }
    else if ((dwEnabled & pTarget->GetCurrentAlignment()) != pTarget->GetCurrentAlignment())
        return;

    pTargetBar = pTarget;
    if (bCaption || bTabArea)
    {
        // Tabs need dockable panes on both sides and equal enabled alignments. The second test
        // matters for docked targets, for which only the current side was compared above.
        bDockAsTab = pTarget->IsDockablePane() && bHoldsDockablePane && dwEnabled == pTarget->GetEnabledAlignment();
        return;
    }
    // Panes of a floating multi-pane frame, or of the several-bars-per-frame style, are not
    // docked beside another pane.
    if (pDragged->IsKindOf(RUNTIME_CLASS(CQVTPMultiMiniFrameWnd)) || (pDraggedBar->GetBarStyle() & 0x40) != 0)
        return;
    CRect rectTarget, rectDragged;
    pTarget->GetWindowRect(rectTarget);
    pDraggedBar->GetWindowRect(rectDragged);
    rectExpected = CQVTPBarContainerManager::CalcExpectedDockedRect(rectTarget, rectDragged, dwAlignment);
}

// Forces a frame to arrange its bars again. Unless bForce is set it acts only in
// DockingWindowRegionMode, and a hidden frame is skipped unless bEvenHidden is set.
void CQVTPGlobalUtils::RelayoutDockHost(CQVTPDockManager* pDockManager, BOOL bForce, BOOL bEvenHidden,
                                        BOOL bFrameChanged)
{
    if (pDockManager == NULL || (!bForce && !CQVTPTabbedControlBar::DockingWindowRegionMode))
        return;
    CFrameWnd* pFrame = pDockManager->GetFrame();
    const HWND hFrame = AfxHwndOf(pFrame);
    if (hFrame == NULL || !::IsWindow(hFrame))
        return;
    if (!::IsWindowVisible(hFrame) && !bEvenHidden)
        return;
    // The flag is raised only for the duration of the size changes below, so code that runs inside
    // those synchronous messages can tell that the frame is maximized. It is lowered again before
    // the final repaint.
    if (pFrame->IsKindOf(RUNTIME_CLASS(CQVTPFrameWnd)) || pFrame->IsKindOf(RUNTIME_CLASS(CQVTPMDIFrameWnd)))
        m_bMaximizedFrame = (::GetWindowLong(hFrame, GWL_STYLE) & WS_MAXIMIZE) != 0;

    // Growing by one pixel and back makes the frame lay out its bars again.
    ::SendMessage(hFrame, WM_SETREDRAW, FALSE, 0);
    CRect rect;
    ::GetWindowRect(hFrame, &rect);
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    ::SetWindowPos(hFrame, NULL, 0, 0, rect.Width() + 1, rect.Height() + 1, flags);
    ::SetWindowPos(hFrame, NULL, 0, 0, rect.Width(), rect.Height(), flags);
    ::SendMessage(hFrame, WM_SETREDRAW, TRUE, 0);
    // SetWindowPos recalculates the non-client area only when asked through SWP_FRAMECHANGED,
    // since the size is back at its old value.
    if (bFrameChanged)
        ::SetWindowPos(hFrame, NULL, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bMaximizedFrame = FALSE;
    ::RedrawWindow(hFrame, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

// Moves the bars in the list to a new parent; the list itself is not changed. Entries that are not
// control bars or have no window are skipped.
void CQVTPGlobalUtils::ReparentBars(const CObList& bars, CWnd* pNewParent, BOOL bOnlyVisible)
{
    for (POSITION pos = bars.GetHeadPosition(); pos != NULL;)
    {
        // GetNext moves pos on before any of the continue statements below, so a skipped entry
        // cannot stall the loop.
        CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, bars.GetNext(pos));
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
            continue;
        // Reads the bar's own style bit instead of IsWindowVisible, which would also report FALSE
        // for a shown bar whose parent is hidden.
        const BOOL bVisible = (pBar->GetStyle() & WS_VISIBLE) != 0;
        if (bOnlyVisible && !bVisible)
            continue;
        // A slider is only reparented and keeps its position and visibility; it does not take the
        // hide, move and show steps below.
        if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPSlider)))
        {
            pBar->SetParent(pNewParent);
            continue;
        }
        pBar->ShowWindow(SW_HIDE);
        pBar->SetParent(pNewParent);
        // Out of sight until the new parent's layout places it.
        CRect rect;
        pBar->GetWindowRect(rect);
        pBar->SetWindowPosDeferred(NULL, -rect.Width(), -rect.Height(), 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // A bar that was hidden stays hidden: only the move itself hides it.
        if (bVisible)
            pBar->ShowWindow(SW_SHOWNOACTIVATE);
    }
}

// Derives the border from style bits alone and returns the same value it stores in size. A sizing
// border takes precedence over a dialog or thin one, except for a minimized child, which is
// measured with the dialog frame.
CSize CQVTPGlobalUtils::GetFrameBorderSize(CSize& size, DWORD dwStyle)
{
    const bool childMinimized = (dwStyle & WS_CHILD) && (dwStyle & WS_MINIMIZE);
    if ((dwStyle & WS_THICKFRAME) && !childMinimized)
    {
        size = CSize(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
        // WS_CAPTION includes WS_BORDER, so this is true only when neither border bit is set, and
        // one border width is taken off. With a frame of 4, a border of 1 and padding of 4, a
        // captioned window gives 4 + 4 = 8 and one without gives 3 + 4 = 7.
        if ((dwStyle & WS_CAPTION) == 0)
            size -= CSize(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));
        const int padded = ::GetSystemMetrics(SM_CXPADDEDBORDER);
        if (size.cx != 0 && size.cy != 0)
            size += CSize(padded, padded);
    }
    else if ((dwStyle & (WS_CAPTION | WS_BORDER | DS_MODALFRAME)) || (childMinimized && (dwStyle & WS_THICKFRAME)))
        size = CSize(::GetSystemMetrics(SM_CXDLGFRAME), ::GetSystemMetrics(SM_CYDLGFRAME));
    else
        size = CSize(0, 0);
    return size;
}

// A NULL or destroyed window yields a zero size instead of failing.
CSize CQVTPGlobalUtils::GetWindowBorderSize(CSize& size, HWND hWnd)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
    {
        size = CSize(0, 0);
        return size;
    }
    return GetFrameBorderSize(size, (DWORD)::GetWindowLong(hWnd, GWL_STYLE));
}

// Tries the window's small icon, then its big icon scaled down, then the class icons, then the
// application default. bCopied tells who owns the result: when TRUE the caller must destroy the
// icon, otherwise it belongs to the window, its class or the application and must be left alone.
HICON CQVTPGlobalUtils::CopyWindowIcon(HWND hWnd, BOOL& bCopied, BOOL bNoDefault)
{
    bCopied = FALSE;
    if (hWnd == NULL || !::IsWindow(hWnd))
        return NULL;
    HICON hIcon = (HICON)::SendMessage(hWnd, WM_GETICON, ICON_SMALL, 0);
    if (hIcon != NULL)
        return hIcon;
    HICON hBig = (HICON)::SendMessage(hWnd, WM_GETICON, ICON_BIG, 0);
    if (hBig != NULL)
    {
        // A temporary 16 by 16 image list does the scaling. ImageList_GetIcon creates a new icon
        // that survives the list, hence bCopied; if a step fails, the search goes on with the
        // class icons.
        HIMAGELIST hList = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 0);
        if (hList != NULL)
        {
            ImageList_AddIcon(hList, hBig);
            hIcon = ImageList_GetIcon(hList, 0, ILD_NORMAL);
            ImageList_Destroy(hList);
            if (hIcon != NULL)
            {
                bCopied = TRUE;
                return hIcon;
            }
        }
    }
    hIcon = (HICON)::GetClassLongPtr(hWnd, GCLP_HICONSM);
    if (hIcon == NULL)
        hIcon = (HICON)::GetClassLongPtr(hWnd, GCLP_HICON);
    if (hIcon != NULL || bNoDefault)
        return hIcon;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Dialogs and property sheets without an icon of their own get none, rather than the
    // application default.
    if (pWnd != NULL && (pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) || pWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet))))
        return NULL;
    return qvtpGlobalData.DefaultAppIcon;
}

// Sends the wheel message to the window under the cursor instead of the focused one. TRUE means it
// was sent, not that the receiver used it; FALSE leaves the message to the caller.
BOOL CQVTPGlobalUtils::ForwardMouseWheel(WPARAM wParam, LPARAM lParam)
{
    POINT pt;
    ::GetCursorPos(&pt);
    // FromHandlePermanent finds only windows that have a lasting MFC object in this thread, so
    // windows of other programs are not sent the message.
    CWnd* pUnder = CWnd::FromHandlePermanent(::WindowFromPoint(pt));
    if (pUnder == NULL || pUnder->GetSafeHwnd() == NULL)
        return FALSE;
    HWND hFocus = ::GetFocus();
    TCHAR szClass[32] = {};
    if (hFocus != NULL)
        ::GetClassName(hFocus, szClass, 32);
    // A dropped combo box list or an open calendar drop-down keeps the wheel for itself.
    const bool combo = _tcsicmp(szClass, _T("COMBOBOX")) == 0 || _tcsicmp(szClass, _T("ComboBoxEx32")) == 0;
    CWnd* pFocus = hFocus != NULL ? CWnd::FromHandlePermanent(hFocus) : NULL;
    const bool calendar = pFocus != NULL && pFocus->IsKindOf(RUNTIME_CLASS(CQVTPCalendar)) &&
                          static_cast<CQVTPCalendar*>(pFocus)->m_hWndMonthPicker != NULL;
    if ((combo && ::SendMessage(hFocus, CB_GETDROPPEDSTATE, 0, 0)) || calendar)
        ::SendMessage(hFocus, WM_MOUSEWHEEL, wParam, lParam);
    else
        ::SendMessage(pUnder->GetSafeHwnd(), WM_MOUSEWHEEL, wParam, lParam);
    return TRUE;
}

// Renders the icon into a bitmap, grays it in a temporary image strip and builds a new icon from
// that. NULL comes back if there is no icon or no bitmap.
HICON CQVTPGlobalUtils::MakeDisabledIcon(HICON hIcon)
{
    if (hIcon == NULL)
        return NULL;
    HBITMAP hbm = QVTPIconToDib32(hIcon);
    if (hbm == NULL)
        return NULL;
    BITMAP bm = {};
    ::GetObject(hbm, sizeof(bm), &bm);
    CQVTPToolBarImages strip;
    // The image size is set to the full bitmap size before appending, so the strip holds exactly
    // one image and index 0 below is the whole icon.
    strip.SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
    strip.AppendBitmap(hbm, TRUE);
    ::DeleteObject(hbm);
    strip.GrayScale(1.0);
    return strip.MakeIcon(0);
}

// CS_DROPSHADOW is a class style, so the change reaches every window of the same class, not just
// hWnd.
void CQVTPGlobalUtils::SetDropShadow(HWND hWnd, BOOL bOn)
{
    if (!qvtpGlobalData.IsVistaPlus || hWnd == NULL || !::IsWindow(hWnd))
        return;
    const ULONG_PTR style = ::GetClassLongPtr(hWnd, GCL_STYLE);
    const ULONG_PTR newStyle = bOn ? (style | CS_DROPSHADOW) : (style & ~(ULONG_PTR)CS_DROPSHADOW);
    // Without a change of style the window is left alone, which spares it the visible hide and
    // show below.
    if (newStyle == style)
        return;
    ::SetClassLongPtr(hWnd, GCL_STYLE, newStyle);
    if (::IsWindowVisible(hWnd))
    {
        ::ShowWindow(hWnd, SW_HIDE);
        ::ShowWindow(hWnd, ::IsZoomed(hWnd) ? SW_SHOWMAXIMIZED : ::IsIconic(hWnd) ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL && pApp->m_pMainWnd != NULL && pApp->m_pMainWnd->GetSafeHwnd() == hWnd)
            ::BringWindowToTop(hWnd);
    }
}

// Remaps the edges for a turn by 90, 180 or 270 degrees; -90 equals 270 and other angles change
// nothing. The result is not normalized: (10,20,110,50) turned by 90 becomes (50,10,20,110), whose
// left exceeds its right, so Width() is negative.
void CQVTPGlobalUtils::RotateRect(CRect& rect, int nAngle)
{
    const CRect r = rect;
    switch (nAngle)
    {
    case 90: rect.SetRect(r.bottom, r.left, r.top, r.right); break;
    case 180: rect.SetRect(r.left, r.bottom, r.right, r.top); break;
    case 270:
    case -90: rect.SetRect(r.top, r.right, r.bottom, r.left); break;
    default: break;
    }
}

namespace {

// Lets OLE parse the text, so separators and currency signs follow the user's locale. The
// temporary string is freed on success and failure alike. A caller asking for a type that owns
// memory would have to clear out itself; the currency and decimal types used here own none.
BOOL TextToVariant(LPCTSTR lpszText, VARTYPE vt, VARIANT& out)
{
    VARIANT in;
    ::VariantInit(&in);
    in.vt = VT_BSTR;
    in.bstrVal = ::SysAllocString(lpszText != NULL ? lpszText : L"");
    ::VariantInit(&out);
    const HRESULT hr = ::VariantChangeType(&out, &in, 0, vt);
    ::VariantClear(&in);
    return SUCCEEDED(hr);
}

// The text is copied into the CString before the variant that owns it is cleared. On failure
// strText keeps its old content.
BOOL VariantToText(VARIANT& in, CString& strText)
{
    VARIANT out;
    ::VariantInit(&out);
    const HRESULT hr = ::VariantChangeType(&out, &in, 0, VT_BSTR);
    if (SUCCEEDED(hr))
        strText = out.bstrVal;
    ::VariantClear(&out);
    return SUCCEEDED(hr);
}

} // namespace

// On failure value is untouched. CURRENCY is a 64-bit integer scaled by 10,000, so 12.34 is held
// as 123400 and digits past the fourth decimal are rounded away.
BOOL CQVTPGlobalUtils::StringToCurrency(CURRENCY& value, LPCTSTR lpszText)
{
    VARIANT v;
    if (!TextToVariant(lpszText, VT_CY, v))
        return FALSE;
    value = v.cyVal;
    return TRUE;
}

BOOL CQVTPGlobalUtils::StringToDecimal(DECIMAL& value, LPCTSTR lpszText)
{
    VARIANT v;
    if (!TextToVariant(lpszText, VT_DECIMAL, v))
        return FALSE;
    value = v.decVal;
    return TRUE;
}

BOOL CQVTPGlobalUtils::CurrencyToString(CString& strText, const CURRENCY& value)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_CY;
    v.cyVal = value;
    return VariantToText(v, strText);
}

BOOL CQVTPGlobalUtils::DecimalToString(CString& strText, const DECIMAL& value)
{
    VARIANT v;
    ::VariantInit(&v);
    // decVal overlays the whole variant, including its vt field, so it must be assigned first.
    // Setting vt before it would let the copy overwrite the type.
    v.decVal = value;
    v.vt = VT_DECIMAL;
    return VariantToText(v, strText);
}

// Finds a class by its exact, case-sensitive name among those registered with MFC's runtime class
// macros; NULL means there is no match.
CRuntimeClass* QVTPRuntimeClassFromName(LPCSTR lpszClassName)
{
    return CRuntimeClass::FromName(lpszClassName);
}
