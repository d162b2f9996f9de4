// The parts of the VS2005-VS2010 chain the VS2012 look inherits: auto-hide buttons, menu-bar
// buttons (hot, dropped and joined to their menu), blended fills of checked menu items, flat
// toolbar edit boxes, grid selections, the ribbon category and status-bar slider, group
// boxes and list-box frames. Colours are the VS2010 constants, pixels in 32-bit bitmaps.
#include "theme_fixture.h"

#include "QVTPCustomizeButton.h"
#include "QVTPAutoHideButton.h"
#include "QVTPAutoHideToolBar.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPButton.h"
#include "QVTPGridCtrl.h"
#include "QVTPItemList.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPStatic.h"
#include "QVTPToolbarEditBoxButton.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManagerVS2010.h"
#include "canvas.h"

#include <cstdlib>

namespace
{
const DWORD kBlank = 0xFFFF00FF;
const COLORREF kBlankColor = RGB(255, 0, 255);

const COLORREF kHot = RGB(255, 239, 187);
const COLORREF kPressed = RGB(255, 232, 166);
const COLORREF kGradLight = RGB(255, 250, 235);
const COLORREF kGradDark = RGB(255, 236, 181);
const COLORREF kItemBorder = RGB(229, 195, 101);
const COLORREF kMenuBorder = RGB(149, 149, 149);
const COLORREF kLightFace = RGB(233, 236, 238);
const COLORREF kSeparator = RGB(133, 145, 162);
const COLORREF kMenuLight = RGB(208, 215, 236);
const COLORREF kAutoHideFill = RGB(75, 94, 129);
const COLORREF kAutoHideLine = RGB(54, 78, 111);
const COLORREF kAutoHideActiveLine = RGB(209, 209, 209);
const COLORREF kTabHotDark = RGB(76, 92, 116);
const COLORREF kTabHotLight = RGB(107, 117, 121);
const COLORREF kSelFocused = RGB(173, 195, 232);
const COLORREF kSel = RGB(202, 213, 242);
const COLORREF kCheckedItem = RGB(255, 252, 244);
const COLORREF kToolbarLight = RGB(188, 199, 216);

bool Near(COLORREF a, COLORREF b, int tol = 3)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tol && std::abs(GetGValue(a) - GetGValue(b)) <= tol &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tol;
}

// A toolbar that says it is the frame's menu bar.
class MenuBar : public CQVTPToolBar
{
public:
    BOOL IsMenuBar() const override { return TRUE; }
};

class VSParts : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        m_theme = new CQVTPVisualManagerVS2010;
        // The non-private theme reloaded the system colours: pin the button face again.
        Rebrush(qvtpGlobalData.BrushBtnFace, pinned::BtnFace);
    }
    void TearDown() override
    {
        delete m_theme;
        ThemeTest::TearDown();
    }
    CQVTPVisualManagerVS2010* m_theme = nullptr;
};
} // namespace

