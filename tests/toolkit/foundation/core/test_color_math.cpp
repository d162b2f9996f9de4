// Colour math: conversions, lightening and mixing.
#include <gtest/gtest.h>

#include "QVTPDrawManager.h"

#include <cmath>

namespace {

// Takes the largest of the three channel differences, so a limit of 1 lets each channel be off by
// one step at the same time. RGB(95, 31, 31) against RGB(96, 30, 31) gives 1.
int ChannelDistance(COLORREF a, COLORREF b)
{
    return std::max({abs((int)GetRValue(a) - (int)GetRValue(b)), abs((int)GetGValue(a) - (int)GetGValue(b)),
                     abs((int)GetBValue(a) - (int)GetBValue(b))});
}

// Input for the round trips: black, white, mid grey, the primaries, near-black and mixed colours,
// so that both the hueless and the hued branches are taken.
const COLORREF kSamples[] = {RGB(0, 0, 0),     RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 255, 0),
                             RGB(0, 0, 255),   RGB(128, 128, 128), RGB(200, 100, 50), RGB(12, 34, 56),
                             RGB(250, 240, 10), RGB(1, 2, 3),      RGB(90, 200, 170), RGB(255, 128, 0)};

} // namespace

// Hue is a fraction of a full turn, not degrees: green at 120 of 360 is 1/3 and magenta at 300 is
// 5/6. Greys, black and white are expected to report hue and saturation 0.
TEST(ColorMath, HlsOfKnownColours)
{
    // The fields follow the output order of RgbToHls, which is h, s, l. HlsToRgb takes h, l, s, so
    // values cannot be passed across in the same order.
    struct Case { COLORREF clr; double h, s, l; } cases[] = {
        {RGB(255, 255, 255), 0.0, 0.0, 1.0},
        {RGB(0, 0, 0), 0.0, 0.0, 0.0},
        {RGB(255, 0, 0), 0.0, 1.0, 0.5},
        {RGB(0, 255, 0), 1.0 / 3.0, 1.0, 0.5},
        {RGB(0, 0, 255), 2.0 / 3.0, 1.0, 0.5},
        {RGB(255, 0, 255), 5.0 / 6.0, 1.0, 0.5},
    };
    for (const Case& c : cases)
    {
        double h, s, l;
        CQVTPDrawManager::RgbToHls(c.clr, &h, &s, &l);
        EXPECT_NEAR(h, c.h, 1e-9) << std::hex << c.clr;
        EXPECT_NEAR(s, c.s, 1e-9) << std::hex << c.clr;
        EXPECT_NEAR(l, c.l, 1e-9) << std::hex << c.clr;
    }
}

TEST(ColorMath, HlsToRgbTruncatesInsteadOfRounding)
{
    // Saturation 0 makes the hue irrelevant, and 0.5 * 255 = 127.5 is cut to 127.
    EXPECT_EQ(CQVTPDrawManager::HlsToRgb(0.3, 0.5, 0.0), RGB(127, 127, 127));
    EXPECT_EQ(CQVTPDrawManager::HlsToRgb(0.0, 0.5, 1.0), RGB(255, 0, 0));
    EXPECT_EQ(CQVTPDrawManager::HlsDegToRgb(0.0, 0.5, 1.0), RGB(255, 0, 0));
    // The Deg variant takes the hue in degrees; 120 here is the same green that has hue 1/3 in the
    // fractional form.
    EXPECT_EQ(CQVTPDrawManager::HlsDegToRgb(120.0, 0.5, 1.0), RGB(0, 255, 0));
    // 0.25 * 255 = 63.75, which rounding would turn into 64.
    EXPECT_EQ(CQVTPDrawManager::HlsDegToRgb(200.0, 0.25, 0.0), RGB(63, 63, 63));
}

