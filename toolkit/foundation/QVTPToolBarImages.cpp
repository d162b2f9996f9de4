// Image strips: loading, storage, appending, recolouring, scaling and mirroring.
#include "QVTPToolBarImages.h"

#include "QVTPDrawManager.h"
#include "QVTPLentDC.h"
#include "QVTPGlobalData.h"
#include "QVTPImageEffects.h"
#include "QVTPDibPool.h"
#include "QVTPPngImage.h"
#include "QVTPFoundationSupport.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cmath>
#include <vector>

// Keeps a row of equally sized pictures in one bitmap and loads, grows, recolours, scales and
// mirrors it. A source bitmap comes from a PNG, a resource, a file or an icon, is brought to
// premultiplied or system colours, and then becomes the strip or is copied to its right end. The
// picture count follows from bitmap width and image width, so code that changes either must
// recount. Faded, shadow and grey copies derive from the strip and are dropped when it is
// replaced. The resources used are remembered in parallel lists so the strip can be rebuilt after
// a colour change. The drawing contexts and blend functions are shared by all objects.
HDC CQVTPToolBarImages::s_hdcGlyphs = NULL;
HDC CQVTPToolBarImages::s_hdcMono = NULL;
// The module handle and the two function pointers belong together: a pointer may be called only
// while the module stays loaded. NULL pointers mean not bound, and the shared blend wrappers then
// answer FALSE.
HMODULE CQVTPToolBarImages::s_hmodMsimg32 = NULL;
CQVTPToolBarImages::PFN_ALPHABLEND CQVTPToolBarImages::s_pfnAlphaBlend = NULL;
CQVTPToolBarImages::PFN_TRANSPARENTBLT CQVTPToolBarImages::s_pfnTransparentBlt = NULL;
BOOL CQVTPToolBarImages::s_bRightToLeft = FALSE;

namespace {

// A bitmap file is outside data: the system's loader trusts its header and reads the pixels
// where the header says, also past the end of the file. Only a file that holds everything
// its header announces goes to it: the headers, the colour table and every row of pixels
// (uncompressed or with colour masks, as the strips save them).
bool IsWholeBitmapFile(LPCTSTR lpszPath)
{
    CFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite))
        return false;
    // Sizes are held in 64 bits so that header fields taken from the file can't wrap the sums and
    // products below.
    const ULONGLONG cbFile = file.GetLength();
    BITMAPFILEHEADER bfh = {};
    BITMAPV5HEADER bih = {};
    // Only the 40 bytes shared by all accepted header versions are read. The remaining fields of
    // the zeroed V5 structure stay 0 and are not consulted.
    if (cbFile < sizeof(bfh) + sizeof(BITMAPINFOHEADER) || file.Read(&bfh, sizeof(bfh)) != sizeof(bfh) ||
        file.Read(&bih, sizeof(BITMAPINFOHEADER)) != sizeof(BITMAPINFOHEADER))
        return false;
    const DWORD cbHeader = bih.bV5Size;
    const int cx = bih.bV5Width, cy = bih.bV5Height;
    const WORD bpp = bih.bV5BitCount;
    const bool knownHeader = cbHeader == sizeof(BITMAPINFOHEADER) || cbHeader == sizeof(BITMAPV4HEADER) ||
                             cbHeader == sizeof(BITMAPV5HEADER);
    const bool knownDepth = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
    const bool uncompressed =
        bih.bV5Compression == BI_RGB || (bih.bV5Compression == BI_BITFIELDS && (bpp == 16 || bpp == 32));
    // A negative height means rows stored from the top and is accepted. INT_MIN is refused because
    // it has no positive counterpart in an int. A zero height or a width below 1 would describe no
    // pixels.
    if (bfh.bfType != 0x4D42 || !knownHeader || !knownDepth || !uncompressed || bih.bV5Planes != 1 || cx <= 0 ||
        cy == 0 || cy == INT_MIN)
        return false;
    // The colour table (or the three masks of an information header) follows the header.
    const ULONGLONG nColors = bpp <= 8 ? (bih.bV5ClrUsed != 0 ? bih.bV5ClrUsed : 1u << bpp) : bih.bV5ClrUsed;
    // The masks take 12 extra bytes only after the 40-byte header, because the V4 and V5 headers
    // hold them inside the header itself.
    const ULONGLONG cbMasks =
        bih.bV5Compression == BI_BITFIELDS && cbHeader == sizeof(BITMAPINFOHEADER) ? 3 * sizeof(DWORD) : 0;
    // A palette can't have more entries than the depth can address: at 4 bits per pixel, 16 passes
    // and 17 is refused.
    if (bpp <= 8 && nColors > (1u << bpp))
        return false;
    const ULONGLONG cbTable = nColors * sizeof(RGBQUAD) + cbMasks;
    // Rows are padded to whole 4-byte units. For 10 pixels at 24 bits: (240 + 31) / 32 = 8 units,
    // so 32 bytes for 30 bytes of colour.
    const ULONGLONG cbRow = ((ULONGLONG)cx * bpp + 31) / 32 * 4;
    // This can't overflow: the largest accepted width and height, both 2^31 - 1 at 32 bits, give a
    // product just under 2^64.
    const ULONGLONG cbPixels = cbRow * (ULONGLONG)(cy < 0 ? -(LONGLONG)cy : cy);
    // The order of the tests matters. The pixel offset is first shown to lie inside the file, so
    // the unsigned subtraction for the remaining bytes can't wrap round to a huge number.
    return (ULONGLONG)bfh.bfOffBits >= sizeof(bfh) + cbHeader + cbTable && (ULONGLONG)bfh.bfOffBits <= cbFile &&
           cbPixels <= cbFile - bfh.bfOffBits;
}

// A snapshot of a bitmap's layout. When dib is true, bits can be read and written directly;
// otherwise the pixels are reachable only through GDI. The pointer is good only as long as the
// bitmap exists.
struct BitmapInfo
{
    int width = 0, height = 0, bpp = 0;
    LPBYTE bits = NULL;
    bool dib = false, bottomUp = true;
    int pitch = 0;
};

// Tells the two kinds of bitmap apart by how many bytes GetObject fills in: a DIB section fills
// the whole DIBSECTION, a device bitmap only the BITMAP part. NULL or a failed query gives the
// default description with zero sizes, which makes the callers' pixel loops run zero times.
BitmapInfo Describe(HBITMAP hbm)
{
    BitmapInfo info;
    DIBSECTION ds = {};
    const int cb = hbm != NULL ? ::GetObject(hbm, sizeof(ds), &ds) : 0;
    if (cb < (int)sizeof(BITMAP))
        return info;
    info.width = ds.dsBm.bmWidth;
    info.height = ds.dsBm.bmHeight;
    info.bpp = ds.dsBm.bmBitsPixel * ds.dsBm.bmPlanes;
    info.bits = (LPBYTE)ds.dsBm.bmBits;
    info.dib = cb == (int)sizeof(DIBSECTION) && info.bits != NULL;
    info.bottomUp = !info.dib || ds.dsBmih.biHeight > 0;
    // Computed for 4-byte row alignment, as DIB sections have it: 17 pixels at 24 bits need 51
    // bytes and get a pitch of 52.
    info.pitch = ((info.width * info.bpp + 31) / 32) * 4;
    return info;
}

// Pixel (x, y) from the top of a 32-bit DIB.
DWORD* Pixel32(const BitmapInfo& info, int x, int y)
{
    // In a bottom-up bitmap of height 15, the top line y = 0 is memory row 14. Valid coordinates
    // are the caller's duty, since nothing is checked here.
    const int row = info.bottomUp ? info.height - 1 - y : y;
    return (DWORD*)(info.bits + (ptrdiff_t)row * info.pitch) + x;
}

// A negative height asks for rows stored from the top, which ResampleStrip uses to match its
// source. The caller owns the result and must handle NULL.
HBITMAP CreateDibOf(int width, int height, int bpp)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = (WORD)bpp;
    bi.bmiHeader.biCompression = BI_RGB;
    void* pv = NULL;
    return ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pv, NULL, 0);
}

// Copies a block between bitmaps; 32-bit DIBs keep their alpha.
void BlitInto(HBITMAP hDst, int xDst, int yDst, HBITMAP hSrc, int xSrc, int ySrc, int w, int h)
{
    // Two 32-bit DIB sections are copied through memory, because a GDI copy is not needed there
    // and the alpha byte must come across unchanged. Other combinations go through BitBlt, which
    // converts the depth. Since that path selects both bitmaps, neither may be selected into
    // another device context at the time.
    const BitmapInfo d = Describe(hDst), s = Describe(hSrc);
    if (d.dib && s.dib && d.bpp == 32 && s.bpp == 32)
    {
        // The part of the block inside both bitmaps, a row at a time.
        const int x0 = std::max({0, -xDst, -xSrc}), x1 = std::min({w, d.width - xDst, s.width - xSrc});
        // With yDst = -3 the loop starts at row 3 of the block, so the first three source rows are
        // skipped and nothing is written above the bitmap.
        const int y0 = std::max({0, -yDst, -ySrc}), y1 = std::min({h, d.height - yDst, s.height - ySrc});
        // An empty column range must leave here: x1 - x0 is cast to size_t below, and a negative
        // difference would become an enormous length. An empty row range needs no test, as the
        // loop then does not run.
        if (x0 >= x1)
            return;
        for (int y = y0; y < y1; y++)
            memmove(Pixel32(d, xDst + x0, yDst + y), Pixel32(s, xSrc + x0, ySrc + y), (size_t)(x1 - x0) * 4);
        return;
    }
    HDC hdcDst = ::CreateCompatibleDC(NULL);
    HDC hdcSrc = ::CreateCompatibleDC(NULL);
    HGDIOBJ oldDst = ::SelectObject(hdcDst, hDst);
    HGDIOBJ oldSrc = ::SelectObject(hdcSrc, hSrc);
    ::BitBlt(hdcDst, xDst, yDst, w, h, hdcSrc, xSrc, ySrc, SRCCOPY);
    ::GdiFlush();
    ::SelectObject(hdcDst, oldDst);
    ::SelectObject(hdcSrc, oldSrc);
    ::DeleteDC(hdcDst);
    ::DeleteDC(hdcSrc);
    // A source of lower depth has no alpha, so the copied pixels would count as transparent. They
    // are made opaque by hand, only inside the target block and after the GdiFlush above, which
    // makes sure the blit has reached the memory.
    if (d.dib && d.bpp == 32 && s.bpp < 32)
    {
        for (int y = std::max(0, yDst); y < std::min(d.height, yDst + h); y++)
            for (int x = std::max(0, xDst); x < std::min(d.width, xDst + w); x++)
                *Pixel32(d, x, y) |= 0xFF000000;
    }
}

