/*
 * Shows where a dragged bar or floating frame would land: as a rectangle, as a tab-shaped outline,
 * or as a temporary tab holding a dummy pane. StartDrag finds the dock manager, MoveDragFrame
 * picks one of these feedback forms on each mouse move, and EraseDragFrame ends the feedback.
 * Outlines are drawn by inversion, so the remembered rectangles and thickness must match what is
 * on screen for a second draw to remove it. When smart docking markers are shown, outline drawing
 * is skipped. m_nInsertedTabID is -1 whenever no tab preview is recorded.
 */
#include "QVTPDragFrameImpl.h"

#include "QVTPDockManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPWorkspace.h"

#include <afxframe.h>

#include <cstdlib>

IMPLEMENT_DYNAMIC(CQVTPDummyDockingControlBar, CQVTPDockingControlBar)

namespace {

// DrawDragRect inverts pixels, so drawing the same rectangle at the same thickness again restores
// the screen. A NULL lpRectLast means there is no earlier outline to remove.
void DrawOnDesktop(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast)
{
    CWnd* pDesktop = CWnd::GetDesktopWindow();
    // DCX_LOCKWINDOWUPDATE lets the outline be drawn even while window updates are locked, as they
    // are during a drag.
    CDC* pDC = pDesktop->GetDCEx(NULL, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (pDC == NULL)
        return;
    pDC->DrawDragRect(lpRect, size, lpRectLast, sizeLast);
    pDesktop->ReleaseDC(pDC);
}

// The system drag threshold, read once at start.
CSize DragThreshold() { return CSize(qvtpDragThresholds.cx, qvtpDragThresholds.cy); }

// The size a docked control bar floats at, or an empty size when it has none yet or is
// already in a floating frame.
CSize RecentFloatingSize(CWnd* pWnd)
{
    const CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, pWnd);
    // A wrong class, a NULL window and a bar that already floats all give the empty size, which
    // tells MoveDragFrame to keep the window's own size.
    if (pBar == NULL || pBar->GetParentMiniFrame() != NULL)
        return CSize(0, 0);
    return pBar->m_rectRecentFloat.Size();
}

} // namespace

// Every outline goes through this pointer, so a replacement has to keep the inverting behaviour:
// the erase code simply draws the same rectangle again with a NULL last rectangle.
void (*CQVTPDragFrameImpl::DrawOutline)(LPCRECT, SIZE, LPCRECT, SIZE) = &DrawOnDesktop;
BOOL CQVTPDragFrameImpl::TabsOnTop = FALSE;

CQVTPDragFrameImpl::CQVTPDragFrameImpl()
    : m_ptLast(0, 0), m_rectDrag(0, 0, 0, 0), m_rectExpectedDocked(0, 0, 0, 0), m_pFinalTargetBar(NULL),
      m_pWndPreviewTabbedPane(NULL), m_bTabPreviewErased(FALSE), m_bDragStarted(FALSE), m_nInsertedTabID(-1),
      m_nOldThickness(qvtpGlobalData.DragFrameWidth), m_pDockManager(NULL), m_pDraggedWnd(NULL), m_pTargetBar(NULL),
      m_bFrameTabDrawn(FALSE), m_pDummyPane(NULL)
{
}

CQVTPDragFrameImpl::~CQVTPDragFrameImpl()
{
    if (m_pDummyPane != NULL)
    {
        // The pane belongs to this object and is reused from drag to drag; its window has to go
        // before the C++ object does.
        if (m_pDummyPane->GetSafeHwnd() != NULL)
            m_pDummyPane->DestroyWindow();
        delete m_pDummyPane;
    }
}

// Without a dock manager the answer is FALSE, which selects the drawn outlines.
BOOL CQVTPDragFrameImpl::SmartShown() const
{
    const CQVTPSmartDockingManager* pSD = m_pDockManager != NULL ? m_pDockManager->GetSmartDockingManager() : NULL;
    return pSD != NULL && pSD->IsShown();
}

