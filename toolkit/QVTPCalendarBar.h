// The bar that hosts a month calendar: the content of a calendar popup (opened by a calendar
// menu button), a torn-off copy of it floating or docked, or a calendar control in a dialog.
// Also the popup itself and the month picker that a click on a month caption opens.
#ifndef VORNA_TOOLKIT_QVTPCALENDARBAR_H
#define VORNA_TOOLKIT_QVTPCALENDARBAR_H

#include <afxdisp.h>

#include "QVTPCalendar.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"

class CQVTPCalendarBar : public CQVTPPopupMenuBar
{
public:
    // Declared first so that the virtual table goes with the bar's own source.
    ~CQVTPCalendarBar() override;

    DECLARE_SERIAL(CQVTPCalendarBar)

public:
    // Style bits: 2 week numbers, 4 multiple selection; the others are kept as given.
    enum { StyleWeekNumbers = 2, StyleMultipleSelection = 4, StyleDefault = 0x1B };

    CQVTPCalendarBar();
    // The bar of a calendar popup: the calendar starts at the date; selection changes stay quiet.
    CQVTPCalendarBar(const COleDateTime& date, UINT uiCommandID);
    // The torn-off copy of a popup's bar.
    CQVTPCalendarBar(CQVTPCalendarBar& src, UINT uiCommandID, BOOL bMultipleSelection);

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bMultipleSelection = FALSE);
    // A calendar in a rectangle of a dialog.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, BOOL bMultipleSelection = FALSE,
                               DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP);
    // Called by the hosted calendar when its selection changed.
    virtual void NotifySelChanged();
    // Called by the hosted calendar when a day was clicked.
    virtual BOOL OnSelectDate(const COleDateTime& date);

    void SetCalendarStyle(DWORD dwStyle, DWORD dwMask = (DWORD)-1);
    DWORD GetCalendarStyle() const { return m_dwCalendarStyle; }
    UINT GetCommandID() const { return m_nCommandID; }
    void SetCommandID(UINT nID) { m_nCommandID = nID; }
    BOOL IsNotifying() const { return m_bNotify; }
    CQVTPCalendar& GetCalendar() { return m_wndCalendar; }

    CSize CalcContentSize(BOOL bVertDock) override;
    CSize CalcMenuSize() override { return CalcContentSize(FALSE); }
    void ShowCommandMessageString(UINT uiCmdId) override;
    void Serialize(CArchive& ar) override;
    BOOL IsListedInCustomize() const override { return FALSE; }
    BOOL RestoresWidthOnLoad() const override { return FALSE; }
    BOOL IsMenuMode() const override { return FALSE; }

protected:
    void CommonInit();
    CWnd* NotifyTarget() const;

    CQVTPCalendar m_wndCalendar;
    UINT m_nCommandID;
    BOOL m_bNotify;
    DWORD m_dwCalendarStyle;
    BOOL m_bControlMode;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

// The popup a calendar menu button opens: a calendar bar at the button's date.
class CCalendarPopup : public CQVTPPopupMenu
{
    DECLARE_DYNAMIC(CCalendarPopup)
public:
    CCalendarPopup(const COleDateTime& date, UINT uiCommandID);
    ~CCalendarPopup() override;

    BOOL CreateMenuWindow(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                          BOOL bOwnMessage = FALSE) override;
    CQVTPPopupMenuBar* GetMenuBar() override { return &m_wndCalendarBar; }
    CQVTPCalendarBar& GetCalendarBar() { return m_wndCalendarBar; }
    // A torn-off copy of the bar, for a calendar menu button's popup only (the caller owns it).
    CQVTPToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName) override;

    CQVTPCalendarBar m_wndCalendarBar;
    BOOL m_bEnabledInCustomizeMode;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};

// The seven rows of month and year that a click on a calendar's month caption opens;
// dragging past its top or bottom scrolls, releasing on a row shows that month.
class CQVTPMonthPickerWnd : public CMiniFrameWnd
{
    DECLARE_DYNAMIC(CQVTPMonthPickerWnd)
public:
    enum { Rows = 7, IdScrollTimer = 1, ScrollPeriod = 200, MinScrollPeriod = 50 };

    CQVTPMonthPickerWnd(CQVTPCalendar* pCalendar, int nBlockIndex);
    ~CQVTPMonthPickerWnd() override;

    // Opens centred on the screen point (x, y).
    BOOL Create(int x, int y);
    // One month on; with the limit the top row stays six months before the maximum.
    void ScrollDown(BOOL bLimit);
    // One month back; with the limit the top row stays at or after the minimum.
    void ScrollUp(BOOL bLimit);
    // The next scroll period for a cursor at the client-relative height y.
    int NextScrollPeriod(int y) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetTopMonth() const { return m_nTopMonth; }
    int GetTopYear() const { return m_nTopYear; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetSelectedRow() const { return m_nSelRow; }
    int GetScrollPeriod() const { return m_nScrollPeriod; }

protected:
    void PostNcDestroy() override;
    void StopAndClose();
    // The month of the row (0 at the top) as (year, month).
    void RowMonth(int nRow, int& nYear, int& nMonth) const;

    CQVTPCalendar* m_pCalendar;
    int m_nTopMonth;
    int m_nTopYear;
    int m_nRowHeight;
    int m_nSelRow;
    int m_nBlockIndex;
    CString m_strMonthNames[12];
    int m_nScrollPeriod;
    int m_nTimerID;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCancelMode();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_TOOLKIT_QVTPCALENDARBAR_H
