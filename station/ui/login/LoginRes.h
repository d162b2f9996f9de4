// Resource ids of the login page: its dialog template and its page (with the images the
// page names by number, 1001 to 1028).
#ifndef VORNA_STATION_UI_LOGIN_LOGINRES_H
#define VORNA_STATION_UI_LOGIN_LOGINRES_H

#define IDD_LOGIN_DIALOG 129
#define IDR_LOGIN_PAGE 103

#endif  // VORNA_STATION_UI_LOGIN_LOGINRES_H
