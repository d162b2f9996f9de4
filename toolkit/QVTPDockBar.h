// The dock bars along the frame edges that hold rows of control bars, and the auto-hide
// dock bars that hold the strips of auto-hidden panes. Declared with what the dock
// manager's layout asks of them; the control bars component completes them.
#pragma once

#include "QVTPBaseControlBar.h"

class CQVTPDockBar : public CQVTPBaseControlBar
{
    DECLARE_DYNAMIC(CQVTPDockBar)
public:
    CQVTPDockBar() {}
    // The rows take the rectangle (client coordinates of the dock bar).
    virtual void AdjustRowsToRect(CRect& /*rect*/) {}
    virtual void FitAllRows() {}
};

class CQVTPAutoHideDockBar : public CQVTPDockBar
{
    DECLARE_DYNAMIC(CQVTPAutoHideDockBar)
public:
    CQVTPAutoHideDockBar() {}
    // Room left free at the two ends of the strip for the strips of the neighbouring edges.
    void SetOffsetStart(int n) { m_nOffsetStart = n; }
    void SetOffsetEnd(int n) { m_nOffsetEnd = n; }
    int m_nOffsetStart = 0;
    int m_nOffsetEnd = 0;
};
