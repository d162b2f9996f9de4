// The toolkit's combo box.
#include "QVTPComboBox.h"

#include "QVTPDrawManager.h"
#include "QVTPDrawOnGlass.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPVisualManager.h"

// Draws a combo box through the visual manager, or for glass, when either mode is switched on, and
// otherwise leaves it to Windows. Message handlers keep flags for the open list, the highlighted
// button and the mouse capture, then ask for a repaint; OnDrawCombo turns the flags into a picture
// in a memory buffer. It also stores the button rectangle that OnMouseMove tests, so highlighting
// depends on a first paint.
IMPLEMENT_DYNCREATE(CQVTPComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CQVTPComboBox, CComboBox)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_NCPAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_CANCELMODE()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelChange)
    ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, OnDropDown)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseUp)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, OnSetVMMode)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLAERO, OnSetAero)
END_MESSAGE_MAP()

CQVTPComboBox::CQVTPComboBox()
    : m_bOnGlass(FALSE), m_bVisualManagerStyle(FALSE), m_bIsDroppedDown(FALSE), m_bIsButtonHighlighted(FALSE),
      m_bTracked(FALSE), m_bInPrintClient(FALSE)
{
    m_rectBtn.SetRectEmpty();
}

void CQVTPComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
}

void CQVTPComboBox::SubclassEditBox()
{
    // The style test passes for CBS_DROPDOWN (2) and also for CBS_DROPDOWNLIST (3), since 3 & 2 is
    // 2. A drop-down list has no edit child, so the loop then finds nothing.
    if (GetSafeHwnd() == NULL || m_wndEdit.GetSafeHwnd() != NULL || (GetStyle() & CBS_DROPDOWN) == 0)
        return;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        TCHAR szClass[16] = {};
        ::GetClassName(hChild, szClass, 15);
        // A handle in the permanent map already has a C++ object attached and cannot be subclassed
        // a second time.
        if (CWnd::FromHandlePermanent(hChild) == NULL && lstrcmpi(szClass, _T("Edit")) == 0)
        {
            if (m_wndEdit.SubclassWindow(hChild))
            {
                m_wndEdit.m_bVisualManagerStyle = m_bVisualManagerStyle;
                m_wndEdit.m_bOnGlass = m_bOnGlass;
            }
            return;
        }
    }
}

LRESULT CQVTPComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
    // Setting the selection from code sends no CBN_SELCHANGE, so OnSelChange would miss it. The
    // repaint follows the base call so that it shows the new item.
    if (message == CB_SETCURSEL && m_bVisualManagerStyle && ::IsWindow(m_hWnd))
        RedrawAll();
    return lResult;
}

void CQVTPComboBox::OnPaint()
{
    // The low two style bits hold the combo type; the simple type, with its list always open,
    // keeps the native painting.
    if (qvtpGlobalData.IsWin9x || (GetStyle() & 3) == CBS_SIMPLE || !(m_bVisualManagerStyle || m_bOnGlass))
    {
        Default();
        return;
    }
    CPaintDC dc(this);
    OnDrawCombo(&dc, FALSE);
}

LRESULT CQVTPComboBox::OnPrintClient(WPARAM wp, LPARAM lp)
{
    // OnDrawCombo may send this same message to get the native face. The flag sends that inner
    // call to Default; without it the two would call each other endlessly.
    if ((lp & PRF_CLIENT) != 0 && !m_bInPrintClient && (GetStyle() & 3) != CBS_SIMPLE && m_bVisualManagerStyle)
    {
        OnDrawCombo(CDC::FromHandle((HDC)wp), FALSE);
        return 0;
    }
    return Default();
}

