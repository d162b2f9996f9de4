// Typed records in tagged text: golden texts, round trips and malformed values.
#include <gtest/gtest.h>

#include "QVTPControlRenderer.h"
#include "QVTPDrawManager.h"
#include "QVTPGraphicsResources.h"
#include "QVTPGridColors.h"
#include "QVTPTagManager.h"
#include "QVTPTooltipSettings.h"

namespace {

// Switches line breaks and indents off for a scope, so the expected texts can be written in one
// piece. The flag is static and shared by all tests; the destructor puts it back even when a fatal
// assertion leaves the test early.
struct FormatOff
{
    FormatOff() : saved(CQVTPTagManager::s_bFormatOutput) { CQVTPTagManager::s_bFormatOutput = FALSE; }
    ~FormatOff() { CQVTPTagManager::s_bFormatOutput = saved; }
    BOOL saved;
};

// Sets the static pair of colours that makes the colour readers shift what they read. The end of
// the scope writes -1, meaning no shift, and not the earlier values, so two of these must not be
// nested.
struct ThemeShift
{
    ThemeShift(COLORREF base, COLORREF target)
    {
        CQVTPTagManager::s_clrRecolorBase = base;
        CQVTPTagManager::s_clrRecolorTarget = target;
    }
    ~ThemeShift() { CQVTPTagManager::s_clrRecolorBase = CQVTPTagManager::s_clrRecolorTarget = (COLORREF)-1; }
};

} // namespace

TEST(TaggedRecords, PointsSizesAndRectangles)
{
    CPoint pt;
    // Named elements are found by their tags, so Y may come before X.
    EXPECT_TRUE(CQVTPTagManager::PointFromText(_T("<Y>2</Y><X>1</X>"), pt));
    EXPECT_EQ(pt, CPoint(1, 2));
    EXPECT_TRUE(CQVTPTagManager::PointFromText(_T("3, -4"), pt));
    EXPECT_EQ(pt, CPoint(3, -4));
    // The list form needs exactly two numbers. Both refusals, one number and three, leave the
    // point read before them in place.
    EXPECT_FALSE(CQVTPTagManager::PointFromText(_T("5"), pt));
    EXPECT_FALSE(CQVTPTagManager::PointFromText(_T("1, 2, 3"), pt));
    EXPECT_EQ(pt, CPoint(3, -4));

    CSize size;
    EXPECT_TRUE(CQVTPTagManager::SizeFromText(_T("<WIDTH>16</WIDTH><HEIGHT>15</HEIGHT>"), size));
    EXPECT_EQ(size, CSize(16, 15));
    CQVTPSize sizeF;
    EXPECT_TRUE(CQVTPTagManager::SizeFFromText(_T("1.5, 2.25"), sizeF));
    EXPECT_EQ(sizeF, CQVTPSize(1.5, 2.25));

    // The first row gives a size and not a far corner: right is 10 + 30 = 40 and bottom is 20 + 40
    // = 60. An OFFSET without a SIZE does not make a rectangle.
    struct Case { LPCTSTR text; BOOL ok; CRect rect; } cases[] = {
        {_T("<OFFSET>10, 20</OFFSET><SIZE>30, 40</SIZE>"), TRUE, CRect(10, 20, 40, 60)},
        {_T("<LEFTTOP>1, 2</LEFTTOP><RIGHTBOTTOM>3, 4</RIGHTBOTTOM>"), TRUE, CRect(1, 2, 3, 4)},
        {_T("<LEFT>1</LEFT><TOP>2</TOP><RIGHT>3</RIGHT><BOTTOM>4</BOTTOM>"), TRUE, CRect(1, 2, 3, 4)},
        {_T("5, 6, 7, 8"), TRUE, CRect(5, 6, 7, 8)},
        // A list is trimmed around each item and empty items drop out; a number stops at the
        // first character that is not one of its own.
        {_T(" \t5 ,6,  7 ,8\r\n"), TRUE, CRect(5, 6, 7, 8)},
        {_T("5, , 6, 7,, 8,"), TRUE, CRect(5, 6, 7, 8)},
        {_T("5x, 6 6, +7, -8"), TRUE, CRect(5, 6, 7, -8)},
        {_T("<OFFSET>1, 2</OFFSET>"), FALSE, CRect()},
        {_T("1, 2, 3"), FALSE, CRect()},
        {_T("1, 2, 3, 4, 5"), FALSE, CRect()},
    };
    for (const Case& c : cases)
    {
        // Starts from values that no row of the table produces, so a refused text that still wrote
        // part of the rectangle would be noticed.
        CRect rect(-1, -1, -1, -1);
        EXPECT_EQ(CQVTPTagManager::RectFromText(c.text, rect), c.ok) << c.text;
        EXPECT_EQ(rect, c.ok ? c.rect : CRect(-1, -1, -1, -1)) << c.text;
    }

    CQVTPTagManager tm(_T("<R>1, 2, 3, 4</R><S>7, 8</S>"));
    CRect r;
    EXPECT_TRUE(tm.GetRectElement(_T("R"), r));
    EXPECT_TRUE(tm.GetSizeElement(_T("S"), size));
    // Reading an element takes it out of the manager's text, so the second request for S finds
    // nothing.
    EXPECT_FALSE(tm.GetSizeElement(_T("S"), size));
}

