/*
 * Puts real child windows on a shared host window and checks what they draw by reading pixels back
 * from their off-screen images. A test sets colours and ranges on the widget, creates it through
 * Place, feeds it data, then compares single pixels or counts matching ones in a region. WaveTest
 * adds a ready wave to the fixture, and ClickRecorder is the observer for mouse messages sent
 * straight to the widgets.
 */
#include "widget_host.h"

#include "widgets/SCurve.h"
#include "widgets/SIndex.h"
#include "widgets/SMemDC.h"
#include "widgets/SWave.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace
{

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kGrey = RGB(98, 98, 98);
const COLORREF kFrame = RGB(153, 153, 153);

struct FontCase
{
    int width, height, characters;
    int w, h, weight;
};

TEST(CreateFittingFont, SizesTheFontToTheRectangle)
{
    // Inputs come first in a row, then the expected width, height and weight. The first two rows
    // differ only in the rectangle's height: 200 gives a font 76 high and 30 gives 24, so the
    // second is bound by its height.
    const FontCase cases[] = {
        {100, 200, 4, 19, 76, 700},
        {100, 30, 4, 18, 24, 700},
        {40, 10, 7, 4, 8, 700},
        {136, 68, 6, 17, 54, 700},
        {20, 8, 4, 3, 6, 100},
    };
    for (const FontCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " n=" << c.characters);
        std::unique_ptr<CFont> font(CreateFittingFont(CRect(0, 0, c.width, c.height), c.characters, L"Arial"));
        LOGFONTW face = {};
        ASSERT_NE(0, ::GetObjectW(font->m_hObject, sizeof face, &face));
        // A negative lfHeight means character height rather than cell height, so a font 76 high
        // reads back as -76.
        EXPECT_EQ(-c.h, face.lfHeight);
        EXPECT_EQ(c.w, face.lfWidth);
        EXPECT_EQ(c.weight, face.lfWeight);
        EXPECT_STREQ(L"Arial", face.lfFaceName);
    }
}

class Widgets : public ::testing::Test
{
protected:
    // ASSERT_TRUE needs a function returning void and leaves only this helper: a failed creation
    // is recorded and the calling test goes on.
    template <typename T> void Place(T& widget, LPCTSTR name, const CRect& rect, UINT id)
    {
        ASSERT_TRUE(widget.Create(NULL, name, WS_CHILD | WS_VISIBLE, rect, host.Window(), id));
    }
    WidgetHost host;
};

// The expected pixels give a frame two wide: in a 50 by 30 client the background runs from (2, 2)
// to (47, 27), and (48, 28) is frame again.
TEST_F(Widgets, BaseDrawsFrameAroundBackground)
{
    SWnd widget;
    widget.m_crFrame = kRed;
    widget.m_crBackground = kBlue;
    Place(widget, L"SWnd", CRect(10, 10, 60, 40), 100);
    widget.DrawContent();
    EXPECT_EQ(CRect(0, 0, 50, 30), widget.m_rcClient);
    EXPECT_EQ(kRed, widget.GetImagePixel(0, 0));
    EXPECT_EQ(kRed, widget.GetImagePixel(1, 1));
    EXPECT_EQ(kBlue, widget.GetImagePixel(2, 2));
    EXPECT_EQ(kBlue, widget.GetImagePixel(47, 27));
    EXPECT_EQ(kRed, widget.GetImagePixel(48, 28));

    // Resized: the image follows; to nothing: an empty image that draws nothing.
    widget.MoveWindow(10, 10, 80, 20);
    EXPECT_EQ(CRect(0, 0, 80, 20), widget.m_rcClient);
    widget.DrawContent();
    EXPECT_EQ(kBlue, widget.GetImagePixel(70, 10));
    widget.MoveWindow(10, 10, 0, 0);
    widget.DrawContent();
    widget.Redraw();
    EXPECT_TRUE(widget.m_rcClient.IsRectEmpty());
}

TEST_F(Widgets, MemDCCopiesItsImageToTheTarget)
{
    HDC screen = ::GetDC(NULL);
    CDC target;
    target.Attach(::CreateCompatibleDC(screen));
    CBitmap bitmap;
    // Made from the screen DC, as a bitmap compatible with the fresh memory DC would be monochrome
    // and could not hold green.
    bitmap.Attach(::CreateCompatibleBitmap(screen, 20, 20));
    ::ReleaseDC(NULL, screen);
    // Kept so the bitmap can be taken out of the DC at the end: bitmap, declared later, is
    // destroyed before target, and GDI does not delete a bitmap that is still selected.
    HGDIOBJ old = ::SelectObject(target.m_hDC, bitmap.m_hObject);
    {
        SMemDC image(&target, CRect(5, 5, 15, 15));
        // Given in the target's coordinates: the image is drawn with the same origin as the
        // target, not from (0, 0).
        const CRect inside(5, 5, 15, 15);
        ::SetBkColor(image.m_hDC, kGreen);
        ::ExtTextOutW(image.m_hDC, 0, 0, ETO_OPAQUE, &inside, NULL, 0, NULL);
        EXPECT_NE(kGreen, ::GetPixel(target.m_hDC, 10, 10)) << "not before the image goes";
    }
    EXPECT_EQ(kGreen, ::GetPixel(target.m_hDC, 5, 5));
    EXPECT_EQ(kGreen, ::GetPixel(target.m_hDC, 14, 14));
    EXPECT_NE(kGreen, ::GetPixel(target.m_hDC, 15, 15));
    ::SelectObject(target.m_hDC, old);
}

