// The visual container: the object list, drawing (two passes, image cache), input routing,
// scroll bars, scaling, export and screen-reader answers. Edit mode is in
// QVTPVisualContainerEdit.cpp.
#include "QVTPVisualContainer.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPPngImage.h"
#include "QVTPToolBarImages.h"
#include "QVTPVisualCollector.h"
#include "QVTPVisualConstructor.h"
#include "QVTPVisualContainerCtrl.h"
#include "QVTPVisualsSupport.h"

#include <shlwapi.h>

#include <algorithm>

// Objects sit in one array whose order is also their stacking order: DrawObjects walks it from the
// start, GetObjectFromPoint from the end. Changes to the list or the container's rectangle go
// through InvalidateCache, which drops the off-screen picture and re-measures the scroll bars.
// Object rectangles stay in unscrolled coordinates; m_ptScrollOffset is subtracted while drawing
// and hit testing and is also pushed to the objects. Mouse input and gestures go to the object
// under the point, keys to m_pFocused. Export runs the ordinary OnDraw on temporarily changed
// state, and the accessibility methods pass questions about a child on to the object with that
// number.
IMPLEMENT_DYNCREATE(CQVTPVisualContainer, CQVTPBaseAccessibleObject)

namespace
{
// Both rectangles must be normalized. The comparisons are strict, so rectangles that only touch do
// not overlap: for 0..10 and 10..20 the test is 10 < 10, which fails. A rectangle of zero width or
// height overlaps nothing.
BOOL InteriorsOverlap(const CQVTPRect& a, const CQVTPRect& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}
} // namespace

CQVTPVisualContainer::CQVTPVisualContainer(CWnd* pWndOwner)
    : m_pWndOwner(pWndOwner), m_bScrollBarsEnabled(FALSE), m_bIsEditMode(FALSE), m_bDrawDynamicObjectsOnTop(TRUE),
      m_nOptions(0), m_bImageCacheEnabled(FALSE), m_bExporting(FALSE), m_sizeScaleRatio(1.0, 1.0), m_pCompanion(NULL), m_lstSelected(10),
      m_pFocused(NULL), m_bSelectedFirst(FALSE), m_ptDragStart(-1.0, -1.0, 0.0), m_ptDragFinish(-1.0, -1.0, 0.0), m_pNewObject(NULL),
      m_nCreateMode(0), m_brSelFill(Rgb(173, 216, 230), 0.5), m_brSelOutline(Rgb(70, 130, 180), 1.0),
      m_brGrid(Rgb(245, 245, 245), 1.0), m_sizeGrid(10.0, 10.0), m_nTrackingCode(0), m_bDrawDecorations(TRUE),
      m_dblContentWidth(0.0), m_dblContentHeight(0.0), m_nAutoRepeatID(0)
{
    m_ScrollBarVert.SetHorizontal(FALSE);
    m_ScrollBarHorz.SetHorizontal(TRUE);
}

CQVTPVisualContainer::~CQVTPVisualContainer()
{
    // RemoveAll ends in InvalidateCache, which still calls the companion, so the companion may
    // only be deleted afterwards.
    RemoveAll();
    delete m_pCompanion;
    m_pCompanion = NULL;
    // RemoveAll walks only the list, so the object still being created has to be released
    // separately.
    delete m_pNewObject;
    m_pNewObject = NULL;
}

// ---- the list --------------------------------------------------------------------------------

BOOL CQVTPVisualContainer::InsertObject(CQVTPBaseVisualObject* pObject, int nIndex, BOOL bAutoDestroy)
{
    // An index of -1 means the default place: the end of the list, on top of the others, but index
    // 0 for a connector, so that it is painted beneath the objects already there. With three
    // objects in the list, an ordinary object gets index 3 and a connector index 0. If the
    // connector class is not registered, -1 always means the end.
    if (pObject == NULL)
        return FALSE;
    if (nIndex == -1)
    {
        // Looked up once: a search of every registered class on each insert added up over a
        // dashboard of many thousand objects.
        static CRuntimeClass* const pConnector = CRuntimeClass::FromName(L"CQVTPDiagramConnector");
        nIndex = pConnector != NULL && pObject->IsKindOf(pConnector) ? 0 : GetCount();
    }
    // GetCount() itself is allowed, since InsertAt then appends.
    if (nIndex < 0 || nIndex > GetCount())
        return FALSE;
    // Only an object that names this container as its own can be in the list already; a new
    // one is not looked for, so that filling a container stays linear.
    if (pObject->GetParentContainer() != this || IndexOf(pObject) < 0)
        m_arObjects.InsertAt(nIndex, pObject);
    // An object already in the list keeps its place, and nIndex is ignored for it; the settings
    // below are still renewed.
    pObject->SetParentContainer(this);
    pObject->SetOwner(m_pWndOwner, FALSE);
    pObject->SetAutoDestroy(bAutoDestroy);
    // Objects are otherwise told the offset only when it changes, so one added to a scrolled
    // container needs the current value here.
    pObject->SetScrollOffset(m_ptScrollOffset);
    OnObjectAdded(pObject);
    // Comes after the insertion so that the scroll bars are measured with the new object included.
    InvalidateCache();
    return TRUE;
}

// Compares addresses and never looks into pObject, so any pointer may be asked about, including
// NULL. The answer is -1 if it is not in the list.
int CQVTPVisualContainer::IndexOf(CQVTPBaseVisualObject* pObject) const
{
    // From the end: the object asked for is most often the one added last.
    for (INT_PTR i = m_arObjects.GetSize() - 1; i >= 0; i--)
        if (m_arObjects[i] == pObject)
            return (int)i;
    return -1;
}

void CQVTPVisualContainer::RemoveAll()
{
    // The selection and the focus hold plain pointers to objects that are about to be deleted, so
    // they are cleared first.
    m_lstSelected.RemoveAll();
    m_pFocused = NULL;
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
    {
        CQVTPBaseVisualObject* pObject = m_arObjects[i];
        // The auto-destroy flag given at insertion decides ownership. Objects without it outlive
        // the container's list; clearing their parent keeps them from pointing back here and lets
        // InsertObject treat them as new.
        if (pObject->IsAutoDestroy())
            delete pObject;
        else
            pObject->SetParentContainer(NULL);
    }
    m_arObjects.RemoveAll();
    InvalidateCache();
}

// An index past the end of the selection gives NULL.
CQVTPBaseVisualObject* CQVTPVisualContainer::GetSelected(int nIndex) const
{
    POSITION pos = m_lstSelected.FindIndex(nIndex);
    return pos != NULL ? m_lstSelected.GetAt(pos) : NULL;
}

// Numbers start at 1 because 0 is CHILDID_SELF, the container itself: the object at index 0 is
// child 1. A hidden object or one from elsewhere gives 0, but hidden objects still occupy their
// index, so hiding one does not renumber the rest.
int CQVTPVisualContainer::GetChildID(CQVTPBaseVisualObject* pObject) const
{
    if (pObject == NULL || !pObject->IsVisible())
        return 0;
    const int nIndex = IndexOf(pObject);
    return nIndex < 0 ? 0 : nIndex + 1;
}

