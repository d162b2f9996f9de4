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
#include "QVTPRibbonPanelMenu.h"
#include "QVTPRibbonProgressBar.h"

#include <functional>

namespace {

// An untouched pixel is recognised by this colour, so it has to equal the fill that Surface uses
// when a test passes no colour of its own. If the two differed, the checks for unpainted pixels
// would fail everywhere.
const COLORREF kBack = RGB(1, 2, 3);

} // namespace

// Shared base of the tests below. Styles, image codes and reference conditions come from the
// fixture header; this class only adds the background-aware way of reading a pixel, so that a test
// can compare image and state in one step.
class RibbonPaintTest : public StylesTest
{
protected:
    // Gives the image code and state stored in the colour at a pixel, or {-1, -1} where nothing
    // was painted. Comparing the whole pair checks image and state together; tests that care only
    // about the image compare the first member.
    static std::pair<int, int> CodeAt(Surface& s, int x, int y)
    {
        const COLORREF clr = s.At(x, y);
        // The background has to be sorted out before decoding, because its colour would otherwise
        // be split into a code and state like any other and could be mistaken for an image.
        if (clr == kBack)
            return {-1, -1};
        return {CodeIn(clr), StateIn(clr)};
    }
};

// Pressed counts only together with hot: pressed alone stays at state 0, pressed and hot gives 2.
// An open menu gives 2 with no other flag set, so the button looks held down while the pointer is
// elsewhere.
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
        // The rectangle starts at y 1 so that a drawing moved up by one pixel still falls on the
        // surface.
        button.m_rect = CRect(0, 1, 40, 41);
        button.m_bIsHighlighted = r.highlighted;
        button.m_bIsPressed = r.pressed;
        button.m_bIsDroppedDown = r.droppedDown;
        Surface s(50, 50);
        p->OnDrawRibbonApplicationButton(s.DC(), &button);
        // Drawn one pixel right of and above the button.
        EXPECT_EQ(CodeAt(s, 20, 20), std::make_pair(CodeOf(L"RB_BTN_MAIN"), r.state)) << r.name;
        // Column 0 belongs to the button's rectangle, yet stays background: the image is moved
        // right as a whole, not widened to the right.
        EXPECT_EQ(s.At(0, 20), kBack) << r.name;
    }
}

// Colour index 0 takes the ordinary image and a nonzero index the image of its context colour.
// Index 1 selects the red picture and 7 the violet one, the two ends of the indices used in these
// tests.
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
                // A new surface in each pass makes the repeated drawing prove itself: with a
                // shared one, the pixels left by the first pass would satisfy the second even if
                // it drew nothing.
                Surface s(130, 100);
                p->OnDrawRibbonCategory(s.DC(), &category, CRect(0, 0, 120, height));
                EXPECT_EQ(CodeAt(s, 60, height / 2), std::make_pair(CodeOf(r.image), 0)) << r.name << " " << height;
                // Column 125 lies to the right of the category's edge at 120, so this catches an
                // image stretched to the surface instead of to the given rectangle.
                EXPECT_EQ(s.At(125, height / 2), kBack) << r.name;
            }
        }
    }
}

// A minimised ribbon's category, dropped down in its own popup, is painted grown past the
// popup's edge and gets the bars' gradient alone there; the background under a collapsed
// panel's popup keeps the category image even past the edge.
TEST_F(RibbonPaintTest, CategoryInItsOwnPopupGetsTheBarGradient)
{
    CQVTPVisualManager2007* p = Install(0);
    const COLORREF gradient = RGB(10, 200, 30);
    // Both ends of the gradient get the same colour, so every pixel of it has that colour exactly
    // and one sample can tell the gradient from the image, wherever it is taken.
    p->ColorBarGradientDark = p->ColorBarGradientLight = gradient;
    const int backCode = CodeOf(L"RB_CAT_BACK");
    CQVTPRibbonPanel panel;
    const struct
    {
        const char* name;
        BOOL showsCategory;
        int left;
        BOOL gradient;
    } rows[] = {
        {"category popup, grown past the edge", TRUE, -3, TRUE},
        {"category popup, inside", TRUE, 0, FALSE},
        {"collapsed panel popup, grown past the edge", FALSE, -3, FALSE},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonCategory category;
        CQVTPRibbonPanelMenu popup;
        CQVTPRibbonPanelMenuBar* pBar = popup.GetRibbonMenuBar();
        // The bar's own panel is remembered because the cases replace it: a popup showing a
        // category must have no panel, and one showing a collapsed panel gets the test's panel and
        // no category.
        CQVTPRibbonPanel* pOwnPanel = pBar->m_pPanel;
        pBar->m_pCategory = r.showsCategory ? &category : NULL;
        pBar->m_pPanel = r.showsCategory ? NULL : &panel;
        // The drawing receives only the category, so the category must lead to the popup's bar for
        // the popup cases to be told apart.
        category.SetParentMenuBar(pBar);
        Surface s(130, 70);
        // The row's value is used for both left and top: -3 starts the rectangle at (-3, -3),
        // outside the popup, while 0 starts it exactly on the edge.
        p->OnDrawRibbonCategory(s.DC(), &category, CRect(r.left, r.left, 120, 60));
        if (r.gradient)
            EXPECT_EQ(s.At(60, 30), gradient) << r.name;
        else
            EXPECT_EQ(CodeAt(s, 60, 30), std::make_pair(backCode, 0)) << r.name;
        // Undone within the pass, so that the popup is destroyed with its own panel back in place
        // and without a pointer to the test's category or panel.
        pBar->m_pCategory = NULL;
        pBar->m_pPanel = pOwnPanel;
    }
}

// Checks the image state and the returned text colour together. The state follows selection, hot
// and pressed; the text colour depends in addition on whether the style has an active text colour,
// so each row is drawn once with and once without it.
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
        // States 0 to 2 are the unselected tab's plain, hot and pressed; 3 and 4 are selected and
        // selected hot. Pressing a selected hot tab goes back to 3, and so does the open tab of a
        // minimised ribbon although it is hot.
        int state;
        // The text expected with an active colour and without one. Without it the colours shift
        // down by one: a selected tab takes the hot colour, and a merely hot tab takes the normal
        // one, so the two can still be told apart.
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
        // Being minimised is a flag on the bar, not on the tab. The tab reaches it through its bar
        // pointer, which is why each pass builds a bar as well.
        bar.m_dwHideFlags = r.minimized ? CQVTPRibbonBar::HideMinimized : 0;
        CQVTPRibbonTab tab;
        tab.m_pRibbonBar = &bar;
        tab.m_rect = CRect(0, 0, 60, 22);
        tab.m_bIsHighlighted = r.highlighted;
        tab.m_bIsPressed = r.pressed;
        tab.m_bIsDroppedDown = r.droppedDown;
        for (BOOL bActiveColour : {TRUE, FALSE})
        {
            // All bits set stands for a style that has no active text colour. The value is written
            // again in each pass because the manager is shared by all rows.
            p->ColorRibbonCategoryTextActive = bActiveColour ? active : (COLORREF)-1;
            Surface s(70, 30);
            const COLORREF text = p->OnDrawRibbonCategoryTab(s.DC(), &tab, r.active);
            EXPECT_EQ(text, bActiveColour ? r.textWithActive : r.textWithoutActive) << r.name << " " << bActiveColour;
            EXPECT_EQ(CodeAt(s, 30, 11), std::make_pair(CodeOf(L"RB_CAT_TAB"), r.state)) << r.name;
            // The tab reaches one pixel below its rectangle.
            EXPECT_NE(s.At(30, 22), kBack) << r.name;
            // The rectangle's bottom is 22, so its own last row is 21. Row 22 is the extra one and
            // row 23 must stay background, which fixes the overlap at exactly one pixel.
            EXPECT_EQ(s.At(30, 23), kBack) << r.name;
        }
    }
}

// The three blocks share one tab and bar, so each block puts back what it changed before the next
// one runs.
TEST_F(RibbonPaintTest, CategoryTabSeparatorAndContextTab)
{
    CQVTPVisualManager2007* p = Install(0);
    // The separator positions below are those of type 20, so a different type should stop the test
    // here rather than show up as wrong pixels later.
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
        // The last column of the tab is 59, since its right edge is 60. It is the column in which
        // the next block expects the separator, so it must hold something else here.
        EXPECT_NE(CodeAt(s, 59, 11).first, CodeOf(L"RB_CAT_TAB_SEP"));
    }
    {
        // Full separator: the tab moves right by one, the separator column at its right edge.
        bar.m_nTabSeparator = 100;
        Surface s(70, 30);
        p->OnDrawRibbonCategoryTab(s.DC(), &tab, FALSE);
        EXPECT_EQ(s.At(0, 11), kBack);
        EXPECT_EQ(CodeAt(s, 59, 11).first, CodeOf(L"RB_CAT_TAB_SEP"));
        // Back to no separator, because the bar is used again by the context tab below.
        bar.m_nTabSeparator = 0;
    }
    {
        // A tab of a green context category: that context's tab image and tab colours.
        CQVTPRibbonCategory category;
        // Context colours are numbered from 1, with 0 for no context, while the colour sets are
        // numbered from 0. Index 4 therefore reads set 3, whose tab colour is changed two lines
        // below.
        category.m_nColorIndex = 4;
        tab.m_pParentCategory = &category;
        p->RibbonContextSet[3].ColorTab = RGB(40, 41, 42);
        Surface s(70, 30);
        // The call both paints the surface and returns the colour, so it must come before the
        // pixel is read on the next line.
        EXPECT_EQ(p->OnDrawRibbonCategoryTab(s.DC(), &tab, FALSE), RGB(40, 41, 42));
        EXPECT_EQ(CodeAt(s, 30, 11).first, CodeOf(L"RB_CTX_G_CAT_TAB"));
        // The category ends with this block but the tab lives on, so the pointer is cleared before
        // it would be left dangling.
        tab.m_pParentCategory = NULL;
    }
}

