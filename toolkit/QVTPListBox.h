// The toolkit's owner-drawn list box: rows painted by the toolkit (through the theme in
// the visual-manager mode) with per-row images, group caption rows, hover tracking and
// pins at the right edge of rows.
#ifndef VORNA_TOOLKIT_QVTPLISTBOX_H
#define VORNA_TOOLKIT_QVTPLISTBOX_H

#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcoll.h>

#include "QVTPToolBarImages.h"

// What the list box keeps about a row; it is the row's native item data and belongs to
// the list box. Caption rows are marked here, so that inserting and deleting rows keeps
// them attached to their own row.
struct CQVTPListBoxItemInfo
{
    DWORD_PTR m_dwData = 0;
    BOOL m_bPinned = FALSE;
    BOOL m_bEnabled = TRUE;
    int m_nImage = -1;
    BOOL m_bCaption = FALSE;
};

class CQVTPListBox : public CListBox
{
    DECLARE_DYNCREATE(CQVTPListBox)
public:
    CQVTPListBox();
    ~CQVTPListBox() override;

    // A group caption row (or, without text, a separator row).
    int AddCaption(LPCTSTR lpszCaption);
    int AddSeparator() { return AddCaption(NULL); }

    void EnablePins(BOOL bEnable = TRUE);
    BOOL HasPins() const { return m_bHasPins; }
    void SetItemPinned(int nIndex, BOOL bSet = TRUE, BOOL bRedraw = FALSE);
    void UnpinAll();

    BOOL SetImageList(HIMAGELIST hImageList, int nVertMargin = 0);
    CQVTPListBoxItemInfo* SetItemImage(int nIndex, int nImage);

    CQVTPListBoxItemInfo* GetItemInfo(int nIndex) const;
    CQVTPListBoxItemInfo* EnsureItemInfo(int nIndex);
    int GetItemImage(int nIndex) const;
    BOOL IsItemEnabled(int nIndex) const;
    BOOL IsItemPinned(int nIndex) const;
    BOOL IsCaptionItem(int nIndex) const;
    BOOL IsSeparatorItem(int nIndex) const { return IsCaptionItem(nIndex); }
    BOOL HasCaptions() const { return m_nCaptions > 0; }

    // The selectable row at the point (client coordinates), or -1; bOnPin tells whether
    // the point is on the row's pin.
    int HitTest(CPoint pt, BOOL* pbOnPin = NULL) const;
    int DialogUnitsToPixels(int nUnits) const;

    // The text height rows are measured with: from WM_SETFONT, else the global one.
    int GetTextHeight() const;
    int GetItemMargin() const;
    // The width of a row besides its text: the row's inset, the image with its gap and the
    // text's margins.
    int GetItemTextMargins() const;

    void SetPropertySheetNavigator(BOOL bSet) { m_bPropertySheetNavigator = bSet; }
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    // Shown on a backstage page (set by the page's dialog), and drawn as a property sheet's
    // navigator; the looks read both for the backstage list's selection mark.
    BOOL IsBackstageMode() const { return m_bBackstageMode; }
    BOOL IsPropertySheetNavigator() const { return m_bPropertySheetNavigator; }
    int GetHotItem() const { return m_nHotItem; }

    virtual int GetCheckState(int nIndex, BOOL bHot, BOOL bPressed, BOOL bEnabled) { return 0; }
    virtual void OnClickPin(int nIndex);
    virtual void OnClickItem(int nIndex) {}
    virtual BOOL ActivateSelection() { return FALSE; }
    virtual int CalcItemHeight();
    virtual void OnDrawItem(CDC* pDC, CRect rect, int nIndex);
    virtual int DrawItemText(CDC* pDC, CRect rect, int nIndex, const CString& strText, UINT nFormat);

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DeleteItem(LPDELETEITEMSTRUCT lpDIS) override;
    void DrawItem(LPDRAWITEMSTRUCT) override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    void UpdateItemHeight();
    int PinAreaWidth() const;
    void DoPaint(CDC* pDC);
    void RedrawRow(int nIndex);
    BOOL IsNoSel() const { return (GetStyle() & LBS_NOSEL) != 0; }
    // Moves a selection that a key put on a caption row on to the next selectable row.
    void SkipCaptionAfterKey(UINT nChar, int nPrevSel);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetFont(WPARAM wp, LPARAM lp);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wp, LPARAM lp);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnSelChange();
    afx_msg LRESULT OnAddString(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnInsertString(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetItemData(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnGetItemData(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetTabStops(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetAero(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetBackstageMode(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()

protected:
    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    int m_nHotItem;
    int m_nClickedItem;
    BOOL m_bTracked;
    HIMAGELIST m_hImageList;
    CQVTPToolBarImages m_Images;
    CSize m_sizeImage;
    BOOL m_bBackstageMode;
    BOOL m_bPropertySheetNavigator;
    BOOL m_bIsPinHighlighted;
    BOOL m_bHasPins;
    HFONT m_hFont;
    int m_nTextHeight;
    BOOL m_bInAddingCaption;
    CString m_strAddingCaption;
    int m_nCaptions;
    CArray<int, int> m_arTabStops;
};

#endif  // VORNA_TOOLKIT_QVTPLISTBOX_H
