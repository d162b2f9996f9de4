// The tree map: the weighted split and the slice layout on hand-computed rectangles, the
// caption strip, recolouring, drawing, clicks and tips, and a group whose value grew after it
// was placed among its siblings.
#include "QVTPTreeMap.h"
#include "tiles_fixtures.h"

#include <gtest/gtest.h>

namespace
{
void ExpectRect(const CQVTPRect& r, double l, double t, double rr, double b, const char* what)
{
    EXPECT_NEAR(r.left, l, 1e-9) << what;
    EXPECT_NEAR(r.top, t, 1e-9) << what;
    EXPECT_NEAR(r.right, rr, 1e-9) << what;
    EXPECT_NEAR(r.bottom, b, 1e-9) << what;
}

// A map 100 x 50 at the origin without group margins.
void Prepare(CQVTPTreeMap& map, int nLayout = CQVTPTreeMap::LAYOUT_SPLIT)
{
    map.SetGroupMargin(CQVTPSize(0, 0));
    map.SetLayoutType(nLayout);
    map.SetRect(CQVTPRect(0, 0, 100, 50));
}

void Layout(CQVTPTreeMap& map)
{
    MeasuringManager gm;
    map.OnDraw(&gm, CQVTPRect(), CQVTPBaseVisualObject::DRAW_ALL);
}

CQVTPTreeMapGroup* NewGroup(LPCTSTR label, const CQVTPColor& clr = CQVTPColor(0.8, 0.1, 0.1, 1))
{
    return new CQVTPTreeMapGroup(CQVTPBrush(clr), label, CQVTPColor(1, 1, 1, 1));
}
} // namespace

TEST(TreeMap, WeightedSplitOfSixThreeAndOne)
{
    CQVTPTreeMap map;
    Prepare(map);
    CQVTPTreeMapNode* a = new CQVTPTreeMapNode(6, L"a");
    CQVTPTreeMapNode* b = new CQVTPTreeMapNode(3, L"b");
    CQVTPTreeMapNode* c = new CQVTPTreeMapNode(1, L"c");
    map.AddNode(c);
    map.AddNode(a);
    map.AddNode(b);
    Layout(map);
    // 6 of 10 reaches half: the left 60 units; the other two share the rest from 61 on,
    // stacked because 39 x 50 is taller than wide.
    ExpectRect(a->GetRect(), 0, 0, 60, 50, "6");
    ExpectRect(b->GetRect(), 61, 0, 100, 37.5, "3");
    ExpectRect(c->GetRect(), 61, 37.5, 100, 50, "1");
    EXPECT_EQ(map.GetRoot().GetValue(), 10.0);
    EXPECT_FALSE(map.IsDirty());
}

TEST(TreeMap, SliceLayoutAlternatesBetweenColumnsAndRows)
{
    CQVTPTreeMap map;
    Prepare(map, CQVTPTreeMap::LAYOUT_SLICE);
    CQVTPTreeMapGroup* g1 = NewGroup(L"");
    CQVTPTreeMapNode* g1a = new CQVTPTreeMapNode(3, L"g1a");
    CQVTPTreeMapNode* g1b = new CQVTPTreeMapNode(3, L"g1b");
    g1->AddChild(g1a);
    g1->AddChild(g1b); // an equal value goes before the one already there
    CQVTPTreeMapGroup* g2 = NewGroup(L"");
    CQVTPTreeMapNode* g2a = new CQVTPTreeMapNode(3, L"g2a");
    CQVTPTreeMapNode* g2b = new CQVTPTreeMapNode(1, L"g2b");
    g2->AddChild(g2b);
    g2->AddChild(g2a);
    map.AddNode(g2);
    map.AddNode(g1);
    Layout(map);
    ExpectRect(g1->GetRect(), 0, 0, 60, 50, "group 6 is the left column");
    ExpectRect(g2->GetRect(), 60, 0, 100, 50, "group 4 is the right column");
    ExpectRect(g1b->GetRect(), 0, 0, 60, 25, "its children are rows");
    ExpectRect(g1a->GetRect(), 0, 25, 60, 50, "second row");
    ExpectRect(g2a->GetRect(), 60, 0, 100, 37.5, "3 of 4");
    ExpectRect(g2b->GetRect(), 60, 37.5, 100, 50, "1 of 4");
}

