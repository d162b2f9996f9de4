// The Keyboard page of the customization sheet.
#include "QVTPKeyboardPage.h"

#include "QVTPCustomizePageSupport.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolbarButton.h"

#include <algorithm>

// Lets the user see, assign, remove and reset the shortcut keys of one accelerator table at a
// time, that of a document template or of the parent frame. Choosing a target copies its table
// into m_lpAccel; choosing a category and then a command lists the records of that copy which
// carry the command. Assign and Remove edit the copy and hand it to the keyboard manager, which
// puts a new table in place at once. The key list's items and m_pSelEntry point into the copy, so
// code that frees or replaces it must refresh them too.
IMPLEMENT_DYNCREATE(CQVTPKeyboardPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVTPKeyboardPage, CPropertyPage)
ON_CBN_SELCHANGE(16601, OnSelchangeCategory)
ON_LBN_SELCHANGE(16641, OnSelchangeCommandsList)
ON_LBN_SELCHANGE(16643, OnSelchangeCurrentKeysList)
ON_CBN_SELCHANGE(16642, OnSelchangeViewType)
ON_EN_UPDATE(16644, OnUpdateNewShortcutKey)
ON_BN_CLICKED(16645, OnAssign)
ON_BN_CLICKED(16646, OnRemove)
ON_BN_CLICKED(16647, OnResetAll)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
const UINT kDefaultTargetId = 16114;
const UINT kUnassignedId = 16009;
const UINT kResetKeysPromptId = 16115;
// The bits that make two shortcuts differ. Other fVirt bits, such as FNOINVERT (0x02), are left
// out of comparisons.
const BYTE kKeyBits = FVIRTKEY | FSHIFT | FCONTROL | FALT; // 0x1D

} // namespace

CQVTPKeyboardPage::CQVTPKeyboardPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(IDD), m_pParentFrame(pParentFrame), m_bAutoSet(bAutoSet), m_hAccelTable(NULL), m_lpAccel(NULL),
      m_nAccelSize(0), m_pSelTemplate(NULL), m_pSelButton(NULL), m_pSelEntry(NULL), m_bIsAlreadyAssigned(FALSE)
{
}

CQVTPKeyboardPage::~CQVTPKeyboardPage()
{
    FreeWorkingCopy();
}

void CQVTPKeyboardPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, 16601, m_wndCategoryList);
    DDX_Control(pDX, 16641, m_wndCommandsList);
    DDX_Control(pDX, 16642, m_wndViewTypeList);
    DDX_Control(pDX, 16526, m_wndViewIcon);
    DDX_Control(pDX, 16643, m_wndCurrentKeysList);
    DDX_Control(pDX, 16644, m_wndNewKey);
    DDX_Control(pDX, 16528, m_wndAssignedToTitle);
    DDX_Control(pDX, 16645, m_wndAssignButton);
    DDX_Control(pDX, 16646, m_wndRemoveButton);
    DDX_Control(pDX, 16647, m_wndResetAllButton);
    DDX_Text(pDX, 16514, m_strDescription);
    DDX_Text(pDX, 16527, m_strAssignedTo);
}

