// The base theme's ribbon painters: regions and colours they fix for each element state,
// painted into 32-bit memory bitmaps with pinned system colours.
#include "theme_fixture.h"

#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonMainPanel.h"
#include "canvas.h"

namespace
{
// Fills a canvas before painting. A pixel that still has this value was not painted, which lets
// the tests check where a painter must leave the background alone.
const DWORD kBlank = 0xFF123456;
const COLORREF kLight = RGB(230, 231, 232); // the pinned menu background (light brush)

// Gives each test a theme of its own. The base SetUp runs before the theme is created, because the
// constructor reads the global colours, and TearDown goes in the opposite order.
class RibbonPaint : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        // TRUE makes the theme private: it isn't installed as the application's instance, so the
        // fixture owns it and deletes it.
        m_theme = new CQVTPVisualManager(TRUE);
        // With IsWin9x set, the application button falls back to plain colours, so the tests start
        // with it off.
        qvtpGlobalData.IsWin9x = FALSE;
    }
    void TearDown() override
    {
        delete m_theme;
        ThemeTest::TearDown();
    }
    CQVTPVisualManager* m_theme = nullptr;
};

// Samples the middle of each edge and leaves the corners out, where two colours of a raised or
// sunken frame meet. Right and bottom are exclusive: for (0, 0, 16, 23) the points are (0, 11),
// (8, 0), (15, 11) and (8, 22).
void ExpectFrame(const Canvas& c, const CRect& r, COLORREF topLeft, COLORREF bottomRight, const char* what)
{
    EXPECT_EQ(c.Color(r.left, r.top + r.Height() / 2), topLeft) << what << " left";
    EXPECT_EQ(c.Color(r.left + r.Width() / 2, r.top), topLeft) << what << " top";
    EXPECT_EQ(c.Color(r.right - 1, r.top + r.Height() / 2), bottomRight) << what << " right";
    EXPECT_EQ(c.Color(r.left + r.Width() / 2, r.bottom - 1), bottomRight) << what << " bottom";
}

// The case tables fill this by position, so the order of the members matters: hot, pressed,
// checked, dropped, focused.
struct States
{
    BOOL hot, pressed, checked, dropped, focused;
};

// Writes all five states every time, so nothing carries over from the previous case when a button
// is reused.
void Apply(CQVTPBaseRibbonElement& e, const States& s)
{
    e.m_bIsHighlighted = s.hot;
    e.m_bIsPressed = s.pressed;
    e.m_nChecked = s.checked;
    e.m_bIsDroppedDown = s.dropped;
    e.m_bIsFocused = s.focused;
}

// The pixel with the alpha byte set: GDI leaves it clear where it paints.
DWORD Px(const Canvas& c, int x, int y)
{
    // kBlank has its alpha byte set as well, so an untouched pixel still compares equal after
    // this.
    return c.At(x, y) | 0xFF000000;
}

// Compares the sums of the three channels, which are added as int and can't overflow a byte. Equal
// sums give FALSE, so a colour isn't lighter than itself.
BOOL Lighter(COLORREF a, COLORREF b)
{
    return GetRValue(a) + GetGValue(a) + GetBValue(a) > GetRValue(b) + GetGValue(b) + GetBValue(b);
}
} // namespace

TEST_F(RibbonPaint, RunTimeClassesOfTheElements)
{
    CQVTPRibbonEdit edit;
    CQVTPRibbonCaptionButton caption;
    // Going through CObject pointers makes IsKindOf work from the run-time class of the object and
    // not from the static type known here.
    CObject* pEdit = &edit;
    CObject* pCaption = &caption;
    EXPECT_TRUE(pEdit->IsKindOf(RUNTIME_CLASS(CQVTPRibbonButton)));
    EXPECT_TRUE(pEdit->IsKindOf(RUNTIME_CLASS(CQVTPBaseRibbonElement)));
    EXPECT_FALSE(pCaption->IsKindOf(RUNTIME_CLASS(CQVTPRibbonEdit)));
    CQVTPRibbonMainPanel panel;
    EXPECT_TRUE(static_cast<CObject*>(&panel)->IsKindOf(RUNTIME_CLASS(CQVTPRibbonPanel)));
}

TEST_F(RibbonPaint, ApplicationButtonShapeAndColours)
{
    CQVTPRibbonButton button;
    button.m_rect = CRect(0, 0, 30, 30);

    // Without a bar: an ellipse two pixels inside the rect.
    {
        // The shrunk rect is (2, 2, 28, 28), so the ellipse has its centre at 15 and a radius of
        // about 13. (2, 15) lies on its left end, while (3, 3) is about 17 away from the centre
        // and stays blank.
        Canvas c(30, 30, kBlank);
        m_theme->OnDrawRibbonApplicationButton(c.pdc(), &button);
        EXPECT_EQ(Px(c, 0, 0), kBlank);
        EXPECT_EQ(Px(c, 1, 15), kBlank) << "outside the shrunk rect";
        EXPECT_NE(Px(c, 2, 15), kBlank) << "left end of the ellipse";
        EXPECT_EQ(Px(c, 3, 3), kBlank) << "a corner of the shrunk rect is outside the ellipse";
        EXPECT_EQ(c.Color(15, 15), pinned::BarFace);
    }
    // The new look: a rectangle over the whole rect.
    CQVTPRibbonBar bar;
    // The bar is never created as a window; the painter gets this flag through the button's
    // m_pRibbonBar.
    bar.m_bForceNewLook = TRUE;
    button.m_pRibbonBar = &bar;
    // Border and fill follow different states: hot or focused darkens the border, pressed or
    // dropped down changes the fill to the light colour.
    struct Case
    {
        States s;
        COLORREF border, fill;
    } cases[] = {
        {{FALSE, FALSE, 0, FALSE, FALSE}, pinned::BarShadow, pinned::BarFace},
        {{TRUE, FALSE, 0, FALSE, FALSE}, pinned::BarDkShadow, pinned::BarFace},
        {{FALSE, FALSE, 0, FALSE, TRUE}, pinned::BarDkShadow, pinned::BarFace},
        {{FALSE, TRUE, 0, FALSE, FALSE}, pinned::BarShadow, pinned::BarLight},
        {{FALSE, FALSE, 0, TRUE, FALSE}, pinned::BarShadow, pinned::BarLight},
    };
    for (const Case& k : cases)
    {
        Apply(button, k.s);
        Canvas c(30, 30, kBlank);
        m_theme->OnDrawRibbonApplicationButton(c.pdc(), &button);
        // In the new look even the corner pixel belongs to the border, which an ellipse would
        // leave blank.
        EXPECT_EQ(c.Color(0, 0), k.border);
        EXPECT_EQ(c.Color(29, 15), k.border);
        EXPECT_EQ(c.Color(15, 15), k.fill);
    }
}

