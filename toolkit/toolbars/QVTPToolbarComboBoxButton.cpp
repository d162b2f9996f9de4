// The combo box button and the edit of its flat look.
#include "QVTPToolbarComboBoxButton.h"

#include <afxframe.h>

#include <algorithm>

#include "QVTPAccessibility.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

IMPLEMENT_SERIAL(CQVTPToolbarComboBoxButton, CQVTPToolbarButton, 1)

// Shared with the edit box button's edit.
BOOL QVTPShowControlContextMenu(CWnd* pEdit, UINT uiMenuResID, CPoint point);
BOOL QVTPHandleToolbarEditKey(CEdit* pEdit, MSG* pMsg, BOOL bClipboardKeys);

namespace
{
const int kDefaultWidth = 150;
const int kDefaultDropDownHeight = 150;
const DWORD kDefaultComboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWNLIST;
// State version from which Serialize stores and reads the context menu ID.
const int kVersionWithContextMenu = 0x60410;
const int kMajorWithPrompt = 20;

CQVTPWorkspace* Workspace()
{
    return QVTPGetWorkspace();
}

// The list height is outside input (archives, drag data): one row at least, the screen
// at most.
int ClampDropDownHeight(int nHeight)
{
    // nMax is never below nMin, so the limits cannot cross. With text 16 high and a screen of
    // 1080, a height of 0 becomes 16, 5000 becomes 1080 and 150 stays.
    const int nMin = std::max(1, (int)qvtpGlobalData.TextHeight);
    const int nMax = std::max(nMin, ::GetSystemMetrics(SM_CYSCREEN));
    return std::min(std::max(nHeight, nMin), nMax);
}
} // namespace

// ---- the flat look's edit ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPComboEdit, CQVTPEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_CONTEXTMENU()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnEditChange)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CQVTPComboEdit::OnSetFocus(CWnd* pOldWnd)
{
    CQVTPEdit::OnSetFocus(pOldWnd);
    m_owner.SetHot(TRUE);
    // The edit stands in for the text field of a hidden combo box, so it reports focus and changes
    // to the button with the codes a combo box would send.
    m_owner.OnControlNotify(CBN_SETFOCUS);
}

void CQVTPComboEdit::OnKillFocus(CWnd* pNewWnd)
{
    CQVTPEdit::OnKillFocus(pNewWnd);
    // While DestroyWindows runs, the combo box is already gone when the edit loses the focus; the
    // button is then not called.
    if (m_owner.GetComboBox()->GetSafeHwnd() != NULL)
    {
        m_owner.SetHot(FALSE);
        m_owner.OnControlNotify(CBN_KILLFOCUS);
    }
}

void CQVTPComboEdit::OnMouseMove(UINT nFlags, CPoint point)
{
    CQVTPEdit::OnMouseMove(nFlags, point);
    m_owner.SetHot(TRUE);
    // One tracking request lasts until the mouse leaves. If TrackMouseEvent fails, m_bTracking
    // stays FALSE and the next move tries again.
    if (!m_bTracking)
    {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&tme);
    }
}

LRESULT CQVTPComboEdit::OnMouseLeave(WPARAM, LPARAM)
{
    // The request is used up once WM_MOUSELEAVE arrives, so the next move has to ask anew. An edit
    // with the focus stays hot until OnKillFocus.
    m_bTracking = FALSE;
    if (::GetFocus() != m_hWnd)
        m_owner.SetHot(FALSE);
    return 0;
}

void CQVTPComboEdit::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // The button's own menu comes first; the standard handling of the edit runs if that call
    // returns FALSE.
    if (!QVTPShowControlContextMenu(this, m_owner.GetContextMenuID(), point))
        CQVTPEdit::OnContextMenu(pWnd, point);
}

BOOL CQVTPComboEdit::OnEditChange()
{
    if (m_bOnGlass)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    m_owner.OnControlNotify(CBN_EDITCHANGE);
    // With ON_CONTROL_REFLECT_EX, FALSE lets the parent window receive the notification too.
    return FALSE;
}

