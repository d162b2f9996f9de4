// The tasks pane's navigation toolbar: Back, Forward, Home, the pages menu and Close.
#include "QVTPTasksPane.h"

#include "QVTPCaptionButton.h"
#include "QVTPContextMenuManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPTabbedControlBar.h"

#include <algorithm>
#include <cmath>

// Gives the tasks pane its navigation in three places: a toolbar of its own, the caption of the
// docked pane and the caption of the floating mini frame. Back, Forward and page picks from each
// end in the same pane methods, which work on the history in m_arrHistory and the current position
// in it, m_iActivePagePrev. Drop-down menus are built when asked for, and a pick from the popup
// bar comes back as an item position in CQVTPPopupMenuBar::lastCommandIndex, which must be reset
// to -1 so that it isn't used twice. The command UI part carries the enabled state and text of
// commands over to the tasks in the groups.
IMPLEMENT_SERIAL(CQVTPTasksPaneNavigateButton, CQVTPToolbarButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CQVTPTasksPaneHistoryButton, CQVTPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CQVTPTasksPaneMenuButton, CQVTPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNAMIC(CQVTPTasksPaneToolBar, CQVTPToolBar)

namespace
{
const UINT kToolbarID = 1;
// This value contains kGripperBit, which CreateNavigationToolBar clears again once the window
// exists.
const DWORD kToolbarStyle = 0x50402838;
const DWORD kGripperBit = 0x00400000;
const UINT kBitmap12 = 17019;
const UINT kBitmap16 = 17052;
// Home and Close have string ids of their own, while Back and Forward use their command ids as
// string ids.
const UINT kIdsHome = 17022;
const UINT kIdsClose = 17023;

// The pages menu for the system's menu, which tells items apart by command only: item i
// carries i + 1.
HMENU NumberedPagesMenu(const CQVTPTasksPane& pane)
{
    // Numbering starts at 1 because ShowOtherPanesMenu reads a menu result of 0 as "nothing
    // picked". The caller has to destroy the menu.
    HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < pane.GetPageCount(); i++)
        ::AppendMenu(hMenu, MF_STRING | (i == pane.GetActivePage() ? MF_CHECKED : 0), (UINT_PTR)(i + 1),
                     pane.GetPageName(i));
    return hMenu;
}
} // namespace

// ---- buttons ------------------------------------------------------------------------------------

HMENU CQVTPTasksPaneHistoryButton::CreateMenu() const
{
    // The same class serves Back and Forward; the command id alone decides which half of the
    // history is listed.
    return m_pPane != NULL ? m_pPane->BuildHistoryMenu(m_nID == CQVTPTasksPane::CmdBack) : NULL;
}

// The button has no command id and no image. Its text is only a start value:
// UpdateNavigationButtons replaces it with the active page's name.
CQVTPTasksPaneMenuButton::CQVTPTasksPaneMenuButton(CQVTPTasksPane* pPane)
    : CQVTPToolbarMenuButton(0, NULL, -1, _T("Tasks Pane")), m_pPane(pPane)
{
    m_bText = TRUE;
    m_bImage = FALSE;
}

HMENU CQVTPTasksPaneMenuButton::CreateMenu() const
{
    return m_pPane != NULL ? m_pPane->BuildPagesMenu() : NULL;
}

// ---- the toolbar --------------------------------------------------------------------------------

void CQVTPTasksPaneToolBar::AdjustLayout()
{
    // The base class goes first, so that the pane recalculates its layout with the bar already
    // adjusted.
    CQVTPToolBar::AdjustLayout();
    if (CQVTPTasksPane* pPane = DYNAMIC_DOWNCAST(CQVTPTasksPane, GetParent()))
        pPane->RecalcLayout(TRUE);
}

