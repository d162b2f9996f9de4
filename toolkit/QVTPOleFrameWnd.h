// The toolkit's frames of in-place OLE activation, each with a dock manager of its own and
// the frame implementation the popup menus consult.
#pragma once

#include <afxframe.h>

#include "QVTPDockManager.h"
#include "QVTPFrameImpl.h"

class CQVTPPopupMenu;

class CQVTPMiniFrameWnd;
class CQVTPToolbarButton;

class CQVTPOleIPFrameWnd : public COleIPFrameWnd
{
    DECLARE_DYNAMIC(CQVTPOleIPFrameWnd)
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

    CQVTPFrameImpl m_Impl;
    CQVTPDockManager m_dockManager;
};

class CQVTPOleDocIPFrameWnd : public COleDocIPFrameWnd
{
    DECLARE_DYNAMIC(CQVTPOleDocIPFrameWnd)
public:
    CQVTPOleDocIPFrameWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }
    // Floating frames ask before they close and on every move of their own.
    virtual BOOL OnCloseMiniFrame(CQVTPMiniFrameWnd* /*pFrame*/) { return TRUE; }
    virtual BOOL OnMoveMiniFrame(CQVTPMiniFrameWnd* pFrame) { return m_dockManager.TrackMiniFrameDocking(pFrame) != 0; }

    virtual BOOL OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup);
    virtual void OnClosePopupMenu(CQVTPPopupMenu* pMenuPopup);
    virtual BOOL OnTearOffMenu(CQVTPPopupMenu* /*pMenuPopup*/, CQVTPBaseControlBar* /*pBar*/) { return TRUE; }

    CQVTPFrameImpl m_Impl;
    CQVTPDockManager m_dockManager;
};

class CQVTPOleCntrFrameWnd : public COleCntrFrameWnd
{
    DECLARE_DYNAMIC(CQVTPOleCntrFrameWnd)
public:
    CQVTPOleCntrFrameWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }
    // Floating frames ask on every move of their own.
    virtual BOOL OnMoveMiniFrame(CQVTPMiniFrameWnd* pFrame) { return m_dockManager.TrackMiniFrameDocking(pFrame) != 0; }

    CQVTPDockManager m_dockManager;
};
