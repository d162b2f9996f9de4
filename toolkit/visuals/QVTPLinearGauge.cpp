// The linear gauge: value-to-point mapping along the axis and back, range bands, ticks and
// labels, pointer shapes, and the cached static part.
#include "QVTPLinearGauge.h"
#include "QVTPCircularGauge.h"
#include "QVTPGlobalData.h"
#include "QVTPVisualsSupport.h"

#include <cmath>

// Draws a straight gauge, horizontal or vertical, and converts values to points and back. Scales,
// ranges and pointers all reach the surface through ValueToPoint, which works from the current
// m_rect and from the largest label size, so that size has to be measured before anything is
// placed. OnDraw splits the work in two: the static part (frame, ranges, ticks, labels) may be
// kept in an image, while the pointers are drawn afresh over it. SetDirty drops that image when
// the look changes, and SetValue holds it back because a new value moves only a pointer.
IMPLEMENT_DYNCREATE(CQVTPLinearGaugePointer, CQVTPGaugeDataObject)
IMPLEMENT_DYNCREATE(CQVTPLinearGaugeImpl, CQVTPGaugeImpl)

namespace
{
// Finds the smallest upright rectangle around the points by growing it from the first one. The
// array must hold at least one point, since pts[0] is read without a test; OnDrawPointer checks
// the sizes before it calls.
CQVTPRect BoundsOf(const CQVTPPointsArray& pts)
{
    CQVTPRect r(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
    for (INT_PTR i = 1; i < pts.GetSize(); i++)
    {
        r.left = std::min(r.left, pts[i].x);
        r.right = std::max(r.right, pts[i].x);
        r.top = std::min(r.top, pts[i].y);
        r.bottom = std::max(r.bottom, pts[i].y);
    }
    return r;
}
} // namespace

// ---- pointer and colours -----------------------------------------------------------------------

CQVTPLinearGaugePointer::CQVTPLinearGaugePointer(int nStyle, double dblSize, double dblWidth, int nPosition)
    : m_dblSize(dblSize), m_dblWidth(dblWidth), m_nStyle(nStyle), m_nPosition(nPosition)
{
    // A new pointer belongs to no scale. AddPointer fills in a real scale index on the copy it
    // makes, and GetPointerPoints gives no points for a pointer whose scale cannot be found.
    m_nScale = -1;
}

CQVTPLinearGaugePointer::CQVTPLinearGaugePointer(const CQVTPBrush& brFill, const CQVTPBrush& brOutline, int nStyle,
                                                 double dblSize, double dblWidth, int nPosition)
    : CQVTPLinearGaugePointer(nStyle, dblSize, dblWidth, nPosition)
{
    m_brFill = brFill;
    m_brOutline = brOutline;
}

void CQVTPLinearGaugePointer::CopyFrom(const CQVTPVisualDataObject& src)
{
    CQVTPGaugeDataObject::CopyFrom(src);
    // The const_cast is there because DYNAMIC_DOWNCAST takes a non-const object pointer; the
    // source is only read. When the source is of another class, the base part has already been
    // copied and the fields below keep their values.
    const CQVTPLinearGaugePointer* p =
        DYNAMIC_DOWNCAST(CQVTPLinearGaugePointer, const_cast<CQVTPVisualDataObject*>(&src));
    if (p == NULL)
        return;
    m_dblSize = p->m_dblSize;
    m_dblWidth = p->m_dblWidth;
    m_nStyle = p->m_nStyle;
    m_nPosition = p->m_nPosition;
}

void CQVTPLinearGaugeColors::CopyFrom(const CQVTPLinearGaugeColors& src)
{
    m_brPointerFill = src.m_brPointerFill;
    m_brPointerOutline = src.m_brPointerOutline;
    m_brScaleFill = src.m_brScaleFill;
    m_brScaleOutline = src.m_brScaleOutline;
    m_brText = src.m_brText;
    m_brFrame = src.m_brFrame;
    m_brFrameOutline = src.m_brFrameOutline;
    m_brFill = src.m_brFill;
    m_brTickMarkFill = src.m_brTickMarkFill;
    m_brTickMarkOutline = src.m_brTickMarkOutline;
}

// Builds a temporary dial colour set for the theme and takes over its brushes, so both gauges
// share one table of themes. An index outside 0 to THEME_COUNT - 1 changes nothing. The scale fill
// and outline are not touched here and keep what they had.
void CQVTPLinearGaugeColors::SetTheme(int nTheme)
{
    if (nTheme < 0 || nTheme >= CQVTPCircularGaugeColors::THEME_COUNT)
        return;
    // The dial's themes hold the same colours under the same roles.
    const CQVTPCircularGaugeColors c(nTheme);
    m_brPointerFill = c.m_brPointerFill;
    m_brPointerOutline = c.m_brPointerOutline;
    m_brText = c.m_brText;
    m_brFrame = c.m_brFrameFill;
    m_brFrameOutline = c.m_brFrameOutline;
    m_brFill = c.m_brFill;
    m_brTickMarkFill = c.m_brTickMarkFill;
    m_brTickMarkOutline = c.m_brTickMarkOutline;
}

// ---- construction ------------------------------------------------------------------------------

CQVTPLinearGaugeImpl::CQVTPLinearGaugeImpl(CQVTPVisualContainer* pContainer)
    : CQVTPGaugeImpl(pContainer), m_bCacheImage(TRUE), m_bIsVertical(FALSE), m_Colors(0), m_bInSetValue(FALSE),
      m_dblMaxRangeSize(0.0)
{
    m_nFrameSize = 2;
    LOGFONT lf;
    ::ZeroMemory(&lf, sizeof(lf));
    // The bold font may not exist yet, and GetLogFont returns 0 on failure, so the text format is
    // built only from a LOGFONT that was really filled in.
    if (qvtpGlobalData.FontBold.GetSafeHandle() != NULL && qvtpGlobalData.FontBold.GetLogFont(&lf) != 0)
        m_textFormat.CreateFromLogFont(lf);
    m_textFormat.m_nTextVertAlignment = 2;
    // The gauge starts with one scale, so pointers can be added to it without a call to AddScale
    // first.
    AddScale();
}

HRESULT CQVTPLinearGaugeImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CQVTPGaugeImpl::get_accRole(varChild, pvarRole);
    if (hr == S_OK)
        pvarRole->lVal = ROLE_SYSTEM_PANE;
    return hr;
}

