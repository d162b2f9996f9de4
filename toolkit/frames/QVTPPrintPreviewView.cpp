// The print preview with a toolkit toolbar: made with the view, laid over the class library's
// button bar, and gone with the view.
#include "QVTPPrintPreviewView.h"

#include "QVTPDockManager.h"
#include "QVTPFrameImpl.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPRibbonBar.h"
#include "QVTPStatusBar.h"
#include "QVTPToolbarButton.h"
#include "QVTPVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CQVTPPrintPreviewToolBar, CQVTPToolBar)

BEGIN_MESSAGE_MAP(CQVTPPrintPreviewToolBar, CQVTPToolBar)
ON_WM_DESTROY()
END_MESSAGE_MAP()

INT_PTR CQVTPPrintPreviewToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The tooltips are the toolkit's strings.
    CQVTPLocalResource locale;
    return CQVTPToolBar::OnToolHitTest(point, pTI);
}

void CQVTPPrintPreviewToolBar::OnDestroy()
{
    CFrameWnd* pFrame = GetParentFrame();
    CQVTPFrameImpl* pImpl = CQVTPFrameImpl::FromFrame(pFrame);
    if (pImpl != NULL && pImpl->m_pDockManager != NULL)
        pImpl->m_pDockManager->RemoveControlBar(this);
    CQVTPToolBar::OnDestroy();
}

CQVTPPrintPreviewView* CQVTPPrintPreviewView::s_pActive = NULL;

IMPLEMENT_DYNCREATE(CQVTPPrintPreviewView, CPreviewView)

BEGIN_MESSAGE_MAP(CQVTPPrintPreviewView, CPreviewView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_UPDATE_COMMAND_UI(CQVTPPrintPreviewView::CmdNumPage, OnUpdatePreviewNumPage)
END_MESSAGE_MAP()

CQVTPPrintPreviewView::CQVTPPrintPreviewView()
{
    // In preview only this toolbar answers mnemonics.
    CQVTPFrameImpl::PrintPreviewBarClass = RUNTIME_CLASS(CQVTPPrintPreviewToolBar);
}

CQVTPPrintPreviewView::~CQVTPPrintPreviewView()
{
    if (s_pActive == this)
        s_pActive = NULL;
}

int CQVTPPrintPreviewView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPreviewView::OnCreate(lpCreateStruct) == -1)
    {
        delete m_pPreviewState;
        m_pPreviewState = NULL;
        return -1;
    }
    s_pActive = this;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CQVTPMDIChildWnd)))
        pFrame = pFrame->GetTopLevelFrame();
    m_pPreviewFrame = pFrame;
    if (pFrame == NULL)
        return 0;

    // A visible ribbon shows the preview's commands itself.
    m_pWndRibbonBar = DYNAMIC_DOWNCAST(CQVTPRibbonBar, pFrame->GetDlgItem(RibbonBarId));
    if (m_pWndRibbonBar == NULL || !m_pWndRibbonBar->IsWindowVisible())
        CreatePreviewToolBar(pFrame);
    else
        m_pWndRibbonBar->SetPrintPreviewMode(TRUE);

    m_pWndStatusBar = DYNAMIC_DOWNCAST(CQVTPStatusBar, pFrame->GetDlgItem(StatusBarId));
    if (m_pWndStatusBar != NULL)
        SetStatusText(_T(""));
    return 0;
}

