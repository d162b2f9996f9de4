/*
 * Lets the user edit the calibration points of one channel and material, shows them as a curve and
 * stores them. The two combo boxes choose the pair; OnSelChange reloads list, factor, curve and
 * seconds for it from the database, so edits not yet saved are replaced. SavePoints is the one way
 * the points are written, for the save button and for OK alike, and it updates the shared
 * configuration only after the write has gone through. OK then leaves the channel and material in
 * members for the caller, which starts the run once the dialog has closed.
 */
#include "calibration/DlgCalib.h"

#include "calibration/CalibrationRes.h"
#include "config/Config.h"
#include "config/ConfigDatabase.h"
#include "database/AdoDatabase.h"
#include "materials/DlgMaterial.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
const COLORREF kBandColour = RGB(199, 211, 235);
const COLORREF kPlotBackground = RGB(255, 255, 255);
const int kThicknessColumn = 1;
const int kVoltageColumn = 2;

int SelectedData(CComboBox& combo, int none)
{
    const int item = combo.GetCurSel();
    // The id was stored through INT_PTR, and the same casts bring it back with its sign; without a
    // selection the caller's substitute is returned.
    return item == CB_ERR ? none : static_cast<int>(static_cast<INT_PTR>(combo.GetItemData(item)));
}

bool Run(const CString& statement)
{
    CADORecordset recordset;
    const bool ran = UDataBase::GetInstance()->Query(&recordset, statement) != FALSE;
    recordset.Close();
    return ran;
}
}

IMPLEMENT_DYNAMIC(CDlgCalib, CQVTPDialog)

BEGIN_MESSAGE_MAP(CDlgCalib, CQVTPDialog)
    ON_BN_CLICKED(IDC_CALIB_MATERIALS, &CDlgCalib::OnMaterials)
    ON_CBN_SELCHANGE(IDC_CALIB_CHANNEL, &CDlgCalib::OnSelChange)
    ON_CBN_SELCHANGE(IDC_CALIB_MATERIAL, &CDlgCalib::OnSelChange)
    ON_BN_CLICKED(IDC_CALIB_SAVE, &CDlgCalib::OnSave)
END_MESSAGE_MAP()

CDlgCalib::CDlgCalib(CWnd* pParent)
    : CQVTPDialog(IDD_CALIB, pParent), m_nSeconds(20), m_dFactor(0.0), m_nChannel(0), m_nMaterialId(-1)
{
    EnableThemePainting(TRUE, FALSE);
}

CDlgCalib::~CDlgCalib() = default;

void CDlgCalib::DoDataExchange(CDataExchange* pDX)
{
    CQVTPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CALIB_POINTS, m_list);
    DDX_Control(pDX, IDC_CALIB_PLOT, m_stPlot);
    DDX_Control(pDX, IDC_CALIB_CHANNEL, m_cbChannel);
    DDX_Control(pDX, IDC_CALIB_MATERIAL, m_cbMaterial);
    DDX_Text(pDX, IDC_CALIB_SECONDS, m_nSeconds);
    // The DDV call checks the control named by the DDX call just before it, so the two stay
    // together. Seconds outside 1 to 120 make UpdateData(TRUE) fail, and SavePoints then stops
    // before it touches the database.
    DDV_MinMaxInt(pDX, m_nSeconds, 1, 120);
    DDX_Text(pDX, IDC_CALIB_FACTOR, m_dFactor);
}

