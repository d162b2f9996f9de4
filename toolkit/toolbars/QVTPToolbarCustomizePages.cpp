// The customization sheet's Commands, Toolbars and Options pages and their small helpers.
#include "QVTPToolbarCustomizePages.h"

#include "QVTPCommandManager.h"
#include "QVTPDropDownToolbarButton.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarCustomize.h"
#include "QVTPToolbarDropTarget.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPVisualManager.h"

#include <afxole.h>

namespace
{
// The three prompt ids name string resources and kDragCursorId names a cursor. The code below
// loads each of them while a CQVTPLocalResource object is in scope.
const UINT kDeletePromptId = 16109;
const UINT kResetAllPromptId = 16112;
const UINT kResetUsagePromptId = 16244;
const UINT kDragCursorId = 16133;
const UINT kCheckChange = 40; // CLBN_CHKCHANGE

// Yields the bar's window text, or the kUntitledId string when that text is empty, so list rows
// and prompts have a name to show for an untitled bar.
CString BarName(CQVTPToolBar* pBar)
{
    CString strName;
    pBar->GetWindowText(strName);
    if (strName.IsEmpty())
    {
        CQVTPLocalResource scope;
        strName.LoadString(kUntitledId);
    }
    return strName;
}
} // namespace

// ---- the command list ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CButtonsTextList, CListBox)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CButtonsTextList::PreSubclassWindow()
{
    // The row height is fixed here once: the menu image height plus 6, or the text height if that
    // is larger. A 16-pixel image gives 22, so a text height of 20 leaves 22 and one of 25 raises
    // the row to 25.
    CListBox::PreSubclassWindow();
    const CSize sizeMenuImage = CQVTPToolBar::GetMenuImageSize();
    m_iItemWidth = sizeMenuImage.cx + 6;
    m_iItemHeight = std::max<int>(sizeMenuImage.cy + 6, qvtpGlobalData.TextHeight);
}

// Only ever raises the proposed height, so a row that is already taller than m_iItemHeight keeps
// its size.
void CButtonsTextList::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    lpMIS->itemHeight = std::max<UINT>(lpMIS->itemHeight, (UINT)m_iItemHeight);
}

// Paints one row by letting the button draw itself. The background is filled first, so a row whose
// item data is not yet set still gets a clean background before the early return.
void CButtonsTextList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // An owner-draw list with no items can still be asked to draw its focus, and then itemID is
    // (UINT)-1, which turns negative in this cast.
    if ((int)lpDIS->itemID < 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect = lpDIS->rcItem;
    CQVTPVisualManager::GetInstance()->OnFillCheckedButtonBackground(pDC, rect, FALSE);
    CQVTPToolbarButton* pButton = reinterpret_cast<CQVTPToolbarButton*>(GetItemDataPtr((int)lpDIS->itemID));
    // GetItemDataPtr reports failure as LB_ERR, which arrives as the pointer value -1, so both it
    // and NULL have to be ruled out before the button is used.
    if (pButton == NULL || pButton == reinterpret_cast<CQVTPToolbarButton*>(-1))
        return;
    CString strItem;
    GetText((int)lpDIS->itemID, strItem);
    // The row may show the button's custom text instead of m_strText, so the row text is lent to
    // the button for the drawing and the kept text is put back afterwards. The button belongs to
    // the category's list, and a lasting change would show up wherever else it is used.
    const CString strKept = pButton->m_strText;
    pButton->m_strText = strItem;
    // The highlight needs both selection and focus, so the selected row is drawn as unselected
    // once the list loses the focus.
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) && (lpDIS->itemState & ODS_FOCUS);
    pButton->DrawInCustomizeList(pDC, rect, bSelected);
    pButton->m_strText = strKept;
}

// Fills the area with the same visual manager call that DrawItem uses, so the space below the last
// row matches the rows. Returning TRUE tells Windows that no further erasing is needed.
BOOL CButtonsTextList::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    CQVTPVisualManager::GetInstance()->OnFillCheckedButtonBackground(pDC, rectClient, FALSE);
    return TRUE;
}

