// MDI tab groups: making, splitting and dropping groups, moving tabs between them by drag,
// resizing two groups along their border, and the taskbar order of the children.
#include "QVTPMainClientAreaWnd.h"

#include <afxframe.h>

#include <algorithm>

#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPRegisteredMessages.h"

namespace
{
const UINT kCursorMove = 0x4297;
const UINT kCursorNoDrop = 0x4298;
// Both cursors stay NULL until a drag first leaves the tab strip, then keep their handles for all
// later drags.
HCURSOR s_hCursorMove = NULL;
HCURSOR s_hCursorNoDrop = NULL;

// Gives the window's rectangle in the parent's client coordinates, the form SetWindowPos expects
// for a child window.
CRect WindowRectIn(CWnd* pWnd, CWnd* pParent)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    return rect;
}

// The area a group gives its children, in screen coordinates.
CRect WndAreaOnScreen(CQVTPTabWnd* pGroup)
{
    // m_rectWndArea is in the group's client coordinates. The result can be compared directly with
    // m_rectPreview, which is kept in screen coordinates.
    CRect rect = pGroup->m_rectWndArea;
    pGroup->ClientToScreen(rect);
    return rect;
}
} // namespace

// Makes a group ready for tabs, but does not put it into m_groups; SplitGroup does that. Given
// NULL, it takes a spare group if it can, then asks the frame for a new window object, and without
// such a frame makes a plain CQVTPTabWnd. Returns NULL on failure. A group passed in is then
// deleted too, unless it is the member m_wndTab, so the caller must not use its pointer again.
CQVTPTabWnd* CQVTPMainClientAreaWnd::NewTabGroup(CQVTPTabWnd* pTabWnd)
{
    CQVTPTabWnd* pGroup = pTabWnd;
    BOOL bReused = FALSE;
    if (pGroup == NULL && m_settings.m_bReuseGroups && !m_spareGroups.empty() && m_bGroupsEnabled)
    {
        // The spare leaves the list before it is tested, so it can't be handed out twice. One
        // without a window is deleted, since the reuse path below restyles an existing window and
        // creates none.
        CQVTPTabWnd* pSpare = m_spareGroups.back();
        m_spareGroups.pop_back();
        if (pSpare->IsKindOf(RUNTIME_CLASS(CQVTPTabWnd)) && pSpare->GetSafeHwnd() != NULL)
        {
            pGroup = pSpare;
            bReused = TRUE;
        }
        else
            delete pSpare;
    }
    if (pGroup == NULL)
    {
        CQVTPMDIFrameWnd* pFrame = m_hWnd != NULL ? DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, GetParent()) : NULL;
        pGroup = pFrame != NULL ? pFrame->CreateTabGroupWindow() : new CQVTPTabWnd;
        if (pGroup == NULL)
            return NULL;
    }
    if (m_settings.m_bCustomTooltips)
        pGroup->EnableCustomToolTips(TRUE);
    // With groups on, the tab windows are children of the client area itself; otherwise the strip
    // is its sibling under the same parent.
    CWnd* pParent = m_bGroupsEnabled ? this : GetParent();
    const CQVTPBaseTabWnd::Location location =
        m_settings.m_nLocation == 0 ? CQVTPBaseTabWnd::LOCATION_BOTTOM : CQVTPBaseTabWnd::LOCATION_TOP;
    if (bReused)
    {
        // A reused group already has its window, so the settings that Create would have taken are
        // applied one by one.
        if (pGroup->GetParent() != pParent)
            pGroup->SetParent(pParent);
        pGroup->ModifyTabStyle(m_settings.m_nTabStyle);
        pGroup->SetLocation(location);
        pGroup->EnableActiveTabCloseButton(m_settings.m_bStripCloseButton);
    }
    else if (!pGroup->Create(m_settings.m_nTabStyle, CRect(0, 0, 0, 0), pParent, (UINT)-1, location,
                             m_settings.m_bStripCloseButton))
    {
        // m_wndTab is a member object and not from the heap, so it must not be deleted.
        if (pGroup != &m_wndTab)
            delete pGroup;
        return NULL;
    }
    ApplyTabSettings(pGroup);
    if (!m_bTabsVisible)
        pGroup->ShowWindow(SW_HIDE);

    CImageList* pImages = &m_images;
    if (m_bGroupsEnabled)
    {
        // A reference into the map: a new key starts as NULL, and assigning to pEntry stores the
        // list in the map. A list already held for this address is emptied and used again.
        CImageList*& pEntry = m_groupImages[pGroup];
        if (pEntry != NULL)
            pEntry->DeleteImageList();
        else
            pEntry = new CImageList;
        pImages = pEntry;
        // The icon map is cleared together with the list, so no entry made for the earlier
        // pictures outlasts them.
        m_groupIconMaps[pGroup].clear();
    }
    // A group's own list has no handle at this point and is created here. The shared m_images is
    // created on the first call and left alone afterwards.
    if (pImages->GetSafeHandle() == NULL)
        pImages->Create(qvtpGlobalData.SmallIconWidth, qvtpGlobalData.SmallIconHeight, ILC_COLOR32 | ILC_MASK, 0, 1);
    return pGroup;
}

