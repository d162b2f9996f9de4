// The circular gauge: its scales, pointers and colour themes, the value-angle mapping and
// picking, sub-gauge placement, and its drawing (a cached static face with frame, ranges,
// ticks and labels; pointers, shadows and the cap painted over it on every paint).
#include "QVTPCircularGauge.h"
#include "QVTPGlobalData.h"
#include "QVTPVisualsSupport.h"

#include <cmath>

// Draws a round gauge in two passes and turns values into angles and back. The static pass paints
// frame, ranges, ticks and labels, normally into an image that is reused until SetDirty destroys
// it; the dynamic pass computes the pointer polygons from the current values and paints them with
// the cap on top. Scales tie a value range to a pair of angles, pointers refer to a scale by
// index, and both passes use that mapping. Shapes and tick positions are cached in the scales and
// ranges and cleared when a dirty gauge is painted. Sub-gauges share the owner, scroll offset,
// ratio and dirty state of their parent.
IMPLEMENT_DYNCREATE(CQVTPCircularGaugeScale, CQVTPGaugeScaleObject)
IMPLEMENT_DYNCREATE(CQVTPCircularGaugePointer, CQVTPGaugeDataObject)
IMPLEMENT_DYNCREATE(CQVTPCircularGaugeImpl, CQVTPGaugeImpl)

namespace
{
double Radians(double deg) { return deg * kPi / 180.0; }
double Degrees(double rad) { return rad * 180.0 / kPi; }

// An angle in degrees brought into [0, 360).
double Normalize360(double a)
{
    // fmod keeps the sign of its first argument, so a negative result needs one more turn: -45
    // becomes 315, and 725 becomes 5.
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

// The direction of an angle on the screen (y grows downwards).
CQVTPPoint Along(const CQVTPPoint& c, double r, double rad)
{
    return CQVTPPoint(c.x + r * std::cos(rad), c.y - r * std::sin(rad));
}

CQVTPBrush RgbBrush(int r, int g, int b) { return CQVTPBrush(CQVTPColor(RGB(r, g, b))); }
CQVTPBrush Rgb2(int r1, int g1, int b1, int r2, int g2, int b2, int type)
{
    return CQVTPBrush(CQVTPColor(RGB(r1, g1, b1)), CQVTPColor(RGB(r2, g2, b2)), type);
}

// The ticks a scale's arc has room for, on the gauge's own circle.
int TickRoomOnArc(const CQVTPRect& rect, const CQVTPCircularGaugeScale& scale)
{
    // The arc length decides: a 200 by 100 rectangle has radius 50, and a sweep of 270 degrees
    // gives about 235.6 units. More than a full turn is counted as one turn.
    const double radius = std::min(rect.Width(), rect.Height()) / 2.0;
    const double sweep = std::min(std::fabs(scale.m_dblFinishAngle - scale.m_dblStartAngle), 360.0);
    return CQVTPGaugeImpl::TickRoom(radius * Radians(sweep));
}
} // namespace

// ---- scale and pointer -------------------------------------------------------------------------

CQVTPCircularGaugeScale::CQVTPCircularGaugeScale()
    : m_dblStartAngle(225.0), m_dblFinishAngle(-45.0), m_bRotateLabels(FALSE), m_bIsClosed(FALSE),
      m_bDrawLastTickMark(TRUE), m_bAnimationThroughStart(TRUE)
{
}

// The caller owns the copy.
CQVTPGaugeScaleObject* CQVTPCircularGaugeScale::CreateCopy() const
{
    CQVTPCircularGaugeScale* pCopy = new CQVTPCircularGaugeScale;
    pCopy->CopyFrom(*this);
    return pCopy;
}

void CQVTPCircularGaugeScale::CopyFrom(const CQVTPGaugeScaleObject& src)
{
    CQVTPGaugeScaleObject::CopyFrom(src);
    const CQVTPCircularGaugeScale* p =
        DYNAMIC_DOWNCAST(CQVTPCircularGaugeScale, const_cast<CQVTPGaugeScaleObject*>(&src));
    // A scale of another class passes on just the base part; the angles and flags here keep their
    // values.
    if (p == NULL)
        return;
    m_dblStartAngle = p->m_dblStartAngle;
    m_dblFinishAngle = p->m_dblFinishAngle;
    m_bRotateLabels = p->m_bRotateLabels;
    m_bIsClosed = p->m_bIsClosed;
    m_bDrawLastTickMark = p->m_bDrawLastTickMark;
    m_bAnimationThroughStart = p->m_bAnimationThroughStart;
}

// The three arrays belong together. OnDrawScale takes an empty outer array as the sign to compute
// everything again, and stale entries in the others would then be mixed with new ones.
void CQVTPCircularGaugeScale::ResetCache()
{
    CQVTPGaugeScaleObject::ResetCache();
    m_arTickMarksCacheOuter.RemoveAll();
    m_arTickMarksCacheInner.RemoveAll();
    m_arLabelsCache.RemoveAll();
}

CQVTPCircularGaugePointer::CQVTPCircularGaugePointer(int nStyle, double dblSize, double dblWidth, BOOL bTail)
    : m_dblSize(dblSize), m_dblWidth(dblWidth), m_bExtraLen(bTail), m_nStyle(nStyle)
{
    // Not bound to a scale yet; AddPointer sets the index.
    m_nScale = -1;
}

CQVTPCircularGaugePointer::CQVTPCircularGaugePointer(const CQVTPBrush& brFill, const CQVTPBrush& brOutline,
                                                     int nStyle, double dblSize, double dblWidth, BOOL bTail)
    : CQVTPCircularGaugePointer(nStyle, dblSize, dblWidth, bTail)
{
    m_brFill = brFill;
    m_brOutline = brOutline;
}

void CQVTPCircularGaugePointer::CopyFrom(const CQVTPVisualDataObject& src)
{
    // The base copy comes first. It also carries the animation timer id over, which AddPointer
    // clears for its new pointer.
    CQVTPGaugeDataObject::CopyFrom(src);
    const CQVTPCircularGaugePointer* p =
        DYNAMIC_DOWNCAST(CQVTPCircularGaugePointer, const_cast<CQVTPVisualDataObject*>(&src));
    if (p == NULL)
        return;
    m_dblSize = p->m_dblSize;
    m_dblWidth = p->m_dblWidth;
    m_bExtraLen = p->m_bExtraLen;
    m_nStyle = p->m_nStyle;
}

// ---- colours -----------------------------------------------------------------------------------

void CQVTPCircularGaugeColors::CopyFrom(const CQVTPCircularGaugeColors& src)
{
    m_brPointerFill = src.m_brPointerFill;
    m_brPointerOutline = src.m_brPointerOutline;
    m_brScaleFill = src.m_brScaleFill;
    m_brScaleOutline = src.m_brScaleOutline;
    m_brText = src.m_brText;
    m_brFrameFill = src.m_brFrameFill;
    // Copied with the rest, as OnDraw derives this brush just when it is empty.
    m_brFrameFillInv = src.m_brFrameFillInv;
    m_brFrameOutline = src.m_brFrameOutline;
    m_brFill = src.m_brFill;
    m_brCapFill = src.m_brCapFill;
    m_brCapOutline = src.m_brCapOutline;
    m_brTickMarkFill = src.m_brTickMarkFill;
    m_brTickMarkOutline = src.m_brTickMarkOutline;
}

void CQVTPCircularGaugeColors::SetTheme(int nTheme)
{
    // Emptied so that the next OnDraw derives it again from the new frame brush. The colour set
    // knows no gauge: a cached face shows the new theme after the gauge has been made dirty.
    m_brFrameFillInv.Empty();
    // The themes leave the two scale brushes alone, so what was set for them before survives a
    // change of theme.
    switch (nTheme)
    {
    case 0:
        m_brPointerFill = RgbBrush(0, 191, 255);
        m_brPointerOutline = RgbBrush(112, 128, 144);
        m_brText = RgbBrush(112, 128, 144);
        m_brFrameFill = Rgb2(112, 128, 144, 255, 255, 255, 3);
        m_brFrameOutline = RgbBrush(176, 196, 222);
        m_brFill = Rgb2(176, 196, 222, 255, 255, 255, 3);
        m_brCapFill = Rgb2(176, 196, 222, 255, 255, 255, 7);
        m_brCapOutline = RgbBrush(176, 196, 222);
        m_brTickMarkFill = Rgb2(112, 128, 144, 255, 255, 255, 12);
        m_brTickMarkOutline = RgbBrush(112, 128, 144);
        break;
    case 1:
        m_brPointerFill = RgbBrush(128, 128, 128);
        m_brPointerOutline = RgbBrush(169, 169, 169);
        m_brText = RgbBrush(128, 128, 128);
        m_brFrameFill = Rgb2(105, 105, 105, 255, 255, 255, 3);
        m_brFrameOutline = RgbBrush(128, 128, 128);
        m_brFill = Rgb2(192, 192, 192, 255, 255, 255, 3);
        m_brCapFill = Rgb2(192, 192, 192, 255, 255, 255, 7);
        m_brCapOutline = RgbBrush(192, 192, 192);
        m_brTickMarkFill = Rgb2(211, 211, 211, 255, 255, 255, 12);
        m_brTickMarkOutline = RgbBrush(128, 128, 128);
        break;
    case 2:
        m_brPointerFill = RgbBrush(139, 69, 19);
        m_brPointerOutline = RgbBrush(128, 0, 0);
        m_brText = RgbBrush(139, 0, 0);
        m_brFrameFill = Rgb2(205, 133, 63, 250, 250, 210, 3);
        m_brFrameOutline = RgbBrush(184, 134, 11);
        m_brFill = Rgb2(245, 222, 179, 255, 255, 255, 3);
        m_brCapFill = Rgb2(222, 184, 135, 255, 255, 255, 7);
        m_brCapOutline = RgbBrush(222, 184, 135);
        m_brTickMarkFill = Rgb2(184, 134, 11, 245, 222, 179, 12);
        m_brTickMarkOutline = RgbBrush(184, 134, 11);
        break;
    case 3:
        m_brPointerFill = RgbBrush(250, 235, 215);
        m_brPointerOutline = RgbBrush(169, 169, 169);
        m_brText = RgbBrush(250, 235, 215);
        m_brFrameFill = Rgb2(0, 0, 0, 211, 211, 211, 3);
        m_brFrameOutline = RgbBrush(169, 169, 169);
        m_brFill = RgbBrush(47, 79, 79);
        m_brCapFill = Rgb2(169, 169, 169, 255, 255, 255, 7);
        m_brCapOutline = RgbBrush(169, 169, 169);
        m_brTickMarkFill = RgbBrush(169, 169, 169);
        m_brTickMarkOutline = RgbBrush(250, 235, 215);
        break;
    case 4:
        m_brPointerFill = RgbBrush(205, 92, 92);
        m_brPointerOutline = RgbBrush(139, 0, 0);
        m_brText = RgbBrush(128, 128, 128);
        m_brFrameFill = Rgb2(105, 105, 105, 255, 255, 255, 3);
        m_brFrameOutline = RgbBrush(128, 128, 128);
        m_brFill = RgbBrush(255, 250, 240);
        m_brCapFill = Rgb2(211, 211, 211, 255, 255, 255, 7);
        m_brCapOutline = RgbBrush(128, 128, 128);
        m_brTickMarkFill = Rgb2(211, 211, 211, 255, 255, 255, 12);
        m_brTickMarkOutline = RgbBrush(128, 128, 128);
        break;
    // An unknown number keeps the present colours.
    default: break;
    }
}

// ---- construction ------------------------------------------------------------------------------

CQVTPCircularGaugeImpl::CQVTPCircularGaugeImpl(CQVTPVisualContainer* pContainer)
    : CQVTPGaugeImpl(pContainer), m_bShapeByTicksArea(FALSE), m_bLabelsOutside(FALSE), m_bScaleOutsideFace(FALSE),
      m_bCacheImage(TRUE), m_CapSize(15.0), m_dblLabelArea(0.0), m_Colors(0), m_nLabelIndex(0),
      m_bInSetValue(FALSE)
{
    // A frame above 2 gets its own ring in DrawStatic; smaller ones are painted in the face
    // colour.
    m_nFrameSize = 5;
    m_nEditOptions = EDIT_KEEP_PROPORTIONS;
    LOGFONT lf;
    ::ZeroMemory(&lf, sizeof(lf));
    // Without the global bold font the text format simply keeps its default font.
    if (qvtpGlobalData.FontBold.GetSafeHandle() != NULL && qvtpGlobalData.FontBold.GetLogFont(&lf) != 0)
        m_textFormat.CreateFromLogFont(lf);
    m_textFormat.m_nTextVertAlignment = 2;
    // The scale has to exist before the pointer, because AddPointer refuses a scale index it
    // cannot find.
    AddScale();
    AddPointer(CQVTPCircularGaugePointer(), 0, FALSE);
}

CQVTPCircularGaugeImpl::~CQVTPCircularGaugeImpl()
{
    // Deletes the sub-gauges marked for automatic destruction; the others remain with their
    // creator.
    RemoveAllSubGauges();
}

HRESULT CQVTPCircularGaugeImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CQVTPGaugeImpl::get_accRole(varChild, pvarRole);
    // The base has checked the arguments, and the role is replaced just where it has filled one
    // in.
    if (hr == S_OK)
        pvarRole->lVal = ROLE_SYSTEM_DIAL;
    return hr;
}

