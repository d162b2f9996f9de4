// Smart docking markers per theme: the built-in pictures and their regions, edge marker
// places around a frame rectangle, hit tests of edge and central markers, the group's
// geometry, and the alpha pictures pushed to layered windows (checked in memory: there is
// no compositor to look at them).
#include <gtest/gtest.h>

#include "QVTPDockManager.h"
#include "QVTPDragFrameImpl.h"
#include "QVTPSmartDockingMarker.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The docking mode and theme are set through static calls and so outlive a test. TearDown
// therefore puts back mode 2 with theme 0, or the next test in the process would inherit this
// theme's sizes.
class MarkerTheme : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override { CQVTPDockManager::SetDockingMode(0x80, GetParam()); }
    void TearDown() override { CQVTPDockManager::SetDockingMode(2, 0); }
};

// Expected sizes for one theme. Edge markers 0 and 1 (left, right) use side, 2 and 3 (top, bottom)
// use vertical, and group is both the width and the height of the square central group.
struct ThemeSizes
{
    CSize side, vertical, centre;
    int group;
    bool roundedCorners;
};

// Only theme 1 has side and vertical markers of different shape, 31 x 29 against 29 x 31, so it is
// the case that shows up swapped widths and heights. Theme 4 takes the default branch.
ThemeSizes SizesOf(int theme)
{
    switch (theme)
    {
    case 1:
        return {CSize(31, 29), CSize(29, 31), CSize(25, 26), 88, false};
    case 2:
        return {CSize(34, 34), CSize(34, 34), CSize(34, 34), 110, true};
    case 3:
        return {CSize(36, 36), CSize(36, 36), CSize(36, 36), 114, true};
    default:
        return {CSize(38, 38), CSize(38, 38), CSize(38, 38), 114, false};
    }
}

TEST_P(MarkerTheme, EdgeMarkersPlacesAndHitTests)
{
    const int theme = GetParam();
    EXPECT_EQ(theme, QVTPGetSmartDockingTheme());
    const ThemeSizes sizes = SizesOf(theme);
    CQVTPSmartDockingMarker markers[4];
    // Frame rectangle (100, 100, 701, 501): integer halves by shifts.
    const CRect frame(100, 100, 701, 501);
    // Both sums are odd or even as they fall and the shift drops the half: (100 + 701) >> 1 is 400
    // and (100 + 501) >> 1 is 300. The expected places below must round the same way.
    const int cx = (frame.left + frame.right) >> 1, cy = (frame.top + frame.bottom) >> 1;
    // All four markers are placed and shown before any hit test, because the second loop also asks
    // the three others about each marker's centre.
    for (int id = 0; id < 4; ++id)
    {
        markers[id].Create(id, NULL);
        const CSize size = id < 2 ? sizes.side : sizes.vertical;
        ASSERT_EQ(size, markers[id].GetSize()) << "theme " << theme << " id " << id;
        markers[id].AdjustPos(frame.left, frame.top, frame.right, frame.bottom);
        markers[id].Show(TRUE);
    }
    // Each marker keeps 16 pixels from its edge and is centred along it. In theme 1 the left one
    // lands at (116, 300 - 14 = 286), the right one at (701 - 31 - 16 = 654, 286), the top one at
    // (386, 116) and the bottom one at (386, 501 - 31 - 16 = 454).
    const CPoint expected[4] = {
        CPoint(116, cy - (sizes.side.cy >> 1)), CPoint(701 - sizes.side.cx - 16, cy - (sizes.side.cy >> 1)),
        CPoint(cx - (sizes.vertical.cx >> 1), 116), CPoint(cx - (sizes.vertical.cx >> 1), 501 - sizes.vertical.cy - 16)};
    for (int id = 0; id < 4; ++id)
    {
        CRect rc;
        markers[id].m_wndBmp.GetWindowRect(rc);
        EXPECT_EQ(expected[id], rc.TopLeft()) << "theme " << theme << " id " << id;
        // IsPtIn takes screen coordinates, the same ones GetWindowRect returns, so no conversion
        // is needed.
        EXPECT_TRUE(markers[id].IsPtIn(rc.CenterPoint()));
        // Rounded markers leave their corners out of the region.
        EXPECT_EQ(!sizes.roundedCorners, markers[id].IsPtIn(rc.TopLeft()) != FALSE) << theme;
        // The right and bottom of a rectangle are exclusive, so this point lies just outside the
        // marker in every theme, with or without rounded corners.
        EXPECT_FALSE(markers[id].IsPtIn(CPoint(rc.right, rc.bottom)));
        // Each marker answers only for itself.
        for (int other = 0; other < 4; ++other)
            if (other != id)
            {
                EXPECT_FALSE(markers[other].IsPtIn(rc.CenterPoint()));
            }
    }
    // A hidden window still has its rectangle, so the centre read below is the old one; the hit
    // test has to fail because of visibility, not position.
    markers[0].Show(FALSE);
    CRect rc0;
    markers[0].m_wndBmp.GetWindowRect(rc0);
    EXPECT_FALSE(markers[0].IsPtIn(rc0.CenterPoint()));
}

