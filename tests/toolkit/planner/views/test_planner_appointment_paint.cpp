// The painter of one appointment piece that the week and month views share: where the start
// and finish times, the clock icons and the description are drawn, checked pixel for pixel
// against the same texts and icons drawn by hand into the boxes the painting rules give, and
// the text rectangle and truncated flag the piece keeps.
#include "planner_fixture.h"

#include "QVTPAppointmentDrawStruct.h"
#include "QVTPPlannerClockIcons.h"
#include "QVTPVisualManager.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace planner_views;

namespace
{
const COLORREF kFill = RGB(250, 240, 200);
const COLORREF kText = RGB(0, 0, 160);
const COLORREF kTimes = RGB(200, 0, 0);
const UINT kTimeFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
const UINT kTextFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// Times in a colour of their own, so that a stray time text shows.
class CTimesTheme : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(CTimesTheme)
public:
    COLORREF GetPlannerAppointmentDurationColor(CQVTPPlannerView*, const CQVTPAppointment*, int, int) override
    {
        return kTimes;
    }
};
IMPLEMENT_DYNCREATE(CTimesTheme, CQVTPVisualManager)

// What one box of a piece should show.
struct Mark
{
    enum Kind
    {
        TimeText,
        Clock,
        Description,
    } kind;
    CRect box;
    CString text;  // TimeText, Description
    int nHour, nMinute;  // Clock
    UINT nFormat;  // Description
};

