// Diagram connectors: anchors, bounding box, refitting, arrow heads, hit tests, handles,
// end dragging and the elbow and shelf routes.
#include "QVTPDiagramConnector.h"
#include "QVTPDiagramVisualContainer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// Draws and edits diagram lines whose points are anchors, each either free at a fixed position or
// attached to a diagram element. Every position goes through ResolvePoint or the container, so
// attached ends follow their elements. SetRect drives a refit: RecalcPoints maps the free points
// into the new rectangle, tracked edits are committed while selected, and then the container is
// told. A drag works on a second array, m_arTrackingAnchors, running from BeginTrackAnchor through
// SetTrackedAnchor to EndTrackAnchor, which writes the result back. The elbow and shelf variants
// reuse all this and then place their own two bends between the ends.
IMPLEMENT_DYNCREATE(CQVTPDiagramConnector, CQVTPDiagramVisualObject)
IMPLEMENT_DYNCREATE(CQVTPDiagramElbowConnector, CQVTPDiagramConnector)
IMPLEMENT_DYNCREATE(CQVTPDiagramShelfConnector, CQVTPDiagramConnector)

namespace
{
CQVTPPoint Minus(const CQVTPPoint& a, const CQVTPPoint& b) { return CQVTPPoint(a.x - b.x, a.y - b.y, a.z - b.z); }
CQVTPPoint Plus(const CQVTPPoint& a, const CQVTPPoint& b) { return CQVTPPoint(a.x + b.x, a.y + b.y, a.z + b.z); }
// Keeps a computed cosine or sine inside [-1, 1] when rounding in the division pushes it slightly
// past the limit.
double Clamp1(double v) { return std::min(1.0, std::max(-1.0, v)); }
} // namespace

CQVTPDiagramConnector::CQVTPDiagramConnector(CQVTPDiagramVisualContainer* pContainer)
    : CQVTPDiagramVisualObject(NULL), m_nTrackedAnchor(-1), m_nCurveType(1)
{
    m_brOutline = CQVTPBrush(CQVTPColor(128 / 255.0, 128 / 255.0, 128 / 255.0, 1.0), 1.0);
    // Passing NULL leaves the connector without a container; the derived constructors do this and
    // add themselves later.
    if (pContainer != NULL)
        pContainer->Add(this, TRUE);
}

CQVTPDiagramConnector::~CQVTPDiagramConnector()
{
    // Inside a destructor this call runs the version of this class, not one of a derived class. It
    // withdraws the connector's anchors from the container while m_idItem and the array still
    // exist.
    if (CQVTPDiagramVisualContainer* pContainer = GetDiagramContainer())
        DetachConnections(pContainer);
}

// ---- anchors -----------------------------------------------------------------------------------

CQVTPDiagramAnchorPoint& CQVTPDiagramConnector::GetAnchorPoint(int nIndex)
{
    // An index outside the array throws instead of returning, because a reference result has no
    // way to signal failure.
    if (nIndex < 0 || nIndex >= m_arAnchors.GetSize())
        AfxThrowInvalidArgException();
    // The reference points into the array itself, so inserting or removing points can leave it
    // dangling. Writing an attachment through it also bypasses OnConnectAnchor, so the container
    // does not hear of the change from here.
    return m_arAnchors[nIndex];
}

BOOL CQVTPDiagramConnector::InsertPoint(int nIndex, const CQVTPPoint& pt)
{
    // An index equal to the size is allowed and appends, which is how CopyFrom builds its list.
    if (nIndex < 0 || nIndex > m_arAnchors.GetSize())
        return FALSE;
    m_arAnchors.InsertAt(nIndex, CQVTPDiagramAnchorPoint::FromPoint(pt));
    // The rectangle is set from the points only while all of them are free. As it equals the
    // current bounds, the refit inside SetRect has nothing to scale and the new point stays where
    // it was put.
    if (!HasAttachedAnchors())
        SetRect(CalcBoundingRect(), FALSE);
    return TRUE;
}

BOOL CQVTPDiagramConnector::HasAttachedAnchors() const
{
    for (INT_PTR i = 0; i < m_arAnchors.GetSize(); i++)
        if (!m_arAnchors[i].IsNull())
            return TRUE;
    return FALSE;
}

CQVTPPoint CQVTPDiagramConnector::ResolvePoint(const CQVTPDiagramAnchorPoint& anchor) const
{
    CQVTPDiagramVisualContainer* pContainer = GetDiagramContainer();
    // Without a container an attachment cannot be looked up, so the position stored in the anchor
    // itself is used.
    return pContainer != NULL ? pContainer->ResolveAnchor(anchor) : anchor.m_ptNullAnchor;
}

int CQVTPDiagramConnector::GetPoints(CQVTPPointsArray& points) const
{
    points.RemoveAll();
    for (INT_PTR i = 0; i < m_arAnchors.GetSize(); i++)
        points.Add(ResolvePoint(m_arAnchors[i]));
    return (int)points.GetSize();
}

int CQVTPDiagramConnector::GetTrackingPoints(CQVTPPointsArray& points) const
{
    points.RemoveAll();
    CQVTPDiagramVisualContainer* pContainer = GetDiagramContainer();
    // Unlike GetPoints, there is no fallback to stored positions here: without a container the
    // list comes back empty.
    if (pContainer == NULL)
        return 0;
    for (INT_PTR i = 0; i < m_arTrackingAnchors.GetSize(); i++)
        points.Add(pContainer->ResolveAnchor(m_arTrackingAnchors[i]));
    return (int)points.GetSize();
}

// Supplies the points for drawing and line hit tests: the tracked copy while selected, so a drag
// shows before it is committed, and the real anchors otherwise. The scroll offset is taken off
// here, so callers must not subtract it again.
int CQVTPDiagramConnector::GetWorkingPoints(CQVTPPointsArray& points) const
{
    if (m_bIsSelected)
        GetTrackingPoints(points);
    else
        GetPoints(points);
    for (INT_PTR i = 0; i < points.GetSize(); i++)
        points[i] = Minus(points[i], m_ptScrollOffset);
    return (int)points.GetSize();
}

