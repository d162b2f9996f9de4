// Printouts of the planner control: one page of what the current view shows. The base takes
// the control's dates, appointments and font, lays out header, footer and the area between,
// and draws captions and single appointments; the day, week, month and two-day printouts
// lay out and draw their own kind of page.
#ifndef VORNA_TOOLKIT_QVTPPLANNERPRINT_H
#define VORNA_TOOLKIT_QVTPPLANNERPRINT_H

#include <afxwin.h>
#include <afxcoll.h>
#include <afxdisp.h>

#include <functional>

class CQVTPAppointment;
class CQVTPAppointmentDrawStruct;
class CQVTPPlannerManagerCtrl;
struct CPrintInfo;

class CQVTPPlannerPrint : public CObject
{
    DECLARE_DYNCREATE(CQVTPPlannerPrint)
public:
    CQVTPPlannerPrint();
    ~CQVTPPlannerPrint() override;
    CQVTPPlannerPrint(const CQVTPPlannerPrint&) = delete;
    CQVTPPlannerPrint& operator=(const CQVTPPlannerPrint&) = delete;

    virtual void SetWeekendInOneColumn(BOOL /*bSet*/) {}
    virtual BOOL IsWeekendInOneColumn() const { return FALSE; }
    virtual void SetLayoutOption(int /*nOption*/) {}
    virtual int GetLayoutOption() const { return 1; }
    // One page: the dialog offers neither a selection nor page numbers.
    virtual void OnPreparePrinting(CPrintInfo* pInfo);
    // Takes the control's dates, hours, draw flags, appointments and font (scaled to the
    // printer); nothing without the control's window, the print information or the DC.
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CQVTPPlannerManagerCtrl* pPlanner);
    // Lays out on the first call only, then draws header and footer.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void SetDrawPageHeader(BOOL bDraw) { m_bDrawPageHeader = bDraw; }
    // The text the base header shows ("\r" starts a line); none here.
    virtual CString GetPageHeaderText() const { return CString(); }
    virtual void SetDrawPageFooter(BOOL bDraw) { m_bDrawPageFooter = bDraw; }

protected:
    virtual void CalculateDates(const COleDateTime& /*date*/) {}
    // Day caption formats, longest first.
    virtual void GetCaptionFormats(CStringArray& /*formats*/) {}
    virtual void PrepareLayout(CDC* pDC, CPrintInfo* pInfo);
    virtual void AdjustLayout(CDC* /*pDC*/, const CRect& /*rectArea*/) {}
    virtual void AdjustRects() {}
    virtual void AdjustAppointments() {}
    virtual void CalcPageHeaderRect(CDC* pDC);
    virtual void CalcPageFooterRect(CDC* pDC);
    // The first format with which every printed day fits its rectangle; the last when none.
    virtual void AdjustCaptionFormat(CDC* pDC);
    virtual void CheckVisibleAppointments(const COleDateTime& date, const CRect& rectClip, BOOL bWholeOnly);
    virtual void OnDrawPageHeader(CDC* pDC);
    virtual void OnDrawPageFooter(CDC* pDC);
    virtual void OnDrawClient(CDC* /*pDC*/) {}
    // Every visible printed part (the zero date: of every appointment of the list).
    virtual void OnDrawAppointments(CDC* pDC, const CRect& rectClip, const COleDateTime& date);
    virtual void OnFillCaptionBackground(CDC* pDC, const CRect& rect, int nColumnWidth);
    virtual void OnDrawCaption(CDC* pDC, const CRect& rect, const COleDateTime& date, BOOL bCentered,
                               BOOL bBottomLine, CBrush* pBrush);
    virtual void OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& strText, BOOL bCentered,
                                   BOOL bBottomLine, CBrush* pBrush);
    virtual void OnDrawAppointment(CDC* pDC, CQVTPAppointment* pApp, CQVTPAppointmentDrawStruct* pDS);