// A new bitmap of the given size able to hold both depths without loss.
HBITMAP CreateStripBitmap(int width, int height, int bpp, HBITMAP hReference)
{
    // From 24 bits up the strip is a DIB section, so later steps can work on its memory. Below
    // that it takes the format of hReference, which has to be selected first: a fresh memory
    // context holds a 1-bit bitmap, and a compatible bitmap made from it would be monochrome.
    if (bpp >= 24)
        return CreateDibOf(width, height, bpp >= 32 ? 32 : 24);
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdcRef = ::CreateCompatibleDC(hdcScreen);
    HGDIOBJ old = ::SelectObject(hdcRef, hReference);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcRef, width, height);
    ::SelectObject(hdcRef, old);
    ::DeleteDC(hdcRef);
    ::ReleaseDC(NULL, hdcScreen);
    return hbm;
}

// Runs fn(COLORREF) -> COLORREF over every pixel of a bitmap of any depth; changed
// pixels are written back.
template <class Fn>
void MapPixels(HBITMAP hbm, Fn fn)
{
    // The callback receives the colour and the alpha, with 255 standing in where the bitmap has
    // none. 24-bit and 32-bit DIB sections are changed in memory and the rest pixel by pixel
    // through GDI, which is much slower and needs the bitmap free of other device contexts.
    const BitmapInfo info = Describe(hbm);
    if (info.dib && (info.bpp == 24 || info.bpp == 32))
    {
        const int bytes = info.bpp / 8;
        for (int y = 0; y < info.height; y++)
        {
            // Rows are taken in memory order without regard to top or bottom, since each pixel is
            // mapped on its own.
            LPBYTE p = info.bits + (ptrdiff_t)y * info.pitch;
            for (int x = 0; x < info.width; x++, p += bytes)
            {
                // DIB pixels lie in memory as blue, green, red, the reverse of the RGB macro's
                // arguments. The alpha byte p[3] is passed on but not changed, so on premultiplied
                // pixels the callback sees colours already multiplied.
                const COLORREF c = RGB(p[2], p[1], p[0]);
                const COLORREF n = fn(c, bytes == 4 ? p[3] : (BYTE)255);
                p[0] = GetBValue(n);
                p[1] = GetGValue(n);
                p[2] = GetRValue(n);
            }
        }
        return;
    }
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ old = ::SelectObject(hdc, hbm);
    for (int y = 0; y < info.height; y++)
        for (int x = 0; x < info.width; x++)
        {
            const COLORREF c = ::GetPixel(hdc, x, y);
            const COLORREF n = fn(c, (BYTE)255);
            // Unchanged pixels are not written back, which saves the slow call and also avoids a
            // new palette match on bitmaps with few colours.
            if (n != c)
                ::SetPixel(hdc, x, y, n);
        }
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
}

struct StdColor
{
    COLORREF clr;
    int index;
};
// Pairs each standard grey with the system colour that replaces it. The order counts when
// translating back: if two system colours are equal under the current theme, the first entry that
// matches wins.
const StdColor kStdColors[] = {{RGB(0, 0, 0), COLOR_BTNTEXT},
                               {RGB(128, 128, 128), COLOR_BTNSHADOW},
                               {RGB(192, 192, 192), COLOR_BTNFACE},
                               {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT}};

COLORREF SwapRB(COLORREF c)
{
    return RGB(GetBValue(c), GetGValue(c), GetRValue(c));
}

} // namespace

// Only the result is swapped, not the input: the four standard colours are greys, which read the
// same with red and blue exchanged. Colours outside the table come back unchanged.
COLORREF QVTPStdColorToSystem(COLORREF clr, BOOL bSwapRB)
{
    for (const StdColor& s : kStdColors)
    {
        if (s.clr == clr)
        {
            const COLORREF sys = qvtpGlobalData.CachedSysColor(s.index);
            return bSwapRB ? SwapRB(sys) : sys;
        }
    }
    return clr;
}

// Here the input must be swapped before comparing, as a system colour need not be grey. A colour
// that matches no entry is returned in the byte order in which it came.
COLORREF QVTPSystemColorToStd(COLORREF clr, BOOL bSwapRB)
{
    const COLORREF c = bSwapRB ? SwapRB(clr) : clr;
    for (const StdColor& s : kStdColors)
    {
        if (qvtpGlobalData.CachedSysColor(s.index) == c)
            return bSwapRB ? SwapRB(s.clr) : s.clr;
    }
    return clr;
}

// ---- shared resources ------------------------------------------------------------------------------

void CQVTPToolBarImages::EnsureSharedResources()
{
    // The first object to be constructed creates the shared contexts, and later ones find them in
    // place. Failure to get them is raised as an MFC resource exception, so constructing an image
    // object can throw.
    if (s_hdcGlyphs == NULL)
    {
        s_hdcGlyphs = ::CreateCompatibleDC(NULL);
        s_hdcMono = ::CreateCompatibleDC(NULL);
        if (s_hdcGlyphs == NULL || s_hdcMono == NULL)
            AfxThrowResourceException();
        BindImageFunctions();
    }
}

BOOL CQVTPToolBarImages::BindImageFunctions()
{
    // Success is judged by AlphaBlend alone. TransparentBlt is not bound on Win9x, so its pointer
    // can be NULL even when this returns TRUE, and callers must test it separately.
    if (!qvtpGlobalData.IsWin98Or2000Plus)
        return FALSE;
    if (s_hmodMsimg32 == NULL)
        s_hmodMsimg32 = ::LoadLibraryW(L"msimg32.dll");
    if (s_hmodMsimg32 == NULL)
        return FALSE;
    s_pfnAlphaBlend = (PFN_ALPHABLEND)(void*)::GetProcAddress(s_hmodMsimg32, "AlphaBlend");
    if (!qvtpGlobalData.IsWin9x)
        s_pfnTransparentBlt = (PFN_TRANSPARENTBLT)(void*)::GetProcAddress(s_hmodMsimg32, "TransparentBlt");
    return s_pfnAlphaBlend != NULL;
}

// Leaves the module loaded, so BindImageFunctions can fetch the pointers again without another
// LoadLibrary.
void CQVTPToolBarImages::UnbindImageFunctions()
{
    s_pfnAlphaBlend = NULL;
    s_pfnTransparentBlt = NULL;
}

BOOL CQVTPToolBarImages::ReloadImageFunctions()
{
    // The pointers are cleared before the module is released, so they never refer to code that has
    // been unloaded. The handle is then set to NULL to make the binding step load the library
    // afresh.
    UnbindImageFunctions();
    if (s_hmodMsimg32 != NULL)
        ::FreeLibrary(s_hmodMsimg32);
    s_hmodMsimg32 = NULL;
    return BindImageFunctions();
}

void CQVTPToolBarImages::FreeSharedResources()
{
    if (s_hdcGlyphs != NULL)
        ::DeleteDC(s_hdcGlyphs);
    if (s_hdcMono != NULL)
        ::DeleteDC(s_hdcMono);
    // Back at NULL, the contexts are created again by the next call of EnsureSharedResources.
    // Objects still alive share these handles, so this is for the time when none needs them any
    // more.
    s_hdcGlyphs = s_hdcMono = NULL;
    UnbindImageFunctions();
    if (s_hmodMsimg32 != NULL)
        ::FreeLibrary(s_hmodMsimg32);
    s_hmodMsimg32 = NULL;
}

BOOL CQVTPToolBarImages::AlphaBlendShared(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc,
                                          int ySrc, int cxSrc, int cySrc, BLENDFUNCTION bf)
{
    // FALSE means either that the function is not bound, in which case nothing was drawn, or that
    // the system call itself failed.
    return s_pfnAlphaBlend != NULL && s_pfnAlphaBlend(hdcDest, x, y, cx, cy, hdcSrc, xSrc, ySrc, cxSrc, cySrc, bf);
}

BOOL CQVTPToolBarImages::TransparentBltShared(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc,
                                              int ySrc, int cxSrc, int cySrc, UINT clr)
{
    return s_pfnTransparentBlt != NULL &&
           s_pfnTransparentBlt(hdcDest, x, y, cx, cy, hdcSrc, xSrc, ySrc, cxSrc, cySrc, clr);
}

// ---- lifetime -----------------------------------------------------------------------------------------

