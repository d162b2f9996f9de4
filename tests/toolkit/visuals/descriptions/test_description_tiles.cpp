// Tag cloud, tree map and tile board records: written texts, clamps and defaults, the
// nesting bound of tree-map groups, the constructor's rules, the collector's options and
// round trips through live objects.
#include "QVTPGlobalData.h"
#include "QVTPTagCloud.h"
#include "QVTPTreeMap.h"
#include "QVTPVisualCollector.h"
#include "QVTPVisualConstructor.h"
#include "QVTPVisualContainer.h"
#include "QVTPVisualContainerCtrl.h"
#include "QVTPWinUITiles.h"
#include "description_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// An application's own tile class, as a description may name it.
class CDescTestTile : public CQVTPWinUITile
{
    // The macro gives the class a runtime class and a CreateObject built on the default
    // constructor. The string L"CDescTestTile" in a record can only become a live tile through
    // that, so the class must stay default-constructible.
    DECLARE_DYNCREATE(CDescTestTile)
};
// Registers the class under its own name with CQVTPWinUITile as base, which lets IsKindOf and a
// lookup by class name find it. The name used in BoardItemsAndClasses has to match this one letter
// for letter.
IMPLEMENT_DYNCREATE(CDescTestTile, CQVTPWinUITile)

// An application's own caption button that keeps a setting in its custom properties.
class CDescTestButton : public CQVTPWinUITilesCaptionButton
{
    DECLARE_DYNCREATE(CDescTestButton)
public:
    // The two property hooks pass the text through unread, so a test can compare it character by
    // character with what the record held.
    void GetCustomProps(CString& strProps) override { strProps = m_strProps; }
    void SetCustomProps(const CString& strProps) override { m_strProps = strProps; }
    // Counts calls instead of setting a flag: a load that notified the button twice would leave 2
    // here and fail the check for 1.
    void OnAfterLoad() override { m_nAfterLoad++; }
    CString m_strProps;
    int m_nAfterLoad = 0;
};
IMPLEMENT_DYNCREATE(CDescTestButton, CQVTPWinUITilesCaptionButton)

namespace {

typedef CQVTPVisualInfo VI;

// Components run from 0 to 1 here, while descriptions hold them as whole numbers such as 70, 130,
// 180. Pure colours have only 0 and 1 as components, so comparing them with == after a load does
// not depend on rounding.
const CQVTPColor kRed(1, 0, 0, 1);
const CQVTPColor kGreen(0, 1, 0, 1);
const CQVTPColor kBlue(0, 0, 1, 1);

// Works for each record type that has a Write taking a CString. Tests that compare the result with
// literal text first put a CFormatOutput(FALSE) on the stack, because their expected strings hold
// no line breaks or indentation.
template <class TRecord> CString Written(TRecord& record)
{
    CString str;
    record.Write(str);
    return str;
}

// Runs the whole saving path in memory: the collector turns the live objects into records inside
// info, and info writes them as text. Two containers can thus be compared through their
// descriptions alone.
CString Describe(const CQVTPVisualContainer& container, int nOptions = CQVTPVisualCollector::OPT_ALL)
{
    // Must stay alive until info.Write has run, hence a named local and not a temporary.
    CFormatOutput format(FALSE);
    CQVTPVisualInfo info;
    CQVTPVisualCollector collector(info, nOptions);
    collector.Collect(&container);
    CString str;
    info.Write(str);
    return str;
}

// Tree-map groups nested n deep below the root, each holding the next.
CString NestedGroups(int n)
{
    // Both halves grow by one level per pass and are joined around the root at the end. The
    // closing text is the same at each level, so appending it needs no reversal. With n = 2 the
    // root holds a group that holds an empty group; with n = 0 the root stands alone.
    CString strOpen, strClose;
    for (int i = 0; i < n; i++)
    {
        strOpen += L"<NODES><NODE><NAME>TreeMapGroup</NAME>";
        strClose += L"</NODE></NODES>";
    }
    return L"<ELEMENT_NAME>TreeMap</ELEMENT_NAME><ROOT><NAME>TreeMapGroup</NAME>" + strOpen + strClose + L"</ROOT>";
}

// Counts the groups below the root by following the first child of each level; siblings are not
// looked at, which is enough for the single chain that NestedGroups builds. The root itself is not
// counted, so NestedGroups(5) read in full gives 5.
int GroupDepth(const VI::XTreeMapGroup& root)
{
    int n = 0;
    const VI::XTreeMapGroup* p = &root;
    while (p->m_arNodes.GetSize() > 0)
    {
        // A first child that is a plain node makes the cast give NULL, and the loop ends before
        // counting it.
        p = dynamic_cast<const VI::XTreeMapGroup*>(p->m_arNodes[0]);
        if (p == NULL)
            break;
        n++;
    }
    return n;
}

} // namespace

