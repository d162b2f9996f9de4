// Material and item-data helpers for the dialogs' combo boxes.
#ifndef VORNA_STATION_CORE_CONFIG_CONFIGCOMBO_H
#define VORNA_STATION_CORE_CONFIG_CONFIGCOMBO_H

#include <afxwin.h>

// Adds every material's code (item data: its id), then "标准" (item data -1),
// and selects the first item, also when the query failed.
void FillMaterialCombo(CComboBox& combo);
// Selects the first item whose item data equals the value; no match changes nothing.
void SelectComboItemByData(CComboBox& combo, int data);

#endif  // VORNA_STATION_CORE_CONFIG_CONFIGCOMBO_H
