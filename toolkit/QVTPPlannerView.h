// The planner's views: the base every view stands on (dates shown, time selection, day
// rectangles, up/down icons, fonts, hit testing, mouse tracking and the in-place edit timer),
// the day view with its work-week and multi-resource forms, the week and the month view.
#ifndef VORNA_TOOLKIT_QVTPPLANNERVIEW_H
#define VORNA_TOOLKIT_QVTPPLANNERVIEW_H

#include <afxwin.h>
#include <afxdisp.h>
#include <afxcoll.h>

#include <vector>

#include "QVTPAppointmentProperty.h"

class CQVTPPlannerManagerCtrl;
class CQVTPAppointment;
class CQVTPAppointmentDrawStruct;
class CQVTPAppointmentStorage;
class COleDataObject;

typedef CArray<CQVTPAppointment*, CQVTPAppointment*> CQVTPPlannerAppointmentArray;
typedef CList<CQVTPAppointment*, CQVTPAppointment*> CQVTPPlannerAppointmentList;

enum PlannerHitTest
{
    HitNowhere = 0,
    HitTimeBar = 1,
    HitWeekBar = 2,
    HitHeader = 3,
    HitAllDayArea = 4,
    HitResourceCaption = 5,
    HitClientArea = 6,
    HitDayCaption = 7,
    HitWeekCaption = 8,
    HitUpIcon = 9,
    HitDownIcon = 10,
    HitAppointment = 11,
    HitAppointmentMove = 12,
    HitAppointmentTop = 13,
    HitAppointmentBottom = 14,
    HitAppointmentLeft = 15,
    HitAppointmentRight = 16,
};

// The colours a hosting manager view may give a range of time slots.
struct QVTP_PLANNER_TIMESLOT_COLORS
{
    class CQVTPPlannerView* pView;
    COLORREF clrWorking;
    COLORREF clrNonWorking;
};

class CQVTPPlannerView : public CObject
{
    DECLARE_DYNAMIC(CQVTPPlannerView)
public:
    enum { IdEditTimer = 2005 };
    static const double kHalfSecond;
    static const double kOneSecond;

    explicit CQVTPPlannerView(CQVTPPlannerManagerCtrl* pPlanner = NULL);
    ~CQVTPPlannerView() override;
    CQVTPPlannerView(const CQVTPPlannerView&) = delete;
    CQVTPPlannerView& operator=(const CQVTPPlannerView&) = delete;

    // ---- kinds, from the run-time class ---------------------------------------------------
    BOOL IsMonthView() const;
    // Day-like views: a time scale and one column per day (work week and multi-resource too).
    BOOL IsDayView() const;
    BOOL IsMultiResourceView() const;
    CQVTPPlannerManagerCtrl* GetPlanner() const { return m_pPlanner; }
    CRect GetRect() const { return m_rectView; }

