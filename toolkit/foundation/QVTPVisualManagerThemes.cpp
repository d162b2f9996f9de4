// Run-time classes and style switches of the themes the workspace's theme numbers install;
// each theme's component completes its class.
#include "QVTPVisualManager2007.h"
#include "QVTPVisualManager2010.h"
#include "QVTPVisualManager2013.h"
#include "QVTPVisualManagerCarbon.h"
#include "QVTPVisualManagerScenic.h"
#include "QVTPVisualManagerVS2013.h"

// Registers the themes' run-time classes, so that they can be created from a CRuntimeClass and
// pass the IsDerivedFrom test on CQVTPVisualManager, and stores the style numbers of two of them.
// The second macro argument forms the chain that IsKindOf and IsDerivedFrom walk, so it must match
// the C++ base class.
IMPLEMENT_DYNCREATE(CQVTPVisualManagerXP, CQVTPVisualManager)
IMPLEMENT_DYNCREATE(CQVTPWinXPVisualManager, CQVTPVisualManagerXP)
IMPLEMENT_DYNCREATE(CQVTPVisualManager2003, CQVTPVisualManagerXP)
IMPLEMENT_DYNCREATE(CQVTPVisualManagerVS2005, CQVTPVisualManager2003)
IMPLEMENT_DYNCREATE(CQVTPVisualManagerVS2008, CQVTPVisualManagerVS2005)
IMPLEMENT_DYNCREATE(CQVTPVisualManagerVS2010, CQVTPVisualManagerVS2008)
IMPLEMENT_DYNCREATE(CQVTPVisualManagerVS2012, CQVTPVisualManagerVS2010)
IMPLEMENT_DYNCREATE(CQVTPVisualManagerVS2013, CQVTPVisualManagerVS2012)
IMPLEMENT_DYNCREATE(CQVTPVisualManager2013, CQVTPVisualManagerVS2012)
IMPLEMENT_DYNCREATE(CQVTPVisualManager2007, CQVTPVisualManager2003)
IMPLEMENT_DYNCREATE(CQVTPVisualManagerCarbon, CQVTPVisualManager2007)
IMPLEMENT_DYNCREATE(CQVTPVisualManager2010, CQVTPVisualManager2007)
IMPLEMENT_DYNCREATE(CQVTPVisualManagerScenic, CQVTPWinXPVisualManager)

BOOL CQVTPWinXPVisualManager::ThemedTabs = FALSE;
int CQVTPVisualManager2007::s_nStyle = 0;
// Separate from the 2007 value although the class derives from it, so setting one style leaves the
// other unchanged.
int CQVTPVisualManager2010::s_nStyle = 0;

BOOL CQVTPVisualManager2007::SetStyle(int nStyle, LPCTSTR /*lpszPath*/)
{
    // Only stores the number: the path is ignored, no range is checked and nothing is redrawn
    // here.
    s_nStyle = nStyle;
    return TRUE;
}

BOOL CQVTPVisualManager2010::SetStyle(int nStyle, LPCTSTR /*lpszPath*/)
{
    s_nStyle = nStyle;
    return TRUE;
}
