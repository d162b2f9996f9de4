// The message (caption) bar and the outlook bar's pane. Declared with what the themes read
// (message mode, own background colour); the control bars component completes them.
#pragma once

#include "QVTPControlBar.h"

class CQVTPCaptionBar : public CQVTPControlBar
{
    DECLARE_DYNAMIC(CQVTPCaptionBar)

public:
    CQVTPCaptionBar() {}

    BOOL IsMessageBarMode() const { return m_bIsMessageBarMode; }

    BOOL m_bIsMessageBarMode = FALSE;
    // The bar's own background colour, -1 for none.
    COLORREF m_clrBarBackground = (COLORREF)-1;
    // The frame of a pressed message button, -1 for none.
    COLORREF m_clrButtonPressedBorder = (COLORREF)-1;
};

class CQVTPOutlookBarPane : public CQVTPControlBar
{
    DECLARE_DYNAMIC(CQVTPOutlookBarPane)

public:
    CQVTPOutlookBarPane() {}

    // The pane paints its own background colour.
    BOOL m_bOwnBackground = FALSE;
};
