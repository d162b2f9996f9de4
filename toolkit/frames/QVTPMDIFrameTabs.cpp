// The MDI frame's side of MDI tabs: the mode switches forwarded to the client area, the
// saved arrangement, and docking panes shown as tabbed documents.
#include "QVTPFrameWnd.h"

#include "QVTPDockingControlBar.h"

void CQVTPMDIFrameWnd::EnableMDITabbedGroups(BOOL bEnable, const CQVTPMDITabSettings& settings)
{
    m_wndClientArea.EnableMDITabbedGroups(bEnable, settings);
}

void CQVTPMDIFrameWnd::EnableMDITabs(BOOL bEnable, BOOL bIcons, int nLocation, BOOL bCloseButton, int nTabStyle,
                                     BOOL bCustomTooltips, BOOL bActiveTabCloseButton)
{
    CQVTPMDITabSettings settings;
    settings.m_bTabIcons = bIcons;
    settings.m_nLocation = nLocation;
    settings.m_bStripCloseButton = bCloseButton;
    settings.m_nTabStyle = nTabStyle;
    settings.m_bCustomTooltips = bCustomTooltips;
    settings.m_bActiveTabCloseButton = bActiveTabCloseButton;
    m_wndClientArea.EnableMDITabs(bEnable, settings);
}

void CQVTPMDIFrameWnd::SetMDITabOptions(BOOL bAutoColor, int nOptionC, int nOptionA, int nOptionB)
{
    m_wndClientArea.SetTabOptions(bAutoColor, nOptionC, nOptionA, nOptionB);
}

BOOL CQVTPMDIFrameWnd::LoadMDIState(LPCTSTR lpszProfileName)
{
    return m_wndClientArea.LoadState(lpszProfileName, m_nMDIStateIndex);
}

BOOL CQVTPMDIFrameWnd::SaveMDIState(LPCTSTR lpszProfileName)
{
    return m_wndClientArea.SaveState(lpszProfileName, m_nMDIStateIndex);
}

CQVTPMDIChildWnd* CQVTPMDIFrameWnd::ControlBarToTabbedDocument(CQVTPDockingControlBar* pBar)
{
    if (pBar == NULL || !m_bCanConvertControlBarToMDIChild || pBar->GetSafeHwnd() == NULL)
        return NULL;
    // The pane leaves its dock place first; it comes back there when the document closes.
    if (!pBar->IsTabbed())
        pBar->UndockControlBar(TRUE);
    CQVTPMDIChildWnd* pChild = CreateChildFromControlBar(pBar);
    if (pChild != NULL)
    {
        pBar->SetTabbedDocumentFrame(pChild);
        RecalcLayout();
    }
    return pChild;
}

CQVTPTabWnd* CQVTPMDIFrameWnd::CreateTabGroupWindow()
{
    return new CQVTPTabWnd;
}
