#include "login/DlgLogin.h"

#include "login/LoginRes.h"

#include "account/Account.h"
#include "config/ConfigDatabase.h"

CDlgLogin::CDlgLogin(CWnd* pParent)
    : CDHtmlDialog(IDD_LOGIN_DIALOG, IDR_LOGIN_PAGE, pParent), m_bAutoLogin(FALSE)
{
    // The page's script reaches Login through this object's dispatch interface.
    EnableAutomation();
}

void CDlgLogin::DoDataExchange(CDataExchange* pDX)
{
    CDHtmlDialog::DoDataExchange(pDX);
    DDX_DHtml_ElementValue(pDX, _T("account"), m_strAccount);
    DDX_DHtml_ElementValue(pDX, _T("pwd"), m_strPwd);
    DDX_DHtml_CheckBox(pDX, _T("auto_login"), m_bAutoLogin);
}

BEGIN_MESSAGE_MAP(CDlgLogin, CDHtmlDialog)
END_MESSAGE_MAP()

BEGIN_DHTML_EVENT_MAP(CDlgLogin)
    DHTML_EVENT_ONCLICK(L"ButtonOK", &CDlgLogin::OnButtonOK)
    DHTML_EVENT_ONCLICK(L"ButtonCancel", &CDlgLogin::OnButtonCancel)
END_DHTML_EVENT_MAP()

BEGIN_DISPATCH_MAP(CDlgLogin, CDHtmlDialog)
    DISP_FUNCTION(CDlgLogin, "Login", Login, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

BOOL CDlgLogin::OnInitDialog()
{
    CDHtmlDialog::OnInitDialog();
    // The remembered login fills the page once it is loaded.
    LoadLastAccount(&m_bAutoLogin, &m_strPwd, &m_strAccount);
    ShowWindow(SW_MAXIMIZE);
    SetWindowText(L"登录");
    SetExternalDispatch(GetIDispatch(FALSE));
    return TRUE;
}

void CDlgLogin::Login()
{
    if (m_bInLoginPress && m_nChecksThisPress++ > 0)
        return;
    if (!UpdateData(TRUE))
        return;
    switch (CheckLogin(m_strAccount, m_strPwd))
    {
    case kLoginAccepted:
        // Without the tick nothing of this login is kept for the next start.
        if (!m_bAutoLogin)
        {
            m_strAccount.Empty();
            m_strPwd.Empty();
        }
        RememberLogin(m_strAccount, m_strPwd, m_bAutoLogin);
        EndDialog(IDOK);
        break;
    case kLoginRejected:
        AfxMessageBox(L"用户名或密码不正确!", MB_OK);
        break;
    case kLoginUnavailable:
        // No database: nothing can be checked, and nothing is said.
        break;
    }
}

BOOL CDlgLogin::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND hOk = GetElementWindow(_T("ButtonOK"));
    const bool okClick = HIWORD(wParam) == BN_CLICKED && hOk != NULL && reinterpret_cast<HWND>(lParam) == hOk;
    if (!okClick)
        return CDHtmlDialog::OnCommand(wParam, lParam);
    m_bInLoginPress = true;
    m_nChecksThisPress = 0;
    const BOOL handled = CDHtmlDialog::OnCommand(wParam, lParam);
    m_bInLoginPress = false;
    return handled;
}

HRESULT CDlgLogin::OnButtonOK(IHTMLElement*)
{
    Login();
    return S_OK;
}

HRESULT CDlgLogin::OnButtonCancel(IHTMLElement*)
{
    OnCancel();
    return S_OK;
}

BOOL CDlgLogin::CanAccessExternal()
{
    return TRUE;
}

HRESULT CDlgLogin::OnShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*)
{
    // The page shows no context menu, not even an input's edit menu.
    return S_OK;
}

BOOL CDlgLogin::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
    {
        Login();
        return FALSE; // the key still reaches the page
    }
    return CDHtmlDialog::PreTranslateMessage(pMsg);
}
