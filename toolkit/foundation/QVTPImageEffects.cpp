// Resampling kernels, the DIB row walker, colour tables and whole-bitmap effects.
#include "QVTPImageEffects.h"
#include "QVTPDrawManager.h"

#include <algorithm>
#include <cmath>

// ---- zoom kernel --------------------------------------------------------------------

namespace {

// Computes resampling weights, walks bitmap rows in memory and recolours, converts or rotates
// whole bitmaps. A zoom kernel holds, for each target pixel, a normalised list of source indices
// and weights. The row walker turns a rectangle into a first-row address and a signed step; the
// colour effects reach DIB bits through it and fall back to GetPixel and SetPixel for other
// bitmaps. Those effects hand a small function to one shared loop, which decides which pixels to
// skip. Transfer functions become a packed lookup table in a separate call, made once their points
// are added.
double Sinc(double x)
{
    // The quotient below would be 0 / 0 here; its limit is 1.
    if (x == 0.0)
        return 1.0;
    x *= M_PI;
    return sin(x) / x;
}

const double kMitchellB = 1.0 / 3.0;
const double kMitchellC = 1.0 / 3.0;

double MitchellValue(double x)
{
    const double B = kMitchellB, C = kMitchellC;
    const double ax = fabs(x), x2 = x * x, x3 = ax * x2;
    // Two cubic pieces that meet without a jump: with B = C = 1/3 both give 1/18 at a distance of
    // 1, and the outer one falls to 0 at 2.
    if (ax < 1.0)
        return ((12 - 9 * B - 6 * C) * x3 + (-18 + 12 * B + 6 * C) * x2 + (6 - 2 * B)) / 6.0;
    if (ax < 2.0)
        return ((-B - 6 * C) * x3 + (6 * B + 30 * C) * x2 + (-12 * B - 48 * C) * ax +
                (8 * B + 24 * C)) / 6.0;
    return 0.0;
}

} // namespace

double CQVTPZoomKernel::FilterSupport(int nFilter)
{
    // Indexed by the filter number, so the order must follow the enumerators. Each entry is the
    // distance beyond which FilterValue gives 0; one set too small would cut taps off in Build. An
    // unknown number gets 0.5, which fits the box that FilterValue falls back to.
    static const double kSupport[FilterCount] = {0.5, 1.0, 1.0, 1.5, 2.0, 3.0, 2.0};
    return (nFilter >= 0 && nFilter < FilterCount) ? kSupport[nFilter] : 0.5;
}

double CQVTPZoomKernel::FilterValue(int nFilter, double x)
{
    const double ax = fabs(x);
    switch (nFilter)
    {
    case Triangle:
        return ax < 1.0 ? 1.0 - ax : 0.0;
    case Hermite:
        return ax < 1.0 ? (2.0 * ax - 3.0) * x * x + 1.0 : 0.0;
    case Bell:
        if (ax < 0.5)
            return 0.75 - x * x;
        if (ax < 1.5)
            return 0.5 * (ax - 1.5) * (ax - 1.5);
        return 0.0;
    case BSpline:
        if (ax < 1.0)
            return 0.5 * ax * ax * ax - x * x + 2.0 / 3.0;
        if (ax < 2.0)
            return (2.0 - ax) * (2.0 - ax) * (2.0 - ax) / 6.0;
        return 0.0;
    case Lanczos3:
        return ax < 3.0 ? Sinc(x) * Sinc(x / 3.0) : 0.0;
    case Mitchell:
        return MitchellValue(x);
    default: // box
        // Open at one end, so that a point halfway between two samples takes just one of them:
        // offsets 0.5 and -0.5 give 1 and 0.
        return (x > -0.5 && x <= 0.5) ? 1.0 : 0.0;
    }
}

void CQVTPZoomKernel::Clear()
{
    if (m_pContributions != NULL)
    {
        // Each list is an allocation of its own and has to go before the array that points to it.
        for (UINT i = 0; i < m_nCount; i++)
            delete[] m_pContributions[i].pEntries;
        delete[] m_pContributions;
        m_pContributions = NULL;
    }
    m_nCount = 0;
}

