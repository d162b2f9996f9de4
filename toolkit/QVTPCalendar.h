// The toolkit's month calendar window: one or more month blocks with a caption, weekday
// header and six rows of day cells, optional week numbers and a Today button. It lives in a
// calendar bar, drops down from a date-time control, and the planner reads its shown range
// and selection and pushes the days that carry appointments.
#ifndef VORNA_TOOLKIT_QVTPCALENDAR_H
#define VORNA_TOOLKIT_QVTPCALENDAR_H

#include <afxwin.h>
#include <afxdisp.h>
#include <afxcoll.h>

#include <map>

#include "QVTPButton.h"

class CQVTPDateTimeCtrl;

// The nine colours of a calendar paint, filled by the running theme.
struct CQVTPCalendarColors
{
    COLORREF clrCaption, clrCaptionText, clrSelected, clrSelectedText, clrTodayBorder, clrBackground, clrText,
        clrInactiveText, clrLine;
};

// Switches the C runtime's time category to the user's Windows locale while month and
// weekday names are formatted. Only LC_TIME moves: other threads keep formatting numbers
// with the locale they had.
class CQVTPLocaleGuard
{
public:
    explicit CQVTPLocaleGuard(BOOL bKeepLocale);
    ~CQVTPLocaleGuard();

private:
    CString m_strSaved;
    BOOL m_bRestore;
};

class CQVTPPlannerManagerCtrl;
class CQVTPPlannerDropTarget;
class COleDataObject;

class CQVTPCalendar : public CWnd
{
public:
    // Declared first so that the virtual table goes with the calendar's own source, not with
    // the foundation's run-time class record (the themes ask for the class without linking it).
    ~CQVTPCalendar() override;

    DECLARE_DYNAMIC(CQVTPCalendar)

public:
    CQVTPCalendar();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    virtual void OnDraw(CDC* pDC);
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual void OnDrawMonth(CDC* pDC, CRect rect, int nMonthIndex);
    virtual void OnSelectionChanged();

    // ---- set-up -----------------------------------------------------------------------------
    void EnableWeekNumbers(BOOL bEnable = TRUE);
    void EnableTodayButton(BOOL bEnable = TRUE);
    void SetFirstDayOfWeek(int nDay);
    int GetFirstDayOfWeek() const { return m_nFirstDayOfWeek; }
    void EnableMultipleSelection(BOOL bMultiple = TRUE, int nMaxSelDays = -1, BOOL bWholeWeeks = FALSE);
    void SetVisualManagerMode(BOOL bMode);
    void SetMinDate(const COleDateTime& date);
    void SetMaxDate(const COleDateTime& date);
    void RecalcLayout(BOOL bRepaint = TRUE);

