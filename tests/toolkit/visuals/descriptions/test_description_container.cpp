// The container's descriptions: save (container record, relative element rectangles,
// objects of no described kind left out), load from a text, a file and a resource, free
// text values that survive saves, and the failures that leave the container as it was.
#include "QVTPStaticGauge.h"
#include "QVTPSwitch.h"
#include "QVTPVisualCollector.h"
#include "QVTPVisualContainer.h"
#include "description_fixtures.h"
#include "visual_fixtures.h"

#include <gtest/gtest.h>

IMPLEMENT_DYNCREATE(CTestBox, CQVTPBaseVisualObject)

namespace {

const CQVTPColor kRed(1, 0, 0, 1);
const CQVTPColor kBlue(0, 0, 1, 1);

} // namespace

TEST(ContainerDescription, SaveThenLoad)
{
    CScratchFolder folder;
    const CString strFile = folder.File(_T("container.xml"));
    {
        CQVTPVisualContainer c;
        c.SetRect(CQVTPRect(100.7, 50.2, 400.9, 300.5), FALSE, FALSE);
        c.SetFillBrush(CQVTPBrush(kRed));
        c.SetOutlineBrush(CQVTPBrush(kBlue));
        c.SetDrawDynamicObjectsOnTop(FALSE);
        new CTestBox(CQVTPRect(150.5, 80.9, 250.2, 180.0), kRed, &c); // of no described kind
        ASSERT_TRUE(c.SaveToXML(strFile));
    }
    CQVTPVisualInfo info;
    CQVTPVisualInfoLoader loader(info);
    ASSERT_TRUE(loader.ReadFromFile(strFile));
    EXPECT_EQ(info.GetContainer().m_Rect, CRect(100, 50, 400, 300)); // truncated
    EXPECT_EQ(info.GetContainer().m_arElements.GetSize(), 0);

    CQVTPVisualContainer back;
    ASSERT_TRUE(back.LoadFromFile(strFile));
    EXPECT_EQ(back.GetRect(), CQVTPRect(100, 50, 400, 300));
    EXPECT_EQ(back.GetFillBrush().GetColor(), kRed);
    EXPECT_EQ(back.GetOutlineBrush().GetColor(), kBlue);
    EXPECT_FALSE(back.IsDrawDynamicObjectsOnTop());
    EXPECT_EQ(back.GetCount(), 0);
}

TEST(ContainerDescription, CollectedRectangles)
{
    // Truncation first, then the shift by the container's corner; an empty container
    // rectangle shifts nothing.
    // A plain visual object (of no described kind) is left out; the others keep their order.
    struct Case
    {
        CQVTPRect rectContainer;
        CRect expectedContainer;
        CRect expectedElement;
    } cases[] = {{CQVTPRect(100.7, 50.2, 400.9, 300.5), CRect(100, 50, 400, 300), CRect(50, 30, 150, 130)},
                 {CQVTPRect(), CRect(0, 0, 0, 0), CRect(150, 80, 250, 180)}};
    for (const Case& c : cases)
    {
        CQVTPVisualContainer container;
        container.SetRect(c.rectContainer, FALSE, FALSE);
        new CQVTPStaticFrameImpl(&container);
        new CTestBox(CQVTPRect(0, 0, 10, 10), kRed, &container);
        CQVTPStaticFrameImpl* pFrame = new CQVTPStaticFrameImpl(&container);
        pFrame->SetRect(CQVTPRect(150.5, 80.9, 250.2, 180.0));
        CQVTPVisualInfo info;
        CQVTPVisualCollector collector(info, CQVTPVisualCollector::OPT_ALL);
        EXPECT_EQ(collector.Collect(&container), 3);
        EXPECT_EQ(info.GetContainer().m_Rect, c.expectedContainer);
        ASSERT_EQ(info.GetContainer().m_arElements.GetSize(), 2);
        EXPECT_EQ(info.GetContainer().m_arElements[1]->m_Rect, c.expectedElement);
    }
}

