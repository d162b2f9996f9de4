// What the VS2012 look answers and paints for the ribbon, the grid's colour record and the
// planner: answer tables per style, button fills and borders by state, category and context
// captions, the grid record in styles 0 and 2, planner hour lines.
#include "theme_fixture.h"

#include "QVTPGridColors.h"
#include "QVTPGridCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPVisualManagerVS2012.h"
#include "canvas.h"

#include <algorithm>
#include <cstdlib>

namespace
{
typedef CQVTPVisualManagerVS2012 VS2012;
const DWORD kBlank = 0xFFFF00FF;
const COLORREF kBlankColor = RGB(255, 0, 255);
const COLORREF kNone = (COLORREF)-1;
const COLORREF kAccent = 0xCC7A00;
// ScaleColor(0xCC7A00, 115) and (…, 75) for the light style; (…, 75), (…, 85), (…, 140) dark.
const COLORREF kLightHot = 0xEA8C00, kLightStrong = 0x995B00, kLightSoft = 0xFFAA00;
const COLORREF kDarkSoft = 0x995B00, kDarkHot = 0xAD6700, kDarkStrong = 0xFFAA00;

class Probe : public VS2012
{
public:
    using VS2012::ColorMenuLight;
};

class VS2012Ribbon : public ThemeTest
{
protected:
    Probe* Make(int nStyle)
    {
        delete m_theme;
        VS2012::Style = nStyle;
        m_theme = new Probe;
        return m_theme;
    }
    void TearDown() override
    {
        delete m_theme;
        VS2012::Style = 0;
        ThemeTest::TearDown();
    }
    Probe* m_theme = nullptr;
};
} // namespace

TEST_F(VS2012Ribbon, AnswersPerStyle)
{
    Probe* p = Make(1);
    EXPECT_TRUE(p->GetRibbonStyleDefault());
    EXPECT_TRUE(p->IsRibbonCategoryOwnerDraw());
    EXPECT_TRUE(p->IsRibbonPanelBorderFlat());
    EXPECT_TRUE(p->IsRibbonPanelSeparatorHidden());
    EXPECT_TRUE(p->IsRibbonSmallCaption());
    EXPECT_EQ(p->GetRibbonButtonsGroupMargin(), 1);
    EXPECT_FALSE(p->IsRibbonBackstageFlat());
    EXPECT_EQ(p->GetRibbonButtonsGroupTextColor(NULL, NULL), kNone);
    EXPECT_EQ(p->GetRibbonEditDisabledTextColor(TRUE), (COLORREF)0x787878) << "dark: the shadow";
    EXPECT_EQ(p->GetRibbonEditDisabledTextColor(FALSE), (COLORREF)0xF1F1F1);
    EXPECT_EQ(p->GetRibbonEditTextColor(NULL, FALSE, FALSE), (COLORREF)0xF1F1F1);
    EXPECT_EQ(p->GetRibbonEditBackgroundColor(NULL, FALSE, FALSE, TRUE), (COLORREF)0x302D2D) << "face";
    EXPECT_EQ(p->GetRibbonEditBackgroundColor(NULL, FALSE, FALSE, FALSE), p->ColorEditBackground);
    // Grid and planner.
    EXPECT_TRUE(p->IsGridHeaderFlat());
    EXPECT_EQ(p->GetGridTreeLineColor(), (COLORREF)0x787878);
    COLORREF bar = 0, low = 0, high = 0;
    p->GetGridConditionalColors(NULL, bar, low, high);
    EXPECT_EQ(bar, (COLORREF)0x32);
    EXPECT_EQ(low, (COLORREF)0x70AE);
    EXPECT_EQ(high, (COLORREF)0x6400);
    EXPECT_EQ(p->GetPlannerSeparatorWidth(), 3);
    EXPECT_EQ(p->GetPlannerDrawFlags(), (DWORD)0x6E0C);
    EXPECT_EQ(p->GetPlannerSelectionColor(NULL), kAccent);
    EXPECT_EQ(p->GetPlannerSeparatorColor(NULL), (COLORREF)0x787878) << "non-working colour: shadow";
    EXPECT_EQ(p->GetPlannerAppointmentDurationColor(NULL, NULL, 0, 0), (COLORREF)0xFF000000);
    EXPECT_EQ(p->GetPlannerAppointmentDurationColor(NULL, NULL, 1, 4), (COLORREF)0xFF000000);

    p = Make(0);
    EXPECT_FALSE(p->IsGridHeaderFlat());
    // Light style: the base colours lightened (the data bar 0x9695FA gets lighter).
    p->GetGridConditionalColors(NULL, bar, low, high);
    EXPECT_GT(GetGValue(bar), 0x95);
    EXPECT_EQ(p->GetRibbonEditTextColor(NULL, FALSE, TRUE), (COLORREF)0xA5A4A2) << "disabled: dark shadow";

    // Low colour: no planner separator, no planner draw flags.
    qvtpGlobalData.BitsPerPixel = 8;
    EXPECT_EQ(p->GetPlannerSeparatorWidth(), 0);
    EXPECT_EQ(p->GetPlannerDrawFlags(), (DWORD)0);
    EXPECT_EQ(p->GetPlannerSelectionColor(NULL), qvtpGlobalData.ColorHilite);
}

