// Drawing resources: which setters release native objects, the manager's list, copying,
// text-format fonts and locales, stroke styles. A recording manager counts the natives.
#include "recording_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

// Setting a native object and joining the manager's list go together, as do releasing it and
// leaving the list. Each half is checked through both the resource's own state and the manager's
// count.
TEST(GraphicsResources, SetNativeListsOnceAndReleaseTakesTheResourceOff)
{
    // Declared before the brushes, so it is destroyed after them and is still alive when a brush
    // has to leave its list.
    RecordingManager manager;
    CQVTPBrush brush(CQVTPColor(1, 0, 0, 1));
    EXPECT_TRUE(brush.IsNull());
    manager.CreateBrush(brush);
    manager.CreateBrush(brush); // made once
    EXPECT_EQ(manager.created, 1);
    EXPECT_EQ(manager.GetResourceCount(), 1);
    EXPECT_EQ(brush.GetManager(), &manager);

    // The handle, the back pointer and the list entry must go together; an entry left behind would
    // make the manager release the same brush again.
    brush.Destroy(FALSE);
    EXPECT_TRUE(brush.IsNull());
    EXPECT_EQ(brush.GetManager(), nullptr);
    EXPECT_EQ(manager.GetResourceCount(), 0);

    // An unlisted resource gets its native object but never enters the list.
    CQVTPBrush quiet(CQVTPColor(0, 1, 0, 1));
    // The flag is set before the native object is made, because the list is joined while the
    // native object is being set.
    quiet.SetUnlisted(TRUE);
    manager.CreateBrush(quiet);
    EXPECT_FALSE(quiet.IsNull());
    EXPECT_EQ(manager.GetResourceCount(), 0);
    quiet.Destroy(TRUE);

    // An off-screen manager hands its resources to its owner.
    RecordingManager offscreen(&manager);
    CQVTPBrush shared(CQVTPColor(0, 0, 1, 1));
    // The handle 7 is an invented value that no manager made; only the bookkeeping around it
    // matters here.
    shared.SetNative(&offscreen, (LPVOID)7);
    // The brush was given the off-screen manager but records its owner, so it can outlive the
    // off-screen one.
    EXPECT_EQ(shared.GetManager(), &manager);
    EXPECT_TRUE(manager.IsResourceListed(&shared));
    EXPECT_EQ(offscreen.GetResourceCount(), 0);
    // Clears the invented handle by hand, so no native object is left on the brush when it goes
    // out of scope.
    shared.SetNative(nullptr, nullptr);
}

