// The calendar bar (selection notices, a clicked day as a command, its archive), the month
// picker (the month it starts on, the month a row chooses, scroll periods and limits) and
// the calendar popup opened by a calendar menu button.
#include "toolitems_fixture.h"

#include <afxdisp.h>

#include "QVTPCalendarBar.h"
#include "QVTPCalendarMenuButton.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"

using namespace toolitems;

namespace
{
// Command id that ties buttons, bars and the date map together in the calendar bar tests. It must
// fit in 16 bits because Owner keeps only LOWORD(wParam): 32870 is 0x8066, so it comes through
// unchanged.
const UINT kDate = 32870;

COleDateTime Day(int y, int m, int d)
{
    // The time part is zero, so an EXPECT_EQ against such a value also fails when the calendar
    // returns the right day with a time of day attached.
    return COleDateTime(y, m, d, 0, 0, 0);
}

// Records the selection notices and the commands sent to it.
class Owner : public CommandRecorder
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Both branches return before the base class sees the message. A WM_COMMAND therefore
        // lands in sent and does not reach CommandRecorder::WindowProc, which keeps it apart from
        // the inherited commands list that the popup test checks.
        if (message == QVTM_CALENDAR_ON_SELCHANGED)
        {
            notices.push_back((HWND)lParam);
            return 0;
        }
        if (message == WM_COMMAND)
        {
            sent.push_back(LOWORD(wParam));
            return 0;
        }
        return CommandRecorder::WindowProc(message, wParam, lParam);
    }
    // One entry per notice, in order of arrival: the window handle the sender passed in lParam,
    // which lets a test tell the bar from the calendar inside it.
    std::vector<HWND> notices;
    std::vector<UINT> sent;
};

// Presses and releases the left button at the centre of the day's cell. The day must be on
// display, so callers first bring its month into view; otherwise GetDayRect fails. The ASSERT then
// leaves only this helper, and the calling test runs on into its own checks without a click having
// happened.
void ClickDay(CQVTPCalendar& cal, const COleDateTime& day)
{
    CRect rect;
    ASSERT_TRUE(cal.GetDayRect(day, rect));
    const CPoint pt = rect.CenterPoint();
    // Mouse messages carry client coordinates, so the rectangle's centre is used without
    // conversion. Sending rather than posting means both handlers have finished when the helper
    // returns.
    cal.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    cal.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

// A calendar menu button of the date command.
struct DateButton : CQVTPCalendarMenuButton
{
    DateButton() { m_nID = kDate; }
};

class CalendarBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Toolbar settings, popup settings and the dates remembered per command are static and
        // outlive a test. They are cleared here and again in TearDown, so a date stored for kDate
        // by one test cannot become the starting date in another.
        CQVTPToolBar::Statics().Reset();
        CQVTPPopupMenu::ResetStatics();
        CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);
        CQVTPCalendarMenuButton::DatesByCommand().clear();
        ASSERT_TRUE(owner.Make());
    }
    void TearDown() override
    {
        // Bars go before the owner because they are its child windows: destroying the owner first
        // would take their windows down with it. The handle check skips a bar whose window was not
        // created or is already gone. Pump then handles queued messages while the owner still
        // exists.
        for (auto& bar : bars)
            if (bar->GetSafeHwnd() != NULL)
                bar->DestroyWindow();
        bars.clear();
        Pump();
        owner.DestroyWindow();
        CQVTPPopupMenu::ResetStatics();
        CQVTPToolBar::Statics().Reset();
        CQVTPCalendarMenuButton::DatesByCommand().clear();
    }
    // A stand-alone calendar bar of the date command, sized to its content.
    std::unique_ptr<CQVTPCalendarBar> MakeBar(BOOL bMultiple = FALSE)
    {
        // The caller owns the result, and null means that creation failed, so tests assert on it
        // at once. As a local of the test body the bar is released before TearDown destroys the
        // owner.
        std::unique_ptr<CQVTPCalendarBar> bar(new CQVTPCalendarBar);
        bar->SetCommandID(kDate);
        if (!bar->Create(&owner, WS_CHILD | CBRS_ALIGN_TOP, 1, bMultiple))
            return nullptr;
        bar->SetOwner(&owner);
        const CSize size = bar->CalcContentSize(FALSE);
        bar->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        // Pins the view to March 2024 instead of whatever month the calendar would start with, so
        // that the March days clicked by the tests have a cell. The layout must be recalculated
        // after the two fields are set, since they are written directly.
        bar->GetCalendar().m_nFirstYear = 2024;
        bar->GetCalendar().m_nFirstMonth = 3;
        bar->GetCalendar().RecalcLayout(FALSE);
        return bar;
    }
    CQVTPCalendarMenuButton* AddButtonBar(const CQVTPCalendarMenuButton& proto)
    {
        // Each bar gets its own id and strip of the owner from the new size of the list: the first
        // has id 101 at y = 40, the second id 102 at y = 80. With a height of 30 they do not
        // overlap.
        bars.push_back(std::unique_ptr<Bar>(new Bar));
        Bar* bar = bars.back().get();
        bar->m_bRouteToFrame = FALSE;
        EXPECT_TRUE(bar->CreateToolBar(&owner, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 100 + (UINT)bars.size()));
        bar->SetOwner(&owner);
        bar->SetWindowPos(NULL, 0, 40 * (int)bars.size(), 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        bar->InsertButtonCopy(proto);
        bar->AdjustLayout();
        // This is the button on the bar, not proto, so later changes to proto are not what a test
        // observes. The pointer is good only while the bar stays in bars.
        return static_cast<CQVTPCalendarMenuButton*>(bar->GetButton(0));
    }
    Owner owner;
    std::vector<std::unique_ptr<Bar>> bars;
};
} // namespace