TEST_F(VS2012Ribbon, ButtonTextColours)
{
    CQVTPRibbonStatusBar statusBar;
    struct
    {
        int style;
        BOOL onStatusBar, hot;
        COLORREF text;
    } cases[] = {
        {1, FALSE, TRUE, kAccent},     {1, FALSE, FALSE, kDarkStrong},
        {0, FALSE, TRUE, kLightStrong}, {0, FALSE, FALSE, kLightHot},
        {1, TRUE, FALSE, kDarkStrong},  {0, TRUE, TRUE, kLightSoft},
    };
    for (const auto& t : cases)
    {
        Probe* p = Make(t.style);
        CQVTPRibbonButton button;
        button.m_bIsHighlighted = t.hot;
        button.m_pParentBar = t.onStatusBar ? &statusBar : NULL;
        EXPECT_EQ(p->GetRibbonButtonTextColor(&button), t.text) << t.style << t.onStatusBar << t.hot;
    }
    // Status bar, light, not hot: the hot fill (the bar light).
    Probe* p = Make(0);
    CQVTPRibbonButton button;
    button.m_pParentBar = &statusBar;
    EXPECT_EQ(p->GetRibbonButtonTextColor(&button), p->ColorHighlight);
}

TEST_F(VS2012Ribbon, FillRibbonButtonByState)
{
    Probe* p = Make(0);
    struct
    {
        const char* name;
        BOOL hot, pressed, checked, second, collapsed;
        COLORREF fill, text;
    } cases[] = {
        {"plain", FALSE, FALSE, FALSE, FALSE, FALSE, kBlankColor, kNone},
        {"hot", TRUE, FALSE, FALSE, FALSE, FALSE, 0, kNone},                   // hot fill (below)
        {"pressed", TRUE, TRUE, FALSE, FALSE, FALSE, kAccent, RGB(255, 255, 255)}, // pressed text
        {"checked, not hot", FALSE, FALSE, TRUE, FALSE, FALSE, kAccent, RGB(255, 255, 255)},
        {"second placement, hot", TRUE, FALSE, FALSE, TRUE, FALSE, kLightHot, RGB(255, 255, 255)},
        {"second placement, idle", FALSE, FALSE, FALSE, TRUE, FALSE, kBlankColor, RGB(255, 255, 255)},
        {"collapsed panel button", TRUE, FALSE, FALSE, FALSE, TRUE, kBlankColor, kNone},
    };
    cases[1].fill = p->ColorHighlight;
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        CQVTPRibbonButton button;
        button.m_rect = CRect(0, 0, 40, 30);
        button.m_bIsHighlighted = t.hot;
        button.m_bIsPressed = t.pressed;
        button.m_nChecked = t.checked;
        button.m_bPlacementSecond = t.second;
        button.m_bIsCollapsedPanelButton = t.collapsed;
        Canvas c(40, 30, kBlank);
        EXPECT_EQ(p->OnFillRibbonButton(c.pdc(), &button), t.text);
        EXPECT_EQ(c.Color(20, 15), t.fill);
    }
    // An edit: its box in the edit background, the element framed in shadow.
    CQVTPRibbonEdit edit;
    edit.m_rect = CRect(0, 0, 40, 30);
    edit.m_rectEdit = CRect(10, 5, 38, 25);
    Canvas c(40, 30, kBlank);
    EXPECT_EQ(p->OnFillRibbonButton(c.pdc(), &edit), RGB(30, 30, 30));
    EXPECT_EQ(c.Color(20, 15), p->ColorEditBackground);
    EXPECT_EQ(c.Color(0, 15), RGB(204, 206, 219));
    EXPECT_EQ(c.Color(5, 15), kBlankColor);
}

