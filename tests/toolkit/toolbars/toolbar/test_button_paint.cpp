// Button measuring and drawing in 32-bit memory bitmaps, in the base theme and VS2012:
// image places, the pressed shift, borders, disabled images inside and outside customize
// mode, text colours and text places. The strip holds one solid red and one solid blue
// image, so every image pixel is known.
#include "theme_fixture.h"

#include "QVTPToolBar.h"
#include "QVTPToolBarImages.h"
#include "QVTPVisualManagerVS2012.h"
#include "canvas.h"

#include <set>

namespace
{
// A 32-bit pixel value with the top byte set, used to fill a canvas. The colour tables use
// RGB(255, 255, 255) instead because a COLORREF has a zero top byte, so the two constants do not
// compare equal.
const DWORD kWhite = 0xFFFFFFFF;
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// Builds a 32 x 15 strip that splits into two 16 x 15 images: index 0 red, index 1 blue. The
// caller owns the bitmap and must delete it.
HBITMAP MakeStrip()
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 32;
    // A positive height makes a bottom-up bitmap, but since the rows are identical the fill loop
    // can ignore the row order.
    bi.bmiHeader.biHeight = 15;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    BYTE* pv = NULL;
    HBITMAP hbm = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&pv, NULL, 0);
    // Bitmap rows are padded to whole 32-bit units: 32 * 24 = 768 bits, (768 + 31) / 32 = 24
    // units, 96 bytes per row.
    const int pitch = ((32 * 24 + 31) / 32) * 4;
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 32; x++)
        {
            BYTE* p = pv + y * pitch + x * 3; // blue, green, red
            p[0] = x < 16 ? 0 : 255;
            p[1] = 0;
            p[2] = x < 16 ? 255 : 0;
        }
    return hbm;
}

// Collects the distinct colours in the rectangle, with right and bottom excluded. Tests then ask
// whether a text colour occurs at all, without knowing which pixels a glyph covers.
std::set<COLORREF> ColoursIn(const Canvas& c, CRect r)
{
    std::set<COLORREF> s;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
            s.insert(c.Color(x, y));
    return s;
}

// Leftmost column holding the colour, -1 when none.
int FirstColumnOf(const Canvas& c, COLORREF clr)
{
    // Columns form the outer loop, so the first hit is the leftmost one whatever its row.
    for (int x = 0; x < c.width(); x++)
        for (int y = 0; y < c.height(); y++)
            if (c.Color(x, y) == clr)
                return x;
    return -1;
}