// Lets the base class place the buttons, then stretches the pages button and moves Close behind
// it. The base pass has to come first, as the left edge, height and Close width used here are its
// results.
void CQVTPTasksPaneToolBar::ArrangeButtons()
{
    CQVTPToolBar::ArrangeButtons();
    if (GetSafeHwnd() == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    CQVTPTasksPaneMenuButton* pMenu = NULL;
    CQVTPToolbarButton* pClose = NULL;
    for (int i = 0; i < GetCount(); i++)
    {
        CQVTPToolbarButton* pButton = GetButton(i);
        if (pMenu == NULL)
            pMenu = DYNAMIC_DOWNCAST(CQVTPTasksPaneMenuButton, pButton);
        if (pButton->m_nID == CQVTPTasksPane::CmdClose)
            pClose = pButton;
    }
    if (pMenu == NULL)
        return;
    // The pages button takes the room up to the Close button (at least three heights).
    CRect rectMenu = pMenu->Rect();
    const int nCloseWidth = pClose != NULL ? pClose->Rect().Width() : 0;
    // With a client right edge of 200, a Close width of 20 and a pages button at left 70 and 20
    // high, the right edge is max(179, 130) = 179. With a client right edge of 120 it is max(99,
    // 130) = 130, so Close then starts beyond the client area instead of covering the page name.
    rectMenu.right = std::max((int)(rectClient.right - 1 - nCloseWidth), (int)(rectMenu.left + 3 * rectMenu.Height()));
    pMenu->SetRect(rectMenu);
    if (pClose != NULL)
    {
        CRect rectClose = pClose->Rect();
        // Close moves sideways only, to start exactly where the pages button ends.
        rectClose.OffsetRect(rectMenu.right - rectClose.left, 0);
        pClose->SetRect(rectClose);
    }
}

BOOL CQVTPTasksPaneToolBar::GetButtonTooltipText(const CQVTPToolbarButton* pButton, CString& strText) const
{
    if (pButton == NULL)
        return FALSE;
    // The pages button's text is the active page's name, so its tip has to come from elsewhere:
    // the string resource, or the fixed text if that can't be loaded.
    if (pButton->IsKindOf(RUNTIME_CLASS(CQVTPTasksPaneMenuButton)))
    {
        if (!strText.LoadString(CQVTPTasksPane::CmdOtherPanes))
            strText = _T("Other Task Panes");
        return TRUE;
    }
    if (pButton->IsKindOf(RUNTIME_CLASS(CQVTPTasksPaneNavigateButton)) ||
        pButton->IsKindOf(RUNTIME_CLASS(CQVTPTasksPaneHistoryButton)))
    {
        strText = pButton->m_strText;
        return TRUE;
    }
    return CQVTPToolBar::GetButtonTooltipText(pButton, strText);
}

// ---- the pane's side ----------------------------------------------------------------------------

BOOL CQVTPTasksPane::NeedsNavigationToolBar() const
{
    // Inside a tabbed bar the toolbar is needed whatever the frame around it.
    if (GetParentTabbedBar() != NULL)
        return TRUE;
    // The task-pane mini frame has Back and Forward on its own caption.
    CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    // The class is looked up by its name at run time. If it isn't registered, a mini frame of
    // whatever kind counts as one without navigation; with no mini frame at all the answer is
    // FALSE.
    CRuntimeClass* pTaskFrame = CRuntimeClass::FromName("CQVTPTaskPaneMiniFrameWnd");
    return pMiniFrame != NULL && (pTaskFrame == NULL || !pMiniFrame->IsKindOf(pTaskFrame));
}

BOOL CQVTPTasksPane::IsNavigationToolBarShown() const
{
    // Forcing the toolbar doesn't override the first two conditions: in toolbox mode, or with
    // fewer than two pages, it stays hidden.
    return !IsToolBoxMode() && GetPageCount() > 1 && (m_bNavToolbarForced || NeedsNavigationToolBar());
}

void CQVTPTasksPane::SetNavigationToolBarForced(BOOL bForced)
{
    // The flag must be set before both calls, since UpdateCaption picks the caption text by it:
    // the pane's caption when forced, otherwise possibly the page's name.
    m_bNavToolbarForced = bForced;
    UpdateCaption();
    RecalcLayout(TRUE);
}

void CQVTPTasksPane::EnableHistoryMenus(BOOL bEnable)
{
    m_bHistoryMenus = bEnable;
    if (GetSafeHwnd() != NULL)
    {
        // Back and Forward are objects of a different class with history menus, so the buttons are
        // built anew. Before the window exists the flag is enough, because OnCreatePane builds the
        // toolbar later.
        CreateNavigationToolBar();
        RecalcLayout(TRUE);
    }
}

void CQVTPTasksPane::SetNavigationBitmap(UINT uiBmpResID, CSize sizeImage, CSize sizeButton)
{
    // An id of 0 returns to the built-in bitmaps and leaves both sizes unused. A button width of 0
    // or less means the image size plus 4 each way.
    m_uiToolbarBmpID = uiBmpResID;
    m_sizeToolbarImage = sizeImage;
    m_sizeToolbarButton = sizeButton;
    if (GetSafeHwnd() != NULL)
    {
        CreateNavigationToolBar();
        RecalcLayout(TRUE);
    }
}

// Creates the toolbar window on the first call and refills it on later ones, so it also serves to
// apply changed settings. FALSE means that the window could not be created; a bitmap or string
// that fails to load doesn't change the result.
BOOL CQVTPTasksPane::CreateNavigationToolBar()
{
    if (m_wndToolBar.GetSafeHwnd() == NULL)
    {
        if (!m_wndToolBar.CreateToolBar(this, kToolbarStyle, kToolbarID))
            return FALSE;
        m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~kGripperBit);
        m_wndToolBar.SetOwner(this);
    }

    // The larger bitmap needs high colour images switched on, at least 16 bits per pixel and no
    // high contrast scheme. Buttons are 4 larger than their image: 20 for 16, 16 for 12.
    const BOOL b16 = qvtpGlobalData.UseHighColorImages && qvtpGlobalData.BitsPerPixel >= 16 &&
                     !qvtpGlobalData.IsBlackHighContrast && !qvtpGlobalData.IsWhiteHighContrast;
    CSize sizeImage = b16 ? CSize(16, 16) : CSize(12, 12);
    CSize sizeButton = sizeImage + CSize(4, 4);
    UINT uiBitmap = b16 ? kBitmap16 : kBitmap12;
    if (m_uiToolbarBmpID != 0)
    {
        sizeImage = m_sizeToolbarImage;
        sizeButton = m_sizeToolbarButton.cx > 0 ? m_sizeToolbarButton : sizeImage + CSize(4, 4);
        uiBitmap = m_uiToolbarBmpID;
    }
    const double dScale = qvtpGlobalData.GetImageScaleFactor();
    // Custom sizes are scaled as well, so callers give them unscaled. At 1.5 a 12 image becomes 18
    // and its 16 button 24; at 1.25 a 16 image becomes 20 and its 20 button 25.
    if (dScale != 1.0)
    {
        sizeImage = CSize((int)std::lround(sizeImage.cx * dScale), (int)std::lround(sizeImage.cy * dScale));
        sizeButton = CSize((int)std::lround(sizeButton.cx * dScale), (int)std::lround(sizeButton.cy * dScale));
    }
    m_wndToolBar.SetLockedSizes(sizeButton, sizeImage, TRUE);
    // The buttons below refer to images 0 to 3 by position, so a custom bitmap must hold Back,
    // Forward, Home and Close in that order, with magenta as the transparent colour.
    CQVTPToolBarImages* pImages = m_wndToolBar.GetImages();
    pImages->ResetStrip();
    pImages->SetImageSize(sizeImage);
    pImages->SetTransparentColor(RGB(255, 0, 255));
    pImages->Load(uiBitmap);

    CString strBack, strForward, strHome, strClose;
    if (!strBack.LoadString(CmdBack))
        strBack = _T("Back");
    if (!strForward.LoadString(CmdForward))
        strForward = _T("Forward");
    if (!strHome.LoadString(kIdsHome))
        strHome = _T("Home");
    if (!strClose.LoadString(kIdsClose))
        strClose = _T("Close");
    // Without this a second call would add another set of buttons behind the first.
    m_wndToolBar.RemoveAllButtons();

    if (m_bHistoryMenus)
    {
        m_wndToolBar.InsertButton(new CQVTPTasksPaneHistoryButton(CmdBack, 0, strBack, this));
        m_wndToolBar.InsertButton(new CQVTPTasksPaneHistoryButton(CmdForward, 1, strForward, this));
    }
    else
    {
        m_wndToolBar.InsertButton(new CQVTPTasksPaneNavigateButton(CmdBack, 0, strBack));
        m_wndToolBar.InsertButton(new CQVTPTasksPaneNavigateButton(CmdForward, 1, strForward));
    }
    m_wndToolBar.InsertButton(new CQVTPTasksPaneNavigateButton(CmdHome, 2, strHome));
    m_wndToolBar.InsertSeparator();
    m_wndToolBar.InsertButton(new CQVTPTasksPaneMenuButton(this));
    m_wndToolBar.InsertButton(new CQVTPTasksPaneNavigateButton(CmdClose, 3, strClose));
    // The new buttons know neither the page name nor what is possible in the history, so their
    // state is filled in at once.
    UpdateNavigationButtons();
    return TRUE;
}

