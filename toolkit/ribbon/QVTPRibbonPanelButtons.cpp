// The collapsed-panel button and the panel's dialog launcher.
#include "QVTPRibbonElements.h"

#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonBar.h"
#include "QVTPVisualManager.h"

// Implements two buttons tied to a ribbon panel: one stands in for the whole panel and opens it in
// a popup, the other fires a command from inside the panel. For the first, mouse press, click and
// key tip all end in OnShowPopupMenu, which hands the panel to CQVTPRibbonPanelMenu. Painting goes
// through the visual manager, which gets the button and, for the launcher, its panel. An empty
// m_rect tells both classes that the button is not laid out, and several methods branch on it. A
// launcher without a panel falls back to ordinary button behaviour.
IMPLEMENT_DYNCREATE(CQVTPRibbonDefaultPanelButton, CQVTPRibbonButton)
IMPLEMENT_DYNCREATE(CQVTPRibbonLaunchButton, CQVTPRibbonButton)

// ---- collapsed-panel button ------------------------------------------------------------------

CString CQVTPRibbonDefaultPanelButton::GetToolTipWithShortcut() const
{
    // A button without a rectangle is not on screen and gives no tip. Otherwise the tip is the
    // caption alone; no shortcut is added here.
    return m_rect.IsRectEmpty() ? CString() : m_strText;
}

CSize CQVTPRibbonDefaultPanelButton::GetImageSize(BOOL /*bSmall*/) const
{
    if (qvtpGlobalData.IsImageScalingOn && qvtpGlobalData.GetImageScaleFactor() != 1.0)
    {
        // Adding 0.5 before the cast rounds to the nearest pixel: a scale of 1.25 gives 20, and
        // 1.3 gives 20.8 + 0.5, cut to 21.
        const int nSide = (int)(16 * qvtpGlobalData.GetImageScaleFactor() + 0.5);
        return CSize(nSide, nSide);
    }
    return CSize(16, 16);
}

void CQVTPRibbonDefaultPanelButton::DrawImage(CDC* pDC, BOOL bSmall, CRect rect)
{
    // A copy paints through the button it was made from, so the original's image list and icon
    // decide the picture. An original of another class is passed over and the copy's own images
    // are used.
    if (m_pOriginal != NULL && m_pOriginal->IsKindOf(RUNTIME_CLASS(CQVTPRibbonDefaultPanelButton)))
    {
        ((CQVTPRibbonDefaultPanelButton*)m_pOriginal)->DrawImage(pDC, bSmall, rect);
        return;
    }
    // The sources are tried in a fixed order: an image list entry, then the icon, then a plain
    // indicator dot, so a button with no image still shows something.
    if (m_pImages != NULL && m_nSmallImageIndex >= 0)
    {
        const CSize size = m_pImages->GetImageSize();
        m_pImages->Draw(pDC, rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2,
                        m_nSmallImageIndex, FALSE, m_bIsDisabled);
        return;
    }
    if (m_hIcon != NULL)
    {
        const CSize size = GetImageSize(TRUE);
        const CPoint pt(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2);
        CQVTPRibbonBar* pBar = GetRibbonBar();
        const BOOL bRTL = pBar != NULL && pBar->GetSafeHwnd() != NULL && (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        // DrawIconEx stretches the icon to the scaled size and accepts DI_NOMIRROR, which keeps
        // the picture from being flipped on a right-to-left bar.
        if (qvtpGlobalData.IsImageScalingOn || bRTL)
            ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, m_hIcon, size.cx, size.cy, 0, NULL,
                         DI_NORMAL | (bRTL ? DI_NOMIRROR : 0));
        else
            pDC->DrawState(pt, size, m_hIcon, DST_ICON, (HBRUSH)NULL);
        return;
    }
    CQVTPVisualManager::GetInstance()->OnDrawIndicatorDot(pDC, rect, m_bIsDisabled);
}

void CQVTPRibbonDefaultPanelButton::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    // The base copy comes first so that the caption taken from the panel at the end has the last
    // word.
    CQVTPRibbonButton::CopyFrom(src);
    const CQVTPRibbonDefaultPanelButton* pSrc = DYNAMIC_DOWNCAST(CQVTPRibbonDefaultPanelButton, (CObject*)&src);
    if (pSrc == NULL)
        return;
    // Only the pointers are copied: source and copy refer to the same panel, category and image
    // list, which must stay alive while either is used.
    m_pPanel = pSrc->m_pPanel;
    m_pParentCategory = pSrc->m_pParentCategory;
    m_pImages = pSrc->m_pImages;
    if (m_pPanel != NULL)
        m_strText = m_pPanel->GetDisplayName();
}

int CQVTPRibbonDefaultPanelButton::AddToListBox(CListBox* pListBox, BOOL bDeep)
{
    // The main panel's button is kept out of the list; -1 is returned without touching the list
    // box.
    if (m_pPanel != NULL && m_pPanel->IsMainPanel())
        return -1;
    return CQVTPRibbonButton::AddToListBox(pListBox, bDeep);
}

void CQVTPRibbonDefaultPanelButton::DrawMenuText(CDC* pDC, const CString& /*strText*/, int /*nTextOffset*/, CRect rect)
{
    const BOOL bDisabled = m_bIsDisabled;
    m_bIsDisabled = FALSE;
    CRect rectText = rect;
    // Only the text is inset by 3 pixels on either side; the indicator below gets the full
    // rectangle.
    rectText.DeflateRect(3, 0);
    pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    m_bIsDisabled = bDisabled;
    CQVTPVisualManager::GetInstance()->OnDrawRibbonDefaultPaneButtonIndicator(pDC, this, rect);
}

