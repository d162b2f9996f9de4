// The VS2012 look's toolbar combo parts, blended fills and bar text colours in 32-bit memory
// bitmaps.
#include "theme_fixture.h"

#include "QVTPDockBar.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonBar.h"
#include "QVTPStatusBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolBox.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManagerVS2012.h"
#include "canvas.h"
#include "contrast.h"

namespace
{
typedef CQVTPVisualManagerVS2012 VS2012;
const DWORD kBlank = 0xFFFF00FF;
const COLORREF kBlankColor = RGB(255, 0, 255);
const COLORREF kAccent = 0xCC7A00;
const COLORREF kDarkFace = 0x302D2D;

// A look that answers a flat backstage view.
class FlatBackstageVS2012 : public CQVTPVisualManagerVS2012
{
public:
    BOOL IsRibbonBackstageFlat() override { return TRUE; }
};

class VS2012Bars : public ThemeTest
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
        ThemeTest::TearDown();
    }
    VS2012* m_theme = nullptr;
};
} // namespace

TEST_F(VS2012Bars, ComboDropButtonStates)
{
    // Drawn inside a 20 x 20 canvas at (4, 4, 16, 16) so the growth shows.
    const CRect rect(4, 4, 16, 16);
    struct
    {
        const char* name;
        BOOL disabled, dropped, hot;
        COLORREF corner, grownTop;
    } cases[] = {
        {"normal", FALSE, FALSE, FALSE, (COLORREF)-2, kBlankColor},
        {"hot", FALSE, FALSE, TRUE, kAccent, kAccent},
        {"pressed", FALSE, TRUE, FALSE, kAccent, kAccent},
        {"disabled", TRUE, FALSE, FALSE, kDarkFace, kBlankColor},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Canvas c(20, 20, kBlank);
        m_theme->OnDrawComboDropButton(c.pdc(), rect, t.disabled, t.dropped, t.hot, NULL);
        const COLORREF corner = t.corner == (COLORREF)-2 ? m_theme->ColorEditBackground : t.corner;
        EXPECT_EQ(c.Color(4, 4), corner);
        // One pixel above the rectangle: filled only when the button grows (hot or pressed).
        EXPECT_EQ(c.Color(4, 3), t.grownTop);
        // Style 1 does not grow at the bottom.
        EXPECT_EQ(c.Color(8, 16), kBlankColor);
    }
    // The hot face beside the accent line is DropButtonHotColor (the face).
    Canvas h(20, 20, kBlank);
    m_theme->OnDrawComboDropButton(h.pdc(), rect, FALSE, FALSE, TRUE, NULL);
    EXPECT_EQ(h.Color(5, 4), kDarkFace);
    EXPECT_EQ(h.Color(16, 4), kDarkFace); // grown one pixel to the right
}

TEST_F(VS2012Bars, ComboBorderAndItemArea)
{
    Canvas c(20, 20, kBlank);
    m_theme->OnDrawComboBorder(c.pdc(), CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, NULL);
    EXPECT_EQ(c.Color(0, 5), m_theme->ColorComboBorder);
    m_theme->OnDrawComboBorder(c.pdc(), CRect(0, 0, 20, 20), TRUE, FALSE, FALSE, NULL);
    EXPECT_EQ(c.Color(0, 5), (COLORREF)0x787878);

    m_theme->OnFillComboBoxItemArea(c.pdc(), CRect(0, 0, 20, 20), FALSE, FALSE, TRUE, NULL);
    EXPECT_EQ(c.Color(5, 5), (COLORREF)0x686868); // hot: the bar highlight
    m_theme->OnFillComboBoxItemArea(c.pdc(), CRect(0, 0, 20, 20), TRUE, FALSE, TRUE, NULL);
    EXPECT_EQ(c.Color(5, 5), kDarkFace); // disabled: the disabled edit background (face)
}

