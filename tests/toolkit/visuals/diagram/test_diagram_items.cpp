// Diagram items: id allocation in the container, anchor equality, ports and the anchor an
// element makes for a port, attached connector ends.
#include "QVTPDiagramShape.h"
#include "QVTPDiagramVisualContainer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a shape on the heap for a test to hand to AddItem; the tests never delete it themselves.
// An nID of -1 stands for "no id", so SetItemID is skipped and the container has to pick a number.
CQVTPDiagramShape* Shape(double l, double t, double r, double b, int nID = -1)
{
    CQVTPDiagramShape* p = new CQVTPDiagramShape;
    p->SetRect(CQVTPRect(l, t, r, b));
    if (nID != -1)
        p->SetItemID(CQVTPDiagramItemID(nID, FALSE));
    return p;
}

TEST(DiagramIds, ElementsKeepTheirIdsNewOnesSkipUsedNumbersAndRemoveAllStartsAgain)
{
    CQVTPDiagramVisualContainer c;
    CQVTPDiagramShape* first = Shape(0, 0, 10, 10);
    EXPECT_EQ(c.AddItem(first), CQVTPDiagramItemID(1, FALSE));
    CQVTPDiagramShape* three = Shape(0, 0, 10, 10, 3);
    EXPECT_EQ(c.AddItem(three), CQVTPDiagramItemID(3, FALSE)); // brought its own
    // The 3 that came with its shape did not move the counter, so the gap at 2 is filled first.
    // The next call would reach 3, finds it used and goes on to 4.
    EXPECT_EQ(c.AddItem(Shape(0, 0, 10, 10)), CQVTPDiagramItemID(2, FALSE));
    EXPECT_EQ(c.AddItem(Shape(0, 0, 10, 10)), CQVTPDiagramItemID(4, FALSE)); // 3 is taken

    // Connectors count on the same counter but in their own map.
    CQVTPDiagramConnector* conn = new CQVTPDiagramConnector;
    conn->AddAnchor(CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint(0, 0)));
    conn->AddAnchor(CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint(5, 5)));
    EXPECT_EQ(c.AddConnector(conn), CQVTPDiagramItemID(5, TRUE));
    // Number 5 already belongs to the connector, yet the shape keeps it, because only an element
    // with the same number would clash.
    CQVTPDiagramShape* five = Shape(0, 0, 10, 10, 5);
    EXPECT_EQ(c.AddItem(five), CQVTPDiagramItemID(5, FALSE));
    EXPECT_EQ(c.FindItem(5, FALSE), five);
    EXPECT_EQ(c.FindItem(5, TRUE), conn);
    // The flag picks the map: 5 with FALSE leads to the shape, which is not a connector, so the
    // result is null and not a wrongly typed pointer.
    EXPECT_EQ(c.FindConnector(5, FALSE), nullptr);

    // A second element under 3 replaces the map entry; the first stays in the list.
    CQVTPDiagramShape* threeAgain = Shape(0, 0, 10, 10, 3);
    c.AddItem(threeAgain);
    EXPECT_EQ(c.FindItem(3, FALSE), threeAgain);
    EXPECT_GE(c.IndexOf(three), 0);

    c.RemoveAll();
    EXPECT_EQ(c.FindItem(1, FALSE), nullptr);
    EXPECT_EQ(c.FindItem(5, TRUE), nullptr);
    EXPECT_EQ(c.AddItem(Shape(0, 0, 10, 10)), CQVTPDiagramItemID(1, FALSE));
}

