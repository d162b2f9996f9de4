// Base painters that read the state of the component they paint: planner views and their
// planner, grids, headers, property lists, the pane splitter, labelled child-window parts,
// the frame's window region, tab images, the ribbon progress bar and gallery glyph buttons.
#include "theme_fixture.h"

#include <commctrl.h>

#include <set>

#include "QVTPBaseTabWnd.h"
#include "QVTPFrameWnd.h"
#include "QVTPGridCtrl.h"
#include "QVTPHeaderCtrl.h"
#include "QVTPItemList.h"
#include "QVTPPlannerView.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPSlider.h"
#include "canvas.h"

namespace
{
// Each canvas starts filled with this value, so a pixel that still holds it was not painted. At()
// is compared with the full 32-bit value including alpha, while Color() is compared with
// kBlankColor, the same colour as a COLORREF, whose red and blue bytes sit the other way round.
const DWORD kBlank = 0xFF123456;
const COLORREF kBlankColor = RGB(0x12, 0x34, 0x56);
// These four values differ from one another, so an expected colour shows which field of
// qvtpGlobalData a painter read.
const COLORREF kWindowText = RGB(5, 6, 7);
const COLORREF kBtnText = RGB(20, 21, 22);
const COLORREF kHotLight = RGB(220, 0, 0);
const COLORREF kBtnDkShadow = RGB(40, 41, 42);

// Gives each test its own visual manager and known global colours. The base SetUp runs first so
// that nothing it assigns can replace the four colours set here. The manager is owned through a
// raw pointer and is deleted before the base TearDown runs.
class ComponentPaint : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        CQVTPGlobalData& g = qvtpGlobalData;
        g.ColorWindowText = kWindowText;
        g.ColorBtnText = kBtnText;
        g.ColorHotLight = kHotLight;
        g.ColorBtnDkShadow = kBtnDkShadow;
        m_theme = new CQVTPVisualManager(TRUE);
    }
    void TearDown() override
    {
        delete m_theme;
        ThemeTest::TearDown();
    }
    CQVTPVisualManager* m_theme = nullptr;
};

// The distinct colours inside a rectangle of the canvas.
std::set<COLORREF> ColoursIn(const Canvas& c, const CRect& r)
{
    // Right and bottom are exclusive, as in GDI rectangles. Comparing the whole set proves two
    // things at once: every expected colour occurs, and no other colour was painted. An empty
    // rectangle gives an empty set.
    std::set<COLORREF> s;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
            s.insert(c.Color(x, y));
    return s;
}

// Only exact matches count, so blended pixels at the edges of smoothed text are left out. For that
// reason the text and glyph tests ask for "more than" some number and never for an exact positive
// count.
int CountColour(const Canvas& c, COLORREF clr)
{
    int n = 0;
    for (int y = 0; y < c.height(); y++)
        for (int x = 0; x < c.width(); x++)
            n += c.Color(x, y) == clr;
    return n;
}
} // namespace

// ---- planner ------------------------------------------------------------------------------------

TEST_F(ComponentPaint, PlannerBackgroundByModeAndOwnColour)
{
    const COLORREF own = RGB(0, 128, 255);
    const COLORREF yellow = RGB(255, 255, 0), white = RGB(255, 255, 255), grey = RGB(128, 128, 128);
    // Modes 0 and 1 mix two colours: the planner's own colour or yellow, with white for working
    // time and grey for the rest. High contrast ignores the own colour, so that row expects
    // yellow. Mode 2 is a solid fill: the own colour or the window colour while working, button
    // face otherwise. The value 0xFF000000 can stand for "none" because RGB() always leaves the
    // top byte zero.
    struct Case
    {
        COLORREF planner; // 0xFF000000: none
        int mode;
        BOOL working;
        BOOL highContrast;
        std::set<COLORREF> expected;
    } cases[] = {
        {0xFF000000, 0, TRUE, FALSE, {yellow, white}},
        {0xFF000000, 1, FALSE, FALSE, {yellow, grey}},
        {own, 0, FALSE, FALSE, {own, grey}},
        {own, 1, TRUE, TRUE, {yellow, white}}, // high contrast: the working colour
        {own, 2, TRUE, FALSE, {own}},
        {own, 2, FALSE, FALSE, {pinned::BtnFace}},
        {0xFF000000, 2, TRUE, FALSE, {pinned::Window}},
        {0xFF000000, 3, FALSE, FALSE, {pinned::BtnFace}},
    };
    for (const Case& c : cases)
    {
        // The planner is declared before the view that is built on it, so it is destroyed after
        // the view. The painter gets only the view and has to reach the colour and mode through
        // it.
        CQVTPPlannerManagerCtrl planner;
        planner.m_clrDefaultAppointment = c.planner;
        planner.m_nBackgroundMode = c.mode;
        CQVTPPlannerViewDay view(&planner);
        qvtpGlobalData.IsBlackHighContrast = c.highContrast;
        Canvas canvas(16, 8, kBlank);
        // A text colour found in none of the expected sets. A painter that changed it for its own
        // drawing and did not put it back would recolour whatever the caller writes next.
        canvas.dc().SetTextColor(RGB(1, 1, 1));
        m_theme->OnFillPlannerBackground(canvas.pdc(), &view, CRect(0, 0, 16, 8), c.working);
        EXPECT_EQ(ColoursIn(canvas, CRect(0, 0, 16, 8)), c.expected)
            << "colour " << std::hex << c.planner << " mode " << c.mode << " working " << c.working;
        EXPECT_EQ(canvas.dc().GetTextColor(), RGB(1, 1, 1)) << "text colour restored";
    }
}

