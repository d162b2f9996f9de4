// The edit box button and its edit window.
#include "QVTPToolbarEditBoxButton.h"

#include <afxframe.h>

#include "QVTPAccessibility.h"
#include "QVTPContextMenuManager.h"
#include "QVTPGlobalData.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

// The button owns a real edit window, but only while it has a parent bar with a window.
// m_strContents holds the text across the times without one, so SetParentBar saves the text there
// before it destroys the window and puts it back into the next. The runtime class declared here is
// also what OnControlNotify and SyncFromSameCommand use to pick edit boxes out of a command's
// buttons.
IMPLEMENT_SERIAL(CQVTPToolbarEditBoxButton, CQVTPToolbarButton, 1)

namespace
{
const int kDefaultEditWidth = 150;
const DWORD kDefaultEditStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
} // namespace

// ---- the edit window ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPToolbarEditCtrl, CQVTPEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CQVTPToolbarEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    // The base class handles each message first; the hot state then follows focus and pointer, and
    // SetHot repaints the frame on a change.
    CQVTPEdit::OnSetFocus(pOldWnd);
    m_owner.SetHot(TRUE);
}

void CQVTPToolbarEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CQVTPEdit::OnKillFocus(pNewWnd);
    // Hot is dropped even if the pointer is still over the edit; the next mouse move sets it
    // again.
    m_owner.SetHot(FALSE);
}

void CQVTPToolbarEditCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CQVTPEdit::OnMouseMove(nFlags, point);
    m_owner.SetHot(TRUE);
    // Windows sends one WM_MOUSELEAVE per request, so tracking is asked for once per visit and the
    // flag is cleared in OnMouseLeave. If the request fails the flag stays FALSE and the next move
    // tries again.
    if (!m_bTracking)
    {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&tme);
    }
}

LRESULT CQVTPToolbarEditCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = FALSE;
    // An edit with the focus stays hot after the pointer has gone; OnKillFocus ends that state
    // later.
    if (::GetFocus() != m_hWnd)
        m_owner.SetHot(FALSE);
    return 0;
}

// Shared with the combo's edit: the button's own menu at the point, else the edit's menu.
BOOL QVTPShowControlContextMenu(CWnd* pEdit, UINT uiMenuResID, CPoint point)
{
    // FALSE means the button has no menu of its own, and the caller shows the edit's standard one.
    // Any nonzero ID returns TRUE, even if the menu can't be loaded, so the two menus never appear
    // for one click.
    if (uiMenuResID == 0)
        return FALSE;
    // The manager loads the resource and shows its first sub-menu itself.
    if (g_pQVTPContextMenuManager != NULL)
    {
        g_pQVTPContextMenuManager->ShowPopupMenu(uiMenuResID, point.x, point.y, pEdit, TRUE);
        return TRUE;
    }
    // Without a manager the menu is loaded locally. TrackPopupMenu returns only once the menu has
    // closed, so the CMenu destructor can then free the whole menu. Commands go to the edit's
    // parent, not to the edit.
    CMenu menu;
    if (!menu.LoadMenu(uiMenuResID))
        return TRUE;
    HMENU hPopup = ::GetSubMenu(menu.GetSafeHmenu(), 0);
    if (hPopup != NULL)
        if (CWnd* pParent = pEdit->GetParent())
            ::TrackPopupMenu(hPopup, TPM_CENTERALIGN, point.x, point.y, 0, pParent->GetSafeHwnd(), NULL);
    return TRUE;
}

