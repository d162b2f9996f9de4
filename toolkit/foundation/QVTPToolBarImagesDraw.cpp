// Image strips: drawing sequences, states, derived copies and the transparent blit.
#include "QVTPToolBarImages.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPImageEffects.h"
#include "QVTPLentDC.h"
#include "QVTPGlobalUtils.h"
#include "QVTPVisualManager.h"
#include "QVTPFoundationSupport.h"

#include <afxwin.h>

#include <algorithm>

namespace {

// Draws glyphs out of a horizontal strip of equally sized images, with their disabled,
// highlighted, shadowed, faded, grey and stretched looks. A drawing sequence selects the fitting
// strip into a shared glyph DC and prepares a mono mask and a work cell; each glyph is then drawn
// straight on the target or composed in the cell and copied over without its key colour. Ending
// the sequence gives the selections back but keeps the cell. Derived strips are made on first
// need, before a strip is selected, because a bitmap can sit in only one DC at a time. Rectangle
// and clipboard drawing wrap such a sequence themselves.
const DWORD kRopSilhouette = 0x00B8074A; // PSDPxax: brush where the mask is black
// The reverse of the one above: the brush goes where the mask is white, and the target stays where
// it is black.
const DWORD kRopPattern = 0x00E20746;    // DSPDxax

// A cell without a key colour gets the button face colour, which Draw then uses as the key when it
// copies the cell out.
void FillCell(HDC hdc, const CRect& rect, COLORREF clr)
{
    // The face brush is a shared one and must not be deleted here; only the brush made for another
    // colour is.
    if (clr == kNoColor || clr == qvtpGlobalData.ColorBtnFace)
        ::FillRect(hdc, &rect, (HBRUSH)qvtpGlobalData.BrushBtnFace.GetSafeHandle());
    else
    {
        HBRUSH hBrush = ::CreateSolidBrush(clr);
        ::FillRect(hdc, &rect, hBrush);
        ::DeleteObject(hBrush);
    }
}

void DrawTransparentBitmap(HDC hdcTarget, int x, int y, int cx, int cy, HDC hdcSource, int xSrc, int ySrc,
                           COLORREF clrTransparent, int cxDest, int cyDest);

} // namespace

// A 32-bit strip carries its transparency in its alpha channel, so it has no key colour as long as
// AlphaBlend is available. In the other cases the strip's key colour counts, and that may itself
// be kNoColor.
COLORREF CQVTPToolBarImages::TransparentInEffect() const
{
    return (m_nBitsPerPixel == 32 && s_pfnAlphaBlend != NULL) ? kNoColor : m_clrTransparent;
}

// Rebuilds one derived strip from m_hbmImages. TRUE does not promise a bitmap, since unsupported
// displays also return it with the handle left NULL, so callers test the handle. m_hbmImages must
// not be selected in another DC during the call.
BOOL CQVTPToolBarImages::CreateVariant(int nKind)
{
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    // The colour the effects treat as background; strips without a key colour use the button face.
    const COLORREF clrBack = TransparentInEffect() != kNoColor ? TransparentInEffect() : qvtpGlobalData.ColorBtnFace;
    if (nKind == Gray)
    {
        if (m_hbmGray != NULL)
            ::DeleteObject(m_hbmGray);
        // Cleared at once, so that a failed copy leaves no handle to a deleted bitmap.
        m_hbmGray = NULL;
        if (m_hbmImages != NULL)
        {
            m_hbmGray = QVTPCopyBitmap(m_hbmImages);
            if (m_hbmGray != NULL)
                QVTPGrayscaleBitmap(m_hbmGray, clrBack, FALSE, pTheme->GetSpareMetric());
        }
        return TRUE;
    }
    // Fading is for strips of 1 to 4 bits, or deeper ones with m_bAlwaysFade: a 4-bit strip
    // passes, an 8-bit strip passes only with the flag, and a depth of 0 is refused either way.
    if (nKind == Faded && ((m_nBitsPerPixel > 4 && !m_bAlwaysFade) || m_nBitsPerPixel == 0))
        return FALSE;
    // A reference, so that the code below frees and fills the right member for both kinds.
    HBITMAP& hVariant = nKind == Faded ? m_hbmFaded : m_hbmShadow;
    if (hVariant != NULL)
        ::DeleteObject(hVariant);
    hVariant = NULL;
    if (m_hbmImages == NULL || qvtpGlobalData.BitsPerPixel <= 8 || !qvtpGlobalData.IsWin2000Plus)
        return TRUE;

    // The whole strip is copied at its full size, so a glyph has the same source rectangle in the
    // copy as in m_hbmImages.
    BITMAP bm = {};
    ::GetObject(m_hbmImages, sizeof(bm), &bm);
    // Points into the pixels of the DIB. GDI may batch the blit, so GdiFlush has to run before
    // these pixels are read or changed.
    DWORD* pBits = NULL;
    HBITMAP hCopy = CQVTPDrawManager::CreateDib32(CSize(bm.bmWidth, bm.bmHeight), (LPVOID*)&pBits);
    if (hCopy == NULL)
        return FALSE;
    HDC hdcDst = ::CreateCompatibleDC(NULL);
    HDC hdcSrc = ::CreateCompatibleDC(NULL);
    HGDIOBJ oldDst = ::SelectObject(hdcDst, hCopy);
    HGDIOBJ oldSrc = ::SelectObject(hdcSrc, m_hbmImages);
    ::BitBlt(hdcDst, 0, 0, bm.bmWidth, bm.bmHeight, hdcSrc, 0, 0, SRCCOPY);
    ::SelectObject(hdcSrc, oldSrc);
    ::DeleteDC(hdcSrc);
    ::GdiFlush();
    if (nKind == Shadow)
    {
        const COLORREF clrShadow = qvtpGlobalData.BitsPerPixel <= 8
                                       ? qvtpGlobalData.ColorBtnShadow
                                       : CQVTPDrawManager::ScaleColor(pTheme->GetImageShadowBaseColor(), 67);
        // A COLORREF holds red in its low byte, a 32-bit DIB pixel holds blue there, so red and
        // blue are swapped. RGB(192, 0, 64) is 0x004000C0 and becomes 0x00C00040, the value found
        // in the pixels.
        const DWORD back = RGB(GetBValue(clrBack), GetGValue(clrBack), GetRValue(clrBack));
        const DWORD shadow = 0xFF000000 | RGB(GetBValue(clrShadow), GetGValue(clrShadow), GetRValue(clrShadow));
        // The top byte is masked off for the comparison, as it is no part of the colour.
        // Background pixels stay unchanged and can still be keyed out when the shadow is drawn.
        for (int i = 0; i < bm.bmWidth * bm.bmHeight; i++)
            if ((pBits[i] & 0xFFFFFF) != back)
                pBits[i] = shadow;
    }
    else
    {
        // The brightening goes through the DC, so hCopy has to stay selected until it is done.
        CQVTPLentDC dcDst(hdcDst);
        CQVTPDrawManager(dcDst).BrightenRect(CRect(0, 0, bm.bmWidth, bm.bmHeight), m_nFadePercent, clrBack, 0,
                                              kNoColor);
    }
    ::SelectObject(hdcDst, oldDst);
    ::DeleteDC(hdcDst);
    // The strip owns the copy from here on. It has been deselected above, so that
    // BeginDrawSequence can select it into the glyph DC.
    hVariant = hCopy;
    return TRUE;
}

