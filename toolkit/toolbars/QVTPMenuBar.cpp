// The menu bar: buttons built from an HMENU, document menus kept apart in the menu hash,
// the maximized MDI child's buttons, the layout over a whole dock row and the menu keyboard.
#include "QVTPMenuBar.h"

#include "QVTPDockBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuHash.h"
#include "QVTPOleFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPTearOffRegistry.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPWorkspace.h"

#include <afxdoc.h>
#include <afxframe.h>

#include <algorithm>

// Turns an HMENU into toolbar buttons and lets them behave like a menu bar. BuildFromMenu stores
// the present buttons in qvtpMenuHash under their menu handle, then loads the new menu's buttons
// from there or creates them from its items. SetChildButtonsMode adds a maximized MDI child's icon
// at index 0 and its caption buttons at the end; m_nSystemButtonsNum counts the latter, and
// ArrangeButtons places them by that count. CalcLayoutSize stretches a docked bar over its row.
// PreTranslateMessage moves the highlight and opens popups, with s_bShowAllCommands shared by all
// menu bars of the process.
IMPLEMENT_SERIAL(CQVTPMenuBar, CQVTPToolBar, VERSIONABLE_SCHEMA | 1)

BOOL CQVTPMenuBar::s_bRecentlyUsedMenus = TRUE;
// Set by SetShowAllItems or by a double click on a menu button. It falls back to FALSE on Escape
// and whenever the highlight changes while no popup is open.
BOOL CQVTPMenuBar::s_bShowAllCommands = FALSE;

namespace
{
// Upper bound for a caption read from a menu; longer text is cut. The buffers add one character
// for the terminating null.
const int kMaxItemText = 1024;
const UINT kMenuBarTextId = 16006; // "Menu Bar"

// TRUE when a document template holds this menu as its shared menu. The walk has no early exit, so
// bFound is or-ed to keep a hit once it is made.
BOOL IsTemplateMenu(HMENU hMenu)
{
    BOOL bFound = FALSE;
    ForEachDocMenu([&](CMultiDocTemplate* pTemplate) { bFound = bFound || pTemplate->m_hMenuShared == hMenu; });
    return bFound;
}

// Covers both kinds of child buttons, the icon at the left as well as minimize, restore and close.
// NULL gives FALSE, so the result of GetButton can be passed straight in.
BOOL IsSystemButton(const CQVTPToolbarButton* pButton)
{
    return pButton != NULL && (pButton->IsKindOf(RUNTIME_CLASS(CQVTPToolbarMenuButtonsButton)) ||
                                pButton->IsKindOf(RUNTIME_CLASS(CQVTPToolbarSystemMenuButton)));
}
} // namespace

BEGIN_MESSAGE_MAP(CQVTPMenuBar, CQVTPToolBar)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CANCELMODE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

CQVTPMenuBar::CQVTPMenuBar() : m_pMenuButtonRTC(RUNTIME_CLASS(CQVTPToolbarMenuButton))
{
    // A docked menu bar is the only bar of its row and stretches over it.
    SetRowLink(reinterpret_cast<void*>(1));
}

// A menu that is a template's shared menu or the frame's default menu is left alone. Anything else
// still valid in m_hMenu is destroyed here.
CQVTPMenuBar::~CQVTPMenuBar()
{
    // Templates and frames own their menus and destroy them themselves; the bar destroys
    // only a menu nobody else holds.
    if (m_hMenu != NULL && ::IsMenu(m_hMenu) && !IsTemplateMenu(m_hMenu))
    {
        // FromHandlePermanent finds just windows that already have a CWnd object, so no temporary
        // wrapper is made for a frame that is already gone; the result is then NULL.
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(m_hWndFrame));
        if (pFrame == NULL || !::IsWindow(m_hWndFrame) || pFrame->m_hMenuDefault != m_hMenu)
        {
            // The hash entry goes first: Windows can reuse the handle value for a later menu,
            // which would then find this bar's old buttons.
            qvtpMenuHash.RemoveMenu(m_hMenu);
            ::DestroyMenu(m_hMenu);
        }
    }
    m_hMenu = NULL;
}

// ---- process-wide -------------------------------------------------------------------------------

CFont* CQVTPMenuBar::GetMenuFont(BOOL bHorz)
{
    return bHorz ? &qvtpGlobalData.FontRegular : &qvtpGlobalData.FontVertical;
}

void CQVTPMenuBar::EnableRecentlyUsedMenus(BOOL bEnable)
{
    // The setting lives in two places, this static and the toolbar statics. Change it through this
    // method so that both stay equal.
    s_bRecentlyUsedMenus = bEnable;
    Statics().RecentlyUsedMenus = bEnable;
}

BOOL CQVTPMenuBar::IsRecentlyUsedMenus()
{
    return s_bRecentlyUsedMenus;
}

void CQVTPMenuBar::SetShowAllItems(BOOL bShowAllItems)
{
    s_bShowAllCommands = bShowAllItems;
}

BOOL CQVTPMenuBar::IsShowAllItems()
{
    return s_bShowAllCommands;
}

// ---- creation -------------------------------------------------------------------------------------

BOOL CQVTPMenuBar::CreateToolBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Both members are set before the base call because WM_CREATE arrives during window creation,
    // and OnCreate already reads m_pParentWnd to find the frame.
    m_pParentWnd = pParentWnd;
    m_hWndFrame = pParentWnd != NULL ? pParentWnd->GetSafeHwnd() : NULL;
    return CQVTPToolBar::CreateToolBar(pParentWnd, dwStyle, nID);
}

