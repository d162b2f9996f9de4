// The ribbon bar and its application button. Declared with what the theme switch sets;
// the ribbon component completes them.
#pragma once

#include "QVTPControlBar.h"

class CQVTPRibbonMainButton
{
public:
    void SetButtonText(LPCTSTR lpszText) { m_strText = lpszText != NULL ? lpszText : _T(""); }
    const CString& GetButtonText() const { return m_strText; }

private:
    CString m_strText;
};

class CQVTPRibbonBar : public CQVTPControlBar
{
public:
    CQVTPRibbonBar() {}

    void SetNewLook(BOOL bForce = TRUE, BOOL bRedraw = TRUE);
    BOOL IsNewLookForced() const { return m_bForceNewLook; }
    void EnableMinimizeButton(BOOL bEnable = TRUE, BOOL bRedraw = TRUE);
    BOOL HasMinimizeButton() const { return m_bMinimizeButton; }
    // Null when the bar has no application button.
    CQVTPRibbonMainButton* GetMainButton() const { return m_pMainButton; }
    virtual void RecalcLayout();

    CQVTPRibbonMainButton* m_pMainButton = NULL;
    BOOL m_bForceNewLook = FALSE;
    BOOL m_bMinimizeButton = FALSE;
};
