// The VS2013 look: its colour table per style against the figures it is built from, the rows
// that ask IsDarkTheme, the first refresh inside the VS2012 constructor, and the painters
// that differ from VS2012 (combo border, menu button fill and border, tabs).
#include "theme_fixture.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManagerVS2013.h"
#include "canvas.h"

namespace
{
typedef CQVTPVisualManagerVS2012 VS2012;
typedef CQVTPVisualManagerVS2013 VS2013;
const DWORD kBlank = 0xFFFF00FF;
const COLORREF kBlankColor = RGB(255, 0, 255);

COLORREF BrushColor(CBrush& br)
{
    LOGBRUSH lb = {};
    if (br.GetSafeHandle() == NULL || !br.GetLogBrush(&lb))
        return (COLORREF)-2;
    return lb.lbColor;
}

// Opens the protected members the refresh writes.
class Probe : public VS2013
{
public:
    using VS2013::ColorBarGradientDark;
    using VS2013::ColorBarGradientLight;
    using VS2013::ColorCaptionGradientDark;
    using VS2013::ColorCaptionGradientLight;
    using VS2013::ColorHighlightDnGradientDark;
    using VS2013::ColorHighlightGradientLight;
    using VS2013::ColorHighlightMenuItem;
    using VS2013::ColorToolBarGradientDark;
    using VS2013::ColorToolBarGradientLight;
};

class VS2013Test : public ThemeTest
{
protected:
    Probe* Make(int nStyle)
    {
        delete m_theme;
        VS2012::Style = nStyle;
        m_theme = new Probe;
        m_theme->OnUpdateSystemColors();
        return m_theme;
    }
    void TearDown() override
    {
        delete m_theme;
        VS2012::Style = 0;
        VS2012::AccentChoice = 0;
        VS2012::AccentColor = RGB(0, 122, 204);
        ThemeTest::TearDown();
    }
    Probe* m_theme = nullptr;
};

class TestButton : public CQVTPToolbarMenuButton
{
public:
    TestButton(UINT nStyle, int iImage)
    {
        m_nStyle = nStyle;
        m_iImage = iImage;
    }
};

void MakeTabs(CQVTPBaseTabWnd& tabs, CQVTPBaseTabWnd::Location location)
{
    tabs.m_nStyleCode = 0;
    tabs.m_tabs.resize(3);
    tabs.m_nTabsHeight = 24;
    tabs.m_rectTabs = CRect(0, 0, 150, 24);
    tabs.m_nActiveTab = 0;
    tabs.m_location = location;
}
} // namespace

TEST_F(VS2013Test, BarColoursChangeOnlyTheThreeCells)
{
    struct
    {
        int style;
        COLORREF face, hilite, light;
    } cases[] = {
        {0, RGB(239, 239, 242), RGB(255, 255, 255), RGB(254, 254, 254)},
        {1, RGB(45, 45, 48), RGB(104, 104, 104), RGB(70, 70, 75)},
        {2, RGB(214, 219, 233), RGB(252, 252, 252), RGB(220, 224, 236)},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.style);
        Make(t.style);
        EXPECT_EQ(qvtpGlobalData.ColorBarFace, t.face);
        EXPECT_EQ(qvtpGlobalData.ColorBarHilite, t.hilite);
        EXPECT_EQ(qvtpGlobalData.ColorBarLight, t.light);
    }
}

TEST_F(VS2013Test, LightStyleHotFillIsTheSoftBlueNotTheBarLight)
{
    Probe* p = Make(0);
    const COLORREF hot = RGB(201, 222, 245); // 0xF5DEC9
    EXPECT_EQ(p->ColorHighlight, hot);
    EXPECT_EQ(p->ColorHighlightMenuItem, hot);
    EXPECT_EQ(p->ColorMenuItemBorder, hot) << "the hot border follows the new hot fill";
    EXPECT_EQ(p->ColorBarGradientDark, hot);
    EXPECT_EQ(p->ColorBarGradientLight, hot);
    EXPECT_EQ(p->DropButtonHotColor, hot);
    EXPECT_EQ(p->ColorMenuLight, RGB(246, 246, 246));
    EXPECT_EQ(BrushColor(p->BrushHighlight), hot);
    EXPECT_EQ(BrushColor(p->BrushMenuLight), RGB(246, 246, 246));
    // Not derived again: the caption-button hot colour keeps the VS2012 hot fill (bar light).
    EXPECT_EQ(p->CaptionButtonHotColor, RGB(254, 254, 254));
    // The pressed fill is the accent (red channel 0): white pressed text.
    EXPECT_EQ(p->PressedTextColor, RGB(255, 255, 255));

    // Another accent choice: SetColorLightness(A, 0.9) of the brown 160, 80, 0 (hue 30 degrees,
    // full saturation): lightness 0.9 gives 255, 229.5, 204.
    VS2012::AccentChoice = 1;
    p = Make(0);
    EXPECT_NEAR(GetRValue(p->ColorHighlight), 255, 1);
    EXPECT_NEAR(GetGValue(p->ColorHighlight), 229, 1);
    EXPECT_NEAR(GetBValue(p->ColorHighlight), 204, 1);
}

