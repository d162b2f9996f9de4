// The toolbar's share of the whole-UI state. No toolbar window exists yet, so a bar's
// state is neither read nor written: those operations answer FALSE.
#include "QVTPToolBar.h"
#include "QVTPToolBarImages.h"
#include "QVTPGlobalData.h"

IMPLEMENT_DYNAMIC(CQVTPToolBar, CQVTPBaseToolBar)
IMPLEMENT_DYNAMIC(CQVTPOutlookButton, CQVTPToolbarButton)

COLORREF CQVTPToolBar::s_clrTextHot = (COLORREF)-1;

COLORREF CQVTPToolBar::GetHotTextColor()
{
    return s_clrTextHot == (COLORREF)-1 ? qvtpGlobalData.ColorBtnText : s_clrTextHot;
}

BOOL CQVTPToolBar::LoadState(LPCTSTR /*lpszProfileName*/, int /*nIndex*/, UINT /*uiID*/)
{
    return FALSE;
}

BOOL CQVTPToolBar::SaveState(LPCTSTR /*lpszProfileName*/, int /*nIndex*/, UINT /*uiID*/)
{
    return FALSE;
}

void CQVTPToolBar::EnableCustomizeButton(BOOL bEnable, UINT /*uiCustomizeCmd*/, const CString& /*strCustomizeText*/)
{
    m_bHasCustomizeButton = bEnable;
}