TEST(TaggedRecords, ColourReferences)
{
    // A single number is the colour value itself, so 255 is pure red, as red is the lowest byte. A
    // fourth component goes into the top byte: 4 gives 0x04000000 and 128 gives 0x80000000. With
    // three components that byte stays 0.
    struct Case { LPCTSTR text; BOOL ok; COLORREF clr; } cases[] = {
        {_T("255, 0, 0"), TRUE, RGB(255, 0, 0)},
        {_T("255"), TRUE, 255},
        {_T("<B>3</B><A>4</A><G>2</G><R>1</R>"), TRUE, RGB(1, 2, 3) | 0x04000000},
        {_T("1, 2, 3, 128"), TRUE, RGB(1, 2, 3) | 0x80000000},
        {_T("<R>abc</R><G>0</G><B>0</B>"), TRUE, 0},
        {_T("1, 2"), FALSE, 0},
        {_T(""), FALSE, 0},
        {_T(" 12 "), TRUE, 12},
        // Commas and nothing else: the text is one value, read as no number.
        {_T(" , , "), TRUE, 0},
        {_T("1, 2, 3, 4, 5"), FALSE, 0},
    };
    for (const Case& c : cases)
    {
        // A marker that is not among the expected results, so the check below can tell an
        // untouched colour from one that was set to 0.
        COLORREF clr = 0xABCDEF;
        EXPECT_EQ(CQVTPTagManager::ColorFromText(c.text, clr), c.ok) << c.text;
        EXPECT_EQ(clr, c.ok ? c.clr : 0xABCDEF) << c.text;
    }

    CQVTPColor g;
    // Components above 255 are held at 255, so 300 becomes 1.0, and a missing fourth component
    // means fully opaque. In the next text 51 / 255 gives 0.2.
    EXPECT_TRUE(CQVTPTagManager::GraphicsColorFromText(_T("300, 0, 0"), g));
    EXPECT_EQ(g, CQVTPColor(1.0, 0.0, 0.0, 1.0));
    EXPECT_TRUE(CQVTPTagManager::GraphicsColorFromText(_T("0, 51, 255, 0"), g));
    EXPECT_EQ(g, CQVTPColor(0.0, 0.2, 1.0, 0.0));
    EXPECT_FALSE(CQVTPTagManager::GraphicsColorFromText(_T("1, 2"), g));
    // The fourth number is written only when the colour is not opaque. 0.2 * 255 is 51, and an
    // alpha of 0.5 gives 127.5, which is rounded up to 128.
    EXPECT_STREQ(CQVTPTagManager::ColorToText(CQVTPColor(1.0, 0.0, 0.2, 1.0)), _T("255, 0, 51"));
    EXPECT_STREQ(CQVTPTagManager::ColorToText(CQVTPColor(1.0, 0.0, 0.0, 0.5)), _T("255, 0, 0, 128"));
}

TEST(TaggedRecords, ThemeColourShift)
{
    // Base blue to target green: hue difference -1/3, same saturation and lightness.
    const COLORREF base = RGB(0, 0, 255), target = RGB(0, 255, 0);
    COLORREF clr;
    {
        ThemeShift shift(base, target);
        // The hue of blue is 2/3; the shift of -1/3 brings it to 1/3, which is green. It is
        // compared with a tolerance because whole-number components cannot hold a hue exactly.
        ASSERT_TRUE(CQVTPTagManager::ColorFromText(_T("0, 0, 200"), clr));
        double h, s, l;
        CQVTPDrawManager::RgbToHls(clr, &h, &s, &l);
        EXPECT_NEAR(h, 1.0 / 3.0, 0.01);
        ASSERT_TRUE(CQVTPTagManager::ColorFromText(_T("255, 0, 0"), clr)); // hue far from the base
        EXPECT_EQ(clr, RGB(255, 0, 0));
        ASSERT_TRUE(CQVTPTagManager::ColorFromText(_T("0, 0, 200, 255"), clr)); // four values: no shift
        EXPECT_EQ(clr, RGB(0, 0, 200) | 0xFF000000);
    }
    // Lightness moves only while the target's hue is 0.5 or less.
    EXPECT_EQ(CQVTPTagManager::RecolorByTheme(RGB(0, 0, 255), RGB(0, 0, 255), RGB(0, 0, 128)), RGB(0, 0, 255));
    // Red has hue 0, so here the lightness follows too: a colour equal to the base comes out as
    // the darker target. In the line above, blue has hue 2/3 and keeps its lightness.
    EXPECT_EQ(CQVTPTagManager::RecolorByTheme(RGB(255, 0, 0), RGB(255, 0, 0), RGB(128, 0, 0)), RGB(128, 0, 0));
    // A base of -1 switches recolouring off, whatever the target says.
    EXPECT_EQ(CQVTPTagManager::RecolorByTheme(RGB(1, 2, 3), (COLORREF)-1, RGB(0, 0, 0)), RGB(1, 2, 3));
}

