// The toolkit's list view and its themed header: sorting by column click with sort marks,
// a shaded sorted column, per-cell colours and fonts through overridable operations, and
// theme colours and borders in the visual-manager mode.
#ifndef VORNA_TOOLKIT_QVTPLISTCTRL_H
#define VORNA_TOOLKIT_QVTPLISTCTRL_H

#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>
#include <afxcoll.h>

#include "QVTPHeaderCtrl.h"

class CQVTPListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(CQVTPListCtrl)
public:
    CQVTPListCtrl();
    ~CQVTPListCtrl() override;

    virtual CQVTPHeaderCtrl& GetHeaderCtrl() { return m_wndHeader; }
    // Marks the column in the header and sorts the items through CompareItems.
    virtual void Sort(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    virtual int CompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn) { return 0; }
    virtual COLORREF GetCellTextColor(int nRow, int nColumn);
    virtual COLORREF GetCellBkColor(int nRow, int nColumn);
    virtual HFONT GetCellFont(int nRow, int nColumn, DWORD_PTR dwData = 0) { return NULL; }
    virtual BOOL InitHeader();

    BOOL InitControl();
    void UpdateMarkedColor();
    COLORREF GetBackgroundColor();
    COLORREF GetMarkedColor();

    void EnableMarkSortedColumn(BOOL bMark = TRUE, BOOL bRedraw = TRUE);
    int GetSortColumn() const { return m_iSortedColumn; }
    BOOL IsAscending() const { return m_bAscending; }
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }

protected:
    static int CALLBACK CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
    void PreSubclassWindow() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysColorChange();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrint(WPARAM wp, LPARAM lp);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()

protected:
    BOOL m_bVisualManagerStyle;
    CQVTPHeaderCtrl m_wndHeader;
    int m_iSortedColumn;
    BOOL m_bAscending;
    BOOL m_bMarkSortedColumn;
    COLORREF m_clrSortedColumn;
    HFONT m_hOldFont;
};

// Shared by the list and the tree: a border or client edge drawn by the theme after the
// default non-client painting, and into a print DC.
void QVTPDrawThemedControlNCBorder(CWnd* pWnd, BOOL bVisualManagerStyle);
void QVTPPrintThemedControlBorder(CWnd* pWnd, BOOL bVisualManagerStyle, HDC hdc, LPARAM lParam);

#endif  // VORNA_TOOLKIT_QVTPLISTCTRL_H
