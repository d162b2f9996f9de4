// The application menu's search box: a ribbon edit in search mode that hands every change of
// its text, and the result keys, to its main panel.
#include "QVTPRibbonMainPanel.h"

#include "QVTPRibbonEditCtrl.h"

namespace
{
// The search box's window: Up, Down and Enter first go to the menu's results.
class CSearchBoxCtrl : public CQVTPRibbonEditCtrl
{
public:
    explicit CSearchBoxCtrl(CQVTPRibbonEdit& edit) : CQVTPRibbonEditCtrl(edit) {}

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->hwnd == m_hWnd && pMsg->message == WM_KEYDOWN &&
            (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN || pMsg->wParam == VK_RETURN) &&
            m_edit.NavigateByKey((UINT)pMsg->wParam))
            return TRUE;
        return CQVTPRibbonEditCtrl::PreTranslateMessage(pMsg);
    }
};
} // namespace

CQVTPRibbonSearchBox::CQVTPRibbonSearchBox() : CQVTPRibbonEdit(0, 0)
{
    m_bIsFixedWidth = TRUE;
}

CQVTPRibbonSearchBox::CQVTPRibbonSearchBox(UINT nID, int nWidth, LPCTSTR lpszPrompt) : CQVTPRibbonEdit(nID, nWidth)
{
    m_bIsFixedWidth = TRUE;
    EnableSearchMode(TRUE, lpszPrompt);
}

CQVTPRibbonMainPanel* CQVTPRibbonSearchBox::GetMainPanel() const
{
    CQVTPRibbonPanel* pPanel = GetParentPanel();
    if (pPanel == NULL && m_pParentMenuBar != NULL)
        pPanel = m_pParentMenuBar->GetPanel();
    return DYNAMIC_DOWNCAST(CQVTPRibbonMainPanel, pPanel);
}

CQVTPRibbonEditCtrl* CQVTPRibbonSearchBox::CreateEditControl()
{
    return new CSearchBoxCtrl(*this);
}

BOOL CQVTPRibbonSearchBox::OnEditChanged()
{
    if (CQVTPRibbonMainPanel* pPanel = GetMainPanel())
        pPanel->Search(m_strEdit);
    return TRUE;
}

BOOL CQVTPRibbonSearchBox::NavigateByKey(UINT nChar)
{
    CQVTPRibbonMainPanel* pPanel = GetMainPanel();
    if (pPanel == NULL)
        return FALSE;
    CQVTPBaseRibbonElement* pCurrent = pPanel->GetHighlightedElement();
    if (pCurrent == this || (pCurrent != NULL && pCurrent->IsDroppedDown()))
        return FALSE;
    return pPanel->ProcessResultKey(nChar);
}