TEST_F(Widgets, NameValueTileDrawsNameLeftAndValueRight)
{
    SIndexNameValue tile;
    tile.m_crBackground = kGrey;
    tile.m_crFrame = kFrame;
    tile.m_nFrameWidth = 1;
    tile.m_crName = kGreen;
    tile.m_crValue = kMagenta;
    Place(tile, L"SIndex", CRect(0, 0, 200, 40), 20002);
    // No DrawContent follows the setters, so they must bring the image up to date themselves for
    // the counts below to hold.
    tile.SetName(L"厚差:");
    tile.SetValue(L"-5.000V");
    EXPECT_EQ(L"-5.000V", tile.GetValue());
    const CRect left(0, 0, 100, 40), right(100, 0, 200, 40);
    auto green = [](COLORREF c) { return Near(c, kGreen); };
    auto magenta = [](COLORREF c) { return Near(c, kMagenta); };
    EXPECT_GT(CountPixels(tile, left, green), 10);
    EXPECT_EQ(0, CountPixels(tile, right, green));
    EXPECT_GT(CountPixels(tile, right, magenta), 10);
    EXPECT_EQ(0, CountPixels(tile, left, magenta));
    EXPECT_EQ(kFrame, tile.GetImagePixel(0, 0));
    EXPECT_EQ(kGrey, tile.GetImagePixel(1, 1));

    // A value far too long for its half stays inside it (cut with an ellipsis).
    tile.SetValue(L"12345678901234567890123456789");
    EXPECT_EQ(0, CountPixels(tile, left, magenta));
}

TEST_F(Widgets, ValueUnitTileDrawsNameAndUnitAboveTheValue)
{
    SIndexNameValueUnit tile;
    tile.m_crBackground = kGrey;
    tile.m_crFrame = kFrame;
    tile.m_crName = kGreen;
    tile.m_crValue = kRed;
    tile.m_crUnit = kYellow;
    Place(tile, L"SIndex", CRect(0, 0, 300, 68), 20101);
    tile.SetTexts(L"目标厚度", L"mm", L"1.234");
    // Builds a predicate for one colour. The inner lambda copies colour, because the parameter is
    // gone by the time CountPixels runs it.
    auto is = [](COLORREF colour) { return [colour](COLORREF c) { return Near(c, colour); }; };
    const CRect nameArea(0, 0, 100, 34), unitArea(200, 0, 300, 34), middle(100, 0, 200, 68);
    // The small labels are a few pixels of a CJK face: their colour shows in their
    // area and nowhere else, however many pixels the face gives them.
    EXPECT_GT(CountPixels(tile, nameArea, is(kGreen)), 0);
    EXPECT_GT(CountPixels(tile, unitArea, is(kYellow)), 0);
    EXPECT_EQ(0, CountPixels(tile, middle, is(kGreen)));
    EXPECT_EQ(0, CountPixels(tile, middle, is(kYellow)));
    EXPECT_GT(CountPixels(tile, middle, is(kRed)), 50) << "the value is centred across the tile";
}

// Keeps notifications in the order they arrive. A wave click carries its half in the sign: id
// 20201 is stored as 20201 for the upper half and -20201 for the lower.
class ClickRecorder : public SIndexObserver, public SWaveObserver
{
public:
    void OnIndexClick(UINT id) override { clicks.push_back(id); }
    void OnIndexDblClick(UINT id) override { doubleClicks.push_back(id); }
    void OnWaveClick(UINT id, BOOL upper) override { waveClicks.push_back(upper ? int(id) : -int(id)); }
    std::vector<UINT> clicks, doubleClicks;
    std::vector<int> waveClicks;
};

