// The parameter record and the loading of the themes' image-based painter.
#include "QVTPControlRenderer.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPRendererPictures.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

// Draws control backgrounds from pictures by the nine-grid: an interior, four sides and four
// corners, each cut from the image of the wanted state. Create takes a parameter record, loads its
// bitmap and fills in the rectangles left out; Draw and its helpers then work from that record.
// Opaque drawings go through a process-wide cache of finished pictures keyed by the renderer's
// address, so CleanUp, SmoothResize, ScaleByDPI and OnSysColorChange drop those pictures before
// they touch the bitmap. The shadow renderer generates its own picture and draws a frame without a
// top edge.
CQVTPControlRendererParams::CQVTPControlRendererParams()
{
    Reset();
}

// The bitmap handle is forgotten, not deleted, because the record does not own it. Colours of -1
// switch recolouring off, and null side and interior rectangles tell Create to derive them.
void CQVTPControlRendererParams::Reset()
{
    m_uiBmpResID = 0;
    m_strBmpResID.Empty();
    m_hBitmap = NULL;
    m_rectImage.SetRectEmpty();
    m_rectCorners.SetRectEmpty();
    m_rectSides.SetRectEmpty();
    m_rectInter.SetRectEmpty();
    m_clrTransparent = kNoTransparentColor;
    m_bPreMultiplyCheck = TRUE;
    m_bMapTo3DColors = FALSE;
    m_clrBase = m_clrTarget = (COLORREF)-1;
}

// Delegating to the default constructor gives the fields without a parameter, such as the
// recolouring pair, their Reset values.
CQVTPControlRendererParams::CQVTPControlRendererParams(HBITMAP hBitmap, COLORREF clrTransparent,
                                                       const CRect& rectImage, const CRect& rectCorners,
                                                       const CRect& rectSides, const CRect& rectInter,
                                                       BOOL bPreMultiplyCheck)
    : CQVTPControlRendererParams()
{
    m_hBitmap = hBitmap;
    m_clrTransparent = clrTransparent;
    m_rectImage = rectImage;
    m_rectCorners = rectCorners;
    m_rectSides = rectSides;
    m_rectInter = rectInter;
    m_bPreMultiplyCheck = bPreMultiplyCheck;
}

CQVTPControlRendererParams::CQVTPControlRendererParams(LPCTSTR lpszResourceName, const CRect& rectImage,
                                                       const CRect& rectCorners, const CRect& rectSides,
                                                       const CRect& rectInter)
    : CQVTPControlRendererParams()
{
    SetResourceName(lpszResourceName);
    m_rectImage = rectImage;
    m_rectCorners = rectCorners;
    m_rectSides = rectSides;
    m_rectInter = rectInter;
}

// A string result points into m_strBmpResID, so it is good only until the record changes. With
// neither a name nor a number set, the result is NULL.
LPCTSTR CQVTPControlRendererParams::GetResourceName() const
{
    return m_strBmpResID.IsEmpty() ? MAKEINTRESOURCE(m_uiBmpResID) : m_strBmpResID.GetString();
}

// Keeps at most one of number and string set, which GetResourceName relies on.
void CQVTPControlRendererParams::SetResourceName(LPCTSTR lpszName)
{
    if (lpszName == NULL)
    {
        m_uiBmpResID = 0;
        m_strBmpResID.Empty();
    }
    else if (IS_INTRESOURCE(lpszName))
    {
        // A pointer made by MAKEINTRESOURCE is a number in disguise and must not be read as a
        // string: MAKEINTRESOURCE(130) is stored as 130.
        m_uiBmpResID = (UINT)(UINT_PTR)lpszName;
        m_strBmpResID.Empty();
    }
    else
    {
        m_uiBmpResID = 0;
        m_strBmpResID = lpszName;
    }
}

// Create recolours only when both colours differ from -1.
void CQVTPControlRendererParams::SetRecolorColors(COLORREF clrBase, COLORREF clrTarget)
{
    m_clrBase = clrBase;
    m_clrTarget = clrTarget;
}

// Copies field by field, so a new field has to be added here as well as in Reset. Both records
// then name the same bitmap handle.
void CQVTPControlRendererParams::CopyFrom(const CQVTPControlRendererParams& src)
{
    if (this == &src)
        return;
    m_uiBmpResID = src.m_uiBmpResID;
    m_strBmpResID = src.m_strBmpResID;
    m_hBitmap = src.m_hBitmap;
    m_rectImage = src.m_rectImage;
    m_rectCorners = src.m_rectCorners;
    m_rectSides = src.m_rectSides;
    m_rectInter = src.m_rectInter;
    m_clrTransparent = src.m_clrTransparent;
    m_bPreMultiplyCheck = src.m_bPreMultiplyCheck;
    m_bMapTo3DColors = src.m_bMapTo3DColors;
    m_clrBase = src.m_clrBase;
    m_clrTarget = src.m_clrTarget;
}

// ---- finished pictures ------------------------------------------------------------------------

namespace
{
// The pictures of every owner (a renderer, a look's cache), by owner. A picture is drawn twice,
// over black and over white, so that what any drawing leaves (blended, stretched or keyed by a
// transparent colour) becomes one premultiplied image whose alpha is what the two differ by.
class CRendererPictures
{
public:
    static CRendererPictures& Instance()
    {
        static CRendererPictures* s_pInstance = new CRendererPictures; // outlives every renderer
        return *s_pInstance;
    }

