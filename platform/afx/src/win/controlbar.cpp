// Control bars: their place in the frame's layout and their idle-time command update;
// dock bars, the rebar, and the bar state saved in the profile.
#include "winstate.h"

#include <afxframe.h>

#include <climits>
#include <memory>

BOOL AfxEnsureDefaultClass();

namespace
{
// A system control (toolbar, status control...) made as the bar, not a window of the
// layer's bar class.
BOOL IsSystemControl(HWND hWnd)
{
    TCHAR szClass[64] = {};
    ::GetClassName(hWnd, szClass, _countof(szClass));
    return _tcsicmp(szClass, AFX_WNDCONTROLBAR_CLASS) != 0;
}
} // namespace

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)
IMPLEMENT_DYNAMIC(CReBar, CControlBar)
IMPLEMENT_DYNAMIC(CDockState, CObject)

// ---- CControlBar --------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::~CControlBar()
{
    if (m_pDockSite != NULL)
        m_pDockSite->RemoveControlBar(this);
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // The bar styles travel in the window style at creation; they are not window styles.
    // In a window of the layer's bar class the whole low word is theirs; a system control
    // made as a bar keeps its own style bits there. Its edge, when none was set before,
    // is the one written into the window style: without it the bar takes no place.
    DWORD dwBarBits = CBRS_ALL;
    if (cs.lpszClass == NULL)
    {
        AfxEnsureDefaultClass();
        cs.lpszClass = AFX_WNDCONTROLBAR_CLASS;
    }
    else if (CString(cs.lpszClass).CompareNoCase(AFX_WNDCONTROLBAR_CLASS) != 0)
    {
        dwBarBits = CBRS_ALL & ~0xFFFFu;
        if ((m_dwStyle & CBRS_ALIGN_ANY) == 0)
            dwBarBits |= CBRS_ALIGN_ANY;
    }
    m_dwStyle |= cs.style & dwBarBits;
    cs.style &= ~dwBarBits;
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND && message != WM_NOTIFY)
        return CWnd::WindowProc(message, wParam, lParam);
    LRESULT lResult = 0;
    if (OnWndMsg(message, wParam, lParam, &lResult))
        return lResult;
    // A command without a control (or one of the bar itself) is no child's to pass on.
    const HWND hWndFrom = message == WM_COMMAND ? (HWND)lParam
                          : lParam != 0        ? reinterpret_cast<NMHDR*>(lParam)->hwndFrom
                                               : NULL;
    CWnd* pOwner = GetOwner();
    if (hWndFrom != NULL && hWndFrom != m_hWnd && pOwner != NULL && pOwner != this)
        return pOwner->SendMessage(message, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pDockSite = GetParentFrame();
    if (m_pDockSite != NULL)
        m_pDockSite->AddControlBar(this);
    return 0;
}

void CControlBar::OnDestroy()
{
    if (m_pDockSite != NULL)
    {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = NULL; // the frame object goes before this one may
    }
    CWnd::OnDestroy();
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    CRect rect;
    GetWindowRect(&rect);
    // A system control made as the bar without a size has no thickness yet: it takes its
    // own when told its parent's size (unless told not to resize), as it does in any window.
    const BOOL bNoThickness = bHorz ? rect.Height() == 0 : rect.Width() == 0;
    if (bNoThickness && IsSystemControl(m_hWnd) && !(GetStyle() & CCS_NORESIZE))
    {
        SendMessage(WM_SIZE, SIZE_RESTORED, 0);
        GetWindowRect(&rect);
    }
    return rect.Size();
}


CSize CControlBar::CalcDynamicLayout(int, DWORD) { return CalcFixedLayout(FALSE, IsHorz()); }

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

BOOL CControlBar::IsFloating() const { return m_pDockBar != NULL && m_pDockBar->m_bFloating; }

