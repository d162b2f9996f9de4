// GDI objects and device contexts.
#include "handlemap.h"

#include <afxwin.h>

// Ties GDI handles and device contexts to C++ objects. Attach enters a handle in the process-wide
// map and Detach takes it out, so FromHandle can lead from a handle back to its object, or to a
// temporary wrapper when none is attached. A CDC carries two handles, m_hDC for output and
// m_hAttribDC for queries; Attach makes them equal, and where they differ the state setters change
// both. The window DC classes get their DC on construction and must detach it before CDC's
// destructor runs.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

// ---- CGdiObject ----------------------------------------------------------------------------
CGdiObject::~CGdiObject() { DeleteObject(); }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnonnull-compare"
// Can be called through a null pointer: the attribute stops GCC from assuming that this is
// non-null and dropping the test.
__attribute__((optimize("no-delete-null-pointer-checks"))) HGDIOBJ CGdiObject::GetSafeHandle() const
{
    return this == NULL ? NULL : m_hObject;
}
__attribute__((optimize("no-delete-null-pointer-checks"))) HDC CDC::GetSafeHdc() const
{
    return this == NULL ? NULL : m_hDC;
}
#pragma GCC diagnostic pop

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject) { return AfxGdiMap().FromHandle(hObject); }

namespace
{
// Objects of the system: any number of wrappers may hold one, and deleting one does
// nothing. The colour brushes are asked each time, as a colour change may remake them.
bool IsSystemGdiObject(HGDIOBJ hObject)
{
    // An index with no stock object yields NULL, which cannot match here because Attach turns NULL
    // away before asking.
    for (int i = 0; i <= STOCK_LAST; ++i)
    {
        if (::GetStockObject(i) == hObject)
            return true;
    }
    for (int i = 0; i <= COLOR_MENUBAR; ++i)
    {
        if (::GetSysColorBrush(i) == hObject)
            return true;
    }
    return false;
}
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == NULL || m_hObject != NULL)
        return FALSE;
    // The first owner keeps the map entry; a second owner would delete the object twice.
    if (!AfxGdiMap().SetPermanent(hObject, this, false) && !IsSystemGdiObject(hObject))
        return FALSE;
    // Set only after the map has agreed, so a refused Attach leaves the object empty. A system
    // object's entry may stay with another wrapper; RemovePermanent checks the owner and leaves it
    // there.
    m_hObject = hObject;
    return TRUE;
}

// Takes over a newly created handle: if it cannot be attached, say because this object already
// holds one, the new handle is deleted rather than leaked.
BOOL CGdiObject::AttachNew(HGDIOBJ hObject)
{
    if (Attach(hObject))
        return TRUE;
    if (hObject != NULL)
        ::DeleteObject(hObject);
    return FALSE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    if (hObject != NULL)
        AfxGdiMap().RemovePermanent(hObject, this);
    m_hObject = NULL;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL)
        return FALSE;
    // Detaching first clears the map entry before Windows can give the same handle value to a new
    // object.
    return ::DeleteObject(Detach());
}

// ---- Pens, brushes, fonts, bitmaps ------------------------------------------------------------
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    if (!CreatePen(nPenStyle, nWidth, crColor))
        AfxThrowResourceException();
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    if (!CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle))
        AfxThrowResourceException();
}