// Colour index 6 selects colour set 5 and the matching caption picture, the same step of one as
// for the context tabs. The caption is then drawn again with index 0, for which there is no
// context picture.
TEST_F(RibbonPaintTest, ContextCaption)
{
    CQVTPVisualManager2007* p = Install(0);
    p->RibbonContextSet[5].ColorCaption = RGB(50, 51, 52);
    CQVTPRibbonCategory category;
    category.m_nColorIndex = 6;
    // The caption is drawn in its own rectangle, which belongs to the category's caption object;
    // the drawing call takes no rectangle.
    category.GetContextCaption().m_rect = CRect(0, 0, 80, 24);
    Surface s(90, 30);
    EXPECT_EQ(p->OnDrawRibbonContextCategory(s.DC(), &category), RGB(50, 51, 52));
    EXPECT_EQ(CodeAt(s, 40, 12), std::make_pair(CodeOf(L"RB_CTX_I_CAT_CAPTION"), 0));
    EXPECT_EQ(s.At(85, 12), kBack);
    // Without a context colour: the Office 2003 drawing.
    category.m_nColorIndex = 0;
    // A second look serves as the reference. Its system colours are brought up to date before it
    // draws, because the comparison below is byte for byte and would fail on any colour that had
    // not been set.
    CQVTPVisualManager2003 office2003(TRUE);
    office2003.OnUpdateSystemColors();
    Surface a(90, 30), b(90, 30);
    // Each look paints its own surface while the returned colours are compared. Only after this
    // line can the two surfaces be compared with each other.
    EXPECT_EQ(p->OnDrawRibbonContextCategory(a.DC(), &category), office2003.OnDrawRibbonContextCategory(b.DC(), &category));
    EXPECT_TRUE(a.Bytes() == b.Bytes());
}

// The application button centres its image and moves it by the look's offset: the Office 2007
// looks (and Office 2010, which inherits it) one pixel up, the base look not at all. A 20-pixel
// image in a 40-pixel button: centred at 10, so its top row is 9 in the Office looks.
TEST_F(RibbonPaintTest, ApplicationButtonImageSitsOnePixelHighInTheOfficeLooks)
{
    const COLORREF kImage = RGB(250, 0, 0);
    const struct
    {
        const char* name;
        // Each look is set up by its own step, since the three need different calls; storing the
        // step in the table keeps the measuring code common to all of them.
        std::function<void()> install;
        int top;
    } rows[] = {
        {"Office 2007", [] { Install(0); }, 9},
        {"Office 2010", [] { Install2010(0); }, 9},
        {"base look",
         [] {
             CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
             CQVTPVisualManager::GetInstance();
         },
         10},
    };
    for (const auto& r : rows)
    {
        r.install();
        // A 20 x 20 image of one colour, as an application's bitmap resource gives it.
        CClientDC dcScreen(NULL);
        // The bitmap is made compatible with the screen rather than with a memory device context.
        // A new memory context holds a monochrome bitmap, and one compatible with it could not
        // keep the red that is searched for below.
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcScreen, 20, 20);
        {
            CDC dc;
            dc.CreateCompatibleDC(&dcScreen);
            CBitmap* pOld = dc.SelectObject(&bmp);
            dc.FillSolidRect(0, 0, 20, 20, kImage);
            // The bitmap has to leave the context before its handle is given to the button, since
            // GDI lets a bitmap be selected into only one device context at a time.
            dc.SelectObject(pOld);
        }
        // Declared after the bitmap, so it is destroyed before it, and the handle passed to it
        // stays valid for as long as the button exists.
        CQVTPRibbonMainButton button;
        ASSERT_TRUE(button.SetImage((HBITMAP)bmp.GetSafeHandle())) << r.name;
        button.m_rect = CRect(0, 0, 40, 40);
        Surface s(40, 40);
        button.Draw(s.DC());
        // The first image row is searched in column 20 and the first image column in row 20. Both
        // lines run through the middle of the button and so cross the image at either expected
        // height. A value of -1 means that the image was not found.
        int top = -1, left = -1;
        for (int y = 0; y < 40 && top < 0; y++)
            if (s.At(20, y) == kImage)
                top = y;
        for (int x = 0; x < 40 && left < 0; x++)
            if (s.At(x, 20) == kImage)
                left = x;
        EXPECT_EQ(top, r.top) << r.name;
        // The last image row is 19 below the first and the row after it is free, so the image
        // keeps its 20-pixel height and is moved, not stretched or cut.
        EXPECT_EQ(s.At(20, r.top + 19), kImage) << r.name;
        EXPECT_NE(s.At(20, r.top + 20), kImage) << r.name;
        // The left edge is (40 - 20) / 2 = 10 in all three looks, so the offset is vertical only.
        EXPECT_EQ(left, 10) << r.name;
        // The look is dropped at the end of each pass, so that the next row sets up its own from
        // the same starting point and the last one does not stay current.
        CQVTPVisualManager::SetDefaultManager(NULL);
    }
}

// A context caption draws its colour's band; a caption with a separator edge also frames the
// column from its left edge to that edge, as high as the bar's active category, with the
// context separator picture. The generated picture has no margins, so it is given 2-pixel
// sides here (as the shipped styles' picture has): its left and right pieces then show.
TEST_F(RibbonPaintTest, ContextCaptionSeparatorReachesOverTheActiveCategory)
{
    CQVTPVisualManager2007* p = Install(0);
    // Tested first, so that the separator comparisons further down have a real code to look for.
    ASSERT_NE(CodeOf(L"RB_CTX_SEPARATOR"), 0);
    CQVTPControlRendererParams params;
    // The existing settings are copied and only the side margins changed, so the renderer is
    // created again with the same picture. With 2 pixels on the left and right and none at the top
    // and bottom, the side pieces run the full height.
    params.CopyFrom(p->CtrlRibbonContextSeparator.GetParams());
    params.m_rectSides = CRect(2, 0, 2, 0);
    ASSERT_TRUE(p->CtrlRibbonContextSeparator.Create(params));

    CQVTPRibbonBar bar;
    CQVTPRibbonCategory* pHome = bar.AddCategory(new CQVTPRibbonCategory(&bar, _T("Home"), 0, 0));
    CQVTPRibbonCategory* pContext = bar.AddCategory(new CQVTPRibbonCategory(&bar, _T("Strip"), 0, 0));
    // The first category added is the active one. The test needs that, because the separator's
    // height is taken from the active category and not from the context category whose caption is
    // drawn.
    ASSERT_EQ(bar.GetActiveCategory(), pHome);
    // This rectangle alone sets the expected rows 40 to 89. The caption itself ends at 20, so
    // separator pixels lower down can come only from here.
    pHome->m_rect = CRect(0, 40, 200, 90);
    pContext->m_nColorIndex = 2;
    CQVTPRibbonContextCaption& caption = pContext->GetContextCaption();
    EXPECT_EQ(caption.GetColorIndex(), 2);
    EXPECT_EQ(caption.GetRibbonBar(), &bar);
    caption.m_rect = CRect(20, 0, 100, 20);

    const struct
    {
        const char* name;
        // The separator runs from the caption's left edge to this position. Only a value above
        // zero asks for it: both 0 and a negative edge give the caption band alone.
        int edge;
        bool separator;
    } rows[] = {{"separator edge 120", 120, true}, {"separator edge 0", 0, false}, {"negative edge", -5, false}};
    const std::pair<int, int> kSeparator(CodeOf(L"RB_CTX_SEPARATOR"), 0);
    for (const auto& r : rows)
    {
        caption.SetSeparatorEdge(r.edge);
        Surface s(200, 100);
        p->OnDrawRibbonContextCategory(s.DC(), pContext);
        // The band is expected in every row of the table, so a missing separator cannot pass
        // because nothing was drawn at all. Colour index 2 selects the orange-lettered O picture
        // of the set.
        EXPECT_EQ(CodeAt(s, 60, 10), std::make_pair(CodeOf(L"RB_CTX_O_CAT_CAPTION"), 0)) << r.name;
        if (r.separator)
        {
            // Left piece at 20..21, right piece at 118..119, between 40 and 90 (the picture's
            // first and last rows are its frame colour); nothing between.
            EXPECT_EQ(CodeAt(s, 21, 45), kSeparator) << r.name;
            EXPECT_EQ(CodeAt(s, 21, 85), kSeparator) << r.name;
            EXPECT_NE(s.At(21, 40), kBack) << r.name;
            EXPECT_NE(s.At(21, 89), kBack) << r.name;
            EXPECT_EQ(CodeAt(s, 118, 65), kSeparator) << r.name;
            EXPECT_EQ(s.At(70, 65), kBack) << r.name;
            EXPECT_EQ(s.At(21, 39), kBack) << r.name;
            EXPECT_EQ(s.At(21, 90), kBack) << r.name;
            EXPECT_EQ(s.At(120, 65), kBack) << r.name;
        }
        else
        {
            // Searches everything below the caption for stray pixels. Going across in steps of 3
            // still visits column 21, where the left piece would stand. The first stray pixel ends
            // the test, which avoids thousands of messages for one mistake.
            for (int y = 21; y < 100; y++)
                for (int x = 0; x < 200; x += 3)
                    ASSERT_EQ(s.At(x, y), kBack) << r.name << " at " << x << "," << y;
        }
    }
}

// The state here is the number of flags set: hot alone or pressed alone gives 1, and both together
// give 2. This differs from the application button and the tabs, where pressed without hot stays
// at 0. The direction only chooses the image.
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

// A panel is painted as two images that meet at the caption's top. Highlighting changes the state
// of both, a context category changes both images, and the text colour follows the same two
// choices. A collapsed panel paints nothing but still returns its text colour.
TEST_F(RibbonPaintTest, PanelBackgroundTopAndBottom)
{
    CQVTPVisualManager2007* p = Install(0);
    // The four text colours differ from each other, so the returned colour shows which of them was
    // chosen: ordinary or context, normal or highlighted.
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
        // The context is found through the panel's parent category. With NULL the panel counts as
        // an ordinary one.
        panel.m_pParent = r.category;
        // A rectangle on the panel's default button is what makes the panel collapsed in this
        // test; no separate flag is set.
        if (r.collapsed)
            panel.m_btnDefault.m_rect = CRect(0, 0, 60, 90);
        Surface s(70, 100);
        // A 90-pixel panel with a 16-pixel caption: the top image down to 74, the bottom below.
        EXPECT_EQ(p->OnDrawRibbonPanel(s.DC(), &panel, CRect(0, 0, 60, 90), CRect(0, 74, 60, 90)), r.text) << r.name;
        if (r.top == nullptr)
        {
            EXPECT_EQ(s.At(30, 40), kBack) << r.name;
            // Nothing more can be sampled for a collapsed panel, but its text colour has already
            // been checked above.
            continue;
        }
        EXPECT_EQ(CodeAt(s, 30, 40), std::make_pair(CodeOf(r.top), r.state)) << r.name;
        // Row 60 is still above the caption, which starts at 74. Together with row 40 it shows
        // that the top image fills the panel's height and does not stop at its natural size.
        EXPECT_EQ(CodeAt(s, 30, 60).first, CodeOf(r.top)) << r.name;
        EXPECT_EQ(CodeAt(s, 30, 82), std::make_pair(CodeOf(r.bottom), r.state)) << r.name;
        EXPECT_EQ(s.At(30, 92), kBack) << r.name;
    }
    {
        // No caption height: no background at all.
        CQVTPRibbonPanel panel(_T("P"));
        Surface s(70, 100);
        // The caption rectangle begins and ends at 90, so its height is zero. The panel itself has
        // its full size, which shows that the missing caption alone is what suppresses the
        // background.
        p->OnDrawRibbonPanel(s.DC(), &panel, CRect(0, 0, 60, 90), CRect(0, 90, 60, 90));
        EXPECT_EQ(s.At(30, 40), kBack);
    }
}

