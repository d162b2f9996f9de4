// The toolbars' process-wide state and the questions buttons and menus ask of it.
#include "QVTPToolBar.h"

#include "QVTPGlobalData.h"
#include "QVTPUserToolsManager.h"

void CQVTPToolBarStatics::Reset()
{
    Images.ResetStrip();
    MenuImages.ResetStrip();
    DefaultImages.RemoveAll();
    BasicCommands.RemoveAll();
    NonPermittedCommands.RemoveAll();
    ButtonSize = CSize(23, 22);
    ImageSize = CSize(16, 15);
    MenuImageSize = CSize(-1, -1);
    LargeIcons = FALSE;
    AltCustomizing = FALSE;
    RecentlyUsedMenus = TRUE;
    CommandUsage.ClearCounts();
}

CQVTPToolBarStatics& CQVTPToolBar::Statics()
{
    static CQVTPToolBarStatics s_statics;
    return s_statics;
}

CQVTPToolBar::~CQVTPToolBar()
{
    while (!m_Buttons.IsEmpty())
        delete m_Buttons.RemoveHead();
}

CSize CQVTPToolBar::GetMenuImageSize()
{
    const CQVTPToolBarStatics& s = Statics();
    CSize size = s.MenuImageSize.cx == -1 ? s.ImageSize : s.MenuImageSize;
    const double dScale = qvtpGlobalData.GetImageScaleFactor();
    if (dScale != 1.0)
        size = CSize((int)(size.cx * dScale + 0.5), (int)(size.cy * dScale + 0.5));
    return size;
}

int CQVTPToolBar::GetDefaultImage(UINT uiCmd)
{
    int iImage = -1;
    Statics().DefaultImages.Lookup(uiCmd, iImage);
    return iImage;
}

BOOL CQVTPToolBar::IsStandardCommand(UINT uiCmd)
{
    if ((uiCmd >= 0xE110 && uiCmd <= 0xE11F) || (uiCmd >= 0xE210 && uiCmd <= 0xE21F) ||
        (uiCmd >= 0xF000 && uiCmd <= 0xF1EF) || uiCmd > 0xFEFF)
        return TRUE;
    return g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->GetToolsEntryCmd() == uiCmd;
}