    // Draws the owner's picture of the rectangle's size and the variant, made by render first
    // when there is none; FALSE when no picture can be made (the caller draws as usual).
    BOOL Draw(const void* pOwner, DWORD_PTR nVariant, HBITMAP hbmSource, CDC* pDC, const CRect& rect,
              const std::function<void(CDC*, const CRect&)>& render)
    {
        // An owner seen for the first time gets an empty entry here.
        Entry& entry = m_entries[pOwner];
        // ForgetAll only raises the generation; an owner's outdated pictures are deleted here, at
        // its next drawing.
        if (entry.nGeneration != m_nGeneration)
        {
            entry.Clear();
            entry.nGeneration = m_nGeneration;
        }
        const CSize size = rect.Size();
        Picture* pPicture = NULL;
        for (Picture& picture : entry.pictures)
            if (picture.size == size && picture.nVariant == nVariant && picture.hbmSource == hbmSource)
                pPicture = &picture;
        if (pPicture == NULL)
        {
            const HBITMAP hbm = Make(size, render);
            // A failure stores nothing, so the next drawing tries again.
            if (hbm == NULL)
                return FALSE;
            // The oldest picture by creation goes first, however recently it was used. Its bitmap
            // is deleted by hand because Picture has no destructor.
            if (entry.pictures.size() >= kMaxPerOwner)
            {
                ::DeleteObject(entry.pictures.front().hbm);
                entry.pictures.erase(entry.pictures.begin());
            }
            entry.pictures.push_back(Picture{size, nVariant, hbmSource, hbm});
            // The pointer is taken after push_back, which may move the vector's contents.
            pPicture = &entry.pictures.back();
        }
        if (m_hdc == NULL)
            m_hdc = ::CreateCompatibleDC(NULL);
        const HGDIOBJ hOld = ::SelectObject(m_hdc, pPicture->hbm);
        // AC_SRC_ALPHA expects colours already multiplied by their alpha, which is the form Make
        // produces; the constant 255 adds no further fading.
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        const BOOL bDrawn = ::AlphaBlend(pDC->GetSafeHdc(), rect.left, rect.top, size.cx, size.cy, m_hdc, 0, 0,
                                         size.cx, size.cy, blend);
        ::SelectObject(m_hdc, hOld);
        return bDrawn;
    }

    // Must run before an owner goes away: a new object could get the same address and would then
    // be drawn with the old one's pictures.
    void Forget(const void* pOwner)
    {
        auto it = m_entries.find(pOwner);
        if (it == m_entries.end())
            return;
        it->second.Clear();
        m_entries.erase(it);
    }

    void ForgetAll() { m_nGeneration++; }

    // Pictures are kept for items up to this many pixels, this many sizes and variants an owner.
    static const int kMaxPixels = 256 * 256;
    // At both limits one owner holds 24 pictures of 65,536 pixels at 4 bytes each, which is 6 MB.
    static const size_t kMaxPerOwner = 24;

private:
    // A plain record whose copies share hbm, so deletion is left to Entry::Clear and to the
    // eviction in Draw. hbmSource is only compared.
    struct Picture
    {
        CSize size;
        DWORD_PTR nVariant;
        HBITMAP hbmSource;
        HBITMAP hbm;
    };
    // Has no destructor that frees bitmaps: call Clear before erasing an entry, or its GDI handles
    // leak.
    struct Entry
    {
        unsigned nGeneration = 0;
        std::vector<Picture> pictures;
        void Clear()
        {
            for (const Picture& picture : pictures)
                ::DeleteObject(picture.hbm);
            pictures.clear();
        }
    };

    // Returns a bitmap the caller must delete, filled with one colour; the address in ppBits is
    // good as long as that bitmap exists.
    static HBITMAP NewSurface(CSize size, DWORD dwFill, DWORD** ppBits)
    {
        HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(size.cx, -size.cy), (LPVOID*)ppBits); // top-down
        if (hbm != NULL && *ppBits != NULL)
            std::fill(*ppBits, *ppBits + size.cx * size.cy, dwFill);
        return hbm;
    }

    // Runs render once over black and once over white, so render must draw the same both times.
    // GdiFlush comes before the pixels are read because GDI may still hold batched calls. The
    // black surface is reused for the result and belongs to the caller; the white one is deleted.
    static HBITMAP Make(CSize size, const std::function<void(CDC*, const CRect&)>& render)
    {
        DWORD *pBlack = NULL, *pWhite = NULL;
        HBITMAP hbmBlack = NewSurface(size, 0xFF000000, &pBlack);
        HBITMAP hbmWhite = NewSurface(size, 0xFFFFFFFF, &pWhite);
        if (hbmBlack == NULL || hbmWhite == NULL)
        {
            if (hbmBlack != NULL)
                ::DeleteObject(hbmBlack);
            if (hbmWhite != NULL)
                ::DeleteObject(hbmWhite);
            return NULL;
        }
        CDC dc;
        dc.CreateCompatibleDC(NULL);
        for (HBITMAP hbm : {hbmBlack, hbmWhite})
        {
            const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
            render(&dc, CRect(CPoint(0, 0), size));
            ::SelectObject(dc.GetSafeHdc(), hOld);
        }
        ::GdiFlush();
        for (int i = 0; i < size.cx * size.cy; i++)
        {
            // An untouched pixel is 0 on black and 255 on white, which gives cover 0; an opaque
            // one is equal on both, which gives 255. Grey 200 at alpha 128 leaves about 100 and
            // 227: the difference of 127 gives cover 128, and 100 is already the premultiplied
            // colour.
            const DWORD b = pBlack[i], w = pWhite[i];
            int nCover = 255;
            // The channel that differs most decides the cover. The top byte is left out because
            // GDI drawing does not keep it meaningful.
            for (int shift : {0, 8, 16})
                nCover = std::min(nCover, 255 - (int)(((w >> shift) & 0xFF) - ((b >> shift) & 0xFF)));
            nCover = std::max(0, nCover);
            DWORD v = (DWORD)nCover << 24;
            // A premultiplied colour may not exceed its alpha, which rounding in render could
            // otherwise cause.
            for (int shift : {0, 8, 16})
                v |= (DWORD)std::min<int>(nCover, (b >> shift) & 0xFF) << shift;
            pBlack[i] = v;
        }
        ::DeleteObject(hbmWhite);
        return hbmBlack;
    }