    // ---- virtual operations -----------------------------------------------------------------
    virtual int GetResourceId() const { return 0; }
    virtual BOOL SetResourceId(int /*nId*/, BOOL /*bRedraw*/, BOOL /*bNotify*/) { return FALSE; }
    virtual int UpdateResources() { return 0; }
    virtual COleDateTime GetRangeStart(const COleDateTime& date) = 0;
    virtual BOOL IsDateInSelection(const COleDateTime& date) const;
    virtual void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw = TRUE);
    virtual COleDateTime GetDateFromPoint(const CPoint& point) const;
    virtual int GetWeekFromPoint(const CPoint& /*point*/) const { return -1; }
    virtual int GetCurrentResourceId(const CPoint& point) const;
    virtual CQVTPAppointment* GetAppointmentFromPoint(const CPoint& point) const;
    virtual CRect GetRectFromDate(const COleDateTime& date) const;
    virtual void EnsureDateVisible(const COleDateTime& date);
    virtual void SetDateInterval(const COleDateTime& /*first*/, const COleDateTime& /*last*/) {}
    virtual void SetWeekendInOneColumn(BOOL /*b*/) {}
    virtual BOOL IsWeekendInOneColumn() const { return FALSE; }
    virtual void SetShowFinishTime(BOOL /*b*/) {}
    virtual BOOL IsShowFinishTime() const { return FALSE; }
    virtual void SetTimeAsClockIcons(BOOL /*b*/) {}
    virtual BOOL IsTimeAsClockIcons() const { return FALSE; }
    virtual BOOL HasTimeScale() const { return FALSE; }
    virtual void QueryAppointments();
    virtual int GetTimeSlotColors(int nResourceId, const COleDateTime& start, const COleDateTime& end,
                                  QVTP_PLANNER_TIMESLOT_COLORS& colors);
    virtual void GetCaptionFormats(CStringArray& arFormats) = 0;
    virtual void AdjustLayout(BOOL bRedraw = TRUE);
    virtual void AdjustScrollSizes(CDC* pDC, const CRect& rectClient) = 0;
    virtual void AdjustCaptions() = 0;
    virtual void AdjustAppointments() = 0;
    virtual void AdjustCaptionFormat(CDC* pDC);
    virtual void UpdateScrollBars();
    virtual int HitTest(const CPoint& point) const;
    virtual int HitTestArea(const CPoint& point) const;
    virtual int HitTestAppointment(const CPoint& point) const;
    virtual DWORD HitTestDrag(DWORD dwKeyState, const CPoint& point) const;
    virtual DWORD GetDropEffect(DWORD dwKeyState, const CPoint& point) const;
    virtual void UpdateVisibleAppointments(const COleDateTime& date, const CRect& rectClip, BOOL bFull);
    virtual void ClearUpDownRects();
    virtual void AdjustUpDownIcons(BOOL bAny = TRUE);
    virtual void OnDrawClient(CDC* pDC, const CRect& rect) = 0;
    virtual void OnDrawGrid(CDC* pDC, const CRect& rect) = 0;
    virtual BYTE DrawAppointments(CDC* pDC, const CRect& rectCell, const COleDateTime& date);
    virtual void DrawUpDownIcons(CDC* pDC);
    virtual void DrawCaption(CDC* pDC, const CRect& rect, int nColumnWidth);
    virtual void DrawDayCaption(CDC* pDC, const CRect& rect, const CString& strText, COLORREF clrText, int nAlign,
                                BOOL bHighlight);
    virtual void DrawCaptionText(CDC* pDC, const CRect& rect, const COleDateTime& date, COLORREF clrText,
                                 int nAlign, BOOL bHighlight);
    virtual void DrawAppointment(CDC* pDC, CQVTPAppointment* pApp, CQVTPAppointmentDrawStruct* pDS);
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    virtual BOOL OnMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual BOOL OnLButtonDown(UINT nFlags, CPoint point);
    virtual BOOL OnLButtonUp(UINT nFlags, CPoint point);
    virtual BOOL OnRButtonDown(UINT nFlags, CPoint point);
    virtual BOOL OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL OnTimer(UINT_PTR nIDEvent);
    virtual BOOL OnScrollCommand(int nScrollCode, int nPos, BOOL bDoScroll);
    virtual CRect GetViewRect() const { return m_rectView; }
    virtual DWORD OnDragScroll(DWORD /*dwKeyState*/, CPoint /*point*/) { return 0; }
    // Feedback while appointments are dragged over the view: the drop effect; the copies to
    // show are in the drag list and m_nDragFeedbackChanged says what the control refreshes.
    virtual DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual CFont* SetFont(CFont* pFont);
    virtual void OnActivate(CQVTPPlannerManagerCtrl* pPlanner, const CQVTPPlannerView* pOldView);
    virtual void OnDeactivate(CQVTPPlannerManagerCtrl* pPlanner);
    virtual BOOL CanStartDrag(const CPoint& point) const;
    virtual BOOL CanResize(int nHit) const;
    virtual COleDateTimeSpan GetTimeDelta() const { return COleDateTimeSpan(1, 0, 0, 0); }
    virtual void StartTracking(const CPoint& point);
    virtual void StopTracking();
    virtual void CancelResize();
    virtual BOOL IsDragPositionUnchanged() const;
    virtual void EditAppointment(CQVTPAppointment* pApp);
    virtual void StopEditing();
    virtual COLORREF GetHourLineColor(BOOL bWorking, BOOL bHour);
    virtual COLORREF FillBackground(CDC* pDC, const CRect& rect, BOOL bWorking);
    virtual COLORREF FillCaption(CDC* pDC, const CRect& rect, BOOL bToday, BOOL bSelected, BOOL bValue);
    virtual void AddUpDownRect(BYTE /*nBits*/, const CRect& /*rectCell*/) {}
    virtual void AddToolTips() {}
    virtual CString GetToolTipText(const CPoint& point) const;
    virtual BOOL EnsureAppointmentVisible(CQVTPAppointment* /*pApp*/, BOOL /*bPartialOK*/) { return FALSE; }
    virtual BOOL HasHeaderScrollBar() const { return FALSE; }
    virtual CString GetViewName() const { return CString(); }
    virtual CString GetSelectionText() const;
    virtual CString GetExtraCaption() const { return CString(); }

    // ---- plain operations ---------------------------------------------------------------------
    int GetDayCount() const;
    static void FormatDate(const COleDateTime& date, CString& strOut, LPCTSTR lpszPicture);
    void AddToolTipRect(const CRect& rect);
    void UpdateToolTips();
    void ClearSelection(BOOL bRedraw);
    void SelectAppointment(CQVTPAppointment* pApp, BOOL bSelect, BOOL bRedraw);
    void ClearDragAppointments();
    CQVTPPlannerAppointmentArray& GetAppointments() const;
    const CQVTPPlannerAppointmentList& GetSelectedAppointments() const;
    BOOL IsReadOnly() const;
    BOOL IsTracking() const;
    BOOL IsDragDrop() const;
    DWORD GetCurrentDropEffect() const;
    CSize GetClockIconSize() const;
    void DrawClockIcon(CDC* pDC, const CPoint& point, const COleDateTime& time) const;
    CFont* GetFont(BOOL bBold = FALSE);
    CFont* GetVerticalFont();
    CFont* SelectFont(CDC* pDC, BOOL bBold = FALSE);
    void ScreenToClient(CPoint& point) const;
    DWORD GetDrawFlags() const;
    BOOL IsActive() const { return m_bActive; }
    void StartEditTimer();
    void StopEditTimer();

    // The dates shown and the time selection.
    const COleDateTime& GetDate() const { return m_dtCurrent; }
    void SetDate(const COleDateTime& date) { m_dtCurrent = date; }
    const COleDateTime& GetDateStart() const { return m_dtFirst; }
    const COleDateTime& GetDateEnd() const { return m_dtLast; }
    const COleDateTime& GetSelectionStart() const { return m_dtSelStart; }
    const COleDateTime& GetSelectionEnd() const { return m_dtSelEnd; }
    int GetRowHeight() const { return m_nRowHeight; }
    const CArray<CRect, const CRect&>& GetDayRects() const { return m_arDayRects; }
    const CArray<CRect, const CRect&>& GetUpRects() const { return m_arUpRects; }
    const CArray<CRect, const CRect&>& GetDownRects() const { return m_arDownRects; }
    const CString& GetCaptionFormat() const { return m_strCaptionFormat; }
    const CQVTPPlannerAppointmentArray& GetDragAppointments() const { return m_arDragAppointments; }

    // ---- utilities -----------------------------------------------------------------------------
    // Nearest integer, halves upward (the graphics layer's GDI back end rounds with it).
    static int RoundHalfUp(double x);
    static void FormatDateTimeRange(CString& strOut, const COleDateTime& start, const COleDateTime& finish);
    static CString GetDateSeparator();
    static CString GetTimeSeparator();
    static CString GetTimeMarker(BOOL bAM);
    static BOOL IsDayFirst();
    static BOOL IsDayLeadingZero();
    static BOOL Is24HourClock();
    static COleDateTime GetWeekStart(const COleDateTime& date, int nFirstDay);
    static int GetTimeDeltaMinutes(int nIndex);
    static BOOL IsSameDay(const COleDateTime& a, const COleDateTime& b);
    static BOOL IsAppointmentOnDate(const CQVTPAppointment* pApp, const COleDateTime& date);
    // The valid date of value 0: "no date".
    static BOOL IsZeroDate(const COleDateTime& date);
    static COleDateTime ZeroDate() { return COleDateTime(0.0); }
    // Same status and, when valid, within half a second.
    static BOOL IsSameDate(const COleDateTime& a, const COleDateTime& b);
    static COleDateTime DayOf(const COleDateTime& date);

    // ---- fields (read by the theme painters, the printouts and the tests) -------------------
    CRect m_rectView;
    int m_nRowHeight;
    int m_nHeaderScrollOffset, m_nHeaderScrollTotal, m_nHeaderScrollPage;
    int m_nScrollOffset, m_nScrollTotal, m_nScrollPage;
    COleDateTime m_dtCurrent;
    COleDateTime m_dtFirst, m_dtLast;
    COleDateTime m_dtSelStart, m_dtSelEnd;
    CArray<CRect, const CRect&> m_arDayRects;
    CArray<CRect, const CRect&> m_arUpRects, m_arDownRects;
    COleDateTime m_dtDragStart, m_dtDragCurrent;
    int m_nDragFeedbackChanged;
    CQVTPPlannerManagerCtrl* m_pPlanner;
    CString m_strCaptionFormat;
    CFont m_fontRegular, m_fontBold, m_fontVertical;
    BYTE m_bActive;
    CQVTPAppointmentStorage* m_pDragStorage;
    CQVTPPlannerAppointmentArray m_arDragAppointments;
    UINT_PTR m_nEditTimer;
    // The appointment a press found already selected: its release, with no drag between,
    // starts the edit timer. Only compared, never used.
    const CQVTPAppointment* m_pEditOnRelease;
    HCURSOR m_hCursorSizeWE, m_hCursorSizeNS;
    CQVTPAppointment* m_pTrackedAppointment;
    int m_nTrackedHit;
    COleDateTime m_dtTrackedStart;
    int m_nIntervalChanged;
    CQVTPAppointmentPropertyList m_lstIntervalAtPress;
    int m_nPressArea, m_nCurrentArea;
    int m_nPressResource, m_nCurrentResource;
    int m_nToolTipsOutOfDate;

