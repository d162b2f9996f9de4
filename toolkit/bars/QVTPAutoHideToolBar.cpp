// The auto-hide strip: its buttons (size, drawing, sliding their panes), the strip's hover
// and click handling, and unpinning a group of strips from their auto-hide dock bar.
#include "QVTPAutoHideToolBar.h"

#include <algorithm>
#include <vector>

#include "QVTPAutoHideButton.h"
#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

// Keeps the narrow strips whose buttons stand for panes in auto-hide mode. Hovering, or clicking
// when SlideOnClick is set, goes from the strip's WindowProc through ButtonAtPoint to the button's
// ShowPane, which slides the pane and records the result in the strip's row owner data. Sizing and
// drawing read that same value to decide whether a button carries its pane's name, so activating a
// strip also lays the dock bar out again. Pane and button refer to each other, and both removal
// paths undo that link before deleting the button. A strip can be freed while its panes are being
// restored, so such loops run over window handles collected beforehand.
IMPLEMENT_DYNCREATE(CQVTPAutoHideToolBar, CQVTPControlBar)
IMPLEMENT_DYNCREATE(CQVTPAutoHideButton, CObject)

CRuntimeClass* CQVTPAutoHideToolBar::ButtonClass = RUNTIME_CLASS(CQVTPAutoHideButton);
// Milliseconds between the pointer reaching a button and its hidden pane sliding out; handed to
// SetTimer as it stands.
UINT CQVTPAutoHideToolBar::HoverDelay = 400;
// When TRUE, hovering only highlights a button and starts no timer; a left click then toggles the
// pane instead.
BOOL CQVTPAutoHideToolBar::SlideOnClick = FALSE;

namespace
{
const UINT kHoverTimer = 1;
// Taken off the row height before a button is stretched to fill its row in CalcSize.
const int kRowOffset = 2;

// Icons and groups: on unless a VS2005-family theme turned them off.
BOOL IconsAndGroups()
{
    return CQVTPDockingControlBar::AutoHideButtonsMode != 0;
}

// Border widths (left, top, right, bottom): the side touching the frame edge has none.
CRect BorderFor(DWORD dwAlignment)
{
    if (dwAlignment & CBRS_ALIGN_LEFT)
        return CRect(0, 1, 1, 1);
    if (dwAlignment & CBRS_ALIGN_RIGHT)
        return CRect(1, 1, 0, 1);
    if (dwAlignment & CBRS_ALIGN_BOTTOM)
        return CRect(1, 1, 1, 0);
    // Top alignment and an alignment without any edge bit both end here, so the missing side is
    // the top one.
    return CRect(1, 0, 1, 1);
}
} // namespace

// ---- the button ----

BOOL CQVTPAutoHideButton::Create(CQVTPAutoHideToolBar* pToolBar, CQVTPDockingControlBar* pPane, DWORD dwAlignment)
{
    m_pToolBar = pToolBar;
    m_pPane = pPane;
    m_dwAlignment = dwAlignment & CBRS_ALIGN_ANY;
    if (pPane != NULL)
        pPane->SetAutoHideParents(pToolBar, this);
    // CalcSize reads the strip, the pane and the alignment, so this has to follow their
    // assignment.
    m_rect = CRect(CPoint(0, 0), CalcSize(FALSE));
    m_bVisible = TRUE;
    return TRUE;
}

// Works out the room the pane's name takes, with 2 pixels added each way. GetTextExtent measures
// as if the text were horizontal, so a vertical button swaps the two: a text of 60 by 14 gives 62
// by 16, or 16 by 62 when vertical. The size stays 0 by 0 without a pane window.
void CQVTPAutoHideButton::MeasureText(CSize& size) const
{
    size = CSize(0, 0);
    if (m_pPane == NULL || m_pPane->GetSafeHwnd() == NULL)
        return;
    CString str;
    m_pPane->GetWindowText(str);
    // A screen device context allows measuring before the strip has a window of its own.
    CWindowDC dc(NULL);
    CFont* pOld = dc.SelectObject(IsHorizontal() ? &qvtpGlobalData.FontRegular : &qvtpGlobalData.FontVertical);
    const CSize sizeText = dc.GetTextExtent(str);
    dc.SelectObject(pOld);
    size = CSize(sizeText.cx + 2, sizeText.cy + 2);
    if (!IsHorizontal())
        size = CSize(size.cy, size.cx);
    // Only the active strip of a group shows its pane's name.
    const BOOL bActive = m_pToolBar != NULL && m_pToolBar->GetRowOwnerData() != 0;
    // Only the length along the strip drops to 0. The thickness stays, so active and inactive
    // buttons of a group come out equally thick.
    if (IconsAndGroups() && !bActive)
    {
        if (IsHorizontal())
            size.cx = 0;
        else
            size.cy = 0;
    }
}