// Works out which source pixels feed each target pixel, and how strongly. The scale comes from
// nSrcSize and nDstSize, while nSrcOffset moves the taps into a source of nSrcLength pixels, where
// indices outside are folded back. The old contents go first, so a size below 1 leaves the kernel
// empty.
void CQVTPZoomKernel::Build(int nSrcSize, int nDstSize, int nSrcOffset, int nSrcLength, int nFilter)
{
    Clear();
    if (nSrcSize < 1 || nDstSize < 1 || nSrcLength < 1)
        return;

    const double scale = (double)nDstSize / nSrcSize;
    double support = FilterSupport(nFilter);
    double shift = -0.25, weightScale = 1.0;
    if (scale < 1.0)
    {
        // When shrinking, the filter is stretched over more source pixels, or some would be passed
        // over. Going from 100 pixels to 50 with Triangle gives scale 0.5 and support 2. For
        // target pixel 10 the centre is 20, taps 18 to 22 are tried, and 19 to 22 get 0.1875,
        // 0.4375, 0.3125 and 0.0625, which add up to 1.
        support /= scale;
        shift = 0.25;
        weightScale = scale;
    }

    m_nCount = (UINT)nDstSize;
    m_pContributions = new QVTPZoomContribution[m_nCount];
    std::vector<QVTPZoomEntry> entries;
    for (int i = 0; i < nDstSize; i++)
    {
        entries.clear();
        const double centre = i / scale;
        const int jFirst = (int)floor(centre - support);
        const int jLast = (int)ceil(centre + support);
        bool reflected = false;
        for (int j = jFirst; j <= jLast; j++)
        {
            const double w = FilterValue(nFilter, (centre - j + shift) * weightScale) * weightScale;
            if (w == 0.0)
            {
                // The tap range is rounded outwards, so its ends can weigh nothing. Zeros before
                // the first useful tap are skipped; a zero after it ends the list.
                if (!entries.empty())
                    break;
                continue;
            }
            int k = nSrcOffset + j;
            if (k < 0)
            {
                // A remainder in C++ takes the sign of k, so negating it gives an index from 0 to
                // nSrcLength - 1: in a length of 10, -3 becomes 3.
                k = -(k % nSrcLength);
                reflected = true;
            }
            else if (k >= nSrcLength)
            {
                // Mirrors back from the right end, starting with the last pixel again: in a length
                // of 10, index 10 becomes 9 and 12 becomes 7.
                k = nSrcLength * (k / nSrcLength + 1) - k - 1;
                reflected = true;
            }
            // A far reflection may still land outside a very short source: keep it inside.
            k = std::max(0, std::min(nSrcLength - 1, k));

            bool merged = false;
            // The flag stays set for the rest of this target pixel, because a later tap inside the
            // source can hit an index that a fold has already added: -1 folds to 1, then tap 1
            // arrives. Until something is folded the indices simply rise, and the search can be
            // left out.
            if (reflected)
            {
                for (QVTPZoomEntry& e : entries)
                {
                    if (e.nIndex == k)
                    {
                        e.dWeight += w;
                        merged = true;
                        break;
                    }
                }
            }
            if (!merged)
                entries.push_back({k, w});
        }

        double sum = 0.0;
        for (const QVTPZoomEntry& e : entries)
            sum += e.dWeight;
        // Brings the total weight to 1, so that flat areas keep their brightness however the taps
        // fall around the centre. A total of 0 cannot be divided by and leaves the weights as they
        // are.
        if (sum != 0.0)
        {
            for (QVTPZoomEntry& e : entries)
                e.dWeight /= sum;
        }

        QVTPZoomContribution& c = m_pContributions[i];
        c.nCount = (int)entries.size();
        // A pixel without taps still gets a block of one element, with nCount at 0 to say that it
        // holds nothing.
        c.pEntries = new QVTPZoomEntry[entries.size() ? entries.size() : 1];
        std::copy(entries.begin(), entries.end(), c.pEntries);
    }
}

// ---- row walker ---------------------------------------------------------------------

void CQVTPRowWalker::Reset()
{
    pCurrent = pFirst = pLast = NULL;
    nPitch = nTop = nLeft = nRows = nRowBytes = nStep = nBytesPerPixel = nTotalRows = 0;
}