CBrush::CBrush(COLORREF crColor)
{
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    if (!CreateHatchBrush(nIndex, crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap)
{
    if (!CreatePatternBrush(pBitmap))
        AfxThrowResourceException();
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) { return AttachNew(::CreatePatternBrush((HBITMAP)AfxHandleOf(pBitmap))); }

// nPointSize is in tenths of a point, so 120 means 12 points; it travels in lfHeight until
// CreatePointFontIndirect converts it.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT logFont = {};
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = nPointSize;
    lstrcpyn(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    // lfHeight comes in tenths of a point: convert to logical units of the DC.
    HDC hDC = pDC != NULL ? pDC->m_hAttribDC : ::GetDC(NULL);
    LOGFONT logFont = *lpLogFont;
    // 720 is 72 points per inch times ten. At 96 pixels per inch a height of 120 gives 96 * 120 /
    // 720 = 16 pixels.
    POINT pt = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720)};
    ::DPtoLP(hDC, &pt, 1);
    // Subtracting the converted origin cancels any shift from the window or viewport origin,
    // leaving a pure distance.
    POINT ptOrg = {0, 0};
    ::DPtoLP(hDC, &ptOrg, 1);
    // A negative lfHeight asks for character height, not cell height: 16 becomes -16.
    logFont.lfHeight = -abs(pt.y - ptOrg.y);
    if (pDC == NULL)
        ::ReleaseDC(NULL, hDC);
    return CreateFontIndirect(&logFont);
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    return AttachNew(::LoadBitmap(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::LoadMappedBitmap(UINT nIDBitmap, UINT nFlags, LPCOLORMAP lpColorMap, int nMapSize)
{
    return AttachNew(::CreateMappedBitmap(AfxGetResourceHandle(), nIDBitmap, (WORD)nFlags, lpColorMap, nMapSize));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // The colour format follows m_hDC: a memory DC still holding its initial bitmap gives a
    // monochrome one.
    return AttachNew(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC) { return AttachNew(::CreateHalftonePalette(AfxHdcOf(pDC))); }

BOOL CRgn::CreateFromPath(CDC* pDC) { return AttachNew(::PathToRegion(pDC->m_hDC)); }

// ---- CDC ------------------------------------------------------------------------------------
CDC::~CDC()
{
    // The window DC classes detach in their own destructors, because a DC from BeginPaint, GetDC
    // or GetWindowDC must not go to DeleteDC.
    if (m_hDC != NULL)
        ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC) { return AfxDCMap().FromHandle(hDC); }

BOOL CDC::Attach(HDC hDC)
{
    if (hDC == NULL || m_hDC != NULL)
        return FALSE;
    m_hDC = hDC;
    m_hAttribDC = hDC;
    // Unlike CGdiObject::Attach, this replaces an existing entry: the latest CDC to attach a
    // handle is the one FromHandle finds.
    AfxDCMap().SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    if (hDC != NULL)
        AfxDCMap().RemovePermanent(hDC, this);
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == NULL)
        return FALSE;
    return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

// With one shared DC this returns the ::SaveDC level, 1 for the first save. With separate DCs it
// is -1 once the output DC is saved, which RestoreDC takes as the most recent state.
int CDC::SaveDC()
{
    int nRetVal = 0;
    if (m_hAttribDC != NULL)
        nRetVal = ::SaveDC(m_hAttribDC);
    if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0)
        nRetVal = -1; // the output DC's state is restored with -1
    return nRetVal;
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    BOOL bRetVal = TRUE;
    // The output DC steps back one level whatever nSavedDC says, so with separate DCs saves and
    // restores must pair up.
    if (m_hDC != m_hAttribDC)
        bRetVal = ::RestoreDC(m_hDC, -1);
    // The call stands left of && so that the attribute DC is restored even if the output DC
    // failed.
    if (m_hAttribDC != NULL)
        bRetVal = ::RestoreDC(m_hAttribDC, nSavedDC) && bRetVal;
    return bRetVal;
}

HGDIOBJ CDC::SelectGdiObject(HGDIOBJ hObject)
{
    HGDIOBJ hOldObj = NULL;
    if (m_hDC != m_hAttribDC)
        hOldObj = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC != NULL)
        hOldObj = ::SelectObject(m_hAttribDC, hObject);
    return hOldObj;
}

// The previous pen comes back as its attached object or a temporary wrapper. Select it back before
// deleting the new pen.
CPen* CDC::SelectObject(CPen* pPen) { return (CPen*)CGdiObject::FromHandle(SelectGdiObject(AfxHandleOf(pPen))); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return (CBrush*)CGdiObject::FromHandle(SelectGdiObject(AfxHandleOf(pBrush))); }
CFont* CDC::SelectObject(CFont* pFont) { return (CFont*)CGdiObject::FromHandle(SelectGdiObject(AfxHandleOf(pFont))); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return (CBitmap*)CGdiObject::FromHandle(SelectGdiObject(AfxHandleOf(pBitmap)));
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject) { return CGdiObject::FromHandle(SelectGdiObject(AfxHandleOf(pObject))); }
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return SelectGdiObject(hObject); }

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ hObject = ::GetStockObject(nIndex);
    return CGdiObject::FromHandle(SelectGdiObject(hObject));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    return CPalette::FromHandle(::SelectPalette(m_hDC, (HPALETTE)AfxHandleOf(pPalette), bForceBackground));
}