TEST_F(ComponentPaint, PlannerCaptionOfAMonthViewOnlyForTodayOrSelection)
{
    CQVTPPlannerViewMonth month;
    Canvas canvas(20, 10, kBlank);
    // With both flags off a month view paints nothing, so the canvas stays blank and can be
    // reused: the highlight found after the second call can only come from that call.
    m_theme->OnFillPlannerCaption(canvas.pdc(), &month, CRect(0, 0, 20, 10), FALSE, FALSE);
    EXPECT_EQ(ColoursIn(canvas, CRect(0, 0, 20, 10)), std::set<COLORREF>{kBlankColor});
    EXPECT_EQ(m_theme->OnFillPlannerCaption(canvas.pdc(), &month, CRect(0, 0, 20, 10), FALSE, TRUE),
              pinned::TextHilite);
    EXPECT_EQ(canvas.Color(10, 4), pinned::Hilite);
    CQVTPPlannerViewDay day;
    Canvas dayCanvas(20, 10, kBlank);
    m_theme->OnFillPlannerCaption(dayCanvas.pdc(), &day, CRect(0, 0, 20, 10), FALSE, FALSE);
    EXPECT_EQ(dayCanvas.Color(10, 4), pinned::BtnFace) << "other views: a plain caption";
    // Row 8 of rows 0 to 9 is read, so the line lies one row above the last row of the rectangle.
    EXPECT_EQ(dayCanvas.Color(10, 8), pinned::BtnShadow) << "with its bottom line";
}

TEST_F(ComponentPaint, AppointmentColoursByViewKindAndPlannerColour)
{
    CQVTPPlannerManagerCtrl planner;
    planner.m_clrDefaultAppointment = RGB(200, 100, 0);
    CQVTPPlannerViewDay day(&planner);
    CQVTPPlannerViewMonth month(&planner);

    // Own colours and no fill of its own: the planner's colour, its background blended
    // 25 % with white, truncated: (200 x .75 + 63.75, 100 x .75 + 63.75, 63.75) = (213, 138, 63).
    COLORREF fill = 0xFF000000, back = 0, border = 0, border2 = 0, text = 0xFF000000;
    m_theme->GetPlannerAppointmentColors(&month, FALSE, FALSE, 1, fill, back, border, border2, text);
    EXPECT_EQ(fill, RGB(200, 100, 0));
    // The channels before conversion are 213.75, 138.75 and 63.75. Rounding instead of truncating
    // would give (214, 139, 64) and fail here.
    EXPECT_EQ(back, RGB(213, 138, 63));
    // A quarter of each fill channel remains: 200 x .25 = 50 and 100 x .25 = 25.
    EXPECT_EQ(border, RGB(50, 25, 0)) << "75 % black";

    // Selected in a day view (not the alternate form): button face and button text.
    COLORREF fillDay = RGB(0, 0, 200), backDay = 0, b1 = 0, b2 = 0, textDay = 0xFF000000;
    // Selection in this form overrides even an own fill: blue goes in and button face comes out.
    m_theme->GetPlannerAppointmentColors(&day, TRUE, FALSE, 0, fillDay, backDay, b1, b2, textDay);
    EXPECT_EQ(fillDay, pinned::BtnFace);
    EXPECT_EQ(textDay, kBtnText);
    // The same in the alternate form keeps its colours.
    COLORREF fillAlt = RGB(0, 0, 200), backAlt = 0, c1 = 0, c2 = 0, textAlt = 0xFF000000;
    m_theme->GetPlannerAppointmentColors(&day, TRUE, TRUE, 0, fillAlt, backAlt, c1, c2, textAlt);
    EXPECT_EQ(fillAlt, RGB(0, 0, 200));
    // Only the fill was given, so only the fill is kept. The text came in as "none" and falls back
    // to the window text colour even though the appointment is selected.
    EXPECT_EQ(textAlt, kWindowText);
    // Without own colours, no fill in a month view's alternate form; the window colour in a day view.
    COLORREF fillNone = 0xFF000000, d0 = 0, d1 = 0, d2 = 0, d3 = 0xFF000000;
    m_theme->GetPlannerAppointmentColors(&month, FALSE, TRUE, 0, fillNone, d0, d1, d2, d3);
    // The marker comes back unchanged, so a caller has to test for it before filling. The day view
    // below replaces the same input with a real colour.
    EXPECT_EQ(fillNone, 0xFF000000u);
    COLORREF fillWnd = 0xFF000000, e0 = 0, e1 = 0, e2 = 0, e3 = 0xFF000000;
    m_theme->GetPlannerAppointmentColors(&day, FALSE, TRUE, 0, fillWnd, e0, e1, e2, e3);
    EXPECT_EQ(fillWnd, pinned::Window);
}

