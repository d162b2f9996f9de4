// Completed with the frames and docking component; the foundation needs only the frame
// link and the smart docking state.
#include "QVTPDockManager.h"

#include "QVTPSmartDockingManager.h"

BOOL CQVTPDockManager::RebuildMarkersOnNextUse = FALSE;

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

int CQVTPDockManager::s_nDockingMode = 2;
int CQVTPDockManager::s_nSmartDockingTheme = 0;
BOOL CQVTPDockManager::LayoutSuspended = FALSE;

void CQVTPDockManager::SetDockingMode(int nMode, int nSmartDockingTheme)
{
    s_nDockingMode = nMode == 128 ? 129 : nMode;
    s_nSmartDockingTheme = nSmartDockingTheme;
}

// The docking layout itself comes with the frames and docking component: until then a
// dock manager holds no bars, so there is nothing to read, write, apply or reposition.
BOOL CQVTPDockManager::LoadState(LPCTSTR /*lpszProfileName*/, UINT /*uiID*/)
{
    return FALSE;
}

BOOL CQVTPDockManager::SaveState(LPCTSTR /*lpszProfileName*/, UINT /*uiID*/)
{
    return FALSE;
}

void CQVTPDockManager::ApplyLoadedState()
{
}

void CQVTPDockManager::AdjustBarFrames()
{
}
