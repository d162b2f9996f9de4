// The tab strip's drop target: objects dragged over the strip bring their tab to the front;
// toolbar buttons dragged while toolbars are customised are left to the tab window.
#include "QVTPBaseTabWnd.h"

#include "QVTPToolBar.h"
#include "QVTPToolbarButton.h"

BOOL CQVTPTabDropTarget::Register(CQVTPBaseTabWnd* pOwner)
{
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

BOOL CQVTPTabDropTarget::IsToolbarButtonDrag(COleDataObject* pDataObject)
{
    return pDataObject != NULL && CQVTPToolBar::IsCustomizeMode() &&
           pDataObject->IsDataAvailable(CQVTPToolbarButton::GetClipboardFormat());
}

DROPEFFECT CQVTPTabDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_pOwner == NULL || !IsToolbarButtonDrag(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDragEnter(pDataObject, dwKeyState, point);
}

DROPEFFECT CQVTPTabDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_pOwner == NULL)
        return DROPEFFECT_NONE;
    if (IsToolbarButtonDrag(pDataObject))
        return m_pOwner->OnDragOver(pDataObject, dwKeyState, point);
    // Anything else only shows the page under it; it cannot be dropped here.
    const int iTab = m_pOwner->GetTabFromPoint(point);
    if (iTab >= 0 && iTab != m_pOwner->GetActiveTab())
        m_pOwner->SetActiveTab(iTab);
    return DROPEFFECT_NONE;
}

BOOL CQVTPTabDropTarget::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    if (m_pOwner == NULL || !IsToolbarButtonDrag(pDataObject))
        return FALSE;
    return m_pOwner->OnDrop(pDataObject, dropEffect, point);
}

void CQVTPTabDropTarget::OnDragLeave(CWnd*)
{
    if (m_pOwner != NULL)
        m_pOwner->OnDragLeave();
}
