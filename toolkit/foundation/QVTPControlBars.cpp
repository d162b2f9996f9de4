// Run-time classes of the bars the foundation tests for; the control bars and panes
// components complete the classes.
#include "QVTPControlBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPSlider.h"
#include "QVTPCaptionBar.h"
#include "QVTPToolBox.h"
#include "QVTPStatusBar.h"

IMPLEMENT_DYNAMIC(CQVTPStatusBar, CQVTPControlBar)
