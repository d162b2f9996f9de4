// The Scenic look's painters for controls outside the ribbon: the ribbon combo's drop button,
// the message bar's buttons, coloured tabs, list box selection, the calculator and the
// status-bar text, read back through the code colours of the generated style, with the
// native fall-back where the style does not apply.
#include "scenic_fixture.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPCalculator.h"
#include "QVTPCaptionBar.h"
#include "QVTPToolbarComboBoxButton.h"

#include <cstdlib>

namespace {

class ScenicControlsTest : public ScenicTest
{
protected:
    static std::pair<int, int> CodeAt(Surface& s, int x, int y)
    {
        const COLORREF clr = s.At(x, y);
        return {CodeIn(clr), StateIn(clr)};
    }
    static bool Near(COLORREF a, COLORREF b, int tolerance)
    {
        return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
               std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
               std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
    }
};

} // namespace

// A ribbon combo's drop button takes the combo button image by state, with the arrow over it;
// a toolbar combo keeps the native button even with the style loaded.
TEST_F(ScenicControlsTest, ComboDropButtonOnlyForRibbonCombos)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    const int code = ScenicCodeOf(L"COMBOBOX_BTN");
    CQVTPToolbarComboBoxButton combo;

    Surface toolbar(20, 30);
    p->OnDrawComboDropButton(toolbar.DC(), CRect(0, 0, 20, 30), FALSE, FALSE, FALSE, &combo);
    EXPECT_NE(CodeIn(toolbar.At(4, 6)), code);

    combo.m_bRibbonLook = TRUE;
    const struct
    {
        BOOL disabled, dropped, highlighted;
        int image;
    } rows[] = {{FALSE, FALSE, FALSE, 0}, {FALSE, FALSE, TRUE, 1}, {FALSE, TRUE, TRUE, 2}, {TRUE, TRUE, TRUE, 3}};
    for (const auto& r : rows)
    {
        Surface s(20, 30);
        p->OnDrawComboDropButton(s.DC(), CRect(0, 0, 20, 30), r.disabled, r.dropped, r.highlighted, &combo);
        EXPECT_EQ(CodeAt(s, 4, 6), std::make_pair(code, r.image)) << r.disabled << r.dropped << r.highlighted;
        // The arrow stands in the middle of the button, over the image.
        int glyph = 0;
        for (int y = 8; y < 22; y++)
            for (int x = 6; x < 14; x++)
                glyph += CodeIn(s.At(x, y)) != code;
        EXPECT_GT(glyph, 0) << r.disabled << r.dropped << r.highlighted;
    }
}

