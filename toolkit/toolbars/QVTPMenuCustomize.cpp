// Customization on the menu bar and in popup menus: where a dragged button may land, the
// customize menu of a menu row, and buttons dropped into a menu.

#include "QVTPMenuBar.h"
#include "QVTPPopupMenuBar.h"

#include <afxole.h>

#include <algorithm>

#include "QVTPCommandManager.h"
#include "QVTPPopupMenu.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPToolbarsSupport.h"

namespace
{
enum
{
    MarkerThickness = 6,
};
} // namespace

// ---- the menu bar ---------------------------------------------------------------------------

int CQVTPMenuBar::CalcDropMarkerRect(CPoint point, CRect& rectMarker)
{
    int iIndex = CQVTPToolBar::CalcDropMarkerRect(point, rectMarker);
    if (m_bMaximizeMode)
    {
        // Nothing goes before the child's system menu or among its caption buttons.
        if (iIndex == 0 && GetSystemMenuButton() != NULL)
        {
            rectMarker.SetRectEmpty();
            return -1;
        }
        const int nItems = ItemCount();
        if (iIndex > nItems)
        {
            iIndex = nItems;
            const CQVTPToolbarButton* pLast = nItems > 0 ? GetButton(nItems - 1) : NULL;
            if (pLast != NULL)
            {
                // Beside the last item, over its height (so centred halfway down).
                const CRect& r = pLast->m_rect;
                rectMarker.SetRect(r.right - MarkerThickness / 2, r.top, r.right + MarkerThickness / 2, r.bottom);
            }
        }
    }
    // The help combo box stays the last item.
    if (const CQVTPToolbarComboBoxButton* pHelp = GetHelpComboButton())
    {
        const int iHelp = ButtonToIndex(pHelp);
        if (iHelp >= 0 && iIndex > iHelp)
            iIndex = iHelp;
    }
    return iIndex;
}

void CQVTPMenuBar::EnableButtonControls(BOOL bCustomizing)
{
    CQVTPToolBar::EnableButtonControls(bCustomizing);
    // A hidden menu bar shows itself while the UI is customized and hides again after.
    if (bCustomizing && m_bHiddenMode)
    {
        SetHiddenMode(FALSE);
        m_bHiddenBeforeCustomizing = TRUE;
    }
    else if (!bCustomizing && m_bHiddenBeforeCustomizing)
    {
        m_bHiddenBeforeCustomizing = FALSE;
        SetHiddenMode(TRUE);
    }
}

// ---- popup menu rows -------------------------------------------------------------------------

int CQVTPPopupMenuBar::CalcDropMarkerRect(CPoint point, CRect& rectMarker)
{
    rectMarker.SetRectEmpty();
    if (m_bPaletteMode)
        return -1;
    CRect rectClient;
    GetClientRect(&rectClient);
    if (GetCount() == 0)
    {
        rectMarker.SetRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + MarkerThickness);
        return 0;
    }
    // The first row whose bottom lies below the point; the nearer edge of that row decides
    // whether the drop goes before or after it.
    int iIndex = 0;
    int yEdge = 0;
    BOOL bFound = FALSE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; ++iIndex)
    {
        const CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        const CRect& r = pButton->m_rect;
        if (r.bottom > point.y)
        {
            if (point.y - r.top > r.bottom - point.y)
            {
                ++iIndex;
                yEdge = r.bottom;
            }
            else
                yEdge = r.top;
            bFound = TRUE;
            break;
        }
    }
    if (!bFound)
    {
        // Below the last row: after it.
        const CQVTPToolbarButton* pLast = GetButton(GetCount() - 1);
        iIndex = GetCount();
        yEdge = pLast != NULL ? pLast->m_rect.bottom : rectClient.top;
    }
    rectMarker.SetRect(rectClient.left, yEdge - MarkerThickness / 2, rectClient.right, yEdge + MarkerThickness / 2);
    return iIndex;
}