TEST(TileRecords, WrittenTexts)
{
    CFormatOutput format(FALSE);

    // A tree map whose root holds one group of two leaves.
    VI::XElementTreeMap map;
    // Created on the heap and handed over with Add, as are the leaves; the test deletes none of
    // them itself.
    VI::XTreeMapGroup* pGroup = new VI::XTreeMapGroup;
    pGroup->m_strLabel = L"Walzen";
    VI::XTreeMapNode* pA = new VI::XTreeMapNode;
    pA->m_dblValue = 3.0;
    pA->m_strLabel = L"A";
    VI::XTreeMapNode* pB = new VI::XTreeMapNode;
    pB->m_dblValue = 8.0;
    pB->m_strLabel = L"B & C";
    pGroup->m_arNodes.Add(pA);
    pGroup->m_arNodes.Add(pB);
    map.m_Root.m_arNodes.Add(pGroup);
    const CString strMap = Written(map);
    // The expected text fixes several rules at once: NAME comes first and tells group from leaf,
    // values carry six decimals, an ampersand is escaped, and margins and colours left alone write
    // nothing. Leaves stand in the order they were added, 3 before 8: a record does not sort by
    // value as a live group does.
    EXPECT_EQ(strMap, L"<ELEMENT_NAME>TreeMap</ELEMENT_NAME><ROOT><NAME>TreeMapGroup</NAME><NODES><NODE>"
                      L"<NAME>TreeMapGroup</NAME><LABEL>Walzen</LABEL><NODES>"
                      L"<NODE><NAME>TreeMapNode</NAME><VALUE>3.000000</VALUE><LABEL>A</LABEL></NODE>"
                      L"<NODE><NAME>TreeMapNode</NAME><VALUE>8.000000</VALUE><LABEL>B &amp; C</LABEL></NODE>"
                      L"</NODES></NODE></NODES></ROOT>");
    // The factory picks the record type from the ELEMENT_NAME in the text and hands back an object
    // the caller must delete, hence the unique_ptr. The cast below then proves that the right type
    // was made.
    std::unique_ptr<VI::XElement> back(VI::CreateElementFromBuffer(strMap));
    const auto* pMapBack = dynamic_cast<const VI::XElementTreeMap*>(back.get());
    ASSERT_NE(pMapBack, nullptr);
    ASSERT_EQ(pMapBack->m_Root.m_arNodes.GetSize(), 1);
    const auto* pGroupBack = dynamic_cast<const VI::XTreeMapGroup*>(pMapBack->m_Root.m_arNodes[0]);
    ASSERT_NE(pGroupBack, nullptr);
    ASSERT_EQ(pGroupBack->m_arNodes.GetSize(), 2);
    // The second leaf is the one to check: it shows that the order survived and that the escaped
    // ampersand came back as a single character.
    EXPECT_EQ(pGroupBack->m_arNodes[1]->m_strLabel, L"B & C");
    EXPECT_EQ(pGroupBack->m_arNodes[1]->m_dblValue, 8.0);

    // A board without items writes no lists; its fill is always written.
    VI::XElementWinUITiles board;
    // The name and the fill are the whole text, so the other fields of a new board, its square
    // size among them, add no tags while they hold their defaults.
    EXPECT_EQ(Written(board), L"<ELEMENT_NAME>WinUITiles</ELEMENT_NAME><FILL_BRUSH><COLOR>70, 130, 180</COLOR></FILL_BRUSH>");

    // An emptied fill is written and reads back empty, not as the default colour.
    VI::XElementTagCloud cloud;
    cloud.m_brFill.Empty();
    // A new record starts with its default fill, so an empty fill after Read can only come from
    // the text.
    VI::XElementTagCloud cloudBack;
    cloudBack.Read(Written(cloud));
    EXPECT_TRUE(cloudBack.m_brFill.IsEmpty());
    board.m_brFill.Empty();
    VI::XElementWinUITiles boardBack;
    boardBack.Read(Written(board));
    EXPECT_TRUE(boardBack.m_brFill.IsEmpty());

    // A view id without a view class writes no VIEW block.
    VI::XWinUICaptionButton button;
    button.m_strName = L"Hilfe";
    button.m_nViewResID = 501;
    button.m_nCommandID = 33;
    // Only the name and the command appear; the id 501 is left out without a trace, since an id
    // alone does not say which view to create.
    EXPECT_EQ(Written(button), L"<TEXT_NAME>Hilfe</TEXT_NAME><ID_CMD>33</ID_CMD>");
    button.m_strViewRTI = L"CQVTPVisualContainerCtrl";
    // Naming the class is the only change, and it brings out both the class and the id set
    // earlier. The VIEW block stands before ID_CMD.
    EXPECT_EQ(Written(button), L"<TEXT_NAME>Hilfe</TEXT_NAME><VIEW><RTC_NAME>CQVTPVisualContainerCtrl</RTC_NAME>"
                               L"<ID_VIEW>501</ID_VIEW></VIEW><ID_CMD>33</ID_CMD>");
}

TEST(TileRecords, ItemsAtTheirDefaultsSurvive)
{
    CFormatOutput format(FALSE);
    // A tag or tile-board item whose fields are all defaults still writes its identifying
    // element, so it is there after reading.
    VI::XElementTagCloud cloud;
    cloud.m_arDataObjects.Add(new VI::XTagCloudData);
    const CString strCloud = Written(cloud);
    // For a tag the identifying element is VALUE, written even at 0; for a tile, further down, it
    // is TEXT_NAME, written even when empty.
    EXPECT_GE(strCloud.Find(L"<DATA_OBJECTS><DATA_OBJECT><VALUE>0.000000</VALUE></DATA_OBJECT></DATA_OBJECTS>"), 0);
    VI::XElementTagCloud cloudBack;
    cloudBack.Read(strCloud);
    EXPECT_EQ(cloudBack.m_arDataObjects.GetSize(), 1);

    VI::XElementWinUITiles board;
    board.m_arCaptionButtons.Add(new VI::XWinUICaptionButton);
    board.m_arGroupCaptions.Add(new VI::XWinUIGroupCaption);
    board.m_arTiles.Add(new VI::XWinUITile);
    const CString strBoard = Written(board);
    EXPECT_GE(strBoard.Find(L"<TILES><TILE><TEXT_NAME></TEXT_NAME></TILE></TILES>"), 0);
    VI::XElementWinUITiles boardBack;
    boardBack.Read(strBoard);
    // Each of the three lists is counted separately, as captions, group captions and tiles are
    // different record types with their own writing code.
    EXPECT_EQ(boardBack.m_arCaptionButtons.GetSize(), 1);
    EXPECT_EQ(boardBack.m_arGroupCaptions.GetSize(), 1);
    EXPECT_EQ(boardBack.m_arTiles.GetSize(), 1);
}