// Adds up margin, icon, lead-in and text along the strip, and takes the larger of icon and text
// across it. For a horizontal button with icons on, a 16-pixel icon and a text 62 wide, the length
// is ButtonMargin + 2 + 16 + 62 + (16 + 10), that is ButtonMargin + 106. Once the strip is
// inactive the text counts 0 and the lead-in 3, which leaves ButtonMargin + 21.
CSize CQVTPAutoHideButton::CalcSize(BOOL bIgnoreRow) const
{
    CSize size(ButtonMargin + 2, ButtonMargin + 2);
    if (m_pPane == NULL)
        return size;
    const BOOL bS = IconsAndGroups();
    const int nTextGap = bS ? 10 : 2;
    HICON hIcon = m_pPane->GetSafeHwnd() != NULL ? m_pPane->GetBarIcon(FALSE) : NULL;
    CSize sizeText;
    MeasureText(sizeText);
    const CSize sizeIcon = hIcon != NULL || bS ? CSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON))
                                               : CSize(0, 0);
    const BOOL bHorz = IsHorizontal();
    const int nTextAlong = bHorz ? sizeText.cx : sizeText.cy;
    int nLeadIn = 2;
    if (hIcon != NULL || bS)
        nLeadIn = nTextAlong > 0 ? (bHorz ? sizeIcon.cx : sizeIcon.cy) + nTextGap : hIcon != NULL ? 3 : 2;
    int nExtra = 0;
    if (CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance())
        nExtra = pTheme->GetAutoHideButtonExtraSpace();
    if (qvtpGlobalData.ImageScale != 1.0 && qvtpGlobalData.ImageScale > 0)
        nExtra = static_cast<int>(nExtra * qvtpGlobalData.ImageScale);
    if (bHorz)
    {
        size.cx += (bS ? sizeIcon.cx : 0) + sizeText.cx + nLeadIn;
        size.cy += nExtra + std::max(sizeText.cy, sizeIcon.cy);
    }
    else
    {
        size.cx += nExtra + std::max(sizeText.cx, sizeIcon.cx);
        size.cy += (bS ? sizeIcon.cy : 0) + sizeText.cy + nLeadIn;
    }
    // Unless the caller asks for the button's own size, the thickness is raised to the row's: a
    // row of 30 makes it at least 28. A thicker button is not cut down, and the length along the
    // strip is untouched.
    if (!bIgnoreRow && m_pToolBar != NULL && m_pToolBar->GetDockBarRow() != NULL)
    {
        const int nRow = m_pToolBar->GetDockBarRow()->GetRowHeight() - kRowOffset;
        if (bHorz)
            size.cy = std::max<int>(size.cy, nRow);
        else
            size.cx = std::max<int>(size.cx, nRow);
    }
    return size;
}

// Slides the pane only when its visible style differs from the request, then records the state
// even if nothing had to slide. The comparison is between plain BOOL values, so bShow must be
// exactly TRUE or FALSE. Passing TRUE also makes this strip the active one of its group through
// SetRowOwnerData.
void CQVTPAutoHideButton::ShowPane(BOOL bShow)
{
    if (m_pPane != NULL && m_pPane->GetSafeHwnd() != NULL)
    {
        const BOOL bVisible = (m_pPane->GetStyle() & WS_VISIBLE) != 0;
        if (bVisible != bShow)
            m_pPane->Slide(bShow, TRUE);
    }
    m_bActive = bShow;
    if (m_pToolBar != NULL)
        m_pToolBar->SetRowOwnerData(bShow);
}