protected:
    // Drag copies take part in layout and painting.
    BOOL IsDragListActive() const;
    // A selected appointment of the control's list whose dragged copy stands for it.
    BOOL IsLeftOutByDrag(const CQVTPAppointment* pApp) const;
    // The appointments of each day shown, in the order given: each goes to the days it may lie
    // on, a day of margin each side (callers still ask IsAppointmentOnDate); one with a date
    // not valid goes to every day. A day then looks at its own appointments, not at all of them.
    class XDayBuckets
    {
    public:
        void Fill(const CQVTPPlannerView& view, CQVTPAppointment* const* ppApps, size_t nCount, int nDays);
        CQVTPAppointment* const* Begin(int nDay) const { return m_arItems.data() + m_arStarts[(size_t)nDay]; }
        CQVTPAppointment* const* End(int nDay) const { return m_arItems.data() + m_arStarts[(size_t)nDay + 1]; }

    private:
        std::vector<size_t> m_arStarts;
        std::vector<CQVTPAppointment*> m_arItems;
        std::vector<std::pair<int, int>> m_arRanges;
    };
    // Kept from one layout to the next: a scroll step over a busy range buckets thousands of
    // appointments, and lists that large made afresh each time come as fresh pages the system
    // has to map again.
    XDayBuckets m_bucketsOwn, m_bucketsDrag;
    void ClampSelectionEnd(COleDateTime& date) const;
    // Drag feedback: an empty drag storage (made on first use) and no copies.
    void ResetDragStorage();
    // The appointments a dragged data object carries, placed for the drag's current date (or,
    // over this control's own drag, moved by the drag's distance). FALSE without planner data
    // or when it cannot be read.
    BOOL ReadDraggedAppointments(COleDataObject* pDataObject, CQVTPPlannerAppointmentArray& arApps) const;
    // Hands the read appointments to the drag storage and shows those of the shown range.
    void ShowDragAppointments(CQVTPPlannerAppointmentArray& arApps);
};

