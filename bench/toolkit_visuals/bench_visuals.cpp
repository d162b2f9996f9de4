// Figures of the visual container, the gauges and the layouts, as ratios measured in one
// run: the repaint of a container of 200 objects with the image cache on and no dirty object,
// against the same repaint with the cache off, on GDI and on Direct2D; a circular gauge with
// three scales and labels whose value changes (the pointers drawn over the cached face)
// against its full repaint after a dirty mark, on both back ends; a panel of 64 such gauges
// repainted on Direct2D against GDI; and the layout of a tree map of 10 000 nodes against
// 1 000, and of a tag cloud of 2 000 tags against 200 (about 10 for a layout that grows
// linearly); the load of a description of 500 static gauges against building the same
// gauges by code, and the save of that container to a file against its load from the file;
// the same two ratios for a diagram container of 500 mixed elements (circular, linear and
// numeric gauges, shapes, tables and the connectors between the shapes); and the same two
// ratios for tag clouds, tree maps and tile boards holding 500 tags, nodes and tiles; and a
// plant dashboard of 100 000 small colour indicators loaded from one description: the memory
// a loaded indicator takes, the load of 100 000 against 50 000 (2.0 for a load that grows
// linearly) with the heap blocks of reading and of building, and a paint of 1 000; descriptions
// that repeat one knob, or one circular gauge with a sub-gauge, 700 times against 70, and one
// tree map 1 600 times against 160 (2 MB of text), step by step (load, paint on GDI and on
// Direct2D, save), with the paint of the larger against the smaller on each back end and
// Direct2D's paint against GDI's, and the load and save of the 2 MB per megabyte; the same for
// one diagram shape holding 10 000 text data objects against 1 000 (2 MB as well). With a
// description file named on the command line (and "gdi" after it for GDI alone) it measures
// that file's steps only, then its load split in reading and building (time, memory held and
// heap blocks of each) and the heap blocks a GDI paint of it takes for each listed resource.
#include "bench_timing.h"
#include "QVTPCircularGauge.h"
#include "QVTPDiagramConnector.h"
#include "QVTPDiagramShape.h"
#include "QVTPDiagramVisualContainer.h"
#include "QVTPKnob.h"
#include "QVTPLinearGauge.h"
#include "QVTPNumericIndicator.h"
#include "QVTPDrawManager.h"
#include "QVTPGraphicsManagerGDI.h"
#include "QVTPStaticGauge.h"
#include "QVTPSwitch.h"
#include "QVTPVisualCollector.h"
#include "QVTPVisualConstructor.h"
#include "QVTPVisualInfo.h"
#include "QVTPTagCloud.h"
#include "QVTPTreeMap.h"
#include "QVTPWinUITiles.h"
#include "QVTPVisualContainer.h"


#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A small gauge-like object: a filled disc with a ring and a bar, static only.
class CBenchObject : public CQVTPBaseVisualObject
{
public:
    CBenchObject(const CQVTPRect& rect, int i, CQVTPVisualContainer* pContainer)
        : m_brFill(CQVTPColor(0.2 + (i % 5) * 0.15, 0.5, 0.8 - (i % 7) * 0.1, 1)), m_brLine(CQVTPColor(0.1, 0.1, 0.2, 1))
    {
        m_rect = rect;
        pContainer->Add(this);
    }
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect&, DWORD dwFlags) override
    {
        if ((dwFlags & DRAW_STATIC) == 0)
            return;
        const CQVTPEllipse disc(m_rect);
        pGM->FillEllipse(disc, m_brFill);
        pGM->DrawEllipse(disc, m_brLine, 1.5);
        pGM->DrawLine(m_rect.CenterPoint(), CQVTPPoint(m_rect.right - 3, m_rect.top + 3), m_brLine, 2.0);
    }

private:
    CQVTPBrush m_brFill, m_brLine;
};