TEST_F(RibbonPaint, ApplicationButtonOwnColourOnlyInFullColour)
{
    CQVTPRibbonBar bar;
    bar.m_bForceNewLook = TRUE;
    CQVTPRibbonButton button;
    button.m_rect = CRect(0, 0, 20, 20);
    button.m_pRibbonBar = &bar;
    // The theme's own colour replaces the fill alone; the border keeps the bar shadow, as the
    // check at (0, 10) shows.
    m_theme->RibbonMainButtonColor = RGB(0, 0, 128);

    Canvas plain(20, 20, kBlank);
    m_theme->OnDrawRibbonApplicationButton(plain.pdc(), &button);
    EXPECT_EQ(plain.Color(10, 10), RGB(0, 0, 128));
    EXPECT_EQ(plain.Color(0, 10), pinned::BarShadow);

    button.m_bIsHighlighted = TRUE;
    Canvas hot(20, 20, kBlank);
    m_theme->OnDrawRibbonApplicationButton(hot.pdc(), &button);
    EXPECT_TRUE(Lighter(hot.Color(10, 10), RGB(0, 0, 128))) << "lightened when hot";
    // Cleared again so that the cases below see the idle fill and not the lightened one.
    button.m_bIsHighlighted = FALSE;

    // Each case meets one condition alone: 8-bit colour, high contrast or Windows 9x. Any of them
    // is enough to drop the theme's own colour in favour of the bar face.
    struct Case
    {
        int bpp;
        BOOL contrast, win9x;
    } plainGdi[] = {{8, FALSE, FALSE}, {32, TRUE, FALSE}, {32, FALSE, TRUE}};
    for (const Case& k : plainGdi)
    {
        qvtpGlobalData.BitsPerPixel = k.bpp;
        qvtpGlobalData.IsWhiteHighContrast = k.contrast;
        qvtpGlobalData.IsWin9x = k.win9x;
        Canvas c(20, 20, kBlank);
        m_theme->OnDrawRibbonApplicationButton(c.pdc(), &button);
        EXPECT_EQ(c.Color(10, 10), pinned::BarFace) << k.bpp << " " << k.contrast << " " << k.win9x;
        EXPECT_EQ(c.Color(0, 10), pinned::BarShadow);
    }
    // The last case leaves this set, so it is put back to the value SetUp gives it.
    qvtpGlobalData.IsWin9x = FALSE;
}

TEST_F(RibbonPaint, CategoryOutlineLeavesTheTabOpen)
{
    CQVTPRibbonCategory category;
    // The tab sits directly above the category: its bottom edge at 0 touches the top of the
    // outline, which has to open beneath it.
    category.m_Tab.m_rect = CRect(10, -20, 20, 0);
    Canvas c(50, 40, kBlank);
    m_theme->OnDrawRibbonCategory(c.pdc(), &category, CRect(0, 0, 42, 32));
    // The rect loses two pixels at the right and bottom: 40 x 30.
    EXPECT_EQ(c.Color(5, 0), pinned::BarShadow);
    // The gap runs from the tab's left, 10, up to its right less 2, so x = 10 to 17 show the fill
    // and the line resumes at 18.
    EXPECT_EQ(c.Color(9, 0), pinned::BarShadow);
    EXPECT_EQ(c.Color(10, 0), pinned::BarFace) << "gap under the tab";
    EXPECT_EQ(c.Color(17, 0), pinned::BarFace);
    EXPECT_EQ(c.Color(18, 0), pinned::BarShadow);
    EXPECT_EQ(c.Color(39, 15), pinned::BarShadow) << "right side";
    EXPECT_EQ(c.Color(20, 29), pinned::BarShadow) << "bottom";
    EXPECT_EQ(c.Color(0, 15), pinned::BarShadow) << "left side";
    EXPECT_EQ(c.Color(20, 15), pinned::BarFace);
    // Columns from 40 and rows from 30 lie outside the 40 x 30 outline, so paint found there comes
    // from the drop shadow. By x = 45 it has ended.
    EXPECT_NE(Px(c, 40, 15), kBlank) << "drop shadow at the right";
    EXPECT_NE(Px(c, 20, 30), kBlank) << "drop shadow below";
    EXPECT_EQ(Px(c, 45, 15), kBlank);
}

TEST_F(RibbonPaint, CategoryScrollButton)
{
    CQVTPRibbonCategoryScroll scroll;
    scroll.m_rect = CRect(0, 0, 16, 24);
    Canvas idle(16, 24, kBlank);
    m_theme->OnDrawRibbonCategoryScroll(idle.pdc(), &scroll);
    // The rect is 24 high but painting stops after row 22, so the frame below is checked against a
    // height of 23.
    EXPECT_EQ(Px(idle, 8, 23), kBlank) << "one pixel less at the bottom";
    ExpectFrame(idle, CRect(0, 0, 16, 23), pinned::BarShadow, pinned::BarShadow, "frame");
    EXPECT_EQ(idle.Color(2, 2), pinned::BarFace);

    scroll.m_bIsHighlighted = TRUE;
    Canvas hot(16, 24, kBlank);
    m_theme->OnDrawRibbonCategoryScroll(hot.pdc(), &scroll);
    // Highlighting changes the fill and leaves the frame colour as it was.
    EXPECT_TRUE(Lighter(hot.Color(2, 2), pinned::BarFace)) << "brightened";
    EXPECT_EQ(hot.Color(0, 10), pinned::BarShadow);
}

TEST_F(RibbonPaint, CategoryTabByState)
{
    CQVTPRibbonBar bar;
    CQVTPRibbonCategory category;
    category.m_pParentRibbonBar = &bar;
    // The tab is a member of the category, so it is taken by reference. The parent pointers are
    // set by hand because no real ribbon is built, and the tab finds the bar through its category.
    CQVTPRibbonTab& tab = category.m_Tab;
    tab.m_pParentCategory = &category;
    tab.m_rect = CRect(0, 0, 30, 20);
    const DWORD none = kBlank;
    // The fill belongs to an active tab, and on a minimized ribbon only while its popup is open. A
    // tab that is merely hot gets the outline without a fill. Focus counts as hot when the ribbon
    // is minimized, and a dropped-down tab that isn't active gets neither.
    struct Case
    {
        const char* what;
        BOOL active, minimized, dropped, hot, focused;
        int context;
        COLORREF fill; // (DWORD)kBlank: nothing drawn
        BOOL outline;
    } cases[] = {
        {"idle", FALSE, FALSE, FALSE, FALSE, FALSE, 0, none, FALSE},
        {"active", TRUE, FALSE, FALSE, FALSE, FALSE, 0, pinned::BarFace, TRUE},
        {"active and hot", TRUE, FALSE, FALSE, TRUE, FALSE, 0, pinned::Window, TRUE},
        {"active, focused", TRUE, FALSE, FALSE, FALSE, TRUE, 0, pinned::BarHilite, TRUE},
        {"active, context 1", TRUE, FALSE, FALSE, FALSE, FALSE, 1, 0xA0A0FF, TRUE},
        {"hot only: outline", FALSE, FALSE, FALSE, TRUE, FALSE, 0, none, TRUE},
        {"minimized, popup closed", TRUE, TRUE, FALSE, FALSE, FALSE, 0, none, FALSE},
        {"minimized, popup open", TRUE, TRUE, TRUE, FALSE, FALSE, 0, pinned::BarFace, TRUE},
        {"minimized, focused counts as hot", FALSE, TRUE, FALSE, FALSE, TRUE, 0, none, TRUE},
        {"focused, not minimized", FALSE, FALSE, FALSE, FALSE, TRUE, 0, none, FALSE},
        {"hot but dropped down", FALSE, FALSE, TRUE, TRUE, FALSE, 0, none, FALSE},
    };
    for (const Case& k : cases)
    {
        // Minimizing is a state of the whole bar, held in its hide flags, and not of the tab or
        // the category.
        bar.m_dwHideFlags = k.minimized ? CQVTPRibbonBar::HideMinimized : 0;
        tab.m_bIsDroppedDown = k.dropped;
        tab.m_bIsHighlighted = k.hot;
        tab.m_bIsFocused = k.focused;
        category.m_nColorIndex = k.context;
        Canvas c(30, 20, kBlank);
        EXPECT_EQ(m_theme->OnDrawRibbonCategoryTab(c.pdc(), &tab, k.active), pinned::BarText) << k.what;
        // The marker has its alpha byte set, so it differs from any colour made with RGB and can
        // stand for no fill.
        if (k.fill == (COLORREF)none)
            EXPECT_EQ(Px(c, 14, 11), kBlank) << k.what;
        else
            EXPECT_EQ(c.Color(14, 11), k.fill) << k.what;
        // Outline: the left edge runs at left + 1, the top at top + 3.
        if (k.outline)
        {
            // For the 30-pixel tab the left edge is at 0 + 1, the top at 0 + 3 and the right edge
            // at 30 - 2 - 1 = 27.
            EXPECT_EQ(c.Color(1, 11), pinned::BarShadow) << k.what;
            EXPECT_EQ(c.Color(14, 3), pinned::BarShadow) << k.what;
            EXPECT_EQ(c.Color(27, 11), pinned::BarShadow) << k.what << " right edge at right - 2 - 1";
        }
        else
            EXPECT_EQ(Px(c, 1, 11), kBlank) << k.what;
        EXPECT_EQ(Px(c, 14, 1), kBlank) << k.what << ": top 3 pixels stay";
    }
}

