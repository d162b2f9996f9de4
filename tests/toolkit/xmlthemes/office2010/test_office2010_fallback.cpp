// Whenever the Office 2010 style is not in force (256 colours, high contrast), the ribbon caption,
// the backstage top line, the edit colour, the outlook toolbar buttons, the backstage list mark,
// the planner captions and header areas and the grid rows paint byte for byte what the Office 2007
// look's implementation paints on the same objects and answer the same; the grid colour record
// still takes the selected group rows' colours for the selected rows.
#include "styles_fixture.h"

#include "QVTPGridColors.h"
#include "QVTPGridCtrl.h"
#include "QVTPListBox.h"
#include "QVTPOutlookBar.h"
#include "QVTPPlannerView.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonEdit.h"
#include "QVTPRibbonEditCtrl.h"
#include "QVTPToolbarButton.h"

#include <functional>

namespace {

// Derived only to give the test a setter: assigning m_bBackstageMode puts the list into backstage
// mode without building a backstage view around it.
class BackstageListBox : public CQVTPListBox
{
public:
    void SetBackstage(BOOL bSet) { m_bBackstageMode = bSet; }
};

// The using declarations let the test place the quick access toolbar and fill it directly, with no
// layout pass of the bar.
class CaptionBar : public CQVTPRibbonBar
{
public:
    using CQVTPRibbonBar::m_QAToolbar;
    using CQVTPRibbonBar::m_rectQAT;
};

} // namespace

class Office2010FallbackTest : public StylesTest
{
};

