// A docking pane whose client area is a dialog made from a template. When the pane is
// smaller than the dialog, the pane's scroll buttons appear and the controls move in steps
// of 5 pixels.
#ifndef VORNA_TOOLKIT_QVTPDIALOGBAR_H
#define VORNA_TOOLKIT_QVTPDIALOGBAR_H

#include "QVTPDlgImpl.h"
#include "QVTPDockingControlBar.h"

class CQVTPDialogBar : public CQVTPDockingControlBar
{
    DECLARE_DYNCREATE(CQVTPDialogBar)
public:
    CQVTPDialogBar();
    ~CQVTPDialogBar() override;

    // The pane made from the dialog template, docked by dwStyle's alignment bits like any
    // docking pane. FALSE when the template is missing or no window was made.
    BOOL Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, BOOL bHasCaption, UINT nIDTemplate, DWORD dwStyle, UINT nID,
                DWORD dwTabStyle = TabStyleTabbed,
                DWORD dwControlBarStyle = BarCanFloat | BarCanAutoHide | BarCanResize | BarCanClose);
    BOOL Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, BOOL bHasCaption, LPCTSTR lpszTemplateName, DWORD dwStyle,
                UINT nID, DWORD dwTabStyle = TabStyleTabbed,
                DWORD dwControlBarStyle = BarCanFloat | BarCanAutoHide | BarCanResize | BarCanClose);

    // Themed controls and background through the theme (set before creation, or after).
    void EnableVisualManagerStyle(BOOL bEnable = TRUE);
    BOOL IsVisualManagerStyle() const { return m_Impl.IsThemePaintingOn(); }
    // Off: the dialog size is not recorded and nothing scrolls.
    void EnableScrolling(BOOL bEnable = TRUE) { m_bScrollingEnabled = bEnable; }

    // ---- scrolling ----
    virtual void OnAfterSize();
    // Moves the content by (dx, dy) pixels within the scroll ranges.
    virtual void ScrollBy(CSize offset);
    void UpdateScrollInfo() override;
    BOOL CanScrollHorz(BOOL bTowardsStart) const override;
    BOOL CanScrollVert(BOOL bTowardsStart) const override;
    void ScrollClient(UINT nScrollCode) override;
    void GetScrollOffset(CPoint& pt) const override { pt = CPoint(m_nScrollX, m_nScrollY); }
    // How far the content is scrolled (the controls layout moves with it).
    CSize GetScrollOffset() const { return CSize(m_nScrollX, m_nScrollY); }
    CSize GetScrollRange() const { return CSize(m_nScrollRangeX, m_nScrollRangeY); }
    CSize GetDialogSize() const { return CSize(m_nDialogWidth, m_nDialogHeight); }
    // The size of a scroll button: the larger side of a menu glyph plus 2.
    static int ScrollButtonSize();

    BOOL SetOccDialogInfo(struct _AFX_OCC_DIALOG_INFO* pOccDialogInfo) override
    {
        m_pOccDialogInfo = pOccDialogInfo;
        return TRUE;
    }
    struct _AFX_OCC_DIALOG_INFO* GetOccDialogInfo() override { return m_pOccDialogInfo; }

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DrawBorders(CDC* pDC, CRect rectWindow) override;
    // A vertical pan steps a line up or down, a horizontal one left or right.
    BOOL OnGesturePan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan) override;

    CQVTPDlgImpl& GetDlgImpl() { return m_Impl; }

    int m_nLineStepX = 5;
    int m_nLineStepY = 5;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnInitDialogBar();
    BOOL OnEraseBackground(CDC* pDC);
    void EnforceMinSize(WINDOWPOS* pPos);

    CQVTPDlgImpl m_Impl;
    BOOL m_bScrollingEnabled = TRUE;
    int m_nScrollX = 0;
    int m_nScrollY = 0;
    int m_nScrollRangeX = 0;
    int m_nScrollRangeY = 0;
    int m_nDialogWidth = 0;
    int m_nDialogHeight = 0;
    BOOL m_bUpdatingScroll = FALSE;
    struct _AFX_OCC_DIALOG_INFO* m_pOccDialogInfo = NULL;
};

#endif  // VORNA_TOOLKIT_QVTPDIALOGBAR_H