void CQVTPAutoHideButton::LeaveAutoHide(CQVTPDockingControlBar* pTabTarget)
{
    // The strip can go with its last button during this call, so no member may be used after it.
    if (m_pPane != NULL)
        m_pPane->RestoreFromAutoHide(pTabTarget);
}

void CQVTPAutoHideButton::OnFillBackground(CDC* pDC, CRect rect)
{
    if (CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance())
        pTheme->OnFillAutoHideButtonBackground(pDC, rect, this);
}

void CQVTPAutoHideButton::OnDrawBorder(CDC* pDC, CRect rect, CRect rectBorder)
{
    if (CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance())
        pTheme->OnDrawAutoHideButtonBorder(pDC, rect.left, rect.top, rect.right, rect.bottom, rectBorder.left,
                                           rectBorder.top, rectBorder.right, rectBorder.bottom, this);
}

void CQVTPAutoHideButton::OnDraw(CDC* pDC)
{
    const BOOL bS = IconsAndGroups();
    const BOOL bHorz = IsHorizontal();
    const int nTextGap = bS ? (bHorz ? 5 : 7) : 2;
    m_rect = CRect(CPoint(0, 0), CalcSize(FALSE));
    const CRect rectBorder = BorderFor(m_dwAlignment);

    // Behind a group member, the part of its predecessor that shows.
    if (bS && m_pToolBar != NULL && !m_pToolBar->m_bGroupStart)
    {
        // A copy of the button's rectangle is pushed back until half the button's thickness still
        // shows. A button of 100 by 24 moves left by 88 and covers -88 to 12, so 12 pixels lie
        // inside the strip. It is painted first so that the button's own background and border go
        // over it.
        CRect rectBack = m_rect;
        if (bHorz)
            rectBack.OffsetRect(-(m_rect.Width() - m_rect.Height() / 2), 0);
        else
            rectBack.OffsetRect(0, -(m_rect.Height() - m_rect.Width() / 2));
        OnFillBackground(pDC, rectBack);
        OnDrawBorder(pDC, rectBack, rectBorder);
    }
    OnFillBackground(pDC, m_rect);
    OnDrawBorder(pDC, m_rect, rectBorder);

    CRect rect = m_rect;
    if (!bS)
        rect.DeflateRect(rectBorder.left, rectBorder.top, rectBorder.right, rectBorder.bottom);
    rect.DeflateRect(2, 2);
    int nExtra = 0;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    if (pTheme != NULL)
        nExtra = pTheme->GetAutoHideButtonExtraSpace();
    // The theme's extra space comes off the side at the frame edge, which pushes icon and text
    // inwards.
    if (m_dwAlignment & CBRS_ALIGN_LEFT)
        rect.left += nExtra;
    else if (m_dwAlignment & CBRS_ALIGN_RIGHT)
        rect.right -= nExtra;
    else if (m_dwAlignment & CBRS_ALIGN_TOP)
        rect.top += nExtra;
    else
        rect.bottom -= nExtra;
    if (m_pPane == NULL)
        return;

    HICON hIcon = m_pPane->GetSafeHwnd() != NULL ? m_pPane->GetBarIcon(FALSE) : NULL;
    // With icons on, a pane without an icon still gets an icon-sized slot, filled by the theme's
    // indicator dot. Only with icons off and no icon does the text start after a bare 2-pixel gap.
    if (hIcon == NULL && !bS)
    {
        if (bHorz)
            rect.left += 2;
        else
            rect.top += 2;
    }
    else
    {
        const CSize sizeIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
        // The icon is centred across the strip and starts at the near end along it: 20 pixels of
        // thickness and a 16-pixel icon leave 2 on either side.
        CRect rectIcon = bHorz ? CRect(CPoint(rect.left, rect.top + (rect.Height() - sizeIcon.cy) / 2), sizeIcon)
                               : CRect(CPoint(rect.left + (rect.Width() - sizeIcon.cx) / 2, rect.top), sizeIcon);
        if (hIcon != NULL)
            ::DrawIconEx(pDC->GetSafeHdc(), rectIcon.left, rectIcon.top, hIcon, sizeIcon.cx, sizeIcon.cy, 0, NULL,
                         DI_NORMAL);
        else if (pTheme != NULL)
            pTheme->OnDrawIndicatorDot(pDC, rectIcon, FALSE);
        if (bHorz)
            rect.left = rectIcon.right + nTextGap;
        else
            rect.top = rectIcon.bottom + nTextGap;
    }

    CString str;
    if (m_pPane->GetSafeHwnd() != NULL)
        m_pPane->GetWindowText(str);
    const BOOL bActive = m_pToolBar != NULL && m_pToolBar->GetRowOwnerData() != 0;
    // This has to match the condition in MeasureText; otherwise a name would be drawn where no
    // room was measured for it.
    if (str.IsEmpty() || !(bActive || !bS))
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld =
        pDC->SetTextColor(pTheme != NULL ? pTheme->GetAutoHideButtonTextColor(this) : ::GetSysColor(COLOR_BTNTEXT));
    CFont* pOldFont = pDC->SelectObject(bHorz ? &qvtpGlobalData.FontRegular : &qvtpGlobalData.FontVertical);
    if (bHorz)
        pDC->DrawText(str, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    else
    {
        // The vertical font runs top to bottom: start at the right so the text is centred.
        const CSize sizeText = pDC->GetTextExtent(str);
        // The glyphs extend to the left of the starting edge. With a width of 20 and a text height
        // of 14 the start is 3 pixels in from the right, at 17, and the text covers 3 to 17. That
        // lies outside rectText, hence DT_NOCLIP.
        CRect rectText(rect.right - (rect.Width() - sizeText.cy) / 2, rect.top, rect.right, rect.bottom);
        pDC->DrawText(str, rectText, DT_SINGLELINE | DT_NOCLIP);
    }
    // The strip draws all its buttons into one device context, so font, colour and mode are put
    // back for the next one.
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

// ---- the strip ----

CQVTPAutoHideToolBar::~CQVTPAutoHideToolBar()
{
    RemoveAllButtons();
}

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
    // Keeps a pane from getting a second button on this strip; AddAutoHideButton does not check
    // for that itself.
    if (pPane != NULL && FindButton(pPane) == NULL)
        AddAutoHideButton(pPane, dwAlignment);
}

// Creates a button of the replaceable ButtonClass and appends it, answering NULL when that fails.
// The list owns the button from then on.
CQVTPAutoHideButton* CQVTPAutoHideToolBar::AddAutoHideButton(CQVTPDockingControlBar* pPane, DWORD dwAlignment)
{
    CObject* pObj = ButtonClass != NULL ? ButtonClass->CreateObject() : NULL;
    CQVTPAutoHideButton* pButton = DYNAMIC_DOWNCAST(CQVTPAutoHideButton, pObj);
    if (pButton == NULL || !pButton->Create(this, pPane, dwAlignment))
    {
        // Deletes through pObj because a ButtonClass not derived from CQVTPAutoHideButton leaves
        // pButton null although an object was created.
        delete pObj;
        return NULL;
    }
    // Only the first button grows the window, by its own size both ways, so this test must come
    // before the button joins the list. Without a window the size is left to later layout.
    if (m_buttons.IsEmpty() && m_hWnd != NULL)
    {
        CRect rect;
        GetWindowRect(rect);
        const CSize size = pButton->GetRect().Size();
        SetWindowPos(NULL, 0, 0, rect.Width() + size.cx, rect.Height() + size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_buttons.AddTail(pButton);
    return pButton;
}

// A null pane matches a button that was created without one.
CQVTPAutoHideButton* CQVTPAutoHideToolBar::FindButton(const CQVTPDockingControlBar* pPane) const
{
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPAutoHideButton* pButton = static_cast<CQVTPAutoHideButton*>(m_buttons.GetNext(pos));
        if (pButton->GetPane() == pPane)
            return pButton;
    }
    return NULL;
}

// Takes client coordinates. Create and OnDraw both place a button's rectangle at the origin, so
// where several overlap the first visible one in list order wins. The right and bottom edges do
// not count as inside.
CQVTPAutoHideButton* CQVTPAutoHideToolBar::ButtonAtPoint(CPoint pt) const
{
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPAutoHideButton* pButton = static_cast<CQVTPAutoHideButton*>(m_buttons.GetNext(pos));
        if (pButton->IsVisible() && pButton->GetRect().PtInRect(pt))
            return pButton;
    }
    return NULL;
}

int CQVTPAutoHideToolBar::GetVisibleCount() const
{
    int n = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != NULL;)
        if (static_cast<CQVTPAutoHideButton*>(m_buttons.GetNext(pos))->IsVisible())
            n++;
    return n;
}

