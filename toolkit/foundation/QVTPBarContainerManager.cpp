// Completed with the panes component, which owns the container tree; without a tree no bar
// is under any point.
#include "QVTPBarContainerManager.h"

#include "QVTPBaseControlBar.h"

#include <algorithm>

// Answers both hit tests with a miss and cleared outputs, and computes the strip along one side of
// a target that a dragged bar would dock into.
CQVTPBaseControlBar* CQVTPBarContainerManager::BarFromPoint(CPoint, int, BOOL, BOOL& bTabArea, BOOL& bCaption)
{
    bTabArea = FALSE;
    bCaption = FALSE;
    return NULL;
}

BOOL CQVTPBarContainerManager::CheckCaptionHit(CPoint, CQVTPBaseControlBar*& pBar)
{
    pBar = NULL;
    return FALSE;
}

CRect CQVTPBarContainerManager::CalcExpectedDockedRect(const CRect& rectTarget, const CRect& rectDragged,
                                                       DWORD dwAlignment)
{
    CRect r = rectTarget;
    // Keeps the dragged size up to half the target: 300 dragged over 0..400 gives 200, so docking
    // left yields 0..200.
    const int cx = std::min(rectDragged.Width(), rectTarget.Width() / 2);
    const int cy = std::min(rectDragged.Height(), rectTarget.Height() / 2);
    switch (dwAlignment & CBRS_ALIGN_ANY)
    {
    case CBRS_ALIGN_LEFT: r.right = r.left + cx; break;
    case CBRS_ALIGN_RIGHT: r.left = r.right - cx; break;
    case CBRS_ALIGN_TOP: r.bottom = r.top + cy; break;
    case CBRS_ALIGN_BOTTOM: r.top = r.bottom - cy; break;
    // Combined sides, such as left with top, match no case either.
    default: r.SetRectEmpty(); break;
    }
    return r;
}