CFrameWnd* CControlBar::GetDockingFrame() const
{
    if (m_pDockBar != NULL)
        return m_pDockBar->GetParentFrame();
    return m_pDockSite != NULL ? m_pDockSite : GetParentFrame();
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (lpLayout == NULL || !(GetStyle() & WS_VISIBLE) || !(m_dwStyle & CBRS_ALIGN_ANY) || IsFloating())
        return 0;
    CRect rectLeft(lpLayout->rect);
    CRect rect(rectLeft);
    BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CSize size = CalcFixedLayout(lpLayout->bStretch, bHorz);
    // A bar never takes more than is left, nor a negative amount.
    int cx = std::min(std::max((int)size.cx, 0), std::max(rectLeft.Width(), 0));
    int cy = std::min(std::max((int)size.cy, 0), std::max(rectLeft.Height(), 0));
    if (bHorz)
    {
        if (m_dwStyle & CBRS_ALIGN_TOP)
        {
            rect.bottom = rect.top + cy;
            lpLayout->rect.top += cy;
        }
        else
        {
            rect.top = rect.bottom - cy;
            lpLayout->rect.bottom -= cy;
        }
        if (!lpLayout->bStretch)
            rect.right = rect.left + cx;
        lpLayout->sizeTotal.cy += cy;
        lpLayout->sizeTotal.cx = std::max((int)lpLayout->sizeTotal.cx, cx);
    }
    else
    {
        if (m_dwStyle & CBRS_ALIGN_LEFT)
        {
            rect.right = rect.left + cx;
            lpLayout->rect.left += cx;
        }
        else
        {
            rect.left = rect.right - cx;
            lpLayout->rect.right -= cx;
        }
        if (!lpLayout->bStretch)
            rect.bottom = rect.top + cy;
        lpLayout->sizeTotal.cx += cx;
        lpLayout->sizeTotal.cy = std::max((int)lpLayout->sizeTotal.cy, cy);
    }
    AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    // The owner when it is a frame, else the frame the bar lives in.
    CWnd* pOwner = GetOwner();
    CFrameWnd* pTarget = pOwner != NULL && pOwner->IsFrameWnd() ? dynamic_cast<CFrameWnd*>(pOwner) : NULL;
    if (pTarget == NULL)
        pTarget = GetParentFrame();
    if (pTarget != NULL)
        OnUpdateCmdUI(pTarget, (BOOL)wParam);
    return 0;
}

// ---- CDockBar -------------------------------------------------------------------------------------
int CDockBar::GetDockedCount() const
{
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        if (m_arrBars[i] != NULL)
            nCount++;
    }
    return nCount;
}

int CDockBar::GetDockedVisibleCount() const
{
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        CControlBar* pBar = static_cast<CControlBar*>(m_arrBars[i]);
        if (pBar != NULL && pBar->m_hWnd != NULL && pBar->IsVisible())
            nCount++;
    }
    return nCount;
}

// ---- CReBar -------------------------------------------------------------------------------------------
BOOL CReBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // The rebar control's own style bits stay (they share the low word with the bar styles,
    // which Create has taken out already).
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

BOOL CReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&icc);
    m_dwStyle = dwStyle & CBRS_ALL;
    // The frame's layout places it: no alignment of its own.
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NODIVIDER;
    return CWnd::Create(REBARCLASSNAME, NULL, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CReBar::AddBar(CWnd* pBar, LPCTSTR pszText, CBitmap* pbmp, DWORD dwStyle)
{
    if (pBar == NULL || pBar->m_hWnd == NULL || m_hWnd == NULL)
        return FALSE;
    pBar->SetParent(this);
    CSize size;
    CControlBar* pControlBar = DYNAMIC_DOWNCAST(CControlBar, pBar);
    if (pControlBar != NULL)
    {
        size = pControlBar->CalcFixedLayout(FALSE, TRUE);
    }
    else
    {
        CRect rect;
        pBar->GetWindowRect(&rect);
        size = rect.Size();
    }
    REBARBANDINFO rbbi = {};
    rbbi.cbSize = sizeof(rbbi);
    rbbi.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_SIZE;
    rbbi.fStyle = dwStyle;
    rbbi.hwndChild = pBar->m_hWnd;
    rbbi.cxMinChild = size.cx;
    rbbi.cyMinChild = size.cy;
    rbbi.cx = size.cx;
    if (pszText != NULL)
    {
        rbbi.fMask |= RBBIM_TEXT;
        rbbi.lpText = const_cast<LPTSTR>(pszText);
    }
    if (pbmp != NULL)
    {
        rbbi.fMask |= RBBIM_BACKGROUND;
        rbbi.hbmBack = (HBITMAP)pbmp->m_hObject;
    }
    return SendMessage(RB_INSERTBAND, (WPARAM)-1, (LPARAM)&rbbi) != 0;
}

CSize CReBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    CRect rect;
    GetWindowRect(&rect);
    int cy = (int)SendMessage(RB_GETBARHEIGHT);
    return CSize(bStretch ? 32767 : rect.Width(), cy);
}

