// The kept DIB sections: a bounded list, the latest given first.
#include "QVTPDibPool.h"

#include <afxmt.h>

#include <vector>

namespace {

// Keeps released DIB sections in memory so that a later request for the same width, height and
// depth can reuse one. Take removes a match from the list, or creates a new section, and the
// caller then owns it; Give returns it or deletes it. One lock guards the list, its byte total and
// the test device context. The total must change with every insertion and removal, because it
// decides what is thrown out.
class CKeptDibs
{
public:
    static CKeptDibs& Instance()
    {
        static CKeptDibs* s_pInstance = new CKeptDibs; // outlives every strip
        return *s_pInstance;
    }

    HBITMAP Take(const BITMAPINFOHEADER& header, void** ppBits)
    {
        {
            CSingleLock lock(&m_lock, TRUE);
            // Searches from the newest entry back.
            for (size_t i = m_kept.size(); i-- > 0;)
            {
                const Kept& kept = m_kept[i];
                if (kept.nWidth == header.biWidth && kept.nHeight == header.biHeight &&
                    kept.nBitCount == header.biBitCount)
                {
                    const HBITMAP hbm = kept.hbm;
                    *ppBits = kept.pBits;
                    m_cbKept -= kept.cb;
                    m_kept.erase(m_kept.begin() + i);
                    ::GdiFlush(); // nothing of its last owner is still to be drawn into it
                    return hbm;
                }
            }
        }
        // The lock is already released here, so creating a section does not hold up other threads.
        BITMAPINFO bi = {};
        bi.bmiHeader = header;
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biCompression = BI_RGB;
        bi.bmiHeader.biSizeImage = 0;
        bi.bmiHeader.biClrUsed = 0;
        *ppBits = NULL;
        HBITMAP hbm = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, ppBits, NULL, 0);
        // A section without a pixel pointer is useless to the caller and counts as a failure.
        if (hbm != NULL && *ppBits == NULL)
        {
            ::DeleteObject(hbm);
            hbm = NULL;
        }
        return hbm;
    }

    void Give(HBITMAP hbm)
    {
        if (hbm == NULL)
            return;
        DIBSECTION ds = {};
        // GetObject fills the full DIBSECTION size only for DIB sections; an ordinary bitmap
        // returns less and is deleted.
        if (::GetObject(hbm, sizeof(ds), &ds) != (int)sizeof(ds) || ds.dsBm.bmBits == NULL ||
            ds.dsBmih.biCompression != BI_RGB || ds.dsBmih.biBitCount < 16 || ds.dsBmih.biClrUsed != 0 ||
            ds.dshSection != NULL)
        {
            ::DeleteObject(hbm);
            return;
        }
        // A 100 x 50 picture at 32 bits has rows of 400 bytes and counts as 20000.
        const size_t cb = (size_t)ds.dsBm.bmWidthBytes * (size_t)ds.dsBm.bmHeight;
        CSingleLock lock(&m_lock, TRUE);
        // A bitmap still selected into a device context cannot be handed out again.
        if (m_hdcCheck == NULL)
            m_hdcCheck = ::CreateCompatibleDC(NULL);
        const HGDIOBJ hOld = m_hdcCheck != NULL ? ::SelectObject(m_hdcCheck, hbm) : NULL;
        if (hOld == NULL || cb > kMaxBytes)
        {
            ::DeleteObject(hbm);
            return;
        }
        ::SelectObject(m_hdcCheck, hOld);
        // Drops the oldest first. The loop always ends with room, because a picture larger than
        // the whole limit was refused above.
        while (!m_kept.empty() && (m_kept.size() >= kMaxCount || m_cbKept + cb > kMaxBytes))
        {
            ::DeleteObject(m_kept.front().hbm);
            m_cbKept -= m_kept.front().cb;
            m_kept.erase(m_kept.begin());
        }
        m_kept.push_back(Kept{hbm, ds.dsBm.bmBits, ds.dsBmih.biWidth, ds.dsBmih.biHeight, ds.dsBmih.biBitCount, cb});
        m_cbKept += cb;
    }

private:
    struct Kept
    {
        HBITMAP hbm;
        void* pBits;
        LONG nWidth;
        LONG nHeight;
        WORD nBitCount;
        size_t cb;
    };

    // Room for the pictures of a style or two (each of the generated styles needs about
    // 1.3 MB in some 200 pictures).
    static const size_t kMaxBytes = 4u << 20;
    static const size_t kMaxCount = 512;

    CCriticalSection m_lock;
    std::vector<Kept> m_kept;
    size_t m_cbKept = 0;
    // Made by the first Give and then kept; used only under m_lock.
    HDC m_hdcCheck = NULL;
};

} // namespace

HBITMAP CQVTPDibPool::Take(const BITMAPINFOHEADER& header, void** ppBits)
{
    return CKeptDibs::Instance().Take(header, ppBits);
}

void CQVTPDibPool::Give(HBITMAP hbm)
{
    CKeptDibs::Instance().Give(hbm);
}
