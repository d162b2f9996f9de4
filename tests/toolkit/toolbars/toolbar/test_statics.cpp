// The toolbars' process-wide state: defaults, sizes in the large-icons mode, user images,
// basic commands, and the reset tests rely on.
#include <gtest/gtest.h>

#include "QVTPGlobalData.h"
#include "QVTPToolBar.h"

namespace
{
// The toolbar settings live in one object shared by the whole process, so they are reset on both
// sides of each test. SetUp shields the test from what ran earlier, and TearDown keeps its
// changes, such as the large-icons mode, from reaching later tests.
struct ToolBarStatics : testing::Test
{
    void SetUp() override { CQVTPToolBar::Statics().Reset(); }
    void TearDown() override { CQVTPToolBar::Statics().Reset(); }
};

// Makes a 24-bit bitmap of w x h pixels to append as a strip. The number of images it holds
// follows from the image size set on the receiving object: 40 x 20 is two images of 20 x 20. The
// caller owns the handle and frees it with DeleteObject.
HBITMAP Strip(int w, int h)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* pv = NULL;
    return CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pv, NULL, 0);
}
} // namespace

TEST_F(ToolBarStatics, LargeIconsDoubleTheCurrentSizes)
{
    CQVTPToolBarStatics& s = CQVTPToolBar::Statics();
    EXPECT_EQ(s.CurButtonSize, CSize(23, 22));
    // The default scale is 2.0, so 16 x 15 images become 32 x 30 and 23 x 22 buttons become 46 x
    // 44.
    CQVTPToolBar::SetLargeIcons(TRUE);
    EXPECT_TRUE(CQVTPToolBar::IsLargeIcons());
    EXPECT_EQ(s.CurImageSize, CSize(32, 30));
    EXPECT_EQ(s.CurButtonSize, CSize(46, 44));
    // New base sizes in the large-icons mode are scaled at once (half up: 17 x 2.0 = 34).
    CQVTPToolBar::SetSizes(CSize(25, 23), CSize(17, 16));
    EXPECT_EQ(s.CurButtonSize, CSize(50, 46));
    EXPECT_EQ(s.LargeImages.GetImageSize(), CSize(34, 32));
    EXPECT_EQ(s.Images.GetImageSize(), CSize(17, 16));
    // Leaving the mode returns to the base sizes set while it was on, not to the 23 x 22 and 16 x
    // 15 defaults.
    CQVTPToolBar::SetLargeIcons(FALSE);
    EXPECT_EQ(s.CurButtonSize, CSize(25, 23));
    EXPECT_EQ(s.CurImageSize, CSize(17, 16));
}

TEST_F(ToolBarStatics, MenuSizesFallBackToTheButtonSizes)
{
    // The sizes expected below are unscaled literals, so they hold only at a scale factor of 1.0.
    if (qvtpGlobalData.GetImageScaleFactor() != 1.0)
        GTEST_SKIP() << "screen scaling on";
    EXPECT_EQ(CQVTPToolBar::GetMenuButtonSize(), CSize(23, 22));
    EXPECT_EQ(CQVTPToolBar::GetMenuImageSize(), CSize(16, 15));
    CQVTPToolBar::SetMenuSizes(CSize(30, 28), CSize(20, 20));
    EXPECT_EQ(CQVTPToolBar::GetMenuButtonSize(), CSize(30, 28));
    EXPECT_EQ(CQVTPToolBar::GetMenuImageSize(), CSize(20, 20));
}

