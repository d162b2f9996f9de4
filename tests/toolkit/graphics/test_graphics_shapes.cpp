// Shared shapes of the drawing interface, read from the primitive calls they make.
#include "recording_manager.h"

#include <gtest/gtest.h>

using Log = std::vector<std::string>;

namespace {

const CQVTPColor kRed(1, 0, 0, 1);
const CQVTPColor kBlack(0, 0, 0, 1);

} // namespace

// The fill is one closed path, but the edges are separate lines, the last running back to the
// first point.
TEST(GraphicsShapes, PolygonFillsAndClosesItsEdges)
{
    RecordingManager m;
    CQVTPPointsArray points;
    points.Add(CQVTPPoint(0, 0));
    points.Add(CQVTPPoint(10, 0));
    points.Add(CQVTPPoint(5, 8));
    m.DrawPolygon(points, CQVTPBrush(kRed), CQVTPBrush(kBlack));
    EXPECT_EQ(m.log, (Log{"FillGeometry path 0,0 L10,0 L5,8 Z type0", "DrawLine 0,0 10,0 w1", "DrawLine 10,0 5,8 w1",
                          "DrawLine 5,8 0,0 w1"}));

    RecordingManager few;
    // Two points are no polygon: neither a fill nor a single edge is drawn.
    points.RemoveAt(2);
    few.DrawPolygon(points, CQVTPBrush(kRed), CQVTPBrush(kBlack));
    EXPECT_TRUE(few.log.empty());
}

TEST(GraphicsShapes, BeveledRectangleRings)
{
    RecordingManager m;
    // The face is inset by the depth of 3, then rings one unit wide follow from the inside out. In
    // each ring the top and bottom strips take the full width and the sides are a unit shorter at
    // both ends, so no corner is painted twice.
    m.DrawBeveledRectangle(CQVTPRect(0, 0, 100, 30), CQVTPBrush(kRed), 3, FALSE);
    EXPECT_EQ(m.log, (Log{
                          "FillRectangle 3,3,97,27 type1",
                          "FillRectangle 2,2,98,3 type0", "FillRectangle 2,27,98,28 type0",
                          "FillRectangle 2,3,3,27 type1", "FillRectangle 97,3,98,27 type1",
                          "FillRectangle 1,1,99,2 type0", "FillRectangle 1,28,99,29 type0",
                          "FillRectangle 1,2,2,28 type1", "FillRectangle 98,2,99,28 type1",
                          "FillRectangle 0,0,100,1 type0", "FillRectangle 0,29,100,30 type0",
                          "FillRectangle 0,1,1,29 type1", "FillRectangle 99,1,100,29 type1",
                      }));

    RecordingManager bordered;
    // Fills use whole coordinates, so 0.9 becomes 0 and 100.5 becomes 100, while the border keeps
    // the exact rectangle. The border takes the place of the outermost ring: 1 face + 2 x 4 strips
    // + 1 border = 10 calls.
    bordered.DrawBeveledRectangle(CQVTPRect(0.9, 0, 100.5, 30), CQVTPBrush(kRed), 3, TRUE);
    ASSERT_EQ(bordered.log.size(), 10u); // face, two rings, border
    EXPECT_EQ(bordered.log.front(), "FillRectangle 3,3,97,27 type1");
    EXPECT_EQ(bordered.log.back(), "DrawRectangle 0.9,0,100.5,30 w1");

    RecordingManager empty;
    empty.DrawBeveledRectangle(CQVTPRect(0, 0, 100, 30), CQVTPBrush(), 3, FALSE);
    EXPECT_TRUE(empty.log.empty());
}

