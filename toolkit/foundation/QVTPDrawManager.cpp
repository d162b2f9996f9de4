// Alpha-safe pixel drawing, gradients, shadows and whole-area effects on one DC.
#include "QVTPDrawManager.h"

#include "QVTPControlRenderer.h"
#include "QVTPDibPool.h"
#include "QVTPGlobalData.h"
#include "QVTPLentDC.h"
#include "QVTPToolBarImages.h"
#include "QVTPFoundationSupport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// 0x00BBGGRR -> premultiplied 0xAARRGGBB at the given weight (1 = opaque).
DWORD ToPixel(COLORREF clr, double weight = 1.0)
{
    if (weight >= 1.0)
        return 0xFF000000 | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
    if (weight <= 0.0)
        return 0;
    return ((DWORD)(weight * 255.0) << 24) | ((DWORD)(weight * GetRValue(clr)) << 16) |
           ((DWORD)(weight * GetGValue(clr)) << 8) | (DWORD)(weight * GetBValue(clr));
}

COLORREF FromPixel(DWORD px)
{
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

BOOL UseAlphaBlend()
{
    return CQVTPToolBarImages::IsAlphaBlendBound() && !qvtpGlobalData.IsWin9x;
}

// A 32-bit bottom-up DIB selected into a memory DC; optionally filled from the target. Its
// area (what At, Inside and the copies use) is its whole size, or a smaller corner of it when
// it serves several pixel passes (Use).
class CAreaDib
{
public:
    CAreaDib(HDC hdcTarget, int w, int h) : m_w(w), m_h(h), m_stride(w), m_rows(h)
    {
        m_hdc = ::CreateCompatibleDC(hdcTarget);
        m_hbm = CQVTPDrawManager::CreateDib32(CSize(w, h), (LPVOID*)&m_pBits);
        if (m_hdc != NULL && m_hbm != NULL)
            m_hOld = ::SelectObject(m_hdc, m_hbm);
    }
    ~CAreaDib()
    {
        if (m_hOld != NULL)
            ::SelectObject(m_hdc, m_hOld);
        if (m_hbm != NULL)
            ::DeleteObject(m_hbm);
        if (m_hdc != NULL)
            ::DeleteDC(m_hdc);
    }
    bool IsValid() const { return m_hOld != NULL && m_pBits != NULL; }
    bool Holds(int w, int h) const { return w <= m_stride && h <= m_rows; }
    // The top-left w x h of the DIB as the area, cleared to transparent as a new DIB starts.
    void Use(int w, int h)
    {
        m_w = w;
        m_h = h;
        ::GdiFlush();
        for (int y = 0; y < h; y++)
            memset(&At(0, y), 0, (size_t)w * sizeof(DWORD));
    }
    // Pixel (x, y) counted from the top-left.
    DWORD& At(int x, int y) { return m_pBits[(m_rows - 1 - y) * m_stride + x]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_w && y < m_h; }
    void CopyFrom(HDC hdc, int x, int y) { ::BitBlt(m_hdc, 0, 0, m_w, m_h, hdc, x, y, SRCCOPY); ::GdiFlush(); }
    void CopyTo(HDC hdc, int x, int y) { ::GdiFlush(); ::BitBlt(hdc, x, y, m_w, m_h, m_hdc, 0, 0, SRCCOPY); }

    HDC m_hdc = NULL;
    HBITMAP m_hbm = NULL;
    HGDIOBJ m_hOld = NULL;
    DWORD* m_pBits = NULL;
    int m_w, m_h;
    int m_stride, m_rows; // the DIB's own size
};

// Where the pixel operations write: premultiplied pixels over a transparent DIB, or,
// without AlphaBlend, blended straight into a copy of the area.
struct PixelSink
{
    CAreaDib& dib;
    bool copyMode;
    // What was written: its bounding box and whether any of it fell into the hole. A pixel left
    // transparent blends to the very pixel under it, so only these need blending.
    CRect hole;
    CRect touched = CRect(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    bool holeTouched = false;
    // Where the DIB starts in the area the writer writes in: it holds only the part shown.
    int xDib = 0, yDib = 0;

    void Touch(int x, int y)
    {
        touched.left = std::min<LONG>(touched.left, x);
        touched.top = std::min<LONG>(touched.top, y);
        touched.right = std::max<LONG>(touched.right, x + 1);
        touched.bottom = std::max<LONG>(touched.bottom, y + 1);
        if (x >= hole.left && x < hole.right && y >= hole.top && y < hole.bottom)
            holeTouched = true;
    }
    void Set(int x, int y, COLORREF clr)
    {
        x -= xDib;
        y -= yDib;
        if (!dib.Inside(x, y))
            return;
        Touch(x, y);
        dib.At(x, y) = ToPixel(clr);
    }
    void Blend(int x, int y, COLORREF clr, double w)
    {
        x -= xDib;
        y -= yDib;
        if (!dib.Inside(x, y) || w <= 0.0)
            return;
        Touch(x, y);
        w = std::min(1.0, w);
        if (!copyMode)
        {
            dib.At(x, y) = ToPixel(clr, w);
            return;
        }
        const COLORREF under = FromPixel(dib.At(x, y));
        dib.At(x, y) = ToPixel(CQVTPDrawManager::InterpolateColors(under, clr, w));
    }
};

} // namespace

CQVTPDrawManager::CQVTPDrawManager(CDC& dc) : m_dc(dc)
{
}

// The pixel passes of one draw manager share one DIB, grown to the largest area asked: a paint
// of many small anti-aliased lines and rings (a gauge's tick marks) made and dropped a DIB
// section and a memory DC for each, several times the cost of its pixels. Areas above the
// cap get a DIB of their own and leave the shared one as it is. The managers of off-screen
// pictures (a gauge's cached face) borrow their owner's, so that a paint of many gauges
// makes it once.
class CQVTPDrawManager::CPassArea : public CAreaDib
{
public:
    using CAreaDib::CAreaDib;
};

struct CQVTPDrawManager::CPassAreaSlot
{
    std::unique_ptr<CPassArea> pArea;
};

CQVTPDrawManager::~CQVTPDrawManager()
{
}

void CQVTPDrawManager::BorrowPassArea(CQVTPDrawManager& lender)
{
    if (lender.m_pPassSlot == nullptr)
        lender.m_pPassSlot = std::make_shared<CPassAreaSlot>();
    m_pPassSlot = lender.m_pPassSlot;
}

namespace {
const int kSharedPassPixels = 512 * 512;
// The largest area a pixel pass draws (a DIB of 256 MB).
const long long kMaxPassPixels = 8192LL * 8192;

// A side of a normalized rectangle, measured in 64 bits: between coordinates of opposite signs
// it can be more than an int holds.
long long Side(int from, int to)
{
    return (long long)to - from;
}

// Whether a normalized rectangle is larger than a pass draws.
bool TooLargeToDraw(const CRect& rect)
{
    const long long w = Side(rect.left, rect.right), h = Side(rect.top, rect.bottom);
    return w > kMaxPassPixels || h > kMaxPassPixels || w * h > kMaxPassPixels;
}
}

CQVTPDrawManager::CPassArea* CQVTPDrawManager::SharedPassArea(int w, int h)
{
    if ((long long)w * h > kSharedPassPixels)
        return NULL;
    if (m_pPassSlot == nullptr)
        m_pPassSlot = std::make_shared<CPassAreaSlot>();
    std::unique_ptr<CPassArea>& pArea = m_pPassSlot->pArea;
    if (pArea == nullptr || !pArea->Holds(w, h))
    {
        int cx = w, cy = h;
        if (pArea != nullptr)
        {
            cx = std::max(cx, pArea->m_stride);
            cy = std::max(cy, pArea->m_rows);
            if ((long long)cx * cy > kSharedPassPixels)
                cx = w, cy = h;
        }
        pArea.reset();
        pArea.reset(new CPassArea(Hdc(), cx, cy));
        if (!pArea->IsValid())
        {
            pArea.reset();
            return NULL;
        }
    }
    pArea->Use(w, h);
    return pArea.get();
}

// ---- DIB helpers ------------------------------------------------------------------------------

namespace {

HBITMAP CreateDib(CSize size, int bpp, LPVOID* ppBits)
{
    if (ppBits != NULL)
        *ppBits = NULL;
    if (size.cx <= 0 || size.cy == 0)
        return NULL;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = size.cx;
    bi.bmiHeader.biHeight = size.cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = (WORD)bpp;
    bi.bmiHeader.biCompression = BI_RGB;
    bi.bmiHeader.biSizeImage = bpp == 32 ? size.cx * abs(size.cy) : 0;
    LPVOID pBits = NULL;
    HBITMAP hbm = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hbm != NULL && pBits != NULL && ppBits != NULL)
        *ppBits = pBits;
    return hbm;
}

} // namespace