BOOL CQVTPMenuBar::CreateToolBarEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    m_pParentWnd = pParentWnd;
    m_hWndFrame = pParentWnd != NULL ? pParentWnd->GetSafeHwnd() : NULL;
    return CQVTPToolBar::CreateToolBarEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID);
}

int CQVTPMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTPToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The toolkit frames take their menu bar over when they come; until then the bar
    // stands on its own in any frame.
    CString strName;
    // A program without this string resource still gets a window title, from the literal.
    if (!strName.LoadString(kMenuBarTextId))
        strName = _T("Menu Bar");
    SetWindowText(strName);
    SetBarStyle(GetBarStyle() | CBRS_HIDE_INPLACE);
    MeasureSystemButtons();
    // A toolkit frame (or the in-place frame around it) takes the bar as its menu bar.
    CWnd* pFrame = m_pParentWnd;
    // An MDI child or an in-place document frame does not take the bar, so the pointer is cleared.
    // For another window without a frame implementation, the parent frame is tried if it is an
    // in-place frame; otherwise the bar stays unattached.
    if (DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pFrame) != NULL || DYNAMIC_DOWNCAST(CQVTPOleDocIPFrameWnd, pFrame) != NULL)
        pFrame = NULL;
    else if (pFrame != NULL && CQVTPFrameImpl::FromFrame(pFrame) == NULL)
        pFrame = DYNAMIC_DOWNCAST(CQVTPOleIPFrameWnd, pFrame->GetParentFrame());
    if (CQVTPFrameImpl* pImpl = CQVTPFrameImpl::FromFrame(pFrame))
        pImpl->SetMenuBar(this);
    return 0;
}

// Finds the size of a caption button for ArrangeSystemButtons. OnSettingChange calls it again
// because the metric depends on user settings.
void CQVTPMenuBar::MeasureSystemButtons()
{
    const int nSide = ::GetSystemMetrics(SM_CXMENUSIZE);
    CRect rect(0, 0, nSide, nSide);
    CDC dc;
    // DFCS_ADJUSTRECT makes DrawFrameControl shrink the rectangle to the inside of the button's
    // edge. The memory DC keeps the drawing off the screen; if it can't be created, the full
    // square is used.
    if (dc.CreateCompatibleDC(NULL))
        ::DrawFrameControl(dc.GetSafeHdc(), &rect, DFC_CAPTION, DFCS_ADJUSTRECT);
    m_szSystemButton = rect.Size();
}

// ---- building from a menu --------------------------------------------------------------------------

void CQVTPMenuBar::StoreInHash(HMENU hMenu)
{
    if (hMenu != NULL)
        qvtpMenuHash.SaveMenuBar(hMenu, this);
}

BOOL CQVTPMenuBar::RestoreFromHash(HMENU hMenu)
{
    return hMenu != NULL && qvtpMenuHash.LoadMenuBar(hMenu, this);
}