// Attribute setters change both DCs; the answer comes from the attribute DC.
#define AFX_DC_SET_BOTH(call_out, call_attr) \
    auto result = decltype(call_attr){};      \
    if (m_hDC != m_hAttribDC)                 \
        result = call_out;                    \
    if (m_hAttribDC != NULL)                  \
        result = call_attr;                   \
    return result

// The setters down to SetArcDirection expand to the macro above, which ends in a return. When both
// handles are the same DC, only the m_hAttribDC call runs; without an attribute DC the output DC's
// answer stands.
COLORREF CDC::SetBkColor(COLORREF crColor) { AFX_DC_SET_BOTH(::SetBkColor(m_hDC, crColor), ::SetBkColor(m_hAttribDC, crColor)); }
int CDC::SetBkMode(int nBkMode) { AFX_DC_SET_BOTH(::SetBkMode(m_hDC, nBkMode), ::SetBkMode(m_hAttribDC, nBkMode)); }
int CDC::SetPolyFillMode(int nMode) { AFX_DC_SET_BOTH(::SetPolyFillMode(m_hDC, nMode), ::SetPolyFillMode(m_hAttribDC, nMode)); }
int CDC::SetROP2(int nDrawMode) { AFX_DC_SET_BOTH(::SetROP2(m_hDC, nDrawMode), ::SetROP2(m_hAttribDC, nDrawMode)); }
int CDC::SetStretchBltMode(int nMode) { AFX_DC_SET_BOTH(::SetStretchBltMode(m_hDC, nMode), ::SetStretchBltMode(m_hAttribDC, nMode)); }
COLORREF CDC::SetTextColor(COLORREF crColor) { AFX_DC_SET_BOTH(::SetTextColor(m_hDC, crColor), ::SetTextColor(m_hAttribDC, crColor)); }
COLORREF CDC::SetDCBrushColor(COLORREF crColor) { AFX_DC_SET_BOTH(::SetDCBrushColor(m_hDC, crColor), ::SetDCBrushColor(m_hAttribDC, crColor)); }
COLORREF CDC::SetDCPenColor(COLORREF crColor) { AFX_DC_SET_BOTH(::SetDCPenColor(m_hDC, crColor), ::SetDCPenColor(m_hAttribDC, crColor)); }
DWORD CDC::SetLayout(DWORD dwLayout) { AFX_DC_SET_BOTH(::SetLayout(m_hDC, dwLayout), ::SetLayout(m_hAttribDC, dwLayout)); }
// Both DCs need the same mapping, because GetWindowExt and GetViewportExt, and through them
// DPtoLP, read the attribute DC only.
int CDC::SetMapMode(int nMapMode) { AFX_DC_SET_BOTH(::SetMapMode(m_hDC, nMapMode), ::SetMapMode(m_hAttribDC, nMapMode)); }
int CDC::SetGraphicsMode(int iMode) { AFX_DC_SET_BOTH(::SetGraphicsMode(m_hDC, iMode), ::SetGraphicsMode(m_hAttribDC, iMode)); }
UINT CDC::SetTextAlign(UINT nFlags) { AFX_DC_SET_BOTH(::SetTextAlign(m_hDC, nFlags), ::SetTextAlign(m_hAttribDC, nFlags)); }
int CDC::SetArcDirection(int nDir) { AFX_DC_SET_BOTH(::SetArcDirection(m_hDC, nDir), ::SetArcDirection(m_hAttribDC, nDir)); }