TEST_F(CalendarBarTest, CalendarFillsTheBarAndFollowsTheStyle)
{
    auto bar = MakeBar();
    ASSERT_TRUE(bar);
    CQVTPCalendar& cal = bar->GetCalendar();
    ASSERT_NE(cal.GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(cal.GetDlgCtrlID(), 1);
    CRect rectBar, rectCal;
    bar->GetClientRect(rectBar);
    cal.GetWindowRect(rectCal);
    // Only the sizes are compared, because one rectangle is in client and the other in screen
    // coordinates.
    EXPECT_EQ(rectCal.Size(), rectBar.Size());
    // The default style 0x1B: week numbers on, single selection (multiple was not asked).
    EXPECT_EQ(bar->GetCalendarStyle(), 0x1Bu);
    EXPECT_TRUE(cal.m_bShowWeekNumbers);
    EXPECT_FALSE(cal.m_bMultipleSelection);
    // Style changes under a mask keep the other bits: multiple on, week numbers off.
    bar->SetCalendarStyle(0x04, 0x06);
    // The first argument holds the new bits and the second the mask: 0x1B without 0x06 is 0x19,
    // and adding 0x04 gives 0x1D. Bit 0x02 was in the mask but not in the value, so it is cleared.
    EXPECT_EQ(bar->GetCalendarStyle(), 0x1Du);
    EXPECT_TRUE(cal.m_bMultipleSelection);
    EXPECT_FALSE(cal.m_bWholeWeeks);
    EXPECT_FALSE(cal.m_bShowWeekNumbers);
    // Back to single selection empties the selection.
    cal.SelectDate(Day(2024, 3, 5));
    cal.SelectDate(Day(2024, 3, 6), TRUE);
    bar->SetCalendarStyle(0, 0x04);
    EXPECT_TRUE(cal.m_mapSelected.empty());
}

TEST_F(CalendarBarTest, SelectionNoticesOnlyFromANotifyingBar)
{
    auto bar = MakeBar();
    ASSERT_TRUE(bar);
    bar->GetCalendar().SelectDate(Day(2024, 3, 12));
    // An exact count of one also shows that creating the bar and laying out its calendar sent no
    // notice of their own.
    ASSERT_EQ(owner.notices.size(), 1u);
    EXPECT_EQ(owner.notices[0], bar->GetSafeHwnd()) << "the bar speaks for its calendar";

    // A popup's bar (date and command) stays quiet.
    owner.notices.clear();
    CQVTPCalendarBar quiet(Day(2024, 3, 1), kDate);
    EXPECT_FALSE(quiet.IsNotifying());
    ASSERT_TRUE(quiet.Create(&owner, WS_CHILD | CBRS_ALIGN_TOP, 2));
    // The quiet bar has the same parent and owner as the first one, so an empty list means that it
    // sent nothing, not that a notice had nowhere to go.
    quiet.SetOwner(&owner);
    EXPECT_EQ(quiet.GetCalendar().GetDate(), Day(2024, 3, 1));
    quiet.GetCalendar().SelectDate(Day(2024, 3, 20));
    EXPECT_TRUE(owner.notices.empty());
    quiet.DestroyWindow();
}

TEST_F(CalendarBarTest, ClickedDayIsTheCommandForEveryButtonOfIt)
{
    CQVTPCalendarMenuButton* pButton = AddButtonBar(DateButton());
    auto bar = MakeBar();
    ASSERT_TRUE(bar);
    ClickDay(bar->GetCalendar(), Day(2024, 3, 14));
    EXPECT_EQ(pButton->GetDate(), Day(2024, 3, 14));
    EXPECT_EQ(CQVTPCalendarMenuButton::DatesByCommand()[kDate], Day(2024, 3, 14));
    // The click must yield a single command, although it also updates the button on another bar
    // and the date stored for the command.
    EXPECT_EQ(owner.sent, std::vector<UINT>{kDate});
}

TEST_F(CalendarBarTest, ArchiveKeepsNotifyAndCommand)
{
    auto bar = MakeBar();
    ASSERT_TRUE(bar);
    const std::vector<BYTE> bytes = Archived(*bar);
    // Two 32-bit values take 8 bytes; the check keeps the iterator arithmetic below within the
    // vector.
    ASSERT_GE(bytes.size(), 8u);
    // The last two values: notify 1, then the command.
    std::vector<BYTE> tail(bytes.end() - 8, bytes.end()), expected;
    Put32(expected, 1);
    Put32(expected, kDate);
    EXPECT_EQ(tail, expected);

    // Starts with the opposite of what was saved, not notifying and command 0, so both values seen
    // after Load must have come from the archive.
    CQVTPCalendarBar loaded(Day(2024, 1, 1), 0);
    EXPECT_FALSE(loaded.IsNotifying());
    Load(loaded, bytes);
    EXPECT_TRUE(loaded.IsNotifying());
    EXPECT_EQ(loaded.GetCommandID(), kDate);
}

// ---- the month picker ----------------------------------------------------------------------------

namespace
{
class MonthPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 800, 400), NULL,
                                    0));
        // Block 0 shows March 2024 and block 1 April. The width of 780 is there to make room for
        // both, and the column check below stops the test early if it does not, since OpenOn(1)
        // needs a second block.
        cal.m_nFirstYear = 2024;
        cal.m_nFirstMonth = 3;
        cal.EnableTodayButton(FALSE);
        ASSERT_TRUE(cal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 780, 300), &parent, 5));
        cal.RecalcLayout(FALSE);
        ASSERT_GE(cal.m_nColumns, 2) << "two blocks side by side";
    }
    void TearDown() override
    {
        // A test may end with the picker still open, as the scrolling test does. It is closed
        // before the calendar that opened it is destroyed.
        if (cal.m_hWndMonthPicker != NULL)
            ::SendMessage(cal.m_hWndMonthPicker, WM_CLOSE, 0, 0);
        cal.DestroyWindow();
        parent.DestroyWindow();
    }
    // Clicks the caption of the block; the picker it opened.
    CQVTPMonthPickerWnd* OpenOn(int nBlock)
    {
        CRect rect;
        EXPECT_TRUE(cal.GetMonthRect(nBlock, rect));
        // Half a row below the top of the block, plus one pixel, falls in the caption rather than
        // among the days.
        const CPoint pt(rect.CenterPoint().x, rect.top + cal.m_nRowHeight / 2 + 1);
        cal.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        // Only the press is sent: the picker opens on button down, and the release is left for the
        // test to send to the picker itself. FromHandlePermanent finds only windows that already
        // have an MFC object, and the downcast turns any other class into null, so null means that
        // no picker opened.
        return DYNAMIC_DOWNCAST(CQVTPMonthPickerWnd, CWnd::FromHandlePermanent(cal.m_hWndMonthPicker));
    }
    CWnd parent;
    CQVTPCalendar cal;
};
} // namespace