class CQVTPPlannerViewDay : public CQVTPPlannerView
{
    DECLARE_DYNCREATE(CQVTPPlannerViewDay)
public:
    enum { IdTimeLineTimer = 1974 };

    explicit CQVTPPlannerViewDay(CQVTPPlannerManagerCtrl* pPlanner = NULL);
    ~CQVTPPlannerViewDay() override;

    COleDateTime GetRangeStart(const COleDateTime& date) override;
    BOOL IsDateInSelection(const COleDateTime& date) const override;
    void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw = TRUE) override;
    COleDateTime GetDateFromPoint(const CPoint& point) const override;
    CRect GetRectFromDate(const COleDateTime& date) const override;
    void EnsureDateVisible(const COleDateTime& date) override;
    void SetDateInterval(const COleDateTime& first, const COleDateTime& last) override;
    BOOL HasTimeScale() const override { return TRUE; }
    void GetCaptionFormats(CStringArray& arFormats) override;
    void AdjustScrollSizes(CDC* pDC, const CRect& rectClient) override;
    void AdjustCaptions() override;
    void AdjustAppointments() override;
    void UpdateScrollBars() override;
    int HitTest(const CPoint& point) const override;
    int HitTestArea(const CPoint& point) const override;
    void UpdateVisibleAppointments(const COleDateTime& date, const CRect& rectClip, BOOL bFull) override;
    void ClearUpDownRects() override;
    void AdjustUpDownIcons(BOOL bAny = TRUE) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    void OnDrawGrid(CDC* pDC, const CRect& rect) override;
    BYTE DrawAppointments(CDC* pDC, const CRect& rectCell, const COleDateTime& date) override;
    void DrawUpDownIcons(CDC* pDC) override;
    void DrawAppointment(CDC* pDC, CQVTPAppointment* pApp, CQVTPAppointmentDrawStruct* pDS) override;
    BOOL OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnTimer(UINT_PTR nIDEvent) override;
    CRect GetViewRect() const override;
    DWORD OnDragScroll(DWORD dwKeyState, CPoint point) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnActivate(CQVTPPlannerManagerCtrl* pPlanner, const CQVTPPlannerView* pOldView) override;
    void OnDeactivate(CQVTPPlannerManagerCtrl* pPlanner) override;
    COleDateTimeSpan GetTimeDelta() const override;
    void EditAppointment(CQVTPAppointment* pApp) override;
    void AddUpDownRect(BYTE nBits, const CRect& rectCell) override;
    BOOL EnsureAppointmentVisible(CQVTPAppointment* pApp, BOOL bPartialOK) override;
    BOOL HasHeaderScrollBar() const override { return TRUE; }
    CString GetViewName() const override { return _T("Day View"); }

    virtual void OnDrawCaptions(CDC* pDC, const CRect& rect);
    virtual void OnDrawAllDayArea(CDC* pDC, const CRect& rect);
    virtual void OnDrawTimeLine(CDC* pDC, const CRect& rect);
    virtual void OnDrawTimeScale(CDC* pDC, const CRect& rect, BOOL bShowCurrentTime);
    virtual void OnDrawDurationBars(CDC* pDC);
    virtual void AddAllDayUpDownRect(BYTE nBits, const CRect& rectCell);
    virtual COleDateTime GetNextRangeStart() const;
    virtual COleDateTime GetPrevRangeStart() const;
    // Rows of the header: the day captions (and the resource captions of the multi-resource view).
    virtual int GetCaptionRowCount() const { return 1; }
    // Rows the all-day area needs: the most long appointments on one shown day.
    virtual int GetAllDayRowCount() const;

    int GetFirstViewHour() const;
    int GetLastViewHour() const;
    int GetViewHourCount() const { return GetLastViewHour() - GetFirstViewHour() + 1; }
    int GetFirstVisibleRow() const;
    int GetTimeScaleIndex() const;
    int GetTimeDeltaMinutes() const { return CQVTPPlannerView::GetTimeDeltaMinutes(GetTimeScaleIndex()); }
    int GetRowCount() const { return GetViewHourCount() * 60 / GetTimeDeltaMinutes(); }
    BOOL IsCurrentTimeVisible() const;
    void StartTimeLineTimer(BOOL bUpdate);
    void StopTimeLineTimer(BOOL bUpdate);

    CRect m_rectTimeBar;
    int m_nHeaderHeight;
    int m_nHeaderAllDayHeight;
    CArray<CRect, const CRect&> m_arAllDayUpRects, m_arAllDayDownRects;
    COleDateTime m_dtTimeLine;
    UINT_PTR m_nTimeLineTimer;
    CArray<int, int> m_arWholeDay;

