/*
 * Keeps one sample per pixel column of the plot and draws them as a curve with grid and scale.
 * CreateMemDC derives the plot and the number of columns from the client area, AddSample shifts
 * new values in at the right, and DrawContent places them through ToY. The owner supplies m_nRate,
 * m_nWindowMs, m_dMin and m_dMax. Adding a sample draws nothing; the curve changes at the next
 * DrawContent. The work on samples and plot shares the base's recursive lock.
 */
#include "widgets/SWave.h"

#include "widgets/SMemDC.h"

#include <cmath>
#include <cstring>

namespace
{
const double kRanges[SWave::kRangeCount] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 150, 200, 500, 800, 1000, 1500, 2000};
const COLORREF kGrid = RGB(153, 153, 153);
const COLORREF kCurve = RGB(255, 0, 0);
const int kScaleWidth = 50;
const int kTicks = 10;
}

IMPLEMENT_DYNAMIC(SWave, SWnd)

BEGIN_MESSAGE_MAP(SWave, SWnd)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void SWave::GetRange(int index, double& bottom, double& top)
{
    // An index outside the table takes the nearest end: -3 gives -0.1 to 0.1, and 20 gives -2000
    // to 2000.
    if (index < 0)
        index = 0;
    if (index >= kRangeCount)
        index = kRangeCount - 1;
    bottom = -kRanges[index];
    top = kRanges[index];
}

SWave::SWave()
    : m_rcPlot(0, 0, 0, 0), m_dMin(0.0), m_dMax(0.0), m_crText(RGB(255, 255, 255)), m_nRate(0), m_nWindowMs(0),
      m_samples(2, 0.0), m_nColumns(0), m_pObserver(nullptr), m_dAdvance(0.0)
{
}

void SWave::CreateMemDC()
{
    // The base goes first because it sets m_rcClient. A client of 300 by 200 gives a plot from
    // (52, 2) to (298, 188), so 246 columns.
    SWnd::CreateMemDC();
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    m_rcPlot = m_rcClient;
    m_rcPlot.DeflateRect(2, 2);
    m_rcPlot.left += kScaleWidth;
    m_rcPlot.bottom -= 10;
    m_nColumns = m_rcPlot.right - m_rcPlot.left;
    // The stored curve restarts at zero. At least two entries remain even for a tiny window, so
    // AddSample can shift and write the last one.
    m_samples.assign(m_nColumns > 2 ? m_nColumns : 2, 0.0);
    m_dAdvance = 0.0;
}

void SWave::AddSample(double value)
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    // Both must be set before the first sample; without them no step can be had.
    if (m_nRate <= 0 || m_nWindowMs <= 0)
        return;
    // Pixels per sample. With 246 columns, a rate of 1000 and a window of 2000 ms, 2000 samples
    // share the plot and each is worth 0.123 pixel.
    const double step = (m_rcPlot.right - m_rcPlot.left) / (m_nWindowMs * static_cast<double>(m_nRate) / 1000.0);
    double advance = step + m_dAdvance;
    const size_t count = m_samples.size();
    // At 0.123 per sample the ninth reaches 1.107, so the row shifts once, stores that ninth value
    // and carries 0.107 on; the eight before it leave no mark. A step of 2.46 instead writes the
    // same value into two columns.
    while (advance > 1.0)
    {
        std::memmove(m_samples.data(), m_samples.data() + 1, (count - 1) * sizeof(double));
        m_samples[count - 1] = value;
        advance -= 1.0;
    }
    m_dAdvance = advance;
}

std::vector<double> SWave::GetSamples()
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    return m_samples;
}

// The caller must make sure that m_dMax differs from m_dMin. For -10 to 10 on plot rows 2 to 188,
// value 0 gives 95, 25 is held at 2, and -10 computes to 188 and is held at 187, the last row
// inside.
int SWave::ToY(double value) const
{
    const double top = m_rcPlot.top;
    const double bottom = m_rcPlot.bottom - 1;
    double y = m_rcPlot.bottom - (value - m_dMin) * (m_rcPlot.bottom - m_rcPlot.top) / (m_dMax - m_dMin);
    // Out of range (and values that are no number) sit on the edge lines.
    if (!(y >= top))
        y = std::isnan(y) ? bottom : top;
    if (y > bottom)
        y = bottom;
    return static_cast<int>(y);
}