TEST(TreeMap, LabelledGroupReservesLabelHeightPlusTen)
{
    CQVTPTreeMap map;
    Prepare(map);
    CQVTPTreeMapGroup* g = NewGroup(L"Sales");
    CQVTPTreeMapNode* n6 = new CQVTPTreeMapNode(6, L"x");
    CQVTPTreeMapNode* n3 = new CQVTPTreeMapNode(3, L"y");
    CQVTPTreeMapNode* n1 = new CQVTPTreeMapNode(1, L"z");
    g->AddChild(n6);
    g->AddChild(n3);
    g->AddChild(n1);
    map.AddNode(g);
    Layout(map);
    // Text is 20 high: the strip is 30; the children share (0, 30)-(100, 50).
    ExpectRect(g->GetCaptionRect(), 0, 0, 100, 30, "caption");
    ExpectRect(n6->GetRect(), 0, 30, 60, 50, "6");
    ExpectRect(n3->GetRect(), 61, 30, 90.25, 50, "3");
    ExpectRect(n1->GetRect(), 90.25, 30, 100, 50, "1");

    CQVTPTreeMap plain;
    Prepare(plain);
    CQVTPTreeMapGroup* h = NewGroup(L"");
    CQVTPTreeMapNode* only = new CQVTPTreeMapNode(5, L"only");
    h->AddChild(only);
    plain.AddNode(h);
    Layout(plain);
    EXPECT_TRUE(h->GetCaptionRect().IsRectEmpty());
    ExpectRect(only->GetRect(), 0, 0, 100, 50, "no strip without a label");
}

TEST(TreeMap, ChildrenAreRecolouredPalerBySizeUnlessKept)
{
    const CQVTPColor red(1, 0, 0, 1);
    CQVTPTreeMapGroup* g = NewGroup(L"g", red);
    CQVTPTreeMapNode* n5 = new CQVTPTreeMapNode(5);
    CQVTPTreeMapNode* n3 = new CQVTPTreeMapNode(3);
    CQVTPTreeMapNode* n1 = new CQVTPTreeMapNode(1);
    g->AddChild(n3);
    g->AddChild(n1);
    g->AddChild(n5);
    // Largest first; the n-th of three gets (n - 1) x 0.8 / 3 lighter.
    EXPECT_EQ(n5->GetFillBrush().GetColor(), red);
    CQVTPColor second = red, third = red;
    second.MakeLighter(0.8 / 3.0);
    third.MakeLighter(1.6 / 3.0);
    EXPECT_EQ(n3->GetFillBrush().GetColor(), second);
    EXPECT_EQ(n1->GetFillBrush().GetColor(), third);
    EXPECT_NE(second, red);
    // The caption strip is the fill darkened by 0.1.
    CQVTPColor caption = red;
    caption.MakeDarker(0.1);
    EXPECT_EQ(g->GetCaptionBrush().GetColor(), caption);
    delete g;

    // The map's root keeps what its nodes bring.
    CQVTPTreeMap map;
    CQVTPTreeMapNode* blue = new CQVTPTreeMapNode(1);
    blue->SetFillBrush(CQVTPBrush(CQVTPColor(0, 0, 1, 1)));
    map.AddNode(blue);
    map.AddNode(new CQVTPTreeMapNode(9));
    EXPECT_EQ(blue->GetFillBrush().GetColor(), CQVTPColor(0, 0, 1, 1));
}

