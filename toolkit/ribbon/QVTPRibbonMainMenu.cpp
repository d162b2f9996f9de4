// The application button's menu: the main category's panel shown in a panel menu that opens
// over the lower half of the button.
#include "QVTPRibbonMainPanel.h"

#include "QVTPGlobalData.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonPanelMenu.h"

namespace
{
// Above the first command of a panel in menu mode.
const int kMenuTopMargin = 6;
}

void CQVTPRibbonMainButton::OnShowPopupMenu()
{
    CQVTPRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->IsBackstageMode())
        return;
    CQVTPRibbonCategory* pCategory = pBar->GetMainCategory();
    CQVTPRibbonMainPanel* pPanel = pCategory != NULL ? pCategory->GetMainPanel() : NULL;
    // The backstage view is shown by its own component.
    if (pPanel == NULL)
        return;
    CQVTPBaseRibbonElement::OnShowPopupMenu();

    const BOOL bNewLook = pBar->IsNewLook();
    if (pPanel->m_bMenuMode)
        pPanel->SetTopMargin(kMenuTopMargin);
    else
        pPanel->SetTopMargin(bNewLook ? pBar->GetCaptionHeight() - 1 : m_rect.Height() / 2 - 2);
    pPanel->SetMainButton(this);
    {
        CClientDC dc(pBar);
        const HFONT hFont = (HFONT)pBar->SendMessage(WM_GETFONT);
        CFont* pOldFont = dc.SelectObject(hFont != NULL ? CFont::FromHandle(hFont) : &qvtpGlobalData.FontRegular);
        pPanel->RecalcWidths(&dc, 32767);
        dc.SelectObject(pOldFont);
    }

    CRect rect = m_rect;
    pBar->ClientToScreen(rect);
    const BOOL bRTL = (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const int x = bRTL ? rect.right : rect.left;
    const int y = bNewLook ? rect.bottom - pBar->GetCaptionHeight() - 1 : rect.CenterPoint().y;

    CQVTPRibbonPanelMenu* pMenu = new CQVTPRibbonPanelMenu(pPanel);
    SetDroppedDownMenu(pMenu);
    if (!pMenu->Create(pBar, x, y, (HMENU)NULL))
    {
        // A popup that failed to open deletes itself.
        m_pPopupMenu = NULL;
        m_bIsDroppedDown = FALSE;
        return;
    }
    m_bIsDroppedDown = TRUE;
    Redraw();
}