HBITMAP CQVTPDrawManager::CreateDib32(CSize size, LPVOID* ppBits)
{
    return CreateDib(size, 32, ppBits);
}

HBITMAP CQVTPDrawManager::TakeDib32(CSize size, LPVOID* ppBits)
{
    BITMAPINFOHEADER header = {};
    header.biWidth = size.cx;
    header.biHeight = size.cy;
    header.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hbm = size.cx > 0 && size.cy > 0 ? CQVTPDibPool::Take(header, &pBits) : NULL;
    if (ppBits != NULL)
        *ppBits = hbm != NULL ? pBits : NULL;
    return hbm;
}

void CQVTPDrawManager::GiveBackDib(HBITMAP hbm)
{
    CQVTPDibPool::Give(hbm);
}

HBITMAP CQVTPDrawManager::CreateDib24(CSize size, LPVOID* ppBits)
{
    return CreateDib(size, 24, ppBits);
}

HBITMAP CQVTPDrawManager::CopyToDib32(HBITMAP hbmSource, COLORREF clrTransparent)
{
    DIBSECTION ds = {};
    const int cb = hbmSource != NULL ? ::GetObject(hbmSource, sizeof(ds), &ds) : 0;
    if (cb < (int)sizeof(BITMAP) || ds.dsBm.bmBits == NULL)
        return NULL;
    const int w = ds.dsBm.bmWidth;
    const int h = cb == (int)sizeof(DIBSECTION) ? ds.dsBmih.biHeight : ds.dsBm.bmHeight;
    LPVOID pv = NULL;
    HBITMAP hNew = CreateDib32(CSize(w, h), &pv);
    if (hNew == NULL || pv == NULL)
    {
        if (hNew)
            ::DeleteObject(hNew);
        return NULL;
    }
    const int n = w * abs(h);
    if (ds.dsBm.bmBitsPixel == 32)
    {
        memcpy(pv, ds.dsBm.bmBits, (size_t)n * 4);
        return hNew;
    }
    HDC hdcSrc = ::CreateCompatibleDC(NULL);
    HDC hdcDst = ::CreateCompatibleDC(NULL);
    HGDIOBJ oldSrc = ::SelectObject(hdcSrc, hbmSource);
    HGDIOBJ oldDst = ::SelectObject(hdcDst, hNew);
    ::BitBlt(hdcDst, 0, 0, w, abs(h), hdcSrc, 0, 0, SRCCOPY);
    ::GdiFlush();
    ::SelectObject(hdcSrc, oldSrc);
    ::SelectObject(hdcDst, oldDst);
    ::DeleteDC(hdcSrc);
    ::DeleteDC(hdcDst);
    DWORD* p = (DWORD*)pv;
    const DWORD key = clrTransparent == kNoColor ? 0xFFFFFFFF : (ToPixel(clrTransparent) & 0xFFFFFF);
    for (int i = 0; i < n; i++)
    {
        if ((p[i] & 0xFFFFFF) == key)
            p[i] = 0;
        else
            p[i] |= 0xFF000000;
    }
    return hNew;
}

namespace {

void AlphaBlendOrBlt(HDC hdcTarget, const CRect& rectTarget, HDC hdcSource, const CRect& rectSource, BYTE alpha)
{
    if (UseAlphaBlend())
    {
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
        CQVTPToolBarImages::AlphaBlendShared(hdcTarget, rectTarget.left, rectTarget.top, rectTarget.Width(),
                                             rectTarget.Height(), hdcSource, rectSource.left, rectSource.top,
                                             rectSource.Width(), rectSource.Height(), bf);
    }
    else if (rectTarget.Size() == rectSource.Size())
        ::BitBlt(hdcTarget, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height(), hdcSource,
                 rectSource.left, rectSource.top, SRCCOPY);
    else
        ::StretchBlt(hdcTarget, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height(),
                     hdcSource, rectSource.left, rectSource.top, rectSource.Width(), rectSource.Height(), SRCCOPY);
}

} // namespace

void QVTPAlphaBlendOrBlt(CDC* pDCTarget, const CRect& rectTarget, CDC* pDCSource, const CRect& rectSource,
                         BYTE alpha)
{
    if (AfxHdcOf(pDCTarget) != NULL && AfxHdcOf(pDCSource) != NULL)
        AlphaBlendOrBlt(AfxHdcOf(pDCTarget), rectTarget, AfxHdcOf(pDCSource), rectSource, alpha);
}

BOOL CQVTPDrawManager::IsPatternPixel(int style, int n)
{
    const int b = n % 24;
    switch (style)
    {
    case 1: return b > 17;
    case 2: return n % 5 > 1;
    case 3: return (b >= 10 && b <= 14) || b > 17;
    case 4: return (b >= 10 && b <= 12) || (b >= 16 && b <= 18) || b > 20;
    default: return FALSE;
    }
}

// ---- the pixel pass -----------------------------------------------------------------------------

namespace {

// The parts of box outside hole: the rows above and below it, then the columns left and right
// of it between those rows. Without a hole inside box, box itself.
int PiecesAround(const CRect& box, const CRect& hole, CRect (&pieces)[4])
{
    CRect inner;
    if (!inner.IntersectRect(&box, &hole))
    {
        pieces[0] = box;
        return 1;
    }
    int n = 0;
    const CRect candidates[4] = {CRect(box.left, box.top, box.right, inner.top),
                                 CRect(box.left, inner.bottom, box.right, box.bottom),
                                 CRect(box.left, inner.top, inner.left, inner.bottom),
                                 CRect(inner.right, inner.top, box.right, inner.bottom)};
    for (const CRect& piece : candidates)
        if (!piece.IsRectEmpty())
            pieces[n++] = piece;
    return n;
}

// The least area of a hole worth leaving out of a blend: three more blend calls cost about
// what blending some 500 pixels does.
const double kMinBlendHole = 24.0 * 24.0;

// Whether logical units are device pixels here up to an offset, so that a blend of an area in
// pieces lands on the same pixels as one blend of all of it.
bool BlendsInPieces(HDC hdc)
{
    return ::GetMapMode(hdc) == MM_TEXT && ::GetGraphicsMode(hdc) == GM_COMPATIBLE;
}

// The part of rect a screen or memory DC shows (all of it on other DCs, such as a printer's or
// a metafile's); false when it shows none of it.
bool ShownPart(HDC hdc, const CRect& rect, CRect& rectShown)
{
    rectShown = rect;
    const DWORD dwType = ::GetObjectType(hdc);
    if ((dwType != OBJ_DC && dwType != OBJ_MEMDC) || !BlendsInPieces(hdc))
        return true;
    CRect rectClip;
    const int nClip = ::GetClipBox(hdc, &rectClip);
    if (nClip == NULLREGION)
        return false;
    return nClip == ERROR || rectShown.IntersectRect(&rect, &rectClip);
}

} // namespace