TEST_P(MarkerTheme, CentralGroupGeometryAndHitTests)
{
    const int theme = GetParam();
    const ThemeSizes sizes = SizesOf(theme);
    CQVTPSDCentralGroup group;
    ASSERT_TRUE(group.Create(NULL));
    const CQVTPSmartDockingParams& params = QVTPGetSmartDockingParams();
    EXPECT_EQ(sizes.group, params.m_nCentralGroupWidth);
    // The margin differs in theme 1 only; the other three share 5.
    EXPECT_EQ(theme == 1 ? 9 : 5, params.m_nCentralMargin);
    const int W = sizes.group;
    // Left marker at (0, (W - h) / 2), bottom marker at ((W - w) / 2, W - h).
    EXPECT_EQ(CPoint(0, (W - sizes.side.cy) / 2), group.GetMarker(4)->m_ptOffset);
    // In theme 1 this gives ((88 - 29) / 2, 88 - 31) = (29, 57), and the left marker above gives
    // (0, 29). Offsets count from the group's top left corner, not from the screen.
    EXPECT_EQ(CPoint((W - sizes.vertical.cx) / 2, W - sizes.vertical.cy), group.GetMarker(7)->m_ptOffset);
    // The central markers have ids 4 to 8. The neighbours on both sides, 3 and 9, must give NULL
    // and not a marker.
    EXPECT_EQ(NULL, group.GetMarker(3));
    EXPECT_EQ(NULL, group.GetMarker(9));

    // Centred on a pane rectangle (300, 200, 500, 400).
    EXPECT_TRUE(group.AdjustPos(300, 200, 500, 400, 0));
    // The same rectangle again returns FALSE: the result tells whether the group's place changed.
    EXPECT_FALSE(group.AdjustPos(300, 200, 500, 400, 0));
    group.Show(TRUE);
    CRect rc;
    group.GetWindowRect(rc);
    // The sums are 300 + 500 and 200 + 400. A group window of 88 x 88 would start at (356, 256).
    EXPECT_EQ(CPoint((800 - rc.Width()) >> 1, (600 - rc.Height()) >> 1), rc.TopLeft());

    const CPoint centre = rc.TopLeft() + CSize(W / 2, W / 2);
    // Halfway into the left marker and halfway down the group: in theme 1 that is (15, 44) from
    // the corner, inside the left marker's rows 29 to 57.
    const CPoint left = rc.TopLeft() + CSize(sizes.side.cx / 2, W / 2);
    EXPECT_TRUE(group.GetMarker(4)->IsPtIn(left));
    EXPECT_FALSE(group.GetMarker(5)->IsPtIn(left));
    // The centre marker answers only in centre-shown mode... its visibility decides.
    group.ShowMarker(8, FALSE);
    // The point is still inside the group's window, yet a marker that is switched off must not
    // claim it.
    EXPECT_FALSE(group.GetMarker(8)->IsPtIn(centre));
    group.ShowMarker(8, TRUE);
    EXPECT_TRUE(group.GetMarker(8)->IsPtIn(centre));
    group.ShowMarker(4, FALSE);
    EXPECT_FALSE(group.GetMarker(4)->IsPtIn(left));
    group.Destroy();
    CRect none;
    group.GetWindowRect(none);
    // Once destroyed, the group has to report an empty rectangle, so callers cannot take its old
    // place for a current one.
    EXPECT_TRUE(none.IsRectEmpty());
}

INSTANTIATE_TEST_SUITE_P(Themes, MarkerTheme, ::testing::Values(1, 2, 3, 4));