// The board's unit square starts from the regular font's height (154 x 130 for a font of
// height -12) and is written only when it differs from that.
TEST(TileRecords, DefaultSquareFollowsTheRegularFont)
{
    CFormatOutput format(FALSE);
    LOGFONT lf = {};
    // GetLogFont returns 0 on failure; without this check the height would stay 0 and the expected
    // square would be a meaningless 10 x 10.
    ASSERT_NE(qvtpGlobalData.FontRegular.GetLogFont(&lf), 0);
    // lfHeight is negative when it gives the character height and positive for the cell height, so
    // only its size counts. A height of -16, for instance, gives 16 * 12 + 10 = 202 by 16 * 10 +
    // 10 = 170. Taking the height from the font in use keeps the test independent of the machine's
    // font settings.
    const double h = std::abs(lf.lfHeight);
    VI::XElementWinUITiles board;
    EXPECT_EQ(board.m_sizeSquare, CQVTPSize(h * 12 + 10, h * 10 + 10)) << "font height " << lf.lfHeight;
    const CString strDefault = Written(board);
    EXPECT_LT(strDefault.Find(L"SQUARE_WIDTH"), 0);
    EXPECT_LT(strDefault.Find(L"SQUARE_HEIGHT"), 0);

    // 70 would be the default width only for a font of height 5, so it counts as a change. Width
    // and height are judged separately: the height still writes nothing.
    board.m_sizeSquare.cx = 70;
    const CString strWider = Written(board);
    EXPECT_GE(strWider.Find(L"<SQUARE_WIDTH>70.000000</SQUARE_WIDTH>"), 0);
    EXPECT_LT(strWider.Find(L"SQUARE_HEIGHT"), 0);
    VI::XElementWinUITiles back;
    back.Read(strWider);
    // The height was not in the text, so the reader fills it in from the font again. A board saved
    // with a default height therefore follows the font of the machine that loads it.
    EXPECT_EQ(back.m_sizeSquare, CQVTPSize(70, h * 10 + 10));
}

TEST(TileRecords, ClampsAndDefaults)
{
    struct Case
    {
        const wchar_t* name;
        // The function returns nothing because ASSERT macros leave through a bare return. A failed
        // ASSERT ends just its own case, and the loop goes on to the next.
        std::function<void()> check;
    };
    const Case cases[] = {
        {L"sort order",
         [] {
             // Valid orders are 0 to 2, so 7 becomes 2 and -3 becomes 0. The third record is set
             // to 1 beforehand: ending at 0 proves that Read resets a field whose tag is absent
             // and does not leave the old value. Its weight of 3 shows that the text was read.
             VI::XElementTagCloud high, low, missing;
             high.Read(L"<SORT_ORDER>7</SORT_ORDER>");
             low.Read(L"<SORT_ORDER>-3</SORT_ORDER>");
             missing.m_nSortOrder = 1;
             missing.Read(L"<MAX_WEIGHT>3</MAX_WEIGHT>");
             EXPECT_EQ(high.m_nSortOrder, 2);
             EXPECT_EQ(low.m_nSortOrder, 0);
             EXPECT_EQ(missing.m_nSortOrder, 0);
             EXPECT_EQ(missing.m_nMaxWeight, 3);
         }},
        {L"layout type",
         [] {
             // Here the range is 0 to 1, and an absent tag gives 1, not 0. The record is set to 0
             // first so that the default can be told from a value left over.
             VI::XElementTreeMap high, low, missing;
             high.Read(L"<LAYOUT_TYPE>5</LAYOUT_TYPE>");
             low.Read(L"<LAYOUT_TYPE>-1</LAYOUT_TYPE>");
             missing.m_nLayoutType = 0;
             missing.Read(L"");
             EXPECT_EQ(high.m_nLayoutType, 1);
             EXPECT_EQ(low.m_nLayoutType, 0);
             EXPECT_EQ(missing.m_nLayoutType, 1);
         }},
        {L"badge glyph and tile type",
         [] {
             // The glyph is held within -1 to 9, where -1 stands for no glyph, and the tile type
             // within 0 to 2: 12 becomes 9, -4 becomes -1, 5 becomes 2 and -2 becomes 0.
             VI::XWinUITile t, u;
             t.Read(L"<BADGE_GLYPH>12</BADGE_GLYPH><TYLE_TYPE>5</TYLE_TYPE><BADGE_NUMBER>-7</BADGE_NUMBER>");
             u.Read(L"<BADGE_GLYPH>-4</BADGE_GLYPH><TYLE_TYPE>-2</TYLE_TYPE>");
             EXPECT_EQ(t.m_nBadgeGlyph, 9);
             EXPECT_EQ(t.m_nType, 2);
             EXPECT_EQ(t.m_nBadgeNumber, -7); // not clamped
             EXPECT_EQ(u.m_nBadgeGlyph, -1);
             EXPECT_EQ(u.m_nType, 0);
         }},
        {L"custom properties keep their own tags",
         [] {
             VI::XWinUITile t;
             // The inner TEXT_NAME stands first on purpose: a reader that took the first match in
             // the whole text would get "inner". GROUP occurs only inside the block, so the tile's
             // own group has to stay 0. The block's content is kept as raw text.
             t.Read(L"<CUSTOM_PROPS><TEXT_NAME>inner</TEXT_NAME><GROUP>4</GROUP></CUSTOM_PROPS>"
                    L"<TEXT_NAME>outer</TEXT_NAME>");
             EXPECT_EQ(t.m_strName, L"outer");
             EXPECT_EQ(t.m_nGroup, 0);
             EXPECT_EQ(t.m_strCustomProps, L"<TEXT_NAME>inner</TEXT_NAME><GROUP>4</GROUP>");
         }},
        {L"the view's class is not the item's",
         [] {
             VI::XWinUITile t;
             // The same RTC_NAME tag names a class in two places, the item and its view. Taking
             // the nested one for the item would make the constructor look for a tile of the
             // view's class.
             t.Read(L"<VIEW><RTC_NAME>CQVTPVisualContainerCtrl</RTC_NAME><ID_VIEW>7</ID_VIEW></VIEW>");
             EXPECT_EQ(t.m_strRTI, L"");
             EXPECT_EQ(t.m_strViewRTI, L"CQVTPVisualContainerCtrl");
             EXPECT_EQ(t.m_nViewResID, 7u);
         }},
        {L"a node of another name is dropped",
         [] {
             VI::XTreeMapGroup g;
             // Three cases in one list: an unknown name, no name at all, and a valid leaf. Only
             // the last survives, recognised by its value 6, and the bad nodes before it do not
             // stop the reading.
             g.Read(L"<NODES><NODE><NAME>TreeMapLeaf</NAME><VALUE>2</VALUE></NODE>"
                    L"<NODE><VALUE>4</VALUE></NODE>"
                    L"<NODE><NAME>TreeMapNode</NAME><VALUE>6</VALUE></NODE></NODES>");
             ASSERT_EQ(g.m_arNodes.GetSize(), 1);
             EXPECT_EQ(g.m_arNodes[0]->m_dblValue, 6.0);
         }},
        {L"tile board defaults",
         [] {
             VI::XElementWinUITiles b;
             b.Read(L"");
             EXPECT_TRUE(b.m_bIsHorizontalLayout);
             EXPECT_EQ(b.m_dblMarginHorz, 10.0);
             EXPECT_EQ(b.m_clrCaption, CQVTPColor(1, 1, 1, 1));
             EXPECT_FALSE(b.m_bNavigationButton);
             EXPECT_EQ(b.m_pNavigationButtonRTC, nullptr);
         }},
    };
    for (const Case& c : cases)
    {
        // The name is wide and gtest traces are narrow, hence the conversion. The temporary string
        // may end with this statement, since the trace keeps its own copy of the text.
        SCOPED_TRACE(CStringA(c.name).GetString());
        c.check();
    }
}