TEST_F(VSParts, AutoHideButtonsByStateAndSide)
{
    // Top-docked button in (0, 0, 40, 20): one column less at the right, so the outline of
    // BuildTabShapePoints runs (0, 0)-(0, 17)-(2, 19)-(36, 19)-(38, 17)-(38, 0), open at the top.
    // Left-docked button in (0, 0, 20, 40): one row less at the bottom; the outline is the same
    // shape turned: open at the left, closed at x = 19.
    struct
    {
        const char* name;
        DWORD align;
        BOOL active;
        CRect rect;
        POINT line, inside, outer, inner, outside;
        COLORREF lineColor;
    } cases[] = {
        {"top, inactive", CBRS_ALIGN_TOP, FALSE, CRect(0, 0, 40, 20), {0, 10}, {20, 10}, {20, 1}, {20, 18}, {39, 10},
         kAutoHideLine},
        {"top, active", CBRS_ALIGN_TOP, TRUE, CRect(0, 0, 40, 20), {20, 19}, {20, 10}, {20, 0}, {20, 18}, {39, 10},
         kAutoHideActiveLine},
        {"left, inactive", CBRS_ALIGN_LEFT, FALSE, CRect(0, 0, 20, 40), {19, 20}, {10, 20}, {1, 20}, {18, 20},
         {10, 39}, kAutoHideLine},
        {"left, active", CBRS_ALIGN_LEFT, TRUE, CRect(0, 0, 20, 40), {19, 20}, {10, 20}, {0, 20}, {18, 20}, {10, 39},
         kAutoHideActiveLine},
    };
    for (const auto& c : cases)
    {
        CQVTPAutoHideButton button;
        button.m_dwAlignment = c.align;
        button.m_bActive = c.active;
        EXPECT_EQ(m_theme->GetAutoHideButtonBorderColor(&button), c.lineColor) << c.name;

        Canvas canvas(50, 50, kBlank);
        m_theme->OnDrawAutoHideButtonBorder(canvas.pdc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, 0, 0,
                                            0, 0, &button);
        EXPECT_EQ(canvas.Color(c.line.x, c.line.y), c.lineColor) << c.name << ": outline";
        EXPECT_EQ(canvas.Color(c.outside.x, c.outside.y), kBlankColor) << c.name << ": the trimmed edge";
        if (c.active)
        {
            // Light at the docking side (top / left), dark at the far side.
            EXPECT_TRUE(Near(canvas.Color(c.outer.x, c.outer.y), kTabHotLight)) << c.name;
            EXPECT_TRUE(Near(canvas.Color(c.inner.x, c.inner.y), kTabHotDark)) << c.name;
        }
        else
        {
            EXPECT_EQ(canvas.Color(c.inside.x, c.inside.y), kAutoHideFill) << c.name;
            EXPECT_EQ(canvas.Color(c.outer.x, c.outer.y), kAutoHideFill) << c.name << ": fill starts one in";
        }
    }
    // The docking side stays open: no line along the top of a top-docked button.
    Canvas open(50, 50, kBlank);
    CQVTPAutoHideButton top;
    top.m_dwAlignment = CBRS_ALIGN_TOP;
    m_theme->OnDrawAutoHideButtonBorder(open.pdc(), 0, 0, 40, 20, 0, 0, 0, 0, &top);
    EXPECT_EQ(open.Color(20, 0), kBlankColor);
    EXPECT_EQ(open.Color(1, 19), kBlankColor) << "bevelled corner";
}

TEST_F(VSParts, MenuBarButtonHotFaceAndNoSeparateBorder)
{
    MenuBar bar;
    CQVTPToolbarMenuButton button;
    button.m_pWndParent = &bar;
    button.m_rect = CRect(0, 0, 40, 22);

    // Hot: deflated to (1, 1, 39, 21), upper half the light highlight, lower half the dark
    // one; then the frame over (0, 0, 39, 21) with rounded corners.
    Canvas canvas(50, 30, kBlank);
    m_theme->OnFillButtonInterior(canvas.pdc(), &button, CRect(0, 0, 40, 22), 2);
    m_theme->OnDrawButtonBorder(canvas.pdc(), &button, CRect(0, 0, 40, 22), 2);
    EXPECT_EQ(canvas.Color(20, 5), kGradLight);
    EXPECT_EQ(canvas.Color(20, 15), kGradDark);
    EXPECT_EQ(canvas.Color(20, 0), kItemBorder);
    EXPECT_EQ(canvas.Color(0, 10), kItemBorder);
    EXPECT_EQ(canvas.Color(38, 10), kItemBorder);
    EXPECT_EQ(canvas.Color(20, 20), kItemBorder);
    EXPECT_EQ(canvas.Color(39, 10), kBlankColor);
    EXPECT_EQ(canvas.Color(20, 21), kBlankColor);
    EXPECT_EQ(canvas.Color(0, 0), kBlankColor) << "rounded corner";

    // Normal state: nothing, neither face nor border.
    Canvas idle(50, 30, kBlank);
    m_theme->OnFillButtonInterior(idle.pdc(), &button, CRect(0, 0, 40, 22), 0);
    m_theme->OnDrawButtonBorder(idle.pdc(), &button, CRect(0, 0, 40, 22), 2);
    for (int x = 0; x < 50; x += 7)
        for (int y = 0; y < 30; y += 3)
            ASSERT_EQ(idle.Color(x, y), kBlankColor) << x << "," << y;
}