// Prepares a walk over the rows of rect, which counts from the top of the picture whichever way
// the rows are stored. The rectangle is not clipped: a negative, empty or too tall one fails and
// leaves the walker reset. A row total of 0 means that the bitmap ends at rect.bottom.
BOOL CQVTPRowWalker::InitFromBits(LPBYTE pBits, const CRect& rect, int nRowsTotal, int nPitchBytes,
                                  int nBpp, BOOL bBottomUp)
{
    Reset();
    if (pBits == NULL || nBpp <= 0 || rect.left < 0 || rect.top < 0 || rect.right <= rect.left ||
        rect.bottom <= rect.top)
        return FALSE;
    if (nRowsTotal == 0)
        nRowsTotal = rect.bottom;
    // A packed row when no pitch is given; a pitch shorter than the walked row would
    // run rows into each other.
    const int nNeeded = rect.right * nBpp;
    if (nPitchBytes == 0)
        nPitchBytes = nNeeded;
    if (nPitchBytes < nNeeded || nRowsTotal < rect.bottom)
        return FALSE;

    nPitch = nPitchBytes;
    nTop = rect.top;
    nLeft = rect.left;
    nRows = rect.Height();
    nRowBytes = rect.Width() * nBpp;
    nStep = bBottomUp ? -nPitchBytes : nPitchBytes;
    nBytesPerPixel = nBpp;
    nTotalRows = nRowsTotal;

    // A bottom-up bitmap stores the top row of the picture last: of 10 rows, row 0 lies at stored
    // row 9 and row 3 at 6. Together with the negative nStep, going from pFirst to pLast still
    // moves down the picture.
    auto stored = [&](int row) { return bBottomUp ? nRowsTotal - row - 1 : row; };
    pFirst = pBits + (ptrdiff_t)stored(rect.top) * nPitchBytes + (ptrdiff_t)rect.left * nBpp;
    pLast = pBits + (ptrdiff_t)stored(rect.bottom - 1) * nPitchBytes + (ptrdiff_t)rect.left * nBpp;
    pCurrent = pFirst;
    return TRUE;
}

BOOL CQVTPRowWalker::InitFromBitmap(HBITMAP hbm, const CRect& rect)
{
    Reset();
    if (hbm == NULL)
        return FALSE;
    DIBSECTION ds = {};
    int cb = ::GetObject(hbm, sizeof(ds), &ds);
    // GetObject gives a bits pointer for DIB sections only, so device-dependent bitmaps are
    // refused here. Below 8 bits a pixel is smaller than a byte and has no address of its own.
    if (cb < (int)sizeof(BITMAP) || ds.dsBm.bmBits == NULL || ds.dsBm.bmBitsPixel < 8)
        return FALSE;
    const int bpp = ds.dsBm.bmBitsPixel;
    // DIB rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and a pitch
    // of 16.
    const int pitch = ((ds.dsBm.bmWidth * bpp + 31) / 32) * 4;
    const BOOL bBottomUp = cb == (int)sizeof(DIBSECTION) ? ds.dsBmih.biHeight > 0 : TRUE;
    // The walk addresses whole pixels of the bitmap only.
    if (rect.right > ds.dsBm.bmWidth || rect.bottom > ds.dsBm.bmHeight)
        return FALSE;
    return InitFromBits((LPBYTE)ds.dsBm.bmBits, rect, ds.dsBm.bmHeight, pitch, bpp / 8, bBottomUp);
}

// ---- alpha and transparency in bits -------------------------------------------------

namespace {

// Walks the 32-bit pixels of rect (clipped to the bitmap).
template <class Fn>
void WalkPixels32(CRect rect, HBITMAP hbm, Fn fn)
{
    if (hbm == NULL || rect.IsRectEmpty())
        return;
    BITMAP bm = {};
    // The callers write a fourth byte in each pixel, so other depths are left untouched, with no
    // error reported.
    if (!::GetObject(hbm, sizeof(bm), &bm) || bm.bmBitsPixel != 32)
        return;
    rect.IntersectRect(rect, CRect(0, 0, bm.bmWidth, bm.bmHeight));
    CQVTPRowWalker walker;
    if (rect.IsRectEmpty() || !walker.InitFromBitmap(hbm, rect))
        return;
    for (int y = 0; y < walker.nRows; y++)
    {
        LPBYTE row = walker.Row(y);
        for (int x = 0; x < rect.Width(); x++)
            fn(row + x * 4);
    }
}

} // namespace

void CQVTPDrawManager::SetAlphaInBits(CRect rect, HBITMAP hbm, BYTE alpha)
{
    WalkPixels32(rect, hbm, [alpha](LPBYTE p) { p[3] = alpha; });
}