// Menu images are drawn at the screen's scale only while image scaling is on; 16 x 15 images
// scale half up: 24 x 23 at 150 %, 20 x 19 at 125 % (18.75 + 0.5 truncated).
TEST_F(ToolBarStatics, MenuImagesFollowTheScreenScaleOnlyWhileScalingIsOn)
{
    // These two values belong to the global data, which the fixture does not save, so the test
    // puts them back itself. The loop uses EXPECT, not ASSERT, so a failing case still reaches the
    // restoring lines.
    const double dOldScale = qvtpGlobalData.ImageScale;
    const BOOL bOldScaling = qvtpGlobalData.IsImageScalingOn;
    const struct
    {
        double dScale;
        BOOL bScaling;
        CSize sizeMenuImage;
    } cases[] = {
        {1.5, TRUE, CSize(24, 23)},
        {1.25, TRUE, CSize(20, 19)},
        {1.5, FALSE, CSize(16, 15)},
        {1.0, TRUE, CSize(16, 15)},
    };
    for (const auto& c : cases)
    {
        qvtpGlobalData.ImageScale = c.dScale;
        qvtpGlobalData.IsImageScalingOn = c.bScaling;
        EXPECT_EQ(CQVTPToolBar::GetMenuImageSize(), c.sizeMenuImage) << c.dScale << (c.bScaling ? " on" : " off");
    }
    qvtpGlobalData.ImageScale = dOldScale;
    qvtpGlobalData.IsImageScalingOn = bOldScaling;
}

TEST_F(ToolBarStatics, UserImagesOfAnotherSizeNeedAdjusting)
{
    CQVTPToolBarImages empty;
    EXPECT_FALSE(CQVTPToolBar::SetUserImages(&empty));
    CQVTPToolBarImages other;
    other.SetImageSize(CSize(20, 20));
    HBITMAP hbm = Strip(40, 20);
    // The 40-pixel strip holds two 20-pixel images, so the expected 1 is not their count.
    ASSERT_EQ(other.AppendBitmap(hbm, TRUE), 1);
    DeleteObject(hbm);
    EXPECT_FALSE(CQVTPToolBar::SetUserImages(&other));
    EXPECT_EQ(CQVTPToolBar::GetUserImages(), nullptr);
    // With TRUE the mismatch is resolved by resizing the caller's own object from 20 x 20 to 16 x
    // 15. The toolbar then holds a pointer to that object, not a copy, as the next check shows.
    EXPECT_TRUE(CQVTPToolBar::SetUserImages(&other, TRUE));
    EXPECT_EQ(CQVTPToolBar::GetUserImages(), &other);
    EXPECT_EQ(other.GetImageSize(), CSize(16, 15));
}

TEST_F(ToolBarStatics, ResetGoesBackToTheDefaults)
{
    // Adding the same command twice must leave one entry in the list.
    CQVTPToolBar::AddBasicCommand(7);
    CQVTPToolBar::AddBasicCommand(7);
    EXPECT_EQ(CQVTPToolBar::Statics().BasicCommands.GetCount(), 1);
    CQVTPToolBar::s_bCustomizeMode = TRUE; // the old name reaches the same flag
    EXPECT_TRUE(CQVTPToolBar::IsCustomizeMode());
    CQVTPToolBar::SetDefaultTextColor(RGB(1, 2, 3));
    EXPECT_EQ(CQVTPToolBar::GetDefaultTextColor(), RGB(1, 2, 3));
    // Command 100 is mapped to image 4 here; once the map is emptied the lookup gives -1, which
    // means no image.
    CQVTPToolBar::Statics().DefaultImages.SetAt(100, 4);
    CQVTPToolBar::AddCommandUsage(100);
    EXPECT_EQ(CQVTPToolBar::GetDefaultImage(100), 4);

    CQVTPToolBar::Statics().Reset();
    EXPECT_FALSE(CQVTPToolBar::IsCustomizeMode());
    EXPECT_FALSE(CQVTPToolBar::IsBasicCommand(7));
    EXPECT_EQ(CQVTPToolBar::GetDefaultTextColor(), qvtpGlobalData.ColorBtnText);
    EXPECT_EQ(CQVTPToolBar::GetDefaultImage(100), -1);
    EXPECT_EQ(CQVTPToolBar::GetCommandUsage(100), 0u);
    EXPECT_TRUE(CQVTPToolBar::Statics().ShowTooltips);
    EXPECT_EQ(CQVTPToolBar::Statics().LargeIconScale, 2.0);
}

