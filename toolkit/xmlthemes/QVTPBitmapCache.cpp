// Pre-rendered renderer states, one item per size.
#include "QVTPBitmapCache.h"

#include "QVTPControlRenderer.h"
#include "QVTPRendererPictures.h"

// Renders the states of a control renderer once per size into 32-bit pictures, so that later
// painting copies a picture. Cache refuses a size it already holds, has RenderItem fill a new item
// and returns its index; CacheY does the same with the renderer's own image width. Items and Sizes
// run in parallel, so an index from FindSize or Cache names the same entry in both until Clear
// empties them. An item then paints one state whole at its cached size, or in slices whose ends
// keep their width.
void CQVTPBitmapCache::CBitmapCacheItem::Draw(CDC* pDC, CRect rect, int nState, BYTE alpha)
{
    const CSize size = Images.GetImageSize();
    Images.DrawInRect(pDC, CRect(rect.TopLeft(), size), nState, 0, 0, CRect(), alpha);
}

void CQVTPBitmapCache::CBitmapCacheItem::DrawSliced(CDC* pDC, CRect rect, int nLeft, int nRight, int nState,
                                                    BYTE alpha)
{
    const CSize size = Images.GetImageSize();
    // w and m bound what is left for the middle slice. With an image 20 wide, nLeft 4 and nRight
    // 6, the middle is 4 to 14; mirrored, the left end comes from 16 to 20, the right end from 0
    // to 6, and the middle is 6 to 16.
    int w = size.cx;
    const int hgt = size.cy;
    int m = 0; // where the middle slice starts in the image
    if (nLeft > 0)
    {
        CRect rectSource(0, 0, nLeft, hgt);
        if (Mirrored)
        {
            // The cached image is unmirrored: the left end of the mirrored part is its right end.
            rectSource = CRect(w - nLeft, 0, w, hgt);
            w -= nLeft;
        }
        else
            m = nLeft;
        Images.DrawInRect(pDC, CRect(rect.left, rect.top, rect.left + nLeft, rect.top + hgt), nState, 0, 0,
                          rectSource, alpha);
    }
    if (nRight > 0)
    {
        CRect rectSource;
        if (Mirrored)
        {
            rectSource = CRect(m, 0, m + nRight, hgt);
            m += nRight;
        }
        else
        {
            rectSource = CRect(w - nRight, 0, w, hgt);
            w -= nRight;
        }
        Images.DrawInRect(pDC, CRect(rect.right - nRight, rect.top, rect.right, rect.top + hgt), nState, 2, 0,
                          rectSource, alpha);
    }
    // Only the middle reaches down to rect.bottom; the ends keep the image height. Ends that use
    // up the whole image leave nothing to draw here.
    const CRect rectMiddle(m, 0, w, hgt);
    if (!rectMiddle.IsRectEmpty())
        Images.DrawInRect(pDC, CRect(rect.left + nLeft, rect.top, rect.right - nRight, rect.bottom), nState, 3, 3,
                          rectMiddle, alpha);
}

int CQVTPBitmapCache::FindSize(CSize size) const
{
    for (size_t i = 0; i < Sizes.size(); i++)
    {
        if (Sizes[i] == size)
            return (int)i;
    }
    return -1;
}

int CQVTPBitmapCache::Cache(CSize size, CQVTPControlRenderer& renderer)
{
    // -1 means the size is already held, not that rendering failed; FindSize gives the existing
    // index.
    if (FindSize(size) >= 0)
        return -1;
    CBitmapCacheItem* pItem = new CBitmapCacheItem;
    RenderItem(*pItem, size, renderer);
    Items.push_back(pItem);
    Sizes.push_back(size);
    return (int)Items.size() - 1;
}

int CQVTPBitmapCache::CacheY(int nHeight, CQVTPControlRenderer& renderer)
{
    return Cache(CSize(renderer.GetParams().m_rectImage.Width(), nHeight), renderer);
}

void CQVTPBitmapCache::Clear()
{
    // Must run before the items are deleted, while what was composed from them can still be
    // matched to this cache.
    QVTPForgetFinishedPictures(this); // what the looks composed of its items
    for (CBitmapCacheItem* pItem : Items)
        delete pItem;
    Items.clear();
    Sizes.clear();
}

void CQVTPBitmapCache::RenderItem(CBitmapCacheItem& item, CSize size, CQVTPControlRenderer& renderer)
{
    item.Images.ResetStrip();
    CQVTPToolBarImages& source = renderer.GetImages();
    int nCount = source.GetCount();
    if (nCount == 1)
    {
        // One picture holds the states stacked top to bottom.
        BITMAP bm = {};
        // A picture 88 high with states 22 high gives 4 states; with several pictures, each one
        // counts as a state.
        const int cyState = renderer.GetParams().m_rectImage.Height();
        if (source.GetImageWell() == NULL || ::GetObject(source.GetImageWell(), sizeof(bm), &bm) == 0 ||
            cyState <= 0)
            return;
        nCount = bm.bmHeight / cyState;
    }
    if (nCount <= 0 || size.cx <= 0 || size.cy <= 0)
        return;
    item.Images.SetImageSize(size);
    if (item.Images.GetTransparentColor() != (COLORREF)-1)
    {
        item.Images.SetTransparentColor((COLORREF)-1);
        item.Images.CreateVariant(CQVTPToolBarImages::Faded);
        item.Images.CreateVariant(CQVTPToolBarImages::Shadow);
    }

    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = size.cx;
    bmi.bmiHeader.biHeight = size.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, so a 20 by 22 picture takes exactly 1760 bytes.
    bmi.bmiHeader.biSizeImage = size.cx * size.cy * 4;
    for (int i = 0; i < nCount; i++)
    {
        void* pBits = NULL;
        HBITMAP hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        if (hbm == NULL)
            break;
        CDC dc;
        dc.CreateCompatibleDC(NULL);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
        // Cached images are stored unmirrored; the item remembers how the renderer stood.
        item.Mirrored = renderer.Mirrored;
        // The second Mirror call after drawing puts the renderer back as the caller had it.
        if (item.Mirrored)
            renderer.Mirror();
        renderer.Draw(&dc, CRect(0, 0, size.cx, size.cy), i, 255);
        if (item.Mirrored)
            renderer.Mirror();
        ::SelectObject(dc.GetSafeHdc(), hOld);
        // The bitmap has left dc by now: GDI lets a bitmap be selected into one device context at
        // a time and won't delete a selected one.
        item.Images.AppendBitmap(hbm, TRUE);
        ::DeleteObject(hbm);
    }
}