TEST_F(Widgets, TilesReportClicksToTheirObserver)
{
    SIndexNameValue tile;
    Place(tile, L"SIndex", CRect(0, 0, 100, 30), 20005);
    tile.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); // no observer: nothing
    ClickRecorder recorder;
    tile.m_pObserver = &recorder;
    tile.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    tile.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    // SendMessage returns after the handler has run, so the record is complete here. A single id
    // shows that the click sent before the observer was set left nothing behind and that the
    // double click is not also counted as a click.
    EXPECT_EQ(std::vector<UINT>{20005}, recorder.clicks);
    EXPECT_EQ(std::vector<UINT>{20005}, recorder.doubleClicks);
}

TEST_F(Widgets, DestroyedTileKeepsTextsAndDrawsNothing)
{
    SIndexNameValue tile;
    Place(tile, L"SIndex", CRect(0, 0, 100, 30), 20003);
    tile.DestroyWindow();
    // The C++ object outlives its window here, so the setter and Redraw must cope without a window
    // or an image.
    tile.SetValue(L"gone");
    tile.Redraw();
    EXPECT_EQ(L"gone", tile.GetValue());
    EXPECT_EQ(nullptr, tile.m_pMemDC);
}

TEST_F(Widgets, TilesTakeTextsFromSeveralThreads)
{
    SIndexNameValue tile;
    Place(tile, L"SIndex", CRect(0, 0, 200, 40), 20002);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&tile, t] {
            for (int i = 0; i < 200; ++i)
            {
                CString text;
                text.Format(L"%d.%03dV", t, i);
                tile.SetValue(text);
                tile.Redraw();
            }
        });
    // UpdateWindow paints at once on this thread, so painting can overlap the writers' SetValue
    // and Redraw calls.
    for (int i = 0; i < 50; ++i)
    {
        tile.Invalidate();
        tile.UpdateWindow();
    }
    // The writers hold a reference to the tile, so they must end before it does. This thread
    // handles no messages while it waits: a setter that sent one to the window would hang here.
    for (std::thread& writer : writers)
        writer.join();
    // Which writer ends last is open, but each text has six characters, such as 3.199V, so the
    // length holds for any of them.
    EXPECT_EQ(6, tile.GetValue().GetLength());
}

class WaveTest : public Widgets
{
protected:
    void SetUp() override
    {
        wave.m_crBackground = kGrey;
        wave.m_crFrame = kFrame;
        SWave::GetRange(3, wave.m_dMin, wave.m_dMax);
        Place(wave, L"SWave", CRect(0, 0, 600, 200), 20201);
    }
    SWave wave;
};

TEST_F(WaveTest, PlotLeavesRoomForTheScale)
{
    // The 600-wide client gives up 52 on the left, where the scale stands, and 2 on the right; 598
    // - 52 leaves 546 columns, with one stored sample for each.
    EXPECT_EQ(CRect(52, 2, 598, 188), wave.m_rcPlot);
    EXPECT_EQ(546, wave.m_nColumns);
    EXPECT_EQ(546u, wave.GetSamples().size());
    double bottom = 0, top = 0;
    SWave::GetRange(16, bottom, top);
    EXPECT_EQ(-2000.0, bottom);
    EXPECT_EQ(2000.0, top);
    SWave::GetRange(0, bottom, top);
    EXPECT_EQ(0.1, top);
}

TEST_F(WaveTest, SamplesAdvanceByWholeColumns)
{
    // One column per sample: the plot's width in samples per window.
    wave.m_nRate = 546;
    // 546 samples a second over 1000 ms fill 546 columns, one each. The curve then ends in 2, 3,
    // 4.
    wave.m_nWindowMs = 1000;
    for (int i = 1; i <= 4; ++i)
        wave.AddSample(i);
    std::vector<double> samples = wave.GetSamples();
    EXPECT_EQ(4.0, samples.back());
    EXPECT_EQ(2.0, samples[samples.size() - 3]);
    EXPECT_EQ(0.0, samples[samples.size() - 4]) << "the first sample only fills the carried step";

    // Half a column per sample: every second sample moves the curve.
    wave.MoveWindow(0, 0, 600, 200);
    wave.MoveWindow(0, 0, 600, 201);
    // A 2000 ms window takes 1092 samples for 546 columns, half a column each. Samples 3 and 5 end
    // up in the last two columns, and 6 does not move the curve.
    wave.m_nWindowMs = 2000;
    for (int i = 1; i <= 6; ++i)
        wave.AddSample(i);
    samples = wave.GetSamples();
    EXPECT_EQ(5.0, samples.back());
    EXPECT_EQ(3.0, samples[samples.size() - 2]);
}

