// Resource ids of the calibration dialog.
#pragma once

#define IDD_CALIB 145
#define IDC_CALIB_POINTS 1002
#define IDC_CALIB_CHANNEL 1013
#define IDC_CALIB_MATERIAL 1064
#define IDC_CALIB_SAVE 1049
#define IDC_CALIB_PLOT 1088
#define IDC_CALIB_MATERIALS 1089
#define IDC_CALIB_SECONDS 1091
#define IDC_CALIB_FACTOR 1092
// The plot window made over the place holder.
#define IDC_CALIB_CURVE 20601
