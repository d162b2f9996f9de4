// The toolbar's share of the whole-UI state and the command manager. No toolbar exists
// before the toolbars and menus component, so nothing is read or written yet: the
// operations answer FALSE.
#include "QVTPCommandManager.h"
#include "QVTPToolBar.h"
#include "QVTPToolBarImages.h"
#include "QVTPGlobalData.h"

IMPLEMENT_DYNAMIC(CQVTPToolBar, CQVTPBaseToolBar)
IMPLEMENT_DYNAMIC(CQVTPToolbarButton, CObject)
IMPLEMENT_DYNAMIC(CQVTPShowAllButton, CQVTPToolbarButton)
IMPLEMENT_DYNAMIC(CCustomizeButton, CQVTPToolbarButton)
IMPLEMENT_DYNAMIC(CQVTPOutlookButton, CQVTPToolbarButton)

COLORREF CQVTPToolBar::s_clrTextHot = (COLORREF)-1;

COLORREF CQVTPToolBar::GetHotTextColor()
{
    return s_clrTextHot == (COLORREF)-1 ? qvtpGlobalData.ColorBtnText : s_clrTextHot;
}

BOOL CQVTPToolbarButton::RecordImages = TRUE;

CObList& CQVTPToolBar::GetAllToolbars()
{
    static CObList s_toolbars;
    return s_toolbars;
}

BOOL CQVTPToolBar::LoadParameters(LPCTSTR /*lpszProfileName*/)
{
    return FALSE;
}

BOOL CQVTPToolBar::SaveParameters(LPCTSTR /*lpszProfileName*/)
{
    return FALSE;
}

BOOL CQVTPToolBar::SetUserImages(CQVTPToolBarImages* /*pUserImages*/, BOOL /*bAdjust*/)
{
    return FALSE;
}

CQVTPToolBarImages* CQVTPToolBar::GetUserImages()
{
    return NULL;
}

BOOL CQVTPToolBar::LoadState(LPCTSTR /*lpszProfileName*/, int /*nIndex*/, UINT /*uiID*/)
{
    return FALSE;
}

BOOL CQVTPToolBar::SaveState(LPCTSTR /*lpszProfileName*/, int /*nIndex*/, UINT /*uiID*/)
{
    return FALSE;
}

void CQVTPToolBar::EnableCustomizeButton(BOOL /*bEnable*/, UINT /*uiCustomizeCmd*/, const CString& /*strCustomizeText*/)
{
}

CQVTPCommandManager* CQVTPCommandManager::GetInstance()
{
    static CQVTPCommandManager s_manager;
    return &s_manager;
}

BOOL CQVTPCommandManager::LoadState(LPCTSTR /*lpszProfileName*/)
{
    return FALSE;
}

BOOL CQVTPCommandManager::SaveState(LPCTSTR /*lpszProfileName*/)
{
    return FALSE;
}