// Cuts rectScreen off the right or bottom of pGroup and gives it to a new, still empty group
// placed right after it in m_groups. With pGroup at 0 to 600 and a rectangle 300 wide, the old
// group ends at 300 and the new one takes 300 to 600. Returns NULL, with the layout untouched, if
// pGroup is not in the list or no group can be made.
CQVTPTabWnd* CQVTPMainClientAreaWnd::SplitGroup(CQVTPTabWnd* pGroup, const CRect& rectScreen, BOOL bVertical)
{
    auto it = std::find(m_groups.begin(), m_groups.end(), pGroup);
    if (it == m_groups.end())
        return NULL;
    CQVTPTabWnd* pNew = NewTabGroup(NULL);
    if (pNew == NULL)
        return NULL;
    // 1 stands for groups side by side, 2 for groups one above the other. The same value goes to
    // the resize mode and to m_nArrangement.
    const int nSide = bVertical ? 1 : 2;
    pGroup->SetResizeMode(nSide);
    // insert can move the vector's storage, so the old iterator is replaced by the returned one.
    // The new group needs a border for resizing if another group follows it.
    it = m_groups.insert(it + 1, pNew);
    if (it + 1 != m_groups.end())
        pNew->SetResizeMode(nSide);
    m_nArrangement = nSide;

    CRect rectNew = rectScreen;
    ScreenToClient(rectNew);
    CRect rectOld = WindowRectIn(pGroup, this);
    if (bVertical)
    {
        // Across the split the new group copies the old one's edges, so the caller's rectangle
        // decides just the size along the split.
        rectNew.top = rectOld.top;
        rectNew.bottom = rectOld.bottom;
        rectOld.right -= rectNew.Width();
    }
    else
    {
        rectNew.left = rectOld.left;
        rectNew.right = rectOld.right;
        rectOld.bottom -= rectNew.Height();
    }
    pGroup->SetWindowPos(NULL, 0, 0, rectOld.Width(), rectOld.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pNew->SetWindowPos(NULL, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    // The new group has no children to place yet; MoveChildToGroup places them once a tab has been
    // added.
    PlaceGroupChildren(pGroup);
    pNew->SetGroupMarked(m_bFocusInside);
    return pNew;
}

// Moves one child's tab to the end of pTarget; an iTab of -1 means the active tab of pSource.
// Arguments that do not lead to a CQVTPMDIChildWnd give FALSE before anything has changed. A
// source left without tabs is dropped, so callers should not count on pSource still being in
// m_groups afterwards.
BOOL CQVTPMainClientAreaWnd::MoveChildToGroup(CQVTPTabWnd* pSource, CQVTPTabWnd* pTarget, int iTab)
{
    if (pSource == NULL || pTarget == NULL)
        return FALSE;
    if (iTab == -1)
        iTab = pSource->GetActiveTab();
    if (iTab < 0 || iTab >= pSource->GetTabsNum())
        return FALSE;
    CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pSource->GetTabWnd(iTab));
    if (pChild == NULL)
        return FALSE;
    // Colour and label are read before RemoveTab, because afterwards iTab no longer means this
    // child.
    const COLORREF clrBack = pSource->GetTabBkColor(iTab);
    const CString strLabel = pChild->GetTabLabelText();
    pSource->RemoveTab(iTab, TRUE);
    // NextTaskbarChild finds a child's group through this pointer, so it has to change along with
    // the tab.
    pChild->m_pRelatedTabGroup = pTarget;
    pTarget->AddTab(pChild, strLabel, -1, TRUE);
    // The tab was added last, so with three tabs now in the target its index is 2.
    pTarget->SetTabBkColor(pTarget->GetTabsNum() - 1, clrBack);
    if (pSource->GetTabsNum() > 0)
        PlaceGroupChildren(pSource);
    else
    {
        // Dropping the source gives its area to a neighbour, which may be pTarget, hence the new
        // layout of the target before its children are placed.
        DropTabGroup(pSource);
        RefreshTabGroups(TRUE);
        pTarget->RecalcLayout();
    }
    PlaceGroupChildren(pTarget);
    SelectChildTab(pChild);
    // The source may already be hidden and out of m_groups when the frame gets its handle.
    if (CWnd* pFrame = GetParent())
        pFrame->SendMessage(QVTM_ON_MOVETOTABGROUP, (WPARAM)pSource->GetSafeHwnd(), (LPARAM)pTarget->GetSafeHwnd());
    return TRUE;
}

// Takes a group out of the row and lets a neighbour fill its place: the one before it, or the next
// one if it was first. Of A, B and C, dropping B enlarges A, and dropping A enlarges B. The tabs
// are not moved anywhere, so the group should be empty by now. A group not in the list is ignored.
void CQVTPMainClientAreaWnd::DropTabGroup(CQVTPTabWnd* pGroup)
{
    auto it = std::find(m_groups.begin(), m_groups.end(), pGroup);
    if (it == m_groups.end())
        return;
    // The neighbour is looked up before erase, which invalidates the iterator.
    CQVTPTabWnd* pNeighbour = NULL;
    if (m_groups.size() > 1)
        pNeighbour = it == m_groups.begin() ? *(it + 1) : *(it - 1);
    const CRect rectGone = WindowRectIn(pGroup, this);
    m_groups.erase(it);
    pGroup->ShowWindow(SW_HIDE);
    // The last group has no border with a following one, so its resize mode is turned off.
    if (!m_groups.empty())
        m_groups.back()->SetResizeMode(0);
    // With one group or none there is no direction left, and the next split may choose either.
    if (m_groups.size() <= 1)
        m_nArrangement = 0;
    if (pNeighbour != NULL)
    {
        CRect rectUnion;
        // The two areas adjoin, so their union is the space of both: 0 to 300 and 300 to 600
        // become 0 to 600.
        rectUnion.UnionRect(rectGone, WindowRectIn(pNeighbour, this));
        pNeighbour->SetWindowPos(NULL, rectUnion.left, rectUnion.top, rectUnion.Width(), rectUnion.Height(),
                                 SWP_NOZORDER);
        PlaceGroupChildren(pNeighbour);
    }
    ForgetGroupImages(pGroup);
    pGroup->ResetImageList();
    // The object is kept as a spare and not deleted here, since MoveChildToGroup still uses
    // pSource after this call. NewTabGroup may take it up again.
    m_spareGroups.push_back(pGroup);
    ReleaseSpareGroupsLater();
}

// The map owns the image lists made in NewTabGroup, so the list is deleted before its entry goes.
// Does nothing for a group without entries.
void CQVTPMainClientAreaWnd::ForgetGroupImages(CQVTPTabWnd* pGroup)
{
    auto itImages = m_groupImages.find(pGroup);
    if (itImages != m_groupImages.end())
    {
        delete itImages->second;
        m_groupImages.erase(itImages);
    }
    m_groupIconMaps.erase(pGroup);
}

// PtInRect leaves out the right and bottom edges, so a point on a shared border belongs to one
// group: with 0 to 300 and 300 to 600, x = 300 is in the second. NULL means no group is under the
// point.
CQVTPTabWnd* CQVTPMainClientAreaWnd::FindGroupAt(CPoint ptScreen) const
{
    for (CQVTPTabWnd* pGroup : m_groups)
    {
        CRect rect;
        pGroup->GetWindowRect(rect);
        if (rect.PtInRect(ptScreen))
            return pGroup;
    }
    return NULL;
}

// Returns NULL both for the last group and for one that is not in the list. Resizing relies on
// this, as the last group has no border to drag.
CQVTPTabWnd* CQVTPMainClientAreaWnd::NextGroupOf(CQVTPTabWnd* pGroup) const
{
    auto it = std::find(m_groups.begin(), m_groups.end(), pGroup);
    return it == m_groups.end() || it + 1 == m_groups.end() ? NULL : *(it + 1);
}

// Goes by the flag kept in the groups, while GroupOfActiveChild asks the MDI client window, so the
// two need not agree at every moment.
CQVTPTabWnd* CQVTPMainClientAreaWnd::GetActiveGroup() const
{
    for (CQVTPTabWnd* pGroup : m_groups)
        if (pGroup->m_bIsActiveInMDITabGroup)
            return pGroup;
    return NULL;
}

// Asks the MDI client for its active child and finds the group holding its tab. Returns NULL if
// there is no window, no active child, or the child is in no group.
CQVTPTabWnd* CQVTPMainClientAreaWnd::GroupOfActiveChild() const
{
    HWND hActive = m_hWnd != NULL ? (HWND)::SendMessage(m_hWnd, WM_MDIGETACTIVE, 0, 0) : NULL;
    if (hActive == NULL)
        return NULL;
    for (CQVTPTabWnd* pGroup : m_groups)
        if (pGroup->GetTabFromHwnd(hActive) >= 0)
            return pGroup;
    return NULL;
}

// Builds the bit mask of commands open to the active child's group. Take two groups side by side,
// the active child in the first with three tabs: 0x01 for another split in that direction and 0x08
// for a group after it, so 0x09. Zero means no group holds the active child, or nothing applies.
DWORD CQVTPMainClientAreaWnd::AllowedGroupCommands() const
{
    CQVTPTabWnd* pGroup = GroupOfActiveChild();
    if (pGroup == NULL)
        return 0;
    DWORD dwCommands = 0;
    const BOOL bSeveralTabs = pGroup->GetTabsNum() >= 2;
    const BOOL bOneGroup = m_groups.size() == 1;
    // A single group may be split either way. Several groups keep to their arrangement, so that
    // they stay in one row or one column.
    if (bSeveralTabs && (bOneGroup || m_nArrangement == 1))
        dwCommands |= 0x01;
    if (bSeveralTabs && (bOneGroup || m_nArrangement != 1))
        dwCommands |= 0x02;
    // front and back are valid here, because pGroup was found in m_groups.
    if (pGroup != m_groups.front())
        dwCommands |= 0x04;
    if (pGroup != m_groups.back())
        dwCommands |= 0x08;
    CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pGroup->GetActiveWnd());
    CQVTPMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, GetParent());
    if (pChild != NULL && pChild->GetTabbedPane() != NULL &&
        (pFrame == NULL || !pFrame->m_Impl.m_FullScreenMgr.IsFullScreen()))
        dwCommands |= 0x10;
    return dwCommands;
}

