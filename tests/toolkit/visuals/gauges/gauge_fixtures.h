// Helpers of the gauge tests: a plain gauge that maps x across its rectangle onto scale 0,
// and a receiver window that answers the tracking messages as a test asks and logs them.
#ifndef VORNA_TESTS_TOOLKIT_VISUALS_GAUGES_GAUGE_FIXTURES_H
#define VORNA_TESTS_TOOLKIT_VISUALS_GAUGES_GAUGE_FIXTURES_H

#include "QVTPGaugeImpl.h"
#include "QVTPRegisteredMessages.h"

#include <vector>

// A gauge with no drawing: x from the left to the right edge of its rectangle runs over the
// pointer's scale from its smaller to its larger bound.
class CLineGauge : public CQVTPGaugeImpl
{
    DECLARE_DYNCREATE(CLineGauge)
public:
    CLineGauge()
    {
        m_rect = CQVTPRect(0, 0, 100, 20);
        m_bIsInteractiveMode = TRUE;
    }
    void OnDraw(CQVTPGraphicsManager*, const CQVTPRect&, DWORD) override {}
    CQVTPSize GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager*, CQVTPGaugeImpl*) override
    {
        return size = CQVTPSize(10, 10);
    }
    BOOL GetValueFromPoint(const CQVTPPoint& pt, double& dblValue, int nScale, BOOL bCheckInside) override
    {
        const CQVTPGaugeScaleObject* pScale = GetScale(nScale);
        if (pScale == NULL || (bCheckInside && !m_rect.PtInRect(pt)))
            return FALSE;
        const double lo = std::min(pScale->m_dblStart, pScale->m_dblFinish);
        const double hi = std::max(pScale->m_dblStart, pScale->m_dblFinish);
        const double t = std::min(1.0, std::max(0.0, (pt.x - m_rect.left) / m_rect.Width()));
        dblValue = lo + t * (hi - lo);
        return TRUE;
    }
    int AddScale()
    {
        return AppendScale(new CQVTPGaugeScaleObject);
    }
    int AddPointer(int nScale, double dblValue = 0.0)
    {
        CQVTPGaugeDataObject* p = new CQVTPGaugeDataObject;
        p->m_nScale = nScale;
        p->m_dblValue = dblValue;
        return AddData(p);
    }
};

// What the receiver saw of one tracking message.
struct TrackRecord
{
    UINT message;
    WPARAM wParam;
    bool hasRecord;
    double value;
    int pointer;
    CQVTPPoint pt;
    CQVTPGaugeImpl* gauge;
};

// A top-level window that receives the tracking messages (as the parent of the gauge's
// host window) and a child window that serves as the gauge's owner.
class CTrackReceiver : public CWnd
{
public:
    CTrackReceiver()
    {
        CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP, CRect(0, 0, 200, 100), NULL, 0);
        host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 200, 100), this, 1);
    }
    ~CTrackReceiver() override { DestroyWindow(); }

    // Answer of the receiver per message: 0 lets the gauge go on, non-zero claims it;
    // with rewrite set, the value in the record is replaced first.
    LRESULT answerStart = 0, answerTrack = 0, answerFinish = 0, answerCancel = 0;
    bool rewrite = false;
    double rewriteTo = 0.0;
    std::vector<TrackRecord> seen;
    CWnd host;

    std::vector<UINT> Messages() const
    {
        std::vector<UINT> v;
        for (const TrackRecord& r : seen)
            v.push_back(r.message);
        return v;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTM_ON_GAUGE_START_TRACK || message == QVTM_ON_GAUGE_TRACK ||
            message == QVTM_ON_GAUGE_FINISH_TRACK || message == QVTM_ON_GAUGE_CANCEL_TRACK)
        {
            TrackRecord r = {message, wParam, lParam != 0, 0.0, -2, CQVTPPoint(), NULL};
            CQVTPGaugeTrackData* pData = (CQVTPGaugeTrackData*)lParam;
            if (pData != NULL)
            {
                r.value = pData->m_dblValue;
                r.pointer = pData->m_nPointer;
                r.pt = pData->m_pt;
                r.gauge = pData->m_pGauge;
                if (rewrite)
                    pData->m_dblValue = rewriteTo;
            }
            seen.push_back(r);
            if (message == QVTM_ON_GAUGE_START_TRACK)
                return answerStart;
            if (message == QVTM_ON_GAUGE_TRACK)
                return answerTrack;
            if (message == QVTM_ON_GAUGE_FINISH_TRACK)
                return answerFinish;
            return answerCancel;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

#endif  // VORNA_TESTS_TOOLKIT_VISUALS_GAUGES_GAUGE_FIXTURES_H
