// Diagram shapes: the nine outlines with shadow and texts, the table with its caption band
// and row ports, and the image object's alignment, stretching and cropping.
#include "QVTPDiagramShape.h"
#include "QVTPDiagramVisualContainer.h"
#include "QVTPVisualsSupport.h"

#include <algorithm>
#include <cmath>

// Paints diagram shapes, tables and pictures through a graphics manager and keeps the points where
// connectors attach to shapes and tables. A shape's draw rebuilds its cached geometries when the
// object is dirty, paints shadow, fill and outline, then the texts, and refreshes the connection
// points last. Outlines that have no cached geometry are painted directly from the rectangle. The
// table stacks its texts as rows, and the measured heights feed drawing, port placement and hit
// testing alike, so the 2 unit margin and 4 unit gap must stay the same in all three. The image
// object computes a destination and a source rectangle, one axis at a time.
IMPLEMENT_DYNCREATE(CQVTPDiagramShape, CQVTPDiagramVisualObject)
IMPLEMENT_DYNCREATE(CQVTPDiagramTableShape, CQVTPDiagramShape)
IMPLEMENT_DYNCREATE(CQVTPDiagramImageObject, CQVTPDiagramVisualObject)

namespace
{
// Shapes cast shadows on back ends that draw with transparency (capability bit 0x01). The
// manager's shadow mode is another thing: it paints every brush as its own shadow brush.
BOOL ManagerDrawsShapeShadows(const CQVTPGraphicsManager* pGM)
{
    // A NULL manager counts as one without shadows, so callers may ask before they have checked
    // the pointer.
    return pGM != NULL && (pGM->GetCapabilities() & 0x01) != 0;
}
} // namespace

// ---- shape -------------------------------------------------------------------------------------

CQVTPDiagramShape::CQVTPDiagramShape(CQVTPVisualContainer* pContainer)
    : CQVTPDiagramVisualObject(pContainer), m_nShapeType(SHAPE_ROUNDED_RECT), m_pGeometry(NULL),
      m_pShadowGeometry(NULL)
{
}

CQVTPDiagramShape::~CQVTPDiagramShape() { DestroyGeometries(); }

// Runs from the destructor and before every rebuild in OnDraw. Setting the pointers back to NULL
// matters in the second case: a type without a geometry leaves them NULL, and OnDraw takes that as
// the sign to call DrawOutline.
void CQVTPDiagramShape::DestroyGeometries()
{
    CQVTPGeometry** geometries[] = {&m_pGeometry, &m_pShadowGeometry};
    for (CQVTPGeometry** ppGeometry : geometries)
    {
        if (*ppGeometry == NULL)
            continue;
        (*ppGeometry)->Destroy(TRUE);
        delete *ppGeometry;
        *ppGeometry = NULL;
    }
}

void CQVTPDiagramShape::CopyFrom(const CQVTPBaseVisualObject& src)
{
    // The type is all that is copied at this level. The two geometry pointers stay out, because
    // each shape deletes its own and a shared pointer would be deleted twice. The const_cast only
    // satisfies DYNAMIC_DOWNCAST; the source is not changed.
    CQVTPDiagramVisualObject::CopyFrom(src);
    if (const CQVTPDiagramShape* pSrc = DYNAMIC_DOWNCAST(CQVTPDiagramShape, const_cast<CQVTPBaseVisualObject*>(&src)))
        m_nShapeType = pSrc->m_nShapeType;
}

// Three units right and down, grown with the zoom: at a scale ratio of 2 the shadow lies 6 units
// away.
CQVTPPoint CQVTPDiagramShape::ShadowOffset() const
{
    return CQVTPPoint(3.0 * m_sizeScaleRatio.cx, 3.0 * m_sizeScaleRatio.cy, 0.0);
}

