// The ribbon settings the theme switch gives; the ribbon component lays the bar out.
#include "QVTPRibbonBar.h"

IMPLEMENT_DYNAMIC(CQVTPRibbonStatusBar, CQVTPControlBar)

void CQVTPRibbonBar::SetNewLook(BOOL bForce, BOOL /*bRedraw*/)
{
    m_bForceNewLook = bForce;
}

void CQVTPRibbonBar::EnableMinimizeButton(BOOL bEnable, BOOL /*bRedraw*/)
{
    m_bMinimizeButton = bEnable;
}

void CQVTPRibbonBar::RecalcLayout()
{
}

IMPLEMENT_DYNAMIC(CQVTPRibbonBar, CQVTPControlBar)
