// A form view whose controls can be anchored: the control layout measures the whole
// scrollable form, so that anchored controls follow it while it is scrolled.
#ifndef VORNA_TOOLKIT_QVTPFORMVIEW_H
#define VORNA_TOOLKIT_QVTPFORMVIEW_H

#include <afxwin.h>
#include <afxext.h>

class CQVTPFormView : public CFormView
{
    DECLARE_DYNAMIC(CQVTPFormView)
public:
    explicit CQVTPFormView(UINT nIDTemplate) : CFormView(nIDTemplate) {}
    explicit CQVTPFormView(LPCTSTR lpszTemplateName) : CFormView(lpszTemplateName) {}
};

#endif  // VORNA_TOOLKIT_QVTPFORMVIEW_H