TEST(TileRecords, TreeMapGroupsNestNoDeeperThan32)
{
    // Up to the bound every group is kept; past it the deeper groups are dropped and the
    // reader says so.
    const struct
    {
        // nNested and nKept both leave out the root. At 33 Read returns FALSE yet the first 32
        // groups stay in the record, so a caller that ignores the result still has a usable but
        // shortened tree.
        int nNested;
        int nKept;
        BOOL bRead;
    } cases[] = {{5, 5, TRUE}, {32, 32, TRUE}, {33, 32, FALSE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nNested);
        std::unique_ptr<VI::XElement> record(VI::CreateElementFromName(L"TreeMap"));
        EXPECT_EQ(record->Read(NestedGroups(c.nNested)), c.bRead);
        // A static_cast will do because the record was created from the name TreeMap. The depth is
        // checked even when Read has returned FALSE.
        EXPECT_EQ(GroupDepth(static_cast<VI::XElementTreeMap*>(record.get())->m_Root), c.nKept);
    }
    // A reader after a refused one starts afresh.
    VI::XElementTreeMap fine;
    // Guards against a nesting count that outlives the read that was refused: if it carried over,
    // even two levels would be turned down here.
    EXPECT_TRUE(fine.Read(NestedGroups(2)));
}

TEST(TileConstructor, TreeMapLevels)
{
    VI::XElementTreeMap record;
    record.m_nLayoutType = 0;
    record.m_Root.m_dblMarginHorz = 4.0;
    record.m_Root.m_dblMarginVert = 6.0;
    VI::XTreeMapGroup* pGroup = new VI::XTreeMapGroup;
    pGroup->m_strLabel = L"Linie";
    // Negative, but not the -1 that means "inherit": the live group must end up with 0. The
    // vertical margin beside it is valid and has to pass unchanged, so each direction is judged
    // alone.
    pGroup->m_dblMarginHorz = -2.0;
    pGroup->m_dblMarginVert = 3.0;
    // Given in no particular order, so that the live order 8, 5, 3 checked at the end can only
    // come from sorting.
    for (double v : {3.0, 8.0, 5.0})
    {
        VI::XTreeMapNode* pLeaf = new VI::XTreeMapNode;
        pLeaf->m_dblValue = v;
        pGroup->m_arNodes.Add(pLeaf);
    }
    record.m_Root.m_arNodes.Add(pGroup);
    // -1 is the live group's "as the nearest ancestor": kept, not made 0.
    VI::XTreeMapGroup* pInheriting = new VI::XTreeMapGroup;
    pInheriting->m_strLabel = L"Erbt";
    pInheriting->m_dblMarginHorz = -1.0;
    pInheriting->m_dblMarginVert = -1.0;
    VI::XTreeMapNode* pSmall = new VI::XTreeMapNode;
    pSmall->m_dblValue = 1.0;
    pInheriting->m_arNodes.Add(pSmall);
    record.m_Root.m_arNodes.Add(pInheriting);
    // The most valuable child of the root. If it were kept it would come first and shift both
    // groups, which the count and the labels below would show.
    VI::XTreeMapNode* pTopLeaf = new VI::XTreeMapNode;
    pTopLeaf->m_dblValue = 100.0;
    record.m_Root.m_arNodes.Add(pTopLeaf);

    CQVTPVisualInfo info;
    CQVTPVisualConstructor constructor(info);
    CQVTPTreeMap map;
    // Fills an existing object straight from the record. The info the constructor was created with
    // stays empty and plays no part in this test.
    constructor.ApplyElement(&map, record);
    EXPECT_EQ(map.GetLayoutType(), 0);
    EXPECT_EQ(map.GetGroupMargin(), CQVTPSize(4.0, 6.0));
    // The top level holds groups only: the leaf is dropped.
    ASSERT_EQ(map.GetRoot().GetChildCount(), 2);
    // Linie holds leaves of 3, 8 and 5 against a single 1 in Erbt, so it sorts first and Erbt is
    // child 1.
    const CQVTPTreeMapGroup* pSecond = DYNAMIC_DOWNCAST(CQVTPTreeMapGroup, map.GetRoot().GetChild(1));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->GetLabel(), L"Erbt");
    EXPECT_EQ(pSecond->GetHorzMargin(), -1.0);
    EXPECT_EQ(pSecond->GetVertMargin(), -1.0);
    const CQVTPTreeMapGroup* pLive = DYNAMIC_DOWNCAST(CQVTPTreeMapGroup, map.GetRoot().GetChild(0));
    ASSERT_NE(pLive, nullptr);
    EXPECT_EQ(pLive->GetLabel(), L"Linie");
    EXPECT_EQ(pLive->GetHorzMargin(), 0.0);
    EXPECT_EQ(pLive->GetVertMargin(), 3.0);
    ASSERT_EQ(pLive->GetChildCount(), 3);
    EXPECT_EQ(pLive->GetChild(0)->GetValue(), 8.0);
    EXPECT_EQ(pLive->GetChild(1)->GetValue(), 5.0);
    EXPECT_EQ(pLive->GetChild(2)->GetValue(), 3.0);
}