// Follows one native brush through setters that keep it and one that drops it. IsNull tells
// whether the native object is gone, and the manager's counters tell how that came about.
TEST(GraphicsResources, BrushSettersReleaseOnlyOnRealChanges)
{
    RecordingManager manager;
    CQVTPBrush brush(CQVTPColor(1, 0, 0, 1), CQVTPColor(0, 0, 1, 1), 3, 1.0);
    manager.CreateBrush(brush);

    brush.SetColors(CQVTPColor(1, 0, 0, 1), CQVTPColor(0, 0, 1, 1), 3, 1.0); // the same
    EXPECT_FALSE(brush.IsNull());
    brush.SetOpacity(0.5); // pushed to the native brush, not re-made
    EXPECT_FALSE(brush.IsNull());
    EXPECT_EQ(manager.opacityPushes, 1);
    // Setting the opacity it already has does nothing: the push count stays at 1.
    brush.SetOpacity(0.5);
    EXPECT_EQ(manager.opacityPushes, 1);
    brush.MakeDarker(0.2); // colours change, the native brush stays
    EXPECT_FALSE(brush.IsNull());
    // The opacity passed is the 0.5 already set, so the release comes from the colours alone.
    brush.SetColors(CQVTPColor(0, 1, 0, 1), CQVTPColor(0, 0, 1, 1), 3, 0.5);
    EXPECT_TRUE(brush.IsNull());
    EXPECT_EQ(manager.destroyed, 1);

    // A textured brush with unchanged colours takes only the new opacity.
    CQVTPBrush textured;
    // An empty image is set first, so the real image below replaces an earlier texture setting and
    // keeps the same white colour.
    textured.SetTextureImage(CQVTPImage(0, nullptr), CQVTPColor(1, 1, 1, 1));
    CQVTPImage image;
    image.SetPath(_T("c:\\pattern.bmp"));
    textured.SetTextureImage(image, CQVTPColor(1, 1, 1, 1));
    manager.CreateBrush(textured);
    // The colour equals the white given with the texture, so this counts as a change of opacity
    // only. The gradient type 5 is ignored, and the type still reads 0 below.
    textured.SetColors(CQVTPColor(1, 1, 1, 1), CQVTPColor(), 5, 0.25);
    EXPECT_FALSE(textured.IsNull());
    EXPECT_FALSE(textured.GetImage().IsEmpty());
    EXPECT_EQ(textured.GetOpacity(), 0.25);
    EXPECT_EQ(textured.GetGradientType(), 0); // not stored
    // New colours drop the texture.
    textured.SetColors(CQVTPColor(0, 0, 0, 1), CQVTPColor(), 0, 0.25);
    EXPECT_TRUE(textured.GetImage().IsEmpty());
    EXPECT_TRUE(textured.IsNull());

    // With a gradient type but no second colour, the constructor takes white as the gradient
    // colour.
    CQVTPBrush white(CQVTPColor(1, 0, 0, 1), 2, 1.0);
    EXPECT_EQ(white.GetGradientColor(), CQVTPColor(1, 1, 1, 1));

    brush.Empty();
    EXPECT_TRUE(brush.IsEmpty());
}

// A copy takes the description of the texture but not its native handle. If two brushes held the
// same handle, releasing one would leave the other with a dead object, or release it twice.
TEST(GraphicsResources, CopiedBrushNeverSharesItsNativeTexture)
{
    RecordingManager manager;
    CQVTPBrush source;
    CQVTPImage image;
    image.SetPath(_T("c:\\pattern.bmp"));
    source.SetTextureImage(image, CQVTPColor(1, 1, 1, 1), TRUE);
    // The next line dereferences this pointer, so the test must stop here when it is null.
    ASSERT_NE(source.GetTextureImage(), nullptr);
    // Only the image inside the brush gets a native object; the brush itself is never created in
    // this test.
    manager.CreateImage(*source.GetTextureImage());
    ASSERT_FALSE(source.GetImage().IsNull());

    CQVTPBrush copy(source);
    EXPECT_TRUE(copy.GetImage().IsNull());
    EXPECT_FALSE(source.GetImage().IsNull());
    // Equality looks at the description and not at native handles: the source's image has one here
    // and the copy's has none.
    EXPECT_TRUE(copy == source);

    CQVTPBrush assigned;
    assigned = source;
    EXPECT_TRUE(assigned.GetImage().IsNull());
    // The TRUE passed to SetTextureImage above travels with the assignment.
    EXPECT_TRUE(assigned.IsWatermarkImage());
}