void Populate(CQVTPVisualContainer& c, int w, int h)
{
    c.SetRect(CQVTPRect(0, 0, w, h), FALSE, FALSE);
    c.SetFillBrush(CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
    for (int i = 0; i < 200; i++)
    {
        const double x = (i % 20) * 30.0, y = (i / 20) * 30.0;
        new CBenchObject(CQVTPRect(x + 2, y + 2, x + 28, y + 28), i, &c);
    }
}

// One repaint of the container on the manager, bound to the DC.
double Repaint(CQVTPGraphicsManager& m, CDC& dc, CQVTPVisualContainer& c, int w, int h, int runs)
{
    return MillisecondsPerRun(runs, [&] {
        m.AttachDCWithRect(&dc, CRect(0, 0, w, h));
        m.BeginDraw();
        c.OnDraw(&m, c.GetRect());
        m.EndDraw();
        GdiFlush();
    });
}

// A dial with three labelled scales, a pointer on each and a coloured range.
CQVTPCircularGaugeImpl* MakeDial(const CQVTPRect& rect)
{
    CQVTPCircularGaugeImpl* p = new CQVTPCircularGaugeImpl;
    p->SetRect(rect);
    for (int i = 1; i < 3; i++)
    {
        const int n = p->AddScale();
        p->SetRange(0, 50.0 * (i + 1), n);
        p->SetStep(2.5 * (i + 1), n);
        p->SetScaleOffset(18.0 * i, n);
        p->AddPointer(CQVTPCircularGaugePointer(), n);
    }
    p->AddColoredRange(70, 100, CQVTPBrush(CQVTPColor(0.85, 0.25, 0.2, 1)), CQVTPBrush(), 0, 4, 12);
    return p;
}

void DrawOnce(CQVTPGraphicsManager& m, CDC& dc, int w, int h, const std::function<void()>& draw)
{
    m.AttachDCWithRect(&dc, CRect(0, 0, w, h));
    m.BeginDraw();
    draw();
    m.EndDraw();
    GdiFlush();
}

void BenchDial(CQVTPGraphicsManager& m, CDC& dc, const char* name)
{
    std::unique_ptr<CQVTPCircularGaugeImpl> dial(MakeDial(CQVTPRect(0, 0, 300, 300)));
    const int runs = m.GetType() == CQVTPGraphicsManager::KIND_GDI ? 40 : 10;
    int step = 0;
    const double msValue = MillisecondsPerRun(runs, [&] {
        step++;
        for (int i = 0; i < 3; i++)
            dial->SetValue((step * 7 + i * 13) % 100, i, 0);
        DrawOnce(m, dc, 300, 300, [&] { dial->OnDraw(&m, dial->GetRect()); });
    });
    const double msDirty = MillisecondsPerRun(runs, [&] {
        dial->SetDirty(TRUE);
        DrawOnce(m, dc, 300, 300, [&] { dial->OnDraw(&m, dial->GetRect()); });
    });
    printf("circular gauge, 3 scales, on %-8s value change %8.3f ms, dirty repaint %8.3f ms  (%.1f x faster)\n",
           name, msValue, msDirty, msValue > 0.0 ? msDirty / msValue : 0.0);
}

// The panel of 64 dials, each with a new value, then repainted; the faces come from their caches.
double BenchPanel(CQVTPGraphicsManager& m, CDC& dc, int w, int h)
{
    CQVTPVisualContainer panel;
    panel.SetRect(CQVTPRect(0, 0, w, h), FALSE, FALSE);
    panel.SetFillBrush(CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
    for (int i = 0; i < 64; i++)
    {
        const double x = (i % 8) * 75.0, y = (i / 8) * 75.0;
        panel.Add(MakeDial(CQVTPRect(x, y, x + 74, y + 74)));
    }
    const int runs = m.GetType() == CQVTPGraphicsManager::KIND_GDI ? 10 : 4;
    int step = 0;
    return MillisecondsPerRun(runs, [&] {
        step++;
        for (int i = 0; i < 64; i++)
            if (CQVTPBaseVisualObject* p = panel.GetObject(i))
                p->SetValue((step * 11 + i) % 100, 0, 0);
        DrawOnce(m, dc, w, h, [&] { panel.OnDraw(&m, panel.GetRect()); });
    });
}

// A tree map of n leaves in labelled groups of ten, values spread over 1..100.
void PopulateTreeMap(CQVTPTreeMap& map, int n)
{
    map.SetRect(CQVTPRect(0, 0, 600, 300));
    for (int g = 0; g < n / 10; g++)
    {
        CString label;
        label.Format(L"Group %d", g);
        CQVTPTreeMapGroup* pGroup = new CQVTPTreeMapGroup(CQVTPBrush(CQVTPColor(0.3, 0.5, 0.7, 1)), label,
                                                          CQVTPColor(1, 1, 1, 1));
        for (int i = 0; i < 10; i++)
            pGroup->AddChild(new CQVTPTreeMapNode(1 + (g * 10 + i) * 37 % 100, L"node"));
        map.AddNode(pGroup);
    }
}

void PopulateTagCloud(CQVTPTagCloud& cloud, int n)
{
    cloud.SetRect(CQVTPRect(0, 0, 600, 300));
    for (int i = 0; i < n; i++)
    {
        CString label;
        label.Format(L"tag%d", i);
        cloud.AddElement(new CQVTPTagCloudElement(label, 1 + i * 37 % 50));
    }
}

// One layout of the object on the manager (drawing flags 0: the layout only).
double LayoutTime(CQVTPGraphicsManager& m, CDC& dc, CQVTPBaseVisualObject& object, int w, int h, int runs)
{
    m.AttachDCWithRect(&dc, CRect(0, 0, w, h));
    m.BeginDraw();
    const double ms = MillisecondsPerRun(runs, [&] {
        object.SetDirty(TRUE, FALSE);
        object.OnDraw(&m, object.GetRect(), 0);
    });
    m.EndDraw();
    return ms;
}

// The layout of the large object against the small one, printed with their ratio.
void PrintLayoutGrowth(const char* what, CQVTPGraphicsManager& m, CDC& dc, CQVTPBaseVisualObject& small,
                       CQVTPBaseVisualObject& large, int w, int h)
{
    const double msSmall = LayoutTime(m, dc, small, w, h, 20);
    const double msLarge = LayoutTime(m, dc, large, w, h, 5);
    printf("%s  %8.3f ms vs %8.3f ms  (ratio %.1f)\n", what, msLarge, msSmall, msSmall > 0.0 ? msLarge / msSmall : 0.0);
}

} // namespace

// 500 static gauges of the five kinds, each with some fields set.
void BuildGauges(CQVTPVisualContainer& c)
{
    c.SetRect(CQVTPRect(0, 0, 1000, 500), FALSE, FALSE);
    for (int i = 0; i < 500; i++)
    {
        const double x = (i % 25) * 40.0, y = (i / 25) * 25.0;
        const CQVTPRect rect(x, y, x + 36, y + 22);
        CQVTPStaticGaugeImpl* pGauge = NULL;
        switch (i % 5)
        {
        case 0:
        {
            CQVTPColorIndicatorImpl* p = new CQVTPColorIndicatorImpl;
            p->SetShape(i % 2);
            pGauge = p;
            break;
        }
        case 1:
        {
            CString str;
            str.Format(_T("Stand %d"), i);
            pGauge = new CQVTPTextGaugeImpl(str, CQVTPColor(0, 0, 0.5, 1));
            break;
        }
        case 2:
        {
            CQVTPSwitchImpl* p = new CQVTPSwitchImpl;
            p->SetOn(i % 2);
            pGauge = p;
            break;
        }
        case 3:
        {
            CQVTPStaticFrameImpl* p = new CQVTPStaticFrameImpl;
            p->SetFrameWidth(2.0);
            pGauge = p;
            break;
        }
        default:
        {
            CQVTPImageGaugeImpl* p = new CQVTPImageGaugeImpl(0);
            CQVTPImage image;
            image.SetPath(_T("C:\\pictures\\roll.png"));
            p->SetImage(image);
            pGauge = p;
            break;
        }
        }
        pGauge->SetRect(rect);
        pGauge->SetID(i + 1);
        pGauge->SetBackBrush(CQVTPBrush(CQVTPColor(0.9, 0.9, 0.95, 1)));
        c.Add(pGauge);
    }
}

// Loading a description of CONTAINER's kind against building the same objects by code, and
// saving it to a file against loading it from there.
template <class Container>
void BenchDescription(const char* what, const wchar_t* fileName, void (*build)(Container&))
{
    CString strText;
    {
        Container c;
        build(c);
        CQVTPVisualInfo info;
        CQVTPVisualCollector collector(info, CQVTPVisualCollector::OPT_ALL);
        collector.Collect(&c);
        info.Write(strText);
    }
    const double msCode = MillisecondsPerRun(5, [&] {
        Container c;
        build(c);
    });
    const double msLoad = MillisecondsPerRun(5, [&] {
        Container c;
        c.LoadFromBuffer(strText);
    });
    printf("description of %s: load %8.3f ms, built by code %8.3f ms  (load / code %.1f)\n", what, msLoad, msCode,
           msCode > 0.0 ? msLoad / msCode : 0.0);

    wchar_t szDir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szDir);
    const CString strFile = CString(szDir) + fileName;
    Container c;
    build(c);
    const double msSave = MillisecondsPerRun(5, [&] { c.SaveToXML(strFile); });
    const double msFileLoad = MillisecondsPerRun(5, [&] {
        Container back;
        back.LoadFromFile(strFile);
    });
    ::DeleteFileW(strFile);
    printf("description of %s: save to a file %8.3f ms, load from it %8.3f ms  (save / load %.2f)\n", what, msSave,
           msFileLoad, msFileLoad > 0.0 ? msSave / msFileLoad : 0.0);
}