// A group's children as a description lists them: highest value first, as a live group
// keeps them, and children of equal value in the order the file gives, so a tree saved and
// loaded again is the same tree. Equal values came back reversed on every load.
TEST(TileConstructor, TreeMapChildrenKeepTheirOrderThroughSaveAndLoad)
{
    // A value of NULL means that the leaf is written without a VALUE tag, which differs from
    // writing a zero.
    struct Leaf
    {
        const wchar_t* label;
        const wchar_t* value;
    };
    const struct
    {
        const char* what;
        std::vector<Leaf> leaves;
        // Groups are separated by a bar, and a colon introduces the leaves of a group that has
        // some. With a = 2, b = 1, c = 2, d = 1 the twos come first as a, c and then the ones as
        // b, d: "acbd". Erste has no leaves, so it falls behind Zweite as soon as that is worth
        // anything.
        const char* expected; // the groups and their leaves in the order the live map holds them
    } cases[] = {
        {"equal values", {{L"x", L"2"}, {L"y", L"2"}, {L"z", L"2"}}, "Zweite:xyz|Erste"},
        // Both groups are worth 0: the top level keeps the file's order too.
        {"no values", {{L"x", NULL}, {L"y", NULL}}, "Erste|Zweite:xy"},
        {"values in no order", {{L"x", L"1"}, {L"y", L"3"}, {L"z", L"2"}}, "Zweite:yzx|Erste"},
        {"ties among others", {{L"a", L"2"}, {L"b", L"1"}, {L"c", L"2"}, {L"d", L"1"}}, "Zweite:acbd|Erste"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CString strLeaves;
        for (const Leaf& leaf : c.leaves)
        {
            strLeaves += CString(L"<NODE><NAME>TreeMapNode</NAME><LABEL>") + leaf.label + L"</LABEL>";
            if (leaf.value != NULL)
                strLeaves += CString(L"<VALUE>") + leaf.value + L"</VALUE>";
            strLeaves += L"</NODE>";
        }
        // Two groups at the top, the leaves in the second.
        const CString strDescription =
            L"<QVTP_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER><RECT>0, 0, 300, 200</RECT><ELEMENTS>"
            L"<ELEMENT><ELEMENT_NAME>TreeMap</ELEMENT_NAME><RECT>0, 0, 200, 100</RECT><ROOT><NAME>TreeMapGroup</NAME><NODES>"
            L"<NODE><NAME>TreeMapGroup</NAME><LABEL>Erste</LABEL></NODE>"
            L"<NODE><NAME>TreeMapGroup</NAME><LABEL>Zweite</LABEL><NODES>" +
            strLeaves + L"</NODES></NODE></NODES></ROOT></ELEMENT></ELEMENTS></CONTAINER></QVTP_CONTAINER>";
        const std::string strExpected = c.expected;
        // Turns the live tree into the short form used in the table. An unexpected shape is
        // reported as a text of its own, which then fails the comparison: ASSERT macros cannot be
        // used in a function that returns a value.
        auto order = [](CQVTPVisualContainer& container) {
            CQVTPTreeMap* pMap = container.GetCount() == 1 ? DYNAMIC_DOWNCAST(CQVTPTreeMap, container.GetObject(0)) : NULL;
            if (pMap == NULL)
                return std::string("no tree map");
            CString str;
            for (int i = 0; i < pMap->GetRoot().GetChildCount(); i++)
            {
                const CQVTPTreeMapGroup* pGroup = DYNAMIC_DOWNCAST(CQVTPTreeMapGroup, pMap->GetRoot().GetChild(i));
                if (pGroup == NULL)
                    return std::string("a leaf at the top");
                str += (i > 0 ? L"|" : L"") + pGroup->GetLabel();
                if (pGroup->GetChildCount() > 0)
                    str += L":";
                for (int j = 0; j < pGroup->GetChildCount(); j++)
                    str += pGroup->GetChild(j)->GetLabel();
            }
            return std::string(CStringA(str).GetString());
        };
        CQVTPVisualContainer loaded;
        ASSERT_TRUE(loaded.LoadFromBuffer(strDescription));
        // Has to be checked after the first load as well as the second. A load that reversed equal
        // values would turn xyz into zyx and then back into xyz, so the second result alone would
        // look right.
        EXPECT_EQ(order(loaded), strExpected);
        CScratchFolder folder;
        const CString strSaved = folder.File(L"saved.xml");
        ASSERT_TRUE(loaded.SaveToXML(strSaved));
        CQVTPVisualContainer again;
        ASSERT_TRUE(again.LoadFromFile(strSaved));
        EXPECT_EQ(order(again), strExpected);
        // The order string covers labels only; comparing the full descriptions also catches
        // values, colours or margins that changed on the way through the file.
        EXPECT_EQ(Describe(again), Describe(loaded));
    }
}

TEST(TileConstructor, TagsAndBadges)
{
    CQVTPVisualInfo info;
    CQVTPVisualConstructor constructor(info);

    // The tag's highlighted colour reaches the element, which its constructor does not take.
    VI::XElementTagCloud cloudRecord;
    VI::XTagCloudData* pTag = new VI::XTagCloudData;
    pTag->m_strLabel = L"Walze";
    pTag->m_dblValue = 4.0;
    pTag->m_clrTextHighlighted = kGreen;
    cloudRecord.m_arDataObjects.Add(pTag);
    CQVTPTagCloud cloud;
    constructor.ApplyElement(&cloud, cloudRecord);
    ASSERT_EQ(cloud.GetCount(), 1);
    {
        // The colour is read back by collecting the cloud into a new record, so the check covers
        // both directions, record to element and element to record. CollectElement gives the
        // record to the caller, hence the unique_ptr.
        CQVTPVisualInfo infoBack;
        CQVTPVisualCollector collector(infoBack, CQVTPVisualCollector::OPT_ALL);
        std::unique_ptr<VI::XElement> pBack(collector.CollectElement(&cloud));
        const auto* pCloudBack = dynamic_cast<const VI::XElementTagCloud*>(pBack.get());
        ASSERT_NE(pCloudBack, nullptr);
        ASSERT_EQ(pCloudBack->m_arDataObjects.GetSize(), 1);
        EXPECT_EQ(pCloudBack->m_arDataObjects[0]->m_clrTextHighlighted, kGreen);
    }

    // Badges: a custom badge wins over a number, a number over a glyph.
    const struct
    {
        // -1 means "not set" in all three columns. Setting one badge clears the others: glyph 2
        // with number 7 leaves the number alone. The custom value 0 in the second case is a real
        // badge, so "set" has to mean 0 or more, not merely non-zero.
        int nGlyph, nNumber, nCustom;
        int nGlyphAfter, nNumberAfter, nCustomAfter;
    } cases[] = {{2, 7, -1, -1, 7, -1}, {2, 7, 0, -1, -1, 0}, {2, -1, -1, 2, -1, -1}};
    for (const auto& c : cases)
    {
        VI::XElementWinUITiles record;
        VI::XWinUITile* pTile = new VI::XWinUITile;
        pTile->m_nBadgeGlyph = c.nGlyph;
        pTile->m_nBadgeNumber = c.nNumber;
        pTile->m_nCustomBadge = c.nCustom;
        record.m_arTiles.Add(pTile);
        // A new board for each case, so that no badge or tile from the case before can influence
        // the result.
        CQVTPWinUITiles board;
        constructor.ApplyElement(&board, record);
        ASSERT_EQ(board.GetTileCount(), 1);
        EXPECT_EQ(board.GetTile(0)->GetBadgeGlyph(), c.nGlyphAfter);
        EXPECT_EQ(board.GetTile(0)->GetBadgeNumber(), c.nNumberAfter);
        EXPECT_EQ(board.GetTile(0)->GetCustomBadgeGlyph(), c.nCustomAfter);
    }
}

TEST(TileConstructor, BoardItemsAndClasses)
{
    CQVTPVisualInfo info;
    CQVTPVisualConstructor constructor(info);
    VI::XElementWinUITiles record;
    VI::XWinUITile* pOwn = new VI::XWinUITile;
    // The class is given only by name; the constructor has to find it at run time. A plain
    // CQVTPWinUITile would have the same name, fill and group, so the IsKindOf check below is what
    // proves the lookup worked.
    pOwn->m_strRTI = L"CDescTestTile";
    pOwn->m_strName = L"Eigene";
    pOwn->m_brFill = CQVTPBrush(kRed);
    pOwn->m_nGroup = 1;
    record.m_arTiles.Add(pOwn);
    VI::XWinUICaptionButton* pButton = new VI::XWinUICaptionButton;
    pButton->m_strRTI = L"CDescTestButton";
    pButton->m_nCommandID = 40;
    pButton->m_strCustomProps = L"<MODE>2</MODE>";
    record.m_arCaptionButtons.Add(pButton);
    VI::XWinUIGroupCaption* pCaption = new VI::XWinUIGroupCaption;
    pCaption->m_nGroup = 1;
    pCaption->m_bIsClickable = TRUE;
    record.m_arGroupCaptions.Add(pCaption);

    CQVTPWinUITiles board;
    // Puts a caption button on the board before loading, to show that ApplyElement clears what was
    // there. The count is 1 before and after, so it proves nothing alone; the checks on the back
    // button and on the button's class do.
    board.ShowBackButton(TRUE);
    ASSERT_EQ(board.GetCaptionButtonCount(), 1);
    constructor.ApplyElement(&board, record);

    // The back button is gone; the application's button class is made, gets its
    // properties and is told that loading finished.
    EXPECT_FALSE(board.IsBackButtonShown());
    ASSERT_EQ(board.GetCaptionButtonCount(), 1);
    // Gives NULL if the button is of any other class, for example the left-over back button, and
    // the ASSERT then stops the test before the pointer is used.
    CDescTestButton* pLiveButton = DYNAMIC_DOWNCAST(CDescTestButton, board.GetCaptionButton(0));
    ASSERT_NE(pLiveButton, nullptr);
    EXPECT_EQ(pLiveButton->GetCommandID(), 40u);
    EXPECT_EQ(pLiveButton->m_strProps, L"<MODE>2</MODE>");
    EXPECT_EQ(pLiveButton->m_nAfterLoad, 1);

    // The application's tile class gets the record's fill and no hot fill.
    ASSERT_EQ(board.GetTileCount(), 1);
    CQVTPWinUITile* pTile = board.GetTile(0);
    EXPECT_TRUE(pTile->IsKindOf(RUNTIME_CLASS(CDescTestTile)));
    EXPECT_EQ(pTile->GetName(), L"Eigene");
    EXPECT_EQ(pTile->GetFillBrush().GetColor(), kRed);
    // The record sets only the normal fill. An empty hot fill shows that the red was not copied to
    // it and that no default colour was put in its place.
    EXPECT_TRUE(pTile->GetHotFillBrush().IsEmpty());
    EXPECT_EQ(pTile->GetGroup(), 1);

    // A group caption with an empty name still gets its caption item.
    ASSERT_EQ(board.GetGroupCaptionCount(), 1);
    EXPECT_EQ(board.GetGroupCaption(0)->GetGroup(), 1);
    EXPECT_TRUE(board.GetGroupCaption(0)->IsClickable());
}

TEST(TileCollector, OptionsAndTheBackButton)
{
    CQVTPVisualContainer c;
    // Passing the container to the constructor is enough to place the object in it: there is no
    // Add call, yet the collector finds three elements below, in the order of creation.
    CQVTPTagCloud* pCloud = new CQVTPTagCloud(&c);
    pCloud->AddElement(new CQVTPTagCloudElement(L"Walze", 3.0));
    CQVTPTreeMap* pMap = new CQVTPTreeMap(&c);
    CQVTPTreeMapGroup* pGroup = new CQVTPTreeMapGroup(CQVTPBrush(kBlue), L"Linie", kRed);
    pGroup->AddChild(new CQVTPTreeMapNode(2.0, L"A"));
    pMap->AddNode(pGroup);
    CQVTPWinUITiles* pBoard = new CQVTPWinUITiles(&c);
    pBoard->AddCaptionButton(new CQVTPWinUITilesCaptionButton(5));
    pBoard->SetGroupCaption(0, L"Gruppe");
    pBoard->AddTile(new CQVTPWinUITile(L"Dicke", CQVTPWinUITile::TILE_REGULAR));
    pBoard->ShowBackButton(TRUE);
    // The button with command 5 and the back button, which is an ordinary entry in the same list
    // on a live board.
    ASSERT_EQ(pBoard->GetCaptionButtonCount(), 2);

    const struct
    {
        int nOptions;
        // Expected list sizes for each set of options. Without options the tags, nodes, group
        // captions and tiles are left out, while the application's caption button is described
        // either way.
        INT_PTR nTags, nNodes, nButtons, nCaptions, nTiles;
    } cases[] = {{0, 0, 0, 1, 0, 0}, {CQVTPVisualCollector::OPT_ALL, 1, 1, 1, 1, 1}};
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.nOptions);
        CQVTPVisualInfo info;
        CQVTPVisualCollector collector(info, k.nOptions);
        collector.Collect(&c);
        // A reference into info, as are the record pointers taken from it; they are valid only
        // while info lives, that is, within this pass of the loop.
        const VI::XArrayElement& elements = info.GetContainer().m_arElements;
        ASSERT_EQ(elements.GetSize(), 3);
        const auto* pCloudRecord = dynamic_cast<const VI::XElementTagCloud*>(elements[0]);
        const auto* pMapRecord = dynamic_cast<const VI::XElementTreeMap*>(elements[1]);
        const auto* pBoardRecord = dynamic_cast<const VI::XElementWinUITiles*>(elements[2]);
        ASSERT_TRUE(pCloudRecord != nullptr && pMapRecord != nullptr && pBoardRecord != nullptr);
        EXPECT_EQ(pCloudRecord->m_arDataObjects.GetSize(), k.nTags);
        EXPECT_EQ(pMapRecord->m_Root.m_arNodes.GetSize(), k.nNodes);
        // The back button is not described, whatever the options.
        EXPECT_EQ(pBoardRecord->m_arCaptionButtons.GetSize(), k.nButtons);
        // The back button survives as this flag instead of as an entry in the button list, so a
        // load does not produce it twice.
        EXPECT_TRUE(pBoardRecord->m_bNavigationButton);
        EXPECT_EQ(pBoardRecord->m_arGroupCaptions.GetSize(), k.nCaptions);
        EXPECT_EQ(pBoardRecord->m_arTiles.GetSize(), k.nTiles);
    }
}