TEST_F(VSParts, ChevronOnAMenuBarIsNoMenuBarButton)
{
    MenuBar bar;
    bar.m_dwBarStyle = CBRS_ALIGN_TOP | CBRS_ORIENT_HORZ;
    CCustomizeButton chevron;
    chevron.m_pWndParent = &bar;
    chevron.m_rect = CRect(0, 0, 40, 22);
    // Hot: the chevron's own gradient bar of the lower layers (VS2008 takes 2 pixels off the
    // bottom of menu-bar buttons), not the menu-bar button's two-band face.
    Canvas canvas(50, 30, kBlank);
    m_theme->OnFillButtonInterior(canvas.pdc(), &chevron, CRect(0, 0, 40, 22), 2);
    Canvas expected(50, 30, kBlank);
    m_theme->FillGradientBar(expected.pdc(), CRect(0, 0, 40, 20), TRUE, TRUE, FALSE, FALSE);
    for (int x = 0; x < 50; x += 3)
        for (int y = 0; y < 30; y += 2)
            ASSERT_EQ(canvas.Color(x, y), expected.Color(x, y)) << x << "," << y;
    EXPECT_NE(canvas.Color(20, 5), kGradLight);
}

TEST_F(VSParts, DroppedMenuBarButtonJoinsItsMenu)
{
    // A menu bar window at (100, 100) with the button at its client (0, 0, 40, 22) and the
    // button's menu opened below it (direction 1).
    MenuBar bar;
    bar.SetBorders(0, 0, 0, 0); // the client area is the whole window
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_VISIBLE, CRect(100, 100, 200, 122),
                             NULL, 0));
    CQVTPToolbarMenuButton button;
    button.m_pWndParent = &bar;
    button.m_rect = CRect(0, 0, 40, 22);
    CQVTPPopupMenu menu;
    ASSERT_TRUE(menu.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_VISIBLE, CRect(100, 122, 200, 222),
                              NULL, 0));
    // A popup sizes itself to its items when it is made: put it back below the button.
    menu.SetWindowPos(NULL, 100, 122, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    menu.m_pParentBtn = &button;
    CQVTPPopupMenu::m_pActivePopupMenu = &menu;

    struct
    {
        const char* name;
        BOOL connect;
        int bottomLine; // the frame's bottom row
        int faceX0;     // the first column of the face
    } cases[] = {
        // (1, 1, 40, 24): one lower, two taller, one wider; frame over (0, 0, 40, 24).
        {"joined to the menu", TRUE, 23, 1},
        // (1, 1, 39, 21) as a hot button; frame over (0, 0, 39, 21).
        {"not joined", FALSE, 20, 1},
    };
    for (const auto& c : cases)
    {
        m_theme->ConnectMenuToParent = c.connect;
        Canvas canvas(50, 30, kBlank);
        m_theme->OnFillButtonInterior(canvas.pdc(), &button, CRect(0, 0, 40, 22), 2);
        EXPECT_EQ(canvas.Color(20, 10), kLightFace) << c.name;
        EXPECT_EQ(canvas.Color(20, 0), kMenuBorder) << c.name;
        EXPECT_EQ(canvas.Color(0, 10), kMenuBorder) << c.name;
        EXPECT_EQ(canvas.Color(20, c.bottomLine), kMenuBorder) << c.name;
        EXPECT_EQ(canvas.Color(20, c.bottomLine + 1), kBlankColor) << c.name;
    }

    // A menu button on an ordinary toolbar: the pressed highlight over the area grown 4
    // pixels towards the menu.
    CQVTPToolBar toolbar;
    CQVTPToolbarMenuButton other;
    other.m_pWndParent = &bar;
    menu.m_pParentBtn = &other;
    other.m_pWndParent = &toolbar;
    // Without a toolbar window the direction is unknown: the area stays.
    Canvas plain(50, 30, kBlank);
    m_theme->OnFillButtonInterior(plain.pdc(), &other, CRect(0, 0, 40, 22), 2);
    EXPECT_EQ(plain.Color(20, 10), kPressed);
    EXPECT_EQ(plain.Color(20, 23), kBlankColor);

    // VS2008 (called directly, as the VS2012 look does): the dropped menu-bar button stops 2
    // pixels short at the bottom and is framed in the item border.
    menu.m_pParentBtn = &button;
    Canvas older(50, 30, kBlank);
    m_theme->CQVTPVisualManagerVS2008::OnFillButtonInterior(older.pdc(), &button, CRect(0, 0, 40, 22), 2);
    m_theme->CQVTPVisualManagerVS2008::OnDrawButtonBorder(older.pdc(), &button, CRect(0, 0, 40, 22), 2);
    EXPECT_EQ(older.Color(20, 10), m_theme->ColorBarBackground) << "the bar background";
    EXPECT_EQ(older.Color(20, 19), kItemBorder);
    EXPECT_EQ(older.Color(20, 20), kBlankColor);

    // The VS2005 layer (called directly): on the blue scheme the dropped button's blended fill
    // is the dropped-button brush (the bar background in this look), whatever brush is asked for.
    m_theme->WindowsSchemeVS2005 = 1;
    Canvas blended(10, 10, kBlank);
    m_theme->CQVTPVisualManagerVS2005::FillBlendedArea(blended.pdc(), CRect(0, 0, 10, 10), &m_theme->BrushHighlight,
                                                       &button);
    EXPECT_EQ(blended.Color(5, 5), m_theme->ColorBarBackground);
    m_theme->WindowsSchemeVS2005 = 3;
    m_theme->CQVTPVisualManagerVS2005::FillBlendedArea(blended.pdc(), CRect(0, 0, 10, 10),
                                                       &m_theme->BrushHighlightPressed, &button);
    EXPECT_NE(blended.Color(5, 5), m_theme->ColorBarBackground) << "silver: the brush asked for";

    CQVTPPopupMenu::m_pActivePopupMenu = NULL;
    menu.DestroyWindow();
    bar.DestroyWindow();
}

