// The frame implementation's frame life: the frame list, placement, the menu bar, the
// user-defined toolbars and the torn-off bars list.
#include "QVTPFrameImpl.h"
#include "QVTPRibbonBackstageView.h"

#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPFramesSupport.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPOleFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonBar.h"
#include "QVTPShadowManager.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManager.h"
#include "QVTPWinApp.h"
#include "QVTPWorkspace.h"

#include <utility>
#include <vector>

namespace
{
const UINT kTooManyUserToolbars = 16243; // "You can't create more than %d user-defined toolbars!"
} // namespace

// Goes over every toolbar in the toolkit's shared list, not just this frame's. The windows are
// only marked for repainting; without RDW_UPDATENOW the drawing waits for their next paint
// message.
void CQVTPFrameImpl::RedrawAllToolbars()
{
    CObList& toolbars = CQVTPToolBar::GetAllToolbars();
    for (POSITION pos = toolbars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, toolbars.GetNext(pos));
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
            pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

BOOL CQVTPFrameImpl::FocusBarOfOpeningMenu = TRUE;
CRuntimeClass* CQVTPFrameImpl::PrintPreviewBarClass = NULL;

// Both ends of the user toolbar range start as (UINT)-1, which GetFreeUserToolbarId reads as "no
// range set". The MDI child flag is settled here once: bases are built before members, so IsKindOf
// already sees CMDIChildWnd while a frame builds its m_Impl.
CQVTPFrameImpl::CQVTPFrameImpl(CFrameWnd* pFrame)
    : m_uiUserToolbarFirst((UINT)-1), m_uiUserToolbarLast((UINT)-1), m_pMenuBar(NULL), m_bMenuBarOwned(FALSE),
      m_hDefaultMenu(NULL), m_pFrame(pFrame), m_pDockManager(NULL), m_nIDDefaultResource(0), m_FullScreenMgr(this),
      m_bLoadDockState(TRUE), m_pCustomUserToolBarRTC(RUNTIME_CLASS(CQVTPToolBar)), m_uiControlbarsMenuEntryID(0),
      m_bViewMenuShowsToolbarsOnly(FALSE), m_pRibbonBar(NULL), m_pRibbonStatusBar(NULL), m_bHadBorder(FALSE), m_bHadCaption(TRUE),
      m_bIsMDIChildFrame(pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))),
      m_bIsOleInPlaceActive(FALSE), m_bHasSysMenuBar(FALSE), m_nInputMode(0), m_pShadow(NULL),
      m_bCaptionButtonsFrozen(FALSE), m_nHotSysButton(0), m_nHitSysButton(0), m_bWindowRegionSet(FALSE),
      m_bChangingStyle(FALSE)
{
}

// The bars are owned: each list is emptied from its head.
CQVTPFrameImpl::~CQVTPFrameImpl()
{
    // A bar leaves its list before it is deleted, so no list holds a dead pointer while a bar's
    // destructor runs. Whoever deletes one of these bars elsewhere must take it off its list
    // first, as DeleteUserToolbar does.
    for (CObList* pList : {&m_lstUserToolbars, &m_lstTearOffBars, &m_lstCaptionSysButtons})
        while (!pList->IsEmpty())
            delete pList->RemoveHead();
    // Only a bar made by CreateDefaultMenuBar sets this flag. A bar handed in through SetMenuBar
    // belongs to its giver and is left alone.
    if (m_bMenuBarOwned)
        delete m_pMenuBar;
    delete m_pShadow;
}

// Each frame class holds its own m_Impl, so the classes are tried one by one. The pointer returned
// points into the frame object and lives no longer than it does. A NULL window or one of another
// class gives NULL.
CQVTPFrameImpl* CQVTPFrameImpl::FromFrame(CWnd* pWnd)
{
    if (pWnd == NULL)
        return NULL;
    if (CQVTPMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pWnd))
        return &pMDI->m_Impl;
    if (CQVTPFrameWnd* pSDI = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pWnd))
        return &pSDI->m_Impl;
    if (CQVTPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pWnd))
        return &pChild->m_Impl;
    if (CQVTPOleIPFrameWnd* pIP = DYNAMIC_DOWNCAST(CQVTPOleIPFrameWnd, pWnd))
        return &pIP->m_Impl;
    if (CQVTPOleDocIPFrameWnd* pDocIP = DYNAMIC_DOWNCAST(CQVTPOleDocIPFrameWnd, pWnd))
        return &pDocIP->m_Impl;
    return NULL;
}

