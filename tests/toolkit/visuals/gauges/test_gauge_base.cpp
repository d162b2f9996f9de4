// The gauge base: scale defaults and setters, the value check, range clamping, coloured
// ranges, the tracking protocol with a receiver window, keys, cancel mode, copies, and the
// tick walk derived gauges draw from.
#include "../../graphics/recording_manager.h"
#include "gauge_fixtures.h"
#include "win_event_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

IMPLEMENT_DYNCREATE(CLineGauge, CQVTPGaugeImpl)

namespace {

VARIANT Self()
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// A gauge with one default scale and one pointer on it.
struct OneScale
{
    OneScale()
    {
        g.AddScale();
        g.AddPointer(0);
    }
    CLineGauge g;
};

// A recording manager that also notes the colour of each label it draws.
class LabelRecorder : public RecordingManager
{
public:
    void DrawText(const CString& str, const CQVTPRect&, const CQVTPTextFormat&, const CQVTPBrush& br) override
    {
        labels.push_back(str);
        colours.push_back(br.GetColor());
    }
    std::vector<CString> labels;
    std::vector<CQVTPColor> colours;
};

} // namespace

// ---- scales ------------------------------------------------------------------------------------

TEST(GaugeScale, DefaultsAndLabels)
{
    OneScale s;
    EXPECT_EQ(s.g.GetStart(), 0.0);
    EXPECT_EQ(s.g.GetFinish(), 100.0);
    EXPECT_EQ(s.g.GetStep(), 5.0);
    EXPECT_EQ(s.g.GetScaleOffset(), 5.0);
    EXPECT_EQ(s.g.GetTickMarkSize(FALSE), 5.0);
    EXPECT_EQ(s.g.GetTickMarkSize(TRUE), 10.0);
    EXPECT_EQ(s.g.GetMajorTickMarkStep(), 2.0);
    EXPECT_EQ(s.g.GetTextLabelFormat(), CString(L"%.0f"));
    EXPECT_EQ(s.g.m_nFrameSize, 6);
    EXPECT_EQ(s.g.GetTrackingPointer(), -1);
    EXPECT_TRUE(s.g.GetScaleFillBrush().IsEmpty());
    EXPECT_EQ(s.g.GetScale(0)->m_pOwner, &s.g);

    CString str;
    s.g.GetTickMarkLabel(str, s.g.GetTextLabelFormat(), 5.0, 0);
    EXPECT_EQ(str, CString(L"5"));
    s.g.GetTickMarkLabel(str, L"%.1f V", 2.26, 0);
    EXPECT_EQ(str, CString(L"2.3 V"));

    // Ticks 0, 5 ... 100; a major one every second tick.
    CArray<double, double> ticks;
    CQVTPGaugeImpl::CalcTickValues(*s.g.GetScale(0), ticks);
    ASSERT_EQ(ticks.GetSize(), 21);
    EXPECT_EQ(ticks[1], 5.0);
    EXPECT_EQ(ticks[20], 100.0);
    EXPECT_TRUE(CQVTPGaugeImpl::IsMajorTick(0, FALSE, 2.0));
    EXPECT_FALSE(CQVTPGaugeImpl::IsMajorTick(1, FALSE, 2.0));
    EXPECT_TRUE(CQVTPGaugeImpl::IsMajorTick(4, FALSE, 2.0));
    EXPECT_TRUE(CQVTPGaugeImpl::IsMajorTick(3, FALSE, 2.5)); // 2.5 rounds up to 3
}

