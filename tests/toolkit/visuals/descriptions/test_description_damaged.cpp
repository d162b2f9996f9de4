// Damaged descriptions as an application loads them: a stored count far out of bounds, a
// scale finer than its pixels with an oversized label format, and nesting deeper than the
// readers go. Each is taken within the bounds of what it describes, or refused whole with
// the container left as it was.
#include "../../graphics/recording_manager.h"
#include "QVTPCircularGauge.h"
#include "QVTPDiagramConnector.h"
#include "QVTPDiagramVisualContainer.h"
#include "QVTPGraphicsManagerGDI.h"
#include "QVTPKnob.h"
#include "QVTPLinearGauge.h"
#include "QVTPNumericIndicator.h"
#include "QVTPStaticGauge.h"
#include "QVTPTagCloud.h"
#include "QVTPTreeMap.h"
#include "QVTPVisualContainer.h"
#include "description_fixtures.h"
#include "heap_counter.h"
#include "visual_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const CQVTPColor kRed(1, 0, 0, 1);

// Counts the tick lines and keeps the labels a paint would draw.
class PaintRecorder : public RecordingManager
{
public:
    void DrawText(const CString& str, const CQVTPRect&, const CQVTPTextFormat&, const CQVTPBrush&) override
    {
        labels.push_back(str);
    }
    std::vector<CString> labels;
};

// A circular gauge whose sub-gauges nest n deep below it.
CString NestedSubGauges(int n)
{
    CString strOpen, strClose;
    for (int i = 0; i < n; i++)
    {
        strOpen += L"<ELEMENTS><ELEMENT><ELEMENT_NAME>CircularGauge</ELEMENT_NAME><RECT>0, 0, 20, 20</RECT>";
        strClose += L"</ELEMENT></ELEMENTS>";
    }
    return L"<QVTP_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER><RECT>20, 20, 220, 220</RECT>"
           L"<ELEMENTS><ELEMENT><ELEMENT_NAME>CircularGauge</ELEMENT_NAME><RECT>0, 0, 150, 150</RECT>" +
           strOpen + strClose + L"</ELEMENT></ELEMENTS></CONTAINER></QVTP_CONTAINER>";
}

// A container as an application holds it before it loads: one object of its own.
struct Holder
{
    Holder() : box(CQVTPRect(0, 0, 10, 10), kRed)
    {
        c.SetRect(CQVTPRect(1, 2, 30, 40), FALSE, FALSE);
        c.Add(&box, FALSE);
    }
    ~Holder() { c.RemoveAll(); }
    void ExpectUntouched() const
    {
        EXPECT_EQ(c.GetRect(), CQVTPRect(1, 2, 30, 40));
        EXPECT_EQ(c.GetCount(), 1);
    }
    // The one object a description added after the container's own.
    template <class T> T* Loaded() const { return c.GetCount() == 2 ? dynamic_cast<T*>(c.GetObject(1)) : NULL; }
    CQVTPVisualContainer c;
    CTestBox box;
};

} // namespace

