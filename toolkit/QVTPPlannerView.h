// A view of the toolkit's planner. Only what the themes read is declared here (the kind of
// view and its rectangle); the planner's component completes the class.
#pragma once

#include <afxwin.h>

class CQVTPPlannerView : public CObject
{
public:
    enum Kind { KindDay = 0, KindWorkWeek, KindWeek, KindMonth, KindMultiResource };
    explicit CQVTPPlannerView(Kind kind = KindDay) : m_kind(kind) {}

    BOOL IsMonthView() const { return m_kind == KindMonth; }
    // Day-like views: one column per day (the multi-resource view is one of them).
    BOOL IsDayView() const { return m_kind == KindDay || m_kind == KindWorkWeek || m_kind == KindMultiResource; }
    BOOL IsMultiResourceView() const { return m_kind == KindMultiResource; }
    CRect GetRect() const { return m_rectView; }

    Kind m_kind;
    CRect m_rectView;
};