TEST(GaugeScale, SettersAndBadIndexes)
{
    OneScale s;
    s.g.SetDirty(FALSE);
    s.g.SetStep(-2.5);
    EXPECT_EQ(s.g.GetStep(), 2.5);
    EXPECT_TRUE(s.g.IsDirty());

    s.g.SetTickMarkStyle(3, TRUE, 12.0);
    EXPECT_EQ(s.g.GetTickMarkStyle(TRUE), 3);
    EXPECT_EQ(s.g.GetTickMarkSize(TRUE), 12.0);
    s.g.SetTickMarkStyle(1, FALSE); // size -1: kept
    EXPECT_EQ(s.g.GetTickMarkSize(FALSE), 5.0);

    // The minor tick position marks dirty only when it changes.
    s.g.SetDirty(FALSE);
    s.g.SetMinorTickMarkPosition(0);
    EXPECT_FALSE(s.g.IsDirty());
    s.g.SetMinorTickMarkPosition(1);
    EXPECT_TRUE(s.g.IsDirty());

    const CQVTPBrush red(CQVTPColor(1, 0, 0, 1));
    s.g.SetScaleTickMarkBrush(red, TRUE);
    EXPECT_TRUE(s.g.GetScaleTickMarkBrush(TRUE) == red);
    EXPECT_TRUE(s.g.GetScaleTickMarkBrush(FALSE).IsEmpty());

    // A bad index changes nothing and reads as 0, -1, empty.
    s.g.SetDirty(FALSE);
    s.g.SetStep(1.0, 1);
    s.g.SetRange(0, 1, -1);
    EXPECT_FALSE(s.g.IsDirty());
    EXPECT_EQ(s.g.GetStart(1), 0.0);
    EXPECT_EQ(s.g.GetFinish(1), 0.0);
    EXPECT_EQ(s.g.GetStep(1), 0.0);
    EXPECT_EQ(s.g.GetMajorTickMarkStep(1), -1.0);
    EXPECT_EQ(s.g.GetTickMarkSize(TRUE, 1), -1.0);
    EXPECT_EQ(s.g.GetTickMarkStyle(TRUE, -1), -1);
    EXPECT_EQ(s.g.GetMinorTickMarkPosition(1), -1);
    EXPECT_TRUE(s.g.GetTextLabelFormat(1).IsEmpty());
    EXPECT_TRUE(s.g.GetScaleTextBrush(1).IsEmpty());
    EXPECT_FALSE(s.g.RemoveScale(1));
}

// ---- values ------------------------------------------------------------------------------------

TEST(GaugeValue, RangeCheck)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double start, finish, value;
        bool accepted;
    } cases[] = {
        {0, 100, 150, false}, {0, 100, -0.5, false}, {0, 100, 100, true}, {0, 100, 0, true},
        {100, 0, 30, true},   {100, 0, 101, false},  {-10, 10, -10, true},
        // NaN is neither below nor above a scale; it must not pass (it would animate forever).
        {0, 100, nan, false}, {0, 100, inf, false},  {0, 100, -inf, false},
    };
    for (const Case& c : cases)
    {
        OneScale s;
        s.g.SetRange(c.start, c.finish);
        ASSERT_TRUE(s.g.SetValue(std::min(c.start, c.finish), 0, 0)) << c.start;
        const double before = s.g.GetValue(0);
        EXPECT_EQ(s.g.SetValue(c.value, 0, 100) != FALSE, c.accepted) << c.start << ".." << c.finish << " " << c.value;
        EXPECT_EQ(s.g.GetValue(0), c.accepted ? c.value : before);
        if (!c.accepted)
        {
            EXPECT_EQ(s.g.GetData(0)->GetAnimationID(), 0u); // refused: nothing started
        }
        else if (c.value != before)
        {
            EXPECT_NE(s.g.GetData(0)->GetAnimationID(), 0u);
        }
        s.g.StopAllAnimations();
    }
    EXPECT_EQ(CQVTPBaseVisualObject::GetAnimationTimerCount(), 0);

    // A pointer whose scale is missing, or no such pointer.
    OneScale s;
    s.g.AddPointer(3);
    EXPECT_FALSE(s.g.SetValue(10.0, 1, 0));
    EXPECT_FALSE(s.g.SetValue(10.0, 2, 0));
    EXPECT_EQ(s.g.GetValueRange(1), 0.0);
    EXPECT_EQ(s.g.GetValueRange(0), 100.0);
}

