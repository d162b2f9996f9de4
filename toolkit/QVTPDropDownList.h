// The drop-down list popup of toolkit edits and combo boxes. Declared with what dialogs
// ask of it; the toolkit controls component completes it.
#pragma once

#include "QVTPPopupMenu.h"

class CQVTPDropDownList : public CQVTPPopupMenu
{
    DECLARE_DYNAMIC(CQVTPDropDownList)
public:
    CQVTPDropDownList() : m_pEditCtrl(NULL) {}

    // Whether the associated control has the keyboard focus (no control: no focus at all).
    BOOL IsEditFocused() const;

    CWnd* m_pEditCtrl;
};
