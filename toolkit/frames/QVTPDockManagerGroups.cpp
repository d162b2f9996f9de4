// The dock manager's group operations: hiding and restoring bars and mini frames (print
// preview, in-place activation, deactivation), the dock bar lookups and the bar list, Z order,
// message broadcasts and the auto-hide panes.
#include "QVTPDockManager.h"

#include "QVTPAutoHideToolBar.h"
#include "QVTPBaseControlBar.h"
#include "QVTPDockBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPReBar.h"
#include "QVTPSlider.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPToolBar.h"

#include <afxframe.h>
#include <commctrl.h>

// Hides and restores a frame's bars and mini frames as groups, and looks up, lists, docks, stacks
// and messages them. The work runs over three lists shared by these methods: the bars, the
// auto-hide elements and the mini frames. Each hiding method records what it hid in a list of its
// own, and its showing call walks that list and empties it, so a window hidden for another reason
// is not brought back by mistake. Auto-hide elements may be sliders rather than panes, so code
// that needs the pane converts them first. The auto-hide methods at the end find or create a strip
// for a pane and place the pane and its slider in screen coordinates.
BOOL CQVTPDockManager::HidePanesWhenPreviewing = TRUE;
// Class of the strips that AddAutoHideStrip creates when it is given none. It must support dynamic
// creation and derive from CQVTPAutoHideToolBar, otherwise no strip is made.
CRuntimeClass* CQVTPDockManager::AutoHideStripClass = RUNTIME_CLASS(CQVTPAutoHideToolBar);

namespace {

// Reads the window's own style bit, unlike IsWindowVisible, so a shown child of a hidden parent
// still counts as visible. Null and destroyed handles give FALSE, which lets callers pass
// GetSafeHwnd() unchecked.
BOOL HasVisibleStyle(HWND hWnd)
{
    return hWnd != NULL && ::IsWindow(hWnd) && (::GetWindowLong(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// An auto-hide list element stands for its pane: a slider for the first pane it holds.
CQVTPBaseControlBar* AutoHidePaneOf(CObject* pObj)
{
    // The result can be null, so callers test it or pass it to AddFiltered, which drops nulls.
    if (pObj == NULL)
        return NULL;
    if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPSlider)))
        return static_cast<CQVTPSlider*>(pObj)->GetFirstBar();
    // The cast is unchecked: whatever is put in the auto-hide list must be a slider or derive from
    // CQVTPBaseControlBar.
    return static_cast<CQVTPBaseControlBar*>(pObj);
}

// A null pClass accepts every object. Duplicates are not looked for, so a caller that reaches an
// object by two routes gets it twice.
void AddFiltered(CObList& lst, CObject* pObj, CRuntimeClass* pClass)
{
    if (pObj != NULL && (pClass == NULL || pObj->IsKindOf(pClass)))
        lst.AddTail(pObj);
}

// Used for the lists of hidden windows, which hold handles instead of pointers: a handle can still
// be tested with IsWindow after its object has been deleted.
void AddHandleOnce(CList<HWND, HWND>& lst, HWND hWnd)
{
    if (lst.Find(hWnd) == NULL)
        lst.AddTail(hWnd);
}

// The mini frame behind a remembered handle, when it still exists and still hosts a bar.
CQVTPMiniFrameWnd* LiveMiniFrame(HWND hWnd)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
        return NULL;
    // FromHandlePermanent does not create a temporary wrapper, so a handle that now belongs to a
    // foreign window gives null, and the cast rejects objects of another class.
    CQVTPMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, CWnd::FromHandlePermanent(hWnd));
    return pFrame != NULL && pFrame->GetControlBar() != NULL ? pFrame : NULL;
}

BOOL CALLBACK SendToChild(HWND hWnd, LPARAM lParam)
{
    const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
    ::SendMessage(hWnd, pMsg->message, pMsg->wParam, pMsg->lParam);
    // TRUE keeps the enumeration going; FALSE would leave the remaining children without the
    // message.
    return TRUE;
}

