// The bars a dock manager finds by control id, looked up many at a time. FindBarByID walks
// every list of the dock manager for one id; a layout load asks it once per saved pane. The
// index walks the same lists in the same order once and keeps, for every id, the bar the
// walk meets first, so each look-up answers what FindBarByID would answer while no bar joins,
// leaves or changes its id. Bodies in toolkit/frames/QVTPBarIdIndex.cpp.
#ifndef VORNA_TOOLKIT_QVTPBARIDINDEX_H
#define VORNA_TOOLKIT_QVTPBARIDINDEX_H

#include <afxwin.h>

#include <functional>
#include <unordered_map>

class CQVTPBaseControlBar;
class CQVTPDockManager;

class CQVTPBarIdIndex
{
public:
    CQVTPBarIdIndex(const CQVTPDockManager& manager, BOOL bSearchMiniFrames);

    CQVTPBaseControlBar* Find(UINT nID) const;

    // Every bar of the dock manager that has a window, with its id, in FindBarByID's order:
    // the auto-hidden panes (a slider stands for its first pane), the bars of the frame, each
    // followed by the bars of its rows (a dock bar), its bands (a rebar) or its tabs (a
    // tabbed pane), then the floating frames' bars and the floating-bar registry (which names
    // every pane of a frame several panes share). The visitor answers TRUE to stop.
    using Visitor = std::function<BOOL(CQVTPBaseControlBar* pBar, UINT nID)>;
    static void VisitBars(const CQVTPDockManager& manager, BOOL bSearchMiniFrames, const Visitor& visit);

private:
    std::unordered_map<UINT, CQVTPBaseControlBar*> m_bars;
};

#endif  // VORNA_TOOLKIT_QVTPBARIDINDEX_H