// ---- scales and pointers -----------------------------------------------------------------------

int CQVTPCircularGaugeImpl::AddScale() { return AppendScale(new CQVTPCircularGaugeScale); }

// Adds a copy of the given pointer and returns its index, or -1 when the scale does not exist. The
// value of the given pointer is not used: the new one starts at the scale's start.
int CQVTPCircularGaugeImpl::AddPointer(const CQVTPCircularGaugePointer& pointer, int nScale, BOOL bRedraw)
{
    const CQVTPCircularGaugeScale* pScale = GetCircularScale(nScale);
    if (pScale == NULL)
        return -1;
    CQVTPCircularGaugePointer* pNew = new CQVTPCircularGaugePointer;
    pNew->CopyFrom(pointer);
    pNew->m_nScale = nScale;
    // Puts the pointer on a valid position even when the range does not contain 0.
    pNew->m_dblValue = pScale->m_dblStart;
    pNew->m_nAnimTimerID = 0; // a copied timer belongs to the source
    const int nIndex = AddData(pNew);
    if (bRedraw)
        Redraw();
    return nIndex;
}

// Changes the look of a pointer and leaves its value, scale and running animation alone.
BOOL CQVTPCircularGaugeImpl::ModifyPointer(int nIndex, const CQVTPCircularGaugePointer& pointer, BOOL bRedraw)
{
    CQVTPCircularGaugePointer* p = DYNAMIC_DOWNCAST(CQVTPCircularGaugePointer, GetData(nIndex));
    if (p == NULL)
        return FALSE;
    p->m_nStyle = pointer.m_nStyle;
    p->m_dblSize = pointer.m_dblSize;
    p->m_dblWidth = pointer.m_dblWidth;
    p->m_bExtraLen = pointer.m_bExtraLen;
    // An empty brush means "keep the present one", so a brush cannot be cleared this way.
    if (!pointer.m_brFill.IsEmpty())
        p->m_brFill = pointer.m_brFill;
    if (!pointer.m_brOutline.IsEmpty())
        p->m_brOutline = pointer.m_brOutline;
    if (bRedraw)
        Redraw();
    return TRUE;
}

BOOL CQVTPCircularGaugeImpl::RemovePointer(int nIndex, BOOL bRedraw)
{
    // The first pointer cannot be removed, so the one made by the constructor stays. Pointers
    // behind a removed one move down by one index.
    if (nIndex <= 0 || nIndex >= GetDataCount())
        return FALSE;
    // The timer id is stored in the pointer, so the timer has to be stopped before the delete.
    StopAnimation(m_arData[nIndex]->m_nAnimTimerID, FALSE);
    delete m_arData[nIndex];
    m_arData.RemoveAt(nIndex);
    if (bRedraw)
        Redraw();
    return TRUE;
}

void CQVTPCircularGaugeImpl::SetTicksAreaAngles(double dblStartAngle, double dblFinishAngle, int nScale)
{
    CQVTPCircularGaugeScale* p = GetCircularScale(nScale);
    if (p == NULL)
        return;
    if (p->m_bIsClosed)
    {
        // A closed scale ignores the finish angle and runs one full turn clockwise: a start of -90
        // is stored as 270 with the finish at -90.
        p->m_dblStartAngle = Normalize360(dblStartAngle);
        p->m_dblFinishAngle = p->m_dblStartAngle - 360.0;
    }
    else
    {
        p->m_dblStartAngle = dblStartAngle;
        p->m_dblFinishAngle = dblFinishAngle;
    }
    // Ticks and labels are part of the cached face, so it has to be painted again.
    SetDirty(TRUE, FALSE);
}

void CQVTPCircularGaugeImpl::SetClosedRange(double dblStart, double dblFinish, double dblStartAngle,
                                            BOOL bDrawLastTickMark, BOOL bAnimationThroughStart, int nScale)
{
    CQVTPCircularGaugeScale* p = GetCircularScale(nScale);
    if (p == NULL)
        return;
    // The value range goes in first through SetRange, which also drops the shapes of the coloured
    // ranges.
    SetRange(dblStart, dblFinish, nScale);
    // First and last tick of a closed scale fall on the same spot; this flag selects which one
    // OnDrawScale shows.
    p->m_bDrawLastTickMark = bDrawLastTickMark;
    p->m_bIsClosed = TRUE;
    p->m_bAnimationThroughStart = bAnimationThroughStart;
    // From a start angle of 90 the finish becomes -270. Finish below start is what the other
    // methods read as clockwise.
    p->m_dblStartAngle = Normalize360(dblStartAngle);
    p->m_dblFinishAngle = p->m_dblStartAngle - 360.0;
    SetDirty(TRUE, FALSE);
}

void CQVTPCircularGaugeImpl::EnableLabelsRotation(BOOL bSet, int nScale)
{
    CQVTPCircularGaugeScale* p = GetCircularScale(nScale);
    if (p == NULL)
        return;
    p->m_bRotateLabels = bSet;
    SetDirty(TRUE, FALSE);
}

double CQVTPCircularGaugeImpl::GetTicksAreaStartAngle(int nScale) const
{
    const CQVTPCircularGaugeScale* p = GetCircularScale(nScale);
    // A missing scale gives 0.0, which is also a valid angle, so the result alone does not tell
    // whether the scale exists.
    return p != NULL ? p->m_dblStartAngle : 0.0;
}

double CQVTPCircularGaugeImpl::GetTicksAreaFinishAngle(int nScale) const
{
    const CQVTPCircularGaugeScale* p = GetCircularScale(nScale);
    return p != NULL ? p->m_dblFinishAngle : 0.0;
}

BOOL CQVTPCircularGaugeImpl::IsClosedRange(int nScale) const
{
    const CQVTPCircularGaugeScale* p = GetCircularScale(nScale);
    return p != NULL && p->m_bIsClosed;
}

BOOL CQVTPCircularGaugeImpl::IsDrawLastTickMark(int nScale) const
{
    const CQVTPCircularGaugeScale* p = GetCircularScale(nScale);
    return p != NULL && p->m_bDrawLastTickMark;
}

