// The non-client part of a toolbar window: the borders around the buttons and the gripper
// by which a docked bar is dragged. The bar reserves them (WM_NCCALCSIZE) and has them
// painted (WM_NCPAINT) through the current theme.
#ifndef VORNA_TOOLKIT_QVTPCONTROLBARIMPL_H
#define VORNA_TOOLKIT_QVTPCONTROLBARIMPL_H

#include <afxwin.h>

class CQVTPToolBar;

class CQVTPControlBarImpl
{
public:
    explicit CQVTPControlBarImpl(CQVTPToolBar* pBar) : m_pBar(pBar) {}
    virtual ~CQVTPControlBarImpl() {}

    // Takes the bar's borders, margins and gripper off the proposed client rectangle.
    void CalcNcSize(RECT& rectProposed);
    // Paints borders, background and gripper; hRgnUpdate is the WM_NCPAINT region (1: all).
    void DrawNcArea(HRGN hRgnUpdate = (HRGN)1);
    // The strip between the window edge and the client area along the bar's axis; empty
    // outside a dock bar. Client coordinates when asked, else with its own top-left at 0, 0.
    void GetGripperRect(CRect& rectGripper, BOOL bClientCoords = FALSE);
    void DrawTransparentBackground(CDC* pDC);

private:
    CQVTPToolBar* m_pBar; // not owned
};

#endif  // VORNA_TOOLKIT_QVTPCONTROLBARIMPL_H