void CQVTPRibbonDefaultPanelButton::Draw(CDC* pDC)
{
    CQVTPVisualManager::GetInstance()->OnDrawRibbonDefaultPaneButton(pDC, this);
}

BOOL CQVTPRibbonDefaultPanelButton::OnKeyTipActivated(BOOL /*bIsMenuKey*/)
{
    if (m_bIsDisabled)
        return FALSE;
    // Here the panel is shown in full and this button has no place on screen, so there is nothing
    // to open. Menu copies are exempt.
    if (m_pPanel != NULL && !m_pPanel->GetRect().IsRectEmpty() && !m_pPanel->IsCollapsed() && !m_bIsMenuCopy &&
        m_rect.IsRectEmpty())
        return FALSE;
    OnShowPopupMenu();
    // OnShowPopupMenu may open nothing, for instance on a backstage panel, hence the test. The
    // Down key lets keyboard navigation start inside the popup.
    if (m_pPopupMenu != NULL && m_pPopupMenu->GetSafeHwnd() != NULL)
        m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_DOWN);
    return TRUE;
}

void CQVTPRibbonDefaultPanelButton::OnMouseDown(CPoint point)
{
    CQVTPRibbonButton::OnMouseDown(point);
    // The popup opens on the press, without waiting for the release.
    OnShowPopupMenu();
}

void CQVTPRibbonDefaultPanelButton::OnShowPopupMenu()
{
    if (m_pPanel == NULL || m_pPanel->IsBackstagePanel())
        return;
    CQVTPBaseRibbonElement::OnShowPopupMenu();
    CQVTPRibbonPanelMenu::ShowCollapsedPopup(m_pPanel, this);
}

void CQVTPRibbonDefaultPanelButton::OnClick(CPoint /*point*/)
{
    OnShowPopupMenu();
}

BOOL CQVTPRibbonDefaultPanelButton::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    if (!CQVTPRibbonButton::FillAccData(pParent, pData))
        return FALSE;
    // With neither width nor height the button speaks for the expanded panel: it reports a group,
    // drops the state and action set by the base class, and gives the panel's rectangle, converted
    // from pParent's client area to the screen.
    if (m_rect.right == m_rect.left && m_rect.bottom == m_rect.top)
    {
        pData->m_nRole = ROLE_SYSTEM_TOOLBAR;
        pData->m_strValue = _T("group");
        pData->m_nState = 0;
        pData->m_strDefaultAction.Empty();
        if (m_pPanel != NULL)
        {
            CRect rect = m_pPanel->GetRect();
            if (pParent != NULL && pParent->GetSafeHwnd() != NULL)
                pParent->ClientToScreen(rect);
            pData->m_rectLocation = rect;
        }
        return TRUE;
    }
    pData->m_nState |= STATE_SYSTEM_HASPOPUP;
    pData->m_nRole = ROLE_SYSTEM_BUTTONDROPDOWNGRID;
    pData->m_strDefaultAction = _T("Open");
    if (m_bIsDroppedDown)
    {
        pData->m_nState |= STATE_SYSTEM_PRESSED;
        pData->m_strDefaultAction = _T("Close");
    }
    return TRUE;
}

// ---- launch button ---------------------------------------------------------------------------

CSize CQVTPRibbonLaunchButton::GetLargeModeSize(CDC* pDC)
{
    // Inside a panel the launcher claims no room among the elements.
    return m_pPanel != NULL ? CSize(0, 0) : CQVTPRibbonButton::GetLargeModeSize(pDC);
}

void CQVTPRibbonLaunchButton::Draw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    if (m_pPanel != NULL)
        CQVTPVisualManager::GetInstance()->OnDrawRibbonLaunchButton(pDC, this, m_pPanel);
    else
        CQVTPRibbonButton::Draw(pDC);
}

CQVTPBaseRibbonElement* CQVTPRibbonLaunchButton::CreateQuickAccessCopy()
{
    // The copy is a plain ribbon button, so it draws as an ordinary button wherever it is placed.
    // This method keeps no pointer to it.
    CQVTPRibbonButton* pCopy = new CQVTPRibbonButton;
    pCopy->CopyFrom(*this);
    // A launcher may have no caption of its own; the tooltip text then serves as the label.
    if (pCopy->GetText().IsEmpty())
        pCopy->SetLabel(m_strToolTip);
    return pCopy;
}

CRect CQVTPRibbonLaunchButton::GetKeyTipRect(CDC* pDC, BOOL bIsMenu)
{
    if (m_pPanel == NULL)
        return CQVTPRibbonButton::GetKeyTipRect(pDC, bIsMenu);
    const CSize sizeKeyTip = GetKeyTipSize(pDC);
    if (sizeKeyTip.cx <= 0 || sizeKeyTip.cy <= 0 || m_rect.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    const int nRight = m_pPanel->GetRect().right;
    // The tip is flush with the panel's right edge and hangs below the button. With the panel's
    // right at 300, the button's bottom at 90 and a 20 by 16 tip, the result is (280, 90, 300,
    // 106).
    return CRect(nRight - sizeKeyTip.cx, m_rect.bottom, nRight, m_rect.bottom + sizeKeyTip.cy);
}

void CQVTPRibbonLaunchButton::OnClick(CPoint point)
{
    // Inside a popup the panel menu bar runs the click (it closes the popup first).
    if (m_pParentMenuBar != NULL)
    {
        m_pParentMenuBar->OnElementClick(this, point);
        return;
    }
    NotifyCommand(FALSE);
}

BOOL CQVTPRibbonLaunchButton::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    if (!CQVTPRibbonButton::FillAccData(pParent, pData))
        return FALSE;
    pData->m_nState |= STATE_SYSTEM_HASPOPUP;
    return TRUE;
}