public:
    // ---- helpers of the printouts ----------------------------------------------------------
    // The date through GetDateFormat (user locale); empty for a date that is not valid.
    static CString FormatDate(const COleDateTime& date, LPCTSTR lpszFormat, DWORD dwFlags = 0);
    // The time through GetTimeFormat (user locale, no seconds); empty when not valid.
    static CString FormatTimeOfDay(const COleDateTime& date);
    // Days from the range start to its end, rounded away from zero by half a second, plus one.
    static int CountDays(const COleDateTime& start, const COleDateTime& end);
    // A long appointment: all-day, or one day or longer.
    static BOOL IsLong(const CQVTPAppointment* pApp);

    // The pixel densities (LOGPIXELSX, LOGPIXELSY) of the printer's DC and of the screen:
    // one reader, which tests replace (a memory DC reports the screen's). NULL restores it.
    typedef std::function<void(CDC* pPrinterDC, CSize& printer, CSize& screen)> DensityReader;
    static void SetDensityReader(DensityReader reader);
    static void ReadDensities(CDC* pPrinterDC, CSize& printer, CSize& screen);

    INT_PTR GetAppointmentCount() const { return m_arAppointments.GetSize(); }
    CQVTPAppointment* GetAppointment(INT_PTR i) const;
    INT_PTR GetDayRectCount() const { return m_arDayRects.GetSize(); }
    const CRect& GetDayRect(INT_PTR i) const;
    const CString& GetCaptionFormat() const { return m_strCaptionFormat; }

    // ---- fields (read by the derived printouts and the tests) -----------------------------
    CArray<CQVTPAppointment*, CQVTPAppointment*> m_arAppointments;
    CRect m_rectPage;
    int m_nRowHeight;
    COleDateTime m_dtCurrent;
    COleDateTime m_dtFirst, m_dtLast;
    CArray<CRect, const CRect&> m_arDayRects;
    CBrush m_brushWhite;
    CBrush m_brushCaption;
    CBrush m_brushDarkCaption;
    CPen m_penOutline;
    COLORREF m_clrOutline;
    COLORREF m_clrText;
    int m_nUnitX, m_nUnitY;
    CRect m_rectHeader, m_rectFooter;
    BOOL m_bDrawPageHeader, m_bDrawPageFooter;
    CFont m_fontRegular, m_fontBold, m_fontVertical, m_fontHeader, m_fontFooter;
    COleDateTime m_dtPrintTime;
    int m_nPageNumber;
    CString m_strCaptionFormat;
    BOOL m_bLayoutPending;
    DWORD m_dwDrawFlags;
    double m_dFirstHour, m_dLastHour;
};

// One day as a page: the date in the header, a time scale, a band of long appointments and
// a grid of time rows with the timed ones side by side where they overlap. The layout also
// serves a range of several days (a column each, a caption row above), which a derived
// printout gets by replacing CalculateDates.
class CQVTPPlannerPrintDay : public CQVTPPlannerPrint
{
    DECLARE_DYNCREATE(CQVTPPlannerPrintDay)
public:
    CQVTPPlannerPrintDay();
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    int GetDayCount() const { return CountDays(m_dtFirst, m_dtLast); }
    int GetHourCount() const { return (int)m_dLastHour - (int)m_dFirstHour + 1; }
    // Minutes per time row (one hour unless a derived printout sets the time-scale type).
    int GetStep() const;
    int GetFirstRow() const { return (int)m_dFirstHour * 60 / GetStep(); }
    int GetRowCount() const { return GetHourCount() * 60 / GetStep(); }
    void AdjustAppointments() override;

protected:
    // The date of the current view, all of it.
    void CalculateDates(const COleDateTime& date) override;
    void GetCaptionFormats(CStringArray& formats) override;
    void AdjustLayout(CDC* pDC, const CRect& rectArea) override;
    void AdjustRects() override;
    // Long appointments are checked against the band.
    void CheckVisibleAppointments(const COleDateTime& date, const CRect& rectClip, BOOL bWholeOnly) override;
    // The date on the first line, the weekday below in a smaller, normal-weight font.
    void OnDrawPageHeader(CDC* pDC) override;
    void OnDrawClient(CDC* pDC) override;
    void OnDrawAppointment(CDC* pDC, CQVTPAppointment* pApp, CQVTPAppointmentDrawStruct* pDS) override;
    virtual void OnDrawCaptions(CDC* pDC, const CRect& rectCaptions);
    virtual void OnDrawAllDayBand(CDC* pDC, const CRect& rectBand);
    virtual void OnDrawTimeScale(CDC* pDC, const CRect& rectScale);
    virtual void OnDrawDurationBars(CDC* pDC);

public:
    CRect m_rectTimeScale;
    int m_nCaptionHeight;
    int m_nBandHeight;
    int m_nTimeScaleType;
};