int CQVTPLinearGaugeImpl::AddScale() { return AppendScale(new CQVTPGaugeScaleObject); }

// Adds a copy of the given pointer, so the caller's object stays the caller's. The copy starts at
// the scale's start value rather than the value it was copied with, and its timer ID is cleared so
// that it does not refer to an animation of the source. Returns the new index, or -1 when the
// scale does not exist, in which case nothing is created.
int CQVTPLinearGaugeImpl::AddPointer(const CQVTPLinearGaugePointer& pointer, int nScale, BOOL bRedraw)
{
    const CQVTPGaugeScaleObject* pScale = GetScale(nScale);
    if (pScale == NULL)
        return -1;
    CQVTPLinearGaugePointer* pNew = new CQVTPLinearGaugePointer;
    pNew->CopyFrom(pointer);
    pNew->m_nScale = nScale;
    pNew->m_dblValue = pScale->m_dblStart;
    pNew->m_nAnimTimerID = 0;
    const int nIndex = AddData(pNew);
    if (bRedraw)
        Redraw();
    return nIndex;
}

// Labels are part of the cached image and their size shifts the ends of the axis, so the image is
// dropped here. No redraw is asked for; that is left to the caller.
void CQVTPLinearGaugeImpl::SetTextFormat(const CQVTPTextFormat& tf)
{
    m_textFormat.Destroy();
    m_textFormat.CopyFrom(tf);
    SetDirty(TRUE, FALSE);
}

// Changes a pointer's value without throwing away the static image. While m_bInSetValue is set,
// SetDirty returns at once, and the dirty flag is put back afterwards in case the base class
// changed it directly. The base is told not to redraw, so the one redraw happens here, after the
// flag is down again. A gauge that was already dirty stays dirty.
BOOL CQVTPLinearGaugeImpl::SetValue(double dblVal, int nIndex, UINT uiAnimationTime, BOOL bRedraw)
{
    m_bInSetValue = TRUE;
    const BOOL bWasDirty = m_bIsDirty;
    const BOOL bResult = CQVTPGaugeImpl::SetValue(dblVal, nIndex, uiAnimationTime, FALSE);
    m_bIsDirty = bWasDirty;
    m_bInSetValue = FALSE;
    if (bRedraw)
        Redraw();
    return bResult;
}

// Setting the flag also destroys the cached image, so a dirty gauge cannot be drawn from an old
// picture. Clearing the flag leaves the image alone, which OnDraw relies on when it clears the
// flag while filling that image. Calls made during SetValue are ignored.
void CQVTPLinearGaugeImpl::SetDirty(BOOL bSet, BOOL bRedraw)
{
    if (m_bInSetValue)
        return;
    m_bIsDirty = bSet;
    if (bSet)
        m_ImageCache.Destroy();
    if (bSet && bRedraw)
        Redraw();
}

void CQVTPLinearGaugeImpl::CopyFrom(const CQVTPBaseVisualObject& srcObj)
{
    CQVTPGaugeImpl::CopyFrom(srcObj);
    const CQVTPLinearGaugeImpl* p =
        DYNAMIC_DOWNCAST(CQVTPLinearGaugeImpl, const_cast<CQVTPBaseVisualObject*>(&srcObj));
    if (p == NULL || p == this)
        return;
    m_bIsVertical = p->m_bIsVertical;
    m_Colors = p->m_Colors;
    m_textFormat = p->m_textFormat;
}

