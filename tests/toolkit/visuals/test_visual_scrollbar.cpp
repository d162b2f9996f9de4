// The windowless scroll bar: layout, thumb, clicks, arrows, dragging and drawing.
#include "recording_manager.h"
#include "visual_fixtures.h"

#include <gtest/gtest.h>

namespace {

// An owner object that records what its bar tells it.
class ScrollOwner : public CTestBox
{
public:
    void OnScroll(CQVTPVisualScrollBar*, double dblDelta) override { deltas.push_back(dblDelta); }
    std::vector<double> deltas;
};

// A horizontal bar 17 high whose track is `track` long, over `total`.
struct Bar
{
    Bar(double track, double total, double pos = 0.0)
    {
        bar.SetParentVisualObject(&owner);
        bar.SetTotal(total);
        bar.SetPos(pos);
        bar.SetRect(CQVTPRect(0, 0, track + 33, 17)); // inset 0.5 and two 16-wide buttons
    }
    ScrollOwner owner;
    CQVTPVisualScrollBar bar;
};

} // namespace

TEST(VisualScrollBar, Layout)
{
    CQVTPVisualScrollBar h;
    h.SetTotal(600);
    h.SetRect(CQVTPRect(0, 0, 300, 17));
    EXPECT_EQ(h.GetRect(), CQVTPRect(0.5, 0.5, 299.5, 16.5));
    EXPECT_EQ(h.GetFirstButtonRect(), CQVTPRect(0.5, 0.5, 16.5, 16.5));
    EXPECT_EQ(h.GetSecondButtonRect(), CQVTPRect(283.5, 0.5, 299.5, 16.5));
    EXPECT_EQ(h.GetTrackRect(), CQVTPRect(16.5, 0.5, 283.5, 16.5));
    EXPECT_EQ(h.GetTrackLength(), 267.0);

    CQVTPVisualScrollBar v;
    v.SetHorizontal(FALSE);
    v.SetTotal(600);
    v.SetRect(CQVTPRect(0, 0, 17, 300));
    EXPECT_EQ(v.GetFirstButtonRect(), CQVTPRect(0.5, 0.5, 16.5, 16.5));
    EXPECT_EQ(v.GetSecondButtonRect(), CQVTPRect(0.5, 283.5, 16.5, 299.5));
    EXPECT_EQ(v.GetTrackRect(), CQVTPRect(0.5, 16.5, 16.5, 283.5));

    // An empty rect hides the bar and forgets position and total.
    h.SetPos(100);
    h.SetRect(CQVTPRect());
    EXPECT_TRUE(h.GetRect().IsRectEmpty());
    EXPECT_EQ(h.GetPos(), 0.0);
    EXPECT_EQ(h.GetTotal(), 0.0);
}

TEST(VisualScrollBar, Thumb)
{
    struct Case
    {
        double track, total, pos;
        double thumbLeft, thumbRight;
    } cases[] = {
        {250, 1000, 0, 16.5, 16.5 + 62.5},         // a quarter of the content shows
        {250, 1000, 750, 266.5 - 62.5, 266.5},     // the largest position ends at the track end
        {100, 10000, 0, 16.5, 18.5},               // never shorter than 2
        {250, 500, 100, 16.5 + 50, 16.5 + 50 + 125},
    };
    for (const Case& c : cases)
    {
        Bar b(c.track, c.total, c.pos);
        EXPECT_DOUBLE_EQ(b.bar.GetTrackLength(), c.track);
        EXPECT_DOUBLE_EQ(b.bar.GetThumbRect().left, c.thumbLeft) << c.total << " " << c.pos;
        EXPECT_DOUBLE_EQ(b.bar.GetThumbRect().right, c.thumbRight) << c.total << " " << c.pos;
    }
}

