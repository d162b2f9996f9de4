// The toolkit's header control, declared with what the theme painters read: the themed
// mode (set when hosted in a themed dialog; the header then asks for the bar colour set)
// and whether it sits in a dialog. Completed by its own component, the list and header
// controls.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

class CQVTPHeaderCtrl : public CHeaderCtrl
{
public:
    CQVTPHeaderCtrl() {}
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    BOOL IsDialogControl() const { return m_bIsDlgControl; }

    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bIsDlgControl = FALSE;
    // Items drawn in the Office look of the running theme rather than as plain buttons
    // (completed by its own component).
    BOOL m_bOwnerDrawLook = FALSE;
};