// ---- grid ---------------------------------------------------------------------------------------

TEST_F(ComponentPaint, GridItemFillAndTextByFlags)
{
    // The fill depends on focus first: highlight when focused, otherwise the bar face or the
    // button face by colour set. While the selection is shown, the text is the shadow colour, with
    // or without the flag. When it is not shown, the flag picks highlighted text with focus and
    // hot-light text without, and no flag gives plain window text.
    struct Case
    {
        BOOL bar, focused, shown, flag;
        COLORREF fill, text;
    } cases[] = {
        {FALSE, TRUE, TRUE, FALSE, pinned::Hilite, pinned::BtnShadow},
        {TRUE, FALSE, TRUE, FALSE, pinned::BarFace, pinned::BarShadow},
        {FALSE, FALSE, TRUE, TRUE, pinned::BtnFace, pinned::BtnShadow},
        {FALSE, TRUE, FALSE, TRUE, pinned::Hilite, pinned::TextHilite},
        {TRUE, FALSE, FALSE, TRUE, pinned::BarFace, kHotLight},
        {FALSE, FALSE, FALSE, FALSE, pinned::BtnFace, kWindowText},
    };
    for (const Case& c : cases)
    {
        CQVTPGridCtrl grid;
        grid.m_bControlBarColors = c.bar;
        grid.m_bFocused = c.focused;
        grid.m_bShowSelection = c.shown;
        Canvas canvas(10, 10, kBlank);
        EXPECT_EQ(m_theme->OnFillGridItem(&grid, canvas.pdc(), CRect(0, 0, 10, 10), c.flag), c.text)
            << c.bar << c.focused << c.shown << c.flag;
        EXPECT_EQ(canvas.Color(5, 5), c.fill) << c.bar << c.focused << c.shown << c.flag;
    }
}

TEST_F(ComponentPaint, GridCaptionRowsAndReportRowsWithoutFocus)
{
    CQVTPGridCtrl grid;
    grid.m_bFocused = FALSE;
    grid.m_bControlBarColors = TRUE;
    Canvas canvas(10, 10, kBlank);
    EXPECT_EQ(m_theme->OnFillGridCaptionRow(&grid, canvas.pdc(), CRect(0, 0, 10, 10), TRUE, FALSE), pinned::BarText);
    EXPECT_EQ(canvas.Color(5, 5), pinned::BarFace);
    // The row is still selected and unfocused; only the colour set changes. Repainting the same
    // canvas works as a check because the fill must now turn from bar face to button face.
    grid.m_bControlBarColors = FALSE;
    EXPECT_EQ(m_theme->OnFillGridCaptionRow(&grid, canvas.pdc(), CRect(0, 0, 10, 10), TRUE, FALSE), kBtnText);
    EXPECT_EQ(canvas.Color(5, 5), pinned::BtnFace);

    // Not selected: the group colour only with the own-colour flag.
    grid.m_clrGroup = RGB(0, 150, 0);
    Canvas group(10, 10, kBlank);
    // The result -1 is no RGB() value and means that no text colour was chosen. The pixel is read
    // with At(), so even a change of alpha alone would be noticed.
    EXPECT_EQ(m_theme->OnFillGridCaptionRow(&grid, group.pdc(), CRect(0, 0, 10, 10), FALSE, FALSE, FALSE),
              (COLORREF)-1);
    EXPECT_EQ(group.At(5, 5), kBlank);
    m_theme->OnFillGridCaptionRow(&grid, group.pdc(), CRect(0, 0, 10, 10), FALSE, FALSE, TRUE);
    EXPECT_EQ(group.Color(5, 5), RGB(0, 150, 0));

    // A selected report row without focus takes its text colour from this member, while its fill
    // is plain button face. With focus both come from the highlight pair and the member is
    // ignored. The manager lives for one test, so the value needs no reset.
    m_theme->ReportRowHighlightColor = RGB(1, 99, 2);
    Canvas report(10, 10, kBlank);
    EXPECT_EQ(m_theme->OnFillReportRow(&grid, report.pdc(), CRect(0, 0, 10, 10), TRUE, FALSE), RGB(1, 99, 2));
    EXPECT_EQ(report.Color(5, 5), pinned::BtnFace) << "selected without focus";
    grid.m_bFocused = TRUE;
    EXPECT_EQ(m_theme->OnFillReportRow(&grid, report.pdc(), CRect(0, 0, 10, 10), TRUE, FALSE), pinned::TextHilite);
    EXPECT_EQ(report.Color(5, 5), pinned::Hilite);
}

