// The Direct2D back end's drawing: outlines and fills, bevel fills, arcs and geometries,
// images through the imaging component, text through DirectWrite, and clipping.
#include "QVTPGraphicsD2DNative.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGraphicsSupport.h"

#include <algorithm>
#include <cmath>
#include <mutex>

using namespace qvtp_d2d;

namespace {

// Faces DirectWrite is asked for when neither a face nor its GDI substitute is known.
const LPCWSTR kFallbackFamilies[] = {L"Segoe UI", L"Tahoma", L"Arial", L"Liberation Sans", L"DejaVu Sans"};

// A null collection and a failed search both count as "not there", so callers can go straight on
// to their next candidate. The index is required by FindFamilyName and not used further.
BOOL HasFamily(IDWriteFontCollection* pFonts, LPCWSTR lpszFamily)
{
    UINT32 index = 0;
    BOOL bExists = FALSE;
    return pFonts != NULL && SUCCEEDED(pFonts->FindFamilyName(lpszFamily, &index, &bExists)) && bExists;
}

// The face GDI puts in place of a face (the system's font substitutes), or empty.
CString GdiSubstitute(const CString& strFamily)
{
    // The result stays empty when the key cannot be opened, the value is absent or the value is
    // not plain text; LookUpFontFamily tests for that with IsEmpty.
    CString strResult;
    HKEY hKey = NULL;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes", 0,
                        KEY_READ, &hKey) != ERROR_SUCCESS)
        return strResult;
    WCHAR buf[LF_FACESIZE * 2] = {0};
    // One character of the zeroed buffer is kept out of the size passed on. A registry string may
    // be stored without its terminator, and this leaves a zero behind it in that case too.
    DWORD cb = sizeof(buf) - sizeof(WCHAR), type = 0;
    if (::RegQueryValueExW(hKey, strFamily, NULL, &type, (LPBYTE)buf, &cb) == ERROR_SUCCESS && type == REG_SZ)
    {
        strResult = buf;
        // A substitute may carry a character set after the face, as in "Arial,238". DirectWrite
        // knows families by name alone, so the part from the comma on is cut off.
        const int comma = strResult.Find(L',');
        if (comma >= 0)
            strResult = strResult.Left(comma);
    }
    ::RegCloseKey(hKey);
    return strResult;
}


// The bounds a brush is spread over. Direct2D gives them; where it cannot (Wine has no
// bounds for some geometry kinds) the shape's own data gives them, not an empty rectangle
// that would squeeze a gradient into nothing.
CQVTPRect BrushBounds(ID2D1Geometry* pGeometry, const CQVTPGeometry& geometry)
{
    D2D1_RECT_F b = {0, 0, 0, 0};
    if (SUCCEEDED(pGeometry->GetBounds(NULL, &b)))
        return CQVTPRect(b.left, b.top, b.right, b.bottom);
    // The MFC cast macro takes a pointer to a non-const object, hence the const_cast; the geometry
    // is only read through it.
    CQVTPGeometry* p = const_cast<CQVTPGeometry*>(&geometry);
    if (const CQVTPEllipseGeometry* pEllipse = DYNAMIC_DOWNCAST(CQVTPEllipseGeometry, p))
        return pEllipse->GetEllipse().GetBoundsRect();
    if (const CQVTPRectangleGeometry* pRect = DYNAMIC_DOWNCAST(CQVTPRectangleGeometry, p))
        return pRect->GetRectangle();
    if (const CQVTPRoundedRectangleGeometry* pRounded = DYNAMIC_DOWNCAST(CQVTPRoundedRectangleGeometry, p))
        return pRounded->GetRoundedRect().rect;
    if (const CQVTPPolygonGeometry* pPolygon = DYNAMIC_DOWNCAST(CQVTPPolygonGeometry, p))
        return pPolygon->GetPoints().GetBoundsRect();
    // A kind outside the four above gives an empty rectangle when Direct2D has no bounds for it.
    return CQVTPRect();
}

// The families ResolveFontFamily found, by the face asked for. The system font collection
// is taken without a check for updates, so it answers the same while the factory lives.
struct ResolvedFamilies
{
    // Guards the map below. Take it for every access, since the map is shared by all managers of
    // the process.
    std::mutex lock;
    // The key is the face as it was asked for, the value the family to use. A face that resolves
    // to itself is stored as well, which saves the next search.
    std::map<std::wstring, CString> families;
};

// The object is made on the first call, which C++ makes thread-safe for a local static. It is not
// deleted, so no destructor can run at exit while something still resolves a face.
ResolvedFamilies& Resolved()
{
    static ResolvedFamilies* s_pResolved = new ResolvedFamilies; // outlives every manager
    return *s_pResolved;
}

} // namespace

// Empties the cache under its lock, after which ResolveFontFamily searches again for each face. It
// is needed when the answers may have changed, as with a new DirectWrite factory and its new font
// collection.
void CQVTPGraphicsManagerD2D::ForgetResolvedFamilies()
{
    std::lock_guard<std::mutex> guard(Resolved().lock);
    Resolved().families.clear();
}

// Answers from the cache and calls LookUpFontFamily for a face not asked for before. Without a
// factory the name comes back unchanged and is not cached, so a later call with a factory still
// makes a real search.
CString CQVTPGraphicsManagerD2D::ResolveFontFamily(const CString& strFamily)
{
    if (s_pWriteFactory == NULL)
        return strFamily;
    const std::wstring key(strFamily.GetString(), strFamily.GetLength());
    {
        // The inner block ends this lock before the search. The mutex is not recursive, so holding
        // it down to the second guard would deadlock, and other threads need not wait for a
        // registry read.
        std::lock_guard<std::mutex> guard(Resolved().lock);
        const auto found = Resolved().families.find(key);
        if (found != Resolved().families.end())
            return found->second;
    }
    const CString strResult = LookUpFontFamily(strFamily);
    std::lock_guard<std::mutex> guard(Resolved().lock);
    // Two threads may have searched for the same face at once. Both arrive at the same family, so
    // the second assignment replaces the first without harm.
    Resolved().families[key] = strResult;
    return strResult;
}

// Tries the face itself, then GDI's substitute if DirectWrite has it, then the first fallback
// family that is installed. If none is found, the name comes back as it was. The factory must
// exist, which ResolveFontFamily checks before it calls.
CString CQVTPGraphicsManagerD2D::LookUpFontFamily(const CString& strFamily)
{
    IDWriteFontCollection* pFonts = NULL;
    if (FAILED(s_pWriteFactory->GetSystemFontCollection(&pFonts, FALSE)) || pFonts == NULL)
        return strFamily;
    CString strResult = strFamily;
    if (!HasFamily(pFonts, strFamily))
    {
        const CString strSubstitute = GdiSubstitute(strFamily);
        if (!strSubstitute.IsEmpty() && HasFamily(pFonts, strSubstitute))
            strResult = strSubstitute;
        else
            for (LPCWSTR lpszFace : kFallbackFamilies)
                if (HasFamily(pFonts, lpszFace))
                {
                    strResult = lpszFace;
                    break;
                }
    }
    // Reached on each path once the collection has been obtained, since the choices above leave
    // through strResult and not through a return.
    pFonts->Release();
    return strResult;
}

