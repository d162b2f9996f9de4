// The month calendar: layout, painting, selection, drag, navigation and the drop-down use.
#include "QVTPCalendar.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerDragDrop.h"

#include "QVTPCalendarBar.h"

#include "QVTPDateTimeCtrl.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

#include <algorithm>
#include <clocale>
#include <cmath>

// Shows a grid of whole months in one window and turns mouse, wheel and drag-and-drop input into
// day selection and month navigation. RecalcLayout derives cell sizes, month count, arrow areas
// and the shown date range from m_nFirstMonth, m_nFirstYear, the fonts and the client size, and
// painting and hit testing read them through GetMonthRect and GetDayRects, so a layout must come
// first. A press sets the drag anchor, moves change the drag end, and the release commits the
// range to the map of selected days. Changes are reported to a calendar bar or the owner window,
// and clicked days to the bar or the date-time control.
IMPLEMENT_DYNAMIC(CQVTPCalendar, CWnd)

// ---- locale guard ------------------------------------------------------------------------------

CQVTPLocaleGuard::CQVTPLocaleGuard(BOOL bKeepLocale) : m_bRestore(FALSE)
{
    // With the locale kept, nothing is saved or changed, and m_bRestore stays FALSE so that the
    // destructor leaves the locale alone too.
    if (bKeepLocale)
        return;
    const wchar_t* pszCurrent = _wsetlocale(LC_TIME, NULL);
    if (pszCurrent != NULL)
    {
        // The runtime owns the returned string and may overwrite it on the next _wsetlocale call,
        // so the name has to be copied before the locale is switched below.
        m_strSaved = pszCurrent;
        m_bRestore = TRUE;
    }
    wchar_t szLanguage[128] = {0}, szCountry[128] = {0};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, szLanguage, 128);
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGCOUNTRY, szCountry, 128);
    CString strName;
    // Builds a name of the form Language_Country, such as French_France. If the runtime refuses
    // the name, _wsetlocale leaves the current locale in place and the month and weekday names
    // come out in that one.
    strName.Format(L"%s_%s", szLanguage, szCountry);
    _wsetlocale(LC_TIME, strName);
}

CQVTPLocaleGuard::~CQVTPLocaleGuard()
{
    if (m_bRestore)
        _wsetlocale(LC_TIME, m_strSaved);
}

// ---- date helpers ------------------------------------------------------------------------------

namespace
{
// Weekday 0 = Sunday; a date that does not convert counts as -1.
int WeekdayOf(const COleDateTime& date)
{
    const int n = date.GetDayOfWeek();
    return n < 0 ? -1 : n - 1;
}

// Keeps the time of day and accepts negative counts, which the week and month arithmetic below
// uses to step backwards.
COleDateTime AddDays(const COleDateTime& date, long nDays)
{
    return date + COleDateTimeSpan(nDays, 0, 0, 0);
}

// Year, month and day as one comparable number (-1 parts for an invalid date).
long DayKey(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return -1;
    // 9 March 2024 becomes 20240309, so comparing two keys compares the days and ignores the time
    // of day.
    return (long)date.GetYear() * 10000 + date.GetMonth() * 100 + date.GetDay();
}

// Two invalid dates have equal keys of -1, hence the extra test: an invalid date is not the same
// day as another invalid one.
bool SameDay(const COleDateTime& a, const COleDateTime& b)
{
    return DayKey(a) != -1 && DayKey(a) == DayKey(b);
}

// Asks for the key state as of the message being handled, because painting and the button release
// decide on Ctrl without using mouse flags.
bool CtrlHeld()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}
} // namespace

// ---- construction --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPCalendar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_WM_KILLFOCUS()
    ON_WM_ENABLE()
    ON_COMMAND(IdTodayButton, OnToday)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, OnSetVMMode)
END_MESSAGE_MAP()

CQVTPCalendar::CQVTPCalendar()
    : m_bFitMode(FALSE), m_bShowWeekNumbers(FALSE), m_bVisualManagerStyle(FALSE), m_nMonthWidth(0),
      m_nMonthHeight(0), m_nMonthsShown(0), m_nColumns(0), m_nCellWidth(0), m_nRowHeight(0), m_nFirstDayOfWeek(0),
      m_bRepeatFirstPhase(FALSE), m_nRepeatTicks(0), m_bRepeatForward(FALSE), m_bShowTodayButton(FALSE),
      m_dateFirstShown(0.0), m_dateLastShown(0.0), m_dateMin(100, 1, 1, 0, 0, 0), m_dateMax(9998, 12, 31, 23, 59, 59),
      m_bMultipleSelection(FALSE), m_bWholeWeeks(FALSE), m_dateDragEnd(0.0), m_dateDragAnchor(0.0), m_bWeekDrag(FALSE),
      m_bSelectionChanged(FALSE), m_nVertMargin(2), m_nHorzMargin(2), m_nWeekColumnWidth(0), m_nRightMargin(0),
      m_pOwnerDateTime(NULL), m_hWndMonthPicker(NULL), m_bNavigating(FALSE), m_bDeleteWithWindow(FALSE),
      m_bKeepLocale(FALSE), m_pPlanner(NULL), m_hWeekCursor(NULL), m_pDropTarget(NULL)
{
    const COleDateTime today = COleDateTime::GetCurrentTime();
    m_nFirstMonth = today.GetMonth();
    m_nFirstYear = today.GetYear();
    m_arWeekdayHeader.SetSize(7);
    // The colour struct is filled as a plain run of nine COLORREF values, here and in OnDraw, so
    // it must stay exactly that: a member added, removed or of another type needs both counts
    // changed.
    std::fill_n(reinterpret_cast<COLORREF*>(&m_colors), 9, (COLORREF)-1);
    m_rectPrevArrow.SetRectEmpty();
    m_rectNextArrow.SetRectEmpty();
    m_rectPressedArrow.SetRectEmpty();
    m_rectDays.SetRectEmpty();
    m_rectDragFrame.SetRectEmpty();
}

CQVTPCalendar::~CQVTPCalendar()
{
    // The drop target is created in RegisterDropTarget and belongs to this object.
    delete m_pDropTarget;
}

// A calendar created as a popup has to come from the heap, because it deletes itself here once its
// window is gone. Code that may close such a window must not touch members afterwards.
void CQVTPCalendar::PostNcDestroy()
{
    if (m_bDeleteWithWindow)
        delete this;
}

// A date value of zero stands for "no date" throughout the calendar, and half a second of
// tolerance absorbs rounding. An invalid date is not empty by this test, so callers that need to
// exclude it must check the status as well.
BOOL CQVTPCalendar::IsEmptyDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && std::fabs((double)(DATE)date) < AFX_OLE_DATETIME_HALFSECOND;
}

// Builds midnight of the given day, or a date marked invalid if there is no such day. The value is
// converted back and compared part by part, so that a conversion which turned 30 February into a
// day in March is caught and not passed on as a real date.
COleDateTime CQVTPCalendar::MakeDay(int nYear, int nMonth, int nDay)
{
    SYSTEMTIME st = {};
    st.wYear = (WORD)nYear;
    st.wMonth = (WORD)nMonth;
    st.wDay = (WORD)nDay;
    COleDateTime day(st);
    SYSTEMTIME back = {};
    if (day.GetStatus() != COleDateTime::valid || !day.GetAsSystemTime(back) || back.wYear != st.wYear ||
        back.wMonth != st.wMonth || back.wDay != st.wDay || back.wHour != 0 || back.wMinute != 0 || back.wSecond != 0)
        day.SetStatus(COleDateTime::invalid);
    return day;
}

