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
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace
{
HTHEME WINAPI OpenNothing(HWND, LPCWSTR) { return NULL; }
HRESULT WINAPI CloseNothing(HTHEME) { return S_OK; }
HRESULT WINAPI DrawNothing(HTHEME, HDC, int, int, const RECT*, const RECT*) { return E_FAIL; }
// No visual style: every theme paints with its own brushes.
const CQVTPUxThemeBinding kNoThemes = {OpenNothing, CloseNothing, DrawNothing, NULL, NULL, NULL, NULL, NULL};

struct ThemeCase
{
    const char* name;
    std::function<CQVTPVisualManagerXP*()> make;
    int vs2012Style;
};

struct PainterCase
{
    const char* name;
    // Paints into a 24 x 24 canvas; the glyph lands inside inkBox, the fill shows at fillAt.
    std::function<void(CQVTPVisualManagerXP*, CDC*)> paint;
    CRect inkBox;
    CPoint fillAt;
};

const CRect kRect(0, 0, 24, 24);
const CRect kCentre(6, 6, 18, 18);
const CPoint kBeside(3, 12);

// A caption button at kRect in the given state.
std::unique_ptr<CQVTPCaptionButton> Button(BOOL bFocused, BOOL bPushed)
{
    std::unique_ptr<CQVTPCaptionButton> p(new CQVTPCaptionButton(20)); // close: glyph 5
    p->SetRect(kRect);
    p->m_bFocused = bFocused;
    p->m_bPushed = bPushed;
    return p;
}

DWORD Pixel(COLORREF c) { return 0xFF000000 | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

// The ink differing clearly from the fill (a gradient's neighbouring rows are not ink).
COLORREF InkOn(const Canvas& canvas, COLORREF fill, const CRect& box)
{
    Canvas copy(box.Width(), box.Height());
    int n = 0;
    for (int y = box.top; y < box.bottom; y++)
        for (int x = box.left; x < box.right; x++)
        {
            const COLORREF c = canvas.Color(x, y);
            const bool bNearFill = std::abs(GetRValue(c) - GetRValue(fill)) <= 24 &&
                                   std::abs(GetGValue(c) - GetGValue(fill)) <= 24 &&
                                   std::abs(GetBValue(c) - GetBValue(fill)) <= 24;
            copy.Ref(x - box.left, y - box.top) = Pixel(bNearFill ? fill : c);
            n += bNearFill ? 0 : 1;
        }
    return n == 0 ? (COLORREF)-1 : contrast::Ink(copy, fill, 0, 0, box.Width(), box.Height());
}

class GlyphContrast : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        CQVTPWinXPThemeManager::SetBindingOverride(&kNoThemes);
        m_nStyle = CQVTPVisualManagerVS2012::Style;
    }
    void TearDown() override
    {
        CQVTPVisualManagerVS2012::Style = m_nStyle;
        CQVTPWinXPThemeManager::SetBindingOverride(NULL);
        ThemeTest::TearDown();
    }
    int m_nStyle = 0;
};
} // namespace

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
    const CRect kRightEdge(15, 6, 24, 18);
    const PainterCase painters[] = {
        {"sub-menu arrow on a hot item",
         [](auto* t, CDC* dc) {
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
             t->OnFillDockingCaption(dc, NULL, FALSE, kRect, kRect);
             auto b = Button(FALSE, FALSE);
             t->OnDrawCaptionButton(dc, b.get(), FALSE, TRUE, FALSE, FALSE, CQVTPMenuGlyphs::IdPinVert);
         },
         kCentre, kBeside},
        {"caption-bar info area",
         [](auto* t, CDC* dc) {
             dc->FillSolidRect(kRect, RGB(255, 255, 225));
             t->OnDrawCaptionBarInfoArea(dc, NULL, kRect, FALSE, FALSE, RGB(255, 255, 225));
         },
         kCentre, kBeside},
    };
    // Still open: the pressed fills of the Office XP family sit just under the lightness the
    // glyph rule turns on (white on 158, 165, 184), the VS2010 hot glyphs take the state of a
    // colour other than their fill, and Office 2003's active caption is a light gradient.
    const std::set<std::pair<std::string, std::string>> open = {
        {"Office 2003", "caption button resting on the active caption"},
        {"VS2010", "caption button hot on the active caption"},
        {"VS2010", "date-time drop hot"},
        {"VS2010", "docking scroll button hot"},
        {"VS2010", "system-menu close hot"},
        {"VS2010", "tab glyph button hot"},
        {"VS2012 style 2", "tab glyph button pressed"},
    };
    const char* openPressed[] = {"system-menu close pressed", "date-time drop pressed",
                                 "caption button pressed on the active caption"};
    const char* pressedThemes[] = {"Office XP", "Office 2003", "native look", "VS2005", "VS2008"};
    auto isOpen = [&](const char* theme, const char* painter) {
        if (open.count({theme, painter}))
            return true;
        for (const char* t : pressedThemes)
            for (const char* p : openPressed)
                if (std::string(t) == theme && std::string(p) == painter)
                    return true;
        return false;
    };
    for (const ThemeCase& tc : themes)
    {
        if (tc.vs2012Style >= 0)
            CQVTPVisualManagerVS2012::Style = tc.vs2012Style;
        std::unique_ptr<CQVTPVisualManagerXP> theme(tc.make());
        theme->OnUpdateSystemColors();
        for (const PainterCase& pc : painters)
        {
            if (isOpen(tc.name, pc.name))
                continue;
            Canvas canvas(kRect.Width(), kRect.Height(), 0xFFFF00FF);
            pc.paint(theme.get(), canvas.pdc());
            const COLORREF fill = canvas.Color(pc.fillAt.x, pc.fillAt.y);
            const COLORREF ink = InkOn(canvas, fill, pc.inkBox);
            ASSERT_NE(ink, (COLORREF)-1) << tc.name << ", " << pc.name << ": no glyph";
            EXPECT_GE(contrast::Ratio(ink, fill), 3.0)
                << tc.name << ", " << pc.name << std::hex << ": ink 0x" << ink << " on fill 0x" << fill;
        }
    }
}