TEST(ToolBarImages, ResourceOffsetsSharingAndTransparentColour)
{
    CQVTPToolBarImages strip;
    // The image size has to be known before strips are added, because it decides how many images a
    // strip is cut into.
    strip.SetImageSize(CSize(9, 9));
    strip.SetMapTo3D(FALSE);
    EXPECT_EQ(strip.GetResourceOffset(17080), -1);
    ASSERT_TRUE(strip.Load(17080, NULL, TRUE)); // the menu glyphs: 38 images
    HBITMAP hbm = Strip(18, 9);
    // The 18-pixel strip adds two 9-pixel images to the 38 loaded ones, giving 40. The resource's
    // offset stays 0 because its images come first.
    strip.AppendBitmap(hbm, TRUE);
    DeleteObject(hbm);
    EXPECT_EQ(strip.GetCount(), 40);
    EXPECT_EQ(strip.GetResourceOffset(17080), 0);

    CQVTPToolBarImages view;
    // Sharing gives the view the same bitmap handle as the strip, not a second copy of the pixels.
    view.ShareFrom(strip);
    EXPECT_EQ(view.GetCount(), strip.GetCount());
    EXPECT_EQ(view.GetImageWell(), strip.GetImageWell());
    EXPECT_EQ(view.GetImageSize(), CSize(9, 9));
    EXPECT_TRUE(view.IsShared());

    const COLORREF clrOld = strip.GetTransparentColor();
    // The setter returns the colour it replaces, so the second call must give back what the first
    // one set.
    EXPECT_EQ(strip.SetTransparentColor(RGB(1, 2, 3)), clrOld);
    EXPECT_EQ(strip.SetTransparentColor(RGB(4, 5, 6)), RGB(1, 2, 3));
}

// ---- parameters in the settings store ----------------------------------------------------

#include "QVTPVisualManager.h"

namespace
{
// Callers pass the path with its trailing backslash, and the toolbar code appends the
// QVTToolbarParameters key name itself. The full key below is for reading and writing values
// directly.
const TCHAR kParamPath[] = _T("Software\\VornaToolbarsTest\\P\\");
const TCHAR kParamKey[] = _T("Software\\VornaToolbarsTest\\P\\QVTToolbarParameters");

// Adds a scratch registry tree to the reset of the base fixture. The tree is deleted before and
// after each test, so values left by an interrupted run cannot satisfy a check.
struct ToolBarParameters : ToolBarStatics
{
    void SetUp() override
    {
        ToolBarStatics::SetUp();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaToolbarsTest");
    }
    void TearDown() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaToolbarsTest");
        // The Look2000 flag is kept by the visual manager, so resetting the toolbar settings does
        // not cover it.
        CQVTPVisualManager::GetInstance()->SetLook2000(FALSE);
        ToolBarStatics::TearDown();
    }
    static DWORD Dword(LPCTSTR name)
    {
        // The result of the read is not checked; a missing value leaves 0xDEAD in place, which
        // cannot pass for one of the small numbers expected.
        DWORD v = 0xDEAD, cb = sizeof(v);
        ::RegGetValue(HKEY_CURRENT_USER, kParamKey, name, RRF_RT_REG_DWORD, NULL, &v, &cb);
        return v;
    }
};
} // namespace

