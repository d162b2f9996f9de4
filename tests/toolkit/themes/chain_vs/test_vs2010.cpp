// The VS2010 look: its colour refresh over pinned system colours, the global bar colours it
// writes, and the banded main-window background in 32-bit memory bitmaps.
#include "theme_fixture.h"

#include <afxframe.h>

#include <set>

#include "QVTPBaseTabWnd.h"
#include "QVTPVisualManagerVS2010.h"
#include "canvas.h"

namespace
{
const DWORD kBlank = 0xFFFF00FF;
const COLORREF kBlankColor = RGB(255, 0, 255);
// The fixed dark blue under the pattern's 0-bits.
const COLORREF kPatternDark = RGB(54, 73, 105);

class VS2010 : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        m_theme = new CQVTPVisualManagerVS2010;
    }
    void TearDown() override
    {
        delete m_theme;
        ThemeTest::TearDown();
    }
    CQVTPVisualManagerVS2010* m_theme = nullptr;
};

// The pattern rows alternate 0xDD (rows 0, 1, 4, 5) and 0x77; the leftmost pixel is the
// high bit. Column 1 is a 1-bit (band colour) in every row; column 2 a 0-bit in 0xDD rows.
const int kBandColumn = 1;
} // namespace

TEST_F(VS2010, RefreshSetsTheFixedPalette)
{
    struct
    {
        const char* name;
        COLORREF actual, expected;
    } cases[] = {
        {"docking caption active dark", m_theme->ColorDockingCaptionActiveDark, RGB(255, 243, 207)},
        {"docking caption active light", m_theme->ColorDockingCaptionActiveLight, RGB(255, 251, 240)},
        {"docking caption active lower", m_theme->ColorDockingCaptionActiveLower, RGB(255, 236, 181)},
        {"light face", m_theme->ColorLightFace, RGB(233, 236, 238)},
        {"menu bar dark", m_theme->ColorMenuBarGradientDark, RGB(174, 185, 205)},
        {"menu bar light", m_theme->ColorMenuBarGradientLight, RGB(202, 211, 226)},
        {"hot tab dark", m_theme->ColorTabHotGradientDark, RGB(76, 92, 116)},
        {"hot tab light", m_theme->ColorTabHotGradientLight, RGB(107, 117, 121)},
        {"combo border", m_theme->ColorComboBorder, RGB(133, 145, 162)},
        {"combo border disabled", m_theme->ColorComboBorderDisabled, RGB(164, 173, 186)},
        {"combo item area", m_theme->ColorComboItemArea, RGB(241, 243, 248)},
        {"edit disabled", m_theme->ColorEditDisabled, RGB(213, 220, 232)},
        {"caption dark", m_theme->ColorCaptionGradientDark, RGB(62, 83, 120)},
        {"caption light", m_theme->ColorCaptionGradientLight, RGB(77, 96, 130)},
        {"popup menu light", m_theme->ColorPopupMenuGradientLight, RGB(233, 236, 238)},
        {"grid selection text", m_theme->ColorGridSelectionText, RGB(0, 0, 0)},
        {"menu selection (flag set)", m_theme->MenuSelectionColor, RGB(173, 195, 232)},
        {"menu selection (flag clear)", m_theme->MenuSelectionColorLight, RGB(202, 213, 242)},
        {"report row text", m_theme->ReportRowHighlightColor, RGB(62, 83, 120)},
        {"ribbon application button", m_theme->RibbonMainButtonColor, RGB(77, 96, 130)},
        {"edit background (VS2012 role)", m_theme->ColorEditBackground, RGB(255, 255, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;

    struct
    {
        const char* name;
        CBrush& brush;
        COLORREF expected;
    } brushes[] = {
        {"status bar", m_theme->BrushStatusBar, RGB(41, 57, 85)},
        {"light face", m_theme->BrushLightFace, RGB(233, 236, 238)},
        {"edit disabled", m_theme->BrushEditDisabled, RGB(213, 220, 232)},
        {"white", m_theme->BrushWhite, RGB(255, 255, 255)},
        {"dialog background", m_theme->BrushDialogBackground, RGB(188, 199, 216)},
        {"grid selection focused", m_theme->BrushGridSelectionFocused, RGB(173, 195, 232)},
        {"grid selection", m_theme->BrushGridSelection, RGB(202, 213, 242)},
        {"auto-hide button", m_theme->BrushAutoHideButton, RGB(75, 94, 129)},
    };
    for (const auto& b : brushes)
    {
        Canvas canvas(4, 4, kBlank);
        canvas.pdc()->FillRect(CRect(0, 0, 4, 4), &b.brush);
        EXPECT_EQ(canvas.Color(1, 1), b.expected) << b.name;
    }
    EXPECT_EQ(&m_theme->GetDlgBackBrush(NULL), &m_theme->BrushDialogBackground);
}

TEST_F(VS2010, BarColourSetOverwritesTheSystemBarColours)
{
    // The theme's construction reloaded the system colours: pin the ones looked at again.
    CQVTPGlobalData& g = qvtpGlobalData;
    g.ColorBarText = pinned::BarText;
    g.ColorBarFace = pinned::BarFace;
    m_theme->SetupBarGradientColors();
    EXPECT_EQ(g.ColorBarFace, RGB(240, 240, 240));
    EXPECT_EQ(g.ColorBarShadow, RGB(160, 160, 160));
    EXPECT_EQ(g.ColorBarHilite, RGB(255, 255, 255));
    EXPECT_EQ(g.ColorBarDkShadow, RGB(120, 120, 120));
    EXPECT_EQ(g.ColorBarLight, RGB(245, 245, 245));
    EXPECT_EQ(g.ColorBarText, pinned::BarText) << "bar text keeps its system value";
    Canvas canvas(4, 4, kBlank);
    canvas.pdc()->FillRect(CRect(0, 0, 4, 4), &g.BrushBarFace);
    EXPECT_EQ(canvas.Color(1, 1), RGB(240, 240, 240)) << "the bar-face brush follows";
}

TEST_F(VS2010, BasicModeTakesTheSystemBarColours)
{
    // Basic mode: the Office 2003 set, the plain system colours.
    qvtpGlobalData.ColorBarFace = pinned::BarFace;
    qvtpGlobalData.BitsPerPixel = 8;
    m_theme->SetupBarGradientColors();
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(qvtpGlobalData.ColorBarDkShadow, ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(m_theme->GetDisabledTextColor(), m_theme->CQVTPVisualManager::GetDisabledTextColor());
    qvtpGlobalData.BitsPerPixel = 32;
    EXPECT_EQ(m_theme->GetDisabledTextColor(), RGB(140, 140, 140));
}

// Switching to high contrast after a full-colour refresh: the dialog background and the grid
// selection no longer use the fixed palette's brushes but the system's button face.
TEST_F(VS2010, HighContrastDropsThePaletteBrushes)
{
    Canvas canvas(4, 4, kBlank);
    ASSERT_TRUE(m_theme->OnFillDialog(canvas.pdc(), NULL, CRect(0, 0, 4, 4)));
    EXPECT_EQ(canvas.Color(1, 1), RGB(188, 199, 216)) << "full colour: the palette's dialog face";

    qvtpGlobalData.IsBlackHighContrast = TRUE;
    m_theme->OnUpdateSystemColors();
    Canvas hc(4, 4, kBlank);
    hc.pdc()->FillRect(CRect(0, 0, 4, 4), &m_theme->GetDlgBackBrush(NULL));
    EXPECT_EQ(hc.Color(1, 1), ::GetSysColor(COLOR_BTNFACE)) << "high contrast: the system face";
    qvtpGlobalData.IsBlackHighContrast = FALSE;
}

// ---- main-window background -------------------------------------------------------------------

TEST_F(VS2010, MainBackgroundHas64BandsFromBottomToTop)
{
    // 640 rows: every band is 10 rows, band 0 at the bottom.
    Canvas canvas(16, 640, kBlank);
    m_theme->OnFillMainWindowBackground(canvas.pdc(), CRect(0, 0, 16, 640), NULL);
    std::set<COLORREF> bands;
    for (int y = 0; y < 640; y++)
        bands.insert(canvas.Color(kBandColumn, y));
    EXPECT_EQ(bands.size(), 64u);

    // Hand-computed band colours: RGB((73(64-i) + 32i) >> 6, ...).
    EXPECT_EQ(canvas.Color(kBandColumn, 639), RGB(73, 100, 143)) << "band 0 at the bottom";
    EXPECT_EQ(canvas.Color(kBandColumn, 630), RGB(73, 100, 143));
    EXPECT_EQ(canvas.Color(kBandColumn, 629), RGB(72, 99, 141)) << "band 1 starts 10 rows up";
    EXPECT_EQ(canvas.Color(kBandColumn, 319), RGB(52, 72, 104)) << "band 32";
    EXPECT_EQ(canvas.Color(kBandColumn, 0), RGB(32, 44, 66)) << "band 63 at the top";

    // The pattern's 0-bits show the fixed dark blue: row 0 is 0xDD (column 2 clear),
    // row 2 is 0x77 (column 0 clear, column 2 set).
    EXPECT_EQ(canvas.Color(2, 0), kPatternDark);
    EXPECT_EQ(canvas.Color(0, 2), kPatternDark);
    EXPECT_EQ(canvas.Color(2, 2), RGB(32, 44, 66));
}

TEST_F(VS2010, MainBackgroundSpanUnder64PixelsCoversEveryRowOnce)
{
    // 40 rows: band 0 is empty ((1 x 40) >> 6 = 0), band 1 is the bottom row, band 63 the top.
    Canvas canvas(8, 40, kBlank);
    m_theme->OnFillMainWindowBackground(canvas.pdc(), CRect(0, 0, 8, 40), NULL);
    std::set<COLORREF> bands;
    for (int y = 0; y < 40; y++)
    {
        EXPECT_NE(canvas.Color(kBandColumn, y), kBlankColor) << "row " << y << " left unpainted";
        bands.insert(canvas.Color(kBandColumn, y));
    }
    EXPECT_EQ(bands.size(), 40u) << "one band per row, none twice";
    EXPECT_EQ(canvas.Color(kBandColumn, 39), RGB(72, 99, 141)) << "band 1";
    EXPECT_EQ(canvas.Color(kBandColumn, 0), RGB(32, 44, 66)) << "band 63";
}

TEST_F(VS2010, MainBackgroundClipsToItsRectangleAndRestoresTheDC)
{
    Canvas canvas(20, 20, kBlank);
    CDC* pDC = canvas.pdc();
    pDC->SetTextColor(RGB(1, 2, 3));
    pDC->SetBkColor(RGB(4, 5, 6));
    m_theme->OnFillMainWindowBackground(pDC, CRect(5, 5, 15, 15), NULL);
    EXPECT_EQ(canvas.At(4, 10), kBlank);
    EXPECT_EQ(canvas.At(15, 10), kBlank);
    EXPECT_EQ(canvas.At(10, 4), kBlank);
    EXPECT_EQ(canvas.At(10, 15), kBlank);
    EXPECT_NE(canvas.At(9, 9), kBlank);
    EXPECT_EQ(pDC->GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(pDC->GetBkColor(), RGB(4, 5, 6));
    // No clip region is left behind.
    pDC->FillSolidRect(CRect(0, 0, 20, 20), RGB(9, 9, 9));
    EXPECT_EQ(canvas.Color(0, 0), RGB(9, 9, 9));
}

class VS2010Frame : public VS2010
{
protected:
    void SetUp() override
    {
        VS2010::SetUp();
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("vs2010"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 600)));
        ASSERT_TRUE(m_upper.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), m_pFrame, 101));
        ASSERT_TRUE(m_lower.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 160, 200, 460), m_pFrame, 102));
    }
    void TearDown() override
    {
        m_upper.DestroyWindow();
        m_lower.DestroyWindow();
        if (m_pFrame != NULL)
            m_pFrame->DestroyWindow();
        VS2010::TearDown();
    }
    CFrameWnd* m_pFrame = nullptr;
    CWnd m_upper, m_lower;
};

