// Resource ids of the lists showcase dialog.
#pragma once

#define IDD_LISTS 100
#define IDC_LIST 1001
#define IDC_TREE 1002
#define IDC_LISTBOX 1003
#define IDC_EDITLIST 1004
#define IDC_MASK 1005
#define IDC_CAPTION 1006