TEST_F(RibbonPaint, CategoryTabFlatAndSeparators)
{
    CQVTPRibbonBar bar;
    CQVTPRibbonCategory category;
    category.m_pParentRibbonBar = &bar;
    CQVTPRibbonTab& tab = category.m_Tab;
    tab.m_pParentCategory = &category;
    tab.m_rect = CRect(0, 0, 30, 20);

    // A flat tab uses its full rect: the outline moves from x = 1 to x = 0 and the fill reaches
    // the place where the rounded shape has its edge.
    m_theme->FlatRibbonTabs = TRUE;
    Canvas flat(30, 20, kBlank);
    m_theme->OnDrawRibbonCategoryTab(flat.pdc(), &tab, TRUE);
    EXPECT_EQ(flat.Color(0, 11), pinned::BarShadow) << "flat: left edge on the rect";
    EXPECT_EQ(flat.Color(1, 4), pinned::BarFace) << "flat: the whole rect is filled";
    m_theme->FlatRibbonTabs = FALSE;

    // BarFace is (200, 200, 190): 50 % and 10 %.
    struct Case
    {
        // The share of the bar face that remains is 100 - value / 2 per cent, and not less than
        // 10. A value of 20 leaves 90 %: 200 becomes 180 and 190 becomes 171. 400 would go below
        // zero and is held at 10 %, the same as 180. Zero draws no separator.
        int value;
        DWORD pixel;
    } cases[] = {{0, kBlank}, {100, Argb(RGB(100, 100, 95))}, {180, Argb(RGB(20, 20, 19))},
                 {400, Argb(RGB(20, 20, 19))}, {20, Argb(RGB(180, 180, 171))}};
    for (const Case& k : cases)
    {
        bar.m_nTabSeparator = k.value;
        Canvas c(30, 20, kBlank);
        // The tab is drawn inactive, so it paints nothing of its own and the last column, x = 29,
        // shows the separator alone. Row 1 stays blank because the line starts lower down.
        m_theme->OnDrawRibbonCategoryTab(c.pdc(), &tab, FALSE);
        EXPECT_EQ(Px(c, 29, 10), k.pixel) << k.value;
        EXPECT_EQ(Px(c, 29, 1), kBlank) << k.value;
    }
}

TEST_F(RibbonPaint, ContextCategoryFill)
{
    CQVTPRibbonCategory category;
    category.m_Caption.m_rect = CRect(0, 0, 20, 10);
    // Both 0 and 8 lie outside the indices that have a colour. Nothing is painted, but the text
    // colour is still returned.
    for (int index : {0, 8})
    {
        category.m_nColorIndex = index;
        Canvas c(20, 10, kBlank);
        EXPECT_EQ(m_theme->OnDrawRibbonContextCategory(c.pdc(), &category), pinned::BarText);
        EXPECT_EQ(Px(c, 10, 5), kBlank) << index;
    }
    category.m_nColorIndex = 4;
    Canvas c(20, 10, kBlank);
    m_theme->OnDrawRibbonContextCategory(c.pdc(), &category);
    // A COLORREF keeps red in the lowest byte, so 0x59BE71 is red 0x71, green 0xBE and blue 0x59.
    EXPECT_EQ(c.Color(10, 0), (COLORREF)0x59BE71);
    EXPECT_EQ(c.Color(10, 5), (COLORREF)0x59BE71);

    // On glass the caption loses a row at the top and at the bottom: of the 10 rows, 0 and 9 stay
    // blank.
    qvtpGlobalData.IsDrawOnGlass = TRUE;
    Canvas glass(20, 10, kBlank);
    m_theme->OnDrawRibbonContextCategory(glass.pdc(), &category);
    EXPECT_EQ(Px(glass, 10, 0), kBlank) << "on glass one pixel less at the top";
    EXPECT_EQ(Px(glass, 10, 9), kBlank) << "and at the bottom";
    EXPECT_EQ(glass.Color(10, 5), (COLORREF)0x59BE71);
}

TEST_F(RibbonPaint, CategoryIndent)
{
    // A null category is allowed and gets the ordinary indent of 2.
    EXPECT_EQ(m_theme->GetRibbonCategoryIndent(NULL), 2);
    CQVTPRibbonCategory category;
    EXPECT_EQ(m_theme->GetRibbonCategoryIndent(&category), 2) << "no main panel";
    // The category's only panel (it owns it), under a bar.
    CQVTPRibbonBar bar;
    category.m_pParentRibbonBar = &bar;
    // A main panel that can claim to be the backstage view's panel.
    struct SwitchablePanel : CQVTPRibbonMainPanel
    {
        // The painter asks this virtual function, so the test can switch the answer on one and the
        // same panel.
        BOOL IsBackstagePanel() const override { return m_bIsBackstage; }
        BOOL m_bIsBackstage = FALSE;
    };
    // Created on the heap because the category takes ownership in AddPanel; the test must not
    // delete it.
    SwitchablePanel& panel = *new SwitchablePanel;
    category.AddPanel(&panel);
    // A main panel widens the indent to 4 in the old look. The new look brings it back to 2, and a
    // backstage panel reduces it to 0.
    EXPECT_EQ(m_theme->GetRibbonCategoryIndent(&category), 4);
    bar.m_bForceNewLook = TRUE;
    EXPECT_EQ(m_theme->GetRibbonCategoryIndent(&category), 2);
    panel.m_bIsBackstage = TRUE;
    EXPECT_EQ(m_theme->GetRibbonCategoryIndent(&category), 0);
}

TEST_F(RibbonPaint, PanelFocusHotAndEtchedFrame)
{
    CQVTPRibbonPanel panel;
    const CRect rect(0, 0, 30, 20);
    Canvas idle(30, 20, kBlank);
    EXPECT_EQ(m_theme->OnDrawRibbonPanel(idle.pdc(), &panel, rect, CRect()), pinned::BarText);
    EXPECT_EQ(Px(idle, 15, 10), kBlank);
    EXPECT_EQ(idle.Color(0, 10), pinned::BarHilite);
    EXPECT_EQ(idle.Color(15, 0), pinned::BarHilite);
    // The shadow frame is the rect moved by (-1, -1), so its right column falls on 28 and its
    // bottom row on 18. Its left and top edges fall outside the canvas, which leaves the highlight
    // frame visible there.
    EXPECT_EQ(idle.Color(28, 10), pinned::BarShadow) << "shadow frame one pixel up and left";
    EXPECT_EQ(idle.Color(15, 18), pinned::BarShadow);
    EXPECT_EQ(idle.Color(29, 10), pinned::BarHilite);
    EXPECT_EQ(idle.Color(15, 19), pinned::BarHilite);

    panel.m_btnDefault.m_bIsFocused = TRUE;
    // A default button with a rect that isn't empty means that the panel is shown collapsed, and
    // only then does its focus fill the panel.
    panel.m_btnDefault.m_rect = rect; // shown collapsed
    Canvas focused(30, 20, kBlank);
    EXPECT_EQ(m_theme->OnDrawRibbonPanel(focused.pdc(), &panel, rect, CRect()), pinned::TextHilite);
    EXPECT_EQ(focused.Color(15, 10), pinned::Hilite);

    // The focus flag stays set while the rect is emptied, which shows that the flag alone doesn't
    // bring the focus fill.
    panel.m_btnDefault.m_rect.SetRectEmpty();
    panel.m_bIsHighlighted = TRUE;
    // Brightening works on the pixels already there, so the canvas starts in a middle grey that
    // leaves room to become lighter.
    Canvas hot(30, 20, 0xFF808080);
    EXPECT_EQ(m_theme->OnDrawRibbonPanel(hot.pdc(), &panel, rect, CRect()), pinned::BarText);
    EXPECT_TRUE(Lighter(hot.Color(15, 10), RGB(128, 128, 128))) << "hidden panel: no focus fill, brightened";

    // The panel is still highlighted, so the unchanged grey is due to high contrast and not to an
    // idle state.
    qvtpGlobalData.IsBlackHighContrast = TRUE;
    Canvas contrast(30, 20, 0xFF808080);
    m_theme->OnDrawRibbonPanel(contrast.pdc(), &panel, rect, CRect());
    EXPECT_EQ(contrast.Color(15, 10), RGB(128, 128, 128)) << "no brightening in high contrast";
}

