// A toolbar button that stands for a hidden toolbar of related commands: it shows the image
// of its default command with a small triangle; a short click sends that command, holding
// the mouse (or a second click) drops the hidden toolbar down in a small frame, where
// choosing a command makes it the default and sends it. In a menu it is a sub-menu.
#ifndef VORNA_TOOLKIT_QVTPDROPDOWNTOOLBARBUTTON_H
#define VORNA_TOOLKIT_QVTPDROPDOWNTOOLBARBUTTON_H

#include <afxframe.h>

#include "QVTPToolBar.h"

class CQVTPDropDownFrame;
class CQVTPDropDownToolbarButton;

// The hidden toolbar an application creates as the source of a drop-down button.
class CQVTPDropDownToolBar : public CQVTPToolBar
{
    DECLARE_SERIAL(CQVTPDropDownToolBar)
public:
    CQVTPDropDownToolBar() {}

    BOOL LoadBitmapByIds(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                         UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0) override;
    BOOL LoadToolBarEx(UINT uiResID, const ImageIds& ids, BOOL bLocked = FALSE) override;
    BOOL OnButtonClicked(CQVTPToolbarButton* pButton) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL IsListedInCustomize() const override { return FALSE; }

protected:
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CQVTPDropDownFrame* GetFrame() const;
    friend class CQVTPDropDownFrame;
    friend class CQVTPDropDownToolbarButton;
};

// The popup window of an open drop-down: a borderless frame around a copy of the source
// toolbar that lists the source's buttons without owning them.
class CQVTPDropDownFrame : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CQVTPDropDownFrame)
public:
    CQVTPDropDownFrame();
    ~CQVTPDropDownFrame() override;

    virtual BOOL Create(CWnd* pWndParent, int x, int y, CQVTPDropDownToolBar* pWndOriginToolbar);
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CQVTPDropDownToolBar* GetBar() { return &m_wndToolBar; }
    CQVTPDropDownToolbarButton* GetParentButton() const { return m_pParentBtn; }

    // The screen's work area near a point (tests replace it).
    static CRect (*WorkAreaProvider)(CPoint pt);

    CQVTPDropDownToolBar m_wndToolBar;
    CQVTPDropDownToolBar* m_pWndOriginToolbar;
    int m_X, m_Y;
    CQVTPDropDownToolbarButton* m_pParentBtn;
    CString m_strCaption;
    BOOL m_bAutoDestroyParent;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg void OnDestroy();
    afx_msg int OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
    DECLARE_MESSAGE_MAP()
    void PostNcDestroy() override;

    BOOL IsParentBarHorizontal() const;
    friend class CQVTPDropDownToolbarButton;
};

class CQVTPDropDownToolbarButton : public CQVTPToolbarButton
{
    DECLARE_SERIAL(CQVTPDropDownToolbarButton)
public:
    CQVTPDropDownToolbarButton();
    CQVTPDropDownToolbarButton(LPCTSTR lpszName, CQVTPDropDownToolBar* pToolBar);
    // Stops the press-and-hold timer and closes an open frame: neither may outlive the button.
    ~CQVTPDropDownToolbarButton() override;

    void SetDefaultCommand(UINT uiCmd);
    BOOL DropDownToolbar(CWnd* pWnd);

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQVTPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    SIZE CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    BOOL OnClickUp() override;
    void SetParentBar(CWnd* pWndParent) override;
    BOOL FillMenuButton(CQVTPToolbarMenuButton* pMenuButton) override;
    void OnCancelMode() override;
    BOOL OnPrepareCustomizeMenu(CMenu* pMenu) override;
    int DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    BOOL IsOnToolbarStyleBar() const override { return m_bInternalDraw ? FALSE : m_bExtraSize; }

    BOOL IsDropDown() const { return m_pPopupMenu != NULL; }
    BOOL IsTimerRunning() const { return m_uiTimer != 0; }
    CQVTPDropDownFrame* GetFrame() const { return m_pPopupMenu; }
    CQVTPDropDownToolBar* GetSourceToolbar() const { return m_pToolBar; }
    int GetCurrentImage() const { return m_iSelectedImage; }
    // Closes an open frame (its link to the button cleared first).
    void CloseFrame();

    // The press-and-hold delay (500 ms) and the timer's id on the parent window: an id that
    // no bar uses (the menu bar's own timer is 1).
    static UINT PressAndHoldDelay;
    enum : UINT_PTR { TimerPressAndHold = 0xDD01 };
    // The timer's callback: the recorded button's second click.
    static void CALLBACK OnPressAndHoldTimer(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
    static CQVTPDropDownToolbarButton* TimerButton() { return s_pTimerButton; }

    CQVTPDropDownToolBar* m_pToolBar;
    CString m_strName;
    CQVTPDropDownFrame* m_pPopupMenu;
    UINT_PTR m_uiTimer;
    int m_iSelectedImage;
    CString m_strDefaultText;
    BOOL m_bInternalDraw;
    BOOL m_bDefaultUserImage;

protected:
    void StopTimer();
    static int ArrowSize();
    static CQVTPDropDownToolbarButton* s_pTimerButton;
    friend class CQVTPDropDownFrame;
};

#endif  // VORNA_TOOLKIT_QVTPDROPDOWNTOOLBARBUTTON_H
