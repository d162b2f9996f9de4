// What several foundation sources share: the colour value that stands for "no colour" and
// the filling of an integer variant for accessibility answers.
#ifndef VORNA_TOOLKIT_FOUNDATION_QVTPFOUNDATIONSUPPORT_H
#define VORNA_TOOLKIT_FOUNDATION_QVTPFOUNDATIONSUPPORT_H

#include <afx.h>

namespace {

const COLORREF kNoColor = (COLORREF)-1;

inline void SetI4(VARIANT* pv, LONG n)
{
    pv->vt = VT_I4;
    pv->lVal = n;
}

} // namespace

#endif  // VORNA_TOOLKIT_FOUNDATION_QVTPFOUNDATIONSUPPORT_H
