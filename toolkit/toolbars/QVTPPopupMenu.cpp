// The popup menu window: creation, filling, placement on the screen, painting, the open
// animation, closing and the chain of popups.
#include "QVTPPopupMenu.h"
#include "QVTPFrameImpl.h"

#include <afxadv.h>
#include <afxcmn.h>

#include <algorithm>

#include "QVTPCommandManager.h"
#include "QVTPDialog.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRibbonElements.h"
#include "QVTPMenuHash.h"
#include "QVTPMenuPage.h"
#include "QVTPCaptionButton.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPOleFrameWnd.h"
#include "QVTPPropertyPage.h"
#include "QVTPPropertySheet.h"
#include "QVTPTearOffRegistry.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPTrackMouse.h"
#include "QVTPUserToolsManager.h"
#include "QVTPVisualManager.h"

// Runs a popup menu window from creation to its own deletion. CreateMenuWindow makes the window,
// whose OnCreate builds the inner bar, fills it through InitMenuItems and has RecalcLayout place
// it. An animated menu is then revealed by timer steps from a picture of the finished menu, until
// the bar itself is shown. Popups link upwards through the button or ribbon element that opened
// them, and m_pActivePopupMenu holds the one being tracked. Destruction unhooks the popup in
// OnDestroy and deletes the object in PostNcDestroy, so a pointer to a closed popup must not be
// used.
IMPLEMENT_DYNCREATE(CQVTPPopupMenu, CMiniFrameWnd)

CQVTPPopupMenu* CQVTPPopupMenu::m_pActivePopupMenu = NULL;
// While set, InitMenuItems brings in rarely used rows too. ShowAllCommands sets it and the
// destruction of a popup without a parent button clears it, so it carries over to menus opened in
// between.
BOOL CQVTPPopupMenu::ShowAllItems = FALSE;
// Tick count of the last animation step, shared by all popups; OnTimer measures the elapsed time
// from it.
DWORD CQVTPPopupMenu::s_dwLastAnimTime = 0;
CRect (*CQVTPPopupMenu::WorkAreaProvider)(CPoint pt) = NULL;

