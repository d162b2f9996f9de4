// The Office 2007 look's stand-alone controls: task group captions, calculator keys, spin
// buttons, calendar colours, the element fill and the planner view colours; and the Office 2003
// drawing whenever the style is not in force.
#include "styles_fixture.h"

#include "QVTPCalculator.h"
#include "QVTPAppointment.h"
#include "QVTPCalendar.h"
#include "QVTPGridCtrl.h"
#include "QVTPHeaderCtrl.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPTasksPane.h"
#include "QVTPToolBox.h"

#include <cstdlib>
#include <functional>

namespace {

// The colour a blank Surface reads as. CodeAt and GlyphInkAt both treat it as "no ink", so it has
// to match the fixture's background.
const COLORREF kBack = RGB(1, 2, 3);

// Compares channel by channel. The BYTE values are promoted to int before the subtraction, so a
// negative difference is handled by abs. The top byte is ignored: 0xFF000000 counts as near black,
// so a "no colour" result needs an exact comparison instead.
BOOL Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Whether the ink of a menu glyph, drawn at a point on a blank surface, stands at the same place
// on the painted one.
BOOL GlyphInkAt(Surface& painted, int id, CPoint pt)
{
    const CSize size = CQVTPMenuGlyphs::Size();
    // The reference surface reaches just past the glyph and uses the same coordinates as the
    // painted one, so pixels compare without an offset. The painted surface must be large enough
    // to hold the glyph at pt.
    Surface ink(pt.x + size.cx + 2, pt.y + size.cy + 2);
    CQVTPMenuGlyphs::Draw(ink.DC(), id, pt, CQVTPMenuGlyphs::ImageBlack);
    int nInk = 0;
    for (int y = pt.y; y < pt.y + size.cy; y++)
    {
        for (int x = pt.x; x < pt.x + size.cx; x++)
        {
            if (ink.At(x, y) == kBack)
                continue;
            nInk++;
            // One ink pixel that differs is enough to reject the glyph. Extra ink elsewhere in the
            // cell is not noticed, which is why the caption test also asks for the opposite arrow.
            if (painted.At(x, y) != ink.At(x, y))
                return FALSE;
        }
    }
    // A glyph that draws no ink would match anything, so it counts as absent.
    return nInk > 0;
}

} // namespace

class ControlsPaintTest : public StylesTest
{
protected:
    // Gives the image code and state of a pixel, or {-1, -1} where nothing was drawn, so a blank
    // spot can't match an image.
    static std::pair<int, int> CodeAt(Surface& s, int x, int y)
    {
        const COLORREF clr = s.At(x, y);
        return clr == kBack ? std::make_pair(-1, -1) : std::make_pair(CodeIn(clr), StateIn(clr));
    }
};

// ---- task group captions ---------------------------------------------------------------------------

TEST_F(ControlsPaintTest, TaskGroupCaptionArrowFollowsTheCollapsedState)
{
    CQVTPVisualManager2007* p = Install(0);
    // Both ends of the gradients are made equal, which puts the arrow on one flat colour whichever
    // caption colours are used.
    p->ColorTaskPaneGroupCaptionLeft = p->ColorTaskPaneGroupCaptionRight = RGB(200, 210, 220);
    p->ColorTaskCaptionDarkHighlighted = p->ColorTaskCaptionLightHighlighted = RGB(200, 210, 220);
    // A 120 x 24 caption: the 9 x 9 glyph cell centred 12 pixels from the right and bottom.
    const CPoint ptGlyph(108 - 4, 12 - 4);
    const struct
    {
        const char* name;
        BOOL collapsed;
        const TCHAR* text;
        BOOL collapsible;
        // The glyph drawn shows the present state: down for a collapsed group, up for an expanded
        // one. An empty caption drops the arrow even when the group can be collapsed.
        int glyph; // -1: none
    } rows[] = {
        {"collapsed", TRUE, _T("Group"), TRUE, CQVTPMenuGlyphs::IdArrowDown},
        {"expanded", FALSE, _T("Group"), TRUE, CQVTPMenuGlyphs::IdArrowUp},
        {"empty caption", TRUE, _T(""), TRUE, -1},
        {"not collapsible", TRUE, _T("Group"), FALSE, -1},
    };
    for (const auto& r : rows)
    {
        CQVTPTasksGroup group;
        group.m_rect = CRect(0, 0, 120, 24);
        group.m_strName = r.text;
        group.m_bIsCollapsed = r.collapsed;
        Surface s(130, 30);
        p->OnDrawTasksGroupCaption(s.DC(), &group, FALSE, FALSE, r.collapsible);
        if (r.glyph >= 0)
        {
            // The cell's corner is (104, 8): 120 - 12 and 24 - 12 give the centre (108, 12), and
            // half of the 9-pixel glyph, 4, comes off each.
            EXPECT_TRUE(GlyphInkAt(s, r.glyph, ptGlyph)) << r.name;
            const int other = r.glyph == CQVTPMenuGlyphs::IdArrowDown ? CQVTPMenuGlyphs::IdArrowUp
                                                                      : CQVTPMenuGlyphs::IdArrowDown;
            // The opposite arrow must fail at the same place, or the check above could be met by
            // ink common to both.
            EXPECT_FALSE(GlyphInkAt(s, other, ptGlyph)) << r.name;
        }
        else
        {
            EXPECT_FALSE(GlyphInkAt(s, CQVTPMenuGlyphs::IdArrowDown, ptGlyph)) << r.name;
            EXPECT_FALSE(GlyphInkAt(s, CQVTPMenuGlyphs::IdArrowUp, ptGlyph)) << r.name;
        }
        // The frame of the group border colour, one pixel taller than the caption.
        EXPECT_EQ(s.At(0, 24), p->ColorTaskPaneGroupBorder) << r.name;
        EXPECT_EQ(s.At(119, 10), p->ColorTaskPaneGroupBorder) << r.name;
    }
}

TEST_F(ControlsPaintTest, TaskGroupCaptionGradientByStyleType)
{
    CQVTPVisualManager2007* p = Install(0);
    const COLORREF dark = RGB(40, 60, 120), light = RGB(220, 230, 250);
    p->ColorTaskPaneGroupCaptionRight = dark;
    p->ColorTaskPaneGroupCaptionLeft = light;
    CQVTPTasksGroup group;
    group.m_rect = CRect(0, 0, 200, 20);
    // An empty name keeps text pixels out of the gradient samples.
    group.m_strName = _T("");
    {
        // Type 20: dark at both ends across the width, light in the middle.
        p->StyleType = 20;
        // The samples lie 2 pixels from each end and in the middle. Red climbs by 180 over about
        // 100 pixels, under 2 a pixel, so a tolerance of 12 is ample near the ends.
        Surface s(210, 30);
        p->OnDrawTasksGroupCaption(s.DC(), &group, FALSE, FALSE, FALSE);
        EXPECT_TRUE(Near(s.At(2, 10), dark, 12));
        EXPECT_TRUE(Near(s.At(197, 10), dark, 12));
        EXPECT_TRUE(Near(s.At(100, 10), light, 12));
    }
    {
        // Type 10: one gradient from the bottom (light) to the top (dark); each row one colour.
        p->StyleType = 10;
        Surface s(210, 30);
        p->OnDrawTasksGroupCaption(s.DC(), &group, FALSE, FALSE, FALSE);
        // Two distant columns in one row agree for a vertical gradient. Under type 20 they would
        // differ, as column 2 is near the dark end and column 150 about halfway to the light
        // middle.
        EXPECT_EQ(s.At(2, 10), s.At(150, 10));
        // Over 20 rows red changes by about 9 a row, so a sample one or two rows from the edge
        // stays within 20.
        EXPECT_TRUE(Near(s.At(50, 18), light, 20));
        EXPECT_TRUE(Near(s.At(50, 1), dark, 20));
    }
}

TEST_F(ControlsPaintTest, ToolBoxGroupCaptionRowAndExpandBox)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorToolBarGradientDark = RGB(100, 50, 20);
    p->ColorTaskPaneGroupBorder = RGB(9, 99, 199);
    CQVTPToolBoxEx box;
    CQVTPTasksGroup group;
    // The link to the tool box pane is what selects this form of the caption; the rectangle
    // matches the one in the arrow test.
    group.m_pPane = &box;
    group.m_rect = CRect(0, 0, 120, 24);
    group.m_strName = _T("");
    Surface s(130, 30);
    p->OnDrawTasksGroupCaption(s.DC(), &group, FALSE, FALSE, TRUE);
    // The row under the gradient: the toolbar colour scaled to 120 %; the frame below it, no
    // extra border row in this mode.
    EXPECT_EQ(s.At(60, 22), RGB(120, 60, 24));
    // Scaling (100, 50, 20) by 1.2 gave (120, 60, 24) on row 22. The frame takes row 23, the last
    // of the 24-pixel caption, whereas the ordinary caption puts it on row 24, which stays blank
    // here.
    EXPECT_EQ(s.At(60, 23), RGB(9, 99, 199));
    EXPECT_EQ(s.At(60, 24), kBack);
    // The 9-pixel expand box 6 pixels from the left, vertically centred: its frame differs
    // from the gradient beside it.
    EXPECT_NE(s.At(6, 11), s.At(3, 11));
}

