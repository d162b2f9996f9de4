/*
 * Shows a tab control with a settings page laid inside it as a child window. CDlgSysSetup creates
 * the page when it opens, places it below the tab strip, shows or hides it as the tab changes and
 * destroys it together with its own window. It owns the page through m_pSetup, which both
 * OnDestroy and the destructor may release. A cancel in the page is passed up to the surrounding
 * dialog.
 */
#include "system/DlgSysSetup.h"

#include "system/SystemDialogsRes.h"

namespace
{
// Entry i is bound to m_combos[i], so the order here gives each member its meaning. Two general
// boxes and eight rows of three make 26; row n starts at 2 + 3 * (n - 1), so row 3 starts at index
// 8. An id left out would still compile and leave a 0 at the end.
const int kComboIds[CDlgSetup::kCombos] = {
    IDC_SETUP_LANGUAGE, IDC_SETUP_LINK_TYPE,
    IDC_SETUP_TYPE1,    IDC_SETUP_SOURCE1,   IDC_SETUP_FAULT1, IDC_SETUP_TYPE2, IDC_SETUP_SOURCE2, IDC_SETUP_FAULT2,
    IDC_SETUP_TYPE3,    IDC_SETUP_SOURCE3,   IDC_SETUP_FAULT3, IDC_SETUP_TYPE4, IDC_SETUP_SOURCE4, IDC_SETUP_FAULT4,
    IDC_SETUP_TYPE5,    IDC_SETUP_SOURCE5,   IDC_SETUP_FAULT5, IDC_SETUP_TYPE6, IDC_SETUP_SOURCE6, IDC_SETUP_FAULT6,
    IDC_SETUP_TYPE7,    IDC_SETUP_SOURCE7,   IDC_SETUP_FAULT7, IDC_SETUP_TYPE8, IDC_SETUP_SOURCE8, IDC_SETUP_FAULT8,
};
const int kSettingsTab = 0;
}

// ---- CDlgSetup -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDlgSetup, CQVTPDialog)

BEGIN_MESSAGE_MAP(CDlgSetup, CQVTPDialog)
    ON_BN_CLICKED(IDC_SETUP_TEST, &CDlgSetup::OnTest)
END_MESSAGE_MAP()

CDlgSetup::CDlgSetup(CWnd* pParent) : CQVTPDialog(IDD_SYSTEM_SETUP, pParent)
{
    EnableThemePainting(TRUE, FALSE);
}

void CDlgSetup::DoDataExchange(CDataExchange* pDX)
{
    CQVTPDialog::DoDataExchange(pDX);
    for (int i = 0; i < kCombos; ++i)
        DDX_Control(pDX, kComboIds[i], m_combos[i]);
}

BOOL CDlgSetup::OnInitDialog()
{
    CQVTPDialog::OnInitDialog();
    for (CComboBox& combo : m_combos)
        combo.SetCurSel(0);
    return TRUE;
}

void CDlgSetup::OnOK()
{
}

void CDlgSetup::OnCancel()
{
    // The system dialog is the first window up the parent chain that is no child.
    CWnd* pDialog = GetParentOwner();
    // Sends what a click on a Cancel button would send. The comparison with this matters because
    // GetParentOwner starts at the window itself: without it, a page that is no child would keep
    // sending the command to itself.
    if (pDialog != NULL && pDialog != this)
        pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void CDlgSetup::OnTest()
{
    AfxMessageBox(L"设备打开失败！", MB_OK);
}

// ---- CDlgSysSetup ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDlgSysSetup, CQVTPDialog)

BEGIN_MESSAGE_MAP(CDlgSysSetup, CQVTPDialog)
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_NOTIFY(TCN_SELCHANGE, IDC_SYSTEM_TABS, &CDlgSysSetup::OnTabChange)
END_MESSAGE_MAP()

CDlgSysSetup::CDlgSysSetup(CWnd* pParent) : CQVTPDialog(IDD_SYSTEM, pParent), m_pSetup(nullptr)
{
    EnableThemePainting(TRUE, FALSE);
}

CDlgSysSetup::~CDlgSysSetup()
{
    // Covers a page that OnDestroy has not released; after OnDestroy the pointer is null and this
    // does nothing.
    delete m_pSetup;
}

void CDlgSysSetup::DoDataExchange(CDataExchange* pDX)
{
    CQVTPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SYSTEM_TABS, m_tab);
}

BOOL CDlgSysSetup::OnInitDialog()
{
    CQVTPDialog::OnInitDialog();
    CRect page;
    // A client area of 400 by 300 shrinks to 4, 4, 396, 296; moving the top down past the tab
    // strip makes it 34, which leaves a page of 392 by 262.
    m_tab.GetClientRect(&page);
    page.DeflateRect(4, 4);
    page.top += 30;
    m_tab.SetItemSize(CSize(100, 30));

    m_pSetup = new CDlgSetup;
    // The tab control is the parent, so the position counts from its client area. If creation
    // fails the object remains without a window, which is why later code tests m_hWnd.
    if (m_pSetup->Create(IDD_SYSTEM_SETUP, &m_tab))
        m_pSetup->SetWindowPos(NULL, page.left, page.top, page.Width(), page.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    m_tab.InsertItem(kSettingsTab, L"设置");
    m_tab.SetCurSel(kSettingsTab);
    // SetCurSel sends no TCN_SELCHANGE, so the first showing cannot be left to OnTabChange.
    if (m_pSetup->m_hWnd != NULL)
        m_pSetup->ShowWindow(SW_SHOW);
    return TRUE;
}

void CDlgSysSetup::OnTabChange(NMHDR*, LRESULT* pResult)
{
    if (m_pSetup != nullptr && m_pSetup->m_hWnd != NULL)
    {
        m_pSetup->ShowWindow(SW_HIDE);
        if (m_tab.GetCurSel() == kSettingsTab)
            m_pSetup->ShowWindow(SW_SHOW);
    }
    *pResult = 0;
}

// The dialog does nothing of its own when it gets the focus.
void CDlgSysSetup::OnSetFocus(CWnd*)
{
}

void CDlgSysSetup::OnDestroy()
{
    CQVTPDialog::OnDestroy();
    if (m_pSetup != nullptr)
    {
        // Child windows still exist while their parent handles WM_DESTROY. The page's window goes
        // before its object, so that its messages still reach a complete CDlgSetup.
        if (m_pSetup->m_hWnd != NULL)
            m_pSetup->DestroyWindow();
        delete m_pSetup;
        m_pSetup = nullptr;
    }
}
