// CPreviewDC: a printer page drawn on the screen.
#include <afxprint.h>

#include <numeric>

// Lets drawing code written for a printer draw on the screen at a chosen scale. The printer DC in
// m_hAttribDC holds the mapping and the screen DC in m_hDC receives the output; MirrorMappingMode
// recomputes the screen's mapping after each change. SetAttribDC comes first, then for each page
// SetOutputDC, scale and offset, ClipToPage, the drawing and ReleaseOutputDC.
IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

CPreviewDC::~CPreviewDC()
{
    // Also clears m_hDC, so the base destructor finds no screen DC to delete.
    ReleaseOutputDC();
    // Neither DC is ours: the view owns the screen DC, the job the printer DC.
    m_hAttribDC = NULL;
}

void CPreviewDC::SetAttribDC(HDC hDC)
{
    m_hAttribDC = hDC;
    // View code that asks whether it is printing gets yes, as on paper.
    m_bPrinting = hDC != NULL;
    MirrorMappingMode();
}

void CPreviewDC::SetOutputDC(HDC hDC)
{
    // A previous screen DC gets its saved state back first.
    ReleaseOutputDC();
    m_hDC = hDC;
    if (m_hDC != NULL)
    {
        m_nSavedOutput = ::SaveDC(m_hDC);
        // Objects already chosen for the printer show on the screen too.
        if (m_hAttribDC != NULL)
            ::SelectObject(m_hDC, ::GetCurrentObject(m_hAttribDC, OBJ_FONT));
    }
    MirrorMappingMode();
}

void CPreviewDC::ReleaseOutputDC()
{
    if (m_hDC != NULL && m_nSavedOutput != 0)
        ::RestoreDC(m_hDC, m_nSavedOutput);
    // Zero means nothing is saved, so a second call does nothing.
    m_nSavedOutput = 0;
    m_hDC = NULL;
}

void CPreviewDC::SetScaleRatio(int nNumerator, int nDenominator)
{
    if (nNumerator <= 0 || nDenominator <= 0)
        return;
    // 660/6600 becomes 1/10. Small terms matter because MirrorMappingMode multiplies the extents
    // by them.
    const int divisor = std::gcd(nNumerator, nDenominator);
    m_nScaleNum = nNumerator / divisor;
    m_nScaleDen = nDenominator / divisor;
    MirrorMappingMode();
}

void CPreviewDC::SetTopLeftOffset(CSize sizeTopLeft)
{
    m_sizeTopLeft = sizeTopLeft;
    MirrorMappingMode();
}

void CPreviewDC::PrinterDPtoScreenDP(LPPOINT lpPoint) const
{
    // At 1/10 with the page's left edge at 20, printer pixel 600 lands on 60 + 20 = 80.
    lpPoint->x = ::MulDiv(lpPoint->x, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cx;
    lpPoint->y = ::MulDiv(lpPoint->y, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cy;
}

void CPreviewDC::ClipToPage()
{
    if (m_hDC == NULL || m_hAttribDC == NULL)
        return;
    POINT corners[2] = {{0, 0}, {::GetDeviceCaps(m_hAttribDC, HORZRES), ::GetDeviceCaps(m_hAttribDC, VERTRES)}};
    PrinterDPtoScreenDP(&corners[0]);
    PrinterDPtoScreenDP(&corners[1]);
    // Region coordinates are the screen DC's device units, whatever its mapping.
    HRGN hPage = ::CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    ::ExtSelectClipRgn(m_hDC, hPage, RGN_AND);
    ::DeleteObject(hPage);
}

void CPreviewDC::MirrorMappingMode()
{
    // The setters may run before both DCs are there; a later one repeats the mirroring.
    if (m_hDC == NULL || m_hAttribDC == NULL)
        return;
    // With printer extents of 1:1 and a scale of 1/10, the screen gets window 10 and viewport 1,
    // so logical 600 is 60 pixels from the origin.
    SIZE windowExt, viewportExt;
    POINT windowOrg, viewportOrg;
    ::GetWindowExtEx(m_hAttribDC, &windowExt);
    ::GetViewportExtEx(m_hAttribDC, &viewportExt);
    ::GetWindowOrgEx(m_hAttribDC, &windowOrg);
    ::GetViewportOrgEx(m_hAttribDC, &viewportOrg);

    // logical -> printer device is viewport/window; the screen adds num/den. Both
    // extents are multiplied, not divided, so the ratio stays exact.
    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(m_hDC, windowExt.cx * m_nScaleDen, windowExt.cy * m_nScaleDen, NULL);
    ::SetViewportExtEx(m_hDC, viewportExt.cx * m_nScaleNum, viewportExt.cy * m_nScaleNum, NULL);
    ::SetWindowOrgEx(m_hDC, windowOrg.x, windowOrg.y, NULL);
    // The origin is a printer pixel and so takes both scale and page offset.
    POINT screenOrg = viewportOrg;
    PrinterDPtoScreenDP(&screenOrg);
    ::SetViewportOrgEx(m_hDC, screenOrg.x, screenOrg.y, NULL);
}

// Mapping changes go to the printer DC; the screen follows.
int CPreviewDC::SetMapMode(int nMapMode)
{
    // The old mode returned is the printer's; the screen itself stays anisotropic.
    const int nOld = ::SetMapMode(m_hAttribDC, nMapMode);
    MirrorMappingMode();
    return nOld;
}

CPoint CPreviewDC::SetViewportOrg(int x, int y)
{
    // In printer pixels, so a caller can pass the old value back to restore it.
    POINT old = {};
    ::SetViewportOrgEx(m_hAttribDC, x, y, &old);
    MirrorMappingMode();
    return old;
}

CPoint CPreviewDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT old = {};
    ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &old);
    MirrorMappingMode();
    return old;
}

CSize CPreviewDC::SetViewportExt(int cx, int cy)
{
    SIZE old = {};
    ::SetViewportExtEx(m_hAttribDC, cx, cy, &old);
    MirrorMappingMode();
    return old;
}

CSize CPreviewDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE old = {};
    ::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &old);
    MirrorMappingMode();
    return old;
}

CSize CPreviewDC::SetWindowExt(int cx, int cy)
{
    SIZE old = {};
    ::SetWindowExtEx(m_hAttribDC, cx, cy, &old);
    MirrorMappingMode();
    return old;
}

CSize CPreviewDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE old = {};
    ::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &old);
    MirrorMappingMode();
    return old;
}
