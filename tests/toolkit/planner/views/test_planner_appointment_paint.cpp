// The painter of one appointment piece that the week and month views share: where the start
// and finish times, the clock icons and the description are drawn, checked pixel for pixel
// against the same texts and icons drawn by hand into the boxes the painting rules give, and
// the text rectangle and truncated flag the piece keeps.
#include "planner_fixture.h"

#include "QVTPAppointmentDrawStruct.h"
#include "QVTPAppointmentProperty.h"
#include "QVTPDrawManager.h"
#include "QVTPPlannerClockIcons.h"
#include "QVTPVisualManager.h"

#include <algorithm>
#include <functional>
#include <memory>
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

// ---- The looks: rounded pieces, gradient fill, flat selection, selected pieces, icons ---------------
// Each piece goes straight through the view's painter onto a white ground and is compared, pixel
// for pixel over the whole ground, with the same piece drawn by hand by the painting rules.
namespace
{
const COLORREF kGround = RGB(255, 255, 255);
const COLORREF kFill2 = RGB(120, 170, 250);
const COLORREF kSelFill = RGB(60, 120, 60);
const COLORREF kSelText = RGB(255, 255, 0);
const COLORREF kBorder = RGB(90, 60, 20);
const COLORREF kSelBorder = RGB(200, 0, 200);
const CSize kGroundSize(360, 50);

// Colours of their own for every part a look reads: the selected fill and text (not with the
// flat selection, 0x4), the gradient's second colour and the frames, selected or not.
class CLooksTheme : public CTimesTheme
{
    DECLARE_DYNCREATE(CLooksTheme)
public:
    COLORREF GetPlannerAppointmentColors(CQVTPPlannerView*, BOOL bSelected, BOOL, DWORD dwFlags, COLORREF& clrFill,
                                         COLORREF& clrFill2, COLORREF& clrBorder, COLORREF& clrBorder2,
                                         COLORREF& clrText) override
    {
        if (bSelected && !(dwFlags & 0x4))
        {
            clrFill = kSelFill;
            clrText = kSelText;
        }
        clrFill2 = kFill2;
        clrBorder = kBorder;
        clrBorder2 = bSelected ? kSelBorder : kBorder;
        return clrFill;
    }
};
IMPLEMENT_DYNCREATE(CLooksTheme, CTimesTheme)

struct Probe
{
    CPoint point;
    COLORREF clr;
};

class AppointmentLooks : public AppointmentPainter
{
protected:
    void SetUp() override
    {
        AppointmentPainter::SetUp();
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CLooksTheme));
    }

    void MakeWeek(DWORD dwFlags)
    {
        MakeView(QVTP_PLANNER_TYPE_WEEK, dwFlags, CSize(900, 500));
        View().SetShowFinishTime(TRUE);
    }

    static std::unique_ptr<CQVTPAppointment> Coloured(CQVTPAppointment* pApp)
    {
        pApp->SetBackgroundColor(kFill);
        pApp->SetTextColor(kText);
        return std::unique_ptr<CQVTPAppointment>(pApp);
    }

    void NewGround(CDC& dc, CBitmap& bitmap)
    {
        CWindowDC screen(NULL);
        dc.DeleteDC();
        bitmap.DeleteObject();
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, kGroundSize.cx, kGroundSize.cy);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, kGroundSize.cx, kGroundSize.cy, kGround);
    }

    // The view's painter on the piece, into m_painted.
    CQVTPAppointmentDrawStructEx PaintPiece(CQVTPAppointment* pApp, const CRect& rect, int nBorder)
    {
        CQVTPAppointmentDrawStructEx piece;
        piece.m_rect = rect;
        piece.m_nBorder = nBorder;
        piece.m_bVisible = TRUE;
        NewGround(m_painted, m_bitmap);
        CFont* pOld = m_painted.SelectObject(View().GetFont());
        View().DrawAppointment(&m_painted, pApp, &piece);
        m_painted.SelectObject(pOld);
        return piece;
    }

    // The same ground drawn by hand, compared with m_painted everywhere.
    void ExpectPicture(const std::function<void(CDC&)>& draw)
    {
        CDC dc;
        CBitmap bitmap;
        NewGround(dc, bitmap);
        CFont* pOld = dc.SelectObject(View().GetFont());
        dc.SetBkMode(TRANSPARENT);
        draw(dc);
        dc.SelectObject(pOld);
        int nDiffer = 0;
        CPoint first(-1, -1);
        COLORREF clrPainted = 0, clrExpected = 0;
        for (int y = 0; y < kGroundSize.cy; y++)
            for (int x = 0; x < kGroundSize.cx; x++)
            {
                const COLORREF a = m_painted.GetPixel(x, y), b = dc.GetPixel(x, y);
                if (a != b && nDiffer++ == 0)
                {
                    first = CPoint(x, y);
                    clrPainted = a;
                    clrExpected = b;
                }
            }
        EXPECT_EQ(nDiffer, 0) << "first at " << first.x << "," << first.y << ": painted " << std::hex << clrPainted
                              << ", expected " << clrExpected;
    }

    void ExpectProbes(const std::vector<Probe>& probes)
    {
        for (const Probe& probe : probes)
            EXPECT_EQ(m_painted.GetPixel(probe.point.x, probe.point.y), probe.clr) << "at " << probe.point.x << "," << probe.point.y;
    }

    // Hand-drawing helpers.
    static void Line(CDC& dc, int x1, int x2, int y, COLORREF clr) { dc.FillSolidRect(CRect(x1, y, x2, y + 1), clr); }
    static void Outline(CDC& dc, const CRect& r, COLORREF clr)
    {
        Line(dc, r.left, r.right, r.top, clr);
        Line(dc, r.left, r.right, r.bottom - 1, clr);
        dc.FillSolidRect(CRect(r.left, r.top, r.left + 1, r.bottom), clr);
        dc.FillSolidRect(CRect(r.right - 1, r.top, r.right, r.bottom), clr);
    }
    static void Gradient(CDC& dc, const CRect& r)
    {
        CQVTPDrawManager dm(dc);
        dm.FillLinearGradient(r, kFill, kFill2, TRUE);
    }
    static void TextIn(CDC& dc, CRect box, const CString& text, COLORREF clr, UINT nFormat)
    {
        dc.SetTextColor(clr);
        dc.DrawText(text, box, nFormat);
    }
    // The start and finish columns from R.left, then the description; answers where the
    // description's rectangle starts less 4 (the left of the text rectangle).
    int TimesAndDescription(CDC& dc, const CRect& R, CQVTPAppointment* pApp, COLORREF clrText)
    {
        const int w = SampleWidth(), s = SpaceWidth();
        TextIn(dc, CRect(R.left, R.top, R.left + w, R.bottom - 1), pApp->GetStartText(), kTimes, kTimeFormat);
        TextIn(dc, CRect(R.left + w + s, R.top, R.left + 2 * w + s, R.bottom - 1), pApp->GetFinishText(), kTimes,
               kTimeFormat);
        const int x = R.left + 2 * (w + s);
        TextIn(dc, CRect(x + 4, R.top, R.right - 1, R.bottom - 1), pApp->GetDescription(), clrText, kTextFormat);
        return x;
    }
    static CRect Deflated(CRect r, int dx, int dy)
    {
        r.DeflateRect(dx, dy);
        return r;
    }
};
} // namespace

