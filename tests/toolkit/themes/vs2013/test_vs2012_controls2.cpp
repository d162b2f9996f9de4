// What the VS2012 look answers and paints for the remaining controls: header items, calendar
// colours, the date-time drop button, element frames and fills, and the item (property) list
// with and without its theme look.
#include "theme_fixture.h"

#include "QVTPCalendar.h"
#include "QVTPHeaderCtrl.h"
#include "QVTPItemList.h"
#include "QVTPVisualManagerVS2012.h"
#include "canvas.h"

namespace
{
typedef CQVTPVisualManagerVS2012 VS2012;
// Red and blue are both 255 here, so the value reads the same whether a pixel is stored as RGB or
// BGR. A pixel that still compares equal to it was never painted.
const DWORD kBlank = 0xFFFF00FF;
const COLORREF kBlankColor = RGB(255, 0, 255);
// Dark-style figures: face, text, shadow, light; the accent 0xCC7A00 scaled to 75 % (soft)
// and 140 % (strong).
const COLORREF kDarkFace = 0x302D2D, kDarkText = 0xF1F1F1, kDarkShadow = 0x787878, kDarkLight = 0x5A5A5A;
// A COLORREF is laid out as 0x00BBGGRR, so the accent has blue 0xCC, green 0x7A and red 0. At 75
// %, 204 gives 153 (0x99) and 122 gives 91 (0x5B). At 140 %, 204 would give 285 and is capped at
// 0xFF, while 122 gives 170 (0xAA).
const COLORREF kAccent = 0xCC7A00, kSoft = 0x995B00, kStrong = 0xFFAA00;

class VS2012Controls2 : public ThemeTest
{
protected:
    // Replaces the current theme, so a pointer from an earlier call dangles and callers must take
    // the new one. Style is static and is set before construction, so the new object is built with
    // the requested style already in place.
    VS2012* Make(int nStyle)
    {
        delete m_theme;
        VS2012::Style = nStyle;
        m_theme = new VS2012;
        return m_theme;
    }
    // The static Style outlives the theme object. Without the reset to 0, a test that picked style
    // 1 would leak it into whichever test runs next.
    void TearDown() override
    {
        delete m_theme;
        VS2012::Style = 0;
        ThemeTest::TearDown();
    }
    VS2012* m_theme = nullptr;
};
} // namespace

TEST_F(VS2012Controls2, HeaderItemsByStateOnlyWithTheThemeLook)
{
    VS2012* p = Make(1);
    CQVTPHeaderCtrl themed, plain;
    themed.m_bVisualManagerStyle = TRUE;
    EXPECT_EQ(p->GetHeaderCtrlTextColor(&themed, FALSE, FALSE), kDarkText);
    // (COLORREF)-1 is 0xFFFFFFFF. Its top byte is set, so it can't be mistaken for any RGB()
    // value.
    EXPECT_EQ(p->GetHeaderCtrlTextColor(&plain, FALSE, FALSE), (COLORREF)-1);
    struct
    {
        BOOL pressed, hot;
        COLORREF fill;
    } cases[] = {
        {TRUE, FALSE, kAccent},            // the pressed fill
        {FALSE, TRUE, p->ColorHighlight},  // the hot fill
        {FALSE, FALSE, p->PanelBackColor}, // the VS2010 panel brush
    };
    for (const auto& t : cases)
    {
        // Each case gets a fresh canvas, so a fill left by the previous state can't satisfy the
        // checks.
        Canvas c(40, 20, kBlank);
        CRect rect(0, 0, 40, 20);
        p->OnDrawHeaderCtrlBorder(&themed, c.pdc(), rect, t.pressed, t.hot);
        EXPECT_EQ(c.Color(20, 10), t.fill);
        EXPECT_EQ(c.Color(0, 10), kDarkShadow);
        // The right and bottom of a CRect are exclusive, so (39, 19) is the last pixel inside the
        // 40 x 20 header.
        EXPECT_EQ(c.Color(39, 19), kDarkShadow);
    }
    // The panel colour of the dark style is LightenColor(face, 0.2), lighter than the face.
    EXPECT_GT(GetRValue(p->PanelBackColor), GetRValue(kDarkFace));
}