// Gives the DirectWrite format of a text format, making it on first use and storing it there
// through SetNative. The caller borrows the pointer and must not release it. A manager with an
// owner hands the call on, so the object is recorded under the owner.
LPVOID CQVTPGraphicsManagerD2D::CreateTextFormat(CQVTPTextFormat& format)
{
    if (m_pOwner != NULL)
        return m_pOwner->CreateTextFormat(format);
    if (s_pWriteFactory == NULL)
        return NULL;
    // An object made earlier is reused. One that IsForeign reports is refused with NULL, not
    // replaced, because it is in use by another manager.
    if (format.GetNative() != NULL)
        return IsForeign(format) ? NULL : format.GetNative();
    if (s_bGdiCompatibleText)
    {
        // In this mode everything comes from a LOGFONT: the format's own if it has a size or a
        // family, otherwise the toolkit's regular font. With neither there is nothing to build
        // from. The shelf is not used here.
        LOGFONT lf = {};
        if (format.m_fSize != 0.0f || !format.m_strFamily.IsEmpty())
            format.ExportToLogFont(lf);
        else if (qvtpGlobalData.FontRegular.GetSafeHandle() == NULL || !qvtpGlobalData.FontRegular.GetLogFont(&lf))
            return NULL;
        IDWriteTextFormat* pFormat = CreateGdiCompatibleTextFormat(lf, format.GetFontLocale());
        // A failure is not recorded in the format, so the next call tries again.
        if (pFormat != NULL)
            format.SetNative(this, pFormat);
        return pFormat;
    }
    // A format without size and family takes on the regular font's values. This has to happen
    // before the key is built, or the key would describe an empty format.
    if (format.m_fSize == 0.0f && format.m_strFamily.IsEmpty())
    {
        LOGFONT lf;
        if (qvtpGlobalData.FontRegular.GetSafeHandle() != NULL && qvtpGlobalData.FontRegular.GetLogFont(&lf))
            format.CreateFromLogFont(lf);
    }
    // Style 1 is oblique and 2 italic; any other value is drawn upright.
    DWRITE_FONT_STYLE style = DWRITE_FONT_STYLE_NORMAL;
    if (format.m_nStyle == 1)
        style = DWRITE_FONT_STYLE_OBLIQUE;
    else if (format.m_nStyle == 2)
        style = DWRITE_FONT_STYLE_ITALIC;
    // The sign of the size is dropped both in the key and in the creation below, so sizes of -12
    // and 12 share one entry.
    const CString strLocale = format.GetFontLocale();
    // Drawing sets alignments and wrapping on the format it takes: they are part of the key, so
    // a shared format is always in the state a format of its own would be in.
    const CQVTPD2DTextFormatShelf::Key key = {
        std::wstring(format.m_strFamily.GetString(), format.m_strFamily.GetLength()),
        std::wstring(strLocale.GetString(), strLocale.GetLength()),
        std::fabs(format.m_fSize),
        format.m_nWeight,
        format.m_nStyle,
        format.m_nTextAlignment,
        format.m_nTextVertAlignment,
        format.m_bWordWrap};
    // Made on first need. The owner check at the top means that managers sharing an owner also
    // share the owner's shelf.
    if (m_pTextFormats == NULL)
        m_pTextFormats = new CQVTPD2DTextFormatShelf;
    IDWriteTextFormat* pFormat = m_pTextFormats->Take(key);
    if (pFormat == NULL)
    {
        // The face is resolved on a miss only. The key holds the face as asked for, so a hit needs
        // neither the family cache nor the font collection.
        const CString strFamily = ResolveFontFamily(format.m_strFamily);
        if (FAILED(s_pWriteFactory->CreateTextFormat(strFamily, NULL, (DWRITE_FONT_WEIGHT)format.m_nWeight, style,
                                                     DWRITE_FONT_STRETCH_NORMAL, std::fabs(format.m_fSize),
                                                     strLocale, &pFormat)) ||
            pFormat == NULL)
            return NULL;
        // Keep adds a reference for the shelf. The one from the creation stays with pFormat, just
        // as after a hit in Take, so SetNative is handed one reference on both paths.
        m_pTextFormats->Keep(key, pFormat);
    }
    format.SetNative(this, pFormat);
    return pFormat;
}

// ---- text format shelf ------------------------------------------------------------------------

IDWriteTextFormat* CQVTPD2DTextFormatShelf::Take(const Key& key) const
{
    const auto found = m_formats.find(key);
    if (found == m_formats.end())
        return NULL;
    // The caller gets a reference of its own, so a later Clear of the shelf cannot destroy a
    // format that is still in use.
    found->second->AddRef();
    return found->second;
}

// Stores a format under its key with a reference for the shelf; the caller keeps its own and must
// still account for it.
void CQVTPD2DTextFormatShelf::Keep(const Key& key, IDWriteTextFormat* pFormat)
{
    // A full shelf is emptied as a whole, with no record of which entry was used last. Formats in
    // use survive through their holders' references and are simply no longer shared with
    // newcomers.
    if (m_formats.size() >= kMaxFormats)
        Clear();
    // The new reference is taken before the old entry is released. If the same object is stored
    // again under its key, it thus cannot drop to zero in between.
    pFormat->AddRef();
    // The index operator makes an entry with a null pointer for a new key, and SafeRelease passes
    // over it.
    IDWriteTextFormat*& pKept = m_formats[key];
    SafeRelease(pKept);
    pKept = pFormat;
}

// Gives up the shelf's references and not those that text formats hold. The pointers are released
// before the map forgets them, as the map itself knows nothing of reference counts.
void CQVTPD2DTextFormatShelf::Clear()
{
    for (auto& entry : m_formats)
        SafeRelease(entry.second);
    m_formats.clear();
}

// Turns a GDI font description into a text format: the interop finds the matching DirectWrite
// font, whose family name, weight, style and stretch then describe the format. The caller owns the
// result, which is NULL if any step fails.
IDWriteTextFormat* CQVTPGraphicsManagerD2D::CreateGdiCompatibleTextFormat(const LOGFONT& lfIn, LPCWSTR lpszLocale)
{
    if (s_pWriteFactory == NULL)
        return NULL;
    // The interop object is static and made once for all managers. It is set back to NULL after a
    // failure so that the next call asks again.
    if (s_pGdiInterop == NULL && FAILED(s_pWriteFactory->GetGdiInterop(&s_pGdiInterop)))
    {
        s_pGdiInterop = NULL;
        return NULL;
    }
    IDWriteFont* pFont = NULL;
    if (FAILED(s_pGdiInterop->CreateFontFromLOGFONT(&lfIn, &pFont)) || pFont == NULL)
    {
        // A face DirectWrite does not know: the one GDI substitutes for it.
        LOGFONT lf = lfIn;
        // Only the face is exchanged; height, weight and the rest stay as asked for. lstrcpyn cuts
        // a long name to the field and ends it with a zero.
        lstrcpyn(lf.lfFaceName, ResolveFontFamily(lfIn.lfFaceName), LF_FACESIZE);
        pFont = NULL;
        if (FAILED(s_pGdiInterop->CreateFontFromLOGFONT(&lf, &pFont)) || pFont == NULL)
            return NULL;
    }
    IDWriteTextFormat* pFormat = NULL;
    IDWriteFontFamily* pFamily = NULL;
    IDWriteLocalizedStrings* pNames = NULL;
    WCHAR szFamily[100] = {0};
    // A text format is made from a family name, not from a font object, so the name is read back
    // first. Index 0 is the first language stored. The chain stops at the first failure, and a
    // name too long for the buffer counts as one.
    if (SUCCEEDED(pFont->GetFontFamily(&pFamily)) && SUCCEEDED(pFamily->GetFamilyNames(&pNames)) &&
        SUCCEEDED(pNames->GetString(0, szFamily, sizeof(szFamily) / sizeof(szFamily[0]))))
    {
        // GDI's positive heights are cell heights: the em is the cell less the internal leading.
        float emSize = (float)-lfIn.lfHeight;
        // A negative height is the em itself: -16 gives 16. A positive one is divided by the
        // cell's share of the em. With ascent 1900, descent 500 and 2000 units per em the share is
        // 1.2, so a height of 24 gives an em of 20.
        if (lfIn.lfHeight >= 0)
        {
            DWRITE_FONT_METRICS metrics = {};
            pFont->GetMetrics(&metrics);
            const float cell = (float)(metrics.ascent + metrics.descent);
            emSize = cell > 0.0f ? lfIn.lfHeight / (cell / metrics.designUnitsPerEm) : 0.0f;
        }
        if (FAILED(s_pWriteFactory->CreateTextFormat(szFamily, NULL, pFont->GetWeight(), pFont->GetStyle(),
                                                     pFont->GetStretch(), emSize, lpszLocale, &pFormat)))
            pFormat = NULL;
    }
    // Both pointers start as NULL, so this releases just what the chain above obtained, whether it
    // ran to its end or not.
    SafeRelease(pNames);
    SafeRelease(pFamily);
    pFont->Release();
    return pFormat;
}

// ---- outlines and fills -----------------------------------------------------------------------

void CQVTPGraphicsManagerD2D::Clear(const CQVTPColor& clr)
{
    if (m_pRenderTarget == NULL)
        return;
    D2D1_COLOR_F c = ToD2DColor(clr);
    // An empty colour means the window colour, made opaque. Channels of 0 to 255 become 0 to 1, so
    // 51 turns into 0.2.
    if (clr.IsEmpty())
    {
        const COLORREF window = qvtpGlobalData.ColorWindow;
        c = {GetRValue(window) / 255.0f, GetGValue(window) / 255.0f, GetBValue(window) / 255.0f, 1.0f};
    }
    m_pRenderTarget->Clear(&c);
}

void CQVTPGraphicsManagerD2D::DrawLine(const CQVTPPoint& pt1, const CQVTPPoint& pt2, const CQVTPBrush& brush,
                                       double lineWidth, const CQVTPStrokeStyle* pStrokeStyle)
{
    if (m_pRenderTarget == NULL || brush.IsEmpty())
        return;
    // A gradient runs between the two ends of the line. The unshifted points are used here even in
    // shadow mode.
    ID2D1Brush* pBrush = PrepareBrushForPoints(brush, pt1, pt2, brush.GetGradientType());
    if (pBrush == NULL)
        return;
    // Lines that differ by less than 0.1 in x or in y count as vertical or horizontal and are
    // snapped. A sloped line keeps its exact ends, since moving them would change its angle.
    const BOOL bSnap = s_bAxisSnapping && (std::fabs(pt1.x - pt2.x) < 0.1 || std::fabs(pt1.y - pt2.y) < 0.1);
    // Outside shadow mode both offsets are zero; within it they move everything this converter
    // produces. The drawing methods below build the same converter.
    const Converter cv = {m_bShadowMode ? m_dblShadowOffsetX : 0.0, m_bShadowMode ? m_dblShadowOffsetY : 0.0};
    m_pRenderTarget->DrawLine(cv.Point(pt1, bSnap), cv.Point(pt2, bSnap), pBrush, (FLOAT)lineWidth,
                              GetStrokeStyleForWidth(pStrokeStyle, lineWidth));
}

