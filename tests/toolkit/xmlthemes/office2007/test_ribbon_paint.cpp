// The Office 2007 look of the ribbon's frame parts: which style image and state the application
// button, the category background, tabs and scroll buttons, the panels and the launch button
// take, read from the images' code colours; the text colours they return; and the Office 2003
// drawing whenever the style is not in force.
#include "styles_fixture.h"

#include "QVTPRibbonBar.h"
#include "QVTPRibbonButtonsGroup.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonGallery.h"
#include "QVTPRibbonMainPanel.h"
#include "QVTPRibbonPanel.h"

#include <functional>

namespace {

const COLORREF kBack = RGB(1, 2, 3);

} // namespace

class RibbonPaintTest : public StylesTest
{
protected:
    static std::pair<int, int> CodeAt(Surface& s, int x, int y)
    {
        const COLORREF clr = s.At(x, y);
        if (clr == kBack)
            return {-1, -1};
        return {CodeIn(clr), StateIn(clr)};
    }
};

TEST_F(RibbonPaintTest, ApplicationButtonState)
{
    CQVTPVisualManager2007* p = Install(0);
    const struct
    {
        const char* name;
        BOOL highlighted, pressed, droppedDown;
        int state;
    } rows[] = {
        {"normal", FALSE, FALSE, FALSE, 0},  {"hot", TRUE, FALSE, FALSE, 1},
        {"pressed, not hot", FALSE, TRUE, FALSE, 0}, {"pressed and hot", TRUE, TRUE, FALSE, 2},
        {"menu open", FALSE, FALSE, TRUE, 2},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonButton button;
        button.m_rect = CRect(0, 1, 40, 41);
        button.m_bIsHighlighted = r.highlighted;
        button.m_bIsPressed = r.pressed;
        button.m_bIsDroppedDown = r.droppedDown;
        Surface s(50, 50);
        p->OnDrawRibbonApplicationButton(s.DC(), &button);
        // Drawn one pixel right of and above the button.
        EXPECT_EQ(CodeAt(s, 20, 20), std::make_pair(CodeOf(L"RB_BTN_MAIN"), r.state)) << r.name;
        EXPECT_EQ(s.At(0, 20), kBack) << r.name;
    }
}

TEST_F(RibbonPaintTest, CategoryBackgroundOrdinaryAndContext)
{
    CQVTPVisualManager2007* p = Install(0);
    const struct
    {
        const char* name;
        int color;
        const wchar_t* image;
    } rows[] = {{"ordinary", 0, L"RB_CAT_BACK"}, {"red context", 1, L"RB_CTX_R_CAT_BACK"},
                {"violet context", 7, L"RB_CTX_V_CAT_BACK"}};
    for (const auto& r : rows)
    {
        CQVTPRibbonCategory category;
        category.m_nColorIndex = r.color;
        for (int height : {60, 90}) // a new height through the cache, then the same height again
        {
            for (int pass = 0; pass < 2; pass++)
            {
                Surface s(130, 100);
                p->OnDrawRibbonCategory(s.DC(), &category, CRect(0, 0, 120, height));
                EXPECT_EQ(CodeAt(s, 60, height / 2), std::make_pair(CodeOf(r.image), 0)) << r.name << " " << height;
                EXPECT_EQ(s.At(125, height / 2), kBack) << r.name;
            }
        }
    }
}

TEST_F(RibbonPaintTest, CategoryTabStatesAndText)
{
    CQVTPVisualManager2007* p = Install(0);
    const COLORREF normal = RGB(10, 10, 10), hot = RGB(20, 20, 20), active = RGB(30, 30, 30);
    p->ColorRibbonCategoryText = normal;
    p->ColorRibbonCategoryTextHighlighted = hot;
    const struct
    {
        const char* name;
        BOOL active, minimized, highlighted, pressed, droppedDown;
        int state;
        COLORREF textWithActive, textWithoutActive;
    } rows[] = {
        {"plain", FALSE, FALSE, FALSE, FALSE, FALSE, 0, normal, normal},
        {"hot", FALSE, FALSE, TRUE, FALSE, FALSE, 1, hot, normal},
        {"pressed and hot", FALSE, FALSE, TRUE, TRUE, FALSE, 2, hot, normal},
        {"pressed, not hot", FALSE, FALSE, FALSE, TRUE, FALSE, 0, normal, normal},
        {"selected", TRUE, FALSE, FALSE, FALSE, FALSE, 3, active, hot},
        {"selected and hot", TRUE, FALSE, TRUE, FALSE, FALSE, 4, active, hot},
        {"selected, pressed and hot", TRUE, FALSE, TRUE, TRUE, FALSE, 3, active, hot},
        // A minimised ribbon shows its active tab unselected while the popup is closed.
        {"minimised, popup closed", TRUE, TRUE, FALSE, FALSE, FALSE, 0, normal, normal},
        {"minimised, popup open", TRUE, TRUE, TRUE, FALSE, TRUE, 3, active, hot},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonBar bar;
        bar.m_dwHideFlags = r.minimized ? CQVTPRibbonBar::HideMinimized : 0;
        CQVTPRibbonTab tab;
        tab.m_pRibbonBar = &bar;
        tab.m_rect = CRect(0, 0, 60, 22);
        tab.m_bIsHighlighted = r.highlighted;
        tab.m_bIsPressed = r.pressed;
        tab.m_bIsDroppedDown = r.droppedDown;
        for (BOOL bActiveColour : {TRUE, FALSE})
        {
            p->ColorRibbonCategoryTextActive = bActiveColour ? active : (COLORREF)-1;
            Surface s(70, 30);
            const COLORREF text = p->OnDrawRibbonCategoryTab(s.DC(), &tab, r.active);
            EXPECT_EQ(text, bActiveColour ? r.textWithActive : r.textWithoutActive) << r.name << " " << bActiveColour;
            EXPECT_EQ(CodeAt(s, 30, 11), std::make_pair(CodeOf(L"RB_CAT_TAB"), r.state)) << r.name;
            // The tab reaches one pixel below its rectangle.
            EXPECT_NE(s.At(30, 22), kBack) << r.name;
            EXPECT_EQ(s.At(30, 23), kBack) << r.name;
        }
    }
}

