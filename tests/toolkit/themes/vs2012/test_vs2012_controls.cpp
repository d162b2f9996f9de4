// What the VS2012 look paints for the dialog controls, into 32-bit memory bitmaps: check box
// (indeterminate pattern), radio button (style 1 without fill), push button states, edit
// brushes, control border, spin halves, scroll-bar thumb and arrows, slider thumb.
#include "theme_fixture.h"

#include "QVTPButton.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPScrollBar.h"
#include "QVTPVisualManagerVS2012.h"
#include "canvas.h"

#include <cstdlib>

namespace
{
typedef CQVTPVisualManagerVS2012 VS2012;
const DWORD kBlank = 0xFFFF00FF;
const COLORREF kBlankColor = RGB(255, 0, 255);

// Dark-style bar colours.
const COLORREF kDarkFace = 0x302D2D, kDarkShadow = 0x787878, kDarkDkShadow = 0xBEBEBE, kDarkLight = 0x5A5A5A,
               kDarkHilite = 0x686868;
// Light-style bar colours.
const COLORREF kLightFace = 0xF2EFEF, kLightShadow = 0xDBCECC, kLightDkShadow = 0xA5A4A2;
const COLORREF kAccent = 0xCC7A00;

class VS2012Controls : public ThemeTest
{
protected:
    void Make(int nStyle)
    {
        delete m_theme;
        VS2012::Style = nStyle;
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

BOOL Near(COLORREF a, COLORREF b)
{
    return abs(GetRValue(a) - GetRValue(b)) <= 6 && abs(GetGValue(a) - GetGValue(b)) <= 6 &&
           abs(GetBValue(a) - GetBValue(b)) <= 6;
}

class TestButton : public CQVTPButton
{
public:
    void Set(BOOL bPushed, BOOL bHot, BOOL bChecked, BOOL bDefault)
    {
        m_bPushed = bPushed;
        m_bHighlighted = bHot;
        m_bChecked = bChecked;
        m_bDefaultButton = bDefault;
    }
};
} // namespace

TEST_F(VS2012Controls, IndeterminateCheckBoxShowsTheCheckerOneInsideTheFrame)
{
    Make(1);
    Canvas c(16, 16, kBlank);
    ASSERT_TRUE(m_theme->DrawThemeCheckBox(c.pdc(), CRect(0, 0, 16, 16), FALSE, 2, TRUE, FALSE));
    // The frame one pixel in, in dark shadow; style 1 leaves the outer ring and background.
    EXPECT_EQ(c.Color(0, 0), kBlankColor);
    EXPECT_EQ(c.Color(1, 1), kDarkDkShadow);
    EXPECT_EQ(c.Color(14, 8), kDarkDkShadow);
    // Inside: neighbouring pixels alternate, diagonal ones match.
    for (int y = 2; y < 14; y++)
        for (int x = 2; x < 13; x++)
        {
            EXPECT_NE(c.Color(x, y), c.Color(x + 1, y)) << x << "," << y;
            EXPECT_NE(c.Color(x, y), kBlankColor);
        }
    EXPECT_EQ(c.Color(2, 2), c.Color(3, 3));

    // Checked and hot: the frame takes the pressed fill (the accent).
    Canvas hot(16, 16, kBlank);
    m_theme->DrawThemeCheckBox(hot.pdc(), CRect(0, 0, 16, 16), TRUE, 1, TRUE, FALSE);
    EXPECT_EQ(hot.Color(1, 1), kAccent);
    // Disabled: DarkenColor(shadow, 0.1) is darker than the shadow.
    Canvas off(16, 16, kBlank);
    m_theme->DrawThemeCheckBox(off.pdc(), CRect(0, 0, 16, 16), FALSE, 0, FALSE, FALSE);
    EXPECT_LT(GetRValue(off.Color(1, 1)), GetRValue(kDarkShadow));
}

TEST_F(VS2012Controls, FilledCheckBoxesRepeatTheirPixelsAndFollowTheirBrush)
{
    // Style 0: two checked boxes side by side are one picture: the light style's dark-shadow
    // frame one pixel in, the window fill, the grey check mark inside (its 9 x 9 cell starts
    // at (4, 4) of the 16 x 16 box), the outer ring left alone.
    Make(0);
    Canvas c(40, 16, kBlank);
    for (int i = 0; i < 2; i++)
        ASSERT_TRUE(m_theme->DrawThemeCheckBox(c.pdc(), CRect(20 * i, 0, 20 * i + 16, 16), FALSE, 1, TRUE, FALSE));
    LOGBRUSH lb = {};
    m_theme->BrushWindowBackground.GetLogBrush(&lb);
    EXPECT_EQ(c.Color(0, 0), kBlankColor);
    EXPECT_EQ(c.Color(20, 0), kBlankColor);
    EXPECT_EQ(c.Color(1, 1), kLightDkShadow);
    EXPECT_EQ(c.Color(2, 2), lb.lbColor);
    int nMark = 0;
    for (int y = 1; y < 15; y++)
        for (int x = 1; x < 15; x++)
        {
            EXPECT_EQ(c.Color(x + 20, y), c.Color(x, y)) << x << "," << y;
            nMark += x >= 4 && y >= 4 && c.Color(x, y) != lb.lbColor;
        }
    EXPECT_GT(nMark, 0) << "the check mark shows";
    // Another window brush: the next box takes it, not an earlier box's copy.
    m_theme->BrushWindowBackground.DeleteObject();
    m_theme->BrushWindowBackground.CreateSolidBrush(RGB(10, 200, 30));
    Canvas d(16, 16, kBlank);
    m_theme->DrawThemeCheckBox(d.pdc(), CRect(0, 0, 16, 16), FALSE, 1, TRUE, FALSE);
    EXPECT_EQ(d.Color(2, 2), RGB(10, 200, 30));
    EXPECT_EQ(d.Color(1, 1), kLightDkShadow);
    // Unchecked: fill only inside the frame.
    Canvas e(16, 16, kBlank);
    m_theme->DrawThemeCheckBox(e.pdc(), CRect(0, 0, 16, 16), FALSE, 0, TRUE, FALSE);
    for (int y = 2; y < 14; y++)
        for (int x = 2; x < 14; x++)
            EXPECT_EQ(e.Color(x, y), RGB(10, 200, 30)) << x << "," << y;
}

TEST_F(VS2012Controls, RadioInTheDarkStyleHasNoFill)
{
    struct
    {
        int style;
        BOOL hot, pressed;
        COLORREF centre, outline;
    } cases[] = {
        {1, FALSE, FALSE, kBlankColor, kDarkDkShadow},
        {0, FALSE, FALSE, RGB(255, 255, 255), kLightDkShadow},
        {1, FALSE, TRUE, kAccent, kAccent},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.style);
        Make(t.style);
        Canvas c(18, 18, kBlank);
        ASSERT_TRUE(m_theme->DrawThemeRadioButton(c.pdc(), CRect(0, 0, 18, 18), t.hot, FALSE, TRUE, t.pressed));
        EXPECT_EQ(c.Color(9, 9), t.centre);
        EXPECT_EQ(c.Color(0, 9), kBlankColor);
        // The leftmost point of the outline, one pixel in (the ellipse edge is smoothed).
        EXPECT_TRUE(Near(c.Color(1, 8), t.outline)) << std::hex << c.Color(1, 8);
    }
    // Checked, hot and enabled: the dot in the strong accent.
    Make(1);
    Canvas c(18, 18, kBlank);
    m_theme->DrawThemeRadioButton(c.pdc(), CRect(0, 0, 18, 18), TRUE, TRUE, TRUE, FALSE);
    EXPECT_EQ(c.Color(9, 9), (COLORREF)0xFFAA00);
}

TEST_F(VS2012Controls, PushButtonStates)
{
    Make(1);
    const COLORREF controlBack = m_theme->ControlBackColor;
    const COLORREF hotFill = m_theme->ColorHighlight;
    struct
    {
        const char* name;
        BOOL pushed, hot, checked, isDefault;
        COLORREF fill, frame, text;
    } cases[] = {
        {"normal", FALSE, FALSE, FALSE, FALSE, controlBack, kDarkDkShadow, 0xF1F1F1},
        {"default", FALSE, FALSE, FALSE, TRUE, controlBack, 0xFFAA00, 0xF1F1F1},
        {"hot", FALSE, TRUE, FALSE, FALSE, hotFill, kDarkDkShadow, 0xF1F1F1},
        {"pressed", TRUE, TRUE, FALSE, FALSE, kAccent, kDarkDkShadow, 0xF1F1F1},
        {"checked", FALSE, FALSE, TRUE, FALSE, hotFill, kDarkDkShadow, 0xF1F1F1},
        {"pushed and checked", TRUE, TRUE, TRUE, FALSE, hotFill, kDarkDkShadow, 0xF1F1F1},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        TestButton button;
        button.Set(t.pushed, t.hot, t.checked, t.isDefault);
        Canvas c(30, 20, kBlank);
        COLORREF clrText = 0;
        ASSERT_TRUE(m_theme->OnDrawPushButtonFocusRect(c.pdc(), CRect(0, 0, 30, 20), &button, clrText));
        EXPECT_EQ(c.Color(15, 10), t.fill);
        EXPECT_EQ(c.Color(0, 0), t.frame);
        EXPECT_EQ(clrText, t.text);
    }
    // Light style: the pressed text is the bar highlight (white on the accent).
    Make(0);
    TestButton button;
    button.Set(TRUE, TRUE, FALSE, FALSE);
    Canvas c(30, 20, kBlank);
    COLORREF clrText = 0;
    m_theme->OnDrawPushButtonFocusRect(c.pdc(), CRect(0, 0, 30, 20), &button, clrText);
    EXPECT_EQ(clrText, RGB(255, 255, 255));
    EXPECT_FALSE(m_theme->IsButtonFocusVisible());
}

TEST_F(VS2012Controls, EditBrushesAndStaticColours)
{
    Make(1);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 200, 100), NULL, 0));
    CEdit edit, readOnly;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_LEFT, CRect(0, 0, 80, 20), &parent, 1));
    ASSERT_TRUE(readOnly.Create(WS_CHILD | ES_LEFT | ES_READONLY, CRect(0, 30, 80, 50), &parent, 2));

    EXPECT_EQ(m_theme->GetEditCtrlBackgroundBrush(&edit), (HBRUSH)m_theme->ControlBackBrush.GetSafeHandle());
    EXPECT_EQ(m_theme->GetEditCtrlBackgroundBrush(NULL), (HBRUSH)m_theme->ControlBackBrush.GetSafeHandle());
    EXPECT_EQ(m_theme->GetEditCtrlBackgroundBrush(&readOnly),
              (HBRUSH)m_theme->GetDlgBackBrush(&parent).GetSafeHandle());
    EXPECT_NE(m_theme->GetEditCtrlBackgroundBrush(&readOnly), (HBRUSH)m_theme->ControlBackBrush.GetSafeHandle());
    edit.EnableWindow(FALSE);
    EXPECT_EQ(m_theme->GetEditCtrlBackgroundBrush(&edit),
              (HBRUSH)m_theme->GetDlgBackBrush(&parent).GetSafeHandle());
    EXPECT_EQ(m_theme->GetEditCtrlTextColor(&edit), (COLORREF)0xF1F1F1);
    EXPECT_EQ(m_theme->GetStaticTextDefaultColor(), (COLORREF)0xF1F1F1);
    EXPECT_EQ(m_theme->GetWindowTextColor(NULL), RGB(200, 200, 200));
    EXPECT_EQ(m_theme->GetWindowBackgroundBrush(NULL), (HBRUSH)qvtpGlobalData.BrushBarFace.GetSafeHandle());
    parent.DestroyWindow();
}

