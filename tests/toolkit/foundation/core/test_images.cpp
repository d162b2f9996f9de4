// PNG images and image strips: loading, saving, appending, scaling, recolouring and
// drawing states checked by pixels.
#include <gtest/gtest.h>

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPPngImage.h"
#include "QVTPToolBarImages.h"
#include "QVTPVisualManager.h"
#include "canvas.h"

#include <functional>
#include <vector>

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);

// A 32-bit DIB section of w x h pixels with the given 0xAARRGGBB value at each (x, y).
template <class Fn>
HBITMAP MakeDib(int w, int h, int bpp, Fn pixel)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = (WORD)bpp;
    void* pv = NULL;
    HBITMAP hbm = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pv, NULL, 0);
    const int pitch = ((w * bpp + 31) / 32) * 4;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
        {
            const DWORD p = pixel(x, y);
            BYTE* dst = (BYTE*)pv + (h - 1 - y) * pitch + x * (bpp / 8);
            memcpy(dst, &p, bpp / 8);
        }
    return hbm;
}

DWORD PixelOf(HBITMAP hbm, int x, int y)
{
    DIBSECTION ds;
    GetObject(hbm, sizeof(ds), &ds);
    const int pitch = ((ds.dsBm.bmWidth * ds.dsBm.bmBitsPixel + 31) / 32) * 4;
    const BYTE* p = (const BYTE*)ds.dsBm.bmBits + (ds.dsBm.bmHeight - 1 - y) * pitch + x * ds.dsBm.bmBitsPixel / 8;
    DWORD v = 0;
    memcpy(&v, p, ds.dsBm.bmBitsPixel / 8);
    return v;
}

int Depth(HBITMAP hbm)
{
    BITMAP bm;
    GetObject(hbm, sizeof(bm), &bm);
    return bm.bmBitsPixel;
}

std::wstring TempPath(const wchar_t* name)
{
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + name;
}

// Three 16 x 15 images: red, green and blue squares on magenta.
HBITMAP MakeStrip24()
{
    return MakeDib(48, 15, 24, [](int x, int y) -> DWORD {
        if (x % 16 < 4 || y < 4 || y > 10 || x % 16 > 11)
            return 0xFF00FF;
        static const DWORD colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
        return colours[x / 16];
    });
}

// The three-image strip of MakeStrip24 saved by a strip to the path.
bool SaveStrip24(const std::wstring& path)
{
    CQVTPToolBarImages strip;
    HBITMAP hbm = MakeStrip24();
    strip.AppendBitmap(hbm, TRUE);
    DeleteObject(hbm);
    return strip.Save(path.c_str()) != FALSE;
}

} // namespace

