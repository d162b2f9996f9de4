// The toolkit's header control: sort marks by column (one or several), hot tracking, and
// the theme's colours and borders when hosted in a themed dialog. The list view uses it.
#ifndef VORNA_TOOLKIT_QVTPHEADERCTRL_H
#define VORNA_TOOLKIT_QVTPHEADERCTRL_H

#include <afxwin.h>
#include <afxcmn.h>
#include <afxcoll.h>

class CQVTPHeaderCtrl : public CHeaderCtrl
{
    DECLARE_DYNAMIC(CQVTPHeaderCtrl)
public:
    CQVTPHeaderCtrl();
    ~CQVTPHeaderCtrl() override;

    // A negative column clears every mark; otherwise the column gets the mark (1 up,
    // -1 down) and the others lose theirs unless bAdd and multiple sort are on.
    void SetSortColumn(int nColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    // 1 ascending, -1 descending, 0 not sorted.
    int GetColumnState(int nColumn) const;
    BOOL IsMultipleSort() const { return m_bMultipleSort; }
    void EnableMultipleSort(BOOL bEnable = TRUE) { m_bMultipleSort = bEnable; }
    BOOL IsDialogControl() const { return m_bIsDlgControl; }
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    int GetHotItem() const { return m_nHighlightedItem; }

    virtual void OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted);
    virtual void OnFillBackground(CDC* pDC);
    virtual void OnDrawSortArrow(CDC* pDC, CRect rectArrow);
    virtual void DoPaint(CDC* pDC);

protected:
    void DetectDialogParent();
    CFont* SelectPaintFont(CDC* pDC);
    void PreSubclassWindow() override;
    void ResetHot();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wp, LPARAM lp);
    afx_msg void OnCancelMode();
    afx_msg LRESULT OnSetFont(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()

public:
    // Themed (hosted in a themed dialog: the bar colour set), sitting in a dialog, and items
    // drawn in the Office look of the running theme rather than as plain buttons.
    BOOL m_bVisualManagerStyle;
    BOOL m_bIsDlgControl;
    BOOL m_bOwnerDrawLook = FALSE;

protected:
    CMap<int, int, int, int> m_mapColumnsStatus;
    BOOL m_bIsMousePressed;
    BOOL m_bInPrintClient;
    BOOL m_bMultipleSort;
    BOOL m_bAscending;
    int m_nHighlightedItem;
    BOOL m_bTracked;
    HFONT m_hFont;
};

#endif  // VORNA_TOOLKIT_QVTPHEADERCTRL_H