    std::unordered_map<const void*, Entry> m_entries;
    unsigned m_nGeneration = 0;
    HDC m_hdc = NULL;
};
} // namespace

// Affects every owner at once; the bitmaps themselves are freed when an owner next draws or is
// forgotten.
void QVTPForgetRendererPictures()
{
    CRendererPictures::Instance().ForgetAll();
}

// On FALSE nothing usable was drawn and the caller has to draw by itself. Printing, glass,
// mirrored layouts, other kinds of DC and pictures above the pixel limit are turned down before
// the cache is asked.
BOOL QVTPDrawFinishedPicture(const void* pOwner, DWORD_PTR nVariant, HBITMAP hbmSource, CDC* pDC, const CRect& rect,
                             const std::function<void(CDC*, const CRect&)>& render)
{
    // Only an opaque drawing on a screen or memory surface as it stands is kept.
    const HDC hdc = pDC != NULL ? pDC->GetSafeHdc() : NULL;
    // Widened before multiplying, so the product of two large sides cannot overflow an int.
    const LONGLONG nPixels = (LONGLONG)rect.Width() * rect.Height();
    if (hdc == NULL || hbmSource == NULL || nPixels <= 0 || nPixels > CRendererPictures::kMaxPixels ||
        qvtpGlobalData.IsDrawOnGlass || pDC->IsPrinting() || ::GetLayout(hdc) != 0 ||
        (::GetObjectType(hdc) != OBJ_MEMDC && ::GetObjectType(hdc) != OBJ_DC))
        return FALSE;
    return CRendererPictures::Instance().Draw(pOwner, nVariant, hbmSource, pDC, rect, render);
}

// An owner that draws through QVTPDrawFinishedPicture calls this when its look changes and before
// it is destroyed.
void QVTPForgetFinishedPictures(const void* pOwner)
{
    CRendererPictures::Instance().Forget(pOwner);
}

IMPLEMENT_DYNCREATE(CQVTPControlRenderer, CObject)

CQVTPControlRenderer::CQVTPControlRenderer() : Mirrored(FALSE), Scaled(FALSE), m_nStates(0)
{
}

// The finished pictures are keyed by this address, so they have to go with the object.
CQVTPControlRenderer::~CQVTPControlRenderer()
{
    CQVTPControlRenderer::CleanUp();
}

// Brings the renderer back to the empty state that Create starts from.
void CQVTPControlRenderer::CleanUp()
{
    QVTPForgetFinishedPictures(this);
    m_Bitmap.ResetStrip();
    // A change of the transparent colour is followed by making variants 0 and 1 again, here as in
    // ApplyTransparentColor; keep the three calls together.
    if (m_Bitmap.GetTransparentColor() != (COLORREF)-1)
    {
        m_Bitmap.SetTransparentColor((COLORREF)-1);
        m_Bitmap.CreateVariant(0);
        m_Bitmap.CreateVariant(1);
    }
    m_Params.Reset();
    m_nStates = 0;
    Mirrored = FALSE;
}

// Both -1 and 0xFF000000 count as no transparent colour. A colour already set is left alone, which
// saves making the variants again.
void CQVTPControlRenderer::ApplyTransparentColor()
{
    if (m_Params.m_clrTransparent != (COLORREF)-1 && m_Params.m_clrTransparent != 0xFF000000 &&
        m_Params.m_clrTransparent != m_Bitmap.GetTransparentColor())
    {
        m_Bitmap.SetTransparentColor(m_Params.m_clrTransparent);
        m_Bitmap.CreateVariant(0);
        m_Bitmap.CreateVariant(1);
    }
}