BOOL CQVTPKeyboardPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    if (CQVTPToolbarCustomize* pSheet = QVTPSheetOf(this))
        pSheet->FillCategoryCombo(m_wndCategoryList, FALSE);
    m_wndCategoryList.SetCurSel(0);

    // A target whose every key the user removed has no table, yet stays one: keys may be
    // given to it again.
    if (m_bAutoSet)
        QVTPAddDocTemplates(m_wndViewTypeList, FALSE, NULL, [](CMultiDocTemplate* pTemplate) -> BOOL {
            return g_pQVTPKeyboardManager != NULL && g_pQVTPKeyboardManager->LostEveryKey(pTemplate, NULL);
        });

    // The frame is offered if it has a table now or if the manager recorded that its last key was
    // removed. A frame that had no table to begin with is not listed.
    if (m_pParentFrame != NULL &&
        (m_pParentFrame->m_hAccelTable != NULL ||
         (g_pQVTPKeyboardManager != NULL && g_pQVTPKeyboardManager->LostEveryKey(NULL, m_pParentFrame))))
    {
        const int iItem = m_wndViewTypeList.AddString(QVTPLoadToolkitString(kDefaultTargetId));
        // Zero item data marks the frame's entry: OnSelchangeViewType reads it as a null template
        // and turns to m_pParentFrame.
        m_wndViewTypeList.SetItemData(iItem, 0);
        m_wndViewTypeList.SetCurSel(iItem);
        OnSelchangeViewType();
    }
    if (m_wndViewTypeList.GetCurSel() < 0)
    {
        m_wndViewTypeList.SetCurSel(0);
        OnSelchangeViewType();
    }
    // SetCurSel sends no selection notification, so the handler is called by hand. It comes after
    // the target is chosen because listing a command's keys needs the working copy to be loaded.
    OnSelchangeCategory();
    return TRUE;
}

void CQVTPKeyboardPage::OnDestroy()
{
    // The destructor frees the copy again for a page whose window was never created; after this
    // call it finds NULL and does nothing.
    FreeWorkingCopy();
    CPropertyPage::OnDestroy();
}

// ---- the target table ----------------------------------------------------------------------

void CQVTPKeyboardPage::FreeWorkingCopy()
{
    delete[] m_lpAccel;
    m_lpAccel = NULL;
    m_nAccelSize = 0;
    // The selected entry points into the array just deleted, so it must go with it.
    m_pSelEntry = NULL;
}

void CQVTPKeyboardPage::OnSelchangeViewType()
{
    FreeWorkingCopy();
    m_hAccelTable = NULL;
    m_pSelTemplate = NULL;

    const int iSel = m_wndViewTypeList.GetCurSel();
    if (iSel < 0)
    {
        m_wndViewIcon.SetIcon(NULL);
        return;
    }
    // A null pointer here stands for the parent frame, not for an error.
    CMultiDocTemplate* pTemplate = reinterpret_cast<CMultiDocTemplate*>(m_wndViewTypeList.GetItemDataPtr(iSel));
    HICON hIcon = NULL;
    if (pTemplate != NULL)
    {
        if (CWinApp* pApp = AfxGetApp())
            hIcon = pApp->LoadIcon(pTemplate->m_nIDResource);
        m_hAccelTable = pTemplate->m_hAccelTable;
    }
    else if (m_pParentFrame != NULL)
    {
        hIcon = (HICON)::GetClassLongPtr(m_pParentFrame->GetSafeHwnd(), GCLP_HICON);
        m_hAccelTable = m_pParentFrame->m_hAccelTable;
    }
    if (hIcon == NULL)
        hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    m_wndViewIcon.SetIcon(hIcon);

    // With a NULL buffer CopyAcceleratorTable only counts the records; the second call below fills
    // the array. A target without a table leaves m_lpAccel NULL and the size 0, and a first key
    // can still be assigned.
    const int nCount = m_hAccelTable != NULL ? ::CopyAcceleratorTable(m_hAccelTable, NULL, 0) : 0;
    if (nCount > 0)
    {
        m_lpAccel = new ACCEL[nCount];
        m_nAccelSize = ::CopyAcceleratorTable(m_hAccelTable, m_lpAccel, nCount);
    }
    m_pSelTemplate = pTemplate;
    // The listed keys still point into the copy freed above, so the list is rebuilt from the new
    // one.
    OnSelchangeCommandsList();
}

// ---- categories and commands -----------------------------------------------------------------