void CQVTPLinearGaugeImpl::OnScaleRatioChanged(const CQVTPSize&)
{
    m_textFormat.Scale(GetScaleRatioMid());
    SetDirty(TRUE, FALSE);
}

BOOL CQVTPLinearGaugeImpl::OnSetMouseCursor(const CQVTPPoint& pt)
{
    if (m_bIsInteractiveMode)
    {
        CQVTPRect r = m_rect;
        r.DeflateRect(m_nFrameSize, m_nFrameSize);
        if (r.PtInRect(pt))
        {
            ::SetCursor(qvtpGlobalData.LoadHandCursor());
            return TRUE;
        }
    }
    return CQVTPGaugeImpl::OnSetMouseCursor(pt);
}

CQVTPSize CQVTPLinearGaugeImpl::GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager*, CQVTPGaugeImpl*)
{
    if (m_bIsVertical)
        size = CQVTPSize(20.0 * m_sizeScaleRatio.cy, 100.0 * m_sizeScaleRatio.cx);
    else
        size = CQVTPSize(100.0 * m_sizeScaleRatio.cx, 20.0 * m_sizeScaleRatio.cy);
    return size;
}

// ---- mapping -----------------------------------------------------------------------------------

BOOL CQVTPLinearGaugeImpl::ValueToPoint(int nScale, double v, CQVTPPoint& pt) const
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL || p->m_dblStart == p->m_dblFinish || !std::isfinite(v))
        return FALSE;
    if (v < std::min(p->m_dblStart, p->m_dblFinish) || v > std::max(p->m_dblStart, p->m_dblFinish))
        return FALSE;
    const double frame = m_nFrameSize;
    // The fraction is measured from the start whichever way the scale runs: on a scale from 100
    // down to 0, the value 25 gives 75 / 100 = 0.75.
    const double t = std::fabs(v - p->m_dblStart) / std::fabs(p->m_dblFinish - p->m_dblStart);
    if (!m_bIsVertical)
    {
        const double x0 = m_rect.left + (frame + 1.0) * m_sizeScaleRatio.cx + m_sizeMaxLabel.cx / 2.0;
        const double x1 = m_rect.right - (frame + 1.0) * m_sizeScaleRatio.cx - m_sizeMaxLabel.cx / 2.0;
        pt = CQVTPPoint(x0 + t * (x1 - x0), m_rect.top + (frame + p->m_dblOffsetFromFrame) * m_sizeScaleRatio.cy);
    }
    else
    {
        // Vertical scales start at the bottom, and y grows downwards, so the fraction is
        // subtracted from y0.
        const double y0 = m_rect.bottom - ((frame + 1.0) * m_sizeScaleRatio.cy + m_sizeMaxLabel.cy / 2.0);
        const double y1 = m_rect.top + (frame + 1.0) * m_sizeScaleRatio.cy + m_sizeMaxLabel.cy / 2.0;
        pt = CQVTPPoint(m_rect.left + (frame + p->m_dblOffsetFromFrame) * m_sizeScaleRatio.cx, y0 - t * (y0 - y1));
    }
    return TRUE;
}

// Reverses ValueToPoint along the axis, using the same margins; they must change together or
// clicks and pointers will drift apart. With a rectangle from 0 to 200 and margins of 5.5, the
// length is 189 and x = 100 gives f = 0.5. Without bCheckInside the fraction is not limited, so a
// point beyond an end yields a value beyond the scale. dblValue is left untouched on failure.
BOOL CQVTPLinearGaugeImpl::GetValueFromPoint(const CQVTPPoint& pt, double& dblValue, int nScale, BOOL bCheckInside)
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return FALSE;
    CQVTPRect r = m_rect;
    // Pointers are drawn with this same scroll offset in OnDraw, so the hit test has to shift the
    // rectangle too.
    r.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
    const double frame = m_nFrameSize;
    double mx, my;
    if (!m_bIsVertical)
    {
        mx = (frame + 1.0) * m_sizeScaleRatio.cx + m_sizeMaxLabel.cx / 2.0;
        my = (frame + p->m_dblOffsetFromFrame) * m_sizeScaleRatio.cy;
    }
    else
    {
        mx = (frame + p->m_dblOffsetFromFrame) * m_sizeScaleRatio.cx;
        my = (frame + 1.0) * m_sizeScaleRatio.cy + m_sizeMaxLabel.cy / 2.0;
    }
    CQVTPRect inner = r;
    inner.DeflateRect(mx, my);
    if (bCheckInside && !inner.PtInRect(pt))
        return FALSE;
    double f;
    if (!m_bIsVertical)
    {
        const double len = r.Width() - 2.0 * ((frame + 1.0) * m_sizeScaleRatio.cx + m_sizeMaxLabel.cx / 2.0);
        if (len <= 0.0)
            return FALSE;
        f = (pt.x - (r.left + mx)) / len;
    }
    else
    {
        const double len = r.Height() - 2.0 * my;
        if (len <= 0.0)
            return FALSE;
        f = ((r.bottom - my) - pt.y) / len;
    }
    dblValue = p->m_dblStart + (p->m_dblFinish - p->m_dblStart) * f;
    return TRUE;
}