TEST_F(MonthPickerTest, ChosenRowShowsItsMonthInTheClickedBlock)
{
    CQVTPMonthPickerWnd* pPicker = OpenOn(1);
    ASSERT_NE(pPicker, nullptr);
    // The clicked block shows April 2024: it stands in the middle row, January at the top.
    EXPECT_EQ(pPicker->GetTopYear(), 2024);
    EXPECT_EQ(pPicker->GetTopMonth(), 1);
    EXPECT_EQ(pPicker->GetSelectedRow(), 3);
    // With the capture held, the picker also receives mouse moves and the release when the pointer
    // is outside its window.
    EXPECT_EQ(::GetCapture(), pPicker->GetSafeHwnd());

    // Seven rows and the frame: 7 x (H + 4) + 2 = 7H + 30.
    CRect rectClient;
    pPicker->GetClientRect(rectClient);
    EXPECT_EQ(rectClient.Height(), 7 * (pPicker->GetRowHeight() - 4) + 30);

    // The row one below the middle: May 2024 in the second block, April in the first.
    const HWND hwndPicker = pPicker->GetSafeHwnd();
    // Skips the 1 pixel frame and four full rows, then goes half a row further, to the middle of
    // row 4. With January in row 0 that row is May.
    const int y = 1 + 4 * pPicker->GetRowHeight() + pPicker->GetRowHeight() / 2;
    pPicker->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, y));
    EXPECT_EQ(pPicker->GetSelectedRow(), 4);
    pPicker->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, y));
    // The release destroys the window, so from here on the test uses the saved handle and the
    // calendar, not pPicker.
    EXPECT_FALSE(::IsWindow(hwndPicker));
    EXPECT_EQ(cal.m_hWndMonthPicker, (HWND)NULL);
    EXPECT_EQ(cal.m_nFirstYear, 2024);
    // May was chosen for block 1, so the first month shown is one earlier: 5 - 1 = 4.
    EXPECT_EQ(cal.m_nFirstMonth, 4);
    EXPECT_EQ(cal.GetFirstDayOfMonth(1), Day(2024, 5, 1));
}

