// The tag cloud: weight levels and their font sizes, sorting, the row flow, drawing, clicks,
// the keyboard and screen-reader answers.
#include "QVTPTagCloud.h"
#include "tiles_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Drives a tag cloud through its public calls, with graphics managers that measure or log instead
// of painting. Levels, display order and tag rectangles are worked out while the cloud draws, so
// most tests add tags, run Layout and only then read results or send mouse input. AddTag gives the
// new element to the cloud and returns the pointer for later checks. Clicks are seen as messages
// posted to the host window of a CMessageReceiver, which the cloud must have as its owner.
CQVTPTagCloudElement* AddTag(CQVTPTagCloud& cloud, LPCTSTR label, double weight)
{
    CQVTPTagCloudElement* p = new CQVTPTagCloudElement(label, weight);
    cloud.AddElement(p);
    return p;
}

// Runs one full drawing pass whose output is thrown away; what counts is the layout it leaves in
// the tags. The manager measures text at a fixed 8 x 20 per character, which makes the expected
// rectangles computable by hand.
void Layout(CQVTPTagCloud& cloud)
{
    MeasuringManager gm;
    cloud.OnDraw(&gm, cloud.GetRect(), CQVTPBaseVisualObject::DRAW_ALL);
}

// Reads the tags in display order, which follows the sorting and can differ from the order in
// which they were added.
std::vector<std::string> Labels(const CQVTPTagCloud& cloud)
{
    std::vector<std::string> out;
    for (int i = 0; i < cloud.GetCount(); i++)
        out.push_back(MeasuringManager::Narrow(cloud.GetDisplayElement(i)->GetLabel()));
    return out;
}
} // namespace

// The lightest tag gets level 0 and the heaviest the last level, with the others spread between.
// In the three-level row 4 out of 0..10 lands on level 1 and 7 already on level 2. Equal weights
// leave no span to divide by, so they get a fixed level 1, or 0 when there is only one.
TEST(TagCloud, LevelsFollowWeightsAndStayInsideTheFonts)
{
    struct Case
    {
        const char* what;
        int levels;
        std::vector<double> weights;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"weights 1..5 over five levels", 5, {1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}},
        {"equal weights sit on level 1", 5, {7, 7, 7}, {1, 1, 1}},
        {"three levels", 3, {0, 10, 4, 7}, {0, 2, 1, 2}},
        {"one level: equal weights stay on it", 1, {2, 2}, {0, 0}},
        {"no level asked: one is kept", 0, {3, 3}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        CQVTPTagCloud cloud;
        // Despite its name the call takes the number of levels, not a limit for the weights.
        cloud.SetMaxWeight(c.levels);
        // Large enough for all the tags, so none is hidden for lack of room.
        cloud.SetRect(CQVTPRect(0, 0, 1000, 1000));
        std::vector<CQVTPTagCloudElement*> tags;
        for (double w : c.weights)
            tags.push_back(AddTag(cloud, L"tag", w));
        Layout(cloud);
        for (size_t i = 0; i < tags.size(); i++)
            EXPECT_EQ(tags[i]->GetLevel(), c.expected[i]) << c.what << " tag " << i;
        // Asking for 0 levels must still leave one font, or level 0 would have no format to draw
        // with.
        EXPECT_GE(cloud.GetLevelFormatCount(), 1) << c.what;
    }
}