// The week of the current date as six boxes in two columns of three, Saturday and Sunday
// sharing one; a caption and one row per appointment in each.
class CQVTPPlannerPrintWeek : public CQVTPPlannerPrint
{
    DECLARE_DYNCREATE(CQVTPPlannerPrintWeek)
public:
    CQVTPPlannerPrintWeek() : m_nLayoutOption(1) {}
    void SetLayoutOption(int nOption) override { m_nLayoutOption = nOption; }
    int GetLayoutOption() const override { return m_nLayoutOption; }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void AdjustAppointments() override;

protected:
    // The week holding the date, never starting on a Sunday (the weekend stays together).
    void CalculateDates(const COleDateTime& date) override;
    void GetCaptionFormats(CStringArray& formats) override;

public:
    // First and last day, on two lines.
    CString GetPageHeaderText() const override;

protected:
    void AdjustRects() override;
    void OnDrawClient(CDC* pDC) override;

public:
    int m_nLayoutOption;
};

// The month view's weeks: weekday names, optional week labels at the left, and a cell per
// day with its date and a row per appointment; long appointments keep their row along a
// week row. Saturday and Sunday may share a column.
class CQVTPPlannerPrintMonth : public CQVTPPlannerPrint
{
    DECLARE_DYNCREATE(CQVTPPlannerPrintMonth)
public:
    CQVTPPlannerPrintMonth();
    void SetWeekendInOneColumn(BOOL bSet) override { m_bWeekendInOneColumn = bSet; }
    BOOL IsWeekendInOneColumn() const override { return m_bWeekendInOneColumn; }
    void SetLayoutOption(int nOption) override { m_nLayoutOption = nOption; }
    int GetLayoutOption() const override { return m_nLayoutOption; }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    // The months the page shows ("\r" between two).
    CString GetPageHeaderText() const override;
    // The latest date on or before the date with weekday w (1 = Sunday); Monday for Sunday
    // when the weekend shares a column.
    COleDateTime GetWeekStart(const COleDateTime& date, int w) const;
    // The date text of a day cell (month names where wanted and where they fit).
    CString GetCellText(CDC* pDC, const COleDateTime& date, BOOL bWantMonth, int nWidth) const;

protected:
    // The view's range when it holds two weeks or more, else five weeks from the first of
    // the month.
    void CalculateDates(const COleDateTime& date) override;
    void GetCaptionFormats(CStringArray& formats) override;
    void AdjustLayout(CDC* pDC, const CRect& rectArea) override;
    void AdjustRects() override;
    void AdjustAppointments() override;
    void OnDrawClient(CDC* pDC) override;
    virtual void OnDrawCaptions(CDC* pDC, const CRect& rectCaptions);
    virtual void OnDrawWeekCaptions(CDC* pDC, const CRect& rectWeeks);

public:
    int m_nCaptionRowHeight;
    int m_nWeekColumnWidth;
    int m_nLayoutOption;
    BOOL m_bWeekendInOneColumn;
};

// A day printout of the current date on the left half of the page and the week printout
// of its week on the right, under one page footer.
class CQVTPPlannerPrintDual : public CQVTPPlannerPrint
{
    DECLARE_DYNCREATE(CQVTPPlannerPrintDual)
public:
    CQVTPPlannerPrintDual();
    ~CQVTPPlannerPrintDual() override;
    void SetLayoutOption(int nOption) override;
    int GetLayoutOption() const override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CQVTPPlannerManagerCtrl* pPlanner) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void SetDrawPageHeader(BOOL bDraw) override;
    CQVTPPlannerPrintDay* GetDayPrint() const { return m_pDay; }
    CQVTPPlannerPrintWeek* GetWeekPrint() const { return m_pWeek; }

protected:
    // No header of its own: the halves have theirs.
    void CalcPageHeaderRect(CDC* pDC) override;

    CQVTPPlannerPrintDay* m_pDay;
    CQVTPPlannerPrintWeek* m_pWeek;
};

#endif  // VORNA_TOOLKIT_QVTPPLANNERPRINT_H