void CQVTPPrintPreviewView::CreatePreviewToolBar(CFrameWnd* pFrame)
{
    const BOOL bHot = qvtpGlobalData.BitsPerPixel >= 16 && !qvtpGlobalData.InHighContrast() &&
                      qvtpGlobalData.UseHighColorImages;
    if (!m_wndToolBar.CreateToolBar(pFrame, 0x50402808, ToolBarId) ||
        !m_wndToolBar.LoadToolBar(ToolBarResId, 0, 0, TRUE, 0, 0, bHot ? HotBitmapResId : 0))
    {
        // The preview goes on without a toolbar.
        if (m_wndToolBar.GetSafeHwnd() != NULL)
            m_wndToolBar.DestroyWindow();
        return;
    }

    m_iPagesButton = m_wndToolBar.CommandToIndex(CmdNumPage);
    if (CQVTPToolbarButton* pButton = m_iPagesButton >= 0 ? m_wndToolBar.GetButton(m_iPagesButton) : NULL)
        m_iTwoPageImage = pButton->GetImage();
    const int iOnePage = m_wndToolBar.CommandToIndex(OnePageImageId);
    if (iOnePage >= 0)
    {
        m_iOnePageImage = m_wndToolBar.GetButton(iOnePage)->GetImage();
        m_wndToolBar.RemoveButton(iOnePage);
        m_iPagesButton = m_wndToolBar.CommandToIndex(CmdNumPage);
    }
    m_wndToolBar.SetButtonTextAndMode(m_wndToolBar.CommandToIndex(CmdPrint), NULL, TRUE, TRUE);
    m_wndToolBar.SetButtonTextAndMode(m_wndToolBar.CommandToIndex(CmdClose), NULL, TRUE, FALSE);
    if (CQVTPFrameImpl* pImpl = CQVTPFrameImpl::FromFrame(pFrame))
        if (pImpl->m_pDockManager != NULL)
            pImpl->m_pDockManager->AddControlBar(&m_wndToolBar);
    LayoutToolBar();
}

void CQVTPPrintPreviewView::LayoutToolBar()
{
    if (m_wndToolBar.GetSafeHwnd() == NULL || m_pPreviewFrame == NULL)
        return;
    const CSize size = m_wndToolBar.CalcBarSize(CSize(0, 0), TRUE, TRUE);
    CRect rectClient;
    m_pPreviewFrame->GetClientRect(rectClient);
    CRect rectBar(rectClient.left, rectClient.top, rectClient.right, rectClient.top + size.cy);
    CPreviewBar* pBar = GetPreviewBar();
    if (pBar != NULL && pBar->GetParentFrame() != m_pPreviewFrame)
    {
        // The pages are in an MDI child and the toolbar tops the MDI frame: the library's
        // bar in the child stays out of sight and takes no room there.
        pBar->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        pBar->m_sizeDefault.cy = 0;
        pBar = NULL;
    }
    if (pBar != NULL)
    {
        // The library's bar keeps the room in the frame's layout.
        CRect rectOld;
        pBar->GetWindowRect(rectOld);
        m_pPreviewFrame->ScreenToClient(rectOld);
        rectBar.top = rectOld.top;
        rectBar.bottom = rectBar.top + size.cy;
        pBar->SetWindowPos(NULL, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        pBar->m_sizeDefault.cy = size.cy;
    }
    m_wndToolBar.SetWindowPos(&CWnd::wndTop, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                              SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (size != m_sizeRecentToolbar)
    {
        m_sizeRecentToolbar = size;
        m_pPreviewFrame->RecalcLayout();
        m_pPreviewFrame->UpdateWindow();
    }
}

void CQVTPPrintPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CPreviewView::OnSize(nType, cx, cy);
    LayoutToolBar();
}

BOOL CQVTPPrintPreviewView::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    if (CQVTPVisualManager::GetInstance()->OnFillMDIClientArea(pDC, rectClient))
        return TRUE;
    return CPreviewView::OnEraseBkgnd(pDC);
}

void CQVTPPrintPreviewView::OnDestroy()
{
    if (m_pWndStatusBar != NULL)
        SetStatusText(_T(""));
    if (m_pWndRibbonBar != NULL && m_pWndRibbonBar->GetSafeHwnd() != NULL && m_pWndRibbonBar->IsWindowVisible())
        m_pWndRibbonBar->SetPrintPreviewMode(FALSE);
    if (s_pActive == this)
        s_pActive = NULL;
    if (m_wndToolBar.GetSafeHwnd() != NULL)
    {
        m_wndToolBar.DestroyWindow();
        // The MDI frame that held the toolbar gives its room back (an SDI frame lays out
        // anyway when its preview ends).
        if (m_pPreviewFrame != NULL && m_pPreviewFrame != GetParentFrame() && m_pPreviewFrame->GetSafeHwnd() != NULL)
            m_pPreviewFrame->RecalcLayout();
    }
    CPreviewView::OnDestroy();
}

