// Pinned colours for the Office XP chain: the classic grey face and a white window, so the
// colour mixes can be checked against hand-computed channels.
#ifndef VORNA_TESTS_TOOLKIT_THEMES_CHAIN_OFFICE_CHAIN_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_THEMES_CHAIN_OFFICE_CHAIN_FIXTURE_H

#include "theme_fixture.h"

namespace chain
{
const COLORREF Grey192 = RGB(192, 192, 192);
const COLORREF White = RGB(255, 255, 255);
const COLORREF DkShadow = RGB(40, 41, 42);
} // namespace chain

class ChainTest : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        CQVTPGlobalData& g = qvtpGlobalData;
        g.ColorBarFace = chain::Grey192;
        g.ColorBarWindow = chain::White;
        g.ColorBtnDkShadow = chain::DkShadow;
        g.ColorBarLight = RGB(223, 224, 225);
        Rebrush(g.BrushBarFace, chain::Grey192);
    }
};

#endif  // VORNA_TESTS_TOOLKIT_THEMES_CHAIN_OFFICE_CHAIN_FIXTURE_H
