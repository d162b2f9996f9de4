// The analog clock: a circular gauge with a closed twelve-hour scale, hour, minute and
// second hands kept at the local time by a one-second timer (its own process-wide map),
// and an optional day-of-month indicator.
#ifndef VORNA_TOOLKIT_QVTPANALOGCLOCK_H
#define VORNA_TOOLKIT_QVTPANALOGCLOCK_H

#include "QVTPCircularGauge.h"

class CQVTPNumericIndicatorImpl;

class CQVTPAnalogClock : public CQVTPCircularGaugeImpl
{
    DECLARE_DYNCREATE(CQVTPAnalogClock)
public:
    // The source of the local time as an OLE automation date; tests put their own.
    typedef DATE (*ClockFunction)();
    static void SetClockFunction(ClockFunction pfn);
    static DATE LocalNow();

    explicit CQVTPAnalogClock(CQVTPVisualContainer* pContainer = NULL);
    ~CQVTPAnalogClock() override;

    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    virtual BOOL UpdateTime(BOOL bRedraw);

    BOOL EnableSecondHand(BOOL bEnable = TRUE);
    BOOL IsSecondHandEnabled() const { return m_bSecondHand; }
    // Shows the day of the month in an indicator placed as a sub-gauge (position as there).
    void AttachDateIndicator(CQVTPNumericIndicatorImpl* pIndicator, int nPos = 2);
    // Names one of the clock's own sub-gauges as its date indicator (no placing).
    void SetDateIndicator(CQVTPNumericIndicatorImpl* pIndicator) { m_pDateIndicator = pIndicator; }
    CQVTPNumericIndicatorImpl* GetDateIndicator() const { return m_pDateIndicator; }
    // Days added to the local time before it is shown.
    void SetTimeOffset(double dblDays) { m_dblTimeOffset = dblDays; }
    UINT GetTimerID() const { return m_nTimerID; }
    static CQVTPAnalogClock* FindByClockTimer(UINT uiTimerID);

protected:
    DATE GetClockTime() const;

    UINT m_nTimerID;
    BOOL m_bSecondHand;
    CQVTPNumericIndicatorImpl* m_pDateIndicator;
    double m_dblTimeOffset;
};

#endif  // VORNA_TOOLKIT_QVTPANALOGCLOCK_H
