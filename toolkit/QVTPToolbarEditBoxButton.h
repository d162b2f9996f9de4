// An edit box on a toolbar: a single-line toolkit edit in place of the button face. The
// button keeps the text while its window does not exist (no bar window yet, a move to
// another bar, an archive), keeps every edit box of its command on all bars showing the
// same text, and on a vertical bar falls back to the plain button look.
#ifndef VORNA_TOOLKIT_QVTPTOOLBAREDITBOXBUTTON_H
#define VORNA_TOOLKIT_QVTPTOOLBAREDITBOXBUTTON_H

#include "QVTPEdit.h"
#include "QVTPToolBar.h"

class CQVTPToolbarEditBoxButton;

// The edit window of an edit box button: tracks the mouse and the focus for the button's
// highlighted frame and handles the clipboard keys that the frame's accelerators would take.
class CQVTPToolbarEditCtrl : public CQVTPEdit
{
public:
    explicit CQVTPToolbarEditCtrl(CQVTPToolbarEditBoxButton& owner) : m_owner(owner), m_bTracking(FALSE) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CQVTPToolbarEditBoxButton& m_owner;
    BOOL m_bTracking;

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wp, LPARAM lp);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CQVTPToolbarEditBoxButton : public CQVTPToolbarButton
{
    DECLARE_SERIAL(CQVTPToolbarEditBoxButton)
public:
    CQVTPToolbarEditBoxButton();
    CQVTPToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle = ES_AUTOHSCROLL, int iWidth = 0);
    ~CQVTPToolbarEditBoxButton() override;

    // Edit boxes drawn with a flat one-pixel frame instead of the sunken edge (the
    // default).
    static BOOL IsFlatMode() { return s_bFlat; }
    static void SetFlatMode(BOOL bFlat = TRUE) { s_bFlat = bFlat; }

    // ---- new overridables -------------------------------------------------------------------
    virtual CQVTPToolbarEditCtrl* CreateEditWindow(CWnd* pWndParent, const CRect& rect);
    virtual void SetEditText(const CString& strText);
    virtual void GetEditFrameRect(CRect& rectFrame) const;
    virtual void OnEditShown(BOOL /*bShown*/) {}

    // ---- overrides ----------------------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQVTPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    SIZE CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void SetParentBar(CWnd* pWndParent) override;
    void RepositionControl() override;
    void SetControlWidth(int nWidth) override;
    HWND GetControlHwnd() const override { return m_pWndEdit->GetSafeHwnd(); }
    BOOL HasControlWindow() const override { return TRUE; }
    BOOL OnControlNotify(UINT uiCode) override;
    void SyncFromSameCommand() override;
    HBRUSH OnControlColor(CDC* pDC, UINT nCtlColor) override;
    BOOL HasHotBorder() const override { return !EditVisible(); }
    void OnGlobalFontChanged() override;
    int DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    void ShowControl(BOOL bShow) override;
    const CRect GetInvalidateRect() const override;
    void SetStyle(UINT nStyle) override;
    BOOL SetupControlTooltip(CWnd* pWndBar, int iButton, CWnd* pToolTip, const CString& str) override;
    BOOL UsesGivenTextColor() const override { return TRUE; }
    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData& data) override;

    const CString& GetContents() const { return m_strContents; }
    CQVTPToolbarEditCtrl* GetEditBox() const { return m_pWndEdit; }
    // A change redraws the button's frame in the bar at once.
    void SetHot(BOOL bHot);
    BOOL IsHot() const { return m_bHot; }
    void SetContextMenuID(UINT uiID) { m_uiMenuResID = uiID; }
    UINT GetContextMenuID() const { return m_uiMenuResID; }
    void EnableCalculator(BOOL bEnable = TRUE) { m_bCalculator = bEnable; }
    void SetPrompt(LPCTSTR lpszPrompt, COLORREF clr = (COLORREF)-1);

    DWORD m_dwStyle;
    CQVTPToolbarEditCtrl* m_pWndEdit;
    CString m_strContents;
    BOOL m_bChangingText;
    int m_iWidth;
    BOOL m_bHorzShown;
    BOOL m_bHot;
    UINT m_uiMenuResID;
    BOOL m_bCalculator;
    CString m_strPrompt;
    COLORREF m_clrPrompt;

    static inline BOOL s_bFlat = TRUE;

protected:
    BOOL EditVisible() const;
    // Disabled: in customize mode a command that is not customizable; otherwise the style bit.
    BOOL IsDisabledNow() const;
    void SetWindowTextQuietly(const CString& strText);
};

#endif  // VORNA_TOOLKIT_QVTPTOOLBAREDITBOXBUTTON_H
