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
    // The device dialog is the first window up the parent chain that is no child;
    // its owner (the main window) must never get the Esc.
    CWnd* pDialog = GetParentOwner();
    if (pDialog != NULL && pDialog != this)
        pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}
