// The printout base: units and fonts scaled to the printer, the page frame with header and
// footer, the caption format choice, dates that are not valid, the printed appointment parts
// and what the printout leaves behind.
#include "print_fixture.h"

#include "QVTPRecurrence.h"
#include "QVTPRecurrenceRule.h"

using namespace planner_views;

namespace
{
class PlannerPrintBase : public PlannerPrintTest
{
};

// A printout whose days are given rectangles of one width, offering the given formats.
class CFormatProbe : public CQVTPPlannerPrint
{
public:
    CStringArray formats;
    int nDayWidth = 0;
    CStringArray captions;

    void GetCaptionFormats(CStringArray& out) override { out.Copy(formats); }
    void AdjustRects() override
    {
        for (int i = 0; i < CountDays(m_dtFirst, m_dtLast); i++)
            m_arDayRects.Add(CRect(i * nDayWidth, 0, (i + 1) * nDayWidth, 50));
    }
    void OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& strText, BOOL bCentered, BOOL bBottomLine,
                           CBrush* pBrush) override
    {
        captions.Add(strText);
        CQVTPPlannerPrint::OnDrawCaptionText(pDC, rect, strText, bCentered, bBottomLine, pBrush);
    }
    using CQVTPPlannerPrint::OnDrawAppointment;
    using CQVTPPlannerPrint::OnDrawCaption;
};

// An appointment that counts its living objects; a series of it makes its occurrences of
// the same class.
class CCountedAppointment : public CQVTPAppointment
{
    DECLARE_DYNCREATE(CCountedAppointment)
public:
    static int s_nLive;
    CCountedAppointment() { s_nLive++; }
    ~CCountedAppointment() override { s_nLive--; }
};
IMPLEMENT_DYNCREATE(CCountedAppointment, CQVTPAppointment)
int CCountedAppointment::s_nLive = 0;

COleDateTime Invalid()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    return date;
}
} // namespace

TEST_F(PlannerPrintBase, UnitsAndFontFollowThePrinterDensity)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, _T("Tahoma"));
    ctrl.SetFont(&font, FALSE);
    struct
    {
        CSize printer, screen;
        int nUnitX, nUnitY;
        LONG lHeight;  // -12 × printer / screen
    } cases[] = {
        {CSize(600, 600), CSize(96, 96), 6, 6, -75},   // 6.25 rounds down
        {CSize(144, 144), CSize(96, 96), 2, 2, -18},   // 1.5 rounds up
        {CSize(300, 300), CSize(96, 96), 3, 3, -38},   // 3.125; -37.5 rounds away from zero
        {CSize(600, 144), CSize(96, 96), 6, 2, -18},   // each direction on its own
        {CSize(96, 96), CSize(96, 96), 1, 1, -12},
    };
    for (const auto& c : cases)
    {
        SetDensities(c.printer, c.screen);
        CPage page(CSize(200, 200));
        CQVTPPlannerPrint print;
        print.OnBeginPrinting(&page.m_dc, &page.m_info, &ctrl);
        EXPECT_EQ(print.m_nUnitX, c.nUnitX) << c.printer.cx;
        EXPECT_EQ(print.m_nUnitY, c.nUnitY) << c.printer.cy;
        LOGFONT lf = {}, lfBold = {}, lfVertical = {};
        ASSERT_NE(print.m_fontRegular.GetLogFont(&lf), 0);
        EXPECT_EQ(lf.lfHeight, c.lHeight) << c.printer.cy;
        ASSERT_NE(print.m_fontBold.GetLogFont(&lfBold), 0);
        EXPECT_EQ(lfBold.lfWeight, FW_BOLD);
        EXPECT_EQ(lfBold.lfHeight, c.lHeight);
        ASSERT_NE(print.m_fontVertical.GetLogFont(&lfVertical), 0);
        EXPECT_EQ(lfVertical.lfEscapement, 900);
        EXPECT_EQ(lfVertical.lfOrientation, 900);
        EXPECT_EQ(lfVertical.lfWeight, FW_NORMAL);
    }
}