TEST(GaugeValue, SetRangeClampsPointersOfItsScale)
{
    CLineGauge g;
    g.AddScale();
    g.AddScale();
    g.AddPointer(0, 80.0);
    g.AddPointer(0, 20.0);
    g.AddPointer(1, 80.0);

    g.SetRange(0, 50);
    EXPECT_EQ(g.GetValue(0), 50.0);
    EXPECT_EQ(g.GetValue(1), 20.0);
    EXPECT_EQ(g.GetValue(2), 80.0); // another scale
    EXPECT_EQ(g.GetData(0)->GetAnimationID(), 0u);

    // Reversed: the bounds are the smaller and the larger end.
    g.SetValue(80.0, 2, 0);
    g.SetRange(50, 0, 1);
    EXPECT_EQ(g.GetValue(2), 50.0);
    g.SetRange(100, 30, 0);
    EXPECT_EQ(g.GetValue(0), 50.0);
    EXPECT_EQ(g.GetValue(1), 30.0);
}

// ---- coloured ranges ---------------------------------------------------------------------------

TEST(GaugeRanges, FindAndLabelColour)
{
    OneScale s;
    const CQVTPColor red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    s.g.AddColoredRange(60, 40, CQVTPBrush(red), CQVTPBrush(), 0, 0, 0, 0, CQVTPBrush(red));
    s.g.AddColoredRange(50, 90, CQVTPBrush(green), CQVTPBrush(), 0, 0, 0, 0, CQVTPBrush(green), CQVTPBrush(),
                        CQVTPBrush(green));
    s.g.AddColoredRange(0, 100, CQVTPBrush(blue), CQVTPBrush(), 1);

    EXPECT_EQ(s.g.FindColoredRange(45, 0), s.g.GetColoredRange(0)); // reversed ends
    EXPECT_EQ(s.g.FindColoredRange(55, 0), s.g.GetColoredRange(0)); // overlap: first wins
    EXPECT_EQ(s.g.FindColoredRange(55, 0, CQVTPGaugeImpl::RANGE_WITH_TICKS), s.g.GetColoredRange(1));
    EXPECT_EQ(s.g.FindColoredRange(95, 0), (CQVTPGaugeColoredRangeObject*)NULL);
    EXPECT_EQ(s.g.FindColoredRange(95, 1), s.g.GetColoredRange(2));
    EXPECT_EQ(s.g.FindColoredRange(95, 1, CQVTPGaugeImpl::RANGE_WITH_TEXT), (CQVTPGaugeColoredRangeObject*)NULL);
    EXPECT_EQ(s.g.GetColoredRange(2)->m_pOwner, &s.g);

    LabelRecorder rm;
    const CQVTPBrush black(CQVTPColor(0, 0, 0, 1));
    CQVTPTextFormat tf;
    s.g.OnDrawTickMarkTextLabel(&rm, tf, CQVTPRect(0, 0, 10, 10), L"55", 55, 0, black);
    s.g.OnDrawTickMarkTextLabel(&rm, tf, CQVTPRect(0, 0, 10, 10), L"70", 70, 0, black);
    s.g.OnDrawTickMarkTextLabel(&rm, tf, CQVTPRect(0, 0, 10, 10), L"95", 95, 0, black);
    ASSERT_EQ(rm.colours.size(), 3u);
    EXPECT_TRUE(rm.colours[0] == red);
    EXPECT_TRUE(rm.colours[1] == green);
    EXPECT_TRUE(rm.colours[2] == CQVTPColor(0, 0, 0, 1));
}

