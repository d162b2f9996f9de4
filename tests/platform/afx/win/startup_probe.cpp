// A program with no main of its own: the layer's WinMain runs its application object.
// It checks what every such program gets (command line, the layer's strings, the
// common-controls manifest) and ends with exit code 0 when all is well.
#include <afxwin.h>

namespace
{
class ProbeApp : public CWinApp
{
public:
    int nFailures = 0;

    BOOL InitInstance() override
    {
        Check(lstrcmp(m_lpCmdLine, _T("probe-arg")) == 0);
        Check(AfxLoadLayerString(AFX_IDP_PARSE_INT) == _T("请输入一个整数。"));
        Check(::FindResource(NULL, MAKEINTRESOURCE(1), RT_MANIFEST) != NULL);
        Check(AfxGetInstanceHandle() == ::GetModuleHandle(NULL));
        Check(m_pszExeName != NULL && lstrcmpi(m_pszExeName, _T("afx_win_startup_probe")) == 0);
        return FALSE; // ends without a message loop
    }

    int ExitInstance() override { return nFailures; }

private:
    void Check(bool bOk)
    {
        if (!bOk)
            nFailures++;
    }
};

ProbeApp theApp;
}
