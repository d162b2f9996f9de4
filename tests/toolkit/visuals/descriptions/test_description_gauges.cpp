// Static gauge records (colour indicator, text indicator, switch, image, frame): written
// texts, clamps and defaults, and round trips through live gauges and a container file.
#include "QVTPSwitch.h"
#include "QVTPVisualCollector.h"
#include "QVTPVisualConstructor.h"
#include "QVTPVisualContainer.h"
#include "description_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

typedef CQVTPVisualInfo VI;

const char kEmptyBrush[] = "<COLOR>0, 0, 0, 0</COLOR>";

CString Written(VI::XElement& record)
{
    CString str;
    record.Write(str);
    return str;
}

// The text of a collected container, one line.
CString Describe(const CQVTPVisualContainer& container)
{
    CFormatOutput format(FALSE);
    CQVTPVisualInfo info;
    CQVTPVisualCollector collector(info, CQVTPVisualCollector::OPT_ALL);
    collector.Collect(&container);
    CString str;
    info.Write(str);
    return str;
}

} // namespace

TEST(StaticGaugeRecords, WrittenTexts)
{
    CFormatOutput format(FALSE);
    const CString strBack = CString(L"<BACK_BRUSH>") + CString(kEmptyBrush) + L"</BACK_BRUSH><BACK_OUTLINE>" +
                            CString(kEmptyBrush) + L"</BACK_OUTLINE>";

    // A new frame: the element name and the two background brushes, nothing else.
    VI::XElementFrame frame;
    EXPECT_EQ(Written(frame), L"<ELEMENT_NAME>Frame</ELEMENT_NAME>" + strBack);

    // The gauge's frame size (an integer) and the frame's own width both use FRAME_SIZE.
    frame.m_nFrameSize = 3;
    frame.m_dblFrameWidth = 2.5;
    frame.m_dblCornerRadius = 4.0;
    const CString strFrame = Written(frame);
    EXPECT_EQ(strFrame, L"<ELEMENT_NAME>Frame</ELEMENT_NAME><FRAME_SIZE>3</FRAME_SIZE>" + strBack +
                            L"<FRAME_SIZE>2.500000</FRAME_SIZE><RADIUS>4.000000</RADIUS>");
    VI::XElementFrame frameBack;
    frameBack.Read(strFrame);
    EXPECT_EQ(frameBack.m_nFrameSize, 3);
    EXPECT_EQ(frameBack.m_dblFrameWidth, 2.5);
    EXPECT_EQ(frameBack.m_dblCornerRadius, 4.0);
    // The width alone (the gauge's frame size at its start value 6).
    VI::XElementFrame widthOnly;
    widthOnly.Read(L"<FRAME_SIZE>2.000000</FRAME_SIZE>");
    EXPECT_EQ(widthOnly.m_nFrameSize, 6);
    EXPECT_EQ(widthOnly.m_dblFrameWidth, 2.0);

    // Infinite sizes are written so that they read back as such, and so is the spelling of
    // earlier files ("%f" of the run-time: "1.#INF00", once read back as 1).
    const double inf = std::numeric_limits<double>::infinity();
    frame.m_dblFrameWidth = -inf;
    frame.m_dblCornerRadius = inf;
    const CString strInfinite = Written(frame);
    EXPECT_GE(strInfinite.Find(L"<FRAME_SIZE>-inf</FRAME_SIZE><RADIUS>inf</RADIUS>"), 0) << (LPCTSTR)strInfinite;
    VI::XElementFrame infiniteBack;
    infiniteBack.Read(strInfinite);
    EXPECT_EQ(infiniteBack.m_nFrameSize, 3);
    EXPECT_EQ(infiniteBack.m_dblFrameWidth, -inf);
    EXPECT_EQ(infiniteBack.m_dblCornerRadius, inf);
    VI::XElementFrame earlier;
    earlier.Read(L"<FRAME_SIZE>-1.#INF00</FRAME_SIZE><RADIUS>1.#INF00</RADIUS>");
    EXPECT_EQ(earlier.m_dblFrameWidth, -inf);
    EXPECT_EQ(earlier.m_dblCornerRadius, inf);

    // So is a size that is not a number, and the run-time's earlier spellings of it.
    frame.m_dblFrameWidth = std::numeric_limits<double>::quiet_NaN();
    frame.m_dblCornerRadius = std::numeric_limits<double>::quiet_NaN();
    const CString strNaN = Written(frame);
    EXPECT_GE(strNaN.Find(L"<FRAME_SIZE>nan</FRAME_SIZE><RADIUS>nan</RADIUS>"), 0) << (LPCTSTR)strNaN;
    const LPCWSTR nanTexts[] = {(LPCWSTR)strNaN,
                                L"<FRAME_SIZE>3</FRAME_SIZE><FRAME_SIZE>1.#QNAN0</FRAME_SIZE><RADIUS>-1.#IND00</RADIUS>"};
    for (LPCWSTR text : nanTexts)
    {
        VI::XElementFrame nanBack;
        nanBack.Read(text);
        EXPECT_EQ(nanBack.m_nFrameSize, 3) << text;
        EXPECT_TRUE(std::isnan(nanBack.m_dblFrameWidth)) << text << L" " << nanBack.m_dblFrameWidth;
        EXPECT_TRUE(std::isnan(nanBack.m_dblCornerRadius)) << text << L" " << nanBack.m_dblCornerRadius;
    }

    // A text indicator: text with entities, draw flags 0 written (its class default is 2).
    VI::XElementText text;
    text.m_strText = L"a<b & c\r\n";
    text.m_dwDefaultDrawFlags = 0;
    const CString strText = Written(text);
    EXPECT_EQ(strText, L"<ELEMENT_NAME>TextIndicator</ELEMENT_NAME><COLORS><TEXT_BRUSH><COLOR>0, 0, 0</COLOR></TEXT_BRUSH></COLORS>" +
                           strBack + L"<DRAW_FLAGS>0</DRAW_FLAGS><DATA_VALUE>a&lt;b &amp; c&#0A;&#0D;</DATA_VALUE>");
    VI::XElementText textBack;
    textBack.Read(strText);
    EXPECT_EQ(textBack.m_strText, L"a<b & c\r\n");
    EXPECT_EQ(textBack.m_dwDefaultDrawFlags, 0u);

    // A switch: a new record writes no label; empty labels are written and read back empty.
    VI::XElementSwitch sw;
    EXPECT_EQ(Written(sw).Find(L"<LABEL_OFF>"), -1);
    EXPECT_EQ(Written(sw).Find(L"<LABEL_ON>"), -1);
    sw.m_strLabelOff.Empty();
    sw.m_strLabelOn.Empty();
    const CString strSwitch = Written(sw);
    EXPECT_NE(strSwitch.Find(L"<LABEL_OFF></LABEL_OFF><LABEL_ON></LABEL_ON>"), -1);
    VI::XElementSwitch swBack;
    swBack.Read(strSwitch);
    EXPECT_EQ(swBack.m_strLabelOff, L"");
    EXPECT_EQ(swBack.m_strLabelOn, L"");

    // An image with an empty image writes no IMAGE; a colour indicator always has its two
    // colours.
    VI::XElementImage image;
    EXPECT_EQ(Written(image), L"<ELEMENT_NAME>Image</ELEMENT_NAME>" + strBack);
    VI::XElementColor color;
    const CString strColor = Written(color);
    EXPECT_EQ(strColor.Find(L"<ELEMENT_NAME>ColorIndicator</ELEMENT_NAME><COLORS><FILL_BRUSH>"), 0);
    EXPECT_NE(strColor.Find(L"</FILL_BRUSH><FILL_OUTLINE>"), -1);
}

