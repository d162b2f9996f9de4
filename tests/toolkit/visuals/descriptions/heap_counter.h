// The most the test program held on the heap at once while a piece of it ran.
#ifndef VORNA_TESTS_TOOLKIT_VISUALS_DESCRIPTIONS_HEAP_COUNTER_H
#define VORNA_TESTS_TOOLKIT_VISUALS_DESCRIPTIONS_HEAP_COUNTER_H

#include <functional>

// The most held at once while fn runs, beyond what was held when it started (bytes).
long long PeakHeldDuring(const std::function<void()>& fn);
// What the program holds now (bytes).
long long HeldBytes();

#endif // VORNA_TESTS_TOOLKIT_VISUALS_DESCRIPTIONS_HEAP_COUNTER_H