// Builds the outline in the coordinates of m_rect, with the shadow's shift already added to the
// points, so painting needs no transform. NULL is a normal result: it comes back for a rectangle
// without width or height and for the types DrawOutline paints itself. The caller owns the object
// returned.
CQVTPGeometry* CQVTPDiagramShape::CreateShapeGeometry(CQVTPGraphicsManager* pGM, BOOL bShadow)
{
    if (m_rect.Width() == 0.0 || m_rect.Height() == 0.0)
        return NULL;
    CQVTPPoint shift;
    if (bShadow && ManagerDrawsShapeShadows(pGM))
        shift = ShadowOffset();
    const double l = m_rect.left + shift.x, t = m_rect.top + shift.y, r = m_rect.right + shift.x,
                 b = m_rect.bottom + shift.y;
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0, rx = (r - l) / 2.0, ry = (b - t) / 2.0;
    // Angles run counterclockwise from the right. The sine is subtracted because y grows
    // downwards, so an angle of kPi / 2 gives the topmost point, (cx, cy - radiusY).
    auto onEllipse = [cx, cy](double a, double radiusX, double radiusY) {
        return CQVTPPoint(cx + radiusX * std::cos(a), cy - radiusY * std::sin(a), 0.0);
    };
    CQVTPPointsArray points;
    switch (m_nShapeType)
    {
    case SHAPE_STAR:
        // Ten points, alternating between a tip on the full ellipse and a notch on one of half the
        // radii. Tips stand at 90, 162, 234, 306 and 378 degrees, and each notch is 36 degrees
        // further, halfway to the next tip.
        for (int k = 0; k < 5; k++)
        {
            points.Add(onEllipse(kPi / 2 + k * 2 * kPi / 5, rx, ry));
            points.Add(onEllipse(7 * kPi / 10 + k * 2 * kPi / 5, rx / 2, ry / 2));
        }
        break;
    case SHAPE_DIAMOND:
        points.Add(CQVTPPoint(l, cy));
        points.Add(CQVTPPoint(cx, t));
        points.Add(CQVTPPoint(r, cy));
        points.Add(CQVTPPoint(cx, b));
        break;
    case SHAPE_PARALLELOGRAM:
    {
        // The slant is half the height but never more than the width, so l + o cannot pass r. A
        // box of 100 by 40 gives o = 20: the top edge runs from 20 to 100 and the bottom edge from
        // 0 to 80.
        const double o = std::min(r - l, (b - t) / 2.0);
        points.Add(CQVTPPoint(l + o, t));
        points.Add(CQVTPPoint(r, t));
        points.Add(CQVTPPoint(r - o, b));
        points.Add(CQVTPPoint(l, b));
        break;
    }
    case SHAPE_TRAPEZOID:
    {
        // Both top corners move inwards, so the inset is held to a quarter of the width, which
        // leaves the top edge at least half as long as the bottom one. For 100 by 40, min(25, 20)
        // gives 20 and a top edge from 20 to 80.
        const double o = std::min((r - l) / 4.0, (b - t) / 2.0);
        points.Add(CQVTPPoint(l + o, t));
        points.Add(CQVTPPoint(r - o, t));
        points.Add(CQVTPPoint(r, b));
        points.Add(CQVTPPoint(l, b));
        break;
    }
    case SHAPE_CLOUD:
    {
        // The lobes meet on an ellipse 1.4 times smaller than the full one, while the Bezier
        // control points lie on the full one. That difference makes the curves bulge outwards
        // between the joints.
        const double rxi = rx / 1.4, ryi = ry / 1.4;
        double a = 5 * kPi / 8;
        CQVTPComplexGeometry* pCloud = new CQVTPComplexGeometry(onEllipse(a, rxi, ryi), TRUE);
        // Two wide lobes and six narrow ones make the full turn.
        for (int i = 0; i < 8; i++)
        {
            const CQVTPPoint c1 = onEllipse(a + kPi / 32, rx, ry);
            // Steps 1 and 5 turn 67.5 degrees and the other six turn 37.5, and 2 * 67.5 + 6 * 37.5
            // = 360, so the last lobe ends where the first began. A change to one width must be
            // balanced by the other, or the closed figure gets a gap or an overlap.
            a += i % 4 == 1 ? kPi / 4 + kPi / 8 : kPi / 4 - kPi / 24;
            const CQVTPPoint c2 = onEllipse(a - kPi / 32, rx, ry);
            pCloud->AddBezier(c1, c2, onEllipse(a, rxi, ryi));
        }
        return pCloud;
    }
    // Rounded rectangle, pill, ellipse and plain rectangle end here; the manager has direct calls
    // for them.
    default: return NULL;
    }
    return new CQVTPPolygonGeometry(points, TRUE);
}

