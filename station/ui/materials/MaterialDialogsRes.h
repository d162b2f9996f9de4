// Resource ids of the material dialogs: the list editor and the per-channel choice.
#pragma once

#define IDD_MATERIAL_SET 174
#define IDC_MATERIAL_SET_LIST 1002
#define IDC_MATERIAL_SET_CODE 1024
#define IDC_MATERIAL_SET_NAME 1051
#define IDC_MATERIAL_SET_ADD 1022
#define IDC_MATERIAL_SET_DELETE 1048

#define IDD_MATERIAL_CHOICE 171
#define IDC_MATERIAL_CHOICE_COMBO 1007