void CQVTPKeyboardPage::OnSelchangeCategory()
{
    UpdateData();
    m_wndCommandsList.ResetContent();
    m_wndCurrentKeysList.ResetContent();
    const int iCategory = m_wndCategoryList.GetCurSel();
    CObList* pList = iCategory >= 0 ? reinterpret_cast<CObList*>(m_wndCategoryList.GetItemDataPtr(iCategory)) : NULL;
    // GetItemDataPtr answers -1 on failure, which would otherwise pass for a valid pointer. The
    // same test guards the other lists.
    if (pList == reinterpret_cast<CObList*>(-1))
        pList = NULL;
    CString strCategory;
    if (iCategory >= 0)
        m_wndCategoryList.GetLBText(iCategory, strCategory);
    const BOOL bAllCommands = strCategory == m_strAllCommands;

    int cxMax = 0;
    if (pList != NULL)
    {
        CClientDC dc(&m_wndCommandsList);
        // Text must be measured in the list's own font, as a fresh DC has the system font selected
        // and would give a wrong scroll width.
        CFont* pOldFont = dc.SelectObject(m_wndCommandsList.GetFont());
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        {
            CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(pList->GetNext(pos));
            // Entries with these ids, such as separators, name no command that a key could invoke.
            if (pButton->m_nID == 0 || pButton->m_nID == (UINT)-1)
                continue;
            CString strText = pButton->m_strText;
            // Commands of equal text are told apart by their names in the lists.
            if (!pButton->m_strTextCustom.IsEmpty() &&
                (bAllCommands || CQVTPToolbarCustomize::CountButtonsWithText(pButton->m_strText, *pList) > 1))
                strText = pButton->m_strTextCustom;
            const int iItem = m_wndCommandsList.AddString(strText);
            m_wndCommandsList.SetItemDataPtr(iItem, pButton);
            cxMax = std::max<int>(cxMax, dc.GetTextExtent(strText).cx);
        }
        dc.SelectObject(pOldFont);
    }
    m_wndCommandsList.SetHorizontalExtent(cxMax + ::GetSystemMetrics(SM_CXHSCROLL));
    m_wndNewKey.EnableWindow(FALSE);
    // On an empty list this selects nothing, and the call below then clears the selected button
    // and leaves the new key edit disabled.
    m_wndCommandsList.SetCurSel(0);
    OnSelchangeCommandsList();
}

int CQVTPKeyboardPage::AddKeyItem(LPACCEL lpAccel)
{
    CQVTPKeyHelper helper(lpAccel);
    CString strKey;
    helper.Format(strKey);
    const int iItem = m_wndCurrentKeysList.AddString(strKey);
    // The item holds the record's address, not a copy, so lpAccel must be an element of m_lpAccel
    // and not a local ACCEL.
    m_wndCurrentKeysList.SetItemDataPtr(iItem, lpAccel);
    return iItem;
}

void CQVTPKeyboardPage::OnSelchangeCommandsList()
{
    m_strDescription.Empty();
    m_wndCurrentKeysList.ResetContent();
    // Emptying the list sends no notification; this call drops m_pSelEntry and disables Remove.
    OnSelchangeCurrentKeysList();

    const int iSel = m_wndCommandsList.GetCurSel();
    m_pSelButton = iSel >= 0 ? reinterpret_cast<CQVTPToolbarButton*>(m_wndCommandsList.GetItemDataPtr(iSel)) : NULL;
    if (m_pSelButton == reinterpret_cast<CQVTPToolbarButton*>(-1))
        m_pSelButton = NULL;
    if (m_pSelButton == NULL)
        m_wndNewKey.EnableWindow(FALSE);
    else
    {
        m_strDescription = QVTPCommandPrompt(this, m_pSelButton->m_nID);
        // An accelerator record stores its command in 16 bits, so the button's id is cut to a WORD
        // before comparing.
        for (int i = 0; i < m_nAccelSize; i++)
            if (m_lpAccel[i].cmd == (WORD)m_pSelButton->m_nID)
                AddKeyItem(&m_lpAccel[i]);
        m_wndNewKey.EnableWindow(TRUE);
    }
    UpdateData(FALSE);
}