void CQVTPComboBox::OnDrawCombo(CDC* pDCPaint, BOOL /*bDrawPrompt*/)
{
    CQVTPMemDC memDC(*pDCPaint, this, m_bOnGlass ? 255 : 0);
    CDC* pDC = &memDC.GetDC();
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    CRect rectClient;
    GetClientRect(rectClient);
    const COLORREF clrFace = m_bVisualManagerStyle ? qvtpGlobalData.ColorBarHilite : qvtpGlobalData.ColorBarWindow;
    CQVTPDrawManager dm(*pDC);
    dm.DrawRectPixels(rectClient, clrFace, (COLORREF)-1);

    const DWORD dwStyle = GetStyle();
    const BOOL bOwnerDraw = (dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
    const BOOL bDisabled = !IsWindowEnabled();
    BOOL bFramed = FALSE;
    if (!bOwnerDraw)
        bFramed = pTheme->OnDrawComboBoxFrame(this, pDC);
    if (!bOwnerDraw && m_bVisualManagerStyle && !bFramed)
    {
        CString strText;
        GetWindowText(strText);
        const BOOL bFocused = ::GetFocus() == m_hWnd;
        // The theme fills the item and returns the text colour to use; GetCurSel gives -1 when
        // nothing is selected.
        COLORREF clrText = pTheme->OnFillComboBoxItem(pDC, this, GetCurSel(), rectClient, bFocused, bFocused);
        if (bDisabled)
            clrText = pTheme->GetDisabledTextColor();
        CRect rectText = rectClient;
        rectText.left += 4;
        // Room is kept for the button: in a client 100 wide with a scroll bar width of 17, the
        // text runs from 4 to 83.
        rectText.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        const HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), (HGDIOBJ)SendMessage(WM_GETFONT));
        pDC->SetBkMode(TRANSPARENT);
        if (m_bOnGlass)
            pTheme->DrawTextOnGlass(pDC, strText, rectText, DT_SINGLELINE | DT_VCENTER, 0, clrText);
        else
        {
            pDC->SetTextColor(clrText);
            pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER);
        }
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    }
    else if (!bFramed || bOwnerDraw)
    {
        // The native face: the combo paints its own content into the buffer.
        m_bInPrintClient = TRUE;
        SendMessage(WM_PRINTCLIENT, (WPARAM)pDC->GetSafeHdc(), PRF_CLIENT);
        m_bInPrintClient = FALSE;
    }

    m_rectBtn = rectClient;
    // With the same 100 and 17, the button starts at 79 and after shrinking covers 81 to 98.
    m_rectBtn.left = m_rectBtn.right - (::GetSystemMetrics(SM_CXVSCROLL) + 4);
    m_rectBtn.DeflateRect(2, 2);
    CQVTPToolbarComboBoxButton button;
    button.m_bIsCtrl = TRUE;
    {
        // The braces end the life of onGlass right after the button is drawn, before the borders.
        CQVTPDrawOnGlass onGlass(m_bOnGlass);
        pTheme->OnDrawComboDropButton(pDC, m_rectBtn, bDisabled, m_bIsDroppedDown, m_bIsButtonHighlighted, &button);
    }

    if (bFramed)
        pTheme->OnDrawControlBorder(pDC, rectClient, this, m_bOnGlass);
    else
        dm.DrawRectPixels(rectClient, (COLORREF)-1, qvtpGlobalData.ColorBarShadow);
    CRect rectInner = rectClient;
    rectInner.DeflateRect(1, 1);
    // A second frame in the face colour, one pixel inside the border, covers what the content left
    // at the edge.
    dm.DrawRectPixels(rectInner, (COLORREF)-1, clrFace);
}

void CQVTPComboBox::OnNcPaint()
{
    if (qvtpGlobalData.IsWin9x)
        Default();
}

void CQVTPComboBox::OnMouseMove(UINT nFlags, CPoint point)
{
    // While the left button is held the highlight stays as it is. The capture taken on entering
    // the button lets this handler see the mouse leave, even outside the window.
    if ((nFlags & MK_LBUTTON) == 0)
    {
        const BOOL bHighlighted = m_rectBtn.PtInRect(point);
        if (bHighlighted != m_bIsButtonHighlighted)
        {
            m_bIsButtonHighlighted = bHighlighted;
            if (bHighlighted && !m_bTracked)
            {
                SetCapture();
                m_bTracked = TRUE;
            }
            else if (!bHighlighted && m_bTracked)
            {
                m_bTracked = FALSE;
                ::ReleaseCapture();
            }
            RedrawWindow(m_rectBtn, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
    Default();
}

void CQVTPComboBox::StopTracking()
{
    if (!m_bTracked)
        return;
    ::ReleaseCapture();
    m_bIsButtonHighlighted = m_bTracked = FALSE;
    RedrawAll();
}

void CQVTPComboBox::OnLButtonDown(UINT, CPoint)
{
    // The capture is given up before the native handler runs, because that handler may open the
    // list, which needs the capture itself.
    StopTracking();
    Default();
}

void CQVTPComboBox::OnCancelMode()
{
    Default();
    StopTracking();
}

void CQVTPComboBox::OnKillFocus(CWnd*)
{
    Default();
    if (m_bVisualManagerStyle)
        RedrawAll();
}

LRESULT CQVTPComboBox::OnSetText(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    if (m_bVisualManagerStyle)
        RedrawAll();
    return lResult;
}

BOOL CQVTPComboBox::OnSelChange()
{
    if (m_bVisualManagerStyle)
        RedrawAll();
    // FALSE from a reflected handler lets the parent receive the notification as well.
    return FALSE;
}

BOOL CQVTPComboBox::OnDropDown()
{
    if (m_bTracked)
    {
        ::ReleaseCapture();
        // Clearing the flag here keeps a later StopTracking from releasing a capture that now
        // belongs to the list.
        m_bTracked = FALSE;
    }
    m_bIsDroppedDown = TRUE;
    m_bIsButtonHighlighted = FALSE;
    RedrawAll();
    return FALSE;
}

BOOL CQVTPComboBox::OnCloseUp()
{
    m_bIsDroppedDown = m_bIsButtonHighlighted = FALSE;
    RedrawAll();
    return FALSE;
}

LRESULT CQVTPComboBox::OnSetVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    return 0;
}

LRESULT CQVTPComboBox::OnSetAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    // The edit child is hooked when glass is turned on; SubclassEditBox returns at once if that
    // has already happened.
    if (m_bOnGlass)
        SubclassEditBox();
    return 0;
}