CQVTPDockingControlBar* CQVTPAutoHideToolBar::GetFirstPane() const
{
    return m_buttons.IsEmpty() ? NULL : static_cast<CQVTPAutoHideButton*>(m_buttons.GetHead())->GetPane();
}

CQVTPDockingControlBar* CQVTPAutoHideToolBar::GetPane(int nIndex) const
{
    // FindIndex gives NULL for a negative or too large index, so a NULL answer means either no
    // such button or a button without a pane.
    POSITION pos = m_buttons.FindIndex(nIndex);
    return pos != NULL ? static_cast<CQVTPAutoHideButton*>(m_buttons.GetAt(pos))->GetPane() : NULL;
}

DWORD CQVTPAutoHideToolBar::GetPaneAlignment(int nIndex) const
{
    POSITION pos = m_buttons.FindIndex(nIndex);
    return pos != NULL ? static_cast<CQVTPAutoHideButton*>(m_buttons.GetAt(pos))->GetAlignment() : 0;
}

// A hidden button stays in the list and keeps its pane; the strip itself disappears once no
// visible button is left.
BOOL CQVTPAutoHideToolBar::ShowButton(CQVTPDockingControlBar* pPane, BOOL bShow)
{
    CQVTPAutoHideButton* pButton = FindButton(pPane);
    if (pButton == NULL)
        return FALSE;
    pButton->SetVisible(bShow);
    UpdateVisibility();
    return TRUE;
}