TEST(DamagedDescriptions, TakenWithinBoundsOrRefusedWhole)
{
    struct Case
    {
        const wchar_t* resource;
        BOOL loads;
        std::function<void(Holder&)> check;
    };
    const Case cases[] = {
        // 2147483647 weight levels: once one text format a level, std::bad_alloc. The
        // levels are kept as the live cloud keeps them, and written back so.
        {L"DAMAGED_TAG_LEVELS", TRUE,
         [](Holder& h) {
             CQVTPTagCloud* pCloud = h.Loaded<CQVTPTagCloud>();
             ASSERT_NE(pCloud, (CQVTPTagCloud*)NULL);
             EXPECT_EQ(pCloud->GetMaxWeight(), 64);
             EXPECT_EQ(pCloud->GetLevelFormatCount(), 64);
             CScratchFolder folder;
             ASSERT_TRUE(h.c.SaveToXML(folder.File(L"saved.xml")));
             EXPECT_NE(ReadBytes(folder.File(L"saved.xml")).find("<MAX_WEIGHT>64</MAX_WEIGHT>"), std::string::npos);
         }},
        // -1e308..1e308 by 1e-308 with "%99.99f": once 10,000 ticks with 300-character
        // labels on every paint. The 150-pixel dial has 353.4 pixels of arc: a tick every 2
        // of them is 177 at most; labels stay within 32 characters.
        {L"DAMAGED_SCALE_TICKS", TRUE,
         [](Holder& h) {
             CQVTPCircularGaugeImpl* pGauge = h.Loaded<CQVTPCircularGaugeImpl>();
             ASSERT_NE(pGauge, (CQVTPCircularGaugeImpl*)NULL);
             EXPECT_EQ(pGauge->GetStep(), 1e-308);
             PaintRecorder rm;
             pGauge->OnDraw(&rm, pGauge->GetRect(), CQVTPBaseVisualObject::DRAW_STATIC);
             EXPECT_LE(rm.Calls("DrawLine").size(), 177u);
             EXPECT_FALSE(rm.labels.empty());
             for (const CString& label : rm.labels)
                 EXPECT_LE(label.GetLength(), 32);
         }},
        // Sub-gauges one level past the readers' 32: once loaded with the deepest dropped.
        {L"DAMAGED_SUBGAUGES_33", FALSE, [](Holder& h) { h.ExpectUntouched(); }},
        // Past the 64 levels any block of the tag manager nests: once TRUE with no object.
        {L"DAMAGED_SUBGAUGES_65", FALSE, [](Holder& h) { h.ExpectUntouched(); }},
        // Tree-map groups one level past the readers' 32.
        {L"DAMAGED_TREEMAP_33", FALSE, [](Holder& h) { h.ExpectUntouched(); }},
        // The element list's start cut away, its elements and end still there: once taken
        // as a container with nothing in it.
        {L"DAMAGED_LIST_START", FALSE, [](Holder& h) { h.ExpectUntouched(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CStringA(c.resource).GetString());
        Holder h;
        EXPECT_EQ(h.c.LoadFromXML(c.resource), c.loads);
        c.check(h);
    }
}

TEST(DamagedDescriptions, DeepNestingFromAFileIsRefused)
{
    // Sub-gauges 5,000 deep, as a file reaches the application: refused, the container as
    // it was; the same gauge 32 deep still loads whole.
    CScratchFolder folder;
    const struct
    {
        int depth;
        BOOL loads;
    } cases[] = {{5000, FALSE}, {32, TRUE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.depth);
        const CString strFile = folder.File(L"nested.xml");
        WriteBytes(strFile, Narrow(NestedSubGauges(c.depth)));
        Holder h;
        EXPECT_EQ(h.c.LoadFromFile(strFile), c.loads);
        if (!c.loads)
        {
            h.ExpectUntouched();
            continue;
        }
        CQVTPCircularGaugeImpl* pGauge = h.Loaded<CQVTPCircularGaugeImpl>();
        ASSERT_NE(pGauge, (CQVTPCircularGaugeImpl*)NULL);
        int depth = 0;
        for (CQVTPCircularGaugeImpl* p = pGauge; p != NULL && p->GetSubGaugesCount() > 0; depth++)
            p = DYNAMIC_DOWNCAST(CQVTPCircularGaugeImpl, p->GetSubGauge(0));
        EXPECT_EQ(depth, 32);
    }
}

namespace {
// A description of a container holding `strElements`, loaded from a file as an application
// loads one.
// A description file of a container holding the elements; its path.
CString WriteElements(CScratchFolder& folder, const CString& strElements)
{
    const CString strFile = folder.File(L"elements.xml");
    WriteBytes(strFile, Narrow(CString(L"<QVTP_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER>"
                                       L"<RECT>20, 20, 220, 220</RECT><ELEMENTS>") +
                               strElements + L"</ELEMENTS></CONTAINER></QVTP_CONTAINER>"));
    return strFile;
}

BOOL LoadElements(CScratchFolder& folder, Holder& h, const CString& strElements)
{
    return h.c.LoadFromFile(WriteElements(folder, strElements));
}
} // namespace

TEST(DamagedDescriptions, ListsPastTheirBoundAreRefused)
{
    // An item repeated past the 1,024 a list inside an element holds (thousands once cost
    // seconds to read or to paint), a picture past the 1,024 a container holds, an element
    // past the 131,072 a container holds: refused, the container as it was; the bound itself
    // still loads.
    const wchar_t kConnector[] = L"<ELEMENT><ELEMENT_NAME>DiagramConnectorShelf</ELEMENT_NAME><RECT>0, 0, 100, 100</RECT>"
                                 L"<ITEM_ID><VALUE>3</VALUE><CONNECTOR>TRUE</CONNECTOR></ITEM_ID><ANCHORS>";
    const wchar_t kGauge[] = L"<ELEMENT><ELEMENT_NAME>CircularGauge</ELEMENT_NAME><RECT>0, 0, 150, 150</RECT><ELEMENTS>";
    const struct
    {
        const wchar_t* what;
        const wchar_t* open;
        const wchar_t* item;
        const wchar_t* close;
        int bound = 1024;
    } lists[] = {
        {L"anchors", kConnector, L"<ANCHOR><OBJECT_ID><VALUE>1</VALUE></OBJECT_ID></ANCHOR>", L"</ANCHORS></ELEMENT>"},
        {L"pictures", L"", L"<ELEMENT><ELEMENT_NAME>Image</ELEMENT_NAME><IMAGE><PATH>C:\\no such folder\\roll.png</PATH></IMAGE></ELEMENT>",
         L""},
        {L"elements", L"", L"<ELEMENT><ELEMENT_NAME>ColorIndicator</ELEMENT_NAME></ELEMENT>", L"", 131072},
        {L"sub-gauges", kGauge, L"<ELEMENT><ELEMENT_NAME>NumericIndicator</ELEMENT_NAME></ELEMENT>", L"</ELEMENTS></ELEMENT>"},
        // 10,001 caption buttons once cost 9.5 s to load and paint.
        {L"caption buttons",
         L"<ELEMENT><ELEMENT_NAME>WinUITiles</ELEMENT_NAME><RECT>0, 0, 150, 200</RECT><CAPTION_BUTTONS>",
         L"<CAPTION_BUTTON><ID_CMD>7</ID_CMD></CAPTION_BUTTON>", L"</CAPTION_BUTTONS></ELEMENT>"},
        {L"tags", L"<ELEMENT><ELEMENT_NAME>TagCloud</ELEMENT_NAME><RECT>0, 0, 150, 100</RECT><DATA_OBJECTS>",
         L"<DATA_OBJECT><VALUE>9</VALUE><LABEL>Ofen</LABEL></DATA_OBJECT>", L"</DATA_OBJECTS></ELEMENT>"},
        // 2,982 scales on one gauge once kept a load and paint busy past 10 s.
        {L"scales", L"<ELEMENT><ELEMENT_NAME>CircularGauge</ELEMENT_NAME><RECT>0, 0, 150, 150</RECT><SCALES>",
         L"<SCALE><LABEL_FORMAT>%.0f</LABEL_FORMAT></SCALE>", L"</SCALES></ELEMENT>"},
        {L"tree-map nodes",
         L"<ELEMENT><ELEMENT_NAME>TreeMap</ELEMENT_NAME><RECT>0, 0, 200, 120</RECT><ROOT><NAME>TreeMapGroup</NAME><NODES>",
         L"<NODE><NAME>TreeMapNode</NAME><VALUE>3</VALUE></NODE>", L"</NODES></ROOT></ELEMENT>"},
    };
    const struct
    {
        int pastBound;
        BOOL loads;
    } counts[] = {{1, FALSE}, {0, TRUE}};
    CScratchFolder folder;
    for (const auto& list : lists)
        for (const auto& c : counts)
        {
            const int items = list.bound + c.pastBound;
            SCOPED_TRACE(CStringA(list.what).GetString());
            SCOPED_TRACE(items);
            CString strItems;
            strItems.Preallocate(items * (int)wcslen(list.item));
            for (int i = 0; i < items; i++)
                strItems += list.item;
            Holder h;
            EXPECT_EQ(LoadElements(folder, h, list.open + strItems + list.close), c.loads);
            if (!c.loads)
                h.ExpectUntouched();
        }
}

TEST(DamagedDescriptions, ADashboardOfIndicatorsLoadsWhole)
{
    // A plant dashboard of 100,000 lamps in rows of 400, 10 x 10 pixels on a 12-pixel
    // grid. Past 131,072 elements the description is refused and the container stays as it
    // was.
    const auto lamps = [](int n) {
        CString strElements;
        strElements.Preallocate(n * 96);
        for (int i = 0; i < n; i++)
        {
            CString strLamp;
            strLamp.Format(L"<ELEMENT><ELEMENT_NAME>ColorIndicator</ELEMENT_NAME><RECT>%d, %d, %d, %d</RECT></ELEMENT>",
                           i % 400 * 12, i / 400 * 12, i % 400 * 12 + 10, i / 400 * 12 + 10);
            strElements += strLamp;
        }
        return strElements;
    };
    CScratchFolder folder;
    {
        Holder h;
        ASSERT_TRUE(LoadElements(folder, h, lamps(100000)));
        ASSERT_EQ(h.c.GetCount(), 100001);
        const struct
        {
            int lamp;
            CQVTPRect rect;
        } samples[] = {{0, CQVTPRect(0, 0, 10, 10)},
                       {401, CQVTPRect(12, 12, 22, 22)},
                       {99999, CQVTPRect(4788, 2988, 4798, 2998)}};
        for (const auto& sample : samples)
        {
            SCOPED_TRACE(sample.lamp);
            CQVTPBaseVisualObject* pLamp = h.c.GetObject(sample.lamp + 1);
            ASSERT_NE(DYNAMIC_DOWNCAST(CQVTPColorIndicatorImpl, pLamp), (CQVTPColorIndicatorImpl*)NULL);
            // Element rectangles count from the container's corner, at (20, 20).
            CQVTPRect rectExpected = sample.rect;
            rectExpected.OffsetRect(20, 20);
            EXPECT_EQ(pLamp->GetRect(), rectExpected);
        }
    }
    Holder h;
    EXPECT_FALSE(LoadElements(folder, h, lamps(131073)));
    h.ExpectUntouched();
}

TEST(DamagedDescriptions, TextsPastTheirBoundAreRefused)
{
    // A tag's label, a gauge's tooltip and text past the 4,096 characters a text holds (a
    // label of a megabyte once cost 9 s to load and paint): refused, the container as it was;
    // 4,096 still load.
    const struct
    {
        const wchar_t* what;
        const wchar_t* before;
        const wchar_t* after;
    } texts[] = {
        {L"tag label",
         L"<ELEMENT><ELEMENT_NAME>TagCloud</ELEMENT_NAME><RECT>0, 0, 150, 100</RECT><DATA_OBJECTS><DATA_OBJECT>"
         L"<VALUE>9</VALUE><LABEL>",
         L"</LABEL></DATA_OBJECT></DATA_OBJECTS></ELEMENT>"},
        {L"tooltip", L"<ELEMENT><ELEMENT_NAME>TextIndicator</ELEMENT_NAME><RECT>50, 10, 150, 30</RECT><TOOLTIP>",
         L"</TOOLTIP></ELEMENT>"},
    };
    const struct
    {
        int length;
        BOOL loads;
    } lengths[] = {{4097, FALSE}, {4096, TRUE}};
    CScratchFolder folder;
    for (const auto& text : texts)
        for (const auto& c : lengths)
        {
            SCOPED_TRACE(CStringA(text.what).GetString());
            SCOPED_TRACE(c.length);
            Holder h;
            EXPECT_EQ(LoadElements(folder, h, text.before + CString(L'W', c.length) + text.after), c.loads);
            if (!c.loads)
                h.ExpectUntouched();
            else
                EXPECT_EQ(h.c.GetCount(), 2);
        }
}

TEST(DamagedDescriptions, OverlongValuesAreRefusedBeforeTheyAreRead)
{
    // A colour of a megabyte, as the mutation harness writes one (a fill brush's, a range's):
    // refused, the container as it was, and the file's text held a few times at most; it once
    // went through every reader down to the brush, 20 copies at once and seconds of work.
    const CString strMegabyte(L'W', 1 << 20);
    const struct
    {
        const wchar_t* what;
        CString element;
    } cases[] = {
        {L"a shape's fill", L"<ELEMENT><ELEMENT_NAME>DiagramShape</ELEMENT_NAME><RECT>20, 190, 130, 240</RECT>"
                            L"<ITEM_ID><VALUE>1</VALUE></ITEM_ID><FILL_BRUSH><COLOR>" +
                                strMegabyte + L"</COLOR></FILL_BRUSH></ELEMENT>"},
        {L"a range's fill", L"<ELEMENT><ELEMENT_NAME>CircularGauge</ELEMENT_NAME><RECT>10, 10, 170, 170</RECT>"
                            L"<RANGES><RANGE><START_VALUE>160</START_VALUE><FINISH_VALUE>200</FINISH_VALUE>"
                            L"<FILL_BRUSH><COLOR>" +
                                strMegabyte + L"</COLOR></FILL_BRUSH></RANGE></RANGES></ELEMENT>"},
    };
    CScratchFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CStringA(c.what).GetString());
        Holder h;
        BOOL bLoaded = TRUE;
        const long long nPeak = PeakHeldDuring([&] { bLoaded = LoadElements(folder, h, c.element); });
        EXPECT_FALSE(bLoaded);
        h.ExpectUntouched();
        const long long nTextBytes = (long long)c.element.GetLength() * (long long)sizeof(TCHAR);
        EXPECT_LE(nPeak, 6 * nTextBytes) << "the file's text is " << nTextBytes << " bytes";
    }

    // The longest text a description holds, every character written as the longest entity
    // there is, still loads whole.
    CString strTildes;
    for (int i = 0; i < 4096; i++)
        strTildes += L"&tilde;";
    Holder h;
    EXPECT_TRUE(LoadElements(folder, h,
                             L"<ELEMENT><ELEMENT_NAME>TextIndicator</ELEMENT_NAME><RECT>50, 10, 150, 30</RECT><TOOLTIP>" +
                                 strTildes + L"</TOOLTIP></ELEMENT>"));
    EXPECT_EQ(h.c.GetCount(), 2);
}

