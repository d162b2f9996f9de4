// The bar base: alignment, dock site, deferred moves, remembered visibility in the
// settings store and in the docking-layout archive.
#include "QVTPBaseControlBar.h"

#include <afxarch.h>

#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegistry.h"

IMPLEMENT_DYNAMIC(CQVTPBaseControlBar, CQVTPWnd)

namespace
{
const TCHAR kDefaultSection[] = _T("QVTPBaseControlBars");
const TCHAR kIsVisible[] = _T("IsVisible");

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
CQVTPInputSource* g_pInput = &g_systemInput;
} // namespace

CQVTPInputSource& CQVTPInputSource::Get()
{
    return *g_pInput;
}

void CQVTPInputSource::Set(CQVTPInputSource* pSource)
{
    g_pInput = pSource != NULL ? pSource : &g_systemInput;
}

CQVTPBaseControlBar::CQVTPBaseControlBar()
    : m_bIsDlgControl(FALSE), m_bVisualManagerStyle(FALSE), m_bOnGlass(FALSE), m_dwEnabledAlignment(0),
      m_dwBarStyle(0), m_bRecentVisibleState(FALSE), m_pDockSite(NULL), m_bStateLoaded(FALSE), m_bDialogParent(FALSE),
      m_bMainWindowDialog(FALSE), m_pParentDockBar(NULL), m_pDockBarRow(NULL)
{
}

CQVTPBaseControlBar::~CQVTPBaseControlBar() {}

CQVTPMiniFrameWnd* CQVTPBaseControlBar::GetParentMiniFrame() const
{
    for (HWND hWnd = ::GetAncestor(m_hWnd, GA_PARENT); hWnd != NULL; hWnd = ::GetAncestor(hWnd, GA_PARENT))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CQVTPMiniFrameWnd)))
            return static_cast<CQVTPMiniFrameWnd*>(pWnd);
    }
    return NULL;
}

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

void CQVTPBaseControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (m_hWnd == NULL)
        return;
    if (m_pDockBarRow != NULL && IsKindOf(RUNTIME_CLASS(CQVTPControlBar)))
    {
        m_pDockBarRow->ShowBar(static_cast<CQVTPControlBar*>(this), bShow, bDelay);
        return;
    }
    ShowWindow(bShow ? (bActivate ? SW_SHOW : SW_SHOWNOACTIVATE) : SW_HIDE);
}

void CQVTPBaseControlBar::UndockControlBar(BOOL /*bDelay*/)
{
    if (m_pDockBarRow != NULL && IsKindOf(RUNTIME_CLASS(CQVTPControlBar)))
        m_pDockBarRow->RemoveBar(static_cast<CQVTPControlBar*>(this));
    m_pParentDockBar = NULL;
}

BOOL CQVTPBaseControlBar::Dock(CQVTPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    if (m_hWnd == NULL || pDockBar == NULL || !IsKindOf(RUNTIME_CLASS(CQVTPControlBar)) ||
        !pDockBar->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)) || !pDockBar->CanAcceptBar(this))
        return FALSE;
    // Row places are in the dock bar's client coordinates.
    if (GetParent() != pDockBar)
        SetParent(pDockBar);
    const CRect rect = lpRect != NULL ? CRect(*lpRect) : CRect();
    if (!static_cast<CQVTPDockBar*>(pDockBar)->DockControlBar(static_cast<CQVTPControlBar*>(this), nMethod,
                                                              lpRect != NULL ? &rect : NULL))
        return FALSE;
    m_pParentDockBar = static_cast<CQVTPDockBar*>(pDockBar);
    return TRUE;
}

CQVTPDockManager* CQVTPBaseControlBar::GetDockManager() const
{
    if (!CanUseDockSite())
        return NULL;
    CQVTPGlobalUtils utils;
    return utils.FindDockManager(GetDockSite());
}

CQVTPBaseControlBar* CQVTPBaseControlBar::FindBarAtPoint(CPoint pt, int nTolerance, BOOL bExact,
                                                         CRuntimeClass* pClass)
{
    CQVTPDockManager* pManager = GetDockManager();
    return pManager != NULL ? pManager->ControlBarFromPoint(pt, nTolerance, bExact, pClass) : NULL;
}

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

BOOL CQVTPBaseControlBar::LoadState(LPCTSTR lpszSection, int nID, int nIndex)
{
    const CString strKey = BuildStateKey(lpszSection, kDefaultSection, _T("BaseControlBar"), StateID(nID), nIndex);
    CQVTPRegistry reg(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    int nVisible = m_bRecentVisibleState;
    reg.ReadInt(kIsVisible, nVisible);
    m_bRecentVisibleState = nVisible != 0;
    m_bStateLoaded = TRUE;
    return TRUE;
}

BOOL CQVTPBaseControlBar::SaveState(LPCTSTR lpszSection, int nID, int nIndex)
{
    const CString strKey = BuildStateKey(lpszSection, kDefaultSection, _T("BaseControlBar"), StateID(nID), nIndex);
    CQVTPRegistry reg(FALSE, FALSE);
    // A key that cannot be made is a failed save.
    if (!reg.CreateKey(strKey))
        return FALSE;
    return reg.WriteInt(kIsVisible, IsBarVisible() ? 1 : 0);
}

void CQVTPBaseControlBar::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << static_cast<int>(m_dwBarStyle & CBRS_ALIGN_ANY);
        ar << static_cast<int>(IsBarVisible());
    }
    else
    {
        int nStyle = 0;
        int nVisible = 0;
        ar >> nStyle;
        ar >> nVisible;
        // Only alignment bits come from the archive; other style bits stay the bar's own.
        m_dwBarStyle |= static_cast<DWORD>(nStyle) & CBRS_ALIGN_ANY;
        m_bRecentVisibleState = nVisible != 0;
    }
}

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
