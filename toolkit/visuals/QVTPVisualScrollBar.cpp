// The windowless scroll bar of visual containers and tile boards: layout, thumb, drawing
// and the owner's mouse events.
#include "QVTPVisualScrollBar.h"
#include "QVTPBaseVisualObject.h"
#include "QVTPVisualContainer.h"
#include "QVTPVisualsSupport.h"

#include <algorithm>

// Lays out a scroll bar, draws it and turns mouse input into scroll positions for its owner. The
// state is a content length, a position in the same units, and the rectangles that SetRect derives
// from the bar's area. Button presses, track clicks and drags all end in MoveTo, which limits the
// position, moves the thumb and reports the change to the owner. The track's length serves both as
// its length on screen and as the amount of content visible at once. A content length must be set
// before mouse input has an effect, and an empty area clears it again.
IMPLEMENT_DYNAMIC(CQVTPVisualScrollBar, CObject)

CQVTPVisualScrollBarColorTheme::CQVTPVisualScrollBarColorTheme(const CQVTPColor& clrBase)
{
    // An empty base colour selects fixed greys; otherwise all three brushes are shades of the
    // base.
    if (clrBase.IsEmpty())
    {
        m_brFace = CQVTPBrush(Rgb(245, 245, 245));
        m_brBorder = CQVTPBrush(Rgb(128, 128, 128));
        m_brButton = CQVTPBrush(Rgb(211, 211, 211));
        return;
    }
    CQVTPColor clrFace = clrBase, clrBorder = clrBase, clrButton = clrBase;
    clrBorder.MakeDarker(0.2);
    // A very light base leaves little room to lighten, so the face keeps it and the button is set
    // off by a slight darkening. Other bases lighten the face more than the button, which keeps
    // the two apart.
    if (clrBase.IsVeryLight())
        clrButton.MakeDarker(0.02);
    else
    {
        clrFace.MakeLighter(0.4);
        clrButton.MakeLighter(0.2);
    }
    m_brFace = CQVTPBrush(clrFace);
    m_brBorder = CQVTPBrush(clrBorder);
    m_brButton = CQVTPBrush(clrButton);
}

void CQVTPVisualScrollBarColorTheme::CopyFrom(const CQVTPVisualScrollBarColorTheme& src)
{
    m_brFace = src.m_brFace;
    m_brBorder = src.m_brBorder;
    m_brButton = src.m_brButton;
}

CQVTPVisualScrollBar::CQVTPVisualScrollBar()
    : m_bIsHorizontal(TRUE), m_pOwnerObject(NULL), m_pOwnerContainer(NULL), m_bIsTracking(FALSE),
      m_dblTotal(0.0), m_dblPos(0.0), m_dblStep(0.0)
{
    Reset();
}

void CQVTPVisualScrollBar::Reset()
{
    // Clears the drag, the content length, the position and the layout. Orientation, owner and
    // line step survive.
    m_bIsTracking = FALSE;
    m_dblTotal = m_dblPos = 0.0;
    m_rect = m_rectTrack = m_rectThumb = m_rectButton1 = m_rectButton2 = CQVTPRect();
}

double CQVTPVisualScrollBar::GetTrackLength() const
{
    return m_bIsHorizontal ? m_rectTrack.right - m_rectTrack.left : m_rectTrack.bottom - m_rectTrack.top;
}

void CQVTPVisualScrollBar::SetRect(const CQVTPRect& rect)
{
    if (rect.IsRectEmpty())
    {
        Reset();
        return;
    }
    // Moving each edge in by half a pixel centres a one-pixel outline on whole pixels: 0 to 200
    // becomes 0.5 to 199.5.
    const double l = rect.left + 0.5, t = rect.top + 0.5, r = rect.right - 0.5, b = rect.bottom - 0.5;
    m_rect = m_rectTrack = m_rectThumb = m_rectButton1 = m_rectButton2 = CQVTPRect(l, t, r, b);
    if (m_bIsHorizontal)
    {
        // The buttons are square, as long as the bar is thick. An area of 200 by 17 gives a size
        // of 16, buttons at 0.5 to 16.5 and 183.5 to 199.5, and a track of 167 between them.
        const double size = b - t;
        m_rectButton1.right = l + size;
        m_rectButton2.left = r - size;
        m_rectTrack.left = l + size;
        m_rectTrack.right = r - size;
    }
    else
    {
        const double size = r - l;
        m_rectButton1.bottom = t + size;
        m_rectButton2.top = b - size;
        m_rectTrack.top = t + size;
        m_rectTrack.bottom = b - size;
    }
    RecalcThumb();
}