BOOL CQVTPMainClientAreaWnd::IsTabGroup(CWnd* pWnd) const
{
    return m_bGroupsEnabled && std::find(m_groups.begin(), m_groups.end(), pWnd) != m_groups.end();
}

// Closes the children of one group, from its last tab to its first, or all children of the client
// area when pGroup is NULL.
void CQVTPMainClientAreaWnd::CloseChildren(CQVTPTabWnd* pGroup)
{
    // The handles are gathered first, because closing a child changes the tabs and the window list
    // being walked.
    std::vector<HWND> children;
    if (pGroup != NULL)
    {
        for (int i = pGroup->GetTabsNum() - 1; i >= 0; i--)
            if (CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pGroup->GetTabWnd(i)))
                children.push_back(pChild->GetSafeHwnd());
    }
    else if (m_hWnd != NULL)
    {
        // Tab groups are children of this window as well; the class test leaves them out.
        for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            if (DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, CWnd::FromHandlePermanent(h)) != NULL)
                children.push_back(h);
    }
    for (HWND h : children)
        if (::IsWindow(h))
            ::SendMessage(h, WM_CLOSE, 0, 0);
}

// The frame is drawn on the screen by inversion, so drawing the same rectangle again removes it.
// Callers must therefore pass as lpRectOld exactly what was drawn last, which is why m_rectPreview
// is kept. NULL for lpRectNew just erases.
void CQVTPMainClientAreaWnd::DrawGroupPreview(LPCRECT lpRectNew, LPCRECT lpRectOld)
{
    CWindowDC dc(CWnd::GetDesktopWindow());
    const CSize size(4, 4);
    CRect rectEmpty(0, 0, 0, 0);
    dc.DrawDragRect(lpRectNew != NULL ? lpRectNew : &rectEmpty, size, lpRectOld, size);
}

