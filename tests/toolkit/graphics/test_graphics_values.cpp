// Value types of the graphics layer and their geometry routines, against hand-computed values.
#include "QVTPGraphicsTypes.h"
#include "QVTPPlannerView.h"
#include "QVTPTagManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks colours, rectangles, points and angle and line routines by feeding them literal inputs
// and comparing the results with values worked out by hand. Routines with many cases are driven
// from a local table and a loop, and the failure message prints the inputs so that a bad row can
// be found. Results are compared exactly where the stored bits or the truncation matter, and with
// a tolerance where trigonometry or square roots come in. The colour-name table is the one piece
// of state that outlives a test, so the test that changes it holds a scope object.
const double kPi = 3.141592653589793;

// Empties the colour-name table for one test and restores it afterwards.
class ColorNamesScope
{
public:
    // Copies each entry into m_saved before emptying the table. GetNextAssoc advances pos and sets
    // it to NULL after the last entry; an empty table gives NULL at once and the loop is skipped.
    ColorNamesScope()
    {
        POSITION pos = QVTPColorNameMap().GetStartPosition();
        while (pos != NULL)
        {
            COLORREF key;
            CString value;
            QVTPColorNameMap().GetNextAssoc(pos, key, value);
            m_saved.SetAt(key, value);
        }
        QVTPColorNameMap().RemoveAll();
    }
    // Clears first, so that names added by the test do not survive beside the restored ones. As a
    // destructor it also runs when a failed assertion leaves the test early.
    ~ColorNamesScope()
    {
        QVTPColorNameMap().RemoveAll();
        POSITION pos = m_saved.GetStartPosition();
        while (pos != NULL)
        {
            COLORREF key;
            CString value;
            m_saved.GetNextAssoc(pos, key, value);
            QVTPColorNameMap().SetAt(key, value);
        }
    }

private:
    CMap<COLORREF, COLORREF, CString, LPCTSTR> m_saved;
};

} // namespace

TEST(GraphicsColor, ConvertsToColorrefRoundingHalvesUpAndClamping)
{
    struct Case
    {
        CQVTPColor color;
        COLORREF expected;
    } cases[] = {
        {CQVTPColor(0.5, 0.5, 0.5, 1), RGB(128, 128, 128)}, // 127.5 rounds up
        {CQVTPColor(1.2, -0.1, 0, 1), RGB(255, 0, 0)},
        {CQVTPColor(0.2, 0.4, 0.6, 0.0), RGB(51, 102, 153)}, // alpha dropped
        {CQVTPColor(0.001, 0.998, 0, 1), RGB(0, 254, 0)},    // 0.255 -> 0, 254.49 -> 254
    };
    for (const Case& c : cases)
        EXPECT_EQ((COLORREF)c.color, c.expected) << c.color.r << "," << c.color.g << "," << c.color.b;
}

TEST(GraphicsColor, LightnessChangesStoreSinglePrecisionBytesAndTurnOpaque)
{
    // Grey keeps its bytes at ratio 0: the stored channel is 128 / 255 in single precision.
    CQVTPColor grey(0.5, 0.5, 0.5, 0.3);
    grey.MakeLighter(0.0);
    // Exact on purpose: 0.5 becomes byte 128, and 128.0f / 255.0f widened to double differs from
    // 128.0 / 255.0 by about 3e-8. Arithmetic done in double would fail here.
    EXPECT_EQ(grey.r, (double)(128.0f / 255.0f));
    EXPECT_NEAR(grey.r, 0.501960813999176, 1e-15);
    EXPECT_NE(grey.r, 128.0 / 255.0);
    EXPECT_EQ(grey.a, 1.0);

    // An empty colour must stay empty through all three changes, not turn into an opaque black.
    CQVTPColor empty;
    empty.MakeDarker(0.5);
    empty.MakeLighter(0.5);
    empty.MakePale(0.9);
    EXPECT_TRUE(empty.IsEmpty());

    CQVTPColor red(1, 0, 0, 0.3);
    red.MakeDarker(0.2);
    EXPECT_EQ(red.a, 1.0);
    EXPECT_LT(red.r, 1.0); // darker

    // A negative ratio turns into the other direction.
    CQVTPColor a(0.2, 0.4, 0.6, 1), b(0.2, 0.4, 0.6, 1);
    a.MakeDarker(-0.3);
    b.MakeLighter(0.3);
    EXPECT_EQ(a, b);

    EXPECT_FALSE(CQVTPColor().IsLight());
    EXPECT_TRUE(CQVTPColor(1, 1, 1, 1).IsVeryLight());
    EXPECT_FALSE(CQVTPColor(0.1, 0.1, 0.1, 1).IsLight());
}