TEST(TaggedRecords, BrushGoldenRoundTrip)
{
    FormatOff off;
    CQVTPBrush gradient;
    // The arguments after the two colours are the gradient type and the opacity, which the text
    // shows as TYPE 3 and OPACITY 128.
    gradient.SetColors(CQVTPColor(1.0, 0.0, 0.0, 1.0), CQVTPColor(0.0, 0.0, 1.0, 0.5), 3, 0.5);
    const CString text = CQVTPTagManager::BrushToText(gradient);
    EXPECT_STREQ(text, _T("<TYPE>3</TYPE><COLORS><COLOR>255, 0, 0</COLOR><COLOR>0, 0, 255, 128</COLOR></COLORS>")
                       _T("<OPACITY>128</OPACITY>"));
    CQVTPBrush back;
    EXPECT_TRUE(CQVTPTagManager::BrushFromText(text, back));
    EXPECT_EQ(back.GetGradientType(), 3);
    EXPECT_EQ(back.GetColor(), CQVTPColor(1.0, 0.0, 0.0, 1.0));
    // Writing rounds 0.5 to 128 of 255, so what returns is about 0.502 and not 0.5. Saving loses a
    // little precision, and the check compares with the rounded value.
    EXPECT_NEAR(back.GetGradientColor().a, 128 / 255.0, 1e-12);
    EXPECT_NEAR(back.GetOpacity(), 128 / 255.0, 1e-12);

    CQVTPBrush textured(CQVTPColor(0.0, 1.0, 0.0, 1.0));
    CQVTPImage image;
    // The ampersand is a markup character: it must be written as &amp; and turned back on reading,
    // or the path would not survive.
    image.SetPath(_T("a&b.png"));
    textured.SetTextureImage(image, textured.GetColor(), TRUE);
    const CString text2 = CQVTPTagManager::BrushToText(textured);
    EXPECT_STREQ(text2, _T("<COLOR>0, 255, 0</COLOR><TEXTURE><PATH>a&amp;b.png</PATH>")
                        _T("<WATERMARK>TRUE</WATERMARK></TEXTURE>"));
    CQVTPBrush back2;
    EXPECT_TRUE(CQVTPTagManager::BrushFromText(text2, back2));
    EXPECT_STREQ(back2.GetImage().GetPath(), _T("a&b.png"));
    EXPECT_TRUE(back2.IsWatermarkImage());

    // A type beyond the last is the last; without COLORS the colours stay.
    CQVTPBrush keep;
    // The brush is filled beforehand to show that reading changes only what the text mentions.
    keep.SetColors(CQVTPColor(0.5, 0.5, 0.5, 1.0), CQVTPColor(), 1);
    EXPECT_TRUE(CQVTPTagManager::BrushFromText(_T("<TYPE>25</TYPE>"), keep));
    EXPECT_EQ(keep.GetColor(), CQVTPColor(0.5, 0.5, 0.5, 1.0));
    CString block;
    CQVTPTagManager::PutBrushElement(block, _T("BRUSH"), CQVTPBrush());
    EXPECT_STREQ(block, _T(""));
}

TEST(TaggedRecords, ImageGoldenRoundTrip)
{
    FormatOff off;
    CQVTPImage image(120, _T("PNG"));
    image.SetMapTo3DColors(TRUE);
    // Making the image lighter by 0.5 is stored as a ratio of 1 + 0.5, hence the 1.500000 in the
    // text.
    image.MakeLighter(0.5);
    image.SetColorTheme(CQVTPColor(0.0, 0.0, 1.0, 1.0));
    image.Resize(CQVTPSize(16, 8));
    const CString text = CQVTPTagManager::ImageToText(image);
    EXPECT_STREQ(text, _T("<RESOURCE_ID>120</RESOURCE_ID><RESOURCE_TYPE>PNG</RESOURCE_TYPE><MAPTO3D>TRUE</MAPTO3D>")
                       _T("<LIGHT_RATIO>1.500000</LIGHT_RATIO><COLOR_THEME>0, 0, 255</COLOR_THEME>")
                       _T("<SIZE_DEST>16.000000, 8.000000</SIZE_DEST>"));
    CQVTPImage back;
    EXPECT_TRUE(CQVTPTagManager::ImageFromText(text, back));
    // Compares whole images, so a property that was written but not read back would be caught here
    // even without a check of its own.
    EXPECT_TRUE(back == image);
    // Defaults are left out; neither id nor path fails.
    EXPECT_STREQ(CQVTPTagManager::ImageToText(CQVTPImage(7)), _T("<RESOURCE_ID>7</RESOURCE_ID>"));
    CQVTPImage untouched(3);
    // The text is refused before any of it is applied: the MAPTO3D it contains must not reach the
    // image.
    EXPECT_FALSE(CQVTPTagManager::ImageFromText(_T("<MAPTO3D>TRUE</MAPTO3D>"), untouched));
    EXPECT_FALSE(untouched.IsMapTo3DColors());
}

