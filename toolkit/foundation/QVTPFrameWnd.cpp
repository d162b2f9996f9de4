// Completed with the frames component; the foundation needs the run-time classes and the
// embedded dock managers.
#include "QVTPFrameWnd.h"

IMPLEMENT_DYNAMIC(CQVTPFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CQVTPMDIFrameWnd, CMDIFrameWnd)
IMPLEMENT_DYNAMIC(CQVTPMDIChildWnd, CMDIChildWnd)

// The frame is linked at construction: the dock manager only keeps the pointer, and the
// docking utilities check the window handle before they use it.
CQVTPFrameWnd::CQVTPFrameWnd() : m_Impl(this)
{
    m_dockManager.SetFrame(this);
    m_Impl.m_pDockManager = &m_dockManager;
}

CQVTPMDIFrameWnd::CQVTPMDIFrameWnd() : m_Impl(this)
{
    m_dockManager.SetFrame(this);
    m_Impl.m_pDockManager = &m_dockManager;
}

// The tab windows come with the frames component; the switches and settings are kept.
void CQVTPMDIFrameWnd::EnableMDITabbedGroups(BOOL bEnable, const CQVTPMDITabParams& params)
{
    m_bMDITabGroups = bEnable;
    if (bEnable)
    {
        m_bMDITabs = FALSE;
        m_mdiTabParams = params;
    }
}

void CQVTPMDIFrameWnd::EnableMDITabs(BOOL bEnable, BOOL /*bIcons*/, int /*nLocation*/, BOOL /*bCloseButton*/,
                                     int nTabStyle, BOOL /*bDocumentMenu*/)
{
    m_bMDITabs = bEnable;
    if (bEnable)
    {
        m_bMDITabGroups = FALSE;
        m_mdiTabParams.m_nTabStyle = nTabStyle;
    }
}

CQVTPMDIChildWnd::CQVTPMDIChildWnd()
{
    m_dockManager.SetFrame(this);
}

void CQVTPMDIFrameWnd::SetMDITabOptions(BOOL bAutoColor, int nOptionC, int nOptionA, int nOptionB)
{
    m_mdiTabParams.m_bAutoColor = bAutoColor;
    m_mdiTabParams.m_nOptionC = nOptionC;
    m_mdiTabParams.m_nOptionA = nOptionA;
    m_mdiTabParams.m_nOptionB = nOptionB;
}
