// The window-position menu of a control bar.
#include "QVTPControlBar.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPContextMenuManager.h"
#include "QVTPDockManager.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPTabbedControlBar.h"

namespace
{
// "Floating" on a tabbed pane (or on a pane that is one of its tabs) takes out only the tab in
// front; the other tabs stay where they are. FALSE when there is no such tab.
BOOL DetachTabInFront(CQVTPControlBar& bar)
{
    CQVTPBaseTabbedBar* pTabbed =
        bar.IsTabbed() ? bar.GetParentTabbedBar() : DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, &bar);
    CQVTPBaseTabWnd* pTabs = pTabbed != NULL ? pTabbed->GetTabWnd() : NULL;
    CWnd* pActive = pTabs != NULL ? pTabs->GetActiveWnd() : NULL;
    if (pActive == NULL)
        return FALSE;
    const HWND hTabbed = pTabbed->GetSafeHwnd();
    pTabbed->DetachTabOfBar(pActive, FALSE);
    // Tabs left but none to show: the tabbed pane hides. (One that gave its last tab away, or
    // its place to the last pane, is already gone or hidden.)
    if (CWnd::FromHandlePermanent(hTabbed) == pTabbed && pTabbed->GetTabsNum() > 0 &&
        pTabbed->GetVisibleTabsNum() == 0)
        pTabbed->ShowControlBar(FALSE, FALSE, FALSE);
    return TRUE;
}
} // namespace

BOOL CQVTPControlBar::LoadPaneMenuString(UINT nID, CString& strText)
{
    CQVTPLocalResource localRes;
    return strText.LoadString(nID);
}

BOOL CQVTPControlBar::ShowPaneMenu(CPoint ptScreen)
{
    if (g_pQVTPContextMenuManager == NULL)
        return FALSE;
    CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    // Floating means alone in a floating frame: a pane that shares its frame with others is
    // docked in that frame, and the menu offers it as docked.
    const BOOL bFloating = pMiniFrame != NULL && pMiniFrame->GetControlBarCount() <= 1;
    if (m_dwEnabledAlignment == 0 && !CanFloat() && (!CanAutoHide() || pMiniFrame != NULL))
        return FALSE;

    CMenu menu;
    menu.CreatePopupMenu();
    const struct
    {
        int nCommand;
        UINT nString;
    } items[] = {{PaneMenuFloating, 17039}, {PaneMenuDocking, 17040}, {PaneMenuTabbedDocument, 17088},
                 {PaneMenuAutoHide, 17041}, {PaneMenuHide, 17042}};
    for (const auto& item : items)
    {
        CString strText;
        LoadPaneMenuString(item.nString, strText);
        menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(static_cast<UINT>(item.nCommand)), strText);
    }
    auto Set = [&menu](int nCommand, UINT nFlags) {
        if (nFlags & MF_GRAYED)
            menu.EnableMenuItem(static_cast<UINT>(nCommand), MF_BYCOMMAND | MF_GRAYED);
        if (nFlags & MF_CHECKED)
            menu.CheckMenuItem(static_cast<UINT>(nCommand), MF_BYCOMMAND | MF_CHECKED);
    };
    if (!CanFloat())
        Set(PaneMenuFloating, MF_GRAYED);
    if (!CanAutoHide() || pMiniFrame != NULL)
        Set(PaneMenuAutoHide, MF_GRAYED);
    const BOOL bAutoHide = IsAutoHideMode();
    if (bAutoHide)
    {
        Set(PaneMenuFloating, MF_GRAYED);
        Set(PaneMenuDocking, MF_GRAYED);
        Set(PaneMenuHide, MF_GRAYED);
        Set(PaneMenuAutoHide, MF_CHECKED);
    }
    // Only a toolkit MDI frame that takes tabbed documents offers them.
    if (!QueryDockSiteMDIFrame())
        Set(PaneMenuTabbedDocument, MF_GRAYED);
    const BOOL bTabbedDocument = IsMDITabbed();
    if (bTabbedDocument)
    {
        Set(PaneMenuFloating, MF_GRAYED);
        Set(PaneMenuDocking, MF_GRAYED);
        Set(PaneMenuTabbedDocument, MF_CHECKED);
    }
    if (bFloating)
        Set(PaneMenuFloating, MF_CHECKED);
    else if (!bAutoHide && !bTabbedDocument)
        Set(PaneMenuDocking, MF_CHECKED);
    if (m_dwEnabledAlignment == 0)
        Set(PaneMenuDocking, MF_GRAYED);
    if (!CanBeClosed())
        Set(PaneMenuHide, MF_GRAYED);

    if (OnBeforeShowPaneMenu(menu))
    {
        const HWND hWnd = m_hWnd;
        const int nCommand = static_cast<int>(
            g_pQVTPContextMenuManager->TrackPopupMenu(menu.GetSafeHmenu(), ptScreen.x, ptScreen.y, this));
        // The bar may be gone when the menu closes.
        if (nCommand != 0 && ::IsWindow(hWnd) && OnPaneMenuCommand(static_cast<UINT>(nCommand)))
        {
            switch (nCommand)
            {
            case PaneMenuTabbedDocument:
                if (!IsMDITabbed())
                    ConvertToTabbedDocument(TRUE);
                break;
            case PaneMenuHide:
                OnPressCloseButton();
                break;
            case PaneMenuAutoHide:
                UpdatePinState();
                break;
            case PaneMenuDocking:
                // The floating frame docks its bar back, as a double click on its caption does.
                if (bFloating)
                    if (CQVTPMiniFrameWnd* pNow = GetParentMiniFrame())
                        pNow->DockToRecentPos();
                break;
            case PaneMenuFloating:
                if (!DetachTabInFront(*this))
                    FloatControlBar(m_rectRecentFloat, 0, TRUE);
                break;
            }
        }
    }
    menu.DestroyMenu();
    return TRUE;
}