TEST_F(VS2012Controls, ControlBorderIsLineThenInnerLight)
{
    struct
    {
        int style;
        COLORREF outer, inner;
    } cases[] = {{1, kDarkShadow, kDarkLight}, {0, kLightShadow, RGB(255, 255, 255)}};
    for (const auto& t : cases)
    {
        Make(t.style);
        Canvas c(20, 20, kBlank);
        m_theme->OnDrawControlBorder(c.pdc(), CRect(0, 0, 20, 20), NULL, FALSE);
        EXPECT_EQ(c.Color(0, 10), t.outer);
        EXPECT_EQ(c.Color(1, 10), t.inner);
        EXPECT_EQ(c.Color(10, 10), kBlankColor);
    }
}

TEST_F(VS2012Controls, SpinHalves)
{
    Make(1);
    // Hot upper half of a vertical spin: the hot fill, framed in the hot border (the same
    // colour in this style); the lower half the control back colour framed in highlight.
    Canvas c(16, 20, kBlank);
    m_theme->OnDrawSpinButtons(c.pdc(), CRect(0, 0, 16, 20), 4, FALSE, NULL);
    EXPECT_EQ(c.Color(1, 1), m_theme->ColorHighlight);
    EXPECT_EQ(c.Color(0, 0), m_theme->ColorMenuItemBorder);
    EXPECT_EQ(c.Color(0, 15), kDarkHilite);
    EXPECT_EQ(c.Color(1, 11), m_theme->ControlBackColor);

    // Pressed lower half: the accent.
    Canvas p(16, 20, kBlank);
    m_theme->OnDrawSpinButtons(p.pdc(), CRect(0, 0, 16, 20), 2, FALSE, NULL);
    EXPECT_EQ(p.Color(1, 18), kAccent);

    // Disabled (with the hot bit set too): both halves the bar face, no hot frame.
    Canvas d(16, 20, kBlank);
    m_theme->OnDrawSpinButtons(d.pdc(), CRect(0, 0, 16, 20), 0x10 | 4 | 1, FALSE, NULL);
    for (int y : {0, 1, 9, 10, 19})
    {
        EXPECT_EQ(d.Color(0, y), kDarkFace) << y;
        EXPECT_EQ(d.Color(15, y), kDarkFace) << y;
    }
}

