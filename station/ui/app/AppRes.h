// Resource ids of the application shell: the About box, the main window, its button
// faces, logo and icon.
#ifndef VORNA_STATION_UI_APP_APPRES_H
#define VORNA_STATION_UI_APP_APPRES_H

#define IDD_VORNA_ABOUTBOX 100
#define IDS_VORNA_ABOUTBOX 101
#define IDD_VORNA_DIALOG 102
#define IDR_VORNA_MAINFRAME 128
#define IDB_VORNA_LOGO 136

// Faces of the main window's buttons (PNG, 76 x 76).
#define IDP_VORNA_FACE_CALIB 150
#define IDP_VORNA_FACE_TASK 151
#define IDP_VORNA_FACE_DEVICE 152
#define IDP_VORNA_FACE_CHANNEL 153
#define IDP_VORNA_FACE_EXIT 154
#define IDP_VORNA_FACE_SYSTEM 155
#define IDP_VORNA_FACE_USER 156

// The main window's buttons.
#define IDC_VORNA_BTN_EXIT 1000
#define IDC_VORNA_BTN_CALIB 1001
#define IDC_VORNA_BTN_SYSTEM 1003
#define IDC_VORNA_BTN_USER 1004
#define IDC_VORNA_BTN_TASK 1005
#define IDC_VORNA_BTN_DEVICE 1006
#define IDC_VORNA_BTN_CHANNEL 1007

#endif  // VORNA_STATION_UI_APP_APPRES_H