// Draws n points as n - 1 separate lines, so inner points get the ends of two lines and no join.
// Fewer than two points draw nothing. The brush is used as CreateBrush gives it, without being
// fitted to the points.
void CQVTPGraphicsManagerD2D::DrawLines(const CQVTPPointsArray& points, const CQVTPBrush& brush, double lineWidth,
                                        const CQVTPStrokeStyle* pStrokeStyle)
{
    if (m_pRenderTarget == NULL || brush.IsEmpty() || points.GetSize() < 2)
        return;
    ID2D1Brush* pBrush = (ID2D1Brush*)CreateBrush(const_cast<CQVTPBrush&>(brush));
    if (pBrush == NULL)
        return;
    const Converter cv = {m_bShadowMode ? m_dblShadowOffsetX : 0.0, m_bShadowMode ? m_dblShadowOffsetY : 0.0};
    // The stroke style depends on the width, which is the same for all segments, so it is fetched
    // once before the loop.
    ID2D1StrokeStyle* pStyle = GetStrokeStyleForWidth(pStrokeStyle, lineWidth);
    for (INT_PTR i = 1; i < points.GetSize(); i++)
        m_pRenderTarget->DrawLine(cv.Point(points[i - 1]), cv.Point(points[i]), pBrush, (FLOAT)lineWidth, pStyle);
}

// Marks each point with an upright cross whose arms reach the given size to either side, so a size
// of 8 spans 16 units.
void CQVTPGraphicsManagerD2D::DrawCrossMarks(const CQVTPPointsArray& points, const CQVTPBrush& brush, double size)
{
    if (m_pRenderTarget == NULL || brush.IsEmpty() || points.GetSize() == 0)
        return;
    ID2D1Brush* pBrush = (ID2D1Brush*)CreateBrush(const_cast<CQVTPBrush&>(brush));
    if (pBrush == NULL)
        return;
    const Converter cv = {m_bShadowMode ? m_dblShadowOffsetX : 0.0, m_bShadowMode ? m_dblShadowOffsetY : 0.0};
    // The line grows with the mark but is not thinner than 1: a size of 8 gives 2, while a size of
    // 2 would give 0.5 and is raised to 1.
    const FLOAT width = (FLOAT)(std::max)(1.0, size * 0.25);
    for (INT_PTR i = 0; i < points.GetSize(); i++)
    {
        const double x = points[i].x, y = points[i].y;
        m_pRenderTarget->DrawLine(cv.Point(CQVTPPoint(x + size, y)), cv.Point(CQVTPPoint(x - size, y)), pBrush, width,
                                  NULL);
        m_pRenderTarget->DrawLine(cv.Point(CQVTPPoint(x, y + size)), cv.Point(CQVTPPoint(x, y - size)), pBrush, width,
                                  NULL);
    }
}

void CQVTPGraphicsManagerD2D::DrawRectangle(const CQVTPRect& rect, const CQVTPBrush& brush, double lineWidth,
                                            const CQVTPStrokeStyle* pStrokeStyle)
{
    if (m_pRenderTarget == NULL || brush.IsEmpty())
        return;
    // A gradient is fitted to the rectangle before the outline is drawn, so the colours run across
    // the whole frame and not along each side.
    ID2D1Brush* pBrush = PrepareBrushForRect(brush, rect, brush.GetGradientType());
    if (pBrush == NULL)
        return;
    const Converter cv = {m_bShadowMode ? m_dblShadowOffsetX : 0.0, m_bShadowMode ? m_dblShadowOffsetY : 0.0};
    const D2D1_RECT_F r = cv.Rect(rect, TRUE);
    m_pRenderTarget->DrawRectangle(&r, pBrush, (FLOAT)lineWidth, GetStrokeStyleForWidth(pStrokeStyle, lineWidth));
}

void CQVTPGraphicsManagerD2D::FillRectangle(const CQVTPRect& rect, const CQVTPBrush& brush)
{
    if (m_pRenderTarget == NULL || brush.IsEmpty())
        return;
    // A bevel takes more than one fill, so it is passed to DrawBeveledRectangle before any single
    // brush is prepared.
    if (brush.GetGradientType() == CQVTPBrush::BRUSH_BEVEL)
    {
        DrawBeveledRectangle(rect, brush, 3, FALSE);
        return;
    }
    // The fitting is repeated on each call because the native brush lives on in the brush object
    // and may still carry the gradient of another rectangle.
    ID2D1Brush* pBrush = PrepareBrushForRect(brush, rect, brush.GetGradientType());
    if (pBrush == NULL)
        return;
    const Converter cv = {m_bShadowMode ? m_dblShadowOffsetX : 0.0, m_bShadowMode ? m_dblShadowOffsetY : 0.0};
    const D2D1_RECT_F r = cv.Rect(rect);
    m_pRenderTarget->FillRectangle(&r, pBrush);
}

void CQVTPGraphicsManagerD2D::DrawRoundedRectangle(const CQVTPRoundedRect& rect, const CQVTPBrush& brush,
                                                   double lineWidth, const CQVTPStrokeStyle* pStrokeStyle)
{
    if (m_pRenderTarget == NULL || brush.IsEmpty())
        return;
    ID2D1Brush* pBrush = (ID2D1Brush*)CreateBrush(const_cast<CQVTPBrush&>(brush));
    if (pBrush == NULL)
        return;
    const Converter cv = {m_bShadowMode ? m_dblShadowOffsetX : 0.0, m_bShadowMode ? m_dblShadowOffsetY : 0.0};
    const D2D1_ROUNDED_RECT r = cv.RoundedRect(rect);
    m_pRenderTarget->DrawRoundedRectangle(&r, pBrush, (FLOAT)lineWidth,
                                          GetStrokeStyleForWidth(pStrokeStyle, lineWidth));
}

// An ordinary brush takes one fill. A bevel takes two: the whole shape with the brush's second
// auxiliary, then a smaller shape inside it with the main brush, which leaves the first visible as
// a rim.
void CQVTPGraphicsManagerD2D::FillRoundedRectangle(const CQVTPRoundedRect& rect, const CQVTPBrush& brush)
{
    if (m_pRenderTarget == NULL || brush.IsEmpty())
        return;
    const Converter cv = {m_bShadowMode ? m_dblShadowOffsetX : 0.0, m_bShadowMode ? m_dblShadowOffsetY : 0.0};
    if (brush.GetGradientType() != CQVTPBrush::BRUSH_BEVEL)
    {
        ID2D1Brush* pBrush = PrepareBrushForRect(brush, rect.rect, brush.GetGradientType());
        if (pBrush == NULL)
            return;
        const D2D1_ROUNDED_RECT r = cv.RoundedRect(rect);
        m_pRenderTarget->FillRoundedRectangle(&r, pBrush);
        return;
    }
    // This must come before the two getters below, as CreateBrush is what provides the native
    // brushes they return.
    if (CreateBrush(const_cast<CQVTPBrush&>(brush)) == NULL)
        return;
    ID2D1Brush* pMain = (ID2D1Brush*)brush.GetNative();
    ID2D1Brush* pThird = (ID2D1Brush*)brush.GetAux2();
    SetGradientForRect(pThird, rect.rect, 1);
    D2D1_ROUNDED_RECT r = cv.RoundedRect(rect);
    m_pRenderTarget->FillRoundedRectangle(&r, pThird);
    // The inner shape lies 3 units inside on each side and its radii shrink by 1.5. A rectangle
    // from 0,0 to 100,40 with radius 6 gets an inner one from 3,3 to 97,37 with radius 4.5.
    const CQVTPRoundedRect inner(CQVTPRect(rect.rect.left + 3, rect.rect.top + 3, rect.rect.right - 3,
                                           rect.rect.bottom - 3),
                                 rect.radiusX - 1.5, rect.radiusY - 1.5);
    // The main brush is fitted to the inner rectangle, so its gradient runs its full range there
    // and is not cut off by the rim.
    SetGradientForRect(pMain, inner.rect, 1);
    r = cv.RoundedRect(inner);
    m_pRenderTarget->FillRoundedRectangle(&r, pMain);
}