// Brings the toolbar in line with the active page and the history. Calls made before the toolbar
// exists, such as from AddPage during creation, do nothing.
void CQVTPTasksPane::UpdateNavigationButtons()
{
    if (m_wndToolBar.GetSafeHwnd() == NULL)
        return;
    const CString strPage = GetPageName(GetActivePage());
    for (int i = 0; i < m_wndToolBar.GetCount(); i++)
    {
        CQVTPToolbarButton* pButton = m_wndToolBar.GetButton(i);
        if (pButton->IsKindOf(RUNTIME_CLASS(CQVTPTasksPaneMenuButton)))
        {
            pButton->m_strText = strPage;
            continue;
        }
        // Home matches none of the tests and so stays enabled; GoHome does nothing when page 0 is
        // active. Buttons with id 0 keep their style.
        BOOL bEnabled = TRUE;
        if (pButton->m_nID == CmdBack)
            bEnabled = CanGoBack();
        else if (pButton->m_nID == CmdForward)
            bEnabled = CanGoForward();
        else if (pButton->m_nID == CmdClose)
            bEnabled = CanBeClosed();
        else if (pButton->m_nID == 0)
            continue;
        // Only the disabled bit is changed, so the other style bits survive.
        const UINT nStyle = bEnabled ? (pButton->m_nStyle & ~CQVTPToolbarButton::StyleDisabled)
                                     : (pButton->m_nStyle | CQVTPToolbarButton::StyleDisabled);
        pButton->SetStyle(nStyle);
    }
    // The page name may have changed, so the buttons are placed again before the repaint.
    m_wndToolBar.ArrangeButtons();
    m_wndToolBar.Invalidate();
}