TEST_F(VS2013Test, DarkStyleKeepsTheMenuAndTakesTheNewBarLightInTheDarkRows)
{
    Probe* p = Make(1);
    EXPECT_EQ(p->ColorMenuLight, RGB(27, 27, 27)) << "as VS2012";
    // Rows that ask IsDarkTheme: the area colour is the (VS2013) bar light, the menu
    // selection the soft accent (ScaleColor(0xCC7A00, 75) = 0x995B00).
    EXPECT_TRUE(p->IsDarkTheme());
    EXPECT_EQ(p->AreaColor, RGB(70, 70, 75));
    EXPECT_EQ(BrushColor(p->BarShadowBrush), RGB(70, 70, 75));
    EXPECT_EQ(p->MenuSelectionColor, (COLORREF)0x995B00);
    EXPECT_EQ(p->MenuSelectionColorLight, RGB(70, 70, 75));
    EXPECT_EQ(p->MenuSelectionTextColor, RGB(218, 218, 218));
    EXPECT_EQ(p->DropButtonHotColor, RGB(45, 45, 48)) << "face, as VS2012";
    EXPECT_EQ(p->PressedTextColor, RGB(241, 241, 241)) << "text";
    // Gripper dots: Style equals IsDarkTheme's answer (1).
    EXPECT_EQ(p->ColorGripperDot, RGB(90, 91, 93));
}

TEST_F(VS2013Test, BlueStyleTakesItsOwnHighlightFamily)
{
    Probe* p = Make(2);
    const COLORREF tabArea = RGB(77, 96, 130);
    EXPECT_EQ(p->DisabledTextColor, RGB(128, 128, 128));
    EXPECT_EQ(p->ColorHighlight, RGB(253, 244, 191));
    EXPECT_EQ(p->ColorHighlightChecked, RGB(253, 244, 191));
    EXPECT_EQ(p->ColorHighlightPressed, RGB(255, 242, 157));
    EXPECT_EQ(p->ColorHighlightMenuItem, RGB(253, 244, 191));
    EXPECT_EQ(p->ColorHighlightGradientLight, RGB(253, 244, 191));
    EXPECT_EQ(p->ColorHighlightDnGradientDark, RGB(255, 242, 157));
    EXPECT_EQ(p->ColorMenuLight, RGB(234, 240, 255));
    EXPECT_EQ(p->ColorLightFace, RGB(234, 240, 255));
    EXPECT_EQ(p->ColorPopupMenuGradientLight, RGB(242, 244, 254));
    EXPECT_EQ(p->ColorDockingCaptionActiveDark, RGB(255, 242, 157));
    EXPECT_EQ(p->ColorDockingCaptionActiveLower, RGB(255, 242, 157));
    EXPECT_EQ(p->ControlBackColor, RGB(252, 252, 252)) << "the VS2013 bar highlight";
    EXPECT_EQ(p->ColorCaptionGradientDark, tabArea);
    EXPECT_EQ(p->ColorCaptionGradientLight, tabArea);
    EXPECT_EQ(p->ColorBarGradientDark, tabArea);
    EXPECT_EQ(p->ColorToolBarGradientDark, RGB(207, 214, 229));
    EXPECT_EQ(p->ColorToolBarGradientLight, RGB(207, 214, 229));
    EXPECT_EQ(p->ActiveAutoHideButtonColor, (COLORREF)0xCC7A00);
    EXPECT_EQ(p->AutoHideButtonColor, tabArea);
    EXPECT_EQ(p->DropButtonHotColor, RGB(253, 244, 191));
    EXPECT_EQ(p->ColorMenuItemBorder, RGB(229, 195, 101)) << "the blue hot border stays";
    // 255, 242, 157 has no channel at 0x80 or less: pressed text is the bar text.
    EXPECT_EQ(p->PressedTextColor, RGB(27, 41, 62));
    // Brushes from the new values; the style-2 menu brush from the menu face.
    EXPECT_EQ(BrushColor(p->BrushHighlightPressed), RGB(255, 242, 157));
    EXPECT_EQ(BrushColor(p->BrushMenuLight), RGB(242, 244, 254));
    EXPECT_EQ(BrushColor(p->ControlBackBrush), RGB(252, 252, 252));
}