TEST(DamagedDescriptions, RepeatedGroupNodesAreNotHeldOnceALevel)
{
    // The innermost of three tree-map groups with its node list written 10,000 times over:
    // only the first list is read. The readers down to it held the text left after the
    // block they took while the levels below were read.
    CString strRepeated;
    for (int i = 0; i < 10000; i++)
        strRepeated += L"<NODES><NODE><NAME>TreeMapNode</NAME><VALUE>3</VALUE><LABEL>a</LABEL></NODE></NODES>";
    const CString strText =
        L"<QVTP_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER><RECT>20, 20, 220, 220</RECT><ELEMENTS>"
        L"<ELEMENT><ELEMENT_NAME>TreeMap</ELEMENT_NAME><RECT>0, 0, 150, 100</RECT><ROOT><NAME>TreeMapGroup</NAME>"
        L"<NODES><NODE><NAME>TreeMapGroup</NAME><NODES><NODE><NAME>TreeMapGroup</NAME>" +
        strRepeated + L"</NODE></NODES></NODE></NODES></ROOT></ELEMENT></ELEMENTS></CONTAINER></QVTP_CONTAINER>";
    CScratchFolder folder;
    const CString strFile = folder.File(L"treemap.xml");
    WriteBytes(strFile, Narrow(strText));
    const long long nTextBytes = (long long)strText.GetLength() * (long long)sizeof(TCHAR);
    Holder h;
    BOOL bLoaded = FALSE;
    const long long nPeak = PeakHeldDuring([&] { bLoaded = h.c.LoadFromFile(strFile); });
    EXPECT_TRUE(bLoaded);
    // Once near 24 copies of the text at once (40 MB here, past the 64 MB a load may hold
    // with the file's 1.6 MB doubled); each level now lets its own rest go first.
    EXPECT_LE(nPeak, 21 * nTextBytes) << "the file's text is " << nTextBytes << " bytes";
}