// Tab, Escape and the clipboard keys of a toolbar's edit; FALSE for any other message.
BOOL QVTPHandleToolbarEditKey(CEdit* pEdit, MSG* pMsg, BOOL bClipboardKeys)
{
    // Called from PreTranslateMessage, so a TRUE here keeps the key from the edit and from
    // accelerators of the windows above it, which might otherwise claim Ctrl+C or Ctrl+V.
    if (pMsg->message != WM_KEYDOWN)
        return FALSE;
    switch (pMsg->wParam)
    {
    case VK_TAB:
        if (CWnd* pParent = pEdit->GetParent())
            if (CWnd* pNext = pParent->GetNextDlgTabItem(pEdit))
                pNext->SetFocus();
        // The key is swallowed even if there is no next control to take the focus.
        return TRUE;
    case VK_ESCAPE:
        // Moving the focus to the frame makes the edit lose it, which in turn clears the hot state
        // through OnKillFocus.
        if (CFrameWnd* pFrame = pEdit->GetTopLevelFrame())
            pFrame->SetFocus();
        return TRUE;
    }
    // The high bit of GetKeyState means that Ctrl is down. Without Ctrl, a plain Delete or letter
    // falls through to normal typing.
    if (!bClipboardKeys || ::GetFocus() != pEdit->GetSafeHwnd() || (::GetKeyState(VK_CONTROL) & 0x8000) == 0)
        return FALSE;
    switch (pMsg->wParam)
    {
    case VK_DELETE: pEdit->Clear(); return TRUE;
    case 'C': pEdit->Copy(); return TRUE;
    case 'V': pEdit->Paste(); return TRUE;
    case 'X': pEdit->Cut(); return TRUE;
    case 'Z': pEdit->Undo(); return TRUE;
    }
    return FALSE;
}

void CQVTPToolbarEditCtrl::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (!QVTPShowControlContextMenu(this, m_owner.GetContextMenuID(), point))
        CQVTPEdit::OnContextMenu(pWnd, point);
}

BOOL CQVTPToolbarEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (QVTPHandleToolbarEditKey(this, pMsg, TRUE))
        return TRUE;
    return CQVTPEdit::PreTranslateMessage(pMsg);
}

// ---- the button ------------------------------------------------------------------------------

CQVTPToolbarEditBoxButton::CQVTPToolbarEditBoxButton()
    : m_dwStyle(kDefaultEditStyle), m_pWndEdit(NULL), m_bChangingText(FALSE), m_iWidth(kDefaultEditWidth),
      m_bHorzShown(TRUE), m_bHot(FALSE), m_uiMenuResID(0), m_bCalculator(FALSE), m_clrPrompt((COLORREF)-1)
{
}

// A width of 0 selects the default of 150 pixels. WS_CHILD and WS_VISIBLE are forced in because
// the window is created as a child of the bar and EditVisible looks at the visible bit; other
// styles, such as ES_AUTOHSCROLL, are up to the caller.
CQVTPToolbarEditBoxButton::CQVTPToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CQVTPToolbarButton(uiID, iImage), m_dwStyle(dwStyle | WS_CHILD | WS_VISIBLE), m_pWndEdit(NULL),
      m_bChangingText(FALSE), m_iWidth(iWidth == 0 ? kDefaultEditWidth : iWidth), m_bHorzShown(TRUE), m_bHot(FALSE),
      m_uiMenuResID(0), m_bCalculator(FALSE), m_clrPrompt((COLORREF)-1)
{
}

// The edit holds a reference to this button and calls SetHot through it, so it must not outlive
// the button.
CQVTPToolbarEditBoxButton::~CQVTPToolbarEditBoxButton()
{
    if (m_pWndEdit != NULL)
    {
        m_pWndEdit->DestroyWindow();
        delete m_pWndEdit;
    }
}

// Reads the edit's own style bit rather than asking whether it can be seen on screen, so the
// answer stays TRUE while only the parent bar is hidden. GetSafeHwnd accepts a null pointer, which
// covers a button without a window.
BOOL CQVTPToolbarEditBoxButton::EditVisible() const
{
    return m_pWndEdit->GetSafeHwnd() != NULL && (m_pWndEdit->GetStyle() & WS_VISIBLE) != 0;
}

// In customize mode the command's disabled state is ignored, and only a button that can't be
// edited counts as disabled.
BOOL CQVTPToolbarEditBoxButton::IsDisabledNow() const
{
    return CQVTPToolBar::IsCustomizeMode() ? !IsEditable() : (m_nStyle & StyleDisabled) != 0;
}

// SetWindowText sends EN_UPDATE before it returns, so the flag is still set when OnControlNotify
// sees that message and lets it answer FALSE. Callers must make sure that the window exists.
void CQVTPToolbarEditBoxButton::SetWindowTextQuietly(const CString& strText)
{
    m_bChangingText = TRUE;
    m_pWndEdit->SetWindowText(strText);
    m_bChangingText = FALSE;
}