void CQVTPAutoHideToolBar::UpdateVisibility()
{
    CQVTPDockBar* pDockBar = GetParentDockBar();
    if (pDockBar == NULL || m_hWnd == NULL)
        return;
    const BOOL bAny = GetVisibleCount() > 0;
    // Tests the strip's own style bit, so a strip inside a hidden parent still counts as shown.
    const BOOL bShown = (GetStyle() & WS_VISIBLE) != 0;
    if (bAny && !bShown)
        pDockBar->ShowBarInRow(this, TRUE, FALSE, TRUE);
    else if (!bAny)
        pDockBar->ShowBarInRow(this, FALSE, FALSE, FALSE);
}

// Removes and deletes the pane's button, and with the last one the strip leaves its dock bar and
// its window is destroyed. WM_NCDESTROY then frees the object before this returns, so a caller
// must not touch the strip afterwards unless it knows buttons remain. A strip without a window is
// not freed here.
BOOL CQVTPAutoHideToolBar::RemoveAutoHideButton(CQVTPDockingControlBar* pPane)
{
    CQVTPAutoHideButton* pButton = FindButton(pPane);
    if (pButton == NULL)
        return FALSE;
    // Timer and flag must go together: WM_MOUSEMOVE ignores buttons while m_bHoverPending is set,
    // and with the timer gone nothing would clear it.
    if (m_nHoverTimer != 0 && m_hWnd != NULL)
        KillTimer(m_nHoverTimer);
    m_nHoverTimer = 0;
    m_bHoverPending = FALSE;
    m_buttons.RemoveAt(m_buttons.Find(pButton));
    // Later mouse messages go through these pointers, so they must not outlive the button.
    if (m_pLastShown == pButton)
        m_pLastShown = NULL;
    if (m_pHighlighted == pButton)
        m_pHighlighted = NULL;
    // The pane may already belong to another button, in which case that newer link is left alone.
    if (pPane != NULL && pPane->GetAutoHideButton() == pButton)
        pPane->SetAutoHideParents(NULL, NULL);
    delete pButton;
    if (m_buttons.IsEmpty())
    {
        if (CQVTPDockBar* pDockBar = GetParentDockBar())
        {
            // The strip leaves its row before the layout runs, so no space is kept for it.
            pDockBar->RemoveControlBar(this);
            CRect rect;
            pDockBar->GetClientRect(rect);
            pDockBar->AdjustRowsToRect(rect);
        }
        // The window's end frees the strip.
        if (m_hWnd != NULL)
            DestroyWindow();
    }
    return TRUE;
}