template <class Writer>
void CQVTPDrawManager::PixelPass(CRect rect, Writer write, BOOL bOpaqueCopy, const CRect* pHole)
{
    rect.NormalizeRect();
    // The writers step over the whole area (a filled ellipse row by row): an area of billions
    // of pixels, which no DIB could hold, is not drawn.
    if (TooLargeToDraw(rect))
        return;
    const int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0)
        return;
    // The DIB holds only the part of the area the DC shows: a ring thousands of pixels across
    // in a small window made a DIB of a hundred megabytes, its every row a fresh page.
    CRect rectShown;
    if (!ShownPart(Hdc(), rect, rectShown))
        return;
    const int cx = rectShown.Width(), cy = rectShown.Height();
    std::unique_ptr<CAreaDib> pOwn;
    CAreaDib* pDib = SharedPassArea(cx, cy);
    if (pDib == NULL)
    {
        pOwn.reset(new CAreaDib(Hdc(), cx, cy));
        pDib = pOwn.get();
    }
    CAreaDib& dib = *pDib;
    if (!dib.IsValid())
        return;
    const bool copyMode = !UseAlphaBlend();
    if (copyMode)
        dib.CopyFrom(Hdc(), rectShown.left, rectShown.top);
    CRect rectHole;
    if (pHole != NULL)
    {
        rectHole = *pHole;
        rectHole.OffsetRect(rect.left - rectShown.left, rect.top - rectShown.top);
    }
    PixelSink sink{dib, copyMode, rectHole};
    sink.xDib = rectShown.left - rect.left;
    sink.yDib = rectShown.top - rect.top;
    write(sink, w, h);
    ::GdiFlush();
    if (bOpaqueCopy || copyMode)
        dib.CopyTo(Hdc(), rectShown.left, rectShown.top);
    else if (!BlendsInPieces(Hdc()))
        AlphaBlendOrBlt(Hdc(), rectShown, dib.m_hdc, CRect(0, 0, cx, cy), 255);
    else if (!sink.touched.IsRectEmpty())
    {
        // A gauge's rings and tick marks touch a small part of their areas: blending the rest
        // was most of their cost.
        CRect pieces[4];
        const int n = PiecesAround(sink.touched, sink.holeTouched ? CRect() : sink.hole, pieces);
        for (int i = 0; i < n; i++)
        {
            CRect rectTarget = pieces[i];
            rectTarget.OffsetRect(rectShown.left, rectShown.top);
            AlphaBlendOrBlt(Hdc(), rectTarget, dib.m_hdc, pieces[i], 255);
        }
    }
}

void CQVTPDrawManager::DrawRectPixels(CRect rect, COLORREF clrFill, COLORREF clrFrame)
{
    if (clrFill == kNoColor && clrFrame == kNoColor)
        return;
    PixelPass(
        rect,
        [&](PixelSink& s, int w, int h) {
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                {
                    const bool edge = y == 0 || y == h - 1 || x == 0 || x == w - 1;
                    if (edge && clrFrame != kNoColor)
                        s.Set(x, y, clrFrame);
                    else if (clrFill != kNoColor)
                        s.Set(x, y, clrFill);
                }
        },
        clrFill != kNoColor);
}

void CQVTPDrawManager::DrawDottedFrame(CRect rect)
{
    const COLORREF clrDot = RGB(0x7F, 0x7F, 0x7F);
    PixelPass(rect, [&](PixelSink& s, int w, int h) {
        for (int x = 1; x < w; x += 2)
        {
            s.Set(x, 0, clrDot);
            s.Set(x, h - 1, clrDot);
        }
        for (int y = 0; y < h; y++)
        {
            const int stored = h - 1 - y;
            if (stored % 2 == 1)
            {
                s.Set(0, y, clrDot);
                s.Set(w - 1, y, clrDot);
            }
        }
    });
}

void CQVTPDrawManager::DrawLinePixels(int x1, int y1, int x2, int y2, COLORREF clr, int style)
{
    if (clr == kNoColor || (x1 == x2 && y1 == y2))
        return;
    const CRect area(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1);
    PixelPass(area, [&](PixelSink& s, int, int) {
        int x = x1 - area.left, y = y1 - area.top;
        const int dx = abs(x2 - x1), dy = abs(y2 - y1);
        const int sx = x2 > x1 ? 1 : -1, sy = y2 > y1 ? 1 : -1;
        const bool alongX = dx >= dy;
        const int longer = alongX ? dx : dy, shorter = alongX ? dy : dx;
        int err = 2 * shorter - longer;
        for (int n = 0; n <= longer; n++)
        {
            if (!IsPatternPixel(style, n))
                s.Set(x, y, clr);
            if (err > 0)
            {
                if (alongX)
                    y += sy;
                else
                    x += sx;
                err -= 2 * longer;
            }
            err += 2 * shorter;
            if (alongX)
                x += sx;
            else
                y += sy;
        }
    });
}