// ---- calculator keys --------------------------------------------------------------------------------

TEST_F(ControlsPaintTest, CalculatorKeyImages)
{
    CQVTPVisualManager2007* p = Install(0);
    CQVTPCalculator calc;
    const struct
    {
        const char* name;
        // The image index depends on the state first and on the kind of key second. Key 5 shows
        // image 1 at rest but 4 when pressed, and key 120 goes from 2 to 3 when hot.
        int command, state, image;
    } rows[] = {
        {"scientific key 55", 55, 0, 1}, {"command key 5", 5, 0, 1},  {"user key 120", 120, 0, 2},
        {"digit", 30, 0, 0},             {"pressed", 5, 1, 4},        {"hot user key", 120, 2, 3},
    };
    for (const auto& r : rows)
    {
        Surface s(32, 26);
        EXPECT_TRUE(p->OnDrawCalculatorButton(s.DC(), CRect(0, 0, 30, 24), NULL, r.command, r.state, &calc)) << r.name;
        // The middle of the 30 x 24 key, where the image's code can be read. The text argument is
        // NULL, so no label covers it.
        const auto code = CodeAt(s, 15, 12);
        EXPECT_EQ(code.first, CodeOf(L"CALC_BTN")) << r.name;
        EXPECT_EQ(code.second, r.image) << r.name;
    }
    // A calculator in a dialog keeps the older look's keys.
    {
        CQVTPCalculator dialogCalc;
        // This flag alone changes the outcome: command 55 with state 0 gave the calculator image
        // in the first row of the table.
        dialogCalc.m_bIsDlgControl = TRUE;
        Surface s(32, 26);
        p->OnDrawCalculatorButton(s.DC(), CRect(0, 0, 30, 24), NULL, 55, 0, &dialogCalc);
        EXPECT_NE(CodeAt(s, 15, 12).first, CodeOf(L"CALC_BTN"));
        // Some other drawing must be there; without this check an empty key would pass as well.
        EXPECT_NE(s.At(15, 12), kBack);
    }
    // Without the calculator image: the push button's image by state.
    p->CtrlCalculatorBtn.CleanUp();
    // The image was emptied on the shared manager, so this case comes after those that need it.
    Surface s(32, 26);
    p->OnDrawCalculatorButton(s.DC(), CRect(0, 0, 30, 24), NULL, 55, 1, &calc);
    // State 1, pressed, maps to the push button's image 2, not 1. The browse button test has the
    // same order.
    EXPECT_EQ(CodeAt(s, 15, 12), std::make_pair(CodeOf(L"RB_BTN_PUSH"), 2));
}

// ---- spin buttons -----------------------------------------------------------------------------------

TEST_F(ControlsPaintTest, SpinButtonHalvesTakeTheirStateColours)
{
    CQVTPVisualManager2007* p = Install(0);
    const COLORREF normal = RGB(200, 200, 210), pressed = RGB(210, 100, 100), hot = RGB(100, 210, 100),
                   disabled = RGB(180, 180, 180);
    // Equal start and finish colours turn the gradients flat, so a pixel can be compared exactly
    // wherever it is taken.
    p->ColorComboBtnStart = p->ColorComboBtnFinish = normal;
    p->ColorComboBtnStartPressed = p->ColorComboBtnFinishPressed = pressed;
    p->ColorComboBtnStartHighlighted = p->ColorComboBtnFinishHighlighted = hot;
    p->ColorComboBtnStartDisabled = p->ColorComboBtnFinishDisabled = disabled;
    p->ColorComboBtnBorder = RGB(50, 50, 60);
    p->ColorComboBtnBorderPressed = RGB(120, 0, 0);
    p->ColorComboBtnBorderHighlighted = RGB(0, 120, 0);
    p->ColorComboBtnBorderDisabled = RGB(90, 90, 90);
    const struct
    {
        const char* name;
        // A bit mask: 0x01 and 0x02 press button 0 and button 1, 0x04 and 0x08 make them hot, and
        // 0x10 disables. The row with 0x11 shows that disabling covers both halves and outranks a
        // press.
        int state;
        BOOL horizontal;
        // Fill and border for button 0, then for button 1. Both are given in each row, so a state
        // leaking into the other half is noticed.
        COLORREF fill0, border0, fill1, border1;
    } rows[] = {
        {"button 0 pressed", 0x01, FALSE, pressed, RGB(120, 0, 0), normal, RGB(50, 50, 60)},
        {"button 1 pressed", 0x02, FALSE, normal, RGB(50, 50, 60), pressed, RGB(120, 0, 0)},
        {"button 0 hot", 0x04, FALSE, hot, RGB(0, 120, 0), normal, RGB(50, 50, 60)},
        {"button 1 hot", 0x08, FALSE, normal, RGB(50, 50, 60), hot, RGB(0, 120, 0)},
        {"disabled over pressed", 0x11, FALSE, disabled, RGB(90, 90, 90), disabled, RGB(90, 90, 90)},
        {"horizontal, right pressed", 0x01, TRUE, pressed, RGB(120, 0, 0), normal, RGB(50, 50, 60)},
    };
    for (const auto& r : rows)
    {
        Surface s(24, 24);
        p->OnDrawSpinButtons(s.DC(), CRect(0, 0, 20, 20), r.state, r.horizontal, NULL);
        // Vertical: button 0 the upper half (0..10), 1 the lower; horizontal: button 0 the right
        // half (10..20). A pixel just inside each frame, clear of the centred glyph.
        const CPoint fill0 = r.horizontal ? CPoint(11, 2) : CPoint(1, 2);
        const CPoint fill1 = r.horizontal ? CPoint(1, 2) : CPoint(1, 12);
        // Corners on the outer edge of the whole control belong to one half each. The line where
        // the halves meet would not tell which of them drew it.
        const CPoint edge0 = r.horizontal ? CPoint(19, 19) : CPoint(19, 0);
        const CPoint edge1 = r.horizontal ? CPoint(0, 19) : CPoint(19, 19);
        EXPECT_EQ(s.At(fill0.x, fill0.y), r.fill0) << r.name;
        EXPECT_EQ(s.At(fill1.x, fill1.y), r.fill1) << r.name;
        EXPECT_EQ(s.At(edge0.x, edge0.y), r.border0) << r.name;
        EXPECT_EQ(s.At(edge1.x, edge1.y), r.border1) << r.name;
    }
    // The face alone with no border colour fills to the edge.
    p->ColorComboBtnBorder = (COLORREF)-1;
    // With a border of -1 the corner pixels (0, 0) and (19, 9) take the fill, and (20, 10), just
    // past the rectangle, stays blank.
    Surface s(24, 24);
    p->FillSpinButtonFace(s.DC(), NULL, CRect(0, 0, 20, 10), FALSE);
    EXPECT_EQ(s.At(0, 0), normal);
    EXPECT_EQ(s.At(19, 9), normal);
    EXPECT_EQ(s.At(20, 10), kBack);
}

// ---- colours returned -------------------------------------------------------------------------------

TEST_F(ControlsPaintTest, CalendarColoursWithTheThemeFlag)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorToolBarTextDisabled = RGB(11, 12, 13);
    p->ColorToolBarBottomLine = RGB(21, 22, 23);
    p->BrushDlgBack.DeleteObject();
    p->BrushDlgBack.CreateSolidBrush(RGB(31, 32, 33));
    // A marker colour, so that an entry the manager skips can be told from one it writes.
    const COLORREF kUntouched = RGB(0x56, 0x34, 0x12);
    COLORREF colors[10];
    for (COLORREF& c : colors)
        c = kUntouched;
    CQVTPCalendar plain;
    plain.m_bVisualManagerStyle = FALSE;
    p->GetCalendarColors(&plain, colors);
    // Entry 0 comes from the style even without the flag, while entry 7 is written just for a
    // calendar that has it.
    EXPECT_EQ(colors[0], p->ColorCaptionBarGradientDark);
    EXPECT_EQ(colors[7], kUntouched) << "no flag: the older look's entry";

    CQVTPCalendar themed;
    themed.m_bVisualManagerStyle = TRUE;
    // The array is reused without refilling. That is sound because the entries checked next must
    // now hold their own new colours.
    p->GetCalendarColors(&themed, colors);
    // The expected value is the colour of BrushDlgBack, which was replaced above. ColorDlgBack is
    // left alone, so the entry evidently follows the brush.
    EXPECT_EQ(colors[5], RGB(31, 32, 33)) << "the dialog background";
    EXPECT_EQ(colors[7], RGB(11, 12, 13));
    EXPECT_EQ(colors[8], RGB(21, 22, 23));
}