// Takes a point in window coordinates, before any scrolling. Visible scroll bars and the corner
// between them hide what lies below, then the selected objects get their chance, then the list is
// searched from the top.
CQVTPBaseVisualObject* CQVTPVisualContainer::GetObjectFromPoint(const CPoint& point)
{
    const CQVTPPoint pt(point.x, point.y);
    // Hidden bars are all-zero rectangles, which would hold the point (0, 0).
    const CQVTPRect* covers[] = {&m_ScrollBarVert.GetRect(), &m_ScrollBarHorz.GetRect(), &m_rectCorner};
    for (const CQVTPRect* pRect : covers)
        if (!pRect->IsRectEmpty() && pRect->PtInRect(pt))
            return NULL;
    // In edit mode a selected object's sizing handle is above every object: it lies half
    // outside its object, often over a later one, and the click is meant for the handle.
    if (m_bSelectedFirst || m_bIsEditMode)
    {
        for (POSITION pos = m_lstSelected.GetHeadPosition(); pos != NULL;)
        {
            CQVTPBaseVisualObject* pObject = m_lstSelected.GetNext(pos);
            const UINT nCode = pObject->IsVisible() ? pObject->HitTestSizingHandle(pt) : 0;
            // With m_bSelectedFirst any part of a selected object wins. In plain edit mode only
            // codes from HT_LEFT up do; a lower code falls through to the search below, so a click
            // on a selected object's body still finds whatever covers it.
            if (m_bSelectedFirst ? nCode != 0 : nCode >= CQVTPBaseVisualObject::HT_LEFT)
                return pObject;
        }
    }
    // The last object is drawn last and so lies on top; the first hit from the end is the one the
    // user sees.
    for (INT_PTR i = m_arObjects.GetSize() - 1; i >= 0; i--)
    {
        CQVTPBaseVisualObject* pObject = m_arObjects[i];
        if (!pObject->IsVisible())
            continue;
        CQVTPRect rect = Normalized(pObject->GetRect());
        // Moves the rectangle to where it appears on screen: with a horizontal offset of 200, an
        // object whose left edge is 300 is hit from x = 100 on. The rectangle is only a first
        // filter; the object's own hit test must agree.
        rect.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
        if (rect.PtInRect(pt) && pObject->HitTestSizingHandle(pt) != 0)
            return pObject;
    }
    return NULL;
}

CQVTPRect CQVTPVisualContainer::GetObjectsRect(BOOL bVisibleOnly) const
{
    CQVTPRect rectAll;
    BOOL bFirst = TRUE;
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
    {
        const CQVTPBaseVisualObject* pObject = m_arObjects[i];
        if (bVisibleOnly && !pObject->IsVisible())
            continue;
        const CQVTPRect r = Normalized(pObject->GetRect());
        // The first object replaces the initial rectangle instead of being joined to it. Joined to
        // an all-zero rectangle, a single object at 50..80 would give 0..80. Without any matching
        // object the default rectangle is returned.
        if (bFirst)
            rectAll = r;
        else
            rectAll = CQVTPRect(std::min(rectAll.left, r.left), std::min(rectAll.top, r.top),
                                std::max(rectAll.right, r.right), std::max(rectAll.bottom, r.bottom));
        bFirst = FALSE;
    }
    return rectAll;
}

// ---- state -----------------------------------------------------------------------------------

CWnd* CQVTPVisualContainer::SetOwner(CWnd* pWndOwner, BOOL bRedraw)
{
    // Returns the previous owner. The objects are switched without redrawing one by one; a single
    // redraw at the end covers them.
    CWnd* pOld = m_pWndOwner;
    m_pWndOwner = pWndOwner;
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
        m_arObjects[i]->SetOwner(pWndOwner, FALSE);
    if (bRedraw && pWndOwner != NULL && pWndOwner->GetSafeHwnd() != NULL)
        Redraw();
    return pOld;
}