// Only the fields are cleared: nothing is erased from the screen and no preview tab is removed, so
// EraseDragFrame with bReset has to come first if feedback is showing. The dragged window, dock
// manager and dummy pane are kept.
void CQVTPDragFrameImpl::ResetState()
{
    m_ptLast = CPoint(-1, -1);
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
    m_pFinalTargetBar = NULL;
    m_pWndPreviewTabbedPane = NULL;
    m_bTabPreviewErased = FALSE;
    m_bDragStarted = FALSE;
    m_nInsertedTabID = -1;
}

void CQVTPDragFrameImpl::StartDrag(CWnd* pDragged)
{
    m_pDraggedWnd = pDragged;
    // If no dock site is found this stays NULL, and MoveDragFrame and EraseDragFrame then do
    // nothing.
    m_pDockManager = NULL;
    if (pDragged == NULL)
        return;
    CWnd* pSite = NULL;
    if (pDragged->IsKindOf(RUNTIME_CLASS(CQVTPMiniFrameWnd)))
        pSite = CWnd::FromHandle(static_cast<CQVTPMiniFrameWnd*>(pDragged)->m_hDockSite);
    else if (pDragged->IsKindOf(RUNTIME_CLASS(CQVTPBaseControlBar)))
    {
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(pDragged);
        CQVTPMiniFrameWnd* pMini = pBar->GetParentMiniFrame();
        // A bar inside a floating frame docks to that frame's site; otherwise its own dock site is
        // used.
        pSite = pMini != NULL ? CWnd::FromHandle(pMini->m_hDockSite) : pBar->GetDockSite();
    }
    if (pSite != NULL && pSite->GetSafeHwnd() != NULL)
        m_pDockManager = qvtpGlobalUtils.FindDockManager(pSite);
    // Moves are measured from where the drag began.
    m_ptLast = CQVTPInputSource::Get().GetCursorPos();
}

// Creates the hidden pane on first use and later returns the same one. A failed attempt leaves
// m_pDummyPane NULL, so the next call tries again.
BOOL CQVTPDragFrameImpl::CreateDummyPane()
{
    if (m_pDummyPane != NULL)
        return m_pDummyPane->GetSafeHwnd() != NULL;
    CFrameWnd* pTop = g_pQVTPForcedTopFrame != NULL ? g_pQVTPForcedTopFrame
                                                    : (m_pDraggedWnd != NULL ? m_pDraggedWnd->GetTopLevelFrame() : NULL);
    if (pTop == NULL || pTop->GetSafeHwnd() == NULL)
        return FALSE;
    CQVTPDummyDockingControlBar* pPane = new CQVTPDummyDockingControlBar;
    pPane->m_dwBarStyle |= 0x20;
    if (!pPane->CreateEx(0, EnsureWindowClass(_T("QVTPDummyPane")), _T(""), WS_CHILD, 0, 0, 0, 0,
                         pTop->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(-2))))
    {
        // No dummy pane, no real preview tab: the tab outline stands in.
        delete pPane;
        return FALSE;
    }
    m_pDummyPane = pPane;
    return TRUE;
}

BOOL CQVTPDragFrameImpl::CanShowRealTab(CQVTPBaseControlBar* pTarget) const
{
    if (pTarget == NULL || !pTarget->IsKindOf(RUNTIME_CLASS(CQVTPBaseTabbedBar)))
        return FALSE;
    const CQVTPBaseTabbedBar* pTabbed = static_cast<const CQVTPBaseTabbedBar*>(pTarget);
    // A real tab needs a visible tab strip. With one visible tab and single tabs hidden, 1 > 1
    // fails and an outline is used; with two tabs, or with single tabs not hidden, the test
    // passes.
    return pTabbed->GetVisibleTabsNum() > (pTabbed->IsHideSingleTab() ? 1 : 0);
}

void CQVTPDragFrameImpl::DrawDragFrame(LPCRECT lpRectOld, LPCRECT lpRectNew, BOOL bFirst, int nWidth, int nOldWidth)
{
    if (SmartShown())
        return; // the place marker shows the rectangle
    DrawOutline(lpRectNew, CSize(nWidth, nWidth), bFirst ? NULL : lpRectOld, CSize(nOldWidth, nOldWidth));
}