CPoint CDC::GetBrushOrg() const
{
    POINT point;
    ::GetBrushOrgEx(m_hDC, &point);
    return point;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT point;
    ::SetBrushOrgEx(m_hDC, x, y, &point);
    return point;
}

CPoint CDC::GetViewportOrg() const
{
    POINT point;
    ::GetViewportOrgEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    // Zeroed so that (0, 0) comes back when there is no DC; otherwise the attribute DC writes last
    // and wins.
    POINT point = {};
    if (m_hDC != m_hAttribDC)
        ::SetViewportOrgEx(m_hDC, x, y, &point);
    if (m_hAttribDC != NULL)
        ::SetViewportOrgEx(m_hAttribDC, x, y, &point);
    return point;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT point = {};
    if (m_hDC != m_hAttribDC)
        ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &point);
    if (m_hAttribDC != NULL)
        ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &point);
    return point;
}

CSize CDC::GetViewportExt() const
{
    SIZE size;
    ::GetViewportExtEx(m_hAttribDC, &size);
    return size;
}

// Takes effect only in MM_ISOTROPIC and MM_ANISOTROPIC; in MM_ISOTROPIC the window extent has to
// be set before this one.
CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE size = {};
    if (m_hDC != m_hAttribDC)
        ::SetViewportExtEx(m_hDC, cx, cy, &size);
    if (m_hAttribDC != NULL)
        ::SetViewportExtEx(m_hAttribDC, cx, cy, &size);
    return size;
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {};
    if (m_hDC != m_hAttribDC)
        ::ScaleViewportExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &size);
    if (m_hAttribDC != NULL)
        ::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    return size;
}

CPoint CDC::GetWindowOrg() const
{
    POINT point;
    ::GetWindowOrgEx(m_hAttribDC, &point);
    return point;
}

// The window origin is the logical point mapped to the viewport origin, so in MM_TEXT raising x by
// 10 shifts the drawing 10 pixels left.
CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT point = {};
    if (m_hDC != m_hAttribDC)
        ::SetWindowOrgEx(m_hDC, x, y, &point);
    if (m_hAttribDC != NULL)
        ::SetWindowOrgEx(m_hAttribDC, x, y, &point);
    return point;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT point = {};
    if (m_hDC != m_hAttribDC)
        ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &point);
    if (m_hAttribDC != NULL)
        ::OffsetWindowOrgEx(m_hAttribDC, nWidth, nHeight, &point);
    return point;
}

CSize CDC::GetWindowExt() const
{
    SIZE size;
    ::GetWindowExtEx(m_hAttribDC, &size);
    return size;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE size = {};
    if (m_hDC != m_hAttribDC)
        ::SetWindowExtEx(m_hDC, cx, cy, &size);
    if (m_hAttribDC != NULL)
        ::SetWindowExtEx(m_hAttribDC, cx, cy, &size);
    return size;
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {};
    if (m_hDC != m_hAttribDC)
        ::ScaleWindowExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &size);
    if (m_hAttribDC != NULL)
        ::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    return size;
}

