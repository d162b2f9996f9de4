// The strip of buttons for auto-hidden panes that sits in an auto-hide dock bar: one button
// per pane in practice; hovering a button slides its pane out. Bodies in
// toolkit/bars/QVTPAutoHideToolBar.cpp.
#ifndef VORNA_TOOLKIT_QVTPAUTOHIDETOOLBAR_H
#define VORNA_TOOLKIT_QVTPAUTOHIDETOOLBAR_H

#include "QVTPControlBar.h"

class CQVTPAutoHideButton;
class CQVTPDockingControlBar;

class CQVTPAutoHideToolBar : public CQVTPControlBar
{
    DECLARE_DYNCREATE(CQVTPAutoHideToolBar)
public:
    CQVTPAutoHideToolBar() {}
    ~CQVTPAutoHideToolBar() override;

    // A child window of the parent (the frame) with a control id.
    virtual BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParent, UINT nID);
    // A pane joins the strip on an edge (its button is made).
    virtual void AddAutoHideWindow(CQVTPDockingControlBar* pPane, DWORD dwAlignment);
    // A new button of ButtonClass for the pane; null when it could not be made.
    CQVTPAutoHideButton* AddAutoHideButton(CQVTPDockingControlBar* pPane, DWORD dwAlignment);
    CQVTPAutoHideButton* FindButton(const CQVTPDockingControlBar* pPane) const;
    // The first visible button holding a client point, or null.
    CQVTPAutoHideButton* ButtonAtPoint(CPoint pt) const;
    int GetVisibleCount() const;
    CQVTPDockingControlBar* GetFirstPane() const;
    // Shows or hides the pane's button (and the strip with its last one); 0 without it.
    BOOL ShowButton(CQVTPDockingControlBar* pPane, BOOL bShow);
    void UpdateVisibility();
    // Removes and deletes the pane's button; the strip leaves its dock bar and its window
    // goes with its last button. 0 when the pane has no button here.
    BOOL RemoveAutoHideButton(CQVTPDockingControlBar* pPane);
    // Every pane of the strip leaves auto-hide mode (docked back, or as tabs of the target).
    void LeaveAutoHideAll(CQVTPDockingControlBar* pTabTarget);
    void RemoveAllButtons();

    // The active strip of a group: the others of its group in the row become inactive and
    // the dock bar arranges the row again.
    // The dock manager's click option: auto-hidden panes slide out on a click on their
    // button only (off: on hover). Class-wide, as the frame's other docking settings.
    static BOOL SlideOnClick;
    void SetRowOwnerData(DWORD_PTR dwData) override;
    void CalcSizeForLength(int nLength) override;
    CSize CalcBarSize(CSize size, BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;

    int GetPaneCount() const { return static_cast<int>(m_buttons.GetCount()); }
    CQVTPDockingControlBar* GetPane(int nIndex) const;
    DWORD GetPaneAlignment(int nIndex) const;
    const CObList& GetButtons() const { return m_buttons; }

    // Run-time class of new buttons (a CQVTPAutoHideButton).
    static CRuntimeClass* ButtonClass;
    // Hover time before a pane slides out.
    static UINT HoverDelay;

    // The hover timer runs (the pane slides out when it fires over a button).
    BOOL m_bHoverPending = FALSE;
    UINT_PTR m_nHoverTimer = 0;
    BOOL m_bRelayoutRequest = FALSE;
    BOOL m_bMouseTracked = FALSE;
    CQVTPAutoHideButton* m_pLastShown = NULL;
    CQVTPAutoHideButton* m_pHighlighted = NULL;
    // Three state values a saved layout keeps with each auto-hidden pane of the strip, and
    // the visibility the last applied layout remembered for it.
    int m_nFirstFlag = 1;
    int m_nSecondFlag = 1;
    int m_nThirdFlag = 1;
    BOOL m_bRecentVisible = TRUE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CObList m_buttons;
};

#endif  // VORNA_TOOLKIT_QVTPAUTOHIDETOOLBAR_H