TEST_F(VS2010Frame, MainBackgroundIsContinuousAcrossTwoWindowsOfOneFrame)
{
    Canvas upper(8, 300, kBlank), lower(8, 300, kBlank);
    m_theme->OnFillMainWindowBackground(upper.pdc(), CRect(0, 0, 8, 300), &m_upper);
    m_theme->OnFillMainWindowBackground(lower.pdc(), CRect(0, 0, 8, 300), &m_lower);
    // The lower window starts 160 rows down the frame: its row y is the upper's row y + 160.
    for (int y = 0; y < 140; y++)
        ASSERT_EQ(lower.Color(kBandColumn, y), upper.Color(kBandColumn, y + 160)) << "row " << y;

    // The span runs from the frame's client top over the virtual-screen height + 10, so the
    // top row is band 63 and the colour at frame row r is the hand-computed band of r.
    const int H = qvtpGlobalData.VirtualScreenRect.Height() + 10;
    ASSERT_GT(H, 460);
    for (int r : {0, 100, 299})
    {
        int band = -1;
        for (int i = 0; i < 64; i++)
            if (H - (((i + 1) * H) >> 6) <= r && r < H - ((i * H) >> 6))
                band = i;
        const COLORREF expected = RGB((73 * (64 - band) + 32 * band) >> 6, (100 * (64 - band) + 44 * band) >> 6,
                                      (143 * (64 - band) + 65 * band) >> 6);
        EXPECT_EQ(upper.Color(kBandColumn, r), expected) << "frame row " << r;
    }
    EXPECT_EQ(upper.Color(kBandColumn, 0), RGB(32, 44, 66)) << "the frame's client top is band 63";
}

