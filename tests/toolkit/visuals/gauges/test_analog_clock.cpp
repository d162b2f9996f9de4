// The analog clock with its clock function injected: hands at a given time, the second hand
// turning forward from 59 to 0, the date indicator, the dial, the timer and the second hand.
#include "../../graphics/recording_manager.h"
#include "QVTPAnalogClock.h"
#include "QVTPNumericIndicator.h"
#include "visual_fixtures.h"
#include "QVTPRegisteredMessages.h"

#include <afxmt.h>

#include "lock_holder.h"

#include <gtest/gtest.h>

namespace {

// Shared by all the tests here and not reset by the fixture, so each test sets it before it
// updates or paints a clock. Time stands still until a test assigns a new value.
DATE g_now = 0;
DATE FixedNow() { return g_now; }

// Builds the moment in December 2026, so only the day and the time of day vary between tests.
DATE At(int day, int h, int m, int s)
{
    SYSTEMTIME st = {};
    st.wYear = 2026;
    st.wMonth = 12;
    st.wDay = (WORD)day;
    st.wHour = (WORD)h;
    st.wMinute = (WORD)m;
    st.wSecond = (WORD)s;
    DATE d = 0;
    ::SystemTimeToVariantTime(&st, &d);
    return d;
}

// Sets the clock function for one test and puts the system's back afterwards.
struct ClockTest : testing::Test
{
    ClockTest() { CQVTPAnalogClock::SetClockFunction(&FixedNow); }
    ~ClockTest() override { CQVTPAnalogClock::SetClockFunction(NULL); }
};

class LabelRecorder : public RecordingManager
{
public:
    // Keeps only the string and does not pass the call on to the base class; the labels stay in
    // drawing order, which the dial test relies on.
    void DrawText(const CString& str, const CQVTPRect&, const CQVTPTextFormat&, const CQVTPBrush&) override
    {
        labels.push_back(str);
    }
    std::vector<CString> labels;
};

} // namespace

TEST_F(ClockTest, HandsAtAGivenTime)
{
    // All three hands run on the 0 to 12 scale. For 23:45:50 the hour hand is at 11 + 45/60 =
    // 11.75, the minute hand at 45/5 = 9 and the second hand at 50/5 = 10. Seconds do not move the
    // other two: at 3:30:15 the minute hand is at exactly 6.
    struct Case
    {
        int h, m, s;
        double hour, minute, second;
    } cases[] = {
        {3, 30, 15, 3.5, 6, 3}, {12, 0, 0, 0, 0, 0}, {23, 45, 50, 11.75, 9, 10},
    };
    for (const Case& c : cases)
    {
        // A new clock for each case, so no case starts from the hands the previous one left.
        CQVTPAnalogClock clock;
        g_now = At(13, c.h, c.m, c.s);
        clock.UpdateTime(FALSE);
        // Pointer 1 is the hour hand, 0 the minute hand and 2 the second hand.
        EXPECT_NEAR(clock.GetValue(1), c.hour, 1e-9) << c.h << ":" << c.m;
        EXPECT_NEAR(clock.GetValue(0), c.minute, 1e-9);
        EXPECT_NEAR(clock.GetValue(2), c.second, 1e-9);
        clock.StopAllAnimations();
    }
}

TEST_F(ClockTest, SecondHandTurnsForwardThroughTwelve)
{
    CQVTPAnalogClock clock;
    g_now = At(13, 10, 0, 59);
    clock.UpdateTime(FALSE); // from 0: no animation
    EXPECT_EQ(clock.GetData(2)->GetAnimationID(), 0u);
    // 59 seconds / 5 = 11.8.
    EXPECT_NEAR(clock.GetValue(2), 11.8, 1e-9);
    g_now = At(13, 10, 1, 0);
    clock.UpdateTime(FALSE);
    // The stored value is the target at once; only the animated value lags behind it.
    EXPECT_EQ(clock.GetValue(2), 0.0);
    EXPECT_NE(clock.GetData(2)->GetAnimationID(), 0u);
    // 11.8 - 12 = -0.2, so the hand runs 0.2 forward to 0 instead of 11.8 backward.
    EXPECT_NEAR(clock.GetData(2)->GetAnimatedValue(), -0.2, 1e-9); // one step back, not a turn
    clock.StopAllAnimations();
}

TEST_F(ClockTest, DateIndicatorAndOffset)
{
    CQVTPAnalogClock clock;
    CQVTPNumericIndicatorImpl* pDate = new CQVTPNumericIndicatorImpl;
    clock.AttachDateIndicator(pDate);
    EXPECT_EQ(clock.GetSubGaugesCount(), 1);
    g_now = At(5, 8, 0, 0);
    clock.UpdateTime(FALSE);
    EXPECT_EQ(pDate->GetValue(0), 5.0);
    BOOL bOverflow = FALSE;
    pDate->SetDecimals(0);
    EXPECT_EQ(pDate->FormatValue(bOverflow), CString(L"0000005"));
    g_now = At(15, 8, 0, 0);
    clock.UpdateTime(FALSE);
    EXPECT_EQ(pDate->GetValue(0), 15.0);
    EXPECT_EQ(pDate->FormatValue(bOverflow), CString(L"15"));

    // An offset of a quarter day.
    clock.SetTimeOffset(0.25);
    // The offset counts in days: 0.25 adds six hours to 8:00, and 14 wraps to 2 on the dial.
    g_now = At(15, 8, 0, 0);
    clock.UpdateTime(FALSE);
    EXPECT_NEAR(clock.GetValue(1), 2.0, 1e-9); // 14:00
    clock.StopAllAnimations();
}

