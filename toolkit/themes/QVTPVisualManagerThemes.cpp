// Run-time classes of the chain of themes the workspace's theme numbers install, from
// Office XP to Office 2013; each theme's own sources complete its class.
#include "QVTPVisualManager2013.h"
#include "QVTPVisualManagerVS2013.h"
#include "QVTPWinXPVisualManager.h"

IMPLEMENT_DYNCREATE(CQVTPVisualManagerXP, CQVTPVisualManager)
IMPLEMENT_DYNCREATE(CQVTPWinXPVisualManager, CQVTPVisualManagerXP)
IMPLEMENT_DYNCREATE(CQVTPVisualManager2003, CQVTPVisualManagerXP)
IMPLEMENT_DYNCREATE(CQVTPVisualManagerVS2005, CQVTPVisualManager2003)
IMPLEMENT_DYNCREATE(CQVTPVisualManagerVS2008, CQVTPVisualManagerVS2005)
IMPLEMENT_DYNCREATE(CQVTPVisualManagerVS2010, CQVTPVisualManagerVS2008)
IMPLEMENT_DYNCREATE(CQVTPVisualManagerVS2012, CQVTPVisualManagerVS2010)
IMPLEMENT_DYNCREATE(CQVTPVisualManagerVS2013, CQVTPVisualManagerVS2012)
IMPLEMENT_DYNCREATE(CQVTPVisualManager2013, CQVTPVisualManagerVS2012)

BOOL CQVTPWinXPVisualManager::ThemedTabs = FALSE;
