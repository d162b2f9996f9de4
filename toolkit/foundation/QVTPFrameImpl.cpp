// The frame implementation's share of the whole-UI state. The menu bar, the user-defined
// and torn-off toolbars and the toolbar options come with the frames and docking
// component (no such bar exists before it): those operations do nothing and answer FALSE.
#include "QVTPFrameImpl.h"

#include "QVTPDockManager.h"
#include "QVTPWorkspace.h"

CQVTPFrameImpl::CQVTPFrameImpl(CFrameWnd* pFrame)
    : m_uiUserToolbarFirst((UINT)-1), m_uiUserToolbarLast((UINT)-1), m_pFrame(pFrame), m_pDockManager(NULL),
      m_nIDDefaultResource(0), m_bLoadDockState(TRUE), m_pRibbonBar(NULL), m_nInputMode(0),
      m_FullScreenMgr(this)
{
}

CQVTPFrameImpl::~CQVTPFrameImpl()
{
}

BOOL CQVTPFrameImpl::CreateDefaultMenuBar()
{
    return FALSE;
}

// The ribbon bars take the mode when the ribbon exists.
void CQVTPFrameImpl::SetInputMode(int nMode)
{
    m_nInputMode = nMode;
}

void CQVTPFrameImpl::InitUserToolbars(LPCTSTR /*lpszSection*/, UINT uiFirstId, UINT uiLastId)
{
    if (uiFirstId == (UINT)-1 || uiLastId == (UINT)-1)
        return;
    m_uiUserToolbarFirst = uiFirstId;
    m_uiUserToolbarLast = uiLastId;
}

void CQVTPFrameImpl::ApplyToolbarOptions(const CQVTPToolbarOptions& /*options*/)
{
}

BOOL CQVTPFrameImpl::LoadUserToolbars()
{
    return FALSE;
}

BOOL CQVTPFrameImpl::SaveUserToolbars(BOOL /*bOnlyThisFrame*/)
{
    return FALSE;
}

BOOL CQVTPFrameImpl::LoadTearOffBars()
{
    return FALSE;
}

BOOL CQVTPFrameImpl::SaveTearOffBars(BOOL /*bOnlyThisFrame*/)
{
    return FALSE;
}

void CQVTPFrameImpl::LoadDockState(LPCTSTR lpszSection)
{
    if (m_pDockManager != NULL && m_bLoadDockState)
        m_pDockManager->LoadState(lpszSection, m_nIDDefaultResource);
}

void CQVTPFrameImpl::SaveDockState(LPCTSTR lpszSection)
{
    if (m_pDockManager != NULL)
        m_pDockManager->SaveState(lpszSection, m_nIDDefaultResource);
}

void CQVTPFrameImpl::ApplyDockState()
{
    if (m_pDockManager != NULL)
        m_pDockManager->ApplyLoadedState();
}

void CQVTPFrameImpl::StoreWindowPlacement()
{
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    if (pWorkspace == NULL || m_pFrame == NULL || m_pFrame->GetSafeHwnd() == NULL)
        return;
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    if (!m_pFrame->GetWindowPlacement(&wp))
        return;
    // A minimised frame comes back as a normal one.
    const UINT nShowCmd = wp.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // The normal rectangle is in work-area coordinates; the store keeps screen coordinates.
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    CRect rect(wp.rcNormalPosition);
    rect.OffsetRect(rectWork.TopLeft());
    pWorkspace->WriteMainPlacement(rect, wp.flags, nShowCmd);
}

CObList& CQVTPFrameImpl::GetFrameList()
{
    static CObList s_lstFrames;
    return s_lstFrames;
}