// Measuring and drawing go through the same font and strip here, so a size from Measure can serve
// directly as the rectangle for Draw. Both reselect the old font, which leaves the canvas as it
// was.
class ButtonPaint : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        CQVTPToolBar::Statics().Reset();
        HBITMAP hbm = MakeStrip();
        strip.SetImageSize(CSize(16, 15));
        // The tests address the blue image as index 1. A failed assert ends the setup before the
        // font exists.
        ASSERT_EQ(strip.AppendBitmap(hbm, TRUE), 1);
        // The tests draw from the strip after this point, so it must not depend on the source
        // bitmap.
        DeleteObject(hbm);
        // Without antialiasing, glyph pixels carry the exact text colour. Smoothed edges would
        // blend with the background and weaken the exact colour comparisons.
        font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                        _T("Tahoma"));
    }
    void TearDown() override
    {
        // The mode is static and would carry over into the next test if one left it on.
        CQVTPToolBar::s_bCustomizeMode = FALSE;
        CQVTPToolBar::Statics().Reset();
        ThemeTest::TearDown();
    }
    // Draws the button into its own canvas, as the bar does: in one drawing sequence.
    void Draw(Canvas& c, CQVTPToolbarButton& b, CRect rect, BOOL highlight = FALSE, BOOL customize = FALSE,
              BOOL horz = TRUE)
    {
        CFont* pOld = c.pdc()->SelectObject(&font);
        // An opaque background mode would fill the text cells and cover canvas pixels that the
        // tests compare.
        c.pdc()->SetBkMode(TRANSPARENT);
        CQVTPImagesDrawState ds;
        ASSERT_TRUE(strip.BeginDrawSequence(ds));
        // DrawButton takes horz, customize, highlight, while Draw takes highlight, customize,
        // horz. All are BOOL, so a swapped pair would compile silently.
        b.DrawButton(c.pdc(), rect, &strip, horz, customize, highlight, TRUE, TRUE);
        strip.EndDrawSequence(ds);
        c.pdc()->SelectObject(pOld);
    }
    CSize Measure(Canvas& c, CQVTPToolbarButton& b, CSize def, BOOL horz = TRUE)
    {
        CFont* pOld = c.pdc()->SelectObject(&font);
        const CSize size = b.CalcButtonSize(c.pdc(), def, horz);
        c.pdc()->SelectObject(pOld);
        return size;
    }
    // GetTextExtent treats an ampersand as an ordinary character. Pass the text as it appears on
    // screen: "Save" for "&Save", and "A&B" for "A&&B".
    int TextWidth(Canvas& c, LPCTSTR text)
    {
        CFont* pOld = c.pdc()->SelectObject(&font);
        const int cx = c.pdc()->GetTextExtent(text).cx;
        c.pdc()->SelectObject(pOld);
        return cx;
    }
    // Returns a heap button that the caller must own; the tests put it in a unique_ptr. A text
    // given with showText FALSE is stored but takes no room beside the image.
    static CQVTPToolbarButton* Make(int image, LPCTSTR text = NULL, BOOL showText = FALSE)
    {
        CQVTPToolbarButton* b = new CQVTPToolbarButton(0, image, text, FALSE, TRUE);
        b->m_bText = showText;
        return b;
    }
    CQVTPToolBarImages strip;
    CFont font;
};

// A theme whose buttons on toolbar-style bars get a 6 x 4 border.
class ExtraBorderTheme : public CQVTPVisualManager
{
public:
    // Hands the border back both through the reference and as the result, so callers may use
    // either.
    CSize GetButtonExtraBorder(CSize& size) const override
    {
        size = CSize(6, 4);
        return size;
    }
};
} // namespace

TEST_F(ButtonPaint, MeasuresByKind)
{
    Canvas c(10, 10);
    const CSize def(23, 22);
    // Widths are measured at run time because they depend on the installed font, so the expected
    // sizes are built from them rather than fixed.
    const int wSave = TextWidth(c, _T("Save")), wAmp = TextWidth(c, _T("A&B"));

    CQVTPToolbarButton sep;
    sep.m_nStyle = CQVTPToolbarButton::StyleSeparator;
    // For a separator the image number acts as its width: 12 measures as 12, while 0 is raised to
    // 8.
    sep.SetImage(0);
    CQVTPToolbarButton wideSep;
    wideSep.m_nStyle = CQVTPToolbarButton::StyleSeparator;
    wideSep.SetImage(12);
    std::unique_ptr<CQVTPToolbarButton> image(Make(0));
    std::unique_ptr<CQVTPToolbarButton> hidden(Make(0));
    hidden->m_bVisible = FALSE;
    std::unique_ptr<CQVTPToolbarButton> textAndImage(Make(0, _T("&Save"), TRUE));
    std::unique_ptr<CQVTPToolbarButton> textOnly(Make(-1, _T("A&&B"), TRUE));
    std::unique_ptr<CQVTPToolbarButton> imageHiddenText(Make(0, _T("Save"), FALSE));

    // The table holds plain pointers; the buttons are owned by the locals above, which outlive the
    // loop.
    struct
    {
        const char* name;
        CQVTPToolbarButton* b;
        BOOL horz;
        CSize expected;
    } cases[] = {
        {"separator of width 0", &sep, TRUE, CSize(8, 22)},
        {"separator of width 12", &wideSep, TRUE, CSize(12, 22)},
        {"vertical separator", &sep, FALSE, CSize(23, 8)},
        {"image", image.get(), TRUE, def},
        {"invisible", hidden.get(), TRUE, CSize(0, 0)},
        {"text beside the image", textAndImage.get(), TRUE, CSize(23 + wSave + 6, 22)},
        {"text along a vertical bar", textAndImage.get(), FALSE, CSize(23, 22 + wSave + 6)},
        {"text without image", textOnly.get(), TRUE, CSize(wAmp + 9, 22)},
        {"text not shown", imageHiddenText.get(), TRUE, def},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(Measure(c, *t.b, def, t.horz), t.expected);
    }
    EXPECT_EQ(sep.m_iImage, 0); // measured 8, stored as given
}

