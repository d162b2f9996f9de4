/*
 * Holds what the dialog tests share: a message pump, a theme that paints in known colours, a
 * record of the toolkit messages that child windows receive, and helpers that show a dialog or
 * sample its background. ThemeScope installs the theme for the length of a scope. SpyOnChildren
 * sets a thread hook and opens a record for each direct child; the hook fills these records and
 * the query functions read them by window handle until ClearSpy empties the map. CThemedTestDlg
 * starts the spy before the base initialisation runs, so tests can ask what was sent during it.
 */
#include "test_support.h"

#include "QVTPCaptionButton.h"
#include "QVTPRegisteredMessages.h"

#include <commctrl.h>

void PumpMessages()
{
    MSG msg;
    // The cap of 1000 messages ends the loop even if a handler keeps posting or a window never
    // validates its paint area, which would yield WM_PAINT again and again.
    for (int i = 0; i < 1000 && ::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE); i++)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// ---- theme --------------------------------------------------------------------------------------

namespace
{
class CInstaller : public CQVTPVisualManager
{
public:
    static void Install(CQVTPVisualManager* p) { qvtpVisualManager = p; }
};
} // namespace

CTestVisualManager::CTestVisualManager()
{
    m_brDialog.CreateSolidBrush(kDialogColor);
}

CTestVisualManager::~CTestVisualManager()
{
}

BOOL CTestVisualManager::OnSetWindowRegion(CWnd* pWnd, int nWidth, int nHeight)
{
    const CSize size(nWidth, nHeight);
    LastRegionSize = size;
    // Corners cut by 4 pixels: a shape no system frame has.
    HRGN hRgn = ::CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, 8, 8);
    ::SetWindowRgn(pWnd->GetSafeHwnd(), hRgn, TRUE);
    // hRgn is not deleted here, because the system owns a region once SetWindowRgn has accepted
    // it.
    return TRUE;
}

BOOL CTestVisualManager::OnNcPaint(CWnd* pWnd, const CObList& buttons, CRect /*rectRedraw*/)
{
    NcPaints++;
    const HWND hWnd = pWnd->GetSafeHwnd();
    HDC hdc = ::GetWindowDC(hWnd);
    CRect rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);
    // A window DC has its origin at the window's top-left corner, so a window at (100, 100, 400,
    // 300) is painted as (0, 0, 300, 200).
    rectWindow.OffsetRect(-rectWindow.TopLeft());
    CRect rectClient;
    ::GetClientRect(hWnd, &rectClient);
    ::MapWindowPoints(hWnd, NULL, reinterpret_cast<POINT*>(&rectClient), 2);
    CRect rectScreen;
    ::GetWindowRect(hWnd, &rectScreen);
    // The client area goes from screen to window coordinates, so that it can be cut out of the
    // clip region and the caption fill leaves it alone.
    rectClient.OffsetRect(-rectScreen.TopLeft());
    ::ExcludeClipRect(hdc, rectClient.left, rectClient.top, rectClient.right, rectClient.bottom);
    HBRUSH hbr = ::CreateSolidBrush(kCaptionColor);
    ::FillRect(hdc, rectWindow, hbr);
    ::DeleteObject(hbr);
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, RGB(255, 255, 255));
    TCHAR szText[128] = {};
    ::GetWindowText(hWnd, szText, 127);
    CRect rectText(rectClient.left + 6, 0, rectWindow.right, rectClient.top);
    ::DrawText(hdc, szText, -1, rectText, DT_SINGLELINE | DT_VCENTER);
    for (POSITION pos = buttons.GetHeadPosition(); pos != NULL;)
    {
        // The list holds untyped CObject pointers; the cast relies on the caller putting nothing
        // but caption buttons in it.
        CQVTPCaptionButton* pButton = (CQVTPCaptionButton*)buttons.GetNext(pos);
        CRect r = pButton->GetRect();
        HBRUSH hbrButton = ::CreateSolidBrush(pButton->m_bFocused ? RGB(230, 80, 60) : RGB(70, 110, 190));
        ::FillRect(hdc, r, hbrButton);
        ::DeleteObject(hbrButton);
        ::DrawText(hdc, pButton->GetHit() == 19 ? _T("x") : _T("_"), -1, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    ::ReleaseDC(hWnd, hdc);
    return TRUE;
}

ThemeScope::ThemeScope(BOOL bOwnerDrawNonClient) : m_pTheme(new CTestVisualManager)
{
    // Set before the install, so the theme already gives the wanted frame answers when it becomes
    // current.
    m_pTheme->OwnerDrawNonClient = bOwnerDrawNonClient;
    CInstaller::Install(m_pTheme);
}

ThemeScope::~ThemeScope()
{
    delete m_pTheme; // clears the instance
}

// ---- spy ---------------------------------------------------------------------------------------

namespace
{
struct SpyRecord
{
    std::vector<int> vmModes;
    std::vector<int> aero;
    int themeChanges = 0;
};

std::map<HWND, SpyRecord>& Spy()
{
    static std::map<HWND, SpyRecord> spy;
    return spy;
}

// A hook on the messages sent to this thread's windows: it hears them before any window
// procedure, so a control object that keeps a message to itself cannot hide it.
LRESULT CALLBACK SpyHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION)
    {
        const CWPSTRUCT* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        auto it = Spy().find(pMsg->hwnd);
        // Looked up with find rather than operator[], so windows nobody asked to spy on do not
        // gain a record.
        if (it != Spy().end())
        {
            if (pMsg->message == QVTM_ONSETCONTROLVMMODE)
                it->second.vmModes.push_back((int)pMsg->wParam);
            else if (pMsg->message == QVTM_ONSETCONTROLAERO)
                it->second.aero.push_back((int)pMsg->wParam);
            else if (pMsg->message == QVTM_CHANGEVISUALMANAGER)
                it->second.themeChanges++;
        }
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

void InstallSpyHook()
{
    // The static initialiser sets the hook once, on the thread of the first caller. WH_CALLWNDPROC
    // hears sent messages, not posted ones.
    static HHOOK hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, SpyHook, NULL, ::GetCurrentThreadId());
    (void)hHook;
}

const SpyRecord* RecordOf(HWND hWnd)
{
    auto it = Spy().find(hWnd);
    return it == Spy().end() ? NULL : &it->second;
}
} // namespace