void SWave::DrawContent()
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    SWnd::DrawContent();
    if (m_pMemDC == nullptr)
        return;
    HDC dc = m_pMemDC->m_hDC;
    const CRect& plot = m_rcPlot;
    if (plot.right <= plot.left || plot.bottom <= plot.top)
        return;
    FillImage(plot, RGB(255, 255, 255));

    HPEN tickPen = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HPEN dotPen = ::CreatePen(PS_DOT, 1, kGrid);
    HPEN gridPen = ::CreatePen(PS_SOLID, 1, kGrid);
    HPEN curvePen = ::CreatePen(PS_SOLID, 1, kCurve);
    {
        // The guard remembers the DC's original pen and puts it back when the block ends,
        // whichever pens are selected meanwhile; only then can the pens be deleted.
        SSelect pen(dc, tickPen);
        for (int i = 0; i <= kTicks; ++i)
        {
            // The extra -1 keeps the last tick inside the plot: rows 2 to 188 put tick 5 at 94 and
            // tick 10 at 187.
            const int y = plot.top + i * (plot.bottom - plot.top - 1) / kTicks;
            ::MoveToEx(dc, plot.left - 4, y, NULL);
            ::LineTo(dc, plot.left, y);
        }
        for (int i = 1; i < kTicks; ++i)
        {
            const int y = plot.top + i * (plot.bottom - plot.top - 1) / kTicks;
            ::SelectObject(dc, i == kTicks / 2 ? gridPen : dotPen);
            ::MoveToEx(dc, plot.left, y, NULL);
            ::LineTo(dc, plot.right, y);
        }

        LOGFONTW face = {};
        // A negative height asks for character height: 9 points at 96 dpi is -12.
        face.lfHeight = -::MulDiv(9, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
        face.lfCharSet = DEFAULT_CHARSET;
        wcscpy(face.lfFaceName, L"宋体");
        HFONT font = ::CreateFontIndirectW(&face);
        {
            SSelect selected(dc, font);
            ::SetBkMode(dc, TRANSPARENT);
            ::SetTextColor(dc, m_crText);
            CRect labels(m_rcClient.left, plot.top, plot.left - 6, plot.bottom);
            CString text;
            text.Format(L"%.1f", m_dMax);
            ::DrawTextW(dc, text, text.GetLength(), &labels, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
            text.Format(L"%.1f", m_dMin);
            ::DrawTextW(dc, text, text.GetLength(), &labels, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
            text.Format(L"%d", static_cast<int>(m_dMin + m_dMax) / 2);
            ::DrawTextW(dc, text, text.GetLength(), &labels, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        ::DeleteObject(font);

        // Newest sample at the right, column x shows sample x - plot.left.
        const int count = static_cast<int>(m_samples.size());
        // An empty value range would make ToY divide by zero, so no curve is drawn.
        if (plot.right - plot.left >= 2 && m_dMax != m_dMin)
        {
            ::SelectObject(dc, curvePen);
            int x = plot.right - 1;
            int index = x - plot.left;
            if (index < count)
            {
                ::MoveToEx(dc, x, ToY(m_samples[index]), NULL);
                for (--x; x >= plot.left + 1; --x)
                {
                    index = x - plot.left;
                    if (index < count)
                        ::LineTo(dc, x, ToY(m_samples[index]));
                }
            }
        }
    }
    ::DeleteObject(tickPen);
    ::DeleteObject(dotPen);
    ::DeleteObject(gridPen);
    ::DeleteObject(curvePen);
}

void SWave::OnSize(UINT nType, int cx, int cy)
{
    // The base calls the virtual CreateMemDC, so a resize also resets the plot and clears the
    // samples.
    SWnd::OnSize(nType, cx, cy);
}

void SWave::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pObserver)
    {
        CRect plot;
        {
            // The lock covers only this copy and is released before the observer is called.
            std::lock_guard<std::recursive_mutex> hold(m_mutex);
            plot = m_rcPlot;
        }
        if (point.x < plot.left)
            m_pObserver->OnWaveClick(GetDlgCtrlID(), point.y < (plot.bottom - plot.top) / 2 + plot.top);
    }
    CWnd::OnLButtonDown(nFlags, point);
}
