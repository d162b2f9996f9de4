// The outlook window's page toolbar, its chevron and the "Navigation Pane Options" dialog.
#include "QVTPOutlookBar.h"

#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

#include <algorithm>

IMPLEMENT_SERIAL(CQVTPOutlookCustomizeButton, CCustomizeButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNAMIC(CQVTPOutlookBarToolBar, CQVTPToolBar)

// ---- the chevron --------------------------------------------------------------------------------

HMENU CQVTPOutlookCustomizeButton::CreateMenu() const
{
    // Builds a new popup menu on each call, because the hidden pages change with the toolbar's
    // width. The caller receives the handle; NULL means the menu could not be created.
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == NULL)
        return NULL;
    // The pages without a page button come first.
    CObList& lstHidden = const_cast<CQVTPOutlookCustomizeButton*>(this)->GetInvisibleButtons();
    for (POSITION pos = lstHidden.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(lstHidden.GetNext(pos));
        ::AppendMenu(hMenu, MF_STRING, pButton->m_nID, pButton->m_strText);
    }
    // The separator is added only when hidden pages precede it, so the menu never begins with one.
    if (::GetMenuItemCount(hMenu) > 0)
        ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    static const struct
    {
        UINT nString;
        UINT nCmd;
        LPCTSTR lpszFallback;
    } kItems[] = {{IdsShowMore, CmdShowMore, _T("Show &More Buttons")},
                  {IdsShowFewer, CmdShowFewer, _T("Show &Fewer Buttons")},
                  {IdsOptions, CmdOptions, _T("Na&vigation Pane Options...")}};
    for (const auto& item : kItems)
    {
        CString strText;
        // The built-in English text is used when the string resource is not found.
        if (!strText.LoadString(item.nString))
            strText = item.lpszFallback;
        ::AppendMenu(hMenu, MF_STRING, item.nCmd, strText);
    }
    return hMenu;
}

void CQVTPOutlookCustomizeButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* /*pImages*/,
                                             BOOL /*bHorz*/, BOOL /*bCustomizeMode*/, BOOL bHighlight,
                                             BOOL /*bDrawBorder*/, BOOL /*bGrayDisabledButtons*/)
{
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    // An open menu keeps the button looking pressed even when the pointer is elsewhere.
    const BOOL bDropped = GetPopupMenu() != NULL;
    FillInterior(pDC, rect, bHighlight || bDropped);
    const int nState = bDropped ? StatePressed : bHighlight ? StateHighlighted : StateNormal;
    const COLORREF clrText = pTheme->GetToolbarButtonTextColor(this, nState);
    const int nGlyphState = CQVTPMenuGlyphs::GetStateForBackground(clrText);
    // The more-buttons sign stacked above the down arrow, the pair centred.
    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    CRect rectTop = rect;
    // For a height of 30 and glyphs 9 high, the pair starts at (30 - 18) / 2 = 6 and the arrow
    // follows at 15.
    rectTop.top = rect.top + (rect.Height() - 2 * sizeGlyph.cy) / 2;
    rectTop.bottom = rectTop.top + sizeGlyph.cy;
    CRect rectBottom = rectTop;
    rectBottom.OffsetRect(0, sizeGlyph.cy);
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdMoreButtons, rectTop, nGlyphState);
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rectBottom, nGlyphState);
}

// ---- the page toolbar -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPOutlookBarToolBar, CQVTPToolBar)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL CQVTPOutlookBarToolBar::OnButtonClicked(CQVTPToolbarButton* pButton)
{
    // m_PageMap leads from button index to page number. A button without an entry returns FALSE
    // and is not handled here. A mapped one returns TRUE even when the page does not change, but
    // the owner frame is told only after SetActiveTab succeeds.
    const auto it = m_PageMap.find(ButtonToIndex(pButton));
    if (it == m_PageMap.end() || m_pOutlookWnd == NULL)
        return FALSE;
    const int nPage = it->second;
    if (m_pOutlookWnd->SetActiveTab(nPage))
        if (CWnd* pFrame = QVTPFindOwnerFrame(m_pOutlookWnd))
            pFrame->SendMessage(QVTM_ONCHANGE_ACTIVE_TAB, (WPARAM)nPage, 0);
    return TRUE;
}