// 500 elements: per group of ten, two circular gauges (two scales, a range), a linear and a
// numeric gauge, three shapes, a table and two connectors linking the shapes.
void BuildMixed(CQVTPDiagramVisualContainer& c)
{
    for (int g = 0; g < 50; g++)
    {
        const double x = (g % 10) * 120.0, y = (g / 10) * 120.0;
        for (int k = 0; k < 2; k++)
        {
            CQVTPCircularGaugeImpl* pCircular = new CQVTPCircularGaugeImpl;
            pCircular->SetRect(CQVTPRect(x + k * 50, y, x + k * 50 + 48, y + 48));
            pCircular->AddScale();
            pCircular->AddColoredRange(80.0, 100.0, CQVTPBrush(CQVTPColor(1, 0, 0, 1)));
            pCircular->SetValue(g + k, 0, 0);
            c.AddItem(pCircular);
        }
        CQVTPLinearGaugeImpl* pLinear = new CQVTPLinearGaugeImpl;
        pLinear->SetRect(CQVTPRect(x, y + 50, x + 100, y + 70));
        c.AddItem(pLinear);
        CQVTPNumericIndicatorImpl* pNumeric = new CQVTPNumericIndicatorImpl;
        pNumeric->SetRect(CQVTPRect(x, y + 72, x + 60, y + 90));
        pNumeric->SetIndicatorValue(g * 1.5);
        c.AddItem(pNumeric);
        CQVTPDiagramItemID ids[3];
        for (int k = 0; k < 3; k++)
        {
            CQVTPDiagramShape* pShape = new CQVTPDiagramShape;
            pShape->SetRect(CQVTPRect(x + k * 35, y + 92, x + k * 35 + 30, y + 110));
            pShape->m_nShapeType = k;
            pShape->AddData(new CQVTPDiagramTextDataObject(_T("Walze"), CQVTPColor(0, 0, 0, 1)));
            ids[k] = c.AddItem(pShape);
        }
        CQVTPDiagramTableShape* pTable = new CQVTPDiagramTableShape;
        pTable->SetRect(CQVTPRect(x + 60, y + 72, x + 110, y + 90));
        c.AddItem(pTable);
        for (int k = 0; k < 2; k++)
        {
            CQVTPDiagramConnector* pConnector = new CQVTPDiagramConnector;
            pConnector->AddAnchor(CQVTPDiagramAnchorPoint(ids[k].m_nID, FALSE, 0));
            pConnector->AddAnchor(CQVTPDiagramAnchorPoint(ids[k + 1].m_nID, FALSE, 0));
            c.AddConnector(pConnector);
        }
    }
}