// The middle level keeps the base size and each level away from it adds or takes one step. By
// default the step is a fifth of the base: 20 x 0.2 = 4, so level 0 is 20 - 2 x 4 = 12. No layout
// is needed in between, as the formats follow each setter at once.
TEST(TagCloud, LevelFontsStepAroundTheBaseSize)
{
    CQVTPTagCloud cloud;
    CQVTPTextFormat tf(L"Tahoma", 20.0f);
    cloud.SetTextFormat(tf);
    ASSERT_EQ(cloud.GetLevelFormatCount(), 5);
    const float expected[] = {12.0f, 16.0f, 20.0f, 24.0f, 28.0f}; // 0.6 s .. 1.4 s
    for (int i = 0; i < 5; i++)
    {
        EXPECT_FLOAT_EQ(cloud.GetLevelFormat(i).m_fSize, expected[i]) << i;
        EXPECT_EQ(cloud.GetLevelFormat(i).m_strFamily, CString(L"Tahoma"));
    }
    // A fixed step, negated for character heights.
    cloud.SetFontSizeStep(3.0);
    // Two steps of 3 below and above 20 give 14 and 26.
    EXPECT_FLOAT_EQ(cloud.GetLevelFormat(0).m_fSize, 14.0f);
    EXPECT_FLOAT_EQ(cloud.GetLevelFormat(4).m_fSize, 26.0f);
    cloud.SetTextFormat(CQVTPTextFormat(L"Tahoma", -20.0f));
    // With a negative base the step changes sign too: -20 + 2 x 3 = -14. Higher levels therefore
    // still get larger letters.
    EXPECT_FLOAT_EQ(cloud.GetLevelFormat(0).m_fSize, -14.0f);
    EXPECT_FLOAT_EQ(cloud.GetLevelFormat(4).m_fSize, -26.0f);
}

// Every change of order is followed by a layout before the labels are read. "Banana" has a capital
// so that a plain comparison of character codes would put it before "apple" and fail.
TEST(TagCloud, SortingByLabelIgnoresCaseAndByWeightKeepsEqualsInOrder)
{
    CQVTPTagCloud cloud;
    cloud.SetRect(CQVTPRect(0, 0, 1000, 1000));
    AddTag(cloud, L"cherry", 2);
    AddTag(cloud, L"Banana", 3);
    AddTag(cloud, L"apple", 2);
    Layout(cloud);
    // Without a sort order the tags stay as they were added.
    EXPECT_EQ(Labels(cloud), (std::vector<std::string>{"cherry", "Banana", "apple"}));
    cloud.SetSortOrder(CQVTPTagCloud::SORT_BY_LABEL);
    Layout(cloud);
    EXPECT_EQ(Labels(cloud), (std::vector<std::string>{"apple", "Banana", "cherry"}));
    cloud.SetSortDescending(TRUE);
    Layout(cloud);
    EXPECT_EQ(Labels(cloud), (std::vector<std::string>{"cherry", "Banana", "apple"}));
    cloud.SetSortOrder(CQVTPTagCloud::SORT_BY_WEIGHT);
    Layout(cloud);
    // Descending reverses equal keys: apple came after cherry.
    EXPECT_EQ(Labels(cloud), (std::vector<std::string>{"Banana", "apple", "cherry"}));
    cloud.SetSortDescending(FALSE);
    Layout(cloud);
    // Cherry and apple both weigh 2, so ascending order keeps them as they were added, with the
    // heavier Banana last.
    EXPECT_EQ(Labels(cloud), (std::vector<std::string>{"cherry", "apple", "Banana"}));
}

TEST(TagCloud, TagsFlowInRowsAndWhatDoesNotFitIsHidden)
{
    // Cells are text + 2 x 5 each way: 10 characters make 90 x 30.
    CQVTPTagCloud cloud;
    // With margins of 5 a row may reach x = 195, and the height of 80 leaves room for two rows of
    // 30.
    cloud.SetRect(CQVTPRect(0, 0, 200, 80));
    CQVTPTagCloudElement* a = AddTag(cloud, L"aaaaaaaaaa", 1);
    CQVTPTagCloudElement* b = AddTag(cloud, L"bbbbbbbbbb", 1);
    CQVTPTagCloudElement* c = AddTag(cloud, L"cc", 1);
    CQVTPTagCloudElement* d = AddTag(cloud, L"dddddddddddddddddddddddddddddd", 1);
    CQVTPTagCloudElement* e = AddTag(cloud, L"e", 1);
    Layout(cloud);
    EXPECT_EQ(a->GetRect(), CQVTPRect(5, 5, 95, 35));
    EXPECT_EQ(b->GetRect(), CQVTPRect(95, 5, 185, 35));
    // 185 + 26 passes the limit of 195: a new row.
    EXPECT_EQ(c->GetRect(), CQVTPRect(5, 35, 31, 65));
    // 250 wide: ends the row of c and would start the next at 65, but 65 + 30 > 80.
    EXPECT_TRUE(d->GetRect().IsRectEmpty());
    // At 18 wide this tag would have fitted beside c, but d has already ended that row. Once a tag
    // finds no room below, those after it are hidden too.
    EXPECT_TRUE(e->GetRect().IsRectEmpty());
    // Hidden tags have empty rectangles, so a point below the last visible row hits nothing.
    EXPECT_EQ(cloud.HitTest(CQVTPPoint(20, 70)), nullptr);

    // A tag wider than the row starts it alone, without a wrap before it.
    CQVTPTagCloud wide;
    wide.SetRect(CQVTPRect(0, 0, 200, 200));
    CQVTPTagCloudElement* w = AddTag(wide, L"dddddddddddddddddddddddddddddd", 1);
    CQVTPTagCloudElement* x = AddTag(wide, L"x", 1);
    Layout(wide);
    // The tag runs past the limit of 195 and keeps its full width; moving it to another row would
    // not help, and would leave the first one empty.
    EXPECT_EQ(w->GetRect(), CQVTPRect(5, 5, 255, 35));
    EXPECT_EQ(x->GetRect(), CQVTPRect(5, 35, 23, 65));
}

