// Ids of the device dialog and its pages (probes, gauge-control links, display screens).
#ifndef VORNA_STATION_UI_DEVICES_DEVICEIDS_H
#define VORNA_STATION_UI_DEVICES_DEVICEIDS_H

#define IDD_DEVICE                  158
#define IDC_DEVICE_TAB              1025

#define IDD_PROBE                   164
// Several numbers here return among the link ids below, for example 1002 for the list and 1022 to
// 1024 for the buttons. That works because each page is a dialog window of its own, and a control
// id is looked up within one dialog only.
#define IDC_PROBE_LIST              1002
#define IDC_PROBE_NAME              1051
#define IDC_PROBE_POINTS            1067
#define IDC_PROBE_POSITION          1068
#define IDC_PROBE_PERIOD            1069
#define IDC_PROBE_TYPE              1070
#define IDC_PROBE_ZERO_THRESHOLD    1071
#define IDC_PROBE_COM               1072
#define IDC_PROBE_ZERO_PERIOD       1073
#define IDC_PROBE_XRAY_CURRENT      1074
#define IDC_PROBE_XRAY_VOLTAGE      1075
#define IDC_PROBE_XRAY_COM          1076
#define IDC_PROBE_ADD               1022
#define IDC_PROBE_MODIFY            1023
#define IDC_PROBE_DELETE            1024

// The gauge-control (AGC) and display pages share their control ids.
#define IDD_AGC                     165
// Both link templates need the ids below under the same numbers, since one base class, CLinkPage,
// serves them.
#define IDD_LIGHT                   166
#define IDC_LINK_LIST               1002
#define IDC_LINK_NAME               1051
#define IDC_LINK_POSITION           1077
#define IDC_LINK_STATUS             1011
#define IDC_LINK_REFRESH            1069
#define IDC_LINK_COM                1030
#define IDC_LINK_CHANNEL1           1081
#define IDC_LINK_CHANNEL2           1014
#define IDC_LINK_ADD                1022
#define IDC_LINK_MODIFY             1023
#define IDC_LINK_DELETE             1024

// The gauge-control page's test group (no code behind it).
#define IDC_AGC_TEST_DIFF1          1005
#define IDC_AGC_TEST_DIFF2          1006
#define IDC_AGC_TEST_DIFF3          1007
#define IDC_AGC_TEST_DIFF4          1008
#define IDC_AGC_TEST_DIFF5          1009
#define IDC_AGC_TEST_DIFF6          1010
// Jumps from 1010 to 1012: 1011 is IDC_LINK_STATUS, which sits on the same page.
#define IDC_AGC_TEST_DIFF7          1012
#define IDC_AGC_TEST_DIFF8          1013
// Skips 1014 for the same reason, as IDC_LINK_CHANNEL2 has it. A new id for this group must differ
// from the IDC_LINK ids too, not only from its neighbours.
#define IDC_AGC_TEST_DIFF9          1015
#define IDC_AGC_TEST_DIFF10         1016
#define IDC_AGC_TEST_DIFF11         1017
#define IDC_AGC_TEST_DIFF12         1018
#define IDC_AGC_TEST_TARGET         1020
#define IDC_AGC_TEST_START          1026
// Equals IDC_CHANNEL_INPUT_VALUE minus one, and the next id equals it; the two belong to different
// dialogs.
#define IDC_AGC_TEST_DIFF_OUT1      1082
#define IDC_AGC_TEST_DIFF_OUT2      1083
#define IDC_AGC_TEST_DIFF_OUT3      1084
#define IDC_AGC_TEST_DIFF_OUT4      1085
#define IDC_AGC_TEST_DIFF_OUT5      1086
#define IDC_AGC_TEST_DIFF_OUT6      1087
#define IDC_AGC_TEST_DO_OUT1        1088
#define IDC_AGC_TEST_DO_OUT2        1089
#define IDC_AGC_TEST_DO_OUT3        1090
#define IDC_AGC_TEST_DO_OUT4        1091
#define IDC_AGC_TEST_DO_OUT5        1092
#define IDC_AGC_TEST_DO_OUT6        1093

#endif  // VORNA_STATION_UI_DEVICES_DEVICEIDS_H
