// The windows of a ribbon edit: the rich edit box, its spin buttons and the search box's
// clear button. Each knows its owner element and hands it what the user did.
#ifndef VORNA_TOOLKIT_QVTPRIBBONEDITCTRL_H
#define VORNA_TOOLKIT_QVTPRIBBONEDITCTRL_H

#include <afxcmn.h>

#include "QVTPButton.h"
#include "QVTPRibbonEdit.h"
#include "QVTPSliderCtrl.h"

class CQVTPRibbonEditCtrl : public CRichEditCtrl
{
    DECLARE_DYNAMIC(CQVTPRibbonEditCtrl)
public:
    explicit CQVTPRibbonEditCtrl(CQVTPRibbonEdit& edit) : m_edit(edit) {}

    // A "RichEdit20W" window (riched20.dll), whatever newer class the system has.
    BOOL CreateBox(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Ctrl+C/Ctrl+Insert, Ctrl+V/Shift+Insert, Ctrl+X/Shift+Delete; TRUE when handled.
    BOOL ProcessClipboardKeys(UINT nChar);
    // EN_CHANGE: the window text becomes the element's text (not published).
    void OnTextChanged();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CQVTPRibbonEdit& GetOwnerRibbonEdit() const { return m_edit; }
    BOOL IsHot() const { return m_bIsHighlighted; }
    CString GetText() const
    {
        CString str;
        GetWindowText(str);
        return str;
    }

    BOOL m_bTracked = FALSE;
    BOOL m_bIsHighlighted = FALSE;
    BOOL m_bIsContextMenu = FALSE;
    CString m_strOldText; // the window text at the last focus change

protected:
    CQVTPRibbonEdit& m_edit;

    // A pasted value keeps its first line: the box holds one value.
    void KeepFirstLine();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnChange();
    afx_msg void OnEnable(BOOL bEnable);
    DECLARE_MESSAGE_MAP()
};

class CQVTPRibbonSpinButtonCtrl : public CQVTPSpinButtonCtrl
{
    DECLARE_DYNAMIC(CQVTPRibbonSpinButtonCtrl)
public:
    explicit CQVTPRibbonSpinButtonCtrl(CQVTPRibbonEdit* pEdit = NULL) : m_pEdit(pEdit) {}
    BOOL IsRibbonSpin() const override { return TRUE; }

    BOOL m_bQuickAccessMode = FALSE; // the element's copy flag, taken at each layout
    CQVTPRibbonEdit* m_pEdit;

protected:
    afx_msg BOOL OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

class CQVTPClearButton : public CQVTPButton
{
    DECLARE_DYNAMIC(CQVTPClearButton)
public:
    explicit CQVTPClearButton(CQVTPRibbonEdit* pEdit = NULL) : m_pEdit(pEdit) {}
    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
    void OnDrawBorder(CDC* /*pDC*/, CRect& /*rectClient*/, UINT /*uiState*/) override {}

    CQVTPRibbonEdit* m_pEdit;

protected:
    afx_msg BOOL OnClicked();
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_TOOLKIT_QVTPRIBBONEDITCTRL_H
