// The button an auto-hidden pane leaves on its auto-hide strip. Declared with what the
// themes read (the side it hangs from and whether its pane is shown); the docking panes
// component completes it.
#pragma once

#include <afxwin.h>

class CQVTPAutoHideButton : public CObject
{
public:
    CQVTPAutoHideButton() {}
    virtual ~CQVTPAutoHideButton() {}

    // The docking side: CBRS_ALIGN_LEFT 0x1000, _TOP 0x2000, _RIGHT 0x4000, _BOTTOM 0x8000.
    DWORD GetAlignment() const { return m_dwAlignment; }
    // The button's pane is slid out.
    BOOL IsActive() const { return m_bActive; }

    DWORD m_dwAlignment = 0;
    BOOL m_bActive = FALSE;
};