TEST_F(ButtonPaint, TextBelowAndExtraBorder)
{
    Canvas c(10, 10);
    std::unique_ptr<CQVTPToolbarButton> below(Make(0, _T("Go")));
    // The text was made with showText FALSE, so this switch alone brings it into the measured
    // size.
    below->m_bTextBelow = TRUE;
    const CSize size = Measure(c, *below, CSize(23, 22));
    const int w = TextWidth(c, _T("Go"));
    EXPECT_EQ(below->GetTextSize().cx, w + 6);
    // The wider of image cell and text decides, plus 12. A text 10 wide gives max(23, 16) + 12 =
    // 35; one 30 wide gives max(23, 36) + 12 = 48.
    EXPECT_EQ(size.cx, std::max(23, w + 6) + 12);
    EXPECT_EQ(size.cy, 22 + below->GetTextSize().cy + 1);
    // Rules out a zero text height, with which the height check above would pass without proving
    // that the text was measured.
    EXPECT_GT(below->GetTextSize().cy, 8);

    // Without an image on a toolbar-style bar: the theme's extra border plus the text.
    CQVTPVisualManager::DestroyInstance(FALSE);
    // Creating a theme makes it the one GetInstance returns, as the assert confirms before a size
    // relies on it. The previous instance is destroyed first.
    ExtraBorderTheme* theme = new ExtraBorderTheme;
    ASSERT_EQ(CQVTPVisualManager::GetInstance(), theme);
    std::unique_ptr<CQVTPToolbarButton> textOnly(Make(-1, _T("Save"), TRUE));
    textOnly->m_bExtraSize = TRUE;
    // The default size passed in already contains the border, 29 x 26. The height stays 26, while
    // the width is rebuilt from the text: 6 + text + 9.
    EXPECT_EQ(Measure(c, *textOnly, CSize(23 + 6, 22 + 4)), CSize(6 + TextWidth(c, _T("Save")) + 9, 26));
    textOnly->m_bExtraSize = FALSE;
    EXPECT_EQ(Measure(c, *textOnly, CSize(23, 22)).cx, TextWidth(c, _T("Save")) + 9);
}

// Runs one button through four states. Pressed and checked move the image by one pixel and swap
// the light and dark border corners of the hot state.
TEST_F(ButtonPaint, ImagePlacePressedShiftAndBorders)
{
    std::unique_ptr<CQVTPToolbarButton> b(Make(0));
    const CRect rect(0, 0, 23, 22);
    struct
    {
        const char* name;
        UINT style;
        BOOL highlight;
        CPoint imageTopLeft;
        COLORREF topLeft, bottomRight; // border corners; kWhite-ish when none
    } cases[] = {
        // (23 - 16) / 2 = 3, (22 - 15) / 2 = 3.
        {"normal", 0, FALSE, CPoint(3, 3), RGB(255, 255, 255), RGB(255, 255, 255)},
        {"hot", 0, TRUE, CPoint(3, 3), pinned::BarHilite, pinned::BarShadow},
        {"pressed", CQVTPToolbarButton::StylePressed, FALSE, CPoint(4, 4), pinned::BarShadow, pinned::BarHilite},
        {"checked", CQVTPToolbarButton::StyleChecked, FALSE, CPoint(4, 4), pinned::BarShadow, pinned::BarHilite},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        // A fresh canvas for each state keeps the border of one case from showing up in the next.
        Canvas c(23, 22, kWhite);
        b->m_nStyle = t.style;
        Draw(c, *b, rect, t.highlight);
        EXPECT_EQ(c.Color(t.imageTopLeft.x, t.imageTopLeft.y), kRed);
        // With the image at (3, 3) its last pixel is (18, 17). The two checks below probe columns
        // 2 and 19, so a shifted or stretched image fails.
        EXPECT_EQ(c.Color(t.imageTopLeft.x + 15, t.imageTopLeft.y + 14), kRed);
        EXPECT_NE(c.Color(t.imageTopLeft.x - 1, t.imageTopLeft.y + 5), kRed);
        EXPECT_NE(c.Color(t.imageTopLeft.x + 16, t.imageTopLeft.y + 5), kRed);
        EXPECT_EQ(c.Color(0, 0), t.topLeft);
        EXPECT_EQ(c.Color(22, 21), t.bottomRight);
    }
}