// ---- frame life ----------------------------------------------------------------------------

void CQVTPFrameImpl::PrepareLoadFrame()
{
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    if (pWorkspace == NULL)
        return;
    CQVTPToolBar::LoadLargeIconsParameter(pWorkspace->BuildSectionPath(_T("")));
}

void CQVTPFrameImpl::OnFrameLoaded()
{
    // The stored state is loaded first, so that the layout steps below work on the bars as they
    // were restored.
    if (CQVTPWorkspace* pWorkspace = QVTPGetWorkspace())
        pWorkspace->LoadState(NULL, this);
    // A ribbon status bar reaches into the frame's border only after the frame's non-client
    // area is computed again.
    if (m_pRibbonStatusBar != NULL && m_pRibbonStatusBar->GetSafeHwnd() != NULL)
        m_pFrame->SetWindowPos(NULL, 0, 0, 0, 0,
                               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else if (m_pRibbonBar != NULL && m_pRibbonBar->GetSafeHwnd() != NULL)
        m_pRibbonBar->RecalcLayout();
    if (m_pFrame->GetSafeHwnd() != NULL)
    {
        // The toolkit's windows and pictures lay out as the program's frame does.
        qvtpGlobalData.IsRightToLeft = (m_pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        // A menu still attached to the window at this point was not taken over by SetMenuBar,
        // which detaches it. The flag is only ever raised here, so a frame without a menu keeps
        // the value it had.
        if (::GetMenu(m_pFrame->GetSafeHwnd()) != NULL)
            m_bHasSysMenuBar = TRUE;
    }
}

// Keeps a pointer to the ribbon or its status bar and ignores other windows. A later bar of the
// same kind replaces the earlier one. The destructor deletes neither, so they stay owned
// elsewhere.
void CQVTPFrameImpl::RegisterRibbonBars(CWnd* pBar)
{
    if (CQVTPRibbonBar* pRibbon = DYNAMIC_DOWNCAST(CQVTPRibbonBar, pBar))
        m_pRibbonBar = pRibbon;
    else if (CQVTPRibbonStatusBar* pStatusBar = DYNAMIC_DOWNCAST(CQVTPRibbonStatusBar, pBar))
        m_pRibbonStatusBar = pStatusBar;
}

// Puts the placement written by StoreWindowPlacement into the creation data. With no workspace or
// no stored placement, cs keeps the values it came with.
void CQVTPFrameImpl::RestorePosition(CREATESTRUCT& cs)
{
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    // MFC also passes a zeroed CREATESTRUCT through PreCreateWindow just to learn the window
    // class. Its hInstance is NULL, and there is no window to place then.
    if (pWorkspace == NULL || cs.hInstance == NULL)
        return;
    CRect rect;
    int nFlags = 0, nShowCmd = SW_SHOWNORMAL;
    if (!pWorkspace->ReadMainPlacement(rect, nFlags, nShowCmd))
        return;
    // Anything but maximised is reduced to normal, so a stored minimised state cannot bring the
    // program up hidden in the taskbar.
    nShowCmd = nShowCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    if (CWinApp* pApp = AfxGetApp())
    {
        const int nStart = pApp->m_nCmdShow;
        // A program started minimised or maximised, for instance from a shortcut, keeps that
        // request. With any other start value, such as SW_SHOWNORMAL, the stored state decides.
        if (nStart != SW_SHOWMINIMIZED && nStart != SW_SHOWMAXIMIZED && nStart != SW_MINIMIZE &&
            nStart != SW_SHOWMINNOACTIVE)
            pApp->m_nCmdShow = nShowCmd;
    }

    // The stored corner picks the work area. A maximised frame takes that whole area, while a
    // normal one is fitted into it first.
    const CRect rectWork = CQVTPWorkspace::WorkAreaNear(rect.TopLeft());
    if (nShowCmd == SW_SHOWMAXIMIZED)
    {
        cs.x = rectWork.left;
        cs.y = rectWork.top;
        cs.cx = rectWork.Width();
        cs.cy = rectWork.Height();
        return;
    }
    CRect rectPlaced;
    // When the stored rectangle cannot be fitted, cs is left untouched and the frame opens where
    // it would have without a stored place.
    if (!CQVTPWorkspace::FitStoredPlace(rect, rectWork, rectPlaced))
        return;
    cs.x = rectPlaced.left;
    cs.y = rectPlaced.top;
    cs.cx = rectPlaced.Width();
    cs.cy = rectPlaced.Height();
}

void CQVTPFrameImpl::StoreWindowPlacement()
{
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    if (pWorkspace == NULL || m_pFrame == NULL || m_pFrame->GetSafeHwnd() == NULL)
        return;
    WINDOWPLACEMENT wp = {};
    // GetWindowPlacement requires the structure's length to be set before the call.
    wp.length = sizeof(wp);
    if (!m_pFrame->GetWindowPlacement(&wp))
        return;
    // A minimised frame comes back as a normal one.
    const UINT nShowCmd = wp.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // The normal rectangle is in work-area coordinates; the store keeps screen coordinates.
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    CRect rect(wp.rcNormalPosition);
    // With a taskbar 40 pixels high along the top of the primary screen, the work area starts at
    // (0, 40), so a normal rectangle whose top is 100 is stored with top 140. RestorePosition uses
    // the stored numbers as screen coordinates, so the two must change together.
    rect.OffsetRect(rectWork.TopLeft());
    pWorkspace->WriteMainPlacement(rect, wp.flags, nShowCmd);
}

CObList& CQVTPFrameImpl::GetFrameList()
{
    static CObList s_lstFrames;
    return s_lstFrames;
}

// Frames are compared by window handle, and two frames without a window would compare equal, so
// call this once the window exists. Registering the same frame again changes nothing. The list
// does not own its frames: UnregisterFrame takes them out without deleting them.
void CQVTPFrameImpl::RegisterFrame(CFrameWnd* pFrame)
{
    if (pFrame == NULL)
        return;
    CObList& frames = GetFrameList();
    for (POSITION pos = frames.GetHeadPosition(); pos != NULL;)
    {
        CFrameWnd* pListed = static_cast<CFrameWnd*>(frames.GetNext(pos));
        if (pListed->GetSafeHwnd() == pFrame->GetSafeHwnd())
            return;
    }
    frames.AddTail(pFrame);
}

void CQVTPFrameImpl::UnregisterFrame(CFrameWnd* pFrame)
{
    if (pFrame == NULL)
        return;
    CObList& frames = GetFrameList();
    for (POSITION pos = frames.GetHeadPosition(); pos != NULL;)
    {
        // GetNext moves pos on to the following entry, so the position of the current one is kept
        // for RemoveAt.
        const POSITION posThis = pos;
        CFrameWnd* pListed = static_cast<CFrameWnd*>(frames.GetNext(pos));
        if (pListed == pFrame || pListed->GetSafeHwnd() == pFrame->GetSafeHwnd())
        {
            frames.RemoveAt(posThis);
            return;
        }
    }
}

void CQVTPFrameImpl::OnCreateFrame(const CREATESTRUCT& cs)
{
    m_bHadBorder = (cs.style & WS_BORDER) != 0;
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared. A
    // frame with WS_BORDER alone had a border but no caption.
    m_bHadCaption = (cs.style & WS_CAPTION) == WS_CAPTION;
    RegisterFrame(m_pFrame);
}

void CQVTPFrameImpl::OnActivateApp(BOOL bActive)
{
    // While the frame is active in place, application switches change nothing here: visual
    // manager, ribbon, keyboard cues and shadow all stay as they are.
    if (m_bIsOleInPlaceActive)
        return;
    if (CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance())
        pManager->OnActivateApp(m_pFrame, bActive);
    // Nothing of the ribbon stays lit, pressed or in key-tip mode behind another program.
    if (!bActive && m_pRibbonBar != NULL && m_pRibbonBar->GetSafeHwnd() != NULL && m_pRibbonBar->IsWindowVisible())
    {
        m_pRibbonBar->CancelModes();
        m_pRibbonBar->HideKeyTips();
    }
    // Cues that are showing only for the moment are put out when the program loses activation. If
    // the system setting shows them permanently they stay, and no redraw is needed.
    if (!bActive && !qvtpGlobalData.SystemKeyboardCues && qvtpGlobalData.ShowKeyboardCues)
    {
        qvtpGlobalData.ShowKeyboardCues = FALSE;
        RedrawAllToolbars();
    }
    UpdateShadow(bActive && m_pFrame->IsWindowEnabled());
}

// A pressed menu bar button is released only while some pop-up menu is open. A visible ribbon
// leaves keyboard navigation in either case.
void CQVTPFrameImpl::OnDeactivateFrame()
{
    if (CQVTPPopupMenu::GetActiveMenu() != NULL && m_pMenuBar != NULL && m_pMenuBar->GetSafeHwnd() != NULL)
        m_pMenuBar->CancelButtonPress();
    if (m_pRibbonBar != NULL && m_pRibbonBar->GetSafeHwnd() != NULL && m_pRibbonBar->IsWindowVisible())
        m_pRibbonBar->StopKeyboardNavigation(FALSE);
}

void CQVTPFrameImpl::UpdateShadow(BOOL bActive)
{
    if (m_pShadow == NULL)
        return;
    // A frame disabled by a modal dialog loses its shadow even when the caller passes TRUE. The
    // test stands here so that it holds for every caller.
    m_pShadow->Show(bActive && m_pFrame->IsWindowEnabled());
}

void CQVTPFrameImpl::SetFocusToBackstageView()
{
    if (m_pBackstageView != NULL && m_pBackstageView->GetSafeHwnd() != NULL)
        m_pBackstageView->SetFocus();
}

// Fits the backstage view to the area it reports for itself. It needs the ribbon bar's window as
// well as its own, and does nothing without either. RDW_UPDATENOW makes the repaint finish before
// the call returns.
void CQVTPFrameImpl::RepositionBackstageView()
{
    if (m_pBackstageView == NULL || m_pBackstageView->GetSafeHwnd() == NULL || m_pRibbonBar == NULL ||
        m_pRibbonBar->GetSafeHwnd() == NULL)
        return;
    CRect rect;
    m_pBackstageView->GetClientArea(rect);
    m_pBackstageView->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    m_pBackstageView->RedrawWindow(NULL, NULL,
                                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void CQVTPFrameImpl::OnClose()
{
    // SendMessage returns only after the view has handled WM_CLOSE, so it has had its turn before
    // any state is saved.
    if (m_pBackstageView != NULL && m_pBackstageView->GetSafeHwnd() != NULL)
        m_pBackstageView->SendMessage(WM_CLOSE);
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    if (pWorkspace == NULL)
        return;
    // Full-screen mode is left before the state and the placement are saved; otherwise the
    // full-screen rectangle could be stored as the frame's own. RestorePosition would then open
    // the next session with it.
    if (m_FullScreenMgr.IsFullScreen() && m_pFrame->GetSafeHwnd() != NULL)
        m_FullScreenMgr.RestoreState(m_pFrame);
    pWorkspace->OnClosingMainFrame(this);
    StoreWindowPlacement();
}

void CQVTPFrameImpl::OnGetMinMaxInfo(MINMAXINFO* pMMI)
{
    const BOOL bRibbonCaption = m_pRibbonBar != NULL && m_pRibbonBar->GetSafeHwnd() != NULL &&
                                m_pRibbonBar->IsWindowVisible() && m_pRibbonBar->IsReplaceFrameCaption();
    // A frame with a system border and no ribbon caption keeps the limits Windows has already
    // filled in. Only frames whose caption or border is drawn by the toolkit need the ones below,
    // as a maximised window would otherwise cover the taskbar.
    if ((m_pFrame->GetStyle() & WS_BORDER) != 0 && !bRibbonCaption)
        return;
    CRect rectWindow;
    m_pFrame->GetWindowRect(rectWindow);
    if (m_pFrame->IsIconic())
    {
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof(wp);
        m_pFrame->GetWindowPlacement(&wp);
        // A minimised window's own rectangle lies off the screen, so the normal rectangle is used
        // to find the right monitor.
        rectWindow = wp.rcNormalPosition;
    }
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    CRect rectWork, rectMonitor;
    HMONITOR hMonitor = ::MonitorFromPoint(rectWindow.CenterPoint(), MONITOR_DEFAULTTONEAREST);
    if (hMonitor != NULL && ::GetMonitorInfo(hMonitor, &mi))
    {
        rectWork = mi.rcWork;
        rectMonitor = mi.rcMonitor;
    }
    else
    {
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
        rectMonitor = rectWork;
    }
    // The maximised position is relative to the monitor's corner, not to the desktop. On a 1920 by
    // 1080 monitor with a 40 pixel taskbar at the top, the work area gives position (0, 40) and
    // size 1920 by 1040, wherever that monitor lies on the desktop.
    CRect rectMax(CPoint(abs(rectWork.left - rectMonitor.left), abs(rectWork.top - rectMonitor.top)),
                  rectWork.Size());
    const int nEdges = qvtpGlobalData.AutoHideTaskbarEdges();
    // A hidden taskbar takes nothing from the work area, so a window covering its edge would keep
    // the mouse from bringing it out. Two pixels are left free there: bit 8 stands for the bottom,
    // 4 for the top, 2 for the right and 1 for the left. With the top bit set, a work area of
    // height 1080 gives position y 2 and height 1078.
    if (nEdges & 8)
        rectMax.bottom -= 2;
    if (nEdges & 4)
        rectMax.top += 2;
    if (nEdges & 2)
        rectMax.right -= 2;
    if (nEdges & 1)
        rectMax.left += 2;
    pMMI->ptMaxPosition = rectMax.TopLeft();
    pMMI->ptMaxSize = CPoint(rectMax.Width(), rectMax.Height());
    if (bRibbonCaption)
        pMMI->ptMinTrackSize = CPoint(::GetSystemMetrics(SM_CXMINTRACK), ::GetSystemMetrics(SM_CYMINTRACK));
}

// ---- menu bar --------------------------------------------------------------------------------

BOOL CQVTPFrameImpl::CreateDefaultMenuBar()
{
    if (m_pMenuBar != NULL || m_pFrame->GetSafeHwnd() == NULL || ::GetMenu(m_pFrame->GetSafeHwnd()) == NULL ||
        m_pDockManager == NULL)
        return FALSE;
    CQVTPMenuBar* pMenuBar = new CQVTPMenuBar;
    if (!pMenuBar->CreateToolBar(m_pFrame, CQVTPMenuBar::MenuBarStyle, CQVTPMenuBar::MenuBarId))
    {
        delete pMenuBar;
        return FALSE;
    }
    // Creating the bar may already have led to SetMenuBar. A second call would no longer find the
    // menu on the window, because the first one detaches it.
    if (m_pMenuBar != pMenuBar)
        SetMenuBar(pMenuBar);
    pMenuBar->SetBarStyle(pMenuBar->GetBarStyle() | kBarFlags);
    m_pDockManager->AddControlBar(pMenuBar, FALSE, FALSE, FALSE);
    m_bMenuBarOwned = TRUE;
    return TRUE;
}

// Passing NULL only forgets the bar; the window menu taken earlier is not put back. The bar is not
// owned through this call, and m_bMenuBarOwned stays as it is.
void CQVTPFrameImpl::SetMenuBar(CQVTPMenuBar* pMenuBar)
{
    m_pMenuBar = pMenuBar;
    if (pMenuBar == NULL)
        return;
    HWND hFrame = m_pFrame->GetSafeHwnd();
    // The handle is read before the menu is detached below. If the window has no menu any more,
    // the frame's m_hMenuDefault from MFC serves instead, so a second menu bar can still be
    // filled.
    m_hDefaultMenu = hFrame != NULL ? ::GetMenu(hFrame) : NULL;
    if (m_hDefaultMenu == NULL)
        m_hDefaultMenu = m_pFrame->m_hMenuDefault;
    pMenuBar->BuildFromMenu(m_hDefaultMenu, TRUE, FALSE);
    // SetMenu with NULL detaches the menu but does not destroy it, so m_hDefaultMenu stays usable
    // afterwards.
    if (hFrame != NULL && ::GetMenu(hFrame) != NULL)
        ::SetMenu(hFrame, NULL);
    pMenuBar->SetDefaultMenuResource(m_nIDDefaultResource);
}

void CQVTPFrameImpl::SetInputMode(int nMode)
{
    if (nMode == m_nInputMode)
        return;
    CWaitCursor wait;
    // The mode is recorded even without a ribbon. A ribbon registered later does not receive it
    // from here, and setting the same mode again returns early.
    m_nInputMode = nMode;
    if (m_pRibbonBar != NULL)
        m_pRibbonBar->SetInputMode(nMode);
    if (m_pRibbonStatusBar != NULL)
        m_pRibbonStatusBar->SetInputMode(nMode);
}

// ---- user toolbars --------------------------------------------------------------------------

void CQVTPFrameImpl::InitUserToolbars(LPCTSTR lpszSection, UINT uiFirstId, UINT uiLastId)
{
    if (uiFirstId == (UINT)-1 || uiLastId == (UINT)-1)
        return;
    m_uiUserToolbarFirst = uiFirstId;
    m_uiUserToolbarLast = uiLastId;
    if (lpszSection != NULL)
        m_strUserToolbarsSection = lpszSection;
    else if (CQVTPWorkspace* pWorkspace = QVTPGetWorkspace())
        m_strUserToolbarsSection = pWorkspace->BuildSectionPath(_T(""));
    else
        m_strUserToolbarsSection.Empty();
}

CString CQVTPFrameImpl::UserToolbarsSection() const
{
    return m_strUserToolbarsSection;
}

BOOL CQVTPFrameImpl::IsUserToolbar(const CQVTPToolBar* pBar) const
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return FALSE;
    const UINT uiID = pBar->GetDlgCtrlID();
    return uiID >= m_uiUserToolbarFirst && uiID <= m_uiUserToolbarLast;
}

// Returns the lowest id in the range that no listed bar's window uses, or 0 if there is none. For
// a range of 100 to 109 with bars on 100 and 102 the answer is 101; with ten bars listed it is 0.
// Ids of deleted bars are used again.
UINT CQVTPFrameImpl::GetFreeUserToolbarId() const
{
    if (m_uiUserToolbarFirst == (UINT)-1 || m_uiUserToolbarLast == (UINT)-1 ||
        m_uiUserToolbarLast < m_uiUserToolbarFirst)
        return 0;
    if ((UINT)m_lstUserToolbars.GetCount() == m_uiUserToolbarLast - m_uiUserToolbarFirst + 1)
        return 0;
    // The upper end is never (UINT)-1 here, so uiID can pass it without wrapping round to 0, and
    // the loop ends.
    for (UINT uiID = m_uiUserToolbarFirst; uiID <= m_uiUserToolbarLast; uiID++)
    {
        BOOL bUsed = FALSE;
        for (POSITION pos = m_lstUserToolbars.GetHeadPosition(); pos != NULL && !bUsed;)
        {
            CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(m_lstUserToolbars.GetNext(pos));
            bUsed = pBar->GetSafeHwnd() != NULL && (UINT)pBar->GetDlgCtrlID() == uiID;
        }
        if (!bUsed)
            return uiID;
    }
    return 0;
}

// Makes a floating, dockable bar with the next free id and hands it to the list. If the range is
// full the user is told the limit; every failure returns NULL and leaves the list unchanged.
CQVTPToolBar* CQVTPFrameImpl::CreateUserToolbar(LPCTSTR lpszName)
{
    const UINT uiID = GetFreeUserToolbarId();
    if (uiID == 0)
    {
        CString strFormat, strMessage;
        {
            CQVTPLocalResource locaRes;
            // The inner block keeps the CQVTPLocalResource object alive for this load alone, so it
            // is gone before the message box opens.
            strFormat.LoadString(kTooManyUserToolbars);
        }
        // The range includes both ends, hence the extra 1: ids 100 to 109 allow 10 toolbars.
        strMessage.Format(strFormat, (int)(m_uiUserToolbarLast - m_uiUserToolbarFirst + 1));
        m_pFrame->MessageBox(strMessage, NULL, MB_OK | MB_ICONINFORMATION);
        return NULL;
    }
    // The class set for user toolbars must support MFC's dynamic creation and derive from
    // CQVTPToolBar.
    CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, m_pCustomUserToolBarRTC->CreateObject());
    if (pBar == NULL)
        return NULL;
    if (!pBar->CreateToolBar(m_pFrame, kToolbarStyle, uiID))
    {
        delete pBar;
        return NULL;
    }
    pBar->SetWindowText(lpszName);
    CQVTPWinApp* pApp = DYNAMIC_DOWNCAST(CQVTPWinApp, AfxGetApp());
    if (pApp != NULL && pApp->m_ToolbarOptions.m_bAddCustomizeButtons && pApp->m_ToolbarOptions.m_nCustomizeCommand != 0)
        pBar->EnableCustomizeButton(TRUE, pApp->m_ToolbarOptions.m_nCustomizeCommand,
                                    pApp->m_ToolbarOptions.m_strCustomizeLabel);
    pBar->SetBarStyle(pBar->GetBarStyle() | kBarFlags);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    const CPoint ptCenter(::GetSystemMetrics(SM_CXFULLSCREEN) / 2, ::GetSystemMetrics(SM_CYFULLSCREEN) / 2);
    // The middle of the primary screen becomes the bar's top left corner: with a full-screen
    // client area of 1920 by 1040 that is (960, 520). The size is the one the bar was created
    // with.
    pBar->FloatControlBar(CRect(ptCenter, rectBar.Size()), 0, TRUE);
    pBar->m_nMRUWidth = 0x7FFF;
    m_pFrame->RecalcLayout(TRUE);
    // The bar enters the list only after everything has succeeded. From here on the frame owns it
    // and deletes it in DeleteUserToolbar or in the destructor.
    m_lstUserToolbars.AddTail(pBar);
    return pBar;
}

// Accepts only bars from the user toolbar list and returns FALSE for others, leaving them
// untouched. After TRUE the caller's pointer is no longer valid.
BOOL CQVTPFrameImpl::DeleteUserToolbar(CQVTPToolBar* pBar)
{
    POSITION pos = pBar != NULL ? m_lstUserToolbars.Find(pBar) : NULL;
    if (pos == NULL)
        return FALSE;
    m_lstUserToolbars.RemoveAt(pos);
    pBar->RemoveStateFromRegistry(UserToolbarsSection(), -1, (UINT)-1);
    // The bar leaves its dock bar or floating frame, and then the dock manager, before its window
    // is destroyed, so that none of them keeps a pointer to the deleted object during the layout
    // that follows.
    if (CQVTPDockBar* pDockBar = pBar->GetParentDockBar())
        pDockBar->RemoveControlBar(pBar);
    else if (CQVTPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame())
        pMiniFrame->RemoveControlBar(pBar, FALSE, FALSE);
    if (m_pDockManager != NULL)
        m_pDockManager->RemoveControlBar(pBar);
    pBar->DestroyWindow();
    delete pBar;
    m_pFrame->RecalcLayout(TRUE);
    return TRUE;
}

void CQVTPFrameImpl::ApplyToolbarOptions(const CQVTPToolbarOptions& options)
{
    if (m_pDockManager != NULL)
        m_pDockManager->EnableBarsMenu(TRUE, options.m_nCustomizeCommand, options.m_strCustomizeLabel,
                                       options.m_nMenuSetting != 0, FALSE);
    // A zero menu option means "not given": a view menu entry set earlier stays in force.
    if (options.m_nMenuOption != 0)
    {
        m_uiControlbarsMenuEntryID = options.m_nMenuOption;
        m_bViewMenuShowsToolbarsOnly = options.m_nPairedValue != 0;
    }
    if (!options.m_bAddCustomizeButtons)
        return;
    // This reaches the bars that exist now; user toolbars made later get their button in
    // CreateUserToolbar. Menu bars, bars that already have the button and bars whose parent is
    // another window are passed over.
    CObList& toolbars = CQVTPToolBar::GetAllToolbars();
    for (POSITION pos = toolbars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, toolbars.GetNext(pos));
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->IsMenuBar() || pBar->HasCustomizeButton())
            continue;
        CWnd* pParent = pBar->GetParent();
        if (pParent != m_pFrame)
            continue;
        pBar->EnableCustomizeButton(TRUE, options.m_nCustomizeCommand, options.m_strCustomizeLabel);
    }
}