TEST_F(ClockTest, DialAndSecondHand)
{
    CQVTPAnalogClock clock;
    EXPECT_EQ(clock.GetTimerID(), 0u); // not painted: no timer
    clock.SetRect(CQVTPRect(0, 0, 150, 150));
    g_now = At(13, 3, 30, 15);
    LabelRecorder rm;
    // The first paint both starts the timer and reads the time: the hour hand stands at 3.5 below
    // without a call of UpdateTime.
    clock.OnDraw(&rm, clock.GetRect(), CQVTPBaseVisualObject::DRAW_STATIC);
    const UINT id = clock.GetTimerID();
    EXPECT_NE(id, 0u);
    EXPECT_EQ(CQVTPAnalogClock::FindByClockTimer(id), &clock);
    EXPECT_NEAR(clock.GetValue(1), 3.5, 1e-9);
    ASSERT_EQ(rm.labels.size(), 12u);
    EXPECT_EQ(rm.labels.front(), CString(L"1"));
    EXPECT_EQ(rm.labels.back(), CString(L"12"));
    EXPECT_EQ(rm.Calls("DrawLine").size(), 48u); // 60 ticks: 48 lines and 12 hour circles

    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    ASSERT_EQ(clock.get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLOCK);
    BSTR b = NULL;
    ASSERT_EQ(clock.get_accValue(self, &b), S_OK);
    BSTR expected = NULL;
    // Formatted for the user's locale at run time, so the comparison holds under any regional date
    // format.
    ASSERT_EQ(::VarBstrFromDate(At(13, 3, 30, 15), LANG_USER_DEFAULT, 0, &expected), S_OK);
    EXPECT_EQ(CString(b), CString(expected));
    ::SysFreeString(b);
    ::SysFreeString(expected);

    // The result tells whether anything changed, so switching off a second time returns FALSE. The
    // count drops to 2 because the second hand is a pointer of its own.
    EXPECT_TRUE(clock.EnableSecondHand(FALSE));
    EXPECT_EQ(clock.GetDataCount(), 2);
    EXPECT_FALSE(clock.EnableSecondHand(FALSE));
    EXPECT_TRUE(clock.EnableSecondHand(TRUE));
    EXPECT_EQ(clock.GetDataCount(), 3);
    clock.StopAllAnimations();
}

TEST_F(ClockTest, TimerTicksAndIsForgottenWithTheClock)
{
    // Declared outside the inner block so that the lookup can be repeated once the clock is
    // destroyed.
    UINT id = 0;
    {
        CQVTPAnalogClock clock;
        clock.SetRect(CQVTPRect(0, 0, 150, 150));
        g_now = At(13, 3, 30, 15);
        RecordingManager rm;
        clock.OnDraw(&rm, clock.GetRect(), CQVTPBaseVisualObject::DRAW_STATIC);
        id = clock.GetTimerID();
        g_now = At(13, 4, 0, 0);
        // Nothing here calls UpdateTime, so the hand gets to 4 only if the timer fires while
        // messages are pumped.
        EXPECT_TRUE(PumpUntil([&] { return std::fabs(clock.GetValue(1) - 4.0) < 1e-9; }, 3000));
        clock.StopAllAnimations();
    }
    EXPECT_EQ(CQVTPAnalogClock::FindByClockTimer(id), (CQVTPAnalogClock*)NULL);
    // Gives a late timer message the chance to arrive after the clock is gone; there is nothing to
    // compare, the test just has to survive it.
    PumpFor(30);
}

// The clocks' timer map is the toolkit's shared one: while another thread holds its lock, a
// clock's first paint cannot enter its timer, so it returns only after that thread let go.
TEST_F(ClockTest, FirstPaintWaitsForTheSharedTimerLock)
{
    CQVTPAnalogClock clock;
    clock.SetRect(CQVTPRect(0, 0, 150, 150));
    g_now = At(13, 3, 30, 15);
    CLockHolder holder(qvtpClockTimersLock);
    // Without this wait the paint could take the lock first, and the test would show nothing.
    ASSERT_TRUE(holder.WaitUntilTaken());
    RecordingManager rm;
    clock.OnDraw(&rm, clock.GetRect(), CQVTPBaseVisualObject::DRAW_STATIC);
    // A paint that skipped the lock would return while the holder still had it, and this would be
    // false.
    EXPECT_TRUE(holder.Released());
    EXPECT_EQ(CQVTPAnalogClock::FindByClockTimer(clock.GetTimerID()), &clock);
    clock.StopAllAnimations();
}