TEST_F(ButtonPaint, DisabledImageOutsideCustomizeModeOnly)
{
    std::unique_ptr<CQVTPToolbarButton> b(Make(1));
    b->m_nStyle = CQVTPToolbarButton::StyleDisabled;
    Canvas c(23, 22, kWhite);
    Draw(c, *b, CRect(0, 0, 23, 22));
    // The disabled look of the blue image is grey.
    const COLORREF px = c.Color(10, 10);
    EXPECT_NE(px, kBlue);
    // Grey means nearly equal channels; the tolerance of 3 leaves room for rounding in the
    // conversion.
    EXPECT_NEAR(GetRValue(px), GetBValue(px), 3);
    EXPECT_NEAR(GetGValue(px), GetBValue(px), 3);

    // Customize mode is given twice, as the static switch and as the flag passed to DrawButton.
    CQVTPToolBar::s_bCustomizeMode = TRUE;
    Canvas cc(23, 22, kWhite);
    Draw(cc, *b, CRect(0, 0, 23, 22), FALSE, TRUE);
    EXPECT_EQ(cc.Color(10, 10), kBlue);

    // Pressed and disabled: the normal image.
    CQVTPToolBar::s_bCustomizeMode = FALSE;
    b->m_nStyle = CQVTPToolbarButton::StyleDisabled | CQVTPToolbarButton::StylePressed;
    Canvas cp(23, 22, kWhite);
    Draw(cp, *b, CRect(0, 0, 23, 22));
    // The probe at (10, 10) lies inside the image both at (3, 3) and after the pressed shift to
    // (4, 4).
    EXPECT_EQ(cp.Color(10, 10), kBlue);
}

TEST_F(ButtonPaint, TextColoursAndPlaces)
{
    std::unique_ptr<CQVTPToolbarButton> b(Make(0, _T("&Save"), TRUE));
    Canvas m(10, 10);
    const CSize size = Measure(m, *b, CSize(23, 22));
    const CRect rect(CPoint(0, 0), size);

    Canvas c(size.cx, size.cy, kWhite);
    Draw(c, *b, rect);
    // Image at 3 (the free width is 23 + 6: (29 - 16) / 2 - 3), text from 3 + 3 + 16 on.
    EXPECT_EQ(c.Color(3, 3), kRed);
    EXPECT_EQ(c.Color(18, 3), kRed);
    EXPECT_TRUE(ColoursIn(c, CRect(22, 0, size.cx, size.cy)).count(pinned::BarText));
    // Columns 19 to 21 are the gap between the last image column, 18, and the start of the text at
    // 22.
    EXPECT_FALSE(ColoursIn(c, CRect(19, 0, 22, size.cy)).count(pinned::BarText));

    b->m_nStyle = CQVTPToolbarButton::StyleDisabled;
    Canvas d(size.cx, size.cy, kWhite);
    Draw(d, *b, rect);
    const std::set<COLORREF> colours = ColoursIn(d, CRect(22, 0, size.cx, size.cy));
    EXPECT_TRUE(colours.count(pinned::GrayText));
    // Finding no normal text colour shows that the whole text turned grey, not just a part or a
    // shadow of it.
    EXPECT_FALSE(colours.count(pinned::BarText));

    // Text only: from the inner left + 4.
    std::unique_ptr<CQVTPToolbarButton> t(Make(-1, _T("Exit"), TRUE));
    const CSize sizeT = Measure(m, *t, CSize(23, 22));
    Canvas e(sizeT.cx, sizeT.cy, kWhite);
    Draw(e, *t, CRect(CPoint(0, 0), sizeT));
    const int first = FirstColumnOf(e, pinned::BarText);
    EXPECT_GE(first, 4);
    // The text starts at 4, but a glyph may have blank columns on its left, so up to two more are
    // accepted.
    EXPECT_LE(first, 6);
}