TEST(GraphicsResources, BrushesWithTheSameColoursChangeApart)
{
    // Brushes that paint alike hold one value between them; a change to one of them, by any
    // setter, leaves the others as they were, and a value is kept bit for bit (a NaN, a -0).
    const CQVTPColor kGreen(0.2, 0.8, 0.2, 1), kWhite(1, 1, 1, 1);
    CQVTPImage texture;
    texture.SetPath(L"C:\\pictures\\roll.png");
    // One row for each way to change a brush. The name is there only to label a failure.
    const struct
    {
        const char* setter;
        std::function<void(CQVTPBrush&)> change;
    } setters[] = {
        {"SetColor", [&](CQVTPBrush& b) { b.SetColor(kWhite); }},
        {"SetColors", [&](CQVTPBrush& b) { b.SetColors(kGreen, kWhite, 4, 0.5); }},
        {"SetOpacity", [](CQVTPBrush& b) { b.SetOpacity(0.25); }},
        {"MakeDarker", [](CQVTPBrush& b) { b.MakeDarker(0.5); }},
        {"MakeLighter", [](CQVTPBrush& b) { b.MakeLighter(0.5); }},
        {"SetTextureImage", [&](CQVTPBrush& b) { b.SetTextureImage(texture, kWhite, TRUE); }},
        {"Empty", [](CQVTPBrush& b) { b.Empty(); }},
        {"assignment", [&](CQVTPBrush& b) { b = CQVTPBrush(kWhite, 0.75); }},
    };
    for (const auto& s : setters)
    {
        SCOPED_TRACE(s.setter);
        // Three ways to arrive at the same value: built from colours, copy-constructed and
        // assigned over a default brush.
        CQVTPBrush made(kGreen, 0.9), copied(made), assigned;
        assigned = made;
        CQVTPBrush changed(made);
        s.change(changed);
        // Proves that the setter did change something; without it the checks below would pass for
        // a setter that does nothing.
        EXPECT_NE(changed, made);
        for (const CQVTPBrush* p : {&made, &copied, &assigned})
        {
            EXPECT_EQ(p->GetColor(), kGreen);
            EXPECT_EQ(p->GetGradientColor(), CQVTPColor());
            EXPECT_EQ(p->GetGradientType(), (int)CQVTPBrush::BRUSH_SOLID);
            EXPECT_EQ(p->GetOpacity(), 0.9);
            EXPECT_TRUE(p->GetImage().IsEmpty());
            EXPECT_FALSE(p->IsWatermarkImage());
        }
    }

    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    // 0.0 == -0.0 is true and a NaN never equals itself, so a plain comparison would miss a mix-up
    // here. If equal brushes were matched with ==, the two zeros would merge into one value. Hence
    // signbit and isnan below.
    CQVTPBrush zero(CQVTPColor(0, 0, 0, 1), 0.0), negativeZero(CQVTPColor(0, 0, 0, 1), -0.0), odd(CQVTPColor(kNaN, 0, 0, 1));
    EXPECT_FALSE(std::signbit(zero.GetOpacity()));
    EXPECT_TRUE(std::signbit(negativeZero.GetOpacity()));
    EXPECT_TRUE(std::isnan(odd.GetColor().r));
    CQVTPBrush oddCopy(odd);
    EXPECT_TRUE(std::isnan(oddCopy.GetColor().r));
}

// Covers the light ratio, which changes release the native image, and how images compare.
TEST(GraphicsResources, ImageEffectsEqualityAndResize)
{
    RecordingManager manager;
    CQVTPImage image(101, RT_BITMAP);
    const struct
    {
        int kind;
        // One number holds all three effects in separate ranges: darker keeps the ratio, lighter
        // adds 1 and pale adds 2. The ratio is first limited to 0..1, so darker 1.7 gives 1.0 and
        // pale -1 gives 2.0.
        double ratio, expected;
    } effects[] = {{0, 0.3, 0.3}, {0, 1.7, 1.0}, {1, 0.4, 1.4}, {1, 2.0, 2.0}, {2, 0.5, 2.5}, {2, -1, 2.0}};
    // The same image serves every row, so this also shows that a new effect replaces the last one
    // and does not build on it.
    for (const auto& e : effects)
    {
        if (e.kind == 0)
            image.MakeDarker(e.ratio);
        else if (e.kind == 1)
            image.MakeLighter(e.ratio);
        else
            image.MakePale(e.ratio);
        EXPECT_DOUBLE_EQ(image.GetLightRatio(), e.expected) << e.kind << " " << e.ratio;
    }
    image.ClearEffects();
    EXPECT_EQ(image.GetLightRatio(), 1.0);

    manager.CreateImage(image);
    image.Resize(CQVTPSize(0, 0)); // unchanged
    EXPECT_FALSE(image.IsNull());
    image.SetPath(_T("c:\\x.png")); // stored, native kept
    EXPECT_FALSE(image.IsNull());
    // A real change of size needs a new native image, so the old one is released.
    image.Resize(CQVTPSize(32, 32));
    EXPECT_TRUE(image.IsNull());

    // Named resource types compare by text and outlive the caller's string.
    CQVTPImage a, b;
    {
        // The string dies at the end of this block, before the comparison; an image that kept only
        // the pointer would then read freed memory.
        CString type(_T("PNG"));
        a.Load(5, type);
    }
    b.Load(5, _T("PNG"));
    EXPECT_TRUE(a == b);
    EXPECT_EQ(CString(a.GetResourceType()), CString("PNG"));
    // RT_BITMAP is a small integer cast to a string pointer, not text, so comparing it with "PNG"
    // must not read it as a string. The id 5 is the same, which leaves the type as the only
    // difference.
    CQVTPImage c(5, RT_BITMAP);
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(CQVTPImage().IsEmpty());
    EXPECT_FALSE(c.IsEmpty());
}

