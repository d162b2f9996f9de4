// Values and setters of the graphics layer's resources.
#include "QVTPGraphicsResources.h"

#include <algorithm>
#include <cmath>

namespace {

// Implements the value side of drawing resources: colors, images, brushes, stroke styles and text
// formats, which store their settings and compare and copy them by value. Setters that replace a
// source, size, color or text effect also call DropNative, directly or through Destroy, so that a
// native object does not outlive the values it stood for. Several compare first and leave the
// native side alone when nothing changes. Bitmap handles and raw data pointers of images are kept
// out of copying and comparison.
BYTE UnitToByte(double v)
{
    // Clamping comes before scaling, so values outside 0 to 1 cannot wrap around in the byte. 0.5
    // gives 127.5, which lround takes to 128.
    return (BYTE)lround(std::max(0.0, std::min(1.0, v)) * 255.0);
}

} // namespace

// Channels are scaled from 0..255 to 0..1, while alpha is stored as given, without clamping.
CQVTPColor::CQVTPColor(COLORREF clr, double alpha)
    : r(GetRValue(clr) / 255.0), g(GetGValue(clr) / 255.0), b(GetBValue(clr) / 255.0), a(alpha)
{
}

// Alpha is lost, because COLORREF has no place for it. The color channels survive a round trip: 51
// becomes 0.2 and returns as 51.
CQVTPColor::operator COLORREF() const
{
    return RGB(UnitToByte(r), UnitToByte(g), UnitToByte(b));
}

// ---- image ------------------------------------------------------------------------------

CQVTPImage::CQVTPImage(UINT nResID, LPCTSTR lpszType)
    : m_nResID(nResID), m_strType(lpszType != NULL ? lpszType : _T("")), m_hBitmap(NULL),
      m_pData(NULL), m_bMapTo3D(FALSE), m_dblLightRatio(1.0)
{
}

CQVTPImage::~CQVTPImage()
{
}

// An image counts as empty only when all four possible sources are missing: resource ID, bitmap
// handle, data pointer and path.
BOOL CQVTPImage::IsEmpty() const
{
    return m_nResID == 0 && m_hBitmap == NULL && m_pData == NULL && m_strPath.IsEmpty();
}

// Copies the description of the image, not its handle or data pointer, so two objects never share
// them through this method. A copy of an image that had only a bitmap handle is therefore empty.
void CQVTPImage::CopyFrom(const CQVTPImage& src)
{
    // Self-assignment must stop here, since the code below would clear the object's own handle and
    // data pointer.
    if (this == &src)
        return;
    DropNative();
    m_nResID = src.m_nResID;
    m_strType = src.m_strType;
    m_strPath = src.m_strPath;
    m_hBitmap = NULL;
    m_pData = NULL;
    m_bMapTo3D = src.m_bMapTo3D;
    m_dblLightRatio = src.m_dblLightRatio;
    m_clrTheme = src.m_clrTheme;
    m_sizeDest = src.m_sizeDest;
}

void CQVTPImage::Load(UINT nResID, LPCTSTR lpszType)
{
    DropNative();
    m_nResID = nResID;
    m_strType = lpszType != NULL ? lpszType : _T("");
    m_strPath.Empty();
}

void CQVTPImage::SetPath(LPCTSTR lpszPath)
{
    DropNative();
    m_strPath = lpszPath != NULL ? lpszPath : _T("");
}

void CQVTPImage::Resize(const CQVTPSize& size)
{
    // The size is compared first, so calling this repeatedly with the same size does not disturb
    // the native side.
    if (m_sizeDest != size)
    {
        m_sizeDest = size;
        DropNative();
    }
}

void CQVTPImage::SetColorTheme(const CQVTPColor& clr)
{
    m_clrTheme = clr;
}

// The three light setters share one field and encode their range in it: low fills 0 to 1, mid 1 to
// 2 and high 2 to 3. Each takes an input from 0 to 1 and clamps it. SetLightRatioMid(0.25) stores
// 1.25 and SetLightRatioHigh(0.25) stores 2.25.
void CQVTPImage::SetLightRatioLow(double value)
{
    value = std::max(0.0, std::min(1.0, value));
    if (value != m_dblLightRatio)
        m_dblLightRatio = value;
}

