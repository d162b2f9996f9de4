// A top-level window the widget tests put their widgets in, and helpers
// to look at the widgets' off-screen images.
#ifndef VORNA_TESTS_STATION_CORE_WIDGETS_WIDGET_HOST_H
#define VORNA_TESTS_STATION_CORE_WIDGETS_WIDGET_HOST_H

#include "widgets/SWnd.h"

#include <functional>

// One top-level window for the whole program (making one costs Wine a while); each
// test's widgets are its children and go with the test.
class WidgetHost
{
public:
    CWnd* Window();
};

// Pixels of the image inside rect for which the test holds.
int CountPixels(SWnd& widget, const RECT& rect, const std::function<bool(COLORREF)>& test);
// Colour of exactly `colour`, or near it (antialiased text edges are left out).
bool Near(COLORREF a, COLORREF b, int tolerance = 40);

#endif  // VORNA_TESTS_STATION_CORE_WIDGETS_WIDGET_HOST_H