TEST(GaugeRanges, RemoveScaleDropsAndReindexes)
{
    // Scales 0, 1, 2; pointers and ranges on each. Removing scale 1 drops what was on it and
    // moves the scale-2 ones to index 1, so they stay on the scale they were made for.
    CLineGauge g;
    g.AddScale();
    g.AddScale();
    g.AddScale();
    g.SetRange(0, 10, 0);
    g.SetRange(0, 20, 1);
    g.SetRange(0, 30, 2);
    g.AddPointer(0, 5);
    g.AddPointer(1, 15);
    g.AddPointer(2, 25);
    g.AddColoredRange(0, 10, CQVTPBrush(CQVTPColor(1, 0, 0, 1)), CQVTPBrush(), 0);
    g.AddColoredRange(0, 20, CQVTPBrush(CQVTPColor(0, 1, 0, 1)), CQVTPBrush(), 1);
    g.AddColoredRange(0, 30, CQVTPBrush(CQVTPColor(0, 0, 1, 1)), CQVTPBrush(), 2);
    ASSERT_TRUE(g.SetValue(20, 1, 1000)); // an animation runs on the pointer that goes
    const UINT timer = g.GetData(1)->GetAnimationID();
    ASSERT_NE(timer, 0u);

    g.SetDirty(FALSE);
    ASSERT_TRUE(g.RemoveScale(1));
    EXPECT_TRUE(g.IsDirty());
    ASSERT_EQ(g.GetScalesCount(), 2);
    EXPECT_EQ(g.GetFinish(1), 30.0);
    ASSERT_EQ(g.GetDataCount(), 2);
    EXPECT_EQ(g.GetValue(1), 25.0);
    EXPECT_EQ(g.GetPointerScale(1), 1);
    EXPECT_EQ(CQVTPBaseVisualObject::FindByTimer(timer), (CQVTPBaseVisualObject*)NULL);
    ASSERT_EQ(g.GetColoredRangesCount(), 2);
    EXPECT_EQ(g.GetColoredRange(1)->m_nScale, 1);
    EXPECT_EQ(g.GetColoredRange(1)->m_dblFinishValue, 30.0);
    // The moved pointer is checked against its own scale (0..30), not the removed one.
    EXPECT_TRUE(g.SetValue(28, 1, 0));
}

// ---- ticks -------------------------------------------------------------------------------------

TEST(GaugeTicks, WalkByIndex)
{
    struct Case
    {
        double start, finish, step;
        int count;
        double first, last;
    } cases[] = {
        {0, 100, 5, 21, 0, 100},
        {100, 0, 5, 21, 100, 0},       // falling scale
        {0, 10, 3, 4, 0, 9},           // the step misses the finish: no extra tick
        {0, 1, 0.1, 11, 0, 1},         // sums of 0.1 drift; the index does not
        {5, 5, 1, 0, 0, 0},            // start = finish: no ticks
        {0, 100, 0, 0, 0, 0},          // step 0: no ticks
        {0, 1, 1e-12, CQVTPGaugeImpl::MAX_TICKS_PER_SCALE, 0, 1e-12 * (CQVTPGaugeImpl::MAX_TICKS_PER_SCALE - 1)},
        {1e17, 1e17 + 64, 1, 65, 1e17, 1e17 + 64}, // adding 1 to 1e17 gives 1e17: the sum never arrives
    };
    for (const Case& c : cases)
    {
        CQVTPGaugeScaleObject scale;
        scale.m_dblStart = c.start;
        scale.m_dblFinish = c.finish;
        scale.m_dblStep = c.step;
        CArray<double, double> v;
        CQVTPGaugeImpl::CalcTickValues(scale, v);
        ASSERT_EQ(v.GetSize(), c.count) << c.start << ".." << c.finish << " step " << c.step;
        if (c.count == 0)
            continue;
        EXPECT_EQ(v[0], c.first);
        EXPECT_NEAR(v[c.count - 1], c.last, 1e-12);
    }
}

TEST(GaugeTicks, NoMoreTicksThanTheScaleHasRoomFor)
{
    // A scale drawn in a few pixels keeps every k-th tick: no more than its room, still
    // from the start to (within one wider step of) the finish. A room the walk fits in
    // changes nothing.
    struct Case
    {
        double start, finish, step;
        int room;
        int count;
        double first, last, lastTolerance;
    } cases[] = {
        {0, 100, 5, 177, 21, 0, 100, 0},           // fits: the plain walk
        {0, 100, 1, 11, 11, 0, 100, 1e-9},         // every 10th: 0, 10 ... 100
        {0, 100, 1, 12, 11, 0, 100, 1e-9},         // ceil(100 / 11) = 10 as well
        {100, 0, 1, 6, 6, 100, 0, 1e-9},           // falling: every 20th
        {0, 1, 1e-12, 177, 176, 0, 1, 1.0 / 175},  // 10^12 steps in 177 ticks
        {0, 100, 5, 1, 2, 0, 100, 0},              // a room under 2 still has both ends
        // The range overflows a double: no whole multiple of the step exists, the walk is
        // cut at the room.
        {-1e308, 1e308, 1e-308, 177, 177, -1e308, -1e308, 0},
    };
    for (const auto& c : cases)
    {
        CQVTPGaugeScaleObject scale;
        scale.m_dblStart = c.start;
        scale.m_dblFinish = c.finish;
        scale.m_dblStep = c.step;
        CArray<double, double> v;
        CQVTPGaugeImpl::CalcTickValues(scale, v, c.room);
        ASSERT_EQ(v.GetSize(), c.count) << c.start << ".." << c.finish << " step " << c.step << " room " << c.room;
        EXPECT_EQ(v[0], c.first);
        EXPECT_NEAR(v[c.count - 1], c.last, c.lastTolerance);
    }
    // The room of a length: one tick every 2 pixels, both ends at least.
    EXPECT_EQ(CQVTPGaugeImpl::TickRoom(353.43), 177);
    EXPECT_EQ(CQVTPGaugeImpl::TickRoom(0.0), 2);
    EXPECT_EQ(CQVTPGaugeImpl::TickRoom(-5.0), 2);
    EXPECT_EQ(CQVTPGaugeImpl::TickRoom(1e300), (int)CQVTPGaugeImpl::MAX_TICKS_PER_SCALE);
}