TEST_F(RibbonPaintTest, CategoryTabSeparatorAndContextTab)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_EQ(p->StyleType, 20);
    CQVTPRibbonBar bar;
    CQVTPRibbonTab tab;
    tab.m_pRibbonBar = &bar;
    tab.m_rect = CRect(0, 0, 60, 22);
    {
        // Without a separator value the tab starts at its left edge and has no separator.
        Surface s(70, 30);
        p->OnDrawRibbonCategoryTab(s.DC(), &tab, FALSE);
        EXPECT_NE(s.At(0, 11), kBack);
        EXPECT_NE(CodeAt(s, 59, 11).first, CodeOf(L"RB_CAT_TAB_SEP"));
    }
    {
        // Full separator: the tab moves right by one, the separator column at its right edge.
        bar.m_nTabSeparator = 100;
        Surface s(70, 30);
        p->OnDrawRibbonCategoryTab(s.DC(), &tab, FALSE);
        EXPECT_EQ(s.At(0, 11), kBack);
        EXPECT_EQ(CodeAt(s, 59, 11).first, CodeOf(L"RB_CAT_TAB_SEP"));
        bar.m_nTabSeparator = 0;
    }
    {
        // A tab of a green context category: that context's tab image and tab colours.
        CQVTPRibbonCategory category;
        category.m_nColorIndex = 4;
        tab.m_pParentCategory = &category;
        p->RibbonContextSet[3].ColorTab = RGB(40, 41, 42);
        Surface s(70, 30);
        EXPECT_EQ(p->OnDrawRibbonCategoryTab(s.DC(), &tab, FALSE), RGB(40, 41, 42));
        EXPECT_EQ(CodeAt(s, 30, 11).first, CodeOf(L"RB_CTX_G_CAT_TAB"));
        tab.m_pParentCategory = NULL;
    }
}

TEST_F(RibbonPaintTest, ContextCaption)
{
    CQVTPVisualManager2007* p = Install(0);
    p->RibbonContextSet[5].ColorCaption = RGB(50, 51, 52);
    CQVTPRibbonCategory category;
    category.m_nColorIndex = 6;
    category.GetContextCaption().m_rect = CRect(0, 0, 80, 24);
    Surface s(90, 30);
    EXPECT_EQ(p->OnDrawRibbonContextCategory(s.DC(), &category), RGB(50, 51, 52));
    EXPECT_EQ(CodeAt(s, 40, 12), std::make_pair(CodeOf(L"RB_CTX_I_CAT_CAPTION"), 0));
    EXPECT_EQ(s.At(85, 12), kBack);
    // Without a context colour: the Office 2003 drawing.
    category.m_nColorIndex = 0;
    CQVTPVisualManager2003 office2003(TRUE);
    office2003.OnUpdateSystemColors();
    Surface a(90, 30), b(90, 30);
    EXPECT_EQ(p->OnDrawRibbonContextCategory(a.DC(), &category), office2003.OnDrawRibbonContextCategory(b.DC(), &category));
    EXPECT_TRUE(a.Bytes() == b.Bytes());
}