TEST(DamagedDescriptions, ABlockRepeatedInPlaceIsHeldAFewTimesAtMost)
{
    // A block written 10,000 times over inside an element a few levels down, as the mutation
    // harness repeats one: only the first is read. Every level on the way down to it held
    // its own copy of the text around it (about 19 at once, tens of megabytes for a 1.6 MB
    // file); the text is now handed down, so the load holds it a few times at most.
    const auto repeated = [](const wchar_t* block, int n) {
        CString str;
        str.Preallocate(n * (int)wcslen(block));
        for (int i = 0; i < n; i++)
            str += block;
        return str;
    };
    const struct
    {
        const wchar_t* what;
        CString elements;
    } cases[] = {
        {L"a tree-map group's node list",
         L"<ELEMENT><ELEMENT_NAME>TreeMap</ELEMENT_NAME><RECT>0, 0, 150, 100</RECT><ROOT><NAME>TreeMapGroup</NAME>"
         L"<NODES><NODE><NAME>TreeMapGroup</NAME><LABEL>Gerüst</LABEL><NODES><NODE><NAME>TreeMapGroup</NAME>"
         L"<LABEL>Oben</LABEL>" +
             repeated(L"<NODES><NODE><NAME>TreeMapNode</NAME><VALUE>3</VALUE><LABEL>a</LABEL></NODE></NODES>", 10000) +
             L"</NODE></NODES></NODE></NODES></ROOT></ELEMENT>"},
        {L"a sub-gauge's image",
         L"<ELEMENT><ELEMENT_NAME>CircularGauge</ELEMENT_NAME><RECT>0, 0, 150, 150</RECT><ELEMENTS><ELEMENT>"
         L"<ELEMENT_NAME>Image</ELEMENT_NAME><RECT>10, 10, 40, 40</RECT>" +
             repeated(L"<IMAGE><PATH>C:\\no such folder\\roll.png</PATH></IMAGE>", 10000) +
             L"</ELEMENT></ELEMENTS></ELEMENT>"},
    };
    CScratchFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CStringA(c.what).GetString());
        const CString strFile = WriteElements(folder, c.elements);
        Holder h;
        BOOL bLoaded = FALSE;
        const long long nPeak = PeakHeldDuring([&] { bLoaded = h.c.LoadFromFile(strFile); });
        EXPECT_TRUE(bLoaded);
        EXPECT_EQ(h.c.GetCount(), 2);
        const long long nTextBytes = (long long)c.elements.GetLength() * (long long)sizeof(TCHAR);
        EXPECT_LE(nPeak, 4 * nTextBytes) << "the file's text is " << nTextBytes << " bytes";
    }
}