TEST_F(VS2012Ribbon, CheckedButtonKeepsItsAccentFrameWhenNotHot)
{
    Probe* p = Make(0);
    ASSERT_TRUE(p->FrameCheckedRibbonButtons);
    CQVTPRibbonButton button;
    button.m_rect = CRect(0, 0, 40, 30);
    button.m_nChecked = 1;
    Canvas c(40, 30, kBlank);
    p->OnDrawRibbonButtonBorder(c.pdc(), &button);
    EXPECT_EQ(c.Color(0, 15), kAccent);
    EXPECT_EQ(c.Color(20, 15), kBlankColor);
    // Without the flag a checked button that is not hot has no frame.
    p->FrameCheckedRibbonButtons = FALSE;
    Canvas d(40, 30, kBlank);
    p->OnDrawRibbonButtonBorder(d.pdc(), &button);
    EXPECT_EQ(d.Color(0, 15), kBlankColor);
    // Hot and checked: the pressed fill (the accent too); disabled: shadow.
    button.m_bIsDisabled = TRUE;
    button.m_bIsHighlighted = TRUE;
    Canvas e(40, 30, kBlank);
    p->OnDrawRibbonButtonBorder(e.pdc(), &button);
    EXPECT_EQ(e.Color(0, 15), RGB(204, 206, 219));
}

TEST_F(VS2012Ribbon, CategoryAndContextCaption)
{
    Probe* p = Make(0);
    CQVTPRibbonCategory category;
    category.m_Tab.m_rect = CRect(20, 0, 60, 20);
    Canvas c(100, 60, kBlank);
    p->OnDrawRibbonCategory(c.pdc(), &category, CRect(0, 20, 100, 60));
    EXPECT_EQ(c.Color(50, 40), p->RibbonCategoryColor);
    EXPECT_EQ(c.Color(10, 20), RGB(204, 206, 219)) << "top edge left of the tab";
    EXPECT_EQ(c.Color(40, 20), p->RibbonCategoryColor) << "the tab's foot stays open";
    EXPECT_EQ(c.Color(80, 20), RGB(204, 206, 219));
    EXPECT_EQ(c.Color(50, 59), RGB(204, 206, 219));

    // A context category without a colour draws nothing and answers the text colour.
    category.m_Caption.m_rect = CRect(0, 0, 100, 20);
    category.m_nColorIndex = 0;
    Canvas none(100, 30, kBlank);
    EXPECT_EQ(p->OnDrawRibbonContextCategory(none.pdc(), &category), RGB(30, 30, 30));
    EXPECT_EQ(none.Color(50, 10), kBlankColor);
    // With a colour: the top four rows darker than the rest; the caption reaches the bar's
    // extension further down.
    CQVTPRibbonBar bar;
    bar.m_nCaptionExtension = 5;
    category.m_pParentRibbonBar = &bar;
    category.m_nColorIndex = 1;
    Canvas col(100, 30, kBlank);
    const COLORREF text = p->OnDrawRibbonContextCategory(col.pdc(), &category);
    EXPECT_LT(GetGValue(col.Color(50, 2)), GetGValue(col.Color(50, 10)));
    EXPECT_EQ(col.Color(50, 3), col.Color(50, 0));
    EXPECT_NE(col.Color(50, 4), col.Color(50, 3));
    EXPECT_EQ(col.Color(50, 24), col.Color(50, 10));
    EXPECT_EQ(col.Color(50, 25), kBlankColor);
    EXPECT_LT(GetGValue(text), GetGValue(col.Color(50, 2))) << "text darker still";
}