void CQVTPAutoHideToolBar::LeaveAutoHideAll(CQVTPDockingControlBar* pTabTarget)
{
    // A snapshot of the panes: the strip goes with its last button, inside the walk.
    std::vector<HWND> panes;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != NULL;)
        if (CQVTPDockingControlBar* pPane = static_cast<CQVTPAutoHideButton*>(m_buttons.GetNext(pos))->GetPane())
            panes.push_back(pPane->GetSafeHwnd());
    // This loop must not use a member, since the strip may be gone after any round.
    // FromHandlePermanent answers null for a pane destroyed meanwhile, and IsAutoHideMode skips
    // one that has already been brought back.
    for (HWND hPane : panes)
    {
        CQVTPDockingControlBar* pPane =
            DYNAMIC_DOWNCAST(CQVTPDockingControlBar, CWnd::FromHandlePermanent(hPane));
        if (pPane != NULL && pPane->IsAutoHideMode())
            pPane->RestoreFromAutoHide(pTabTarget);
    }
}

// Unlike RemoveAutoHideButton this leaves the window and the dock bar alone, which lets the
// destructor use it.
void CQVTPAutoHideToolBar::RemoveAllButtons()
{
    while (!m_buttons.IsEmpty())
    {
        CQVTPAutoHideButton* pButton = static_cast<CQVTPAutoHideButton*>(m_buttons.RemoveHead());
        // The pane forgets a strip and button that go.
        if (CQVTPDockingControlBar* pPane = pButton->GetPane())
            if (pPane->GetAutoHideButton() == pButton)
                pPane->SetAutoHideParents(NULL, NULL);
        delete pButton;
    }
    m_pLastShown = m_pHighlighted = NULL;
}

// Ignores the offered size and asks for the button's own size without the row's height. Each round
// overwrites the result, so the last button decides; an empty strip gives 0 by 0.
CSize CQVTPAutoHideToolBar::CalcBarSize(CSize /*size*/, BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    CSize size(0, 0);
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != NULL;)
        size = static_cast<CQVTPAutoHideButton*>(m_buttons.GetNext(pos))->CalcSize(TRUE);
    return size;
}

// Keeps at most one strip of a group active: a non-zero value clears the other strips of the
// group, while 0 changes this strip alone and causes no layout.
void CQVTPAutoHideToolBar::SetRowOwnerData(DWORD_PTR dwData)
{
    CQVTPControlBar::SetRowOwnerData(dwData);
    if (dwData == 0 || m_pDockBarRow == NULL)
        return;
    CObList lstGroup;
    m_pDockBarRow->CollectGroup(this, lstGroup);
    for (POSITION pos = lstGroup.GetHeadPosition(); pos != NULL;)
    {
        CQVTPControlBar* pOther = static_cast<CQVTPControlBar*>(lstGroup.GetNext(pos));
        if (pOther != this && pOther->IsKindOf(RUNTIME_CLASS(CQVTPAutoHideToolBar)))
            pOther->CQVTPControlBar::SetRowOwnerData(0);
    }
    // The newly active strip now needs room for its name and the former one gives it up, so the
    // rows are laid out again.
    if (CQVTPDockBar* pDockBar = m_pDockBarRow->GetDockBar())
    {
        CRect rectEmpty;
        pDockBar->AdjustRowsToRect(rectEmpty);
    }
}

// Sizes the window to its button whatever length is asked for. After a theme change the row height
// is ignored once, so the old theme's row cannot hold the button at its former thickness. A strip
// without buttons keeps its size.
void CQVTPAutoHideToolBar::CalcSizeForLength(int /*nLength*/)
{
    CSize size(0, 0);
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != NULL;)
        size = static_cast<CQVTPAutoHideButton*>(m_buttons.GetNext(pos))->CalcSize(m_bRelayoutRequest);
    if (m_hWnd != NULL && size != CSize(0, 0))
        SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bRelayoutRequest = FALSE;
}