CQVTPRect CQVTPDiagramConnector::CalcBoundingRect() const
{
    const CQVTPDiagramAnchorArray& anchors = ActiveAnchors();
    CQVTPRect rect;
    for (INT_PTR i = 0; i < anchors.GetSize(); i++)
    {
        const CQVTPPoint pt = ResolvePoint(anchors[i]);
        // The first point seeds the rectangle, so the default corner at the origin never stretches
        // the box. With no anchors the default rectangle is returned unpadded.
        if (i == 0)
            rect = CQVTPRect(pt.x, pt.y, pt.x, pt.y);
        else
            rect = CQVTPRect(std::min(rect.left, pt.x), std::min(rect.top, pt.y), std::max(rect.right, pt.x),
                             std::max(rect.bottom, pt.y));
    }
    if (anchors.GetSize() > 0)
    {
        // A straight horizontal or vertical line still gets a box to hit and select.
        if (rect.Height() == 0.0)
        {
            // A single point at (10, 20) ends up as the box (9, 19)-(11, 21), as both this step
            // and the one for the width apply. The padding also keeps MapPoint from meeting a zero
            // extent in boxes computed here.
            rect.top -= 1.0;
            rect.bottom += 1.0;
        }
        if (rect.Width() == 0.0)
        {
            rect.left -= 1.0;
            rect.right += 1.0;
        }
    }
    return rect;
}

// ---- properties --------------------------------------------------------------------------------

void CQVTPDiagramConnector::SetCurveType(int nType)
{
    m_nCurveType = nType;
    Redraw();
}

void CQVTPDiagramConnector::SetBeginArrow(int nType, double dblLength, double dblWidth)
{
    m_arrowBegin.m_nType = nType;
    m_arrowBegin.m_dblLength = dblLength;
    m_arrowBegin.m_dblWidth = dblWidth;
    // DrawArrow returns early for type NONE and leaves the offset alone, so an old value would
    // keep the line short of its end after the arrow head is removed.
    m_arrowBegin.m_ptLineOffset = CQVTPPoint();
    Redraw();
}

void CQVTPDiagramConnector::SetEndArrow(int nType, double dblLength, double dblWidth)
{
    m_arrowEnd.m_nType = nType;
    m_arrowEnd.m_dblLength = dblLength;
    m_arrowEnd.m_dblWidth = dblWidth;
    // Cleared for the same reason as at the begin end; the next draw of a real head computes it
    // again.
    m_arrowEnd.m_ptLineOffset = CQVTPPoint();
    Redraw();
}

int CQVTPDiagramConnector::GetBeginArrow(double* pdblLength, double* pdblWidth) const
{
    // Either output pointer may be NULL when the caller wants only the type.
    if (pdblLength != NULL)
        *pdblLength = m_arrowBegin.m_dblLength;
    if (pdblWidth != NULL)
        *pdblWidth = m_arrowBegin.m_dblWidth;
    return m_arrowBegin.m_nType;
}

int CQVTPDiagramConnector::GetEndArrow(double* pdblLength, double* pdblWidth) const
{
    if (pdblLength != NULL)
        *pdblLength = m_arrowEnd.m_dblLength;
    if (pdblWidth != NULL)
        *pdblWidth = m_arrowEnd.m_dblWidth;
    return m_arrowEnd.m_nType;
}

void CQVTPDiagramConnector::SetBeginArrowFillBrush(const CQVTPBrush& brush)
{
    // An empty brush makes OnDraw fall back to the line's own outline brush, for the fill as well
    // as the outline of the head.
    m_arrowBegin.m_brFill = brush;
    SetDirty(TRUE, FALSE);
}

void CQVTPDiagramConnector::SetBeginArrowOutlineBrush(const CQVTPBrush& brush)
{
    m_arrowBegin.m_brOutline = brush;
    SetDirty(TRUE, FALSE);
}

void CQVTPDiagramConnector::SetEndArrowFillBrush(const CQVTPBrush& brush)
{
    m_arrowEnd.m_brFill = brush;
    SetDirty(TRUE, FALSE);
}

void CQVTPDiagramConnector::SetEndArrowOutlineBrush(const CQVTPBrush& brush)
{
    m_arrowEnd.m_brOutline = brush;
    SetDirty(TRUE, FALSE);
}

// ---- rectangle, selection, copying -------------------------------------------------------------

void CQVTPDiagramConnector::SetRect(const CQVTPRect& rect, BOOL bRedraw)
{
    // The old rectangle is kept because the container is told about the move only at the end, when
    // m_rect has already changed.
    const CQVTPRect rectOld = m_rect;
    if (rect != m_rect)
    {
        m_rect = rect;
        // The saved rectangle is refreshed only at a scale of exactly 1 in both directions, so
        // sizes set while zoomed do not overwrite it.
        if (m_sizeScaleRatio.cx == 1.0 && m_sizeScaleRatio.cy == 1.0)
            SetSavedRect(rect);
        if (m_bIsSelected)
            SetSelectionRect(rect);
        SetDirty(TRUE, FALSE);
    }
    // Runs even when the rectangle is unchanged, since attached elements may have moved the bounds
    // away from it. The order matters: points are refitted, then committed, and only then are the
    // connection points and incident connectors updated from the committed anchors.
    RecalcPoints();
    if (m_bIsSelected)
        CommitTrackedPoints(TRUE);
    UpdateConnectionPoints();
    UpdateIncidentConnectors(FALSE);
    if (CQVTPDiagramVisualContainer* pContainer = GetDiagramContainer())
        pContainer->OnItemPosSizeChanged(this, ToIntRect(rectOld));
    // Attached anchors do not follow the requested rectangle, so the real bounds can differ from
    // it. Selecting again sets m_rect to the bounds the points actually have.
    if (m_bIsSelected)
        SetSelected(TRUE);
    if (bRedraw)
        Redraw();
}