void CQVTPVisualScrollBar::RecalcThumb()
{
    if (m_rect.IsRectEmpty())
    {
        Reset();
        return;
    }
    m_rectThumb = m_rectTrack;
    const double length = GetTrackLength();
    // Track pixels per content unit, which is also the visible share of the content. With a track
    // of 100, a total of 400 and a position of 200, the ratio is 0.25: the thumb is 25 long and
    // starts 50 into the track. The minimum of 2 keeps it visible for very long content.
    const double ratio = m_dblTotal != 0.0 ? length / m_dblTotal : 0.0;
    const double thumb = std::max(ratio * length, 2.0);
    if (m_bIsHorizontal)
    {
        m_rectThumb.left = m_rectTrack.left + m_dblPos * ratio;
        m_rectThumb.right = m_rectThumb.left + thumb;
    }
    else
    {
        m_rectThumb.top = m_rectTrack.top + m_dblPos * ratio;
        m_rectThumb.bottom = m_rectThumb.top + thumb;
    }
}

double CQVTPVisualScrollBar::Clamp(double dblPos) const
{
    if (dblPos < 0.0)
        dblPos = 0.0;
    // The last position is the one that still fills the track: a total of 400 with a track of 100
    // stops at 300.
    const double limit = m_dblTotal - GetTrackLength();
    if (limit <= dblPos)
        dblPos = limit;
    return dblPos;
}

void CQVTPVisualScrollBar::NotifyScroll(double dblDelta)
{
    // An owning object takes precedence; the container is told only when there is no object.
    if (m_pOwnerObject != NULL)
        m_pOwnerObject->OnScroll(this, dblDelta);
    else if (m_pOwnerContainer != NULL)
        m_pOwnerContainer->OnScroll(this, dblDelta);
}

void CQVTPVisualScrollBar::NotifyAutoRepeat(const CQVTPRect& rect, int nID)
{
    if (m_pOwnerObject != NULL)
        m_pOwnerObject->SetAutoRepeatArea(rect, nID);
    else if (m_pOwnerContainer != NULL)
        m_pOwnerContainer->SetAutoRepeatArea(rect, nID);
}

void CQVTPVisualScrollBar::MoveTo(double dblPos)
{
    const double dblOld = m_dblPos;
    m_dblPos = Clamp(dblPos);
    RecalcThumb();
    // Reports the distance really moved, not the one asked for: going from 290 to 320 with a limit
    // of 300 reports 10. Position and thumb are already up to date when the owner is called.
    NotifyScroll(m_dblPos - dblOld);
}

BOOL CQVTPVisualScrollBar::OnMouseDown(const CQVTPPoint& pt)
{
    if (m_dblTotal <= 0.0 || m_rect.IsRectEmpty())
        return FALSE;
    // The thumb is tested before the track because it lies inside it.
    if (m_rectThumb.PtInRect(pt))
    {
        m_bIsTracking = TRUE;
        m_ptTracking = pt;
        return TRUE;
    }
    if (m_rectButton1.PtInRect(pt))
    {
        ScrollLine(FALSE);
        // The press has already scrolled one step; the owner now gets the button's area and an ID
        // that tells the two buttons apart, for repeating.
        NotifyAutoRepeat(m_rectButton1, AUTOREPEAT_FIRST);
        return TRUE;
    }
    if (m_rectButton2.PtInRect(pt))
    {
        ScrollLine(TRUE);
        NotifyAutoRepeat(m_rectButton2, AUTOREPEAT_SECOND);
        return TRUE;
    }
    if (!m_rectTrack.PtInRect(pt))
        return FALSE;
    // The thumb itself is ruled out by now, so a point at or beyond its start lies behind its end.
    // The move is one track length, a full view of content.
    const BOOL bAfter = m_bIsHorizontal ? pt.x >= m_rectThumb.left : pt.y >= m_rectThumb.top;
    const double length = GetTrackLength();
    MoveTo(bAfter ? m_dblPos + length : m_dblPos - length);
    return TRUE;
}