namespace
{
// Frees a work cell (DC, bitmap and the DC's first bitmap) so a new one can be made.
void ReleaseCell(HDC& hdc, HBITMAP& hbm, HGDIOBJ& hOld)
{
    if (hdc != NULL)
    {
        // A bitmap cannot be deleted while it is selected in a DC, so the first bitmap goes back
        // in before anything is freed.
        if (hOld != NULL)
            ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
        hdc = NULL;
    }
    if (hbm != NULL)
    {
        ::DeleteObject(hbm);
        hbm = NULL;
    }
    // All three handles end up NULL, so a second call finds nothing to free.
    hOld = NULL;
}
} // namespace

// Must be paired with EndDrawSequence on the same ds when it returns TRUE; on FALSE its selections
// are already undone. The target size and the flags are kept in the strip, so two sequences on one
// strip must not overlap.
BOOL CQVTPToolBarImages::BeginDrawSequence(CQVTPImagesDrawState& ds, int cxDest, int cyDest, BOOL bFadeInactive)
{
    if (m_hbmImages == NULL)
        return FALSE;
    // The derived strips are made before the SelectObject below, because CreateVariant has to
    // select m_hbmImages into a DC of its own. The results are ignored: a missing copy shows as a
    // NULL handle later.
    if (bFadeInactive && m_nBitsPerPixel < 32 && m_hbmFaded == NULL)
        CreateVariant(Faded);
    if (ds.m_bGray && m_hbmGray == NULL)
        CreateVariant(Gray);
    // Strips of 32 bits get no shadow copy, and Draw drops the shadow request for them when it can
    // alpha blend.
    if (m_nBitsPerPixel < 32 && m_hbmShadow == NULL && CQVTPVisualManager::GetInstance()->ImageShadows &&
        !qvtpGlobalData.InHighContrast())
        CreateVariant(Shadow);

    // Reset first, because the early return for unscaled strips without a key colour skips the
    // assignment further down.
    m_bStretch = FALSE;
    // Remembered for Draw, which swaps the normal strip back in for images that are not inactive.
    // It needs the faded copy to exist, not just to be asked for.
    m_bFadeInSequence = bFadeInactive && m_hbmFaded != NULL &&
                        ((m_nBitsPerPixel >= 1 && m_nBitsPerPixel <= 4) || m_bAlwaysFade);

    // Grey wins over faded, and the plain strip serves when the wanted copy could not be made.
    HBITMAP hbmSelect = m_hbmImages;
    if (ds.m_bGray && m_hbmGray != NULL)
        hbmSelect = m_hbmGray;
    else if (m_bFadeInSequence && m_nBitsPerPixel < 32)
        hbmSelect = m_hbmFaded;
    // The old bitmap also acts as the mark that something is selected: EndDrawSequence restores
    // the glyph DC only when this is not NULL.
    ds.m_hbmOldGlyphs = ::SelectObject(s_hdcGlyphs, hbmSelect);
    if (ds.m_hbmOldGlyphs == NULL)
        return FALSE;

    if (m_bUseMask)
    {
        // Two pixels larger each way than the image, which leaves room for the embossed copy that
        // is shifted by one pixel.
        ds.m_hbmMono = ::CreateBitmap(m_sizeImage.cx + 2, m_sizeImage.cy + 2, 1, 1, NULL);
        ds.m_hbmOldMono = ds.m_hbmMono != NULL ? ::SelectObject(s_hdcMono, ds.m_hbmMono) : NULL;
        // Covers both a failed creation and a failed selection. The glyph selection is undone too,
        // as the caller will not call EndDrawSequence after FALSE.
        if (ds.m_hbmOldMono == NULL)
        {
            if (ds.m_hbmMono != NULL)
                ::DeleteObject(ds.m_hbmMono);
            ds.m_hbmMono = NULL;
            ::SelectObject(s_hdcGlyphs, ds.m_hbmOldGlyphs);
            ds.m_hbmOldGlyphs = NULL;
            return FALSE;
        }
    }

    // Both sizes must be positive to count: 24 by 0 falls back to the image size just as 0 by 0
    // does.
    m_sizeDest = (cxDest > 0 && cyDest > 0) ? CSize(cxDest, cyDest) : m_sizeImage;
    // Unscaled images without a key colour are drawn straight on the target and need no cell. One
    // left over from an earlier sequence does no harm, because Draw checks again whether it wants
    // the cell.
    if (m_sizeDest == m_sizeImage && TransparentInEffect() == kNoColor)
        return TRUE;

    m_bStretch = m_sizeDest != m_sizeImage;
    // The cell (one image plus a border) is kept for the strip's life: making a screen DC and
    // bitmap for every glyph of a menu costs far more than drawing the glyph.
    const CSize sizeCell(m_sizeImage.cx + 2, m_sizeImage.cy + 2);
    // The kept cell is used again only if its bitmap still has the right size; after a change of
    // the image size it is made anew.
    BITMAP bm = {};
    if (m_dcMem != NULL && m_bmpMemOld != NULL && ::GetObject(m_bmpMem, sizeof(bm), &bm) == sizeof(bm) &&
        bm.bmWidth == sizeCell.cx && bm.bmHeight == sizeCell.cy)
        return TRUE;
    ReleaseCell(m_dcMem, m_bmpMem, m_bmpMemOld);
    HDC hdcScreen = ::GetDC(NULL);
    m_dcMem = ::CreateCompatibleDC(hdcScreen);
    // Made from the screen DC: a fresh memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would be monochrome as well.
    m_bmpMem = ::CreateCompatibleBitmap(hdcScreen, sizeCell.cx, sizeCell.cy);
    ::ReleaseDC(NULL, hdcScreen);
    // NULL here makes the reuse test above fail, so the next sequence tries to build the cell
    // again. Draw works straight on the target when m_dcMem is NULL.
    m_bmpMemOld = (m_dcMem != NULL && m_bmpMem != NULL) ? ::SelectObject(m_dcMem, m_bmpMem) : NULL;
    return TRUE;
}