void CQVTPAutoHideToolBar::DoPaint(CDC* pDCPaint)
{
    CRect rect;
    GetClientRect(rect);
    CDC dcMem;
    CBitmap bmp;
    CDC* pDC = pDCPaint;
    CBitmap* pOld = NULL;
    // Painting goes through a bitmap to avoid flicker; if either object cannot be created, the
    // strip is drawn straight to the given context.
    if (dcMem.CreateCompatibleDC(pDCPaint) && bmp.CreateCompatibleBitmap(pDCPaint, rect.Width(), rect.Height()))
    {
        pOld = dcMem.SelectObject(&bmp);
        pDC = &dcMem;
    }
    CQVTPControlBar::DoPaint(pDC);
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPAutoHideButton* pButton = static_cast<CQVTPAutoHideButton*>(m_buttons.GetNext(pos));
        if (pButton->IsVisible())
            pButton->OnDraw(pDC);
    }
    if (pDC == &dcMem)
    {
        pDCPaint->BitBlt(0, 0, rect.Width(), rect.Height(), &dcMem, 0, 0, SRCCOPY);
        // The bitmap is destroyed before dcMem, and GDI does not delete a bitmap that is still
        // selected.
        dcMem.SelectObject(pOld);
    }
}

LRESULT CQVTPAutoHideToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_MOUSEMOVE:
    {
        // Leave tracking ends with each WM_MOUSELEAVE, which clears the flag so that the next move
        // asks for it again.
        if (!m_bMouseTracked)
        {
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
            m_bMouseTracked = TRUE;
        }
        CQVTPAutoHideButton* pButton = ButtonAtPoint(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        // While the delay runs, further moves are ignored, so a moving pointer does not restart
        // it.
        if (pButton == NULL || m_bHoverPending)
            break;
        CQVTPDockingControlBar* pPane = pButton->GetPane();
        if (pPane != NULL && (pPane->GetStyle() & WS_VISIBLE) == 0)
        {
            if (m_nHoverTimer != 0)
                KillTimer(m_nHoverTimer);
            m_nHoverTimer = 0;
            if (!SlideOnClick)
            {
                m_bHoverPending = TRUE;
                m_nHoverTimer = SetTimer(kHoverTimer, HoverDelay, NULL);
            }
        }
        if (m_pHighlighted != NULL && m_pHighlighted != pButton)
            m_pHighlighted->SetHighlighted(FALSE);
        pButton->SetHighlighted(TRUE);
        m_pHighlighted = pButton;
        UpdateWindow();
        Invalidate(TRUE);
        break;
    }
    case WM_TIMER:
        if (wParam == kHoverTimer)
        {
            KillTimer(kHoverTimer);
            m_nHoverTimer = 0;
            // The pointer may have moved on during the delay, so the button is looked up afresh
            // and whichever lies under it now is used. Nothing slides if there is none or its pane
            // has become visible meanwhile.
            CPoint pt = CQVTPInputSource::Get().GetCursorPos();
            ScreenToClient(&pt);
            CQVTPAutoHideButton* pButton = ButtonAtPoint(pt);
            const BOOL bPending = m_bHoverPending;
            m_bHoverPending = FALSE;
            if (pButton != NULL && bPending && pButton->GetPane() != NULL &&
                (pButton->GetPane()->GetStyle() & WS_VISIBLE) == 0)
            {
                m_pLastShown = pButton;
                pButton->ShowPane(TRUE);
            }
        }
        break;
    case WM_LBUTTONDOWN:
    {
        CQVTPAutoHideButton* pButton = ButtonAtPoint(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        if (pButton != NULL && pButton->GetPane() != NULL)
        {
            CQVTPDockingControlBar* pPane = pButton->GetPane();
            // Without SlideOnClick sliding is left to hovering, and the click only passes the
            // focus to the pane.
            if (SlideOnClick)
                pButton->ShowPane((pPane->GetStyle() & WS_VISIBLE) == 0);
            pPane->SetFocus();
        }
        break;
    }
    case WM_MOUSELEAVE:
        if (m_pHighlighted != NULL)
            m_pHighlighted->SetHighlighted(FALSE);
        m_pHighlighted = NULL;
        Invalidate(TRUE);
        m_bMouseTracked = FALSE;
        break;
    // Last message of the window. The timer needs the live handle and the base class the live
    // object, so both come before the deletion. The result is kept in a local and returned
    // directly, because no member may be read once the object is gone. This requires a strip with
    // a window to be allocated with new.
    case WM_NCDESTROY:
    {
        if (m_nHoverTimer != 0)
            KillTimer(m_nHoverTimer);
        m_nHoverTimer = 0;
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        // A strip whose window exists is freed by the window's end.
        delete this;
        return lResult;
    }
    default:
        // A registered message gets its number at run time and cannot be a case label. The test
        // against 0 keeps WM_NULL from matching if registration failed.
        if (message == QVTM_CHANGEVISUALMANAGER && message != 0)
            m_bRelayoutRequest = TRUE;
        break;
    }
    return CQVTPControlBar::WindowProc(message, wParam, lParam);
}