    // ---- selection and navigation -------------------------------------------------------------
    void SelectDate(const COleDateTime& date, BOOL bAdd = FALSE, BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    void SetDate(const COleDateTime& date) { SelectDate(date, FALSE, TRUE, TRUE); }
    COleDateTime GetDate() const;
    void UnselectDate(const COleDateTime& date, BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    void ClearSelection(BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    void SetSelectedDays(const CList<COleDateTime, const COleDateTime&>& lstDays, BOOL bNotify = TRUE,
                         BOOL bRedraw = TRUE);
    void GetSelectedDays(CList<COleDateTime, const COleDateTime&>& lstDays) const;
    void ShiftSelection(int nDays);
    void NextMonth();
    void PrevMonth();
    void SetMarkedDays(const CArray<COleDateTime, const COleDateTime&>& arDays, BOOL bRedraw = TRUE);

    // ---- queries --------------------------------------------------------------------------------
    BOOL IsDateSelected(const COleDateTime& day) const;
    BOOL IsDateMarked(int nYear, int nMonth, int nDay) const;
    COLORREF GetDateColor(const COleDateTime& day) const;
    static int GetDaysInMonth(int nMonth, int nYear);
    static int GetDaysInMonthOf(const COleDateTime& date);
    COleDateTime GetStartOfWeek(const COleDateTime& date) const;
    static COleDateTime TruncateToDay(const COleDateTime& date);
    COleDateTime GetFirstDayOfMonth(int nIndex) const;
    int FindMonth(int nYear, int nMonth) const;
    BOOL GetMonthRect(int nIndex, CRect& rect) const;
    void GetDayRects(int nIndex, CRect rects[42], int& nLeading, int& nPrevMonthDays) const;
    BOOL GetDayRect(const COleDateTime& date, CRect& rect) const;
    COleDateTime HitTestDay(CPoint point, int& nAdjacent, CRect* pRectCell = NULL) const;
    COleDateTime HitTestCurrentMonthDay(CPoint point) const;
    COleDateTime HitTestWeek(CPoint point, BOOL bWholeRow) const;
    int HitTestMonthCaption(CPoint point, CRect* pRect = NULL) const;
    static BOOL GetMinMaxDates(const CList<COleDateTime, const COleDateTime&>& lst, COleDateTime& dateMin,
                               COleDateTime& dateMax);

    // The empty date answers "no date"; it is a valid value within half a second of zero.
    static BOOL IsEmptyDate(const COleDateTime& date);
    // A day from its parts, checked by converting back (invalid when it does not round-trip).
    static COleDateTime MakeDay(int nYear, int nMonth, int nDay);

    // ---- state (read by the planner, the calendar bar and the themes) ---------------------
    std::map<DATE, int> m_mapSelected;
    std::map<DATE, int> m_mapMarked;
    std::map<DATE, COLORREF> m_mapDayColors;
    BOOL m_bFitMode;
    BOOL m_bShowWeekNumbers;
    // Painted in the running theme's look.
    BOOL m_bVisualManagerStyle;
    int m_nMonthWidth, m_nMonthHeight;
    int m_nMonthsShown;
    int m_nColumns;
    int m_nCellWidth, m_nRowHeight;
    int m_nFirstMonth, m_nFirstYear;
    int m_nFirstDayOfWeek;
    CStringArray m_arWeekdayHeader;
    CRect m_rectPrevArrow, m_rectNextArrow;
    BOOL m_bRepeatFirstPhase;
    int m_nRepeatTicks;
    BOOL m_bRepeatForward;
    CRect m_rectPressedArrow;
    BOOL m_bShowTodayButton;
    CQVTPButton m_btnToday;
    COleDateTime m_dateFirstShown, m_dateLastShown;
    COleDateTime m_dateMin, m_dateMax;
    BOOL m_bMultipleSelection;
    BOOL m_bWholeWeeks;
    CQVTPCalendarColors m_colors;
    COleDateTime m_dateDragEnd, m_dateDragAnchor;
    BOOL m_bWeekDrag;
    BOOL m_bSelectionChanged;
    int m_nVertMargin, m_nHorzMargin;
    int m_nWeekColumnWidth, m_nRightMargin;
    CArray<int, int> m_arFirstWeekNumbers;
    CQVTPDateTimeCtrl* m_pOwnerDateTime;
    CRect m_rectDays;
    // The open month picker drop-down, NULL when none.
    HWND m_hWndMonthPicker;
    BOOL m_bNavigating;
    BOOL m_bDeleteWithWindow;
    BOOL m_bKeepLocale;
    // The planner control linked to the calendar (its own link is SetCalendar); it gets
    // the keys pressed here.
    CQVTPPlannerManagerCtrl* m_pPlanner;

    // Planner appointments dragged over the days: a frame on the day under the pointer; a drop
    // hands them to the linked planner for that day.
    virtual DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point);
    // Registers the calendar's drop target (done when a planner links it); FALSE without a window.
    BOOL RegisterDropTarget();
    CQVTPPlannerDropTarget* GetDropTarget() const { return m_pDropTarget; }
    const CRect& GetDragFrame() const { return m_rectDragFrame; }

    enum { IdTodayButton = 101, IdRepeatTimer = 1, IdWeekCursor = 17066, IdTodayText = 17104 };

protected:
    void PostNcDestroy() override;

    BOOL IsDragging() const;
    void GetDragRange(COleDateTime& dateFirst, COleDateTime& dateLast) const;
    void MoveSelectionAlong();
    void RedrawDay(const COleDateTime& date);
    void RedrawMonthOf(const COleDateTime& date);
    void ButtonDown(CPoint point, UINT nFlags);
    void ReportClick(const COleDateTime& day);
    BOOL IsBeforeFirstShown(const COleDateTime& date) const;
    BOOL IsAfterLastShown(const COleDateTime& date) const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrint(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnToday();
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()

private:
    HCURSOR m_hWeekCursor;
    CQVTPPlannerDropTarget* m_pDropTarget;
    CRect m_rectDragFrame;
    void DrawDragFrame(const CRect& rect);
};

#endif  // VORNA_TOOLKIT_QVTPCALENDAR_H