class AppointmentPainter : public PlannerTest
{
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CTimesTheme));
    }
    void TearDown() override
    {
        PlannerTest::TearDown();
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    }

    // A fresh control of the given type and draw flags.
    void MakeView(int nType, DWORD dwFlags, CSize size)
    {
        if (m_pCtrl != NULL)
        {
            m_pCtrl->DestroyWindow();
            delete m_pCtrl;
            m_pCtrl = NULL;
        }
        Make([dwFlags](CQVTPPlannerManagerCtrl& p) { p.SetDrawFlags(dwFlags, FALSE); }, size);
        m_pCtrl->SetType(nType, FALSE);
    }
    CQVTPPlannerView& View() { return *m_pCtrl->GetCurrentView(); }

    CQVTPAppointment* AddColoured(const COleDateTime& start, const COleDateTime& finish, BOOL bAllDay,
                                  const CString& strText)
    {
        CQVTPAppointment* pApp = NewAppointment(start, finish, strText, bAllDay);
        pApp->SetBackgroundColor(kFill);
        pApp->SetTextColor(kText);
        m_pCtrl->SetNotifyParent(FALSE);
        EXPECT_TRUE(m_pCtrl->AddAppointment(pApp, TRUE, TRUE));
        return pApp;
    }

    // Widens or narrows the control until the appointment's piece on the day is nWidth wide:
    // steps scaled by how much the piece followed the last one, then single pixels.
    void SetPieceWidth(CQVTPAppointment* pApp, const COleDateTime& day, int nWidth)
    {
        int nScale = 2;
        for (int i = 0; i < 60; i++)
        {
            const int nPiece = pApp->GetDrawRect(day).Width();
            const int d = nWidth - nPiece;
            if (d == 0)
                return;
            CRect rect;
            m_pCtrl->GetWindowRect(rect);
            const int nStep = i < 6 ? nScale * d : (d > 0 ? 1 : -1);
            m_pCtrl->SetWindowPos(NULL, 0, 0, rect.Width() + nStep, rect.Height(),
                                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_pCtrl->AdjustLayout(FALSE);
            const int nMoved = pApp->GetDrawRect(day).Width() - nPiece;
            if (nMoved != 0 && nStep / nMoved > 0)
                nScale = nStep / nMoved;
        }
        ADD_FAILURE() << "the piece could not be made " << nWidth << " wide";
    }

    void Paint()
    {
        CRect rect;
        m_pCtrl->GetClientRect(rect);
        CWindowDC screen(NULL);
        m_painted.DeleteDC();
        m_bitmap.DeleteObject();
        m_painted.CreateCompatibleDC(&screen);
        m_bitmap.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
        m_painted.SelectObject(&m_bitmap);
        m_pCtrl->SendMessage(WM_PRINTCLIENT, (WPARAM)m_painted.GetSafeHdc(), PRF_CLIENT);
    }

    int Width(const CString& strText)
    {
        CClientDC dc(m_pCtrl);
        CFont* pOld = dc.SelectObject(View().GetFont());
        const int cx = dc.GetTextExtent(strText).cx;
        dc.SelectObject(pOld);
        return cx;
    }
    // A time column is as wide as the widest time the locale draws: 23:59 on a 24-hour clock;
    // on a 12-hour clock the widest of 23:59 with the bare marker and the two-digit hours as
    // the locale writes them, with a space before the marker.
    int SampleWidth()
    {
        if (CQVTPPlannerView::Is24HourClock())
            return Width(L"23:59");
        int w = 0;
        for (const wchar_t* text : {L"23:59pm", L"10:00 am", L"10:00 pm", L"11:59 am", L"11:59 pm", L"12:00 am",
                                    L"12:00 pm", L"12:59 am", L"12:59 pm"})
            w = std::max(w, Width(text));
        return w;
    }
    int SpaceWidth() { return Width(L" "); }
    static CString MidnightText() { return CQVTPPlannerView::Is24HourClock() ? CString(L"00:00") : CString(L"12:00 am"); }

    // Pixels of the box (within the given area) that differ between the painted control and
    // the box filled in the appointment's colour with the mark drawn by hand.
    int Differences(const Mark& mark, const CRect& within)
    {
        const CRect& box = mark.box;
        CWindowDC screen(NULL);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, box.right + 1, box.bottom + 1);
        CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
        dc.FillSolidRect(box, kFill);
        dc.SetBkMode(TRANSPARENT);
        CFont* pOldFont = dc.SelectObject(View().GetFont());
        CRect rect = box;
        if (mark.kind == Mark::TimeText)
        {
            dc.SetTextColor(kTimes);
            dc.DrawText(mark.text, rect, kTimeFormat);
        }
        else if (mark.kind == Mark::Description)
        {
            dc.SetTextColor(kText);
            dc.DrawText(mark.text, rect, mark.nFormat);
        }
        else
            m_pCtrl->GetClockIcons()->DrawIcon(&dc, box.TopLeft(), mark.nHour, mark.nMinute);
        CRect compared;
        compared.IntersectRect(box, within);
        int nDiffer = 0;
        for (int y = compared.top; y < compared.bottom; y++)
            for (int x = compared.left; x < compared.right; x++)
                nDiffer += m_painted.GetPixel(x, y) != dc.GetPixel(x, y) ? 1 : 0;
        dc.SelectObject(pOldFont);
        dc.SelectObject(pOldBitmap);
        return nDiffer;
    }
    // Pixels in the time colour inside rect but outside the boxes.
    int TimePixelsOutside(const CRect& rect, const std::vector<CRect>& boxes)
    {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
            {
                bool bInBox = false;
                for (const CRect& box : boxes)
                    bInBox = bInBox || box.PtInRect(CPoint(x, y));
                n += !bInBox && m_painted.GetPixel(x, y) == kTimes ? 1 : 0;
            }
        return n;
    }
    // Every mark drawn where it belongs, and no time text anywhere else on the piece (both
    // looked at within the given part of the piece).
    void ExpectMarks(const CRect& piece, const std::vector<Mark>& marks)
    {
        std::vector<CRect> timeBoxes;
        for (const Mark& mark : marks)
        {
            EXPECT_EQ(Differences(mark, piece), 0) << "mark " << (int)mark.kind << " at " << mark.box.left << ","
                                            << mark.box.top << " - " << mark.box.right << "," << mark.box.bottom;
            if (mark.kind == Mark::TimeText)
                timeBoxes.push_back(mark.box);
        }
        EXPECT_EQ(TimePixelsOutside(piece, timeBoxes), 0);
    }

    CDC m_painted;
    CBitmap m_bitmap;
};

Mark TimeAt(const CRect& box, const CString& text)
{
    return {Mark::TimeText, box, text, 0, 0, 0};
}
Mark ClockAt(const CPoint& point, CSize size, int nHour, int nMinute)
{
    return {Mark::Clock, CRect(point, size), CString(), nHour, nMinute, 0};
}
Mark DescriptionIn(const CRect& box, const CString& text, UINT nFormat = kTextFormat)
{
    return {Mark::Description, box, text, 0, 0, nFormat};
}
} // namespace

