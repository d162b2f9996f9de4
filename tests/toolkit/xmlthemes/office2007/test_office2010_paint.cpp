// The Office 2010 look's own painting over its generated blue style: the application and
// backstage buttons recoloured into the application-button colour, the tiled separators of menus
// and backstage pages, the ribbon's tabs, panels, minimize and split buttons, caption bars, and
// the Office 2007 drawing whenever the style is not in force.
#include "styles_fixture.h"

#include "QVTPButton.h"
#include "QVTPCaptionBar.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonPanel.h"
#include "QVTPStatic.h"

#include <cstdlib>
#include <functional>

namespace {

const COLORREF kBack = RGB(1, 2, 3);
// The generated blue Office 2010 palette (make_styles.py): frame border, text and the menu's
// second separator colour.
const COLORREF kBlueBorder = RGB(132, 157, 189);
const COLORREF kBlueText = RGB(30, 57, 91);
const COLORREF kBlueSeparator2 = RGB(255, 255, 255);

bool Near(COLORREF a, COLORREF b)
{
    return abs(GetRValue(a) - GetRValue(b)) <= 1 && abs(GetGValue(a) - GetGValue(b)) <= 1 &&
           abs(GetBValue(a) - GetBValue(b)) <= 1;
}

std::string Hex(COLORREF c)
{
    char buf[16];
    snprintf(buf, sizeof(buf), "(%d, %d, %d)", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

} // namespace

class Office2010PaintTest : public StylesTest
{
protected:
    static int Code(const wchar_t* name) { return CodeOf(kStyleCodes_office2010, name); }
};

// The frame border of the blue button pictures, (132, 157, 189), moved by the hue, saturation
// and lightness steps from the reference blue (0, 0, 192) to the button colour, worked by hand:
// the pixel is H 213.7 deg, L 0.629, S 0.302. Red (H 0, L 0.376, S 1) turns it to H 333.7 deg at
// the same L and S; green (H 120, L 0.251) to H 93.7 deg and L 0.504; violet (H 300) has a hue
// past the middle, so the pixel keeps its lightness: H 273.7 deg.
TEST_F(Office2010PaintTest, ApplicationAndBackstageButtonsTakeTheButtonColour)
{
    CQVTPVisualManager2010* p = Install2010(0);
    ASSERT_TRUE(p->StyleLoaded);
    CQVTPRibbonButton appButton;
    appButton.m_rect = CRect(0, 0, 38, 38); // the picture's own size: one pixel per pixel
    CQVTPRibbonButton commandButton;
    commandButton.m_rect = CRect(0, 0, 40, 24);
    commandButton.SetDefaultItemMode(TRUE);
    commandButton.m_bIsHighlighted = TRUE; // state 0, highlighted text

    // Without a colour: the style's pictures as they are.
    {
        Surface a(40, 40), b(40, 40);
        p->OnDrawRibbonApplicationButton(a.DC(), &appButton);
        EXPECT_EQ(a.At(0, 0), kBlueBorder);
        EXPECT_EQ(CodeIn(a.At(19, 19)), Code(L"RB_BTN_MAIN"));
        EXPECT_EQ(p->OnFillRibbonButton(b.DC(), &commandButton), p->ColorBackstageTextHighlighted);
        EXPECT_EQ(b.At(0, 0), kBlueBorder);
        EXPECT_TRUE(p->CtrlRibbonBtnMainColored.GetImages().GetImageWell() == NULL);
    }

    const struct
    {
        const char* name;
        COLORREF button, border;
    } rows[] = {
        {"red", RGB(192, 0, 0), RGB(189, 132, 157)},
        {"green", RGB(0, 128, 0), RGB(124, 167, 90)},
        {"violet, lightness kept", RGB(128, 0, 128), RGB(164, 132, 189)},
    };
    for (const auto& r : rows)
    {
        p->SetRibbonMainButtonMode(r.button);
        EXPECT_TRUE(p->CtrlRibbonBtnMainColored.GetImages().GetImageWell() == NULL) << r.name;
        EXPECT_TRUE(p->CtrlBackstageBtnNormalColored.GetImages().GetImageWell() == NULL) << r.name;

        Surface a(40, 40);
        p->OnDrawRibbonApplicationButton(a.DC(), &appButton);
        EXPECT_TRUE(Near(a.At(0, 0), r.border)) << r.name << ": " << Hex(a.At(0, 0));
        // The first paint built the copy; the next one draws the same copy.
        const HBITMAP hBuilt = p->CtrlRibbonBtnMainColored.GetImages().GetImageWell();
        EXPECT_TRUE(hBuilt != NULL) << r.name;
        Surface again(40, 40);
        p->OnDrawRibbonApplicationButton(again.DC(), &appButton);
        EXPECT_EQ(p->CtrlRibbonBtnMainColored.GetImages().GetImageWell(), hBuilt) << r.name;
        EXPECT_TRUE(a.Bytes() == again.Bytes()) << r.name;

        Surface b(40, 40);
        p->OnFillRibbonButton(b.DC(), &commandButton);
        EXPECT_TRUE(Near(b.At(0, 0), r.border)) << r.name << ": " << Hex(b.At(0, 0));
    }
    // Back to no colour: the pictures as they are again.
    p->SetRibbonMainButtonMode((COLORREF)-1);
    Surface a(40, 40);
    p->OnDrawRibbonApplicationButton(a.DC(), &appButton);
    EXPECT_EQ(a.At(0, 0), kBlueBorder);
}

// The backstage command buttons: state and text colour by the button's flags; a view button
// (one with a default sub-item) that is checked shows the view picture and its icon.
TEST_F(Office2010PaintTest, BackstageCommandAndViewButtons)
{
    CQVTPVisualManager2010* p = Install2010(0);
    const struct
    {
        const char* name;
        BOOL disabled, focused, pressed, hot;
        int state; // -1: nothing drawn
        COLORREF CQVTPVisualManager2010::*text;
    } rows[] = {
        {"resting", FALSE, FALSE, FALSE, FALSE, -1, &CQVTPVisualManager2010::ColorBackstageText},
        {"hot", FALSE, FALSE, FALSE, TRUE, 0, &CQVTPVisualManager2010::ColorBackstageTextHighlighted},
        {"pressed", FALSE, FALSE, TRUE, TRUE, 1, &CQVTPVisualManager2010::ColorBackstageTextActive},
        {"disabled", TRUE, FALSE, FALSE, TRUE, -1, &CQVTPVisualManager2010::ColorBackstageTextDisabled},
        {"disabled, focused", TRUE, TRUE, FALSE, FALSE, 2, &CQVTPVisualManager2010::ColorBackstageTextDisabled},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonButton button;
        button.m_rect = CRect(2, 2, 42, 26);
        button.SetDefaultItemMode(TRUE);
        button.m_bIsDisabled = r.disabled;
        button.m_bIsFocused = r.focused;
        button.m_bIsPressed = r.pressed;
        button.m_bIsHighlighted = r.hot;
        Surface s(50, 30);
        EXPECT_EQ(p->OnFillRibbonButton(s.DC(), &button), p->*r.text) << r.name;
        if (r.state < 0)
            EXPECT_EQ(s.At(22, 14), kBack) << r.name;
        else
        {
            EXPECT_EQ(CodeIn(s.At(22, 14)), Code(L"RB_BS_BTN_NORMAL")) << r.name;
            EXPECT_EQ(StateIn(s.At(22, 14)), r.state) << r.name;
        }
    }

    // A checked view button: the view picture in state 1, the view icon at the right end.
    CQVTPRibbonButton view;
    view.m_rect = CRect(2, 2, 42, 42);
    view.SetDefaultItemMode(TRUE);
    view.AddSubItem(new CQVTPRibbonButton(1, _T("Page")));
    view.m_nChecked = 1;
    ASSERT_TRUE(view.GetDefaultSubItem() != NULL);
    Surface s(50, 50);
    EXPECT_EQ(p->OnFillRibbonButton(s.DC(), &view), p->ColorBackstageTextActive);
    EXPECT_EQ(CodeIn(s.At(14, 22)), Code(L"RB_BS_BTN_VIEW"));
    EXPECT_EQ(StateIn(s.At(14, 22)), 1);
    // The 8 x 16 icon, right-aligned and centred: its middle pixel at (42 - 8 + 3, 14 + 7).
    EXPECT_EQ(CodeIn(s.At(37, 21)), Code(L"RB_BS_BTN_VIEW_ICON"));
}

// The separator strip is 8 x 1 pixels: the text colour with the code colour at x = 3. Tiled from
// the left, every full cell shows the code pixel at its fourth column; a last narrower cell is
// the strip's start, cut off. A rectangle without width paints no tile, and a strip whose image
// width is 0 ends at once instead of dividing by it.
TEST_F(Office2010PaintTest, SeparatorsTileTheBackstageStrip)
{
    CQVTPVisualManager2010* p = Install2010(0);
    ASSERT_EQ(p->ImagesBackstageSeparatorHorz.GetImageSize(), CSize(8, 1));
    const int nCode = Code(L"RB_BS_SEP_H");
    const struct
    {
        const char* name;
        int width, imageWidth;
    } rows[] = {
        {"two whole cells", 16, 8}, {"narrower than one image", 5, 8}, {"two cells and 3 pixels", 19, 8},
        {"no width", 0, 8},         {"negative width", -4, 8},          {"an image of width 0", 16, 0},
    };
    // The menu separator: a band of the separator colour with the strip along row top + h/2 - 1;
    // the backstage static's line: the strip along its middle row.
    const struct
    {
        const char* name;
        int lineY;
        bool band;
        std::function<void(CQVTPVisualManager2010*, CDC*, const CRect&)> paint;
    } painters[] = {
        {"menu separator", 2 + 3 - 1, true,
         [](CQVTPVisualManager2010* v, CDC* dc, const CRect& r) { v->DrawImageSeparator(dc, r, TRUE); }},
        {"backstage line", 2 + 3, false,
         [](CQVTPVisualManager2010* v, CDC* dc, const CRect& r) {
             CQVTPStatic line;
             line.m_bBackstageMode = TRUE;
             v->OnDrawListBoxFrame(dc, &line, r, TRUE);
         }},
    };
    for (const auto& painter : painters)
    {
        for (const auto& r : rows)
        {
            p->ImagesBackstageSeparatorHorz.SetImageSize(CSize(r.imageWidth, 1));
            Surface s(40, 12);
            painter.paint(p, s.DC(), CRect(4, 2, 4 + r.width, 8));
            const int nTiled = r.imageWidth > 0 && r.width > 0 ? r.width : 0;
            for (int x = 0; x < 40; x++)
            {
                const COLORREF clr = s.At(x, painter.lineY);
                const int dx = x - 4;
                if (dx >= 0 && dx < nTiled && dx % 8 == 3)
                    EXPECT_EQ(CodeIn(clr), nCode) << painter.name << ", " << r.name << ", x " << x;
                else if (dx >= 0 && dx < nTiled)
                    EXPECT_EQ(clr, kBlueText) << painter.name << ", " << r.name << ", x " << x;
                else if (painter.band && dx >= 0 && dx < r.width)
                    EXPECT_EQ(clr, kBlueSeparator2) << painter.name << ", " << r.name << ", x " << x;
                else
                    EXPECT_EQ(clr, kBack) << painter.name << ", " << r.name << ", x " << x;
            }
            // The band above the line has the separator colour only, where there is width.
            if (painter.band)
                EXPECT_EQ(s.At(6, 2), r.width > 2 ? kBlueSeparator2 : kBack) << r.name;
            else
                EXPECT_EQ(s.At(6, 2), kBack) << r.name;
        }
        p->ImagesBackstageSeparatorHorz.SetImageSize(CSize(8, 1));
    }
}

// Vertical, or outside a backstage page, the separators are the Office 2007 pair of lines.
TEST_F(Office2010PaintTest, SeparatorsKeepTheTwoLinesElsewhere)
{
    CQVTPVisualManager2010* p = Install2010(0);
    Surface a(30, 30), b(30, 30);
    p->DrawImageSeparator(a.DC(), CRect(10, 2, 12, 28), FALSE);
    p->DrawFramedRectDefault(b.DC(), CRect(10, 2, 12, 28), FALSE);
    EXPECT_TRUE(a.Bytes() == b.Bytes());

    CQVTPStatic plain; // not on a backstage page
    Surface c(30, 30), d(30, 30);
    p->OnDrawListBoxFrame(c.DC(), &plain, CRect(2, 10, 28, 12), TRUE);
    CPen penDark(PS_SOLID, 0, qvtpGlobalData.ColorBarShadow), penLight(PS_SOLID, 0, qvtpGlobalData.ColorBarLight);
    p->DrawFramedRect(d.DC(), CRect(2, 10, 28, 12), penDark, penLight, TRUE);
    EXPECT_TRUE(c.Bytes() == d.Bytes());
    EXPECT_NE(c.At(5, 10), kBack);
}

// A vertical backstage line: the vertical strip (1 x 8) centred across and stretched down the
// middle column.
TEST_F(Office2010PaintTest, VerticalBackstageLineStretchesItsStrip)
{
    CQVTPVisualManager2010* p = Install2010(0);
    CQVTPStatic line;
    line.m_bBackstageMode = TRUE;
    Surface s(20, 40);
    p->OnDrawListBoxFrame(s.DC(), &line, CRect(4, 2, 10, 34), FALSE);
    for (int y = 2; y < 34; y++)
        EXPECT_NE(s.At(7, y), kBack) << y;
    EXPECT_EQ(s.At(6, 10), kBack);
    EXPECT_EQ(s.At(8, 10), kBack);
    EXPECT_EQ(s.At(7, 1), kBack);
    EXPECT_EQ(s.At(7, 34), kBack);
}

// A context tab selected in a ribbon that is not minimised gets its colour's glow, centred on the
// tab's top edge, before the tab; minimised, or not selected, it has none.
TEST_F(Office2010PaintTest, ContextTabGlowOnlyWhenSelectedAndNotMinimised)
{
    CQVTPVisualManager2010* p = Install2010(0);
    const struct
    {
        const char* name;
        BOOL active, minimized;
        bool glow;
    } rows[] = {{"selected", TRUE, FALSE, true}, {"minimised", TRUE, TRUE, false}, {"not selected", FALSE, FALSE, false}};
    for (const auto& r : rows)
    {
        CQVTPRibbonBar bar;
        bar.m_dwHideFlags = r.minimized ? CQVTPRibbonBar::HideMinimized : 0;
        CQVTPRibbonCategory category;
        category.m_pParentRibbonBar = &bar;
        category.m_nColorIndex = 3; // yellow
        CQVTPRibbonTab& tab = category.m_Tab;
        tab.SetParentCategory(&category);
        tab.SetParentRibbonBar(&bar);
        tab.m_rect = CRect(10, 20, 90, 42); // 80 wide, the glow 40 x 12
        Surface s(100, 50);
        p->OnDrawRibbonCategoryTab(s.DC(), &tab, r.active);
        // The glow covers x 30..69 and y 14..25 (its code colour from y 16 on); the tab covers
        // y 20..42.
        const COLORREF clrGlow = s.At(50, 19);
        if (r.glow)
            EXPECT_EQ(CodeIn(clrGlow), Code(L"RB_CTX_Y_CAT_TAB_GLOW")) << r.name;
        else
            EXPECT_EQ(clrGlow, kBack) << r.name;
        EXPECT_EQ(s.At(29, 19), kBack) << r.name;
        EXPECT_EQ(s.At(70, 19), kBack) << r.name;
        if (r.active && !r.minimized)
        {
            EXPECT_EQ(CodeIn(s.At(50, 32)), Code(L"RB_CTX_Y_CAT_TAB")) << r.name;
            EXPECT_EQ(StateIn(s.At(50, 32)), 1) << r.name;
        }
        else
            EXPECT_EQ(s.At(50, 32), kBack) << r.name; // an inactive, resting tab draws no picture
    }
}

// The bar with its active category open to the test.
class ActiveCategoryBar : public CQVTPRibbonBar
{
public:
    using CQVTPRibbonBar::m_pActiveCategory;
};

// The ribbon keeps no separator edge for context captions, so the look reads it as never set: a
// yellow context caption over a bar with an active category gets its colour band, and no pixel
// of the category below carries the style's context separator picture.
TEST_F(Office2010PaintTest, ContextCaptionSeparatorReadAsNeverSet)
{
    CQVTPVisualManager2010* p = Install2010(0);
    ASSERT_TRUE(p->RibbonContextSet2010[2].CtrlCategorySeparator.GetImages().GetImageWell() != NULL);
    ActiveCategoryBar bar;
    CQVTPRibbonCategory active;
    active.SetRect(CRect(0, 24, 100, 80));
    bar.m_pActiveCategory = &active;
    CQVTPRibbonCategory category;
    category.m_pParentRibbonBar = &bar;
    category.m_nColorIndex = 3; // yellow
    category.GetContextCaption().m_rect = CRect(10, 0, 90, 24);
    Surface s(100, 80);
    p->OnDrawRibbonContextCategory(s.DC(), &category);
    EXPECT_EQ(CodeIn(s.At(50, 12)), Code(L"RB_CTX_Y_CAT_CAPTION"));
    int nTouched = 0;
    for (int y = 24; y < 80; y++)
        for (int x = 0; x < 100; x++)
            nTouched += s.At(x, y) != kBack;
    EXPECT_EQ(nTouched, 0);
    bar.m_pActiveCategory = NULL;
}

// The minimize button: the icon centred, image 1 once minimised, half transparent when disabled;
// its size is the icon's, 4 pixels wider.
TEST_F(Office2010PaintTest, MinimizeButtonIconAndSize)
{
    CQVTPVisualManager2010* p = Install2010(0);
    CSize size(0, 0);
    EXPECT_EQ(p->GetRibbonMinimizeButtonSize(size), CSize(9 + 4, 9));
    const int nCode = Code(L"RB_BTN_MINIMIZE_ICON");
    const struct
    {
        const char* name;
        BOOL minimized, disabled;
        int image;
        int alpha;
    } rows[] = {{"shown", FALSE, FALSE, 0, 255}, {"minimised", TRUE, FALSE, 1, 255}, {"disabled", FALSE, TRUE, 0, 128}};
    for (const auto& r : rows)
    {
        CQVTPRibbonMinimizeButton button;
        // The 9 x 9 icon at (6, 5): its middle (the code pixel) at (10, 9), its text-coloured
        // square from (8, 7).
        button.m_rect = CRect(0, 0, 21, 19);
        button.m_bIsDisabled = r.disabled;
        Surface s(21, 19, RGB(0, 0, 0));
        p->OnDrawRibbonMinimizeButton(s.DC(), &button, r.minimized);
        const COLORREF clr = s.At(10, 9);
        if (r.alpha == 255)
        {
            EXPECT_EQ(CodeIn(clr), nCode) << r.name;
            EXPECT_EQ(StateIn(clr), r.image) << r.name;
            EXPECT_EQ(s.At(8, 7), kBlueText) << r.name;
        }
        else
        {
            // Half of the text colour over black.
            EXPECT_TRUE(Near(s.At(8, 7), RGB(GetRValue(kBlueText) * 128 / 255, GetGValue(kBlueText) * 128 / 255,
                                             GetBValue(kBlueText) * 128 / 255)))
                << Hex(s.At(8, 7));
        }
        EXPECT_EQ(s.At(5, 7), RGB(0, 0, 0)) << r.name; // left of the icon
    }
}

// Split buttons: a disabled one with neither part hot draws nothing; with its menu part hot the
// states (4, 0), or (5, 2) when dropped down. In a group, whatever its position, the first
// group's command part and the last group's menu part.
// A collapsed panel's button with a menu part, hot on its command part. Our elements have no
// alternate-look flag (never set), and the popup-copy mark is not it: a copy made for a panel
// popup keeps the collapsed-panel picture; only a menu copy is drawn as a split button.
TEST_F(Office2010PaintTest, OnlyAMenuCopyOfACollapsedPanelButtonIsASplitButton)
{
    CQVTPVisualManager2010* p = Install2010(0);
    const struct
    {
        const char* name;
        BOOL menuCopy, popupCopy;
        const wchar_t* image;
        int state;
    } rows[] = {
        {"the panel's own", FALSE, FALSE, L"RB_BTN_DEF", 1},
        {"panel popup copy", FALSE, TRUE, L"RB_BTN_DEF", 1},
        {"menu copy", TRUE, FALSE, L"RB_BTN_MENU_H_C", 0},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonButton button;
        button.m_bIsCollapsedPanelButton = TRUE;
        button.m_bIsMenuCopy = r.menuCopy;
        button.m_bIsPanelPopupCopy = r.popupCopy;
        button.m_rect = CRect(0, 0, 56, 70);
        button.m_rectCommand = CRect(0, 0, 40, 70);
        button.m_rectMenu = CRect(40, 0, 56, 70);
        button.m_bIsHighlighted = button.m_bIsCommandHighlighted = TRUE;
        Surface s(60, 74);
        p->OnFillRibbonButton(s.DC(), &button);
        EXPECT_EQ(CodeIn(s.At(20, 35)), Code(r.image)) << r.name;
        EXPECT_EQ(StateIn(s.At(20, 35)), r.state) << r.name;
    }
}

TEST_F(Office2010PaintTest, SplitButtonStates)
{
    CQVTPVisualManager2010* p = Install2010(0);
    const struct
    {
        const char* name;
        BOOL disabled, checked, hot, menuHot, dropped;
        int command, menu; // -1: not drawn
    } rows[] = {
        {"disabled, nothing hot", TRUE, TRUE, FALSE, FALSE, FALSE, -1, -1},
        {"disabled, menu part hot", TRUE, TRUE, TRUE, TRUE, FALSE, 4, 0},
        {"disabled, menu part hot, dropped", TRUE, TRUE, TRUE, TRUE, TRUE, 5, 2},
        {"command part hot", FALSE, FALSE, TRUE, FALSE, FALSE, 0, 5},
        {"checked, menu part hot", FALSE, TRUE, TRUE, TRUE, FALSE, 2, 3},
        {"dropped", FALSE, FALSE, FALSE, FALSE, TRUE, 1, 2},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonButton button;
        button.m_rect = CRect(0, 0, 40, 22);
        button.m_rectCommand = CRect(0, 0, 28, 22);
        button.m_rectMenu = CRect(28, 0, 40, 22);
        button.m_bIsDisabled = r.disabled;
        button.m_nChecked = r.checked;
        button.m_bIsHighlighted = r.hot;
        button.m_bIsCommandHighlighted = r.hot && !r.menuHot;
        button.m_bIsMenuHighlighted = r.menuHot;
        button.m_bIsDroppedDown = r.dropped;
        Surface s(40, 22);
        EXPECT_EQ(p->OnFillRibbonButton(s.DC(), &button), (COLORREF)-1) << r.name;
        const struct
        {
            int x, state;
            const wchar_t* image;
        } parts[] = {{14, r.command, L"RB_BTN_MENU_H_C"}, {34, r.menu, L"RB_BTN_MENU_H_M"}};
        for (const auto& part : parts)
        {
            const COLORREF clr = s.At(part.x, 11);
            if (part.state < 0)
                EXPECT_EQ(clr, kBack) << r.name;
            else
            {
                EXPECT_EQ(CodeIn(clr), Code(part.image)) << r.name;
                EXPECT_EQ(StateIn(clr), part.state) << r.name;
            }
        }
    }

    // In a buttons group, first, middle, last or alone: the F command part and the L menu part,
    // here with the command part hot (1, 6).
    CQVTPRibbonButtonsGroup group;
    for (int nPos = 1; nPos <= 4; nPos++)
    {
        CQVTPRibbonButton button;
        button.m_rect = CRect(0, 0, 40, 22);
        button.m_rectCommand = CRect(0, 0, 28, 22);
        button.m_rectMenu = CRect(28, 0, 40, 22);
        button.m_nGroupPos = nPos;
        button.m_pParentGroup = &group;
        button.m_bIsHighlighted = button.m_bIsCommandHighlighted = TRUE;
        Surface s(40, 22);
        EXPECT_EQ(p->OnFillRibbonButton(s.DC(), &button), (COLORREF)-1) << nPos;
        EXPECT_EQ(CodeIn(s.At(14, 11)), Code(L"RB_BTN_GRPMENU_F_C")) << nPos;
        EXPECT_EQ(StateIn(s.At(14, 11)), 1) << nPos;
        EXPECT_EQ(CodeIn(s.At(34, 11)), Code(L"RB_BTN_GRPMENU_L_M")) << nPos;
        EXPECT_EQ(StateIn(s.At(34, 11)), 6) << nPos;
    }
}

TEST_F(Office2010PaintTest, LayoutValuesAndTheBlackStyle)
{
    for (int style : {0, 1, 2})
    {
        CQVTPVisualManager2010* p = Install2010(style);
        EXPECT_EQ(p->IsRibbonBlackStyle(), style == 2) << style;
        CQVTPVisualManager::SetDefaultManager(NULL);
    }
    // Without a style these stay the look's values.
    CQVTPVisualManager2010 bare;
    EXPECT_FALSE(bare.StyleLoaded);
    EXPECT_EQ(bare.GetCaptionBarMargin(), 0);
    EXPECT_EQ(bare.GetOutlookBarSplitterHeight(), 6);
    EXPECT_EQ(bare.GetRibbonQATButtonHeight(), 13);
    EXPECT_EQ(bare.IsRibbonPanelCaptionTop(), 3);
    EXPECT_EQ(bare.GetRibbonButtonsGroupMargin(), 3);
    EXPECT_TRUE(bare.IsRibbonPanelBorderFlat());
    EXPECT_TRUE(bare.IsRibbonPanelSeparatorHidden());
    EXPECT_TRUE(bare.GetRibbonStyleDefault());
}

// A caption bar with a colour of its own c: the 150 % gradient with an 80 % frame; its message
// bar's buttons are rounded in the 80 % colour, and its close button, resting, is not drawn.
TEST_F(Office2010PaintTest, CaptionBarWithAColourOfItsOwn)
{
    CQVTPVisualManager2010* p = Install2010(0);
    CQVTPCaptionBar bar;
    bar.m_clrBarBackground = RGB(100, 60, 20);
    const COLORREF clrFrame = RGB(80, 48, 16); // 80 % of each channel
    Surface s(40, 20);
    p->OnFillBarBackground(s.DC(), &bar, CRect(0, 0, 40, 20), CRect(0, 0, 40, 20));
    EXPECT_EQ(s.At(0, 10), clrFrame);
    EXPECT_EQ(s.At(39, 10), clrFrame);
    EXPECT_EQ(s.At(20, 0), clrFrame);
    // Inside, the gradient runs between c and its 150 % (150, 90, 30).
    const COLORREF clrMiddle = s.At(20, 10);
    EXPECT_GT(GetRValue(clrMiddle), 100);
    EXPECT_LT(GetRValue(clrMiddle), 150);
    EXPECT_EQ(p->GetCaptionBarTextColor(&bar), qvtpGlobalData.ColorBarText);

    bar.m_bIsMessageBarMode = TRUE;
    Surface b(30, 20);
    EXPECT_EQ(p->OnFillCaptionBarButton(b.DC(), &bar, CRect(2, 2, 28, 18), FALSE, FALSE, FALSE, FALSE, TRUE), clrFrame);
    EXPECT_TRUE(b.Bytes() == Surface(30, 20).Bytes());
    EXPECT_EQ(p->OnFillCaptionBarButton(b.DC(), &bar, CRect(2, 2, 28, 18), FALSE, TRUE, FALSE, FALSE, FALSE),
              (COLORREF)-1);
    EXPECT_EQ(b.At(15, 2), clrFrame); // the rounded frame's top edge
    EXPECT_EQ(b.At(15, 17), clrFrame); // and its bottom edge

    // Without a colour: the Office 2007 caption bar's text colour.
    CQVTPCaptionBar plain;
    EXPECT_EQ(p->GetCaptionBarTextColor(&plain), p->ColorCaptionBarText);
}

// Whenever the style is not in force (256 colours, high contrast), every operation of this look
// paints byte for byte what the Office 2007 look's implementation paints on the same object, and
// returns the same.
TEST_F(Office2010PaintTest, WithoutStyleEveryPartIsTheOffice2007Drawing)
{
    CQVTPRibbonButton appButton;
    appButton.m_rect = CRect(2, 2, 30, 24);
    appButton.m_bIsHighlighted = TRUE;
    CQVTPRibbonButton splitButton;
    splitButton.m_rect = CRect(2, 2, 38, 24);
    splitButton.m_rectCommand = CRect(2, 2, 26, 24);
    splitButton.m_rectMenu = CRect(26, 2, 38, 24);
    splitButton.m_bIsHighlighted = splitButton.m_bIsCommandHighlighted = TRUE;
    CQVTPRibbonButton backstageButton;
    backstageButton.m_rect = CRect(2, 2, 38, 24);
    backstageButton.SetDefaultItemMode(TRUE);
    backstageButton.m_bIsHighlighted = TRUE;
    CQVTPRibbonCategory category;
    category.m_nColorIndex = 3;
    CQVTPRibbonTab& tab = category.m_Tab;
    tab.SetParentCategory(&category);
    tab.m_rect = CRect(2, 6, 36, 20);
    tab.m_bIsHighlighted = TRUE;
    CQVTPRibbonPanel panel(_T("Panel"));
    CQVTPRibbonMinimizeButton minimize;
    minimize.m_rect = CRect(4, 4, 24, 22);
    CQVTPCaptionBar captionBar;
    captionBar.m_clrBarBackground = RGB(100, 60, 20);
    captionBar.m_bIsMessageBarMode = TRUE;
    CQVTPStatic backstageLine;
    backstageLine.m_bBackstageMode = TRUE;
    CQVTPButton pushButton;
    pushButton.m_bBackstageMode = TRUE;
    CQVTPRibbonPaletteIcon paletteIcon;
    const CRect rect(2, 2, 38, 26);
    const struct
    {
        const char* name;
        int bpp;
        BOOL contrast;
    } conditions[] = {{"256 colours", 8, FALSE}, {"high contrast", 32, TRUE}};
    for (const auto& c : conditions)
    {
        CQVTPVisualManager2010* p = Install2010(0);
        ASSERT_TRUE(p->StyleLoaded);
        qvtpGlobalData.BitsPerPixel = c.bpp;
        qvtpGlobalData.IsBlackHighContrast = c.contrast;
        p->OnUpdateSystemColors();
        typedef CQVTPVisualManager2007 V;
        typedef std::function<COLORREF(CDC*)> Paint;
        // Each row: the look's operation, and the Office 2007 implementation it falls back to.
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
            VOID_ROW("application button", OnDrawRibbonApplicationButton, dc, &appButton),
            VALUE_ROW("split button", OnFillRibbonButton, dc, &splitButton),
            VALUE_ROW("backstage button", OnFillRibbonButton, dc, &backstageButton),
            VOID_ROW("category", OnDrawRibbonCategory, dc, &category, rect),
            VALUE_ROW("category indent", GetRibbonCategoryIndent, &category),
            VALUE_ROW("context tab", OnDrawRibbonCategoryTab, dc, &tab, TRUE),
            VOID_ROW("context tab text", OnDrawRibbonContextCategoryTab, dc, &category, CString(_T("Tools")), rect,
                     FALSE, FALSE),
            VALUE_ROW("panel", OnDrawRibbonPanel, dc, &panel, rect, CRect(2, 18, 38, 26)),
            VOID_ROW("minimize button", OnDrawRibbonMinimizeButton, dc, &minimize, TRUE),
            VOID_ROW("panel separator", OnDrawRibbonPanelSeparator, dc, rect),
            VOID_ROW("quick access separator", OnDrawRibbonQATSeparator, dc, CRect(10, 2, 12, 26)),
            VOID_ROW("palette icon", OnDrawRibbonPaletteIcon, dc, &paletteIcon, 1, rect),
            VALUE_ROW("menu label", OnDrawMenuLabel, dc, rect),
            VOID_ROW("caption bar background", OnFillBarBackground, dc, &captionBar, rect, rect, FALSE),
            VOID_ROW("caption bar fill", OnFillCaptionBarBackground, dc, &captionBar, rect),
            VALUE_ROW("caption bar text", GetCaptionBarTextColor, &captionBar),
            VALUE_ROW("caption bar button", OnFillCaptionBarButton, dc, &captionBar, rect, FALSE, TRUE, FALSE, FALSE,
                      FALSE),
            VOID_ROW("caption bar button border", OnDrawCaptionBarButtonBorder, dc, &captionBar, rect, FALSE, TRUE,
                     FALSE, FALSE, FALSE),
            VOID_ROW("outlook frame", OnDrawOutlookBarFrame, dc, rect),
            VALUE_ROW("tree fill", GetTreeControlFillColor, NULL, TRUE, FALSE, FALSE),
            VALUE_ROW("tree text", GetTreeControlTextColor, NULL, TRUE, TRUE, FALSE),
            VOID_ROW("backstage line", OnDrawListBoxFrame, dc, &backstageLine, rect, TRUE),
            {"image separator", [&](CDC* dc) { p->DrawImageSeparator(dc, rect, TRUE); return (COLORREF)0; },
             [&](CDC* dc) { p->DrawFramedRectDefault(dc, rect, TRUE); return (COLORREF)0; }},
            {"outlook page button",
             [&](CDC* dc) {
                 CRect r = rect;
                 COLORREF clr = 0;
                 p->OnFillOutlookPageButton(dc, r, TRUE, FALSE, clr);
                 p->OnDrawOutlookPageButtonBorder(dc, r, TRUE, FALSE);
                 return clr;
             },
             [&](CDC* dc) {
                 CRect r = rect;
                 COLORREF clr = 0;
                 p->V::OnFillOutlookPageButton(dc, r, TRUE, FALSE, clr);
                 p->V::OnDrawOutlookPageButtonBorder(dc, r, TRUE, FALSE);
                 return clr;
             }},
            {"calendar colours",
             [&](CDC*) {
                 COLORREF colors[8] = {};
                 p->GetCalendarColors(NULL, colors);
                 return colors[3];
             },
             [&](CDC*) {
                 COLORREF colors[8] = {};
                 p->V::GetCalendarColors(NULL, colors);
                 return colors[3];
             }},
            {"push button",
             [&](CDC* dc) {
                 COLORREF clr = 7;
                 p->OnDrawPushButtonFocusRect(dc, rect, &pushButton, clr);
                 return clr;
             },
             [&](CDC* dc) {
                 COLORREF clr = 7;
                 p->V::OnDrawPushButtonFocusRect(dc, rect, &pushButton, clr);
                 return clr;
             }},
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
        CSize size(0, 0);
        EXPECT_EQ(p->GetRibbonMinimizeButtonSize(size), p->V::GetRibbonMinimizeButtonSize(size)) << c.name;
        // The panel caption draws nothing and answers the global caption text colour.
        Surface a(40, 28);
        EXPECT_EQ(p->OnFillRibbonPanelCaption(a.DC(), &panel, CRect(2, 18, 38, 26)), qvtpGlobalData.ColorCaptionText)
            << c.name;
        EXPECT_TRUE(a.Bytes() == Surface(40, 28).Bytes()) << c.name;
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2010::CleanStyle();
        qvtpGlobalData.BitsPerPixel = 32;
        qvtpGlobalData.IsBlackHighContrast = FALSE;
    }
}
