// The backstage view window: hides the frame's content while it shows, Escape, the wheel.
#include "QVTPRibbonBackstageView.h"

#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonBar.h"

// Lays a child window over the frame from the ribbon's tab row down and gives the frame back when
// it closes. OnCreate and OnDestroy form a pair around ShowFrameContent: the first hides the
// frame's other children, remembers them and tells the frame and the ribbon about the view, the
// second undoes this. Keys and the wheel are turned into a close, a move among the buttons or
// scroll messages. The object deletes itself in PostNcDestroy, so it has to be allocated with new.
IMPLEMENT_DYNAMIC(CQVTPRibbonBackstageView, CQVTPRibbonPanelMenuBar)

BEGIN_MESSAGE_MAP(CQVTPRibbonBackstageView, CQVTPRibbonPanelMenuBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CQVTPRibbonBackstageView::CQVTPRibbonBackstageView() : m_lstHiddenWindows(10) {}

CQVTPRibbonBackstageView::CQVTPRibbonBackstageView(CQVTPRibbonBar* pRibbonBar, CQVTPRibbonBackstageViewPanel* pPanel)
    : CQVTPRibbonPanelMenuBar(static_cast<CQVTPRibbonPanel*>(pPanel)), m_lstHiddenWindows(10)
{
    m_pRibbonBar = pRibbonBar;
}

CQVTPRibbonBackstageView::~CQVTPRibbonBackstageView() {}

CQVTPRibbonBackstageViewPanel* CQVTPRibbonBackstageView::GetBackstagePanel() const
{
    return DYNAMIC_DOWNCAST(CQVTPRibbonBackstageViewPanel, m_pPanel);
}

CFrameWnd* CQVTPRibbonBackstageView::GetFrame() const
{
    CWnd* pBar = (CWnd*)m_pRibbonBar;
    return pBar != NULL && pBar->GetSafeHwnd() != NULL ? pBar->GetParentFrame() : NULL;
}

// Left, right and bottom come from the frame, the top from the ribbon. In a frame of 800 x 600
// with the bar at 0 and an offset of 50, the view covers 0,50 to 800,600. Without a frame the
// rectangle is empty.
void CQVTPRibbonBackstageView::GetClientArea(CRect& rect) const
{
    rect.SetRectEmpty();
    CFrameWnd* pFrame = GetFrame();
    if (pFrame == NULL)
        return;
    pFrame->GetClientRect(rect);
    CRect rectBar;
    m_pRibbonBar->GetWindowRect(rectBar);
    pFrame->ScreenToClient(rectBar);
    rect.top = rectBar.top + m_pRibbonBar->GetBackstageTopOffset();
}

BOOL CQVTPRibbonBackstageView::Create()
{
    CFrameWnd* pFrame = GetFrame();
    if (pFrame == NULL)
        return FALSE;
    CRect rect;
    GetClientArea(rect);
    LPCTSTR lpszClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    return CWnd::CreateEx(0, lpszClass, _T(""), WS_CHILD | WS_VISIBLE, rect, pFrame, (UINT)-1);
}

void CQVTPRibbonBackstageView::ShowFrameContent(BOOL bShow)
{
    CFrameWnd* pFrame = GetFrame();
    if (pFrame == NULL)
        return;
    if (bShow)
    {
        // The list starts afresh, so it holds just the windows hidden by this call.
        m_lstHiddenWindows.RemoveAll();
        const HWND hBar = m_pRibbonBar->GetSafeHwnd();
        for (HWND hChild = ::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD); hChild != NULL;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        {
            // Windows already hidden are left out; restoring would otherwise show some that were
            // not visible before. The ribbon and the view itself stay visible.
            if ((::GetWindowLong(hChild, GWL_STYLE) & WS_VISIBLE) == 0 || hChild == hBar || hChild == m_hWnd)
                continue;
            m_lstHiddenWindows.AddTail(hChild);
            CQVTPRibbonStatusBar* pStatusBar = DYNAMIC_DOWNCAST(CQVTPRibbonStatusBar, CWnd::FromHandlePermanent(hChild));
            // The flag is set just around the hiding, so the status bar can tell this hiding from
            // a lasting one.
            if (pStatusBar != NULL)
                pStatusBar->m_bTemporaryHidden = TRUE;
            ::ShowWindow(hChild, SW_HIDE);
            if (pStatusBar != NULL)
                pStatusBar->m_bTemporaryHidden = FALSE;
        }
    }
    else
    {
        for (POSITION pos = m_lstHiddenWindows.GetHeadPosition(); pos != NULL;)
        {
            // A remembered window may have been destroyed while the view was open, hence the test
            // on the handle.
            const HWND hWnd = m_lstHiddenWindows.GetNext(pos);
            if (::IsWindow(hWnd))
                ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        }
        m_lstHiddenWindows.RemoveAll();
    }
    pFrame->RecalcLayout();

    CQVTPRibbonBackstageView* pView = bShow ? this : NULL;
    if (CQVTPFrameWnd* pSDI = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pFrame))
    {
        pSDI->SetBackstageView(pView);
        pSDI->GetDockManager()->ShowAllMiniFrames(!bShow);
    }
    else if (CQVTPMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pFrame))
    {
        pMDI->SetBackstageView(pView);
        pMDI->GetDockManager()->ShowAllMiniFrames(!bShow);
        // In an MDI frame the view is raised above its siblings, the client window among them.
        if (pMDI->m_hWndMDIClient != NULL)
            SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    // Known as the frame's view now, the layout gives the ribbon the places of the dock bars
    // hidden beside it.
    if (bShow)
        pFrame->RecalcLayout();

    m_pRibbonBar->SetBackstageMode(bShow, this);
    pFrame->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    m_pRibbonBar->RecalcLayout();
    m_pRibbonBar->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_UPDATENOW | RDW_INVALIDATE);
}