// ---- the auto-hide dock bar's groups ----

void CQVTPAutoHideDockBar::UnpinGroup(CQVTPAutoHideToolBar* pToolBar)
{
    // The starting strips are collected before the first one is unpinned, because unpinning
    // removes strips from the rows being walked. Each is then handled by a call with a non-null
    // strip.
    if (pToolBar == NULL)
    {
        // Every group of the dock bar, by its starting strip.
        std::vector<HWND> starts;
        for (int nRow = 0; nRow < GetRowCount(); nRow++)
        {
            CQVTPDockBarRow* pRow = GetRow(nRow);
            for (int i = 0; pRow != NULL && i < pRow->GetBarCount(); i++)
                if (pRow->GetBar(i)->IsKindOf(RUNTIME_CLASS(CQVTPAutoHideToolBar)) && pRow->GetBar(i)->m_bGroupStart)
                    starts.push_back(pRow->GetBar(i)->GetSafeHwnd());
        }
        for (HWND h : starts)
            if (CQVTPAutoHideToolBar* pStrip =
                    DYNAMIC_DOWNCAST(CQVTPAutoHideToolBar, CWnd::FromHandlePermanent(h)))
                UnpinGroup(pStrip);
        return;
    }

    // A snapshot of the group's panes: each strip goes with its last pane.
    std::vector<std::vector<HWND>> groups;
    CObList lstGroup;
    // A strip outside any row is treated as a group of its own.
    if (CQVTPDockBarRow* pRow = pToolBar->GetDockBarRow())
        pRow->CollectGroup(pToolBar, lstGroup);
    else
        lstGroup.AddTail(pToolBar);
    for (POSITION pos = lstGroup.GetHeadPosition(); pos != NULL;)
    {
        CQVTPAutoHideToolBar* pStrip = DYNAMIC_DOWNCAST(CQVTPAutoHideToolBar, lstGroup.GetNext(pos));
        if (pStrip == NULL)
            continue;
        std::vector<HWND> panes;
        for (int i = 0; i < pStrip->GetPaneCount(); i++)
            if (CQVTPDockingControlBar* pPane = pStrip->GetPane(i))
                panes.push_back(pPane->GetSafeHwnd());
        groups.push_back(panes);
    }
    CQVTPDockingControlBar* pFirst = NULL;
    for (size_t g = 0; g < groups.size(); g++)
        for (HWND hPane : groups[g])
        {
            CQVTPDockingControlBar* pPane =
                DYNAMIC_DOWNCAST(CQVTPDockingControlBar, CWnd::FromHandlePermanent(hPane));
            if (pPane == NULL || !pPane->IsAutoHideMode())
                continue;
            // Panes of the first strip come back without a target, and the first of them becomes
            // the target for the panes of the other strips. With strips holding A, B and C, A is
            // restored with NULL, then B and C with A. If the first strip yields no pane, pFirst
            // stays NULL and the others get no target either.
            if (g == 0)
            {
                if (pFirst == NULL)
                    pFirst = pPane;
                pPane->RestoreFromAutoHide(NULL);
            }
            else
                pPane->RestoreFromAutoHide(pFirst);
        }
}