void CQVTPDrawManager::MakeColorTransparent(CRect rect, HBITMAP hbm, COLORREF clr)
{
    // RGB() below leaves the top byte at 0, so the key must drop its own or could fail to match.
    // The pixel's alpha plays no part in the match, and a hit clears all four bytes, since a
    // leftover colour with alpha 0 would still show in a premultiplied blend.
    const COLORREF key = clr & 0xFFFFFF;
    WalkPixels32(rect, hbm, [key](LPBYTE p) {
        if (RGB(p[2], p[1], p[0]) == key)
            *(DWORD*)p = 0;
    });
}

// ---- bitmap effects -----------------------------------------------------------------

namespace {

int BitmapDepth(HBITMAP hbm)
{
    BITMAP bm = {};
    // A null handle or a failed query gives depth 0, which the callers' minimum depth tests turn
    // into FALSE.
    if (hbm == NULL || !::GetObject(hbm, sizeof(bm), &bm))
        return 0;
    return bm.bmBitsPixel * bm.bmPlanes;
}

// Runs fn(r, g, b) on every pixel that counts: 24/32-bit DIB bits directly, other
// depths through a memory DC.
template <class Fn>
BOOL ForEachPixel(HBITMAP hbm, COLORREF clrTransparent, BOOL bIgnoreAlpha, Fn fn)
{
    DIBSECTION ds = {};
    const int cb = ::GetObject(hbm, sizeof(ds), &ds);
    if (cb < (int)sizeof(BITMAP))
        return FALSE;
    const int bpp = ds.dsBm.bmBitsPixel;
    if (ds.dsBm.bmBits != NULL && (bpp == 24 || bpp == 32))
    {
        CQVTPRowWalker walker;
        if (!walker.InitFromBitmap(hbm, CRect(0, 0, ds.dsBm.bmWidth, ds.dsBm.bmHeight)))
            return FALSE;
        const int bytes = bpp / 8;
        for (int y = 0; y < walker.nRows; y++)
        {
            LPBYTE p = walker.Row(y);
            for (int x = 0; x < ds.dsBm.bmWidth; x++, p += bytes)
            {
                int r = p[2], g = p[1], b = p[0];
                // Where alpha counts, only pixels with alpha 0 are skipped and clrTransparent is
                // not looked at. The colour key applies to 24-bit pixels and to 32-bit ones whose
                // alpha is ignored.
                if (bytes == 4 && !bIgnoreAlpha)
                {
                    if (p[3] == 0)
                        continue;
                    fn(r, g, b);
                    p[0] = (BYTE)b;
                    p[1] = (BYTE)g;
                    p[2] = (BYTE)r;
                    // In a premultiplied pixel no colour byte may exceed alpha, and fn may have
                    // brightened it past that.
                    QVTPClampToAlpha(p, p[3]);
                }
                else
                {
                    if (RGB(r, g, b) == clrTransparent)
                        continue;
                    fn(r, g, b);
                    p[0] = (BYTE)b;
                    p[1] = (BYTE)g;
                    p[2] = (BYTE)r;
                }
            }
        }
        return TRUE;
    }

    HDC hdc = ::CreateCompatibleDC(NULL);
    if (hdc == NULL)
        return FALSE;
    // GDI lets a bitmap be selected into one memory DC at a time, so this path fails while hbm is
    // still selected elsewhere.
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    if (hOld == NULL)
    {
        ::DeleteDC(hdc);
        return FALSE;
    }
    for (int y = 0; y < ds.dsBm.bmHeight; y++)
    {
        for (int x = 0; x < ds.dsBm.bmWidth; x++)
        {
            const COLORREF c = ::GetPixel(hdc, x, y);
            if (c == clrTransparent)
                continue;
            int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            fn(r, g, b);
            const COLORREF n = RGB(r, g, b);
            if (n != c)
                ::SetPixel(hdc, x, y, n);
        }
    }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return TRUE;
}

} // namespace

void QVTPInitColorTable(QVTPColorTable& table)
{
    // Three planes of 256 entries, in the order blue, green, red, each mapping a value to itself.
    for (int i = 0; i < 256; i++)
        table.entries[i] = table.entries[256 + i] = table.entries[512 + i] = (BYTE)i;
}

// Scales the colour bytes down in proportion until the largest equals alpha: 200, 100, 50 with
// alpha 100 become 100, 50, 25. Cutting each byte at alpha instead would give 100, 100, 50 and
// change the hue.
void QVTPClampToAlpha(LPBYTE p, BYTE alpha)
{
    if (alpha == 255)
        return;
    const int mx = std::max((int)p[0], std::max((int)p[1], (int)p[2]));
    if (mx <= alpha)
        return;
    for (int i = 0; i < 3; i++)
        p[i] = (BYTE)std::min((int)((double)p[i] * alpha / mx), (int)alpha);
}