void CQVTPComboEdit::OnPaint()
{
    CString strText;
    GetWindowText(strText);
    const CString strPrompt = m_owner.GetPrompt();
    // The prompt appears just in an empty edit without the focus. Default() has to run without a
    // CPaintDC made before it, because BeginPaint validates the window and would leave the edit
    // control nothing to paint.
    if (!strText.IsEmpty() || strPrompt.IsEmpty() || ::GetFocus() == m_hWnd)
    {
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    COLORREF clrText = 0, clrBk = 0;
    HBRUSH hbr = pTheme->GetToolbarEditColors(&m_owner, clrText, clrBk);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    dc.SetBkMode(TRANSPARENT);
    if (m_bOnGlass)
    {
        CQVTPDrawManager dm(dc);
        dm.DrawRectPixels(rectClient, clrBk, (COLORREF)-1);
        dc.SetTextColor(qvtpGlobalData.ColorGrayText);
        m_owner.DrawButtonText(&dc, strPrompt, rectClient, DT_SINGLELINE | DT_VCENTER, qvtpGlobalData.ColorGrayText,
                               0);
    }
    else
    {
        ::FillRect(dc.GetSafeHdc(), rectClient, hbr);
        // A colour of -1 means that the button has none of its own, and the theme's prompt colour
        // is used.
        const COLORREF clrPrompt = m_owner.GetPromptColor();
        dc.SetTextColor(clrPrompt == (COLORREF)-1 ? pTheme->GetEditPromptColor() : clrPrompt);
        dc.DrawText(strPrompt, rectClient, DT_SINGLELINE | DT_VCENTER);
    }
    dc.SelectObject(pOldFont);
}

// Shares the keys between the edit, which has the focus, and the combo box, which has the list.
// With the list open, navigation keys and Enter go to the combo box. With it closed, Enter reports
// the text and Up or Down opens the list. Keys pressed with Alt or Ctrl keep their normal
// handling.
BOOL CQVTPComboEdit::PreTranslateMessage(MSG* pMsg)
{
    CQVTPComboBox* pCombo = m_owner.GetComboBox();
    if (pCombo->GetSafeHwnd() == NULL)
        return CQVTPEdit::PreTranslateMessage(pMsg);
    const BOOL bDropped = pCombo->GetDroppedState();
    if (pMsg->message == WM_MOUSEWHEEL && bDropped)
    {
        pCombo->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    if (pMsg->message != WM_KEYDOWN || (::GetKeyState(VK_MENU) & 0x8000) || (::GetKeyState(VK_CONTROL) & 0x8000))
        return CQVTPEdit::PreTranslateMessage(pMsg);
    switch (pMsg->wParam)
    {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        // With the list closed, Home, End and the paging keys go on to the edit, while Up and Down
        // leave the switch to reach the test after it.
        if (!bDropped)
            break;
        // fall through
    case VK_RETURN:
        SetFocus();
        if (bDropped)
            pCombo->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        else
        {
            CString strText;
            GetWindowText(strText);
            // The text is stored before the command is posted, so a handler finds it in m_strEdit.
            // The command carries code 0, which OnControlNotify answers at once in the flat look.
            m_owner.m_strEdit = strText;
            if (CWnd* pOwner = pCombo->GetOwner())
                pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(m_owner.m_nID, 0), (LPARAM)pCombo->GetSafeHwnd());
        }
        return TRUE;
    case VK_ESCAPE:
        pCombo->ShowDropDown(FALSE);
        if (CFrameWnd* pFrame = GetTopLevelFrame())
            pFrame->SetFocus();
        return TRUE;
    case VK_TAB:
        return QVTPHandleToolbarEditKey(this, pMsg, FALSE);
    }
    if ((pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN) && !bDropped)
    {
        pCombo->ShowDropDown(TRUE);
        // The bar paints the flat combo box, and the theme is told whether the list is open, so
        // that area needs a new paint.
        if (CWnd* pParent = m_owner.GetParentWnd())
            pParent->InvalidateRect(m_owner.GetComboRect(), TRUE);
        return TRUE;
    }
    return CQVTPEdit::PreTranslateMessage(pMsg);
}

// ---- the button --------------------------------------------------------------------------------

CQVTPToolbarComboBoxButton::CQVTPToolbarComboBoxButton()
    : m_bIsCtrl(FALSE), m_bFlat(FALSE), m_dwStyle(kDefaultComboStyle), m_pWndCombo(NULL), m_pWndEdit(NULL),
      m_iWidth(kDefaultWidth), m_iSelIndex(-1), m_bHorzShown(TRUE), m_nDropDownHeight(kDefaultDropDownHeight),
      m_bHot(FALSE), m_uiMenuResID(0), m_clrPrompt((COLORREF)-1)
{
    m_rectCombo.SetRectEmpty();
    m_rectButton.SetRectEmpty();
}

// The child, visible and scroll bar styles are added here, so dwStyle has to name little more than
// the kind of combo box. A width of 0 means the default of 150.
CQVTPToolbarComboBoxButton::CQVTPToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CQVTPToolbarButton(uiID, iImage), m_bIsCtrl(FALSE), m_bFlat(s_bFlatLook),
      m_dwStyle(dwStyle | WS_CHILD | WS_VISIBLE | WS_VSCROLL), m_pWndCombo(NULL), m_pWndEdit(NULL),
      m_iWidth(iWidth == 0 ? kDefaultWidth : iWidth), m_iSelIndex(-1), m_bHorzShown(TRUE),
      m_nDropDownHeight(kDefaultDropDownHeight), m_bHot(FALSE), m_uiMenuResID(0), m_clrPrompt((COLORREF)-1)
{
    m_rectCombo.SetRectEmpty();
    m_rectButton.SetRectEmpty();
}

CQVTPToolbarComboBoxButton::~CQVTPToolbarComboBoxButton()
{
    DestroyWindows();
}

// The order matters: the combo box pointer is cleared before the edit is destroyed. An edit with
// the focus receives WM_KILLFOCUS while it is being destroyed, and its handler looks at the combo
// box to decide whether it may still call the button.
void CQVTPToolbarComboBoxButton::DestroyWindows()
{
    if (m_pWndCombo != NULL)
    {
        m_pWndCombo->DestroyWindow();
        delete m_pWndCombo;
        m_pWndCombo = NULL;
    }
    if (m_pWndEdit != NULL)
    {
        m_pWndEdit->DestroyWindow();
        delete m_pWndEdit;
        m_pWndEdit = NULL;
    }
}

BOOL CQVTPToolbarComboBoxButton::IsDisabledNow() const
{
    // In customization mode the style bit is ignored and what counts is whether the command can be
    // customized.
    return CQVTPToolBar::IsCustomizeMode() ? !IsCustomizableCommand() : (m_nStyle & StyleDisabled) != 0;
}

BOOL CQVTPToolbarComboBoxButton::IsDroppedDownNow() const
{
    // GetSafeHwnd may be called on a NULL pointer, so one test covers both a missing object and
    // one without a window. Most methods here depend on this.
    return m_pWndCombo->GetSafeHwnd() != NULL && m_pWndCombo->GetDroppedState();
}

void CQVTPToolbarComboBoxButton::RedrawCombo()
{
    if (m_pWndParent->GetSafeHwnd() == NULL)
        return;
    m_pWndParent->InvalidateRect(m_rectCombo, TRUE);
    // Paints at once instead of waiting until the message queue is empty.
    m_pWndParent->UpdateWindow();
}

void CQVTPToolbarComboBoxButton::SetHot(BOOL bHot)
{
    // The edit calls this on every mouse move, so an unchanged state must not cause a repaint.
    if (m_bHot == bHot)
        return;
    m_bHot = bHot;
    RedrawCombo();
}

void CQVTPToolbarComboBoxButton::SetDropDownHeight(int nHeight)
{
    m_nDropDownHeight = ClampDropDownHeight(nHeight);
    AdjustRect();
}

// The stored prompt serves DrawButton when there is no edit, and CreateEditWindow for a later one;
// an edit that already exists has to be told here. A colour of -1 selects the theme's prompt
// colour.
void CQVTPToolbarComboBoxButton::SetPrompt(LPCTSTR lpszPrompt, COLORREF clr)
{
    m_strPrompt = lpszPrompt != NULL ? lpszPrompt : _T("");
    m_clrPrompt = clr;
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->SetPrompt(m_strPrompt, m_clrPrompt);
}

// ---- items --------------------------------------------------------------------------------------

int CQVTPToolbarComboBoxButton::CompareItems(const CString& str1, const CString& str2) const
{
    // Orders by character code with case counted, so "Zebra" comes before "apple".
    return ::wcscmp(str1, str2);
}

// Compares whole strings, case included, and returns the index of the first match or -1.
INT_PTR CQVTPToolbarComboBoxButton::FindItem(LPCTSTR lpszText) const
{
    INT_PTR i = 0;
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != NULL; i++)
        if (m_lstItems.GetNext(pos) == lpszText)
            return i;
    return -1;
}

LPCTSTR CQVTPToolbarComboBoxButton::GetItem(INT_PTR iIndex) const
{
    // An index of -1 asks for the current selection. If nothing is selected it stays -1 and the
    // result is NULL. The pointer refers to the string inside m_lstItems and lasts no longer than
    // that item.
    if (iIndex == -1)
        iIndex = m_iSelIndex;
    if (iIndex < 0 || iIndex >= m_lstItems.GetCount())
        return NULL;
    return m_lstItems.GetAt(m_lstItems.FindIndex(iIndex));
}

// m_lstItemData runs parallel to m_lstItems: entry n belongs to string n. A result of 0 can be
// stored data or a bad index; GetItem tells the two apart by returning NULL.
DWORD_PTR CQVTPToolbarComboBoxButton::GetItemData(INT_PTR iIndex) const
{
    if (iIndex == -1)
        iIndex = m_iSelIndex;
    if (iIndex < 0 || iIndex >= m_lstItemData.GetCount())
        return 0;
    return m_lstItemData.GetAt(m_lstItemData.FindIndex(iIndex));
}

