// The Mouse page of the customization sheet.
#include "QVTPMousePage.h"

#include "QVTPCustomizePageSupport.h"
#include "QVTPGlobalData.h"
#include "QVTPMouseManager.h"

#include <algorithm>

// Lets the user bind a command to a double click in each registered view. OnInitDialog fills the
// view list, sorted by name, and the command list, then selects the first view. That selection
// raises OnItemchangedListViews, which checks one of the two buttons and shows the bound command.
// The click and selection handlers write straight to g_pQVTPMouseManager, so a change takes effect
// without waiting for OK. m_iCurrViewId carries the chosen view between them, with -1 for none.
IMPLEMENT_DYNCREATE(CQVTPMousePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVTPMousePage, CPropertyPage)
ON_BN_CLICKED(16632, OnNoDblClick)
ON_BN_CLICKED(16633, OnUseDblClick)
ON_LBN_SELCHANGE(16634, OnSelchangeListOfCommands)
ON_NOTIFY(LVN_ITEMCHANGED, 16631, OnItemchangedListViews)
END_MESSAGE_MAP()

CQVTPMousePage::CQVTPMousePage() : CPropertyPage(IDD), m_iCurrViewId(-1) {}

CQVTPMousePage::~CQVTPMousePage() {}

void CQVTPMousePage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, 16631, m_wndListOfViews);
    DDX_Control(pDX, 16634, m_wndListOfCommands);
    DDX_Control(pDX, 16514, m_wndCommandDescription);
    // 16514 is bound twice, as a control to enable and as text, so UpdateData(FALSE) is what puts
    // a new description on the screen.
    DDX_Text(pDX, 16514, m_strCommandDescription);
}

BOOL CQVTPMousePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    CStringList lstNames;
    if (g_pQVTPMouseManager != NULL)
        g_pQVTPMouseManager->ListViewNames(lstNames);

    const CSize sizeIcon(qvtpGlobalData.SmallIconWidth, qvtpGlobalData.SmallIconHeight);
    m_ViewsImages.Create(sizeIcon.cx, sizeIcon.cy, ILC_COLOR32 | ILC_MASK, (int)lstNames.GetCount(), 1);
    m_wndListOfViews.SetImageList(&m_ViewsImages, LVSIL_SMALL);

    CRect rectClient;
    m_wndListOfViews.GetClientRect(&rectClient);
    m_wndListOfViews.InsertColumn(0, _T(""), LVCFMT_LEFT, rectClient.Width() - 1);

    int cxMaxText = 0;
    for (POSITION pos = lstNames.GetHeadPosition(); pos != NULL;)
    {
        const CString strName = lstNames.GetNext(pos);
        const int iViewId = g_pQVTPMouseManager->FindViewId(strName);
        // -1 leaves the row without an icon, as when the view has none or it fails to load.
        int iImage = -1;
        if (const UINT uiIconId = g_pQVTPMouseManager->GetViewIcon(iViewId))
        {
            HICON hIcon = AfxGetApp() != NULL ? AfxGetApp()->LoadIcon(uiIconId) : NULL;
            if (hIcon != NULL)
            {
                iImage = m_ViewsImages.Add(hIcon);
                ::DestroyIcon(hIcon);
            }
        }
        // Ascending text order, whatever the order of registration.
        int iPos = 0;
        // Compare is case-sensitive, so capitals sort before small letters, and an equal text goes
        // after the one already there. With Calendar and Tasks listed, Mail goes in at 1.
        while (iPos < m_wndListOfViews.GetItemCount() && m_wndListOfViews.GetItemText(iPos, 0).Compare(strName) <= 0)
            iPos++;
        const int iItem = m_wndListOfViews.InsertItem(iPos, strName, iImage);
        // The id travels with the row, since the sorted position says nothing about the view.
        m_wndListOfViews.SetItemData(iItem, (DWORD_PTR)iViewId);
        cxMaxText = std::max(cxMaxText, m_wndListOfViews.GetStringWidth(strName));
    }
    m_wndListOfViews.SetColumnWidth(0, sizeIcon.cx + cxMaxText + 10);

    if (CQVTPToolbarCustomize* pSheet = QVTPSheetOf(this))
        pSheet->ListAllCommands(m_wndListOfCommands);

    // Comes after the command list is filled, because the notification it raises may look up a
    // bound command there.
    m_wndListOfViews.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_wndListOfViews.EnsureVisible(0, FALSE);
    // Without rows no selection notification comes, so the controls are disabled here.
    if (m_wndListOfViews.GetItemCount() == 0)
        EnableDblClickControls(FALSE);
    return TRUE;
}

