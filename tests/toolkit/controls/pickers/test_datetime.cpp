// The date and time field: part order by locale, digit entry, two-digit years, Up/Down
// limits, the check box, one notice per pick in the drop-down and the owner-drawn type.
#include <afx.h>
#include <afxwin.h>
#include <afxdisp.h>

#include "QVTPCalendar.h"
#include "QVTPDateTimeCtrl.h"
#include "scene_input.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
COleDateTime Day(int y, int m, int d)
{
    return COleDateTime(y, m, d, 0, 0, 0);
}

// Answers for a locale the test chooses; the rest comes from the machine.
class CLocaleField : public CQVTPDateTimeCtrl
{
public:
    std::map<LCTYPE, CString> answers;
    int nDraws = 0;
    CString GetLocaleText(LCTYPE type) const override
    {
        auto it = answers.find(type);
        return it != answers.end() ? it->second : CQVTPDateTimeCtrl::GetLocaleText(type);
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        nDraws++;
        CQVTPDateTimeCtrl::DrawItem(lpDIS);
    }
};

class CCommandCounter : public CWnd
{
public:
    int nCommands = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == 9)
            nCommands++;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class DateTime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 400, 200), NULL,
                                      0));
    }
    void TearDown() override
    {
        if (m_field.GetSafeHwnd() != NULL)
            m_field.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // Date parts only, numeric months, in the order the locale answer gives.
    void Create(const CString& order, const CString& separator, UINT flags = CQVTPDateTimeCtrl::StateDate)
    {
        m_field.answers[LOCALE_IDATE] = order;
        m_field.answers[LOCALE_SDATE] = separator;
        m_field.m_nMonthDisplay = 2;
        m_field.SetState(flags, 0x1FF);
        ASSERT_TRUE(m_field.Create(_T(""), WS_CHILD, CRect(0, 0, 200, 24), &m_parent, 9));
    }
    void Keys(const std::string& keys)
    {
        for (char c : keys)
            m_field.SendMessage(WM_KEYDOWN, (WPARAM)(unsigned char)c, 0);
    }
    void Key(UINT vk) { m_field.SendMessage(WM_KEYDOWN, vk, 0); }
    CString Text()
    {
        CString s;
        m_field.GetDisplayText(s);
        return s;
    }

    CCommandCounter m_parent;
    CLocaleField m_field;
};
} // namespace

TEST_F(DateTime, OwnerDrawnTypeSoItPaints)
{
    Create(_T("0"), _T("/"));
    EXPECT_EQ(m_field.GetStyle() & 0xF, (DWORD)BS_OWNERDRAW);
    // An owner-drawn button answers a print request with its own drawing.
    CClientDC dc(&m_parent);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, 200, 24);
    CBitmap* pOld = mem.SelectObject(&bmp);
    m_field.SendMessage(WM_PRINTCLIENT, (WPARAM)mem.GetSafeHdc(), PRF_CLIENT);
    mem.SelectObject(pOld);
    EXPECT_GT(m_field.nDraws, 0);
}

