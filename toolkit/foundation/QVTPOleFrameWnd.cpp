// Completed with the frames component; the foundation needs the run-time classes and the
// embedded dock managers.
#include "QVTPOleFrameWnd.h"

IMPLEMENT_DYNAMIC(CQVTPOleIPFrameWnd, COleIPFrameWnd)
IMPLEMENT_DYNAMIC(CQVTPOleDocIPFrameWnd, COleDocIPFrameWnd)
IMPLEMENT_DYNAMIC(CQVTPOleCntrFrameWnd, COleCntrFrameWnd)

CQVTPOleIPFrameWnd::CQVTPOleIPFrameWnd()
{
    m_dockManager.SetFrame(this);
}

CQVTPOleDocIPFrameWnd::CQVTPOleDocIPFrameWnd()
{
    m_dockManager.SetFrame(this);
}

CQVTPOleCntrFrameWnd::CQVTPOleCntrFrameWnd()
{
    m_dockManager.SetFrame(this);
}
