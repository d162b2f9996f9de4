// The chevron at the end of a toolbar that opens its hidden buttons and the customize
// command. Declared with what the themes read; completed by its own component (the
// toolbars).
#pragma once

#include "QVTPToolbarMenuButton.h"

class CCustomizeButton : public CQVTPToolbarMenuButton
{
    DECLARE_DYNAMIC(CCustomizeButton)
public:
    CCustomizeButton() {}
    CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText)
        : m_iCustomizeCmdId(iCustomizeCmdId), m_strCustomizeText(strCustomizeText)
    {
    }

    // What the bar adds around the button when it invalidates it (the bar's non-client
    // border across it, set by the themes that paint the chevron into that border); 0 x 0
    // when not used.
    CSize GetExtraSize() const { return m_bIsExtraSize ? m_sizeExtra : CSize(0, 0); }
    void SetExtraSize(int cx, int cy) { m_sizeExtra = CSize(cx, cy); }
    // The bar's buttons that did not fit, in bar order (not owned).
    CObList& GetInvisibleButtons() { return m_lstInvisibleButtons; }
    // The customize command of the menu; 0 or less: none.
    int GetCustomizeCmdId() const { return m_iCustomizeCmdId; }

    BOOL m_bIsPipeStyle = TRUE; // set on every paint; a theme that painted the chevron clears it
    BOOL m_bIsExtraSize = TRUE;

protected:
    int m_iCustomizeCmdId = 0;
    CString m_strCustomizeText;
    CSize m_sizeExtra = CSize(0, 0);
    CObList m_lstInvisibleButtons;
};
