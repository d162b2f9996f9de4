// The device dialog: a tab control with three pages, probes, gauge-control links and
// display screens, each editing its table of config.mdb.
#ifndef VORNA_STATION_UI_DEVICES_DLGDEVICE_H
#define VORNA_STATION_UI_DEVICES_DLGDEVICE_H

#include "QVTPDialog.h"

#include <afxcmn.h>

class CDlgProbe;
class CDlgAGC;
class CDlgLight;

class CDlgDevice : public CQVTPDialog
{
public:
    explicit CDlgDevice(CWnd* pParent = nullptr);

    CTabCtrl m_tab;
    // Created in OnInitDialog, deleted in OnDestroy.
    CDlgProbe* m_pProbePage;
    CDlgAGC* m_pAgcPage;
    CDlgLight* m_pLightPage;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CWnd* PageOfTab(int tab) const;
};

#endif  // VORNA_STATION_UI_DEVICES_DLGDEVICE_H