TEST(TreeMap, LeavesDrawLabelsThatFitAndSeparatorsOnlyInsideTheirGroup)
{
    CQVTPTreeMap map;
    Prepare(map);
    CQVTPTreeMapGroup* g = NewGroup(L"G", CQVTPColor(0, 0, 0, 1)); // white labels
    g->SetKeepColors(TRUE);
    CQVTPTreeMapNode* a = new CQVTPTreeMapNode(6, L"AA");
    a->SetFillBrush(CQVTPBrush(CQVTPColor(RGB(200, 0, 0))));
    CQVTPTreeMapNode* b = new CQVTPTreeMapNode(2, L"BBBB"); // 32 wide: no room in 24
    b->SetFillBrush(CQVTPBrush(CQVTPColor(RGB(0, 0, 200))));
    g->AddChild(a);
    g->AddChild(b);
    g->AddChild(new CQVTPTreeMapNode(0, L"C")); // no room at all
    map.AddNode(g);

    // The caption takes 20 + 10 at the top; below it 6 of 8 go to A (0..75), the rest from 76
    // to B. Labels cast a black shadow one unit down and right; separators are drawn in the
    // map's grey where a leaf's edge is not the group's.
    const std::string grey = " 169,169,169 w1";
    const std::vector<std::string> caption = {"FillRectangle 0,0,100,30 0,0,0", "DrawText G 1,1,101,31 0,0,0",
                                              "DrawText G 0,0,100,30 255,255,255"};
    const std::vector<std::string> leafB = {"FillRectangle 76,30,100,50 0,0,200", "DrawLine 76,30 100,30" + grey,
                                            "DrawLine 76,30 76,50" + grey};
    const std::vector<std::string> leafA = {"FillRectangle 0,30,75,50 200,0,0", "DrawText AA 1,31,76,51 0,0,0",
                                            "DrawText AA 0,30,75,50 255,255,255", "DrawLine 0,30 75,30" + grey,
                                            "DrawLine 76,30 76,50" + grey};
    std::vector<std::string> whole = {"FillRectangle 0,0,100,50 169,169,169"};
    whole.insert(whole.end(), caption.begin(), caption.end());
    whole.insert(whole.end(), leafA.begin(), leafA.end());
    whole.insert(whole.end(), leafB.begin(), leafB.end());
    std::vector<std::string> clipped = {"FillRectangle 0,0,100,50 169,169,169"};
    clipped.insert(clipped.end(), caption.begin(), caption.end());
    clipped.insert(clipped.end(), leafB.begin(), leafB.end());

    struct Case
    {
        const char* what;
        CQVTPRect clip;
        DWORD flags;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"an empty clip draws everything", CQVTPRect(), CQVTPBaseVisualObject::DRAW_ALL, whole},
        {"a leaf outside the clip is left alone", CQVTPRect(80, 0, 100, 50), CQVTPBaseVisualObject::DRAW_ALL,
         clipped},
        {"nothing in the dynamic pass", CQVTPRect(), CQVTPBaseVisualObject::DRAW_DYNAMIC, {}},
    };
    for (const Case& k : cases)
    {
        ColourManager gm;
        map.OnDraw(&gm, k.clip, k.flags);
        EXPECT_EQ(gm.log, k.expected) << k.what;
    }
}

TEST(TreeMap, ClicksOnCaptionsAndLeavesAndTips)
{
    CMessageReceiver receiver;
    CQVTPTreeMap map;
    map.SetID(77);
    map.SetOwner(&receiver.host);
    Prepare(map);
    CQVTPTreeMapGroup* g = NewGroup(L"Sales");
    CQVTPTreeMapNode* n6 = new CQVTPTreeMapNode(6, L"x");
    CQVTPTreeMapNode* n4 = new CQVTPTreeMapNode(4, L"y");
    g->AddChild(n6);
    g->AddChild(n4);
    map.AddNode(g);
    Layout(map);
    ASSERT_EQ(g->GetCaptionRect(), CQVTPRect(0, 0, 100, 30));

    // The caption strip belongs to the group.
    map.OnMouseDown(0, CQVTPPoint(50, 10));
    map.OnMouseUp(0, CQVTPPoint(50, 10));
    auto posted = receiver.Posted(QVTM_ON_CLICK_TREEMAP_NODE);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, (WPARAM)77);
    EXPECT_EQ(posted[0].second, (LPARAM)(CQVTPBaseTreeMapNode*)g);

    // Pressed on one leaf and released on the other: nothing; a release on the same leaf: it.
    ASSERT_EQ(map.HitTest(CQVTPPoint(10, 40)), n6);
    ASSERT_EQ(map.HitTest(CQVTPPoint(90, 40)), n4);
    map.OnMouseDown(0, CQVTPPoint(10, 40));
    map.OnMouseUp(0, CQVTPPoint(90, 40));
    EXPECT_TRUE(receiver.Posted(QVTM_ON_CLICK_TREEMAP_NODE).empty());
    EXPECT_EQ(map.GetPressed(), nullptr);
    map.OnMouseDown(0, CQVTPPoint(90, 40));
    map.OnMouseUp(0, CQVTPPoint(91, 41));
    posted = receiver.Posted(QVTM_ON_CLICK_TREEMAP_NODE);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].second, (LPARAM)(CQVTPBaseTreeMapNode*)n4);
    // A right button does nothing; outside the tree nothing is hit.
    map.OnMouseDown(1, CQVTPPoint(90, 40));
    map.OnMouseUp(1, CQVTPPoint(90, 40));
    EXPECT_TRUE(receiver.Posted(QVTM_ON_CLICK_TREEMAP_NODE).empty());
    EXPECT_EQ(map.HitTest(CQVTPPoint(150, 40)), nullptr);

    CString tip, descr = L"old";
    ASSERT_TRUE(map.OnGetToolTip(CQVTPPoint(50, 10), tip, descr));
    EXPECT_EQ(tip, CString(L"Sales: 10.000000"));
    EXPECT_TRUE(descr.IsEmpty());
    ASSERT_TRUE(map.OnGetToolTip(CQVTPPoint(10, 40), tip, descr));
    EXPECT_EQ(tip, CString(L"x: 6.000000"));
}

