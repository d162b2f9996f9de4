// Variant conversion shared by the grid items and the ribbon.
#pragma once

#include <afxdisp.h>

// The value of var converted to vt by the platform's variant type change, as a temporary.
// A conversion the platform refuses gives an empty variant (VT_EMPTY).
COleVariant VariantToTypeHelper(const VARIANT& var, VARTYPE vt);
