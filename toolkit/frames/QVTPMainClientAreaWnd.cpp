// The MDI client area: its three modes, the layout of the strip and the groups, and the tabs
// kept in step with the children.
#include "QVTPMainClientAreaWnd.h"

#include <afxframe.h>

#include <algorithm>
#include <cmath>

#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuBar.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

IMPLEMENT_DYNCREATE(CQVTPMainClientAreaWnd, CWnd)

DWORD CQVTPMainClientAreaWnd::s_dwChildCaptionStyles = WS_CAPTION | WS_THICKFRAME;
// With TRUE, OnMDIDestroy does not switch redrawing off around the removal of a child, and
// PlaceGroupChildren leaves out groups that are hidden.
BOOL CQVTPMainClientAreaWnd::s_bNoRedrawSwitching = TRUE;

namespace
{
const UINT kRefreshTabs = WM_USER + 101;
// Posted to the window itself by ReleaseSpareGroupsLater, so the groups are deleted in a message
// of their own and not inside the call that made them spare.
const UINT kReleaseSpareGroups = WM_USER + 102;

// Answers NULL while the client has no window or when its parent is another kind of frame. Every
// caller has to test for it.
CQVTPMDIFrameWnd* MDIFrameOf(const CWnd* pWnd)
{
    return pWnd->GetSafeHwnd() != NULL ? DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pWnd->GetParent()) : NULL;
}
} // namespace

// The border size follows the visual manager in use when the settings are made; without a manager
// it is -1.
CQVTPMDITabSettings::CQVTPMDITabSettings()
    : m_nBorderSize(CQVTPVisualManager::GetInstance() != NULL ? CQVTPVisualManager::GetInstance()->GetMDITabsBordersSize() : -1)
{
}

// One list of fields serves both directions, so reading and writing cannot get out of step. Only
// these eight are stored: the close button mode, large font, frame drawing and the rest keep their
// present values on load. Changing the order or the number of fields makes states saved earlier
// unreadable.
void CQVTPMDITabSettings::Serialize(CArchive& ar)
{
    int* fields[] = {&m_nLocation, &m_nTabStyle, &m_bStripCloseButton, &m_bTabIcons,
                     &m_bAutoColor, &m_bTabsListMenu, &m_bSwapByDrag, &m_nBorderSize};
    for (int* pField : fields)
        if (ar.IsStoring())
            ar << *pField;
        else
            ar >> *pField;
}

BEGIN_MESSAGE_MAP(CQVTPMainClientAreaWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_STYLECHANGING()
ON_MESSAGE(WM_MDISETMENU, OnSetMenu)
ON_MESSAGE(WM_MDIREFRESHMENU, OnRefreshMenu)
ON_MESSAGE(WM_MDIDESTROY, OnMDIDestroy)
ON_MESSAGE(WM_MDINEXT, OnMDINext)
ON_MESSAGE(kRefreshTabs, OnUpdateTabs)
ON_MESSAGE(kReleaseSpareGroups, OnReleaseSpareGroups)
ON_REGISTERED_MESSAGE(QVTM_GETDRAGBOUNDS, OnGetDragBounds)
ON_REGISTERED_MESSAGE(QVTM_ON_DRAGCOMPLETE, OnDragComplete)
ON_REGISTERED_MESSAGE(QVTM_ON_TABGROUPMOUSEMOVE, OnTabGroupMouseMove)
ON_REGISTERED_MESSAGE(QVTM_ON_CANCELTABMOVE, OnCancelTabMove)
ON_REGISTERED_MESSAGE(QVTM_ON_MOVETABCOMPLETE, OnMoveTabComplete)
ON_REGISTERED_MESSAGE(QVTM_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CQVTPMainClientAreaWnd::CQVTPMainClientAreaWnd()
{
}

// Covers a client area whose window never received WM_DESTROY. After a normal OnDestroy the lists
// are already empty and the call does nothing.
CQVTPMainClientAreaWnd::~CQVTPMainClientAreaWnd()
{
    DestroyGroups();
}

// Owns the end of both used and spare groups: the window is destroyed first, then its object
// deleted. The image lists follow after the windows that draw with them, and every container is
// emptied, which makes a second call harmless.
void CQVTPMainClientAreaWnd::DestroyGroups()
{
    for (std::vector<CQVTPTabWnd*>* pList : {&m_groups, &m_spareGroups})
    {
        for (CQVTPTabWnd* pGroup : *pList)
        {
            if (pGroup->GetSafeHwnd() != NULL)
                pGroup->DestroyWindow();
            delete pGroup;
        }
        pList->clear();
    }
    for (auto& entry : m_groupImages)
        delete entry.second;
    m_groupImages.clear();
    m_groupIconMaps.clear();
}

// Keeps at most one release message in the queue. The flag takes the result of PostMessage, so a
// post that failed leaves it clear and the next call tries again.
void CQVTPMainClientAreaWnd::ReleaseSpareGroupsLater()
{
    if (m_settings.m_bReuseGroups || m_bSpareReleasePosted || m_hWnd == NULL)
        return;
    m_bSpareReleasePosted = PostMessage(kReleaseSpareGroups);
}

LRESULT CQVTPMainClientAreaWnd::OnReleaseSpareGroups(WPARAM, LPARAM)
{
    // Cleared before the work, so that a group becoming spare during the release can post a new
    // message.
    m_bSpareReleasePosted = FALSE;
    ReleaseSpareGroups();
    return 0;
}

// Does nothing while groups are kept for reuse. Otherwise each spare group is cut loose from the
// children that still point at it before it is deleted.
void CQVTPMainClientAreaWnd::ReleaseSpareGroups()
{
    if (m_settings.m_bReuseGroups)
        return;
    std::vector<CQVTPTabWnd*> spares;
    // The list is emptied before any window is destroyed. Code that runs during DestroyWindow then
    // finds no group in it that is about to be deleted.
    spares.swap(m_spareGroups);
    for (CQVTPTabWnd* pGroup : spares)
    {
        // A hidden document keeps the group it left, to come back to it.
        for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            if (CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, CWnd::FromHandlePermanent(h)))
                if (pChild->m_pRelatedTabGroup == pGroup)
                    pChild->m_pRelatedTabGroup = NULL;
        ForgetGroupImages(pGroup);
        if (pGroup->GetSafeHwnd() != NULL)
            pGroup->DestroyWindow();
        delete pGroup;
    }
}

// The groups go while the client window still exists. The strip is destroyed explicitly because
// its parent is the frame, so it does not go down with the client.
void CQVTPMainClientAreaWnd::OnDestroy()
{
    DestroyGroups();
    if (m_wndTab.GetSafeHwnd() != NULL)
        m_wndTab.DestroyWindow();
    CWnd::OnDestroy();
}

void CQVTPMainClientAreaWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // Tab groups are off here: the strip's parent is the frame.
    NewTabGroup(&m_wndTab);
}

