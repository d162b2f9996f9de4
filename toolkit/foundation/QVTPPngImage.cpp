// PNG images through GDI+: decode into a DIB section with alpha, encode back to PNG. The
// pixels of pictures decoded from resources are kept, so that each is decoded once.
#include "QVTPPngImage.h"

#include "QVTPDibPool.h"
#include "QVTPRegisteredMessages.h"

#include <afxmt.h>

#include <objidl.h>
#include <gdiplus.h>

#include <vector>

// Loads PNG pictures into a CBitmap and writes them back as PNG. Loading from a resource first
// looks for the same encoded bytes among the kept pictures; on a miss the bytes go through a
// memory stream to the codec, which returns a DIB section that the object attaches and then owns.
// Loading from a file goes straight to the codec and keeps nothing. Saving encodes into a memory
// stream, copies the result to a buffer and, for files, writes that buffer out. The codec and the
// kept pictures are single objects shared by all images, and each load releases the old bitmap
// before attaching a new one.
IMPLEMENT_DYNAMIC(CQVTPPngImage, CBitmap)

BOOL CQVTPPngImage::s_bCodecsAvailable = FALSE;

namespace {

// {b96b3caf-0728-11d3-9d7b-0000f81ef32e}: the PNG image format.
const GUID kPngFormat = {0xb96b3caf, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// The process-wide codec: GDI+ is started on first use and kept for the process.
class CQVTPImageCodec
{
public:
    static CQVTPImageCodec& Instance()
    {
        static CQVTPImageCodec codec;
        return codec;
    }

    bool IsStarted() const { return m_bStarted; }

    // Returns a new DIB section that the caller owns, or NULL on failure.
    HBITMAP Decode(Gdiplus::Bitmap& bmp)
    {
        if (bmp.GetLastStatus() != Gdiplus::Ok)
            return NULL;
        const UINT w = bmp.GetWidth(), h = bmp.GetHeight();
        if (w == 0 || h == 0)
            return NULL;
        const Gdiplus::PixelFormat pf = bmp.GetPixelFormat();
        // Indexed pictures can have transparent palette entries, so they get 32 bits like those
        // with an alpha channel.
        const bool alpha = Gdiplus::IsAlphaPixelFormat(pf) || Gdiplus::IsIndexedPixelFormat(pf);
        const int bpp = alpha ? 32 : 24;
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = (LONG)w;
        bi.bmiHeader.biHeight = (LONG)h; // bottom-up, like every DIB of the toolkit
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = (WORD)bpp;
        bi.bmiHeader.biCompression = BI_RGB;
        void* pBits = NULL;
        HBITMAP hbm = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
        if (hbm == NULL || pBits == NULL)
        {
            if (hbm)
                ::DeleteObject(hbm);
            return NULL;
        }
        Gdiplus::BitmapData data = {};
        data.Width = w;
        data.Height = h;
        // Rows are padded to four bytes: 5 pixels at 24 bits are 15 bytes and take (120 + 31) / 32
        // * 4 = 16.
        const INT pitch = (INT)(((w * bpp + 31) / 32) * 4);
        data.Stride = -pitch; // the top row is stored last
        data.PixelFormat = alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB;
        // Scan0 is the top row, the last one in memory; with the negative stride each following
        // row lies one pitch lower.
        data.Scan0 = (BYTE*)pBits + (h - 1) * pitch;
        Gdiplus::Rect rect(0, 0, (INT)w, (INT)h);
        // With a user buffer GDI+ converts the pixels straight into the DIB section, so no second
        // copy is needed.
        if (bmp.LockBits(&rect, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                         data.PixelFormat, &data) != Gdiplus::Ok)
        {
            ::DeleteObject(hbm);
            return NULL;
        }
        bmp.UnlockBits(&data);
        return hbm;
    }

    bool Encode(HBITMAP hbm, IStream* pStream)
    {
        CLSID clsid;
        if (!FindPngEncoder(clsid))
            return false;
        DIBSECTION ds = {};
        // The size returned tells the kinds apart: a full DIBSECTION for a DIB section, only a
        // BITMAP for a device-dependent bitmap.
        const int cb = ::GetObject(hbm, sizeof(ds), &ds);
        if (cb < (int)sizeof(BITMAP))
            return false;
        Gdiplus::Status status;
        // These pixels are handed over directly, because a GDI+ bitmap made from an HBITMAP loses
        // the alpha channel.
        if (cb == (int)sizeof(DIBSECTION) && ds.dsBm.bmBits != NULL &&
            (ds.dsBm.bmBitsPixel == 32 || ds.dsBm.bmBitsPixel == 24))
        {
            const int pitch = ((ds.dsBm.bmWidth * ds.dsBm.bmBitsPixel + 31) / 32) * 4;
            BYTE* pScan0 = (BYTE*)ds.dsBm.bmBits;
            int stride = pitch;
            if (ds.dsBmih.biHeight > 0) // bottom-up: start at the top row, walk backwards
            {
                pScan0 += (ds.dsBm.bmHeight - 1) * pitch;
                stride = -pitch;
            }
            // GDI+ doesn't copy the pixels here, so hbm must live until Save has returned.
            Gdiplus::Bitmap bmp(ds.dsBm.bmWidth, ds.dsBm.bmHeight, stride,
                                ds.dsBm.bmBitsPixel == 32 ? PixelFormat32bppARGB : PixelFormat24bppRGB,
                                pScan0);
            status = bmp.Save(pStream, &clsid, NULL);
        }
        else
        {
            Gdiplus::Bitmap bmp(hbm, NULL);
            status = bmp.Save(pStream, &clsid, NULL);
        }
        return status == Gdiplus::Ok;
    }

    bool HasEncoders()
    {
        UINT n = 0, cb = 0;
        return m_bStarted && Gdiplus::GetImageEncodersSize(&n, &cb) == Gdiplus::Ok && n > 0;
    }

private:
    CQVTPImageCodec()
    {
        Gdiplus::GdiplusStartupInput input;
        m_bStarted = Gdiplus::GdiplusStartup(&m_token, &input, NULL) == Gdiplus::Ok;
    }

    // Sets clsid only when it returns true.
    bool FindPngEncoder(CLSID& clsid)
    {
        UINT n = 0, cb = 0;
        if (!m_bStarted || Gdiplus::GetImageEncodersSize(&n, &cb) != Gdiplus::Ok || cb == 0)
            return false;
        // Sized by the byte count, not by n: the strings that the entries point to follow them in
        // the same buffer.
        std::vector<BYTE> buffer(cb);
        Gdiplus::ImageCodecInfo* pInfo = (Gdiplus::ImageCodecInfo*)buffer.data();
        if (Gdiplus::GetImageEncoders(n, cb, pInfo) != Gdiplus::Ok)
            return false;
        for (UINT i = 0; i < n; i++)
        {
            if (IsEqualGUID(pInfo[i].FormatID, kPngFormat))
            {
                clsid = pInfo[i].Clsid;
                return true;
            }
        }
        return false;
    }

    ULONG_PTR m_token = 0;
    bool m_bStarted = false;
};

// Resource pictures decoded, by their encoded bytes (a module loaded later at the same
// address finds only its own). A look reads its style document again on every colour or
// style change and names the same pictures each time; decoding them through GDI+ is most
// of that work, copying the pixels is little. Only the pixels are kept (no GDI handle), up
// to a bound; a hit hands out a new bitmap the caller owns.
class CQVTPDecodedImages
{
public:
    static CQVTPDecodedImages& Instance()
    {
        static CQVTPDecodedImages cache;
        return cache;
    }

    // Returns a new bitmap, or NULL on a miss or when the bitmap can't be made; Load then decodes
    // the picture. The hash only sorts out candidates quickly, the byte comparison decides, so two
    // pictures with equal hashes can't be mixed up.
    HBITMAP Find(const BYTE* pData, UINT nSize)
    {
        const size_t hash = Hash(pData, nSize);
        // Held until the bitmap is filled, since Keep may move the entries when the vector grows.
        CSingleLock lock(&m_lock, TRUE);
        for (const Entry& e : m_entries)
            if (e.hash == hash && e.encoded.size() == nSize && memcmp(e.encoded.data(), pData, nSize) == 0)
                return MakeBitmap(e);
        return NULL;
    }

    // Copies the pixels and leaves hbm with the caller. Anything but an uncompressed DIB section
    // is passed over.
    void Keep(const BYTE* pData, UINT nSize, HBITMAP hbm)
    {
        DIBSECTION ds = {};
        if (::GetObject(hbm, sizeof(ds), &ds) != (int)sizeof(ds) || ds.dsBm.bmBits == NULL ||
            ds.dsBmih.biCompression != BI_RGB || ds.dsBm.bmHeight <= 0)
            return;
        const size_t cbPixels = (size_t)ds.dsBm.bmWidthBytes * (size_t)ds.dsBm.bmHeight;
        CSingleLock lock(&m_lock, TRUE);
        // Pixels and encoded bytes both count. Nothing is thrown out to make room: a picture that
        // doesn't fit is decoded anew on each load.
        if (m_cbKept + cbPixels + nSize > kMaxBytes)
            return;
        ::GdiFlush();
        Entry e;
        e.hash = Hash(pData, nSize);
        e.encoded.assign(pData, pData + nSize);
        e.header = ds.dsBmih;
        // Zero is valid for BI_RGB, where the size follows from width, height and depth.
        e.header.biSizeImage = 0;
        e.pixels.assign((const BYTE*)ds.dsBm.bmBits, (const BYTE*)ds.dsBm.bmBits + cbPixels);
        m_cbKept += cbPixels + nSize;
        m_entries.push_back(std::move(e));
    }

private:
    struct Entry
    {
        size_t hash = 0;
        std::vector<BYTE> encoded;
        BITMAPINFOHEADER header = {};
        std::vector<BYTE> pixels;
    };

    // What the pictures of every look's style together need, with room to spare.
    static const size_t kMaxBytes = 48u << 20;

    static size_t Hash(const BYTE* p, UINT n)
    {
        size_t h = 1469598103934665603ull; // FNV-1a
        for (UINT i = 0; i < n; i++)
            h = (h ^ p[i]) * 1099511628211ull;
        return h;
    }

    static HBITMAP MakeBitmap(const Entry& e)
    {
        void* pBits = NULL;
        const HBITMAP hbm = CQVTPDibPool::Take(e.header, &pBits);
        if (hbm == NULL)
            return NULL;
        // The header and the pixels were taken from the same section, so the row lengths agree.
        memcpy(pBits, e.pixels.data(), e.pixels.size());
        return hbm;
    }

    // Guards m_entries and m_cbKept.
    CCriticalSection m_lock;
    std::vector<Entry> m_entries;
    size_t m_cbKept = 0;
};

} // namespace

CQVTPPngImage::~CQVTPPngImage()
{
}

BOOL CQVTPPngImage::Load(UINT uiResID, HINSTANCE hinstRes)
{
    return Load(MAKEINTRESOURCE(uiResID), hinstRes);
}

// A NULL module stands for the current MFC resource module. If the resource isn't found or can't
// be locked, the bitmap held so far stays; after that point it is replaced or dropped.
BOOL CQVTPPngImage::Load(LPCTSTR lpszResourceName, HINSTANCE hinstRes)
{
    if (hinstRes == NULL)
        hinstRes = AfxGetResourceHandle();
    HRSRC hRes = ::FindResource(hinstRes, lpszResourceName, QVTP_PNG_RESOURCE_TYPE);
    if (hRes == NULL)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hinstRes, hRes);
    if (hGlobal == NULL)
        return FALSE;
    LPCVOID pData = ::LockResource(hGlobal);
    if (pData == NULL)
    {
        ::FreeResource(hGlobal);
        return FALSE;
    }
    const UINT nSize = ::SizeofResource(hinstRes, hRes);
    CQVTPDecodedImages& decoded = CQVTPDecodedImages::Instance();
    BOOL bResult;
    // An empty resource skips the lookup and is refused by LoadFromBuffer.
    if (HBITMAP hbmKept = nSize != 0 ? decoded.Find((const BYTE*)pData, nSize) : NULL)
    {
        // Attach expects an object without a handle.
        if (GetSafeHandle() != NULL)
            DeleteObject();
        s_bCodecsAvailable = TRUE;
        bResult = Attach(hbmKept);
    }
    else if ((bResult = LoadFromBuffer(pData, nSize)) != FALSE)
        decoded.Keep((const BYTE*)pData, nSize, (HBITMAP)GetSafeHandle());
    ::FreeResource(hGlobal);
    return bResult;
}