BOOL CQVTPCircularGaugeImpl::IsAnimationThroughStart(int nScale) const
{
    const CQVTPCircularGaugeScale* p = GetCircularScale(nScale);
    return p != NULL && p->m_bAnimationThroughStart;
}

BOOL CQVTPCircularGaugeImpl::IsLabelsRotation(int nScale) const
{
    const CQVTPCircularGaugeScale* p = GetCircularScale(nScale);
    return p != NULL && p->m_bRotateLabels;
}

void CQVTPCircularGaugeImpl::SetTextFormat(const CQVTPTextFormat& tf)
{
    // The old format is released before the new one is copied in.
    m_textFormat.Destroy();
    m_textFormat.CopyFrom(tf);
    SetDirty(TRUE, FALSE);
}

// ---- values and angles -------------------------------------------------------------------------

BOOL CQVTPCircularGaugeImpl::ValueToAngle(double dblValue, double& dblAngle, int nScale) const
{
    const CQVTPCircularGaugeScale* p = GetCircularScale(nScale);
    // On FALSE dblAngle is left untouched; OnDrawScale relies on this and presets it.
    if (p == NULL || !std::isfinite(dblValue))
        return FALSE;
    // Start may be larger than finish, so the limits are sorted before the test.
    if (dblValue < std::min(p->m_dblStart, p->m_dblFinish) || dblValue > std::max(p->m_dblStart, p->m_dblFinish))
        return FALSE;
    // A scale without extent maps its only value to its start angle.
    if (p->m_dblFinish == p->m_dblStart)
        dblAngle = p->m_dblStartAngle;
    else
        dblAngle = p->m_dblStartAngle + (p->m_dblFinishAngle - p->m_dblStartAngle) * (dblValue - p->m_dblStart) /
                                            (p->m_dblFinish - p->m_dblStart);
    // With 0 to 100 on 225 to -45 degrees, the value 25 gives 225 - 270 * 0.25 = 157.5.
    return TRUE;
}

// The gauge's circle lives in this square: 200 by 100 at the origin gives (50, 0, 150, 100).
CQVTPRect CQVTPCircularGaugeImpl::CenteredSquare(const CQVTPRect& rect)
{
    const double side = std::min(rect.Width(), rect.Height());
    const CQVTPPoint c = rect.CenterPoint();
    return CQVTPRect(c.x - side / 2.0, c.y - side / 2.0, c.x + side / 2.0, c.y + side / 2.0);
}

// Turns a point into the value at its angle; the distance from the centre matters just for the
// optional inside test. On FALSE dblValue is not written.
BOOL CQVTPCircularGaugeImpl::GetValueFromPoint(const CQVTPPoint& pt, double& dblValue, int nScale,
                                               BOOL bCheckInside)
{
    const CQVTPCircularGaugeScale* p = GetCircularScale(nScale);
    if (p == NULL)
        return FALSE;
    CQVTPRect square = CenteredSquare(m_rect);
    square.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
    const CQVTPPoint c = square.CenterPoint();
    const double side = square.Width();
    // The test is against the circle, so the corners of the square count as outside.
    if (bCheckInside && std::hypot(pt.x - c.x, pt.y - c.y) > side / 2.0)
        return FALSE;
    // Equal angles leave no sweep, and the division further down would be by zero.
    if (p->m_dblStartAngle == p->m_dblFinishAngle)
        return FALSE;

    // Taking c.y - pt.y turns the downward screen axis around, so angles grow counter-clockwise as
    // in Along.
    double a = pt.y != c.y ? Degrees(std::atan2(c.y - pt.y, pt.x - c.x)) : (pt.x < c.x ? -180.0 : 0.0);
    a = Normalize360(a);
    const double S = Normalize360(p->m_dblStartAngle), F = Normalize360(p->m_dblFinishAngle);
    // The raw angles tell the direction. After normalizing, 225 and -45 become 225 and 315 and
    // would look counter-clockwise.
    const BOOL bClockwise = p->m_dblFinishAngle < p->m_dblStartAngle;
    // A point in the gap of an open scale snaps to the nearer end.
    if ((bClockwise && S < a && a < F) || (!bClockwise && F < a && a < S))
        a = std::fabs(F - a) <= std::fabs(S - a) ? F : S;

    // The sweep is measured counter-clockwise from the lower end angle, which is the finish of a
    // clockwise scale.
    const double ref = bClockwise ? p->m_dblFinishAngle : p->m_dblStartAngle;
    const double sweep = Normalize360(a - ref);
    // On the scale 0 to 100 from 225 to -45, a point straight above the centre has angle 90, so
    // the sweep is 135 and B is 50. The result is 100 - 50 = 50. A point straight below is equally
    // far from both ends and snaps to the finish, giving 100.
    const double B = (p->m_dblFinish - p->m_dblStart) * sweep / std::fabs(p->m_dblFinishAngle - p->m_dblStartAngle);
    double v = bClockwise ? p->m_dblFinish - B : p->m_dblStart + B;
    // Holds the result within the range, also for a falling scale and for gap angles that the snap
    // above did not catch.
    v = std::max(std::min(p->m_dblStart, p->m_dblFinish), std::min(std::max(p->m_dblStart, p->m_dblFinish), v));
    dblValue = v;
    return TRUE;
}

// Moves a pointer without rebuilding the face. While m_bInSetValue is set, SetDirty returns at
// once, so the cached image survives and just the dynamic pass changes. The flag has to be cleared
// on each way out.
BOOL CQVTPCircularGaugeImpl::SetValue(double dblVal, int nIndex, UINT uiAnimationTime, BOOL bRedraw)
{
    const BOOL bWasDirty = m_bIsDirty;
    m_bInSetValue = TRUE;
    BOOL bResult = FALSE;
    CQVTPVisualDataObject* pData = GetData(nIndex);
    const CQVTPCircularGaugeScale* pScale = GetCircularScale(GetPointerScale(nIndex));
    // An animated move needs the scale to know the range.
    if (uiAnimationTime != 0 && pScale == NULL)
    {
        m_bInSetValue = FALSE;
        return FALSE;
    }
    // Remembered so that a refused call leaves the pointer where it was, even after the shift
    // below.
    const double dblStored = pData != NULL ? pData->m_dblValue : 0.0;
    const BOOL bInRange = pScale != NULL && std::isfinite(dblVal) &&
                          dblVal >= std::min(pScale->m_dblStart, pScale->m_dblFinish) &&
                          dblVal <= std::max(pScale->m_dblStart, pScale->m_dblFinish);
    // A closed scale turns forward through its start: the animation starts one full turn back.
    // Only a value that will be accepted moves the stored one.
    if (uiAnimationTime != 0 && bInRange && pScale->m_bIsClosed && pScale->m_bAnimationThroughStart &&
        dblVal < GetValue(nIndex))
        pData->m_dblValue -= std::fabs(pScale->m_dblFinish - pScale->m_dblStart);
    // On a closed scale 0 to 360, going from 350 to 10 has changed the stored value to -10. The
    // base then animates from -10 to 10 in steps of 2 instead of running 340 back.
    bResult = CQVTPGaugeImpl::SetValue(dblVal, nIndex, uiAnimationTime, FALSE);
    if (!bResult && pData != NULL)
        pData->m_dblValue = dblStored;
    m_bIsDirty = bWasDirty;
    // Cleared before the redraw: that paints at once, and OnDraw itself needs a working SetDirty.
    m_bInSetValue = FALSE;
    if (bRedraw)
        Redraw();
    return bResult;
}

// The one place where the cached face is dropped. Clearing the flag keeps the image, which lets
// OnDraw clear it before it paints a new one.
void CQVTPCircularGaugeImpl::SetDirty(BOOL bSet, BOOL bRedraw)
{
    if (m_bInSetValue)
        return;
    m_bIsDirty = bSet;
    if (bSet)
        m_ImageCache.Destroy();
    // Sub-gauge faces are painted into this gauge's image, so their flags follow in both
    // directions.
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); i++)
        m_arSubGauges[i]->SetDirty(bSet, FALSE);
    if (bSet && bRedraw)
        Redraw();
}

void CQVTPCircularGaugeImpl::SetRange(double dblStart, double dblFinish, int nScale)
{
    CQVTPGaugeImpl::SetRange(dblStart, dblFinish, nScale);
    // The shapes were built from the old value-angle mapping, and CreateRangeShape reuses a shape
    // that is not empty.
    for (INT_PTR i = 0; i < m_arRanges.GetSize(); i++)
        m_arRanges[i]->m_shape.Clear();
}

// ---- owner, rectangle, copies ------------------------------------------------------------------

CWnd* CQVTPCircularGaugeImpl::SetOwner(CWnd* pWndOwner, BOOL bRedraw)
{
    CWnd* pOld = CQVTPGaugeImpl::SetOwner(pWndOwner, bRedraw);
    // Sub-gauges paint in the same window; the base call has already done any redraw.
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); i++)
        m_arSubGauges[i]->SetOwner(pWndOwner, FALSE);
    return pOld;
}

void CQVTPCircularGaugeImpl::SetScrollOffset(const CQVTPPoint& pt)
{
    CQVTPGaugeImpl::SetScrollOffset(pt);
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); i++)
        m_arSubGauges[i]->SetScrollOffset(pt);
}

void CQVTPCircularGaugeImpl::SetRect(const CQVTPRect& rect, BOOL bRedraw)
{
    CQVTPGaugeImpl::SetRect(rect, FALSE);
    // The new rectangle is stored, but with no area there is no place to compute for the
    // sub-gauges.
    if (rect.Width() == 0.0 || rect.Height() == 0.0)
        return;
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); i++)
    {
        CQVTPGaugeImpl* pSub = m_arSubGauges[i];
        const CQVTPRect r = pSub->GetRect();
        // A corner at (-1, -1) marks a sub-gauge as not placed while its size is kept: 60 by 40
        // becomes (-1, -1, 59, 39). RepositionSubGauges places it at the next paint.
        pSub->SetRect(CQVTPRect(-1.0, -1.0, r.Width() - 1.0, r.Height() - 1.0), FALSE);
    }
    if (bRedraw)
        Redraw();
}