void CQVTPDrawManager::DrawSmoothLine(double x1, double y1, double x2, double y2, COLORREF clr, int style)
{
    if (clr == kNoColor || (x1 == x2 && y1 == y2))
        return;
    const CRect area((int)floor(std::min(x1, x2)) - 2, (int)floor(std::min(y1, y2)) - 2,
                     (int)ceil(std::max(x1, x2)) + 3, (int)ceil(std::max(y1, y2)) + 3);
    PixelPass(area, [&](PixelSink& s, int, int) {
        const bool steep = fabs(y2 - y1) >= fabs(x2 - x1);
        double ax = x1 - area.left, ay = y1 - area.top, bx = x2 - area.left, by = y2 - area.top;
        if (steep)
        {
            std::swap(ax, ay);
            std::swap(bx, by);
        }
        if (ax > bx)
        {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        auto plot = [&](int major, int minor, double w) {
            if (steep)
                s.Blend(minor, major, clr, w);
            else
                s.Blend(major, minor, clr, w);
        };
        auto frac = [](double v) { return v - floor(v); };
        const double dx = bx - ax, dy = by - ay;
        const double gradient = dx == 0.0 ? 1.0 : dy / dx;
        const bool solid = style < 1 || style > 4; // the dash styles are 1 to 4

        double xend = floor(ax + 0.5);
        double yend = ay + gradient * (xend - ax);
        double xgap = 1.0 - frac(ax + 0.5);
        const int xpx1 = (int)xend;
        if (solid)
        {
            plot(xpx1, (int)floor(yend), (1.0 - frac(yend)) * xgap);
            plot(xpx1, (int)floor(yend) + 1, frac(yend) * xgap);
        }
        double intery = yend + gradient;
        xend = floor(bx + 0.5);
        yend = by + gradient * (xend - bx);
        xgap = frac(bx + 0.5);
        const int xpx2 = (int)xend;
        if (solid)
        {
            plot(xpx2, (int)floor(yend), (1.0 - frac(yend)) * xgap);
            plot(xpx2, (int)floor(yend) + 1, frac(yend) * xgap);
        }
        int n = 0;
        for (int x = xpx1 + 1; x < xpx2; x++, n++)
        {
            if (!IsPatternPixel(style, n))
            {
                plot(x, (int)floor(intery), 1.0 - frac(intery));
                plot(x, (int)floor(intery) + 1, frac(intery));
            }
            intery += gradient;
        }
    });
}

namespace {

// The anti-aliased outline of the ellipse with semi-axes a, b about (a, b): for each
// edge pixel pair, plot(x, y, weight, inner) where inner marks the pixel towards the centre.
template <class Plot>
void EllipseOutline(double a, double b, int style, Plot plot)
{
    const double r = sqrt(a * a + b * b);
    int n = 0;
    const int xFirst = (int)floor(a - a * a / r), xLast = (int)ceil(a + a * a / r);
    for (int x = xFirst; x <= xLast; x++, n++)
    {
        const double t = (x - a) / a;
        if (fabs(t) > 1.0 || CQVTPDrawManager::IsPatternPixel(style, n))
            continue;
        const double e = b * sqrt(1.0 - t * t);
        const double yTop = b - e, yBottom = b + e;
        const int y0 = (int)floor(yTop), y1 = (int)floor(yBottom);
        const double fTop = yTop - y0, fBottom = yBottom - y1;
        plot(x, y0, 1.0 - fTop, false);
        plot(x, y0 + 1, fTop, true);
        plot(x, y1, 1.0 - fBottom, true);
        plot(x, y1 + 1, fBottom, false);
    }
    n = 0;
    const int yFirst = (int)ceil(b - b * b / r), yLast = (int)floor(b + b * b / r);
    for (int y = yFirst; y <= yLast; y++, n++)
    {
        const double t = (y - b) / b;
        if (fabs(t) > 1.0 || CQVTPDrawManager::IsPatternPixel(style, n))
            continue;
        const double e = a * sqrt(1.0 - t * t);
        const double xLeft = a - e, xRight = a + e;
        const int x0 = (int)floor(xLeft), x1 = (int)floor(xRight);
        const double fLeft = xLeft - x0, fRight = xRight - x1;
        plot(x0, y, 1.0 - fLeft, false);
        plot(x0 + 1, y, fLeft, true);
        plot(x1, y, 1.0 - fRight, true);
        plot(x1 + 1, y, fRight, false);
    }
}

} // namespace

void CQVTPDrawManager::DrawEllipsePixels(CRect rect, COLORREF clrFill, COLORREF clrLine, int style)
{
    if (clrFill == kNoColor && clrLine == kNoColor)
        return;
    rect.NormalizeRect();
    if (rect.Width() < 3 || rect.Height() < 3)
        return;
    // An outline alone leaves the inside of the ellipse clear: the rectangle inscribed in it
    // two pixels in from the axes' 45-degree points stays out of the blend, where it is large
    // enough to pay for the three more blends around it.
    CRect rectHole;
    if (clrFill == kNoColor)
    {
        const double a = (rect.Width() - 1) / 2.0, b = (rect.Height() - 1) / 2.0;
        const double dx = a * M_SQRT1_2 - 2.0, dy = b * M_SQRT1_2 - 2.0;
        if (dx > 0.0 && dy > 0.0 && dx * dy >= kMinBlendHole / 4.0)
            rectHole = CRect((int)ceil(a - dx), (int)ceil(b - dy), (int)floor(a + dx), (int)floor(b + dy));
    }
    if (clrLine == kNoColor)
        clrLine = clrFill;
    PixelPass(
        rect,
        [&](PixelSink& s, int w, int h) {
        const double a = (w - 1) / 2.0, b = (h - 1) / 2.0;
        if (clrFill != kNoColor)
        {
            for (int y = 0; y <= (int)floor(2 * b); y++)
            {
                const double t = (y - b) / b;
                const double d = a * sqrt(std::max(0.0, 1.0 - t * t));
                for (int x = (int)ceil(a - d); x <= (int)floor(a + d); x++)
                    s.Set(x, y, clrFill);
            }
        }
        EllipseOutline(a, b, style, [&](int x, int y, double wgt, bool inner) {
            if (inner && clrFill != kNoColor)
                s.Set(x, y, InterpolateColors(clrFill, clrLine, std::max(0.0, std::min(1.0, wgt))));
            else
                s.Blend(x, y, clrLine, wgt);
        });
        },
        FALSE, rectHole.IsRectEmpty() ? NULL : &rectHole);
}

void CQVTPDrawManager::DrawArcPixels(CRect rect, double dblStart, double dblEnd, BOOL bClockwise, COLORREF clr,
                                     int style)
{
    if (clr == kNoColor)
        return;
    rect.NormalizeRect();
    const int w = rect.Width(), h = rect.Height();
    if (w < 1 || h < 1)
        return;
    if (w <= 2 || h <= 2)
    {
        if (w > 2)
        {
            const int y = (rect.top + rect.bottom) / 2;
            DrawLinePixels(rect.left, y, rect.right, y, clr, style);
        }
        else
        {
            const int x = (rect.left + rect.right) / 2;
            DrawLinePixels(x, rect.top, x, rect.bottom, clr, style);
        }
        return;
    }
    auto normalise = [](double rad) {
        rad = fmod(rad, 2 * M_PI);
        return rad < 0.0 ? rad + 2 * M_PI : rad;
    };
    double start = normalise(dblStart * M_PI / 180.0), end = normalise(dblEnd * M_PI / 180.0);
    double lo, hi;
    if (!bClockwise)
    {
        if (end < start)
            end += 2 * M_PI;
        lo = start;
        hi = end;
    }
    else
    {
        if (end > start)
            start += 2 * M_PI;
        lo = end;
        hi = start;
    }
    PixelPass(rect, [&](PixelSink& s, int pw, int ph) {
        const double a = (pw - 1) / 2.0, b = (ph - 1) / 2.0;
        EllipseOutline(a, b, style, [&](int x, int y, double wgt, bool) {
            const double angle = normalise(QVTPAtan2(x - a, b - y));
            if ((angle >= lo && angle <= hi) || (angle + 2 * M_PI >= lo && angle + 2 * M_PI <= hi))
                s.Blend(x, y, clr, wgt);
        });
    });
}

// ---- gradients ----------------------------------------------------------------------------------

namespace {

void FillSolid(HDC hdc, const CRect& rect, COLORREF clr)
{
    if (rect.IsRectEmpty())
        return;
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::FillRect(hdc, &rect, hBrush);
    ::DeleteObject(hBrush);
}

COLORREF Step64(COLORREF c1, COLORREF c2, int t)
{
    return RGB((GetRValue(c1) * (64 - t) + GetRValue(c2) * t) / 64, (GetGValue(c1) * (64 - t) + GetGValue(c2) * t) / 64,
               (GetBValue(c1) * (64 - t) + GetBValue(c2) * t) / 64);
}

// Whether a pattern brush paints the same pixels as solid fills on this DC: text mapping and
// no world transform (the brush origin is in device units), and a true-colour surface, where
// neither kind of fill dithers.
bool PatternFillsLikeSolid(HDC hdc)
{
    if (::GetMapMode(hdc) != MM_TEXT || ::GetGraphicsMode(hdc) != GM_COMPATIBLE)
        return false;
    const DWORD type = ::GetObjectType(hdc);
    if (type == OBJ_MEMDC)
    {
        BITMAP bm = {};
        HGDIOBJ hbm = ::GetCurrentObject(hdc, OBJ_BITMAP);
        return hbm != NULL && ::GetObject(hbm, sizeof(bm), &bm) == sizeof(bm) && bm.bmBitsPixel >= 24;
    }
    return type == OBJ_DC && ::GetDeviceCaps(hdc, BITSPIXEL) >= 24;
}

// Vertical bands of a left-to-right gradient as one fill: the bands' colours make one row of
// a pattern brush anchored at the band's left edge. Column strips cost a fill call and a
// short run on every row each; the pattern copies whole rows. False: the DC needs the bands.
bool FillColumnBands(HDC hdc, const CRect& band, COLORREF clrStart, COLORREF clrEnd)
{
    // A band wider than a screen is filled strip by strip: its pattern row would take as many
    // pixels as the band is wide (billions, in a damaged description's gauge).
    const long long width = Side(band.left, band.right);
    if (width < 64 || width > 8192 || !PatternFillsLikeSolid(hdc))
        return false;
    const int w = (int)width;
    std::vector<DWORD> packed((sizeof(BITMAPINFOHEADER) + sizeof(DWORD) - 1) / sizeof(DWORD) + w);
    BITMAPINFOHEADER* pHeader = reinterpret_cast<BITMAPINFOHEADER*>(packed.data());
    pHeader->biSize = sizeof(BITMAPINFOHEADER);
    pHeader->biWidth = w;
    pHeader->biHeight = 1;
    pHeader->biPlanes = 1;
    pHeader->biBitCount = 32;
    pHeader->biCompression = BI_RGB;
    DWORD* pRow = packed.data() + (packed.size() - w);
    for (int t = 0; t < 64; t++)
    {
        const COLORREF clr = Step64(clrStart, clrEnd, t);
        const DWORD px = (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
        for (int x = t * w / 64; x < (t + 1) * w / 64; x++)
            pRow[x] = px;
    }
    HBRUSH hBrush = ::CreateDIBPatternBrushPt(packed.data(), DIB_RGB_COLORS);
    if (hBrush == NULL)
        return false;
    POINT org = {band.left, band.top};
    ::LPtoDP(hdc, &org, 1);
    POINT oldOrg = {};
    ::SetBrushOrgEx(hdc, org.x, org.y, &oldOrg);
    ::FillRect(hdc, &band, hBrush);
    ::SetBrushOrgEx(hdc, oldOrg.x, oldOrg.y, NULL);
    ::DeleteObject(hBrush);
    return true;
}

} // namespace

void CQVTPDrawManager::FillBandGradient(CRect rect, COLORREF clrStart, COLORREF clrEnd, BOOL bHorz,
                                        int nStartFlatPercent, int nEndFlatPercent)
{
    rect.NormalizeRect();
    if (rect.IsRectEmpty())
        return;
    if (clrStart == clrEnd)
    {
        FillSolid(Hdc(), rect, clrStart);
        return;
    }
    const int startFlat = std::min(100, std::max(0, nStartFlatPercent));
    const int endFlat = std::min(100, std::max(0, nEndFlatPercent));
    CRect band = rect;
    if (bHorz)
    {
        // c1 at the bottom, c2 at the top.
        if (startFlat > 0)
        {
            const int hTop = (int)(Side(rect.top, rect.bottom) * startFlat / 100);
            FillSolid(Hdc(), CRect(rect.left, rect.top, rect.right, rect.top + hTop), clrEnd);
            band.top += hTop;
        }
        if (endFlat > 0)
        {
            const int hBottom = (int)(Side(rect.top, rect.bottom) * endFlat / 100);
            FillSolid(Hdc(), CRect(rect.left, rect.bottom - hBottom, rect.right, rect.bottom), clrStart);
            band.bottom -= hBottom;
        }
    }
    else
    {
        if (startFlat > 0)
        {
            const int wLeft = (int)(Side(rect.left, rect.right) * startFlat / 100);
            FillSolid(Hdc(), CRect(rect.left, rect.top, rect.left + wLeft, rect.bottom), clrStart);
            band.left += wLeft;
        }
        if (endFlat > 0)
        {
            const int wRight = (int)(Side(rect.left, rect.right) * endFlat / 100);
            FillSolid(Hdc(), CRect(rect.right - wRight, rect.top, rect.right, rect.bottom), clrEnd);
            band.right -= wRight;
        }
    }
    if (startFlat + endFlat > 100 || band.IsRectEmpty())
        return;
    if (!bHorz && FillColumnBands(Hdc(), band, clrStart, clrEnd))
        return;
    const long long hBand = Side(band.top, band.bottom), wBand = Side(band.left, band.right);
    for (int t = 0; t < 64; t++)
    {
        CRect step;
        if (bHorz)
            step.SetRect(band.left, band.bottom - (int)((t + 1) * hBand / 64), band.right,
                         band.bottom - (int)(t * hBand / 64));
        else
            step.SetRect(band.left + (int)(t * wBand / 64), band.top, band.left + (int)((t + 1) * wBand / 64),
                         band.bottom);
        if (!step.IsRectEmpty())
            FillSolid(Hdc(), step, Step64(clrStart, clrEnd, t));
    }
}

void CQVTPDrawManager::FillLinearGradient(CRect rect, COLORREF clrStart, COLORREF clrEnd, BOOL bHorz,
                                          int nStartFlatPercent, int nEndFlatPercent)
{
    if (!qvtpGlobalData.IsDrawOnGlass)
    {
        FillBandGradient(rect, clrStart, clrEnd, bHorz, nStartFlatPercent, nEndFlatPercent);
        return;
    }
    rect.NormalizeRect();
    if (rect.IsRectEmpty())
        return;
    CAreaDib dib(Hdc(), rect.Width(), rect.Height());
    if (!dib.IsValid())
        return;
    CQVTPLentDC dcDib(dib.m_hdc);
    CQVTPDrawManager dm(dcDib);
    dm.FillBandGradient(CRect(0, 0, rect.Width(), rect.Height()), clrStart, clrEnd, bHorz, nStartFlatPercent,
                        nEndFlatPercent);
    ::GdiFlush();
    for (int i = 0; i < rect.Width() * rect.Height(); i++)
        dib.m_pBits[i] |= 0xFF000000;
    dib.CopyTo(Hdc(), rect.left, rect.top);
}

void CQVTPDrawManager::FillSplitGradient(CRect rect, COLORREF clrA1, COLORREF clrA2, COLORREF clrB1,
                                         COLORREF clrB2, BOOL bHorz, int nSplitPercent)
{
    rect.NormalizeRect();
    const int split = std::max(0, std::min(100, nSplitPercent));
    CRect first = rect, second = rect;
    if (bHorz)
        first.bottom = second.top = rect.top + (int)(split * Side(rect.top, rect.bottom) / 100);
    else
        first.right = second.left = rect.left + (int)(split * Side(rect.left, rect.right) / 100);
    FillLinearGradient(first, clrA1, clrA2, bHorz);
    FillLinearGradient(second, clrB1, clrB2, bHorz);
}

namespace {

// Copies a whole bitmap to (x, y) of the target.
bool BlitBitmap(HDC hdcTarget, int x, int y, int w, int h, HBITMAP hbm)
{
    HDC hdcMem = ::CreateCompatibleDC(hdcTarget);
    if (hdcMem == NULL)
        return false;
    HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
    const BOOL bCopied = ::BitBlt(hdcTarget, x, y, w, h, hdcMem, 0, 0, SRCCOPY);
    ::SelectObject(hdcMem, hOld);
    ::DeleteDC(hdcMem);
    return bCopied != FALSE;
}

// The skewed bands of an angle gradient over a w x h area, painted into a bitmap compatible with
// the target: a bitmap of the part given (in the area's own coordinates), or of the whole area.
HBITMAP PaintAngleBands(HDC hdcTarget, int w, int h, COLORREF clrStart, COLORREF clrEnd, int nAngle,
                        const CRect* pPart = NULL)
{
    const CRect rectPart = pPart != NULL ? *pPart : CRect(0, 0, w, h);
    HDC hdcMem = ::CreateCompatibleDC(hdcTarget);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcTarget, rectPart.Width(), rectPart.Height());
    if (hdcMem == NULL || hbm == NULL)
    {
        if (hdcMem) ::DeleteDC(hdcMem);
        if (hbm) ::DeleteObject(hbm);
        return NULL;
    }
    HGDIOBJ oldBmp = ::SelectObject(hdcMem, hbm);
    HGDIOBJ oldPen = ::SelectObject(hdcMem, ::GetStockObject(NULL_PEN));
    // One brush whose colour changes: 64 brushes made and dropped cost more than the bands.
    HGDIOBJ oldBrush = ::SelectObject(hdcMem, ::GetStockObject(DC_BRUSH));
    const int skew = (int)(cos((nAngle + 180) * M_PI / 180.0) * h);
    const int origin = skew > 0 ? -skew : 0;
    const int span = abs(skew) + w;
    for (int t = 0; t < 64; t++)
    {
        const int x0 = t * span / 64 + origin, x1 = (t + 1) * span / 64 + origin;
        if (x1 <= x0)
            continue;
        // A polygon's right and bottom edges stay open: reach one pixel further.
        POINT pts[4] = {{x0, 0}, {x1 + 1, 0}, {x1 + 1 + skew, h + 1}, {x0 + skew, h + 1}};
        for (POINT& pt : pts)
        {
            pt.x -= rectPart.left;
            pt.y -= rectPart.top;
        }
        ::SetDCBrushColor(hdcMem, Step64(clrStart, clrEnd, t));
        ::Polygon(hdcMem, pts, 4);
    }
    ::SelectObject(hdcMem, oldBrush);
    ::SelectObject(hdcMem, oldPen);
    ::SelectObject(hdcMem, oldBmp);
    ::DeleteDC(hdcMem);
    return hbm;
}

// Whether the DC paints into a 32-bit RGB DIB section: the bitmaps made compatible with it
// then have one format, whatever DC they were first made for.
bool PaintsIntoRgbDib32(HDC hdc)
{
    if (::GetObjectType(hdc) != OBJ_MEMDC)
        return false;
    DIBSECTION ds = {};
    HGDIOBJ hbm = ::GetCurrentObject(hdc, OBJ_BITMAP);
    return hbm != NULL && ::GetObject(hbm, sizeof(ds), &ds) == sizeof(ds) && ds.dsBm.bmBitsPixel == 32 &&
           ds.dsBmih.biCompression == BI_RGB;
}

// Angle gradient pictures already painted for 32-bit DIB targets, kept for the next fill of
// the same size, colours and angle: a description that repeats one gauge fills the same
// faces and rings hundreds of times in one paint. A kept picture holds the very pixels the
// bands would paint again. Bounded in pixels; the picture used longest ago goes first.
class CAnglePictures
{
public:
    struct Key
    {
        int w, h;
        COLORREF clrStart, clrEnd;
        int nAngle;
        bool operator==(const Key& o) const
        {
            return w == o.w && h == o.h && clrStart == o.clrStart && clrEnd == o.clrEnd && nAngle == o.nAngle;
        }
    };

    static CAnglePictures& Instance()
    {
        static CAnglePictures pictures;
        return pictures;
    }

    ~CAnglePictures()
    {
        for (const Entry& e : m_entries)
            ::DeleteObject(e.hbm);
    }

    // Copies the picture of the key to (x, y) of the target, painting and keeping it first
    // when none is kept; false when it could not be painted.
    bool Draw(HDC hdcTarget, int x, int y, const Key& key)
    {
        const long long pixels = (long long)key.w * key.h;
        if (pixels > kMaxPixels)
            return false;
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.key == key; });
        if (it != m_entries.end())
            std::rotate(it, it + 1, m_entries.end());
        else
        {
            HBITMAP hbm = PaintAngleBands(hdcTarget, key.w, key.h, key.clrStart, key.clrEnd, key.nAngle);
            if (hbm == NULL)
                return false;
            while (!m_entries.empty() && (m_pixels + pixels > kMaxPixels || m_entries.size() >= kMaxEntries))
            {
                const Entry& oldest = m_entries.front();
                m_pixels -= (long long)oldest.key.w * oldest.key.h;
                ::DeleteObject(oldest.hbm);
                m_entries.erase(m_entries.begin());
            }
            m_entries.push_back({key, hbm});
            m_pixels += pixels;
        }
        return BlitBitmap(hdcTarget, x, y, key.w, key.h, m_entries.back().hbm);
    }

private:
    struct Entry
    {
        Key key;
        HBITMAP hbm;
    };
    static constexpr long long kMaxPixels = 1024 * 1024;
    static constexpr size_t kMaxEntries = 64;
    std::vector<Entry> m_entries; // the most recently used last
    long long m_pixels = 0;
    std::mutex m_mutex;
};

} // namespace

