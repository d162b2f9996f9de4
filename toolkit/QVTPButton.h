// The toolkit's themed push button, check box and radio button. Declared with what the
// themed dialog sets on it; the toolkit controls component completes the class.
#pragma once

#include <afxwin.h>

class CQVTPButton : public CButton
{
    DECLARE_DYNAMIC(CQVTPButton)
public:
    CQVTPButton() : m_bThemedInDialog(FALSE) {}

    // Set by the dialog the button sits on when theme painting is switched on or off.
    BOOL m_bThemedInDialog;
};
