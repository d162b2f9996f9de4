// The planner control: a scheduler window that shows its appointment storage through one of
// five views, keeps the appointment selection, tells its owner about every change through the
// planner notifications, links to a month calendar, paints, shows tooltips, hands printing to
// a printout and answers accessibility clients.
#ifndef VORNA_TOOLKIT_QVTPPLANNERMANAGERCTRL_H
#define VORNA_TOOLKIT_QVTPPLANNERMANAGERCTRL_H

#include <afxwin.h>
#include <afxcmn.h>
#include <afxdisp.h>
#include <afxcoll.h>
#include <afxframe.h>

#include <functional>

#include "QVTPPlannerDragDrop.h"
#include "QVTPScrollBar.h"
#include "QVTPWnd.h"

class CQVTPAppointment;
class CQVTPAppointmentBaseStorage;
class CQVTPCalendar;
class COleDataObject;
class CQVTPPlannerClockIcons;
class CQVTPPlannerPrint;
class CQVTPPlannerView;
struct CPrintInfo;
struct QVTP_PLANNER_TIMESLOT_COLORS;

enum PlannerViewType
{
    QVTP_PLANNER_TYPE_DAY = 0,
    QVTP_PLANNER_TYPE_WORK_WEEK = 1,
    QVTP_PLANNER_TYPE_WEEK = 2,
    QVTP_PLANNER_TYPE_MONTH = 3,
    QVTP_PLANNER_TYPE_MULTI = 4,
    QVTP_PLANNER_TYPE_COUNT = 5,
};

enum PlannerChangeOperation
{
    QVTP_PLANNER_CHANGE_NONE = 0,
    QVTP_PLANNER_CHANGE_CUT = 1,
    QVTP_PLANNER_CHANGE_PASTE = 2,
    QVTP_PLANNER_CHANGE_DRAG = 3,
    QVTP_PLANNER_CHANGE_DROP = 4,
};

// The description of a resource given to a multi storage: its name and working hours (only
// the hours and minutes of the two dates count).
class CQVTPPlannerResourceInfo : public CObject
{
public:
    CQVTPPlannerResourceInfo(const CString& strName, const COleDateTime& workStart, const COleDateTime& workEnd)
        : m_strName(strName), m_dtWorkStart(workStart), m_dtWorkEnd(workEnd)
    {
    }
    virtual CString GetName() const { return m_strName; }
    virtual COleDateTime GetWorkStart() const { return m_dtWorkStart; }
    virtual COleDateTime GetWorkEnd() const { return m_dtWorkEnd; }

protected:
    CString m_strName;
    COleDateTime m_dtWorkStart, m_dtWorkEnd;
};

class CQVTPPlannerManagerCtrl : public CQVTPWnd
{
    DECLARE_DYNCREATE(CQVTPPlannerManagerCtrl)
public:
    typedef CArray<CQVTPAppointment*, CQVTPAppointment*> XAppointmentArray;
    typedef CList<CQVTPAppointment*, CQVTPAppointment*> XAppointmentList;
    typedef CArray<COleDateTime, const COleDateTime&> XDateArray;

    enum { IdMainScrollBar = 1, IdAllDayScrollBar = 3, IdEditor = 2 };

    explicit CQVTPPlannerManagerCtrl(CRuntimeClass* pStorageClass = NULL, CRuntimeClass* pClockIconsClass = NULL);
    ~CQVTPPlannerManagerCtrl() override;

