// The bar base: alignment, dock site, deferred moves, remembered visibility in the
// settings store and in the docking-layout archive.
#include "QVTPBaseControlBar.h"

#include <afxarch.h>
#include <afxdlg.h>

#include <vector>

#include "QVTPBaseTabWnd.h"
#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRegistry.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPVisualManager.h"

// Gives bars their common behaviour: creation, docking, showing and hiding, saved visibility and
// message handling. CreateBar records the frame as dock site; GetDockManager goes through that
// site, and the docking methods pass their work to the manager it finds. Showing, visibility and
// layout depend on where the bar lives: a dock bar row, a tab window, a floating mini frame or
// directly in a frame. WindowProc sends control messages to the owner and ties painting, sizing
// and icon changes to that place. A process-wide input source supplies cursor and keys and can be
// replaced.
IMPLEMENT_DYNAMIC(CQVTPBaseControlBar, CQVTPWnd)

namespace
{
const TCHAR kBaseControlBarsSection[] = _T("QVTPBaseControlBars");
const TCHAR kIsVisible[] = _T("IsVisible");

// "#32770" is the window class of system dialogs. A longer class name is cut to 15 characters,
// which still cannot equal these six, and a failed call leaves the buffer empty and so unequal.
BOOL IsDialogWindow(HWND hWnd)
{
    TCHAR szClass[16] = {0};
    ::GetClassName(hWnd, szClass, 16);
    return lstrcmp(szClass, _T("#32770")) == 0;
}
} // namespace

namespace
{
CQVTPInputSource g_systemInput;
// Never NULL: it starts at the system source, and Set puts that back when given NULL.
CQVTPInputSource* g_pInput = &g_systemInput;
} // namespace

CQVTPInputSource& CQVTPInputSource::Get()
{
    return *g_pInput;
}

// The source is not owned, so whoever sets one must replace it before it is destroyed, as a scope
// object can do in its destructor.
void CQVTPInputSource::Set(CQVTPInputSource* pSource)
{
    g_pInput = pSource != NULL ? pSource : &g_systemInput;
}

CQVTPBaseControlBar::CQVTPBaseControlBar()
    : m_bIsDlgControl(FALSE), m_bVisualManagerStyle(FALSE), m_bOnGlass(FALSE), m_dwEnabledAlignment(0),
      m_dwBarStyle(0), m_bRecentVisibleState(FALSE), m_pDockSite(NULL), m_dwControlBarStyle(0), m_bStateLoaded(FALSE), m_bDialogParent(FALSE),
      m_bMainWindowDialog(FALSE), m_pParentDockBar(NULL), m_pDockBarRow(NULL)
{
}

CQVTPBaseControlBar::~CQVTPBaseControlBar()
{
    DestroyGrayIcons();
}

void CQVTPBaseControlBar::DestroyGrayIcons()
{
    // Clearing each handle makes a repeated call do nothing and lets GetBarIcon make a fresh copy
    // on its next use.
    for (HICON* pIcon : {&m_hIconGraySmall, &m_hIconGrayBig})
        if (*pIcon != NULL)
        {
            ::DestroyIcon(*pIcon);
            *pIcon = NULL;
        }
}

// Callers must not destroy the returned icon: a gray one belongs to the bar and lasts only until
// DestroyGrayIcons runs, for instance on WM_SETICON.
HICON CQVTPBaseControlBar::GetBarIcon(BOOL bBig)
{
    if (m_hWnd == NULL)
        return NULL;
    HICON hIcon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBig ? ICON_BIG : ICON_SMALL));
    if (hIcon == NULL || !CQVTPVisualManager::GetInstance()->IsAutoGrayscaleImages())
        return hIcon;
    // A reference to the member for this size, so that the icon made below is kept for later
    // calls.
    HICON& hGray = bBig ? m_hIconGrayBig : m_hIconGraySmall;
    if (hGray == NULL)
    {
        CQVTPGlobalUtils utils;
        hGray = utils.MakeDisabledIcon(hIcon);
    }
    // When no gray copy could be made, the coloured icon is better than none.
    return hGray != NULL ? hGray : hIcon;
}

CQVTPMiniFrameWnd* CQVTPBaseControlBar::GetParentMiniFrame() const
{
    // GA_PARENT follows true parents and not owners, so the walk climbs to the desktop and ends
    // there. A bar without a window yields NULL at once.
    for (HWND hWnd = ::GetAncestor(m_hWnd, GA_PARENT); hWnd != NULL; hWnd = ::GetAncestor(hWnd, GA_PARENT))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CQVTPMiniFrameWnd)))
            return static_cast<CQVTPMiniFrameWnd*>(pWnd);
    }
    return NULL;
}

BOOL CQVTPBaseControlBar::IsDocked() const
{
    // A pane beside others in a multi-pane frame, or a tab of a pane that has company there,
    // is moved and hit like a docked one: only a frame's single bar floats on its own.
    const CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    // With one bar in the mini frame the result is FALSE, with two it is TRUE. Without a mini
    // frame it is TRUE whether or not the bar sits in a dock bar row.
    return pMiniFrame == NULL || pMiniFrame->GetControlBarCount() != 1;
}