BOOL QVTPApplyColorTable(HBITMAP hbm, COLORREF clrTransparent, BOOL bIgnoreAlpha,
                         const QVTPColorTable& table, BOOL bGray)
{
    if (BitmapDepth(hbm) <= 15)
        return FALSE;
    return ForEachPixel(hbm, clrTransparent, bIgnoreAlpha, [&](int& r, int& g, int& b) {
        // The weights add up to 1000, so the grey stays a valid table index: white gives 255000 /
        // 1000 = 255. It is worked out before the lookup, which lets the table tint the grey.
        if (bGray)
            r = g = b = (r * 299 + g * 587 + b * 114) / 1000;
        b = table.entries[b];
        g = table.entries[256 + g];
        r = table.entries[512 + r];
    });
}

BOOL QVTPShadeBitmap(HBITMAP hbm, COLORREF clrTransparent, BOOL bIgnoreAlpha, double factor)
{
    if (BitmapDepth(hbm) <= 15)
        return FALSE;
    factor = std::max(0.0, std::min(2.0, factor));
    COLORREF target;
    double percent;
    if (factor > 1.0)
    {
        // Above 1 the target is white and the excess becomes the percentage: a factor of 1.5 gives
        // 50.
        target = RGB(255, 255, 255);
        percent = (factor - 1.0) * 100.0;
    }
    else
    {
        target = 0;
        percent = factor * 100.0;
    }
    const int p = std::max(0, std::min(100, (int)lround(percent)));
    return ForEachPixel(hbm, clrTransparent, bIgnoreAlpha, [&](int& r, int& g, int& b) {
        const COLORREF c = CQVTPDrawManager::BlendColors(target, RGB(r, g, b), p);
        r = GetRValue(c);
        g = GetGValue(c);
        b = GetBValue(c);
    });
}

BOOL QVTPGrayscaleBitmap(HBITMAP hbm, COLORREF clrTransparent, BOOL bIgnoreAlpha, double factor)
{
    const int depth = BitmapDepth(hbm);
    if (depth <= 3)
        return FALSE;
    if (factor < 0.0)
        factor = 0.0;
    else if (factor > 2.0)
        factor = 2.0;
    const double wr = 0.299 * factor, wg = 0.587 * factor, wb = 0.114 * factor;
    if (depth > 8)
    {
        return ForEachPixel(hbm, clrTransparent, bIgnoreAlpha, [&](int& r, int& g, int& b) {
            // The factor is not negative here, so only the top needs a limit: white at 1.5 comes
            // to 382 and is cut to 255.
            const int v = std::min(255, (int)(r * wr + g * wg + b * wb));
            r = g = b = v;
        });
    }
    return ForEachPixel(hbm, clrTransparent, bIgnoreAlpha, [&](int& r, int& g, int& b) {
        double l;
        CQVTPDrawManager::RgbToHls(RGB(r, g, b), NULL, NULL, &l);
        // Bitmaps of up to 8 bits are held to four grey levels, as SetPixel can only store the
        // nearest colour they have. With factor 1, a lightness of 0.5 gives 127.5 and so 0x80.
        const double v = l * factor * 255.0;
        int q;
        if (v < 64.0)
            q = 0;
        else if (v < 128.0)
            q = 0x80;
        else if (v < 255.0)
            q = 0xC0;
        else
            q = 0xFF;
        r = g = b = q;
    });
}

void QVTPColorizeTable(QVTPColorTable& table, COLORREF clr, int percent)
{
    if (percent <= 0)
        return;
    percent = std::min(percent, 100);
    double h, s, l;
    CQVTPDrawManager::RgbToHls(clr, &h, &s, &l);
    s = s * percent / 100.0;
    const double Y = (0.299 * GetRValue(clr) + 0.587 * GetGValue(clr) + 0.114 * GetBValue(clr)) / 255.0;
    for (int i = 0; i < 256; i++)
    {
        // The entry's brightness on a scale from 0 to 2, read from all three planes before they
        // are overwritten below. It starts from what the table holds now, so the table must be
        // filled beforehand, and earlier adjustments carry through.
        const double e = (0.587 * table.entries[256 + i] + 0.299 * table.entries[512 + i] +
                          0.114 * table.entries[i]) / 127.5;
        // A brightness of 1 lands on Y, the brightness of clr itself; lower values run down to
        // black and higher ones up to white. With Y = 0.5, e = 0.5 gives 0.25 and e = 2 gives 1.
        const double L = e <= 1.0 ? e * Y : (e - 1.0) * (1.0 - Y) + Y;
        const COLORREF c = CQVTPDrawManager::HlsToRgb(h, L, s);
        table.entries[i] = GetBValue(c);
        table.entries[256 + i] = GetGValue(c);
        table.entries[512 + i] = GetRValue(c);
    }
}

