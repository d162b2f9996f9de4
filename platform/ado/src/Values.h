// Moving values between the engine and VARIANTs.
#ifndef VORNA_PLATFORM_ADO_SRC_VALUES_H
#define VORNA_PLATFORM_ADO_SRC_VALUES_H

#include "ado/Ado.h"

struct sqlite3_stmt;

namespace ado {

// What a column's declared type makes of its values.
enum class ColumnKind { Integer, Real, Text, Date, Boolean, Blob, Any };

ColumnKind KindOfDeclaredType(const char* declaredType);
DataTypeEnum AdoTypeOf(ColumnKind kind);

// The value of column `column` of the statement's current row; NULL gives VT_NULL.
_variant_t ReadValue(sqlite3_stmt* statement, int column, ColumnKind kind);

// Binds a VARIANT to parameter `parameter` (1-based); raises kDataConversion for a type
// the engine cannot store. Dates are stored as "YYYY-MM-DD HH:MM:SS" texts.
void BindValue(sqlite3_stmt* statement, int parameter, const VARIANT& value);

}  // namespace ado

#endif  // VORNA_PLATFORM_ADO_SRC_VALUES_H