TEST(DiagramIds, ConnectorsKeepTheirNumbersUnlessTakenAndCopiesCarryNoId)
{
    CQVTPDiagramVisualContainer c;
    // The number a connector brings stays; one already held goes to the next free number,
    // and so does a connector without one.
    const struct
    {
        CQVTPDiagramItemID brought, given;
    } cases[] = {{CQVTPDiagramItemID(40, TRUE), CQVTPDiagramItemID(40, TRUE)},
                 {CQVTPDiagramItemID(40, TRUE), CQVTPDiagramItemID(1, TRUE)},
                 {CQVTPDiagramItemID(), CQVTPDiagramItemID(2, TRUE)},
                 {CQVTPDiagramItemID(7, FALSE), CQVTPDiagramItemID(7, TRUE)}};
    // The rows run in order against one container and depend on each other: the first occupies 40,
    // so the second falls to 1 and the third gets 2. The last brings 7 with the element flag; it
    // keeps the number, and the flag becomes TRUE.
    for (const auto& k : cases)
    {
        CQVTPDiagramConnector* conn = new CQVTPDiagramConnector;
        conn->SetItemID(k.brought);
        conn->AddAnchor(CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint(0, 0)));
        conn->AddAnchor(CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint(5, 5)));
        EXPECT_EQ(c.AddConnector(conn), k.given) << k.brought.m_nID;
        EXPECT_EQ(c.FindConnector(k.given.m_nID, TRUE), conn);
    }

    CQVTPDiagramShape* src = Shape(0, 0, 10, 10);
    c.AddItem(src);
    // The copy is never added to a container, so the unique_ptr has to free it.
    std::unique_ptr<CQVTPBaseVisualObject> copy(src->CreateCopy());
    // Stops the test if the copy has another type, since the static_cast below does not check.
    ASSERT_NE(dynamic_cast<CQVTPDiagramShape*>(copy.get()), nullptr);
    EXPECT_TRUE(static_cast<CQVTPDiagramShape*>(copy.get())->GetItemID().IsNull());
    // A plain object is not numbered.
    EXPECT_EQ(c.AddItem(nullptr), CQVTPDiagramItemID());
}

TEST(DiagramAnchors, AttachedCompareByItemAndPortFreeOnesByPositionToo)
{
    CQVTPDiagramAnchorPoint a(2, FALSE, 11), b(2, FALSE, 11);
    // Both anchors name item 2, port 11; only these stored points differ, so the first case shows
    // that equality ignores them once an anchor is attached.
    a.m_ptNullAnchor = CQVTPPoint(1, 2);
    b.m_ptNullAnchor = CQVTPPoint(7, 8);
    struct Case
    {
        const char* name;
        CQVTPDiagramAnchorPoint x, y;
        bool equal;
    } cases[] = {
        {"attached, stored points differ", a, b, true},
        {"other port", a, CQVTPDiagramAnchorPoint(2, FALSE, 10), false},
        {"connector flag", a, CQVTPDiagramAnchorPoint(2, TRUE, 11), false},
        {"other item", a, CQVTPDiagramAnchorPoint(3, FALSE, 11), false},
        {"free, same point", CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint(1, 2, 3)),
         CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint(1, 2, 3)), true},
        {"free, z differs", CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint(1, 2, 3)),
         CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint(1, 2, 0)), false},
        {"free against attached", CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint(1, 2)), a, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.x == k.y, k.equal) << k.name;
}