void CQVTPDiagramConnector::SetSelected(BOOL bSet)
{
    if (bSet)
    {
        m_rect = CalcBoundingRect();
        CQVTPDiagramVisualObject::SetSelected(TRUE);
        return;
    }
    CQVTPDiagramVisualObject::SetSelected(FALSE);
    // Deselecting ends any drag and drops the tracked copy, so edits that were not committed are
    // lost. The empty array also makes the next CalcSizingHandles take a fresh copy of the
    // anchors.
    m_nTrackedAnchor = -1;
    m_arTrackingAnchors.RemoveAll();
}

void CQVTPDiagramConnector::CopyFrom(const CQVTPBaseVisualObject& src)
{
    CQVTPDiagramVisualObject::CopyFrom(src);
    const CQVTPDiagramConnector* pSrc = DYNAMIC_DOWNCAST(CQVTPDiagramConnector, const_cast<CQVTPBaseVisualObject*>(&src));
    if (pSrc == NULL)
        return;
    m_nCurveType = pSrc->m_nCurveType;
    m_arrowBegin = pSrc->m_arrowBegin;
    // The line offset is a by-product of drawing the source, in its direction and scale, so it is
    // not carried over. The copy gets its own when its arrow head is drawn.
    m_arrowBegin.m_ptLineOffset = CQVTPPoint();
    m_arrowEnd = pSrc->m_arrowEnd;
    m_arrowEnd.m_ptLineOffset = CQVTPPoint();
    // The copy starts free, at the source's current positions.
    m_arAnchors.RemoveAll();
    CQVTPPointsArray points;
    // Resolving the points turns attached anchors into plain positions, so the copy registers no
    // attachment with the source's elements.
    pSrc->GetPoints(points);
    for (INT_PTR i = 0; i < points.GetSize(); i++)
        InsertPoint((int)i, points[i]);
}

void CQVTPDiagramConnector::UpdateConnectionPoints()
{
    const CQVTPSize sizeDefault = GetDefaultSize();
    // A default size counts only when both of its sides are non-zero. A rectangle smaller than it
    // on either side leaves the existing connection points as they are.
    if (sizeDefault.cx != 0.0 && sizeDefault.cy != 0.0 &&
        (m_rect.Width() < sizeDefault.cx || m_rect.Height() < sizeDefault.cy))
        return;
    CQVTPDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (pContainer == NULL || m_arAnchors.GetSize() < 2)
        return;
    // Only the first and last anchors become connection points, under the begin and end handle
    // codes. They are read from m_arAnchors, so a drag has to be committed before it shows up
    // here.
    m_mapConnectionPoints.SetAt(HANDLE_BEGIN, pContainer->ResolveAnchor(m_arAnchors[0]));
    m_mapConnectionPoints.SetAt(HANDLE_END, pContainer->ResolveAnchor(m_arAnchors[m_arAnchors.GetSize() - 1]));
}

void CQVTPDiagramConnector::OnAddedToContainer(CQVTPDiagramVisualContainer* pContainer)
{
    if (pContainer == NULL)
        return;
    // Anchors may have been inserted before the connector had a container, so all of them are
    // reported now, under this item's id.
    for (INT_PTR i = 0; i < m_arAnchors.GetSize(); i++)
        pContainer->OnConnectAnchor(m_arAnchors[i], m_idItem, TRUE);
}

void CQVTPDiagramConnector::DetachConnections(CQVTPDiagramVisualContainer* pContainer)
{
    CQVTPDiagramVisualObject::DetachConnections(pContainer);
    if (pContainer != NULL)
        for (INT_PTR i = 0; i < m_arAnchors.GetSize(); i++)
            pContainer->OnConnectAnchor(m_arAnchors[i], m_idItem, FALSE);
    // Must come after the loop, which needs the anchors to withdraw them. Afterwards the connector
    // has no points, so a second call, such as the one from the destructor, withdraws nothing
    // twice.
    m_arAnchors.RemoveAll();
}

// ---- following a new rectangle -----------------------------------------------------------------

CQVTPPoint CQVTPDiagramConnector::MapPoint(const CQVTPPoint& pt, const CQVTPRect& rectOld, const CQVTPRect& rectNew)
{
    // Scales about the old top left corner and then moves to the new one; an axis with no old
    // extent is only moved. From (0, 0)-(100, 50) to (10, 10)-(210, 60) the factors are 2 and 1
    // and the shift is 10 each way, so (50, 25) becomes (110, 35). The z value is dropped to 0.
    const double sx = rectOld.Width() != 0.0 ? rectNew.Width() / rectOld.Width() : 1.0;
    const double sy = rectOld.Height() != 0.0 ? rectNew.Height() / rectOld.Height() : 1.0;
    const double dx = rectNew.left - rectOld.left, dy = rectNew.top - rectOld.top;
    return CQVTPPoint((pt.x - rectOld.left) * sx + rectOld.left + dx, (pt.y - rectOld.top) * sy + rectOld.top + dy,
                      0.0);
}

void CQVTPDiagramConnector::RecalcPoints()
{
    const CQVTPRect rectTarget = m_bIsSelected ? GetSelectionRect() : m_rect;
    CQVTPDiagramAnchorArray& anchors = ActiveAnchors();
    if (anchors.GetSize() == 0)
        return;
    // Measured before the loop changes any anchor, since every point must be mapped from the same
    // old box. The box includes attached anchors, so after the mapping the bounds need not match
    // the target exactly.
    const CQVTPRect rectOld = CalcBoundingRect();
    if (rectOld == rectTarget)
        return;
    // Attached anchors follow their elements; only the free ones move and scale.
    for (INT_PTR i = 0; i < anchors.GetSize(); i++)
        if (anchors[i].IsNull())
            anchors[i].m_ptNullAnchor = MapPoint(anchors[i].m_ptNullAnchor, rectOld, rectTarget);
}

// Copies the tracked anchors over the real ones, and only when both arrays have the same length;
// an empty tracked array therefore never wipes the points. It does not call OnConnectAnchor, so a
// changed attachment has to be reported by EndTrackAnchor, which does so before its SetRect leads
// here.
void CQVTPDiagramConnector::CommitTrackedPoints(BOOL bCommit)
{
    if (!bCommit || m_arAnchors.GetSize() != m_arTrackingAnchors.GetSize())
        return;
    for (INT_PTR i = 0; i < m_arAnchors.GetSize(); i++)
        if (m_arAnchors[i] != m_arTrackingAnchors[i])
            m_arAnchors[i] = m_arTrackingAnchors[i];
}

