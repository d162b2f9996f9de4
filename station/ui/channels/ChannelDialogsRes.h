// Resource ids of the channel dialogs: the channel count and the per-channel inputs.
#pragma once

#define IDD_CHANNEL_COUNT 159
#define IDC_CHANNEL_COUNT_COMBO 1024

#define IDD_CHANNEL_INPUT_REAL 172
#define IDD_CHANNEL_INPUT_SET 173
#define IDC_CHANNEL_INPUT_VALUE 1083

#define IDD_CHANNEL_SET_VOLTAGE 168
#define IDD_CHANNEL_SET_DC 169
#define IDC_CHANNEL_TUBE_VALUE 1079