// Turns a stretch of values into a band. Equal widths give a rectangle in rect and leave poly
// empty; different widths give a four-point polygon and leave rect empty, so callers can tell
// which one to draw. If either end is off the scale, both stay empty and the result is FALSE.
BOOL CQVTPLinearGaugeImpl::CreateRangeShape(CQVTPRect& rect, CQVTPPointsArray& poly, double a, double b, double w1,
                                            double w2, double o, int nScale) const
{
    rect.SetRectEmpty();
    poly.RemoveAll();
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    CQVTPPoint P1, P2;
    if (p == NULL || !ValueToPoint(nScale, a, P1) || !ValueToPoint(nScale, b, P2))
        return FALSE;
    const double ratio = GetScaleRatioMid();
    // A start width of zero means as deep as the major ticks plus the scale's offset, and a finish
    // width of zero means the same as the start. With ticks of 10 and an offset of 5, two zero
    // widths become 15 and 15, giving a rectangle. This must come before scaling, because the
    // defaults are in unscaled units.
    if (w1 == 0.0)
        w1 = p->m_dblMajorTickMarkSize + p->m_dblOffsetFromFrame;
    if (w2 == 0.0)
        w2 = w1;
    w1 *= ratio;
    w2 *= ratio;
    o *= ratio;
    if (w1 == w2)
    {
        if (!m_bIsVertical)
            rect = CQVTPRect(P1.x, P1.y + o, P2.x, P1.y + o + w1);
        else
            rect = CQVTPRect(P1.x + o, P1.y, P1.x + o + w1, P2.y);
        return TRUE;
    }
    if (!m_bIsVertical)
    {
        poly.Add(CQVTPPoint(P1.x, P1.y + o));
        poly.Add(CQVTPPoint(P2.x, P2.y + o));
        poly.Add(CQVTPPoint(P2.x, P2.y + o + w2));
        poly.Add(CQVTPPoint(P1.x, P1.y + o + w1));
    }
    else
    {
        poly.Add(CQVTPPoint(P1.x + o, P1.y));
        poly.Add(CQVTPPoint(P2.x + o, P2.y));
        poly.Add(CQVTPPoint(P2.x + o + w2, P2.y));
        poly.Add(CQVTPPoint(P1.x + o + w1, P1.y));
    }
    return TRUE;
}

// Gives the tick values and, in step with them, which ones are major. Measuring and drawing labels
// both go through here, so the label room is worked out from the same ticks that are later drawn.
// The last tick is flagged as the end of the scale only when the scale rises.
void CQVTPLinearGaugeImpl::WalkTicks(const CQVTPGaugeScaleObject& scale, CArray<double, double>& arValues,
                                     CArray<BOOL, BOOL>& arMajor) const
{
    CalcTickValues(scale, arValues, TickRoom(m_bIsVertical ? m_rect.Height() : m_rect.Width()));
    const INT_PTR n = arValues.GetSize();
    arMajor.SetSize(n);
    const BOOL bRising = scale.m_dblFinish > scale.m_dblStart;
    for (INT_PTR i = 0; i < n; i++)
        arMajor[i] = IsMajorTick((int)i, bRising && i == n - 1, scale.m_dblMajorTickMarkStep);
}

// Finds the largest width and height over the major tick labels of every scale; the two may come
// from different labels. The result never falls below 5 by 5, which also serves gauges without
// label text. ValueToPoint reserves half of this at each end of the axis.
CQVTPSize CQVTPLinearGaugeImpl::CalcMaxLabelSize(CQVTPGraphicsManager* pGM)
{
    CQVTPSize result(5.0, 5.0);
    for (int s = 0; s < GetScalesCount(); s++)
    {
        const CQVTPGaugeScaleObject* p = GetScale(s);
        CArray<double, double> values;
        CArray<BOOL, BOOL> major;
        WalkTicks(*p, values, major);
        for (INT_PTR i = 0; i < values.GetSize(); i++)
        {
            if (!major[i])
                continue;
            CString str;
            GetTickMarkLabel(str, p->m_strLabelFormat, values[i], s);
            if (str.IsEmpty())
                continue;
            CQVTPSize size;
            GetTickMarkTextLabelSize(size, pGM, str, m_textFormat);
            result.cx = std::max(result.cx, size.cx);
            result.cy = std::max(result.cy, size.cy);
        }
    }
    return result;
}