CQVTPToolBarImages::CQVTPToolBarImages()
    : m_sizeImage(16, 15), m_sizeUnscaled(0, 0), m_sizeDest(0, 0), m_hbmImages(NULL), m_hbmFaded(NULL),
      m_hbmShadow(NULL), m_hbmGray(NULL), m_bFromFile(FALSE), m_bModified(FALSE), m_nCount(0), m_bStretch(FALSE),
      m_dcMem(NULL), m_bmpMem(NULL), m_bmpMemOld(NULL), m_clrTransparent(kNoColor), m_clrTransparentSaved(kNoColor),
      m_bReadOnly(FALSE), m_bShared(FALSE), m_clrShadowText(qvtpGlobalData.ColorBtnShadow), m_bFadeInSequence(FALSE),
      m_nBitsPerPixel(0), m_bGray(FALSE), m_nGrayPercent(0), m_nFadePercent(130), m_bMapTo3D(TRUE),
      m_bAlwaysFade(FALSE), m_bPremultiplyCheck(FALSE), m_bUseMask(TRUE), m_dScale(1.0)
{
    EnsureSharedResources();
}

CQVTPToolBarImages::~CQVTPToolBarImages()
{
    // A shared strip belongs to the object that lent it and must survive this one. The variants
    // are this object's own in either case.
    if (!m_bShared)
        DeleteBitmap();
    DeleteVariants();
    // The original bitmap has to go back into the memory context first, because GDI does not
    // delete a bitmap that is still selected. For this reason m_bmpMem is deleted last.
    if (m_dcMem != NULL)
    {
        ::SelectObject(m_dcMem, m_bmpMemOld);
        ::DeleteDC(m_dcMem);
    }
    if (m_bmpMem != NULL)
        ::DeleteObject(m_bmpMem);
}

// An owned bitmap goes to the pool, from which AppendBitmap may take it back, while a borrowed one
// is merely forgotten. Size and count are not touched, so the caller must set or recount them.
void CQVTPToolBarImages::DeleteBitmap()
{
    if (m_hbmImages != NULL && !m_bShared)
        CQVTPDibPool::Give(m_hbmImages);
    m_hbmImages = NULL;
}

// Takes ownership of hbmNew, which must not be the present strip. The old bitmap is released while
// m_bShared still describes it; clearing the flag first would hand a borrowed bitmap to the pool
// under its owner.
void CQVTPToolBarImages::ReplaceBitmap(HBITMAP hbmNew)
{
    DeleteBitmap();
    m_bShared = FALSE;
    m_hbmImages = hbmNew;
}

void CQVTPToolBarImages::DeleteVariants()
{
    // The copies show the strip as it was when they were made, so operations such as AppendBitmap
    // and ReplaceImage call this after changing the pictures. Resetting the pointers makes a
    // second call harmless.
    for (HBITMAP* p : {&m_hbmFaded, &m_hbmShadow, &m_hbmGray})
    {
        if (*p != NULL)
            ::DeleteObject(*p);
        *p = NULL;
    }
}

HBITMAP CQVTPToolBarImages::GetVariant(int nKind) const
{
    switch (nKind)
    {
    case Faded: return m_hbmFaded;
    case Shadow: return m_hbmShadow;
    case Gray: return m_hbmGray;
    default: return NULL;
    }
}

// With bUpdateCount FALSE the count still reflects the previous size until RecountImages runs.
void CQVTPToolBarImages::SetImageSize(CSize size, BOOL bUpdateCount)
{
    m_sizeImage = size;
    if (bUpdateCount)
        RecountImages();
}

int CQVTPToolBarImages::RecountImages()
{
    const BitmapInfo info = Describe(m_hbmImages);
    // Whole images only: a strip 170 pixels wide with 16-pixel images counts 10, and the last 10
    // columns are ignored. No bitmap or a width of 0 gives 0 instead of a division by zero.
    m_nCount = (m_hbmImages != NULL && m_sizeImage.cx > 0) ? info.width / m_sizeImage.cx : 0;
    return m_nCount;
}

void CQVTPToolBarImages::UseWholeBitmap(BOOL bRebuild)
{
    // Treats the strip as one picture of its full size. On request the faded and shadow copies are
    // made anew for that size, while the grey one is only dropped.
    const BitmapInfo info = Describe(m_hbmImages);
    if (m_hbmImages == NULL)
        return;
    m_sizeImage = CSize(info.width, info.height);
    m_nCount = 1;
    if (bRebuild)
    {
        CreateVariant(Faded);
        CreateVariant(Shadow);
        if (m_hbmGray != NULL)
        {
            ::DeleteObject(m_hbmGray);
            m_hbmGray = NULL;
        }
    }
}

// ---- loading and storage -----------------------------------------------------------------------------

namespace {

// Works in place and returns the same handle. With kNoColor as clrFrom the four standard greys
// become system colours; otherwise only pixels exactly equal to clrFrom are changed.
HBITMAP MapTo3D(HBITMAP hbm, COLORREF clrFrom, COLORREF clrTo)
{
    MapPixels(hbm, [&](COLORREF c, BYTE) {
        if (clrFrom == kNoColor)
            return QVTPStdColorToSystem(c);
        return c == clrFrom ? clrTo : c;
    });
    return hbm;
}

} // namespace

// Tries the resource as a PNG first and falls back to an ordinary bitmap. The caller owns the
// returned DIB section; NULL means that neither form could be loaded.
HBITMAP CQVTPToolBarImages::LoadSourceBitmap(LPCTSTR lpszResourceName, HINSTANCE hinstRes, BOOL bMap3D)
{
    HBITMAP hbm = NULL;
    {
        CQVTPPngImage png;
        if (png.Load(lpszResourceName, hinstRes))
            hbm = (HBITMAP)png.Detach();
    }
    if (hbm == NULL)
    {
        HINSTANCE hInst = hinstRes != NULL ? hinstRes : AfxGetResourceHandle();
        hbm = (HBITMAP)::LoadImage(hInst, lpszResourceName, IMAGE_BITMAP, 0, 0,
                                   LR_CREATEDIBSECTION | (bMap3D ? LR_LOADMAP3DCOLORS : 0));
    }
    if (hbm == NULL)
        return NULL;
    // LR_LOADMAP3DCOLORS works on the colour table, so bitmaps above 8 bits need their pixels
    // mapped here. 32-bit pictures are premultiplied instead. Under black high contrast the pixels
    // are mapped at lower depths too, since Load switches the loader's own mapping off in that
    // case.
    const int depth = Describe(hbm).bpp;
    if (depth == 32)
        PremultiplyIfNeeded(hbm);
    else if ((depth > 8 && m_bMapTo3D) || qvtpGlobalData.IsBlackHighContrast)
        MapTo3D(hbm, kNoColor, kNoColor);
    return hbm;
}

// Takes over hbm: it is either copied into the strip and deleted, or becomes the strip itself. The
// caller must not use it afterwards.
BOOL CQVTPToolBarImages::AddLoadedBitmap(HBITMAP hbm, LPCTSTR lpszResourceName, HINSTANCE hinstRes, BOOL bAdd)
{
    const int depth = Describe(hbm).bpp;
    // A deeper newcomer first raises the existing strip to its depth. This has to come before
    // m_nBitsPerPixel is updated, because that value is what the comparison uses.
    if (bAdd && m_hbmImages != NULL && depth > m_nBitsPerPixel)
        MatchColorDepth(hbm);
    m_nBitsPerPixel = std::max(m_nBitsPerPixel, depth);
    // Every resource is remembered, by id or by name, the first (not appended) one
    // included: reloading after a colour change rebuilds the whole strip from them.
    const bool bNumeric = IS_INTRESOURCE(lpszResourceName);
    // Recorded before appending, while m_nCount is still the index the first new image will get: a
    // resource added to a strip of 12 images is entered as 12.
    if (bNumeric)
        m_mapFirstImage[(UINT)(UINT_PTR)lpszResourceName] = bAdd ? m_nCount : 0;
    // The three lists grow in step and share one index. A numbered resource has an id and an empty
    // name, a named one has id 0 and its name; ReloadFromSources tells them apart by the empty
    // name.
    m_lstResourceIds.push_back(bNumeric ? (UINT)(UINT_PTR)lpszResourceName : 0);
    m_lstResourceNames.push_back(bNumeric ? CString() : CString(lpszResourceName));
    m_lstModules.push_back(hinstRes);
    if (bAdd)
    {
        AppendBitmap(hbm);
        ::DeleteObject(hbm);
    }
    else
        ReplaceBitmap(hbm);
    RecountImages();
    DeleteVariants();
    return TRUE;
}

BOOL CQVTPToolBarImages::Load(LPCTSTR lpszResourceName, HINSTANCE hinstRes, BOOL bAdd)
{
    if (m_bShared || lpszResourceName == NULL)
        return FALSE;
    // Without bAdd the old strip and its source lists go before the new bitmap is loaded, so a
    // failed load does not bring them back. With bAdd, a numeric id already in the list counts as
    // success and adds nothing; named resources are not compared and can be added twice.
    if (!bAdd)
    {
        DeleteBitmap();
        m_lstResourceIds.clear();
        m_lstResourceNames.clear();
        m_lstModules.clear();
        m_mapFirstImage.clear();
        m_nBitsPerPixel = 0;
    }
    else if (IS_INTRESOURCE(lpszResourceName) &&
             std::find(m_lstResourceIds.begin(), m_lstResourceIds.end(), (UINT)(UINT_PTR)lpszResourceName) !=
                 m_lstResourceIds.end())
        return TRUE;
    // The loader's mapping is switched off under black high contrast, because LoadSourceBitmap
    // then does the mapping pixel by pixel and the colours would otherwise be translated twice.
    HBITMAP hbm = LoadSourceBitmap(lpszResourceName, hinstRes, m_bMapTo3D && !qvtpGlobalData.IsBlackHighContrast);
    if (hbm == NULL)
        return FALSE;
    return AddLoadedBitmap(hbm, lpszResourceName, hinstRes, bAdd);
}