// The items all carry the same command, so a pick can be told only by its position, which equals
// the page index. The menu is therefore of no use to the system's menu, which reports just the
// command; NumberedPagesMenu is for that.
HMENU CQVTPTasksPane::BuildPagesMenu() const
{
    HMENU hMenu = ::CreatePopupMenu();
    const int nActive = GetActivePage();
    for (int i = 0; i < GetPageCount(); i++)
        ::AppendMenu(hMenu, MF_STRING | (i == nActive ? MF_CHECKED : 0), CmdOtherPanes, GetPageName(i));
    return hMenu;
}

// Lists the history from the nearest entry outwards, so that item i stands for i + 1 steps. With
// history 0, 2, 1, 3 and position 2, Back lists pages 2 and 0 and Forward lists page 3. At either
// end of the history the menu is empty.
HMENU CQVTPTasksPane::BuildHistoryMenu(BOOL bBack) const
{
    HMENU hMenu = ::CreatePopupMenu();
    const int nCount = (int)m_arrHistory.GetSize();
    if (bBack)
    {
        for (int i = m_iActivePagePrev - 1; i >= 0; i--)
            ::AppendMenu(hMenu, MF_STRING, CmdBack, GetPageName((int)m_arrHistory[i]));
    }
    else
    {
        for (int i = m_iActivePagePrev + 1; i < nCount; i++)
            ::AppendMenu(hMenu, MF_STRING, CmdForward, GetPageName((int)m_arrHistory[i]));
    }
    return hMenu;
}

