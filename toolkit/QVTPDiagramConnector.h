// Diagram connectors: a line through anchor points whose ends usually sit on ports of
// other elements, drawn straight or as a spline, with an arrow head of eight kinds at
// either end. While selected, the ends can be dragged onto other ports (the container
// drives the mouse). Two routed kinds: the elbow (three right-angled segments through a
// middle point) and the shelf (each end leaves horizontally by a fixed offset).
#ifndef VORNA_TOOLKIT_QVTPDIAGRAMCONNECTOR_H
#define VORNA_TOOLKIT_QVTPDIAGRAMCONNECTOR_H

#include "QVTPDiagramVisualObject.h"

// The head at one end of a connector.
class CQVTPDiagramArrow
{
public:
    // 0 none; 1 open V, 2 notched, 3/4 triangle, 5/6 circle, 7/8 diamond (even kinds filled).
    enum { NONE = 0, OPEN = 1, NOTCHED = 2, TRIANGLE = 3, TRIANGLE_FILLED = 4, CIRCLE = 5, CIRCLE_FILLED = 6,
           DIAMOND = 7, DIAMOND_FILLED = 8 };

    CQVTPDiagramArrow() : m_nType(NONE), m_dblLength(11.0), m_dblWidth(3.0) {}

    int m_nType;
    double m_dblLength;
    double m_dblWidth;
    CQVTPBrush m_brFill;
    CQVTPBrush m_brOutline;
    CQVTPPoint m_ptLineOffset; // how far the line end stays back from the tip
};

class CQVTPDiagramConnector : public CQVTPDiagramVisualObject
{
    DECLARE_DYNCREATE(CQVTPDiagramConnector)
public:
    // Handle codes: 13 first point, 17 last point, 32 + i bend point i; 23 the elbow's middle.
    enum { HANDLE_BEGIN = 13, HANDLE_END = 17, HANDLE_POINT_FIRST = 32, HANDLE_MIDDLE = 23 };

    explicit CQVTPDiagramConnector(CQVTPDiagramVisualContainer* pContainer = NULL);
    ~CQVTPDiagramConnector() override;

    // ---- element overrides ------------------------------------------------------------------
    void SetRect(const CQVTPRect& rect, BOOL bRedraw = FALSE) override;
    void SetSelected(BOOL bSet = TRUE) override;
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    BOOL OnSetMouseCursor(const CQVTPPoint& pt) override;
    UINT HitTestSizingHandle(const CQVTPPoint& pt) override;
    void OnDrawSelection(CQVTPGraphicsManager* pGM, const CQVTPBrush& brOutline, const CQVTPBrush& brFill) override;
    void CalcSizingHandles(const CQVTPRect& rect) override;
    void UpdateConnectionPoints() override;
    void OnAddedToContainer(CQVTPDiagramVisualContainer* pContainer) override;
    void DetachConnections(CQVTPDiagramVisualContainer* pContainer) override;

    // ---- own slots --------------------------------------------------------------------------
    virtual UINT HitTestAnchorPoint(const CQVTPPoint& pt, int& nIndex);
    virtual void DrawConnectorLine(CQVTPGraphicsManager* pGM, const CQVTPBrush& brush);
    virtual void DrawBeginArrow(CQVTPGraphicsManager* pGM, const CQVTPBrush& brOutline, const CQVTPBrush& brFill);
    virtual void DrawEndArrow(CQVTPGraphicsManager* pGM, const CQVTPBrush& brOutline, const CQVTPBrush& brFill);
    virtual void RecalcPoints();
    virtual void CommitTrackedPoints(BOOL bCommit);

    // ---- anchors ----------------------------------------------------------------------------
    // Throws the invalid-argument error for an index out of range.
    CQVTPDiagramAnchorPoint& GetAnchorPoint(int nIndex);
    int GetAnchorCount() const { return (int)m_arAnchors.GetSize(); }
    BOOL InsertPoint(int nIndex, const CQVTPPoint& pt);
    // Appends without refitting (the description reader's way).
    void AddAnchor(const CQVTPDiagramAnchorPoint& anchor) { m_arAnchors.Add(anchor); }
    BOOL HasAttachedAnchors() const;
    int GetPoints(CQVTPPointsArray& points) const;
    int GetTrackingPoints(CQVTPPointsArray& points) const;
    CQVTPRect CalcBoundingRect() const;