TEST_F(RibbonPaint, PanelCaptionFill)
{
    CQVTPRibbonPanel panel;
    struct Case
    {
        BOOL hot;
        COLORREF fill;
    } cases[] = {{FALSE, pinned::InactiveCaption}, {TRUE, pinned::ActiveCaption}};
    for (const Case& k : cases)
    {
        panel.m_bIsHighlighted = k.hot;
        Canvas c(40, 12, kBlank);
        m_theme->OnDrawRibbonPanelCaption(c.pdc(), &panel, CRect(0, 0, 40, 12));
        // The caption (0, 0, 40, 12) is shrunk by one all round to (1, 1, 39, 11), then loses two
        // more at the right and ends at 37. The fill therefore covers x = 1 to 36.
        EXPECT_EQ(Px(c, 0, 6), kBlank);
        EXPECT_EQ(Px(c, 20, 0), kBlank);
        EXPECT_EQ(c.Color(1, 6), k.fill);
        EXPECT_EQ(c.Color(36, 6), k.fill);
        EXPECT_EQ(Px(c, 37, 6), kBlank) << "two more pixels off at the right";
        EXPECT_EQ(Px(c, 20, 11), kBlank);
    }
    Canvas c(10, 10, kBlank);
    panel.m_bIsHighlighted = TRUE;
    // The fill also chooses the text colour to go with it: the active caption's text when hot, the
    // inactive caption's otherwise.
    EXPECT_EQ(m_theme->OnFillRibbonPanelCaption(c.pdc(), &panel, CRect(0, 0, 10, 10)), qvtpGlobalData.ColorCaptionText);
    panel.m_bIsHighlighted = FALSE;
    EXPECT_EQ(m_theme->OnFillRibbonPanelCaption(c.pdc(), &panel, CRect(0, 0, 10, 10)),
              qvtpGlobalData.ColorInactiveCaptionText);

    qvtpGlobalData.IsWhiteHighContrast = TRUE;
    Canvas contrast(40, 12, kBlank);
    m_theme->OnDrawRibbonPanelCaption(contrast.pdc(), &panel, CRect(0, 0, 40, 12));
    EXPECT_EQ(Px(contrast, 1, 6), kBlank) << "high contrast: no caption fill";
}

TEST_F(RibbonPaint, FillButtonByKindAndState)
{
    CQVTPRibbonButton button;
    button.m_rect = CRect(0, 0, 20, 12);
    // A normal button is filled with the light brush when it is checked but not hot; on glass the
    // window colour is used. In a menu-style panel the rule is different: hot fills with the
    // highlight and checked alone fills nothing.
    struct Case
    {
        const char* what;
        BOOL menuStyle, hot;
        int checked;
        BOOL glass;
        // -1 means that the painter asks for no special text colour. The highlight fill returns
        // the highlight text colour, so that the text stays readable on it.
        COLORREF result;
        DWORD pixel;
    } cases[] = {
        {"plain", FALSE, FALSE, 0, FALSE, (COLORREF)-1, kBlank},
        {"hot", FALSE, TRUE, 0, FALSE, (COLORREF)-1, kBlank},
        {"checked", FALSE, FALSE, 1, FALSE, (COLORREF)-1, Argb(kLight)},
        {"indeterminate", FALSE, FALSE, 2, FALSE, (COLORREF)-1, Argb(kLight)},
        {"checked on glass", FALSE, FALSE, 1, TRUE, (COLORREF)-1, Argb(pinned::Window)},
        {"checked and hot", FALSE, TRUE, 1, FALSE, (COLORREF)-1, kBlank},
        {"menu style, hot", TRUE, TRUE, 0, FALSE, pinned::TextHilite, Argb(pinned::Hilite)},
        {"menu style", TRUE, FALSE, 1, FALSE, (COLORREF)-1, kBlank},
    };
    for (const Case& k : cases)
    {
        // All the inputs are written on every pass, since the button and the global glass flag are
        // shared by the cases.
        button.m_bIsInMenuStylePanel = k.menuStyle;
        button.m_bIsHighlighted = k.hot;
        button.m_nChecked = k.checked;
        qvtpGlobalData.IsDrawOnGlass = k.glass;
        Canvas c(20, 12, kBlank);
        EXPECT_EQ(m_theme->OnFillRibbonButton(c.pdc(), &button), k.result) << k.what;
        EXPECT_EQ(Px(c, 10, 6), k.pixel) << k.what;
    }
}

TEST_F(RibbonPaint, FillEditBoxAndFrame)
{
    CQVTPRibbonEdit edit;
    edit.m_rect = CRect(0, 0, 40, 14);
    // The box begins at x = 15 inside the 40-wide element. The part left of it is the label, which
    // the painter must leave as it is.
    edit.m_rectEdit = CRect(15, 2, 38, 12);
    edit.m_bIsHighlighted = TRUE;
    Canvas hot(40, 14, kBlank);
    EXPECT_EQ(m_theme->OnFillRibbonButton(hot.pdc(), &edit), (COLORREF)-1);
    EXPECT_EQ(hot.Color(25, 6), pinned::Window) << "edit box";
    EXPECT_EQ(Px(hot, 5, 6), kBlank) << "the label part is not touched";
    // The frame combines the left edge of the box with the other edges of the element, giving (15,
    // 0, 40, 14). It is larger than the box itself, which starts at y = 2.
    EXPECT_EQ(hot.Color(15, 0), pinned::BarShadow) << "frame: element rect from the box's left";
    EXPECT_EQ(hot.Color(39, 7), pinned::BarShadow);
    EXPECT_EQ(hot.Color(25, 13), pinned::BarShadow);

    edit.m_bIsHighlighted = FALSE;
    // Grey is used instead of the blank colour so that the result can be compared as lighter than
    // what was there.
    Canvas idle(40, 14, 0xFF808080);
    m_theme->OnFillRibbonButton(idle.pdc(), &edit);
    EXPECT_TRUE(Lighter(idle.Color(25, 6), RGB(128, 128, 128))) << "brightened";

    qvtpGlobalData.IsDrawOnGlass = TRUE;
    Canvas glass(40, 14, kBlank);
    m_theme->OnFillRibbonButton(glass.pdc(), &edit);
    // On glass the box gets the plain window colour even when it isn't highlighted, where it was
    // brightened before.
    EXPECT_EQ(glass.Color(16, 1), pinned::Window);
    EXPECT_EQ(glass.Color(15, 7), pinned::BarShadow);

    // Edits get no border.
    qvtpGlobalData.IsDrawOnGlass = FALSE;
    // A highlighted button would get a raised border, so this state shows that the edit is left
    // out because of its type.
    edit.m_bIsHighlighted = TRUE;
    Canvas border(40, 14, kBlank);
    m_theme->OnDrawRibbonButtonBorder(border.pdc(), &edit);
    EXPECT_EQ(Px(border, 0, 7), kBlank);
}