BOOL CQVTPTasksPane::OnNavigationCommand(UINT nID)
{
    // A pick from a drop-down names how far to go (or which page).
    const int iItem = CQVTPPopupMenuBar::lastCommandIndex;
    CQVTPPopupMenuBar::lastCommandIndex = -1;
    CQVTPToolbarMenuButton* pDropped = m_wndToolBar.GetSafeHwnd() != NULL ? m_wndToolBar.GetDroppedDownMenu() : NULL;
    switch (nID)
    {
    case CmdBack:
        // The index counts only if the open menu belongs to this very command. The upper limit
        // keeps the position at 0 or above: from position 3, items 0 to 2 are valid and item 2
        // leads to 0. Otherwise it is a plain single step.
        if (m_bHistoryMenus && pDropped != NULL && pDropped->m_nID == CmdBack && iItem >= 0 && iItem < m_iActivePagePrev)
        {
            const int nOld = m_iActivePagePrev;
            m_iActivePagePrev -= iItem + 1;
            // The position is moved directly instead of through SetActivePage, which would drop
            // the forward entries. The old position is handed over so that the old page's windows
            // can be hidden.
            ChangeActivePage(m_iActivePagePrev, nOld);
            return TRUE;
        }
        GoBack();
        return TRUE;
    case CmdForward:
        // With 5 entries and position 2 there are 5 - 2 - 1 = 2 items; item 1 leads to 2 + 2 = 4,
        // the last entry.
        if (m_bHistoryMenus && pDropped != NULL && pDropped->m_nID == CmdForward && iItem >= 0 &&
            iItem < (int)m_arrHistory.GetSize() - m_iActivePagePrev - 1)
        {
            const int nOld = m_iActivePagePrev;
            m_iActivePagePrev += iItem + 1;
            ChangeActivePage(m_iActivePagePrev, nOld);
            return TRUE;
        }
        GoForward();
        return TRUE;
    case CmdHome:
        GoHome();
        return TRUE;
    case CmdClose:
        OnPressCloseButton();
        return TRUE;
    case CmdOtherPanes:
        // Without a picked item there is no page to go to, yet the command still counts as
        // handled.
        if (iItem >= 0)
            SetActivePage(iItem);
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- caption buttons of the docked pane ----------------------------------------------------------

void CQVTPTasksPane::SetCaptionButtons()
{
    CQVTPDockingControlBar::SetCaptionButtons();
    // The second argument of 1 aligns the button to the left, as in the floating frame.
    m_captionButtons.push_back(new CQVTPCaptionButton(HitBack, 1));
    m_captionButtons.push_back(new CQVTPCaptionButton(HitForward, 1));
    CQVTPCaptionMenuButton* pMenu = new CQVTPCaptionMenuButton(HitOtherPanes);
    pMenu->m_bOSMenu = FALSE; // the context menu manager's menu when there is one
    m_captionButtons.push_back(pMenu);
}

void CQVTPTasksPane::OnPressCaptionButton(int nHit)
{
    switch (nHit)
    {
    case HitBack:
        GoBack();
        break;
    case HitForward:
        GoForward();
        break;
    case HitOtherPanes:
        if (CQVTPCaptionMenuButton* pButton = dynamic_cast<CQVTPCaptionMenuButton*>(FindButtonByHit(HitOtherPanes)))
        {
            // While this is set, HighlightCaptionButton and StopCaptionButtonsTracking do nothing,
            // so mouse movement over the open menu doesn't disturb the pressed button. It must be
            // cleared after the menu closes or tracking would stay off.
            m_bShowingCaptionMenu = TRUE;
            ShowOtherPanesMenu(pButton, this);
            m_bShowingCaptionMenu = FALSE;
        }
        break;
    default:
        CQVTPDockingControlBar::OnPressCaptionButton(nHit);
        break;
    }
}

// Shows the pages menu under a caption button and activates the picked page. Both the docked pane
// and the floating frame use it; pWndOwner is the window whose caption holds the button.
void CQVTPTasksPane::ShowOtherPanesMenu(CQVTPCaptionMenuButton* pButton, CWnd* pWndOwner)
{
    if (pButton == NULL)
        return;
    // The two kinds of menu report a pick differently, so this choice decides both how the menu is
    // built and how the result is read.
    const BOOL bSystemMenu = pButton->m_bOSMenu || g_pQVTPContextMenuManager == NULL;
    HMENU hMenu = bSystemMenu ? NumberedPagesMenu(*this) : BuildPagesMenu();
    // An index left from an earlier menu would otherwise look like a pick from this one.
    CQVTPPopupMenuBar::lastCommandIndex = -1;
    pButton->ShowMenu(hMenu, pWndOwner);
    ::DestroyMenu(hMenu);
    int iPicked = -1;
    // For the third page the system's menu returns 3, which gives index 2, while the popup bar
    // leaves 2 in lastCommandIndex. A result of 0 leaves iPicked at -1 and the page unchanged.
    if (pButton->m_nMenuResult != 0)
        iPicked = bSystemMenu ? (int)pButton->m_nMenuResult - 1 : CQVTPPopupMenuBar::lastCommandIndex;
    CQVTPPopupMenuBar::lastCommandIndex = -1;
    if (iPicked >= 0)
        SetActivePage(iPicked);
}

void CQVTPTasksPane::DrawCaptionContent(CDC* pDC, CRect rectCaption)
{
    // One page or a toolbar of its own: no navigation in the caption (a hidden one stays so).
    const BOOL bHide = GetPageCount() < 2 || m_bNavToolbarForced;
    for (int nHit : {(int)HitBack, (int)HitForward, (int)HitOtherPanes})
        if (CQVTPCaptionButton* pButton = FindButtonByHit(nHit))
            pButton->m_bHidden = pButton->m_bHidden || bHide;
    // The enabled state is taken from the history at each drawing, so a page change shows here
    // once the caption is redrawn.
    EnableButton(HitBack, CanGoBack());
    EnableButton(HitForward, CanGoForward());
    // Buttons may just have been hidden, so the tool rectangles are renewed before the drawing.
    UpdateToolRects();
    CQVTPDockingControlBar::DrawCaptionContent(pDC, rectCaption);
}

void CQVTPTasksPane::HighlightCaptionButton(CPoint ptScreen)
{
    if (!m_bShowingCaptionMenu)
        CQVTPDockingControlBar::HighlightCaptionButton(ptScreen);
}

void CQVTPTasksPane::StopCaptionButtonsTracking()
{
    if (!m_bShowingCaptionMenu)
        CQVTPDockingControlBar::StopCaptionButtonsTracking();
}

BOOL CQVTPTasksPane::GetToolText(int nToolID, CString& strText) const
{
    UINT nString = 0;
    LPCTSTR lpszDefault = NULL;
    switch (nToolID)
    {
    // The command ids double as string ids; the default text is used only if the resource can't be
    // loaded.
    case TipBack: nString = CmdBack; lpszDefault = _T("Back"); break;
    case TipForward: nString = CmdForward; lpszDefault = _T("Forward"); break;
    case TipOtherPanes: nString = CmdOtherPanes; lpszDefault = _T("Other Task Panes"); break;
    default: return CQVTPDockingControlBar::GetToolText(nToolID, strText);
    }
    if (!strText.LoadString(nString))
        strText = lpszDefault;
    return TRUE;
}

// ---- command UI of tasks --------------------------------------------------------------------------

void CQVTPTaskCmdUI::Enable(BOOL bOn)
{
    // Set even when no group is found: MFC's DoUpdate disables a command without a handler only
    // while this flag is still FALSE, so it must show that a handler has decided.
    m_bEnableChanged = TRUE;
    CQVTPTasksGroup* pGroup = m_pPane != NULL ? m_pPane->GetGroup(m_nGroup) : NULL;
    if (pGroup == NULL)
        return;
    // The loop doesn't stop at the first match, as several tasks of a group may share a command.
    for (POSITION pos = pGroup->m_lstTasks.GetHeadPosition(); pos != NULL;)
    {
        CQVTPTask* pTask = static_cast<CQVTPTask*>(pGroup->m_lstTasks.GetNext(pos));
        if (pTask->m_uiCommandID != m_nID)
            continue;
        // Both sides are reduced to 0 or 1, so that 2 and TRUE count as equal. Updates run often,
        // and only a real change should cause a repaint.
        if (!!pTask->m_bEnabled != !!bOn)
        {
            pTask->m_bEnabled = bOn;
            m_pPane->InvalidateItem(pTask->m_rect);
        }
        // The embedded window is set even if the task's flag was right already, since it may have
        // been enabled or disabled on its own.
        if (pTask->m_hwndTask != NULL && ::IsWindow(pTask->m_hwndTask))
            ::EnableWindow(pTask->m_hwndTask, bOn);
    }
}

void CQVTPTaskCmdUI::SetText(LPCTSTR lpszText)
{
    CQVTPTasksGroup* pGroup = m_pPane != NULL ? m_pPane->GetGroup(m_nGroup) : NULL;
    if (pGroup == NULL || lpszText == NULL)
        return;
    CString strText = lpszText;
    // Menu texts may carry a shortcut after a tab, which a task doesn't show: "Open\tCtrl+O"
    // becomes "Open". The cut comes before the comparison below, or the name would differ at each
    // update and repaint.
    const int iTab = strText.Find(_T('\t'));
    if (iTab >= 0)
        strText = strText.Left(iTab);
    for (POSITION pos = pGroup->m_lstTasks.GetHeadPosition(); pos != NULL;)
    {
        CQVTPTask* pTask = static_cast<CQVTPTask*>(pGroup->m_lstTasks.GetNext(pos));
        if (pTask->m_uiCommandID == m_nID && pTask->m_strName != strText)
        {
            pTask->m_strName = strText;
            m_pPane->InvalidateItem(pTask->m_rect);
        }
    }
}

void CQVTPTasksPane::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    int nGroup = 0;
    // nGroup advances with the list, because Enable and SetText find the group again through this
    // index.
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL; nGroup++)
    {
        CQVTPTasksGroup* pGroup = static_cast<CQVTPTasksGroup*>(m_lstGroups.GetNext(pos));
        CQVTPTaskCmdUI state(this, nGroup);
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
        {
            const CQVTPTask* pTask = static_cast<CQVTPTask*>(pGroup->m_lstTasks.GetNext(posTask));
            // 0xF060 and 0xFF00 are skipped, for example, while 0xF1F0 and 0xFEFF still pass the
            // test.
            const UINT nID = pTask->m_uiCommandID;
            // System commands and the reserved range are the frame's own.
            if (nID == 0 || (nID >= 0xF000 && nID < 0xF1F0) || nID > 0xFEFF)
                continue;
            // One state object serves the whole group; DoUpdate resets its changed flag for each
            // command, so only the id has to be set.
            state.m_nID = nID;
            state.DoUpdate(pTarget, bDisableIfNoHndler);
        }
    }
    // The base class call may change the active state, so it is compared before and after, and the
    // focused item is redrawn only on a change.
    const BOOL bWasActive = IsActive();
    CQVTPDockingControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    if (IsActive() != bWasActive)
        RedrawFocused();
}