TEST_F(WaveTest, DrawsGridCurveAndClampedValues)
{
    wave.m_nRate = 546;
    wave.m_nWindowMs = 1000;
    // At one column per sample, about the newest 50 columns hold 5.0 and the 50 before them 0.5,
    // so right - 10 tests the clamp and right - 70 a value within the range.
    for (int i = 0; i < 100; ++i)
        wave.AddSample(i < 50 ? 0.5 : 5.0); // 5 µm is beyond ±1
    wave.DrawContent();
    const CRect& plot = wave.m_rcPlot;
    const int middle = plot.top + 5 * (plot.bottom - plot.top - 1) / 10;
    EXPECT_EQ(RGB(255, 255, 255), wave.GetImagePixel(300, plot.top + 5));
    EXPECT_EQ(kFrame, wave.GetImagePixel(200, middle)) << "solid middle grid line";
    EXPECT_EQ(kRed, wave.GetImagePixel(plot.right - 10, plot.top)) << "clamped to the top edge";
    // 0.5 lies 1.5 above the minimum of -1 in a range of 2, three quarters of the way up: 188 -
    // 139.5 is cut to 48.
    const int half = static_cast<int>(plot.bottom - 1.5 * (plot.bottom - plot.top) / 2);
    EXPECT_EQ(kRed, wave.GetImagePixel(plot.right - 70, half));
    EXPECT_EQ(RGB(255, 255, 255), wave.GetImagePixel(plot.left - 2, plot.top)) << "scale tick";
    // The label's strokes are white on the scale's dark background; a thin face draws them
    // smoothed, so every clearly light pixel counts.
    auto light = [](COLORREF c) { return GetRValue(c) > 0xB0 && GetGValue(c) > 0xB0 && GetBValue(c) > 0xB0; };
    EXPECT_GT(CountPixels(wave, CRect(2, plot.top, plot.left - 6, plot.top + 15), light), 5) << "top label";
}

TEST_F(WaveTest, ScaleClicksAskForAnotherRange)
{
    ClickRecorder recorder;
    wave.m_pObserver = &recorder;
    // x = 10 is on the scale, left of the plot's edge at 52; y = 20 is in its upper half and 150
    // in the lower. The click at x = 300 falls inside the plot and must report nothing.
    wave.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
    wave.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 150));
    wave.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 20));
    EXPECT_EQ((std::vector<int>{20201, -20201}), recorder.waveClicks);
}

TEST_F(Widgets, CurvePlotsAxesLineAndDots)
{
    SCurve curve;
    curve.m_crBackground = RGB(255, 255, 255);
    curve.m_dXMin = 0;
    curve.m_dXMax = 5;
    curve.m_dYMin = curve.m_dYLabelMin = 0;
    curve.m_dYMax = curve.m_dYLabelMax = 10;
    curve.m_nXDivisions = 5;
    curve.m_nYDivisions = 10;
    Place(curve, L"SCurve", CRect(0, 0, 445, 345), 300);
    const double x[] = {0.0, 2.5, 5.0, 9.0};
    const double y[] = {10.0, 5.0, 0.0, -3.0};
    curve.SetData(x, y, 4);
    const CRect plot = SCurve::PlotRect(curve.m_rcClient);
    EXPECT_EQ(CRect(45, 5, 440, 300), plot);
    EXPECT_EQ(RGB(0, 0, 0), curve.GetImagePixel(plot.left, 100)) << "y axis";
    EXPECT_EQ(RGB(0, 0, 0), curve.GetImagePixel(200, plot.bottom)) << "x axis";
    // Half of 395 columns is 45 + 197.5 and half of 295 rows is 5 + 147.5; both are cut down, to
    // 242 and 152.
    const CPoint mid = curve.MapPoint(plot, 2.5, 5.0);
    EXPECT_EQ(CPoint(242, 152), mid);
    EXPECT_NE(RGB(255, 255, 255), curve.GetImagePixel(mid.x, mid.y)) << "a dot";
    // Halfway along the segment from (0, 10) to (2.5, 5), away from the dots. The five by five
    // square below leaves room for rounding.
    const CPoint quarter = curve.MapPoint(plot, 1.25, 7.5);
    auto red = [](COLORREF c) { return c == kRed; };
    EXPECT_GT(CountPixels(curve, CRect(quarter.x - 2, quarter.y - 2, quarter.x + 3, quarter.y + 3), red), 0);
    EXPECT_EQ(CPoint(plot.right, plot.bottom), curve.MapPoint(plot, 9.0, -3.0)) << "clamped";
    // The x labels, "5.00" the last, end at the plot's right edge, clear of the frame.
    auto ink = [](COLORREF c) { return c == RGB(0, 0, 0); };
    EXPECT_GT(CountPixels(curve, CRect(plot.right - 30, plot.bottom + 2, plot.right, 345 - 3), ink), 0);
    // The strip stops three pixels short of the client's edges so that the frame is not counted as
    // label ink.
    EXPECT_EQ(0, CountPixels(curve, CRect(plot.right + 1, plot.bottom + 2, 445 - 3, 345 - 3), ink));
}

} // namespace
