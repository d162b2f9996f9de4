// Painters leave the DC as they found it (selected objects, text colour, background colour and
// mode): a table of painters that fill and frame, over every theme and style; and the image
// area of a highlighted menu item, filled without touching the text colour.
#include "theme_fixture.h"

#include "QVTPBaseControlBar.h"
#include "QVTPCaptionButton.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManager2013.h"
#include "QVTPVisualManagerVS2013.h"
#include "QVTPVisualManager2003.h"
#include "QVTPVisualManagerVS2005.h"
#include "QVTPVisualManagerVS2008.h"
#include "QVTPVisualManagerVS2010.h"
#include "QVTPVisualManagerVS2012.h"
#include "QVTPWinXPVisualManager.h"
#include "canvas.h"

#include <functional>
#include <memory>

namespace
{
// A snapshot of the DC attributes a painter may disturb. A test takes one before and one after the
// call and compares them field by field. GetCurrentObject returns the selected handle without
// changing the selection, so taking a snapshot does not itself alter the DC.
struct DCState
{
    explicit DCState(CDC* pDC)
        : text(pDC->GetTextColor()), mode(pDC->GetBkMode()), pen(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_PEN)),
          brush(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_BRUSH)), font(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT))
    {
    }
    // The unnamed int only selects this overload, which also records the background colour. Since
    // it delegates to the constructor above, bk cannot go in the initialiser list and is assigned
    // in the body. With the one-argument form bk stays 0 and must not be compared.
    explicit DCState(CDC* pDC, int) : DCState(pDC) { bk = pDC->GetBkColor(); }
    COLORREF text, bk = 0;
    int mode;
    // Borrowed handles, kept for comparison only. Equality means the very same object is selected
    // again, not merely one that looks alike.
    HGDIOBJ pen, brush, font;
};

using DCStateTest = ThemeTest;
} // namespace

// Calls one painter, the image area of a highlighted menu item, for an enabled and a disabled item
// in six themes. Background colour is not part of this check, so the shorter form of DCState is
// enough.
TEST_F(DCStateTest, MenuImageAreaLeavesTheDCAsFound)
{
    // Holds factories instead of finished themes, so that a theme is built only when its turn
    // comes. The caller owns what make returns.
    const struct
    {
        const char* name;
        std::function<CQVTPVisualManager*()> make;
    } themes[] = {
        {"Office XP", [] { return new CQVTPVisualManagerXP(TRUE); }},
        {"Office 2003", [] { return new CQVTPVisualManager2003(TRUE); }},
        {"VS2005", [] { return new CQVTPVisualManagerVS2005(TRUE); }},
        {"VS2008", [] { return new CQVTPVisualManagerVS2008(TRUE); }},
        {"VS2010", [] { return new CQVTPVisualManagerVS2010; }},
        {"VS2012", [] { return new CQVTPVisualManagerVS2012; }},
    };
    CQVTPToolbarMenuButton item;
    for (const auto& t : themes)
    {
        // Destroyed at the end of its pass, before the next theme is created.
        std::unique_ptr<CQVTPVisualManager> theme(t.make());
        theme->OnUpdateSystemColors();
        for (const BOOL bDisabled : {FALSE, TRUE})
        {
            // The item is shared by the themes and both states, so the style is written in each
            // pass, also to set it back to 0 after the disabled one.
            item.m_nStyle = bDisabled ? 0x40000 : 0;
            Canvas canvas(40, 24, 0xFF808080);
            CDC* pDC = canvas.pdc();
            // A colour that differs from the default black. A painter that sets black on leaving,
            // instead of the colour it found, would otherwise go unnoticed.
            pDC->SetTextColor(RGB(1, 2, 3));
            // Set explicitly so that a painter which switches to TRANSPARENT and does not switch
            // back is caught.
            pDC->SetBkMode(OPAQUE);
            const DCState before(pDC);
            theme->OnFillMenuImageRect(pDC, &item, CRect(0, 0, 24, 24), CQVTPVisualManager::ButtonsIsHighlighted);
            const DCState after(pDC);
            const char* state = bDisabled ? " (disabled item)" : "";
            EXPECT_EQ(after.text, RGB(1, 2, 3)) << t.name << state;
            EXPECT_EQ(after.mode, OPAQUE) << t.name << state;
            EXPECT_EQ(after.pen, before.pen) << t.name << state;
            EXPECT_EQ(after.brush, before.brush) << t.name << state;
            EXPECT_EQ(after.font, before.font) << t.name << state;
        }
    }
}

