// Global UI data, the memory DC and the menu glyphs under pinned system values.
#include <gtest/gtest.h>

#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPCalendar.h"
#include "QVTPMemDC.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPToolBarImages.h"
#include "QVTPVisualManager.h"
#include "canvas.h"

#include <afxwin.h>

#include <vector>

namespace {

// Restores the global data's values a test pins.
struct Pinned
{
    // Copies the current values when the object is constructed, so a test declares it before its
    // first change to the global data. Only these five values are covered; a test that alters
    // anything else puts it back itself.
    Pinned() : bpp(qvtpGlobalData.BitsPerPixel), scale(qvtpGlobalData.ImageScale),
               scaling(qvtpGlobalData.IsImageScalingOn), black(qvtpGlobalData.IsBlackHighContrast),
               begin(qvtpGlobalData.pfnBeginBufferedPaint) {}
    // Runs at scope exit, also when a failed ASSERT leaves the test early. It puts back the plain
    // values only: brushes built from a pinned colour depth stay as they are until RebuildBrushes
    // is called.
    ~Pinned()
    {
        qvtpGlobalData.BitsPerPixel = bpp;
        qvtpGlobalData.ImageScale = scale;
        qvtpGlobalData.IsImageScalingOn = scaling;
        qvtpGlobalData.IsBlackHighContrast = black;
        qvtpGlobalData.pfnBeginBufferedPaint = begin;
        // Comes last so that glyph strips built under the pinned depth, scale or contrast are
        // dropped once the old values are back, and the next use builds them from those.
        CQVTPMenuGlyphs::CleanUp();
    }
    int bpp;
    double scale;
    BOOL scaling, black;
    decltype(qvtpGlobalData.pfnBeginBufferedPaint) begin;
};

// Stand-ins for the desktop window manager's entry point.
HRESULT WINAPI ExtendAnswersOk(HWND, const MARGINS*) { return S_OK; }
// S_FALSE is a success code too, so a wrapper that compared the result with S_OK alone would give
// the wrong answer here.
HRESULT WINAPI ExtendAnswersFalse(HWND, const MARGINS*) { return S_FALSE; }
HRESULT WINAPI ExtendFails(HWND, const MARGINS*) { return E_FAIL; }

} // namespace

// Checks the pure calculations against fixed tables, then ties them to the live regular font
// through the menu font the system reports now.
TEST(GlobalData, FontHeightsAndImageScale)
{
    // The heights keep the sign of the menu font: 13 gives 12, 8, 21 and 15. A small menu font
    // does not shrink the others further: -9 gives the same four heights as -12.
    struct Case { int menu, regular, small, large, medium; } cases[] = {
        {-12, -11, -8, -19, -13}, {-15, -14, -10, -24, -17}, {-9, -11, -8, -19, -13}, {13, 12, 8, 21, 15}};
    for (const Case& c : cases)
    {
        int h[4];
        CQVTPGlobalData::DerivedFontHeights(c.menu, h);
        EXPECT_EQ(h[0], c.regular) << c.menu;
        EXPECT_EQ(h[1], c.small) << c.menu;
        EXPECT_EQ(h[2], c.large) << c.menu;
        EXPECT_EQ(h[3], c.medium) << c.menu;
    }
    // The scale is the dpi over 96: 120 / 96 = 1.25 and 144 / 96 = 1.5. A slight excess is
    // dropped: 100 / 96 is about 1.04 and still answers 1.0.
    EXPECT_DOUBLE_EQ(CQVTPGlobalData::ImageScaleForDpi(120), 1.25);
    EXPECT_DOUBLE_EQ(CQVTPGlobalData::ImageScaleForDpi(100), 1.0);
    EXPECT_DOUBLE_EQ(CQVTPGlobalData::ImageScaleForDpi(96), 1.0);
    EXPECT_DOUBLE_EQ(CQVTPGlobalData::ImageScaleForDpi(144), 1.5);
    LOGFONT lf;
    ASSERT_TRUE(qvtpGlobalData.FontRegular.GetLogFont(&lf));
    NONCLIENTMETRICS ncm;
    qvtpGlobalData.ReadNonClientMetrics(ncm);
    int h[4];
    CQVTPGlobalData::DerivedFontHeights(ncm.lfMenuFont.lfHeight, h);
    EXPECT_EQ(lf.lfHeight, h[0]);
}

