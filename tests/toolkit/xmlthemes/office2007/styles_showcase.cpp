// One row per Office 2007 style, painted from the generated styles: the check boxes in their
// twelve states, toolbar button states, framed separators and a ribbon button drawn from the
// bitmap cache. styles_showcase.exe [seconds]
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include "QVTPGlobalData.h"
#include "QVTPVisualManager2007.h"

#include <cstdlib>

namespace
{
const int kRowHeight = 96, kWidth = 760;
CBitmap g_rows[4];

// Paints one style's row into a bitmap with the installed Office 2007 look.
void PaintRow(int nStyle, CBitmap& bmp)
{
    CQVTPVisualManager2007::SetStyle(nStyle);
    CQVTPVisualManager2007* p = (CQVTPVisualManager2007*)CQVTPVisualManager::GetInstance();
    CWindowDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    bmp.CreateCompatibleBitmap(&screen, kWidth, kRowHeight);
    CBitmap* pOld = dc.SelectObject(&bmp);
    CBrush back(p->ColorBarBackground);
    dc.FillRect(CRect(0, 0, kWidth, kRowHeight), &back);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(p->ColorToolBarText);
    static LPCTSTR const kNames[4] = {_T("Blue"), _T("Black"), _T("Aqua"), _T("Silver")};
    dc.TextOut(8, 8, kNames[nStyle]);

    // Check boxes: unchecked, checked, indeterminate; each normal, hot, pressed, disabled.
    for (int check = 0; check < 3; check++)
    {
        for (int look = 0; look < 4; look++)
        {
            const CRect r(70 + (check * 4 + look) * 20, 8, 70 + (check * 4 + look) * 20 + 15, 23);
            p->DrawThemeCheckBox(&dc, r, look == 1 || look == 2, check, look != 3, look == 2);
        }
    }
    // The toolbar button's six states, stretched.
    for (int state = 0; state < 6; state++)
        p->CtrlToolBarBtn.Draw(&dc, CRect(70 + state * 44, 36, 70 + state * 44 + 40, 60), state);
    // Framed separators: a horizontal and a vertical one.
    p->DrawFramedRect(&dc, CRect(70, 64, 330, 72), p->PenSeparator, p->PenMenuSeparator2, TRUE);
    p->DrawFramedRect(&dc, CRect(340, 8, 348, 88), p->PenSeparator, p->PenMenuSeparator2, FALSE);
    // A large ribbon button drawn from the bitmap cache in its four states.
    const CSize sizeBtn(46, 80);
    int nItem = p->CacheRibbonBtnDefault.FindSize(sizeBtn);
    if (nItem < 0)
        nItem = p->CacheRibbonBtnDefault.Cache(sizeBtn, p->CtrlRibbonBtnDefault);
    for (int state = 0; state < 4; state++)
        p->CacheRibbonBtnDefault.GetItem(nItem)->Draw(&dc, CRect(CPoint(360 + state * 52, 8), sizeBtn), state);
    // The application button.
    p->CtrlRibbonBtnMain.Draw(&dc, CRect(580, 8, 618, 46), 0);
    p->CtrlRibbonBtnMain.Draw(&dc, CRect(630, 8, 668, 46), 1);
    dc.SelectObject(pOld);
}

class ShowcaseWnd : public CWnd
{
protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        for (int i = 0; i < 4; i++)
        {
            CBitmap* pOld = mem.SelectObject(&g_rows[i]);
            dc.BitBlt(0, i * kRowHeight, kWidth, kRowHeight, &mem, 0, 0, SRCCOPY);
            mem.SelectObject(pOld);
        }
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ShowcaseWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    CQVTPVisualManager2007::SetStyle(0);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2007));
    for (int i = 0; i < 4; i++)
        PaintRow(i, g_rows[i]);

    ShowcaseWnd wnd;
    CRect rect(0, 0, kWidth, 4 * kRowHeight);
    ::AdjustWindowRect(rect, WS_OVERLAPPEDWINDOW, FALSE);
    wnd.CreateEx(0, AfxRegisterWndClass(0), _T("Office 2007 styles"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                 rect.Width(), rect.Height(), NULL, NULL);
    wnd.UpdateWindow();
    const DWORD dwEnd = GetTickCount() + seconds * 1000;
    MSG msg;
    while (GetTickCount() < dwEnd)
    {
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
    wnd.DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