TEST_F(ComponentPaint, GridColoursFromTheGrid)
{
    CQVTPGridCtrl grid;
    grid.m_clrSortedColumn = RGB(100, 200, 50);
    // 100 x .97 = 97, 200 x .97 = 194 and 50 x .97 = 48.5, which is truncated to 48.
    EXPECT_EQ(m_theme->GetGridItemSortedColor(&grid), RGB(97, 194, 48)) << "each channel x 0.97";
    // At 8 bits per pixel colours are not scaled: the sorted column keeps the grid's colour as it
    // is, and the left offset below takes the bar shadow instead of a darkened face.
    qvtpGlobalData.BitsPerPixel = 8;
    EXPECT_EQ(m_theme->GetGridItemSortedColor(&grid), RGB(100, 200, 50));
    // This flag stays set for the rest of the test, which is why the separator and the first
    // caption row expect bar colours.
    grid.m_bControlBarColors = TRUE;
    EXPECT_EQ(m_theme->GetGridLeftOffsetColor(&grid), pinned::BarShadow);
    qvtpGlobalData.BitsPerPixel = 32;
    EXPECT_EQ(m_theme->GetGridLeftOffsetColor(&grid), RGB(188, 188, 178)) << "bar face x 0.94";

    Canvas sep(4, 4, kBlank);
    m_theme->OnDrawGridHeaderItemSeparator(&grid, sep.pdc(), CRect(0, 0, 4, 4));
    EXPECT_EQ(sep.Color(1, 1), pinned::BarShadow);

    grid.m_clrCaptionRightLine = RGB(255, 0, 0);
    grid.m_clrCaptionHorzLine = RGB(0, 0, 255);
    Canvas row(20, 10, kBlank);
    EXPECT_EQ(m_theme->OnFillGridCaptionRowBackground(&grid, row.pdc(), CRect(0, 0, 20, 10)), pinned::BarText);
    // The probes stay away from the corners, where the vertical and horizontal lines meet and the
    // result would depend on which was drawn last. Column 19 holds the right line, rows 0 and 9
    // the horizontal ones, and (10, 5) the fill between them.
    EXPECT_EQ(row.Color(19, 5), RGB(255, 0, 0));
    EXPECT_EQ(row.Color(10, 0), RGB(0, 0, 255));
    EXPECT_EQ(row.Color(10, 9), RGB(0, 0, 255));
    EXPECT_EQ(row.Color(10, 5), pinned::BarFace);
    // A grid with no line colours paints over the same canvas. Column 19 was red, so button face
    // there proves that the background covers the full width and that no line follows it.
    CQVTPGridCtrl plain;
    m_theme->OnFillGridCaptionRowBackground(&plain, row.pdc(), CRect(0, 0, 20, 10));
    EXPECT_EQ(row.Color(19, 5), pinned::BtnFace) << "no line colour: button face";
}

// ---- headers and property lists -----------------------------------------------------------------

TEST_F(ComponentPaint, HeaderColourSetByModeAndDialog)
{
    // Bar colours need both conditions: the visual manager style on and the header not in a
    // dialog. The third row shows that the dialog flag wins over the style.
    struct Case
    {
        BOOL themed, inDialog;
        COLORREF face, hilite, shadow;
    } cases[] = {
        {FALSE, FALSE, pinned::BtnFace, pinned::BtnHilite, pinned::BtnShadow},
        {TRUE, FALSE, pinned::BarFace, pinned::BarHilite, pinned::BarShadow},
        {TRUE, TRUE, pinned::BtnFace, pinned::BtnHilite, pinned::BtnShadow},
    };
    for (const Case& c : cases)
    {
        CQVTPHeaderCtrl header;
        header.m_bVisualManagerStyle = c.themed;
        header.m_bIsDlgControl = c.inDialog;
        Canvas canvas(20, 10, kBlank);
        m_theme->OnFillHeaderCtrlBackground(&header, canvas.pdc(), CRect(0, 0, 20, 10));
        EXPECT_EQ(canvas.Color(10, 5), c.face) << c.themed << c.inDialog;
        // Passed by reference and used by both border calls. The final value is exactly one pixel
        // off the start, so the unpressed call must leave it alone and only the pressed one moves
        // it, from (0, 0, 20, 10) to (1, 1, 21, 11).
        CRect rect(0, 0, 20, 10);
        m_theme->OnDrawHeaderCtrlBorder(&header, canvas.pdc(), rect, FALSE, FALSE);
        EXPECT_EQ(canvas.Color(0, 5), c.hilite);
        EXPECT_EQ(canvas.Color(19, 5), c.shadow);
        // Drawn over the unpressed border, so the left edge has to change from highlight to
        // shadow.
        m_theme->OnDrawHeaderCtrlBorder(&header, canvas.pdc(), rect, TRUE, FALSE);
        EXPECT_EQ(canvas.Color(0, 5), c.shadow) << "pressed: one shadow frame";
        EXPECT_EQ(rect, CRect(1, 1, 21, 11)) << "and the content moves one pixel";
    }
}

