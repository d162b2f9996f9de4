// The ribbon category: sharing its width among panels, collapse orders, scrolling, its tab,
// the context colour set, and the customization record it reads.
#include "ribbon_fixture.h"

#include "QVTPRibbonBar.h"

#include <vector>

namespace
{
using CategoryTest = RibbonTest;

// A panel whose width ladder the test sets; it takes the rectangle it is given.
struct LadderPanel : CQVTPRibbonPanel
{
    explicit LadderPanel(std::vector<int> ladder, int nKey = -1)
    {
        for (int w : ladder)
            m_arWidths.Add(w);
        m_nKey = nKey;
    }
    int GetMinimumWidth(CDC* /*pDC*/) override { return m_arWidths[m_arWidths.GetSize() - 1]; }
    int CalcContentHeight(CDC* /*pDC*/) override { return 60; }
    // Only the place the category gives matters here, not the panel's own layout.
    void Reposition(CDC* /*pDC*/, CRect rect) override { m_rect = rect; }
};

// Three panels with ladders of 3, 3 and 2 steps. With margins 2 x 4 and the indent 2 a panel
// takes its width + 10: 330 at full width; the minimum width is 2 + 3 x (40 + 2) = 128.
struct ThreePanels
{
    ThreePanels()
    {
        category.AddPanel(new LadderPanel({100, 80, 40}));
        category.AddPanel(new LadderPanel({100, 80, 40}));
        category.AddPanel(new LadderPanel({100, 40}));
    }
    // The category is 8 pixels wider than the room it shares out.
    void Layout(CDC* pDC, int nRoom)
    {
        category.SetRect(CRect(10, 50, 10 + nRoom + 8, 150));
        category.RecalcLayout(pDC);
    }
    std::vector<int> Steps() const
    {
        std::vector<int> steps;
        for (int i = 0; i < category.GetPanelCount(); i++)
            steps.push_back(category.GetPanel(i)->m_nCurrWidthIndex);
        return steps;
    }
    CQVTPRibbonCategory category;
};

TEST_F(CategoryTest, WidthGoesFromThePanelWithMostStepsLeftTheLaterOnATieAndComesBackWhereItFits)
{
    const struct
    {
        int room;
        std::vector<int> steps;
    } cases[] = {
        {330, {0, 0, 0}}, // everything at full width
        {329, {0, 1, 0}}, // 2, 2, 1 steps left: the second panel, the later of the two
        {310, {0, 1, 0}},
        {309, {1, 1, 0}}, // then the first
        {290, {1, 1, 0}},
        {289, {0, 0, 1}}, // one step left each: the right one goes to 40 (230), then the
                          // first two take their full 100 back (270): no room is wasted
        {230, {1, 1, 1}},
        {229, {0, 2, 1}}, // the second panel to 40 (190), the first back to 100 (210)
        {190, {1, 2, 1}},
        {189, {2, 2, 1}},
        {140, {2, 2, 1}}, // no step left: the last state stays
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.room);
        ThreePanels three;
        three.Layout(&m_dc, c.room);
        EXPECT_EQ(three.Steps(), c.steps);
    }
}

TEST_F(CategoryTest, PanelsArePlacedSideBySideAndMarkedCollapsedOnTheirLastStep)
{
    ThreePanels three;
    three.Layout(&m_dc, 309);
    // Area: left 10 + 4, top 50 + 3 (tab top margin), bottom 150 - 4; panel = step + 2 x 4.
    EXPECT_EQ(three.category.GetPanel(0)->GetRect(), CRect(14, 53, 102, 146));
    EXPECT_EQ(three.category.GetPanel(1)->GetRect(), CRect(104, 53, 192, 146));
    EXPECT_EQ(three.category.GetPanel(2)->GetRect(), CRect(194, 53, 302, 146));
    EXPECT_FALSE(three.category.GetPanel(0)->m_bIsCollapsed);

    three.Layout(&m_dc, 189);
    EXPECT_TRUE(three.category.GetPanel(0)->m_bIsCollapsed);
    EXPECT_TRUE(three.category.GetPanel(1)->m_bIsCollapsed);
    EXPECT_TRUE(three.category.GetPanel(2)->m_bIsCollapsed);
    // A panel that never collapses is not marked on its last step.
    ThreePanels never;
    never.category.GetPanel(0)->m_bNeverCollapse = TRUE;
    never.Layout(&m_dc, 189);
    EXPECT_EQ(never.Steps(), (std::vector<int>{2, 2, 1}));
    EXPECT_FALSE(never.category.GetPanel(0)->m_bIsCollapsed);
}