TEST_F(DateTime, PartOrderByLocale)
{
    struct Case
    {
        const TCHAR* order;
        const TCHAR* sep;
        int day;
        const TCHAR* text;
        int first;
    } cases[] = {{_T("1"), _T("/"), 20, _T("20/03/2024"), CQVTPDateTimeCtrl::PartDay},
                 {_T("2"), _T("-"), 20, _T("2024-03-20"), CQVTPDateTimeCtrl::PartYear},
                 // A one-digit day is padded like the month and the time parts.
                 {_T("1"), _T("."), 9, _T("09.03.2024"), CQVTPDateTimeCtrl::PartDay},
                 {_T("0"), _T("/"), 4, _T("03/04/2024"), CQVTPDateTimeCtrl::PartMonth},
                 // (the last case's order serves the time parts below)
                 {_T("0"), _T("/"), 20, _T("03/20/2024"), CQVTPDateTimeCtrl::PartMonth}};
    for (const Case& c : cases)
    {
        m_field.answers[LOCALE_IDATE] = c.order;
        m_field.answers[LOCALE_SDATE] = c.sep;
        m_field.m_nMonthDisplay = 2;
        m_field.SetState(CQVTPDateTimeCtrl::StateDate, 0x1FF);
        if (m_field.GetSafeHwnd() == NULL)
        {
            ASSERT_TRUE(m_field.Create(_T(""), WS_CHILD, CRect(0, 0, 200, 24), &m_parent, 9));
        }
        m_field.RebuildLayout();
        m_field.SetDate((DATE)Day(2024, 3, c.day));
        EXPECT_EQ(Text(), CString(c.text)) << c.order << " day " << c.day;
        ASSERT_EQ(m_field.GetPartCount(), 3);
        EXPECT_EQ(m_field.GetPartKind(0), c.first);
    }
    // Time parts: 24-hour from the locale, seconds; separator between date and time a space.
    m_field.answers[LOCALE_STIME] = _T(":");
    m_field.answers[LOCALE_ITIME] = _T("1");
    m_field.SetState(CQVTPDateTimeCtrl::StateDate | CQVTPDateTimeCtrl::StateTime | CQVTPDateTimeCtrl::StateSeconds |
                         CQVTPDateTimeCtrl::State24HourFromLocale,
                     0x1FF);
    m_field.SetDate((DATE)COleDateTime(2024, 3, 20, 14, 5, 9));
    EXPECT_EQ(Text(), CString(_T("03/20/2024 14:05:09")));
}

TEST_F(DateTime, DigitEntry)
{
    Create(_T("1"), _T("/")); // day, month, year
    struct Case
    {
        COleDateTime start;
        int part; // index of the part typed into
        const char* digits;
        COleDateTime result;
        int partAfter;
    } cases[] = {
        {Day(2024, 4, 10), 0, "31", Day(2024, 4, 3), 0},   // 31 April does not exist: 3, waiting
        {Day(2024, 4, 10), 0, "15", Day(2024, 4, 15), 1},  // two digits: on to the month
        {Day(2024, 4, 10), 1, "07", Day(2024, 7, 10), 2},
        {Day(2024, 4, 10), 1, "7", Day(2024, 7, 10), 2},   // 2..9 completes the month at once
        {Day(2024, 4, 10), 2, "95", Day(1995, 4, 10), 2},  // the year is the last part
        {Day(2024, 4, 10), 2, "05", Day(2005, 4, 10), 2},
        {Day(2024, 4, 10), 2, "90", Day(2090, 4, 10), 2},
        {Day(2024, 4, 10), 2, "91", Day(1991, 4, 10), 2},
    };
    for (const Case& c : cases)
    {
        m_field.SetDate((DATE)c.start);
        m_field.SendMessage(WM_KILLFOCUS); // forgets a pending digit
        for (int i = 0; i < c.part; i++)
            Key(VK_RIGHT);
        Keys(c.digits);
        EXPECT_EQ(m_field.m_date, c.result) << c.digits << " into part " << c.part;
        EXPECT_EQ(m_field.GetCurrentPartKind(), m_field.GetPartKind(c.partAfter)) << c.digits;
        // Return to the first part for the next case.
        while (m_field.GetCurrentPartKind() != m_field.GetPartKind(0))
            Key(VK_RIGHT);
    }
}