TEST(ColorMath, HlsAndHsvRoundTrips)
{
    for (COLORREF clr : kSamples)
    {
        double h, s, l;
        CQVTPDrawManager::RgbToHls(clr, &h, &s, &l);
        // Truncation on the way back can cost a channel one step, hence the tolerance of 1. The
        // HSV pair below has to return the exact colour.
        EXPECT_LE(ChannelDistance(CQVTPDrawManager::HlsToRgb(h, l, s), clr), 1) << std::hex << clr;
        double hv, sv, v;
        CQVTPDrawManager::RgbToHsv(clr, &hv, &sv, &v);
        EXPECT_EQ(CQVTPDrawManager::HsvToRgb(hv, sv, v), clr) << std::hex << clr;
    }
}

TEST(ColorMath, HsvOfGreysAndBlack)
{
    double h, s, v;
    CQVTPDrawManager::RgbToHsv(RGB(128, 128, 128), &h, &s, &v);
    // A grey has no real hue, yet callers get 60 for it; black alone is marked with -1 below. Code
    // that tests for a missing hue must not rely on -1 for greys.
    EXPECT_DOUBLE_EQ(h, 60.0);
    EXPECT_DOUBLE_EQ(s, 0.0);
    EXPECT_NEAR(v, 128 / 255.0, 1e-12);
    CQVTPDrawManager::RgbToHsv(0, &h, &s, &v);
    EXPECT_DOUBLE_EQ(h, -1.0);
    EXPECT_DOUBLE_EQ(s, 0.0);
    CQVTPDrawManager::RgbToHsv(RGB(0, 0, 255), &h, &s, &v);
    EXPECT_DOUBLE_EQ(h, 240.0);
}

TEST(ColorMath, LightenAndDarken)
{
    // Multiplying black's lightness of 0 would leave it black, so the expected mid grey pins a
    // separate treatment of black.
    EXPECT_EQ(CQVTPDrawManager::LightenColor(0, 0.5), RGB(128, 128, 128));
    // An amount above 1 ends at black and does not wrap into a negative lightness.
    EXPECT_EQ(CQVTPDrawManager::DarkenColor(RGB(200, 100, 50), 1.5), RGB(0, 0, 0));
    // A saturated dark red doubles its lightness (L 0.125 -> 0.25), S stays capped at 1.
    EXPECT_LE(ChannelDistance(CQVTPDrawManager::LightenColor(RGB(64, 0, 0), 1.0), RGB(128, 0, 0)), 1);
    // Darkening halves lightness and saturation: L 0.25, S 0.5 -> m2 0.375, m1 0.125.
    EXPECT_LE(ChannelDistance(CQVTPDrawManager::DarkenColor(RGB(255, 0, 0), 0.5), RGB(95, 31, 31)), 1);
    // Only L changes: with L 0.25 and S 1 the strongest channel is 0.5, and 0.5 * 255 = 127.5
    // becomes 127.
    EXPECT_LE(ChannelDistance(CQVTPDrawManager::SetColorLightness(RGB(255, 0, 0), 0.25), RGB(127, 0, 0)), 1);
}

TEST(ColorMath, LightnessTests)
{
    EXPECT_TRUE(CQVTPDrawManager::IsColorDark(0));
    EXPECT_FALSE(CQVTPDrawManager::IsColorLight(0));
    EXPECT_FALSE(CQVTPDrawManager::IsColorVeryLight(0));
    EXPECT_TRUE(CQVTPDrawManager::IsColorDark(RGB(60, 60, 60)));
    EXPECT_FALSE(CQVTPDrawManager::IsColorDark(RGB(128, 128, 128)));
    // This pair encloses the limit for light colours: one grey step, from 178 to 179, changes the
    // answer.
    EXPECT_TRUE(CQVTPDrawManager::IsColorLight(RGB(179, 179, 179)));  // L = 0.702
    EXPECT_FALSE(CQVTPDrawManager::IsColorLight(RGB(178, 178, 178))); // L = 0.698
    EXPECT_TRUE(CQVTPDrawManager::IsColorVeryLight(RGB(255, 255, 255)));
    EXPECT_FALSE(CQVTPDrawManager::IsColorVeryLight(RGB(200, 200, 200)));
}