// Switches the bar to another menu, or with bForceUpdate rebuilds it from the menu's items even
// when the menu is the same or stored buttons exist. bDefaultMenu also records the menu as the
// default one. A NULL menu ends the switch early, after the old buttons have been stored.
void CQVTPMenuBar::BuildFromMenu(HMENU hMenu, BOOL bDefaultMenu, BOOL bForceUpdate)
{
    // Focus goes back to the frame before the buttons change, so the keyboard is not left on a
    // button that is about to be replaced.
    if (GetSafeHwnd() != NULL && GetFocus() == this)
        if (CWnd* pFrame = GetParentFrame())
            pFrame->SetFocus();

    if (hMenu == m_hMenu && !IsCustomizeMode() && !bForceUpdate)
    {
        if (m_bMaximizeMode)
        {
            SetChildButtonsMode(FALSE, NULL, FALSE);
            SetChildButtonsMode(TRUE, NULL, FALSE);
            InvalidateButton(0);
        }
    }
    else
    {
        if (g_pQVTPTearOffRegistry != NULL && m_hMenu != NULL)
            g_pQVTPTearOffRegistry->ReleaseMenu(m_hMenu);
        // The old buttons are stored while m_hMenu still names their menu; after the assignment
        // below they would be filed under the new handle.
        StoreInHash(m_hMenu);

        // The mode is remembered and then switched off, because SetChildButtonsMode returns at
        // once when the requested mode equals the current one. With the flag cleared, the call
        // further down can add the child buttons again.
        const BOOL bMaximize = m_bMaximizeMode;
        m_bMaximizeMode = FALSE;
        m_nSystemButtonsNum = 0;
        m_hMenu = hMenu;
        if (bDefaultMenu)
            m_hDefaultMenu = hMenu;
        if (hMenu == NULL)
            return; // nothing to show

        // Stored buttons win over the menu's items, which keeps what was changed on the bar since
        // it was built. A forced update skips them.
        if (!bForceUpdate && RestoreFromHash(hMenu))
            SetAlignment(GetCurrentAlignment());
        else
        {
            if (g_pQVTPTearOffRegistry != NULL)
                g_pQVTPTearOffRegistry->PrepareMenu(hMenu);
            RemoveAllButtons();
            const int nCount = ::GetMenuItemCount(hMenu);
            for (int i = 0; i < nCount; i++)
            {
                TCHAR szText[kMaxItemText + 1] = {0};
                ::GetMenuString(hMenu, (UINT)i, szText, kMaxItemText, MF_BYPOSITION);
                CString strText(szText);
                // GetMenuItemID returns (UINT)-1 for an item with a sub-menu and 0 for a
                // separator, so the sub-menu is tested first and ID 0 can then stand for a
                // separator.
                const HMENU hSubMenu = ::GetSubMenu(hMenu, i);
                const UINT uiID = ::GetMenuItemID(hMenu, i);
                if (hSubMenu != NULL)
                {
                    // The button class comes from m_pMenuButtonRTC, which allows a derived class.
                    // If the object can't be created or is not a menu button, the item is left out
                    // and the loop goes on.
                    CQVTPToolbarMenuButton* pButton =
                        DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, m_pMenuButtonRTC->CreateObject());
                    if (pButton == NULL)
                        continue;
                    // With a registry present, a tear-off ID can be read from the caption. It
                    // stays 0 if there is none, and the button is then not made tear-off.
                    UINT uiTearOff = 0;
                    if (g_pQVTPTearOffRegistry != NULL)
                        uiTearOff = CQVTPTearOffRegistry::ParseMarkedText(strText);
                    pButton->m_nID = 0;
                    pButton->CreateFromMenu(hSubMenu);
                    pButton->SetImage(-1);
                    pButton->m_strText = strText;
                    pButton->m_bText = TRUE;
                    pButton->m_bImage = FALSE;
                    if (uiTearOff != 0)
                        pButton->SetTearOff(uiTearOff);
                    // The bar receives a copy, so the object made here still belongs to this
                    // function and is deleted. The stack objects below rely on the same copying.
                    InsertButtonCopy(*pButton);
                    delete pButton;
                }
                else if (uiID == 0)
                    InsertSeparator();
                else
                {
                    CQVTPToolbarButton button(uiID, -1, strText);
                    button.m_bText = TRUE;
                    button.m_bImage = FALSE;
                    InsertButtonCopy(button);
                }
            }
            // The combo is added behind the menu's items, and just when the bar has no button with
            // its ID yet, so that it does not appear twice.
            if (m_uiHelpComboID != 0 && CommandToIndex(m_uiHelpComboID) < 0)
            {
                CQVTPHelpComboBoxButton helpCombo(m_uiHelpComboID, m_nHelpComboWidth, m_strHelpComboPrompt);
                InsertButtonCopy(helpCombo);
            }
        }

        // The child buttons come last, after the menu's buttons are in place, since the caption
        // buttons belong at the right end.
        if (bMaximize)
            if (CMDIFrameWnd* pMDIFrame = GetMDIFrame())
                SetChildButtonsMode(TRUE, pMDIFrame->MDIGetActive(), TRUE);
        if (GetSafeHwnd() != NULL)
            AdjustLayout();
        // The mnemonics belong to the captions, so the map is rebuilt after the set of buttons has
        // changed.
        BuildMnemonicMap();
    }
    // A bar that shares its row has to take on the size of its new contents. One with a row link,
    // as the constructor sets it, spans the row instead.
    if (GetRowLink() == NULL)
        UpdateSizeToLayout(TRUE);
}

// Fills m_OrigButtons with the menu as it stands in the resources. The old list is dropped first,
// so after a FALSE return the list is empty. FALSE means no workspace, smart update switched off,
// ID 0 or a menu that won't load.
BOOL CQVTPMenuBar::LoadOriginalItemsFromMenu(UINT uiMenuResId)
{
    DeleteButtons(m_OrigButtons);
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    if (pWorkspace == NULL || !pWorkspace->m_bResourceSmartUpdate || uiMenuResId == 0)
        return FALSE;
    const HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(uiMenuResId));
    if (hMenu == NULL)
        return FALSE;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        // As in BuildFromMenu, the sub-menu test comes before ID 0, which marks a separator.
        const HMENU hSubMenu = ::GetSubMenu(hMenu, i);
        const UINT uiID = ::GetMenuItemID(hMenu, i);
        CQVTPToolbarButton* pItem = NULL;
        if (hSubMenu != NULL)
        {
            CQVTPToolbarMenuButton* pMenuButton =
                DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, m_pMenuButtonRTC->CreateObject());
            if (pMenuButton != NULL)
                pMenuButton->CreateFromMenu(hSubMenu);
            // Stays NULL when the button could not be created; the check below then leaves the
            // item out of the list.
            pItem = pMenuButton;
        }
        else if (uiID == 0)
        {
            pItem = new CQVTPToolbarButton;
            pItem->m_nStyle = CQVTPToolbarButton::StyleSeparator;
        }
        else
            pItem = new CQVTPToolbarButton(uiID, -1);
        // The list takes over the button; DeleteButtons frees it on the next load.
        if (pItem != NULL)
            m_OrigButtons.AddTail(pItem);
    }
    ::DestroyMenu(hMenu);
    return TRUE;
}

// Looks for the caption in the menu now on the bar and falls back to the toolbar's own lookup if
// the ID is not there.
BOOL CQVTPMenuBar::SetButtonTextFromResource(CQVTPToolbarButton* pButton)
{
    // Depth first through the current menu's sub-menus.
    struct Finder
    {
        // Returns at the first match. An item with a sub-menu is searched but not compared itself,
        // since it has no command ID.
        static BOOL Find(HMENU hMenu, UINT uiID, CString& strText)
        {
            const int nCount = ::GetMenuItemCount(hMenu);
            for (int i = 0; i < nCount; i++)
            {
                if (const HMENU hSub = ::GetSubMenu(hMenu, i))
                {
                    if (Find(hSub, uiID, strText))
                        return TRUE;
                }
                else if (::GetMenuItemID(hMenu, i) == uiID)
                {
                    TCHAR szText[kMaxItemText + 1] = {0};
                    ::GetMenuString(hMenu, (UINT)i, szText, kMaxItemText, MF_BYPOSITION);
                    strText = szText;
                    return TRUE;
                }
            }
            return FALSE;
        }
    };
    CString strText;
    // ID 0 has to be kept out: separators also report 0, so such a button would take the empty
    // text of the first separator.
    if (pButton != NULL && m_hMenu != NULL && pButton->m_nID != 0 && Finder::Find(m_hMenu, pButton->m_nID, strText))
    {
        pButton->m_strText = strText;
        return TRUE;
    }
    return CQVTPToolBar::SetButtonTextFromResource(pButton);
}

