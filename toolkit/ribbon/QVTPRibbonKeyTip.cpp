// Key tips: the boxes with an element's keys, where they go, and how the bar builds,
// filters and matches them.
#include "QVTPRibbonBar.h"

#include <afxcmn.h>

#include <algorithm>

#include "QVTPGlobalData.h"
#include "QVTPKeyboardManager.h"
#include "QVTPMemDC.h"
#include "QVTPPopupMenu.h"
#include "QVTPVisualManager.h"

namespace
{
// Lets the user work the ribbon by typing letters shown in small boxes beside the elements.
// ShowKeyTips clears the previous boxes, lets the chosen level add its own to m_arKeyTips and has
// UpdateKeyTips show them; each box asks its element for keys, place and drawing. ProcessKeyTipKey
// compares typed keys with that array and either narrows the boxes to one first letter, held in
// m_chPendingKey, or activates the matching element. The bar owns the boxes in the array, and
// DestroyKeyTips frees them, so an element's activation can invalidate any box pointer still held.
CString g_strKeyTipClass; // registered once

const CString& KeyTipClass()
{
    // Registering at first use means MFC is already running, which a static initialiser could not
    // count on. CS_SAVEBITS lets Windows restore what lay behind a small, short-lived box without
    // repainting it.
    if (g_strKeyTipClass.IsEmpty())
        g_strKeyTipClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(NULL, IDC_ARROW),
                                               ::GetSysColorBrush(COLOR_BTNFACE));
    return g_strKeyTipClass;
}

CRect WorkAreaAt(CPoint pt)
{
    // Takes the monitor nearest to the point, so a point outside every screen still gets an area.
    // If the monitor query fails, the primary screen's work area is used.
    CRect rectWork;
    if (HMONITOR hMonitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST))
    {
        MONITORINFO mi = {};
        // GetMonitorInfo fails unless the structure's size is filled in beforehand.
        mi.cbSize = sizeof(mi);
        if (::GetMonitorInfo(hMonitor, &mi))
            return mi.rcWork;
    }
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    return rectWork;
}
} // namespace

// ---- the element's key tips -----------------------------------------------------------------

void CQVTPBaseRibbonElement::UpdateAutoKeys()
{
    // Derives a key from the text for elements in a menu bar that are not menu copies. Keys of two
    // or more characters are left alone, while a single one is replaced when the text has a
    // mnemonic.
    if (m_bIsMenuCopy || m_pParentMenuBar == NULL || m_strKeys.GetLength() >= 2)
        return;
    const int nAmp = m_strText.Find(_T('&'));
    // The first ampersand alone decides: "Save &As" gives "A", while "A && B" and a trailing
    // ampersand give nothing.
    if (nAmp < 0 || nAmp + 1 >= m_strText.GetLength() || m_strText[nAmp + 1] == _T('&'))
        return;
    m_strKeys = CString(m_strText[nAmp + 1]);
}

CSize CQVTPBaseRibbonElement::GetKeyTipSize(CDC* pDC)
{
    // The keys must be up to date before they are measured, as a mnemonic may supply them here. A
    // zero size tells the callers that there is no box to place.
    UpdateAutoKeys();
    if (pDC == NULL || m_strKeys.IsEmpty())
        return CSize(0, 0);
    const CSize sizeO = pDC->GetTextExtent(CString(_T("O")));
    const CSize sizeKeys = pDC->GetTextExtent(m_strKeys);
    // The letter O sets a minimum, so narrow keys do not make a sliver: if "I" is 3 wide and "O"
    // is 9, the box is 9 + 10 = 19 wide.
    return CSize(std::max<int>(sizeO.cx, sizeKeys.cx) + 10, std::max<int>(sizeO.cy, sizeKeys.cy) + 2);
}

