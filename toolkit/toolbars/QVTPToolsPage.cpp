// The Tools page of the customization sheet.
#include "QVTPToolsPage.h"

#include "QVTPCustomizePageSupport.h"
#include "QVTPUserToolsManager.h"

// Edits the user tools held by the global tools manager, with one list row for each tool. A row's
// item data is a pointer to the manager's own object, so typing changes the tool at once and there
// is no separate apply step. The list's hooks pass adding, renaming, moving and removing on to the
// manager, and a selection change loads the tool's texts into the page. Text then flows from the
// edits through the page's string members to the selected tool. The sheet is told of selection
// changes and validates the tools before the page is left.
IMPLEMENT_DYNCREATE(CQVTPToolsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVTPToolsPage, CPropertyPage)
ON_BN_CLICKED(16923, OnBrowseCommand)
ON_BN_CLICKED(16989, OnArgumentsOptions)
ON_BN_CLICKED(16997, OnInitialDirectoryOptions)
ON_EN_UPDATE(16922, OnUpdateTool)
ON_EN_UPDATE(16924, OnUpdateTool)
ON_EN_UPDATE(16925, OnUpdateTool)
END_MESSAGE_MAP()

namespace
{
const UINT kToolsLimitId = 16024;

// Gives the tool stored in a row's item data. A negative index, meaning no selection, gives NULL,
// which callers treat as "no tool".
CQVTPUserTool* ToolOf(const CQVTPEditListBox& list, int iItem)
{
    return iItem >= 0 ? reinterpret_cast<CQVTPUserTool*>(list.GetItemData(iItem)) : NULL;
}
} // namespace

// The constant result allows the call to serve as an initializer, and a reference to the function
// draws this source into a static link.
int QVTPLinkToolsPage()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CQVTPToolsPage));
    return 1;
}

// ---- the list's hooks ----------------------------------------------------------------------------

void CToolsList::OnSelectionChanged()
{
    // Without a selected tool the three texts are emptied, so the edits don't keep showing the
    // previous tool.
    CQVTPUserTool* pTool = ToolOf(*this, GetSelItem());
    if (pTool != NULL)
    {
        m_pParent->m_strCommand = pTool->GetCommand();
        m_pParent->m_strArguments = pTool->m_strArguments;
        m_pParent->m_strInitialDirectory = pTool->m_strInitialDirectory;
    }
    else
    {
        m_pParent->m_strCommand.Empty();
        m_pParent->m_strArguments.Empty();
        m_pParent->m_strInitialDirectory.Empty();
    }
    CQVTPToolbarCustomize* pSheet = m_pParent->m_pParentSheet;
    // The sheet must hear of the old tool before m_pSelTool is overwritten, and of the new one
    // only after the page shows it.
    if (pSheet != NULL)
        pSheet->OnToolSelectionLeaving(m_pParent->m_pSelTool);
    m_pParent->m_pSelTool = pTool;
    m_pParent->UpdateData(FALSE);
    m_pParent->EnableControls();
    if (pSheet != NULL)
        pSheet->OnToolSelected(pTool);
}

BOOL CToolsList::OnBeforeRemoveItem(int iItem)
{
    if (CQVTPUserTool* pTool = ToolOf(*this, iItem))
        if (g_pQVTPUserToolsManager != NULL)
            g_pQVTPUserToolsManager->RemoveTool(pTool);
    // The tool has just been handed to RemoveTool, so the pointer is dropped here. Otherwise the
    // next selection change would pass it to the sheet as the tool being left.
    m_pParent->m_pSelTool = NULL;
    return TRUE;
}

// The row exists before its tool does. If no tool can be created, for example at the limit, the
// row is taken out again.
void CToolsList::OnAfterAddItem(int iItem)
{
    CQVTPUserTool* pTool = m_pParent->CreateNewTool();
    if (pTool == NULL)
    {
        RemoveItem(iItem);
        return;
    }
    pTool->m_strLabel = GetItemText(iItem);
    // The pointer has to be in the row before OnSelectionChanged runs, because that reads the tool
    // back from the item data.
    SetItemData(iItem, (DWORD_PTR)pTool);
    OnSelectionChanged();
}

