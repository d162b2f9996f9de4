// Run-time classes and the small known parts of the toolkit classes that themed dialogs
// call before their own components exist: buttons, toolbar usage counts, popup menus,
// drop-down lists, the property sheet, the dialog bar and the backstage view. Their
// components complete them and take these definitions over.
#include "QVTPButton.h"
#include "QVTPDialogBar.h"
#include "QVTPDropDownList.h"
#include "QVTPPopupMenu.h"
#include "QVTPPropertySheet.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPVisualManager.h"

#include <afxcoll.h>

IMPLEMENT_DYNAMIC(CQVTPPopupMenuBar, CQVTPToolBar)
IMPLEMENT_DYNAMIC(CQVTPToolbarMenuButton, CQVTPToolbarButton)
IMPLEMENT_DYNAMIC(CQVTPCustomizeMenuButton, CQVTPToolbarMenuButton)
IMPLEMENT_DYNAMIC(CQVTPPopupMenu, CMiniFrameWnd)
IMPLEMENT_DYNAMIC(CQVTPDropDownList, CQVTPPopupMenu)
IMPLEMENT_DYNAMIC(CQVTPRibbonBackstageView, CWnd)
IMPLEMENT_DYNAMIC(CQVTPPropertySheet, CPropertySheet)
IMPLEMENT_DYNAMIC(CQVTPDialogBar, CQVTPDockingControlBar)

// ---- toolbar ---------------------------------------------------------------------------------

// The customize mode and the command usage counts live with the toolbar statics
// (toolbars/QVTPToolBarStatics.cpp, toolbars/QVTPCmdUsageCount.cpp).

// ---- popup menu ------------------------------------------------------------------------------

CQVTPPopupMenu* CQVTPPopupMenu::m_pActivePopupMenu = NULL;

CQVTPPopupMenu* CQVTPPopupMenu::GetActiveMenu()
{
    CQVTPPopupMenu* pMenu = m_pActivePopupMenu;
    if (pMenu == NULL || pMenu->m_hWnd == NULL || !::IsWindow(pMenu->m_hWnd) ||
        CWnd::FromHandlePermanent(pMenu->m_hWnd) != pMenu)
        return NULL;
    return pMenu;
}

int CQVTPPopupMenu::HitTestPoint(CPoint pt) const
{
    CRect rectWindow;
    ::GetWindowRect(m_hWnd, &rectWindow);
    if (!rectWindow.PtInRect(pt))
        return 4;
    if (m_iShadowSize > 0 && pt.x >= rectWindow.right - m_iShadowSize)
        return 1;
    if (m_iShadowSize > 0 && pt.y >= rectWindow.bottom - m_iShadowSize)
        return 2;
    CPoint ptClient = pt;
    ::ScreenToClient(m_hWnd, &ptClient);
    if (!m_rectTearOffCaption.IsRectEmpty() && m_rectTearOffCaption.PtInRect(ptClient))
        return 5;
    return 0;
}

int CQVTPPopupMenuBar::GetGutterWidth() const
{
    if (m_bNoImageGutter)
        return 0;
    return CQVTPToolBar::GetMenuImageSize().cx + 2 * CQVTPVisualManager::GetInstance()->GetMenuImageMargin() + 2;
}

void CQVTPPopupMenuBar::CloseDelayedSubMenu()
{
    if (m_hWnd != NULL)
        ::KillTimer(m_hWnd, 2);
}

CQVTPPopupMenuBar* CQVTPPopupMenuBar::FindBarUnderPoint(CPoint pt)
{
    // Up the chain of popups: the active one, then the popup holding its opening button.
    for (CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu(); pMenu != NULL;)
    {
        CQVTPPopupMenuBar* pBar = pMenu->GetMenuBar();
        CRect rect;
        if (pBar->m_hWnd != NULL && ::GetWindowRect(pBar->m_hWnd, &rect) && rect.PtInRect(pt))
            return pBar;
        CQVTPToolbarMenuButton* pButton = pMenu->GetParentButton();
        CWnd* pParentBar = pButton != NULL ? pButton->m_pWndParent : NULL;
        if (pParentBar == NULL || !pParentBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
            return NULL;
        CWnd* pParent = pParentBar->GetParent();
        pMenu = pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenu))
                    ? static_cast<CQVTPPopupMenu*>(pParent)
                    : NULL;
        if (pMenu == NULL && ::GetWindowRect(pParentBar->m_hWnd, &rect) && rect.PtInRect(pt))
            return static_cast<CQVTPPopupMenuBar*>(pParentBar);
    }
    return NULL;
}

BOOL CQVTPDropDownList::IsEditFocused() const
{
    const HWND hFocus = ::GetFocus();
    return m_pEditCtrl != NULL && m_pEditCtrl->m_hWnd != NULL ? hFocus == m_pEditCtrl->m_hWnd : hFocus == NULL;
}

