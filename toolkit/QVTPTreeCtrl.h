// The toolkit's tree view: background, text and line colours, item highlight colours and
// the border come from the current theme while it is in the visual-manager mode.
#ifndef VORNA_TOOLKIT_QVTPTREECTRL_H
#define VORNA_TOOLKIT_QVTPTREECTRL_H

#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

class CQVTPTreeCtrl : public CTreeCtrl
{
    DECLARE_DYNAMIC(CQVTPTreeCtrl)
public:
    CQVTPTreeCtrl();
    ~CQVTPTreeCtrl() override;

    // Sets the theme's colours (or the system defaults outside the mode) on the tree view.
    LRESULT ApplyThemeColors();
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }

protected:
    void PreSubclassWindow() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrint(WPARAM wp, LPARAM lp);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()

protected:
    BOOL m_bVisualManagerStyle;
};

#endif  // VORNA_TOOLKIT_QVTPTREECTRL_H