// The window and, deep, all its descendants.
void SendDeep(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
        return;
    ::SendMessage(hWnd, message, wParam, lParam);
    // MSG serves merely as a carrier for the message and its two parameters. It can live on the
    // stack because EnumChildWindows returns after the last callback, and that function visits
    // grandchildren by itself, so SendToChild need not recurse.
    MSG msg = {};
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    ::EnumChildWindows(hWnd, &SendToChild, reinterpret_cast<LPARAM>(&msg));
}

} // namespace

// ---- print preview ----

void CQVTPDockManager::HideForPreview(BOOL bHide)
{
    const BOOL bInPlace = IsOLEContainerMode();
    if (bHide)
    {
        // A second hide without a show between them would clear the list and forget the bars
        // hidden first.
        if (m_bHiddenForPreview)
            return;
        m_lstPreviewHidden.RemoveAll();
        // With an in-place object active the panes may stay (the setting decides).
        const BOOL bPanesToo = HidePanesWhenPreviewing || !bInPlace;
        // Hides one bar and records it. Bars that are already hidden are not recorded, so the end
        // of the preview does not reveal them. Panes stay in just one case:
        // HidePanesWhenPreviewing is FALSE and an in-place object is active. With the setting
        // FALSE but no such object, they are hidden as well.
        auto hideBar = [this, bPanesToo](CQVTPBaseControlBar* pBar) {
            if (pBar == NULL || !pBar->IsBarVisible())
                return;
            if (!bPanesToo && (pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)) ||
                               pBar->IsKindOf(RUNTIME_CLASS(CQVTPAutoHideDockBar)) ||
                               pBar->IsKindOf(RUNTIME_CLASS(CQVTPSlider))))
                return;
            pBar->ShowControlBar(FALSE, TRUE, FALSE);
            m_lstPreviewHidden.AddTail(pBar);
        };
        if (bPanesToo)
            for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != NULL;)
                hideBar(static_cast<CQVTPBaseControlBar*>(m_lstAutoHideBars.GetNext(pos)));
        for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
            hideBar(static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos)));
        // Mini frames are hidden whatever bPanesToo says. They are not control bars, so they are
        // hidden through their window and join the same list.
        for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
        {
            CWnd* pFrame = static_cast<CWnd*>(m_lstMiniFrames.GetNext(pos));
            if (HasVisibleStyle(pFrame->GetSafeHwnd()))
            {
                pFrame->ShowWindow(SW_HIDE);
                m_lstPreviewHidden.AddTail(pFrame);
            }
        }
        m_bHiddenForPreview = TRUE;
        return;
    }
    if (!m_bHiddenForPreview)
        return;
    // Shown again even with an in-place object active: a list kept for later would leave the
    // bars hidden for good once the object goes away.
    for (POSITION pos = m_lstPreviewHidden.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pWnd = static_cast<CWnd*>(m_lstPreviewHidden.GetNext(pos));
        if (pWnd->GetSafeHwnd() == NULL)
            continue;
        // The list mixes bars and mini frames, so the class decides how each entry is shown.
        // SW_SHOWNOACTIVATE brings a mini frame back without taking the activation from the
        // current window.
        if (pWnd->IsKindOf(RUNTIME_CLASS(CQVTPBaseControlBar)))
            static_cast<CQVTPBaseControlBar*>(pWnd)->ShowControlBar(TRUE, TRUE, FALSE);
        else
            pWnd->ShowWindow(SW_SHOWNOACTIVATE);
    }
    m_lstPreviewHidden.RemoveAll();
    m_bHiddenForPreview = FALSE;
}

// ---- in-place activation ----