void CQVTPGraphicsManagerD2D::DrawEllipse(const CQVTPEllipse& ellipse, const CQVTPBrush& brush, double lineWidth,
                                          const CQVTPStrokeStyle* pStrokeStyle)
{
    // An ellipse with a zero or negative radius draws nothing. FillEllipse keeps the same rule.
    if (m_pRenderTarget == NULL || brush.IsEmpty() || ellipse.radiusX <= 0.0 || ellipse.radiusY <= 0.0)
        return;
    ID2D1Brush* pBrush = PrepareBrushForRect(brush, ellipse.GetBoundsRect(), brush.GetGradientType());
    if (pBrush == NULL)
        return;
    const Converter cv = {m_bShadowMode ? m_dblShadowOffsetX : 0.0, m_bShadowMode ? m_dblShadowOffsetY : 0.0};
    const D2D1_ELLIPSE e = cv.Ellipse(ellipse);
    m_pRenderTarget->DrawEllipse(&e, pBrush, (FLOAT)lineWidth, GetStrokeStyleForWidth(pStrokeStyle, lineWidth));
}

void CQVTPGraphicsManagerD2D::FillEllipse(const CQVTPEllipse& ellipse, const CQVTPBrush& brush)
{
    if (m_pRenderTarget == NULL || brush.IsEmpty() || ellipse.radiusX <= 0.0 || ellipse.radiusY <= 0.0)
        return;
    // Done ahead of both branches: the bevel branch reads the native brushes straight from the
    // brush object and relies on their being there.
    if (CreateBrush(const_cast<CQVTPBrush&>(brush)) == NULL)
        return;
    const Converter cv = {m_bShadowMode ? m_dblShadowOffsetX : 0.0, m_bShadowMode ? m_dblShadowOffsetY : 0.0};
    if (brush.GetGradientType() != CQVTPBrush::BRUSH_BEVEL)
    {
        ID2D1Brush* pBrush = PrepareBrushForRect(brush, ellipse.GetBoundsRect(), brush.GetGradientType());
        const D2D1_ELLIPSE e = cv.Ellipse(ellipse);
        m_pRenderTarget->FillEllipse(&e, pBrush);
        return;
    }
    ID2D1Brush* pMain = (ID2D1Brush*)brush.GetNative();
    ID2D1Brush* pThird = (ID2D1Brush*)brush.GetAux2();
    SetGradientForRect(pThird, ellipse.GetBoundsRect(), 1);
    D2D1_ELLIPSE e = cv.Ellipse(ellipse);
    m_pRenderTarget->FillEllipse(&e, pThird);
    // The rim is 5 percent of the smaller radius and is taken off both radii, so it is equally
    // wide on both axes. Radii of 40 and 20 give 1, hence an inner ellipse of 39 by 19 about the
    // same centre.
    const double d = 0.05 * (std::min)(ellipse.radiusX, ellipse.radiusY);
    const CQVTPEllipse inner(ellipse.point, ellipse.radiusX - d, ellipse.radiusY - d);
    SetGradientForRect(pMain, inner.GetBoundsRect(), 1);
    e = cv.Ellipse(inner);
    m_pRenderTarget->FillEllipse(&e, pMain);
}

// Builds a path of a single arc and draws it through DrawGeometry, which brings the brush fitting
// and the stroke style with it. DrawArc and DrawArcByPoints both end here.
void CQVTPGraphicsManagerD2D::DrawPathArc(const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo, const CQVTPSize& size,
                                          BOOL bClockwise, BOOL bLarge, const CQVTPBrush& brush, double lineWidth,
                                          const CQVTPStrokeStyle* pStrokeStyle)
{
    if (m_pRenderTarget == NULL || brush.IsEmpty() || s_pD2DFactory == NULL)
        return;
    ID2D1PathGeometry* pPath = NULL;
    ID2D1GeometrySink* pSink = NULL;
    // If the path was made but could not be opened, it still has to be released; if it was not
    // made, the pointer is NULL and SafeRelease does nothing.
    if (FAILED(s_pD2DFactory->CreatePathGeometry(&pPath)) || FAILED(pPath->Open(&pSink)))
    {
        SafeRelease(pPath);
        return;
    }
    pSink->BeginFigure(Pt(ptFrom.x, ptFrom.y), D2D1_FIGURE_BEGIN_FILLED);
    const D2D1_ARC_SEGMENT arc = {Pt(ptTo.x, ptTo.y), {(FLOAT)size.cx, (FLOAT)size.cy}, 0.0f,
                                  bClockwise ? D2D1_SWEEP_DIRECTION_CLOCKWISE : D2D1_SWEEP_DIRECTION_COUNTER_CLOCKWISE,
                                  bLarge ? D2D1_ARC_SIZE_LARGE : D2D1_ARC_SIZE_SMALL};
    // The start is passed along because an arc segment holds its end point, radii and direction
    // but not where it begins.
    AddArcFrom(pSink, Pt(ptFrom.x, ptFrom.y), arc);
    // The figure is left open; closing it would add a straight line from the end of the arc back
    // to its start.
    pSink->EndFigure(D2D1_FIGURE_END_OPEN);
    // The sink has to be closed before the path can be drawn, as Direct2D refuses a geometry whose
    // figures are still being written.
    pSink->Close();
    pSink->Release();

    // A temporary resource without a manager carries the path through DrawGeometry.
    CQVTPComplexGeometry temporary;
    temporary.SetNative(NULL, pPath);
    DrawGeometry(temporary, brush, lineWidth, pStrokeStyle);
    // The path is taken out again before the temporary goes out of scope, because the reference
    // belongs to this method and is given up just below.
    temporary.SetNative(NULL, NULL);
    pPath->Release();
}

void CQVTPGraphicsManagerD2D::DrawArcByPoints(const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo,
                                              const CQVTPSize& sizeRadius, BOOL bIsClockwise, BOOL bIsLargeArc,
                                              const CQVTPBrush& brush, double lineWidth,
                                              const CQVTPStrokeStyle* pStrokeStyle)
{
    DrawPathArc(ptFrom, ptTo, sizeRadius, bIsClockwise, bIsLargeArc, brush, lineWidth, pStrokeStyle);
}

// Draws the part of an ellipse between two angles in degrees, counted counter-clockwise from the
// right. It works out the two end points and whether the arc is the longer way round, then leaves
// the rest to DrawPathArc.
void CQVTPGraphicsManagerD2D::DrawArc(const CQVTPEllipse& ellipse, double startAngle, double finishAngle,
                                      BOOL bIsClockwise, const CQVTPBrush& brush, double lineWidth,
                                      const CQVTPStrokeStyle* pStrokeStyle)
{
    const double rx = ellipse.radiusX, ry = ellipse.radiusY;
    if (rx <= 0.0 || ry <= 0.0)
        return;
    const double a = NormalizeAngleDegrees(startAngle), b = NormalizeAngleDegrees(finishAngle);
    BOOL bLarge;
    // Large means a sweep of more than 180 degrees. From 0 to 90 the clockwise sweep is 270, so
    // large; the counter-clockwise one is 90, so small. The test relies on both angles lying
    // within the same turn.
    if (b > a)
        bLarge = (bIsClockwise ? 360.0 - b + a : b - a) > 180.0;
    else
        bLarge = (bIsClockwise ? b + 360.0 - a : a - b) < 180.0;
    // Finds where the ray at angle t meets the ellipse, which is not the point its parametric form
    // gives for t. With radii 40 and 20, t = 90 gives r = 800 / 40 = 20, and t = 45 gives about
    // 25.3. The minus sign turns angles counter-clockwise, as y grows downwards.
    auto at = [&](double t) {
        const double c = std::cos(t * kPi / 180.0), s = std::sin(t * kPi / 180.0);
        const double r = rx * ry / std::sqrt((ry * c) * (ry * c) + (rx * s) * (rx * s));
        return CQVTPPoint(ellipse.point.x + r * c, ellipse.point.y - r * s);
    };
    DrawPathArc(at(a), at(b), CQVTPSize(rx, ry), bIsClockwise, bLarge, brush, lineWidth, pStrokeStyle);
}

void CQVTPGraphicsManagerD2D::DrawGeometry(const CQVTPGeometry& geometry, const CQVTPBrush& brush, double lineWidth,
                                           const CQVTPStrokeStyle* pStrokeStyle)
{
    if (m_pRenderTarget == NULL || brush.IsEmpty())
        return;
    ID2D1Geometry* pGeometry = (ID2D1Geometry*)CreateGeometry(const_cast<CQVTPGeometry&>(geometry));
    if (pGeometry == NULL)
        return;
    // The gradient is spread over the bounds of the shape itself; the width of the stroke is not
    // added.
    ID2D1Brush* pBrush = PrepareBrushForRect(brush, BrushBounds(pGeometry, geometry), brush.GetGradientType());
    if (pBrush != NULL)
        m_pRenderTarget->DrawGeometry(pGeometry, pBrush, (FLOAT)lineWidth,
                                      GetStrokeStyleForWidth(pStrokeStyle, lineWidth));
    // The native geometry is dropped after a shadow drawing and built again by the next call, so
    // nothing made in shadow mode is reused for an ordinary drawing. Note that no converter is
    // applied in this method.
    if (m_bShadowMode)
        DestroyGeometry(const_cast<CQVTPGeometry&>(geometry));
}