TEST(PngImage, SaveAndLoadKeepAlpha)
{
    HBITMAP hbm = MakeDib(4, 2, 32, [](int x, int y) -> DWORD { return x == 0 && y == 0 ? 0x80FF0000 : 0xFF00FF00; });
    CQVTPPngImage png;
    ASSERT_TRUE(png.Attach(hbm));
    LPBYTE pData = NULL;
    const UINT size = png.SaveToBuffer(&pData);
    ASSERT_GT(size, 8u);
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(memcmp(pData, "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_TRUE(CQVTPPngImage::IsCodecAvailable());

    CQVTPPngImage back;
    ASSERT_TRUE(back.LoadFromBuffer(pData, size));
    HBITMAP hBack = (HBITMAP)back.GetSafeHandle();
    EXPECT_EQ(Depth(hBack), 32);
    EXPECT_EQ(PixelOf(hBack, 0, 0), 0x80FF0000u);
    EXPECT_EQ(PixelOf(hBack, 3, 1), 0xFF00FF00u);

    const std::wstring path = TempPath(L"qvtp_png_test.png");
    EXPECT_TRUE(png.SaveToFile(path.c_str()));
    CQVTPPngImage fromFile;
    EXPECT_TRUE(fromFile.LoadFromFile(path.c_str()));
    EXPECT_EQ(PixelOf((HBITMAP)fromFile.GetSafeHandle(), 0, 0), 0x80FF0000u);
    DeleteFileW(path.c_str());
    delete[] pData;
}

TEST(PngImage, Failures)
{
    CQVTPPngImage empty;
    LPBYTE pData = (LPBYTE)1;
    EXPECT_EQ(empty.SaveToBuffer(&pData), 0u);
    EXPECT_EQ(pData, nullptr);
    EXPECT_FALSE(empty.Load(_T("NO_SUCH_IMAGE")));
    const BYTE junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(empty.LoadFromBuffer(junk, sizeof(junk)));
    EXPECT_EQ(empty.GetSafeHandle(), nullptr);
    EXPECT_TRUE(CQVTPPngImage::IsCodecAvailable());
    EXPECT_FALSE(empty.LoadFromFile(L"c:\\no\\such\\file.png"));
}

TEST(ImageStrip, AppendCountsAndMirrors)
{
    CQVTPToolBarImages strip;
    HBITMAP hbm = MakeStrip24();
    EXPECT_EQ(strip.AppendBitmap(hbm, TRUE), 2);
    EXPECT_EQ(strip.GetCount(), 3);
    EXPECT_EQ(strip.AppendBitmap(hbm), 5);
    EXPECT_TRUE(strip.IsModified());

    // With the right-to-left flag each appended image is stored mirrored.
    HBITMAP hAsym = MakeDib(16, 15, 24, [](int x, int) -> DWORD { return x == 0 ? 0x000000 : 0xFFFFFF; });
    CQVTPToolBarImages rtl;
    CQVTPToolBarImages::SetRightToLeft(TRUE);
    rtl.AppendBitmap(hAsym, TRUE);
    CQVTPToolBarImages::SetRightToLeft(FALSE);
    EXPECT_EQ(PixelOf(rtl.GetImageWell(), 15, 3) & 0xFFFFFF, 0u);
    EXPECT_EQ(PixelOf(rtl.GetImageWell(), 0, 3) & 0xFFFFFF, 0xFFFFFFu);
    CQVTPToolBarImages plain;
    plain.AppendBitmap(hAsym, TRUE);
    EXPECT_EQ(PixelOf(plain.GetImageWell(), 0, 3) & 0xFFFFFF, 0u);
    DeleteObject(hAsym);
    DeleteObject(hbm);
}

TEST(ImageStrip, LoadResourceOnceAndAsPng)
{
    CQVTPToolBarImages strip;
    strip.SetImageSize(CSize(9, 9));
    strip.SetMapTo3D(FALSE);
    ASSERT_TRUE(strip.Load(17080, NULL, TRUE));
    EXPECT_EQ(strip.GetCount(), 38); // the menu glyph strip: 36 symbols and the ribbon expand and collapse signs
    EXPECT_TRUE(strip.Load(17080, NULL, TRUE)); // already there: not appended again
    EXPECT_EQ(strip.GetCount(), 38);
    EXPECT_EQ(strip.GetBitsPerPixel(), 24);
    EXPECT_FALSE(strip.Load(_T("NO_SUCH_BITMAP")));
}

// A resource picture loaded again comes as it is stored, whatever the owners of the earlier
// loads did to their own bitmaps (a strip premultiplies its pixels, a caller paints into its
// picture), and each load owns a bitmap of its own.
TEST(PngImage, ResourceLoadedAgainIsAsStored)
{
    CQVTPToolBarImages strip;
    strip.SetImageSize(CSize(16, 16));
    strip.SetPremultiplyCheck(TRUE);
    ASSERT_TRUE(strip.Load(130));
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 20, 3), 0x80000080u);

    CQVTPPngImage first, second;
    ASSERT_TRUE(first.Load(130));
    HBITMAP hFirst = (HBITMAP)first.GetSafeHandle();
    EXPECT_EQ(Depth(hFirst), 32);
    EXPECT_EQ(PixelOf(hFirst, 20, 3), 0x800000FFu);
    DIBSECTION ds = {};
    ASSERT_EQ(GetObject(hFirst, sizeof(ds), &ds), (int)sizeof(ds));
    const int y = ds.dsBm.bmHeight - 1 - 3; // row 3 of the bottom-up DIB
    *(DWORD*)((BYTE*)ds.dsBm.bmBits + y * ds.dsBm.bmWidthBytes + 20 * 4) = 0xFF123456;
    EXPECT_EQ(PixelOf(hFirst, 20, 3), 0xFF123456u);

    ASSERT_TRUE(second.Load(130));
    HBITMAP hSecond = (HBITMAP)second.GetSafeHandle();
    EXPECT_NE(hSecond, hFirst);
    EXPECT_EQ(Depth(hSecond), 32);
    EXPECT_EQ(PixelOf(hSecond, 20, 3), 0x800000FFu);
    // Freeing one leaves the other whole; another resource is its own picture.
    first.DeleteObject();
    EXPECT_EQ(PixelOf(hSecond, 20, 3), 0x800000FFu);
    ASSERT_TRUE(second.Load(_T("TEST_ASYM32")));
    EXPECT_EQ(PixelOf((HBITMAP)second.GetSafeHandle(), 20, 3), 0xFFFFFF00u);
    ASSERT_TRUE(second.Load(_T("TEST_ASYM32")));
    EXPECT_EQ(PixelOf((HBITMAP)second.GetSafeHandle(), 20, 3), 0xFFFFFF00u);
}