// 500 described items: 10 tag clouds of 10 tags, 10 tree maps of 2 groups with 5 leaves
// each (120 nodes with the groups), and 10 tile boards of 20 tiles, 2 group captions and a
// caption button (230 items).
void BuildTileKinds(CQVTPVisualContainer& c)
{
    for (int k = 0; k < 10; k++)
    {
        const double x = k * 100.0;
        CQVTPTagCloud* pCloud = new CQVTPTagCloud(&c);
        pCloud->SetRect(CQVTPRect(x, 0, x + 98, 98));
        for (int i = 0; i < 10; i++)
            pCloud->AddElement(new CQVTPTagCloudElement(L"Walze", 1 + (k * 10 + i) * 37 % 50));
        CQVTPTreeMap* pMap = new CQVTPTreeMap(&c);
        pMap->SetRect(CQVTPRect(x, 100, x + 98, 198));
        for (int g = 0; g < 2; g++)
        {
            CQVTPTreeMapGroup* pGroup = new CQVTPTreeMapGroup(CQVTPBrush(CQVTPColor(0.3, 0.5, 0.7, 1)), L"Gerüst",
                                                              CQVTPColor(1, 1, 1, 1));
            for (int i = 0; i < 5; i++)
                pGroup->AddChild(new CQVTPTreeMapNode(1 + (g * 10 + i) * 37 % 100, L"Oben"));
            pMap->AddNode(pGroup);
        }
        CQVTPWinUITiles* pBoard = new CQVTPWinUITiles(&c);
        pBoard->SetRect(CQVTPRect(x, 200, x + 98, 398));
        pBoard->SetCaption(L"Leitstand");
        pBoard->AddCaptionButton(new CQVTPWinUITilesCaptionButton(1));
        pBoard->SetGroupCaption(0, L"Linie 1");
        pBoard->SetGroupCaption(1, L"Linie 2");
        for (int i = 0; i < 20; i++)
        {
            CQVTPWinUITile* pTile = new CQVTPWinUITile(L"Dicke", i % 3, CQVTPColor(1, 1, 1, 1),
                                                       CQVTPBrush(CQVTPColor(0, 0.5, 0, 1)));
            pTile->SetBadgeNumber(i);
            pBoard->AddTile(pTile, i % 2);
        }
    }
}

// The description of N small colour indicators in rows of 40 (1 000 of them fill 480 x 300).
CString DescribeIndicators(int n)
{
    CQVTPVisualContainer c;
    for (int i = 0; i < n; i++)
    {
        const double x = (i % 40) * 12.0, y = (i / 40) * 12.0;
        CQVTPColorIndicatorImpl* pLamp = new CQVTPColorIndicatorImpl;
        pLamp->SetRect(CQVTPRect(x, y, x + 10, y + 10));
        c.Add(pLamp);
    }
    CQVTPVisualInfo info;
    CQVTPVisualCollector collector(info, CQVTPVisualCollector::OPT_ALL);
    collector.Collect(&c);
    CString strText;
    info.Write(strText);
    return strText;
}

// The bytes the program holds through new, counted by the replaced allocation functions
// below (a block's header on the heap comes on top). Wine answers 0 for a process's private
// bytes, and its working set keeps what the load's texts took for a while.
static std::atomic<long long> g_nBytesHeld(0);
// The most held since the last reset.
static std::atomic<long long> g_nBytesPeak(0);
// The blocks handed out so far.
static std::atomic<long long> g_nBlocks(0);

static void* CountedAlloc(std::size_t n)
{
    void* p = std::malloc(n + 16);
    if (p == NULL)
        return NULL;
    *static_cast<std::size_t*>(p) = n;
    ++g_nBlocks;
    const long long held = g_nBytesHeld += (long long)n;
    if (held > g_nBytesPeak)
        g_nBytesPeak = held;
    return static_cast<char*>(p) + 16;
}

static void CountedFree(void* p)
{
    if (p == NULL)
        return;
    void* pBlock = static_cast<char*>(p) - 16;
    g_nBytesHeld -= (long long)*static_cast<std::size_t*>(pBlock);
    std::free(pBlock);
}

