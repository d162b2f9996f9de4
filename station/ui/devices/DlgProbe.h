// The probe page of the device dialog: the rows of vrx_probe with add, modify, delete.
#ifndef VORNA_STATION_UI_DEVICES_DLGPROBE_H
#define VORNA_STATION_UI_DEVICES_DLGPROBE_H

#include "devices/DevicePage.h"

#include "QVTPComboBox.h"

#include <afxcmn.h>

class CADORecordset;

class CDlgProbe : public CDevicePage
{
public:
    explicit CDlgProbe(CWnd* pParent = nullptr);

    CListCtrl m_list;
    CString m_strName;
    int m_nPoints;
    CString m_strPosition;
    double m_dPeriod;
    CQVTPComboBox m_cbType;
    double m_dZeroThreshold;
    CString m_strCom;
    double m_dZeroPeriod;
    double m_dXRayVoltage;
    double m_dXRayCurrent;
    CString m_strXRayCom;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnAdd();
    afx_msg void OnModify();
    afx_msg void OnDelete();
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // The eleven edited columns of the record being added or edited.
    void WriteFields(CADORecordset& recordset);
    void ShowRow(int row);
};

#endif  // VORNA_STATION_UI_DEVICES_DLGPROBE_H