TEST_F(VSParts, CheckedMenuItemsOnTheBlueAndOliveSchemes)
{
    CQVTPPopupMenuBar menuBar;
    CQVTPToolbarMenuButton item;
    item.m_pWndParent = &menuBar;
    struct
    {
        const char* name;
        int scheme;
        UINT style;
        CBrush* brush;
        COLORREF expected;
    } cases[] = {
        {"blue, checked, pressed brush", 1, 0x10000, &m_theme->BrushHighlightPressed, kCheckedItem},
        {"olive, checked, pressed brush", 2, 0x10000, &m_theme->BrushHighlightPressed, kCheckedItem},
        {"silver keeps the pressed brush", 3, 0x10000, &m_theme->BrushHighlightPressed, kPressed},
        {"blue, unchecked", 1, 0, &m_theme->BrushHighlightPressed, kPressed},
        // The Office 2003 menu-item highlight (the pressed yellow in this look).
        {"blue, checked, hot brush", 1, 0x10000, &m_theme->BrushHighlight, kPressed},
    };
    for (const auto& c : cases)
    {
        m_theme->WindowsSchemeVS2005 = c.scheme;
        item.m_nStyle = c.style;
        Canvas canvas(10, 10, kBlank);
        m_theme->FillBlendedArea(canvas.pdc(), CRect(0, 0, 10, 10), c.brush, &item);
        EXPECT_EQ(canvas.Color(5, 5), c.expected) << c.name;
    }
}

TEST_F(VSParts, FlatToolbarEditBoxFrames)
{
    struct
    {
        const char* name;
        BOOL flat, disabled, highlighted;
        COLORREF frame; // kBlankColor: nothing drawn
    } cases[] = {
        {"flat, normal", TRUE, FALSE, FALSE, kSeparator},
        {"flat, hot", TRUE, FALSE, TRUE, kItemBorder},
        {"flat, disabled", TRUE, TRUE, TRUE, RGB(164, 173, 186)},
        {"sunken look, normal", FALSE, FALSE, FALSE, kBlankColor},
    };
    for (const auto& c : cases)
    {
        CQVTPToolbarEditBoxButton::SetFlatMode(c.flat);
        Canvas canvas(30, 20, kBlank);
        m_theme->OnDrawEditBorder(canvas.pdc(), CRect(2, 2, 28, 18), c.disabled, c.highlighted, NULL);
        EXPECT_EQ(canvas.Color(2, 10), c.frame) << c.name;
        EXPECT_EQ(canvas.Color(27, 10), c.frame) << c.name;
        EXPECT_EQ(canvas.Color(10, 10), kBlankColor) << c.name << ": inside untouched";
    }
    // The Office XP look: only a hot flat box is framed.
    CQVTPToolbarEditBoxButton::SetFlatMode(TRUE);
    Canvas xp(30, 20, kBlank);
    m_theme->CQVTPVisualManagerXP::OnDrawEditBorder(xp.pdc(), CRect(2, 2, 28, 18), FALSE, FALSE, NULL);
    EXPECT_EQ(xp.Color(2, 10), kBlankColor);
    m_theme->CQVTPVisualManagerXP::OnDrawEditBorder(xp.pdc(), CRect(2, 2, 28, 18), FALSE, TRUE, NULL);
    EXPECT_EQ(xp.Color(2, 10), kItemBorder);
}