BOOL CDlgCalib::OnInitDialog()
{
    CQVTPDialog::OnInitDialog();

    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.m_crEvenRow = kBandColour;
    m_list.InsertColumn(0, L"序号", LVCFMT_LEFT, 80);
    m_list.InsertColumn(kThicknessColumn, L"标定厚度(mm)", LVCFMT_LEFT, 100);
    m_list.InsertColumn(kVoltageColumn, L"实测电压(V)", LVCFMT_LEFT, 100);
    for (int row = 0; row < kRows; ++row)
    {
        CString number;
        number.Format(L"%d", row + 1);
        const int item = m_list.InsertItem(row, number);
        if (CellEditRow* edits = m_list.GetRowEdits(item))
        {
            (*edits)[kThicknessColumn].m_nEditor = CellEditInfo::Text;
            (*edits)[kVoltageColumn].m_nEditor = CellEditInfo::Text;
        }
    }

    const wchar_t* const channels[] = {L"通道一", L"通道二", L"通道三", L"通道四", L"通道五", L"通道六"};
    for (int channel = 0; channel < kChannelCount; ++channel)
    {
        const int item = m_cbChannel.AddString(channels[channel]);
        // The selection is read back through this item data, not through the position in the list.
        m_cbChannel.SetItemData(item, static_cast<DWORD_PTR>(channel));
    }
    m_cbChannel.SetCurSel(0);

    CRect plot;
    m_stPlot.GetWindowRect(&plot);
    // The place holder's rectangle comes in screen coordinates, while a child window is created in
    // its parent's client coordinates.
    ScreenToClient(&plot);
    m_pCurve.reset(new SCurve);
    m_pCurve->m_crBackground = kPlotBackground;
    m_pCurve->Create(NULL, L"SCurve", WS_CHILD | WS_VISIBLE, plot, this, IDC_CALIB_CURVE);
    m_pCurve->ShowWindow(SW_SHOW);

    // The materials come first because both loads query by the selected material, and the curve
    // window must exist before LoadCurve can give it points.
    FillMaterials();
    LoadPoints();
    LoadCurve();
    return TRUE;
}

void CDlgCalib::FillMaterials()
{
    m_cbMaterial.ResetContent();
    CADORecordset recordset;
    if (UDataBase::GetInstance()->Query(&recordset, L"select * from vrx_material"))
    {
        for (; !recordset.IsEOF(); recordset.MoveNext())
        {
            CString code;
            int id = 0;
            recordset.GetFieldValue(L"cm_code", code);
            recordset.GetFieldValue(L"cm_id", id);
            const int item = m_cbMaterial.AddString(code);
            m_cbMaterial.SetItemData(item, static_cast<DWORD_PTR>(static_cast<INT_PTR>(id)));
        }
    }
    recordset.Close();
    // With an empty list this selects nothing, and SelectedMaterial then answers -1.
    m_cbMaterial.SetCurSel(0);
}

int CDlgCalib::SelectedChannel()
{
    const int channel = SelectedData(m_cbChannel, 0);
    return channel >= 0 && channel < kChannelCount ? channel : 0;
}

int CDlgCalib::SelectedMaterial()
{
    // No material in the list: the standard material.
    return SelectedData(m_cbMaterial, -1);
}

void CDlgCalib::LoadPoints()
{
    const int channel = SelectedChannel();
    const int material = SelectedMaterial();
    CString statement;
    statement.Format(L"select cct_distance, cct_voltage from vrx_calibration, vrx_calibration_test "
                     L"where cc_id = cct_cc_id and cc_channel=%d and cc_cm_id=%d",
                     channel, material);
    CADORecordset recordset;
    if (UDataBase::GetInstance()->Query(&recordset, statement))
    {
        // Both columns are emptied before filling, so a shorter set leaves nothing of the longer
        // one shown before. Rows past kRows are not read.
        for (int row = 0; row < kRows; ++row)
        {
            m_list.SetItemText(row, kThicknessColumn, L"");
            m_list.SetItemText(row, kVoltageColumn, L"");
        }
        for (int row = 0; row < kRows && !recordset.IsEOF(); ++row, recordset.MoveNext())
        {
            double thickness = 0.0;
            double voltage = 0.0;
            recordset.GetFieldValue(L"cct_distance", thickness);
            recordset.GetFieldValue(L"cct_voltage", voltage);
            CString text;
            text.Format(L"%.3f", thickness);
            m_list.SetItemText(row, kThicknessColumn, text);
            // A plate without a measured voltage yet shows an empty cell.
            text.Format(L"%.3f", voltage);
            // The test is made on the rounded text, so a stored 0.0004 shows as an empty cell too.
            m_list.SetItemText(row, kVoltageColumn, text == L"0.000" ? CString() : text);
        }
    }
    recordset.Close();
    m_dFactor = QueryCalibFactor(channel, material);
    UpdateData(FALSE);
}

