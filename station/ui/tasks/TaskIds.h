// Ids of the task dialog.
#ifndef VORNA_STATION_UI_TASKS_TASKIDS_H
#define VORNA_STATION_UI_TASKS_TASKIDS_H

// Ids that tie the task dialog's template and controls to the message map and data exchange in
// DlgTask.cpp. A control id has to be unique only within its own dialog: 1002 is also the user
// dialog's list.
#define IDD_TASK                    157
#define IDC_TASK_LIST               1002
#define IDC_TASK_PROBE              1074
#define IDC_TASK_TARGET             1008
#define IDC_TASK_THRESHOLD          1075
#define IDC_TASK_OPERATOR           1010
#define IDC_TASK_SERIAL             1054
#define IDC_TASK_OFFSET_MIN         1012
#define IDC_TASK_OFFSET_MAX         1076
#define IDC_TASK_STATUS             1011
#define IDC_TASK_CHANNEL            1013
#define IDC_TASK_MATERIAL           1007
#define IDC_TASK_ADD                1022
#define IDC_TASK_MODIFY             1023
#define IDC_TASK_DELETE             1024

#endif  // VORNA_STATION_UI_TASKS_TASKIDS_H
