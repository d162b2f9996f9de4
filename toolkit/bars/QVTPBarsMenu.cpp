// The dock manager's menu of bars: toolbars first, then the other bars, each item showing
// or hiding its bar.
#include "QVTPDockManager.h"

#include <afxwin.h>

#include "QVTPControlBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPReBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPToolBar.h"

// Builds, shows and answers the popup menu that toggles bars. EnableBarsMenu stores the options
// and ShowBarsMenu fills a menu through BuildBarsMenu, which also records in m_mapBarsMenu which
// bar stands behind each command id. OnBarsMenuCommand later finds the bar through that map, so a
// menu must have been built before a command can be answered. Handles of panes the user closed are
// kept in m_lstHiddenPanes, from where BuildBarsMenu lists them.
void CQVTPDockManager::EnableBarsMenu(BOOL bEnable, UINT uiCustomizeCmd, LPCTSTR lpszCustomizeText,
                                      BOOL bToolbarsOnly, BOOL bListRebarBands)
{
    m_bBarsMenuEnabled = bEnable;
    m_uiBarsMenuCustomizeCmd = uiCustomizeCmd;
    m_strBarsMenuCustomizeText = lpszCustomizeText != NULL ? lpszCustomizeText : _T("");
    m_bBarsMenuToolbarsOnly = bToolbarsOnly;
    m_bBarsMenuListRebarBands = bListRebarBands;
}

void CQVTPDockManager::BuildBarsMenu(CMenu& menu, BOOL bToolbarsOnly)
{
    // The map describes one menu at a time, so entries of an earlier menu go before the new items
    // are added.
    m_mapBarsMenu.RemoveAll();
    // Bars in dock bar rows, auto-hide panes and floating bars are listed too.
    CObList lstBars;
    GetControlBarList(lstBars, TRUE, NULL, FALSE);
    for (int nPass = 1; nPass <= (bToolbarsOnly ? 1 : 2); ++nPass)
    {
        BOOL bFirstOfPass = TRUE;
        auto list = [&](CQVTPControlBar* pBar) {
            const UINT nID = static_cast<UINT>(pBar->GetDlgCtrlID());
            CQVTPBaseControlBar* pListed = NULL;
            // The command id is the bar's control id, so a second bar with a listed id gets no
            // item. This test comes before the separator, or a skipped bar could leave a separator
            // with nothing below it.
            if (m_mapBarsMenu.Lookup(nID, pListed))
                return;
            // The separator waits for the first item of the second pass: two toolbars and three
            // other bars give 2 + 1 + 3 entries, while a menu without toolbars starts directly
            // with a bar.
            if (nPass == 2 && bFirstOfPass && menu.GetMenuItemCount() > 0)
                menu.AppendMenu(MF_SEPARATOR);
            bFirstOfPass = FALSE;
            menu.AppendMenu(MF_STRING, nID, pBar->GetBarName());
            m_mapBarsMenu.SetAt(nID, pBar);
        };
        for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
        {
            CObject* pObj = lstBars.GetNext(pos);
            if (pObj == NULL || !pObj->IsKindOf(RUNTIME_CLASS(CQVTPControlBar)))
                continue;
            CQVTPControlBar* pBar = static_cast<CQVTPControlBar*>(pObj);
            const BOOL bToolbar = pBar->IsKindOf(RUNTIME_CLASS(CQVTPToolBar));
            // IsKindOf gives exactly TRUE or FALSE, so it compares directly with the pass test:
            // pass 1 keeps toolbars, pass 2 keeps the rest.
            if ((nPass == 1) != bToolbar)
                continue;
            if (pBar->m_hWnd == NULL || !pBar->IsRowResizable() || !pBar->CanBeClosed())
                continue;
            // A tabbed pane stands aside for the panes of its tabs.
            if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPBaseTabbedBar)))
            {
                CObList lstTabs;
                static_cast<CQVTPBaseTabbedBar*>(pBar)->CollectTabbedPanes(lstTabs);
                for (POSITION posTab = lstTabs.GetHeadPosition(); posTab != NULL;)
                {
                    CObject* pTab = lstTabs.GetNext(posTab);
                    // Tabs are tested one by one for a window and IsRowResizable; CanBeClosed was
                    // asked of the tabbed pane only.
                    if (pTab != NULL && pTab->IsKindOf(RUNTIME_CLASS(CQVTPControlBar)) &&
                        static_cast<CQVTPControlBar*>(pTab)->GetSafeHwnd() != NULL &&
                        static_cast<CQVTPControlBar*>(pTab)->IsRowResizable())
                        list(static_cast<CQVTPControlBar*>(pTab));
                }
                continue;
            }
            // A rebar stands aside for the bars of its bands.
            if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPReBar)))
            {
                const int nBands = static_cast<int>(pBar->SendMessage(RB_GETBANDCOUNT));
                for (int i = 0; i < nBands; ++i)
                {
                    // Cleared for each band, so that no child handle of the previous band is left
                    // in the structure.
                    REBARBANDINFO info = {};
                    info.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
                    info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
                    if (!pBar->SendMessage(RB_GETBANDINFO, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)))
                        continue;
                    // FromHandlePermanent yields NULL for a child that has no lasting CWnd, and
                    // the downcast passes NULL on, so foreign controls in a band drop out at the
                    // next test.
                    CQVTPControlBar* pBand =
                        DYNAMIC_DOWNCAST(CQVTPControlBar, CWnd::FromHandlePermanent(info.hwndChild));
                    if (pBand != NULL && pBand->IsRowResizable())
                        list(pBand);
                }
                continue;
            }
            list(pBar);
        }
    }
    if (!bToolbarsOnly)
    {
        // Panes shown as tabbed documents of MDI children, then panes the user closed.
        auto append = [&](CQVTPControlBar* pBar) {
            const UINT nID = static_cast<UINT>(pBar->GetDlgCtrlID());
            menu.AppendMenu(MF_STRING, nID, pBar->GetBarName());
            m_mapBarsMenu.SetAt(nID, pBar);
        };
        CQVTPMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, m_pFrame);
        if (pMDIFrame != NULL && pMDIFrame->m_hWndMDIClient != NULL)
        {
            for (HWND hChild = ::GetWindow(pMDIFrame->m_hWndMDIClient, GW_CHILD); hChild != NULL;
                 hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            {
                CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, CWnd::FromHandlePermanent(hChild));
                CQVTPDockingControlBar* pPane = pChild != NULL ? pChild->GetTabbedPane() : NULL;
                if (pPane != NULL && pPane->GetSafeHwnd() != NULL)
                    append(pPane);
            }
        }
        for (POSITION pos = m_lstHiddenPanes.GetHeadPosition(); pos != NULL;)
        {
            // The list holds window handles, so each is turned back into a bar here; a handle with
            // no lasting CWnd, or one that is no CQVTPControlBar, is skipped.
            CQVTPControlBar* pPane =
                DYNAMIC_DOWNCAST(CQVTPControlBar, CWnd::FromHandlePermanent(m_lstHiddenPanes.GetNext(pos)));
            if (pPane != NULL)
                append(pPane);
        }
    }
    // The customize item is not entered in the map, so OnBarsMenuCommand returns 0 for it, unless
    // a listed bar has the same id.
    if (m_uiBarsMenuCustomizeCmd != 0)
    {
        if (menu.GetMenuItemCount() > 0)
            menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, m_uiBarsMenuCustomizeCmd, m_strBarsMenuCustomizeText);
    }
}

