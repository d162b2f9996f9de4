// The toolkit's frames of in-place OLE activation, each with a dock manager of its own and
// the frame implementation the popup menus consult.
#pragma once

#include <afxframe.h>

#include "QVTPDockManager.h"
#include "QVTPFrameImpl.h"

class CQVTPPopupMenu;

class CQVTPOleIPFrameWnd : public COleIPFrameWnd
{
    DECLARE_DYNAMIC(CQVTPOleIPFrameWnd)
public:
    CQVTPOleIPFrameWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }

    virtual BOOL OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup);
    virtual void OnClosePopupMenu(CQVTPPopupMenu* pMenuPopup);
    virtual BOOL OnTearOffMenu(CQVTPPopupMenu* /*pMenuPopup*/, CControlBar* /*pBar*/) { return TRUE; }

    CQVTPFrameImpl m_Impl;
    CQVTPDockManager m_dockManager;
};

class CQVTPOleDocIPFrameWnd : public COleDocIPFrameWnd
{
    DECLARE_DYNAMIC(CQVTPOleDocIPFrameWnd)
public:
    CQVTPOleDocIPFrameWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }

    virtual BOOL OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup);
    virtual void OnClosePopupMenu(CQVTPPopupMenu* pMenuPopup);
    virtual BOOL OnTearOffMenu(CQVTPPopupMenu* /*pMenuPopup*/, CControlBar* /*pBar*/) { return TRUE; }

    CQVTPFrameImpl m_Impl;
    CQVTPDockManager m_dockManager;
};

class CQVTPOleCntrFrameWnd : public COleCntrFrameWnd
{
    DECLARE_DYNAMIC(CQVTPOleCntrFrameWnd)
public:
    CQVTPOleCntrFrameWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }

    CQVTPDockManager m_dockManager;
};
