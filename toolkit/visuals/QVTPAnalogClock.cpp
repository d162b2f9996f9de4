// The analog clock: hands from the local time, the one-second timer and its map.
#include "QVTPAnalogClock.h"
#include "QVTPNumericIndicator.h"
#include "QVTPRegisteredMessages.h"

#include <cmath>

// Shows the current time as hands on a circular gauge scaled from 0 to 12. The first draw starts a
// one-second thread timer and enters the clock in a map under the timer's id. Each tick finds the
// clock through that map and calls UpdateTime, which turns the time, shifted by an offset, into
// pointer values. The map is shared by all clocks and is accessed under a lock; the destructor
// takes its clock out again.
IMPLEMENT_DYNCREATE(CQVTPAnalogClock, CQVTPCircularGaugeImpl)

namespace
{
typedef CMap<UINT, UINT, CQVTPAnalogClock*, CQVTPAnalogClock*> CClockMap;

// A thread timer carries no object pointer, so this map leads from the timer id back to its clock.
CClockMap& ClockTimers()
{
    static CClockMap map;
    return map;
}

// One time source serves all clocks; SetClockFunction replaces it, and NULL restores the local
// time.
CQVTPAnalogClock::ClockFunction& Clock()
{
    static CQVTPAnalogClock::ClockFunction pfn = &CQVTPAnalogClock::LocalNow;
    return pfn;
}

void CALLBACK ClockTimerProc(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    // Runs from the thread's message loop: nothing may unwind out of here.
    try
    {
        if (CQVTPAnalogClock* pClock = CQVTPAnalogClock::FindByClockTimer((UINT)idEvent))
            pClock->UpdateTime(TRUE);
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
}

CQVTPCircularGaugePointer SecondHand() { return CQVTPCircularGaugePointer(CQVTPCircularGaugePointer::BAR, 0, 1, TRUE); }
} // namespace

DATE CQVTPAnalogClock::LocalNow()
{
    // The system's local time, not the C run-time's (which reads TZ its own way).
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    DATE d = 0;
    ::SystemTimeToVariantTime(&st, &d);
    return d;
}

void CQVTPAnalogClock::SetClockFunction(ClockFunction pfn) { Clock() = pfn != NULL ? pfn : &CQVTPAnalogClock::LocalNow; }

// Returns NULL for an unknown id, as when a tick arrives after its clock was destroyed. The lock
// covers only the lookup, not the use of the returned clock.
CQVTPAnalogClock* CQVTPAnalogClock::FindByClockTimer(UINT uiTimerID)
{
    CQVTPAnalogClock* pClock = NULL;
    qvtpClockTimersLock.Lock();
    if (!ClockTimers().Lookup(uiTimerID, pClock))
        pClock = NULL;
    qvtpClockTimersLock.Unlock();
    return pClock;
}

CQVTPAnalogClock::CQVTPAnalogClock(CQVTPVisualContainer* pContainer)
    : CQVTPCircularGaugeImpl(pContainer), m_nTimerID(0), m_bSecondHand(TRUE), m_pDateIndicator(NULL),
      m_dblTimeOffset(0.0)
{
    m_Colors.SetTheme(4);
    SetDirty(TRUE, FALSE);
    m_nFrameSize = 6;
    SetDirty(TRUE, FALSE);
    SetClosedRange(0, 12, 90, TRUE, TRUE, 0);
    // A step of 0.2 splits the range of 12 into 60 parts, one for each minute.
    SetStep(0.2, 0);
    SetMajorTickMarkStep(5, 0);
    SetTickMarkStyle(3, TRUE, 7, 0);
    SetTickMarkSize(3, FALSE, 0);
    // The order of pointers matters: UpdateTime addresses the minute hand as 0, the hour hand as 1
    // and the second hand as 2.
    AddPointer(CQVTPCircularGaugePointer(CQVTPCircularGaugePointer::NEEDLE, 0.6, 0, FALSE), 0, FALSE);
    AddPointer(SecondHand(), 0, FALSE);
}

CQVTPAnalogClock::~CQVTPAnalogClock()
{
    if (m_nTimerID != 0)
    {
        ::KillTimer(NULL, m_nTimerID);
        qvtpClockTimersLock.Lock();
        ClockTimers().RemoveKey(m_nTimerID);
        qvtpClockTimersLock.Unlock();
    }
}

HRESULT CQVTPAnalogClock::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CQVTPCircularGaugeImpl::get_accRole(varChild, pvarRole);
    if (hr == S_OK)
        pvarRole->lVal = ROLE_SYSTEM_CLOCK;
    return hr;
}