// Paints the types for which CreateShapeGeometry gives no geometry. The default branch is reached
// when a polygon or cloud type has an empty rectangle, and then nothing is painted.
void CQVTPDiagramShape::DrawOutline(CQVTPGraphicsManager* pGM, BOOL bShadow)
{
    const double gx = m_sizeScaleRatio.cx, gy = m_sizeScaleRatio.cy;
    const double lineWidth = m_dblThickness * GetScaleRatioMid();
    CQVTPRect rectShadow = m_rect;
    rectShadow.OffsetRect(ShadowOffset().x, ShadowOffset().y);
    switch (m_nShapeType)
    {
    case SHAPE_ROUNDED_RECT:
    case SHAPE_PILL:
    {
        double radiusX = 5.0 * gx, radiusY = 5.0 * gy;
        if (m_nShapeType == SHAPE_PILL)
            radiusX = radiusY = std::min(m_rect.Height() / 2.0, m_rect.Width() / 2.0);
        // Half the shorter side turns the short ends into half circles: a pill of 100 by 40 gets
        // radius 20 on both axes. It is taken from the rectangle itself, so it is not multiplied
        // by the scale ratio.
        if (bShadow)
            pGM->FillRoundedRectangle(CQVTPRoundedRect(rectShadow, radiusX, radiusY), m_brShadow);
        const CQVTPRoundedRect rect(m_rect, radiusX, radiusY);
        pGM->FillRoundedRectangle(rect, m_brFill);
        pGM->DrawRoundedRectangle(rect, m_brOutline, lineWidth, &m_strokeStyle);
        break;
    }
    case SHAPE_ELLIPSE:
    {
        if (bShadow)
            pGM->FillEllipse(CQVTPEllipse(rectShadow), m_brShadow);
        pGM->FillEllipse(CQVTPEllipse(m_rect), m_brFill);
        pGM->DrawEllipse(CQVTPEllipse(m_rect), m_brOutline, GetScaleRatioMid());
        if (!bShadow)
        {
            // The second ring lies one scaled unit inside the first and is the one drawn with
            // m_dblThickness and the stroke style.
            CQVTPRect rectInner = m_rect;
            rectInner.DeflateRect(gx, gy);
            pGM->DrawEllipse(CQVTPEllipse(rectInner), m_brOutline, lineWidth, &m_strokeStyle);
        }
        break;
    }
    case SHAPE_RECT:
        if (bShadow)
            pGM->FillRectangle(rectShadow, m_brShadow);
        pGM->FillRectangle(m_rect, m_brFill);
        pGM->DrawRectangle(m_rect, m_brOutline, lineWidth, &m_strokeStyle);
        break;
    default: break;
    }
}

// Draws only in the DRAW_STATIC pass. The order is the stacking order: the shadow must come first
// so that the fill covers it, and the texts come after the outline.
void CQVTPDiagramShape::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags)
{
    if (pGM == NULL || (dwFlags & DRAW_STATIC) == 0)
        return;
    const BOOL bShadow = ManagerDrawsShapeShadows(pGM);
    // The geometries hold absolute points taken from m_rect, the type and the scale. Any change to
    // one of these has to leave the object dirty, or the old outline is painted at the old place.
    if (m_bIsDirty)
    {
        DestroyGeometries();
        m_pGeometry = CreateShapeGeometry(pGM, FALSE);
        if (bShadow)
            m_pShadowGeometry = CreateShapeGeometry(pGM, TRUE);
        SetDirty(FALSE, FALSE);
    }
    // Testing the pointer as well covers types without a geometry, whose shadow DrawOutline paints
    // itself.
    if (bShadow && m_pShadowGeometry != NULL)
        pGM->FillGeometry(*m_pShadowGeometry, m_brShadow);
    if (m_pGeometry != NULL)
    {
        pGM->FillGeometry(*m_pGeometry, m_brFill);
        pGM->DrawGeometry(*m_pGeometry, m_brOutline, m_dblThickness * GetScaleRatioMid(), &m_strokeStyle);
    }
    else
        DrawOutline(pGM, bShadow);
    DrawTextData(pGM, rectClip);
    UpdateConnectionPoints();
}

void CQVTPDiagramShape::DrawTextData(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip)
{
    // All texts of a plain shape get the same rectangle, 2 units inside the outline; they are not
    // stacked as in the table. If the clip leaves nothing of it, no text is drawn.
    CQVTPRect rectText = m_rect;
    rectText.DeflateRect(2.0, 2.0);
    CQVTPRect rectVisible = rectText;
    rectVisible.IntersectRect(rectClip);
    if (rectVisible.IsRectEmpty())
        return;
    for (int i = 0; i < GetDataCount(); i++)
        if (CQVTPDiagramTextDataObject* pText = GetTextData(i))
            pText->Draw(pGM, rectText, rectVisible);
}