TEST(ImageStrip, FilesBmpAndPng)
{
    const std::wstring bmpPath = TempPath(L"qvtp_strip.bmp");
    const std::wstring pngPath = TempPath(L"qvtp_strip.png");
    {
        CQVTPToolBarImages strip;
        HBITMAP hbm = MakeStrip24();
        strip.AppendBitmap(hbm, TRUE);
        DeleteObject(hbm);
        EXPECT_TRUE(strip.Save(bmpPath.c_str()));
        EXPECT_FALSE(strip.IsModified());
        CQVTPPngImage png;
        png.Attach(MakeDib(32, 16, 32, [](int x, int) -> DWORD { return x < 16 ? 0xFF0000FF : 0x00000000; }));
        EXPECT_TRUE(png.SaveToFile(pngPath.c_str()));
    }
    CQVTPToolBarImages fromBmp;
    ASSERT_TRUE(fromBmp.LoadFromFile(bmpPath.c_str()));
    EXPECT_EQ(fromBmp.GetCount(), 3);
    EXPECT_TRUE(fromBmp.IsFromFile());
    EXPECT_EQ(PixelOf(fromBmp.GetImageWell(), 16 + 8, 7) & 0xFFFFFF, 0x00FF00u);
    EXPECT_TRUE(fromBmp.Save()); // unchanged: nothing to write
    SetFileAttributesW(bmpPath.c_str(), FILE_ATTRIBUTE_READONLY);
    CQVTPToolBarImages readOnly;
    ASSERT_TRUE(readOnly.LoadFromFile(bmpPath.c_str()));
    EXPECT_TRUE(readOnly.IsReadOnly());
    EXPECT_FALSE(readOnly.Save());
    SetFileAttributesW(bmpPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(bmpPath.c_str());

    CQVTPToolBarImages fromPng;
    fromPng.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(fromPng.LoadFromFile(pngPath.c_str()));
    EXPECT_EQ(fromPng.GetBitsPerPixel(), 32);
    EXPECT_EQ(fromPng.GetCount(), 2);
    DeleteFileW(pngPath.c_str());
}

// A saved strip file damaged as the mutation harness found it (the pixels said to lie past the
// end of the file took the program down in the system's loader) and in kin ways: each is
// refused and leaves the strip without a bitmap; the file as saved still loads.
TEST(ImageStrip, DamagedBitmapFilesAreRefused)
{
    const std::wstring path = TempPath(L"qvtp_damaged.bmp");
    ASSERT_TRUE(SaveStrip24(path));
    std::vector<BYTE> saved;
    {
        CFile file(path.c_str(), CFile::modeRead);
        saved.resize((size_t)file.GetLength());
        ASSERT_EQ(file.Read(saved.data(), (UINT)saved.size()), (UINT)saved.size());
    }
    ASSERT_GT(saved.size(), 54u);
    auto put = [](std::vector<BYTE>& bytes, size_t offset, DWORD value, int width) {
        for (int i = 0; i < width; i++)
            bytes[offset + i] = (BYTE)(value >> (8 * i));
    };
    const struct
    {
        const char* what;
        std::function<void(std::vector<BYTE>&)> damage;
    } cases[] = {
        {"pixels past the end of the file", [&](std::vector<BYTE>& b) { put(b, 10, 100000, 4); }},
        {"the last rows cut off", [](std::vector<BYTE>& b) { b.resize(b.size() - 10); }},
        {"taller than the rows held", [&](std::vector<BYTE>& b) { put(b, 22, 1000, 4); }},
        {"wider than the rows held", [&](std::vector<BYTE>& b) { put(b, 18, 0x7FFFFFFF, 4); }},
        {"a colour table over the pixels", [&](std::vector<BYTE>& b) { put(b, 46, 1000, 4); }},
        {"a depth no bitmap has", [&](std::vector<BYTE>& b) { put(b, 28, 7, 2); }},
        {"compressed as no strip is saved", [&](std::vector<BYTE>& b) { put(b, 30, BI_RLE8, 4); }},
        {"no bitmap file at all", [&](std::vector<BYTE>& b) { put(b, 0, 0x5A4D, 2); }},
    };
    for (const auto& c : cases)
    {
        std::vector<BYTE> bytes = saved;
        c.damage(bytes);
        {
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            file.Write(bytes.data(), (UINT)bytes.size());
        }
        CQVTPToolBarImages strip;
        EXPECT_FALSE(strip.LoadFromFile(path.c_str())) << c.what;
        EXPECT_EQ(strip.GetImageWell(), (HBITMAP)NULL) << c.what;
    }
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(saved.data(), (UINT)saved.size());
    }
    CQVTPToolBarImages strip;
    EXPECT_TRUE(strip.LoadFromFile(path.c_str()));
    EXPECT_EQ(strip.GetCount(), 3);
    DeleteFileW(path.c_str());
}

TEST(ImageStrip, PremultiplyAndResample)
{
    HBITMAP hbm = MakeDib(1, 1, 32, [](int, int) -> DWORD { return 0x80FF8040; });
    EXPECT_TRUE(PremultiplyPixels(hbm, TRUE));
    EXPECT_EQ(PixelOf(hbm, 0, 0), 0x80804020u);
    EXPECT_TRUE(PremultiplyPixels(hbm, TRUE)); // already premultiplied: unchanged
    EXPECT_EQ(PixelOf(hbm, 0, 0), 0x80804020u);
    EXPECT_TRUE(PremultiplyPixels(hbm, FALSE)); // without the check it multiplies again
    EXPECT_EQ(PixelOf(hbm, 0, 0), 0x80402010u);
    DeleteObject(hbm);

    CQVTPToolBarImages strip;
    HBITMAP h24 = MakeStrip24();
    strip.AppendBitmap(h24, TRUE);
    strip.SetTransparentColor(kMagenta);
    ASSERT_TRUE(strip.ResampleStrip(1.25));
    EXPECT_EQ(strip.GetImageSize(), CSize(20, 19));
    EXPECT_DOUBLE_EQ(strip.GetScale(), 1.25);
    EXPECT_EQ(strip.GetCount(), 3);
    EXPECT_EQ(strip.GetBitsPerPixel(), 32);
    EXPECT_EQ(strip.GetTransparentColor(), (COLORREF)-1);
    const DWORD centre = PixelOf(strip.GetImageWell(), 20 + 10, 9);
    EXPECT_EQ(centre >> 24, 0xFFu);
    EXPECT_GT((centre >> 8) & 0xFF, 0xF0u); // the green square
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 20, 0) >> 24, 0u); // magenta became transparent
    // Appending to a scaled strip scales the new images too.
    EXPECT_EQ(strip.AppendBitmap(h24), 5);
    EXPECT_EQ(strip.GetImageSize(), CSize(20, 19));
    strip.ResetStrip();
    EXPECT_EQ(strip.GetImageSize(), CSize(16, 15));
    DeleteObject(h24);

    CQVTPToolBarImages shallow;
    HBITMAP h8 = CreateBitmap(32, 16, 1, 8, NULL);
    shallow.AppendBitmap(h8, TRUE);
    EXPECT_FALSE(shallow.ResampleStrip(2.0));
    DeleteObject(h8);
}

TEST(ImageStrip, RecolourMapAndGrey)
{
    CQVTPToolBarImages strip;
    HBITMAP hbm = MakeDib(16, 15, 24, [](int x, int) -> DWORD { return x < 8 ? 0xC0C0C0 : 0x0000C8; });
    strip.AppendBitmap(hbm, TRUE);
    DeleteObject(hbm);
    EXPECT_TRUE(strip.MapTo3DColors());
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 2, 2) & 0xFFFFFF,
              (DWORD)RGB(GetBValue(qvtpGlobalData.ColorBtnFace), GetGValue(qvtpGlobalData.ColorBtnFace),
                         GetRValue(qvtpGlobalData.ColorBtnFace)));
    EXPECT_FALSE(strip.MapTo3DColors(RGB(1, 2, 3), (COLORREF)-1));
    // Blue to green: the blue pixels move, the others stay.
    const DWORD grey = PixelOf(strip.GetImageWell(), 2, 2);
    strip.RecolorByHLS(RGB(0, 0, 255), RGB(0, 255, 0));
    const DWORD moved = PixelOf(strip.GetImageWell(), 12, 2);
    EXPECT_GT((moved >> 8) & 0xFF, 0x80u);
    EXPECT_LT(moved & 0xFF, 0x10u);
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 2, 2), grey);
    EXPECT_TRUE(strip.MakeGray(100));
    EXPECT_TRUE(strip.IsGray());
    EXPECT_EQ(strip.GetBitsPerPixel(), 32);
    // The moved pixel is pure green now (hue 1/3, lightness 200 / 2 / 255): grey 100.
    EXPECT_EQ(moved & 0xFFFFFF, 0x00C800u);
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 12, 2), 0xFF646464u);
}