// After placing its panels the category lets every element settle into its rectangle: a
// button with a large image in a panel with room for it takes the large layout (it kept the
// small one when the elements were never told of their rectangles).
TEST_F(CategoryTest, ElementsSettleIntoTheirPlacesAfterTheLayout)
{
    // The ribbon scene's strips (16 and 32 pixels) from the toolkit's resources.
    CQVTPRibbonCategory category;
    category.m_SmallImages.SetImageSize(CSize(16, 16));
    category.m_LargeImages.SetImageSize(CSize(32, 32));
    ASSERT_TRUE(category.m_SmallImages.Load(17371, ::GetModuleHandle(NULL)));
    ASSERT_TRUE(category.m_LargeImages.Load(17372, ::GetModuleHandle(NULL)));
    CQVTPRibbonPanel* pPanel = category.AddPanel(new CQVTPRibbonPanel(_T("Coil")));
    CQVTPRibbonButton* pStart = new CQVTPRibbonButton(1, _T("Start"), 0, 0);
    pPanel->AddElement(pStart);
    category.SetRect(CRect(0, 0, 400, 110));
    category.RecalcLayout(&m_dc);
    ASSERT_FALSE(pStart->GetRect().IsRectEmpty());
    ASSERT_GE(pStart->GetRect().Height(), 32);
    EXPECT_TRUE(pStart->IsLargeLayout());
}

// Every element of a command is collected, also two in one panel (edits and colour buttons
// of one command keep each other in step through this list).
TEST_F(CategoryTest, CollectsEveryElementOfTheCommand)
{
    CQVTPRibbonCategory category;
    CQVTPRibbonPanel* pFirst = category.AddPanel(new CQVTPRibbonPanel(_T("First")));
    CQVTPRibbonPanel* pSecond = category.AddPanel(new CQVTPRibbonPanel(_T("Second")));
    CQVTPRibbonButton* a = new CQVTPRibbonButton(7, _T("Gauge"));
    CQVTPRibbonButton* b = new CQVTPRibbonButton(7, _T("Gauge again"));
    CQVTPRibbonButton* other = new CQVTPRibbonButton(8, _T("Zero"));
    CQVTPRibbonButton* c = new CQVTPRibbonButton(7, _T("Gauge there"));
    pFirst->AddElement(a);
    pFirst->AddElement(other);
    pFirst->AddElement(b);
    pSecond->AddElement(c);
    CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*> found;
    category.CollectByCommandId(7, found);
    std::vector<CQVTPBaseRibbonElement*> got;
    for (INT_PTR i = 0; i < found.GetSize(); i++)
        got.push_back(found[i]);
    EXPECT_EQ(got, (std::vector<CQVTPBaseRibbonElement*>{a, b, c}));
}

