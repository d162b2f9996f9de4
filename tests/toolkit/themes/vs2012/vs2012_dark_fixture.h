// What the VS2012 painter tests share: the dark style's colours, a pixel counter and a
// fixture that installs nothing but owns one dark VS2012 theme object.
#ifndef VORNA_TESTS_TOOLKIT_THEMES_VS2012_VS2012_DARK_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_THEMES_VS2012_VS2012_DARK_FIXTURE_H

#include "theme_fixture.h"

#include "QVTPVisualManagerVS2012.h"
#include "canvas.h"

namespace vs2012_dark
{
typedef CQVTPVisualManagerVS2012 VS2012;

const DWORD kBlank = 0xFFFF00FF;
const COLORREF kBlankColor = RGB(255, 0, 255);
const COLORREF kAccent = 0xCC7A00; // the default blue accent
const COLORREF kFace = 0x302D2D;
const COLORREF kText = 0xF1F1F1;
const COLORREF kShadow = 0x787878;
const COLORREF kHilite = 0x686868;
const COLORREF kLight = 0x5A5A5A;
const COLORREF kSoft = 0x995B00;   // 75 % of the accent
const COLORREF kStrong = 0xFFAA00; // 140 %, blue capped
const COLORREF kWhite = RGB(255, 255, 255);

// Pixels of one colour in a rectangle of the canvas (the whole canvas when empty).
inline int Count(const Canvas& c, COLORREF clr, CRect rect = CRect(0, 0, 0, 0))
{
    if (rect.IsRectEmpty())
        rect = CRect(0, 0, c.width(), c.height());
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            n += c.Color(x, y) == clr;
    return n;
}

class DarkThemeTest : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        VS2012::Style = 1;
        m_theme = new VS2012;
    }
    void TearDown() override
    {
        delete m_theme;
        VS2012::Style = 0;
        VS2012::FrameAccentColor = VS2012::FrameTextColor = VS2012::InactiveFrameTextColor = (COLORREF)-1;
        ThemeTest::TearDown();
    }
    // Switches the style of the test's theme (the statics are shared).
    void Restyle(int nStyle)
    {
        VS2012::Style = nStyle;
        m_theme->OnUpdateSystemColors();
    }
    VS2012* m_theme = nullptr;
};
} // namespace vs2012_dark

#endif  // VORNA_TESTS_TOOLKIT_THEMES_VS2012_VS2012_DARK_FIXTURE_H
