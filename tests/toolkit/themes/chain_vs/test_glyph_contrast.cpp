// Glyphs drawn on a fill can be seen: for each painter that puts a menu glyph on a fill, in
// every theme of the Office XP and Visual Studio chains, the glyph's ink read back from a
// memory bitmap contrasts with the fill beside it by at least 3 : 1.
#include "theme_fixture.h"

#include "QVTPCaptionButton.h"
#include "QVTPVisualManager2003.h"
#include "QVTPVisualManagerVS2005.h"
#include "QVTPVisualManagerVS2008.h"
#include "QVTPVisualManagerVS2010.h"
#include "QVTPVisualManagerVS2012.h"
#include "QVTPWinXPVisualManager.h"
#include "canvas.h"
#include "contrast.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

namespace
{
HTHEME WINAPI OpenNothing(HWND, LPCWSTR) { return NULL; }
HRESULT WINAPI CloseNothing(HTHEME) { return S_OK; }
HRESULT WINAPI DrawNothing(HTHEME, HDC, int, int, const RECT*, const RECT*) { return E_FAIL; }
// No visual style: every theme paints with its own brushes.
const CQVTPUxThemeBinding kNoThemes = {OpenNothing, CloseNothing, DrawNothing, NULL, NULL, NULL, NULL, NULL};

// The factory's type is the XP manager rather than the base one, because some painters below read
// its ColorHighlight and ColorMenuLight. A theme added to the table must therefore derive from it.
struct ThemeCase
{
    const char* name;
    std::function<CQVTPVisualManagerXP*()> make;
    // Style to store before the theme is built; a negative value leaves the static unchanged.
    int vs2012Style;
};

// Ties a painter to the places where its result is read. The fill column must lie outside the
// glyph at the rows of inkBox, or ink would be measured against ink.
struct PainterCase
{
    const char* name;
    // Paints into a 24 x 24 canvas; the glyph lands inside inkBox, the fill shows at fillAt.
    std::function<void(CQVTPVisualManagerXP*, CDC*)> paint;
    CRect inkBox;
    // InkOn is given the x of this point and reads that column afresh in each row of the box.
    CPoint fillAt;
};

// kCentre is the middle 12 x 12 of the canvas, for glyphs drawn centred. kBeside lies in column 3,
// left of the box's first column 6, so it meets the fill and not the glyph.
const CRect kRect(0, 0, 24, 24);
const CRect kCentre(6, 6, 18, 18);
const CPoint kBeside(3, 12);

// A caption button at kRect in the given state.
std::unique_ptr<CQVTPCaptionButton> Button(BOOL bFocused, BOOL bPushed)
{
    // The caller owns the button and has to keep it until the painter returns.
    std::unique_ptr<CQVTPCaptionButton> p(new CQVTPCaptionButton(20)); // close: glyph 5
    p->SetRect(kRect);
    p->m_bFocused = bFocused;
    p->m_bPushed = bPushed;
    return p;
}

// A deliberately wide tolerance, so that slight shading of the fill is not taken for ink. Channels
// of 200 and 224 still count as near, 200 and 225 do not; one channel beyond the limit is enough
// to make two colours differ.
bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 24 && std::abs(GetGValue(a) - GetGValue(b)) <= 24 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 24;
}

// The glyph's ink inside box and the fill it is read against. Fills may change from row to
// row (gradients, two-band hot fills), so each pixel is compared with the fill of its own
// row, read in the glyph-free column fillX; the ink is the most frequent colour that differs
// clearly from its row's fill, and the fill returned is the one it contrasts least with.
struct InkReading
{
    COLORREF ink = (COLORREF)-1;
    COLORREF fill = (COLORREF)-1;
};

// Works in two passes over the box: the first counts the colours that stand out from their row and
// picks the ink, the second finds the row where that ink is hardest to see. The box must lie
// within the canvas.
InkReading InkOn(const Canvas& canvas, int fillX, const CRect& box)
{
    // Counted by exact colour, so the blended shades at a glyph's edges spread over several small
    // entries while its solid body collects in one.
    std::map<COLORREF, int> counts;
    for (int y = box.top; y < box.bottom; y++)
        for (int x = box.left; x < box.right; x++)
        {
            const COLORREF c = canvas.Color(x, y);
            if (!Near(c, canvas.Color(fillX, y)))
                counts[c]++;
        }
    InkReading r;
    int nBest = 0;
    // The strict comparison keeps the first of two equally frequent colours, which in a map is the
    // one with the lower value.
    for (const auto& kv : counts)
        if (kv.second > nBest)
        {
            r.ink = kv.first;
            nBest = kv.second;
        }
    // Nothing stood out: both fields are still -1, which the caller takes as a missing glyph. An
    // RGB value has a zero top byte, so -1 cannot be mistaken for white.
    if (r.ink == (COLORREF)-1)
        return r;
    // Tracks the lowest ratio so far. If the ink reaches 5 : 1 on one row and 2.5 : 1 on another,
    // the fill of the second row is returned, so a glyph that fades out over part of a gradient
    // does not pass on its better rows.
    double worst = 100.0;
    for (int y = box.top; y < box.bottom; y++)
        for (int x = box.left; x < box.right; x++)
            if (canvas.Color(x, y) == r.ink)
            {
                const COLORREF fill = canvas.Color(fillX, y);
                const double ratio = contrast::Ratio(r.ink, fill);
                if (ratio < worst)
                {
                    worst = ratio;
                    r.fill = fill;
                }
            }
    return r;
}