TEST_F(VS2013Test, FirstRefreshInsideTheVS2012ConstructorGivesVS2012Colours)
{
    VS2012::Style = 0;
    Probe* p = new Probe;
    EXPECT_EQ(p->ColorHighlight, RGB(254, 254, 254)) << "VS2012: the bar light";
    EXPECT_EQ(p->ColorMenuLight, RGB(231, 232, 236));
    // Installing it refreshes it as a VS2013 object.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2013));
    CQVTPVisualManager* pInstalled = CQVTPVisualManager::GetInstance();
    ASSERT_TRUE(pInstalled->IsKindOf(RUNTIME_CLASS(CQVTPVisualManagerVS2013)));
    EXPECT_EQ(static_cast<Probe*>(pInstalled)->ColorHighlight, RGB(201, 222, 245));
    delete p;
}

TEST_F(VS2013Test, LowColourStopsAfterTheVS2010Refresh)
{
    Probe* p = Make(1);
    // The constructor reads the screen depth again: lower it afterwards.
    qvtpGlobalData.BitsPerPixel = 8;
    p->OnUpdateSystemColors();
    EXPECT_NE(qvtpGlobalData.ColorBarLight, RGB(70, 70, 75));
    EXPECT_NE(qvtpGlobalData.ColorBarFace, RGB(45, 45, 48));
    // The combo border then is the VS2012 (and below) answer, not the flat frame.
    Canvas c(20, 20, kBlank);
    p->OnDrawComboBorder(c.pdc(), CRect(0, 0, 20, 20), FALSE, FALSE, TRUE, NULL);
    EXPECT_NE(c.Color(0, 0), p->StrongAccentColor);
}

TEST_F(VS2013Test, ComboBorderFlatOnlyInTheLightStyle)
{
    struct
    {
        BOOL disabled, hot;
        COLORREF frame;
    } cases[] = {
        {TRUE, FALSE, RGB(204, 206, 219)}, // shadow
        {FALSE, TRUE, 0x995B00},           // StrongAccentColor: ScaleColor(0xCC7A00, 75)
        {FALSE, FALSE, 0},                 // the combo border, filled in below
    };
    Probe* p = Make(0);
    cases[2].frame = p->ColorComboBorder;
    for (const auto& t : cases)
    {
        Canvas c(20, 20, kBlank);
        p->OnDrawComboBorder(c.pdc(), CRect(0, 0, 20, 20), t.disabled, FALSE, t.hot, NULL);
        EXPECT_EQ(c.Color(0, 0), t.frame);
        EXPECT_EQ(c.Color(19, 19), t.frame);
        EXPECT_EQ(c.Color(10, 10), kBlankColor) << "frame only";
    }
}

TEST_F(VS2013Test, MenuButtonInteriorAndBorderOnlyForCheckedButtons)
{
    struct
    {
        int style;
        UINT nStyle;
        int image;
        int state;
        COLORREF inner; // kBlankColor: nothing drawn
    } cases[] = {
        {0, 0x10000, -1, 0, RGB(239, 239, 242)},             // checked, no image: face one inside
        {0, 0x10000, -1, 2, kBlankColor},                    // highlighted outside style 1: nothing
        {0, 0, -1, 0, kBlankColor},                          // not checked
        {0, 0x10000 | 0x40000, -1, 0, kBlankColor},          // disabled
        {1, 0x10000, -1, 0, RGB(45, 45, 48)},                // dark face
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(testing::Message() << t.style << " " << std::hex << t.nStyle << " " << t.state);
        Probe* p = Make(t.style);
        TestButton button(t.nStyle, t.image);
        Canvas c(24, 24, kBlank);
        p->OnFillMenuButtonInterior(c.pdc(), &button, CRect(0, 0, 24, 24), t.state);
        EXPECT_EQ(c.Color(12, 12), t.inner);
        EXPECT_EQ(c.Color(1, 1), t.inner);
        EXPECT_EQ(c.Color(0, 0), kBlankColor) << "one pixel inside";
    }
    // Style 1, highlighted: LightenColor(hot fill, 0.1), lighter than the hot fill itself.
    Probe* p = Make(1);
    TestButton button(0x10000, -1);
    Canvas c(24, 24, kBlank);
    p->OnFillMenuButtonInterior(c.pdc(), &button, CRect(0, 0, 24, 24), 2);
    EXPECT_GT(GetRValue(c.Color(12, 12)), GetRValue(p->ColorHighlight));
    // A checked item without an image gets no border.
    Canvas b(24, 24, kBlank);
    p->OnDrawMenuItemButtonBorder(b.pdc(), &button, CRect(0, 0, 24, 24), 0);
    p->OnDrawMenuItemButtonBorder(b.pdc(), NULL, CRect(0, 0, 24, 24), 0);
    for (int i = 0; i < 24; i++)
        EXPECT_EQ(b.Color(i, 0), kBlankColor);
}