void CToolsList::OnAfterRenameItem(int iItem)
{
    if (CQVTPUserTool* pTool = ToolOf(*this, iItem))
        pTool->m_strLabel = GetItemText(iItem);
}

// Keeps the manager's order in step with the rows, since OnInitDialog fills the list in the
// manager's order.
void CToolsList::OnAfterMoveItemUp(int iItem)
{
    if (g_pQVTPUserToolsManager != NULL)
        g_pQVTPUserToolsManager->MoveToolUp(ToolOf(*this, iItem));
}

void CToolsList::OnAfterMoveItemDown(int iItem)
{
    if (g_pQVTPUserToolsManager != NULL)
        g_pQVTPUserToolsManager->MoveToolDown(ToolOf(*this, iItem));
}

// ---- the page --------------------------------------------------------------------------------------

CQVTPToolsPage::CQVTPToolsPage() : CPropertyPage(IDD), m_wndToolsList(this), m_pSelTool(NULL), m_pParentSheet(NULL) {}

CQVTPToolsPage::~CQVTPToolsPage() {}

// The first pass attaches the controls; later passes only move the three texts, to the controls
// for UpdateData(FALSE) and from them for UpdateData().
void CQVTPToolsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, 16997, m_wndInitialDirBtn);
    DDX_Control(pDX, 16989, m_wndArgumentsBtn);
    DDX_Control(pDX, 16924, m_wndArgumentsEdit);
    DDX_Control(pDX, 16925, m_wndInitialDirEdit);
    DDX_Control(pDX, 16922, m_wndCommandEdit);
    DDX_Control(pDX, 16923, m_wndBrowseBtn);
    DDX_Control(pDX, 16921, m_wndToolsList);
    DDX_Text(pDX, 16922, m_strCommand);
    DDX_Text(pDX, 16924, m_strArguments);
    DDX_Text(pDX, 16925, m_strInitialDirectory);
}

BOOL CQVTPToolsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_pParentSheet = QVTPSheetOf(this);
    {
        // The object lives only for this block, so it is gone before the LoadMenu calls below.
        CQVTPLocalResource scope;
        m_wndToolsList.SetStandardButtons();
    }
    if (m_pParentSheet != NULL)
        m_pParentSheet->OnToolsPageInit();

    if (g_pQVTPUserToolsManager != NULL)
    {
        const CObList& lstTools = g_pQVTPUserToolsManager->GetUserTools();
        for (POSITION pos = lstTools.GetHeadPosition(); pos != NULL;)
        {
            CQVTPUserTool* pTool = static_cast<CQVTPUserTool*>(lstTools.GetNext(pos));
            m_wndToolsList.AddItem(pTool->m_strLabel, (DWORD_PTR)pTool);
        }
        if (g_pQVTPUserToolsManager->m_uiInitDirMenuID != 0 &&
            m_menuInitialDir.LoadMenu(g_pQVTPUserToolsManager->m_uiInitDirMenuID))
        {
            m_wndInitialDirBtn.ShowWindow(SW_SHOW);
            // The button gets the first popup of the loaded menu. That popup belongs to
            // m_menuInitialDir, a member, so the handle stays valid after this method returns.
            m_wndInitialDirBtn.m_hMenu = ::GetSubMenu(m_menuInitialDir.GetSafeHmenu(), 0);
            m_wndInitialDirBtn.m_bRightArrow = TRUE;
        }
        if (g_pQVTPUserToolsManager->m_uiArgumentsMenuID != 0 &&
            m_menuArguments.LoadMenu(g_pQVTPUserToolsManager->m_uiArgumentsMenuID))
        {
            m_wndArgumentsBtn.ShowWindow(SW_SHOW);
            m_wndArgumentsBtn.m_hMenu = ::GetSubMenu(m_menuArguments.GetSafeHmenu(), 0);
            m_wndArgumentsBtn.m_bRightArrow = TRUE;
        }
    }
    EnableControls();
    return TRUE;
}