// Windows keep the font handle they were given: rebuilding the fonts with the settings
// unchanged keeps every handle, and a real change of the menu font gives new fonts of the new
// size while the handles windows hold stay alive, as they were.
TEST(GlobalData, RebuildingTheFontsNeverFreesAHeldFont)
{
    // The first rebuild brings the fonts in line with the current settings, so the second one
    // below really runs with nothing changed.
    qvtpGlobalData.RebuildFonts();
    CFont* fonts[] = {&qvtpGlobalData.FontRegular, &qvtpGlobalData.FontBold, &qvtpGlobalData.FontVertical,
                      &qvtpGlobalData.FontSymbol, &qvtpGlobalData.FontDefaultBold, &qvtpGlobalData.FontSmall};
    // The raw handles are kept, not the CFont objects, because a rebuild can attach another handle
    // to the same object. The order follows the array above, so held[0] is the regular font.
    std::vector<HFONT> held;
    for (CFont* f : fonts)
        held.push_back((HFONT)f->GetSafeHandle());
    LOGFONT lfRegular;
    ASSERT_EQ(::GetObject(held[0], sizeof(LOGFONT), &lfRegular), (int)sizeof(LOGFONT));

    qvtpGlobalData.RebuildFonts();
    for (size_t i = 0; i < held.size(); i++)
        EXPECT_EQ((HFONT)fonts[i]->GetSafeHandle(), held[i]) << "font " << i << " made anew with nothing changed";

    // The user picks a menu font 4 pixels taller (for this session only).
    NONCLIENTMETRICS ncm = {sizeof(NONCLIENTMETRICS)};
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    // Kept before the change, as the original metrics are written back at the end of the test.
    const NONCLIENTMETRICS ncmSaved = ncm;
    // A negative height gives the character height and a positive one the cell height, so taller
    // means further from zero: -12 becomes -16, and 12 becomes 16.
    ncm.lfMenuFont.lfHeight += ncm.lfMenuFont.lfHeight < 0 ? -4 : 4;
    // The last argument 0 neither stores the change in the user profile nor broadcasts it to other
    // windows, which is why the test calls RebuildFonts itself.
    ASSERT_TRUE(::SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    qvtpGlobalData.RebuildFonts();
    LOGFONT lf;
    ASSERT_EQ(qvtpGlobalData.FontRegular.GetLogFont(&lf), (int)sizeof(LOGFONT));
    EXPECT_GT(abs(lf.lfHeight), abs(lfRegular.lfHeight)) << "the new regular font is not taller";
    // GetObject returns 0 for a deleted handle, so the full size shows that the old font still
    // exists. The height check after it shows that the font was not altered either.
    ASSERT_EQ(::GetObject(held[0], sizeof(LOGFONT), &lf), (int)sizeof(LOGFONT)) << "a held font was deleted";
    EXPECT_EQ(lf.lfHeight, lfRegular.lfHeight);
    for (HFONT hFont : held)
        EXPECT_EQ(::GetObjectType(hFont), (DWORD)OBJ_FONT);

    // A fresh copy is needed because the saved metrics are const, while the system call takes a
    // non-const pointer.
    NONCLIENTMETRICS restore = ncmSaved;
    ASSERT_TRUE(::SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(restore), &restore, 0));
    qvtpGlobalData.RebuildFonts();
    ASSERT_EQ(qvtpGlobalData.FontRegular.GetLogFont(&lf), (int)sizeof(LOGFONT));
    EXPECT_EQ(lf.lfHeight, lfRegular.lfHeight);
}

// Compares the cached colours and brushes with the system's, then swaps version numbers and entry
// points in the shared global data to reach each branch of the wrappers. Every swapped value is
// put back by hand, since Pinned does not cover them.
TEST(GlobalData, ColoursBrushesAndWrappers)
{
    EXPECT_EQ(qvtpGlobalData.CachedSysColor(COLOR_INFOBK), GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(qvtpGlobalData.CachedSysColor(COLOR_BTNFACE), qvtpGlobalData.ColorBtnFace);
    EXPECT_EQ(qvtpGlobalData.CachedSysColor(COLOR_WINDOW), qvtpGlobalData.ColorBarWindow);
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, GetSysColor(COLOR_BTNFACE));
    // The light brush is halfway between button face and highlight.
    LOGBRUSH lb;
    ASSERT_TRUE(GetObject((HBRUSH)qvtpGlobalData.BrushLight.GetSafeHandle(), sizeof(lb), &lb));
    // The channels are promoted to int before subtracting, so the half difference may be negative
    // when the highlight is darker than the face. With 240 and 255 the result is 240 + 15 / 2 =
    // 247.
    const COLORREF f = qvtpGlobalData.ColorBtnFace, hl = qvtpGlobalData.ColorBtnHilite;
    EXPECT_EQ(lb.lbStyle, (UINT)BS_SOLID);
    EXPECT_EQ(lb.lbColor, RGB(GetRValue(f) + (GetRValue(hl) - GetRValue(f)) / 2,
                              GetGValue(f) + (GetGValue(hl) - GetGValue(f)) / 2,
                              GetBValue(f) + (GetBValue(hl) - GetBValue(f)) / 2));
    // The primary monitor starts at (0, 0), so the virtual screen contains this point even when
    // other monitors lie to the left of it or above it.
    EXPECT_TRUE(qvtpGlobalData.VirtualScreenRect.PtInRect(CPoint(0, 0)));
    // Band-info sizes below and from common controls 6.1: 80 and 100 bytes in a 32-bit
    // program, 108 and 128 in a 64-bit one.
    const DWORD comctl = qvtpGlobalData.ComCtlVersion;
    const bool wide = sizeof(void*) == 8;
    // The version holds the major number in the high word and the minor in the low one, so 0x60000
    // and 0x60001 are the two sides of the boundary.
    struct BandCase { DWORD version; UINT size; } bandCases[] = {
        {0x40000, wide ? 108u : 80u}, {0x60000, wide ? 108u : 80u},
        {0x60001, wide ? 128u : 100u}, {0x60010, wide ? 128u : 100u}};
    for (const BandCase& c : bandCases)
    {
        qvtpGlobalData.ComCtlVersion = c.version;
        EXPECT_EQ(qvtpGlobalData.GetRebarBandInfoSize(), c.size) << std::hex << c.version;
    }
    qvtpGlobalData.ComCtlVersion = comctl;
    EXPECT_GT(qvtpGlobalData.TextHeight, qvtpGlobalData.TextMargin);
    // Without dwmapi's entry points: no glass, and the default window procedure answers -1.
    const auto saveIs = qvtpGlobalData.pfnDwmIsCompositionEnabled;
    const auto saveDef = qvtpGlobalData.pfnDwmDefWindowProc;
    // Null pointers stand for a system without these functions. The checks up to the restore are
    // EXPECTs, which carry on after a failure, so the saved pointers are put back either way.
    qvtpGlobalData.pfnDwmIsCompositionEnabled = NULL;
    qvtpGlobalData.pfnDwmDefWindowProc = NULL;
    EXPECT_FALSE(qvtpGlobalData.IsGlassOn());
    EXPECT_EQ(qvtpGlobalData.DwmDefWindowProc(NULL, WM_NCHITTEST, 0, 0), (LRESULT)-1);
    qvtpGlobalData.pfnDwmIsCompositionEnabled = saveIs;
    qvtpGlobalData.pfnDwmDefWindowProc = saveDef;
    // The HRESULT wrappers: FALSE without the entry point, else TRUE exactly on success.
    const auto saveExtend = qvtpGlobalData.pfnDwmExtendFrameIntoClientArea;
    qvtpGlobalData.pfnDwmExtendFrameIntoClientArea = NULL;
    EXPECT_FALSE(qvtpGlobalData.DwmExtendFrameIntoClientArea(NULL, NULL));
    struct ExtendCase { HRESULT(WINAPI* pfn)(HWND, const MARGINS*); BOOL result; } extendCases[] = {
        {ExtendAnswersOk, TRUE}, {ExtendAnswersFalse, TRUE}, {ExtendFails, FALSE}};
    for (const ExtendCase& c : extendCases)
    {
        qvtpGlobalData.pfnDwmExtendFrameIntoClientArea = c.pfn;
        EXPECT_EQ(qvtpGlobalData.DwmExtendFrameIntoClientArea(NULL, NULL), c.result);
    }
    qvtpGlobalData.pfnDwmExtendFrameIntoClientArea = saveExtend;
    // The returned name starts with the given prefix and a colon. The class is registered under
    // the application's instance, and asking again with the same prefix yields the same name
    // instead of a second class.
    const CString cls = EnsureWindowClass(_T("QVTPTest"));
    EXPECT_EQ(cls.Find(_T("QVTPTest:")), 0);
    WNDCLASS wc;
    EXPECT_TRUE(GetClassInfo(AfxGetInstanceHandle(), cls, &wc));
    EXPECT_STREQ(EnsureWindowClass(_T("QVTPTest")), cls);
}