// The caption colour is recognised by looking for pixels of exactly that colour, once normal and
// once highlighted. The two colours share no channel, so one cannot be taken for the other.
TEST_F(RibbonPaintTest, PanelCaptionText)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorRibbonPanelCaptionText = RGB(200, 0, 0);
    p->ColorRibbonPanelCaptionTextHighlighted = RGB(0, 0, 200);
    for (BOOL bHighlighted : {FALSE, TRUE})
    {
        CQVTPRibbonPanel panel(_T("WWWW"));
        panel.m_bIsHighlighted = bHighlighted;
        // A white surface is used instead of the usual background, so that the text stands on a
        // plain colour that neither ink can be confused with.
        Surface s(80, 30, RGB(255, 255, 255));
        p->OnDrawRibbonPanelCaption(s.DC(), &panel, CRect(0, 0, 80, 20));
        const COLORREF ink = bHighlighted ? RGB(0, 0, 200) : RGB(200, 0, 0);
        // Counts the pixels with the pure ink colour. Pixels at the edges of letters may be
        // blended with the background by font smoothing and are not counted, so the test asks only
        // for more than none and not for a certain number.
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
    // Row 10 is the middle of the 20-pixel caption, where any text would have to cross, so one
    // clean row is enough to show that nothing was written.
    for (int x = 0; x < 80; x++)
        ASSERT_EQ(s.At(x, 10), kBack);
}

// Hot gives 1 and pressed and hot gives 2; pressed alone is 0. A disabled button falls back to 0
// even when hot, and does not take an image of its own.
TEST_F(RibbonPaintTest, LaunchButtonStateWithAShortIconStrip)
{
    CQVTPVisualManager2007* p = Install(0);
    // The expected states are those for an icon strip with fewer than four images, so the strip's
    // length is confirmed before any of them is tested.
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
        // The button is 16 wide and 15 high, so its last column is 15 and its last row 14. Both
        // stay background, and the painted part is therefore 15 by 14.
        EXPECT_EQ(s.At(7, 14), kBack) << r.name;
    }
}

// Background and frame are painted on the same surface one after the other, as they would be for a
// menu. Sampling the centre before and after shows that the frame does not cover the background.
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
    // The rectangle ends at 40, so column 43 lies outside it. It is painted only because the frame
    // is widened on that side.
    EXPECT_EQ(s.At(43, 20), RGB(101, 147, 207)) << "widened at the right by the side margin";
    EXPECT_EQ(s.At(20, 20), RGB(255, 255, 255)) << "the frame only";
}

// The quick access button height is 13 for the installed style and 0 once the type is lowered to
// 10, so the height depends on the type and not on the loaded images. The black style answer
// depends on which style is installed.
TEST_F(RibbonPaintTest, QuickAccessHeightAndBlackStyle)
{
    CQVTPVisualManager2007* p = Install(0);
    EXPECT_EQ(p->GetRibbonQATButtonHeight(), 13);
    EXPECT_FALSE(p->IsRibbonBlackStyle());
    p->StyleType = 10;
    EXPECT_EQ(p->GetRibbonQATButtonHeight(), 0);
    // The first look is dropped before the second style is installed. The old pointer must not be
    // used after this, which is why it is assigned again on the next line.
    CQVTPVisualManager::SetDefaultManager(NULL);
    p = Install(1);
    EXPECT_TRUE(p->IsRibbonBlackStyle());
}

// Seven settings receive seven different red values, from 1 to 7, so that each returned colour
// names the setting it came from and a mix-up between edit, category and button colours would be
// seen.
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
    // The argument says whether the element is disabled. In spite of the methods' names, FALSE
    // returns the ordinary text colour. Edits use the category's text colours, whereas check boxes
    // use those of the buttons.
    EXPECT_EQ(p->GetRibbonEditDisabledTextColor(FALSE), RGB(4, 0, 0));
    EXPECT_EQ(p->GetRibbonEditDisabledTextColor(TRUE), RGB(5, 0, 0));
    EXPECT_EQ(p->GetRibbonCheckBoxDisabledTextColor(FALSE), RGB(6, 0, 0));
    EXPECT_EQ(p->GetRibbonCheckBoxDisabledTextColor(TRUE), RGB(7, 0, 0));
}

// The application menu's rows take the style's status-bar text colour.
TEST_F(RibbonPaintTest, MainPanelTextColour)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorStatusBarText = RGB(8, 0, 0);
    EXPECT_EQ(p->GetRibbonMainPanelTextColor(NULL), RGB(8, 0, 0));
    CQVTPRibbonMainPanel panel;
    // The same colour is expected with no panel and with a real one, so the answer depends on the
    // style alone.
    EXPECT_EQ(p->GetRibbonMainPanelTextColor(&panel), RGB(8, 0, 0));
}