BOOL CQVTPToolBarImages::Load(UINT uiResID, HINSTANCE hinstRes, BOOL bAdd)
{
    return Load(MAKEINTRESOURCE(uiResID), hinstRes, bAdd);
}

BOOL CQVTPToolBarImages::LoadFromFile(LPCTSTR lpszPath)
{
    if (m_bShared || lpszPath == NULL)
        return FALSE;
    DeleteBitmap();
    CString strPath = lpszPath;
    if (strPath.FindOneOf(_T("\\/:")) < 0)
    {
        WCHAR szModule[MAX_PATH];
        ::GetModuleFileNameW(NULL, szModule, MAX_PATH);
        CString strDir = szModule;
        strDir = strDir.Left(strDir.ReverseFind(_T('\\')) + 1);
        strPath = strDir + strPath;
    }
    HBITMAP hbm = NULL;
    // The extension alone picks the decoder. The length test keeps names shorter than the
    // extension out of the comparison, and other files reach the system loader only after the size
    // check.
    if (strPath.GetLength() >= 4 && strPath.Right(4).CompareNoCase(_T(".png")) == 0)
    {
        CQVTPPngImage png;
        if (png.LoadFromFile(strPath))
            hbm = (HBITMAP)png.Detach();
    }
    else if (IsWholeBitmapFile(strPath))
        hbm = (HBITMAP)::LoadImage(NULL, strPath, IMAGE_BITMAP, 0, 0,
                                   LR_LOADFROMFILE | LR_CREATEDIBSECTION | (m_bMapTo3D ? LR_LOADMAP3DCOLORS : 0));
    if (hbm == NULL)
        return FALSE;
    // Plain assignment is enough here: the old bitmap was released at the top and a shared object
    // has already been turned away.
    m_hbmImages = hbm;
    m_bFromFile = TRUE;
    m_strFileName = strPath;
    const DWORD attrs = ::GetFileAttributes(strPath);
    // Remembered from the file's attribute so that Save refuses to write. If the attributes can't
    // be read, the strip counts as writable.
    m_bReadOnly = attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY) != 0;
    m_nBitsPerPixel = Describe(hbm).bpp;
    if (m_nBitsPerPixel == 32)
        PremultiplyIfNeeded(hbm);
    else if (m_nBitsPerPixel > 8 && m_bMapTo3D)
        MapTo3DColors();
    RecountImages();
    DeleteVariants();
    return TRUE;
}

// Builds a packed DIB, with header, colour table and pixel rows one after another in one movable
// memory block. The caller must free it with GlobalFree. NULL is returned for a bad handle, lack
// of memory or when no lines could be read.
HGLOBAL QVTPBitmapToDib(HBITMAP hbm)
{
    BITMAP bm = {};
    if (hbm == NULL || !::GetObject(hbm, sizeof(bm), &bm))
        return NULL;
    const WORD bitCount = (WORD)(bm.bmPlanes * bm.bmBitsPixel);
    const int nColors = bitCount <= 8 ? (1 << bitCount) : 0;
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(BITMAPINFOHEADER);
    bih.biWidth = bm.bmWidth;
    bih.biHeight = bm.bmHeight;
    bih.biPlanes = 1;
    bih.biBitCount = bitCount;
    bih.biCompression = BI_RGB;
    // For a strip of 18 by 15 pixels at 24 bits: (432 + 31) / 32 = 14 units, 56 bytes a row and
    // 840 bytes in all.
    const DWORD cbImage = (DWORD)(((bm.bmWidth * bitCount + 31) / 32) * 4 * bm.bmHeight);
    bih.biSizeImage = cbImage;
    const DWORD cbHeader = sizeof(BITMAPINFOHEADER) + nColors * sizeof(RGBQUAD);
    HGLOBAL hDib = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, cbHeader + cbImage);
    if (hDib == NULL)
        return NULL;
    LPBITMAPINFO pbi = (LPBITMAPINFO)::GlobalLock(hDib);
    pbi->bmiHeader = bih;
    HDC hdc = ::GetDC(NULL);
    HGDIOBJ oldPal = ::SelectPalette(hdc, (HPALETTE)::GetStockObject(DEFAULT_PALETTE), FALSE);
    // GetDIBits fills the colour table in pbi as well as the pixels behind it, so the table can be
    // corrected only after this call. The bitmap must not be selected into a device context while
    // it runs.
    const int lines = ::GetDIBits(hdc, hbm, 0, bm.bmHeight, (LPBYTE)pbi + cbHeader, pbi, DIB_RGB_COLORS);
    ::SelectPalette(hdc, (HPALETTE)oldPal, FALSE);
    ::ReleaseDC(NULL, hdc);
    // A saved palette holds the standard 3-D colours, not the current system colours.
    for (int i = 0; i < nColors; i++)
    {
        RGBQUAD& q = pbi->bmiColors[i];
        // The colour is packed with blue in the red position, hence the TRUE for swapped order.
        // The result comes back in the same order, which is why GetRValue yields the blue byte
        // below.
        const COLORREF c = QVTPSystemColorToStd(RGB(q.rgbBlue, q.rgbGreen, q.rgbRed), TRUE);
        q.rgbBlue = GetRValue(c);
        q.rgbGreen = GetGValue(c);
        q.rgbRed = GetBValue(c);
    }
    // Zero means a full table for the depth, which is exactly the number of entries reserved in
    // cbHeader.
    pbi->bmiHeader.biClrUsed = 0;
    ::GlobalUnlock(hDib);
    // Checked only after the block is unlocked and the screen context released, so failure leaves
    // nothing held.
    if (lines == 0)
    {
        ::GlobalFree(hDib);
        return NULL;
    }
    return hDib;
}

// The memory block stays the caller's. An existing file at the path is replaced.
BOOL QVTPWriteBmpFile(LPCTSTR lpszPath, HGLOBAL hDib)
{
    if (hDib == NULL)
        return FALSE;
    const SIZE_T cbDib = ::GlobalSize(hDib);
    LPBITMAPINFOHEADER pbih = (LPBITMAPINFOHEADER)::GlobalLock(hDib);
    const int nColors = pbih->biBitCount <= 8 ? (1 << pbih->biBitCount) : 0;
    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42;
    bfh.bfSize = (DWORD)(cbDib + sizeof(BITMAPFILEHEADER));
    // The pixels start after the file header, the info header and the palette: 14 + 40 + 4 * 256 =
    // 1078 for 8 bits, and 54 for 24 bits, which has no palette.
    bfh.bfOffBits = (DWORD)(pbih->biSize + 4 * nColors + sizeof(BITMAPFILEHEADER));
    BOOL bResult = FALSE;
    HANDLE hFile = ::CreateFile(lpszPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile != INVALID_HANDLE_VALUE)
    {
        DWORD cb1 = 0, cb2 = 0;
        // A short write counts as failure too, so the number of bytes is compared as well as the
        // return value. The pixels are not attempted if the header failed.
        bResult = ::WriteFile(hFile, &bfh, sizeof(bfh), &cb1, NULL) && cb1 == sizeof(bfh) &&
                  ::WriteFile(hFile, pbih, (DWORD)cbDib, &cb2, NULL) && cb2 == cbDib;
        ::CloseHandle(hFile);
    }
    ::GlobalUnlock(hDib);
    return bResult;
}

BOOL CQVTPToolBarImages::Save(LPCTSTR lpszPath)
{
    if (m_hbmImages == NULL || m_bReadOnly)
        return FALSE;
    // NULL means the file the strip was loaded from. If the target is that same file and nothing
    // has changed, success is reported without writing.
    const CString strPath = lpszPath != NULL ? lpszPath : m_strFileName.GetString();
    if (!m_bModified && strPath.CompareNoCase(m_strFileName) == 0)
        return TRUE;
    // A failed conversion gives NULL, which QVTPWriteBmpFile answers with FALSE, so no separate
    // test is needed. The modified flag is cleared only after a complete write.
    HGLOBAL hDib = QVTPBitmapToDib(m_hbmImages);
    const BOOL bResult = QVTPWriteBmpFile(strPath, hDib);
    if (hDib != NULL)
        ::GlobalFree(hDib);
    if (bResult)
        m_bModified = FALSE;
    return bResult;
}

// ---- appending and replacing -----------------------------------------------------------------------

