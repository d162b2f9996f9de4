// What the two halves of the GDI back end share: a scope that selects a GDI object and
// puts the previous one back, and the rounding of device-independent coordinates.
#ifndef VORNA_TOOLKIT_GRAPHICS_QVTPGDISUPPORT_H
#define VORNA_TOOLKIT_GRAPHICS_QVTPGDISUPPORT_H

#include "QVTPPlannerView.h"

#include <afxwin.h>

namespace {

// Selects a GDI object for a scope and puts the previous one back.
class CSelectScope
{
public:
    CSelectScope(CDC* pDC, HGDIOBJ hObject)
        : m_hdc(pDC->GetSafeHdc()), m_hOld(hObject != NULL ? ::SelectObject(m_hdc, hObject) : NULL) {}
    ~CSelectScope()
    {
        if (m_hOld != NULL)
            ::SelectObject(m_hdc, m_hOld);
    }

private:
    HDC m_hdc;
    HGDIOBJ m_hOld;
};

inline int Round(double x)
{
    return CQVTPPlannerView::RoundHalfUp(x);
}

} // namespace

#endif  // VORNA_TOOLKIT_GRAPHICS_QVTPGDISUPPORT_H