// After the clean-up freed the system modules nothing calls into them: the wrappers answer
// "not available" (a frame's theme change after the clean-up jumped into unloaded dwmapi).
TEST(GlobalData, CleanUpForgetsTheFunctionsOfFreedModules)
{
    // Binding first gives the clean-up something to forget; without it the null checks could pass
    // on pointers that had never been set.
    qvtpGlobalData.BindDwmFunctions();
    qvtpGlobalData.CleanUp();
    EXPECT_EQ(qvtpGlobalData.pfnDwmSetWindowAttribute, nullptr);
    EXPECT_EQ(qvtpGlobalData.pfnDwmDefWindowProc, nullptr);
    EXPECT_EQ(qvtpGlobalData.pfnSetWindowTheme, nullptr);
    // A real window is passed, so FALSE is the answer to the missing function and not to a missing
    // window.
    EXPECT_FALSE(qvtpGlobalData.SetNcRendering(::GetDesktopWindow(), FALSE));
    EXPECT_EQ(qvtpGlobalData.DwmDefWindowProc(NULL, WM_NCHITTEST, 0, 0), (LRESULT)-1);
    // Bound again, they are there again.
    qvtpGlobalData.RebindAfterResume();
    // The clean-up works on the one global object that all tests share, so the fonts and brushes
    // are made again for those that follow.
    qvtpGlobalData.RebuildFonts();
    qvtpGlobalData.RebuildBrushes();
}

// Up to 256 colours the halfway tone is imitated with a pattern brush, while at 32 bits it is a
// solid colour. The depth is read when the brushes are built, so each change is followed by
// RebuildBrushes.
TEST(GlobalData, LightBrushFollowsColourDepth)
{
    Pinned pin;
    qvtpGlobalData.BitsPerPixel = 8;
    qvtpGlobalData.RebuildBrushes();
    LOGBRUSH lb;
    ASSERT_TRUE(GetObject((HBRUSH)qvtpGlobalData.BrushLight.GetSafeHandle(), sizeof(lb), &lb));
    EXPECT_EQ(lb.lbStyle, (UINT)BS_PATTERN); // the checkerboard
    Canvas c(8, 8, 0);
    RECT r = {0, 0, 8, 8};
    FillRect(c.dc(), &r, (HBRUSH)qvtpGlobalData.BrushLight.GetSafeHandle());
    // Neighbours in a row differ and diagonal neighbours match. Stripes in either direction would
    // fail one of the two checks.
    EXPECT_NE(c.Color(0, 0), c.Color(1, 0));
    EXPECT_EQ(c.Color(0, 0), c.Color(1, 1));
    // Returning to 32 bits also leaves a solid brush behind, as Pinned restores the number but
    // does not rebuild the brush.
    qvtpGlobalData.BitsPerPixel = 32;
    qvtpGlobalData.RebuildBrushes();
    ASSERT_TRUE(GetObject((HBRUSH)qvtpGlobalData.BrushLight.GetSafeHandle(), sizeof(lb), &lb));
    EXPECT_EQ(lb.lbStyle, (UINT)BS_SOLID);
}