TEST_F(VS2013Test, ClassicTabsActiveHotAndColouredBand)
{
    Probe* p = Make(0);
    CQVTPBaseTabWnd tabs;
    MakeTabs(tabs, CQVTPBaseTabWnd::LOCATION_TOP);
    tabs.m_iHighlighted = 1;
    tabs.m_tabs[2].clrBack = RGB(200, 30, 30);
    Canvas c(150, 26, kBlank);
    // Active tab 0..50, rows 1..24: grows one row at the bottom, filled with the control
    // background; outline in shadow on left, top and right.
    p->OnDrawTab(c.pdc(), CRect(0, 1, 50, 24), 0, TRUE, &tabs);
    EXPECT_EQ(c.Color(25, 12), p->ControlBackColor);
    EXPECT_EQ(c.Color(25, 24), p->ControlBackColor) << "one row more towards the pages";
    EXPECT_EQ(c.Color(0, 12), RGB(204, 206, 219));
    EXPECT_EQ(c.Color(25, 1), RGB(204, 206, 219));
    EXPECT_EQ(c.Color(49, 12), RGB(204, 206, 219));
    EXPECT_EQ(c.Color(25, 0), kBlankColor);
    // Hot tab: one pixel inside, the hot brush.
    p->OnDrawTab(c.pdc(), CRect(50, 1, 100, 24), 1, FALSE, &tabs);
    EXPECT_EQ(c.Color(75, 12), RGB(201, 222, 245));
    EXPECT_EQ(c.Color(50, 12), kBlankColor);
    // A tab of its own colour: a band of max(23 / 6, 3) = 3 rows on the top edge (pages
    // below), narrowed by two pixels each side for an inactive tab.
    p->OnDrawTab(c.pdc(), CRect(100, 1, 150, 24), 2, FALSE, &tabs);
    EXPECT_EQ(c.Color(125, 1), RGB(200, 30, 30));
    EXPECT_EQ(c.Color(125, 3), RGB(200, 30, 30));
    EXPECT_EQ(c.Color(125, 4), kBlankColor);
    EXPECT_EQ(c.Color(102, 2), RGB(200, 30, 30));
    EXPECT_EQ(c.Color(101, 2), kBlankColor);
}

TEST_F(VS2013Test, BlueStyleTabsAreaIsTheTabAreaColourAndHotTabDarker)
{
    Probe* p = Make(2);
    CQVTPBaseTabWnd tabs;
    MakeTabs(tabs, CQVTPBaseTabWnd::LOCATION_BOTTOM);
    tabs.m_iHighlighted = 1;
    Canvas c(150, 26, kBlank);
    p->OnEraseTabsArea(c.pdc(), CRect(0, 0, 150, 26), &tabs);
    EXPECT_EQ(c.Color(5, 5), RGB(77, 96, 130));
    EXPECT_EQ(c.Color(145, 20), RGB(77, 96, 130));
    // Hot tab: DarkenColor(tab-area colour, 0.1) is darker than the area.
    p->OnDrawTab(c.pdc(), CRect(50, 0, 100, 24), 1, FALSE, &tabs);
    const COLORREF hot = c.Color(75, 12);
    EXPECT_LT(GetBValue(hot), 130);
    EXPECT_GT(GetBValue(hot), 100);
    // Active with the pages above (tabs at the bottom): grows one row upwards, outline open
    // at the top.
    Canvas a(60, 30, kBlank);
    p->OnDrawTab(a.pdc(), CRect(0, 2, 50, 26), 0, TRUE, &tabs);
    EXPECT_EQ(a.Color(25, 1), RGB(252, 252, 252)) << "grown upwards, control background";
    EXPECT_EQ(a.Color(25, 25), RGB(190, 195, 203)) << "outline along the bottom, in shadow";
}