TEST_F(RibbonPaintTest, MenuCheckFrameAndZoomButtons)
{
    CQVTPVisualManager2007* p = Install(0);
    {
        Surface s(30, 30);
        // The check frame is drawn without an element, which means that it takes nothing but the
        // rectangle. Its background is the ordinary menu item picture in its first state.
        p->OnDrawRibbonMenuCheckFrame(s.DC(), NULL, CRect(0, 0, 24, 22));
        EXPECT_EQ(CodeAt(s, 12, 11), std::make_pair(CodeOf(L"MENU_ITEM_BACK"), 0));
    }
    // The sign chooses the image and the flags choose the state: hot is 1, pressed and hot 2,
    // pressed alone 0. Disabled is tested before the others and gives 3 even when hot.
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

// Two results are checked for each pane: whether a button is painted behind it, with which state,
// and which text colour is returned. They do not go together. A checked pane has a button but
// normal text, and a disabled hot pane has a button with disabled text.
TEST_F(RibbonPaintTest, StatusPaneStateAndTextColour)
{
    CQVTPVisualManager2007* p = Install(0);
    const COLORREF text = RGB(10, 0, 0), hotText = RGB(20, 0, 0), disabledText = RGB(30, 0, 0),
                   extendedDisabledText = RGB(40, 0, 0);
    p->ColorStatusBarText = text;
    p->ColorToolBarTextHighlighted = hotText;
    p->ColorStatusBarTextDisabled = disabledText;
    p->ColorStatusBarTextExtendedDisabled = extendedDisabledText;
    CQVTPRibbonStatusBar bar;
    const struct
    {
        const char* name;
        BOOL highlighted, focused, pressed, disabled, extended;
        int checked;
        // An unchecked pane has image 0 when hot or focused, 1 when pressed and hot, and no button
        // when only pressed. A checked pane rests on image 1 and goes to 0 when it is hot or
        // pressed, so its change remains visible.
        int state; // -1: no pane button
        // Disabled goes before hot when the text colour is chosen. The extended area has its own
        // colour for disabled panes only; an enabled pane there keeps the normal one.
        COLORREF text;
    } rows[] = {
        {"idle", FALSE, FALSE, FALSE, FALSE, FALSE, 0, -1, text},
        {"hot", TRUE, FALSE, FALSE, FALSE, FALSE, 0, 0, hotText},
        {"focused", FALSE, TRUE, FALSE, FALSE, FALSE, 0, 0, hotText},
        {"pressed and hot", TRUE, FALSE, TRUE, FALSE, FALSE, 0, 1, hotText},
        {"pressed, not hot", FALSE, FALSE, TRUE, FALSE, FALSE, 0, -1, text},
        {"checked", FALSE, FALSE, FALSE, FALSE, FALSE, 1, 1, text},
        {"checked and hot", TRUE, FALSE, FALSE, FALSE, FALSE, 1, 0, hotText},
        {"checked and pressed, not hot", FALSE, FALSE, TRUE, FALSE, FALSE, 1, 0, text},
        {"disabled", FALSE, FALSE, FALSE, TRUE, FALSE, 0, -1, disabledText},
        {"disabled and hot", TRUE, FALSE, FALSE, TRUE, FALSE, 0, 0, disabledText},
        {"disabled, in the extended area", FALSE, FALSE, FALSE, TRUE, TRUE, 0, -1, extendedDisabledText},
        {"in the extended area", FALSE, FALSE, FALSE, FALSE, TRUE, 0, -1, text},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonSlider pane;
        pane.m_rect = CRect(0, 0, 40, 20);
        pane.m_bIsHighlighted = r.highlighted;
        pane.m_bIsFocused = r.focused;
        pane.m_bIsPressed = r.pressed;
        pane.m_bIsDisabled = r.disabled;
        pane.m_nChecked = r.checked;
        pane.m_pParentBar = &bar;
        // The bar lives through all rows but each pane only through one, so the list is emptied
        // before the next pane is placed. Without this, a row outside the extended area could
        // still find the address of an earlier pane.
        bar.m_arExElements.RemoveAll();
        if (r.extended)
            bar.m_arExElements.Add(&pane);
        Surface s(44, 24);
        EXPECT_EQ(p->OnDrawRibbonStatusBarSlider(s.DC(), NULL, &pane), r.text) << r.name;
        if (r.state < 0)
        {
            EXPECT_EQ(s.At(20, 10), kBack) << r.name;
            // With no button there are no edges to sample, and the text colour has already been
            // compared.
            continue;
        }
        // The pane button lies one pixel inside the pane.
        EXPECT_EQ(CodeAt(s, 20, 10), std::make_pair(CodeOf(L"RB_BTN_STATUS_PANE"), r.state)) << r.name;
        EXPECT_EQ(s.At(0, 10), kBack) << r.name;
        EXPECT_NE(s.At(1, 10), kBack) << r.name;
        EXPECT_NE(s.At(38, 10), kBack) << r.name;
        // The pane is 40 wide, so columns 1 and 38 are the first and last of the button, while 0
        // and 39 remain free on either side.
        EXPECT_EQ(s.At(39, 10), kBack) << r.name;
    }
    // The last row adds its pane to the extended area, and that pane is gone by now. The list is
    // emptied so that the bar does not end with its address still in it.
    bar.m_arExElements.RemoveAll();
}

TEST_F(RibbonPaintTest, SliderChannelIsTwoLinesLongerThanTheChannel)
{
    CQVTPVisualManager2007* p = Install(0);
    LOGPEN light = {}, separator = {};
    p->PenToolBarBottomLineLight.GetLogPen(&light);
    p->PenMenuSeparator2.GetLogPen(&separator);
    // If both pens had one colour, the checks below could not tell which of the two lines comes
    // first, and a swapped order would pass.
    ASSERT_NE(light.lopnColor, separator.lopnColor);
    {
        // Horizontal, (10, 0)-(50, 20): the middle rows 9 (light) and 10, from x 8 to 51.
        CQVTPRibbonSlider slider;
        // The channel runs from 10 to 50 and each line is two pixels longer at both ends, covering
        // 8 to 51. The pixels at 7 and 52 and the rows 8 and 11 fix the length and the two-row
        // thickness.
        Surface s(60, 60);
        p->OnDrawRibbonSliderChannel(s.DC(), &slider, CRect(10, 0, 50, 20));
        EXPECT_EQ(s.At(7, 9), kBack);
        EXPECT_EQ(s.At(8, 9), light.lopnColor);
        EXPECT_EQ(s.At(30, 9), light.lopnColor);
        EXPECT_EQ(s.At(51, 9), light.lopnColor);
        EXPECT_EQ(s.At(52, 9), kBack);
        EXPECT_EQ(s.At(8, 10), separator.lopnColor);
        EXPECT_EQ(s.At(51, 10), separator.lopnColor);
        EXPECT_EQ(s.At(30, 8), kBack);
        EXPECT_EQ(s.At(30, 11), kBack);
    }
    {
        // Vertical, (0, 10)-(20, 50): columns 9 (separator pen first) and 10, from y 8 to 51.
        CQVTPRibbonSlider slider;
        // Bit 0x2 makes the slider vertical. The pens then change places: the separator pen draws
        // the first of the two lines, where the light one came first across.
        slider.m_dwStyle = 0x2;
        Surface s(60, 60);
        p->OnDrawRibbonSliderChannel(s.DC(), &slider, CRect(0, 10, 20, 50));
        EXPECT_EQ(s.At(9, 7), kBack);
        EXPECT_EQ(s.At(9, 8), separator.lopnColor);
        EXPECT_EQ(s.At(9, 51), separator.lopnColor);
        EXPECT_EQ(s.At(9, 52), kBack);
        EXPECT_EQ(s.At(10, 30), light.lopnColor);
        EXPECT_EQ(s.At(8, 30), kBack);
        EXPECT_EQ(s.At(11, 30), kBack);
    }
    {
        // A vertical slider's copy in a menu is laid out across.
        CQVTPRibbonSlider slider;
        slider.m_dwStyle = 0x2;
        // The copy flag overrides the vertical style bit, which is left set on purpose. The lines
        // then have the order and the rows of the horizontal case.
        slider.m_bIsMenuCopy = TRUE;
        Surface s(60, 60);
        p->OnDrawRibbonSliderChannel(s.DC(), &slider, CRect(10, 0, 50, 20));
        EXPECT_EQ(s.At(30, 9), light.lopnColor);
        EXPECT_EQ(s.At(30, 10), separator.lopnColor);
    }
}

// The thumb's image depends on the direction and on the tick bits, its state on the flags. Here
// pressed alone already gives state 2, unlike the zoom buttons. Disabled goes before hot and gives
// 3.
TEST_F(RibbonPaintTest, SliderThumbShapeAndState)
{
    CQVTPVisualManager2007* p = Install(0);
    const struct
    {
        const char* name;
        // Bit 0x2 is vertical, 0x4 ticks on one side and 0x8 ticks on both. When both tick bits
        // are set, as in 0xC, the picture for both sides is used. A vertical slider copied to a
        // menu takes the horizontal picture.
        DWORD style;
        BOOL menuCopy, highlighted, pressed, disabled;
        const wchar_t* image;
        int state;
    } rows[] = {
        {"plain", 0, FALSE, FALSE, FALSE, FALSE, L"RB_SLIDER_THUMB", 0},
        {"plain, hot", 0, FALSE, TRUE, FALSE, FALSE, L"RB_SLIDER_THUMB", 1},
        {"ticks on one side, pressed", 0x4, FALSE, FALSE, TRUE, FALSE, L"RB_SLIDER_THUMB_H", 2},
        {"ticks on both sides, pressed and hot", 0x8, FALSE, TRUE, TRUE, FALSE, L"RB_SLIDER_THUMB_T", 2},
        {"both tick bits", 0xC, FALSE, FALSE, FALSE, FALSE, L"RB_SLIDER_THUMB_T", 0},
        {"vertical", 0x2, FALSE, FALSE, FALSE, FALSE, L"RB_SLIDER_THUMB_R", 0},
        {"vertical, one side, disabled and hot", 0x6, FALSE, TRUE, FALSE, TRUE, L"RB_SLIDER_THUMB_V", 3},
        {"vertical, both sides", 0xA, FALSE, FALSE, FALSE, FALSE, L"RB_SLIDER_THUMB_L", 0},
        {"vertical copy in a menu", 0x2, TRUE, FALSE, FALSE, FALSE, L"RB_SLIDER_THUMB", 0},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonSlider slider;
        slider.m_dwStyle = r.style;
        slider.m_bIsMenuCopy = r.menuCopy;
        Surface s(20, 20);
        // The 11 x 16 images at their own size; their code pixel is (5, 7).
        p->OnDrawRibbonSliderThumb(s.DC(), &slider, CRect(0, 0, 11, 16), r.highlighted, r.pressed, r.disabled);
        EXPECT_EQ(CodeAt(s, 5, 7), std::make_pair(CodeOf(r.image), r.state)) << r.name;
        // The image is 11 pixels wide, so column 12 is outside it and shows that the thumb was not
        // enlarged.
        EXPECT_EQ(s.At(12, 7), kBack) << r.name;
    }
}

// The filled part consists of the normal image over the chunk, followed by an end piece. Both are
// cut to the inner rectangle of the back image, and sampling four columns of the middle row shows
// where one part ends and the next begins.
TEST_F(RibbonPaintTest, ProgressBarFilledPartAndItsEnd)
{
    CQVTPVisualManager2007* p = Install(0);
    const int back = CodeOf(L"RB_PROGRESS_BACK"), normal = CodeOf(L"RB_PROGRESS_NORMAL"),
              ext = CodeOf(L"RB_PROGRESS_NORMAL_EXT");
    // A 100 x 14 bar; the back image's 2-pixel sides leave the inner (2, 2)-(98, 12). The end
    // piece is its 20-pixel image width long.
    const struct
    {
        const char* name;
        int pos;
        // The chunk handed in by the caller, in the bar's coordinates. For half done it ends at
        // 50, the end piece reaches from there to 70, and so column 60 shows the end piece and
        // column 90 the back. A full bar leaves no room for the end piece.
        CRect chunk;
        int at10, at30, at60, at90; // code seen on row 7 at these columns
    } rows[] = {
        {"half", 50, CRect(0, 0, 50, 14), normal, normal, ext, back},
        {"full", 100, CRect(0, 0, 100, 14), normal, normal, normal, normal},
        {"at the minimum", 0, CRect(0, 0, 0, 14), back, back, back, back},
        // The end piece alone, at the inner rectangle's left edge (2 to 22).
        {"past the minimum, no chunk yet", 1, CRect(0, 0, 0, 14), ext, back, back, back},
        {"chunk beyond the bar", 100, CRect(-20, -5, 130, 20), normal, normal, normal, normal},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonProgressBar bar;
        // The position is set besides the chunk because an empty chunk can mean two things. At the
        // minimum nothing is filled, while at position 1 the end piece is shown although the chunk
        // has no width yet.
        bar.m_nPos = r.pos;
        Surface s(110, 20);
        p->OnDrawRibbonProgressBar(s.DC(), &bar, CRect(0, 0, 100, 14), r.chunk, FALSE);
        EXPECT_EQ(CodeAt(s, 10, 7).first, r.at10) << r.name;
        EXPECT_EQ(CodeAt(s, 30, 7).first, r.at30) << r.name;
        EXPECT_EQ(CodeAt(s, 60, 7).first, r.at60) << r.name;
        EXPECT_EQ(CodeAt(s, 90, 7).first, r.at90) << r.name;
        // Nothing outside the bar; the back's frame stays visible at both ends.
        EXPECT_EQ(s.At(102, 7), kBack) << r.name;
        // Columns 0 and 99 lie in the 2-pixel sides of the back image. This matters most for the
        // chunk from -20 to 130, which would cover them if it were not cut to the inner rectangle.
        EXPECT_NE(CodeAt(s, 0, 7).first, normal) << r.name;
        EXPECT_NE(CodeAt(s, 99, 7).first, normal) << r.name;
    }
    {
        // A vertical bar fills upwards: 14 x 100, inner (2, 2)-(12, 98), half done.
        CQVTPRibbonProgressBar bar(1, 14, 100, TRUE);
        bar.m_nPos = 50;
        Surface s(20, 110);
        p->OnDrawRibbonProgressBar(s.DC(), &bar, CRect(0, 0, 14, 100), CRect(0, 50, 14, 100), FALSE);
        // The chunk fills from 50 down to 100, so row 70 is in it. The end piece stands above it,
        // where row 40 falls, and row 10 is beyond both and shows the back.
        EXPECT_EQ(CodeAt(s, 7, 70).first, CodeOf(L"RB_PROGRESS_NORMAL_V"));
        EXPECT_EQ(CodeAt(s, 7, 40).first, CodeOf(L"RB_PROGRESS_NORMAL_EXT_V"));
        EXPECT_EQ(CodeAt(s, 7, 10).first, CodeOf(L"RB_PROGRESS_BACK_V"));
        // Its copy in a menu is laid out across, with the horizontal images.
        bar.m_bIsMenuCopy = TRUE;
        // The copy is wide and low, so it needs a surface with the other proportions. The bar
        // keeps its vertical setting and only the copy flag has changed.
        Surface c(110, 20);
        p->OnDrawRibbonProgressBar(c.DC(), &bar, CRect(0, 0, 100, 14), CRect(0, 0, 50, 14), FALSE);
        EXPECT_EQ(CodeAt(c, 30, 7).first, normal);
        EXPECT_EQ(CodeAt(c, 90, 7).first, back);
    }
}

// In this mode the position chooses one of the images of a strip, which is then drawn over the
// whole inner rectangle. The position is scaled by the size of the range, so a range without
// extent has to be handled before anything is chosen.
TEST_F(RibbonPaintTest, InfiniteProgressBarImageFollowsThePosition)
{
    CQVTPVisualManager2007* p = Install(0);
    {
        // An empty range draws the back only.
        CQVTPRibbonProgressBar bar;
        // With minimum and maximum both at 5 there is no progress to scale, and the chunk that is
        // passed must not lead to anything being painted over the back.
        bar.m_nMin = bar.m_nMax = 5;
        Surface s(110, 20);
        p->OnDrawRibbonProgressBar(s.DC(), &bar, CRect(0, 0, 100, 14), CRect(20, 0, 40, 14), TRUE);
        EXPECT_EQ(CodeAt(s, 50, 7).first, CodeOf(L"RB_PROGRESS_BACK"));
    }
    // A marquee strip of four images (the pane button's) over the range 0..99: image
    // int(pos / 100 x 4), kept within 0..3.
    p->CtrlRibbonProgressInfinity.Create(p->CtrlRibbonBtnStatusPane.GetParams());
    ASSERT_EQ(p->CtrlRibbonProgressInfinity.GetStateCount(), 4);
    const struct
    {
        // At 24 the result is 0.96, cut to image 0, while 25 gives exactly 1. At 99 it is 3.96 and
        // gives 3. The positions -50 and 200 would lead to -2 and 8 and are held at the first and
        // last image.
        int pos, image;
    } rows[] = {{0, 0}, {24, 0}, {25, 1}, {50, 2}, {99, 3}, {-50, 0}, {200, 3}};
    for (const auto& r : rows)
    {
        CQVTPRibbonProgressBar bar;
        bar.m_nMax = 99;
        bar.m_nPos = r.pos;
        Surface s(110, 20);
        p->OnDrawRibbonProgressBar(s.DC(), &bar, CRect(0, 0, 100, 14), CRect(20, 0, 40, 14), TRUE);
        // Over the whole inner rectangle, whatever the chunk.
        EXPECT_EQ(CodeAt(s, 50, 7), std::make_pair(CodeOf(L"RB_BTN_STATUS_PANE"), r.image)) << r.pos;
        // Column 80 lies far outside the chunk, which ends at 40, and shows the same image as
        // column 50.
        EXPECT_EQ(CodeAt(s, 80, 7), std::make_pair(CodeOf(L"RB_BTN_STATUS_PANE"), r.image)) << r.pos;
    }
}

// Checks the box, the placing of the key's text and its colour, and finally the drawing used when
// the box image has been taken away.
TEST_F(RibbonPaintTest, KeyTipBoxAndText)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ColorRibbonKeyTipText = RGB(200, 0, 0);
    p->ColorRibbonKeyTipTextDisabled = RGB(0, 0, 200);
    for (BOOL bDisabled : {FALSE, TRUE})
    {
        CQVTPRibbonButton button;
        button.m_bIsDisabled = bDisabled;
        Surface s(40, 24);
        p->OnDrawRibbonKeyTip(s.DC(), &button, CRect(0, 0, 30, 20), _T("W"));
        EXPECT_EQ(CodeAt(s, 4, 4), std::make_pair(CodeOf(L"RB_KEYTIP_BACK"), 0)) << bDisabled;
        EXPECT_EQ(s.At(32, 10), kBack) << bDisabled;
        // The key in the middle of the box, in the colour of the element's state.
        const COLORREF ink = bDisabled ? RGB(0, 0, 200) : RGB(200, 0, 0);
        // Two results are collected in one search: whether there is any text at all, and whether
        // any of it lies in the outer 5 columns on either side. The second alone would also hold
        // for an empty box.
        BOOL bInk = FALSE, bInkOutsideTheMiddle = FALSE;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 30; x++)
            {
                if (s.At(x, y) != ink)
                    continue;
                bInk = TRUE;
                bInkOutsideTheMiddle |= x < 5 || x >= 25;
            }
        EXPECT_TRUE(bInk) << bDisabled;
        EXPECT_FALSE(bInkOutsideTheMiddle) << bDisabled;
    }
    // Without its image the key tip is the Office 2003 one.
    p->CtrlRibbonKeyTip.CleanUp();
    CQVTPVisualManager2003 office2003(TRUE);
    office2003.OnUpdateSystemColors();
    CQVTPRibbonButton button;
    Surface a(40, 24), b(40, 24);
    p->OnDrawRibbonKeyTip(a.DC(), &button, CRect(2, 2, 30, 20), _T("W"));
    office2003.OnDrawRibbonKeyTip(b.DC(), &button, CRect(2, 2, 30, 20), _T("W"));
    EXPECT_TRUE(a.Bytes() == b.Bytes());
}

