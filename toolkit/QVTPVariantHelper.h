// Variant conversion shared by the grid items and the ribbon.
#ifndef VORNA_TOOLKIT_QVTPVARIANTHELPER_H
#define VORNA_TOOLKIT_QVTPVARIANTHELPER_H

#include <afxdisp.h>

// The value of var converted to vt by the platform's variant type change, as a temporary.
// A conversion the platform refuses gives an empty variant (VT_EMPTY).
COleVariant VariantToTypeHelper(const VARIANT& var, VARTYPE vt);

#endif  // VORNA_TOOLKIT_QVTPVARIANTHELPER_H
