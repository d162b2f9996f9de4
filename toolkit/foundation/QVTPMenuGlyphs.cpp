// The menu glyphs in six colour states, built on first use.
#include "QVTPMenuGlyphs.h"

#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"

#include <cmath>

BOOL CQVTPMenuGlyphs::s_bInitializing = FALSE;

namespace {

// The strips exist once first asked for; until then there is nothing to clean up
// (the global data cleans up while it is constructed).
bool g_bStripsMade = false;

const COLORREF kMagenta = RGB(255, 0, 255);
const int kGlyphSize = 9;
const int kStates = 6;
// The colour of each state's glyphs (state 0 keeps them as loaded).
const COLORREF kStateColors[kStates] = {RGB(0, 0, 0), RGB(0x80, 0x80, 0x80), RGB(0xC0, 0xC0, 0xC0),
                                        RGB(0xFF, 0xFF, 0xFF), RGB(0x48, 0x48, 0x48), RGB(0, 0, 0)};

UINT GlyphBitmapId()
{
    const bool highColor = qvtpGlobalData.UseHighColorImages && qvtpGlobalData.BitsPerPixel >= 16 &&
                           !qvtpGlobalData.IsBlackHighContrast && !qvtpGlobalData.IsWhiteHighContrast;
    return highColor ? CQVTPMenuGlyphs::IDB_GLYPHS_HIGH_COLOR : CQVTPMenuGlyphs::IDB_GLYPHS_16_COLORS;
}

// The glyph bitmap as loaded (mirrored for right-to-left), kept: the looks recolour the glyphs
// at every load, and loading the bitmap resource each time cost more than the rest of a load.
const CQVTPToolBarImages* LoadedGlyphs()
{
    static CQVTPToolBarImages s_loaded;
    static UINT s_nBitmap = 0;
    static BOOL s_bRightToLeft = FALSE, s_bBlackHighContrast = FALSE;
    const UINT nBitmap = GlyphBitmapId();
    const BOOL bRightToLeft = CQVTPToolBarImages::s_bRightToLeft;
    const BOOL bBlackHighContrast = qvtpGlobalData.IsBlackHighContrast;
    if (s_loaded.GetImageWell() == NULL || s_nBitmap != nBitmap || s_bRightToLeft != bRightToLeft ||
        s_bBlackHighContrast != bBlackHighContrast)
    {
        s_loaded.ResetStrip();
        s_loaded.SetMapTo3D(FALSE); // the glyphs are black as drawn, whatever the system colours
        s_loaded.SetImageSize(CSize(kGlyphSize, kGlyphSize));
        if (!s_loaded.Load(nBitmap))
            return NULL;
        if (bRightToLeft)
            QVTPMirrorImagesHorz(s_loaded.GetImageWell(), kGlyphSize);
        s_loaded.SetTransparentColor(kMagenta);
        s_nBitmap = nBitmap;
        s_bRightToLeft = bRightToLeft;
        s_bBlackHighContrast = bBlackHighContrast;
    }
    return &s_loaded;
}

// A fresh 9 x 9 strip of the loaded glyphs with black turned into clr (-1: kept).
BOOL LoadGlyphs(CQVTPToolBarImages& strip, COLORREF clr)
{
    const CQVTPToolBarImages* pLoaded = LoadedGlyphs();
    if (pLoaded == NULL)
        return FALSE;
    strip.SetMapTo3D(FALSE);
    const BOOL bKeyed = strip.GetTransparentColor() == kMagenta;
    pLoaded->CloneInto(strip);
    if (!bKeyed)
    {
        strip.CreateVariant(CQVTPToolBarImages::Faded);
        strip.CreateVariant(CQVTPToolBarImages::Shadow);
    }
    if (clr != (COLORREF)-1 && clr != RGB(0, 0, 0))
        strip.MapTo3DColors(RGB(0, 0, 0), clr);
    return TRUE;
}

double ScaleFactor()
{
    return qvtpGlobalData.IsImageScalingOn ? qvtpGlobalData.ImageScale : 1.0;
}

// A state's glyphs as premultiplied 32-bit pixels, the transparent colour clear, kept while
// its strip keeps its bitmap. One AlphaBlend then draws a glyph: the keyed path fills a work
// cell and has TransparentBlt build a mask for every glyph of a menu.
struct AlphaGlyphs
{
    HBITMAP hbmSource = NULL; // the strip's bitmap the copy was made from
    HBITMAP hbm = NULL;
    HDC hdc = NULL;
    HGDIOBJ hOld = NULL;