    void SetCurveType(int nType);
    int GetCurveType() const { return m_nCurveType; }
    void SetBeginArrow(int nType, double dblLength = 11.0, double dblWidth = 3.0);
    void SetEndArrow(int nType, double dblLength = 11.0, double dblWidth = 3.0);
    int GetBeginArrow(double* pdblLength = NULL, double* pdblWidth = NULL) const;
    int GetEndArrow(double* pdblLength = NULL, double* pdblWidth = NULL) const;
    void SetBeginArrowFillBrush(const CQVTPBrush& brush);
    void SetBeginArrowOutlineBrush(const CQVTPBrush& brush);
    void SetEndArrowFillBrush(const CQVTPBrush& brush);
    void SetEndArrowOutlineBrush(const CQVTPBrush& brush);
    const CQVTPBrush& GetBeginArrowFillBrush() const { return m_arrowBegin.m_brFill; }
    const CQVTPBrush& GetBeginArrowOutlineBrush() const { return m_arrowBegin.m_brOutline; }
    const CQVTPBrush& GetEndArrowFillBrush() const { return m_arrowEnd.m_brFill; }
    const CQVTPBrush& GetEndArrowOutlineBrush() const { return m_arrowEnd.m_brOutline; }
    const CQVTPDiagramArrow& GetBeginArrowInfo() const { return m_arrowBegin; }
    const CQVTPDiagramArrow& GetEndArrowInfo() const { return m_arrowEnd; }

    // ---- dragging an end --------------------------------------------------------------------
    void BeginTrackAnchor(const CQVTPDiagramAnchorPoint& anchor);
    CQVTPDiagramAnchorPoint GetTrackedAnchor() const;
    BOOL SetTrackedAnchor(const CQVTPDiagramAnchorPoint& anchor);
    // With bApply the dragged end is committed with disconnect and connect notices; without,
    // the drag is cancelled and the working copy goes back to the anchors.
    void EndTrackAnchor(BOOL bApply);
    int GetTrackedAnchorIndex() const { return m_nTrackedAnchor; }
    const CQVTPDiagramAnchorArray& GetTrackingAnchors() const { return m_arTrackingAnchors; }

protected:
    // The anchors a drawing or hit test works on, resolved and moved by the scroll offset.
    int GetWorkingPoints(CQVTPPointsArray& points) const;
    CQVTPPoint ResolvePoint(const CQVTPDiagramAnchorPoint& anchor) const;
    void DrawArrow(CQVTPGraphicsManager* pGM, CQVTPDiagramArrow& arrow, BOOL bBegin, const CQVTPBrush& brOutline,
                   const CQVTPBrush& brFill);
    // Maps a free point from the old box into the target box (RecalcPoints' rule).
    static CQVTPPoint MapPoint(const CQVTPPoint& pt, const CQVTPRect& rectOld, const CQVTPRect& rectNew);
    const CQVTPDiagramAnchorArray& ActiveAnchors() const { return m_bIsSelected ? m_arTrackingAnchors : m_arAnchors; }
    CQVTPDiagramAnchorArray& ActiveAnchors() { return m_bIsSelected ? m_arTrackingAnchors : m_arAnchors; }
    void RemoveHandlesAbove(UINT nCode);

    CQVTPDiagramAnchorArray m_arAnchors;
    int m_nTrackedAnchor;
    CQVTPDiagramAnchorArray m_arTrackingAnchors;
    int m_nCurveType;
    CQVTPDiagramArrow m_arrowBegin;
    CQVTPDiagramArrow m_arrowEnd;
};

class CQVTPDiagramElbowConnector : public CQVTPDiagramConnector
{
    DECLARE_DYNCREATE(CQVTPDiagramElbowConnector)
public:
    // 0 automatic, 1 horizontal-vertical-horizontal, 2 vertical-horizontal-vertical.
    explicit CQVTPDiagramElbowConnector(int nOrientation = 0, CQVTPDiagramVisualContainer* pContainer = NULL);

    void SetRect(const CQVTPRect& rect, BOOL bRedraw = FALSE) override { CQVTPDiagramConnector::SetRect(rect, bRedraw); }
    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    void CalcSizingHandles(const CQVTPRect& rect) override;
    UINT HitTestAnchorPoint(const CQVTPPoint& pt, int& nIndex) override;
    void RecalcPoints() override;
    void CommitTrackedPoints(BOOL bCommit) override;

    void SetOrientation(int nOrientation);
    int GetOrientation() const { return m_nOrientation; }
    void SetMiddlePoint(const CQVTPPoint& pt);
    const CQVTPPoint& GetMiddlePoint() const { return m_ptMiddle; }

protected:
    int m_nOrientation;
    CQVTPPoint m_ptMiddle;
    CQVTPPoint m_ptTrackingMiddle;
};

class CQVTPDiagramShelfConnector : public CQVTPDiagramConnector
{
    DECLARE_DYNCREATE(CQVTPDiagramShelfConnector)
public:
    explicit CQVTPDiagramShelfConnector(double dblOffset = 10.0, CQVTPDiagramVisualContainer* pContainer = NULL);

    void CopyFrom(const CQVTPBaseVisualObject& src) override;
    void CalcSizingHandles(const CQVTPRect& rect) override;
    UINT HitTestAnchorPoint(const CQVTPPoint& pt, int& nIndex) override;
    void RecalcPoints() override;

    void SetOffset(double dblOffset);
    double GetOffset() const { return m_dblOffset; }

protected:
    double m_dblOffset;
};

#endif  // VORNA_TOOLKIT_QVTPDIAGRAMCONNECTOR_H