TEST_F(RibbonPaintTest, CategoryScrollButtons)
{
    CQVTPVisualManager2007* p = Install(0);
    const struct
    {
        const char* name;
        BOOL left, highlighted, pressed;
        const wchar_t* image;
        int state;
    } rows[] = {{"left", TRUE, FALSE, FALSE, L"RB_BTN_PAGE_L", 0}, {"right, hot", FALSE, TRUE, FALSE, L"RB_BTN_PAGE_R", 1},
                {"left, pressed", TRUE, FALSE, TRUE, L"RB_BTN_PAGE_L", 1},
                {"right, pressed and hot", FALSE, TRUE, TRUE, L"RB_BTN_PAGE_R", 2}};
    for (const auto& r : rows)
    {
        CQVTPRibbonCategoryScroll scroll;
        scroll.m_bIsLeft = r.left;
        scroll.m_rect = CRect(0, 0, 12, 40);
        scroll.m_bIsHighlighted = r.highlighted;
        scroll.m_bIsPressed = r.pressed;
        Surface s(20, 50);
        p->OnDrawRibbonCategoryScroll(s.DC(), &scroll);
        EXPECT_EQ(CodeAt(s, 4, 5), std::make_pair(CodeOf(r.image), r.state)) << r.name;
    }
}

TEST_F(RibbonPaintTest, PanelBackgroundTopAndBottom)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorRibbonPanelText = RGB(1, 1, 100);
    p->ColorRibbonPanelTextHighlighted = RGB(1, 1, 200);
    p->ColorRibbonContextPanelText = RGB(2, 2, 100);
    p->ColorRibbonContextPanelTextHighlighted = RGB(2, 2, 200);
    CQVTPRibbonCategory context;
    context.m_nColorIndex = 2;
    const struct
    {
        const char* name;
        BOOL highlighted, collapsed;
        CQVTPRibbonCategory* category;
        const wchar_t *top, *bottom; // nullptr: nothing drawn
        int state;
        COLORREF text;
    } rows[] = {
        {"normal", FALSE, FALSE, NULL, L"RB_PNL_BACK_T", L"RB_PNL_BACK_B", 0, RGB(1, 1, 100)},
        {"highlighted", TRUE, FALSE, NULL, L"RB_PNL_BACK_T", L"RB_PNL_BACK_B", 1, RGB(1, 1, 200)},
        {"context", FALSE, FALSE, &context, L"RB_CTX_PNL_BACK_T", L"RB_CTX_PNL_BACK_B", 0, RGB(2, 2, 100)},
        {"context, highlighted", TRUE, FALSE, &context, L"RB_CTX_PNL_BACK_T", L"RB_CTX_PNL_BACK_B", 1,
         RGB(2, 2, 200)},
        {"collapsed", FALSE, TRUE, NULL, nullptr, nullptr, 0, RGB(1, 1, 100)},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonPanel panel(_T("P"));
        panel.m_bIsHighlighted = r.highlighted;
        panel.m_pParent = r.category;
        if (r.collapsed)
            panel.m_btnDefault.m_rect = CRect(0, 0, 60, 90);
        Surface s(70, 100);
        // A 90-pixel panel with a 16-pixel caption: the top image down to 74, the bottom below.
        EXPECT_EQ(p->OnDrawRibbonPanel(s.DC(), &panel, CRect(0, 0, 60, 90), CRect(0, 74, 60, 90)), r.text) << r.name;
        if (r.top == nullptr)
        {
            EXPECT_EQ(s.At(30, 40), kBack) << r.name;
            continue;
        }
        EXPECT_EQ(CodeAt(s, 30, 40), std::make_pair(CodeOf(r.top), r.state)) << r.name;
        EXPECT_EQ(CodeAt(s, 30, 60).first, CodeOf(r.top)) << r.name;
        EXPECT_EQ(CodeAt(s, 30, 82), std::make_pair(CodeOf(r.bottom), r.state)) << r.name;
        EXPECT_EQ(s.At(30, 92), kBack) << r.name;
    }
    {
        // No caption height: no background at all.
        CQVTPRibbonPanel panel(_T("P"));
        Surface s(70, 100);
        p->OnDrawRibbonPanel(s.DC(), &panel, CRect(0, 0, 60, 90), CRect(0, 90, 60, 90));
        EXPECT_EQ(s.At(30, 40), kBack);
    }
}

TEST_F(RibbonPaintTest, PanelCaptionText)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorRibbonPanelCaptionText = RGB(200, 0, 0);
    p->ColorRibbonPanelCaptionTextHighlighted = RGB(0, 0, 200);
    for (BOOL bHighlighted : {FALSE, TRUE})
    {
        CQVTPRibbonPanel panel(_T("WWWW"));
        panel.m_bIsHighlighted = bHighlighted;
        Surface s(80, 30, RGB(255, 255, 255));
        p->OnDrawRibbonPanelCaption(s.DC(), &panel, CRect(0, 0, 80, 20));
        const COLORREF ink = bHighlighted ? RGB(0, 0, 200) : RGB(200, 0, 0);
        int nInk = 0;
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 80; x++)
                nInk += s.At(x, y) == ink;
        EXPECT_GT(nInk, 0) << bHighlighted;
    }
    // An empty caption draws nothing.
    CQVTPRibbonPanel unnamed;
    Surface s(80, 30);
    p->OnDrawRibbonPanelCaption(s.DC(), &unnamed, CRect(0, 0, 80, 20));
    for (int x = 0; x < 80; x++)
        ASSERT_EQ(s.At(x, 10), kBack);
}