void CQVTPDockManager::HideInPlaceBars(BOOL bShow)
{
    // Hiding twice or showing with nothing hidden does nothing; the flag keeps the two calls
    // paired.
    if (bShow ? !m_bInPlaceHidden : m_bInPlaceHidden)
        return;
    // The earlier value is kept and put back at the end instead of FALSE, so a caller that had
    // already suspended the layout finds it still suspended.
    const BOOL bWasSuspended = LayoutSuspended;
    LayoutSuspended = TRUE;
    // Auto-hidden panes go and come back with their strip buttons, as when all panes hide:
    // coming back, none slides out over the frame.
    const BOOL bWasHidingAll = CQVTPDockingControlBar::HideAllInProgress;
    CQVTPDockingControlBar::HideAllInProgress = TRUE;
    if (!bShow)
    {
        // Auto-hide panes are collected separately because one that is slid in is not visible, yet
        // its strip button is still on screen. Membership in this list lets such a pane pass the
        // visibility test below.
        CObList lstAutoHide;
        for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != NULL;)
            AddFiltered(lstAutoHide, AutoHidePaneOf(m_lstAutoHideBars.GetNext(pos)), NULL);
        CObList lst;
        // The loop runs over this local copy, so it does not depend on the manager's lists staying
        // unchanged while bars are being hidden. Tabbed panes are included, each judged by its own
        // style.
        GetControlBarList(lst, TRUE, NULL, TRUE);
        m_lstInPlaceHiddenBars.RemoveAll();
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
        {
            CObject* pObj = lst.GetNext(pos);
            if (!pObj->IsKindOf(RUNTIME_CLASS(CQVTPBaseControlBar)))
                continue;
            CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(pObj);
            // Bars without CBRS_HIDE_INPLACE stay as they are. A bar without a window has no
            // handle to remember, so it could not be restored.
            if ((pBar->GetBarStyle() & CBRS_HIDE_INPLACE) == 0 || pBar->GetSafeHwnd() == NULL)
                continue;
            // A hidden bar is skipped unless it is an auto-hide pane: a closed toolbar must not
            // reappear when the in-place session ends.
            if (!pBar->IsBarVisible() && lstAutoHide.Find(pBar) == NULL)
                continue;
            pBar->ShowControlBar(FALSE, TRUE, FALSE);
            // The collected list can name a bar more than once, for example through a tab group
            // and again through the bar list; the handle is stored once so that it is shown once.
            AddHandleOnce(m_lstInPlaceHiddenBars, pBar->GetSafeHwnd());
        }
        // Set even when no bar qualified. The matching show then walks an empty list and clears
        // the flag.
        m_bInPlaceHidden = TRUE;
    }
    else
    {
        for (POSITION pos = m_lstInPlaceHiddenBars.GetHeadPosition(); pos != NULL;)
        {
            const HWND hWnd = m_lstInPlaceHiddenBars.GetNext(pos);
            // Bars destroyed meanwhile are passed over.
            CQVTPBaseControlBar* pBar =
                ::IsWindow(hWnd) ? DYNAMIC_DOWNCAST(CQVTPBaseControlBar, CWnd::FromHandlePermanent(hWnd)) : NULL;
            if (pBar != NULL)
                pBar->ShowControlBar(TRUE, TRUE, FALSE);
        }
        m_lstInPlaceHiddenBars.RemoveAll();
        m_bInPlaceHidden = FALSE;
    }
    // Both flags return to their earlier values before the layout call, so one layout covers the
    // whole group of changes instead of one for each bar.
    CQVTPDockingControlBar::HideAllInProgress = bWasHidingAll;
    LayoutSuspended = bWasSuspended;
    LayoutDockedBars(NULL);
}

// ---- mini frames ----

void CQVTPDockManager::ShowMiniFrames(BOOL bShow)
{
    // Hiding depends on the kind of frame: under an MDI child every visible mini frame goes, under
    // other frames just those hosting a toolbar. There is no state flag; a repeated hide finds the
    // earlier frames invisible, skips them and leaves them in the list, so a single show restores
    // them all.
    if (m_pFrame == NULL)
        return;
    if (!bShow)
    {
        const BOOL bMDIChild = m_pFrame->IsKindOf(RUNTIME_CLASS(CQVTPMDIChildWnd));
        for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
        {
            CQVTPMiniFrameWnd* pFrame = static_cast<CQVTPMiniFrameWnd*>(m_lstMiniFrames.GetNext(pos));
            if (!HasVisibleStyle(pFrame->GetSafeHwnd()))
                continue;
            // The application's deactivation hides only floating toolbars.
            if (!bMDIChild)
            {
                CQVTPBaseControlBar* pBar = pFrame->GetControlBar();
                if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CQVTPToolBar)))
                    continue;
            }
            pFrame->ShowWindow(SW_HIDE);
            AddHandleOnce(m_lstHiddenMiniFrames, pFrame->GetSafeHwnd());
        }
        return;
    }
    for (POSITION pos = m_lstHiddenMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        // A frame that was destroyed or has lost its bar since it was hidden is passed over, so no
        // empty frame appears.
        CQVTPMiniFrameWnd* pFrame = LiveMiniFrame(m_lstHiddenMiniFrames.GetNext(pos));
        if (pFrame != NULL)
            pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    m_lstHiddenMiniFrames.RemoveAll();
}