// The prompt is kept in the members as well, because CreateEditWindow applies it to each window
// made later. A null pointer clears it.
void CQVTPToolbarEditBoxButton::SetPrompt(LPCTSTR lpszPrompt, COLORREF clr)
{
    m_strPrompt = lpszPrompt != NULL ? lpszPrompt : _T("");
    m_clrPrompt = clr;
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->SetPrompt(m_strPrompt, m_clrPrompt);
}

void CQVTPToolbarEditBoxButton::SetHot(BOOL bHot)
{
    // Mouse moves call this constantly; leaving when nothing changed avoids a repaint for each of
    // them.
    if (m_bHot == bHot)
        return;
    m_bHot = bHot;
    if (m_pWndParent->GetSafeHwnd() != NULL)
    {
        CRect rect = m_rect;
        m_pWndParent->InvalidateRect(rect, TRUE);
        m_pWndParent->UpdateWindow();
    }
}

CQVTPToolbarEditCtrl* CQVTPToolbarEditBoxButton::CreateEditWindow(CWnd* pWndParent, const CRect& rect)
{
    CQVTPToolbarEditCtrl* pEdit = new CQVTPToolbarEditCtrl(*this);
    // The command ID doubles as the control ID, so the edit's notifications reach the parent under
    // the button's own command. On success the caller owns the returned object; on failure it is
    // deleted here.
    if (!pEdit->Create(m_dwStyle, rect, pWndParent, m_nID))
    {
        delete pEdit;
        return NULL;
    }
    pEdit->m_bVisualManagerStyle = TRUE;
    if (m_bCalculator)
        pEdit->EnableCalculatorButton();
    if (!m_strPrompt.IsEmpty())
        pEdit->SetPrompt(m_strPrompt, m_clrPrompt);
    return pEdit;
}

void CQVTPToolbarEditBoxButton::SetEditText(const CString& strText)
{
    // This test also ends the updates that OnControlNotify passes between buttons of one command:
    // a button that already has the text sends nothing on.
    if (m_strContents == strText)
        return;
    m_strContents = strText;
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        SetWindowTextQuietly(m_strContents);
}

void CQVTPToolbarEditBoxButton::GetEditFrameRect(CRect& rectFrame) const
{
    // The result is in the parent's client coordinates and lies one pixel outside the edit on each
    // side, where DrawButton paints the border. It is empty when either window is missing.
    rectFrame.SetRectEmpty();
    if (m_pWndEdit->GetSafeHwnd() == NULL || m_pWndParent->GetSafeHwnd() == NULL)
        return;
    m_pWndEdit->GetWindowRect(rectFrame);
    m_pWndParent->ScreenToClient(rectFrame);
    rectFrame.InflateRect(1, 1);
}

void CQVTPToolbarEditBoxButton::CopyFrom(const CQVTPToolbarButton& s)
{
    CQVTPToolbarButton::CopyFrom(s);
    // The cast is unchecked, so the source must be an edit box button. Settings and text are
    // copied, but the edit window and the hot state stay with their own button.
    const CQVTPToolbarEditBoxButton& src = static_cast<const CQVTPToolbarEditBoxButton&>(s);
    m_dwStyle = src.m_dwStyle;
    m_iWidth = src.m_iWidth;
    m_strContents = src.m_strContents;
    m_uiMenuResID = src.m_uiMenuResID;
    m_bCalculator = src.m_bCalculator;
    m_strPrompt = src.m_strPrompt;
    m_clrPrompt = src.m_clrPrompt;
}

void CQVTPToolbarEditBoxButton::Serialize(CArchive& ar)
{
    CQVTPToolbarButton::Serialize(ar);
    if (ar.IsStoring())
    {
        // The window holds what the user typed last, so its text is fetched before writing.
        if (m_pWndEdit->GetSafeHwnd() != NULL)
            m_pWndEdit->GetWindowText(m_strContents);
        else
            m_strContents.Empty();
        // The loading half below reads these fields in exactly this order, starting with the width
        // through ReadControlWidth; a change on one side needs the same change on the other.
        ar << m_iWidth << (DWORD)m_dwStyle << m_strContents << (DWORD)m_uiMenuResID << m_bCalculator << m_strPrompt
           << (DWORD)m_clrPrompt;
        return;
    }
    DWORD dwStyle = 0;
    m_iWidth = ReadControlWidth(ar);
    ar >> dwStyle >> m_strContents;
    m_dwStyle = dwStyle;
    // Keeps the rectangle in step with the loaded width until the bar lays its buttons out again.
    m_rect.right = m_rect.left + m_iWidth;
    // Every field this build writes is read back, whatever the loaded state's version:
    // drag data and menu-hash files are read at any version and would lose their alignment.
    DWORD dwMenu = 0, dwPrompt = 0;
    ar >> dwMenu >> m_bCalculator >> m_strPrompt >> dwPrompt;
    m_uiMenuResID = dwMenu;
    m_clrPrompt = dwPrompt;
}