// A picture id in the shared parameters overrides the theme without erasing it: theme 3 reads as 0
// while the id is set and as 3 again once it is cleared. The id must go back to 0 here, since
// later tests read the same parameters.
TEST(Markers, CustomImagesMeanThemeZero)
{
    CQVTPDockManager::SetDockingMode(0x80, 3);
    // The mode does not read back as it was set: 0x80 goes in and 0x81 comes out.
    EXPECT_EQ(0x81, CQVTPDockManager::GetDockingMode());
    QVTPGetSmartDockingParams().m_uiMarkerBmpResID[0] = 17035;
    EXPECT_EQ(0, QVTPGetSmartDockingTheme());
    QVTPGetSmartDockingParams().m_uiMarkerBmpResID[0] = 0;
    EXPECT_EQ(3, QVTPGetSmartDockingTheme());
    CQVTPDockManager::SetDockingMode(2, 0);
}

TEST(Markers, AlphaPictureKeysOutMagentaAndPremultiplies)
{
    // A 4 x 1 bitmap: magenta, white, mid grey, white.
    const COLORREF row[4] = {RGB(255, 0, 255), RGB(255, 255, 255), RGB(100, 100, 100), RGB(255, 255, 255)};
    HDC hdc = ::GetDC(NULL);
    // Made compatible with the screen DC and not the memory DC, which starts with a monochrome
    // bitmap and would give a bitmap without colours.
    HBITMAP hbmp = ::CreateCompatibleBitmap(hdc, 4, 1);
    HDC mem = ::CreateCompatibleDC(hdc);
    // The old bitmap is kept so that hbmp can be deselected before use: a bitmap can be selected
    // into only one DC at a time, and the calls below need it free.
    HGDIOBJ old = ::SelectObject(mem, hbmp);
    for (int x = 0; x < 4; ++x)
        ::SetPixel(mem, x, 0, row[x]);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::ReleaseDC(NULL, hdc);

    HBITMAP hDib = CQVTPSmartDockingMarker::CreateAlphaPicture(hbmp, RGB(255, 0, 255), 192);
    ASSERT_NE(nullptr, hDib);
    DIBSECTION ds = {};
    ASSERT_TRUE(::GetObject(hDib, sizeof(ds), &ds));
    // This points into the DIB section's own memory, so it is valid only until hDib is deleted;
    // the second picture needs its own GetObject call.
    const DWORD* px = static_cast<const DWORD*>(ds.dsBm.bmBits);
    // Keyed pixels must be zero in the colour channels too, as premultiplied colour may not exceed
    // its alpha.
    EXPECT_EQ(0u, px[0]);
    EXPECT_EQ(0xC0C0C0C0u, px[1]); // 255 * 192 / 255 = 192 in every channel, alpha 192
    EXPECT_EQ(0xC04B4B4Bu, px[2]); // 100 * 192 / 255 = 75
    ::DeleteObject(hDib);
    // The inset leaves a border transparent (theme 4 draws inset by 3).
    hDib = CQVTPSmartDockingMarker::CreateAlphaPicture(hbmp, RGB(255, 0, 255), 255, 1);
    ::GetObject(hDib, sizeof(ds), &ds);
    px = static_cast<const DWORD*>(ds.dsBm.bmBits);
    // With an inset of 1 the single row is all border, so even the white pixel, which alpha 255
    // would leave opaque, comes out as zero.
    EXPECT_EQ(0u, px[1]);
    ::DeleteObject(hDib);

    CRgn rgn;
    ASSERT_TRUE(CQVTPSmartDockingMarker::CreateRegion(hbmp, RGB(255, 0, 255), rgn));
    CRect box;
    rgn.GetRgnBox(box);
    // The magenta pixel at x = 0 is left out, so the box starts at 1 and ends at the exclusive
    // edge 4, covering three pixels.
    EXPECT_EQ(CRect(1, 0, 4, 1), box);
    ::DeleteObject(hbmp);
}

