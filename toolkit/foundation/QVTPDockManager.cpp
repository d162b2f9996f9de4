// Completed with the frames and docking component; the foundation needs only the frame
// link and the smart docking state.
#include "QVTPDockManager.h"

#include "QVTPSmartDockingManager.h"

CQVTPDockManager::CQVTPDockManager() : m_pFrame(NULL), m_pSDManager(NULL)
{
}

CQVTPDockManager::~CQVTPDockManager()
{
    delete m_pSDManager;
}

BOOL CQVTPDockManager::SetFrame(CFrameWnd* pFrame)
{
    m_pFrame = pFrame;
    return TRUE;
}