namespace
{
const UINT kStringTearOffTip = 16028;
const UINT kFirstRecentFile = 0xE110;
// The two styles differ in one bit. OnCreate takes the hidden one for an animated menu, so the bar
// does not paint over the frames before the animation ends.
const DWORD kBarStyleVisible = 0x50402808 | 0x30;
const DWORD kBarStyleHidden = 0x40402808 | 0x30;

BOOL IsRTLWindow(const CWnd* pWnd)
{
    return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

BOOL IsSeparatorRow(const CQVTPToolbarButton* pButton)
{
    return (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator) != 0;
}

// Tells the dialog, page or sheet that owns the popup which popup is active (null: none).
void TellOwnerDialog(CWnd* pOwner, CQVTPPopupMenu* pMenu)
{
    // A popup without a message window reports to the main window, which may itself be one of the
    // three kinds below.
    if (pOwner == NULL)
        pOwner = AfxGetMainWnd();
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return;
    if (CQVTPDialog* pDialog = DYNAMIC_DOWNCAST(CQVTPDialog, pOwner))
        pDialog->SetActivePopupMenu(pMenu);
    else if (CQVTPPropertyPage* pPage = DYNAMIC_DOWNCAST(CQVTPPropertyPage, pOwner))
        pPage->SetActivePopupMenu(pMenu);
    else if (CQVTPPropertySheet* pSheet = DYNAMIC_DOWNCAST(CQVTPPropertySheet, pOwner))
        pSheet->SetActivePopupMenu(pMenu);
}
} // namespace

BEGIN_MESSAGE_MAP(CQVTPPopupMenu, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_TIMER()
    ON_WM_ACTIVATEAPP()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SETCURSOR()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// ---- process-wide state --------------------------------------------------------------------------

int CQVTPPopupMenu::GetAnimationType()
{
    const int nType = CQVTPToolBar::Statics().MenuAnimation;
    if (nType != SystemDefault)
        return nType;
    if (!qvtpGlobalData.IsMenuAnimation)
        return NoAnimation;
    return qvtpGlobalData.IsMenuFade ? Fade : Slide;
}

void CQVTPPopupMenu::SetAnimationType(int nType)
{
    CQVTPToolBar::Statics().MenuAnimation = nType;
}

void CQVTPPopupMenu::ResetStatics()
{
    m_pActivePopupMenu = NULL;
    ShowAllItems = FALSE;
    s_dwLastAnimTime = 0;
    WorkAreaProvider = NULL;
    CQVTPPopupMenuBar::lastCommandIndex = -1;
    CQVTPPopupMenuBar::TrackedCommand = 0;
}

CQVTPPopupMenu* CQVTPPopupMenu::GetActiveMenu()
{
    // The stored pointer counts only while its window exists and the permanent handle map leads
    // back to this very object; otherwise callers get NULL, as with no menu open.
    CQVTPPopupMenu* pMenu = m_pActivePopupMenu;
    if (pMenu == NULL || pMenu->m_hWnd == NULL || !::IsWindow(pMenu->m_hWnd) ||
        CWnd::FromHandlePermanent(pMenu->m_hWnd) != pMenu)
        return NULL;
    return pMenu;
}

CRect CQVTPPopupMenu::GetWorkArea(CPoint pt)
{
    if (WorkAreaProvider != NULL)
        return WorkAreaProvider(pt);
    CRect rect;
    MONITORINFO mi = {sizeof(MONITORINFO)};
    // A point on no monitor gives no handle here, and the primary monitor's work area is used
    // instead.
    HMONITOR hMonitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONULL);
    if (hMonitor != NULL && ::GetMonitorInfo(hMonitor, &mi))
        rect = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
}

// ---- construction ---------------------------------------------------------------------------------

CQVTPPopupMenu::CQVTPPopupMenu()
{
    CommonInit();
}

CQVTPPopupMenu::CQVTPPopupMenu(CObject* pCustPage, LPCTSTR lpszTitle)
{
    CommonInit();
    m_pMenuCustomizationPage = pCustPage;
    m_strCaption = lpszTitle != NULL ? lpszTitle : _T("");
}

void CQVTPPopupMenu::CommonInit()
{
    if (qvtpGlobalData.IsAccessibilityOn)
        EnableActiveAccessibility();
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
    m_rectTearOffCaption.SetRectEmpty();
    m_rectResize.SetRectEmpty();
    // These checks change toolkit-wide settings and not just this popup, so one popup made in a
    // remote session turns animation off for later ones as well.
    if (qvtpGlobalData.IsRemoteSession)
        SetAnimationType(NoAnimation);
    if (qvtpGlobalData.IsWin9x || qvtpGlobalData.IsNT4)
        CQVTPToolBar::Statics().MenuShadows = FALSE;
    m_iScrollBtnHeight = 2 * GetBorderSize() + CQVTPMenuGlyphs::Size().cy;
    m_iShadowSize = (CQVTPToolBar::Statics().MenuShadows && !CQVTPToolBar::IsCustomizeMode() &&
                     qvtpGlobalData.BitsPerPixel > 8)
                        ? Theme()->MenuShadowDepth
                        : 0;
    if (GetAnimationType() == Fade && qvtpGlobalData.BitsPerPixel <= 8)
        SetAnimationType(NoAnimation);
    // Has to follow the checks above, which may just have turned the animation off.
    m_bAnimationIsDone = GetAnimationType() == NoAnimation;
}

CQVTPPopupMenu::~CQVTPPopupMenu()
{
    // The menu handle is freed only when m_bAutoDestroy hands it to this object; otherwise it
    // stays with whoever supplied it.
    if (m_bAutoDestroy && m_hMenu != NULL && ::IsMenu(m_hMenu))
        ::DestroyMenu(m_hMenu);
    m_hMenu = NULL;
    delete m_pToolTip;
    m_pToolTip = NULL;
    delete m_pScrollBar;
    m_pScrollBar = NULL;
    if (m_pActivePopupMenu == this)
        m_pActivePopupMenu = NULL;
    if (GetSafeHwnd() != NULL && ::IsWindow(GetSafeHwnd()))
        DestroyWindow();
}

int CQVTPPopupMenu::GetBorderSize() const
{
    return Theme()->GetPopupMenuBorderSize();
}

// Creates, fills, places and shows the popup. CreateEx runs OnCreate before it returns, so the
// rows are loaded and m_FinalSize is set for the steps after it. The parent gives the reading
// direction, the owner window and, if asked, the position. With bOwnMessage it also receives the
// commands; without it a sub-menu takes over the message window of the popup that opened it.
BOOL CQVTPPopupMenu::CreateMenuWindow(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage)
{
    QVTPPlayMenuSound(QVTP_SOUND_MENU_POPUP);
    const CString strClass = ::AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(NULL, IDC_ARROW),
                                                   (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    m_hMenu = hMenu;
    // -1, -1 asks for a spot near the parent, 5 pixels in from its client origin: an origin at
    // 300, 200 gives 305, 205. Without a parent window it is the screen origin.
    if (x == -1 && y == -1)
    {
        if (pWndParent != NULL && pWndParent->GetSafeHwnd() != NULL)
        {
            CPoint pt(0, 0);
            pWndParent->ClientToScreen(&pt);
            x = pt.x + 5;
            y = pt.y + 5;
        }
        else
            x = y = 0;
    }
    // RecalcLayout overwrites m_ptLocation with the adjusted place. The initial point is kept so
    // that ShowAllCommands and the menus of a floating bar can start again from what was asked
    // for.
    m_ptLocation = m_ptLocationInitial = CPoint(x, y);

    DWORD dwStyle = WS_POPUP;
    if (m_pMenuCustomizationPage != NULL)
        dwStyle |= WS_CAPTION | WS_SYSMENU;
    if (IsRTLWindow(pWndParent))
    {
        m_bRTL = TRUE;
        m_bAnimationIsDone = TRUE;
    }
    const BOOL bAnimate = GetAnimationType() != NoAnimation && !CQVTPToolBar::IsCustomizeMode() && !m_bRTL;
    if (!bAnimate)
        m_bAnimationIsDone = TRUE;

    CQVTPPopupMenu* pParentPopup = GetParentPopupMenu();
    if (pParentPopup != NULL)
        m_bTrackMode = pParentPopup->m_bTrackMode;
    if (bOwnMessage)
        m_pMessageWnd = pWndParent;
    else if (pParentPopup != NULL)
        m_pMessageWnd = pParentPopup->GetMessageWnd();

    HWND hwndOwner = NULL;
    if (pWndParent != NULL && pWndParent->GetSafeHwnd() != NULL)
    {
        hwndOwner = ::GetWindow(pWndParent->GetSafeHwnd(), GW_OWNER);
        if (hwndOwner == NULL)
            hwndOwner = ::GetParent(pWndParent->GetSafeHwnd());
        if (hwndOwner == NULL)
            hwndOwner = pWndParent->GetSafeHwnd();
    }
    GetMenuBar()->SetLockedBar(bLocked);
    // When OnCreate fails, the window goes down through PostNcDestroy and the object is already
    // deleted, so the failure path must not touch a member and the caller must drop its pointer.
    if (!CWnd::CreateEx(m_bRTL ? WS_EX_LAYOUTRTL : 0, strClass, m_strCaption, dwStyle, CRect(x, y, x, y),
                        CWnd::FromHandle(hwndOwner), 0))
        return FALSE;

    if (m_bRightAlign)
    {
        // With right alignment x names the last column, and the width is known only now. For x 500
        // and width 120 the menu starts at 381 and covers 381 to 500.
        m_ptLocation.x = m_ptLocationInitial.x = x + 1 - m_FinalSize.cx;
        RecalcLayout();
    }
    GetMenuBar()->m_bIsListMode = m_bScrollBarMode;

    if (bAnimate)
    {
        // Sets the size of the first frame: Unfold starts from one column and one row, Slide from
        // full width and one row, Fade from the whole menu.
        m_AnimSize = CSize(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize);
        const int nRow = GetMenuBar()->GetRowHeight();
        const int nColumn = GetMenuBar()->GetColumns().GetSize() > 0 ? GetMenuBar()->GetColumns()[0] : m_FinalSize.cx;
        if (GetAnimationType() == Unfold)
            m_AnimSize = CSize(nColumn, nRow);
        else if (GetAnimationType() == Slide)
            m_AnimSize.cy = nRow;
        GetMenuBar()->ShowWindow(SW_HIDE);
        SetTimer(TimerAnimation, AnimationPeriod, NULL);
        s_dwLastAnimTime = ::GetTickCount();
    }
    // Pending paints are finished first, because the menu copies the screen below it for its
    // shadow and its animation.
    if (CWnd* pTop = GetTopLevelParent())
        pTop->UpdateWindow();
    if (m_iShadowSize == 0 && GetAnimationType() == Fade && bAnimate)
        m_AnimSize = m_FinalSize;
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (CQVTPToolBar::IsCustomizeMode())
    {
        GetMenuBar()->Invalidate();
        GetMenuBar()->UpdateWindow();
    }
    return TRUE;
}

int CQVTPPopupMenu::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Has to agree with the same test in CreateMenuWindow: a bar made hidden here is shown at the
    // end of the animation started there.
    const BOOL bAnimate = GetAnimationType() != NoAnimation && !CQVTPToolBar::IsCustomizeMode() && !m_bRTL;
    GetMenuBar()->m_bTrackMode = m_bTrackMode;
    if (m_pParentBtn != NULL && m_pParentBtn->IsMenuPaletteMode())
    {
        GetMenuBar()->m_bPaletteMode = TRUE;
        GetMenuBar()->m_bNoImageGutter = TRUE;
        GetMenuBar()->m_nPaletteRows = m_pParentBtn->GetPaletteRows();
    }
    if (m_pParentBtn != NULL)
        GetMenuBar()->m_pRelatedToolbar = DYNAMIC_DOWNCAST(CQVTPToolBar, m_pParentBtn->GetParentWnd());
    if (!GetMenuBar()->CreateToolBar(this, bAnimate ? kBarStyleHidden : kBarStyleVisible, 1))
        return -1;
    if (CQVTPPopupMenu* pParentPopup = GetParentPopupMenu())
        m_nMaxWidth = pParentPopup->m_nMaxWidth;
    GetMenuBar()->SetMaxWidth(m_nMaxWidth);
    // Without a message window, a sub-menu's rows answer to the window the first menu's rows
    // answer to: the menus in between hold no command handlers, and they close before a
    // command posted to them would arrive.
    CWnd* pRowsOwner = GetParent();
    CQVTPPopupMenu* pOpenerPopup = m_pMessageWnd == NULL ? GetParentPopupMenu() : NULL;
    if (pOpenerPopup != NULL && pOpenerPopup->GetMenuBar()->GetSafeHwnd() != NULL)
        if (CWnd* pOpenerRowsOwner = pOpenerPopup->GetMenuBar()->GetOwner())
            pRowsOwner = pOpenerRowsOwner;
    GetMenuBar()->SetOwner(pRowsOwner);

    // Ribbon popups and floaties get a separate shadow window when layered windows exist. Zeroing
    // m_iShadowSize then keeps the layout and painting from adding drawn strips, even when the
    // shadow window could not be made.
    if (m_iShadowSize > 0 && qvtpGlobalData.pfnUpdateLayeredWindow != NULL &&
        (m_pParentRibbonElement != NULL || IsFloaty()))
    {
        m_pWndShadow = new CQVTPShadowWnd(this, m_iShadowSize);
        if (!m_pWndShadow->Create())
        {
            delete m_pWndShadow;
            m_pWndShadow = NULL;
        }
        m_iShadowSize = 0;
    }
    if (!InitMenuItems())
        return -1;
    return 0;
}

// Fills the bar from the menu handle, then from recent files and user tools, updates the command
// states, activates the popup and lays it out. The order matters: ActivatePopupMenu may append the
// show-all button, which RecalcLayout has to measure. FALSE from here makes OnCreate fail.
// ShowAllCommands runs it again on the existing window.
BOOL CQVTPPopupMenu::InitMenuItems()
{
    if (m_hMenu != NULL)
    {
        // A popup opened by a button is imported from its handle; another one first tries the hash
        // and imports only on a miss.
        if (m_pParentBtn != NULL || !qvtpMenuHash.LoadMenuBar(m_hMenu, GetMenuBar()))
        {
            BOOL bShowAll = TRUE;
            // Rows are held back only when all of these hold: a button opened the menu, show-all
            // is off, recently used menus are on and the usage counts have enough data.
            if (m_pParentBtn != NULL && !ShowAllItems && CQVTPToolBar::Statics().RecentlyUsedMenus &&
                CQVTPToolBar::GetCommandUsageCounts().HasEnoughData())
                bShowAll = FALSE;
            if (!GetMenuBar()->ImportFromMenu(m_hMenu, bShowAll))
                return FALSE;
        }
    }
    // Customize mode keeps the placeholder rows, since UpdateParentMenu exports the bar's rows
    // back into the opening button.
    if (!CQVTPToolBar::IsCustomizeMode())
    {
        InsertRecentFiles();
        InsertUserTools();
    }
    CWnd* pTarget = GetMenuBar()->GetCommandTarget();
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pTarget);
    if (pFrame == NULL)
        pFrame = GetParentFrame() != NULL ? GetParentFrame() : DYNAMIC_DOWNCAST(CFrameWnd, GetOwner());
    if (pFrame != NULL)
        GetMenuBar()->OnUpdateCmdUI(pFrame, FALSE);
    if (!ActivatePopupMenu(GetHostFrame(), this))
        return FALSE;
    RecalcLayout();
    return TRUE;
}