void* operator new(std::size_t n)
{
    if (void* p = CountedAlloc(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return CountedAlloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return CountedAlloc(n); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }

// Paints of the container into a DC of the given size; the first one makes every drawing
// resource, the next ones find them made.
void PrintPaintOfIndicators(CQVTPVisualContainer& c, int nCount, int w, int h)
{
    CDC dc;
    dc.Attach(CreateCompatibleDC(NULL));
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(w, h), NULL);
    HGDIOBJ old = SelectObject(dc.GetSafeHdc(), hbm);
    c.SetRect(CQVTPRect(0, 0, w, h), FALSE, FALSE);
    for (int kind : {(int)CQVTPGraphicsManager::KIND_GDI, (int)CQVTPGraphicsManager::KIND_D2D})
    {
        std::unique_ptr<CQVTPGraphicsManager> m(CQVTPGraphicsManager::Create(kind, FALSE, NULL));
        if (!m)
            continue;
        const auto start = Clock::now();
        DrawOnce(*m, dc, w, h, [&] { c.OnDraw(m.get(), c.GetRect()); });
        const double msFirst = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double msAgain = MillisecondsPerRun(5, [&] { DrawOnce(*m, dc, w, h, [&] { c.OnDraw(m.get(), c.GetRect()); }); });
        printf("paint of %d colour indicators on %-8s first %8.1f ms, again %8.1f ms  (%.1f us an indicator; "
               "100 000 of them: %.1f s)\n",
               nCount, kind == CQVTPGraphicsManager::KIND_GDI ? "GDI" : "Direct2D", msFirst, msAgain,
               msAgain * 1000.0 / nCount, msAgain * 100000.0 / nCount / 1000.0);
    }
    SelectObject(dc.GetSafeHdc(), old);
    DeleteObject(hbm);
}

// The description of N lamps read into description records, then built into a container:
// the milliseconds and heap blocks of each step.
struct LoadFigures
{
    double msRead = 0, msBuild = 0;
    long long blocksRead = 0, blocksBuild = 0;
    bool loaded = false;
};

LoadFigures LoadIndicators(const CString& strText, CQVTPVisualContainer& c)
{
    LoadFigures f;
    CQVTPVisualInfo info;
    CQVTPVisualInfoLoader loader(info);
    long long blocks = g_nBlocks.load();
    auto start = Clock::now();
    f.loaded = loader.ReadFromBuffer(strText) != FALSE;
    f.msRead = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    f.blocksRead = g_nBlocks.load() - blocks;
    blocks = g_nBlocks.load();
    start = Clock::now();
    CQVTPVisualConstructor constructor(info);
    constructor.Construct(&c);
    f.msBuild = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    f.blocksBuild = g_nBlocks.load() - blocks;
    return f;
}

// A plant dashboard of 100 000 lamps in one container: the memory a loaded lamp holds (and
// the most held while they load), the load of 100 000 against 50 000 (2.0 for a load that
// grows linearly) with the heap blocks per lamp of reading and of building, and a paint of
// 1 000 lamps.
void BenchManyIndicators()
{
    const CString strHalf = DescribeIndicators(50000), strFull = DescribeIndicators(100000);
    double msLoad[2] = {0, 0};
    for (int k = 0; k < 2; k++)
    {
        const int n = k == 0 ? 50000 : 100000;
        const long long before = g_nBytesHeld.load();
        g_nBytesPeak = before;
        auto c = std::make_unique<CQVTPVisualContainer>();
        const LoadFigures f = LoadIndicators(k == 0 ? strHalf : strFull, *c);
        if (!f.loaded || c->GetCount() != n)
        {
            printf("description of %d colour indicators: refused\n", n);
            return;
        }
        const long long bytes = g_nBytesHeld.load() - before, peak = g_nBytesPeak.load() - before;
        msLoad[k] = f.msRead + f.msBuild;
        printf("%6d colour indicators (%d KB of text): read %7.0f ms (%.1f heap blocks a lamp), build %7.0f ms "
               "(%.1f blocks a lamp); %.0f bytes a lamp loaded (%.0f at the peak)\n",
               n, strFull.GetLength() * (k + 1) / 2 / 1024, f.msRead, (double)f.blocksRead / n, f.msBuild,
               (double)f.blocksBuild / n, bytes / (double)n, peak / (double)n);
    }
    printf("load of 100 000 colour indicators against 50 000: %.0f ms vs %.0f ms  (ratio %.2f; linear 2.0)\n",
           msLoad[1], msLoad[0], msLoad[0] > 0.0 ? msLoad[1] / msLoad[0] : 0.0);
    CQVTPVisualContainer panel;
    panel.LoadFromBuffer(DescribeIndicators(1000));
    PrintPaintOfIndicators(panel, 1000, 480, 300);
}

// A description's costs step by step, as an application that opens it pays them: the load
// from its file, one paint of the container at 320 x 240 on GDI and on Direct2D (what a view
// shows), and the save to a file.
struct DescriptionSteps
{
    double msLoad = 0, msPaintGDI = 0, msPaintD2D = 0, msSave = 0;
    int count = 0;
    bool loaded = false;
};

DescriptionSteps MeasureDescription(const CString& strFile, bool bGDIOnly = false)
{
    DescriptionSteps steps;
    CQVTPVisualContainer c;
    auto start = Clock::now();
    steps.loaded = c.LoadFromFile(strFile) != FALSE;
    steps.msLoad = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!steps.loaded)
        return steps;
    steps.count = c.GetCount();
    c.SetRect(CQVTPRect(0, 0, 320, 240), TRUE, FALSE);
    for (int kind : {(int)CQVTPGraphicsManager::KIND_GDI, (int)CQVTPGraphicsManager::KIND_D2D})
    {
        std::unique_ptr<CQVTPGraphicsManager> m(CQVTPGraphicsManager::Create(kind, FALSE, NULL));
        if (!m || (bGDIOnly && kind != CQVTPGraphicsManager::KIND_GDI))
            continue;
        start = Clock::now();
        if (HBITMAP hbmp = c.ExportToBitmap(m.get(), FALSE))
            ::DeleteObject(hbmp);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        (kind == CQVTPGraphicsManager::KIND_GDI ? steps.msPaintGDI : steps.msPaintD2D) = ms;
    }
    wchar_t szDir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szDir);
    const CString strOut = CString(szDir) + L"bench_visual_steps.xml";
    start = Clock::now();
    c.SaveToXML(strOut);
    steps.msSave = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ::DeleteFileW(strOut);
    return steps;
}