// Undoes BeginDrawSequence. Each part is guarded by its own handle, so a strip that had no mask is
// handled as well.
void CQVTPToolBarImages::EndDrawSequence(CQVTPImagesDrawState& ds)
{
    // The mask is deselected before it is deleted, since GDI does not delete a selected bitmap.
    if (ds.m_hbmMono != NULL)
    {
        ::SelectObject(s_hdcMono, ds.m_hbmOldMono);
        ::DeleteObject(ds.m_hbmMono);
        ds.m_hbmMono = NULL;
        ds.m_hbmOldMono = NULL;
    }
    if (ds.m_hbmOldGlyphs != NULL)
    {
        ::SelectObject(s_hdcGlyphs, ds.m_hbmOldGlyphs);
        ds.m_hbmOldGlyphs = NULL;
    }
    m_rectLastDraw.SetRectEmpty();
    // Draw takes its target size from here, so it must not be called again until a new sequence
    // has begun.
    m_sizeDest = CSize(0, 0);
    m_bStretch = FALSE; // the cell stays for the next sequence (freed with the strip)
    m_bFadeInSequence = FALSE;
}

// Fills the mono DC with a mask of one glyph: white for background, black for the image. Blitting
// from colour to mono turns the pixels that match the source's background colour white and the
// others black, which is why SetBkColor comes before each blit.
void CQVTPToolBarImages::CreateMask(int nIndex, BOOL bHighlightAsBackground, BOOL bEmboss)
{
    // The whole mask, border included, starts white, so the border counts as background and
    // nothing of an earlier glyph remains.
    const int cx = m_sizeImage.cx, cy = m_sizeImage.cy;
    ::PatBlt(s_hdcMono, 0, 0, cx + 2, cy + 2, WHITENESS);
    const COLORREF clrT = TransparentInEffect();
    ::SetBkColor(s_hdcGlyphs, clrT != kNoColor ? clrT : qvtpGlobalData.ColorBtnFace);
    ::BitBlt(s_hdcMono, 0, 0, cx, cy, s_hdcGlyphs, nIndex * cx, 0, SRCCOPY);
    // A second pass ORs in the pixels of the highlight colour, so that they become white too and
    // drop out of the silhouette.
    if (bHighlightAsBackground)
    {
        ::SetBkColor(s_hdcGlyphs, qvtpGlobalData.ColorBtnHilite);
        ::BitBlt(s_hdcMono, 0, 0, cx, cy, s_hdcGlyphs, nIndex * cx, 0, SRCPAINT);
        // ANDs the mask with itself moved by one pixel: a black pixel at (3, 3) also blackens (4,
        // 4). The background then leaves out the light edge of an embossed image.
        if (bEmboss)
            ::BitBlt(s_hdcMono, 1, 1, cx + 1, cy + 1, s_hdcMono, 0, 0, SRCAND);
    }
}