TEST(DamagedDescriptions, AFreedAnchorKeepsThePointItWasReadWith)
{
    // A connector's first anchor with its object tag misspelt: the anchor is free at the
    // point written with it, (30, 40), and is written back there, load after load; it once
    // moved into the described rectangle on every load.
    CQVTPVisualContainer plain;
    CQVTPDiagramVisualContainer diagram;
    const struct
    {
        const char* what;
        CQVTPVisualContainer* pContainer;
    } cases[] = {{"a container", &plain}, {"a diagram container", &diagram}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.pContainer->LoadFromXML(L"DAMAGED_ANCHOR_ID"));
        CQVTPDiagramConnector* pConnector = NULL;
        for (int i = 0; i < c.pContainer->GetCount() && pConnector == NULL; i++)
            pConnector = DYNAMIC_DOWNCAST(CQVTPDiagramConnector, c.pContainer->GetObject(i));
        ASSERT_NE(pConnector, (CQVTPDiagramConnector*)NULL);
        ASSERT_EQ(pConnector->GetAnchorCount(), 2);
        EXPECT_TRUE(pConnector->GetAnchorPoint(0).IsNull());
        EXPECT_EQ(pConnector->GetAnchorPoint(0).m_ptNullAnchor, CQVTPPoint(30, 40));
        CScratchFolder folder;
        const CString strSaved = folder.File(L"saved.xml");
        ASSERT_TRUE(c.pContainer->SaveToXML(strSaved));
        const std::string first = ReadBytes(strSaved);
        EXPECT_NE(first.find("<POINT>30, 40</POINT>"), std::string::npos);
        CQVTPVisualContainer plainAgain;
        CQVTPDiagramVisualContainer diagramAgain;
        CQVTPVisualContainer& again = c.pContainer == &plain ? plainAgain : diagramAgain;
        ASSERT_TRUE(again.LoadFromFile(strSaved));
        ASSERT_TRUE(again.SaveToXML(strSaved));
        EXPECT_EQ(ReadBytes(strSaved), first);
    }
}