void CQVTPToolbarEditBoxButton::SetParentBar(CWnd* pWndParent)
{
    CQVTPToolbarButton::SetParentBar(pWndParent);
    if (m_pWndEdit != NULL)
    {
        // Setting the same parent again keeps the live window, and with it the focus, selection
        // and undo state.
        if (pWndParent != NULL && m_pWndEdit->GetSafeHwnd() != NULL && m_pWndEdit->GetParent() == pWndParent)
            return;
        if (m_pWndEdit->GetSafeHwnd() != NULL)
        {
            // The text must be taken before the window goes, as it is put into the new one at the
            // end of this method.
            m_pWndEdit->GetWindowText(m_strContents);
            m_pWndEdit->DestroyWindow();
        }
        delete m_pWndEdit;
        m_pWndEdit = NULL;
    }
    // Detached from a bar, or given one without a window, the button simply stays without an edit.
    if (pWndParent->GetSafeHwnd() == NULL)
        return;
    // A provisional rectangle, enough to create the window; RepositionControl then works out the
    // real place.
    CRect rect = m_rect;
    rect.DeflateRect(3, 1);
    rect.bottom = rect.top + qvtpGlobalData.TextHeight;
    m_pWndEdit = CreateEditWindow(pWndParent, rect);
    if (m_pWndEdit == NULL)
        return;
    RepositionControl();
    m_pWndEdit->SetFont(&qvtpGlobalData.FontRegular);
    // Text that the new window already has wins over the stored contents. An empty window gets the
    // stored contents, set quietly so that it doesn't count as typing.
    CString strText;
    m_pWndEdit->GetWindowText(strText);
    if (!strText.IsEmpty())
        m_strContents = strText;
    else
        SetWindowTextQuietly(m_strContents);
}

void CQVTPToolbarEditBoxButton::RepositionControl()
{
    if (!EditVisible())
        return;
    // The edit is centred in the height left over by the label. With a button 40 high, a label of
    // 13 and a text height of 15, the edit outside flat mode is 19 high and starts (40 - 13 - 19)
    // / 2 = 4 below the top; in flat mode it is 15 high and starts at 6. Too little room gives 0,
    // never a place above the button.
    const int cyEdit = qvtpGlobalData.TextHeight + (IsFlatMode() ? 0 : 4);
    const int y = m_rect.top + std::max(0, (int)(m_rect.Height() - m_sizeText.cy - cyEdit) / 2);
    m_pWndEdit->SetWindowPos(NULL, m_rect.left + 3, y, m_rect.Width() - 6, cyEdit,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    // A start of -1 removes the selection, so a resized edit doesn't come up with marked text.
    m_pWndEdit->SetSel(-1, 0);
    m_pWndEdit->SendMessage(EM_SCROLLCARET);
}

void CQVTPToolbarEditBoxButton::SetControlWidth(int nWidth)
{
    // The rectangle is changed first because RepositionControl takes the edit's width from it.
    m_rect.right = m_rect.left + nWidth;
    m_iWidth = nWidth;
    RepositionControl();
}

// Layout also decides whether the edit window shows. An invisible button takes no room, and one on
// a vertical bar is sized as a plain button with its edit hidden, which makes DrawButton fall back
// to the base class too. Only a horizontal layout uses m_iWidth.
SIZE CQVTPToolbarEditBoxButton::CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz)
{
    const BOOL bHasWindow = m_pWndEdit->GetSafeHwnd() != NULL;
    if (!IsVisible())
    {
        if (bHasWindow)
            m_pWndEdit->ShowWindow(SW_HIDE);
        OnEditShown(FALSE);
        return CSize(0, 0);
    }
    m_bHorzShown = bHorz;
    if (!bHorz)
    {
        if (bHasWindow)
            m_pWndEdit->ShowWindow(SW_HIDE);
        OnEditShown(FALSE);
        m_sizeText = CSize(0, 0);
        return CQVTPToolbarButton::CalcButtonSize(pDC, sizeDefault, bHorz);
    }
    if (bHasWindow && !m_bIsHidden)
    {
        m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
        OnEditShown(TRUE);
    }
    // Cleared first, so that an earlier label's height isn't used in RepositionControl when there
    // is no label now.
    m_sizeText = CSize(0, 0);
    if (m_bTextBelow && !m_strText.IsEmpty())
    {
        CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
        // DT_CALCRECT only measures, wrapping the label at the control's width. With a width of
        // 150, a default height of 22 and one label line of 13, the button becomes 150 by 35.
        pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_sizeText = rectText.Size();
    }
    return CSize(m_iWidth, sizeDefault.cy + m_sizeText.cy);
}