CFrameWnd* CQVTPPopupMenu::GetHostFrame() const
{
    return g_pQVTPActiveInPlaceFrame != NULL ? g_pQVTPActiveInPlaceFrame : GetTopLevelFrame();
}

void CQVTPPopupMenu::InsertRecentFiles()
{
    CWinApp* pApp = AfxGetApp();
    CRecentFileList* pMRU = pApp != NULL ? pApp->m_pRecentFileList : NULL;
    if (pMRU == NULL)
        return;
    int iPlace = -1;
    for (int i = 0; i < m_wndMenuBar.GetCount(); i++)
    {
        const CQVTPToolbarButton* pButton = m_wndMenuBar.GetButton(i);
        // The text is compared as well as the id, because a row already filled in for the first
        // file has the same id.
        if (pButton->m_nID == kFirstRecentFile && pButton->m_strText == _T("Recent File"))
        {
            iPlace = i;
            break;
        }
    }
    if (iPlace < 0)
        return;

    TCHAR szDir[MAX_PATH + 2] = {0};
    ::GetCurrentDirectory(MAX_PATH, szDir);
    CString strBase(szDir);
    strBase += _T('\\');
    int nInserted = 0;
    for (int i = 0; i < pMRU->GetSize(); i++)
    {
        CString strName;
        // Empty slots are skipped, and the number shown counts inserted rows while the id follows
        // the slot. With slots 0 and 2 filled, the rows are &1 with 0xE110 and &2 with 0xE112.
        if (!pMRU->GetDisplayName(strName, i, strBase, strBase.GetLength()))
            continue;
        CString strText;
        strText.Format(_T("&%d %s"), nInserted + 1, (LPCTSTR)strName);
        CQVTPToolbarMenuButton button(kFirstRecentFile + i, NULL, -1, strText);
        button.m_bText = TRUE;
        button.m_bImage = FALSE;
        if (m_wndMenuBar.InsertButtonCopy(button, iPlace + nInserted) >= 0)
            nInserted++;
    }
    // The placeholder goes last: with no entry in its place the bar drops the second of
    // two separators that now meet.
    m_wndMenuBar.RemoveButton(iPlace + nInserted);
}

// Replaces the tools entry row with the user's tools and keeps separators from doubling.
// bPrevSeparator says whether the row above i is a separator or the top edge. Take Options, entry,
// separator, Close with two tools: the entry goes, a separator, both tools and another separator
// come in, and the menu's own separator is dropped as a second one. The result is Options,
// separator, two tools, separator, Close.
void CQVTPPopupMenu::InsertUserTools()
{
    CQVTPUserToolsManager* pTools = g_pQVTPUserToolsManager;
    if (pTools == NULL)
        return;
    const CObList& lstTools = pTools->GetUserTools();
    BOOL bPrevSeparator = TRUE; // nothing above the first row
    BOOL bToolsInserted = FALSE;
    for (int i = 0; i < m_wndMenuBar.GetCount();)
    {
        CQVTPToolbarButton* pButton = m_wndMenuBar.GetButton(i);
        if (IsSeparatorRow(pButton))
        {
            if (bPrevSeparator)
            {
                // The index stays put after a removal, as the next row has moved into place i.
                m_wndMenuBar.RemoveButton(i);
                continue;
            }
            bPrevSeparator = TRUE;
            i++;
            continue;
        }
        if (pButton->m_nID != pTools->GetToolsEntryCmd())
        {
            bPrevSeparator = FALSE;
            i++;
            continue;
        }
        m_wndMenuBar.RemoveButton(i);
        if (bToolsInserted)
            continue;
        bToolsInserted = TRUE;
        if (!bPrevSeparator && !lstTools.IsEmpty() && m_wndMenuBar.GetCount() > 0)
        {
            m_wndMenuBar.InsertSeparator(i++);
            bPrevSeparator = TRUE;
        }
        for (POSITION pos = lstTools.GetHeadPosition(); pos != NULL;)
        {
            const CQVTPUserTool* pTool = static_cast<const CQVTPUserTool*>(lstTools.GetNext(pos));
            const int iUserImage = CQVTPCommandManager::GetInstance()->GetCmdImage(pTool->m_uiCmdId, TRUE);
            CQVTPToolbarMenuButton button(pTool->m_uiCmdId, NULL, iUserImage >= 0 ? iUserImage : 0,
                                          pTool->m_strLabel, iUserImage >= 0);
            button.m_bText = TRUE;
            if (m_wndMenuBar.InsertButtonCopy(button, i) >= 0)
            {
                i++;
                bPrevSeparator = FALSE;
            }
        }
        if (!lstTools.IsEmpty() && i < m_wndMenuBar.GetCount())
        {
            m_wndMenuBar.InsertSeparator(i++);
            bPrevSeparator = TRUE;
        }
    }
}

// Makes a popup the current one for its owner dialog, its frame and the tracking chain. It runs
// when a popup is filled and again on the parent when CloseMenu closes a sub-menu, so its steps
// must bear repetition.
BOOL CQVTPPopupMenu::ActivatePopupMenu(CFrameWnd* pTopFrame, CQVTPPopupMenu* pPopupMenu)
{
    if (pPopupMenu == NULL)
        return FALSE;
    TellOwnerDialog(pPopupMenu->m_pMessageWnd, pPopupMenu);
    // The toolkit frame may refuse the popup.
    if (pTopFrame != NULL && !CQVTPFrameImpl::FrameShowPopupMenu(pTopFrame, pPopupMenu))
    {
        // A popup still being made fails its creation (and frees itself); one already on
        // screen closes.
        if (!pPopupMenu->m_bIsClosing && pPopupMenu->GetSafeHwnd() != NULL &&
            (pPopupMenu->GetStyle() & WS_VISIBLE) != 0)
            pPopupMenu->CloseMenu(FALSE);
        return FALSE;
    }
    CQVTPPopupMenuBar* pBar = pPopupMenu->GetMenuBar();
    if (pPopupMenu->m_pParentBtn != NULL && !pBar->AreAllCommandsShown())
    {
        const int nCount = pBar->GetCount();
        CQVTPToolbarButton* pLast = nCount > 0 ? pBar->GetButton(nCount - 1) : NULL;
        // Looking at the last row first keeps a repeated call from adding a second show-all
        // button.
        if (pLast == NULL || !pLast->IsKindOf(RUNTIME_CLASS(CQVTPShowAllButton)))
            pBar->InsertButton(new CQVTPShowAllButton);
    }
    if (pPopupMenu->m_bTrackMode)
        m_pActivePopupMenu = pPopupMenu;
    return TRUE;
}

// ---- the chain ---------------------------------------------------------------------------------------

CQVTPPopupMenu* CQVTPPopupMenu::GetParentPopupMenu() const
{
    // Opened by a menu button, or by a ribbon element that may itself sit on a popup's bar.
    CWnd* pOpenerWnd = NULL;
    if (m_pParentBtn != NULL)
        pOpenerWnd = m_pParentBtn->GetParentWnd();
    else if (m_pParentRibbonElement != NULL)
        pOpenerWnd = m_pParentRibbonElement->GetParentWnd();
    CQVTPPopupMenuBar* pBar = DYNAMIC_DOWNCAST(CQVTPPopupMenuBar, pOpenerWnd);
    // NULL marks the top of the chain: the opener does not sit on a popup's bar.
    return pBar != NULL ? pBar->GetPopupMenu() : NULL;
}

CQVTPToolBar* CQVTPPopupMenu::GetParentMenuBar() const
{
    if (m_pParentBtn == NULL)
        return NULL;
    CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, m_pParentBtn->GetParentWnd());
    return pBar != NULL && pBar->IsMenuBar() ? pBar : NULL;
}

CWnd* CQVTPPopupMenu::GetParentButtonRect(CRect& rect) const
{
    // The rectangle is in client coordinates of the returned window, so callers convert it before
    // comparing it with screen positions. NULL goes with an empty rectangle.
    rect.SetRectEmpty();
    if (m_pParentBtn == NULL)
        return NULL;
    CWnd* pWnd = m_pParentBtn->GetParentWnd();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    rect = m_pParentBtn->Rect();
    return pWnd;
}

BOOL CQVTPPopupMenu::PostCommand(UINT uiCommandID)
{
    if (m_pMessageWnd == NULL || m_pMessageWnd->GetSafeHwnd() == NULL)
        return FALSE;
    // Ids from 0xF000 to 0xF1EF travel as system commands: 0xF060 becomes WM_SYSCOMMAND, 0xF1F0 an
    // ordinary WM_COMMAND. Posting returns before the command runs, so the menu can close first.
    const BOOL bSystem = uiCommandID >= 0xF000 && uiCommandID < 0xF1F0;
    m_pMessageWnd->PostMessage(bSystem ? WM_SYSCOMMAND : WM_COMMAND, uiCommandID);
    return TRUE;
}