// A family or locale holding a line break, a tab or markup characters: written inside a
// description's nested blocks with formatting on, read back, written again. The second save
// equals the first and the value reads back unchanged.
TEST(TaggedRecords, TextFormatFreeTextSurvivesSaves)
{
    const BOOL bSaved = CQVTPTagManager::s_bFormatOutput;
    // With formatting on, the writer adds its own line breaks and tabs between elements. Those
    // inside a value have to be written as codes, or they could not be told from the layout.
    CQVTPTagManager::s_bFormatOutput = TRUE;
    // The right-hand columns are the exact texts expected between the tags. The pair \r\n is
    // written with the line feed's code first, &#0A;&#0D;, and must still return as \r\n. The
    // longer rows carry what looks like tags, which must stay plain text.
    const struct
    {
        LPCTSTR family, locale;
        LPCTSTR familyWritten, localeWritten;
    } cases[] = {
        {_T("MS Sans\r\nSerif"), _T("en-US"), _T("MS Sans&#0A;&#0D;Serif"), _T("en-US")},
        {_T("A<B>"), _T("de-DE"), _T("A&lt;B&gt;"), _T("de-DE")},
        {_T("A&B"), _T("en-US"), _T("A&amp;B"), _T("en-US")},
        {_T("Tab\tFont"), _T("fr-FR"), _T("Tab&#09;Font"), _T("fr-FR")},
        {_T("MS Sans STLINE>\r\n\t\t\t\t<Ierif"), _T("en-US"),
         _T("MS Sans STLINE&gt;&#0A;&#0D;&#09;&#09;&#09;&#09;&lt;Ierif"), _T("en-US")},
        {_T("Arial"), _T("en-US>\r\n<COLOR>0</COLOR>\r\n</L"), _T("Arial"),
         _T("en-US&gt;&#0A;&#0D;&lt;COLOR&gt;0&lt;/COLOR&gt;&#0A;&#0D;&lt;/L")},
    };
    // Nests the format two blocks deep, which gives its elements several tabs of indent. Both
    // blocks are closed explicitly, the inner one first, so all end tags are in the text when it
    // is returned.
    auto save = [](const CQVTPTextFormat& format) {
        CString doc;
        CQVTPTagManager::CBlock outer(doc, _T("ELEMENTS"));
        CQVTPTagManager::CBlock element(doc, _T("ELEMENT"));
        CQVTPTagManager::PutTextFormatElement(doc, _T("TEXTFORMAT"), format);
        element.Close();
        outer.Close();
        return doc;
    };
    // Undoes the nesting of save step by step: each level's content goes to a manager of its own,
    // because an element is looked for at the level the manager was given.
    auto load = [](const CString& doc, CQVTPTextFormat& format) {
        CQVTPTagManager tm(doc);
        CString elements, element;
        if (!tm.GetStringElement(_T("ELEMENTS"), elements))
            return false;
        CQVTPTagManager tmElements(elements);
        if (!tmElements.GetStringElement(_T("ELEMENT"), element))
            return false;
        CQVTPTagManager tmElement(element);
        // The comparison turns BOOL into bool. All return statements of a lambda without a
        // declared return type must have the same type, and the others return false.
        return tmElement.GetTextFormatElement(_T("TEXTFORMAT"), format) != FALSE;
    };
    for (const auto& c : cases)
    {
        const CString first = save(CQVTPTextFormat(c.family, 11.0f, 700, 0, c.locale));
        EXPECT_GE(first.Find(CString(_T("<FAMILY>")) + c.familyWritten + _T("</FAMILY>")), 0) << first.GetString();
        EXPECT_GE(first.Find(CString(_T("<LOCALE>")) + c.localeWritten + _T("</LOCALE>")), 0) << first.GetString();
        CQVTPTextFormat back;
        ASSERT_TRUE(load(first, back)) << first.GetString();
        EXPECT_STREQ(back.m_strFamily, c.family);
        EXPECT_STREQ(back.GetFontLocale(), c.locale);
        // Values that gained or lost an escape with each save would still read plausibly once;
        // comparing the second text with the first exposes that.
        EXPECT_STREQ(save(back), first);
    }
    CQVTPTagManager::s_bFormatOutput = bSaved;
}