void CQVTPDrawManager::FillAngleGradient(CRect rect, COLORREF clrStart, COLORREF clrEnd, int nAngle)
{
    rect.NormalizeRect();
    if (rect.IsRectEmpty())
        return;
    if (clrStart == clrEnd)
    {
        FillSolid(Hdc(), rect, clrStart);
        return;
    }
    switch (nAngle)
    {
    case 0:
    case 360: FillLinearGradient(rect, clrStart, clrEnd, FALSE); return;
    case 90: FillLinearGradient(rect, clrStart, clrEnd, TRUE); return;
    case 180: FillLinearGradient(rect, clrEnd, clrStart, FALSE); return;
    case 270: FillLinearGradient(rect, clrEnd, clrStart, TRUE); return;
    }
    // An area of billions of pixels, which no bitmap could hold, is not painted: its bands'
    // corners would run past what a coordinate holds.
    if (TooLargeToDraw(rect))
        return;
    const int w = rect.Width(), h = rect.Height();
    // Only the part the DC shows is painted: a face thousands of pixels across in a small
    // window made a bitmap of tens of millions of pixels, and bands over all of it, for each
    // paint.
    CRect rectShown;
    if (!ShownPart(Hdc(), rect, rectShown))
        return;
    if (PaintsIntoRgbDib32(Hdc()) &&
        CAnglePictures::Instance().Draw(Hdc(), rect.left, rect.top, {w, h, clrStart, clrEnd, nAngle}))
        return;
    if (rectShown != rect)
    {
        CRect rectPart = rectShown;
        rectPart.OffsetRect(-rect.left, -rect.top);
        HBITMAP hbm = PaintAngleBands(Hdc(), w, h, clrStart, clrEnd, nAngle, &rectPart);
        if (hbm == NULL)
            return;
        BlitBitmap(Hdc(), rectShown.left, rectShown.top, rectShown.Width(), rectShown.Height(), hbm);
        ::DeleteObject(hbm);
        return;
    }
    HBITMAP hbm = PaintAngleBands(Hdc(), w, h, clrStart, clrEnd, nAngle);
    if (hbm == NULL)
        return;
    BlitBitmap(Hdc(), rect.left, rect.top, w, h, hbm);
    ::DeleteObject(hbm);
}