protected:
    // One column of the time grid: its rectangle, day index, resource, working rows (from
    // midnight) and whether the time selection shows in it.
    struct XGridColumn
    {
        CRect rect;
        int nDay;
        int nResource;
        int nWorkStart, nWorkEnd;
        BOOL bSelection;
    };
    void DrawGridColumns(CDC* pDC, const CRect& rectView, const std::vector<XGridColumn>& columns);
    // A press on the caption row or the all-day area: selects the day under the point (or the
    // days from the selection start with Shift) and makes the given resource current.
    BOOL SelectDaysFromPress(UINT nFlags, CPoint point, int nResource);
    // The column a duration bar runs in on a shown day: the day's; FALSE for none.
    virtual BOOL GetBarColumn(const CQVTPAppointment* pApp, int nDay, CRect& rect) const;
    int CountLongPerDay(const UINT* pResourceId) const;
    void PlaceInColumns(const std::vector<CQVTPAppointment*>& sources,
                        const std::vector<CQVTPAppointment*>& dragSources,
                        const CArray<CRect, const CRect&>& arColumns);
    // The first working slot of a day: the visible working start, minute rounded to the step.
    COleDateTime FirstWorkingSlot(const COleDateTime& day) const;
    void SelectFirstWorkingSlot();
};

class CQVTPPlannerViewWorkWeek : public CQVTPPlannerViewDay
{
    DECLARE_DYNCREATE(CQVTPPlannerViewWorkWeek)
public:
    explicit CQVTPPlannerViewWorkWeek(CQVTPPlannerManagerCtrl* pPlanner = NULL);