CQVTPToolbarMenuButton* CQVTPPopupMenu::GetMenuItem(int iIndex) const
{
    return DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, GetMenuBar()->GetButton(iIndex));
}

int CQVTPPopupMenu::InsertItem(const CQVTPToolbarMenuButton& button, int iInsertAt)
{
    return GetMenuBar()->InsertButtonCopy(button, iInsertAt);
}

CQVTPToolbarMenuButton* CQVTPPopupMenu::GetSelItem()
{
    return DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, GetMenuBar()->GetHighlightedButton());
}

void CQVTPPopupMenu::UpdateParentMenu()
{
    if (!CQVTPToolBar::IsCustomizeMode())
        return;
    // Works upwards, so each parent exports rows that already hold the change made below it. The
    // exported handle is a temporary one, destroyed once the button has read it.
    for (CQVTPPopupMenu* pPopup = this; pPopup != NULL; pPopup = pPopup->GetParentPopupMenu())
    {
        CQVTPToolbarMenuButton* pButton = pPopup->m_pParentBtn;
        if (pButton == NULL || pButton->IsMenuPaletteMode())
            return;
        const HMENU hMenu = pPopup->GetMenuBar()->ExportToMenu();
        if (hMenu == NULL)
            return;
        pButton->CreateFromMenu(hMenu);
        ::DestroyMenu(hMenu);
    }
}

void CQVTPPopupMenu::SetQuickCustomizeMode()
{
    // The setting is toolkit-wide; OnDestroy puts the saved value back. Call this once per popup,
    // as a second call would save the value switched off here.
    m_bSavedRecentlyUsed = CQVTPToolBar::Statics().RecentlyUsedMenus;
    CQVTPToolBar::Statics().RecentlyUsedMenus = FALSE;
    m_bQuickCustomize = TRUE;
}

void CQVTPPopupMenu::EnableResize(CSize sizeMinResize)
{
    m_bIsResizable = sizeMinResize.cx > 0 || sizeMinResize.cy > 0;
    m_sizeMinResize = sizeMinResize;
    // The stored minimum height gets 12 or 9 pixels on top: 100 by 50 becomes 100 by 62, and 0 by
    // 50 becomes 0 by 59. EnableVertResize stores its value as given.
    if (m_bIsResizable)
        m_sizeMinResize.cy += sizeMinResize.cx > 0 ? 12 : 9;
}

void CQVTPPopupMenu::EnableVertResize(int nMinResize)
{
    m_bIsResizable = nMinResize > 0;
    m_sizeMinResize = CSize(0, nMinResize);
}

// Closes this popup alone and hands over to the popup that opened it; at the top of the chain the
// owner is told that no popup is active. Clearing m_bCloseParent makes the difference from a plain
// WM_CLOSE, after which OnDestroy may close the parent too.
void CQVTPPopupMenu::CloseMenu(BOOL bSetFocus)
{
    if (GetSafeHwnd() == NULL)
        return;
    m_bIsClosing = TRUE;
    UpdateParentMenu();
    CQVTPPopupMenu* pParentPopup = GetParentPopupMenu();
    if (pParentPopup != NULL)
    {
        m_bCloseParent = FALSE;
        ActivatePopupMenu(GetHostFrame(), pParentPopup);
    }
    else
    {
        TellOwnerDialog(m_pMessageWnd, NULL);
        CQVTPToolBar* pMenuBar = GetParentMenuBar();
        if (bSetFocus && pMenuBar != NULL && pMenuBar->GetSafeHwnd() != NULL)
            pMenuBar->SetFocus();
    }
    // Stays last: the close can end in PostNcDestroy, which deletes this object.
    SendMessage(WM_CLOSE);
}

// Rebuilds the open menu with its rarely used rows. The flag has to be set before InitMenuItems
// reads it. The menu is hidden meanwhile and its saved shadow background dropped, so that both are
// taken afresh at the new size.
void CQVTPPopupMenu::ShowAllCommands()
{
    if (m_pParentBtn == NULL)
        return;
    GetMenuBar()->HighlightItem(-1);
    ShowAllItems = TRUE;
    QVTPPlayMenuSound(QVTP_SOUND_MENU_POPUP);
    ShowWindow(SW_HIDE);
    m_bShown = FALSE;
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
    // Placement starts from the point first asked for, since the longer menu may have to flip
    // where the short one did not.
    m_ptLocation = m_ptLocationInitial;
    InitMenuItems();
    if (m_bScrollable)
        AdjustScroll(TRUE);
    if (CWnd* pTop = GetTopLevelParent())
        pTop->UpdateWindow();
    ShowWindow(SW_SHOWNOACTIVATE);
    if (CWnd* pWnd = m_pParentBtn->GetParentWnd())
        if (pWnd->GetSafeHwnd() != NULL)
            pWnd->InvalidateRect(m_pParentBtn->Rect());
}

// ---- placement -------------------------------------------------------------------------------------