// ---- settings ---------------------------------------------------------------------------------

void CQVTPMainClientAreaWnd::ApplyTabSettings(CQVTPTabWnd* pTabWnd)
{
    // A missing window is no error: the values stay in m_settings and reach the strip the next
    // time they are applied.
    if (pTabWnd == NULL || pTabWnd->GetSafeHwnd() == NULL)
        return;
    const CQVTPMDITabSettings& s = m_settings;
    pTabWnd->ModifyTabStyle(s.m_nTabStyle);
    pTabWnd->SetLocation(s.m_nLocation == 0 ? CQVTPBaseTabWnd::LOCATION_BOTTOM : CQVTPBaseTabWnd::LOCATION_TOP);
    pTabWnd->m_bCloseBtn = s.m_bStripCloseButton;
    // The option for a button on the active tab counts only while the mode is 0: mode 0 with the
    // option set gives 1, while mode 2 stays 2 whatever the option says.
    pTabWnd->SetTabCloseButtonMode(s.m_nCloseButtonMode == 0 && s.m_bActiveTabCloseButton ? 1 : s.m_nCloseButtonMode);
    pTabWnd->EnableTabDocumentsMenu(s.m_bTabsListMenu);
    // Setting the auto colours resets every tab's colour: only a change does it.
    if (pTabWnd->m_bIsAutoColor != s.m_bAutoColor)
        pTabWnd->SetAutoColor(s.m_bAutoColor);
    pTabWnd->m_bEnableTabSwap = s.m_bSwapByDrag;
    pTabWnd->SetTabBorderSize(s.m_nBorderSize, TRUE);
    pTabWnd->EnableCustomToolTips(s.m_bCustomTooltips);
    // Every child stays visible; the active one is brought to the top.
    pTabWnd->m_bHideInactiveWnd = FALSE;
    pTabWnd->HideNoTabs(TRUE);
    // The sizes of the children come from CalcWindowRect and PlaceGroupChildren, so the strip must
    // not size them as well.
    pTabWnd->m_bAutoSizeWindow = FALSE;
    pTabWnd->m_bAutoDestroyWindow = FALSE;
    // The frame takes an immediate repaint, so it is touched only when the setting differs from
    // what the strip has.
    if (pTabWnd->m_bDrawFrame != s.m_bDrawFrame)
    {
        pTabWnd->SetDrawFrame(s.m_bDrawFrame);
        pTabWnd->Invalidate();
        pTabWnd->UpdateWindow();
    }
    pTabWnd->SetSeparatorLine(TRUE);
    pTabWnd->SetDrawFrameFlag(TRUE, FALSE);
    pTabWnd->SetActiveTabBoldFont(s.m_bActiveTabBold);
    pTabWnd->m_bActivateLastVisibleTab = TRUE;
    pTabWnd->m_bActivateTabOnRightClick = TRUE;
    pTabWnd->EnableLargeFont(s.m_bLargeFont);
    pTabWnd->m_bMDITabsMode = TRUE;
}

// Changes these four settings in place and leaves the others alone. Only the strip is updated
// here, not the groups that already exist.
void CQVTPMainClientAreaWnd::SetTabOptions(BOOL bAutoColor, BOOL bDrawFrame, int nCloseButtonMode, BOOL bLargeFont)
{
    m_settings.m_bAutoColor = bAutoColor;
    m_settings.m_bDrawFrame = bDrawFrame;
    m_settings.m_nCloseButtonMode = nCloseButtonMode;
    m_settings.m_bLargeFont = bLargeFont;
    ApplyTabSettings(&m_wndTab);
    if (m_wndTab.GetSafeHwnd() != NULL)
        m_wndTab.RecalcLayout();
}

// ---- modes ----------------------------------------------------------------------------------

BOOL CQVTPMainClientAreaWnd::ActiveChildHasSysMenu() const
{
    // Children in groups have lost their system menu in RefreshTabGroups, so the answer is fixed
    // for this mode and the active child is not asked.
    if (m_bGroupsEnabled || m_hWnd == NULL)
        return FALSE;
    HWND hActive = (HWND)::SendMessage(m_hWnd, WM_MDIGETACTIVE, 0, 0);
    return hActive != NULL && ::IsWindow(hActive) && (::GetWindowLong(hActive, GWL_STYLE) & WS_SYSMENU) != 0;
}

// Switches the single strip on or off. Without a window only the flags and settings are kept.
// Settings are taken over when switching off too, unlike in EnableMDITabbedGroups.
void CQVTPMainClientAreaWnd::EnableMDITabs(BOOL bEnable, const CQVTPMDITabSettings& settings)
{
    // The two tab modes exclude each other, so the groups are ended first. The two functions call
    // each other, but only while the other mode's flag is set and with FALSE, which ends the
    // exchange.
    if (m_bGroupsEnabled)
        EnableMDITabbedGroups(FALSE, settings);
    m_bTabsEnabled = m_bTabsVisible = bEnable;
    m_settings = settings;
    ApplyTabSettings(&m_wndTab);
    if (m_hWnd == NULL)
        return;
    if (bEnable)
    {
        RefreshMDITabs(FALSE);
        // The sunken edge of the client would show inside the strip's frame. It stays when the
        // active child has a system menu, as such a child does not fill the area.
        if (!ActiveChildHasSysMenu())
            ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    }
    else if (!ActiveChildHasSysMenu())
        ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);

    // Shown whether the mode goes on or off: the layout in CalcWindowRect hides the strip again
    // when m_bTabsVisible is not set.
    if (m_wndTab.GetSafeHwnd() != NULL)
        m_wndTab.ShowWindow(SW_SHOW);
    BringWindowToTop();
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
    if (pFrame != NULL)
    {
        pFrame->RecalcLayout(TRUE);
        if (m_wndTab.GetSafeHwnd() != NULL)
            m_wndTab.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
    }
}