TEST_F(PlannerPrintBase, BeginTakesTheControlsRangeHoursAndTime)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    ctrl.SetDateInterval(At(2026, 3, 9), At(2026, 3, 10));
    ctrl.SetPrintHours(7.9, 18.5);
    Add(At(2026, 3, 9, 9), At(2026, 3, 9, 10));
    Add(At(2026, 3, 12, 9), At(2026, 3, 12, 10));  // outside the range
    CPage page(CSize(400, 400));

    // Without a DC (or print information) nothing is taken.
    CQVTPPlannerPrint idle;
    idle.OnBeginPrinting(NULL, &page.m_info, &ctrl);
    idle.OnBeginPrinting(&page.m_dc, NULL, &ctrl);
    EXPECT_EQ(idle.m_dtFirst.m_dt, 0.0);
    EXPECT_EQ(idle.GetAppointmentCount(), 0);
    EXPECT_EQ(idle.m_nUnitX, 0);

    CQVTPPlannerPrint print;
    print.OnBeginPrinting(&page.m_dc, &page.m_info, &ctrl);
    EXPECT_EQ(Text(print.m_dtFirst), CString(L"2026-03-09 00:00:00"));
    EXPECT_EQ(Text(print.m_dtLast), CString(L"2026-03-10 23:59:59"));
    EXPECT_EQ(print.m_dFirstHour, 7.0);
    EXPECT_EQ(print.m_dLastHour, 18.0);
    ASSERT_EQ(print.GetAppointmentCount(), 1);
    EXPECT_EQ(Text(print.GetAppointment(0)->GetStart()), CString(L"2026-03-09 09:00:00"));
    EXPECT_EQ(Text(print.m_dtPrintTime), Text(Now()));
    EXPECT_EQ(print.m_nPageNumber, 0);
    EXPECT_TRUE(print.m_bLayoutPending);
    // Reading past the list is an error, not a stray pointer.
    EXPECT_THROW(print.GetAppointment(1), CInvalidArgException*);

    // A preview begins printing on a DC that has only its printer handle: taken all the same
    // (else the preview shows a page without dates, appointments or fonts).
    CPreviewDC preview;
    preview.SetAttribDC(page.m_dc.GetSafeHdc());
    ASSERT_EQ(preview.GetSafeHdc(), (HDC)NULL);
    CQVTPPlannerPrint previewed;
    previewed.OnBeginPrinting(&preview, &page.m_info, &ctrl);
    EXPECT_EQ(Text(previewed.m_dtFirst), CString(L"2026-03-09 00:00:00"));
    EXPECT_EQ(previewed.GetAppointmentCount(), 1);
    EXPECT_EQ(previewed.m_nUnitY, 3);
    EXPECT_NE(previewed.m_fontRegular.GetSafeHandle(), (HGDIOBJ)NULL);
}

TEST_F(PlannerPrintBase, PreparingAsksForOnePageWithoutSelection)
{
    CPrintInfo info;
    info.SetMaxPage(9);
    CQVTPPlannerPrint print;
    print.OnPreparePrinting(&info);
    EXPECT_EQ(info.GetMinPage(), 1u);
    EXPECT_EQ(info.GetMaxPage(), 1u);
    EXPECT_EQ(info.m_pPD->m_pd.Flags & (PD_NOSELECTION | PD_NOPAGENUMS), (DWORD)(PD_NOSELECTION | PD_NOPAGENUMS));
    print.OnPreparePrinting(NULL);  // nothing to fill
}

