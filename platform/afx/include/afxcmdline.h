// What the command line asks of the application: the file to open or print, and the
// shell's own requests (embedding, automation, registration). Included by afxapp.h.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXCMDLINE_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXCMDLINE_H

class CCommandLineInfo : public CObject
{
public:
    enum
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        RestartByRestartManager,
        FileNothing = -1
    };

    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;

    // One argument. bFlag: it started with '-' or '/', which pszParam no longer holds;
    // bLast: no argument follows.
    virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    BOOL m_bRegisterPerUser = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    // Printer, driver and port of "/pt file printer driver port".
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
    CString m_strRestartIdentifier;

protected:
    void ParseParamFlag(LPCTSTR pszParam);
    void ParseParamNotFlag(LPCTSTR pszParam);
    void ParseLast(BOOL bLast);
};

// Splits a command line the way the C runtime does (quotes, backslashes before quotes).
// The program name is not part of lpszCommandLine.
void AFXAPI AfxSplitCommandLine(LPCTSTR lpszCommandLine, CStringArray& arguments);

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXCMDLINE_H