TEST_F(VSParts, GridSelectionsFollowTheFocus)
{
    struct
    {
        const char* name;
        BOOL focused, barFace, flatGroups, selected;
        COLORREF fill, text;
    } items[] = {
        {"focused, selected", TRUE, FALSE, FALSE, TRUE, kSelFocused, RGB(0, 0, 0)},
        {"unfocused, selected", FALSE, FALSE, FALSE, TRUE, pinned::BtnFace, RGB(0, 0, 0)},
        {"unfocused, bar face", FALSE, TRUE, FALSE, TRUE, RGB(240, 240, 240), RGB(0, 0, 0)},
        {"flat groups, bar face", FALSE, TRUE, TRUE, TRUE, RGB(240, 240, 240), RGB(160, 160, 160)},
        {"not selected", TRUE, FALSE, FALSE, FALSE, kSelFocused, qvtpGlobalData.ColorWindowText},
    };
    for (const auto& c : items)
    {
        CQVTPGridCtrl grid;
        grid.m_bFocused = c.focused;
        grid.m_bControlBarColors = c.barFace;
        grid.m_bFlatGroupLook = c.flatGroups;
        Canvas canvas(10, 10, kBlank);
        const COLORREF text = m_theme->OnFillGridItem(&grid, canvas.pdc(), CRect(0, 0, 10, 10), c.selected);
        EXPECT_EQ(canvas.Color(5, 5), c.fill) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }

    struct
    {
        const char* name;
        BOOL focused;
        COLORREF fill;
    } rows[] = {{"focused", TRUE, kSelFocused}, {"unfocused", FALSE, kSel}};
    for (const auto& c : rows)
    {
        CQVTPGridCtrl grid;
        grid.m_bFocused = c.focused;
        Canvas report(10, 10, kBlank);
        EXPECT_EQ(m_theme->OnFillReportRow(&grid, report.pdc(), CRect(0, 0, 10, 10), TRUE, FALSE), RGB(62, 83, 120))
            << c.name << ": the caption blue";
        EXPECT_EQ(report.Color(5, 5), c.fill) << c.name;
        Canvas caption(10, 10, kBlank);
        EXPECT_EQ(m_theme->OnFillGridCaptionRow(&grid, caption.pdc(), CRect(0, 0, 10, 10), TRUE, FALSE), RGB(0, 0, 0));
        EXPECT_EQ(caption.Color(5, 5), c.fill) << c.name;
    }

    // Grids that keep their own look take the button face for caption rows.
    CQVTPGridCtrl own, themed;
    themed.m_bVisualManagerStyle = TRUE;
    Canvas brush(4, 4, kBlank);
    brush.pdc()->FillRect(CRect(0, 0, 4, 4), &m_theme->GetGridCaptionRowBrush(&own));
    EXPECT_EQ(brush.Color(1, 1), pinned::BtnFace);
    brush.pdc()->FillRect(CRect(0, 0, 4, 4), &m_theme->GetGridCaptionRowBrush(&themed));
    EXPECT_EQ(brush.Color(1, 1), kToolbarLight);
    Canvas back(4, 4, kBlank);
    EXPECT_EQ(m_theme->OnFillGridCaptionRowBackground(&own, back.pdc(), CRect(0, 0, 4, 4)),
              qvtpGlobalData.ColorBtnText);
}