TEST_F(ControlsPaintTest, PlannerViewColours)
{
    CQVTPVisualManager2007* p = Install(0);
    p->PlannerWorkingColor = RGB(1, 2, 200);
    CQVTPPlannerManagerCtrl planner;
    // The views are built on the planner, and the background set on it later shows through them,
    // so the planner has to outlive both.
    CQVTPPlannerViewDay day(&planner);
    CQVTPPlannerViewWeek week(&planner);
    // Until a background is set on the planner, the manager's working colour stands in.
    EXPECT_EQ(p->GetPlannerViewColor(&day), RGB(1, 2, 200)) << "no colour of its own";
    planner.SetBackgroundColor(RGB(200, 100, 50));
    EXPECT_EQ(p->GetPlannerViewColor(&day), RGB(200, 100, 50));
    // The Ex variant answers white although the planner has a background of its own.
    EXPECT_EQ(p->GetPlannerViewColorEx(&day), RGB(255, 255, 255));
    // (200, 100, 50) is hue 20, saturation 0.75, value 0.784. The day view: saturation x 0.2,
    // value x 1.14 gives (228, 205, 194); another view: x 0.77 and x 1.03 gives (206, 127, 87).
    EXPECT_TRUE(Near(p->GetPlannerHourLineColorEx(&day), RGB(228, 205, 194), 1));
    // For the week view the saturation is 0.75 * 0.77 = 0.58 and the value 0.784 * 1.03 = 0.81, so
    // the largest channel is 206 and the smallest 206 * 0.42 = 87. Hue 20 puts green a third of
    // the way between them, at 127. The tolerance of 1 allows for rounding.
    EXPECT_TRUE(Near(p->GetPlannerHourLineColorEx(&week), RGB(206, 127, 87), 1));
}

TEST_F(ControlsPaintTest, ElementFillByState)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorPopupGradientLight = RGB(240, 230, 220);
    // A real button window is needed, because its pushed state is kept by the control and reached
    // through messages.
    HWND hwnd = ::CreateWindowEx(0, _T("BUTTON"), _T("b"), BS_PUSHBUTTON, 0, 0, 40, 20, NULL, NULL, NULL, NULL);
    ASSERT_TRUE(hwnd != NULL);
    CButton button;
    button.Attach(hwnd);
    button.SetState(TRUE); // pushed, not hot
    Surface s(30, 20);
    // The return value is the text colour to use on the face, and the light popup gradient colour
    // is the face itself.
    EXPECT_EQ(p->OnFillElementByState(s.DC(), CRect(0, 0, 20, 10), &button), p->ColorOutlookCaptionText);
    EXPECT_EQ(s.At(5, 5), RGB(240, 230, 220));
    EXPECT_EQ(s.At(25, 15), kBack);
    // The handle leaves the CButton before the window is destroyed, so its destructor finds
    // nothing left to destroy.
    button.Detach();
    ::DestroyWindow(hwnd);
}

// ---- without a style in force -------------------------------------------------------------------

TEST_F(ControlsPaintTest, WithoutStyleEveryRowIsTheOffice2003Drawing)
{
    // Wrapping each drawing in a function that takes the base class lets the same call run on both
    // managers, with virtual dispatch choosing the drawing.
    typedef std::function<void(CQVTPVisualManager*, CDC*)> Paint;
    // The objects are captured by reference in the rows, so they are declared before them and stay
    // alive through all conditions.
    CQVTPTasksGroup group;
    group.m_rect = CRect(2, 2, 38, 24);
    group.m_strName = _T("G");
    CQVTPCalculator calc;
    CQVTPCalculator dialogCalc;
    // A dialog calculator is kept beside the plain one because the two take different paths while
    // the style is in force.
    dialogCalc.m_bIsDlgControl = TRUE;
    CQVTPPlannerManagerCtrl monthPlanner;
    CQVTPPlannerViewMonth month(&monthPlanner);
    CQVTPGridCtrl grid;
    const struct
    {
        const char* name;
        Paint paint;
        // TRUE asks for the comparison in the "in force" condition too. The grid cell is the row
        // that has it, as its fill is the base look's even then.
        BOOL always; // the older look even with the style in force
    } rows[] = {
        {"task group caption", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawTasksGroupCaption(dc, &group, TRUE, FALSE, TRUE); }, FALSE},
        {"calculator key", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawCalculatorButton(dc, CRect(2, 2, 30, 20), NULL, 55, 1, &calc); }, FALSE},
        {"element fill", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillElementByState(dc, CRect(2, 2, 30, 20), NULL); }, FALSE},
        {"grid header item", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawGridHeaderItemBorder(NULL, dc, CRect(2, 2, 30, 20), TRUE); }, FALSE},
        {"grid selection", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawGridSelectionBorder(NULL, dc, CRect(2, 2, 30, 20)); }, FALSE},
        {"planner time bar", [&](CQVTPVisualManager* v, CDC* dc) { COLORREF c = 0; v->OnFillPlannerTimeBar(dc, NULL, CRect(2, 2, 30, 20), c); }, FALSE},
        {"dialog calculator key", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawCalculatorButton(dc, CRect(2, 2, 30, 20), NULL, 55, 1, &dialogCalc); }, FALSE},
        {"planner background, today and selected", [&](CQVTPVisualManager* v, CDC* dc) { v->PreparePlannerColors(&month, 3); v->OnFillPlannerBackground(dc, &month, CRect(2, 2, 30, 20), TRUE); v->PreparePlannerColors(&month, 0); }, FALSE},
        {"time scale cell", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawPlannerTimeScaleLine(dc, &month, CRect(2, 2, 30, 20), TRUE, TRUE); }, FALSE},
        {"grid row header item", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawGridRowHeaderItemBorder(&grid, dc, CRect(2, 2, 30, 20), TRUE); }, FALSE},
        {"grid select-all area", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillGridSelectAllAreaBackground(&grid, dc, CRect(2, 2, 30, 20), FALSE); v->OnDrawGridSelectAllAreaBorder(&grid, dc, CRect(2, 2, 30, 20), FALSE); }, FALSE},
        {"grid select-all mark", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawGridSelectAllMarker(&grid, dc, CRect(2, 2, 30, 26), 3, TRUE); }, FALSE},
        {"grid row", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillGridRowBackground(&grid, dc, CRect(2, 2, 30, 20)); }, FALSE},
        {"grid cell", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillGridItem(&grid, dc, CRect(2, 2, 30, 20), TRUE); }, TRUE},
        {"frame area", [&](CQVTPVisualManager* v, CDC* dc) { CRect r(2, 2, 30, 20); v->OnFillFrameArea(NULL, dc, r, 0); }, FALSE},
    };
    // One condition with the style and two that switch it off by different means: a low colour
    // depth and high contrast.
    const struct
    {
        const char* name;
        int bpp;
        BOOL contrast;
    } conditions[] = {{"in force", 32, FALSE}, {"256 colours", 8, FALSE}, {"high contrast", 32, TRUE}};
    for (const auto& c : conditions)
    {
        // Installed anew in each round, since the end of the loop removes the manager and its
        // style.
        CQVTPVisualManager2007* p = Install(0);
        ASSERT_TRUE(p->StyleLoaded);
        // Both globals are set before the update, which reads them to decide whether the style
        // stays. The assertion above ran at the fixture's own settings.
        qvtpGlobalData.BitsPerPixel = c.bpp;
        qvtpGlobalData.IsBlackHighContrast = c.contrast;
        p->OnUpdateSystemColors();
        const BOOL bInForce = c.bpp > 8 && !c.contrast;
        EXPECT_EQ(p->StyleLoaded, bInForce) << c.name;
        // An independent manager of the 2003 look serves as the reference. It is updated after the
        // globals change, so both managers have seen the same screen conditions.
        CQVTPVisualManager2003 office2003(TRUE);
        office2003.OnUpdateSystemColors();
        for (const auto& row : rows)
        {
            // With the style in force the drawings are meant to differ, so just the rows marked as
            // constant are compared.
            if (bInForce && !row.always)
                continue;
            Surface a(40, 28), b(40, 28);
            row.paint(p, a.DC());
            row.paint(&office2003, b.DC());
            // Whole surfaces are compared, so a stray pixel outside the drawn rectangle counts
            // too.
            EXPECT_TRUE(a.Bytes() == b.Bytes()) << row.name << " with " << c.name;
        }
        CQVTPPlannerManagerCtrl planner;
        CQVTPPlannerViewDay day(&planner);
        if (!bInForce)
        {
            EXPECT_EQ(p->GetPlannerViewColor(&day), office2003.GetPlannerViewColor(&day)) << c.name;
            EXPECT_EQ(p->GetPlannerHourLineColorEx(&day), office2003.GetPlannerHourLineColorEx(&day)) << c.name;
            Surface a(8, 8), b(8, 8);
            // The earlier rows looked at pixels alone. These calls also return colours, which must
            // match as well.
            EXPECT_EQ(p->OnFillElementByState(a.DC(), CRect(0, 0, 4, 4), NULL),
                      office2003.OnFillElementByState(b.DC(), CRect(0, 0, 4, 4), NULL))
                << c.name;
            EXPECT_EQ(p->OnFillGridItem(&grid, a.DC(), CRect(0, 0, 4, 4), TRUE),
                      office2003.OnFillGridItem(&grid, b.DC(), CRect(0, 0, 4, 4), TRUE))
                << c.name;
            EXPECT_EQ(p->GetHotLightColor(FALSE), office2003.GetHotLightColor(FALSE)) << c.name;
            // Twelve entries, as many as the loop below compares.
            COLORREF setA[12], setB[12];
            p->GetGridPreviewColorSet(&grid, setA, RGB(200, 100, 50));
            office2003.GetGridPreviewColorSet(&grid, setB, RGB(200, 100, 50));
            for (int i = 0; i < 12; i++)
                EXPECT_EQ(setA[i], setB[i]) << c.name << " preview colour " << i;
        }
        // The round ends by dropping the manager, clearing the loaded style and restoring the
        // globals. Without it the next Install would start at 8 bits or in high contrast, and its
        // StyleLoaded assertion would fail.
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2007::CleanStyle();
        qvtpGlobalData.BitsPerPixel = 32;
        qvtpGlobalData.IsBlackHighContrast = FALSE;
    }
}