TEST_F(VS2012Bars, BlendedFillsAreFlat)
{
    CQVTPToolbarButton checked;
    checked.m_nStyle = 0x10000;
    struct
    {
        const char* name;
        CBrush* brush;
        CQVTPToolbarButton* button;
        COLORREF want;
    } cases[] = {
        {"hot", &m_theme->BrushHighlight, NULL, (COLORREF)-2},
        {"pressed", &m_theme->BrushHighlightPressed, NULL, kAccent},
        {"pressed, checked button", &m_theme->BrushHighlightPressed, &checked, (COLORREF)-2},
        {"another brush", &m_theme->BrushHighlightChecked, NULL, kBlankColor},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Canvas c(10, 10, kBlank);
        m_theme->FillBlendedArea(c.pdc(), CRect(0, 0, 10, 10), t.brush, t.button);
        const COLORREF want = t.want == (COLORREF)-2 ? m_theme->ColorHighlight : t.want;
        EXPECT_EQ(c.Color(0, 0), want);
        EXPECT_EQ(c.Color(9, 9), want);
    }
}

TEST_F(VS2012Bars, TextColours)
{
    // White status-bar text on the default accent (its red channel is 0).
    CQVTPStatusBar bar;
    EXPECT_EQ(m_theme->GetStatusBarPaneTextColor(&bar, 0), RGB(255, 255, 255));
    VS2012::AccentColor = RGB(200, 220, 240);
    EXPECT_EQ(m_theme->GetStatusBarPaneTextColor(&bar, 0), RGB(0, 0, 0));
    VS2012::AccentColor = kAccent;

    EXPECT_EQ(m_theme->GetStatusBarTextColor(NULL), kDarkFace);
    EXPECT_EQ(m_theme->GetMenuItemTextColor(NULL, FALSE, TRUE), (COLORREF)0x787878);
    EXPECT_EQ(m_theme->GetMenuItemTextColor(NULL, TRUE, FALSE), (COLORREF)0xF1F1F1);
    EXPECT_EQ(m_theme->GetComboboxTextColor(NULL, TRUE, FALSE, FALSE), qvtpGlobalData.ColorGrayText);
    EXPECT_TRUE(m_theme->IsMenuTextPrefixHidden());

    // The separator line draws nothing and answers the bar text colour.
    Canvas c(10, 10, kBlank);
    EXPECT_EQ(m_theme->OnDrawSeparatorLine(c.pdc(), NULL, 0, 5, 10), (COLORREF)0xF1F1F1);
    EXPECT_EQ(c.Color(5, 5), kBlankColor);

    // Grey images: off only for the black high-contrast scheme.
    EXPECT_TRUE(m_theme->IsAutoGrayscaleImages());
    qvtpGlobalData.IsWhiteHighContrast = TRUE;
    EXPECT_TRUE(m_theme->IsAutoGrayscaleImages());
    qvtpGlobalData.IsBlackHighContrast = TRUE;
    EXPECT_FALSE(m_theme->IsAutoGrayscaleImages());
}

TEST_F(VS2012Bars, MenuScrollOutlookAndTasksFills)
{
    // Menu scroll button: the top edge moves up one pixel; hot → the hot fill, else the face.
    Canvas c(20, 20, kBlank);
    m_theme->OnDrawMenuScrollButton(c.pdc(), CRect(0, 5, 20, 15), TRUE, FALSE, FALSE, FALSE);
    EXPECT_EQ(c.Color(0, 4), kDarkFace);
    EXPECT_EQ(c.Color(0, 3), kBlankColor);
    m_theme->OnDrawMenuScrollButton(c.pdc(), CRect(0, 5, 20, 15), TRUE, TRUE, FALSE, FALSE);
    EXPECT_EQ(c.Color(0, 4), m_theme->ColorHighlight);

    // Outlook page buttons: pressed → accent and white text; hot → the menu background.
    COLORREF clrText = 0;
    CRect rect(0, 0, 20, 20);
    EXPECT_EQ(m_theme->OnFillOutlookPageButton(c.pdc(), rect, FALSE, TRUE, clrText), RGB(255, 255, 255));
    EXPECT_EQ(c.Color(10, 10), kAccent);
    m_theme->OnFillOutlookPageButton(c.pdc(), rect, TRUE, FALSE, clrText);
    EXPECT_EQ(c.Color(10, 10), (COLORREF)0x1B1B1B);
    EXPECT_EQ(clrText, (COLORREF)0xF1F1F1);

    // The tasks pane takes the menu background; group interiors are left alone.
    Canvas t(20, 20, kBlank);
    m_theme->OnFillTasksPaneBackground(t.pdc(), CRect(0, 0, 20, 20));
    EXPECT_EQ(t.Color(3, 3), (COLORREF)0x1B1B1B);
    Canvas g(20, 20, kBlank);
    m_theme->OnFillTasksGroupInterior(g.pdc(), CRect(0, 0, 20, 20));
    m_theme->OnDrawTasksGroupAreaBorder(g.pdc(), CRect(0, 0, 20, 20));
    m_theme->OnDrawOutlookBarFrame(g.pdc(), CRect(0, 0, 20, 20));
    EXPECT_EQ(g.Color(0, 0), kBlankColor);
    EXPECT_EQ(g.Color(10, 10), kBlankColor);

    // Toolbar edits: read-only (bit 0x40000) → disabled text on the bar face.
    CQVTPToolbarButton edit;
    COLORREF clrBk = 0;
    EXPECT_EQ(m_theme->GetToolbarEditColors(&edit, clrText, clrBk), (HBRUSH)m_theme->BrushEdit.GetSafeHandle());
    EXPECT_EQ(clrText, (COLORREF)0xF1F1F1);
    EXPECT_EQ(clrBk, m_theme->ColorEditBackground);
    edit.m_nStyle = 0x40000;
    EXPECT_EQ(m_theme->GetToolbarEditColors(&edit, clrText, clrBk), (HBRUSH)qvtpGlobalData.BrushBarFace.GetSafeHandle());
    EXPECT_EQ(clrText, (COLORREF)0x787878);
}