TEST_F(RibbonPaint, ButtonBorderByState)
{
    CQVTPRibbonButton button;
    button.m_rect = CRect(0, 0, 20, 12);
    const COLORREF kNone = (COLORREF)-1;
    // Highlight at the top left and shadow at the bottom right make a raised frame; the opposite
    // makes a sunken one. Pressed alone draws nothing: it needs the button to be hot, and then
    // turns the frame sunken. In a menu-style panel a checked button has no border until it is
    // hot.
    struct Case
    {
        const char* what;
        States s;
        BOOL menuStyle;
        COLORREF tl, br;
    } cases[] = {
        {"idle", {FALSE, FALSE, 0, FALSE, FALSE}, FALSE, kNone, kNone},
        {"pressed, not hot", {FALSE, TRUE, 0, FALSE, FALSE}, FALSE, kNone, kNone},
        {"hot", {TRUE, FALSE, 0, FALSE, FALSE}, FALSE, pinned::BarHilite, pinned::BarShadow},
        {"focused", {FALSE, FALSE, 0, FALSE, TRUE}, FALSE, pinned::BarHilite, pinned::BarShadow},
        {"hot and pressed", {TRUE, TRUE, 0, FALSE, FALSE}, FALSE, pinned::BarShadow, pinned::BarHilite},
        {"checked", {FALSE, FALSE, 1, FALSE, FALSE}, FALSE, pinned::BarShadow, pinned::BarHilite},
        {"dropped down", {FALSE, FALSE, 0, TRUE, FALSE}, FALSE, pinned::BarShadow, pinned::BarHilite},
        {"menu style, checked", {FALSE, FALSE, 1, FALSE, FALSE}, TRUE, kNone, kNone},
        {"menu style, checked, hot", {TRUE, FALSE, 1, FALSE, FALSE}, TRUE, pinned::BarShadow, pinned::BarHilite},
    };
    for (const Case& k : cases)
    {
        Apply(button, k.s);
        button.m_bIsInMenuStylePanel = k.menuStyle;
        Canvas c(20, 12, kBlank);
        m_theme->OnDrawRibbonButtonBorder(c.pdc(), &button);
        // No frame is expected here, so the middle of the left edge must still have the blank
        // colour.
        if (k.tl == kNone)
            EXPECT_EQ(Px(c, 0, 6), kBlank) << k.what;
        else
            ExpectFrame(c, button.m_rect, k.tl, k.br, k.what);
    }
}

TEST_F(RibbonPaint, ButtonBorderSplitLine)
{
    CQVTPRibbonButton button;
    button.m_rect = CRect(0, 0, 30, 30);
    button.m_bIsHighlighted = TRUE;
    // The line between command and menu is drawn at the left edge of the menu part, x = 20, and is
    // one pixel wide.
    button.m_rectMenu = CRect(20, 0, 30, 30);
    Canvas right(30, 30, kBlank);
    m_theme->OnDrawRibbonButtonBorder(right.pdc(), &button);
    EXPECT_EQ(right.Color(20, 15), pinned::BarShadow) << "menu part to the right";
    EXPECT_EQ(Px(right, 21, 15), kBlank);

    button.m_rectMenu = CRect(0, 18, 30, 30);
    // With the menu at the bottom the line runs across at the top of the menu part, y = 18. The
    // earlier vertical line at x = 20 must not appear.
    button.m_bMenuOnBottom = TRUE;
    Canvas below(30, 30, kBlank);
    m_theme->OnDrawRibbonButtonBorder(below.pdc(), &button);
    EXPECT_EQ(below.Color(15, 18), pinned::BarShadow) << "menu part below";
    EXPECT_EQ(Px(below, 20, 15), kBlank);

    // Glass replaces the raised frame, highlight and shadow, by a single shadow colour; the line
    // between the two parts remains.
    qvtpGlobalData.IsDrawOnGlass = TRUE;
    Canvas glass(30, 30, kBlank);
    m_theme->OnDrawRibbonButtonBorder(glass.pdc(), &button);
    EXPECT_EQ(glass.Color(0, 15), pinned::BarShadow) << "on glass a plain shadow frame";
    EXPECT_EQ(glass.Color(15, 0), pinned::BarShadow);
    EXPECT_EQ(glass.Color(15, 18), pinned::BarShadow);
}

TEST_F(RibbonPaint, CaptionButtonGlyphAndBorderByCommand)
{
    CQVTPRibbonCaptionButton button;
    button.m_rect = CRect(0, 0, 20, 20);
    button.m_bIsHighlighted = TRUE;
    for (UINT id : {(UINT)SC_MINIMIZE, (UINT)SC_MAXIMIZE, (UINT)SC_CLOSE, (UINT)SC_RESTORE})
    {
        // The system command in m_nID decides which glyph is drawn, and whether anything is drawn
        // at all.
        button.m_nID = id;
        Canvas c(20, 20, kBlank);
        EXPECT_EQ(m_theme->OnDrawRibbonCaptionButton(c.pdc(), &button), (COLORREF)-1);
        ExpectFrame(c, button.m_rect, pinned::BarHilite, pinned::BarShadow, "caption button");
        int glyph = 0;
        // Starts at 1 and stops at 18 to leave out the frame, so any changed pixel counted here
        // belongs to the glyph.
        for (int y = 1; y < 19; y++)
            for (int x = 1; x < 19; x++)
                glyph += Px(c, x, y) != kBlank;
        EXPECT_GT(glyph, 0) << std::hex << id;
    }
    // This command isn't one of the four with a glyph. The button is still highlighted, so the
    // missing border follows from the command and not from the state.
    button.m_nID = SC_KEYMENU;
    Canvas other(20, 20, kBlank);
    m_theme->OnDrawRibbonCaptionButton(other.pdc(), &button);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            ASSERT_EQ(Px(other, x, y), kBlank) << "other commands: neither glyph nor border";

    // In a menu-style panel the fill answers the highlight text: the glyph turns white.
    button.m_nID = SC_CLOSE;
    button.m_bIsInMenuStylePanel = TRUE;
    Canvas menu(20, 20, kBlank);
    EXPECT_EQ(m_theme->OnDrawRibbonCaptionButton(menu.pdc(), &button), pinned::TextHilite);
    // White and black are counted separately inside the frame: the glyph must appear in white, and
    // no black version of it may be left.
    int white = 0, black = 0;
    for (int y = 1; y < 19; y++)
        for (int x = 1; x < 19; x++)
        {
            white += menu.Color(x, y) == RGB(255, 255, 255);
            black += menu.Color(x, y) == RGB(0, 0, 0);
        }
    EXPECT_GT(white, 0);
    EXPECT_EQ(black, 0);
}

TEST_F(RibbonPaint, LaunchButtonFillBorderAndGlyph)
{
    CQVTPRibbonPanel panel;
    // The launch button is a member of the panel, and the painter is given both.
    CQVTPRibbonLaunchButton& button = panel.m_btnLaunch;
    button.m_rect = CRect(0, 0, 15, 15);
    Canvas idle(15, 15, kBlank);
    m_theme->OnDrawRibbonLaunchButton(idle.pdc(), &button, &panel);
    EXPECT_EQ(Px(idle, 0, 7), kBlank) << "no border when idle";
    int glyph = 0;
    // An idle button has no border, so the whole rect can be searched for the glyph.
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 15; x++)
            glyph += Px(idle, x, y) != kBlank;
    EXPECT_GT(glyph, 0) << "the launcher glyph";

    button.m_bIsHighlighted = TRUE;
    Canvas hot(15, 15, kBlank);
    m_theme->OnDrawRibbonLaunchButton(hot.pdc(), &button, &panel);
    // The frame appears when hot, on top of the glyph that is drawn in either state.
    ExpectFrame(hot, button.m_rect, pinned::BarHilite, pinned::BarShadow, "hot launch button");
}