// Selects the clicked command and then starts an OLE drag of it. The call does not return until
// the drag has ended, because DoDragDrop runs its own modal loop.
void CButtonsTextList::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The base class must run first, since it moves the selection to the clicked row that
    // GetCurSel reads next. The rectangle test then rejects clicks in the blank space below the
    // last row, where the old selection may still stand.
    CListBox::OnLButtonDown(nFlags, point);
    const int iSel = GetCurSel();
    CRect rectItem;
    if (iSel < 0 || GetItemRect(iSel, &rectItem) == LB_ERR || !rectItem.PtInRect(point))
        return;
    CQVTPToolbarButton* pButton = reinterpret_cast<CQVTPToolbarButton*>(GetItemDataPtr(iSel));
    if (pButton == NULL || pButton == reinterpret_cast<CQVTPToolbarButton*>(-1))
        return;
    // The list box began tracking the mouse on the button press. A simulated release ends that
    // tracking before the drag loop takes over the mouse; otherwise the list would still be
    // waiting for a release that the drag consumes.
    SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));

    COleDataSource* pSource = new COleDataSource;
    // The flag is raised only while the button writes itself to the data source, so the button in
    // the list does not stay marked once the export is over.
    pButton->m_bDragFromCollection = TRUE;
    pButton->ExportToDataSource(pSource);
    pButton->m_bDragFromCollection = FALSE;
    {
        CQVTPLocalResource scope;
        ::SetCursor(AfxGetApp() != NULL ? AfxGetApp()->LoadCursor(kDragCursorId) : NULL);
    }
    // The effect returned by the drag is not used: the button stays in this list whether it was
    // copied, moved or dropped nowhere.
    pSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, NULL, &CQVTPToolbarDropSource::Instance());
    // COleDataSource is reference counted and starts with one reference, which is given up here.
    // Deleting it directly would break any holder that still has a reference after the drop.
    pSource->InternalRelease();
}

// ---- the check list ---------------------------------------------------------------------------

void CQVTPExCheckList::SetCheckEnabled(int nIndex, BOOL bEnabled)
{
    if (nIndex < 0 || nIndex >= m_arCheckEnabled.GetSize())
        AfxThrowInvalidArgException();
    m_arCheckEnabled[nIndex] = bEnabled;
}

BOOL CQVTPExCheckList::IsCheckEnabled(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arCheckEnabled.GetSize())
        AfxThrowInvalidArgException();
    return m_arCheckEnabled[nIndex];
}

// Returns the item whose check box lies under the point, or -1. Only the horizontal position
// within the row is tested: with a box size of 13 and a row starting at 0, x = 14 counts as a hit
// and x = 15 does not.
int CQVTPExCheckList::CheckBoxHit(CPoint point) const
{
    BOOL bOutside = TRUE;
    const int iItem = (int)ItemFromPoint(point, bOutside);
    if (bOutside || iItem < 0)
        return -1;
    CRect rectItem;
    GetItemRect(iItem, &rectItem);
    return point.x < rectItem.left + CheckBoxSize() + 2 ? iItem : -1;
}

// Keeps m_arCheckEnabled in step with the list's items, and swallows the clicks and key presses
// that would toggle a disabled check box. Working at message level also catches AddString,
// InsertString, DeleteString and ResetContent, as these wrappers just send the list box messages
// handled here.
LRESULT CQVTPExCheckList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    {
        // The list must insert first, because a sorted list picks the position itself and only the
        // returned index tells where the item went.
        const LRESULT lIndex = CCheckListBox::WindowProc(message, wParam, lParam);
        if (lIndex >= 0)
        {
            const int nCount = GetCount();
            const INT_PTR nOld = m_arCheckEnabled.GetSize();
            m_arCheckEnabled.SetSize(nCount);
            // Moves the later flags up by one, working from the end so that none is overwritten
            // before it is copied. With flags 1,0,1 and an insertion at index 1, slot 3 takes the
            // 1 from slot 2, slot 2 takes the 0 from slot 1, and slot 1 becomes 1, giving 1,1,0,1.
            for (INT_PTR i = std::min<INT_PTR>(nCount - 1, nOld); i > lIndex; i--)
                m_arCheckEnabled[i] = m_arCheckEnabled[i - 1];
            // A new item starts out enabled, so callers need SetCheckEnabled only to turn a box
            // off.
            m_arCheckEnabled[lIndex] = 1;
        }
        return lIndex;
    }
    case LB_DELETESTRING:
    {
        const LRESULT lResult = CCheckListBox::WindowProc(message, wParam, lParam);
        // The flag is dropped only when the list really removed the item; a failed deletion must
        // leave both sides unchanged.
        if (lResult != LB_ERR && (INT_PTR)wParam < m_arCheckEnabled.GetSize())
            m_arCheckEnabled.RemoveAt((INT_PTR)wParam);
        return lResult;
    }
    case LB_RESETCONTENT:
        m_arCheckEnabled.RemoveAll();
        break;
    case WM_KEYDOWN:
        // Space toggles the check box of the caret item, so it is the one key that needs blocking.
        // Other keys go on to the base class.
        if (wParam == VK_SPACE)
        {
            const int iCaret = GetCaretIndex();
            if (iCaret >= 0 && iCaret < m_arCheckEnabled.GetSize() && !m_arCheckEnabled[iCaret])
            {
                ::MessageBeep((UINT)-1);
                return 0;
            }
        }
        break;
    case WM_LBUTTONDOWN:
    {
        // Focus is taken before the test because a refused click does not reach the base class,
        // which would otherwise handle it. Such a click also leaves the selection where it was.
        SetFocus();
        const int iItem = CheckBoxHit(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        if (iItem >= 0 && iItem < m_arCheckEnabled.GetSize() && !m_arCheckEnabled[iItem])
        {
            ::MessageBeep((UINT)-1);
            return 0;
        }
        break;
    }
    case WM_LBUTTONDBLCLK:
    {
        const int iItem = CheckBoxHit(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        if (iItem >= 0 && iItem < m_arCheckEnabled.GetSize() && !m_arCheckEnabled[iItem])
        {
            ::MessageBeep((UINT)-1);
            return 0;
        }
        const LRESULT lResult = CCheckListBox::WindowProc(message, wParam, lParam);
        // The parent is told of a check change after every double click that was not refused,
        // including one on the item's text. For the Toolbars page this leads to
        // OnChkChangeToolbarList, which applies the check state to the bar.
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kCheckChange), (LPARAM)m_hWnd);
        return lResult;
    }
    default:
        break;
    }
    return CCheckListBox::WindowProc(message, wParam, lParam);
}

