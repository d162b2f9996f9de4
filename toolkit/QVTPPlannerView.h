// The planner's views and the planner control behind them, declared with what the theme
// painters read: the kind of view and its rectangle, the planner's default appointment
// colour and background mode. Completed by their own component, the planner.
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
    enum Kind { KindDay = 0, KindWorkWeek, KindWeek, KindMonth, KindMultiResource };
    explicit CQVTPPlannerView(CQVTPPlannerManagerCtrl* pPlanner = NULL, Kind kind = KindDay)
        : m_pPlanner(pPlanner), m_kind(kind) {}
    explicit CQVTPPlannerView(Kind kind) : m_pPlanner(NULL), m_kind(kind) {}

    CQVTPPlannerManagerCtrl* GetPlanner() const { return m_pPlanner; }
    BOOL IsMonthView() const { return m_kind == KindMonth; }
    // Day-like views: one column per day (the multi-resource view is one of them).
    BOOL IsDayView() const { return m_kind == KindDay || m_kind == KindWorkWeek || m_kind == KindMultiResource; }
    BOOL IsMultiResourceView() const { return m_kind == KindMultiResource; }
    CRect GetRect() const { return m_rectView; }

    // Nearest integer, halves upward (the graphics layer's GDI back end rounds with it).
    static int RoundHalfUp(double x);

    CQVTPPlannerManagerCtrl* m_pPlanner;
    Kind m_kind;
    CRect m_rectView;
};

class CQVTPPlannerViewDay : public CQVTPPlannerView
{
    DECLARE_DYNAMIC(CQVTPPlannerViewDay)
public:
    explicit CQVTPPlannerViewDay(CQVTPPlannerManagerCtrl* pPlanner = NULL) : CQVTPPlannerView(pPlanner, KindDay) {}
};

class CQVTPPlannerViewMonth : public CQVTPPlannerView
{
    DECLARE_DYNAMIC(CQVTPPlannerViewMonth)
public:
    explicit CQVTPPlannerViewMonth(CQVTPPlannerManagerCtrl* pPlanner = NULL) : CQVTPPlannerView(pPlanner, KindMonth) {}
};