// The ranges meet at their ends: 0 here stores 1.0, the same as 1 in the low range and the same as
// the constructor's default.
void CQVTPImage::SetLightRatioMid(double value)
{
    value = std::max(1.0, std::min(2.0, value + 1.0));
    if (value != m_dblLightRatio)
        m_dblLightRatio = value;
}

void CQVTPImage::SetLightRatioHigh(double value)
{
    value = std::max(2.0, std::min(3.0, value + 2.0));
    if (value != m_dblLightRatio)
        m_dblLightRatio = value;
}

// Compares the settings that CopyFrom carries over, so a copy equals its source. The bitmap handle
// and data pointer do not take part.
bool CQVTPImage::operator==(const CQVTPImage& o) const
{
    return m_nResID == o.m_nResID && m_strType == o.m_strType && m_strPath == o.m_strPath &&
           m_bMapTo3D == o.m_bMapTo3D && m_dblLightRatio == o.m_dblLightRatio &&
           m_clrTheme == o.m_clrTheme && m_sizeDest == o.m_sizeDest;
}

// ---- brush ------------------------------------------------------------------------------

CQVTPBrush::CQVTPBrush() : m_nGradientType(BRUSH_SOLID), m_dblOpacity(1.0), m_bIsWatermark(FALSE)
{
}

CQVTPBrush::CQVTPBrush(const CQVTPColor& clr, double dOpacity)
    : m_nGradientType(BRUSH_SOLID), m_clr1(clr), m_dblOpacity(dOpacity), m_bIsWatermark(FALSE)
{
}

// Returns the brush to a solid one: the second color is reset and the gradient type cleared, so
// nothing of an earlier gradient remains in them.
void CQVTPBrush::SetColor(const CQVTPColor& clr, double dOpacity)
{
    DropNative();
    m_clr1 = clr;
    m_clr2 = CQVTPColor();
    m_nGradientType = BRUSH_SOLID;
    m_dblOpacity = dOpacity;
}

void CQVTPBrush::SetColors(const CQVTPColor& clr1, const CQVTPColor& clr2, int nGradientType,
                           double dOpacity)
{
    // The values are compared exactly, doubles included, so even a tiny difference in opacity
    // counts as a change and reaches DropNative.
    if (clr1 == m_clr1 && clr2 == m_clr2 && nGradientType == m_nGradientType && dOpacity == m_dblOpacity)
        return;
    DropNative();
    m_clr1 = clr1;
    m_clr2 = clr2;
    m_nGradientType = nGradientType;
    m_dblOpacity = dOpacity;
}

// The color shares m_clr1 with the solid and gradient setters, so setting an image replaces the
// first color of the brush.
void CQVTPBrush::SetImage(const CQVTPImage& image, const CQVTPColor& clr, BOOL bIsWatermark)
{
    if (image == m_image && clr == m_clr1 && bIsWatermark == m_bIsWatermark)
        return;
    DropNative();
    m_image = image;
    m_clr1 = clr;
    m_bIsWatermark = bIsWatermark;
}

// ---- stroke style -----------------------------------------------------------------------

CQVTPStrokeStyle::CQVTPStrokeStyle(int nStartCap, int nEndCap, int nDashCap, int nLineJoin,
                                   float fMiterLimit, int nDashStyle, float fDashOffset)
    : m_nStartCap(nStartCap), m_nEndCap(nEndCap), m_nDashCap(nDashCap), m_nLineJoin(nLineJoin),
      m_fMiterLimit(fMiterLimit), m_nDashStyle(nDashStyle), m_fDashOffset(fDashOffset)
{
}

// An equal source is skipped as well as the object itself, which keeps the native side when the
// copy would change nothing.
void CQVTPStrokeStyle::CopyFrom(const CQVTPStrokeStyle& src)
{
    if (this == &src || *this == src)
        return;
    DropNative();
    m_nStartCap = src.m_nStartCap;
    m_nEndCap = src.m_nEndCap;
    m_nDashCap = src.m_nDashCap;
    m_nLineJoin = src.m_nLineJoin;
    m_fMiterLimit = src.m_fMiterLimit;
    m_nDashStyle = src.m_nDashStyle;
    m_fDashOffset = src.m_fDashOffset;
}