// ---- torn-off bars --------------------------------------------------------------------------

void CQVTPFrameImpl::AddTearOffBar(CQVTPToolBar* pBar)
{
    if (pBar != NULL && m_lstTearOffBars.Find(pBar) == NULL)
        m_lstTearOffBars.AddTail(pBar);
}

// The bar is taken off the list but not deleted, so ownership goes back to the caller.
void CQVTPFrameImpl::RemoveTearOffBar(CQVTPToolBar* pBar)
{
    if (POSITION pos = m_lstTearOffBars.Find(pBar))
        m_lstTearOffBars.RemoveAt(pos);
}

CQVTPToolBar* CQVTPFrameImpl::FindTearOffBar(UINT uiID) const
{
    for (POSITION pos = m_lstTearOffBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(m_lstTearOffBars.GetNext(pos));
        if (pBar->GetSafeHwnd() != NULL && (UINT)pBar->GetDlgCtrlID() == uiID)
            return pBar;
    }
    return NULL;
}

BOOL CQVTPFrameImpl::IsPrintPreview() const
{
    return m_pDockManager != NULL && m_pDockManager->m_bHiddenForPreview;
}

void CQVTPFrameImpl::SendFullScreenCommand()
{
    // The command goes through the frame's usual WM_COMMAND handling, and SendMessage waits for
    // it. An id of -1 means that no full-screen command is set.
    if (m_FullScreenMgr.m_uiFullScreenID != -1)
        m_pFrame->SendMessage(WM_COMMAND, (WPARAM)m_FullScreenMgr.m_uiFullScreenID);
}