BOOL CQVTPToolbarEditBoxButton::OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/)
{
    return EditVisible();
}

void CQVTPToolbarEditBoxButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz,
                                           BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                           BOOL bGrayDisabledButtons)
{
    if (!EditVisible())
    {
        CQVTPToolbarButton::DrawButton(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                       bGrayDisabledButtons);
        return;
    }
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    CRect rectFrame;
    GetEditFrameRect(rectFrame);
    // In flat mode the frame is highlighted only while the button is hot; otherwise it always is.
    pTheme->OnDrawEditBorder(pDC, rectFrame, IsDisabledNow(), !IsFlatMode() || m_bHot, this);
    if (m_bTextBelow && bHorz && !m_strText.IsEmpty())
    {
        // The highlight takes precedence over pressed or checked.
        const int state = bHighlight ? StateHighlighted
                                     : (m_nStyle & (StylePressed | StyleChecked)) ? StatePressed : StateNormal;
        const COLORREF clrOld = pDC->SetTextColor(pTheme->GetToolbarButtonTextColor(this, state));
        CRect rectText = rect;
        // Centres the label between the frame and the button's lower edge. With a bottom of 40, a
        // label of 13 and a frame ending at 24, the top is (40 - 13 + 24) / 2 = 25.
        rectText.top = (rect.bottom - m_sizeText.cy + rectFrame.bottom) / 2;
        pDC->DrawText(m_strText, rectText, DT_CENTER | DT_WORDBREAK);
        pDC->SetTextColor(clrOld);
    }
}

const CRect CQVTPToolbarEditBoxButton::GetInvalidateRect() const
{
    // The label is drawn only on a horizontal bar, so in the other cases the button's own
    // rectangle is enough.
    if (!m_bTextBelow || !m_bHorzShown || m_strText.IsEmpty())
        return m_rect;
    CRect rect;
    rect.left = (m_rect.left + m_rect.right - m_sizeText.cx) / 2;
    rect.right = (m_rect.left + m_rect.right + m_sizeText.cx) / 2;
    rect.top = m_rect.top;
    // The label lies inside the button; one more text height covers any rounding.
    rect.bottom = m_rect.bottom + m_sizeText.cy;
    return rect;
}

BOOL CQVTPToolbarEditBoxButton::OnControlNotify(UINT uiCode)
{
    if (uiCode != EN_UPDATE || m_pWndEdit->GetSafeHwnd() == NULL)
        return FALSE;
    // Every edit box with this command gets the new text. Each SetEditText may raise a further
    // EN_UPDATE, but the comparison there stops the chain once all texts agree.
    m_pWndEdit->GetWindowText(m_strContents);
    CObList buttons;
    CQVTPToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarEditBoxButton* pOther = DYNAMIC_DOWNCAST(CQVTPToolbarEditBoxButton, buttons.GetNext(pos));
        if (pOther != NULL && pOther != this)
            pOther->SetEditText(m_strContents);
    }
    // TRUE marks a change by the user; text set by SetWindowTextQuietly yields FALSE.
    return !m_bChangingText;
}

