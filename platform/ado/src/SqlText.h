// Reading and reshaping statement texts: the Jet dialect the station writes into the
// engine's, and the extra row-identity columns that make a result updatable.
#ifndef VORNA_PLATFORM_ADO_SRC_SQLTEXT_H
#define VORNA_PLATFORM_ADO_SRC_SQLTEXT_H

#include <string>
#include <vector>

namespace ado {

// Leading and trailing blanks and trailing semicolons removed; "select [distinct] top n
// ..." becomes "select [distinct] ... limit n"; a bare table name becomes "select * from" it.
std::wstring ToEngineStatement(const std::wstring& source);

// The select statement with one column "<table>".rowid per table added to its select
// list (after the given columns), or an empty text when the statement's shape (distinct,
// grouping, compound selects, no plain from clause) gives no single base row per result row.
std::wstring WithRowIdColumns(const std::wstring& statement, const std::vector<std::wstring>& tables);

// The identifier in double quotes, inner quotes doubled.
std::wstring QuoteIdentifier(const std::wstring& name);

// True when the text holds nothing but blanks, semicolons and comments.
bool IsBlankSql(const std::wstring& text);

}  // namespace ado

#endif  // VORNA_PLATFORM_ADO_SRC_SQLTEXT_H