    COleDateTime GetRangeStart(const COleDateTime& date) override;
    void EnsureDateVisible(const COleDateTime& date) override;
    void SetDateInterval(const COleDateTime& /*first*/, const COleDateTime& /*last*/) override {}
    void OnActivate(CQVTPPlannerManagerCtrl* pPlanner, const CQVTPPlannerView* pOldView) override;
    CString GetViewName() const override { return _T("Work Week View"); }
    COleDateTime GetNextRangeStart() const override;
    COleDateTime GetPrevRangeStart() const override;

protected:
    int GetWorkWeekDays() const;
};

// The day view with every shown day split into one column per resource of the control's
// multi-resource storage, in ascending id order; one resource is the current one.
class CQVTPPlannerViewMulti : public CQVTPPlannerViewDay
{
    DECLARE_DYNCREATE(CQVTPPlannerViewMulti)
public:
    struct XResourceColumns
    {
        UINT id = 0;
        CString name;
        COleDateTime workStart, workFinish;
        BOOL captionTruncated = FALSE;
        std::vector<CRect> dayRects;
    };

    explicit CQVTPPlannerViewMulti(CQVTPPlannerManagerCtrl* pPlanner = NULL);
    ~CQVTPPlannerViewMulti() override;
    int GetResourceId() const override { return m_nResourceId; }
    BOOL SetResourceId(int nId, BOOL bRedraw, BOOL bNotify) override;
    int UpdateResources() override;
    int GetCurrentResourceId(const CPoint& point) const override;
    CRect GetRectFromDate(const COleDateTime& date) const override;
    // A press on a day or resource caption selects the day but keeps the current resource;
    // one in a resource's all-day area makes that resource current.
    BOOL OnLButtonDown(UINT nFlags, CPoint point) override;
    int GetCaptionRowCount() const override { return 2; }
    int GetAllDayRowCount() const override;
    void AdjustCaptions() override;
    void AdjustCaptionFormat(CDC* pDC) override;
    void AdjustAppointments() override;
    int HitTestArea(const CPoint& point) const override;
    void AddToolTips() override;
    CString GetToolTipText(const CPoint& point) const override;
    // The day captions in the upper half of the header, the resource captions in the lower.
    void OnDrawCaptions(CDC* pDC, const CRect& rect) override;
    void OnDrawGrid(CDC* pDC, const CRect& rect) override;
    void OnDrawAllDayArea(CDC* pDC, const CRect& rect) override;
    CString GetViewName() const override;
    virtual void OnDrawResourceCaptions(CDC* pDC, const CRect& rect);

