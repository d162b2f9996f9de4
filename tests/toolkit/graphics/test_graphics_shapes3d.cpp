// Three-dimensional shapes read from the primitive calls they make: painter's order of
// the faces and the flat fall-backs. Expected points are worked out by hand from the
// ellipse (50, 50), radii 40 x 20 unless a case says otherwise.
#include "recording_manager.h"

#include <gtest/gtest.h>

using Log = std::vector<std::string>;

namespace {

const CQVTPColor kRed(1, 0, 0, 1);
const CQVTPColor kBlue(0, 0, 1, 1);
const CQVTPColor kWhite(1, 1, 1, 1);
const CQVTPColor kBlack(0, 0, 0, 1);
const CQVTPEllipse kE(CQVTPPoint(50, 50), 40, 20);
const CQVTPBrush kFill(kRed);                 // logged as type0
const CQVTPBrush kSide(kBlue, kWhite, 1);     // logged as type1
const CQVTPBrush kNoLine;                     // outlines are not logged

// A recorder that asks for the fine slices of the tube.
class FineRecorder : public RecordingManager
{
public:
    FineRecorder() { m_nCapabilities = CAP_FINE_SLICES; }
};

Log Tail(const Log& log, size_t n)
{
    return Log(log.end() - (std::min)(n, log.size()), log.end());
}

} // namespace

TEST(GraphicsShapes3D, WholePieIsFrontWallAndTopEllipse)
{
    // A zero sweep, an almost whole one and an exact turn are all the whole pie.
    const double cases[][2] = {{0, 360}, {10.05, 10}, {10, 10}};
    for (const auto& c : cases)
    {
        RecordingManager m;
        m.Draw3DPieSector(kE, 10, c[0], c[1], kFill, kSide, CQVTPBrush(kBlack), 0,
                          CQVTPGraphicsManager::FACE_TOP | CQVTPGraphicsManager::FACE_OUTER1);
        EXPECT_EQ(m.log, (Log{"FillGeometry path 10,50 A90,50ccw L90,60.5 A10,60.5cw Z type1",
                              "DrawGeometry path 10,50 A90,50ccw L90,60.5 A10,60.5cw Z w1",
                              "FillEllipse 50,50 40,20 type0", "DrawEllipse 50,50 40,20 w1"}))
            << c[0] << " to " << c[1];
        EXPECT_EQ(m.GetGradientBounds(), CQVTPRect());
    }

    RecordingManager narrow;
    narrow.Draw3DPieSector(kE, 10, 10, 10.05, kFill, kSide, CQVTPBrush(kBlack));
    narrow.Draw3DPieSector(CQVTPEllipse(CQVTPPoint(50, 50), 0.9, 20), 10, 0, 90, kFill, kSide, CQVTPBrush(kBlack));
    EXPECT_TRUE(narrow.log.empty());
}

TEST(GraphicsShapes3D, LowHeightFallsBackToTheFlatSector)
{
    RecordingManager flat;
    flat.Draw3DPieSector(kE, 1.5, 0, 90, kFill, kSide, kNoLine);
    EXPECT_EQ(flat.log, (Log{"FillGeometry path 50,50 L90,50 A50,30ccw Z type0"}));

    // 2 + 0.5 is above the limit: the finish wall at 90 degrees is too thin to draw; the
    // start point is the right end of the diameter, where the outer wall has no width.
    RecordingManager solid;
    solid.Draw3DPieSector(kE, 2, 0, 90, kFill, kSide, kNoLine);
    EXPECT_EQ(solid.log, (Log{"FillGeometry path 50,50 L90,50 L90,52.5 L50,52.5 Z type1",
                              "FillGeometry path 50,50 L90,50 A50,30ccw Z type0"}));
}

TEST(GraphicsShapes3D, SectorFacesInPaintersOrder)
{
    // Lower half under 180 degrees: both end walls (the higher start first), one wall
    // between the two points, the top.
    RecordingManager lower;
    lower.Draw3DPieSector(kE, 10, 200, 330, kFill, kSide, kNoLine);
    EXPECT_EQ(lower.log, (Log{"FillGeometry path 50,50 L12.4123,56.8404 L12.4123,67.3404 L50,60.5 Z type1",
                              "FillGeometry path 50,50 L84.641,60 L84.641,70.5 L50,60.5 Z type1",
                              "FillGeometry path 12.4123,67.3404 A84.641,70.5ccw L84.641,60 "
                              "A12.4123,56.8404cw Z type1",
                              "FillGeometry path 50,50 L12.4123,56.8404 A84.641,60ccw Z type0"}));

    // Upper half: no outer wall, only the end walls (the higher finish first) under the top.
    RecordingManager upper;
    upper.Draw3DPieSector(kE, 10, 30, 140, kFill, kSide, kNoLine);
    EXPECT_EQ(upper.log, (Log{"FillGeometry path 50,50 L19.3582,37.1442 L19.3582,47.6442 L50,60.5 Z type1",
                              "FillGeometry path 50,50 L84.641,40 L84.641,50.5 L50,60.5 Z type1",
                              "FillGeometry path 50,50 L84.641,40 A19.3582,37.1442ccw Z type0"}));

    // An edge at 90 degrees has no end wall; the wall piece runs from the left end of
    // the diameter to the finish point; the finish wall is higher, so it comes second.
    RecordingManager edge;
    edge.Draw3DPieSector(kE, 10, 90, 200, kFill, kSide, kNoLine);
    EXPECT_EQ(edge.log, (Log{"FillGeometry path 50,50 L12.4123,56.8404 L12.4123,67.3404 L50,60.5 Z type1",
                             "FillGeometry path 10,60.5 A12.4123,67.3404ccw L12.4123,56.8404 A10,50cw Z type1",
                             "FillGeometry path 50,50 L50,30 A12.4123,56.8404ccw Z type0"}));

    // Only the flagged faces are painted.
    RecordingManager topOnly;
    topOnly.Draw3DPieSector(kE, 10, 200, 330, kFill, kSide, kNoLine, 0, CQVTPGraphicsManager::FACE_TOP);
    EXPECT_EQ(topOnly.log, Tail(lower.log, 1));
}

