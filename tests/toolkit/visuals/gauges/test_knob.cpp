// The knob: defaults, replacing the pointer (also while it animates), the rotate gesture,
// pointer shapes and shadows, and a colour theme.
#include "QVTPKnob.h"
#include "visual_fixtures.h"

#include <gtest/gtest.h>

// Checks the knob through its public calls, with one fresh knob or more per test, so no state
// passes between tests. Pointer 0 is the shared thread: SetPointer swaps the object behind it,
// SetValue and the rotate gesture move it, and GetPointerPoints turns its value and shape into
// coordinates. Values are mostly set with a zero duration, so results can be read at once; one
// test starts a timed change and pumps messages.
TEST(Knob, Defaults)
{
    CQVTPKnob knob;
    EXPECT_EQ(knob.GetDefaultSize(), CQVTPSize(20, 20));
    EXPECT_TRUE(knob.IsInteractiveMode());
    EXPECT_FALSE(knob.m_bCacheImage);
    EXPECT_EQ(knob.GetCapSize(), 0.0);
    EXPECT_TRUE(knob.m_bLabelsOutside);
    EXPECT_TRUE(knob.m_bScaleOutsideFace);
    EXPECT_EQ(knob.m_nFrameSize, 2);
    ASSERT_EQ(knob.GetDataCount(), 1);
    // DYNAMIC_DOWNCAST gives NULL for an object of another class, so the assertion below must come
    // before the pointer is used.
    const CQVTPKnobPointer* p = DYNAMIC_DOWNCAST(CQVTPKnobPointer, knob.GetData(0));
    ASSERT_NE(p, (const CQVTPKnobPointer*)NULL);
    EXPECT_EQ(p->m_nStyle, (int)CQVTPKnobPointer::DOT);
    EXPECT_TRUE(p->IsCircle());
}

TEST(Knob, SetPointerKeepsTheValueAndStopsTheAnimation)
{
    CQVTPKnob knob;
    ASSERT_TRUE(knob.SetValue(40, 0, 0));
    knob.SetPointer(CQVTPKnobPointer(CQVTPKnobPointer::BAR));
    ASSERT_EQ(knob.GetDataCount(), 1);
    EXPECT_EQ(knob.GetValue(0), 40.0);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CQVTPKnobPointer, knob.GetData(0))->m_nStyle, (int)CQVTPKnobPointer::BAR);

    // While pointer 0 animates: its timer leaves the map with it, and later ticks find nothing.
    ASSERT_TRUE(knob.SetValue(80, 0, 1000));
    // The id has to be read before SetPointer, because afterwards GetData(0) is the new pointer,
    // whose own id is 0.
    const UINT id = knob.GetData(0)->GetAnimationID();
    ASSERT_NE(id, 0u);
    knob.SetPointer(CQVTPKnobPointer(CQVTPKnobPointer::POINTED_BAR));
    EXPECT_EQ(CQVTPBaseVisualObject::FindByTimer(id), (CQVTPBaseVisualObject*)NULL);
    EXPECT_EQ(knob.GetData(0)->GetAnimationID(), 0u);
    // The new pointer takes the target of the interrupted change, 80, not a value between 40 and
    // 80.
    EXPECT_EQ(knob.GetValue(0), 80.0);
    PumpFor(60);
    EXPECT_EQ(knob.GetValue(0), 80.0);
}

TEST(Knob, RotateGesture)
{
    // The scale starts at 225 degrees and sweeps 270 clockwise to -45, so a negative angle raises
    // the value: -27 degrees is 27 / 270 of the range, or 10. From 50, at 90 degrees, -135 lands
    // on -45 exactly; one degree more is refused and the value stays.
    struct Case
    {
        double from, angle;
        bool ok;
        double to;
    } cases[] = {
        {0, 10, false, 0},     // 235 degrees: beyond the start
        {0, -27, true, 10},    // 198 degrees
        {50, -135, true, 100}, // to the finish exactly
        {50, -136, false, 50},
        {50, 0, false, 50},    // unchanged
    };
    for (const Case& c : cases)
    {
        CQVTPKnob knob;
        ASSERT_TRUE(knob.SetValue(c.from, 0, 0));
        EXPECT_EQ(knob.OnGestureRotate(CQVTPPoint(10, 10), c.angle) != FALSE, c.ok) << c.from << " " << c.angle;
        EXPECT_NEAR(knob.GetValue(0), c.to, 1e-9);
    }
    CQVTPGestureConfig config;
    EXPECT_TRUE(CQVTPKnob().GetGestureConfig(config));
}