// The arrows contrast with the half they sit on: grey (state 0, 0x717171) on the light
// control background, white on the dark one and on the accent-blue pressed fill.
TEST_F(VS2012Controls, SpinArrowsContrastWithTheirHalf)
{
    struct
    {
        int style;
        int state; // 0 normal, 2 lower half pressed
        int yHalf; // the half looked at
        COLORREF glyph;
    } cases[] = {
        {0, 0, 0, 0x717171},  // light background: grey arrow
        {0, 2, 10, 0xFFFFFF}, // pressed: the accent fill (lightness 0.4): white arrow
        {1, 0, 0, 0xFFFFFF},  // dark background: white arrow
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(testing::Message() << t.style << "/" << t.state);
        Make(t.style);
        Canvas c(16, 20, kBlank);
        m_theme->OnDrawSpinButtons(c.pdc(), CRect(0, 0, 16, 20), t.state, FALSE, NULL);
        int nGlyph = 0;
        for (int y = t.yHalf + 1; y < t.yHalf + 9; y++)
            for (int x = 1; x < 15; x++)
                nGlyph += c.Color(x, y) == t.glyph;
        EXPECT_GE(nGlyph, 3);
    }
}

TEST_F(VS2012Controls, ScrollBarThumbAndBackground)
{
    Make(0);
    struct
    {
        const char* name;
        BOOL hot, pressed, disabled;
        COLORREF thumb;
    } cases[] = {
        {"normal", FALSE, FALSE, FALSE, kLightShadow},
        {"hot", TRUE, FALSE, FALSE, kLightDkShadow},
        {"pressed", FALSE, TRUE, FALSE, (COLORREF)-2},
        {"disabled", FALSE, FALSE, TRUE, kLightFace},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Canvas c(40, 17, kBlank);
        m_theme->OnScrollBarDrawThumb(c.pdc(), NULL, CRect(0, 0, 40, 17), TRUE, t.hot, t.pressed, t.disabled);
        // Four pixels across the bar stay background.
        EXPECT_EQ(c.Color(20, 3), kLightFace);
        EXPECT_EQ(c.Color(20, 13), kLightFace);
        EXPECT_EQ(c.Color(20, 8), t.thumb == (COLORREF)-2 ? m_theme->PromptTextColor : t.thumb);
        EXPECT_EQ(c.Color(20, 4), t.thumb == (COLORREF)-2 ? m_theme->PromptTextColor : t.thumb);
    }
    // A vertical thumb shrinks left and right.
    Canvas v(17, 40, kBlank);
    m_theme->OnScrollBarDrawThumb(v.pdc(), NULL, CRect(0, 0, 17, 40), FALSE, FALSE, FALSE, FALSE);
    EXPECT_EQ(v.Color(3, 20), kLightFace);
    EXPECT_EQ(v.Color(4, 20), kLightShadow);

    // Low colour: nothing drawn.
    qvtpGlobalData.BitsPerPixel = 8;
    Canvas low(40, 17, kBlank);
    m_theme->OnScrollBarDrawThumb(low.pdc(), NULL, CRect(0, 0, 40, 17), TRUE, FALSE, FALSE, FALSE);
    m_theme->OnScrollBarDrawButton(low.pdc(), NULL, CRect(0, 0, 17, 17), TRUE, FALSE, FALSE, TRUE, FALSE);
    for (int x = 0; x < 40; x += 3)
        EXPECT_EQ(low.Color(x, 8), kBlankColor);
    EXPECT_FALSE(m_theme->IsOwnerDrawScrollBar());
    qvtpGlobalData.BitsPerPixel = 32;
    EXPECT_TRUE(m_theme->IsOwnerDrawScrollBar());
}