void CQVTPVisualContainer::Redraw()
{
    if (m_rect.IsRectEmpty() || !HasOwnerWindow())
        return;
    // A layered window drawn through its control is refreshed by UpdateLayered instead of a paint
    // message. A layered owner of another class takes the ordinary way below.
    if ((m_pWndOwner->GetExStyle() & WS_EX_LAYERED) != 0)
    {
        if (CQVTPBaseVisualCtrl* pCtrl = DYNAMIC_DOWNCAST(CQVTPBaseVisualCtrl, m_pWndOwner))
        {
            pCtrl->UpdateLayered();
            return;
        }
    }
    // RDW_UPDATENOW paints before this call returns, so OnDraw can run inside Redraw and the
    // container's state must be consistent by the time it is called.
    m_pWndOwner->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Objects hold absolute positions, not positions relative to the container, so bMoveObjects shifts
// them by the same distance as the top-left corner. Their sizes do not follow a change of the
// container's size.
void CQVTPVisualContainer::SetRect(const CQVTPRect& rect, BOOL bMoveObjects, BOOL bRedraw)
{
    if (rect == m_rect)
        return;
    const CQVTPRect rectOld = m_rect;
    m_rect = rect;
    if (bMoveObjects)
    {
        // An empty old rectangle counts as lying at the origin: going from empty to left = 20
        // moves the objects by 20, and from left = 20 to 50 by 30.
        const double dx = rectOld.IsRectEmpty() ? rect.left : rect.left - rectOld.left;
        const double dy = rectOld.IsRectEmpty() ? rect.top : rect.top - rectOld.top;
        for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
        {
            CQVTPRect r = m_arObjects[i]->GetRect();
            r.OffsetRect(dx, dy);
            m_arObjects[i]->MoveRectTo(r);
        }
    }
    // With scroll bars enabled this already redraws through AdjustScrollBars, even if bRedraw is
    // FALSE.
    InvalidateCache();
    if (bRedraw)
        Redraw();
}

void CQVTPVisualContainer::SetDirty(BOOL bSet) const
{
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
        m_arObjects[i]->SetDirty(bSet, FALSE);
}

// One dirty object is enough for OnDraw to rebuild the whole cached picture.
BOOL CQVTPVisualContainer::IsDirty() const
{
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
        if (m_arObjects[i]->IsDirty())
            return TRUE;
    return FALSE;
}

void CQVTPVisualContainer::SetDrawDynamicObjectsOnTop(BOOL bSet)
{
    m_bDrawDynamicObjectsOnTop = bSet;
    // The setting decides whether the dynamic parts belong to the cached picture or to a second
    // pass, so a picture made under the other setting no longer fits. Marking the objects dirty
    // makes the next OnDraw rebuild it.
    SetDirty(TRUE);
}

void CQVTPVisualContainer::SetScrollOffsetToObjects()
{
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
        m_arObjects[i]->SetScrollOffset(m_ptScrollOffset);
}

int CQVTPVisualContainer::GetAutoRepeatID() const
{
    // The first object with a non-empty repeat rectangle wins, and the container's own value is
    // the fallback. GetAutoRepeatRect searches in the same order, so the ID and the rectangle
    // belong to the same object.
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
        if (!m_arObjects[i]->GetAutoRepeatRect().IsRectEmpty())
            return m_arObjects[i]->GetAutoRepeatID();
    return m_nAutoRepeatID;
}

CQVTPRect CQVTPVisualContainer::GetAutoRepeatRect() const
{
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
        if (!m_arObjects[i]->GetAutoRepeatRect().IsRectEmpty())
            return m_arObjects[i]->GetAutoRepeatRect();
    return m_rectAutoRepeat;
}

// ---- scroll bars -----------------------------------------------------------------------------

void CQVTPVisualContainer::InvalidateCache()
{
    // To be called after a change to the list or the geometry. Besides dropping the picture it
    // re-measures the scroll bars, and with these enabled that also marks every object dirty and
    // redraws.
    m_ImageCache.Destroy();
    if (m_pCompanion != NULL)
        m_pCompanion->OnCacheInvalidated(this);
    AdjustScrollBars();
}

// Builds both scroll bars anew from the objects' extents. The old positions are read first, the
// bars are reset, and a bar gets a rectangle only if its axis needs one; an empty rectangle is how
// the other methods recognize a hidden bar.
void CQVTPVisualContainer::AdjustScrollBars()
{
    m_ScrollBarVert.SetParentContainer(this);
    m_ScrollBarHorz.SetParentContainer(this);
    const double posVert = m_ScrollBarVert.GetPos(), posHorz = m_ScrollBarHorz.GetPos();
    m_rectCorner = CQVTPRect();
    m_ScrollBarVert.Reset();
    m_ScrollBarHorz.Reset();
    m_dblContentWidth = m_dblContentHeight = 0.0;
    const CQVTPPoint ptOffsetOld = m_ptScrollOffset;

    CQVTPRect rectHorz, rectVert;
    if (m_bScrollBarsEnabled)
    {
        double maxRight = 0.0, maxBottom = 0.0;
        for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
        {
            const CQVTPRect& r = m_arObjects[i]->GetRect();
            maxRight = std::max(maxRight, r.right);
            maxBottom = std::max(maxBottom, r.bottom);
        }
        const double cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
        // Each axis keeps the thickness of the other bar free whether or not that bar appears, so
        // neither test depends on the other's result. With a right edge of 200 and a bar 17 wide,
        // content reaching 183 or more gets a horizontal bar.
        const BOOL bHorz = maxRight >= m_rect.right - cx, bVert = maxBottom >= m_rect.bottom - cy;
        if (bHorz)
        {
            m_dblContentWidth = maxRight;
            rectHorz = CQVTPRect(m_rect.left + 1, m_rect.bottom - 1 - cy, m_rect.right - 1, m_rect.bottom - 1);
            // With both bars present each one stops short of the other, which leaves the corner
            // square free.
            if (bVert)
                rectHorz.right = m_rect.right - 1 - cx;
        }
        if (bVert)
        {
            m_dblContentHeight = maxBottom;
            rectVert = CQVTPRect(m_rect.right - 1 - cx, m_rect.top + 1, m_rect.right - 1, m_rect.bottom - 1);
            if (bHorz)
                rectVert.bottom = m_rect.bottom - 1 - cy;
        }
    }
    m_ScrollBarHorz.SetTotal(m_dblContentWidth);
    m_ScrollBarVert.SetTotal(m_dblContentHeight);
    // An axis without a bar has a content size of 0, so its offset falls back to 0: when content
    // scrolled by 150 shrinks enough to lose its bar, the view returns to the start. This also
    // undoes scrolling when the bars are switched off, and so it stands before the early return.
    m_ptScrollOffset.x = std::min(std::max(m_ptScrollOffset.x, 0.0), m_dblContentWidth);
    m_ptScrollOffset.y = std::min(std::max(m_ptScrollOffset.y, 0.0), m_dblContentHeight);
    if (m_ptScrollOffset != ptOffsetOld)
        SetScrollOffsetToObjects();
    if (!m_bScrollBarsEnabled)
        return;

    // The totals are set by now, so the saved positions can be limited to the new content.
    m_ScrollBarHorz.SetPos(std::min(std::max(posHorz, 0.0), m_ScrollBarHorz.GetTotal()));
    m_ScrollBarVert.SetPos(std::min(std::max(posVert, 0.0), m_ScrollBarVert.GetTotal()));
    m_ScrollBarHorz.SetRect(rectHorz);
    m_ScrollBarVert.SetRect(rectVert);
    if (!m_ScrollBarVert.GetRect().IsRectEmpty() && !m_ScrollBarHorz.GetRect().IsRectEmpty())
    {
        const double w = m_ScrollBarVert.GetRect().Width(), h = m_ScrollBarHorz.GetRect().Height();
        // The corner starts one unit before the vertical bar: for a right edge of 200 and a bar
        // width of 17 it runs from 181 to 199, while the bar begins at 182. It is painted with the
        // bars' face color and blocks hits on objects beneath it.
        m_rectCorner = CQVTPRect(m_rect.right - 1 - w - 1, m_rect.bottom - 1 - h - 1, m_rect.right - 1,
                                 m_rect.bottom - 1);
    }
    SetDirty(TRUE);
    Redraw();
}

// dblDelta is a change, not a position, and it is added without limits, so the caller must pass
// only what the bar really moved. The bar's address tells which axis is meant.
void CQVTPVisualContainer::OnScroll(CQVTPVisualScrollBar* pScrollBar, double dblDelta)
{
    if (pScrollBar == &m_ScrollBarVert)
        m_ptScrollOffset.y += dblDelta;
    else if (pScrollBar == &m_ScrollBarHorz)
        m_ptScrollOffset.x += dblDelta;
    SetScrollOffsetToObjects();
    SetDirty(TRUE);
    Redraw();
}

void CQVTPVisualContainer::OnAutoRepeat(UINT nID, const CQVTPPoint& pt)
{
    CQVTPVisualScrollBar* bars[] = {&m_ScrollBarVert, &m_ScrollBarHorz};
    for (CQVTPVisualScrollBar* pBar : bars)
    {
        // A hidden bar has an empty rectangle and is skipped, whatever its button rectangle holds.
        // The first button scrolls back and the second forward.
        if (pBar->GetFirstButtonRect().PtInRect(pt) && !pBar->GetRect().IsRectEmpty())
        {
            pBar->ScrollLine(FALSE);
            return;
        }
        if (pBar->GetSecondButtonRect().PtInRect(pt) && !pBar->GetRect().IsRectEmpty())
        {
            pBar->ScrollLine(TRUE);
            return;
        }
    }
    // Every object with a repeat rectangle is called, whether or not the point lies in it, so the
    // object has to check the point itself if that matters.
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
        if (!m_arObjects[i]->GetAutoRepeatRect().IsRectEmpty())
            m_arObjects[i]->OnAutoRepeat(nID, pt);
}

// ---- scale -----------------------------------------------------------------------------------

void CQVTPVisualContainer::SetScaleRatio(const CQVTPSize& sizeScaleRatio)
{
    if (sizeScaleRatio == m_sizeScaleRatio)
        return;
    const CQVTPSize sizeOld = m_sizeScaleRatio;
    m_sizeScaleRatio = sizeScaleRatio;
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
        m_arObjects[i]->SetScaleRatio(sizeScaleRatio);
    // Runs after the objects know the new ratio. The old one is handed over because the rectangles
    // are already scaled by it and need only the relative change.
    OnScaleRatioChanged(sizeOld);
    if (m_bScrollBarsEnabled)
        AdjustScrollBars();
}

void CQVTPVisualContainer::OnScaleRatioChanged(const CQVTPSize& sizeOld)
{
    if (sizeOld.cx == 0.0 || sizeOld.cy == 0.0)
        return;
    // The factor is the new ratio over the old one. Going from 1 to 2 gives 2, so left 10 and
    // width 30 become 20 and 60; going on from 2 to 1.5 gives 0.75, hence 15 and 45. An old ratio
    // of 0 has no such factor and leaves the rectangles alone.
    const double fx = m_sizeScaleRatio.cx / sizeOld.cx, fy = m_sizeScaleRatio.cy / sizeOld.cy;
    const BOOL bUnscaled = m_sizeScaleRatio.cx == 1.0 && m_sizeScaleRatio.cy == 1.0;
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
    {
        CQVTPBaseVisualObject* pObject = m_arObjects[i];
        // Back at 1:1, an object that can restore its saved rectangle skips the multiplication,
        // whose rounding errors would add up over repeated changes.
        if (bUnscaled && pObject->RestoreSavedRect())
            continue;
        const CQVTPRect& r = pObject->GetRect();
        const double left = r.left * fx, top = r.top * fy;
        // The flag marks the SetRect call in between as a result of scaling, so that the object
        // can tell it from an ordinary move or resize. It must not stay set afterwards.
        pObject->SetInScaleChange(TRUE);
        pObject->SetRect(CQVTPRect(left, top, left + r.Width() * fx, top + r.Height() * fy), FALSE);
        pObject->SetInScaleChange(FALSE);
    }
}

// ---- drawing ---------------------------------------------------------------------------------

void CQVTPVisualContainer::OnFillBackground(CQVTPGraphicsManager* pGM)
{
    if (!m_brFill.IsEmpty())
        pGM->FillRectangle(m_rect, m_brFill);
    if (m_bIsEditMode && (m_nOptions & OPT_DRAW_GRID) != 0)
        OnDrawGrid(pGM);
}

void CQVTPVisualContainer::OnDrawBorder(CQVTPGraphicsManager* pGM)
{
    if (m_brOutline.IsEmpty())
        return;
    CQVTPRect rect = m_rect;
    // A one-unit line on the right edge of a 0..100 rectangle would fall outside the container, so
    // it is drawn at 99. The GDI kind gets the rectangle unchanged.
    if (pGM->GetType() != CQVTPGraphicsManager::KIND_GDI)
    {
        rect.right -= 1.0;
        rect.bottom -= 1.0;
    }
    pGM->DrawRectangle(rect, m_brOutline, 1.0);
}

void CQVTPVisualContainer::OnDrawGrid(CQVTPGraphicsManager* pGM)
{
    if (m_brGrid.IsEmpty() || m_sizeGrid.cx <= 0.0 || m_sizeGrid.cy <= 0.0)
        return;
    // With different ratios on the two axes the line width is their mean: 1.0 and 2.0 give 1.5.
    const double lineWidth = m_sizeScaleRatio.cx == m_sizeScaleRatio.cy
                                 ? m_sizeScaleRatio.cx
                                 : (m_sizeScaleRatio.cx + m_sizeScaleRatio.cy) / 2.0;
    const double stepX = m_sizeGrid.cx * m_sizeScaleRatio.cx, stepY = m_sizeGrid.cy * m_sizeScaleRatio.cy;
    // A step of 0 or less would keep the loops below from ever reaching the far edge.
    if (stepX <= 0.0 || stepY <= 0.0)
        return;
    // Starts one step inside, leaving the edge itself to the border. A 10-unit grid at ratio 2 has
    // lines at 20, 40 and so on from the left.
    for (double x = m_rect.left + stepX; x < m_rect.right; x += stepX)
        pGM->DrawLineXY(x, m_rect.top, x, m_rect.bottom, m_brGrid, lineWidth);
    for (double y = m_rect.top + stepY; y < m_rect.bottom; y += stepY)
        pGM->DrawLineXY(m_rect.left, y, m_rect.right, y, m_brGrid, lineWidth);
}

// Draws the list from bottom to top. dwFlags selects the static parts, the dynamic parts or both.
// Each object is moved by the negative offset just for its own drawing and then put back, so the
// rectangles seen by other methods stay unscrolled.
void CQVTPVisualContainer::DrawObjects(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags,
                                       const CQVTPPoint& ptOffset)
{
    const BOOL bOffset = ptOffset != CQVTPPoint();
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
    {
        CQVTPBaseVisualObject* pObject = m_arObjects[i];
        const int nFlagsOld = pObject->GetDrawFlags();
        // Without a separate dynamic pass straight to the target, or with the cache on, the
        // object's own draw flags are suspended. They are put back below, whether or not the
        // object was drawn.
        if (m_bImageCacheEnabled || !m_bDrawDynamicObjectsOnTop)
            pObject->SetDrawFlags(0);
        const CQVTPRect rectOld = pObject->GetRect();
        if (bOffset)
        {
            CQVTPRect r = rectOld;
            r.OffsetRect(-ptOffset.x, -ptOffset.y);
            pObject->MoveRectTo(r);
        }
        const CQVTPRect r = Normalized(pObject->GetRect());
        // Tested after the move because the clip is in window coordinates. An object at 300 with
        // an offset of 200 is compared as lying at 100. Objects outside the clip are not drawn,
        // and their dirty mark is not cleared here.
        if (!r.IsRectEmpty() && pObject->IsVisible() && InteriorsOverlap(r, Normalized(rectClip)))
        {
            // Tells the object how far it has been moved for this drawing; an offset of 200 is
            // passed as -200.
            pObject->SetDrawOffset(CQVTPPoint(-ptOffset.x, -ptOffset.y, -ptOffset.z));
            pObject->OnDraw(pGM, rectClip, dwFlags);
            pObject->ResetDrawOffset();
            // An export leaves every object dirty (its pictures were made for the export's
            // geometry); each gives its cached pictures up as soon as it is drawn, so that the
            // next object's picture reuses their memory instead of mapping fresh pages: a
            // description of hundreds of cached gauge faces would otherwise hold them all at once.
            pObject->SetDirty(m_bExporting, FALSE);
        }
        pObject->SetDrawFlags(nFlagsOld);
        pObject->MoveRectTo(rectOld);
    }
}

void CQVTPVisualContainer::OnDrawSelection(CQVTPGraphicsManager* pGM)
{
    if (!m_bIsEditMode)
        return;
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
        m_arObjects[i]->OnDrawSelection(pGM, m_brSelOutline, m_brSelFill);
}

void CQVTPVisualContainer::OnDrawSelectionRect(CQVTPGraphicsManager* pGM, const CQVTPRect& rect)
{
    pGM->FillRectangle(rect, m_brSelFill);
    pGM->DrawRectangle(rect, m_brSelOutline, 1.0);
}

// The static layer comes first, from the cache or drawn directly, then the dynamic parts, then the
// decorations. Without separate passes, the first layer holds everything.
void CQVTPVisualContainer::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip)
{
    if (pGM == NULL)
        return;
    // In edit mode everything is drawn directly, since the grid and the selection change with each
    // action.
    if (m_bIsEditMode)
        m_ImageCache.Destroy();
    const DWORD dwFlags = m_bDrawDynamicObjectsOnTop ? CQVTPBaseVisualObject::DRAW_STATIC
                                                     : CQVTPBaseVisualObject::DRAW_ALL;

    // A manager already bound to an image does not start another one. Otherwise the picture is
    // rebuilt if it is absent or if any object has changed.
    if (m_bImageCacheEnabled && pGM->GetBoundImage() == NULL && !m_bIsEditMode &&
        (m_ImageCache.IsNull() || IsDirty()))
    {
        m_ImageCache.Destroy();
        const CQVTPRect rectObjects = GetObjectsRect(TRUE);
        const CQVTPRect rectCache(m_rect.left, m_rect.top, std::max(m_rect.right, rectObjects.right + 1.0),
                                  std::max(m_rect.bottom, rectObjects.bottom + 1.0));
        CQVTPGraphicsManager* pImageGM = pGM->CreateManagerForImage(rectCache, &m_ImageCache);
        if (pImageGM != NULL)
        {
            const CQVTPRect rectSaved = m_rect;
            // The image has its own origin at (0, 0), so the container pretends to lie there while
            // the picture is made. The objects follow through the offset argument: in a container
            // at left = 50, an object at 70 is drawn at 20. m_rect must be back before the drawing
            // below uses it.
            m_rect = CQVTPRect(0.0, 0.0, rectSaved.Width(), rectSaved.Height());
            OnFillBackground(pImageGM);
            DrawObjects(pImageGM, m_rect, dwFlags, CQVTPPoint(rectSaved.left, rectSaved.top, 0.0));
            OnDrawBorder(pImageGM);
            delete pImageGM;
            m_rect = rectSaved;
        }
    }

    const BOOL bBandAfter = (pGM->GetCapabilities() & 1) != 0;
    CQVTPRect rectBand;
    // Only a drag that neither pulls a handle nor creates an object draws a selection band.
    if (IsDragging() && m_nTrackingCode == 0 && m_pNewObject == NULL)
        rectBand = CQVTPRect(m_ptDragStart.x, m_ptDragStart.y, m_ptDragFinish.x, m_ptDragFinish.y);

    const BOOL bFromCache = !m_ImageCache.IsNull(); // the off-screen picture lives in the native handle
    if (bFromCache)
        pGM->DrawImage(m_ImageCache, CQVTPPoint(m_rect.left, m_rect.top));
    else
    {
        OnFillBackground(pGM);
        // A manager without the capability bit gets the band underneath the objects, so that they
        // stay visible over it; otherwise it is drawn on top further down.
        if (!rectBand.IsRectEmpty() && !bBandAfter)
            OnDrawSelectionRect(pGM, rectBand);
        DrawObjects(pGM, rectClip, dwFlags, m_ptScrollOffset);
    }
    // In this mode the dynamic parts are not in the cached picture, so they are drawn on each
    // call. This keeps changing values current without rebuilding the picture.
    if (m_bDrawDynamicObjectsOnTop)
        DrawObjects(pGM, rectClip, CQVTPBaseVisualObject::DRAW_DYNAMIC, m_ptScrollOffset);

    // Selection, the object being created, border and scroll bars all count as decorations; a
    // full-image export switches them off together.
    if (!m_bDrawDecorations)
        return;
    if (!bFromCache)
        OnDrawSelection(pGM);
    if (bBandAfter && !rectBand.IsRectEmpty())
        OnDrawSelectionRect(pGM, rectBand);
    if (m_pNewObject != NULL)
        m_pNewObject->OnDraw(pGM, rectClip, CQVTPBaseVisualObject::DRAW_ALL);
    OnDrawBorder(pGM);
    // The corner and the bars come last so that they cover objects reaching beneath them.
    const CQVTPRect clip = Normalized(rectClip);
    if (!m_rectCorner.IsRectEmpty() && InteriorsOverlap(m_rectCorner, clip))
        pGM->FillRectangle(m_rectCorner, m_ScrollBarVert.GetColorTheme().m_brFace);
    if (!m_ScrollBarVert.GetRect().IsRectEmpty() && InteriorsOverlap(m_ScrollBarVert.GetRect(), clip))
        m_ScrollBarVert.OnDraw(pGM);
    if (!m_ScrollBarHorz.GetRect().IsRectEmpty() && InteriorsOverlap(m_ScrollBarHorz.GetRect(), clip))
        m_ScrollBarHorz.OnDraw(pGM);
}