void SpyOnChildren(HWND hParent)
{
    InstallSpyHook();
    // Indexing the map creates an empty record, and keeps what a window already spied on has
    // heard. Grandchildren are not visited.
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        Spy()[h];
}

std::vector<int> VmModesOf(HWND hWnd)
{
    const SpyRecord* p = RecordOf(hWnd);
    // A window that was not spied on gives the same empty answer as one that heard nothing.
    return p == NULL ? std::vector<int>() : p->vmModes;
}

std::vector<int> AeroOf(HWND hWnd)
{
    const SpyRecord* p = RecordOf(hWnd);
    return p == NULL ? std::vector<int>() : p->aero;
}

int ThemeChangesOf(HWND hWnd)
{
    const SpyRecord* p = RecordOf(hWnd);
    return p == NULL ? 0 : p->themeChanges;
}

void ClearSpy()
{
    // This drops the registrations too: a window must be spied on again before anything more is
    // recorded for it.
    Spy().clear();
}

// ---- dialogs -----------------------------------------------------------------------------------

void CThemedTestDlg::DoDataExchange(CDataExchange* pDX)
{
    CQVTPDialog::DoDataExchange(pDX);
    if (m_bBind)
    {
        DDX_Control(pDX, IDC_BOUND_EDIT, m_boundEdit);
        DDX_Control(pDX, IDC_BOUND_CHECK, m_boundCheck);
    }
}

BOOL CThemedTestDlg::OnInitDialog()
{
    // The spy goes in first, so that it hears what the dialog's initialisation says.
    SpyOnChildren(m_hWnd);
    return CQVTPDialog::OnInitDialog();
}

BOOL CreateShown(CQVTPDialog& dlg, UINT nTemplate, int x, int y)
{
    if (!dlg.Create(nTemplate, NULL))
        return FALSE;
    // SWP_NOSIZE makes the two zeros ignored, so the template's size stays.
    dlg.SetWindowPos(NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dlg.ShowWindow(SW_SHOW);
    PumpMessages();
    return TRUE;
}

COLORREF PixelAfterErase(HWND hWnd, CPoint pt)
{
    CRect client;
    ::GetClientRect(hWnd, &client);
    HDC hdcScreen = ::GetDC(hWnd);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    // Made from the window's DC: a bitmap compatible with the new memory DC would be monochrome
    // and lose the colour.
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, client.Width(), client.Height());
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    ::PatBlt(hdc, 0, 0, client.Width(), client.Height(), BLACKNESS);
    ::SendMessage(hWnd, WM_ERASEBKGND, (WPARAM)hdc, 0);
    // Read while the bitmap is still selected. Black here can mean that the erase painted nothing,
    // as the bitmap starts out black.
    const COLORREF clr = ::GetPixel(hdc, pt.x, pt.y);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    ::ReleaseDC(hWnd, hdcScreen);
    return clr;
}