// ---- drawing -----------------------------------------------------------------------------------

void CQVTPDiagramConnector::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect&, DWORD dwFlags)
{
    if (pGM == NULL || (dwFlags & DRAW_STATIC) == 0)
        return;
    const CQVTPBrush& brBeginOutline = m_arrowBegin.m_brOutline.IsEmpty() ? m_brOutline : m_arrowBegin.m_brOutline;
    const CQVTPBrush& brBeginFill = m_arrowBegin.m_brFill.IsEmpty() ? m_brOutline : m_arrowBegin.m_brFill;
    const CQVTPBrush& brEndOutline = m_arrowEnd.m_brOutline.IsEmpty() ? m_brOutline : m_arrowEnd.m_brOutline;
    const CQVTPBrush& brEndFill = m_arrowEnd.m_brFill.IsEmpty() ? m_brOutline : m_arrowEnd.m_brFill;
    // Both heads are drawn before the line because DrawArrow computes the offsets by which
    // DrawConnectorLine shortens it. With the line first, it would use the offsets of the previous
    // draw.
    DrawBeginArrow(pGM, brBeginOutline, brBeginFill);
    DrawEndArrow(pGM, brEndOutline, brEndFill);
    DrawConnectorLine(pGM, m_brOutline);
}

void CQVTPDiagramConnector::DrawConnectorLine(CQVTPGraphicsManager* pGM, const CQVTPBrush& brush)
{
    if (pGM == NULL)
        return;
    CQVTPPointsArray points;
    const int nCount = GetWorkingPoints(points);
    if (nCount >= 2)
    {
        // Pulls the ends back to the base of the arrow heads so the line does not run through
        // them. Without a head the offset is zero and the line reaches the anchor.
        points[0] = Plus(points[0], m_arrowBegin.m_ptLineOffset);
        points[nCount - 1] = Plus(points[nCount - 1], m_arrowEnd.m_ptLineOffset);
    }
    // A selected line is drawn 2 units thicker before scaling: thickness 1 at a mid ratio of 1.5
    // gives 1.5 normally and 4.5 when selected.
    const double width = GetScaleRatioMid() * (m_bIsSelected ? m_dblThickness + 2.0 : m_dblThickness);
    // With no bend the curve type makes no difference, so a plain line is enough.
    if (nCount <= 2)
    {
        pGM->DrawLines(points, brush, width, &m_strokeStyle);
        return;
    }
    // Type 0 gives straight segments through the points; any other value takes the spline below.
    if (m_nCurveType == 0)
    {
        CQVTPComplexGeometry geometry(points[0], FALSE);
        for (int i = 1; i < nCount; i++)
            geometry.AddLine(points[i]);
        pGM->DrawGeometry(geometry, brush, width, &m_strokeStyle);
        return;
    }
    CQVTPSplineGeometry geometry(points, TRUE, FALSE);
    pGM->DrawGeometry(geometry, brush, width, &m_strokeStyle);
}

void CQVTPDiagramConnector::DrawBeginArrow(CQVTPGraphicsManager* pGM, const CQVTPBrush& brOutline,
                                           const CQVTPBrush& brFill)
{
    DrawArrow(pGM, m_arrowBegin, TRUE, brOutline, brFill);
}

void CQVTPDiagramConnector::DrawEndArrow(CQVTPGraphicsManager* pGM, const CQVTPBrush& brOutline,
                                         const CQVTPBrush& brFill)
{
    DrawArrow(pGM, m_arrowEnd, FALSE, brOutline, brFill);
}