// An empty record succeeds and leaves a renderer without a picture; FALSE means the bitmap could
// not be added or loaded. Do not pass the renderer's own m_Params, because CleanUp resets it
// before the copy is made.
BOOL CQVTPControlRenderer::Create(const CQVTPControlRendererParams& params, BOOL bFlipVert)
{
    CleanUp();
    m_Params = params;
    if (m_Params.m_hBitmap == NULL && m_Params.m_uiBmpResID == 0 && m_Params.m_strBmpResID.IsEmpty())
        return TRUE; // an empty renderer
    // The image size and the flags are set before the bitmap is added, the same order as in
    // SmoothResize and CreateShadow.
    m_Bitmap.SetImageSize(m_Params.m_rectImage.Size());
    m_Bitmap.SetPremultiplyCheck(m_Params.m_bPreMultiplyCheck);
    m_Bitmap.SetMapTo3D(m_Params.m_bMapTo3DColors);
    // A bitmap handle wins over a resource name when the record has both.
    if (m_Params.m_hBitmap != NULL)
    {
        if (m_Bitmap.AppendBitmap(m_Params.m_hBitmap, TRUE) < 0)
            return FALSE;
    }
    else if (!m_Bitmap.Load(m_Params.GetResourceName()))
        return FALSE;
    if (bFlipVert)
        m_Bitmap.FlipImagesVert();
    ApplyTransparentColor();
    if (m_Params.m_clrBase != (COLORREF)-1 && m_Params.m_clrTarget != (COLORREF)-1)
        m_Bitmap.RecolorByHLS(m_Params.m_clrBase, m_Params.m_clrTarget);
    // In a right-to-left layout only 32-bit pictures without a transparent colour are mirrored.
    if (CQVTPToolBarImages::s_bRightToLeft && m_Bitmap.GetImageWell() != NULL &&
        (m_Params.m_clrTransparent == (COLORREF)-1 || m_Params.m_clrTransparent == 0xFF000000) &&
        m_Bitmap.GetBitsPerPixel() == 32)
        Mirror();
    CQVTPControlRendererParams& p = m_Params;
    // m_rectCorners and m_rectSides hold four thicknesses, not a position. All zeros means the
    // sides were not given, so they get the corners' thicknesses.
    if (p.m_rectSides.IsRectNull())
        p.m_rectSides = p.m_rectCorners;
    const CSize size = p.m_rectImage.Size();
    // The interior is what the corners leave: a 20 x 22 image with corners of 3 gives (3, 3, 17,
    // 19).
    if (p.m_rectInter.IsRectNull())
        p.m_rectInter.SetRect(p.m_rectCorners.left, p.m_rectCorners.top, size.cx - p.m_rectCorners.right,
                              size.cy - p.m_rectCorners.bottom);
    // The pictures were flipped above, so the record has to follow, after the defaults are filled
    // in so that they are turned over too.
    if (bFlipVert)
    {
        std::swap(p.m_rectCorners.top, p.m_rectCorners.bottom);
        std::swap(p.m_rectSides.top, p.m_rectSides.bottom);
        // Measured from the other edge: in a 22 high image an interior from 3 to 17 becomes 5 to
        // 19. The new top is held back because the new bottom still needs the old one.
        const int top = size.cy - p.m_rectInter.bottom;
        p.m_rectInter.bottom = size.cy - p.m_rectInter.top;
        p.m_rectInter.top = top;
    }
    // One picture holds its states stacked in image-rectangle high rows.
    BITMAP bm = {};
    if (m_Bitmap.GetImageWell() != NULL)
        ::GetObject(m_Bitmap.GetImageWell(), sizeof(bm), &bm);
    // A bitmap 66 high with 22 high images holds 3 states; one lower than an image still counts as
    // 1. With several pictures each one is a state.
    m_nStates = m_Bitmap.GetCount() == 1 && size.cy > 0 ? std::max(1, (int)(bm.bmHeight / size.cy))
                                                      : m_Bitmap.GetCount();
    return TRUE;
}

// Gives the source rectangle of a state and may change nIndex, so call it before passing the index
// on. With one picture and 22 high images, state 2 lies 44 pixels down and nIndex becomes 0, the
// only picture there is; with several pictures the index itself selects the state.
CRect CQVTPControlRenderer::StateImageRect(UINT& nIndex) const
{
    CRect r = m_Params.m_rectImage;
    if (m_Bitmap.GetCount() == 1)
    {
        // One picture: the states are stacked inside it.
        r.OffsetRect(0, (int)nIndex * m_Params.m_rectImage.Height());
        nIndex = 0;
    }
    return r;
}

void CQVTPControlRenderer::Draw(CDC* pDC, CRect rect, UINT nIndex, BYTE alpha)
{
    // The nine-grid piece by piece.
    auto drawPieces = [this](CDC* pDCTo, const CRect& rectTo, UINT nState, BYTE nAlpha) {
        const CRect& s = m_Params.m_rectSides;
        // The interior is bounded by the sides, not the corners, and is drawn first so that the
        // frame lies over it.
        FillInteriorDefault(pDCTo,
                            CRect(rectTo.left + s.left, rectTo.top + s.top, rectTo.right - s.right,
                                  rectTo.bottom - s.bottom),
                            nState, nAlpha);
        DrawFrame(pDCTo, rectTo, nState, nAlpha);
    };
    // An opaque drawing of a plain renderer is kept as a picture, by state and mirroring.
    if (alpha == 255 && GetRuntimeClass() == RUNTIME_CLASS(CQVTPControlRenderer))
    {
        auto render = [&drawPieces, nIndex](CDC* pDCPicture, const CRect& rectPicture) {
            drawPieces(pDCPicture, rectPicture, nIndex, 255);
        };
        // The lowest bit is the mirroring and the rest is the state: state 2 gives 4, or 5 when
        // mirrored.
        const DWORD_PTR nVariant = ((DWORD_PTR)nIndex << 1) | (Mirrored ? 1 : 0);
        if (QVTPDrawFinishedPicture(this, nVariant, m_Bitmap.GetImageWell(), pDC, rect, render))
            return;
    }
    drawPieces(pDC, rect, nIndex, alpha);
}