// Switches the groups on or off. Switching off only hides them, so their tabs are still there when
// the mode comes back.
void CQVTPMainClientAreaWnd::EnableMDITabbedGroups(BOOL bEnable, const CQVTPMDITabSettings& settings)
{
    if (m_bTabsEnabled)
        EnableMDITabs(FALSE, settings);
    if (m_wndTab.GetSafeHwnd() != NULL)
        m_wndTab.ShowWindow(SW_HIDE);
    // Remembered before any styles or windows change, so that the tab of this child can be
    // selected at the end.
    HWND hActive = m_hWnd != NULL ? (HWND)SendMessage(WM_MDIGETACTIVE) : NULL;

    // Undoes what RefreshTabGroups did to the children: they get their caption, sizing frame and
    // system menu back. It has to run before the flag changes, as the old mode decides whether
    // there is anything to undo.
    if (m_bGroupsEnabled && !bEnable)
        for (CQVTPTabWnd* pGroup : m_groups)
        {
            pGroup->ShowWindow(SW_HIDE);
            for (int i = 0; i < pGroup->GetTabsNum(); i++)
                if (CWnd* pChild = pGroup->GetTabWnd(i))
                    if (pChild->GetSafeHwnd() != NULL)
                        pChild->ModifyStyle(0, s_dwChildCaptionStyles | WS_SYSMENU, SWP_NOZORDER | SWP_FRAMECHANGED);
        }
    // Set before the edge is changed, because ActiveChildHasSysMenu reads this flag.
    m_bGroupsEnabled = bEnable;
    m_bTabsVisible = bEnable;
    if (bEnable)
    {
        m_settings = settings;
        if (m_hWnd == NULL)
            return;
        if (!ActiveChildHasSysMenu())
            ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        for (CQVTPTabWnd* pGroup : m_groups)
        {
            pGroup->ShowWindow(SW_SHOWNA);
            ApplyTabSettings(pGroup);
        }
        // The refresh puts every child into a group, and the layout of the groups can only follow
        // when their tabs are known.
        RefreshTabGroups(TRUE);
        for (CQVTPTabWnd* pGroup : m_groups)
            pGroup->RecalcLayout();
        // With no active child the handle is NULL, FromHandle answers NULL, and SelectChildTab
        // returns without doing anything.
        SelectChildTab(CWnd::FromHandle(hActive));
        return;
    }
    if (m_hWnd == NULL)
        return;
    if (!ActiveChildHasSysMenu())
        ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    if (qvtpGlobalData.IsVistaPlus)
    {
        // The children take their frames back.
        std::vector<HWND> children;
        for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            if (CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, CWnd::FromHandlePermanent(h)))
                if (pChild->WantsTab())
                    children.push_back(h);
        // Each frame change could start a refresh or a layout. They are held back during the loop,
        // and one refresh afterwards covers all children.
        m_bSuspended = TRUE;
        for (HWND h : children)
            ::SetWindowPos(h, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        m_bSuspended = FALSE;
        RefreshMDITabs(FALSE);
    }
}

// ---- layout ----------------------------------------------------------------------------------

void CQVTPMainClientAreaWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    // During a load the windows are still being opened, and a layout now would work with half the
    // tabs. Serialize asks the frame for a new one when it is done.
    if (m_bSuspended || m_hWnd == NULL)
        return;
    if (m_bGroupsEnabled)
    {
        // The groups lie inside the client, so the client keeps the full rectangle and nothing is
        // taken off for a strip.
        LayoutTabGroups(CRect(lpClientRect));
        CWnd::CalcWindowRect(lpClientRect, nAdjustType);
        return;
    }
    CRect rectNew(lpClientRect);
    const BOOL bStrip = m_wndTab.GetSafeHwnd() != NULL && m_bTabsVisible;
    if (bStrip)
    {
        // The strip lies under the client; the client takes the strip's window area.
        m_wndTab.SetWindowPos(&CWnd::wndBottom, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(),
                              SWP_NOACTIVATE);
        CRect rectTabClient;
        m_wndTab.GetClientRect(rectTabClient);
        const CRect rectArea = m_wndTab.m_rectWndArea;
        // The client is shrunk by the margins between the strip's client area and its window area.
        // If the strip is 800 by 600 and its area runs from (2, 24) to (798, 598), the client
        // loses 2 at the left, 24 at the top and 2 at the right and bottom.
        rectNew.left += rectArea.left - rectTabClient.left;
        rectNew.top += rectArea.top - rectTabClient.top;
        rectNew.right -= rectTabClient.right - rectArea.right;
        rectNew.bottom -= rectTabClient.bottom - rectArea.bottom;
        m_wndTab.ShowWindow(SW_SHOWNA);
    }
    else if (m_wndTab.GetSafeHwnd() != NULL)
        m_wndTab.ShowWindow(SW_HIDE);

    // Taken before the client moves: the old rectangle is needed both for telling the frame about
    // the change and for shifting minimised children.
    CRect rectOld;
    GetWindowRect(rectOld);
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->ScreenToClient(rectOld);
    // Below the bars and panes that share the frame's client area with it, above the strip.
    SetWindowPos(&CWnd::wndBottom, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(), SWP_NOACTIVATE);
    // Placing the client at the bottom put it below the strip. Sending the strip to the bottom
    // again restores the order in which the client covers it.
    if (bStrip)
    {
        m_wndTab.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // The documents fill the client: there is nothing to scroll to.
        ShowScrollBar(SB_BOTH, FALSE);
    }
    if (CQVTPMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pParent))
    {
        CRect rectOldScreen = rectOld, rectNewScreen = rectNew;
        pParent->ClientToScreen(rectOldScreen);
        pParent->ClientToScreen(rectNewScreen);
        pFrame->OnClientAreaResized(rectOldScreen, rectNewScreen);
    }

    if (!m_bTabsVisible)
    {
        // Minimised children keep their distance from the bottom edge.
        const int nDelta = rectNew.Height() - rectOld.Height();
        // When the height goes from 500 to 450 the change is -50, and a minimised child at 470
        // moves to 420. The position never goes above the top edge, and an unchanged height skips
        // the loop.
        for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL && nDelta != 0;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        {
            const DWORD dwStyle = (DWORD)::GetWindowLong(hChild, GWL_STYLE);
            // The walk goes from the top of the Z order down and stops at the first maximised
            // child, so minimised children below it are not moved.
            if (dwStyle & WS_MAXIMIZE)
                break;
            if ((dwStyle & WS_MINIMIZE) == 0)
                continue;
            CRect rect;
            ::GetWindowRect(hChild, rect);
            ::MapWindowPoints(NULL, m_hWnd, (LPPOINT)&rect, 2);
            ::SetWindowPos(hChild, NULL, rect.left, std::max(0, (int)(rect.top + nDelta)), 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    CWnd::CalcWindowRect(lpClientRect, nAdjustType);

    if (m_wndTab.GetSafeHwnd() == NULL)
        return;
    // Children without a system menu cover the client area exactly; the others stay put.
    CRect rectArea;
    GetClientRect(rectArea);
    for (int i = 0; i < m_wndTab.GetTabsNum(); i++)
    {
        CWnd* pChild = m_wndTab.GetTabWnd(i);
        if (pChild == NULL || pChild->GetSafeHwnd() == NULL || (pChild->GetStyle() & WS_SYSMENU) != 0)
            continue;
        // Restored before it is measured: the frame widths of a minimised window are not those it
        // will have when it fills the area.
        if (pChild->IsIconic())
            pChild->ShowWindow(SW_RESTORE);
        CRect rectWindow, rectClient;
        pChild->GetWindowRect(rectWindow);
        pChild->GetClientRect(rectClient);
        pChild->ClientToScreen(rectClient);
        // The rectangle is enlarged by the child's own frame so that its inside covers the area
        // exactly. With a frame of 4 on all sides and an area of 800 by 600, the window runs from
        // -4 to 804 and from -4 to 604.
        CRect rect = rectArea;
        rect.left -= rectClient.left - rectWindow.left;
        rect.top -= rectClient.top - rectWindow.top;
        rect.right += rectWindow.right - rectClient.right;
        rect.bottom += rectWindow.bottom - rectClient.bottom;
        // Only the active child is raised and repainted. The others are covered by it, so they
        // take the size without a redraw and without changing the Z order.
        if (i == m_wndTab.GetActiveTab())
            pChild->SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
        else
            pChild->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                 SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
}

// Shares nAvailable among the groups in proportion to their present sizes; the results add up to
// nAvailable. For {300, 100} and 800 with a minimum of 50, the first has 75 percent and gets 600,
// and the last takes the remaining 200.
std::vector<int> CQVTPMainClientAreaWnd::DivideGroupSizes(const std::vector<int>& sizes, int nAvailable,
                                                          int nMinimum)
{
    const int nCount = (int)sizes.size();
    nMinimum = std::max(1, nMinimum); // a group without room could not be seen
    std::vector<int> result(nCount, 0);
    if (nCount == 0)
        return result;
    // Added up in 64 bits so that large sizes cannot overflow. Negative sizes count as 0, here and
    // in the shares.
    long long nTotal = 0;
    for (int nSize : sizes)
        nTotal += std::max(0, nSize);

    // The last group also takes what the division leaves over: 100 for three groups gives 33, 33
    // and 34.
    auto equalShares = [&]() {
        int nOffset = 0;
        for (int i = 0; i < nCount; i++)
        {
            result[i] = i == nCount - 1 ? nAvailable - nOffset : nAvailable / nCount;
            nOffset += result[i];
        }
    };
    // Groups restored empty have no sizes to keep.
    if (nTotal == 0)
    {
        equalShares();
        return result;
    }
    int nOffset = 0;
    for (int i = 0; i < nCount; i++)
    {
        int nNew;
        if (i == nCount - 1)
            nNew = nAvailable - nOffset;
        else
        {
            // Shares are rounded up to whole percents. For {100, 200} and 900 the first has 33.3
            // percent, counted as 34, which gives 306; the last takes 594, so rounding leaves no
            // gap at the end.
            const int nShare = (int)std::ceil((double)std::max(0, sizes[i]) / (double)nTotal * 100.0);
            nNew = (int)((long long)nShare * nAvailable / 100);
        }
        // With a minimum of 100 and 1000 available, {30, 970} becomes 100 and 900. For {980, 20}
        // the last group would fall below the minimum, so both get 500. Equal shares are not
        // checked again: three groups in 120 with a minimum of 50 get 40 each.
        if (nNew < nMinimum)
        {
            // The last group would start past the end or be squeezed: equal shares instead.
            if (i == nCount - 1)
            {
                equalShares();
                return result;
            }
            nNew = nMinimum;
        }
        result[i] = nNew;
        nOffset += nNew;
    }
    return result;
}

void CQVTPMainClientAreaWnd::LayoutTabGroups(const CRect& rect)
{
    // The separate flag holds back the layout of the groups alone, apart from the general
    // suspension that CalcWindowRect tests.
    if (m_bGroupLayoutSuspended || m_hWnd == NULL)
        return;
    SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
    // The groups fill the client: there is nothing to scroll to.
    ShowScrollBar(SB_BOTH, FALSE);
    if (m_groups.empty())
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // A single group needs no division and takes the whole client, whatever size it had before.
    if (m_groups.size() == 1)
    {
        CQVTPTabWnd* pGroup = m_groups.front();
        pGroup->ShowWindow(SW_SHOWNA);
        pGroup->SetWindowPos(NULL, 0, 0, rectClient.Width(), rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        PlaceGroupChildren(pGroup);
        return;
    }
    // Arrangement 1 puts the groups side by side and divides the width; any other value stacks
    // them and divides the height.
    const BOOL bHorz = m_nArrangement == 1;
    std::vector<int> sizes;
    // The present window sizes serve as the proportions. Sizes set by dragging, or restored by a
    // load, are therefore carried over when the client is resized.
    for (CQVTPTabWnd* pGroup : m_groups)
    {
        CRect rectGroup;
        pGroup->GetWindowRect(rectGroup);
        sizes.push_back(bHorz ? rectGroup.Width() : rectGroup.Height());
    }
    const int nAvailable = bHorz ? rectClient.Width() : rectClient.Height();
    const std::vector<int> newSizes = DivideGroupSizes(sizes, nAvailable, m_nMinGroupSize);
    int nOffset = 0;
    for (size_t i = 0; i < m_groups.size(); i++)
    {
        CQVTPTabWnd* pGroup = m_groups[i];
        if (bHorz)
            pGroup->SetWindowPos(NULL, nOffset, 0, newSizes[i], rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        else
            pGroup->SetWindowPos(NULL, 0, nOffset, rectClient.Width(), newSizes[i], SWP_NOZORDER | SWP_NOACTIVATE);
        nOffset += newSizes[i];
        // Follows the move of the group, since the children are placed by the window area the
        // group has after it.
        PlaceGroupChildren(pGroup);
        pGroup->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// Lays every child of the group over the group's window area. The strip does not do this itself,
// because the children are windows of the client and only share the place with the group.
void CQVTPMainClientAreaWnd::PlaceGroupChildren(CQVTPTabWnd* pGroup)
{
    if (pGroup == NULL || pGroup->GetSafeHwnd() == NULL)
        return;
    if ((pGroup->GetStyle() & WS_VISIBLE) == 0 && s_bNoRedrawSwitching)
        return;
    // The area is in the group's coordinates while the children are positioned in those of the
    // client, so it has to be converted first.
    CRect rectArea = pGroup->m_rectWndArea;
    pGroup->MapWindowPoints(this, rectArea);
    for (int i = 0; i < pGroup->GetTabsNum(); i++)
    {
        CWnd* pChild = pGroup->GetTabWnd(i);
        if (pChild == NULL || pChild->GetSafeHwnd() == NULL)
            continue;
        if (pChild->IsIconic())
            pChild->ShowWindow(SW_RESTORE);
        // The active child goes on top and is repainted. The others get the same rectangle
        // underneath, without a redraw, so that switching tabs later needs no resizing.
        if (i == pGroup->GetActiveTab())
            pChild->SetWindowPos(&CWnd::wndTop, rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(),
                                 SWP_NOACTIVATE);
        else
            pChild->SetWindowPos(NULL, rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(),
                                 SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
        CQVTPMDIChildWnd* pMDIChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pChild);
        // The preview in the taskbar shows the child at its old size, so its bitmaps are made
        // invalid. Children without a taskbar tab or proxy window have nothing to update.
        if (pMDIChild != NULL && pMDIChild->IsTaskbarTabEnabled() && pMDIChild->GetTaskbarProxyHwnd() != NULL)
        {
            pMDIChild->InvalidateIconicBitmaps();
            pMDIChild->SetTaskbarTabOrder(NULL);
        }
    }
}

// ---- tabs in step with the children --------------------------------------------------------------

CString CQVTPMainClientAreaWnd::LabelOf(CWnd* pWnd) const
{
    // A CQVTPMDIChildWnd makes its own label text; any other child window is labelled with its
    // title.
    if (CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pWnd))
        return pChild->GetTabLabelText();
    CString strText;
    pWnd->GetWindowText(strText);
    return strText;
}

// For a window of another class the small icon is asked of the window first and of its window
// class next. The result can still be NULL, and the tab then has no image.
HICON CQVTPMainClientAreaWnd::IconOf(CWnd* pWnd) const
{
    if (CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pWnd))
        return pChild->GetFrameIcon();
    HICON hIcon = (HICON)pWnd->SendMessage(WM_GETICON, ICON_SMALL, 0);
    if (hIcon == NULL)
        hIcon = (HICON)::GetClassLongPtr(pWnd->GetSafeHwnd(), GCLP_HICONSM);
    return hIcon;
}

// Gives each icon handle one image, however many tabs use it. The list is created on first use,
// and the map holds positions in this list, so both must be cleared together. An icon that could
// not be added gives -1 and is not remembered, so the next refresh tries it again.
int CQVTPMainClientAreaWnd::ImageOf(HICON hIcon, CImageList& images, std::map<HICON, int>& iconMap)
{
    auto it = iconMap.find(hIcon);
    if (it != iconMap.end())
        return it->second;
    if (images.GetSafeHandle() == NULL)
        images.Create(qvtpGlobalData.SmallIconWidth, qvtpGlobalData.SmallIconHeight, ILC_COLOR32 | ILC_MASK, 0, 1);
    const int nImage = ImageList_ReplaceIcon(images.GetSafeHandle(), -1, hIcon);
    if (nImage >= 0)
        iconMap[hIcon] = nImage;
    return nImage;
}

// With tab icons on, the taskbar tab gets the same icon as the tab, and NULL leaves it as it is.
// With them off, a child that has a taskbar tab shows its own frame icon, or that of the top-level
// window when it has none.
void CQVTPMainClientAreaWnd::SetTaskbarIconOf(CWnd* pWnd, HICON hIcon)
{
    CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pWnd);
    if (pChild == NULL)
        return;
    if (m_settings.m_bTabIcons)
    {
        if (hIcon != NULL)
            pChild->SetTaskbarTabIcon(hIcon);
        return;
    }
    if (!pChild->IsTaskbarTabEnabled() || pChild->GetTaskbarProxyHwnd() == NULL)
        return;
    HICON hFrameIcon = pChild->GetFrameIcon();
    if (hFrameIcon == NULL)
    {
        BOOL bCopied = FALSE;
        CWnd* pTop = GetTopLevelParent();
        hFrameIcon = pTop != NULL ? qvtpGlobalUtils.CopyWindowIcon(pTop->GetSafeHwnd(), bCopied) : NULL;
    }
    pChild->SetTaskbarTabIcon(hFrameIcon);
}

// Brings the strip in line with the children that exist now, so it can be called at any time and
// in either tab mode. Differences are collected first, and the frame is laid out for them once at
// the end.
void CQVTPMainClientAreaWnd::RefreshMDITabs(BOOL bActivate)
{
    if (m_bSuspended)
        return;
    if (m_bGroupsEnabled)
    {
        RefreshTabGroups(bActivate);
        return;
    }
    if (m_hWnd == NULL || m_wndTab.GetSafeHwnd() == NULL || !m_bTabsVisible)
        return;
    const BOOL bWasEmpty = m_wndTab.GetTabsNum() == 0;
    BOOL bChanged = FALSE;
    // Images and map are emptied together, because the map would otherwise answer positions that
    // no longer exist in the list.
    if (!m_settings.m_bTabIcons)
    {
        m_wndTab.ResetImageList();
        m_iconMap.clear();
        if (m_images.GetSafeHandle() != NULL)
            m_images.SetImageCount(0);
    }
    // The handles are copied before anything is changed: adding and activating tabs can alter the
    // Z order, and a walk from window to window could then miss or repeat some.
    std::vector<HWND> children;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    for (HWND h : children)
    {
        CWnd* pWnd = CWnd::FromHandle(h);
        // Tab groups are child windows of the client as well and must not get tabs in the strip.
        if (pWnd->IsKindOf(RUNTIME_CLASS(CQVTPTabWnd)))
            continue;
        CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, CWnd::FromHandlePermanent(h));
        // A child window that is not a CQVTPMDIChildWnd cannot be asked, and counts as wanting a
        // tab.
        const BOOL bWantsTab = pChild != NULL ? pChild->WantsTab() : TRUE;
        int nImage = -1;
        HICON hIcon = NULL;
        if (m_settings.m_bTabIcons)
        {
            hIcon = IconOf(pWnd);
            if (hIcon != NULL)
            {
                // The image list has no handle until its first image is added, so the strip is
                // given the list at that moment.
                const BOOL bFirst = m_images.GetSafeHandle() == NULL || m_images.GetImageCount() == 0;
                nImage = ImageOf(hIcon, m_images, m_iconMap);
                if (bFirst && m_images.GetImageCount() > 0)
                    m_wndTab.SetImageList(m_images.GetSafeHandle());
            }
        }
        SetTaskbarIconOf(pWnd, hIcon);
        const CString strLabel = LabelOf(pWnd);
        const BOOL bVisible = (pWnd->GetStyle() & WS_VISIBLE) != 0;
        const int iTab = m_wndTab.GetTabFromHwnd(h);
        if (iTab >= 0)
        {
            if (bVisible)
            {
                CString strOld;
                m_wndTab.GetTabLabel(iTab, strOld);
                // Label and icon are set only when they differ, since any change costs a new
                // layout of the whole frame.
                if (strOld != strLabel)
                {
                    m_wndTab.SetTabLabel(iTab, strLabel);
                    bChanged = TRUE;
                }
                if (m_wndTab.GetTabIcon(iTab) != nImage)
                {
                    m_wndTab.SetTabIcon(iTab, nImage);
                    bChanged = TRUE;
                }
            }
            else
            {
                m_wndTab.RemoveTab(iTab, TRUE);
                bChanged = TRUE;
            }
        }
        // A hidden window gets no tab (it would lose it again at the next refresh).
        else if (bWantsTab && bVisible && (pChild == NULL || !pChild->m_bToBeDestroyed))
        {
            // A child marked in OnMDIDestroy does not get here. Its window still exists while it
            // is being destroyed, and a refresh in between would give it back the tab just
            // removed.
            m_wndTab.AddTab(pWnd, strLabel, nImage, TRUE);
            m_wndTab.SetActiveTab(m_wndTab.GetTabsNum() - 1);
            bChanged = TRUE;
        }
    }
    // Making new tabs active can raise their windows, so the child that is active for MDI is put
    // on top again.
    if (HWND hActive = (HWND)SendMessage(WM_MDIGETACTIVE))
        ::BringWindowToTop(hActive);
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
    if (bChanged && pFrame != NULL)
        pFrame->RecalcLayout(TRUE);
    if (bActivate)
        m_wndTab.EnsureTabVisible(m_wndTab.GetActiveTab());
    // The strip is set to hide its tab row when there are no tabs, so the area left for the
    // documents changes with the first tab and after the last. Both cases need a layout and a full
    // repaint.
    if ((bWasEmpty && m_wndTab.GetTabsNum() > 0) || m_wndTab.GetTabsNum() == 0)
    {
        if (pFrame != NULL)
            pFrame->RecalcLayout(TRUE);
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}

// Brings the groups in line with the children: new children go to the active group, hidden ones
// lose their tab, and those shown again return to their group. Placement, layout and activation
// wait until all children are done.
void CQVTPMainClientAreaWnd::RefreshTabGroups(BOOL bActivate)
{
    if (m_bSuspended || m_hWnd == NULL)
        return;
    BOOL bChanged = FALSE;
    CQVTPMDIChildWnd* pToActivate = NULL;
    std::vector<HWND> children;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    for (HWND h : children)
    {
        CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, CWnd::FromHandlePermanent(h));
        if (pChild == NULL)
            continue;
        // The group draws the frame around its children, so they lose their own caption, border,
        // system menu and maximised state. EnableMDITabbedGroups gives the frame and menu back
        // when the mode ends.
        pChild->ModifyStyle(s_dwChildCaptionStyles | WS_MAXIMIZE | WS_SYSMENU, 0, SWP_NOZORDER);
        const BOOL bVisible = (pChild->GetStyle() & WS_VISIBLE) != 0;
        const BOOL bWantsTab = pChild->WantsTab() && bVisible;
        const CString strLabel = pChild->GetTabLabelText();
        CQVTPTabWnd* pGroup = NULL;
        // The stored pointer is only compared with the groups in use and not followed, because the
        // group may have been deleted while the child was hidden.
        auto itGroup = std::find(m_groups.begin(), m_groups.end(), pChild->m_pRelatedTabGroup);
        if (itGroup != m_groups.end())
            pGroup = *itGroup;
        else
            pChild->m_pRelatedTabGroup = NULL; // the group it left while hidden went
        BOOL bRemoved = FALSE;
        if (pGroup != NULL)
        {
            const int iTab = pGroup->GetTabFromHwnd(h);
            if (iTab >= 0 && bVisible)
            {
                CString strOld;
                pGroup->GetTabLabel(iTab, strOld);
                if (strOld != strLabel)
                {
                    pGroup->SetTabLabel(iTab, strLabel);
                    bChanged = TRUE;
                }
            }
            else if (iTab >= 0)
            {
                // Only the tab goes. The child keeps its pointer to the group, which is how it
                // finds the way back when it is shown again.
                pGroup->RemoveTab(iTab, TRUE);
                bRemoved = TRUE;
                bChanged = TRUE;
                if (pGroup->GetTabsNum() == 0)
                {
                    // The group may no longer be used after this, so the rest of the pass is
                    // skipped for this child.
                    DropTabGroup(pGroup);
                    continue;
                }
            }
            else if (bWantsTab && !pChild->m_bToBeDestroyed)
            {
                // Shown again: back into the group it left.
                pGroup->AddTab(pChild, strLabel, -1, TRUE);
                // When several children are added in one pass, the last of them is the one
                // activated.
                pToActivate = pChild;
                bChanged = TRUE;
            }
        }
        else if (!pChild->m_bToBeDestroyed && bWantsTab)
        {
            if (m_groups.empty())
            {
                if (CQVTPTabWnd* pNew = NewTabGroup(NULL))
                    m_groups.push_back(pNew);
            }
            // New documents open in the group the user works in. Before any group is marked
            // active, the first one takes them.
            pGroup = GetActiveGroup();
            if (pGroup == NULL && !m_groups.empty())
                pGroup = m_groups.front();
            if (pGroup != NULL)
            {
                pChild->m_pRelatedTabGroup = pGroup;
                pGroup->AddTab(pChild, strLabel, -1, TRUE);
                if ((pGroup->GetStyle() & WS_VISIBLE) == 0)
                    pGroup->ShowWindow(SW_SHOWNA);
                pToActivate = pChild;
                bChanged = TRUE;
            }
        }
        if (pGroup == NULL || pGroup->GetSafeHwnd() == NULL)
            continue;
        // Icons, with the group's own image list and icon map.
        CImageList*& pImages = m_groupImages[pGroup];
        // Looking up a new group made an entry with NULL, which is filled here. The list belongs
        // to m_groupImages, and DestroyGroups deletes what is still in it.
        if (pImages == NULL)
            pImages = new CImageList;
        std::map<HICON, int>& iconMap = m_groupIconMaps[pGroup];
        if (m_settings.m_bTabIcons)
        {
            HICON hIcon = pChild->GetFrameIcon();
            if (hIcon != NULL && !bRemoved)
            {
                const int nImage = ImageOf(hIcon, *pImages, iconMap);
                // The handle is compared each time because it exists only after ImageOf has added
                // the first image.
                if (pGroup->GetImageList() != pImages->GetSafeHandle())
                    pGroup->SetImageList(pImages->GetSafeHandle());
                const int iTab = pGroup->GetTabFromHwnd(h);
                if (iTab >= 0 && pGroup->GetTabIcon(iTab) != nImage)
                    pGroup->SetTabIcon(iTab, nImage);
                pChild->SetTaskbarTabIcon(hIcon);
            }
        }
        else
        {
            pGroup->ResetImageList();
            iconMap.clear();
            if (pImages->GetSafeHandle() != NULL)
                pImages->SetImageCount(0);
            SetTaskbarIconOf(pChild, NULL);
        }
    }
    // Runs after the loop, when tabs no longer come and go, so that every child is placed by the
    // final set of tabs.
    for (CQVTPTabWnd* pGroup : m_groups)
        PlaceGroupChildren(pGroup);
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
    if (bChanged && pFrame != NULL)
        pFrame->RecalcLayout(TRUE);
    // Comes after the layout, so the group normally has its size before one of its tabs is
    // selected.
    if (pToActivate != NULL && pToActivate->GetSafeHwnd() != NULL)
    {
        SelectChildTab(pToActivate);
        pToActivate->BringWindowToTop();
    }
    if (bActivate)
        if (CQVTPTabWnd* pActive = GetActiveGroup())
            pActive->EnsureTabVisible(pActive->GetActiveTab());
}

// Makes the tab follow the given child. Windows without a tab are ignored, and so is every call
// during suspension, so callers need not check the mode or the window first.
void CQVTPMainClientAreaWnd::SelectChildTab(CWnd* pWnd)
{
    if (m_bSuspended || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    if (m_bGroupsEnabled)
    {
        CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pWnd);
        CQVTPTabWnd* pGroup = pChild != NULL ? DYNAMIC_DOWNCAST(CQVTPTabWnd, pChild->m_pRelatedTabGroup) : NULL;
        const int iTab = pGroup != NULL ? pGroup->GetTabFromHwnd(pChild->GetSafeHwnd()) : -1;
        if (iTab < 0)
            return;
        CRect rectGroup;
        pGroup->GetClientRect(rectGroup);
        // A group that has never been laid out has no room to show the tab, so the top-level frame
        // is laid out first.
        if (rectGroup.IsRectEmpty())
            if (CFrameWnd* pTop = DYNAMIC_DOWNCAST(CFrameWnd, GetTopLevelParent()))
                pTop->RecalcLayout(TRUE);
        // The mark passes from one group to the other. The old group repaints its active tab,
        // which would otherwise still look like the tab in use.
        if (CQVTPTabWnd* pOld = GetActiveGroup())
            if (pOld != pGroup)
            {
                pOld->m_bIsActiveInMDITabGroup = FALSE;
                pOld->InvalidateTab(pOld->GetActiveTab());
            }
        pGroup->m_bIsActiveInMDITabGroup = TRUE;
        if (pGroup->GetActiveTab() != iTab)
            pGroup->SetActiveTab(iTab);
        pGroup->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    if (m_bTabsVisible && m_wndTab.GetSafeHwnd() != NULL)
    {
        const int iTab = m_wndTab.GetTabFromHwnd(pWnd->GetSafeHwnd());
        if (iTab >= 0 && iTab != m_wndTab.GetActiveTab())
            m_wndTab.SetActiveTab(iTab);
    }
}

// ---- messages ---------------------------------------------------------------------------------

BOOL CQVTPMainClientAreaWnd::OnEraseBkgnd(CDC* pDC)
{
    // In this mode a visible active child covers the client, and filling the background behind it
    // would only flicker.
    if (m_bGroupsEnabled)
    {
        HWND hActive = (HWND)SendMessage(WM_MDIGETACTIVE);
        if (hActive != NULL && ::IsWindowVisible(hActive))
            return TRUE;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    // The frame is asked first, then the visual manager, and the system paints only when neither
    // has filled the area.
    if (CQVTPMDIFrameWnd* pFrame = MDIFrameOf(this))
        if (pFrame->OnEraseClientArea(pDC, rectClient))
            return TRUE;
    if (CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance())
        if (pManager->OnFillMDIClientArea(pDC, rectClient))
            return TRUE;
    return (BOOL)Default();
}

// Holds off the sunken edge that the MDI client sets by itself. While the active child has no
// system menu, the new extended style is the old one without the edge, whatever was asked for.
void CQVTPMainClientAreaWnd::OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    if (nStyleType == GWL_EXSTYLE && !ActiveChildHasSysMenu())
        lpStyleStruct->styleNew = lpStyleStruct->styleOld & ~WS_EX_CLIENTEDGE;
    CWnd::OnStyleChanging(nStyleType, lpStyleStruct);
}

LRESULT CQVTPMainClientAreaWnd::OnSetMenu(WPARAM wParam, LPARAM lParam)
{
    CQVTPMDIFrameWnd* pFrame = MDIFrameOf(this);
    // When the frame does not take the menu over, the message goes on unchanged and the system
    // puts the menu on the frame window as usual.
    if (pFrame == NULL || !pFrame->OnSetMenu((HMENU)wParam))
        return Default();
    // The menu bar shows the frame menu; the system's window menu handling goes on.
    return DefWindowProc(WM_MDISETMENU, 0, lParam);
}

LRESULT CQVTPMainClientAreaWnd::OnRefreshMenu(WPARAM, LPARAM)
{
    // The system refreshes its menu first. The frame's window menu handle is then looked up anew,
    // as the popup it stood for may have changed.
    const LRESULT lResult = Default();
    CQVTPMDIFrameWnd* pFrame = MDIFrameOf(this);
    if (pFrame != NULL)
        if (CQVTPMenuBar* pMenuBar = pFrame->m_Impl.GetMenuBar())
            pFrame->m_hmenuWindow = pFrame->GetWindowMenuPopup(pMenuBar->GetDefaultMenu());
    return lResult;
}

LRESULT CQVTPMainClientAreaWnd::OnUpdateTabs(WPARAM, LPARAM)
{
    RefreshMDITabs(FALSE);
    return 0;
}

// Takes the tab away before the child's window is destroyed, and does the layout, ribbon buttons
// and new selection afterwards. While the whole frame is closing, everything after the destruction
// is left out except the layout.
LRESULT CQVTPMainClientAreaWnd::OnMDIDestroy(WPARAM wParam, LPARAM)
{
    CQVTPMDIFrameWnd* pFrame = MDIFrameOf(this);
    const BOOL bClosing = pFrame != NULL && pFrame->m_bClosing;
    const BOOL bSwitchRedraw = !bClosing && !s_bNoRedrawSwitching;
    if (bSwitchRedraw)
        SetRedraw(FALSE);
    BOOL bLayout = FALSE;
    HWND hToSelect = NULL;
    CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, CWnd::FromHandlePermanent((HWND)wParam));
    if (pChild != NULL && pChild->m_pRelatedTabGroup != NULL)
    {
        CQVTPTabWnd* pGroup = DYNAMIC_DOWNCAST(CQVTPTabWnd, pChild->m_pRelatedTabGroup);
        pChild->m_pRelatedTabGroup = NULL;
        // Only a group still in use is changed. A pointer to a group that is no longer in the list
        // needs no work.
        if (pGroup != NULL && std::find(m_groups.begin(), m_groups.end(), pGroup) != m_groups.end())
        {
            const int nHeight = pGroup->GetTabsHeight();
            const int iTab = pGroup->GetTabFromHwnd(pChild->GetSafeHwnd());
            // Set before the tab is removed, so that a refresh started by the removal does not add
            // the child again.
            pChild->m_bToBeDestroyed = TRUE;
            if (iTab >= 0)
                pGroup->RemoveTab(iTab, TRUE);
            // Removing a tab changes the space for the documents only if the height of the tab row
            // changes, for instance when it loses a line. Otherwise the frame needs no layout.
            if (pGroup->GetTabsNum() > 0)
                bLayout = nHeight != pGroup->GetTabsHeight();
            else
            {
                // The active group went: the next one (the first after the last) takes over.
                if (m_groups.size() > 1 && pGroup->m_bIsActiveInMDITabGroup)
                {
                    // Looked up before DropTabGroup, while the group still has its place in the
                    // list. With groups A, B and C, closing B leads to C, and closing C leads to
                    // A.
                    auto it = std::find(m_groups.begin(), m_groups.end(), pGroup);
                    CQVTPTabWnd* pNext = (it + 1 != m_groups.end()) ? *(it + 1) : m_groups.front();
                    const int iActive = pNext->GetActiveTab() >= 0 ? pNext->GetActiveTab() : 0;
                    if (CWnd* pWnd = pNext->GetTabWnd(iActive))
                        hToSelect = pWnd->GetSafeHwnd();
                }
                DropTabGroup(pGroup);
            }
        }
    }
    // The strip is checked in every mode, since it keeps its tabs while it is hidden.
    if (m_wndTab.GetSafeHwnd() != NULL)
    {
        const int nHeight = m_wndTab.GetTabsHeight();
        const int iTab = m_wndTab.GetTabFromHwnd((HWND)wParam);
        if (iTab >= 0)
        {
            if (pChild != NULL)
                pChild->m_bToBeDestroyed = TRUE;
            m_wndTab.RemoveTab(iTab, TRUE);
            bLayout = bLayout || nHeight != m_wndTab.GetTabsHeight();
        }
    }
    // This destroys the child, so pChild must not be used below. What follows works with window
    // handles and the frame only.
    const LRESULT lResult = Default();
    if (bLayout && pFrame != NULL)
        pFrame->RecalcLayout(TRUE);
    if (bClosing)
        return lResult;
    // The caption buttons on the ribbon must not outlive the child they act on.
    if (pFrame != NULL)
        pFrame->UpdateRibbonChildButtons();
    // Kept as a handle and tested here, because destroying the child can run code that closes
    // other windows too.
    if (hToSelect != NULL && ::IsWindow(hToSelect))
        SelectChildTab(CWnd::FromHandle(hToSelect));
    if (bSwitchRedraw)
    {
        SetRedraw(TRUE);
        if (pFrame != NULL)
            pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    return lResult;
}

// Follows the order of the tabs instead of the Z order the system would use. Without tabs the
// system's own handling stays in force.
LRESULT CQVTPMainClientAreaWnd::OnMDINext(WPARAM wParam, LPARAM lParam)
{
    if (!AreMDITabs())
        return Default();
    CQVTPTabWnd* pStrip = m_bGroupsEnabled ? GetActiveGroup() : &m_wndTab;
    if (pStrip == NULL || pStrip->GetSafeHwnd() == NULL)
        return 0;
    // A nonzero lParam asks for the previous window. With groups of 3 and 2 tabs, going on from
    // tab 2 of the first group leads to tab 0 of the second, and going back from tab 0 of the
    // first leads to tab 1 of the second.
    int iTab = pStrip->GetActiveTab() + (lParam != 0 ? -1 : 1);
    if (iTab < 0)
    {
        if (m_bGroupsEnabled && !m_groups.empty())
        {
            auto it = std::find(m_groups.begin(), m_groups.end(), pStrip);
            // Going back from the first group wraps to the last one; a strip that is not in the
            // list is treated the same way.
            pStrip = it == m_groups.begin() || it == m_groups.end() ? m_groups.back() : *(it - 1);
        }
        iTab = pStrip->GetTabsNum() - 1;
    }
    else if (iTab >= pStrip->GetTabsNum())
    {
        if (m_bGroupsEnabled && !m_groups.empty())
        {
            auto it = std::find(m_groups.begin(), m_groups.end(), pStrip);
            pStrip = it == m_groups.end() || it + 1 == m_groups.end() ? m_groups.front() : *(it + 1);
        }
        iTab = 0;
    }
    CWnd* pWnd = pStrip->GetTabWnd(iTab);
    // A strip with a single tab wraps round to the window it started from, and then nothing is
    // selected.
    if (pWnd != NULL && pWnd->GetSafeHwnd() != (HWND)wParam)
        SelectChildTab(pWnd);
    return 0;
}

// Runs when the application is idle and compares the focus with what was seen last time, so the
// groups and the strip are marked anew only when the focus enters or leaves the client area. The
// message goes on to the window procedure in any case.
LRESULT CQVTPMainClientAreaWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    if (m_bGroupsEnabled || m_wndTab.GetSafeHwnd() != NULL)
    {
        HWND hFocus = ::GetFocus();
        const BOOL bInside = hFocus != NULL && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
        if (bInside != m_bFocusInside)
        {
            m_bFocusInside = bInside;
            for (CQVTPTabWnd* pGroup : m_groups)
                pGroup->SetGroupMarked(bInside);
            if (m_wndTab.GetSafeHwnd() != NULL)
                m_wndTab.SetGroupMarked(bInside);
        }
    }
    return DefWindowProc(WM_IDLEUPDATECMDUI, wParam, lParam);
}
