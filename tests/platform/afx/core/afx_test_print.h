// Lets GoogleTest show CString values in failure messages (UTF-8).
#ifndef VORNA_TESTS_PLATFORM_AFX_CORE_AFX_TEST_PRINT_H
#define VORNA_TESTS_PLATFORM_AFX_CORE_AFX_TEST_PRINT_H

#include "afx.h"

#include <ostream>

inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << CW2A(s, CP_UTF8) << '"';
}

inline void PrintTo(const CStringA& s, std::ostream* os) { *os << '"' << s.GetString() << '"'; }

#endif  // VORNA_TESTS_PLATFORM_AFX_CORE_AFX_TEST_PRINT_H