void QVTPFillTwoPartGradient(CDC* pDC, int left, int top, int right, int bottom, COLORREF a, COLORREF b,
                             COLORREF c, COLORREF d)
{
    const HDC hdc = AfxHdcOf(pDC);
    if (hdc == NULL)
        return;
    const int height = bottom - top;
    if (height <= 0 || right <= left)
        return;
    const int middle = (top + bottom) / 2;
    for (int y = top; y < bottom; y++)
    {
        const COLORREF clr = y < middle ? CQVTPDrawManager::InterpolateColors(a, b, 2.0 * (y - top) / height)
                                        : CQVTPDrawManager::InterpolateColors(c, d, 2.0 * (y - middle) / height);
        FillSolid(hdc, CRect(left, y, right, y + 1), clr);
    }
}

void QVTPFrameTwoPartGradient(CDC* pDC, int left, int top, int right, int bottom, COLORREF a, COLORREF b,
                              COLORREF c, COLORREF d)
{
    const HDC hdc = AfxHdcOf(pDC);
    if (hdc == NULL)
        return;
    const int height = bottom - top;
    if (height <= 0 || right <= left)
        return;
    const int middle = (top + bottom) / 2;
    FillSolid(hdc, CRect(left, top, right, top + 1), a);
    FillSolid(hdc, CRect(left, bottom - 1, right, bottom), d);
    for (int y = top + 1; y < bottom - 1; y++)
    {
        const COLORREF clr = y < middle ? CQVTPDrawManager::InterpolateColors(a, b, 2.0 * (y - top) / height)
                                        : CQVTPDrawManager::InterpolateColors(c, d, 2.0 * (y - middle) / height);
        ::SetPixel(hdc, left, y, clr);
        ::SetPixel(hdc, right - 1, y, clr);
    }
}

// ---- shadows ------------------------------------------------------------------------------------

void CQVTPDrawManager::SetShadowPixel(COLORREF* pBits, const CRect& rect, int x, int y, int percent, int,
                                      COLORREF clrShadow, BOOL bMirror)
{
    const int w = rect.Width(), h = rect.Height();
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    if (bMirror)
        x = w - 1 - x;
    DWORD& px = ((DWORD*)pBits)[(h - 1 - y) * w + x];
    DWORD scaled = ScaleColor(px, percent);
    if (clrShadow != kNoColor)
    {
        const DWORD s = ToPixel(clrShadow) & 0xFFFFFF;
        auto mix = [](DWORD p, DWORD c, int shift) { return (((p >> shift) & 0xFF) * 3 + ((c >> shift) & 0xFF)) / 4; };
        scaled = (mix(scaled, s, 16) << 16) | (mix(scaled, s, 8) << 8) | mix(scaled, s, 0);
    }
    px = 0xFF000000 | scaled;
}