// ---- the toolbar name dialog ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CToolbarNameDlg, CDialog)
ON_EN_UPDATE(16516, OnUpdateToolbarName)
END_MESSAGE_MAP()

CToolbarNameDlg::CToolbarNameDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CToolbarNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOk);
    DDX_Text(pDX, 16516, m_strToolbarName);
}

// The caller may fill m_strToolbarName before DoModal, as OnRenameToolbar does, and the base call
// then shows it in the edit box.
BOOL CToolbarNameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* pMain = AfxGetMainWnd())
        if (pMain->GetExStyle() & WS_EX_LAYOUTRTL)
            ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // Sets the first state of the OK button, as the user has not edited anything yet: disabled for
    // a new toolbar, enabled when renaming one that has a name.
    m_btnOk.EnableWindow(!m_strToolbarName.IsEmpty());
    return TRUE;
}

// Runs on each change of the edit text, so OK is available only while the name has at least one
// character.
void CToolbarNameDlg::OnUpdateToolbarName()
{
    UpdateData(TRUE);
    m_btnOk.EnableWindow(!m_strToolbarName.IsEmpty());
}

// ---- the Commands page ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQVTPCustomizePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVTPCustomizePage, CPropertyPage)
ON_LBN_SELCHANGE(16601, OnSelchangeCategory)
ON_LBN_SELCHANGE(16602, OnSelchangeUserTools)
END_MESSAGE_MAP()

CQVTPCustomizePage::CQVTPCustomizePage() : CPropertyPage(IDD) {}

// The sheet is found through the window parent, so this gives NULL until the page has a window, or
// when the parent is of another class. Callers have to check the result.
CQVTPToolbarCustomize* CQVTPCustomizePage::Sheet() const
{
    return DYNAMIC_DOWNCAST(CQVTPToolbarCustomize, GetParent());
}

void CQVTPCustomizePage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, 16601, m_wndCategory);
    DDX_Control(pDX, 16602, m_wndTools);
    DDX_Text(pDX, 16603, m_strButtonDescription);
}

BOOL CQVTPCustomizePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (CQVTPToolbarCustomize* pSheet = Sheet())
        pSheet->FillCategoryList(m_wndCategory, TRUE);
    if (m_wndCategory.GetCount() > 0)
    {
        m_wndCategory.SetCurSel(0);
        // SetCurSel does not send LBN_SELCHANGE, so the handler is called directly; without this
        // the command list would start empty beside a selected category.
        OnSelchangeCategory();
    }
    return TRUE;
}