void CQVTPOutlookBarToolBar::OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHndler*/)
{
    // Makes the page buttons act like a radio group: the checks are derived from the active tab,
    // not from clicks, so they also follow page changes made elsewhere. Without an outlook window
    // the value is -1 and no page matches.
    const int iActive = m_pOutlookWnd != NULL ? m_pOutlookWnd->GetActiveTab() : -1;
    for (const auto& entry : m_PageMap)
    {
        CQVTPToolbarButton* pButton = GetButton(entry.first);
        if (pButton == NULL)
            continue;
        UINT nStyle = pButton->m_nStyle & ~(CQVTPToolbarButton::StyleChecked | CQVTPToolbarButton::StyleIndeterminate);
        nStyle |= CQVTPToolbarButton::StyleCheckBox;
        if (entry.second == iActive)
            nStyle |= CQVTPToolbarButton::StyleChecked;
        // Comparing first avoids repainting buttons on every update pass.
        if (nStyle != pButton->m_nStyle)
        {
            pButton->SetStyle(nStyle);
            InvalidateButton(entry.first);
        }
    }
}

BOOL CQVTPOutlookBarToolBar::GetButtonTooltipText(const CQVTPToolbarButton* pButton, CString& strText) const
{
    if (pButton == NULL)
        return FALSE;
    strText = pButton->m_strText;
    return TRUE;
}

void CQVTPOutlookBarToolBar::OnVisualManagerChanged()
{
    CQVTPToolBar::OnVisualManagerChanged();
    // Images and sizes can differ under another theme, so the buttons are built again rather than
    // only redrawn.
    if (m_pOutlookWnd != NULL)
        m_pOutlookWnd->RebuildToolBar();
}

void CQVTPOutlookBarToolBar::EnableButtonControls(BOOL bDisable)
{
    // The argument is inverted: TRUE turns the whole toolbar window off, not single buttons.
    EnableWindow(!bDisable);
}

BOOL CQVTPOutlookBarToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    // The hand appears only over a button; hidden page buttons have empty rectangles and take no
    // part. Elsewhere the plain window handling applies.
    if (HitTest(pt) >= 0)
    {
        ::SetCursor(qvtpGlobalData.LoadHandCursor());
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CQVTPOutlookBarToolBar::ArrangeButtons()
{
    if (GetSafeHwnd() == NULL || m_Buttons.IsEmpty())
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // Lays the buttons out from the right edge, with the chevron at the far right and the last
    // pages hidden first when space is short.
    const CSize sizeImage = GetImageSize();
    CSize sizeButton = sizeImage + CSize(10, 14);
    if (qvtpGlobalData.IsImageScalingOn)
    {
        const double dScale = qvtpGlobalData.GetImageScaleFactor();
        sizeButton = CSize((int)(sizeButton.cx * dScale + 0.5), (int)(sizeButton.cy * dScale + 0.5));
    }
    CCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, m_pCustomizeBtn);
    const int cxChevron = std::max((int)sizeButton.cx, (int)CQVTPMenuGlyphs::Size().cx + 10);
    const int nButtons = GetCount() - (pChevron != NULL ? 1 : 0);
    const int nStep = std::max(1, (int)sizeButton.cx - 2);
    // Neighbours overlap by two pixels, hence the step of width less 2. With a width of 200, a
    // chevron of 34 and buttons of 34, (200 - 34 + 2) / 32 leaves room for 5, so 2 of 7 are
    // hidden. The clamp below covers very narrow and very wide bars.
    int nHidden = nButtons - (rectClient.Width() - cxChevron + 2) / nStep;
    nHidden = std::max(0, std::min(nHidden, nButtons));
    // The list only refers to buttons that m_Buttons holds, so it is emptied and refilled on each
    // layout without deleting anything.
    if (pChevron != NULL)
        pChevron->GetInvisibleButtons().RemoveAll();

    int x = rectClient.right - cxChevron + 2;
    int nToHide = nHidden;
    for (POSITION pos = m_Buttons.GetTailPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetPrev(pos));
        if (pButton == pChevron)
        {
            pButton->SetRect(CRect(x, -1, x + cxChevron, rectClient.Height()));
            x -= cxChevron - 2;
            continue;
        }
        if (nToHide > 0)
        {
            // The last pages go to the chevron's menu.
            nToHide--;
            pButton->SetRect(CRect(0, 0, 0, 0));
            // The walk runs from the tail, so adding at the head restores the pages' order in the
            // chevron's menu.
            if (pChevron != NULL)
                pChevron->GetInvisibleButtons().AddHead(pButton);
            continue;
        }
        pButton->SetRect(CRect(x, -1, x + sizeButton.cx, rectClient.Height()));
        x -= sizeButton.cx - 2;
    }
    UpdateTooltips();
}