BOOL CQVTPCalendar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    const CString strClass = EnsureWindowClass(_T("QVTPCalendar"));
    if ((LONG)dwStyle < 0) // WS_POPUP: the drop-down of a date-time control
    {
        // Both the delete flag and the owner are set before CreateEx, because OnCreate runs inside
        // that call and uses the owner to place the window. The window itself gets no parent;
        // m_pOwnerDateTime is the link back.
        m_bDeleteWithWindow = TRUE;
        m_pOwnerDateTime = DYNAMIC_DOWNCAST(CQVTPDateTimeCtrl, pParentWnd);
        DWORD dwExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_WINDOWEDGE;
        // The extended style is taken over from the owner so that the drop-down mirrors its layout
        // in the same way.
        if (m_pOwnerDateTime != NULL && (m_pOwnerDateTime->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            dwExStyle |= WS_EX_LAYOUTRTL;
        return CreateEx(dwExStyle, strClass, _T(""), dwStyle | WS_BORDER, rect, NULL, 0);
    }
    return CWnd::Create(strClass, _T(""), dwStyle, rect, pParentWnd, nID);
}

// ---- set-up ----------------------------------------------------------------------------------------

void CQVTPCalendar::EnableWeekNumbers(BOOL bEnable)
{
    m_bShowWeekNumbers = bEnable;
    RecalcLayout(TRUE);
}

void CQVTPCalendar::EnableTodayButton(BOOL bEnable)
{
    m_bShowTodayButton = bEnable;
    RecalcLayout(TRUE);
}

// nDay counts from 0 for Sunday to 6 for Saturday. The week arithmetic and the weekday comparison
// in HitTestWeek rely on that range.
void CQVTPCalendar::SetFirstDayOfWeek(int nDay)
{
    m_nFirstDayOfWeek = nDay;
    RecalcLayout(TRUE);
}

// The day limit is not used. When multiple selection is switched off, a selection of two or more
// days is dropped as a whole and not cut down to one, while a single selected day stays. No
// notification is sent.
void CQVTPCalendar::EnableMultipleSelection(BOOL bMultiple, int /*nMaxSelDays*/, BOOL bWholeWeeks)
{
    m_bMultipleSelection = bMultiple;
    m_bWholeWeeks = bWholeWeeks;
    if (!bMultiple && m_mapSelected.size() >= 2)
    {
        m_mapSelected.clear();
        if (GetSafeHwnd() != NULL)
            RedrawWindow();
    }
}

void CQVTPCalendar::SetVisualManagerMode(BOOL bMode)
{
    m_bVisualManagerStyle = bMode;
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CQVTPCalendar::SetMinDate(const COleDateTime& date)
{
    // An empty date removes the limit by going back to the default minimum.
    if (IsEmptyDate(date))
        m_dateMin = COleDateTime(100, 1, 1, 0, 0, 0);
    else
    {
        m_dateMin = date;
        // These clamps touch the cached range alone. The next RecalcLayout computes it again from
        // m_nFirstMonth and m_nFirstYear.
        if (m_dateFirstShown < m_dateMin)
            m_dateFirstShown = m_dateMin;
        if (m_dateLastShown < m_dateMin)
            m_dateLastShown = m_dateMin;
    }
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
}

// The limit is inclusive for a date with a time, but a date at midnight is moved back by one
// minute: 10 May 00:00 becomes 9 May 23:59, which makes 9 May the last day that can be shown or
// selected. An empty date restores the default maximum.
void CQVTPCalendar::SetMaxDate(const COleDateTime& date)
{
    if (IsEmptyDate(date))
        m_dateMax = COleDateTime(9998, 12, 31, 23, 59, 59);
    else
    {
        m_dateMax = date;
        // A bare day given as the maximum is itself excluded.
        if (date.GetStatus() == COleDateTime::valid && date.GetHour() == 0 && date.GetMinute() == 0)
            m_dateMax = date - COleDateTimeSpan(0, 0, 1, 0);
        if (m_dateFirstShown > m_dateMax)
            m_dateFirstShown = m_dateMax;
        if (m_dateLastShown > m_dateMax)
            m_dateLastShown = m_dateMax;
    }
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
}

// ---- layout ----------------------------------------------------------------------------------------

void CQVTPCalendar::RecalcLayout(BOOL bRepaint)
{
    // Cell sizes depend on the window's fonts and client area, so without a window there is
    // nothing to compute. Setters called early take effect at the first layout after creation.
    if (GetSafeHwnd() == NULL)
        return;
    // WM_SETREDRAW with FALSE clears the visible state and TRUE sets it again, so the state is
    // read first and redraw is switched on again only for a window that was visible. Otherwise a
    // layout could make a hidden calendar appear.
    const BOOL bVisible = IsWindowVisible();
    if (bVisible)
        SendMessage(WM_SETREDRAW, FALSE);

    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectWork = rectClient;

    const BOOL bHasButton = m_btnToday.GetSafeHwnd() != NULL;
    if (m_bShowTodayButton && bHasButton)
    {
        m_btnToday.SendMessage(WM_SETFONT, (WPARAM)qvtpGlobalData.FontRegular.GetSafeHandle());
        CString strText;
        m_btnToday.GetWindowText(strText);
        const CSize size = dc.GetTextExtent(strText);
        // The button is the text plus 10 by 8 pixels, centred and 4 pixels above the bottom edge.
        // The strip taken from the day area is 8 pixels taller than the button, which leaves 4
        // pixels free above it as well.
        const int cx = size.cx + 10, cy = size.cy + 8;
        m_btnToday.SetWindowPos(NULL, (rectClient.left + rectClient.right) / 2 - cx / 2, rectClient.bottom - cy - 4, cx,
                                cy, SWP_NOZORDER | SWP_NOACTIVATE);
        rectWork.bottom -= cy + 8;
        m_btnToday.EnableWindow(IsWindowEnabled());
    }
    else if (bHasButton)
    {
        m_btnToday.ShowWindow(SW_HIDE);
        m_btnToday.EnableWindow(FALSE);
    }
    // m_rectDays is what selection changes repaint; it leaves out the button strip so that the
    // button is not drawn again for them.
    m_rectDays = rectWork;

    int nDigitWidth = 0, nDigitHeight = 0;
    // Digits can differ in width in a proportional font, so the largest of the ten sets the cell
    // size and two digits fit whatever the day is.
    for (int i = 0; i <= 9; i++)
    {
        CString strDigit;
        strDigit.Format(_T("%d"), i);
        const CSize size = dc.GetTextExtent(strDigit);
        nDigitWidth = std::max(nDigitWidth, (int)size.cx);
        nDigitHeight = std::max(nDigitHeight, (int)size.cy);
    }
    dc.SelectObject(&qvtpGlobalData.FontSmall);
    const int nSmallWidth = dc.GetTextExtent(_T("99")).cx;
    m_nWeekColumnWidth = nSmallWidth + nDigitWidth;
    m_nRightMargin = 2 * nDigitWidth + 2;
    // With digits 6 pixels wide and 13 high, a cell is 2 * 6 + 5 = 17 wide and a row 13 + 2 = 15
    // high.
    m_nCellWidth = 2 * nDigitWidth + 5;
    m_nRowHeight = nDigitHeight + 2;
    if (m_bFitMode)
    {
        // In fit mode the single month grows with the window, up to one and a half times the
        // normal cell: with a digit 6 wide the limit is 51 / 2 = 25 pixels against the normal 17,
        // and rows are limited in the same way.
        m_nCellWidth = std::min((6 * nDigitWidth + 15) / 2, (rectClient.Width() - 2 * m_nHorzMargin -
                                                             m_nWeekColumnWidth - m_nRightMargin) / 7);
        m_nRowHeight = std::min((3 * nDigitHeight + 6) / 2, (rectClient.Height() - 2 * m_nVertMargin) / 8);
    }
    // Eight rows are the caption, the weekday header and six weeks. The extra 5 pixels cover the 4
    // that caption and header add above the days, plus one. Rows of 15 pixels give a month 125
    // pixels high.
    m_nMonthHeight = 8 * m_nRowHeight + 5;
    m_nMonthWidth = 7 * m_nCellWidth + m_nWeekColumnWidth + m_nRightMargin;
    // At least one month is shown even if the window is smaller than a month, and the tests for
    // zero or less keep the divisions valid.
    m_nColumns = m_bFitMode || m_nMonthWidth <= 0 ? 1 : std::max(1, (int)(rectClient.Width() / m_nMonthWidth));
    const int nRows = m_bFitMode || m_nMonthHeight <= 0 ? 1 : std::max(1, (int)(rectClient.Height() / m_nMonthHeight));
    m_nMonthsShown = m_nColumns * nRows;
    dc.SelectObject(pOldFont);

    if (m_bShowTodayButton && bHasButton)
    {
        // The button gives way if the area left above it cannot hold one whole month. It is
        // disabled along with being hidden.
        if (m_rectDays.Height() < m_nMonthHeight)
        {
            m_btnToday.ShowWindow(SW_HIDE);
            m_btnToday.EnableWindow(FALSE);
        }
        else
            m_btnToday.ShowWindow(SW_SHOWNOACTIVATE);
    }

    {
        CQVTPLocaleGuard guard(m_bKeepLocale);
        const COleDateTime today = TruncateToDay(COleDateTime::GetCurrentTime());
        for (int t = 0; t < 7; t++)
        {
            // Column 0 gets the first day of the week: with m_nFirstDayOfWeek at 1, column 0 is
            // Monday and column 6 is (6 + 1) % 7 = 0, Sunday.
            const int nWanted = (t + m_nFirstDayOfWeek) % 7;
            COleDateTime day = today;
            // A real date with the wanted weekday is searched from today onwards, because the name
            // comes from formatting a date. Seven tries are enough to meet each weekday, and the
            // bound also ends the loop for a date that does not convert.
            for (int n = 0; n < 7 && WeekdayOf(day) != nWanted; n++)
                day = AddDays(day, 1);
            const CString strName = day.Format(_T("%a"));
            if (!strName.IsEmpty())
                m_arWeekdayHeader[t] = strName.Left(1);
        }
    }

    CRect rectMonth;
    // The arrows sit in the caption row, the previous one at the left end of the first month and
    // the next one at the right end of the last month in the top row. Each is one cell wide;
    // HitTestMonthCaption leaves that width out on both sides.
    if (GetMonthRect(0, rectMonth))
        m_rectPrevArrow.SetRect(rectMonth.left, rectMonth.top, rectMonth.left + m_nCellWidth,
                                rectMonth.top + m_nRowHeight + 2);
    if (GetMonthRect(m_nColumns - 1, rectMonth))
        m_rectNextArrow.SetRect(rectMonth.right - m_nCellWidth, rectMonth.top, rectMonth.right,
                                rectMonth.top + m_nRowHeight + 2);

    // The range runs from midnight of the first day to the last second of the last one, so a date
    // with a time on the last day still counts as shown.
    m_dateFirstShown = MakeDay(m_nFirstYear, m_nFirstMonth, 1);
    const COleDateTime lastMonth = GetFirstDayOfMonth(m_nMonthsShown - 1);
    m_dateLastShown = COleDateTime(lastMonth.GetYear(), lastMonth.GetMonth(), GetDaysInMonthOf(lastMonth), 23, 59, 59);

    // This needs the new shown range and therefore follows it. Outside NextMonth and PrevMonth the
    // flag is off, so resizing or a jump to another month leaves the selection where it is.
    if (m_bNavigating && !m_mapSelected.empty())
        MoveSelectionAlong();

    m_arFirstWeekNumbers.RemoveAll();
    if (m_bShowWeekNumbers)
    {
        // Column of a date in the week grid, 1 to 7, counted from the configured first day of the
        // week.
        auto col = [this](const COleDateTime& x) { return (WeekdayOf(x) - m_nFirstDayOfWeek + 7) % 7 + 1; };
        for (int i = 0; i < m_nMonthsShown; i++)
        {
            const COleDateTime first = GetFirstDayOfMonth(i);
            const COleDateTime jan1 = MakeDay(first.GetYear(), 1, 1);
            const int nDayOfYear = first.GetDayOfYear();
            // Week 1 is the row holding 1 January. With Sunday first, 1 January 2020 is in column
            // 4 and 1 February, day 32, in column 7: (32 + 4 - 7) / 7 + 1 = 5, the number of
            // February's first row. OnDrawMonth counts up from there.
            m_arFirstWeekNumbers.Add((nDayOfYear + col(jan1) - col(first)) / 7 + 1);
        }
    }

    if (bVisible)
    {
        SendMessage(WM_SETREDRAW, TRUE);
        // With redraw back on, the window and its button are painted once in their final state.
        // With bRepaint FALSE nothing is invalidated here, and the caller has to see to the
        // painting.
        if (bRepaint)
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

// ---- queries ---------------------------------------------------------------------------------------

BOOL CQVTPCalendar::IsDateSelected(const COleDateTime& day) const
{
    // The map is searched by exact DATE value, so the time of day has to be removed first.
    return m_mapSelected.count((DATE)TruncateToDay(day)) != 0;
}

// Parts that do not form a real day give an invalid date, which is answered with FALSE before its
// value is used as a key.
BOOL CQVTPCalendar::IsDateMarked(int nYear, int nMonth, int nDay) const
{
    const COleDateTime day = MakeDay(nYear, nMonth, nDay);
    return day.GetStatus() == COleDateTime::valid && m_mapMarked.count((DATE)day) != 0;
}

// Answers (COLORREF)-1 for a day without a colour of its own; OnDrawMonth then uses the normal
// text colour.
COLORREF CQVTPCalendar::GetDateColor(const COleDateTime& day) const
{
    auto it = m_mapDayColors.find((DATE)TruncateToDay(day));
    return it == m_mapDayColors.end() ? (COLORREF)-1 : it->second;
}

// Answers 0 for a month outside 1 to 12. The leap year test makes February 2000 29 days long and
// February 1900 28.
int CQVTPCalendar::GetDaysInMonth(int nMonth, int nYear)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nMonth < 1 || nMonth > 12)
        return 0;
    if (nMonth == 2 && ((nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0))
        return 29;
    return kDays[nMonth - 1];
}

int CQVTPCalendar::GetDaysInMonthOf(const COleDateTime& date)
{
    return GetDaysInMonth(date.GetMonth(), date.GetYear());
}

// Steps back to the first day of the week, keeping the time of day. With Monday first, a Wednesday
// gives (3 + 1 - 1 + 6) % 7 = 2 days back; adding 6 keeps the value from going negative before the
// remainder is taken.
COleDateTime CQVTPCalendar::GetStartOfWeek(const COleDateTime& date) const
{
    return AddDays(date, -((WeekdayOf(date) + 1 - m_nFirstDayOfWeek + 6) % 7));
}

// An invalid date is returned as it came, so callers that go on to use the value must check its
// status.
COleDateTime CQVTPCalendar::TruncateToDay(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return date;
    return MakeDay(date.GetYear(), date.GetMonth(), date.GetDay());
}

COleDateTime CQVTPCalendar::GetFirstDayOfMonth(int nIndex) const
{
    // Counting in months since year 0 makes indexes across year ends work, including -1 for the
    // month before the view. With January 2024 first, index -1 gives 24287, which is 2023 with
    // remainder 11: December 2023.
    const int nMonths = m_nFirstYear * 12 + (m_nFirstMonth - 1) + nIndex;
    return MakeDay(nMonths / 12, nMonths % 12 + 1, 1);
}

int CQVTPCalendar::FindMonth(int nYear, int nMonth) const
{
    // With November 2023 first and four months shown, January 2024 is 24289 - 24287 = 2. A month
    // outside the view, or an invalid date, gives -1, which GetMonthRect refuses in turn.
    const int nIndex = (nYear * 12 + nMonth) - (m_nFirstYear * 12 + m_nFirstMonth);
    return nIndex >= 0 && nIndex < m_nMonthsShown ? nIndex : -1;
}

// Months fill the grid row by row, and spare width is split evenly on both sides. On failure, such
// as before the first layout, the rectangle is left empty.
BOOL CQVTPCalendar::GetMonthRect(int nIndex, CRect& rect) const
{
    rect.SetRectEmpty();
    if (nIndex < 0 || nIndex >= m_nMonthsShown || m_nColumns <= 0 || GetSafeHwnd() == NULL)
        return FALSE;
    CRect rectClient;
    GetClientRect(rectClient);
    const int nOffset = std::max(0, (rectClient.Width() - m_nMonthWidth * m_nColumns) / 2);
    rect.left = rectClient.left + nOffset + (nIndex % m_nColumns) * m_nMonthWidth;
    rect.top = rectClient.top + (nIndex / m_nColumns) * m_nMonthHeight;
    rect.right = rect.left + m_nMonthWidth;
    rect.bottom = rect.top + m_nMonthHeight;
    return TRUE;
}

// Fills six weeks of seven cells. An empty rectangle means that the cell shows no day, and both
// painting and hit testing skip it. nLeading is the number of cells before the 1st; nPrevMonthDays
// is set for the first month shown and is 0 for the others.
void CQVTPCalendar::GetDayRects(int nIndex, CRect rects[42], int& nLeading, int& nPrevMonthDays) const
{
    for (int i = 0; i < 42; i++)
        rects[i].SetRectEmpty();
    nLeading = 0;
    nPrevMonthDays = 0;
    CRect rectArea;
    if (!GetMonthRect(nIndex, rectArea))
        return;
    // The days start below the caption and header rows plus 4 pixels. HitTestWeek uses the same
    // offset, so the two have to change together.
    rectArea.top += 2 * m_nRowHeight + 4;
    rectArea.left += m_nWeekColumnWidth;
    rectArea.right -= m_nRightMargin;

    const COleDateTime first = GetFirstDayOfMonth(nIndex);
    nLeading = (WeekdayOf(first) + 1 - m_nFirstDayOfWeek + 6) % 7;
    const COleDateTime prevMonth = GetFirstDayOfMonth(nIndex - 1);
    if (nIndex == 0)
        nPrevMonthDays = GetDaysInMonthOf(prevMonth);
    const int nLength = GetDaysInMonthOf(first);
    const long nMinKey = DayKey(m_dateMin), nMaxKey = DayKey(m_dateMax);
    for (int i = 0; i < 42; i++)
    {
        // Day number of the cell relative to this month. With two leading cells, cell 2 is day 1
        // and cell 1 is day 0, the last day of the previous month.
        const int d = i - nLeading + 1;
        // Days of the neighbouring months appear only before the first month and after the last
        // one. Between two shown months they would be drawn twice.
        if (d <= 0 && nIndex != 0)
            continue;
        if (d > nLength && nIndex != m_nMonthsShown - 1)
            continue;
        const COleDateTime day = AddDays(first, d - 1);
        const long nKey = DayKey(day);
        // Days outside the allowed range keep an empty cell, so they are neither drawn nor
        // clickable. The keys compare whole days, so a minimum with a time of day still shows its
        // own day.
        if (nKey < nMinKey || nKey > nMaxKey)
            continue;
        const int c = i % 7, r = i / 7;
        rects[i].SetRect(rectArea.left + c * m_nCellWidth, rectArea.top + r * m_nRowHeight,
                         rectArea.left + (c + 1) * m_nCellWidth, rectArea.top + (r + 1) * m_nRowHeight);
    }
}

// TRUE means that the month is shown, not that the day has a visible cell: for a day outside the
// allowed range the rectangle is empty, and callers have to test for that.
BOOL CQVTPCalendar::GetDayRect(const COleDateTime& date, CRect& rect) const
{
    rect.SetRectEmpty();
    const int nIndex = FindMonth(date.GetYear(), date.GetMonth());
    if (nIndex < 0)
        return FALSE;
    CRect rects[42];
    int nLeading = 0, nPrevDays = 0;
    GetDayRects(nIndex, rects, nLeading, nPrevDays);
    // With two leading cells the 15th is in cell 2 + 15 - 1 = 16.
    const int nCell = nLeading + date.GetDay() - 1;
    if (nCell < 0 || nCell > 41)
        return FALSE;
    rect = rects[nCell];
    return TRUE;
}

// Finds the day under a point, with nAdjacent telling whether it belongs to the shown month (0),
// the one before (-1) or the one after (1). Off the days the result is the empty date and the cell
// rectangle is left as it was.
COleDateTime CQVTPCalendar::HitTestDay(CPoint point, int& nAdjacent, CRect* pRectCell) const
{
    nAdjacent = 0;
    for (int nIndex = 0; nIndex < m_nMonthsShown; nIndex++)
    {
        CRect rectMonth;
        if (!GetMonthRect(nIndex, rectMonth) || !rectMonth.PtInRect(point))
            continue;
        CRect rects[42];
        int nLeading = 0, nPrevDays = 0;
        GetDayRects(nIndex, rects, nLeading, nPrevDays);
        const COleDateTime first = GetFirstDayOfMonth(nIndex);
        const int nLength = GetDaysInMonthOf(first);
        for (int i = 0; i < 42; i++)
        {
            if (rects[i].IsRectEmpty() || !rects[i].PtInRect(point))
                continue;
            if (pRectCell != NULL)
                *pRectCell = rects[i];
            const int d = i - nLeading + 1;
            if (d > nLength)
            {
                nAdjacent = 1;
                const COleDateTime next = GetFirstDayOfMonth(nIndex + 1);
                // In a month of 30 days, cell day 32 is the 2nd of the next month.
                return MakeDay(next.GetYear(), next.GetMonth(), d - nLength);
            }
            if (d <= 0)
            {
                nAdjacent = -1;
                const COleDateTime prev = GetFirstDayOfMonth(nIndex - 1);
                // In front of the 1st, day 0 is the last day of the previous month and -1 the one
                // before: with 31 days, -1 + 31 = 30.
                return MakeDay(prev.GetYear(), prev.GetMonth(), d + GetDaysInMonthOf(prev));
            }
            return MakeDay(first.GetYear(), first.GetMonth(), d);
        }
        // Months do not overlap, so once the month under the point has no matching cell the search
        // is over.
        break;
    }
    return COleDateTime(0.0);
}

// Treats the days of neighbouring months as no day. Drags use it so that the range does not jump
// to a date that is shown a second time at the edge.
COleDateTime CQVTPCalendar::HitTestCurrentMonthDay(CPoint point) const
{
    int nAdjacent = 0;
    const COleDateTime day = HitTestDay(point, nAdjacent);
    return nAdjacent != 0 ? COleDateTime(0.0) : day;
}

int CQVTPCalendar::HitTestMonthCaption(CPoint point, CRect* pRect) const
{
    for (int nIndex = 0; nIndex < m_nMonthsShown; nIndex++)
    {
        CRect rect;
        if (!GetMonthRect(nIndex, rect))
            continue;
        rect.bottom = rect.top + m_nRowHeight + 2;
        // The arrow cells and 2 more pixels are cut off at both ends, so a click on an arrow does
        // not count as one on the caption. This holds for months without arrows as well.
        rect.DeflateRect(m_nCellWidth + 2, 0);
        if (rect.PtInRect(point))
        {
            if (pRect != NULL)
                *pRect = rect;
            return nIndex;
        }
    }
    return -1;
}

// Answers the first day of the week in the row under the point. With bWholeRow FALSE only the week
// number column counts, which starts a week drag; with TRUE the full row counts, so the drag can
// go on across the days.
COleDateTime CQVTPCalendar::HitTestWeek(CPoint point, BOOL bWholeRow) const
{
    for (int nIndex = 0; nIndex < m_nMonthsShown; nIndex++)
    {
        CRect rectMonth;
        if (!GetMonthRect(nIndex, rectMonth) || !rectMonth.PtInRect(point))
            continue;
        const COleDateTime first = GetFirstDayOfMonth(nIndex);
        for (int i = 0; i < 6; i++)
        {
            CRect rectRow(rectMonth.left, rectMonth.top + 2 * m_nRowHeight + 4 + i * m_nRowHeight, rectMonth.right,
                          rectMonth.top + 2 * m_nRowHeight + 4 + (i + 1) * m_nRowHeight);
            if (!bWholeRow)
                rectRow.right = rectRow.left + m_nWeekColumnWidth;
            if (!rectRow.PtInRect(point))
                continue;
            // Row i holds the day 7 * i after the 1st, and stepping back from it reaches the start
            // of that week. In the first row this may lie in the previous month.
            COleDateTime day = AddDays(first, 7 * i);
            for (int n = 0; n < 7 && WeekdayOf(day) != m_nFirstDayOfWeek; n++)
                day = AddDays(day, -1);
            // The sixth row counts only if its week starts in this month. With Sunday first, May
            // 2021 has a sixth row starting on the 30th, while June 2021 would get 4 July and so
            // has no week there.
            if (i == 5 && day.GetMonth() != first.GetMonth())
                return COleDateTime(0.0);
            return day;
        }
        break;
    }
    return COleDateTime(0.0);
}

// The list need not be sorted. For an empty list both results are left untouched and FALSE is
// returned.
BOOL CQVTPCalendar::GetMinMaxDates(const CList<COleDateTime, const COleDateTime&>& lst, COleDateTime& dateMin,
                                   COleDateTime& dateMax)
{
    if (lst.IsEmpty())
        return FALSE;
    POSITION pos = lst.GetHeadPosition();
    dateMin = dateMax = lst.GetAt(pos);
    while (pos != NULL)
    {
        const COleDateTime& date = lst.GetNext(pos);
        if (date < dateMin)
            dateMin = date;
        if (date > dateMax)
            dateMax = date;
    }
    return TRUE;
}

// ---- planner ---------------------------------------------------------------------------------------

void CQVTPCalendar::SetMarkedDays(const CArray<COleDateTime, const COleDateTime&>& arDays, BOOL bRedraw)
{
    m_mapMarked.clear();
    for (INT_PTR i = 0; i < arDays.GetSize(); i++)
    {
        const COleDateTime& date = arDays[i];
        // Marks outside the months shown are dropped, so a layout has to come first, and the marks
        // must be set again once other months are in view.
        if (date >= m_dateFirstShown && date <= m_dateLastShown)
            m_mapMarked[(DATE)TruncateToDay(date)] = 1;
    }
    if (bRedraw && GetSafeHwnd() != NULL)
        RedrawWindow(m_rectDays);
}

// Appends to the list without emptying it, in ascending order of date since the map is sorted.
void CQVTPCalendar::GetSelectedDays(CList<COleDateTime, const COleDateTime&>& lstDays) const
{
    for (const auto& entry : m_mapSelected)
        lstDays.AddTail(COleDateTime(entry.first));
}

// ---- selection -------------------------------------------------------------------------------------

BOOL CQVTPCalendar::IsBeforeFirstShown(const COleDateTime& date) const
{
    return date < m_dateFirstShown;
}

BOOL CQVTPCalendar::IsAfterLastShown(const COleDateTime& date) const
{
    return date > m_dateLastShown;
}

// A margin of 3 pixels is repainted around the cell. Days that are not shown, or have an empty
// cell, are skipped.
void CQVTPCalendar::RedrawDay(const COleDateTime& date)
{
    CRect rect;
    if (GetSafeHwnd() != NULL && GetDayRect(date, rect) && !rect.IsRectEmpty())
    {
        rect.InflateRect(3, 3);
        RedrawWindow(rect);
    }
}

void CQVTPCalendar::RedrawMonthOf(const COleDateTime& date)
{
    CRect rect;
    if (GetSafeHwnd() != NULL && GetMonthRect(FindMonth(date.GetYear(), date.GetMonth()), rect))
        RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Replaces the selection, or extends it if multiple selection is on and bAdd is set. Days outside
// the allowed range are ignored. It returns without notifying when the day is already the sole
// selection or, while adding, already selected.
void CQVTPCalendar::SelectDate(const COleDateTime& date, BOOL bAdd, BOOL bNotify, BOOL bRedraw)
{
    if (date < m_dateMin || date > m_dateMax)
        return;
    const COleDateTime day = TruncateToDay(date);
    if (day.GetStatus() != COleDateTime::valid)
        return;
    if (m_mapSelected.size() == 1 && SameDay(COleDateTime(m_mapSelected.begin()->first), day))
        return;
    BOOL bManyRemoved = FALSE;
    COleDateTime previous(0.0);
    BOOL bReplaced = FALSE;
    if (m_bMultipleSelection && bAdd)
    {
        if (m_mapSelected.count((DATE)day) != 0)
            return;
    }
    else
    {
        // What was selected decides how much to repaint: one replaced day needs two cells, several
        // removed days the whole day area.
        bManyRemoved = m_mapSelected.size() > 1;
        if (m_mapSelected.size() == 1)
        {
            previous = COleDateTime(m_mapSelected.begin()->first);
            bReplaced = TRUE;
        }
        m_mapSelected.clear();
    }
    m_mapSelected[(DATE)day] = 1;

    // A day outside the view brings its month to the front. The layout repaints everything, so
    // bRedraw has no say here; as m_bNavigating is off, the new selection is not shifted.
    if (IsBeforeFirstShown(day) || IsAfterLastShown(day))
    {
        m_nFirstMonth = day.GetMonth();
        m_nFirstYear = day.GetYear();
        RecalcLayout(TRUE);
    }
    else if (bRedraw && GetSafeHwnd() != NULL)
    {
        if (bManyRemoved)
            RedrawWindow(m_rectDays);
        else
        {
            if (bReplaced)
                RedrawDay(previous);
            RedrawDay(day);
        }
    }
    if (bNotify)
        OnSelectionChanged();
    // Tells OnLButtonUp that something changed during the press. ButtonDown clears it.
    m_bSelectionChanged = TRUE;
}

// With several days selected this is the earliest one, with none the empty date.
COleDateTime CQVTPCalendar::GetDate() const
{
    return m_mapSelected.empty() ? COleDateTime(0.0) : COleDateTime(m_mapSelected.begin()->first);
}

// A day that is not selected changes nothing and sends no notification, even with bNotify set.
void CQVTPCalendar::UnselectDate(const COleDateTime& date, BOOL bNotify, BOOL bRedraw)
{
    const COleDateTime day = TruncateToDay(date);
    auto it = m_mapSelected.find((DATE)day);
    if (it == m_mapSelected.end())
        return;
    m_mapSelected.erase(it);
    m_bSelectionChanged = TRUE;
    if (bRedraw)
        RedrawDay(day);
    if (bNotify)
        OnSelectionChanged();
}

void CQVTPCalendar::ClearSelection(BOOL bNotify, BOOL bRedraw)
{
    if (m_mapSelected.empty())
        return;
    m_mapSelected.clear();
    m_bSelectionChanged = TRUE;
    if (bRedraw && GetSafeHwnd() != NULL)
        RedrawWindow(m_rectDays);
    if (bNotify)
        OnSelectionChanged();
}

// Replaces the whole selection; without multiple selection the call has no effect. Months that
// lose or gain days are collected so that only those are repainted.
void CQVTPCalendar::SetSelectedDays(const CList<COleDateTime, const COleDateTime&>& lstDays, BOOL bNotify,
                                    BOOL bRedraw)
{
    if (!m_bMultipleSelection)
        return;
    std::map<int, bool> touched;
    for (const auto& entry : m_mapSelected)
    {
        const COleDateTime day(entry.first);
        const int nIndex = FindMonth(day.GetYear(), day.GetMonth());
        if (nIndex >= 0)
            touched[nIndex] = true;
    }
    m_mapSelected.clear();
    for (POSITION pos = lstDays.GetHeadPosition(); pos != NULL;)
    {
        const COleDateTime& date = lstDays.GetNext(pos);
        // The key is the date as passed in, so the list has to hold days at midnight for
        // IsDateSelected to find them.
        m_mapSelected[(DATE)date] = 1;
        const int nIndex = FindMonth(date.GetYear(), date.GetMonth());
        if (nIndex >= 0)
            touched[nIndex] = true;
    }
    BOOL bMonthChanged = FALSE;
    if (!lstDays.IsEmpty())
    {
        // The head of the list decides where the view goes, not the earliest date. If it is
        // already visible the view stays, even if later entries are out of sight.
        const COleDateTime& first = lstDays.GetHead();
        if (IsBeforeFirstShown(first) || IsAfterLastShown(first))
        {
            bMonthChanged = m_nFirstMonth != first.GetMonth() || m_nFirstYear != first.GetYear();
            m_nFirstMonth = first.GetMonth();
            m_nFirstYear = first.GetYear();
        }
    }
    m_bSelectionChanged = TRUE;
    if (bMonthChanged)
        RecalcLayout(bRedraw);
    else if (bRedraw && GetSafeHwnd() != NULL)
    {
        // Once more than half of the months are affected, one large repaint replaces the single
        // ones: of four months, three touched repaint everything and two are invalidated
        // separately, with one UpdateWindow to paint both.
        if ((int)touched.size() * 2 > m_nMonthsShown)
            RedrawWindow(m_rectDays);
        else
        {
            for (const auto& entry : touched)
            {
                CRect rect;
                if (GetMonthRect(entry.first, rect))
                    InvalidateRect(rect);
            }
            UpdateWindow();
        }
    }
    if (bNotify)
        OnSelectionChanged();
}

// Moves the selected days by the same number of days. Map keys cannot be changed in place, so a
// second map is built and swapped in. The notification is sent even while RecalcLayout has redraw
// switched off.
void CQVTPCalendar::ShiftSelection(int nDays)
{
    std::map<DATE, int> moved;
    for (const auto& entry : m_mapSelected)
        moved[(DATE)AddDays(COleDateTime(entry.first), nDays)] = entry.second;
    m_mapSelected.swap(moved);
    m_bSelectionChanged = TRUE;
    OnSelectionChanged();
}

void CQVTPCalendar::OnSelectionChanged()
{
    if (GetSafeHwnd() == NULL)
        return;
    // Inside a calendar bar the bar is told directly and no message goes out. Elsewhere the owner,
    // or the parent if there is none, gets a message with the calendar's window handle as LPARAM
    // and handles it before this returns.
    if (CQVTPCalendarBar* pBar = DYNAMIC_DOWNCAST(CQVTPCalendarBar, GetParent()))
    {
        pBar->NotifySelChanged();
        return;
    }
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    if (pOwner != NULL)
        pOwner->SendMessage(QVTM_CALENDAR_ON_SELCHANGED, 0, (LPARAM)m_hWnd);
}

// ---- navigation ------------------------------------------------------------------------------------

void CQVTPCalendar::NextMonth()
{
    // Moves one month ahead but not past the month of the maximum date. Stepping beyond December
    // starts the next year if the maximum allows it; otherwise the view falls back to the
    // maximum's own month.
    m_nFirstMonth++;
    if (m_nFirstMonth > 12)
    {
        if (m_nFirstYear < m_dateMax.GetYear())
        {
            m_nFirstYear++;
            m_nFirstMonth = 1;
        }
        else
        {
            m_nFirstMonth = m_dateMax.GetMonth();
            m_nFirstYear = m_dateMax.GetYear();
        }
    }
    else if (m_nFirstYear == m_dateMax.GetYear())
        m_nFirstMonth = std::min(m_nFirstMonth, m_dateMax.GetMonth());
    // The flag covers just this layout and lets it move the selection along with the view.
    m_bNavigating = TRUE;
    RecalcLayout(TRUE);
    m_bNavigating = FALSE;
}

// Mirror of NextMonth: the step stops at the month of the minimum date, also when the year would
// change.
void CQVTPCalendar::PrevMonth()
{
    m_nFirstMonth--;
    if (m_nFirstMonth < 1)
    {
        if (m_dateMin.GetYear() < m_nFirstYear)
        {
            m_nFirstYear--;
            m_nFirstMonth = 12;
        }
        else
        {
            m_nFirstMonth = m_dateMin.GetMonth();
            m_nFirstYear = m_dateMin.GetYear();
        }
    }
    else if (m_nFirstYear == m_dateMin.GetYear())
        m_nFirstMonth = std::max(m_nFirstMonth, m_dateMin.GetMonth());
    m_bNavigating = TRUE;
    RecalcLayout(TRUE);
    m_bNavigating = FALSE;
}

// Called from RecalcLayout after a month step. If the earliest selected day has left the view, the
// selection is shifted by whole days so that it lies in a shown month again; a selected week keeps
// its row and its weekdays.
void CQVTPCalendar::MoveSelectionAlong()
{
    COleDateTime ref = GetDate();
    BOOL bWeekShaped = FALSE;
    COleDateTime earliest = ref, latest = ref;
    if (m_bWholeWeeks && m_bMultipleSelection)
    {
        earliest = COleDateTime(m_mapSelected.begin()->first);
        latest = COleDateTime(m_mapSelected.rbegin()->first);
        const double span = (double)(latest - earliest);
        // A selection counts as a week if it starts on the first day of the week and its ends are
        // 6 days apart, a full week, or 4, a five-day week. Gaps between the ends are not
        // examined.
        if (SameDay(earliest, GetStartOfWeek(earliest)) &&
            (std::fabs(span - 6.0) < 0.001 || std::fabs(span - 4.0) < 0.001))
        {
            bWeekShaped = TRUE;
            ref = earliest;
        }
    }
    const COleDateTime monthStartOfRef = MakeDay(ref.GetYear(), ref.GetMonth(), 1);
    COleDateTime newRef = ref;
    BOOL bMove = FALSE;
    auto stepMonth = [](const COleDateTime& day, int nStep) {
        const int nMonths = day.GetYear() * 12 + day.GetMonth() - 1 + nStep;
        const int nYear = nMonths / 12, nMonth = nMonths % 12 + 1;
        // The day is cut to the length of the target month: 31 January becomes 29 February in
        // 2024. A further step goes on from the 29th, so it does not return to the 31st.
        return MakeDay(nYear, nMonth, std::min(day.GetDay(), GetDaysInMonth(nMonth, nYear)));
    };
    if (IsBeforeFirstShown(ref))
    {
        bMove = TRUE;
        // Both week starts fall on the same weekday, so their distance is a whole number of weeks.
        // With Monday first, going from January to February 2024 gives 29 January minus 1 January
        // = 28 days, and the week of the 8th moves to that of 5 February, again the second row.
        if (bWeekShaped)
            newRef = ref + (GetStartOfWeek(m_dateFirstShown) - GetStartOfWeek(monthStartOfRef));
        else
            while (newRef.GetStatus() == COleDateTime::valid && IsBeforeFirstShown(newRef))
                newRef = stepMonth(newRef, 1);
    }
    else
    {
        BOOL bOutside = IsAfterLastShown(ref);
        // A week may begin inside the view and end outside it, so its days are checked one by one;
        // for other selections the earliest day alone decides.
        if (bWeekShaped && !bOutside)
            for (const auto& entry : m_mapSelected)
                if (IsBeforeFirstShown(COleDateTime(entry.first)) || IsAfterLastShown(COleDateTime(entry.first)))
                    bOutside = TRUE;
        if (bOutside)
        {
            bMove = TRUE;
            if (bWeekShaped)
            {
                // Going back, the last month shown is the target, since that is the nearest one to
                // the selection.
                const COleDateTime lastMonth = MakeDay(m_dateLastShown.GetYear(), m_dateLastShown.GetMonth(), 1);
                newRef = ref + (GetStartOfWeek(lastMonth) - GetStartOfWeek(monthStartOfRef));
            }
            else
                while (newRef.GetStatus() == COleDateTime::valid && IsAfterLastShown(newRef))
                    newRef = stepMonth(newRef, -1);
        }
    }
    if (bMove && newRef.GetStatus() == COleDateTime::valid)
        ShiftSelection((int)std::lround((double)(newRef - ref)));
}

// ---- painting --------------------------------------------------------------------------------------

void CQVTPCalendar::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

BOOL CQVTPCalendar::OnEraseBkgnd(CDC* /*pDC*/)
{
    // OnDraw fills the whole client area itself, so erasing beforehand would only add flicker.
    return TRUE;
}

LRESULT CQVTPCalendar::OnPrintClient(WPARAM wp, LPARAM lp)
{
    if ((lp & PRF_CLIENT) != 0)
        OnDraw(CDC::FromHandle((HDC)wp));
    return 0;
}

LRESULT CQVTPCalendar::OnPrint(WPARAM wp, LPARAM lp)
{
    // The default handling comes first, and the border is drawn over it. The device context covers
    // the whole window, so the screen rectangle is moved to the origin.
    const LRESULT result = Default();
    if ((lp & PRF_NONCLIENT) != 0 && (GetStyle() & WS_BORDER) != 0)
    {
        CRect rect;
        GetWindowRect(rect);
        rect.OffsetRect(-rect.left, -rect.top);
        CQVTPVisualManager::GetInstance()->OnDrawControlBorder(CDC::FromHandle((HDC)wp), rect, this, FALSE);
    }
    return result;
}

void CQVTPCalendar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // Reserves exactly one pixel on each side for the border that OnNcPaint draws. OnCreate counts
    // on it when it adds 2 to the width and height of a drop-down.
    if ((GetStyle() & WS_BORDER) != 0)
        lpncsp->rgrc[0].left += 1, lpncsp->rgrc[0].top += 1, lpncsp->rgrc[0].right -= 1, lpncsp->rgrc[0].bottom -= 1;
    else
        CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CQVTPCalendar::OnNcPaint()
{
    if ((GetStyle() & WS_BORDER) != 0)
        CQVTPVisualManager::GetInstance()->OnDrawControlNCBorder(this);
    else
        Default();
}

void CQVTPCalendar::OnDraw(CDC* pDCPaint)
{
    // Colours are requested anew for each paint, so a change of visual style shows up without
    // further calls. Background, text, inactive text and line colours that stay at -1 fall back to
    // system colours; the others are used as they come.
    std::fill_n(reinterpret_cast<COLORREF*>(&m_colors), 9, (COLORREF)-1);
    CQVTPVisualManager::GetInstance()->GetCalendarColors(this, reinterpret_cast<COLORREF*>(&m_colors));

    CRect rectClient;
    GetClientRect(rectClient);
    CQVTPMemDC memDC(*pDCPaint, rectClient);
    CDC* pDC = &memDC.GetDC();

    if (m_colors.clrBackground == (COLORREF)-1)
        pDC->FillRect(rectClient, &qvtpGlobalData.BrushWindow);
    else
        pDC->FillSolidRect(rectClient, m_colors.clrBackground);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_colors.clrText == (COLORREF)-1 ? qvtpGlobalData.ColorWindowText : m_colors.clrText);
    CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontRegular);

    CRect rectClip;
    pDCPaint->GetClipBox(rectClip);
    for (int i = 0; i < m_nMonthsShown; i++)
    {
        CRect rectMonth, rectInter;
        // Months outside the area to be repainted are skipped, which keeps the repaint of one day
        // cheap.
        if (GetMonthRect(i, rectMonth) && rectInter.IntersectRect(rectMonth, rectClip))
            OnDrawMonth(pDC, rectMonth, i);
    }

    int nState = CQVTPMenuGlyphs::ImageBlack;
    if (!IsWindowEnabled())
        nState = CQVTPMenuGlyphs::ImageLtGray;
    else if (GetRValue(m_colors.clrCaptionText) >= 193 && GetGValue(m_colors.clrCaptionText) >= 193 &&
             GetBValue(m_colors.clrCaptionText) >= 193)
        nState = CQVTPMenuGlyphs::ImageWhite;
    // In a mirrored window the horizontal axis runs from the right, so the previous arrow appears
    // at the right edge and takes the glyph that points right.
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CQVTPMenuGlyphs::DrawCentered(pDC,
                                  bRTL ? CQVTPMenuGlyphs::IdArrowRightLarge : CQVTPMenuGlyphs::IdArrowLeftLarge,
                                  m_rectPrevArrow, nState);
    CQVTPMenuGlyphs::DrawCentered(pDC,
                                  bRTL ? CQVTPMenuGlyphs::IdArrowLeftLarge : CQVTPMenuGlyphs::IdArrowRightLarge,
                                  m_rectNextArrow, nState);
    pDC->SelectObject(pOldFont);
}

// The anchor doubles as the drag flag: the empty date means that no drag is going on. An invalid
// anchor counts as a drag.
BOOL CQVTPCalendar::IsDragging() const
{
    return !IsEmptyDate(m_dateDragAnchor) || m_dateDragAnchor.GetStatus() != COleDateTime::valid;
}

// Puts anchor and end in order, since a drag may run backwards, and widens the range where whole
// weeks apply. With Monday first and whole weeks on, 5 to 11 March 2024 stays as it is, being 6
// days apart, while 5 to 13 March becomes 4 to 17 March. Painting and the release both use this,
// so the preview matches the result.
void CQVTPCalendar::GetDragRange(COleDateTime& dateFirst, COleDateTime& dateLast) const
{
    dateFirst = std::min(m_dateDragAnchor, m_dateDragEnd);
    dateLast = std::max(m_dateDragAnchor, m_dateDragEnd);
    if (m_bWeekDrag || (m_bWholeWeeks && (double)(dateLast - dateFirst) > 6.0))
    {
        dateFirst = GetStartOfWeek(dateFirst);
        dateLast = AddDays(GetStartOfWeek(dateLast), 6);
    }
}

void CQVTPCalendar::OnDrawMonth(CDC* pDC, CRect rect, int nMonthIndex)
{
    const COleDateTime first = GetFirstDayOfMonth(nMonthIndex);
    const COleDateTime last = MakeDay(first.GetYear(), first.GetMonth(), GetDaysInMonthOf(first));
    // A month with no day in the allowed range is left blank, caption included.
    if (DayKey(last) < DayKey(m_dateMin) || DayKey(first) > DayKey(m_dateMax))
        return;
    const COLORREF clrText = m_colors.clrText == (COLORREF)-1 ? qvtpGlobalData.ColorWindowText : m_colors.clrText;
    const COLORREF clrInactive =
        m_colors.clrInactiveText == (COLORREF)-1 ? qvtpGlobalData.ColorGrayText : m_colors.clrInactiveText;
    const COLORREF clrLine = m_colors.clrLine == (COLORREF)-1 ? qvtpGlobalData.ColorBtnShadow : m_colors.clrLine;
    const BOOL bPopup = (GetStyle() & WS_POPUP) != 0;

    // Caption: the month's name and year.
    CRect rectCaption(rect.left, rect.top, rect.right, rect.top + m_nRowHeight + 2);
    // In fit mode the caption spans the client width inside the margins, not just the month's own
    // block.
    if (m_bFitMode)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        rectCaption.left = rectClient.left + m_nHorzMargin;
        rectCaption.right = rectClient.right - m_nHorzMargin;
        rectCaption.OffsetRect(0, m_nVertMargin);
    }
    else
    {
        rectCaption.DeflateRect(1, 0);
        rectCaption.OffsetRect(0, 1);
    }
    pDC->FillSolidRect(rectCaption, m_colors.clrCaption);
    {
        // The block limits the guard to the month name, so the previous locale is back before the
        // rest is drawn.
        CQVTPLocaleGuard guard(m_bKeepLocale);
        CString strYear;
        strYear.Format(_T("%04d"), first.GetYear());
        CString strCaption = first.Format(_T("%B")) + _T(" ") + strYear;
        CRect rectText = rectCaption;
        rectText.right -= 2;
        pDC->SetTextColor(m_colors.clrCaptionText);
        pDC->DrawText(strCaption, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    // Weekday header and the line under it.
    const UINT uiAlign = DT_VCENTER | DT_SINGLELINE | (m_bFitMode ? DT_CENTER : DT_RIGHT);
    CRect rectHeader(rect.left + m_nWeekColumnWidth, rectCaption.bottom, rect.right - m_nRightMargin,
                     rectCaption.bottom + m_nRowHeight + 1);
    pDC->SetTextColor(clrInactive);
    for (int t = 0; t < 7; t++)
    {
        CRect rectCell(rectHeader.left + t * m_nCellWidth - 1, rectHeader.top, rectHeader.left + (t + 1) * m_nCellWidth,
                       rectHeader.bottom);
        if (!m_bFitMode)
            rectCell.OffsetRect(-1, 0);
        pDC->DrawText(m_arWeekdayHeader[t], rectCell, uiAlign);
    }
    CPen penLine(PS_SOLID, 1, clrLine);
    CPen* pOldPen = pDC->SelectObject(&penLine);
    pDC->MoveTo(rectHeader.left, rectHeader.bottom - 1);
    pDC->LineTo(rect.right - m_nRightMargin + 2, rectHeader.bottom - 1);

    // Day cells.
    CRect rects[42];
    int nLeading = 0, nPrevDays = 0;
    GetDayRects(nMonthIndex, rects, nLeading, nPrevDays);
    const int nLength = GetDaysInMonthOf(first);
    const BOOL bLastBlock = nMonthIndex == m_nMonthsShown - 1;
    const long nTodayKey = DayKey(COleDateTime::GetCurrentTime());
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    COleDateTime dragFirst, dragLast;
    const BOOL bDragging = IsDragging();
    if (bDragging)
        GetDragRange(dragFirst, dragLast);
    const BOOL bCtrl = CtrlHeld();
    BOOL bBold = FALSE;
    int nLastRowBottom = rectHeader.bottom;
    int nRowsDrawn = 0;
    for (int i = 0; i < 42; i++)
    {
        const int d = i - nLeading + 1;
        // After the last day only the final month goes on, because it shows the first days of the
        // following month.
        if (d > nLength && !bLastBlock)
            break;
        if (rects[i].IsRectEmpty())
            continue;
        // Row extent is collected before the clip test. Otherwise a repaint of a few cells would
        // lose week numbers or put the separator in the wrong place.
        nLastRowBottom = std::max(nLastRowBottom, (int)rects[i].bottom);
        nRowsDrawn = std::max(nRowsDrawn, i / 7 + 1);
        CRect rectInter;
        if (!rectInter.IntersectRect(rects[i], rectClip))
            continue;
        const COleDateTime day = AddDays(first, d - 1);
        const BOOL bOwnMonth = d >= 1 && d <= nLength;
        COLORREF clrDay = clrInactive;
        BOOL bSelected = FALSE;
        // Days of neighbouring months keep the inactive colour and show no selection, mark or
        // today frame, even if the same date is selected in its own month.
        if (bOwnMonth)
        {
            const COLORREF clrOwn = GetDateColor(day);
            clrDay = clrOwn != (COLORREF)-1 ? clrOwn : clrText;
            bSelected = IsDateSelected(day);
            // Previews what the release will do: days in the dragged range appear selected, and
            // with Ctrl held those already selected appear cleared.
            if (bDragging && day >= TruncateToDay(dragFirst) && day <= dragLast)
                bSelected = !(bCtrl && bSelected);
        }
        if (bSelected)
        {
            pDC->FillSolidRect(rects[i], m_colors.clrSelected);
            clrDay = m_colors.clrSelectedText;
        }
        const BOOL bMarked = bOwnMonth && IsDateMarked(day.GetYear(), day.GetMonth(), day.GetDay());
        // Tracks the font now selected, so that it is switched only where marked and unmarked days
        // meet.
        if (bMarked != bBold)
        {
            pDC->SelectObject(bMarked ? &qvtpGlobalData.FontBold : &qvtpGlobalData.FontRegular);
            bBold = bMarked;
        }
        CString strDay;
        strDay.Format(_T("%d"), day.GetDay());
        CRect rectText = rects[i];
        if (!m_bFitMode)
            rectText.OffsetRect(-1, 0);
        pDC->SetTextColor(clrDay);
        pDC->DrawText(strDay, rectText, uiAlign);
        if (bOwnMonth && DayKey(day) == nTodayKey)
            pDC->Draw3dRect(rects[i], m_colors.clrTodayBorder, m_colors.clrTodayBorder);
    }
    if (bBold)
        pDC->SelectObject(&qvtpGlobalData.FontRegular);

    // Week numbers.
    if (m_bShowWeekNumbers && nMonthIndex < m_arFirstWeekNumbers.GetSize())
    {
        CFont* pOld = pDC->SelectObject(&qvtpGlobalData.FontSmall);
        pDC->SetTextColor(clrInactive);
        const int nColumnRight = rect.left + m_nWeekColumnWidth;
        for (int r = 0; r < nRowsDrawn; r++)
        {
            CRect rectNumber(nColumnRight - m_nCellWidth, rectHeader.bottom + 2 + r * m_nRowHeight, nColumnRight,
                             rectHeader.bottom + 2 + (r + 1) * m_nRowHeight);
            int nWeek = m_arFirstWeekNumbers[nMonthIndex] + r;
            // A 54th week is shown as week 1, while 53 is kept.
            if (nWeek == 54)
                nWeek = 1;
            CString strWeek;
            strWeek.Format(_T("%d"), nWeek);
            CRect rectText = rectNumber;
            if (!m_bFitMode)
            {
                rectText.right -= 4;
                pDC->MoveTo(nColumnRight - 1, rectNumber.top - 2);
                pDC->LineTo(nColumnRight - 1, rectNumber.bottom);
            }
            pDC->DrawText(strWeek, rectText, uiAlign);
        }
        pDC->SelectObject(pOld);
    }

    // Separator above the Today button.
    if (m_bShowTodayButton && m_btnToday.GetSafeHwnd() != NULL && m_btnToday.IsWindowVisible() &&
        (m_bFitMode || bPopup))
    {
        pDC->MoveTo(rectHeader.left, nLastRowBottom);
        pDC->LineTo(rect.right - m_nRightMargin + 2, nLastRowBottom);
    }
    pDC->SelectObject(pOldPen);
}

// ---- lifecycle -------------------------------------------------------------------------------------

int CQVTPCalendar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes the creation of the window fail.
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CString strToday;
    if (!strToday.LoadString(IdTodayText) || strToday.IsEmpty())
        strToday = _T("Today");
    // Created hidden and without size; RecalcLayout places and shows it. It has to exist before
    // the first layout, which would otherwise take the calendar to have no button.
    m_btnToday.Create(strToday, WS_CHILD, CRect(0, 0, 0, 0), this, IdTodayButton);
    m_btnToday.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);

    if ((GetStyle() & WS_POPUP) != 0)
    {
        // The popup is sized to one month plus margins, so the measurements must be there first.
        // The layout also gives the button the size read below.
        if (m_nMonthWidth == 0 || m_nMonthHeight == 0)
            RecalcLayout(FALSE);
        int nHeight = m_nMonthHeight + 2 * m_nVertMargin;
        if (m_bShowTodayButton)
        {
            CRect rectButton;
            m_btnToday.GetClientRect(rectButton);
            nHeight += rectButton.Height() + 10;
        }
        const int nWidth = m_nMonthWidth + 2 * m_nHorzMargin;
        // The window's frame adds one pixel on each side.
        CRect rect(CPoint(lpCreateStruct->x, lpCreateStruct->y), CSize(nWidth + 2, nHeight + 2));
        if (m_pOwnerDateTime != NULL && m_pOwnerDateTime->GetSafeHwnd() != NULL)
        {
            CRect rectOwner;
            m_pOwnerDateTime->GetWindowRect(rectOwner);
            // Lines up the right edge with that of the date-time control and puts the top directly
            // under it.
            rect.OffsetRect(rectOwner.right - rect.right, rectOwner.bottom - rect.top);
        }
        CRect rectWork;
        MONITORINFO mi = {sizeof(MONITORINFO)};
        if (::GetMonitorInfo(::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST), &mi))
            rectWork = mi.rcWork;
        else
            ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
        // Pushes the window back into the work area of the nearest monitor. The left and top edges
        // are tested first, so they win if the window does not fit.
        if (rect.left < rectWork.left)
            rect.OffsetRect(rectWork.left - rect.left, 0);
        else if (rect.right > rectWork.right)
            rect.OffsetRect(rectWork.right - rect.right, 0);
        if (rect.top < rectWork.top)
            rect.OffsetRect(0, rectWork.top - rect.top);
        else if (rect.bottom > rectWork.bottom)
            rect.OffsetRect(0, rectWork.bottom - rect.bottom);
        SetWindowPos(&wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW);
        // Taking the focus makes closing on a click elsewhere possible: OnKillFocus then reports
        // to the owner.
        SetFocus();
    }
    return 0;
}