TEST_F(RibbonPaint, DefaultPaneButtonFillsOnlyAsMenuCopyOrRow)
{
    CQVTPRibbonButton button;
    button.m_rect = CRect(0, 0, 30, 30);
    // Checked is a state that would normally give a fill and a sunken frame, so the empty result
    // below shows that this painter leaves a plain default button alone.
    button.m_nChecked = 1;
    Canvas plain(30, 30, kBlank);
    m_theme->OnDrawRibbonDefaultPaneButton(plain.pdc(), &button);
    EXPECT_EQ(Px(plain, 15, 3), kBlank) << "no fill, no border";
    EXPECT_EQ(Px(plain, 0, 15), kBlank);

    for (int row = 0; row < 2; row++)
    {
        // The two flags are tried one at a time; either one is enough to bring back the fill and
        // the border.
        button.m_bIsMenuCopy = row == 0;
        button.m_bIsRowLayout = row == 1;
        Canvas c(30, 30, kBlank);
        m_theme->OnDrawRibbonDefaultPaneButton(c.pdc(), &button);
        EXPECT_EQ(c.Color(15, 3), kLight) << row;
        ExpectFrame(c, button.m_rect, pinned::BarShadow, pinned::BarHilite, "checked: sunken");
    }
}

TEST_F(RibbonPaint, RecentFilesItem)
{
    CQVTPRibbonRecentFilesItem item;
    item.m_rect = CRect(0, 0, 40, 20);
    // The menu part is the right quarter of the item. The sample at x = 10 lies outside it and the
    // one at x = 35 inside.
    item.m_rectMenu = CRect(30, 0, 40, 20);
    // The menu part or the focus fills the whole item, while the command part fills only
    // m_rectMenu. The frame flag depends on the highlight text colour: with every channel above
    // 192 it is FALSE, so (193, 193, 193) clears it, and a single channel at 192 sets it.
    struct Case
    {
        const char* what;
        BOOL menuPart, commandPart, focused;
        COLORREF textHilite;
        COLORREF result;
        BOOL frame;
        DWORD atItem, atMenu;
    } cases[] = {
        {"idle", FALSE, FALSE, FALSE, pinned::TextHilite, (COLORREF)-1, TRUE, kBlank, kBlank},
        {"menu part", TRUE, FALSE, FALSE, RGB(255, 255, 250), RGB(255, 255, 250), FALSE, Argb(pinned::Hilite),
         Argb(pinned::Hilite)},
        {"focused", FALSE, FALSE, TRUE, RGB(193, 193, 193), RGB(193, 193, 193), FALSE, Argb(pinned::Hilite),
         Argb(pinned::Hilite)},
        {"menu part, a channel at 192", TRUE, FALSE, FALSE, RGB(255, 192, 255), RGB(255, 192, 255), TRUE,
         Argb(pinned::Hilite), Argb(pinned::Hilite)},
        {"command part", FALSE, TRUE, FALSE, pinned::TextHilite, (COLORREF)-1, FALSE, kBlank, Argb(pinned::Hilite)},
    };
    for (const Case& k : cases)
    {
        // The highlight text colour is part of the case, because the painter tests its brightness
        // as well as returning it.
        qvtpGlobalData.ColorTextHilite = k.textHilite;
        // A part is hot only while the item itself is highlighted.
        item.m_bIsHighlighted = k.menuPart || k.commandPart;
        item.m_bIsMenuHighlighted = k.menuPart;
        item.m_bIsCommandHighlighted = k.commandPart;
        item.m_bIsFocused = k.focused;
        Canvas c(40, 20, kBlank);
        // 7 is neither TRUE nor FALSE, so the check below fails if the painter doesn't write the
        // flag.
        BOOL bFrame = 7;
        EXPECT_EQ(m_theme->OnFillRibbonRecentFilesItem(c.pdc(), &item, bFrame), k.result) << k.what;
        EXPECT_EQ(bFrame, k.frame) << k.what;
        EXPECT_EQ(Px(c, 10, 10), k.atItem) << k.what;
        EXPECT_EQ(Px(c, 35, 10), k.atMenu) << k.what;

        Canvas s(40, 20, kBlank);
        m_theme->OnDrawRibbonRecentFilesSeparator(s.pdc(), &item);
        // The separator follows the fill: it frames the whole item for the menu part or the focus,
        // and just m_rectMenu for the command part. An idle item gets no frame.
        if (k.menuPart || k.focused)
            ExpectFrame(s, item.m_rect, pinned::BarHilite, pinned::BarShadow, k.what);
        else if (k.commandPart)
        {
            ExpectFrame(s, item.m_rectMenu, pinned::BarHilite, pinned::BarShadow, k.what);
            EXPECT_EQ(Px(s, 0, 10), kBlank);
        }
        else
            EXPECT_EQ(Px(s, 0, 10), kBlank) << k.what;
    }
}

TEST_F(RibbonPaint, StatusBarSliderAndSliderColours)
{
    CQVTPRibbonSlider slider;
    slider.m_rect = CRect(0, 0, 40, 16);
    CQVTPRibbonPanel owner;
    // Pressed has an effect only together with hot, where it turns the raised frame into a sunken
    // one. The last value of the first two rows isn't used, as no frame is expected.
    struct Case
    {
        BOOL hot, pressed;
        COLORREF tl, br;
    } cases[] = {{FALSE, FALSE, (COLORREF)-1, 0},
                 {FALSE, TRUE, (COLORREF)-1, 0},
                 {TRUE, FALSE, pinned::BarHilite, pinned::BarShadow},
                 {TRUE, TRUE, pinned::BarShadow, pinned::BarHilite}};
    for (const Case& k : cases)
    {
        slider.m_bIsHighlighted = k.hot;
        slider.m_bIsPressed = k.pressed;
        Canvas c(40, 16, kBlank);
        EXPECT_EQ(m_theme->OnDrawRibbonStatusBarSlider(c.pdc(), &owner, &slider), (COLORREF)-1);
        EXPECT_EQ(Px(c, 0, 8), kBlank) << "shrunk by one";
        if (k.tl == (COLORREF)-1)
            EXPECT_EQ(Px(c, 1, 8), kBlank);
        else
            ExpectFrame(c, CRect(1, 1, 39, 15), k.tl, k.br, "status-bar slider");
    }

    // Hot lightens the fill and hot with pressed darkens it, while pressed alone changes nothing.
    // Disabled affects the border and leaves the fill at the bar face.
    struct Colours
    {
        BOOL hot, pressed, disabled;
        COLORREF border, fill;
    } colours[] = {
        {FALSE, FALSE, FALSE, pinned::BarDkShadow, pinned::BarFace},
        {TRUE, FALSE, FALSE, pinned::BarDkShadow, pinned::BarHilite},
        {TRUE, TRUE, FALSE, pinned::BarDkShadow, pinned::BarShadow},
        {FALSE, TRUE, FALSE, pinned::BarDkShadow, pinned::BarFace},
        {FALSE, FALSE, TRUE, pinned::BarShadow, pinned::BarFace},
    };
    for (const Colours& k : colours)
    {
        COLORREF border = 0, fill = 0;
        m_theme->GetRibbonSliderColors(&slider, k.hot, k.pressed, k.disabled, border, fill);
        EXPECT_EQ(border, k.border);
        EXPECT_EQ(fill, k.fill) << k.hot << k.pressed;
    }
}