void CQVTPCircularGaugeImpl::CopyFrom(const CQVTPBaseVisualObject& srcObj)
{
    CQVTPGaugeImpl::CopyFrom(srcObj);
    const CQVTPCircularGaugeImpl* p =
        DYNAMIC_DOWNCAST(CQVTPCircularGaugeImpl, const_cast<CQVTPBaseVisualObject*>(&srcObj));
    // A source of another class gives just the base part.
    if (p == NULL || p == this)
        return;
    m_bShapeByTicksArea = p->m_bShapeByTicksArea;
    m_bLabelsOutside = p->m_bLabelsOutside;
    m_bScaleOutsideFace = p->m_bScaleOutsideFace;
    m_CapSize = p->m_CapSize;
    m_dblLabelArea = p->m_dblLabelArea;
    m_Colors = p->m_Colors;
    m_textFormat = p->m_textFormat;
    // Sub-gauges are not copied; those of this gauge are removed so that none stay that belonged
    // to its former content.
    RemoveAllSubGauges();
}

void CQVTPCircularGaugeImpl::OnScaleRatioChanged(const CQVTPSize& sizeOld)
{
    m_textFormat.Scale(GetScaleRatioMid());
    // The factor is relative to the last ratio: from 1.5 to 3.0 the rectangles grow by 2. An old
    // ratio of 0 leaves them as they are.
    const double fx = sizeOld.cx != 0.0 ? m_sizeScaleRatio.cx / sizeOld.cx : 1.0;
    const double fy = sizeOld.cy != 0.0 ? m_sizeScaleRatio.cy / sizeOld.cy : 1.0;
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); i++)
    {
        CQVTPGaugeImpl* pSub = m_arSubGauges[i];
        // Goes first, so that at ratio 1.0 the SetRect inside RestoreSavedRect does not drop the
        // saved rectangle.
        pSub->SetScaleRatio(m_sizeScaleRatio);
        // Back at 1.0 the saved rectangle is used if there is one, which avoids rounding errors
        // from repeated scaling.
        if (m_sizeScaleRatio == CQVTPSize(1.0, 1.0) && pSub->RestoreSavedRect())
            continue;
        const CQVTPRect r = pSub->GetRect();
        const double left = r.left * fx, top = r.top * fy;
        // Tells SetRect that this change comes from scaling, so that the saved rectangle is kept.
        pSub->SetInScaleChange(TRUE);
        pSub->SetRect(CQVTPRect(left, top, left + r.Width() * fx, top + r.Height() * fy), FALSE);
        pSub->SetInScaleChange(FALSE);
    }
    SetDirty(TRUE, FALSE);
}

BOOL CQVTPCircularGaugeImpl::OnSetMouseCursor(const CQVTPPoint& pt)
{
    if (m_bIsInteractiveMode)
    {
        // The sensitive area is the circle of the face and not the rectangle, brought into
        // scrolled coordinates like the point.
        CQVTPRect square = CenteredSquare(m_rect);
        square.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
        square.DeflateRect(1.0, 1.0);
        if (m_bShapeByTicksArea)
        {
            const double fw = m_nFrameSize * GetScaleRatioMid();
            square.DeflateRect(fw, fw);
        }
        const CQVTPPoint c = square.CenterPoint();
        if (std::hypot(pt.x - c.x, pt.y - c.y) <= square.Width() / 2.0)
        {
            ::SetCursor(qvtpGlobalData.LoadHandCursor());
            return TRUE;
        }
    }
    // Outside the circle, or without interactive mode, the inherited cursor handling decides.
    return CQVTPGaugeImpl::OnSetMouseCursor(pt);
}

// ---- sub-gauges --------------------------------------------------------------------------------

void CQVTPCircularGaugeImpl::AddSubGauge(CQVTPGaugeImpl* pGauge, int nPos, const CQVTPSize& size,
                                         const CQVTPPoint& ptOffset, BOOL bAutoDestroy)
{
    // A gauge inside itself would recurse without end in SetDirty and OnDraw.
    if (pGauge == NULL || pGauge == this)
        return;
    pGauge->m_nSubGaugePos = nPos;
    pGauge->m_ptSubGaugeOffset = ptOffset;
    // Decides whether RemoveAllSubGauges deletes the gauge or just forgets it.
    pGauge->SetAutoDestroy(bAutoDestroy);
    // The face of a sub-gauge is painted into the parent's image, so a second cache of its own is
    // turned off.
    if (CQVTPCircularGaugeImpl* pCircular = DYNAMIC_DOWNCAST(CQVTPCircularGaugeImpl, pGauge))
        pCircular->m_bCacheImage = FALSE;
    pGauge->SetOwner(m_pWndOwner, FALSE);
    pGauge->SetParentContainer(m_pParentContainer);
    m_arSubGauges.Add(pGauge);
    // Enters the list as "not placed". A size of 0 by 0 gives an empty rectangle, and
    // PositionSubGauge then asks for the default size.
    pGauge->SetRect(CQVTPRect(-1.0, -1.0, size.cx - 1.0, size.cy - 1.0), FALSE);
    pGauge->SetScaleRatio(m_sizeScaleRatio);
    pGauge->m_bIsSubGauge = TRUE;
}

void CQVTPCircularGaugeImpl::RemoveAllSubGauges()
{
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); i++)
        if (m_arSubGauges[i]->IsAutoDestroy())
            delete m_arSubGauges[i];
    // Gauges that were not deleted are dropped from the list here, so this object no longer
    // touches them.
    m_arSubGauges.RemoveAll();
}

CQVTPSize CQVTPCircularGaugeImpl::GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager*, CQVTPGaugeImpl*)
{
    // A parent with a smaller side of 350 gives a sub-gauge of 100 by 100.
    const double side = std::min(m_rect.Width(), m_rect.Height()) / 3.5;
    size = CQVTPSize(side, side);
    return size;
}

// Places the sub-gauges marked as not placed, and reports whether one of them was dirty, nested
// ones included. OnDraw then rebuilds the image.
BOOL CQVTPCircularGaugeImpl::RepositionSubGauges(CQVTPGraphicsManager* pGM)
{
    BOOL bChanged = FALSE;
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); i++)
    {
        CQVTPGaugeImpl* pSub = m_arSubGauges[i];
        if (pSub->IsDirty())
            bChanged = TRUE;
        const CQVTPRect r = pSub->GetRect();
        // This corner is reserved as the mark, so a gauge put there on purpose would be placed
        // again at each paint.
        if (r.left == -1.0 && r.top == -1.0)
        {
            PositionSubGauge(pGM, pSub, CQVTPSize(r.Width(), r.Height()));
            // Nested gauges are placed after their parent, because their rectangle is computed
            // from its rectangle.
            if (pSub->RepositionSubGauges(pGM))
                bChanged = TRUE;
        }
    }
    return bChanged;
}

void CQVTPCircularGaugeImpl::PositionSubGauge(CQVTPGraphicsManager* pGM, CQVTPGaugeImpl* pGauge,
                                              const CQVTPSize& sizeIn)
{
    if (pGauge == NULL)
        return;
    CQVTPSize size = sizeIn;
    if (size.cx == 0.0 || size.cy == 0.0)
    {
        // The sub-gauge itself proposes a size. If that is empty too, it stays unplaced and is
        // tried again at the next paint.
        pGauge->GetDefaultSubGaugeSize(size, pGM, this);
        if (size.cx == 0.0 || size.cy == 0.0)
            return;
    }
    pGauge->SetRect(CalcSubGaugeRect(m_rect, pGauge, size), FALSE);
}

CQVTPRect CQVTPCircularGaugeImpl::CalcSubGaugeRect(const CQVTPRect& rectParent, const CQVTPGaugeImpl* pGauge,
                                                  const CQVTPSize& size) const
{
    const CQVTPRect sq = CenteredSquare(rectParent);
    const CQVTPPoint c = sq.CenterPoint();
    const double ratio = GetScaleRatioMid();
    // Frame thickness and half the cap size limit the free strip on each side of the centre.
    const double t = m_nFrameSize * ratio, q = m_CapSize * ratio / 2.0;
    CQVTPPoint pt;
    switch (pGauge->m_nSubGaugePos)
    {
    case 0: pt = sq.TopLeft(); break;
    // Halfway between frame and cap. With a square of 200, frame 5 and cap 15 the strip runs from
    // 5 to 92.5, so y is 48.75. The next three cases do the same below, left and right.
    case 1: pt = CQVTPPoint(c.x, (sq.top + t) + ((c.y - q) - (sq.top + t)) / 2.0); break;
    case 2: pt = CQVTPPoint(c.x, (c.y + q) + ((sq.bottom - t) - (c.y + q)) / 2.0); break;
    case 3: pt = CQVTPPoint((sq.left + t) + ((c.x - q) - (sq.left + t)) / 2.0, c.y); break;
    case 4: pt = CQVTPPoint((c.x + q) + ((sq.right - t) - (c.x + q)) / 2.0, c.y); break;
    default: pt = c; break;
    }
    // The point is the middle of the sub-gauge except for position 0, where it is the top left
    // corner.
    if (pGauge->m_nSubGaugePos != 0)
    {
        pt.x -= size.cx / 2.0;
        pt.y -= size.cy / 2.0;
    }
    // The offset comes last and applies to all positions; it is not multiplied by the ratio.
    pt.x += pGauge->m_ptSubGaugeOffset.x;
    pt.y += pGauge->m_ptSubGaugeOffset.y;
    return CQVTPRect(pt, size);
}