// ---- the floating frame -------------------------------------------------------------------------

IMPLEMENT_SERIAL(CQVTPTaskPaneMiniFrameWnd, CQVTPMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

CQVTPCaptionButton* CQVTPTaskPaneMiniFrameWnd::AddCaptionButton(UINT nHit)
{
    if (nHit != HitBack && nHit != HitForward)
        return CQVTPMiniFrameWnd::AddCaptionButton(nHit);
    // Makes repeated calls harmless: SetCaptionButtonFlags asks for these buttons each time it
    // runs.
    if (CQVTPCaptionButton* pExisting = FindCaptionButton(nHit))
        return pExisting;
    CQVTPCaptionButton* pButton = new CQVTPCaptionButton(nHit, 1); // left-aligned
    // Adding at the head shifts the positions of the other buttons, and tooltip ids are positions
    // in this list, so the tooltips must be synchronised afterwards.
    m_lstCaptionButtons.AddHead(pButton);
    return pButton;
}

void CQVTPTaskPaneMiniFrameWnd::SetCaptionButtonFlags(DWORD dwFlags)
{
    // The base class gets the flags without the navigation bits, as those buttons are added here;
    // the bits are put back into m_dwCaptionButtons afterwards, whatever the caller passed.
    CQVTPMiniFrameWnd::SetCaptionButtonFlags(dwFlags & ~static_cast<DWORD>(NavigationFlags));
    AddCaptionButton(HitBack);
    AddCaptionButton(HitForward);
    AddCaptionButton(HitMenu);
    m_dwCaptionButtons |= NavigationFlags;
    SyncTooltips(FALSE);
    LayoutCaptionButtons();
    // The message passes through WindowProc, which refreshes the hidden and enabled states before
    // the caption is painted.
    if (m_hWnd != NULL)
        SendMessage(WM_NCPAINT);
}

CQVTPTasksPane* CQVTPTaskPaneMiniFrameWnd::GetTasksPane() const
{
    // NULL when the frame holds no bar or one of another kind; callers must check.
    return DYNAMIC_DOWNCAST(CQVTPTasksPane, GetControlBar());
}

void CQVTPTaskPaneMiniFrameWnd::OnPressCaptionButton(UINT nHit)
{
    if (CQVTPTasksPane* pPane = GetTasksPane())
    {
        if (nHit == HitBack)
            pPane->GoBack();
        else if (nHit == HitForward)
            pPane->GoForward();
        else if (nHit == HitMenu)
        {
            // Holds off tracking while the menu is open, as m_bShowingCaptionMenu does for the
            // docked pane.
            m_bMenuOpen = TRUE;
            CQVTPCaptionMenuButton* pMenu = dynamic_cast<CQVTPCaptionMenuButton*>(FindCaptionButton(HitMenu));
            if (pMenu != NULL)
                pPane->ShowOtherPanesMenu(pMenu, this);
            m_bMenuOpen = FALSE;
        }
    }
    CQVTPMiniFrameWnd::OnPressCaptionButton(nHit);
}

void CQVTPTaskPaneMiniFrameWnd::OnTrackCaptionButtons(CPoint pt)
{
    if (!m_bMenuOpen)
        CQVTPMiniFrameWnd::OnTrackCaptionButtons(pt);
}

void CQVTPTaskPaneMiniFrameWnd::StopCaptionButtonsTracking()
{
    if (!m_bMenuOpen)
        CQVTPMiniFrameWnd::StopCaptionButtonsTracking();
}

void CQVTPTaskPaneMiniFrameWnd::UpdateNavigationButtons()
{
    CQVTPTasksPane* pPane = GetTasksPane();
    if (pPane == NULL)
        return;
    // The flag is assigned, not only set, so the buttons come back when a second page is added or
    // the toolbar is no longer forced.
    const BOOL bHide = pPane->GetPageCount() <= 1 || pPane->IsNavigationToolBarForced();
    for (UINT nHit : {(UINT)HitBack, (UINT)HitForward, (UINT)HitMenu})
        if (CQVTPCaptionButton* pButton = FindCaptionButton(nHit))
            pButton->m_bHidden = bHide;
    if (CQVTPCaptionButton* pBack = FindCaptionButton(HitBack))
        pBack->m_bEnabled = pPane->CanGoBack();
    if (CQVTPCaptionButton* pForward = FindCaptionButton(HitForward))
        pForward->m_bEnabled = pPane->CanGoForward();
    // Hidden buttons change the layout, so this comes before the tooltip rectangles, which follow
    // from it.
    LayoutCaptionButtons();
    UpdateTooltipRects();
}

// Returns string literals, which stay valid after the tooltip message has been answered. NULL
// means that the button isn't one of the navigation buttons.
LPCTSTR CQVTPTaskPaneMiniFrameWnd::GetNavigationTip(UINT nHit)
{
    switch (nHit)
    {
    case HitBack: return _T("Back");
    case HitForward: return _T("Forward");
    case HitMenu: return _T("Other Tasks Pane");
    default: return NULL;
    }
}

LRESULT CQVTPTaskPaneMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NCPAINT:
        // Done before the base class paints, so that a change of page or history shows in this
        // same painting.
        UpdateNavigationButtons();
        break;
    case WM_NOTIFY:
    {
        NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
        CToolTipCtrl* pTip = GetToolTip();
        if (pHdr->code == TTN_NEEDTEXT && pTip != NULL && pHdr->hwndFrom == pTip->GetSafeHwnd())
        {
            // Tooltip ids are positions in the button list counted from 1: id 2 is the entry at
            // index 1. The range check keeps FindIndex within the list.
            const int nID = static_cast<int>(pHdr->idFrom);
            if (nID > 0 && nID <= m_lstCaptionButtons.GetCount())
            {
                auto* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionButtons.GetAt(m_lstCaptionButtons.FindIndex(nID - 1)));
                if (LPCTSTR lpszTip = GetNavigationTip(pButton->GetHit()))
                {
                    // Answered here for navigation buttons only; tips of the other buttons go on
                    // to the base class.
                    reinterpret_cast<NMTTDISPINFO*>(lParam)->lpszText = const_cast<LPTSTR>(lpszTip);
                    return 0;
                }
            }
        }
        break;
    }
    default:
        break;
    }
    return CQVTPMiniFrameWnd::WindowProc(message, wParam, lParam);
}
