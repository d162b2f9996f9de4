// Resource ids of the window-layer tests.
#pragma once

#define IDD_DATA 100
#define IDD_PAGE1 101
#define IDD_PAGE2 102
#define IDD_CONTROLS 103

#define IDC_COUNT 1001
#define IDC_RATIO 1002
#define IDC_NAME 1003
#define IDC_CHECK 1004
#define IDC_TYPE 1005
// The two radio ids are consecutive, so they can serve as a range, as CheckRadioButton takes.
#define IDC_RADIO1 1006
#define IDC_RADIO2 1007
#define IDC_LIST 1008
#define IDC_PAGE_VALUE 1010