TEST(ContainerDescription, LoadSources)
{
    CQVTPVisualContainer c;
    EXPECT_TRUE(c.LoadFromXML(501u));
    EXPECT_EQ(c.GetRect(), CQVTPRect(5, 6, 305, 206));

    // An empty rectangle in the description leaves the container's own.
    EXPECT_TRUE(c.LoadFromBuffer(L"<QVTP_CONTAINER><HEADER></HEADER><CONTAINER>"
                                 L"<FILL_BRUSH><COLOR>255, 0, 0</COLOR></FILL_BRUSH></CONTAINER></QVTP_CONTAINER>"));
    EXPECT_EQ(c.GetRect(), CQVTPRect(5, 6, 305, 206));
    EXPECT_EQ(c.GetFillBrush().GetColor(), kRed);
}

TEST(ContainerDescription, FailedLoadsChangeNothing)
{
    CScratchFolder folder;
    WriteBytes(folder.File(_T("empty.xml")), "");
    CQVTPVisualContainer c;
    c.SetRect(CQVTPRect(1, 2, 30, 40), FALSE, FALSE);
    CTestBox box(CQVTPRect(0, 0, 10, 10), kRed);
    c.Add(&box, FALSE);
    EXPECT_FALSE(c.LoadFromBuffer(L"<QVTP_CONTAINER><CONTAINER><RECT>5, 5, 50, 50</RECT></CONTAINER></QVTP_CONTAINER>"));
    EXPECT_FALSE(c.LoadFromBuffer(NULL));
    EXPECT_FALSE(c.LoadFromFile(folder.File(_T("missing.xml"))));
    EXPECT_FALSE(c.LoadFromFile(folder.File(_T("empty.xml"))));
    EXPECT_FALSE(c.LoadFromFile(folder.File(_T("")))); // a folder, not a file
    EXPECT_FALSE(c.LoadFromXML(_T("NO_SUCH_DESCRIPTION")));
    EXPECT_FALSE(c.SaveToXML(CString()));
    EXPECT_EQ(c.GetRect(), CQVTPRect(1, 2, 30, 40));
    EXPECT_EQ(c.GetCount(), 1);
    c.RemoveAll();
}

// Free text (a gauge's text, its tooltip, a switch's labels, a text format's family and
// locale) holding line breaks, tabs or markup characters: saved to a file, loaded, saved
// again. Each value reads back as it was and the second file equals the first.
TEST(ContainerDescription, FreeTextValuesSurviveSaves)
{
    const LPCTSTR values[] = {
        _T("Walze\r\nStand"),
        _T("A<B>C"),
        _T("A&B &amp;"),
        _T("Tab\tStop"),
        _T("x</FAMILY>y"),
        _T("MS Sans STLINE>\r\n\t\t\t\t<Ierif"),
    };
    for (LPCTSTR value : values)
    {
        CScratchFolder folder;
        const CString strFirst = folder.File(_T("first.xml")), strSecond = folder.File(_T("second.xml"));
        {
            CQVTPVisualContainer c;
            c.SetRect(CQVTPRect(0, 0, 300, 200), FALSE, FALSE);
            CQVTPTextGaugeImpl* pText = new CQVTPTextGaugeImpl(value, kBlue, &c);
            pText->SetRect(CQVTPRect(50, 10, 150, 30));
            pText->SetTextFormat(CQVTPTextFormat(value, 11.0f, 700, 0, value));
            pText->SetToolTip(value, value);
            CQVTPSwitchImpl* pSwitch = new CQVTPSwitchImpl(&c);
            pSwitch->SetRect(CQVTPRect(10, 50, 70, 80));
            pSwitch->SetLabels(value, value);
            pSwitch->SetTextFormat(CQVTPTextFormat(value, 9.0f, 400, 0, value));
            ASSERT_TRUE(c.SaveToXML(strFirst));
        }
        CQVTPVisualContainer back;
        ASSERT_TRUE(back.LoadFromFile(strFirst));
        ASSERT_EQ(back.GetCount(), 2);
        CQVTPTextGaugeImpl* pText = dynamic_cast<CQVTPTextGaugeImpl*>(back.GetObject(0));
        CQVTPSwitchImpl* pSwitch = dynamic_cast<CQVTPSwitchImpl*>(back.GetObject(1));
        ASSERT_TRUE(pText != NULL && pSwitch != NULL);
        EXPECT_STREQ(pText->GetText(), value);
        EXPECT_STREQ(pText->GetTextFormat().m_strFamily, value);
        EXPECT_STREQ(pText->GetTextFormat().GetFontLocale(), value);
        EXPECT_STREQ(pText->GetToolTip(), value);
        EXPECT_STREQ(pText->GetToolTipDescription(), value);
        EXPECT_STREQ(pSwitch->GetLabelOn(), value);
        EXPECT_STREQ(pSwitch->GetLabelOff(), value);
        EXPECT_STREQ(pSwitch->GetTextFormat().m_strFamily, value);
        EXPECT_STREQ(pSwitch->GetTextFormat().GetFontLocale(), value);
        ASSERT_TRUE(back.SaveToXML(strSecond));
        EXPECT_EQ(ReadBytes(strSecond), ReadBytes(strFirst)) << ReadBytes(strFirst);
    }
}