TEST_F(DateTime, UpDownLimitsAndWraps)
{
    Create(_T("1"), _T("/"));
    m_parent.nCommands = 0;
    struct Case
    {
        COleDateTime start;
        int part;
        UINT key;
        COleDateTime result;
    } cases[] = {
        {Day(2024, 1, 31), 1, VK_UP, Day(2024, 2, 29)},   // the month's last day stays last
        {Day(2023, 1, 31), 1, VK_UP, Day(2023, 2, 28)},
        {Day(2024, 3, 1), 0, VK_DOWN, Day(2024, 3, 31)},  // days wrap within the month
        {Day(2024, 3, 31), 0, VK_UP, Day(2024, 3, 1)},
        {Day(9998, 6, 1), 2, VK_UP, Day(9998, 6, 1)},     // years are clamped, not wrapped
        {Day(100, 6, 1), 2, VK_DOWN, Day(100, 6, 1)},
        {Day(2024, 12, 15), 1, VK_UP, Day(2024, 1, 15)},  // months wrap in the year
        {Day(2024, 5, 15), 1, VK_END, Day(2024, 12, 15)},
        {Day(2024, 5, 15), 0, VK_HOME, Day(2024, 5, 1)},
    };
    int expectedNotices = 0;
    for (const Case& c : cases)
    {
        m_field.SetDate((DATE)c.start);
        while (m_field.GetCurrentPartKind() != m_field.GetPartKind(c.part))
            Key(VK_RIGHT);
        Key(c.key);
        EXPECT_EQ(m_field.m_date, c.result) << (DATE)c.start << " key " << c.key;
        if (c.result != c.start)
            expectedNotices++;
    }
    EXPECT_EQ(m_parent.nCommands, expectedNotices) << "one notice per change, none without";
}

TEST_F(DateTime, CheckBoxFillsInAnEmptyValue)
{
    Create(_T("0"), _T("/"), CQVTPDateTimeCtrl::StateDate | CQVTPDateTimeCtrl::StateCheck);
    m_field.SetDate(0.0);
    EXPECT_EQ(m_field.GetDate(), 0.0) << "an empty value clears the check box";
    m_parent.nCommands = 0;
    m_field.ToggleCheck();
    EXPECT_EQ(m_parent.nCommands, 1);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_EQ(COleDateTime(m_field.GetDate()), Day(now.GetYear(), now.GetMonth(), now.GetDay()));
    m_field.ToggleCheck();
    EXPECT_EQ(m_parent.nCommands, 1) << "unchecking does not notify";
    EXPECT_EQ(m_field.GetDate(), 0.0);
}

TEST_F(DateTime, OneNoticePerPick)
{
    Create(_T("0"), _T("/"), CQVTPDateTimeCtrl::StateDate | CQVTPDateTimeCtrl::StateTime |
                                 CQVTPDateTimeCtrl::StateDropDown);
    m_field.SetDate((DATE)COleDateTime(2024, 5, 4, 14, 30, 0));
    m_parent.nCommands = 0;
    m_field.ToggleDropDown();
    ASSERT_TRUE(m_field.IsDropDownOpen());
    EXPECT_EQ(m_field.m_pDropDown->GetDate(), Day(2024, 5, 4)) << "the calendar starts on the value's day";
    m_field.CloseDropDown(Day(2024, 5, 5));
    EXPECT_FALSE(m_field.IsDropDownOpen());
    EXPECT_EQ(m_field.m_date, Day(2024, 5, 5)) << "a picked day carries 00:00";
    EXPECT_EQ(m_parent.nCommands, 1);
    m_field.ToggleDropDown();
    ASSERT_TRUE(m_field.IsDropDownOpen());
    m_field.CloseDropDown(Day(2024, 5, 5));
    EXPECT_EQ(m_parent.nCommands, 1) << "the same day again: no notice";
}