TEST(GraphicsShapes3D, RingSectorPaintsItsInnerWallBeforeTheTop)
{
    RecordingManager ring;
    ring.Draw3DRingSector(kE, 0.5, 10, 30, 140, kFill, kSide, kNoLine);
    EXPECT_EQ(ring.log, (Log{"FillGeometry path 34.6791,43.5721 L19.3582,37.1442 L19.3582,47.6442 L34.6791,54.0721 Z "
                             "type1",
                             "FillGeometry path 67.3205,45 L84.641,40 L84.641,50.5 L67.3205,55.5 Z type1",
                             "FillGeometry path 67.3205,45 A34.6791,43.5721ccw L34.6791,54.0721 A67.3205,55.5cw Z "
                             "type1",
                             "DrawArcByPoints",
                             "FillGeometry path 67.3205,45 L84.641,40 A19.3582,37.1442ccw L34.6791,43.5721 "
                             "A67.3205,45cw Z type0"}));

    // The whole ring: the front wall, the back half of the hole, the ring face cut out.
    RecordingManager whole;
    whole.Draw3DRingSector(kE, 0.5, 10, 0, 360, kFill, kSide, CQVTPBrush(kBlack),
                           0, CQVTPGraphicsManager::FACE_ALL & ~(CQVTPGraphicsManager::FACE_START |
                                                                 CQVTPGraphicsManager::FACE_FINISH));
    EXPECT_EQ(whole.log, (Log{"FillGeometry path 70,50 A30,50ccwL L30,60.5 A70,60.5cwL Z type1", "DrawArcByPoints",
                              "FillGeometry path 10,50 A90,50ccw L90,60.5 A10,60.5cw Z type1",
                              "DrawGeometry path 10,50 A90,50ccw L90,60.5 A10,60.5cw Z w1", "CombineGeometry 3",
                              "FillGeometry path -1,-1 Z type0", "DrawEllipse 50,50 20,10 w1",
                              "DrawEllipse 50,50 40,20 w1"}));
}

TEST(GraphicsShapes3D, BevelBrushLightsTheTopAndTheWalls)
{
    RecordingManager m;
    m.Draw3DPieSector(kE, 10, 0, 360, CQVTPBrush(kRed, 16), CQVTPBrush(kBlue), kNoLine, 0,
                      CQVTPGraphicsManager::FACE_TOP | CQVTPGraphicsManager::FACE_OUTER1);
    // Dark-to-light on the whole top, colour-to-light on the 0.95 ellipse; the wall lit too.
    EXPECT_EQ(m.log, (Log{"FillGeometry path 10,50 A90,50ccw L90,60.5 A10,60.5cw Z type3",
                          "FillEllipse 50,50 40,20 type3", "FillEllipse 50,50 38,19 type1"}));
}