HRESULT CQVTPAnalogClock::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL)
        return E_INVALIDARG;
    // Only the clock itself has a value; child elements get S_FALSE.
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    return ::VarBstrFromDate(GetClockTime(), LANG_USER_DEFAULT, 0, pszValue);
}

DATE CQVTPAnalogClock::GetClockTime() const
{
    const DATE now = Clock()();
    // OLE dates before the epoch count their fraction forwards: add through a linear scale.
    auto toLinear = [](double d) { return d >= 0.0 ? d : std::ceil(d) - (d - std::ceil(d)); };
    auto fromLinear = [](double x) {
        if (x >= 0.0)
            return x;
        const double whole = std::floor(x);
        return whole - (x - whole);
    };
    return fromLinear(toLinear(now) + m_dblTimeOffset);
}

BOOL CQVTPAnalogClock::UpdateTime(BOOL bRedraw)
{
    SYSTEMTIME st;
    int day = -1, hour = -1, minute = -1, second = -1;
    if (::VariantTimeToSystemTime(GetClockTime(), &st))
    {
        day = st.wDay;
        hour = st.wHour;
        minute = st.wMinute;
        second = st.wSecond;
    }
    if (m_pDateIndicator != NULL)
    {
        m_pDateIndicator->SetDrawLeadingZeros(day < 10);
        m_pDateIndicator->SetDirty(TRUE, FALSE);
        m_pDateIndicator->SetIndicatorValue(day, FALSE);
        SetDirty(FALSE, FALSE);
    }
    // All hands share the 0 to 12 scale: at 15:30:45 the hour hand gets 3.5, the minute hand 6 and
    // the second hand 9.
    BOOL bResult = SetValue(std::fmod((double)hour, 12.0) + minute / 60.0, 1, 0, FALSE);
    bResult = SetValue(minute * 0.2, 0, 0, FALSE);
    // The second hand moves with a duration of 500, except from exactly 0, where it is set with 0;
    // a newly added hand starts there.
    if (m_bSecondHand && GetDataCount() > 2)
        bResult = SetValue(second / 5.0, 2, GetValue(2) == 0.0 ? 0 : 500, FALSE);
    if (bRedraw)
    {
        Redraw();
        return TRUE;
    }
    return bResult;
}

BOOL CQVTPAnalogClock::EnableSecondHand(BOOL bEnable)
{
    // Both flags are reduced to true or false first, so different nonzero values count as equal.
    // Without this check a repeated call would add a second hand twice or remove a pointer already
    // gone.
    if ((bEnable != FALSE) == (m_bSecondHand != FALSE))
        return FALSE;
    if (bEnable)
        AddPointer(SecondHand(), 0, FALSE);
    else
        RemovePointer(2, FALSE);
    m_bSecondHand = bEnable;
    return UpdateTime(TRUE);
}

void CQVTPAnalogClock::AttachDateIndicator(CQVTPNumericIndicatorImpl* pIndicator, int nPos)
{
    // Only the first indicator is accepted; later calls leave it in place.
    if (pIndicator == NULL || m_pDateIndicator != NULL)
        return;
    AddSubGauge(pIndicator, nPos);
    m_pDateIndicator = pIndicator;
}

void CQVTPAnalogClock::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags)
{
    // A clock that is never drawn has no timer. If SetTimer fails, the id stays 0 and the next
    // draw tries again.
    if (m_nTimerID == 0)
    {
        m_nTimerID = (UINT)::SetTimer(NULL, 0, 1000, ClockTimerProc);
        if (m_nTimerID != 0)
        {
            qvtpClockTimersLock.Lock();
            ClockTimers().SetAt(m_nTimerID, this);
            qvtpClockTimersLock.Unlock();
        }
        // FALSE, because a redraw must not be requested from inside drawing; the base class draws
        // the new values right below.
        UpdateTime(FALSE);
    }
    CQVTPCircularGaugeImpl::OnDraw(pGM, rectClip, dwFlags);
}

void CQVTPAnalogClock::CopyFrom(const CQVTPBaseVisualObject& srcObj)
{
    CQVTPCircularGaugeImpl::CopyFrom(srcObj);
    const CQVTPAnalogClock* p = DYNAMIC_DOWNCAST(CQVTPAnalogClock, const_cast<CQVTPBaseVisualObject*>(&srcObj));
    if (p == NULL || p == this)
        return;
    m_bSecondHand = p->m_bSecondHand;
    // Keeping the source's pointer would make this clock update an indicator belonging to another
    // one.
    m_pDateIndicator = NULL; // sub-gauges are not copied
}