void CQVTPGraphicsManagerD2D::FillGeometry(const CQVTPGeometry& geometry, const CQVTPBrush& brush)
{
    if (m_pRenderTarget == NULL || brush.IsEmpty())
        return;
    ID2D1Geometry* pGeometry = (ID2D1Geometry*)CreateGeometry(const_cast<CQVTPGeometry&>(geometry));
    if (pGeometry == NULL)
        return;
    // The same fitting as for the outline, so a shape filled and outlined with equal gradients
    // shows matching colours.
    ID2D1Brush* pBrush = PrepareBrushForRect(brush, BrushBounds(pGeometry, geometry), brush.GetGradientType());
    if (pBrush != NULL)
        m_pRenderTarget->FillGeometry(pGeometry, pBrush, NULL);
    if (m_bShadowMode)
        DestroyGeometry(const_cast<CQVTPGeometry&>(geometry));
}

// Fills the outer shape with the brush's second auxiliary and then the inner one with the main
// brush. The order matters: the inner fill covers the middle of the outer one and leaves a rim.
// The caller supplies both shapes, so nothing here checks that one lies inside the other.
void CQVTPGraphicsManagerD2D::FillBeveledGeometry(const CQVTPBrush& brush, const CQVTPGeometry& outer,
                                                  const CQVTPGeometry& inner)
{
    if (m_pRenderTarget == NULL || CreateBrush(const_cast<CQVTPBrush&>(brush)) == NULL)
        return;
    ID2D1Brush* pMain = (ID2D1Brush*)brush.GetNative();
    ID2D1Brush* pThird = (ID2D1Brush*)brush.GetAux2();
    if (pMain == NULL || pThird == NULL)
        return;
    ID2D1Geometry* pOuter = (ID2D1Geometry*)CreateGeometry(const_cast<CQVTPGeometry&>(outer));
    ID2D1Geometry* pInner = (ID2D1Geometry*)CreateGeometry(const_cast<CQVTPGeometry&>(inner));
    D2D1_RECT_F b;
    // Each shape is handled on its own. If one cannot be made or has no bounds to fit the gradient
    // to, it is left out and the other is still drawn.
    if (pOuter != NULL && SUCCEEDED(pOuter->GetBounds(NULL, &b)))
    {
        SetGradientForRect(pThird, CQVTPRect(b.left, b.top, b.right, b.bottom), 1);
        m_pRenderTarget->FillGeometry(pOuter, pThird, NULL);
    }
    if (pInner != NULL && SUCCEEDED(pInner->GetBounds(NULL, &b)))
    {
        SetGradientForRect(pMain, CQVTPRect(b.left, b.top, b.right, b.bottom), 1);
        m_pRenderTarget->FillGeometry(pInner, pMain, NULL);
    }
}

// ---- images -----------------------------------------------------------------------------------

ID2D1Bitmap* CQVTPGraphicsManagerD2D::BitmapFromSource(IWICBitmapSource* pSource, const CQVTPSize& sizeDest)
{
    // The bitmap is made by the device context target, so without that target or the imaging
    // factory there is nothing to return. The caller owns the result.
    if (pSource == NULL || m_pDCRenderTarget == NULL || s_pWICFactory == NULL)
        return NULL;
    IWICBitmapScaler* pScaler = NULL;
    IWICBitmapSource* pInput = pSource;
    UINT w = 0, h = 0;
    pSource->GetSize(&w, &h);
    // A size of zero by zero leaves the picture as it is. Otherwise a missing side follows from
    // the proportions: a source of 200 by 100 asked for with a width of 50 gets a height of 25.
    if (!sizeDest.IsEmpty() || sizeDest.cx != 0.0 || sizeDest.cy != 0.0)
    {
        UINT cx = (UINT)sizeDest.cx, cy = (UINT)sizeDest.cy;
        if (cx == 0 && h != 0)
            cx = (UINT)((double)cy * w / h);
        if (cy == 0 && w != 0)
            cy = (UINT)((double)cx * h / w);
        // If the scaler cannot be made or set up, pInput stays the source itself, and the picture
        // appears in its own size instead of not at all.
        if (cx != 0 && cy != 0 && SUCCEEDED(s_pWICFactory->CreateBitmapScaler(&pScaler)) &&
            SUCCEEDED(pScaler->Initialize(pSource, cx, cy, WICBitmapInterpolationModeCubic)))
            pInput = pScaler;
    }
    ID2D1Bitmap* pBitmap = NULL;
    IWICFormatConverter* pConverter = NULL;
    // The target takes 32-bit pixels with premultiplied alpha, whereas decoded pictures come in
    // many formats. The converter stands behind the scaler, so it sees the final size.
    if (SUCCEEDED(s_pWICFactory->CreateFormatConverter(&pConverter)) &&
        SUCCEEDED(pConverter->Initialize(pInput, kPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, NULL, 0.0,
                                         WICBitmapPaletteTypeMedianCut)))
        m_pDCRenderTarget->CreateBitmapFromWicBitmap(pConverter, NULL, &pBitmap);
    // The Direct2D bitmap has its own copy of the pixels by now, so the converter and the scaler
    // behind it can go.
    SafeRelease(pConverter);
    SafeRelease(pScaler);
    return pBitmap;
}

// Makes a Direct2D bitmap from a GDI one and leaves the handle with the caller, who may delete it
// on return. A null handle gives NULL, which CreateImage relies on when a resource fails to load.
ID2D1Bitmap* CQVTPGraphicsManagerD2D::BitmapFromHBITMAP(HBITMAP hbm, BOOL bIgnoreAlpha)
{
    if (hbm == NULL || m_pDCRenderTarget == NULL || s_pWICFactory == NULL)
        return NULL;
    IWICBitmap* pWic = NULL;
    if (FAILED(s_pWICFactory->CreateBitmapFromHBITMAP(hbm, NULL,
                                                      bIgnoreAlpha ? WICBitmapIgnoreAlpha
                                                                   : WICBitmapUsePremultipliedAlpha,
                                                      &pWic)))
        return NULL;
    ID2D1Bitmap* pBitmap = NULL;
    // The direct way works when the target accepts the pixel format as it is. If it does not,
    // BitmapFromSource converts the same picture, unscaled because the size passed is empty.
    if (FAILED(m_pDCRenderTarget->CreateBitmapFromWicBitmap(pWic, NULL, &pBitmap)) || pBitmap == NULL)
        pBitmap = BitmapFromSource(pWic, CQVTPSize());
    pWic->Release();
    return pBitmap;
}

// The icon drawn into a 32-bit picture of its own size. Without an alpha channel of its
// own, the icon's mask says which pixels are opaque.
ID2D1Bitmap* CQVTPGraphicsManagerD2D::BitmapFromIcon(HICON hIcon, BOOL bAlpha)
{
    ICONINFO info = {};
    // GetIconInfo hands out copies of the icon's bitmaps, which this method then owns and deletes
    // at its end.
    if (hIcon == NULL || !::GetIconInfo(hIcon, &info))
        return NULL;
    BITMAP bmMask = {};
    ::GetObject(info.hbmMask, sizeof(bmMask), &bmMask);
    const int cx = bmMask.bmWidth;
    // An icon without a colour bitmap stacks two masks in one picture, so its real height is half:
    // a mask of 32 by 64 belongs to a 32 by 32 icon.
    const int cy = info.hbmColor != NULL ? bmMask.bmHeight : bmMask.bmHeight / 2;
    ID2D1Bitmap* pBitmap = NULL;
    LPVOID pvBits = NULL;
    HBITMAP hbm = cx > 0 && cy > 0 ? CQVTPDrawManager::CreateDib32(CSize(cx, cy), &pvBits) : NULL;
    if (hbm != NULL)
    {
        HDC hdc = ::CreateCompatibleDC(NULL);
        HGDIOBJ hOld = ::SelectObject(hdc, hbm);
        ::DrawIconEx(hdc, 0, 0, hIcon, cx, cy, 0, NULL, DI_NORMAL);
        DWORD* pPixels = (DWORD*)pvBits;
        BOOL bHasAlpha = FALSE;
        // The search ends at the first pixel with alpha. When bAlpha is off it does not run at
        // all, and the mask decides even if the pixels hold alpha.
        for (int i = 0; bAlpha && i < cx * cy && !bHasAlpha; i++)
            bHasAlpha = (pPixels[i] & 0xFF000000) != 0;
        if (!bHasAlpha)
        {
            // Opaque where the mask is clear; the mask's rows are read from the top.
            ::SelectObject(hdc, info.hbmMask);
            for (int y = 0; y < cy; y++)
                for (int x = 0; x < cx; x++)
                {
                    // The picture's rows are stored from the bottom up. With a height of 32, mask
                    // row 0 belongs to stored row 31.
                    DWORD& px = pPixels[(cy - 1 - y) * cx + x];
                    // A black mask pixel keeps its colour and becomes opaque. Any other is cleared
                    // completely, since with premultiplied alpha a transparent pixel must not keep
                    // a colour.
                    px = ::GetPixel(hdc, x, y) == RGB(0, 0, 0) ? (px | 0xFF000000) : 0;
                }
        }
        ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
        // The alpha has to be heeded here, as the steps above have just seen to it that the pixels
        // carry it.
        pBitmap = BitmapFromHBITMAP(hbm, FALSE);
        ::DeleteObject(hbm);
    }
    // An icon that consists of masks alone has no colour bitmap to delete.
    if (info.hbmColor != NULL)
        ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return pBitmap;
}

