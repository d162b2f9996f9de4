// The toolkit's status bar. Declared with what the themes read of its panes (style bits and
// text colour); the control bars component completes it.
#ifndef VORNA_TOOLKIT_QVTPSTATUSBAR_H
#define VORNA_TOOLKIT_QVTPSTATUSBAR_H

#include "QVTPControlBar.h"

#include <vector>

class CQVTPStatusBar : public CQVTPControlBar
{
    DECLARE_DYNAMIC(CQVTPStatusBar)

public:
    // Pane style bits the themes read: no borders 0x100, pop-out 0x200, disabled 0x4000000.
    struct PaneInfo
    {
        UINT nStyle = 0;
        COLORREF clrText = (COLORREF)-1;
    };

    CQVTPStatusBar() {}

    UINT GetPaneStyle(int nPane) const { return Valid(nPane) ? m_panes[nPane].nStyle : 0; }
    COLORREF GetPaneTextColor(int nPane) const { return Valid(nPane) ? m_panes[nPane].clrText : (COLORREF)-1; }

    std::vector<PaneInfo> m_panes;
    // The stretching pane (style 0x08000000) is drawn without its divider.
    BOOL HasStretchPaneWithoutBorder() const { return m_bStretchPaneWithoutBorder; }
    BOOL m_bStretchPaneWithoutBorder = FALSE;
    // The extended area at the bar's right end, in client coordinates: FALSE, and an empty
    // rectangle, while the bar has none.
    BOOL GetExtendedArea(CRect& rect) const
    {
        rect = m_rectExtendedArea;
        if (rect.IsRectEmpty())
            rect.SetRectEmpty();
        return !rect.IsRectEmpty();
    }
    CRect m_rectExtendedArea = CRect(0, 0, 0, 0);

private:
    BOOL Valid(int nPane) const { return nPane >= 0 && nPane < (int)m_panes.size(); }
};

#endif  // VORNA_TOOLKIT_QVTPSTATUSBAR_H