// Works like ShowMiniFrames without the test of the hosted bar, and keeps a separate list so the
// two can overlap. A toolbar frame already hidden by ShowMiniFrames is invisible here, is not
// recorded, and therefore stays hidden until ShowMiniFrames(TRUE).
void CQVTPDockManager::ShowAllMiniFrames(BOOL bShow)
{
    if (!bShow)
    {
        for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
        {
            CWnd* pFrame = static_cast<CWnd*>(m_lstMiniFrames.GetNext(pos));
            if (!HasVisibleStyle(pFrame->GetSafeHwnd()))
                continue;
            pFrame->ShowWindow(SW_HIDE);
            AddHandleOnce(m_lstHiddenFloatingFrames, pFrame->GetSafeHwnd());
        }
        return;
    }
    for (POSITION pos = m_lstHiddenFloatingFrames.GetHeadPosition(); pos != NULL;)
    {
        CQVTPMiniFrameWnd* pFrame = LiveMiniFrame(m_lstHiddenFloatingFrames.GetNext(pos));
        if (pFrame != NULL)
            pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    m_lstHiddenFloatingFrames.RemoveAll();
}

// ---- dock bars and the bar list ----

CQVTPDockBar* CQVTPDockManager::FindDockBar(DWORD dwAlignment, BOOL bOuter)
{
    // The alignment argument may carry border bits as well. They are masked off because the
    // comparison below is for equality.
    const DWORD dwEdge = dwAlignment & CBRS_ALIGN_ANY;
    // The list order decides between several dock bars on one edge: bOuter takes the first from
    // the head, otherwise the last one wins.
    POSITION pos = bOuter ? m_lstBars.GetHeadPosition() : m_lstBars.GetTailPosition();
    while (pos != NULL)
    {
        CObject* pObj = bOuter ? m_lstBars.GetNext(pos) : m_lstBars.GetPrev(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)) &&
            static_cast<CQVTPDockBar*>(pObj)->GetCurrentAlignment() == dwEdge)
            return static_cast<CQVTPDockBar*>(pObj);
    }
    return NULL;
}

CQVTPDockBar* CQVTPDockManager::FindDockBarByControlBar(CQVTPBaseControlBar* pBar)
{
    // HasBar takes a CQVTPControlBar, so bars of other classes are turned away before the cast and
    // give null.
    if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CQVTPControlBar)))
        return NULL;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstBars.GetNext(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)) &&
            static_cast<CQVTPDockBar*>(pObj)->HasBar(static_cast<CQVTPControlBar*>(pBar)))
            return static_cast<CQVTPDockBar*>(pObj);
    }
    return NULL;
}

void CQVTPDockManager::FitDockBarRows()
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstBars.GetNext(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)))
            static_cast<CQVTPDockBar*>(pObj)->FitAllRows();
    }
    // One layout after all dock bars have fitted their rows, since each fit can change the space
    // left for the others.
    LayoutDockedBars(NULL);
}