TEST_F(PlannerPrintBase, HeaderAndFooterFrameThePageArea)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, _T("Tahoma"));
    ctrl.SetFont(&font, FALSE);
    struct
    {
        BOOL bHeader, bFooter;
    } cases[] = {{FALSE, FALSE}, {TRUE, FALSE}, {FALSE, TRUE}, {TRUE, TRUE}};
    for (const auto& c : cases)
    {
        CPage page;  // 2480 × 3508, units of 3
        CQVTPPlannerPrint print;
        print.OnBeginPrinting(&page.m_dc, &page.m_info, &ctrl);
        print.SetDrawPageHeader(c.bHeader);
        print.SetDrawPageFooter(c.bFooter);
        print.OnPrint(&page.m_dc, &page.m_info);
        // The text heights of the scaled fonts, read from the system's font engine.
        TEXTMETRIC tmHeader = {}, tmFooter = {};
        LOGFONT lf = {};
        print.m_fontRegular.GetLogFont(&lf);
        CFont footer;
        footer.CreateFontIndirect(&lf);
        lf.lfHeight *= 3;
        lf.lfWeight = FW_BOLD;
        CFont header;
        header.CreateFontIndirect(&lf);
        CFont* pOld = page.m_dc.SelectObject(&header);
        page.m_dc.GetTextMetrics(&tmHeader);
        page.m_dc.SelectObject(&footer);
        page.m_dc.GetTextMetrics(&tmFooter);
        page.m_dc.SelectObject(pOld);

        // Off: one unit (3 pixels) inside the drawing rectangle.
        const int nTop = c.bHeader ? 2 * (tmHeader.tmHeight + 6) + 18 + 3 : 3;
        const int nBottom = c.bFooter ? 3508 - tmFooter.tmHeight - 12 - 18 - 3 : 3505;
        EXPECT_EQ(print.m_rectPage, CRect(3, nTop, 2477, nBottom)) << c.bHeader << c.bFooter;
        EXPECT_EQ(print.m_rectHeader.IsRectEmpty(), !c.bHeader);
        EXPECT_EQ(print.m_rectFooter.IsRectEmpty(), !c.bFooter);
        if (c.bHeader)
        {
            // Grey fill in a black frame.
            EXPECT_EQ(page.Pixel(0, 0), RGB(0, 0, 0));
            EXPECT_EQ(page.Pixel(40, 40), RGB(228, 228, 228));
        }
        else
            EXPECT_EQ(page.Pixel(40, 40), RGB(255, 255, 255));
    }
}

TEST_F(PlannerPrintBase, FooterShowsTheTimeAndThePageNumberOfThePreview)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    CPage page;
    page.m_info.m_bPreview = TRUE;
    page.m_info.m_nCurPage = 1;
    CQVTPPlannerPrint print;
    print.OnBeginPrinting(&page.m_dc, &page.m_info, &ctrl);
    print.SetDrawPageHeader(FALSE);
    print.OnPrint(&page.m_dc, &page.m_info);
    EXPECT_EQ(print.m_nPageNumber, 1);
    const CRect footer = print.m_rectFooter;
    ASSERT_FALSE(footer.IsRectEmpty());
    // The page number in the middle, the print time at the right, nothing at the left.
    EXPECT_GT(page.Ink(CRect(1200, footer.top, 1280, footer.bottom)), 0);
    EXPECT_GT(page.Ink(CRect(2000, footer.top, 2480, footer.bottom)), 0);
    EXPECT_EQ(page.Ink(CRect(0, footer.top, 1000, footer.bottom)), 0);
    page.Save(L"footer_preview");

    // A print time that could not be read: the page number only.
    CPage blank;
    CQVTPPlannerPrint unknown;
    unknown.OnBeginPrinting(&blank.m_dc, &blank.m_info, &ctrl);
    unknown.m_dtPrintTime = Invalid();
    unknown.OnPrint(&blank.m_dc, &blank.m_info);
    EXPECT_GT(blank.Ink(CRect(1200, footer.top, 1280, footer.bottom)), 0);
    EXPECT_EQ(blank.Ink(CRect(1400, footer.top, 2480, footer.bottom)), 0);
}