// Gives the Direct2D bitmap of an image, making it on first use. Sources are tried in a fixed
// order: the version with effects, a file, an icon, a GDI bitmap, a resource. The result belongs
// to the image, and the caller must not release it. A manager with an owner hands the call on.
LPVOID CQVTPGraphicsManagerD2D::CreateImage(CQVTPImage& image)
{
    if (m_pOwner != NULL)
        return m_pOwner->CreateImage(image);
    if (image.GetNative() != NULL)
        return IsForeign(image) ? NULL : image.GetNative();
    if (m_pDCRenderTarget == NULL || s_pWICFactory == NULL)
        return NULL;

    // NULL here means that the image has no effects or that they could not be applied. In both
    // cases the plain picture is loaded below.
    ID2D1Bitmap* pBitmap = CreateImageWithEffects(image);
    if (pBitmap != NULL)
    {
        image.SetNative(this, pBitmap);
        return pBitmap;
    }
    // A file and an encoded resource merely set the decoder, and the picture is then read in one
    // place further down. Icons and bitmaps fill pBitmap directly.
    IWICBitmapDecoder* pDecoder = NULL;
    IWICStream* pStream = NULL;
    if (!image.GetPath().IsEmpty())
        s_pWICFactory->CreateDecoderFromFilename(image.GetPath(), NULL, GENERIC_READ,
                                                 WICDecodeMetadataCacheOnLoad, &pDecoder);
    else if (image.GetIcon() != NULL)
    {
        // An icon comes out of the imaging factory with straight alpha, which the target
        // does not take as it is: convert it as any other decoded picture.
        IWICBitmap* pWic = NULL;
        if (SUCCEEDED(s_pWICFactory->CreateBitmapFromHICON(image.GetIcon(), &pWic)))
        {
            if (FAILED(m_pDCRenderTarget->CreateBitmapFromWicBitmap(pWic, NULL, &pBitmap)) || pBitmap == NULL)
                pBitmap = BitmapFromSource(pWic, CQVTPSize());
            pWic->Release();
        }
        // The last resort for an icon the imaging factory could not deliver: it is drawn by GDI
        // and its alpha put together by hand.
        if (pBitmap == NULL)
            pBitmap = BitmapFromIcon(image.GetIcon(), image.IsIconAlpha());
    }
    else if (image.GetBitmap() != NULL)
        pBitmap = BitmapFromHBITMAP(image.GetBitmap(), image.IsIgnoreAlpha());
    else if (image.GetResourceID() != 0)
    {
        HINSTANCE hInst = AfxGetResourceHandle();
        LPCTSTR lpszName = MAKEINTRESOURCE(LOWORD(image.GetResourceID()));
        LPCTSTR lpszType = image.GetResourceType();
        HRSRC hRes = NULL;
        if (lpszType == NULL)
        {
            // Without a type, a PNG resource is looked for first and a bitmap resource second. If
            // neither exists the type stays PNG, the search below fails again, and the method
            // returns NULL.
            hRes = ::FindResourceW(hInst, lpszName, L"PNG");
            lpszType = L"PNG";
            if (hRes == NULL && (hRes = ::FindResourceW(hInst, lpszName, RT_BITMAP)) != NULL)
                lpszType = RT_BITMAP;
        }
        // RT_BITMAP is a number in the form of a pointer, so comparing pointers is enough, and a
        // type set by the caller takes this way too.
        if (lpszType == RT_BITMAP)
        {
            // The flag keeps the pixels in the format of the resource instead of converting them
            // to that of the screen. The handle belongs to this block and is deleted once the
            // bitmap has been made.
            HBITMAP hbm = (HBITMAP)::LoadImageW(hInst, lpszName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
            pBitmap = BitmapFromHBITMAP(hbm, FALSE);
            if (hbm != NULL)
                ::DeleteObject(hbm);
        }
        else
        {
            if (hRes == NULL)
                hRes = ::FindResourceW(hInst, lpszName, lpszType);
            HGLOBAL hData = hRes != NULL ? ::LoadResource(hInst, hRes) : NULL;
            LPVOID pData = hData != NULL ? ::LockResource(hData) : NULL;
            // The stream reads the resource where it lies in the module's memory, without a copy.
            // That memory stays valid while the module is loaded and needs no release.
            if (pData != NULL && SUCCEEDED(s_pWICFactory->CreateStream(&pStream)) &&
                SUCCEEDED(pStream->InitializeFromMemory((BYTE*)pData, ::SizeofResource(hInst, hRes))))
                s_pWICFactory->CreateDecoderFromStream(pStream, NULL, WICDecodeMetadataCacheOnLoad, &pDecoder);
        }
    }
    if (pDecoder != NULL)
    {
        IWICBitmapFrameDecode* pFrame = NULL;
        if (SUCCEEDED(pDecoder->GetFrame(0, &pFrame)))
        {
            // For a picture with several frames the first one is used. The image's requested size
            // applies to decoded pictures; icons and GDI bitmaps keep their own.
            pBitmap = BitmapFromSource(pFrame, image.GetImageSize());
            pFrame->Release();
        }
        pDecoder->Release();
    }
    // Released after the decoder, which reads from it until then. The pointer is NULL for every
    // source but an encoded resource.
    SafeRelease(pStream);
    // A failure leaves the image without a native object, so the next call tries all sources
    // again.
    if (pBitmap == NULL)
        return NULL;
    image.SetNative(this, pBitmap);
    return pBitmap;
}

ID2D1Bitmap* CQVTPGraphicsManagerD2D::CreateImageWithEffects(const CQVTPImage& image)
{
    // A light ratio of 1 and an empty colour theme change nothing, and NULL sends CreateImage on
    // to the plain picture.
    if (image.GetLightRatio() == 1.0 && image.GetColorTheme().IsEmpty())
        return NULL;
    // The plain picture, drawn by a manager of its own into a 32-bit DIB; the effects are
    // then the same pixel routines the GDI back end applies.
    CQVTPImage plain(image);
    // Without this the second manager's CreateImage would find the effects again and come back
    // here without end.
    plain.ClearEffects();
    ID2D1Bitmap* pBitmap = NULL;
    {
        CQVTPGraphicsManagerD2D manager;
        const CQVTPSize size = manager.GetImageSize(plain);
        const int cx = (int)size.cx, cy = (int)size.cy;
        HBITMAP hbm = cx > 0 && cy > 0 ? CQVTPDrawManager::CreateDib32(CSize(cx, cy), NULL) : NULL;
        if (hbm != NULL)
        {
            CDC dc;
            dc.Attach(::CreateCompatibleDC(NULL));
            HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
            manager.AttachDCWithRect(&dc, CRect(0, 0, cx, cy));
            BOOL bDrawn = FALSE;
            if (manager.BeginDraw())
            {
                // The picture starts fully transparent, so places the image does not cover keep an
                // alpha of zero. The manager's own Clear would paint the window colour for an
                // empty colour.
                const D2D1_COLOR_F transparent = {0.0f, 0.0f, 0.0f, 0.0f};
                manager.m_pRenderTarget->Clear(&transparent);
                manager.DrawImage(plain, CQVTPPoint(0, 0), size, 1.0, 0);
                // Drawing has to be finished before AdjustImage touches the pixels, because
                // Direct2D may hold commands back until EndDraw. If it fails, the result is NULL.
                bDrawn = manager.EndDraw();
            }
            ::SelectObject(dc.GetSafeHdc(), hOld);
            if (bDrawn && AdjustImage(image, hbm))
                pBitmap = BitmapFromHBITMAP(hbm, image.IsIgnoreAlpha());
            ::DeleteObject(hbm);
        }
        // The plain image holds a bitmap made by the temporary manager, so it is destroyed while
        // that manager still exists.
        plain.Destroy(TRUE);
    }
    return pBitmap;
}

// Measuring loads the image and keeps its bitmap, so a later DrawImage does not load it again. An
// image that cannot be made has a size of zero.
CQVTPSize CQVTPGraphicsManagerD2D::GetImageSize(CQVTPImage& image)
{
    ID2D1Bitmap* pBitmap = (ID2D1Bitmap*)CreateImage(image);
    if (pBitmap == NULL)
        return CQVTPSize();
    const D2D1_SIZE_F size = pBitmap->GetSize();
    return CQVTPSize(size.width, size.height);
}

// Draws an image, or the part of it in rectSrc, stretched to sizeDest. A negative size draws
// nothing, an empty one means the image's own size, and an empty source rectangle means the whole
// picture. Mode 0 repeats the nearest pixel and any other blends.
void CQVTPGraphicsManagerD2D::DrawImage(const CQVTPImage& image, const CQVTPPoint& ptDest, const CQVTPSize& sizeDest,
                                        double opacity, int interpolationMode, const CQVTPRect& rectSrc)
{
    if (m_pRenderTarget == NULL || sizeDest.cx < 0.0 || sizeDest.cy < 0.0)
        return;
    ID2D1Bitmap* pBitmap = (ID2D1Bitmap*)CreateImage(const_cast<CQVTPImage&>(image));
    if (pBitmap == NULL)
        return;
    CQVTPSize size = sizeDest;
    if (size.IsEmpty())
    {
        const D2D1_SIZE_F natural = pBitmap->GetSize();
        size = CQVTPSize(natural.width, natural.height);
    }
    const Converter cv = {m_bShadowMode ? m_dblShadowOffsetX : 0.0, m_bShadowMode ? m_dblShadowOffsetY : 0.0};
    const D2D1_RECT_F dest = cv.Rect(CQVTPRect(ptDest.x, ptDest.y, ptDest.x + size.cx, ptDest.y + size.cy));
    const D2D1_RECT_F src = {(FLOAT)rectSrc.left, (FLOAT)rectSrc.top, (FLOAT)rectSrc.right, (FLOAT)rectSrc.bottom};
    m_pRenderTarget->DrawBitmap(pBitmap, &dest, (FLOAT)opacity,
                                interpolationMode == 0 ? D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR
                                                       : D2D1_BITMAP_INTERPOLATION_MODE_LINEAR,
                                rectSrc.IsRectEmpty() ? NULL : &src);
}

// Copies an image or a part of it into imageDest on the graphics side, without going back to the
// source. FALSE means that imageDest holds no usable copy.
BOOL CQVTPGraphicsManagerD2D::CopyImage(CQVTPImage& image, CQVTPImage& imageDest, const CQVTPRect& rectSrcIn)
{
    if (m_pDCRenderTarget == NULL)
        return FALSE;
    ID2D1Bitmap* pSource = (ID2D1Bitmap*)CreateImage(image);
    if (pSource == NULL)
        return FALSE;
    // The destination gives up its old bitmap before the rectangle is checked, so it is empty
    // afterwards if the rectangle misses the image.
    DestroyImage(imageDest);
    const D2D1_SIZE_F full = pSource->GetSize();
    // A partial copy: the rectangle is clipped to the image, as on the GDI back end.
    D2D1_RECT_U src = {0, 0, (UINT32)full.width, (UINT32)full.height};
    if (!rectSrcIn.IsRectEmpty())
    {
        // Negative values are raised to zero before the cast, since a negative number has no
        // defined unsigned value. For an image of 100 by 50, a rectangle from -10,-10 to 40,80
        // becomes 0,0 to 40,50.
        src.left = (UINT32)(std::max)(0.0, rectSrcIn.left);
        src.top = (UINT32)(std::max)(0.0, rectSrcIn.top);
        src.right = (UINT32)(std::min)((double)full.width, (std::max)(0.0, rectSrcIn.right));
        src.bottom = (UINT32)(std::min)((double)full.height, (std::max)(0.0, rectSrcIn.bottom));
        if (src.right <= src.left || src.bottom <= src.top)
            return FALSE;
    }
    // The copy takes the source's pixel format because CopyFromBitmap requires equal formats, and
    // its resolution so that both report sizes on the same scale.
    D2D1_BITMAP_PROPERTIES props;
    props.pixelFormat = pSource->GetPixelFormat();
    pSource->GetDpi(&props.dpiX, &props.dpiY);
    const D2D1_SIZE_U size = {src.right - src.left, src.bottom - src.top};
    ID2D1Bitmap* pCopy = NULL;
    if (FAILED(m_pDCRenderTarget->CreateBitmap(size, NULL, 0, &props, &pCopy)) || pCopy == NULL)
        return FALSE;
    const D2D1_POINT_2U origin = {0, 0};
    const HRESULT hr = pCopy->CopyFromBitmap(&origin, pSource, &src);
    // The bitmap goes to imageDest whatever the copying returned, so its reference has a holder;
    // the return value says whether the pixels arrived.
    imageDest.SetNative(this, pCopy);
    return SUCCEEDED(hr);
}

// The result is a new 32-bit bitmap that the caller must delete, or NULL when the image has no
// size or no memory is left.
HBITMAP CQVTPGraphicsManagerD2D::ImageToBitmap(CQVTPImage& image)
{
    // The image's pixels on the window colour, drawn by a second manager of this
    // family's kind from the image's own source (its bitmap belongs to this family).
    const CQVTPSize size = GetImageSize(image);
    const int cx = (int)size.cx, cy = (int)size.cy;
    if (cx <= 0 || cy <= 0)
        return NULL;
    LPVOID pBits = NULL;
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(cx, cy), &pBits);
    if (hbm == NULL)
        return NULL;
    CDC dc;
    dc.Attach(::CreateCompatibleDC(NULL));
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
    {
        CQVTPImage copy(image);
        CQVTPGraphicsManagerD2D manager;
        manager.AttachDCWithRect(&dc, CRect(0, 0, cx, cy));
        if (manager.BeginDraw())
        {
            // The background goes in first, so transparent parts of the image blend with it.
            manager.Clear();
            manager.DrawImage(copy, CQVTPPoint(0, 0), CQVTPSize(), 1.0, 1);
            manager.EndDraw();
        }
        // The copy's bitmap comes from the manager of this block and must go before that manager
        // does.
        copy.Destroy(TRUE);
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return hbm;
}

// ---- text -------------------------------------------------------------------------------------

void CQVTPGraphicsManagerD2D::DrawText(const CString& strText, const CQVTPRect& rect,
                                       const CQVTPTextFormat& textFormat, const CQVTPBrush& brush)
{
    if (m_pRenderTarget == NULL || strText.IsEmpty())
        return;
    IDWriteTextFormat* pFormat = (IDWriteTextFormat*)CreateTextFormat(const_cast<CQVTPTextFormat&>(textFormat));
    if (pFormat == NULL)
        return;
    // The anchor is the point the text turns about. It starts in the middle of the rectangle, and
    // the alignments below move it to the edge the text is set against.
    D2D1_POINT_2F anchor = Pt((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
    // The alignment is set on the native format for each drawing, because that object is kept
    // between calls while the fields of the text format may have changed. Values outside 0 to 2
    // leave the format as it is.
    switch (textFormat.m_nTextAlignment)
    {
    case 0: pFormat->SetTextAlignment(DWRITE_TEXT_ALIGNMENT_LEADING); anchor.x = (FLOAT)rect.left; break;
    case 1: pFormat->SetTextAlignment(DWRITE_TEXT_ALIGNMENT_TRAILING); anchor.x = (FLOAT)rect.right; break;
    case 2: pFormat->SetTextAlignment(DWRITE_TEXT_ALIGNMENT_CENTER); break;
    default: break;
    }
    switch (textFormat.m_nTextVertAlignment)
    {
    case 0: pFormat->SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT_NEAR); anchor.y = (FLOAT)rect.top; break;
    case 1: pFormat->SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT_FAR); anchor.y = (FLOAT)rect.bottom; break;
    case 2: pFormat->SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT_CENTER); break;
    default: break;
    }
    pFormat->SetWordWrapping(textFormat.m_bWordWrap ? DWRITE_WORD_WRAPPING_WRAP : DWRITE_WORD_WRAPPING_NO_WRAP);

    // The brush is settled before the transform is touched, so leaving early here cannot leave the
    // target rotated.
    ID2D1Brush* pBrush = PrepareBrushForRect(brush, rect, brush.GetGradientType());
    if (pBrush == NULL)
        return;
    D2D1_DRAW_TEXT_OPTIONS options = textFormat.m_bClipping ? D2D1_DRAW_TEXT_OPTIONS_CLIP : D2D1_DRAW_TEXT_OPTIONS_NONE;

    const double angle = textFormat.m_dblDrawingAngle;
    // Filled and read only when there is an angle; the two tests of the angle have to stay alike.
    D2D1_MATRIX_3X2_F saved;
    if (angle != 0.0)
    {
        m_pRenderTarget->GetTransform(&saved);
        // Direct2D turns clockwise for positive angles because y grows downwards. The sign is
        // reversed so that a positive drawing angle turns the text counter-clockwise.
        const double phi = -angle * kPi / 180.0;
        FLOAT c = (FLOAT)std::cos(phi), s = (FLOAT)std::sin(phi);
        // For quarter turns the cosine or sine comes out as a tiny number instead of zero.
        // Rounding to exactly -1, 0 or 1 keeps the text straight along the axes.
        if (std::fmod(angle, 90.0) == 0.0)
        {
            c = std::floor(c + 0.5f);
            s = std::floor(s + 0.5f);
        }
        // A rotation about the anchor: the last two values bring the anchor back to where it was.
        // For 90 degrees and an anchor at 50,20, c is 0 and s is -1, so the shift is 30,70, and
        // the point 50,20 maps to 20 + 30 = 50 and -50 + 70 = 20.
        const D2D1_MATRIX_3X2_F m = {c, s, -s, c, anchor.x - (c * anchor.x - s * anchor.y),
                                     anchor.y - (s * anchor.x + c * anchor.y)};
        m_pRenderTarget->SetTransform(&m);
        // The rectangle turns along with the text, so it no longer marks the area on screen that
        // clipping was meant for.
        options = D2D1_DRAW_TEXT_OPTIONS_NONE;
    }

    const Converter cv = {m_bShadowMode ? m_dblShadowOffsetX : 0.0, m_bShadowMode ? m_dblShadowOffsetY : 0.0};
    const UINT32 length = (UINT32)strText.GetLength();
    // Direct2D's DrawText has no way to underline or strike out, so such text goes through a
    // layout. The layout is given the rectangle's size and takes the alignments from the format
    // set up above.
    if (!textFormat.m_bUnderline && !textFormat.m_bStrikethrough)
    {
        const D2D1_RECT_F r = cv.Rect(rect);
        m_pRenderTarget->DrawText(strText, length, pFormat, &r, pBrush, options, DWRITE_MEASURING_MODE_NATURAL);
    }
    else
    {
        IDWriteTextLayout* pLayout = NULL;
        if (SUCCEEDED(s_pWriteFactory->CreateTextLayout(strText, length, pFormat, (FLOAT)(rect.right - rect.left),
                                                        (FLOAT)(rect.bottom - rect.top), &pLayout)))
        {
            const DWRITE_TEXT_RANGE range = {0, length};
            pLayout->SetUnderline(textFormat.m_bUnderline, range);
            pLayout->SetStrikethrough(textFormat.m_bStrikethrough, range);
            m_pRenderTarget->DrawTextLayout(cv.Point(CQVTPPoint(rect.left, rect.top)), pLayout, pBrush, options);
            pLayout->Release();
        }
    }
    // Needed because the transform belongs to the target and would otherwise rotate all later
    // drawing.
    if (angle != 0.0)
        m_pRenderTarget->SetTransform(&saved);
}

