// One button of an auto-hide strip: the side its pane is docked on and whether its pane is
// shown. Declared with what the themes read; completed by its own component (the panes'
// auto-hide strips).
#pragma once

#include <afx.h>

class CQVTPAutoHideButton : public CObject
{
    DECLARE_DYNAMIC(CQVTPAutoHideButton)
public:
    CQVTPAutoHideButton() {}
    virtual ~CQVTPAutoHideButton() {}

    // Alignment bits of the dock side: 0x1000 left, 0x2000 top, 0x4000 right, 0x8000 bottom.
    DWORD GetAlignment() const { return m_dwAlignment; }
    // Its pane is shown (the strip's active value).
    BOOL IsActive() const { return m_bActive; }

    DWORD m_dwAlignment = 0;
    BOOL m_bActive = FALSE;
};