TEST_F(ToolBarParameters, SaveThenLoad)
{
    CQVTPToolBarStatics& s = CQVTPToolBar::Statics();
    s.ShowTooltips = FALSE;
    s.MenuAnimation = 2;
    s.MenuShadows = FALSE;
    CQVTPToolBar::SetLargeIcons(TRUE);
    CQVTPToolBar::AddCommandUsage(300);
    CQVTPVisualManager::GetInstance()->SetLook2000(TRUE);
    ASSERT_TRUE(CQVTPToolBar::SaveParameters(kParamPath));
    EXPECT_EQ(Dword(_T("Tooltips")), 0u);
    EXPECT_EQ(Dword(_T("ShortcutKeys")), 1u);
    EXPECT_EQ(Dword(_T("LargeIcons")), 1u);
    EXPECT_EQ(Dword(_T("MenuAnimation")), 2u);
    EXPECT_EQ(Dword(_T("MenuShadows")), 0u);
    EXPECT_EQ(Dword(_T("Look2000")), 1u);

    // Both holders of state go back to their defaults, so the values checked after loading can
    // only come from the store.
    s.Reset();
    CQVTPVisualManager::GetInstance()->SetLook2000(FALSE);
    ASSERT_TRUE(CQVTPToolBar::LoadParameters(kParamPath));
    EXPECT_FALSE(s.ShowTooltips);
    EXPECT_EQ(s.MenuAnimation, 2);
    EXPECT_FALSE(s.MenuShadows);
    EXPECT_TRUE(CQVTPToolBar::IsLargeIcons());
    // Loading the flag also has to rescale the current sizes: 23 x 22 doubled is 46 x 44.
    EXPECT_EQ(s.CurButtonSize, CSize(46, 44));
    EXPECT_EQ(CQVTPToolBar::GetCommandUsage(300), 1u);
    EXPECT_TRUE(CQVTPVisualManager::GetInstance()->IsLook2000());
}

TEST_F(ToolBarParameters, AMissingValueStopsTheLoad)
{
    // Only the first two values: the rest keep their values, the animation and Look2000
    // become 0.
    ::RegSetKeyValue(HKEY_CURRENT_USER, kParamKey, _T("Tooltips"), REG_DWORD, "\0\0\0\0", 4);
    ::RegSetKeyValue(HKEY_CURRENT_USER, kParamKey, _T("ShortcutKeys"), REG_DWORD, "\0\0\0\0", 4);
    ::RegSetKeyValue(HKEY_CURRENT_USER, kParamKey, _T("MenuAnimation"), REG_DWORD, "\3\0\0\0", 4);
    CQVTPToolBarStatics& s = CQVTPToolBar::Statics();
    // The setting starts at 1 while the store holds 3, so the 0 expected later proves that neither
    // value survived.
    s.MenuAnimation = 1;
    CQVTPToolBar::SetLargeIcons(TRUE);
    CQVTPVisualManager::GetInstance()->SetLook2000(TRUE);
    // A failed load is not rolled back: the two values read before the stop stay applied.
    EXPECT_FALSE(CQVTPToolBar::LoadParameters(kParamPath));
    EXPECT_FALSE(s.ShowTooltips);
    EXPECT_FALSE(s.ShowShortcutKeys);
    EXPECT_TRUE(s.LargeIcons); // "LargeIcons" is missing: the load stopped there
    EXPECT_EQ(s.MenuAnimation, 0);
    EXPECT_FALSE(CQVTPVisualManager::GetInstance()->IsLook2000());
    // No key: nothing changes.
    s.MenuAnimation = 1;
    EXPECT_FALSE(CQVTPToolBar::LoadParameters(_T("Software\\VornaToolbarsTest\\None\\")));
    EXPECT_EQ(s.MenuAnimation, 1);
}

#include "QVTPMenuBar.h"

TEST_F(ToolBarParameters, TheRecentlyUsedSwitchReachesTheMenuBar)
{
    CQVTPMenuBar::EnableRecentlyUsedMenus(FALSE);
    ASSERT_TRUE(CQVTPToolBar::SaveParameters(kParamPath));
    EXPECT_EQ(Dword(_T("RecentlyUsedMenus")), 0u);
    // Switched to the opposite of the saved value, so the FALSE expected after loading must come
    // from the store. Both the toolbar setting and the menu bar's own query have to show it.
    CQVTPMenuBar::EnableRecentlyUsedMenus(TRUE);
    ASSERT_TRUE(CQVTPToolBar::LoadParameters(kParamPath));
    EXPECT_FALSE(CQVTPToolBar::Statics().RecentlyUsedMenus);
    EXPECT_FALSE(CQVTPMenuBar::IsRecentlyUsedMenus());
    CQVTPMenuBar::EnableRecentlyUsedMenus(TRUE);
}