// ---- the options dialog -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPOutlookOptionsDlg, CQVTPDialog)
    ON_LBN_SELCHANGE(CQVTPOutlookOptionsDlg::IdList, &CQVTPOutlookOptionsDlg::OnSelChange)
    ON_LBN_DBLCLK(CQVTPOutlookOptionsDlg::IdList, &CQVTPOutlookOptionsDlg::OnDblClk)
    ON_BN_CLICKED(CQVTPOutlookOptionsDlg::IdMoveUp, &CQVTPOutlookOptionsDlg::OnMoveUp)
    ON_BN_CLICKED(CQVTPOutlookOptionsDlg::IdMoveDown, &CQVTPOutlookOptionsDlg::OnMoveDown)
    ON_BN_CLICKED(CQVTPOutlookOptionsDlg::IdReset, &CQVTPOutlookOptionsDlg::OnReset)
END_MESSAGE_MAP()

CQVTPOutlookOptionsDlg::CQVTPOutlookOptionsDlg(CQVTPOutlookWnd& wndOutlook)
    : CQVTPDialog(IDD, &wndOutlook), m_wndOutlook(wndOutlook)
{
}

BOOL CQVTPOutlookOptionsDlg::OnInitDialog()
{
    CQVTPDialog::OnInitDialog();
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != NULL && pMain->GetSafeHwnd() != NULL && (pMain->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // The list is subclassed before it is filled, because InsertPage sets check marks through
    // m_wndList.
    m_wndList.SubclassDlgItem(IdList, this);
    for (int i = 0; i < m_wndOutlook.GetTabsNum(); i++)
    {
        CString strLabel;
        m_wndOutlook.GetTabLabel(i, strLabel);
        InsertPage(-1, strLabel, i, m_wndOutlook.IsTabVisible(i));
    }
    // Selecting from code sends no LBN_SELCHANGE, so UpdateButtons has to be called by hand. On an
    // empty list no row is selected and both move buttons are disabled.
    m_wndList.SetCurSel(0);
    UpdateButtons();
    if (m_wndOutlook.GetOutlookBar() == NULL)
    {
        if (CWnd* pReset = GetDlgItem(IdReset))
        {
            pReset->EnableWindow(FALSE);
            pReset->ShowWindow(SW_HIDE);
        }
    }
    return TRUE;
}

void CQVTPOutlookOptionsDlg::InsertPage(int nPos, const CString& strLabel, int nPage, BOOL bCheck)
{
    // A position of -1 appends. The page number is kept as item data, so a row still knows its
    // page after being moved.
    const int iItem = m_wndList.InsertString(nPos, strLabel);
    m_wndList.SetItemData(iItem, (DWORD_PTR)nPage);
    m_wndList.SetCheck(iItem, bCheck ? 1 : 0);
}

void CQVTPOutlookOptionsDlg::UpdateButtons()
{
    const int iSel = m_wndList.GetCurSel();
    const int nCount = m_wndList.GetCount();
    if (CWnd* pUp = GetDlgItem(IdMoveUp))
        pUp->EnableWindow(iSel > 0);
    // In a list of three, row 0 can only go down, row 2 only up, and row 1 both ways.
    if (CWnd* pDown = GetDlgItem(IdMoveDown))
        pDown->EnableWindow(iSel >= 0 && iSel < nCount - 1);
}

void CQVTPOutlookOptionsDlg::OnDblClk()
{
    const int iSel = m_wndList.GetCurSel();
    if (iSel >= 0)
        m_wndList.SetCheck(iSel, m_wndList.GetCheck(iSel) ? 0 : 1);
}

void CQVTPOutlookOptionsDlg::MoveSelection(int nStep)
{
    const int iSel = m_wndList.GetCurSel();
    const int iNew = iSel + nStep;
    // Covers no selection, where GetCurSel gives a negative value, and a move past either end.
    if (iSel < 0 || iNew < 0 || iNew >= m_wndList.GetCount())
        return;
    CString strLabel;
    m_wndList.GetText(iSel, strLabel);
    const int nPage = (int)m_wndList.GetItemData(iSel);
    const int nCheck = m_wndList.GetCheck(iSel);
    // Deleting first makes the target index right in both directions. In A B C, moving B down
    // leaves A C and inserts at 2, giving A C B; moving it up inserts at 0, giving B A C.
    m_wndList.DeleteString(iSel);
    InsertPage(iNew, strLabel, nPage, nCheck);
    m_wndList.SetCurSel(iNew);
    UpdateButtons();
}

void CQVTPOutlookOptionsDlg::Reset()
{
    CQVTPOutlookBar* pBar = m_wndOutlook.GetOutlookBar();
    if (pBar == NULL)
        return;
    // With no default order remembered yet, the bar is asked to save one first.
    if (pBar->GetDefaultTabsOrder().GetSize() == 0)
        pBar->SaveTabOrder();
    const CArray<int, int>& arOrder = pBar->GetDefaultTabsOrder();
    // All page numbers are looked up before the list is touched, so an early return leaves the
    // rows intact. The default order holds tab IDs, which GetTabByID turns into current page
    // numbers.
    CArray<int, int> arPages;
    for (int i = 0; i < arOrder.GetSize(); i++)
    {
        const int nPage = m_wndOutlook.GetTabByID((UINT)arOrder[i]);
        if (nPage < 0)
            return; // a remembered page is gone: nothing changes
        arPages.Add(nPage);
    }
    m_wndList.ResetContent();
    for (int i = 0; i < arPages.GetSize(); i++)
    {
        CString strLabel;
        m_wndOutlook.GetTabLabel(arPages[i], strLabel);
        // Every page comes back checked. This changes only the list; the outlook window follows in
        // OnOK.
        InsertPage(-1, strLabel, arPages[i], TRUE);
    }
    m_wndList.SetCurSel(0);
    UpdateButtons();
}

void CQVTPOutlookOptionsDlg::OnOK()
{
    CArray<int, int> arOrder;
    for (int i = 0; i < m_wndList.GetCount(); i++)
    {
        const int nPage = (int)m_wndList.GetItemData(i);
        const BOOL bCheck = m_wndList.GetCheck(i) != 0;
        // Visibility is applied before the order, since the stored page numbers refer to the order
        // the dialog was opened with. Pages whose state did not change are skipped.
        if (bCheck != m_wndOutlook.IsTabVisible(nPage))
            m_wndOutlook.ShowTab(nPage, bCheck, FALSE, FALSE);
        arOrder.Add(nPage);
    }
    // Passes the old page numbers in their new sequence: moving the last of three pages to the top
    // gives 2, 0, 1.
    m_wndOutlook.SetTabsOrder(arOrder);
    EndDialog(IDOK);
}
