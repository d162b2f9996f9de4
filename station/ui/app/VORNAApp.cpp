#include "app/VORNAApp.h"

#include "app/VORNADlg.h"
#include "channels/ChannelDialogRunner.h"
#include "login/DlgLogin.h"

#include "config/Config.h"
#include "database/AdoDatabase.h"
#include "files/Files.h"

#include "QVTPVisualManager.h"
#include "QVTPVisualManagerVS2012.h"

#include <afxcontrolbars.h>
#include <commctrl.h>
#include <gdiplus.h>

BEGIN_MESSAGE_MAP(CVORNAApp, CQVTPWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CVORNAApp::CVORNAApp() : m_gdiplusToken(0)
{
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

CString CVORNAApp::ConnectionString(const CString& folder)
{
    return L"Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" + folder + L"\\config.mdb";
}

BOOL CVORNAApp::InitInstance()
{
    // GDI+ stays started until the process ends (the button faces and the page's
    // images draw through it).
    Gdiplus::GdiplusStartupInput gdiplusInput;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplusInput, NULL);

    INITCOMMONCONTROLSEX controls = {sizeof(controls), 0xFF};
    ::InitCommonControlsEx(&controls);

    CQVTPWinApp::InitInstance();

    CQVTPVisualManagerVS2012::SetStyle(1);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));

    AfxEnableControlContainer();
    CShellManager* shellManager = new CShellManager;
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerWindows));
    SetRegistryKey(_T("Local AppWizard-Generated Applications"));

    // Without config.mdb the open fails quietly: the record keeps its defaults and no
    // login can succeed, so the page can only be left.
    UDataBase::GetInstance()->Open(ConnectionString(GetExeDir()));
    CConfig::GetInstance();
    // The channels' tiles open their input dialogs through this.
    InstallChannelDialogs();

    CDlgLogin login;
    if (login.DoModal() == IDOK)
    {
        CVORNADlg* mainWindow = new CVORNADlg();
        m_pMainWnd = mainWindow;
        mainWindow->DoModal();
        m_pMainWnd = nullptr;
        delete shellManager;
        delete mainWindow;
    }
    return FALSE;
}