TEST(StaticGaugeRecords, ClampsAndDefaults)
{
    struct Case
    {
        const char* name;
        std::function<VI::XElement*()> make;
        const wchar_t* text;
        std::function<double(VI::XElement*)> field;
        double expected;
    };
    auto sw = [] { return new VI::XElementSwitch; };
    auto color = [] { return new VI::XElementColor; };
    auto textInd = [] { return new VI::XElementText; };
    auto image = [] { return new VI::XElementImage; };
    auto style = [](VI::XElement* p) -> double {
        if (auto* s = dynamic_cast<VI::XElementSwitch*>(p))
            return s->m_nStyle;
        return static_cast<VI::XElementColor*>(p)->m_nStyle;
    };
    auto opacity = [](VI::XElement* p) { return static_cast<VI::XStaticGaugeElement*>(p)->m_dblOpacity; };
    auto flags = [](VI::XElement* p) { return (double)static_cast<VI::XStaticGaugeElement*>(p)->m_dwDefaultDrawFlags; };
    auto pos = [](VI::XElement* p) { return (double)static_cast<VI::XGaugeElement*>(p)->m_nPos; };
    auto alignHorz = [](VI::XElement* p) { return (double)static_cast<VI::XElementImage*>(p)->m_nAlignHorz; };
    Case cases[] = {
        {"switch style 9", sw, L"<STYLE>9</STYLE>", style, 5},
        {"switch style -3", sw, L"<STYLE>-3</STYLE>", style, 0},
        {"colour style 2", color, L"<STYLE>2</STYLE>", style, 1},
        {"opacity 1.5", color, L"<OPACITY>1.5</OPACITY>", opacity, 1.0},
        {"opacity -0.5", color, L"<OPACITY>-0.5</OPACITY>", opacity, 0.0},
        {"opacity omitted", color, L"", opacity, 1.0},
        {"text indicator flags omitted", textInd, L"", flags, 2},
        {"image flags omitted", image, L"", flags, 2},
        {"colour flags omitted", color, L"", flags, 1},
        {"position 7", sw, L"<POS>7</POS>", pos, 4},
        {"alignment 5", image, L"<ALIGN_HORZ>5</ALIGN_HORZ>", alignHorz, 3},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<VI::XElement> p(c.make());
        p->Read(c.text);
        EXPECT_EQ(c.field(p.get()), c.expected) << c.name;
    }
    // A clamped opacity is not written again.
    CFormatOutput format(FALSE);
    VI::XElementColor opaque;
    opaque.Read(L"<OPACITY>1.5</OPACITY>");
    EXPECT_EQ(Written(opaque).Find(L"OPACITY"), -1);
}