void CQVTPDiagramConnector::DrawArrow(CQVTPGraphicsManager* pGM, CQVTPDiagramArrow& arrow, BOOL bBegin,
                                      const CQVTPBrush& brOutline, const CQVTPBrush& brFill)
{
    // Returning here keeps the stored line offset, which is why the arrow setters reset it
    // themselves.
    if (pGM == NULL || arrow.m_nType == CQVTPDiagramArrow::NONE || arrow.m_dblLength <= 0.0 ||
        arrow.m_dblWidth <= 0.0)
        return;
    CQVTPPointsArray points;
    const int nCount = GetWorkingPoints(points);
    if (nCount < 2)
        return;
    const CQVTPPoint tip = bBegin ? points[0] : points[nCount - 1];
    // The neighbouring point gives the direction, so on a bent connector the head lines up with
    // its first or last segment, not with the line between the two ends.
    const CQVTPPoint dir = bBegin ? points[1] : points[nCount - 2];

    // Unit direction from the tip back along the line.
    double c = 1.0, s = 0.0;
    const double dx = dir.x - tip.x, dy = dir.y - tip.y, len = std::sqrt(dx * dx + dy * dy);
    // When tip and neighbour coincide there is no direction; the head then keeps the default and
    // extends along positive x, and the division by zero is avoided.
    if (len > DBL_EPSILON)
    {
        c = Clamp1(dx / len);
        s = Clamp1(dy / len);
    }
    const double gx = m_sizeScaleRatio.cx, gy = m_sizeScaleRatio.cy;
    const double L = arrow.m_dblLength, W = arrow.m_dblWidth;
    // The head's own frame: x back along the line, y across it.
    const double local[10][2] = {{0, 0},     {0, -W},    {0, W},     {L / 2, 0}, {L / 2, -W},
                                 {L / 2, W}, {L, 0},     {L, -W},    {L, W},     {2 * W / 3, 0}};
    CQVTPPoint p[10];
    p[0] = tip;
    for (int i = 1; i < 10; i++)
    {
        const double x = local[i][0], y = local[i][1];
        // Turns each local point by the line's direction, scales it and moves it to the tip. For a
        // begin tip at (0, 0), a line going right, L = 10, W = 4 and scale 1, p[7] is (10, -4),
        // p[8] is (10, 4) and p[6] is (10, 0). W is thus half the full width of the head.
        p[i] = CQVTPPoint(tip.x + gx * c * x - gy * s * y, tip.y + gx * c * y + gy * s * x, 0.0);
    }

    CQVTPGeometry* pGeometry = NULL;
    CQVTPPoint offset;
    BOOL bFilled = FALSE;
    auto polygon = [](const CQVTPPoint& start, std::initializer_list<CQVTPPoint> rest, BOOL bClosed) {
        CQVTPComplexGeometry* pPath = new CQVTPComplexGeometry(start, bClosed);
        for (const CQVTPPoint& pt : rest)
            pPath->AddLine(pt);
        return pPath;
    };
    switch (arrow.m_nType)
    {
    // The open head sets no offset, so the line runs right up to the tip between the two strokes.
    case CQVTPDiagramArrow::OPEN: pGeometry = polygon(p[7], {p[0], p[8]}, FALSE); break;
    case CQVTPDiagramArrow::NOTCHED:
        pGeometry = polygon(p[0], {p[7], p[9], p[8]}, TRUE);
        // The line stops at the notch, which lies two thirds of W behind the tip: 4 units for W =
        // 6.
        offset = Minus(p[9], p[0]);
        break;
    case CQVTPDiagramArrow::TRIANGLE:
    case CQVTPDiagramArrow::TRIANGLE_FILLED:
        pGeometry = polygon(p[0], {p[7], p[8]}, TRUE);
        // The line stops at the middle of the base. In the example above a begin offset of (10, 0)
        // results; at the right end of the same line it would be (-10, 0).
        offset = Minus(p[6], p[0]);
        break;
    case CQVTPDiagramArrow::CIRCLE:
    case CQVTPDiagramArrow::CIRCLE_FILLED:
        // The circle is centred half a length behind the tip with L as its diameter, so it touches
        // the tip and the line starts at its far side. W plays no part in its shape.
        pGeometry = new CQVTPEllipseGeometry(CQVTPEllipse(
            CQVTPRect(p[3].x - gx * L / 2, p[3].y - gy * L / 2, p[3].x + gx * L / 2, p[3].y + gy * L / 2)));
        offset = Minus(p[6], p[0]);
        break;
    case CQVTPDiagramArrow::DIAMOND:
    case CQVTPDiagramArrow::DIAMOND_FILLED:
        pGeometry = polygon(p[0], {p[4], p[6], p[5]}, TRUE);
        offset = Minus(p[6], p[0]);
        break;
    default: break;
    }
    bFilled = arrow.m_nType == CQVTPDiagramArrow::NOTCHED || arrow.m_nType == CQVTPDiagramArrow::TRIANGLE_FILLED ||
              arrow.m_nType == CQVTPDiagramArrow::CIRCLE_FILLED || arrow.m_nType == CQVTPDiagramArrow::DIAMOND_FILLED;
    if (pGeometry != NULL)
    {
        if (bFilled)
            pGM->FillGeometry(*pGeometry, brFill);
        const CQVTPStrokeStyle style(1, 1, 0, 0, 10.0f, 0);
        pGM->DrawGeometry(*pGeometry, brOutline, GetScaleRatioMid() * m_dblThickness, &style);
        // Each case allocates its geometry with new and this method owns it, so a new arrow type
        // must not return before this point.
        delete pGeometry;
    }
    // Written even when no geometry was made, so an unknown type leaves a zero offset for
    // DrawConnectorLine.
    arrow.m_ptLineOffset = offset;
}

// ---- hit tests and handles ---------------------------------------------------------------------

UINT CQVTPDiagramConnector::HitTestSizingHandle(const CQVTPPoint& pt)
{
    // The base test comes first as a coarse filter: a point it rejects is never checked against
    // anchors or segments.
    if (CQVTPDiagramVisualObject::HitTestSizingHandle(pt) == HT_NOWHERE)
        return HT_NOWHERE;
    const BOOL bMovable = IsEditMode() && (m_nEditOptions & EDIT_FIXED_POSITION) == 0;
    int nIndex = -1;
    const UINT nCode = HitTestAnchorPoint(pt, nIndex);
    // Anchors are tried before segments, as each end also lies on a segment and would otherwise be
    // reported as a move. When the position is fixed or edit mode is off, a hit still counts but
    // only as inside.
    if (nCode != 0)
        return bMovable ? nCode : (UINT)HT_INSIDE;
    CQVTPPointsArray points;
    const int nCount = GetWorkingPoints(points);
    for (int i = 0; i + 1 < nCount; i++)
        if (HitTestLine(points[i], points[i + 1], pt, 8.0) != 0)
            return bMovable ? (UINT)HT_MOVE : (UINT)HT_INSIDE;
    return HT_NOWHERE;
}

// Returns the handle code of the anchor under the point and its index, or 0 and -1. The first
// match wins, so where handles overlap the lower index is picked. Inner anchors use
// HANDLE_POINT_FIRST plus their index, so the lowest inner code is HANDLE_POINT_FIRST + 1; the
// tests for codes above HANDLE_POINT_FIRST rely on that.
UINT CQVTPDiagramConnector::HitTestAnchorPoint(const CQVTPPoint& pt, int& nIndex)
{
    nIndex = -1;
    CQVTPDiagramVisualContainer* pContainer = GetDiagramContainer();
    const int nCount = (int)m_arAnchors.GetSize();
    if (pContainer == NULL || nCount == 0)
        return 0;
    for (int i = 0; i < nCount; i++)
    {
        const CQVTPPoint ptAnchor = Minus(pContainer->ResolveAnchor(m_arAnchors[i]), m_ptScrollOffset);
        if (!CalcHandleRect(ptAnchor).PtInRect(pt))
            continue;
        nIndex = i;
        if (i == 0)
            return HANDLE_BEGIN;
        return i == nCount - 1 ? (UINT)HANDLE_END : (UINT)(HANDLE_POINT_FIRST + i);
    }
    return 0;
}

