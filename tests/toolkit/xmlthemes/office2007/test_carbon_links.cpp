// The Carbon look's colour links: hue and saturation shifts from the style copies into the live
// colours and image strips, on an object that is not the running theme (so nothing reloads it).
#include "styles_fixture.h"

#include "QVTPVisualManagerCarbon.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

const COLORREF kUnset = (COLORREF)-1;

// A 32-bit top-down DIB section of the given pixels (blue, green, red, alpha each).
HBITMAP MakeDib(const std::vector<DWORD>& pixels)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = (LONG)pixels.size();
    bmi.bmiHeader.biHeight = -1;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hbm != NULL)
        memcpy(pBits, pixels.data(), pixels.size() * sizeof(DWORD));
    return hbm;
}

// The pixels of a strip's bitmap when it is a 32-bit DIB section (empty otherwise).
std::vector<DWORD> PixelsOf(CQVTPToolBarImages& images)
{
    DIBSECTION ds = {};
    HBITMAP hbm = images.GetImageWell();
    if (hbm == NULL || ::GetObject(hbm, sizeof(ds), &ds) != (int)sizeof(ds) || ds.dsBm.bmBitsPixel != 32 ||
        ds.dsBm.bmBits == NULL)
        return {};
    ::GdiFlush();
    const DWORD* p = (const DWORD*)ds.dsBm.bmBits;
    return std::vector<DWORD>(p, p + ds.dsBm.bmWidth * std::abs(ds.dsBm.bmHeight));
}

DWORD Bgra(BYTE r, BYTE g, BYTE b, BYTE a)
{
    return (DWORD)b | ((DWORD)g << 8) | ((DWORD)r << 16) | ((DWORD)a << 24);
}

class CarbonLinksTest : public StylesTest
{
protected:
    void SetUp() override
    {
        StylesTest::SetUp();
        m_vm.reset(new CQVTPVisualManagerCarbon);
    }
    void TearDown() override
    {
        m_vm.reset();
        StylesTest::TearDown();
    }
    std::unique_ptr<CQVTPVisualManagerCarbon> m_vm;
};

} // namespace

// Hand-computed shifts of one colour: hue turned by the degrees given (lightness kept),
// saturation moved and clamped to 0..1.
TEST_F(CarbonLinksTest, ShiftsHueAndSaturationOfLinkedColours)
{
    const struct
    {
        const char* name;
        double hue, saturation;
        COLORREF style, live;
    } rows[] = {
        {"hue 180 turns red into cyan", 180, 0, RGB(255, 0, 0), RGB(0, 255, 255)},
        {"hue 180 keeps a grey", 180, 0, RGB(128, 128, 128), RGB(128, 128, 128)},
        {"hue -30 wraps once", -30, 0, RGB(255, 0, 0), RGB(255, 0, 127)},
        {"hue 540 is hue 180", 540, 0, RGB(255, 0, 0), RGB(0, 255, 255)},
        {"saturation +2 saturates fully", 0, 2, RGB(200, 40, 40), RGB(240, 0, 0)},
        {"saturation -2 leaves the grey of the same lightness", 0, -2, RGB(200, 40, 40), RGB(120, 120, 120)},
    };
    for (const auto& r : rows)
    {
        m_vm.reset(new CQVTPVisualManagerCarbon);
        m_vm->StyleColorBarFace = r.style;
        m_vm->StyleColorMenuLight = r.style;
        m_vm->StyleColorTab3D[2] = r.style;
        m_vm->OnStyleColorsChanged(r.hue, r.saturation);
        EXPECT_EQ(qvtpGlobalData.ColorBarFace, r.live) << r.name;
        EXPECT_EQ(m_vm->ColorMenuLight, r.live) << r.name;
        EXPECT_EQ(m_vm->ColorTab3D[2], r.live) << r.name;
    }
}

TEST_F(CarbonLinksTest, UnsetAndNoColourStyleCopies)
{
    // A fresh object: the tab colours are "no colour" (black once shifted), the others unset.
    EXPECT_EQ(m_vm->StyleColorTab3D[0], 0xFF000000u);
    EXPECT_EQ(m_vm->StyleColorMenuGutterLight, 0xFF000000u);
    EXPECT_EQ(m_vm->StyleColorMenuBorder, kUnset);
    m_vm->ColorMenuLight = RGB(1, 2, 3);
    m_vm->BrushMenuLight.DeleteObject();
    m_vm->BrushMenuLight.CreateSolidBrush(RGB(1, 2, 3));
    m_vm->OnStyleColorsChanged(90, 0);
    EXPECT_EQ(m_vm->ColorTab3D[0], RGB(0, 0, 0));
    EXPECT_EQ(m_vm->ColorMenuBorder, kUnset);
    // An unset colour suppresses the rebuild of what depends on it: the brush keeps its colour.
    EXPECT_EQ(m_vm->ColorMenuLight, kUnset);
    LOGBRUSH lb = {};
    m_vm->BrushMenuLight.GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
}