// ---- drawing -----------------------------------------------------------------------------------

void CQVTPLinearGaugeImpl::GetPointerPoints(CQVTPPointsArray& pts, int nIndex, BOOL bShadow)
{
    pts.RemoveAll();
    if (m_rect.IsRectEmpty())
        return;
    const CQVTPLinearGaugePointer* p = DYNAMIC_DOWNCAST(CQVTPLinearGaugePointer, GetData(nIndex));
    const CQVTPGaugeScaleObject* pScale = p != NULL ? GetScale(p->m_nScale) : NULL;
    if (pScale == NULL)
        return;
    const double ratio = GetScaleRatioMid();
    const double v = p->GetDrawnValue();
    // The full length covers the major tick or twice the minor one, whichever is greater: major 10
    // and minor 6 give 12. If both are zero, 8 is used instead so that the pointer can still be
    // seen. A positive m_dblSize is a fraction of this, capped at 1, with the result at least 2;
    // zero or less keeps the full length.
    const double full = std::max(pScale->m_dblMajorTickMarkSize, 2.0 * pScale->m_dblMinorTickMarkSize) * ratio;
    double len = full != 0.0 ? full : 8.0 * ratio;
    if (p->m_dblSize > 0.0)
    {
        len *= std::min(1.0, p->m_dblSize);
        if (len <= 2.0)
            len = 2.0;
    }
    CQVTPPoint P;
    if (!ValueToPoint(p->m_nScale, v, P))
        return;
    // A shortened pointer is moved across the axis within the full length. With full 12 and length
    // 6, position 1 shifts it by 3 to the middle, and other nonzero positions shift it by 6 to the
    // far side.
    if (len < full && p->m_nPosition != 0)
    {
        const double d = p->m_nPosition == 1 ? (full - len) / 2.0 : full - len;
        (m_bIsVertical ? P.x : P.y) += d;
    }
    if (bShadow)
    {
        P.x += 2.0 * m_sizeScaleRatio.cx;
        P.y += 2.0 * m_sizeScaleRatio.cy;
    }
    const double w = p->m_dblWidth != 0.0 ? p->m_dblWidth * ratio : len;
    const double h = w / 2.0, L = len, x = P.x, y = P.y;
    auto add = [&](double px, double py) { pts.Add(CQVTPPoint(px, py)); };
    // Points are listed in order around the shape, because OnDrawPointer joins neighbours with
    // lines and then closes the outline. Style 0 has its base at the axis position and its tip at
    // the far end; style 4 is the other way round.
    switch (p->m_nStyle)
    {
    case 0:
        if (!m_bIsVertical) { add(x + h, y); add(x - h, y); add(x, y + L); }
        else { add(x, y - h); add(x, y + h); add(x + L, y); }
        break;
    case 1:
    case 2:
        if (!m_bIsVertical) { add(x + h, y + L); add(x - h, y + L); add(x - h, y); add(x + h, y); }
        else { add(x, y + h); add(x, y - h); add(x + L, y - h); add(x + L, y + h); }
        break;
    case 3:
        if (!m_bIsVertical) { add(x, y + L); add(x - h, y + L / 2.0); add(x, y); add(x + h, y + L / 2.0); }
        else { add(x + L / 2.0, y + h); add(x, y); add(x + L / 2.0, y - h); add(x + L, y); }
        break;
    case 4:
        if (!m_bIsVertical) { add(x + h, y + L); add(x - h, y + L); add(x, y); }
        else { add(x + L, y - h); add(x + L, y + h); add(x, y); }
        break;
    default: break;
    }
}