TEST_F(RibbonPaint, CaptionTitleCentredOrCut)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), _T("Rolling stand 2"), WS_POPUP, CRect(0, 0, 300, 40), NULL, 0));
    CQVTPRibbonBar bar;
    // The bar's own window text is empty, so the title that is drawn has to come from the parent
    // frame.
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD, CRect(0, 0, 300, 30), &frame, 1));
    qvtpGlobalData.ColorWindowText = RGB(0, 0, 0);

    // Finds the leftmost and rightmost columns with a pixel that isn't white. Both stay -1 on an
    // untouched canvas, which is why the callers check first before using the span.
    auto inkSpan = [](Canvas& c, int& first, int& last) {
        first = -1;
        last = -1;
        for (int x = 0; x < c.width(); x++)
            for (int y = 0; y < c.height(); y++)
                if (Px(c, x, y) != 0xFFFFFFFF)
                {
                    if (first < 0)
                        first = x;
                    last = x;
                }
    };

    Canvas wide(300, 24, 0xFFFFFFFF);
    m_theme->OnDrawRibbonCaption(wide.pdc(), &bar, CRect(0, 0, 300, 24), CRect(0, 0, 300, 24));
    int first, last;
    inkSpan(wide, first, last);
    ASSERT_GE(first, 0) << "title drawn";
    EXPECT_GT(first, 60) << "a short title is centred";
    // The middle of the ink may be up to 7 pixels away from 150, the centre of the 300-pixel
    // caption, which leaves room for different fonts.
    EXPECT_LT(abs((first + last) / 2 - 150), 8);

    Canvas narrow(300, 24, 0xFFFFFFFF);
    // The text rect leaves 30 pixels, from 10 to 39, which is too little for this title. No ink
    // may appear on either side of it.
    m_theme->OnDrawRibbonCaption(narrow.pdc(), &bar, CRect(0, 0, 300, 24), CRect(10, 0, 40, 24));
    inkSpan(narrow, first, last);
    ASSERT_GE(first, 0);
    EXPECT_GE(first, 10) << "a wide title starts at the left, cut at the right";
    EXPECT_LT(last, 40);

    // Hidden by size: the frame icon first, the text moves right of it.
    frame.SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)::LoadIcon(NULL, IDI_APPLICATION));
    bar.m_dwHideFlags = CQVTPRibbonBar::HideBySize;
    Canvas icon(300, 24, 0xFFFFFFFF);
    // The text rect is 20 wide and begins at 0, so ink that starts at exactly 2 marks the left
    // edge of the icon.
    m_theme->OnDrawRibbonCaption(icon.pdc(), &bar, CRect(0, 0, 300, 24), CRect(0, 0, 20, 24));
    inkSpan(icon, first, last);
    EXPECT_EQ(first, 2) << "icon at left + 2";
    // The child goes first, since destroying the frame would destroy the bar's window along with
    // it.
    bar.DestroyWindow();
    frame.DestroyWindow();
}

TEST_F(RibbonPaint, KeyTipClassic)
{
    // Wine may hand out a TOOLTIP theme: the classic branch is the one without it.
    m_theme->m_hThemeToolTip = NULL;
    CQVTPRibbonButton element;
    const CRect rect(0, 0, 24, 18);
    // Frame and background are the same in both states; only the colour of the text changes.
    for (BOOL disabled : {FALSE, TRUE})
    {
        element.m_bIsDisabled = disabled;
        Canvas c(24, 18, kBlank);
        m_theme->OnDrawRibbonKeyTip(c.pdc(), &element, rect, _T("w"));
        ExpectFrame(c, rect, ::GetSysColor(COLOR_INFOTEXT), ::GetSysColor(COLOR_INFOTEXT), "key tip frame");
        EXPECT_EQ(c.Color(1, 1), ::GetSysColor(COLOR_INFOBK));
        // The search leaves out the frame. An exact match is needed, so at least one pixel of the
        // text must have the full button shadow colour.
        int shadowInk = 0;
        for (int y = 1; y < 17; y++)
            for (int x = 1; x < 23; x++)
                shadowInk += c.Color(x, y) == pinned::BtnShadow;
        if (disabled)
            EXPECT_GT(shadowInk, 0) << "disabled: text in the button shadow";
        else
            EXPECT_EQ(shadowInk, 0);
    }
}

TEST_F(RibbonPaint, MinimizeButtonGlyphState)
{
    // Reports the black ribbon style by overriding the query, so the painter itself stays the one
    // from the base theme.
    struct BlackStyle : CQVTPVisualManager
    {
        BlackStyle() : CQVTPVisualManager(TRUE) {}
        BOOL IsRibbonBlackStyle() override { return TRUE; }
    } black;
    CQVTPRibbonMinimizeButton button;
    button.m_rect = CRect(0, 0, 16, 16);
    // The glyph is black in the normal style and white in the black style, but black again when
    // hot there. A disabled button uses neither pure colour, even while it is highlighted.
    struct Case
    {
        const char* what;
        CQVTPVisualManager* theme;
        BOOL hot, disabled;
        BOOL blackInk, whiteInk;
    } cases[] = {
        {"plain", m_theme, FALSE, FALSE, TRUE, FALSE},
        {"black style", &black, FALSE, FALSE, FALSE, TRUE},
        {"black style, hot", &black, TRUE, FALSE, TRUE, FALSE},
        {"disabled", m_theme, TRUE, TRUE, FALSE, FALSE},
    };
    for (const Case& k : cases)
    {
        button.m_bIsHighlighted = k.hot;
        button.m_bIsDisabled = k.disabled;
        for (BOOL minimized : {FALSE, TRUE})
        {
            Canvas c(16, 16, kBlank);
            k.theme->OnDrawRibbonMinimizeButton(c.pdc(), &button, minimized);
            int blackInk = 0, whiteInk = 0, ink = 0;
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 16; x++)
                {
                    blackInk += c.Color(x, y) == RGB(0, 0, 0);
                    whiteInk += c.Color(x, y) == RGB(255, 255, 255);
                    // Counts a changed pixel of any colour. Without it, a disabled glyph that was
                    // missing altogether would pass the two colour checks.
                    ink += Px(c, x, y) != kBlank;
                }
            EXPECT_GT(ink, 0) << k.what;
            EXPECT_EQ(blackInk > 0, k.blackInk) << k.what;
            EXPECT_EQ(whiteInk > 0, k.whiteInk) << k.what;
        }
    }
}

// The minimized ribbon offers to expand (a chevron pointing down, glyph 37), the shown
// ribbon to collapse (pointing up, glyph 36).
TEST_F(RibbonPaint, MinimizeButtonPointsTheWayTheRibbonWillGo)
{
    CQVTPRibbonMinimizeButton button;
    button.m_rect = CRect(0, 0, 16, 16);
    for (BOOL minimized : {FALSE, TRUE})
    {
        Canvas c(16, 16, kBlank);
        m_theme->OnDrawRibbonMinimizeButton(c.pdc(), &button, minimized);
        // Spread of the ink in its first and last rows: a down chevron is widest on top.
        int first = -1, last = -1, firstSpread = 0, lastSpread = 0;
        for (int y = 0; y < 16; y++)
        {
            // Starts with an impossible span, left 16 and right -1. If right is still negative
            // after the row, the row has no ink and is skipped.
            int left = 16, right = -1;
            for (int x = 0; x < 16; x++)
                if (Px(c, x, y) != kBlank)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            if (right < 0)
                continue;
            // The first row with ink is recorded once, while last is overwritten on each further
            // one and so ends at the lowest.
            if (first < 0)
            {
                first = y;
                firstSpread = right - left;
            }
            last = y;
            lastSpread = right - left;
        }
        ASSERT_GE(first, 0);
        // At least two rows of ink are needed, as one row alone has no direction to compare.
        ASSERT_GT(last, first);
        if (minimized)
            EXPECT_GT(firstSpread, lastSpread) << "minimized: points down";
        else
            EXPECT_LT(firstSpread, lastSpread) << "shown: points up";
        // The glyph numbers themes and callers use: 37 minimized, 36 shown.
        Canvas byNumber(16, 16, kBlank);
        // Draws the glyph directly by its number in the same rect, then compares every pixel. This
        // ties the painter to that number, which the shape check above can't do.
        CQVTPMenuGlyphs::DrawCentered(byNumber.pdc(), minimized ? 37 : 36, button.m_rect, CQVTPMenuGlyphs::ImageBlack);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                ASSERT_EQ(Px(c, x, y), Px(byNumber, x, y)) << "glyph " << (minimized ? 37 : 36) << " at " << x << "," << y;
    }
}