TEST_F(RibbonPaintTest, LaunchButtonStateWithAShortIconStrip)
{
    CQVTPVisualManager2007* p = Install(0);
    ASSERT_LT(p->ImagesRibbonBtnLaunch.GetCount(), 4);
    const struct
    {
        const char* name;
        BOOL disabled, highlighted, pressed;
        int state;
    } rows[] = {{"normal", FALSE, FALSE, FALSE, 0}, {"hot", FALSE, TRUE, FALSE, 1},
                {"pressed and hot", FALSE, TRUE, TRUE, 2}, {"pressed, not hot", FALSE, FALSE, TRUE, 0},
                {"disabled and hot", TRUE, TRUE, FALSE, 0}};
    for (const auto& r : rows)
    {
        CQVTPRibbonLaunchButton button;
        button.m_rect = CRect(0, 0, 16, 15);
        button.m_bIsDisabled = r.disabled;
        button.m_bIsHighlighted = r.highlighted;
        button.m_bIsPressed = r.pressed;
        Surface s(20, 20);
        p->OnDrawRibbonLaunchButton(s.DC(), &button, NULL);
        // Below the icon, which stands centred over the button.
        EXPECT_EQ(CodeAt(s, 3, 10), std::make_pair(CodeOf(L"RB_BTN_LAUNCH"), r.state)) << r.name;
        // From type 20 on, the button loses a pixel at the right and the bottom.
        EXPECT_EQ(s.At(15, 7), kBack) << r.name;
        EXPECT_EQ(s.At(7, 14), kBack) << r.name;
    }
}

TEST_F(RibbonPaintTest, ApplicationMenuFrameAndBackground)
{
    CQVTPVisualManager2007* p = Install(0);
    CQVTPRibbonMainPanel panel;
    Surface s(60, 60);
    p->OnFillRibbonMainPanelBackground(s.DC(), &panel, CRect(0, 0, 40, 40));
    // The blue style's MENU/Light is white; its frame images are edged in its border colour.
    EXPECT_EQ(s.At(20, 20), RGB(255, 255, 255));
    p->OnDrawRibbonMainPanelFrame(s.DC(), &panel, CRect(0, 0, 40, 40));
    EXPECT_EQ(s.At(0, 20), RGB(101, 147, 207));
    EXPECT_EQ(s.At(43, 20), RGB(101, 147, 207)) << "widened at the right by the side margin";
    EXPECT_EQ(s.At(20, 20), RGB(255, 255, 255)) << "the frame only";
}

TEST_F(RibbonPaintTest, QuickAccessHeightAndBlackStyle)
{
    CQVTPVisualManager2007* p = Install(0);
    EXPECT_EQ(p->GetRibbonQATButtonHeight(), 13);
    EXPECT_FALSE(p->IsRibbonBlackStyle());
    p->StyleType = 10;
    EXPECT_EQ(p->GetRibbonQATButtonHeight(), 0);
    CQVTPVisualManager::SetDefaultManager(NULL);
    p = Install(1);
    EXPECT_TRUE(p->IsRibbonBlackStyle());
}

TEST_F(RibbonPaintTest, EditAndCheckBoxColours)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorRibbonEdit = RGB(1, 0, 0);
    p->ColorRibbonEditHighlighted = RGB(2, 0, 0);
    p->ColorRibbonEditDisabled = RGB(3, 0, 0);
    p->ColorRibbonCategoryText = RGB(4, 0, 0);
    p->ColorRibbonCategoryTextDisabled = RGB(5, 0, 0);
    p->ColorRibbonBtnText = RGB(6, 0, 0);
    p->ColorRibbonBtnTextDisabled = RGB(7, 0, 0);
    EXPECT_EQ(p->GetRibbonEditBackgroundColor(NULL, FALSE, FALSE, FALSE), RGB(1, 0, 0));
    EXPECT_EQ(p->GetRibbonEditBackgroundColor(NULL, TRUE, FALSE, FALSE), RGB(2, 0, 0));
    EXPECT_EQ(p->GetRibbonEditBackgroundColor(NULL, TRUE, FALSE, TRUE), RGB(3, 0, 0)) << "disabled wins";
    EXPECT_EQ(p->GetRibbonEditDisabledTextColor(FALSE), RGB(4, 0, 0));
    EXPECT_EQ(p->GetRibbonEditDisabledTextColor(TRUE), RGB(5, 0, 0));
    EXPECT_EQ(p->GetRibbonCheckBoxDisabledTextColor(FALSE), RGB(6, 0, 0));
    EXPECT_EQ(p->GetRibbonCheckBoxDisabledTextColor(TRUE), RGB(7, 0, 0));
}