// DrawFrame passes 0 and 2 for a piece held at the near or far edge, and 3 for a direction in
// which it fills its target.
void CQVTPControlRenderer::DrawPiece(CDC* pDC, const CRect& rectDest, UINT nIndex, int nHorz, int nVert, CRect rectSrc,
                                     BYTE alpha)
{
    m_Bitmap.DrawInRect(pDC, rectDest, nIndex, nHorz, nVert, rectSrc, alpha);
}

// Draws sides and corners but no interior. Sides run between the corners, so their length comes
// from m_rectCorners and their thickness from m_rectSides; a piece with zero thickness is skipped.
void CQVTPControlRenderer::DrawFrame(CDC* pDC, CRect d, UINT nIndex, BYTE alpha)
{
    const CRect r = StateImageRect(nIndex);
    const CRect& c = m_Params.m_rectCorners;
    const CRect& s = m_Params.m_rectSides;
    const int innerWidth = (d.right - c.right) - (d.left + c.left);
    const int innerHeight = (d.bottom - c.bottom) - (d.top + c.top);
    // Gives up only when there is no room between the corners in either direction; with room in
    // one, the corners are still drawn.
    if (innerWidth <= 0 && innerHeight < 1)
        return;
    // Mirrored pictures: each piece comes from the opposite side.
    auto leftPiece = [&](int w) { return Mirrored ? CRect(r.right - w, 0, r.right, 0) : CRect(r.left, 0, r.left + w, 0); };
    // Both helpers give a horizontal extent only; the calls below fill in top and bottom.
    auto rightPiece = [&](int w) { return Mirrored ? CRect(r.left, 0, r.left + w, 0) : CRect(r.right - w, 0, r.right, 0); };
    // In a mirrored picture the corner widths change places: a 20 wide image with corners of 3 and
    // 5 has its middle at 3 to 15, and at 5 to 17 when mirrored.
    const int midLeft = Mirrored ? r.left + c.right : r.left + c.left;
    const int midRight = Mirrored ? r.right - c.left : r.right - c.right;
    if (innerHeight > 0)
    {
        if (s.left > 0)
        {
            CRect src = leftPiece(s.left);
            DrawPiece(pDC, CRect(d.left, d.top + c.top, d.left + s.left, d.bottom - c.bottom), nIndex, 0, 3,
                      CRect(src.left, r.top + c.top, src.right, r.bottom - c.bottom), alpha);
        }
        if (s.right > 0)
        {
            CRect src = rightPiece(s.right);
            DrawPiece(pDC, CRect(d.right - s.right, d.top + c.top, d.right, d.bottom - c.bottom), nIndex, 2, 3,
                      CRect(src.left, r.top + c.top, src.right, r.bottom - c.bottom), alpha);
        }
    }
    if (innerWidth > 0)
    {
        if (s.top > 0)
            DrawPiece(pDC, CRect(d.left + c.left, d.top, d.right - c.right, d.top + s.top), nIndex, 3, 0,
                      CRect(midLeft, r.top, midRight, r.top + s.top), alpha);
        if (s.bottom > 0)
            DrawPiece(pDC, CRect(d.left + c.left, d.bottom - s.bottom, d.right - c.right, d.bottom), nIndex, 3, 2,
                      CRect(midLeft, r.bottom - s.bottom, midRight, r.bottom), alpha);
    }
    // Corners get the whole target rectangle, and the alignment pair picks the corner of it they
    // go to.
    if (c.left > 0 && c.top > 0)
    {
        CRect src = leftPiece(c.left);
        DrawPiece(pDC, d, nIndex, 0, 0, CRect(src.left, r.top, src.right, r.top + c.top), alpha);
    }
    if (c.right > 0 && c.top > 0)
    {
        CRect src = rightPiece(c.right);
        DrawPiece(pDC, d, nIndex, 2, 0, CRect(src.left, r.top, src.right, r.top + c.top), alpha);
    }
    if (c.left > 0 && c.bottom > 0)
    {
        CRect src = leftPiece(c.left);
        DrawPiece(pDC, d, nIndex, 0, 2, CRect(src.left, r.bottom - c.bottom, src.right, r.bottom), alpha);
    }
    if (c.right > 0 && c.bottom > 0)
    {
        CRect src = rightPiece(c.right);
        DrawPiece(pDC, d, nIndex, 2, 2, CRect(src.left, r.bottom - c.bottom, src.right, r.bottom), alpha);
    }
}

// Without an interior rectangle nothing is drawn.
void CQVTPControlRenderer::FillInterior(CDC* pDC, CRect rect, int nHorz, int nVert, UINT nIndex, BYTE alpha)
{
    CRect inter = m_Params.m_rectInter;
    if (inter.IsRectEmpty())
        return;
    if (Mirrored)
    {
        const int w = inter.Width();
        // Measured from the other edge when mirrored: 3 to 15 in a 20 wide image becomes 5 to 17.
        inter.left = m_Params.m_rectImage.Width() - inter.right;
        inter.right = inter.left + w;
    }
    const CRect r = StateImageRect(nIndex);
    // m_rectInter is relative to the image, so it is moved to where the state's image lies in the
    // strip.
    inter.OffsetRect(r.left, r.top);
    DrawPiece(pDC, rect, nIndex, nHorz, nVert, inter, alpha);
}