TEST_F(VSParts, RibbonCategoryOpensUnderItsTab)
{
    CQVTPRibbonCategory category;
    category.m_Tab.m_rect = CRect(20, -20, 50, 0);
    Canvas canvas(110, 70, 0xFFFFFFFF);
    // The page loses 2 pixels at the right and bottom: (0, 0, 98, 58).
    m_theme->OnDrawRibbonCategory(canvas.pdc(), &category, CRect(0, 0, 100, 60));
    const COLORREF line = qvtpGlobalData.ColorBarShadow;
    EXPECT_EQ(canvas.Color(50, 30), kMenuLight);
    EXPECT_EQ(canvas.Color(0, 30), line);
    EXPECT_EQ(canvas.Color(10, 0), line) << "left of the tab";
    EXPECT_EQ(canvas.Color(30, 0), kMenuLight) << "open under the tab";
    EXPECT_EQ(canvas.Color(60, 0), line) << "right of the tab";
    EXPECT_LT(GetRValue(canvas.Color(99, 30)), 255) << "shadow at the right";
    EXPECT_LT(GetRValue(canvas.Color(50, 59)), 255) << "shadow at the bottom";
    EXPECT_EQ(canvas.Color(105, 30), RGB(255, 255, 255));
}

TEST_F(VSParts, StatusBarSliderByState)
{
    struct
    {
        const char* name;
        BOOL highlighted, pressed;
        COLORREF fill, answer;
    } cases[] = {
        {"pressed", TRUE, TRUE, kPressed, (COLORREF)-1},
        // The hot brush is this look's split highlight: light upper half, dark lower half.
        {"hot", TRUE, FALSE, kGradDark, (COLORREF)-1},
        {"idle", FALSE, FALSE, kBlankColor, RGB(255, 255, 255)},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonSlider slider;
        slider.m_rect = CRect(0, 0, 20, 10);
        slider.m_bIsHighlighted = c.highlighted;
        slider.m_bIsPressed = c.pressed;
        Canvas canvas(24, 12, kBlank);
        EXPECT_EQ(m_theme->OnDrawRibbonStatusBarSlider(canvas.pdc(), NULL, &slider), c.answer) << c.name;
        EXPECT_EQ(canvas.Color(10, 7), c.fill) << c.name;
        if (c.highlighted && !c.pressed)
        {
            EXPECT_EQ(canvas.Color(10, 2), kGradLight) << c.name;
        }
        EXPECT_EQ(canvas.Color(1, 5), c.highlighted ? kItemBorder : kBlankColor) << c.name;
        EXPECT_EQ(canvas.Color(0, 5), kBlankColor) << c.name;
    }
}

TEST_F(VSParts, GroupBoxFrameLeavesTheCaptionFree)
{
    CQVTPGroup group;
    group.m_bOnGlass = FALSE;
    Canvas canvas(120, 60, 0xFFFFFFFF);
    CDC* pDC = canvas.pdc();
    pDC->SelectStockObject(DEFAULT_GUI_FONT);
    pDC->SetTextColor(RGB(0, 0, 255));
    const CSize size = pDC->GetTextExtent(_T("Options"));
    const int h = size.cy / 2;
    m_theme->OnDrawGroup(pDC, &group, CRect(0, 0, 110, 50), _T("Options"));
    EXPECT_EQ(canvas.Color(0, 30), kSeparator) << "left side of the frame";
    EXPECT_EQ(canvas.Color(60, 49), kSeparator) << "bottom";
    EXPECT_EQ(canvas.Color(h + size.cx + h + 5, h), kSeparator) << "top, right of the caption";
    EXPECT_NE(canvas.Color(h + 1, h), kSeparator) << "no frame line under the caption";
    EXPECT_EQ(canvas.Color(109, 30), kSeparator) << "right side";

    // The caller's clip region is kept.
    Canvas clipped(120, 60, 0xFFFFFFFF);
    clipped.pdc()->IntersectClipRect(0, 0, 50, 60);
    m_theme->OnDrawGroup(clipped.pdc(), &group, CRect(0, 0, 110, 50), CString());
    EXPECT_EQ(clipped.Color(109, 30), RGB(255, 255, 255));
    EXPECT_EQ(clipped.Color(0, 30), kSeparator);
}