void CQVTPLinearGaugeImpl::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& /*rectClip*/, DWORD dwFlags)
{
    if (pGM == NULL || m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || !m_bIsVisible)
        return;
    // The image is used only when the target is not itself drawing into an image.
    const BOOL bCache = m_bCacheImage && pGM->GetBoundImage() == NULL;
    const CQVTPRect rectSaved = m_rect;
    CQVTPGraphicsManager* pImageGM = NULL;
    if (bCache)
    {
        // No image yet means the static part must be built again. A clean image is simply copied
        // to the target and the static flag is cleared, leaving just the pointers if they were
        // asked for.
        if (m_ImageCache.IsNull())
            SetDirty(TRUE, FALSE);
        else if (!m_bIsDirty && (dwFlags & DRAW_STATIC) != 0)
        {
            pGM->DrawImage(m_ImageCache, m_rect.TopLeft(), CQVTPSize(), 1.0, 1);
            dwFlags &= ~DRAW_STATIC;
            if (dwFlags == 0)
                return;
        }
        if ((dwFlags & DRAW_STATIC) != 0)
        {
            pImageGM = pGM->CreateManagerForImage(m_rect, &m_ImageCache);
            // The image has its own origin, so m_rect is moved to 0, 0 for the static pass; the
            // mapping and drawing methods read m_rect and follow along. If no image manager could
            // be made, m_rect stays put and the static part goes straight to the target.
            if (pImageGM != NULL)
                m_rect = CQVTPRect(0.0, 0.0, rectSaved.Width(), rectSaved.Height());
        }
    }
    if (m_bIsDirty)
    {
        for (INT_PTR i = 0; i < m_arScales.GetSize(); i++)
            m_arScales[i]->ResetCache();
        SetDirty(FALSE, FALSE);
    }

    const double ratio = GetScaleRatioMid();
    const BOOL bInnerLine = ratio == 1.0 && (pGM->GetCapabilities() & CAP_INNER_RING) == 0;
    if ((dwFlags & DRAW_STATIC) != 0)
    {
        CQVTPGraphicsManager* pTarget = pImageGM != NULL ? pImageGM : pGM;
        CQVTPRect r = m_rect;
        r.DeflateRect(1.0, 1.0);
        // With a frame wider than 2, the outer rectangle takes the frame brush and a smaller one
        // is filled on top, leaving the frame as a band. Otherwise the background fill is used at
        // once.
        pTarget->FillRectangle(r, m_nFrameSize > 2 ? m_Colors.m_brFrame : m_Colors.m_brFill);
        pTarget->DrawRectangle(r, m_Colors.m_brFrameOutline, ratio);
        if (bInnerLine)
        {
            CQVTPRect rIn = r;
            rIn.DeflateRect(1.0, 1.0);
            pTarget->DrawRectangle(rIn, m_Colors.m_brFrameOutline, 1.0);
        }
        if (m_nFrameSize > 2)
        {
            r.DeflateRect(m_nFrameSize * ratio, m_nFrameSize * ratio);
            pTarget->FillRectangle(r, m_Colors.m_brFill);
            pTarget->DrawRectangle(r, m_Colors.m_brFrameOutline, ratio);
        }
        // Labels are measured before the ranges and scales are drawn, because ValueToPoint depends
        // on the result. Measuring later would place them with the margins of an earlier draw.
        m_sizeMaxLabel = CalcMaxLabelSize(pTarget);
        m_dblMaxRangeSize = 0.0;
        for (INT_PTR i = 0; i < m_arRanges.GetSize(); i++)
        {
            const CQVTPGaugeColoredRangeObject* pRange = m_arRanges[i];
            CQVTPRect rectRange;
            CQVTPPointsArray poly;
            if (CreateRangeShape(rectRange, poly, pRange->m_dblStartValue, pRange->m_dblFinishValue,
                                 pRange->m_dblStartWidth, pRange->m_dblFinishWidth, pRange->m_dblOffsetFromFrame,
                                 pRange->m_nScale))
            {
                if (rectRange.Width() != 0.0 && rectRange.Height() != 0.0)
                {
                    pTarget->FillRectangle(rectRange, pRange->m_brFill);
                    pTarget->DrawRectangle(rectRange, pRange->m_brOutline, ratio);
                }
                else if (poly.GetSize() > 0)
                    FillAndOutlinePolygon(pTarget, poly, pRange->m_brFill, pRange->m_brOutline, ratio);
            }
            // Keeps the widest range for OnDrawScale, which uses it to move labels clear of the
            // bands. This is why ranges come before scales, and it also puts the ticks on top of
            // the bands.
            m_dblMaxRangeSize =
                std::max(m_dblMaxRangeSize, std::max(pRange->m_dblStartWidth, pRange->m_dblFinishWidth) * ratio);
        }
        for (int s = 0; s < GetScalesCount(); s++)
            OnDrawScale(pTarget, s);
        if (pImageGM != NULL)
        {
            // The manager writing into the image is deleted and m_rect restored before the image
            // is drawn, since TopLeft must now be the gauge's real position on the target.
            delete pImageGM;
            m_rect = rectSaved;
            pGM->DrawImage(m_ImageCache, m_rect.TopLeft(), CQVTPSize(), 1.0, 1);
        }
    }
    m_rect = rectSaved;

    if ((dwFlags & DRAW_DYNAMIC) == 0)
        return;
    // The scroll offset is applied to m_rect so that GetPointerPoints picks it up through
    // ValueToPoint. The saved rectangle must be put back after the loop, or each draw would move
    // the gauge further.
    m_rect.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
    const BOOL bShadows = (pGM->GetCapabilities() & CAP_SHADOWS) != 0;
    for (int i = 0; i < GetDataCount(); i++)
    {
        CQVTPPointsArray pts, shadow;
        GetPointerPoints(pts, i, FALSE);
        if (bShadows)
            GetPointerPoints(shadow, i, TRUE);
        OnDrawPointer(pGM, pts, shadow, i);
    }
    m_rect = rectSaved;
}

