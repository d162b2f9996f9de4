// The class library, non-window half: include this for the object model, strings,
// geometry, collections, files, archives, dates and variants.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFX_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFX_H

#include "afxbase.h"
#include "afxobj.h"
#include "afxexcept.h"
#include "afxstr.h"
#include "afxgeom.h"
#include "afxmt.h"
#include "afxcoll.h"
#include "afxfile.h"
#include "afxarch.h"
#include "afxdisp.h"

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFX_H
