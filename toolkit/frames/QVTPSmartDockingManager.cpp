/*
 * Runs the docking markers shown while a pane is dragged over a frame: four at the frame's edges,
 * a central group over the target pane, and a window that previews the place. Create builds them
 * once for a frame; each drag is then bracketed by Start and Stop, and most calls between do
 * nothing unless a drag is started. OnMouseMove picks the marker under the pointer, and
 * ShowPlaceAt previews a place only while one is picked. The frame's rectangle comes from
 * OnFramePosChanged, which must have run before Start for the markers to be placed rightly.
 */
#include "QVTPSmartDockingManager.h"

#include "QVTPDockingControlBar.h"
#include "QVTPMiniFrameWnd.h"

namespace
{
// Makes a T, or an object of an application's class when that class derives from pBase. The caller
// owns the result.
template <class T> T* CreateFromClass(CRuntimeClass* pClass, CRuntimeClass* pBase)
{
    if (pClass == NULL)
        return new T;
    CObject* pObject = pClass->CreateObject();
    if (pObject != NULL && pObject->IsKindOf(pBase))
        return static_cast<T*>(pObject);
    delete pObject; // not a marker class: the toolkit's own stands in
    return new T;
}
} // namespace

CQVTPSmartDockingManager::~CQVTPSmartDockingManager()
{
    Destroy();
}

// Markers 0 to 3 at the frame and 4 to 7 in the central group share one order of edges: 6 gives 6
// % 4 = 2, the top. The centre marker, 8, has no edge and gives 0, as does any index out of range.
DWORD CQVTPSmartDockingManager::EdgeOf(int nIndex)
{
    static const DWORD edges[4] = {0x1000, 0x4000, 0x2000, 0x8000}; // left, right, top, bottom
    return nIndex >= 0 && nIndex < 8 ? edges[nIndex % 4] : 0;
}

// May be called again for another frame, as the former set is destroyed first.
void CQVTPSmartDockingManager::Create(CWnd* pFrame, CRuntimeClass* pMarkerClass, CRuntimeClass* pCentralGroupClass)
{
    Destroy();
    m_pCentralGroup = CreateFromClass<CQVTPSDCentralGroup>(pCentralGroupClass, RUNTIME_CLASS(CQVTPSDCentralGroup));
    for (int i = 0; i < 4; i++)
    {
        m_pMarkers[i] = CreateFromClass<CQVTPSmartDockingMarker>(pMarkerClass, RUNTIME_CLASS(CQVTPSmartDockingMarker));
        m_pMarkers[i]->Create(i, pFrame);
    }
    m_pCentralGroup->Create(pFrame);
    // Fetched only after the group has been created. These pointers are borrowed from it, whereas
    // the first four markers belong to this object.
    for (int i = 4; i < MarkerCount; i++)
        m_pMarkers[i] = m_pCentralGroup->GetMarker(i);
    m_pFrame = pFrame;
    m_wndPlaceMarker.Create(pFrame);
    m_bCreated = TRUE;
}

void CQVTPSmartDockingManager::Destroy()
{
    if (!m_bCreated)
        return;
    // Must come first: Stop still uses the markers, the group and the place window.
    Stop();
    for (int i = 0; i < 4; i++)
    {
        delete m_pMarkers[i];
        m_pMarkers[i] = NULL;
    }
    // Only forgotten, not deleted, because they were taken from the central group.
    for (int i = 4; i < MarkerCount; i++)
        m_pMarkers[i] = NULL;
    if (m_pCentralGroup != NULL)
    {
        m_pCentralGroup->Destroy();
        delete m_pCentralGroup;
        m_pCentralGroup = NULL;
    }
    if (m_wndPlaceMarker.GetSafeHwnd() != NULL)
        m_wndPlaceMarker.DestroyWindow();
    m_bCreated = FALSE;
}

void CQVTPSmartDockingManager::Start(CWnd* pDraggedWnd)
{
    if (!m_bCreated || m_bStarted)
        return;
    m_pDraggedWnd = pDraggedWnd;
    m_nHighlightedMarker = -1;
    // Every edge is allowed unless the dragged window is a mini frame holding a docking pane,
    // whose own enabled alignment then counts.
    m_dwAllowedAlignment = AllAlignments;
    if (CQVTPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, pDraggedWnd))
    {
        if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pMiniFrame->GetControlBar()))
            m_dwAllowedAlignment = pPane->GetEnabledAlignment();
    }
    for (int i = 0; i < 4; i++)
    {
        // Edges that are not allowed are placed too, but only the allowed ones are shown here.
        m_pMarkers[i]->AdjustPos(m_rectFrame.left, m_rectFrame.top, m_rectFrame.right, m_rectFrame.bottom);
        if (m_dwAllowedAlignment & EdgeOf(i))
            m_pMarkers[i]->Show(TRUE);
    }
    m_bShown = TRUE;
    m_bCentralGroupShown = FALSE;
    m_bStarted = TRUE;
}

void CQVTPSmartDockingManager::Stop()
{
    if (!m_bStarted)
        return;
    m_nHighlightedMarker = -1;
    m_wndPlaceMarker.Hide();
    for (int i = 0; i < 4; i++)
        m_pMarkers[i]->Show(FALSE);
    if (m_pCentralGroup != NULL)
        m_pCentralGroup->Show(FALSE);
    m_bStarted = FALSE;
}

// Only asks the dragged window to give up its drag; the markers stay until Stop is called.
void CQVTPSmartDockingManager::Cancel()
{
    if (m_bStarted && m_pDraggedWnd != NULL && m_pDraggedWnd->GetSafeHwnd() != NULL)
        m_pDraggedWnd->SendMessage(WM_CANCELMODE);
}

