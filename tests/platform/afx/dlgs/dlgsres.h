// Resource ids of the common-dialog and page tests.
#pragma once

#define IDD_LOGIN 129
#define IDR_LOGIN_PAGE 103
#define IDR_BROKEN_PAGE 104
#define IDR_MISSING_PAGE 105

#define IDD_PAGE1 200
#define IDC_PAGE_VALUE 1000