void PrintSteps(const char* what, const DescriptionSteps& s)
{
    if (!s.loaded)
    {
        printf("%s: refused\n", what);
        return;
    }
    printf("%s (%d elements): load %8.1f ms, paint GDI %8.1f ms, Direct2D %8.1f ms, save %8.1f ms\n", what, s.count,
           s.msLoad, s.msPaintGDI, s.msPaintD2D, s.msSave);
}

// A description file's load split in its two steps, reading the text into description records
// and building the objects from them: the milliseconds, the memory each step leaves held (the
// records, then the objects), the most held while the objects are built and the heap blocks
// of each step.
void PrintReadAndBuild(const char* path)
{
    const long long before = g_nBytesHeld.load();
    g_nBytesPeak = before;
    CQVTPVisualContainer c;
    CQVTPVisualInfo info;
    CQVTPVisualInfoLoader loader(info);
    long long blocks = g_nBlocks.load();
    auto start = Clock::now();
    if (!loader.ReadFromFile(CString(path)))
        return;
    const double msRead = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const long long blocksRead = g_nBlocks.load() - blocks, bytesRecords = g_nBytesHeld.load() - before;
    blocks = g_nBlocks.load();
    start = Clock::now();
    CQVTPVisualConstructor constructor(info);
    constructor.Construct(&c);
    const double msBuild = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const long long blocksBuild = g_nBlocks.load() - blocks;
    const long long bytesObjects = g_nBytesHeld.load() - before - bytesRecords;
    printf("%s: read %8.1f ms (%lld KB of records held, %lld heap blocks), build %8.1f ms (%lld KB of objects "
           "held, %lld heap blocks); build / read %.2f; %lld KB held at the most\n",
           path, msRead, bytesRecords >> 10, blocksRead, msBuild, bytesObjects >> 10, blocksBuild,
           msRead > 0.0 ? msBuild / msRead : 0.0, (g_nBytesPeak.load() - before) >> 10);
    // One GDI paint: the heap blocks it takes for each resource the manager lists while it
    // draws (their bookkeeping comes from the manager's pool, not a block each).
    c.SetRect(CQVTPRect(0, 0, 320, 240), TRUE, FALSE);
    CQVTPGraphicsManagerGDI gdi;
    blocks = g_nBlocks.load();
    if (HBITMAP hbmp = c.ExportToBitmap(&gdi, FALSE))
        ::DeleteObject(hbmp);
    const long long blocksPaint = g_nBlocks.load() - blocks;
    const INT_PTR nListed = gdi.GetResourceCount();
    printf("%s: a GDI paint listing %lld resources took %lld heap blocks (%.2f a resource)\n", path,
           (long long)nListed, blocksPaint, nListed > 0 ? (double)blocksPaint / (double)nListed : 0.0);
}

// What a description repeats in place: a knob, a circular gauge holding a digital sub-gauge,
// or a tree map of nested groups (as the descriptions campaign's third seed holds it).
enum RepeatedKind
{
    REPEAT_KNOB,
    REPEAT_CIRCULAR,
    REPEAT_TREE_MAP,
    REPEAT_DIAGRAM_TEXTS
};