// ---- planner views ---------------------------------------------------------------------------------

TEST_F(ControlsPaintTest, PlannerColoursReturned)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorPlannerNcArea = RGB(10, 20, 30);
    p->ColorPlannerNcLine = RGB(40, 50, 60);
    p->ColorPlannerNcText = RGB(70, 80, 90);
    CQVTPPlannerManagerCtrl planner;
    planner.SetBackgroundColor(RGB(200, 100, 50));
    CQVTPPlannerViewDay day(&planner);
    CQVTPAppointment app;
    EXPECT_EQ(p->GetPlannerDrawFlags(), (DWORD)0x6F1F);
    EXPECT_EQ(p->GetPlannerSeparatorWidth(), 3);
    // The duration colour: none for an appointment without flag 4; else saturation x 1.88 (kept
    // at 1) and value x 0.5 of the view colour: (100, 33, 0).
    EXPECT_EQ(p->GetPlannerAppointmentDurationColor(&day, &app, 0, 0), (COLORREF)0xFF000000);
    // The saturation would be 0.75 * 1.88 = 1.41 and is cut to 1, so the smallest channel is 0.
    // The value 0.784 * 0.5 gives 100 for red, and hue 20 gives a third of that, 33, for green.
    EXPECT_TRUE(Near(p->GetPlannerAppointmentDurationColor(&day, &app, 0, 4), RGB(100, 33, 0), 1));
    // With no appointment the flag isn't needed: the colour is given although the last argument is
    // 0.
    EXPECT_TRUE(Near(p->GetPlannerAppointmentDurationColor(&day, NULL, 0, 0), RGB(100, 33, 0), 1));
    COLORREF clrLine = 0;
    Surface s(20, 20);
    // Three results come from one call: the text colour is returned, the line colour goes out
    // through clrLine, and the area is filled.
    EXPECT_EQ(p->OnFillPlannerTimeBar(s.DC(), &day, CRect(0, 0, 10, 10), clrLine), RGB(70, 80, 90));
    EXPECT_EQ(clrLine, RGB(40, 50, 60));
    EXPECT_EQ(s.At(5, 5), RGB(10, 20, 30));

    // Outside the style: no draw flags, the separator still 3 wide.
    qvtpGlobalData.BitsPerPixel = 8;
    // The update makes the manager notice the new depth. The width of 3 does not depend on the
    // style, while the draw flags drop to 0.
    p->OnUpdateSystemColors();
    EXPECT_EQ(p->GetPlannerDrawFlags(), (DWORD)0);
    EXPECT_EQ(p->GetPlannerSeparatorWidth(), 3);
    // This fixture has no TearDown of its own for the depth, so the test puts it back itself.
    qvtpGlobalData.BitsPerPixel = 32;
}

TEST_F(ControlsPaintTest, PlannerCaptions)
{
    CQVTPVisualManager2007* p = Install(0);
    const COLORREF first = RGB(250, 200, 100), second = RGB(100, 150, 250), border = RGB(120, 60, 0);
    // Each half has one colour at both ends of its gradient, so a single pixel tells which half it
    // belongs to.
    p->ColorPlannerTodayCaption1Start = p->ColorPlannerTodayCaption1Finish = first;
    p->ColorPlannerTodayCaption2Start = p->ColorPlannerTodayCaption2Finish = second;
    p->ColorPlannerTodayBorder = border;
    p->ColorPlannerNcText = RGB(70, 80, 90);
    CQVTPPlannerManagerCtrl planner;
    CQVTPPlannerViewDay day(&planner);
    CQVTPPlannerViewMonth month(&planner);
    {
        // Today in a horizontal caption row: Caption1 above the middle, Caption2 below, framed.
        Surface s(50, 30);
        EXPECT_EQ(p->OnFillPlannerCaption(s.DC(), &day, CRect(0, 0, 40, 20), TRUE, FALSE, FALSE, TRUE), RGB(0, 0, 0));
        // The caption is 20 high and splits at row 10, so rows 4 and 15 are on opposite sides.
        // Columns 0 and 39 are the frame.
        EXPECT_EQ(s.At(20, 4), first);
        EXPECT_EQ(s.At(20, 15), second);
        EXPECT_EQ(s.At(0, 10), border);
        EXPECT_EQ(s.At(39, 10), border);
    }
    {
        // In a vertical one: Caption1 left of the middle, Caption2 right.
        Surface s(50, 30);
        // The last argument alone differs from the call above. The split is now at column 20 of
        // 40, and columns 8 and 30 sample either side.
        p->OnFillPlannerCaption(s.DC(), &day, CRect(0, 0, 40, 20), TRUE, FALSE, FALSE, FALSE);
        EXPECT_EQ(s.At(8, 10), first);
        EXPECT_EQ(s.At(30, 10), second);
    }
    {
        // A day-view caption that is not today: one pixel in on every side, no frame.
        Surface s(50, 30);
        p->OnFillPlannerCaption(s.DC(), &day, CRect(0, 0, 40, 20), FALSE, FALSE, FALSE, TRUE);
        // Column 0 and row 0 stay blank while column 1 is painted, which shows both the inset and
        // the missing frame.
        EXPECT_EQ(s.At(0, 10), RGB(1, 2, 3));
        EXPECT_EQ(s.At(20, 0), RGB(1, 2, 3));
        EXPECT_NE(s.At(1, 10), RGB(1, 2, 3));
    }
    {
        // The month view's weekday row (view type 1) is not filled.
        Surface s(50, 30);
        // The view type is kept in the manager, so it is set before the fill and returned to 0
        // afterwards. The ordinary caption text colour comes back even though the call says today.
        p->SetPlannerViewType(1);
        EXPECT_EQ(p->OnFillPlannerCaption(s.DC(), &month, CRect(0, 0, 40, 20), TRUE, FALSE, FALSE, TRUE),
                  RGB(70, 80, 90));
        p->SetPlannerViewType(0);
        EXPECT_EQ(s.At(20, 10), RGB(1, 2, 3));
    }
}

// ---- grid -------------------------------------------------------------------------------------------