// A switch whose family holds a line break and markup, as an earlier save wrote it (raw,
// indented with its block): the loaded family is kept through the next saves, and the
// text format is not lost on the second load.
TEST(ContainerDescription, RawFamilyWithLineBreakIsKeptThroughSaves)
{
    CScratchFolder folder;
    const CString strFirst = folder.File(_T("first.xml")), strSecond = folder.File(_T("second.xml"));
    CQVTPVisualContainer c;
    ASSERT_TRUE(c.LoadFromBuffer(L"<QVTP_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER>"
                                 L"<RECT>0, 0, 300, 200</RECT><ELEMENTS><ELEMENT><ELEMENT_NAME>Switch</ELEMENT_NAME>"
                                 L"<RECT>10, 50, 70, 80</RECT><TEXTFORMAT>\r\n"
                                 L"\t\t\t\t\t<FAMILY>MS Sans STLINE>\r\n\t\t\t\t<Ierif</FAMILY>\r\n"
                                 L"\t\t\t\t\t<SIZE>-11.000000</SIZE>\r\n\t\t\t\t\t<WEIGHT>700</WEIGHT>\r\n"
                                 L"\t\t\t\t\t<LOCALE>en-US</LOCALE>\r\n\t\t\t\t</TEXTFORMAT>"
                                 L"</ELEMENT></ELEMENTS></CONTAINER></QVTP_CONTAINER>"));
    const LPCTSTR family = _T("MS Sans STLINE>\r\n\t\t\t\t<Ierif");
    ASSERT_EQ(c.GetCount(), 1);
    const CQVTPSwitchImpl* pSwitch = dynamic_cast<CQVTPSwitchImpl*>(c.GetObject(0));
    ASSERT_TRUE(pSwitch != NULL);
    EXPECT_STREQ(pSwitch->GetTextFormat().m_strFamily, family);
    ASSERT_TRUE(c.SaveToXML(strFirst));

    CQVTPVisualContainer again;
    ASSERT_TRUE(again.LoadFromFile(strFirst));
    ASSERT_EQ(again.GetCount(), 1);
    pSwitch = dynamic_cast<CQVTPSwitchImpl*>(again.GetObject(0));
    ASSERT_TRUE(pSwitch != NULL);
    EXPECT_STREQ(pSwitch->GetTextFormat().m_strFamily, family);
    EXPECT_FLOAT_EQ(pSwitch->GetTextFormat().m_fSize, -11.0f);
    EXPECT_STREQ(pSwitch->GetTextFormat().GetFontLocale(), _T("en-US"));
    ASSERT_TRUE(again.SaveToXML(strSecond));
    EXPECT_EQ(ReadBytes(strSecond), ReadBytes(strFirst));
    EXPECT_NE(ReadBytes(strSecond).find("<FAMILY>MS Sans STLINE&gt;&#0A;&#0D;&#09;&#09;&#09;&#09;&lt;Ierif</FAMILY>"),
              std::string::npos);
}
