#include "devices/DevicePage.h"

CDevicePage::CDevicePage(UINT nIDTemplate, CWnd* pParent)
    : CQVTPDialog(nIDTemplate, pParent)
{
    EnableThemePainting(TRUE, FALSE, NULL);
}

void CDevicePage::OnOK()
{
}

void CDevicePage::OnCancel()
{
    CWnd* pTop = GetTopLevelParent();
    if (pTop != NULL && pTop != this)
        pTop->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}