// Besides returning the frame, this may set m_bMainWindowDialog when the bar's parent is a dialog
// that is the application's main window. Callers that test the flag therefore call this first.
CFrameWnd* CQVTPBaseControlBar::GetDockSite() const
{
    if (m_pDockSite != NULL)
        return m_bMainWindowDialog ? NULL : m_pDockSite;
    HWND hParent = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
    if (hParent != NULL && (m_bDialogParent || IsDialogWindow(hParent)))
    {
        // Remembered for this bar only: a bar elsewhere in the process still reaches its
        // frame's dock manager.
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL && pApp->m_pMainWnd != NULL && pApp->m_pMainWnd->m_hWnd == hParent)
            m_bMainWindowDialog = TRUE;
    }
    return NULL;
}

// The places are tried from the most specific to the least: dock bar row, tab, mini frame, plain
// window. Each of the first three returns, so only a plain bar recalculates the frame layout here.
void CQVTPBaseControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (m_hWnd == NULL)
        return;
    if (m_pDockBarRow != NULL && IsKindOf(RUNTIME_CLASS(CQVTPControlBar)))
    {
        // The dock bar has the row that holds the bar show or hide it.
        CQVTPDockBarRow* pRow = m_pDockBarRow;
        if (m_pParentDockBar != NULL)
            m_pParentDockBar->ShowBarInRow(this, bShow, bDelay, bActivate);
        else
            pRow->ShowBar(static_cast<CQVTPControlBar*>(this), bShow, bDelay);
        pRow->RefreshStoredRects(FALSE, NULL);
        return;
    }
    const int nCmd = bShow ? (bActivate ? SW_SHOW : SW_SHOWNOACTIVATE) : SW_HIDE;
    HWND hWndTab = NULL;
    if (CQVTPBaseTabWnd* pTabs = GetParentTabWnd(hWndTab))
    {
        const int iTab = GetTabIndex();
        CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pTabs->GetParent());
        if (pTabbed != NULL && bShow && (pTabbed->GetStyle() & WS_VISIBLE) == 0 && pTabs->GetTabsNum() > 1)
        {
            // A hidden tabbed pane of several tabs only gets this tab back.
            pTabs->ShowTab(iTab, TRUE, FALSE, FALSE);
            return;
        }
        pTabs->ShowTab(iTab, bShow, !bDelay, FALSE);
        if (pTabbed != NULL)
        {
            // The tabbed pane follows its tabs: hiding the last visible of three tabs leaves
            // bAnyVisible FALSE and hides the pane as well, while hiding one of two visible tabs
            // leaves it alone. Showing a tab also shows the pane.
            BOOL bAnyVisible = FALSE;
            for (int i = 0; i < pTabs->GetTabsNum(); ++i)
                bAnyVisible = bAnyVisible || pTabs->IsTabVisible(i);
            if (!bAnyVisible || bShow)
                pTabbed->ShowControlBar(bShow, bDelay, bActivate);
        }
        return;
    }
    if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
    {
        // A floating bar takes its frame along; the frame hides itself when nothing in it shows.
        ShowWindow(nCmd);
        pMiniFrame->ShowWindow(nCmd);
        // Posted rather than sent, so the check runs after the current handling has finished.
        pMiniFrame->PostMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
        return;
    }
    ShowWindow(nCmd);
    // With bDelay the layout is left as it is, so that a caller changing several bars can
    // recalculate once at the end.
    if (!bDelay)
        RecalcFrameLayout(FALSE);
}

void CQVTPBaseControlBar::UndockControlBar(BOOL /*bDelay*/)
{
    if (m_pDockBarRow != NULL && IsKindOf(RUNTIME_CLASS(CQVTPControlBar)))
        m_pDockBarRow->RemoveBar(static_cast<CQVTPControlBar*>(this));
    m_pParentDockBar = NULL;
}

BOOL CQVTPBaseControlBar::Dock(CQVTPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    // These class tests are what make the static casts below valid; CanAcceptBar then lets the
    // dock bar refuse this particular bar.
    if (m_hWnd == NULL || pDockBar == NULL || !IsKindOf(RUNTIME_CLASS(CQVTPControlBar)) ||
        !pDockBar->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)) || !pDockBar->CanAcceptBar(this))
        return FALSE;
    // Row places are in the dock bar's client coordinates.
    if (GetParent() != pDockBar)
        SetParent(pDockBar);
    const CRect rect = lpRect != NULL ? CRect(*lpRect) : CRect();
    // A missing rectangle goes on as NULL and not as an empty one, so the dock bar can tell "no
    // place given" from a place.
    if (!static_cast<CQVTPDockBar*>(pDockBar)->DockControlBar(static_cast<CQVTPControlBar*>(this), nMethod,
                                                              lpRect != NULL ? &rect : NULL))
        return FALSE;
    // Recorded only once the dock bar has taken the bar; UndockControlBar clears it again.
    m_pParentDockBar = static_cast<CQVTPDockBar*>(pDockBar);
    return TRUE;
}