// The border size comes from the left margin of the picture that belongs to the popup's kind, from
// the common menu border size, or is zero. Every source gets its own number, so the result shows
// which one was used.
TEST_F(RibbonPaintTest, PopupBorderSizeByBarKind)
{
    CQVTPVisualManager2007* p = Install(0);
    // Side margins made distinct: application menu 5, quick access 6, mini toolbar 7, panel 8.
    auto withLeftSide = [](CQVTPControlRenderer& ctrl, int n) {
        CQVTPControlRendererParams params = ctrl.GetParams();
        params.m_rectSides.left = n;
        ctrl.Create(params);
    };
    withLeftSide(p->CtrlRibbonMainBack, 5);
    withLeftSide(p->CtrlRibbonBorderQAT, 6);
    withLeftSide(p->CtrlRibbonBorderFloaty, 7);
    withLeftSide(p->CtrlRibbonBorderPanel, 8);
    // The common size is 3, different from the four margins 5 to 8 and from 0, so falling back to
    // it can be recognised.
    p->PopupMenuBorderSize = 3;
    CQVTPRibbonBar ribbon;
    CQVTPRibbonCategory category;
    // The chain from main panel to category to ribbon is needed because the new look setting is
    // stored on the ribbon, while the popup only knows its panel.
    category.m_pParentRibbonBar = &ribbon;
    CQVTPRibbonMainPanel mainPanel;
    mainPanel.m_pParent = &category;
    enum Kind { PanelBar, MainPanel, NewLookMainPanel, QuickAccess, MiniToolbar, MinimisedCategory, NoPanel };
    const struct
    {
        const char* name;
        Kind kind;
        BOOL menuMode, image;
        // Without its picture a panel or quick access popup has size 0, but a mini toolbar takes
        // the common 3. Type 10 takes 3 even where a picture exists. Menu mode also gives 3 for a
        // panel, yet the new look's application menu keeps its 5.
        int type, size;
    } rows[] = {
        {"panel", PanelBar, FALSE, TRUE, 20, 8},
        {"panel without image", PanelBar, FALSE, FALSE, 20, 0},
        {"panel, type 10", PanelBar, FALSE, TRUE, 10, 3},
        {"panel in menu mode", PanelBar, TRUE, TRUE, 20, 3},
        {"application menu", MainPanel, FALSE, TRUE, 20, 3},
        {"application menu, new look", NewLookMainPanel, FALSE, TRUE, 20, 5},
        {"application menu, new look, menu mode", NewLookMainPanel, TRUE, TRUE, 20, 5},
        {"quick access", QuickAccess, FALSE, TRUE, 20, 6},
        {"quick access without image", QuickAccess, FALSE, FALSE, 20, 0},
        {"quick access without image, type 10", QuickAccess, FALSE, FALSE, 10, 3},
        {"mini toolbar", MiniToolbar, FALSE, TRUE, 20, 7},
        {"mini toolbar without image", MiniToolbar, FALSE, FALSE, 20, 3},
        {"minimised ribbon's category", MinimisedCategory, FALSE, TRUE, 20, 0},
        {"no panel", NoPanel, FALSE, TRUE, 20, 3},
    };
    for (const auto& r : rows)
    {
        p->StyleType = r.type;
        CQVTPControlRenderer* borders[] = {&p->CtrlRibbonBorderQAT, &p->CtrlRibbonBorderFloaty,
                                           &p->CtrlRibbonBorderPanel};
        CQVTPControlRendererParams saved[3];
        for (int i = 0; i < 3; i++)
        {
            // The settings are saved before the renderer is emptied, since they are needed to
            // create it again at the end of the pass. All three are saved even if nothing is
            // removed, which keeps the restoring loop free of conditions.
            saved[i] = borders[i]->GetParams();
            if (!r.image)
                borders[i]->CleanUp();
        }
        ribbon.m_bForceNewLook = r.kind == NewLookMainPanel;
        // A new popup already has a panel of its own. The plain panel case therefore changes
        // nothing, and the case without a panel has to remove it explicitly.
        CQVTPRibbonPanelMenu menu;
        CQVTPRibbonPanelMenuBar& bar = menu.m_wndRibbonBar;
        bar.m_bMenuMode = r.menuMode;
        bar.m_bQATPopup = r.kind == QuickAccess;
        bar.m_bIsFloaty = r.kind == MiniToolbar;
        if (r.kind == MainPanel || r.kind == NewLookMainPanel)
            bar.m_pPanel = &mainPanel;
        else if (r.kind == MinimisedCategory)
            bar.m_pCategory = &category;
        else if (r.kind == NoPanel)
            bar.m_pPanel = NULL;
        EXPECT_EQ(p->GetRibbonPopupBorderSize(&menu), r.size) << r.name;
        bar.m_pCategory = NULL;
        // Brings back the three pictures with the margins 6, 7 and 8, so that a row without images
        // does not affect the rows after it.
        for (int i = 0; i < 3; i++)
            borders[i]->Create(saved[i]);
    }
    p->StyleType = 20;
    // Without a popup there is no kind to decide by, and the common size is returned.
    EXPECT_EQ(p->GetRibbonPopupBorderSize(NULL), 3);
}

// The same button is painted in three ways depending on where it stands, and the flags are weighed
// differently in each. In the quick access toolbar pressed alone gives 2, whereas in a row it
// stays at 0 unless the button is also hot.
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
        // The two flags stand for the place: a menu copy is treated as a quick access button and a
        // row layout as one in a row. With neither set, the button is drawn as on a panel, with
        // its icon box.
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
            // Two points outside the box: column 17 is left of its first column, (60 - 22) / 2 =
            // 19, and row 26 is below its last row, 24.
            EXPECT_NE(CodeAt(s, 17, 14).first, CodeOf(L"RB_BTN_DEF_ICON")) << r.name;
            EXPECT_NE(CodeAt(s, 30, 26).first, CodeOf(L"RB_BTN_DEF_ICON")) << r.name;
        }
    }
}