TEST_F(MonthPickerTest, EscapeAndCancelCloseWithoutAChange)
{
    // The second pass also shows that the picker can be opened again after it was closed by
    // Escape.
    for (int way = 0; way < 2; way++)
    {
        CQVTPMonthPickerWnd* pPicker = OpenOn(0);
        ASSERT_NE(pPicker, nullptr);
        const HWND hwndPicker = pPicker->GetSafeHwnd();
        if (way == 0)
        {
            MSG msg = {hwndPicker, WM_KEYDOWN, VK_ESCAPE, 0};
            // The key is handed to PreTranslateMessage directly because a sent WM_KEYDOWN would go
            // straight to the window procedure, past the step a message loop performs.
            EXPECT_TRUE(pPicker->PreTranslateMessage(&msg));
        }
        else
            pPicker->SendMessage(WM_CANCELMODE);
        EXPECT_FALSE(::IsWindow(hwndPicker)) << way;
        EXPECT_EQ(cal.m_hWndMonthPicker, (HWND)NULL) << way;
        EXPECT_EQ(cal.m_nFirstMonth, 3) << way;
    }
}

TEST_F(MonthPickerTest, ScrollPeriodsAndLimits)
{
    CQVTPMonthPickerWnd* pPicker = OpenOn(0);
    ASSERT_NE(pPicker, nullptr);
    const int h = pPicker->GetRowHeight();
    CRect rectClient;
    pPicker->GetClientRect(rectClient);
    // 200 x row height / distance, never below 50 ms; inside the rows 200.
    const struct { int y; int period; } cases[] = {
        {-h, 200}, {-2 * h, 100}, {-4 * h, 50}, {-8 * h, 50}, {rectClient.bottom + h, 200},
        {rectClient.bottom + 4 * h, 50}, {rectClient.bottom, 200 * h}, {rectClient.bottom / 2, 200},
    };
    // With h as the row height, -2h gives 200h / 2h = 100, while -8h would give 25 and is raised
    // to 50. The client bottom is the first y outside the rows; its distance would be 0, and the
    // expected 200h corresponds to counting it as 1.
    for (const auto& c : cases)
        EXPECT_EQ(pPicker->NextScrollPeriod(c.y), c.period) << c.y;

    // A timer tick with the pointer a row below scrolls one month on and keeps 200 ms.
    CPoint ptBelow(rectClient.CenterPoint().x, rectClient.bottom + h);
    // SetCursorPos takes screen coordinates. The real pointer has to be moved because WM_TIMER
    // carries no position.
    pPicker->ClientToScreen(&ptBelow);
    ::SetCursorPos(ptBelow.x, ptBelow.y);
    // Year and month are joined into one number, so 202312 is December 2023. Block 0 shows March
    // 2024 in row 3, which puts the top three months earlier, across the turn of the year.
    EXPECT_EQ(pPicker->GetTopYear() * 100 + pPicker->GetTopMonth(), 202312) << "March less three rows";
    pPicker->SendMessage(WM_TIMER, CQVTPMonthPickerWnd::IdScrollTimer);
    EXPECT_EQ(pPicker->GetTopYear() * 100 + pPicker->GetTopMonth(), 202401);
    EXPECT_EQ(pPicker->GetScrollPeriod(), 200);

    // Near the maximum the last row stays in the maximum's month; near the minimum the top
    // row stays at the minimum's month.
    cal.SetMaxDate(Day(2024, 6, 15));
    // The top is January 2024 at this point, so the last row is July, already past the new
    // maximum. Scrolling down must therefore end one month back, however often it is called.
    for (int i = 0; i < 12; i++)
        pPicker->ScrollDown(TRUE);
    EXPECT_EQ(pPicker->GetTopYear(), 2023);
    EXPECT_EQ(pPicker->GetTopMonth(), 12) << "December 2023 + 6 rows = June 2024";
    cal.SetMinDate(Day(2023, 11, 10));
    // Only one step up is available, from December to November 2023. The limit works by month:
    // November stays reachable although the minimum is its 10th day.
    for (int i = 0; i < 12; i++)
        pPicker->ScrollUp(TRUE);
    EXPECT_EQ(pPicker->GetTopYear(), 2023);
    EXPECT_EQ(pPicker->GetTopMonth(), 11);
}