void CQVTPKeyboardPage::OnSelchangeCurrentKeysList()
{
    const int iSel = m_wndCurrentKeysList.GetCurSel();
    m_pSelEntry = iSel >= 0 ? reinterpret_cast<LPACCEL>(m_wndCurrentKeysList.GetItemDataPtr(iSel)) : NULL;
    if (m_pSelEntry == reinterpret_cast<LPACCEL>(-1))
        m_pSelEntry = NULL;
    m_wndRemoveButton.EnableWindow(m_pSelEntry != NULL);
}

// ---- the captured key --------------------------------------------------------------------------

LPACCEL CQVTPKeyboardPage::FindRecord(const ACCEL& accel) const
{
    // Compares key and modifiers but not the command, so it finds the owner of a shortcut whoever
    // that is. For example, Ctrl+S as a virtual key has fVirt 0x09; a stored 0x0B matches as well,
    // since 0x0B & 0x1D is 0x09.
    for (int i = 0; i < m_nAccelSize; i++)
        if (m_lpAccel[i].key == accel.key && (m_lpAccel[i].fVirt & kKeyBits) == (accel.fVirt & kKeyBits))
            return &m_lpAccel[i];
    return NULL;
}

void CQVTPKeyboardPage::OnUpdateNewShortcutKey()
{
    m_strAssignedTo.Empty();
    m_wndAssignedToTitle.ShowWindow(SW_HIDE);
    m_wndAssignButton.EnableWindow(FALSE);
    // OnAssign reads this flag to choose between handing over an existing record and appending a
    // new one, so it is worked out afresh on each change of the edit.
    m_bIsAlreadyAssigned = FALSE;

    if (m_wndNewKey.IsKeyDefined())
    {
        if (LPACCEL pOwner = FindRecord(*m_wndNewKey.GetAccel()))
        {
            CQVTPToolbarCustomize* pSheet = QVTPSheetOf(this);
            LPCTSTR lpszName = pSheet != NULL ? pSheet->GetCommandName(pOwner->cmd) : NULL;
            m_strAssignedTo = lpszName != NULL ? lpszName : _T("????");
            m_bIsAlreadyAssigned = TRUE;
            // Assign stays disabled when the key already belongs to the selected command, as
            // nothing would change and the key would be listed twice.
            m_wndAssignButton.EnableWindow(m_pSelButton != NULL && pOwner->cmd != (WORD)m_pSelButton->m_nID);
        }
        else
        {
            m_strAssignedTo = QVTPLoadToolkitString(kUnassignedId);
            m_wndAssignButton.EnableWindow(TRUE);
        }
        m_wndAssignedToTitle.ShowWindow(SW_SHOW);
    }
    UpdateData(FALSE);
}

// ---- changes -------------------------------------------------------------------------------------

void CQVTPKeyboardPage::ReplaceWorkingCopy(LPACCEL lpNew, int nNewSize)
{
    // The key list's items point into the old copy: they follow their records.
    for (int i = 0; i < m_wndCurrentKeysList.GetCount(); i++)
    {
        LPACCEL lpOld = reinterpret_cast<LPACCEL>(m_wndCurrentKeysList.GetItemDataPtr(i));
        if (lpOld == NULL || lpOld == reinterpret_cast<LPACCEL>(-1) || m_lpAccel == NULL)
            continue;
        // The index comes from the old array's address, so this loop must run before the delete.
        // When three records grow to four, an item on old record 2 moves to lpNew[2]. This holds
        // only if the kept records stay at their indexes.
        const INT_PTR iIndex = lpOld - m_lpAccel;
        m_wndCurrentKeysList.SetItemDataPtr(i, iIndex >= 0 && iIndex < nNewSize ? &lpNew[iIndex] : NULL);
    }
    delete[] m_lpAccel;
    // The page takes ownership of lpNew, which must come from new[] or be NULL.
    m_lpAccel = lpNew;
    m_nAccelSize = nNewSize;
    m_pSelEntry = NULL;
}