// The picture keeps its natural width instead of being stretched over the rectangle, so its left
// edge depends on the right edge of the rectangle: 60 - 32 = 28.
TEST_F(RibbonPaintTest, CollapsedPanelIndicatorStandsAtTheRightEnd)
{
    CQVTPVisualManager2007* p = Install(0);
    CQVTPRibbonButton button;
    Surface s(64, 24);
    p->OnDrawRibbonDefaultPaneButtonIndicator(s.DC(), &button, CRect(0, 0, 60, 20), FALSE, FALSE);
    // The 32-pixel-wide icon image ends at the rectangle's right: columns 28 to 59, its
    // interior inside the 3-pixel corners; the arrow glyph sits at the rectangle's centre.
    EXPECT_EQ(CodeAt(s, 31, 15), std::make_pair(CodeOf(L"RB_BTN_DEF_ICON"), 0));
    // Row 15 is used for all samples because the centre, at row 10, holds the arrow. Columns 31
    // and 55 are both clear of the 3-pixel corners at either end.
    EXPECT_EQ(CodeAt(s, 55, 15), std::make_pair(CodeOf(L"RB_BTN_DEF_ICON"), 0));
    EXPECT_EQ(s.At(26, 15), kBack);
}

// A caption button has a back, which is shown only when hot, and a glyph with its own row for each
// state. The two are checked separately: a disabled button has no back but a glyph in row 3, and a
// pressed button that is not hot looks normal.
TEST_F(RibbonPaintTest, RibbonCaptionButtonsUseTheFrameButtons)
{
    CQVTPVisualManager2007* p = Install(0);
    // No window is created for this object. Only its address is passed, which marks the button as
    // standing on a child's caption and leads to the small ribbon button picture as its back.
    CWnd target;
    const struct
    {
        const char* name;
        UINT command;
        BOOL highlighted, pressed, disabled, mdi;
        const wchar_t* back; // nullptr: no back
        int backImage;
        const wchar_t* glyph;
        // The glyph's row: 0 normal, 1 hot, 2 pressed and hot, 3 disabled. The back counts
        // differently, with image 0 for hot and 1 for pressed and hot.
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
        // The returned colour has all bits set in every case, so the button passes no text colour
        // back.
        EXPECT_EQ(p->OnDrawRibbonCaptionButton(s.DC(), &button), (COLORREF)-1) << r.name;
        // Glyphs differ in shape and so in where their code pixel falls. It is searched for in the
        // middle of the 30 by 24 button instead of being expected at a fixed point.
        const CPoint pt = FindCode(s, CRect(10, 7, 20, 17), CodeOf(r.glyph));
        // A glyph that is not found gives -1. The test stops there, because the next line would
        // otherwise read outside the surface.
        ASSERT_NE(pt.x, -1) << r.name;
        EXPECT_EQ(CodeAt(s, pt.x, pt.y), std::make_pair(CodeOf(r.glyph), r.row)) << r.name;
        // The point (5, 20) is outside the area searched for the glyph, so it shows the back alone
        // or, without one, the background.
        const auto back = CodeAt(s, 5, 20);
        if (r.back == nullptr)
            EXPECT_EQ(back.first, -1) << r.name;
        else
            EXPECT_EQ(back, std::make_pair(CodeOf(r.back), r.backImage)) << r.name;
    }
}

// The row of buttons is filled in the main background colour to two pixels beyond the right edge
// of 30, so column 31 is painted and 32 is not. The left edge at 2 is not moved.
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

// Only highlighting changes the frame's state. It also decides the text colour first: a row that
// is both disabled and highlighted gets the highlighted colour, not the disabled one.
TEST_F(RibbonPaintTest, MenuRowFrameStateAndText)
{
    CQVTPVisualManager2007* p = Install(0);
    const struct
    {
        const char* name;
        BOOL highlighted, disabled;
        int state;
        // The expected colours are read from the installed style and not set to invented values,
        // so these rows compare which setting is chosen, whatever its colour is.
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
        // The border is painted on a surface of its own. On the one already filled by the frame,
        // an additional line could be hidden by the pixels beneath it.
        p->OnDrawRibbonMenuButtonBorder(border.DC(), &button);
        EXPECT_EQ(border.At(0, 0), kBack) << r.name;
        EXPECT_EQ(border.At(20, 11), kBack) << r.name;
    }
}

// The frame and its filling stop short of the right edge so that the scroll buttons' column is
// left free.
TEST_F(RibbonPaintTest, GalleryFrameLeavesTheScrollColumn)
{
    CQVTPVisualManager2007* p = Install(0);
    Surface s(40, 28);
    p->OnDrawRibbonPaletteBorder(s.DC(), NULL, CRect(2, 2, 38, 26));
    // Right edge moved in by 5: the frame's right column is 32.
    EXPECT_EQ(s.At(2, 10), p->ColorRibbonEditBorder);
    // The right edge moves from 38 to 33, which makes 32 the last painted column. Column 34 is
    // inside the original rectangle and still stays background.
    EXPECT_EQ(s.At(32, 10), p->ColorRibbonEditBorder);
    EXPECT_EQ(s.At(20, 10), p->ColorRibbonEdit);
    EXPECT_EQ(s.At(34, 10), kBack);
}

// The quick access toolbar's band: only for the toolbar, on a bar that has room for it and whose
// caption is not glass. No buttons group gets a frame, and every call leaves the text colour.
TEST_F(RibbonPaintTest, QuickAccessBandOnlyForTheToolbarOnABarWithRoom)
{
    CQVTPVisualManager2007* p = Install(0);
    const std::pair<int, int> band(CodeOf(L"RB_PNL_QAT"), 0);
    // The cases vary one condition at a time: the bar's hide flags, the glass caption with and
    // without replacing the frame's caption, the missing bar, and a group that is no toolbar.
    enum Kind { OnBar, HiddenBySize, Minimized, GlassCaption, GlassNotReplacing, NoBar, OrdinaryGroup };
    const struct
    {
        const char* name;
        Kind kind;
        bool drawn;
    } rows[] = {
        {"toolbar on a bar", OnBar, true},
        {"bar hidden for lack of room", HiddenBySize, false},
        {"minimised bar", Minimized, true},
        {"caption on glass", GlassCaption, false},
        {"glass, caption not replaced", GlassNotReplacing, true},
        {"toolbar without a bar", NoBar, false},
        {"ordinary group of bordered buttons", OrdinaryGroup, false},
    };
    for (const auto& r : rows)
    {
        CQVTPRibbonBar bar;
        bar.m_dwHideFlags = r.kind == HiddenBySize ? CQVTPRibbonBar::HideBySize
                            : r.kind == Minimized  ? CQVTPRibbonBar::HideMinimized
                                                   : 0;
        // Glass alone does not remove the band. The bar must also replace the frame's caption, so
        // the two glass cases differ only in the next setting.
        bar.m_bIsCaptionOnGlass = r.kind == GlassCaption || r.kind == GlassNotReplacing;
        bar.m_bReplaceFrameCaption = r.kind == GlassCaption;
        CQVTPRibbonQuickAccessToolbar qat;
        CQVTPRibbonButtonsGroup group;
        group.AddButton(new CQVTPRibbonButton(1, _T("A")));
        // The button gets a border because the Office 2003 look frames a group of bordered
        // buttons. This makes the ordinary group the case in which a frame would be most likely to
        // appear.
        static_cast<CQVTPRibbonButton*>(group.GetButton(0))->m_bHasBorder = TRUE;
        CQVTPRibbonButtonsGroup* pGroup = &qat;
        if (r.kind == OrdinaryGroup)
            pGroup = &group;
        // Without this call the group has no parent bar, and the toolbar then has nothing that
        // tells it whether there is room.
        if (r.kind != NoBar)
            pGroup->SetParentRibbonBar(&bar);
        pGroup->m_rect = CRect(4, 2, 60, 24);
        Surface s(64, 28);
        // This query for a colour also does the painting, so the surface can be examined only
        // after it. The returned value has all bits set whether the band was drawn or not.
        EXPECT_EQ(p->GetRibbonButtonsGroupTextColor(s.DC(), pGroup), (COLORREF)-1) << r.name;
        // The band's interior (corners 3) covers the toolbar's middle; nothing outside it.
        EXPECT_EQ(CodeAt(s, 32, 13), r.drawn ? band : std::make_pair(-1, -1)) << r.name;
        // The point (7, 5) is the first one inside the band's 3-pixel corners, counted from the
        // toolbar's corner at (4, 2). An undrawn band is expected to give the pair for untouched
        // pixels.
        EXPECT_EQ(CodeAt(s, 7, 5), r.drawn ? band : std::make_pair(-1, -1)) << r.name;
        EXPECT_EQ(s.At(3, 13), kBack) << r.name;
        EXPECT_EQ(s.At(60, 13), kBack) << r.name;
        EXPECT_EQ(s.At(6, 1), kBack) << r.name;
        // A toolbar without the band's image gets nothing either.
        if (r.kind == OnBar)
        {
            CQVTPControlRenderer saved;
            // The renderer is copied as a whole before it is emptied, and copied back at the end
            // of the block, because the rows that follow need the band's picture again.
            ASSERT_TRUE(p->CtrlRibbonPanelQAT.CopyTo(saved));
            p->CtrlRibbonPanelQAT.CleanUp();
            Surface none(64, 28);
            EXPECT_EQ(p->GetRibbonButtonsGroupTextColor(none.DC(), pGroup), (COLORREF)-1);
            // Comparing with a surface that was never painted covers all its pixels, where the
            // samples above look at only a few.
            EXPECT_TRUE(none.Bytes() == Surface(64, 28).Bytes());
            ASSERT_TRUE(saved.CopyTo(p->CtrlRibbonPanelQAT));
        }
    }
}

// The area under a top line takes the plain look's brush and a dark shadow line; separator lines
// are left to the style's backgrounds and only give the category text colour.
TEST_F(RibbonPaintTest, AreaLineColoursAndSeparatorLine)
{
    CQVTPVisualManager2007* p = Install(0);
    COLORREF clrLine = 0;
    CBrush& br = p->GetAreaLineColors(NULL, clrLine);
    EXPECT_EQ(clrLine, qvtpGlobalData.ColorBarDkShadow);
    // The addresses are compared, not the colours: the query has to return the look's own brush
    // and not another one that happens to look the same.
    EXPECT_EQ(&br, &p->BarShadowBrush) << "the plain look's area brush";
    p->ColorRibbonCategoryText = RGB(7, 8, 9);
    Surface s(40, 20);
    // The returned colour shows that the call was handled, and the next line that it left the
    // surface as it was. Looks without the style do draw here, so an empty surface is part of the
    // expected result.
    EXPECT_EQ(p->OnDrawSeparatorLine(s.DC(), NULL, 2, 10, 38), RGB(7, 8, 9));
    EXPECT_TRUE(s.Bytes() == Surface(40, 20).Bytes()) << "nothing drawn";
}