TEST(StaticGaugeRecords, RoundTripThroughAFile)
{
    CScratchFolder folder;
    const CString strFile = folder.File(_T("gauges.xml"));
    CString strFirst;
    {
        CQVTPVisualContainer c;
        c.SetRect(CQVTPRect(10, 20, 410, 320), FALSE, FALSE);
        CQVTPColorIndicatorImpl* pColor = new CQVTPColorIndicatorImpl(&c);
        pColor->SetRect(CQVTPRect(20, 30, 60, 70));
        pColor->SetShape(1);
        pColor->SetStretched(TRUE);
        pColor->SetName(_T("lamp"));
        pColor->SetID(4);
        CQVTPTextGaugeImpl* pText = new CQVTPTextGaugeImpl(_T("Walze <2> & Co"), CQVTPColor(RGB(0, 102, 0)), &c);
        pText->SetRect(CQVTPRect(70, 30, 170, 50));
        pText->SetDrawFlags(0);
        pText->SetToolTip(_T("Tip"), _T("Description"));
        CQVTPSwitchImpl* pSwitch = new CQVTPSwitchImpl(&c);
        pSwitch->SetRect(CQVTPRect(20, 80, 80, 110));
        pSwitch->SetStyle(3);
        pSwitch->SetLabels(_T(""), _T("Aus"));
        pSwitch->SetDrawLabel(TRUE);
        pSwitch->SetOn(TRUE);
        pSwitch->SetOpacity(0.5);
        CQVTPStaticFrameImpl* pFrame = new CQVTPStaticFrameImpl(&c);
        pFrame->SetRect(CQVTPRect(10, 20, 410, 320));
        pFrame->SetFrameWidth(2.5);
        pFrame->SetCornerRadius(8.0);
        pFrame->m_nFrameSize = 3;
        CQVTPImageGaugeImpl* pImage = new CQVTPImageGaugeImpl(0, &c);
        pImage->SetRect(CQVTPRect(200, 100, 264, 164));
        CQVTPImage img;
        img.SetPath(_T("C:\\pictures\\mill & roll.png"));
        pImage->SetImage(img);
        pImage->SetImageAlign(2, 1, FALSE);
        strFirst = Describe(c);
        ASSERT_TRUE(c.SaveToXML(strFile));
    }
    CQVTPVisualContainer back;
    ASSERT_TRUE(back.LoadFromFile(strFile));
    ASSERT_EQ(back.GetCount(), 5);
    EXPECT_EQ(Describe(back), strFirst);

    // The live values are the ones set above.
    CQVTPColorIndicatorImpl* pColor = DYNAMIC_DOWNCAST(CQVTPColorIndicatorImpl, back.GetObject(0));
    ASSERT_NE(pColor, nullptr);
    EXPECT_EQ(pColor->GetRect(), CQVTPRect(20, 30, 60, 70));
    EXPECT_EQ(pColor->GetShape(), 1);
    EXPECT_TRUE(pColor->IsStretched());
    EXPECT_EQ(pColor->GetName(), _T("lamp"));
    EXPECT_EQ(pColor->GetID(), 4);
    CQVTPTextGaugeImpl* pText = DYNAMIC_DOWNCAST(CQVTPTextGaugeImpl, back.GetObject(1));
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->GetText(), _T("Walze <2> & Co"));
    EXPECT_EQ(pText->GetTextBrush().GetColor(), CQVTPColor(RGB(0, 102, 0)));
    EXPECT_EQ(pText->GetDrawFlags(), 0u);
    EXPECT_EQ(pText->GetToolTipDescription(), _T("Description"));
    CQVTPSwitchImpl* pSwitch = DYNAMIC_DOWNCAST(CQVTPSwitchImpl, back.GetObject(2));
    ASSERT_NE(pSwitch, nullptr);
    EXPECT_EQ(pSwitch->GetStyle(), 3);
    EXPECT_EQ(pSwitch->GetLabelOn(), _T(""));
    EXPECT_EQ(pSwitch->GetLabelOff(), _T("Aus"));
    EXPECT_TRUE(pSwitch->IsOn());
    EXPECT_EQ(pSwitch->GetOpacity(), 0.5);
    CQVTPStaticFrameImpl* pFrame = DYNAMIC_DOWNCAST(CQVTPStaticFrameImpl, back.GetObject(3));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetFrameWidth(), 2.5);
    EXPECT_EQ(pFrame->GetCornerRadius(), 8.0);
    EXPECT_EQ(pFrame->m_nFrameSize, 3);
    CQVTPImageGaugeImpl* pImage = DYNAMIC_DOWNCAST(CQVTPImageGaugeImpl, back.GetObject(4));
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(pImage->GetImage().GetPath(), _T("C:\\pictures\\mill & roll.png"));
    EXPECT_EQ(pImage->GetHorzAlign(), 2);
    EXPECT_FALSE(pImage->IsAspectRatioLocked());
    EXPECT_EQ(pImage->GetRect(), CQVTPRect(200, 100, 264, 164));
}