void CQVTPCalendar::OnDestroy()
{
    // The month picker holds a pointer to this calendar, so it is closed while the calendar is
    // still intact.
    if (m_hWndMonthPicker != NULL && ::IsWindow(m_hWndMonthPicker))
        ::SendMessage(m_hWndMonthPicker, WM_CLOSE, 0, 0);
    m_hWndMonthPicker = NULL;
    CWnd::OnDestroy();
}

void CQVTPCalendar::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout(TRUE);
}

void CQVTPCalendar::OnEnable(BOOL bEnable)
{
    if (m_btnToday.GetSafeHwnd() != NULL)
        m_btnToday.EnableWindow(bEnable);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

LRESULT CQVTPCalendar::OnSetVMMode(WPARAM wp, LPARAM /*lp*/)
{
    m_bVisualManagerStyle = (BOOL)wp;
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return 0;
}

// ---- mouse -----------------------------------------------------------------------------------------

void CQVTPCalendar::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A linked planner moves with the keys pressed over its calendar.
    if (m_pPlanner != NULL && ::IsWindow(m_pPlanner->GetSafeHwnd()))
    {
        // The message's LPARAM is put together again from repeat count and flags. A key passed on
        // this way is not handled here as well.
        m_pPlanner->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CQVTPCalendar::OnLButtonDown(UINT nFlags, CPoint point)
{
    ButtonDown(point, nFlags);
}

// Also called from PreTranslateMessage for a drop-down. The point is tested against arrows, month
// captions, the week number column and the days, in that order, and the first match decides.
void CQVTPCalendar::ButtonDown(CPoint point, UINT nFlags)
{
    m_bSelectionChanged = FALSE;
    SetFocus();
    // Capture brings the release here even if the mouse leaves the window; OnLButtonUp ends the
    // drag and the repeat timer.
    SetCapture();

    const BOOL bPrev = m_rectPrevArrow.PtInRect(point), bNext = m_rectNextArrow.PtInRect(point);
    if (bPrev || bNext)
    {
        if (bPrev)
            PrevMonth();
        else
            NextMonth();
        m_bRepeatForward = bNext;
        m_rectPressedArrow = bPrev ? m_rectPrevArrow : m_rectNextArrow;
        // The first step has already been made, and holding the button repeats it every 300
        // milliseconds until OnTimer speeds it up.
        m_nRepeatTicks = 0;
        m_bRepeatFirstPhase = TRUE;
        SetTimer(IdRepeatTimer, 300, NULL);
        return;
    }
    CRect rectCaption;
    const int nBlock = HitTestMonthCaption(point, &rectCaption);
    if (nBlock >= 0)
    {
        CPoint ptCentre = rectCaption.CenterPoint();
        ClientToScreen(&ptCentre);
        // The picker frees itself with its window, also when its creation fails.
        CQVTPMonthPickerWnd* pPicker = new CQVTPMonthPickerWnd(this, nBlock);
        pPicker->Create(ptCentre.x, ptCentre.y);
        return;
    }

    m_bWeekDrag = FALSE;
    const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
    // A press on a week number selects whole weeks, which needs both the column and multiple
    // selection.
    if (m_bShowWeekNumbers && m_bMultipleSelection)
    {
        const COleDateTime week = HitTestWeek(point, FALSE);
        if (!IsEmptyDate(week))
        {
            m_dateDragAnchor = m_dateDragEnd = week;
            m_bWeekDrag = TRUE;
            // Without Ctrl the old selection goes at once but silently; the owner hears of it on
            // release.
            if (!bCtrl)
                ClearSelection(FALSE, TRUE);
            // Runs the move handler for the pressed point so that the first week is shown straight
            // away. The button flag is added because the handler ignores moves without it.
            OnMouseMove(nFlags | MK_LBUTTON, point);
            return;
        }
    }
    int nAdjacent = 0;
    const COleDateTime day = HitTestDay(point, nAdjacent);
    if (IsEmptyDate(day))
        return;
    m_dateDragAnchor = m_dateDragEnd = day;
    if (m_bMultipleSelection && nAdjacent == 0)
    {
        if (!bCtrl)
        {
            // Set here as well, because ClearSelection leaves the flag alone when nothing was
            // selected.
            m_bSelectionChanged = TRUE;
            ClearSelection(FALSE, TRUE);
        }
        OnMouseMove(nFlags | MK_LBUTTON, point);
        return;
    }
    // A day of a neighbouring month is selected on the press, after its month has been brought
    // into view.
    if (nAdjacent < 0)
        PrevMonth();
    else if (nAdjacent > 0)
        NextMonth();
    if (nAdjacent != 0)
        m_dateDragAnchor = m_dateDragEnd = COleDateTime(0.0);
    SelectDate(day, FALSE, TRUE, TRUE);
}

// Moves only the end of the drag and repaints; the map of selected days stays unchanged until the
// release. Without multiple selection there is no dragging.
void CQVTPCalendar::OnMouseMove(UINT nFlags, CPoint point)
{
    if ((nFlags & MK_LBUTTON) == 0 || !IsDragging() || !m_bMultipleSelection)
        return;
    const COleDateTime day = m_bWeekDrag ? HitTestWeek(point, TRUE) : HitTestCurrentMonthDay(point);
    if (IsEmptyDate(day))
        return;
    const COleDateTime previous = m_dateDragEnd;
    m_dateDragEnd = day;
    // Within one month a repaint of that month is enough. Week drags and a change of month can
    // touch several, so the whole day area is painted.
    if (m_bWeekDrag || previous.GetYear() != day.GetYear() || previous.GetMonth() != day.GetMonth())
    {
        RedrawWindow(m_rectDays, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        return;
    }
    RedrawMonthOf(day);
    if (m_bWholeWeeks)
    {
        // Widened weeks can reach into the months before and after. The previous end is included
        // so that days are also cleared when the range shrinks.
        const COleDateTime lo = std::min(std::min(m_dateDragAnchor, previous), day);
        const COleDateTime hi = std::max(std::max(m_dateDragAnchor, previous), day);
        if ((double)(hi - lo) > 6.0)
        {
            RedrawMonthOf(GetStartOfWeek(lo));
            RedrawMonthOf(AddDays(GetStartOfWeek(hi), 6));
        }
    }
}

// Ends the press: the dragged range is committed day by day without repaint or notification, then
// one repaint and at most one change message follow, and last a click report.
void CQVTPCalendar::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (GetCapture() == this)
        ReleaseCapture();
    KillTimer(IdRepeatTimer);
    m_rectPressedArrow.SetRectEmpty();

    COleDateTime clicked(0.0);
    if (IsDragging())
    {
        if (m_bMultipleSelection)
        {
            COleDateTime dayFirst, dayLast;
            GetDragRange(dayFirst, dayLast);
            const BOOL bCtrl = CtrlHeld();
            for (COleDateTime day = TruncateToDay(dayFirst); day <= dayLast; day = AddDays(day, 1))
            {
                // Ctrl toggles each day of the range, as the preview in OnDrawMonth showed it.
                if (bCtrl && IsDateSelected(day))
                    UnselectDate(day, FALSE, FALSE);
                else
                    SelectDate(day, TRUE, FALSE, FALSE);
                m_bSelectionChanged = TRUE;
            }
        }
        else
            SelectDate(m_dateDragEnd, TRUE, FALSE, FALSE);
        // Press and release on the same day count as a click.
        if (SameDay(m_dateDragAnchor, m_dateDragEnd))
            clicked = m_dateDragAnchor;
    }
    // Drag state is cleared before the repaint, since otherwise the preview would be drawn on top
    // of the new selection, and with Ctrl held it would invert it.
    m_dateDragAnchor = m_dateDragEnd = COleDateTime(0.0);
    m_bWeekDrag = FALSE;
    if (GetSafeHwnd() != NULL)
        RedrawWindow(m_rectDays);
    if (m_bSelectionChanged)
    {
        m_bSelectionChanged = FALSE;
        // With single selection SelectDate has already notified on the press, so a second message
        // is avoided.
        if (m_bMultipleSelection)
            OnSelectionChanged();
    }
    // This comes last because it can close the drop-down, and a popup calendar deletes itself
    // along with its window.
    if (!IsEmptyDate(clicked))
        ReportClick(clicked);
}

void CQVTPCalendar::ReportClick(const COleDateTime& day)
{
    if (CQVTPCalendarBar* pBar = DYNAMIC_DOWNCAST(CQVTPCalendarBar, GetParent()))
        pBar->OnSelectDate(day);
    else if (m_pOwnerDateTime != NULL)
        m_pOwnerDateTime->CloseDropDown(day);
}

BOOL CQVTPCalendar::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    // One notch is 120. A delta of -240 gives two steps forward; a delta below 120 in size gives
    // none and is not saved up for the next message.
    const int nSteps = std::abs(zDelta / 120);
    for (int i = 0; i < nSteps; i++)
    {
        if (zDelta < 0)
            NextMonth();
        else
            PrevMonth();
    }
    return TRUE;
}

void CQVTPCalendar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != IdRepeatTimer)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The month changes only while the pointer is over the pressed arrow. The timer keeps running
    // elsewhere, so the steps resume when the pointer returns.
    if (m_rectPressedArrow.PtInRect(point))
    {
        if (m_bRepeatForward)
            NextMonth();
        else
            PrevMonth();
    }
    if (m_bRepeatFirstPhase)
    {
        // Ten ticks are counted and the eleventh, about 3.3 seconds after the press, shortens the
        // interval to 100 milliseconds. Using the same timer id replaces the running timer.
        if (m_nRepeatTicks == 10)
        {
            m_bRepeatFirstPhase = FALSE;
            SetTimer(IdRepeatTimer, 100, NULL);
        }
        else
            m_nRepeatTicks++;
    }
}