BOOL CQVTPVisualScrollBar::OnMouseMove(const CQVTPPoint& pt)
{
    if (!m_bIsTracking || m_dblTotal <= 0.0)
        return FALSE;
    const double delta = m_bIsHorizontal ? pt.x - m_ptTracking.x : pt.y - m_ptTracking.y;
    const double length = GetTrackLength();
    // The reference point follows the mouse, so each event adds only the movement since the last
    // one.
    m_ptTracking = pt;
    // Converts pixels to content units: with a track of 100 and a total of 400, dragging 5 pixels
    // moves 20 units.
    MoveTo(length != 0.0 ? m_dblPos + delta / (length / m_dblTotal) : m_dblPos);
    return TRUE;
}

void CQVTPVisualScrollBar::ScrollLine(BOOL bForward)
{
    if (m_dblTotal <= 0.0)
        return;
    double step = m_dblStep;
    // Used when no step is set. Buttons are square, so their width suits both orientations: 16 *
    // 100 / 400 gives a step of 4.
    if (step == 0.0)
        step = (m_rectButton1.right - m_rectButton1.left) * GetTrackLength() / m_dblTotal;
    MoveTo(bForward ? m_dblPos + step : m_dblPos - step);
}

void CQVTPVisualScrollBar::DrawButton(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, BOOL bFirst)
{
    pGM->FillRectangle(rect, m_ColorTheme.m_brButton);
    pGM->DrawRectangle(rect, m_ColorTheme.m_brBorder, 1.0);

    const double l = rect.left, r = rect.right, t = rect.top, b = rect.bottom;
    CQVTPPointsArray points;
    if (m_bIsHorizontal)
    {
        const double yMid = (t + 3.0 + b - 3.0) / 2.0;
        // The first button's arrow points to the low end and the second's to the high end, by
        // swapping the tip and base sides.
        const double xTip = bFirst ? l + 5.0 : r - 5.0, xBase = bFirst ? r - 5.0 : l + 5.0;
        points.Add(CQVTPPoint(xTip, yMid));
        points.Add(CQVTPPoint(xBase, t + 3.0));
        points.Add(CQVTPPoint(xBase, b - 3.0));
    }
    else
    {
        const double xMid = (l + 3.0 + r - 3.0) / 2.0;
        const double yTip = bFirst ? t + 5.0 : b - 5.0, yBase = bFirst ? b - 5.0 : t + 5.0;
        points.Add(CQVTPPoint(xMid, yTip));
        points.Add(CQVTPPoint(l + 3.0, yBase));
        points.Add(CQVTPPoint(r - 3.0, yBase));
    }
    CQVTPPolygonGeometry arrow(points, TRUE);
    pGM->FillGeometry(arrow, m_ColorTheme.m_brBorder);
}

void CQVTPVisualScrollBar::OnDraw(CQVTPGraphicsManager* pGM)
{
    if (pGM == NULL || m_rect.IsRectEmpty())
        return;
    // GDI leaves a rectangle's last column and row out: the bar's half-pixel right and
    // bottom edges came one pixel short, and what lay under the bar showed there.
    CQVTPRect rect = m_rect;
    if (pGM->GetType() == CQVTPGraphicsManager::KIND_GDI)
    {
        rect.right += 1.0;
        rect.bottom += 1.0;
    }
    pGM->FillRectangle(rect, m_ColorTheme.m_brFace);
    pGM->DrawRectangle(rect, m_ColorTheme.m_brBorder, 1.0);
    pGM->FillRectangle(m_rectThumb, m_ColorTheme.m_brButton);
    pGM->DrawRectangle(m_rectThumb, m_ColorTheme.m_brBorder, 1.0);
    // Drawn last, so the buttons cover a thumb that its minimum length pushes past the end of the
    // track.
    DrawButton(pGM, m_rectButton1, TRUE);
    DrawButton(pGM, m_rectButton2, FALSE);
}