// Measures a text by laying it out without drawing. Wrapped text needs a width to wrap at, so a
// maximum width of zero gives an empty size, as does an empty text.
CQVTPSize CQVTPGraphicsManagerD2D::GetTextSize(const CString& strText, const CQVTPTextFormat& textFormat,
                                               double maxWidth, BOOL bIgnoreTextRotation)
{
    if (s_pWriteFactory == NULL || strText.IsEmpty() || (textFormat.m_bWordWrap && maxWidth == 0.0))
        return CQVTPSize();
    IDWriteTextFormat* pFormat = (IDWriteTextFormat*)CreateTextFormat(const_cast<CQVTPTextFormat&>(textFormat));
    if (pFormat == NULL)
        return CQVTPSize();
    IDWriteTextLayout* pLayout = NULL;
    // Without wrapping the layout gets a practically endless width, so the text breaks at its own
    // line ends only. The height is unlimited in both cases, so the measure is that of the whole
    // text.
    if (FAILED(s_pWriteFactory->CreateTextLayout(strText, (UINT32)strText.GetLength(), pFormat,
                                                 textFormat.m_bWordWrap ? (FLOAT)maxWidth : kHuge, kHuge,
                                                 &pLayout)))
        return CQVTPSize();
    DWRITE_TEXT_METRICS metrics = {};
    pLayout->GetMetrics(&metrics);
    pLayout->Release();
    CQVTPSize size(metrics.width, metrics.height);
    // Unless told otherwise, the size is adjusted to the drawing angle, so callers can reserve
    // room for the text as it will appear.
    if (!bIgnoreTextRotation)
        RotateSize(textFormat.m_dblDrawingAngle, size);
    return size;
}