// The week view's timed pieces (plain look: the piece 5 pixels in at each side, no frame).
// Times stand right-aligned in columns as wide as the widest time, a space apart; the
// description follows 4 pixels after the last column.
TEST_F(AppointmentPainter, TimedPiecesOfTheWeekView)
{
    const COleDateTime wed = At(2026, 3, 11);
    struct
    {
        const char* name;
        COleDateTime start, finish;
        COleDateTime day;
        BOOL bShowFinish;
        int nWidth;  // of R, the piece less its sides; 0: as the 900-pixel control gives it
        bool bStart, bFinish, bFinishColumn;
        const wchar_t* startText;  // NULL: the appointment's own
        const wchar_t* finishText;
        bool bTruncated;
    } cases[] = {
        {"both times", At(2026, 3, 11, 9), At(2026, 3, 11, 10, 30), wed, TRUE, 0, true, true, true, NULL, NULL, false},
        {"finish time not shown", At(2026, 3, 11, 9), At(2026, 3, 11, 10, 30), wed, FALSE, 0, true, false, false,
         NULL, NULL, true},
        {"zero length: the finish column stays empty", At(2026, 3, 11, 9), At(2026, 3, 11, 9), wed, TRUE, 0, true,
         false, true, NULL, NULL, false},
        {"over midnight, first day: ends at midnight", At(2026, 3, 10, 22), At(2026, 3, 11, 2), At(2026, 3, 10),
         TRUE, 0, true, true, true, NULL, L"midnight", false},
        {"over midnight, second day: starts at midnight", At(2026, 3, 10, 22), At(2026, 3, 11, 2), wed, TRUE, 0,
         true, true, true, L"midnight", NULL, false},
        {"too narrow for any time", At(2026, 3, 11, 9), At(2026, 3, 11, 10, 30), wed, TRUE, -1, false, false, false,
         NULL, NULL, true},
        {"room for the start only", At(2026, 3, 11, 9), At(2026, 3, 11, 10, 30), wed, TRUE, -2, true, false, false,
         NULL, NULL, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeView(QVTP_PLANNER_TYPE_WEEK, 0, CSize(900, 500));
        View().SetShowFinishTime(c.bShowFinish);
        CQVTPAppointment* pApp = AddColoured(c.start, c.finish, FALSE, L"Review");
        const int w = SampleWidth(), s = SpaceWidth();
        // Too narrow: one pixel short of two columns and spaces; start only: exactly that.
        if (c.nWidth == -1)
            SetPieceWidth(pApp, c.day, 2 * (s + w) - 1 + 10);
        else if (c.nWidth == -2)
            SetPieceWidth(pApp, c.day, 2 * (s + w) + 10);
        Paint();
        const CRect P = pApp->GetDrawRect(c.day);
        ASSERT_FALSE(P.IsRectEmpty());
        const CQVTPAppointmentDrawStructEx* pPiece = pApp->GetDrawPieces().LookupEx(c.day);
        const CRect R(P.left + 5, P.top, P.right - 5, P.bottom);
        std::vector<Mark> marks;
        int x = R.left;
        if (c.bStart)
        {
            const CString text = c.startText != NULL ? MidnightText() : pApp->GetStartText();
            marks.push_back(TimeAt(CRect(x, R.top, x + w, R.bottom - 1), text));
            x += w + s;
        }
        if (c.bFinishColumn)
        {
            if (c.bFinish)
            {
                const CString text = c.finishText != NULL ? MidnightText() : pApp->GetFinishText();
                marks.push_back(TimeAt(CRect(x, R.top, x + w, R.bottom - 1), text));
            }
            x += w + s;
        }
        marks.push_back(DescriptionIn(CRect(x + 4, R.top, R.right - 1, R.bottom - 1), L"Review"));
        ExpectMarks(P, marks);
        // The text lies from the last column to the piece's right edge, one pixel in.
        EXPECT_EQ(pApp->GetTextRect(c.day), CRect(x + 1, P.top + 1, P.right - 1, P.bottom - 1));
        EXPECT_EQ(pApp->IsTruncated(c.day), c.bTruncated ? TRUE : FALSE);
        if (pPiece != NULL)
        {
            EXPECT_EQ(pPiece->m_nBorder, c.day == wed ? 2 : 1) << "the pieces of an appointment over midnight";
        }
    }
}

// Clock icons in place of the times: the start's, then the finish's, each the icon's width and
// 3 pixels on; the piece is marked truncated, as the icons tell their times in a tooltip only.
TEST_F(AppointmentPainter, TimedPieceWithClockIcons)
{
    MakeView(QVTP_PLANNER_TYPE_WEEK, 0, CSize(900, 500));
    View().SetTimeAsClockIcons(TRUE);
    const COleDateTime wed = At(2026, 3, 11);
    CQVTPAppointment* pApp = AddColoured(At(2026, 3, 11, 9), At(2026, 3, 11, 10, 30), FALSE, L"Review");
    Paint();
    const CSize icon = m_pCtrl->GetClockIconSize();
    ASSERT_GT(icon.cx, 0);
    const CRect P = pApp->GetDrawRect(wed);
    const CRect R(P.left + 5, P.top, P.right - 5, P.bottom);
    const int y = R.top + (R.Height() - icon.cy) / 2;
    const int x = R.left + 2 * (icon.cx + 3);
    ExpectMarks(P, {ClockAt(CPoint(R.left + 1, y), icon, 9, 0), ClockAt(CPoint(R.left + icon.cx + 4, y), icon, 10, 30),
                    DescriptionIn(CRect(x + 4, R.top, R.right - 1, R.bottom - 1), L"Review")});
    EXPECT_EQ(pApp->GetTextRect(wed), CRect(x + 1, P.top + 1, P.right - 1, P.bottom - 1));
    EXPECT_TRUE(pApp->IsTruncated(wed));
}

// Two-digit afternoon hours, wider than the sample on a 12-hour clock ("10:00 pm" has a space
// before the marker), stand whole in their columns; on a 24-hour clock the columns keep the
// width of 23:59.
TEST_F(AppointmentPainter, TwoDigitAfternoonHoursDrawnWhole)
{
    MakeView(QVTP_PLANNER_TYPE_WEEK, 0, CSize(900, 500));
    const COleDateTime wed = At(2026, 3, 11);
    CQVTPAppointment* pApp = AddColoured(At(2026, 3, 11, 22), At(2026, 3, 11, 23, 59), FALSE, L"Late");
    Paint();
    const bool b24 = CQVTPPlannerView::Is24HourClock() != FALSE;
    const int w = SampleWidth(), s = SpaceWidth();
    if (b24)
        EXPECT_EQ(w, Width(L"23:59"));
    else
        EXPECT_GT(w, Width(L"23:59pm")) << "the locale's texts are the wider ones here";
    const CRect P = pApp->GetDrawRect(wed);
    ASSERT_FALSE(P.IsRectEmpty());
    const CRect R(P.left + 5, P.top, P.right - 5, P.bottom);
    const int x = R.left + 2 * (w + s);
    ExpectMarks(P, {TimeAt(CRect(R.left, R.top, R.left + w, R.bottom - 1), b24 ? L"22:00" : L"10:00 pm"),
                    TimeAt(CRect(R.left + w + s, R.top, R.left + 2 * w + s, R.bottom - 1), b24 ? L"23:59" : L"11:59 pm"),
                    DescriptionIn(CRect(x + 4, R.top, R.right - 1, R.bottom - 1), L"Late")});
    EXPECT_EQ(pApp->GetTextRect(wed), CRect(x + 1, P.top + 1, P.right - 1, P.bottom - 1));
}

// The month view's pieces of appointments over several days (the plain look: 3 pixels in at
// each side, framed): clock icons for the start on the piece holding the beginning and for the
// finish on the one holding the end, unless the draw flags ask for texts (0x8); the
// description centred between them. An all-day appointment shows no times.
TEST_F(AppointmentPainter, LongPiecesOfTheMonthView)
{
    struct
    {
        const char* name;
        DWORD dwFlags;
        COleDateTime start, finish;
        BOOL bAllDay;
        COleDateTime day;
        int nBorder;
        bool bStart, bFinish, bTexts;
    } cases[] = {
        {"Monday to Wednesday in one row", 0, At(2026, 3, 2, 10), At(2026, 3, 4, 15), FALSE, At(2026, 3, 2), 3, true,
         true, false},
        {"Sunday into Monday: the Sunday piece", 0, At(2026, 3, 8, 10), At(2026, 3, 9, 15), FALSE, At(2026, 3, 8), 1,
         true, false, false},
        {"Sunday into Monday: the Monday piece", 0, At(2026, 3, 8, 10), At(2026, 3, 9, 15), FALSE, At(2026, 3, 9), 2,
         false, true, false},
        {"times as texts", 0x8, At(2026, 3, 2, 10), At(2026, 3, 4, 15), FALSE, At(2026, 3, 2), 3, true, true, true},
        {"all day", 0, At(2026, 3, 2), At(2026, 3, 4), TRUE, At(2026, 3, 2), 3, false, false, false},
        {"midnight to midnight shows no times", 0, At(2026, 3, 2), At(2026, 3, 4), FALSE, At(2026, 3, 2), 3, false,
         false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeView(QVTP_PLANNER_TYPE_MONTH, c.dwFlags, CSize(900, 600));
        m_pCtrl->SetDate(At(2026, 3, 4), FALSE);
        CQVTPAppointment* pApp = AddColoured(c.start, c.finish, c.bAllDay, L"Trip");
        Paint();
        const CQVTPAppointmentDrawStructEx* pPiece = pApp->GetDrawPieces().LookupEx(c.day);
        ASSERT_NE(pPiece, (const CQVTPAppointmentDrawStructEx*)NULL);
        ASSERT_TRUE(pPiece->m_bVisible);
        EXPECT_EQ(pPiece->m_nBorder, c.nBorder);
        const CRect P = pPiece->m_rect;
        CRect R(P.left + 3, P.top, P.right - 3, P.bottom);
        std::vector<Mark> marks;
        const CSize icon = m_pCtrl->GetClockIconSize();
        const int y = R.top + (R.Height() - icon.cy) / 2;
        const int w = SampleWidth(), s = SpaceWidth();
        // Inside the frame (the marks stay off its lines).
        const CRect inner(R.left + 1, R.top + 1, R.right - 1, R.bottom - 1);
        if (c.bStart && c.bTexts)
        {
            marks.push_back(TimeAt(CRect(R.left + 2, R.top, R.left + 2 + w, R.bottom - 1), pApp->GetStartText()));
            R.left += 2 + w + s;
        }
        else if (c.bStart)
        {
            marks.push_back(ClockAt(CPoint(R.left + 1, y), icon, 10, 0));
            R.left += icon.cx + 3;
        }
        if (c.bFinish && c.bTexts)
        {
            marks.push_back(
                TimeAt(CRect(R.right - 3 - w, R.top, R.right - 3, R.bottom - 1), pApp->GetFinishText()));
            R.right -= 3 + w + s;
        }
        else if (c.bFinish)
        {
            marks.push_back(ClockAt(CPoint(R.right - icon.cx - 1, y), icon, 15, 0));
            R.right -= icon.cx + 3;
        }
        // The description is centred: drawn by hand in the same box, centred.
        const CRect descBox(R.left + 4, R.top, R.right - 1, R.bottom - 1);
        marks.push_back(DescriptionIn(descBox, L"Trip", DT_CENTER | kTextFormat));
        ExpectMarks(inner, marks);
        EXPECT_FALSE(pPiece->m_bTruncated);
    }
}

// A timed appointment in a month cell narrower than two time columns with their spaces shows
// no time at all and is marked truncated; the description takes the place.
TEST_F(AppointmentPainter, NarrowMonthCellShowsNoTimes)
{
    MakeView(QVTP_PLANNER_TYPE_MONTH, 0, CSize(900, 600));
    m_pCtrl->SetDate(At(2026, 3, 4), FALSE);
    const COleDateTime day = At(2026, 3, 4);
    CQVTPAppointment* pApp = AddColoured(At(2026, 3, 4, 9), At(2026, 3, 4, 9, 30), FALSE, L"Call");
    const int w = SampleWidth(), s = SpaceWidth();
    struct
    {
        const char* name;
        int nWidth;
        bool bStart;
    } cases[] = {
        {"one pixel short", 2 * (s + w) - 1, false},
        {"just wide enough for the start", 2 * (s + w), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetPieceWidth(pApp, day, c.nWidth + 10);
        Paint();
        const CRect P = pApp->GetDrawRect(day);
        const CRect R(P.left + 5, P.top, P.right - 5, P.bottom);
        ASSERT_EQ(R.Width(), c.nWidth);
        std::vector<Mark> marks;
        int x = R.left;
        if (c.bStart)
        {
            marks.push_back(TimeAt(CRect(x, R.top, x + w, R.bottom - 1), pApp->GetStartText()));
            x += w + s;
        }
        marks.push_back(DescriptionIn(CRect(x + 4, R.top, R.right - 1, R.bottom - 1), L"Call"));
        ExpectMarks(P, marks);
        EXPECT_TRUE(pApp->IsTruncated(day));
    }
}