// An MDI child keeps its own copies of the template's menu and accelerator handles. After the
// template's handles change, the open children of all its documents must be given the new ones, or
// they would go on using the old.
void CQVTPMenuBar::UpdateChildFrameHandles(CMultiDocTemplate* pTemplate)
{
    if (pTemplate == NULL)
        return;
    for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != NULL;)
    {
        CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
        for (POSITION posView = pDoc->GetFirstViewPosition(); posView != NULL;)
        {
            // A document with several views in one frame sets the same handles more than once,
            // which does no harm.
            CView* pView = pDoc->GetNextView(posView);
            if (CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pView->GetParentFrame()))
                pChild->SetHandles(pTemplate->m_hMenuShared, pTemplate->m_hAccelTable);
        }
    }
}

// ---- MDI child buttons -------------------------------------------------------------------------------

CMDIFrameWnd* CQVTPMenuBar::GetMDIFrame() const
{
    // The creation parent is asked first. If it is not an MDI frame, the top-level frame of the
    // existing window is tried; the result can be NULL, and callers have to check it.
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentWnd);
    if (pFrame == NULL && GetSafeHwnd() != NULL)
        pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, GetTopLevelFrame());
    return pFrame;
}

CQVTPToolbarSystemMenuButton* CQVTPMenuBar::GetSystemMenuButton() const
{
    // The icon button stands at index 0 while the mode is on. The cast gives NULL when the child
    // had no usable system menu and no icon was added.
    if (!m_bMaximizeMode || GetCount() == 0)
        return NULL;
    return DYNAMIC_DOWNCAST(CQVTPToolbarSystemMenuButton, GetButton(0));
}

// Adds minimize and restore according to the child's styles, and close in any case. Returns how
// many were added; the icon at index 0 is not part of this count.
int CQVTPMenuBar::AppendSystemButtons(CWnd* pWndChild)
{
    const DWORD dwStyle = pWndChild->GetStyle();
    // The customize button must stay last, so new buttons go in front of it. With it at index 6,
    // three buttons land at 6, 7 and 8 and it moves to 9. Without it, -1 appends. The index is
    // taken after the icon has been inserted, which would otherwise shift it.
    const int iChevron = m_pCustomizeBtn != NULL ? ButtonToIndex(m_pCustomizeBtn) : -1;
    int nAdded = 0;
    auto append = [&](UINT uiCommand) {
        CQVTPToolbarMenuButtonsButton* pButton = new CQVTPToolbarMenuButtonsButton(uiCommand);
        if (uiCommand == SC_CLOSE)
        {
            // GetMenuState returns (UINT)-1 when the item is missing. A missing or grayed Close,
            // or no system menu at all, gives a disabled button rather than none.
            const UINT uiState = m_hSysMenu != NULL ? ::GetMenuState(m_hSysMenu, SC_CLOSE, MF_BYCOMMAND) : (UINT)-1;
            if (uiState == (UINT)-1 || (uiState & (MF_DISABLED | MF_GRAYED)) != 0)
                pButton->m_nStyle |= CQVTPToolbarButton::StyleDisabled;
        }
        if (InsertButton(pButton, iChevron >= 0 ? iChevron + nAdded : -1) >= 0)
            nAdded++;
    };
    if (dwStyle & WS_MINIMIZEBOX)
        append(SC_MINIMIZE);
    if (dwStyle & WS_MAXIMIZEBOX)
        append(SC_RESTORE);
    append(SC_CLOSE);
    return nAdded;
}

// Adds or removes the buttons of a maximized child. Nothing happens if the mode already matches,
// so showing another child's buttons takes a call with FALSE followed by one with TRUE.
// bRecalcLayout FALSE leaves the layout to the caller.
void CQVTPMenuBar::SetChildButtonsMode(BOOL bMax, CWnd* pWndChild, BOOL bRecalcLayout)
{
    if (bMax == m_bMaximizeMode)
        return;
    if (!bMax)
    {
        m_nSystemButtonsNumSaved = m_nSystemButtonsNum;
        // The button's type is checked as well, since index 0 may hold an ordinary menu button.
        if (m_hSysMenu != NULL && IsSystemButton(GetButton(0)))
            RemoveButton(0);
        // Removes from the right end, stepping over the customize button each time. The type check
        // keeps normal buttons on the bar even if the count is larger than what is really there.
        for (int i = 0; i < m_nSystemButtonsNum; i++)
        {
            int iLast = GetCount() - 1;
            if (iLast >= 0 && GetButton(iLast) == m_pCustomizeBtn)
                iLast--;
            if (iLast >= 0 && IsSystemButton(GetButton(iLast)))
                RemoveButton(iLast);
        }
        m_nSystemButtonsNum = 0;
    }
    else if (pWndChild != NULL && pWndChild->GetSafeHwnd() != NULL)
    {
        // FALSE asks for the window's own system menu, which belongs to the child and must not be
        // destroyed by the bar.
        const HMENU hSysMenu = ::GetSystemMenu(pWndChild->m_hWnd, FALSE);
        CFrameWnd* pChildFrame = DYNAMIC_DOWNCAST(CFrameWnd, pWndChild);
        // A child frame with an OLE notify hook is accepted even without the WS_SYSMENU style.
        const BOOL bUsable = hSysMenu != NULL && ::IsMenu(hSysMenu) &&
                             ((pWndChild->GetStyle() & WS_SYSMENU) != 0 ||
                              (pChildFrame != NULL && pChildFrame->m_pNotifyHook != NULL));
        m_hSysMenu = bUsable ? hSysMenu : NULL;
        if (m_hSysMenu != NULL)
        {
            // The window's small icon is preferred, then the icon of its class. If both are NULL,
            // the button falls back to the default application icon.
            HICON hIcon = (HICON)pWndChild->SendMessage(WM_GETICON, ICON_SMALL);
            if (hIcon == NULL)
                hIcon = (HICON)::GetClassLongPtr(pWndChild->m_hWnd, GCLP_HICON);
            m_hSysIcon = hIcon;
            // The icon goes in before AppendSystemButtons looks up the customize button's index.
            InsertButton(new CQVTPToolbarSystemMenuButton(m_hSysMenu, hIcon), 0);
            m_nSystemButtonsNum = AppendSystemButtons(pWndChild);
        }
    }
    else
        bMax = FALSE; // no child: the mode stays off

    m_bMaximizeMode = bMax;
    if (bRecalcLayout)
    {
        AdjustLayout();
        if (GetRowLink() == NULL)
            UpdateSizeToLayout(TRUE);
    }
}