TEST(ImageStrip, CloneShareAndIcon)
{
    CQVTPToolBarImages strip;
    HBITMAP hbm = MakeStrip24();
    strip.AppendBitmap(hbm, TRUE);
    DeleteObject(hbm);
    CQVTPToolBarImages clone, view;
    EXPECT_TRUE(strip.CloneInto(clone));
    EXPECT_NE(clone.GetImageWell(), strip.GetImageWell());
    EXPECT_EQ(clone.GetCount(), 3);
    strip.ShareInto(view);
    EXPECT_EQ(view.GetImageWell(), strip.GetImageWell());
    EXPECT_TRUE(view.IsShared());
    EXPECT_FALSE(view.Save(L"x.bmp"));
    EXPECT_EQ(view.AppendBitmap(strip.GetImageWell()), -1);
    EXPECT_FALSE(clone.CloneInto(view));
    HICON hIcon = strip.MakeIcon(1);
    EXPECT_NE(hIcon, nullptr);
    DestroyIcon(hIcon);
    EXPECT_EQ(strip.MakeIcon(3), nullptr);
}

namespace {

// A canvas with a strip drawn in one state at (2, 2).
struct Drawn
{
    Canvas canvas{30, 30, 0xFF102030};
    BOOL result;
    Drawn(CQVTPToolBarImages& strip, int index, BOOL disabled, BOOL shadow = FALSE, BOOL inactive = FALSE,
          BOOL fade = FALSE)
    {
        CQVTPImagesDrawState ds;
        EXPECT_TRUE(strip.BeginDrawSequence(ds, 0, 0, fade));
        result = strip.Draw(canvas.pdc(), 2, 2, index, FALSE, disabled, FALSE, shadow, inactive);
        strip.EndDrawSequence(ds);
    }
};

} // namespace

TEST(ImageStripDrawing, NormalAndDisabledAlphaStrip)
{
    CQVTPToolBarImages strip;
    strip.SetImageSize(CSize(8, 8));
    HBITMAP hbm = MakeDib(16, 8, 32, [](int x, int) -> DWORD { return x < 8 ? 0xFFFF0000 : 0x00000000; });
    strip.AppendBitmap(hbm, TRUE);
    DeleteObject(hbm);
    ASSERT_EQ(strip.GetBitsPerPixel(), 32);
    Drawn normal(strip, 0, FALSE);
    EXPECT_TRUE(normal.result);
    EXPECT_EQ(normal.canvas.Color(4, 4), RGB(255, 0, 0));
    EXPECT_EQ(normal.canvas.At(12, 4), 0xFF102030u);
    Drawn clear(strip, 1, FALSE);
    EXPECT_EQ(clear.canvas.At(4, 4), 0xFF102030u); // fully transparent image
    // Disabled: blended at alpha 127, not a silhouette.
    Drawn disabled(strip, 0, TRUE);
    const COLORREF c = disabled.canvas.Color(4, 4);
    EXPECT_NEAR(GetRValue(c), 0x10 + (255 - 0x10) * 127 / 255, 2);
    EXPECT_NEAR(GetBValue(c), 0x30 * 128 / 255, 2);
    CQVTPImagesDrawState ds;
    strip.BeginDrawSequence(ds);
    EXPECT_FALSE(strip.Draw(normal.canvas.pdc(), 0, 0, 2));
    strip.EndDrawSequence(ds);
}

TEST(ImageStripDrawing, PaletteStripStates)
{
    // The 16-colour glyphs: black on magenta, 4 bits per pixel.
    CQVTPToolBarImages strip;
    strip.SetMapTo3D(FALSE);
    strip.SetImageSize(CSize(9, 9));
    ASSERT_TRUE(strip.Load(16129));
    ASSERT_EQ(strip.GetBitsPerPixel(), 4);
    strip.SetTransparentColor(kMagenta);
    // Glyph 6 is the maximise box: its top row is black, its middle empty.
    Drawn normal(strip, 6, FALSE);
    EXPECT_EQ(normal.canvas.Color(2 + 4, 2), RGB(0, 0, 0));
    const COLORREF back = RGB(0x10, 0x20, 0x30);
    EXPECT_EQ(normal.canvas.Color(2 + 4, 2 + 4), back);
    // Disabled: a silhouette in the button shadow colour, with the highlight copy
    // one pixel right and down where the shadow does not cover it.
    Drawn disabled(strip, 6, TRUE);
    EXPECT_EQ(disabled.canvas.Color(2 + 4, 2), qvtpGlobalData.ColorBtnShadow);
    EXPECT_EQ(disabled.canvas.Color(2 + 1, 2 + 2), qvtpGlobalData.ColorBtnHilite);
    EXPECT_EQ(disabled.canvas.Color(2 + 4, 2 + 4), back);
    // Faded sequence: inactive images come from the brightened copy.
    Drawn inactive(strip, 6, FALSE, FALSE, TRUE, TRUE);
    EXPECT_NE(inactive.canvas.Color(2 + 4, 2), RGB(0, 0, 0));
    EXPECT_NE(strip.GetVariant(CQVTPToolBarImages::Faded), nullptr);
    // A shadow on a 256-colour display draws nothing and succeeds.
    const int bpp = qvtpGlobalData.BitsPerPixel;
    qvtpGlobalData.BitsPerPixel = 8;
    Drawn shadow(strip, 6, FALSE, TRUE);
    qvtpGlobalData.BitsPerPixel = bpp;
    EXPECT_TRUE(shadow.result);
    EXPECT_EQ(shadow.canvas.Color(2 + 4, 2), back);
    // Shadow copies, when the theme asks for them, paint the shape in the shadow colour.
    CQVTPVisualManager::GetInstance()->ImageShadows = TRUE;
    Drawn shadowed(strip, 6, FALSE, TRUE);
    CQVTPVisualManager::GetInstance()->ImageShadows = FALSE;
    EXPECT_EQ(shadowed.canvas.Color(2 + 4, 2),
              CQVTPDrawManager::ScaleColor(CQVTPVisualManager::GetInstance()->GetImageShadowBaseColor(), 67));
}