// ---- drawing -----------------------------------------------------------------------------------

void CQVTPCircularGaugeImpl::DrawOutlinedEllipse(CQVTPGraphicsManager* pGM, const CQVTPRect& rect,
                                                 const CQVTPBrush& brOutline, double dblWidth)
{
    pGM->DrawEllipse(CQVTPEllipse(rect), brOutline, dblWidth);
    // At ratio 1.0, on a graphics manager without the inner ring capability, a second ellipse one
    // unit further in strengthens the outline.
    if (GetScaleRatioMid() == 1.0 && (pGM->GetCapabilities() & CAP_INNER_RING) == 0)
    {
        CQVTPRect r = rect;
        r.DeflateRect(1.0, 1.0);
        pGM->DrawEllipse(CQVTPEllipse(r), brOutline, 1.0);
    }
}

// Paints the passes asked for in dwFlags. m_rect is changed for a while, to the image's
// coordinates and later by the scroll offset, and is put back from rectSaved before the end.
void CQVTPCircularGaugeImpl::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& /*rectClip*/, DWORD dwFlags)
{
    if (pGM == NULL || m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || !m_bIsVisible)
        return;
    // When the target is itself an image, the face is drawn straight into it.
    const BOOL bCache = m_bCacheImage && pGM->GetBoundImage() == NULL;
    // Runs first, because placing changes rectangles that both passes need.
    if (RepositionSubGauges(pGM) && bCache)
        SetDirty(TRUE, FALSE);
    // The frame gradient with its two colours swapped, used for the inner ring. SetTheme empties
    // it to have it made again.
    if (m_Colors.m_brFrameFillInv.IsEmpty())
    {
        const CQVTPBrush& f = m_Colors.m_brFrameFill;
        m_Colors.m_brFrameFillInv.SetColors(f.GetGradientColor(), f.GetColor(), f.GetGradientType(), f.GetOpacity());
    }

    const CQVTPRect rectSaved = m_rect;
    CQVTPGraphicsManager* pImageGM = NULL;
    if (bCache)
    {
        // No image means that nothing can be reused, so the shapes are rebuilt as well.
        if (m_ImageCache.IsNull())
            SetDirty(TRUE, FALSE);
        else if (!m_bIsDirty && (dwFlags & DRAW_STATIC) != 0)
        {
            pGM->DrawImage(m_ImageCache, m_rect.TopLeft(), CQVTPSize(), 1.0, 1);
            // The face is done; what is left may be the dynamic pass alone.
            dwFlags &= ~DRAW_STATIC;
            if (dwFlags == 0)
                return;
        }
        if ((dwFlags & DRAW_STATIC) != 0)
        {
            // If no manager comes back, the face is drawn directly on pGM below.
            pImageGM = pGM->CreateManagerForImage(m_rect, &m_ImageCache);
            // The image has its own origin, so the gauge is drawn at (0, 0) with its size
            // unchanged.
            if (pImageGM != NULL)
                m_rect = CQVTPRect(0.0, 0.0, rectSaved.Width(), rectSaved.Height());
        }
    }

    // Has to happen before any drawing: the shapes and tick positions hold coordinates and are not
    // recomputed while they are filled.
    if (m_bIsDirty)
    {
        m_shapeOuter.Clear();
        m_shapeInner.Clear();
        for (INT_PTR i = 0; i < m_arRanges.GetSize(); i++)
            m_arRanges[i]->m_shape.Clear();
        for (INT_PTR i = 0; i < m_arScales.GetSize(); i++)
            m_arScales[i]->ResetCache();
        SetDirty(FALSE, FALSE);
    }

    const double ratio = GetScaleRatioMid();
    const double fw = m_nFrameSize * ratio;
    // Computes the square of the face from the present m_rect. The dynamic pass calls it again,
    // since the static pass may have worked in image coordinates.
    auto faceSquare = [&](double& R0, CQVTPPoint& c) {
        CQVTPRect q = CenteredSquare(m_rect);
        q.DeflateRect(m_sizeScaleRatio.cx, m_sizeScaleRatio.cx);
        if (m_bShapeByTicksArea)
            q.DeflateRect(fw, fw);
        c = q.CenterPoint();
        R0 = q.Height() / 2.0;
        return q;
    };

    if ((dwFlags & DRAW_STATIC) != 0)
    {
        CQVTPGraphicsManager* pTarget = pImageGM != NULL ? pImageGM : pGM;
        double R0 = 0.0;
        CQVTPPoint c;
        const CQVTPRect q = faceSquare(R0, c);
        DrawStatic(pTarget, q, c, R0);
        if (!bCache || pImageGM != NULL)
        {
            for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); i++)
            {
                CQVTPGaugeImpl* pSub = m_arSubGauges[i];
                if (!pSub->IsVisible() || pSub->GetRect().IsRectEmpty())
                    continue;
                const CQVTPRect rSub = pSub->GetRect();
                if (pImageGM != NULL)
                {
                    CQVTPRect rMoved = rSub;
                    // Brings the sub-gauge into the image: with the parent at (100, 50), a gauge
                    // at (130, 90) is drawn at (30, 40). Its real rectangle is put back after the
                    // call.
                    rMoved.OffsetRect(-rectSaved.left, -rectSaved.top);
                    pSub->MoveRectTo(rMoved);
                }
                pSub->OnDraw(pTarget, pSub->GetRect(), DRAW_STATIC);
                pSub->MoveRectTo(rSub);
            }
        }
        if (pImageGM != NULL)
        {
            // The manager that draws into the image is gone before the image is used as a source.
            delete pImageGM;
            m_rect = rectSaved;
            pGM->DrawImage(m_ImageCache, m_rect.TopLeft(), CQVTPSize(), 1.0, 1);
        }
    }
    m_rect = rectSaved;

    if ((dwFlags & DRAW_DYNAMIC) == 0)
        return;
    double R0 = 0.0;
    CQVTPPoint c;
    faceSquare(R0, c);
    const CQVTPGaugeScaleObject* pScale0 = GetScale(0);
    const double offset0 = pScale0 != NULL ? pScale0->m_dblOffsetFromFrame : 0.0;
    const double major0 = pScale0 != NULL ? pScale0->m_dblMajorTickMarkSize : 0.0;
    // Pointers end inside the ticks of scale 0. With R0 99, frame 5, offset 5 and major ticks of
    // 10 at ratio 1.0, the radius is 99 - 5 - 15 = 79.
    double Rp = R0 - fw - (offset0 + major0) * ratio;
    // GetPointerPoints takes its centre from m_rect, so the scroll offset is applied there.
    if (m_bIsSubGauge)
        m_rect.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); i++)
    {
        CQVTPGaugeImpl* pSub = m_arSubGauges[i];
        if (!pSub->IsVisible() || pSub->GetRect().IsRectEmpty())
            continue;
        CQVTPRect r = pSub->GetRect();
        r.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
        pSub->OnDraw(pGM, r, DRAW_DYNAMIC);
    }
    // Uses the label area stored by the last DrawStatic, as that pass does not run when the image
    // is reused.
    if (m_bScaleOutsideFace)
        Rp -= m_dblLabelArea + fw - major0 * ratio;
    const BOOL bShadows = (pGM->GetCapabilities() & CAP_SHADOWS) != 0;
    for (int i = 0; i < GetDataCount(); i++)
    {
        CQVTPPointsArray pts, shadow;
        // Computed at each paint, since an animated value differs from one to the next.
        GetPointerPoints(Rp, pts, i, FALSE);
        if (bShadows)
            GetPointerPoints(Rp, shadow, i, TRUE);
        OnDrawPointer(pGM, pts, shadow, i);
    }
    m_rect = rectSaved;
    // The cap comes last to cover the pointer roots; sizes up to 2 show none. The centre was taken
    // before m_rect was shifted, so a sub-gauge's offset is applied here separately.
    if (m_CapSize > 2.0)
    {
        CQVTPPoint cc = c;
        if (m_bIsSubGauge)
        {
            cc.x -= m_ptScrollOffset.x;
            cc.y -= m_ptScrollOffset.y;
        }
        const double r = m_CapSize * ratio;
        OnDrawPointerCap(pGM, CQVTPRect(cc.x - r, cc.y - r, cc.x + r, cc.y + r));
    }
}