// Puts the buttons back after the mode was switched off, using the menu and icon kept from the
// last child. It does nothing when the mode is on, no system menu was kept or no MDI child is
// active.
void CQVTPMenuBar::RestoreChildButtonsMode(BOOL bRecalcLayout)
{
    CMDIFrameWnd* pMDIFrame = GetMDIFrame();
    CMDIChildWnd* pChild = pMDIFrame != NULL ? pMDIFrame->MDIGetActive() : NULL;
    if (m_bMaximizeMode || m_hSysMenu == NULL || pChild == NULL)
        return;
    InsertButton(new CQVTPToolbarSystemMenuButton(m_hSysMenu, m_hSysIcon), 0);
    // The count of what is on the bar now: the child's styles may have changed since.
    m_nSystemButtonsNum = AppendSystemButtons(pChild);
    m_bMaximizeMode = TRUE;
    if (bRecalcLayout)
    {
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
        Invalidate();
        UpdateWindow();
    }
}

// TRUE means the click was dealt with here, which holds for all caption buttons, even without an
// MDI frame, where it just beeps. FALSE leaves other buttons to the normal handling.
BOOL CQVTPMenuBar::OnButtonClicked(CQVTPToolbarButton* pButton)
{
    CQVTPToolbarMenuButtonsButton* pSysButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButtonsButton, pButton);
    if (pSysButton == NULL)
        return FALSE;
    CMDIFrameWnd* pMDIFrame = GetMDIFrame();
    if (pMDIFrame == NULL)
    {
        ::MessageBeep((UINT)-1);
        return TRUE;
    }
    // The command is read before the message is sent. Restoring or closing the child can take the
    // buttons off the bar during the call, so pSysButton must not be used after it.
    const UINT uiCommand = pSysButton->m_uiSystemCommand;
    if (uiCommand == SC_MINIMIZE || uiCommand == SC_CLOSE || uiCommand == SC_RESTORE)
        if (CMDIChildWnd* pChild = pMDIFrame->MDIGetActive())
            pChild->SendMessage(WM_SYSCOMMAND, uiCommand);
    return TRUE;
}

// ---- hidden mode -------------------------------------------------------------------------------------

void CQVTPMenuBar::SetHiddenMode(BOOL bHide)
{
    m_bHiddenMode = bHide;
    if (GetSafeHwnd() != NULL)
        ShowControlBar(!bHide, FALSE, TRUE);
}

void CQVTPMenuBar::HideAfterTemporaryShow()
{
    // Hides the bar again if it is in hidden mode and was shown just for the keyboard. While the
    // mouse is being tracked it stays, so that a press on a button is not cut off.
    if (m_bHiddenMode && m_bShownForKeyboard && !m_bTrackingMouse)
    {
        ShowControlBar(FALSE, FALSE, FALSE);
        m_bShownForKeyboard = FALSE;
    }
}

// ---- layout ---------------------------------------------------------------------------------------------

int CQVTPMenuBar::GetAvailableExpandSize() const
{
    return GetRowLink() != NULL ? 0xFFFF : CQVTPToolBar::GetAvailableExpandSize();
}

// The proposed size is ignored; the length of -1 leaves it to CalcLayoutSize. An empty bar keeps
// the size of one button instead of collapsing.
CSize CQVTPMenuBar::CalcBarSize(CSize /*size*/, BOOL bStretch, BOOL bHorz)
{
    if (m_Buttons.IsEmpty())
        return GetButtonSize();
    return CalcLayoutSize(-1, (bStretch ? LayoutStretch : 0) | (bHorz ? LayoutHorz : 0));
}

// Besides returning the height it refreshes m_bHaveButtons, which GetRowHeight and GetColumnWidth
// read. It therefore has to run before them, as CalcLayoutSize does. The flag turns TRUE at the
// first button that shows a real image; the child buttons don't count.
int CQVTPMenuBar::CalcMaxButtonHeight()
{
    m_bHaveButtons = FALSE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL && !m_bHaveButtons;)
    {
        const CQVTPToolbarButton* pButton = static_cast<const CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if (IsSystemButton(pButton) || !pButton->m_bImage)
            continue;
        m_bHaveButtons = pButton->GetImage() >= 0;
    }
    return GetRowHeight();
}

