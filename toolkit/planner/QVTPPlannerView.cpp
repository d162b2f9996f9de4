// Run-time classes of the planner views the theme painters test.
#include "QVTPPlannerView.h"

IMPLEMENT_DYNAMIC(CQVTPPlannerView, CObject)
IMPLEMENT_DYNAMIC(CQVTPPlannerViewDay, CQVTPPlannerView)
IMPLEMENT_DYNAMIC(CQVTPPlannerViewMonth, CQVTPPlannerView)
