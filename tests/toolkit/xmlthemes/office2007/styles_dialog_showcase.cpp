// The styles' test dialog in one Office 2007 style: themed check boxes in their states, radio
// buttons, a group box, an edit and two framed separators, all painted by the Office 2007 look.
// styles_dialog_showcase.exe STYLE [seconds]   (STYLE 0 blue, 1 black, 2 aqua, 3 silver; 4 the
// Carbon look)
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include "QVTPButton.h"
#include "QVTPDialog.h"
#include "QVTPVisualManager2007.h"
#include "QVTPVisualManagerCarbon.h"
#include "stylesdlg.h"

#include <cstdlib>
#include <utility>

namespace
{
// A static that shows the theme's framed separator across its middle.
class FramedSeparator : public CWnd
{
public:
    explicit FramedSeparator(BOOL bHorz) : m_bHorz(bHorz) {}

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        CQVTPVisualManager2007* p = DYNAMIC_DOWNCAST(CQVTPVisualManager2007, CQVTPVisualManager::GetInstance());
        if (p != NULL)
            p->DrawFramedRect(&dc, rect, p->PenSeparator, p->PenMenuSeparator2, m_bHorz);
    }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bHorz;
};
BEGIN_MESSAGE_MAP(FramedSeparator, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()
} // namespace

int main(int argc, char** argv)
{
    const int nStyle = argc > 1 ? atoi(argv[1]) : 0;
    const int seconds = argc > 2 ? atoi(argv[2]) : 20;
    static LPCTSTR const kNames[5] = {_T("Office 2007 Blue"), _T("Office 2007 Black"), _T("Office 2007 Aqua"),
                                      _T("Office 2007 Silver"), _T("Carbon")};
    if (nStyle < 0 || nStyle > 4)
        return 2;
    QVTPLinkThemedControls();
    if (nStyle == 4)
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
    else
    {
        CQVTPVisualManager2007::SetStyle(nStyle);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2007));
    }

    CQVTPDialog dlg(IDD_STYLES_DIALOG);
    dlg.EnableThemePainting(TRUE, TRUE);
    if (!dlg.Create(IDD_STYLES_DIALOG, NULL))
        return 1;
    CString strTitle;
    strTitle = kNames[nStyle];
    dlg.SetWindowText(strTitle);
    dlg.CheckDlgButton(IDC_STYLES_CHECKED, BST_CHECKED);
    dlg.CheckDlgButton(IDC_STYLES_3STATE, BST_INDETERMINATE);
    dlg.CheckDlgButton(IDC_STYLES_DISABLED, BST_CHECKED);
    dlg.CheckDlgButton(IDC_STYLES_RADIO2, BST_CHECKED);
    dlg.SetDlgItemText(IDC_STYLES_EDIT, _T("12.50"));
    // The scroll bar at 30 of 0 to 100, as a dialog sets a plain scroll bar.
    const HWND hScroll = dlg.GetDlgItem(IDC_STYLES_SCROLL)->GetSafeHwnd();
    ::SetScrollRange(hScroll, SB_CTL, 0, 100, FALSE);
    ::SetScrollPos(hScroll, SB_CTL, 30, TRUE);
    // The dialog's theme painting already owns its statics, so each separator is a window of
    // its own laid over the static that marks its place.
    FramedSeparator sepH(TRUE), sepV(FALSE);
    for (auto place : {std::make_pair(&sepH, IDC_STYLES_SEP_H), std::make_pair(&sepV, IDC_STYLES_SEP_V)})
    {
        CWnd* pStatic = dlg.GetDlgItem(place.second);
        CRect rect;
        pStatic->GetWindowRect(rect);
        dlg.ScreenToClient(rect);
        pStatic->ShowWindow(SW_HIDE);
        place.first->Create(AfxRegisterWndClass(0), NULL, WS_CHILD | WS_VISIBLE, rect, &dlg, 0);
    }

    dlg.SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE);
    dlg.ShowWindow(SW_SHOW);
    dlg.UpdateWindow();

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
    dlg.DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