// May return NULL, for example when CanUseDockSite refuses, so every caller here tests the result
// before using it.
CQVTPDockManager* CQVTPBaseControlBar::GetDockManager() const
{
    if (!CanUseDockSite())
        return NULL;
    CQVTPGlobalUtils utils;
    return utils.FindDockManager(GetDockSite());
}

void CQVTPBaseControlBar::RegisterWithDockManager(CQVTPBaseControlBar* pBar)
{
    if (CQVTPDockManager* pManager = GetDockManager())
        pManager->AddControlBar(pBar, TRUE);
}

// The frame is either the recorded dock site or the owner frame found from the bar's parents. A
// bar in a main-window dialog is left where it is.
void CQVTPBaseControlBar::DockByFrame(BOOL bUseDockSite)
{
    CWnd* pFrame = bUseDockSite ? static_cast<CWnd*>(GetDockSite()) : QVTPFindOwnerFrame(this);
    if (pFrame == NULL || m_bMainWindowDialog)
        return;
    CQVTPGlobalUtils utils;
    if (CQVTPDockManager* pManager = utils.FindDockManager(pFrame))
        pManager->DockControlBarToEdge(this, 0, NULL);
}

BOOL CQVTPBaseControlBar::InsertControlBar(CQVTPBaseControlBar* pBar, CQVTPBaseControlBar* pNeighbour, BOOL bAfter)
{
    CQVTPDockManager* pManager = GetDockManager();
    return pManager != NULL ? pManager->InsertControlBar(pBar, pNeighbour, bAfter) : TRUE;
}

BOOL CQVTPBaseControlBar::IsPointNearDockEdge(CPoint ptScreen, DWORD& dwAlignment, BOOL& bOuter)
{
    // Both outputs are set first, so they hold defined values even when there is no dock manager
    // to ask.
    dwAlignment = 0;
    bOuter = FALSE;
    CQVTPDockManager* pManager = GetDockManager();
    return pManager != NULL && pManager->IsPointNearDockSite(ptScreen, dwAlignment, bOuter);
}

void CQVTPBaseControlBar::RemoveFromDockManager(CQVTPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                BOOL bAutoHide, CQVTPBaseControlBar* pReplacement)
{
    if (CQVTPDockManager* pManager = GetDockManager())
        pManager->RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pReplacement);
}

CQVTPBaseControlBar* CQVTPBaseControlBar::FindBarAtPoint(CPoint pt, int nTolerance, BOOL bExact,
                                                         CRuntimeClass* pClass)
{
    CQVTPDockManager* pManager = GetDockManager();
    return pManager != NULL ? pManager->ControlBarFromPoint(pt, nTolerance, bExact, pClass) : NULL;
}

// The caller must go on with the returned handle and not the one it passed in. NULL means there is
// no batch any more: further bars passed that NULL are moved at once, and there is nothing left to
// end.
HDWP CQVTPBaseControlBar::SetWindowPosDeferred(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy,
                                               UINT nFlags, HDWP hdwp)
{
    if (hdwp != NULL)
    {
        HDWP hNext = ::DeferWindowPos(hdwp, m_hWnd, AfxHwndOf(pWndInsertAfter), x, y, cx, cy, nFlags);
        if (hNext != NULL)
            return hNext;
        // The batch is gone: move the bar on its own.
    }
    ::SetWindowPos(m_hWnd, AfxHwndOf(pWndInsertAfter), x, y, cx, cy, nFlags);
    return NULL;
}

// The rectangle is in the parent's client coordinates, or the screen's without a parent. A bar
// already in place is not moved, and the batch comes back unchanged.
HDWP CQVTPBaseControlBar::SetWindowRect(const CRect& rect, HDWP hdwp)
{
    CRect rectNow;
    GetWindowRect(&rectNow);
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != NULL)
        ::MapWindowPoints(NULL, hParent, reinterpret_cast<LPPOINT>(&rectNow), 2);
    if (rectNow == rect)
        return hdwp;
    return SetWindowPosDeferred(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
}

// The index is added in hexadecimal right behind the decimal id: id 100 with index 26 ends in
// "-1001a", and with index -1 the key ends in "-100".
CString CQVTPBaseControlBar::BuildStateKey(LPCTSTR lpszSection, LPCTSTR lpszDefaultSection,
                                           LPCTSTR lpszClassWord, int nID, int nIndex)
{
    const CString strSection = QVTPBuildRegistryPath(lpszDefaultSection, lpszSection);
    CString strKey;
    if (nIndex == -1)
        strKey.Format(_T("%sQVTP%s-%d"), static_cast<LPCTSTR>(strSection), lpszClassWord, nID);
    else
        strKey.Format(_T("%sQVTP%s-%d%x"), static_cast<LPCTSTR>(strSection), lpszClassWord, nID, nIndex);
    return strKey;
}

