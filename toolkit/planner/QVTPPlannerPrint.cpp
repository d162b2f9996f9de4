// The printout base: takes the control's dates, hours and draw flags; the layouts of the
// day, week, month and two-day printouts are their own piece of work.
#include "QVTPPlannerPrint.h"

#include "QVTPPlannerManagerCtrl.h"

#include <afxprint.h>

IMPLEMENT_DYNCREATE(CQVTPPlannerPrint, CObject)
IMPLEMENT_DYNCREATE(CQVTPPlannerPrintDay, CQVTPPlannerPrint)
IMPLEMENT_DYNCREATE(CQVTPPlannerPrintWeek, CQVTPPlannerPrint)
IMPLEMENT_DYNCREATE(CQVTPPlannerPrintMonth, CQVTPPlannerPrint)
IMPLEMENT_DYNCREATE(CQVTPPlannerPrintDual, CQVTPPlannerPrint)

CQVTPPlannerPrint::CQVTPPlannerPrint()
    : m_dtFirst(0.0), m_dtLast(0.0), m_dFirstHour(0.0), m_dLastHour(23.0), m_dwDrawFlags(0), m_nPagesPrinted(0)
{
}

void CQVTPPlannerPrint::OnPreparePrinting(CPrintInfo* /*pInfo*/) {}

void CQVTPPlannerPrint::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/, CQVTPPlannerManagerCtrl* pPlanner)
{
    if (pPlanner == NULL || pPlanner->GetCurrentView() == NULL)
        return;
    m_dtFirst = pPlanner->GetDateStart();
    m_dtLast = pPlanner->GetDateEnd();
    m_dFirstHour = pPlanner->GetFirstPrintHour();
    m_dLastHour = pPlanner->GetLastPrintHour();
    m_dwDrawFlags = pPlanner->GetDrawFlags();
}

void CQVTPPlannerPrint::OnPrint(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
    m_nPagesPrinted++;
}

void CQVTPPlannerPrint::DrawAppointment(CDC* /*pDC*/, CQVTPAppointment* /*pApp*/, CQVTPAppointmentDrawStruct* /*pDS*/)
{
}
