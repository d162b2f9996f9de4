// The toolkit's frames of in-place OLE activation, each with a dock manager of its own and
// the frame implementation the popup menus consult.
#ifndef VORNA_TOOLKIT_QVTPOLEFRAMEWND_H
#define VORNA_TOOLKIT_QVTPOLEFRAMEWND_H

#include <afxframe.h>

#include "QVTPDockManager.h"
#include "QVTPFrameImpl.h"

class CQVTPBaseControlBar;
class CQVTPPopupMenu;

// The in-place frame the toolkit takes for the application's top frame while an in-place
// session is active (null when none).
extern CFrameWnd* g_pQVTPActiveInPlaceFrame;

class CQVTPMiniFrameWnd;
class CQVTPToolbarButton;

class CQVTPOleIPFrameWnd : public COleIPFrameWnd
{
    DECLARE_DYNCREATE(CQVTPOleIPFrameWnd)
public:
    CQVTPOleIPFrameWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }
    // Floating frames ask before they close and on every move of their own.
    virtual BOOL OnCloseMiniFrame(CQVTPMiniFrameWnd* /*pFrame*/) { return TRUE; }
    virtual BOOL OnMoveMiniFrame(CQVTPMiniFrameWnd* pFrame) { return m_dockManager.TrackMiniFrameDocking(pFrame) != 0; }

    virtual BOOL OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup);
    virtual void OnClosePopupMenu(CQVTPPopupMenu* pMenuPopup);
    virtual BOOL OnTearOffMenu(CQVTPPopupMenu* /*pMenuPopup*/, CQVTPBaseControlBar* /*pBar*/) { return TRUE; }
    // Asked by toolbars for a button's tooltip; the application's frame may answer.
    virtual BOOL GetToolbarButtonToolTipText(CQVTPToolbarButton* /*pButton*/, CString& /*strTTText*/) { return FALSE; }

    // ---- hooks of bars, mini frames and popup menus ---------------------------------------
    // The dock manager hides or shows its in-place bars, then lays out.
    virtual BOOL OnShowInPlaceBars(BOOL bShow);
    virtual void AdjustDockingLayout(HDWP hdwp = NULL);
    virtual BOOL OnPopupMenuShown(CQVTPPopupMenu* /*pMenuPopup*/) { return TRUE; }
    // The Add or Remove Buttons list of a bar gets the bar's default buttons it lacks.
    virtual BOOL OnShowCustomizePopup(CQVTPPopupMenu* pMenuPopup, CObList* pOriginalItems);

    // ---- the dock manager's bars -------------------------------------------------------------
    BOOL AddControlBar(CQVTPBaseControlBar* pBar, BOOL bTail = TRUE) { return m_dockManager.AddControlBar(pBar, bTail); }
    void RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy = FALSE)
    {
        m_dockManager.RemoveControlBar(pBar, bDestroy);
    }
    CQVTPBaseControlBar* FindBarByID(UINT uiBarID) { return m_dockManager.FindBarByID(uiBarID, TRUE); }

    // ---- class-library overrides ---------------------------------------------------------------
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    // The container's frame becomes a toolkit frame, so the server's bars dock in it.
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;
    // Help: a general request (no data) during the frame's help mode runs the mode again.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F) override;
    // ID_CONTEXT_HELP (Shift+F1): the class library's help mode, the toolbars following the mouse.
    afx_msg void OnContextHelp();

    CQVTPFrameImpl m_Impl;
    CQVTPDockManager m_dockManager;
    BOOL m_bContextHelp = FALSE;
    // The active in-place frame this one replaced when it became active.
    HWND m_hwndPrevInPlaceFrame = NULL;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateBarMenu(CCmdUI* pCmdUI);
    afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CQVTPOleDocIPFrameWnd : public COleDocIPFrameWnd
{
    DECLARE_DYNCREATE(CQVTPOleDocIPFrameWnd)
public:
    CQVTPOleDocIPFrameWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }
    // Floating frames ask before they close and on every move of their own.
    virtual BOOL OnCloseMiniFrame(CQVTPMiniFrameWnd* /*pFrame*/) { return TRUE; }
    virtual BOOL OnMoveMiniFrame(CQVTPMiniFrameWnd* pFrame) { return m_dockManager.TrackMiniFrameDocking(pFrame) != 0; }

    virtual BOOL OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup);
    virtual void OnClosePopupMenu(CQVTPPopupMenu* pMenuPopup);
    virtual BOOL OnTearOffMenu(CQVTPPopupMenu* /*pMenuPopup*/, CQVTPBaseControlBar* /*pBar*/) { return TRUE; }

    // ---- hooks of bars, mini frames and popup menus ---------------------------------------
    // The dock manager hides or shows its in-place bars, then lays out.
    virtual BOOL OnShowInPlaceBars(BOOL bShow);
    virtual void AdjustDockingLayout(HDWP hdwp = NULL);
    virtual BOOL OnPopupMenuShown(CQVTPPopupMenu* /*pMenuPopup*/) { return TRUE; }
    // The Add or Remove Buttons list of a bar gets the bar's default buttons it lacks.
    virtual BOOL OnShowCustomizePopup(CQVTPPopupMenu* pMenuPopup, CObList* pOriginalItems);

    // ---- the dock manager's bars -------------------------------------------------------------
    BOOL AddControlBar(CQVTPBaseControlBar* pBar, BOOL bTail = TRUE) { return m_dockManager.AddControlBar(pBar, bTail); }
    void RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy = FALSE)
    {
        m_dockManager.RemoveControlBar(pBar, bDestroy);
    }
    CQVTPBaseControlBar* FindBarByID(UINT uiBarID) { return m_dockManager.FindBarByID(uiBarID, TRUE); }

    // ---- class-library overrides ---------------------------------------------------------------
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    // The container's frame becomes a toolkit frame, so the server's bars dock in it.
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;
    // Help: a general request (no data) during the frame's help mode runs the mode again.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F) override;
    // ID_CONTEXT_HELP (Shift+F1): the class library's help mode, the toolbars following the mouse.
    afx_msg void OnContextHelp();

    CQVTPFrameImpl m_Impl;
    CQVTPDockManager m_dockManager;
    BOOL m_bContextHelp = FALSE;
    // The active in-place frame this one replaced when it became active.
    HWND m_hwndPrevInPlaceFrame = NULL;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateBarMenu(CCmdUI* pCmdUI);
    afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The container's frame window during an in-place session, wrapped so that the server's bars