// Restores the remembered visibility only; the window itself is neither shown nor hidden. If the
// key cannot be opened, the bar stays unchanged.
BOOL CQVTPBaseControlBar::LoadState(LPCTSTR lpszSection, int nID, int nIndex)
{
    const CString strKey = BuildStateKey(lpszSection, kBaseControlBarsSection, _T("BaseControlBar"), StateID(nID), nIndex);
    CQVTPRegistry reg(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    // Starts from the present value, so a key that lacks the entry keeps what the bar already
    // remembers.
    int nVisible = m_bRecentVisibleState;
    reg.ReadInt(kIsVisible, nVisible);
    m_bRecentVisibleState = nVisible != 0;
    m_bStateLoaded = TRUE;
    DestroyGrayIcons();
    return TRUE;
}

BOOL CQVTPBaseControlBar::SaveState(LPCTSTR lpszSection, int nID, int nIndex)
{
    const CString strKey = BuildStateKey(lpszSection, kBaseControlBarsSection, _T("BaseControlBar"), StateID(nID), nIndex);
    CQVTPRegistry reg(FALSE, FALSE);
    // A key that cannot be made is a failed save.
    if (!reg.CreateKey(strKey))
        return FALSE;
    // IsBarVisible decides what is stored, so a tabbed bar saves whether its tab is visible, not
    // the style of its own window.
    return reg.WriteInt(kIsVisible, IsBarVisible() ? 1 : 0);
}

void CQVTPBaseControlBar::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // The archive holds two ints, alignment and then visibility. Loading reads them in the
        // same order, and a change to either side makes existing archives unreadable.
        ar << static_cast<int>(m_dwBarStyle & CBRS_ALIGN_ANY);
        ar << static_cast<int>(IsBarVisible());
    }
    else
    {
        int nStyle = 0;
        int nVisible = 0;
        ar >> nStyle;
        ar >> nVisible;
        // Only alignment bits come from the archive; other style bits stay the bar's own. A
        // bar lies along one side: a word naming several is damaged (a left pane aligned to
        // every side at once was laid out sixteen times as wide as its frame).
        const DWORD dwAlignment = static_cast<DWORD>(nStyle) & CBRS_ALIGN_ANY;
        // Clearing the lowest set bit leaves something only if several are set: 0x3000 (left and
        // top) gives 0x3000 & 0x2FFF = 0x2000 and is refused, while 0x2000 gives 0 and passes, as
        // does no alignment at all. Both values are read and checked before any member changes.
        if ((dwAlignment & (dwAlignment - 1)) != 0)
            AfxThrowArchiveException(CArchiveException::genericException);
        m_dwBarStyle |= dwAlignment;
        m_bRecentVisibleState = nVisible != 0;
    }
}

// Copies settings only. The window, the dock bar, the row and the gray icons stay with the bar
// they belong to.
void CQVTPBaseControlBar::CopyState(const CQVTPBaseControlBar* pOther)
{
    if (pOther == NULL)
        return;
    m_dwEnabledAlignment = pOther->m_dwEnabledAlignment;
    m_bRecentVisibleState = pOther->m_bRecentVisibleState;
    m_bStateLoaded = pOther->m_bStateLoaded;
    m_pDockSite = pOther->m_pDockSite;
    m_dwBarStyle = pOther->m_dwBarStyle;
    m_bDialogParent = pOther->m_bDialogParent;
}

namespace
{
// RecalcFrameLayout asks this before it lays out a dock site, so other kinds of frame are not
// recalculated by the bar.
BOOL IsToolkitFrame(const CWnd* pWnd)
{
    return pWnd != NULL && (pWnd->IsKindOf(RUNTIME_CLASS(CQVTPFrameWnd)) ||
                            pWnd->IsKindOf(RUNTIME_CLASS(CQVTPMDIFrameWnd)) ||
                            pWnd->IsKindOf(RUNTIME_CLASS(CQVTPMDIChildWnd)));
}

// Finds the frame CreateBar stores as dock site: the parent itself if it is a frame, else the
// owner frame above it. The search returns a plain CWnd, so its class is tested before the cast.
CFrameWnd* FrameHostOf(CWnd* pParent)
{
    if (pParent == NULL)
        return NULL;
    if (pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return static_cast<CFrameWnd*>(pParent);
    CWnd* pOwner = QVTPFindOwnerFrame(pParent);
    return pOwner != NULL && pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pOwner) : NULL;
}
} // namespace

