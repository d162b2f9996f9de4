// Figures of the ribbon: the width ladders of 10 panels against 1, and laying the panels out
// at every step of their ladders, as ratios. Both should grow about linearly.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <afxwin.h>

#include "QVTPRibbonElements.h"
#include "bench_ribbon.h"

namespace
{
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A panel like the station's: three labelled commands, a separator and six small ones.
std::unique_ptr<CQVTPRibbonPanel> MakePanel(int n)
{
    CString strName;
    strName.Format(_T("Stand %d"), n);
    std::unique_ptr<CQVTPRibbonPanel> pPanel(new CQVTPRibbonPanel(strName));
    const LPCTSTR labels[] = {_T("Gauge"), _T("Thickness profile"), _T("Roll gap"), _T("Zero"),
                              _T("Hold"),  _T("Calibrate"),         _T("Trend"),    _T("Limits"), _T("Export")};
    for (int i = 0; i < 9; i++)
    {
        if (i == 3)
            pPanel->AddSeparator();
        pPanel->AddElement(new CQVTPRibbonButton(40000 + n * 16 + i, labels[i]));
    }
    pPanel->GetLaunchButton().SetCommandId(41000 + n);
    return pPanel;
}

struct Panels
{
    std::vector<std::unique_ptr<CQVTPRibbonPanel>> list;
    explicit Panels(int n)
    {
        for (int i = 0; i < n; i++)
            list.push_back(MakePanel(i));
    }
};

double MeasureLadders(CDC* pDC, int nPanels, int nRuns)
{
    Panels panels(nPanels);
    const auto start = Clock::now();
    for (int r = 0; r < nRuns; r++)
        for (auto& p : panels.list)
            p->RecalcWidths(pDC, 92);
    return Ms(start);
}

// Every panel laid out at each of 50 widths, taking the ladder step that fits.
double MeasureLayouts(CDC* pDC, int nPanels, int nRuns)
{
    Panels panels(nPanels);
    for (auto& p : panels.list)
        p->RecalcWidths(pDC, 92);
    const auto start = Clock::now();
    for (int r = 0; r < nRuns; r++)
    {
        for (int w = 0; w < 50; w++)
        {
            // ---- HERE THE CATEGORY'S DISTRIBUTION JOINS: the category picks each panel's
            // step for a category width; until it comes, every panel gets the same share,
            // 50 + 6 w pixels, so that 10 panels do ten times the work of one.
            const int nShare = 50 + 6 * w;
            for (auto& p : panels.list)
            {
                const CArray<int, int>& widths = p->GetWidths();
                int nStep = (int)widths.GetSize() - 1;
                for (int i = 0; i < widths.GetSize(); i++)
                    if (widths[i] <= nShare)
                    {
                        nStep = i;
                        break;
                    }
                p->m_bIsCollapsed = nStep == widths.GetSize() - 1 && !p->m_bNeverCollapse;
                p->Reposition(pDC, CRect(0, 0, widths[nStep] + 2 * p->m_nXMargin, 92));
            }
        }
    }
    return Ms(start);
}
} // namespace

void BenchPanels()
{
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, _T("Tahoma"));
    CFont* pOld = dc.SelectObject(&font);

    const int nRuns = 20;
    MeasureLadders(&dc, 1, 2); // warm
    const double ladder1 = MeasureLadders(&dc, 1, nRuns);
    const double ladder10 = MeasureLadders(&dc, 10, nRuns);
    std::printf("panel width ladders: 1 panel %.2f ms, 10 panels %.2f ms (%d runs), ratio %.1f\n", ladder1, ladder10,
                nRuns, ladder1 > 0 ? ladder10 / ladder1 : 0.0);
    const double layout1 = MeasureLayouts(&dc, 1, nRuns);
    const double layout10 = MeasureLayouts(&dc, 10, nRuns);
    std::printf("panel layouts over 50 widths: 1 panel %.2f ms, 10 panels %.2f ms (%d runs), ratio %.1f\n", layout1,
                layout10, nRuns, layout1 > 0 ? layout10 / layout1 : 0.0);
    dc.SelectObject(pOld);
    }
