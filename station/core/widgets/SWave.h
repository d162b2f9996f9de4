// The scrolling deviation chart: the latest stretch of samples as a red line over a
// white plot, newest on the right, with a scale at the left that asks the owner to
// widen or narrow the range when clicked.
#ifndef VORNA_STATION_CORE_WIDGETS_SWAVE_H
#define VORNA_STATION_CORE_WIDGETS_SWAVE_H

#include "widgets/SWnd.h"

#include <vector>

class SWaveObserver
{
public:
    virtual void OnWaveClick(UINT chartId, BOOL upperHalf) = 0;
};

class SWave : public SWnd
{
    DECLARE_DYNAMIC(SWave)
public:
    // The symmetric deviation ranges, µm, index 0..16.
    static const int kRangeCount = 17;
    static void GetRange(int index, double& bottom, double& top);

    SWave();

    // One sample (µm of deviation); from the channel's receive thread.
    void AddSample(double value);
    void CreateMemDC() override;
    void DrawContent() override;

    // The samples, oldest first (a copy, under the lock).
    std::vector<double> GetSamples();

    CRect m_rcPlot;
    double m_dMin;
    double m_dMax;
    COLORREF m_crText;
    int m_nRate;
    int m_nWindowMs;
    std::vector<double> m_samples;
    int m_nColumns;
    SWaveObserver* m_pObserver;
    double m_dAdvance;

protected:
    int ToY(double value) const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_STATION_CORE_WIDGETS_SWAVE_H
