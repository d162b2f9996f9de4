// The class library, non-window half: include this for the object model, strings,
// geometry, collections, files, archives, dates and variants.
#pragma once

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
