// A combo box on a toolbar. The button keeps its own copy of the items, the selection and
// the text, so that they survive the window (moves between bars, vertical orientation,
// customization) and go into the toolbar archive. In the flat look (the default) the real
// combo window stays hidden and serves only for its list: the button paints the face
// through the theme, and an editable combo gets an edit window laid over that face.
#ifndef VORNA_TOOLKIT_QVTPTOOLBARCOMBOBOXBUTTON_H
#define VORNA_TOOLKIT_QVTPTOOLBARCOMBOBOXBUTTON_H

#include "QVTPComboBox.h"
#include "QVTPEdit.h"
#include "QVTPToolBar.h"

class CQVTPToolbarComboBoxButton;

// The edit of an editable combo in the flat look.
class CQVTPComboEdit : public CQVTPEdit
{
public:
    explicit CQVTPComboEdit(CQVTPToolbarComboBoxButton& owner) : m_owner(owner), m_bTracking(FALSE) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CQVTPToolbarComboBoxButton& m_owner;
    BOOL m_bTracking;

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wp, LPARAM lp);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnEditChange();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CQVTPToolbarComboBoxButton : public CQVTPToolbarButton
{
    DECLARE_SERIAL(CQVTPToolbarComboBoxButton)
public:
    CQVTPToolbarComboBoxButton();
    CQVTPToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWNLIST, int iWidth = 0);
    ~CQVTPToolbarComboBoxButton() override;

    // Set when the button stands for a combo box control's own drop button (no toolbar).
    BOOL IsCtrlButton() const { return m_bIsCtrl; }
    // This button paints the flat face (taken from the process-wide look when it is placed
    // on a bar or painted).
    BOOL IsFlatMode() const { return m_bFlat; }
    // Placed on a ribbon: the themes take the ribbon's drop-button items; the default look
    // marks the ribbon's default state image.
    BOOL IsRibbonLook() const { return m_bRibbonLook; }
    BOOL IsDefaultLook() const { return m_bDefaultLook; }

    // ---- process-wide settings --------------------------------------------------------------
    static BOOL IsFlatLook() { return s_bFlatLook; }
    static void SetFlatLook(BOOL bFlat = TRUE) { s_bFlatLook = bFlat; }
    // The combo is centred in the bar's row.
    static BOOL IsCenterInRow() { return s_bCenterInRow; }
    static void SetCenterInRow(BOOL bCenter = TRUE) { s_bCenterInRow = bCenter; }

    // ---- new overridables -------------------------------------------------------------------
    virtual INT_PTR AddItem(LPCTSTR lpszItem, DWORD_PTR dwData = 0);
    virtual INT_PTR InsertSortedItem(LPCTSTR lpszItem, DWORD_PTR dwData = 0);
    virtual CQVTPComboBox* CreateComboWindow(CWnd* pWndParent, const CRect& rect);
    virtual CQVTPComboEdit* CreateEditWindow(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle);
    virtual CQVTPComboEdit* GetEditWindow() const { return m_pWndEdit; }
    virtual void OnItemsReloaded() {}
    virtual void OnItemDataReleasing() {}
    virtual int CompareItems(const CString& str1, const CString& str2) const;
    virtual CString GetPrompt() const { return m_strPrompt; }

    INT_PTR FindItem(LPCTSTR lpszText) const;
    INT_PTR GetCount() const { return m_lstItems.GetCount(); }
    // Index -1: the selected item. Null or 0 out of range.
    LPCTSTR GetItem(INT_PTR iIndex = -1) const;
    DWORD_PTR GetItemData(INT_PTR iIndex = -1) const;
    BOOL SelectItem(INT_PTR iIndex, BOOL bNotify = TRUE);
    void AdjustRect();
    void SetHot(BOOL bHot);
    BOOL IsHot() const { return m_bHot; }
    INT_PTR GetCurSel() const { return m_iSelIndex; }
    const CString& GetText() const { return m_strEdit; }
    CQVTPComboBox* GetComboBox() const { return m_pWndCombo; }
    const CRect& GetComboRect() const { return m_rectCombo; }
    const CRect& GetDropButtonRect() const { return m_rectButton; }
    void SetDropDownHeight(int nHeight);
    int GetDropDownHeight() const { return m_nDropDownHeight; }
    void SetContextMenuID(UINT uiID) { m_uiMenuResID = uiID; }
    UINT GetContextMenuID() const { return m_uiMenuResID; }
    void SetPrompt(LPCTSTR lpszPrompt, COLORREF clr = (COLORREF)-1);
    COLORREF GetPromptColor() const { return m_clrPrompt; }

    // ---- overrides ----------------------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQVTPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    SIZE CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void SetParentBar(CWnd* pWndParent) override;
    BOOL FillMenuButton(CQVTPToolbarMenuButton* pMenuButton) override;
    void RepositionControl() override;
    void SetControlWidth(int nWidth) override;
    HWND GetControlHwnd() const override { return m_pWndCombo->GetSafeHwnd(); }
    BOOL HasControlWindow() const override { return TRUE; }
    BOOL OnControlNotify(UINT uiCode) override;
    void SyncFromSameCommand() override;
    HBRUSH OnControlColor(CDC* pDC, UINT nCtlColor) override;
    void OnCancelMode() override;
    void OnGlobalFontChanged() override;
    int DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    void ShowControl(BOOL bShow) override;
    void SetStyle(UINT nStyle) override;
    void EnableControl(BOOL bEnable = TRUE) override;
    BOOL IsControlVisible() const override;
    BOOL IsOwnerOf(HWND hwnd) const override;
    BOOL HasFocus() const override;
    BOOL SetupControlTooltip(CWnd* pWndBar, int iButton, CWnd* pToolTip, const CString& str) override;
    BOOL UsesGivenTextColor() const override { return TRUE; }
    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData& data) override;
    LRESULT SetOnGlass(BOOL bOnGlass) override;

    BOOL m_bIsCtrl;
    BOOL m_bFlat;
    DWORD m_dwStyle;
    CQVTPComboBox* m_pWndCombo;
    CQVTPComboEdit* m_pWndEdit;
    CStringList m_lstItems;
    CList<DWORD_PTR, DWORD_PTR> m_lstItemData;
    int m_iWidth;
    INT_PTR m_iSelIndex;
    BOOL m_bHorzShown;
    CString m_strEdit;
    CRect m_rectCombo;
    CRect m_rectButton;
    int m_nDropDownHeight;
    BOOL m_bHot;
    UINT m_uiMenuResID;
    CString m_strPrompt;
    COLORREF m_clrPrompt;
    BOOL m_bRibbonLook = FALSE;
    BOOL m_bDefaultLook = FALSE;

    static inline BOOL s_bFlatLook = TRUE;
    static inline BOOL s_bCenterInRow = FALSE;

protected:
    BOOL IsDisabledNow() const;
    BOOL IsEditableStyle() const { return (m_dwStyle & 3) == CBS_DROPDOWN; }
    BOOL IsDroppedDownNow() const;
    // The window's items become the stored lists (an application may fill the window).
    void ReadBackFromWindow();
    void DestroyWindows();
    void RedrawCombo();
};

// The help box the menu bar shows before its caption buttons: an editable combo with a
// prompt in its empty edit, and no image.
class CQVTPHelpComboBoxButton : public CQVTPToolbarComboBoxButton
{
    DECLARE_SERIAL(CQVTPHelpComboBoxButton)
public:
    CQVTPHelpComboBoxButton() {}
    CQVTPHelpComboBoxButton(UINT uiID, int iWidth, LPCTSTR lpszPrompt = NULL);

    void CopyFrom(const CQVTPToolbarButton& src) override;
    // The combo's data, then the prompt once more.
    void Serialize(CArchive& ar) override;
};

#endif  // VORNA_TOOLKIT_QVTPTOOLBARCOMBOBOXBUTTON_H