TEST_F(ComponentPaint, PropertyListColourSets)
{
    CQVTPItemList list;
    Canvas canvas(10, 10, kBlank);
    CRect rect(0, 0, 10, 10);
    EXPECT_EQ(m_theme->OnFillItemListGroupBackground(canvas.pdc(), &list, rect), pinned::BtnShadow);
    EXPECT_EQ(canvas.Color(5, 5), pinned::BtnFace);
    EXPECT_EQ(m_theme->GetItemListGroupTextColor(&list), kBtnDkShadow);
    // Switches the same list from button colours to bar colours. The calls that follow expect the
    // bar counterpart of each colour.
    list.m_bControlBarColors = TRUE;
    EXPECT_EQ(m_theme->OnFillItemListCategory(canvas.pdc(), &list, rect), pinned::BarShadow);
    EXPECT_EQ(canvas.Color(5, 5), pinned::BarFace);
    EXPECT_EQ(m_theme->GetItemListGroupColor(&list), pinned::BarFace);
    EXPECT_EQ(m_theme->GetItemListGroupTextColor(&list), pinned::BarDkShadow);

    CQVTPItemListCommand command;
    command.m_bEnabled = FALSE;
    // A second list is needed because the first now uses bar colours, and the disabled command is
    // expected on button face.
    CQVTPItemList dialogList;
    EXPECT_EQ(m_theme->OnFillItemListCommandsArea(canvas.pdc(), &command, &dialogList, rect, FALSE), pinned::GrayText);
    EXPECT_EQ(canvas.Color(5, 5), pinned::BtnFace);
    // Selection wins over the disabled state: the command is still disabled, yet it gets
    // highlighted text. A null list is accepted here too.
    EXPECT_EQ(m_theme->OnFillItemListCommandsArea(canvas.pdc(), &command, NULL, rect, TRUE), pinned::TextHilite);
    EXPECT_EQ(canvas.Color(5, 5), pinned::Hilite);
    m_theme->OnFillItemListDescriptionArea(canvas.pdc(), NULL, rect);
    EXPECT_EQ(canvas.Color(5, 5), pinned::BarFace) << "no list: bar face";
}

// ---- pane splitter ------------------------------------------------------------------------------

TEST_F(ComponentPaint, SplitterLineFacesItsPane)
{
    const CRect rect(0, 0, 10, 10);
    // The line lies on the edge opposite the alignment: a left-aligned splitter has it in column
    // 9, a right-aligned one in column 0. Left and top give a dark line, right and bottom a light
    // one. The "inside" point is the next pixel inwards and must be bar face, which proves the
    // line is one pixel wide.
    struct Case
    {
        DWORD alignment;
        CPoint line, inside;
        COLORREF colour;
    } cases[] = {
        {CBRS_ALIGN_LEFT, CPoint(9, 5), CPoint(8, 5), pinned::BarDkShadow},
        {CBRS_ALIGN_RIGHT, CPoint(0, 5), CPoint(1, 5), pinned::BarHilite},
        {CBRS_ALIGN_TOP, CPoint(5, 9), CPoint(5, 8), pinned::BarDkShadow},
        {CBRS_ALIGN_BOTTOM, CPoint(5, 0), CPoint(5, 1), pinned::BarHilite},
    };
    for (const Case& c : cases)
    {
        CQVTPSlider slider;
        slider.SetAlignment(c.alignment);
        Canvas canvas(10, 10, kBlank);
        m_theme->OnDrawSplitterBorder(canvas.pdc(), &slider, rect, TRUE);
        EXPECT_EQ(canvas.Color(c.line.x, c.line.y), c.colour) << std::hex << c.alignment;
        EXPECT_EQ(canvas.Color(c.inside.x, c.inside.y), pinned::BarFace) << std::hex << c.alignment;
        Canvas plain(10, 10, kBlank);
        m_theme->OnDrawSplitterBorder(plain.pdc(), &slider, rect, FALSE);
        EXPECT_EQ(ColoursIn(plain, rect), std::set<COLORREF>{pinned::BarFace}) << "without the flag only the fill";
    }
}