TEST(DiagramPorts, NinePortsFromTheRectangleAndTheAnchorsAnElementMakes)
{
    CQVTPDiagramVisualContainer c;
    CQVTPDiagramShape* s = Shape(10, 20, 110, 60);
    // Being first in the container, the shape gets id 1, which the attached anchor must carry
    // below.
    c.AddItem(s); // id 1
    struct Port
    {
        UINT port;
        double x, y;
    } ports[] = {{1, 60, 40},  {10, 10, 40},  {11, 110, 40}, {12, 60, 20}, {13, 10, 20},
                 {14, 110, 20}, {15, 60, 60}, {16, 10, 60},  {17, 110, 60}};
    for (const Port& p : ports)
    {
        CQVTPPoint pt;
        ASSERT_TRUE(s->GetConnectionPoint(p.port, pt)) << p.port;
        EXPECT_EQ(pt, CQVTPPoint(p.x, p.y)) << p.port;
    }
    // Hit tests: a port square (4 each way, borders in), the body, outside.
    EXPECT_EQ(s->HitTestConnectionPoint(CQVTPPoint(114, 44)), 11u);
    // Inside the body but 25 away from the nearest left-hand port, so the centre port answers; 0
    // means nothing was hit.
    EXPECT_EQ(s->HitTestConnectionPoint(CQVTPPoint(35, 30)), 1u);
    EXPECT_EQ(s->HitTestConnectionPoint(CQVTPPoint(200, 30)), 0u);

    const CQVTPPoint drop(35, 30);
    CQVTPDiagramAnchorPoint onPort = s->MakeAnchorPoint(11, &drop);
    EXPECT_EQ(onPort.m_idObject, CQVTPDiagramItemID(1, FALSE));
    EXPECT_EQ(onPort.m_nConnectionPort, 11u);
    // The port's own position is stored, not the drop point (35, 30). It needs its own check
    // because comparing attached anchors would not notice a wrong point.
    EXPECT_EQ(onPort.m_ptNullAnchor, CQVTPPoint(110, 40));
    // No such port: free at the given point, or at the centre without one.
    EXPECT_EQ(s->MakeAnchorPoint(40, &drop), CQVTPDiagramAnchorPoint::FromPoint(drop));
    EXPECT_EQ(s->MakeAnchorPoint(40), CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint(60, 40)));

    // Without an id yet the anchor is free at the port.
    CQVTPDiagramShape loose;
    loose.SetRect(CQVTPRect(0, 0, 20, 20));
    EXPECT_EQ(loose.MakeAnchorPoint(1), CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint(10, 10)));
}

TEST(DiagramPorts, ADiamondRefreshesOnlyItsFivePorts)
{
    CQVTPDiagramShape s;
    // Set while the shape still has its default type, so that the corner port 13 gets its place at
    // (0, 0) before the switch to a diamond.
    s.SetRect(CQVTPRect(0, 0, 40, 20));
    s.m_nShapeType = CQVTPDiagramShape::SHAPE_DIAMOND;
    s.SetRect(CQVTPRect(100, 100, 140, 120));
    CQVTPPoint pt;
    ASSERT_TRUE(s.GetConnectionPoint(12, pt));
    // Top middle of the new rectangle: (100 + 140) / 2 = 120.
    EXPECT_EQ(pt, CQVTPPoint(120, 100));
    // The port is still reported as present, only with its old position; pt held (120, 100)
    // before, so the (0, 0) really comes from this call.
    ASSERT_TRUE(s.GetConnectionPoint(13, pt));
    EXPECT_EQ(pt, CQVTPPoint(0, 0)); // the corner from before the change
}

TEST(DiagramEdges, AddingTwiceAddsOnceAndRemovingTakesEveryEqualEdge)
{
    CQVTPDiagramShape s;
    const CQVTPDiagramItemID c1(1, TRUE), c2(2, TRUE);
    s.AddIncidentEdge(11, c1);
    s.AddIncidentEdge(11, c1);
    s.AddIncidentEdge(10, c2);
    // The same connector on a second port is a separate edge, as an edge is the pair of port and
    // connector.
    s.AddIncidentEdge(11, c2);
    CQVTPDiagramItemIDList ids;
    s.GetIncidentConnectors(ids);
    // Four calls less the repeated one leave 11/c1, 10/c2 and 11/c2. The list has one entry per
    // edge, so c2 appears twice.
    ASSERT_EQ(ids.GetCount(), 3);
    EXPECT_EQ(ids.GetHead(), c1);
    EXPECT_EQ(ids.GetTail(), c2);
    EXPECT_TRUE(s.HasIncidentEdge(10));
    // Only the pair 10/c2 goes; c2 stays attached at port 11, next to c1.
    s.RemoveIncidentEdge(10, c2);
    EXPECT_FALSE(s.HasIncidentEdge(10));
    EXPECT_TRUE(s.HasIncidentEdge(11));
}

} // namespace