// A timed piece in each look. The rounded look clips to a round rectangle 3 pixels in (not
// inset when selected without the flat selection); the gradient runs from the fill at the
// bottom to the second colour at the top; a selected piece is filled in the selected colour,
// which wins over the gradient; the flat selection keeps the fill and draws a double frame.
TEST_F(AppointmentLooks, TimedPieceInEachLook)
{
    auto pApp = Coloured(NewAppointment(At(2026, 3, 11, 9), At(2026, 3, 11, 10, 30), L"Review"));
    const CRect P(20, 12, 330, 34);
    const int midY = P.top + 10;
    CQVTPAppointment* app = pApp.get();
    // A hand-drawn selected plain piece: the whole piece filled, the times 5 pixels in.
    auto selectedPlain = [&](CDC& dc) -> int {
        dc.FillSolidRect(P, kSelFill);
        return TimesAndDescription(dc, Deflated(P, 5, 0), app, kSelText);
    };
    auto roundedPlain = [&](CDC& dc, bool bGradient) -> int {
        const CRect R0(P.left + 3, P.top, P.right - 3, P.bottom);
        CRgn rgn;
        rgn.CreateRoundRectRgn(R0.left, R0.top, R0.right + 1, R0.bottom + 1, 5, 5);
        dc.SelectClipRgn(&rgn);
        if (bGradient)
            Gradient(dc, R0);
        else
            dc.FillSolidRect(R0, kFill);
        const int x = TimesAndDescription(dc, Deflated(R0, 3, 0), app, kText);
        dc.SelectClipRgn(NULL);
        return x;
    };
    struct
    {
        const char* name;
        DWORD dwFlags;
        BOOL bSelected;
        std::function<int(CDC&)> draw;  // answers the text rectangle's left before deflation
        int nTextRightInset;
        std::vector<Probe> probes;
    } cases[] = {
        {"gradient", 0x1, FALSE,
         [&](CDC& dc) {
             const CRect R = Deflated(P, 5, 0);
             Gradient(dc, R);
             return TimesAndDescription(dc, R, app, kText);
         },
         0, {{CPoint(P.left + 4, midY), kGround}}},
        {"gradient, selected: filled plain in the selected colour", 0x1, TRUE, selectedPlain, 0,
         {{CPoint(P.left, P.top), kSelFill}, {CPoint(P.right - 1, P.bottom - 1), kSelFill}}},
        {"selected", 0, TRUE, selectedPlain, 0, {{CPoint(P.left, midY), kSelFill}}},
        {"rounded", 0x2, FALSE, [&](CDC& dc) { return roundedPlain(dc, false); }, 0,
         {{CPoint(P.left + 3, P.top), kGround}, {CPoint(P.left + 3, midY), kFill}, {CPoint(P.left + 2, midY), kGround}}},
        {"rounded with gradient", 0x3, FALSE, [&](CDC& dc) { return roundedPlain(dc, true); }, 0,
         {{CPoint(P.left + 3, P.top), kGround}}},
        {"rounded, selected: no inset", 0x2, TRUE,
         [&](CDC& dc) {
             CRgn rgn;
             rgn.CreateRoundRectRgn(P.left, P.top, P.right + 1, P.bottom + 1, 5, 5);
             dc.SelectClipRgn(&rgn);
             dc.FillSolidRect(P, kSelFill);
             const int x = TimesAndDescription(dc, Deflated(P, 6, 0), app, kSelText);
             dc.SelectClipRgn(NULL);
             return x;
         },
         0, {{CPoint(P.left, P.top), kGround}, {CPoint(P.left, midY), kSelFill}}},
        {"rounded, flat selection: a frame two pixels wide round the shape", 0x6, TRUE,
         [&](CDC& dc) {
             CRgn rgn;
             rgn.CreateRoundRectRgn(P.left + 3, P.top - 1, P.right - 3 + 1, P.bottom + 1 + 1, 5, 5);
             dc.SelectClipRgn(&rgn);
             dc.FillSolidRect(Deflated(P, 3, 0), kFill);
             CBrush brush(kSelBorder);
             dc.FrameRgn(&rgn, &brush, 2, 2);
             const int x = TimesAndDescription(dc, Deflated(P, 8, 0), app, kText);
             dc.SelectClipRgn(NULL);
             return x;
         },
         4,
         {{CPoint(P.left + 3, midY), kSelBorder},
          {CPoint(P.left + 4, midY), kSelBorder},
          {CPoint(P.left + 5, midY), kFill},
          {CPoint(P.left + 3, P.top - 1), kGround}}},
        {"flat selection: the fill kept, a double frame", 0x4, TRUE,
         [&](CDC& dc) {
             const CRect R0 = Deflated(P, 3, 0);
             dc.FillSolidRect(R0, kFill);
             Outline(dc, Deflated(R0, 0, 1), kSelBorder);
             Outline(dc, CRect(R0.left - 1, R0.top, R0.right + 1, R0.bottom), kSelBorder);
             return TimesAndDescription(dc, Deflated(P, 5, 0), app, kText);
         },
         4,
         {{CPoint(P.left + 2, midY), kSelBorder},
          {CPoint(P.left + 3, midY), kSelBorder},
          {CPoint(P.left + 4, midY), kFill},
          {CPoint(P.left + 3, P.top), kSelBorder},
          {CPoint(P.left + 1, midY), kGround}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeWeek(c.dwFlags);
        pApp->SetSelected(c.bSelected);
        const CQVTPAppointmentDrawStructEx piece = PaintPiece(app, P, 3);
        int x = 0;
        ExpectPicture([&](CDC& dc) { x = c.draw(dc); });
        ExpectProbes(c.probes);
        EXPECT_EQ(piece.m_rectText, CRect(x + 1, P.top + 1, P.right - c.nTextRightInset - 1, P.bottom - 1));
        EXPECT_FALSE(piece.m_bTruncated);
    }
}

// The pieces of an all-day appointment (no times): framed, with the ends of the frame only
// where the appointment begins (border bit 1) and ends (bit 2); a selected piece in the plain
// look gets two more lines above and below, one pixel longer on the open sides; rounded pieces
// are square where the appointment goes on.
TEST_F(AppointmentLooks, LongPieceInEachLook)
{
    auto pApp = Coloured(NewAppointment(At(2026, 3, 9), At(2026, 3, 11), L"Trip", TRUE));
    CQVTPAppointment* app = pApp.get();
    const CRect P(20, 12, 330, 32);
    const int midY = P.top + 10;
    auto centred = [&](CDC& dc, const CRect& R, COLORREF clr) {
        TextIn(dc, CRect(R.left + 4, R.top, R.right - 1, R.bottom - 1), L"Trip", clr, DT_CENTER | kTextFormat);
    };
    // A rounded piece: the region of R (grown by a pixel when selected) with square ends
    // where bits are missing, filled, framed and the description centred 1 pixel further in.
    auto rounded = [&](CDC& dc, int nBorder, bool bSelected) {
        CRect R(P.left + ((nBorder & 1) ? 3 : 0), P.top, P.right - ((nBorder & 2) ? 3 : 0), P.bottom);
        CRect Rg = R;
        if (bSelected)
            Rg.InflateRect(0, 1);
        CRgn rgn;
        rgn.CreateRoundRectRgn(Rg.left, Rg.top, Rg.right + 1, Rg.bottom + 1, 5, 5);
        CRgn square;
        if (!(nBorder & 1))
        {
            square.CreateRectRgn(Rg.left - 1, Rg.top, Rg.left + 3, Rg.bottom);
            rgn.CombineRgn(&rgn, &square, RGN_OR);
            square.DeleteObject();
        }
        if (!(nBorder & 2))
        {
            square.CreateRectRgn(Rg.right - 4, Rg.top, Rg.right + 1, Rg.bottom);
            rgn.CombineRgn(&rgn, &square, RGN_OR);
        }
        dc.SelectClipRgn(&rgn);
        dc.FillSolidRect(R, bSelected ? kSelFill : kFill);
        CBrush brush(bSelected ? kSelBorder : kBorder);
        dc.FrameRgn(&rgn, &brush, bSelected ? 2 : 1, bSelected ? 2 : 1);
        centred(dc, Deflated(R, 1, 0), bSelected ? kSelText : kText);
        dc.SelectClipRgn(NULL);
    };
    // The plain look's lines: top and bottom, the ends the bits give.
    auto plainFrame = [&](CDC& dc, const CRect& R, int nBorder, COLORREF clr) {
        Line(dc, R.left, R.right, R.top, clr);
        Line(dc, R.left, R.right, R.bottom - 1, clr);
        if (nBorder & 1)
            dc.FillSolidRect(CRect(R.left, R.top, R.left + 1, R.bottom), clr);
        if (nBorder & 2)
            dc.FillSolidRect(CRect(R.right - 1, R.top, R.right, R.bottom), clr);
    };
    auto selectionLines = [&](CDC& dc, const CRect& R, int nBorder) {
        const int x1 = (nBorder & 1) ? R.left : R.left - 1, x2 = (nBorder & 2) ? R.right : R.right + 1;
        Line(dc, x1, x2, R.top - 1, kSelBorder);
        Line(dc, x1, x2, R.bottom, kSelBorder);
    };
    const CRect R3 = Deflated(P, 3, 0);
    struct
    {
        const char* name;
        DWORD dwFlags;
        BOOL bSelected;
        int nBorder;
        std::function<void(CDC&)> draw;
        CRect text, edit;  // before their deflation by 1
        std::vector<Probe> probes;
    } cases[] = {
        {"plain, whole", 0, FALSE, 3,
         [&](CDC& dc) {
             dc.FillSolidRect(R3, kFill);
             Outline(dc, R3, kBorder);
             centred(dc, R3, kText);
         },
         CRect(P.left + 3, P.top, P.right - 3, P.bottom), CRect(P.left + 3, P.top - 1, P.right - 3, P.bottom + 1),
         {{CPoint(P.left + 3, midY), kBorder}, {CPoint(P.left + 2, midY), kGround}}},
        {"plain, whole, selected", 0, TRUE, 3,
         [&](CDC& dc) {
             dc.FillSolidRect(R3, kSelFill);
             Outline(dc, R3, kSelBorder);
             selectionLines(dc, R3, 3);
             centred(dc, R3, kSelText);
         },
         CRect(P.left + 3, P.top, P.right - 3, P.bottom), CRect(P.left + 3, P.top - 1, P.right - 3, P.bottom + 1),
         {{CPoint(P.left + 3, P.top - 1), kSelBorder}, {CPoint(P.left + 2, P.top - 1), kGround}}},
        {"plain, a middle piece, selected", 0, TRUE, 0,
         [&](CDC& dc) {
             dc.FillSolidRect(R3, kSelFill);
             plainFrame(dc, R3, 0, kSelBorder);
             selectionLines(dc, R3, 0);
             centred(dc, R3, kSelText);
         },
         CRect(P.left + 3, P.top, P.right - 3, P.bottom), CRect(P.left + 2, P.top - 1, P.right - 2, P.bottom + 1),
         {{CPoint(P.left + 2, P.top - 1), kSelBorder}, {CPoint(P.left + 3, midY), kSelFill}}},
        {"plain, gradient, whole", 0x1, FALSE, 3,
         [&](CDC& dc) {
             Gradient(dc, R3);
             Outline(dc, R3, kBorder);
             centred(dc, R3, kText);
         },
         CRect(P.left + 3, P.top, P.right - 3, P.bottom), CRect(P.left + 3, P.top - 1, P.right - 3, P.bottom + 1),
         {{CPoint(P.left + 2, midY), kGround}}},
        {"flat selection, the last piece", 0x4, TRUE, 2,
         [&](CDC& dc) {
             dc.FillSolidRect(R3, kFill);
             plainFrame(dc, R3, 2, kSelBorder);
             selectionLines(dc, R3, 2);
             centred(dc, Deflated(R3, 1, 0), kText);
         },
         CRect(P.left + 4, P.top, P.right - 3, P.bottom), CRect(P.left + 2, P.top - 1, P.right - 3, P.bottom + 1),
         {{CPoint(P.left + 2, P.top - 1), kSelBorder}, {CPoint(P.left + 3, midY), kFill},
          {CPoint(P.right - 4, midY), kSelBorder}}},
        {"rounded, whole", 0x2, FALSE, 3, [&](CDC& dc) { rounded(dc, 3, false); },
         CRect(P.left + 4, P.top, P.right, P.bottom), CRect(P.left + 4, P.top, P.right - 4, P.bottom),
         {{CPoint(P.left + 3, P.top), kGround}, {CPoint(P.left + 3, midY), kBorder}, {CPoint(P.left + 4, midY), kFill}}},
        {"rounded, the first piece, selected", 0x2, TRUE, 1, [&](CDC& dc) { rounded(dc, 1, true); },
         CRect(P.left + 4, P.top, P.right, P.bottom), CRect(P.left + 4, P.top, P.right, P.bottom),
         {{CPoint(P.left + 3, P.top - 1), kGround}, {CPoint(P.right - 1, P.top - 1), kSelBorder}}},
        {"rounded, the last piece", 0x2, FALSE, 2, [&](CDC& dc) { rounded(dc, 2, false); },
         CRect(P.left + 1, P.top, P.right, P.bottom), CRect(P.left, P.top, P.right - 4, P.bottom),
         {{CPoint(P.left, P.top), kBorder}, {CPoint(P.right - 3, P.top), kGround}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeWeek(c.dwFlags);
        pApp->SetSelected(c.bSelected);
        const CQVTPAppointmentDrawStructEx piece = PaintPiece(app, P, c.nBorder);
        ExpectPicture(c.draw);
        ExpectProbes(c.probes);
        EXPECT_EQ(piece.m_rectText, Deflated(c.text, 1, 1));
        EXPECT_EQ(piece.m_rectEdit, Deflated(c.edit, 1, 1));
        EXPECT_FALSE(piece.m_bTruncated);
    }
}

// The series mark (image 0 on an occurrence, 1 on an exception) and then the appointment's own
// images, 1 pixel after the times, vertically centred; the draw flags leave out the mark (0x80)
// or the images (0x40); the description follows 1 + 4 pixels after the last image.
TEST_F(AppointmentLooks, SeriesMarkAndImagesOfATimedPiece)
{
    CQVTPPlannerManagerCtrl::InitImages();
    ASSERT_GE(CQVTPPlannerManagerCtrl::GetImageCount(), 5);
    const CSize image = CQVTPPlannerManagerCtrl::GetImageSize();
    CQVTPAppointment series;
    series.SetInterval(At(2026, 3, 4, 9), At(2026, 3, 4, 10, 30));
    series.SetDescription(L"Review");
    series.SetBackgroundColor(kFill);
    series.SetTextColor(kText);
    series.SetRecurrenceId(1);
    series.GetImages().AddTail(2);
    series.GetImages().AddTail(3);
    std::unique_ptr<CQVTPAppointment> pOccurrence(CQVTPAppointment::CreateOccurrence(&series, At(2026, 3, 11)));
    std::unique_ptr<CQVTPAppointment> pException(CQVTPAppointment::CreateOccurrence(&series, At(2026, 3, 11)));
    ASSERT_TRUE(pOccurrence && pException);
    {
        CQVTPAppointmentPropertyList props;
        pException->StoreProperties(props);
        pException->LoadProperties(props);
    }
    ASSERT_TRUE(pOccurrence->IsRecurring() && !pOccurrence->IsException());
    ASSERT_TRUE(pException->IsRecurring() && pException->IsException());
    const CRect P(20, 12, 330, 34);
    struct
    {
        const char* name;
        CQVTPAppointment* pApp;
        DWORD dwFlags;
        std::vector<int> icons;
    } cases[] = {
        {"occurrence", pOccurrence.get(), 0, {0, 2, 3}},
        {"exception", pException.get(), 0, {1, 2, 3}},
        {"no series mark", pOccurrence.get(), 0x80, {2, 3}},
        {"no images", pOccurrence.get(), 0x40, {0}},
        {"neither", pOccurrence.get(), 0xC0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeWeek(c.dwFlags);
        const CQVTPAppointmentDrawStructEx piece = PaintPiece(c.pApp, P, 3);
        int xText = 0;
        ExpectPicture([&](CDC& dc) {
            const CRect R = Deflated(P, 5, 0);
            dc.FillSolidRect(R, kFill);
            const int w = SampleWidth(), s = SpaceWidth();
            TextIn(dc, CRect(R.left, R.top, R.left + w, R.bottom - 1), c.pApp->GetStartText(), kTimes, kTimeFormat);
            TextIn(dc, CRect(R.left + w + s, R.top, R.left + 2 * w + s, R.bottom - 1), c.pApp->GetFinishText(), kTimes,
                   kTimeFormat);
            xText = R.left + 2 * (w + s);
            int x = xText + 1;
            for (int nImage : c.icons)
            {
                CQVTPPlannerManagerCtrl::DrawImage(&dc, CPoint(x, R.top + (R.Height() - image.cy) / 2), nImage);
                x += image.cx;
            }
            const int left = c.icons.empty() ? xText : x + 1;
            TextIn(dc, CRect(left + 4, R.top, R.right - 1, R.bottom - 1), L"Review", kText, kTextFormat);
        });
        // The text rectangle is settled before the icons.
        EXPECT_EQ(piece.m_rectText, CRect(xText + 1, P.top + 1, P.right - 1, P.bottom - 1));
        EXPECT_FALSE(piece.m_bTruncated);
    }
}

// Images of an all-day piece are centred with the description when both fit; an image that
// does not fit ends the row, and the description is then left out and the piece truncated.
TEST_F(AppointmentLooks, ImagesOfAnAllDayPiece)
{
    CQVTPPlannerManagerCtrl::InitImages();
    ASSERT_GE(CQVTPPlannerManagerCtrl::GetImageCount(), 5);
    const CSize image = CQVTPPlannerManagerCtrl::GetImageSize();
    auto pApp = Coloured(NewAppointment(At(2026, 3, 9), At(2026, 3, 11), L"Trip", TRUE));
    pApp->GetImages().AddTail(2);
    pApp->GetImages().AddTail(3);
    pApp->GetImages().AddTail(4);
    MakeWeek(0);
    const int textWidth = Width(L"Trip");
    struct
    {
        const char* name;
        int nWidth;  // of the piece
        int nShown;  // images drawn
        bool bDescription;
    } cases[] = {
        {"all three and the description", 300, 3, true},
        // R is 40 wide: the third image would leave R.right - x = 7.
        {"room for two images", 46, 2, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CRect P(20, 12, 20 + c.nWidth, 32);
        const CQVTPAppointmentDrawStructEx piece = PaintPiece(pApp.get(), P, 3);
        ExpectPicture([&](CDC& dc) {
            const CRect R = Deflated(P, 3, 0);
            dc.FillSolidRect(R, kFill);
            Outline(dc, R, kBorder);
            const int nIcons = c.nShown * image.cx;
            int x = R.left + 1;
            if (nIcons + textWidth < R.Width())
                x += (R.Width() - nIcons - textWidth) / 2;
            for (int i = 0; i < c.nShown; i++, x += image.cx)
                CQVTPPlannerManagerCtrl::DrawImage(&dc, CPoint(x, R.top + (R.Height() - image.cy) / 2), 2 + i);
            if (c.bDescription)
                TextIn(dc, CRect(x + 1 + 4, R.top, R.right - 1, R.bottom - 1), L"Trip", kText, kTextFormat);
        });
        EXPECT_EQ(piece.m_bTruncated, c.bDescription ? FALSE : TRUE);
    }
}

// The day view's all-day bars show the times of a long appointment as texts (0x8) in columns
// as wide as the widest time of the locale: "10:00 pm" stands whole in en_US, 22:00 in de_DE.
// Below three columns and spaces in the bar there are no times at all.
TEST_F(AppointmentLooks, DayViewBarTimeColumnsHoldTheWidestTime)
{
    MakeView(QVTP_PLANNER_TYPE_DAY, 0x8, CSize(900, 500));
    // No description, so that only the times can cut the bar short.
    auto pApp = Coloured(NewAppointment(At(2026, 3, 10, 22), At(2026, 3, 12, 23, 59), L""));
    ASSERT_TRUE(pApp->IsLongAppointment());
    const bool b24 = CQVTPPlannerView::Is24HourClock() != FALSE;
    const CString strStart = b24 ? L"22:00" : L"10:00 pm", strFinish = b24 ? L"23:59" : L"11:59 pm";
    EXPECT_EQ(pApp->GetStartText(), strStart);
    EXPECT_EQ(pApp->GetFinishText(), strFinish);
    const int w = SampleWidth(), s = SpaceWidth();
    if (!b24)
    {
        EXPECT_GT(w, Width(L"23:59pm")) << "the locale's texts are the wider ones here";
    }
    struct
    {
        const char* name;
        int nBarWidth;  // the bar is the piece less 4 pixels at each side
        bool bTimes;
    } cases[] = {
        {"wide", 300, true},
        {"just wide enough", 3 * (w + s), true},
        {"one pixel short", 3 * (w + s) - 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CRect P(20, 12, 20 + c.nBarWidth + 8, 34);
        const CQVTPAppointmentDrawStructEx piece = PaintPiece(pApp.get(), P, 3);
        const CRect R = Deflated(P, 4, 0);
        std::vector<Mark> marks;
        if (c.bTimes)
        {
            marks.push_back(TimeAt(CRect(R.left + 2, R.top, R.left + 2 + w, R.bottom - 1), strStart));
            marks.push_back(TimeAt(CRect(R.right - 3 - w, R.top, R.right - 3, R.bottom - 1), strFinish));
        }
        ExpectMarks(Deflated(R, 1, 1), marks);
        // Something was drawn in the time colour only when there is room for the columns.
        EXPECT_EQ(TimePixelsOutside(R, {}) > 0, c.bTimes);
        EXPECT_EQ(piece.m_bTruncated, c.bTimes ? FALSE : TRUE);
    }
}
