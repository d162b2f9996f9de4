// The toolkit's frames of in-place OLE activation, each with a dock manager of its own.
// Only that is declared so far; the frames component completes the classes.
#pragma once

#include <afxframe.h>

#include "QVTPDockManager.h"

class CQVTPOleIPFrameWnd : public COleIPFrameWnd
{
    DECLARE_DYNAMIC(CQVTPOleIPFrameWnd)
public:
    CQVTPOleIPFrameWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }

    CQVTPDockManager m_dockManager;
};

class CQVTPOleDocIPFrameWnd : public COleDocIPFrameWnd
{
    DECLARE_DYNAMIC(CQVTPOleDocIPFrameWnd)
public:
    CQVTPOleDocIPFrameWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }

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
