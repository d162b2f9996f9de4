// The Windows 7 "Scenic" look. Only its place in the class tree and the separator routine
// it shares with the Office 2007 family are there so far; the theme's component completes it.
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGERSCENIC_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGERSCENIC_H

#include "QVTPWinXPVisualManager.h"

class CQVTPVisualManagerScenic : public CQVTPWinXPVisualManager
{
    DECLARE_DYNCREATE(CQVTPVisualManagerScenic)
public:
    CQVTPVisualManagerScenic() {}

    // Two adjacent 1-pixel lines across the middle of the rectangle (QVTPDrawFramedRect).
    void DrawFramedRect(CDC* pDC, const CRect& rect, CPen& pen1, CPen& pen2, BOOL bHorz);
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGERSCENIC_H