// Rebuilds the command list from the CObList stored as the item data of the selected category. The
// rows hold plain pointers to that list's buttons, so the buttons must outlive the rows, and
// clearing the rows frees nothing.
void CQVTPCustomizePage::OnSelchangeCategory()
{
    CWaitCursor wait;
    // Redrawing stays off for the whole fill, which avoids flicker and avoids painting a row
    // between InsertString and SetItemDataPtr, when it has no button yet.
    m_wndTools.SetRedraw(FALSE);
    m_wndTools.ResetContent();
    m_strButtonDescription.Empty();
    // The selection is gone along with the old rows, so the pointer and description are cleared to
    // keep them from referring to a command of the previous category.
    m_pSelButton = NULL;

    const int iCategory = m_wndCategory.GetCurSel();
    CObList* pList = iCategory >= 0 ? static_cast<CObList*>(m_wndCategory.GetItemDataPtr(iCategory)) : NULL;
    if (pList != NULL && pList != reinterpret_cast<CObList*>(-1))
    {
        CString strCategory;
        m_wndCategory.GetText(iCategory, strCategory);
        const BOOL bAll = strCategory == m_strAllCommands;
        CQVTPCommandManager* pCommands = CQVTPCommandManager::GetInstance();
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        {
            CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(pList->GetNext(pos));
            // A button whose command has no image under either lookup is switched to text only.
            // This changes the button itself, so the setting lasts after the page has moved to
            // another category. Buttons with id -1 are left as they are.
            if (pButton->m_nID != (UINT)-1 && pCommands->GetCmdImage(pButton->m_nID, FALSE) < 0 &&
                pCommands->GetCmdImage(pButton->m_nID, TRUE) < 0)
                pButton->m_bImage = FALSE;
            // The custom text replaces the plain text in the all-commands category, or where at
            // least two buttons in this category share the same plain text and could not be told
            // apart.
            CString strText = pButton->m_strText;
            if (!pButton->m_strTextCustom.IsEmpty() &&
                (bAll || CQVTPToolbarCustomize::CountButtonsWithText(pButton->m_strText, *pList) >= 2))
                strText = pButton->m_strTextCustom;

            // Index -1 makes InsertString append. Outside the all-commands category it stays -1,
            // so the rows keep the order of the source list.
            int iAt = -1;
            if (bAll)
                // Code-unit order, case-sensitive: "Zoom" before "about".
                for (int i = 0; i < m_wndTools.GetCount(); i++)
                {
                    CString strItem;
                    m_wndTools.GetText(i, strItem);
                    // The new row goes before the first one that is strictly greater, so equal
                    // texts keep the order in which they came. Putting "Print" into "Open", "Zoom"
                    // stops at "Zoom" and inserts at index 1.
                    if (strItem.Compare(strText) > 0)
                    {
                        iAt = i;
                        break;
                    }
                }
            const int iItem = m_wndTools.InsertString(iAt, strText);
            m_wndTools.SetItemDataPtr(iItem, pButton);
        }
    }
    m_wndTools.SetRedraw(TRUE);
    m_wndTools.Invalidate();
    UpdateData(FALSE);
}

// Shows the description of the selected command. A button with id 0 has no command to look up, so
// its own text serves; for others the parent frame supplies its message string. If there is no
// sheet or live frame, the description stays empty.
void CQVTPCustomizePage::OnSelchangeUserTools()
{
    const int iSel = m_wndTools.GetCurSel();
    m_pSelButton = iSel >= 0 ? static_cast<CQVTPToolbarButton*>(m_wndTools.GetItemDataPtr(iSel)) : NULL;
    m_strButtonDescription.Empty();
    if (m_pSelButton != NULL)
    {
        if (m_pSelButton->m_nID == 0)
            m_strButtonDescription = m_pSelButton->m_strText;
        else if (CQVTPToolbarCustomize* pSheet = Sheet())
            if (CFrameWnd* pFrame = pSheet->GetParentFrame())
                if (::IsWindow(pFrame->GetSafeHwnd()))
                    pFrame->GetMessageString(m_pSelButton->m_nID, m_strButtonDescription);
    }
    UpdateData(FALSE);
}

// ---- the Toolbars page ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQVTPToolbarsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVTPToolbarsPage, CPropertyPage)
ON_LBN_SELCHANGE(16611, OnSelchangeToolbarList)
ON_LBN_DBLCLK(16611, OnDblclkToolbarList)
ON_CONTROL(kCheckChange, 16611, OnChkChangeToolbarList)
ON_BN_CLICKED(16612, OnTextLabels)
ON_BN_CLICKED(16613, OnResetToolbar)
ON_BN_CLICKED(16614, OnResetAllToolbars)
ON_BN_CLICKED(16615, OnNewToolbar)
ON_BN_CLICKED(16616, OnRenameToolbar)
ON_BN_CLICKED(16617, OnDeleteToolbar)
END_MESSAGE_MAP()

CQVTPToolbarsPage::CQVTPToolbarsPage(CFrameWnd* pParentFrame) : CPropertyPage(IDD), m_pParentFrame(pParentFrame) {}

void CQVTPToolbarsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, 16612, m_bntTextLabels);
    DDX_Control(pDX, 16616, m_bntRenameToolbar);
    DDX_Control(pDX, 16615, m_btnNewToolbar);
    DDX_Control(pDX, 16617, m_btnDelete);
    DDX_Control(pDX, 16613, m_btnReset);
    DDX_Control(pDX, 16611, m_wndToolbarList);
    DDX_Check(pDX, 16612, m_bTextLabels);
}

// Adds a row with the bar pointer as its item data; the other handlers of this page rely on that
// pointer being there. The bar's visibility sets the check mark, and a bar that cannot be closed
// gets a disabled check box. Returns the row's index, which in a sorted list need not be the last.
int CQVTPToolbarsPage::AddBar(CQVTPToolBar* pBar)
{
    const int iItem = m_wndToolbarList.AddString(BarName(pBar));
    m_wndToolbarList.SetItemDataPtr(iItem, pBar);
    m_wndToolbarList.SetCheck(iItem, pBar->IsWindowVisible());
    m_wndToolbarList.SetCheckEnabled(iItem, pBar->CanBeClosed());
    return iItem;
}

// Searches by pointer, not by name, since two toolbars may have the same title. The bar is not
// dereferenced, so a caller may pass one that has already been destroyed.
int CQVTPToolbarsPage::FindBar(CQVTPToolBar* pBar) const
{
    for (int i = 0; i < m_wndToolbarList.GetCount(); i++)
        if (m_wndToolbarList.GetItemDataPtr(i) == pBar)
            return i;
    return -1;
}

BOOL CQVTPToolbarsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (!m_bUserDefinedToolbars)
    {
        m_btnNewToolbar.EnableWindow(FALSE);
        m_btnNewToolbar.ShowWindow(SW_HIDE);
        m_btnDelete.ShowWindow(SW_HIDE);
        m_bntRenameToolbar.ShowWindow(SW_HIDE);
    }

    // Without a parent frame pTopFrame is NULL, the test below rejects each bar, and the list
    // stays empty.
    CFrameWnd* pTopFrame = m_pParentFrame != NULL ? m_pParentFrame->GetTopLevelFrame() : NULL;
    const CObList& lstBars = CQVTPToolBar::GetAllToolbars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, lstBars.GetNext(pos));
        if (pBar == NULL || !::IsWindow(pBar->GetSafeHwnd()) || pBar->IsKindOf(RUNTIME_CLASS(CQVTPDropDownToolBar)))
            continue;
        // The global list holds toolbars of the whole application, so a bar is taken only if its
        // top-level frame is the one this sheet works for and it agrees to be listed.
        if (pBar->GetTopFrame() == NULL || pTopFrame == NULL ||
            pBar->GetTopFrame()->GetTopLevelFrame() != pTopFrame || !pBar->IsListedInCustomize())
            continue;
        AddBar(pBar);
    }

    CQVTPToolbarCustomize* pSheet = DYNAMIC_DOWNCAST(CQVTPToolbarCustomize, GetParent());
    if (pSheet == NULL || !(pSheet->GetFlags() & CQVTPToolbarCustomize::FlagTextLabels))
        m_bntTextLabels.ShowWindow(SW_HIDE);
    if (m_wndToolbarList.GetCount() > 0)
    {
        m_wndToolbarList.SetCurSel(0);
        OnSelchangeToolbarList();
    }
    return TRUE;
}

// Lets other code update a bar's check mark when its visibility changes. Property pages get their
// windows only when first shown, so both handles are tested; a bar that is not in the list is
// ignored.
void CQVTPToolbarsPage::SetToolbarCheck(CQVTPToolBar* pBar, BOOL bShow)
{
    if (GetSafeHwnd() == NULL || m_wndToolbarList.GetSafeHwnd() == NULL)
        return;
    const int iItem = FindBar(pBar);
    if (iItem >= 0)
        m_wndToolbarList.SetCheck(iItem, bShow);
}

// Brings m_pSelectedToolbar and the buttons in line with the current row. Code that adds, removes
// or selects rows must call this afterwards, because the button handlers work on
// m_pSelectedToolbar and do not look at the list again.
void CQVTPToolbarsPage::OnSelchangeToolbarList()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    if (iSel < 0)
    {
        m_pSelectedToolbar = NULL;
        m_btnReset.EnableWindow(FALSE);
        m_btnDelete.EnableWindow(FALSE);
        m_bntRenameToolbar.EnableWindow(FALSE);
        m_bntTextLabels.EnableWindow(FALSE);
        return;
    }
    m_pSelectedToolbar = static_cast<CQVTPToolBar*>(m_wndToolbarList.GetItemDataPtr(iSel));
    m_btnReset.EnableWindow(m_pSelectedToolbar->CanBeRestored());
    const BOOL bUser = m_pSelectedToolbar->IsUserDefined();
    m_btnDelete.EnableWindow(bUser);
    m_bntRenameToolbar.EnableWindow(bUser);
    m_bntTextLabels.EnableWindow(m_pSelectedToolbar->AllowShowTextLabels());
    m_bTextLabels = m_pSelectedToolbar->AreTextLabels();
    UpdateData(FALSE);
}

