// Pinned system colours and depth for the theme tests: each colour role gets a value of
// its own so a wrong role shows in the pixels.
#ifndef VORNA_TESTS_TOOLKIT_THEMES_BASE_THEME_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_THEMES_BASE_THEME_FIXTURE_H

#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPVisualManager.h"

#include <gtest/gtest.h>

namespace pinned
{
const COLORREF BarFace = RGB(200, 200, 190);
const COLORREF BarShadow = RGB(120, 120, 110);
const COLORREF BarHilite = RGB(250, 250, 245);
const COLORREF BarDkShadow = RGB(30, 30, 25);
const COLORREF BarLight = RGB(225, 225, 220);
const COLORREF BarText = RGB(10, 10, 60);
const COLORREF BtnFace = RGB(190, 195, 200);
const COLORREF BtnShadow = RGB(110, 115, 120);
const COLORREF BtnHilite = RGB(245, 246, 247);
const COLORREF Window = RGB(255, 254, 253);
const COLORREF Hilite = RGB(10, 36, 106);
const COLORREF TextHilite = RGB(255, 255, 250);
const COLORREF GrayText = RGB(128, 129, 130);
const COLORREF ActiveCaption = RGB(0, 84, 227);
const COLORREF InactiveCaption = RGB(122, 150, 223);
} // namespace pinned

// Base for theme tests: saves the flags, makes the running theme, then pins colours and brushes. A
// derived fixture calls this SetUp before its own changes and this TearDown after undoing them.
class ThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Taken first, so it holds the machine's own values and not the pinned ones.
        m_saved = new CQVTPGlobalDataSnapshot;
        // The running theme reloads the system colours when it is made (the glyph strips
        // ask for it as they draw): it exists before the pinning.
        CQVTPVisualManager::GetInstance();
        CQVTPMenuGlyphs::Initialize();
        CQVTPGlobalData& g = qvtpGlobalData;
        g.ColorBarFace = pinned::BarFace;
        g.ColorBarShadow = pinned::BarShadow;
        g.ColorBarHilite = pinned::BarHilite;
        g.ColorBarDkShadow = pinned::BarDkShadow;
        g.ColorBarLight = pinned::BarLight;
        g.ColorBarText = pinned::BarText;
        g.ColorBtnFace = pinned::BtnFace;
        g.ColorBtnShadow = pinned::BtnShadow;
        g.ColorBtnHilite = pinned::BtnHilite;
        g.ColorWindow = pinned::Window;
        g.ColorHilite = pinned::Hilite;
        g.ColorTextHilite = pinned::TextHilite;
        g.ColorGrayText = pinned::GrayText;
        g.ColorActiveCaption = pinned::ActiveCaption;
        g.ColorInactiveCaption = pinned::InactiveCaption;
        // The brushes are GDI objects of their own and do not follow the colour fields, so each is
        // made again to match.
        Rebrush(g.BrushBarFace, pinned::BarFace);
        Rebrush(g.BrushBtnFace, pinned::BtnFace);
        Rebrush(g.BrushWindow, pinned::Window);
        Rebrush(g.BrushHilite, pinned::Hilite);
        // Differs from BarLight, so a test can tell this brush from the colour.
        Rebrush(g.BrushLight, RGB(230, 231, 232));
        // Full colour without contrast or glass, whatever the machine uses. The Windows version
        // flags are not pinned; a test that depends on them sets them itself.
        g.BitsPerPixel = 32;
        g.IsBlackHighContrast = g.IsWhiteHighContrast = FALSE;
        g.IsDrawOnGlass = FALSE;
    }
    void TearDown() override
    {
        // Drops the running theme and the default class, so the next SetUp starts from a new
        // instance.
        CQVTPVisualManager::DestroyInstance(FALSE);
        CQVTPVisualManager::SetDefaultManager(NULL);
        delete m_saved;
        // The snapshot does not hold colours, so the pinned ones are replaced by reading the
        // system's again, once the flags are back.
        qvtpGlobalData.ReloadSysColors();
    }
    static void Rebrush(CBrush& br, COLORREF clr)
    {
        // A CBrush must let go of its old handle before it can take a new one.
        br.DeleteObject();
        br.CreateSolidBrush(clr);
    }

    // Depth, contrast and glass flags come back after each test.
    struct CQVTPGlobalDataSnapshot
    {
        CQVTPGlobalDataSnapshot()
            : bpp(qvtpGlobalData.BitsPerPixel), black(qvtpGlobalData.IsBlackHighContrast),
              white(qvtpGlobalData.IsWhiteHighContrast), glass(qvtpGlobalData.IsDrawOnGlass),
              vista(qvtpGlobalData.IsVistaPlus), win7(qvtpGlobalData.IsWin7Plus)
        {
        }
        // The values are written back here, so a flag added to the struct needs a line in both the
        // constructor and the destructor.
        ~CQVTPGlobalDataSnapshot()
        {
            qvtpGlobalData.BitsPerPixel = bpp;
            qvtpGlobalData.IsBlackHighContrast = black;
            qvtpGlobalData.IsWhiteHighContrast = white;
            qvtpGlobalData.IsDrawOnGlass = glass;
            qvtpGlobalData.IsVistaPlus = vista;
            qvtpGlobalData.IsWin7Plus = win7;
        }
        int bpp;
        BOOL black, white, glass, vista, win7;
    };
    // Made in SetUp and owned by the fixture; deleting it is what restores the flags.
    CQVTPGlobalDataSnapshot* m_saved = nullptr;
};

#endif  // VORNA_TESTS_TOOLKIT_THEMES_BASE_THEME_FIXTURE_H