// Every row paints twice on the same objects, through the installed manager and through its Office
// 2007 base, each on its own surface. Pixels and return values must both agree.
TEST_F(Office2010FallbackTest, WithoutStyleEveryPartIsTheOffice2007Drawing)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), _T("Caption"), WS_POPUP, CRect(30, 30, 310, 270), NULL, 0));
    CaptionBar bar;
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 60), &frame,
                             1));
    // A replaced caption and a command in the toolbar are what the Office 2010 look needs to draw
    // its quick access picture, so a look that failed to fall back would show here. The toolbar's
    // place, columns 10-29, fits the 40-pixel surface.
    bar.m_bReplaceFrameCaption = TRUE;
    bar.m_rectQAT = CRect(10, 3, 30, 23);
    bar.m_QAToolbar.AddButton(new CQVTPRibbonButton(700, _T("Save")));
    CQVTPRibbonEdit edit;
    // With the style in force this flag makes the edit answer the bar window colour, so the rows
    // below notice if it still counts.
    edit.m_bWindowColorBack = TRUE;
    CQVTPRibbonEditCtrl box(edit);
    CQVTPOutlookBarToolBar outlookBar;
    CQVTPToolbarButton outlookButton;
    outlookButton.m_pWndParent = &outlookBar;
    outlookButton.m_nStyle = CQVTPToolbarButton::StyleChecked;
    BackstageListBox list;
    list.SetBackstage(TRUE);
    list.SetPropertySheetNavigator(TRUE);
    CQVTPPlannerViewDay day;
    CQVTPPlannerViewMulti multi;
    CQVTPPlannerViewMonth month;
    day.m_rectView = multi.m_rectView = month.m_rectView = CRect(2, 2, 38, 26);
    CQVTPGridCtrl grid;
    grid.m_bFocused = FALSE;
    grid.m_bControlBarColors = TRUE;
    // Leaves two pixels free on every side of the 40 x 28 surfaces (40 - 38 and 28 - 26), so
    // painting outside the rectangle shows up in the byte comparison too.
    const CRect rect(2, 2, 38, 26);
    // Each condition changes one setting and leaves the other normal, so each must cause the
    // fallback alone.
    const struct
    {
        const char* name;
        int bpp;
        BOOL contrast;
    } conditions[] = {{"256 colours", 8, FALSE}, {"high contrast", 32, TRUE}};
    for (const auto& c : conditions)
    {
        CQVTPVisualManager2010* p = Install2010(0);
        // Shows that the style was there before the condition is applied. This is the last ASSERT
        // in the loop and precedes the changes to the globals; the later checks are EXPECTs, so a
        // failure still reaches the cleanup.
        ASSERT_TRUE(p->StyleLoaded);
        p->ActiveStates[frame.GetSafeHwnd()] = FALSE; // the top line's inactive face
        qvtpGlobalData.BitsPerPixel = c.bpp;
        qvtpGlobalData.IsBlackHighContrast = c.contrast;
        // Must follow both assignments, so that the manager updates itself from this condition's
        // values.
        p->OnUpdateSystemColors();
        typedef CQVTPVisualManager2007 V;
        typedef std::function<COLORREF(CDC*)> Paint;
// The arguments name dc, the lambda's own parameter. The qualified p->V::fn call bypasses the
// override of fn itself, but virtual calls made inside it still reach the 2010 object. Returning 0
// gives void functions the same signature as the others.
#define VOID_ROW(name, fn, ...)                                                                                  \
    {name, [&](CDC* dc) { p->fn(__VA_ARGS__); return (COLORREF)0; },                                            \
     [&](CDC* dc) { p->V::fn(__VA_ARGS__); return (COLORREF)0; }}
#define VALUE_ROW(name, fn, ...)                                                                                 \
    {name, [&](CDC* dc) { return (COLORREF)p->fn(__VA_ARGS__); },                                               \
     [&](CDC* dc) { return (COLORREF)p->V::fn(__VA_ARGS__); }}
        const struct
        {
            const char* name;
            Paint look, office2007;
        } rows[] = {
            VOID_ROW("ribbon caption", OnDrawRibbonCaption, dc, &bar, CRect(0, 0, 40, 26), CRect(32, 0, 40, 26)),
            VOID_ROW("backstage top line", OnDrawRibbonBackstageTopLine, dc, &bar, rect),
            VALUE_ROW("edit background", GetRibbonEditBackgroundColor, &box, FALSE, FALSE, FALSE),
            VALUE_ROW("edit background, disabled", GetRibbonEditBackgroundColor, &box, FALSE, FALSE, TRUE),
            VOID_ROW("outlook toolbar button", OnFillButtonInterior, dc, &outlookButton, rect,
                     CQVTPVisualManager::ButtonsIsHighlighted),
            VALUE_ROW("backstage list row", OnFillSelectedListBoxItem, dc, &list, 0, rect, TRUE, TRUE),
            VALUE_ROW("planner caption, day", OnFillPlannerCaption, dc, &day, rect, FALSE, FALSE),
            VALUE_ROW("planner caption, multi", OnFillPlannerCaption, dc, &multi, rect, FALSE, FALSE),
            VALUE_ROW("planner caption, today", OnFillPlannerCaption, dc, &month, rect, TRUE, FALSE),
            VOID_ROW("planner header, day", OnFillPlannerHeaderArea, dc, &day, rect),
            VOID_ROW("planner header, month", OnFillPlannerHeaderArea, dc, &month, rect),
            VALUE_ROW("grid caption row", OnFillGridCaptionRow, &grid, dc, rect, TRUE, FALSE),
            VALUE_ROW("report row", OnFillReportRow, &grid, dc, rect, TRUE, FALSE),
        };
#undef VOID_ROW
#undef VALUE_ROW
        for (const auto& row : rows)
        {
            Surface a(40, 28), b(40, 28);
            const COLORREF clrA = row.look(a.DC());
            const COLORREF clrB = row.office2007(b.DC());
            EXPECT_TRUE(a.Bytes() == b.Bytes()) << row.name << " with " << c.name;
            EXPECT_EQ(clrA, clrB) << row.name << " with " << c.name;
        }

        // The grid colour record: the Office 2007 answer, the selected rows as the selected
        // group rows with their own angle.
        CQVTPGridColors mine, theirs;
        EXPECT_TRUE(p->GetGridColors(&grid, mine)) << c.name;
        p->V::GetGridColors(&grid, theirs);
        theirs.m_SelColors.m_clrBackground = theirs.m_GroupSelColors.m_clrBackground;
        theirs.m_SelColors.m_clrText = theirs.m_GroupSelColors.m_clrText;
        theirs.m_SelColors.m_clrGradient = theirs.m_GroupSelColors.m_clrGradient;
        theirs.m_SelColors.m_clrBorder = theirs.m_GroupSelColors.m_clrBorder;
        // Comparing the whole record also catches a difference in any colour or angle not copied
        // above.
        EXPECT_EQ(memcmp(&mine, &theirs, sizeof(mine)), 0) << c.name;

        // The globals outlive the pass: the next Install2010 needs normal colours again, and the
        // second condition must not inherit the 8-bit depth.
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2010::CleanStyle();
        qvtpGlobalData.BitsPerPixel = 32;
        qvtpGlobalData.IsBlackHighContrast = FALSE;
    }
    bar.DestroyWindow();
    frame.DestroyWindow();
}
