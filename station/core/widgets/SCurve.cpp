/*
 * Renders a curve with its axes, grid and labels into the memory DC inherited from SWnd. SetData
 * stores the points and redraws at once; DrawContent takes the plot area from PlotRect and sends
 * each point through MapPoint. Both hold m_mutex, which has to be recursive because SetData calls
 * DrawContent while holding it.
 */
#include "widgets/SCurve.h"

#include "widgets/SMemDC.h"

#include <cmath>

namespace
{
const int kBand = 40;
const int kMargin = 5;

// The negated test also catches NaN, which fails every comparison and so ends up at low;
// infinities and huge values are cut off before the cast to int.
int Clamp(double v, int low, int high)
{
    if (!(v >= low))
        return low;
    if (v > high)
        return high;
    return static_cast<int>(v);
}

void Label(HDC dc, double value, RECT box, UINT format)
{
    CString text;
    text.Format(L"%.2f", value);
    ::DrawTextW(dc, text, text.GetLength(), &box, format | DT_SINGLELINE | DT_NOPREFIX);
}
}

IMPLEMENT_DYNAMIC(SCurve, SWnd)

SCurve::SCurve()
    : m_dXMin(0), m_dXMax(0), m_dYMin(0), m_dYMax(0), m_dYLabelMin(0), m_dYLabelMax(0), m_nXDivisions(0),
      m_nYDivisions(0)
{
}

// A negative count or a null array counts as no points, so the curve is cleared and only axes,
// grid and labels remain.
void SCurve::SetData(const double* x, const double* y, int count)
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    if (count < 0 || x == nullptr || y == nullptr)
        count = 0;
    m_lineX.assign(x, x + count);
    m_lineY.assign(y, y + count);
    m_dotX = m_lineX;
    m_dotY = m_lineY;
    DrawContent();
}

// A 200 x 150 client gives a plot from (45, 5) to (195, 105), which is 150 wide and 100 high.
CRect SCurve::PlotRect(const CRect& client)
{
    CRect plot = client;
    plot.DeflateRect(kMargin, kMargin);
    plot.bottom -= kBand;
    plot.left += kBand;
    return plot;
}

// Screen y grows downwards, so y is subtracted from the bottom. In a plot from (45, 5) to (195,
// 105) with x limits 0 to 10 and y limits 0 to 2, the point (5, 0.5) lands at (120, 80). Equal
// limits divide by zero, and Clamp turns the result into an edge.
CPoint SCurve::MapPoint(const CRect& plot, double x, double y) const
{
    const double px = (x - m_dXMin) * (plot.right - plot.left) / (m_dXMax - m_dXMin) + plot.left;
    const double py = plot.bottom - (y - m_dYMin) * (plot.bottom - plot.top) / (m_dYMax - m_dYMin);
    return CPoint(Clamp(px, plot.left, plot.right), Clamp(py, plot.top, plot.bottom));
}

void SCurve::DrawContent()
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    SWnd::DrawContent();
    if (m_pMemDC == nullptr)
        return;
    HDC dc = m_pMemDC->m_hDC;
    const CRect& client = m_rcClient;
    const CRect plot = PlotRect(client);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));

    HPEN axisPen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HPEN dotPen = ::CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HPEN redPen = ::CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH black = ::CreateSolidBrush(RGB(0, 0, 0));
    {
        // The inner block ends the life of both SSelect objects before the pens and the brush are
        // deleted below.
        SSelect pen(dc, axisPen);
        SSelect brush(dc, black);
        ::MoveToEx(dc, plot.left, plot.top, NULL);
        ::LineTo(dc, plot.left, plot.bottom);
        ::LineTo(dc, plot.right, plot.bottom);

        ::SelectObject(dc, dotPen);
        const int width = plot.right - plot.left;
        const int height = plot.bottom - plot.top;
        for (int j = 1; j < m_nXDivisions; ++j)
        {
            const int x = static_cast<int>(plot.left + static_cast<double>(width) * j / m_nXDivisions);
            ::MoveToEx(dc, x, plot.bottom, NULL);
            ::LineTo(dc, x, plot.top);
            Label(dc, m_dXMin + (m_dXMax - m_dXMin) * j / m_nXDivisions,
                  CRect(x, client.bottom - kBand, x + width / m_nXDivisions, client.bottom), DT_LEFT | DT_TOP);
        }
        // Needed because h divides by the count; the loop over j simply does not run for zero.
        if (m_nYDivisions > 0)
        {
            const double h = static_cast<double>(height) / m_nYDivisions;
            for (int i = 1; i < m_nYDivisions; ++i)
            {
                const int y = static_cast<int>(plot.top + static_cast<double>(height) * i / m_nYDivisions);
                ::MoveToEx(dc, plot.left, y, NULL);
                ::LineTo(dc, plot.right, y);
                const int bottom = static_cast<int>(client.bottom - i * h - 0.5 * h);
                const int top = static_cast<int>(bottom - h);
                Label(dc, m_dYLabelMin + (m_dYLabelMax - m_dYLabelMin) * i / m_nYDivisions,
                      CRect(client.left, top, client.left + kBand, bottom), DT_RIGHT | DT_VCENTER);
            }
        }
        Label(dc, m_dYLabelMax, CRect(client.left, client.top, client.left + kBand, client.bottom), DT_RIGHT | DT_TOP);
        Label(dc, m_dYLabelMin, CRect(client.left, client.top, client.left + kBand, client.bottom - kBand),
              DT_RIGHT | DT_BOTTOM);
        // The last label ends under the plot's right edge: beyond it the frame would cut it.
        const CRect xEnds(client.left + kBand, client.bottom - kBand, plot.right, client.bottom);
        Label(dc, m_dXMin, xEnds, DT_LEFT | DT_TOP);
        Label(dc, m_dXMax, xEnds, DT_RIGHT | DT_TOP);

        ::SelectObject(dc, redPen);
        // m_lineY is read with the index of m_lineX, so code that fills these public vectors
        // directly must keep their lengths equal.
        std::vector<POINT> line;
        for (size_t i = 0; i < m_lineX.size(); ++i)
            line.push_back(MapPoint(plot, m_lineX[i], m_lineY[i]));
        if (!line.empty())
            ::Polyline(dc, line.data(), static_cast<int>(line.size()));
        for (size_t i = 0; i < m_dotX.size(); ++i)
        {
            const CPoint p = MapPoint(plot, m_dotX[i], m_dotY[i]);
            ::Ellipse(dc, p.x - 2, p.y - 2, p.x + 2, p.y + 2);
        }
    }
    ::DeleteObject(axisPen);
    ::DeleteObject(dotPen);
    ::DeleteObject(redPen);
    ::DeleteObject(black);
}