// Check and radio marks on a ribbon list: the menu's marker strips, their normal (top) row, in
// natural size at the centre; with scaled images shrunk by 5 a side and stretched. Without the
// strip, the plain look's glyphs.
TEST_F(RibbonPaintTest, ListMarksFromTheMenuMarkers)
{
    CQVTPVisualManager2007* p = Install(0);
    // Check and radio marks are painted by different methods. Wrapping them in one signature lets
    // the same three steps run for both, and for the Office 2003 look as well.
    typedef std::function<void(CQVTPVisualManager*, CDC*, CRect)> Mark;
    const struct
    {
        const char* name;
        // Position of the mark's strip among the menu marker strips. The later steps use it to
        // draw the comparison picture and to remove exactly the strip belonging to this mark.
        int strip;
        const wchar_t* image;
        Mark draw;
    } marks[] = {
        {"check", 0, L"MENU_ITEM_MARKER_C",
         [](CQVTPVisualManager* v, CDC* dc, CRect r) { v->OnDrawRibbonCheckBoxOnList(dc, NULL, r, TRUE, TRUE); }},
        {"radio", 1, L"MENU_ITEM_MARKER_R",
         [](CQVTPVisualManager* v, CDC* dc, CRect r) { v->OnDrawRibbonRadioButtonOnList(dc, NULL, r, TRUE, TRUE); }},
    };
    // A rectangle of 24 by 24 leaves (24 - 16) / 2 = 4 pixels around the 16-pixel cell, which puts
    // the cell's corner at 2 + 4 = 6.
    const CRect rect(2, 2, 26, 26);
    for (const auto& m : marks)
    {
        {
            // The 16-pixel cell at (6, 6)-(22, 22): its code pixel (7, 7) at (13, 13), its
            // mark square (4 to 11) at 10 to 17.
            Surface s(28, 28);
            m.draw(p, s.DC(), rect);
            EXPECT_EQ(CodeAt(s, 13, 13), std::make_pair(CodeOf(m.image), 0)) << m.name;
            EXPECT_NE(s.At(10, 10), kBack) << m.name;
            EXPECT_EQ(s.At(9, 13), kBack) << m.name;
            EXPECT_EQ(s.At(18, 13), kBack) << m.name;
        }
        {
            // Scaled: the whole cell stretched over (7, 7)-(21, 21).
            qvtpGlobalData.IsImageScalingOn = TRUE;
            qvtpGlobalData.ImageScale = 1.5;
            Surface s(28, 28), hand(28, 28);
            m.draw(p, s.DC(), rect);
            qvtpGlobalData.IsImageScalingOn = FALSE;
            qvtpGlobalData.ImageScale = 1.0;
            // The expected picture is made by drawing the strip's first image directly into the
            // reduced rectangle: 2 + 5 = 7 and 26 - 5 = 21. A byte comparison then checks the
            // stretching as a whole, for which no single code pixel would be enough.
            p->ImagesMenuItemMarker[m.strip].DrawInRect(hand.DC(), CRect(7, 7, 21, 21), 0, 3, 3, CRect(), 255);
            EXPECT_TRUE(s.Bytes() == hand.Bytes()) << m.name << " scaled";
            EXPECT_NE(s.At(14, 14), kBack) << m.name << " scaled";
            EXPECT_EQ(s.At(6, 14), kBack) << m.name << " scaled";
        }
        {
            // No strip: the Office 2003 look's glyph.
            p->ImagesMenuItemMarker[m.strip].ResetStrip();
            CQVTPVisualManager2003 office2003(TRUE);
            office2003.OnUpdateSystemColors();
            Surface a(28, 28), b(28, 28);
            m.draw(p, a.DC(), rect);
            m.draw(&office2003, b.DC(), rect);
            EXPECT_TRUE(a.Bytes() == b.Bytes()) << m.name << " without its strip";
            // Two empty surfaces would also be equal, so it is confirmed that the fallback really
            // draws a mark.
            EXPECT_FALSE(a.Bytes() == Surface(28, 28).Bytes()) << m.name << " without its strip";
        }
    }
}

// The indicator dot: the default-image strip's first image, or its second for a disabled element,
// centred. A strip without the image asked for leaves the dot to the Office 2003 look.
TEST_F(RibbonPaintTest, IndicatorDotFromTheDefaultImageStrip)
{
    CQVTPVisualManager2007* p = Install(0);
    CQVTPVisualManager2003 office2003(TRUE);
    office2003.OnUpdateSystemColors();
    // The rectangle is 22 wide, which leaves 3 pixels on each side of the 16-pixel image. It
    // therefore starts at 5, and its code pixel is 7 further on, at 12.
    const CRect rect(2, 2, 24, 24); // the 16-pixel image at 5-20, its code pixel at (12, 12)
    // The disabled case below depends on there being just one image, so that asking for the second
    // one finds none.
    ASSERT_EQ(p->ImagesRibbonBtnDefaultImage.GetCount(), 1);
    {
        Surface s(26, 26);
        p->OnDrawIndicatorDot(s.DC(), rect, FALSE);
        EXPECT_EQ(CodeAt(s, 12, 12), std::make_pair(CodeOf(L"RB_BTN_DEF_IMAGE"), 0));
        EXPECT_EQ(s.At(4, 12), kBack);
    }
    // Draws the dot with the installed look and with the Office 2003 one and expects identical
    // surfaces. The second comparison, with an empty surface, rules out that both simply drew
    // nothing.
    auto expectOffice2003 = [&](BOOL bDisabled, const char* name) {
        Surface a(26, 26), b(26, 26);
        p->OnDrawIndicatorDot(a.DC(), rect, bDisabled);
        office2003.OnDrawIndicatorDot(b.DC(), rect, bDisabled);
        EXPECT_TRUE(a.Bytes() == b.Bytes()) << name;
        EXPECT_FALSE(a.Bytes() == Surface(26, 26).Bytes()) << name << ": a dot is drawn";
    };
    // The generated strip has no disabled image: the element would lose its dot.
    expectOffice2003(TRUE, "disabled, one image");
    // A strip of four images (the pin's): the second for a disabled element.
    ASSERT_TRUE(p->ImagesMenuItemMarker[2].CloneInto(p->ImagesRibbonBtnDefaultImage));
    ASSERT_GT(p->ImagesRibbonBtnDefaultImage.GetCount(), 1);
    for (BOOL bDisabled : {FALSE, TRUE})
    {
        Surface s(26, 26);
        p->OnDrawIndicatorDot(s.DC(), rect, bDisabled);
        EXPECT_EQ(CodeAt(s, 12, 12), std::make_pair(CodeOf(L"MENU_ITEM_PIN"), bDisabled ? 1 : 0)) << bDisabled;
    }
    // With the strip gone, even the enabled dot, which needs only the first image, has to come
    // from the Office 2003 look.
    p->ImagesRibbonBtnDefaultImage.ResetStrip();
    expectOffice2003(FALSE, "no strip");
}

// A ribbon menu's frame: the quick access border image's interior over the whole rectangle, or
// without it the bar gradient, dark at the bottom and light at the top.
TEST_F(RibbonPaintTest, MenuFrameBackgroundImageOrBarGradient)
{
    CQVTPVisualManager2007* p = Install(0);
    const CRect rect(2, 2, 38, 38);
    {
        Surface s(40, 40);
        p->OnFillRibbonMenuFrameBackground(s.DC(), NULL, rect);
        const std::pair<int, int> interior(CodeOf(L"RB_BRD_QAT"), 0);
        EXPECT_EQ(CodeAt(s, 20, 20), interior);
        // Corner pixels normally show an image's border pieces. Finding the interior's code at (2,
        // 2) and (37, 37) shows that the borders were left out.
        EXPECT_EQ(CodeAt(s, 2, 2), interior) << "the interior alone, stretched to the corner";
        EXPECT_EQ(CodeAt(s, 37, 37), interior);
        EXPECT_EQ(s.At(1, 20), kBack);
        EXPECT_EQ(s.At(38, 20), kBack);
    }
    // Removing the border picture leads to the second way of painting. The gradient's ends are set
    // to pure red and pure blue so that the direction can be read from the channels.
    p->CtrlRibbonBorderQAT.CleanUp();
    p->ColorBarGradientDark = RGB(200, 0, 0);
    p->ColorBarGradientLight = RGB(0, 0, 200);
    Surface s(40, 40);
    p->OnFillRibbonMenuFrameBackground(s.DC(), NULL, rect);
    // The first and last rows of the rectangle are 2 and 37. The limits below leave some room,
    // because a gradient's outermost rows need not have the exact end colours.
    const COLORREF top = s.At(20, 2), bottom = s.At(20, 37);
    EXPECT_GT(GetBValue(top), 180);
    EXPECT_LT(GetRValue(top), 20);
    EXPECT_GT(GetRValue(bottom), 180);
    EXPECT_LT(GetBValue(bottom), 20);
    EXPECT_EQ(s.At(2, 20), s.At(37, 20)) << "one colour across";
    EXPECT_EQ(s.At(1, 20), kBack);
}