BOOL CQVTPDrawManager::DrawDropShadow(CRect rect, int nDepth, int nMinBright, int nMaxBright,
                                      CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveSide, COLORREF clrShadow,
                                      BOOL bRightShadow)
{
    rect.NormalizeRect();
    if (nDepth < 1 || rect.IsRectEmpty())
        return TRUE;
    if (clrShadow == kNoColor)
        clrShadow = RGB(0xC0, 0xC0, 0xC0);
    const int w = rect.Width(), h = rect.Height();
    const int xDib = bRightShadow ? rect.left : rect.left - nDepth;
    const int xSide = bRightShadow ? rect.right : rect.left - nDepth;

    const HBITMAP hSavedBottom = (HBITMAP)AfxHandleOf(pBmpSaveBottom);
    const HBITMAP hSavedSide = (HBITMAP)AfxHandleOf(pBmpSaveSide);
    if (hSavedBottom != NULL && hSavedSide != NULL)
    {
        ::DrawState(Hdc(), NULL, NULL, (LPARAM)hSavedSide, 0, xSide, rect.top, nDepth, h + nDepth, DST_BITMAP);
        ::DrawState(Hdc(), NULL, NULL, (LPARAM)hSavedBottom, 0, xDib, rect.bottom, w + nDepth, nDepth, DST_BITMAP);
        return TRUE;
    }

    CAreaDib dib(Hdc(), w + nDepth, h + nDepth);
    if (!dib.IsValid())
        return FALSE;
    dib.CopyFrom(Hdc(), xDib, rect.top);

    // The themes' shadow renderer paints a blurred kernel when the system is new
    // enough; it draws the shadow side of the image strips' layout.
    bool bRendered = false;
    if (qvtpGlobalData.IsWin98Or2000Plus && !qvtpGlobalData.IsWin9x &&
        bRightShadow == !CQVTPToolBarImages::s_bRightToLeft)
    {
        CQVTPShadowRenderer shadow;
        if (shadow.CreateShadow(nDepth, clrShadow, 100 - nMinBright, 100 - nMaxBright,
                                CQVTPToolBarImages::s_bRightToLeft, 1.0, 0.25))
        {
            CQVTPLentDC dcDib(dib.m_hdc);
            shadow.DrawShadow(&dcDib, CRect(0, 0, w + nDepth, h + nDepth), 0, 255);
            ::GdiFlush();
            bRendered = true;
        }
    }
    if (!bRendered)
    {
        // Darkened by hand, band by band: next to the rectangle about nMaxBright percent,
        // at the outer edge nMinBright.
        const CRect area(0, 0, w + nDepth, h + nDepth);
        const int step = (nMaxBright - nMinBright) / nDepth;
        auto bandPercent = [&](int band) { return nMaxBright - band * step; };
        auto fade = [&](int percent, int k) { return 100 - (100 - percent) * k / nDepth; };
        for (int band = 0; band < nDepth; band++)
        {
            const int percent = bandPercent(band);
            // Side strip, from depth rows below the top, fading in over depth rows; it
            // takes the corner too.
            for (int y = nDepth; y < h + nDepth; y++)
            {
                int p = percent;
                if (y >= h)
                    p = bandPercent(std::max(band, y - h));
                if (y < 2 * nDepth)
                    p = fade(p, y - nDepth + 1);
                SetShadowPixel((COLORREF*)dib.m_pBits, area, w + band, y, p, nDepth, clrShadow, !bRightShadow);
            }
            // Bottom strip, from depth columns right of the left edge, fading in likewise.
            for (int x = nDepth; x < w; x++)
            {
                int p = percent;
                if (x < 2 * nDepth)
                    p = fade(p, x - nDepth + 1);
                SetShadowPixel((COLORREF*)dib.m_pBits, area, x, h + band, p, nDepth, clrShadow, !bRightShadow);
            }
        }
    }
    // Only the shadow strips go back: the rectangle itself keeps what the DC holds
    // (the renderer's corner fill reaches under it).
    const int xSideInDib = bRightShadow ? w : 0;
    ::GdiFlush();
    ::BitBlt(Hdc(), xDib + xSideInDib, rect.top, nDepth, h, dib.m_hdc, xSideInDib, 0, SRCCOPY);
    ::BitBlt(Hdc(), xDib, rect.bottom, w + nDepth, nDepth, dib.m_hdc, 0, h, SRCCOPY);

    auto save = [&](CBitmap* pSaved, int x, int y, int cx, int cy) {
        if (pSaved == NULL)
            return;
        pSaved->DeleteObject();
        if (!pSaved->Attach(::CreateCompatibleBitmap(Hdc(), cx, cy)))
            return;
        HDC hdcMem = ::CreateCompatibleDC(Hdc());
        HGDIOBJ old = ::SelectObject(hdcMem, pSaved->GetSafeHandle());
        ::BitBlt(hdcMem, 0, 0, cx, cy, Hdc(), x, y, SRCCOPY);
        ::SelectObject(hdcMem, old);
        ::DeleteDC(hdcMem);
    };
    save(pBmpSaveSide, xSide, rect.top, nDepth + 1, h + nDepth);
    save(pBmpSaveBottom, xDib, rect.bottom, w + nDepth, nDepth + 1);
    return TRUE;
}

HBITMAP CQVTPDrawManager::CreateShadowKernel(int radius, COLORREF clr, int lowPercent, int highPercent,
                                             double sharpness, double colorScale)
{
    if (radius == 0)
        return NULL;
    if (clr == kNoColor)
        clr = RGB(0xC0, 0xC0, 0xC0);
    if (sharpness <= 0.0)
        sharpness = 1.0;
    const int r = std::max(radius, 3);
    const int size = 2 * r + 1;
    DWORD* pBits = NULL;
    HBITMAP hbm = CreateDib32(CSize(size, size), (LPVOID*)&pBits);
    if (hbm == NULL || pBits == NULL)
        return hbm;
    const double q = size * size / 4.0;
    const double m = floor(q + 0.5);
    const double lo = lowPercent / 100.0, hi = highPercent / 100.0;
    for (int j = -r; j <= r; j++)
        for (int i = -r; i <= r; i++)
        {
            const double d2 = i * i + j * j;
            if (d2 > m)
                continue;
            double v = exp(-2.0 * sharpness * d2 / q) * (hi - lo) + lo;
            v = std::max(std::min(lo, hi), std::min(std::max(lo, hi), v));
            const DWORD a = (DWORD)(v * 255.0);
            const DWORD red = (DWORD)(v * GetRValue(clr) * colorScale), green = (DWORD)(v * GetGValue(clr) * colorScale),
                        blue = (DWORD)(v * GetBValue(clr) * colorScale);
            pBits[(j + r) * size + (i + r)] = (a << 24) | (std::min<DWORD>(red, 255) << 16) |
                                               (std::min<DWORD>(green, 255) << 8) | std::min<DWORD>(blue, 255);
        }
    return hbm;
}

// ---- whole-area effects ----------------------------------------------------------------------------

void QVTPFillMenuBackground(CDC* pDC, const CRect& rect)
{
    if (AfxHdcOf(pDC) == NULL)
        return;
    if (qvtpGlobalData.IsDrawOnGlass)
    {
        LOGBRUSH lb = {};
        ::GetObject((HBRUSH)qvtpGlobalData.BrushLight.GetSafeHandle(), sizeof(lb), &lb);
        CQVTPDrawManager(*pDC).DrawRectPixels(rect, lb.lbColor, kNoColor);
        return;
    }
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)qvtpGlobalData.BrushLight.GetSafeHandle());
}

