// The task dialog: the rows of vrx_task, each tying a channel to a probe, an operator,
// a material and the job's production figures.
#ifndef VORNA_STATION_UI_TASKS_DLGTASK_H
#define VORNA_STATION_UI_TASKS_DLGTASK_H

#include "QVTPComboBox.h"
#include "QVTPDialog.h"

#include <afxcmn.h>

class CADORecordset;

class CDlgTask : public CQVTPDialog
{
public:
    explicit CDlgTask(CWnd* pParent = nullptr);

    CListCtrl m_list;
    CQVTPComboBox m_cbProbe;
    double m_dTarget;
    double m_dThreshold;
    CQVTPComboBox m_cbOperator;
    CString m_strSerial;
    double m_dOffsetMin;
    double m_dOffsetMax;
    CQVTPComboBox m_cbStatus;
    CQVTPComboBox m_cbChannel;
    CQVTPComboBox m_cbMaterial;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnAdd();
    afx_msg void OnModify();
    afx_msg void OnDelete();
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // A task names its probe and its operator: without both it is refused (message).
    BOOL HasProbeAndOperator();
    void WriteFields(CADORecordset& recordset);
    void ShowRow(int row);
    void SetRowTexts(int row);
};

#endif  // VORNA_STATION_UI_TASKS_DLGTASK_H