TEST_F(VS2012Ribbon, ApplicationButtonAndSelectionBorder)
{
    Probe* p = Make(1);
    CQVTPRibbonButton button;
    button.m_rect = CRect(0, 0, 50, 24);
    Canvas c(50, 24, kBlank);
    p->OnDrawRibbonApplicationButton(c.pdc(), &button);
    EXPECT_EQ(c.Color(10, 10), kAccent);
    EXPECT_EQ(c.Color(10, 1), kBlankColor) << "top + 2";
    EXPECT_EQ(c.Color(48, 10), kBlankColor) << "right - 2";
    button.m_bIsHighlighted = TRUE;
    p->OnDrawRibbonApplicationButton(c.pdc(), &button);
    EXPECT_EQ(c.Color(10, 10), kDarkHot);

    Canvas g(10, 10, kBlank);
    p->OnDrawGridSelectionBorder(NULL, g.pdc(), CRect(0, 0, 10, 10));
    EXPECT_EQ(g.Color(5, 5), RGB(62, 109, 171));
    p = Make(0);
    p->OnDrawGridSelectionBorder(NULL, g.pdc(), CRect(0, 0, 10, 10));
    EXPECT_EQ(g.Color(5, 5), RGB(183, 203, 228));
}

TEST_F(VS2012Ribbon, GridRecordLightAndBlue)
{
    Probe* p = Make(0);
    CQVTPGridColors colors;
    ASSERT_TRUE(p->GetGridColors(NULL, colors));
    EXPECT_EQ(colors.m_clrBackground, RGB(254, 254, 254));
    EXPECT_EQ(colors.m_clrText, RGB(30, 30, 30));
    EXPECT_EQ(colors.m_clrHorzLine, RGB(204, 206, 219));
    EXPECT_EQ(colors.m_SelColors.m_clrBackground, kLightSoft);
    // 0xFFAA00 has a zero red channel: white selection text.
    EXPECT_EQ(colors.m_SelColors.m_clrText, RGB(255, 255, 255));
    EXPECT_EQ(colors.m_HeaderColors.m_clrBackground, kNone);
    EXPECT_EQ(colors.m_HeaderColors.m_clrBorder, RGB(204, 206, 219));
    EXPECT_EQ(colors.m_GroupColors.m_clrBackground, RGB(239, 239, 242));
    EXPECT_EQ(colors.m_LeftOffsetColors.m_clrBackground, RGB(254, 254, 254));
    EXPECT_NE(colors.m_OddColors.m_clrBackground, colors.m_EvenColors.m_clrBackground);

    // Style 2 keeps the VS2010 answer's selection sets.
    p = Make(2);
    CQVTPGridColors blue, vs2010;
    p->GetGridColors(NULL, blue);
    p->CQVTPVisualManagerVS2010::GetGridColors(NULL, vs2010);
    EXPECT_EQ(blue.m_SelColors.m_clrBackground, vs2010.m_SelColors.m_clrBackground);
    EXPECT_EQ(blue.m_HeaderSelColors.m_clrBackground, vs2010.m_HeaderSelColors.m_clrBackground);
    EXPECT_EQ(blue.m_OddColors.m_clrBackground, RGB(241, 243, 248)) << "light";
}

TEST_F(VS2012Ribbon, PlannerHourLines)
{
    Probe* p = Make(0);
    // The view colour is the working colour (face): own hour lines.
    p->ColorMenuLight = p->PlannerWorkingColor;
    EXPECT_EQ(p->GetPlannerHourLineColor(NULL, TRUE, TRUE), RGB(204, 206, 219)) << "half hour: non-working";
    // BlendColors(white, 239 239 242, 15): 241, 241, 243.
    EXPECT_EQ(p->GetPlannerHourLineColor(NULL, TRUE, FALSE), RGB(241, 241, 243));
    EXPECT_EQ(p->GetPlannerHourLineColor(NULL, FALSE, FALSE), RGB(204, 206, 219)) << "shadow";
    EXPECT_EQ(p->GetPlannerViewColorEx(NULL), RGB(255, 255, 255));
    // Another view colour: the Office 2003 hour lines.
    p->ColorMenuLight = RGB(10, 20, 30);
    EXPECT_NE(p->GetPlannerHourLineColor(NULL, TRUE, TRUE), RGB(204, 206, 219));
    EXPECT_NE(p->GetPlannerViewColorEx(NULL), RGB(255, 255, 255));
}