void CQVTPDiagramShape::UpdateConnectionPoints()
{
    if (m_nShapeType != SHAPE_DIAMOND)
    {
        CQVTPDiagramVisualObject::UpdateConnectionPoints();
        return;
    }
    // A default size with a zero side means there is no minimum. Otherwise a diamond smaller than
    // the default on either axis keeps the points it had, so its connectors do not follow it into
    // a smaller box.
    const CQVTPSize sizeDefault = GetDefaultSize();
    if (sizeDefault.cx != 0.0 && sizeDefault.cy != 0.0 &&
        (m_rect.Width() < sizeDefault.cx || m_rect.Height() < sizeDefault.cy))
        return;
    // A diamond has no corners to attach to.
    const double cx = (m_rect.left + m_rect.right) / 2.0, cy = (m_rect.top + m_rect.bottom) / 2.0;
    // The centre and the four tips, which are the middles of the rectangle's sides.
    m_mapConnectionPoints.SetAt(HT_INSIDE, CQVTPPoint(cx, cy));
    m_mapConnectionPoints.SetAt(HT_LEFT, CQVTPPoint(m_rect.left, cy));
    m_mapConnectionPoints.SetAt(HT_RIGHT, CQVTPPoint(m_rect.right, cy));
    m_mapConnectionPoints.SetAt(HT_TOP, CQVTPPoint(cx, m_rect.top));
    m_mapConnectionPoints.SetAt(HT_BOTTOM, CQVTPPoint(cx, m_rect.bottom));
}

// ---- table -------------------------------------------------------------------------------------

CQVTPDiagramTableShape::CQVTPDiagramTableShape(CQVTPVisualContainer* pContainer)
    : CQVTPDiagramShape(pContainer), m_bTextSizesStale(TRUE), m_bShowCaption(FALSE),
      m_Caption(CString(), CQVTPColor(0.0, 0.0, 0.0, 1.0))
{
    // The caption is a member and not one of the data objects, so its owner is set by hand, and
    // measuring, scaling and drawing it need their own calls beside the loops over GetDataCount.
    m_Caption.m_pOwner = this;
}

void CQVTPDiagramTableShape::CopyFrom(const CQVTPBaseVisualObject& src)
{
    CQVTPDiagramShape::CopyFrom(src);
    const CQVTPDiagramTableShape* pSrc = DYNAMIC_DOWNCAST(CQVTPDiagramTableShape,
                                                          const_cast<CQVTPBaseVisualObject*>(&src));
    if (pSrc == NULL)
        return;
    // The flag is copied together with the caption, so a copy of a table that was never measured
    // is measured on its own first use.
    m_bTextSizesStale = pSrc->m_bTextSizesStale;
    m_bShowCaption = pSrc->m_bShowCaption;
    m_Caption.CopyFrom(pSrc->m_Caption);
    m_brCaption = pSrc->m_brCaption;
}

void CQVTPDiagramTableShape::OnScaleRatioChanged(const CQVTPSize& sizeOld)
{
    CQVTPDiagramShape::OnScaleRatioChanged(sizeOld);
    // Text is scaled by the vertical ratio, as row heights are what the table's layout depends on.
    m_Caption.GetTextFormat().Scale(m_sizeScaleRatio.cy);
}