BOOL CQVTPBaseControlBar::CreateBar(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                                    const RECT& rect, CWnd* pParent, UINT nID, DWORD dwControlBarStyle,
                                    CCreateContext* pContext)
{
    // These members are set before the window exists, because messages sent during creation
    // already reach the bar and may need them.
    m_bDialogParent = pParent != NULL && pParent->GetSafeHwnd() != NULL && IsDialogWindow(pParent->m_hWnd);
    m_dwBarStyle |= dwStyle;
    m_dwControlBarStyle = dwControlBarStyle;

    // Without a template name the bar is an ordinary window placed at rect. With one, the dialog
    // template decides its size and controls, and rect is not used.
    if (m_lpszTemplateName == NULL)
    {
        if (!CWnd::CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, pParent->GetSafeHwnd(),
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext))
            return FALSE;
    }
    else
    {
        CREATESTRUCT cs = {};
        cs.style = dwStyle | WS_CHILD;
        cs.lpszClass = lpszClassName;
        cs.lpszName = lpszWindowName;
        cs.hwndParent = pParent->GetSafeHwnd();
        cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID));
        cs.hInstance = AfxGetInstanceHandle();
        // PreCreateWindow can still refuse the bar here, but changes it makes to cs do not reach
        // the dialog, which is built from the template.
        if (!PreCreateWindow(cs) || !CreateFromTemplate(pParent))
            return FALSE;
        ::SetClassLongPtr(m_hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(::GetSysColorBrush(COLOR_BTNFACE)));
        ::SetWindowLongPtr(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
        CRect rectWnd;
        GetWindowRect(&rectWnd);
        // Taken from the finished window, since a template measures in dialog units and the size
        // in pixels is known only after creation.
        m_sizeTemplate = rectWnd.Size();
    }

    // Set last, so a failed creation does not change the dock site.
    m_pDockSite = FrameHostOf(pParent);
    m_bDialogParent = pParent != NULL && pParent->GetSafeHwnd() != NULL && IsDialogWindow(pParent->m_hWnd);
    return TRUE;
}

// Creates the bar as a modeless dialog from a modified copy of its template. On failure no window
// is left and the object is detached, so m_hWnd is not stale.
BOOL CQVTPBaseControlBar::CreateFromTemplate(CWnd* pParent)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResource(hInst, m_lpszTemplateName, RT_DIALOG);
    if (hRes == NULL)
    {
        // The program's own module is tried when the current resource module has no such dialog.
        // hInst changes along with it, because loading must use the module in which the resource
        // was found.
        hInst = AfxGetInstanceHandle();
        hRes = ::FindResource(hInst, m_lpszTemplateName, RT_DIALOG);
    }
    HGLOBAL hTemplate = hRes != NULL ? ::LoadResource(hInst, hRes) : NULL;
    const BYTE* pTemplate = hTemplate != NULL ? static_cast<const BYTE*>(::LockResource(hTemplate)) : NULL;
    const DWORD nBytes = hRes != NULL ? ::SizeofResource(hInst, hRes) : 0;
    // Anything shorter than the fixed header could not be read for its style below.
    if (pTemplate == NULL || nBytes < sizeof(DLGTEMPLATE))
        return FALSE;
    // Resource memory is read-only, so the style is changed in a copy.
    std::vector<BYTE> data(pTemplate, pTemplate + nBytes);
    // The bar is a child of its parent whatever the template says: no caption, no frame.
    const BOOL bExtended = reinterpret_cast<const WORD*>(data.data())[1] == 0xFFFF;
    // An extended template begins with two words, a help id and an extended style, 2 + 2 + 4 + 4 =
    // 12 bytes before its style; a plain template begins with the style. WS_VISIBLE is removed
    // too, so the bar starts hidden and its creator must show it.
    DWORD* pStyle = reinterpret_cast<DWORD*>(data.data() + (bExtended ? 12 : 0));
    *pStyle = (*pStyle & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE)) |
              WS_CHILD;
    // Hooking before creation attaches the object while the dialog is being made, which is how
    // WM_INITDIALOG can reach WindowProc.
    HookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParam(hInst, reinterpret_cast<LPCDLGTEMPLATE>(data.data()),
                                            pParent->GetSafeHwnd(), AfxDlgProc, 0);
    // The unhook stands first so that it also runs when creation failed; otherwise the hook could
    // catch the next window created.
    if (!UnhookWindowCreate() || hWnd == NULL)
    {
        if (hWnd != NULL)
            ::DestroyWindow(hWnd);
        if (m_hWnd != NULL)
            Detach();
        return FALSE;
    }
    return TRUE;
}

// Fills the background only. WM_PAINT and WM_PRINTCLIENT both come through here, so the bar looks
// the same on screen and when printed into another device context.
void CQVTPBaseControlBar::DoPaint(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    CRect rectClip;
    pDC->GetClipBox(&rectClip);
    CQVTPVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rectClient, rectClip, FALSE);
}

// Returns the font that was selected before, which the caller must select back when done. Bars in
// dialogs take the stock GUI font, others the toolkit's regular font.
CFont* CQVTPBaseControlBar::SelectDefaultFont(CDC* pDC)
{
    if (pDC == NULL)
        return NULL;
    if (m_bDialogParent)
        return static_cast<CFont*>(pDC->SelectStockObject(DEFAULT_GUI_FONT));
    return pDC->SelectObject(&qvtpGlobalData.FontRegular);
}