TEST(DamagedDescriptions, ATreeMapWithUnclosedNodeFieldsSavesWhatItReadsBack)
{
    // Tree-map nodes damaged as a cut file or an edited one leaves them: a value without its
    // end tag, a name whose end tag is cut short, values that are no finite number (taken as
    // no value: 0, as a node written without one). Whatever a load takes of them, its save
    // loads back as the same tree.
    const struct
    {
        const char* what;
        const wchar_t* valueOfB;
        double expected; // the value b is taken with
    } cases[] = {
        {"a value cut short", L"<VALUE>5.00000\r\n\t\t", 0.0},
        {"not a number", L"<VALUE>NaN</VALUE>", 0.0},
        {"infinite", L"<VALUE>inf</VALUE>", 0.0},
        {"minus infinite", L"<VALUE>-inf</VALUE>", 0.0},
        {"a plain value", L"<VALUE>2.5</VALUE>", 2.5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CString strTree =
            CString(L"<QVTP_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER><RECT>0, 0, 300, 200</RECT><ELEMENTS>"
                    L"<ELEMENT><ELEMENT_NAME>TreeMap</ELEMENT_NAME><RECT>0, 100, 150, 200</RECT><ROOT><NAME>TreeMapGroup</NAME>"
                    L"<NODES><NODE><NAME>TreeMapGroup</NAME><LABEL>Ger\u00fcst</LABEL><NODES>"
                    L"<NODE><NAME>TreeMapNode</NAME>") +
            c.valueOfB +
            L"<LABEL>b</LABEL>\r\n</NODE>"
            L"<NODE><NAME>TreeMapGroup</NAME><LABEL>Oben</LABEL><NODES>"
            L"<NODE><NAME>TreeMapNode</NA\t<VALUE>3.000000</VALUE>\r\n<LABEL>a</LABEL>\r\n</NODE>"
            L"</NODES></NODE></NODES></NODE></NODES></ROOT></ELEMENT></ELEMENTS></CONTAINER></QVTP_CONTAINER>";
        CQVTPVisualContainer c1;
        ASSERT_TRUE(c1.LoadFromBuffer(strTree));
        CQVTPTreeMap* pMap = c1.GetCount() == 1 ? DYNAMIC_DOWNCAST(CQVTPTreeMap, c1.GetObject(0)) : NULL;
        ASSERT_NE(pMap, (CQVTPTreeMap*)NULL);
        ASSERT_EQ(pMap->GetRoot().GetChildCount(), 1);
        const CQVTPTreeMapGroup* pFrame = DYNAMIC_DOWNCAST(CQVTPTreeMapGroup, pMap->GetRoot().GetChild(0));
        ASSERT_NE(pFrame, (const CQVTPTreeMapGroup*)NULL);
        const CQVTPBaseTreeMapNode* pB = NULL;
        for (int i = 0; i < pFrame->GetChildCount(); i++)
            if (pFrame->GetChild(i)->GetLabel() == L"b")
                pB = pFrame->GetChild(i);
        ASSERT_NE(pB, (const CQVTPBaseTreeMapNode*)NULL);
        EXPECT_EQ(pB->GetValue(), c.expected);
        CScratchFolder folder;
        const CString strSaved = folder.File(L"saved.xml");
        ASSERT_TRUE(c1.SaveToXML(strSaved));
        const std::string first = ReadBytes(strSaved);
        CQVTPVisualContainer again;
        ASSERT_TRUE(again.LoadFromFile(strSaved));
        ASSERT_TRUE(again.SaveToXML(strSaved));
        EXPECT_EQ(ReadBytes(strSaved), first);
    }
}
TEST(DamagedDescriptions, BandWidthsOutOfRangeAreTakenWithinIt)
{
    // A gauge's frame band and a numeric indicator's separator at the ends of an int, written
    // into a saved description as the mutation harness writes them: taken within 0..1000
    // unscaled units and written back so, and the container loads and paints holding less
    // than 16 MB. A knob's frame of -2147483648 once flattened an arc millions of pixels
    // around into a 100 MB point list.
    const struct
    {
        const char* what;
        std::function<void(CQVTPVisualContainer&)> add;
        const char* tag;
    } gauges[] = {
        {"knob", [](CQVTPVisualContainer& c) { (new CQVTPKnob(&c))->SetRect(CQVTPRect(160, 10, 200, 50)); },
         "FRAME_SIZE"},
        {"circular gauge",
         [](CQVTPVisualContainer& c) { (new CQVTPCircularGaugeImpl(&c))->SetRect(CQVTPRect(10, 10, 150, 150)); },
         "FRAME_SIZE"},
        {"linear gauge",
         [](CQVTPVisualContainer& c) { (new CQVTPLinearGaugeImpl(&c))->SetRect(CQVTPRect(160, 60, 290, 100)); },
         "FRAME_SIZE"},
        {"numeric indicator",
         [](CQVTPVisualContainer& c) {
             (new CQVTPNumericIndicatorImpl(CQVTPNumericIndicatorImpl::STYLE_TEXT, &c))
                 ->SetRect(CQVTPRect(10, 160, 150, 190));
         },
         "SEPARATOR_WIDTH"},
    };
    const struct
    {
        const char* written;
        const char* taken;
    } values[] = {
        {"2147483647", "1000"}, {"-2147483648", "0"}, {"-1", "0"}, {"0", "0"}, {"1000", "1000"}, {"7", "7"},
    };
    CScratchFolder folder;
    const CString strFile = folder.File(L"gauge.xml");
    for (const auto& g : gauges)
    {
        std::string saved;
        {
            CQVTPVisualContainer c;
            c.SetRect(CQVTPRect(0, 0, 300, 200), FALSE, FALSE);
            g.add(c);
            ASSERT_TRUE(c.SaveToXML(strFile));
            saved = ReadBytes(strFile);
        }
        // The band as the gauge's first field after its rectangle, any saved one taken out.
        const std::string open = std::string("<") + g.tag + ">", close = std::string("</") + g.tag + ">";
        const size_t at = saved.find(open);
        if (at != std::string::npos)
            saved.erase(at, saved.find(close, at) + close.size() - at);
        const size_t afterRect = saved.find("</RECT>", saved.find("<ELEMENTS>")) + strlen("</RECT>");
        for (const auto& v : values)
        {
            SCOPED_TRACE(g.what);
            SCOPED_TRACE(v.written);
            WriteBytes(strFile, std::string(saved).insert(afterRect, open + v.written + close));
            Holder h;
            const long long nPeak = PeakHeldDuring([&] {
                ASSERT_TRUE(h.c.LoadFromFile(strFile));
                h.c.SetRect(CQVTPRect(0, 0, 320, 240), TRUE, FALSE);
                CQVTPGraphicsManagerGDI gdi;
                HBITMAP hbmp = h.c.ExportToBitmap(&gdi, FALSE);
                EXPECT_NE(hbmp, (HBITMAP)NULL);
                ::DeleteObject(hbmp);
            });
            ASSERT_EQ(h.c.GetCount(), 2);
            EXPECT_LE(nPeak, 16LL << 20);
            const CString strSaved = folder.File(L"saved.xml");
            ASSERT_TRUE(h.c.SaveToXML(strSaved));
            const std::string expected = open + v.taken + close;
            EXPECT_NE(ReadBytes(strSaved).find(expected), std::string::npos) << expected;
        }
    }
}

TEST(DamagedDescriptions, ASubGaugeAcrossZeroKeepsItsPlaceLoadAfterLoad)
{
    // A circular gauge whose rectangle lost its bottom to damage ("150,x 150" reads as 0), so
    // that its sub-gauge, placed below the cap at the default size, stands across y = 0 at
    // fractions of a unit. Shown and saved, loaded, shown and saved again: the same save. Its
    // edges were once taken toward zero, so the rectangle lost a unit each time it crossed 0.
    const CString strDescription =
        L"<QVTP_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER><RECT>0, 0, 300, 200</RECT><ELEMENTS>"
        L"<ELEMENT><ELEMENT_NAME>CircularGauge</ELEMENT_NAME><RECT>10, 10, 150,x 150</RECT><ELEMENTS><ELEMENT>"
        L"<ELEMENT_NAME>NumericIndicator</ELEMENT_NAME><RECT>-1, -1, -1, -1</RECT><POS>2</POS></ELEMENT>"
        L"</ELEMENTS></ELEMENT></ELEMENTS></CONTAINER></QVTP_CONTAINER>";
    const auto showAndSave = [](CQVTPVisualContainer& c, const CString& strFile) {
        c.SetRect(CQVTPRect(0, 0, 320, 240), TRUE, FALSE);
        CQVTPGraphicsManagerGDI gdi;
        HBITMAP hbmp = c.ExportToBitmap(&gdi, FALSE);
        EXPECT_NE(hbmp, (HBITMAP)NULL);
        ::DeleteObject(hbmp);
        EXPECT_TRUE(c.SaveToXML(strFile));
        return ReadBytes(strFile);
    };
    CScratchFolder folder;
    CQVTPVisualContainer c;
    ASSERT_TRUE(c.LoadFromBuffer(strDescription));
    const std::string first = showAndSave(c, folder.File(L"first.xml"));
    // The indicator's rectangle below the gauge, as a save writes it.
    const auto subGaugeRect = [](const std::string& saved) {
        const size_t at = saved.find("<RECT>", saved.find("<ELEMENT_NAME>NumericIndicator"));
        return at == std::string::npos ? std::string() : saved.substr(at, saved.find("</RECT>", at) - at);
    };
    CQVTPVisualContainer again;
    ASSERT_TRUE(again.LoadFromFile(folder.File(L"first.xml")));
    const std::string second = showAndSave(again, folder.File(L"second.xml"));
    // The placement puts its top between -3 and -2 and its bottom between 9 and 10 (taken
    // toward zero they read -2 and 9): whole units taken down, -3 and 9.
    EXPECT_EQ(subGaugeRect(first), "<RECT>42, -3, 118, 9");
    EXPECT_EQ(subGaugeRect(second), subGaugeRect(first));
    EXPECT_TRUE(second == first);
}