TEST_F(RibbonPaintTest, MenuCheckFrameAndZoomButtons)
{
    CQVTPVisualManager2007* p = Install(0);
    {
        Surface s(30, 30);
        p->OnDrawRibbonMenuCheckFrame(s.DC(), NULL, CRect(0, 0, 24, 22));
        EXPECT_EQ(CodeAt(s, 12, 11), std::make_pair(CodeOf(L"MENU_ITEM_BACK"), 0));
    }
    const struct
    {
        const char* name;
        BOOL zoomOut, highlighted, pressed, disabled;
        const wchar_t* image;
        int state;
    } rows[] = {
        {"minus", TRUE, FALSE, FALSE, FALSE, L"RB_SLIDER_BTN_MINUS", 0},
        {"plus, hot", FALSE, TRUE, FALSE, FALSE, L"RB_SLIDER_BTN_PLUS", 1},
        {"plus, pressed and hot", FALSE, TRUE, TRUE, FALSE, L"RB_SLIDER_BTN_PLUS", 2},
        {"minus, pressed, not hot", TRUE, FALSE, TRUE, FALSE, L"RB_SLIDER_BTN_MINUS", 0},
        {"minus, disabled and hot", TRUE, TRUE, FALSE, TRUE, L"RB_SLIDER_BTN_MINUS", 3},
    };
    for (const auto& r : rows)
    {
        Surface s(20, 20);
        p->OnDrawRibbonSliderZoomButton(s.DC(), NULL, CRect(0, 0, 16, 16), r.zoomOut, r.highlighted, r.pressed,
                                        r.disabled);
        EXPECT_EQ(CodeAt(s, 8, 8), std::make_pair(CodeOf(r.image), r.state)) << r.name;
    }
}

TEST_F(RibbonPaintTest, CollapsedPanelButtonImageAndState)
{
    CQVTPVisualManager2007* p = Install(0);
    enum Where { QuickAccess, Panel, Row };
    const struct
    {
        const char* name;
        Where where;
        BOOL highlighted, focused, pressed, droppedDown;
        const wchar_t* code;
        int state;
    } rows[] = {
        {"quick access, normal", QuickAccess, FALSE, FALSE, FALSE, FALSE, L"RB_BTN_PUSH", 0},
        {"quick access, hot", QuickAccess, TRUE, FALSE, FALSE, FALSE, L"RB_BTN_PUSH", 1},
        {"quick access, pressed", QuickAccess, FALSE, FALSE, TRUE, FALSE, L"RB_BTN_PUSH", 2},
        {"panel, hot", Panel, TRUE, FALSE, FALSE, FALSE, L"RB_BTN_DEF_ICON", 0},
        {"row, normal", Row, FALSE, FALSE, FALSE, FALSE, L"RB_BTN_DEF_QAT", 0},
        {"row, focused", Row, FALSE, TRUE, FALSE, FALSE, L"RB_BTN_DEF_QAT", 1},
        {"row, pressed and hot", Row, TRUE, FALSE, TRUE, FALSE, L"RB_BTN_DEF_QAT", 2},
        {"row, pressed only", Row, FALSE, FALSE, TRUE, FALSE, L"RB_BTN_DEF_QAT", 0},
        {"row, dropped down", Row, FALSE, FALSE, FALSE, TRUE, L"RB_BTN_DEF_QAT", 2},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonButton button;
        button.m_rect = r.where == Panel ? CRect(0, 0, 60, 60) : CRect(0, 0, 60, 22);
        button.m_bIsMenuCopy = r.where == QuickAccess;
        button.m_bIsRowLayout = r.where == Row;
        button.m_bIsHighlighted = r.highlighted;
        button.m_bIsFocused = r.focused;
        button.m_bIsPressed = r.pressed;
        button.m_bIsDroppedDown = r.droppedDown;
        Surface s(64, 64);
        p->OnDrawRibbonDefaultPaneButton(s.DC(), &button);
        // On a panel the icon box of an imageless button is 22 x 22, 3 pixels down, centred:
        // columns 19 to 40, rows 3 to 24.
        const CPoint pt = r.where == Panel ? CPoint(30, 14) : CPoint(40, 11);
        EXPECT_EQ(CodeAt(s, pt.x, pt.y), std::make_pair(CodeOf(r.code), r.state)) << r.name;
        if (r.where == Panel)
        {
            EXPECT_NE(CodeAt(s, 17, 14).first, CodeOf(L"RB_BTN_DEF_ICON")) << r.name;
            EXPECT_NE(CodeAt(s, 30, 26).first, CodeOf(L"RB_BTN_DEF_ICON")) << r.name;
        }
    }
}

TEST_F(RibbonPaintTest, CollapsedPanelIndicatorStandsAtTheRightEnd)
{
    CQVTPVisualManager2007* p = Install(0);
    CQVTPRibbonButton button;
    Surface s(64, 24);
    p->OnDrawRibbonDefaultPaneButtonIndicator(s.DC(), &button, CRect(0, 0, 60, 20), FALSE, FALSE);
    // The 32-pixel-wide icon image ends at the rectangle's right: columns 28 to 59, its
    // interior inside the 3-pixel corners; the arrow glyph sits at the rectangle's centre.
    EXPECT_EQ(CodeAt(s, 31, 15), std::make_pair(CodeOf(L"RB_BTN_DEF_ICON"), 0));
    EXPECT_EQ(CodeAt(s, 55, 15), std::make_pair(CodeOf(L"RB_BTN_DEF_ICON"), 0));
    EXPECT_EQ(s.At(26, 15), kBack);
}