// A tile's view: the tile's name stands in for an empty view text; a tile without a view
// class describes no view at all, whatever its view id.
TEST(TileCollector, TileViews)
{
    CFormatOutput format(FALSE);
    CQVTPVisualContainer c;
    CQVTPWinUITiles* pBoard = new CQVTPWinUITiles(&c);
    CQVTPWinUITile* pNamed = new CQVTPWinUITile(L"Dicke", CQVTPWinUITile::TILE_REGULAR);
    // No caption is given, so the tile's name Dicke is expected as the view text. The tile after
    // it has a caption of its own, which must win over its name.
    pNamed->SetView(RUNTIME_CLASS(CQVTPVisualContainerCtrl), 512);
    pBoard->AddTile(pNamed);
    CQVTPWinUITile* pCaptioned = new CQVTPWinUITile(L"Ofen", CQVTPWinUITile::TILE_REGULAR);
    pCaptioned->SetView(RUNTIME_CLASS(CQVTPVisualContainerCtrl), 513, L"Ofenkurve");
    pBoard->AddTile(pCaptioned);
    CQVTPWinUITile* pNoClass = new CQVTPWinUITile(L"Band", CQVTPWinUITile::TILE_REGULAR);
    // The id 7 is set without a class. The collector must leave out the whole block, just as the
    // record's Write does for a caption button.
    pNoClass->SetView(NULL, 7);
    pBoard->AddTile(pNoClass);

    const CString strText = Describe(c);
    EXPECT_GE(strText.Find(L"<VIEW><RTC_NAME>CQVTPVisualContainerCtrl</RTC_NAME><ID_VIEW>512</ID_VIEW>"
                           L"<TEXT_VIEW>Dicke</TEXT_VIEW></VIEW>"), 0) << strText.GetString();
    EXPECT_GE(strText.Find(L"<ID_VIEW>513</ID_VIEW><TEXT_VIEW>Ofenkurve</TEXT_VIEW>"), 0) << strText.GetString();
    EXPECT_LT(strText.Find(L"<ID_VIEW>7</ID_VIEW>"), 0) << strText.GetString();
    // Each search starts one character after the last hit, so the third one fails exactly when
    // there are two blocks for the three tiles.
    const int nFirst = strText.Find(L"<VIEW>");
    const int nSecond = strText.Find(L"<VIEW>", nFirst + 1);
    EXPECT_GE(nSecond, 0);
    EXPECT_LT(strText.Find(L"<VIEW>", nSecond + 1), 0); // two views only
}