TEST_F(VS2012Ribbon, GridHeaderAndRowPainters)
{
    Probe* p = Make(0);
    CQVTPGridCtrl grid;
    grid.m_bVisualManagerStyle = TRUE;
    // Header item 60 x 20: pressed fill, the separator at x = 59 from y = 4 to 15 (a fifth
    // of the height off each end), dark-shadow lines along the top and the last row.
    Canvas c(60, 20, kBlank);
    p->OnDrawGridHeaderItemBorder(&grid, c.pdc(), CRect(0, 0, 60, 20), TRUE);
    EXPECT_EQ(c.Color(30, 10), kAccent);
    EXPECT_EQ(c.Color(59, 4), RGB(204, 206, 219));
    EXPECT_EQ(c.Color(59, 15), RGB(204, 206, 219));
    EXPECT_EQ(c.Color(59, 3), kAccent);
    EXPECT_EQ(c.Color(30, 0), RGB(162, 164, 165));
    EXPECT_EQ(c.Color(30, 19), RGB(162, 164, 165));
    // Full-height separators with the header's flat-separator style.
    grid.m_dwHeaderStyle = CQVTPGridCtrl::HeaderFlatSeparators;
    Canvas f(60, 20, kBlank);
    p->OnDrawGridHeaderItemBorder(&grid, f.pdc(), CRect(0, 0, 60, 20), FALSE);
    EXPECT_EQ(f.Color(59, 2), RGB(204, 206, 219));
    EXPECT_EQ(f.Color(30, 10), kBlankColor);

    // Header background: the bar face only for a grid of the theme look.
    Canvas h(10, 10, kBlank);
    p->OnFillGridHeaderBackground(&grid, h.pdc(), CRect(0, 0, 10, 10));
    EXPECT_EQ(h.Color(5, 5), RGB(239, 239, 242));
    // Left offset: the hot fill (style 0) for a theme-look grid.
    EXPECT_EQ(p->GetGridLeftOffsetColor(&grid), p->ColorHighlight);

    // Row background: the menu brush framed in the line colour.
    Canvas r(40, 10, kBlank);
    p->OnFillGridRowBackground(&grid, r.pdc(), CRect(0, 0, 40, 10));
    EXPECT_EQ(r.Color(20, 5), RGB(231, 232, 236));
    EXPECT_EQ(r.Color(0, 5), RGB(204, 206, 219));

    // Data bar: positive in the hot fill, negative in the pressed fill, framed in the hot border.
    Canvas d(40, 10, kBlank);
    p->OnDrawGridDataBar(NULL, d.pdc(), CRect(0, 0, 40, 10), FALSE, 0, 1);
    EXPECT_EQ(d.Color(20, 5), kAccent);
    EXPECT_EQ(d.Color(0, 5), p->ColorMenuItemBorder);
}

TEST_F(VS2012Ribbon, PlannerCaptionsAndAreas)
{
    Probe* p = Make(0);
    CQVTPPlannerViewDay day;
    CQVTPPlannerViewMonth month;
    day.m_rectView = month.m_rectView = CRect(0, 0, 100, 100);

    // Today: the planner today colour (the accent), framed in the strong accent; white text.
    Canvas t(40, 20, kBlank);
    EXPECT_EQ(p->OnFillPlannerCaption(t.pdc(), &day, CRect(0, 0, 40, 20), TRUE, FALSE), RGB(255, 255, 255));
    EXPECT_EQ(t.Color(20, 10), kAccent);
    EXPECT_EQ(t.Color(0, 10), kLightStrong);
    // Not today, day view: one pixel right, the bar face.
    Canvas n(40, 20, kBlank);
    EXPECT_EQ(p->OnFillPlannerCaption(n.pdc(), &day, CRect(0, 0, 40, 20), FALSE, FALSE), RGB(30, 30, 30));
    EXPECT_EQ(n.Color(0, 10), kBlankColor);
    EXPECT_EQ(n.Color(1, 10), RGB(239, 239, 242));
    // Month view, not today: one row less at the bottom.
    Canvas m(40, 20, kBlank);
    p->OnFillPlannerCaption(m.pdc(), &month, CRect(0, 0, 40, 20), FALSE, FALSE);
    EXPECT_EQ(m.Color(20, 18), RGB(239, 239, 242));
    EXPECT_EQ(m.Color(20, 19), kBlankColor);

    // Header area: month view in the face; a day view at the view's left edge gets a one-pixel
    // bar-face strip over the separator colour (the non-working colour, shadow).
    Canvas a(40, 20, kBlank);
    p->OnFillPlannerHeaderArea(a.pdc(), &day, CRect(0, 0, 40, 20));
    EXPECT_EQ(a.Color(0, 10), RGB(239, 239, 242));
    EXPECT_EQ(a.Color(1, 10), RGB(204, 206, 219));
    p->OnFillPlannerHeaderArea(a.pdc(), &month, CRect(0, 0, 40, 20));
    EXPECT_EQ(a.Color(20, 10), RGB(239, 239, 242));

    // Time bar: the bar face; its line colour the non-working colour.
    COLORREF clrLine = 0;
    Canvas b(10, 40, kBlank);
    EXPECT_EQ(p->OnFillPlannerTimeBar(b.pdc(), &day, CRect(0, 0, 10, 40), clrLine), RGB(30, 30, 30));
    EXPECT_EQ(clrLine, RGB(204, 206, 219));
    EXPECT_EQ(b.Color(5, 20), RGB(239, 239, 242));

    // A selected time-scale cell: from one pixel in, the selection colour (the accent).
    Canvas s(20, 10, kBlank);
    p->OnDrawPlannerTimeScaleLine(s.pdc(), &day, CRect(0, 0, 20, 10), FALSE, TRUE);
    EXPECT_EQ(s.Color(0, 5), kBlankColor);
    EXPECT_EQ(s.Color(1, 5), kAccent);
}