void CDlgCalib::LoadCurve()
{
    const int channel = SelectedChannel();
    const int material = SelectedMaterial();
    CString statement;
    statement.Format(L"select cc_times, cct_distance, cct_voltage, cc_zero from vrx_calibration, "
                     L"vrx_calibration_test where cc_id = cct_cc_id and cc_channel=%d and cc_cm_id=%d",
                     channel, material);
    // The y axis is logarithmic in the voltage: points without a positive voltage
    // (plates not measured yet) have no place on it and are left out.
    std::vector<double> x, y, volts;
    CADORecordset recordset;
    if (UDataBase::GetInstance()->Query(&recordset, statement))
    {
        for (; !recordset.IsEOF(); recordset.MoveNext())
        {
            double thickness = 0.0;
            double voltage = 0.0;
            recordset.GetFieldValue(L"cct_distance", thickness);
            recordset.GetFieldValue(L"cct_voltage", voltage);
            if (!(voltage > 0.0) || !std::isfinite(voltage) || !std::isfinite(thickness))
                continue;
            x.push_back(thickness);
            // 10 V maps to 0 and lower voltages to negative values, 5 V to about -0.69; volts
            // keeps the plain value for the axis labels.
            y.push_back(std::log(voltage / 10.0));
            volts.push_back(voltage);
        }
    }
    recordset.Close();

    if (m_pCurve)
    {
        m_pCurve->m_dXMin = 0.0;
        m_pCurve->m_dXMax = 5.0;
        m_pCurve->m_nXDivisions = 5;
        m_pCurve->m_nYDivisions = 10;
        const size_t n = x.size();
        // The y range runs from the last point to the first: it needs two points of
        // different voltage. Otherwise the grid is shown without a curve.
        if (n >= 2 && y[n - 1] != y[0])
        {
            // For voltages 8, 4 and 2 the axis runs from ln 0.2, about -1.61, to ln 0.8, about
            // -0.22, with the labels 2 and 8.
            m_pCurve->m_dYMin = y[n - 1];
            m_pCurve->m_dYMax = y[0];
            m_pCurve->m_dYLabelMin = volts[n - 1];
            m_pCurve->m_dYLabelMax = volts[0];
            m_pCurve->SetData(x.data(), y.data(), static_cast<int>(n));
        }
        else
        {
            m_pCurve->m_dYMin = 0.0;
            m_pCurve->m_dYMax = 1.0;
            m_pCurve->m_dYLabelMin = 0.0;
            m_pCurve->m_dYLabelMax = 10.0;
            m_pCurve->SetData(nullptr, nullptr, 0);
        }
        m_pCurve->Redraw();
    }

    m_nSeconds = QueryCalibTimes(channel, material);
    UpdateData(FALSE);
}

void CDlgCalib::OnSelChange()
{
    LoadPoints();
    LoadCurve();
}

void CDlgCalib::OnMaterials()
{
    // New materials join the material list the next time this dialog opens.
    CDlgMaterialSet dialog(this);
    dialog.DoModal();
}

bool CDlgCalib::WriteCalibrationRow(int channel, int materialId, int& id)
{
    CString statement;
    // A channel and material share one calibration row: it is changed when found and added when
    // not, so later saves keep the same cc_id.
    statement.Format(L"select * from vrx_calibration where cc_channel=%d and cc_cm_id=%d ", channel, materialId);
    CADORecordset recordset;
    if (!UDataBase::GetInstance()->Query(&recordset, statement))
        return false;
    const bool exists = recordset.GetRecordCount() != 0;
    bool written;
    if (exists)
    {
        written = recordset.GetFieldValue(L"cc_id", id) != FALSE;
        recordset.Edit();
        written = written &&
                  recordset.SetFieldValue(L"cc_zero", CConfig::GetInstance()->m_channels[channel].m_dZero) &&
                  recordset.SetFieldValue(L"cc_times", m_nSeconds);
    }
    else
    {
        written = recordset.AddNew() && recordset.SetFieldValue(L"cc_channel", channel) &&
                  recordset.SetFieldValue(L"cc_cm_id", materialId) &&
                  recordset.SetFieldValue(L"cc_times", m_nSeconds) && recordset.SetFieldValue(L"cc_finished", 0);
    }
    written = written && recordset.Update();
    // A new row's cc_id is not set here but read back after Update, when the row has been stored;
    // WritePoints needs it as the key of the points.
    if (written && !exists)
        written = recordset.GetFieldValue(L"cc_id", id) != FALSE;
    recordset.Close();
    return written;
}

