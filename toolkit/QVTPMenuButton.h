// A themed push button that drops down a menu: an arrow at its right end, the menu below
// (or right of) the button on click, Space, Down or Enter, and the chosen command reported
// to the parent. As a split button it keeps a normal click on its left part.
#ifndef VORNA_TOOLKIT_QVTPMENUBUTTON_H
#define VORNA_TOOLKIT_QVTPMENUBUTTON_H

#include "QVTPButton.h"

class CQVTPMenuButton : public CQVTPButton
{
    DECLARE_DYNCREATE(CQVTPMenuButton)
public:
    CQVTPMenuButton();
    ~CQVTPMenuButton() override;

    // Opens the menu and reports a chosen command to the parent (WM_COMMAND, BN_CLICKED).
    virtual void OnShowMenu();

    void OnDrawText(CDC* pDC, const CRect& rect, UINT uiState) override;
    CSize SizeToContent(BOOL bCalcOnly = FALSE) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL IsMenuActive() const { return m_bMenuIsActive; }
    // The part of the client area that opens the menu of a split button.
    CRect GetArrowRect() const;

    BOOL m_bRightArrow;
    HMENU m_hMenu;
    int m_nMenuResult;
    BOOL m_bStayPressed;
    BOOL m_bOSMenu;
    BOOL m_bDefaultClick;

protected:
    // Tracks the menu at the point (screen coordinates) and answers the chosen command,
    // 0 for none. The system's menu tracking is modal; tests replace it here.
    virtual UINT TrackMenu(HMENU hMenu, CPoint ptScreen);

    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

protected:
    BOOL m_bMenuIsActive;
    BOOL m_bClickOnMenu;
};

#endif  // VORNA_TOOLKIT_QVTPMENUBUTTON_H