// Drawing goes to a bitmap in memory and reaches the target when the CQVTPMemDC is destroyed. Each
// one therefore sits in its own block, and the target is checked after the block has closed.
TEST(MemDC, CopiesAndStretches)
{
    Pinned pin;
    qvtpGlobalData.pfnBeginBufferedPaint = NULL; // the compatible-DC path
    Canvas target(200, 100, 0xFF000000);
    {
        // A scale that is not positive is taken as 1.0, so the picture must arrive in its full
        // size.
        CQVTPMemDC mem(target.dc(), CRect(0, 0, 200, 100), 0, -3.0); // as 1.0
        ASSERT_TRUE(mem.IsMemDC());
        RECT r = {0, 0, 200, 100};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(mem.GetDC(), &r, red);
        DeleteObject(red);
        EXPECT_EQ(target.Color(10, 10), RGB(0, 0, 0)); // nothing on the target yet
    }
    EXPECT_EQ(target.Color(10, 10), RGB(255, 0, 0));
    Canvas half(200, 100, 0xFF000000);
    {
        // At scale 0.5 the 200 x 100 picture shrinks to the top left 100 x 50. Of the points
        // checked below, (50, 25) lies inside it, (150, 25) to its right and (50, 75) beneath it.
        CQVTPMemDC mem(half.dc(), CRect(0, 0, 200, 100), 0, 0.5);
        RECT r = {0, 0, 200, 100};
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(mem.GetDC(), &r, blue);
        DeleteObject(blue);
    }
    EXPECT_EQ(half.Color(50, 25), RGB(0, 0, 255));
    EXPECT_EQ(half.Color(150, 25), qvtpGlobalData.ColorBarWindow); // the L-shaped rest
    EXPECT_EQ(half.Color(50, 75), qvtpGlobalData.ColorBarWindow);
    // An empty clip region copies nothing.
    Canvas clipped(20, 20, 0xFF000000);
    HRGN empty = CreateRectRgn(0, 0, 0, 0);
    // SelectClipRgn works with a copy of the region, so the handle still belongs to the test and
    // is deleted below.
    SelectClipRgn(clipped.dc(), empty);
    {
        CQVTPMemDC mem(clipped.dc(), CRect(0, 0, 20, 20));
        PatBlt(mem.GetDC(), 0, 0, 20, 20, WHITENESS);
    }
    // Passing NULL removes the clipping again, so the black pixel found afterwards comes from the
    // skipped copy and not from a clip still in force.
    SelectClipRgn(clipped.dc(), NULL);
    DeleteObject(empty);
    EXPECT_EQ(clipped.Color(5, 5), RGB(0, 0, 0));
}

// Leaves the buffered-paint pointer as the system provides it, so either path may run; the checks
// hold for both.
TEST(MemDC, BufferedPaintOrDirect)
{
    // With the system's buffered painting (or, where it fails, straight on the target)
    // the picture ends up on the target.
    Canvas target(50, 30, 0xFF000000);
    {
        CQVTPMemDC mem(target.dc(), CRect(5, 5, 45, 25), 0);
        // Either both flags are set or neither is: a working buffer counts as a memory DC, and
        // direct drawing as none. Comparing with FALSE first keeps two different non-zero values
        // from looking unequal.
        EXPECT_EQ(mem.IsBuffered() != FALSE, mem.IsMemDC() != FALSE);
        // The drawing uses the target's own coordinates although the area starts at (5, 5), so the
        // painting code need not know which path was taken.
        RECT r = {5, 5, 45, 25};
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(mem.GetDC(), &r, green);
        DeleteObject(green);
    }
    EXPECT_EQ(target.Color(20, 10), RGB(0, 255, 0));
    EXPECT_EQ(target.Color(2, 2), RGB(0, 0, 0));
}

// Given a window instead of a rectangle, the memory DC covers that window's client area.
TEST(MemDC, WindowAreaIsTheClientRectangle)
{
    Pinned pin;
    qvtpGlobalData.pfnBeginBufferedPaint = NULL; // the compatible-DC path
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, EnsureWindowClass(_T("QVTPMemDCTest")), _T("w"), 0, 0, 0, 30, 20, HWND_MESSAGE, NULL));
    // The client size is asked for instead of being taken as 30 x 20, because a window frame may
    // use up part of that size.
    CRect client;
    wnd.GetClientRect(&client);
    Canvas target(60, 60, 0xFF000000);
    {
        CQVTPMemDC mem(target.dc(), &wnd);
        ASSERT_TRUE(mem.IsMemDC());
        // Paints more than the client area on purpose, so that only the limit of the copy can keep
        // the outside black. Right and bottom are exclusive: the last pixel inside is at right -
        // 1, bottom - 1.
        PatBlt(mem.GetDC(), 0, 0, 60, 60, WHITENESS);
    }
    EXPECT_EQ(target.Color(client.right - 1, client.bottom - 1), RGB(255, 255, 255));
    EXPECT_EQ(target.Color(client.right + 1, client.bottom + 1), RGB(0, 0, 0)); // outside: untouched
    wnd.DestroyWindow();
}

