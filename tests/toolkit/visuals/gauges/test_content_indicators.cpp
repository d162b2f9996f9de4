// The image and text indicators: where the image goes for each alignment, the blinking of
// both (through the thread's timer), text brushes and their lighter blink brush, sizes,
// screen-reader answers and copies.
#include "../../graphics/recording_manager.h"
#include "QVTPDrawManager.h"
#include "QVTPStaticGauge.h"
#include "visual_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Every image is imageSize big; images are logged with destination, size and source,
// texts with their brush colour as #rrggbb, and measured at 10 units a character by 12.
class ContentRecorder : public RecordingManager
{
public:
    CQVTPSize imageSize = CQVTPSize(32, 32);

    static std::string Hex(const CQVTPBrush& br)
    {
        char buf[16];
        const COLORREF c = (COLORREF)br.GetColor();
        snprintf(buf, sizeof(buf), "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
        return buf;
    }
    CQVTPSize GetImageSize(CQVTPImage&) override { return imageSize; }
    void DrawImage(const CQVTPImage&, const CQVTPPoint& pt, const CQVTPSize& size, double opacity, int mode,
                   const CQVTPRect& src) override
    {
        Log("DrawImage " + Pt(pt) + " " + Num(size.cx) + "x" + Num(size.cy) + " src " + Rect(src) + " o" +
            Num(opacity) + " m" + std::to_string(mode));
    }
    void DrawText(const CString& s, const CQVTPRect& r, const CQVTPTextFormat& tf, const CQVTPBrush& br) override
    {
        if (!br.IsEmpty())
            Log("DrawText " + std::string(CT2A(s)) + " " + Rect(r) + " " + Hex(br) + " align" +
                std::to_string(tf.m_nTextAlignment) + "," + std::to_string(tf.m_nTextVertAlignment));
    }
    CQVTPSize GetTextSize(const CString& s, const CQVTPTextFormat&, double, BOOL) override
    {
        return CQVTPSize(10.0 * s.GetLength(), 12.0);
    }
};

std::vector<std::string> Draw(CQVTPBaseVisualObject& o, DWORD flags = CQVTPBaseVisualObject::DRAW_DYNAMIC)
{
    ContentRecorder rm;
    o.OnDraw(&rm, o.GetRect(), flags);
    return rm.log;
}

std::vector<std::string> CallsOf(const std::vector<std::string>& log, const std::string& word)
{
    std::vector<std::string> out;
    for (const std::string& s : log)
        if (s.compare(0, word.size() + 1, word + " ") == 0)
            out.push_back(s);
    return out;
}

std::string Hex(COLORREF c)
{
    char buf[16];
    snprintf(buf, sizeof(buf), "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

VARIANT Self()
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

} // namespace

// A 32 x 32 image in a 100 x 50 gauge: centred it sits whole at (34, 9); stretched across
// with the aspect locked it grows by 100 / 32 = 3.125, so the 50-unit height shows source
// rows 8 to 24. A 20 x 20 gauge shows the middle 20 x 20 of a centred image.
TEST(ImageGauge, Alignment)
{
    struct Case
    {
        const char* what;
        CQVTPRect rect;
        int horz, vert;
        BOOL lock;
        CQVTPSize ratio;
        std::string image;
    } cases[] = {
        {"centred", CQVTPRect(0, 0, 100, 50), 1, 1, TRUE, CQVTPSize(1, 1), "DrawImage 34,9 32x32 src 0,0,32,32 o1 m1"},
        {"top left", CQVTPRect(0, 0, 100, 50), 0, 0, TRUE, CQVTPSize(1, 1), "DrawImage 0,0 32x32 src 0,0,32,32 o1 m1"},
        {"bottom right", CQVTPRect(0, 0, 100, 50), 2, 2, TRUE, CQVTPSize(1, 1),
         "DrawImage 68,18 32x32 src 0,0,32,32 o1 m1"},
        {"stretched across, aspect kept", CQVTPRect(0, 0, 100, 50), 3, 1, TRUE, CQVTPSize(1, 1),
         "DrawImage 0,0 100x50 src 0,8,32,24 o1 m1"},
        {"stretched across, aspect free", CQVTPRect(0, 0, 100, 50), 3, 1, FALSE, CQVTPSize(1, 1),
         "DrawImage 0,9 100x32 src 0,0,32,32 o1 m1"},
        {"stretched down, aspect kept", CQVTPRect(0, 0, 100, 50), 1, 3, TRUE, CQVTPSize(1, 1),
         "DrawImage 25,0 50x50 src 0,0,32,32 o1 m1"},
        {"stretched both ways", CQVTPRect(0, 0, 100, 50), 3, 3, TRUE, CQVTPSize(1, 1),
         "DrawImage 0,0 100x50 src 0,0,32,32 o1 m1"},
        {"larger than the gauge", CQVTPRect(10, 10, 30, 30), 1, 1, TRUE, CQVTPSize(1, 1),
         "DrawImage 10,10 20x20 src 6,6,26,26 o1 m1"},
        {"scale ratio 2", CQVTPRect(0, 0, 100, 100), 1, 1, TRUE, CQVTPSize(2, 2),
         "DrawImage 18,18 64x64 src 0,0,32,32 o1 m1"},
    };
    for (const Case& c : cases)
    {
        CQVTPImageGaugeImpl gauge;
        gauge.SetRect(c.rect);
        gauge.SetScaleRatio(c.ratio);
        gauge.SetImageAlign(c.horz, c.vert, c.lock);
        EXPECT_EQ(CallsOf(Draw(gauge), "DrawImage"), std::vector<std::string>{c.image}) << c.what;
    }

    // The back brush first, the outline last; the static pass draws nothing.
    CQVTPImageGaugeImpl gauge;
    gauge.SetRect(CQVTPRect(0, 0, 100, 50));
    gauge.SetImageAlign(1, 1, TRUE);
    gauge.SetBackBrush(CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
    gauge.SetBackOutlineBrush(CQVTPBrush(CQVTPColor(0, 0, 0, 1)));
    gauge.SetOpacity(0.5);
    EXPECT_TRUE(Draw(gauge, CQVTPBaseVisualObject::DRAW_STATIC).empty());
    EXPECT_EQ(Draw(gauge), (std::vector<std::string>{"FillRectangle 0,0,100,50 type0",
                                                     "DrawImage 34,9 32x32 src 0,0,32,32 o0.5 m1",
                                                     "DrawRectangle 0,0,100,50 w1"}));

    // An image the manager cannot measure is not drawn.
    ContentRecorder rm;
    rm.imageSize = CQVTPSize(0, 0);
    gauge.OnDraw(&rm, gauge.GetRect(), CQVTPBaseVisualObject::DRAW_DYNAMIC);
    EXPECT_TRUE(rm.Calls("DrawImage").empty());
}

// Through the thread's timer the image comes and goes, and the text changes to its lighter
// brush and back.
TEST(ContentIndicators, BlinkAlternates)
{
    CQVTPImageGaugeImpl image;
    image.SetRect(CQVTPRect(0, 0, 100, 50));
    CQVTPTextGaugeImpl text(L"Pump", CQVTPColor(RGB(200, 0, 0)));
    text.SetRect(CQVTPRect(0, 0, 100, 50));
    const std::string light = Hex(CQVTPDrawManager::LightenColor(RGB(200, 0, 0), 0.3));
    ASSERT_NE(light, "#c80000");

    std::vector<bool> imageShown;
    std::vector<std::string> textColour;
    for (int i = 0; i < 3; i++)
    {
        // Each runs until its state flips, then holds it while it is looked at.
        const BOOL imageWas = image.IsBlinkOn();
        image.StartBlinking(10);
        ASSERT_NE(image.GetBlinkTimer(), 0u);
        ASSERT_TRUE(PumpUntil([&] { return image.IsBlinkOn() != imageWas; }));
        image.StopAllAnimations();
        imageShown.push_back(!CallsOf(Draw(image), "DrawImage").empty());

        const BOOL textWas = text.IsBlinkOn();
        text.StartBlinking(10);
        ASSERT_TRUE(PumpUntil([&] { return text.IsBlinkOn() != textWas; }));
        text.StopAllAnimations();
        const std::vector<std::string> t = CallsOf(Draw(text), "DrawText");
        ASSERT_EQ(t.size(), 1u);
        textColour.push_back(t[0].substr(t[0].find('#'), 7));
    }
    EXPECT_EQ(imageShown, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(textColour, (std::vector<std::string>{light, "#c80000", light}));
}

TEST(TextGauge, BrushesAndDrawing)
{
    // No colour: no brush, nothing drawn until one is given.
    CQVTPTextGaugeImpl none(L"Level", CQVTPColor(0, 0, 0, 0));
    none.SetRect(CQVTPRect(0, 0, 80, 20));
    EXPECT_TRUE(none.GetTextBrush().IsEmpty());
    EXPECT_TRUE(CallsOf(Draw(none), "DrawText").empty());
    none.SetTextBrush(CQVTPBrush(CQVTPColor(RGB(0, 0, 255))));
    EXPECT_EQ(CallsOf(Draw(none), "DrawText"),
              std::vector<std::string>{"DrawText Level 0,0,80,20 #0000ff align2,2"});

    // Opaque black: black text, the blink brush 0.3 lighter.
    CQVTPTextGaugeImpl black(L"Level");
    black.SetRect(CQVTPRect(0, 0, 80, 20));
    EXPECT_EQ(CallsOf(Draw(black), "DrawText"),
              std::vector<std::string>{"DrawText Level 0,0,80,20 #000000 align2,2"});
    EXPECT_EQ(Hex((COLORREF)black.GetBlinkBrush().GetColor()), Hex(CQVTPDrawManager::LightenColor(RGB(0, 0, 0), 0.3)));
    EXPECT_NE(Hex((COLORREF)black.GetBlinkBrush().GetColor()), "#000000");
    // An empty text draws nothing at all, not even the background.
    black.SetText(L"", CQVTPBrush(CQVTPColor(0, 0, 0, 1)));
    black.SetBackBrush(CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
    EXPECT_TRUE(Draw(black).empty());

    // SetText replaces the brush even with an empty one.
    CQVTPTextGaugeImpl t(L"A");
    t.SetText(L"B", CQVTPBrush());
    EXPECT_TRUE(t.GetTextBrush().IsEmpty());
    EXPECT_EQ(t.GetText(), CString(L"B"));

    // The default size is the text's own, whatever the scale ratio.
    CQVTPTextGaugeImpl sized(L"Pressure");
    sized.SetScaleRatio(CQVTPSize(2, 2));
    ContentRecorder rm;
    CQVTPSize size;
    sized.GetDefaultSubGaugeSize(size, &rm, NULL);
    EXPECT_EQ(size, CQVTPSize(80, 12));
    CQVTPImageGaugeImpl image;
    image.SetScaleRatio(CQVTPSize(2, 3));
    image.GetDefaultSubGaugeSize(size, &rm, NULL);
    EXPECT_EQ(size, CQVTPSize(64, 96));
}

TEST(ContentIndicators, AccessibilityCreationAndCopies)
{
    CQVTPTextGaugeImpl text(L"Level");
    const VARIANT self = Self();
    BSTR b = NULL;
    ASSERT_EQ(text.get_accName(self, &b), S_OK);
    EXPECT_EQ(CString(b), CString(L"Level"));
    ::SysFreeString(b);
    text.SetName(L"Tank level");
    ASSERT_EQ(text.get_accName(self, &b), S_OK);
    EXPECT_EQ(CString(b), CString(L"Tank level"));
    ::SysFreeString(b);
    CQVTPTextGaugeImpl empty(NULL);
    EXPECT_EQ(empty.get_accName(self, &b), S_FALSE);
    VARIANT role;
    ASSERT_EQ(text.get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_STATICTEXT);
    CQVTPImageGaugeImpl image;
    ASSERT_EQ(image.get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_GRAPHIC);

    // Dynamic creation: no image, no text, opaque black, the dynamic pass.
    CObject* pImage = CRuntimeClass::FromName(L"CQVTPImageGaugeImpl")->CreateObject();
    CObject* pText = CRuntimeClass::FromName(L"CQVTPTextGaugeImpl")->CreateObject();
    CQVTPImageGaugeImpl* pI = DYNAMIC_DOWNCAST(CQVTPImageGaugeImpl, pImage);
    CQVTPTextGaugeImpl* pT = DYNAMIC_DOWNCAST(CQVTPTextGaugeImpl, pText);
    ASSERT_NE(pI, (CQVTPImageGaugeImpl*)NULL);
    ASSERT_NE(pT, (CQVTPTextGaugeImpl*)NULL);
    EXPECT_TRUE(pI->GetImage().IsEmpty());
    EXPECT_EQ(pI->GetDrawFlags(), 2u);
    EXPECT_EQ(pI->GetHorzAlign(), 0);
    EXPECT_TRUE(pI->IsAspectRatioLocked());
    EXPECT_TRUE(pT->GetText().IsEmpty());
    EXPECT_TRUE(pT->GetTextBrush().GetColor() == CQVTPColor(0, 0, 0, 1));
    EXPECT_EQ(pT->GetDrawFlags(), 2u);

    // Copies take the content and its placement.
    pI->SetImage(7);
    pI->SetImageAlign(2, 3, FALSE);
    CQVTPBaseVisualObject* pCopy = pI->CreateCopy();
    CQVTPImageGaugeImpl* pIC = DYNAMIC_DOWNCAST(CQVTPImageGaugeImpl, pCopy);
    ASSERT_NE(pIC, (CQVTPImageGaugeImpl*)NULL);
    EXPECT_EQ(pIC->GetImage().GetResourceID(), 7u);
    EXPECT_EQ(pIC->GetHorzAlign(), 2);
    EXPECT_EQ(pIC->GetVertAlign(), 3);
    EXPECT_FALSE(pIC->IsAspectRatioLocked());
    delete pCopy;
    pT->SetText(L"Hot", CQVTPBrush(CQVTPColor(RGB(255, 0, 0))));
    pCopy = pT->CreateCopy();
    CQVTPTextGaugeImpl* pTC = DYNAMIC_DOWNCAST(CQVTPTextGaugeImpl, pCopy);
    ASSERT_NE(pTC, (CQVTPTextGaugeImpl*)NULL);
    EXPECT_EQ(pTC->GetText(), CString(L"Hot"));
    EXPECT_TRUE(pTC->GetTextBrush() == pT->GetTextBrush());
    EXPECT_TRUE(pTC->GetBlinkBrush() == pT->GetBlinkBrush());
    delete pCopy;
    delete pImage;
    delete pText;
}