void CQVTPKeyboardPage::InstallWorkingCopy()
{
    if (g_pQVTPKeyboardManager == NULL)
        return;
    if (m_nAccelSize > 0)
    {
        // The manager builds its own system table from these records, so the page keeps and later
        // frees m_lpAccel.
        g_pQVTPKeyboardManager->InstallAcceleratorTable(m_pSelTemplate, m_lpAccel, m_nAccelSize, NULL);
        return;
    }
    // The system makes no table of zero records: the target keeps no table, so the last
    // removed key is gone indeed (a table the manager made is destroyed).
    g_pQVTPKeyboardManager->InstallAcceleratorTable(m_pSelTemplate, (HACCEL)NULL, NULL);
}

void CQVTPKeyboardPage::OnAssign()
{
    if (m_pSelButton == NULL || !m_wndNewKey.IsKeyDefined())
        return;
    ACCEL accel = *m_wndNewKey.GetAccel();
    accel.cmd = (WORD)m_pSelButton->m_nID;
    CQVTPToolbarCustomize* pSheet = QVTPSheetOf(this);
    // A refusal leaves the table and the captured key as they were.
    if (pSheet != NULL && !pSheet->ConfirmKeyAssignment(accel))
        return;

    LPACCEL lpNewRecord = NULL;
    if (m_bIsAlreadyAssigned)
    {
        if (LPACCEL pOwner = FindRecord(accel))
        {
            // The record changes its command in place, so the shortcut leaves its former owner and
            // the table's size stays the same.
            pOwner->cmd = accel.cmd;
            AddKeyItem(pOwner);
        }
    }
    else
    {
        LPACCEL lpNew = new ACCEL[m_nAccelSize + 1];
        std::copy(m_lpAccel, m_lpAccel + m_nAccelSize, lpNew);
        lpNew[m_nAccelSize] = accel;
        ReplaceWorkingCopy(lpNew, m_nAccelSize + 1);
        // m_nAccelSize has already grown here: going from 3 records to 4, the new one is at index
        // 3.
        lpNewRecord = &m_lpAccel[m_nAccelSize - 1];
    }
    InstallWorkingCopy();
    if (lpNewRecord != NULL)
        AddKeyItem(lpNewRecord);

    m_wndNewKey.ClearKey();
    // With no key captured, this hides the owner's title, empties its name and disables Assign.
    OnUpdateNewShortcutKey();
    m_wndCommandsList.SetFocus();
}

void CQVTPKeyboardPage::OnRemove()
{
    if (m_pSelEntry == NULL || m_lpAccel == NULL)
        return;
    const INT_PTR iRemoved = m_pSelEntry - m_lpAccel;
    if (iRemoved < 0 || iRemoved >= m_nAccelSize)
        return;
    const int nNewSize = m_nAccelSize - 1;
    LPACCEL lpNew = nNewSize > 0 ? new ACCEL[nNewSize] : NULL;
    // Closes the gap while keeping the order: removing index 1 of 3 copies old 0 and 2 to new 0
    // and 1. Later records change index, so the key list has to be emptied before
    // ReplaceWorkingCopy maps items by index.
    for (int i = 0, j = 0; i < m_nAccelSize; i++)
        if (i != iRemoved)
            lpNew[j++] = m_lpAccel[i];
    // The items are listed again below; only the copy changes here.
    m_wndCurrentKeysList.ResetContent();
    ReplaceWorkingCopy(lpNew, nNewSize);
    InstallWorkingCopy();
    OnSelchangeCommandsList();
    m_wndCommandsList.SetFocus();
}

void CQVTPKeyboardPage::OnResetAll()
{
    if (AfxMessageBox(QVTPLoadToolkitString(kResetKeysPromptId), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (g_pQVTPKeyboardManager != NULL)
        g_pQVTPKeyboardManager->ResetAllTables();
    // Sent after the reset, so a handler in the frame finds the reloaded tables in place.
    if (m_pParentFrame != NULL)
        m_pParentFrame->SendMessage(QVTTOOLBAR_RESETKEYBAORD);
    // The working copy still holds the keys from before the reset; it is read again from the
    // target's current table, or the next change would install the old keys once more.
    OnSelchangeViewType();
    OnSelchangeCommandsList();
}