// The strips are built on demand from the current depth, scale and contrast and then kept. Each
// section that changes one of these calls CleanUp first, or it would measure the old strips.
TEST(MenuGlyphs, SizesStatesAndColours)
{
    Pinned pin;
    CQVTPMenuGlyphs::CleanUp();
    EXPECT_EQ(CQVTPMenuGlyphs::Size(), CSize(9, 9));
    EXPECT_EQ(CQVTPMenuGlyphs::Strip(0).GetCount(), 38);
    EXPECT_EQ(CQVTPMenuGlyphs::Strip(0).GetBitsPerPixel(), 24);

    // With TRUE, black gives the contrasting state 3 and white gives 0. With FALSE the answer is
    // the other way round, black giving 0 and white 3. The value -1 with TRUE gives 0.
    struct Case { COLORREF back; BOOL dark; int state; } cases[] = {
        {RGB(0, 0, 0), TRUE, 3}, {RGB(0, 0, 0), FALSE, 0}, {(COLORREF)-1, TRUE, 0},
        {RGB(255, 255, 255), FALSE, 3}, {RGB(255, 255, 255), TRUE, 0}, {RGB(128, 128, 128), FALSE, 0},
        // The contrasting state is white while white reaches 3 : 1 against the fill: 2.46 : 1 on
        // the pressed blue-grey, 4.51 : 1 on the accent blue, 3.95 : 1 on mid grey.
        {RGB(158, 165, 184), TRUE, 0}, {RGB(0, 122, 204), TRUE, 3}, {RGB(128, 128, 128), TRUE, 3},
        {RGB(255, 239, 187), TRUE, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CQVTPMenuGlyphs::GetStateForBackground(c.back, c.dark), c.state) << std::hex << c.back;

    // The maximise box (id 6) centred in 20 x 20 starts at (6, 6).
    Canvas canvas(20, 20, 0xFFFFFFFF);
    EXPECT_TRUE(CQVTPMenuGlyphs::DrawCentered(canvas.pdc(), CQVTPMenuGlyphs::IdMaximize, CRect(0, 0, 20, 20)));
    // The glyph is 9 pixels wide, so it covers 6 to 6 + 8 = 14 in both directions. Column 5 is
    // just outside it, and (10, 10) is the hollow middle of the box.
    EXPECT_EQ(canvas.Color(6, 6), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Color(14, 14), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Color(5, 6), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Color(10, 10), RGB(255, 255, 255));
    // Each state has its colour; SetColor recolours one state until the next clean-up.
    Canvas grey(20, 20, 0xFFFFFFFF);
    // Drawn at the origin, the corner of the box falls on pixel (0, 0), so a single pixel tells
    // the colour of the state.
    CQVTPMenuGlyphs::Draw(grey.pdc(), CQVTPMenuGlyphs::IdMaximize, CPoint(0, 0), CQVTPMenuGlyphs::ImageGray);
    EXPECT_EQ(grey.Color(0, 0), RGB(128, 128, 128));
    CQVTPMenuGlyphs::SetColor(5, RGB(255, 0, 0));
    Canvas red(20, 20, 0xFFFFFFFF);
    CQVTPMenuGlyphs::Draw(red.pdc(), CQVTPMenuGlyphs::IdMaximize, CPoint(0, 0), 5);
    EXPECT_EQ(red.Color(0, 0), RGB(255, 0, 0));
    // The value -1 withdraws the colour set before, and state 5 is black again.
    CQVTPMenuGlyphs::SetColor(5, (COLORREF)-1);
    Canvas black(20, 20, 0xFFFFFFFF);
    CQVTPMenuGlyphs::Draw(black.pdc(), CQVTPMenuGlyphs::IdMaximize, CPoint(0, 0), 5);
    EXPECT_EQ(black.Color(0, 0), RGB(0, 0, 0));

    // Low colour and high contrast take the 16-colour bitmap.
    CQVTPMenuGlyphs::CleanUp();
    qvtpGlobalData.BitsPerPixel = 8;
    EXPECT_TRUE(CQVTPMenuGlyphs::Initialize());
    EXPECT_EQ(CQVTPMenuGlyphs::Strip(0).GetBitsPerPixel(), 4);
    qvtpGlobalData.BitsPerPixel = 32;
    // The depth is back at 32 before the contrast flag is set, so the 4-bit strip that follows can
    // only come from high contrast.
    CQVTPMenuGlyphs::CleanUp();
    qvtpGlobalData.IsBlackHighContrast = TRUE;
    EXPECT_TRUE(CQVTPMenuGlyphs::Initialize());
    EXPECT_EQ(CQVTPMenuGlyphs::Strip(0).GetBitsPerPixel(), 4);
    qvtpGlobalData.IsBlackHighContrast = FALSE;

    // Scaled screens scale the glyphs: 1.5 gives 14 x 14 strips (9 * 1.5 rounded).
    CQVTPMenuGlyphs::CleanUp();
    qvtpGlobalData.ImageScale = 1.5;
    EXPECT_TRUE(CQVTPMenuGlyphs::Initialize());
    EXPECT_EQ(CQVTPMenuGlyphs::Size(), CSize(14, 14));
}

// Covers three independent helpers: the rotation of a rectangle's sides, moving a rectangle back
// onto a monitor, and reading currency text.
TEST(GlobalUtils, RotateRectAndMonitor)
{
    // The sides change places without being put in order afterwards: at 90 degrees left takes the
    // old bottom 4 and right the old top 2, so left exceeds right. -90 equals 270, and an angle
    // that is no quarter turn leaves the rectangle alone.
    struct Case { int angle; CRect out; } cases[] = {
        {90, CRect(4, 1, 2, 3)}, {180, CRect(1, 4, 3, 2)}, {270, CRect(2, 3, 4, 1)}, {-90, CRect(2, 3, 4, 1)},
        {45, CRect(1, 2, 3, 4)}};
    for (const Case& c : cases)
    {
        CRect r(1, 2, 3, 4);
        CQVTPGlobalUtils::RotateRect(r, c.angle);
        EXPECT_EQ(r, c.out) << c.angle;
    }
    CQVTPGlobalUtils utils;
    // GetMonitorInfo fails unless the structure's size is filled in beforehand.
    MONITORINFO mi = {sizeof(mi)};
    GetMonitorInfo(MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTONEAREST), &mi);
    // The rectangle lies entirely left of the work area. The left margin of 20 asks for that many
    // pixels to stay visible: with a work area starting at 0, -300 to -100 moves to -180 to 20 and
    // keeps its width of 200.
    CRect r(mi.rcWork.left - 300, 10, mi.rcWork.left - 100, 50);
    const CRect margins(20, 0, 0, 0);
    utils.KeepRectOnMonitor(r, &margins);
    EXPECT_EQ(r.right, mi.rcWork.left + 20);
    EXPECT_EQ(r.Width(), 200);
    CURRENCY cy;
    EXPECT_FALSE(utils.StringToCurrency(cy, _T("")));
    EXPECT_TRUE(utils.StringToCurrency(cy, _T("12.5")));
    // CURRENCY is a whole number of ten-thousandths, so 12.5 is held as 125000.
    EXPECT_EQ(cy.int64, 125000);
}

namespace {

// Counts the wheel messages a window receives.
template <class Base>
class WheelCounter : public Base
{
public:
    int wheels = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The wheel message ends here. Passed on, the default window procedure would hand it to
        // the parent, and a wheel turn in the calendar would also be counted by the window around
        // it.
        if (message == WM_MOUSEWHEEL)
        {
            wheels++;
            return 0;
        }
        return Base::WindowProc(message, wParam, lParam);
    }
};

} // namespace