void CQVTPDockManager::DockControlBarToEdge(CQVTPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (pBar == NULL || m_lstBars.IsEmpty())
        return;
    // The bar leaves its present place first, before any target is examined. A call that finds no
    // suitable target therefore does not return it there.
    pBar->UndockControlBar(TRUE);
    // A bar that can be neither resized nor floated is just registered with the manager;
    // nDockBarID and lpRect play no part.
    if (!pBar->CanBeResized() && !pBar->CanFloat())
    {
        AddControlBar(pBar, TRUE);
        return;
    }
    if (pBar->UsesSliderDocking())
    {
        // An id of 0 means no particular dock bar, so the bar goes to the edge of its own current
        // alignment.
        if (nDockBarID == 0)
        {
            pBar->DockToFrameWindow(pBar->GetCurrentAlignment(), lpRect, 1, NULL, -1, FALSE);
            return;
        }
        // The standard dock bar ids name their edges.
        static const struct
        {
            UINT nID;
            DWORD dwAlignment;
        } kEdges[] = {{0xE81B, 0x2800}, {0xE81E, 0x8200}, {0xE81C, 0x1400}, {0xE81D, 0x4100}};
        for (const auto& e : kEdges)
            if (e.nID == nDockBarID)
            {
                // An edge that the bar has not enabled is refused, and an id outside the table
                // docks nothing.
                if (pBar->GetEnabledAlignment() & e.dwAlignment)
                    pBar->DockToFrameWindow(e.dwAlignment, lpRect, 1, NULL, -1, FALSE);
                return;
            }
        return;
    }
    // Dock bars are tried in list order and the first that takes the bar ends the search. With an
    // id of 0 each one is a candidate; otherwise the control id must match.
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstBars.GetNext(pos);
        if (!pObj->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)))
            continue;
        CQVTPDockBar* pDockBar = static_cast<CQVTPDockBar*>(pObj);
        if (nDockBarID != 0 && static_cast<UINT>(pDockBar->GetDlgCtrlID()) != nDockBarID)
            continue;
        // CanDockTo belongs to CQVTPControlBar, so other bars skip this question and rely on
        // CanAcceptBar and the result of Dock.
        if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPControlBar)) && !static_cast<CQVTPControlBar*>(pBar)->CanDockTo(pDockBar))
            continue;
        if (!pDockBar->CanAcceptBar(pBar) || !pBar->Dock(pDockBar, lpRect, 4))
            continue;
        pBar->Invalidate(TRUE);
        return;
    }
}

// Appends to lstBars without clearing it, so the caller passes an empty list for a fresh result.
// Contents come before their container: a dock bar with rows of two and one toolbars adds those
// three and then itself. pClass filters every addition, so asking for toolbars drops the dock bar
// but keeps what it holds. A bar reached by two routes appears twice.
void CQVTPDockManager::GetControlBarList(CObList& lstBars, BOOL bIncludeAutoHide, CRuntimeClass* pClass,
                                         BOOL bIncludeTabs)
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstBars.GetNext(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)))
        {
            const CQVTPDockBar* pDockBar = static_cast<CQVTPDockBar*>(pObj);
            for (int nRow = 0; nRow < pDockBar->GetRowCount(); ++nRow)
            {
                const CQVTPDockBarRow* pRow = pDockBar->GetRow(nRow);
                for (int i = 0; pRow != NULL && i < pRow->GetBarCount(); ++i)
                    AddFiltered(lstBars, pRow->GetBar(i), pClass);
            }
        }
        else if (bIncludeTabs && pObj->IsKindOf(RUNTIME_CLASS(CQVTPTabbedControlBar)))
        {
            CObList lstTabs;
            static_cast<CQVTPTabbedControlBar*>(pObj)->CollectTabbedPanes(lstTabs);
            for (POSITION posTab = lstTabs.GetHeadPosition(); posTab != NULL;)
                AddFiltered(lstBars, lstTabs.GetNext(posTab), pClass);
        }
        else if (m_bBarsMenuListRebarBands && pObj->IsKindOf(RUNTIME_CLASS(CQVTPReBar)))
        {
            CQVTPReBar* pReBar = static_cast<CQVTPReBar*>(pObj);
            const int nBands = pReBar->GetSafeHwnd() != NULL ? (int)pReBar->SendMessage(RB_GETBANDCOUNT) : 0;
            for (int i = 0; i < nBands; ++i)
            {
                REBARBANDINFO info = {};
                // The control checks cbSize, and the size it accepts depends on the common
                // controls version, so it is taken from the global data rather than from sizeof.
                info.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
                info.fMask = RBBIM_CHILD;
                // A band whose child is not a control bar of this library turns into null here and
                // is dropped by AddFiltered.
                if (pReBar->SendMessage(RB_GETBANDINFO, (WPARAM)i, (LPARAM)&info))
                    AddFiltered(lstBars, DYNAMIC_DOWNCAST(CQVTPBaseControlBar, CWnd::FromHandlePermanent(info.hwndChild)),
                                pClass);
            }
        }
        // Runs for every element, including the containers expanded above.
        AddFiltered(lstBars, pObj, pClass);
    }
    if (bIncludeAutoHide)
        for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != NULL;)
            AddFiltered(lstBars, AutoHidePaneOf(m_lstAutoHideBars.GetNext(pos)), pClass);
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CQVTPMiniFrameWnd* pFrame = static_cast<CQVTPMiniFrameWnd*>(m_lstMiniFrames.GetNext(pos));
        AddFiltered(lstBars, pFrame->GetControlBar(), pClass);
    }
}

