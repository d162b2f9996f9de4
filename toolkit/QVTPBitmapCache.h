// Per-size cache of a control renderer's states drawn into 32-bit images, so that ribbon
// parts painted often at one size are blitted instead of stretched from the nine-grid.
#ifndef VORNA_TOOLKIT_QVTPBITMAPCACHE_H
#define VORNA_TOOLKIT_QVTPBITMAPCACHE_H

#include <afx.h>

#include "QVTPToolBarImages.h"

class CQVTPControlRenderer;

class CQVTPBitmapCache : public CObject
{
public:
    // One size: an image per renderer state, all of that size.
    class CBitmapCacheItem : public CObject
    {
    public:
        CBitmapCacheItem() : Mirrored(FALSE) {}
        // The state's image at the rectangle's top-left corner, at the cached size.
        void Draw(CDC* pDC, CRect rect, int nState, BYTE alpha = 255);
        // The state's image in three slices: the left and right widths in natural size at the
        // rectangle's ends, the middle stretched across the rest (ribbon parts of any width).
        void DrawSliced(CDC* pDC, CRect rect, int nLeft, int nRight, int nState, BYTE alpha = 255);

        CQVTPToolBarImages Images;
        BOOL Mirrored;
    };

    CQVTPBitmapCache() {}
    virtual ~CQVTPBitmapCache() { Clear(); }

    // Renders the renderer at the size into a new item and answers its index; -1 when an
    // item of that size exists already.
    int Cache(CSize size, CQVTPControlRenderer& renderer);
    // Cache at one state's width and the given height.
    int CacheY(int nHeight, CQVTPControlRenderer& renderer);
    int FindSize(CSize size) const;
    CBitmapCacheItem* GetItem(int nIndex) const
    {
        return nIndex >= 0 && nIndex < (int)Items.size() ? Items[nIndex] : NULL;
    }
    int GetCount() const { return (int)Items.size(); }
    void Clear();

    static void RenderItem(CBitmapCacheItem& item, CSize size, CQVTPControlRenderer& renderer);

private:
    CQVTPBitmapCache(const CQVTPBitmapCache&) = delete;
    CQVTPBitmapCache& operator=(const CQVTPBitmapCache&) = delete;

    std::vector<CBitmapCacheItem*> Items;
    std::vector<CSize> Sizes;
};

#endif  // VORNA_TOOLKIT_QVTPBITMAPCACHE_H