// Uses real windows, the real focus and the real cursor position, because the target of a wheel
// message depends on all three.
TEST(GlobalUtils, MouseWheelGoesUnderTheCursorOrToAnOpenDropDown)
{
    WheelCounter<CWnd> under;
    // Topmost, so that no other ordinary window covers the point (20, 20) at which the cursor is
    // placed.
    ASSERT_TRUE(under.CreateEx(WS_EX_TOPMOST, EnsureWindowClass(_T("QVTPWheelTest")), _T("under"),
                               WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, NULL, NULL));
    // The calendar covers only 150 to 190 in both directions, away from the cursor. A message it
    // receives can therefore only be due to its focus.
    WheelCounter<CQVTPCalendar> calendar;
    ASSERT_TRUE(calendar.CreateEx(0, EnsureWindowClass(_T("QVTPWheelTest")), _T("calendar"), WS_CHILD | WS_VISIBLE,
                                  150, 150, 40, 40, under.GetSafeHwnd(), NULL));
    calendar.SetFocus();
    ASSERT_EQ(GetFocus(), calendar.GetSafeHwnd());
    SetCursorPos(20, 20);
    CQVTPGlobalUtils utils;
    struct Case { HWND picker; int toUnder, toCalendar; } cases[] = {
        {NULL, 1, 0},                      // closed calendar: the window under the cursor
        {under.GetSafeHwnd(), 0, 1},       // open drop-down: the focused calendar keeps it
    };
    for (const Case& t : cases)
    {
        under.wheels = calendar.wheels = 0;
        // Any window handle here makes the calendar count as having its drop-down open, so no real
        // month picker is needed.
        calendar.m_hWndMonthPicker = t.picker;
        EXPECT_TRUE(utils.ForwardMouseWheel(MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(20, 20)));
        EXPECT_EQ(under.wheels, t.toUnder);
        EXPECT_EQ(calendar.wheels, t.toCalendar);
    }
    // Nothing of ours under the cursor.
    SetCursorPos(600, 600);
    EXPECT_FALSE(utils.ForwardMouseWheel(MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(600, 600)));
    // The last case left the handle of the outer window in the calendar, so it is cleared before
    // the windows are destroyed.
    calendar.m_hWndMonthPicker = NULL;
    calendar.DestroyWindow();
    under.DestroyWindow();
}

// Follows the order in which an icon is looked for and shows who owns the result: bCopied tells
// the caller whether the returned icon is its own to destroy.
TEST(GlobalUtils, WindowIcons)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, EnsureWindowClass(_T("QVTPIconTest")), _T("frame"), 0, 0, 0, 100, 100,
                               HWND_MESSAGE, NULL));
    CQVTPGlobalUtils utils;
    // Starts as TRUE so that the FALSE expected below proves that the function wrote the flag.
    BOOL bCopied = TRUE;
    // No icon anywhere: the default application icon, unless asked not to.
    EXPECT_EQ(utils.CopyWindowIcon(frame.GetSafeHwnd(), bCopied), qvtpGlobalData.DefaultAppIcon);
    EXPECT_FALSE(bCopied);
    EXPECT_EQ(utils.CopyWindowIcon(frame.GetSafeHwnd(), bCopied, TRUE), nullptr);
    // This is a shared system icon, which must not be destroyed. It is set as the big icon only,
    // so the answer has to be derived from that one.
    HICON hBig = LoadIcon(NULL, IDI_WARNING);
    frame.SendMessage(WM_SETICON, ICON_BIG, (LPARAM)hBig);
    HICON hSmall = utils.CopyWindowIcon(frame.GetSafeHwnd(), bCopied);
    EXPECT_NE(hSmall, nullptr);
    if (bCopied)
        DestroyIcon(hSmall);
    EXPECT_EQ(utils.CopyWindowIcon(NULL, bCopied), nullptr);
    // The greyed icon is a new one that belongs to the caller, unlike the icon it was made from.
    HICON hGrey = utils.MakeDisabledIcon(hBig);
    EXPECT_NE(hGrey, nullptr);
    DestroyIcon(hGrey);
    frame.DestroyWindow();
}

// Where the flags name a system without a hand cursor of its own, the toolkit draws one; otherwise
// it takes the system's.
TEST(GlobalData, HandCursorFollowsTheSystem)
{
    const BOOL win9x = qvtpGlobalData.IsWin9x, nt4 = qvtpGlobalData.IsNT4;
    const HCURSOR cached = qvtpGlobalData.HandCursor;
    // A predefined cursor is shared and loading it again gives the same handle, so comparing
    // handles is enough to tell it from a drawn one.
    const HCURSOR system = LoadCursor(NULL, IDC_HAND);
    struct Case { BOOL win9x, nt4; bool own; } cases[] = {
        {FALSE, FALSE, false}, {TRUE, FALSE, true}, {FALSE, TRUE, true}};
    for (const Case& t : cases)
    {
        qvtpGlobalData.IsWin9x = t.win9x;
        qvtpGlobalData.IsNT4 = t.nt4;
        // An empty cache forces a new decision for each row; otherwise the cursor of the row
        // before would be returned.
        qvtpGlobalData.HandCursor = NULL;
        const HCURSOR h = qvtpGlobalData.LoadHandCursor();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h == system, !t.own) << t.win9x << t.nt4;
        EXPECT_EQ(qvtpGlobalData.LoadHandCursor(), h); // cached
        if (t.own)
        {
            // The drawn cursor: 32 x 32, hot spot on the fingertip.
            ICONINFO ii = {};
            // GetIconInfo creates bitmaps that the caller must delete. A black and white cursor
            // has no colour bitmap, and its mask is twice as tall to hold both halves, so only the
            // width is checked.
            ASSERT_TRUE(GetIconInfo(h, &ii));
            EXPECT_FALSE(ii.fIcon);
            EXPECT_EQ(ii.xHotspot, 5u);
            EXPECT_EQ(ii.yHotspot, 0u);
            BITMAP bm = {};
            GetObject(ii.hbmMask, sizeof(bm), &bm);
            EXPECT_EQ(bm.bmWidth, 32);
            DeleteObject(ii.hbmMask);
            if (ii.hbmColor)
                DeleteObject(ii.hbmColor);
        }
    }
    qvtpGlobalData.IsWin9x = win9x;
    qvtpGlobalData.IsNT4 = nt4;
    qvtpGlobalData.HandCursor = cached;
}

