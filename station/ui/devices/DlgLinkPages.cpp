/*
 * Sets the two link pages apart by data alone: each constructor hands CLinkPage a template id and
 * its own LinkTable.
 */
#include "devices/DeviceIds.h"
#include "devices/DlgAGC.h"
#include "devices/DlgLight.h"

namespace
{
const LinkTable kAgcTable = {_T("vrx_agc"), _T("ca_"), _T("AGC名称"), _T("请输入AGC名称!")};
const LinkTable kDisplayTable = {_T("vrx_disp"), _T("cd_"), _T("显示屏名称"), _T("请输入显示屏名称!")};
}

CDlgAGC::CDlgAGC(CWnd* pParent) : CLinkPage(IDD_AGC, kAgcTable, pParent)
{
}

CDlgLight::CDlgLight(CWnd* pParent) : CLinkPage(IDD_LIGHT, kDisplayTable, pParent)
{
}