TEST(GraphicsColor, ToStringNamesBytesAndOpacity)
{
    // Must come before the first ToString: an existing name for red would replace the byte text
    // expected below.
    ColorNamesScope scope;
    EXPECT_EQ(CQVTPColor(0, 0, 0, 0).ToString(), CString(""));
    // Zero alpha alone does not give the empty string; with a non-zero channel the text is the
    // word Empty.
    EXPECT_EQ(CQVTPColor(1, 0, 0, 0).ToString(), CString("Empty"));
    EXPECT_EQ(CQVTPColor(1, 0, 0, 0.5).ToString(), CString("r:ff, g:00, b:00 ,a: 50%"));
    // The bytes are truncated, not rounded as in the conversion.
    EXPECT_EQ(CQVTPColor(0.999, 0, 0, 1).ToString(), CString("r:fe, g:00, b:00"));

    QVTPColorNameMap().SetAt(RGB(255, 0, 0), _T("Red"));
    EXPECT_EQ(CQVTPColor(1, 0, 0, 1).ToString(), CString("Red"));
    // The name replaces only the bytes, and the opacity is still appended. It is truncated too:
    // 25.7 gives 25%.
    EXPECT_EQ(CQVTPColor(1, 0, 0, 0.257).ToString(), CString("Red ,a: 25%"));
}

TEST(GraphicsRect, IntersectPointAndConversion)
{
    CQVTPRect a(0, 0, 10, 10);
    a.IntersectRect(CQVTPRect(5, 5, 20, 20));
    EXPECT_EQ(a, CQVTPRect(5, 5, 10, 10));

    CQVTPRect touching(0, 0, 10, 10);
    touching.IntersectRect(CQVTPRect(10, 0, 20, 10)); // shares only an edge
    // The overlap would be (10, 0, 10, 10); with zero width it collapses to the default rectangle
    // instead of keeping its position.
    EXPECT_EQ(touching, CQVTPRect());

    const CQVTPRect r(0, 0, 10, 10);
    // The right and bottom edges count as inside, unlike in CRect::PtInRect.
    EXPECT_TRUE(r.PtInRect(CQVTPPoint(10, 10)));
    EXPECT_TRUE(r.PtInRect(CQVTPPoint(0, 5)));
    EXPECT_FALSE(r.PtInRect(CQVTPPoint(10.01, 5)));

    // Coordinates are truncated toward zero, so -1.7 gives -1, where rounding down would give -2.
    EXPECT_EQ((CRect)CQVTPRect(-1.7, 0.9, 2.9, 3.5), CRect(-1, 0, 2, 3));
    EXPECT_FALSE(CQVTPRect(10, 0, 5, 5).IsRectEmpty()); // negative width is not empty
    EXPECT_TRUE(CQVTPRect(3, 0, 3, 5).IsRectEmpty());
    EXPECT_EQ(CQVTPRect(10, 0, 5, 5).Width(), -5.0);      // never normalised

    EXPECT_TRUE(CQVTPSize(0, 5).IsEmpty());
    EXPECT_FALSE(CQVTPSize(1, 5).IsEmpty());
    // IsPlaneDifferent ignores z, while operator != compares it.
    EXPECT_FALSE(CQVTPPoint(1, 2, 3).IsPlaneDifferent(CQVTPPoint(1, 2, 0)));
    EXPECT_TRUE(CQVTPPoint(1, 2, 3) != CQVTPPoint(1, 2, 0));
    EXPECT_EQ(CQVTPPoint(CPoint(4, 5)).z, 0.0);
}

TEST(GraphicsPoints, BoundsRectStoredOrComputed)
{
    CQVTPPointsArray points;
    EXPECT_EQ(points.GetBoundsRect(), CQVTPRect());
    points.Add(CQVTPPoint(3, -2));
    points.Add(CQVTPPoint(-1, 7));
    points.Add(CQVTPPoint(5, 4));
    EXPECT_EQ(points.GetBoundsRect(), CQVTPRect(-1, -2, 5, 7));
    points.SetBoundsRect(CQVTPRect(0, 0, 100, 0));
    // A stored rectangle wins over the points, even with zero height and though it does not
    // enclose them.
    EXPECT_EQ(points.GetBoundsRect(), CQVTPRect(0, 0, 100, 0));
}

TEST(GraphicsMath, NormalizeAngles)
{
    const struct
    {
        // Results lie from 0 up to but not including 360, so 720 gives 0. Several turns may be
        // needed: -725 + 3 * 360 = 355.
        double in, out;
    } degrees[] = {{-45, 315}, {720, 0}, {-360, 0}, {370, 10}, {359.5, 359.5}, {-725, 355}};
    for (const auto& c : degrees)
        EXPECT_DOUBLE_EQ(NormalizeAngleDegrees(c.in), c.out) << c.in;
    EXPECT_DOUBLE_EQ(NormalizeAngleRadians(-kPi / 2), 1.5 * kPi);
    EXPECT_DOUBLE_EQ(NormalizeAngleRadians(5 * kPi), kPi);
}

