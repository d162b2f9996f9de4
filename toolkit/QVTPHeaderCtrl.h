// The toolkit's header control. Only the theme-look flag the themes read is declared here;
// the list controls' component completes the class.
#pragma once

#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

class CQVTPHeaderCtrl : public CHeaderCtrl
{
public:
    CQVTPHeaderCtrl() {}
    // Painted in the running theme's look (set when hosted in a themed dialog).
    BOOL m_bVisualManagerStyle = FALSE;
};