// ---- labelled child-window parts ----------------------------------------------------------------

TEST_F(ComponentPaint, ChildWindowPartTextOnlyWhenItMeetsThePaintedArea)
{
    CQVTPChildWindowPart part;
    part.m_rect = CRect(0, 0, 60, 20);
    part.m_uiFormat = DT_LEFT | DT_SINGLELINE;
    part.m_rectClip = CRect(0, 19, 60, 20); // below the text rectangle (bottom 18)
    Canvas canvas(60, 20, kBlank);
    m_theme->OnDrawChildWindowPart(NULL, canvas.pdc(), &part, _T("WWW"), TRUE);
    EXPECT_EQ(CountColour(canvas, kHotLight), 0);
    // Row 17 is the last row above the text rectangle's bottom of 18, so one shared row is enough
    // to draw. The clip decides only whether the text is drawn, not which part of it.
    part.m_rectClip = CRect(0, 17, 60, 20);
    m_theme->OnDrawChildWindowPart(NULL, canvas.pdc(), &part, _T("WWW"), TRUE);
    EXPECT_GT(CountColour(canvas, kHotLight), 10) << "hot-light text, drawn in its whole rectangle";
    for (int y = 0; y < 20; y++)
        EXPECT_EQ(canvas.At(0, y), kBlank) << "one pixel in from the left, row " << y;
    Canvas other(60, 20, kBlank);
    // A planner view is passed where a part is expected. The call accepts it, so the painter has
    // to tell the kinds apart before it reads a part's fields, and must draw nothing for this one.
    CQVTPPlannerViewDay notAPart;
    m_theme->OnDrawChildWindowPart(NULL, other.pdc(), &notAPart, _T("WWW"), TRUE);
    EXPECT_EQ(ColoursIn(other, CRect(0, 0, 60, 20)), std::set<COLORREF>{kBlankColor}) << "an unknown record";
}

// ---- the frame's window region ------------------------------------------------------------------

namespace
{
// The answer FakeComposition gives. A plain function pointer carries no state of its own, so the
// switch lives at file level. It makes the result independent of the desktop the tests run on.
BOOL s_composition = FALSE;
HRESULT WINAPI FakeComposition(BOOL* pOn)
{
    *pOn = s_composition;
    return S_OK;
}

// A region set on the window, or none.
bool HasRegion(HWND hWnd)
{
    // GetWindowRgn copies into a region that must already exist, hence the empty one made first.
    // It returns ERROR when the window has no region. The copy belongs to the caller and is
    // deleted here.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(hWnd, rgn);
    DeleteObject(rgn);
    return kind != ERROR;
}

// Coordinates count from the window's top-left corner, not from its client area. The answer means
// something only while a region is set, which the test asserts first through HasRegion.
bool InRegion(HWND hWnd, int x, int y)
{
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    GetWindowRgn(hWnd, rgn);
    const bool in = PtInRegion(rgn, x, y) != FALSE;
    DeleteObject(rgn);
    return in;
}
} // namespace