TEST(ImageStripDrawing, DrawInRectAlignment)
{
    CQVTPToolBarImages strip;
    HBITMAP hbm = MakeDib(16, 16, 24, [](int x, int) -> DWORD { return x == 0 ? 0x0000FF : 0xFF0000; });
    strip.SetImageSize(CSize(16, 16));
    strip.AppendBitmap(hbm, TRUE);
    DeleteObject(hbm);
    Canvas c(40, 20, 0xFF000000);
    EXPECT_TRUE(strip.DrawInRect(c.pdc(), CRect(0, 0, 20, 16), 0, 1, 0));
    EXPECT_EQ(c.Color(2, 5), RGB(0, 0, 255)); // column 0 of the image lands at left + 2
    EXPECT_EQ(c.Color(3, 5), RGB(255, 0, 0));
    EXPECT_EQ(c.At(1, 5), 0xFF000000u);
    Canvas n(40, 20, 0xFF000000);
    EXPECT_TRUE(strip.DrawInRect(n.pdc(), CRect(0, 0, 10, 16), 0, 1, 0));
    EXPECT_EQ(n.Color(0, 5), RGB(255, 0, 0)); // clipped to the middle columns 3 to 12
    EXPECT_EQ(n.At(10, 5), 0xFF000000u);
    EXPECT_FALSE(strip.DrawInRect(n.pdc(), CRect(0, 0, 0, 0), 0));
}

TEST(ImageStripDrawing, TransparentBlitWithoutTransparentBlt)
{
    Canvas src(4, 4, Argb(kMagenta));
    src.Ref(1, 1) = 0xFF00FF00;
    Canvas dst(4, 4, 0xFF102030);
    CQVTPToolBarImages::SetRightToLeft(TRUE); // never uses TransparentBlt
    QVTPDrawTransparentBitmap(dst.pdc(), 0, 0, 4, 4, src.pdc(), 0, 0, kMagenta);
    CQVTPToolBarImages::SetRightToLeft(FALSE);
    EXPECT_EQ(dst.Color(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(dst.Color(0, 0), RGB(0x10, 0x20, 0x30));
}

TEST(ImageStrip, CopyOneToClipboardAndStrings)
{
    CQVTPToolBarImages strip;
    HBITMAP hbm = MakeStrip24();
    strip.AppendBitmap(hbm, TRUE);
    DeleteObject(hbm);
    ASSERT_TRUE(strip.CopyOneToClipboard(1));
    ASSERT_TRUE(OpenClipboard(NULL));
    HBITMAP hClip = (HBITMAP)GetClipboardData(CF_BITMAP);
    BITMAP bm = {};
    EXPECT_TRUE(hClip != NULL && GetObject(hClip, sizeof(bm), &bm));
    EXPECT_EQ(bm.bmWidth, 16);
    CloseClipboard();
    CString text;
    EXPECT_TRUE(text.LoadString(CQVTPToolBarImages::IDS_QVTP_CANT_COPY_BITMAP));
    EXPECT_STREQ(text, _T("Can't copy bitmap image into the clipboard!"));
}

TEST(ImageStrip, ResourcesLoadAsPngFirst)
{
    CQVTPPngImage png;
    ASSERT_TRUE(png.Load(130));
    EXPECT_EQ(Depth((HBITMAP)png.GetSafeHandle()), 32);
    EXPECT_EQ(PixelOf((HBITMAP)png.GetSafeHandle(), 20, 3), 0x800000FFu);

    CQVTPToolBarImages strip;
    strip.SetImageSize(CSize(16, 16));
    strip.SetPremultiplyCheck(TRUE);
    ASSERT_TRUE(strip.Load(130)); // the PNG, not the green bitmap of the same id
    EXPECT_EQ(strip.GetBitsPerPixel(), 32);
    EXPECT_EQ(strip.GetCount(), 2);
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 3, 3), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 20, 3), 0x80000080u); // premultiplied on load
    // A bitmap appended to it is raised to 32 bits.
    ASSERT_TRUE(strip.Load(131, NULL, TRUE));
    EXPECT_EQ(strip.GetCount(), 4);
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 40, 3), 0xFF00FF00u);
    // Reloading from the remembered resources after a colour change gives the same
    // strip: the first, not appended, resource included.
    strip.ReloadFromSources();
    EXPECT_EQ(strip.GetCount(), 4);
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 3, 3), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 40, 3), 0xFF00FF00u);
}