// N copies of one element at one place, the way a description repeats an element. Written
// to a file.
CString DescribeRepeated(int n, RepeatedKind kind, const wchar_t* fileName)
{
    CQVTPVisualContainer c;
    c.SetRect(CQVTPRect(0, 0, 300, 200), FALSE, FALSE);
    CQVTPDiagramShape* pShape = NULL;
    for (int i = 0; i < n; i++)
    {
        if (kind == REPEAT_DIAGRAM_TEXTS)
        {
            // One shape, its texts repeated in place.
            if (pShape == NULL)
            {
                pShape = new CQVTPDiagramShape(&c);
                pShape->SetRect(CQVTPRect(10, 10, 90, 60));
            }
            pShape->AddData(new CQVTPDiagramTextDataObject(L"Ofen", CQVTPColor(0, 0, 0, 1)));
            continue;
        }
        if (kind == REPEAT_KNOB)
        {
            (new CQVTPKnob(&c))->SetRect(CQVTPRect(160, 10, 200, 50));
            continue;
        }
        if (kind == REPEAT_TREE_MAP)
        {
            CQVTPTreeMap* pMap = new CQVTPTreeMap(&c);
            pMap->SetRect(CQVTPRect(0, 100, 150, 200));
            CQVTPTreeMapGroup* pGroup =
                new CQVTPTreeMapGroup(CQVTPBrush(CQVTPColor(0, 0, 1, 1)), L"Ger\u00fcst", CQVTPColor(1, 1, 1, 1));
            CQVTPTreeMapGroup* pInner =
                new CQVTPTreeMapGroup(CQVTPBrush(CQVTPColor(0, 1, 0, 1)), L"Oben", CQVTPColor(1, 1, 1, 1));
            pInner->AddChild(new CQVTPTreeMapNode(3.0, L"a"));
            pGroup->AddChild(pInner);
            pGroup->AddChild(new CQVTPTreeMapNode(5.0, L"b"));
            pMap->AddNode(pGroup);
            continue;
        }
        CQVTPCircularGaugeImpl* p = new CQVTPCircularGaugeImpl(&c);
        p->SetRect(CQVTPRect(10, 10, 150, 150));
        p->AddSubGauge(new CQVTPNumericIndicatorImpl(CQVTPNumericIndicatorImpl::STYLE_DIGITAL), 2);
    }
    wchar_t szDir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szDir);
    const CString strFile = CString(szDir) + fileName;
    c.SaveToXML(strFile);
    return strFile;
}