BOOL CQVTPDiagramConnector::OnSetMouseCursor(const CQVTPPoint& pt)
{
    const UINT nCode = HitTestSizingHandle(pt);
    LPCTSTR lpszCursor = NULL;
    if (nCode == HT_MOVE)
        lpszCursor = IDC_SIZEALL;
    else if (nCode == HANDLE_BEGIN || nCode == HANDLE_END || nCode > HANDLE_POINT_FIRST)
        lpszCursor = IDC_CROSS;
    else
        return FALSE;
    ::SetCursor(::LoadCursor(NULL, lpszCursor));
    return TRUE;
}

void CQVTPDiagramConnector::CalcSizingHandles(const CQVTPRect& rect)
{
    const CQVTPSize sizeDefault = GetDefaultSize();
    if (sizeDefault.cx != 0.0 && sizeDefault.cy != 0.0 &&
        (sizeDefault.cx > rect.Width() || sizeDefault.cy > rect.Height()))
        return;
    // Set before the fixed-size check, so a connector that may not be resized still gets its
    // selection rectangle, just no new handles.
    SetSelectionRect(rect);
    if ((m_nEditOptions & EDIT_FIXED_SIZE) != 0)
        return;
    CQVTPDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (pContainer == NULL)
        return;
    // Copied only when empty: during a drag this method runs for each accepted move, and a fresh
    // copy would undo the dragged position.
    if (m_arTrackingAnchors.GetSize() == 0)
        m_arTrackingAnchors.Copy(m_arAnchors);
    // The refit must precede the handles, which are placed at the tracked anchors' final
    // positions.
    RecalcPoints();
    RemoveSizingHandles();
    const int nCount = (int)m_arTrackingAnchors.GetSize();
    if (nCount <= 1)
        return;
    CQVTPSizingHandleMap& handles = SizingHandles();
    handles.SetAt(HANDLE_BEGIN, CalcHandleRect(pContainer->ResolveAnchor(m_arTrackingAnchors[0])));
    handles.SetAt(HANDLE_END, CalcHandleRect(pContainer->ResolveAnchor(m_arTrackingAnchors[nCount - 1])));
    // With four anchors the loop runs for 1 and 2 and skips both ends, which already have their
    // own codes.
    for (int i = 1; i <= nCount - 2; i++)
        handles.SetAt(HANDLE_POINT_FIRST + i, CalcHandleRect(pContainer->ResolveAnchor(m_arTrackingAnchors[i])));
}

void CQVTPDiagramConnector::RemoveHandlesAbove(UINT nCode)
{
    // Keys are gathered first and removed afterwards, so the map does not change while it is being
    // walked. The limit itself stays: only larger codes go.
    CArray<UINT, UINT> arRemove;
    POSITION pos = GetSizingHandles().GetStartPosition();
    while (pos != NULL)
    {
        UINT nKey = 0;
        CQVTPRect rect;
        GetSizingHandles().GetNextAssoc(pos, nKey, rect);
        if (nKey > nCode)
            arRemove.Add(nKey);
    }
    for (INT_PTR i = 0; i < arRemove.GetSize(); i++)
        SizingHandles().RemoveKey(arRemove[i]);
}

void CQVTPDiagramConnector::OnDrawSelection(CQVTPGraphicsManager* pGM, const CQVTPBrush& brOutline,
                                            const CQVTPBrush& brFill)
{
    CQVTPDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (pGM == NULL || pContainer == NULL)
        return;
    const double lineWidth = GetScaleRatioMid();
    const int nCount = (int)m_arTrackingAnchors.GetSize();
    const CQVTPSizingHandleMap& handles = GetSizingHandles();
    POSITION pos = handles.GetStartPosition();
    while (pos != NULL)
    {
        UINT nCode = 0;
        CQVTPRect rect;
        handles.GetNextAssoc(pos, nCode, rect);
        // Handle rectangles are stored without the scroll offset, so it is applied here to the
        // local copy.
        rect.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
        // Turns a handle code back into an anchor index, the reverse of the numbering in
        // CalcSizingHandles. The range check below covers codes that give no valid index; those
        // are drawn as unattached.
        const int nIndex = nCode == HANDLE_BEGIN ? 0 : nCode == HANDLE_END ? nCount - 1 : (int)nCode - HANDLE_POINT_FIRST;
        // An end that has snapped to a port shows the container's attached colours.
        const BOOL bAttached = nIndex >= 0 && nIndex < nCount && !m_arTrackingAnchors[nIndex].IsNull();
        const CQVTPBrush& brO = bAttached ? pContainer->GetAttachedEndOutlineBrush() : brOutline;
        const CQVTPBrush& brF = bAttached ? pContainer->GetAttachedEndFillBrush() : brFill;
        if (nCode == HT_TOPLEFT || nCode == HT_TOPRIGHT || nCode == HT_BOTTOMLEFT || nCode == HT_BOTTOMRIGHT)
        {
            const CQVTPEllipse ellipse(rect);
            pGM->FillEllipse(ellipse, brF);
            pGM->DrawEllipse(ellipse, brO, lineWidth);
        }
        else
        {
            pGM->FillRectangle(rect, brF);
            pGM->DrawRectangle(rect, brO, lineWidth);
        }
    }
}

// ---- dragging an end ---------------------------------------------------------------------------

void CQVTPDiagramConnector::BeginTrackAnchor(const CQVTPDiagramAnchorPoint& anchor)
{
    // The anchor to drag is found by comparing values, so of several equal anchors the first is
    // taken. If none matches, the index stays -1 and the later tracking calls change nothing,
    // though the tracked copy is still refreshed.
    m_nTrackedAnchor = -1;
    for (INT_PTR i = 0; i < m_arAnchors.GetSize(); i++)
    {
        if (m_arAnchors[i] == anchor)
        {
            m_nTrackedAnchor = (int)i;
            break;
        }
    }
    m_arTrackingAnchors.Copy(m_arAnchors);
}