// Measures the caption and the rows outside a paint, so that ports can be placed before the table
// has been drawn. Without a container or a window there is nothing to measure against; the flag
// then stays set and the next UpdateConnectionPoints tries again. The same holds if the manager
// cannot be created or attached.
void CQVTPDiagramTableShape::RecalcTextSizes()
{
    if (m_pParentContainer == NULL || !HasOwnerWindow())
        return;
    CQVTPGraphicsManager* pGM = CQVTPGraphicsManager::Create();
    if (pGM == NULL)
        return;
    // Measuring only: a memory DC compatible with the window's, nothing is shown.
    CClientDC dcWnd(m_pWndOwner);
    CDC dcMem;
    CBitmap bmp;
    dcMem.CreateCompatibleDC(&dcWnd);
    // The bitmap is made from the window's DC: a fresh memory DC holds a monochrome bitmap, and
    // one compatible with it would be monochrome too.
    bmp.CreateCompatibleBitmap(&dcWnd, 1, 1);
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    const CRect rect = (CRect)m_pParentContainer->GetRect();
    pGM->AttachDCWithRect(&dcMem, rect);
    if (!pGM->HasAttachError())
    {
        m_Caption.SetTextSize(m_Caption.MeasureText(pGM, this));
        for (int i = 0; i < GetDataCount(); i++)
            if (CQVTPDiagramTextDataObject* pText = GetTextData(i))
                pText->SetTextSize(pText->MeasureText(pGM, this));
        pGM->DestroyAllResources(TRUE);
        m_bTextSizesStale = FALSE;
    }
    // The manager goes while the DC it was attached to is still complete. The old bitmap is then
    // selected back, since GDI does not delete a bitmap that is still selected and bmp is
    // destroyed before dcMem.
    delete pGM;
    dcMem.SelectObject(pOld);
}

// Gives every text row a left and a right port at the height of its text. It repeats the layout of
// DrawTextData from the stored sizes, so stale sizes are measured first.
void CQVTPDiagramTableShape::UpdateConnectionPoints()
{
    if (m_bTextSizesStale)
        RecalcTextSizes();
    const CQVTPSize sizeDefault = GetDefaultSize();
    if (sizeDefault.cx != 0.0 && sizeDefault.cy != 0.0 &&
        (m_rect.Width() < sizeDefault.cx || m_rect.Height() < sizeDefault.cy))
        return;
    // Where the rectangle stands in the diagram (while drawn it is moved by the scroll).
    const double left = m_rect.left - m_ptDrawOffset.x, right = m_rect.right - m_ptDrawOffset.x;
    const double top = m_rect.top - m_ptDrawOffset.y, bottom = m_rect.bottom - m_ptDrawOffset.y;
    const double x0 = left + 4.0, x1 = right - 4.0;
    // Same start as the texts: with the top at 10, a caption 16 high and rows 20 high, y goes from
    // 12 to 32, the first row's ports lie at 42, y moves on to 56 and the second row's ports lie
    // at 66.
    double y = top + 2.0;
    if (m_bShowCaption)
        y += m_Caption.GetTextSize().cy + 4.0;
    BOOL bChanged = FALSE;
    // Notes whether a port is new or has moved. Without this test each paint would invalidate the
    // window and so cause the next paint without end.
    auto setPort = [this, &bChanged](UINT nPort, const CQVTPPoint& pt) {
        CQVTPPoint ptOld;
        if (!m_mapConnectionPoints.Lookup(nPort, ptOld) || ptOld != pt)
            bChanged = TRUE;
        m_mapConnectionPoints.SetAt(nPort, pt);
    };
    for (int i = 0; i < GetDataCount(); i++)
    {
        CQVTPDiagramTextDataObject* pText = GetTextData(i);
        if (pText == NULL)
            continue;
        const double h = pText->GetTextSize().cy;
        // Rows that run out of the table keep their ports on its lower edge, so their connectors
        // do not end below it.
        const double yc = std::min(y + h / 2.0, bottom);
        // Row i owns ports PORT_ROW_FIRST + 2 * i on the left and the next number on the right.
        // The index counts skipped entries too, and HitTestConnectionPoint uses the same formula;
        // anchors store these numbers.
        setPort(PORT_ROW_FIRST + 2 * i, CQVTPPoint(x0, yc));
        setPort(PORT_ROW_FIRST + 2 * i + 1, CQVTPPoint(x1, yc));
        y += h + 4.0;
    }
    // Rows are measured once the window exists (at the first paint, say): connectors built
    // before then ended on guessed ports and are routed again, and drawn again, as they
    // were drawn before this table.
    if (bChanged && !m_lstIncidentEdges.IsEmpty())
    {
        UpdateIncidentConnectors(FALSE);
        if (HasOwnerWindow())
            m_pWndOwner->Invalidate(FALSE);
    }
}

