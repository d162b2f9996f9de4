// The strip of buttons for auto-hidden panes that sits in an auto-hide dock bar. Declared
// with what the dock manager needs (creation, adding a pane); the panes component paints
// its buttons and slides the panes.
#pragma once

#include <vector>

#include "QVTPControlBar.h"

class CQVTPDockingControlBar;

class CQVTPAutoHideToolBar : public CQVTPControlBar
{
    DECLARE_DYNCREATE(CQVTPAutoHideToolBar)
public:
    CQVTPAutoHideToolBar() {}

    // A child window of the parent (the frame) with a control id.
    virtual BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParent, UINT nID);
    // A pane joins the strip on an edge.
    virtual void AddAutoHideWindow(CQVTPDockingControlBar* pPane, DWORD dwAlignment);
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    CQVTPDockingControlBar* GetPane(int nIndex) const { return m_panes[static_cast<size_t>(nIndex)].first; }
    DWORD GetPaneAlignment(int nIndex) const { return m_panes[static_cast<size_t>(nIndex)].second; }

private:
    std::vector<std::pair<CQVTPDockingControlBar*, DWORD>> m_panes;
};