int CQVTPToolBarImages::AppendBitmap(HBITMAP hbm, BOOL bTakeDepth)
{
    // Copies the pictures to the right end of the strip and returns the index of the last image,
    // or -1. The caller keeps hbm and must delete it. A shared strip can't grow, since its bitmap
    // belongs to another object.
    if (m_bShared || hbm == NULL)
        return -1;
    HBITMAP hbmAdd = hbm;
    HBITMAP hbmTemp = NULL;
    // Under a right-to-left layout the pictures are stored mirrored. This is done on a copy
    // because the caller's bitmap must stay as it is.
    if (s_bRightToLeft)
    {
        hbmTemp = (HBITMAP)::CopyImage(hbm, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        if (hbmTemp != NULL)
        {
            QVTPMirrorImagesHorz(hbmTemp, m_sizeImage.cx);
            hbmAdd = hbmTemp;
        }
    }
    BitmapInfo add = Describe(hbmAdd);
    // When the strip has been scaled, new pictures arrive at the original size and are brought to
    // the same scale first. A bitmap already as high as the scaled images is taken as it is.
    if (m_dScale != 1.0 && add.height != m_sizeImage.cy && m_sizeUnscaled.cx > 0)
    {
        // A temporary object does the scaling with this strip's factor, original size and
        // transparent colour, so that the added images are treated like the earlier ones.
        CQVTPToolBarImages scaler;
        scaler.m_hbmImages = QVTPCopyBitmap(hbmAdd);
        // ResampleStrip refuses anything below 24 bits, so a copy that came out shallower than its
        // source is made again as a DIB section.
        if (add.bpp >= 24 && Describe(scaler.m_hbmImages).bpp < 24)
        {
            ::DeleteObject(scaler.m_hbmImages);
            scaler.m_hbmImages = (HBITMAP)::CopyImage(hbmAdd, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        }
        scaler.m_nBitsPerPixel = add.bpp;
        scaler.m_sizeImage = m_sizeUnscaled;
        scaler.m_nCount = add.width / m_sizeUnscaled.cx;
        scaler.m_clrTransparent = m_clrTransparent;
        if (scaler.ResampleStrip(m_dScale) && scaler.m_hbmImages != NULL)
        {
            if (hbmTemp != NULL)
                ::DeleteObject(hbmTemp);
            hbmTemp = scaler.m_hbmImages;
            // Takes the bitmap away from the temporary object, whose destructor would otherwise
            // release it while it is still needed here.
            scaler.m_hbmImages = NULL;
            hbmAdd = hbmTemp;
            add = Describe(hbmAdd);
        }
    }
    if (bTakeDepth)
        m_nBitsPerPixel = add.bpp;

    const BitmapInfo cur = Describe(m_hbmImages);
    // Three 16-pixel images plus one give 48 + 16 = 64. The height is that of the existing strip,
    // so a taller addition is cut off at the bottom.
    const int width = cur.width + add.width;
    const int height = m_hbmImages != NULL ? cur.height : add.height;
    const int depth = std::max(cur.bpp, add.bpp);
    HBITMAP hbmNew = NULL;
    if (m_hbmImages == NULL && add.dib && add.bpp == 32)
    {
        // The first picture of a strip fills the whole bitmap: a kept one serves (an
        // off-screen picture remade on each paint takes back the one it gave).
        BITMAPINFOHEADER header = {};
        header.biWidth = width;
        header.biHeight = height;
        header.biBitCount = 32;
        void* pBits = NULL;
        hbmNew = CQVTPDibPool::Take(header, &pBits);
    }
    else
        hbmNew = CreateStripBitmap(width, height, depth, m_hbmImages != NULL ? m_hbmImages : hbmAdd);
    if (hbmNew == NULL)
    {
        if (hbmTemp != NULL)
            ::DeleteObject(hbmTemp);
        return -1;
    }
    // The old pictures are copied while the old bitmap still exists; ReplaceBitmap releases it
    // only after both copies are done.
    if (m_hbmImages != NULL)
        BlitInto(hbmNew, 0, 0, m_hbmImages, 0, 0, cur.width, cur.height);
    BlitInto(hbmNew, cur.width, 0, hbmAdd, 0, 0, add.width, add.height);
    if (hbmTemp != NULL)
        ::DeleteObject(hbmTemp);

    ReplaceBitmap(hbmNew);
    m_bModified = TRUE;
    RecountImages();
    DeleteVariants();
    // Index of the last image, not of the first one added: appending three images to a strip of 5
    // returns 7.
    return m_nCount - 1;
}

int CQVTPToolBarImages::AppendIcon(HICON hIcon, BOOL bAlpha)
{
    if (hIcon == NULL)
        return -1;
    // On a scaled strip the icon is drawn at the original size, because AppendBitmap scales it
    // afterwards. Drawing it at the scaled size would make the icon differ from images that went
    // through the resampling.
    const CSize size = m_dScale != 1.0 && m_sizeUnscaled.cx > 0 ? m_sizeUnscaled : m_sizeImage;
    HBITMAP hbm;
    HDC hdc = ::CreateCompatibleDC(NULL);
    if (bAlpha)
        hbm = CQVTPDrawManager::CreateDib32(size, NULL);
    else
    {
        HDC hdcScreen = ::GetDC(NULL);
        hbm = ::CreateCompatibleBitmap(hdcScreen, size.cx, size.cy);
        ::ReleaseDC(NULL, hdcScreen);
    }
    if (hbm == NULL || hdc == NULL)
    {
        if (hbm) ::DeleteObject(hbm);
        if (hdc) ::DeleteDC(hdc);
        return -1;
    }
    HGDIOBJ old = ::SelectObject(hdc, hbm);
    // Without alpha the transparent parts of the icon show what lies below them. Button face is
    // chosen to match the colour that FillImageList and MakeIcon treat as transparent when none is
    // set.
    if (!bAlpha)
    {
        CRect rect(0, 0, size.cx, size.cy);
        ::FillRect(hdc, &rect, (HBRUSH)qvtpGlobalData.BrushBtnFace.GetSafeHandle());
    }
    ::DrawIconEx(hdc, 0, 0, hIcon, size.cx, size.cy, 0, NULL, DI_NORMAL);
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    if (bAlpha)
    {
        m_nBitsPerPixel = 32;
        // The check is on here: the pixels are multiplied only if some channel exceeds its alpha,
        // so an icon already drawn premultiplied is not darkened a second time.
        PremultiplyPixels(hbm, TRUE);
    }
    const int nResult = AppendBitmap(hbm);
    ::DeleteObject(hbm);
    return nResult;
}

BOOL CQVTPToolBarImages::ReplaceImage(int nIndex, HBITMAP hbm)
{
    // Only strips loaded from a file can have single images replaced, and the index must name an
    // existing one.
    if (!m_bFromFile || m_bShared || hbm == NULL || m_hbmImages == NULL || nIndex < 0 || nIndex >= m_nCount)
        return FALSE;
    // Overwrites in place: index 3 with 16-pixel images starts at x = 48. Only one image's area is
    // copied, so a larger bitmap can't spill into its neighbour.
    BlitInto(m_hbmImages, nIndex * m_sizeImage.cx, 0, hbm, 0, 0, m_sizeImage.cx, m_sizeImage.cy);
    m_bModified = TRUE;
    DeleteVariants();
    return TRUE;
}

BOOL CQVTPToolBarImages::BuildFromImageList(HIMAGELIST hImageList)
{
    // The strip is emptied first, so a NULL list simply leaves it empty and still counts as
    // success.
    ResetStrip();
    if (hImageList == NULL)
        return TRUE;
    IMAGEINFO info = {};
    // The first image sets the size for the whole strip and must be known before AppendIcon draws
    // anything at that size.
    if (ImageList_GetImageCount(hImageList) > 0 && ImageList_GetImageInfo(hImageList, 0, &info))
        m_sizeImage = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    for (int i = 0; i < ImageList_GetImageCount(hImageList); i++)
    {
        // Each call creates a new icon that belongs to this loop, hence the DestroyIcon after the
        // pixels have been copied. The image list itself is left alone.
        HICON hIcon = ImageList_GetIcon(hImageList, i, ILD_NORMAL);
        AppendIcon(hIcon, FALSE);
        ::DestroyIcon(hIcon);
    }
    return TRUE;
}

BOOL CQVTPToolBarImages::ResetStrip()
{
    // A borrowed strip is not reset, and the caller learns this from FALSE.
    if (m_bShared)
        return FALSE;
    DeleteBitmap();
    DeleteVariants();
    m_lstResourceIds.clear();
    m_lstResourceNames.clear();
    m_mapFirstImage.clear();
    m_lstModules.clear();
    m_strFileName.Empty();
    m_bFromFile = FALSE;
    m_nCount = 0;
    m_bModified = FALSE;
    m_bGray = FALSE;
    m_nGrayPercent = 0;
    m_nBitsPerPixel = 0;
    // Undoes the effect of scaling on the size: with 16 by 15 images scaled to 20 by 19,
    // m_sizeImage goes back to 16 by 15. The original size is read before it is cleared.
    if (m_dScale != 1.0)
    {
        if (m_sizeUnscaled.cx > 0)
            m_sizeImage = m_sizeUnscaled;
        m_sizeUnscaled = CSize(0, 0);
        m_dScale = 1.0;
    }
    return TRUE;
}

// Gives the target its own copy of the bitmap along with the source lists, so it can reload and
// change independently. The grey setting, the fade percentage and the colour mapping switch are
// not carried over.
BOOL CQVTPToolBarImages::CloneInto(CQVTPToolBarImages& target) const
{
    if (target.m_bShared)
        return FALSE;
    if (target.m_hbmImages != NULL)
        target.ResetStrip();
    if (m_hbmImages != NULL)
        target.m_hbmImages = QVTPCopyBitmap(m_hbmImages);
    target.m_sizeImage = m_sizeImage;
    target.m_sizeDest = m_sizeDest;
    target.m_bFromFile = m_bFromFile;
    target.m_strFileName = m_strFileName;
    target.m_bModified = m_bModified;
    target.m_nCount = m_nCount;
    target.m_clrTransparent = m_clrTransparent;
    target.m_bReadOnly = m_bReadOnly;
    target.m_clrShadowText = m_clrShadowText;
    target.m_bAlwaysFade = m_bAlwaysFade;
    target.m_nBitsPerPixel = m_nBitsPerPixel;
    target.m_dScale = m_dScale;
    target.m_sizeUnscaled = m_sizeUnscaled;
    target.m_lstResourceIds = m_lstResourceIds;
    target.m_lstResourceNames = m_lstResourceNames;
    target.m_mapFirstImage = m_mapFirstImage;
    target.m_lstModules = m_lstModules;
    return TRUE;
}

// Lends the bitmap without copying, so this object must keep it for as long as the target uses it.
// The target is marked shared, which blocks loading, appending and resetting, and read-only, which
// blocks saving.
void CQVTPToolBarImages::ShareInto(CQVTPToolBarImages& target) const
{
    target.ResetStrip();
    target.m_bShared = TRUE;
    target.m_sizeImage = m_sizeImage;
    target.m_sizeDest = m_sizeDest;
    target.m_hbmImages = m_hbmImages;
    target.m_bFromFile = m_bFromFile;
    target.m_nCount = m_nCount;
    target.m_bReadOnly = TRUE;
    target.m_nBitsPerPixel = m_nBitsPerPixel;
}

void CQVTPToolBarImages::ReloadFromSources()
{
    if (m_bShared)
        return;
    // Scaling is taken back first, because the sources are loaded at their original size. The
    // strip stays unscaled afterwards, so a caller who wants the former scale has to apply it
    // again.
    if (m_dScale != 1.0)
    {
        m_dScale = 1.0;
        m_nBitsPerPixel = 0;
        m_clrTransparent = m_clrTransparentSaved;
        m_rectLastDraw.SetRectEmpty();
        m_rectSource.SetRectEmpty();
        if (m_sizeUnscaled.cx > 0)
            m_sizeImage = m_sizeUnscaled;
        m_sizeUnscaled = CSize(0, 0);
    }
    // Images come back mirrored once under a right-to-left layout: appending mirrors
    // the reloaded resources already, a reloaded file is mirrored here, and a strip
    // that keeps its bitmap keeps it as it was.
    BOOL bMirror = FALSE;
    // The name is passed as a separate copy, since LoadFromFile assigns m_strFileName while it
    // works.
    if (m_bFromFile)
        bMirror = LoadFromFile(CString(m_strFileName)) && s_bRightToLeft;
    else if (!m_lstResourceIds.empty())
    {
        DeleteBitmap();
        // The lists are copied and then cleared because AddLoadedBitmap enters every resource
        // again. Without the clearing the entries would double on each reload.
        const std::vector<UINT> ids = m_lstResourceIds;
        const std::vector<CString> names = m_lstResourceNames;
        const std::vector<HINSTANCE> modules = m_lstModules;
        m_lstResourceIds.clear();
        m_lstResourceNames.clear();
        m_lstModules.clear();
        m_mapFirstImage.clear();
        m_nCount = 0;
        const BOOL bMap3D = m_bMapTo3D && !qvtpGlobalData.InHighContrast();
        for (size_t i = 0; i < ids.size(); i++)
        {
            // An empty name marks a numbered resource. The name pointer comes from the local copy,
            // which outlives the loop.
            LPCTSTR lpszName = names[i].IsEmpty() ? MAKEINTRESOURCE(ids[i]) : names[i].GetString();
            HBITMAP hbm = LoadSourceBitmap(lpszName, modules[i], bMap3D);
            // Added with TRUE even for the first one: the strip is empty at that point, so
            // appending creates it, and a source that fails to load is skipped without stopping
            // the others.
            if (hbm != NULL)
                AddLoadedBitmap(hbm, lpszName, modules[i], TRUE);
        }
    }
    RecountImages();
    if (bMirror && m_hbmImages != NULL)
        QVTPMirrorImagesHorz(m_hbmImages, m_sizeImage.cx);
    DeleteVariants();
    // The sources are in full colour, so a strip that was grey has to be made grey again with the
    // remembered percentage, after everything has been loaded.
    if (m_bGray)
        MakeGray(m_nGrayPercent);
    m_clrShadowText = qvtpGlobalData.ColorBtnShadow;
}

// ---- colours -------------------------------------------------------------------------------------------

BOOL CQVTPToolBarImages::MapTo3DColors(COLORREF clrFrom, COLORREF clrTo)
{
    // A source colour without a replacement is refused. With neither given, the standard greys are
    // mapped to system colours.
    if (m_hbmImages == NULL || (clrFrom != kNoColor && clrTo == kNoColor))
        return FALSE;
    MapTo3D(m_hbmImages, clrFrom, clrTo);
    DeleteVariants();
    return TRUE;
}

// Moves colours near clrBase towards clrTarget by the difference between the two in hue,
// saturation and lightness, so shades of the base colour become matching shades of the target.
void CQVTPToolBarImages::RecolorByHLS(COLORREF clrBase, COLORREF clrTarget, BOOL bKeepLightness)
{
    if (m_hbmImages == NULL)
        return;
    double hB, sB, lB, hT, sT, lT;
    CQVTPDrawManager::RgbToHls(clrBase, &hB, &sB, &lB);
    CQVTPDrawManager::RgbToHls(clrTarget, &hT, &sT, &lT);
    const double dH = hT - hB, dS = sT - sB, dL = lT - lB;
    // Lightness is kept only if the caller asks for it and the target hue is also above 0.5.
    const bool keep = bKeepLightness && hT > 0.5;
    auto shift = [&](COLORREF c) {
        double h, s, l;
        CQVTPDrawManager::RgbToHls(c, &h, &s, &l);
        // With a base hue of 0.6 and a target of 0.3, a pixel of hue 0.55 moves to 0.25, while one
        // of hue 0.9 is 0.3 away and stays as it is.
        if (fabs(h - hB) >= 0.2)
            return c;
        h = QVTPFraction(h + dH);
        s = std::max(0.0, std::min(1.0, s + dS));
        if (!keep)
            l = std::max(0.0, std::min(1.0, l + dL));
        return CQVTPDrawManager::HlsToRgb(h, l, s);
    };
    const BitmapInfo info = Describe(m_hbmImages);
    // The transparent colour must not be shifted, or those pixels would no longer be recognised as
    // background. Button face takes its place when no such colour is set.
    const COLORREF skip = m_clrTransparent != kNoColor ? m_clrTransparent : qvtpGlobalData.ColorBtnFace;
    if (info.dib && info.bpp == 32)
    {
        for (int y = 0; y < info.height; y++)
            for (int x = 0; x < info.width; x++)
            {
                BYTE* p = (BYTE*)Pixel32(info, x, y);
                // Premultiplied colours are divided by the alpha before shifting and multiplied
                // again afterwards. With a = 128 a stored 64 becomes 127 for the calculation.
                // Alpha 0 is skipped, as there is no colour to recover and the division would
                // fail.
                const int a = p[3];
                if (a == 0)
                    continue;
                const COLORREF c = shift(RGB(p[2] * 255 / a, p[1] * 255 / a, p[0] * 255 / a));
                p[0] = (BYTE)(GetBValue(c) * a / 255);
                p[1] = (BYTE)(GetGValue(c) * a / 255);
                p[2] = (BYTE)(GetRValue(c) * a / 255);
            }
        return;
    }
    if (info.dib && info.bpp == 24)
    {
        MapPixels(m_hbmImages, [&](COLORREF c, BYTE) { return c == skip ? c : shift(c); });
        return;
    }
    // Lower depths are changed on a copy that replaces the strip only when finished; if no copy
    // can be made, the strip stays as it was.
    HBITMAP hCopy = QVTPCopyBitmap(m_hbmImages);
    if (hCopy == NULL)
        return;
    MapPixels(hCopy, [&](COLORREF c, BYTE) { return c == skip ? c : shift(c); });
    ReplaceBitmap(hCopy);
    DeleteVariants();
}

BOOL CQVTPToolBarImages::MakeGray(int nPercent)
{
    // The wish is recorded even when nothing can be done now, so ReloadFromSources can apply it
    // later. With no strip, a screen of 8 bits or less, or an older system, the call ends here
    // with success.
    m_bGray = TRUE;
    m_nGrayPercent = nPercent;
    if (m_hbmImages == NULL || qvtpGlobalData.BitsPerPixel <= 8 || !qvtpGlobalData.IsWin2000Plus)
        return TRUE;
    // Values below 1 select 130 percent. Only the local value changes, so m_nGrayPercent still
    // holds what the caller gave.
    if (nPercent < 1)
        nPercent = 130;
    const BitmapInfo info = Describe(m_hbmImages);
    HBITMAP hGray = NULL;
    if (info.bpp == 32 && s_pfnAlphaBlend != NULL)
    {
        hGray = CQVTPDrawManager::CopyToDib32(m_hbmImages, kNoColor);
        const BitmapInfo g = Describe(hGray);
        // The percentage scales brightness after the saturation is removed: 130 gives a factor of
        // 1.3, lighter than the plain grey.
        const double f = nPercent / 100.0;
        for (int i = 0; hGray != NULL && i < g.width * g.height; i++)
        {
            DWORD& px = ((DWORD*)g.bits)[i];
            const int a = px >> 24;
            if (a == 0)
                continue;
            double h, s, l;
            CQVTPDrawManager::RgbToHls(RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF), &h, &s, &l);
            const COLORREF grey = CQVTPDrawManager::ScaleChannels(CQVTPDrawManager::HlsToRgb(h, l, 0.0), f, f, f);
            px = ((DWORD)a << 24) | ((GetRValue(grey) * a / 255) << 16) | ((GetGValue(grey) * a / 255) << 8) |
                 (GetBValue(grey) * a / 255);
        }
    }
    else
    {
        // Strips without alpha are first copied to a 32-bit bitmap, where BlitInto makes them
        // opaque, and greyed there. The transparent colour is handed on to MakeRectGray.
        hGray = CQVTPDrawManager::CreateDib32(CSize(info.width, info.height), NULL);
        if (hGray != NULL)
        {
            BlitInto(hGray, 0, 0, m_hbmImages, 0, 0, info.width, info.height);
            HDC hdc = ::CreateCompatibleDC(NULL);
            HGDIOBJ old = ::SelectObject(hdc, hGray);
            CQVTPLentDC dc(hdc);
            CQVTPDrawManager(dc).MakeRectGray(CRect(0, 0, info.width, info.height), nPercent, m_clrTransparent);
            ::SelectObject(hdc, old);
            ::DeleteDC(hdc);
        }
    }
    if (hGray == NULL)
        return FALSE;
    // From here on the strip is 32 bits deep whatever it was before, and the coloured original is
    // gone; colours return only through ReloadFromSources.
    ReplaceBitmap(hGray);
    m_nBitsPerPixel = 32;
    DeleteVariants();
    return TRUE;
}

void CQVTPToolBarImages::GrayScale(double factor)
{
    if (m_hbmImages == NULL)
        return;
    // Changes the strip in place. Unlike MakeGray this leaves m_bGray alone, so a later reload
    // does not repeat it.
    QVTPGrayscaleBitmap(m_hbmImages, m_clrTransparent != kNoColor ? m_clrTransparent : qvtpGlobalData.ColorBtnFace,
                        FALSE, factor);
    DeleteVariants();
}

// Multiplies the colours by their alpha, the form AlphaBlend expects. FALSE means the bitmap is
// not a 32-bit DIB section and was left untouched.
BOOL PremultiplyPixels(HBITMAP hbm, BOOL bCheck)
{
    const BitmapInfo info = Describe(hbm);
    if (!info.dib || info.bpp != 32)
        return FALSE;
    BYTE* p = info.bits;
    const int n = info.width * info.height;
    if (bCheck)
    {
        bool needed = false;
        for (int i = 0; i < n && !needed; i++)
        {
            const BYTE a = p[i * 4 + 3];
            // In premultiplied pixels no channel can exceed its alpha, so one larger value proves
            // that the picture is not premultiplied yet. If none is found, the picture is taken to
            // be done already.
            needed = p[i * 4] > a || p[i * 4 + 1] > a || p[i * 4 + 2] > a;
        }
        if (!needed)
            return TRUE;
    }
    for (int i = 0; i < n; i++)
    {
        BYTE* px = p + i * 4;
        const int a = px[3];
        for (int c = 0; c < 3; c++)
            px[c] = (BYTE)std::min(a, (px[c] * a + 127) / 255);
    }
    return TRUE;
}

BOOL CQVTPToolBarImages::PremultiplyIfNeeded(HBITMAP hbm)
{
    // With m_bPremultiplyCheck off, the multiplication is done on each call, so a bitmap must pass
    // through here only once.
    return PremultiplyPixels(hbm, m_bPremultiplyCheck);
}

BOOL CQVTPToolBarImages::MakeAlphaBitmap(COLORREF clrTransparent)
{
    if (m_hbmImages == NULL)
        return FALSE;
    if (Describe(m_hbmImages).bpp == 32)
        return TRUE;
    HBITMAP hNew = CQVTPDrawManager::CopyToDib32(m_hbmImages,
                                                 clrTransparent != kNoColor ? clrTransparent : m_clrTransparent);
    if (hNew == NULL)
        return FALSE;
    ReplaceBitmap(hNew);
    // Transparency is now a matter of the alpha channel, so the key colour is cleared; otherwise
    // later steps would still treat visible pixels of that colour as background.
    m_clrTransparent = kNoColor;
    m_nBitsPerPixel = 32;
    DeleteVariants();
    return TRUE;
}

BOOL CQVTPToolBarImages::MatchColorDepth(HBITMAP hbmReference)
{
    const int refDepth = Describe(hbmReference).bpp;
    const BitmapInfo cur = Describe(m_hbmImages);
    // Depth is only ever raised. An equal or shallower reference, or a missing bitmap on either
    // side, leaves the strip alone and returns FALSE.
    if (m_hbmImages == NULL || refDepth == 0 || cur.bpp == 0 || refDepth <= cur.bpp)
        return FALSE;
    // Going to 32 bits needs the transparent colour turned into alpha, which a plain copy would
    // not do: BlitInto would make every pixel opaque.
    if (refDepth == 32)
        return MakeAlphaBitmap(m_clrTransparent);
    HBITMAP hNew = CreateStripBitmap(cur.width, cur.height, refDepth, hbmReference);
    if (hNew == NULL)
        return FALSE;
    BlitInto(hNew, 0, 0, m_hbmImages, 0, 0, cur.width, cur.height);
    ReplaceBitmap(hNew);
    m_nBitsPerPixel = refDepth;
    DeleteVariants();
    return TRUE;
}

// ---- scaling ---------------------------------------------------------------------------------------------

BOOL CQVTPToolBarImages::ResampleStrip(double factor)
{
    // Resamples each image in two passes, first across and then down, into a new 32-bit strip.
    // FALSE is for strips under 24 bits, a zero factor or lack of memory; a change too small to
    // alter the pixel size counts as success.
    const BitmapInfo info = Describe(m_hbmImages);
    if (m_hbmImages == NULL || info.bpp <= 23 || factor == 0.0)
        return FALSE;
    if (factor == 1.0)
        return TRUE;
    const int cx = m_sizeImage.cx, cy = m_sizeImage.cy;
    // Rounded to the nearest pixel: 16 by 15 at 1.25 gives 20 and 18.75, so 20 by 19.
    const int newW = (int)floor(cx * factor + 0.5), newH = (int)floor(cy * factor + 0.5);
    if ((newW == cx && newH == cy) || newW <= 0 || newH <= 0 || m_nCount == 0)
        return TRUE;

    // Factors accumulate, since a scaled strip may be scaled again: 1.25 followed by 1.2 gives 1.5
    // relative to the original size.
    m_dScale *= factor;
    // A strip holding one image in width but higher than that image is taken as a column of images
    // one above the other, and is scaled image by image downwards.
    const bool column = m_nCount == 1 && info.height > cy;
    const int nImages = column ? info.height / cy : m_nCount;

    HBITMAP hSrc = CQVTPDrawManager::CopyToDib32(m_hbmImages, m_clrTransparent);
    if (hSrc == NULL)
        return FALSE;
    const BitmapInfo src = Describe(hSrc);
    const int dstW = column ? newW : nImages * newW, dstH = column ? nImages * newH : newH;
    // The new bitmap gets the row order of the source by the sign of its height.
    HBITMAP hDst = CreateDibOf(dstW, src.bottomUp ? dstH : -dstH, 32);
    if (hDst == NULL)
    {
        ::DeleteObject(hSrc);
        return FALSE;
    }
    const BitmapInfo dst = Describe(hDst);

    // Every image on its own: the kernels map one image's width and height.
    const int filter = factor < 1.0 ? CQVTPZoomKernel::Lanczos3 : CQVTPZoomKernel::Mitchell;
    // One kernel for each direction serves all images. Treating the strip as one wide picture
    // would let neighbouring images bleed into each other at the edges.
    CQVTPZoomKernel kx, ky;
    kx.Build(cx, newW, 0, cx, filter);
    ky.Build(cy, newH, 0, cy, filter);
    CQVTPRowWalker srcRows, dstRows;
    srcRows.InitFromBitmap(hSrc, CRect(0, 0, src.width, src.height));
    dstRows.InitFromBitmap(hDst, CRect(0, 0, dst.width, dst.height));
    // Holds one image after the horizontal pass, already at the new width but still at the old
    // height. Doubles avoid rounding between the passes. From 16 by 15 to a width of 20 it has 20
    // * 15 * 4 = 1200 entries.
    std::vector<double> temp((size_t)newW * cy * 4);
    for (int k = 0; k < nImages; k++)
    {
        const int sx0 = column ? 0 : k * cx, sy0 = column ? k * cy : 0;
        const int dx0 = column ? 0 : k * newW, dy0 = column ? k * newH : 0;
        for (int y = 0; y < cy; y++)
        {
            const BYTE* row = srcRows.Row(sy0 + y);
            for (int x = 0; x < newW; x++)
            {
                double acc[4] = {0, 0, 0, 0};
                const QVTPZoomContribution& c = kx[x];
                for (int e = 0; e < c.nCount; e++)
                {
                    // The kernel's index counts from the left edge of one image, so the start of
                    // image k is added to reach its pixels in the strip.
                    const BYTE* p = row + (sx0 + c.pEntries[e].nIndex) * 4;
                    for (int ch = 0; ch < 4; ch++)
                        acc[ch] += p[ch] * c.pEntries[e].dWeight;
                }
                std::copy(acc, acc + 4, &temp[((size_t)y * newW + x) * 4]);
            }
        }
        for (int y = 0; y < newH; y++)
        {
            BYTE* row = dstRows.Row(dy0 + y);
            const QVTPZoomContribution& c = ky[y];
            for (int x = 0; x < newW; x++)
            {
                double acc[4] = {0, 0, 0, 0};
                for (int e = 0; e < c.nCount; e++)
                {
                    // In this pass the kernel's index is a row of the intermediate image. No image
                    // offset is needed, because temp is refilled for every image.
                    const double* p = &temp[((size_t)c.pEntries[e].nIndex * newW + x) * 4];
                    for (int ch = 0; ch < 4; ch++)
                        acc[ch] += p[ch] * c.pEntries[e].dWeight;
                }
                BYTE* p = row + (dx0 + x) * 4;
                // Rounded: the weights add up to 1 only within a rounding error, and a
                // flat opaque image must stay 255 (truncating gave 254, not opaque).
                for (int ch = 0; ch < 4; ch++)
                    p[ch] = (BYTE)(std::max(0.0, std::min(255.0, acc[ch])) + 0.5);
                // Both filters have negative weights, so colour and alpha can overshoot
                // differently near edges. Colours must not exceed the alpha in a premultiplied
                // picture.
                QVTPClampToAlpha(p, p[3]);
            }
        }
    }
    ::DeleteObject(hSrc);

    // Kept from the first scaling only, so that after several steps it still names the true
    // original size.
    if (m_sizeUnscaled.cx == 0 && m_sizeUnscaled.cy == 0)
        m_sizeUnscaled = m_sizeImage;
    m_sizeImage = CSize(newW, newH);
    // The key colour is put aside for ReloadFromSources, which needs it when the sources come
    // back. The scaled strip itself relies on its alpha.
    m_clrTransparentSaved = m_clrTransparent;
    m_clrTransparent = kNoColor;
    ReplaceBitmap(hDst);
    m_nBitsPerPixel = 32;
    DeleteVariants();
    return TRUE;
}

// ---- mirroring -------------------------------------------------------------------------------------------

BOOL QVTPMirrorImagesHorz(HBITMAP hbm, int cxImage)
{
    // Mirrors every image within its own cell, so the order of images in the strip stays the same.
    // Columns beyond the last whole image are not touched.
    const BitmapInfo info = Describe(hbm);
    if (hbm == NULL || cxImage <= 0)
        return FALSE;
    const int nImages = info.width / cxImage;
    if (info.dib && info.bpp == 32)
    {
        for (int y = 0; y < info.height; y++)
            for (int k = 0; k < nImages; k++)
            {
                // For the third image of width 16, k is 2 and columns 32 to 47 are reversed.
                DWORD* p = Pixel32(info, k * cxImage, y);
                std::reverse(p, p + cxImage);
            }
        return TRUE;
    }
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ old = ::SelectObject(hdc, hbm);
    for (int y = 0; y < info.height; y++)
        for (int k = 0; k < nImages; k++)
            for (int x = 0; x < cxImage / 2; x++)
            {
                const int xl = k * cxImage + x, xr = k * cxImage + cxImage - 1 - x;
                const COLORREF l = ::GetPixel(hdc, xl, y), r = ::GetPixel(hdc, xr, y);
                ::SetPixel(hdc, xl, y, r);
                ::SetPixel(hdc, xr, y, l);
            }
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    return TRUE;
}

BOOL QVTPMirrorImagesVert(HBITMAP hbm, int cyImage)
{
    const BitmapInfo info = Describe(hbm);
    if (hbm == NULL || cyImage <= 0)
        return FALSE;
    // The bitmap is treated as horizontal bands one image high, each turned upside down
    // separately. For a strip of one row of images that is a single band.
    const int nBands = info.height / cyImage;
    if (info.dib && info.bpp >= 16)
    {
        std::vector<BYTE> row(info.pitch);
        for (int k = 0; k < nBands; k++)
            for (int y = 0; y < cyImage / 2; y++)
            {
                const int top = k * cyImage + y, bottom = k * cyImage + cyImage - 1 - y;
                BYTE* a = info.bits + (ptrdiff_t)top * info.pitch;
                BYTE* b = info.bits + (ptrdiff_t)bottom * info.pitch;
                // Whole rows are exchanged through a buffer, padding included, so the same code
                // serves every depth from 16 bits up.
                memcpy(row.data(), a, info.pitch);
                memcpy(a, b, info.pitch);
                memcpy(b, row.data(), info.pitch);
            }
        return TRUE;
    }
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ old = ::SelectObject(hdc, hbm);
    for (int k = 0; k < nBands; k++)
        for (int y = 0; y < cyImage / 2; y++)
            for (int x = 0; x < info.width; x++)
            {
                const int yt = k * cyImage + y, yb = k * cyImage + cyImage - 1 - y;
                const COLORREF t = ::GetPixel(hdc, x, yt), b = ::GetPixel(hdc, x, yb);
                ::SetPixel(hdc, x, yt, b);
                ::SetPixel(hdc, x, yb, t);
            }
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    return TRUE;
}

BOOL CQVTPToolBarImages::FlipImagesHorz()
{
    if (m_hbmImages == NULL)
        return FALSE;
    // The faded and shadow copies are turned along with the strip so that they keep matching it
    // without being built again. Empty slots are skipped.
    for (HBITMAP hbm : {m_hbmImages, m_hbmFaded, m_hbmShadow})
        if (hbm != NULL)
            QVTPMirrorImagesHorz(hbm, m_sizeImage.cx);
    return TRUE;
}

BOOL CQVTPToolBarImages::FlipImagesVert()
{
    if (m_hbmImages == NULL)
        return FALSE;
    for (HBITMAP hbm : {m_hbmImages, m_hbmFaded, m_hbmShadow})
        if (hbm != NULL)
            QVTPMirrorImagesVert(hbm, m_sizeImage.cy);
    return TRUE;
}

// ---- other operations ---------------------------------------------------------------------------------------

HBITMAP QVTPCopyBitmap(HBITMAP hbm)
{
    // The copy belongs to the caller. NULL or a bitmap that can't be described gives NULL.
    const BitmapInfo info = Describe(hbm);
    if (hbm == NULL || info.width == 0)
        return NULL;
    // DIB sections stay DIB sections of their depth, so alpha survives the copy.
    if (info.dib)
        return (HBITMAP)::CopyImage(hbm, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    // A device bitmap is copied by blitting into a new one, so the source must not be selected
    // into another device context.
    HBITMAP hNew = CreateStripBitmap(info.width, info.height, info.bpp, hbm);
    if (hNew != NULL)
        BlitInto(hNew, 0, 0, hbm, 0, 0, info.width, info.height);
    return hNew;
}

HRGN RegionFromBitmap(HBITMAP hbm, COLORREF clr)
{
    const BitmapInfo info = Describe(hbm);
    if (hbm == NULL)
        return NULL;
    // Starts with the whole rectangle and cuts out each pixel of colour clr, leaving a region of
    // the pixels that differ from it. The match is exact. One region operation is needed per
    // matching pixel, so large bitmaps take long. The caller deletes the region.
    HRGN hRgn = ::CreateRectRgn(0, 0, info.width, info.height);
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ old = ::SelectObject(hdc, hbm);
    for (int y = 0; y < info.height; y++)
        for (int x = 0; x < info.width; x++)
            if (::GetPixel(hdc, x, y) == clr)
            {
                HRGN hPixel = ::CreateRectRgn(x, y, x + 1, y + 1);
                ::CombineRgn(hRgn, hRgn, hPixel, RGN_DIFF);
                ::DeleteObject(hPixel);
            }
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    return hRgn;
}

BOOL CQVTPToolBarImages::FillImageList(HIMAGELIST& hImageList)
{
    if (m_hbmImages == NULL)
        return FALSE;
    // The list passed in is destroyed and replaced, so the variable must hold a valid list or
    // NULL. If creating the new one fails, it is left NULL.
    if (hImageList != NULL)
        ImageList_Destroy(hImageList);
    // The default for depths that the switch does not name, such as 1 or 4 bits.
    UINT flags = ILC_COLOR4;
    switch (m_nBitsPerPixel)
    {
    case 8: flags = ILC_COLOR8; break;
    case 16: flags = ILC_COLOR16; break;
    case 24: flags = ILC_COLOR24; break;
    case 32: flags = ILC_COLOR32; break;
    }
    hImageList = ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, flags | ILC_MASK, m_nCount, 0);
    if (hImageList == NULL)
        return FALSE;
    // The image list gets a copy, so whatever masking does to the pixels, the strip keeps its own.
    HBITMAP hCopy = QVTPCopyBitmap(m_hbmImages);
    ImageList_AddMasked(hImageList, hCopy,
                        m_clrTransparent != kNoColor ? m_clrTransparent : qvtpGlobalData.ColorBtnFace);
    ::DeleteObject(hCopy);
    return TRUE;
}

HICON CQVTPToolBarImages::MakeIcon(int nIndex)
{
    if (m_hbmImages == NULL || nIndex < 0 || nIndex >= m_nCount)
        return NULL;
    // A 32-bit strip carries its transparency in the alpha and needs no mask. For other depths the
    // mask is derived from the transparent colour or, if none is set, from button face.
    const bool alpha = m_nBitsPerPixel == 32;
    HIMAGELIST hList = ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, alpha ? ILC_COLOR32 : (ILC_COLOR24 | ILC_MASK),
                                        m_nCount, 0);
    if (hList == NULL)
        return NULL;
    HBITMAP hCopy = QVTPCopyBitmap(m_hbmImages);
    if (alpha)
        ImageList_Add(hList, hCopy, NULL);
    else
        ImageList_AddMasked(hList, hCopy, m_clrTransparent != kNoColor ? m_clrTransparent : qvtpGlobalData.ColorBtnFace);
    ::DeleteObject(hCopy);
    // The icon is independent of the list, so the temporary list can go at once. The caller must
    // destroy the icon.
    HICON hIcon = ImageList_GetIcon(hList, nIndex, ILD_NORMAL);
    ImageList_Destroy(hList);
    return hIcon;
}
