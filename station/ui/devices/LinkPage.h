// The gauge-control and display pages: both edit a table of serial links with the same
// fields (name, position, status, refresh period, port text, two channels).
#ifndef VORNA_STATION_UI_DEVICES_LINKPAGE_H
#define VORNA_STATION_UI_DEVICES_LINKPAGE_H

#include "devices/DevicePage.h"

#include "QVTPComboBox.h"

#include <afxcmn.h>

class CADORecordset;

// What tells the two pages apart.
struct LinkTable
{
    LPCTSTR table;         // "vrx_agc"
    LPCTSTR prefix;        // column prefix, "ca_"
    LPCTSTR nameColumn;    // title of the list's name column
    LPCTSTR emptyName;     // message for an empty name
};

class CLinkPage : public CDevicePage
{
public:
    CLinkPage(UINT nIDTemplate, const LinkTable& table, CWnd* pParent);

    CListCtrl m_list;
    CString m_strName;
    CString m_strPosition;
    CQVTPComboBox m_cbStatus;
    int m_nRefresh;
    CString m_strCom;
    CQVTPComboBox m_cbChannel1;
    CQVTPComboBox m_cbChannel2;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnAdd();
    afx_msg void OnModify();
    afx_msg void OnDelete();
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // The table's column of the field: prefix + field ("ca_" + "name").
    CString Column(LPCTSTR field) const;
    void WriteFields(CADORecordset& recordset);
    void ShowRow(int row);

    const LinkTable& m_table;
};

#endif  // VORNA_STATION_UI_DEVICES_LINKPAGE_H
