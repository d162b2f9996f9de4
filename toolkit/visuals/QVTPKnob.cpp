// The knob: its pointer shapes, colour themes, label cells and the rotate gesture.
#include "QVTPKnob.h"
#include "QVTPGestureConfig.h"
#include "QVTPVisualsSupport.h"

#include <cmath>

// Draws and turns a knob: a circular gauge with pointer 0 shaped as a dot, a bar or a pointed bar.
// A rotate gesture turns the current value into an angle, adds the rotation and maps the sum back
// through AngleToValue before setting it. GetPointerPoints computes the outline of a pointer from
// its drawn value. Labels are plain text until a cell width is set; from then on they are cells
// cut from an image strip, whose height is found while labels are measured, so measuring has to
// come before drawing.
IMPLEMENT_DYNCREATE(CQVTPKnobPointer, CQVTPGaugeDataObject)
IMPLEMENT_DYNCREATE(CQVTPKnob, CQVTPCircularGaugeImpl)

CQVTPKnobPointer::CQVTPKnobPointer(int nStyle, double dblOffsetFromCenter, double dblWidth)
    : m_dblOffsetFromCenter(dblOffsetFromCenter), m_dblWidth(dblWidth), m_nStyle(nStyle)
{
    // Binds the pointer to the first scale; the other constructor delegates to this one and so
    // gets the same binding.
    m_nScale = 0;
}

CQVTPKnobPointer::CQVTPKnobPointer(const CQVTPBrush& brFill, const CQVTPBrush& brOutline, int nStyle,
                                   double dblOffsetFromCenter, double dblWidth)
    : CQVTPKnobPointer(nStyle, dblOffsetFromCenter, dblWidth)
{
    m_brFill = brFill;
    m_brOutline = brOutline;
}

// A source that isn't a knob pointer still hands over its base part, while offset, width and style
// stay as they are.
void CQVTPKnobPointer::CopyFrom(const CQVTPVisualDataObject& src)
{
    CQVTPGaugeDataObject::CopyFrom(src);
    const CQVTPKnobPointer* p = DYNAMIC_DOWNCAST(CQVTPKnobPointer, const_cast<CQVTPVisualDataObject*>(&src));
    if (p == NULL)
        return;
    m_dblOffsetFromCenter = p->m_dblOffsetFromCenter;
    m_dblWidth = p->m_dblWidth;
    m_nStyle = p->m_nStyle;
}

CQVTPKnob::CQVTPKnob(CQVTPVisualContainer* pContainer)
    : CQVTPCircularGaugeImpl(pContainer), m_dblCellWidth(0.0), m_dblCellHeight(0.0), m_dblHorzMargin(0.0),
      m_dblVertMargin(0.0)
{
    m_bCacheImage = FALSE;
    m_bIsInteractiveMode = TRUE;
    m_nFrameSize = 2;
    m_bLabelsOutside = TRUE;
    m_bScaleOutsideFace = TRUE;
    m_CapSize = 0.0;
    SetColorTheme(1);
    // SetPointer does nothing without scale 0, so the base constructor must have created that
    // scale by now.
    SetPointer(CQVTPKnobPointer(), FALSE);
}

// Replaces pointer 0 with a copy of the given one and keeps the knob's value: a knob standing at
// 40 still shows 40. The caller keeps its own object.
void CQVTPKnob::SetPointer(const CQVTPKnobPointer& pointer, BOOL bRedraw)
{
    const CQVTPGaugeScaleObject* pScale = GetScale(0);
    if (pScale == NULL)
        return;
    double dblValue = pScale->m_dblStart;
    if (GetDataCount() > 0)
    {
        dblValue = GetValue(0);
        // A running animation would reach the deleted pointer through the timer map.
        StopAnimation(m_arData[0]->m_nAnimTimerID, FALSE);
        delete m_arData[0];
        m_arData.RemoveAt(0);
    }
    CQVTPKnobPointer* pNew = new CQVTPKnobPointer;
    pNew->CopyFrom(pointer);
    // Value and timer belong to this knob, so whatever CopyFrom brought along from the template is
    // overwritten before the pointer is added.
    pNew->m_dblValue = dblValue;
    pNew->m_nAnimTimerID = 0;
    AddData(pNew);
    if (bRedraw)
        Redraw();
}