TEST(TaggedRecords, StrokeStyleAndTextFormat)
{
    FormatOff off;
    CQVTPStrokeStyle style;
    EXPECT_TRUE(CQVTPTagManager::StrokeStyleFromText(_T(""), style));
    EXPECT_TRUE(style.IsDefault());
    EXPECT_STREQ(CQVTPTagManager::StrokeStyleToText(style), _T(""));
    // The third argument, 0, has no element in the expected text, while the six others do: only
    // what differs from the default is written.
    const CQVTPStrokeStyle dashed(1, 2, 0, 1, 4.0f, 3, 0.5f);
    const CString text = CQVTPTagManager::StrokeStyleToText(dashed);
    EXPECT_STREQ(text, _T("<STARTCAP>1</STARTCAP><ENDCAP>2</ENDCAP><LINEJOIN>1</LINEJOIN>")
                       _T("<MITERLIMIT>4.000000</MITERLIMIT><DASHSTYLE>3</DASHSTYLE><DASHOFFSET>0.500000</DASHOFFSET>"));
    EXPECT_TRUE(CQVTPTagManager::StrokeStyleFromText(text, style));
    // The style was read into before, so equality also shows that nothing of its earlier state
    // remains.
    EXPECT_TRUE(style == dashed);

    CQVTPTextFormat format(_T("Segoe UI"), 12.0f, 700, 1, _T("zh-CN"));
    format.m_nTextAlignment = 2;
    format.SetUnderline(TRUE);
    format.m_dblDrawingAngle = 90.0;
    const CString text2 = CQVTPTagManager::TextFormatToText(format);
    // Text alignment 2 is written as ALIGN_HORZ and the drawing angle as ANGLE; the properties
    // left at their defaults do not appear.
    EXPECT_STREQ(text2, _T("<FAMILY>Segoe UI</FAMILY><SIZE>12.000000</SIZE><WEIGHT>700</WEIGHT><STYLE>1</STYLE>")
                        _T("<LOCALE>zh-CN</LOCALE><ALIGN_HORZ>2</ALIGN_HORZ><UNDERLINE>TRUE</UNDERLINE>")
                        _T("<ANGLE>90.000000</ANGLE>"));
    CQVTPTextFormat back;
    EXPECT_TRUE(CQVTPTagManager::TextFormatFromText(text2, back));
    EXPECT_TRUE(back == format);
    // Numbers out of range are pulled to the nearest limit and not refused: weight 50 becomes 100
    // and style 7 becomes 2, and further down a weight of 1000 becomes 900.
    EXPECT_TRUE(CQVTPTagManager::TextFormatFromText(_T("<FAMILY>A</FAMILY><SIZE>9</SIZE><WEIGHT>50</WEIGHT><STYLE>7</STYLE>"), back));
    EXPECT_EQ(back.m_nWeight, 100);
    EXPECT_EQ(back.m_nStyle, 2);
    EXPECT_TRUE(CQVTPTagManager::TextFormatFromText(_T("<FAMILY>A</FAMILY><SIZE>9</SIZE><WEIGHT>1000</WEIGHT>"), back));
    EXPECT_EQ(back.m_nWeight, 900);
    // Family and size are both required; either one alone is refused.
    EXPECT_FALSE(CQVTPTagManager::TextFormatFromText(_T("<FAMILY>A</FAMILY>"), back));
    EXPECT_FALSE(CQVTPTagManager::TextFormatFromText(_T("<SIZE>9</SIZE>"), back));
    // A family or locale longer than any font or locale name is damage (a family of a
    // megabyte once cost seconds to lay out): 31 and 84 characters are the longest taken.
    const struct
    {
        // The Windows limits LF_FACESIZE, 32, and LOCALE_NAME_MAX_LENGTH, 85, include the
        // terminator, so 31 and 84 characters are the last that fit. Each refused row goes over
        // one limit by one character.
        int nFamily, nLocale;
        bool bTaken;
    } names[] = {{31, 84, true}, {32, 0, false}, {1, 85, false}};
    for (const auto& n : names)
    {
        CString strText = _T("<FAMILY>") + CString(_T('F'), n.nFamily) + _T("</FAMILY><SIZE>9</SIZE>");
        // A length of 0 leaves the LOCALE element out altogether, so that the row tests the family
        // alone.
        if (n.nLocale > 0)
            strText += _T("<LOCALE>") + CString(_T('l'), n.nLocale) + _T("</LOCALE>");
        EXPECT_EQ(CQVTPTagManager::TextFormatFromText(strText, back) != FALSE, n.bTaken) << n.nFamily << " " << n.nLocale;
    }

    // Sizes up to 1638 either way are kept; a larger one is damage and leaves the value as it
    // was (-11144 came from a damaged description whose text then took seconds to draw).
    const struct
    {
        // The texts are chosen for the steps of the conversion: 1638.5 is just past the limit,
        // 1e308 fits a double but not a float, and -1e999 is beyond a double as well. The limit
        // has to hold for the number as parsed, before it is narrowed.
        LPCTSTR lpszSize;
        bool bTaken;
        float fSize;
    } sizes[] = {
        {_T("1638"), true, 1638.0f},      {_T("-1638"), true, -1638.0f}, {_T("0.5"), true, 0.5f},
        {_T("1638.5"), false, 0},         {_T("-11144"), false, 0},      {_T("1e308"), false, 0},
        {_T("-1e999"), false, 0},
    };
    for (const auto& c : sizes)
    {
        // Family and size both start from values of their own, so a refused size that had already
        // let the new family through would be caught.
        CQVTPTextFormat kept(_T("Kept"), 7.0f);
        const CString strText = CString(_T("<FAMILY>A</FAMILY><SIZE>")) + c.lpszSize + _T("</SIZE>");
        EXPECT_EQ(CQVTPTagManager::TextFormatFromText(strText, kept) != FALSE, c.bTaken) << c.lpszSize;
        EXPECT_EQ(kept.m_fSize, c.bTaken ? c.fSize : 7.0f) << c.lpszSize;
        EXPECT_STREQ(kept.m_strFamily, c.bTaken ? _T("A") : _T("Kept")) << c.lpszSize;
    }
}