    void Release()
    {
        if (hdc != NULL)
        {
            ::SelectObject(hdc, hOld);
            ::DeleteDC(hdc);
        }
        if (hbm != NULL)
            ::DeleteObject(hbm);
        *this = AlphaGlyphs();
    }
};

AlphaGlyphs g_alphaGlyphs[kStates];

// The colour a state's strip was last given and what it was made under: the looks give the
// same colours again at every load, and a strip made anew costs a load of the glyph bitmap.
struct GivenColor
{
    bool bGiven = false;
    COLORREF clr = 0;
    UINT nBitmap = 0;
    BOOL bRightToLeft = FALSE;
    double dScale = 1.0;
    HBITMAP hbmStrip = NULL;

    bool Holds(COLORREF clrAsked, HBITMAP hbmNow) const
    {
        return bGiven && clr == clrAsked && nBitmap == GlyphBitmapId() &&
               bRightToLeft == CQVTPToolBarImages::s_bRightToLeft && dScale == ScaleFactor() && hbmStrip == hbmNow &&
               hbmNow != NULL;
    }
};

GivenColor g_givenColors[kStates];

void ForgetGivenColors()
{
    for (GivenColor& given : g_givenColors)
        given = GivenColor();
}

void ReleaseAlphaGlyphs()
{
    for (AlphaGlyphs& a : g_alphaGlyphs)
        a.Release();
}

// Whether blending opaque and clear pixels gives exactly the keyed copy's colours on this DC:
// a true-colour surface (no palette matching or dithering on either path).
bool TrueColorTarget(HDC hdc)
{
    if (::GetObjectType(hdc) == OBJ_MEMDC)
    {
        BITMAP bm = {};
        HGDIOBJ hbm = ::GetCurrentObject(hdc, OBJ_BITMAP);
        return hbm != NULL && ::GetObject(hbm, sizeof(bm), &bm) == sizeof(bm) && bm.bmBitsPixel >= 24;
    }
    return ::GetObjectType(hdc) == OBJ_DC && ::GetDeviceCaps(hdc, BITSPIXEL) >= 24;
}

// The premultiplied copy of a keyed strip (made on first use), or NULL where the strip
// needs its own drawing path.
HDC AlphaGlyphsFor(int state, CQVTPToolBarImages& strip)
{
    AlphaGlyphs& a = g_alphaGlyphs[state];
    const HBITMAP hbmWell = strip.GetImageWell();
    if (a.hdc != NULL && a.hbmSource == hbmWell)
        return a.hdc;
    a.Release();
    if (hbmWell == NULL || strip.GetTransparentColor() == (COLORREF)-1 || strip.GetBitsPerPixel() == 32)
        return NULL;
    a.hbm = CQVTPDrawManager::CopyToDib32(hbmWell, strip.GetTransparentColor());
    a.hdc = a.hbm != NULL ? ::CreateCompatibleDC(NULL) : NULL;
    a.hOld = a.hdc != NULL ? ::SelectObject(a.hdc, a.hbm) : NULL;
    if (a.hOld == NULL)
    {
        a.Release();
        return NULL;
    }
    a.hbmSource = hbmWell;
    return a.hdc;
}

} // namespace

CQVTPToolBarImages& CQVTPMenuGlyphs::Strip(int state)
{
    static CQVTPToolBarImages strips[kStates];
    g_bStripsMade = true;
    if (state < 0 || state >= kStates)
        state = ImageBlack2;
    return strips[state];
}

namespace {

int KnownState(int state)
{
    return state >= 0 && state < kStates ? state : CQVTPMenuGlyphs::ImageBlack2;
}

} // namespace

BOOL CQVTPMenuGlyphs::Initialize()
{
    if (s_bInitializing)
        return FALSE;
    CQVTPToolBarImages& base = Strip(ImageBlack);
    if (base.GetImageWell() != NULL)
        return TRUE;
    s_bInitializing = TRUE;
    ReleaseAlphaGlyphs();
    ForgetGivenColors();
    CQVTPLocalResource scope;
    if (!LoadGlyphs(base, (COLORREF)-1))
    {
        s_bInitializing = FALSE;
        return FALSE;
    }
    for (int state : {ImageGray, ImageDkGray, ImageLtGray, ImageWhite, ImageBlack2})
    {
        CQVTPToolBarImages& strip = Strip(state);
        base.CloneInto(strip);
        if (kStateColors[state] != RGB(0, 0, 0))
            strip.MapTo3DColors(RGB(0, 0, 0), kStateColors[state]);
    }
    if (qvtpGlobalData.IsImageScalingOn && qvtpGlobalData.ImageScale != 1.0)
        for (int state = 0; state < kStates; state++)
            Strip(state).ResampleStrip(qvtpGlobalData.ImageScale);
    s_bInitializing = FALSE;
    return TRUE;
}