// Scales by window extent over viewport extent; origins play no part. With extents 1000 and 500, a
// width of 50 becomes 50 * 1000 / 500 = 100.
void CDC::DPtoLP(LPSIZE lpSize) const
{
    CSize sizeWinExt = GetWindowExt();
    CSize sizeVpExt = GetViewportExt();
    // abs drops the axis direction, so a size stays positive in modes where y grows upwards;
    // MulDiv rounds to the nearest unit.
    lpSize->cx = ::MulDiv(lpSize->cx, abs(sizeWinExt.cx), abs(sizeVpExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, abs(sizeWinExt.cy), abs(sizeVpExt.cy));
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    CSize sizeWinExt = GetWindowExt();
    CSize sizeVpExt = GetViewportExt();
    lpSize->cx = ::MulDiv(lpSize->cx, abs(sizeVpExt.cx), abs(sizeWinExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, abs(sizeVpExt.cy), abs(sizeWinExt.cy));
}

// Uses the resolution, not the mapping mode. An inch is 2540 units of 0.01 mm, so 48 pixels at 96
// per inch become 1270.
void CDC::DPtoHIMETRIC(LPSIZE lpSize) const
{
    int cxPerInch = GetDeviceCaps(LOGPIXELSX);
    int cyPerInch = GetDeviceCaps(LOGPIXELSY);
    lpSize->cx = ::MulDiv(lpSize->cx, 2540, cxPerInch);
    lpSize->cy = ::MulDiv(lpSize->cy, 2540, cyPerInch);
}

void CDC::HIMETRICtoDP(LPSIZE lpSize) const
{
    int cxPerInch = GetDeviceCaps(LOGPIXELSX);
    int cyPerInch = GetDeviceCaps(LOGPIXELSY);
    lpSize->cx = ::MulDiv(lpSize->cx, cxPerInch, 2540);
    lpSize->cy = ::MulDiv(lpSize->cy, cyPerInch, 2540);
}

// Clipping goes to both DCs so that queries on the attribute DC agree.
int CDC::SelectClipRgn(CRgn* pRgn)
{
    // ERROR stays the answer when there is no DC. Windows copies the region, so the CRgn remains
    // the caller's to delete.
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::SelectClipRgn(m_hDC, (HRGN)AfxHandleOf(pRgn));
    if (m_hAttribDC != NULL)
        nRetVal = ::SelectClipRgn(m_hAttribDC, (HRGN)AfxHandleOf(pRgn));
    return nRetVal;
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::ExtSelectClipRgn(m_hDC, (HRGN)AfxHandleOf(pRgn), nMode);
    if (m_hAttribDC != NULL)
        nRetVal = ::ExtSelectClipRgn(m_hAttribDC, (HRGN)AfxHandleOf(pRgn), nMode);
    return nRetVal;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC != NULL)
        nRetVal = ::ExcludeClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRetVal;
}

int CDC::ExcludeUpdateRgn(CWnd* pWnd) { return ::ExcludeUpdateRgn(m_hDC, AfxHwndOf(pWnd)); }

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC != NULL)
        nRetVal = ::IntersectClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRetVal;
}

int CDC::OffsetClipRgn(int x, int y)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::OffsetClipRgn(m_hDC, x, y);
    if (m_hAttribDC != NULL)
        nRetVal = ::OffsetClipRgn(m_hAttribDC, x, y);
    return nRetVal;
}

CPoint CDC::GetCurrentPosition() const
{
    POINT point;
    ::GetCurrentPositionEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT point = {};
    if (m_hDC != m_hAttribDC)
        ::MoveToEx(m_hDC, x, y, &point);
    if (m_hAttribDC != NULL)
        ::MoveToEx(m_hAttribDC, x, y, &point);
    return point;
}

BOOL CDC::LineTo(int x, int y)
{
    // The attribute DC only moves to the end point, so GetCurrentPosition agrees with the drawn
    // line and nothing is drawn twice.
    if (m_hAttribDC != NULL && m_hDC != m_hAttribDC)
        ::MoveToEx(m_hAttribDC, x, y, NULL);
    return ::LineTo(m_hDC, x, y);
}