TEST(GraphicsShapes3D, TubeRing)
{
    // A round ellipse is squeezed to 40 x 30; thickness 10 gives the tube's centre line
    // 31.1111 x 20, so the rims are 37.5397 x 25 and 24.6825 x 15.
    RecordingManager whole;
    whole.Draw3DRing(CQVTPEllipse(CQVTPPoint(50, 50), 40, 40), 10, 0, 360, kFill, kSide, CQVTPBrush(kBlack));
    EXPECT_EQ(whole.log, (Log{"CombineGeometry 3", "FillGeometry path -1,-1 Z type3",
                              "DrawEllipse 50,50 37.5397,25 w1", "DrawEllipse 50,50 24.6825,15 w1"}));

    // Fine slices: one geometry per degree from 0 to 360, no rims.
    FineRecorder fine;
    fine.Draw3DRing(kE, 10, 0, 360, kFill, kSide, CQVTPBrush(kBlack));
    EXPECT_EQ(fine.Calls("FillGeometry").size(), 361u);
    EXPECT_EQ(fine.log.size(), 361u);

    // A sector: the surface, then each end face with its edge arc.
    RecordingManager sector;
    sector.Draw3DRing(kE, 10, 30, 150, kFill, kSide, CQVTPBrush(kBlack));
    Log words;
    for (const std::string& s : sector.log)
        words.push_back(s.substr(0, s.find(' ')) + (s.size() > 5 && s.substr(s.size() - 5) == "type4" ? "4" : ""));
    EXPECT_EQ(words, (Log{"FillGeometry", "FillEllipse4", "DrawEllipse", "DrawArcByPoints", "FillEllipse4",
                          "DrawEllipse", "DrawArcByPoints"}));

    FineRecorder fineSector;
    fineSector.Draw3DRing(kE, 10, 30, 150, kFill, kSide, CQVTPBrush(kBlack), 0, CQVTPGraphicsManager::FACE_OUTER1);
    EXPECT_EQ(fineSector.Calls("FillGeometry").size(), 120u);

    // Thin: the flat ring sector at half the radius.
    RecordingManager thin;
    thin.Draw3DRing(kE, 2, 0, 90, kFill, kSide, kNoLine);
    EXPECT_EQ(thin.log, (Log{"FillGeometry path 70,50 L90,50 A50,30ccw L50,40 A70,50cw Z type0"}));
}

TEST(GraphicsShapes3D, FunnelSliceWithRim)
{
    // Depth 1 moves the top to 0.5 and the bottom to 99.5; the body's sides meet the neck
    // (half-width 10) at 59.9 and the slice to 29.7 has half-widths 50 and 30.
    RecordingManager m;
    m.Draw3DFunnel(CQVTPRect(0, 0, 100, 100), 1, 40, 20, kFill, kNoLine, 0, 30, FALSE, CQVTPBrush());
    EXPECT_EQ(m.log, (Log{"FillGeometry path 80,30.2 A20,30.2cw L0,0.5 A100,0.5ccw Z type0",
                          "FillEllipse 50,1.5 50,5 type0"}));

    RecordingManager rim;
    rim.Draw3DFunnel(CQVTPRect(0, 0, 100, 100), 1, 40, 20, kFill, kNoLine, 0, 30, FALSE, kSide);
    EXPECT_EQ(rim.log.back(), "FillEllipse 50,1.5 50,5 type1");

    RecordingManager flat;
    flat.Draw3DFunnel(CQVTPRect(0, 0, 100, 100), 0, 40, 20, kFill, kNoLine, 0, 30, FALSE, kSide);
    EXPECT_EQ(flat.log, (Log{"FillGeometry path 100,0 L80,30 L20,30 L0,0 Z type0"}));
}

TEST(GraphicsShapes3D, PyramidDepthSlicesAndHiddenEdges)
{
    RecordingManager four;
    four.Draw3DPyramid(CQVTPRect(0, 0, 100, 100), 4, kFill, CQVTPBrush(), kNoLine, 0, 0, -1, FALSE, CQVTPBrush());
    EXPECT_EQ(four.log, (Log{"FillGeometry path 50,0 L0,100 L100,100 Z type0"}));

    RecordingManager five;
    five.Draw3DPyramid(CQVTPRect(0, 0, 100, 100), 5, kFill, CQVTPBrush(), kNoLine, 0, 0, -1, FALSE, CQVTPBrush());
    EXPECT_EQ(five.log, (Log{"FillGeometry path 50,0 L5,92.5 L95,92.5 Z type0"}));

    // Base 5..105 at y 105; the cut at 21 is a fifth of the way: half-width 10, depth 1.
    const CQVTPBrush top(kRed, kWhite, 2);
    RecordingManager slice;
    slice.Draw3DPyramid(CQVTPRect(0, 0, 110, 110), 5, kFill, kSide, kNoLine, 0, 21, -1, FALSE, top);
    EXPECT_EQ(slice.log, (Log{"FillGeometry path 55,21 L45,20.5 L5,102.5 L55,105 Z type0",
                              "FillGeometry path 55,21 L65,20.5 L105,102.5 L55,105 Z type1",
                              "FillGeometry path 55,20 L45,20.5 L55,21 L65,20.5 Z type2"}));

    // A translucent slice shows the three hidden edges from the back corner of the base.
    RecordingManager glass;
    glass.Draw3DPyramid(CQVTPRect(0, 0, 110, 110), 5, CQVTPBrush(kRed, 0.5), kSide, CQVTPBrush(kBlack), 0, 21, -1,
                        FALSE, top);
    EXPECT_EQ(Tail(glass.log, 3), (Log{"DrawLine 55,100 5,102.5 w1", "DrawLine 55,100 105,102.5 w1",
                                       "DrawLine 55,100 55,20 w1"}));

    // The cone's apex slice: one outline down the left side and along the front of the base.
    RecordingManager cone;
    cone.Draw3DPyramid(CQVTPRect(0, 0, 110, 110), 5, kFill, CQVTPBrush(), kNoLine, 0, 0, -1, TRUE, CQVTPBrush());
    EXPECT_EQ(cone.log, (Log{"FillGeometry path 55,0 L5,102.5 A105,102.5ccw Z type0"}));
}