void CQVTPDragFrameImpl::MoveDragFrame(BOOL bForce)
{
    m_pFinalTargetBar = NULL;
    if (m_pDraggedWnd == NULL || m_pDockManager == NULL)
        return;
    if (m_pDummyPane == NULL)
        CreateDummyPane();

    const CPoint pt = CQVTPInputSource::Get().GetCursorPos();
    const int dx = pt.x - m_ptLast.x;
    const int dy = pt.y - m_ptLast.y;
    // An empty m_rectDrag means the drag has not begun yet. With a threshold of 4 by 4, a move of
    // (3, 2) is ignored but (4, 0) starts the drag; after that even a one-pixel move gets through.
    if (std::abs(dx) < DragThreshold().cx && std::abs(dy) < DragThreshold().cy && m_rectDrag.IsRectEmpty() &&
        !bForce)
        return;

    m_bDragStarted = TRUE;
    m_pDockManager->LockUpdate(TRUE);

    // CalcFrameDockRect below overwrites m_rectExpectedDocked, so the rectangle now on screen has
    // to be saved first for erasing.
    CRect rectErase = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
    BOOL bFirst = FALSE;
    if (m_rectDrag.IsRectEmpty())
    {
        m_pDraggedWnd->GetWindowRect(m_rectDrag);
        if (!m_pDraggedWnd->IsKindOf(RUNTIME_CLASS(CQVTPMiniFrameWnd)))
        {
            // A docked bar is outlined at the size it will float at, not at its docked size.
            const CSize sizeFloat = RecentFloatingSize(m_pDraggedWnd);
            if (sizeFloat.cx > 0 && sizeFloat.cy > 0)
                m_rectDrag = CRect(m_rectDrag.TopLeft(), sizeFloat);
            // Switching to the floating size can leave the cursor outside the rectangle. With left
            // at 100, width 200 and the cursor at x 400, left moves to 395.
            if (!m_rectDrag.PtInRect(pt))
                m_rectDrag.OffsetRect(pt.x - 5 - m_rectDrag.left, 0);
        }
        bFirst = TRUE;
    }

    CQVTPBaseControlBar* pOldTarget = m_pTargetBar;
    BOOL bTab = FALSE;
    m_pDockManager->CalcFrameDockRect(m_pDraggedWnd, pt, m_rectExpectedDocked, bTab, m_pTargetBar);

    // The preview goes when the target changes or the cursor leaves the tab area. No rectangle was
    // on screen beside it, so bFirst keeps the next draw from inverting a stale one.
    if (m_nInsertedTabID != -1 && (m_pTargetBar != pOldTarget || !bTab))
    {
        RemoveTabPreview(pOldTarget);
        bFirst = TRUE;
    }

    const BOOL bDockable = m_pDraggedWnd->IsKindOf(RUNTIME_CLASS(CQVTPMiniFrameWnd)) ||
                           !m_pDraggedWnd->IsKindOf(RUNTIME_CLASS(CQVTPBaseControlBar)) ||
                           static_cast<CQVTPBaseControlBar*>(m_pDraggedWnd)->IsDockablePane();
    if (m_pTargetBar != NULL && bDockable && bTab)
    {
        if (CanShowRealTab(m_pTargetBar) && m_pDummyPane != NULL)
        {
            // While the same target stays under the cursor, PlaceTabPreview returns early and the
            // existing tab is kept.
            PlaceTabPreview(m_pTargetBar, bFirst);
            return;
        }
        if (m_nInsertedTabID == -1)
        {
            // Passing bFirst as TRUE draws the old rectangle alone, which inverts it away before
            // the tab shape appears.
            if (!bFirst)
                DrawDragFrame(rectErase, rectErase, TRUE, m_nOldThickness, m_nOldThickness);
            DrawTabbedDragFrame(m_pTargetBar, FALSE);
            // Here 1 only marks that a preview exists; it is not a tab index. m_bFrameTabDrawn
            // tells RemoveTabPreview which kind it has to undo.
            m_nInsertedTabID = 1;
        }
        return;
    }

    // The tab branches return without updating m_ptLast, so the first move after a tab preview
    // carries the whole distance travelled meanwhile.
    m_rectDrag.OffsetRect(dx, dy);
    m_ptLast = pt;
    const int nWidth = m_rectExpectedDocked.IsRectEmpty() ? qvtpGlobalData.DragFrameWidth : qvtpGlobalData.DragFrameWidth2;
    // Puts the cursor at the middle of the width, 5 pixels below the top. A rectangle with left
    // 100, right 300 and top 50, and the cursor at (500, 80), shifts by (300, 25) to left 400 and
    // top 75.
    if (m_rectExpectedDocked.IsRectEmpty() && !m_rectDrag.PtInRect(pt))
        m_rectDrag.OffsetRect(pt.x - (m_rectDrag.left + m_rectDrag.right) / 2, pt.y - 5 - m_rectDrag.top);
    const CRect rectOutline = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
    if (SmartShown() && m_rectExpectedDocked.IsRectEmpty())
        return;
    DrawDragFrame(rectErase, rectOutline, bFirst, nWidth, m_nOldThickness);
    // The next erase must use the thickness just drawn, which differs between floating and docked
    // outlines.
    m_nOldThickness = nWidth;
}