TEST_F(RibbonPaintTest, RibbonCaptionButtonsUseTheFrameButtons)
{
    CQVTPVisualManager2007* p = Install(0);
    CWnd target;
    const struct
    {
        const char* name;
        UINT command;
        BOOL highlighted, pressed, disabled, mdi;
        const wchar_t* back; // nullptr: no back
        int backImage;
        const wchar_t* glyph;
        int row;
    } rows[] = {
        {"normal close", SC_CLOSE, FALSE, FALSE, FALSE, FALSE, nullptr, 0, L"SYS_BTN_CLOSE", 0},
        {"hot minimize", SC_MINIMIZE, TRUE, FALSE, FALSE, FALSE, L"SYS_BTN_BACK", 0, L"SYS_BTN_MINIMIZE", 1},
        {"pressed and hot restore", SC_RESTORE, TRUE, TRUE, FALSE, FALSE, L"SYS_BTN_BACK", 1, L"SYS_BTN_RESTORE", 2},
        {"pressed, not hot", SC_MAXIMIZE, FALSE, TRUE, FALSE, FALSE, nullptr, 0, L"SYS_BTN_MAXIMIZE", 0},
        {"disabled", SC_CLOSE, FALSE, FALSE, TRUE, FALSE, nullptr, 0, L"SYS_BTN_CLOSE", 3},
        {"hot, on a child's caption", SC_CLOSE, TRUE, FALSE, FALSE, TRUE, L"RB_BTN_NORMAL_S", 0, L"SYS_BTN_CLOSE", 1},
    };
    for (const auto& r : rows)
    {
        p->StyleType = 20;
        CQVTPRibbonCaptionButton button(r.command, r.mdi ? &target : NULL);
        button.m_rect = CRect(0, 0, 30, 24);
        button.m_bIsHighlighted = r.highlighted;
        button.m_bIsPressed = r.pressed;
        button.m_bIsDisabled = r.disabled;
        Surface s(40, 30);
        EXPECT_EQ(p->OnDrawRibbonCaptionButton(s.DC(), &button), (COLORREF)-1) << r.name;
        EXPECT_EQ(CodeAt(s, 14, 11), std::make_pair(CodeOf(r.glyph), r.row)) << r.name;
        const auto back = CodeAt(s, 5, 20);
        if (r.back == nullptr)
            EXPECT_EQ(back.first, -1) << r.name;
        else
            EXPECT_EQ(back, std::make_pair(CodeOf(r.back), r.backImage)) << r.name;
    }
}

TEST_F(RibbonPaintTest, ApplicationMenuButtonRowReachesTwoPixelsFurther)
{
    CQVTPVisualManager2007* p = Install(0);
    Surface s(40, 28);
    p->OnDrawRibbonMainPanelButtonsBorder(s.DC(), NULL, CRect(2, 2, 30, 26));
    EXPECT_EQ(s.At(20, 20), p->ColorRibbonMainBkgnd);
    EXPECT_EQ(s.At(31, 20), p->ColorRibbonMainBkgnd);
    EXPECT_EQ(s.At(32, 20), kBack);
    EXPECT_EQ(s.At(1, 20), kBack);
}

TEST_F(RibbonPaintTest, MenuRowFrameStateAndText)
{
    CQVTPVisualManager2007* p = Install(0);
    const struct
    {
        const char* name;
        BOOL highlighted, disabled;
        int state;
        COLORREF text;
    } rows[] = {
        {"normal", FALSE, FALSE, 0, p->ColorMenuText},
        {"highlighted", TRUE, FALSE, 1, p->ColorMenuTextHighlighted},
        {"disabled", FALSE, TRUE, 0, p->ColorMenuTextDisabled},
        {"disabled, highlighted", TRUE, TRUE, 1, p->ColorMenuTextHighlighted},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonButton button;
        button.m_rect = CRect(0, 0, 40, 22);
        button.m_bIsHighlighted = r.highlighted;
        button.m_bIsDisabled = r.disabled;
        Surface s(44, 24);
        EXPECT_EQ(p->OnFillRibbonMenuFrame(s.DC(), &button), r.text) << r.name;
        EXPECT_EQ(CodeAt(s, 20, 11), std::make_pair(CodeOf(L"RB_BTN_PNL_MAIN"), r.state)) << r.name;
        // The row draws no border of its own.
        Surface border(44, 24);
        p->OnDrawRibbonMenuButtonBorder(border.DC(), &button);
        EXPECT_EQ(border.At(0, 0), kBack) << r.name;
        EXPECT_EQ(border.At(20, 11), kBack) << r.name;
    }
}

