// The linear gauge: defaults, the axis mapping and picking, pointer shapes, the frame, and
// the cached static part kept across value changes (on a real GDI manager).
#include "../../graphics/recording_manager.h"
#include "QVTPCircularGauge.h"
#include "QVTPLinearGauge.h"
#include "canvas.h"
#include "visual_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CTestBox, CQVTPBaseVisualObject)

namespace {

// Labels measure 6 per character by 10.
class LinearRecorder : public RecordingManager
{
public:
    explicit LinearRecorder(int nCaps = 0) { m_nCapabilities = nCaps; }
    CQVTPSize GetTextSize(const CString& str, const CQVTPTextFormat&, double, BOOL) override
    {
        return CQVTPSize(6.0 * str.GetLength(), 10.0);
    }
    void DrawText(const CString& str, const CQVTPRect& r, const CQVTPTextFormat&, const CQVTPBrush&) override
    {
        std::string text;
        for (int i = 0; i < str.GetLength(); i++)
            text += (char)str[i];
        Log("DrawText " + text + " " + Rect(r));
    }
    bool Has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

VARIANT Self()
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

} // namespace

TEST(LinearGauge, Defaults)
{
    CQVTPLinearGaugeImpl g;
    EXPECT_EQ(g.GetScalesCount(), 1);
    EXPECT_EQ(g.GetDataCount(), 0);
    EXPECT_EQ(g.m_nFrameSize, 2);
    EXPECT_FALSE(g.IsVerticalOrientation());
    VARIANT role;
    ASSERT_EQ(g.get_accRole(Self(), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PANE);
    EXPECT_EQ(g.AddPointer(CQVTPLinearGaugePointer(), 1), -1);
    EXPECT_EQ(g.AddPointer(CQVTPLinearGaugePointer()), 0);
    CQVTPSize size;
    EXPECT_EQ(g.GetDefaultSubGaugeSize(size, NULL, NULL), CQVTPSize(100, 20));
    g.SetVerticalOrientation(TRUE);
    EXPECT_EQ(g.GetDefaultSubGaugeSize(size, NULL, NULL), CQVTPSize(20, 100));
}

TEST(LinearGauge, AxisAndPicking)
{
    // 200 x 40, frame 2: before any drawing the axis runs from x 3 to 197 at y 2 + 5.
    struct Case
    {
        BOOL vertical;
        double start, finish;
        CQVTPPoint pt;
        double value;
    } cases[] = {
        {FALSE, 0, 100, CQVTPPoint(3, 20), 0},      {FALSE, 0, 100, CQVTPPoint(197, 20), 100},
        {FALSE, 100, 0, CQVTPPoint(51.5, 20), 75},  // a quarter of the way along a falling scale
        {TRUE, 0, 100, CQVTPPoint(20, 197), 0},     {TRUE, 0, 100, CQVTPPoint(20, 100), 50},
    };
    for (const Case& c : cases)
    {
        CQVTPLinearGaugeImpl g;
        g.SetRect(c.vertical ? CQVTPRect(0, 0, 40, 200) : CQVTPRect(0, 0, 200, 40));
        g.SetVerticalOrientation(c.vertical);
        g.SetRange(c.start, c.finish);
        double v = -1;
        ASSERT_TRUE(g.GetValueFromPoint(c.pt, v, 0, TRUE)) << c.pt.x << "," << c.pt.y;
        EXPECT_NEAR(v, c.value, 1e-9);
        CQVTPPoint back;
        ASSERT_TRUE(g.ValueToPoint(0, c.value, back));
        EXPECT_NEAR(c.vertical ? back.y : back.x, c.vertical ? c.pt.y : c.pt.x, 1e-9);
        EXPECT_EQ(c.vertical ? back.x : back.y, 7.0);
    }

    // After a draw the labels' room counts: "100" is 18 wide, so the axis starts at 3 + 9.
    CQVTPLinearGaugeImpl g;
    g.SetRect(CQVTPRect(0, 0, 200, 40));
    g.SetRange(100, 0);
    LinearRecorder rm;
    g.OnDraw(&rm, g.GetRect(), CQVTPBaseVisualObject::DRAW_STATIC);
    EXPECT_EQ(g.GetMaxLabelSize(), CQVTPSize(18, 10));
    CQVTPPoint p;
    ASSERT_TRUE(g.ValueToPoint(0, 100, p));
    EXPECT_EQ(p.x, 12.0);
    double v = 0;
    ASSERT_TRUE(g.GetValueFromPoint(CQVTPPoint(12 + 176.0 / 4, 20), v, 0, TRUE));
    EXPECT_NEAR(v, 75.0, 1e-9);
    EXPECT_FALSE(g.GetValueFromPoint(CQVTPPoint(5, 20), v, 0, TRUE));
    EXPECT_FALSE(g.ValueToPoint(0, 101, p));
    g.SetRange(5, 5);
    EXPECT_FALSE(g.ValueToPoint(0, 5, p)); // no extent: nothing to place
}

TEST(LinearGauge, PointerShapes)
{
    struct Case
    {
        double size;
        int style;
        int position;
        std::vector<std::string> lines;
    } cases[] = {
        // 0.1 of a length of 10 is 1, raised to 2; as wide as long.
        {0.1, 0, 0, {"DrawLine 51,7 49,7 w1", "DrawLine 49,7 50,9 w1", "DrawLine 50,9 51,7 w1"}},
        {0, 1, 0, {"DrawLine 55,17 45,17 w1", "DrawLine 45,17 45,7 w1", "DrawLine 45,7 55,7 w1", "DrawLine 55,7 55,17 w1"}},
        {0.5, 4, 1, {"DrawLine 52.5,14.5 47.5,14.5 w1", "DrawLine 47.5,14.5 50,9.5 w1", "DrawLine 50,9.5 52.5,14.5 w1"}},
        {0.5, 4, 2, {"DrawLine 52.5,17 47.5,17 w1", "DrawLine 47.5,17 50,12 w1", "DrawLine 50,12 52.5,17 w1"}},
    };
    for (const Case& c : cases)
    {
        CQVTPLinearGaugeImpl g;
        g.SetRect(CQVTPRect(0, 0, 100, 40)); // axis x 3..97; value 50 at x 50, y 7
        const int i = g.AddPointer(CQVTPLinearGaugePointer(c.style, c.size, 0, c.position));
        ASSERT_TRUE(g.SetValue(50, i, 0));
        LinearRecorder rm;
        g.OnDraw(&rm, g.GetRect(), CQVTPBaseVisualObject::DRAW_DYNAMIC);
        EXPECT_EQ(rm.Calls("DrawLine"), c.lines) << "style " << c.style << " size " << c.size;
    }
}

TEST(LinearGauge, FrameAndLabels)
{
    CQVTPLinearGaugeImpl g;
    g.SetRect(CQVTPRect(0, 0, 200, 40));
    LinearRecorder rm;
    g.OnDraw(&rm, g.GetRect(), CQVTPBaseVisualObject::DRAW_STATIC);
    // Frame 2: one rectangle with the background fill, its outline and the inner line.
    EXPECT_TRUE(rm.Has("FillRectangle 1,1,199,39 type3"));
    EXPECT_TRUE(rm.Has("DrawRectangle 1,1,199,39 w1"));
    EXPECT_TRUE(rm.Has("DrawRectangle 2,2,198,38 w1"));
    EXPECT_EQ(rm.Calls("FillRectangle").size(), 1u);
    // Axis 3 + 9 .. 197 - 9 at y 7; the label of 0 under its major tick (7 .. 17).
    EXPECT_TRUE(rm.Has("DrawLine 12,7 12,17 w1"));
    EXPECT_TRUE(rm.Has("DrawText 0 9,17,15,27"));
    EXPECT_TRUE(rm.Has("DrawText 100 179,17,197,27"));

    // Frame 3: the band takes the frame brush, an inner rectangle the fill.
    g.m_nFrameSize = 3;
    g.SetDirty();
    LinearRecorder rm3;
    g.OnDraw(&rm3, g.GetRect(), CQVTPBaseVisualObject::DRAW_STATIC);
    EXPECT_TRUE(rm3.Has("FillRectangle 4,4,196,36 type3"));
    EXPECT_EQ(rm3.Calls("FillRectangle").size(), 2u);
}

TEST(LinearGauge, ShadowsOnlyWithTheCapability)
{
    for (int caps : {0, 0x01})
    {
        CQVTPLinearGaugeImpl g;
        g.SetRect(CQVTPRect(0, 0, 100, 40));
        g.AddPointer(CQVTPLinearGaugePointer());
        LinearRecorder rm(caps);
        g.OnDraw(&rm, g.GetRect(), CQVTPBaseVisualObject::DRAW_DYNAMIC);
        EXPECT_EQ(rm.Calls("FillGeometry").size(), caps == 0 ? 1u : 2u);
    }
}

TEST(LinearGauge, CachedFaceSurvivesValues)
{
    Canvas canvas(220, 60, 0xFF808080);
    CQVTPLinearGaugeImpl g;
    g.SetRect(CQVTPRect(10, 10, 210, 50));
    g.AddPointer(CQVTPLinearGaugePointer());
    CCountingGDI gdi(canvas.pdc());
    g.OnDraw(&gdi, g.GetRect());
    gdi.EndDraw();
    EXPECT_EQ(gdi.caches, 1);
    EXPECT_TRUE(g.HasCachedImage());
    EXPECT_FALSE(g.IsDirty());

    // A value, animated or not, leaves the face; the next paint takes it from the image.
    ASSERT_TRUE(g.SetValue(40, 0, 0));
    ASSERT_TRUE(g.SetValue(80, 0, 500));
    EXPECT_FALSE(g.IsDirty());
    g.StopAllAnimations();
    ASSERT_TRUE(gdi.BeginDraw());
    g.OnDraw(&gdi, g.GetRect());
    gdi.EndDraw();
    EXPECT_EQ(gdi.caches, 1);
    EXPECT_EQ(gdi.images, 2);
    // The background fill reaches the middle of the lower band.
    EXPECT_NE(canvas.Color(110, 45), RGB(128, 128, 128));

    // A setter drops it.
    g.SetStep(10);
    EXPECT_FALSE(g.HasCachedImage());
    ASSERT_TRUE(gdi.BeginDraw());
    g.OnDraw(&gdi, g.GetRect());
    gdi.EndDraw();
    EXPECT_EQ(gdi.caches, 2);
}
