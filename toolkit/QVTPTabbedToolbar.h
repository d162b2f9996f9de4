// A toolbar-shaped bar whose client area is a tab strip with other bars as its tabs; it
// sizes itself to the tab window and docks only at the top or bottom of a frame.
#ifndef VORNA_TOOLKIT_QVTPTABBEDTOOLBAR_H
#define VORNA_TOOLKIT_QVTPTABBEDTOOLBAR_H

#include "QVTPBaseTabWnd.h"
#include "QVTPToolBar.h"

class CQVTPTabbedToolbar : public CQVTPToolBar
{
    DECLARE_DYNCREATE(CQVTPTabbedToolbar)
public:
    enum { TabWndID = 101, GripperBit = 0x00400000 };

    CQVTPTabbedToolbar();
    ~CQVTPTabbedToolbar() override;

    // Behaviour flag 1 (float) gives the bar a gripper; the left and right alignment and
    // border bits are dropped.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR,
                        DWORD dwControlBarStyle = 0);
    // The bar moves into the tab window and loses its gripper; FALSE without a tab window.
    virtual BOOL AddTab(CQVTPControlBar* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE, BOOL bDetachable = TRUE);
    virtual CQVTPTabWnd* GetTabWnd() const { return m_pTabWnd; }

    void RecalcLayout() override;
    CSize CalcBarSize(CSize size, BOOL bStretch, BOOL bHorz) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CQVTPTabWnd* m_pTabWnd = NULL;
};

#endif  // VORNA_TOOLKIT_QVTPTABBEDTOOLBAR_H