// Descriptions that repeat one element ten times more against ten times fewer (10 for a cost
// that grows linearly), step by step, and what one element costs: 700 knobs or circular
// gauges, 1 600 tree maps and one diagram shape of 10 000 texts (2 MB, the size of text the
// descriptions campaign repeats an element to), whose load and save of that text are also put
// against each other.
void BenchRepeatedGauges()
{
    for (RepeatedKind kind : {REPEAT_KNOB, REPEAT_CIRCULAR, REPEAT_TREE_MAP, REPEAT_DIAGRAM_TEXTS})
    {
        const char* what = kind == REPEAT_KNOB       ? "knobs"
                           : kind == REPEAT_CIRCULAR ? "circular gauges with a sub-gauge"
                           : kind == REPEAT_TREE_MAP ? "tree maps of nested groups"
                                                     : "texts of one diagram shape";
        const int nMany = kind == REPEAT_TREE_MAP ? 1600 : kind == REPEAT_DIAGRAM_TEXTS ? 10000 : 700;
        DescriptionSteps s[2];
        long long bytes = 0;
        for (int k = 0; k < 2; k++)
        {
            const int n = k == 0 ? nMany / 10 : nMany;
            const CString strFile = DescribeRepeated(n, kind, L"bench_visual_repeated.xml");
            WIN32_FILE_ATTRIBUTE_DATA data = {};
            if (::GetFileAttributesExW(strFile, GetFileExInfoStandard, &data))
                bytes = ((long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
            s[k] = MeasureDescription(strFile);
            ::DeleteFileW(strFile);
            char label[96];
            snprintf(label, sizeof label, "description of %d %s", n, what);
            PrintSteps(label, s[k]);
        }
        const double total[2] = {s[0].msLoad + s[0].msPaintGDI + s[0].msSave, s[1].msLoad + s[1].msPaintGDI + s[1].msSave};
        printf("%s: load + GDI paint + save of %d against %d %.1f (linear 10); %.3f ms an element\n", what, nMany,
               nMany / 10, total[0] > 0.0 ? total[1] / total[0] : 0.0, total[1] / nMany);
        // What a paint costs an element on each back end, and Direct2D against GDI (the share
        // of Direct2D's set-up an element pays: text formats and off-screen targets are made once
        // a paint, not once an element).
        printf("%s: paint of %d against %d on GDI %.1f, on Direct2D %.1f (linear 10); %.3f ms and %.3f ms an "
               "element (Direct2D / GDI %.1f)\n",
               what, nMany, nMany / 10, s[0].msPaintGDI > 0.0 ? s[1].msPaintGDI / s[0].msPaintGDI : 0.0,
               s[0].msPaintD2D > 0.0 ? s[1].msPaintD2D / s[0].msPaintD2D : 0.0, s[1].msPaintGDI / nMany,
               s[1].msPaintD2D / nMany, s[1].msPaintGDI > 0.0 ? s[1].msPaintD2D / s[1].msPaintGDI : 0.0);
        if (kind == REPEAT_TREE_MAP || kind == REPEAT_DIAGRAM_TEXTS)
            printf("%s: %.1f MB of text, load %.1f ms and save %.1f ms a MB (save / load %.2f)\n", what,
                   bytes / 1048576.0, s[1].msLoad * 1048576.0 / (double)std::max(bytes, 1LL),
                   s[1].msSave * 1048576.0 / (double)std::max(bytes, 1LL),
                   s[1].msLoad > 0.0 ? s[1].msSave / s[1].msLoad : 0.0);
    }
}

int main(int argc, char** argv)
{
    // A description named on the command line: its steps alone (with "gdi" after it, painted on
    // GDI only).
    if (argc > 1)
    {
        PrintSteps(argv[1], MeasureDescription(CString(argv[1]), argc > 2 && strcmp(argv[2], "gdi") == 0));
        PrintReadAndBuild(argv[1]);
        return 0;
    }
    BenchRepeatedGauges();
    BenchManyIndicators();
    const int W = 600, H = 300;
    CDC dc;
    dc.Attach(CreateCompatibleDC(NULL));
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(W, H), NULL);
    HGDIOBJ old = SelectObject(dc.GetSafeHdc(), hbm);

    for (int kind : {(int)CQVTPGraphicsManager::KIND_GDI, (int)CQVTPGraphicsManager::KIND_D2D})
    {
        const char* name = kind == CQVTPGraphicsManager::KIND_GDI ? "GDI" : "Direct2D";
        std::unique_ptr<CQVTPGraphicsManager> m(CQVTPGraphicsManager::Create(kind, FALSE, NULL));
        if (!m)
        {
            printf("repaint of 200 objects on %-8s   not measured (no such back end here)\n", name);
            continue;
        }
        CQVTPVisualContainer plain, cached;
        Populate(plain, W, H);
        Populate(cached, W, H);
        cached.EnableImageCache(TRUE);
        const int runs = kind == CQVTPGraphicsManager::KIND_GDI ? 40 : 10;
        const double msPlain = Repaint(*m, dc, plain, W, H, runs);
        const double msCached = Repaint(*m, dc, cached, W, H, runs);
        printf("repaint of 200 objects on %-8s   cache off %8.3f ms, cache on (nothing dirty) %8.3f ms"
               "  (%.1f x faster)\n",
               name, msPlain, msCached, msCached > 0.0 ? msPlain / msCached : 0.0);
    }

    CDC dcPanel;
    dcPanel.Attach(CreateCompatibleDC(NULL));
    HBITMAP hbmPanel = CQVTPDrawManager::CreateDib32(CSize(600, 600), NULL);
    HGDIOBJ oldPanel = SelectObject(dcPanel.GetSafeHdc(), hbmPanel);
    double msPanel[2] = {0.0, 0.0};
    for (int kind : {(int)CQVTPGraphicsManager::KIND_GDI, (int)CQVTPGraphicsManager::KIND_D2D})
    {
        const bool bGDI = kind == CQVTPGraphicsManager::KIND_GDI;
        const char* name = bGDI ? "GDI" : "Direct2D";
        std::unique_ptr<CQVTPGraphicsManager> m(CQVTPGraphicsManager::Create(kind, FALSE, NULL));
        if (!m)
        {
            printf("circular gauge on %-8s   not measured (no such back end here)\n", name);
            continue;
        }
        BenchDial(*m, dc, name);
        msPanel[bGDI ? 0 : 1] = BenchPanel(*m, dcPanel, 600, 600);
    }
    if (msPanel[0] > 0.0 && msPanel[1] > 0.0)
        printf("panel of 64 gauges, new values: GDI %8.3f ms, Direct2D %8.3f ms  (Direct2D / GDI %.2f)\n",
               msPanel[0], msPanel[1], msPanel[1] / msPanel[0]);

    SelectObject(dcPanel.GetSafeHdc(), oldPanel);
    DeleteObject(hbmPanel);

    {
        std::unique_ptr<CQVTPGraphicsManager> m(CQVTPGraphicsManager::Create(CQVTPGraphicsManager::KIND_GDI, TRUE, NULL));
        CQVTPTreeMap smallMap, largeMap;
        PopulateTreeMap(smallMap, 1000);
        PopulateTreeMap(largeMap, 10000);
        PrintLayoutGrowth("tree map layout, 10 000 nodes vs 1 000 ", *m, dc, smallMap, largeMap, W, H);
        CQVTPTagCloud fewTags, manyTags;
        PopulateTagCloud(fewTags, 200);
        PopulateTagCloud(manyTags, 2000);
        PrintLayoutGrowth("tag cloud layout, 2 000 tags vs 200    ", *m, dc, fewTags, manyTags, W, H);
    }

    BenchDescription<CQVTPVisualContainer>("500 gauges", L"bench_visual_description.xml", BuildGauges);
    BenchDescription<CQVTPDiagramVisualContainer>("500 gauges and diagram items",
                                                  L"bench_visual_description_mixed.xml", BuildMixed);
    BenchDescription<CQVTPVisualContainer>("500 tags, tree-map nodes and tiles",
                                           L"bench_visual_description_tiles.xml", BuildTileKinds);

    SelectObject(dc.GetSafeHdc(), old);
    DeleteObject(hbm);
    return 0;
}