void CQVTPControlRenderer::FillInteriorDefault(CDC* pDC, CRect rect, UINT nIndex, BYTE alpha)
{
    FillInterior(pDC, rect, 3, 3, nIndex, alpha);
}

// Pictures finished with the old colours would otherwise go on being drawn after the strip is
// reloaded.
void CQVTPControlRenderer::OnSysColorChange()
{
    QVTPForgetFinishedPictures(this);
    if (m_Bitmap.GetImageWell() != NULL)
        m_Bitmap.ReloadFromSources();
}

// The flag changes only if the flip worked, so it keeps telling how the strip stands. Finished
// pictures may stay, because Draw puts Mirrored into their key.
BOOL CQVTPControlRenderer::Mirror()
{
    if (!m_Bitmap.FlipImagesHorz())
        return FALSE;
    Mirrored = !Mirrored;
    return TRUE;
}

namespace
{
// Turned clockwise, the old bottom becomes the left, the left the top, the top the right and the
// right the bottom. Thicknesses are right as they come out; real rectangles can come out with
// their edges reversed and need NormalizeRect.
CRect TurnRect(const CRect& r, BOOL bClockwise)
{
    return bClockwise ? CRect(r.bottom, r.left, r.top, r.right) : CRect(r.top, r.right, r.bottom, r.left);
}
} // namespace

// Turns the strip and its geometry by a quarter turn and does not change its scale. Without a
// strip, or when the new bitmap cannot be made, the record stays as it was.
void CQVTPControlRenderer::SmoothResize(BOOL bClockwise)
{
    QVTPForgetFinishedPictures(this);
    HBITMAP hbmSrc = m_Bitmap.GetImageWell();
    if (hbmSrc == NULL)
        return;
    BITMAP bm = {};
    ::GetObject(hbmSrc, sizeof(bm), &bm);
    LPVOID pBits = NULL;
    // Width and height change places in the turned copy.
    HBITMAP hbmNew = CQVTPDrawManager::CreateDib32(CSize(bm.bmHeight, bm.bmWidth), &pBits);
    if (hbmNew == NULL)
        return;
    {
        // Pixel by pixel through two DCs: the source strip and the turned copy.
        HDC hdcSrc = ::CreateCompatibleDC(NULL);
        HDC hdcDst = ::CreateCompatibleDC(NULL);
        HGDIOBJ oldSrc = ::SelectObject(hdcSrc, hbmSrc);
        HGDIOBJ oldDst = ::SelectObject(hdcDst, hbmNew);
        LPVOID pSrcBits = NULL;
        // A 32-bit copy lets the loop read one DWORD per pixel whatever the depth of the strip.
        HBITMAP hbmSrc32 = CQVTPDrawManager::CreateDib32(CSize(bm.bmWidth, bm.bmHeight), &pSrcBits);
        HDC hdc32 = ::CreateCompatibleDC(NULL);
        HGDIOBJ old32 = ::SelectObject(hdc32, hbmSrc32);
        ::BitBlt(hdc32, 0, 0, bm.bmWidth, bm.bmHeight, hdcSrc, 0, 0, SRCCOPY);
        ::GdiFlush();
        const DWORD* src = static_cast<const DWORD*>(pSrcBits);
        DWORD* dst = static_cast<DWORD*>(pBits);
        const int w = bm.bmWidth, h = bm.bmHeight;
        // Both DIBs are bottom-up; work in top-down coordinates.
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
            {
                // In a strip 4 wide and 2 high, the top left pixel is src[4], as the lower row is
                // stored first. Clockwise it goes to column 1, row 0 of the 2 x 4 result, which is
                // dst[7].
                const DWORD px = src[(h - 1 - y) * w + x];
                const int nx = bClockwise ? h - 1 - y : y;
                const int ny = bClockwise ? x : w - 1 - x;
                dst[(w - 1 - ny) * h + nx] = px;
            }
        ::SelectObject(hdc32, old32);
        ::DeleteDC(hdc32);
        ::DeleteObject(hbmSrc32);
        ::SelectObject(hdcSrc, oldSrc);
        ::SelectObject(hdcDst, oldDst);
        ::DeleteDC(hdcSrc);
        ::DeleteDC(hdcDst);
    }
    CQVTPControlRendererParams& p = m_Params;
    p.m_rectImage = TurnRect(p.m_rectImage, bClockwise);
    p.m_rectImage.NormalizeRect();
    // Corners and sides are not normalized: thicknesses of 1, 2, 3, 4 turn into 4, 1, 2, 3, and
    // normalizing would swap the 4 and the 2.
    p.m_rectCorners = TurnRect(p.m_rectCorners, bClockwise);
    p.m_rectSides = TurnRect(p.m_rectSides, bClockwise);
    p.m_rectInter = TurnRect(p.m_rectInter, bClockwise);
    p.m_rectInter.NormalizeRect();
    // The old strip can be dropped only now that its pixels have been copied out.
    m_Bitmap.ResetStrip();
    m_Bitmap.SetImageSize(p.m_rectImage.Size());
    m_Bitmap.SetPremultiplyCheck(p.m_bPreMultiplyCheck);
    m_Bitmap.SetMapTo3D(p.m_bMapTo3DColors);
    ApplyTransparentColor();
    m_Bitmap.AppendBitmap(hbmNew, TRUE);
    ::DeleteObject(hbmNew);
}