// ---- input routing ---------------------------------------------------------------------------

namespace
{
// Fractions are cut off toward zero, so 12.9 becomes 12 and -0.5 becomes 0.
CPoint ToPoint(const CQVTPPoint& pt) { return CPoint((int)pt.x, (int)pt.y); }
} // namespace

BOOL CQVTPVisualContainer::OnMouseDown(int nButton, const CQVTPPoint& pt)
{
    // Over a scroll bar this gives NULL, which leaves the click to the bars below. Edit mode comes
    // last and sees clicks that neither an object nor a bar has taken.
    CQVTPBaseVisualObject* pObject = GetObjectFromPoint(ToPoint(pt));
    // The clicked object takes the keys from now on; a click beside every object keeps
    // the focus where it was, as a click on a dialog's background does.
    if (pObject != NULL)
        SetFocusedObject(pObject);
    if (pObject != NULL && pObject->OnMouseDown(nButton, pt))
        return TRUE;
    if (m_ScrollBarVert.OnMouseDown(pt) || m_ScrollBarHorz.OnMouseDown(pt))
        return TRUE;
    if (!m_bIsEditMode)
        return FALSE;
    return OnEditMouseDown(nButton, pt);
}

void CQVTPVisualContainer::OnMouseMove(const CQVTPPoint& pt)
{
    if (m_ScrollBarHorz.OnMouseMove(pt) || m_ScrollBarVert.OnMouseMove(pt))
        return;
    // Until the drag of a new object starts, the move only shows the cross; no object becomes hot.
    if (m_nCreateMode != 0 && !IsDragging())
    {
        ::SetCursor(::LoadCursor(NULL, IDC_CROSS));
        return;
    }
    // A captured object gets the move wherever the pointer is, and nothing else sees it. Objects
    // that the pointer has left are told so before the one now under it becomes hot.
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
    {
        CQVTPBaseVisualObject* pObject = m_arObjects[i];
        if (pObject->IsCaptured())
        {
            pObject->OnMouseMove(pt);
            return;
        }
        if (pObject->IsHot() && !Normalized(pObject->GetRect()).PtInRect(pt))
        {
            pObject->SetHot(FALSE);
            pObject->OnMouseLeave();
        }
    }
    if (CQVTPBaseVisualObject* pObject = GetObjectFromPoint(ToPoint(pt)))
    {
        pObject->OnMouseMove(pt);
        pObject->SetHot(TRUE);
    }
    if (IsDragging())
        OnEditMouseMove(pt);
}