// Returns 1 when the id belongs to a listed bar and 0 otherwise, which lets the caller look for
// another handler. A code of -1 is MFC's request to update the item's state, with the CCmdUI in
// pExtra.
int CQVTPDockManager::OnBarsMenuCommand(UINT nID, int nCode, void* pExtra)
{
    if (!m_bBarsMenuEnabled || m_mapBarsMenu.IsEmpty())
        return 0;
    if (nCode == -1 && !m_bBarsMenuShown)
        return 0;
    CQVTPBaseControlBar* pBar = NULL;
    if (!m_mapBarsMenu.Lookup(nID, pBar) || pBar == NULL)
        return 0;
    if (nCode == -1)
    {
        if (pExtra != NULL)
            static_cast<CCmdUI*>(pExtra)->SetCheck(pBar->IsBarVisible() ? 1 : 0);
        return 1;
    }
    // MFC packs the message number into the high word of the code; 0 and WM_COMMAND both mean a
    // plain command. Anything else is reported as handled without toggling the bar.
    if ((HIWORD(nCode) != 0 && HIWORD(nCode) != WM_COMMAND) || pExtra != NULL)
        return 1;
    pBar->ShowControlBar(!pBar->IsBarVisible(), FALSE, TRUE);
    CFrameWnd* pTop = pBar->GetTopLevelFrame();
    if (pTop != NULL)
        pTop->RecalcLayout(TRUE);
    else
        RecalcLayout(TRUE);
    // One menu serves one choice: with the map empty, further commands return 0 until the next
    // BuildBarsMenu.
    m_mapBarsMenu.RemoveAll();
    return 1;
}

void CQVTPDockManager::ShowBarsMenu(CPoint ptScreen, CQVTPBaseControlBar* /*pBar*/)
{
    if (!m_bBarsMenuEnabled || m_pFrame == NULL || m_pFrame->GetSafeHwnd() == NULL)
        return;
    CFrameWnd* pParent = m_pFrame->GetTopLevelFrame();
    if (pParent == NULL)
        pParent = m_pFrame;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    BuildBarsMenu(menu, m_bBarsMenuToolbarsOnly);
    // Set before Create, so that update requests arriving while the popup is being created are
    // already answered.
    m_bBarsMenuShown = TRUE;
    CQVTPPopupMenu* pPopup = new CQVTPPopupMenu;
    // The popup copies the items; the menu it was built from goes either way.
    pPopup->SetAutoDestroy(FALSE);
    if (!pPopup->Create(pParent, ptScreen.x, ptScreen.y, menu.GetSafeHmenu(), FALSE, TRUE))
    {
        // Auto-destroy is off, so a popup that could not be created is deleted by hand, and update
        // requests are refused again.
        delete pPopup;
        m_bBarsMenuShown = FALSE;
    }
    menu.DestroyMenu();
}

void CQVTPDockManager::AddHiddenPane(CWnd* pPane)
{
    // Keeping the handle rather than the object means the list owns nothing; the Find keeps a pane
    // from being listed twice.
    if (pPane != NULL && pPane->GetSafeHwnd() != NULL && m_lstHiddenPanes.Find(pPane->m_hWnd) == NULL)
        m_lstHiddenPanes.AddTail(pPane->m_hWnd);
}

void CQVTPDockManager::RemoveHiddenPane(CWnd* pPane)
{
    if (pPane == NULL)
        return;
    // The pane is looked up by its handle, so this has to be called while the pane still has its
    // window.
    if (POSITION pos = m_lstHiddenPanes.Find(pPane->GetSafeHwnd()))
        m_lstHiddenPanes.RemoveAt(pos);
}