void CQVTPToolbarsPage::OnChkChangeToolbarList()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    if (iSel < 0)
        return;
    CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(m_wndToolbarList.GetItemDataPtr(iSel));
    const BOOL bCheck = m_wndToolbarList.GetCheck(iSel);
    // A closable bar is shown or hidden at once to match its new check mark; there is no separate
    // apply step.
    if (pBar->CanBeClosed())
    {
        pBar->ShowControlBar(bCheck, FALSE, TRUE);
        return;
    }
    if (!bCheck && !pBar->WantsFrameKeys())
        m_wndToolbarList.SetCheck(iSel, 1);
    ::MessageBeep((UINT)-1);
}

void CQVTPToolbarsPage::OnDblclkToolbarList()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    if (iSel >= 0)
    {
        CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(m_wndToolbarList.GetItemDataPtr(iSel));
        // This only flips the mark. The bar itself is shown or hidden by OnChkChangeToolbarList,
        // when the check list reports the change.
        if (pBar->CanBeClosed())
            m_wndToolbarList.SetCheck(iSel, !m_wndToolbarList.GetCheck(iSel));
        else
            ::MessageBeep((UINT)-1);
    }
    OnSelchangeToolbarList();
}

void CQVTPToolbarsPage::OnTextLabels()
{
    UpdateData(TRUE);
    if (m_pSelectedToolbar != NULL)
        m_pSelectedToolbar->EnableTextLabels(m_bTextLabels);
}

