// The controls' test dialog and a strip of tabs in the VS2013 or the Office 2013 look, for
// looking at: flat_showcase.exe [seconds] [vs2013|office2013] [style]
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPBaseTabWnd.h"
#include "QVTPButton.h"
#include "QVTPDialog.h"
#include "QVTPVisualManager2013.h"
#include "QVTPVisualManagerVS2013.h"
#include "ctlres.h"

#include <cstdlib>
#include <cstring>

namespace
{
// A tab strip painted by the running theme into the dialog's lower part.
class TabStrip : public CWnd
{
public:
    // Fills the tab object by hand, with no window of its own, so that the theme can read it as a
    // painter argument: tab 0 active, tab 1 hot, tab 2 with its own back colour.
    TabStrip()
    {
        m_tabs.m_nStyleCode = 0;
        // The tabs must exist before the lines below index them, and OnPaint draws exactly three.
        m_tabs.m_tabs.resize(3);
        m_tabs.m_tabs[0].label = _T("Stand 1");
        m_tabs.m_tabs[1].label = _T("Stand 2");
        m_tabs.m_tabs[2].label = _T("Coloured");
        m_tabs.m_tabs[2].clrBack = RGB(200, 60, 40);
        m_tabs.m_nActiveTab = 0;
        m_tabs.m_iHighlighted = 1;
        m_tabs.m_location = CQVTPBaseTabWnd::LOCATION_TOP;
    }
    CQVTPBaseTabWnd m_tabs;

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
        pTheme->OnEraseTabsArea(&dc, rect, &m_tabs);
        // Tabs are 80 pixels wide from x = 4, so the last spans 164..244. The active flag i == 0
        // has to agree with m_nActiveTab.
        for (int i = 0; i < 3; i++)
            pTheme->OnDrawTab(&dc, CRect(4 + i * 80, 4, 4 + (i + 1) * 80, 28), i, i == 0, &m_tabs);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TabStrip, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    // Only the exact word "office2013" selects Office 2013; anything else, or no argument, gives
    // VS2013.
    const BOOL bOffice = argc > 2 && strcmp(argv[2], "office2013") == 0;
    const int style = argc > 3 ? atoi(argv[3]) : 0;
    QVTPLinkThemedControls();
    if (bOffice)
    {
        CQVTPVisualManager2013::SetStyle(style);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2013));
    }
    else
    {
        // The VS2013 look takes its style through the VS2012 class's setter.
        CQVTPVisualManagerVS2012::SetStyle(style);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2013));
    }

    CQVTPDialog dlg(IDD_CONTROLS);
    dlg.EnableThemePainting(TRUE, TRUE);
    if (!dlg.Create(IDD_CONTROLS, NULL))
        return 1;
    dlg.CheckDlgButton(IDC_CHECK, BST_CHECKED);
    dlg.CheckDlgButton(IDC_3STATE, BST_INDETERMINATE);
    dlg.CheckDlgButton(IDC_RADIO2, BST_CHECKED);
    dlg.SetDlgItemText(IDC_EDIT, _T("12.50"));
    dlg.SetDlgItemText(IDC_SPIN_EDIT, _T("3"));
    dlg.SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, (LPARAM)_T("Stand 1"));
    dlg.SendDlgItemMessage(IDC_COMBO, CB_SETCURSEL, 0, 0);
    CRect rectDlg;
    dlg.GetWindowRect(rectDlg);
    // Adds 40 pixels of height for the strip below the controls.
    dlg.SetWindowPos(&CWnd::wndTop, 20, 20, rectDlg.Width(), rectDlg.Height() + 40, 0);
    CRect rectClient;
    // Read after the resize, so the 36-pixel strip lands in the added space at the bottom.
    dlg.GetClientRect(rectClient);
    TabStrip strip;
    strip.Create(NULL, _T(""), WS_CHILD | WS_VISIBLE,
                 CRect(0, rectClient.bottom - 36, rectClient.right, rectClient.bottom), &dlg, 900);
    dlg.ShowWindow(SW_SHOW);
    dlg.UpdateWindow();

    const DWORD dwEnd = GetTickCount() + seconds * 1000;
    MSG msg;
    while (GetTickCount() < dwEnd)
    {
        // Drains the queue without blocking, so the deadline is checked again about every 20 ms.
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
    // Also destroys the strip's child window while the strip object is still alive; the theme goes
    // last because painting asks for it.
    dlg.DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
