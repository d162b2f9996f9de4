// The tooltip part of a command's string resource, shared by the options button's pop-up
// and the Add or Remove Buttons check items.
#ifndef VORNA_TOOLKIT_TOOLBARS_QVTPCOMMANDTIP_H
#define VORNA_TOOLKIT_TOOLBARS_QVTPCOMMANDTIP_H

#include <afx.h>

// The text after the first line feed of the command's string, up to the next; empty for
// the ids 0 and -1 and for a string without one.
CString QVTPCommandTip(UINT uiCmd);

#endif  // VORNA_TOOLKIT_TOOLBARS_QVTPCOMMANDTIP_H