// Finds the nearest child after pChild that has a proxy window, first in its own group and then in
// the groups that follow. NULL means there is none, and the taskbar then puts the tab at the end.
CQVTPMDIChildWnd* CQVTPMainClientAreaWnd::NextTaskbarChild(CQVTPMDIChildWnd* pChild) const
{
    auto itGroup = std::find(m_groups.begin(), m_groups.end(), DYNAMIC_DOWNCAST(CQVTPTabWnd, pChild->m_pRelatedTabGroup));
    if (itGroup == m_groups.end())
        return NULL;
    // Starts behind pChild in its own group, say at 2 if its tab is 1; iStart becomes 0 for the
    // later groups.
    int iStart = (*itGroup)->GetTabFromHwnd(pChild->GetSafeHwnd()) + 1;
    for (; itGroup != m_groups.end(); ++itGroup, iStart = 0)
        for (int i = iStart; i < (*itGroup)->GetTabsNum(); i++)
        {
            CQVTPMDIChildWnd* pNext = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, (*itGroup)->GetTabWnd(i));
            if (pNext != NULL && pNext->GetTaskbarProxyHwnd() != NULL)
                return pNext;
        }
    return NULL;
}

// ---- dragging a tab to another group or into a new one ---------------------------------------

LRESULT CQVTPMainClientAreaWnd::OnTabGroupMouseMove(WPARAM, LPARAM lParam)
{
    // The group being dragged from holds the mouse capture. The only tab of the only group has
    // nowhere to go.
    CQVTPTabWnd* pDragging = DYNAMIC_DOWNCAST(CQVTPTabWnd, CWnd::GetCapture());
    if (pDragging == NULL || (m_groups.size() == 1 && pDragging->GetTabsNum() == 1))
        return 0;
    // The words are read as signed, since a point left of or above the dragging group is negative:
    // 0xFFF6 is -10.
    CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
    if (pDragging->IsPtInTabArea(pt))
    {
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        DrawGroupPreview(NULL, m_rectPreview);
        m_rectPreview.SetRectEmpty();
        return 0;
    }
    // From here on pt is in screen coordinates, like the rectangles it is tested against.
    pDragging->ClientToScreen(&pt);
    if (s_hCursorMove == NULL)
    {
        CQVTPLocalResource localRes;
        s_hCursorMove = AfxGetApp() != NULL ? AfxGetApp()->LoadCursor(kCursorMove) : NULL;
        s_hCursorNoDrop = AfxGetApp() != NULL ? AfxGetApp()->LoadCursor(kCursorNoDrop) : NULL;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (!rectClient.PtInRect(pt))
    {
        ::SetCursor(s_hCursorNoDrop);
        DrawGroupPreview(NULL, m_rectPreview);
        m_rectPreview.SetRectEmpty();
        return 1;
    }
    ::SetCursor(s_hCursorMove);
    CQVTPTabWnd* pTarget = FindGroupAt(pt);
    if (pTarget == NULL)
    {
        DrawGroupPreview(NULL, m_rectPreview);
        m_rectPreview.SetRectEmpty();
        return 0;
    }
    CRect rectTarget;
    pTarget->GetWindowRect(rectTarget);
    BOOL bVertical;
    // An existing arrangement fixes the direction. With a single group the nearer edge decides: 40
    // pixels from the right and 200 from the bottom gives a vertical split.
    if (m_nArrangement == 1)
        bVertical = TRUE;
    else if (m_nArrangement == 2)
        bVertical = FALSE;
    else
        bVertical = rectTarget.right - pt.x < rectTarget.bottom - pt.y;
    // The zone is the strip along the far edge that the mouse must be in; the proposal is the half
    // the new group would get. For a target from 0 to 600 and a zone of 20, they are 580 to 600
    // and 300 to 600.
    CRect rectZone = rectTarget, rectProposed = rectTarget;
    if (bVertical)
    {
        rectZone.left = rectZone.right - m_nInsertZone;
        rectProposed.left = rectProposed.right - rectTarget.Width() / 2;
    }
    else
    {
        rectZone.top = rectZone.bottom - m_nInsertZone;
        rectProposed.top = rectProposed.bottom - rectTarget.Height() / 2;
    }
    CRect rectNew;
    if (rectZone.PtInRect(pt))
    {
        // A group of one tab is not split by its own tab.
        if (!(pTarget == pDragging && pTarget->GetTabsNum() == 1))
            rectNew = rectProposed;
    }
    else if (pTarget != pDragging)
    {
        // Over another group's tab strip the preview is its whole child area. OnMoveTabComplete
        // recognises this exact rectangle as a move without a split, so both must use
        // WndAreaOnScreen.
        CPoint ptTarget = pt;
        pTarget->ScreenToClient(&ptTarget);
        if (pTarget->IsPtInTabArea(ptTarget))
            rectNew = WndAreaOnScreen(pTarget);
    }
    // An empty rectNew erases the last frame and leaves no preview. The direction is stored for
    // the release of the button.
    DrawGroupPreview(rectNew, m_rectPreview);
    m_rectPreview = rectNew;
    m_bPreviewVertical = bVertical;
    return 1;
}

LRESULT CQVTPMainClientAreaWnd::OnMoveTabComplete(WPARAM wParam, LPARAM lParam)
{
    // The preview carries the decision made during the drag, so it is copied before the frame is
    // erased and the member cleared.
    const CRect rectPreview = m_rectPreview;
    DrawGroupPreview(NULL, m_rectPreview);
    m_rectPreview.SetRectEmpty();
    CQVTPTabWnd* pSource = DYNAMIC_DOWNCAST(CQVTPTabWnd, CWnd::FromHandlePermanent((HWND)wParam));
    if (pSource == NULL)
        return 0;
    CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
    pSource->ClientToScreen(&pt);
    CQVTPTabWnd* pTarget = FindGroupAt(pt);
    if (pTarget == NULL)
        return 0;
    BOOL bProceed = TRUE;
    const DWORD dwAllowed = AllowedGroupCommands();
    // The frame's menu is offered when no preview shows a destination. If the frame returns TRUE,
    // the empty preview ends the method below; on FALSE the tab goes to the group under the mouse.
    if (rectPreview.IsRectEmpty() && dwAllowed != 0)
        if (CQVTPMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, GetParent()))
        {
            CPoint ptCursor;
            ::GetCursorPos(&ptCursor);
            bProceed = pFrame->OnShowMDITabContextMenu(ptCursor, dwAllowed, TRUE);
        }
    const CRect rectTargetArea = WndAreaOnScreen(pTarget);
    if (bProceed)
    {
        if (rectPreview.IsRectEmpty())
            return 0;
        // A preview other than the target's child area stands for a new group. The split comes
        // before the move, so if it fails the tab is still where it was.
        if (rectPreview != rectTargetArea)
        {
            pTarget = SplitGroup(pTarget, rectPreview, m_bPreviewVertical);
            if (pTarget == NULL)
                return 0;
        }
    }
    else if (pTarget == pSource)
    {
        if (pSource->GetTabsNum() < 2)
            return 0;
        // No menu and no preview: the group is split in halves.
        CRect rectHalf;
        pSource->GetWindowRect(rectHalf);
        // Side by side, unless the groups already lie one above the other.
        const BOOL bVertical = m_nArrangement != 2;
        if (bVertical)
            rectHalf.left = rectHalf.right - rectHalf.Width() / 2;
        else
            rectHalf.top = rectHalf.bottom - rectHalf.Height() / 2;
        pTarget = SplitGroup(pSource, rectHalf, bVertical);
        if (pTarget == NULL)
            return 0;
    }
    // The dragged tab is taken to be the source's active one, hence -1.
    MoveChildToGroup(pSource, pTarget, -1);
    return 0;
}