// The cases run on one cloud and build on each other: the focus and highlight set in the second
// are still in force in the third, so their order matters.
TEST(TagCloud, TagsDrawTheirBoxTextAndFrameInTheColoursOfTheirState)
{
    CQVTPTagCloud cloud;
    cloud.SetRect(CQVTPRect(0, 0, 200, 100));
    // This tag has only a text colour and therefore draws neither box nor frame. The next one has
    // a fill and a border but no text colour, and falls back to black.
    cloud.AddElement(new CQVTPTagCloudElement(L"ab", 1, CQVTPColor(RGB(200, 0, 0))));
    CQVTPTagCloudElement* b = new CQVTPTagCloudElement(L"cde", 2, CQVTPColor(), CQVTPBrush(CQVTPColor(RGB(0, 128, 0))),
                                                       CQVTPColor(RGB(0, 0, 255)));
    cloud.AddElement(b);
    AddTag(cloud, L"", 3); // an empty label takes room but draws nothing

    // Margins 5: "ab" (16 x 20) gets the cell 5..31 x 5..35 and "cde" (24 x 20) 31..65. The box
    // is the cell less half a margin each side, as high as the text plus a margin (7.5..32.5);
    // the text sits a whole margin inside the cell.
    const std::string cloudFill = "FillRectangle 0,0,200,100 255,255,255";
    // The cell 31..65 less 2.5 on each side gives 33.5..62.5.
    const std::string boxB = "33.5,7.5,62.5,32.5";
    struct Case
    {
        const char* what;
        std::function<void()> act;
        CQVTPRect clip;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"resting: own colours, else black",
         [] {},
         CQVTPRect(0, 0, 200, 100),
         {cloudFill, "DrawText ab 10,10,26,30 200,0,0", "FillRectangle " + boxB + " 0,128,0",
          "DrawText cde 36,10,60,30 0,0,0", "DrawRectangle " + boxB + " 0,0,255 w1"}},
        {"hot and focused: the highlighted colour, the cloud's steel blue when the tag has none",
         [&] {
             // Home puts the focus on "ab" while the mouse makes "cde" hot, so both kinds of
             // highlight show in one drawing. The mouse move relies on the rectangles laid out by
             // the first case.
             cloud.OnKeyboardDown(VK_HOME, FALSE, FALSE);
             b->SetHighlightedTextColor(CQVTPColor(RGB(255, 255, 0)));
             cloud.OnMouseMove(CQVTPPoint(40, 20));
         },
         CQVTPRect(0, 0, 200, 100),
         {cloudFill, "DrawText ab 10,10,26,30 70,130,180", "FillRectangle " + boxB + " 0,128,0",
          "DrawText cde 36,10,60,30 255,255,0", "DrawRectangle " + boxB + " 0,0,255 w1"}},
        {"a tag outside the clip is left alone",
         [] {},
         CQVTPRect(40, 0, 200, 100),
         {cloudFill, "FillRectangle " + boxB + " 0,128,0", "DrawText cde 36,10,60,30 255,255,0",
          "DrawRectangle " + boxB + " 0,0,255 w1"}},
    };
    for (const Case& k : cases)
    {
        k.act();
        // A fresh manager for each case, so the log holds the calls of this drawing alone.
        ColourManager gm;
        cloud.OnDraw(&gm, k.clip, CQVTPBaseVisualObject::DRAW_ALL);
        EXPECT_EQ(gm.log, k.expected) << k.what;
    }
    // The cloud draws in the dynamic pass only.
    ColourManager gm;
    cloud.OnDraw(&gm, cloud.GetRect(), CQVTPBaseVisualObject::DRAW_STATIC);
    EXPECT_TRUE(gm.log.empty());
}