    // The entry of a resource id, or -1.
    int FindResourceIndex(UINT nId) const;
    // Duration bars run in the appointment's own resource column (none without an entry).
    BOOL GetBarColumn(const CQVTPAppointment* pApp, int nDay, CRect& rect) const override;

    int m_nResourceId;
    std::vector<XResourceColumns> m_arResources;
};

// A grid of day cells without a time scale: the shared ground of the week and month views
// (whole-day selection, scrolling by weeks, resizing at the sides only, down icons at the
// cell's lower right corner, the finish-time and clock-icon options).
class CQVTPPlannerViewCells : public CQVTPPlannerView
{
    DECLARE_DYNAMIC(CQVTPPlannerViewCells)
public:
    explicit CQVTPPlannerViewCells(CQVTPPlannerManagerCtrl* pPlanner = NULL)
        : CQVTPPlannerView(pPlanner), m_bShowFinishTime(TRUE), m_bTimeAsClockIcons(FALSE)
    {
    }

    // Whole days: an ordered pair from 00:00:00 to 23:59:59, a reversed one the other way.
    void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw = TRUE) override;
    // One line is one week; the position is stored unclamped, so keys scroll on past the ends.
    BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL CanResize(int nHit) const override;
    void AddUpDownRect(BYTE nBits, const CRect& rectCell) override;
    void SetShowFinishTime(BOOL b) override;
    BOOL IsShowFinishTime() const override { return m_bShowFinishTime; }
    void SetTimeAsClockIcons(BOOL b) override;
    BOOL IsTimeAsClockIcons() const override { return m_bTimeAsClockIcons; }

    BOOL m_bShowFinishTime;
    BOOL m_bTimeAsClockIcons;
};

