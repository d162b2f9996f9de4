// channel_host [--db <config.mdb>] [--channels <n>] [--quit-after <seconds>] [--quit-when <file>]
//
// Opens the configuration database (next to the program by default) and config.ini,
// opens the display link of the configuration, and shows the channels stacked
// vertically in one window, each running its probe (or simulation file) as the
// station does. --quit-when ends the program once the named file exists, so a caller can
// end it when it has seen what it waits for.
#include "channel/Channel.h"
#include "config/Config.h"
#include "database/AdoDatabase.h"
#include "devices/DispControler.h"
#include "files/Files.h"

#include <afxwin.h>
#include <shellapi.h>

#include <memory>

namespace
{
// Both timers run on the same window, so their ids must differ: SetTimer with an id already in use
// there replaces the earlier timer.
const UINT IDT_QUIT = 1;
const UINT IDT_QUIT_FILE = 2;

struct HostOptions
{
    CString database;
    // Any value not above 0 leaves the count to the configuration.
    int channels = -1;
    int quitAfterSeconds = 0;
    CString quitFile;
};

HostOptions ParseOptions()
{
    HostOptions options;
    options.database = GetExeDir() + L"\\config.mdb";
    int count = 0;
    LPWSTR* words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // Words are taken in name and value pairs, so a last name without a value is dropped. With
    // "--channels 2 --db", count is 4: i = 1 reads the pair, and i = 3 stops the loop because 4 <
    // 4 fails. An unknown name is skipped together with its value.
    for (int i = 1; words != NULL && i + 1 < count; i += 2)
    {
        const CString name = words[i];
        if (name == L"--db")
            options.database = words[i + 1];
        else if (name == L"--channels")
            options.channels = _wtoi(words[i + 1]);
        else if (name == L"--quit-after")
            options.quitAfterSeconds = _wtoi(words[i + 1]);
        else if (name == L"--quit-when")
            options.quitFile = words[i + 1];
    }
    ::LocalFree(words);
    return options;
}

class CHostWnd : public CWnd
{
public:
    CHostWnd(int shown, CDispControler* display, const HostOptions& options)
        : m_nShown(shown), m_pDisp(display), m_nQuitAfterSeconds(options.quitAfterSeconds),
          m_strQuitFile(options.quitFile)
    {
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        // All kChannelCount channels get a window and the display link; those from m_nShown on are
        // merely created hidden. The empty rectangles are replaced by Stack() for the shown ones.
        for (int i = 0; i < kChannelCount; ++i)
        {
            m_channels[i].m_nIndex = i;
            m_channels[i].Create(NULL, L"SWnd", WS_CHILD | (i < m_nShown ? WS_VISIBLE : 0), CRect(0, 0, 0, 0), this,
                                 SChannel::kFirstChannelId + i);
            m_channels[i].SetDisplayLink(m_pDisp);
        }
        Stack();
        if (m_nQuitAfterSeconds > 0)
            SetTimer(IDT_QUIT, m_nQuitAfterSeconds * 1000, NULL);
        if (!m_strQuitFile.IsEmpty())
            SetTimer(IDT_QUIT_FILE, 200, NULL);
        return 0;
    }

    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CWnd::OnSize(nType, cx, cy);
        Stack();
    }

    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        // Anything found under the name counts, a directory too, since only the attributes are
        // queried. The file is looked for every 200 ms.
        if (nIDEvent == IDT_QUIT ||
            (nIDEvent == IDT_QUIT_FILE && ::GetFileAttributesW(m_strQuitFile) != INVALID_FILE_ATTRIBUTES))
            DestroyWindow();
        else
            CWnd::OnTimer(nIDEvent);
    }

    afx_msg void OnDestroy()
    {
        CWnd::OnDestroy();
        ::PostQuitMessage(0);
    }

    DECLARE_MESSAGE_MAP()

private:
    // Divides the client height evenly among the shown channels. The early return also keeps the
    // division from a zero count. A client height of 1000 with 3 channels gives 333 each, leaving
    // one pixel row at the bottom uncovered.
    void Stack()
    {
        if (m_nShown <= 0)
            return;
        CRect client;
        GetClientRect(&client);
        const int height = client.Height() / m_nShown;
        for (int i = 0; i < m_nShown && i < kChannelCount; ++i)
            if (m_channels[i].m_hWnd != NULL)
                m_channels[i].MoveWindow(0, i * height, client.Width(), height, TRUE);
    }

    SChannel m_channels[kChannelCount];
    int m_nShown;
    // Not owned; CHostApp keeps it alive longer than this window. Null when no port is configured
    // or the port did not open.
    CDispControler* m_pDisp;
    int m_nQuitAfterSeconds;
    CString m_strQuitFile;
};

BEGIN_MESSAGE_MAP(CHostWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

class CHostApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        const HostOptions options = ParseOptions();
        UDataBase::GetInstance()->Open(
            (L"Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" + options.database).GetString());
        CConfig* config = CConfig::GetInstance();

        if (!config->m_disp.m_strPort.IsEmpty())
        {
            m_pDisp.reset(new CDispControler);
            // A nonzero result means failure; the program then goes on without a display link.
            if (m_pDisp->Open(config->m_disp.m_strPort.GetString(), config->m_disp.m_nBaud, 8, ONESTOPBIT,
                              NOPARITY) != 0)
                m_pDisp.reset();
        }

        // A positive option wins over the configuration, and either is capped at kChannelCount,
        // the size of the channel array.
        int shown = options.channels > 0 ? options.channels : config->m_nChannels;
        if (shown > kChannelCount)
            shown = kChannelCount;
        m_pWindow.reset(new CHostWnd(shown, m_pDisp.get(), options));
        const LPCTSTR windowClass =
            AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)::GetStockObject(BLACK_BRUSH));
        // CreateEx runs OnCreate before it returns, so the display link has to be settled by now
        // for the channels to receive it.
        if (!m_pWindow->CreateEx(0, windowClass, L"VORNA channels", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1280,
                                 1000, NULL, NULL))
            return FALSE;
        m_pMainWnd = m_pWindow.get();
        return TRUE;
    }

    int ExitInstance() override
    {
        // The order matters: MFC's pointer is cleared before its window object is deleted, and the
        // window goes before the display, because its channels were handed the raw display
        // pointer.
        m_pMainWnd = nullptr;
        m_pWindow.reset();
        if (m_pDisp)
            m_pDisp->Close();
        m_pDisp.reset();
        return CWinApp::ExitInstance();
    }

private:
    std::unique_ptr<CDispControler> m_pDisp;
    // Declared after m_pDisp so that it is also destroyed first if the members are ever released
    // by the destructor alone.
    std::unique_ptr<CHostWnd> m_pWindow;
};

CHostApp theApp;
}