// ---- the popup of a calendar menu button ----------------------------------------------------------

TEST_F(CalendarBarTest, PopupDayClosesTheMenuAndRunsTheCommandWithTheDate)
{
    DateButton proto;
    proto.m_Date = Day(2024, 3, 1);
    CQVTPCalendarMenuButton* pFirst = AddButtonBar(proto);
    // The second button and the stand-alone bar share only the command id with the first button,
    // so they show whether a date chosen in the popup spreads to everything with that command.
    CQVTPCalendarMenuButton* pSecond = AddButtonBar(proto);
    auto standAlone = MakeBar();
    ASSERT_TRUE(standAlone);
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(pFirst->OpenPopupMenu());
    CCalendarPopup* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, pFirst->GetPopupMenu());
    ASSERT_NE(pPopup, nullptr);
    CQVTPCalendarBar& bar = pPopup->GetCalendarBar();
    EXPECT_EQ(pPopup->GetMenuBar(), &bar);
    EXPECT_EQ(bar.GetCommandID(), kDate);
    EXPECT_EQ(bar.GetCalendar().GetDate(), Day(2024, 3, 1)) << "the calendar starts at the button's date";
    EXPECT_FALSE(bar.GetCalendar().m_bShowWeekNumbers);
    EXPECT_FALSE(bar.GetCalendar().m_bMultipleSelection);

    ClickDay(bar.GetCalendar(), Day(2024, 3, 21));
    // Closing is checked only after the queue has been pumped. The popup and the reference to its
    // bar are not touched again after the click.
    Pump();
    EXPECT_EQ(pFirst->GetPopupMenu(), nullptr) << "the menu closed";
    EXPECT_EQ(pFirst->GetDate(), Day(2024, 3, 21));
    EXPECT_EQ(pSecond->GetDate(), Day(2024, 3, 21));
    EXPECT_EQ(standAlone->GetCalendar().GetDate(), Day(2024, 3, 21)) << "calendar bars of the command follow";
    // This command is expected in the recorder's own list, not in sent, so it reaches the owner by
    // a route other than the WM_COMMAND branch of Owner.
    EXPECT_EQ(owner.commands, std::vector<UINT>{kDate});
    owner.ShowWindow(SW_HIDE);
}