    // ---- overrides of the window -----------------------------------------------------------
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp) override;
    HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // While waiting for a drag, other buttons, the wheel and Escape end the wait first.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // ---- the control's own operations --------------------------------------------------------
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual CScrollBar* GetScrollBar(int nBar) const;
    virtual CQVTPPlannerView* CreateView(int nType);
    virtual int ForwardToView(int nResourceId, const COleDateTime& start, const COleDateTime& end,
                              QVTP_PLANNER_TIMESLOT_COLORS& colors);
    virtual void AdjustLayout(BOOL bRedraw = TRUE);
    virtual void QueryRange(XAppointmentArray& arResult, const COleDateTime& start, const COleDateTime& end);
    virtual void QueryAppointments();
    virtual void ClearQuery();
    virtual int HitTest(const CPoint& point) const;
    virtual int HitTestArea(const CPoint& point) const;
    virtual int HitTestAppointment(const CPoint& point) const;
    virtual void OnDraw(CDC* pDC);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPreparePrinting(CPrintInfo* pInfo, CRuntimeClass* pPrintClass = NULL);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CRuntimeClass* pPrintClass = NULL);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnSelectTimeInterval(const COleDateTime& start, const COleDateTime& end);
    virtual void OnDateChanged();
    virtual CRect GetViewRect() const;
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual void DrawClient(CDC* pDC);
    virtual void UpdateToolTips();
    virtual void AddAppointmentToolTips(CQVTPAppointment* pApp);
    virtual void AddToolTipRect(const CRect& rect);
    virtual void ClearToolTips();
    virtual LRESULT NotifyOwner(UINT nMessage, WPARAM wParam, LPARAM lParam, BOOL bPost = FALSE);
    // Appointments dragged over the control: the current view's feedback, then a refresh by
    // what it reports. Read-only controls accept no drop (0).
    virtual DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    // Appointments dropped on the control: they land at the date and in the resource under
    // the point (an own move shifts them by the drag distance).
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DWORD OnDragScroll(DWORD dwKeyState, CPoint point);
    // Appointments dropped on a day of the linked calendar: the earliest lands on that day at
    // its own time of day.
    virtual BOOL DropOnDate(COleDataObject* pDataObject, DROPEFFECT dropEffect, const COleDateTime& date);

    // ---- clipboard --------------------------------------------------------------------------
    // Appointments go out in the planner's format (only editable ones) with their descriptions
    // as CF_UNICODETEXT; while an appointment is edited in place the editor gets the command.
    virtual BOOL Cut();
    virtual BOOL CanCut() const;
    virtual BOOL Copy();
    virtual BOOL CanCopy() const;
    // The zero date pastes at the start of the current selection.
    virtual BOOL Paste(const COleDateTime& date = COleDateTime(0.0));
    virtual BOOL CanPaste() const;
    BOOL WriteSelectedAppointments(CFile* pFile) const;
    BOOL PasteFromFile(CFile* pFile, const COleDateTime& target);
    // The in-place editor, when one is open.
    CWnd* GetEditor() const;

    // ---- dragging appointments out ---------------------------------------------------------------
    // The OLE drag of the selection, once the mouse passed the drag threshold.
    void StartDragDrop();
    void EndDragDrop();
    // The mouse captured after a press the view accepted, until the drag starts or the press ends.
    void BeginWaitForDrag(const CPoint& ptPress);
    void EndWaitForDrag();
    // The pointer left the system drag rectangle around the press point with something to drag.
    BOOL IsDragThresholdExceeded() const;
    // What runs the OLE drag loop: DoDragDrop unless replaced (tests answer with the effect the
    // user chose); NULL restores DoDragDrop.
    typedef std::function<DROPEFFECT(COleDataSource& source, DWORD dwEffects, COleDropSource* pDropSource)>
        XDragRunner;
    static void SetDragRunner(XDragRunner runner);
    CQVTPPlannerDropTarget& GetDropTarget() { return m_DropTarget; }
    CQVTPPlannerDropSource& GetDropSource() { return m_DropSource; }
    const COleDateTime& GetDropDate() const { return m_dtDrop; }

    // ---- views, storage -------------------------------------------------------------------
    CQVTPPlannerView* GetView(int nType) const;
    CQVTPPlannerView* GetCurrentView() const { return m_pCurrentView; }
    int GetType() const { return m_nType; }
    void SetStorageClass(CRuntimeClass* pClass, BOOL bDeleteOld = TRUE);
    void SetClockIconsClass(CRuntimeClass* pClass, BOOL bDeleteOld = TRUE);
    CQVTPAppointmentBaseStorage* GetStorage() const { return m_pStorage; }
    BOOL IsMultiStorage() const { return m_bMultiStorage; }
    CQVTPPlannerClockIcons* GetClockIcons() const { return m_pClockIcons; }

    // ---- appointments -----------------------------------------------------------------------
    BOOL AddAppointment(CQVTPAppointment* pApp, BOOL bQuery = TRUE, BOOL bRedraw = TRUE);
    BOOL UpdateAppointment(CQVTPAppointment* pApp, const COleDateTime& dtOld, BOOL bQuery = TRUE,
                           BOOL bRedraw = TRUE);
    void RemoveSelectedAppointments(BOOL bQuery = TRUE, BOOL bRedraw = TRUE);
    BOOL RemoveAllAppointments(BOOL bRedraw = TRUE);
    CQVTPAppointment* FindRecurringAppointment(DWORD_PTR dwRecurrenceId) const;
    INT_PTR GetQueryAppointmentsCount() const { return m_arQueryApps.GetSize(); }
    XAppointmentArray& GetQueryedAppointments() { return m_arQueryApps; }
    UINT GetCurrentResourceId() const;
    BOOL SetCurrentResourceId(UINT nId, BOOL bRedraw = TRUE);

    // ---- selection ------------------------------------------------------------------------------
    void SelectAppointment(CQVTPAppointment* pApp, BOOL bSelect = TRUE, BOOL bRedraw = TRUE);
    void ClearAppointmentSelection(BOOL bRedraw = TRUE);
    void RestoreAppointmentSelection(const XAppointmentList& lst, BOOL bRedraw = TRUE);
    INT_PTR GetSelectedAppointmentsCount() const { return m_lstSelected.GetCount(); }
    POSITION GetFirstSelectedAppointment() const { return m_lstSelected.GetHeadPosition(); }
    CQVTPAppointment* GetNextSelectedAppointment(POSITION& pos) const { return m_lstSelected.GetNext(pos); }
    CQVTPAppointment* GetFirstSelected() const;
    const XAppointmentList& GetSelectedAppointments() const { return m_lstSelected; }
    BOOL EnsureVisible(CQVTPAppointment* pApp, BOOL bPartialOK);
    BOOL ChangeOperation(int nOperation, BOOL bResult = FALSE);
    int GetChangeOperation() const { return m_nChangeOperation; }

    // ---- dates and navigation --------------------------------------------------------------
    void SetType(int nType, BOOL bRedraw = TRUE);
    void SetDate(const COleDateTime& date, BOOL bRedraw = TRUE);
    void SetDateInterval(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw = TRUE);
    const COleDateTime& GetDate() const;
    const COleDateTime& GetDateStart() const;
    const COleDateTime& GetDateEnd() const;
    COleDateTime GetSelectionStart() const;
    COleDateTime GetSelectionEnd() const;
    int GetViewDuration() const;

    // ---- the calendar link ------------------------------------------------------------------
    // Links both sides (NULL unlinks) and brings the calendar up to date.
    void SetCalendar(CQVTPCalendar* pCalendar);
    CQVTPCalendar* GetCalendar() const { return m_pCalendar; }
    void UpdateCalendar(CQVTPCalendar* pCalendar = NULL);
    void UpdateCalendarSelection(CQVTPCalendar* pCalendar = NULL);
    void UpdateCalendarMarks(CQVTPCalendar* pCalendar = NULL);

    // ---- settings read by the views --------------------------------------------------------
    int GetWorkingStartHour(BOOL bIgnoreResource = FALSE) const;
    int GetWorkingStartMinute(BOOL bIgnoreResource = FALSE) const;
    int GetWorkingEndHour(BOOL bIgnoreResource = FALSE) const;
    int GetWorkingEndMinute(BOOL bIgnoreResource = FALSE) const;
    int GetVisibleWorkingStartHour() const;
    int GetVisibleWorkingStartMinute() const;
    int GetVisibleWorkingEndHour() const;
    int GetVisibleWorkingEndMinute() const;
    void SetWorkingHours(double dStart, double dEnd, BOOL bRedraw = TRUE);
    double GetWorkingHourStart() const { return m_dWorkingStart; }
    double GetWorkingHourEnd() const { return m_dWorkingEnd; }
    void SetViewHours(double dFirst, double dLast, BOOL bRedraw = TRUE);
    double GetFirstViewHour() const { return m_dFirstViewHour; }
    double GetLastViewHour() const { return m_dLastViewHour; }
    void SetPrintHours(double dFirst, double dLast) { m_dFirstPrintHour = dFirst, m_dLastPrintHour = dLast; }
    double GetFirstPrintHour() const { return m_dFirstPrintHour; }
    double GetLastPrintHour() const { return m_dLastPrintHour; }
    void SetWorkWeekDays(int nDays) { m_nWorkWeekDays = nDays; }
    int GetWorkWeekDays() const { return m_nWorkWeekDays; }
    void SetTimeScaleIndex(int nIndex, BOOL bRedraw = TRUE);
    int GetTimeScaleIndex() const { return m_nTimeScaleIndex; }
    void SetReadOnly(BOOL bReadOnly) { m_bReadOnly = bReadOnly; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    void SetShowScrollBars(BOOL bShow) { m_bShowScrollBars = bShow; }
    BOOL IsShowScrollBars() const { return m_bShowScrollBars; }
    void SetAllDayScrollBar(BOOL bEnable) { m_bAllDayScrollBar = bEnable; }
    BOOL IsAllDayScrollBar() const { return m_bAllDayScrollBar; }
    void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    void SetNotifyParent(BOOL bNotify) { m_bNotifyParent = bNotify; }
    BOOL IsNotifyParent() const { return m_bNotifyParent; }
    void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
    CWnd* GetNotifyWnd() const { return m_pNotifyWnd; }
    void SetToolTips(BOOL bOn, BOOL bForAll = FALSE) { m_bToolTips = bOn, m_bToolTipsForAll = bForAll; }
    BOOL IsToolTips() const { return m_bToolTips; }
    BOOL IsToolTipsForAll() const { return m_bToolTipsForAll; }
    int GetToolCount() const { return m_nToolCount; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    // bTheme: the visual manager decides; otherwise dwFlags.
    void SetDrawFlags(DWORD dwFlags, BOOL bTheme = FALSE) { m_dwDrawFlags = dwFlags, m_bThemeDrawFlags = bTheme; }
    DWORD GetDrawFlags() const;
    void SetNoWeekSwitch(BOOL b) { m_bNoWeekSwitch = b; }
    void SetMultiByDefault(BOOL b) { m_bMultiByDefault = b; }
    BOOL IsWeekendInOneColumn() const;
    BOOL IsTracking() const { return m_bWaitingForDrag; }
    BOOL IsDragDrop() const { return m_bDragging; }
    DWORD GetDropEffect() const { return m_dwDropEffect; }

    // 0xFF000000: the planner has no colour of its own.
    COLORREF GetDefaultAppointmentColor() const { return m_clrDefaultAppointment; }
    // 0 and 1 paint the hours with the dithered pattern, any other mode with plain fills.
    int GetBackgroundMode() const { return m_nBackgroundMode; }

    // ---- first day of the week, images, clock icons ------------------------------------------
    static int GetFirstDayOfWeek() { return s_nFirstDayOfWeek - 1; }
    static int GetLocaleFirstDayOfWeek(BOOL bConvert);
    static UINT GetClipboardFormat() { return s_nClipboardFormat; }
    // Appointments from a block of the planner's clipboard format (a count, then the objects;
    // only appointments are accepted). With a target other than the zero date the earliest
    // lands on the target (on its hour in the day-like views, its day in the others; an
    // all-day one on its day) and the rest keep their distance to it, all-day ones their
    // days. A damaged block leaves nothing in arApps: FALSE.
    static BOOL ReadAppointments(CFile* pFile, XAppointmentArray& arApps, int nViewType, const COleDateTime& target);
    static BOOL ReadAppointmentsArchive(CArchive& ar, XAppointmentArray& arApps, int nViewType,
                                        const COleDateTime& target);
    static void MoveAppointments(XAppointmentArray& arApps, const COleDateTimeSpan& span, BOOL bForward);
    // The block of the clipboard format: a count, then each editable appointment as an
    // archive object. Nothing editable writes nothing: FALSE.
    static BOOL WriteAppointments(CFile* pFile, const XAppointmentArray& arApps);
    static BOOL WriteAppointmentsArchive(CArchive& ar, const XAppointmentArray& arApps);
    static BOOL IsClipboardFormatAvailable(COleDataObject* pDataObject);
    static CString GetClipboardFormatName();
    CSize GetClockIconSize() const;
    static BOOL SetImages(UINT nBitmapId, int nImageWidth, COLORREF clrTransparent = 0xFF00FF);
    static void InitImages();
    static void DrawImage(CDC* pDC, const CPoint& point, int nIndex);
    static CSize GetImageSize() { return CSize(s_nImageWidth, s_nImageHeight); }
    static int GetImageCount();
    void SetUpDownImages(UINT nBitmapId, COLORREF clrTransparent = 0xFF00FF);
    BOOL LoadUpDownImages(UINT nBitmapId, COLORREF clrTransparent = 0xFF00FF);
    HICON GetUpDownIcon(int nIndex);
    CSize GetUpDownIconSize() const { return CSize(m_nUpDownWidth, m_nUpDownHeight); }
    CQVTPPlannerPrint* GetPrintout() const { return m_pPrint; }

    // "Now" of every planner control (the day views' today and current-time line); tests
    // replace it. NULL restores the C run-time's local time.
    static void SetClock(std::function<COleDateTime()> clock);
    static COleDateTime Now();

    // ---- fields --------------------------------------------------------------------------------
    BOOL m_bReadOnly;
    CQVTPScrollBar m_wndScrollAllDay;
    CQVTPScrollBar m_wndScrollMain;
    BOOL m_bShowScrollBars;
    BOOL m_bAllDayScrollBar;
    COLORREF m_clrBackground;
    double m_dWorkingStart, m_dWorkingEnd;
    double m_dFirstViewHour, m_dLastViewHour;
    double m_dFirstPrintHour, m_dLastPrintHour;
    int m_nWorkWeekDays;
    int m_nType;
    int m_nChangeOperation;
    XAppointmentArray m_arQueryApps;
    XAppointmentList m_lstSelected;
    int m_nTimeScaleIndex;
    CImageList m_ilUpDown;
    int m_nUpDownWidth, m_nUpDownHeight;
    CQVTPPlannerView* m_pViews[QVTP_PLANNER_TYPE_COUNT];
    CQVTPPlannerView* m_pCurrentView;
    BOOL m_bWaitingForDrag;
    CWnd* m_pPrevCapture;
    CPoint m_ptPress, m_ptCurrent;
    BOOL m_bDragging;
    DWORD m_dwDropEffect;
    COleDateTime m_dtDrop;
    BOOL m_bSelfDropRefused;
    CQVTPPlannerDropTarget m_DropTarget;
    CQVTPPlannerDropSource m_DropSource;
    BOOL m_bNotifyParent;
    CWnd* m_pNotifyWnd;
    COleDateTime m_dtCalendarFirst, m_dtCalendarLast;
    CQVTPAppointmentBaseStorage* m_pStorage;
    BOOL m_bMultiStorage;
    CQVTPPlannerClockIcons* m_pClockIcons;
    CQVTPPlannerPrint* m_pPrint;
    CQVTPCalendar* m_pCalendar;
    CToolTipCtrl* m_pToolTip;
    int m_nToolCount;
    BOOL m_bToolTips;
    BOOL m_bToolTipsForAll;
    BOOL m_bThemeDrawFlags;
    DWORD m_dwDrawFlags;
    BOOL m_bNoWeekSwitch;
    BOOL m_bMultiByDefault;
    COLORREF m_clrDefaultAppointment;
    int m_nBackgroundMode;

    static UINT s_nClipboardFormat;
    static int s_nFirstDayOfWeek;
    static CImageList s_ilImages;
    static int s_nImageWidth, s_nImageHeight;
    static CString s_strToolTip;

protected:
    // The layout rule: all-day or day-long appointments in a day-like view need a full layout.
    BOOL NeedsFullLayout(const CQVTPAppointment* pApp) const;
    // The time-of-day rule of a date change in the day-like views.
    void KeepTimeOfDay(const COleDateTime& start, const COleDateTime& end);
    COleDateTime FirstWorkingSlot(const COleDateTime& day) const;
    // The tooltip window of planner tips, made through the tooltip manager; FALSE without one.
    BOOL MakeToolTip();
    // The start of a drop from another window (a change operation) or of an own drop (only the
    // owner asked); FALSE when refused.
    BOOL BeginDrop(BOOL bOwn);
    void EndDrop(BOOL bOwn, BOOL bResult);
    // Whether the view's date moved (status, or half a second or more); OnDateChanged then.
    void CheckDateChanged(const COleDateTime& dtBefore);
    // Tab: the next queried appointment becomes the selection.
    void SelectNextAppointment();
    static BOOL LoadStrip(CImageList& list, UINT nBitmapId, int nImageWidth, int nInitial, COLORREF clrTransparent,
                          int& cx, int& cy);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFontMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFontMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimeChange();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnUpdateToolTipsMsg(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    HRESULT AccText(VARIANT varChild, BSTR* pszOut, int nWhich);
};

// The document view that shows a planner control: sizes it to the client area, routes the
// edit commands and printing to it, and turns the control's notifications into virtual
// operations a derived view overrides. The control asks its parent for the two time-slot
// hooks when the parent is one.
class CQVTPPlannerManagerView : public CView
{
    DECLARE_DYNCREATE(CQVTPPlannerManagerView)
public:
    CQVTPPlannerManagerView();
    ~CQVTPPlannerManagerView() override;

    // A class derived from the control, made instead of the built-in control when the
    // window is created; any other class is ignored.
    void SetControlClass(CRuntimeClass* pClass) { m_pControlClass = pClass; }
    // The custom control when there is one, else the built-in one.
    CQVTPPlannerManagerCtrl& GetPlanner() { return m_pCustomPlanner != NULL ? *m_pCustomPlanner : m_wndPlanner; }
    BOOL HasPlannerWindow() { return GetPlanner().GetSafeHwnd() != NULL; }

    void OnDraw(CDC* /*pDC*/) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    virtual int HitTest(const CPoint& point);
    // The notifications of the control, as operations.
    virtual LRESULT OnAppointmentAdded(CQVTPAppointment* pApp);
    virtual LRESULT OnBeforeUpdateAppointment(CQVTPAppointment* /*pApp*/) { return 0; }
    virtual void OnUpdateAppointment(CQVTPAppointment* /*pApp*/) {}
    virtual void OnUpdatedAllAppointments() {}
    virtual LRESULT OnRemoveAppointment(CQVTPAppointment* /*pApp*/) { return 0; }
    virtual void OnAllAppointmentsRemoved() {}
    virtual BOOL OnBeforeSelectAppointment(CQVTPAppointment* /*pApp*/, BOOL /*bSelect*/) { return TRUE; }
    virtual void OnSelectAppointment(CQVTPAppointment* /*pApp*/, BOOL /*bSelect*/) {}
    virtual void OnDropAppointments() {}
    virtual void OnDragAppointments(DROPEFFECT /*dropEffect*/) {}
    virtual BOOL OnBeginChangeOperation(int /*nOperation*/) { return TRUE; }
    virtual void OnEndChangeOperation(int /*nOperation*/, BOOL /*bResult*/) {}
    virtual void OnDblClkCtrl(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
    virtual void OnKeyDownCtrl(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) {}
    virtual BOOL OnUpDownIconClick(BOOL /*bUp*/) { return FALSE; }
    virtual BOOL OnDayCaptionClick() { return FALSE; }
    virtual BOOL OnWeekCaptionClick() { return FALSE; }
    virtual void OnTypeChanged(int /*nOldType*/, int /*nNewType*/) {}
    virtual void OnDateChanged() {}
    virtual void OnResourceIdChanged() {}
    // Asked by the control, not by the view.
    virtual void OnSelectTimeInterval(const COleDateTime& /*start*/, const COleDateTime& /*end*/) {}
    virtual int GetTimeSlotColors(int /*nResourceId*/, const COleDateTime& /*start*/, const COleDateTime& /*end*/,
                                  QVTP_PLANNER_TIMESLOT_COLORS& /*colors*/)
    {
        return 0;
    }

protected:
    // Added to with an appointment the control adds; does nothing here.
    virtual void OnAddAppointment(CQVTPAppointment* /*pApp*/) {}

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnTimeChange();
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg LRESULT OnNotifyAdd(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyBeforeUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyUpdatedAll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyRemove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyRemoveAll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyBeforeSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifySelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyDrop(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyDrag(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyBeginChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyEndChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyDblClk(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyKeyDown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyIconUpDown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyDayCaption(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyWeekCaption(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyTypeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyDateChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotifyResourceChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CQVTPPlannerManagerCtrl m_wndPlanner;
    CQVTPPlannerManagerCtrl* m_pCustomPlanner;
    CRuntimeClass* m_pControlClass;
};

#endif  // VORNA_TOOLKIT_QVTPPLANNERMANAGERCTRL_H