// The first half reads a LOGFONT into a format; the second writes a format out to one.
TEST(GraphicsResources, TextFormatFromAndToLogFont)
{
    LOGFONT lf = {};
    lf.lfHeight = -12;
    lf.lfWeight = 700;
    lf.lfItalic = TRUE;
    lf.lfUnderline = TRUE;
    lf.lfCharSet = 204;
    lstrcpy(lf.lfFaceName, _T("Tahoma"));
    CQVTPTextFormat format(lf);
    // A negative lfHeight is kept with its sign, and the flag below records that the size came
    // from a font height.
    EXPECT_EQ(format.m_fSize, -12.0f);
    EXPECT_EQ(format.m_fUnscaledSize, -12.0f);
    EXPECT_TRUE(format.m_bFromFontHeight);
    EXPECT_EQ(format.m_nStyle, 2);
    EXPECT_EQ(format.m_nWeight, 700);
    EXPECT_TRUE(format.m_bUnderline);
    EXPECT_EQ(format.GetFontLocale(), CString("ru-RU"));

    CQVTPTextFormat sized(_T("A face name that is longer than thirty-one characters"), 12.7f, 400, 0, _T("en-US"));
    sized.SetDrawingAngle(45.5);
    // Left uninitialised, so the export has to write every field that is checked below.
    LOGFONT out;
    sized.ExportToLogFont(out);
    // The size 12.7 loses its fraction and becomes a negative height: -12, not -13.
    EXPECT_EQ(out.lfHeight, -12);
    // LOGFONT angles are in tenths of a degree, so 45.5 becomes 455.
    EXPECT_EQ(out.lfEscapement, 455);
    EXPECT_EQ(out.lfOrientation, 455);
    // lfFaceName holds 32 characters with the terminator, so a longer name is cut to 31.
    EXPECT_EQ(lstrlen(out.lfFaceName), 31);
    EXPECT_EQ(out.lfCharSet, 0);
    EXPECT_TRUE(sized.m_bDrawingAngleWasChanged);
}