void CQVTPBaseControlBar::OnShowContextMenu(CWnd* pTarget, CPoint ptScreen)
{
    if (pTarget == NULL || pTarget->GetSafeHwnd() == NULL)
        return;
    // Casting to WORD keeps the low 16 bits of negative coordinates, as on a monitor left of the
    // main one: -8 becomes 0xFFF8, which GET_X_LPARAM reads back as -8.
    const LPARAM lParam = MAKELPARAM(static_cast<WORD>(ptScreen.x), static_cast<WORD>(ptScreen.y));
    // The target is asked first. An answer of 0 ends the matter; any other answer brings up the
    // dock manager's bars menu.
    if (pTarget->SendMessage(QVTTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(m_hWnd), lParam) == 0)
        return;
    if (CQVTPDockManager* pManager = GetDockManager())
        pManager->ShowBarsMenu(ptScreen, this);
}

// A floating bar needs only its mini frame laid out. For others GetDockSite has to come before the
// flag test, since it is what sets m_bMainWindowDialog.
void CQVTPBaseControlBar::RecalcFrameLayout(BOOL /*bDelay*/)
{
    if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
    {
        pMiniFrame->RecalcLayout();
        return;
    }
    CFrameWnd* pSite = GetDockSite();
    if (m_bMainWindowDialog || !IsToolkitFrame(pSite))
        return;
    pSite->RecalcLayout();
}

// Lists the messages controls send to their parent. As the bar is that parent, WindowProc offers
// them to the bar and then passes them to the owner.
BOOL CQVTPBaseControlBar::IsOwnerRoutedMessage(UINT message)
{
    switch (message)
    {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_NOTIFY:
    case WM_COMMAND:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CQVTPBaseControlBar::IsFontSettingChange(UINT uFlags)
{
    return uFlags == SPI_SETNONCLIENTMETRICS || uFlags == SPI_SETWORKAREA || uFlags == SPI_SETICONTITLELOGFONT;
}

LRESULT CQVTPBaseControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsOwnerRoutedMessage(message))
    {
        LRESULT lResult = 0;
        // The bar's own message map comes first; only what it leaves unhandled goes to the owner,
        // and DefWindowProc is used when there is no other window to ask.
        if (OnWndMsg(message, wParam, lParam, &lResult))
            return lResult;
        CWnd* pOwner = GetOwner();
        // The owner must not be the bar itself, or the message would be sent back here without
        // end.
        if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL && pOwner->m_hWnd != m_hWnd)
        {
            lResult = pOwner->SendMessage(message, wParam, lParam);
            if (message == WM_NOTIFY)
            {
                // A tooltip whose owner gave no text keeps the bar's own answer.
                const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
                if (pHdr->code == TTN_NEEDTEXTW)
                {
                    const NMTTDISPINFOW* pInfo = reinterpret_cast<const NMTTDISPINFOW*>(lParam);
                    // The owner counts as silent only if all three ways to supply text are unused:
                    // a string resource, a pointer and the built-in buffer. The ANSI branch below
                    // applies the same test.
                    if (pInfo->hinst == NULL && (pInfo->lpszText == NULL || pInfo->lpszText[0] == 0) &&
                        pInfo->szText[0] == 0)
                        return DefWindowProc(message, wParam, lParam);
                }
                else if (pHdr->code == TTN_NEEDTEXTA)
                {
                    const NMTTDISPINFOA* pInfo = reinterpret_cast<const NMTTDISPINFOA*>(lParam);
                    if (pInfo->hinst == NULL && (pInfo->lpszText == NULL || pInfo->lpszText[0] == 0) &&
                        pInfo->szText[0] == 0)
                        return DefWindowProc(message, wParam, lParam);
                }
            }
            return lResult;
        }
        return DefWindowProc(message, wParam, lParam);
    }

    switch (message)
    {
    case WM_PAINT:
    {
        // Image strips share their drawing DCs between threads: with the lock switched on,
        // a bar paints its whole face inside it.
        const BOOL bLock = qvtpImagesDrawLockEnabled;
        if (bLock)
            qvtpImagesDrawLock.Lock();
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run for a hidden bar too; without them the area would stay
        // invalid and WM_PAINT would keep coming.
        CDC* pDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
        if ((GetStyle() & WS_VISIBLE) != 0)
            DoPaint(pDC);
        ::EndPaint(m_hWnd, &ps);
        if (bLock)
            qvtpImagesDrawLock.Unlock();
        return 0;
    }
    case WM_SIZE:
    {
        // The bar handles its new size first, so the row is told only after the bar's own layout
        // is done.
        const LRESULT lResult = CQVTPWnd::WindowProc(message, wParam, lParam);
        if (m_pDockBarRow != NULL)
            m_pDockBarRow->OnBarSized(this);
        return lResult;
    }
    case WM_SETTINGCHANGE:
    {
        // The new fonts first: the bar's own handling measures its text with them.
        if (IsFontSettingChange(static_cast<UINT>(wParam)))
            qvtpGlobalData.RebuildFonts();
        const LRESULT lResult = CQVTPWnd::WindowProc(message, wParam, lParam);
        qvtpGlobalData.RefreshMetrics();
        return lResult;
    }
    case WM_IDLEUPDATECMDUI:
    {
        // Hidden bars, and bars in a hidden dock bar, skip the update, which saves asking for the
        // state of buttons nobody sees.
        if ((GetStyle() & WS_VISIBLE) == 0 ||
            (m_pParentDockBar != NULL && (m_pParentDockBar->GetStyle() & WS_VISIBLE) == 0))
            return 0;
        CWnd* pTarget = GetOwner();
        // Command updates need a frame to route through, so an owner of another kind is replaced
        // by the frame above the bar.
        if (pTarget == NULL || !pTarget->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            pTarget = QVTPFindOwnerFrame(this);
        if (pTarget != NULL && pTarget->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            OnUpdateCmdUI(static_cast<CFrameWnd*>(pTarget), static_cast<BOOL>(wParam));
        return 0;
    }
    case WM_SETICON:
    {
        const LRESULT lResult = CQVTPWnd::WindowProc(message, wParam, lParam);
        // The gray copies were made from the old icon; GetBarIcon makes new ones when next asked.
        DestroyGrayIcons();
        // A tab shows its bar's small icon.
        if (wParam == ICON_SMALL && IsTabbed())
        {
            HWND hWndTab = NULL;
            if (CQVTPBaseTabWnd* pTabs = GetParentTabWnd(hWndTab))
                pTabs->SetTabHicon(GetTabIndex(), reinterpret_cast<HICON>(lParam));
        }
        return lResult;
    }
    case WM_INITDIALOG:
        if (m_lpszTemplateName != NULL)
        {
            // The template's own initial data, then the members into the controls.
            ExecuteDlgInit(m_lpszTemplateName);
            // The result answers the dialog manager: TRUE lets it set the initial focus itself.
            return UpdateData(FALSE);
        }
        break;
    case WM_HELPHITTEST:
    {
        // Help for the tool under the point (a toolbar's button: its command), else for the
        // bar as a whole by its control id.
        const INT_PTR nTool = OnToolHitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), NULL);
        // -1 means no tool was hit. MFC keeps command and control help ids in separate ranges:
        // command 0x8001 gives 0x18001, control id 0xE800 gives 0x5E800.
        if (nTool != -1)
            return HID_BASE_COMMAND + nTool;
        const int nID = GetDlgCtrlID();
        return nID != 0 ? HID_BASE_CONTROL + nID : 0;
    }
    case WM_PRINT:
        if ((lParam & PRF_NONCLIENT) != 0)
        {
            CRect rect;
            GetWindowRect(&rect);
            // GetWindowRect gives screen coordinates, while the caption is drawn from the window's
            // own corner, so the rectangle is moved to (0, 0).
            rect.OffsetRect(-rect.left, -rect.top);
            DrawCaption(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), rect);
        }
        break;
    case WM_PRINTCLIENT:
    {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        // The background goes first, or it would wipe out what DoPaint draws. The message then
        // continues to the base class.
        if ((lParam & PRF_ERASEBKGND) != 0)
            SendMessage(WM_ERASEBKGND, wParam);
        if ((lParam & PRF_CLIENT) != 0)
            DoPaint(pDC);
        break;
    }
    default:
        break;
    }
    return CQVTPWnd::WindowProc(message, wParam, lParam);
}