TEST_F(CategoryTest, CollapseOrderThenTheDefaultWhenItDoesNotFit)
{
    const struct
    {
        const char* what;
        std::vector<int> order;
        int room;
        std::vector<int> steps;
    } cases[] = {
        // [2, 0, -1]: panel 2 one step (270 fits), then panel 0 fully (210 fits).
        {"panel 2 one step", {2, 0, -1}, 270, {0, 0, 1}},
        {"then panel 0 fully", {2, 0, -1}, 250, {2, 0, 1}},
        // 210 does not fit 200: the default order from scratch gives 190.
        {"restart in the default order", {2, 0, -1}, 200, {1, 2, 1}},
        {"an index outside the panels ends the order", {5}, 309, {1, 1, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ThreePanels three;
        for (int n : c.order)
            three.category.m_arCollapseOrder.Add(n);
        three.Layout(&m_dc, c.room);
        EXPECT_EQ(three.Steps(), c.steps);
    }
    ThreePanels three;
    for (int n : {2, 0, -1})
        three.category.m_arCollapseOrder.Add(n);
    three.Layout(&m_dc, 250);
    EXPECT_TRUE(three.category.GetPanel(0)->m_bIsCollapsed);
}

TEST_F(CategoryTest, TooNarrowCollapsesAllAndScrollsByFifty)
{
    ThreePanels three;
    CQVTPRibbonCategory& cat = three.category;
    // 10 pixels narrower than the minimum width 128.
    cat.SetRect(CRect(0, 0, 118, 100));
    cat.RecalcLayout(&m_dc);
    EXPECT_EQ(three.Steps(), (std::vector<int>{2, 2, 1}));
    EXPECT_TRUE(cat.GetPanel(2)->m_bIsCollapsed);
    EXPECT_TRUE(cat.m_ScrollLeft.GetRect().IsRectEmpty());
    EXPECT_EQ(cat.m_ScrollRight.GetRect(), CRect(105, 0, 118, 100));
    // The offset stops at 128 - (118 - 2 x 13) = 36.
    EXPECT_TRUE(cat.Scroll(FALSE));
    EXPECT_EQ(cat.GetScrollOffset(), 36);
    EXPECT_FALSE(cat.Scroll(FALSE));
    EXPECT_EQ(cat.GetScrollOffset(), 36);

    // A 28-pixel category: bound 128 - 2 = 126, steps of 50 each way.
    cat.SetRect(CRect(0, 0, 28, 100));
    cat.RecalcLayout(&m_dc);
    const struct
    {
        BOOL left;
        int offset;
        BOOL changed;
        BOOL leftShown, rightShown;
    } steps[] = {
        {FALSE, 50, TRUE, TRUE, TRUE},   {FALSE, 100, TRUE, TRUE, TRUE}, {FALSE, 126, TRUE, TRUE, FALSE},
        {FALSE, 126, FALSE, TRUE, FALSE}, {TRUE, 76, TRUE, TRUE, TRUE},   {TRUE, 26, TRUE, TRUE, TRUE},
        {TRUE, 0, TRUE, FALSE, TRUE},     {TRUE, 0, FALSE, FALSE, TRUE},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.offset);
        EXPECT_EQ(cat.Scroll(s.left), s.changed);
        EXPECT_EQ(cat.GetScrollOffset(), s.offset);
        EXPECT_EQ(!cat.m_ScrollLeft.GetRect().IsRectEmpty(), !!s.leftShown);
        EXPECT_EQ(!cat.m_ScrollRight.GetRect().IsRectEmpty(), !!s.rightShown);
    }
    // The right button scrolls by itself; the panels move with the offset.
    cat.m_ScrollRight.OnClick(CPoint(20, 10));
    EXPECT_EQ(cat.GetScrollOffset(), 50);
    EXPECT_EQ(cat.m_ScrollLeft.GetRect(), CRect(0, 0, 13, 100));
    // An explicit amount: 10 pixels back.
    EXPECT_TRUE(cat.Scroll(TRUE, 10));
    EXPECT_EQ(cat.GetScrollOffset(), 40);
}

TEST_F(CategoryTest, EnsureVisibleScrollsAnElementOrItsPanelIntoView)
{
    ThreePanels three;
    CQVTPRibbonCategory& cat = three.category;
    CQVTPRibbonButton* pFirst = new CQVTPRibbonButton(0x7301, _T("Gap"));
    CQVTPRibbonButton* pLast = new CQVTPRibbonButton(0x7302, _T("Speed"));
    cat.GetPanel(0)->AddElement(pFirst);
    cat.GetPanel(2)->AddElement(pLast);
    // A 28-pixel category (area 4..24): every panel collapsed to 48, 2 apart; only the
    // first shows at offset 0 (panel 1 would start at 54, past 24 - 4).
    cat.SetRect(CRect(0, 0, 28, 100));
    cat.RecalcLayout(&m_dc);
    ASSERT_FALSE(cat.GetPanel(0)->GetRect().IsRectEmpty());
    ASSERT_TRUE(cat.GetPanel(2)->GetRect().IsRectEmpty());

    // An element without a place: its panel lies after the shown one, so the row scrolls
    // right by 50s until that panel shows and fits, or the offset stops at 126. It starts at
    // 104 less the offset and shows from 100, but is wider than the area, so the walk ends
    // at the bound.
    cat.EnsureVisible(pLast);
    EXPECT_EQ(cat.GetScrollOffset(), 126);
    EXPECT_EQ(cat.GetPanel(2)->GetRect().left, 104 - 126);
    // Back to the first panel: left by 50s until it starts at the area's left edge.
    cat.EnsureVisible(pFirst);
    EXPECT_EQ(cat.GetScrollOffset(), 0);
    EXPECT_EQ(cat.GetPanel(0)->GetRect().left, 4);

    // An element with a place more than 2 pixels left of the category scrolls by the
    // distance to the area's left edge: from 50, 4 - (-20) = 24 back.
    ASSERT_TRUE(cat.Scroll(FALSE));
    ASSERT_EQ(cat.GetScrollOffset(), 50);
    pFirst->m_rect = CRect(-20, 10, -5, 30);
    cat.EnsureVisible(pFirst);
    EXPECT_EQ(cat.GetScrollOffset(), 26);
    // One only 2 pixels out stays.
    pFirst->m_rect = CRect(-2, 10, 10, 30);
    cat.EnsureVisible(pFirst);
    EXPECT_EQ(cat.GetScrollOffset(), 26);
    // Past the right edge: forward by its right edge less the area's right edge.
    pFirst->m_rect = CRect(20, 10, 40, 30);
    cat.EnsureVisible(pFirst);
    EXPECT_EQ(cat.GetScrollOffset(), 26 + 40 - 24);
}

TEST_F(CategoryTest, ScrollButtonsTakeTheMouse)
{
    ThreePanels three;
    CQVTPRibbonCategory& cat = three.category;
    cat.SetRect(CRect(0, 0, 28, 100));
    cat.RecalcLayout(&m_dc);
    EXPECT_EQ(cat.HitTest(CPoint(20, 50)), &cat.m_ScrollRight);
    // A press scrolls once and keeps the button while it is still there.
    EXPECT_EQ(cat.OnLButtonDown(CPoint(20, 50)), &cat.m_ScrollRight);
    EXPECT_EQ(cat.GetScrollOffset(), 50);
    EXPECT_EQ(cat.HitTest(CPoint(5, 50)), &cat.m_ScrollLeft);
    cat.OnMouseMove(CPoint(5, 50));
    EXPECT_TRUE(cat.m_ScrollLeft.IsHighlighted());
    cat.OnLButtonUp(CPoint(5, 50));
    EXPECT_FALSE(cat.m_ScrollLeft.IsHighlighted());

    // At the end of the row the right button goes: the press answers none.
    cat.SetRect(CRect(0, 0, 118, 100));
    cat.RecalcLayout(&m_dc);
    EXPECT_EQ(cat.OnLButtonDown(CPoint(110, 50)), nullptr);
    EXPECT_EQ(cat.GetScrollOffset(), 36);
}

TEST_F(CategoryTest, VerticalLayoutStacksPanels)
{
    CQVTPRibbonCategory cat;
    cat.m_bLayoutVertically = TRUE;
    CQVTPRibbonPanel* fits = cat.AddPanel(new LadderPanel({300, 150, 40}));
    CQVTPRibbonPanel* single = cat.AddPanel(new LadderPanel({100}));
    CQVTPRibbonPanel* none = cat.AddPanel(new LadderPanel({250, 220, 40}));
    CQVTPRibbonPanel* below = cat.AddPanel(new LadderPanel({50}));
    // Area 4 .. 196 wide from 0 + 2 x 3 down to 200 - 8; each panel 60 + 16 high, 8 apart.
    cat.SetRect(CRect(0, 0, 200, 200));
    cat.RecalcLayout(&m_dc);
    EXPECT_EQ(fits->m_nCurrWidthIndex, 1); // 150 + 8 fits 192
    EXPECT_EQ(single->m_nCurrWidthIndex, 0);
    EXPECT_EQ(none->m_nCurrWidthIndex, 0); // nothing before the last step fits
    EXPECT_EQ(fits->GetRect(), CRect(4, 6, 196, 82));
    EXPECT_EQ(single->GetRect(), CRect(4, 90, 196, 166));
    EXPECT_EQ(none->GetRect(), CRect(4, 174, 196, 250));
    // Starting at 258, past 192 - 8: hidden.
    EXPECT_TRUE(below->GetRect().IsRectEmpty());
}

TEST_F(CategoryTest, ScrollingACategoryWiderThanItsPanelsLeavesTheOffsetAtZero)
{
    ThreePanels three;
    three.Layout(&m_dc, 400);
    const CRect rectFirst = three.category.GetPanel(0)->GetRect();
    ASSERT_EQ(rectFirst.left, 14);
    // 128 - (408 - 26) is below zero: the bound is 0, the panels do not move right.
    EXPECT_FALSE(three.category.Scroll(FALSE));
    EXPECT_EQ(three.category.GetScrollOffset(), 0);
    EXPECT_EQ(three.category.GetPanel(0)->GetRect(), rectFirst);
    EXPECT_TRUE(three.category.m_ScrollRight.GetRect().IsRectEmpty());
}

TEST_F(CategoryTest, EmptyRectangleLeavesThePanelsAsTheyWere)
{
    ThreePanels three;
    three.Layout(&m_dc, 309);
    three.category.SetRect(CRect(0, 0, 0, 0));
    three.category.RecalcLayout(&m_dc);
    EXPECT_EQ(three.Steps(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(three.category.GetPanel(0)->GetRect(), CRect(14, 53, 102, 146));
}

TEST_F(CategoryTest, HiddenPanelsTakeNoRoomAndCustomOrderPlacesThem)
{
    CQVTPRibbonBar bar;
    CQVTPRibbonCategory cat;
    cat.m_pParentRibbonBar = &bar;
    cat.m_nKey = 2;
    CQVTPRibbonPanel* a = cat.AddPanel(new LadderPanel({50}, 1));
    CQVTPRibbonPanel* b = cat.AddPanel(new LadderPanel({50}, 2));
    CQVTPRibbonPanel* c = cat.AddPanel(new LadderPanel({50}, 3));
    bar.m_CustomizationData.m_arHiddenPanels.push_back((2 << 16) | 2);
    cat.SetRect(CRect(0, 0, 300, 100));
    cat.RecalcLayout(&m_dc);
    // A at 4, C right after it (4 + 58 + 2), B hidden.
    EXPECT_EQ(a->GetRect(), CRect(4, 3, 62, 96));
    EXPECT_EQ(c->GetRect(), CRect(64, 3, 122, 96));
    EXPECT_TRUE(b->GetRect().IsRectEmpty());

    // A fixed order ignores the customization's order, not its hiding.
    cat.m_bFixedOrder = TRUE;
    cat.PlacePanels(&m_dc);
    EXPECT_EQ(c->GetRect(), CRect(64, 3, 122, 96));
    EXPECT_TRUE(b->GetRect().IsRectEmpty());
}

TEST_F(CategoryTest, MinimisedRibbonLaysNoPanelOut)
{
    CQVTPRibbonBar bar;
    bar.m_dwHideFlags = CQVTPRibbonBar::HideMinimized;
    ThreePanels three;
    three.category.m_pParentRibbonBar = &bar;
    three.Layout(&m_dc, 309);
    EXPECT_TRUE(three.category.GetPanel(0)->GetRect().IsRectEmpty());
    EXPECT_EQ(three.Steps(), (std::vector<int>{0, 0, 0}));
}

TEST_F(CategoryTest, NameGivesTheTabItsKeys)
{
    const struct
    {
        LPCTSTR given, name, keys;
    } cases[] = {
        {_T("&Home"), _T("Home"), _T("H")},
        {_T("Vi&ew"), _T("View"), _T("e")},
        {_T("&Strip &Data"), _T("Strip Data"), _T("SD")},
        {_T("&View\nW"), _T("View"), _T("W")},
        {_T("Plain"), _T("Plain"), _T("")},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonCategory cat(NULL, c.given, 0, 0);
        EXPECT_EQ(CString(cat.GetName()), CString(c.name)) << c.given;
        EXPECT_EQ(cat.GetTab().m_strKeys, CString(c.keys)) << c.given;
        EXPECT_EQ(cat.GetTab().GetParentCategory(), &cat);
        EXPECT_TRUE(cat.m_ScrollLeft.IsLeftScroll());
        EXPECT_FALSE(cat.m_ScrollRight.IsLeftScroll());
    }
}

TEST_F(CategoryTest, DisplayNameAndTabAccessibility)
{
    CQVTPRibbonBar bar;
    CQVTPRibbonCategory cat(&bar, _T("&Home"), 0, 0);
    cat.m_nKey = 4;
    EXPECT_EQ(cat.GetDisplayName(), CString(_T("Home")));
    bar.m_CustomizationData.m_mapCategoryNames[4] = _T("Start");
    EXPECT_EQ(cat.GetDisplayName(), CString(_T("Start")));
    CQVTPRibbonCategory empty(&bar, _T(""), 0, 0);
    EXPECT_EQ(empty.GetDisplayName(), CString(_T(" ")));

    cat.m_Tab.m_bShowNameAsToolTip = TRUE;
    EXPECT_EQ(cat.m_Tab.GetToolTipWithShortcut(), CString(_T("Start")));
    cat.m_Tab.m_bShowNameAsToolTip = FALSE;
    EXPECT_TRUE(cat.m_Tab.GetToolTipWithShortcut().IsEmpty());

    cat.m_bIsActive = TRUE;
    CQVTPAccessibilityData data;
    ASSERT_TRUE(cat.m_Tab.FillAccData(NULL, &data));
    EXPECT_EQ(data.m_nRole, 37);
    EXPECT_EQ(data.m_strName, CString(_T("Start")));
    EXPECT_EQ(data.m_strShortcut, CString(_T("Alt, H")));
    EXPECT_EQ(data.m_strDefaultAction, CString(_T("Switch")));
    EXPECT_EQ(data.m_nState, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_SELECTED);

    bar.m_dwHideFlags = CQVTPRibbonBar::HideMinimized;
    ASSERT_TRUE(cat.m_Tab.FillAccData(NULL, &data));
    EXPECT_EQ(data.m_strDefaultAction, CString(_T("Open")));
    EXPECT_EQ(data.m_nState, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_HASPOPUP);

    ASSERT_TRUE(cat.FillAccData(NULL, &data));
    EXPECT_EQ(data.m_nRole, 22);
    EXPECT_EQ(data.m_strValue, CString(_T("Group")));
    EXPECT_EQ(data.m_strName, CString(_T("Home")));
}

// Channels within 1: the colour maths truncates.
void ExpectColor(COLORREF actual, COLORREF expected, int word)
{
    EXPECT_NEAR(GetRValue(actual), GetRValue(expected), 1) << "word " << word;
    EXPECT_NEAR(GetGValue(actual), GetGValue(expected), 1) << "word " << word;
    EXPECT_NEAR(GetBValue(actual), GetBValue(expected), 1) << "word " << word;
}

TEST_F(CategoryTest, ContextColourSetFromTheBaseColour)
{
    const COLORREF kUntouched = RGB(1, 2, 3);
    const struct
    {
        COLORREF base;
        COLORREF words[12];
    } cases[] = {
        // Grey: lightness 0.85 -> 216.75; 0.8 -> 204; 0.35 -> 89.25; 0.65 -> 165.75; then
        // 216 towards black by 0.85 = 32.4, towards C0 by 0.75 = 198, towards 40 = 102,
        // towards 20 by 0.8 = 68.8.
        {RGB(128, 128, 128),
         {kUntouched, RGB(216, 216, 216), RGB(204, 204, 204), RGB(89, 89, 89), kUntouched, RGB(165, 165, 165),
          RGB(198, 198, 198), RGB(102, 102, 102), RGB(32, 32, 32), RGB(68, 68, 68), kUntouched, kUntouched}},
        // Blue (hue 2/3, saturation 1): 0.85 -> m1 0.7, m2 1: (178, 178, 255); 0.8 -> 153;
        // 0.35 -> m1 0, m2 0.7: (0, 0, 178); 0.65 -> 76; mixes of (178, 178, 255).
        {RGB(0, 0, 255),
         {kUntouched, RGB(178, 178, 255), RGB(153, 153, 255), RGB(0, 0, 178), kUntouched, RGB(76, 76, 255),
          RGB(188, 188, 207), RGB(92, 92, 111), RGB(26, 26, 38), RGB(61, 61, 76), kUntouched, kUntouched}},
    };
    for (const auto& c : cases)
    {
        COLORREF words[12];
        for (COLORREF& w : words)
            w = kUntouched;
        CQVTPRibbonCategory::GetContextColors(c.base, words);
        for (int i = 0; i < 12; i++)
            ExpectColor(words[i], c.words[i], i);
    }
}

// ---- the customization record --------------------------------------------------------------------

TEST_F(CategoryTest, PanelIdentityNeedsAPanelKeyAndACategoryKey)
{
    CQVTPRibbonCategory cat2, cat0, catNone;
    cat2.m_nKey = 2;
    cat0.m_nKey = 0;
    const struct
    {
        int panelKey;
        CQVTPRibbonCategory* category;
        int identity;
    } cases[] = {
        {3, &cat2, 0x30002}, {3, &cat0, 0x30000}, {0, &cat2, -1}, {3, &catNone, -1}, {3, NULL, -1},
    };
    CQVTPRibbonCustomizationData data;
    for (const auto& c : cases)
    {
        LadderPanel panel({10}, c.panelKey);
        panel.m_pParent = c.category;
        EXPECT_EQ(CQVTPRibbonCustomizationData::GetPanelKey(&panel), c.identity) << c.panelKey;
        // Without an identity nothing is hidden or renamed, even with -1 in the lists.
        data.m_arHiddenPanels = {-1, 0x30002, 0x30000};
        data.m_mapPanelNames[-1] = _T("minus one");
        CString strName;
        EXPECT_EQ(data.IsPanelHidden(&panel), c.identity != -1);
        EXPECT_EQ(data.GetPanelName(&panel, strName), FALSE);
    }
}

// Keys far apart give different identities: a panel key 0x8000 apart (the old shift ran into
// the sign bit) or a category key 0x10000 apart (the old mask dropped its upper half).
TEST_F(CategoryTest, PanelIdentitiesDifferForEveryKeyPair)
{
    const struct
    {
        int panelKey;
        int categoryKey;
        LONGLONG identity;
    } cases[] = {
        {3, 2, 0x30002},
        {3, 0x10002, 0x800000030002LL},
        {0x8003, 2, 0x80030002LL},
        {0x10003, 2, 0x100030002LL},
        {0x7FFFFFFF, 0x7FFFFFFF, 0x3FFFFFFFFFFFFFFFLL},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonCategory category;
        category.m_nKey = c.categoryKey;
        LadderPanel panel({10}, c.panelKey);
        panel.m_pParent = &category;
        EXPECT_EQ(CQVTPRibbonCustomizationData::GetPanelKey(&panel), c.identity) << c.panelKey << "/" << c.categoryKey;
    }

    // Hiding the panel 3 of category 2 hides none of its far relatives.
    CQVTPRibbonCategory cat2, catFar;
    cat2.m_nKey = 2;
    catFar.m_nKey = 0x10002;
    LadderPanel hidden({10}, 3), farCategory({10}, 3), farPanel({10}, 0x10003), signPanel({10}, 0x8003);
    hidden.m_pParent = &cat2;
    farCategory.m_pParent = &catFar;
    farPanel.m_pParent = &cat2;
    signPanel.m_pParent = &cat2;
    CQVTPRibbonCustomizationData data;
    data.m_arHiddenPanels.push_back(CQVTPRibbonCustomizationData::GetPanelKey(&hidden));
    data.m_mapPanelNames[CQVTPRibbonCustomizationData::GetPanelKey(&hidden)] = _T("Renamed");
    EXPECT_TRUE(data.IsPanelHidden(&hidden));
    CString strName;
    for (CQVTPRibbonPanel* p : {(CQVTPRibbonPanel*)&farCategory, (CQVTPRibbonPanel*)&farPanel, (CQVTPRibbonPanel*)&signPanel})
    {
        EXPECT_FALSE(data.IsPanelHidden(p)) << p->m_nKey;
        EXPECT_FALSE(data.GetPanelName(p, strName)) << p->m_nKey;
    }
}

TEST_F(CategoryTest, OrderOfPanelsWithAHiddenOne)
{
    CQVTPRibbonCategory cat;
    cat.m_nKey = 2;
    LadderPanel a({10}, 1), b({10}, 2), c({10}, 3), loose({10}, 0);
    for (CQVTPRibbonPanel* p : {(CQVTPRibbonPanel*)&a, (CQVTPRibbonPanel*)&b, (CQVTPRibbonPanel*)&c,
                                (CQVTPRibbonPanel*)&loose})
        p->m_pParent = &cat;
    CQVTPRibbonCustomizationData data;
    data.m_arHiddenPanels.push_back((2 << 16) | 2);

    CArray<CQVTPRibbonPanel*, CQVTPRibbonPanel*> panels, ordered;
    panels.Add(&a);
    panels.Add(&b);
    panels.Add(&c);
    data.GetOrderedPanels(panels, ordered);
    EXPECT_EQ(data.GetPanelIndex(&a), 0);
    EXPECT_EQ(data.GetPanelIndex(&b), 9999);
    EXPECT_EQ(data.GetPanelIndex(&c), 1);
    ASSERT_EQ(ordered.GetSize(), 3);
    EXPECT_EQ(ordered[0], &a);
    EXPECT_EQ(ordered[1], &c);
    EXPECT_EQ(ordered[2], &b);

    // Stored positions win over the given order.
    data.m_mapPanelIndexes[(3 << 16) | 2] = 0;
    data.m_mapPanelIndexes[(1 << 16) | 2] = 1;
    data.GetOrderedPanels(panels, ordered);
    ASSERT_EQ(ordered.GetSize(), 3);
    EXPECT_EQ(ordered[0], &c);
    EXPECT_EQ(ordered[1], &a);
    EXPECT_EQ(ordered[2], &b);

    // A panel without identity has no position: the positions are numbered again and it
    // goes first.
    panels.Add(&loose);
    data.GetOrderedPanels(panels, ordered);
    ASSERT_EQ(ordered.GetSize(), 4);
    EXPECT_EQ(ordered[0], &loose);
    EXPECT_EQ(ordered[1], &a);
    EXPECT_EQ(ordered[2], &c);
    EXPECT_EQ(ordered[3], &b);

    panels.RemoveAll();
    data.GetOrderedPanels(panels, ordered);
    EXPECT_EQ(ordered.GetSize(), 0);
}

TEST_F(CategoryTest, CategoryNamesAndHiding)
{
    CQVTPRibbonCustomizationData data;
    data.m_arHiddenCategories = {0, 5};
    data.m_mapCategoryNames[0] = _T("Zero");
    data.m_mapCategoryNames[5] = _T("Five");
    CQVTPRibbonCustomCategory custom;
    custom.m_nKey = 6;
    custom.m_strName = _T("Mine");
    data.m_arCustomCategories.push_back(custom);
    data.m_mapCategoryNames[6] = _T("Not this");

    const struct
    {
        int key;
        BOOL hidden, named;
        LPCTSTR name;
    } cases[] = {
        {0, FALSE, FALSE, _T("")}, {5, TRUE, TRUE, _T("Five")}, {6, FALSE, TRUE, _T("Mine")}, {7, FALSE, FALSE, _T("")},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonCategory cat;
        cat.m_nKey = c.key;
        CString strName;
        EXPECT_EQ(data.IsCategoryHidden(&cat), c.hidden) << c.key;
        EXPECT_EQ(data.GetCategoryName(&cat, strName), c.named) << c.key;
        EXPECT_EQ(strName, CString(c.name)) << c.key;
    }
}

TEST_F(CategoryTest, CustomPanelNamesComeFromTheirCategoryFirst)
{
    CQVTPRibbonCustomizationData data;
    CQVTPRibbonCustomCategory custom;
    custom.m_nKey = 6;
    custom.m_arPanels.push_back({4, _T("In category")});
    data.m_arCustomCategories.push_back(custom);
    data.m_mapCustomPanels[1] = {4, _T("Global")};
    data.m_mapPanelNames[(4 << 16) | 6] = _T("By identity");

    const struct
    {
        const char* what;
        BOOL customCategory, customPanel;
        LPCTSTR name;
    } cases[] = {
        {"custom panel in a custom category", TRUE, TRUE, _T("In category")},
        {"custom panel elsewhere", FALSE, TRUE, _T("Global")},
        {"ordinary panel: the names map", TRUE, FALSE, _T("By identity")},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonCategory cat;
        cat.m_nKey = 6;
        cat.m_bIsCustom = c.customCategory;
        LadderPanel panel({10}, 4);
        panel.m_pParent = &cat;
        panel.m_bIsCustom = c.customPanel;
        CString strName;
        EXPECT_TRUE(data.GetPanelName(&panel, strName)) << c.what;
        EXPECT_EQ(strName, CString(c.name)) << c.what;
    }
    EXPECT_EQ(data.FindCustomPanel(0), nullptr);
    EXPECT_EQ(data.FindCustomPanel(9), nullptr);
}
} // namespace
