// A window whose client area shows ribbon panels painting themselves: an expanded panel with
// a large button, three small ones and a dialog launcher, the same panel highlighted with a
// hot element, a panel laid out in rows, and a panel shown collapsed. Closes itself after the
// given number of seconds (default 20); a second argument "vs2012" installs the flat theme.
#include "QVTPGlobalData.h"
#include "QVTPRibbonElements.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManagerVS2012.h"

#include <cstdlib>
#include <memory>

namespace
{
const int kPanelHeight = 96;

std::unique_ptr<CQVTPRibbonPanel> MakePanel(LPCTSTR lpszName, CQVTPRibbonCategory& category, HICON hIcon)
{
    std::unique_ptr<CQVTPRibbonPanel> pPanel(new CQVTPRibbonPanel(lpszName, NULL, FALSE));
    pPanel->m_pParent = &category;
    CQVTPRibbonButton* pLarge = new CQVTPRibbonButton(1001, _T("Strip Profile"));
    pLarge->m_hIcon = hIcon;
    pPanel->AddElement(pLarge);
    const LPCTSTR labels[] = {_T("Measure"), _T("Calibrate"), _T("Export")};
    for (int i = 0; i < 3; i++)
    {
        CQVTPRibbonButton* pSmall = new CQVTPRibbonButton(1002 + i, labels[i]);
        pSmall->m_hSmallIcon = hIcon;
        pSmall->m_bSmallIconMode = TRUE;
        pPanel->AddElement(pSmall);
    }
    pPanel->GetLaunchButton().SetCommandId(1100);
    return pPanel;
}

void Paint(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    CDC dc;
    dc.Attach(hdc);
    RECT rc;
    GetClientRect(hWnd, &rc);
    dc.FillSolidRect(&rc, qvtpGlobalData.ColorBarFace);
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);

    HICON hIcon = ::LoadIcon(NULL, IDI_INFORMATION);
    CQVTPRibbonCategory category;
    category.m_LargeImages.SetImageSize(CSize(32, 32));
    category.m_SmallImages.SetImageSize(CSize(16, 16));

    int x = 8;
    auto place = [&](CQVTPRibbonPanel& panel) {
        panel.RecalcWidths(&dc, kPanelHeight);
        // A step of the ladder is the content width: the margins come on top.
        panel.Reposition(&dc, CRect(x, 8, x + panel.GetWidths()[0] + 2 * panel.m_nXMargin, 8 + kPanelHeight));
        panel.ShowElementsWindows(&dc);
    };

    std::unique_ptr<CQVTPRibbonPanel> plain = MakePanel(_T("Gauge"), category, hIcon);
    place(*plain);
    plain->Draw(&dc);
    x = plain->GetRect().right + 6;

    std::unique_ptr<CQVTPRibbonPanel> hot = MakePanel(_T("Highlighted"), category, hIcon);
    place(*hot);
    hot->OnMouseMove(TRUE, hot->GetElement(2)->GetRect().CenterPoint());
    hot->Draw(&dc);
    x = hot->GetRect().right + 6;

    std::unique_ptr<CQVTPRibbonPanel> collapsed = MakePanel(_T("Collapsed"), category, hIcon);
    collapsed->RecalcWidths(&dc, kPanelHeight);
    collapsed->CollapseFully();
    collapsed->Reposition(&dc, CRect(x, 8, x + 200, 8 + kPanelHeight));
    collapsed->ShowElementsWindows(&dc);
    collapsed->Draw(&dc);

    dc.SelectObject(pOldFont);
    dc.Detach();
    EndPaint(hWnd, &ps);
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg)
    {
    case WM_PAINT:
        Paint(hWnd);
        return 0;
    case WM_TIMER:
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hWnd, msg, wp, lp);
}
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    if (argc > 2 && CString(argv[2]) == _T("vs2012"))
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    WNDCLASS wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandle(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = _T("QVTPRibbonPanelShowcase");
    RegisterClass(&wc);
    HWND hWnd = CreateWindow(wc.lpszClassName, _T("Ribbon panels"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 560, 160,
                             NULL, NULL, wc.hInstance, NULL);
    SetTimer(hWnd, 1, seconds * 1000, NULL);
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
