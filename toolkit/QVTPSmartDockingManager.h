// Smart docking markers of one frame. Only the state the docking utilities read is here
// so far (whether the markers show, which marker is under the cursor); the markers
// themselves come with the docking component.
#pragma once

#include <afx.h>

class CQVTPSmartDockingManager : public CObject
{
public:
    CQVTPSmartDockingManager() {}
    ~CQVTPSmartDockingManager() override {}

    BOOL IsShown() const { return m_bStarted && m_bShown; }
    // -1 none, 0-3 the frame-edge markers, 4-8 the central group (8 the centre).
    int GetHighlightedMarker() const { return m_nHighlightedMarker; }

    BOOL m_bStarted = FALSE;
    BOOL m_bShown = FALSE;
    BOOL m_bCentralGroupShown = FALSE;
    int m_nHighlightedMarker = -1;
};
