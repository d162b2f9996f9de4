// The toolkit's rebar. Only what the foundation's band-state store and the bars menu need
// is declared here: the rebar control and the locked flag; the control bars complete the
// class.
#ifndef VORNA_TOOLKIT_QVTPREBAR_H
#define VORNA_TOOLKIT_QVTPREBAR_H

#include "QVTPControlBar.h"

class CQVTPReBar : public CQVTPControlBar
{
    DECLARE_DYNAMIC(CQVTPReBar)

public:
    CQVTPReBar() : m_bLocked(FALSE) {}

    // The window is the rebar common control itself.
    HWND GetReBarCtrl() const { return m_hWnd; }

    BOOL m_bLocked;
};

#endif  // VORNA_TOOLKIT_QVTPREBAR_H