// Keeps the edit text, the two lists and, if created, the combo box in step. An empty edit text
// takes over the new string, and the item becomes the selected one in the window.
INT_PTR CQVTPToolbarComboBoxButton::AddItem(LPCTSTR lpszItem, DWORD_PTR dwData)
{
    if (m_strEdit.IsEmpty())
    {
        m_strEdit = lpszItem;
        if (m_pWndEdit->GetSafeHwnd() != NULL)
            m_pWndEdit->SetWindowText(m_strEdit);
    }
    if (FindItem(lpszItem) < 0)
    {
        // Both lists have to grow together, or the data would no longer match its string.
        m_lstItems.AddTail(lpszItem);
        m_lstItemData.AddTail(dwData);
    }
    if (m_pWndCombo->GetSafeHwnd() != NULL)
    {
        int iIndex = m_pWndCombo->FindStringExact(-1, lpszItem);
        if (iIndex == CB_ERR)
            iIndex = m_pWndCombo->AddString(lpszItem);
        m_pWndCombo->SetCurSel(iIndex);
        m_pWndCombo->SetItemData(iIndex, dwData);
        // A start of -1 removes the text selection that SetCurSel can leave in the edit field.
        m_pWndCombo->SetEditSel(-1, 0);
    }
    return m_lstItems.GetCount() - 1;
}

// Expects the list to be in CompareItems order already and inserts before the first greater
// string. Putting "b" into "a", "c" passes "a", stops at "c" and gives iInsert 1. For "d" nothing
// is greater, so it goes to the end and iInsert stays -1.
INT_PTR CQVTPToolbarComboBoxButton::InsertSortedItem(LPCTSTR lpszItem, DWORD_PTR dwData)
{
    if (m_strEdit.IsEmpty())
    {
        m_strEdit = lpszItem;
        if (m_pWndEdit->GetSafeHwnd() != NULL)
            m_pWndEdit->SetWindowText(m_strEdit);
    }
    INT_PTR iResult = m_lstItems.GetCount() - 1;
    INT_PTR iInsert = -1;
    if (FindItem(lpszItem) < 0)
    {
        INT_PTR i = 0;
        POSITION posData = m_lstItemData.GetHeadPosition();
        for (POSITION pos = m_lstItems.GetHeadPosition(); pos != NULL; i++)
        {
            // GetNext moves the position on, so the place of the current string and of its data is
            // kept for InsertBefore.
            const POSITION posHere = pos;
            const POSITION posDataHere = posData;
            const CString& str = m_lstItems.GetNext(pos);
            m_lstItemData.GetNext(posData);
            if (CompareItems(lpszItem, str) < 0)
            {
                m_lstItems.InsertBefore(posHere, lpszItem);
                m_lstItemData.InsertBefore(posDataHere, dwData);
                iInsert = i;
                break;
            }
        }
        if (iInsert < 0)
        {
            m_lstItems.AddTail(lpszItem);
            m_lstItemData.AddTail(dwData);
        }
        iResult = iInsert >= 0 ? iInsert : m_lstItems.GetCount() - 1;
    }
    if (m_pWndCombo->GetSafeHwnd() != NULL)
    {
        int iIndex = m_pWndCombo->FindStringExact(-1, lpszItem);
        // InsertString uses the given index even in a sorted combo box, while AddString goes by
        // the window's own sorting or to the end.
        if (iIndex == CB_ERR)
            iIndex = iInsert >= 0 ? m_pWndCombo->InsertString((int)iInsert, lpszItem) : m_pWndCombo->AddString(lpszItem);
        m_pWndCombo->SetCurSel(iIndex);
        m_pWndCombo->SetItemData(iIndex, dwData);
        m_pWndCombo->SetEditSel(-1, 0);
    }
    return iResult;
}

// An index past the end is refused and a negative one means no selection. Without a window the
// index is just remembered, and SetParentBar applies it after creating the combo box.
BOOL CQVTPToolbarComboBoxButton::SelectItem(INT_PTR iIndex, BOOL bNotify)
{
    if (iIndex >= m_lstItems.GetCount())
        return FALSE;
    m_iSelIndex = std::max<INT_PTR>(iIndex, -1);
    if (m_pWndCombo->GetSafeHwnd() == NULL)
        return TRUE;
    // Stays empty when nothing is selected, which clears the edit text below.
    CString strText;
    if (m_iSelIndex >= 0)
        m_pWndCombo->GetLBText((int)m_iSelIndex, strText);
    m_strEdit = strText;
    if (m_pWndEdit->GetSafeHwnd() != NULL)
    {
        CString strOld;
        m_pWndEdit->GetWindowText(strOld);
        // Setting the text of a single-line edit raises EN_CHANGE, which returns through
        // OnEditChange as CBN_EDITCHANGE. Equal text is therefore left alone.
        if (strOld != m_strEdit)
            m_pWndEdit->SetWindowText(m_strEdit);
    }
    // If the window already has this selection, no notification is sent, whatever bNotify says.
    if (m_pWndCombo->GetCurSel() == m_iSelIndex)
        return TRUE;
    // SetCurSel(-1) returns CB_ERR even when it has cleared the selection, so the error counts for
    // a real index alone.
    if (m_pWndCombo->SetCurSel((int)m_iSelIndex) == CB_ERR && m_iSelIndex >= 0)
        return FALSE;
    // Takes the same path as a choice made in the list, which also updates the other buttons of
    // the command.
    if (bNotify)
        OnControlNotify(CBN_SELENDOK);
    return TRUE;
}

// Rebuilds both lists from the combo box in index order, for windows whose items were changed
// directly. The combo box has to exist.
void CQVTPToolbarComboBoxButton::ReadBackFromWindow()
{
    m_lstItems.RemoveAll();
    const int nCount = m_pWndCombo->GetCount();
    for (int i = 0; i < nCount; i++)
    {
        CString str;
        m_pWndCombo->GetLBText(i, str);
        m_lstItems.AddTail(str);
    }
    // The hook runs before RemoveAll, while the old item data can still be reached. CopyFrom and
    // Serialize keep the same order.
    OnItemDataReleasing();
    m_lstItemData.RemoveAll();
    for (int i = 0; i < nCount; i++)
        m_lstItemData.AddTail(m_pWndCombo->GetItemData(i));
}

// ---- copies and the archive ---------------------------------------------------------------------

