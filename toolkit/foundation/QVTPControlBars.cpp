// Run-time classes of the bars the foundation tests for; the control bars and panes
// components complete the classes.
#include "QVTPControlBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPSlider.h"
#include "QVTPCaptionBar.h"
#include "QVTPCalculator.h"
#include "QVTPCalendarBar.h"
#include "QVTPToolBox.h"
#include "QVTPStatusBar.h"
#include "QVTPTabbedControlBar.h"

IMPLEMENT_DYNAMIC(CQVTPBaseTabbedBar, CQVTPDockingControlBar)
IMPLEMENT_DYNAMIC(CQVTPTabbedControlBar, CQVTPBaseTabbedBar)

BOOL CQVTPTabbedControlBar::DockingWindowRegionMode = FALSE;

// No tabbed pane exists before the panes component: nothing to restyle yet.
void CQVTPTabbedControlBar::ResetAllTabStyles()
{
}

IMPLEMENT_DYNAMIC(CQVTPCaptionBar, CQVTPControlBar)
IMPLEMENT_DYNAMIC(CQVTPCalculator, CQVTPPopupMenuBar)
IMPLEMENT_DYNAMIC(CQVTPCalendarBar, CQVTPToolBar)
IMPLEMENT_DYNAMIC(CQVTPToolBoxPage, CQVTPControlBar)
IMPLEMENT_DYNAMIC(CQVTPOutlookBarPane, CQVTPControlBar)
IMPLEMENT_DYNAMIC(CQVTPStatusBar, CQVTPControlBar)
