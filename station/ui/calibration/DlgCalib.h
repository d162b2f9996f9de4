// The calibration dialog: the points (plate thickness and measured voltage) of one
// channel and material, their curve, the settling time per point and the alloy
// factor; saves them, or saves and hands the channel and material to the main
// window to start a calibration run (IDOK).
#ifndef VORNA_STATION_UI_CALIBRATION_DLGCALIB_H
#define VORNA_STATION_UI_CALIBRATION_DLGCALIB_H

#include <afxcmn.h>
#include <afxwin.h>

#include "QVTPDialog.h"
#include "widgets/SCurve.h"
#include "widgets/SListCtrl.h"

#include <memory>

class CDlgCalib : public CQVTPDialog
{
    DECLARE_DYNAMIC(CDlgCalib)
public:
    static constexpr int kRows = 30;

    explicit CDlgCalib(CWnd* pParent = nullptr);
    ~CDlgCalib() override;

    SListCtrl m_list;
    CStatic m_stPlot;
    CComboBox m_cbChannel;
    CComboBox m_cbMaterial;
    int m_nSeconds;
    double m_dFactor;
    std::unique_ptr<SCurve> m_pCurve;
    // The channel and material chosen when the dialog ended with IDOK.
    int m_nChannel;
    int m_nMaterialId;

    // Writes the points, the calibration row and the factor (1.0 when starting a run)
    // together, or nothing; a failure is reported. False when nothing was saved
    // (also when a field does not read).
    bool SavePoints(bool fromButton);
    void LoadPoints();
    void LoadCurve();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnMaterials();
    afx_msg void OnSelChange();
    afx_msg void OnSave();
    DECLARE_MESSAGE_MAP()

private:
    void FillMaterials();
    int SelectedChannel();
    int SelectedMaterial();
    bool WritePoints(int channel, int materialId, double factor);
    bool WriteCalibrationRow(int channel, int materialId, int& id);
};

#endif  // VORNA_STATION_UI_CALIBRATION_DLGCALIB_H