void CQVTPCalendar::OnCancelMode()
{
    CWnd::OnCancelMode();
    KillTimer(IdRepeatTimer);
    if (GetCapture() == this)
        ReleaseCapture();
}

BOOL CQVTPCalendar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bShowWeekNumbers && m_bMultipleSelection)
    {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        if (!IsEmptyDate(HitTestWeek(point, FALSE)))
        {
            // The cursor is loaded on first use and kept for later calls.
            if (m_hWeekCursor == NULL)
                m_hWeekCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IdWeekCursor));
            // Without the cursor image the default pointer stays: a null cursor would hide it.
            if (m_hWeekCursor != NULL)
            {
                ::SetCursor(m_hWeekCursor);
                return TRUE;
            }
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CQVTPCalendar::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    if (m_pOwnerDateTime == NULL)
        return;
    // A move of the focus to the Today button, or an open month picker, still belongs to the
    // drop-down and must not close it. Other losses close it with the empty date, meaning that no
    // day was chosen.
    if ((pNewWnd != NULL && pNewWnd->GetSafeHwnd() == m_btnToday.GetSafeHwnd()) || m_hWndMonthPicker != NULL)
        return;
    m_pOwnerDateTime->CloseDropDown(COleDateTime(0.0));
}

void CQVTPCalendar::OnToday()
{
    // The click gave the focus to the button. Taking it back lets OnKillFocus notice when the user
    // leaves the drop-down.
    SetFocus();
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // In a calendar that is not a drop-down, the button only brings the current month into view
    // and leaves the selection as it is. A drop-down also hands over the current date with its
    // time and closes.
    if (IsBeforeFirstShown(now) || IsAfterLastShown(now))
    {
        m_nFirstMonth = now.GetMonth();
        m_nFirstYear = now.GetYear();
        RecalcLayout(TRUE);
    }
    if (m_pOwnerDateTime != NULL)
        m_pOwnerDateTime->CloseDropDown(now);
}