// The coloured message bar's buttons: a rounded gradient of the bar's colour; the close button
// shows only while hot, and its text colour follows the pressed and disabled arguments.
TEST_F(ScenicControlsTest, MessageBarButtons)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    CQVTPCaptionBar bar;
    bar.m_bIsMessageBarMode = TRUE;
    bar.m_clrBarBackground = RGB(100, 100, 100);
    bar.m_clrBarText = RGB(7, 8, 9);
    const COLORREF kBack = RGB(1, 2, 3), kBorder = RGB(80, 80, 80); // 80 % of the bar colour
    const CRect rect(0, 0, 40, 20);

    {
        Surface s(40, 20, kBack);
        EXPECT_EQ(p->OnFillCaptionBarButton(s.DC(), &bar, rect, FALSE, FALSE, FALSE, FALSE, TRUE), kBorder);
        EXPECT_EQ(s.Bytes(), Surface(40, 20, kBack).Bytes()) << "a close button that is not hot is not drawn";
    }
    const struct
    {
        BOOL pressed, highlighted, disabled, close;
        COLORREF result;
        COLORREF mid; // the gradient's middle: between 100 % / 95 %, 150 % / 200 %, 120 % / 180 %
    } rows[] = {
        {TRUE, TRUE, TRUE, TRUE, RGB(7, 8, 9), RGB(97, 97, 97)},
        {TRUE, TRUE, FALSE, TRUE, (COLORREF)-1, RGB(97, 97, 97)},
        {FALSE, TRUE, FALSE, TRUE, 0, RGB(175, 175, 175)},
        {FALSE, FALSE, FALSE, FALSE, (COLORREF)-1, RGB(150, 150, 150)},
        {FALSE, FALSE, TRUE, FALSE, RGB(7, 8, 9), RGB(150, 150, 150)},
    };
    for (const auto& r : rows)
    {
        Surface s(40, 20, kBack);
        EXPECT_EQ(p->OnFillCaptionBarButton(s.DC(), &bar, rect, r.pressed, r.highlighted, r.disabled, FALSE, r.close),
                  r.result)
            << r.pressed << r.highlighted << r.disabled << r.close;
        EXPECT_EQ(s.At(20, 0), kBorder) << "the rounded frame";
        EXPECT_EQ(s.At(0, 0), kBack) << "a rounded corner";
        EXPECT_TRUE(Near(s.At(20, 10), r.mid, 6)) << r.pressed << r.highlighted << r.disabled << r.close;

        Surface border(40, 20, kBack);
        p->OnDrawCaptionBarButtonBorder(border.DC(), &bar, rect, r.pressed, r.highlighted, r.disabled, FALSE, r.close);
        EXPECT_EQ(border.Bytes(), Surface(40, 20, kBack).Bytes()) << "no second frame";
    }

    // Without a colour of its own the bar's buttons are the native ones.
    bar.m_clrBarBackground = (COLORREF)-1;
    Surface plain(40, 20, kBack);
    p->OnFillCaptionBarButton(plain.DC(), &bar, rect, FALSE, TRUE, FALSE, FALSE, FALSE);
    EXPECT_NE(plain.At(20, 0), kBorder);
}

// A coloured tab: a gradient from its colour to 120 % of it, the colour at the tab's foot for
// tabs on top and at its head for tabs below, whether or not a style is loaded; the active tab
// in the window colour is plain; an uncoloured or flat tab is native.
TEST_F(ScenicControlsTest, ColouredTabs)
{
    CQVTPVisualManagerScenic::StyleMode = 2;
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_FALSE(p->StyleLoaded);
    CQVTPTabWnd tabs;
    tabs.m_tabs.InsertAt(0, new CQVTPTabInfo(_T("One"), -1, NULL, 1, FALSE));
    const COLORREF c = RGB(100, 50, 200), light = RGB(120, 60, 240), kBack = RGB(1, 2, 3);
    tabs.m_tabs[0].clrBack = c;
    const CRect rect(0, 0, 30, 24);

    tabs.m_location = CQVTPBaseTabWnd::LOCATION_TOP;
    Surface top(30, 24, kBack);
    p->OnFillTab(top.DC(), rect, NULL, 0, FALSE, &tabs);
    EXPECT_TRUE(Near(top.At(15, 23), c, 3));
    EXPECT_TRUE(Near(top.At(15, 0), light, 3));

    tabs.m_location = CQVTPBaseTabWnd::LOCATION_BOTTOM;
    Surface bottom(30, 24, kBack);
    p->OnFillTab(bottom.DC(), rect, NULL, 0, FALSE, &tabs);
    EXPECT_TRUE(Near(bottom.At(15, 23), light, 3));
    EXPECT_TRUE(Near(bottom.At(15, 0), c, 3));

    tabs.m_tabs[0].clrBack = qvtpGlobalData.ColorBarWindow;
    Surface window(30, 24, kBack), windowBrush(30, 24, kBack);
    p->OnFillTab(window.DC(), rect, NULL, 0, TRUE, &tabs);
    windowBrush.DC()->FillRect(rect, &qvtpGlobalData.BrushWindow);
    EXPECT_EQ(window.Bytes(), windowBrush.Bytes());

    // Flat tabs and tabs without a colour: the native fill, never the gradient (a flat tab's
    // head keeps its own colour instead of the lighter end).
    tabs.m_tabs[0].clrBack = c;
    tabs.m_bFlat = TRUE;
    Surface flat(30, 24, kBack);
    p->OnFillTab(flat.DC(), rect, NULL, 0, FALSE, &tabs);
    EXPECT_FALSE(Near(flat.At(15, 0), light, 3));
    tabs.m_bFlat = FALSE;
    tabs.m_tabs[0].clrBack = (COLORREF)-1;
    Surface none(30, 24, kBack);
    p->OnFillTab(none.DC(), rect, NULL, 0, FALSE, &tabs);
    EXPECT_FALSE(Near(none.At(15, 23), c, 3));
}

