// The toolkit's combo box: face, frame and drop button painted through the theme; the
// edit part is subclassed by a toolkit edit when the combo is drawn on glass.
#ifndef VORNA_TOOLKIT_QVTPCOMBOBOX_H
#define VORNA_TOOLKIT_QVTPCOMBOBOX_H

#include <afxwin.h>

#include "QVTPEdit.h"

// Takes over the painting, mouse, selection and drop-down messages of a standard CComboBox. State
// that has to last from one message to the next sits in public fields, which the getters return as
// they stand.
class CQVTPComboBox : public CComboBox
{
    DECLARE_DYNCREATE(CQVTPComboBox)
public:
    CQVTPComboBox();

    void SubclassEditBox();
    virtual void OnDrawCombo(CDC* pDC, BOOL bDrawPrompt);

    BOOL IsDroppedDown() const { return m_bIsDroppedDown; }
    BOOL IsButtonHighlighted() const { return m_bIsButtonHighlighted; }
    BOOL IsTracking() const { return m_bTracked; }
    const CRect& GetDropButtonRect() const { return m_rectBtn; }
    CQVTPEdit& GetEdit() { return m_wndEdit; }

    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    // Held by value, so the wrapper lives as long as the combo object; GetEdit returns it even
    // while no edit window is attached.
    CQVTPEdit m_wndEdit;
    BOOL m_bIsDroppedDown;
    CRect m_rectBtn;
    BOOL m_bIsButtonHighlighted;
    BOOL m_bTracked;
    BOOL m_bInPrintClient;

protected:
    // MFC calls this for created combos and for ones attached from a dialog template, whose
    // WM_CREATE has already passed.
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // RDW_UPDATENOW paints before the call returns, so set any state the painting reads first;
    // RDW_FRAME brings in WM_NCPAINT too.
    void RedrawAll() { RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME); }
    void StopTracking();

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg void OnNcPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnSetText(WPARAM wp, LPARAM lp);
    afx_msg BOOL OnSelChange();
    afx_msg BOOL OnDropDown();
    afx_msg BOOL OnCloseUp();
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetAero(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_TOOLKIT_QVTPCOMBOBOX_H
