// Where the XML-styled looks draw a separator of a popup menu bar: from past the image gutter
// to the bar's edge when it nearly reaches it.
#ifndef VORNA_TOOLKIT_XMLTHEMES_QVTPMENUSEPARATOR_H
#define VORNA_TOOLKIT_XMLTHEMES_QVTPMENUSEPARATOR_H

#include <afxwin.h>

class CQVTPPopupMenuBar;

// The line's rectangle for a separator given in rect, nImageMargin being the look's menu image
// margin. Bars that draw their separators across (ribbon panel menus outside the menu look,
// colour bars, calculators and calendars) keep the rectangle as it is.
CRect QVTPMenuSeparatorRect(CQVTPPopupMenuBar* pMenuBar, CRect rect, int nImageMargin);

#endif  // VORNA_TOOLKIT_XMLTHEMES_QVTPMENUSEPARATOR_H