// Draws one glyph between BeginDrawSequence and EndDrawSequence. The image or its shadow comes
// first, then the silhouette for disabled or indeterminate looks, then the highlight pattern, and
// last the cell is copied to the target if one was used.
BOOL CQVTPToolBarImages::Draw(CDC* pDC, int x, int y, int nIndex, BOOL bHilite, BOOL bDisabled, BOOL bIndeterminate,
                              BOOL bShadow, BOOL bInactive, BYTE alpha, BOOL bIgnoreAlpha)
{
    const HDC hdc = AfxHdcOf(pDC);
    if (hdc == NULL || nIndex < 0 || nIndex >= m_nCount)
        return FALSE;
    // Shadows are left out on displays of 8 bits or fewer, and that counts as success.
    if (bShadow && qvtpGlobalData.BitsPerPixel <= 8)
        return TRUE;
    m_rectLastDraw.SetRect(x, y, x + m_sizeDest.cx, y + m_sizeDest.cy);
    if (m_bStretch)
        bHilite = bIndeterminate = FALSE;

    // The sequence has a derived strip selected, but active and disabled images come from the
    // normal one. It is swapped in for this call only and put back at the end.
    HGDIOBJ hOldGlyphs = NULL;
    if (m_bFadeInSequence && m_nBitsPerPixel < 32 && (!bInactive || bDisabled))
        hOldGlyphs = ::SelectObject(s_hdcGlyphs, m_hbmImages);

    const int cx = m_sizeImage.cx, cy = m_sizeImage.cy;
    const bool alphaBound = s_pfnAlphaBlend != NULL;
    const bool blend32 = alphaBound && m_nBitsPerPixel == 32;
    // Like TransparentInEffect, but drawing on glass also switches the key colour off, since the
    // result there needs real alpha values.
    const COLORREF clrT = (alphaBound && (m_nBitsPerPixel == 32 || qvtpGlobalData.IsDrawOnGlass)) ? kNoColor
                                                                                                   : m_clrTransparent;
    // The cell is needed to key out a colour, or to stretch without AlphaBlend. A 24-bit strip
    // with a key colour uses it; a 32-bit strip that can be blended does not, even when stretched.
    const bool useCell = m_dcMem != NULL && ((m_bStretch && !blend32) || clrT != kNoColor);
    HDC hdcTarget = hdc;
    int tx = x, ty = y;
    if (useCell)
    {
        hdcTarget = m_dcMem;
        // Inside the cell the glyph sits at the origin; x and y are used again when the cell is
        // copied to the target.
        tx = ty = 0;
        FillCell(m_dcMem, CRect(0, 0, cx + 2, cy + 2), clrT);
    }

    // Glyphs lie side by side: with a width of 16, index 3 covers 48 to 64. A non-empty
    // m_rectSource, set by DrawInRect, narrows this to a part of the glyph.
    CRect rectSrc(nIndex * cx, 0, nIndex * cx + cx, cy);
    if (!m_rectSource.IsRectEmpty())
        rectSrc = CRect(rectSrc.TopLeft() + m_rectSource.TopLeft(), m_rectSource.Size());
    // Drawn straight on the target while stretching: AlphaBlend stretches by itself.
    const CSize sizeOut = (!useCell && m_bStretch) ? m_sizeDest : rectSrc.Size();

    BOOL bAlphaDisabled = FALSE;
    // From 24 bits up the disabled look comes from half opacity or greying. Clearing bDisabled
    // keeps the silhouette code below from drawing over the image.
    if (bDisabled && m_nBitsPerPixel >= 24)
    {
        bAlphaDisabled = TRUE;
        bDisabled = FALSE;
    }
    if (blend32 && bShadow)
        bShadow = FALSE;

    BOOL bResult = TRUE;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    if (!bDisabled && !bShadow)
    {
        bool blended = false;
        if (alphaBound && (m_nBitsPerPixel == 32 || qvtpGlobalData.IsDrawOnGlass))
        {
            // 127 of 255 gives a disabled image about half its opacity.
            BYTE constAlpha = bAlphaDisabled ? 127 : alpha;
            // Inactive images in a fading sequence take 150, about 59 per cent, whatever was
            // chosen above.
            if (m_bFadeInSequence && bInactive)
                constAlpha = 150;
            BLENDFUNCTION bf = {AC_SRC_OVER, 0, constAlpha, (BYTE)(bIgnoreAlpha ? 0 : AC_SRC_ALPHA)};
            if (m_nBitsPerPixel == 32)
            {
                blended = AlphaBlendShared(hdcTarget, tx, ty, sizeOut.cx, sizeOut.cy, s_hdcGlyphs, rectSrc.left,
                                           rectSrc.top, rectSrc.Width(), rectSrc.Height(), bf);
                // AlphaBlend fails when the source rectangle reaches outside the bitmap. The
                // second try takes the height from the bitmap itself, for example 15 when the
                // image size says 16.
                if (!blended)
                {
                    BITMAP bm = {};
                    ::GetObject(m_hbmImages, sizeof(bm), &bm);
                    blended = AlphaBlendShared(hdcTarget, tx, ty, sizeOut.cx, sizeOut.cy, s_hdcGlyphs, rectSrc.left,
                                               rectSrc.top, rectSrc.Width(), bm.bmHeight, bf);
                }
            }
            else
            {
                // Below 32 bits: a 32-bit copy of the cell, the transparent colour clear.
                DWORD* pBits = NULL;
                HBITMAP hCell = CQVTPDrawManager::CreateDib32(rectSrc.Size(), (LPVOID*)&pBits);
                if (hCell != NULL)
                {
                    HDC hdcCell = ::CreateCompatibleDC(NULL);
                    HGDIOBJ old = ::SelectObject(hdcCell, hCell);
                    ::BitBlt(hdcCell, 0, 0, rectSrc.Width(), rectSrc.Height(), s_hdcGlyphs, rectSrc.left,
                             rectSrc.top, SRCCOPY);
                    ::GdiFlush();
                    // Red and blue are swapped to match the DIB. Without a key colour the value is
                    // 0xFFFFFFFF, which a pixel masked to 24 bits can never equal, so the whole
                    // cell becomes opaque.
                    const DWORD key = m_clrTransparent == kNoColor
                                          ? 0xFFFFFFFF
                                          : RGB(GetBValue(m_clrTransparent), GetGValue(m_clrTransparent),
                                                GetRValue(m_clrTransparent));
                    // A transparent pixel becomes 0 in colour as well as alpha, because AlphaBlend
                    // expects premultiplied colours. At alpha 255 the colour is right as it
                    // stands.
                    for (int i = 0; i < rectSrc.Width() * rectSrc.Height(); i++)
                        pBits[i] = (pBits[i] & 0xFFFFFF) == key ? 0 : (pBits[i] | 0xFF000000);
                    // Set regardless of bIgnoreAlpha, as the alpha values were written just above
                    // and carry the transparency.
                    bf.AlphaFormat = AC_SRC_ALPHA;
                    blended = AlphaBlendShared(hdcTarget, tx, ty, sizeOut.cx, sizeOut.cy, hdcCell, 0, 0,
                                               rectSrc.Width(), rectSrc.Height(), bf);
                    ::SelectObject(hdcCell, old);
                    ::DeleteDC(hdcCell);
                    ::DeleteObject(hCell);
                }
                else
                    bResult = FALSE;
            }
        }
        // The plain copy, taken when no blend was tried or the blend failed.
        if (!blended)
        {
            ::BitBlt(hdcTarget, tx, ty, rectSrc.Width(), rectSrc.Height(), s_hdcGlyphs, rectSrc.left, rectSrc.top,
                     SRCCOPY);
            CQVTPLentDC dcCell(hdcTarget != hdc ? hdcTarget : NULL);
            // Without blending, the disabled look is made by greying the pixels just copied.
            if (bAlphaDisabled)
                CQVTPDrawManager(hdcTarget != hdc ? dcCell : *pDC).MakeRectGray(CRect(tx, ty, tx + cx + 2, ty + cy + 2), -1,
                                                         clrT != kNoColor ? clrT : qvtpGlobalData.ColorBtnFace,
                                                         pTheme->GetToolbarDisabledColor());
        }
    }
    else if (bShadow && m_hbmShadow != NULL)
    {
        // The shadow strip has the layout of the image strip, so rectSrc fits it too. It needs a
        // DC of its own, as the glyph DC is in use.
        HDC hdcShadow = ::CreateCompatibleDC(NULL);
        HGDIOBJ old = ::SelectObject(hdcShadow, m_hbmShadow);
        ::BitBlt(hdcTarget, tx, ty, rectSrc.Width(), rectSrc.Height(), hdcShadow, rectSrc.left, rectSrc.top, SRCCOPY);
        ::SelectObject(hdcShadow, old);
        ::DeleteDC(hdcShadow);
    }

    // Reached for disabled images below 24 bits, for indeterminate ones, and for shadows that have
    // no ready-made copy.
    if (m_bUseMask && (bDisabled || bIndeterminate || (bShadow && m_hbmShadow == NULL)))
    {
        // When a mono mask is blitted to a colour DC, black bits take the text colour and white
        // bits the background colour. The background must be pure white here, or the raster
        // operation would not leave the target alone.
        CreateMask(nIndex, TRUE, FALSE);
        ::SetTextColor(hdcTarget, bShadow ? m_clrShadowText : RGB(0, 0, 0));
        ::SetBkColor(hdcTarget, RGB(255, 255, 255));
        // The light silhouette goes down first, one pixel lower and to the right. The dark one
        // then covers all but its edge, which gives the engraved look.
        if (bDisabled && pTheme->EmbossDisabledImages)
        {
            HGDIOBJ old = ::SelectObject(hdcTarget, qvtpGlobalData.SysBrushBtnHilite);
            ::BitBlt(hdcTarget, tx + 1, ty + 1, cx + 2, cy + 2, s_hdcMono, 0, 0, kRopSilhouette);
            ::SelectObject(hdcTarget, old);
        }
        HGDIOBJ old = ::SelectObject(hdcTarget, qvtpGlobalData.SysBrushBtnShadow);
        ::BitBlt(hdcTarget, tx, ty, cx + 2, cy + 2, s_hdcMono, 0, 0, kRopSilhouette);
        ::SelectObject(hdcTarget, old);
    }
    // Brushes the light pattern over the background of the glyph, not over its image. For a
    // disabled glyph the mask is embossed, so the light edge is spared as well.
    if (m_bUseMask && (bHilite || bIndeterminate))
    {
        CreateMask(nIndex, !bIndeterminate, bDisabled);
        ::SetTextColor(hdcTarget, RGB(0, 0, 0));
        ::SetBkColor(hdcTarget, RGB(255, 255, 255));
        HGDIOBJ old = ::SelectObject(hdcTarget, (HBRUSH)qvtpGlobalData.BrushLight.GetSafeHandle());
        ::BitBlt(hdcTarget, tx, ty, cx, cy, s_hdcMono, 0, 0, kRopPattern);
        ::SelectObject(hdcTarget, old);
    }

    if (useCell)
    {
        // Must be the colour FillCell used, or the unpainted part of the cell would show up on the
        // target.
        const COLORREF clrKey = clrT != kNoColor ? clrT : qvtpGlobalData.ColorBtnFace;
        if (m_bStretch)
            DrawTransparentBitmap(hdc, x, y, rectSrc.Width(), rectSrc.Height(), m_dcMem, 0, 0, clrKey,
                                  m_sizeDest.cx, m_sizeDest.cy);
        else
            DrawTransparentBitmap(hdc, x, y, rectSrc.Width(), rectSrc.Height(), m_dcMem, 0, 0, clrKey, -1, -1);
    }
    if (hOldGlyphs != NULL)
        ::SelectObject(s_hdcGlyphs, hOldGlyphs);
    return bResult;
}