// Drops the current bitmap first, so after a failure the object is empty. The input is only read,
// and the caller may free it afterwards.
BOOL CQVTPPngImage::LoadFromBuffer(LPCVOID pData, UINT nSize)
{
    if (GetSafeHandle() != NULL)
        DeleteObject();
    if (pData == NULL || nSize == 0)
        return FALSE;
    // The stream works on movable global memory, hence the copy. It is created with FALSE, so it
    // doesn't free the block, and each path below has to.
    HGLOBAL hBuffer = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (hBuffer == NULL)
        return FALSE;
    void* p = ::GlobalLock(hBuffer);
    memcpy(p, pData, nSize);
    ::GlobalUnlock(hBuffer);
    IStream* pStream = NULL;
    if (FAILED(::CreateStreamOnHGlobal(hBuffer, FALSE, &pStream)))
    {
        ::GlobalFree(hBuffer);
        return FALSE;
    }
    HBITMAP hbm = NULL;
    CQVTPImageCodec& codec = CQVTPImageCodec::Instance();
    if (codec.IsStarted())
    {
        // GDI+ may read from the stream as long as the bitmap exists, so this block destroys it
        // before the stream and its memory go.
        Gdiplus::Bitmap bmp(pStream, FALSE);
        hbm = codec.Decode(bmp);
    }
    pStream->Release();
    s_bCodecsAvailable = TRUE;
    ::GlobalFree(hBuffer);
    return hbm != NULL && Attach(hbm);
}