// A group placed while empty sits last among its siblings; once it holds the most, the half
// falls on the last child. The cut must leave children on both sides (it used to recurse
// on the same range for ever).
TEST(TreeMap, GroupThatGrewAfterInsertionIsLaidOutOnce)
{
    CQVTPTreeMap map;
    Prepare(map);
    CQVTPTreeMapNode* a = new CQVTPTreeMapNode(5, L"a");
    CQVTPTreeMapNode* b = new CQVTPTreeMapNode(4, L"b");
    CQVTPTreeMapGroup* g = NewGroup(L"");
    map.AddNode(a);
    map.AddNode(b);
    map.AddNode(g);
    CQVTPTreeMapNode* big = new CQVTPTreeMapNode(20, L"big");
    g->AddChild(big);
    ASSERT_EQ(map.GetRoot().GetChild(2), g);
    Layout(map);
    // Cut before the group: 9 of 29 on the left, stacked 5 : 4; the group takes the rest.
    const double cut = 100.0 * 9.0 / 29.0;
    ExpectRect(a->GetRect(), 0, 0, cut, 50.0 * 5.0 / 9.0, "a");
    ExpectRect(b->GetRect(), 0, 50.0 * 5.0 / 9.0, cut, 50, "b");
    ExpectRect(g->GetRect(), cut + 1, 0, 100, 50, "group");
    ExpectRect(big->GetRect(), cut + 1, 0, 100, 50, "its child");
}

TEST(TreeMap, NonPositiveValuesGetNoRoomAndMarginsShrinkGroups)
{
    CQVTPTreeMap map;
    map.SetRect(CQVTPRect(0, 0, 100, 50)); // the root's own margins of 1
    CQVTPTreeMapNode* zero = new CQVTPTreeMapNode(0, L"zero");
    CQVTPTreeMapNode* neg = new CQVTPTreeMapNode(-3, L"neg");
    CQVTPTreeMapNode* one = new CQVTPTreeMapNode(1, L"one");
    map.AddNode(zero);
    map.AddNode(neg);
    map.AddNode(one);
    EXPECT_EQ(map.GetRoot().GetValue(), 1.0);
    Layout(map);
    ExpectRect(map.GetRoot().GetRect(), 1, 1, 99, 49, "root inside its margins");
    EXPECT_TRUE(zero->GetRect().IsRectEmpty());
    EXPECT_TRUE(neg->GetRect().IsRectEmpty());
    EXPECT_EQ(map.HitTest(CQVTPPoint(0.5, 0.5)), nullptr);

    // Negative margins count as 0.
    map.SetGroupMargin(CQVTPSize(-4, -2));
    EXPECT_EQ(map.GetGroupMargin(), CQVTPSize(0, 0));
}
