// The toolkit's frame windows: single-document frame, MDI frame and MDI child. Each holds
// the dock manager of its docking layout. Only that is declared so far; the frames
// component completes the classes.
#pragma once

#include <afxframe.h>

#include "QVTPDockManager.h"

class CQVTPFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(CQVTPFrameWnd)
public:
    CQVTPFrameWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }

    CQVTPDockManager m_dockManager;
};

class CQVTPMDIFrameWnd : public CMDIFrameWnd
{
    DECLARE_DYNAMIC(CQVTPMDIFrameWnd)
public:
    CQVTPMDIFrameWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }

    CQVTPDockManager m_dockManager;
};

class CQVTPMDIChildWnd : public CMDIChildWnd
{
    DECLARE_DYNAMIC(CQVTPMDIChildWnd)
public:
    CQVTPMDIChildWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }

    CQVTPDockManager m_dockManager;
};