void CQVTPVisualContainer::OnMouseUp(int nButton, const CQVTPPoint& pt)
{
    m_bSelectedFirst = FALSE;
    m_ScrollBarVert.OnMouseUp();
    m_ScrollBarHorz.OnMouseUp();
    BOOL bCaptured = FALSE;
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
    {
        // The release belongs to the object that captured the mouse, even if the pointer is now
        // over another one. In that case the edit-mode drag does not see it either.
        if (m_arObjects[i]->IsCaptured())
        {
            m_arObjects[i]->OnMouseUp(nButton, pt);
            bCaptured = TRUE;
            break;
        }
    }
    if (bCaptured)
        return;
    if (CQVTPBaseVisualObject* pObject = GetObjectFromPoint(ToPoint(pt)))
        pObject->OnMouseUp(nButton, pt);
    if (IsDragging())
        OnEditMouseUp(pt);
}

void CQVTPVisualContainer::OnMouseLeave()
{
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
    {
        if (m_arObjects[i]->IsHot())
        {
            m_arObjects[i]->SetHot(FALSE);
            m_arObjects[i]->OnMouseLeave();
        }
    }
}

BOOL CQVTPVisualContainer::OnSetMouseCursor(const CQVTPPoint& pt)
{
    if (m_nCreateMode != 0)
    {
        ::SetCursor(::LoadCursor(NULL, IDC_CROSS));
        return TRUE;
    }
    CQVTPBaseVisualObject* pObject = GetObjectFromPoint(ToPoint(pt));
    return pObject != NULL && pObject->OnSetMouseCursor(pt);
}

BOOL CQVTPVisualContainer::OnMouseWheel(const CQVTPPoint& pt, short zDelta)
{
    if (m_bScrollBarsEnabled)
    {
        // 120 is one notch of the wheel, so a delta of -240 scrolls two lines forward. A delta
        // below one notch gives no line, yet the message still counts as handled as long as a bar
        // is shown.
        const int nLines = std::abs((int)zDelta) / 120;
        // The vertical bar has priority, and the horizontal one is used only when it stands alone.
        // The objects get the wheel only when no bar is visible.
        CQVTPVisualScrollBar* pBar = !m_ScrollBarVert.GetRect().IsRectEmpty()   ? &m_ScrollBarVert
                                     : !m_ScrollBarHorz.GetRect().IsRectEmpty() ? &m_ScrollBarHorz
                                                                                : NULL;
        if (pBar != NULL)
        {
            for (int i = 0; i < nLines; i++)
                pBar->ScrollLine(zDelta < 0);
            return TRUE;
        }
    }
    CQVTPBaseVisualObject* pObject = GetObjectFromPoint(ToPoint(pt));
    return pObject != NULL && pObject->OnMouseWheel(pt, zDelta);
}

void CQVTPVisualContainer::OnCancelMode()
{
    m_bSelectedFirst = FALSE;
    m_ScrollBarVert.OnMouseUp();
    m_ScrollBarHorz.OnMouseUp();
    // The objects get OnCancelMode rather than OnMouseUp, so an interrupted press need not count
    // as a click.
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); i++)
        m_arObjects[i]->OnCancelMode();
}