// Paints from back to front: frame and face, coloured ranges, then the scales, so that ticks and
// labels lie on the ranges.
void CQVTPCircularGaugeImpl::DrawStatic(CQVTPGraphicsManager* pGM, const CQVTPRect& rectFace,
                                        const CQVTPPoint& c, double R0)
{
    const double ratio = GetScaleRatioMid();
    const double fw = m_nFrameSize * ratio;
    const BOOL bInnerRingCap = (pGM->GetCapabilities() & CAP_INNER_RING) != 0;
    // With a frame of 2 or less no inner face is set off, so the outer shape already takes the
    // face brush.
    const CQVTPBrush& brFrame = m_nFrameSize > 2 ? m_Colors.m_brFrameFill : m_Colors.m_brFill;
    const BOOL bInnerRing = m_nFrameSize > 2 && !m_bShapeByTicksArea && bInnerRingCap;

    CQVTPRect rectFrame = rectFace;
    if (m_bIsSubGauge)
        rectFrame.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
    if (m_bScaleOutsideFace)
    {
        // Room for labels outside the face: the largest label of scale 0 plus the deeper of its
        // major ticks and the widest range. The frame shrinks by that and 10 units more.
        double d = GetTickMarkSize(TRUE, 0);
        for (INT_PTR i = 0; i < m_arRanges.GetSize(); i++)
            d = std::max(d, std::max(m_arRanges[i]->m_dblStartWidth, m_arRanges[i]->m_dblFinishWidth));
        d *= ratio;
        m_dblLabelArea = GetMaxLabelSize(pGM, 0) + d;
        rectFrame.DeflateRect(10.0 * m_sizeScaleRatio.cx + m_dblLabelArea, 10.0 * m_sizeScaleRatio.cy + m_dblLabelArea);
    }

    if (m_bShapeByTicksArea)
    {
        // The outer shape is the frame and the inner one, drawn over it, the face. Both are kept
        // until the gauge is painted dirty.
        if (CreateShapeArea(c, R0, m_shapeOuter, FALSE))
        {
            pGM->FillGeometry(m_shapeOuter, brFrame);
            pGM->DrawGeometry(m_shapeOuter, m_Colors.m_brFrameOutline, ratio);
        }
        if (m_nFrameSize > 2 && CreateShapeArea(c, R0, m_shapeInner, TRUE))
        {
            pGM->FillGeometry(m_shapeInner, m_Colors.m_brFill);
            pGM->DrawGeometry(m_shapeInner, m_Colors.m_brFrameOutline, ratio);
        }
    }
    else
    {
        CQVTPRect r = rectFrame;
        pGM->FillEllipse(CQVTPEllipse(r), brFrame);
        DrawOutlinedEllipse(pGM, r, m_Colors.m_brFrameOutline, ratio);
        if (m_nFrameSize > 2)
        {
            r.DeflateRect(fw, fw);
            if (bInnerRing)
            {
                // The ring with the swapped gradient takes one frame width, and the face begins
                // after a second one.
                pGM->FillEllipse(CQVTPEllipse(r), m_Colors.m_brFrameFillInv);
                r.DeflateRect(fw, fw);
                pGM->DrawEllipse(CQVTPEllipse(r), m_Colors.m_brFrameOutline, 1.0);
            }
        }
        pGM->FillEllipse(CQVTPEllipse(r), m_Colors.m_brFill);
        if (ratio == 1.0 && !bInnerRingCap)
        {
            pGM->DrawEllipse(CQVTPEllipse(r), m_Colors.m_brFill, 1.0);
            CQVTPRect rIn = r;
            rIn.DeflateRect(1.0, 1.0);
            pGM->DrawEllipse(CQVTPEllipse(rIn), m_Colors.m_brFrameOutline, 1.0);
        }
    }

    // An outside scale starts from the full radius, an inside one from the inner edge of the
    // frame.
    const double R = m_bScaleOutsideFace ? R0 : R0 - fw;
    for (INT_PTR i = 0; i < m_arRanges.GetSize(); i++)
    {
        CQVTPGaugeColoredRangeObject* pRange = m_arRanges[i];
        if (CreateRangeShape(c, R, pRange->m_shape, pRange->m_dblStartValue, pRange->m_dblFinishValue,
                             pRange->m_dblStartWidth, pRange->m_dblFinishWidth, pRange->m_dblOffsetFromFrame,
                             pRange->m_nScale))
        {
            pGM->FillGeometry(pRange->m_shape, pRange->m_brFill);
            pGM->DrawGeometry(pRange->m_shape, pRange->m_brOutline, ratio);
        }
    }
    for (int i = 0; i < GetScalesCount(); i++)
        OnDrawScale(pGM, i, c, R);
}

// Builds the band between the values a and b, with width w1 at a and w2 at b, in o units from the
// edge. The scale's own band and the coloured ranges both use it.
BOOL CQVTPCircularGaugeImpl::CreateRangeShape(const CQVTPPoint& c, double r, CQVTPComplexGeometry& shape,
                                              double a, double b, double w1, double w2, double o, int nScale)
{
    // A filled shape is taken as current, whatever the arguments; a change to them needs the shape
    // cleared first.
    if (!shape.IsEmpty())
        return TRUE;
    const CQVTPGaugeScaleObject* pScale = GetScale(nScale);
    double A1 = 0.0, A2 = 0.0;
    // Both ends must lie on the scale, otherwise there is no band at all.
    if (pScale == NULL || !ValueToAngle(a, A1, nScale) || !ValueToAngle(b, A2, nScale))
        return FALSE;
    const double ratio = GetScaleRatioMid();
    // Width 0 stands for the default, which reaches from the edge past the major ticks. It is
    // settled before w2, which falls back to it.
    if (w1 == 0.0)
        w1 = pScale->m_dblMajorTickMarkSize + pScale->m_dblOffsetFromFrame;
    if (w2 == 0.0)
        w2 = w1;
    double Ro = r - (o + 1.0) * ratio;
    if (m_bScaleOutsideFace)
        Ro -= m_dblLabelArea;
    const double minR = m_CapSize * ratio + 0.5;
    // The inner edge stays outside the cap: with Ro 93, a cap of 15 and ratio 1.0, a width of 10
    // gives 83, while a width of 90 would give 3 and is held at 15.5.
    const double Ri1 = std::max(Ro - w1 * ratio, minR), Ri2 = std::max(Ro - w2 * ratio, minR);
    const BOOL bClockwise = A1 > A2;
    // Tells AddArc which of the two possible arcs is meant; from 175 degrees on it is the long
    // one.
    const BOOL bLarge = std::fabs(A2 - A1) >= 175.0;
    shape.Clear();
    shape.SetStart(Along(c, Ro, Radians(A1)));
    shape.SetClosed(TRUE);
    shape.AddArc(Along(c, Ro, Radians(A2)), Ro, Ro, bClockwise, bLarge);
    shape.AddLine(Along(c, Ri2, Radians(A2)));
    // The way back uses one radius. With equal widths it is the inner radius itself; for a
    // tapering band the mean makes the arc join both ends.
    const double Rm = (Ri1 + Ri2) / 2.0;
    shape.AddArc(Along(c, Ri1, Radians(A1)), Rm, Rm, !bClockwise, bLarge);
    return TRUE;
}

// Builds a sector that follows the scales' angles instead of a full circle, with a margin around
// the outer ticks; bInner selects the face, otherwise the frame around it.
BOOL CQVTPCircularGaugeImpl::CreateShapeArea(const CQVTPPoint& c, double r, CQVTPComplexGeometry& shape,
                                             BOOL bInner)
{
    if (!shape.IsEmpty())
        return TRUE;
    if (m_arScales.GetSize() == 0 || r <= 0.0)
        return FALSE;
    // Seeded beyond any real angle. The largest start and the smallest finish enclose all scales
    // that run clockwise.
    double maxStart = -2147483647.0, minFinish = 2147483647.0;
    for (int i = 0; i < GetScalesCount(); i++)
        if (const CQVTPCircularGaugeScale* p = GetCircularScale(i))
        {
            maxStart = std::max(maxStart, p->m_dblStartAngle);
            minFinish = std::min(minFinish, p->m_dblFinishAngle);
        }
    const double a1 = std::min(maxStart, minFinish), a2 = std::max(maxStart, minFinish);
    const double ratio = GetScaleRatioMid();
    const double fw = m_nFrameSize * ratio;
    // The margin as a length, and in the next line as an angle on the arc. With cap 15, frame 5
    // and r 100 it is 17.5, or about 10 degrees at each end.
    const double k = m_CapSize * ratio + fw / 2.0;
    const double m = Degrees(k / r);
    double lo = a1 - m, hi = a2 + m;
    // Default angles give about -55 to 235 degrees, so the long arc; it is closed by a straight
    // line, without the corner point.
    const BOOL bLarge = std::fabs(hi - lo) >= 175.0;
    const double mid = (a1 + a2) / 2.0;
    const double h = Radians(a2 - mid);
    const double sinH = std::sin(h);
    // Two edges moved outwards by k meet k / sin(h) behind the centre. For a quarter scale h is 45
    // degrees, and 17.5 becomes about 24.7.
    double back = sinH != 0.0 ? k / sinH : 0.0;
    double radius = r;
    if (!bInner)
    {
        // The frame is wider by fw on the arc and on both straight edges.
        radius = r + fw;
        lo -= Degrees(fw / r);
        hi += Degrees(fw / r);
        if (sinH != 0.0)
            back += fw / sinH;
    }
    // Lies on the far side of the centre from the middle of the scale, hence the opposite signs to
    // Along.
    const CQVTPPoint P(c.x - back * std::cos(Radians(mid)), c.y + back * std::sin(Radians(mid)));
    shape.Clear();
    shape.SetStart(Along(c, radius, Radians(lo)));
    shape.SetClosed(TRUE);
    shape.AddArc(Along(c, radius, Radians(hi)), radius, radius, lo >= hi, bLarge);
    if (!bLarge)
        shape.AddLine(P);
    return TRUE;
}

// Gives the largest width or height among the labels of the major ticks, or 0.0 without such
// ticks. It walks the same ticks as OnDrawScale, so the reserved room fits what is drawn.
double CQVTPCircularGaugeImpl::GetMaxLabelSize(CQVTPGraphicsManager* pGM, int nScale)
{
    const CQVTPCircularGaugeScale* pScale = GetCircularScale(nScale);
    if (pScale == NULL || CQVTPGaugeImpl::MajorTickEvery(pScale->m_dblMajorTickMarkStep) == 0)
        return 0.0;
    CArray<double, double> ticks;
    CalcTickValues(*pScale, ticks, TickRoomOnArc(m_rect, *pScale));
    double result = 0.0;
    const BOOL bRising = pScale->m_dblFinish > pScale->m_dblStart;
    for (int i = 0; i < ticks.GetSize(); i++)
    {
        // The last tick is passed on separately, and just for a rising scale, in the same way as
        // when drawing.
        if (!IsMajorTick(i, bRising && i == ticks.GetSize() - 1, pScale->m_dblMajorTickMarkStep))
            continue;
        CString str;
        GetTickMarkLabel(str, pScale->m_strLabelFormat, ticks[i], nScale);
        CQVTPSize size;
        GetTickMarkTextLabelSize(size, pGM, str, m_textFormat);
        result = std::max(result, std::max(size.cx, size.cy));
    }
    return result;
}