void CQVTPLinearGaugeImpl::OnDrawScale(CQVTPGraphicsManager* pGM, int nScale)
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return;
    const double ratio = GetScaleRatioMid();
    const CQVTPBrush brFill = Pick(p->m_brFill, m_Colors.m_brScaleFill);
    const CQVTPBrush brOutline = Pick(p->m_brOutline, m_Colors.m_brScaleOutline);
    if (!brFill.IsEmpty() || !brOutline.IsEmpty())
    {
        CQVTPRect rect;
        CQVTPPointsArray poly;
        // Both widths are the same, so the band comes back as a rectangle and poly is not needed.
        if (CreateRangeShape(rect, poly, p->m_dblStart, p->m_dblFinish, p->m_dblMajorTickMarkSize,
                             p->m_dblMajorTickMarkSize, 0.0, nScale))
        {
            pGM->FillRectangle(rect, brFill);
            pGM->DrawRectangle(rect, brOutline, ratio);
        }
    }
    const double minorLen = p->m_dblMinorTickMarkSize * ratio, majorLen = p->m_dblMajorTickMarkSize * ratio;
    CArray<double, double> values;
    CArray<BOOL, BOOL> major;
    WalkTicks(*p, values, major);
    for (INT_PTR i = 0; i < values.GetSize(); i++)
    {
        const double v = values[i];
        const BOOL bMajor = major[i];
        const double len = bMajor ? majorLen : minorLen;
        CQVTPPoint A;
        if (!ValueToPoint(nScale, v, A))
            continue;
        // Minor ticks can be shifted within the depth of the major ones. With major 10 and minor
        // 4, position 1 moves them by 3 to the middle, and other nonzero positions by 6 so that
        // their far ends line up.
        if (!bMajor && len < majorLen && p->m_nMinorTickMarkPosition != 0)
        {
            const double d = p->m_nMinorTickMarkPosition == 1 ? (majorLen - len) / 2.0 : majorLen - len;
            (m_bIsVertical ? A.x : A.y) += d;
        }
        CQVTPPoint B = A;
        (m_bIsVertical ? B.x : B.y) += len;
        if (len > 0.0)
            OnDrawTickMark(pGM, A, B, bMajor ? p->m_nMajorTickMarkStyle : p->m_nMinorTickMarkStyle, bMajor, v, nScale,
                           bMajor ? p->m_brTickMarkMajor : p->m_brTickMarkMinor,
                           bMajor ? p->m_brTickMarkMajorOutline : p->m_brTickMarkMinorOutline);
        if (!bMajor)
            continue;
        CString str;
        GetTickMarkLabel(str, p->m_strLabelFormat, v, nScale);
        if (str.IsEmpty())
            continue;
        CQVTPSize size;
        GetTickMarkTextLabelSize(size, pGM, str, m_textFormat);
        // With major ticks of zero length, the label would start at the axis and cover the range
        // bands, so it is pushed out by the widest range. Otherwise the tick itself keeps the
        // distance. Labels are centred on the tick along the axis.
        const double gap = p->m_dblMajorTickMarkSize == 0.0 ? m_dblMaxRangeSize : 0.0;
        const CQVTPPoint corner = m_bIsVertical ? CQVTPPoint(B.x + 2.0 + gap, B.y - size.cy / 2.0)
                                                : CQVTPPoint(B.x - size.cx / 2.0, B.y + gap);
        OnDrawTickMarkTextLabel(pGM, m_textFormat, CQVTPRect(corner, size), str, v, nScale,
                                Pick(p->m_brText, m_Colors.m_brText));
    }
}

