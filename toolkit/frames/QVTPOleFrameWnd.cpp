// The in-place OLE frames: their dock managers and the popup-menu hooks.
#include "QVTPOleFrameWnd.h"

#include "QVTPPopupMenu.h"

IMPLEMENT_DYNAMIC(CQVTPOleIPFrameWnd, COleIPFrameWnd)
IMPLEMENT_DYNAMIC(CQVTPOleDocIPFrameWnd, COleDocIPFrameWnd)
IMPLEMENT_DYNAMIC(CQVTPOleCntrFrameWnd, COleCntrFrameWnd)

CQVTPOleIPFrameWnd::CQVTPOleIPFrameWnd() : m_Impl(this)
{
    m_dockManager.SetFrame(this);
    m_Impl.m_pDockManager = &m_dockManager;
}

BOOL CQVTPOleIPFrameWnd::OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup)
{
    return m_Impl.OnShowPopupMenu(pMenuPopup, this);
}

void CQVTPOleIPFrameWnd::OnClosePopupMenu(CQVTPPopupMenu* pMenuPopup)
{
    m_Impl.OnClosePopupMenu(pMenuPopup);
}

CQVTPOleDocIPFrameWnd::CQVTPOleDocIPFrameWnd() : m_Impl(this)
{
    m_dockManager.SetFrame(this);
    m_Impl.m_pDockManager = &m_dockManager;
}

BOOL CQVTPOleDocIPFrameWnd::OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup)
{
    return m_Impl.OnShowPopupMenu(pMenuPopup, this);
}

void CQVTPOleDocIPFrameWnd::OnClosePopupMenu(CQVTPPopupMenu* pMenuPopup)
{
    m_Impl.OnClosePopupMenu(pMenuPopup);
}

CQVTPOleCntrFrameWnd::CQVTPOleCntrFrameWnd()
{
    m_dockManager.SetFrame(this);
}