TEST(ImageStrip, SavedPaletteHoldsStandardColours)
{
    // The 16-colour glyphs mapped to the system colours on load: a saved copy holds
    // the standard silver again.
    CQVTPToolBarImages strip;
    strip.SetImageSize(CSize(9, 9));
    ASSERT_TRUE(strip.Load(16129));
    HDC hdc = CreateCompatibleDC(NULL);
    HGDIOBJ old = SelectObject(hdc, strip.GetImageWell());
    RGBQUAD table[16] = {};
    ASSERT_EQ(GetDIBColorTable(hdc, 0, 16, table), 16u);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    const COLORREF face = qvtpGlobalData.ColorBtnFace;
    EXPECT_EQ(RGB(table[7].rgbRed, table[7].rgbGreen, table[7].rgbBlue), face);

    const std::wstring path = TempPath(L"qvtp_palette.bmp");
    ASSERT_TRUE(strip.Save(path.c_str()));
    HANDLE hFile = CreateFileW(path.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    std::vector<BYTE> file(GetFileSize(hFile, NULL));
    DWORD cb = 0;
    ReadFile(hFile, file.data(), (DWORD)file.size(), &cb, NULL);
    CloseHandle(hFile);
    DeleteFileW(path.c_str());
    ASSERT_GT(file.size(), 14u + 40u + 64u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(*(DWORD*)&file[2], (DWORD)file.size());
    EXPECT_EQ(*(DWORD*)&file[10], 14u + 40u + 64u);
    const BYTE* silver = &file[14 + 40 + 7 * 4];
    EXPECT_EQ(silver[0], 0xC0);
    EXPECT_EQ(silver[1], 0xC0);
    EXPECT_EQ(silver[2], 0xC0);
}

namespace {

// Sets the strips' right-to-left flag for one scope.
struct RightToLeft
{
    RightToLeft() { CQVTPToolBarImages::SetRightToLeft(TRUE); }
    ~RightToLeft() { CQVTPToolBarImages::SetRightToLeft(FALSE); }
};

const DWORD kBlue24 = 0x0000FF, kRed24 = 0xFF0000, kGreen24 = 0x00FF00, kYellow24 = 0xFFFF00;

DWORD Rgb24(const CQVTPToolBarImages& strip, int x)
{
    return PixelOf(strip.GetImageWell(), x, 5) & 0xFFFFFF;
}

} // namespace

TEST(ImageStrip, ResourcesByNameComeBackOnReload)
{
    // TEST_ASYM: two images with a blue and a red left column; 131: two green images.
    struct Case { bool namedFirst; int blueAt, redAt, greenAt; } cases[] = {{true, 0, 16, 40}, {false, 32, 48, 8}};
    for (const Case& c : cases)
    {
        CQVTPToolBarImages strip;
        strip.SetImageSize(CSize(16, 16));
        if (c.namedFirst)
        {
            ASSERT_TRUE(strip.Load(_T("TEST_ASYM")));
            ASSERT_TRUE(strip.Load(131, NULL, TRUE));
        }
        else
        {
            ASSERT_TRUE(strip.Load(131));
            ASSERT_TRUE(strip.Load(_T("TEST_ASYM"), NULL, TRUE));
        }
        ASSERT_EQ(strip.GetCount(), 4);
        for (int pass = 0; pass < 2; pass++)
        {
            EXPECT_EQ(Rgb24(strip, c.blueAt), kBlue24) << c.namedFirst << pass;
            EXPECT_EQ(Rgb24(strip, c.redAt), kRed24) << c.namedFirst << pass;
            EXPECT_EQ(Rgb24(strip, c.greenAt), kGreen24) << c.namedFirst << pass;
            EXPECT_EQ(Rgb24(strip, c.blueAt + 1), kYellow24) << c.namedFirst << pass;
            strip.ReloadFromSources(); // all four images again, in the same order
            ASSERT_EQ(strip.GetCount(), 4) << c.namedFirst;
        }
    }
}

TEST(ImageStrip, RightToLeftReloadMirrorsOnce)
{
    RightToLeft rtl;
    // Appended images are stored mirrored and stay so through any number of reloads.
    CQVTPToolBarImages appended;
    appended.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(appended.Load(131));
    ASSERT_TRUE(appended.Load(_T("TEST_ASYM"), NULL, TRUE));
    for (int pass = 0; pass < 3; pass++)
    {
        EXPECT_EQ(Rgb24(appended, 32 + 15), kBlue24) << pass;
        EXPECT_EQ(Rgb24(appended, 32), kYellow24) << pass;
        EXPECT_EQ(Rgb24(appended, 48 + 15), kRed24) << pass;
        appended.ReloadFromSources();
    }
    // A strip loaded whole is stored as it is; a reload mirrors it, once.
    CQVTPToolBarImages whole;
    whole.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(whole.Load(_T("TEST_ASYM")));
    EXPECT_EQ(Rgb24(whole, 0), kBlue24);
    for (int pass = 0; pass < 2; pass++)
    {
        whole.ReloadFromSources();
        EXPECT_EQ(Rgb24(whole, 15), kBlue24) << pass;
        EXPECT_EQ(Rgb24(whole, 0), kYellow24) << pass;
        EXPECT_EQ(Rgb24(whole, 31), kRed24) << pass;
    }
    // So does a strip loaded from a file.
    const std::wstring path = TempPath(L"qvtp_rtl.bmp");
    {
        CQVTPToolBarImages::SetRightToLeft(FALSE);
        CQVTPToolBarImages plain;
        plain.SetImageSize(CSize(16, 16));
        ASSERT_TRUE(plain.Load(_T("TEST_ASYM")));
        ASSERT_TRUE(plain.Save(path.c_str()));
        CQVTPToolBarImages::SetRightToLeft(TRUE);
    }
    CQVTPToolBarImages file;
    file.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(file.LoadFromFile(path.c_str()));
    EXPECT_EQ(Rgb24(file, 0), kBlue24);
    for (int pass = 0; pass < 2; pass++)
    {
        file.ReloadFromSources();
        EXPECT_EQ(Rgb24(file, 15), kBlue24) << pass;
        EXPECT_EQ(Rgb24(file, 16 + 15), kRed24) << pass;
    }
    DeleteFileW(path.c_str());
    // Images appended by hand have no source: a reload keeps them as they are.
    CQVTPToolBarImages kept;
    HBITMAP hbm = MakeDib(16, 16, 24, [](int x, int) -> DWORD { return x == 0 ? 0x0000FF : 0xFFFF00; });
    kept.SetImageSize(CSize(16, 16));
    kept.AppendBitmap(hbm, TRUE);
    DeleteObject(hbm);
    EXPECT_EQ(Rgb24(kept, 15), kBlue24);
    kept.ReloadFromSources();
    EXPECT_EQ(Rgb24(kept, 15), kBlue24);
}

TEST(ImageStrip, GreyStripsTakeTheGreyOfTheirLightness)
{
    // RGB(201, 100, 0) has lightness (201 + 0) / 2 / 255: grey trunc(100.5) = 100, then
    // scaled by the percentage (below 1: 130 %) and rounded. In a 32-bit strip the grey
    // of the (pre-multiplied) pixel is multiplied by alpha / 255 again: the half-opaque
    // RGB(101, 50, 0) gives grey 50, times 128 / 255 = 25.
    struct Case { int bpp; DWORD pixel; int percent; DWORD grey; } cases[] = {
        {24, 0xC96400, 100, 0xFF646464}, {24, 0xC96400, 50, 0xFF323232}, {24, 0xC96400, 0, 0xFF828282},
        {32, 0xFFC96400, 100, 0xFF646464}, {32, 0xFFC96400, 0, 0xFF828282}, {32, 0x80653200, 100, 0x80191919},
        {32, 0x00000000, 100, 0x00000000},
    };
    for (const Case& c : cases)
    {
        CQVTPToolBarImages strip;
        HBITMAP hbm = MakeDib(16, 15, c.bpp, [&](int, int) -> DWORD { return c.pixel; });
        strip.AppendBitmap(hbm, TRUE);
        DeleteObject(hbm);
        ASSERT_TRUE(strip.MakeGray(c.percent));
        EXPECT_EQ(strip.GetBitsPerPixel(), 32);
        EXPECT_EQ(PixelOf(strip.GetImageWell(), 7, 7), c.grey) << c.bpp << " " << std::hex << c.pixel << " " << c.percent;
    }
}

TEST(ImageStrip, ResampleKeepsEachImageToItself)
{
    // Two flat images side by side: each is scaled on its own, so no colour bleeds over
    // the boundary and the edge columns and rows keep the full colour.
    struct Case { double factor; CSize size; } cases[] = {{1.25, CSize(20, 19)}, {0.5, CSize(8, 8)}, {2.0, CSize(32, 30)}};
    for (const Case& c : cases)
    {
        CQVTPToolBarImages strip;
        HBITMAP hbm = MakeDib(32, 15, 24, [](int x, int) -> DWORD { return x < 16 ? 0xFF0000 : 0x0000FF; });
        strip.AppendBitmap(hbm, TRUE);
        DeleteObject(hbm);
        ASSERT_TRUE(strip.ResampleStrip(c.factor));
        ASSERT_EQ(strip.GetImageSize(), c.size);
        const int w = c.size.cx, h = c.size.cy;
        for (int y : {0, h / 2, h - 1})
        {
            EXPECT_EQ(PixelOf(strip.GetImageWell(), 0, y), 0xFFFF0000u) << c.factor << " y=" << y;
            EXPECT_EQ(PixelOf(strip.GetImageWell(), w - 1, y), 0xFFFF0000u) << c.factor << " y=" << y;
            EXPECT_EQ(PixelOf(strip.GetImageWell(), w, y), 0xFF0000FFu) << c.factor << " y=" << y;
            EXPECT_EQ(PixelOf(strip.GetImageWell(), 2 * w - 1, y), 0xFF0000FFu) << c.factor << " y=" << y;
        }
    }
}

TEST(ImageStrip, AlphaBitmapAndMatchingColourDepth)
{
    // MakeStrip24: coloured squares on magenta. Magenta becomes fully transparent.
    CQVTPToolBarImages strip;
    EXPECT_FALSE(strip.MakeAlphaBitmap()); // no bitmap
    HBITMAP h24 = MakeStrip24();
    strip.AppendBitmap(h24, TRUE);
    EXPECT_TRUE(strip.MakeAlphaBitmap(kMagenta));
    EXPECT_EQ(strip.GetBitsPerPixel(), 32);
    EXPECT_EQ(Depth(strip.GetImageWell()), 32);
    EXPECT_EQ(strip.GetTransparentColor(), (COLORREF)-1);
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 0, 0), 0x00000000u);
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 16 + 8, 7), 0xFF00FF00u);
    const HBITMAP before = strip.GetImageWell();
    EXPECT_TRUE(strip.MakeAlphaBitmap()); // already 32 bits: unchanged
    EXPECT_EQ(strip.GetImageWell(), before);

    // Matching a 32-bit reference makes the alpha bitmap with the strip's own
    // transparent colour; a reference no deeper than the strip changes nothing.
    CQVTPToolBarImages matched;
    matched.AppendBitmap(h24, TRUE);
    matched.SetTransparentColor(kMagenta);
    HBITMAP hRef24 = MakeDib(1, 1, 24, [](int, int) -> DWORD { return 0; });
    HBITMAP hRef32 = MakeDib(1, 1, 32, [](int, int) -> DWORD { return 0; });
    EXPECT_FALSE(matched.MatchColorDepth(hRef24));
    EXPECT_EQ(matched.GetBitsPerPixel(), 24);
    EXPECT_TRUE(matched.MatchColorDepth(hRef32));
    EXPECT_EQ(matched.GetBitsPerPixel(), 32);
    EXPECT_EQ(PixelOf(matched.GetImageWell(), 0, 0), 0x00000000u);
    EXPECT_EQ(PixelOf(matched.GetImageWell(), 32 + 8, 7), 0xFF0000FFu);

    // A 16-bit strip raised to a 24-bit reference: same pixels at the deeper depth.
    CQVTPToolBarImages shallow;
    HBITMAP h16 = MakeDib(16, 15, 16, [](int x, int) -> DWORD { return x < 8 ? 0x7C00 : 0x0000; }); // 5-5-5 red, black
    shallow.AppendBitmap(h16, TRUE);
    ASSERT_EQ(shallow.GetBitsPerPixel(), 16);
    EXPECT_TRUE(shallow.MatchColorDepth(hRef24));
    EXPECT_EQ(shallow.GetBitsPerPixel(), 24);
    EXPECT_EQ(Depth(shallow.GetImageWell()), 24);
    EXPECT_GE(PixelOf(shallow.GetImageWell(), 2, 2), 0xF80000u); // red 31 of 31 (0xF8 or 0xFF)
    EXPECT_EQ(PixelOf(shallow.GetImageWell(), 2, 2) & 0x00FFFF, 0u);
    EXPECT_EQ(PixelOf(shallow.GetImageWell(), 12, 2), 0u);
    DeleteObject(h16);
    DeleteObject(hRef24);
    DeleteObject(hRef32);
    DeleteObject(h24);
}

