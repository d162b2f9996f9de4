/*
 * Builds three child pages inside the tab control as the dialog opens, shows the one whose tab is
 * selected and takes them down with the window. PageOfTab sets the order of the pages; the
 * template list and the captions in OnInitDialog have to follow it.
 */
#include "devices/DlgDevice.h"

#include "devices/DeviceIds.h"
#include "devices/DlgAGC.h"
#include "devices/DlgLight.h"
#include "devices/DlgProbe.h"

BEGIN_MESSAGE_MAP(CDlgDevice, CQVTPDialog)
    ON_NOTIFY(TCN_SELCHANGE, IDC_DEVICE_TAB, &CDlgDevice::OnTabChange)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgDevice::CDlgDevice(CWnd* pParent)
    : CQVTPDialog(IDD_DEVICE, pParent), m_pProbePage(nullptr), m_pAgcPage(nullptr), m_pLightPage(nullptr)
{
    EnableThemePainting(TRUE, FALSE, NULL);
}

void CDlgDevice::DoDataExchange(CDataExchange* pDX)
{
    CQVTPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DEVICE_TAB, m_tab);
}

BOOL CDlgDevice::OnInitDialog()
{
    CQVTPDialog::OnInitDialog();

    CRect page;
    m_tab.GetClientRect(&page);
    page.DeflateRect(4, 4);
    // Leaves room for the tab strip, whose items are made 30 high below. A client area of 600 by
    // 400 gives pages at (4, 34), 592 wide and 362 high.
    page.top += 30;
    m_tab.SetItemSize(CSize(100, 30));

    m_pProbePage = new CDlgProbe(&m_tab);
    m_pAgcPage = new CDlgAGC(&m_tab);
    m_pLightPage = new CDlgLight(&m_tab);
    // Indexed by tab number, and each id must match the one its page's constructor passes on.
    const UINT templates[] = {IDD_PROBE, IDD_AGC, IDD_LIGHT};
    for (int tab = 0; tab < 3; ++tab)
    {
        CDialog* pPage = static_cast<CDialog*>(PageOfTab(tab));
        pPage->Create(templates[tab], &m_tab);
        pPage->SetWindowPos(NULL, page.left, page.top, page.Width(), page.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }

    m_tab.InsertItem(0, _T("探头配置"));
    m_tab.InsertItem(1, _T("AGC配置"));
    m_tab.InsertItem(2, _T("显示屏配置"));
    m_tab.SetCurSel(0);
    m_pProbePage->ShowWindow(SW_SHOW);
    return TRUE;
}

CWnd* CDlgDevice::PageOfTab(int tab) const
{
    switch (tab)
    {
    case 0: return m_pProbePage;
    case 1: return m_pAgcPage;
    case 2: return m_pLightPage;
    default: return nullptr;
    }
}

void CDlgDevice::OnTabChange(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    for (int tab = 0; tab < 3; ++tab)
        PageOfTab(tab)->ShowWindow(SW_HIDE);
    // With no tab selected GetCurSel gives -1, PageOfTab returns null and all pages stay hidden.
    if (CWnd* pPage = PageOfTab(m_tab.GetCurSel()))
        pPage->ShowWindow(SW_SHOW);
    *pResult = 0;
}

void CDlgDevice::OnDestroy()
{
    CQVTPDialog::OnDestroy();
    CDialog* pages[] = {m_pProbePage, m_pAgcPage, m_pLightPage};
    for (CDialog* pPage : pages)
    {
        // The window goes before its C++ object, which does not free itself. Deleting a null
        // pointer does nothing, so pages that were never created need no test.
        if (pPage != nullptr && pPage->GetSafeHwnd() != NULL)
            pPage->DestroyWindow();
        delete pPage;
    }
    m_pProbePage = nullptr;
    m_pAgcPage = nullptr;
    m_pLightPage = nullptr;
}