TEST_F(ControlsPaintTest, GridHeaderItemSeparatorAndBorders)
{
    CQVTPVisualManager2007* p = Install(0);
    const COLORREF normal = RGB(210, 220, 230), pressed = RGB(150, 160, 170);
    // In this array 0 and 1 are the normal gradient and 2 its border, while 3 to 5 hold the same
    // for a pressed item. Equal ends make the fill flat.
    p->ColorGridHeader[0] = p->ColorGridHeader[1] = normal;
    p->ColorGridHeader[2] = RGB(20, 30, 40);
    p->ColorGridHeader[3] = p->ColorGridHeader[4] = pressed;
    p->ColorGridHeader[5] = RGB(60, 70, 80);
    p->PenGridHeaderSeparator.DeleteObject();
    // The old pen was deleted just before, because an MFC wrapper has to be empty when a new pen
    // is created in it.
    p->PenGridHeaderSeparator.CreatePen(PS_SOLID, 1, RGB(5, 6, 7));
    const struct
    {
        const char* name;
        DWORD headerStyle;
        BOOL pressed;
        // Tells an inset separator from a full-height one. With an inset of 4 in a 20-pixel
        // header, row 2 still shows the fill; with header style 0x100 the line reaches it.
        COLORREF fill, border, at2; // at2: the right column 2 pixels down
    } rows[] = {
        // A 20-pixel header: the separator inset by 4 at both ends.
        {"normal", 0, FALSE, normal, RGB(20, 30, 40), normal},
        {"pressed", 0, TRUE, pressed, RGB(60, 70, 80), pressed},
        {"flat separators", 0x100, FALSE, normal, RGB(20, 30, 40), RGB(5, 6, 7)},
    };
    for (const auto& r : rows)
    {
        CQVTPGridCtrl grid;
        grid.m_dwHeaderStyle = r.headerStyle;
        Surface s(50, 30);
        p->OnDrawGridHeaderItemBorder(&grid, s.DC(), CRect(0, 0, 40, 20), r.pressed);
        EXPECT_EQ(s.At(20, 10), r.fill) << r.name;
        EXPECT_EQ(s.At(20, 0), r.border) << r.name;
        EXPECT_EQ(s.At(20, 19), r.border) << r.name;
        // Halfway down, the separator is expected in all three rows, whatever its length.
        EXPECT_EQ(s.At(39, 10), RGB(5, 6, 7)) << r.name;
        EXPECT_EQ(s.At(39, 2), r.at2) << r.name;
    }
}

TEST_F(ControlsPaintTest, GridColoursAndSelection)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorGridLeftOffset = RGB(3, 4, 5);
    EXPECT_EQ(p->GetGridLeftOffsetColor(NULL), RGB(3, 4, 5));
    Surface s(30, 30);
    EXPECT_EQ(p->OnFillGridGroupBackground(s.DC(), CRect(0, 0, 10, 10)), qvtpGlobalData.ColorBarText);
    EXPECT_EQ(s.At(5, 5), qvtpGlobalData.ColorBarFace);
    // The call returns the text colour but paints nothing, as the pixel inside its rectangle
    // shows.
    EXPECT_EQ(p->OnDrawGridGroupUnderline(s.DC(), CRect(0, 20, 10, 30)), qvtpGlobalData.ColorBarText);
    EXPECT_EQ(s.At(5, 25), RGB(1, 2, 3)) << "no underline";
    Surface t(30, 30);
    p->OnDrawGridSelectionBorder(NULL, t.DC(), CRect(0, 0, 20, 20));
    EXPECT_EQ(t.At(0, 10), RGB(99, 195, 132));
    EXPECT_EQ(t.At(19, 10), RGB(99, 195, 132));
    // GridColors is the manager's stored set. A change made there must come out through
    // GetGridColors, here without a grid.
    p->GridColors.m_clrHorzLine = RGB(7, 8, 9);
    CQVTPGridColors colors;
    EXPECT_TRUE(p->GetGridColors(NULL, colors));
    EXPECT_EQ(colors.m_clrHorzLine, RGB(7, 8, 9));
}

// ---- the planner's today and selection flags ------------------------------------------------------

TEST_F(ControlsPaintTest, PlannerBackgroundFollowsTheStoredCellFlags)
{
    CQVTPVisualManager2007* p = Install(0);
    const COLORREF border = RGB(120, 60, 0);
    p->ColorPlannerTodayBorder = border;
    CQVTPPlannerManagerCtrl planner;
    planner.SetBackgroundColor(RGB(200, 100, 50));
    CQVTPPlannerViewMonth month(&planner);
    CQVTPPlannerViewDay day(&planner);
    // (200, 100, 50) with saturation x 0.2 and value x 1.14: (228, 205, 194), the working-hours
    // line colour a selected cell is filled with.
    const COLORREF selected = RGB(228, 205, 194);
    const struct
    {
        const char* name;
        CQVTPPlannerView* view;
        // BOOL is an int, so it can carry the two-bit mask. The value 3 means both today and
        // selected.
        BOOL flags; // 1 today, 2 in the selection
        // The two outcomes are independent: today draws the frame, selection fills the cell. The
        // last row shows that the day view gets no frame for today.
        BOOL framed, filled;
    } rows[] = {
        {"month cell, today and selected", &month, 3, TRUE, TRUE},
        {"month cell, today", &month, 1, TRUE, FALSE},
        {"month cell, selected", &month, 2, FALSE, TRUE},
        {"month cell, neither", &month, 0, FALSE, FALSE},
        {"day view, today", &day, 1, FALSE, FALSE},
    };
    for (const auto& r : rows)
    {
        // PreparePlannerColors stores the flags in the manager and OnFillPlannerBackground takes
        // them from there, so this call must come first for each cell.
        p->PreparePlannerColors(r.view, r.flags);
        Surface s(50, 40);
        p->OnFillPlannerBackground(s.DC(), r.view, CRect(10, 10, 40, 30), TRUE);
        // Two frames: on (10, 10, 39, 30) and on (9, 10, 40, 31).
        for (CPoint pt : {CPoint(9, 20), CPoint(10, 20), CPoint(38, 20), CPoint(39, 20), CPoint(20, 29), CPoint(20, 30)})
        {
            // The right and bottom of a rectangle are exclusive. The first frame therefore has its
            // sides at columns 10 and 38 and its bottom at row 29, the second at columns 9 and 39
            // and row 30. The six points touch each of those lines.
            if (r.framed)
                EXPECT_EQ(s.At(pt.x, pt.y), border) << r.name << " at " << pt.x << "," << pt.y;
            else
                EXPECT_NE(s.At(pt.x, pt.y), border) << r.name << " at " << pt.x << "," << pt.y;
        }
        // The inside is compared both ways: near the selection colour when selected, clearly away
        // from it when not.
        EXPECT_EQ(Near(s.At(20, 20), selected, 1), r.filled) << r.name;
    }
    // The flags would otherwise stay stored in the manager after the test.
    p->PreparePlannerColors(&month, 0);
}

TEST_F(ControlsPaintTest, TimeScaleCellSelectedAndToday)
{
    CQVTPVisualManager2007* p = Install(0);
    const COLORREF border = RGB(120, 60, 0);
    p->ColorPlannerTodayBorder = border;
    CQVTPPlannerManagerCtrl planner;
    planner.SetBackgroundColor(RGB(200, 100, 50));
    CQVTPPlannerViewDay day(&planner);
    // The selection colour: saturation x 1.88 kept at 1, value x 0.56 of (200, 100, 50): (112, 37, 0).
    const COLORREF selection = RGB(112, 37, 0);
    {
        Surface s(50, 40);
        // The last two arguments are today and selected. Here the cell is selected but not today,
        // so it is filled without a frame.
        p->OnDrawPlannerTimeScaleLine(s.DC(), &day, CRect(10, 10, 40, 30), FALSE, TRUE);
        EXPECT_TRUE(Near(s.At(11, 20), selection, 1));
        // The pixel (39, 29) is the last one inside the rectangle, so the fill moves in at the
        // left side alone. Its red is 0.784 * 0.56 * 255 = 112, and green is a third of that.
        EXPECT_TRUE(Near(s.At(39, 29), selection, 1));
        EXPECT_EQ(s.At(10, 20), kBack) << "the left edge moves in by one";
        EXPECT_EQ(s.At(20, 9), kBack) << "no frame";
    }
    {
        // Frames on (11, 9, 39, 30) and (10, 9, 40, 31); the inside keeps the surface.
        Surface s(50, 40);
        // The first frame has its sides at columns 11 and 38 and the second at 10 and 39. Both
        // begin on row 9, one above the rectangle, and row 30 belongs to the second one. Today
        // alone adds no fill.
        p->OnDrawPlannerTimeScaleLine(s.DC(), &day, CRect(10, 10, 40, 30), TRUE, FALSE);
        for (CPoint pt : {CPoint(10, 20), CPoint(11, 20), CPoint(38, 20), CPoint(39, 20), CPoint(20, 9), CPoint(20, 30)})
            EXPECT_EQ(s.At(pt.x, pt.y), border) << pt.x << "," << pt.y;
        EXPECT_EQ(s.At(20, 20), kBack);
    }
}

// ---- the rest of the grid ---------------------------------------------------------------------------