TEST_F(PlannerPrintBase, CaptionFormatIsTheFirstThatFitsElseTheLast)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    ctrl.SetDateInterval(At(2026, 3, 9), At(2026, 3, 11));
    struct
    {
        int nDayWidth;
        const wchar_t* expected;
    } cases[] = {
        {100000, L"dddd d MMMM yyyy"},
        {1, L"d"},  // nothing fits: the last stays
    };
    for (const auto& c : cases)
    {
        CPage page;
        CFormatProbe print;
        print.formats.Add(_T("dddd d MMMM yyyy"));
        print.formats.Add(_T("d MMM"));
        print.formats.Add(_T("d"));
        print.nDayWidth = c.nDayWidth;
        print.OnBeginPrinting(&page.m_dc, &page.m_info, &ctrl);
        print.OnPrint(&page.m_dc, &page.m_info);
        EXPECT_EQ(print.GetCaptionFormat(), CString(c.expected)) << c.nDayWidth;
    }
    // A width between: "d MMM" of the three days ("9 Mar" .. "11 Mar" in English) fits where
    // the long one does not; measured with the bold font the layout selects.
    CPage page;
    CFormatProbe probe;
    probe.OnBeginPrinting(&page.m_dc, &page.m_info, &ctrl);
    CFont* pOld = page.m_dc.SelectObject(&probe.m_fontBold);
    int nMiddle = 0;
    for (int d = 9; d <= 11; d++)
        nMiddle = std::max(nMiddle, (int)page.m_dc.GetTextExtent(CQVTPPlannerPrint::FormatDate(At(2026, 3, d), _T("d MMM"))).cx);
    page.m_dc.SelectObject(pOld);
    CFormatProbe print;
    print.formats.Add(_T("dddd d MMMM yyyy"));
    print.formats.Add(_T("d MMM"));
    print.formats.Add(_T("d"));
    print.nDayWidth = nMiddle;
    print.OnBeginPrinting(&page.m_dc, &page.m_info, &ctrl);
    print.OnPrint(&page.m_dc, &page.m_info);
    EXPECT_EQ(print.GetCaptionFormat(), CString(L"d MMM"));
}

TEST_F(PlannerPrintBase, DatesThatAreNotValidPrintNoText)
{
    EXPECT_EQ(CQVTPPlannerPrint::FormatDate(At(2026, 3, 11), _T("yyyy'-'MM'-'dd")), CString(L"2026-03-11"));
    EXPECT_EQ(CQVTPPlannerPrint::FormatDate(Invalid(), _T("yyyy'-'MM'-'dd")), CString());
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    EXPECT_EQ(CQVTPPlannerPrint::FormatDate(null, NULL, DATE_SHORTDATE), CString());
    EXPECT_EQ(CQVTPPlannerPrint::FormatTimeOfDay(Invalid()), CString());

    // A caption of such a date: the cell is filled, its text is empty.
    CQVTPPlannerManagerCtrl& ctrl = Make();
    CPage page(CSize(300, 100));
    CFormatProbe print;
    print.OnBeginPrinting(&page.m_dc, &page.m_info, &ctrl);
    print.m_strCaptionFormat = _T("d MMM");
    print.OnDrawCaption(&page.m_dc, CRect(0, 0, 300, 40), Invalid(), TRUE, FALSE, &print.m_brushCaption);
    print.OnDrawCaption(&page.m_dc, CRect(0, 50, 300, 90), At(2026, 3, 11), TRUE, FALSE, &print.m_brushCaption);
    ASSERT_EQ(print.captions.GetSize(), 2);
    EXPECT_EQ(print.captions[0], CString());
    EXPECT_FALSE(print.captions[1].IsEmpty());
    int nDark = 0;
    for (int x = 0; x < 300; x++)
        for (int y = 0; y < 40; y++)
            nDark += page.Pixel(x, y) != RGB(228, 228, 228) ? 1 : 0;
    EXPECT_EQ(nDark, 0);
    int nText = 0;
    for (int x = 0; x < 300; x++)
        for (int y = 50; y < 90; y++)
            nText += page.Pixel(x, y) != RGB(228, 228, 228) ? 1 : 0;
    EXPECT_GT(nText, 0);
}