void CQVTPBaseRibbonElement::DrawKeyTipText(CDC* pDC, CRect rect, BOOL bIsMenu)
{
    if (pDC == NULL || m_strKeys.IsEmpty())
        return;
    CQVTPVisualManager::GetInstance()->OnDrawRibbonKeyTip(pDC, this, rect, bIsMenu ? m_strMenuKeys : m_strKeys);
}

void CQVTPBaseRibbonElement::AddKeyTips(CArray<CQVTPRibbonKeyTip*, CQVTPRibbonKeyTip*>& arKeyTips)
{
    // The new objects pass to the array's owner, and no window exists until Show. An element
    // without keys gets an object as well; its empty rectangle keeps it from appearing.
    arKeyTips.Add(new CQVTPRibbonKeyTip(this, FALSE));
    if (!m_strMenuKeys.IsEmpty() && HasMenu())
        arKeyTips.Add(new CQVTPRibbonKeyTip(this, TRUE));
}

CRect CQVTPRibbonButton::GetKeyTipRect(CDC* pDC, BOOL bIsMenu)
{
    // Starts from a default place and lets the element's kind override it. The branches go from
    // special to general and the first that fits wins, so their order matters. The result is in
    // the host window's client coordinates, which Show turns into screen coordinates.
    const CSize size = GetKeyTipSize(pDC);
    if (size == CSize(0, 0) || m_rect.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    const CPoint ptCenter = m_rect.CenterPoint();
    // A menu key's box is centred on the right edge, the normal one starts 10 pixels in from the
    // left; both straddle the bottom edge.
    int x = bIsMenu ? m_rect.right - size.cx / 2 : m_rect.left + 10;
    int y = m_rect.bottom - size.cy / 2;

    const BOOL bCopyRow = m_bIsMenuCopy && m_bIsRowLayout;
    CQVTPRibbonPanel* pPanel = GetParentPanel();
    const CRect rectPanel = pPanel != NULL ? pPanel->GetRect() : CRect(0, 0, 0, 0);
    // In a panel the boxes line up under the element area, above the panel's caption.
    if (pPanel != NULL && !IsInMenuStylePanel() && !bCopyRow && !IsCollapsedPanelButton() && !rectPanel.IsRectEmpty())
        y = rectPanel.bottom - pPanel->GetCaptionRect().Height() - size.cy / 2;

    if (IsDefaultItemMode())
    {
        // With sub-items the box ends at the left margin, just above the row's top; without them
        // its bottom edge touches the row's vertical centre.
        if (HasSubItems())
        {
            y = m_rect.top - 1;
            x = m_rect.left + m_szMargin.cx - size.cx;
        }
        else
        {
            y = ptCenter.y - size.cy;
            x = m_rect.left + m_szMargin.cx + size.cx / 2;
        }
    }
    else if (IsCollapsedPanelButton() && !m_bIsMenuCopy && !m_bIsRowLayout)
    {
        // The box hangs directly below the collapsed panel's button, centred on it.
        y = m_rect.bottom;
        x = ptCenter.x - size.cx / 2;
    }
    else if (IsApplicationButton())
    {
        x = ptCenter.x - size.cx / 2;
        y = ptCenter.y - size.cy / 2;
    }
    else if (m_bIsLargeImage || m_bIsRowLayout)
    {
        if (m_bTextBesideImage)
        {
            // The right edge of the box ends up 4 pixels beyond the image's width, which leaves
            // most of the text beside it readable.
            if (!bIsMenu)
                x = m_rect.left + GetImageSize(FALSE).cx - size.cx + 4;
            y = m_rect.bottom - size.cy - 4;
        }
        else if (!bIsMenu)
            x = ptCenter.x - size.cx / 2;
    }
    else if (IsInMenuStylePanel())
        y = ptCenter.y;
    else
    {
        if (m_pOriginal != NULL || HasCopyMark())
        {
            x = ptCenter.x - size.cx / 2;
            y = ptCenter.y;
        }
        // Elements that start in the panel's upper half leave the common line, or stacked rows
        // would share one box position. In a panel from 0 to 90 with a box 14 high, a button from
        // 4 to 26 gets y = 4 - 7 = -3, and one from 30 to 60, which crosses the middle at 45, gets
        // 45 - 7 = 38.
        if (!rectPanel.IsRectEmpty() && m_rect.top < rectPanel.CenterPoint().y)
            y = m_rect.bottom > rectPanel.CenterPoint().y ? ptCenter.y - size.cy / 2 : m_rect.top - size.cy / 2;
    }
    if (m_bIsBarItem)
        y += 2;
    return CRect(x, y, x + size.cx, y + size.cy);
}

// ---- the key-tip window --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQVTPRibbonKeyTip, CWnd)

CQVTPRibbonKeyTip::CQVTPRibbonKeyTip(CQVTPBaseRibbonElement* pElement, BOOL bIsMenu)
    : m_pElement(pElement), m_bIsMenu(bIsMenu)
{
}

CQVTPRibbonKeyTip::~CQVTPRibbonKeyTip()
{
    // The window has to go while this class's WindowProc is still in force; by the time of the
    // CWnd destructor, WM_DESTROY would no longer reach the shadow update there.
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

CString CQVTPRibbonKeyTip::GetKeys() const
{
    if (m_pElement == NULL)
        return CString();
    // Upper case matches what TranslateKeyTipKey returns for a typed key. A missing element gives
    // an empty string, which ProcessKeyTipKey skips.
    CString str = m_bIsMenu ? m_pElement->GetMenuKeys() : m_pElement->GetKeys();
    str.MakeUpper();
    return str;
}

CString CQVTPRibbonKeyTip::GetQuickAccessKeys(int nIndex)
{
    // Indexes 0 to 8 give "1" to "9", 9 to 17 count down from "09" to "01", and 18 to 43 give "0a"
    // to "0z"; others give an empty string. No single key is "0", so the first character already
    // tells one-key and two-key tips apart.
    CString str;
    if (nIndex >= 0 && nIndex < 9)
        str.Format(_T("%d"), nIndex + 1);
    else if (nIndex >= 9 && nIndex < 18)
        str.Format(_T("0%d"), 18 - nIndex);
    else if (nIndex >= 18 && nIndex < 44)
        str.Format(_T("0%c"), (TCHAR)(_T('a') + nIndex - 18));
    return str;
}

CRect CQVTPRibbonKeyTip::ClampToWorkArea(CRect rect, const CRect& rectWork)
{
    // Moves the box without resizing it, correcting one edge per axis: a right edge at 1930 in an
    // area ending at 1920 shifts the box 10 pixels left.
    if (rect.right > rectWork.right)
        rect.OffsetRect(rectWork.right - rect.right, 0);
    else if (rect.left < rectWork.left)
        rect.OffsetRect(rectWork.left - rect.left, 0);
    if (rect.bottom > rectWork.bottom)
        rect.OffsetRect(0, rectWork.bottom - rect.bottom);
    else if (rect.top < rectWork.top)
        rect.OffsetRect(0, rectWork.top - rect.top);
    return rect;
}

BOOL CQVTPRibbonKeyTip::Show(BOOL bRepos)
{
    if (m_pElement == NULL)
        return FALSE;
    CWnd* pHost = m_pElement->GetHostWnd();
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL)
        return FALSE;
    // Without bRepos an existing window reappears where it was, with no new measuring; callers
    // pass TRUE when the layout may have moved.
    if (GetSafeHwnd() != NULL && !bRepos)
    {
        ShowWindow(SW_SHOWNOACTIVATE);
        return TRUE;
    }

    CRect rect;
    {
        CClientDC dc(pHost);
        // The measuring font must be the one OnPaint selects, or the keys would not fit the box.
        CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
        rect = m_pElement->GetKeyTipRect(&dc, m_bIsMenu);
        dc.SelectObject(pOldFont);
    }
    // An empty rectangle means no keys or an element that is not laid out; a box left from before
    // is hidden.
    if (rect.IsRectEmpty())
    {
        Hide();
        return FALSE;
    }
    pHost->ClientToScreen(rect);
    // The monitor is picked by the unclamped corner, so the box stays on the screen where the
    // element is. The result is kept because the shadow updates need the place of the box.
    rect = ClampToWorkArea(rect, WorkAreaAt(rect.TopLeft()));
    m_rectScreen = rect;

    if (m_pElement->IsScrolledOutOfView())
    {
        Hide();
        return FALSE;
    }
    if (GetSafeHwnd() != NULL)
        SetWindowPos(NULL, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
    {
        // The box is topmost but kept out of the taskbar, and every call that shows it avoids
        // activation, so the focus stays where the keys are handled.
        DWORD dwExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
        // A disabled element's box shows through, where the theme draws its own boxes.
        const BOOL bLayered = m_pElement->IsDisabled() && CQVTPVisualManager::GetInstance()->IsRibbonKeyTipsThemed();
        if (bLayered)
            dwExStyle |= WS_EX_LAYERED;
        if (!CreateEx(dwExStyle, KeyTipClass(), _T(""), WS_POPUP, rect, pHost->GetTopLevelParent(), 0))
            return FALSE;
        // A layered window stays invisible until its attributes are set; 128 of 255 makes it about
        // half transparent.
        if (bLayered)
            ::SetLayeredWindowAttributes(GetSafeHwnd(), 0, 128, LWA_ALPHA);
    }
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

void CQVTPRibbonKeyTip::Hide()
{
    // Leaving early for a hidden box spares the menus a needless shadow repaint.
    if (GetSafeHwnd() == NULL || !IsWindowVisible())
        return;
    ShowWindow(SW_HIDE);
    // Popup menus under the box repaint their shadows.
    CQVTPPopupMenu::UpdateAllShadows(m_rectScreen);
}

void CQVTPRibbonKeyTip::OnPaint()
{
    CPaintDC dcPaint(this);
    // memDC is destroyed before dcPaint, in reverse order of declaration, so the paint DC outlives
    // the buffer based on it.
    CQVTPMemDC memDC(dcPaint, this);
    CDC* pDC = &memDC.GetDC();
    CRect rectClient;
    GetClientRect(rectClient);
    CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontRegular);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    if (m_pElement != NULL)
        m_pElement->DrawKeyTipText(pDC, rectClient, m_bIsMenu);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

LRESULT CQVTPRibbonKeyTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Background erasing is reported as done because OnPaint covers the box, which avoids flicker.
    // A click must not activate the box, or the frame would lose activation.
    switch (message)
    {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_DESTROY:
        CQVTPPopupMenu::UpdateAllShadows(m_rectScreen);
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- the bar's key-tip operations -----------------------------------------------------------------

UINT CQVTPRibbonBar::TranslateKeyTipKey(UINT nKey) const
{
    return CQVTPKeyboardManager::TranslateCharToUpper(nKey);
}

void CQVTPRibbonBar::ShowKeyTips(CObject* pOwner, BOOL bSetFocus)
{
    // Builds the boxes for one level: a null owner means the top level, otherwise the owner is a
    // tab, category, panel or element. When a guard here fails, the boxes and state already
    // present stay as they are.
    if (!m_bKeyTipsEnabled || (m_dwHideFlags & HideBySize) != 0 || GetSafeHwnd() == NULL)
        return;
    if (bSetFocus)
        SetFocus();
    // The boxes of the previous level go first, and the pending key with them; a half-typed
    // two-key tip must not filter the new level.
    DestroyKeyTips();
    m_chPendingKey = 0;
    m_pKeyTipParent = NULL;
    // A tab stands for its category.
    if (CQVTPRibbonTab* pTab = DYNAMIC_DOWNCAST(CQVTPRibbonTab, pOwner))
        if (pTab->GetParentCategory() != NULL)
            pOwner = pTab->GetParentCategory();
    m_pKeyTipOwner = pOwner;
    // The owner has been recorded by now, but no boxes are built while the focus lies outside the
    // frame.
    if (!IsFocusInFrame())
        return;

    if (pOwner == NULL)
    {
        // With the application menu open the top level shows no boxes; the old ones are already
        // gone.
        if (m_pMainButton != NULL && m_pMainButton->IsDroppedDown())
            return;
        BuildTopLevelKeyTips();
    }
    else
    {
        if (CQVTPRibbonCategory* pCategory = DYNAMIC_DOWNCAST(CQVTPRibbonCategory, pOwner))
            pCategory->AddKeyTips(m_arKeyTips);
        else if (CQVTPRibbonPanel* pPanel = DYNAMIC_DOWNCAST(CQVTPRibbonPanel, pOwner))
        {
            for (int i = 0; i < pPanel->GetElementCount(); ++i)
                pPanel->GetElement(i)->AddKeyTips(m_arKeyTips);
            if (pPanel->HasLaunchButton())
                pPanel->GetLaunchButton().AddKeyTips(m_arKeyTips);
            // Escape goes back to the key tips of the category that showed the panel.
            if (!pPanel->m_bMenuMode)
                m_pKeyTipParent = pPanel->GetParentCategory();
        }
        else if (CQVTPBaseRibbonElement* pElement = DYNAMIC_DOWNCAST(CQVTPBaseRibbonElement, pOwner))
            pElement->AddKeyTips(m_arKeyTips);
        m_nKeyTipLevel = 1;
    }
    UpdateKeyTips(FALSE);
    RedrawWindow();
}

void CQVTPRibbonBar::BuildTopLevelKeyTips()
{
    // The order of adding matters: ProcessKeyTipKey takes the first fit in the array, so with
    // equal keys the application button wins over the tabs, and those over the quick access items.
    DestroyKeyTips();
    m_chPendingKey = 0;
    m_pKeyTipParent = m_pKeyTipOwner = NULL;
    if (m_pMainButton != NULL)
        m_arKeyTips.Add(new CQVTPRibbonKeyTip(m_pMainButton, FALSE));
    m_nKeyTipLevel = 0;
    for (int i = 0; i < m_arCategories.GetSize(); ++i)
    {
        CQVTPRibbonCategory* pCategory = m_arCategories[i];
        if (pCategory->IsVisible() && !pCategory->IsHiddenByCustomization())
            m_arKeyTips.Add(new CQVTPRibbonKeyTip(&pCategory->GetTab(), FALSE));
    }
    m_QAToolbar.AddKeyTips(m_arKeyTips);
    m_CaptionButtons.AddKeyTips(m_arKeyTips);
    // Gives keyboard navigation a starting point: the active tab, or the application button when
    // the ribbon is minimised or has no active category.
    if (m_pActiveCategory != NULL && !IsMinimized())
        m_pActiveCategory->GetTab().m_bIsFocused = TRUE;
    else if (m_pMainButton != NULL)
        m_pMainButton->m_bIsFocused = TRUE;
    for (int i = 0; i < m_arTabElements.GetSize(); ++i)
        if (!m_arTabElements[i]->GetRect().IsRectEmpty())
            m_arKeyTips.Add(new CQVTPRibbonKeyTip(m_arTabElements[i], FALSE));
}

void CQVTPRibbonBar::UpdateKeyTips(BOOL bRepos)
{
    for (int i = 0; i < m_arKeyTips.GetSize(); ++i)
    {
        CQVTPRibbonKeyTip* pKeyTip = m_arKeyTips[i];
        // Without a pending key each box may show. With 'F' pending, "FA" and "FB" stay while "F"
        // and "H" disappear, as neither can be completed by a second key.
        if (m_chPendingKey == 0)
        {
            pKeyTip->Show(bRepos);
            continue;
        }
        const CString strKeys = pKeyTip->GetKeys();
        if (strKeys.GetLength() >= 2 && strKeys[0] == m_chPendingKey)
            pKeyTip->Show(bRepos);
        else
            pKeyTip->Hide();
    }
    if (m_pCompanion != NULL && m_pCompanion->GetSafeHwnd() != NULL && m_pCompanion->IsWindowVisible())
        m_pCompanion->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CQVTPRibbonBar::ProcessKeyTipKey(UINT nKey)
{
    // TRUE means the key was used up. With tips "H" and "0A", H activates at once, while 0 becomes
    // the pending key and the following A activates. A second key that fits nothing returns FALSE
    // and leaves the pending key set.
    if (nKey == VK_DOWN || nKey == VK_HOME)
        return FALSE;
    // Control, navigation and function keys share codes with letters ('s' is F4): never keys.
    if (nKey < '0' || (nKey >= VK_F1 && nKey <= VK_F24))
        return FALSE;
    const TCHAR ch = (TCHAR)TranslateKeyTipKey(nKey);
    CQVTPRibbonKeyTip* pMatch = NULL;
    for (int i = 0; i < m_arKeyTips.GetSize() && pMatch == NULL; ++i)
    {
        const CString strKeys = m_arKeyTips[i]->GetKeys();
        if (strKeys.IsEmpty())
            continue;
        if (m_chPendingKey == 0)
        {
            if (strKeys[0] != ch)
                continue;
            if (strKeys.GetLength() == 1)
            {
                pMatch = m_arKeyTips[i];
                break;
            }
            // The first tip with this starting letter and more than one character switches to
            // waiting for the second; the tips after it are not looked at for this key.
            m_chPendingKey = ch;
            UpdateKeyTips(FALSE);
            return TRUE;
        }
        if (strKeys.GetLength() >= 2 && strKeys[0] == m_chPendingKey && strKeys[1] == ch)
            pMatch = m_arKeyTips[i];
    }
    if (pMatch == NULL)
        return FALSE;

    if (GetSafeHwnd() != NULL && GetFocus() != this)
        SetFocus();
    // The element may destroy the key tips: nothing of the match is read after the call.
    CQVTPBaseRibbonElement* pElement = pMatch->GetElement();
    const BOOL bIsMenu = pMatch->IsMenuKey();
    // The handle is saved because the activation may destroy the bar itself; IsWindow on the copy
    // avoids touching the object before that is known.
    const HWND hWnd = GetSafeHwnd();
    // Lives until the return, so a menu opened by the activation appears without animation.
    CQVTPDisableMenuAnimation noAnimation;
    // An element returns FALSE to keep keyboard navigation going, for instance when it has opened
    // a further level.
    if (pElement->OnKeyTipActivated(bIsMenu) && hWnd != NULL && ::IsWindow(hWnd))
        StopKeyboardNavigation(TRUE);
    return TRUE;
}

void CQVTPRibbonBar::HideKeyTips()
{
    // The objects stay in the array, so UpdateKeyTips can bring the boxes back without rebuilding
    // them.
    for (int i = 0; i < m_arKeyTips.GetSize(); ++i)
        m_arKeyTips[i]->Hide();
}

void CQVTPRibbonBar::DestroyKeyTips()
{
    for (int i = 0; i < m_arKeyTips.GetSize(); ++i)
    {
        // The window is destroyed before its object is deleted; emptying the array afterwards
        // keeps later loops off the freed pointers.
        if (m_arKeyTips[i]->GetSafeHwnd() != NULL)
            m_arKeyTips[i]->DestroyWindow();
        delete m_arKeyTips[i];
    }
    m_arKeyTips.RemoveAll();
}