// Returns a new bitmap that the caller must delete, or NULL on failure. An icon without a colour
// bitmap, as monochrome ones are, also gives NULL. The icon itself stays with the caller.
HBITMAP QVTPIconToDib32(HICON hIcon)
{
    if (hIcon == NULL)
        return NULL;
    ICONINFO ii = {};
    if (!::GetIconInfo(hIcon, &ii))
        return NULL;
    HBITMAP hResult = NULL;
    BITMAP bm = {};
    if (ii.hbmColor != NULL && ::GetObject(ii.hbmColor, sizeof(bm), &bm))
    {
        CMemoryDC dcColor;
        dcColor.SetSize(CSize(bm.bmWidth, bm.bmHeight));
        if (dcColor.GetBitmap() != NULL)
        {
            ::DrawIconEx(dcColor.GetSafeHdc(), 0, 0, hIcon, bm.bmWidth, bm.bmHeight, 0, NULL, DI_NORMAL);
            ::GdiFlush();
            DIBSECTION ds = {};
            ::GetObject(dcColor.GetBitmap(), sizeof(ds), &ds);
            DWORD* pColor = (DWORD*)ds.dsBm.bmBits;
            const int n = bm.bmWidth * bm.bmHeight;
            bool anyAlpha = false;
            for (int i = 0; i < n && !anyAlpha; i++)
                anyAlpha = (pColor[i] >> 24) != 0;
            if (!anyAlpha)
            {
                // No alpha channel: the mask tells which pixels are the icon's.
                CMemoryDC dcMask;
                dcMask.SetSize(CSize(bm.bmWidth, bm.bmHeight));
                if (dcMask.GetBitmap() != NULL)
                {
                    ::DrawIconEx(dcMask.GetSafeHdc(), 0, 0, hIcon, bm.bmWidth, bm.bmHeight, 0, NULL, DI_MASK);
                    ::GdiFlush();
                    DIBSECTION dm = {};
                    ::GetObject(dcMask.GetBitmap(), sizeof(dm), &dm);
                    const DWORD* pMask = (const DWORD*)dm.dsBm.bmBits;
                    for (int i = 0; i < n; i++)
                    {
                        const BYTE maskRed = (BYTE)((pMask[i] >> 16) & 0xFF);
                        // The mask is black where the icon is opaque and white where it is clear,
                        // so 255 minus a mask byte gives alpha 255 or 0.
                        pColor[i] = (pColor[i] & 0xFFFFFF) | ((DWORD)(255 - maskRed) << 24);
                    }
                }
            }
            // The result must be a bitmap of its own, because dcColor deletes the one it holds at
            // the end of this block.
            hResult = CQVTPDrawManager::CopyToDib32(dcColor.GetBitmap(), (COLORREF)-1);
        }
    }
    // GetIconInfo creates both bitmaps for its caller, so they are freed whether or not the
    // conversion worked.
    if (ii.hbmColor)
        ::DeleteObject(ii.hbmColor);
    if (ii.hbmMask)
        ::DeleteObject(ii.hbmMask);
    return hResult;
}