CQVTPDiagramAnchorPoint CQVTPDiagramConnector::GetTrackedAnchor() const
{
    // With no drag running a default anchor is returned, so callers get a value in either case.
    if (m_nTrackedAnchor < 0 || m_nTrackedAnchor >= m_arTrackingAnchors.GetSize())
        return CQVTPDiagramAnchorPoint();
    return m_arTrackingAnchors[m_nTrackedAnchor];
}

BOOL CQVTPDiagramConnector::SetTrackedAnchor(const CQVTPDiagramAnchorPoint& anchor)
{
    if (m_nTrackedAnchor < 0 || m_nTrackedAnchor >= m_arTrackingAnchors.GetSize() ||
        m_arTrackingAnchors[m_nTrackedAnchor] == anchor)
        return FALSE;
    m_arTrackingAnchors[m_nTrackedAnchor] = anchor;
    // The bounds passed in are those of the points as they now stand. While selected, the refit
    // then finds box and target equal and does not stretch the other free points along with the
    // dragged end.
    CalcSizingHandles(CalcBoundingRect());
    return TRUE;
}

void CQVTPDiagramConnector::EndTrackAnchor(BOOL bApply)
{
    if (m_nTrackedAnchor == -1)
        return;
    const int nIndex = m_nTrackedAnchor;
    // Cleared before anything else happens, so a second call returns at once and the SetRect below
    // runs with no drag pending.
    m_nTrackedAnchor = -1;
    if (nIndex < 0 || nIndex >= m_arAnchors.GetSize() || nIndex >= m_arTrackingAnchors.GetSize())
        return;
    if (!bApply)
    {
        // A cancelled drag leaves nothing behind that a later SetRect could commit
        // without telling the elements.
        m_arTrackingAnchors.Copy(m_arAnchors);
        if (m_bIsSelected)
            CalcSizingHandles(CalcBoundingRect());
        return;
    }
    // Both anchors are copied by value because the array entry is overwritten between the two
    // container calls.
    const CQVTPDiagramAnchorPoint anchorOld = m_arAnchors[nIndex];
    const CQVTPDiagramAnchorPoint anchorNew = m_arTrackingAnchors[nIndex];
    CQVTPDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (anchorOld != anchorNew)
    {
        // The old attachment is released before the new one is registered, and each call gets the
        // anchor it concerns. An end dropped back on its starting anchor skips both calls.
        if (pContainer != NULL)
            pContainer->OnConnectAnchor(anchorOld, m_idItem, FALSE);
        m_arAnchors[nIndex] = anchorNew;
        if (pContainer != NULL)
            pContainer->OnConnectAnchor(anchorNew, m_idItem, TRUE);
    }
    const CQVTPRect rectSelection = GetSelectionRect();
    // Refits and commits through the normal route. The padding in CalcBoundingRect gives even a
    // straight line a box with two non-zero sides, so it passes this check.
    if (rectSelection.Width() != 0.0 && rectSelection.Height() != 0.0)
        SetRect(rectSelection, FALSE);
}

// ---- elbow -------------------------------------------------------------------------------------

CQVTPDiagramElbowConnector::CQVTPDiagramElbowConnector(int nOrientation, CQVTPDiagramVisualContainer* pContainer)
    : CQVTPDiagramConnector(NULL), m_nOrientation(nOrientation)
{
    // The base constructor got NULL, so the connector is added only here, when the elbow part
    // exists. Added from the base constructor, it would still behave as a plain connector during
    // Add.
    if (pContainer != NULL)
        pContainer->Add(this, TRUE);
}

void CQVTPDiagramElbowConnector::CopyFrom(const CQVTPBaseVisualObject& src)
{
    CQVTPDiagramConnector::CopyFrom(src);
    if (const CQVTPDiagramElbowConnector* pSrc =
            DYNAMIC_DOWNCAST(CQVTPDiagramElbowConnector, const_cast<CQVTPBaseVisualObject*>(&src)))
    {
        m_nOrientation = pSrc->m_nOrientation;
        m_ptMiddle = pSrc->m_ptMiddle;
    }
}

void CQVTPDiagramElbowConnector::SetOrientation(int nOrientation)
{
    m_nOrientation = nOrientation;
    // The bends depend on the orientation, so they are placed again before the connector is marked
    // dirty.
    RecalcPoints();
    SetDirty(TRUE, FALSE);
}

void CQVTPDiagramElbowConnector::SetMiddlePoint(const CQVTPPoint& pt)
{
    m_ptMiddle = pt;
    RecalcPoints();
    SetDirty(TRUE, FALSE);
}

void CQVTPDiagramElbowConnector::RecalcPoints()
{
    // Taken before the base refit moves the points; afterwards the old box would be gone and the
    // middle could not be mapped along with them.
    const CQVTPRect rectOld = CalcBoundingRect();
    CQVTPDiagramConnector::RecalcPoints();
    CQVTPRect rectTarget = m_rect;
    CQVTPPoint* pMiddle = &m_ptMiddle;
    if (m_bIsSelected)
    {
        rectTarget = GetSelectionRect();
        m_ptTrackingMiddle = CQVTPPoint(rectTarget.CenterPoint().x, rectTarget.CenterPoint().y, 0.0);
        pMiddle = &m_ptTrackingMiddle;
    }
    if (rectOld != rectTarget)
        *pMiddle = MapPoint(*pMiddle, rectOld, rectTarget);

    CQVTPDiagramAnchorArray& anchors = ActiveAnchors();
    // The route needs four anchors: ends at 0 and 3, bends at 1 and 2. With fewer, the result of
    // the base refit stands.
    if (anchors.GetSize() < 4)
        return;
    const CQVTPPoint ptB = ResolvePoint(anchors[0]), ptE = ResolvePoint(anchors[3]);
    int nOrientation = m_nOrientation;
    // Orientation 0 chooses by the larger distance between the ends, and a tie counts as
    // horizontal. The local copy leaves m_nOrientation at 0, so the choice is made anew on each
    // refit.
    if (nOrientation == 0)
        nOrientation = std::fabs(ptB.x - ptE.x) >= std::fabs(ptB.y - ptE.y) ? 1 : 2;
    // Orientation 1 runs across, along the middle's x, and across again: ends (0, 0) and (100, 40)
    // with middle x 50 bend at (50, 0) and (50, 40). Orientation 2 swaps the axes, so middle y 20
    // gives (0, 20) and (100, 20).
    const CQVTPPoint pt1 = nOrientation == 1 ? CQVTPPoint(pMiddle->x, ptB.y, 0.0) : CQVTPPoint(ptB.x, pMiddle->y, 0.0);
    const CQVTPPoint pt2 = nOrientation == 1 ? CQVTPPoint(pMiddle->x, ptE.y, 0.0) : CQVTPPoint(ptE.x, pMiddle->y, 0.0);
    // These positions replace whatever the base refit gave the free bends; an attached bend stays
    // with its element.
    if (anchors[1].IsNull())
        anchors[1].m_ptNullAnchor = pt1;
    if (anchors[2].IsNull())
        anchors[2].m_ptNullAnchor = pt2;
}

