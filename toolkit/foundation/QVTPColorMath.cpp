// Colour conversions and mixing: pure functions on COLORREF values.
#include "QVTPDrawManager.h"

#include <algorithm>
#include <cmath>

namespace {

// A COLORREF keeps red in its lowest byte, then green, then blue.
inline int Red(COLORREF c) { return c & 0xFF; }
inline int Green(COLORREF c) { return (c >> 8) & 0xFF; }
inline int Blue(COLORREF c) { return (c >> 16) & 0xFF; }
// Masks each channel instead of clamping it: 256 would wrap to 0. Callers whose arithmetic can
// pass 255 cap the value first.
inline COLORREF MakeColor(int r, int g, int b)
{
    return (COLORREF)((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// trunc(v × 255) kept to one byte, as the conversions have always done (no rounding).
inline int ToByte(double v) { return ((int)(v * 255.0)) & 0xFF; }

} // namespace

// Takes x before y, the reverse of the library function. On the negative x axis it returns -π
// where atan2 gives +π for a y of zero; the origin gives 0.
double QVTPAtan2(double x, double y)
{
    if (y != 0.0)
        return atan2(y, x);
    return x < 0.0 ? -M_PI : 0.0;
}

// Wraps negative input upwards instead of keeping its sign: -0.25 gives 0.75.
double QVTPFraction(double x)
{
    double f = x - trunc(x);
    return f < 0.0 ? f + 1.0 : f;
}

// Yields one RGB channel for a hue t measured in turns. The value climbs from m1 to m2 in the
// first sixth, stays there until one half, falls back by two thirds and rests at m1. With m1 0 and
// m2 1, t = 1/12 gives 0.5.
double QVTPHueToChannel(double m1, double m2, double t)
{
    // One wrap is enough because callers shift a hue within 0..1 by a third at most.
    if (t < 0.0)
        t += 1.0;
    else if (t > 1.0)
        t -= 1.0;
    if (6.0 * t < 1.0)
        return m1 + (m2 - m1) * 6.0 * t;
    if (2.0 * t < 1.0)
        return m2;
    if (3.0 * t < 2.0)
        return m1 + (m2 - m1) * (2.0 / 3.0 - t) * 6.0;
    return m1;
}

// The same curve in degrees, with the result already scaled to a byte and truncated: m1 0, m2 1
// and h 210 give 0.5, hence 127.
int QVTPHueToChannelDeg(float m1, float m2, float h)
{
    if (h > 360.0f)
        h -= 360.0f;
    else if (h < 0.0f)
        h += 360.0f;
    float v;
    if (h < 60.0f)
        v = m1 + (m2 - m1) * h / 60.0f;
    else if (h < 180.0f)
        v = m2;
    else if (h < 240.0f)
        v = m1 + (m2 - m1) * (240.0f - h) / 60.0f;
    else
        v = m1;
    return (int)(v * 255.0f);
}

// Hue comes out in turns, 0..1, and output pointers may be NULL. Pure blue has maximum 1 and
// minimum 0, so l is 0.5, s is 1 and h is 4/6.
void CQVTPDrawManager::RgbToHls(COLORREF rgb, double* pH, double* pS, double* pL)
{
    const double r = Red(rgb) / 255.0, g = Green(rgb) / 255.0, b = Blue(rgb) / 255.0;
    const double mx = std::max(r, std::max(g, b));
    const double mn = std::min(r, std::min(g, b));
    const double l = (mx + mn) * 0.5;
    double h = 0.0, s = 0.0;
    // Greys skip this block, which would divide by zero, and keep hue and saturation 0.
    if (mx != mn)
    {
        const double d = mx - mn;
        s = l < 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
        if (r == mx)
            h = (g - b) / d;
        else if (g == mx)
            h = 2.0 + (b - r) / d;
        else
            h = 4.0 + (r - g) / d;
        h /= 6.0;
        // Reds with more blue than green come out negative and are moved up by one turn.
        if (h < 0.0)
            h += 1.0;
    }
    if (pH) *pH = h;
    if (pS) *pS = s;
    if (pL) *pL = l;
}

// Takes lightness before saturation, while RgbToHls delivers saturation before lightness; mind the
// order when pairing them. For h 0, l 0.5, s 1 the bounds are m2 = 1 and m1 = 0, which gives pure
// red.
COLORREF CQVTPDrawManager::HlsToRgb(double h, double l, double s)
{
    if (s == 0.0)
    {
        const int v = ToByte(l);
        return MakeColor(v, v, v);
    }
    const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    return MakeColor(ToByte(QVTPHueToChannel(m1, m2, h + 1.0 / 3.0)),
                     ToByte(QVTPHueToChannel(m1, m2, h)),
                     ToByte(QVTPHueToChannel(m1, m2, h - 1.0 / 3.0)));
}

COLORREF CQVTPDrawManager::HlsDegToRgb(double h, double l, double s)
{
    if (s == 0.0)
    {
        const int v = ToByte(l);
        return MakeColor(v, v, v);
    }
    const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    return MakeColor(QVTPHueToChannelDeg((float)m1, (float)m2, (float)(h + 120.0)),
                     QVTPHueToChannelDeg((float)m1, (float)m2, (float)h),
                     QVTPHueToChannelDeg((float)m1, (float)m2, (float)(h - 120.0)));
}

void CQVTPDrawManager::RgbToHsv(COLORREF rgb, double* pH, double* pS, double* pV)
{
    const double r = Red(rgb) / 255.0, g = Green(rgb) / 255.0, b = Blue(rgb) / 255.0;
    const double mx = std::max(r, std::max(g, b));
    const double mn = std::min(r, std::min(g, b));
    double h, s;
    if (mx == 0.0)
    {
        // Black has no hue; -1 marks that, and the division by mx is avoided.
        s = 0.0;
        h = -1.0;
    }
    else
    {
        const double d = mx - mn;
        s = d / mx;
        if (d != 0.0)
        {
            if (r == mx)
                h = (g - b) / d;
            else if (g != mx)
                h = 4.0 + (r - g) / d;
            else
                h = 2.0 + (b - r) / d;
        }
        else
            h = 1.0; // a grey that is not black gets hue 60
        h *= 60.0;
        if (h < 0.0)
            h += 360.0;
    }
    if (pH) *pH = h;
    if (pS) *pS = s;
    if (pV) *pV = mx;
}

// Rounds to the nearest byte, unlike the HLS conversions, which truncate. For h 90 with s and v 1,
// the sector is 1 and f is 0.5, so q is 0.5 and the colour is (128, 255, 0).
COLORREF CQVTPDrawManager::HsvToRgb(double h, double s, double v)
{
    auto chan = [](double x) { return (int)(x * 255.0 + 0.5); };
    if (s == 0.0)
        return MakeColor(chan(v), chan(v), chan(v));
    const double hh = h / 60.0;
    const int i = (int)floor(hh);
    const double f = hh - i;
    const double p = (1.0 - s) * v, q = (1.0 - f * s) * v, t = (1.0 - (1.0 - f) * s) * v;
    double r, g, b;
    switch (i)
    {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
    return MakeColor(chan(r), chan(g), chan(b));
}

COLORREF CQVTPDrawManager::DarkenColor(COLORREF clr, double ratio)
{
    // A ratio above 1 counts as 1 and gives black.
    double k = 1.0 - ratio;
    if (k < 0.0)
        k = 0.0;
    double h, s, l;
    RgbToHls(clr, &h, &s, &l);
    return HlsToRgb(h, std::min(1.0, l * k), std::min(1.0, s * k));
}

COLORREF CQVTPDrawManager::LightenColor(COLORREF clr, double ratio)
{
    double h, s, l;
    RgbToHls(clr, &h, &s, &l);
    // Multiplying cannot lift a lightness of zero, so near-black becomes a grey set by the ratio
    // alone: 0.2 gives 51 in each channel.
    if (h < 0.01 && s < 0.01 && l < 0.01)
    {
        const int v = (int)lround(ratio * 255.0);
        return MakeColor(v, v, v);
    }
    const double k = 1.0 + ratio;
    return HlsToRgb(h, std::min(1.0, l * k), std::min(1.0, s * k));
}

COLORREF CQVTPDrawManager::SetColorLightness(COLORREF clr, double lightness)
{
    double h, s, l;
    RgbToHls(clr, &h, &s, &l);
    return HlsToRgb(h, lightness, s);
}

// Lightness is the mean of the strongest and weakest channel, so pure yellow, at 0.5, is neither
// dark nor light. Very light colours also pass IsColorLight.
BOOL CQVTPDrawManager::IsColorDark(COLORREF clr)
{
    if (clr == 0)
        return TRUE;
    double l;
    RgbToHls(clr, NULL, NULL, &l);
    return l < 0.3;
}

BOOL CQVTPDrawManager::IsColorLight(COLORREF clr)
{
    if (clr == 0)
        return FALSE;
    double l;
    RgbToHls(clr, NULL, NULL, &l);
    return l >= 0.7;
}

BOOL CQVTPDrawManager::IsColorVeryLight(COLORREF clr)
{
    if (clr == 0)
        return FALSE;
    double l;
    RgbToHls(clr, NULL, NULL, &l);
    return l >= 0.9;
}

COLORREF CQVTPDrawManager::InterpolateColors(COLORREF a, COLORREF b, double factor)
{
    auto mix = [factor](int x, int y) {
        double v = x + (y - x) * factor;
        if (v > 255.0)
            v = 255.0;
        return (int)v;
    };
    return MakeColor(mix(Red(a), Red(b)), mix(Green(a), Green(b)), mix(Blue(a), Blue(b)));
}

COLORREF CQVTPDrawManager::ScaleColor(COLORREF clr, int percent)
{
    auto scale = [percent](int ch) { return std::min(255, ch * percent / 100); };
    return MakeColor(scale(Red(clr)), scale(Green(clr)), scale(Blue(clr)));
}

// The percentage is the share of a: 25 with channels 200 and 100 gives (5000 + 7500) / 100 = 125.
COLORREF CQVTPDrawManager::BlendColors(COLORREF a, COLORREF b, int percent)
{
    auto blend = [percent](int x, int y) { return (x * percent + y * (100 - percent)) / 100; };
    return MakeColor(blend(Red(a), Red(b)), blend(Green(a), Green(b)), blend(Blue(a), Blue(b)));
}

COLORREF CQVTPDrawManager::ScaleChannels(COLORREF clr, double f0, double f1, double f2)
{
    auto scale = [](int ch, double f) {
        int v = (int)(ch * f + 0.5);
        // A product cannot raise a zero channel, so the excess over 1 is used instead: a factor of
        // 1.2 gives 51.
        if (ch == 0 && f > 1.0)
            v = (int)((f - 1.0) * 255.0 + 0.5); // lifts black channels
        return std::min(255, v);
    };
    return MakeColor(scale(Red(clr), f0), scale(Green(clr), f1), scale(Blue(clr), f2));
}

COLORREF CQVTPDrawManager::MixColorsWeighted(COLORREF a, COLORREF b, double lightness,
                                             int wa, int wb)
{
    const int w = wa + wb;
    // Weights that cancel out would divide by zero below; the answer is black.
    if (w == 0)
        return 0;
    auto mix = [wa, wb, w](int x, int y) { return std::min(255, (wa * x + wb * y) / w); };
    const COLORREF m = MakeColor(mix(Red(a), Red(b)), mix(Green(a), Green(b)), mix(Blue(a), Blue(b)));
    double hm, sm, vm, hb, sb, vb;
    RgbToHsv(m, &hm, &sm, &vm);
    RgbToHsv(b, &hb, &sb, &vb);
    // Hue comes from the mixture and brightness from b alone. Saturation is weighted between the
    // mixture and b, not between a and b.
    COLORREF result = HsvToRgb(hm, (wa * sm + wb * sb) / w, vb);
    // Exactly 1.0 skips the trip through HLS, whose truncation could shift the channels slightly.
    if (lightness == 1.0)
        return result;
    double h, s, l;
    RgbToHls(result, &h, &s, &l);
    return HlsToRgb(h, std::min(1.0, l * lightness), s);
}