TEST_F(VS2010Frame, RectangleBelowTheSpanIsNotFilled)
{
    const int H = qvtpGlobalData.VirtualScreenRect.Height() + 10;
    // The upper window's client top is the frame's client top: rows from H on lie below the span.
    Canvas canvas(8, H + 20, kBlank);
    m_theme->OnFillMainWindowBackground(canvas.pdc(), CRect(0, H, 8, H + 20), &m_upper);
    for (int y = H; y < H + 20; y++)
        EXPECT_EQ(canvas.At(kBandColumn, y), kBlank) << "row " << y;
    m_theme->OnFillMainWindowBackground(canvas.pdc(), CRect(0, H - 4, 8, H + 20), &m_upper);
    EXPECT_EQ(canvas.Color(kBandColumn, H - 1), RGB(73, 100, 143)) << "band 0 ends at the span's bottom";
    EXPECT_EQ(canvas.At(kBandColumn, H), kBlank);
}

// ---- answers --------------------------------------------------------------------------------

TEST_F(VS2010, TabMetricsByKindOfTabControl)
{
    CQVTPBaseTabWnd tabs;
    EXPECT_EQ(m_theme->GetTabHorzMargin(&tabs), 0) << "not document tabs";
    EXPECT_EQ(m_theme->GetTabExtraHeight(&tabs), 0);
    tabs.m_bMDITabsMode = TRUE;
    EXPECT_EQ(m_theme->GetTabHorzMargin(&tabs), tabs.GetTabBorderSize() + 1);
    const int margin = qvtpGlobalData.TextMargin;
    EXPECT_EQ(m_theme->GetTabExtraHeight(&tabs), 2 * margin - 2);
    tabs.m_nStyleCode = 5;
    EXPECT_EQ(m_theme->GetTabHorzMargin(&tabs), 0) << "style 5";

    CQVTPBaseTabWnd plain;
    EXPECT_EQ(m_theme->GetTabsMargin(&plain, FALSE), 3);
    EXPECT_EQ(m_theme->GetTabsMargin(&plain, TRUE), -1) << "a highlighted button";
    EXPECT_EQ(m_theme->GetTabsMargin(NULL, FALSE), -1);
    plain.m_nStyleCode = 8;
    EXPECT_EQ(m_theme->GetTabsMargin(&plain, FALSE), -1);

    CSize size;
    EXPECT_EQ(m_theme->GetButtonExtraBorder(size), CSize(0, 2));
}