// A docking-caption gripper: a 5-pixel band around the vertical middle, two dots per 4 x 4
// cell (row 0 column 0 and row 2 column 2 of each cell, counted from the band's start).
TEST_F(VS2012Bars, GripperDots)
{
    const COLORREF dot = 0x5D5B5A;
    Canvas c(24, 10, kBlank);
    // 22 wide: cut to 21 (5 cells + 1), starting at x = 0.
    m_theme->OnDrawBarGripper(c.pdc(), CRect(0, 0, 22, 10), TRUE, NULL);
    // cy = 5: the band covers rows 3 to 7.
    EXPECT_EQ(c.Color(0, 2), kBlankColor);
    EXPECT_EQ(c.Color(0, 8), kBlankColor);
    EXPECT_EQ(c.Color(0, 3), dot);
    EXPECT_EQ(c.Color(1, 3), kDarkFace);
    EXPECT_EQ(c.Color(4, 3), dot);
    EXPECT_EQ(c.Color(2, 5), dot);
    EXPECT_EQ(c.Color(0, 5), kDarkFace);
    EXPECT_EQ(c.Color(0, 7), dot);
    EXPECT_EQ(c.Color(20, 3), dot);
    EXPECT_EQ(c.Color(21, 3), kBlankColor); // the odd pixel cut off
    // Too small: nothing.
    Canvas s(4, 4, kBlank);
    m_theme->OnDrawBarGripper(s.pdc(), CRect(0, 0, 1, 4), TRUE, NULL);
    EXPECT_EQ(s.Color(0, 1), kBlankColor);
}