TEST_F(RibbonPaint, SliderZoomButtonGeometry)
{
    const BOOL bScaling = qvtpGlobalData.IsImageScalingOn;
    // Image scaling is turned off so that the sizes below are plain pixels; the previous value is
    // put back at the end.
    qvtpGlobalData.IsImageScalingOn = FALSE;
    CQVTPRibbonSlider slider;
    // Centre (10, 10), half size 7: circle 3..17, signs of length 7 from 7 to 13.
    for (BOOL zoomOut : {TRUE, FALSE})
    {
        Canvas c(21, 21, kBlank);
        m_theme->OnDrawRibbonSliderZoomButton(c.pdc(), &slider, CRect(0, 0, 21, 21), zoomOut, TRUE, FALSE, FALSE);
        EXPECT_EQ(Px(c, 2, 10), kBlank);
        EXPECT_NE(Px(c, 3, 10), kBlank) << "circle's left end";
        EXPECT_NE(Px(c, 17, 10), kBlank) << "circle's right end";
        EXPECT_EQ(Px(c, 18, 10), kBlank);
        EXPECT_EQ(c.Color(5, 10), pinned::BarHilite) << "hot fill";
        // The stroke begins at 10 - 7 / 2 = 7 with integer division and is 7 long, so it ends at
        // 13, and x = 14 shows the fill again.
        EXPECT_EQ(c.Color(7, 10), pinned::BarDkShadow) << "minus from cx - m / 2";
        EXPECT_EQ(c.Color(13, 10), pinned::BarDkShadow);
        EXPECT_EQ(c.Color(14, 10), pinned::BarHilite) << "length m";
        // Only the plus has the upright stroke, from y = 7 to 13. For zoom out the same two points
        // show the hot fill.
        EXPECT_EQ(c.Color(10, 7), zoomOut ? pinned::BarHilite : pinned::BarDkShadow);
        EXPECT_EQ(c.Color(10, 13), zoomOut ? pinned::BarHilite : pinned::BarDkShadow);
    }
    qvtpGlobalData.IsImageScalingOn = bScaling;
}

TEST_F(RibbonPaint, SeparatorsIndicatorAndEditColours)
{
    Canvas line(20, 4, kBlank);
    // The line runs from x = 2 up to but not including 18, on row 1 alone.
    EXPECT_EQ(m_theme->OnDrawSeparatorLine(line.pdc(), NULL, 2, 1, 18, FALSE), (COLORREF)-1);
    EXPECT_EQ(line.Color(2, 1), pinned::BarShadow);
    EXPECT_EQ(line.Color(17, 1), pinned::BarShadow);
    EXPECT_EQ(Px(line, 18, 1), kBlank);
    EXPECT_EQ(Px(line, 10, 2), kBlank) << "one pixel only";
    qvtpGlobalData.IsBlackHighContrast = TRUE;
    // High contrast returns the button text colour instead of -1.
    EXPECT_EQ(m_theme->OnDrawSeparatorLine(line.pdc(), NULL, 2, 1, 18, FALSE), qvtpGlobalData.ColorBtnText);
    qvtpGlobalData.IsBlackHighContrast = FALSE;

    Canvas sep(6, 20, kBlank);
    m_theme->OnDrawRibbonSeparator(sep.pdc(), NULL, CRect(0, 0, 6, 20));
    ExpectFrame(sep, CRect(0, 0, 6, 20), pinned::BarShadow, pinned::BarHilite, "separator: sunken");
    qvtpGlobalData.IsDrawOnGlass = TRUE;
    Canvas glass(6, 20, kBlank);
    m_theme->OnDrawRibbonSeparator(glass.pdc(), NULL, CRect(0, 0, 6, 20));
    ExpectFrame(glass, CRect(0, 0, 6, 20), pinned::BtnShadow, pinned::BtnShadow, "separator on glass");
    qvtpGlobalData.IsDrawOnGlass = FALSE;

    Canvas qat(4, 16, kBlank);
    // The rect is a single pixel wide, so the separator is one shadow line without a highlight
    // beside it.
    m_theme->OnDrawRibbonQATSeparator(qat.pdc(), CRect(1, 0, 2, 16));
    EXPECT_EQ(qat.Color(1, 8), pinned::BarShadow);
    EXPECT_EQ(Px(qat, 2, 8), kBlank);

    // The indicator: the square at the right end, shrunk by one.
    Canvas ind(40, 12, kBlank);
    // The square takes its side from the height, 12, which gives (28, 0, 40, 12) at the right end;
    // shrinking by one leaves (29, 1, 39, 11).
    m_theme->OnDrawRibbonDefaultPaneButtonIndicator(ind.pdc(), NULL, CRect(0, 0, 40, 12), FALSE, FALSE);
    EXPECT_EQ(Px(ind, 27, 6), kBlank);
    EXPECT_EQ(Px(ind, 28, 6), kBlank);
    ExpectFrame(ind, CRect(29, 1, 39, 11), pinned::BarShadow, pinned::BarShadow, "indicator");
    EXPECT_EQ(ind.Color(30, 2), pinned::BarFace);

    // The window colour needs an edit that is hot and enabled. Disabled outweighs hot for the
    // background and is the one state that sets a text colour; -1 leaves the text as it is.
    struct Edit
    {
        BOOL hot, disabled;
        COLORREF back, text;
    } edits[] = {{FALSE, FALSE, pinned::BarFace, (COLORREF)-1},
                 {TRUE, FALSE, pinned::Window, (COLORREF)-1},
                 {TRUE, TRUE, pinned::BarFace, pinned::GrayText},
                 {FALSE, TRUE, pinned::BarFace, pinned::GrayText}};
    for (const Edit& k : edits)
    {
        EXPECT_EQ(m_theme->GetRibbonEditBackgroundColor(NULL, k.hot, FALSE, k.disabled), k.back);
        EXPECT_EQ(m_theme->GetRibbonEditTextColor(NULL, k.hot, k.disabled), k.text);
    }
}

TEST_F(RibbonPaint, ListCheckMarkHasAWhiteShadow)
{
    // The canvas is grey, neither black nor white, so both counts come from the painter: black for
    // the mark and white for its shadow.
    Canvas c(16, 16, RGB(128, 128, 128) | 0xFF000000);
    m_theme->OnDrawRibbonCheckBoxOnList(c.pdc(), NULL, CRect(0, 0, 16, 16), FALSE, FALSE);
    int white = 0, black = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
        {
            white += c.Color(x, y) == RGB(255, 255, 255);
            black += c.Color(x, y) == RGB(0, 0, 0);
        }
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
}

TEST_F(RibbonPaint, ButtonTextColourByState)
{
    qvtpGlobalData.ColorHotLight = RGB(0, 0, 200);
    qvtpGlobalData.ColorHotLight2 = RGB(0, 100, 250);
    CQVTPRibbonButton button;
    EXPECT_EQ(m_theme->GetRibbonButtonTextColor(&button), RGB(0, 0, 200));
    button.m_bIsHighlighted = TRUE;
    EXPECT_EQ(m_theme->GetRibbonButtonTextColor(&button), RGB(0, 100, 250));
    // The button is still highlighted here, so the result shows that disabled takes precedence
    // over hot.
    button.m_bIsDisabled = TRUE;
    EXPECT_EQ(m_theme->GetRibbonButtonTextColor(&button), m_theme->GetDisabledTextColor());
}