// One week as six boxes in two columns of three rows, Saturday and Sunday sharing a box; each
// box a caption and one line per appointment.
class CQVTPPlannerViewWeek : public CQVTPPlannerViewCells
{
    DECLARE_DYNCREATE(CQVTPPlannerViewWeek)
public:
    explicit CQVTPPlannerViewWeek(CQVTPPlannerManagerCtrl* pPlanner = NULL);
    COleDateTime GetRangeStart(const COleDateTime& date) override;
    void EnsureDateVisible(const COleDateTime& date) override;
    void OnActivate(CQVTPPlannerManagerCtrl* pPlanner, const CQVTPPlannerView* pOldView) override;
    void GetCaptionFormats(CStringArray& arFormats) override;
    void AdjustScrollSizes(CDC* pDC, const CRect& rectClient) override;
    void AdjustCaptions() override;
    void AdjustAppointments() override;
    void UpdateScrollBars() override;
    int HitTestArea(const CPoint& point) const override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    void OnDrawGrid(CDC* pDC, const CRect& rect) override;
    BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    CString GetViewName() const override { return _T("Week View"); }

    // The box (0-5, left column from the top, then the right one) Saturday and Sunday share.
    static int GetSplitBox();
};

// Whole weeks as rows of day cells: 5 weeks after every activation, 2 to 6 after a date
// interval; Saturday and Sunday may share a column; an optional column of week bars.
class CQVTPPlannerViewMonth : public CQVTPPlannerViewCells
{
    DECLARE_DYNCREATE(CQVTPPlannerViewMonth)
public:
    explicit CQVTPPlannerViewMonth(CQVTPPlannerManagerCtrl* pPlanner = NULL);
    ~CQVTPPlannerViewMonth() override;

    // The week start of this view: nFirstDay 1 = Sunday ... 7 = Saturday; with the weekend in
    // one column a Sunday start becomes Monday.
    COleDateTime GetWeekStart(const COleDateTime& date, int nFirstDay) const;
    COleDateTime GetRangeStart(const COleDateTime& date) override;
    int GetWeekFromPoint(const CPoint& point) const override;
    void EnsureDateVisible(const COleDateTime& date) override;
    void SetDateInterval(const COleDateTime& first, const COleDateTime& last) override;
    void SetWeekendInOneColumn(BOOL b) override;
    BOOL IsWeekendInOneColumn() const override { return m_bWeekendInOneColumn; }
    void GetCaptionFormats(CStringArray& arFormats) override;
    void AdjustScrollSizes(CDC* pDC, const CRect& rectClient) override;
    void AdjustCaptions() override;
    void AdjustAppointments() override;
    void UpdateScrollBars() override;
    int HitTestArea(const CPoint& point) const override;
    DWORD HitTestDrag(DWORD dwKeyState, const CPoint& point) const override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    void OnDrawGrid(CDC* pDC, const CRect& rect) override;
    void DrawCaption(CDC* pDC, const CRect& rect, int nColumnWidth) override;
    BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnScrollCommand(int /*nScrollCode*/, int /*nPos*/, BOOL /*bDoScroll*/) override { return FALSE; }
    void OnActivate(CQVTPPlannerManagerCtrl* pPlanner, const CQVTPPlannerView* pOldView) override;
    CString GetViewName() const override { return _T("Month View"); }

    virtual void OnDrawHeader(CDC* pDC, const CRect& rect);
    virtual void OnDrawWeekBars(CDC* pDC, const CRect& rect);

    // The text of a day cell's caption for a caption nCaptionWidth wide (pDC measures).
    CString GetCellCaption(CDC* pDC, const COleDateTime& date, BOOL bFirstCell, int nCaptionWidth) const;
    // The column of the first day: 0 = Sunday (the weekend column moves a Sunday to Monday).
    int GetFirstColumnDay() const;

    int m_nHeaderHeight;
    int m_nWeekBarWidth;
    int m_nDayCount;
    BOOL m_bWeekendInOneColumn;
    CArray<CRect, const CRect&> m_arWeekBarRects;

protected:
    // Last shown date from the first one and the day count.
    void SetRangeFrom(const COleDateTime& first);
};

// The control the views are bound to (the theme painters reach it through GetPlanner).
#include "QVTPPlannerManagerCtrl.h"

#endif  // VORNA_TOOLKIT_QVTPPLANNERVIEW_H