int CQVTPMenuBar::GetColumnWidth() const
{
    if (m_bHaveButtons)
        return GetButtonSize().cx;
    // A menu button size of 0 or less means it is not set, and the normal button size takes its
    // place. A width of 22 gives a column of 20.
    const CSize sizeMenu = Statics().MenuButtonSize;
    return (sizeMenu.cx > 0 ? sizeMenu.cx : Statics().ButtonSize.cx) - 2;
}

int CQVTPMenuBar::GetRowHeight() const
{
    int nHeight = 0;
    if (m_bHaveButtons)
        nHeight = GetButtonSize().cy;
    else
    {
        const CSize sizeMenu = Statics().MenuButtonSize;
        nHeight = (sizeMenu.cy > 0 ? sizeMenu.cy : Statics().ButtonSize.cy) - 2;
    }
    const int nText = IsHorizontal() ? qvtpGlobalData.TextHeight : qvtpGlobalData.VertTextHeight;
    // The row must not be lower than its text: a menu button height of 22 gives 20, but with a
    // text height of 24 the row becomes 24.
    return std::max(nHeight, nText);
}

// A floating bar or one that shares its row uses the toolbar's layout. A docked bar with a row
// link takes its length from the row, or from the owner's client area if it has no row yet.
CSize CQVTPMenuBar::CalcLayoutSize(int nLength, DWORD dwMode)
{
    CalcMaxButtonHeight();
    CSize size;
    if (IsFloating() || GetRowLink() == NULL)
        size = CQVTPToolBar::CalcLayoutSize(nLength, dwMode);
    else
    {
        CRect rectSpace;
        if (CQVTPDockBarRow* pRow = GetDockBarRow())
        {
            rectSpace = pRow->GetRowRect();
        }
        else if (CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent())
            pOwner->GetClientRect(&rectSpace);
        // A mode without LayoutHorz counts as vertical even if LayoutVertDock is not set.
        const BOOL bVert = (dwMode & LayoutVertDock) != 0 || (dwMode & LayoutHorz) == 0;
        CRect rectInset(0, 0, 0, 0);
        ShrinkToClientArea(rectInset, !bVert);
        // Shrinking an empty rectangle leaves negative sizes, so the sign is turned to get the
        // total inset. Three pixels on each side give a width of -6 and an inset of 6.
        const CSize sizeInset(-rectInset.Width(), -rectInset.Height());
        if (bVert)
        {
            size.cx = CalcContentSize(TRUE).cx + sizeInset.cx;
            size.cy = rectSpace.Height() - sizeInset.cy / 2;
        }
        else
        {
            // Wrapping comes first, because the content height depends on how many rows the
            // buttons fill.
            WrapButtons(rectSpace.Width() + sizeInset.cx - 1);
            size.cx = rectSpace.Width() - sizeInset.cx / 2;
            size.cy = CalcContentSize(FALSE).cy + sizeInset.cy;
        }
    }
    BuildMnemonicMap();
    return size;
}

void CQVTPMenuBar::ArrangeButtons()
{
    // The toolbar's arrangement passes over the help combo: it stands at the right end.
    CQVTPToolbarComboBoxButton* pHelpCombo = GetHelpComboButton();
    // The combo is hidden during the toolbar's pass so that it takes up no room among the menu
    // buttons; it is placed separately below.
    if (pHelpCombo != NULL && pHelpCombo->IsVisible())
    {
        pHelpCombo->SetVisible(FALSE);
        pHelpCombo->ShowControl(FALSE);
    }
    CQVTPToolBar::ArrangeButtons();
    if (pHelpCombo != NULL)
        pHelpCombo->SetVisible(TRUE);
    if (GetSafeHwnd() == NULL)
        return;
    const BOOL bHorz = IsHorizontal();
    CRect rect;
    GetClientRect(&rect);
    ShrinkToClientArea(rect, bHorz);
    // The child buttons are placed first, since the combo stands directly to the left of them.
    const int xSystemLeft = ArrangeSystemButtons(rect, bHorz);
    if (pHelpCombo == NULL)
        return;
    pHelpCombo->ShowControl(TRUE);
    CRect rectCombo(0, 0, 0, 0);
    // With xSystemLeft at 744 and a width of 150 the combo reaches from 594 to 744. On a vertical
    // bar it keeps an empty rectangle.
    if (bHorz)
        rectCombo = CRect(xSystemLeft - m_nHelpComboWidth, rect.top, xSystemLeft, rect.bottom);
    pHelpCombo->SetRect(rectCombo);
    pHelpCombo->RepositionControl();
}

// Just stores the settings. The combo is created by the next BuildFromMenu that builds from the
// menu's items.
void CQVTPMenuBar::SetHelpCombobox(UINT uiID, int nWidth, LPCTSTR lpszPrompt)
{
    m_uiHelpComboID = uiID;
    m_nHelpComboWidth = nWidth;
    m_strHelpComboPrompt = lpszPrompt != NULL ? lpszPrompt : _T("");
}

CQVTPToolbarComboBoxButton* CQVTPMenuBar::GetHelpComboButton() const
{
    if (m_uiHelpComboID == 0)
        return NULL;
    const int iButton = CommandToIndex(m_uiHelpComboID);
    return iButton > 0 ? DYNAMIC_DOWNCAST(CQVTPToolbarComboBoxButton, GetButton(iButton)) : NULL;
}

