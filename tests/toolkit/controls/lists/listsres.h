// Resource ids of the lists tests.
#pragma once

#define IDD_PAGE_GENERAL 200
#define IDD_PAGE_CHANNELS 201
#define IDD_PAGE_DISPLAY 202
#define IDD_PAGE_USERS 203
#define IDC_PAGE_EDIT 2001