TEST(TaggedRecords, RendererParametersTooltipAndGridColours)
{
    CQVTPControlRendererParams params(_T("IDB_BUTTON"));
    EXPECT_TRUE(CQVTPTagManager::ControlRendererParamsFromText(
        _T("<SIZE>20, 10</SIZE><CORNERS>2, 2, 2, 2</CORNERS><TRANSPARENT>255, 0, 255</TRANSPARENT>")
        _T("<PREMLTCHECK>FALSE</PREMLTCHECK>"),
        params));
    // A SIZE in place of a rectangle puts the image at the origin: 20, 10 becomes 0, 0, 20, 10.
    EXPECT_EQ(params.m_rectImage, CRect(0, 0, 20, 10));
    EXPECT_EQ(params.m_rectCorners, CRect(2, 2, 2, 2));
    EXPECT_EQ(params.m_clrTransparent, RGB(255, 0, 255));
    EXPECT_FALSE(params.m_bPreMultiplyCheck);
    // The text says nothing about the resource, so the name given on construction has to outlive
    // the reading.
    EXPECT_STREQ(params.GetResourceName(), _T("IDB_BUTTON"));
    CQVTPControlRendererParams unchanged(_T("X"));
    // Without an image rectangle the parameters are refused as a whole; the corners that were
    // present are not taken over.
    EXPECT_FALSE(CQVTPTagManager::ControlRendererParamsFromText(_T("<CORNERS>1, 1, 1, 1</CORNERS>"), unchanged));
    EXPECT_TRUE(unchanged.m_rectCorners.IsRectNull());

    CQVTPTooltipSettings tip;
    // Set to something other than the default on purpose, as the reader starts from fresh settings
    // and not from the ones passed in.
    tip.m_nMaxDescrWidth = 5;
    EXPECT_TRUE(CQVTPTagManager::TooltipSettingsFromText(
        _T("<BALLON>TRUE</BALLON><COLOR_FILL>1, 2, 3</COLOR_FILL><GRADIENT_ANGLE>45</GRADIENT_ANGLE>"), tip));
    EXPECT_TRUE(tip.m_bBalloonTooltip);
    EXPECT_EQ(tip.m_clrFill, RGB(1, 2, 3));
    EXPECT_EQ(tip.m_nGradientAngle, 45);
    EXPECT_EQ(tip.m_nMaxDescrWidth, 200); // missing elements give the defaults
    EXPECT_TRUE(tip.m_bDrawIcon);

    CQVTPGridColors grid;
    // COLOR_TEXT occurs twice, at the top level and inside EVEN_COLORS. The reader must keep them
    // apart: 9, 9, 9 for the grid and 2, 2, 2 for the even rows.
    EXPECT_TRUE(CQVTPTagManager::GridColorsFromText(
        _T("<COLOR_TEXT>9, 9, 9</COLOR_TEXT><EVEN_COLORS><COLOR_FILL>1, 1, 1</COLOR_FILL><COLOR_TEXT>2, 2, 2</COLOR_TEXT>")
        _T("<GRADIENT_ANGLE>0</GRADIENT_ANGLE></EVEN_COLORS>"),
        grid));
    EXPECT_EQ(grid.m_clrText, RGB(9, 9, 9));
    EXPECT_EQ(grid.m_EvenColors.m_clrBackground, RGB(1, 1, 1));
    EXPECT_EQ(grid.m_EvenColors.m_clrText, RGB(2, 2, 2));
    // An angle of 0 that is written must count as given. The odd rows have no block in the text
    // and show the default of 90.
    EXPECT_EQ(grid.m_EvenColors.m_nGradientAngle, 0);
    EXPECT_EQ(grid.m_OddColors.m_nGradientAngle, 90);
    EXPECT_EQ(grid.m_clrHeader, (COLORREF)-1);
}

TEST(TaggedRecords, DocumentRoundTripWithFormatting)
{
    // A description as the visual containers write it, read back element by element.
    CString doc;
    // The last argument of the Put functions is the default value. The line break inside the name
    // is written as codes, so it cannot be mistaken for the breaks between elements.
    CQVTPTagManager::AppendElement(doc, CQVTPTagManager::PutTextElement(_T("NAME"), _T("Gauge\r\n1"), CString()));
    CQVTPTagManager::AppendElement(doc, CQVTPTagManager::PutRectElement(_T("RECT"), CRect(1, 2, 3, 4), CRect()));
    CQVTPTagManager::PutBrushElement(doc, _T("FILL"), CQVTPBrush(CQVTPColor(0.0, 0.0, 1.0, 1.0)));
    CQVTPTagManager::PutTextFormatElement(doc, _T("FONT"), CQVTPTextFormat(_T("Tahoma"), 8.0f));
    // A default stroke adds nothing at all, not even a line break after the font block, and is
    // therefore not found when read back below.
    CQVTPTagManager::PutStrokeStyleElement(doc, _T("STROKE"), CQVTPStrokeStyle());
    // This layout needs formatting switched on, and the test does not set the flag itself: it
    // relies on the tests before it having restored it.
    EXPECT_STREQ(doc, _T("<NAME>Gauge&#0A;&#0D;1</NAME>\r\n<RECT>1, 2, 3, 4</RECT>\r\n")
                      _T("<FILL>\r\n\t<COLOR>0, 0, 255</COLOR>\r\n</FILL>\r\n")
                      _T("<FONT>\r\n\t<FAMILY>Tahoma</FAMILY>\r\n\t<SIZE>8.000000</SIZE>\r\n\t<WEIGHT>400</WEIGHT>\r\n</FONT>"));
    CQVTPTagManager tm(doc);
    CString name;
    CRect rect;
    CQVTPBrush brush;
    CQVTPTextFormat font;
    EXPECT_TRUE(tm.GetTextElement(_T("NAME"), name));
    EXPECT_STREQ(name, _T("Gauge\r\n1"));
    EXPECT_TRUE(tm.GetRectElement(_T("RECT"), rect));
    EXPECT_TRUE(tm.GetBrushElement(_T("FILL"), brush));
    EXPECT_EQ(brush.GetColor(), CQVTPColor(0.0, 0.0, 1.0, 1.0));
    EXPECT_TRUE(tm.GetTextFormatElement(_T("FONT"), font));
    EXPECT_STREQ(font.m_strFamily, _T("Tahoma"));
    CQVTPStrokeStyle stroke;
    EXPECT_FALSE(tm.GetStrokeStyleElement(_T("STROKE"), stroke));
}