TEST_F(CalendarBarTest, SecondClickClosesAndCustomizingRefuses)
{
    CQVTPCalendarMenuButton* pButton = AddButtonBar(DateButton());
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(pButton->OnClick(pButton->GetParentWnd(), FALSE));
    CQVTPPopupMenu* pPopup = pButton->GetPopupMenu();
    ASSERT_NE(pPopup, nullptr);
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    // The same call that opened the popup now closes it, and it returns TRUE both times. The
    // handle was saved beforehand because the button no longer gives access to the popup
    // afterwards.
    EXPECT_TRUE(pButton->OnClick(pButton->GetParentWnd(), FALSE));
    Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(pButton->GetPopupMenu(), nullptr);
    owner.ShowWindow(SW_HIDE);

    // The mode is static and affects all toolbars. The checks in between are EXPECTs, which do not
    // leave the test, so the line that switches it back is reached even when they fail.
    CQVTPToolBar::Statics().CustomizeMode = TRUE;
    EXPECT_FALSE(pButton->OpenPopupMenu());
    EXPECT_EQ(pButton->GetPopupMenu(), nullptr);
    CQVTPToolBar::Statics().CustomizeMode = FALSE;
}

TEST_F(CalendarBarTest, TearOffIsANotifyingBarOfTheButtonsCommand)
{
    DateButton proto;
    proto.m_Date = Day(2024, 7, 9);
    CQVTPCalendarMenuButton* pButton = AddButtonBar(proto);
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(pButton->OpenPopupMenu());
    CCalendarPopup* pPopup = static_cast<CCalendarPopup*>(pButton->GetPopupMenu());
    CFrameWnd* pFrame = new CFrameWnd; // frees itself with its window
    ASSERT_TRUE(pFrame->CreateEx(0, AfxRegisterWndClass(0), _T("frame"), WS_POPUP, CRect(0, 0, 300, 300), NULL, 0));
    // The caller owns the returned bar, unlike the frame. Its window is destroyed explicitly
    // further down, before the frame goes, and the object itself is freed at the end of the test.
    std::unique_ptr<CQVTPToolBar> torn(pPopup->CreateTearOffBar(pFrame, 0xE841, _T("Date")));
    CQVTPCalendarBar* pTorn = DYNAMIC_DOWNCAST(CQVTPCalendarBar, torn.get());
    ASSERT_NE(pTorn, nullptr);
    EXPECT_EQ(pTorn->GetCommandID(), kDate);
    EXPECT_TRUE(pTorn->IsNotifying());
    EXPECT_EQ(pTorn->GetCalendar().GetDate(), Day(2024, 7, 9));
    EXPECT_EQ(pTorn->GetCalendarStyle() & CQVTPCalendarBar::StyleMultipleSelection, 0u);
    EXPECT_EQ(TextOf(pTorn), CString(_T("Date")));
    EXPECT_EQ(pTorn->GetEnabledAlignment() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_ANY);

    // A date set on the button reaches the torn-off calendar.
    pButton->SetDate(Day(2024, 8, 2));
    // The button and the torn-off bar stay linked through their command after the tear-off, even
    // while the popup is still open.
    EXPECT_EQ(pTorn->GetCalendar().GetDate(), Day(2024, 8, 2));
    pTorn->DestroyWindow();
    pPopup->SendMessage(WM_CLOSE);
    pFrame->DestroyWindow();
    Pump();
    owner.ShowWindow(SW_HIDE);

    // A popup not opened by a calendar button makes no bar.
    CCalendarPopup orphan(Day(2024, 1, 1), kDate);
    EXPECT_EQ(orphan.CreateTearOffBar(NULL, 0xE842, _T("x")), nullptr) << "nothing is made";
}

