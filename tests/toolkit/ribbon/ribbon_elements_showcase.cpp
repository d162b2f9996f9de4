// A window whose client area shows ribbon elements painting themselves: a large split
// button with a two-line label, buttons in the intermediate and compact modes (one with a
// menu, one highlighted), a separator, labels (one line, wrapped, heading) and check boxes
// and radio buttons in their states; a scrolled category under its tab and a quick access
// toolbar whose last commands overflow. Closes itself after the given number of seconds
// (default 20); a second argument "vs2012" installs the flat theme.
#include "QVTPGlobalData.h"
#include "QVTPRibbonElements.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManagerVS2012.h"

#include <cstdlib>

namespace
{
void Lay(CDC& dc, CQVTPBaseRibbonElement& e, CPoint pt)
{
    e.CalcTextLayout(&dc);
    const CSize size = e.GetCurrentModeSize(&dc);
    e.m_rect = CRect(pt, size);
    e.OnAfterChangeRect(&dc);
    e.Draw(&dc);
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
    dc.SetTextColor(qvtpGlobalData.ColorBarText);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);

    HICON hIcon = ::LoadIcon(NULL, IDI_INFORMATION);
    HMENU hMenu = ::CreatePopupMenu();
    CQVTPRibbonCategory category;
    category.m_LargeImages.SetImageSize(CSize(32, 32));

    CQVTPRibbonButton large(1001, _T("Strip Profile"));
    large.m_hIcon = hIcon;
    large.m_pParentCategory = &category;
    large.SetMenu(hMenu, TRUE);
    large.m_bIsHighlighted = TRUE;
    large.m_bIsMenuHighlighted = TRUE;
    Lay(dc, large, CPoint(10, 10));

    CQVTPRibbonButton middle(1002, _T("Measure"));
    middle.m_hIcon = hIcon;
    middle.m_bIntermediateMode = TRUE;
    Lay(dc, middle, CPoint(90, 10));
    CQVTPRibbonButton hot(1003, _T("Calibrate"));
    hot.m_hIcon = hIcon;
    hot.m_bIntermediateMode = TRUE;
    hot.m_bIsHighlighted = TRUE;
    Lay(dc, hot, CPoint(90, 36));
    CQVTPRibbonButton menu(1004, _T("Export"));
    menu.m_hIcon = hIcon;
    menu.m_bIntermediateMode = TRUE;
    menu.SetMenu(hMenu, FALSE);
    Lay(dc, menu, CPoint(90, 62));

    CQVTPRibbonButton compact(1005, _T("Zero"));
    compact.m_hIcon = hIcon;
    compact.m_bCompactMode = TRUE;
    Lay(dc, compact, CPoint(200, 10));
    CQVTPRibbonButton disabled(1006, _T("Reset"));
    disabled.m_hIcon = hIcon;
    disabled.m_bCompactMode = TRUE;
    disabled.m_bIsDisabled = TRUE;
    Lay(dc, disabled, CPoint(200, 36));

    CQVTPRibbonLabel label(_T("Gauge 2"));
    Lay(dc, label, CPoint(240, 10));
    CQVTPRibbonLabel wrapped(_T("Thickness over the last coil, in microns"), TRUE);
    wrapped.m_pParentCategory = &category;
    Lay(dc, wrapped, CPoint(240, 30));
    CQVTPRibbonLabel heading(_T("Recent coils"));
    heading.m_bIsHeading = TRUE;
    Lay(dc, heading, CPoint(10, 100));

    CQVTPRibbonCheckBox boxes[3] = {CQVTPRibbonCheckBox(2001, _T("Auto zero")), CQVTPRibbonCheckBox(2002, _T("Hold")),
                                    CQVTPRibbonCheckBox(2003, _T("Mixed"))};
    for (int i = 0; i < 3; i++)
    {
        boxes[i].m_nChecked = i;
        Lay(dc, boxes[i], CPoint(10 + i * 100, 130));
    }
    CQVTPRibbonRadioButton radios[2] = {CQVTPRibbonRadioButton(3001, _T("Metric")),
                                        CQVTPRibbonRadioButton(3002, _T("Imperial"))};
    radios[0].m_nChecked = 1;
    radios[1].m_bIsFocused = TRUE;
    for (int i = 0; i < 2; i++)
        Lay(dc, radios[i], CPoint(10 + i * 100, 160));
    CQVTPRibbonCheckBox off(2004, _T("Disabled"));
    off.m_bIsDisabled = TRUE;
    off.m_nChecked = 1;
    Lay(dc, off, CPoint(210, 160));

    // A category too narrow for its three panels, scrolled once, under its active tab.
    CQVTPRibbonCategory page(NULL, _T("&Measure"), 0, 0);
    page.m_bIsActive = TRUE;
    for (int i = 0; i < 3; i++)
    {
        CQVTPRibbonPanel* pPanel = page.AddPanel(new CQVTPRibbonPanel);
        pPanel->m_arWidths.Add(120);
        pPanel->m_arWidths.Add(60);
        pPanel->m_bNeverCollapse = TRUE;
    }
    page.GetTab().m_rect = CRect(10, 194, 90, 216);
    page.SetRect(CRect(10, 216, 170, 310));
    page.RecalcLayout(&dc);
    page.Scroll(FALSE);
    page.Draw(&dc);
    page.GetTab().Draw(&dc);

    // A quick access toolbar with more commands than room: the last ones overflow.
    CQVTPRibbonQuickAccessToolbar qat;
    CQVTPRibbonButton commands[5] = {CQVTPRibbonButton(4001, _T("Open")), CQVTPRibbonButton(4002, _T("Save")),
                                     CQVTPRibbonButton(4003, _T("Print")), CQVTPRibbonButton(4004, _T("Undo")),
                                     CQVTPRibbonButton(4005, _T("Redo"))};
    for (CQVTPRibbonButton& command : commands)
    {
        command.m_hIcon = hIcon;
        qat.AddElement(&command);
    }
    const CSize sizeQat = qat.GetLargeModeSize(&dc);
    qat.m_rect = CRect(200, 200, 290, 200 + sizeQat.cy);
    qat.OnAfterChangeRect(&dc);
    qat.Draw(&dc);

    ::DestroyMenu(hMenu);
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
    wc.lpszClassName = _T("QVTPRibbonElementsShowcase");
    RegisterClass(&wc);
    HWND hWnd = CreateWindow(wc.lpszClassName, _T("Ribbon elements"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 440,
                             360, NULL, NULL, wc.hInstance, NULL);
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