// ---- CDockState ------------------------------------------------------------------------------------
namespace
{
// A number as written by SaveState: optional '-', decimal digits, within int.
bool ParseStrictInt(const CString& str, int& nValue)
{
    int nLen = str.GetLength();
    if (nLen == 0 || nLen > 11)
        return false;
    int i = str[0] == _T('-') ? 1 : 0;
    if (i == nLen)
        return false;
    long long llValue = 0;
    for (; i < nLen; i++)
    {
        TCHAR ch = str[i];
        if (ch < _T('0') || ch > _T('9'))
            return false;
        llValue = llValue * 10 + (ch - _T('0'));
    }
    if (str[0] == _T('-'))
        llValue = -llValue;
    if (llValue < INT_MIN || llValue > INT_MAX)
        return false;
    nValue = (int)llValue;
    return true;
}

// A value read back from the profile: false when missing or not a number.
bool ReadProfileInt(CWinApp* pApp, LPCTSTR lpszSection, LPCTSTR lpszEntry, int& nValue)
{
    if (pApp->m_pszRegistryKey != NULL)
    {
        // Two different defaults come back for a missing value or one of another type.
        UINT nA = pApp->GetProfileInt(lpszSection, lpszEntry, 0x13579BDF);
        UINT nB = pApp->GetProfileInt(lpszSection, lpszEntry, 0x2468ACE0);
        if (nA != nB)
            return false;
        nValue = (int)nA;
        return true;
    }
    return ParseStrictInt(pApp->GetProfileString(lpszSection, lpszEntry, NULL), nValue);
}

// A flag written as 0 or 1; anything else leaves the default.
void ReadFlag(CWinApp* pApp, LPCTSTR lpszSection, LPCTSTR lpszEntry, BOOL& bValue)
{
    int nValue = 0;
    if (ReadProfileInt(pApp, lpszSection, lpszEntry, nValue) && (nValue == 0 || nValue == 1))
        bValue = nValue;
}

CString BarSection(LPCTSTR lpszProfileName, int nIndex)
{
    CString strSection;
    strSection.Format(_T("%s-Bar%d"), lpszProfileName, nIndex);
    return strSection;
}
}

CDockState::~CDockState() { Clear(); }

void CDockState::Clear()
{
    for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++)
        delete static_cast<CControlBarInfo*>(m_arrBarInfo[i]);
    m_arrBarInfo.RemoveAll();
}

void CDockState::LoadState(LPCTSTR lpszProfileName)
{
    Clear();
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || lpszProfileName == NULL)
        return;
    CString strSummary = CString(lpszProfileName) + _T("-Summary");
    int nBars = 0;
    // A damaged count must not make us read (or allocate for) thousands of sections.
    if (!ReadProfileInt(pApp, strSummary, _T("Bars"), nBars) || nBars < 0 || nBars > maxBars)
        return;
    for (int i = 0; i < nBars; i++)
    {
        CString strSection = BarSection(lpszProfileName, i);
        int nID = 0;
        if (!ReadProfileInt(pApp, strSection, _T("BarID"), nID) || nID <= 0 || nID > 0xFFFF)
            continue; // no bar can be found without its id
        bool bDuplicate = false;
        for (int j = 0; j < GetCount(); j++)
        {
            if (GetAt(j)->m_nBarID == (UINT)nID)
                bDuplicate = true;
        }
        if (bDuplicate)
            continue;
        std::unique_ptr<CControlBarInfo> pInfo(new CControlBarInfo);
        pInfo->m_nBarID = (UINT)nID;
        ReadFlag(pApp, strSection, _T("Visible"), pInfo->m_bVisible);
        ReadFlag(pApp, strSection, _T("Horz"), pInfo->m_bHorz);
        ReadFlag(pApp, strSection, _T("Floating"), pInfo->m_bFloating);
        int x = 0;
        int y = 0;
        if (ReadProfileInt(pApp, strSection, _T("XPos"), x) && ReadProfileInt(pApp, strSection, _T("YPos"), y) &&
            x >= -maxCoord && x <= maxCoord && y >= -maxCoord && y <= maxCoord)
            pInfo->m_pointPos = CPoint(x, y);
        int nWidth = 0;
        if (ReadProfileInt(pApp, strSection, _T("MRUWidth"), nWidth) && nWidth >= 0 && nWidth <= maxCoord)
            pInfo->m_nMRUWidth = nWidth;
        Add(pInfo.release());
    }
}

void CDockState::SaveState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || lpszProfileName == NULL)
        return;
    CString strSummary = CString(lpszProfileName) + _T("-Summary");
    int nBars = std::min(GetCount(), (int)maxBars);
    pApp->WriteProfileInt(strSummary, _T("Bars"), nBars);
    for (int i = 0; i < nBars; i++)
    {
        CControlBarInfo* pInfo = GetAt(i);
        CString strSection = BarSection(lpszProfileName, i);
        pApp->WriteProfileInt(strSection, _T("BarID"), (int)pInfo->m_nBarID);
        pApp->WriteProfileInt(strSection, _T("Visible"), pInfo->m_bVisible ? 1 : 0);
        pApp->WriteProfileInt(strSection, _T("Horz"), pInfo->m_bHorz ? 1 : 0);
        pApp->WriteProfileInt(strSection, _T("Floating"), pInfo->m_bFloating ? 1 : 0);
        pApp->WriteProfileInt(strSection, _T("XPos"), pInfo->m_pointPos.x);
        pApp->WriteProfileInt(strSection, _T("YPos"), pInfo->m_pointPos.y);
        pApp->WriteProfileInt(strSection, _T("MRUWidth"), pInfo->m_nMRUWidth);
    }
}