TEST(GraphicsShapes, RingAndPieSectors)
{
    const CQVTPEllipse e(CQVTPPoint(50, 50), 40, 20);
    RecordingManager ring;
    // The ratio 0.5 makes the hole 20 x 10. A full turn has no end edges, so the outline is two
    // plain ellipses.
    ring.DrawRingSector(e, 0.5, 0, 360, CQVTPBrush(kRed), CQVTPBrush(kBlack));
    EXPECT_EQ(ring.log, (Log{"CombineGeometry 3", "FillGeometry path -1,-1 Z type0", "DrawEllipse 50,50 20,10 w1",
                             "DrawEllipse 50,50 40,20 w1"}));

    RecordingManager quarter;
    // Angles run counterclockwise from the right end, and y grows downwards, so 90 degrees is the
    // top point 50,30. The inner arc runs back clockwise to close the sector.
    quarter.DrawRingSector(e, 0.5, 0, 90, CQVTPBrush(kRed), CQVTPBrush(kBlack));
    EXPECT_EQ(quarter.log, (Log{"FillGeometry path 70,50 L90,50 A50,30ccw L50,40 A70,50cw Z type0",
                                "DrawGeometry path 70,50 L90,50 A50,30ccw L50,40 A70,50cw Z w1"}));
    EXPECT_EQ(quarter.GetGradientBounds(), CQVTPRect()); // cleared after the sector

    RecordingManager pie;
    // The offset of 10 pushes the sector out along its middle angle. At 45 degrees that is 7.0711
    // on each axis, which moves the centre from 50,50 to 57.0711,42.9289.
    pie.DrawPieSector(e, 0, 90, CQVTPBrush(kRed), CQVTPBrush(), 10);
    ASSERT_EQ(pie.log.size(), 1u);
    EXPECT_EQ(pie.log[0], "FillGeometry path 57.0711,42.9289 L97.0711,42.9289 A57.0711,22.9289ccw Z type0");

    RecordingManager full;
    // From 10.05 round to 10 is a sweep of 359.95 degrees, near enough to a whole turn to become
    // an ellipse with no radius lines.
    full.DrawPieSector(e, 10.05, 10, CQVTPBrush(kRed), CQVTPBrush(kBlack));
    EXPECT_EQ(full.log, (Log{"FillEllipse 50,50 40,20 type0", "DrawEllipse 50,50 40,20 w1"}));

    RecordingManager nothing;
    // A sweep of 0.05 degrees is too narrow to draw; in the next call the radius of 0.5 is too
    // small.
    nothing.DrawPieSector(e, 10, 10.05, CQVTPBrush(kRed), CQVTPBrush(kBlack));
    nothing.DrawPieSector(CQVTPEllipse(CQVTPPoint(5, 5), 0.5, 10), 0, 90, CQVTPBrush(kRed), CQVTPBrush(kBlack));
    EXPECT_TRUE(nothing.log.empty());

    // A bevel brush fills the sector in two tones through the bevel fill.
    RecordingManager bevel;
    // The integer 16 is taken as a gradient type; a double in its place would be an opacity.
    bevel.DrawPieSector(e, 0, 90, CQVTPBrush(kRed, 16), CQVTPBrush());
    ASSERT_EQ(bevel.log.size(), 2u);
    EXPECT_EQ(bevel.log[0].substr(bevel.log[0].size() - 5), "type3");
    // The lighter tone fills a sector whose radii are both 1.4 smaller: 40 becomes 38.6, ending at
    // 88.6, and 20 becomes 18.6, ending at 31.4.
    EXPECT_EQ(bevel.log[1], "FillGeometry path 50,50 L88.6,50 A50,31.4ccw Z type1");
}

TEST(GraphicsShapes, CheckBoxAndRadioButton)
{
    RecordingManager box;
    // The box is the largest centred square, so 30 x 20 gives side 20 from x 5 to 25. State 1 adds
    // the tick between the fill and the frame.
    box.DrawCheckBox(CQVTPRect(0, 0, 30, 20), 1, kRed, CQVTPBrush(kBlack));
    EXPECT_EQ(box.log, (Log{"FillRectangle 5,0,25,20 type0", "DrawLines 10,10 15,15 20,5 w2 cap2 join2",
                            "DrawRectangle 5,0,25,20 w2"}));

    RecordingManager third;
    // State 2 has no tick, and the empty brush leaves out the fill, so only the frame remains.
    third.DrawCheckBox(CQVTPRect(0, 0, 30, 20), 2, kRed, CQVTPBrush());
    EXPECT_EQ(third.log, (Log{"DrawRectangle 5,0,25,20 w2"}));

    RecordingManager tiny;
    // One side below the limit is enough to draw nothing, whether it is the width or the height.
    tiny.DrawCheckBox(CQVTPRect(0, 0, 3.9, 10), 1, kRed, CQVTPBrush(kBlack));
    tiny.DrawRadioButton(CQVTPRect(0, 0, 10, 3.9), TRUE, kRed, CQVTPBrush(kBlack));
    EXPECT_TRUE(tiny.log.empty());

    RecordingManager radio;
    // The dot has 0.6 of the radius, 12 of 20. The line is a tenth of the side, 4 of 40, as with
    // the check box's 2 of 20.
    radio.DrawRadioButton(CQVTPRect(0, 0, 40, 40), TRUE, kRed, CQVTPBrush());
    EXPECT_EQ(radio.log, (Log{"FillEllipse 20,20 12,12 type0", "DrawEllipse 20,20 20,20 w4"}));
}