class GridPaintTest : public ControlsPaintTest
{
protected:
    // Flat header colours, distinct from each other: the gradients read as one colour.
    CQVTPVisualManager2007* InstallFlat()
    {
        // Gives the derived tests a manager whose header colours are all known, so that one pixel
        // identifies the colour entry it came from.
        CQVTPVisualManager2007* p = Install(0);
        p->ColorGridHeader[0] = p->ColorGridHeader[1] = kNormal;
        p->ColorGridHeader[2] = kNormalBorder;
        p->ColorGridHeader[3] = p->ColorGridHeader[4] = kPressed;
        p->ColorGridHeader[5] = kPressedBorder;
        // An alias for the twelve entries of the select-all area. Paired entries are the two ends
        // of a gradient and get equal values, which makes the gradient flat.
        COLORREF* A = p->ColorGridHeaderAllArea;
        A[0] = A[1] = RGB(11, 11, 11);  // normal back
        A[2] = A[3] = RGB(22, 22, 22);  // pressed back
        A[4] = RGB(33, 33, 33);         // normal highlighted
        A[5] = RGB(44, 44, 44);         // normal shadow
        A[6] = RGB(55, 55, 55);         // pressed highlighted
        A[7] = RGB(66, 66, 66);         // pressed shadow
        A[8] = A[9] = RGB(77, 77, 77);  // normal sign
        A[10] = A[11] = RGB(88, 88, 88); // pressed sign
        p->PenGridHeaderSeparator.DeleteObject();
        p->PenGridHeaderSeparator.CreatePen(PS_SOLID, 1, kSeparator);
        return p;
    }
    // EXPECT_EQ binds its arguments by reference. Static constexpr members are implicitly inline
    // since C++17, so they need no definition outside the class.
    static constexpr COLORREF kNormal = RGB(210, 220, 230), kNormalBorder = RGB(20, 30, 40);
    static constexpr COLORREF kPressed = RGB(150, 160, 170), kPressedBorder = RGB(60, 70, 80);
    static constexpr COLORREF kSeparator = RGB(5, 6, 7);
};

TEST_F(GridPaintTest, RowHeaderItem)
{
    CQVTPVisualManager2007* p = InstallFlat();
    for (BOOL bPressed : {FALSE, TRUE})
    {
        Surface s(40, 30);
        // The item is 20 high, so its rectangle ends before row 20. The fill starts at row 1, and
        // the separator and both sides are drawn on row 20, outside the rectangle.
        p->OnDrawGridRowHeaderItemBorder(NULL, s.DC(), CRect(0, 0, 30, 20), bPressed);
        // The separator keeps its colour in both states; fill and border change with the press.
        const COLORREF fill = bPressed ? kPressed : kNormal, border = bPressed ? kPressedBorder : kNormalBorder;
        EXPECT_EQ(s.At(15, 10), fill) << bPressed;
        EXPECT_EQ(s.At(15, 0), kBack) << "the fill starts a pixel down";
        EXPECT_EQ(s.At(15, 20), kSeparator) << "the separator below the item";
        EXPECT_EQ(s.At(0, 10), border) << bPressed;
        EXPECT_EQ(s.At(29, 10), border) << bPressed;
        EXPECT_EQ(s.At(0, 20), border) << "the sides reach one below the bottom";
    }
}

TEST_F(GridPaintTest, SelectAllCorner)
{
    CQVTPVisualManager2007* p = InstallFlat();
    const struct
    {
        BOOL pressed;
        // From the outside in: the outer line at column 0, the highlighted line at column 1, the
        // back, and the shadow at column 28. The sign is the triangle in the middle.
        COLORREF back, outer, highlighted, shadow, sign;
    } rows[] = {{FALSE, RGB(11, 11, 11), kNormalBorder, RGB(33, 33, 33), RGB(44, 44, 44), RGB(77, 77, 77)},
                {TRUE, RGB(22, 22, 22), kPressedBorder, RGB(55, 55, 55), RGB(66, 66, 66), RGB(88, 88, 88)}};
    for (const auto& r : rows)
    {
        // One surface takes the fill, the border and the mark in turn. The order matters, since
        // the fill would cover the other two.
        Surface s(40, 40);
        p->OnFillGridSelectAllAreaBackground(NULL, s.DC(), CRect(0, 0, 30, 30), r.pressed);
        EXPECT_EQ(s.At(15, 15), r.back) << r.pressed;
        p->OnDrawGridSelectAllAreaBorder(NULL, s.DC(), CRect(0, 0, 30, 30), r.pressed);
        EXPECT_EQ(s.At(0, 15), r.outer) << r.pressed;
        EXPECT_EQ(s.At(1, 15), r.highlighted) << r.pressed;
        EXPECT_EQ(s.At(28, 15), r.shadow) << r.pressed;
        // The mark: the lower right triangle of (5, 5, 25, 25).
        p->OnDrawGridSelectAllMarker(NULL, s.DC(), CRect(0, 0, 30, 30), 5, r.pressed);
        // The diagonal of (5, 5, 25, 25) runs where x + y = 30. The point (21, 20) sums to 41 and
        // lies in the triangle; (8, 10) sums to 18 and keeps the back colour.
        EXPECT_EQ(s.At(21, 20), r.sign) << r.pressed;
        EXPECT_EQ(s.At(8, 10), r.back) << "above the diagonal";
    }
}