BOOL CQVTPDrawManager::MakeRectGray(CRect rect, int nPercent, COLORREF clrTransparent, COLORREF clrDisabled)
{
    rect.NormalizeRect();
    if (rect.IsRectEmpty())
        return TRUE;
    if (qvtpGlobalData.BitsPerPixel <= 8)
    {
        QVTPFillMenuBackground(&m_dc, rect);
        return TRUE;
    }
    CAreaDib dib(Hdc(), rect.Width(), rect.Height());
    if (!dib.IsValid())
        return FALSE;
    dib.CopyFrom(Hdc(), rect.left, rect.top);
    if (clrDisabled == kNoColor)
        clrDisabled = qvtpGlobalData.ColorBtnHilite;
    for (int i = 0; i < rect.Width() * rect.Height(); i++)
    {
        const COLORREF clr = FromPixel(dib.m_pBits[i]);
        if (clr == clrTransparent)
            continue;
        double h, s, l;
        RgbToHls(clr, &h, &s, &l);
        COLORREF grey = HlsToRgb(h, l, 0.0);
        if (nPercent == -1)
        {
            auto half = [](int g, int d) { return std::min(255, g + (d - g) / 2); };
            grey = RGB(half(GetRValue(grey), GetRValue(clrDisabled)), half(GetGValue(grey), GetGValue(clrDisabled)),
                       half(GetBValue(grey), GetBValue(clrDisabled)));
        }
        else
        {
            const double f = nPercent / 100.0;
            grey = ScaleChannels(grey, f, f, f);
        }
        dib.m_pBits[i] = ToPixel(grey);
    }
    dib.CopyTo(Hdc(), rect.left, rect.top);
    return TRUE;
}

BOOL CQVTPDrawManager::BrightenRect(CRect rect, int nPercent, COLORREF clrTransparent, int nTolerance,
                                    COLORREF clrBase)
{
    rect.NormalizeRect();
    if (nPercent == 100 || rect.IsRectEmpty())
        return TRUE;
    if (qvtpGlobalData.BitsPerPixel <= 8)
    {
        QVTPFillMenuBackground(&m_dc, rect);
        return TRUE;
    }
    if (clrBase != kNoColor && nPercent > 100)
        return FALSE;
    CAreaDib dib(Hdc(), rect.Width(), rect.Height());
    if (!dib.IsValid())
        return FALSE;
    dib.CopyFrom(Hdc(), rect.left, rect.top);
    const COLORREF hilite = qvtpGlobalData.ColorBtnHilite;
    for (int i = 0; i < rect.Width() * rect.Height(); i++)
    {
        const COLORREF clr = FromPixel(dib.m_pBits[i]);
        if (clrTransparent != kNoColor)
        {
            bool treated;
            if (nTolerance <= 0)
                treated = clr != clrTransparent;
            else
                treated = abs((int)GetRValue(clr) - (int)GetRValue(clrTransparent)) >= nTolerance ||
                          abs((int)GetGValue(clr) - (int)GetGValue(clrTransparent)) >= nTolerance ||
                          abs((int)GetBValue(clr) - (int)GetBValue(clrTransparent)) >= nTolerance;
            if (!treated)
                continue;
        }
        COLORREF result;
        if (nPercent == -1)
            result = RGB((GetRValue(hilite) + 2 * GetRValue(clr)) / 3, (GetGValue(hilite) + 2 * GetGValue(clr)) / 3,
                         (GetBValue(hilite) + 2 * GetBValue(clr)) / 3);
        else if (clrBase == kNoColor)
        {
            const double p = nPercent * 0.01;
            result = ScaleChannels(clr, p, p, p);
        }
        else
        {
            auto move = [nPercent](int px, int base) { return std::min(255, px + MulDiv(base - px, nPercent, 100)); };
            result = RGB(move(GetRValue(clr), GetRValue(clrBase)), move(GetGValue(clr), GetGValue(clrBase)),
                         move(GetBValue(clr), GetBValue(clrBase)));
        }
        dib.m_pBits[i] = ToPixel(result);
    }
    dib.CopyTo(Hdc(), rect.left, rect.top);
    return TRUE;
}

void CQVTPDrawManager::SetRectAlpha(CRect rect, BYTE alpha)
{
    rect.NormalizeRect();
    if (rect.IsRectEmpty())
        return;
    CAreaDib dib(Hdc(), rect.Width(), rect.Height());
    if (!dib.IsValid())
        return;
    dib.CopyFrom(Hdc(), rect.left, rect.top);
    for (int i = 0; i < rect.Width() * rect.Height(); i++)
        dib.m_pBits[i] |= (DWORD)alpha << 24;
    dib.CopyTo(Hdc(), rect.left, rect.top);
}

void CQVTPDrawManager::FlipRect(CRect rect, BOOL bHorz)
{
    rect.NormalizeRect();
    CRect clip;
    ::GetClipBox(Hdc(), &clip);
    CRect inter;
    if (rect.IsRectEmpty() || !inter.IntersectRect(rect, clip) || inter != rect)
        return;
    const int w = rect.Width(), h = rect.Height();
    CAreaDib dib(Hdc(), w, h);
    if (!dib.IsValid())
        return;
    dib.CopyFrom(Hdc(), rect.left, rect.top);
    if (bHorz)
    {
        for (int y = 0; y < h; y++)
            std::reverse(&dib.At(0, y), &dib.At(0, y) + w);
    }
    else
    {
        for (int y = 0; y < h / 2; y++)
            std::swap_ranges(&dib.At(0, y), &dib.At(0, y) + w, &dib.At(0, h - 1 - y));
    }
    dib.CopyTo(Hdc(), rect.left, rect.top);
}

void CQVTPDrawManager::CopyRotated(int left, int top, int right, int bottom, CDC* pDCSource, BOOL bMirror)
{
    const HDC hdcSource = AfxHdcOf(pDCSource);
    if (hdcSource == NULL)
        return;
    for (int i = 0; i <= bottom - top; i++)
        for (int j = 0; j <= right - left; j++)
        {
            const int sj = bMirror ? (right - left) - j - 1 : j;
            const COLORREF clr = ::GetPixel(hdcSource, i, sj);
            if (clr != CLR_INVALID) // outside the source (the inclusive edges): leave the target pixel
                ::SetPixel(Hdc(), left + j, top + i, clr);
        }
}

// ---- scope objects ---------------------------------------------------------------------------------

CQVTPScopedBrush::CQVTPScopedBrush(CDC& dc, COLORREF clr) : m_hdc(dc.GetSafeHdc())
{
    m_hBrush = ::CreateSolidBrush(clr);
    m_hOld = ::SelectObject(m_hdc, m_hBrush);
}

CQVTPScopedBrush::~CQVTPScopedBrush()
{
    ::SelectObject(m_hdc, m_hOld);
    ::DeleteObject(m_hBrush);
}

CQVTPScopedPen::CQVTPScopedPen(CDC& dc, COLORREF clr, int width, int style) : m_hdc(dc.GetSafeHdc()), m_bOwned(true)
{
    m_hPen = ::CreatePen(style, width, clr);
    m_hOld = ::SelectObject(m_hdc, m_hPen);
}

CQVTPScopedPen::CQVTPScopedPen(CDC& dc, CPen* pPen)
    : m_hdc(dc.GetSafeHdc()), m_hPen((HPEN)AfxHandleOf(pPen)), m_hOld(NULL), m_bOwned(false)
{
    if (m_hPen != NULL)
        m_hOld = ::SelectObject(m_hdc, m_hPen);
}

CQVTPScopedPen::~CQVTPScopedPen()
{
    if (m_hOld != NULL)
        ::SelectObject(m_hdc, m_hOld);
    if (m_bOwned && m_hPen != NULL)
        ::DeleteObject(m_hPen);
}