TEST_F(RibbonPaintTest, GalleryFrameLeavesTheScrollColumn)
{
    CQVTPVisualManager2007* p = Install(0);
    Surface s(40, 28);
    p->OnDrawRibbonPaletteBorder(s.DC(), NULL, CRect(2, 2, 38, 26));
    // Right edge moved in by 5: the frame's right column is 32.
    EXPECT_EQ(s.At(2, 10), p->ColorRibbonEditBorder);
    EXPECT_EQ(s.At(32, 10), p->ColorRibbonEditBorder);
    EXPECT_EQ(s.At(20, 10), p->ColorRibbonEdit);
    EXPECT_EQ(s.At(34, 10), kBack);
}

TEST_F(RibbonPaintTest, WithoutStyleEveryRibbonPartIsTheOffice2003Drawing)
{
    typedef std::function<void(CQVTPVisualManager*, CDC*)> Paint;
    CQVTPRibbonButton appButton;
    appButton.m_rect = CRect(2, 2, 30, 24);
    appButton.m_bIsHighlighted = TRUE;
    CQVTPRibbonCategory category;
    CQVTPRibbonTab tab;
    tab.m_rect = CRect(2, 2, 36, 20);
    CQVTPRibbonCategoryScroll scroll;
    scroll.m_rect = CRect(2, 2, 14, 24);
    CQVTPRibbonPanel panel(_T("Panel"));
    CQVTPRibbonLaunchButton launch;
    launch.m_rect = CRect(20, 10, 36, 25);
    CQVTPRibbonMainPanel mainPanel;
    CQVTPRibbonButton defaultButton;
    defaultButton.m_rect = CRect(2, 2, 38, 26);
    defaultButton.m_bIsRowLayout = TRUE;
    defaultButton.m_bIsHighlighted = TRUE;
    CQVTPRibbonCaptionButton captionButton(SC_CLOSE);
    captionButton.m_rect = CRect(4, 2, 34, 24);
    captionButton.m_bIsHighlighted = TRUE;
    CQVTPRibbonButton checkedButton;
    checkedButton.m_rect = CRect(2, 2, 30, 24);
    checkedButton.m_nChecked = TRUE;
    CQVTPRibbonButtonsGroup group;
    CQVTPRibbonButton groupButton;
    groupButton.m_pParentGroup = &group;
    groupButton.m_nGroupPos = 2;
    groupButton.m_rect = CRect(2, 2, 24, 24);
    groupButton.m_bIsHighlighted = TRUE;
    CQVTPRibbonButton splitButton;
    splitButton.m_rect = CRect(2, 2, 38, 24);
    splitButton.m_rectCommand = CRect(2, 2, 26, 24);
    splitButton.m_rectMenu = CRect(26, 2, 38, 24);
    splitButton.m_bIsHighlighted = splitButton.m_bIsMenuHighlighted = TRUE;
    CQVTPRibbonButton collapsedButton;
    collapsedButton.m_bIsCollapsedPanelButton = TRUE;
    collapsedButton.m_rect = CRect(2, 2, 38, 26);
    collapsedButton.m_bIsHighlighted = TRUE;
    CQVTPRibbonPaletteIcon galleryMenu(NULL, CQVTPRibbonPaletteIcon::IndexMenu);
    galleryMenu.m_rect = CRect(20, 2, 36, 22);
    galleryMenu.m_bIsHighlighted = TRUE;
    CQVTPRibbonRecentFilesItem recentFile;
    recentFile.m_rect = CRect(2, 2, 38, 24);
    recentFile.m_rectMenu = CRect(28, 2, 38, 24);
    recentFile.m_bIsHighlighted = recentFile.m_bIsMenuHighlighted = TRUE;
    const struct
    {
        const char* name;
        Paint paint;
    } rows[] = {
        {"application button", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonApplicationButton(dc, &appButton); }},
        {"category", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonCategory(dc, &category, CRect(2, 2, 38, 26)); }},
        {"category tab", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonCategoryTab(dc, &tab, TRUE); }},
        {"scroll button", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonCategoryScroll(dc, &scroll); }},
        {"panel", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonPanel(dc, &panel, CRect(2, 2, 38, 26), CRect(2, 18, 38, 26)); }},
        {"panel caption", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonPanelCaption(dc, &panel, CRect(2, 14, 38, 26)); }},
        {"launch button", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonLaunchButton(dc, &launch, &panel); }},
        {"application menu", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillRibbonMainPanelBackground(dc, &mainPanel, CRect(2, 2, 38, 26)); v->OnDrawRibbonMainPanelFrame(dc, &mainPanel, CRect(2, 2, 38, 26)); }},
        {"menu check frame", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonMenuCheckFrame(dc, &appButton, CRect(2, 2, 26, 24)); }},
        {"zoom button", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonSliderZoomButton(dc, NULL, CRect(2, 2, 18, 18), TRUE, TRUE, FALSE, FALSE); }},
        {"collapsed panel button", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonDefaultPaneButton(dc, &defaultButton); }},
        {"collapsed panel indicator", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonDefaultPaneButtonIndicator(dc, &defaultButton, CRect(2, 2, 38, 20), FALSE, FALSE); }},
        {"caption button", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonCaptionButton(dc, &captionButton); }},
        {"menu row", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillRibbonMenuFrame(dc, &appButton); v->OnDrawRibbonMenuButtonBorder(dc, &appButton); }},
        {"gallery frame", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonPaletteBorder(dc, NULL, CRect(2, 2, 38, 26)); }},
        {"menu button row", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonMainPanelButtonsBorder(dc, NULL, CRect(2, 2, 30, 26)); }},
        {"hot button", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillRibbonButton(dc, &appButton); v->OnDrawRibbonButtonBorder(dc, &appButton); }},
        {"checked button", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillRibbonButton(dc, &checkedButton); v->OnDrawRibbonButtonBorder(dc, &checkedButton); }},
        {"group button", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillRibbonButton(dc, &groupButton); v->OnDrawRibbonButtonBorder(dc, &groupButton); }},
        {"split button", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillRibbonButton(dc, &splitButton); v->OnDrawRibbonButtonBorder(dc, &splitButton); }},
        {"collapsed panel's button fill", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillRibbonButton(dc, &collapsedButton); }},
        {"gallery button", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonPaletteButton(dc, static_cast<CQVTPRibbonPaletteButton*>(static_cast<CQVTPRibbonButton*>(&galleryMenu))); }},
        {"recent file", [&](CQVTPVisualManager* v, CDC* dc) { BOOL bFrame = FALSE; v->OnFillRibbonRecentFilesItem(dc, &recentFile, bFrame); v->OnDrawRibbonRecentFilesSeparator(dc, &recentFile); }},
    };
    const struct
    {
        const char* name;
        int bpp;
        BOOL contrast;
    } conditions[] = {{"256 colours", 8, FALSE}, {"high contrast", 32, TRUE}};
    for (const auto& c : conditions)
    {
        CQVTPVisualManager2007* p = Install(0);
        ASSERT_TRUE(p->StyleLoaded);
        qvtpGlobalData.BitsPerPixel = c.bpp;
        qvtpGlobalData.IsBlackHighContrast = c.contrast;
        p->OnUpdateSystemColors();
        CQVTPVisualManager2003 office2003(TRUE);
        office2003.OnUpdateSystemColors();
        for (const auto& row : rows)
        {
            Surface a(40, 28), b(40, 28);
            row.paint(p, a.DC());
            row.paint(&office2003, b.DC());
            EXPECT_TRUE(a.Bytes() == b.Bytes()) << row.name << " with " << c.name;
        }
        Surface a(40, 28), b(40, 28);
        EXPECT_EQ(p->OnDrawRibbonCategoryTab(a.DC(), &tab, FALSE), office2003.OnDrawRibbonCategoryTab(b.DC(), &tab, FALSE))
            << c.name;
        EXPECT_EQ(p->OnDrawRibbonPanel(a.DC(), &panel, CRect(2, 2, 38, 26), CRect(2, 18, 38, 26)),
                  office2003.OnDrawRibbonPanel(b.DC(), &panel, CRect(2, 2, 38, 26), CRect(2, 18, 38, 26)))
            << c.name;
        for (CQVTPRibbonButton* pButton : {&appButton, &checkedButton, &groupButton, &splitButton, &collapsedButton})
        {
            EXPECT_EQ(p->OnFillRibbonButton(a.DC(), pButton), office2003.OnFillRibbonButton(b.DC(), pButton)) << c.name;
        }
        {
            BOOL bFrame = FALSE, bFrame2003 = FALSE;
            EXPECT_EQ(p->OnFillRibbonRecentFilesItem(a.DC(), &recentFile, bFrame),
                      office2003.OnFillRibbonRecentFilesItem(b.DC(), &recentFile, bFrame2003))
                << c.name;
            EXPECT_EQ(bFrame, bFrame2003) << c.name;
        }
        for (BOOL bFlag : {FALSE, TRUE})
        {
            EXPECT_EQ(p->GetRibbonEditBackgroundColor(NULL, bFlag, FALSE, !bFlag),
                      office2003.GetRibbonEditBackgroundColor(NULL, bFlag, FALSE, !bFlag))
                << c.name;
            EXPECT_EQ(p->GetRibbonEditDisabledTextColor(bFlag), office2003.GetRibbonEditDisabledTextColor(bFlag))
                << c.name;
            EXPECT_EQ(p->GetRibbonCheckBoxDisabledTextColor(bFlag), office2003.GetRibbonCheckBoxDisabledTextColor(bFlag))
                << c.name;
        }
        CQVTPVisualManager::SetDefaultManager(NULL);
        CQVTPVisualManager2007::CleanStyle();
        qvtpGlobalData.BitsPerPixel = 32;
        qvtpGlobalData.IsBlackHighContrast = FALSE;
    }
}
