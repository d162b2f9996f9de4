/*
 * Finds control bars by their command id for one dock manager. VisitBars walks the manager's bars
 * in a fixed order, from auto-hidden panes through docked bars and the bars nested in them to
 * floating ones, and hands each with its id to a visitor that can stop the walk by returning TRUE.
 * The constructor uses that walk once to fill a map, and Find then only looks up. When several
 * bars share an id the first one met wins, so the order of the walk decides the answer. The map is
 * not updated here when bars are added or removed later.
 */
#include "QVTPBarIdIndex.h"

#include "QVTPBaseControlBar.h"
#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPReBar.h"
#include "QVTPSlider.h"
#include "QVTPTabbedControlBar.h"

#include <unordered_set>

namespace
{
// A bar the search can name: it has a window.
BOOL Visit(CQVTPBaseControlBar* pBar, const CQVTPBarIdIndex::Visitor& visit)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return FALSE;
    return visit(pBar, static_cast<UINT>(pBar->GetDlgCtrlID()));
}

// The bands of a rebar: for each id the first child window with it (the one the dialog-item
// look-up finds), when that window is a bar.
BOOL VisitBands(CWnd* pReBar, const CQVTPBarIdIndex::Visitor& visit)
{
    std::unordered_set<UINT> seen;
    for (HWND hChild = ::GetWindow(pReBar->m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        const UINT nID = static_cast<UINT>(::GetDlgCtrlID(hChild));
        // The id is marked as seen even if its window is not a bar. With a plain button and then a
        // bar both using id 5, neither is visited, because the look-up by id would stop at the
        // button.
        if (!seen.insert(nID).second)
            continue;
        // The permanent map makes no temporary wrappers: a child without a C++ object of its own
        // gives NULL and is passed over.
        if (CQVTPBaseControlBar* pBand = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, CWnd::FromHandlePermanent(hChild)))
            if (visit(pBand, nID))
                return TRUE;
    }
    return FALSE;
}

// Goes row by row, visiting each bar before the bands inside it, and returns TRUE as soon as the
// visitor does.
BOOL VisitDockBar(CQVTPDockBar* pDockBar, const CQVTPBarIdIndex::Visitor& visit)
{
    for (int iRow = 0; iRow < pDockBar->GetRowCount(); ++iRow)
    {
        const CQVTPDockBarRow* pRow = pDockBar->GetRow(iRow);
        if (pRow == NULL)
            continue;
        for (int i = 0; i < pRow->GetBarCount(); ++i)
        {
            CQVTPControlBar* pBar = pRow->GetBar(i);
            // VisitBands reads the window handle directly, so a bar without a window must not
            // reach it.
            if (pBar->GetSafeHwnd() == NULL)
                continue;
            if (Visit(pBar, visit))
                return TRUE;
            if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPReBar)) && VisitBands(pBar, visit))
                return TRUE;
        }
    }
    return FALSE;
}
} // namespace

void CQVTPBarIdIndex::VisitBars(const CQVTPDockManager& manager, BOOL bSearchMiniFrames, const Visitor& visit)
{
    // Auto-hidden panes first: a slider stands for its pane.
    const CObList& lstAutoHide = manager.GetAutoHideBars();
    for (POSITION pos = lstAutoHide.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = lstAutoHide.GetNext(pos);
        CQVTPBaseControlBar* pBar = pObj->IsKindOf(RUNTIME_CLASS(CQVTPSlider))
                                        ? static_cast<CQVTPSlider*>(pObj)->GetFirstBar()
                                        : DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pObj);
        // Visit accepts NULL, which covers both a slider with no pane and an object that is not a
        // bar.
        if (Visit(pBar, visit))
            return;
    }
    const CObList& lstBars = manager.GetBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(lstBars.GetNext(pos));
        if (pBar->GetSafeHwnd() == NULL)
            continue;
        // The container comes before its contents, so it keeps an id that it shares with a bar
        // inside it.
        if (Visit(pBar, visit))
            return;
        if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)))
        {
            if (VisitDockBar(static_cast<CQVTPDockBar*>(pBar), visit))
                return;
        }
        else if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPReBar)))
        {
            if (VisitBands(pBar, visit))
                return;
        }
        else if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPBaseTabbedBar)))
        {
            CObList lstTabs;
            static_cast<CQVTPBaseTabbedBar*>(pBar)->CollectTabbedPanes(lstTabs);
            for (POSITION posTab = lstTabs.GetHeadPosition(); posTab != NULL;)
                if (Visit(DYNAMIC_DOWNCAST(CQVTPBaseControlBar, lstTabs.GetNext(posTab)), visit))
                    return;
        }
    }
    if (!bSearchMiniFrames)
        return;
    const CObList& lstFrames = manager.GetMiniFrames();
    for (POSITION pos = lstFrames.GetHeadPosition(); pos != NULL;)
        if (Visit(static_cast<CQVTPMiniFrameWnd*>(lstFrames.GetNext(pos))->GetControlBar(), visit))
            return;
    // A frame shared by several panes hosts only the first; the floating-bar registry names
    // every one of them. It holds the floating panes of every frame window: only this
    // manager's are its own.
    CObList lstFloating;
    CQVTPMiniFrameWnd::CollectFloatingBars(lstFloating, NULL, FALSE);
    for (POSITION pos = lstFloating.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(lstFloating.GetNext(pos));
        // A pane already reached through its mini frame comes by again here, so a visitor has to
        // tolerate the same bar twice.
        if (pBar->GetDockManager() == &manager && Visit(pBar, visit))
            return;
    }
}

CQVTPBarIdIndex::CQVTPBarIdIndex(const CQVTPDockManager& manager, BOOL bSearchMiniFrames)
{
    // The visitor returns FALSE throughout, so the walk runs to its end and the map gets each id
    // it meets.
    VisitBars(manager, bSearchMiniFrames, [this](CQVTPBaseControlBar* pBar, UINT nID) {
        m_bars.emplace(nID, pBar); // the first bar met keeps the id
        return FALSE;
    });
}

// Returns NULL for an id that no visited bar had.
CQVTPBaseControlBar* CQVTPBarIdIndex::Find(UINT nID) const
{
    const auto it = m_bars.find(nID);
    return it != m_bars.end() ? it->second : NULL;
}
