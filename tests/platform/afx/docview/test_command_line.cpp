// Command lines as the shell and users write them.
#include <afxwin.h>

#include <gtest/gtest.h>

namespace
{
// A row pairs one command line with the values ParseCommandLine must leave in a CCommandLineInfo.
// An empty file means that no file name was taken from the line.
struct CommandLineCase
{
    const TCHAR* line;
    int shellCommand;
    const TCHAR* file;
    BOOL embedded;
    BOOL automated;
    BOOL splash;
};

class CommandLineApp : public CWinApp
{
public:
    CommandLineApp() : CWinApp(_T("VornaCommandLineTest")) {}
};
}

TEST(CommandLine, ShellCommandsAndFlags)
{
    const CommandLineCase cases[] = {
        {_T(""), CCommandLineInfo::FileNew, _T(""), FALSE, FALSE, TRUE},
        {_T("report.dat"), CCommandLineInfo::FileOpen, _T("report.dat"), FALSE, FALSE, TRUE},
        {_T("\"d:\\data files\\a b.dat\""), CCommandLineInfo::FileOpen, _T("d:\\data files\\a b.dat"), FALSE, FALSE, TRUE},
        {_T("/p report.dat"), CCommandLineInfo::FilePrint, _T("report.dat"), FALSE, FALSE, TRUE},
        {_T("-Embedding"), CCommandLineInfo::FileNew, _T(""), TRUE, FALSE, FALSE},
        {_T("/embedding"), CCommandLineInfo::FileNew, _T(""), TRUE, FALSE, FALSE},
        {_T("/Automation"), CCommandLineInfo::FileNew, _T(""), FALSE, TRUE, FALSE},
        {_T("/nologo x.dat"), CCommandLineInfo::FileOpen, _T("x.dat"), FALSE, FALSE, FALSE},
        {_T("/dde"), CCommandLineInfo::FileDDE, _T(""), FALSE, FALSE, FALSE},
        {_T("/Regserver"), CCommandLineInfo::AppRegister, _T(""), FALSE, FALSE, TRUE},
        {_T("-Unregister"), CCommandLineInfo::AppUnregister, _T(""), FALSE, FALSE, TRUE},
        // An unknown flag changes nothing; a lone '-' is a file name.
        {_T("/whatever"), CCommandLineInfo::FileNew, _T(""), FALSE, FALSE, TRUE},
        {_T("-"), CCommandLineInfo::FileOpen, _T("-"), FALSE, FALSE, TRUE},
    };
    CommandLineApp app;
    for (const CommandLineCase& c : cases)
    {
        // m_lpCmdLine is a writable pointer, so the constant text of the row is copied into a
        // CString that lends its buffer until parsing is done.
        CString line(c.line);
        app.m_lpCmdLine = line.GetBuffer();
        // A fresh object for every row keeps flags set by an earlier command line from leaking
        // into the next check.
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        line.ReleaseBuffer();
        EXPECT_EQ(c.shellCommand, info.m_nShellCommand) << (LPCTSTR)CString(c.line);
        EXPECT_STREQ(c.file, info.m_strFileName) << (LPCTSTR)CString(c.line);
        EXPECT_EQ(c.embedded, info.m_bRunEmbedded) << (LPCTSTR)CString(c.line);
        EXPECT_EQ(c.automated, info.m_bRunAutomated) << (LPCTSTR)CString(c.line);
        EXPECT_EQ(c.splash, info.m_bShowSplash) << (LPCTSTR)CString(c.line);
    }
}

TEST(CommandLine, PrintToTakesFilePrinterDriverAndPort)
{
    CommandLineApp app;
    // Four values follow /pt. The fifth word, "extra", is there to show that surplus arguments do
    // not displace the port.
    TCHAR line[] = _T("/pt \"c:\\a.dat\" \"Office Printer\" winspool LPT1: extra");
    app.m_lpCmdLine = line;
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(CCommandLineInfo::FilePrintTo, info.m_nShellCommand);
    EXPECT_STREQ(_T("c:\\a.dat"), info.m_strFileName);
    EXPECT_STREQ(_T("Office Printer"), info.m_strPrinterName);
    EXPECT_STREQ(_T("winspool"), info.m_strDriverName);
    EXPECT_STREQ(_T("LPT1:"), info.m_strPortName);
}

TEST(CommandLine, SplitsLikeTheRuntime)
{
    CStringArray args;
    // Without the C++ escapes the input is a "b c" d\"e "f\\" with a blank at the end. The quotes
    // keep b c together, \" gives a literal quote, and the doubled backslash before the closing
    // quote gives one backslash. The trailing blank starts no fifth argument.
    AfxSplitCommandLine(_T("a \"b c\" d\\\"e \"f\\\\\" "), args);
    ASSERT_EQ(4, args.GetSize());
    EXPECT_STREQ(_T("a"), args[0]);
    EXPECT_STREQ(_T("b c"), args[1]);
    EXPECT_STREQ(_T("d\"e"), args[2]);
    EXPECT_STREQ(_T("f\\"), args[3]);
    // The array still holds four entries here, so a size of zero proves that the splitter empties
    // it even for a null line.
    AfxSplitCommandLine(NULL, args);
    EXPECT_EQ(0, args.GetSize());
}
