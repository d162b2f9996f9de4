// What the frame implementation's sources share: the style of the toolbars a frame creates for
// itself. Sources of the area are compiled together in batches, so it lives here once.
#ifndef VORNA_TOOLKIT_FRAMES_QVTPFRAMESSUPPORT_H
#define VORNA_TOOLKIT_FRAMES_QVTPFRAMESSUPPORT_H

#include <afxwin.h>

namespace
{
const DWORD kToolbarStyle = 0x50402808; // WS_CHILD | WS_VISIBLE, gripper, top, fly-by, hide in place
const DWORD kBarFlags = 0x34;
} // namespace

#endif  // VORNA_TOOLKIT_FRAMES_QVTPFRAMESSUPPORT_H