// Draws a glyph aligned in a rectangle or, for other align values, stretched over it. One blit is
// tried first; if that does not serve, a whole drawing sequence is run, so it must not be called
// while a sequence on this strip is open.
BOOL CQVTPToolBarImages::DrawInRect(CDC* pDC, CRect rect, int nIndex, int nHorzAlign, int nVertAlign, CRect rectSource,
                                    BYTE alpha, BOOL bIgnoreAlpha)
{
    const HDC hdc = AfxHdcOf(pDC);
    if (hdc == NULL)
        return FALSE;
    // An empty source rectangle stands for the whole image.
    if (rectSource.IsRectEmpty())
        rectSource.SetRect(0, 0, m_sizeImage.cx, m_sizeImage.cy);
    if (rectSource.IsRectEmpty() || rect.IsRectEmpty() || nIndex < 0 || nIndex >= m_nCount)
        return FALSE;
    const CRect rectBounds = rect;
    CRect dest = rect;
    // Places the source along one axis and crops both sides alike, so aligned images are never
    // scaled. Centring 32 pixels in 0 to 20 gives -6 to 26; clipping makes the target 0 to 20 and
    // the source 6 to 26.
    auto align = [](int mode, LONG& lo, LONG& hi, LONG size, LONG& srcLo, LONG& srcHi, LONG boundLo, LONG boundHi) {
        switch (mode)
        {
        case 0: hi = lo + size; break;
        case 1: lo = lo + ((hi - lo) - size) / 2; hi = lo + size; break;
        case 2: lo = hi - size; break;
        default: return; // stretched over the rectangle
        }
        if (lo < boundLo)
        {
            srcLo += boundLo - lo;
            lo = boundLo;
        }
        if (hi > boundHi)
        {
            srcHi -= hi - boundHi;
            hi = boundHi;
        }
    };
    align(nHorzAlign, dest.left, dest.right, rectSource.Width(), rectSource.left, rectSource.right, rectBounds.left,
          rectBounds.right);
    align(nVertAlign, dest.top, dest.bottom, rectSource.Height(), rectSource.top, rectSource.bottom, rectBounds.top,
          rectBounds.bottom);
    if (rectSource.IsRectEmpty() || dest.IsRectEmpty())
        return FALSE;

    if (!qvtpGlobalData.IsWin9x)
    {
        HGDIOBJ old = ::SelectObject(s_hdcGlyphs, m_hbmImages);
        bool drawn = false;
        // The source rectangle is relative to one glyph and is moved along the strip here.
        const CRect src(rectSource.left + nIndex * m_sizeImage.cx, rectSource.top,
                        rectSource.right + nIndex * m_sizeImage.cx, rectSource.bottom);
        if (s_pfnAlphaBlend != NULL && (m_nBitsPerPixel == 32 || alpha < 255))
        {
            // Strips below 32 bits have no alpha channel, so only the constant alpha applies to
            // them.
            BLENDFUNCTION bf = {AC_SRC_OVER, 0, alpha,
                                (BYTE)((m_nBitsPerPixel == 32 && !bIgnoreAlpha) ? AC_SRC_ALPHA : 0)};
            drawn = AlphaBlendShared(hdc, dest.left, dest.top, dest.Width(), dest.Height(), s_hdcGlyphs, src.left,
                                     src.top, src.Width(), src.Height(), bf) != FALSE;
        }
        else if (m_clrTransparent == kNoColor)
            drawn = ::StretchBlt(hdc, dest.left, dest.top, dest.Width(), dest.Height(), s_hdcGlyphs, src.left, src.top,
                                 src.Width(), src.Height(), SRCCOPY) != FALSE;
        ::SelectObject(s_hdcGlyphs, old);
        // A strip with a key colour that was not blended, or a blit that failed, goes on to the
        // sequence below.
        if (drawn)
            return TRUE;
    }

    // No state overlays are drawn here, so the mask is switched off to save its creation, and
    // restored afterwards whether or not the sequence could begin.
    const BOOL bUseMask = m_bUseMask;
    m_bUseMask = FALSE;
    CQVTPImagesDrawState ds;
    BOOL bResult = FALSE;
    if (BeginDrawSequence(ds, dest.Width(), dest.Height(), FALSE))
    {
        // Applies to this one Draw call. If it were not cleared, later glyphs would be cropped in
        // the same way.
        m_rectSource = rectSource;
        bResult = Draw(pDC, dest.left, dest.top, nIndex, FALSE, FALSE, FALSE, FALSE, FALSE, alpha, bIgnoreAlpha);
        m_rectSource.SetRectEmpty();
        EndDrawSequence(ds);
    }
    m_bUseMask = bUseMask;
    return bResult;
}