void CQVTPToolbarEditBoxButton::SyncFromSameCommand()
{
    CObList buttons;
    CQVTPToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pOther = static_cast<CQVTPToolbarButton*>(buttons.GetNext(pos));
        // The first other edit box found supplies the settings, and the search ends there. Without
        // one, this button stays as it is.
        if (pOther != this && pOther->IsKindOf(RUNTIME_CLASS(CQVTPToolbarEditBoxButton)))
        {
            CopyFrom(*pOther);
            return;
        }
    }
}

HBRUSH CQVTPToolbarEditBoxButton::OnControlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    COLORREF clrText = 0, clrBk = 0;
    HBRUSH hbr = CQVTPVisualManager::GetInstance()->GetToolbarEditColors(this, clrText, clrBk);
    // The two colours affect the text and the cells behind it; the returned brush fills the rest
    // of the edit, so all three must come from the same call.
    pDC->SetTextColor(clrText);
    pDC->SetBkColor(clrBk);
    return hbr;
}

void CQVTPToolbarEditBoxButton::OnGlobalFontChanged()
{
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->SetFont(&qvtpGlobalData.FontRegular, TRUE);
}

int CQVTPToolbarEditBoxButton::DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const int nUsed = CQVTPToolbarButton::DrawInCustomizeList(pDC, rect, bSelected);
    CRect rectEdit = rect;
    // A mock edit box fills the space right of the name. In a row 200 wide with 90 used, it gets
    // 200 - 90 - 10 = 100 before the inset; a long name still leaves it 8.
    rectEdit.left = rectEdit.right - std::max(8, (int)rect.Width() - nUsed - 10);
    rectEdit.DeflateRect(2, 2);
    pDC->FillRect(rectEdit, &qvtpGlobalData.BrushWindow);
    pDC->Draw3dRect(rectEdit, qvtpGlobalData.ColorBarShadow, qvtpGlobalData.ColorBarShadow);
    return rect.Width();
}

void CQVTPToolbarEditBoxButton::ShowControl(BOOL bShow)
{
    if (m_pWndEdit->GetSafeHwnd() == NULL)
        return;
    if (bShow)
    {
        // Shown before it is placed, since RepositionControl does nothing for a hidden edit.
        m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
        RepositionControl();
    }
    else
        m_pWndEdit->ShowWindow(SW_HIDE);
    OnEditShown(bShow);
}

void CQVTPToolbarEditBoxButton::SetStyle(UINT nStyle)
{
    // The base class goes first, because IsDisabledNow judges by the button's style.
    CQVTPToolbarButton::SetStyle(nStyle);
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->EnableWindow(!IsDisabledNow());
}

BOOL CQVTPToolbarEditBoxButton::SetupControlTooltip(CWnd* /*pWndBar*/, int /*iButton*/, CWnd* pToolTip,
                                                    const CString& str)
{
    if (m_pWndEdit->GetSafeHwnd() == NULL || pToolTip->GetSafeHwnd() == NULL)
        return FALSE;
    CString strTip;
    if (!GetCustomTooltipText(strTip))
        strTip = str;
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    // TTF_IDISHWND makes uId a window handle, so the tip belongs to the edit itself, which covers
    // the bar and receives the mouse there. TTF_SUBCLASS lets the tooltip watch that window's
    // mouse messages without the bar relaying them.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = m_pWndEdit->GetParent()->GetSafeHwnd();
    ti.uId = (UINT_PTR)m_pWndEdit->GetSafeHwnd();
    ti.lpszText = const_cast<LPTSTR>((LPCTSTR)strTip);
    pToolTip->SendMessage(TTM_ADDTOOL, 0, (LPARAM)&ti);
    return TRUE;
}

BOOL CQVTPToolbarEditBoxButton::FillAccData(CWnd* pParent, CQVTPAccessibilityData& data)
{
    // The base class fills in the general data first; role, state and default action are then
    // replaced to present an edit field rather than a push button.
    CQVTPToolbarButton::FillAccData(pParent, data);
    data.m_nRole = ROLE_SYSTEM_TEXT;
    data.m_nState = STATE_SYSTEM_FOCUSABLE;
    if (m_pWndEdit->GetSafeHwnd() != NULL && ::GetFocus() == m_pWndEdit->GetSafeHwnd())
        data.m_nState |= STATE_SYSTEM_FOCUSED;
    data.m_strDefaultAction = _T("Edit");
    data.m_strValue = m_strText;
    return TRUE;
}