// The target is emptied first, so a failed clone leaves it empty rather than with its old look.
// Copying onto itself is refused because that would empty the source.
BOOL CQVTPControlRenderer::CopyTo(CQVTPControlRenderer& dest)
{
    if (&dest == this)
        return FALSE;
    dest.CleanUp();
    if (!m_Bitmap.CloneInto(dest.m_Bitmap))
        return FALSE;
    dest.m_Params = m_Params;
    dest.Mirrored = Mirrored;
    dest.m_nStates = m_nStates;
    return TRUE;
}

// Only enlarges: a factor of 1.0 or less, or a failed resampling, returns FALSE with the
// rectangles unchanged.
BOOL CQVTPControlRenderer::ScaleByDPI(double dblScale)
{
    QVTPForgetFinishedPictures(this);
    if (dblScale <= 1.0 || !m_Bitmap.ResampleStrip(dblScale))
        return FALSE;
    // The size is rounded by itself, so equal sizes stay equal wherever they lie. At 1.5, 3 to 8
    // becomes 5 to 13, with a width of 8; rounding the right edge alone would give 12.
    auto scale = [dblScale](CRect& r) {
        const int w = r.Width(), h = r.Height();
        r.left = (int)(r.left * dblScale + 0.5);
        r.top = (int)(r.top * dblScale + 0.5);
        r.right = r.left + (int)(w * dblScale + 0.5);
        r.bottom = r.top + (int)(h * dblScale + 0.5);
    };
    scale(m_Params.m_rectImage);
    scale(m_Params.m_rectInter);
    Scaled = TRUE;
    return TRUE;
}

// ---- shadow renderer -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVTPShadowRenderer, CQVTPControlRenderer)

CQVTPShadowRenderer::CQVTPShadowRenderer() : m_nDepth(0), m_clrBase(0), m_nMinBrightness(0), m_nMaxBrightness(100)
{
}

BOOL CQVTPShadowRenderer::CreateShadow(int nDepth, COLORREF clrBase, int nMinBrightness, int nMaxBrightness,
                                       BOOL bMirror, double dblSharpness, double dblColorScale)
{
    // With a picture present and the same depth, colour and brightness limits, the existing shadow
    // is kept.
    if (m_Bitmap.GetImageWell() != NULL && nDepth == m_nDepth && clrBase == m_clrBase &&
        nMinBrightness == m_nMinBrightness && nMaxBrightness == m_nMaxBrightness)
        return TRUE;
    // Comes before the test for zero, so asking for depth 0 removes the present shadow and returns
    // FALSE.
    CleanUp();
    if (nDepth == 0 || nMaxBrightness == 0)
        return FALSE;
    m_nDepth = nDepth;
    m_clrBase = clrBase;
    m_nMinBrightness = nMinBrightness;
    m_nMaxBrightness = nMaxBrightness;
    // A base colour of -1 stands for the bar face colour at the time of the call.
    const COLORREF clr = clrBase == (COLORREF)-1 ? qvtpGlobalData.ColorBarFace : clrBase;
    HBITMAP hbm = CQVTPDrawManager::CreateShadowKernel(nDepth, clr, nMinBrightness, nMaxBrightness, dblSharpness,
                                                       dblColorScale);
    if (hbm == NULL)
        return FALSE;
    // The corners are at least 2 pixels, and one middle pixel lies between them: depth 4 gives a 9
    // x 9 picture, depth 1 a 5 x 5 one.
    const int m = std::max(nDepth, 2);
    const int g = 2 * m + 1;
    // The kernel is at least 7 pixels across: a shallower shadow keeps its centred g x g part,
    // so the picture still falls off from its middle.
    BITMAP bm = {};
    ::GetObject(hbm, sizeof(bm), &bm);
    if (bm.bmWidth > g || bm.bmHeight > g)
    {
        LPVOID pBits = NULL;
        HBITMAP hbmCut = CQVTPDrawManager::CreateDib32(CSize(g, g), &pBits);
        if (hbmCut != NULL && bm.bmBits != NULL && pBits != NULL)
        {
            const DWORD* src = static_cast<const DWORD*>(bm.bmBits);
            DWORD* dst = static_cast<DWORD*>(pBits);
            // A 7 pixel kernel cut to 5 loses one pixel on each edge.
            const int x0 = (bm.bmWidth - g) / 2, y0 = (bm.bmHeight - g) / 2;
            for (int y = 0; y < g; y++)
                for (int x = 0; x < g; x++)
                    dst[y * g + x] = src[(y + y0) * bm.bmWidth + x + x0];
        }
        ::DeleteObject(hbm);
        // The kernel is already deleted here, so a cut that could not be made ends the call with
        // nothing left to free.
        hbm = hbmCut;
        if (hbm == NULL)
            return FALSE;
    }
    m_Params.m_rectImage.SetRect(0, 0, g, g);
    m_Params.m_rectCorners.SetRect(m, m, m, m);
    m_Params.m_rectSides.SetRect(m, m, m, m);
    // The interior is the single middle pixel, for depth 4 the one at (4, 4).
    m_Params.m_rectInter.SetRect(m, m, m + 1, m + 1);
    m_Bitmap.SetImageSize(CSize(g, g));
    m_Bitmap.SetPremultiplyCheck(m_Params.m_bPreMultiplyCheck);
    m_Bitmap.SetMapTo3D(FALSE);
    m_Bitmap.AppendBitmap(hbm, TRUE);
    ::DeleteObject(hbm);
    if (bMirror && CQVTPToolBarImages::s_bRightToLeft && m_Bitmap.GetImageWell() != NULL)
        Mirror();
    m_nStates = m_Bitmap.GetCount();
    return m_Bitmap.GetCount() == 1;
}