// ---- Z order, messages, repainting ----

void CQVTPDockManager::BringBarsToTop(DWORD dwAlignment, BOOL bExcludeDocked)
{
    const DWORD dwEdge = dwAlignment & CBRS_ALIGN_ANY;
    // Runs from the tail, so the bar nearest the head is raised last and ends up on top of the
    // others raised.
    for (POSITION pos = m_lstBars.GetTailPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(m_lstBars.GetPrev(pos));
        if (bExcludeDocked)
        {
            if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPControlBar)) || pBar->IsKindOf(RUNTIME_CLASS(CQVTPSlider)))
                continue;
            // bExcludeDocked skips just the run of control bars and sliders at the tail. From the
            // first bar of another kind on, the test is off and such bars are raised too.
            bExcludeDocked = FALSE;
        }
        if ((dwEdge == 0 || pBar->GetCurrentAlignment() == dwEdge) && pBar->GetSafeHwnd() != NULL)
            ::BringWindowToTop(pBar->GetSafeHwnd());
    }
}

// Rebuilds the mini frame list with the topmost frame first by walking the windows in Z order. For
// a list A, B, C where C lies above A and B has no window, the result is C, A, B.
void CQVTPDockManager::SortMiniFramesByZOrder()
{
    if (m_lstMiniFrames.GetCount() < 2)
        return;
    CObList lstSorted;
    HWND hFirst = NULL;
    // Any frame with a window will do as a starting point, because GW_HWNDFIRST jumps from it to
    // the top of the Z order.
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL && hFirst == NULL;)
        hFirst = static_cast<CWnd*>(m_lstMiniFrames.GetNext(pos))->GetSafeHwnd();
    for (HWND hWnd = hFirst != NULL ? ::GetWindow(hFirst, GW_HWNDFIRST) : NULL; hWnd != NULL;
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
    {
        for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
        {
            CObject* pObj = m_lstMiniFrames.GetNext(pos);
            if (static_cast<CWnd*>(pObj)->GetSafeHwnd() == hWnd)
            {
                lstSorted.AddTail(pObj);
                break;
            }
        }
    }
    // Frames without a window (or not found among the top-level windows) keep their place
    // at the end rather than drop out of the list.
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstMiniFrames.GetNext(pos);
        if (lstSorted.Find(pObj) == NULL)
            lstSorted.AddTail(pObj);
    }
    // The list is replaced once the sorted copy holds every frame, so no frame is lost. AddTail
    // copies the pointers, and the frames themselves are untouched.
    m_lstMiniFrames.RemoveAll();
    m_lstMiniFrames.AddTail(&lstSorted);
}

void CQVTPDockManager::BroadcastToBars(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Each bar gets the message and then all its descendants do. A window nested in another listed
    // bar can thus receive it more than once, so the message should be harmless when repeated.
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        SendDeep(static_cast<CWnd*>(m_lstBars.GetNext(pos))->GetSafeHwnd(), message, wParam, lParam);
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pPane = AutoHidePaneOf(m_lstAutoHideBars.GetNext(pos));
        if (pPane != NULL)
            SendDeep(pPane->GetSafeHwnd(), message, wParam, lParam);
    }
}

// Sends to the frame windows alone; unlike BroadcastToBars, it does not reach their children.
void CQVTPDockManager::BroadcastToMiniFrames(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        const HWND hWnd = static_cast<CWnd*>(m_lstMiniFrames.GetNext(pos))->GetSafeHwnd();
        if (hWnd != NULL)
            ::SendMessage(hWnd, message, wParam, lParam);
    }
}