TEST(Knob, PointerShapesAndShadows)
{
    CQVTPKnob knob;
    knob.SetRect(CQVTPRect(0, 0, 100, 100));
    ASSERT_TRUE(knob.SetValue(50, 0, 0)); // straight up
    for (double offset : {0.0, 0.8})
    {
        knob.SetPointer(CQVTPKnobPointer(CQVTPKnobPointer::BAR, offset));
        CQVTPPointsArray pts;
        knob.GetPointerPoints(40, pts, 0, FALSE);
        ASSERT_EQ(pts.GetSize(), 4);
        // With Rp = 40, offset 0 would give 0 and is raised to 40 / 2 = 20, while 0.8 gives 0.8 *
        // 40 = 32.
        const double D = offset == 0.0 ? 20 : 32; // at least half the pointer radius
        EXPECT_NEAR(pts[0].x, 48, 1e-9);
        EXPECT_NEAR(pts[0].y, 50 - D, 1e-9);
        EXPECT_NEAR(pts[2].y, 50 - 36, 1e-9); // to Rp - 4
        CQVTPPointsArray shadow;
        knob.GetPointerPoints(40, shadow, 0, TRUE);
        EXPECT_EQ(shadow.GetSize(), 0);
    }
    knob.SetPointer(CQVTPKnobPointer(CQVTPKnobPointer::DOT));
    CQVTPPointsArray dot, dotShadow;
    knob.GetPointerPoints(40, dot, 0, FALSE);
    knob.GetPointerPoints(40, dotShadow, 0, TRUE);
    // A dot is two entries, not an outline: its centre, then its radii as an x, y pair.
    ASSERT_EQ(dot.GetSize(), 2);
    EXPECT_NEAR(dot[0].y, 50 - (40 - 6 - 5), 1e-9); // radius 40 / 8
    EXPECT_EQ(dot[1], CQVTPPoint(5, 5));
    EXPECT_EQ(dotShadow.GetSize(), 0);

    knob.SetPointer(CQVTPKnobPointer(CQVTPKnobPointer::POINTED_BAR));
    CQVTPPointsArray bar, barShadow;
    knob.GetPointerPoints(40, bar, 0, FALSE);
    knob.GetPointerPoints(40, barShadow, 0, TRUE);
    ASSERT_EQ(bar.GetSize(), 5);
    ASSERT_EQ(barShadow.GetSize(), 5);
    for (int i = 0; i < 5; i++)
    {
        // The shadow is the same outline moved by 2 right and 2 down, point for point.
        EXPECT_NEAR(barShadow[i].x - bar[i].x, 2.0, 1e-9);
        EXPECT_NEAR(barShadow[i].y - bar[i].y, 2.0, 1e-9);
    }
    EXPECT_NEAR(bar[3].y, 50 - 39.8, 1e-9); // the tip at Rp - 0.2
}

TEST(Knob, ThemeFour)
{
    CQVTPKnob knob;
    knob.SetColorTheme(4);
    const CQVTPCircularGaugeColors& c = knob.GetColors();
    EXPECT_TRUE(c.m_brFill.GetColor() == CQVTPColor(RGB(250, 235, 215)));
    EXPECT_TRUE(c.m_brFill.GetGradientColor() == CQVTPColor(RGB(255, 255, 255)));
    EXPECT_EQ(c.m_brFill.GetGradientType(), 3);
    EXPECT_TRUE(c.m_brPointerFill.GetColor() == CQVTPColor(RGB(255, 255, 255)));
    CQVTPColor dark(RGB(250, 235, 215));
    // MakeDarker changes the colour in place, so dark starts as a copy of the fill colour.
    dark.MakeDarker(0.05);
    EXPECT_TRUE(c.m_brPointerFill.GetGradientColor() == dark);
    EXPECT_TRUE(c.m_brPointerOutline == c.m_brFrameOutline);
}