LRESULT CQVTPMainClientAreaWnd::OnCancelTabMove(WPARAM, LPARAM)
{
    // Nothing is moved before the button is released, so erasing the preview is enough to cancel.
    DrawGroupPreview(NULL, m_rectPreview);
    m_rectPreview.SetRectEmpty();
    return 0;
}

// ---- resizing two groups along their border -----------------------------------------------------

LRESULT CQVTPMainClientAreaWnd::OnGetDragBounds(WPARAM wParam, LPARAM lParam)
{
    // wParam is the group in front of the border, and lParam points to the RECT that receives the
    // screen area in which the border may move.
    CQVTPTabWnd* pGroup = reinterpret_cast<CQVTPTabWnd*>(wParam);
    if (!m_bGroupsEnabled || m_groups.empty() || pGroup == NULL || lParam == 0)
        return 0;
    CQVTPTabWnd* pNext = NextGroupOf(pGroup);
    if (pNext == NULL)
        return 0;
    CRect rectFirst, rectNext, rectBounds;
    pGroup->GetWindowRect(rectFirst);
    pNext->GetWindowRect(rectNext);
    rectBounds.UnionRect(rectFirst, rectNext);
    // Both ends are drawn in by the minimum size, so neither group can become smaller: from 0 to
    // 600 with a minimum of 50, the border stays between 50 and 550.
    if (m_nArrangement == 1)
        rectBounds.DeflateRect(m_nMinGroupSize, 0);
    else
        rectBounds.DeflateRect(0, m_nMinGroupSize);
    *reinterpret_cast<LPRECT>(lParam) = rectBounds;
    return 1;
}