BOOL CQVTPBaseControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (CQVTPWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The owner and the frames around the bar see the message next (accelerators).
    CFrameWnd* pTop = GetTopLevelFrame();
    // In context help mode the owner chain is skipped, so accelerators there do not act on the
    // message.
    if (pTop == NULL || !pTop->m_bHelpMode)
    {
        CWnd* pOwner = GetOwner();
        for (CWnd* pWnd = pOwner; pWnd != NULL && ::IsWindow(pWnd->m_hWnd);)
        {
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
            CWnd* pParentFrame = pWnd->GetParentFrame();
            // Climbs from frame to frame and stops when there is none above, or when a window
            // names itself, which would loop forever.
            pWnd = pParentFrame != pWnd ? pParentFrame : NULL;
        }
    }
    // Keys and mouse for the bar's controls move like a dialog's (Tab, arrows, mnemonics).
    const UINT nMsg = pMsg->message;
    const BOOL bInput = (nMsg >= WM_KEYFIRST && nMsg <= WM_KEYLAST) || (nMsg >= WM_MOUSEFIRST && nMsg <= WM_MOUSELAST);
    // IsDialogMessage also dispatches what it handles, so TRUE means the message is finished.
    // Limiting it to keys and mouse keeps timers, paints and the like on the normal path.
    return bInput && m_hWnd != NULL && ::IsDialogMessage(m_hWnd, pMsg);
}

// A mode of 0 means the bar has none of its own and follows the one shared through the dock
// manager.
int CQVTPBaseControlBar::GetDockingMode() const
{
    return m_nDockingMode != 0 ? m_nDockingMode : CQVTPDockManager::GetDockingMode();
}