namespace
{
BOOL Within(COLORREF a, COLORREF b, int tol)
{
    return abs(GetRValue(a) - GetRValue(b)) <= tol && abs(GetGValue(a) - GetGValue(b)) <= tol &&
           abs(GetBValue(a) - GetBValue(b)) <= tol;
}
} // namespace

// The twelve-colour grid preview set, asked through the interface.
TEST_F(VS2012Ribbon, GridPreviewColourSet)
{
    const COLORREF kUnset = RGB(1, 2, 3);
    COLORREF colors[12];
    auto ask = [&](CQVTPVisualManager* theme, CQVTPGridCtrl* grid, COLORREF clrBase) {
        std::fill(colors, colors + 12, kUnset);
        theme->GetGridPreviewColorSet(grid, colors, clrBase);
    };

    // Light style, red given: its lightness raised to 0.9 is RGB(255, 204, 204); 85 % of
    // that is RGB(216, 173, 173) for both the seventh and the eighth colour.
    Probe* p = Make(0);
    ask(p, NULL, RGB(255, 0, 0));
    EXPECT_EQ(colors[0], RGB(254, 254, 254)) << "light";
    // Face RGB(239, 239, 242) mixed half and half with white, at white's value: about 254, 254, 255.
    EXPECT_TRUE(Within(colors[1], RGB(254, 254, 255), 1)) << std::hex << colors[1];
    EXPECT_TRUE(Within(colors[2], RGB(255, 204, 204), 1)) << std::hex << colors[2];
    EXPECT_EQ(colors[3], kAccent);
    EXPECT_EQ(colors[4], kUnset) << "not written";
    EXPECT_EQ(colors[5], kLightSoft);
    EXPECT_TRUE(Within(colors[6], RGB(216, 173, 173), 1)) << std::hex << colors[6];
    EXPECT_EQ(colors[7], colors[6]);
    EXPECT_EQ(colors[8], RGB(162, 164, 165)) << "dark shadow";
    EXPECT_EQ(colors[9], RGB(239, 239, 242)) << "the first theme colour: the Office 2003 refresh sets the face";
    EXPECT_EQ(colors[10], kLightHot);
    EXPECT_EQ(colors[11], kAccent);

    // No colour given: the fill is the second colour darkened by 0.05 (lightness and saturation
    // times 0.95). That colour, about 254, 254, 255, has HLS lightness 0.998 and saturation 1
    // at hue 240 degrees, so the fill is about 229, 229, 254; then 85 % and 95 % of it.
    ask(p, NULL, 0xFF000000);
    EXPECT_TRUE(Within(colors[2], RGB(229, 229, 254), 2)) << std::hex << colors[2];
    EXPECT_TRUE(Within(colors[6], RGB(GetRValue(colors[2]) * 85 / 100, GetGValue(colors[2]) * 85 / 100,
                                      GetBValue(colors[2]) * 85 / 100), 0));
    EXPECT_TRUE(Within(colors[7], RGB(GetRValue(colors[2]) * 95 / 100, GetGValue(colors[2]) * 95 / 100,
                                      GetBValue(colors[2]) * 95 / 100), 0));

    // Dark: the fill is the light colour, the seventh and eighth the line colour (shadow).
    p = Make(1);
    ask(p, NULL, RGB(255, 0, 0));
    EXPECT_EQ(colors[2], RGB(90, 90, 90));
    EXPECT_EQ(colors[6], RGB(120, 120, 120));
    EXPECT_EQ(colors[7], RGB(120, 120, 120));
    // RGB(45, 45, 48) with RGB(104, 104, 104): the mix's faint blue at the grey's value.
    EXPECT_TRUE(Within(colors[1], RGB(103, 103, 104), 1)) << std::hex << colors[1];

    // The blue style, and a grid in bar colours without the theme look, keep the Office 2003
    // set: its eleventh and twelfth colours are the system highlight.
    CQVTPGridCtrl barGrid;
    barGrid.m_bControlBarColors = TRUE;
    struct
    {
        const char* name;
        int style;
        CQVTPGridCtrl* grid;
    } inherited[] = {{"blue", 2, NULL}, {"bar-colour grid", 0, &barGrid}};
    for (const auto& t : inherited)
    {
        SCOPED_TRACE(t.name);
        p = Make(t.style);
        ask(p, t.grid, RGB(255, 0, 0));
        EXPECT_EQ(colors[10], qvtpGlobalData.ColorHilite);
        EXPECT_EQ(colors[11], qvtpGlobalData.ColorHilite);
    }
    EXPECT_NE(qvtpGlobalData.ColorHilite, kAccent);
}