// Lays the caption buttons from the right, or from the bottom upwards on a vertical bar, and
// returns the left edge of the leftmost. With a right edge of 800 and a width of 18, three buttons
// start at 782, 763 and 744, with one pixel between them. Without child buttons the right edge
// itself is returned.
int CQVTPMenuBar::ArrangeSystemButtons(const CRect& rect, BOOL bHorz)
{
    int xLeft = rect.right;
    if (!m_bMaximizeMode || m_nSystemButtonsNum <= 0)
        return xLeft;
    int iButton = GetCount() - 1;
    // The customize button stands behind the caption buttons and is skipped, otherwise it would be
    // moved in place of one of them.
    if (iButton >= 0 && GetButton(iButton) == m_pCustomizeBtn)
        iButton--;
    int xRight = rect.right, yBottom = rect.bottom;
    for (int i = 0; i < m_nSystemButtonsNum && iButton >= 0; i++, iButton--)
    {
        CQVTPToolbarButton* pButton = GetButton(iButton);
        CRect rectButton(CPoint(xRight - m_szSystemButton.cx, yBottom - m_szSystemButton.cy), m_szSystemButton);
        if (bHorz)
            xRight -= m_szSystemButton.cx + 1;
        else
            yBottom -= m_szSystemButton.cy + 1;
        // An unchanged rectangle is left alone, which saves needless repositioning.
        if (rectButton != pButton->Rect())
        {
            pButton->SetRect(rectButton);
            pButton->RepositionControl();
        }
        xLeft = std::min(xLeft, (int)rectButton.left);
    }
    return xLeft;
}

// Gives a side for popups of a floating bar whose buttons wrap; -1 means no special side. The
// tests run in order, so the end of a row wins over its start. If button 2 of 0 to 5 wraps,
// buttons 0 to 4 give 4, 2, 3, 4 and 1.
int CQVTPMenuBar::GetPopupSideForButton(const CQVTPToolbarButton* pButton) const
{
    const int iButton = ButtonToIndex(pButton);
    if (iButton < 0 || !IsFloating())
        return -1;
    BOOL bWraps = FALSE;
    for (int i = 0; i < GetCount() && !bWraps; i++)
        bWraps = GetButton(i)->m_bWrap;
    if (!bWraps)
        return -1;
    if (pButton->m_bWrap)
        return 3;
    if (iButton == 0 || GetButton(iButton - 1)->m_bWrap)
        return 4;
    for (int i = 0; i < iButton; i++)
        if (GetButton(i)->m_bWrap)
            return 1;
    return 2;
}

// ---- highlight, keyboard, mouse -------------------------------------------------------------------------

CQVTPToolbarMenuButton* CQVTPMenuBar::GetDroppedDownMenu() const
{
    // A menu counts as open as long as its button has a popup object, even if that popup has no
    // window. Code that uses the popup's window checks the handle itself.
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarMenuButton* pMenuButton =
            DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, static_cast<CObject*>(m_Buttons.GetNext(pos)));
        if (pMenuButton != NULL && pMenuButton->m_pPopupMenu != NULL)
            return pMenuButton;
    }
    return NULL;
}

void CQVTPMenuBar::SetHighlightedButton(int iButton)
{
    CQVTPToolBar::SetHighlightedButton(iButton);
    if (GetSafeHwnd() != NULL)
    {
        // Each change of highlight starts the delay afresh. With a menu open the timer runs until
        // OnTimer; with none open the show-all state ends.
        KillTimer(TimerShowAll);
        if (GetDroppedDownMenu() != NULL)
            SetTimer(TimerShowAll, ShowAllDelay, NULL);
        else
            s_bShowAllCommands = FALSE;
    }
    NotifyAccessibilityFocus();
}

// Returns FALSE when the highlighted button is not a menu button or did not open.
// PreTranslateMessage then runs the button's command on Return.
BOOL CQVTPMenuBar::OpenHighlightedMenu()
{
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, GetHighlightedButton());
    if (pMenuButton == NULL)
        return FALSE;
    if (!pMenuButton->OnClick(this, FALSE))
        return FALSE;
    // The popup opens with its first item selected.
    if (CQVTPPopupMenu* pPopup = pMenuButton->m_pPopupMenu)
        if (pPopup->GetSafeHwnd() != NULL)
            pPopup->SendMessage(WM_KEYDOWN, VK_HOME);
    return TRUE;
}

BOOL CQVTPMenuBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CQVTPToolBar::PreTranslateMessage(pMsg);
    // While a popup is open the highlight keys are not handled here, and the toolbar's own key
    // handling is passed over too.
    if (GetDroppedDownMenu() != NULL)
        return CQVTPControlBar::PreTranslateMessage(pMsg);

    const int nItems = ItemCount();
    const int iHighlighted = GetHighlightedIndex();
    // Keys act on the bar just when a button is highlighted; otherwise the message goes to the
    // toolbar unchanged.
    if (iHighlighted < 0 || iHighlighted >= nItems)
        return CQVTPToolBar::PreTranslateMessage(pMsg);

    UINT nChar = (UINT)pMsg->wParam;
    if (nChar == VK_TAB)
        nChar = (::GetKeyState(VK_SHIFT) & 0x8000) ? VK_LEFT : VK_RIGHT;
    // In a mirrored window the first button stands at the right, so the arrows are swapped to keep
    // moving in the direction shown on the key.
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0 && (nChar == VK_LEFT || nChar == VK_RIGHT))
        nChar = nChar == VK_LEFT ? VK_RIGHT : VK_LEFT;

    switch (nChar)
    {
    case VK_RETURN:
        if (!OpenHighlightedMenu())
            InvokeButtonCommand(GetHighlightedButton());
        return TRUE;
    case VK_ESCAPE:
        // Escape drops the press, gives the focus back and ends the show-all state before the
        // toolbar sees the key.
        CancelButtonPress();
        RestoreFocus();
        s_bShowAllCommands = FALSE;
        return CQVTPToolBar::PreTranslateMessage(pMsg);
    case VK_LEFT:
    case VK_RIGHT:
    {
        // Wraps round at both ends. With 5 items, right from 4 gives 5 % 5 = 0, and left from 0
        // gives (0 + 4) % 5 = 4; adding nItems keeps the value from going negative.
        const int iNew = nChar == VK_RIGHT ? (iHighlighted + 1) % nItems : (iHighlighted + nItems - 1) % nItems;
        m_iHotRequest = -1;
        SetHighlightedButton(iNew);
        UpdateWindow();
        return TRUE;
    }
    case VK_UP:
    case VK_DOWN:
        OpenHighlightedMenu();
        return TRUE;
    default:
        // A key that opens no menu ends a temporary showing of the bar and is then passed on.
        if (ProcessShortcutKey(nChar))
            return TRUE;
        HideAfterTemporaryShow();
        return CQVTPToolBar::PreTranslateMessage(pMsg);
    }
}