// Answers for the bar itself and not for its surroundings: only the WS_VISIBLE bit is read, so a
// bar in a hidden parent can still count as visible.
BOOL CQVTPBaseControlBar::IsBarVisible() const
{
    if (m_hWnd == NULL)
        return FALSE;
    if (IsTabbed())
    {
        // A tab is as visible as its tab, inside a shown tab window.
        HWND hWndTab = NULL;
        CQVTPBaseTabWnd* pTabs = GetParentTabWnd(hWndTab);
        if (pTabs == NULL || (pTabs->GetStyle() & WS_VISIBLE) == 0)
            return FALSE;
        const int iTab = GetTabIndex();
        return iTab >= 0 && pTabs->IsTabVisible(iTab);
    }
    // While a layout is being restored, the remembered state answers instead of the window style.
    // Tabbed bars have already been answered above by their tab.
    if (CQVTPDockManager::RestoringLayout)
        return m_bRecentVisibleState;
    return (GetStyle() & WS_VISIBLE) != 0;
}

namespace
{
// Tab windows live in the frames library: known by their registered class, so that
// programs without tab windows need none of it.
BOOL IsKindOfNamed(const CWnd* pWnd, LPCSTR lpszClassName)
{
    // FromName returns NULL for a class the program has not registered, and the window then simply
    // counts as not of that class.
    CRuntimeClass* pClass = pWnd != NULL ? CRuntimeClass::FromName(lpszClassName) : NULL;
    return pClass != NULL && pWnd->IsKindOf(pClass);
}

CQVTPBaseTabWnd* AsTabWnd(CWnd* pWnd)
{
    return IsKindOfNamed(pWnd, "CQVTPBaseTabWnd") ? static_cast<CQVTPBaseTabWnd*>(pWnd) : NULL;
}
} // namespace

// Returns the tab window and, in hWndTab, the window that forms the tab there: the bar itself, or
// the wrapper around it. hWndTab is NULL whenever no tab window is found.
CQVTPBaseTabWnd* CQVTPBaseControlBar::GetParentTabWnd(HWND& hWndTab) const
{
    hWndTab = NULL;
    CWnd* pParent = m_hWnd != NULL ? GetParent() : NULL;
    if (pParent == NULL)
        return NULL;
    if (CQVTPBaseTabWnd* pTabs = AsTabWnd(pParent))
    {
        hWndTab = m_hWnd;
        return pTabs;
    }
    // A wrapper forms the tab for a bar that is no pane.
    if (IsKindOfNamed(pParent, "CQVTPDockingCBWrapper"))
        if (CQVTPBaseTabWnd* pTabs = AsTabWnd(pParent->GetParent()))
        {
            hWndTab = pParent->m_hWnd;
            return pTabs;
        }
    // Here the bar is a child of the tabbed bar itself and not of its tab window, so the tab
    // window is asked for instead of found among the parents.
    if (pParent->IsKindOf(RUNTIME_CLASS(CQVTPBaseTabbedBar)))
    {
        CQVTPBaseTabWnd* pTabs = AsTabWnd(static_cast<CQVTPBaseTabbedBar*>(pParent)->GetTabWindow());
        if (pTabs != NULL)
            hWndTab = m_hWnd;
        return pTabs;
    }
    return NULL;
}

// True only for a direct child of a tab window. A bar inside a wrapper is not tabbed by this test
// although GetParentTabWnd finds its tabs, so IsBarVisible and CanFloat treat it by its own style.
BOOL CQVTPBaseControlBar::IsTabbed() const
{
    return m_hWnd != NULL && AsTabWnd(GetParent()) != NULL;
}

// NULL for an untabbed bar and also for one in a tab window whose parent is no tabbed bar.
CQVTPBaseTabbedBar* CQVTPBaseControlBar::GetParentTabbedBar() const
{
    if (!IsTabbed())
        return NULL;
    HWND hWndTab = NULL;
    CQVTPBaseTabWnd* pTabs = GetParentTabWnd(hWndTab);
    return pTabs != NULL ? DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pTabs->GetParent()) : NULL;
}

int CQVTPBaseControlBar::GetTabIndex() const
{
    HWND hWndTab = NULL;
    CQVTPBaseTabWnd* pTabs = GetParentTabWnd(hWndTab);
    if (pTabs == NULL)
        return -1;
    // Tabs are compared with hWndTab and not with the bar's own handle, so a bar inside a wrapper
    // is found by its wrapper. Callers must expect -1 when no tab matches.
    for (int i = 0; i < pTabs->GetTabsNum(); ++i)
        if (pTabs->GetTabWnd(i) != NULL && pTabs->GetTabWnd(i)->m_hWnd == hWndTab)
            return i;
    return -1;
}

BOOL CQVTPBaseControlBar::CanFloat() const
{
    if (IsTabbed())
    {
        HWND hWndTab = NULL;
        CQVTPBaseTabWnd* pTabs = GetParentTabWnd(hWndTab);
        const int iTab = GetTabIndex();
        // For a tab, the tab window decides whether it may be pulled off. If its tab cannot be
        // found, the bar's own style flag decides, as for any untabbed bar.
        if (pTabs != NULL && iTab >= 0)
            return pTabs->IsTabDetachable(iTab);
    }
    return (m_dwControlBarStyle & BarCanFloat) != 0;
}