bool CQVTPStrokeStyle::operator==(const CQVTPStrokeStyle& o) const
{
    return m_nStartCap == o.m_nStartCap && m_nEndCap == o.m_nEndCap && m_nDashCap == o.m_nDashCap &&
           m_nLineJoin == o.m_nLineJoin && m_fMiterLimit == o.m_fMiterLimit &&
           m_nDashStyle == o.m_nDashStyle && m_fDashOffset == o.m_fDashOffset;
}

// Compares with a freshly built style, so the constructor's default arguments are the single
// definition of the default and cannot drift from this test.
BOOL CQVTPStrokeStyle::IsDefault() const
{
    return *this == CQVTPStrokeStyle();
}

// ---- text format ------------------------------------------------------------------------

CQVTPTextFormat::CQVTPTextFormat()
    : m_fSize(0.0f), m_nWeight(400), m_nStyle(0), m_nTextAlignment(0), m_nTextVertAlignment(0),
      m_bUnderline(FALSE), m_bStrikethrough(FALSE), m_bWordWrap(FALSE), m_bClipping(FALSE),
      m_dblDrawingAngle(0.0), m_bDrawingAngleWasChanged(FALSE)
{
}

// A NULL locale is stored as an empty string. Alignment, effects and drawing angle start at the
// same values as in the default constructor.
CQVTPTextFormat::CQVTPTextFormat(const CString& strFamily, float fSize, int nWeight, int nStyle,
                                 LPCTSTR lpszLocale)
    : m_strFamily(strFamily), m_fSize(fSize), m_nWeight(nWeight), m_nStyle(nStyle),
      m_strLocale(lpszLocale != NULL ? lpszLocale : _T("")), m_nTextAlignment(0),
      m_nTextVertAlignment(0), m_bUnderline(FALSE), m_bStrikethrough(FALSE), m_bWordWrap(FALSE),
      m_bClipping(FALSE), m_dblDrawingAngle(0.0), m_bDrawingAngleWasChanged(FALSE)
{
}

void CQVTPTextFormat::CopyFrom(const CQVTPTextFormat& src)
{
    if (this == &src || *this == src)
        return;
    // Destroy runs only once a real difference is known, and before the new values are stored.
    Destroy();
    m_strFamily = src.m_strFamily;
    m_fSize = src.m_fSize;
    m_nWeight = src.m_nWeight;
    m_nStyle = src.m_nStyle;
    m_strLocale = src.m_strLocale;
    m_nTextAlignment = src.m_nTextAlignment;
    m_nTextVertAlignment = src.m_nTextVertAlignment;
    m_bUnderline = src.m_bUnderline;
    m_bStrikethrough = src.m_bStrikethrough;
    m_bWordWrap = src.m_bWordWrap;
    m_bClipping = src.m_bClipping;
    m_dblDrawingAngle = src.m_dblDrawingAngle;
    m_bDrawingAngleWasChanged = src.m_bDrawingAngleWasChanged;
}

// Like SetStrikethrough, acts only on a change. The BOOLs are compared as integers, so callers
// should pass TRUE or FALSE; another nonzero value would count as different from TRUE.
void CQVTPTextFormat::SetUnderline(BOOL bSet)
{
    if (m_bUnderline != bSet)
    {
        m_bUnderline = bSet;
        Destroy();
    }
}

void CQVTPTextFormat::SetStrikethrough(BOOL bSet)
{
    if (m_bStrikethrough != bSet)
    {
        m_bStrikethrough = bSet;
        Destroy();
    }
}

// The argument is ignored, so detaching and destroying take the same path.
void CQVTPTextFormat::Destroy(BOOL /*bDetach*/)
{
    DropNative();
}

// m_bDrawingAngleWasChanged does not take part, so formats that differ only in that flag are
// equal.
bool CQVTPTextFormat::operator==(const CQVTPTextFormat& o) const
{
    return m_strFamily == o.m_strFamily && m_fSize == o.m_fSize && m_nWeight == o.m_nWeight &&
           m_nStyle == o.m_nStyle && m_strLocale == o.m_strLocale &&
           m_nTextAlignment == o.m_nTextAlignment && m_nTextVertAlignment == o.m_nTextVertAlignment &&
           m_bUnderline == o.m_bUnderline && m_bStrikethrough == o.m_bStrikethrough &&
           m_bWordWrap == o.m_bWordWrap && m_bClipping == o.m_bClipping &&
           m_dblDrawingAngle == o.m_dblDrawingAngle;
}