HBITMAP QVTPRotateBitmap90(HBITMAP hbm, BOOL bCounterClockwise)
{
    if (hbm == NULL)
        return NULL;
    DIBSECTION ds = {};
    const int cb = ::GetObject(hbm, sizeof(ds), &ds);
    if (cb < (int)sizeof(BITMAP))
        return NULL;
    const int W = ds.dsBm.bmWidth, H = ds.dsBm.bmHeight;
    const int bpp = ds.dsBm.bmBitsPixel;

    // The header fields of ds are filled only when GetObject returns a whole DIBSECTION, and
    // biHeight is needed below. Other depths and device-dependent bitmaps take the slower route
    // through two DCs.
    if (ds.dsBm.bmBits != NULL && (bpp == 24 || bpp == 32) && cb == (int)sizeof(DIBSECTION))
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = H;
        bi.bmiHeader.biHeight = ds.dsBmih.biHeight < 0 ? -W : W;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = (WORD)bpp;
        bi.bmiHeader.biCompression = BI_RGB;
        LPVOID pv = NULL;
        HBITMAP hNew = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pv, NULL, 0);
        if (hNew == NULL || pv == NULL)
        {
            if (hNew)
                ::DeleteObject(hNew);
            return NULL;
        }
        const int bytes = bpp / 8;
        // Width and height trade places, so source and target rows are padded separately.
        const int srcPitch = ((W * bpp + 31) / 32) * 4;
        const int dstPitch = ((H * bpp + 31) / 32) * 4;
        const LPBYTE src = (LPBYTE)ds.dsBm.bmBits;
        const LPBYTE dst = (LPBYTE)pv;
        if (bCounterClockwise)
        {
            for (int r = 0; r < W; r++)
                for (int t = 0; t < H; t++)
                    memcpy(dst + r * dstPitch + t * bytes, src + t * srcPitch + (W - 1 - r) * bytes, bytes);
        }
        else
        {
            for (int i = 0; i < H; i++)
                for (int o = 0; o < W; o++)
                    memcpy(dst + o * dstPitch + (H - 1 - i) * bytes, src + i * srcPitch + o * bytes, bytes);
        }
        return hNew;
    }

    HDC hdcScreen = ::GetDC(NULL);
    HDC hdcSrc = ::CreateCompatibleDC(hdcScreen);
    HDC hdcDst = ::CreateCompatibleDC(hdcScreen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and anything
    // compatible with it would lose the colours.
    HBITMAP hNew = ::CreateCompatibleBitmap(hdcScreen, H, W);
    ::ReleaseDC(NULL, hdcScreen);
    if (hdcSrc == NULL || hdcDst == NULL || hNew == NULL)
    {
        if (hdcSrc) ::DeleteDC(hdcSrc);
        if (hdcDst) ::DeleteDC(hdcDst);
        if (hNew) ::DeleteObject(hNew);
        return NULL;
    }
    HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, hbm);
    HGDIOBJ hOldDst = ::SelectObject(hdcDst, hNew);
    // In a source 3 wide and 2 high, pixel (0, 0) goes to (1, 0) when turning clockwise, and pixel
    // (2, 0) goes to (0, 0) when turning counterclockwise.
    for (int i = 0; i < H; i++)
    {
        for (int j = 0; j < W; j++)
        {
            if (bCounterClockwise)
                ::SetPixel(hdcDst, i, j, ::GetPixel(hdcSrc, W - 1 - j, i));
            else
                ::SetPixel(hdcDst, H - 1 - i, j, ::GetPixel(hdcSrc, j, i));
        }
    }
    ::SelectObject(hdcSrc, hOldSrc);
    ::SelectObject(hdcDst, hOldDst);
    ::DeleteDC(hdcSrc);
    ::DeleteDC(hdcDst);
    return hNew;
}

// ---- transfer functions -------------------------------------------------------------

CQVTPTransferFunction::CQVTPTransferFunction()
    : m_dInputMin(0.0), m_dInputMax(255.0), m_dInputStep(1.0), m_dOutputMin(0.0), m_dOutputMax(255.0)
{
}

void CQVTPTransferFunction::Init(double dInputMin, double dInputMax, double dInputStep)
{
    m_dInputMin = dInputMin;
    m_dInputMax = dInputMax;
    m_dInputStep = dInputStep;
    m_points.clear();
}

// Keeps the points sorted by x, with one point for each x; adding an x again replaces its y.
// Calculate relies on this order for its first and last point and for its segments.
void CQVTPTransferFunction::AddPoint(double x, double y)
{
    for (size_t i = 0; i < m_points.size(); i++)
    {
        if (m_points[i].x == x)
        {
            m_points[i].y = y;
            return;
        }
        if (m_points[i].x > x)
        {
            m_points.insert(m_points.begin() + i, XPoint{x, y});
            return;
        }
    }
    m_points.push_back(XPoint{x, y});
}