TEST_F(VSParts, ListBoxFrameOfAStatic)
{
    CQVTPStatic label;
    struct
    {
        const char* name;
        BOOL backstage, horizontal;
        COLORREF fill;
        POINT line, off;
    } cases[] = {
        {"vertical", FALSE, FALSE, kToolbarLight, {10, 3}, {9, 3}},
        {"horizontal", FALSE, TRUE, kToolbarLight, {3, 5}, {3, 4}},
        {"backstage", TRUE, TRUE, RGB(255, 255, 255), {3, 5}, {3, 4}},
    };
    for (const auto& c : cases)
    {
        label.m_bBackstageMode = c.backstage;
        Canvas canvas(20, 10, kBlank);
        m_theme->OnDrawListBoxFrame(canvas.pdc(), &label, CRect(0, 0, 20, 10), c.horizontal);
        EXPECT_EQ(canvas.Color(c.line.x, c.line.y), kSeparator) << c.name;
        EXPECT_EQ(canvas.Color(c.off.x, c.off.y), c.fill) << c.name;
    }
    // Not a toolkit static: nothing.
    CWnd other;
    Canvas canvas(20, 10, kBlank);
    m_theme->OnDrawListBoxFrame(canvas.pdc(), &other, CRect(0, 0, 20, 10), TRUE);
    EXPECT_EQ(canvas.Color(3, 5), kBlankColor);
}

TEST_F(VSParts, VS2008MenuImageRectAndQuietTabButtons)
{
    // Called directly as the VS2012 look does: the menu image area narrowed by 2 at both
    // sides, a gradient dark (bottom) to light (top) and a rounded frame in the dark colour.
    Canvas canvas(40, 20, kBlank);
    m_theme->CQVTPVisualManagerVS2008::OnFillMenuImageRect(canvas.pdc(), NULL, CRect(0, 0, 40, 20), 0);
    EXPECT_EQ(canvas.Color(1, 10), kBlankColor);
    EXPECT_EQ(canvas.Color(2, 10), kGradDark);
    EXPECT_EQ(canvas.Color(20, 0), kGradDark);
    EXPECT_TRUE(Near(canvas.Color(20, 1), kGradLight, 4)) << std::hex << canvas.Color(20, 1);
    EXPECT_TRUE(Near(canvas.Color(20, 18), kGradDark, 8)) << std::hex << canvas.Color(20, 18);
    EXPECT_LT(GetBValue(canvas.Color(20, 18)), GetBValue(canvas.Color(20, 1))) << "darker towards the bottom";

    // A quiet button of a style-5 strip continues the frame-wide bar gradient (both ends
    // the same constant here).
    CQVTPBaseTabWnd tabs;
    tabs.m_nStyleCode = 5;
    CQVTPButton button;
    Canvas strip(20, 10, kBlank);
    m_theme->CQVTPVisualManagerVS2008::OnEraseTabsButton(strip.pdc(), CRect(0, 0, 20, 10), &button, &tabs);
    EXPECT_EQ(strip.Color(10, 5), RGB(156, 170, 193));
}

TEST_F(VSParts, MenuBarAndAutoHideStripBackgrounds)
{
    // The menu bar: dark (174, 185, 205) at the bottom to light (202, 211, 226) at the top.
    MenuBar bar;
    Canvas canvas(30, 40, kBlank);
    m_theme->OnFillBarBackground(canvas.pdc(), &bar, CRect(0, 0, 30, 40), CRect(0, 0, 0, 0));
    EXPECT_TRUE(Near(canvas.Color(10, 0), RGB(202, 211, 226), 2)) << std::hex << canvas.Color(10, 0);
    EXPECT_TRUE(Near(canvas.Color(10, 39), RGB(174, 185, 205), 2)) << std::hex << canvas.Color(10, 39);

    // The auto-hide strip shows the main-window background: at its bottom the lowest band,
    // RGB(73, 100, 143) where the pattern has 1-bits, the fixed dark blue (54, 73, 105) elsewhere.
    CQVTPAutoHideToolBar strip;
    Canvas back(16, 64, kBlank);
    m_theme->OnFillBarBackground(back.pdc(), &strip, CRect(0, 0, 16, 64), CRect(0, 0, 0, 0));
    int nBand = 0, nDark = 0;
    for (int x = 0; x < 16; x++)
    {
        const COLORREF clr = back.Color(x, 63);
        nBand += clr == RGB(73, 100, 143);
        nDark += clr == RGB(54, 73, 105);
    }
    EXPECT_EQ(nBand + nDark, 16);
    EXPECT_GT(nBand, 0);
    EXPECT_GT(nDark, 0);
}