void CQVTPKnob::SetColorTheme(int nTheme)
{
    CQVTPCircularGaugeColors& c = m_Colors;
    c.SetTheme(nTheme);
    const double opacity = c.m_brFill.GetOpacity();
    // By default the pointer takes the two colours of the face in swapped order, which sets it off
    // against the face.
    c.m_brPointerFill = CQVTPBrush(c.m_brFill.GetGradientColor(), c.m_brFill.GetColor(), 2, opacity);
    const CQVTPColor white(RGB(255, 255, 255));
    switch (nTheme)
    {
    case 2:
    {
        CQVTPColor dark = c.m_brFill.GetColor();
        dark.MakeDarker(0.05);
        c.m_brPointerFill = CQVTPBrush(white, dark, 2, opacity);
        c.m_brPointerOutline = c.m_brFrameOutline;
        break;
    }
    case 3:
        // Must run before the next line, which replaces the face brush whose colour is read here.
        c.m_brPointerFill = CQVTPBrush(CQVTPColor(RGB(128, 128, 128)), c.m_brFill.GetColor(), 2, opacity);
        c.m_brFill = CQVTPBrush(CQVTPColor(RGB(47, 79, 79)), CQVTPColor(RGB(128, 128, 128)), 3);
        c.m_brText = CQVTPBrush(CQVTPColor(RGB(128, 128, 128)));
        c.m_brTickMarkOutline = CQVTPBrush(CQVTPColor(RGB(128, 128, 128)));
        break;
    case 4:
    {
        // Here the face comes first, because the pointer's darker shade and its opacity are taken
        // from this new brush.
        c.m_brFill = CQVTPBrush(CQVTPColor(RGB(250, 235, 215)), white, 3);
        c.m_brPointerOutline = c.m_brFrameOutline;
        CQVTPColor dark = c.m_brFill.GetColor();
        dark.MakeDarker(0.05);
        c.m_brPointerFill = CQVTPBrush(white, dark, 2, c.m_brFill.GetOpacity());
        break;
    }
    default: break;
    }
    SetDirty(TRUE, FALSE);
}

void CQVTPKnob::CopyFrom(const CQVTPBaseVisualObject& srcObj)
{
    CQVTPCircularGaugeImpl::CopyFrom(srcObj);
    const CQVTPKnob* p = DYNAMIC_DOWNCAST(CQVTPKnob, const_cast<CQVTPBaseVisualObject*>(&srcObj));
    // Copying onto itself must stop here, as the next lines would destroy the knob's own image.
    if (p == NULL || p == this)
        return;
    m_ImageStrip = p->m_ImageStrip;
    m_ImageStrip.Destroy(); // its native image is rebuilt at the next use
    m_dblCellWidth = p->m_dblCellWidth;
    m_dblCellHeight = p->m_dblCellHeight;
    m_dblHorzMargin = p->m_dblHorzMargin;
    m_dblVertMargin = p->m_dblVertMargin;
}

BOOL CQVTPKnob::GetGestureConfig(CQVTPGestureConfig& config)
{
    // Rotation is the gesture the knob acts on, in OnGestureRotate; zoom is switched off.
    config.EnableRotate(TRUE);
    config.ConfigurePan(FALSE, 0x18);
    config.EnableZoom(FALSE);
    return TRUE;
}

// Maps an angle in degrees to a value on scale 0. Returns FALSE and leaves dblValue alone for
// angles outside the scale; equal start and finish angles are refused too, since the formula would
// divide by zero.
BOOL CQVTPKnob::AngleToValue(double dblAngle, double& dblValue) const
{
    const CQVTPCircularGaugeScale* p = GetCircularScale(0);
    if (p == NULL || p->m_dblStartAngle == p->m_dblFinishAngle || !std::isfinite(dblAngle))
        return FALSE;
    // Angles are taken as they are, without bringing them into [0, 360): the scale's own
    // angles say where its range lies, also across 0 degrees.
    const double lo = std::min(p->m_dblStartAngle, p->m_dblFinishAngle);
    const double hi = std::max(p->m_dblStartAngle, p->m_dblFinishAngle);
    if (dblAngle < lo || dblAngle > hi)
        return FALSE;
    // With angles from 225 to -45 and values from 0 to 100, an angle of 90 gives 100 * (-135) /
    // (-270) = 50.
    dblValue = p->m_dblStart + (p->m_dblFinish - p->m_dblStart) * (dblAngle - p->m_dblStartAngle) /
                                   (p->m_dblFinishAngle - p->m_dblStartAngle);
    return TRUE;
}