// Crosses 11 theme rows with 22 painters, 242 calls in all, with a fresh canvas and a pair of
// snapshots for each. The expectations do not stop the loop, so one run reports the failing
// combinations together, each by theme, painter and attribute.
TEST_F(DCStateTest, PaintersLeaveTheDCAsFound)
{
    const struct
    {
        const char* name;
        std::function<CQVTPVisualManager*()> make;
        // Value for the static style shared by the VS2012 family, or -1 to leave it alone. A row
        // with -1 inherits what an earlier row set: Office 2013 runs with the 0 written by the
        // VS2013 row.
        int vs2012Style;
    } themes[] = {
        {"base", [] { return new CQVTPVisualManager(TRUE); }, -1},
        {"Office XP", [] { return new CQVTPVisualManagerXP(TRUE); }, -1},
        {"Office 2003", [] { return new CQVTPVisualManager2003(TRUE); }, -1},
        {"VS2005", [] { return new CQVTPVisualManagerVS2005(TRUE); }, -1},
        {"VS2008", [] { return new CQVTPVisualManagerVS2008(TRUE); }, -1},
        {"VS2010", [] { return new CQVTPVisualManagerVS2010; }, -1},
        {"VS2012 style 0", [] { return new CQVTPVisualManagerVS2012; }, 0},
        {"VS2012 style 1", [] { return new CQVTPVisualManagerVS2012; }, 1},
        {"VS2012 style 2", [] { return new CQVTPVisualManagerVS2012; }, 2},
        {"VS2013", [] { return new CQVTPVisualManagerVS2013; }, 0},
        {"Office 2013", [] { return new CQVTPVisualManager2013; }, -1},
    };
    // Two pixels in from the canvas origin and well inside its 40 x 30 area, so the drawing has
    // room on every side.
    const CRect r(2, 2, 30, 24);
    CQVTPToolbarButton button, checked;
    // The checked state comes from the button's style, so it needs a second button; hot and
    // pressed are passed as an argument and can share the plain one.
    checked.m_nStyle = 0x10000;
    CQVTPToolbarMenuButton item;
    CQVTPToolBar bar;
    CQVTPCaptionButton caption;
    // The caption button is set up once, focused, and used by the last painter row.
    caption.SetRect(r);
    caption.m_bFocused = TRUE;
    const struct
    {
        const char* name;
        // The lambdas capture the locals above by reference, which holds because the table does
        // not outlive them. The theme arrives as a base-class pointer, so one row serves all
        // themes. The header row passes a copy of r, since r is const and the call takes a
        // rectangle it may change.
        std::function<void(CQVTPVisualManager*, CDC*)> paint;
    } painters[] = {
        {"button interior hot", [&](auto* t, CDC* dc) { t->OnFillButtonInterior(dc, &button, r, 2); }},
        {"button interior checked", [&](auto* t, CDC* dc) { t->OnFillButtonInterior(dc, &checked, r, 0); }},
        {"button border pressed", [&](auto* t, CDC* dc) { t->OnDrawButtonBorder(dc, &button, r, 1); }},
        {"menu border", [&](auto* t, CDC* dc) { t->OnDrawMenuBorder(dc, NULL, r); }},
        {"menu check", [&](auto* t, CDC* dc) { t->OnDrawMenuCheck(dc, &item, r, TRUE, FALSE); }},
        {"separator", [&](auto* t, CDC* dc) { t->OnDrawSeparator(dc, &bar, r, TRUE); }},
        {"bar background", [&](auto* t, CDC* dc) { t->OnFillBarBackground(dc, &bar, r, r); }},
        {"status pane", [&](auto* t, CDC* dc) { t->OnDrawStatusBarPaneBorder(dc, NULL, r, 0, 0); }},
        {"combo border hot", [&](auto* t, CDC* dc) { t->OnDrawComboBorder(dc, r, FALSE, FALSE, TRUE, NULL); }},
        {"edit border", [&](auto* t, CDC* dc) { t->OnDrawEditBorder(dc, r, FALSE, TRUE, NULL); }},
        {"tear-off caption", [&](auto* t, CDC* dc) { t->OnDrawTearOffCaption(dc, r, TRUE); }},
        {"menu resize bar", [&](auto* t, CDC* dc) { t->OnDrawMenuResizeBar(dc, r, 1); }},
        {"menu scroll button", [&](auto* t, CDC* dc) { t->OnDrawMenuScrollButton(dc, r, TRUE, TRUE, FALSE, FALSE); }},
        {"check box", [&](auto* t, CDC* dc) { t->OnDrawCheckBoxEx(dc, CRect(2, 2, 15, 15), 1, TRUE, FALSE, TRUE); }},
        {"spin", [&](auto* t, CDC* dc) { t->OnDrawSpinButtons(dc, r, 1, FALSE, NULL); }},
        {"date-time drop", [&](auto* t, CDC* dc) { t->OnDrawDateTimeDropButton(dc, r, FALSE, TRUE, FALSE, NULL); }},
        {"calculator button", [&](auto* t, CDC* dc) { t->OnDrawCalculatorButton(dc, r, NULL, 0, 2, NULL); }},
        {"expand box", [&](auto* t, CDC* dc) { t->OnDrawExpandingBox(dc, CRect(2, 2, 11, 11), TRUE, RGB(9, 9, 9)); }},
        {"control border", [&](auto* t, CDC* dc) { t->OnDrawControlBorder(dc, r, NULL, FALSE); }},
        {"header border", [&](auto* t, CDC* dc) { CRect rr = r; t->OnDrawHeaderCtrlBorder(NULL, dc, rr, TRUE, FALSE); }},
        {"docking caption", [&](auto* t, CDC* dc) { t->OnFillDockingCaption(dc, NULL, TRUE, r, CRect()); }},
        {"caption button hot", [&](auto* t, CDC* dc) { t->OnDrawCaptionButton(dc, &caption, TRUE, TRUE, FALSE, FALSE, 5); }},
    };
    for (const auto& tc : themes)
    {
        // Written before the theme is constructed and refreshed, so that both steps already see
        // the chosen style.
        if (tc.vs2012Style >= 0)
            CQVTPVisualManagerVS2012::Style = tc.vs2012Style;
        std::unique_ptr<CQVTPVisualManager> theme(tc.make());
        theme->OnUpdateSystemColors();
        for (const auto& pc : painters)
        {
            // New for each painter: a DC left changed by one painter cannot make the next one fail
            // as well.
            Canvas canvas(40, 30, 0xFF808080);
            CDC* pDC = canvas.pdc();
            pDC->SetTextColor(RGB(1, 2, 3));
            // Like the text colour, an unusual value, so that restoring the default white would
            // show up as a difference.
            pDC->SetBkColor(RGB(4, 5, 6));
            pDC->SetBkMode(OPAQUE);
            // Taken after the three settings above, and in the two-argument form, because the
            // background colour is compared too.
            const DCState before(pDC, 0);
            pc.paint(theme.get(), pDC);
            const DCState after(pDC, 0);
            EXPECT_EQ(after.text, before.text) << tc.name << ", " << pc.name << ": text colour";
            EXPECT_EQ(after.bk, before.bk) << tc.name << ", " << pc.name << ": background colour";
            EXPECT_EQ(after.mode, before.mode) << tc.name << ", " << pc.name << ": background mode";
            EXPECT_EQ(after.pen, before.pen) << tc.name << ", " << pc.name << ": pen";
            EXPECT_EQ(after.brush, before.brush) << tc.name << ", " << pc.name << ": brush";
            EXPECT_EQ(after.font, before.font) << tc.name << ", " << pc.name << ": font";
        }
    }
    // The static outlasts the test, so it is put back to 0 for whatever runs next, independent of
    // which row of the table came last.
    CQVTPVisualManagerVS2012::Style = 0;
}