TEST_F(CarbonLinksTest, ShiftsAreAbsoluteAndNonFiniteShiftsAreRefused)
{
    m_vm->StyleColorBarFace = RGB(255, 0, 0);
    qvtpGlobalData.ColorBarFace = RGB(7, 7, 7);

    // The stored shifts are 0 on a fresh object: the same again changes nothing.
    m_vm->OnStyleColorsChanged(0, 0);
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, RGB(7, 7, 7));

    m_vm->OnStyleColorsChanged(180, 0);
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, RGB(0, 255, 255));
    m_vm->ApplyColorLinks(); // twice is once: every pass starts from the style copy
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, RGB(0, 255, 255));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double hue, saturation;
    } refused[] = {{nan, 0}, {0, nan}, {inf, 0}, {-inf, 0}, {180, inf}};
    for (const auto& r : refused)
    {
        m_vm->OnStyleColorsChanged(r.hue, r.saturation);
        EXPECT_EQ(m_vm->HueShift, 180.0);
        EXPECT_EQ(m_vm->SaturationShift, 0.0);
        EXPECT_EQ(qvtpGlobalData.ColorBarFace, RGB(0, 255, 255));
    }

    m_vm->OnStyleColorsChanged(0, 0); // back to the document's own colours
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, RGB(255, 0, 0));
}

TEST_F(CarbonLinksTest, ShiftsTheImagesOfLinkedStrips)
{
    // A red pixel and a grey one with alphas of their own.
    HBITMAP hbm = MakeDib({Bgra(255, 0, 0, 200), Bgra(128, 128, 128, 77)});
    ASSERT_TRUE(hbm != NULL);
    m_vm->StyleImagesGripper.SetImageSize(CSize(2, 1));
    ASSERT_GE(m_vm->StyleImagesGripper.AppendBitmap(hbm, TRUE), 0);
    ::DeleteObject(hbm);
    ASSERT_EQ(PixelsOf(m_vm->StyleImagesGripper), std::vector<DWORD>({Bgra(255, 0, 0, 200), Bgra(128, 128, 128, 77)}));
    ASSERT_TRUE(m_vm->ImagesGripper.GetImageWell() == NULL);

    // The live strip is empty: it becomes a copy of the style strip, then shifted.
    m_vm->OnStyleColorsChanged(180, 0);
    EXPECT_EQ(PixelsOf(m_vm->ImagesGripper), std::vector<DWORD>({Bgra(0, 255, 255, 200), Bgra(128, 128, 128, 77)}));
    m_vm->ApplyColorLinks();
    EXPECT_EQ(PixelsOf(m_vm->ImagesGripper), std::vector<DWORD>({Bgra(0, 255, 255, 200), Bgra(128, 128, 128, 77)}));
    // The style copy is never touched; 0/0 gives its pixels back.
    EXPECT_EQ(PixelsOf(m_vm->StyleImagesGripper), std::vector<DWORD>({Bgra(255, 0, 0, 200), Bgra(128, 128, 128, 77)}));
    m_vm->OnStyleColorsChanged(0, 0);
    EXPECT_EQ(PixelsOf(m_vm->ImagesGripper), std::vector<DWORD>({Bgra(255, 0, 0, 200), Bgra(128, 128, 128, 77)}));

    // A live strip of another size is left as it is.
    HBITMAP hbmWide = MakeDib({Bgra(1, 2, 3, 4), Bgra(5, 6, 7, 8), Bgra(9, 10, 11, 12)});
    m_vm->ImagesTear.SetImageSize(CSize(3, 1));
    ASSERT_GE(m_vm->ImagesTear.AppendBitmap(hbmWide, TRUE), 0);
    ::DeleteObject(hbmWide);
    HBITMAP hbmTear = MakeDib({Bgra(255, 0, 0, 255), Bgra(255, 0, 0, 255)});
    m_vm->StyleImagesTear.SetImageSize(CSize(2, 1));
    ASSERT_GE(m_vm->StyleImagesTear.AppendBitmap(hbmTear, TRUE), 0);
    ::DeleteObject(hbmTear);
    m_vm->OnStyleColorsChanged(180, 0);
    EXPECT_EQ(PixelsOf(m_vm->ImagesTear),
              std::vector<DWORD>({Bgra(1, 2, 3, 4), Bgra(5, 6, 7, 8), Bgra(9, 10, 11, 12)}));
}

// The release empties the style copies and puts the style colours back to their released
// state, except while a load runs (the Black load inside a Carbon load must not undo it).
TEST_F(CarbonLinksTest, ReleaseKeepsTheStyleCopiesOnlyWhileLoading)
{
    HBITMAP hbm = MakeDib({Bgra(255, 0, 0, 255)});
    m_vm->StyleImagesTear.SetImageSize(CSize(1, 1));
    ASSERT_GE(m_vm->StyleImagesTear.AppendBitmap(hbm, TRUE), 0);
    ::DeleteObject(hbm);
    m_vm->StyleColorBarFace = RGB(1, 2, 3);
    m_vm->StyleColorTab3D[1] = RGB(4, 5, 6);
    m_vm->ColorLinkText = RGB(7, 8, 9);
    m_vm->StyleLoaded = TRUE;

    m_vm->IsLoadingStyle = true;
    m_vm->ReleaseStyleResources();
    EXPECT_TRUE(m_vm->StyleImagesTear.GetImageWell() != NULL);
    EXPECT_EQ(m_vm->StyleColorBarFace, RGB(1, 2, 3));
    EXPECT_TRUE(m_vm->StyleLoaded);

    m_vm->IsLoadingStyle = false;
    m_vm->ReleaseStyleResources();
    EXPECT_TRUE(m_vm->StyleImagesTear.GetImageWell() == NULL);
    EXPECT_EQ(m_vm->StyleColorBarFace, kUnset);
    EXPECT_EQ(m_vm->StyleColorTab3D[1], 0xFF000000u);
    EXPECT_EQ(m_vm->ColorLinkText, 0xFF000000u);
    EXPECT_FALSE(m_vm->StyleLoaded);
}