TEST(GraphicsMath, SweepWithin)
{
    const struct
    {
        // The clockwise sweep is s - f brought into one turn, the other way f - s. So 10 to 10.05
        // clockwise is -0.05, hence 359.95, far over the limit of 0.1.
        double s, f;
        BOOL cw;
        BOOL expected;
    } cases[] = {
        {0, 360, TRUE, TRUE},       // a whole turn
        {30, 30, TRUE, TRUE},       // equal angles
        {225, -45, TRUE, FALSE},    // sweep 270
        {10.05, 10, TRUE, TRUE},    // clockwise sweep 0.05
        {10, 10.05, TRUE, FALSE},   // clockwise the long way: 359.95
        {10, 10.05, FALSE, TRUE},   // counter-clockwise 0.05
        {-350, 10, TRUE, TRUE},     // the same direction a whole turn apart
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSweepWithin(c.s, c.f, c.cw, 0.1), c.expected) << c.s << " " << c.f << " " << c.cw;
}

TEST(GraphicsMath, RotateSize)
{
    CQVTPSize size(10, 4);
    RotateSize(0, size);
    EXPECT_EQ(size, CQVTPSize(10, 4));
    // Works on the size in place, still 10 by 4 after the zero turn. The result matches the box
    // around the turned rectangle: at 45 degrees a 10 by 10 square needs 10 * 0.7071 + 10 * 0.7071
    // = 14.142.
    RotateSize(90, size);
    EXPECT_NEAR(size.cx, 4, 1e-12);
    EXPECT_NEAR(size.cy, 10, 1e-12);
    CQVTPSize square(10, 10);
    RotateSize(45, square);
    EXPECT_NEAR(square.cx, 10 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(square.cy, 10 * std::sqrt(2.0), 1e-12);
}

TEST(GraphicsMath, HitTestLine)
{
    const CQVTPPoint o(0, 0);
    const struct
    {
        CQVTPPoint a, b, p;
        double tol;
        // 0 is a miss, 1 a hit on the segment, 2 and 3 a hit on the line's extension past a or
        // past b. The tolerance is inclusive: distance 5 with tolerance 5 hits.
        int expected;
    } cases[] = {
        {o, o, CQVTPPoint(3, 4), 5, 1},                      // zero length: distance 5
        {o, o, CQVTPPoint(3, 4), 4.9, 0},
        {o, CQVTPPoint(10, 0), CQVTPPoint(5, 0.5), 1, 1},    // on the segment
        {o, CQVTPPoint(10, 0), CQVTPPoint(12, 0), 1, 3},     // beyond the second end
        {o, CQVTPPoint(10, 0), CQVTPPoint(-3, 0), 1, 2},     // beyond the first end
        {o, CQVTPPoint(10, 0), CQVTPPoint(5, 3), 1, 0},
        {o, CQVTPPoint(0, 10), CQVTPPoint(0.5, 5), 1, 1},    // nearly vertical band
        {o, CQVTPPoint(0, 10), CQVTPPoint(0, 15), 1, 0},     // vertical: no line test past the ends
        {o, CQVTPPoint(10, 10), CQVTPPoint(5, 5.5), 1, 1},   // diagonal
        {o, CQVTPPoint(10, 10), CQVTPPoint(20, 20), 1, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitTestLine(c.a, c.b, c.p, c.tol), c.expected) << c.p.x << "," << c.p.y;
}

TEST(GraphicsMath, RoundHalfUp)
{
    const struct
    {
        double in;
        // Matches floor(in + 0.5): -1.5 gives -1 and -2.6 gives floor(-2.1) = -3. std::round would
        // turn -0.5 into -1, and a plain cast after adding 0.5 would turn -2.6 into -2.
        int out;
    } cases[] = {{2.5, 3}, {2.4, 2}, {2.6, 3}, {0.49999, 0}, {-0.5, 0}, {-1.5, -1}, {-2.6, -3}, {1.5, 2}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CQVTPPlannerView::RoundHalfUp(c.in), c.out) << c.in;
}

TEST(GraphicsPoints, ReadFromTaggedText)
{
    // Starts at 9 in each coordinate so that the next check proves z is reset to 0 when the text
    // has none. The tags may come in either order.
    CQVTPPoint pt(9, 9, 9);
    EXPECT_TRUE(CQVTPTagManager::PointFromText(_T("<Y>-2</Y><X>1.5</X>"), pt));
    EXPECT_EQ(pt, CQVTPPoint(1.5, -2, 0));
    EXPECT_TRUE(CQVTPTagManager::PointFromText(_T("3.25, 4"), pt));
    EXPECT_EQ(pt, CQVTPPoint(3.25, 4, 0));
    EXPECT_FALSE(CQVTPTagManager::PointFromText(_T("5"), pt));
    EXPECT_EQ(pt, CQVTPPoint(3.25, 4, 0)); // unchanged on bad input

    CQVTPTagManager tm(_T("<CENTER>10, 20.5</CENTER>"));
    CQVTPPoint centre;
    EXPECT_TRUE(tm.GetPointElement(_T("CENTER"), centre));
    EXPECT_EQ(centre, CQVTPPoint(10, 20.5, 0));
}