TEST_F(ButtonPaint, VerticalMnemonicIsUnderlinedBeside)
{
    // The underline depends on this global switch, which is set back after drawing so that other
    // tests do not inherit it.
    qvtpGlobalData.ShowKeyboardCues = TRUE;
    std::unique_ptr<CQVTPToolbarButton> b(Make(-1, _T("&Edit"), TRUE));
    CFont vertical;
    // Angles are in tenths of a degree: 2700 is 270 degrees, which makes the text run from top to
    // bottom.
    vertical.CreateFont(-11, 0, 2700, 2700, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                        _T("Tahoma"));
    Canvas c(23, 60, kWhite);
    CFont* pOld = c.pdc()->SelectObject(&vertical);
    TEXTMETRIC tm;
    c.pdc()->GetTextMetrics(&tm);
    c.pdc()->SetBkMode(TRANSPARENT);
    // Called directly because Draw would select the horizontal font. The button has image -1, so
    // no strip is passed.
    b->DrawButton(c.pdc(), CRect(0, 0, 23, 60), NULL, FALSE, FALSE, FALSE, FALSE, TRUE);
    c.pdc()->SelectObject(pOld);
    qvtpGlobalData.ShowKeyboardCues = FALSE;
    // The line stands at the middle minus half the text height, in the text colour.
    const int x = 23 / 2 - tm.tmHeight / 2;
    // Counts text-coloured pixels down the single column x. With a text height of 13, for example,
    // x is 11 - 6 = 5.
    int n = 0;
    for (int y = 0; y < 60; y++)
        n += c.Color(x, y) == pinned::BarText;
    EXPECT_GE(n, 3);
}

class ButtonPaintVS2012 : public ButtonPaint
{
protected:
    void SetUp() override
    {
        ButtonPaint::SetUp();
        CQVTPVisualManager::DestroyInstance(FALSE);
        // The style is static and outlives the theme object, so it is chosen before the theme is
        // created and put back to 0 in TearDown.
        CQVTPVisualManagerVS2012::Style = 1;
        theme = new CQVTPVisualManagerVS2012;
    }
    void TearDown() override
    {
        CQVTPVisualManagerVS2012::Style = 0;
        ButtonPaint::TearDown();
    }
    CQVTPVisualManagerVS2012* theme = nullptr;
};

TEST_F(ButtonPaintVS2012, DisabledTextAndCheckedBorder)
{
    ASSERT_EQ(CQVTPVisualManager::GetInstance(), theme);
    std::unique_ptr<CQVTPToolbarButton> b(Make(-1, _T("Build"), TRUE));
    Canvas m(10, 10);
    const CSize size = Measure(m, *b, CSize(23, 22));
    const CRect rect(CPoint(0, 0), size);
    const DWORD kDark = 0xFF2D2D30;

    Canvas n(size.cx, size.cy, kDark);
    Draw(n, *b, rect);
    // Asked while the button still has its normal style, and kept for the disabled case below,
    // where this colour must be absent.
    const COLORREF normal = theme->GetToolbarButtonTextColor(b.get(), 0);
    EXPECT_TRUE(ColoursIn(n, rect).count(normal));

    b->m_nStyle = CQVTPToolbarButton::StyleDisabled;
    Canvas d(size.cx, size.cy, kDark);
    Draw(d, *b, rect);
    EXPECT_TRUE(ColoursIn(d, rect).count(theme->DisabledTextColor));
    EXPECT_FALSE(ColoursIn(d, rect).count(normal));

    // A checked button gets the soft accent frame.
    b->m_nStyle = CQVTPToolbarButton::StyleChecked;
    Canvas k(size.cx, size.cy, kDark);
    Draw(k, *b, rect);
    EXPECT_EQ(k.Color(0, 0), theme->SoftAccentColor);
    // Both corners share one colour here, unlike the light and dark pair of the base theme.
    EXPECT_EQ(k.Color(size.cx - 1, size.cy - 1), theme->SoftAccentColor);
}