BOOL CQVTPVisualContainer::OnGetToolTip(const CQVTPPoint& pt, CString& strToolTip, CString& strDescr)
{
    CQVTPBaseVisualObject* pObject = GetObjectFromPoint(ToPoint(pt));
    return pObject != NULL && pObject->OnGetToolTip(pt, strToolTip, strDescr);
}

BOOL CQVTPVisualContainer::OnKeyboardDown(UINT nChar, BOOL bShift, BOOL bCtrl)
{
    if (m_bIsEditMode)
    {
        // A negative result means that edit mode has no use for the key. 0 or more is the final
        // answer, and the focused object is not asked.
        const int nResult = OnEditKeyboardDown(nChar);
        if (nResult >= 0)
            return nResult;
    }
    // Only the focused object hears the key: offered to every object, it changed the first
    // one that took it, not the one the user had clicked.
    if (m_pFocused != NULL && m_pFocused->IsVisible() && m_pFocused->OnKeyboardDown(nChar, bShift, bCtrl))
        return TRUE;
    // Tab moves the focus only after the focused object has declined it; Shift reverses the
    // direction and Ctrl+Tab is left alone. When MoveFocus finds no other stop, FALSE lets the
    // caller use the key. After it succeeds, m_pFocused is an object of the list and cannot be
    // NULL.
    if (nChar != VK_TAB || bCtrl || !MoveFocus(!bShift))
        return FALSE;
    // An object with parts of its own (a tile board) starts its own tab walk at once.
    m_pFocused->OnKeyboardDown(nChar, bShift, bCtrl);
    return TRUE;
}

// NULL clears the focus. An object that is not in the list is refused, because RemoveAll clears
// m_pFocused only along with this list.
BOOL CQVTPVisualContainer::SetFocusedObject(CQVTPBaseVisualObject* pObject)
{
    if (pObject != NULL && IndexOf(pObject) < 0)
        return FALSE;
    if (pObject == m_pFocused)
        return TRUE;
    m_pFocused = pObject;
    // The event carries the same number that the accessibility methods accept, so a screen reader
    // can ask for the name of the newly focused object straight away.
    if (pObject != NULL && qvtpGlobalData.IsAccessibilityOn && HasOwnerWindow())
        qvtpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_pWndOwner->GetSafeHwnd(), OBJID_CLIENT,
                                      GetChildID(pObject));
    return TRUE;
}

BOOL CQVTPVisualContainer::IsTabStop(const CQVTPBaseVisualObject* pObject, BOOL bInteractiveOnly) const
{
    return pObject->IsVisible() && !pObject->GetRect().IsRectEmpty() &&
           (!bInteractiveOnly || pObject->IsInteractiveMode());
}

BOOL CQVTPVisualContainer::MoveFocus(BOOL bForward)
{
    // The interactive objects take part; a container without any (a tile board alone in
    // its window) lets Tab reach every visible object.
    BOOL bInteractiveOnly = FALSE;
    for (INT_PTR i = 0; i < m_arObjects.GetSize() && !bInteractiveOnly; i++)
        bInteractiveOnly = IsTabStop(m_arObjects[i], TRUE);
    const int nCount = GetCount();
    // Without a focused object the walk starts just outside the list: forward from -1, so the
    // first step tests index 0, and backward from nCount, so it tests the last one.
    const int nFrom = m_pFocused != NULL ? IndexOf(m_pFocused) : -1;
    for (int nStep = 1; nStep <= nCount; nStep++)
    {
        const int nStart = nFrom >= 0 ? nFrom : (bForward ? -1 : nCount);
        // Walks the list as a ring. With three objects, forward from 2 gives 3 % 3 = 0; backward
        // from 0 gives -1 % 3 = -1, and adding 3 makes it 2. The second remainder is needed
        // because % keeps the minus sign.
        const int i = ((nStart + (bForward ? nStep : -nStep)) % nCount + nCount) % nCount;
        // The last step comes back to the starting object. It is skipped, so a container with a
        // single tab stop answers FALSE once that object has the focus.
        if (i == nFrom || !IsTabStop(m_arObjects[i], bInteractiveOnly))
            continue;
        SetFocusedObject(m_arObjects[i]);
        return TRUE;
    }
    return FALSE;
}

BOOL CQVTPVisualContainer::OnKeyboardUp(UINT nChar, BOOL bShift, BOOL bCtrl)
{
    // Key releases reach the focused object only in edit mode, and not while a handle is being
    // dragged or when OPT_CONSUME_KEYS swallows them.
    if (!m_bIsEditMode)
        return FALSE;
    if (IsDragging() && m_nTrackingCode != 0)
        return FALSE;
    if ((m_nOptions & OPT_CONSUME_KEYS) != 0)
        return TRUE;
    return m_pFocused != NULL && m_pFocused->IsVisible() && m_pFocused->OnKeyboardUp(nChar, bShift, bCtrl);
}

BOOL CQVTPVisualContainer::OnGestureZoom(const CQVTPPoint& ptCenter, double dblZoomFactor)
{
    CQVTPBaseVisualObject* pObject = GetObjectFromPoint(ToPoint(ptCenter));
    return pObject != NULL && pObject->OnGestureZoom(ptCenter, dblZoomFactor);
}

BOOL CQVTPVisualContainer::OnGestureRotate(const CQVTPPoint& ptCenter, double dblAngle)
{
    CQVTPBaseVisualObject* pObject = GetObjectFromPoint(ToPoint(ptCenter));
    return pObject != NULL && pObject->OnGestureRotate(ptCenter, dblAngle);
}

BOOL CQVTPVisualContainer::OnGestureTwoFingerTap(const CQVTPPoint& ptCenter)
{
    CQVTPBaseVisualObject* pObject = GetObjectFromPoint(ToPoint(ptCenter));
    return pObject != NULL && pObject->OnGestureTwoFingerTap(ptCenter);
}

BOOL CQVTPVisualContainer::OnGesturePressAndTap(const CQVTPPoint& ptPress, long lDelta)
{
    CQVTPBaseVisualObject* pObject = GetObjectFromPoint(ToPoint(ptPress));
    return pObject != NULL && pObject->OnGesturePressAndTap(ptPress, lDelta);
}

// The object under the starting point is asked first. Otherwise the pan scrolls along a single
// axis, the vertical one if it has a bar; what exceeds the range is reported in sizeOverPan.
BOOL CQVTPVisualContainer::OnGesturePan(const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo, CQVTPSize& sizeOverPan)
{
    CQVTPBaseVisualObject* pObject = GetObjectFromPoint(ToPoint(ptFrom));
    if (pObject != NULL && pObject->OnGesturePan(ptFrom, ptTo, sizeOverPan))
        return TRUE;
    const BOOL bVert = !m_ScrollBarVert.GetRect().IsRectEmpty();
    if (!bVert && m_ScrollBarHorz.GetRect().IsRectEmpty())
        return FALSE;
    CQVTPVisualScrollBar& bar = bVert ? m_ScrollBarVert : m_ScrollBarHorz;
    const double delta = bVert ? ptTo.y - ptFrom.y : ptTo.x - ptFrom.x;
    const double posOld = bar.GetPos();
    // The content follows the finger, so the position moves the other way: a finger going from y =
    // 100 to 130 takes position 50 to 20.
    double posNew = posOld - delta;
    const double limit = bar.GetTotal() - bar.GetTrackLength();
    // Position 10 with a pan of 30 would be -20, so 20 is reported as over-pan and the position
    // stops at 0. At the far end, a total of 500 and a track of 200 give a limit of 300; a wanted
    // 320 reports -20.
    if (posNew < 0.0)
    {
        (bVert ? sizeOverPan.cy : sizeOverPan.cx) = -posNew;
        posNew = 0.0;
    }
    else if (posNew > limit)
    {
        (bVert ? sizeOverPan.cy : sizeOverPan.cx) = limit - posNew;
        posNew = limit;
    }
    if (posNew != posOld)
    {
        bar.SetPos(posNew);
        bar.RecalcThumb();
        // Passes the distance after limiting, -10 instead of -30 for a pan that hits the start
        // from 10, because OnScroll adds whatever it is given to the offset.
        OnScroll(&bar, posNew - posOld);
    }
    return TRUE;
}