// The lookup trims blanks and ignores case, as " ZH-TW " shows. The script part can decide, too:
// sr-Latn gives 238 and sr-Cyrl 204. Text that is too short or unknown gives 1.
TEST(GraphicsResources, LocaleToCharacterSetTable)
{
    const struct
    {
        LPCTSTR locale;
        int charSet;
    } cases[] = {
        {_T(" ZH-TW "), 136}, {_T("zh-CN"), 134}, {_T("zh-SG"), 134}, {_T("zh-HK"), 136}, {_T("sr-Latn-CS"), 238},
        {_T("sr-Cyrl-CS"), 204}, {_T("az-Latn-AZ"), 162}, {_T("uz-Cyrl-UZ"), 204}, {_T("mn-Cyrl-MN"), 204},
        {_T("iu-Latn-CA"), 0}, {_T("en-US"), 0}, {_T("e"), 1}, {_T(""), 1}, {_T("sah-RU"), 204},
        {_T("fil-PH"), 0}, {_T("gbz-AF"), 178}, {_T("el-GR"), 161}, {_T("he-IL"), 177}, {_T("ja-JP"), 128},
        {_T("th-TH"), 222}, {_T("tr-TR"), 162}, {_T("ko-KR"), 129}, {_T("fa-IR"), 178}, {_T("lv-LV"), 186},
        {_T("uk-UA"), 204}, {_T("pl-PL"), 238}, {_T("xx-YY"), 1}, {_T("de-DE"), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQVTPTextFormat::CharSetFromLocale(c.locale), c.charSet) << CStringA(c.locale).GetString();

    // The way back is not a full inverse: de-DE and en-US both give 0, but 0 gives only en-US. A
    // character set without a locale, such as 77, gives an empty string.
    const struct
    {
        BYTE charSet;
        LPCTSTR locale;
    } back[] = {{0, _T("en-US")}, {128, _T("ja-JP")}, {136, _T("zh-TW")}, {238, _T("cs-CZ")}, {77, _T("")}};
    for (const auto& c : back)
        EXPECT_EQ(CQVTPTextFormat::LocaleFromCharSet(c.charSet), CString(c.locale)) << (int)c.charSet;
}

TEST(GraphicsResources, TextFormatScaleKeepsTheUnscaledSize)
{
    RecordingManager manager;
    CQVTPTextFormat format(_T("Arial"), 10.0f);
    manager.CreateTextFormat(format);
    // 10 x 1.5 is 15, and a new size makes the native format stale, so it is released.
    format.Scale(1.5);
    EXPECT_EQ(format.m_fSize, 15.0f);
    EXPECT_TRUE(format.IsNull());
    format.Scale(2.0);
    EXPECT_EQ(format.m_fSize, 20.0f); // from the unscaled size, not 30
    EXPECT_EQ(format.m_fUnscaledSize, 10.0f);
    format.Scale(1.0);
    EXPECT_EQ(format.m_fSize, 10.0f);

    // Scaling released the native format, so it is made again for the setter checks.
    manager.CreateTextFormat(format);
    format.SetUnderline(FALSE); // unchanged
    EXPECT_FALSE(format.IsNull());
    format.SetStrikethrough(TRUE);
    EXPECT_TRUE(format.IsNull());

    CQVTPTextFormat empty;
    // A format without a size stays at 0 whatever the factor.
    empty.Scale(2.0);
    EXPECT_EQ(empty.m_fSize, 0.0f);
}

TEST(GraphicsResources, StrokeStyleDotsGetSquareCaps)
{
    CQVTPStrokeStyle dots(0, 0, 0, 0, 10.0f, 2, 0.0f);
    // The dash cap was passed as 0 with the other caps, but the constructor turns it into 1 for
    // dash style 2.
    EXPECT_EQ(dots.m_nDashCap, 1);
    EXPECT_FALSE(dots.IsDefault());
    EXPECT_TRUE(CQVTPStrokeStyle().IsDefault());

    RecordingManager manager;
    CQVTPStrokeStyle style;
    manager.CreateStrokeStyle(style);
    // These are the values a default style already has, so the native object stays.
    style.SetDashStyle(0, 0.0f);
    EXPECT_FALSE(style.IsNull());
    style.SetDashStyle(1, 0.0f);
    EXPECT_TRUE(style.IsNull());

    CQVTPStrokeStyle custom;
    custom.m_arCustomDash.Add(3.0f);
    CQVTPStrokeStyle copy(custom);
    // The copy has to carry the custom dash lengths as well as the plain fields.
    EXPECT_EQ(copy.m_arCustomDash.GetSize(), 1);
}

// The inner block ends the resources' lives while the manager goes on. Their destructors must
// release the natives and leave the list, or the manager would hold pointers to dead stack
// objects.
TEST(GraphicsResources, ResourceDestroyedBeforeItsManagerLeavesNoEntry)
{
    RecordingManager manager;
    {
        CQVTPBrush brush(CQVTPColor(1, 0, 0, 1));
        CQVTPTextFormat format(_T("Arial"), 10.0f);
        manager.CreateBrush(brush);
        manager.CreateTextFormat(format);
        EXPECT_EQ(manager.GetResourceCount(), 2);
    }
    EXPECT_EQ(manager.GetResourceCount(), 0);
    EXPECT_EQ(manager.destroyed, 2);
}