void CQVTPPopupMenu::RecalcLayout(BOOL /*bNotify*/)
{
    // Measures the menu, fits it into the work area and sizes the window. x is the left edge, or
    // the right edge in right-to-left mode, where the window is placed at x - size.cx. Extras are
    // added to the rows' size first; then the menu flips sideways, then up or down, and is cut
    // down where it still does not fit, which turns scrolling on. m_nDropDirection and the two
    // animation flags record the side it ended up on.
    if (GetSafeHwnd() == NULL || GetMenuBar()->GetSafeHwnd() == NULL || GetMenuBar()->m_bShadowUpdate)
        return;
    const int nBorder = GetBorderSize();
    const CRect work = GetWorkArea(m_ptLocation);
    const BOOL bRTL = m_bRTL;
    const BOOL bCustomizing = CQVTPToolBar::IsCustomizeMode();
    int x = m_ptLocation.x, y = m_ptLocation.y;

    const BOOL bTearable = m_pParentBtn != NULL && m_pParentBtn->IsTearOff() && !bCustomizing;
    if (m_bIsResizing)
    {
        m_sizeCurrent.cx = std::min<int>(m_sizeCurrent.cx, bRTL ? x - 2 * nBorder - work.left : work.right - 2 * nBorder - x);
        m_sizeCurrent.cy = std::min<int>(m_sizeCurrent.cy, work.bottom - y - 2 * nBorder - ResizeBarHeight());
    }
    x = std::max<int>(work.left, std::min<int>(x, work.right));
    // A menu with a button keeps its y here, because the steps below need the real drop point to
    // decide whether it moves above the button.
    if (m_pParentBtn == NULL)
        y = std::max<int>(work.top, std::min<int>(y, work.bottom));

    CSize size;
    BOOL bScrollBarAdded = FALSE;
    if (m_bIsResizing || m_bWasResized)
        size = m_sizeCurrent;
    else
    {
        size = GetMenuBar()->CalcMenuSize();
        size.cx += 2 * nBorder;
        size.cy += 2 * nBorder;
        if (m_bScrollable && m_bScrollBarMode)
        {
            size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
            // Remembers that the width is in, so the check near the end does not add it a second
            // time.
            bScrollBarAdded = TRUE;
        }
    }

    m_rectTearOffCaption.SetRectEmpty();
    if (m_pMenuCustomizationPage != NULL)
        size.cy += ::GetSystemMetrics(SM_CYSMCAPTION) + 2 * ::GetSystemMetrics(SM_CYBORDER) + 5;
    else if (bTearable)
    {
        // The strip takes the top TearOffHeight pixels inside the border. Its tooltip is created
        // on first need and kept through later layouts.
        m_rectTearOffCaption = CRect(nBorder, nBorder, size.cx - nBorder, nBorder + TearOffHeight);
        size.cy += TearOffHeight;
        if (m_pToolTip == NULL)
        {
            m_pToolTip = new CToolTipCtrl;
            if (m_pToolTip->Create(this, TTS_ALWAYSTIP))
            {
                m_pToolTip->Activate(TRUE);
                if (qvtpGlobalData.MaxTooltipWidth != -1 && qvtpGlobalData.MaxTooltipWidth > 0)
                    m_pToolTip->SetMaxTipWidth(qvtpGlobalData.MaxTooltipWidth);
                CString strTip;
                strTip.LoadString(kStringTearOffTip);
                m_pToolTip->AddTool(this, strTip, m_rectTearOffCaption, 1);
            }
        }
    }

    if (m_nMaxHeight > 0 && m_nMaxHeight < size.cy && !m_bWasResized)
    {
        const int nRow = std::max(1, GetMenuBar()->GetRowHeight());
        // Cuts to whole rows: a limit of 200 with border 2 and row height 22 leaves room for 196 /
        // 22 = 8 rows, so the height is 176 + 4 + 2 = 182.
        size.cy = ((m_nMaxHeight - 2 * nBorder) / nRow) * nRow + 2 * nBorder + 2;
        m_bIsHeightLimited = TRUE;
        m_bScrollable = TRUE;
    }

    m_rectResize.SetRectEmpty();
    if (m_bIsResizable)
    {
        const int h = ResizeBarHeight();
        if (m_bResizeBarTop)
            m_rectResize = CRect(nBorder, nBorder, size.cx - nBorder, nBorder + h);
        else
            m_rectResize = CRect(nBorder, size.cy - nBorder, size.cx - nBorder, size.cy - nBorder + h);
        size.cy += h;
    }

    CRect rectButton;
    CWnd* pButtonWnd = GetParentButtonRect(rectButton);
    CQVTPToolBar* pMenuBar = GetParentMenuBar();
    if (pMenuBar != NULL && pMenuBar->IsFloating() && m_pParentBtn != NULL)
    {
        // For the menu of a floating menu bar the drop direction picks the place, measured from
        // the initial point. DropAbove with that point at y 300, a button 22 high and a menu 150
        // high gives 300 - 22 - 150 + 1 = 129.
        const CSize sizeButton = m_pParentBtn->Rect().Size();
        switch (m_nDropDirection)
        {
        case DropAbove:
            y = m_ptLocationInitial.y - sizeButton.cy - size.cy + 1;
            break;
        case DropRight:
            x = m_ptLocationInitial.x + (bRTL ? -sizeButton.cx : sizeButton.cx);
            y = m_ptLocationInitial.y - sizeButton.cy + 1;
            break;
        case DropLeft:
            x = bRTL ? m_ptLocationInitial.x + size.cx : m_ptLocationInitial.x - size.cx;
            y = m_ptLocationInitial.y - sizeButton.cy + 1;
            if (x < work.left || x > work.right)
            {
                // Once pushed to the edge the menu no longer sits beside its button, hence
                // DropFree.
                x = x < work.left ? work.left : work.right;
                m_nDropDirection = DropFree;
            }
            break;
        }
    }

    // A sub-menu of a quick-customize menu's item opens beside that item.
    CQVTPPopupMenu* pParentPopup = GetParentPopupMenu();
    CRect rectQuickItem;
    rectQuickItem.SetRectEmpty();
    if (Theme() != NULL && Theme()->IsMenuShadowOn() && pParentPopup != NULL && pParentPopup->m_bQuickCustomize &&
        !m_bQuickCustomize && m_pParentBtn != NULL && m_pParentBtn->m_bQuickCustomMode && pButtonWnd != NULL)
    {
        if (!bRTL)
            pParentPopup->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        rectQuickItem = rectButton;
        pButtonWnd->ClientToScreen(&rectQuickItem);
        y = rectQuickItem.top;
        if (m_nDropDirection == DropLeft)
            x = bRTL ? rectQuickItem.left : rectQuickItem.left - size.cx;
        else
            x = bRTL ? rectQuickItem.right + size.cx : rectQuickItem.right;
    }

    // Sideways: flip to the other side of the parent popup, or of the button.
    if ((bRTL && x - size.cx < work.left) || (!bRTL && !m_bRightAlign && x + size.cx > work.right))
    {
        // A sub-menu goes to the other side of its parent popup. In a work area ending at 1000, a
        // menu 200 wide at x 890 would end at 1090; with the parent's left edge at 700 it opens at
        // 500 instead.
        if (pParentPopup != NULL)
        {
            CRect rectParent;
            pParentPopup->GetWindowRect(&rectParent);
            x = bRTL ? rectParent.right + size.cx : rectParent.left - size.cx;
            m_nDropDirection = bRTL ? DropRight : DropLeft;
        }
        else if (pButtonWnd != NULL && DYNAMIC_DOWNCAST(CQVTPToolBar, pButtonWnd) != NULL &&
                 !static_cast<CQVTPToolBar*>(pButtonWnd)->IsHorizontal())
        {
            CRect rectScreen = rectButton;
            pButtonWnd->ClientToScreen(&rectScreen);
            x = bRTL ? rectScreen.right + size.cx : rectScreen.left - size.cx;
            x = std::min<int>(x, work.right - size.cx - 1);
            m_nDropDirection = DropLeft;
        }
        else
        {
            if (bRTL)
                x = work.left + 1 + size.cx;
            else if (!m_bRightAlign)
                x = work.right - size.cx - 1;
            else
                x = work.left + 1;
            m_nDropDirection = DropFree;
        }
        const int xOld = x;
        if (bRTL)
            x = std::max<int>(x, work.left + size.cx);
        else
            x = std::max<int>(x, (int)work.left);
        if (x != xOld)
            m_nDropDirection = DropFree;
        if (!bRTL)
            m_bAnimFromLeft = FALSE;
    }

    // Downwards.
    if (y + size.cy > work.bottom)
    {
        if (m_bIsResizable)
        {
            // A menu opening upwards has its free edge at the top, so the resize bar moves there.
            m_bResizeBarTop = TRUE;
            m_rectResize.OffsetRect(0, -m_rectResize.top + nBorder);
        }
        m_bAnimFromTop = FALSE;
        if (pButtonWnd != NULL && m_nDropDirection != DropRight && m_nDropDirection != DropLeft)
        {
            CRect rectScreen = rectButton;
            pButtonWnd->ClientToScreen(&rectScreen);
            const int yAbove = rectScreen.top - size.cy;
            CQVTPToolBar* pButtonBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pButtonWnd);
            const BOOL bHorzBar = pButtonBar == NULL || pButtonBar->IsHorizontal();
            if (yAbove >= work.top)
            {
                y = yAbove;
                m_nDropDirection = bHorzBar ? DropAbove : DropFree;
            }
            else
            {
                // The menu fits neither way, so it is shrunk. With a work area from 0 to 1000, a
                // button from 600 to 622 and a menu 700 high, there are 600 pixels above and 378
                // below, so it fills 0 to 600. Sub-menus, ribbon popups and menus not opened from
                // a horizontal bar stay below even when above has more room.
                const int nRoomAbove = rectScreen.top - work.top;
                const int nRoomBelow = work.bottom - y;
                if (nRoomAbove > nRoomBelow && pButtonBar != NULL && bHorzBar && pParentPopup == NULL &&
                    m_pParentRibbonElement == NULL)
                {
                    size.cy = nRoomAbove;
                    y = work.top;
                    m_nDropDirection = DropFree;
                }
                else
                {
                    size.cy = nRoomBelow;
                    m_bAnimFromTop = TRUE;
                    if (m_bIsResizable)
                    {
                        m_bResizeBarTop = FALSE;
                        m_rectResize.OffsetRect(0, size.cy - nBorder - m_rectResize.bottom + ResizeBarHeight());
                    }
                }
                m_bIsHeightLimited = TRUE;
                m_bScrollable = TRUE;
            }
        }
        else if (!rectQuickItem.IsRectEmpty())
            y = rectQuickItem.bottom - size.cy - 1;
        else
        {
            y -= size.cy;
            // A sub-menu comes back down by one row and two borders, to end beside the row that
            // opened it: y 900, height 300, row 22 and border 2 give 626, so it ends at 926.
            if (pParentPopup != NULL)
                y += GetMenuBar()->GetRowHeight() + 2 * nBorder;
        }
        if (y < work.top)
        {
            y = work.top;
            m_nDropDirection = DropFree;
        }
        if (y + size.cy > work.bottom)
        {
            size.cy = work.bottom - y;
            m_bIsHeightLimited = TRUE;
            m_bScrollable = TRUE;
        }
    }
    if (y < work.top)
    {
        if (pButtonWnd != NULL && pParentPopup == NULL)
        {
            // There is no room above either, so the menu goes back under its button or, as a
            // sub-menu or without a button, against the top edge. If it then overruns the bottom,
            // it takes the full work area height and scrolls.
            CRect rectScreen = rectButton;
            pButtonWnd->ClientToScreen(&rectScreen);
            y = rectScreen.bottom;
            CQVTPToolBar* pButtonBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pButtonWnd);
            m_nDropDirection = (pButtonBar == NULL || pButtonBar->IsHorizontal()) ? DropBelow : DropFree;
        }
        else
            y = work.top;
        if (y + size.cy > work.bottom)
        {
            y = work.top;
            size.cy = work.Height();
            m_bIsHeightLimited = TRUE;
            m_bScrollable = TRUE;
            m_nDropDirection = DropFree;
        }
    }
    // Scrolling was turned on by one of the cuts above, after the width was measured, so the
    // scroll bar's width is added now.
    if (m_bScrollable && m_bScrollBarMode && !bScrollBarAdded && !m_bWasResized)
    {
        size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
        m_rectResize.right += ::GetSystemMetrics(SM_CXVSCROLL);
    }

    // m_FinalSize leaves the shadow out; outside customize mode the window itself is larger by
    // m_iShadowSize each way. The animation and the right alignment in CreateMenuWindow rely on
    // that.
    m_FinalSize = size;
    m_ptLocation = CPoint(x, y);
    CSize sizeWindow = size;
    if (!bCustomizing)
        sizeWindow += CSize(m_iShadowSize, m_iShadowSize);
    if (m_pMenuCustomizationPage != NULL)
        SetWindowPos(NULL, 0, 0, sizeWindow.cx, sizeWindow.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(NULL, bRTL ? x - size.cx : x, y, sizeWindow.cx, sizeWindow.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    if (bCustomizing)
        GetMenuBar()->ArrangeButtons();

    if (m_iShadowSize > 0 && !bCustomizing && pButtonWnd != NULL)
    {
        // Repaints the parts of the opening button that the shadow strips cover, since the menu's
        // first paint copies those pixels from the screen.
        CRect rectWindow;
        GetWindowRect(&rectWindow);
        CRect rectButtonScreen = rectButton;
        pButtonWnd->ClientToScreen(&rectButtonScreen);
        const CRect strips[2] = {CRect(rectWindow.right - m_iShadowSize, rectWindow.top, rectWindow.right, rectWindow.bottom),
                                 CRect(rectWindow.left, rectWindow.bottom - m_iShadowSize, rectWindow.right, rectWindow.bottom)};
        for (const CRect& strip : strips)
        {
            CRect rectInter;
            if (rectInter.IntersectRect(strip, rectButtonScreen))
            {
                pButtonWnd->ScreenToClient(&rectInter);
                pButtonWnd->RedrawWindow(rectInter, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
            }
        }
    }
    if (m_bScrollable && m_bScrollBarMode && !m_bWasResized)
        RedrawWindow();
}

// ---- painting ---------------------------------------------------------------------------------------

void CQVTPPopupMenu::OnPaint()
{
    // The rows are a child window with its own painting; here just the frame around them is drawn,
    // or an animation frame that holds both.
    CPaintDC dc(this);
    if (m_bAnimationIsDone || CQVTPToolBar::IsCustomizeMode())
        DrawMenu(&dc);
    else
        DrawAnimationFrame(&dc);
}

void CQVTPPopupMenu::DrawMenu(CDC* pDC)
{
    // Draws from the outside in: shadow, border, tear-off strip, scroll buttons, resize bar.
    // rectClient is cut by the shadow and then by the border, so the order of the first steps
    // decides where the later ones land.
    CQVTPVisualManager* pTheme = Theme();
    CRect rectClient;
    GetClientRect(&rectClient);
    const BOOL bCustomizing = CQVTPToolBar::IsCustomizeMode();
    if (m_iShadowSize > 0 && !bCustomizing)
    {
        CRect rectExclude;
        if (GetParentPopupMenu() == NULL)
        {
            CRect rectButton;
            if (CWnd* pButtonWnd = GetParentButtonRect(rectButton))
            {
                rectButton.right--;
                rectButton.bottom--;
                pButtonWnd->ClientToScreen(&rectButton);
                ScreenToClient(&rectButton);
                rectExclude = rectButton;
            }
        }
        else if (pTheme->IsMenuShadowOn() && GetParentPopupMenu()->m_bQuickCustomize && m_nDropDirection == DropLeft)
        {
            // The shadow runs under the quick-customize item this menu opened beside.
            CRect rectButton;
            if (CWnd* pButtonWnd = GetParentButtonRect(rectButton))
            {
                rectButton.bottom += 2;
                pButtonWnd->ClientToScreen(&rectButton);
                ScreenToClient(&rectButton);
                rectExclude = rectButton;
            }
        }
        if (!m_bShown && IsWindowVisible())
        {
            // The first paint keeps what lies under the shadow strips.
            CWindowDC dcScreen(NULL);
            // Later paints must not do this: the screen then shows the menu's own shadow, and
            // copying it would darken the strips again. m_bShown is reset when the menu is hidden
            // or its shadow refreshed.
            CRect rectWindow;
            GetWindowRect(&rectWindow);
            pDC->BitBlt(0, 0, rectWindow.Width(), rectWindow.Height(), &dcScreen, rectWindow.left, rectWindow.top,
                        SRCCOPY);
        }
        // The two bitmaps are members, so what they hold lasts between paints; UpdateShadow and
        // ShowAllCommands delete them to have the background taken again.
        pTheme->OnDrawMenuShadow(pDC, rectClient, rectExclude, m_iShadowSize, 100, 65, &m_bmpShadowBottom,
                                 &m_bmpShadowRight, m_bRTL);
        rectClient.right -= m_iShadowSize;
        rectClient.bottom -= m_iShadowSize;
        if (m_bRTL)
            rectClient.OffsetRect(-m_iShadowSize, 0);
    }
    pTheme->OnDrawMenuBorder(pDC, this, rectClient);
    const int nBorder = GetBorderSize();
    rectClient.DeflateRect(nBorder, nBorder);
    if (!m_rectTearOffCaption.IsRectEmpty())
        pTheme->OnDrawTearOffCaption(pDC, m_rectTearOffCaption, m_bIsTearOffCaptionActive);
    if (m_bScrollable)
    {
        if (!m_rectScrollUp.IsRectEmpty() && CanScrollUp())
            pTheme->OnDrawMenuScrollButton(pDC, m_rectScrollUp, FALSE, m_iScrollMode < 0, FALSE, FALSE);
        if (!m_rectScrollDn.IsRectEmpty() && CanScrollDown())
        {
            CRect rectFill = rectClient;
            rectFill.top = ItemArea().bottom;
            rectFill.bottom = m_rectScrollDn.top;
            if (rectFill.Height() > 0)
                pTheme->OnFillBarBackground(pDC, GetMenuBar(), rectFill, rectFill);
            pTheme->OnDrawMenuScrollButton(pDC, m_rectScrollDn, TRUE, m_iScrollMode > 0, FALSE, FALSE);
        }
    }
    if (!m_rectResize.IsRectEmpty())
        pTheme->OnDrawMenuResizeBar(pDC, m_rectResize, (m_sizeMinResize.cx > 0 ? 1 : 0) | (m_bResizeBarTop ? 2 : 0));
    m_bShown = TRUE;
}

void CQVTPPopupMenu::DrawAnimationFrame(CDC* pDC)
{
    // Draws one step of the opening. The first call prepares three bitmaps of full size: the
    // screen behind, the finished menu over it, and a work frame for the fade. Later calls just
    // blend or copy from them, so the rows are drawn once for the whole animation.
    const CSize sizeFull(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize);
    if (sizeFull.cx <= 0 || sizeFull.cy <= 0)
        return;
    if (m_bmpMenuImage.GetSafeHandle() == NULL)
    {
        CDC dcMem;
        if (!dcMem.CreateCompatibleDC(pDC))
            return;
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = sizeFull.cx;
        bmi.bmiHeader.biHeight = -sizeFull.cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBack = NULL;
        void* pImage = NULL;
        void* pFrame = NULL;
        HBITMAP hBack = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBack, NULL, 0);
        HBITMAP hImage = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pImage, NULL, 0);
        HBITMAP hFrame = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pFrame, NULL, 0);
        if (hBack == NULL || hImage == NULL || hFrame == NULL)
        {
            // Whichever bitmaps were made are freed again; m_bmpMenuImage stays empty, so the next
            // frame tries once more.
            for (HBITMAP h : {hBack, hImage, hFrame})
                if (h != NULL)
                    ::DeleteObject(h);
            return;
        }
        m_bmpScreenBack.Attach(hBack);
        m_bmpMenuImage.Attach(hImage);
        m_bmpAnimFrame.Attach(hFrame);
        m_pScreenBits = (COLORREF*)pBack;
        m_pMenuBits = (COLORREF*)pImage;
        m_pAnimBits = (COLORREF*)pFrame;
        CRect rectWindow;
        GetWindowRect(&rectWindow);
        CWindowDC dcScreen(NULL);
        CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenBack);
        dcMem.BitBlt(0, 0, sizeFull.cx, sizeFull.cy, &dcScreen, rectWindow.left, rectWindow.top, SRCCOPY);
        dcMem.SelectObject(&m_bmpMenuImage);
        dcMem.BitBlt(0, 0, sizeFull.cx, sizeFull.cy, &dcScreen, rectWindow.left, rectWindow.top, SRCCOPY);
        const BOOL bShownSaved = m_bShown;
        m_bShown = TRUE; // the background is in the image already
        DrawMenu(&dcMem);
        m_bShown = bShownSaved;
        CRect rectBar;
        GetMenuBar()->GetWindowRect(&rectBar);
        ScreenToClient(&rectBar);
        // Moves the origin to the bar's corner so that the bar's own drawing lands in its place
        // inside the menu.
        dcMem.SetViewportOrg(rectBar.TopLeft());
        GetMenuBar()->DoPaint(&dcMem);
        dcMem.SetViewportOrg(0, 0);
        dcMem.SelectObject(pOld);
    }
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pDC))
        return;
    if (GetAnimationType() == Fade)
    {
        const int nPixels = sizeFull.cx * sizeFull.cy;
        // OnTimer lets the value run past 100 to mark the end, so it is capped for the blend.
        const int nPercent = std::min(100, m_iFadePercent);
        for (int i = 0; i < nPixels; i++)
            m_pAnimBits[i] = CQVTPDrawManager::BlendColors(m_pMenuBits[i], m_pScreenBits[i], nPercent);
        CBitmap* pOld = dcMem.SelectObject(&m_bmpAnimFrame);
        pDC->BitBlt(0, 0, sizeFull.cx, sizeFull.cy, &dcMem, 0, 0, SRCCOPY);
        dcMem.SelectObject(pOld);
        return;
    }
    CBitmap* pOld = dcMem.SelectObject(&m_bmpMenuImage);
    const int cx = std::min(m_AnimSize.cx, sizeFull.cx);
    const int cy = std::min(m_AnimSize.cy, sizeFull.cy);
    // The copy starts at the picture's top left corner whatever the direction. A menu 300 high
    // that opens upwards and has grown to 60 shows its top 60 lines at y 240, so it slides out
    // from the opener's side.
    const int xDest = m_bAnimFromLeft ? 0 : sizeFull.cx - cx;
    const int yDest = m_bAnimFromTop ? 0 : sizeFull.cy - cy;
    pDC->BitBlt(xDest, yDest, cx, cy, &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOld);
}