TEST(GaugeTicks, LabelFormatsAreSafeAndBounded)
{
    // Label formats come from descriptions: one double conversion at most, never %n or a
    // conversion that would read another argument; widths and precisions are bounded, and so
    // is the label. A format that is not safe labels the value as the default "%.0f" does.
    struct Case
    {
        const wchar_t* format;
        double value;
        const wchar_t* label;
    } cases[] = {
        {L"%.1f V", 2.26, L"2.3 V"},
        {L"%lf", 2.5, L"2.500000"},
        {L"%+06.1f", 2.5, L"+002.5"},
        {L"100%%", 2.5, L"100%"},                                      // no conversion: the text
        {L"%99.99f", 1.5, L"             1.50000000000000000"},         // as %32.17f
        {L"%.0f", -1e308, L"-1e+308"},                                  // 310 characters: shortest form
        {L"%n", 2.26, L"2"},
        {L"%s", 2.26, L"2"},
        {L"%d", 2.26, L"2"},
        {L"%x", 2.26, L"2"},
        {L"%f %f", 2.26, L"2"},
        {L"%*f", 2.26, L"2"},
        {L"%.*f", 2.26, L"2"},
        {L"%Lf", 2.26, L"2"},
        {L"%hf", 2.26, L"2"},
        {L"%99999999999f", 2.26, L"2"},
        {L"value %", 2.26, L"2"},
    };
    OneScale s;
    for (const auto& c : cases)
    {
        CString str;
        s.g.GetTickMarkLabel(str, c.format, c.value, 0);
        EXPECT_EQ(str, CString(c.label)) << CStringA(c.format).GetString();
        EXPECT_LE(str.GetLength(), (int)CQVTPGaugeImpl::MAX_LABEL_LENGTH);
    }
}

