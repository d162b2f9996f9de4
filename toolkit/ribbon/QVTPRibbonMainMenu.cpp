// The application button's menu: the main or backstage category's panel, shown in a panel
// menu over the lower half of the button, or as a backstage view over the frame.
#include "QVTPRibbonMainPanel.h"

#include "QVTPGlobalData.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPVisualManager.h"

namespace
{
// Above the first command of a panel in menu mode.
const int kMenuTopMargin = 6;
} // namespace

void CQVTPRibbonBar::ShowMainMenu()
{
    if (m_bBackstageMode || m_pMainButton == NULL || GetSafeHwnd() == NULL)
        return;
    const BOOL bBackstage = m_pBackstageCategory != NULL && (m_bBackstagePreferred || m_pMainCategory == NULL);
    CQVTPRibbonCategory* pCategory = bBackstage ? m_pBackstageCategory : m_pMainCategory;
    CQVTPRibbonMainPanel* pPanel = pCategory != NULL ? pCategory->GetMainPanel() : NULL;
    if (pPanel == NULL || (bBackstage && m_bPrintPreviewMode))
        return;
    // The notification only: the button's own popup is this menu.
    m_pMainButton->CQVTPBaseRibbonElement::OnShowPopupMenu();

    const BOOL bNewLook = IsNewLook();
    const CRect rectButton = m_pMainButton->GetRect();
    if (pPanel->IsMenuMode())
        pPanel->SetTopMargin(kMenuTopMargin);
    else
        pPanel->SetTopMargin(bNewLook ? m_nCaptionHeight - 1 : rectButton.Height() / 2 - 2);
    pPanel->m_nXMargin = CQVTPVisualManager::GetInstance()->GetRibbonCategoryIndent(pCategory);
    pPanel->SetMainButton(m_pMainButton);
    {
        CClientDC dc(this);
        const HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
        CFont* pOldFont = dc.SelectObject(hFont != NULL ? CFont::FromHandle(hFont) : &qvtpGlobalData.FontRegular);
        pPanel->RecalcWidths(&dc, 32767);
        dc.SelectObject(pOldFont);
    }

    CQVTPRibbonBackstageViewPanel* pBackstagePanel = DYNAMIC_DOWNCAST(CQVTPRibbonBackstageViewPanel, pPanel);
    if (pBackstagePanel != NULL && m_bBackstageViewAllowed)
    {
        // Without a frame the view has nowhere to go (and would not delete itself).
        if (GetParentFrame() == NULL)
            return;
        // A view that fails to open has deleted itself with its window.
        CQVTPRibbonBackstageView* pView = new CQVTPRibbonBackstageView(this, pBackstagePanel);
        if (!pView->Create())
            return;
        m_pMainButton->m_bIsDroppedDown = TRUE;
        m_pMainButton->Redraw();
        return;
    }

    CRect rect = rectButton;
    ClientToScreen(rect);
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const int x = bRTL ? rect.right : rect.left;
    const int y = bNewLook ? rect.bottom - m_nCaptionHeight - 1 : rect.CenterPoint().y;

    CQVTPRibbonPanelMenu* pMenu = new CQVTPRibbonPanelMenu(pPanel);
    m_pMainButton->SetDroppedDownMenu(pMenu);
    if (!pMenu->Create(this, x, y, (HMENU)NULL))
    {
        // A popup that failed to open deletes itself.
        m_pMainButton->m_pPopupMenu = NULL;
        m_pMainButton->m_bIsDroppedDown = FALSE;
        return;
    }
    m_pMainButton->m_bIsDroppedDown = TRUE;
    m_pMainButton->Redraw();
}