void CQVTPDockManager::RedrawMiniFrames()
{
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        const HWND hWnd = static_cast<CWnd*>(m_lstMiniFrames.GetNext(pos))->GetSafeHwnd();
        // RDW_UPDATENOW paints before the call returns, and RDW_FRAME includes the non-client
        // area, which a plain Invalidate leaves out.
        if (HasVisibleStyle(hWnd))
            ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    }
}

// ---- auto-hide ----

void CQVTPDockManager::HideAutoHidePanes(CQVTPDockingControlBar* pExcept, BOOL bImmediately)
{
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pPane = AutoHidePaneOf(m_lstAutoHideBars.GetNext(pos));
        // pExcept is the pane that may stay out; null spares none. The class test guards the cast,
        // because Slide belongs to CQVTPDockingControlBar.
        if (pPane == NULL || pPane == pExcept || !pPane->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
            continue;
        if (HasVisibleStyle(pPane->GetSafeHwnd()))
            static_cast<CQVTPDockingControlBar*>(pPane)->Slide(FALSE, !bImmediately);
    }
}

// Puts pPane on a strip at the edge it is aligned to and returns that strip, which the caller can
// pass in again to add further panes to it. Without a strip, a new one is created and docked. Null
// means that nothing was added: no pane, no frame window, no auto-hide dock bar on that edge, or
// creation failed.
CQVTPAutoHideToolBar* CQVTPDockManager::AddAutoHideStrip(CQVTPDockingControlBar* pPane, CQVTPAutoHideToolBar* pStrip)
{
    if (pPane == NULL || m_pFrame == NULL || m_pFrame->GetSafeHwnd() == NULL)
        return NULL;
    const DWORD dwAlignment = pPane->GetCurrentAlignment();
    // Takes the last dock bar in the list for this edge. If that one is not an auto-hide dock bar,
    // the cast gives null and the call ends.
    CQVTPAutoHideDockBar* pDockBar = DYNAMIC_DOWNCAST(CQVTPAutoHideDockBar, FindDockBar(dwAlignment, FALSE));
    if (pDockBar == NULL)
        return NULL;
    const BOOL bNew = pStrip == NULL;
    if (bNew)
    {
        CObject* pObj = AutoHideStripClass != NULL ? AutoHideStripClass->CreateObject() : NULL;
        pStrip = DYNAMIC_DOWNCAST(CQVTPAutoHideToolBar, pObj);
        if (pStrip == NULL)
        {
            // Reached when no object was created or when it is of the wrong class; deleting null
            // does nothing.
            delete pObj;
            return NULL;
        }
        if (!pStrip->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_pFrame, 1))
        {
            delete pStrip;
            return NULL;
        }
        pStrip->m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    }
    pStrip->AddAutoHideWindow(pPane, dwAlignment);
    // A strip passed in by the caller is taken as docked already, so showing the dock bar and
    // docking are for new strips.
    if (bNew)
    {
        if (!HasVisibleStyle(pDockBar->GetSafeHwnd()))
            pDockBar->ShowWindow(SW_SHOWNOACTIVATE);
        pStrip->Dock(pDockBar, NULL, 4);
    }
    LayoutDockedBars(NULL);
    CQVTPSlider* pSlider = pPane->GetDefaultSlider();
    if (pSlider != NULL)
    {
        AddControlBar(pSlider, TRUE, TRUE);
        AlignAutoHideStrip(pSlider, TRUE);
    }
    // The pane is raised first and the slider after it, so the slider ends above its pane.
    if (pPane->GetSafeHwnd() != NULL)
        ::BringWindowToTop(pPane->GetSafeHwnd());
    if (pSlider != NULL && pSlider->GetSafeHwnd() != NULL)
        ::BringWindowToTop(pSlider->GetSafeHwnd());
    return pStrip;
}