void CQVTPMousePage::OnItemchangedListViews(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMLISTVIEW* pNMListView = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (pNMListView->uChanged != LVIF_STATE)
        return;
    // A change of selection also reports the row that lost it; asking the list for its selected
    // row settles both cases. With none selected, the old view stays current.
    const int iItem = m_wndListOfViews.GetNextItem(-1, LVNI_SELECTED);
    if (iItem < 0)
        return;
    m_iCurrViewId = (int)m_wndListOfViews.GetItemData(iItem);
    const UINT uiCmd = g_pQVTPMouseManager != NULL ? g_pQVTPMouseManager->GetDoubleClickCommand(m_iCurrViewId) : 0;
    if (uiCmd != 0)
    {
        CheckDlgButton(16633, BST_CHECKED);
        CheckDlgButton(16632, BST_UNCHECKED);
        EnableDblClickControls(TRUE);
        SelectCommand(uiCmd);
    }
    else
    {
        CheckDlgButton(16632, BST_CHECKED);
        CheckDlgButton(16633, BST_UNCHECKED);
        EnableDblClickControls(FALSE);
    }
}

void CQVTPMousePage::EnableDblClickControls(BOOL bEnable)
{
    m_wndListOfCommands.EnableWindow(bEnable);
    m_wndCommandDescription.EnableWindow(bEnable);
    if (!bEnable)
    {
        // Clearing the selection and the text keeps the previous view's command from showing for a
        // view that has none.
        m_wndListOfCommands.SetCurSel(-1);
        m_strCommandDescription.Empty();
        UpdateData(FALSE);
    }
}

BOOL CQVTPMousePage::SelectCommand(UINT uiCmd)
{
    // The description is set even when no row carries the command; the list selection then stays
    // as it was and FALSE is returned.
    m_strCommandDescription = QVTPCommandPrompt(this, uiCmd);

    BOOL bFound = FALSE;
    for (int i = 0; i < m_wndListOfCommands.GetCount(); i++)
        if ((UINT)m_wndListOfCommands.GetItemData(i) == uiCmd)
        {
            m_wndListOfCommands.SetCurSel(i);
            m_wndListOfCommands.SetTopIndex(i);
            bFound = TRUE;
            break;
        }
    UpdateData(FALSE);
    return bFound;
}

void CQVTPMousePage::OnNoDblClick()
{
    if (g_pQVTPMouseManager != NULL && m_iCurrViewId >= 0)
        g_pQVTPMouseManager->SetDoubleClickCommand(m_iCurrViewId, 0);
    EnableDblClickControls(FALSE);
}

void CQVTPMousePage::OnUseDblClick()
{
    EnableDblClickControls(TRUE);
    if (m_iCurrViewId < 0)
    {
        ::MessageBeep((UINT)-1);
        return;
    }
    // Unbound until a command is picked.
    if (g_pQVTPMouseManager != NULL)
        g_pQVTPMouseManager->SetDoubleClickCommand(m_iCurrViewId, 0);
}

void CQVTPMousePage::OnSelchangeListOfCommands()
{
    if (m_iCurrViewId < 0)
    {
        ::MessageBeep((UINT)-1);
        return;
    }
    const int iSel = m_wndListOfCommands.GetCurSel();
    if (iSel < 0)
        return;
    const UINT uiCmd = (UINT)m_wndListOfCommands.GetItemData(iSel);
    SelectCommand(uiCmd);
    if (g_pQVTPMouseManager != NULL)
        g_pQVTPMouseManager->SetDoubleClickCommand(m_iCurrViewId, uiCmd);
    UpdateData(FALSE);
}