// The entry for other files, as the worker is local to this one. It does nothing if either DC is
// missing.
void QVTPDrawTransparentBitmap(CDC* pDCTarget, int x, int y, int cx, int cy, CDC* pDCSource, int xSrc, int ySrc,
                               COLORREF clrTransparent, int cxDest, int cyDest)
{
    if (AfxHdcOf(pDCTarget) != NULL && AfxHdcOf(pDCSource) != NULL)
        DrawTransparentBitmap(AfxHdcOf(pDCTarget), x, y, cx, cy, AfxHdcOf(pDCSource), xSrc, ySrc, clrTransparent,
                              cxDest, cyDest);
}

namespace {

// Copies a rectangle without its key colour, scaled if the sizes differ. The fallback uses a mask
// that is white where transparent: there the target is ANDed with white and ORed with black, so it
// stays. Elsewhere it is ANDed with black and ORed with the copy, so the copy replaces it.
void DrawTransparentBitmap(HDC hdcTarget, int x, int y, int cx, int cy, HDC hdcSource, int xSrc, int ySrc,
                           COLORREF clrTransparent, int cxDest, int cyDest)
{
    // A negative size means unscaled.
    if (cxDest < 0)
        cxDest = cx;
    if (cyDest < 0)
        cyDest = cy;
    // Right-to-left drawing and Windows 9x go straight to the mask method, which also steps in
    // when the direct call fails.
    if (!CQVTPToolBarImages::s_bRightToLeft && !qvtpGlobalData.IsWin9x &&
        CQVTPToolBarImages::TransparentBltShared(hdcTarget, x, y, cxDest, cyDest, hdcSource, xSrc, ySrc, cx, cy,
                                                 clrTransparent))
        return;

    HDC hdcCopy = ::CreateCompatibleDC(hdcTarget);
    // A 24-bit copy: no alpha byte to spoil the colour match of the mask.
    HBITMAP hbmCopy = CQVTPDrawManager::CreateDib24(CSize(cxDest, cyDest), NULL);
    HDC hdcMask = ::CreateCompatibleDC(hdcTarget);
    HBITMAP hbmMask = ::CreateBitmap(cxDest, cyDest, 1, 1, NULL);
    // If one of the four objects is missing, the others are freed and nothing is drawn.
    if (hdcCopy == NULL || hbmCopy == NULL || hdcMask == NULL || hbmMask == NULL)
    {
        if (hdcCopy) ::DeleteDC(hdcCopy);
        if (hbmCopy) ::DeleteObject(hbmCopy);
        if (hdcMask) ::DeleteDC(hdcMask);
        if (hbmMask) ::DeleteObject(hbmMask);
        return;
    }
    HGDIOBJ oldCopy = ::SelectObject(hdcCopy, hbmCopy);
    HGDIOBJ oldMask = ::SelectObject(hdcMask, hbmMask);
    // Scaling comes before the mask is made. The mask is taken from the scaled copy, so the two
    // match pixel for pixel.
    if (cx == cxDest && cy == cyDest)
        ::BitBlt(hdcCopy, 0, 0, cx, cy, hdcSource, xSrc, ySrc, SRCCOPY);
    else
        ::StretchBlt(hdcCopy, 0, 0, cxDest, cyDest, hdcSource, xSrc, ySrc, cx, cy, SRCCOPY);
    ::SetBkColor(hdcCopy, clrTransparent);
    ::BitBlt(hdcMask, 0, 0, cxDest, cyDest, hdcCopy, 0, 0, SRCCOPY);
    // Transparent pixels of the copy become black ...
    ::SetBkColor(hdcCopy, RGB(0, 0, 0));
    ::SetTextColor(hdcCopy, RGB(255, 255, 255));
    ::BitBlt(hdcCopy, 0, 0, cxDest, cyDest, hdcMask, 0, 0, SRCAND);
    // ... the target keeps them, loses the others, and takes the copy over them.
    const COLORREF oldBk = ::SetBkColor(hdcTarget, RGB(255, 255, 255));
    // The target DC belongs to the caller, so both of its colours are kept and put back.
    const COLORREF oldText = ::SetTextColor(hdcTarget, RGB(0, 0, 0));
    ::BitBlt(hdcTarget, x, y, cxDest, cyDest, hdcMask, 0, 0, SRCAND);
    ::BitBlt(hdcTarget, x, y, cxDest, cyDest, hdcCopy, 0, 0, SRCPAINT);
    ::SetBkColor(hdcTarget, oldBk);
    ::SetTextColor(hdcTarget, oldText);
    ::SelectObject(hdcCopy, oldCopy);
    ::SelectObject(hdcMask, oldMask);
    ::DeleteObject(hbmCopy);
    ::DeleteObject(hbmMask);
    ::DeleteDC(hdcCopy);
    ::DeleteDC(hdcMask);
}

} // namespace