TEST_F(ComponentPaint, FrameRegionRoundedUnderACaptionRibbonAndRemovedInFullScreen)
{
    auto saveComposition = qvtpGlobalData.pfnDwmIsCompositionEnabled;
    qvtpGlobalData.pfnDwmIsCompositionEnabled = FakeComposition;
    s_composition = FALSE;
    CQVTPFrameWnd frame;
    // Created without WS_VISIBLE. The ribbon below has that style, but Windows reports a child as
    // visible only when its parents are too, so the first check runs with an invisible ribbon even
    // though it replaces the caption.
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), _T("region"), WS_POPUP, CRect(0, 0, 200, 100), NULL, 0));
    CQVTPRibbonBar ribbon;
    ASSERT_TRUE(ribbon.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), &frame, 1));
    // The theme receives only the frame and finds the ribbon through this pointer. It is cleared
    // again before the ribbon is destroyed.
    frame.m_Impl.m_pRibbonBar = &ribbon;
    const HWND hWnd = frame.GetSafeHwnd();

    // A hidden frame (ribbon not visible) and a ribbon that leaves the caption alone: no region.
    ribbon.m_bReplaceFrameCaption = TRUE;
    EXPECT_FALSE(m_theme->OnSetWindowRegion(&frame, 200, 100));
    EXPECT_FALSE(HasRegion(hWnd));
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    ribbon.m_bReplaceFrameCaption = FALSE;
    EXPECT_FALSE(m_theme->OnSetWindowRegion(&frame, 200, 100));
    EXPECT_FALSE(HasRegion(hWnd));

    ribbon.m_bReplaceFrameCaption = TRUE;
    EXPECT_TRUE(m_theme->OnSetWindowRegion(&frame, 200, 100));
    ASSERT_TRUE(HasRegion(hWnd));
    EXPECT_FALSE(InRegion(hWnd, 0, 0)) << "top-left corner cut";
    EXPECT_FALSE(InRegion(hWnd, 199, 0)) << "top-right corner cut";
    EXPECT_TRUE(InRegion(hWnd, 3, 3)) << "inside the corner's arc";
    EXPECT_TRUE(InRegion(hWnd, 196, 3));
    EXPECT_TRUE(InRegion(hWnd, 100, 0));
    EXPECT_TRUE(InRegion(hWnd, 0, 99)) << "bottom corners stay square";
    EXPECT_TRUE(InRegion(hWnd, 199, 99));
    // Right is exclusive: a 200 pixel wide region covers columns 0 to 199.
    EXPECT_FALSE(InRegion(hWnd, 200, 50));

    // Composition with the theme's glass caption: the region is left as it is.
    s_composition = TRUE;
    // FALSE means that no region was set by this call, not that the window has none: the one from
    // the earlier call is still there.
    EXPECT_FALSE(m_theme->OnSetWindowRegion(&frame, 200, 100));
    EXPECT_TRUE(HasRegion(hWnd));
    // Composition goes off again so that the next check depends on the full-screen flag alone. The
    // earlier region is still set, which makes its removal visible.
    s_composition = FALSE;

    frame.m_Impl.m_FullScreenMgr.m_bFullScreen = TRUE;
    EXPECT_FALSE(m_theme->OnSetWindowRegion(&frame, 200, 100));
    EXPECT_FALSE(HasRegion(hWnd)) << "full screen removes the region";

    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), _T("other"), WS_POPUP, CRect(0, 0, 50, 50), NULL, 0));
    // A window that is not a frame is refused with FALSE, whatever its size.
    EXPECT_FALSE(m_theme->OnSetWindowRegion(&other, 50, 50));
    other.DestroyWindow();
    // Detached first, so that nothing the frame does while it is hidden and destroyed can reach a
    // ribbon whose window is gone.
    frame.m_Impl.m_pRibbonBar = NULL;
    ribbon.DestroyWindow();
    frame.ShowWindow(SW_HIDE);
    frame.DestroyWindow();
    qvtpGlobalData.pfnDwmIsCompositionEnabled = saveComposition;
}

// ---- tab images ---------------------------------------------------------------------------------

TEST_F(ComponentPaint, TabImageFromTheImageListAndNoRoomForIt)
{
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 0);
    {
        Canvas red(16, 16, 0xFFFF0000);
        // ImageList_Add copies the pixels, so the red canvas may end with this block while the
        // list goes on using the image.
        ImageList_Add(images, red.bitmap(), NULL);
    }
    CQVTPBaseTabWnd tabs;
    tabs.m_nStyleCode = 0;
    tabs.m_tabs.resize(2);
    tabs.m_tabs[0].nImage = 0;
    tabs.m_tabs[0].label = _T("A");
    tabs.m_nTabsHeight = 20;
    tabs.m_rectTabs = CRect(0, 0, 120, 20);
    tabs.m_hImageList = images;
    tabs.m_sizeImage = CSize(16, 16);

    Canvas canvas(60, 20, kBlank);
    m_theme->OnDrawTabContent(canvas.pdc(), CRect(0, 0, 60, 20), 0, FALSE, &tabs, RGB(0, 0, 0));
    // The 16 pixel image fills columns 4 to 19 and, centred in 20 rows, rows 2 to 17. The two red
    // probes are its opposite corners, and columns 3 and 20 lie just outside it.
    EXPECT_EQ(canvas.Color(4, 2), RGB(255, 0, 0)) << "4 pixels from the left, centred";
    EXPECT_EQ(canvas.Color(19, 17), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(3, 10), kBlank);
    EXPECT_EQ(canvas.At(20, 10), kBlank);

    // Narrower than the image plus twice the margin (16 + 8): neither image nor text.
    Canvas narrow(60, 20, kBlank);
    // 23 is one pixel short of the 24 needed. The whole canvas is checked, so nothing may spill
    // past the tab either.
    m_theme->OnDrawTabContent(narrow.pdc(), CRect(0, 0, 23, 20), 0, FALSE, &tabs, RGB(0, 0, 0));
    EXPECT_EQ(ColoursIn(narrow, CRect(0, 0, 60, 20)), std::set<COLORREF>{kBlankColor});

    // A tab without an image index takes no image room: its text starts 6 pixels in.
    tabs.m_tabs[1].label = _T("WWW");
    Canvas text(60, 20, kBlank);
    m_theme->OnDrawTabContent(text.pdc(), CRect(0, 0, 60, 20), 1, FALSE, &tabs, RGB(0, 0, 0));
    EXPECT_EQ(CountColour(text, RGB(255, 0, 0)), 0);
    EXPECT_GT(CountColour(text, RGB(0, 0, 0)), 0);
    // The tab window must not keep a handle to a destroyed list, so it is cleared before
    // ImageList_Destroy.
    tabs.m_hImageList = NULL;
    ImageList_Destroy(images);
}