// The arrow glyph of each button: the background and then the glyph of the expected id and
// state, drawn by the glyph strips themselves, must match pixel for pixel.
TEST_F(VS2012Controls, ScrollBarArrowGlyphs)
{
    Make(1);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 200, 100), NULL, 0));
    CQVTPScrollBar ltr, rtl;
    ASSERT_TRUE(ltr.CreateEx(0, _T("SCROLLBAR"), NULL, WS_CHILD | SBS_HORZ, CRect(0, 0, 100, 17), &parent, 1));
    ASSERT_TRUE(rtl.CreateEx(WS_EX_LAYOUTRTL, _T("SCROLLBAR"), NULL, WS_CHILD | SBS_HORZ, CRect(0, 20, 100, 37),
                             &parent, 2));
    struct
    {
        const char* name;
        CQVTPScrollBar* bar;
        BOOL horz, first, hot, pressed, disabled;
        int glyph, state;
    } cases[] = {
        // Glyph 21 points left, 20 right, 24 up, 13 down: the arrows point outwards.
        {"left", &ltr, TRUE, TRUE, FALSE, FALSE, FALSE, 21, 1},
        {"right", &ltr, TRUE, FALSE, FALSE, FALSE, FALSE, 20, 1},
        {"first, right-to-left", &rtl, TRUE, TRUE, FALSE, FALSE, FALSE, 20, 1},
        {"second, right-to-left", &rtl, TRUE, FALSE, FALSE, FALSE, FALSE, 21, 1},
        {"up hot", NULL, FALSE, TRUE, TRUE, FALSE, FALSE, 24, 5},
        {"down pressed", NULL, FALSE, FALSE, FALSE, TRUE, FALSE, 13, 3},
        {"down disabled", NULL, FALSE, FALSE, FALSE, FALSE, TRUE, 13, 4},
    };
    const CRect rect(0, 0, 17, 17);
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Canvas got(17, 17, kBlank), want(17, 17, kBlank);
        m_theme->OnScrollBarDrawButton(got.pdc(), t.bar, rect, t.horz, t.hot, t.pressed, t.first, t.disabled);
        want.pdc()->FillSolidRect(rect, m_theme->ColorHighlight);
        CQVTPMenuGlyphs::DrawCentered(want.pdc(), t.glyph, rect, t.state);
        int nDiff = 0, nGlyph = 0;
        for (int y = 0; y < 17; y++)
            for (int x = 0; x < 17; x++)
            {
                nDiff += got.Color(x, y) != want.Color(x, y);
                nGlyph += want.Color(x, y) != m_theme->ColorHighlight;
            }
        EXPECT_EQ(nDiff, 0);
        EXPECT_GT(nGlyph, 0); // the glyph is there at all
    }
    parent.DestroyWindow();
}