// Computes the expected sizes from the live system metrics, so the table holds for any border
// setting.
TEST(GlobalUtils, FrameBorderSizesByStyle)
{
    const CSize frame(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
    const CSize border(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
    const CSize dlg(GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME));
    const int pad = GetSystemMetrics(SM_CXPADDEDBORDER);
    const CSize thickCaption = frame + CSize(pad, pad);
    // A sizing frame without a caption loses the thin border, and the padding is added only if
    // something is left in both directions. With a frame of 4, a border of 1 and a padding of 4
    // this gives 3 + 4 = 7, against 8 with a caption.
    CSize thickBare = frame - border;
    if (thickBare.cx != 0 && thickBare.cy != 0)
        thickBare += CSize(pad, pad);
    struct Case { DWORD style; CSize size; } cases[] = {
        {WS_THICKFRAME | WS_CAPTION, thickCaption},
        {WS_THICKFRAME, thickBare},
        {WS_CHILD | WS_MINIMIZE | WS_THICKFRAME, dlg}, // a minimised child: dialog frame
        {WS_CAPTION, dlg},
        {WS_BORDER, dlg},
        {DS_MODALFRAME, dlg},
        {WS_POPUP, CSize(0, 0)},
    };
    CQVTPGlobalUtils utils;
    for (const Case& t : cases)
    {
        // The odd starting value shows that the size is written in every case, also when it is
        // zero. The function hands back the same size as its result.
        CSize size(-1, -1);
        EXPECT_EQ(utils.GetFrameBorderSize(size, t.style), t.size) << std::hex << t.style;
        EXPECT_EQ(size, t.size);
    }
    CSize none(-1, -1);
    EXPECT_EQ(utils.GetWindowBorderSize(none, NULL), CSize(0, 0));
}

// Takes each number from text to its stored form and back, and checks that missing, empty or
// non-numeric text is refused.
TEST(GlobalUtils, CurrencyAndDecimalTexts)
{
    CQVTPGlobalUtils utils;
    CURRENCY cy = {};
    ASSERT_TRUE(utils.StringToCurrency(cy, _T("-3.25")));
    EXPECT_EQ(cy.int64, -32500);
    CString text;
    ASSERT_TRUE(utils.CurrencyToString(text, cy));
    EXPECT_STREQ(text, _T("-3.25"));
    EXPECT_FALSE(utils.StringToCurrency(cy, NULL));
    EXPECT_FALSE(utils.StringToCurrency(cy, _T("abc")));

    DECIMAL dec = {};
    ASSERT_TRUE(utils.StringToDecimal(dec, _T("12.5")));
    // A DECIMAL is a whole number with a count of decimal places: 125 with scale 1 is 12.5.
    EXPECT_EQ(dec.scale, 1);
    EXPECT_EQ(dec.Lo64, 125u);
    ASSERT_TRUE(utils.DecimalToString(text, dec));
    EXPECT_STREQ(text, _T("12.5"));
    EXPECT_FALSE(utils.StringToDecimal(dec, _T("")));
}

TEST(GlobalUtils, DropShadowClassBitOnlyFromVista)
{
    const BOOL vista = qvtpGlobalData.IsVistaPlus;
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, EnsureWindowClass(_T("QVTPShadowTest")), _T("w"), 0, 0, 0, 10, 10, HWND_MESSAGE,
                             NULL));
    CQVTPGlobalUtils utils;
    // The shadow bit belongs to the window class and not to the single window, so the test uses a
    // class name of its own.
    auto hasShadow = [&] { return (GetClassLongPtr(wnd.GetSafeHwnd(), GCL_STYLE) & CS_DROPSHADOW) != 0; };
    // The rows build on each other. Setting the bit twice keeps it, switching it off before Vista
    // changes nothing, so it is still set after the fourth row, and only the last row clears it.
    struct Case { BOOL vista, on; bool expect; } cases[] = {
        {FALSE, TRUE, false}, {TRUE, TRUE, true}, {TRUE, TRUE, true}, {FALSE, FALSE, true}, {TRUE, FALSE, false}};
    for (const Case& t : cases)
    {
        qvtpGlobalData.IsVistaPlus = t.vista;
        utils.SetDropShadow(wnd.GetSafeHwnd(), t.on);
        EXPECT_EQ(hasShadow(), t.expect) << t.vista << t.on;
    }
    utils.SetDropShadow(NULL, TRUE); // no window: nothing
    qvtpGlobalData.IsVistaPlus = vista;
    wnd.DestroyWindow();
}

TEST(GlobalUtils, RuntimeClassByName)
{
    EXPECT_EQ(QVTPRuntimeClassFromName("CQVTPCalendar"), RUNTIME_CLASS(CQVTPCalendar));
    EXPECT_EQ(QVTPRuntimeClassFromName("NoSuchClass"), nullptr);
}

