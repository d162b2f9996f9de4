// The maximized MDI child's buttons on the menu bar: its icon with the system menu at the
// left end, its minimize, restore and close buttons at the right end.
#include "QVTPMenuBar.h"

#include "QVTPGlobalData.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPVisualManager.h"

#include <afxframe.h>

#include <algorithm>

// Implements the buttons a menu bar shows for a maximized MDI child. The icon button opens a copy
// of the child's system menu, brought up to date in CreateMenu, and OnAfterCreatePopup directs the
// chosen commands to the active child; a double click closes that child. The caption buttons just
// carry a system command and draw themselves, while the click is handled by the menu bar. Menu and
// icon handles are borrowed and not destroyed here.
IMPLEMENT_SERIAL(CQVTPToolbarSystemMenuButton, CQVTPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CQVTPToolbarMenuButtonsButton, CQVTPToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace
{
// The bar's frame: its parent when the bar floats in a mini frame, else its top frame.
CFrameWnd* BarFrame(CWnd* pBar)
{
    // Without a window there is no frame to look for. The result is also NULL if the mini frame's
    // parent is not a frame window.
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    CFrameWnd* pFrame = pBar->GetTopLevelFrame();
    if (CQVTPMiniFrameWnd* pMini = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, pFrame))
        pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pMini->GetParent());
    return pFrame;
}

// A missing item counts as unavailable, like a disabled or grayed one. The (UINT)-1 test names
// that case, though its bits would pass the mask as well.
BOOL IsCloseUnavailable(HMENU hSysMenu)
{
    const UINT uiState = hSysMenu != NULL ? ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND) : (UINT)-1;
    return uiState == (UINT)-1 || (uiState & (MF_DISABLED | MF_GRAYED)) != 0;
}
} // namespace

// ---- the system-menu button ---------------------------------------------------------------------

CQVTPToolbarSystemMenuButton::CQVTPToolbarSystemMenuButton() : m_hSysMenuIcon(NULL), m_hSystemMenu(NULL)
{
}

// The base class takes the menu's items, while the handle is kept besides so that CreateMenu can
// read the current states later.
CQVTPToolbarSystemMenuButton::CQVTPToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon)
    : CQVTPToolbarMenuButton(0, hSystemMenu, -1), m_hSysMenuIcon(hSystemIcon), m_hSystemMenu(hSystemMenu)
{
    if (m_hSysMenuIcon == NULL)
        m_hSysMenuIcon = qvtpGlobalData.DefaultAppIcon;
}

// The handles are copied, not duplicated, so both buttons refer to the same menu and icon.
void CQVTPToolbarSystemMenuButton::CopyFrom(const CQVTPToolbarButton& src)
{
    CQVTPToolbarMenuButton::CopyFrom(src);
    if (src.IsKindOf(RUNTIME_CLASS(CQVTPToolbarSystemMenuButton)))
    {
        const CQVTPToolbarSystemMenuButton* pSrc = static_cast<const CQVTPToolbarSystemMenuButton*>(&src);
        m_hSysMenuIcon = pSrc->m_hSysMenuIcon;
        m_hSystemMenu = pSrc->m_hSystemMenu;
    }
}

void CQVTPToolbarSystemMenuButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages*, BOOL, BOOL, BOOL,
                                              BOOL, BOOL)
{
    // Happens for a default-constructed button that has not yet received an icon through CopyFrom.
    if (m_hSysMenuIcon == NULL)
    {
        pDC->FillSolidRect(rect, RGB(255, 0, 0));
        return;
    }
    // The icon is limited to the menu button size and centred vertically: in a height of 22 a 16
    // pixel icon starts 3 pixels down.
    const int cx = std::min(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CXMENUSIZE));
    const int cy = std::min(::GetSystemMetrics(SM_CYSMICON), ::GetSystemMetrics(SM_CYMENUSIZE));
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top + (rect.Height() - cy) / 2, m_hSysMenuIcon, cx, cy, 0, NULL,
                 DI_NORMAL);
}

SIZE CQVTPToolbarSystemMenuButton::CalcButtonSize(CDC*, CSize sizeDefault, BOOL)
{
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), sizeDefault.cy);
}

CMDIFrameWnd* CQVTPToolbarSystemMenuButton::GetMDIFrame() const
{
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, BarFrame(m_pWndParent));
}