TEST(TileDescriptions, RoundTripThroughLiveObjects)
{
    // Declared outside the block so that the text outlives the first container. That container is
    // destroyed before the load, so the second one can take nothing from it but the text.
    CString strFirst;
    {
        CQVTPVisualContainer c;
        CQVTPTagCloud* pCloud = new CQVTPTagCloud(&c);
        pCloud->SetRect(CQVTPRect(10, 10, 210, 110));
        pCloud->SetName(L"Schlagworte");
        pCloud->SetSortOrder(CQVTPTagCloud::SORT_BY_WEIGHT);
        pCloud->SetSortDescending(TRUE);
        pCloud->SetMaxWeight(4);
        pCloud->SetFontSizeStep(2.5);
        pCloud->SetHorzMargin(3.0);
        pCloud->SetVertMargin(4.0);
        // An empty fill differs from the default colour, so it must be written as empty and must
        // not be filled in again on loading.
        pCloud->SetFillBrush(CQVTPBrush());
        pCloud->SetTextColor(kRed);
        pCloud->SetHighlightedTextColor(kBlue);
        pCloud->AddElement(new CQVTPTagCloudElement(L"Walze", 7.0, kGreen, CQVTPBrush(kBlue), kRed));
        // The angle brackets would be taken for a tag if they were not escaped. The next tag has
        // no label and the value 0, the case in which an item could vanish from the list.
        pCloud->AddElement(new CQVTPTagCloudElement(L"Ofen <2>", 3.0));
        pCloud->AddElement(new CQVTPTagCloudElement(L"", 0.0));

        CQVTPTreeMap* pMap = new CQVTPTreeMap(&c);
        pMap->SetRect(CQVTPRect(10, 120, 210, 320));
        pMap->SetLayoutType(CQVTPTreeMap::LAYOUT_SLICE);
        pMap->SetGroupMargin(CQVTPSize(2.0, 3.0));
        pMap->SetFillBrush(CQVTPBrush(kGreen));
        CQVTPTreeMapGroup* pGroup = new CQVTPTreeMapGroup(CQVTPBrush(kBlue), L"Walzen", kRed);
        // Added as 3, 8 and then a group holding 4, so the live order has to become B, Kühlung, A,
        // with the group sorted in among the leaves.
        pGroup->AddChild(new CQVTPTreeMapNode(3.0, L"A"));
        pGroup->AddChild(new CQVTPTreeMapNode(8.0, L"B"));
        CQVTPTreeMapGroup* pInner = new CQVTPTreeMapGroup(CQVTPBrush(kGreen), L"Kühlung", kBlue);
        pInner->AddChild(new CQVTPTreeMapNode(4.0, L"C"));
        pGroup->AddChild(pInner);
        pMap->AddNode(pGroup);

        CQVTPWinUITiles* pBoard = new CQVTPWinUITiles(&c);
        pBoard->SetRect(CQVTPRect(220, 10, 620, 310));
        pBoard->SetCaption(L"Leitstand", 12.0);
        pBoard->SetRoundedShapes(TRUE);
        // Horizontal is the record's default, so only the opposite value shows that the setting is
        // written and read back.
        pBoard->SetHorizontalLayout(FALSE);
        pBoard->SetHorzMargin(6.0);
        pBoard->SetVertMargin(7.0);
        pBoard->SetSquareSize(CQVTPSize(100.0, 80.0));
        pBoard->SetCaptionForegroundColor(kGreen);
        pBoard->m_bTilesDragAndDrop = TRUE;
        CQVTPWinUITilesCaptionButton* pButton = new CQVTPWinUITilesCaptionButton(33);
        pButton->SetName(L"Hilfe");
        pButton->SetTextDescription(L"Handbuch öffnen");
        pBoard->AddCaptionButton(pButton);
        CQVTPWinUITilesGroupCaption* pCaption = pBoard->SetGroupCaption(1, L"Linie 2", kRed, TRUE, CQVTPBrush(kBlue));
        pCaption->SetToolTip(L"Zweite Linie");
        CQVTPWinUITile* pThickness = new CQVTPWinUITile(L"Dicke", CQVTPWinUITile::TILE_WIDE, kRed, CQVTPBrush(kGreen), kBlue);
        pThickness->SetBadgeNumber(7);
        pThickness->SetView(RUNTIME_CLASS(CQVTPVisualContainerCtrl), 501);
        pBoard->AddTile(pThickness, 0);
        CQVTPWinUITile* pTemperature = new CQVTPWinUITile(L"Temperatur", CQVTPWinUITile::TILE_LARGE);
        pTemperature->SetHeader(L"830 °C");
        pTemperature->SetText(L"Ofen & Walze");
        pTemperature->SetImportance(2);
        pTemperature->SetBorderWidth(3.5);
        // Invisible tiles have to be described too; skipping them would lose the tile for good at
        // the next save.
        pTemperature->SetVisible(FALSE);
        pBoard->AddTile(pTemperature, 1);
        // A tile with nothing set, placed last, to show that it is neither dropped nor merged with
        // the ones before it.
        pBoard->AddTile(new CQVTPWinUITile, 0);
        strFirst = Describe(c);
    }
    CQVTPVisualContainer back;
    ASSERT_TRUE(back.LoadFromBuffer(strFirst));
    // Saving what was loaded must give the same text again. The view caption that was left empty
    // does not break this, because the collector had already written the tile's name in its place
    // the first time.
    EXPECT_EQ(std::wstring(Describe(back).GetString()), std::wstring(strFirst.GetString()));

    ASSERT_EQ(back.GetCount(), 3);
    const CQVTPTagCloud* pCloud = DYNAMIC_DOWNCAST(CQVTPTagCloud, back.GetObject(0));
    ASSERT_NE(pCloud, nullptr);
    EXPECT_EQ(pCloud->GetCount(), 3);
    // The number behind SORT_BY_WEIGHT, the highest value the record's reader lets through.
    EXPECT_EQ(pCloud->GetSortOrder(), 2);
    // By value, descending: 7, 3, 0.
    EXPECT_EQ(pCloud->GetDisplayElement(0)->GetLabel(), L"Walze");
    EXPECT_EQ(pCloud->GetDisplayElement(1)->GetLabel(), L"Ofen <2>");

    CQVTPTreeMap* pMap = DYNAMIC_DOWNCAST(CQVTPTreeMap, back.GetObject(1));
    ASSERT_NE(pMap, nullptr);
    ASSERT_EQ(pMap->GetRoot().GetChildCount(), 1);
    const CQVTPTreeMapGroup* pGroup = DYNAMIC_DOWNCAST(CQVTPTreeMapGroup, pMap->GetRoot().GetChild(0));
    ASSERT_NE(pGroup, nullptr);
    // Values 8, the inner group's 4, 3.
    ASSERT_EQ(pGroup->GetChildCount(), 3);
    EXPECT_EQ(pGroup->GetChild(0)->GetLabel(), L"B");
    EXPECT_EQ(pGroup->GetChild(1)->GetLabel(), L"Kühlung");
    EXPECT_EQ(pGroup->GetChild(2)->GetLabel(), L"A");

    const CQVTPWinUITiles* pBoard = DYNAMIC_DOWNCAST(CQVTPWinUITiles, back.GetObject(2));
    ASSERT_NE(pBoard, nullptr);
    EXPECT_EQ(pBoard->GetCaption(), L"Leitstand");
    EXPECT_EQ(pBoard->GetSquareSize(), CQVTPSize(100.0, 80.0));
    // The tiles were added to groups 0, 1 and 0, yet the indices below follow the order of adding:
    // loading does not gather tiles by group.
    ASSERT_EQ(pBoard->GetTileCount(), 3);
    // Compares runtime class pointers: the class name in the text has to lead to the very same
    // class, not just to one with a similar name.
    EXPECT_EQ(pBoard->GetTile(0)->GetViewClass(), RUNTIME_CLASS(CQVTPVisualContainerCtrl));
    EXPECT_EQ(pBoard->GetTile(0)->GetViewResID(), 501u);
    // The view caption was empty: the tile's name stands in for it.
    EXPECT_EQ(pBoard->GetTile(0)->GetViewCaption(), L"Dicke");
    EXPECT_EQ(pBoard->GetTile(1)->GetText(), L"Ofen & Walze");
    EXPECT_FALSE(pBoard->GetTile(1)->IsVisible());
    EXPECT_EQ(pBoard->GetTile(2)->GetName(), L"");
}