TEST_F(GridPaintTest, RowBackgroundAndFrameArea)
{
    CQVTPVisualManager2007* p = InstallFlat();
    {
        Surface s(40, 30);
        p->OnFillGridRowBackground(NULL, s.DC(), CRect(0, 0, 30, 20));
        EXPECT_EQ(s.At(15, 10), kNormal);
        // The border runs down the left side and along the bottom, where row 19 is the last of the
        // rectangle.
        EXPECT_EQ(s.At(0, 10), kNormalBorder);
        EXPECT_EQ(s.At(15, 19), kNormalBorder);
    }
    HWND hwnd = ::CreateWindowEx(0, _T("STATIC"), _T("a"), 0, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_TRUE(hwnd != NULL);
    CWnd attached;
    attached.Attach(hwnd);
    // A CWnd object with no window handle. It must be treated like no attached window at all, so
    // the pointer alone isn't enough for the painter.
    CWnd detached;
    const struct
    {
        const char* name;
        CWnd* pAttached;
        // The border line changes sides: at the top, row 0, without an attached window, and at the
        // bottom, row 19, with one. The opposite row must then show the fill.
        int lineY, fillY;
    } rows[] = {{"nothing attached", NULL, 0, 19}, {"attached without a window", &detached, 0, 19},
                {"attached window", &attached, 19, 0}};
    for (const auto& r : rows)
    {
        Surface s(40, 30);
        CRect rect(0, 0, 30, 20);
        // The window pointer travels in an integer parameter, and NULL becomes 0.
        p->OnFillFrameArea(NULL, s.DC(), rect, reinterpret_cast<DWORD_PTR>(r.pAttached));
        EXPECT_EQ(s.At(15, r.lineY), kNormalBorder) << r.name;
        EXPECT_EQ(s.At(15, r.fillY), kNormal) << r.name;
        // The separator at the right, a fifth of the height (4) in from both ends.
        EXPECT_EQ(s.At(29, 10), kSeparator) << r.name;
        // The inset of 4 leaves row 2 above the separator, so the fill shows there.
        EXPECT_EQ(s.At(29, 2), kNormal) << r.name;
    }
    // Detached before it is destroyed, so the CWnd does not try to destroy the same window again.
    attached.Detach();
    ::DestroyWindow(hwnd);
}

TEST_F(GridPaintTest, CellTextColourAfterTheBaseFill)
{
    CQVTPVisualManager2007* p = Install(0);
    // A separate manager of the base look, drawing the same cell for comparison.
    CQVTPVisualManager2003 office2003(TRUE);
    office2003.OnUpdateSystemColors();
    const CQVTPGlobalData& G = qvtpGlobalData;
    const struct
    {
        const char* name;
        // m_bShowSelection turns the text grey, and m_bControlBarColors then decides which grey:
        // the bar text colour or the button shadow.
        BOOL selectionShown, barColors;
        COLORREF text;
    } rows[] = {{"plain text", FALSE, FALSE, G.ColorWindowText},
                {"grey text, button colours", TRUE, FALSE, G.ColorBtnShadow},
                {"grey text, bar colours", TRUE, TRUE, G.ColorBarText}};
    for (const auto& r : rows)
    {
        CQVTPGridCtrl grid;
        grid.m_bShowSelection = r.selectionShown;
        grid.m_bControlBarColors = r.barColors;
        Surface a(30, 20), b(30, 20);
        EXPECT_EQ(p->OnFillGridItem(&grid, a.DC(), CRect(0, 0, 20, 10), FALSE), r.text) << r.name;
        // Just the fill is wanted from the reference; its returned text colour is left aside
        // because the two looks may differ in that.
        office2003.OnFillGridItem(&grid, b.DC(), CRect(0, 0, 20, 10), FALSE);
        EXPECT_TRUE(a.Bytes() == b.Bytes()) << r.name << ": the fill is the base look's";
    }
    EXPECT_EQ(p->GetHotLightColor(TRUE), G.ColorHotLight);
    EXPECT_EQ(p->GetHotLightColor(FALSE), G.ColorBtnText);
}

TEST_F(GridPaintTest, CellFillFollowsTheGridsHighlightFlag)
{
    CQVTPVisualManager2007* p = Install(0);
    const CQVTPGlobalData& G = qvtpGlobalData;
    // If the system colours made these two equal, a highlighted cell could not be told from a
    // plain one, so the test stops here.
    ASSERT_NE(G.ColorHilite, G.ColorBtnFace);
    const struct
    {
        const char* name;
        BOOL highlight, barColors, selectionShown;
        COLORREF fill, text;
    } rows[] = {
        {"highlighted", TRUE, FALSE, FALSE, G.ColorHilite, G.ColorWindowText},
        {"highlighted, grey text", TRUE, FALSE, TRUE, G.ColorHilite, G.ColorBtnShadow},
        {"not highlighted", FALSE, FALSE, FALSE, G.ColorBtnFace, G.ColorWindowText},
        {"not highlighted, bar colours", FALSE, TRUE, TRUE, G.ColorBarFace, G.ColorBarText},
    };
    for (const auto& r : rows)
    {
        CQVTPGridCtrl grid;
        // The table's highlight value goes into this flag, while the last argument of the fill is
        // TRUE in each row. The difference in the fill therefore comes from the grid.
        grid.m_bFocused = r.highlight;
        grid.m_bControlBarColors = r.barColors;
        grid.m_bShowSelection = r.selectionShown;
        Surface s(30, 20);
        EXPECT_EQ(p->OnFillGridItem(&grid, s.DC(), CRect(0, 0, 20, 10), TRUE), r.text) << r.name;
        EXPECT_EQ(s.At(10, 5), r.fill) << r.name;
        // The surface is 30 wide and the cell 20, so column 25 shows that the fill stays inside.
        EXPECT_EQ(s.At(25, 5), RGB(1, 2, 3)) << r.name;
    }
}

TEST_F(GridPaintTest, CaptionRowBrush)
{
    CQVTPVisualManager2007* p = Install(0);
    // The blue style's MENU/GroupBackground is its light colour (227, 239, 255).
    LOGBRUSH lb = {};
    // GetLogBrush reads the colour from the brush itself, without drawing anything.
    ASSERT_TRUE(p->GetGridCaptionRowBrush(NULL).GetLogBrush(&lb));
    EXPECT_EQ(lb.lbColor, RGB(227, 239, 255));
    // Without the key: the Office XP brush, never a null one; and the same outside the style.
    p->BrushMenuGroupBackground.DeleteObject();
    // The result is a reference, so a usable brush must be returned even when the style has none.
    // The address check shows that it isn't the emptied member.
    CBrush& brush = p->GetGridCaptionRowBrush(NULL);
    EXPECT_TRUE(brush.GetSafeHandle() != NULL);
    EXPECT_NE(&brush, &p->BrushMenuGroupBackground);
}

TEST_F(GridPaintTest, PreviewColourSet)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorMenuShadow = RGB(9, 8, 7);
    const CQVTPGlobalData& G = qvtpGlobalData;
    // The manager fills twelve entries, so a shorter array would be overrun.
    COLORREF c[12];
    p->GetGridPreviewColorSet(NULL, c, RGB(200, 100, 50));
    EXPECT_EQ(c[0], G.ColorBarWindow);
    EXPECT_EQ(c[1], RGB(255, 255, 255));
    // (200, 100, 50): saturation x 0.2 and value x 1.14 give (228, 205, 194); x 0.77 and x 1.03
    // give (206, 127, 87); saturation x 1.88 (kept at 1) and value x 0.56 give (112, 37, 0).
    EXPECT_TRUE(Near(c[2], RGB(228, 205, 194), 1));
    EXPECT_TRUE(Near(c[7], RGB(206, 127, 87), 1));
    EXPECT_TRUE(Near(c[8], RGB(112, 37, 0), 1));
    // Two pairs of entries must be the same colour: 11 repeats 8 and 10 repeats 6.
    EXPECT_EQ(c[11], c[8]);
    EXPECT_EQ(c[10], c[6]);
    EXPECT_EQ(c[9], RGB(9, 8, 7));
    // Blue and green at lightness 0.55: the other channels at 0.1 (25.5).
    EXPECT_TRUE(Near(c[3], RGB(26, 26, 255), 1));
    // At full saturation and lightness 0.55 the chroma is 1 - |2 * 0.55 - 1| = 0.9. The main
    // channel is then 0.55 + 0.45 = 1, or 255, and the others 0.55 - 0.45 = 0.1, or 25.5.
    EXPECT_TRUE(Near(c[5], RGB(26, 255, 26), 1));
    // No base colour: the planner's working colour stands in, the eighth is the bar face.
    p->GetGridPreviewColorSet(NULL, c, 0xFF000000);
    // The value 0xFF000000 means no base colour. Entry 7 was derived from the base above and is
    // now the bar face.
    EXPECT_EQ(c[7], G.ColorBarFace);
}

// ---- header items, browse buttons, smart docking ----------------------------------------------

// A themed header item: the state's gradient (its finish colour at the bottom, its start at the
// top), a line of its border colour down the right side and along the bottom, and for a hot or
// pressed item up the left side too; the text in the state's colour. An unthemed header keeps
// the Office 2003 drawing and its own text colour.
TEST_F(ControlsPaintTest, HeaderItemByState)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    // Normal and hot items get flat gradients for exact comparison. The pressed one keeps two
    // different ends, so that its direction can be checked further down.
    p->ColorHeaderNormalStart = p->ColorHeaderNormalFinish = RGB(200, 200, 250);
    p->ColorHeaderNormalBorder = RGB(0, 0, 150);
    p->ColorHeaderHighlightedStart = p->ColorHeaderHighlightedFinish = RGB(250, 230, 150);
    p->ColorHeaderHighlightedBorder = RGB(150, 100, 0);
    p->ColorHeaderPressedStart = RGB(250, 0, 0);
    p->ColorHeaderPressedFinish = RGB(0, 0, 250);
    p->ColorHeaderPressedBorder = RGB(100, 0, 0);
    p->ColorHeaderText = RGB(1, 0, 0);
    p->ColorHeaderTextHighlighted = RGB(2, 0, 0);
    p->ColorHeaderTextPressed = RGB(3, 0, 0);
    CQVTPHeaderCtrl header;
    header.m_bVisualManagerStyle = TRUE;
    const CRect rect(10, 2, 70, 22);
    const struct
    {
        const char* name;
        BOOL pressed, hot;
        // A fill of kBack here means "not compared", because a pressed item is a real gradient
        // with no single colour to expect.
        COLORREF fill, border, text;
        BOOL leftLine;
    } rows[] = {
        {"normal", FALSE, FALSE, RGB(200, 200, 250), RGB(0, 0, 150), RGB(1, 0, 0), FALSE},
        {"hot", FALSE, TRUE, RGB(250, 230, 150), RGB(150, 100, 0), RGB(2, 0, 0), TRUE},
        {"pressed", TRUE, TRUE, kBack, RGB(100, 0, 0), RGB(3, 0, 0), TRUE},
    };
    for (const auto& r : rows)
    {
        Surface s(80, 26);
        // A fresh copy for each drawing, so the rectangle shared by the rows stays as it was.
        CRect rc = rect;
        p->OnDrawHeaderCtrlBorder(&header, s.DC(), rc, r.pressed, r.hot);
        if (r.fill != kBack)
            EXPECT_EQ(s.At(40, 10), r.fill) << r.name;
        // For the rectangle (10, 2)-(70, 22), the last column is 69 and the last row 21, since
        // right and bottom are exclusive.
        EXPECT_EQ(s.At(69, 10), r.border) << r.name;                 // right side
        EXPECT_EQ(s.At(40, 21), r.border) << r.name;                 // bottom
        EXPECT_EQ(s.At(10, 10) == r.border, r.leftLine) << r.name;  // left side
        EXPECT_EQ(p->GetHeaderCtrlTextColor(&header, r.pressed, r.hot), r.text) << r.name;
    }
    // The pressed gradient runs from its finish colour at the bottom to its start at the top.
    Surface s(80, 26);
    CRect rc = rect;
    p->OnDrawHeaderCtrlBorder(&header, s.DC(), rc, TRUE, FALSE);
    // Twenty rows cover a change of 250, about 12 a row, so samples one or two rows from the ends
    // stay within 30.
    EXPECT_TRUE(Near(s.At(40, 2), RGB(250, 0, 0), 30));
    EXPECT_TRUE(Near(s.At(40, 20), RGB(0, 0, 250), 30));

    header.m_bVisualManagerStyle = FALSE;
    // The value -1 leaves the text colour to the header itself.
    EXPECT_EQ(p->GetHeaderCtrlTextColor(&header, FALSE, FALSE), (COLORREF)-1);
    Surface a(80, 26), b(80, 26);
    CRect ra = rect, rb = rect;
    p->OnDrawHeaderCtrlBorder(&header, a.DC(), ra, FALSE, TRUE);
    // The qualified name switches off virtual dispatch and runs the base drawing on the same
    // manager, giving a reference with the same settings.
    p->CQVTPVisualManager2003::OnDrawHeaderCtrlBorder(&header, b.DC(), rb, FALSE, TRUE);
    EXPECT_TRUE(a.Bytes() == b.Bytes());
}