void CQVTPCircularGaugeImpl::OnDrawScale(CQVTPGraphicsManager* pGM, int nScale, const CQVTPPoint& c, double R)
{
    CQVTPCircularGaugeScale* pScale = GetCircularScale(nScale);
    if (pScale == NULL)
        return;
    const double ratio = GetScaleRatioMid();
    const CQVTPBrush brFill = Pick(pScale->m_brFill, m_Colors.m_brScaleFill);
    const CQVTPBrush brOutline = Pick(pScale->m_brOutline, m_Colors.m_brScaleOutline);
    // The band behind the ticks needs at least one brush, from the scale or the theme.
    if ((!brFill.IsEmpty() || !brOutline.IsEmpty()) &&
        CreateRangeShape(c, R, pScale->m_shape, pScale->m_dblStart, pScale->m_dblFinish,
                         pScale->m_dblMajorTickMarkSize, pScale->m_dblMajorTickMarkSize, pScale->m_dblOffsetFromFrame,
                         nScale))
    {
        pGM->FillGeometry(pScale->m_shape, brFill);
        pGM->DrawGeometry(pScale->m_shape, brOutline, ratio);
    }

    const double Rprime = R - (pScale->m_dblOffsetFromFrame + 1.0) * ratio;
    // Runs along with the label cache, so it must start at 0 for each scale.
    m_nLabelIndex = 0;
    // Empty arrays mean the first paint since ResetCache: positions are computed and stored, later
    // paints read them by index.
    const BOOL bCompute = pScale->m_arTickMarksCacheOuter.GetSize() == 0;
    double Rt = Rprime;
    // Labels take the outer edge, so the ticks move inwards by the largest label and the frame.
    if (m_bLabelsOutside)
        Rt = Rprime - (GetMaxLabelSize(pGM, nScale) + (m_nFrameSize + 1) * ratio);

    // A local copy, because the drawing angle changes from label to label.
    CQVTPTextFormat tf(m_textFormat);
    if (pScale->m_bRotateLabels || tf.m_dblDrawingAngle != 0.0)
    {
        tf.m_nTextAlignment = 2;
        tf.m_nTextVertAlignment = 2;
    }

    CArray<double, double> ticks;
    CalcTickValues(*pScale, ticks, TickRoomOnArc(m_rect, *pScale));
    const int count = (int)ticks.GetSize();
    const BOOL bRising = pScale->m_dblFinish > pScale->m_dblStart;
    const double majorSize = pScale->m_dblMajorTickMarkSize, minorSize = pScale->m_dblMinorTickMarkSize;
    for (int i = 0; i < count; i++)
    {
        const double v = ticks[i];
        const BOOL bLast = bRising && i == count - 1;
        const BOOL bMajor = IsMajorTick(i, bLast, pScale->m_dblMajorTickMarkStep);
        const double len = (bMajor ? majorSize : minorSize) * ratio;
        // Stays in force if ValueToAngle refuses the tick.
        double angleDeg = pScale->m_dblStartAngle;
        ValueToAngle(v, angleDeg, nScale);
        const double angle = Radians(angleDeg);

        if (bCompute)
        {
            double R1 = Rt;
            if (!bMajor)
            {
                // With major ticks of 10 and minor ones of 6, D is 4. On an inside scale, position
                // 0 aligns the outer ends, position 1 moves the short tick in by 2 and centres it,
                // and other positions move it by 4 to the inner ends.
                const double D = (majorSize - minorSize) * ratio;
                // An outside scale starts with the inner ends aligned, so the shift below goes
                // outwards.
                if (m_bScaleOutsideFace)
                    R1 -= D;
                if (pScale->m_nMinorTickMarkPosition != 0 && D > 0.0)
                {
                    const double shift = pScale->m_nMinorTickMarkPosition == 1 ? D / 2.0 : D;
                    R1 += m_bScaleOutsideFace ? shift : -shift;
                }
            }
            // Stored for each tick, including those skipped below, so that the index i fits both
            // arrays.
            pScale->m_arTickMarksCacheOuter.Add(Along(c, R1, angle));
            pScale->m_arTickMarksCacheInner.Add(Along(c, R1 - len, angle));
        }
        if (i >= pScale->m_arTickMarksCacheOuter.GetSize())
            break;
        const CQVTPPoint ptOuter = pScale->m_arTickMarksCacheOuter[i];
        const CQVTPPoint ptInner = pScale->m_arTickMarksCacheInner[i];

        // On a closed rising scale the first and last tick share one place. One of them is left
        // out together with its label.
        const BOOL bSkip = pScale->m_bIsClosed &&
                           ((i == 0 && pScale->m_bDrawLastTickMark) || (bLast && !pScale->m_bDrawLastTickMark));
        if (len > 0.0 && !bSkip)
            OnDrawTickMark(pGM, ptOuter, ptInner, bMajor ? pScale->m_nMajorTickMarkStyle : pScale->m_nMinorTickMarkStyle,
                           bMajor, v, angle, nScale, bMajor ? pScale->m_brTickMarkMajor : pScale->m_brTickMarkMinor,
                           bMajor ? pScale->m_brTickMarkMajorOutline : pScale->m_brTickMarkMinorOutline);
        if (!bMajor)
            continue;

        CString str;
        GetTickMarkLabel(str, pScale->m_strLabelFormat, v, nScale);
        CQVTPRect rectLabel;
        if (!str.IsEmpty())
        {
            // At the top of the dial, 90 degrees, the label stands upright.
            if (pScale->m_bRotateLabels)
                tf.m_dblDrawingAngle = angleDeg - 90.0;
            if (bCompute)
            {
                // Outside labels hang on the outer radius, the others on the inner end of the
                // tick. The next lines move the point towards the centre, by up to 5 units
                // sideways and 10 vertically.
                const CQVTPPoint P = m_bLabelsOutside ? Along(c, Rprime, angle) : ptInner;
                const double X = P.x - 5.0 * ratio * std::cos(angle);
                const double Y = P.y + 10.0 * ratio * std::sin(angle);
                CQVTPSize size;
                GetTickMarkTextLabelSize(size, pGM, str, tf);
                const double w = size.cx, h = size.cy;
                if (pScale->m_bRotateLabels)
                    rectLabel = CQVTPRect(X - w / 2.0 * std::cos(angle), Y - h / 2.0 * std::sin(angle),
                                          X + w / 2.0 * std::cos(angle), Y + h / 2.0 * std::sin(angle));
                else
                {
                    // A label that would reach the vertical axis is centred on its point.
                    // Otherwise it extends towards the middle: to the right on the left half, to
                    // the left on the right half.
                    const double top = Y - h / 2.0;
                    double left;
                    if (w > std::fabs(ptInner.x - c.x))
                        left = X - w / 2.0;
                    else if (ptInner.x < c.x)
                        left = X;
                    else
                        left = X - w;
                    rectLabel = CQVTPRect(left, top, left + w, top + h);
                }
                pScale->m_arLabelsCache.Add(rectLabel);
            }
            else if (m_nLabelIndex < pScale->m_arLabelsCache.GetSize())
                rectLabel = pScale->m_arLabelsCache[m_nLabelIndex];
            if (!bSkip)
                OnDrawTickMarkTextLabel(pGM, tf, rectLabel, str, v, nScale,
                                        Pick(pScale->m_brText, m_Colors.m_brText));
        }
        else if (bCompute)
            pScale->m_arLabelsCache.Add(CQVTPRect());
        // Counts each major tick, also with an empty or skipped label, for which a rectangle is
        // cached too. Without that the later labels would take a neighbour's place.
        m_nLabelIndex++;
    }
}

// Draws one tick between A, the outer end, and B, the inner end, in one of five styles; another
// number draws nothing.
void CQVTPCircularGaugeImpl::OnDrawTickMark(CQVTPGraphicsManager* pGM, const CQVTPPoint& A, const CQVTPPoint& B,
                                            int nStyle, BOOL bMajor, double dblVal, double dblAngle, int nScale,
                                            const CQVTPBrush& brFillIn, const CQVTPBrush& brOutlineIn)
{
    const CQVTPGaugeScaleObject* pScale = GetScale(nScale);
    if (pScale == NULL)
        return;
    const double ratio = GetScaleRatioMid();
    // The width follows the major tick size, for minor ticks too.
    const double W = pScale->m_dblMajorTickMarkSize * ratio;
    CQVTPBrush brFill = Pick(brFillIn, m_Colors.m_brTickMarkFill);
    CQVTPBrush brOutline = Pick(brOutlineIn, m_Colors.m_brTickMarkOutline);
    // A coloured range that contains the value can recolour its ticks; an empty brush in it keeps
    // the normal one.
    if (const CQVTPGaugeColoredRangeObject* pRange = FindColoredRange(dblVal, nScale, RANGE_WITH_TICKS))
    {
        if (!pRange->m_brTickMarkFill.IsEmpty())
            brFill = pRange->m_brTickMarkFill;
        if (!pRange->m_brTickMarkOutline.IsEmpty())
            brOutline = pRange->m_brTickMarkOutline;
    }
    // The direction across the tick, used to spread the corners to both sides.
    const double perp = dblAngle - kPi / 2.0;
    CQVTPPointsArray pts;
    switch (nStyle)
    {
    case 0: pGM->DrawLine(A, B, brOutline, ratio); return;
    case 1:
    case 4:
    {
        // With W 12 the base is 8 wide for a major tick and 6 for a minor one. Style 1 points to
        // the centre, style 4 outwards.
        const double half = (bMajor ? 2.0 * W / 3.0 : W / 2.0) / 2.0;
        const CQVTPPoint& base = nStyle == 1 ? A : B;
        const CQVTPPoint& apex = nStyle == 1 ? B : A;
        pts.Add(Offset(base, half, perp));
        pts.Add(apex);
        pts.Add(Offset(base, -half, perp));
        break;
    }
    case 2:
    {
        // A bar with a quarter of W as its full width.
        const double half = W / 8.0;
        pts.Add(Offset(B, half, perp));
        pts.Add(Offset(A, half, perp));
        pts.Add(Offset(A, -half, perp));
        pts.Add(Offset(B, -half, perp));
        break;
    }
    case 3:
    {
        const CQVTPPoint mid((A.x + B.x) / 2.0, (A.y + B.y) / 2.0);
        // The circle sits halfway along the tick, with half the radius for a minor one.
        const double r = bMajor ? W / 2.0 : W / 4.0;
        const CQVTPEllipse e(mid, r, r);
        pGM->FillEllipse(e, brFill);
        pGM->DrawEllipse(e, brOutline, ratio);
        if (ratio == 1.0 && (pGM->GetCapabilities() & CAP_INNER_RING) == 0)
            pGM->DrawEllipse(CQVTPEllipse(mid, r - 1.0, r - 1.0), brOutline, 1.0);
        return;
    }
    default: return;
    }
    FillAndOutlinePolygon(pGM, pts, brFill, brOutline, ratio);
}