void CQVTPFrameImpl::CancelToolbarButtons()
{
    // Cancelling a button may close its open menu, and the menu's bars leave the list and are
    // deleted on the way: go by the windows there were, and reach each bar only while its
    // window still has it.
    std::vector<std::pair<HWND, CQVTPToolBar*>> bars;
    CObList& toolbars = CQVTPToolBar::GetAllToolbars();
    for (POSITION pos = toolbars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, toolbars.GetNext(pos));
        if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()))
            bars.emplace_back(pBar->GetSafeHwnd(), pBar);
    }
    const auto alive = [](const std::pair<HWND, CQVTPToolBar*>& bar) {
        // Windows may give a destroyed window's handle to a new one, so the handle must also still
        // map to the same object. The stored pointer is only compared here, never followed, as it
        // may already be dead.
        return ::IsWindow(bar.first) && CWnd::FromHandlePermanent(bar.first) == bar.second;
    };
    for (const auto& bar : bars)
    {
        if (!alive(bar) || bar.second->GetTopLevelFrame() != m_pFrame)
            continue;
        // The check is repeated before each button, since cancelling the previous one may have
        // deleted the bar. The count is read again too, in case buttons have gone.
        for (int i = 0; alive(bar) && i < bar.second->GetCount(); i++)
            if (CQVTPToolbarButton* pButton = bar.second->GetButton(i))
                pButton->OnCancelMode();
    }
}