void CQVTPPrintPreviewView::SetStatusText(LPCTSTR lpszText)
{
    // The status line of the frame shows the page; the toolkit status bar takes it there too.
    CFrameWnd* pFrame = m_pPreviewFrame != NULL ? m_pPreviewFrame : GetParentFrame();
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        pFrame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

namespace
{
// The widest field a page number is given in a page description.
const int kMaxPageNumberWidth = 32;

// A page description's format as a resource module or an application hands it over: any
// text, "%%", and at most nNumbers conversions of a page number ([flags][width] then u, d or
// i), the width kept within kMaxPageNumberWidth. FALSE for anything else ("%s", "%n", "*",
// a precision, a conversion more than there are numbers): such a format is never handed on.
BOOL SafePageFormat(const CString& strFormat, int nNumbers, CString& strSafe)
{
    strSafe.Empty();
    const int n = strFormat.GetLength();
    for (int i = 0; i < n; i++)
    {
        const TCHAR ch = strFormat[i];
        strSafe += ch;
        if (ch != _T('%'))
            continue;
        if (i + 1 < n && strFormat[i + 1] == _T('%'))
        {
            strSafe += _T('%');
            i++;
            continue;
        }
        if (nNumbers-- == 0)
            return FALSE;
        int j = i + 1;
        while (j < n && (strFormat[j] == _T('-') || strFormat[j] == _T('0') || strFormat[j] == _T(' ') ||
                         strFormat[j] == _T('+') || strFormat[j] == _T('#')))
            strSafe += strFormat[j++];
        int nWidth = 0;
        for (; j < n && strFormat[j] >= _T('0') && strFormat[j] <= _T('9'); j++)
            nWidth = std::min(nWidth * 10 + (strFormat[j] - _T('0')), kMaxPageNumberWidth);
        if (nWidth > 0)
            strSafe.AppendFormat(_T("%d"), nWidth);
        if (j >= n || (strFormat[j] != _T('u') && strFormat[j] != _T('d') && strFormat[j] != _T('i')))
            return FALSE;
        strSafe += strFormat[j];
        i = j;
    }
    return TRUE;
}
} // namespace

void CQVTPPrintPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed)
{
    CPrintInfo* pInfo = GetPrintInfo();
    if (pInfo == NULL)
        return;
    // "one page\ntwo pages\n": the part for the pages shown.
    const CString& strDesc = pInfo->m_strPageDesc;
    const int nBreak = strDesc.Find(_T('\n'));
    CString strFormat = strDesc;
    if (nBreak >= 0 && nPagesDisplayed == 1)
        strFormat = strDesc.Left(nBreak);
    else if (nBreak >= 0)
    {
        const int nEnd = strDesc.Find(_T('\n'), nBreak + 1);
        strFormat = nEnd >= 0 ? strDesc.Mid(nBreak + 1, nEnd - nBreak - 1) : strDesc.Mid(nBreak + 1);
    }
    // A description that is no format of page numbers shows the numbers alone.
    CString strSafe;
    if (!SafePageFormat(strFormat, nPagesDisplayed == 1 ? 1 : 2, strSafe))
        strSafe = nPagesDisplayed == 1 ? _T("%u") : _T("%u-%u");
    CString strText;
    if (nPagesDisplayed == 1)
        strText.Format(strSafe, nPage);
    else
        strText.Format(strSafe, nPage, nPage + nPagesDisplayed - 1);
    SetStatusText(strText);
}

void CQVTPPrintPreviewView::OnUpdatePreviewNumPage(CCmdUI* pCmdUI)
{
    CPreviewView::OnUpdateNumPageChange(pCmdUI);
    const BOOL bOnePage = GetPagesShown() == 1;
    if (m_wndToolBar.GetSafeHwnd() == NULL || m_iPagesButton < 0)
        return;
    CQVTPToolbarButton* pButton = m_wndToolBar.GetButton(m_iPagesButton);
    if (pButton == NULL)
        return;
    pButton->SetImage(bOnePage ? m_iOnePageImage : m_iTwoPageImage);
    m_wndToolBar.InvalidateButton(m_iPagesButton);
}