// Puts one glyph on the clipboard as a bitmap. An index out of range or a failing step leads to
// the message box and FALSE.
BOOL CQVTPToolBarImages::CopyOneToClipboard(int nIndex)
{
    CQVTPLocalResource scope;
    BOOL bResult = FALSE;
    try
    {
        HBITMAP hbm = NULL;
        if (m_hbmImages != NULL && nIndex >= 0 && nIndex < m_nCount)
        {
            HDC hdcScreen = ::GetDC(NULL);
            HDC hdcMem = ::CreateCompatibleDC(hdcScreen);
            hbm = ::CreateCompatibleBitmap(hdcScreen, m_sizeImage.cx, m_sizeImage.cy);
            ::ReleaseDC(NULL, hdcScreen);
            if (hdcMem != NULL && hbm != NULL)
            {
                HGDIOBJ old = ::SelectObject(hdcMem, hbm);
                // A plain clipboard bitmap has no key colour, so the glyph is drawn on a button
                // face background.
                const CRect rect(0, 0, m_sizeImage.cx, m_sizeImage.cy);
                ::FillRect(hdcMem, &rect, (HBRUSH)qvtpGlobalData.BrushBtnFace.GetSafeHandle());
                CQVTPImagesDrawState ds;
                if (BeginDrawSequence(ds))
                {
                    CQVTPLentDC dcMem(hdcMem);
                    Draw(&dcMem, 0, 0, nIndex);
                    EndDrawSequence(ds);
                }
                ::SelectObject(hdcMem, old);
            }
            if (hdcMem != NULL)
                ::DeleteDC(hdcMem);
        }
        CWnd* pMain = AfxGetMainWnd();
        if (hbm != NULL && ::OpenClipboard(pMain != NULL ? pMain->GetSafeHwnd() : NULL))
        {
            ::EmptyClipboard();
            // After success the system owns the bitmap, and it must not be deleted here.
            bResult = ::SetClipboardData(CF_BITMAP, hbm) != NULL;
            ::CloseClipboard();
        }
        if (!bResult)
        {
            // The clipboard did not take the bitmap, so it is still ours to free.
            if (hbm != NULL)
                ::DeleteObject(hbm);
            AfxMessageBox(IDS_QVTP_CANT_COPY_BITMAP);
        }
    }
    catch (CException* e)
    {
        // MFC exceptions are caught by pointer and have to be released with Delete.
        e->Delete();
        AfxMessageBox(IDS_QVTP_INTERLAL_ERROR);
        bResult = FALSE;
    }
    return bResult;
}