TEST_F(DateTime, LettersPickMonthsAndHalfDays)
{
    m_field.answers[LOCALE_ITIME] = _T("0");
    m_field.answers[LOCALE_S1159] = _T("AM");
    m_field.answers[LOCALE_S2359] = _T("PM");
    Create(_T("0"), _T("/"), CQVTPDateTimeCtrl::StateDate | CQVTPDateTimeCtrl::StateTime |
                                 CQVTPDateTimeCtrl::State24HourFromLocale);
    m_field.m_nMonthDisplay = 0; // abbreviated names: Jan .. Dec
    m_field.RebuildLayout();
    m_field.SetDate((DATE)COleDateTime(2024, 3, 31, 9, 30, 0));
    ASSERT_EQ(m_field.GetPartKind(0), CQVTPDateTimeCtrl::PartMonth);
    struct Case
    {
        UINT key;
        COleDateTime result;
    } months[] = {{'J', COleDateTime(2024, 6, 30, 9, 30, 0)}, // the last day stays the last
                  {'J', COleDateTime(2024, 7, 31, 9, 30, 0)},
                  {'M', COleDateTime(2024, 3, 31, 9, 30, 0)}, // cyclic: after December, March
                  {'Q', COleDateTime(2024, 3, 31, 9, 30, 0)}};
    for (const Case& c : months)
    {
        Key(c.key);
        EXPECT_EQ(m_field.m_date, c.result) << (char)c.key;
    }
    while (m_field.GetCurrentPartKind() != CQVTPDateTimeCtrl::PartAmPm)
        Key(VK_RIGHT);
    const Case halves[] = {{'P', COleDateTime(2024, 3, 31, 21, 30, 0)},
                           {'P', COleDateTime(2024, 3, 31, 21, 30, 0)},
                           {'A', COleDateTime(2024, 3, 31, 9, 30, 0)}};
    for (const Case& c : halves)
    {
        Key(c.key);
        EXPECT_EQ(m_field.m_date, c.result) << (char)c.key;
    }
}

// Hours typed into a 12-hour field stay in the half of the day shown: a first digit other
// than 1 is the hour at once, 1 waits for a second digit, and a number above 12 keeps only
// its last digit.
TEST_F(DateTime, TwelveHourDigitsStayInTheHalfOfTheDay)
{
    m_field.answers[LOCALE_ITIME] = _T("0");
    Create(_T("0"), _T("/"), CQVTPDateTimeCtrl::StateTime | CQVTPDateTimeCtrl::State24HourFromLocale);
    ASSERT_EQ(m_field.GetPartKind(0), CQVTPDateTimeCtrl::PartHour);
    ASSERT_EQ(m_field.GetPartKind(2), CQVTPDateTimeCtrl::PartAmPm);
    struct Case
    {
        int hour; // before typing
        const char* digits;
        int result;
        int partAfter;
    } cases[] = {
        {15, "4", 16, CQVTPDateTimeCtrl::PartHour},     // 3 PM, 4: 4 PM, no waiting digit
        {15, "45", 17, CQVTPDateTimeCtrl::PartHour},    // and 5 starts a new entry
        {15, "11", 23, CQVTPDateTimeCtrl::PartMinute},  // 11 PM, on to the minutes
        {9, "11", 11, CQVTPDateTimeCtrl::PartMinute},   // 11 AM
        {9, "15", 5, CQVTPDateTimeCtrl::PartMinute},    // 15 is above 12: 5 AM
        {9, "1", 1, CQVTPDateTimeCtrl::PartHour},       // 1 waits for a second digit
    };
    for (const Case& c : cases)
    {
        m_field.SetDate((DATE)COleDateTime(2024, 3, 20, c.hour, 30, 0));
        m_field.SendMessage(WM_KILLFOCUS); // forgets a pending digit
        while (m_field.GetCurrentPartKind() != CQVTPDateTimeCtrl::PartHour)
            Key(VK_RIGHT);
        Keys(c.digits);
        EXPECT_EQ(m_field.m_date.GetHour(), c.result) << c.hour << " then " << c.digits;
        EXPECT_EQ(m_field.m_date.GetMinute(), 30);
        EXPECT_EQ(m_field.GetCurrentPartKind(), c.partAfter) << c.hour << " then " << c.digits;
    }
}