void CQVTPDragFrameImpl::EraseDragFrame(BOOL bReset)
{
    if (m_pDockManager == NULL)
        return;
    const BOOL bSmart = SmartShown();
    if (m_nInsertedTabID != -1)
        m_bTabPreviewErased = TRUE;
    else if (!bSmart && m_bDragStarted)
    {
        // This is the same choice MoveDragFrame makes when drawing, so the redraw cancels the
        // outline on screen.
        const CRect rect = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
        DrawOutline(rect, CSize(m_nOldThickness, m_nOldThickness), NULL, CSize(m_nOldThickness, m_nOldThickness));
    }
    if (bReset)
    {
        RemoveTabPreview(NULL);
        m_rectDrag.SetRectEmpty();
        m_rectExpectedDocked.SetRectEmpty();
        // The last target survives here for use after the drag, until the next MoveDragFrame or
        // ResetState clears it.
        m_pFinalTargetBar = m_pTargetBar;
        m_pTargetBar = NULL;
    }
    m_bDragStarted = FALSE;
    if (!bSmart)
        m_pDockManager->LockUpdate(FALSE);
}

// Drawing and erasing run the same code; bErase only sets the flag. The shape is worked out afresh
// each time, so the pane's rectangle and TabsOnTop must not change between the two calls.
void CQVTPDragFrameImpl::DrawTabbedDragFrame(CQVTPBaseControlBar* pPane, BOOL bErase)
{
    if (pPane == NULL || pPane->GetSafeHwnd() == NULL)
        return;
    CRect rectBody;
    pPane->GetWindowRect(rectBody);
    const int h = qvtpGlobalData.TextHeight;
    CRect rectTab;
    if (TabsOnTop)
    {
        rectBody.top += h;
        rectTab.SetRect(rectBody.left + 10, rectBody.top - h, rectBody.left + 50, rectBody.top);
    }
    else
    {
        rectBody.bottom -= h;
        rectTab.SetRect(rectBody.left + 10, rectBody.bottom, rectBody.left + 50, rectBody.bottom + h);
    }
    // Keeps the tab inside a narrow pane: for a pane 40 wide, the tab's right edge moves from 50
    // to 33.
    if (rectTab.right >= rectBody.right)
        rectTab.right = rectBody.right - 7;
    m_bFrameTabDrawn = !bErase;
    if (SmartShown())
        return; // the place marker shows the tab shape
    const int w = qvtpGlobalData.DragFrameWidth2;
    const CSize size(w, w);
    // The joint spans the seam between body and tab, so its frame cancels that line out.
    const int seam = TabsOnTop ? rectBody.top : rectBody.bottom;
    // For a seam at y 80 and w 4, the joint runs from 76 to 84. Its top edge covers the body's
    // bottom border and its bottom edge covers the tab's top border, so both are inverted back.
    const CRect rectJoint(rectTab.left + w, seam - w, rectTab.right - w, seam + w);
    DrawOutline(rectTab, size, NULL, size);
    DrawOutline(rectBody, size, NULL, size);
    DrawOutline(rectJoint, size, NULL, size);
}