void CQVTPLinearGaugeImpl::OnDrawTickMark(CQVTPGraphicsManager* pGM, const CQVTPPoint& A, const CQVTPPoint& B,
                                          int nStyle, BOOL bMajor, double v, int nScale, const CQVTPBrush& brFillIn,
                                          const CQVTPBrush& brOutlineIn)
{
    const CQVTPGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return;
    const double ratio = GetScaleRatioMid();
    const double S = (bMajor ? p->m_dblMajorTickMarkSize : p->m_dblMinorTickMarkSize) * ratio;
    // A range that covers the value comes first: its tick brushes win when they are not empty.
    // Fill and outline are decided separately, so a range may recolour just one of them.
    const CQVTPGaugeColoredRangeObject* pRange = FindColoredRange(v, nScale, RANGE_WITH_TICKS);
    const CQVTPBrush brFill = pRange != NULL && !pRange->m_brTickMarkFill.IsEmpty()
                                  ? pRange->m_brTickMarkFill
                                  : Pick(brFillIn, m_Colors.m_brTickMarkFill);
    const CQVTPBrush brOutline = pRange != NULL && !pRange->m_brTickMarkOutline.IsEmpty()
                                     ? pRange->m_brTickMarkOutline
                                     : Pick(brOutlineIn, m_Colors.m_brTickMarkOutline);
    switch (nStyle)
    {
    case 0: pGM->DrawLine(A, B, brOutline, ratio); return;
    case 3:
    {
        const CQVTPPoint mid((A.x + B.x) / 2.0, (A.y + B.y) / 2.0);
        const double r = bMajor ? S / 2.0 : S / 4.0;
        pGM->FillEllipse(CQVTPEllipse(mid, r, r), brFill);
        pGM->DrawEllipse(CQVTPEllipse(mid, r, r), brOutline, ratio);
        if (ratio == 1.0 && (pGM->GetCapabilities() & CAP_INNER_RING) == 0)
            pGM->DrawEllipse(CQVTPEllipse(mid, r - 1.0, r - 1.0), brOutline, 1.0);
        return;
    }
    case 1:
    case 2:
    case 4: break;
    default: return;
    }
    // H is half the shape's width and is kept at 3 or more so that small ticks stay visible. For
    // styles 1 and 4, a major tick of 12 gives W = 8 and H = 4, while a minor tick of 6 gives W =
    // 3 and H = 3. The shapes are built back from B, the end away from the axis position, over the
    // length S.
    const double W = nStyle == 2 ? S / 4.0 : (bMajor ? 2.0 * S / 3.0 : S / 2.0);
    const double H = std::max(3.0, W / 2.0);
    const double x = B.x, y = B.y;
    CQVTPPointsArray pts;
    auto add = [&](double px, double py) { pts.Add(CQVTPPoint(px, py)); };
    if (nStyle == 1)
    {
        if (!m_bIsVertical) { add(x + H, y - S); add(x - H, y - S); add(x, y); }
        else { add(x - S, y - H); add(x - S, y + H); add(x, y); }
    }
    else if (nStyle == 2)
    {
        if (!m_bIsVertical) { add(x + H, y - S); add(x - H, y - S); add(x - H, y); add(x + H, y); }
        else { add(x - S, y - H); add(x - S, y + H); add(x, y + H); add(x, y - H); }
    }
    else
    {
        if (!m_bIsVertical) { add(x + H, y); add(x - H, y); add(x, y - S); }
        else { add(x, y - H); add(x, y + H); add(x - S, y); }
    }
    FillAndOutlinePolygon(pGM, pts, brFill, brOutline, ratio);
}

// Draws the shadow first so that the pointer covers it. Shadow points are used only when the
// target supports shadows.
void CQVTPLinearGaugeImpl::OnDrawPointer(CQVTPGraphicsManager* pGM, const CQVTPPointsArray& pts,
                                         const CQVTPPointsArray& shadow, int nIndex)
{
    const CQVTPLinearGaugePointer* p = DYNAMIC_DOWNCAST(CQVTPLinearGaugePointer, GetData(nIndex));
    if (p == NULL)
        return;
    const double ratio = GetScaleRatioMid();
    const CQVTPBrush brFill = Pick(p->m_brFill, m_Colors.m_brPointerFill);
    const CQVTPBrush brOutline = Pick(p->m_brOutline, m_Colors.m_brPointerOutline);
    const BOOL bShadows = (pGM->GetCapabilities() & CAP_SHADOWS) != 0;
    // A circle has no points of its own: it is the ellipse that fills the bounds of the polygon
    // from GetPointerPoints.
    if (p->m_nStyle == CQVTPLinearGaugePointer::CIRCLE)
    {
        if (bShadows && shadow.GetSize() == 4)
            pGM->FillEllipse(CQVTPEllipse(BoundsOf(shadow)), GetPointerShadowBrush());
        if (pts.GetSize() == 0)
            return;
        const CQVTPEllipse e(BoundsOf(pts));
        pGM->FillEllipse(e, brFill);
        pGM->DrawEllipse(e, brOutline, ratio);
        return;
    }
    if (bShadows && shadow.GetSize() > 2)
        pGM->FillGeometry(CQVTPPolygonGeometry(shadow, TRUE), GetPointerShadowBrush());
    const INT_PTR n = pts.GetSize();
    if (n > 2)
        pGM->FillGeometry(CQVTPPolygonGeometry(pts, TRUE), brFill);
    // The outline is drawn edge by edge. The closing edge needs at least three points, since with
    // two it would only retrace the first line.
    for (INT_PTR i = 0; i + 1 < n; i++)
        pGM->DrawLine(pts[i], pts[i + 1], brOutline, ratio);
    if (n >= 3)
        pGM->DrawLine(pts[n - 1], pts[0], brOutline, ratio);
}