BOOL CQVTPPngImage::LoadFromFile(LPCTSTR lpszPath)
{
    if (GetSafeHandle() != NULL)
        DeleteObject();
    CQVTPImageCodec& codec = CQVTPImageCodec::Instance();
    if (lpszPath == NULL || !codec.IsStarted())
        return FALSE;
    HBITMAP hbm;
    {
        // GDI+ keeps the file open until the bitmap is destroyed, which the end of this block
        // does.
        Gdiplus::Bitmap bmp(lpszPath, FALSE);
        hbm = codec.Decode(bmp);
    }
    return hbm != NULL && Attach(hbm);
}

// Only a positive answer is remembered; after a negative one the encoders are asked for again.
BOOL CQVTPPngImage::IsCodecAvailable()
{
    if (!s_bCodecsAvailable && CQVTPImageCodec::Instance().HasEncoders())
        s_bCodecsAvailable = TRUE;
    return s_bCodecsAvailable;
}

// Returns the number of bytes and hands over a buffer that the caller frees with delete[]. On
// failure it returns 0 and the buffer is NULL.
UINT CQVTPPngImage::SaveToBuffer(LPBYTE* ppBuffer)
{
    *ppBuffer = NULL;
    if (GetSafeHandle() == NULL || !IsCodecAvailable())
        return 0;
    // Starts with no bytes; the stream enlarges it as the encoder writes.
    HGLOBAL hBuffer = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 0);
    if (hBuffer == NULL)
        return 0;
    IStream* pStream = NULL;
    if (FAILED(::CreateStreamOnHGlobal(hBuffer, FALSE, &pStream)))
    {
        ::GlobalFree(hBuffer);
        return 0;
    }
    UINT nSize = 0;
    if (CQVTPImageCodec::Instance().Encode((HBITMAP)GetSafeHandle(), pStream))
    {
        STATSTG stat = {};
        // STATFLAG_NONAME leaves no name string to free, and the upper bound keeps the cast to
        // UINT from cutting the size.
        if (SUCCEEDED(pStream->Stat(&stat, STATFLAG_NONAME)) && stat.cbSize.QuadPart > 0 &&
            stat.cbSize.QuadPart < 0x7FFFFFFF)
        {
            nSize = (UINT)stat.cbSize.QuadPart;
            LPBYTE pOut = new BYTE[nSize];
            LARGE_INTEGER zero = {};
            ULONG cbRead = 0;
            // Encoding leaves the stream position behind the data, so it is set back first. A
            // short read counts as a failure.
            if (SUCCEEDED(pStream->Seek(zero, STREAM_SEEK_SET, NULL)) &&
                SUCCEEDED(pStream->Read(pOut, nSize, &cbRead)) && cbRead == nSize)
                *ppBuffer = pOut;
            else
            {
                delete[] pOut;
                nSize = 0;
            }
        }
    }
    pStream->Release();
    ::GlobalFree(hBuffer);
    return nSize;
}

// Writes at the file's current position and leaves it open. A CFileException from the write
// becomes FALSE, and the buffer is freed either way.
BOOL CQVTPPngImage::SaveToFile(CFile& file)
{
    LPBYTE pBuffer = NULL;
    const UINT nSize = SaveToBuffer(&pBuffer);
    if (nSize == 0 || pBuffer == NULL)
        return FALSE;
    BOOL bResult = TRUE;
    try
    {
        file.Write(pBuffer, nSize);
    }
    catch (CFileException* e)
    {
        e->Delete();
        bResult = FALSE;
    }
    delete[] pBuffer;
    return bResult;
}

BOOL CQVTPPngImage::SaveToFile(LPCTSTR lpszPath)
{
    CFile file;
    // An existing file is emptied on opening; the CFile closes it when it goes out of scope.
    if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone))
        return FALSE;
    return SaveToFile(file);
}
