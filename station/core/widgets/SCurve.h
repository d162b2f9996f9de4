// A calibration curve (voltage against thickness) drawn as a red line through its
// points, each marked with a black dot, on a dotted grid with labels on both axes.
#ifndef VORNA_STATION_CORE_WIDGETS_SCURVE_H
#define VORNA_STATION_CORE_WIDGETS_SCURVE_H

#include "widgets/SWnd.h"

#include <vector>

class SCurve : public SWnd
{
    DECLARE_DYNAMIC(SCurve)
public:
    SCurve();

    // Copies the points (line and dots get the same) and renews the image.
    void SetData(const double* x, const double* y, int count);
    void DrawContent() override;

    // Where a point lands in the plot (client coordinates), clamped into it.
    CPoint MapPoint(const CRect& plot, double x, double y) const;
    // The plot inside the client rectangle: 5 pixels in, 40-pixel label bands at the
    // left and the bottom.
    static CRect PlotRect(const CRect& client);

    double m_dXMin, m_dXMax;
    double m_dYMin, m_dYMax;
    double m_dYLabelMin, m_dYLabelMax;
    std::vector<double> m_lineX, m_lineY;
    std::vector<double> m_dotX, m_dotY;
    int m_nXDivisions;
    int m_nYDivisions;
};

#endif  // VORNA_STATION_CORE_WIDGETS_SCURVE_H