// FALSE means that no theme did the drawing, not that nothing was drawn. The canvases are
// therefore searched for a changed pixel.
TEST(GlobalData, ThemeWrappersFallBackToPlainGdi)
{
    Canvas c(60, 20, 0xFFFFFFFF);
    CRect rect(0, 0, 60, 20);
    // No theme handle: plain DrawText, reported as FALSE.
    EXPECT_FALSE(qvtpGlobalData.DrawGlowText(NULL, c.pdc(), 0, 0, _T("Wg"), &rect, DT_SINGLELINE, 0, (COLORREF)-1));
    bool drawn = false;
    for (int y = 0; y < 20 && !drawn; y++)
        for (int x = 0; x < 60 && !drawn; x++)
            drawn = c.At(x, y) != 0xFFFFFFFFu;
    EXPECT_TRUE(drawn);
    // Without a DC or a window nothing happens.
    EXPECT_FALSE(qvtpGlobalData.DrawGlowText(NULL, NULL, 0, 0, _T("x"), &rect, 0, 0, (COLORREF)-1));
    EXPECT_FALSE(qvtpGlobalData.DrawThemedIcon(NULL, NULL, LoadIcon(NULL, IDI_WARNING), rect));
    EXPECT_FALSE(qvtpGlobalData.PaintParentBackground(NULL, c.pdc()));
    // The icon fallback draws it with DrawState.
    Canvas icon(32, 32, 0xFF00FF00);
    EXPECT_FALSE(qvtpGlobalData.DrawThemedIcon(NULL, icon.pdc(), LoadIcon(NULL, IDI_WARNING), CRect(0, 0, 32, 32)));
    bool changed = false;
    for (int y = 0; y < 32 && !changed; y++)
        for (int x = 0; x < 32 && !changed; x++)
            changed = icon.Color(x, y) != RGB(0, 255, 0);
    EXPECT_TRUE(changed);
}

namespace {

// A theme that reports its deletion.
class ReportingTheme : public CQVTPVisualManager
{
public:
    // Installs itself as the current theme. The flag tells QVTPCleanUp whether the toolkit made
    // the theme and may delete it.
    ReportingTheme(bool* pDeleted, BOOL bAutoCreated) : m_pDeleted(pDeleted)
    {
        qvtpVisualManager = this;
        IsAutoCreated = bAutoCreated;
    }
    ~ReportingTheme() override { *m_pDeleted = true; }
    static CQVTPVisualManager* Installed() { return qvtpVisualManager; }

private:
    // Points to a variable of the test, which must outlive the theme because the destructor writes
    // to it.
    bool* m_pDeleted;
};

// The image strips' shared DCs.
struct StripShared : CQVTPToolBarImages
{
    // Static, so the DCs can be read without constructing a strip, which would itself create them.
    static HDC Glyphs() { return s_hdcGlyphs; }
    static HDC Mono() { return s_hdcMono; }
};

} // namespace

TEST(GlobalData, CleanUpAtExitFreesWhatTheToolkitMade)
{
    // Removes any theme that is installed already, so that the reporting one does not simply
    // overwrite the pointer to it.
    CQVTPVisualManager::DestroyInstance();
    { CQVTPToolBarImages strip; } // the shared DCs exist from the first strip on
    // The handles are kept so that GDI itself can be asked about them later: a cleared member
    // alone would not show that the DC was deleted.
    const HDC hdcGlyphs = StripShared::Glyphs(), hdcMono = StripShared::Mono();
    ASSERT_EQ(GetObjectType(hdcGlyphs), (DWORD)OBJ_MEMDC);
    ASSERT_EQ(GetObjectType(hdcMono), (DWORD)OBJ_MEMDC);
    ASSERT_TRUE(CQVTPToolBarImages::IsAlphaBlendBound());
    ASSERT_NE(qvtpGlobalData.FontRegular.GetSafeHandle(), nullptr);

    bool bDeleted = false;
    new ReportingTheme(&bDeleted, TRUE); // as GetInstance makes it
    QVTPCleanUp();
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(ReportingTheme::Installed(), nullptr);
    EXPECT_EQ(StripShared::Glyphs(), nullptr);
    EXPECT_EQ(GetObjectType(hdcGlyphs), 0u); // deleted
    EXPECT_EQ(GetObjectType(hdcMono), 0u);
    EXPECT_FALSE(CQVTPToolBarImages::IsAlphaBlendBound());
    EXPECT_EQ(qvtpGlobalData.FontRegular.GetSafeHandle(), nullptr);
    EXPECT_EQ(qvtpGlobalData.BrushLight.GetSafeHandle(), nullptr);
    EXPECT_EQ(qvtpGlobalData.hUxTheme, nullptr);
    EXPECT_EQ(qvtpGlobalData.pfnNotifyWinEvent, nullptr);

    // A theme the application made itself stays its own.
    bool bOwnDeleted = false;
    ReportingTheme* pOwn = new ReportingTheme(&bOwnDeleted, FALSE);
    // This second clean-up meets a toolkit that is already cleaned up, so it also shows that
    // calling it twice does no harm.
    QVTPCleanUp();
    EXPECT_FALSE(bOwnDeleted);
    EXPECT_EQ(ReportingTheme::Installed(), pOwn);
    // An explicit DestroyInstance deletes the application's theme as well, which the clean-up had
    // left alone.
    CQVTPVisualManager::DestroyInstance();
    EXPECT_TRUE(bOwnDeleted);

    // Back to a working toolkit for the tests that follow.
    qvtpGlobalData.RebindAfterResume();
    qvtpGlobalData.ReloadSysColors();
    qvtpGlobalData.RebuildFonts();
    { CQVTPToolBarImages strip; }
    EXPECT_NE(StripShared::Glyphs(), nullptr);
    EXPECT_TRUE(CQVTPToolBarImages::IsAlphaBlendBound());
    EXPECT_NE(qvtpGlobalData.pfnNotifyWinEvent, nullptr);
}