// ---- lifecycle -----------------------------------------------------------------------------------

void CQVTPPopupMenu::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TimerScroll)
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // An open sub-menu is closed first, because the row it hangs on is about to move.
        if (CQVTPToolbarMenuButton* pOpen = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, GetMenuBar()->GetHighlightedButton()))
            if (pOpen->IsDroppedDown())
                pOpen->OnCancelMode();
        if (m_rectScrollUp.PtInRect(pt) && m_iScrollMode < 0)
        {
            // Moves on by one per tick for as long as the pointer stays on the button that matches
            // the scroll direction; anywhere else the timer is stopped.
            GetMenuBar()->SetOffset(GetMenuBar()->GetOffset() - 1);
            AdjustScroll(FALSE);
        }
        else if (m_rectScrollDn.PtInRect(pt) && m_iScrollMode > 0)
        {
            GetMenuBar()->SetOffset(GetMenuBar()->GetOffset() + 1);
            AdjustScroll(FALSE);
        }
        else
        {
            KillTimer(TimerScroll);
            m_iScrollMode = 0;
            InvalidateRect(m_rectScrollUp);
            InvalidateRect(m_rectScrollDn);
        }
        return;
    }
    if (nIDEvent != TimerAnimation)
    {
        Default();
        return;
    }
    const DWORD dwNow = ::GetTickCount();
    // Steps follow the elapsed time, rounded to the nearest, so late ticks catch up: 2.4 periods
    // give 2 steps and 2.6 give 3.
    const int nSteps = (int)((dwNow - s_dwLastAnimTime) / (double)AnimationPeriod + 0.5);
    const int nType = GetAnimationType();
    const int nRow = std::max(1, GetMenuBar()->GetRowHeight());
    const int nColumn = GetMenuBar()->GetColumns().GetSize() > 0 ? GetMenuBar()->GetColumns()[0] : nRow;
    BOOL bDone = FALSE;
    switch (nType)
    {
    case Unfold:
        m_AnimSize.cx += nSteps * nColumn;
        m_AnimSize.cy += nSteps * nRow;
        bDone = m_AnimSize.cx - m_iShadowSize >= m_FinalSize.cx || m_AnimSize.cy - m_iShadowSize >= m_FinalSize.cy;
        break;
    case Slide:
        m_AnimSize.cy += nSteps * nRow;
        bDone = m_AnimSize.cy - m_iShadowSize >= m_FinalSize.cy;
        break;
    case Fade:
        m_iFadePercent += 10;
        if (m_iFadePercent > 100 + 10 * nSteps)
            m_iFadePercent = 101;
        bDone = m_iFadePercent > 100;
        break;
    default:
        bDone = TRUE;
    }
    if (bDone)
    {
        m_AnimSize = CSize(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize);
        KillTimer(TimerAnimation);
        GetMenuBar()->SetWindowPos(NULL, 0, 0, 0, 0,
                                  SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        GetMenuBar()->ValidateRect(NULL);
        // Set before RedrawWindow, so that OnPaint now draws the real menu instead of a frame.
        m_bAnimationIsDone = TRUE;
        if (m_iShadowSize > 0 && nType != Fade && m_nDropDirection == DropAbove)
            UpdateShadow();
    }
    RedrawWindow(NULL, NULL, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    s_dwLastAnimTime = dwNow;
}

void CQVTPPopupMenu::OnSize(UINT nType, int cx, int cy)
{
    // Not the frame's size handling: that would place the menu again on every resize.
    CWnd::OnSize(nType, cx, cy);
    if (GetMenuBar()->m_bShadowUpdate || GetMenuBar()->GetSafeHwnd() == NULL)
        return;
    AdjustScroll(TRUE);
    if (m_bScrollBarMode)
    {
        // The list-mode scroll bar follows the item area.
        if (m_bScrollable && m_pScrollBar == NULL)
        {
            // The toolkit's scroll bar class is looked up by name; when it is not registered or is
            // no CScrollBar, a plain one takes over.
            CObject* pObject = CRuntimeClass::CreateObject("CQVTPScrollBar");
            m_pScrollBar = DYNAMIC_DOWNCAST(CScrollBar, pObject);
            if (m_pScrollBar == NULL)
            {
                delete pObject;
                m_pScrollBar = new CScrollBar;
            }
            CRect rect = ItemArea();
            rect.left = rect.right;
            rect.right += ::GetSystemMetrics(SM_CXVSCROLL);
            if (!m_pScrollBar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rect, this, 1))
            {
                delete m_pScrollBar;
                m_pScrollBar = NULL;
            }
        }
    }
}