// ---- descriptions ----------------------------------------------------------------------------

// ---- descriptions ----------------------------------------------------------------------------

BOOL CQVTPVisualContainer::LoadFromXML(LPCTSTR lpszResourceName)
{
    CQVTPVisualInfo info;
    CQVTPVisualInfoLoader loader(info);
    // The description is read completely before the container is touched, so a failed read leaves
    // the objects as they were.
    if (!loader.ReadFromResource(lpszResourceName))
        return FALSE;
    return ConstructFrom(info);
}

BOOL CQVTPVisualContainer::LoadFromFile(LPCTSTR lpszPath)
{
    CQVTPVisualInfo info;
    CQVTPVisualInfoLoader loader(info);
    // A file that opens but cannot be read raises; the callers expect an answer.
    BOOL bRead = FALSE;
    try
    {
        bRead = loader.ReadFromFile(lpszPath);
    }
    catch (CException* e)
    {
        // MFC exceptions are caught by pointer and must be released with Delete.
        e->Delete();
        return FALSE;
    }
    return bRead && ConstructFrom(info);
}

BOOL CQVTPVisualContainer::LoadFromBuffer(LPCTSTR lpszXML)
{
    CQVTPVisualInfo info;
    CQVTPVisualInfoLoader loader(info);
    if (!loader.ReadFromBuffer(lpszXML))
        return FALSE;
    return ConstructFrom(info);
}

// Common end of the load methods. It answers TRUE in every case, so their result says whether the
// description could be read.
BOOL CQVTPVisualContainer::ConstructFrom(const CQVTPVisualInfo& info)
{
    CQVTPVisualConstructor constructor(info);
    constructor.Construct(this);
    m_ImageCache.Destroy();
    SetDirty(TRUE);
    InvalidateCache();
    Redraw();
    return TRUE;
}

BOOL CQVTPVisualContainer::SaveToXML(const CString& strPath)
{
    CQVTPVisualInfo info;
    CQVTPVisualCollector collector(info, CQVTPVisualCollector::OPT_ALL);
    collector.Collect(this);
    CQVTPVisualInfoWriter writer(info);
    return writer.Write(strPath);
}

// ---- export ----------------------------------------------------------------------------------

HBITMAP CQVTPVisualContainer::ExportToBitmap(CQVTPGraphicsManager* pGM, BOOL bFullImage)
{
    // Draws the container as if it lay at (0, 0) into a new 32-bit bitmap by changing its state,
    // calling OnDraw and undoing the changes in a fixed order. The caller owns the returned
    // bitmap; NULL means no manager or no bitmap.
    if (pGM == NULL)
        return NULL;
    int cx = (int)m_rect.Width(), cy = (int)m_rect.Height();
    if (bFullImage)
    {
        // The full image is the content plus a margin of 10, but never smaller than the view: a
        // view of 200 with content of 500 gives 510. An axis without a scroll bar has a content
        // size of 0 and keeps the view's size.
        cx = std::max(cx, (int)(m_dblContentWidth + 10.0));
        cy = std::max(cy, (int)(m_dblContentHeight + 10.0));
    }
    HBITMAP hbmp = CQVTPDrawManager::CreateDib32(CSize(cx, cy), NULL);
    if (hbmp == NULL)
        return NULL;

    // Saved before the first change, because the SetRect calls below re-measure the scroll bars
    // and may limit the offset.
    const CQVTPRect rectSaved = m_rect;
    const CQVTPPoint ptOffsetSaved = m_ptScrollOffset;
    const double posVert = m_ScrollBarVert.GetPos(), posHorz = m_ScrollBarHorz.GetPos();
    const BOOL bDecorationsSaved = m_bDrawDecorations, bCacheSaved = m_bImageCacheEnabled;
    // The window keeps its picture: the redraws of the changes below are held back.
    CWnd* pOwnerSaved = m_pWndOwner;
    // Passing FALSE for bRedraw would not be enough: SetRect also reaches AdjustScrollBars, which
    // redraws on its own when the bars are enabled. Without an owner, Redraw returns at once.
    m_pWndOwner = NULL;

    if (bFullImage)
    {
        m_bDrawDecorations = FALSE;
        m_ptScrollOffset = CQVTPPoint();
        SetScrollOffsetToObjects();
    }

    CDC dcMem;
    dcMem.CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
    const CRect rectBitmap(0, 0, cx, cy);
    pGM->AttachDCWithRect(&dcMem, rectBitmap);
    const BOOL bBegun = pGM->BeginDraw();

    // The objects move along to the new origin. The second SetRect below shifts them back by the
    // same distance.
    SetRect(bFullImage ? CQVTPRect(0, 0, cx, cy) : CQVTPRect(0, 0, rectSaved.Width(), rectSaved.Height()), TRUE,
            FALSE);
    SetDirty(TRUE);
    // With caching on, OnDraw could first build a cached picture for the export's geometry; this
    // way it draws straight into the bitmap.
    m_bImageCacheEnabled = FALSE;
    if (bBegun)
    {
        // Without a fill brush the container paints no background, so the bitmap gets a white one.
        if (m_brFill.IsEmpty())
            pGM->FillRectangle(m_rect, CQVTPBrush(CQVTPColor(1.0, 1.0, 1.0, 1.0)));
        m_bExporting = TRUE;
        OnDraw(pGM, m_rect);
        m_bExporting = FALSE;
        pGM->EndDraw();
    }

    ::SelectObject(dcMem.GetSafeHdc(), hOld);
    const RECT rcAll = rectBitmap;
    // GDI drawing does not maintain the alpha byte of a 32-bit bitmap. Setting it to 255 keeps
    // programs that honor alpha from showing the picture as transparent.
    CQVTPDrawManager::SetAlphaInBits(&rcAll, hbmp, 255);
    // The manager must let go of dcMem, which is destroyed when this method returns.
    pGM->AttachDC(NULL, TRUE);

    SetRect(rectSaved, TRUE, FALSE);
    m_bImageCacheEnabled = bCacheSaved;
    m_bDrawDecorations = bDecorationsSaved;
    // Restored after SetRect, whose re-measuring could have limited the offset again.
    m_ptScrollOffset = ptOffsetSaved;
    m_ScrollBarVert.SetPos(posVert);
    m_ScrollBarHorz.SetPos(posHorz);
    SetScrollOffsetToObjects();
    // Reads the positions just set and puts them back within the re-measured totals, so it has to
    // follow the SetPos calls.
    AdjustScrollBars();
    // The owner returns only after the geometry is restored, so none of the steps above can paint
    // a half-restored container.
    m_pWndOwner = pOwnerSaved;
    SetDirty(TRUE);
    if (bFullImage)
        Redraw();
    return hbmp;
}

BOOL CQVTPVisualContainer::CopyToClipboard(CQVTPGraphicsManager* pGM, BOOL bFullImage)
{
    if (pGM == NULL)
        return FALSE;
    return CopyBitmapToClipboard(ExportToBitmap(pGM, bFullImage));
}

// Takes over hbmp: once it is not NULL, the bitmap is deleted here whether or not the copy
// succeeds, and the caller must not use it again.
BOOL CQVTPVisualContainer::CopyBitmapToClipboard(HBITMAP hbmp)
{
    if (hbmp == NULL)
        return FALSE;
    CQVTPToolBarImages strip;
    BITMAP bm = {};
    ::GetObject(hbmp, sizeof(bm), &bm);
    // With the image size equal to the whole bitmap the strip holds exactly one image, which is
    // why index 0 is copied below.
    strip.SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
    const BOOL bAppended = strip.AppendBitmap(hbmp, TRUE) >= 0;
    // The strip made its own copy; the exported bitmap is ours to delete.
    ::DeleteObject(hbmp);
    if (!bAppended)
        return FALSE;
    strip.UseWholeBitmap(FALSE);
    return strip.CopyOneToClipboard(0);
}

