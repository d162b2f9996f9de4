// The toolkit's date and time field: an owner-drawn button that shows a value as a row of
// separately editable parts (day, month, year, hour, minute, second, AM/PM), optionally
// after a check box and before a drop-down button (a month calendar) and a spin button.
// Every change of the value goes to the parent as WM_COMMAND (BN_CLICKED).
#ifndef VORNA_TOOLKIT_QVTPDATETIMECTRL_H
#define VORNA_TOOLKIT_QVTPDATETIMECTRL_H

#include <afxwin.h>
#include <afxdisp.h>

// Holds one COleDateTime value and describes its visible face as two parallel arrays, part kinds
// and part rectangles, that share one index and one count. Callers change the value, colours and
// state flags through the setters and read the face back part by part. The message handlers share
// the same member state: the current part, the hot and pressed flags and the pointer to the open
// calendar. Locale answers pass through a virtual function, so a derived class can substitute
// another locale.
class CQVTPCalendar;
class CQVTPSpinButtonCtrl;

class CQVTPDateTimeCtrl : public CButton
{
public:
    // Declared first so that the virtual table goes with the control's own source.
    ~CQVTPDateTimeCtrl() override;

    DECLARE_DYNAMIC(CQVTPDateTimeCtrl)

public:
    // The values run without gaps from PartCheck = 1 to PartSecond = 8. Day, month and year (2 to
    // 4) must stay adjacent, because IsDatePart tests them as a range.
    enum PartKind { PartNone = 0, PartCheck = 1, PartDay, PartMonth, PartYear, PartHour, PartMinute, PartAmPm, PartSecond };
    enum StateFlags
    {
        // Each flag is a bit of its own, so flags combine with OR: StateDate | StateTime is 0x06.
        StateSpin = 0x01, StateDate = 0x02, StateTime = 0x04, StateCheck = 0x08, StateDropDown = 0x10,
        State24Hour = 0x20, StateChecked = 0x40, State24HourFromLocale = 0x80, StateSeconds = 0x100
    };

    CQVTPDateTimeCtrl();

    virtual void GetDisplayText(CString& strText) const;
    virtual void ReleaseDropButton();
    virtual void ToggleDropDown();
    virtual void OnDateChanged();

    void SetState(UINT uiFlags, UINT uiMask);
    void SetDate(DATE date);
    DATE GetDate() const;
    void SetAutoSize(BOOL bSet);
    void SetTextColor(COLORREF clr, BOOL bRedraw = TRUE);
    void SetBackgroundColor(COLORREF clr, BOOL bRedraw = TRUE);
    void RebuildLayout();
    void CloseDropDown(const COleDateTime& date);
    void ToggleCheck();
    static int GetDaysInMonth(int nMonth, int nYear);

    int GetPartCount() const { return m_nPartsCount; }
    // An index outside 0 to count - 1 gives 0, the same value as PartNone, so callers can probe
    // without checking first.
    int GetPartKind(int nIndex) const { return nIndex >= 0 && nIndex < m_nPartsCount ? m_arPartKinds[nIndex] : 0; }
    int GetCurrentPartKind() const { return m_nCurrPartKind; }
    // Unlike GetPartKind, takes the index as it is: it must lie within 0 to GetPartCount() - 1.
    CRect GetPartRect(int nIndex) const { return m_arPartRects[nIndex]; }
    CRect GetDropButtonRect() const { return m_rectDropButton; }
    BOOL IsDropDownOpen() const { return m_pDropDown != NULL; }

    // 0: abbreviated month name, 1: full name, 2: number.
    int m_nMonthDisplay;
    BOOL m_bTwoDigitYear;
    int m_nTwoDigitYearLimit;
    BOOL m_bKeepLocale;
    COleDateTime m_date;
    COleDateTime m_dateMin, m_dateMax;
    // Doubles as the open flag: IsDropDownOpen only compares it with NULL, so it must be NULL
    // whenever no calendar is showing.
    CQVTPCalendar* m_pDropDown;

protected:
    // The user's locale answers (LOCALE_IDATE, LOCALE_SDATE, ...); tests answer for other locales.
    virtual CString GetLocaleText(LCTYPE type) const;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // MFC also calls this when the object is attached to an existing dialog control, a case in
    // which PreCreateWindow and OnCreate do not run.
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void AdjustLayout(const CRect& rect);
    void BuildParts();
    void ComputeSampleDate(CDC* pDC);
    CString PartText(int nKind, const COleDateTime& date) const;
    CString SeparatorAfter(int nIndex) const;
    BOOL IsDatePart(int nKind) const { return nKind >= PartDay && nKind <= PartYear; }
    // Compares kind by kind because PartAmPm (7) lies between PartMinute (6) and PartSecond (8); a
    // range test would take it in. AM/PM is thus neither a date nor a time part.
    BOOL IsTimePart(int nKind) const { return nKind == PartHour || nKind == PartMinute || nKind == PartSecond; }
    int CurrentPartIndex() const;
    void SelectPart(int nIndex);
    void ChangePart(int nDelta);
    void SetPartToEnd(BOOL bEnd);
    BOOL TakeValue(const COleDateTime& date);
    void PushDigit(int nDigit);
    void PushLetter(UINT nChar);
    void RedrawParts();
    void UpdateSpin();
    HFONT GetFontHandle() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The answer to WM_GETDLGCODE decides whether a dialog leaves arrow keys and characters to the
    // control or uses them for navigation.
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    // Windows posts WM_MOUSELEAVE only after a TrackMouseEvent request, and one message uses the
    // request up.
    afx_msg LRESULT OnMouseLeave(WPARAM wp, LPARAM lp);
    // The point arrives in screen coordinates, unlike that of the button and move handlers.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrint(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetFont(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnGetFont(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()

    BOOL m_bSpin, m_bDate, m_bTime, m_bCheckBox, m_bDropDown, m_bAutoSize, m_bVisualManagerStyle;
    HFONT m_hFont;
    CRect m_rectCheck, m_rectDropButton, m_rectText;
    int m_nCurrPartKind, m_nCurrPartIndex;
    BOOL m_bShowCheck, m_bChecked;
    // Eight slots hold each kind from PartCheck to PartSecond once; a new kind shown beside all
    // the others needs both arrays enlarged.
    int m_arPartKinds[8];
    CRect m_arPartRects[8];
    int m_nPartsCount;
    BOOL m_b24Hour, m_b24HourFromLocale, m_bSeconds, m_bFocused;
    CString m_strDateSeparator, m_strTimeSeparator;
    int m_nPendingDigit;
    CQVTPSpinButtonCtrl* m_pSpin;
    BOOL m_bDropButtonPressed, m_bDropButtonHot, m_bCheckBoxHot;
    int m_nWidth, m_nHeight;
    CString m_strAM, m_strPM;
    COleDateTime m_dateSample;
    int m_nYearDigits;
    int m_nFirstDayOfWeekPlus1;
    BOOL m_bCreatedByCreate;
    COLORREF m_clrText, m_clrBack;
    BOOL m_bTracking;
};

#endif  // VORNA_TOOLKIT_QVTPDATETIMECTRL_H