void CQVTPTransferFunction::Calculate(std::vector<double>& output) const
{
    output.clear();
    if (m_points.empty() || m_dInputStep == 0.0 || m_dInputMax == m_dInputMin)
        return;
    // Both ends count, so 0 to 255 in steps of 1 gives 256 outputs.
    const int n = (int)fabs((m_dInputMax - m_dInputMin) / m_dInputStep) + 1;
    output.assign(n, 0.0);
    auto clampOut = [this](double v) { return std::max(m_dOutputMin, std::min(m_dOutputMax, v)); };
    auto position = [this](double x) { return (int)fabs((x - m_dInputMin) / m_dInputStep); };

    const int first = position(m_points.front().x);
    const int last = position(m_points.back().x);
    for (int i = 0; i < n; i++)
    {
        // Outside the points the curve is held flat at the nearest end point, and a single point
        // therefore gives a constant.
        if (i <= first)
            output[i] = clampOut(m_points.front().y);
        else if (i >= last)
            output[i] = clampOut(m_points.back().y);
    }
    for (size_t k = 0; k + 1 < m_points.size(); k++)
    {
        const int p0 = position(m_points[k].x), p1 = position(m_points[k + 1].x);
        const double y0 = m_points[k].y, y1 = m_points[k + 1].y;
        // Straight line between neighbouring points: from (0, 0) to (100, 200) with step 1, index
        // 25 gets 200 * 25 / 100 = 50. Two points that fall on the same index would divide by 0,
        // so the later one's y is taken.
        for (int i = std::max(p0, 0); i <= p1 && i < n; i++)
            output[i] = clampOut(p1 == p0 ? y1 : y0 + (y1 - y0) * (i - p0) / (double)(p1 - p0));
    }
}

CQVTPTransferFunctionSet::CQVTPTransferFunctionSet(int nLevels)
    : m_nLevels(std::max(0, std::min(256, nLevels))), m_pTable(NULL)
{
    // Inputs run from 0 to nLevels - 1, which makes Calculate return one output for each table
    // entry.
    for (CQVTPTransferFunction& f : m_func)
        f.Init(0, m_nLevels - 1, 1.0);
}

CQVTPTransferFunctionSet::~CQVTPTransferFunctionSet()
{
    delete[] m_pTable;
}

void QVTPBuildTransferTable(CQVTPTransferFunctionSet& set)
{
    if (set.m_nLevels == 0)
        return;
    std::vector<double> red, green, blue;
    set.m_func[0].Calculate(red);
    set.m_func[1].Calculate(green);
    set.m_func[2].Calculate(blue);
    delete[] set.m_pTable;
    set.m_pTable = new DWORD[set.m_nLevels];
    auto at = [](const std::vector<double>& v, int i) {
        // A channel without points has an empty vector and passes the level through unchanged, so
        // one colour can be adjusted alone. Blue goes into the low byte, as in a 32-bit DIB pixel.
        const int x = i < (int)v.size() ? (int)v[i] : i;
        return (DWORD)std::max(0, std::min(255, x));
    };
    for (int i = 0; i < set.m_nLevels; i++)
        set.m_pTable[i] = at(blue, i) | (at(green, i) << 8) | (at(red, i) << 16);
}

// ---- memory DC ----------------------------------------------------------------------

CMemoryDC::CMemoryDC() : m_hBitmap(NULL), m_hOldBitmap(NULL), m_nWidth(0), m_nHeight(0)
{
}

CMemoryDC::~CMemoryDC()
{
    // GDI does not delete a bitmap while it is selected, so the old one goes back in first. This
    // has to happen here, since m_dc is destroyed only after this body has run.
    if (m_hBitmap != NULL)
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOldBitmap);
        ::DeleteObject(m_hBitmap);
    }
    // The DC goes with m_dc.
}

void CMemoryDC::SetSize(const CSize& size)
{
    if (m_dc.GetSafeHdc() == NULL && !m_dc.Attach(::CreateCompatibleDC(NULL)))
        return;
    // An unchanged size keeps the bitmap with its pixels, and OnBitmapCreated is not called again.
    // After a failed creation m_hBitmap is NULL, so the next call tries again even with the same
    // size.
    if (m_hBitmap != NULL && (size.cx != m_nWidth || size.cy != m_nHeight))
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOldBitmap);
        ::DeleteObject(m_hBitmap);
        m_hBitmap = NULL;
        m_hOldBitmap = NULL;
    }
    m_nWidth = size.cx;
    m_nHeight = size.cy;
    if (m_hBitmap == NULL)
    {
        m_hBitmap = CQVTPDrawManager::CreateDib32(size, NULL);
        if (m_hBitmap == NULL)
            return;
        m_hOldBitmap = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        OnBitmapCreated();
    }
}