TEST(ImageStrip, ReplaceImageOnlyInFileStrips)
{
    const std::wstring path = TempPath(L"qvtp_replace.bmp");
    ASSERT_TRUE(SaveStrip24(path));
    HBITMAP hYellow = MakeDib(16, 15, 24, [](int, int) -> DWORD { return 0xFFFF00; });
    CQVTPToolBarImages notFromFile;
    HBITMAP h24 = MakeStrip24();
    notFromFile.AppendBitmap(h24, TRUE);
    DeleteObject(h24);
    EXPECT_FALSE(notFromFile.ReplaceImage(1, hYellow));

    CQVTPToolBarImages file;
    ASSERT_TRUE(file.LoadFromFile(path.c_str()));
    ASSERT_EQ(file.GetCount(), 3);
    EXPECT_FALSE(file.ReplaceImage(3, hYellow)); // out of range
    EXPECT_FALSE(file.ReplaceImage(-1, hYellow));
    EXPECT_FALSE(file.IsModified());
    ASSERT_TRUE(file.ReplaceImage(1, hYellow));
    EXPECT_TRUE(file.IsModified());
    EXPECT_EQ(PixelOf(file.GetImageWell(), 16, 0) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(PixelOf(file.GetImageWell(), 31, 14) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(PixelOf(file.GetImageWell(), 15, 7) & 0xFFFFFF, 0xFF00FFu); // image 0 untouched
    EXPECT_EQ(PixelOf(file.GetImageWell(), 32 + 8, 7) & 0xFFFFFF, 0x0000FFu); // image 2 untouched
    ASSERT_TRUE(file.Save()); // modified: written back
    CQVTPToolBarImages back;
    ASSERT_TRUE(back.LoadFromFile(path.c_str()));
    EXPECT_EQ(PixelOf(back.GetImageWell(), 16 + 8, 7) & 0xFFFFFF, 0xFFFF00u);
    DeleteFileW(path.c_str());
    DeleteObject(hYellow);
}

TEST(ImageStrip, FlipsMirrorEveryImageInPlace)
{
    // Image 0: top row blue; image 1: bottom row red; the rest yellow.
    auto pixel = [](int x, int y) -> DWORD {
        if (x < 16 && y == 0)
            return 0x0000FF;
        if (x >= 16 && y == 14)
            return 0xFF0000;
        return 0xFFFF00;
    };
    CQVTPToolBarImages strip;
    HBITMAP hbm = MakeDib(32, 15, 24, pixel);
    strip.AppendBitmap(hbm, TRUE);
    DeleteObject(hbm);
    ASSERT_TRUE(strip.FlipImagesVert());
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 3, 14), 0x0000FFu);
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 3, 0), 0xFFFF00u);
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 20, 0), 0xFF0000u);
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 20, 14), 0xFFFF00u);

    // Images stacked in a column (two bands of 15 rows) flip band by band.
    CQVTPToolBarImages column;
    column.SetImageSize(CSize(16, 15));
    HBITMAP hCol = MakeDib(16, 30, 32, [](int, int y) -> DWORD {
        return y == 0 ? 0xFF0000FF : y == 15 ? 0xFFFF0000 : 0xFFFFFF00;
    });
    column.AppendBitmap(hCol, TRUE);
    DeleteObject(hCol);
    column.SetImageSize(CSize(16, 15));
    ASSERT_TRUE(column.FlipImagesVert());
    EXPECT_EQ(PixelOf(column.GetImageWell(), 5, 14), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(column.GetImageWell(), 5, 29), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(column.GetImageWell(), 5, 0), 0xFFFFFF00u);
    EXPECT_EQ(PixelOf(column.GetImageWell(), 5, 15), 0xFFFFFF00u);

    // Left to right: every image on its own.
    CQVTPToolBarImages horz;
    HBITMAP hAsym = MakeDib(32, 15, 24, [](int x, int) -> DWORD { return x % 16 == 0 ? 0x0000FF : 0xFFFF00; });
    horz.AppendBitmap(hAsym, TRUE);
    DeleteObject(hAsym);
    ASSERT_TRUE(horz.FlipImagesHorz());
    EXPECT_EQ(PixelOf(horz.GetImageWell(), 15, 3), 0x0000FFu);
    EXPECT_EQ(PixelOf(horz.GetImageWell(), 31, 3), 0x0000FFu);
    EXPECT_EQ(PixelOf(horz.GetImageWell(), 16, 3), 0xFFFF00u);
    CQVTPToolBarImages empty;
    EXPECT_FALSE(empty.FlipImagesVert());
}