LRESULT CQVTPMainClientAreaWnd::OnDragComplete(WPARAM wParam, LPARAM lParam)
{
    CQVTPTabWnd* pGroup = reinterpret_cast<CQVTPTabWnd*>(wParam);
    CQVTPTabWnd* pNext = pGroup != NULL ? NextGroupOf(pGroup) : NULL;
    if (pNext == NULL || lParam == 0)
        return 0;
    // Stays set until both groups have their new size, as in between they can overlap or leave a
    // gap.
    m_bGroupLayoutSuspended = TRUE;
    CRect rectNew = *reinterpret_cast<LPCRECT>(lParam);
    // The first group keeps its position and takes just the new size, which is the same in screen
    // and client coordinates.
    pGroup->SetWindowPos(NULL, 0, 0, rectNew.Width(), rectNew.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ScreenToClient(rectNew);
    CRect rectNext = WindowRectIn(pNext, this);
    // The next group keeps its far edge and starts where the first one ends: if that now ends at
    // 350, 300 to 600 becomes 350 to 600.
    if (m_nArrangement == 1)
        rectNext.left = rectNew.right;
    else
        rectNext.top = rectNew.bottom;
    pNext->SetWindowPos(NULL, rectNext.left, rectNext.top, rectNext.Width(), rectNext.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
    for (CQVTPTabWnd* p : {pGroup, pNext})
    {
        PlaceGroupChildren(p);
        p->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    m_bGroupLayoutSuspended = FALSE;
    return 1;
}

// ---- taskbar order -------------------------------------------------------------------------------

LRESULT CQVTPMainClientAreaWnd::OnChangeActiveTab(WPARAM wParam, LPARAM lParam)
{
    // wParam is the index of the newly active tab and lParam its tab window.
    CQVTPBaseTabWnd* pTabWnd = reinterpret_cast<CQVTPBaseTabWnd*>(lParam);
    if (!qvtpGlobalData.IsWin7Plus || !m_bGroupsEnabled || pTabWnd == NULL)
        return 0;
    CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pTabWnd->GetTabWnd((int)wParam));
    if (pChild == NULL || pChild->GetTaskbarProxyHwnd() == NULL)
        return 0;
    // The taskbar tab is put in front of the next child with a proxy window, so the thumbnails
    // follow the order of groups and tabs.
    pChild->SetTaskbarTabOrder(NextTaskbarChild(pChild));
    return 1;
}