bool CDlgCalib::WritePoints(int channel, int materialId, double factor)
{
    // The old points go and the new ones come in one step: a failure on the way
    // leaves the curve the channel had. The connection is held for the whole step, so
    // the gauge-control thread's task writes cannot land inside it and be rolled back.
    auto use = UDataBase::GetInstance()->LockUse();
    // Declared after the lock, so it is destroyed before it: an early return ends the transaction
    // while the connection is still held.
    CDbTransaction transaction(UDataBase::GetInstance()->GetConnection());
    if (!transaction.IsActive())
        return false;
    int id = 0;
    if (!WriteCalibrationRow(channel, materialId, id))
        return false;
    CString statement;
    // The whole old set is deleted, so the inserts below replace it and points of a longer earlier
    // set cannot stay behind.
    statement.Format(L"delete from vrx_calibration_test where cct_cc_id = %d", id);
    if (!Run(statement))
        return false;
    for (int row = 0; row < kRows; ++row)
    {
        CString thickness = m_list.GetItemText(row, kThicknessColumn);
        CString voltage = m_list.GetItemText(row, kVoltageColumn);
        thickness.Trim();
        voltage.Trim();
        // The points end at the first row without a plate thickness.
        if (thickness.IsEmpty())
            break;
        // An empty voltage is stored as 0, which LoadPoints shows as an empty cell again and
        // LoadCurve leaves out of the curve. _wtof turns text that does not start with a number
        // into 0.
        statement.Format(L"insert into vrx_calibration_test (cct_cc_id, cct_distance, cct_voltage) "
                         L"values (%d, %f, %f)",
                         id, _wtof(thickness), voltage.IsEmpty() ? 0.0 : _wtof(voltage));
        if (!Run(statement))
            return false;
    }
    if (!SaveCalibFactor(channel, materialId, factor))
        return false;
    // Reached only when the calibration row, the points and the factor were all written.
    return transaction.Commit();
}

bool CDlgCalib::SavePoints(bool fromButton)
{
    // Reads seconds and factor from their fields; a value that does not pass the exchange stops
    // the save here, with MFC's own message.
    if (!UpdateData(TRUE))
        return false;
    const int channel = SelectedChannel();
    const int material = SelectedMaterial();
    // A calibration run starts from the plain curve.
    const double factor = fromButton ? m_dFactor : 1.0;
    if (!WritePoints(channel, material, factor))
    {
        AfxMessageBox(L"保存失败!", MB_OK);
        return false;
    }
    // The running configuration follows only now, so a failed write leaves it as it was.
    ChannelConfig& config = CConfig::GetInstance()->m_channels[channel];
    config.m_nCalibTimes = m_nSeconds;
    m_dFactor = factor;
    config.m_dFactor = m_dFactor;
    if (fromButton)
    {
        LoadCurve();
        AfxMessageBox(L"保存成功!", MB_OK);
    }
    else
    {
        // Puts the factor 1.0 into its field: MFC's OnOK reads the fields again, and would
        // otherwise take the old factor back into m_dFactor.
        UpdateData(FALSE);
    }
    return true;
}

void CDlgCalib::OnSave()
{
    SavePoints(true);
}

void CDlgCalib::OnOK()
{
    // Taken while the combo boxes still exist: the caller reads these members after DoModal has
    // returned, when the controls are gone.
    m_nChannel = SelectedChannel();
    m_nMaterialId = SelectedMaterial();
    // Nothing saved, no run: the dialog stays open with the report shown.
    if (!SavePoints(false))
        return;
    CQVTPDialog::OnOK();
}