// Closes the active child, as a double click on a caption icon does. Ignored during customizing.
void CQVTPToolbarSystemMenuButton::OnDoubleClick(CWnd*)
{
    if (CQVTPToolBar::IsCustomizeMode())
        return;
    // The first click may have opened the menu, so it is closed before the child goes away.
    OnCancelMode();
    CMDIFrameWnd* pFrame = GetMDIFrame();
    CMDIChildWnd* pChild = pFrame != NULL ? pFrame->MDIGetActive() : NULL;
    if (pChild == NULL)
        return;
    // A child whose system menu refuses Close stays open.
    if (IsCloseUnavailable(::GetSystemMenu(pChild->m_hWnd, FALSE)))
        return;
    // Comes last because closing the child can remove this button from the bar.
    pChild->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}

void CQVTPToolbarSystemMenuButton::OnCancelMode()
{
    if (m_pPopupMenu != NULL && ::IsWindow(m_pPopupMenu->GetSafeHwnd()))
    {
        // A popup that is running a command is left as it is, with the pointer kept, so it is not
        // closed under that command.
        if (m_pPopupMenu->IsInCommand())
            return;
        m_pPopupMenu->UpdateParentMenu();
        m_pPopupMenu->m_bCloseParent = FALSE;
        m_pPopupMenu->CloseMenu(FALSE);
    }
    // Cleared even when the popup's window is already gone, since the menu bar takes a pointer
    // here as a sign of an open menu.
    m_pPopupMenu = NULL;
    m_bToBeClosed = FALSE;
}

void CQVTPToolbarSystemMenuButton::CreateFromMenu(HMENU hMenu)
{
    m_hSystemMenu = hMenu; // the items copied at construction stay
}

HMENU CQVTPToolbarSystemMenuButton::CreateMenu() const
{
    const HMENU hMenu = CQVTPToolbarMenuButton::CreateMenu();
    if (hMenu == NULL || m_hSystemMenu == NULL)
        return hMenu;
    // The child's current states, which may have changed since the items were copied.
    const int nCount = ::GetMenuItemCount(m_hSystemMenu);
    for (int i = 0; i < nCount; i++)
    {
        const UINT uiID = ::GetMenuItemID(m_hSystemMenu, i);
        const UINT uiState = ::GetMenuState(m_hSystemMenu, (UINT)i, MF_BYPOSITION);
        // Separators report 0 and sub-menus (UINT)-1; neither can be addressed by command. Other
        // items get both states set, so an item the child has enabled again loses its old gray.
        if (uiID == 0 || uiID == (UINT)-1 || uiState == (UINT)-1)
            continue;
        ::CheckMenuItem(hMenu, uiID, MF_BYCOMMAND | (uiState & MF_CHECKED));
        ::EnableMenuItem(hMenu, uiID, MF_BYCOMMAND | (uiState & (MF_DISABLED | MF_GRAYED)));
    }
    return hMenu;
}

void CQVTPToolbarSystemMenuButton::OnAfterCreatePopup()
{
    if (m_pPopupMenu == NULL)
        return;
    // The popup's own frame is asked first, then the frame of the bar that holds the button.
    // Without an MDI frame the popup's message window is not changed.
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, BarFrame(m_pPopupMenu));
    if (pFrame == NULL)
        pFrame = GetMDIFrame();
    if (pFrame == NULL)
        return;
    // The chosen system commands go to the child.
    m_pPopupMenu->SetMessageWnd(pFrame->MDIGetActive());
}

// ---- the caption buttons --------------------------------------------------------------------------

void CQVTPToolbarMenuButtonsButton::CopyFrom(const CQVTPToolbarButton& src)
{
    // The command has to travel with the copy, or the new button would not know what to send to
    // the child.
    CQVTPToolbarButton::CopyFrom(src);
    if (src.IsKindOf(RUNTIME_CLASS(CQVTPToolbarMenuButtonsButton)))
        m_uiSystemCommand = static_cast<const CQVTPToolbarMenuButtonsButton&>(src).m_uiSystemCommand;
}

void CQVTPToolbarMenuButtonsButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages*, BOOL, BOOL,
                                               BOOL bHighlight, BOOL, BOOL)
{
    // The style goes along so that a Close disabled in AppendSystemButtons can be drawn as such.
    CQVTPVisualManager::GetInstance()->OnDrawMenuSystemButton(pDC, rect, m_uiSystemCommand, m_nStyle, bHighlight);
}

SIZE CQVTPToolbarMenuButtonsButton::CalcButtonSize(CDC*, CSize, BOOL)
{
    // The size reported to the toolbar's layout. The menu bar then places the button with its own
    // measured size, in ArrangeSystemButtons.
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
}
