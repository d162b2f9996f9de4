// Printouts of the planner control: the base that takes the control's dates and settings,
// and the day, week, month and two-day layouts, which their own piece of work completes.
#ifndef VORNA_TOOLKIT_QVTPPLANNERPRINT_H
#define VORNA_TOOLKIT_QVTPPLANNERPRINT_H

#include <afxwin.h>
#include <afxdisp.h>

class CQVTPAppointment;
class CQVTPAppointmentDrawStruct;
class CQVTPPlannerManagerCtrl;
struct CPrintInfo;

class CQVTPPlannerPrint : public CObject
{
    DECLARE_DYNCREATE(CQVTPPlannerPrint)
public:
    CQVTPPlannerPrint();

    virtual void OnPreparePrinting(CPrintInfo* pInfo);
    // Takes the control's dates, hours and draw flags.
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CQVTPPlannerManagerCtrl* pPlanner);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void DrawAppointment(CDC* pDC, CQVTPAppointment* pApp, CQVTPAppointmentDrawStruct* pDS);

    COleDateTime m_dtFirst, m_dtLast;
    double m_dFirstHour, m_dLastHour;
    DWORD m_dwDrawFlags;
    int m_nPagesPrinted;
};

class CQVTPPlannerPrintDay : public CQVTPPlannerPrint
{
    DECLARE_DYNCREATE(CQVTPPlannerPrintDay)
};

class CQVTPPlannerPrintWeek : public CQVTPPlannerPrint
{
    DECLARE_DYNCREATE(CQVTPPlannerPrintWeek)
};

class CQVTPPlannerPrintMonth : public CQVTPPlannerPrint
{
    DECLARE_DYNCREATE(CQVTPPlannerPrintMonth)
};

class CQVTPPlannerPrintDual : public CQVTPPlannerPrint
{
    DECLARE_DYNCREATE(CQVTPPlannerPrintDual)
};

#endif  // VORNA_TOOLKIT_QVTPPLANNERPRINT_H