// ---- the options button ------------------------------------------------------------------

#include "QVTPCustomizeButton.h"
#include "QVTPMenuGlyphs.h"

namespace
{
// Dark glyph pixels (the black glyph state) inside a rectangle.
int DarkPixels(const Canvas& c, CRect r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
        {
            const COLORREF p = c.Color(x, y);
            // A pixel counts as dark when all three channels are below 64, so border and
            // background shades above that are ignored.
            n += GetRValue(p) < 64 && GetGValue(p) < 64 && GetBValue(p) < 64;
        }
    return n;
}
} // namespace

TEST_F(ButtonPaint, OptionsButtonSize)
{
    Canvas m(10, 10);
    const CSize glyph = CQVTPMenuGlyphs::Size();
    const int margin = CQVTPVisualManager::GetInstance()->GetCustomizeButtonSize();
    CCustomizeButton chevron(100, _T("Customize..."));
    CQVTPToolBar bar;
    chevron.SetParentBar(&bar);
    EXPECT_EQ(chevron.GetToolBar(), &bar);
    // The glyph and its two margins set the size along the bar, and the default size sets the
    // other. On a vertical bar the roles swap.
    EXPECT_EQ(Measure(m, chevron, CSize(23, 22)), CSize(glyph.cx + 2 * margin, 22));
    EXPECT_EQ(Measure(m, chevron, CSize(23, 22), FALSE), CSize(23, glyph.cy + 2 * margin));
    // Large icons double the glyph but not the margins: a glyph 8 wide with margin 2 goes from 12
    // to 20. The switch is static, so it is turned off again below.
    CQVTPToolBar::SetLargeIcons(TRUE);
    EXPECT_EQ(Measure(m, chevron, CSize(23, 22)), CSize(2 * glyph.cx + 2 * margin, 22));
    CQVTPToolBar::SetLargeIcons(FALSE);
    chevron.m_bIsEmpty = TRUE;
    EXPECT_EQ(Measure(m, chevron, CSize(23, 22)), CSize(0, 0));

    // Copies keep the customize command, the text and the switches.
    chevron.m_bMenuRightAlign = FALSE;
    CCustomizeButton copy;
    copy.CopyFrom(chevron);
    EXPECT_EQ(copy.GetCustomizeCmdId(), 100);
    EXPECT_STREQ(copy.GetCustomizeText(), _T("Customize..."));
    EXPECT_TRUE(copy.m_bIsEmpty);
    EXPECT_FALSE(copy.m_bMenuRightAlign);
    // The extra size reads as 0 x 0 unless used.
    copy.SetExtraSize(3, 4);
    EXPECT_EQ(copy.GetExtraSize(), CSize(3, 4));
    copy.m_bIsExtraSize = FALSE;
    EXPECT_EQ(copy.GetExtraSize(), CSize(0, 0));
}

