// What several ribbon sources share: the command of the window list's items and small helpers
// on the theme, strings and image scale. Sources of the area are compiled together in
// batches, so these live here once rather than in each of them.
#ifndef VORNA_TOOLKIT_RIBBON_QVTPRIBBONSUPPORT_H
#define VORNA_TOOLKIT_RIBBON_QVTPRIBBONSUPPORT_H

#include <afxwin.h>

#include "QVTPGlobalData.h"
#include "QVTPVisualManager.h"

namespace
{
// The activate-window command of the window list; ids from here on are never updated.
const UINT kActivateWindowCmd = 0xFF00;

inline CQVTPVisualManager* VM()
{
    return CQVTPVisualManager::GetInstance();
}

inline CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// The factor images are drawn at: the global image scale when scaling is on.
inline double ImageScale()
{
    return qvtpGlobalData.IsImageScalingOn ? qvtpGlobalData.GetImageScaleFactor() : 1.0;
}
} // namespace

#endif  // VORNA_TOOLKIT_RIBBON_QVTPRIBBONSUPPORT_H