TEST(GaugeTicks, MajorStepThatRoundsToZero)
{
    // 0.3 rounds to 0: like a major tick step of 0, only the first and the last tick are
    // major (and no division by zero).
    struct Case
    {
        double majorStep;
        int tick;
        bool major;
    } cases[] = {
        {0.3, 0, true}, {0.3, 1, false}, {0.3, 19, false}, {0.3, 20, true}, {0.0, 20, true}, {0.0, 10, false},
        {0.5, 1, true}, // 0.5 rounds up to 1: every tick
        {-2.0, 2, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQVTPGaugeImpl::IsMajorTick(c.tick, c.tick == 20, c.majorStep) != FALSE, c.major)
            << c.majorStep << " tick " << c.tick;
    EXPECT_EQ(CQVTPGaugeImpl::MajorTickEvery(0.3), 0);
    EXPECT_EQ(CQVTPGaugeImpl::MajorTickEvery(2.5), 3);
}

// ---- tracking ----------------------------------------------------------------------------------

struct Tracking : testing::Test
{
    Tracking()
    {
        g.AddScale();
        g.AddPointer(0);
        g.SetID(7);
        g.SetOwner(&r.host);
    }
    CTrackReceiver r;
    CLineGauge g; // x 0..100 over 0..100
};

TEST_F(Tracking, ClickDragRelease)
{
    EXPECT_TRUE(g.OnMouseDown(0, CQVTPPoint(30, 10)));
    EXPECT_EQ(g.GetValue(0), 30.0);
    EXPECT_TRUE(g.IsCaptured());
    g.OnMouseMove(CQVTPPoint(40, 50)); // outside is fine while dragging
    EXPECT_EQ(g.GetValue(0), 40.0);
    g.OnMouseUp(0, CQVTPPoint(45, 10));
    EXPECT_EQ(g.GetValue(0), 45.0);
    EXPECT_FALSE(g.IsCaptured());

    ASSERT_EQ(r.seen.size(), 3u);
    EXPECT_EQ(r.Messages(), (std::vector<UINT>{QVTM_ON_GAUGE_START_TRACK, QVTM_ON_GAUGE_TRACK,
                                               QVTM_ON_GAUGE_FINISH_TRACK}));
    // Sent before the value is set: the record has the new value, the gauge still the old.
    EXPECT_EQ(r.seen[0].value, 30.0);
    EXPECT_EQ(r.seen[0].wParam, 7u);
    EXPECT_EQ(r.seen[0].pointer, 0);
    EXPECT_EQ(r.seen[0].gauge, &g);
    EXPECT_EQ(r.seen[0].pt.x, 30.0);
    EXPECT_EQ(r.seen[2].value, 45.0);

    // A move after the release sends nothing.
    g.OnMouseMove(CQVTPPoint(60, 10));
    EXPECT_EQ(r.seen.size(), 3u);
    EXPECT_EQ(g.GetValue(0), 45.0);
}

TEST_F(Tracking, ReceiverClaimsOrRewrites)
{
    // A claimed start leaves the value but keeps tracking: moves still report.
    r.answerStart = 1;
    EXPECT_TRUE(g.OnMouseDown(0, CQVTPPoint(30, 10)));
    EXPECT_EQ(g.GetValue(0), 0.0);
    EXPECT_EQ(g.GetTrackingPointer(), 0);
    g.OnMouseMove(CQVTPPoint(35, 10));
    ASSERT_EQ(r.seen.size(), 2u);
    EXPECT_EQ(r.seen[1].message, QVTM_ON_GAUGE_TRACK);
    EXPECT_EQ(g.GetValue(0), 35.0);

    // A receiver that writes 42 and answers non-zero makes the gauge set 42; a zero
    // answer keeps the gauge's own value even when the record was written.
    r.rewrite = true;
    r.rewriteTo = 42.0;
    r.answerTrack = 1;
    g.OnMouseMove(CQVTPPoint(70, 10));
    EXPECT_EQ(g.GetValue(0), 42.0);
    r.answerFinish = 0;
    g.OnMouseUp(0, CQVTPPoint(80, 10));
    EXPECT_EQ(g.GetValue(0), 80.0);
}

TEST_F(Tracking, WhoMayTrack)
{
    // Right button: no tracking, and a tracked pointer is dropped.
    ASSERT_TRUE(g.OnMouseDown(0, CQVTPPoint(30, 10)));
    EXPECT_FALSE(g.OnMouseDown(1, CQVTPPoint(30, 10)));
    EXPECT_EQ(g.GetTrackingPointer(), -1);
    // A press outside the gauge.
    EXPECT_FALSE(g.OnMouseDown(0, CQVTPPoint(150, 10)));
    EXPECT_EQ(g.GetTrackingPointer(), -1);
    // Not interactive.
    g.SetInteractiveMode(FALSE);
    EXPECT_FALSE(g.OnMouseDown(0, CQVTPPoint(30, 10)));
    EXPECT_FALSE(g.OnKeyboardDown(VK_END, FALSE, FALSE));
    EXPECT_EQ(r.seen.size(), 1u);
}

TEST_F(Tracking, CancelMode)
{
    g.OnCancelMode(); // nothing tracked: still sent, lParam 0
    ASSERT_EQ(r.seen.size(), 1u);
    EXPECT_EQ(r.seen[0].message, QVTM_ON_GAUGE_CANCEL_TRACK);
    EXPECT_FALSE(r.seen[0].hasRecord);
    EXPECT_EQ(r.seen[0].wParam, 7u);

    g.OnMouseDown(0, CQVTPPoint(30, 10));
    g.OnCancelMode();
    EXPECT_FALSE(g.IsCaptured());
    EXPECT_EQ(g.GetValue(0), 30.0);
}

TEST_F(Tracking, Keys)
{
    struct Case
    {
        double start, finish, from;
        UINT key;
        bool handled;
        double to;
    } cases[] = {
        {0, 100, 0, VK_LEFT, false, 0},       {0, 100, 100, VK_END, false, 100},
        {0, 100, 50, VK_RIGHT, true, 55},     {0, 100, 50, VK_SUBTRACT, true, 45},
        {0, 100, 98, VK_ADD, true, 100},      {0, 100, 2, VK_LEFT, true, 0},
        {0, 100, 50, VK_HOME, true, 0},       {0, 100, 50, VK_END, true, 100},
        {100, 0, 50, VK_HOME, true, 100},     {100, 0, 50, VK_END, true, 0},
        {100, 0, 50, VK_RIGHT, true, 55},     {0, 100, 50, VK_UP, false, 50},
    };
    for (const Case& c : cases)
    {
        r.seen.clear();
        g.SetRange(c.start, c.finish);
        ASSERT_TRUE(g.SetValue(c.from, 0, 0));
        EXPECT_EQ(g.OnKeyboardDown(c.key, FALSE, FALSE) != FALSE, c.handled) << c.key << " from " << c.from;
        EXPECT_EQ(g.GetValue(0), c.to) << c.key << " from " << c.from;
        if (c.handled)
        {
            ASSERT_EQ(r.seen.size(), 1u);
            EXPECT_EQ(r.seen[0].message, QVTM_ON_GAUGE_FINISH_TRACK);
            EXPECT_EQ(r.seen[0].pointer, -1);
            EXPECT_EQ(r.seen[0].pt.x, -1.0);
            EXPECT_EQ(r.seen[0].value, c.to);
        }
        else
            EXPECT_TRUE(r.seen.empty());
    }
    // The receiver may replace the keyed value.
    g.SetRange(0, 100);
    g.SetValue(50, 0, 0);
    r.rewrite = true;
    r.rewriteTo = 12.0;
    r.answerFinish = 1;
    EXPECT_TRUE(g.OnKeyboardDown(VK_RIGHT, FALSE, FALSE));
    EXPECT_EQ(g.GetValue(0), 12.0);
}

TEST_F(Tracking, ValuesSetByTheUserAreAnnouncedToScreenReaders)
{
    const CWinEventRecorder::Event changed = {EVENT_OBJECT_VALUECHANGE, r.host.GetSafeHwnd(), OBJID_CLIENT,
                                              CHILDID_SELF};
    using Events = std::vector<CWinEventRecorder::Event>;
    CWinEventRecorder events;

    EXPECT_TRUE(g.OnMouseDown(0, CQVTPPoint(30, 10)));
    EXPECT_EQ(events.Take(), Events{changed});
    g.OnMouseMove(CQVTPPoint(40, 10));
    EXPECT_EQ(events.Take(), Events{changed});
    g.OnMouseUp(0, CQVTPPoint(45, 10));
    EXPECT_EQ(events.Take(), Events{changed});
    EXPECT_TRUE(g.OnKeyboardDown(VK_RIGHT, FALSE, FALSE));
    EXPECT_EQ(events.Take(), Events{changed});

    // Nothing changed, nothing to tell: a key at the end, a start the receiver claims, a value
    // set by the program.
    EXPECT_TRUE(g.SetValue(100, 0, 0));
    EXPECT_FALSE(g.OnKeyboardDown(VK_END, FALSE, FALSE));
    r.answerStart = 1;
    EXPECT_TRUE(g.OnMouseDown(0, CQVTPPoint(30, 10)));
    EXPECT_EQ(g.GetValue(0), 100.0);
    EXPECT_TRUE(events.Take().empty());
    g.OnCancelMode();
    r.answerStart = 0;

    // With the toolkit's events off the value still changes, silently.
    events.SetEventsOn(FALSE);
    EXPECT_TRUE(g.OnKeyboardDown(VK_HOME, FALSE, FALSE));
    EXPECT_EQ(g.GetValue(0), 0.0);
    EXPECT_TRUE(events.Take().empty());
}

TEST(GaugeTracking, NoOwnerSendsNothing)
{
    OneScale s;
    s.g.SetInteractiveMode(TRUE);
    double v = 5.0;
    EXPECT_FALSE(s.g.FireTrackEvent(QVTM_ON_GAUGE_TRACK, v, CQVTPPoint()));
    EXPECT_TRUE(s.g.OnMouseDown(0, CQVTPPoint(25, 10)));
    EXPECT_EQ(s.g.GetValue(0), 25.0);
    // An owner without a window acts the same.
    CWnd unborn;
    s.g.SetOwner(&unborn);
    EXPECT_FALSE(s.g.FireTrackEvent(QVTM_ON_GAUGE_TRACK, v, CQVTPPoint()));
    EXPECT_EQ(v, 5.0);
}

// ---- tooltip, name, copies ---------------------------------------------------------------------

TEST(GaugeMisc, ToolTipAndName)
{
    OneScale s;
    BSTR b = NULL;
    EXPECT_EQ(s.g.get_accName(Self(), &b), S_FALSE);
    CString t, d;
    EXPECT_FALSE(s.g.OnGetToolTip(CQVTPPoint(), t, d));

    s.g.SetToolTip(L"Pressure", NULL);
    EXPECT_TRUE(s.g.OnGetToolTip(CQVTPPoint(500, 500), t, d));
    EXPECT_EQ(t, CString(L"Pressure"));
    EXPECT_TRUE(d.IsEmpty());
    ASSERT_EQ(s.g.get_accName(Self(), &b), S_OK);
    EXPECT_EQ(CString(b), CString(L"Pressure"));
    ::SysFreeString(b);

    s.g.SetName(L"P1");
    ASSERT_EQ(s.g.get_accName(Self(), &b), S_OK);
    EXPECT_EQ(CString(b), CString(L"P1"));
    ::SysFreeString(b);

    VARIANT child = Self();
    child.lVal = 1;
    EXPECT_EQ(s.g.get_accName(child, &b), S_FALSE);
}

TEST(GaugeMisc, CopyIsDeep)
{
    OneScale s;
    s.g.SetRange(10, 20);
    s.g.SetStep(2.0);
    s.g.AddColoredRange(12, 14, CQVTPBrush(CQVTPColor(1, 0, 0, 1)));
    s.g.SetToolTip(L"T", L"D");
    s.g.m_nFrameSize = 3;
    s.g.m_bIsSubGauge = TRUE;
    s.g.SetValue(15, 0, 0);

    CQVTPBaseVisualObject* pCopyObj = s.g.CreateCopy();
    CLineGauge* pCopy = DYNAMIC_DOWNCAST(CLineGauge, pCopyObj);
    ASSERT_NE(pCopy, (CLineGauge*)NULL);
    EXPECT_EQ(pCopy->GetStart(), 10.0);
    EXPECT_EQ(pCopy->GetStep(), 2.0);
    EXPECT_NE(pCopy->GetScale(0), s.g.GetScale(0));
    EXPECT_EQ(pCopy->GetScale(0)->m_pOwner, pCopy);
    ASSERT_EQ(pCopy->GetColoredRangesCount(), 1);
    EXPECT_EQ(pCopy->GetColoredRange(0)->m_pOwner, pCopy);
    EXPECT_EQ(pCopy->GetValue(0), 15.0);
    EXPECT_EQ(pCopy->GetPointerScale(0), 0);
    EXPECT_EQ(pCopy->m_nFrameSize, 3);
    EXPECT_FALSE(pCopy->m_bIsSubGauge);
    EXPECT_EQ(pCopy->GetToolTipDescription(), CString(L"D"));

    // Copying again replaces, not appends.
    pCopy->CopyFrom(s.g);
    EXPECT_EQ(pCopy->GetScalesCount(), 1);
    EXPECT_EQ(pCopy->GetColoredRangesCount(), 1);
    delete pCopyObj;
}