// A toolbar with the row height and button size its layout would give.
struct SizedToolBar : public CQVTPToolBar
{
    int m_nRowHeight = 0;
    CSize m_sizeButton = CSize(0, 0);
    int GetRowHeight() const override { return m_nRowHeight; }
    CSize GetButtonSize() const override { return m_sizeButton; }
};

TEST_F(VSParts, ToolbarSeparatorsSpanTheButtons)
{
    // A row 30 pixels high of 22-pixel buttons: the separator loses 4 pixels at both ends.
    SizedToolBar toolbar;
    toolbar.m_nRowHeight = 30;
    toolbar.m_sizeButton = CSize(22, 22);
    struct
    {
        const char* name;
        int rowHeight;
        int first, last; // rows of the line
    } cases[] = {{"taller row", 30, 4, 24}, {"row as high as the buttons", 22, 0, 28}, {"no layout yet", 0, 0, 28}};
    for (const auto& c : cases)
    {
        toolbar.m_nRowHeight = c.rowHeight;
        Canvas canvas(8, 30, kBlank);
        m_theme->OnDrawSeparator(canvas.pdc(), &toolbar, CRect(0, 0, 8, 30), TRUE);
        EXPECT_EQ(canvas.Color(4, c.first), kSeparator) << c.name;
        EXPECT_EQ(canvas.Color(4, c.last), kSeparator) << c.name;
        if (c.first > 0)
        {
            EXPECT_EQ(canvas.Color(4, c.first - 1), kBlankColor) << c.name;
        }
        EXPECT_EQ(canvas.Color(4, c.last + 1), kBlankColor) << c.name;
    }
}

TEST_F(VSParts, ItemListsInTheThemesLook)
{
    CQVTPItemList themed, plain;
    themed.m_bVisualManagerStyle = TRUE;
    plain.m_bControlBarColors = TRUE;
    // The description area: the caption-row brush where the base takes the bar face (of a
    // list asking for the bar colours).
    struct
    {
        const char* name;
        CQVTPItemList* list;
        COLORREF fill;
    } areas[] = {{"no list", NULL, kToolbarLight}, {"themed list", &themed, kToolbarLight},
                 {"plain list", &plain, RGB(240, 240, 240)}};
    for (const auto& c : areas)
    {
        Canvas canvas(10, 10, kBlank);
        CRect rect(0, 0, 10, 10);
        m_theme->OnFillItemListDescriptionArea(canvas.pdc(), c.list, rect);
        EXPECT_EQ(canvas.Color(5, 5), c.fill) << c.name;
    }

    // Group colours of the VS2005 layer outside the standard schemes.
    const BOOL bSaved = CQVTPVisualManager2003::UseStandardSchemes;
    CQVTPVisualManager2003::UseStandardSchemes = FALSE;
    EXPECT_EQ(m_theme->GetItemListGroupColor(&themed), qvtpGlobalData.ColorBarLight);
    EXPECT_EQ(m_theme->GetItemListGroupColor(&plain), qvtpGlobalData.ColorBtnLight);
    CQVTPVisualManager2003::UseStandardSchemes = bSaved;

    // Command links of a themed list.
    CQVTPItemListCommand enabled, disabled;
    disabled.m_bEnabled = FALSE;
    Canvas hot(10, 10, kBlank);
    CRect rect(0, 0, 10, 10);
    EXPECT_EQ(m_theme->OnFillItemListCommandsArea(hot.pdc(), &disabled, &themed, rect, TRUE),
              qvtpGlobalData.ColorGrayText);
    EXPECT_EQ(m_theme->OnFillItemListCommandsArea(hot.pdc(), &enabled, &themed, rect, FALSE),
              qvtpGlobalData.ColorBarText);
    EXPECT_EQ(hot.Color(5, 5), RGB(240, 240, 240)) << "the bar face";
}