BOOL CQVTPVisualContainer::ExportToFile(LPCTSTR lpszPath, CQVTPGraphicsManager* pGM, BOOL bFullImage)
{
    if (pGM == NULL)
        return FALSE;
    return SaveBitmapToFile(ExportToBitmap(pGM, bFullImage), lpszPath);
}

// Takes over hbmp like CopyBitmapToClipboard. The extension selects the format without regard to
// case: .png and .PNG go to the PNG writer, anything else to the image strip.
BOOL CQVTPVisualContainer::SaveBitmapToFile(HBITMAP hbmp, LPCTSTR lpszPath)
{
    if (hbmp == NULL)
        return FALSE;
    CString strExt = ::PathFindExtension(lpszPath != NULL ? lpszPath : L"");
    strExt.MakeUpper();
    if (strExt == L".PNG")
    {
        CQVTPPngImage png; // owns the bitmap from here on
        png.Attach(hbmp);
        return png.SaveToFile(lpszPath);
    }
    CQVTPToolBarImages strip;
    BITMAP bm = {};
    ::GetObject(hbmp, sizeof(bm), &bm);
    strip.SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
    const BOOL bAppended = strip.AppendBitmap(hbmp, TRUE) >= 0;
    ::DeleteObject(hbmp);
    if (!bAppended)
        return FALSE;
    strip.UseWholeBitmap(FALSE);
    return strip.Save(lpszPath);
}

// ---- accessibility ---------------------------------------------------------------------------

namespace
{
// The container addresses an object by its number, but the object knows itself only as
// CHILDID_SELF. Questions passed on to a child therefore carry this value instead of the number
// received.
VARIANT SelfVariant()
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// An empty text is a valid answer and returns S_OK; only a failed allocation is an error. The
// caller frees the string.
HRESULT PutTextEvenEmpty(const CString& str, BSTR* psz)
{
    *psz = QVTPAcc::AllocText(str);
    return *psz != NULL ? S_OK : E_OUTOFMEMORY;
}
} // namespace

HRESULT CQVTPVisualContainer::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_INVALIDARG;
    *ppdispParent = NULL;
    if (m_pWndOwner == NULL)
        return S_FALSE;
    CWnd* pParent = m_pWndOwner->GetSafeHwnd() != NULL ? m_pWndOwner->GetParent() : NULL;
    if (pParent == NULL || pParent->GetSafeHwnd() == NULL)
        return S_FALSE;
    // The parent is the client area of the window above the owner. The interface comes with a
    // reference that the caller has to release.
    return ::AccessibleObjectFromWindow(pParent->GetSafeHwnd(), (DWORD)OBJID_CLIENT, __uuidof(IAccessible),
                                        (void**)ppdispParent);
}

// Counts hidden objects too, since child numbers follow list positions. Leaving them out would put
// the last children beyond the reported count.
HRESULT CQVTPVisualContainer::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = GetCount();
    return S_OK;
}

HRESULT CQVTPVisualContainer::get_accChild(VARIANT, IDispatch** ppdispChild)
{
    if (ppdispChild != NULL)
        *ppdispChild = NULL;
    // S_FALSE with a NULL interface tells the client that the child is a simple element, so it
    // goes on asking the container with the child's number.
    return S_FALSE;
}

HRESULT CQVTPVisualContainer::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF)
    {
        CString str;
        // A window without a title gets a fixed name. Without a window the name is empty, but the
        // call still succeeds.
        if (HasOwnerWindow())
        {
            m_pWndOwner->GetWindowText(str);
            if (str.IsEmpty())
                str = L"Visual Container";
        }
        return PutTextEvenEmpty(str, pszName);
    }
    CQVTPBaseVisualObject* pObject = GetChild(varChild.lVal);
    return pObject != NULL ? pObject->get_accName(SelfVariant(), pszName) : S_FALSE;
}

HRESULT CQVTPVisualContainer::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!QVTPAcc::IsI4(varChild) || IsSelf(varChild))
        return S_FALSE;
    CQVTPBaseVisualObject* pObject = GetChild(varChild.lVal);
    return pObject != NULL ? pObject->get_accValue(SelfVariant(), pszValue) : S_FALSE;
}

HRESULT CQVTPVisualContainer::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal == CHILDID_SELF)
        return PutTextEvenEmpty(L"WinUITiles Table", pszDescription);
    CQVTPBaseVisualObject* pObject = GetChild(varChild.lVal);
    return pObject != NULL ? pObject->get_accDescription(SelfVariant(), pszDescription) : S_FALSE;
}

HRESULT CQVTPVisualContainer::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_INVALIDARG;
    if (IsSelf(varChild))
    {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_GROUPING;
        return S_OK;
    }
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    CQVTPBaseVisualObject* pObject = GetChild(varChild.lVal);
    return pObject != NULL ? pObject->get_accRole(SelfVariant(), pvarRole) : S_FALSE;
}

HRESULT CQVTPVisualContainer::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF)
    {
        pvarState->vt = VT_I4;
        pvarState->lVal = 0;
        return S_OK;
    }
    CQVTPBaseVisualObject* pObject = GetChild(varChild.lVal);
    return pObject != NULL ? pObject->get_accState(SelfVariant(), pvarState) : S_FALSE;
}

HRESULT CQVTPVisualContainer::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (!QVTPAcc::IsI4(varChild) || IsSelf(varChild))
        return S_FALSE;
    CQVTPBaseVisualObject* pObject = GetChild(varChild.lVal);
    return pObject != NULL ? pObject->get_accDefaultAction(SelfVariant(), pszDefaultAction) : S_FALSE;
}

HRESULT CQVTPVisualContainer::accSelect(long flagsSelect, VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    // The flags are compared as a whole, so a combination such as SELFLAG_TAKEFOCUS with
    // SELFLAG_TAKESELECTION gives S_FALSE. Either flag alone leads to the same Select call.
    if (flagsSelect == 0 || varChild.lVal == CHILDID_SELF ||
        (flagsSelect != SELFLAG_TAKEFOCUS && flagsSelect != SELFLAG_TAKESELECTION))
        return S_FALSE;
    CQVTPBaseVisualObject* pObject = GetChild(varChild.lVal);
    if (pObject == NULL)
        return S_FALSE;
    Select(pObject, FALSE);
    return S_OK;
}

HRESULT CQVTPVisualContainer::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                          VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    // The container reports its owner's whole window in screen coordinates, not m_rect.
    if (varChild.lVal == CHILDID_SELF)
    {
        CRect rect;
        m_pWndOwner->GetWindowRect(&rect);
        return QVTPAcc::PutLocation(rect, pxLeft, pyTop, pcxWidth, pcyHeight);
    }
    CQVTPBaseVisualObject* pObject = GetChild(varChild.lVal);
    return pObject != NULL ? pObject->accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, SelfVariant()) : S_FALSE;
}

HRESULT CQVTPVisualContainer::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    m_pWndOwner->ScreenToClient(&pt);
    pvarChild->vt = VT_I4;
    // A miss needs no special case: GetChildID gives 0 for NULL, which is CHILDID_SELF, so the
    // container itself is reported. The object at index 2 is reported as 3.
    pvarChild->lVal = GetChildID(GetObjectFromPoint(pt));
    return S_OK;
}

HRESULT CQVTPVisualContainer::accDoDefaultAction(VARIANT varChild)
{
    return varChild.vt != VT_I4 ? E_INVALIDARG : S_FALSE;
}