void CQVTPToolbarsPage::OnNewToolbar()
{
    CToolbarNameDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    if (m_pParentFrame == NULL)
    {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    // The frame creates the toolbar and returns its pointer as the message result, with zero
    // meaning failure. The name is passed as a pointer into dlg, which is valid because
    // SendMessage returns before dlg goes away.
    CQVTPToolBar* pNew = reinterpret_cast<CQVTPToolBar*>(
        m_pParentFrame->SendMessage(QVTTOOLBAR_CREATE, 0, (LPARAM)(LPCTSTR)dlg.m_strToolbarName));
    if (pNew == NULL)
    {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    const int iItem = m_wndToolbarList.AddString(dlg.m_strToolbarName);
    m_wndToolbarList.SetItemDataPtr(iItem, pNew);
    // The new bar is marked as shown without asking it. Its check box is already enabled, since
    // the list enables every row it inserts.
    m_wndToolbarList.SetCheck(iItem, 1);
    m_wndToolbarList.SetCurSel(iItem);
    m_wndToolbarList.SetTopIndex(iItem);
    OnSelchangeToolbarList();
}

void CQVTPToolbarsPage::OnRenameToolbar()
{
    CQVTPToolBar* pBar = m_pSelectedToolbar;
    if (pBar == NULL)
        return;
    CToolbarNameDlg dlg(this);
    pBar->GetWindowText(dlg.m_strToolbarName);
    if (dlg.DoModal() != IDOK)
        return;
    // The window text has to change before AddBar runs, because AddBar takes the row's name from
    // it.
    pBar->SetWindowText(dlg.m_strToolbarName);
    // A floating bar sits in a mini frame with a caption of its own, so that is renamed too and
    // its non-client area is redrawn.
    if (CQVTPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame())
    {
        pMiniFrame->SetWindowText(dlg.m_strToolbarName);
        pMiniFrame->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
    }
    // A list box cannot change the text of a row in place, so the row is deleted and added again.
    // AddBar also reads the check state afresh from the bar.
    const int iOld = FindBar(pBar);
    if (iOld >= 0)
        m_wndToolbarList.DeleteString(iOld);
    const int iItem = AddBar(pBar);
    m_wndToolbarList.SetCurSel(iItem);
    m_wndToolbarList.SetTopIndex(iItem);
    OnSelchangeToolbarList();
}

void CQVTPToolbarsPage::OnDeleteToolbar()
{
    CQVTPToolBar* pBar = m_pSelectedToolbar;
    if (pBar == NULL)
        return;
    CString strPrompt;
    {
        // The resource scope ends with this block, so it is no longer active when the frame
        // handles the delete message.
        CQVTPLocalResource scope;
        CString strFormat;
        strFormat.LoadString(kDeletePromptId);
        // The temporary string from BarName lives until the end of this statement, so the pointer
        // passed to Format stays valid throughout the call.
        strPrompt.Format(strFormat, (LPCTSTR)BarName(pBar));
        if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    if (m_pParentFrame == NULL || m_pParentFrame->SendMessage(QVTTOOLBAR_DELETE, 0, (LPARAM)pBar) == 0)
    {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    // The bar may be gone by now, so its pointer serves only as a key for finding the row.
    const int iItem = FindBar(pBar);
    if (iItem >= 0)
        m_wndToolbarList.DeleteString(iItem);
    // If that was the last row, SetCurSel fails and the handler below finds no selection; it then
    // clears m_pSelectedToolbar and disables the buttons. Either way the pointer to the deleted
    // bar is dropped.
    m_wndToolbarList.SetCurSel(0);
    OnSelchangeToolbarList();
}

void CQVTPToolbarsPage::OnResetToolbar()
{
    if (m_pSelectedToolbar == NULL)
        return;
    CQVTPLocalResource scope;
    CString strFormat, strPrompt;
    strFormat.LoadString(kResetToolbarPromptId);
    strPrompt.Format(strFormat, (LPCTSTR)BarName(m_pSelectedToolbar));
    if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_pSelectedToolbar->RestoreOriginalState();
}

// After confirmation, first resets the command images and then restores the toolbars. Only bars
// listed on this page are restored, whereas the image table is shared by all commands.
void CQVTPToolbarsPage::OnResetAllToolbars()
{
    {
        CQVTPLocalResource scope;
        CString strPrompt;
        strPrompt.LoadString(kResetAllPromptId);
        if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    CQVTPCommandManager* pCommands = CQVTPCommandManager::GetInstance();
    // Clearing comes first so that a command without an entry in DefaultImages does not keep an
    // image given to it later; the loop then puts the recorded defaults back.
    pCommands->ClearAllCmdImages();
    const CMap<UINT, UINT, int, int>& defaults = CQVTPToolBar::Statics().DefaultImages;
    for (POSITION pos = defaults.GetStartPosition(); pos != NULL;)
    {
        UINT uiCmd = 0;
        int iImage = -1;
        defaults.GetNextAssoc(pos, uiCmd, iImage);
        pCommands->SetCmdImage(uiCmd, iImage, FALSE);
    }
    for (int i = 0; i < m_wndToolbarList.GetCount(); i++)
    {
        CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(m_wndToolbarList.GetItemDataPtr(i));
        if (pBar->CanBeRestored())
            pBar->RestoreOriginalState();
    }
}

// ---- the Options page ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQVTPOptionsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVTPOptionsPage, CPropertyPage)
ON_BN_CLICKED(16651, OnShowTooltips)
ON_BN_CLICKED(16652, OnShowShortcutKeys)
ON_BN_CLICKED(16653, OnLargeIcons)
ON_BN_CLICKED(16654, OnLook2000)
ON_BN_CLICKED(16655, OnRecentlyUsedMenus)
ON_BN_CLICKED(16656, OnShowAllMenusDelay)
ON_BN_CLICKED(16657, OnResetUsageData)
END_MESSAGE_MAP()

CQVTPOptionsPage::CQVTPOptionsPage(BOOL bIsMenuBarExist) : CPropertyPage(IDD), m_bIsMenuBarExist(bIsMenuBarExist)
{
    // The page starts from the current global settings. Each click handler writes its own setting
    // straight back, so changes take effect at once and closing the sheet does not undo them.
    const CQVTPToolBarStatics& s = CQVTPToolBar::Statics();
    m_bShowTooltips = s.ShowTooltips;
    m_bShowShortcutKeys = s.ShowShortcutKeys;
    m_bRecentlyUsedMenus = s.RecentlyUsedMenus;
    m_bShowAllMenusDelay = s.ShowAllMenusAfterDelay;
    m_bLargeIcons = s.LargeIcons;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    m_bLook2000 = pTheme != NULL && pTheme->IsLook2000();
}

void CQVTPOptionsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, 17001, m_wndHiddenControl);
    DDX_Control(pDX, 16654, m_wndLook2000);
    DDX_Control(pDX, 16653, m_wndLargeIcons);
    DDX_Control(pDX, 16655, m_wndRUMenus);
    DDX_Control(pDX, 16657, m_wndResetUsageBtn);
    DDX_Control(pDX, 16538, m_wndRuMenusTitle);
    DDX_Control(pDX, 16539, m_wndRuMenusLine);
    DDX_Control(pDX, 16656, m_wndShowAllMenusDelay);
    DDX_Control(pDX, 16652, m_wndShowShortcutKeys);
    DDX_Check(pDX, 16651, m_bShowTooltips);
    DDX_Check(pDX, 16652, m_bShowShortcutKeys);
    DDX_Check(pDX, 16655, m_bRecentlyUsedMenus);
    DDX_Check(pDX, 16656, m_bShowAllMenusDelay);
    DDX_Check(pDX, 16653, m_bLargeIcons);
    DDX_Check(pDX, 16654, m_bLook2000);
}

BOOL CQVTPOptionsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Shortcut keys appear to depend on tooltips, and the menu delay on recently used menus, so
    // each dependent box follows its master. The click handlers for the two masters repeat this.
    m_wndShowShortcutKeys.EnableWindow(m_bShowTooltips);
    m_wndShowAllMenusDelay.EnableWindow(m_bRecentlyUsedMenus);

    // Disabling as well as hiding matters, because a hidden control that is still enabled can be
    // triggered by its keyboard mnemonic.
    auto hide = [](CWnd& wnd) {
        wnd.ShowWindow(SW_HIDE);
        wnd.EnableWindow(FALSE);
    };
    // The options for recently used menus need both a set of basic commands and a menu bar; if
    // either is missing the whole group disappears, its title and line included.
    if (CQVTPToolBar::Statics().BasicCommands.IsEmpty() || !m_bIsMenuBarExist)
    {
        hide(m_wndRUMenus);
        hide(m_wndResetUsageBtn);
        hide(m_wndRuMenusTitle);
        hide(m_wndRuMenusLine);
        hide(m_wndShowAllMenusDelay);
    }
    CQVTPToolbarCustomize* pSheet = DYNAMIC_DOWNCAST(CQVTPToolbarCustomize, GetParent());
    // Without a customization sheet as parent the flags count as 0, which hides the Look 2000 box
    // but keeps the large icons box.
    const UINT uiFlags = pSheet != NULL ? pSheet->GetFlags() : 0;
    if (!(uiFlags & CQVTPToolbarCustomize::FlagLook2000))
        hide(m_wndLook2000);
    if (uiFlags & CQVTPToolbarCustomize::FlagNoLargeIcons)
    {
        hide(m_wndLargeIcons);
        m_bLargeIcons = FALSE;
    }
    hide(m_wndHiddenControl);
    return TRUE;
}

void CQVTPOptionsPage::OnShowTooltips()
{
    UpdateData(TRUE);
    CQVTPToolBar::Statics().ShowTooltips = m_bShowTooltips;
    m_wndShowShortcutKeys.EnableWindow(m_bShowTooltips);
}

void CQVTPOptionsPage::OnShowShortcutKeys()
{
    UpdateData(TRUE);
    CQVTPToolBar::Statics().ShowShortcutKeys = m_bShowShortcutKeys;
}

void CQVTPOptionsPage::OnRecentlyUsedMenus()
{
    UpdateData(TRUE);
    CQVTPToolBar::Statics().RecentlyUsedMenus = m_bRecentlyUsedMenus;
    m_wndShowAllMenusDelay.EnableWindow(m_bRecentlyUsedMenus);
}

void CQVTPOptionsPage::OnShowAllMenusDelay()
{
    UpdateData(TRUE);
    CQVTPToolBar::Statics().ShowAllMenusAfterDelay = m_bShowAllMenusDelay;
}

// Goes through SetLargeIcons instead of writing the static field directly, unlike the handlers for
// the plain flags.
void CQVTPOptionsPage::OnLargeIcons()
{
    UpdateData(TRUE);
    CQVTPToolBar::SetLargeIcons(m_bLargeIcons);
}

void CQVTPOptionsPage::OnLook2000()
{
    UpdateData(TRUE);
    if (CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance())
        pTheme->SetLook2000(m_bLook2000);
    // The main window is invalidated so that it repaints with the changed look.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->Invalidate(TRUE);
}

// Clears the shared command usage counts after a confirmation; the check box settings on this page
// are left as they are.
void CQVTPOptionsPage::OnResetUsageData()
{
    UpdateData(TRUE);
    CQVTPLocalResource scope;
    CString strPrompt;
    strPrompt.LoadString(kResetUsagePromptId);
    if (AfxMessageBox(strPrompt, MB_YESNO) == IDYES)
        CQVTPToolBar::GetCommandUsageCounts().ClearCounts();
}
