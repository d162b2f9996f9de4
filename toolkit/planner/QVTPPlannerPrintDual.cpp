// The two-part printout: the day on the left, its week on the right, one footer.
#include "QVTPPlannerPrint.h"

#include "QVTPPlannerManagerCtrl.h"

#include <afxprint.h>

// Prints a day and its week side by side by driving two complete printouts, created here and
// deleted in the destructor. The base class handles the page as a whole, then each half prints
// into a strip of it passed through pInfo->m_rectDraw. The header switch goes to both halves,
// while the layout option reaches the week alone.
CQVTPPlannerPrintDual::CQVTPPlannerPrintDual()
    : m_pDay(static_cast<CQVTPPlannerPrintDay*>(RUNTIME_CLASS(CQVTPPlannerPrintDay)->CreateObject())),
      m_pWeek(static_cast<CQVTPPlannerPrintWeek*>(RUNTIME_CLASS(CQVTPPlannerPrintWeek)->CreateObject()))
{
}

CQVTPPlannerPrintDual::~CQVTPPlannerPrintDual()
{
    delete m_pDay;
    delete m_pWeek;
}

void CQVTPPlannerPrintDual::SetLayoutOption(int nOption)
{
    m_pWeek->SetLayoutOption(nOption);
}

int CQVTPPlannerPrintDual::GetLayoutOption() const
{
    return m_pWeek->GetLayoutOption();
}

void CQVTPPlannerPrintDual::SetDrawPageHeader(BOOL bDraw)
{
    CQVTPPlannerPrint::SetDrawPageHeader(bDraw);
    m_pDay->SetDrawPageHeader(bDraw);
    m_pWeek->SetDrawPageHeader(bDraw);
}

void CQVTPPlannerPrintDual::CalcPageHeaderRect(CDC* /*pDC*/)
{
    // The joint page reserves no header of its own, since the halves get the header switch
    // themselves.
    m_rectHeader.SetRectEmpty();
}

void CQVTPPlannerPrintDual::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CQVTPPlannerManagerCtrl* pPlanner)
{
    if (pPlanner == NULL || pPlanner->GetSafeHwnd() == NULL)
        return;
    CQVTPPlannerPrint::OnBeginPrinting(pDC, pInfo, pPlanner);
    // Footers are off in both halves, which leaves the base class's single one.
    m_pDay->SetDrawPageFooter(FALSE);
    m_pDay->OnBeginPrinting(pDC, pInfo, pPlanner);
    m_pWeek->SetDrawPageFooter(FALSE);
    m_pWeek->OnBeginPrinting(pDC, pInfo, pPlanner);
}

void CQVTPPlannerPrintDual::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pInfo == NULL)
        return;
    const CRect rectDraw = pInfo->m_rectDraw;
    CQVTPPlannerPrint::OnPrint(pDC, pInfo);
    // Both halves place the same appointment objects: each places them again before it
    // draws (nothing yet on the first page, before its layout).
    pInfo->m_rectDraw = m_rectPage;
    // The gap is six units around the middle: with a page from 0 to 1000 and a unit of 2, the day
    // ends at 494 and the week starts at 506.
    pInfo->m_rectDraw.right = m_rectPage.left + m_rectPage.Width() / 2 - 3 * m_nUnitX;
    m_pDay->AdjustAppointments();
    m_pDay->OnPrint(pDC, pInfo);
    pInfo->m_rectDraw.left = pInfo->m_rectDraw.right + 6 * m_nUnitX;
    pInfo->m_rectDraw.right = m_rectPage.right;
    m_pWeek->AdjustAppointments();
    m_pWeek->OnPrint(pDC, pInfo);
    pInfo->m_rectDraw = rectDraw;
}