// Fills pts with the outline of a pointer around the centre of m_rect, or leaves it empty if
// pointer or scale is missing. For the shadow the same outline is computed at a slightly turned
// angle.
void CQVTPCircularGaugeImpl::GetPointerPoints(double Rp, CQVTPPointsArray& pts, int nIndex, BOOL bShadow)
{
    pts.RemoveAll();
    if (m_rect.IsRectEmpty())
        return;
    const CQVTPCircularGaugePointer* p = DYNAMIC_DOWNCAST(CQVTPCircularGaugePointer, GetData(nIndex));
    const CQVTPCircularGaugeScale* pScale = p != NULL ? GetCircularScale(p->m_nScale) : NULL;
    if (pScale == NULL)
        return;
    const double ratio = GetScaleRatioMid();
    const double v = p->GetDrawnValue();
    const double s = std::max(0.0, std::min(1.0, p->m_dblSize));
    double L;
    // Size 0 selects a length derived from the scale. Other sizes are a share of Rp held between
    // one half and one, so 0.3 also gives half.
    if (s * ratio == 0.0)
        L = Rp - (pScale->m_dblMinorTickMarkSize + pScale->m_dblOffsetFromFrame) * ratio;
    else
        L = std::max(0.5, std::min(1.0, s * ratio)) * Rp;
    double tail = 0.0;
    if (p->m_bExtraLen)
    {
        tail = m_CapSize > 0.0 ? 1.5 * m_CapSize * ratio : L / 4.0;
        // The tail is one and a half cap sizes, 22.5 for a cap of 15, but no more than half the
        // pointer's length.
        tail = std::max(0.0, std::min(L / 2.0, tail));
    }
    // A scale without extent holds its pointer at the start angle.
    const double span = pScale->m_dblFinish - pScale->m_dblStart;
    // Unlike ValueToAngle this accepts values outside the range. An animation through the start of
    // a closed scale depends on it, as it begins below the start value.
    const double deg = span == 0.0 ? pScale->m_dblStartAngle
                                   : pScale->m_dblStartAngle - (pScale->m_dblStartAngle - pScale->m_dblFinishAngle) *
                                                                   (v - pScale->m_dblStart) / span;
    double a = std::fmod(Radians(deg), 2.0 * kPi);
    if (a < 0.0)
        a += 2.0 * kPi;
    // The right half turns clockwise and the left half counter-clockwise, so the shadow falls
    // below the pointer. A pointer straight up or down gets no shift.
    if (bShadow && a != kPi / 2.0 && a != 3.0 * kPi / 2.0)
        a += (a < kPi / 2.0 || a > 3.0 * kPi / 2.0) ? -0.05 : 0.05;

    CQVTPPoint C = m_rect.CenterPoint();
    if (tail > 0.0)
    {
        // The base moves back and the length grows by the same amount, so the tip stays in place.
        L += tail;
        C = Offset(C, -tail, a);
    }
    const double u = a - kPi / 2.0;
    const CQVTPPoint T = Offset(C, L, a);
    // No wider than a tenth of the radius. Width 0 takes a default of 9 units for style 0 and 5
    // for the other styles.
    double w = std::max(0.0, std::min(Rp / 10.0, p->m_dblWidth * ratio));
    const int style = p->m_nStyle;
    if (w == 0.0 && style >= 0 && style <= 7)
        w = (style == 0 ? 9.0 : 5.0) * ratio;
    const double h = w / 2.0;
    switch (style)
    {
    case 0:
        pts.Add(Offset(C, h, u));
        pts.Add(Offset(C, -h, u));
        pts.Add(T);
        break;
    case 1:
        // Too thin for an area: two points are returned, and OnDrawPointer draws them as a line.
        if (h < 1.0)
        {
            pts.Add(C);
            pts.Add(T);
            break;
        }
        pts.Add(Offset(C, h, u));
        pts.Add(Offset(C, -h, u));
        pts.Add(Offset(T, -h, u));
        pts.Add(Offset(T, h, u));
        break;
    case 2:
    case 3:
    {
        if (h < ratio)
        {
            pts.Add(C);
            pts.Add(T);
            break;
        }
        // The head is as long as the shaft is wide, but at least 10 units. Style 3 adds corners
        // that make it twice as wide as the shaft.
        const double H = std::max(2.0 * h, 10.0 * ratio);
        const CQVTPPoint Bp = Offset(C, L - H, a);
        pts.Add(Offset(C, h, u));
        pts.Add(Offset(C, -h, u));
        pts.Add(Offset(Bp, -h, u));
        if (style == 3)
            pts.Add(Offset(Bp, -2.0 * h, u));
        pts.Add(T);
        if (style == 3)
            pts.Add(Offset(Bp, 2.0 * h, u));
        pts.Add(Offset(Bp, h, u));
        break;
    }
    case 4:
    case 5:
    case 7:
    {
        // These styles are markers around the end of the pointer, w units to each side, with no
        // shaft: a triangle pointing to the centre, a rectangle and a diamond.
        const CQVTPPoint M = Offset(C, L - w, a), N = Offset(C, L + w, a);
        if (style == 4)
        {
            pts.Add(M);
            pts.Add(Offset(N, w, u));
            pts.Add(Offset(N, -w, u));
        }
        else if (style == 5)
        {
            pts.Add(Offset(M, -w, u));
            pts.Add(Offset(M, w, u));
            pts.Add(Offset(N, w, u));
            pts.Add(Offset(N, -w, u));
        }
        else
        {
            const CQVTPPoint D = Offset(C, L, a);
            pts.Add(M);
            pts.Add(Offset(D, -w, u));
            pts.Add(N);
            pts.Add(Offset(D, w, u));
        }
        break;
    }
    case 6:
        pts.Add(Offset(C, L - 2.0 * ratio, a));
        // Not a position: for this style the first point is the centre of a circle and the second
        // holds its two radii, as OnDrawPointer reads them.
        pts.Add(CQVTPPoint(w, w));
        break;
    default: break;
    }
}

void CQVTPCircularGaugeImpl::OnDrawPointer(CQVTPGraphicsManager* pGM, const CQVTPPointsArray& pts,
                                           const CQVTPPointsArray& shadow, int nIndex)
{
    const CQVTPGaugeDataObject* p = DYNAMIC_DOWNCAST(CQVTPGaugeDataObject, GetData(nIndex));
    if (p == NULL)
        return;
    const double ratio = GetScaleRatioMid();
    const CQVTPBrush brFill = Pick(p->m_brFill, m_Colors.m_brPointerFill);
    const CQVTPBrush brOutline = Pick(p->m_brOutline, m_Colors.m_brPointerOutline);
    const BOOL bShadows = (pGM->GetCapabilities() & CAP_SHADOWS) != 0;
    if (p->IsCircle())
    {
        // Centre and radii are both needed; an empty array means that the pointer could not be
        // computed.
        if (pts.GetSize() < 2)
            return;
        if (bShadows && shadow.GetSize() >= 2)
            pGM->FillEllipse(CQVTPEllipse(shadow[0], shadow[1].x, shadow[1].y), GetPointerShadowBrush());
        const CQVTPEllipse e(pts[0], pts[1].x, pts[1].y);
        pGM->FillEllipse(e, brFill);
        pGM->DrawEllipse(e, brOutline, ratio);
        return;
    }
    // The shadow goes first, so that the pointer covers it.
    if (bShadows && shadow.GetSize() > 0)
        pGM->FillGeometry(CQVTPPolygonGeometry(shadow, TRUE), GetPointerShadowBrush());
    const INT_PTR n = pts.GetSize();
    // Two points have no area: they get neither a fill nor a closing line, just the one segment
    // from the loop.
    if (n > 2)
        pGM->FillGeometry(CQVTPPolygonGeometry(pts, TRUE), brFill);
    for (INT_PTR i = 0; i + 1 < n; i++)
        pGM->DrawLine(pts[i], pts[i + 1], brOutline, ratio);
    if (n > 2)
        pGM->DrawLine(pts[n - 1], pts[0], brOutline, ratio);
}

void CQVTPCircularGaugeImpl::OnDrawPointerCap(CQVTPGraphicsManager* pGM, const CQVTPRect& rect)
{
    // Filled before the outline, so that the fill does not cover its inner half.
    pGM->FillEllipse(CQVTPEllipse(rect), m_Colors.m_brCapFill);
    DrawOutlinedEllipse(pGM, rect, m_Colors.m_brCapOutline, GetScaleRatioMid());
}