TEST_F(PlannerPrintBase, PiecesOfAppointmentParts)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    CPage page(CSize(1200, 200));
    SetDensities(CSize(96, 96), CSize(96, 96));  // units of 1
    CFormatProbe print;
    print.OnBeginPrinting(&page.m_dc, &page.m_info, &ctrl);
    CFont* pOld = page.m_dc.SelectObject(&print.m_fontRegular);
    const CString strSample = COleDateTime(2005, 1, 1, 23, 59, 0)
                                  .Format(CQVTPPlannerView::Is24HourClock() ? _T("%H:%M") : _T("%H:%M%p"));
    const int t = page.m_dc.GetTextExtent(strSample).cx;
    const int s = page.m_dc.GetTextExtent(_T(" ")).cx;

    // 10:00 to 10:00: the start box has ink, the finish box none.
    std::unique_ptr<CQVTPAppointment> pSame(NewAppointment(At(2026, 3, 11, 10), At(2026, 3, 11, 10), _T("")));
    CQVTPAppointmentDrawStruct ds;
    ds.m_rect = CRect(0, 0, 1200, 40);
    ds.m_nBorder = 3;
    ds.m_bVisible = TRUE;
    print.OnDrawAppointment(&page.m_dc, pSame.get(), &ds);
    EXPECT_GT(page.Ink(CRect(5, 0, 5 + t, 40)), 0);
    EXPECT_EQ(page.Ink(CRect(5 + t + s, 0, 5 + 2 * t + s, 40)), 0);

    // 22:00 to 02:00: midnight ends the first part and starts the second.
    std::unique_ptr<CQVTPAppointment> pNight(NewAppointment(At(2026, 3, 11, 22), At(2026, 3, 12, 2), _T("")));
    CString strMidnight;
    CQVTPAppointment::FormatTime(strMidnight, At(2026, 3, 12), TIME_NOSECONDS, FALSE);
    struct
    {
        int nBorder;
        CString left, right;
    } parts[] = {{1, pNight->GetStartText(), strMidnight}, {2, strMidnight, pNight->GetFinishText()}};
    for (const auto& part : parts)
    {
        CPage drawn(CSize(1200, 50)), expected(CSize(1200, 50));
        drawn.m_dc.SelectObject(&print.m_fontRegular);
        expected.m_dc.SelectObject(&print.m_fontRegular);
        ds.m_nBorder = part.nBorder;
        print.OnDrawAppointment(&drawn.m_dc, pNight.get(), &ds);
        CRect box(5, 1, 5 + t, 40);
        expected.m_dc.DrawText(part.left, box, DT_RIGHT | DT_NOPREFIX);
        box.OffsetRect(t + s, 0);
        expected.m_dc.DrawText(part.right, box, DT_RIGHT | DT_NOPREFIX);
        BOOL bSame = TRUE;
        for (int y = 0; y < 40 && bSame; y++)
            for (int x = 0; x < 5 + 2 * t + s && bSame; x++)
                bSame = drawn.Pixel(x, y) == expected.Pixel(x, y);
        EXPECT_TRUE(bSame) << part.nBorder << " " << (LPCSTR)CStringA(part.left) << " " << (LPCSTR)CStringA(part.right);
    }

    // An all-day banner over three days: left edge on the first part, right on the last.
    std::unique_ptr<CQVTPAppointment> pAllDay(NewAppointment(At(2026, 3, 9), At(2026, 3, 11), _T(""), TRUE));
    struct
    {
        int nBorder;
        BOOL bLeft, bRight;
    } banners[] = {{1, TRUE, FALSE}, {0, FALSE, FALSE}, {2, FALSE, TRUE}, {3, TRUE, TRUE}};
    for (const auto& b : banners)
    {
        CPage banner(CSize(200, 40));
        CQVTPAppointmentDrawStruct part;
        part.m_rect = CRect(0, 0, 200, 20);
        part.m_nBorder = b.nBorder;
        part.m_bVisible = TRUE;
        print.OnDrawAppointment(&banner.m_dc, pAllDay.get(), &part);
        // Less 3 units on each side: edges at x = 3 and x = 196; lines at y = 0 and y = 19.
        EXPECT_EQ(banner.Pixel(100, 0), RGB(0, 0, 0)) << b.nBorder;
        EXPECT_EQ(banner.Pixel(100, 19), RGB(0, 0, 0)) << b.nBorder;
        EXPECT_EQ(banner.Pixel(3, 10) == RGB(0, 0, 0), b.bLeft) << b.nBorder;
        EXPECT_EQ(banner.Pixel(196, 10) == RGB(0, 0, 0), b.bRight) << b.nBorder;
        EXPECT_EQ(banner.Pixel(1, 10), RGB(255, 255, 255)) << b.nBorder;
    }
    page.m_dc.SelectObject(pOld);
}