TEST(ColorMath, ChannelArithmetic)
{
    const COLORREF a = RGB(10, 100, 250), b = RGB(250, 0, 10);
    EXPECT_EQ(CQVTPDrawManager::InterpolateColors(a, b, 0.0), a);
    EXPECT_EQ(CQVTPDrawManager::InterpolateColors(a, b, 1.0), b);
    // Each channel moves on its own: 10 + 240 / 2 = 130, 100 - 100 / 2 = 50, 250 - 240 / 2 = 130.
    EXPECT_EQ(CQVTPDrawManager::InterpolateColors(a, b, 0.5), RGB(130, 50, 130));
    // The factor is a percentage: 200 * 150 / 100 = 300 is capped at 255, while 100 and 50 become
    // 150 and 75.
    EXPECT_EQ(CQVTPDrawManager::ScaleColor(RGB(200, 100, 50), 150), RGB(255, 150, 75));
    EXPECT_EQ(CQVTPDrawManager::BlendColors(RGB(255, 255, 255), 0, 50), RGB(127, 127, 127));
    // The percentage is the share of the first colour, the reverse of InterpolateColors, where 1.0
    // yields the second.
    EXPECT_EQ(CQVTPDrawManager::BlendColors(a, b, 100), a);
    EXPECT_EQ(CQVTPDrawManager::ScaleChannels(0, 1.5, 1.5, 1.5), RGB(128, 128, 128));
    EXPECT_EQ(CQVTPDrawManager::ScaleChannels(RGB(100, 200, 0), 0.5, 2.0, 1.0), RGB(50, 255, 0));
    // Channel functions keep the byte order, so 0xAARRGGBB pixels work too (alpha dropped).
    EXPECT_EQ(CQVTPDrawManager::ScaleColor(0xFF204080, 50), 0x00102040u);
}

TEST(ColorMath, MixColorsWeighted)
{
    // Both weights zero leave nothing to average, and the result is 0.
    EXPECT_EQ(CQVTPDrawManager::MixColorsWeighted(RGB(255, 0, 0), RGB(0, 0, 255), 1.0, 0, 0), 0u);
    // Equal colours mix to themselves.
    EXPECT_EQ(CQVTPDrawManager::MixColorsWeighted(RGB(0, 0, 255), RGB(0, 0, 255), 1.0, 1, 1), RGB(0, 0, 255));
    // Hue of the mix (purple, 300), saturation 1, value of the second colour.
    EXPECT_EQ(CQVTPDrawManager::MixColorsWeighted(RGB(255, 0, 0), RGB(0, 0, 255), 1.0, 1, 1), RGB(255, 0, 255));
    // The third argument scales the value: 0.5 * 255 = 127.5 is cut to 127.
    EXPECT_EQ(CQVTPDrawManager::MixColorsWeighted(RGB(255, 0, 0), RGB(0, 0, 255), 0.5, 1, 1), RGB(127, 0, 127));
}

TEST(ColorMath, AngleAndFraction)
{
    // The arguments are x, then y, unlike the C library's atan2. The negative x axis gives -pi
    // here, where atan2 with y = 0.0 gives +pi.
    EXPECT_DOUBLE_EQ(QVTPAtan2(-1.0, 0.0), -M_PI);
    EXPECT_DOUBLE_EQ(QVTPAtan2(1.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(QVTPAtan2(0.0, 1.0), M_PI / 2);
    EXPECT_DOUBLE_EQ(QVTPFraction(1.25), 0.25);
    // The fraction counts up from the next lower integer: -0.25 - (-1) = 0.75, so it does not turn
    // negative.
    EXPECT_DOUBLE_EQ(QVTPFraction(-0.25), 0.75);
}