// Top-down pixels of a bitmap as COLORREFs.
std::vector<COLORREF> PixelsOf(HBITMAP hbmp, CSize& size)
{
    BITMAP bm = {};
    ::GetObject(hbmp, sizeof(bm), &bm);
    size = CSize(bm.bmWidth, bm.bmHeight);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks GetDIBits for top-down rows, so pixel (x, y) ends up at index y *
    // width + x.
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    // At 32 bits per pixel the rows need no padding, so width times height values are enough.
    std::vector<DWORD> raw(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC hdc = ::GetDC(NULL);
    ::GetDIBits(hdc, hbmp, 0, bm.bmHeight, raw.data(), &bi, DIB_RGB_COLORS);
    ::ReleaseDC(NULL, hdc);
    std::vector<COLORREF> pixels;
    // A DIB pixel holds red in its high colour byte while a COLORREF holds it in the low one, so
    // the channels are swapped: 0x00C8281E becomes RGB(200, 40, 30).
    for (DWORD p : raw)
        pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    return pixels;
}

// A custom marker picture (here the classic left marker's bitmap named as a custom image)
// with both recolour tones set: the pixels of the first tone come out in the second, the
// transparent key stays; with one tone missing the picture is as loaded.
TEST(Markers, CustomPictureShiftsFromOneToneToTheOther)
{
    const UINT uiPicture = 17035;
    // Loaded as a DIB section so that the colours stay those of the resource and are not mapped to
    // the display's format.
    HBITMAP hSource = static_cast<HBITMAP>(
        ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(uiPicture), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(nullptr, hSource);
    CSize size;
    const std::vector<COLORREF> source = PixelsOf(hSource, size);
    ::DeleteObject(hSource);
    // The most saturated pixel of the picture is the tone to shift from.
    auto Spread = [](COLORREF c) {
        // The spread between the strongest and weakest channel measures saturation: any grey gives
        // 0, RGB(200, 40, 30) gives 200 - 30 = 170.
        const int hi = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
        const int lo = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
        return hi - lo;
    };
    size_t nTone = 0;
    for (size_t i = 0; i < source.size(); i++)
        if (source[i] != RGB(255, 0, 255) && Spread(source[i]) > Spread(source[nTone]))
            nTone = i;
    const COLORREF clrFrom = source[nTone], clrTo = RGB(200, 40, 30);
    ASSERT_GT(Spread(clrFrom), 60) << "the picture has no coloured pixel";

    CQVTPSmartDockingParams& params = QVTPGetSmartDockingParams();
    // Resets the shared parameters from a destructor because a failed ASSERT returns from the test
    // at once and would skip plain clean-up code at the end.
    struct ParamsReset
    {
        CQVTPSmartDockingParams& params;
        ~ParamsReset()
        {
            params.m_clrToneSrc = params.m_clrToneDest = 0xFFFFFFFF;
            params.m_uiMarkerBmpResID[0] = 0;
        }
    } reset{params};
    params.m_uiMarkerBmpResID[0] = uiPicture;
    // The value 0xFFFFFFFF stands for a tone that is not set, the same value the reset writes to
    // both tones.
    const struct
    {
        const char* name;
        COLORREF from, to;
        bool shifted;
    } cases[] = {{"both tones", clrFrom, clrTo, true}, {"no target tone", clrFrom, 0xFFFFFFFF, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        params.m_clrToneSrc = c.from;
        params.m_clrToneDest = c.to;
        // A new marker for each case, created after the tones are set, so that no picture is
        // carried over from the case before.
        CQVTPSmartDockingMarker marker;
        marker.Create(0, NULL);
        ASSERT_NE(nullptr, marker.m_hbmpNormal);
        CSize sizeShown;
        const std::vector<COLORREF> shown = PixelsOf(marker.m_hbmpNormal, sizeShown);
        // The sizes must match before pixels are compared, since nTone and i index both pictures.
        ASSERT_EQ(size, sizeShown);
        const COLORREF clrExpected = c.shifted ? clrTo : clrFrom;
        // Recolouring may be off by one level in each channel through rounding: an expected 200
        // passes as 199 to 201.
        EXPECT_LE(std::abs(GetRValue(shown[nTone]) - GetRValue(clrExpected)), 1);
        EXPECT_LE(std::abs(GetGValue(shown[nTone]) - GetGValue(clrExpected)), 1);
        EXPECT_LE(std::abs(GetBValue(shown[nTone]) - GetBValue(clrExpected)), 1);
        // The key gets no such tolerance. It is recognised by its exact colour, so a slight shift
        // would turn transparent parts visible.
        for (size_t i = 0; i < source.size(); i++)
            if (source[i] == RGB(255, 0, 255))
                ASSERT_EQ(RGB(255, 0, 255), shown[i]) << "the transparent key changed at " << i;
    }
}

// Shows the theme-1 markers around a frame and the central group for a screenshot
// (QVTP_MARKER_SHOT=seconds).
TEST(Markers, ShowForScreenshot)
{
    // Without the variable the test is skipped, so ordinary runs neither open windows on the
    // desktop nor wait.
    const char* pszWait = std::getenv("QVTP_MARKER_SHOT");
    if (pszWait == NULL)
        GTEST_SKIP() << "set QVTP_MARKER_SHOT to show the markers";
    CQVTPDockManager::SetDockingMode(0x80, 1);
    CWnd back;
    // Covers (20, 20, 620, 420), the rectangle the edge markers are placed around below. The
    // system colour index plus one is the Win32 way to name a system brush.
    ASSERT_TRUE(back.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_APPWORKSPACE + 1)), _T(""),
                              WS_POPUP | WS_VISIBLE, 20, 20, 600, 400, NULL, NULL));
    CQVTPSmartDockingMarker markers[4];
    for (int id = 0; id < 4; ++id)
    {
        markers[id].Create(id, &back);
        markers[id].AdjustPos(20, 20, 620, 420);
        markers[id].Show(TRUE);
    }
    markers[1].Highlight(TRUE);
    CQVTPSDCentralGroup group;
    ASSERT_TRUE(group.Create(&back));
    // This pane rectangle has its centre at (320, 220), which is also the centre of the backing
    // window.
    group.AdjustPos(220, 120, 420, 320, 1);
    group.Show(TRUE);
    group.GetMarker(6)->Highlight(TRUE);
    // A floating drag outline, XOR-drawn on the desktop as in standard docking mode.
    MSG msg;
    // Pending paints are handled first, because the outline goes straight onto the desktop and a
    // later repaint beneath it would wipe it out.
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    const CRect outline(420, 260, 580, 380);
    CQVTPDragFrameImpl::DrawOutline(outline, CSize(4, 4), NULL, CSize(4, 4));
    // The variable gives seconds. Text that is not a number reads as 0 and ends the wait at once.
    const DWORD until = ::GetTickCount() + 1000 * std::atoi(pszWait);
    while (::GetTickCount() < until)
    {
        MSG msg;
        // Messages are still dispatched during the wait so the windows can repaint; the short
        // sleep keeps the loop from using a whole processor core.
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        ::Sleep(20);
    }
    CQVTPDockManager::SetDockingMode(2, 0);
}

} // namespace