namespace {

// The 0x00RRGGBB (24-bit) or 0xAARRGGBB (32-bit) value of a pixel of a DIB section.
DWORD StripPixel(const CQVTPToolBarImages& strip, int x, int y)
{
    // The image well must be a DIB section, since the pixels are read straight from its memory; a
    // strip without a bitmap must not be passed in.
    DIBSECTION ds = {};
    GetObject(strip.GetImageWell(), sizeof(ds), &ds);
    const int bytes = ds.dsBm.bmBitsPixel / 8;
    // Rows of a DIB are padded to whole 32-bit units. For 32 pixels of 24 bits: (768 + 31) / 32 =
    // 24 units, so 96 bytes.
    const int pitch = ((ds.dsBm.bmWidth * ds.dsBm.bmBitsPixel + 31) / 32) * 4;
    DWORD v = 0;
    // The rows are stored from the bottom up. Pixel (16, 5) of a 16-row, 24-bit strip is in stored
    // row 10, at 10 * 96 + 16 * 3 = byte 1008. Blue comes first in memory, so blue reads as
    // 0x0000FF, the reverse of a COLORREF; with three bytes copied the top byte stays 0.
    memcpy(&v, (const BYTE*)ds.dsBm.bmBits + (ds.dsBm.bmHeight - 1 - y) * pitch + x * bytes, bytes);
    return v;
}

// The direction is a static setting for all strips. The destructor sets it to FALSE, so later
// tests load their strips unmirrored again.
struct RightToLeftStrips
{
    RightToLeftStrips() { CQVTPToolBarImages::SetRightToLeft(TRUE); }
    ~RightToLeftStrips() { CQVTPToolBarImages::SetRightToLeft(FALSE); }
};

} // namespace

// TEST_ASYM (24 bits) and TEST_ASYM32 (PNG): two 16 x 16 yellow images whose left
// columns are blue and red.
TEST(TaggedRecords, ImageStripsReadFromText)
{
    CQVTPTagManager tm(_T("<IMAGES><SIZE>16, 16</SIZE><TRANSPARENT>255, 255, 0</TRANSPARENT></IMAGES>")
                       _T("<WHOLE><SIZE>0, 0</SIZE></WHOLE><KEPT><MAPTO3D>FALSE</MAPTO3D></KEPT>"));
    CQVTPToolBarImages strip;
    strip.SetTransparentColor(RGB(1, 2, 3)); // cleared by the reader
    ASSERT_TRUE(tm.GetToolBarImagesElement(_T("IMAGES"), strip, _T("TEST_ASYM")));
    EXPECT_EQ(strip.GetImageSize(), CSize(16, 16));
    // The text gives only the size of one image. The count follows from the bitmap: 32 pixels of
    // width at 16 each make two.
    EXPECT_EQ(strip.GetCount(), 2);
    EXPECT_EQ(strip.GetTransparentColor(), RGB(255, 255, 0));
    EXPECT_EQ(StripPixel(strip, 0, 5), 0x0000FFu);
    // Column 16 is the left edge of the second image, which is red there.
    EXPECT_EQ(StripPixel(strip, 16, 5), 0xFF0000u);

    // A size of 0 by 0 makes the whole bitmap one image; without a size the strip's
    // own size stays; a strip without transparent colour keeps none.
    CQVTPToolBarImages whole;
    ASSERT_TRUE(tm.GetToolBarImagesElement(_T("WHOLE"), whole, _T("TEST_ASYM")));
    EXPECT_EQ(whole.GetImageSize(), CSize(32, 16));
    EXPECT_EQ(whole.GetCount(), 1);
    EXPECT_EQ(whole.GetTransparentColor(), (COLORREF)-1);
    CQVTPToolBarImages kept;
    // Differs from the bitmap's natural 16 x 16 division, so a size overwritten by the reader
    // would show: 32 / 8 gives four images.
    kept.SetImageSize(CSize(8, 16));
    ASSERT_TRUE(tm.GetToolBarImagesElement(_T("KEPT"), kept, _T("TEST_ASYM")));
    EXPECT_EQ(kept.GetImageSize(), CSize(8, 16));
    EXPECT_EQ(kept.GetCount(), 4);
    // A missing resource still answers TRUE, with an empty strip.
    CQVTPToolBarImages none;
    EXPECT_TRUE(CQVTPTagManager::ToolBarImagesFromText(_T("<SIZE>16, 16</SIZE>"), none, _T("NO_SUCH_STRIP")));
    EXPECT_EQ(none.GetImageWell(), nullptr);
    EXPECT_EQ(none.GetCount(), 0);

    // The theme's colour shift: blue moves to red, yellow (hue 0.5 away) stays.
    {
        // The inner scope ends the shift before the strips below are loaded, which expect plain
        // blue and yellow.
        ThemeShift shift(RGB(0, 0, 255), RGB(255, 0, 0));
        CQVTPToolBarImages shifted;
        ASSERT_TRUE(CQVTPTagManager::ToolBarImagesFromText(_T("<SIZE>16, 16</SIZE>"), shifted, _T("TEST_ASYM")));
        EXPECT_EQ(StripPixel(shifted, 0, 5), 0xFF0000u);
        EXPECT_EQ(StripPixel(shifted, 1, 5), 0xFFFF00u);
    }

    // Right to left: a 32-bit strip without transparent colour is mirrored image by
    // image; a 24-bit one, or one with a transparent colour, is not.
    RightToLeftStrips rtl;
    // The last column of the table tells where the first image's blue edge must be: 15 when
    // mirrored, 0 when not. Mirroring the strip as a whole would swap the images and put the
    // second one's red edge at column 15, so blue there proves that each image was turned by
    // itself.
    struct Case { LPCTSTR text; LPCTSTR resource; int blueAt; } cases[] = {
        {_T("<SIZE>16, 16</SIZE>"), _T("TEST_ASYM32"), 15},
        {_T("<SIZE>16, 16</SIZE><TRANSPARENT>255, 0, 255</TRANSPARENT>"), _T("TEST_ASYM32"), 0},
        {_T("<SIZE>16, 16</SIZE>"), _T("TEST_ASYM"), 0},
    };
    for (const Case& c : cases)
    {
        CQVTPToolBarImages mirrored;
        ASSERT_TRUE(CQVTPTagManager::ToolBarImagesFromText(c.text, mirrored, c.resource));
        ASSERT_EQ(mirrored.GetCount(), 2) << c.resource;
        // The mask drops the top byte, which holds alpha in the 32-bit strip, so one comparison
        // fits both depths.
        EXPECT_EQ(StripPixel(mirrored, c.blueAt, 5) & 0xFFFFFF, 0x0000FFu) << c.text << c.resource;
        // The opposite edge must be yellow. This rules out a result where blue was merely copied
        // across and not mirrored.
        EXPECT_EQ(StripPixel(mirrored, 15 - c.blueAt, 5) & 0xFFFFFF, 0xFFFF00u) << c.text << c.resource;
    }
}