int CQVTPRibbonBackstageView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTPRibbonPanelMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The base has finished creating the window by now, so it can be recognised and passed over
    // among the frame's children.
    ShowFrameContent(TRUE);
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    SetFocus();
    return 0;
}

void CQVTPRibbonBackstageView::OnDestroy()
{
    ShowFrameContent(FALSE);
    CQVTPRibbonPanelMenuBar::OnDestroy();
}

void CQVTPRibbonBackstageView::PostNcDestroy()
{
    CQVTPRibbonPanelMenuBar::PostNcDestroy();
    // Must come last, since no member may be touched after it.
    delete this;
}

void CQVTPRibbonBackstageView::CancelButtonPress()
{
    if (m_pRibbonBar != NULL)
        m_pRibbonBar->m_bBackstageCancelPress = TRUE;
    CQVTPRibbonPanelMenuBar::CancelButtonPress();
}

BOOL CQVTPRibbonBackstageView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN)
    {
        if (pMsg->wParam == VK_ESCAPE)
        {
            // Closing can delete this object, so the method returns at once without using a member
            // again.
            SendMessage(WM_CLOSE);
            return TRUE;
        }
        if (GetNextButtonIndexByKey((UINT)pMsg->wParam))
            return TRUE;
    }
    return CQVTPRibbonPanelMenuBar::PreTranslateMessage(pMsg);
}

BOOL CQVTPRibbonBackstageView::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    if (!IsWindowVisible())
        return FALSE;
    // An open popup menu takes the wheel: it is reported as handled and the page behind stays put.
    if (CQVTPPopupMenu::GetActiveMenu() != NULL)
        return TRUE;
    // One line per whole notch; a part of a notch scrolls nothing.
    const int nLines = abs(zDelta) / WHEEL_DELTA;
    const LPARAM lScrollBar = m_pScrollBarVert != NULL ? (LPARAM)m_pScrollBarVert->GetSafeHwnd() : 0;
    // A zDelta of -240 is two notches and sends SB_LINEDOWN twice; -60 sends nothing.
    for (int i = 0; i < nLines; i++)
        SendMessage(WM_VSCROLL, zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, lScrollBar);
    return TRUE;
}