void CQVTPPopupMenu::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CMiniFrameWnd::OnShowWindow(bShow, nStatus);
    // The background may change while the menu is hidden, so the next paint takes a new copy.
    if (!bShow)
        m_bShown = FALSE;
}

void CQVTPPopupMenu::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CMiniFrameWnd::OnWindowPosChanged(lpwndpos);
    if (m_pWndShadow == NULL || m_pWndShadow->GetSafeHwnd() == NULL || m_bIsResizing)
        return;
    // Keeps the separate shadow window in step. When RecalcLayout both moves and sizes the popup,
    // neither no-move nor no-size is set, so the shadow is repositioned. While the user resizes,
    // the check above leaves it alone.
    if (lpwndpos->flags & SWP_HIDEWINDOW)
        m_pWndShadow->ShowWindow(SW_HIDE);
    else if ((lpwndpos->flags & (SWP_NOMOVE | SWP_NOSIZE)) == 0 || (lpwndpos->flags & SWP_SHOWWINDOW))
        m_pWndShadow->Reposition();
}

void CQVTPPopupMenu::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CMiniFrameWnd::OnActivateApp(bActive, dwThreadID);
    if (bActive || CQVTPToolBar::IsCustomizeMode() || IsInCommand())
        return;
    if (m_bTrackMode)
        m_bIsClosing = TRUE;
    // Posted, so that the close and the deletion it brings come after this message has been
    // handled.
    PostMessage(WM_CLOSE);
}

int CQVTPPopupMenu::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    // A click on the menu must not take activation from the application's window.
    return MA_NOACTIVATE;
}