BOOL CQVTPKnob::OnGestureRotate(const CQVTPPoint&, double dblAngle)
{
    const double v = GetValue(0);
    double a = 0.0, value = 0.0;
    // Rotation past an end is refused, not clamped. On a scale from 225 to -45 degrees with values
    // 0 to 100, turning by 27 from 90 gives 117 and moves the value from 50 to 40.
    if (!ValueToAngle(v, a, 0) || !AngleToValue(a + dblAngle, value) || value == v)
        return FALSE;
    SetValue(value, 0, 0, TRUE);
    return TRUE;
}

CQVTPSize CQVTPKnob::GetTickMarkTextLabelSize(CQVTPSize& size, CQVTPGraphicsManager* pGM, const CString& strLabel,
                                              const CQVTPTextFormat& tf)
{
    // A zero cell width means that no image cells are in use, so labels are measured as text.
    if (m_dblCellWidth == 0.0)
        return CQVTPCircularGaugeImpl::GetTickMarkTextLabelSize(size, pGM, strLabel, tf);
    // Zero marks the height as not yet known; it is read from the strip once and then kept.
    if (m_dblCellHeight == 0.0 && pGM != NULL)
        m_dblCellHeight = pGM->GetImageSize(m_ImageStrip).cy;
    const double ratio = GetScaleRatioMid();
    // A cell of 20 by 16 with margins 3 and 2 at ratio 1.5 takes (6 + 20) * 1.5 = 39 by (16 + 4) *
    // 1.5 = 30.
    size = CQVTPSize((2.0 * m_dblHorzMargin + m_dblCellWidth) * ratio, (m_dblCellHeight + 2.0 * m_dblVertMargin) * ratio);
    return size;
}

void CQVTPKnob::OnDrawTickMarkTextLabel(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf, const CQVTPRect& rect,
                                        const CString& strLabel, double dblVal, int nScale, const CQVTPBrush& br)
{
    if (m_dblCellWidth == 0.0)
    {
        CQVTPCircularGaugeImpl::OnDrawTickMarkTextLabel(pGM, tf, rect, strLabel, dblVal, nScale, br);
        return;
    }
    if (pGM == NULL)
        return;
    const int n = m_nLabelIndex;
    // Cells lie side by side in the strip: with width 20, label 3 uses the part from 60 to 80. The
    // height comes from GetTickMarkTextLabelSize.
    const CQVTPRect rectSrc(n * m_dblCellWidth, 0.0, (n + 1) * m_dblCellWidth, m_dblCellHeight);
    const CQVTPSize sizeDest(m_dblCellWidth * m_sizeScaleRatio.cx, m_dblCellHeight * m_sizeScaleRatio.cy);
    double a = 0.0;
    if (!ValueToAngle(dblVal, a, nScale))
        a = 0.0;
    // The cell is centred and then shifted sideways by up to half its width: right at angle 0,
    // left at 180 and not at all at 90. The max keeps an oversized cell from starting before the
    // rectangle.
    const CQVTPPoint pt(rect.left + std::max(0.0, (rect.Width() - sizeDest.cx) / 2.0) +
                            std::cos(a * kPi / 180.0) * sizeDest.cx / 2.0,
                        rect.top + std::max(0.0, (rect.Height() - sizeDest.cy) / 2.0));
    pGM->DrawImage(m_ImageStrip, pt, sizeDest, 1.0, 1, rectSrc);
}