TEST_F(VS2012Controls2, CalendarColours)
{
    VS2012* p = Make(1);
    COLORREF colors[10];
    // The marker value shows which entries a call leaves alone. The same array goes into the
    // second call, so entry 5 changing from the marker proves that the themed call wrote it.
    for (COLORREF& c : colors)
        c = 0x123456;
    CQVTPCalendar plain;
    p->GetCalendarColors(&plain, colors);
    EXPECT_EQ(colors[0], kDarkFace);
    EXPECT_EQ(colors[1], kDarkText);
    EXPECT_EQ(colors[2], kSoft);
    EXPECT_EQ(colors[3], RGB(255, 255, 255)) << "the soft accent has a channel at 0x80 or less";
    EXPECT_EQ(colors[4], kStrong);
    EXPECT_EQ(colors[5], (COLORREF)0x123456) << "no theme look: fill untouched";
    CQVTPCalendar themed;
    themed.m_bVisualManagerStyle = TRUE;
    p->GetCalendarColors(&themed, colors);
    EXPECT_EQ(colors[5], p->ControlBackColor);
    EXPECT_EQ(colors[6], kDarkText);
    EXPECT_EQ(colors[8], kDarkShadow) << "the Office XP line colour (shadow)";
}

TEST_F(VS2012Controls2, DateTimeDropButton)
{
    VS2012* p = Make(1);
    // The last row sets all three flags and still expects the plain control colour: disabled wins
    // over pressed and hot.
    struct
    {
        BOOL disabled, pressed, hot;
        COLORREF fill;
    } cases[] = {
        {FALSE, FALSE, FALSE, p->ControlBackColor},
        {FALSE, FALSE, TRUE, kSoft},
        {FALSE, TRUE, FALSE, kAccent},
        {TRUE, TRUE, TRUE, p->ControlBackColor},
    };
    for (const auto& t : cases)
    {
        Canvas c(17, 20, kBlank);
        p->OnDrawDateTimeDropButton(c.pdc(), CRect(0, 0, 17, 20), t.disabled, t.pressed, t.hot, NULL);
        EXPECT_EQ(c.Color(1, 1), t.fill) << t.disabled << t.pressed << t.hot;
        // This proves only that something is drawn over the fill at the centre; the glyph's exact
        // colour isn't pinned.
        EXPECT_NE(c.Color(8, 10), t.fill) << "the arrow glyph in the middle";
    }
}

TEST_F(VS2012Controls2, ElementFramesAndFills)
{
    VS2012* p = Make(0);
    Canvas round(40, 20, kBlank);
    p->OnDrawElementRoundFrame(round.pdc(), CRect(0, 0, 40, 20), NULL, 4);
    EXPECT_EQ(round.Color(20, 0), kAccent) << "top edge";
    EXPECT_EQ(round.Color(20, 10), kBlankColor) << "no brush";
    EXPECT_EQ(round.Color(0, 0), kBlankColor) << "rounded corner";

    Canvas fill(40, 20, kBlank);
    // Two results are checked: the returned text colour here, and the painted background on the
    // next line.
    EXPECT_EQ(p->OnFillElementByState(fill.pdc(), CRect(0, 0, 40, 20), NULL), RGB(30, 30, 30));
    EXPECT_EQ(fill.Color(20, 10), p->PanelBackColor);

    // Without a pushed or hot button there is no frame.
    Canvas frame(40, 20, kBlank);
    p->OnDrawElementBorderByState(frame.pdc(), CRect(0, 0, 40, 20), NULL);
    EXPECT_EQ(frame.Color(0, 0), kBlankColor);
}

