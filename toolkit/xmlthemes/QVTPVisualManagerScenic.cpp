// The Scenic look's run-time class and its framed separator lines.
#include "QVTPVisualManagerScenic.h"

#include "QVTPVisualManager2007.h"

IMPLEMENT_DYNCREATE(CQVTPVisualManagerScenic, CQVTPWinXPVisualManager)

void CQVTPVisualManagerScenic::DrawFramedRect(CDC* pDC, const CRect& rect, CPen& pen1, CPen& pen2, BOOL bHorz)
{
    QVTPDrawFramedRect(pDC, rect, pen1, pen2, bHorz);
}