void CQVTPPopupMenuBar::DrawInsertMarker(CDC* pDC)
{
    if (m_bPaletteMode || pDC == NULL || m_rectInsertMarker.IsRectEmpty())
        return;
    const CRect& r = m_rectInsertMarker;
    CPen* pOldPen = pDC->SelectObject(&m_penMarker);
    const int yMid = (r.top + r.bottom) / 2;
    // Two lines through the middle, two-pixel ticks at both ends.
    for (int i = 0; i < 2; ++i)
    {
        pDC->MoveTo(r.left, yMid + i - 1);
        pDC->LineTo(r.right, yMid + i - 1);
        pDC->MoveTo(r.left + i, r.top);
        pDC->LineTo(r.left + i, r.bottom);
        pDC->MoveTo(r.right - i - 1, r.top);
        pDC->LineTo(r.right - i - 1, r.bottom);
    }
    pDC->SelectObject(pOldPen);
}

BOOL CQVTPPopupMenuBar::PrepareCustomizeMenu(CQVTPToolbarButton* pButton, CMenu* pMenu)
{
    if (pButton == NULL || pMenu == NULL)
        return FALSE;
    pButton->m_bText = TRUE;
    CQVTPToolBar::PrepareCustomizeMenu(pButton, pMenu);
    pMenu->EnableMenuItem(CmdImage, MF_BYCOMMAND | MF_GRAYED);
    pMenu->EnableMenuItem(CmdText, MF_BYCOMMAND | MF_ENABLED);
    pMenu->EnableMenuItem(CmdImageAndText, MF_BYCOMMAND | MF_ENABLED);
    if (CQVTPCommandManager::GetInstance()->IsMenuItemWithoutImage(pButton->m_nID))
    {
        pMenu->CheckMenuItem(CmdText, MF_BYCOMMAND | MF_CHECKED);
        pMenu->CheckMenuItem(CmdImageAndText, MF_BYCOMMAND | MF_UNCHECKED);
    }
    return TRUE;
}

CQVTPToolbarButton* CQVTPPopupMenuBar::CreateDroppedButton(COleDataObject* pDataObject)
{
    CQVTPToolbarButton* pButton = CQVTPToolBar::CreateDroppedButton(pDataObject);
    if (pButton == NULL)
        return NULL;
    if (!pButton->IsKindOf(RUNTIME_CLASS(CQVTPToolbarMenuButton)))
    {
        // A menu holds menu rows: the dropped command becomes one, its text shown.
        const BOOL bUserImage = pButton->m_bUserButton;
        const int iImage = bUserImage ? pButton->m_iUserImage : pButton->m_iImage;
        CQVTPToolbarMenuButton* pMenuButton =
            new CQVTPToolbarMenuButton(pButton->m_nID, NULL, iImage, pButton->m_strText, bUserImage);
        pMenuButton->m_bText = TRUE;
        pMenuButton->m_bImage = pButton->m_bImage || pButton->m_bText == FALSE;
        delete pButton;
        pButton = pMenuButton;
    }
    if (pButton->m_strText.IsEmpty())
    {
        delete pButton;
        return NULL;
    }
    return pButton;
}

DWORD CQVTPPopupMenuBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // A menu button dragged off the menu bar cannot be moved into its own popup.
    if ((dwKeyState & MK_CONTROL) == 0)
    {
        CQVTPPopupMenu* pPopup = GetPopupMenu();
        CQVTPToolbarMenuButton* pParent = pPopup != NULL ? pPopup->GetParentButton() : NULL;
        CQVTPToolBar* pParentBar = pParent != NULL ? DYNAMIC_DOWNCAST(CQVTPToolBar, pParent->GetParentWnd()) : NULL;
        if (pParentBar != NULL && pParentBar->GetDragButton() == pParent)
            return DROPEFFECT_NONE;
    }
    return CQVTPToolBar::OnDragOver(pDataObject, dwKeyState, point);
}
