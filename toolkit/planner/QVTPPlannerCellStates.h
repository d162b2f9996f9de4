// The states of one all-day cell as the theme's cell painter (OnDrawPlannerTimeScaleLine) takes
// them in its one flag: bit 1 selected (the plain TRUE of older callers), bit 2 today. The VS2012
// family reads both bits under its own names; the base look fills the selected cell only.
#ifndef VORNA_TOOLKIT_PLANNER_QVTPPLANNERCELLSTATES_H
#define VORNA_TOOLKIT_PLANNER_QVTPPLANNERCELLSTATES_H

#include <afxwin.h>

namespace QVTPPlannerCellStates
{
enum
{
    Selected = 1,
    Today = 2
};

inline BOOL CellStates(BOOL bToday, BOOL bSelected)
{
    return (bSelected ? Selected : 0) | (bToday ? Today : 0);
}
} // namespace QVTPPlannerCellStates

#endif // VORNA_TOOLKIT_PLANNER_QVTPPLANNERCELLSTATES_H