// Returns 0 outside the table, which callers read as no port, and PORT_CENTER on the caption or
// below the last row.
UINT CQVTPDiagramTableShape::HitTestConnectionPoint(const CQVTPPoint& pt)
{
    const CQVTPRect rect = Normalized(m_rect);
    if (!rect.PtInRect(pt))
        return 0;
    // The walk starts at the top edge, not 2 units lower as the texts do, so each band holds its
    // text with 2 units to spare on both sides. Without a caption, a first row 20 high has its
    // text from 2 to 22 and its band from 0 to 24.
    double y = rect.top;
    if (m_bShowCaption)
        y += m_Caption.GetTextSize().cy + 4.0;
    for (int i = 0; i < GetDataCount(); i++)
    {
        CQVTPDiagramTextDataObject* pText = GetTextData(i);
        if (pText == NULL)
            continue;
        const double yEnd = y + pText->GetTextSize().cy + 4.0;
        // Both ends are included, so a point on the border of two rows belongs to the upper one.
        // The exact middle of the table counts as left.
        if (y <= pt.y && pt.y <= yEnd)
            return pt.x <= (rect.left + rect.right) / 2.0 ? PORT_ROW_FIRST + 2 * i : PORT_ROW_FIRST + 2 * i + 1;
        y = yEnd;
    }
    return PORT_CENTER;
}

void CQVTPDiagramTableShape::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags)
{
    // Without a caption brush there is no band to paint, and the plain shape's drawing is enough.
    if (m_brCaption.IsEmpty())
    {
        CQVTPDiagramShape::OnDraw(pGM, rectClip, dwFlags);
        return;
    }
    if (pGM == NULL || (dwFlags & DRAW_STATIC) == 0)
        return;
    if (m_nShapeType == SHAPE_ROUNDED_RECT)
    {
        const double gx = m_sizeScaleRatio.cx, gy = m_sizeScaleRatio.cy;
        const CQVTPRoundedRect rect(m_rect, 5.0 * gx, 5.0 * gy);
        if (ManagerDrawsShapeShadows(pGM))
        {
            CQVTPRect rectShadow = m_rect;
            rectShadow.OffsetRect(3.0 * gx, 3.0 * gy);
            pGM->FillRoundedRectangle(CQVTPRoundedRect(rectShadow, 5.0 * gx, 5.0 * gy), m_brShadow);
        }
        pGM->FillRoundedRectangle(rect, m_brFill);
        if (m_bShowCaption)
        {
            // The band is as high as the caption: on the first paint it is measured here,
            // before the texts are, or a cached first picture keeps a band without room for it.
            if (m_bTextSizesStale)
                m_Caption.SetTextSize(m_Caption.MeasureText(pGM, this));
            // The band rounds only its top corners: a rounded box joined with a plain one
            // that starts a little lower.
            CQVTPRect rectBand(m_rect.left - gx, m_rect.top - gy, m_rect.right + gx,
                               m_rect.top + m_Caption.GetTextSize().cy + 5.0 * gy);
            rectBand.IntersectRect(rectClip);
            if (!rectBand.IsRectEmpty())
            {
                CQVTPRect rectLower = rectBand;
                // 6 units clears the corner radius of 5, so the plain box covers the rounded lower
                // corners but leaves the upper ones round.
                rectLower.top += 6.0 * gy;
                CQVTPRoundedRectangleGeometry rounded(CQVTPRoundedRect(rectBand, 5.0 * gx, 5.0 * gy));
                CQVTPRectangleGeometry lower(rectLower);
                CQVTPComplexGeometry band;
                pGM->CombineGeometry(band, rounded, lower, CQVTPGraphicsManager::COMBINE_OR);
                if (band.GetNative() != NULL)
                    pGM->FillGeometry(band, m_brCaption);
                else
                {
                    // The back end could not combine them (Direct2D under Wine): the two
                    // parts one after the other give the same band.
                    pGM->FillRoundedRectangle(CQVTPRoundedRect(rectBand, 5.0 * gx, 5.0 * gy), m_brCaption);
                    pGM->FillRectangle(rectLower, m_brCaption);
                }
            }
        }
        // Drawn after the band, which reaches one scaled unit past the table's sides, so that the
        // outline stays on top of it.
        pGM->DrawRoundedRectangle(rect, m_brOutline, m_dblThickness * GetScaleRatioMid(), &m_strokeStyle);
    }
    DrawTextData(pGM, rectClip);
    UpdateConnectionPoints();
}