// The planner's colour state and the time-scale cell's two states, as the interface's flag
// carries them.
TEST_F(VS2012Ribbon, PlannerColourStateAndCurrentTimeScaleCell)
{
    Probe* p = Make(0);
    CQVTPPlannerViewDay day;
    CQVTPPlannerViewMonth month;
    day.m_rectView = month.m_rectView = CRect(0, 0, 100, 100);

    struct
    {
        const char* name;
        BOOL flag;
        CQVTPPlannerView* view;
        COLORREF centre, edge;
    } cases[] = {
        {"accent background", VS2012::PlannerAccentBackground, &month, kAccent, kAccent},
        {"framed month view", VS2012::PlannerFrameBackground, &month, kNone, kLightStrong},
        {"no frame in a day view", VS2012::PlannerFrameBackground, &day, kNone, kNone},
        {"both", VS2012::PlannerAccentBackground | VS2012::PlannerFrameBackground, &month, kAccent, kLightStrong},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        p->PreparePlannerColors(t.view, t.flag);
        Canvas c(20, 20, kBlank);
        p->OnFillPlannerBackground(c.pdc(), t.view, CRect(0, 0, 20, 20), TRUE);
        if (t.centre != kNone)
        {
            EXPECT_EQ(c.Color(10, 10), t.centre);
        }
        if (t.edge != kNone)
            EXPECT_EQ(c.Color(0, 10), t.edge);
        else
            EXPECT_EQ(c.Color(0, 10), c.Color(10, 10));
    }
    p->PreparePlannerColors(NULL, 0);

    // Current cell: framed in the planner frame colour (the strong accent), one pixel higher,
    // lower and to the left of the cell that starts one pixel in; selected and current: filled too.
    for (BOOL bSelected : {FALSE, TRUE})
    {
        SCOPED_TRACE(bSelected);
        Canvas s(20, 10, kBlank);
        p->OnDrawPlannerTimeScaleLine(s.pdc(), &day, CRect(0, 2, 20, 8), TRUE, bSelected);
        EXPECT_EQ(s.Color(0, 5), kLightStrong);
        EXPECT_EQ(s.Color(10, 1), kLightStrong);
        EXPECT_EQ(s.Color(10, 8), kLightStrong);
        EXPECT_EQ(s.Color(19, 5), kLightStrong);
        EXPECT_EQ(s.Color(10, 0), kBlankColor);
        EXPECT_EQ(s.Color(10, 5), bSelected ? kAccent : kBlankColor);
    }
}