TEST_F(PlannerPrintBase, EndingDeletesClonesAndResetsOnlyPrintedParts)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    ctrl.SetDateInterval(At(2026, 3, 11), At(2026, 3, 11));
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10));
    const CRect rectScreen = pApp->GetDrawRect(At(2026, 3, 11));
    ASSERT_FALSE(rectScreen.IsRectEmpty());
    CPage page;
    CQVTPPlannerPrint* pPrint = PrintFirstPage(page, RUNTIME_CLASS(CQVTPPlannerPrint));
    ASSERT_NE(pPrint, (CQVTPPlannerPrint*)NULL);
    ASSERT_EQ(pPrint->GetAppointmentCount(), 1);
    pApp->SetPrintRect(CRect(10, 10, 100, 40), CQVTPPlannerView::ZeroDate());
    ctrl.OnEndPrinting(&page.m_dc, &page.m_info);
    EXPECT_EQ(ctrl.GetPrintout(), (CQVTPPlannerPrint*)NULL);
    EXPECT_TRUE(pApp->GetPrintRect(CQVTPPlannerView::ZeroDate()).IsRectEmpty());
    EXPECT_EQ(pApp->GetDrawRect(At(2026, 3, 11)), rectScreen);
}

// A daily series printed on a week page gives the printout one copy of it for each of the
// seven days; ending the printing deletes them, and printing the page again (as a preview
// does) replaces them rather than adding more.
TEST_F(PlannerPrintBase, OccurrenceCopiesAreDeletedAfterPrinting)
{
    CQVTPPlannerManagerCtrl& ctrl = Make();
    ctrl.SetNotifyParent(FALSE);
    {
        CQVTPRecurrenceRuleDaily rule;
        rule.SetStartDate(At(2026, 3, 1));
        rule.SetStartTime(COleDateTimeSpan(0, 9, 0, 0));
        rule.SetFinishTime(COleDateTimeSpan(0, 10, 0, 0));
        auto* pSeries = new CCountedAppointment;
        pSeries->SetDescription(_T("Daily"));
        auto* pRecurrence = new CQVTPRecurrence;
        pRecurrence->SetRule(&rule);
        pSeries->SetRecurrence(pRecurrence);
        ASSERT_TRUE(ctrl.AddAppointment(pSeries, FALSE, FALSE));
    }
    ctrl.SetType(QVTP_PLANNER_TYPE_WEEK, FALSE);
    ctrl.SetDate(At(2026, 3, 11));
    // The series and the week view's own seven occurrences.
    ASSERT_EQ(ctrl.GetQueryAppointmentsCount(), 7);
    const int nShown = CCountedAppointment::s_nLive;
    ASSERT_EQ(nShown, 1 + 7);

    CPage page;
    CQVTPPlannerPrint* pPrint = PrintFirstPage(page);
    ASSERT_NE(pPrint, (CQVTPPlannerPrint*)NULL);
    ASSERT_EQ(pPrint->GetAppointmentCount(), 7);
    EXPECT_EQ(CCountedAppointment::s_nLive, nShown + 7);
    ctrl.OnBeginPrinting(&page.m_dc, &page.m_info);
    ctrl.OnPrint(&page.m_dc, &page.m_info);
    EXPECT_EQ(CCountedAppointment::s_nLive, nShown + 7) << "printed again: the copies replaced";
    ctrl.OnEndPrinting(&page.m_dc, &page.m_info);
    EXPECT_EQ(ctrl.GetPrintout(), (CQVTPPlannerPrint*)NULL);
    EXPECT_EQ(CCountedAppointment::s_nLive, nShown);
    EXPECT_EQ(ctrl.GetQueryAppointmentsCount(), 7) << "the view keeps its own";
}

TEST_F(PlannerPrintBase, MultiResourceViewPrintsNothing)
{
    CQVTPPlannerManagerCtrl& ctrl = Make(nullptr, CSize(600, 500), RUNTIME_CLASS(CQVTPAppointmentMultiStorage));
    ctrl.SetType(QVTP_PLANNER_TYPE_MULTI, FALSE);
    ASSERT_EQ(ctrl.GetType(), QVTP_PLANNER_TYPE_MULTI);
    CPage page;
    EXPECT_EQ(PrintFirstPage(page), (CQVTPPlannerPrint*)NULL);
    EXPECT_EQ(page.Ink(CRect(0, 0, 2480, 3508)), 0);
    ctrl.OnEndPrinting(&page.m_dc, &page.m_info);
}