void CQVTPDiagramTableShape::DrawTextData(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip)
{
    CQVTPRect rectText = m_rect;
    rectText.DeflateRect(2.0, 2.0);
    CQVTPRect rectVisible = rectText;
    rectVisible.IntersectRect(rectClip);
    if (rectVisible.IsRectEmpty())
        return;
    // From here on the function must run through to ResetClip; the empty case has returned
    // already, and the row loop leaves with break for the same reason.
    pGM->ClipToRect(rectVisible, CQVTPGraphicsManager::COMBINE_COPY);
    double y = rectText.top;
    if (m_bShowCaption)
    {
        const CQVTPSize size = m_Caption.MeasureText(pGM, this);
        // The size is stored as well as used: UpdateConnectionPoints, which OnDraw calls next, and
        // the hit test place the rows by it.
        m_Caption.SetTextSize(size);
        m_Caption.Draw(pGM, CQVTPRect(rectText.left, y, rectText.right, y + size.cy), rectVisible);
        y += size.cy + 4.0;
        // The line runs in the middle of the gap under the caption. With the table's top at 0 and
        // a caption 16 high, the text ends at 18, the line lies at 20 and the first row starts at
        // 22.
        if (!m_brOutline.IsEmpty())
            pGM->DrawLine(CQVTPPoint(rectText.left, y - 2.0), CQVTPPoint(rectText.right, y - 2.0), m_brOutline,
                          GetScaleRatioMid());
    }
    for (int i = 0; i < GetDataCount(); i++)
    {
        if (CQVTPDiagramTextDataObject* pText = GetTextData(i))
        {
            const CQVTPSize size = pText->MeasureText(pGM, this);
            pText->SetTextSize(size);
            pText->Draw(pGM, CQVTPRect(rectText.left, y, rectText.right, y + size.cy), rectVisible);
            y += size.cy + 4.0;
        }
        if (y >= rectVisible.bottom)
            break;
    }
    m_bTextSizesStale = FALSE;
    pGM->ResetClip();
}

// ---- image object ------------------------------------------------------------------------------

CQVTPDiagramImageObject::CQVTPDiagramImageObject(CQVTPVisualContainer* pContainer)
    : CQVTPDiagramVisualObject(pContainer), m_nVertAlign(ALIGN_START), m_nHorzAlign(ALIGN_START),
      m_bLockAspectRatio(TRUE)
{
    // With both brushes empty only the picture shows; OnDraw skips the frame for an empty outline
    // brush.
    SetFillBrush(CQVTPBrush());
    SetOutlineBrush(CQVTPBrush());
}

CQVTPDiagramImageObject::~CQVTPDiagramImageObject() { m_Image.Destroy(TRUE); }

void CQVTPDiagramImageObject::CopyFrom(const CQVTPBaseVisualObject& src)
{
    CQVTPDiagramVisualObject::CopyFrom(src);
    const CQVTPDiagramImageObject* pSrc = DYNAMIC_DOWNCAST(CQVTPDiagramImageObject,
                                                           const_cast<CQVTPBaseVisualObject*>(&src));
    if (pSrc == NULL)
        return;
    // Goes through SetImage so that the picture held so far is released; the redraw is left to the
    // caller.
    SetImage(pSrc->m_Image, FALSE);
    m_nHorzAlign = pSrc->m_nHorzAlign;
    m_nVertAlign = pSrc->m_nVertAlign;
    m_bLockAspectRatio = pSrc->m_bLockAspectRatio;
}

