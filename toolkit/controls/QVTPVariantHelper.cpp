#include "QVTPVariantHelper.h"

COleVariant VariantToTypeHelper(const VARIANT& var, VARTYPE vt)
{
    COleVariant result;
    // The platform converts into the cleared temporary; a refusal leaves it empty.
    if (FAILED(::VariantChangeType(&result, const_cast<VARIANT*>(&var), 0, vt)))
        result.Clear();
    return result;
}