void CQVTPMenuBar::OnSetFocus(CWnd* pOldWnd)
{
    CQVTPToolBar::OnSetFocus(pOldWnd);
    // With a menu already open the highlight is in use and must not be reset.
    if (GetDroppedDownMenu() != NULL)
        return;
    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    // Sets the frame's status text back to the idle message.
    if (pOwner != NULL)
        pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    if (GetHighlightedIndex() < 0 && GetCount() > 0)
    {
        // Keyboard use starts at the first real menu, so the child's icon at index 0 is stepped
        // over.
        const int iFirst = GetButton(0)->IsKindOf(RUNTIME_CLASS(CQVTPToolbarSystemMenuButton)) ? 1 : 0;
        m_iHotRequest = -1;
        SetHighlightedButton(iFirst);
        InvalidateButton(iFirst);
    }
}

void CQVTPMenuBar::OnKillFocus(CWnd* pNewWnd)
{
    CQVTPToolBar::OnKillFocus(pNewWnd);
    HideAfterTemporaryShow();
}

void CQVTPMenuBar::OnCancelMode()
{
    CQVTPToolBar::OnCancelMode();
    HideAfterTemporaryShow();
}

void CQVTPMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TimerShowAll)
    {
        CQVTPToolBar::OnTimer(nIDEvent);
        return;
    }
    CQVTPToolbarMenuButton* pOpen = GetDroppedDownMenu();
    // The whole menu is shown if the mouse still rests on the open menu's button after the delay
    // and the popup is holding commands back.
    if (pOpen != NULL && pOpen->m_pPopupMenu->GetSafeHwnd() != NULL)
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        CQVTPPopupMenuBar* pPopupBar = pOpen->m_pPopupMenu->GetMenuBar();
        if (pOpen->Rect().PtInRect(pt) && pPopupBar != NULL && !pPopupBar->AreAllCommandsShown())
            pOpen->m_pPopupMenu->ShowAllCommands();
    }
    // The timer fires once per highlight change, so it is stopped whatever the outcome.
    KillTimer(TimerShowAll);
}

void CQVTPMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CQVTPToolBar::OnLButtonDblClk(nFlags, point);
    // The toolbar's handling of the double click may have destroyed the window, so this is checked
    // before the bar is used again.
    if (!::IsWindow(m_hWnd))
        return;
    CQVTPToolbarButton* pButton = GetButton(HitTest(point));
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    if (pMenuButton == NULL || pMenuButton->IsKindOf(RUNTIME_CLASS(CQVTPToolbarSystemMenuButton)) ||
        s_bShowAllCommands || !s_bRecentlyUsedMenus || !GetCommandUsageCounts().HasEnoughData() ||
        IsCustomizeMode())
        return;
    // Set before the menu is reopened, so that the new popup is built with the flag on. The tests
    // above make sure that a short menu is possible at all: recently used menus are on and enough
    // usage data is there.
    s_bShowAllCommands = TRUE;
    pMenuButton->OnCancelMode();
    if ((pMenuButton->m_nStyle & CQVTPToolbarButton::StyleDisabled) == 0 && pMenuButton->OnClick(this, FALSE))
    {
        const int iButton = ButtonToIndex(pMenuButton);
        m_iHotRequest = -1;
        // Must follow the opening: SetHighlightedButton clears s_bShowAllCommands when it finds no
        // open popup.
        SetHighlightedButton(iButton);
        InvalidateButton(iButton);
        UpdateWindow();
    }
}

void CQVTPMenuBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CQVTPToolBar::OnSettingChange(uFlags, lpszSection);
    // Measured before AdjustLayout, which places the child buttons with the new size.
    MeasureSystemButtons();
    AdjustLayout();
    Invalidate();
}

INT_PTR CQVTPMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Menu buttons get no tooltip; -1 reports that no tool was hit. The cast is needed because
    // HitTest is not const.
    const int iButton = const_cast<CQVTPMenuBar*>(this)->HitTest(point);
    if (DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, GetButton(iButton)) != NULL)
        return -1;
    return CQVTPToolBar::OnToolHitTest(point, pTI);
}

// Menu buttons are added to those the toolbar already counts as having the common size.
BOOL CQVTPMenuBar::UsesGlobalButtonSize(CQVTPToolbarButton* pButton) const
{
    return CQVTPToolBar::UsesGlobalButtonSize(pButton) ||
           (pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CQVTPToolbarMenuButton)));
}