// Only a checked button gets a frame outside style 2: the soft accent (style 1), the shadow
// when it is disabled; a hot unchecked one gets none.
TEST_F(VS2012Bars, ToolbarButtonBorders)
{
    struct
    {
        const char* name;
        UINT style;
        int state;
        COLORREF frame;
    } cases[] = {
        {"checked", 0x10000, 0, 0x995B00},
        {"checked and hot", 0x10000, 2, 0x995B00},
        {"checked, disabled", 0x50000, 0, 0x787878},
        {"hot", 0, 2, kBlankColor},
        {"pressed", 0, 1, kBlankColor},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        CQVTPToolbarButton button;
        button.m_nStyle = t.style;
        Canvas c(20, 20, kBlank);
        m_theme->OnDrawButtonBorder(c.pdc(), &button, CRect(0, 0, 20, 20), t.state);
        EXPECT_EQ(c.Color(0, 0), t.frame);
        EXPECT_EQ(c.Color(19, 10), t.frame);
        EXPECT_EQ(c.Color(10, 10), kBlankColor);
    }

    // Checked background: the left edge goes to 0; highlighted → accent with a white frame.
    Canvas c(20, 20, kBlank);
    EXPECT_EQ(m_theme->OnFillCheckedButtonBackground(c.pdc(), CRect(5, 0, 20, 20), TRUE), RGB(255, 255, 255));
    EXPECT_EQ(c.Color(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(c.Color(10, 10), kAccent);
    EXPECT_EQ(m_theme->OnFillCheckedButtonBackground(c.pdc(), CRect(5, 0, 20, 20), FALSE), (COLORREF)0xF1F1F1);
    EXPECT_EQ(c.Color(0, 0), (COLORREF)0x1B1B1B);
}

TEST_F(VS2012Bars, BarBackgrounds)
{
    struct
    {
        const char* name;
        CQVTPBaseControlBar* bar;
        COLORREF fill;
    } cases[] = {
        {"status bar (the accent)", new CQVTPStatusBar, kAccent},
        {"popup menu (the menu background)", new CQVTPPopupMenuBar, 0x1B1B1B},
        {"toolbar (the face)", new CQVTPToolBar, kDarkFace},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Canvas c(20, 20, kBlank);
        m_theme->OnFillBarBackground(c.pdc(), t.bar, CRect(0, 0, 20, 20), CRect(0, 0, 0, 0));
        EXPECT_EQ(c.Color(0, 0), t.fill);
        EXPECT_EQ(c.Color(19, 19), t.fill);
        delete t.bar;
    }
    // A bar on glass is filled black.
    CQVTPToolBar glass;
    glass.m_bOnGlass = TRUE;
    Canvas g(20, 20, kBlank);
    m_theme->OnFillBarBackground(g.pdc(), &glass, CRect(0, 0, 20, 20), CRect(0, 0, 0, 0));
    EXPECT_EQ(g.Color(5, 5), RGB(0, 0, 0));
}

TEST_F(VS2012Bars, RibbonToolboxAndBackstageBackgrounds)
{
    CQVTPRibbonStatusBar ribbonStatus;
    // The toolbox and its tasks-pane form, which the theme tells by class name.
    CQVTPToolBox toolbox;
    CQVTPToolBoxEx toolboxEx;
    CQVTPRibbonBar backstage;
    backstage.m_bBackstageMode = TRUE;
    FlatBackstageVS2012 flat;
    struct
    {
        const char* name;
        CQVTPVisualManagerVS2012* theme;
        CQVTPBaseControlBar* bar;
        COLORREF fill;
    } cases[] = {
        {"ribbon status bar: the accent", m_theme, &ribbonStatus, kAccent},
        {"toolbox: the control background", m_theme, &toolbox, m_theme->ControlBackColor},
        {"toolbox in tasks-pane form", m_theme, &toolboxEx, m_theme->ControlBackColor},
        {"backstage, not flat: the face", m_theme, &backstage, kDarkFace},
        {"backstage, flat: white", &flat, &backstage, RGB(255, 255, 255)},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Canvas c(20, 20, kBlank);
        t.theme->OnFillBarBackground(c.pdc(), t.bar, CRect(0, 0, 20, 20), CRect(0, 0, 0, 0));
        EXPECT_EQ(c.Color(0, 0), t.fill);
        EXPECT_EQ(c.Color(19, 19), t.fill);
    }
    EXPECT_NE(m_theme->ControlBackColor, kDarkFace); // the toolbox rows tell something

    // No separators on the ribbon status bar; a toolbar still gets one.
    Canvas sep(10, 20, kBlank);
    m_theme->OnDrawSeparator(sep.pdc(), &ribbonStatus, CRect(0, 0, 10, 20), FALSE);
    for (int x = 0; x < 10; x++)
        EXPECT_EQ(sep.Color(x, 10), kBlankColor) << x;
    CQVTPToolBar toolbar;
    Canvas sep2(10, 20, kBlank);
    m_theme->OnDrawSeparator(sep2.pdc(), &toolbar, CRect(0, 0, 10, 20), FALSE);
    int nDrawn = 0;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 10; x++)
            nDrawn += sep2.Color(x, y) != kBlankColor;
    EXPECT_GT(nDrawn, 0);
}

// The blue style frames a docked toolbar showing its customize button in 0xECE0DC, one pixel
// inside, when painted with the non-client area.
TEST_F(VS2012Bars, BlueStyleFramesDockedToolbarWithCustomizeButton)
{
    delete m_theme;
    VS2012::Style = 2;
    m_theme = new VS2012;
    const COLORREF kFrame = RGB(220, 224, 236);
    CQVTPDockBar dockBar;
    struct
    {
        const char* name;
        BOOL docked, customize, nonClient;
        BOOL framed;
    } cases[] = {
        {"docked with the button", TRUE, TRUE, TRUE, TRUE},
        {"client area only", TRUE, TRUE, FALSE, FALSE},
        {"no customize button", TRUE, FALSE, TRUE, FALSE},
        {"floating", FALSE, TRUE, TRUE, FALSE},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        CQVTPToolBar bar;
        bar.SetParentDockBar(t.docked ? &dockBar : NULL);
        bar.m_bHasCustomizeButton = t.customize;
        Canvas c(20, 20, kBlank);
        m_theme->OnFillBarBackground(c.pdc(), &bar, CRect(0, 0, 20, 20), CRect(0, 0, 0, 0), t.nonClient);
        const COLORREF clrFill = c.Color(10, 10);
        EXPECT_NE(clrFill, kFrame);
        EXPECT_EQ(c.Color(1, 1), t.framed ? kFrame : clrFill);
        EXPECT_EQ(c.Color(18, 10), t.framed ? kFrame : clrFill);
        EXPECT_EQ(c.Color(0, 0), clrFill);
        bar.SetParentDockBar(NULL);
    }
    CQVTPToolBar bar;
    bar.EnableCustomizeButton(TRUE, 0, CString());
    EXPECT_TRUE(bar.HasCustomizeButton());
}

TEST_F(VS2012Bars, ToolbarButtonTextAndMenuImageStates)
{
    struct
    {
        const char* name;
        UINT style;
        int state;
        COLORREF text;
    } cases[] = {
        {"normal", 0, 0, 0xF1F1F1},
        {"disabled", 0x40000, 0, 0x787878},
        {"pressed", 0, 1, 0xF1F1F1},
        {"pressed and checked", 0x10000, 1, 0xFFAA00},
        {"checked, not pressed", 0x10000, 0, 0xF1F1F1},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        CQVTPToolbarButton button;
        button.m_nStyle = t.style;
        EXPECT_EQ(m_theme->GetToolbarButtonTextColor(&button, t.state), t.text);
    }
    CQVTPToolbarMenuButton item;
    EXPECT_EQ(m_theme->GetMenuItemImageState(&item, FALSE), 3);
    item.m_nStyle = 0x40000;
    EXPECT_EQ(m_theme->GetMenuItemImageState(&item, FALSE), 2);

    // Light: a pressed button's text is the bar highlight.
    delete m_theme;
    VS2012::Style = 0;
    m_theme = new VS2012;
    CQVTPToolbarButton pressed;
    EXPECT_EQ(m_theme->GetToolbarButtonTextColor(&pressed, 1), RGB(255, 255, 255));
    item.m_nStyle = 0;
    EXPECT_EQ(m_theme->GetMenuItemImageState(&item, FALSE), 0);
}

// A toolbar placed as a dialog control is filled with the system button face, and every one of
// its buttons writes in the system colours on it, a plain command button as a menu button:
// in the dark style the bar text would be light on light.
TEST_F(VS2012Bars, ButtonsOfABarInADialogWriteInSystemColoursOnItsFace)
{
    CQVTPToolBar bar;
    bar.m_bIsDlgControl = TRUE;
    Canvas c(20, 20, kBlank);
    m_theme->OnFillBarBackground(c.pdc(), &bar, CRect(0, 0, 20, 20), CRect(0, 0, 0, 0));
    const COLORREF clrFace = c.Color(10, 10);
    EXPECT_EQ(clrFace, ::GetSysColor(COLOR_BTNFACE));

    CQVTPToolbarButton command;
    CQVTPToolbarMenuButton menu;
    struct
    {
        const char* name;
        CQVTPToolbarButton* button;
        UINT style;
        int index; // of the system colour
        double minContrast; // disabled: the system scheme's own pair, whatever it is
    } cases[] = {
        {"command", &command, 0, COLOR_BTNTEXT, 4.5},
        {"command, disabled", &command, 0x40000, COLOR_GRAYTEXT, 0},
        {"menu button", &menu, 0, COLOR_BTNTEXT, 4.5},
        {"menu button, disabled", &menu, 0x40000, COLOR_GRAYTEXT, 0},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        t.button->m_pWndParent = &bar;
        t.button->m_nStyle = t.style;
        const COLORREF clrText = m_theme->GetToolbarButtonTextColor(t.button, 0);
        EXPECT_EQ(clrText, ::GetSysColor(t.index));
        EXPECT_GE(contrast::Ratio(clrText, clrFace), t.minContrast);
        t.button->m_pWndParent = NULL;
    }
}
