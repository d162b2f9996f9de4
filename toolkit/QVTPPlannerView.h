// The planner's views and the planner control behind them, declared with what the theme
// painters read (the view's kind, the planner's default appointment colour and background
// mode); completed by their own component, the planner.
#pragma once

#include <afxwin.h>

class CQVTPPlannerManagerCtrl : public CWnd
{
public:
    // 0xFF000000: the planner has no colour of its own.
    COLORREF GetDefaultAppointmentColor() const { return m_clrDefaultAppointment; }
    // 0 and 1 paint the hours with the dithered pattern, any other mode with plain fills.
    int GetBackgroundMode() const { return m_nBackgroundMode; }

    COLORREF m_clrDefaultAppointment = 0xFF000000;
    int m_nBackgroundMode = 0;
};

class CQVTPPlannerView : public CObject
{
    DECLARE_DYNAMIC(CQVTPPlannerView)
public:
    explicit CQVTPPlannerView(CQVTPPlannerManagerCtrl* pPlanner = NULL) : m_pPlanner(pPlanner) {}
    CQVTPPlannerManagerCtrl* GetPlanner() const { return m_pPlanner; }

    CQVTPPlannerManagerCtrl* m_pPlanner;
};

class CQVTPPlannerViewDay : public CQVTPPlannerView
{
    DECLARE_DYNAMIC(CQVTPPlannerViewDay)
public:
    explicit CQVTPPlannerViewDay(CQVTPPlannerManagerCtrl* pPlanner = NULL) : CQVTPPlannerView(pPlanner) {}
};

class CQVTPPlannerViewMonth : public CQVTPPlannerView
{
    DECLARE_DYNAMIC(CQVTPPlannerViewMonth)
public:
    explicit CQVTPPlannerViewMonth(CQVTPPlannerManagerCtrl* pPlanner = NULL) : CQVTPPlannerView(pPlanner) {}
};