// Every drawing call is made on the Office 2007 look, while its style is not in force, and on an
// Office 2003 look, and the results must agree byte by byte. The elements are set up once and
// shared by all rows and conditions; most are hot or checked so that there is something to paint.
TEST_F(RibbonPaintTest, WithoutStyleEveryRibbonPartIsTheOffice2003Drawing)
{
    // A row may make several calls, such as a fill and then its border, so it is stored as a
    // function that receives the look and the surface to draw on.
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
    // The row layout is chosen together with hot, a combination for which the installed style
    // would use a picture of its own.
    defaultButton.m_bIsRowLayout = TRUE;
    defaultButton.m_bIsHighlighted = TRUE;
    CQVTPRibbonCaptionButton captionButton(SC_CLOSE);
    captionButton.m_rect = CRect(4, 2, 34, 24);
    captionButton.m_bIsHighlighted = TRUE;
    CQVTPRibbonSlider pane;
    pane.m_rect = CRect(2, 2, 36, 24);
    pane.m_bIsHighlighted = TRUE;
    pane.m_nChecked = 1;
    CQVTPRibbonSlider verticalSlider;
    // Vertical with ticks on one side. The same slider is used for the channel and the thumb, so
    // both take the less usual direction.
    verticalSlider.m_dwStyle = 0x2 | 0x4;
    CQVTPRibbonProgressBar progress;
    progress.m_nPos = 40;
    CQVTPRibbonButton checkedButton;
    checkedButton.m_rect = CRect(2, 2, 30, 24);
    checkedButton.m_nChecked = TRUE;
    CQVTPRibbonButtonsGroup group;
    CQVTPRibbonButton groupButton;
    // The button refers to the group and has a position in it, although the group's own list is
    // not filled. It thus stands for a button that is painted as part of a group.
    groupButton.m_pParentGroup = &group;
    groupButton.m_nGroupPos = 2;
    groupButton.m_rect = CRect(2, 2, 24, 24);
    groupButton.m_bIsHighlighted = TRUE;
    CQVTPRibbonButton splitButton;
    splitButton.m_rect = CRect(2, 2, 38, 24);
    // The command and menu parts meet at x 26 and together cover the whole rectangle. Both are
    // hot, so both halves and the boundary between them are painted.
    splitButton.m_rectCommand = CRect(2, 2, 26, 24);
    splitButton.m_rectMenu = CRect(26, 2, 38, 24);
    splitButton.m_bIsHighlighted = splitButton.m_bIsMenuHighlighted = TRUE;
    CQVTPRibbonButton collapsedButton;
    // This flag marks the button as the one of a collapsed panel, which has its own fill. Only its
    // fill is compared in the table.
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
    // A group of bordered buttons (the Office 2003 look frames it) and a quick access toolbar
    // on a bar with room.
    CQVTPRibbonButtonsGroup borderedGroup;
    borderedGroup.AddButton(new CQVTPRibbonButton(1, _T("A")));
    static_cast<CQVTPRibbonButton*>(borderedGroup.GetButton(0))->m_bHasBorder = TRUE;
    borderedGroup.m_rect = CRect(2, 2, 38, 26);
    CQVTPRibbonBar bar;
    CQVTPRibbonQuickAccessToolbar qat;
    qat.SetParentRibbonBar(&bar);
    qat.m_rect = CRect(2, 2, 38, 24);
    // Links: quiet, hot, and one on a status bar's main part.
    CQVTPRibbonStatusBar statusBar;
    CQVTPRibbonButton quietLink, hotLink, statusLink;
    hotLink.m_bIsHighlighted = TRUE;
    // The status bar is set as the parent without the link being added to one of its lists, which
    // places the link on the main part and not in the extended area.
    statusLink.m_pParentBar = &statusBar;
    const struct
    {
        const char* name;
        Paint paint;
    } rows[] = {
        {"quick access band", [&](CQVTPVisualManager* v, CDC* dc) { v->GetRibbonButtonsGroupTextColor(dc, &qat); }},
        {"separator line", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawSeparatorLine(dc, NULL, 2, 10, 30); }},
        {"indicator dot", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawIndicatorDot(dc, CRect(10, 4, 30, 24), FALSE); }},
        {"disabled indicator dot", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawIndicatorDot(dc, CRect(10, 4, 30, 24), TRUE); }},
        {"check on a list", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonCheckBoxOnList(dc, NULL, CRect(8, 2, 32, 26)); }},
        {"radio on a list", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonRadioButtonOnList(dc, NULL, CRect(8, 2, 32, 26)); }},
        {"menu frame background", [&](CQVTPVisualManager* v, CDC* dc) { v->OnFillRibbonMenuFrameBackground(dc, NULL, CRect(2, 2, 38, 26)); }},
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
        {"status pane", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonStatusBarSlider(dc, NULL, &pane); }},
        {"slider channel", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonSliderChannel(dc, &verticalSlider, CRect(4, 2, 24, 26)); }},
        {"slider thumb", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonSliderThumb(dc, &verticalSlider, CRect(4, 4, 20, 16), TRUE, FALSE, FALSE); }},
        {"progress bar", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonProgressBar(dc, &progress, CRect(2, 4, 38, 18), CRect(2, 4, 16, 18), FALSE); }},
        {"infinite progress bar", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonProgressBar(dc, &progress, CRect(2, 4, 38, 18), CRect(10, 4, 20, 18), TRUE); }},
        {"key tip", [&](CQVTPVisualManager* v, CDC* dc) { v->OnDrawRibbonKeyTip(dc, &pane, CRect(4, 4, 24, 22), _T("K")); }},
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
    // The function is run for each condition under which the style is not in force. It receives
    // both looks ready to draw and a name for the condition, which is added to the messages
    // because the same check runs several times. The table is captured by reference, so it and its
    // elements must outlive this call.
    ForEachNoStyleCondition([&](CQVTPVisualManager2007* p, CQVTPVisualManager2003& office2003, const char* c) {
        for (const auto& row : rows)
        {
            // Both surfaces are new for every row, so a difference is reported only for the part
            // that caused it and does not carry over to the next.
            Surface a(40, 28), b(40, 28);
            row.paint(p, a.DC());
            row.paint(&office2003, b.DC());
            EXPECT_TRUE(a.Bytes() == b.Bytes()) << row.name << " with " << c;
        }
        // These surfaces only give the following calls something to paint on. From here on the
        // returned values are compared, which the table ignores.
        Surface a(40, 28), b(40, 28);
        EXPECT_EQ(p->OnDrawRibbonCategoryTab(a.DC(), &tab, FALSE), office2003.OnDrawRibbonCategoryTab(b.DC(), &tab, FALSE))
            << c;
        EXPECT_EQ(p->OnDrawRibbonPanel(a.DC(), &panel, CRect(2, 2, 38, 26), CRect(2, 18, 38, 26)),
                  office2003.OnDrawRibbonPanel(b.DC(), &panel, CRect(2, 2, 38, 26), CRect(2, 18, 38, 26)))
            << c;
        EXPECT_EQ(p->OnDrawRibbonStatusBarSlider(a.DC(), NULL, &pane), office2003.OnDrawRibbonStatusBarSlider(b.DC(), NULL, &pane))
            << c;
        {
            CQVTPRibbonPanelMenu menu;
            // The menu is marked as a quick access popup, for which the installed style would use
            // its own margin. Without the style, the size must be the one of the Office 2003 look.
            menu.m_wndRibbonBar.m_bQATPopup = TRUE;
            EXPECT_EQ(p->GetRibbonPopupBorderSize(&menu), office2003.GetRibbonPopupBorderSize(&menu)) << c;
            EXPECT_EQ(p->GetRibbonPopupBorderSize(NULL), office2003.GetRibbonPopupBorderSize(NULL)) << c;
        }
        for (CQVTPRibbonButton* pButton : {&appButton, &checkedButton, &groupButton, &splitButton, &collapsedButton})
        {
            EXPECT_EQ(p->OnFillRibbonButton(a.DC(), pButton), office2003.OnFillRibbonButton(b.DC(), pButton)) << c;
        }
        {
            // The frame flag is passed by reference and is a second result of the call, so it is
            // kept separately for each look and compared afterwards.
            BOOL bFrame = FALSE, bFrame2003 = FALSE;
            EXPECT_EQ(p->OnFillRibbonRecentFilesItem(a.DC(), &recentFile, bFrame),
                      office2003.OnFillRibbonRecentFilesItem(b.DC(), &recentFile, bFrame2003))
                << c;
            EXPECT_EQ(bFrame, bFrame2003) << c;
        }
        for (BOOL bFlag : {FALSE, TRUE})
        {
            // The last argument is the opposite of the second, so the loop covers an edit that is
            // disabled and not highlighted, and one that is highlighted and enabled.
            EXPECT_EQ(p->GetRibbonEditBackgroundColor(NULL, bFlag, FALSE, !bFlag),
                      office2003.GetRibbonEditBackgroundColor(NULL, bFlag, FALSE, !bFlag))
                << c;
            EXPECT_EQ(p->GetRibbonEditDisabledTextColor(bFlag), office2003.GetRibbonEditDisabledTextColor(bFlag))
                << c;
            EXPECT_EQ(p->GetRibbonCheckBoxDisabledTextColor(bFlag), office2003.GetRibbonCheckBoxDisabledTextColor(bFlag))
                << c;
        }
        // The returned colours and brushes of the text, line and group queries.
        EXPECT_EQ(p->OnDrawSeparatorLine(a.DC(), NULL, 2, 10, 30), office2003.OnDrawSeparatorLine(b.DC(), NULL, 2, 10, 30))
            << c;
        EXPECT_EQ(p->GetRibbonButtonsGroupTextColor(a.DC(), &qat), office2003.GetRibbonButtonsGroupTextColor(b.DC(), &qat))
            << c;
        for (CQVTPRibbonButton* pLink : {&quietLink, &hotLink, &statusLink})
            EXPECT_EQ(p->GetRibbonButtonTextColor(pLink), office2003.GetRibbonButtonTextColor(pLink)) << c;
        // Without the style the menu's rows are in the bar text colour of the system.
        EXPECT_EQ(p->GetRibbonMainPanelTextColor(NULL), qvtpGlobalData.ColorBarText) << c;
        EXPECT_EQ(office2003.GetRibbonMainPanelTextColor(NULL), qvtpGlobalData.ColorBarText) << c;
        {
            // The bordered group's frame is the Office 2003 one. The look here had the style in
            // force before this refresh and the Office 2003 one is fresh; both frame the group
            // in the bar's light colour, which is what low colour takes for every bar gradient.
            Surface a(40, 28), b(40, 28);
            EXPECT_EQ(p->GetRibbonButtonsGroupTextColor(a.DC(), &borderedGroup),
                      office2003.GetRibbonButtonsGroupTextColor(b.DC(), &borderedGroup))
                << c;
            EXPECT_TRUE(a.Bytes() == b.Bytes()) << c;
            // The group (2, 2, 38, 26) is framed 1 pixel inside: its top edge at y 3.
            EXPECT_EQ(a.At(20, 3), qvtpGlobalData.ColorBarLight) << c << ": framed";
            // The rectangle's own first row stays background, while the row below it carries the
            // frame. Together they fix the position, which the comparison of the two looks alone
            // would not.
            EXPECT_EQ(a.At(20, 2), RGB(1, 2, 3)) << c << ": nothing outside the frame";
        }
        // The two variables start with different values, so they can be equal afterwards only if
        // the calls have set them.
        COLORREF clrLine = 0, clrLine2003 = 1;
        LOGBRUSH lb = {}, lb2003 = {};
        // The looks own different brush objects, so addresses cannot be compared as in the test
        // with the style. The colour is read from each brush instead.
        p->GetAreaLineColors(NULL, clrLine).GetLogBrush(&lb);
        office2003.GetAreaLineColors(NULL, clrLine2003).GetLogBrush(&lb2003);
        EXPECT_EQ(clrLine, clrLine2003) << c;
        EXPECT_EQ(lb.lbColor, lb2003.lbColor) << c;
    });
}
