// The login page: a native page (resource 103) with the account and password fields,
// the auto-login box and the login and exit buttons. Ends with IDOK after a successful
// check against vrx_user, with IDCANCEL from the exit button, Esc or close.
#ifndef VORNA_STATION_UI_LOGIN_DLGLOGIN_H
#define VORNA_STATION_UI_LOGIN_DLGLOGIN_H

#include <afxdhtml.h>
#include <afxole.h>

class CDlgLogin : public CDHtmlDialog
{
public:
    explicit CDlgLogin(CWnd* pParent = nullptr);

    CString m_strPwd;
    CString m_strAccount;
    BOOL m_bAutoLogin;

    // Reads the page, checks the account and password, and on success remembers the
    // login as the box asks and ends the page with IDOK. Reached from the page's script
    // ("external.Login"), the login button's click binding and the Enter key; one press
    // of the login button checks once.
    void Login();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL CanAccessExternal() override;
    HRESULT OnShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved, IDispatch* pdispReserved) override;

    HRESULT OnButtonOK(IHTMLElement* pElement);
    HRESULT OnButtonCancel(IHTMLElement* pElement);

    DECLARE_MESSAGE_MAP()
    DECLARE_DHTML_EVENT_MAP()
    DECLARE_DISPATCH_MAP()

private:
    // While one click of the login button is dispatched: its script call and its click
    // binding both reach Login, and only the first of them checks.
    bool m_bInLoginPress = false;
    int m_nChecksThisPress = 0;
};

#endif  // VORNA_STATION_UI_LOGIN_DLGLOGIN_H
