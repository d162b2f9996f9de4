// The toolbar's combo box button. Declared with what the themed combo box hands the theme
// when it paints its drop button (a temporary button with the in-control flag); the
// toolbars and menus component completes the class.
#pragma once

#include "QVTPToolBar.h"

class CQVTPToolbarComboBoxButton : public CQVTPToolbarButton
{
    DECLARE_DYNAMIC(CQVTPToolbarComboBoxButton)
public:
    CQVTPToolbarComboBoxButton() : m_bIsCtrl(FALSE), m_bFlat(FALSE) {}

    // Set when the button stands for a combo box control's own drop button (no toolbar).
    BOOL IsCtrlButton() const { return m_bIsCtrl; }
    BOOL IsFlatMode() const { return m_bFlat; }

    BOOL m_bIsCtrl;
    BOOL m_bFlat;
};
