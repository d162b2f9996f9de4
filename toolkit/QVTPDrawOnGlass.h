// Sets the process-wide draw-on-glass flag for the lifetime of the scope and gives the
// previous value back at its end. While it is set, the theme painters draw fills, frames and
// lines pixel by pixel so that they stay opaque on desktop-composition glass.
#ifndef VORNA_TOOLKIT_QVTPDRAWONGLASS_H
#define VORNA_TOOLKIT_QVTPDRAWONGLASS_H

#include "QVTPGlobalData.h"

class CQVTPDrawOnGlass
{
public:
    explicit CQVTPDrawOnGlass(BOOL bSet = TRUE) : m_bPrevious(qvtpGlobalData.IsDrawOnGlass)
    {
        qvtpGlobalData.IsDrawOnGlass = bSet;
    }
    ~CQVTPDrawOnGlass() { qvtpGlobalData.IsDrawOnGlass = m_bPrevious; }

    CQVTPDrawOnGlass(const CQVTPDrawOnGlass&) = delete;
    CQVTPDrawOnGlass& operator=(const CQVTPDrawOnGlass&) = delete;

private:
    BOOL m_bPrevious;
};

#endif  // VORNA_TOOLKIT_QVTPDRAWONGLASS_H
