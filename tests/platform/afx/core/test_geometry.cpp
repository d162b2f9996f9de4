// CPoint, CSize and CRect.
#include "afx.h"

#include <gtest/gtest.h>

namespace
{
::testing::AssertionResult Same(const CRect& expected, const CRect& actual)
{
    // Returning an AssertionResult lets a failed check print both rectangles edge by edge, where a
    // bare bool would only report false.
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected (" << expected.left << "," << expected.top << "," << expected.right << ","
           << expected.bottom << ") got (" << actual.left << "," << actual.top << "," << actual.right
           << "," << actual.bottom << ")";
}
}

TEST(Geometry, RectOperations)
{
    // The rectangle is 40 wide and 60 high. It is const and the lambdas edit copies, so no row can
    // disturb another.
    const CRect r(10, 20, 50, 80);
    // InflateRect(2, 3) moves opposite edges apart, giving 10-2, 20-3, 50+2, 80+3; with four
    // arguments each edge has its own amount. SubtractRect cuts only when the other rectangle
    // spans the full height or width: (30, 0, 60, 100) covers r from top to bottom and leaves 10
    // to 30, while (20, 30, 30, 40) lies inside and leaves r whole.
    const struct { const char* name; CRect actual; CRect expected; } cases[] = {
        {"inflate", [&] { CRect x(r); x.InflateRect(2, 3); return x; }(), CRect(8, 17, 52, 83)},
        {"inflate4", [&] { CRect x(r); x.InflateRect(1, 2, 3, 4); return x; }(), CRect(9, 18, 53, 84)},
        {"deflate", [&] { CRect x(r); x.DeflateRect(CSize(5, 5)); return x; }(), CRect(15, 25, 45, 75)},
        {"offset", [&] { CRect x(r); x.OffsetRect(-10, 5); return x; }(), CRect(0, 25, 40, 85)},
        {"moveXY", [&] { CRect x(r); x.MoveToXY(0, 0); return x; }(), CRect(0, 0, 40, 60)},
        {"moveY", [&] { CRect x(r); x.MoveToY(100); return x; }(), CRect(10, 100, 50, 160)},
        {"normalize", [] { CRect x(50, 80, 10, 20); x.NormalizeRect(); return x; }(), CRect(10, 20, 50, 80)},
        {"intersect", r & CRect(40, 70, 100, 100), CRect(40, 70, 50, 80)},
        {"disjoint", r & CRect(60, 0, 70, 10), CRect(0, 0, 0, 0)},
        {"union", r | CRect(0, 0, 5, 5), CRect(0, 0, 50, 80)},
        {"union empty", r | CRect(), r},
        {"subtract", [&] { CRect x; x.SubtractRect(r, CRect(30, 0, 60, 100)); return x; }(), CRect(10, 20, 30, 80)},
        {"subtract partial", [&] { CRect x; x.SubtractRect(r, CRect(20, 30, 30, 40)); return x; }(), r},
        {"plus point", r + CPoint(1, 1), CRect(11, 21, 51, 81)},
        {"minus size", r - CSize(10, 20), CRect(0, 0, 40, 60)},
        {"plus rect", r + CRect(1, 2, 3, 4), CRect(9, 18, 53, 84)},
        {"minus rect", r - CRect(1, 2, 3, 4), CRect(11, 22, 47, 76)},
        {"and-assign", [&] { CRect x(r); x &= CRect(0, 0, 20, 30); return x; }(), CRect(10, 20, 20, 30)},
        {"or-assign", [&] { CRect x(r); x |= CRect(0, 0, 1, 1); return x; }(), CRect(0, 0, 50, 80)},
        {"point+size", CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Same(c.expected, c.actual)) << c.name;
}

TEST(Geometry, RectQueries)
{
    CRect r(10, 20, 50, 80);
    EXPECT_EQ(40, r.Width());
    EXPECT_EQ(60, r.Height());
    EXPECT_EQ(CSize(40, 60), r.Size());
    // The midpoint of each axis: (10+50)/2 is 30 and (20+80)/2 is 50.
    EXPECT_EQ(CPoint(30, 50), r.CenterPoint());
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(50, 80)));  // right and bottom are outside
    EXPECT_FALSE(r.IsRectEmpty());
    // No width is enough to be empty, even with a height of 4. Being null is stricter and needs
    // all four edges to be zero.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(r.EqualRect(CRect(10, 20, 50, 80)));
    EXPECT_TRUE(r != CRect());

    // The corners are live references into the rectangle.
    r.TopLeft() = CPoint(0, 0);
    // The corner goes from (50, 80) to (51, 81) in place; if BottomRight returned a copy, r would
    // keep its old edges.
    r.BottomRight() += CSize(1, 1);
    EXPECT_TRUE(Same(CRect(0, 0, 51, 81), r));

    // Passes where the platform wants a RECT*.
    CRect clipped;
    // The overlap is one unit square and exists only because the corner was moved to (51, 81)
    // above.
    EXPECT_TRUE(::IntersectRect(clipped, r, CRect(50, 80, 60, 90)));
    EXPECT_TRUE(Same(CRect(50, 80, 51, 81), clipped));
}

TEST(Geometry, PointAndSize)
{
    CPoint p(3, 4);
    // The steps run (3, 4) to (4, 5) to (2, 3), first with a size and then with a point as the
    // operand.
    p += CSize(1, 1);
    p -= CPoint(2, 2);
    EXPECT_EQ(CPoint(2, 3), p);
    EXPECT_EQ(CSize(1, 2), CPoint(4, 6) - CPoint(3, 4));
    EXPECT_EQ(CPoint(-2, -3), -p);
    // MAKELPARAM packs two 16-bit words, so -5 travels as 0xFFFB and must be sign-extended when
    // unpacked, or x would come out as 65531.
    EXPECT_EQ(CPoint(-5, 7), CPoint(MAKELPARAM(-5, 7)));
    EXPECT_EQ(CSize(5, 7), CSize(2, 3) + CSize(3, 4));
    EXPECT_TRUE(CSize(1, 1) != CSize(1, 2));
}