void CQVTPDiagramImageObject::SetImage(const CQVTPImage& image, BOOL bRedraw)
{
    m_Image.Destroy(TRUE);
    m_Image = image;
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

void CQVTPDiagramImageObject::SetImageAlign(int nHorzAlign, int nVertAlign, BOOL bLockAspectRatio, BOOL bRedraw)
{
    m_nHorzAlign = nHorzAlign;
    m_nVertAlign = nVertAlign;
    m_bLockAspectRatio = bLockAspectRatio;
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

// Fill, picture and frame, in that order. An image without a size leaves just the fill and the
// frame. An early return keeps the object dirty, as the flag is cleared only at the end.
void CQVTPDiagramImageObject::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect&, DWORD dwFlags)
{
    if (pGM == NULL || m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || !m_bIsVisible ||
        (dwFlags & DRAW_STATIC) == 0)
        return;
    pGM->FillRectangle(m_rect, m_brFill);

    const CQVTPSize sizeImage = m_Image.GetSize(pGM);
    if (sizeImage.cx != 0.0 && sizeImage.cy != 0.0)
    {
        const double gx = m_sizeScaleRatio.cx, gy = m_sizeScaleRatio.cy;
        const BOOL bScaled = gx != 1.0 || gy != 1.0;
        CQVTPRect rectSrc(0.0, 0.0, sizeImage.cx, sizeImage.cy);
        // The picture is measured in scaled units here, so that it can be compared with m_rect,
        // which grows with the zoom.
        if (bScaled)
            rectSrc = CQVTPRect(0.0, 0.0, sizeImage.cx * gx, sizeImage.cy * gy);
        const double w = rectSrc.Width(), h = rectSrc.Height();
        CQVTPRect rectDest = m_rect;
        double f = 1.0;
        // The lock matters when exactly one axis is stretched: the other then follows by the same
        // factor. A picture of 200 by 100, stretched across a width of 100, gets f = 0.5 and is
        // drawn 100 by 50. With both axes stretched the picture fills the rectangle whatever its
        // proportions.
        if (m_bLockAspectRatio)
        {
            if (m_nHorzAlign == ALIGN_STRETCH && m_nVertAlign != ALIGN_STRETCH)
                f = rectDest.Width() / w;
            else if (m_nVertAlign == ALIGN_STRETCH && m_nHorzAlign != ALIGN_STRETCH)
                f = rectDest.Height() / h;
        }
        const double dw = w * f, dh = h * f;

        // Along one axis: place the picture, keep it inside the rectangle and crop the
        // source by what was cut away.
        auto place = [f](int nAlign, double& d0, double& d1, double& s0, double& s1, double size, double r0, double r1) {
            // A stretched axis keeps the full destination and the full source, so there is nothing
            // to place or crop.
            if (nAlign == ALIGN_STRETCH)
                return;
            if (nAlign == ALIGN_START)
                d1 = d0 + size;
            else if (nAlign == ALIGN_END)
                d0 = d1 - size;
            else if (nAlign == ALIGN_CENTER)
            {
                d0 += (d1 - d0 - size) / 2.0;
                d1 = d0 + size;
            }
            const double d0Before = d0;
            d0 = std::max(d0, r0);
            d1 = std::min(d1, r1);
            // Nothing is visible on this axis; the zero extent stops DrawImage below.
            if (d0 >= d1)
                d0 = d1 = 0.0;
            const double extent = d1 - d0;
            if (extent > 0.0 && extent != s1 - s0)
            {
                const double s1Old = s1;
                // Divided by f because the source is not stretched. A picture 300 wide, centred in
                // 0 to 100 with f = 1, is placed from -100 to 200 and cut to 0 to 100, so the
                // source becomes 100 to 200, its middle third. The minimum keeps the source from
                // reaching past the picture.
                s0 += (d0 - d0Before) / f;
                s1 = s0 + std::min(s1Old - s0, extent / f);
            }
        };
        place(m_nHorzAlign, rectDest.left, rectDest.right, rectSrc.left, rectSrc.right, dw, m_rect.left,
              m_rect.right);
        place(m_nVertAlign, rectDest.top, rectDest.bottom, rectSrc.top, rectSrc.bottom, dh, m_rect.top,
              m_rect.bottom);
        if (bScaled)
        {
            // Back to the image's own units for DrawImage. At a ratio of 2, a picture 300 wide
            // centred in a width of 100 is cropped to 250 to 350 in scaled units, which is 125 to
            // 175 in the image.
            const double sw = rectSrc.Width() / gx, sh = rectSrc.Height() / gy;
            rectSrc.left /= gx;
            rectSrc.top /= gy;
            rectSrc.right = rectSrc.left + sw;
            rectSrc.bottom = rectSrc.top + sh;
        }
        if (rectSrc.Width() != 0.0 && rectSrc.Height() != 0.0 && rectDest.Width() != 0.0 &&
            rectDest.Height() != 0.0)
            pGM->DrawImage(m_Image, rectDest.TopLeft(), rectDest.Size(), 1.0, 1, rectSrc);
    }
    if (!m_brOutline.IsEmpty())
        pGM->DrawRectangle(m_rect, m_brOutline, GetScaleRatioMid() * m_dblThickness, &m_strokeStyle);
    SetDirty(FALSE, FALSE);
}