// An opaque text call with no characters fills the rectangle with the background colour, so no
// brush is needed.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // Like the platform's class library, this leaves clr as the background colour.
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Top and left stop one pixel short, leaving two corners to the other colour: for 10 by 10 at
    // (0, 0) they cover 0 to 8.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // Starts at the far edge with width -1, so it paints the last column inside, x = 9 in that
    // example.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush, CBrush* pBrushLast)
{
    // Inverts the frame of the old rectangle (if any) and of the new one.
    HBRUSH hbr = pBrush != NULL ? (HBRUSH)AfxHandleOf(pBrush) : ::GetSysColorBrush(COLOR_GRAYTEXT);
    HBRUSH hbrLast = pBrushLast != NULL ? (HBRUSH)AfxHandleOf(pBrushLast) : hbr;
    auto frame = [this](LPCRECT lpR, SIZE sz, HBRUSH hbrush) {
        // PATINVERT combines the selected brush with the pixels by exclusive or, so drawing the
        // same frame twice restores what was there.
        HGDIOBJ hOld = ::SelectObject(m_hDC, hbrush);
        int w = lpR->right - lpR->left;
        // The side strips lose both horizontal strips, so no corner is inverted twice: a height of
        // 60 with sz.cy 2 leaves 56.
        int h = lpR->bottom - lpR->top;
        ::PatBlt(m_hDC, lpR->left, lpR->top, w, sz.cy, PATINVERT);
        ::PatBlt(m_hDC, lpR->left, lpR->bottom - sz.cy, w, sz.cy, PATINVERT);
        ::PatBlt(m_hDC, lpR->left, lpR->top + sz.cy, sz.cx, h - 2 * sz.cy, PATINVERT);
        ::PatBlt(m_hDC, lpR->right - sz.cx, lpR->top + sz.cy, sz.cx, h - 2 * sz.cy, PATINVERT);
        ::SelectObject(m_hDC, hOld);
    };
    if (lpRectLast != NULL)
        frame(lpRectLast, sizeLast, hbrLast);
    if (lpRect != NULL)
        frame(lpRect, size, hbr);
}

int CDC::DrawTextEx(const CString& str, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams)
{
    CString strCopy = str; // DrawTextEx may write the shortened text back
    int nLen = strCopy.GetLength();
    // With DT_MODIFYSTRING Windows may write up to four characters beyond the text, hence the
    // spare room.
    LPTSTR psz = strCopy.GetBuffer(nLen + 5);
    int nResult = DrawTextEx(psz, nLen, lpRect, nFormat, lpDTParams);
    // Finds the length again from the terminator, as the text may have changed.
    strCopy.ReleaseBuffer();
    return nResult;
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = {};
    ::GetTextExtentPoint32(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

// Measures with the output DC's font, where GetTextExtent uses the attribute DC's.
CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = {};
    ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size);
    return size;
}

int CDC::GetTextFace(CString& rString) const
{
    int nResult = ::GetTextFace(m_hAttribDC, LF_FACESIZE, rString.GetBuffer(LF_FACESIZE));
    rString.ReleaseBuffer();
    return nResult;
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    // The zeroed fields leave lpszOutput NULL, so the job goes to the device the DC was created
    // for.
    DOCINFO di = {};
    di.cbSize = sizeof(DOCINFO);
    di.lpszDocName = lpszDocName;
    return StartDoc(&di);
}

// ---- Window DCs ---------------------------------------------------------------------------------
CPaintDC::CPaintDC(CWnd* pWnd)
{
    m_hWnd = pWnd->m_hWnd;
    // If BeginPaint returns NULL, Attach fails and the constructor throws; the destructor with its
    // EndPaint then does not run.
    if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has already released the DC, so the returned handle is dropped; detaching keeps
    // CDC's destructor from deleting it.
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd)
{
    m_hWnd = AfxHwndOf(pWnd);
    if (!Attach(::GetDC(m_hWnd)))
        AfxThrowResourceException();
}

// Detach runs first, as an argument: it gives ReleaseDC the handle and leaves CDC's destructor
// nothing to delete.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd)
{
    m_hWnd = AfxHwndOf(pWnd);
    // Covers the whole window with title bar and borders, with the origin at the window's top-left
    // corner.
    if (!Attach(::GetWindowDC(m_hWnd)))
        AfxThrowResourceException();
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