void CQVTPSmartDockingManager::OnFramePosChanged(const CRect& rectClient)
{
    // Kept in screen coordinates even when no drag is running, so that the next Start finds it.
    m_rectFrame = rectClient;
    if (m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL)
        m_pFrame->ClientToScreen(m_rectFrame);
    if (!m_bStarted)
        return;
    for (int i = 0; i < 4; i++)
    {
        m_pMarkers[i]->AdjustPos(m_rectFrame.left, m_rectFrame.top, m_rectFrame.right, m_rectFrame.bottom);
        m_pMarkers[i]->Show(TRUE);
    }
    if (m_pCentralGroup != NULL)
        m_pCentralGroup->AdjustPos(m_rectFrame.left, m_rectFrame.top, m_rectFrame.right, m_rectFrame.bottom);
}

void CQVTPSmartDockingManager::ShowMarkers(BOOL bShow)
{
    // Made exactly TRUE or FALSE, since it is compared with the stored flag: a 2 would differ from
    // TRUE.
    bShow = bShow ? TRUE : FALSE;
    if (!m_bStarted || m_bShown == bShow)
        return;
    m_bShown = bShow;
    // m_bCentralGroupShown is left alone, so showing the markers again brings the group back if it
    // was out before.
    if (m_bCentralGroupShown && m_pCentralGroup != NULL)
        m_pCentralGroup->Show(bShow);
    for (int i = 0; i < 4; i++)
        if (m_dwAllowedAlignment & EdgeOf(i))
            m_pMarkers[i]->Show(bShow);
    if (!bShow && !m_wndPlaceMarker.m_bTabShape)
        m_wndPlaceMarker.Hide();
}

// Sets the four edge markers of the group and draws it once at the end. The centre marker is not
// touched, and the group must exist.
void CQVTPSmartDockingManager::EnableCentralMarkers(DWORD dwAllowedAlignment)
{
    for (int i = 4; i < 8; i++)
        m_pCentralGroup->ShowMarker(i, (dwAllowedAlignment & EdgeOf(i)) != 0, FALSE);
    m_pCentralGroup->Redraw();
}

void CQVTPSmartDockingManager::ShowCentralGroup(BOOL bShow, DWORD dwAllowedAlignment)
{
    bShow = bShow ? TRUE : FALSE;
    if (m_bStarted && m_pCentralGroup != NULL && m_bShown && m_bCentralGroupShown != bShow)
    {
        EnableCentralMarkers(dwAllowedAlignment);
        m_pCentralGroup->Show(bShow);
    }
    // Recorded even while the markers are hidden, so ShowMarkers(TRUE) then shows the group or
    // leaves it away accordingly.
    m_bCentralGroupShown = bShow;
}

void CQVTPSmartDockingManager::MoveCentralGroup(const CRect& rectTarget, int nCentreMode, DWORD dwAllowedAlignment)
{
    if (!m_bStarted || m_pCentralGroup == NULL)
        return;
    CRect rectGroup;
    m_pCentralGroup->GetWindowRect(rectGroup);
    if (rectGroup == rectTarget)
        return;
    EnableCentralMarkers(dwAllowedAlignment);
    // The group has moved under the pointer, so the old pick no longer holds; the next OnMouseMove
    // finds a new one.
    if (m_pCentralGroup->AdjustPos(rectTarget.left, rectTarget.top, rectTarget.right, rectTarget.bottom, nCentreMode))
        m_nHighlightedMarker = -1;
}

void CQVTPSmartDockingManager::OnMouseMove(CPoint pt)
{
    if (!m_bStarted)
        return;
    m_nHighlightedMarker = -1;
    // The central group lies over the frame edges' markers: it is asked first.
    for (int i = MarkerCount - 1; i >= 0; i--)
    {
        CQVTPSmartDockingMarker* pMarker = m_pMarkers[i];
        if (pMarker == NULL)
            continue;
        // The centre marker counts only while the group shows it; otherwise a point there can
        // still hit another marker.
        const BOOL bOffered = i != 8 || (m_pCentralGroup != NULL && m_pCentralGroup->m_bCentreShown);
        // The first hit wins. The loop still runs to its end, so that each remaining marker drops
        // its highlight.
        const BOOL bHit = m_nHighlightedMarker == -1 && bOffered && pMarker->IsPtIn(pt);
        if (bHit)
            m_nHighlightedMarker = i;
        pMarker->Highlight(bHit);
    }
}

void CQVTPSmartDockingManager::HideHighlight()
{
    if (m_bStarted)
        m_wndPlaceMarker.Hide();
}

void CQVTPSmartDockingManager::ShowPlaceAt(const CRect& rect)
{
    if (m_bStarted && m_bShown && m_nHighlightedMarker != -1)
        m_wndPlaceMarker.ShowAt(rect);
}

int CQVTPSmartDockingManager::ShowTabbedPlaceAt(const CRect& rect, int nTabLeft, int nTabWidth, int nTabHeight)
{
    if (!m_bStarted)
        return nTabWidth;
    // The tab hangs under the body unless the panes' tabs are at the top.
    CRect rectTab(nTabLeft, rect.bottom, nTabLeft + nTabWidth, rect.bottom + nTabHeight);
    // For a body from 100 to 300 and a tab 20 high, the tab spans 80 to 100 at the top, or 300 to
    // 320 below.
    if (CQVTPSDPlaceMarkerWnd::TabsOnTop)
        rectTab = CRect(nTabLeft, rect.top - nTabHeight, nTabLeft + nTabWidth, rect.top);
    m_wndPlaceMarker.ShowTabShape(rect, rectTab);
    return TRUE;
}
