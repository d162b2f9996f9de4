// Lets GoogleTest show CString values in failure messages (UTF-8).
#pragma once

#include "afx.h"

#include <ostream>

inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << CW2A(s, CP_UTF8) << '"';
}

inline void PrintTo(const CStringA& s, std::ostream* os) { *os << '"' << s.GetString() << '"'; }
