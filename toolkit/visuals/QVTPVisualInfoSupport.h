// What the readers and writers of visual container descriptions share: the tag names by
// index and the reading of a clamped enumerated integer.
#ifndef VORNA_TOOLKIT_VISUALS_QVTPVISUALINFOSUPPORT_H
#define VORNA_TOOLKIT_VISUALS_QVTPVISUALINFOSUPPORT_H

#include "QVTPTagManager.h"
#include "QVTPVisualInfo.h"

#include <algorithm>

namespace
{
inline LPCTSTR T(CQVTPVisualInfo::TagIndex nTag) { return CQVTPVisualInfo::s_Tags[nTag]; }

// An enumerated integer: its default when absent, else clamped to the range.
inline int ClampedInt(CQVTPTagManager& tm, LPCTSTR lpszTag, int nDefault, int nMin, int nMax)
{
    int n = nDefault;
    tm.GetIntElement(lpszTag, n);
    return std::min(std::max(n, nMin), nMax);
}
} // namespace

#endif  // VORNA_TOOLKIT_VISUALS_QVTPVISUALINFOSUPPORT_H
