// The tree of docked panes behind one default slider or multi-pane mini frame. Declared
// with the queries the foundation's docking utilities put to it; the panes component
// completes it and answers them from its tree.
#pragma once

#include <afx.h>
#include <afxwin.h>

class CQVTPBaseControlBar;

class CQVTPBarContainerManager : public CObject
{
public:
    CQVTPBarContainerManager() {}
    ~CQVTPBarContainerManager() override {}

    // The bar under a screen point; the out flags tell whether the point is over its tab
    // area or its caption.
    virtual CQVTPBaseControlBar* BarFromPoint(CPoint pt, int nSensitivity, BOOL bExactBar, BOOL& bTabArea,
                                              BOOL& bCaption);
    // TRUE when the point is over the caption/tab area of the single pane of the frame.
    virtual BOOL CheckCaptionHit(CPoint pt, CQVTPBaseControlBar*& pBar);

    // Where a pane dragged next to a target would land: its own width (left, right) or
    // height (top, bottom) along that side of the target, at most half the target.
    static CRect CalcExpectedDockedRect(const CRect& rectTarget, const CRect& rectDragged, DWORD dwAlignment);
};
