// The window-list button: the MDI frame's child windows as items of its menu, the active one
// checked, up to nine, then the frame's windows-dialog command.
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"

#include "QVTPFrameWnd.h"
#include "QVTPRibbonSupport.h"

namespace
{
// Rebuilds the tail of a button's sub-items from the child windows of the top-level MDI frame: a
// separator, numbered window items and, if called for, the windows-dialog item.
// m_nWindowsMenuItems counts what one run adds, so that the next run takes the same number off the
// end.
const int kMaxListedWindows = 9;
} // namespace

void CQVTPRibbonButton::UpdateWindowList()
{
    // The items of the last opening go first: they stand at the end of the sub-items.
    for (int i = 0; i < m_nWindowsMenuItems && GetSubItemCount() > 0; i++)
    {
        const int nLast = GetSubItemCount() - 1;
        delete GetSubItem(nLast);
        m_arSubItems.RemoveAt(nLast);
    }
    m_nWindowsMenuItems = 0;

    CQVTPRibbonBar* pBar = GetRibbonBar();
    CQVTPMDIFrameWnd* pFrame =
        pBar != NULL && pBar->GetSafeHwnd() != NULL ? DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pBar->GetTopLevelFrame()) : NULL;
    // The old items are gone and the count is zero by now, so without an MDI client the menu just
    // has no window items.
    if (pFrame == NULL || pFrame->m_hWndMDIClient == NULL)
        return;
    CMDIChildWnd* pActive = pFrame->MDIGetActive();
    const HWND hActive = pActive != NULL ? pActive->GetSafeHwnd() : NULL;

    int nListed = 0;
    BOOL bMore = FALSE;
    for (HWND hChild = ::GetWindow(pFrame->m_hWndMDIClient, GW_CHILD); hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        // A child without a permanent CQVTPMDIChildWnd object gets no item and uses up no number.
        if (DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, CWnd::FromHandlePermanent(hChild)) == NULL)
            continue;
        // Tested before adding, so exactly nine windows leave bMore FALSE and a tenth sets it.
        if (nListed == kMaxListedWindows)
        {
            bMore = TRUE;
            break;
        }
        if (nListed == 0)
        {
            AddSubItem(new CQVTPRibbonSeparator(TRUE));
            m_nWindowsMenuItems++;
        }
        TCHAR szText[257] = {};
        ::GetWindowText(hChild, szText, 256);
        CString strLabel;
        // The ampersand makes the digit the item's access key, as in "&1 Title".
        strLabel.Format(_T("&%d %s"), nListed + 1, szText);
        CQVTPRibbonButton* pItem = new CQVTPRibbonButton(kActivateWindowCmd, strLabel);
        pItem->m_dwData = (DWORD_PTR)hChild;
        pItem->SetParentRibbonBar(pBar);
        pItem->m_nChecked = hChild == hActive ? 1 : 0;
        AddSubItem(pItem);
        pItem->m_bMenuGutter = TRUE;
        m_nWindowsMenuItems++;
        nListed++;
    }
    if (pFrame->m_uiWindowsDlgMenuId != 0 && (bMore || pFrame->m_bShowWindowsDlgAlways))
    {
        CQVTPRibbonButton* pItem = new CQVTPRibbonButton(pFrame->m_uiWindowsDlgMenuId, pFrame->m_strWindowsDlgMenuText);
        pItem->SetParentRibbonBar(pBar);
        AddSubItem(pItem);
        m_nWindowsMenuItems++;
    }
}
