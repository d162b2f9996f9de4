// The smart docking guides of one frame: four markers at the edges of the frame's client
// area, the central group over the pane under the cursor, and the shaded preview of where a
// dragged pane would dock. The frame's dock manager owns one and drives it during a drag.
#ifndef VORNA_TOOLKIT_QVTPSMARTDOCKINGMANAGER_H
#define VORNA_TOOLKIT_QVTPSMARTDOCKINGMANAGER_H

#include "QVTPSmartDockingMarker.h"

class CQVTPSmartDockingManager : public CObject
{
public:
    // Marker indexes: 0-3 the frame-edge markers (left, right, top, bottom), 4-7 the central
    // group's side markers in the same order, 8 its centre (tab onto the pane).
    enum
    {
        MarkerCount = 9,
        AllAlignments = 0xF000
    };

    CQVTPSmartDockingManager() {}
    ~CQVTPSmartDockingManager() override;

    // Makes the markers for the frame from the given classes (null: the toolkit's own).
    void Create(CWnd* pFrame, CRuntimeClass* pMarkerClass = NULL, CRuntimeClass* pCentralGroupClass = NULL);
    void Destroy();
    // A drag of the window begins: the frame-edge markers of the edges it may dock to show.
    void Start(CWnd* pDraggedWnd);
    void Stop();
    // Ends the drag from outside.
    void Cancel();

    BOOL IsCreated() const { return m_bCreated; }
    BOOL IsStarted() const { return m_bStarted; }
    BOOL IsShown() const { return m_bStarted && m_bShown; }
    BOOL IsCentralGroupShown() const { return m_bCentralGroupShown; }
    // -1 none, else the marker index.
    int GetHighlightedMarker() const { return m_nHighlightedMarker; }
    DWORD GetAllowedAlignment() const { return m_dwAllowedAlignment; }
    CQVTPSmartDockingMarker* GetMarker(int nIndex) const
    {
        return nIndex >= 0 && nIndex < MarkerCount ? m_pMarkers[nIndex] : NULL;
    }
    CQVTPSDCentralGroup* GetCentralGroup() const { return m_pCentralGroup; }
    CQVTPSDPlaceMarkerWnd& GetPlaceMarker() { return m_wndPlaceMarker; }
    const CRect& GetFrameRect() const { return m_rectFrame; }

    // The frame's client area moved (frame client coordinates).
    void OnFramePosChanged(const CRect& rectClient);
    void ShowMarkers(BOOL bShow);
    void ShowCentralGroup(BOOL bShow, DWORD dwAllowedAlignment = AllAlignments);
    // Centres the group over the target (screen); nCentreMode as the group's AdjustPos.
    void MoveCentralGroup(const CRect& rectTarget, int nCentreMode = -1, DWORD dwAllowedAlignment = AllAlignments);
    // Highlights the marker under the point (screen), the centre first, the frame edges last.
    void OnMouseMove(CPoint pt);
    void HideHighlight();
    void ShowPlaceAt(const CRect& rect);
    // Shades the rectangle with a tab; the tab's width when no drag runs.
    int ShowTabbedPlaceAt(const CRect& rect, int nTabLeft, int nTabWidth, int nTabHeight);

    BOOL m_bStarted = FALSE;
    BOOL m_bShown = FALSE;
    BOOL m_bCentralGroupShown = FALSE;
    int m_nHighlightedMarker = -1;

protected:
    void EnableCentralMarkers(DWORD dwAllowedAlignment);
    // The alignment bit of a frame-edge or central side marker.
    static DWORD EdgeOf(int nIndex);

    CWnd* m_pFrame = NULL;
    CWnd* m_pDraggedWnd = NULL;
    CRect m_rectFrame;
    CQVTPSDPlaceMarkerWnd m_wndPlaceMarker;
    // 0-3 owned; 4-8 belong to the central group.
    CQVTPSmartDockingMarker* m_pMarkers[MarkerCount] = {};
    CQVTPSDCentralGroup* m_pCentralGroup = NULL;
    BOOL m_bCreated = FALSE;
    DWORD m_dwAllowedAlignment = AllAlignments;
};

#endif  // VORNA_TOOLKIT_QVTPSMARTDOCKINGMANAGER_H