TEST_F(VS2010, TabFrameFaceIsTheMainBackground)
{
    CQVTPBaseTabWnd tabs;
    COLORREF dark, black, hilite, face, darkFace, light;
    CBrush *pbrFace = NULL, *pbrBlack = NULL;
    m_theme->GetTabFrameColors(&tabs, dark, black, hilite, face, darkFace, light, pbrFace, pbrBlack);
    EXPECT_EQ(face, black);
    EXPECT_EQ(pbrFace, &m_theme->BrushMainBackground);
    tabs.m_bFlat = TRUE;
    m_theme->GetTabFrameColors(&tabs, dark, black, hilite, face, darkFace, light, pbrFace, pbrBlack);
    EXPECT_NE(pbrFace, &m_theme->BrushMainBackground) << "flat tabs keep the lower layer's face";
}

TEST_F(VS2010, TreeAndGridAnswers)
{
    EXPECT_EQ(m_theme->GetTreeControlFillColor(NULL, FALSE, TRUE), (COLORREF)-1);
    EXPECT_EQ(m_theme->GetTreeControlFillColor(NULL, TRUE, TRUE), RGB(255, 236, 181));
    EXPECT_EQ(m_theme->GetTreeControlFillColor(NULL, TRUE, FALSE), qvtpGlobalData.ColorBarShadow);
    EXPECT_EQ(m_theme->GetTreeControlTextColor(NULL, TRUE), qvtpGlobalData.ColorBarText);
    EXPECT_EQ(m_theme->GetTreeControlTextColor(NULL, FALSE), (COLORREF)-1);
    EXPECT_EQ(m_theme->GetGridLeftOffsetColor(NULL), RGB(233, 236, 238));
    EXPECT_EQ(m_theme->GetGridTreeLineColor(), qvtpGlobalData.ColorBarDkShadow);
    EXPECT_EQ(m_theme->GetAutoHideButtonTextColor(NULL), RGB(255, 255, 255));
    EXPECT_EQ(m_theme->GetRibbonMainPanelTextColor(), RGB(255, 255, 255));
    EXPECT_TRUE(m_theme->IsOwnerDrawListBoxFrame(NULL));
}

// Deleting the installed VS2010 theme restores the grey glyph strip; the reload asks for the
// running theme, which must not be a fresh one made while the old one is going away.
TEST_F(VS2010, DestroyingTheInstalledThemeLeavesNoThemeBehind)
{
    struct
    {
        CRuntimeClass* theme;
    } cases[] = {{RUNTIME_CLASS(CQVTPVisualManagerVS2010)}, {RUNTIME_CLASS(CQVTPVisualManagerVS2008)}};
    for (const auto& t : cases)
    {
        CQVTPVisualManager::SetDefaultManager(t.theme);
        CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
        ASSERT_TRUE(pTheme->IsKindOf(t.theme));
        CQVTPVisualManager::DestroyInstance(FALSE);
        EXPECT_EQ(CQVTPVisualManager::qvtpVisualManager, nullptr) << t.theme->m_lpszClassName;
    }
    // A theme made directly, never installed, leaves none behind either.
    delete new CQVTPVisualManagerVS2010;
    EXPECT_EQ(CQVTPVisualManager::qvtpVisualManager, nullptr);
}