// A press remembers its tag, and the release posts a click only if it comes over that same tag.
// The wide labels put a at 5..95 and b at 95..185, so x = 20 and x = 120 are clearly apart.
TEST(TagCloud, ClickNeedsPressAndReleaseOnTheSameTag)
{
    CMessageReceiver receiver;
    CQVTPTagCloud cloud;
    cloud.SetID(5);
    cloud.SetOwner(&receiver.host);
    cloud.SetRect(CQVTPRect(0, 0, 200, 200));
    CQVTPTagCloudElement* a = AddTag(cloud, L"aaaaaaaaaa", 1);
    CQVTPTagCloudElement* b = AddTag(cloud, L"bbbbbbbbbb", 2);
    Layout(cloud);

    cloud.OnMouseMove(CQVTPPoint(20, 20));
    cloud.OnMouseDown(0, CQVTPPoint(20, 20));
    EXPECT_EQ(cloud.GetPressed(), a);
    cloud.OnMouseMove(CQVTPPoint(120, 20));
    EXPECT_EQ(cloud.GetHot(), b);
    cloud.OnMouseUp(0, CQVTPPoint(120, 20));
    EXPECT_TRUE(receiver.Posted(QVTM_ON_CLICK_TAG_CLOUD).empty());
    // The failed click still ends the press; otherwise the next release could be taken for its
    // end.
    EXPECT_EQ(cloud.GetPressed(), nullptr);

    // A release clears the hot tag: the pointer moves in again first.
    cloud.OnMouseMove(CQVTPPoint(121, 20));
    cloud.OnMouseDown(0, CQVTPPoint(121, 20));
    cloud.OnMouseUp(0, CQVTPPoint(121, 20));
    auto posted = receiver.Posted(QVTM_ON_CLICK_TAG_CLOUD);
    ASSERT_EQ(posted.size(), 1u);
    // The message carries the cloud's ID and the pointer of the clicked tag.
    EXPECT_EQ(posted[0].first, (WPARAM)5);
    EXPECT_EQ(posted[0].second, (LPARAM)b);

    CString tip, descr;
    ASSERT_TRUE(cloud.OnGetToolTip(CQVTPPoint(120, 20), tip, descr));
    // The tip joins the label and the weight, written with six decimals.
    EXPECT_EQ(tip, CString(L"bbbbbbbbbb: 2.000000"));

    // While a popup menu is open, presses, moves and tips are ignored.
    {
        // Counts as an open popup menu for as long as it exists; the end of the block closes it,
        // and tips work again.
        CActivePopupMenu menu;
        cloud.OnMouseMove(CQVTPPoint(20, 20));
        // The earlier release had cleared the hot tag, and the move over a must not set it again.
        EXPECT_EQ(cloud.GetHot(), nullptr);
        cloud.OnMouseDown(0, CQVTPPoint(20, 20));
        EXPECT_EQ(cloud.GetPressed(), nullptr);
        EXPECT_FALSE(cloud.OnGetToolTip(CQVTPPoint(20, 20), tip, descr));
    }
    EXPECT_TRUE(cloud.OnGetToolTip(CQVTPPoint(20, 20), tip, descr));
}