// m_pDraggedWnd must be set, since the tab's caption is read from it. The call does nothing if a
// preview is already recorded.
void CQVTPDragFrameImpl::PlaceTabPreview(CQVTPBaseControlBar* pTabbedPane, BOOL bNoErase)
{
    if (m_nInsertedTabID != -1 || pTabbedPane == NULL || !pTabbedPane->IsKindOf(RUNTIME_CLASS(CQVTPBaseTabbedBar)))
        return;
    if (!CreateDummyPane())
        return;
    if (!bNoErase && !SmartShown() && m_bDragStarted)
    {
        const CRect rect = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
        DrawOutline(rect, CSize(m_nOldThickness, m_nOldThickness), NULL, CSize(m_nOldThickness, m_nOldThickness));
    }
    CString strCaption;
    CWnd* pCaptionWnd = m_pDraggedWnd;
    // A frame that can hold several bars but shows just one lends the tab that bar's caption.
    if (m_pDraggedWnd->IsKindOf(RUNTIME_CLASS(CQVTPMultiMiniFrameWnd)))
    {
        CWnd* pSingle = static_cast<CQVTPMiniFrameWnd*>(m_pDraggedWnd)->GetSingleVisibleBar();
        if (pSingle != NULL)
            pCaptionWnd = pSingle;
    }
    pCaptionWnd->GetWindowText(strCaption);
    const int nTab = static_cast<CQVTPBaseTabbedBar*>(pTabbedPane)->AddTab(m_pDummyPane, strCaption);
    if (nTab < 0)
        return;
    // The tab now stands for the dragged window; RemoveTabPreview shows it again without
    // activating it.
    if (SmartShown())
        m_pDraggedWnd->ShowWindow(SW_HIDE);
    m_nInsertedTabID = nTab;
    m_pWndPreviewTabbedPane = pTabbedPane;
}

void CQVTPDragFrameImpl::RemoveTabPreview(CQVTPBaseControlBar* pPane)
{
    // NULL means the pane recorded when the preview was placed.
    if (pPane == NULL)
        pPane = m_pWndPreviewTabbedPane;
    if (pPane == NULL)
    {
        m_nInsertedTabID = -1;
        return;
    }
    if (m_nInsertedTabID != -1)
    {
        const BOOL bSmart = SmartShown();
        if (pPane->IsKindOf(RUNTIME_CLASS(CQVTPBaseTabbedBar)) && !m_bFrameTabDrawn && m_pDummyPane != NULL &&
            m_pDummyPane->GetSafeHwnd() != NULL)
        {
            CQVTPBaseTabbedBar* pTabbed = static_cast<CQVTPBaseTabbedBar*>(pPane);
            m_pDummyPane->ShowWindow(SW_HIDE);
            // Updates are unlocked around the tab removal so that the tabbed bar can repaint, then
            // locked again because the drag may go on.
            const BOOL bWasLocked = !bSmart && m_pDockManager != NULL && m_pDockManager->IsUpdateLocked();
            if (bWasLocked)
                m_pDockManager->LockUpdate(FALSE);
            // The stored index is trusted only if it still holds the dummy pane, so a real tab
            // that has moved into that position is not removed.
            if (pTabbed->GetTabWnd(m_nInsertedTabID) == m_pDummyPane)
                pTabbed->RemoveTab(m_nInsertedTabID);
            if (bWasLocked)
                m_pDockManager->LockUpdate(TRUE);
        }
        else
            DrawTabbedDragFrame(pPane, TRUE);
        if (bSmart && m_pDraggedWnd != NULL)
            m_pDraggedWnd->ShowWindow(SW_SHOWNOACTIVATE);
    }
    m_nInsertedTabID = -1;
    m_pWndPreviewTabbedPane = NULL;
}

// Shows a tab preview on a given bar without any cursor test. A docking bar without a visible tab
// strip gets the outline, and only when no preview is recorded yet.
void CQVTPDragFrameImpl::ShowDockPreview(CQVTPBaseControlBar* pTarget)
{
    if (CanShowRealTab(pTarget))
    {
        m_pTargetBar = pTarget;
        PlaceTabPreview(pTarget, TRUE);
    }
    else if (m_nInsertedTabID == -1 && pTarget != NULL && pTarget->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
    {
        DrawTabbedDragFrame(pTarget, FALSE);
        m_pTargetBar = pTarget;
        // Recording the pane lets RemoveTabPreview(NULL) find the outline and draw it again to
        // erase it.
        m_pWndPreviewTabbedPane = pTarget;
        m_nInsertedTabID = 1;
    }
}
