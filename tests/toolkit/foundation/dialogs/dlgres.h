// Templates and control ids of the dialog tests.
#pragma once

// Dialog and control numbers the tests use to find windows; the placement tests also spell out 102
// in their registry key, QVTPDialog-102, so change both together.
#define IDD_THEMED 102
#define IDD_NOSYSMENU 103
#define IDD_RESIZABLE 104
#define IDD_CHILDPAGE 105

#define IDC_LABEL 1001
#define IDC_EDIT 1002
#define IDC_BOUND_EDIT 1003
#define IDC_GROUP 1004
#define IDC_PUSH 1005
#define IDC_BOUND_CHECK 1006
#define IDC_COMBO 1007
#define IDC_SCROLL 1008
// No themed class exists for it, so it stays unsubclassed yet still hears the theme mode.
#define IDC_LISTVIEW 1009
#define IDC_EXCLUDED 1010
#define IDC_PROGRESS 1011
#define IDC_TRACKBAR 1012
#define IDC_UPDOWN 1013
#define IDC_CHECK 1014
#define IDC_LIST1 1020
#define IDC_LIST2 1021
#define IDC_SIMPLE_COMBO 1022
#define IDD_PAGE 106
