#include "QVTPAutoHideToolBar.h"

#include "QVTPDockingControlBar.h"
#include "QVTPGlobalData.h"

IMPLEMENT_DYNCREATE(CQVTPAutoHideToolBar, CQVTPControlBar)

BOOL CQVTPAutoHideToolBar::Create(DWORD dwStyle, const CRect& rect, CWnd* pParent, UINT nID)
{
    if (pParent == NULL || pParent->GetSafeHwnd() == NULL)
        return FALSE;
    return CreateEx(0, EnsureWindowClass(_T("QVTPAutoHideStrip")), _T(""), dwStyle, rect.left, rect.top,
                    rect.Width(), rect.Height(), pParent->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

void CQVTPAutoHideToolBar::AddAutoHideWindow(CQVTPDockingControlBar* pPane, DWORD dwAlignment)
{
    if (pPane == NULL)
        return;
    for (const auto& entry : m_panes)
        if (entry.first == pPane)
            return;
    m_panes.emplace_back(pPane, dwAlignment & CBRS_ALIGN_ANY);
}