TEST(VisualScrollBar, ClicksAndArrows)
{
    struct Case
    {
        double pos;
        double x;         // click point (y = 8)
        double expectPos; // after the click
        int autoRepeat;   // the owner's auto-repeat id afterwards
    } cases[] = {
        {500, 30, 250, 0},     // before the thumb: back one track length
        {100, 30, 0, 0},       // never below 0
        {0, 200, 250, 0},      // after the thumb: forward
        {700, 260, 750, 0},    // stops at total - track
        {100, 8, 96, 1001},    // first arrow: 16 x 250 / 1000 = 4 back
        {100, 280, 104, 1002}, // second arrow: 4 forward
        {0, 8, 0, 1001},       // at the start the arrow moves nothing
    };
    for (const Case& c : cases)
    {
        Bar b(250, 1000, c.pos);
        b.bar.RecalcThumb();
        EXPECT_TRUE(b.bar.OnMouseDown(CQVTPPoint(c.x, 8)));
        EXPECT_DOUBLE_EQ(b.bar.GetPos(), c.expectPos) << c.pos << " @" << c.x;
        ASSERT_EQ(b.owner.deltas.size(), 1u);
        EXPECT_DOUBLE_EQ(b.owner.deltas[0], c.expectPos - c.pos);
        EXPECT_EQ(b.owner.GetAutoRepeatID(), c.autoRepeat);
    }

    // Nothing to scroll: the click goes on to the owner.
    Bar empty(250, 0);
    EXPECT_FALSE(empty.bar.OnMouseDown(CQVTPPoint(30, 8)));
    EXPECT_TRUE(empty.owner.deltas.empty());
    // Outside the track and buttons.
    Bar b(250, 1000);
    EXPECT_FALSE(b.bar.OnMouseDown(CQVTPPoint(30, 40)));
}

TEST(VisualScrollBar, ThumbDrag)
{
    Bar b(250, 1000, 0);
    EXPECT_FALSE(b.bar.OnMouseMove(CQVTPPoint(40, 8))); // not tracking
    ASSERT_TRUE(b.bar.OnMouseDown(CQVTPPoint(20, 8)));  // on the thumb
    EXPECT_TRUE(b.bar.IsTracking());
    EXPECT_TRUE(b.bar.OnMouseMove(CQVTPPoint(30, 8))); // 10 pixels = 40 units
    EXPECT_DOUBLE_EQ(b.bar.GetPos(), 40.0);
    EXPECT_TRUE(b.bar.OnMouseMove(CQVTPPoint(500, 8))); // clamped at 750
    EXPECT_DOUBLE_EQ(b.bar.GetPos(), 750.0);
    EXPECT_TRUE(b.bar.OnMouseMove(CQVTPPoint(500, 8))); // reported also when nothing moved
    EXPECT_EQ(b.owner.deltas, std::vector<double>({40.0, 710.0, 0.0}));
    b.bar.OnMouseUp();
    EXPECT_FALSE(b.bar.IsTracking());

    // A fixed line step replaces the derived one.
    Bar s(250, 1000, 100);
    s.bar.SetStep(30);
    s.bar.ScrollLine(TRUE);
    EXPECT_DOUBLE_EQ(s.bar.GetPos(), 130.0);
}

TEST(VisualScrollBar, Drawing)
{
    Bar b(250, 1000, 0);
    RecordingManager rec;
    b.bar.OnDraw(&rec);
    const std::vector<std::string> expected = {
        "FillRectangle 0.5,0.5,282.5,16.5 type0", "DrawRectangle 0.5,0.5,282.5,16.5 w1",
        "FillRectangle 16.5,0.5,79,16.5 type0",   "DrawRectangle 16.5,0.5,79,16.5 w1",
        "FillRectangle 0.5,0.5,16.5,16.5 type0",  "DrawRectangle 0.5,0.5,16.5,16.5 w1",
        "FillGeometry geometry type0",            "FillRectangle 266.5,0.5,282.5,16.5 type0",
        "DrawRectangle 266.5,0.5,282.5,16.5 w1",  "FillGeometry geometry type0",
    };
    EXPECT_EQ(rec.log, expected);

    CQVTPVisualScrollBar hidden;
    RecordingManager none;
    hidden.OnDraw(&none);
    EXPECT_TRUE(none.log.empty());
}

TEST(VisualScrollBar, ColorTheme)
{
    CQVTPVisualScrollBarColorTheme grey;
    EXPECT_EQ((COLORREF)grey.m_brFace.GetColor(), RGB(245, 245, 245));
    EXPECT_EQ((COLORREF)grey.m_brBorder.GetColor(), RGB(128, 128, 128));
    EXPECT_EQ((COLORREF)grey.m_brButton.GetColor(), RGB(211, 211, 211));

    // A very light base keeps the face; a darker one lightens it.
    CQVTPVisualScrollBarColorTheme light(CQVTPColor(RGB(250, 250, 250)));
    EXPECT_EQ((COLORREF)light.m_brFace.GetColor(), RGB(250, 250, 250));
    CQVTPVisualScrollBarColorTheme blue(CQVTPColor(RGB(0, 0, 128)));
    const COLORREF face = blue.m_brFace.GetColor(), border = blue.m_brBorder.GetColor();
    EXPECT_GT(GetBValue(face), 128);
    EXPECT_LT(GetBValue(border), 128);
}
