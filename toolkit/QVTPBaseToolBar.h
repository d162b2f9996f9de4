// The thin class between the control bar and the toolbars: toolbars always move with the
// mouse, keep their dock bar and row when re-parented, have a minimum size of their own and
// no window-position menu. Bodies in toolkit/bars/.
#ifndef VORNA_TOOLKIT_QVTPBASETOOLBAR_H
#define VORNA_TOOLKIT_QVTPBASETOOLBAR_H

#include "QVTPControlBar.h"

class CQVTPBaseToolBar : public CQVTPControlBar
{
    DECLARE_DYNAMIC(CQVTPBaseToolBar)
public:
    CQVTPBaseToolBar() {}

    // Immediate docking whatever the global mode is.
    int GetDockingMode() const override { return 1; }
    void OnAfterChangeParent(CWnd* /*pOldParent*/) override {}
    // 40 x 16 along a horizontal bar, 16 x 40 down a vertical one.
    void GetMinSize(CSize& size) const override;
    BOOL ShowPaneMenu(CPoint /*ptScreen*/) override { return FALSE; }
    // A stretch the client width no longer matches the stored width shows at once.
    void OnSizeChangedRedraw(int nDelta) override;
};

#endif  // VORNA_TOOLKIT_QVTPBASETOOLBAR_H