TEST(StaticGaugeRecords, ContainerElements)
{
    CFormatOutput format(FALSE);
    // An unknown type between two known ones, a type name in other letter case, and an
    // element that asks not to be destroyed with its container.
    const CString strText =
        L"<QVTP_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER><RECT>100, 50, 300, 250</RECT><ELEMENTS>"
        L"<ELEMENT><ELEMENT_NAME>Frame</ELEMENT_NAME><RECT>0, 0, 10, 10</RECT><AUTO_DESTROY>FALSE</AUTO_DESTROY></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Gizmo</ELEMENT_NAME></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>frame</ELEMENT_NAME></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Switch</ELEMENT_NAME><RECT>5, 5, 25, 15</RECT></ELEMENT>"
        L"</ELEMENTS></CONTAINER></QVTP_CONTAINER>";
    CQVTPVisualInfo info;
    CQVTPVisualInfoLoader loader(info);
    ASSERT_TRUE(loader.ReadFromBuffer(strText));
    ASSERT_EQ(info.GetContainer().m_arElements.GetSize(), 2);
    EXPECT_EQ(info.GetContainer().m_arElements[0]->GetElementName(), _T("Frame"));
    EXPECT_EQ(info.GetContainer().m_arElements[1]->GetElementName(), _T("Switch"));
    // Reading the same text again adds the records once more.
    ASSERT_TRUE(loader.ReadFromBuffer(strText));
    EXPECT_EQ(info.GetContainer().m_arElements.GetSize(), 4);

    // A plain container owns what it builds; the rectangles follow its corner, also when
    // the container stands at the described place already.
    struct Case
    {
        const char* name;
        CQVTPRect rectBefore;
    } cases[] = {{"empty container", CQVTPRect()}, {"at the place", CQVTPRect(100, 50, 300, 250)},
                 {"elsewhere", CQVTPRect(0, 0, 640, 480)}};
    for (const Case& c : cases)
    {
        CQVTPVisualContainer container;
        container.SetRect(c.rectBefore, FALSE, FALSE);
        ASSERT_TRUE(container.LoadFromBuffer(strText)) << c.name;
        ASSERT_EQ(container.GetCount(), 2) << c.name;
        EXPECT_TRUE(container.GetObject(0)->IsAutoDestroy()) << c.name;
        EXPECT_EQ(container.GetObject(0)->GetRect(), CQVTPRect(100, 50, 110, 60)) << c.name;
        EXPECT_EQ(container.GetObject(1)->GetRect(), CQVTPRect(105, 55, 125, 65)) << c.name;
        EXPECT_EQ(container.GetRect(), CQVTPRect(100, 50, 300, 250)) << c.name;
    }
}