// The selected list item: the small ribbon button image by focus and selection when the row is
// at least as high as that image (22); one pixel lower falls back.
TEST_F(ScenicControlsTest, SelectedListBoxItem)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    const int code = ScenicCodeOf(L"RB_BTN_NORMAL_S");
    const struct
    {
        BOOL focused, selected;
        int image;
    } rows[] = {{TRUE, TRUE, 1}, {FALSE, TRUE, 2}, {TRUE, FALSE, 0}, {FALSE, FALSE, 0}};
    for (const auto& r : rows)
    {
        Surface s(60, 22);
        EXPECT_EQ(p->OnFillSelectedListBoxItem(s.DC(), NULL, 0, CRect(0, 0, 60, 22), r.focused, r.selected),
                  qvtpGlobalData.ColorBarText);
        EXPECT_EQ(CodeAt(s, 30, 11), std::make_pair(code, r.image)) << r.focused << r.selected;
    }
    Surface low(60, 21);
    p->OnFillSelectedListBoxItem(low.DC(), NULL, 0, CRect(0, 0, 60, 21), TRUE, TRUE);
    EXPECT_NE(CodeIn(low.At(30, 10)), code);
}

// Calculator keys take the single group button by state; a plain dialog calculator is native.
TEST_F(ScenicControlsTest, CalculatorKeys)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    const int code = ScenicCodeOf(L"RB_BTN_GRP_S");
    CQVTPCalculator calculator;
    const struct
    {
        int state, image;
    } rows[] = {{0, 0}, {1, 2}, {2, 1}};
    for (const auto& r : rows)
    {
        Surface s(30, 22);
        EXPECT_TRUE(p->OnDrawCalculatorButton(s.DC(), CRect(0, 0, 30, 22), NULL, 0, r.state, &calculator));
        EXPECT_EQ(CodeAt(s, 15, 11), std::make_pair(code, r.image)) << r.state;
    }
    calculator.m_bIsDlgControl = TRUE;
    calculator.m_bVisualManagerStyle = FALSE;
    Surface plain(30, 22);
    p->OnDrawCalculatorButton(plain.DC(), CRect(0, 0, 30, 22), NULL, 0, 1, &calculator);
    EXPECT_NE(CodeIn(plain.At(15, 11)), code);

    // The display: the edit colours' gradient in a frame of the edit border (182, 202, 228).
    calculator.m_bIsDlgControl = FALSE;
    Surface display(40, 20);
    EXPECT_TRUE(p->OnDrawCalculatorDisplay(display.DC(), CRect(0, 0, 40, 20), _T("0"), FALSE, &calculator));
    EXPECT_EQ(display.At(0, 10), RGB(182, 202, 228));
    EXPECT_EQ(display.At(20, 0), RGB(182, 202, 228));
}

// The status-bar text is the bar's light colour with the style, and -1 (the caller's own)
// whenever the style is not in force.
TEST_F(ScenicControlsTest, StatusBarTextColour)
{
    CQVTPVisualManagerScenic* p = Install();
    ASSERT_TRUE(p->StyleLoaded);
    qvtpGlobalData.ColorBarLight = RGB(11, 22, 33);
    EXPECT_EQ(p->GetStatusBarTextColor(NULL), RGB(11, 22, 33));
    qvtpGlobalData.BitsPerPixel = 8;
    EXPECT_EQ(p->GetStatusBarTextColor(NULL), (COLORREF)-1);
    qvtpGlobalData.BitsPerPixel = 32;
    CQVTPVisualManager::SetDefaultManager(NULL);
    CQVTPVisualManagerScenic::StyleMode = 2;
    p = Install();
    EXPECT_EQ(p->GetStatusBarTextColor(NULL), (COLORREF)-1);
}
