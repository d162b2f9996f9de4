// Run-time classes of the planner views the theme painters test.
#include "QVTPPlannerView.h"

IMPLEMENT_DYNAMIC(CQVTPPlannerView, CObject)
IMPLEMENT_DYNAMIC(CQVTPPlannerViewDay, CQVTPPlannerView)
IMPLEMENT_DYNAMIC(CQVTPPlannerViewMonth, CQVTPPlannerView)

int CQVTPPlannerView::RoundHalfUp(double x)
{
    const int r = (int)(x - 0.5);
    return x - r >= 0.5 ? (int)(x + 0.5) : r;
}