// Fills pts with the pointer's shape for radius Rp, in a layout that depends on the style. An
// empty list means there is nothing to draw.
void CQVTPKnob::GetPointerPoints(double Rp, CQVTPPointsArray& pts, int nIndex, BOOL bShadow)
{
    pts.RemoveAll();
    if (m_rect.IsRectEmpty())
        return;
    const CQVTPKnobPointer* p = DYNAMIC_DOWNCAST(CQVTPKnobPointer, GetData(nIndex));
    const CQVTPCircularGaugeScale* pScale = p != NULL ? GetCircularScale(p->m_nScale) : NULL;
    if (pScale == NULL)
        return;
    if (bShadow && p->m_nStyle != CQVTPKnobPointer::POINTED_BAR)
        return; // only the pointed bar casts a shadow
    const double ratio = GetScaleRatioMid();
    const double v = p->GetDrawnValue();
    const double span = pScale->m_dblFinish - pScale->m_dblStart;
    // Interpolates between the scale's angles; a scale without extent would divide by zero, so its
    // pointer stands at the start angle.
    const double deg = span == 0.0 ? pScale->m_dblStartAngle
                                   : pScale->m_dblStartAngle - (pScale->m_dblStartAngle - pScale->m_dblFinishAngle) *
                                                                   (v - pScale->m_dblStart) / span;
    // fmod keeps the sign of its argument, so a negative result is lifted by a full turn: -45
    // degrees becomes 315.
    double a = std::fmod(deg * kPi / 180.0, 2.0 * kPi);
    if (a < 0.0)
        a += 2.0 * kPi;
    // A quarter turn from the pointer's direction, used to lay out widths across it.
    const double u = a - kPi / 2.0;
    CQVTPPoint C = m_rect.CenterPoint();
    if (bShadow)
    {
        C.x += 2.0 * m_sizeScaleRatio.cx;
        C.y += 2.0 * m_sizeScaleRatio.cy;
    }
    // The inner end of the bar is kept between half the radius and the full radius; an offset of
    // 0.2 acts as 0.5.
    const double D = std::max(0.5, std::min(1.0, p->m_dblOffsetFromCenter)) * Rp;
    // Width is capped at a tenth of the radius, and 0 lets each style choose its own.
    double w = std::max(0.0, std::min(Rp / 10.0, p->m_dblWidth));
    switch (p->m_nStyle)
    {
    case CQVTPKnobPointer::DOT:
    {
        // With Rp 80, ratio 1 and no width set, the dot gets radius 10 and its centre at 64,
        // leaving a gap of 6 to the edge.
        const double rd = w != 0.0 ? w : std::max(2.0 * ratio, Rp / 8.0);
        pts.Add(Offset(C, Rp - 6.0 * ratio - rd, a));
        // The second entry holds the two radii, not a position.
        pts.Add(CQVTPPoint(rd, rd));
        break;
    }
    case CQVTPKnobPointer::BAR:
    {
        if (w == 0.0)
            w = 2.0 * ratio;
        const CQVTPPoint P = Offset(C, D, a), Q = Offset(C, Rp - 4.0 * ratio, a);
        // The corners go round the bar in order, so its outline doesn't cross itself.
        pts.Add(Offset(P, -w, u));
        pts.Add(Offset(P, w, u));
        pts.Add(Offset(Q, w, u));
        pts.Add(Offset(Q, -w, u));
        break;
    }
    case CQVTPKnobPointer::POINTED_BAR:
    {
        const double R1 = Rp - 0.2 * ratio;
        // The tail lies on the far side of the centre, so the whole pointer is 1.9 * R1 long.
        const CQVTPPoint S = Offset(C, -0.9 * R1, a);
        const CQVTPPoint tip = Offset(C, R1, a);
        const double h = w != 0.0 ? w / 2.0 : R1 / 6.0;
        // Too thin for a filled shape: the pointer is reduced to two points, a line from tail to
        // tip.
        if (h < 1.0)
        {
            pts.Add(S);
            pts.Add(tip);
            break;
        }
        const double H = std::max(2.0 * h, 10.0 * ratio);
        // The shoulders sit H short of the tip, where the head starts to narrow.
        const CQVTPPoint B = Offset(S, 1.9 * R1 - H, a);
        pts.Add(Offset(S, h, u));
        pts.Add(Offset(S, -h, u));
        pts.Add(Offset(B, -h, u));
        pts.Add(tip);
        pts.Add(Offset(B, h, u));
        break;
    }
    default: break;
    }
}
