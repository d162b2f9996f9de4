// CCommandLineInfo and CWinApp::ParseCommandLine.
#include <afxwin.h>

#include <shellapi.h>

// Turns the process command line into the fields of a CCommandLineInfo. CWinApp::ParseCommandLine
// has the string split into words, takes one leading dash or slash off each switch and passes the
// words in order to ParseParam, which sorts them into switches and plain words. Order matters: a
// plain word is filed according to the command that earlier switches have set. ParseLast runs
// after every word but acts only on the last one, when the command and the file name are both
// settled.
void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

// A switch that matches nothing here is ignored without an error, and when several set the command
// the last one wins.
void CCommandLineInfo::ParseParamFlag(LPCTSTR pszParam)
{
    const CString flag(pszParam);
    if (flag.CompareNoCase(_T("pt")) == 0)
        m_nShellCommand = FilePrintTo;
    else if (flag.CompareNoCase(_T("p")) == 0)
        m_nShellCommand = FilePrint;
    else if (flag.CompareNoCase(_T("Register")) == 0 || flag.CompareNoCase(_T("Regserver")) == 0)
        m_nShellCommand = AppRegister;
    else if (flag.CompareNoCase(_T("RegisterPerUser")) == 0 || flag.CompareNoCase(_T("RegserverPerUser")) == 0)
    {
        m_nShellCommand = AppRegister;
        m_bRegisterPerUser = TRUE;
    }
    else if (flag.CompareNoCase(_T("Unregister")) == 0 || flag.CompareNoCase(_T("Unregserver")) == 0)
        m_nShellCommand = AppUnregister;
    else if (flag.CompareNoCase(_T("UnregisterPerUser")) == 0 || flag.CompareNoCase(_T("UnregserverPerUser")) == 0)
    {
        m_nShellCommand = AppUnregister;
        m_bRegisterPerUser = TRUE;
    }
    else if (flag.CompareNoCase(_T("dde")) == 0)
    {
        m_nShellCommand = FileDDE;
        m_bShowSplash = FALSE;
    }
    else if (flag.CompareNoCase(_T("Embedding")) == 0)
    {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    }
    else if (flag.CompareNoCase(_T("Automation")) == 0)
    {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
    else if (flag.CompareNoCase(_T("nologo")) == 0)
        m_bShowSplash = FALSE;
}

// "/pt a.txt Laser drv LPT1:" fills the four fields in that order, and a further word is dropped.
// Emptiness marks a free field, so an empty quoted argument does not use one up.
void CCommandLineInfo::ParseParamNotFlag(LPCTSTR pszParam)
{
    // "/pt" takes the file, then printer, driver and port; anything else, the file.
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

// Only FileNew is replaced: "/p a.txt" stays FilePrint.
void CCommandLineInfo::ParseLast(BOOL bLast)
{
    // A bare file name means: open it.
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}

void AFXAPI AfxSplitCommandLine(LPCTSTR lpszCommandLine, CStringArray& arguments)
{
    arguments.RemoveAll();
    if (lpszCommandLine == NULL)
        return;
    // CommandLineToArgvW treats its first word as the program name (quotes only); a
    // placeholder in front keeps the real arguments under the runtime's rules.
    CString line = _T("x ");
    line += lpszCommandLine;
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(line, &count);
    if (argv == NULL)
        return;
    // With "/p a.txt" argv holds x, /p and a.txt, so starting at 1 skips the placeholder.
    for (int i = 1; i < count; i++)
        arguments.Add(argv[i]);
    ::LocalFree(argv);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    CStringArray arguments;
    AfxSplitCommandLine(m_lpCmdLine, arguments);
    const INT_PTR count = arguments.GetSize();
    for (INT_PTR i = 0; i < count; i++)
    {
        const CString& argument = arguments[i];
        // A lone "-" or "/" is a plain word, since nothing would be left of it as a switch.
        const BOOL bFlag = argument.GetLength() > 1 && (argument[0] == _T('-') || argument[0] == _T('/'));
        rCmdInfo.ParseParam(bFlag ? (LPCTSTR)argument + 1 : (LPCTSTR)argument, bFlag, i + 1 == count);
    }
}
