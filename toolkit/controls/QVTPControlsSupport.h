// What several control sources share: the style bits of the bar inside a popup, the frame's
// status-text messages and a short name for the global data. Sources of the area are
// compiled together in batches, so these live here once rather than in each of them.
#ifndef VORNA_TOOLKIT_CONTROLS_QVTPCONTROLSSUPPORT_H
#define VORNA_TOOLKIT_CONTROLS_QVTPCONTROLSSUPPORT_H

#include <afxwin.h>

#include "QVTPGlobalData.h"

namespace
{
// The bar of a popup: child, visible, gripper, top alignment, bottom border, hide in place.
const DWORD kPopupBarStyle = 0x50402808;
const DWORD kBarTooltips = 0x10, kBarFlyBy = 0x20;

// The frame's messages: show a status text; the id of the idle prompt string.
const UINT kSetMessageString = 0x0362, kIdleMessage = 0xE001;

CQVTPGlobalData& G = qvtpGlobalData;
} // namespace

#endif  // VORNA_TOOLKIT_CONTROLS_QVTPCONTROLSSUPPORT_H
