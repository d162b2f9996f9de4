// Two toolbars of one dock bar linked as siblings: they share a row or stand in two rows, and
// the options menu switches between the two.
#include "QVTPToolBar.h"

#include <utility>

#include "QVTPDockBar.h"

namespace
{
CQVTPDockBar* DockBarOf(const CQVTPToolBar* pBar)
{
    CQVTPDockBarRow* pRow = pBar->GetDockBarRow();
    return pRow != NULL ? pRow->GetDockBar() : NULL;
}

int RowIndexOf(const CQVTPToolBar* pBar)
{
    return DockBarOf(pBar)->FindRowIndex(pBar->GetDockBarRow());
}

// Where the bar's window starts along its row, in screen coordinates.
int AlongStart(const CQVTPToolBar* pBar, BOOL bHorz)
{
    CRect rect;
    pBar->GetWindowRect(&rect);
    return bHorz ? rect.left : rect.top;
}
} // namespace

void CQVTPToolBar::SetSiblingToolBar(CQVTPToolBar* pSibling)
{
    if (pSibling == this)
        return;
    // The old links on both sides go first, so no bar points at one that left it.
    if (m_pSiblingToolBar != NULL && m_pSiblingToolBar->m_pSiblingToolBar == this)
        m_pSiblingToolBar->m_pSiblingToolBar = NULL;
    m_pSiblingToolBar = pSibling;
    if (pSibling == NULL)
        return;
    CQVTPToolBar* pOld = pSibling->m_pSiblingToolBar;
    if (pOld != NULL && pOld != this && pOld->m_pSiblingToolBar == pSibling)
        pOld->m_pSiblingToolBar = NULL;
    pSibling->m_pSiblingToolBar = this;
}

BOOL CQVTPToolBar::CanHandleSiblings() const
{
    const CQVTPToolBar* pSibling = m_pSiblingToolBar;
    if (pSibling == NULL || !::IsWindow(GetSafeHwnd()) || !::IsWindow(pSibling->GetSafeHwnd()))
        return FALSE;
    CQVTPDockBar* pDockBar = DockBarOf(this);
    return pDockBar != NULL && pDockBar == DockBarOf(pSibling) && RowIndexOf(this) >= 0 && RowIndexOf(pSibling) >= 0;
}

BOOL CQVTPToolBar::IsOneRowWithSibling() const
{
    return CanHandleSiblings() && GetDockBarRow() == m_pSiblingToolBar->GetDockBarRow();
}

void CQVTPToolBar::SetOneRowWithSibling()
{
    if (!CanHandleSiblings() || IsOneRowWithSibling())
        return;
    CQVTPDockBar* pDockBar = DockBarOf(this);
    CQVTPToolBar* pInner = this;
    CQVTPToolBar* pOuter = m_pSiblingToolBar;
    if (RowIndexOf(pOuter) < RowIndexOf(pInner))
        std::swap(pInner, pOuter);

    // The outer bar keeps its size and goes right behind the inner one; its row, left
    // empty, goes away and the rows behind move in.
    CRect rectInner, rectOuter;
    pInner->GetWindowRect(&rectInner);
    pOuter->GetWindowRect(&rectOuter);
    CRect rectPlace = rectOuter;
    if (pDockBar->IsHorizontal())
        rectPlace.OffsetRect(rectInner.right - rectOuter.left, rectInner.top - rectOuter.top);
    else
        rectPlace.OffsetRect(rectInner.left - rectOuter.left, rectInner.bottom - rectOuter.top);
    CQVTPDockBarRow* pTarget = pInner->GetDockBarRow();
    pOuter->GetDockBarRow()->RemoveBar(pOuter);
    pTarget->AddBar(pOuter, &rectPlace);
    pDockBar->RecalcParentFrame();
}

void CQVTPToolBar::SetTwoRowsWithSibling()
{
    if (!IsOneRowWithSibling())
        return;
    CQVTPDockBar* pDockBar = DockBarOf(this);
    const BOOL bHorz = pDockBar->IsHorizontal();
    CQVTPToolBar* pLater = m_pSiblingToolBar;
    if (AlongStart(this, bHorz) > AlongStart(pLater, bHorz))
        pLater = this;

    CQVTPDockBarRow* pShared = GetDockBarRow();
    CRect rect;
    pLater->GetWindowRect(&rect);
    // The new row first: the shared row keeps the other bar and stays.
    CQVTPDockBarRow* pNew = pDockBar->InsertRow(pDockBar->FindRowIndex(pShared) + 1, bHorz ? rect.Height() : rect.Width());
    if (pNew == NULL)
        return;
    pShared->RemoveBar(pLater);
    pNew->AddBar(pLater);
    pDockBar->RecalcParentFrame();
}