void CQVTPDiagramElbowConnector::CalcSizingHandles(const CQVTPRect& rect)
{
    const CQVTPSize sizeDefault = GetDefaultSize();
    if (sizeDefault.cx != 0.0 && sizeDefault.cy != 0.0 &&
        (sizeDefault.cx > rect.Width() || sizeDefault.cy > rect.Height()))
        return;
    CQVTPDiagramConnector::CalcSizingHandles(rect);
    m_ptTrackingMiddle = CQVTPPoint(GetSelectionRect().CenterPoint().x, GetSelectionRect().CenterPoint().y, 0.0);
    // The base method has made handles for both bends. They are removed before the single middle
    // handle is added, so the removal cannot take the new one with it.
    RemoveHandlesAbove(HANDLE_POINT_FIRST);
    SizingHandles().SetAt(HANDLE_MIDDLE, CalcHandleRect(m_ptTrackingMiddle));
}

UINT CQVTPDiagramElbowConnector::HitTestAnchorPoint(const CQVTPPoint& pt, int& nIndex)
{
    // Only the two ends can be picked up; the bends follow the route.
    const UINT nCode = CQVTPDiagramConnector::HitTestAnchorPoint(pt, nIndex);
    if (nCode > HANDLE_POINT_FIRST)
    {
        // The base call has already stored the bend's index, so it is reset to match the result of
        // no hit.
        nIndex = -1;
        return 0;
    }
    return nCode;
}

void CQVTPDiagramElbowConnector::CommitTrackedPoints(BOOL bCommit)
{
    CQVTPDiagramConnector::CommitTrackedPoints(bCommit);
    // The unselected route is built from m_ptMiddle, so the tracked middle is stored too;
    // otherwise the bends would jump back after deselecting.
    if (bCommit)
        m_ptMiddle = m_ptTrackingMiddle;
}

// ---- shelf -------------------------------------------------------------------------------------

CQVTPDiagramShelfConnector::CQVTPDiagramShelfConnector(double dblOffset, CQVTPDiagramVisualContainer* pContainer)
    : CQVTPDiagramConnector(NULL), m_dblOffset(dblOffset)
{
    // Set to straight segments, because the default type 1 would draw the four points as a spline
    // and lose the flat shelves.
    m_nCurveType = 0;
    // Added only now, for the same reason as in the elbow constructor.
    if (pContainer != NULL)
        pContainer->Add(this, TRUE);
}

void CQVTPDiagramShelfConnector::CopyFrom(const CQVTPBaseVisualObject& src)
{
    CQVTPDiagramConnector::CopyFrom(src);
    if (const CQVTPDiagramShelfConnector* pSrc =
            DYNAMIC_DOWNCAST(CQVTPDiagramShelfConnector, const_cast<CQVTPBaseVisualObject*>(&src)))
        m_dblOffset = pSrc->m_dblOffset;
}

void CQVTPDiagramShelfConnector::SetOffset(double dblOffset)
{
    m_dblOffset = dblOffset;
    RecalcPoints();
    SetDirty(TRUE, FALSE);
}

void CQVTPDiagramShelfConnector::RecalcPoints()
{
    CQVTPDiagramConnector::RecalcPoints();
    CQVTPDiagramAnchorArray& anchors = ActiveAnchors();
    if (anchors.GetSize() < 4)
        return;
    const CQVTPPoint ptB = ResolvePoint(anchors[0]), ptE = ResolvePoint(anchors[3]);
    // The shelves point towards each other, so the sign follows the direction from begin to end;
    // equal x values count as rightward. With offset 20 and scale 1, ends (0, 0) and (100, 40)
    // bend at (20, 0) and (80, 40), while an end at (-100, 40) gives (-20, 0) and (-80, 40). Only
    // the horizontal scale matters, since the offset is measured along x.
    const double offset = ptE.x - ptB.x >= 0.0 ? m_sizeScaleRatio.cx * m_dblOffset : -m_sizeScaleRatio.cx * m_dblOffset;
    if (anchors[1].IsNull())
        anchors[1].m_ptNullAnchor = CQVTPPoint(ptB.x + offset, ptB.y, 0.0);
    if (anchors[2].IsNull())
        anchors[2].m_ptNullAnchor = CQVTPPoint(ptE.x - offset, ptE.y, 0.0);
}

void CQVTPDiagramShelfConnector::CalcSizingHandles(const CQVTPRect& rect)
{
    CQVTPDiagramConnector::CalcSizingHandles(rect);
    // The bends are derived from the ends and the offset, so they get no handles; the next refit
    // would overwrite a dragged free bend.
    RemoveHandlesAbove(HANDLE_POINT_FIRST);
}

UINT CQVTPDiagramShelfConnector::HitTestAnchorPoint(const CQVTPPoint& pt, int& nIndex)
{
    const UINT nCode = CQVTPDiagramConnector::HitTestAnchorPoint(pt, nIndex);
    // Hits on the bends are turned into no hit, in step with the handles removed above, so only
    // the two ends can be picked up.
    if (nCode > HANDLE_POINT_FIRST)
    {
        nIndex = -1;
        return 0;
    }
    return nCode;
}