TEST(GraphicsShapes, ArrowHeadQuadAndBevelFill)
{
    RecordingManager arrow;
    // The tip sits on the second point and the base lies beyond it, away from the first. The 30
    // degrees are measured from the axis to one side, so half-width 4 gives a length of 4 / tan 30
    // = 6.9282.
    arrow.DrawArrowHead(CQVTPPoint(0, 0), CQVTPPoint(10, 0), 4, CQVTPBrush(kRed), CQVTPBrush(), 30, 0);
    EXPECT_EQ(arrow.log, (Log{"FillGeometry path 10,0 L16.9282,-4 L16.9282,4 Z type0"}));

    RecordingManager shifted;
    // The last argument moves the whole head along the line without changing its shape; here 2
    // moves it by 4.
    shifted.DrawArrowHead(CQVTPPoint(0, 0), CQVTPPoint(10, 0), 4, CQVTPBrush(kRed), CQVTPBrush(), 30, 2);
    EXPECT_EQ(shifted.log, (Log{"FillGeometry path 14,0 L20.9282,-4 L20.9282,4 Z type0"}));

    RecordingManager quad;
    quad.DrawQuad(CQVTPPoint(0, 0), CQVTPPoint(4, 0), CQVTPPoint(4, 4), CQVTPPoint(0, 4), CQVTPBrush(),
                  CQVTPBrush(kBlack), 2.0);
    EXPECT_EQ(quad.log, (Log{"DrawLine 0,0 4,0 w2", "DrawLine 4,0 4,4 w2", "DrawLine 4,4 0,4 w2",
                             "DrawLine 0,4 0,0 w2"}));

    RecordingManager bevel;
    CQVTPEllipseGeometry outer(CQVTPEllipse(CQVTPPoint(5, 5), 5, 5)), inner(CQVTPEllipse(CQVTPPoint(5, 5), 3, 3));
    // The outer geometry gets the first tone and the inner one the second, in that order, so the
    // inner tone is not covered.
    bevel.FillBeveledGeometry(CQVTPBrush(kRed, 0.5), outer, inner);
    EXPECT_EQ(bevel.log, (Log{"FillGeometry geometry type3", "FillGeometry geometry type1"}));

    CQVTPColor dark, light;
    // A mid grey must give one tone darker than itself and one close to white.
    EXPECT_EQ(CQVTPGraphicsManager::GetBevelColors(CQVTPColor(0.5, 0.5, 0.5, 1), dark, light), 3.0);
    EXPECT_LT(dark.r, 0.5);
    EXPECT_GT(light.r, 0.9);
}

TEST(GraphicsShapes, FlatFunnelAndPyramid)
{
    RecordingManager funnel;
    // The neck is 40 high and 20 wide, and the slice from 0 to 100 takes in the full height.
    funnel.DrawFunnel(CQVTPRect(0, 0, 100, 100), 40, 20, CQVTPBrush(kRed), CQVTPBrush(), 0, 100);
    // From the full width at the top to the neck (half-width 10) at y 60, then the neck.
    EXPECT_EQ(funnel.log, (Log{"FillGeometry path 100,0 L60,60 L60,100 L40,100 L40,60 L0,0 Z type0"}));

    RecordingManager pyramid;
    // The apex is centred on the top edge and the base spans the full width.
    pyramid.DrawPyramid(CQVTPRect(0, 0, 100, 50), CQVTPBrush(kRed), CQVTPBrush());
    EXPECT_EQ(pyramid.log, (Log{"FillGeometry path 50,0 L0,50 L100,50 Z type0"}));
}
