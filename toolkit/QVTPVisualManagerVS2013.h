// The VS2013 look: the VS2012 look (same statics and style switch, same painters) with its
// own bar and accent-derived colours and five painters of its own: combo border, menu
// button fill and border, tab area and tabs.
//
// The VS2012 constructor's first refresh runs while the object is still a VS2012 object,
// so a new VS2013 theme shows the VS2013 colours from the next refresh on (the one that
// installing the theme triggers).
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGERVS2013_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGERVS2013_H

#include "QVTPVisualManagerVS2012.h"

class CQVTPVisualManagerVS2013 : public CQVTPVisualManagerVS2012
{
    DECLARE_DYNCREATE(CQVTPVisualManagerVS2013)
public:
    CQVTPVisualManagerVS2013() {}

    virtual void SetupBarGradientColors();
    virtual void UpdateAccentColors();

    virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                   CQVTPToolbarComboBoxButton* pButton);
    virtual void OnFillMenuButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuItemButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGERVS2013_H