TEST_F(VS2012Controls, SliderThumbGeometryAndColours)
{
    // Vertical 20 x 10: shrunk to (2, 1, 18, 9); left = 10 - 8, right = left + 16,
    // top = 5 - 2, bottom = (3 + 9) / 2 + 2.
    EXPECT_EQ(VS2012::SliderThumbRect(CRect(0, 0, 20, 10), TRUE), CRect(2, 3, 18, 8));
    // Horizontal 10 x 20: the same with the axes exchanged.
    EXPECT_EQ(VS2012::SliderThumbRect(CRect(0, 0, 10, 20), FALSE), CRect(3, 2, 8, 18));
    EXPECT_EQ(VS2012::SliderThumbRect(CRect(10, 20, 30, 30), TRUE), CRect(12, 23, 28, 28));

    Make(1);
    struct
    {
        const char* name;
        BOOL hot, disabled;
        COLORREF fill, line;
    } cases[] = {
        {"normal", FALSE, FALSE, kDarkFace, kDarkDkShadow},
        {"hot", TRUE, FALSE, 0x995B00, kAccent},
        {"disabled", FALSE, TRUE, kDarkDkShadow, kDarkShadow},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Canvas c(20, 10, kBlank);
        m_theme->OnDrawSliderThumbCtrl(c.pdc(), NULL, CRect(0, 0, 20, 10), t.hot, FALSE, t.disabled, TRUE, FALSE,
                                       FALSE, FALSE);
        EXPECT_EQ(c.Color(2, 3), t.line);
        EXPECT_EQ(c.Color(17, 7), t.line);
        EXPECT_EQ(c.Color(10, 5), t.fill);
        EXPECT_EQ(c.Color(10, 2), kBlankColor);
        EXPECT_EQ(c.Color(10, 8), kBlankColor);
    }
    // The channel: one dark-shadow line through the middle.
    Canvas ch(20, 10, kBlank);
    m_theme->OnDrawSliderChannelCtrl(ch.pdc(), NULL, FALSE, CRect(0, 0, 20, 10), FALSE);
    EXPECT_EQ(ch.Color(10, 5), kDarkDkShadow);
    EXPECT_EQ(ch.Color(10, 4), kBlankColor);
}