// dock in it through a dock manager of its own.
class CQVTPOleCntrFrameWnd : public COleCntrFrameWnd
{
    DECLARE_DYNAMIC(CQVTPOleCntrFrameWnd)
public:
    explicit CQVTPOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame = NULL);
    ~CQVTPOleCntrFrameWnd() override;
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }

    // The dock manager hides or shows its in-place bars, then lays out.
    virtual BOOL OnShowInPlaceBars(BOOL bShow);
    virtual void AdjustDockingLayout(HDWP hdwp = NULL);
    // Floating frames ask on every move of their own.
    virtual BOOL OnMoveMiniFrame(CQVTPMiniFrameWnd* pFrame) { return m_dockManager.TrackMiniFrameDocking(pFrame) != 0; }
    // The server's document takes the room the bars leave.
    void AdjustClientArea();
    void RecalcLayout(BOOL bNotify = TRUE) override;

    BOOL AddControlBar(CQVTPBaseControlBar* pBar, BOOL bTail = TRUE) { return m_dockManager.AddControlBar(pBar, bTail); }
    BOOL InsertControlBar(CQVTPBaseControlBar* pBar, CQVTPBaseControlBar* pTarget, BOOL bAfter = TRUE)
    {
        return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
    }
    void RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy = FALSE);
    void DockControlBarToEdge(CQVTPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
    CQVTPBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar, CRuntimeClass* pClass)
    {
        return m_dockManager.ControlBarFromPoint(point, nSensitivity, bExactBar, pClass);
    }
    BOOL IsPointNearDockSite(CPoint point, DWORD& dwAlignment, BOOL& bOuter)
    {
        return m_dockManager.IsPointNearDockSite(point, dwAlignment, bOuter);
    }
    void ShowBarsMenu(CPoint point, CQVTPBaseControlBar* pBar) { m_dockManager.ShowBarsMenu(point, pBar); }

    // Idle update of the bars and floating frames; the in-place frame runs it with its own.
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    CQVTPDockManager m_dockManager;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_TOOLKIT_QVTPOLEFRAMEWND_H