BOOL CQVTPCalendar::PreTranslateMessage(MSG* pMsg)
{
    const HWND hButton = m_btnToday.GetSafeHwnd();
    if (pMsg->message == WM_LBUTTONUP && hButton != NULL && pMsg->hwnd == hButton)
    {
        CRect rectButton;
        m_btnToday.GetWindowRect(rectButton);
        CPoint point;
        ::GetCursorPos(&point);
        // Releasing the mouse off the button triggers no command, so OnToday would not return the
        // focus; it is done here.
        if (!rectButton.PtInRect(point))
            SetFocus();
    }
    if (m_pOwnerDateTime != NULL)
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        {
            // The calendar may be gone after this call, so the function returns without using it
            // again.
            m_pOwnerDateTime->CloseDropDown(COleDateTime(0.0));
            return TRUE;
        }
        if (pMsg->message == WM_LBUTTONDOWN && pMsg->hwnd == m_hWnd)
        {
            // For a drop-down, presses are handled here and not dispatched further; returning TRUE
            // keeps OnLButtonDown from handling the same press again.
            ButtonDown(CPoint(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)), (UINT)pMsg->wParam);
            return TRUE;
        }
        if (pMsg->message == WM_LBUTTONDOWN && hButton != NULL && pMsg->hwnd == hButton)
        {
            m_btnToday.SendMessage(WM_LBUTTONDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- planner appointments dragged onto a day ------------------------------------------------------

namespace
{
// What the day hit test answers off the days.
BOOL IsNoDay(const COleDateTime& day)
{
    // Unlike IsEmptyDate, this also rejects invalid dates, so a drop cannot end on one.
    return day.GetStatus() != COleDateTime::valid || day.m_dt == 0.0;
}
} // namespace

BOOL CQVTPCalendar::RegisterDropTarget()
{
    if (GetSafeHwnd() == NULL)
        return FALSE;
    if (m_pDropTarget == NULL)
        m_pDropTarget = new CQVTPPlannerDropTarget;
    // Repeated calls do no harm: a target already registered for this window is reported as
    // success.
    if (m_pDropTarget->m_hWnd == m_hWnd)
        return TRUE;
    return m_pDropTarget->Register(this);
}

// The frame is inverted: drawing it again takes it away.
void CQVTPCalendar::DrawDragFrame(const CRect& rect)
{
    if (rect.IsRectEmpty() || GetSafeHwnd() == NULL)
        return;
    CClientDC dc(this);
    dc.DrawDragRect(rect, CSize(2, 2), NULL, CSize(0, 0));
}

DWORD CQVTPCalendar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Removes a frame left from an earlier drag before the first new one is drawn.
    OnDragLeave();
    return OnDragOver(pDataObject, dwKeyState, point);
}

DWORD CQVTPCalendar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    DWORD dwEffect = DROPEFFECT_NONE;
    CRect rectDay;
    rectDay.SetRectEmpty();
    if (m_pPlanner != NULL && !m_pPlanner->IsReadOnly() &&
        CQVTPPlannerManagerCtrl::IsClipboardFormatAvailable(pDataObject))
    {
        // Ctrl asks for a copy, otherwise the appointment is moved. Without a linked planner that
        // can be edited, or with data in another format, the drop is refused.
        dwEffect = (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        int nAdjacent = 0;
        if (IsNoDay(HitTestDay(point, nAdjacent, &rectDay)))
            rectDay.SetRectEmpty();
    }
    // The old frame is removed before the new one is drawn, and only when the day changes. Drawing
    // the same frame twice would erase it, and one left behind would stay on the screen.
    if (rectDay != m_rectDragFrame)
    {
        DrawDragFrame(m_rectDragFrame);
        m_rectDragFrame = rectDay;
        DrawDragFrame(m_rectDragFrame);
    }
    return dwEffect;
}

void CQVTPCalendar::OnDragLeave()
{
    DrawDragFrame(m_rectDragFrame);
    m_rectDragFrame.SetRectEmpty();
}

BOOL CQVTPCalendar::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    // The frame has to go first, whether or not the drop is accepted.
    OnDragLeave();
    if (dropEffect != DROPEFFECT_COPY && dropEffect != DROPEFFECT_MOVE)
        return FALSE;
    int nAdjacent = 0;
    // Days of neighbouring months shown at the edges are valid targets too, so nAdjacent is
    // ignored.
    const COleDateTime day = HitTestDay(point, nAdjacent);
    if (IsNoDay(day) || m_pPlanner == NULL)
        return FALSE;
    return m_pPlanner->DropOnDate(pDataObject, dropEffect, day);
}
