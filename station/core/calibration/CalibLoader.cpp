#include "calibration/CalibLoader.h"

#include "calibration/PolyFit.h"
#include "database/AdoDatabase.h"

#include <cmath>

void BuildCalibration(const std::vector<SCalibPair>& pairs, bool xray, bool useFit,
                      SCalibration& out)
{
    out.curve = CCalibCurve();
    out.coefficients.clear();
    out.fitDegree = -1;
    std::vector<double> x, y;
    for (const SCalibPair& p : pairs) {
        const bool onCurve = out.curve.AddPoint(p.thickness, p.voltage);
        // The X-ray fits run over ln(V/10) and need the point the curve took; the
        // gamma line runs over the voltage itself and takes any pair of numbers.
        if (xray ? !onCurve : !(std::isfinite(p.voltage) && std::isfinite(p.thickness)))
            continue;
        y.push_back(p.thickness);
        x.push_back(xray ? std::log(p.voltage / 10.0) : p.voltage);
    }
    if (x.empty())
        return;
    CPolyFit fit;
    int n = static_cast<int>(x.size());
    bool ok = false;
    if (xray && useFit) {
        // Fewer distinct plates than a cubic needs still make a calibration: a
        // lower degree through them beats no fit (and the placeholder formula).
        out.fitDegree = fit.FitBest(x.data(), y.data(), n, CPolyFit::kCubicTerms - 1);
        ok = out.fitDegree >= 0;
    } else {
        ok = fit.FitLine(x.data(), y.data(), n);
        out.fitDegree = ok ? 1 : -1;
    }
    if (ok)
        out.coefficients.assign(fit.GetCoefficients(), fit.GetCoefficients() + fit.GetCount());
}

bool ReadCalibrationPairs(int channel, int materialId, std::vector<SCalibPair>& pairs)
{
    pairs.clear();
    CString sql;
    sql.Format(_T("select cc_mf, cct_distance,cct_voltage from  vrx_calibration, vrx_calibration_test where cc_id = cct_cc_id and cc_channel=%d and cc_cm_id=%d "),
               channel, materialId);
    CADORecordset rows;
    if (!UDataBase::GetInstance()->Query(&rows, sql))
        return false;
    long n = rows.GetRecordCount();
    for (long i = 0; i < n && !rows.IsEOF(); ++i) {
        SCalibPair p = {0.0, 0.0};
        rows.GetFieldValue(_T("cct_distance"), p.thickness);
        rows.GetFieldValue(_T("cct_voltage"), p.voltage);
        pairs.push_back(p);
        rows.MoveNext();
    }
    rows.Close();
    return true;
}
