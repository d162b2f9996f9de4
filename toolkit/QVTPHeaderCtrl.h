// The toolkit's header control, declared with what the theme painters read: the themed
// mode (the header then asks for the bar colour set) and whether it sits in a dialog.
// Completed by its own component, the list and header controls.
#pragma once

#include <afxcmn.h>

class CQVTPHeaderCtrl : public CHeaderCtrl
{
public:
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    BOOL IsDialogControl() const { return m_bIsDlgControl; }

    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bIsDlgControl = FALSE;
};