void CQVTPToolbarComboBoxButton::CopyFrom(const CQVTPToolbarButton& s)
{
    CQVTPToolbarButton::CopyFrom(s);
    // The cast is not checked, so s has to be a combo box button.
    const CQVTPToolbarComboBoxButton& src = static_cast<const CQVTPToolbarComboBoxButton&>(s);
    m_lstItems.RemoveAll();
    // AddTail takes a non-const list but leaves the source as it is, hence the const_cast.
    m_lstItems.AddTail(const_cast<CStringList*>(&src.m_lstItems));
    OnItemDataReleasing();
    m_lstItemData.RemoveAll();
    for (POSITION pos = src.m_lstItemData.GetHeadPosition(); pos != NULL;)
        m_lstItemData.AddTail(src.m_lstItemData.GetNext(pos));
    // Called once both lists are complete, here and in Serialize, so that the hook sees strings
    // and data that belong together.
    OnItemsReloaded();
    m_dwStyle = src.m_dwStyle;
    m_iWidth = src.m_iWidth;
    m_iSelIndex = src.m_iSelIndex;
    m_nDropDownHeight = src.m_nDropDownHeight;
    m_uiMenuResID = src.m_uiMenuResID;
    m_strPrompt = src.m_strPrompt;
    m_clrPrompt = src.m_clrPrompt;
}

// The order of the fields is the archive format: reading has to take exactly what storing wrote,
// in the same order.
void CQVTPToolbarComboBoxButton::Serialize(CArchive& ar)
{
    CQVTPToolbarButton::Serialize(ar);
    CQVTPWorkspace* pWorkspace = Workspace();
    // Both directions use the same test, so the menu ID is either written and read or left out of
    // both.
    const BOOL bMenuField = pWorkspace != NULL && pWorkspace->GetStateVersion() >= kVersionWithContextMenu;
    if (ar.IsStoring())
    {
        // The window's items may differ from the lists, so they are fetched before anything is
        // written.
        if (m_pWndCombo->GetSafeHwnd() != NULL)
            ReadBackFromWindow();
        ar << m_iWidth << (DWORD)m_dwStyle << (int)m_iSelIndex << m_strEdit << m_nDropDownHeight;
        if (bMenuField)
            ar << (DWORD)m_uiMenuResID;
        m_lstItems.Serialize(ar);
        // The number of data entries is not stored. The reader takes one DWORD for each string it
        // has read, so the two lists must be equally long here.
        for (POSITION pos = m_lstItemData.GetHeadPosition(); pos != NULL;)
            ar << (DWORD)m_lstItemData.GetNext(pos);
        ar << m_strPrompt << (DWORD)m_clrPrompt;
        return;
    }
    DWORD dwStyle = 0;
    int iSel = -1, nHeight = 0;
    m_iWidth = ReadControlWidth(ar);
    ar >> dwStyle >> iSel >> m_strEdit >> nHeight;
    m_dwStyle = dwStyle;
    m_rect.right = m_rect.left + m_iWidth;
    m_nDropDownHeight = ClampDropDownHeight(nHeight);
    if (bMenuField)
    {
        DWORD dwMenu = 0;
        ar >> dwMenu;
        m_uiMenuResID = dwMenu;
    }
    m_lstItems.RemoveAll();
    m_lstItems.Serialize(ar);
    OnItemDataReleasing();
    m_lstItemData.RemoveAll();
    for (INT_PTR i = 0; i < m_lstItems.GetCount(); i++)
    {
        DWORD dw = 0;
        ar >> dw;
        m_lstItemData.AddTail(dw);
    }
    OnItemsReloaded();
    // The prompt is always written, so it is always read: drag data and menu-hash files are
    // read at any state version and would lose their alignment.
    DWORD dwPrompt = 0;
    ar >> m_strPrompt >> dwPrompt;
    m_clrPrompt = dwPrompt;
    // Comes last because SelectItem checks the index against the loaded list; an index past its
    // end is ignored. It also notifies if a window exists and its selection changes.
    SelectItem(iSel, TRUE);
}

// ---- windows ---------------------------------------------------------------------------------------

CQVTPComboBox* CQVTPToolbarComboBoxButton::CreateComboWindow(CWnd* pWndParent, const CRect& rect)
{
    CQVTPComboBox* pCombo = new CQVTPComboBox;
    // If creation fails the object is deleted at once and NULL returned, on which SetParentBar
    // stops.
    if (!pCombo->Create(m_dwStyle, rect, pWndParent, m_nID))
    {
        delete pCombo;
        return NULL;
    }
    return pCombo;
}

CQVTPComboEdit* CQVTPToolbarComboBoxButton::CreateEditWindow(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle)
{
    // The edit keeps a reference to this button and must not outlive it; the destructor sees to
    // that through DestroyWindows.
    CQVTPComboEdit* pEdit = new CQVTPComboEdit(*this);
    if (!pEdit->Create(dwEditStyle, rect, pWndParent, m_nID))
    {
        delete pEdit;
        return NULL;
    }
    if (!m_strPrompt.IsEmpty())
        pEdit->SetPrompt(m_strPrompt, m_clrPrompt);
    return pEdit;
}