// ---- clipping ---------------------------------------------------------------------------------

void CQVTPGraphicsManagerD2D::ClipToGeometry(const CQVTPGeometry& geometry, int nMode)
{
    if (m_pRenderTarget == NULL)
        return;
    // Direct2D wants each push matched by a pop, so the clip in force is removed before a new one
    // is built. The combined shape itself lives on in m_clipGeometry.
    if (m_pLayer != NULL)
    {
        m_pRenderTarget->PopLayer();
        SafeRelease(m_pLayer);
    }
    if (m_bAxisClip)
    {
        m_pRenderTarget->PopAxisAlignedClip();
        m_bAxisClip = FALSE;
        m_rectAxisClip = CQVTPRect();
    }
    // Without a clip so far, or with a plain replacement, the new geometry is joined to an empty
    // one, which yields the geometry itself. Intersecting with an empty shape would instead leave
    // nothing visible.
    if ((m_clipGeometry.GetPoints().GetSize() == 0 && m_clipGeometry.GetNative() == NULL) || nMode == COMBINE_COPY)
    {
        ResetClip();
        m_clipGeometry.Clear();
        nMode = COMBINE_OR;
    }
    CombineGeometry(m_clipGeometry, geometry, m_clipGeometry, nMode);
    // If the combination or the layer fails, nothing is pushed and m_pLayer stays NULL, so later
    // calls do not pop a layer that was not there.
    if (m_clipGeometry.GetNative() == NULL || FAILED(m_pRenderTarget->CreateLayer(NULL, &m_pLayer)))
        return;
    // The layer's bounds are practically endless, which leaves the clipping to the geometry alone.
    D2D1_LAYER_PARAMETERS params = {{-kHuge, -kHuge, kHuge, kHuge},
                                    (ID2D1Geometry*)m_clipGeometry.GetNative(),
                                    D2D1_ANTIALIAS_MODE_PER_PRIMITIVE,
                                    Identity(),
                                    1.0f,
                                    NULL,
                                    D2D1_LAYER_OPTIONS_NONE};
    m_pRenderTarget->PushLayer(&params, m_pLayer);
}

// A rectangle that replaces the clip uses Direct2D's axis-aligned clip, which needs no layer or
// geometry. Other modes have to combine shapes and go through the base class.
void CQVTPGraphicsManagerD2D::ClipToRect(const CQVTPRect& rect, int nMode)
{
    if (m_pRenderTarget == NULL)
        return;
    if (m_bAxisClip)
    {
        m_pRenderTarget->PopAxisAlignedClip();
        m_bAxisClip = FALSE;
        m_rectAxisClip = CQVTPRect();
    }
    if (nMode != COMBINE_COPY)
    {
        CQVTPGraphicsManager::ClipToRect(rect, nMode);
        return;
    }
    // Takes off a layer from an earlier geometry clip before the new push. Clips come off in
    // reverse order, so one left underneath could not be popped on its own later.
    ResetClip();
    // The offsets are zero even in shadow mode: the clip stays in place while what is drawn moves.
    const Converter cv = {0.0, 0.0};
    const D2D1_RECT_F r = cv.Rect(rect);
    m_pRenderTarget->PushAxisAlignedClip(&r, D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
    // The flag records that a pop is owed, and the rectangle goes with it; both change together
    // wherever this clip is pushed or popped.
    m_bAxisClip = TRUE;
    m_rectAxisClip = rect;
}

// Removes whichever clip is in force and forgets its shape. It may be called with no clip set, as
// ClipToRect does before each replacement.
void CQVTPGraphicsManagerD2D::ResetClip()
{
    if (m_pLayer != NULL)
    {
        // Without a target there is nothing to pop from, but the layer and the fields are still
        // cleared so that they do not carry over to the next target.
        if (m_pRenderTarget != NULL)
            m_pRenderTarget->PopLayer();
        SafeRelease(m_pLayer);
    }
    if (m_bAxisClip)
    {
        if (m_pRenderTarget != NULL)
            m_pRenderTarget->PopAxisAlignedClip();
        m_bAxisClip = FALSE;
        m_rectAxisClip = CQVTPRect();
    }
    DestroyGeometry(m_clipGeometry);
}