// ---- ribbon progress and gallery glyph buttons --------------------------------------------------

TEST_F(ComponentPaint, RibbonProgressChunkInsideASunkenFrame)
{
    Canvas canvas(40, 10, kBlank);
    m_theme->OnDrawRibbonProgressBar(canvas.pdc(), NULL, CRect(0, 0, 40, 10), CRect(0, 0, 20, 10), FALSE);
    EXPECT_EQ(canvas.Color(0, 5), pinned::BarShadow);
    EXPECT_EQ(canvas.Color(20, 0), pinned::BarShadow);
    EXPECT_EQ(canvas.Color(39, 5), pinned::BarHilite);
    EXPECT_EQ(canvas.Color(20, 9), pinned::BarHilite);
    EXPECT_EQ(canvas.Color(1, 1), pinned::Hilite);
    // The chunk (0, 0, 20, 10) shrunk by one is (1, 1, 19, 9), so its last painted pixel is (18,
    // 8) and column 19 stays blank.
    EXPECT_EQ(canvas.Color(18, 8), pinned::Hilite);
    EXPECT_EQ(canvas.At(19, 5), kBlank) << "the chunk shrunk by one";
    Canvas empty(40, 10, kBlank);
    // A chunk of zero width would turn inside out when shrunk by one on each side. Nothing may be
    // painted for it, so the area within the frame is checked pixel by pixel.
    m_theme->OnDrawRibbonProgressBar(empty.pdc(), NULL, CRect(0, 0, 40, 10), CRect(0, 0, 0, 10), FALSE);
    EXPECT_EQ(ColoursIn(empty, CRect(1, 1, 39, 9)), std::set<COLORREF>{kBlankColor});

    qvtpGlobalData.IsDrawOnGlass = TRUE;
    Canvas glass(40, 10, kBlank);
    m_theme->OnDrawRibbonProgressBar(glass.pdc(), NULL, CRect(0, 0, 40, 10), CRect(0, 0, 20, 10), FALSE);
    EXPECT_EQ(glass.Color(39, 5), pinned::BarShadow) << "on glass one bar-shadow frame";
    EXPECT_EQ(glass.Color(20, 9), pinned::BarShadow);
    EXPECT_EQ(glass.Color(10, 5), pinned::Hilite);
    // The top byte is the alpha. Ordinary GDI fills leave it at 0, which would make the chunk
    // transparent on glass, so the colour check alone is not enough.
    EXPECT_EQ(glass.At(10, 5) >> 24, 0xFFu) << "an opaque chunk";
}

TEST_F(ComponentPaint, GalleryGlyphButtonGreyWhenDisabled)
{
    CQVTPRibbonPaletteIcon icon;
    // A mid-grey backdrop lets both the black glyph and its white shadow be counted; on white or
    // black one of them would be lost.
    Canvas enabled(16, 16, 0xFF808080);
    m_theme->OnDrawRibbonPaletteIcon(enabled.pdc(), &icon, CQVTPMenuGlyphs::IdArrowDown, CRect(0, 0, 16, 16));
    EXPECT_GT(CountColour(enabled, RGB(0, 0, 0)), 0);
    EXPECT_GT(CountColour(enabled, RGB(255, 255, 255)), 0) << "white shadow";
    icon.m_bIsDisabled = TRUE;
    Canvas disabled(16, 16, 0xFF808080);
    m_theme->OnDrawRibbonPaletteIcon(disabled.pdc(), &icon, CQVTPMenuGlyphs::IdArrowDown, CRect(0, 0, 16, 16));
    EXPECT_EQ(CountColour(disabled, RGB(0, 0, 0)), 0) << "no black glyph";
    EXPECT_GT(CountColour(disabled, RGB(255, 255, 255)), 0);
    // IsKindOf also accepts derived classes, so this holds as long as the icon's runtime class has
    // the ribbon button among its bases.
    EXPECT_TRUE(icon.IsKindOf(RUNTIME_CLASS(CQVTPRibbonButton)));
}