namespace {

TEST(PlaceMarker, ShowsRectanglesAndTabShapesWithoutFlicker)
{
    CQVTPSDPlaceMarkerWnd marker;
    ASSERT_TRUE(marker.Create(NULL));
    marker.ShowAt(CRect(100, 100, 300, 250));
    EXPECT_TRUE(marker.IsShown());
    CRect rc;
    marker.GetWindowRect(rc);
    EXPECT_EQ(CRect(100, 100, 300, 250), rc);
    // The counter stands in for visible flicker: repeating a request for the same rectangle must
    // not show or hide the window again.
    const int calls = marker.m_nShowHideCalls;
    marker.ShowAt(CRect(100, 100, 300, 250));
    EXPECT_EQ(calls, marker.m_nShowHideCalls);

    // A tab shape: the body and a tab below it, one window region.
    marker.ShowTabShape(CRect(100, 100, 300, 230), CRect(110, 230, 150, 250));
    // The window covers body and tab together: the body ends at 230, the tab runs on to 250.
    marker.GetWindowRect(rc);
    EXPECT_EQ(CRect(100, 100, 300, 250), rc);
    CRgn rgn;
    // GetWindowRgn copies into an existing region, so an empty one has to be created first.
    rgn.CreateRectRgn(0, 0, 0, 0);
    // ERROR would mean the window has no region, leaving the area beside the tab covered as well.
    ASSERT_NE(ERROR, marker.GetWindowRgn(rgn));
    // Region points count from the window's corner at (100, 100), so the tab spans x 10 to 50 and
    // y 130 to 150.
    EXPECT_TRUE(rgn.PtInRegion(CPoint(15, 140)));  // in the tab
    EXPECT_FALSE(rgn.PtInRegion(CPoint(60, 140))); // beside the tab
    EXPECT_TRUE(rgn.PtInRegion(CPoint(150, 50)));  // in the body
    const int tabCalls = marker.m_nShowHideCalls;
    marker.ShowTabShape(CRect(100, 100, 300, 230), CRect(110, 230, 150, 250));
    EXPECT_EQ(tabCalls, marker.m_nShowHideCalls);

    marker.Hide();
    EXPECT_FALSE(marker.IsShown());
    EXPECT_FALSE(marker.IsWindowVisible());
    // Hiding also empties the remembered rectangle, so it no longer describes a place on screen.
    EXPECT_TRUE(marker.GetShownRect().IsRectEmpty());
}

} // namespace