TEST(StaticGaugeRecords, NestedTagsStayInTheirBlocks)
{
    // The label format's STYLE (italic) is not the switch's style.
    VI::XElementSwitch sw;
    sw.Read(L"<ELEMENT_NAME>Switch</ELEMENT_NAME><TEXTFORMAT><FAMILY>Arial</FAMILY><SIZE>12</SIZE><STYLE>2</STYLE></TEXTFORMAT>");
    EXPECT_EQ(sw.m_nStyle, 0);
    EXPECT_EQ(sw.m_fmtLabel.m_nStyle, 2);
    EXPECT_EQ(sw.m_fmtLabel.m_strFamily, _T("Arial"));

    // A transparent colour in the COLORS block leaves the gauge's own opacity at 1.
    VI::XElementColor color;
    color.Read(L"<ELEMENT_NAME>ColorIndicator</ELEMENT_NAME><COLORS><FILL_BRUSH><COLOR>255, 0, 0</COLOR>"
               L"<OPACITY>0</OPACITY></FILL_BRUSH></COLORS>");
    EXPECT_EQ(color.m_dblOpacity, 1.0);
    EXPECT_EQ(color.m_Colors.m_brFill.GetOpacity(), 0.0);
    EXPECT_EQ(color.m_Colors.m_brFill.GetColor(), CQVTPColor(1, 0, 0, 1));
}

TEST(VisualConstructor, ImageRecord)
{
    // The light ratio: up to 1 darker, up to 2 lighter by r - 1, above pale by r - 2 (the
    // image keeps 0..3); 0 leaves the image as it was.
    struct Case
    {
        double dblRatio;
        double expected;
    } cases[] = {{1.5, 1.5}, {0.0, 1.0}, {4.0, 3.0}, {0.25, 0.25}, {2.5, 2.5}};
    CQVTPVisualInfo info;
    CQVTPVisualConstructor constructor(info);
    for (const Case& c : cases)
    {
        VI::XImage record;
        record.m_dblLightRatio = c.dblRatio;
        CQVTPImage image;
        constructor.ApplyImage(image, record);
        EXPECT_EQ(image.GetLightRatio(), c.expected) << c.dblRatio;
    }

    // A resource id wins over a path; a path alone is only stored.
    VI::XImage both;
    both.m_ID.m_Value = 310;
    both.m_strPath = _T("C:\\roll.png");
    CQVTPImage fromResource;
    constructor.ApplyImage(fromResource, both);
    EXPECT_EQ(fromResource.GetResourceID(), 310u);
    EXPECT_EQ(fromResource.GetPath(), _T(""));
    VI::XImage pathOnly;
    pathOnly.m_strPath = _T("C:\\roll.png");
    pathOnly.m_sizeDest = CQVTPSize(20, 10);
    pathOnly.m_clrTheme = CQVTPColor(0, 0, 1, 1);
    CQVTPImage fromPath;
    constructor.ApplyImage(fromPath, pathOnly);
    EXPECT_EQ(fromPath.GetResourceID(), 0u);
    EXPECT_EQ(fromPath.GetPath(), _T("C:\\roll.png"));
    EXPECT_EQ(fromPath.GetImageSize(), CQVTPSize(20, 10));
    EXPECT_EQ(fromPath.GetColorTheme(), CQVTPColor(0, 0, 1, 1));
}