// Places a bar along its edge of the client area. With bIsStrip the bar is sized by its own
// calculation and aligned alone; otherwise a pane is stretched over the length of the edge and
// moved together with its slider. All rectangles are in screen coordinates until the final move.
void CQVTPDockManager::AlignAutoHideStrip(CQVTPBaseControlBar* pBar, BOOL bIsStrip)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || m_pFrame == NULL || m_pFrame->GetSafeHwnd() == NULL)
        return;
    CRect rectBounds = m_rectClientAreaBounds;
    m_pFrame->ClientToScreen(rectBounds);
    rectBounds.NormalizeRect();
    DWORD dwAlignment = pBar->GetCurrentAlignment();
    // In a mirrored layout left and right change places. The exclusive or clears the bit that is
    // set and sets the other: left ^ (left | right) gives right. Top and bottom do not enter this
    // branch.
    if (IsRTL() && (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)))
        dwAlignment ^= CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
    const BOOL bHorz = pBar->IsHorizontal();
    CRect rect;
    pBar->GetWindowRect(rect);

    if (bIsStrip)
    {
        // Sized as the layout sizes a docked bar, then put at the client area edge.
        const CSize size = pBar->CalcBarSize(rect.Size(), FALSE, bHorz);
        // The side at the frame edge stays fixed and the opposite one moves. With a height of 22,
        // a top strip at 100 ends at 122, while a bottom strip ending at 500 starts at 478.
        if (bHorz)
        {
            if (dwAlignment & CBRS_ALIGN_TOP)
                rect.bottom = rect.top + size.cy;
            else
                rect.top = rect.bottom - size.cy;
        }
        else if (dwAlignment & CBRS_ALIGN_LEFT)
            rect.right = rect.left + size.cx;
        else
            rect.left = rect.right - size.cx;
        AlignByRect(rectBounds, rect, dwAlignment, bHorz, TRUE);
        if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPSlider)))
            static_cast<CQVTPSlider*>(pBar)->LayoutInRect(rect, NULL);
        return;
    }

    CQVTPSlider* pSlider = pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar))
                               ? static_cast<CQVTPDockingControlBar*>(pBar)->GetDefaultSlider()
                               : NULL;
    // A slider without a window has no position to read or set, so it is treated as absent from
    // here on.
    if (pSlider != NULL && pSlider->GetSafeHwnd() == NULL)
        pSlider = NULL;
    CRect rectSlider;
    if (pSlider != NULL)
        pSlider->GetWindowRect(rectSlider);
    // Stretched across the client area.
    const BOOL bVertical = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
    for (CRect* p : {&rect, &rectSlider})
    {
        if (bVertical)
        {
            p->top = rectBounds.top;
            p->bottom = rectBounds.bottom;
        }
        else
        {
            p->left = rectBounds.left;
            p->right = rectBounds.right;
        }
    }
    // The pane and its slider together start at the client area edge of the pane's side.
    CRect rectBoth = rect;
    // Both are measured as one block so that a single offset keeps the slider against the pane. On
    // the left, a pane at 50 to 250 and a slider at 250 to 254 with the client edge at 0 give dx =
    // -50, so they land at 0 to 200 and 200 to 204.
    if (pSlider != NULL)
        rectBoth.UnionRect(rect, rectSlider);
    int dx = 0, dy = 0;
    // The match is exact; an alignment that is not one of the four edges leaves both offsets at 0,
    // and the bars are just stretched.
    switch (dwAlignment)
    {
    case CBRS_ALIGN_LEFT:
        dx = rectBounds.left - rectBoth.left;
        break;
    case CBRS_ALIGN_RIGHT:
        dx = rectBounds.right - rectBoth.right;
        break;
    case CBRS_ALIGN_TOP:
        dy = rectBounds.top - rectBoth.top;
        break;
    case CBRS_ALIGN_BOTTOM:
        dy = rectBounds.bottom - rectBoth.bottom;
        break;
    }
    rect.OffsetRect(dx, dy);
    rectSlider.OffsetRect(dx, dy);
    // SetWindowPos expects a child's position in its parent's client coordinates. The rectangle is
    // passed by value, so the conversion does not alter the caller's screen coordinates.
    auto moveTo = [](CWnd* pWnd, CRect rectScreen) {
        if (pWnd->GetParent() != NULL)
            pWnd->GetParent()->ScreenToClient(rectScreen);
        pWnd->SetWindowPos(NULL, rectScreen.left, rectScreen.top, rectScreen.Width(), rectScreen.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    };
    moveTo(pBar, rect);
    if (pSlider != NULL)
    {
        moveTo(pSlider, rectSlider);
        pSlider->CheckEmptyContainer();
    }
}