BOOL CQVTPMenuGlyphs::Draw(CDC* pDC, int id, CPoint ptImage, int state, CSize sizeImage)
{
    if (!Initialize())
        return FALSE;
    if (state < 0 || state >= kStates)
        state = ImageBlack2;
    CQVTPToolBarImages& strip = Strip(state);
    const HDC hdc = pDC != NULL ? pDC->GetSafeHdc() : NULL;
    const CSize sizeStrip = strip.GetImageSize();
    if (hdc != NULL && CQVTPToolBarImages::IsAlphaBlendBound() && !CQVTPToolBarImages::s_bRightToLeft &&
        (sizeImage == CSize(0, 0) || sizeImage == sizeStrip) && id >= 0 && id < strip.GetCount() &&
        TrueColorTarget(hdc))
    {
        if (HDC hdcAlpha = AlphaGlyphsFor(state, strip))
        {
            const BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            if (CQVTPToolBarImages::AlphaBlendShared(hdc, ptImage.x, ptImage.y, sizeStrip.cx, sizeStrip.cy, hdcAlpha,
                                                     id * sizeStrip.cx, 0, sizeStrip.cx, sizeStrip.cy, bf))
                return TRUE;
        }
    }
    CQVTPImagesDrawState ds;
    if (!strip.BeginDrawSequence(ds, sizeImage.cx, sizeImage.cy))
        return FALSE;
    const BOOL bResult = strip.Draw(pDC, ptImage.x, ptImage.y, id);
    strip.EndDrawSequence(ds);
    return bResult;
}

BOOL CQVTPMenuGlyphs::DrawCentered(CDC* pDC, int id, const CRect& rectImage, int state, CSize sizeImage)
{
    const CSize size = (sizeImage.cx == 0 && sizeImage.cy == 0) ? Size() : sizeImage;
    const int d = rectImage.Width() - size.cx, e = rectImage.Height() - size.cy;
    const CPoint pt(rectImage.left + d / 2 + d % 2, rectImage.top + e / 2 + e % 2);
    return Draw(pDC, id, pt, state, sizeImage);
}

CSize CQVTPMenuGlyphs::Size()
{
    if (s_bInitializing)
    {
        const int n = ScaleFactor() != 1.0 ? (int)(kGlyphSize * ScaleFactor()) : kGlyphSize;
        return CSize(n, n);
    }
    Initialize();
    return Strip(ImageBlack).GetImageSize();
}

int CQVTPMenuGlyphs::GetStateForBackground(COLORREF clrBack, BOOL bDark)
{
    if (clrBack == (COLORREF)-1 || qvtpGlobalData.IsDrawOnGlass)
        return ImageBlack;
    if (bDark)
    {
        // The glyph that contrasts with the fill: white while it stands out from the fill by
        // 3 : 1 (relative luminances), black on anything lighter. Lightness alone put white
        // glyphs on mid-tone blues such as 158, 165, 184, where they barely show.
        auto channel = [](int v) {
            const double c = v / 255.0;
            return c <= 0.03928 ? c / 12.92 : pow((c + 0.055) / 1.055, 2.4);
        };
        const double lum = 0.2126 * channel(GetRValue(clrBack)) + 0.7152 * channel(GetGValue(clrBack)) +
                           0.0722 * channel(GetBValue(clrBack));
        return 1.05 / (lum + 0.05) >= 3.0 ? ImageWhite : ImageBlack;
    }
    double h, s, l;
    CQVTPDrawManager::RgbToHls(clrBack, &h, &s, &l);
    return l > 0.7 ? ImageWhite : ImageBlack;
}

void CQVTPMenuGlyphs::SetColor(int state, COLORREF clr)
{
    Initialize();
    GivenColor& given = g_givenColors[KnownState(state)];
    if (!s_bInitializing && given.Holds(clr, Strip(state).GetImageWell()))
        return;
    CQVTPLocalResource scope;
    CQVTPToolBarImages fresh;
    if (!LoadGlyphs(fresh, clr))
        return;
    if (!s_bInitializing)
        fresh.ResampleStrip(ScaleFactor());
    CQVTPToolBarImages& strip = Strip(state);
    strip.ResetStrip();
    fresh.CloneInto(strip);
    ReleaseAlphaGlyphs();
    if (!s_bInitializing)
    {
        given.bGiven = true;
        given.clr = clr;
        given.nBitmap = GlyphBitmapId();
        given.bRightToLeft = CQVTPToolBarImages::s_bRightToLeft;
        given.dScale = ScaleFactor();
        given.hbmStrip = strip.GetImageWell();
    }
}

void CQVTPMenuGlyphs::CleanUp()
{
    if (!g_bStripsMade || s_bInitializing || Strip(ImageBlack).GetCount() == 0)
        return;
    ReleaseAlphaGlyphs();
    ForgetGivenColors();
    for (int state = 0; state < kStates; state++)
        Strip(state).ResetStrip();
}