TEST(TaggedRecords, RenderersReadFromText)
{
    CQVTPControlRenderer renderer;
    // The resource name is passed beside the text and ends up in the renderer's parameters, as
    // checked below.
    ASSERT_TRUE(CQVTPTagManager::ControlRendererFromText(
        _T("<RECT>0, 0, 32, 4</RECT><CORNERS>1, 2, 1, 2</CORNERS><TRANSPARENT>255, 255, 0</TRANSPARENT>")
        _T("<MAPTO3D>FALSE</MAPTO3D>"),
        renderer, _T("TEST_ASYM")));
    // A 32 x 16 bitmap cut into states of the image rectangle's height: four.
    EXPECT_EQ(renderer.GetStateCount(), 4);
    EXPECT_EQ(renderer.GetParams().m_rectCorners, CRect(1, 2, 1, 2));
    EXPECT_STREQ(renderer.GetParams().GetResourceName(), _T("TEST_ASYM"));
    EXPECT_FALSE(renderer.GetParams().m_bMapTo3DColors);
    CQVTPToolBarImages& images = renderer.GetImages();
    EXPECT_EQ(images.GetImageSize(), CSize(32, 4));
    EXPECT_EQ(images.GetTransparentColor(), RGB(255, 255, 0));
    // StripPixel addresses the whole bitmap and not one state: with states four rows high, row 5
    // belongs to the second one.
    EXPECT_EQ(StripPixel(images, 0, 5), 0x0000FFu);

    // Through the element reader, with the size form of the rectangle.
    CQVTPTagManager tm(_T("<BUTTON><SIZE>16, 8</SIZE></BUTTON>"));
    CQVTPControlRenderer button;
    ASSERT_TRUE(tm.GetControlRendererElement(_T("BUTTON"), button, _T("TEST_ASYM")));
    // The bitmap's height of 16 divided by the rectangle's 8 gives two states. The SIZE form again
    // puts the rectangle at the origin.
    EXPECT_EQ(button.GetStateCount(), 2);
    EXPECT_EQ(button.GetParams().m_rectImage, CRect(0, 0, 16, 8));

    // No image rectangle, or no such image: FALSE, and the renderer holds nothing.
    struct Case { LPCTSTR text; LPCTSTR resource; } failures[] = {
        {_T("<CORNERS>1, 1, 1, 1</CORNERS>"), _T("TEST_ASYM")},
        {_T("<RECT>0, 0, 16, 16</RECT>"), _T("NO_SUCH_IMAGE")},
    };
    for (const Case& c : failures)
    {
        // The renderer still holds the four states loaded at the start, so the first failing read
        // must actively empty it and not merely return FALSE.
        EXPECT_FALSE(CQVTPTagManager::ControlRendererFromText(c.text, renderer, c.resource)) << c.resource;
        EXPECT_EQ(renderer.GetImages().GetImageWell(), nullptr) << c.resource;
        EXPECT_EQ(renderer.GetStateCount(), 0) << c.resource;
    }
}