// The pointer and the wheel as a user gives them: a click on a part makes it the current
// one, a click in the gap after a part takes the part to its right, a wheel notch towards
// the user raises the current part by one and away from the user lowers it, and the spin's
// upper arrow raises it.
TEST_F(DateTime, ClicksWheelAndSpinWorkOnThePartUnderThePointer)
{
    m_field.answers[LOCALE_ITIME] = _T("1");
    m_field.answers[LOCALE_STIME] = _T(":");
    Create(_T("1"), _T("/"), CQVTPDateTimeCtrl::StateDate | CQVTPDateTimeCtrl::StateTime |
                                 CQVTPDateTimeCtrl::State24HourFromLocale | CQVTPDateTimeCtrl::StateSpin);
    m_field.SetDate((DATE)COleDateTime(2024, 4, 10, 14, 30, 0));
    m_parent.SetWindowPos(&CWnd::wndTopMost, 60, 60, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    m_field.ShowWindow(SW_SHOW);
    scene::Activate(&m_parent);
    ASSERT_EQ(m_field.GetPartCount(), 5); // day, month, year, hour, minute
    ASSERT_EQ(m_field.GetPartKind(1), CQVTPDateTimeCtrl::PartMonth);
    auto onScreen = [&](CPoint pt) {
        m_field.ClientToScreen(&pt);
        return pt;
    };
    auto wheel = [](int nDelta) {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = MOUSEEVENTF_WHEEL;
        in.mi.mouseData = (DWORD)nDelta;
        ::SendInput(1, &in, sizeof(in));
    };
    const COleDateTime start = m_field.m_date;
    m_parent.nCommands = 0;

    scene::Input::Click(onScreen(m_field.GetPartRect(1).CenterPoint()));
    ASSERT_TRUE(scene::Input::WaitFor([&] { return m_field.GetCurrentPartKind() == CQVTPDateTimeCtrl::PartMonth; }));
    EXPECT_EQ(::GetFocus(), m_field.m_hWnd);
    wheel(-WHEEL_DELTA);
    EXPECT_TRUE(scene::Input::WaitFor([&] { return m_field.m_date.GetMonth() == 5; })) << "towards the user: +1";
    wheel(2 * WHEEL_DELTA);
    EXPECT_TRUE(scene::Input::WaitFor([&] { return m_field.m_date.GetMonth() == 3; })) << "two notches away: -2";
    EXPECT_EQ(m_field.m_date.GetDay(), 10);

    // The gap between the year and the hour (a space) belongs to the hour.
    const CRect rectYear = m_field.GetPartRect(2), rectHour = m_field.GetPartRect(3);
    ASSERT_GT(rectHour.left, rectYear.right);
    scene::Input::Click(onScreen(CPoint((rectYear.right + rectHour.left) / 2, rectHour.CenterPoint().y)));
    ASSERT_TRUE(scene::Input::WaitFor([&] { return m_field.GetCurrentPartKind() == CQVTPDateTimeCtrl::PartHour; }));

    CWnd* pSpin = m_field.GetDlgItem(1); // the spin is the field's child 1
    ASSERT_NE(pSpin, nullptr);
    CRect rectSpin;
    pSpin->GetWindowRect(rectSpin);
    ASSERT_FALSE(rectSpin.IsRectEmpty());
    scene::Input::Click(CPoint(rectSpin.CenterPoint().x, rectSpin.top + rectSpin.Height() / 4));
    EXPECT_TRUE(scene::Input::WaitFor([&] { return m_field.m_date.GetHour() == 15; })) << "the upper arrow: +1";
    EXPECT_EQ(m_field.GetCurrentPartKind(), (int)CQVTPDateTimeCtrl::PartHour);
    EXPECT_EQ(m_field.m_date, COleDateTime(2024, 3, 10, 15, 30, 0)) << (DATE)start;
    EXPECT_EQ(m_parent.nCommands, 4) << "one notice per step";
    scene::Input::Park();
    m_parent.ShowWindow(SW_HIDE);
}