// Creates the control windows when the button joins a bar and destroys them when it leaves or
// changes bars. A second call with the same bar keeps them. After creation come the layout, the
// items and last the selection, which needs the items to be there.
void CQVTPToolbarComboBoxButton::SetParentBar(CWnd* pWndParent)
{
    CQVTPToolbarButton::SetParentBar(pWndParent);
    m_bFlat = s_bFlatLook;
    if (m_pWndCombo != NULL)
    {
        if (pWndParent != NULL && m_pWndCombo->GetSafeHwnd() != NULL && m_pWndCombo->GetParent() == pWndParent)
            return;
        DestroyWindows();
    }
    if (pWndParent->GetSafeHwnd() == NULL)
        return;
    const BOOL bDisabled = CQVTPToolBar::IsCustomizeMode() || (m_nStyle & StyleDisabled) != 0;
    CRect rect = m_rect;
    rect.DeflateRect(2, 0);
    // The height given to a drop-down combo box includes its open list, so the button's own height
    // would leave no room for items.
    rect.bottom = rect.top + m_nDropDownHeight;
    m_pWndCombo = CreateComboWindow(pWndParent, rect);
    if (m_pWndCombo == NULL)
        return;
    m_pWndCombo->EnableWindow(!bDisabled);
    m_pWndCombo->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // An edit of its own is made just for the flat look with an editable style. A flat drop-down
    // list has none, and DrawButton paints its text.
    if (m_bFlat && IsEditableStyle())
    {
        DWORD dwEditStyle = WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_AUTOHSCROLL;
        if (m_dwStyle & WS_TABSTOP)
            dwEditStyle |= WS_TABSTOP;
        m_pWndEdit = CreateEditWindow(pWndParent, rect, dwEditStyle);
        if (m_pWndEdit == NULL)
            return;
        m_pWndEdit->SetFont(&qvtpGlobalData.FontRegular);
        m_pWndEdit->SetOwner(pWndParent->GetOwner());
        m_pWndEdit->EnableWindow(!bDisabled);
        m_pWndEdit->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    AdjustRect();
    m_pWndCombo->SetFont(&qvtpGlobalData.FontRegular);
    if (m_pWndCombo->GetCount() <= 0)
    {
        // An empty combo box is filled from the lists. AddString returns the place the string
        // really got, which can differ from the list order if the window sorts, so the data is set
        // by that index.
        POSITION posData = m_lstItemData.GetHeadPosition();
        for (POSITION pos = m_lstItems.GetHeadPosition(); pos != NULL;)
        {
            const int iIndex = m_pWndCombo->AddString(m_lstItems.GetNext(pos));
            m_pWndCombo->SetItemData(iIndex, posData != NULL ? m_lstItemData.GetNext(posData) : 0);
        }
        if (m_iSelIndex != -1)
            m_pWndCombo->SetCurSel((int)m_iSelIndex);
    }
    else
    {
        // Items the combo box already holds after its creation win: they replace both lists, and
        // its selection replaces m_iSelIndex.
        ReadBackFromWindow();
        m_iSelIndex = m_pWndCombo->GetCurSel();
    }
    // An index outside the list leaves the edit text as it was.
    if (m_iSelIndex >= 0 && m_iSelIndex < m_lstItems.GetCount())
    {
        m_strEdit = GetItem(m_iSelIndex);
        m_pWndCombo->SetWindowText(m_strEdit);
        if (m_pWndEdit != NULL)
            m_pWndEdit->SetWindowText(m_strEdit);
    }
}

// Places the windows by m_rect, then reads back the size the combo box really took and derives the
// other rectangles from it. Without a window, with an empty m_rect or on a vertical bar, the
// rectangles of the combo box and the drop button are emptied.
void CQVTPToolbarComboBoxButton::AdjustRect()
{
    if (m_pWndCombo->GetSafeHwnd() == NULL || m_rect.IsRectEmpty() || !m_bHorzShown)
    {
        m_rectCombo.SetRectEmpty();
        m_rectButton.SetRectEmpty();
        return;
    }
    const BOOL bTextBelowShown = m_bTextBelow && !m_strText.IsEmpty();
    if (s_bCenterInRow && !bTextBelowShown)
    {
        // Climbs the parents because the combo box need not be a direct child of a toolbar. The
        // offset is held at 0 for a button taller than its row.
        for (CWnd* pWnd = m_pWndCombo->GetParent(); pWnd != NULL; pWnd = pWnd->GetParent())
        {
            if (CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pWnd))
            {
                const int dy = std::max(0, (pBar->GetRowHeight() - m_rect.Height()) / 2);
                m_rect.OffsetRect(0, dy);
                m_rectCombo.OffsetRect(0, dy);
                m_rectButton.OffsetRect(0, dy);
                break;
            }
        }
    }
    // The height passed in includes the open list, while GetWindowRect gives the closed combo box.
    // That is why the rectangle is read back, and it has to be turned from screen into client
    // coordinates.
    m_pWndCombo->SetWindowPos(NULL, m_rect.left + 1, m_rect.top, m_rect.Width() - 2, m_nDropDownHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWndCombo->SetEditSel(-1, 0);
    m_pWndCombo->GetWindowRect(m_rectCombo);
    m_pWndCombo->GetParent()->ScreenToClient(m_rectCombo);
    if (!m_bFlat)
    {
        m_rectButton.SetRectEmpty();
        return;
    }
    m_rectButton = m_rectCombo;
    // The drop button takes two glyph widths at the right end, less 2 pixels all round. With a
    // combo box from 10 to 160 and a glyph 9 wide it runs from 142 to 160, and from 144 to 158
    // after deflating.
    m_rectButton.left = m_rectButton.right - 2 * CQVTPMenuGlyphs::Size().cx;
    m_rectButton.DeflateRect(2, 2);
    m_rect.left = m_rectCombo.left - 1;
    m_rect.right = m_rectCombo.right + 1;
    // With text below, m_rect is taller than the combo box and has to keep its height for the
    // text.
    if (!bTextBelowShown)
    {
        m_rect.top = m_rectCombo.top;
        m_rect.bottom = m_rectCombo.bottom;
    }
    if (m_pWndEdit->GetSafeHwnd() != NULL)
    {
        // With the same numbers m_rect ends at 161, so cx is (144 - 10 - 7) + (161 - 158) = 130.
        // The edit runs from 13 to 143 and ends one pixel short of the drop button.
        const int cx = (m_rectButton.left - m_rectCombo.left - 7) + (m_rect.right - m_rectButton.right);
        m_pWndEdit->SetWindowPos(NULL, m_rectCombo.left + 3, m_rect.top + 3, cx, m_rectCombo.Height() - 6,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CQVTPToolbarComboBoxButton::RepositionControl()
{
    if (m_pWndCombo->GetSafeHwnd() != NULL)
        AdjustRect();
}

void CQVTPToolbarComboBoxButton::SetControlWidth(int nWidth)
{
    // Both values have to change together: CalcButtonSize reports m_iWidth, while AdjustRect
    // places the windows by m_rect.
    m_rect.right = m_rect.left + nWidth;
    m_iWidth = nWidth;
    if (m_pWndCombo->GetSafeHwnd() != NULL)
        AdjustRect();
}

// Besides measuring, this decides which window shows: none if the button is invisible or the bar
// vertical, the combo box in the classic look, the edit in the flat look. The direction stored in
// m_bHorzShown later steers AdjustRect, OnClick, ShowControl and the tooltip.
SIZE CQVTPToolbarComboBoxButton::CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz)
{
    m_bHorzShown = bHorz;
    m_sizeText = CSize(0, 0);
    const BOOL bCombo = m_pWndCombo->GetSafeHwnd() != NULL;
    const BOOL bEdit = m_pWndEdit->GetSafeHwnd() != NULL;
    if (!IsVisible())
    {
        if (m_bFlat && bEdit)
            m_pWndEdit->ShowWindow(SW_HIDE);
        if (bCombo)
            m_pWndCombo->ShowWindow(SW_HIDE);
        return CSize(0, 0);
    }
    // In the flat look the combo box stays hidden and supplies items and list, while DrawButton
    // paints its face.
    if (m_bFlat && bCombo)
        m_pWndCombo->ShowWindow(SW_HIDE);
    if (!bHorz)
    {
        if (bCombo)
            m_pWndCombo->ShowWindow(SW_HIDE);
        if (bEdit)
            m_pWndEdit->ShowWindow(SW_HIDE);
        return CQVTPToolbarButton::CalcButtonSize(pDC, sizeDefault, FALSE);
    }
    if (!m_bFlat && bCombo && !m_bIsHidden)
        m_pWndCombo->ShowWindow(SW_SHOWNOACTIVATE);
    if (m_bTextBelow && !m_strText.IsEmpty())
    {
        // The text wraps within the control's width and adds to the height alone.
        CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
        pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_sizeText = rectText.Size();
    }
    int cy = sizeDefault.cy;
    if (bCombo)
    {
        // The real height of the closed combo box replaces the default. A width of 150, a combo
        // box 22 high and text 14 high give 150 by 36.
        CRect rectCombo;
        m_pWndCombo->GetWindowRect(rectCombo);
        cy = rectCombo.Height();
    }
    // The edit is shown only while the combo box is hidden, so that two text fields never lie over
    // each other.
    if (bEdit && !m_bIsHidden && !(bCombo && (m_pWndCombo->GetStyle() & WS_VISIBLE)))
        m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
    return CSize(m_iWidth, cy + m_sizeText.cy);
}

BOOL CQVTPToolbarComboBoxButton::OnClick(CWnd* pWnd, BOOL /*bDelay*/)
{
    if (m_pWndCombo->GetSafeHwnd() == NULL || !m_bHorzShown)
        return FALSE;
    // A combo box in the classic look handles the mouse itself, so nothing is left to do.
    if (!m_bFlat)
        return TRUE;
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->SetFocus();
    else
        m_pWndCombo->SetFocus();
    m_pWndCombo->ShowDropDown(TRUE);
    if (pWnd->GetSafeHwnd() != NULL)
        pWnd->InvalidateRect(m_rectCombo, TRUE);
    return TRUE;
}

// Receives the codes of the combo box and of the flat look's edit, brings m_strEdit and the
// windows into line, and passes choices and typed text on to the other buttons with the same
// command ID.
BOOL CQVTPToolbarComboBoxButton::OnControlNotify(UINT uiCode)
{
    if (m_pWndCombo->GetSafeHwnd() == NULL)
        return FALSE;
    if (m_bFlat)
    {
        // Code 0 is what the edit posts for Enter; it changes nothing here and needs no repaint.
        if (uiCode == 0)
            return TRUE;
        RedrawCombo();
    }
    CObList buttons;
    switch (uiCode)
    {
    case CBN_SELENDOK:
    {
        m_iSelIndex = m_pWndCombo->GetCurSel();
        if (m_iSelIndex < 0)
            return FALSE;
        m_pWndCombo->GetLBText((int)m_iSelIndex, m_strEdit);
        if (m_pWndEdit->GetSafeHwnd() != NULL)
            m_pWndEdit->SetWindowText(m_strEdit);
        // The other buttons are selected by index, so they are expected to hold the same items in
        // the same order. FALSE keeps them from notifying in turn, which would go round in
        // circles.
        CQVTPToolBar::GetCommandButtons(m_nID, buttons);
        for (POSITION pos = buttons.GetHeadPosition(); pos != NULL;)
        {
            CQVTPToolbarComboBoxButton* pOther = DYNAMIC_DOWNCAST(CQVTPToolbarComboBoxButton, buttons.GetNext(pos));
            if (pOther == NULL || pOther == this)
                continue;
            pOther->SelectItem(m_iSelIndex, FALSE);
            if (pOther->m_pWndParent->GetSafeHwnd() != NULL)
                pOther->m_pWndParent->InvalidateRect(pOther->m_rect, TRUE);
        }
        if (m_pWndEdit->GetSafeHwnd() != NULL)
            m_pWndEdit->SetFocus();
        return TRUE;
    }
    case CBN_SELCHANGE:
        if (m_pWndEdit->GetSafeHwnd() != NULL)
        {
            // Moving through the list shows the item in the edit, while m_iSelIndex waits for
            // CBN_SELENDOK.
            const int iSel = m_pWndCombo->GetCurSel();
            if (iSel >= 0)
            {
                CString str;
                m_pWndCombo->GetLBText(iSel, str);
                m_pWndEdit->SetWindowText(str);
            }
        }
        return TRUE;
    case CBN_SETFOCUS:
        // The edit sends this code when it gains the focus itself, so the focus is tested before
        // it is set.
        if (m_pWndEdit->GetSafeHwnd() != NULL && ::GetFocus() != m_pWndEdit->GetSafeHwnd())
            m_pWndEdit->SetFocus();
        return TRUE;
    case CBN_KILLFOCUS:
    case CBN_EDITUPDATE:
        return TRUE;
    case CBN_EDITCHANGE:
    {
        m_pWndCombo->GetWindowText(m_strEdit);
        if (m_pWndEdit->GetSafeHwnd() != NULL)
        {
            CString strEdit;
            m_pWndEdit->GetWindowText(strEdit);
            // Looks for the typed text as a whole item first, then as the beginning of one. With
            // "New York" in the list, typing "Ne" fails the exact search and selects "New York" by
            // its beginning.
            const int iStart = m_pWndCombo->GetCurSel();
            int iFound = m_pWndCombo->FindStringExact(iStart, strEdit);
            if (iFound == CB_ERR)
                iFound = m_pWndCombo->FindString(iStart, strEdit);
            if (iFound != CB_ERR)
                m_pWndCombo->SetCurSel(iFound);
            // SetCurSel puts the full item into the combo box's text, so the typed text has to be
            // written back after it: "Ne" stays "Ne".
            m_pWndCombo->SetWindowText(strEdit);
            m_strEdit = strEdit;
        }
        CQVTPToolBar::GetCommandButtons(m_nID, buttons);
        for (POSITION pos = buttons.GetHeadPosition(); pos != NULL;)
        {
            CQVTPToolbarComboBoxButton* pOther = DYNAMIC_DOWNCAST(CQVTPToolbarComboBoxButton, buttons.GetNext(pos));
            if (pOther == NULL || pOther == this)
                continue;
            // The other buttons get the text but not the selection.
            if (pOther->m_pWndCombo->GetSafeHwnd() != NULL)
                pOther->m_pWndCombo->SetWindowText(m_strEdit);
            pOther->m_strEdit = m_strEdit;
        }
        return TRUE;
    }
    }
    return FALSE;
}

// Copies from the first other combo box button with this command ID and stops there. If there is
// none, nothing changes.
void CQVTPToolbarComboBoxButton::SyncFromSameCommand()
{
    CObList buttons;
    CQVTPToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pOther = static_cast<CQVTPToolbarButton*>(buttons.GetNext(pos));
        if (pOther != this && pOther->IsKindOf(RUNTIME_CLASS(CQVTPToolbarComboBoxButton)))
        {
            CopyFrom(*pOther);
            return;
        }
    }
}

HBRUSH CQVTPToolbarComboBoxButton::OnControlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    COLORREF clrText = 0, clrBk = 0;
    // Colours and brush come from one call, so the background behind the characters matches the
    // filled area around them.
    HBRUSH hbr = CQVTPVisualManager::GetInstance()->GetToolbarEditColors(this, clrText, clrBk);
    pDC->SetTextColor(clrText);
    pDC->SetBkColor(clrBk);
    return hbr;
}

void CQVTPToolbarComboBoxButton::OnCancelMode()
{
    if (m_pWndCombo->GetSafeHwnd() == NULL)
        return;
    // The list is closed before the focus is tested, because HasFocus also counts an open list.
    if (m_pWndCombo->GetDroppedState())
        m_pWndCombo->ShowDropDown(FALSE);
    if (HasFocus())
        if (CFrameWnd* pFrame = m_pWndCombo->GetTopLevelFrame())
            pFrame->SetFocus();
}

void CQVTPToolbarComboBoxButton::OnGlobalFontChanged()
{
    if (m_pWndCombo->GetSafeHwnd() != NULL)
        m_pWndCombo->SetFont(&qvtpGlobalData.FontRegular);
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->SetFont(&qvtpGlobalData.FontRegular);
}

BOOL CQVTPToolbarComboBoxButton::FillMenuButton(CQVTPToolbarMenuButton* pMenuButton)
{
    if (pMenuButton == NULL)
        return TRUE;
    // The part after the newline becomes the menu text: "Search the help\nSearch" gives "Search".
    // Without a newline the text of the menu button is left alone.
    const CString str = CommandString(m_nID);
    const int n = str.Find(_T('\n'));
    if (n >= 0)
        pMenuButton->m_strText = str.Mid(n + 1);
    return TRUE;
}

void CQVTPToolbarComboBoxButton::ShowControl(BOOL bShow)
{
    // A request to show the control on a vertical bar falls through to the hiding part.
    if (bShow && m_bHorzShown)
    {
        if (m_pWndCombo->GetSafeHwnd() != NULL)
        {
            // The layout comes first, so that the windows do not appear at an old place.
            AdjustRect();
            m_pWndCombo->ShowWindow(m_bFlat ? SW_HIDE : SW_SHOWNOACTIVATE);
        }
        if (m_pWndEdit->GetSafeHwnd() != NULL)
            m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
        return;
    }
    if (m_pWndCombo->GetSafeHwnd() != NULL)
        m_pWndCombo->ShowWindow(SW_HIDE);
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->ShowWindow(SW_HIDE);
}

void CQVTPToolbarComboBoxButton::SetStyle(UINT nStyle)
{
    // The base class has to store the style first, since IsDisabledNow reads it from m_nStyle.
    CQVTPToolbarButton::SetStyle(nStyle);
    const BOOL bEnable = !IsDisabledNow();
    for (CWnd* pWnd : {static_cast<CWnd*>(m_pWndCombo), static_cast<CWnd*>(m_pWndEdit)})
    {
        if (pWnd->GetSafeHwnd() == NULL)
            continue;
        pWnd->EnableWindow(bEnable);
        pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void CQVTPToolbarComboBoxButton::EnableControl(BOOL bEnable)
{
    if (m_pWndCombo->GetSafeHwnd() != NULL)
        m_pWndCombo->EnableWindow(bEnable);
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->EnableWindow(bEnable);
}

// Tells whether a control window is shown, not whether the button is painted: a flat drop-down
// list, with its combo box hidden and no edit, gives FALSE.
BOOL CQVTPToolbarComboBoxButton::IsControlVisible() const
{
    return (m_pWndCombo->GetSafeHwnd() != NULL && (m_pWndCombo->GetStyle() & WS_VISIBLE)) ||
           (m_pWndEdit->GetSafeHwnd() != NULL && (m_pWndEdit->GetStyle() & WS_VISIBLE));
}

BOOL CQVTPToolbarComboBoxButton::IsOwnerOf(HWND hwnd) const
{
    // HasFocus hands over the result of GetFocus, which is NULL when the focus is outside this
    // thread's windows.
    if (hwnd == NULL)
        return FALSE;
    for (HWND hwndOwn : {m_pWndCombo->GetSafeHwnd(), m_pWndEdit->GetSafeHwnd()})
        if (hwndOwn != NULL && (hwnd == hwndOwn || ::IsChild(hwndOwn, hwnd)))
            return TRUE;
    // The list the combo box drops is a window of its own, outside the combo box.
    COMBOBOXINFO info = {sizeof(COMBOBOXINFO)};
    return m_pWndCombo->GetSafeHwnd() != NULL && ::GetComboBoxInfo(m_pWndCombo->GetSafeHwnd(), &info) &&
           hwnd == info.hwndList;
}

BOOL CQVTPToolbarComboBoxButton::HasFocus() const
{
    return IsDroppedDownNow() || IsOwnerOf(::GetFocus());
}

BOOL CQVTPToolbarComboBoxButton::SetupControlTooltip(CWnd* pWndBar, int iButton, CWnd* pToolTip, const CString& str)
{
    if (!m_bHorzShown || !CQVTPToolBar::Statics().ShowTooltips || pToolTip->GetSafeHwnd() == NULL)
        return FALSE;
    CString strTip;
    if (!GetCustomTooltipText(strTip))
        strTip = str;
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    ti.lpszText = const_cast<LPTSTR>((LPCTSTR)strTip);
    HWND hwndTool = NULL;
    if (!m_bFlat)
        hwndTool = m_pWndCombo->GetSafeHwnd();
    else if (IsEditableStyle())
        hwndTool = m_pWndEdit->GetSafeHwnd();
    // A shown window gets the mouse messages itself, so the window is the tool. A flat drop-down
    // list is just painted on the bar, so there the tool is the area m_rect of the bar.
    if (hwndTool != NULL)
    {
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = ::GetParent(hwndTool);
        ti.uId = (UINT_PTR)hwndTool;
    }
    else
    {
        ti.uFlags = TTF_SUBCLASS;
        ti.hwnd = pWndBar->GetSafeHwnd();
        // Counting from 1 keeps the first button from getting the ID 0.
        ti.uId = iButton + 1;
        ti.rect = m_rect;
    }
    // Sent rather than posted, because ti and strTip live only until this method returns.
    pToolTip->SendMessage(TTM_ADDTOOL, 0, (LPARAM)&ti);
    return TRUE;
}

BOOL CQVTPToolbarComboBoxButton::FillAccData(CWnd* pParent, CQVTPAccessibilityData& data)
{
    CQVTPToolbarButton::FillAccData(pParent, data);
    // The combo box kinds share two bits as a number from 1 to 3, so they are masked and compared;
    // testing a single bit would confuse them.
    const BOOL bList = m_pWndCombo->GetSafeHwnd() != NULL && (m_pWndCombo->GetStyle() & 3) == CBS_DROPDOWNLIST;
    data.m_nRole = bList ? ROLE_SYSTEM_DROPLIST : ROLE_SYSTEM_COMBOBOX;
    // Replaces the state set by the base class instead of adding to it.
    data.m_nState = STATE_SYSTEM_FOCUSABLE;
    if (HasFocus())
        data.m_nState |= STATE_SYSTEM_FOCUSED;
    data.m_strDefaultAction = _T("Open");
    data.m_strValue = m_strEdit;
    return TRUE;
}

LRESULT CQVTPToolbarComboBoxButton::SetOnGlass(BOOL bOnGlass)
{
    const LRESULT lr = CQVTPToolbarButton::SetOnGlass(bOnGlass);
    // The edit reads this flag when it paints its prompt and when its text changes.
    if (m_pWndEdit != NULL)
        m_pWndEdit->m_bOnGlass = bOnGlass;
    return lr;
}

// ---- painting -------------------------------------------------------------------------------------

void CQVTPToolbarComboBoxButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz,
                                            BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                            BOOL bGrayDisabledButtons)
{
    // Without a combo box window or on a vertical bar it is drawn like a plain button.
    if (m_pWndCombo->GetSafeHwnd() == NULL || !bHorz)
    {
        CQVTPToolbarButton::DrawButton(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                       bGrayDisabledButtons);
        return;
    }
    m_bFlat = s_bFlatLook;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    const BOOL bDisabled = IsDisabledNow();
    const COLORREF clrText = bDisabled    ? qvtpGlobalData.ColorGrayText
                             : bHighlight ? CQVTPToolBar::GetDefaultTextColor()
                                          : qvtpGlobalData.ColorBarText;
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    if (m_bFlat)
    {
        // Hot by the bar's highlight, or because the edit has the mouse or the focus and called
        // SetHot.
        const BOOL bHot = m_bHot || bHighlight;
        const BOOL bDropped = IsDroppedDownNow();
        // The fill of the item area covers the whole inside, including the place of the drop
        // button, so the button has to be drawn after it.
        pTheme->OnDrawComboBorder(pDC, m_rectCombo, bDisabled, bDropped, bHot, this);
        CRect rectInner = m_rectCombo;
        rectInner.DeflateRect(2, 2);
        pTheme->OnFillComboBoxItemArea(pDC, rectInner, bDisabled, bDropped, bHot, this);
        CRect rectDrop = m_rectButton;
        if (qvtpGlobalData.InHighContrast())
            rectDrop.DeflateRect(1, 1);
        // A combo box too narrow for the drop button goes without it.
        if (rectDrop.left > rectInner.left + 1)
            pTheme->OnDrawComboDropButton(pDC, rectDrop, bDisabled, bDropped, bHot, this);
        pDC->SetTextColor(clrOld);

        // If there is an edit, it shows text or prompt itself, and painting them here would double
        // them.
        if ((!m_strEdit.IsEmpty() || !m_strPrompt.IsEmpty()) && m_pWndEdit == NULL)
        {
            CRect rectText = rectInner;
            rectText.right = m_rectButton.left;
            rectText.DeflateRect(2, 2);
            const DWORD dwStyle = m_pWndCombo->GetStyle();
            if (dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
            {
                // An owner-drawn combo box paints its own item, so the request it would get from
                // Windows is put together by hand for the toolbar's DC.
                DRAWITEMSTRUCT dis = {};
                dis.CtlType = ODT_COMBOBOX;
                dis.CtlID = m_nID;
                dis.itemID = m_pWndCombo->GetCurSel();
                dis.itemData = m_pWndCombo->GetItemData(dis.itemID);
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = ODS_COMBOBOXEDIT | (bDisabled ? ODS_DISABLED : 0);
                dis.hwndItem = m_pWndCombo->GetSafeHwnd();
                dis.hDC = pDC->GetSafeHdc();
                dis.rcItem = rectText;
                const COLORREF clrPrev =
                    pDC->SetTextColor(pTheme->GetComboboxTextColor(this, bDisabled, bDropped, bHot));
                m_pWndCombo->DrawItem(&dis);
                pDC->SetTextColor(clrPrev);
            }
            else
            {
                const int nOldMode = pDC->SetBkMode(TRANSPARENT);
                CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontRegular);
                const BOOL bPrompt = m_strEdit.IsEmpty();
                const COLORREF clr =
                    bPrompt ? (m_clrPrompt == (COLORREF)-1 ? pTheme->GetEditPromptColor() : m_clrPrompt)
                            : pTheme->GetComboboxTextColor(this, bDisabled, bDropped, bHot);
                // Off the glass DrawButtonText uses the DC's colour, on glass it works from the
                // colour passed in, so both are given.
                const COLORREF clrPrev = pDC->SetTextColor(clr);
                DrawButtonText(pDC, bPrompt ? m_strPrompt : m_strEdit, rectText, DT_SINGLELINE | DT_VCENTER,
                               qvtpGlobalData.ColorWindowText, 0);
                pDC->SetTextColor(clrPrev);
                pDC->SelectObject(pOldFont);
                pDC->SetBkMode(nOldMode);
            }
        }
    }
    else
        pDC->SetTextColor(clrOld);

    if (m_bTextBelow && !m_strText.IsEmpty())
    {
        const int state = bHighlight ? StateHighlighted
                                     : (m_nStyle & (StylePressed | StyleChecked)) ? StatePressed : StateNormal;
        const COLORREF clrPrev = pDC->SetTextColor(pTheme->GetToolbarButtonTextColor(this, state));
        CRect rectText = rect;
        // Centres the text between the combo box and the bottom edge. With the combo box ending at
        // 22, the button at 40 and text 14 high, the top is (22 + 40 - 14) / 2 = 24, which leaves
        // 2 pixels above and below.
        rectText.top = (m_rectCombo.bottom + rect.bottom - m_sizeText.cy) / 2;
        pDC->DrawText(m_strText, rectText, DT_CENTER | DT_WORDBREAK);
        pDC->SetTextColor(clrPrev);
    }
}

int CQVTPToolbarComboBoxButton::DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const int nUsed = CQVTPToolbarButton::DrawInCustomizeList(pDC, rect, bSelected);
    CRect rectSample = rect;
    // The sample takes what the image and text leave at the right, less a gap of 10, but never
    // under 20 pixels. In a row of 200 with 90 used it is 100 wide; with 180 used it is 20 wide.
    rectSample.left = rectSample.right - std::max(20, (int)rect.Width() - nUsed - 10);
    rectSample.DeflateRect(1, 1);
    pDC->FillRect(rectSample, &qvtpGlobalData.BrushWindow);
    pDC->Draw3dRect(rectSample, qvtpGlobalData.ColorBarShadow, qvtpGlobalData.ColorBarShadow);
    CRect rectDrop(rectSample.right - rectSample.Height() + 2, rectSample.top, rectSample.right, rectSample.bottom);
    rectDrop.DeflateRect(1, 1);
    CQVTPVisualManager::GetInstance()->OnDrawComboDropButton(pDC, rectDrop, FALSE, FALSE, FALSE, this);
    // The sample reaches the right edge, so the whole row counts as used.
    return rect.Width();
}

// ---- the help combo box --------------------------------------------------------------------------

IMPLEMENT_SERIAL(CQVTPHelpComboBoxButton, CQVTPToolbarComboBoxButton, 1)

CQVTPHelpComboBoxButton::CQVTPHelpComboBoxButton(UINT uiID, int iWidth, LPCTSTR lpszPrompt)
    : CQVTPToolbarComboBoxButton(uiID, -1, CBS_DROPDOWN, iWidth)
{
    // Set directly, since no edit exists yet that would have to be told.
    m_strPrompt = lpszPrompt != NULL ? lpszPrompt : _T("");
}

void CQVTPHelpComboBoxButton::CopyFrom(const CQVTPToolbarButton& s)
{
    CQVTPToolbarComboBoxButton::CopyFrom(s);
    m_strPrompt = static_cast<const CQVTPToolbarComboBoxButton&>(s).GetPrompt();
}

void CQVTPHelpComboBoxButton::Serialize(CArchive& ar)
{
    CQVTPToolbarComboBoxButton::Serialize(ar);
    // The prompt follows the base class data once more and is part of the format. Both directions
    // have to keep it, or what is read next would be out of step.
    if (ar.IsStoring())
        ar << m_strPrompt;
    else
        ar >> m_strPrompt;
}
