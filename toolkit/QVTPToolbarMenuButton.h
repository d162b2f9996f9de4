// A toolbar button that opens a popup menu. Declared with what dialogs read of the
// button that opened the active menu; the toolbars component completes it.
#pragma once

#include "QVTPToolBar.h"

class CQVTPToolbarMenuButton : public CQVTPToolbarButton
{
    DECLARE_DYNAMIC(CQVTPToolbarMenuButton)
public:
    CQVTPToolbarMenuButton() : m_pWndParent(NULL) {}
    virtual ~CQVTPToolbarMenuButton() {}

    CWnd* m_pWndParent; // the toolbar the button sits on
    CRect m_rect;       // in that toolbar's client coordinates
    // With the theme's flat border look the button may draw its own border: TRUE when it did.
    virtual BOOL OnDrawOwnBorder(CDC* pDC, CRect rect, int state) { return FALSE; }
};

// The chevron at the end of a toolbar that opens its hidden buttons and the customize
// command; completed by its own component (the toolbars), so far what the themes read.
class CCustomizeButton : public CQVTPToolbarMenuButton
{
    DECLARE_DYNAMIC(CCustomizeButton)
public:
    CCustomizeButton() {}
    CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText)
        : m_iCustomizeCmdId(iCustomizeCmdId), m_strCustomizeText(strCustomizeText)
    {
    }

    // What the toolbar adds around the button when it invalidates it: the bar's non-client
    // border across it, set by the themes that paint the chevron into that border.
    CSize GetExtraSize() const { return m_bExtraSizeUsed ? m_sizeExtra : CSize(0, 0); }
    void SetExtraSize(int cx, int cy) { m_sizeExtra = CSize(cx, cy); }
    // The bar's buttons that did not fit, in bar order (not owned).
    const CObList& GetHiddenButtons() const { return m_lstHiddenButtons; }
    // Whether the menu offers the customize command.
    BOOL HasCustomizeCommand() const { return m_iCustomizeCmdId > 0; }

    int m_iCustomizeCmdId = 0;
    CString m_strCustomizeText;
    CQVTPToolBar* m_pWndParentToolbar = NULL;
    // Set on every paint; a theme that painted the chevron itself clears it.
    BOOL m_bDefaultDraw = TRUE;
    CSize m_sizeExtra = CSize(0, 0);
    BOOL m_bExtraSizeUsed = TRUE;
    CObList m_lstHiddenButtons;
};

// The customize button at the end of a toolbar (completed by its own component).
class CQVTPCustomizeMenuButton : public CQVTPToolbarMenuButton
{
    DECLARE_DYNAMIC(CQVTPCustomizeMenuButton)
public:
    CQVTPCustomizeMenuButton() {}
};
