// The button an auto-hidden pane leaves on its auto-hide strip: its pane, the side it hangs
// from, its size and its drawing through the theme. Bodies in toolkit/bars/QVTPAutoHideToolBar.cpp.
#ifndef VORNA_TOOLKIT_QVTPAUTOHIDEBUTTON_H
#define VORNA_TOOLKIT_QVTPAUTOHIDEBUTTON_H

#include <afxwin.h>

class CQVTPAutoHideToolBar;
class CQVTPDockingControlBar;

class CQVTPAutoHideButton : public CObject
{
    DECLARE_DYNCREATE(CQVTPAutoHideButton)
public:
    CQVTPAutoHideButton() {}
    ~CQVTPAutoHideButton() override {}

    // Takes the strip, the pane and the side; tells the pane its strip and button.
    virtual BOOL Create(CQVTPAutoHideToolBar* pToolBar, CQVTPDockingControlBar* pPane, DWORD dwAlignment);
    virtual void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
    virtual BOOL IsVisible() const { return m_bVisible; }
    virtual void SetHighlighted(BOOL bHighlighted) { m_bHighlighted = bHighlighted; }
    virtual BOOL IsHighlighted() const { return m_bHighlighted; }
    virtual void OnDraw(CDC* pDC);
    virtual void OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rect, CRect rectBorder);
    // The pane leaves auto-hide mode: docked back, or a tab of the target.
    virtual void LeaveAutoHide(CQVTPDockingControlBar* pTabTarget);
    // The pane's name measured along and across the strip (2 added each way); nothing along
    // the strip for an inactive strip while icons and groups are on.
    virtual void MeasureText(CSize& size) const;

    // The button's size; unless bIgnoreRow, at least as thick as the strip's row.
    CSize CalcSize(BOOL bIgnoreRow) const;
    // Slides the pane out (show) or in unless it already is there; the strip becomes active.
    void ShowPane(BOOL bShow);
    // Top and bottom strips lay their buttons out horizontally.
    BOOL IsHorizontal() const { return (m_dwAlignment & 0xA000) != 0; }
    const CRect& GetRect() const { return m_rect; }
    CQVTPDockingControlBar* GetPane() const { return m_pPane; }
    CQVTPAutoHideToolBar* GetToolBar() const { return m_pToolBar; }

    // The docking side: CBRS_ALIGN_LEFT 0x1000, _TOP 0x2000, _RIGHT 0x4000, _BOTTOM 0x8000.
    DWORD GetAlignment() const { return m_dwAlignment; }
    // The button's pane is slid out.
    BOOL IsActive() const { return m_bActive; }

    // Class-wide: margin and border widths of a top strip's button (rotated for the others).
    enum
    {
        ButtonMargin = 2
    };

    CRect m_rect;
    DWORD m_dwAlignment = 0;
    BOOL m_bVisible = TRUE;
    BOOL m_bHighlighted = FALSE;
    BOOL m_bActive = FALSE;
    CQVTPAutoHideToolBar* m_pToolBar = NULL;
    CQVTPDockingControlBar* m_pPane = NULL;
};

#endif  // VORNA_TOOLKIT_QVTPAUTOHIDEBUTTON_H