TEST_F(ButtonPaint, OptionsButtonGlyphs)
{
    const CSize glyph = CQVTPMenuGlyphs::Size();
    const int margin = CQVTPVisualManager::GetInstance()->GetCustomizeButtonSize();
    // This local hides the fixture's image strip inside the test; Draw still uses the member. It
    // is the height of the band at either end that holds one glyph.
    const int strip = 2 * margin + glyph.cy;
    const CRect rect(0, 0, glyph.cx + 2 * margin, 40);
    const CRect top(0, 0, rect.right, strip), bottom(0, rect.bottom - strip, rect.right, rect.bottom);

    CCustomizeButton withCommand(100, _T("Customize..."));
    Canvas a(rect.right, rect.bottom, kWhite);
    Draw(a, withCommand, rect);
    EXPECT_GT(DarkPixels(a, bottom), 0); // the customize arrow
    EXPECT_EQ(DarkPixels(a, top), 0);    // nothing hidden

    CCustomizeButton withHidden;
    CQVTPToolbarButton hidden(5, 0);
    withHidden.GetInvisibleButtons().AddTail(&hidden);
    Canvas b(rect.right, rect.bottom, kWhite);
    Draw(b, withHidden, rect);
    EXPECT_GT(DarkPixels(b, top), 0);    // the more-buttons sign
    EXPECT_EQ(DarkPixels(b, bottom), 0); // no customize command
    // The list holds a pointer to a local button that is destroyed before withHidden, so it is
    // emptied while the pointer is still valid.
    withHidden.GetInvisibleButtons().RemoveAll();

    // Pressed: the glyphs move one pixel right and down.
    Canvas c(rect.right, rect.bottom, kWhite);
    withCommand.m_nStyle = CQVTPToolbarButton::StylePressed;
    Draw(c, withCommand, rect);
    int firstRowA = -1, firstRowC = -1;
    for (int y = 0; y < rect.bottom && (firstRowA < 0 || firstRowC < 0); y++)
    {
        // Looks for the first row with dark pixels in each picture. The outermost columns are left
        // out so that the side borders of the pressed button cannot pass for a glyph.
        if (firstRowA < 0 && DarkPixels(a, CRect(1, y, rect.right - 1, y + 1)) > 0)
            firstRowA = y;
        if (firstRowC < 0 && DarkPixels(c, CRect(1, y, rect.right - 1, y + 1)) > 0)
            firstRowC = y;
    }
    EXPECT_EQ(firstRowC, firstRowA + 1);
}

TEST_F(ButtonPaint, CustomizeListRow)
{
    // The expected positions are fixed pixels for a 16 x 15 image, which hold only at a scale of
    // 1.
    if (qvtpGlobalData.GetImageScaleFactor() != 1.0)
        GTEST_SKIP() << "screen scaling on";
    // The row draws from the shared strip: image at (3, 3), text from 10 + image width on.
    HBITMAP hbm = MakeStrip();
    // This strip is shared between tests; the Reset in TearDown clears what is added here.
    CQVTPToolBarStatics& s = CQVTPToolBar::Statics();
    s.Images.SetImageSize(CSize(16, 15));
    ASSERT_GE(s.Images.AppendBitmap(hbm, TRUE), 0);
    DeleteObject(hbm);
    std::unique_ptr<CQVTPToolbarButton> b(Make(1, _T("Paste"), TRUE));
    Canvas c(120, 22, kWhite);
    CFont* pOld = c.pdc()->SelectObject(&font);
    const int nWidth = b->DrawInCustomizeList(c.pdc(), CRect(0, 0, 120, 22), FALSE);
    const int nText = c.pdc()->GetTextExtent(_T("Paste")).cx;
    c.pdc()->SelectObject(pOld);
    EXPECT_EQ(nWidth, 16 + 6 + nText);
    EXPECT_EQ(c.Color(3, 3), kBlue);
    EXPECT_EQ(c.Color(18, 17), kBlue);
    EXPECT_TRUE(b->m_bText); // restored after the row
    // Text that does not fit counts only as far as the row goes.
    Canvas narrow(40, 22, kWhite);
    pOld = narrow.pdc()->SelectObject(&font);
    // The text starts at 10 + 16 = 26, which leaves 14 pixels in a row 40 wide. The result is
    // therefore at most 22 + 14 = 36.
    EXPECT_EQ(b->DrawInCustomizeList(narrow.pdc(), CRect(0, 0, 40, 22), FALSE), 22 + std::min(nText, 40 - 26));
    narrow.pdc()->SelectObject(pOld);
}