// An edit's browse button: the ribbon push button's state image over the window colour, and the
// text colour by state.
TEST_F(ControlsPaintTest, BrowseButtonStateAndText)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    p->ColorRibbonBtnTextHighlighted = RGB(5, 0, 0);
    const struct
    {
        int state;
        // States and images are not numbered alike: state 1, pressed, shows image 2, and state 2,
        // hot, shows image 1. Just the hot state changes the text colour.
        int image;
        COLORREF text;
    } rows[] = {{0, 0, qvtpGlobalData.ColorBarText}, {1, 2, qvtpGlobalData.ColorBarText}, {2, 1, RGB(5, 0, 0)}};
    for (const auto& r : rows)
    {
        Surface s(40, 30);
        // An arbitrary starting value, so that the check shows the call wrote the text colour.
        COLORREF text = 0x123456;
        EXPECT_TRUE(p->OnDrawBrowseButton(s.DC(), CRect(5, 5, 35, 25), NULL, r.state, text));
        // The middle of the button (5, 5)-(35, 25).
        const COLORREF c = s.At(20, 15);
        EXPECT_EQ(CodeIn(c), CodeOf(L"RB_BTN_PUSH")) << r.state;
        EXPECT_EQ(StateIn(c), r.image) << r.state;
        EXPECT_EQ(text, r.text) << r.state;
    }
}

// The smart docking markers take the newer look only where layered windows and Vista's look are
// there, whether or not a style is loaded.
TEST_F(ControlsPaintTest, SmartDockingThemeNeedsVistaAndColour)
{
    CQVTPGlobalData& G = qvtpGlobalData;
    // The flag is a global of the process, so its real value is kept and put back at the end.
    const BOOL vista = G.IsVistaPlus;
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    // The newer theme depends on this function as well. Without it the first expectation of 2
    // could not hold, so the test stops.
    ASSERT_TRUE(G.pfnUpdateLayeredWindow != NULL);
    G.IsVistaPlus = TRUE;
    EXPECT_EQ(p->GetSmartDockingTheme(), 2);
    // Each following step breaks one condition while the others hold, and it is mended before the
    // next. The manager isn't updated in between, so the answer comes from the globals at the
    // moment of the call.
    G.IsVistaPlus = FALSE; // Windows XP
    EXPECT_EQ(p->GetSmartDockingTheme(), 1);
    G.IsVistaPlus = TRUE;
    G.BitsPerPixel = 8;
    EXPECT_EQ(p->GetSmartDockingTheme(), 1);
    G.BitsPerPixel = 32;
    G.IsWhiteHighContrast = TRUE;
    EXPECT_EQ(p->GetSmartDockingTheme(), 1);
    G.IsWhiteHighContrast = FALSE;
    G.IsVistaPlus = vista;
}

// The date-time drop button: the combo button's state colours in a frame of the state's border
// (none for a border of -1), the arrow centred.
TEST_F(ControlsPaintTest, DateTimeDropButtonColoursByState)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    // Flat fills again, with a different border for each state, so edge and inside can be compared
    // exactly.
    p->ColorComboBtnStart = p->ColorComboBtnFinish = RGB(10, 20, 30);
    p->ColorComboBtnBorder = RGB(200, 0, 0);
    p->ColorComboBtnStartHighlighted = p->ColorComboBtnFinishHighlighted = RGB(40, 50, 60);
    p->ColorComboBtnBorderHighlighted = RGB(0, 200, 0);
    p->ColorComboBtnStartPressed = p->ColorComboBtnFinishPressed = RGB(70, 80, 90);
    p->ColorComboBtnBorderPressed = RGB(0, 0, 200);
    p->ColorComboBtnStartDisabled = p->ColorComboBtnFinishDisabled = RGB(100, 110, 120);
    p->ColorComboBtnBorderDisabled = (COLORREF)-1;
    const struct
    {
        const char* name;
        // The rows set several flags at once to fix their order: pressed wins over hot, and
        // disabled wins over both.
        BOOL disabled, pressed, hot;
        COLORREF edge, fill;
    } rows[] = {{"normal", FALSE, FALSE, FALSE, RGB(200, 0, 0), RGB(10, 20, 30)},
                {"hot", FALSE, FALSE, TRUE, RGB(0, 200, 0), RGB(40, 50, 60)},
                {"pressed", FALSE, TRUE, TRUE, RGB(0, 0, 200), RGB(70, 80, 90)},
                {"disabled, no border", TRUE, TRUE, TRUE, RGB(100, 110, 120), RGB(100, 110, 120)}};
    for (const auto& r : rows)
    {
        Surface s(30, 30);
        p->OnDrawDateTimeDropButton(s.DC(), CRect(5, 5, 25, 25), r.disabled, r.pressed, r.hot, NULL);
        // Column 5 is the button's own edge. For the disabled state it has the fill colour,
        // because a border of -1 draws no frame and the face reaches the edge.
        EXPECT_EQ(s.At(5, 15), r.edge) << r.name;
        EXPECT_EQ(s.At(6, 6), r.fill) << r.name;
        int arrow = 0;
        // Counts pixels inside the frame that differ from the fill. The loop runs from 6 to 23 and
        // so leaves the frame out; what remains is the arrow, whose exact shape is not fixed here.
        for (int y = 6; y < 24; y++)
            for (int x = 6; x < 24; x++)
                arrow += s.At(x, y) != r.fill;
        EXPECT_GT(arrow, 4) << r.name;
    }
}

// A combo box item: neither focused nor selected, the window colour and its text; otherwise the
// selected-item face and the hot toolbar text.
TEST_F(ControlsPaintTest, ComboBoxItemFaces)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    p->ColorToolBarTextHighlighted = RGB(7, 0, 0);
    Surface plain(60, 30), selected(60, 30), listItem(60, 30);
    EXPECT_EQ(p->OnFillComboBoxItem(plain.DC(), NULL, 0, CRect(0, 0, 60, 30), FALSE, FALSE),
              qvtpGlobalData.ColorWindowText);
    EXPECT_EQ(plain.At(30, 15), qvtpGlobalData.ColorWindow);
    // The sixth argument, TRUE here, is one of the two that turn the plain item into the
    // highlighted one.
    EXPECT_EQ(p->OnFillComboBoxItem(selected.DC(), NULL, 0, CRect(0, 0, 60, 30), TRUE, FALSE), RGB(7, 0, 0));
    p->OnFillSelectedListBoxItem(listItem.DC(), NULL, 0, CRect(0, 0, 60, 30), TRUE, FALSE);
    // Both calls get the same arguments, so equal bytes show that the combo box item and the list
    // box item share one face.
    EXPECT_TRUE(selected.Bytes() == listItem.Bytes());
    EXPECT_NE(selected.At(30, 15), qvtpGlobalData.ColorWindow);
}

// The MDI client takes the style's client-area brush; tooltips the style's settings when it has
// them, the older look's otherwise.
TEST_F(ControlsPaintTest, MdiClientAreaAndTooltipSettings)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_TRUE(p->StyleLoaded);
    p->BrushMainClientArea.DeleteObject();
    p->BrushMainClientArea.CreateSolidBrush(RGB(12, 34, 56));
    Surface s(20, 20);
    // TRUE says the manager has filled the area itself, and the sampled pixel confirms it with the
    // brush just created.
    EXPECT_TRUE(p->OnFillMDIClientArea(s.DC(), CRect(0, 0, 20, 20)));
    EXPECT_EQ(s.At(10, 10), RGB(12, 34, 56));

    p->ToolTipSettings.m_clrFill = RGB(1, 2, 3);
    // An unusual width that is easy to recognise later, both when it should come back and when it
    // should not.
    p->ToolTipSettings.m_nMaxDescrWidth = 321;
    p->HasToolTipSettings = TRUE;
    CQVTPTooltipSettings got;
    EXPECT_TRUE(p->GetToolTipInfo(got, 0));
    EXPECT_EQ(got.m_clrFill, RGB(1, 2, 3));
    EXPECT_EQ(got.m_nMaxDescrWidth, 321);

    // Just the flag is cleared. The stored settings keep the width of 321, so its absence from the
    // next result shows that the flag decides and not their content.
    p->HasToolTipSettings = FALSE;
    CQVTPTooltipSettings mine, older;
    // Two structures are filled, one through the manager and one by the base version called
    // directly on the same object. Return value and fill colour must then agree.
    EXPECT_EQ(p->GetToolTipInfo(mine, 0), p->CQVTPVisualManager2003::GetToolTipInfo(older, 0));
    EXPECT_NE(mine.m_nMaxDescrWidth, 321);
    EXPECT_EQ(mine.m_clrFill, older.m_clrFill);
}
