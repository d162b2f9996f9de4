// The dialog base class of the station and the toolkit: a plain dialog template gets
// the installed theme's look (themed controls, background, optionally the frame).
#ifndef VORNA_TOOLKIT_QVTPDIALOG_H
#define VORNA_TOOLKIT_QVTPDIALOG_H

#include "QVTPDlgImpl.h"


class CQVTPLocalResource;
class CQVTPPopupMenu;
class CQVTPToolBarImages;

// Window messages and virtual calls arrive here, while the theme, glass, layout and caption state
// lives in the m_Impl member; the background picture and the backstage image are kept in the
// dialog itself. The copy operations of CQVTPDlgImpl are deleted, so a dialog cannot be copied
// either.
class CQVTPDialog : public CDialog
{
    DECLARE_DYNAMIC(CQVTPDialog)
    friend class CQVTPDlgImpl;

public:
    CQVTPDialog();
    CQVTPDialog(UINT nIDTemplate, CWnd* pParent = NULL);
    CQVTPDialog(LPCTSTR lpszTemplateName, CWnd* pParent = NULL);
    ~CQVTPDialog() override;

    void EnableThemePainting(BOOL bEnable = TRUE, BOOL bNonClientArea = FALSE,
                             const CList<UINT, UINT>* pExcludedIds = NULL);
    // Answers for the client area only; the frame has its own flag, read with
    // GetImpl().IsNonClientAreaThemed().
    BOOL IsThemePaintingOn() const { return m_Impl.m_bVisualManagerStyle; }
    // Before the window exists.
    void UseControlsLayout(BOOL bEnable = TRUE, CRuntimeClass* pLayoutClass = NULL, BOOL bSizeGrip = TRUE);
    CQVTPControlsLayout* GetControlsLayout() const { return m_Impl.m_pLayout; }

    // Background: a colour (-1 removes it), or a bitmap at a location (0 tiled, 1 top-left,
    // 2 top-right, 3 bottom-left, 4 bottom-right).
    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);
    void SetBackgroundImage(HBITMAP hBitmap, int nLocation = 1, BOOL bAutoDestroy = TRUE, BOOL bRepaint = TRUE);
    // Sets a flag and repaints nothing, so it has an effect only when the flag is next read.
    void EnableDragClientArea(BOOL bEnable = TRUE) { m_Impl.m_bDragClientArea = bEnable; }
    void EnableSavePlacement(BOOL bEnable = TRUE) { m_Impl.m_bSavePlacement = bEnable; }
    void EnableToolkitResources(BOOL bEnable = TRUE) { m_bUseToolkitResources = bEnable; }
    // Keeps the bare pointer, not a copy of the images, so they must outlive their use by the
    // dialog. Nothing is redrawn here.
    void SetBackstageImage(const CRect& rect, CQVTPToolBarImages* pImages)
    {
        m_rectBackstageImage = rect;
        m_pBackstageImages = pImages;
    }
    BOOL ExtendGlass(const MARGINS& margins) { return m_Impl.ExtendGlass(margins); }
    void SetBackstageMode() { m_Impl.SetBackstageMode(); }

    CQVTPDlgImpl& GetImpl() { return m_Impl; }

    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL) override;
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL) override;
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    // TRUE means the message is used up: MFC then neither translates nor dispatches it.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    virtual void OnLayoutChanged();
    virtual BOOL ApplyPlacement(const WINDOWPLACEMENT* pPlacement);
    virtual void OnDrawExtra(CDC* pDC, CRect rect);
    // CQVTPDlgImpl records the dialog with a menu in one static pointer, so all dialogs share a
    // single place for it.
    virtual BOOL SetActivePopupMenu(CQVTPPopupMenu* pMenu);

protected:
    void OnOK() override;
    void OnCancel() override;
    // MFC calls this during WM_INITDIALOG, before OnInitDialog, when the template's controls
    // already exist.
    void PreInitDialog() override;
    void CommonConstruct();

    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    // The system does not free the brush returned, so its owner must keep it alive while the
    // control paints.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcPaint();
    // The point is in screen coordinates, as in OnNcMouseMove; the button handlers and OnMouseMove
    // below get client coordinates.
    afx_msg LRESULT OnNcHitTest(CPoint point);
    // Only with bCalcValidRects TRUE are all three rectangles of lpncsp filled in; otherwise just
    // rgrc[0] may be used.
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnCompositionChanged();
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg int OnSetText(LPCTSTR lpszText);
    afx_msg UINT OnPowerBroadcast(UINT nPowerEvent, LPARAM lEventData);
    DECLARE_MESSAGE_MAP()

protected:
    BOOL IsMainWindow() const;

    // A raw handle, which no destructor frees by itself, unlike the brush in m_brBkgr.
    HBITMAP m_hBkgrBitmap;
    CSize m_sizeBkgrBitmap;
    CBrush m_brBkgr;
    int m_nBkgrLocation;
    BOOL m_bAutoDestroyBmp;
    BOOL m_bWasMaximized;
    // Has no default constructor, so each dialog constructor must pass it a CWnd. It is destroyed
    // after the dialog's destructor body but before the CDialog base.
    CQVTPDlgImpl m_Impl;
    BOOL m_bUseToolkitResources;
    CQVTPLocalResource* m_pLocalResource;
    CRect m_rectBackstageImage;
    CQVTPToolBarImages* m_pBackstageImages;
};

#endif  // VORNA_TOOLKIT_QVTPDIALOG_H