// Goes straight to DrawShadow, so a shadow is composed at each drawing and not kept as a finished
// picture.
void CQVTPShadowRenderer::Draw(CDC* pDC, CRect rect, UINT nIndex, BYTE alpha)
{
    DrawShadow(pDC, rect, nIndex, alpha);
}

void CQVTPShadowRenderer::DrawShadow(CDC* pDC, CRect rect, UINT nIndex, BYTE alpha)
{
    const CRect& s = m_Params.m_rectSides;
    // True for an alpha of 128 or more; a fainter shadow gets its frame only.
    if (alpha & 0x80)
    {
        // The square touches the bottom corner piece from inside: in a 100 x 50 rectangle with
        // sides of 4 it is (92, 42, 96, 46), or 4 to 8 across in a right-to-left layout.
        const CRect square = CQVTPToolBarImages::s_bRightToLeft
                                 ? CRect(rect.left + s.left, rect.bottom - 2 * s.bottom, rect.left + 2 * s.left,
                                         rect.bottom - s.bottom)
                                 : CRect(rect.right - 2 * s.right, rect.bottom - 2 * s.bottom, rect.right - s.right,
                                         rect.bottom - s.bottom);
        m_Bitmap.DrawInRect(pDC, square, nIndex, 3, 3, m_Params.m_rectInter, alpha);
    }
    DrawFrame(pDC, rect, nIndex, alpha);
}

// Draws the bottom edge, one vertical side and the corners that belong to them, so the top edge
// and the other side stay free. The index goes to the strip unchanged, because CreateShadow makes
// a single picture with no stacked states.
void CQVTPShadowRenderer::DrawFrame(CDC* pDC, CRect d, UINT nIndex, BYTE alpha)
{
    const CRect& r = m_Params.m_rectImage;
    const CRect& c = m_Params.m_rectCorners;
    const CRect& s = m_Params.m_rectSides;
    const int innerWidth = (d.right - c.right) - (d.left + c.left);
    const int innerHeight = (d.bottom - c.bottom) - (d.top + c.top);
    if (innerWidth <= 0 && innerHeight < 1)
        return;
    // A right-to-left layout with unmirrored pictures shows the shadow on the left.
    const BOOL bLeftShadow = CQVTPToolBarImages::s_bRightToLeft && !Mirrored;
    if (innerHeight > 0)
    {
        if (!bLeftShadow && s.right > 0)
            m_Bitmap.DrawInRect(pDC, CRect(d.right - s.right, d.top + c.top, d.right, d.bottom - c.bottom), nIndex, 2,
                                3, CRect(r.right - s.right, r.top + c.top, r.right, r.bottom - c.bottom), alpha);
        if (bLeftShadow && s.left > 0)
            m_Bitmap.DrawInRect(pDC, CRect(d.left, d.top + c.top, d.left + s.left, d.bottom - c.bottom), nIndex, 0, 3,
                                CRect(r.left, r.top + c.top, r.left + s.left, r.bottom - c.bottom), alpha);
    }
    if (innerWidth > 0 && s.bottom > 0)
        m_Bitmap.DrawInRect(pDC, CRect(d.left + c.left, d.bottom - s.bottom, d.right - c.right, d.bottom), nIndex, 3,
                            2, CRect(r.left + c.left, r.bottom - s.bottom, r.right - c.right, r.bottom), alpha);
    // Only the top corner on the shadow's side is drawn, while both bottom corners are, as the
    // bottom edge ends in them.
    if (!bLeftShadow && c.right > 0 && c.top > 0)
        m_Bitmap.DrawInRect(pDC, d, nIndex, 2, 0, CRect(r.right - c.right, r.top, r.right, r.top + c.top), alpha);
    if (bLeftShadow && c.left > 0 && c.top > 0)
        m_Bitmap.DrawInRect(pDC, d, nIndex, 0, 0, CRect(r.left, r.top, r.left + c.left, r.top + c.top), alpha);
    if (c.bottom > 0 && c.left > 0)
        m_Bitmap.DrawInRect(pDC, d, nIndex, 0, 2, CRect(r.left, r.bottom - c.bottom, r.left + c.left, r.bottom),
                            alpha);
    if (c.bottom > 0 && c.right > 0)
        m_Bitmap.DrawInRect(pDC, d, nIndex, 2, 2,
                            CRect(r.right - c.right, r.bottom - c.bottom, r.right, r.bottom), alpha);
}

// The type is checked before the base copy, which empties its target, so another kind of renderer
// is left as it was. The four values are copied so that CreateShadow on the target can recognise
// the shadow it already has.
BOOL CQVTPShadowRenderer::CopyTo(CQVTPControlRenderer& dest)
{
    CQVTPShadowRenderer* pShadow = DYNAMIC_DOWNCAST(CQVTPShadowRenderer, &dest);
    if (pShadow == NULL || !CQVTPControlRenderer::CopyTo(dest))
        return FALSE;
    pShadow->m_nDepth = m_nDepth;
    pShadow->m_clrBase = m_clrBase;
    pShadow->m_nMinBrightness = m_nMinBrightness;
    pShadow->m_nMaxBrightness = m_nMaxBrightness;
    return TRUE;
}
