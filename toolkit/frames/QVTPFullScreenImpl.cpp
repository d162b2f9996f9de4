// Leaving full screen: the frame returns to the rectangle and the bar layout it had before.
#include "QVTPFullScreenImpl.h"

#include "QVTPFrameImpl.h"
#include "QVTPFrameWnd.h"
#include "QVTPMenuBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRibbonBar.h"
#include "QVTPToolBar.h"
#include "QVTPWorkspace.h"

void CQVTPFullScreenImpl::OnGetMinMaxInfo(MINMAXINFO* pMMI) const
{
    if (pMMI == NULL || !m_bFullScreen)
        return;
    const CPoint ptSize(m_rectFullScreenWindow.Width(), m_rectFullScreenWindow.Height());
    pMMI->ptMaxSize = ptSize;
    pMMI->ptMaxTrackSize = ptSize;
}

void CQVTPFullScreenImpl::RestoreState(CFrameWnd* pFrame)
{
    if (m_uiFullScreenID == -1 || pFrame == NULL)
        return;
    if (m_pwndFullScreenBar != NULL)
    {
        // The floating toolbar goes with its frame; a docked one on its own.
        CQVTPMiniFrameWnd* pMiniFrame = m_pwndFullScreenBar->GetParentMiniFrame();
        CWnd* pWindow = pMiniFrame != NULL ? static_cast<CWnd*>(pMiniFrame) : m_pwndFullScreenBar;
        if (pWindow->GetSafeHwnd() != NULL)
            pWindow->DestroyWindow();
        delete m_pwndFullScreenBar;
        m_pwndFullScreenBar = NULL;
    }
    m_bFullScreen = FALSE;
    if (pFrame->GetSafeHwnd() == NULL)
        return;
    pFrame->SetWindowPos(NULL, m_rectFramePrev.left, m_rectFramePrev.top, m_rectFramePrev.Width(),
                         m_rectFramePrev.Height(), SWP_NOZORDER);

    pFrame->SendMessage(WM_SETREDRAW, FALSE);
    if (CQVTPWorkspace* pWorkspace = QVTPGetWorkspace())
    {
        pWorkspace->m_bFullScreen = FALSE;
        // The loader makes the name its section; later saves still belong to the old one.
        const CString strSection = pWorkspace->m_strRegSection;
        LPCTSTR lpszName = m_strRegSection.IsEmpty() ? NULL : static_cast<LPCTSTR>(m_strRegSection);
        if (CQVTPMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pFrame))
            pWorkspace->LoadFrameState(pMDI, lpszName);
        else if (CQVTPFrameWnd* pSDI = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pFrame))
            pWorkspace->LoadFrameState(pSDI, lpszName);
        pWorkspace->m_strRegSection = strSection;
    }
    pFrame->SendMessage(WM_SETREDRAW, TRUE);
    pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);

    CQVTPMenuBar* pMenuBar = m_pImpl != NULL ? m_pImpl->GetMenuBar() : NULL;
    if (pMenuBar != NULL && pMenuBar->GetSafeHwnd() != NULL)
    {
        if (!m_bShowMenu && m_bMenuBarWasVisible)
        {
            pMenuBar->ShowControlBar(TRUE, FALSE, FALSE);
            // A bar that takes the keyboard when shown brings its frame the focus.
            if (pMenuBar->AllowsFloatToggle())
                pFrame->SetFocus();
        }
        // A menu bar that shows only on Alt hides again.
        if (pMenuBar->WantsFrameKeys())
            pMenuBar->ShowControlBar(FALSE, FALSE, FALSE);
    }
    CQVTPRibbonBar* pRibbon = m_pImpl != NULL ? m_pImpl->m_pRibbonBar : NULL;
    if (pRibbon != NULL && pRibbon->GetSafeHwnd() != NULL && pRibbon->IsWindowVisible())
        pRibbon->RecalcLayout();
    else if (pFrame->IsZoomed())
        pFrame->SetWindowPos(NULL, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}