TEST_F(CalendarBarTest, ButtonArchiveKeepsLayoutValuesAndTakesTheSiblingsDate)
{
    DateButton src;
    src.m_nLayoutValue1 = 3;
    src.m_nLayoutValue2 = 4;
    src.m_nLayoutValue3 = 5;
    src.m_nLayoutFlag = 1;
    src.m_Date = Day(2020, 2, 29); // not stored
    const std::vector<BYTE> bytes = Archived(src);
    std::vector<BYTE> tail(bytes.end() - 16, bytes.end()), expected;
    // Four values of 4 bytes make the 16 bytes of the tail, in the order of the fields set above:
    // the three layout values, then the flag.
    for (DWORD x : {3, 4, 5, 1})
        Put32(expected, x);
    EXPECT_EQ(tail, expected) << "the four values close the button's archive";

    // Alone it keeps today; beside a button of its command it takes that one's date.
    CQVTPCalendarMenuButton lone;
    Load(lone, bytes);
    EXPECT_EQ(lone.m_nID, kDate);
    EXPECT_EQ(lone.m_nLayoutValue2, 4);
    EXPECT_EQ(lone.m_nLayoutFlag, 1);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // Both sides are rebuilt from year, month and day to drop the time, which would otherwise
    // differ between the load and this check.
    EXPECT_EQ(Day(lone.GetDate().GetYear(), lone.GetDate().GetMonth(), lone.GetDate().GetDay()),
              Day(now.GetYear(), now.GetMonth(), now.GetDay()));

    CQVTPCalendarMenuButton* pOnBar = AddButtonBar(DateButton());
    pOnBar->SetDate(Day(2024, 5, 17), FALSE);
    CQVTPCalendarMenuButton loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetDate(), Day(2024, 5, 17));
}

TEST_F(CalendarBarTest, ControlInADialogRectangle)
{
    CQVTPCalendarBar bar;
    ASSERT_TRUE(bar.CreateControl(&owner, CRect(10, 20, 250, 220), 1234));
    EXPECT_EQ(bar.GetCommandID(), 1234u) << "the control id is the command";
    EXPECT_EQ(bar.GetOwner(), &owner);
    EXPECT_EQ(bar.GetBarStyle() & (0x0F00u | 0x400000u), 0u) << "no borders, no gripper";
    CRect rect;
    bar.GetWindowRect(rect);
    // GetWindowRect returns screen coordinates; they are converted to the owner's client area, in
    // which the rectangle was given to CreateControl.
    owner.ScreenToClient(rect);
    EXPECT_EQ(rect, CRect(10, 20, 250, 220));
    CQVTPCalendar& cal = bar.GetCalendar();
    EXPECT_TRUE(cal.m_bFitMode);
    EXPECT_NE(cal.GetStyle() & WS_BORDER, 0u);
    // A clicked day is the control's command to the dialog.
    cal.m_nFirstYear = 2024;
    cal.m_nFirstMonth = 3;
    cal.RecalcLayout(FALSE);
    ClickDay(cal, Day(2024, 3, 5));
    // Here the command arrives as WM_COMMAND with the control id in the low word, so it is found
    // in sent.
    EXPECT_EQ(owner.sent, std::vector<UINT>{1234});
    bar.DestroyWindow();
}