// Each step starts from the focus the previous one left. Left and Up go back, Right and Down go
// forward. No layout is run, so the focus moves by display order and needs no rectangles.
TEST(TagCloud, KeyboardWrapsAtBothEnds)
{
    CMessageReceiver receiver;
    CQVTPTagCloud cloud;
    cloud.SetOwner(&receiver.host);
    EXPECT_FALSE(cloud.OnKeyboardDown(VK_RIGHT, FALSE, FALSE)); // no tags
    CQVTPTagCloudElement* a = AddTag(cloud, L"a", 1);
    CQVTPTagCloudElement* b = AddTag(cloud, L"b", 1);
    CQVTPTagCloudElement* c = AddTag(cloud, L"c", 1);
    struct Step
    {
        UINT key;
        CQVTPTagCloudElement* focused;
        // TRUE only if the key moved the focus: End on the last tag and a key without meaning both
        // answer FALSE.
        BOOL handled;
    };
    const Step steps[] = {
        {VK_RIGHT, a, TRUE},  // no focus: the first
        {VK_END, c, TRUE},    {VK_RIGHT, a, TRUE}, // Right on the last wraps to the first
        {VK_LEFT, c, TRUE},   // Left on the first wraps to the last
        {VK_UP, b, TRUE},     {VK_DOWN, c, TRUE},
        {VK_END, c, FALSE},   // already there
        {VK_HOME, a, TRUE},   {'X', a, FALSE},
    };
    for (const Step& s : steps)
    {
        EXPECT_EQ(cloud.OnKeyboardDown(s.key, FALSE, FALSE), s.handled) << s.key;
        EXPECT_EQ(cloud.GetFocused(), s.focused) << s.key;
    }
    // Return clicks the focused tag and posts the same message as the mouse.
    EXPECT_TRUE(cloud.OnKeyboardDown(VK_RETURN, FALSE, FALSE));
    auto posted = receiver.Posted(QVTM_ON_CLICK_TAG_CLOUD);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].second, (LPARAM)a);
}

// Child ids count from 1 and 0 means the cloud itself, so 2 is the second tag and 3 is past the
// end of the two.
TEST(TagCloud, ScreenReadersSeeTheTagsAsListItems)
{
    CMessageReceiver receiver;
    CQVTPTagCloud cloud;
    cloud.SetOwner(&receiver.host);
    cloud.SetRect(CQVTPRect(0, 0, 200, 200));
    AddTag(cloud, L"aaaaaaaaaa", 1.5);
    AddTag(cloud, L"bbbbbbbbbb", 2);
    Layout(cloud);

    long n = 0;
    EXPECT_EQ(cloud.get_accChildCount(&n), S_OK);
    EXPECT_EQ(n, 2);
    VARIANT self, two, three;
    self.vt = two.vt = three.vt = VT_I4;
    self.lVal = 0;
    two.lVal = 2;
    three.lVal = 3;
    BSTR bstr = NULL;
    // The cloud was given no name of its own and answers with this general one. The caller owns
    // each returned string and has to free it.
    ASSERT_EQ(cloud.get_accName(self, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"Tag Cloud");
    ::SysFreeString(bstr);
    ASSERT_EQ(cloud.get_accName(two, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"bbbbbbbbbb");
    ::SysFreeString(bstr);
    ASSERT_EQ(cloud.get_accValue(two, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"2.000000");
    ::SysFreeString(bstr);
    VARIANT role;
    ASSERT_EQ(cloud.get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_LIST);
    ASSERT_EQ(cloud.get_accRole(two, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_LISTITEM);
    // There is no third tag, so there is nothing to act on: S_FALSE, not an error.
    EXPECT_EQ(cloud.accDoDefaultAction(three), S_FALSE);
    EXPECT_EQ(cloud.get_accName(two, NULL), E_INVALIDARG);

    long x, y, w, h;
    ASSERT_EQ(cloud.accLocation(&x, &y, &w, &h, two), S_OK);
    CPoint origin(0, 0);
    receiver.host.ClientToScreen(&origin);
    // The second tag's cell is 95..185 by 5..35 in the client area, shifted here by the window's
    // origin.
    EXPECT_EQ(x, origin.x + 95);
    EXPECT_EQ(y, origin.y + 5);
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 30);
    VARIANT hit;
    ASSERT_EQ(cloud.accHitTest(origin.x + 100, origin.y + 10, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 2);
    // This point is inside the cloud but below its only row, so the answer is the cloud itself.
    ASSERT_EQ(cloud.accHitTest(origin.x + 100, origin.y + 150, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 0);

    // With no owner window even the name is withheld.
    CQVTPTagCloud orphan;
    EXPECT_EQ(orphan.get_accName(self, &bstr), S_FALSE);
}