// Returning FALSE keeps the page active, so the user can't leave it while the sheet rejects the
// tools.
BOOL CQVTPToolsPage::OnKillActive()
{
    if (m_pParentSheet != NULL && g_pQVTPUserToolsManager != NULL &&
        !m_pParentSheet->ValidateTools(g_pQVTPUserToolsManager->GetUserTools()))
        return FALSE;
    return CPropertyPage::OnKillActive();
}

void CQVTPToolsPage::EnableControls()
{
    // Row 0 is a valid selection, hence the comparison with >= 0.
    const BOOL bSelected = m_wndToolsList.GetSafeHwnd() != NULL && m_wndToolsList.GetSelItem() >= 0;
    m_wndCommandEdit.EnableWindow(bSelected);
    m_wndArgumentsEdit.EnableWindow(bSelected);
    m_wndInitialDirEdit.EnableWindow(bSelected);
    m_wndBrowseBtn.EnableWindow(bSelected);
    m_wndInitialDirBtn.EnableWindow(bSelected);
    m_wndArgumentsBtn.EnableWindow(bSelected);
}

// Runs on each change in one of the three edits and copies all three texts into the selected tool.
// With no tool selected, the text is wiped instead.
void CQVTPToolsPage::OnUpdateTool()
{
    UpdateData();
    CQVTPUserTool* pTool = ToolOf(m_wndToolsList, m_wndToolsList.GetSelItem());
    if (pTool != NULL)
    {
        pTool->SetCommand(m_strCommand);
        pTool->m_strArguments = m_strArguments;
        pTool->m_strInitialDirectory = m_strInitialDirectory;
    }
    else
    {
        m_strCommand.Empty();
        m_strArguments.Empty();
        m_strInitialDirectory.Empty();
        UpdateData(FALSE);
    }
    EnableControls();
}

void CQVTPToolsPage::OnBrowseCommand()
{
    if (g_pQVTPUserToolsManager == NULL)
        return;
    CFileDialog dlg(TRUE, g_pQVTPUserToolsManager->m_strDefExt, NULL, OFN_HIDEREADONLY | OFN_EXPLORER,
                    g_pQVTPUserToolsManager->m_strFilter, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_strCommand = dlg.GetPathName();
    UpdateData(FALSE);
    // UpdateData ignores control notifications while it runs, so the new path would not reach the
    // tool without this direct call.
    OnUpdateTool();
}

// The chosen menu command's id is also the id of the string to insert; 0, or an id without a
// string, leaves the edit untouched.
void CQVTPToolsPage::TypeMacro(CEdit& wndEdit, int nMenuResult)
{
    if (nMenuResult == 0)
        return;
    CString strMacro;
    if (!strMacro.LoadString((UINT)nMenuResult))
        return;
    // Sending characters as if typed puts them at the caret, replacing any selected text, and
    // raises EN_UPDATE, so OnUpdateTool stores the result. A four-character macro takes four
    // messages.
    for (int i = 0; i < strMacro.GetLength(); i++)
        wndEdit.SendMessage(WM_CHAR, (WPARAM)strMacro[i]);
}

void CQVTPToolsPage::OnArgumentsOptions()
{
    TypeMacro(m_wndArgumentsEdit, m_wndArgumentsBtn.m_nMenuResult);
}

void CQVTPToolsPage::OnInitialDirectoryOptions()
{
    TypeMacro(m_wndInitialDirEdit, m_wndInitialDirBtn.m_nMenuResult);
}

// Returns NULL without a manager or once the limit is reached. With a limit of 10, the tenth tool
// is still created, while an eleventh attempt shows the message.
CQVTPUserTool* CQVTPToolsPage::CreateNewTool()
{
    if (g_pQVTPUserToolsManager == NULL)
        return NULL;
    const int nMaxTools = g_pQVTPUserToolsManager->GetMaxTools();
    if (g_pQVTPUserToolsManager->GetUserTools().GetCount() >= nMaxTools)
    {
        CString strPrompt;
        strPrompt.Format(QVTPLoadToolkitString(kToolsLimitId), nMaxTools);
        AfxMessageBox(strPrompt);
        return NULL;
    }
    return g_pQVTPUserToolsManager->CreateNewTool();
}