TEST_F(VS2012Controls2, ItemListWithAndWithoutThemeLook)
{
    VS2012* p = Make(1);
    CQVTPItemList themed, plain;
    themed.m_bVisualManagerStyle = TRUE;
    CQVTPItemListCommand enabled, disabled;
    disabled.m_bEnabled = FALSE;

    // Starts at 0 so that the check below can pass only if the call writes the background colour
    // back through this argument.
    COLORREF clrBack = 0;
    Canvas bg(20, 10, kBlank);
    CRect rect(0, 0, 20, 10);
    EXPECT_EQ(p->OnFillItemListBackground(bg.pdc(), &themed, rect, clrBack), kDarkText);
    EXPECT_EQ(clrBack, p->ControlBackColor);
    EXPECT_EQ(bg.Color(10, 5), p->ControlBackColor);

    // The returned text colour depends on both flags, but the fill depends on selection alone: a
    // disabled command gets the same fill as an enabled one.
    struct
    {
        CQVTPItemListCommand* command;
        BOOL selected;
        COLORREF fill, text;
    } cases[] = {
        {&enabled, TRUE, kSoft, RGB(241, 241, 241)},  // the soft accent has a dark channel
        {&disabled, TRUE, kSoft, RGB(192, 192, 192)},
        {&enabled, FALSE, kDarkLight, kDarkText},     // dark theme: solid light
        {&disabled, FALSE, kDarkLight, 0xBEBEBE},     // dark shadow
    };
    for (const auto& t : cases)
    {
        Canvas c(20, 10, kBlank);
        CRect r(0, 0, 20, 10);
        EXPECT_EQ(p->OnFillItemListCommandsArea(c.pdc(), t.command, &themed, r, t.selected), t.text);
        EXPECT_EQ(c.Color(10, 5), t.fill);
    }
    EXPECT_EQ(p->GetItemListGroupColor(&themed), p->PanelBackColor);
    EXPECT_EQ(p->GetItemListGroupTextColor(&themed), kDarkText);
    EXPECT_EQ(p->GetItemListDisabledTextColor(&themed), (COLORREF)0xBEBEBE);
    EXPECT_EQ(p->GetItemListCommandTextColor(&themed), kStrong);
    // Without the theme look: the lower layers' answers.
    EXPECT_EQ(p->GetItemListDisabledTextColor(&plain), qvtpGlobalData.ColorGrayText);
    EXPECT_EQ(p->GetItemListCommandTextColor(&plain), qvtpGlobalData.ColorHotLight);
    EXPECT_NE(p->GetItemListGroupColor(&plain), p->PanelBackColor);
    // The light style's group text is 0x1E1E1E.
    p = Make(0);
    // This runs last because Make(0) destroys the style 1 theme that the checks above query. The
    // list controls are separate objects and carry over to the new theme.
    EXPECT_EQ(p->GetItemListGroupTextColor(&themed), RGB(30, 30, 30));
}

TEST_F(VS2012Controls2, PropertySheetListImagesAreFourStateStrips)
{
    VS2012* p = Make(0);
    // The argument means "large": small 25 x 25 and large 32 x 32 images, four states each.
    struct
    {
        UINT id;
        int size;
    } cases[] = {
        {p->GetPropertySheetListIcon(FALSE), 25},
        {p->GetPropertySheetListIconSelected(FALSE), 25},
        {p->GetPropertySheetListIcon(TRUE), 32},
        {p->GetPropertySheetListIconSelected(TRUE), 32},
    };
    EXPECT_EQ(cases[0].id, 17284u);
    EXPECT_EQ(cases[1].id, 17285u);
    EXPECT_EQ(cases[2].id, 17286u);
    EXPECT_EQ(cases[3].id, 17287u);
    for (const auto& t : cases)
    {
        // The module handle of NULL means the running executable, so these bitmaps must be linked
        // into the test program itself.
        HBITMAP hbm = ::LoadBitmap(::GetModuleHandle(NULL), MAKEINTRESOURCE(t.id));
        // A failed load ends the test here, before the null handle is used.
        ASSERT_NE(hbm, (HBITMAP)NULL) << t.id;
        // Zeroed so that a failed GetObject leaves a size of 0 and the checks below fail instead
        // of reading garbage.
        BITMAP bm = {};
        ::GetObject(hbm, sizeof(bm), &bm);
        // The four states sit side by side: 100 x 25 for the small strip and 128 x 32 for the
        // large one.
        EXPECT_EQ(bm.bmWidth, 4 * t.size) << t.id;
        EXPECT_EQ(bm.bmHeight, t.size) << t.id;
        ::DeleteObject(hbm);
    }
}
