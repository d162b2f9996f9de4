#include "test_support.h"

#include "QVTPCaptionButton.h"
#include "QVTPRegisteredMessages.h"

#include <commctrl.h>

void PumpMessages()
{
    MSG msg;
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
    return TRUE;
}

BOOL CTestVisualManager::OnNcPaint(CWnd* pWnd, const CObList& buttons, CRect /*rectRedraw*/)
{
    NcPaints++;
    const HWND hWnd = pWnd->GetSafeHwnd();
    HDC hdc = ::GetWindowDC(hWnd);
    CRect rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);
    rectWindow.OffsetRect(-rectWindow.TopLeft());
    CRect rectClient;
    ::GetClientRect(hWnd, &rectClient);
    ::MapWindowPoints(hWnd, NULL, reinterpret_cast<POINT*>(&rectClient), 2);
    CRect rectScreen;
    ::GetWindowRect(hWnd, &rectScreen);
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
    m_pTheme->OwnerDrawNonClient = bOwnerDrawNonClient;
    CInstaller::Install(m_pTheme);
}

ThemeScope::~ThemeScope()
{
    delete m_pTheme; // clears the instance
}

// ---- themed probes ------------------------------------------------------------------------------

LRESULT CThemedProbe::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == QVTM_ONSETCONTROLVMMODE)
        nVmMode = (int)wParam;
    else if (message == QVTM_CHANGEVISUALMANAGER)
        nThemeChanges++;
    return CWnd::WindowProc(message, wParam, lParam);
}

namespace
{
// The button name is left out on purpose: the foundation's CQVTPButton is not creatable,
// so plain push buttons must stay as they are. "CQVTPScrollBar" is left out too.
const char* const kProbeNames[] = {"CQVTPStatic",   "CQVTPGroup",        "CQVTPEdit",     "CQVTPComboBox",
                                   "CQVTPProgressCtrl", "CQVTPSliderCtrl", "CQVTPSpinButtonCtrl"};

template <int N> class CThemedProbeN : public CThemedProbe
{
public:
    static const CRuntimeClass rc;
    static CObject* PASCAL Make() { return new CThemedProbeN<N>; }
    CRuntimeClass* GetRuntimeClass() const override { return const_cast<CRuntimeClass*>(&rc); }
};
template <int N>
const CRuntimeClass CThemedProbeN<N>::rc = {kProbeNames[N], (int)sizeof(CThemedProbeN<N>), 0xFFFF,
                                            &CThemedProbeN<N>::Make, RUNTIME_CLASS(CWnd)};
} // namespace

void RegisterThemedProbes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    CRuntimeClass::Register(&CThemedProbeN<0>::rc);
    CRuntimeClass::Register(&CThemedProbeN<1>::rc);
    CRuntimeClass::Register(&CThemedProbeN<2>::rc);
    CRuntimeClass::Register(&CThemedProbeN<3>::rc);
    CRuntimeClass::Register(&CThemedProbeN<4>::rc);
    CRuntimeClass::Register(&CThemedProbeN<5>::rc);
    CRuntimeClass::Register(&CThemedProbeN<6>::rc);
}

const char* const* ThemedProbeNames(int* pnCount)
{
    *pnCount = (int)(sizeof(kProbeNames) / sizeof(kProbeNames[0]));
    return kProbeNames;
}

// ---- spy ---------------------------------------------------------------------------------------

namespace
{
std::map<HWND, std::vector<int>>& Spy()
{
    static std::map<HWND, std::vector<int>> spy;
    return spy;
}

std::map<HWND, std::vector<int>>& AeroSpy()
{
    static std::map<HWND, std::vector<int>> spy;
    return spy;
}

LRESULT CALLBACK SpyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == QVTM_ONSETCONTROLVMMODE)
        Spy()[hWnd].push_back((int)wParam);
    else if (message == QVTM_ONSETCONTROLAERO)
        AeroSpy()[hWnd].push_back((int)wParam);
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}
} // namespace

void SpyOnChildren(HWND hParent)
{
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        ::SetWindowSubclass(h, SpyProc, 1, 0);
        Spy()[h];
    }
}

std::vector<int> VmModesOf(HWND hWnd)
{
    auto it = Spy().find(hWnd);
    return it == Spy().end() ? std::vector<int>() : it->second;
}

std::vector<int> AeroOf(HWND hWnd)
{
    auto it = AeroSpy().find(hWnd);
    return it == AeroSpy().end() ? std::vector<int>() : it->second;
}

void ClearSpy()
{
    Spy().clear();
    AeroSpy().clear();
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
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, client.Width(), client.Height());
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    ::PatBlt(hdc, 0, 0, client.Width(), client.Height(), BLACKNESS);
    ::SendMessage(hWnd, WM_ERASEBKGND, (WPARAM)hdc, 0);
    const COLORREF clr = ::GetPixel(hdc, pt.x, pt.y);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    ::ReleaseDC(hWnd, hdcScreen);
    return clr;
}