// Unhooks the popup from what points at it: opening button, customization page, owner dialog,
// frame and active-menu pointer. With m_bCloseParent set it also posts a close to the parent
// popup, whose own OnDestroy goes on the same way, so one close can take down the whole chain.
void CQVTPPopupMenu::OnDestroy()
{
    if (m_pWndShadow != NULL)
    {
        if (m_pWndShadow->GetSafeHwnd() != NULL)
        {
            m_pWndShadow->ShowWindow(SW_HIDE);
            m_pWndShadow->DestroyWindow();
        }
        delete m_pWndShadow;
        m_pWndShadow = NULL;
    }
    if (m_bQuickCustomize)
    {
        CQVTPToolBar::Statics().RecentlyUsedMenus = m_bSavedRecentlyUsed;
        CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
        CQVTPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, pOwner);
        // A floating toolbar's options menu answers to its frame.
        if (pMiniFrame == NULL)
            pMiniFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, m_pMessageWnd);
        if (pMiniFrame != NULL)
        {
            // The floating toolbar's options button pops back up.
            if (CQVTPCaptionButton* pButton = pMiniFrame->FindCaptionButton(25))
                pButton->m_bPushed = FALSE;
            pMiniFrame->SendMessage(WM_NCPAINT);
        }
    }
    CQVTPPopupMenu* pParentPopup = GetParentPopupMenu();
    const BOOL bCustomizing = CQVTPToolBar::IsCustomizeMode();
    // A floaty stays open when a menu opened from it closes.
    if (pParentPopup != NULL && pParentPopup->IsFloaty())
        m_bCloseParent = FALSE;
    if (m_pParentBtn != NULL)
    {
        UpdateParentMenu();
        CQVTPToolbarMenuButton* pButton = m_pParentBtn;
        // The button may already hold another popup, so the link is cut only if it is this one.
        if (pButton->m_pPopupMenu == this)
            pButton->m_pPopupMenu = NULL;
        pButton->m_nStyle &= ~(UINT)CQVTPToolbarButton::StylePressed;
        if (pParentPopup != NULL && m_bCloseParent && !bCustomizing && pParentPopup->GetSafeHwnd() != NULL)
        {
            pParentPopup->PostMessage(WM_CLOSE);
            // The button belongs to the parent's bar, which is about to go; PostNcDestroy must not
            // call it later.
            m_pParentBtn = NULL;
        }
        if (m_pParentBtn != NULL)
            if (CWnd* pWnd = m_pParentBtn->GetParentWnd())
                if (pWnd->GetSafeHwnd() != NULL)
                    pWnd->InvalidateRect(m_pParentBtn->Rect());
    }
    else
        ShowAllItems = FALSE;
    if (CQVTPMenuPage* pPage = DYNAMIC_DOWNCAST(CQVTPMenuPage, m_pMenuCustomizationPage))
        pPage->CloseContextMenu(this);
    TellOwnerDialog(m_pMessageWnd, NULL);
    if (CFrameWnd* pFrame = GetHostFrame())
        CQVTPFrameImpl::FrameClosePopupMenu(pFrame, this);
    if (m_bTrackMode && m_pActivePopupMenu == this)
        m_pActivePopupMenu = NULL;
    if (m_pActivePopupMenu == this)
        m_pActivePopupMenu = NULL;
    if (!bCustomizing && GetActiveMenu() == NULL && pParentPopup == NULL)
        if (CQVTPToolBar* pMenuBar = GetParentMenuBar())
            if (pMenuBar->GetSafeHwnd() != NULL && ::GetFocus() != pMenuBar->GetSafeHwnd())
                pMenuBar->CancelButtonPress();
    CMiniFrameWnd::OnDestroy();
}

void CQVTPPopupMenu::PostNcDestroy()
{
    if (m_pParentBtn != NULL)
    {
        // Cut before OnCancelMode, so the button does not reach for a popup that is being deleted.
        if (m_pParentBtn->m_pPopupMenu == this)
            m_pParentBtn->m_pPopupMenu = NULL;
        m_pParentBtn->OnCancelMode();
    }
    delete this;
}

BOOL CQVTPPopupMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The popup's own routing comes first; what it leaves goes to the message window, so the rows'
    // commands and state updates can be handled there.
    if (CMiniFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pMessageWnd != NULL && m_pMessageWnd->GetSafeHwnd() != NULL &&
           m_pMessageWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- tear-off ---------------------------------------------------------------------------------------

CQVTPToolBar* CQVTPPopupMenu::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    // Builds a toolbar from the menu handle and not from the rows on the popup, so rarely used
    // commands held back there are included. Without a handle the bar is empty. On success the bar
    // passes to the caller; NULL means its window could not be made.
    CQVTPToolBar* pBar = new CQVTPToolBar;
    if (!pBar->CreateToolBar(pWndMain, 0x50402808, uiID))
    {
        delete pBar;
        return NULL;
    }
    pBar->SetWindowText(lpszName);
    const int nCount = m_hMenu != NULL ? ::GetMenuItemCount(m_hMenu) : 0;
    for (int i = 0; i < nCount; i++)
    {
        const UINT uiCmd = ::GetMenuItemID(m_hMenu, i);
        CString strText;
        // The first call asks for the length alone; the extra character below holds the
        // terminating zero.
        const int nLen = ::GetMenuString(m_hMenu, i, NULL, 0, MF_BYPOSITION);
        ::GetMenuString(m_hMenu, i, strText.GetBuffer(nLen + 1), nLen + 1, MF_BYPOSITION);
        strText.ReleaseBuffer();
        if (uiCmd == 0)
        {
            if (i != nCount - 1)
                pBar->InsertSeparator();
        }
        else if (uiCmd == (UINT)-1)
        {
            // An id of -1 marks a sub-menu. Text from the tab on is cut, and a tear-off id read
            // from the text is set on the new button, with 0 when there is no registry.
            const int iTab = strText.Find(_T('\t'));
            if (iTab >= 0)
                strText = strText.Left(iTab);
            UINT uiTearOff = 0;
            if (g_pQVTPTearOffRegistry != NULL)
                uiTearOff = CQVTPTearOffRegistry::ParseMarkedText(strText);
            CQVTPToolbarMenuButton button((UINT)-1, ::GetSubMenu(m_hMenu, i), -1, strText);
            button.m_bText = TRUE;
            button.m_bImage = FALSE;
            button.SetTearOff(uiTearOff);
            pBar->InsertButtonCopy(button);
        }
        else if (!CQVTPToolBar::IsStandardCommand(uiCmd))
        {
            CQVTPToolbarButton button(uiCmd, -1, strText);
            button.m_bText = TRUE;
            pBar->InsertButtonCopy(button);
        }
    }
    pBar->SetBarStyle(pBar->GetBarStyle() | 0x34);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    return pBar;
}

// Brings back the bar torn off this menu earlier, or makes a new one and lets it follow the mouse.
// The point arrives in client coordinates and is converted first, since the bar is placed on the
// screen. FALSE comes back when the menu cannot be torn off, no frame is found, the bar cannot be
// made or the frame refuses it; otherwise a drag decides the result.
BOOL CQVTPPopupMenu::TearOff(CPoint point)
{
    if (m_pParentBtn == NULL || !m_pParentBtn->IsTearOff())
        return FALSE;
    ClientToScreen(&point);
    CFrameWnd* pFrame = GetHostFrame();
    if (pFrame == NULL)
        return FALSE;
    // The result may be NULL; the bar is then made without being remembered for the next tear-off.
    CQVTPFrameImpl* pImpl = CQVTPFrameImpl::FromFrame(pFrame);
    const UINT uiBarID = m_pParentBtn->GetTearOffBarID();

    // A bar torn off this menu before comes back to the point.
    if (CQVTPToolBar* pExisting = pImpl != NULL ? pImpl->FindTearOffBar(uiBarID) : NULL)
    {
        if (pExisting->GetSafeHwnd() != NULL)
        {
            pExisting->ShowControlBar(TRUE, FALSE, TRUE);
            if (pExisting->IsFloating())
            {
                CRect rectBar;
                pExisting->GetWindowRect(rectBar);
                pExisting->FloatControlBar(CRect(point, rectBar.Size()), 0, TRUE);
            }
            else
                pExisting->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            pFrame->RecalcLayout();
            return TRUE;
        }
        // The remembered bar has lost its window, so its entry goes and a new bar is built under
        // the same id.
        pImpl->RemoveTearOffBar(pExisting);
    }

    CString strName = m_pParentBtn->m_strText;
    strName.Remove(_T('&'));
    CQVTPToolBar* pBar = CreateTearOffBar(pFrame, uiBarID, strName);
    if (pBar == NULL)
        return FALSE;
    if (pImpl != NULL)
        pImpl->AddTearOffBar(pBar);
    if (!CQVTPFrameImpl::FrameTearOffMenu(pFrame, this, pBar))
    {
        // Refused: the bar leaves the frame's list and the dock manager before it goes, so
        // nothing keeps a pointer to the freed bar.
        if (pImpl != NULL)
            pImpl->RemoveTearOffBar(pBar);
        pBar->RemoveFromDockManager(pBar, FALSE, FALSE, FALSE, NULL);
        pBar->DestroyWindow();
        delete pBar;
        return FALSE;
    }
    pBar->OnUpdateCmdUI(pFrame, FALSE);
    CRect rect(point, pBar->CalcLayoutSize(-1, CQVTPToolBar::LayoutHorz));
    pBar->FloatControlBar(rect, 0, TRUE);
    pFrame->RecalcLayout();
    // The new bar follows the mouse until the button goes up. The drag closes this popup
    // when it ends well and frees the bar when it is cancelled: nothing here may touch
    // either afterwards.
    CQVTPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    // Without a floating frame there is nothing to drag, and the bar stays where it was put.
    if (pMiniFrame == NULL)
        return TRUE;
    return pMiniFrame->TrackTornOffToolbar(this);
}
