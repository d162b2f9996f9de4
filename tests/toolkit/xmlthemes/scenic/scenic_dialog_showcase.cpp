// The styles' test dialog in the Scenic look: check boxes in their states, radio buttons, a
// group box, an edit and two framed separators.
// scenic_dialog_showcase.exe MODE [seconds] [classic]   (MODE 1 styled, 2 plain; classic: the
// visual-style API answers that no visual style is on, whatever the system has)
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include "QVTPButton.h"
#include "QVTPDialog.h"
#include "QVTPGlobalData.h"
#include "QVTPVisualManagerScenic.h"
#include "stylesdlg.h"

#include <cstdlib>
#include <utility>

namespace
{
// A window over a static that shows the look's default framed separator across its middle.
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
        // The dialog's own face: the style's bar face when it gives one.
        dc.FillSolidRect(rect, qvtpGlobalData.ColorBarFace);
        CQVTPVisualManagerScenic* p =
            DYNAMIC_DOWNCAST(CQVTPVisualManagerScenic, CQVTPVisualManager::GetInstance());
        if (p != NULL)
            p->DrawFramedRectDefault(&dc, rect, m_bHorz);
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
    const int nMode = argc > 1 ? atoi(argv[1]) : 1;
    const int seconds = argc > 2 ? atoi(argv[2]) : 20;
    if (nMode != 1 && nMode != 2)
        return 2;
    // Nothing bound: every theme handle stays closed, as on a system without visual styles.
    static const CQVTPUxThemeBinding kClassic = {};
    if (argc > 3 && CString(argv[3]) == _T("classic"))
        CQVTPWinXPThemeManager::SetBindingOverride(&kClassic);
    QVTPLinkThemedControls();
    CQVTPVisualManagerScenic::StyleMode = nMode;
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerScenic));

    CQVTPDialog dlg(IDD_STYLES_DIALOG);
    dlg.EnableThemePainting(TRUE, TRUE);
    if (!dlg.Create(IDD_STYLES_DIALOG, NULL))
        return 1;
    dlg.SetWindowText(nMode == 1 ? _T("Scenic, styled") : _T("Scenic, plain"));
    dlg.CheckDlgButton(IDC_STYLES_CHECKED, BST_CHECKED);
    dlg.CheckDlgButton(IDC_STYLES_3STATE, BST_INDETERMINATE);
    dlg.CheckDlgButton(IDC_STYLES_DISABLED, BST_CHECKED);
    dlg.CheckDlgButton(IDC_STYLES_RADIO2, BST_CHECKED);
    dlg.SetDlgItemText(IDC_STYLES_EDIT, _T("12.50"));
    // The scroll bar at 30 of 0 to 100, as a dialog sets a plain scroll bar.
    const HWND hScroll = dlg.GetDlgItem(IDC_STYLES_SCROLL)->GetSafeHwnd();
    ::SetScrollRange(hScroll, SB_CTL, 0, 100, FALSE);
    ::SetScrollPos(hScroll, SB_CTL, 30, TRUE);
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