// Runs the tests without system visual styles and undoes both global changes afterwards: the
// binding override and the VS2012 style.
class GlyphContrast : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        // Installed before a test builds its themes. The override is passed by address, and
        // kNoThemes, being at namespace scope, exists for as long as it is in force.
        CQVTPWinXPThemeManager::SetBindingOverride(&kNoThemes);
        // Remembered because the test overwrites the static, which would otherwise carry over into
        // later tests.
        m_nStyle = CQVTPVisualManagerVS2012::Style;
    }
    void TearDown() override
    {
        CQVTPVisualManagerVS2012::Style = m_nStyle;
        // NULL takes the override away again, ahead of the base tear-down, mirroring the order of
        // SetUp.
        CQVTPWinXPThemeManager::SetBindingOverride(NULL);
        ThemeTest::TearDown();
    }
    int m_nStyle = 0;
};
} // namespace

// Paints 19 glyph cases in 7 themes, 133 pictures, and measures each from its pixels instead of
// from the colours a theme declares. A wrong pairing of glyph and fill is therefore found wherever
// in the painter it arises.
TEST_F(GlyphContrast, EveryGlyphOnAFillContrastsWithIt)
{
    const ThemeCase themes[] = {
        {"Office XP", [] { return new CQVTPVisualManagerXP(TRUE); }, -1},
        {"Office 2003", [] { return new CQVTPVisualManager2003(TRUE); }, -1},
        {"native look", [] { return new CQVTPWinXPVisualManager(TRUE); }, -1},
        {"VS2005", [] { return new CQVTPVisualManagerVS2005(TRUE); }, -1},
        {"VS2008", [] { return new CQVTPVisualManagerVS2008(TRUE); }, -1},
        {"VS2010", [] { return new CQVTPVisualManagerVS2010; }, -1},
        {"VS2012 style 2", [] { return new CQVTPVisualManagerVS2012; }, 2},
    };
    // Sub-menu arrows sit at the right end of the item, outside kCentre, so they get a box over
    // columns 15 to 23.
    const CRect kRightEdge(15, 6, 24, 18);
    // Some painters draw their own fill and are simply called. Where the glyph is drawn on a
    // surface that another step provides, the lambda lays that surface down first; without it the
    // ink would be measured against the canvas's magenta.
    const PainterCase painters[] = {
        {"sub-menu arrow on a hot item",
         [](auto* t, CDC* dc) {
             // The arrow is drawn on the theme's own highlight, and the TRUE below tells the
             // painter so. The next case pairs the menu colour with FALSE in the same way.
             dc->FillSolidRect(kRect, t->ColorHighlight);
             t->OnDrawMenuArrow(dc, kRect, TRUE);
         },
         kRightEdge, kBeside},
        {"sub-menu arrow on the menu",
         [](auto* t, CDC* dc) {
             dc->FillSolidRect(kRect, t->ColorMenuLight);
             t->OnDrawMenuArrow(dc, kRect, FALSE);
         },
         kRightEdge, kBeside},
        {"menu scroll button", [](auto* t, CDC* dc) { t->OnDrawMenuScrollButton(dc, kRect, TRUE, FALSE, FALSE, FALSE); },
         kCentre, kBeside},
        {"menu scroll button hot", [](auto* t, CDC* dc) { t->OnDrawMenuScrollButton(dc, kRect, FALSE, TRUE, FALSE, FALSE); },
         kCentre, kBeside},
        {"system-menu close hot", [](auto* t, CDC* dc) { t->OnDrawMenuSystemButton(dc, kRect, SC_CLOSE, 0, TRUE); },
         kCentre, kBeside},
        {"system-menu close pressed",
         [](auto* t, CDC* dc) { t->OnDrawMenuSystemButton(dc, kRect, SC_CLOSE, 0x20000, TRUE); }, kCentre, kBeside},
        {"system-menu close resting on the bar",
         [](auto* t, CDC* dc) {
             // A resting button is to be read against the bar, so the bar face goes underneath
             // first.
             dc->FillSolidRect(kRect, qvtpGlobalData.ColorBarFace);
             t->OnDrawMenuSystemButton(dc, kRect, SC_CLOSE, 0, FALSE);
         },
         kCentre, kBeside},
        {"tab glyph button hot",
         [](auto* t, CDC* dc) {
             t->OnDrawTabGlyphButton(dc, NULL, kRect, CQVTPMenuGlyphs::IdArrowLeft,
                                     CQVTPVisualManager::ButtonsIsHighlighted, FALSE);
         },
         kCentre, kBeside},
        {"tab glyph button pressed",
         [](auto* t, CDC* dc) {
             t->OnDrawTabGlyphButton(dc, NULL, kRect, CQVTPMenuGlyphs::IdArrowLeft,
                                     CQVTPVisualManager::ButtonsIsPressed, FALSE);
         },
         kCentre, kBeside},
        {"scroll button hot",
         [](auto* t, CDC* dc) {
             // A local copy, because kRect is const and the call takes a rectangle it may modify.
             CRect r = kRect;
             t->OnDrawScrollButtons(dc, r, 1, CQVTPMenuGlyphs::IdArrowDown, TRUE);
         },
         kCentre, kBeside},
        {"date-time drop resting", [](auto* t, CDC* dc) { t->OnDrawDateTimeDropButton(dc, kRect, FALSE, FALSE, FALSE, NULL); },
         kCentre, kBeside},
        {"date-time drop hot", [](auto* t, CDC* dc) { t->OnDrawDateTimeDropButton(dc, kRect, FALSE, FALSE, TRUE, NULL); },
         kCentre, kBeside},
        {"date-time drop pressed", [](auto* t, CDC* dc) { t->OnDrawDateTimeDropButton(dc, kRect, FALSE, TRUE, FALSE, NULL); },
         kCentre, kBeside},
        {"docking scroll button hot",
         [](auto* t, CDC* dc) {
             auto b = Button(TRUE, FALSE);
             b->SetRect(kRect);
             dc->FillSolidRect(kRect, qvtpGlobalData.ColorBarFace);
             t->OnDrawDockingScrollButton(dc, b.get());
         },
         kCentre, kBeside},
        {"caption button hot on the active caption",
         [](auto* t, CDC* dc) {
             // Caption first, button second: the reverse order would paint over the glyph. The
             // active flag given to the caption and to the button must agree, or a glyph coloured
             // for one caption would be judged on the other.
             t->OnFillDockingCaption(dc, NULL, TRUE, kRect, kRect);
             auto b = Button(TRUE, FALSE);
             t->OnDrawCaptionButton(dc, b.get(), TRUE, TRUE, FALSE, FALSE, CQVTPMenuGlyphs::IdClose);
         },
         kCentre, kBeside},
        {"caption button pressed on the active caption",
         [](auto* t, CDC* dc) {
             t->OnFillDockingCaption(dc, NULL, TRUE, kRect, kRect);
             auto b = Button(TRUE, TRUE);
             t->OnDrawCaptionButton(dc, b.get(), TRUE, TRUE, FALSE, FALSE, CQVTPMenuGlyphs::IdClose);
         },
         kCentre, kBeside},
        {"caption button resting on the active caption",
         [](auto* t, CDC* dc) {
             t->OnFillDockingCaption(dc, NULL, TRUE, kRect, kRect);
             auto b = Button(FALSE, FALSE);
             t->OnDrawCaptionButton(dc, b.get(), TRUE, TRUE, FALSE, FALSE, CQVTPMenuGlyphs::IdPinVert);
         },
         kCentre, kBeside},
        {"caption button resting on the inactive caption",
         [](auto* t, CDC* dc) {
             // FALSE both here and in the button call: the inactive caption with a glyph coloured
             // for it.
             t->OnFillDockingCaption(dc, NULL, FALSE, kRect, kRect);
             auto b = Button(FALSE, FALSE);
             t->OnDrawCaptionButton(dc, b.get(), FALSE, TRUE, FALSE, FALSE, CQVTPMenuGlyphs::IdPinVert);
         },
         kCentre, kBeside},
        {"caption-bar info area",
         [](auto* t, CDC* dc) {
             // The same colour is painted and passed as the last argument, so the painter and the
             // measurement assume one background.
             dc->FillSolidRect(kRect, RGB(255, 255, 225));
             t->OnDrawCaptionBarInfoArea(dc, NULL, kRect, FALSE, FALSE, RGB(255, 255, 225));
         },
         kCentre, kBeside},
    };
    for (const ThemeCase& tc : themes)
    {
        // Has to precede make, so that the theme is constructed and refreshed under the style its
        // row names.
        if (tc.vs2012Style >= 0)
            CQVTPVisualManagerVS2012::Style = tc.vs2012Style;
        std::unique_ptr<CQVTPVisualManagerXP> theme(tc.make());
        theme->OnUpdateSystemColors();
        for (const PainterCase& pc : painters)
        {
            // The canvas has the size of kRect, so the coordinates of the boxes and of the fill
            // column apply to it directly.
            Canvas canvas(kRect.Width(), kRect.Height(), 0xFFFF00FF);
            pc.paint(theme.get(), canvas.pdc());
            const InkReading r = InkOn(canvas, pc.fillAt.x, pc.inkBox);
            // Fatal, unlike the check below: without ink there is no ratio to compute, and the
            // test ends at the first missing glyph. A contrast that is too low is recorded and the
            // loop goes on to the next case.
            ASSERT_NE(r.ink, (COLORREF)-1) << tc.name << ", " << pc.name << ": no glyph";
            EXPECT_GE(contrast::Ratio(r.ink, r.fill), 3.0)
                << tc.name << ", " << pc.name << std::hex << ": ink 0x" << r.ink << " on fill 0x" << r.fill;
        }
    }
}
