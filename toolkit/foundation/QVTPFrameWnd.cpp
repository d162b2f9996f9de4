// Completed with the frames component; the foundation needs the run-time classes and the
// embedded dock managers.
#include "QVTPFrameWnd.h"

IMPLEMENT_DYNAMIC(CQVTPFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CQVTPMDIFrameWnd, CMDIFrameWnd)
IMPLEMENT_DYNAMIC(CQVTPMDIChildWnd, CMDIChildWnd)

// The frame is linked at construction: the dock manager only keeps the pointer, and the
// docking utilities check the window handle before they use it.
CQVTPFrameWnd::CQVTPFrameWnd()
{
    m_dockManager.SetFrame(this);
}

CQVTPMDIFrameWnd::CQVTPMDIFrameWnd()
{
    m_dockManager.SetFrame(this);
}

CQVTPMDIChildWnd::CQVTPMDIChildWnd()
{
    m_dockManager.SetFrame(this);
}