TEST_F(VS2012Controls, ListTreeAndComboItems)
{
    Make(1);
    struct
    {
        BOOL selected, focused;
        COLORREF fill, text;
    } tree[] = {
        {FALSE, FALSE, (COLORREF)-2, 0xF1F1F1},
        {TRUE, TRUE, kAccent, RGB(255, 255, 255)},
        {TRUE, FALSE, kDarkShadow, 0xF1F1F1},
    };
    for (const auto& t : tree)
    {
        const COLORREF fill = t.fill == (COLORREF)-2 ? m_theme->ControlBackColor : t.fill;
        EXPECT_EQ(m_theme->GetTreeControlFillColor(NULL, t.selected, t.focused), fill);
        EXPECT_EQ(m_theme->GetTreeControlTextColor(NULL, t.selected, t.focused), t.text);
    }
    EXPECT_EQ(m_theme->GetListControlMarkedColor(NULL), kDarkLight);
    EXPECT_EQ(m_theme->GetHighlightedTextColor(NULL), (COLORREF)0xFFAA00);
    EXPECT_EQ(m_theme->GetDividerColor(NULL), kDarkDkShadow);

    // Selected list-box item: the accent and white text; hot only: the hot fill, no colour.
    Canvas c(20, 10, kBlank);
    EXPECT_EQ(m_theme->OnFillSelectedListBoxItem(c.pdc(), NULL, 0, CRect(0, 0, 20, 10), FALSE, TRUE),
              RGB(255, 255, 255));
    EXPECT_EQ(c.Color(5, 5), kAccent);
    EXPECT_EQ(m_theme->OnFillSelectedListBoxItem(c.pdc(), NULL, 0, CRect(0, 0, 20, 10), TRUE, FALSE), (COLORREF)-1);
    EXPECT_EQ(c.Color(5, 5), m_theme->ColorHighlight);

    // Combo items: plain → control back and text; highlighted → accent, white, white frame
    // when focused; only focused → -1.
    Canvas k(20, 10, kBlank);
    EXPECT_EQ(m_theme->OnFillComboBoxItem(k.pdc(), NULL, 0, CRect(0, 0, 20, 10), FALSE, FALSE), (COLORREF)0xF1F1F1);
    EXPECT_EQ(k.Color(5, 5), m_theme->ControlBackColor);
    EXPECT_EQ(m_theme->OnFillComboBoxItem(k.pdc(), NULL, 0, CRect(0, 0, 20, 10), TRUE, TRUE), RGB(255, 255, 255));
    EXPECT_EQ(k.Color(5, 5), kAccent);
    EXPECT_EQ(k.Color(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(m_theme->OnFillComboBoxItem(k.pdc(), NULL, 0, CRect(0, 0, 20, 10), TRUE, FALSE), (COLORREF)-1);

    EXPECT_EQ(m_theme->GetPropertySheetListIcon(TRUE), 17286u);
    EXPECT_EQ(m_theme->GetPropertySheetListIcon(FALSE), 17284u);
    EXPECT_EQ(m_theme->GetPropertySheetListIconSelected(TRUE), 17287u);
    EXPECT_EQ(m_theme->GetPropertySheetListIconSelected(FALSE), 17285u);
}
