// Ids of the user dialog.
#ifndef VORNA_STATION_UI_USERS_USERIDS_H
#define VORNA_STATION_UI_USERS_USERIDS_H

// Ids linking the user dialog's template to its class.
#define IDD_USER_MANAGE             147
#define IDC_USER_LIST               1002
#define IDC_USER_NAME               1051
#define IDC_USER_PWD                1052
#define IDC_USER_TEL                1053
#define IDC_USER_ADD                1049
// Equals the standard IDABORT; the message map sends its click to OnModify.
#define IDC_USER_MODIFY             3
#define IDC_USER_DELETE             1050

#endif  // VORNA_STATION_UI_USERS_USERIDS_H
