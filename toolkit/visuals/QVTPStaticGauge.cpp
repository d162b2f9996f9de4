// Static gauges: the base (back brushes, opacity, drawing pass, blink timer, click posted to
// the host), the frame, the colour indicator and the image and text indicators.
#include "QVTPStaticGauge.h"
#include "QVTPAccessibility.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"

#include <algorithm>
#include <cmath>

// Draws gauges that show a frame, a colour light, an image or a text instead of a scale. Their
// base holds the back and outline brushes, the drawing pass flags and the blinking: a thread timer
// finds the gauge by timer id, OnTimerEvent flips m_bOff, and the redraw lets the light, image and
// text show their off state. In interactive mode, pressing and releasing button 0 ends in
// FireClickEvent, which posts a message to the owner window and the one above it. Each OnDraw
// first checks size, visibility and pass, and clears the dirty flag when done.
IMPLEMENT_DYNAMIC(CQVTPStaticGaugeImpl, CQVTPGaugeImpl)
IMPLEMENT_DYNCREATE(CQVTPStaticFrameImpl, CQVTPStaticGaugeImpl)
IMPLEMENT_DYNCREATE(CQVTPColorIndicatorImpl, CQVTPStaticGaugeImpl)
IMPLEMENT_DYNCREATE(CQVTPImageGaugeImpl, CQVTPStaticGaugeImpl)
IMPLEMENT_DYNCREATE(CQVTPTextGaugeImpl, CQVTPStaticGaugeImpl)

namespace
{
void CALLBACK BlinkTimerProc(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    // Runs from the thread's message loop: nothing may unwind out of here.
    try
    {
        CQVTPBaseVisualObject* pObject = CQVTPBaseVisualObject::FindByTimer((UINT)idEvent);
        // A timer message already queued can arrive after its timer was stopped, so an id that is
        // no longer registered is ignored.
        if (pObject == NULL)
            return;
        // TRUE means the animation has finished. Static gauges return FALSE for their blink timer,
        // so it is not stopped from here.
        if (pObject->OnTimerEvent((UINT)idEvent))
            pObject->StopAnimation((UINT)idEvent, TRUE);
        else
            pObject->Redraw();
    }
    catch (CException* e)
    {
        // MFC exceptions are thrown by pointer and have to be released with Delete.
        e->Delete();
    }
    catch (...)
    {
    }
}
} // namespace

// ---- base --------------------------------------------------------------------------------------

CQVTPStaticGaugeImpl::CQVTPStaticGaugeImpl(CQVTPVisualContainer* pContainer)
    : CQVTPGaugeImpl(pContainer), m_nBlinkInterval(0), m_bOff(FALSE), m_bIsPressed(FALSE), m_dblOpacity(1.0),
      m_DefaultDrawFlags(DRAW_STATIC)
{
    // The blink timer's slot: a plain value, as the gauge has no scale for a pointer.
    AddData(new CQVTPVisualDataObject);
}

// Does nothing while a blink timer is running, so a new interval is only taken once the old timer
// has been stopped.
void CQVTPStaticGaugeImpl::StartBlinking(int nInterval)
{
    CQVTPVisualDataObject* pData = GetData(0);
    if (pData == NULL || pData->m_nAnimTimerID != 0 || nInterval <= 0)
        return;
    // Without a window SetTimer ignores the id passed in and returns a new one, which is the id
    // that has to be stored and registered.
    const UINT id = (UINT)::SetTimer(NULL, 0, (UINT)nInterval, BlinkTimerProc);
    if (id == 0)
        return;
    pData->m_nAnimTimerID = id;
    // Lets BlinkTimerProc find this gauge; without it the ticks would be dropped.
    RegisterTimer(id, this);
    m_nBlinkInterval = nInterval;
}

BOOL CQVTPStaticGaugeImpl::OnTimerEvent(UINT uiTimerID)
{
    // Slot 0 holds the blink timer; any other timer id is left to the base.
    if (GetData(0) == NULL || GetData(0)->m_nAnimTimerID != uiTimerID)
        return CQVTPGaugeImpl::OnTimerEvent(uiTimerID);
    m_bOff = !m_bOff;
    return FALSE;
}

CWnd* CQVTPStaticGaugeImpl::SetOwner(CWnd* pWndOwner, BOOL bRedraw)
{
    // Read before the base call, after which the timer may be gone. Blinking is then started again
    // with the remembered interval.
    const BOOL bBlinking = GetBlinkTimer() != 0;
    CWnd* pOld = CQVTPGaugeImpl::SetOwner(pWndOwner, bRedraw);
    if (bBlinking && GetBlinkTimer() == 0)
        StartBlinking(m_nBlinkInterval);
    return pOld;
}

void CQVTPStaticGaugeImpl::CopyFrom(const CQVTPBaseVisualObject& srcObj)
{
    CQVTPGaugeImpl::CopyFrom(srcObj);
    const CQVTPStaticGaugeImpl* p =
        DYNAMIC_DOWNCAST(CQVTPStaticGaugeImpl, const_cast<CQVTPBaseVisualObject*>(&srcObj));
    if (p == NULL || p == this)
        return;
    // A copied timer id belongs to the source.
    if (CQVTPVisualDataObject* pData = GetData(0))
        pData->m_nAnimTimerID = 0;
    // The interval is copied but no timer is started, so the copy does not blink until
    // StartBlinking is called. The off and pressed states are not taken over here either.
    m_nBlinkInterval = p->m_nBlinkInterval;
    m_dblOpacity = p->m_dblOpacity;
    m_brFill = p->m_brFill;
    m_brOutline = p->m_brOutline;
    m_DefaultDrawFlags = p->m_DefaultDrawFlags;
}

void CQVTPStaticGaugeImpl::SetOpacity(double dblOpacity, BOOL bRedraw)
{
    // Only stored here. The image gauge passes it to DrawImage, and the colour indicator's
    // override also writes it into its brushes.
    m_dblOpacity = dblOpacity;
    if (bRedraw)
        Redraw();
}

void CQVTPStaticGaugeImpl::SetDrawFlags(DWORD dwFlags, BOOL bRedraw)
{
    m_DefaultDrawFlags = dwFlags;
    if (bRedraw)
        Redraw();
}

BOOL CQVTPStaticGaugeImpl::OnMouseDown(int nButton, const CQVTPPoint& pt)
{
    if (m_bIsInteractiveMode && nButton == 0)
    {
        // Arms the click: OnMouseUp fires it and OnCancelMode disarms it.
        m_bIsPressed = TRUE;
        return TRUE;
    }
    return CQVTPGaugeImpl::OnMouseDown(nButton, pt);
}

void CQVTPStaticGaugeImpl::OnMouseUp(int nButton, const CQVTPPoint& pt)
{
    // A release without a press on this gauge goes to the base. The position is not compared with
    // the gauge's rectangle here, only passed on with the click.
    if (m_bIsInteractiveMode && nButton == 0 && m_bIsPressed)
    {
        m_bIsPressed = FALSE;
        FireClickEvent(pt);
        return;
    }
    CQVTPGaugeImpl::OnMouseUp(nButton, pt);
}

void CQVTPStaticGaugeImpl::OnMouseMove(const CQVTPPoint& pt)
{
    // The base sees no mouse moves while the button is held.
    if (!m_bIsPressed)
        CQVTPGaugeImpl::OnMouseMove(pt);
}

BOOL CQVTPStaticGaugeImpl::OnSetMouseCursor(const CQVTPPoint& pt)
{
    if (m_bIsInteractiveMode)
    {
        ::SetCursor(qvtpGlobalData.LoadHandCursor());
        return TRUE;
    }
    return CQVTPGaugeImpl::OnSetMouseCursor(pt);
}

void CQVTPStaticGaugeImpl::OnCancelMode()
{
    // Ends the press without a click; the base is only told when there was no press.
    if (m_bIsPressed)
    {
        m_bIsPressed = FALSE;
        return;
    }
    CQVTPGaugeImpl::OnCancelMode();
}

void CQVTPStaticGaugeImpl::FireClickEvent(const CQVTPPoint& pt)
{
    if (!HasOwnerWindow())
        return;
    HWND hOwner = m_pWndOwner->GetSafeHwnd();
    if (qvtpGlobalData.IsAccessibilityOn && m_bIsInteractiveMode)
    {
        qvtpGlobalData.NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hOwner, OBJID_CLIENT, CHILDID_SELF);
        qvtpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, hOwner, OBJID_CLIENT, CHILDID_SELF);
    }
    // Coordinates are truncated toward zero and cut to 16 bits each.
    auto word = [](double d) -> DWORD {
        // Converting NaN or infinity to an integer is undefined, so they are sent as 0, as are
        // values outside the 32-bit range.
        if (!std::isfinite(d))
            return 0;
        const double t = std::trunc(d);
        const long long v = t < -2147483648.0 ? 0 : t > 2147483647.0 ? 0 : (long long)t;
        // Keeps the low 16 bits in two's complement: -3.5 is truncated to -3 and sent as 0xFFFD,
        // so a receiver has to read each half as a signed short to get the sign back.
        return (DWORD)(v & 0xFFFF);
    };
    // y goes into the high word and x into the low one: (120.7, 35.2) gives 0x00230078.
    const LPARAM lParam = (LPARAM)((word(pt.y) << 16) | word(pt.x));
    // Tells the receiver which gauge was clicked. Both messages are posted, not sent, so their
    // handlers do not run inside this call.
    const WPARAM wParam = (WPARAM)GetID();
    ::PostMessage(hOwner, QVTM_ON_GAUGE_CLICK, wParam, lParam);
    // A child window has no owner in this sense, so its parent is taken instead.
    HWND hNext = ::GetWindow(hOwner, GW_OWNER);
    if (hNext == NULL)
        hNext = ::GetParent(hOwner);
    // This window gets the same values; the coordinates are not converted to its own client area.
    if (hNext != NULL && ::IsWindow(hNext))
        ::PostMessage(hNext, QVTM_ON_GAUGE_CLICK, wParam, lParam);
}

// ---- frame -------------------------------------------------------------------------------------

CQVTPStaticFrameImpl::CQVTPStaticFrameImpl(CQVTPVisualContainer* pContainer)
    : CQVTPStaticGaugeImpl(pContainer), m_strokeStyle(0, 0, 0, 0, 10.0f, 0), m_dblFrameWidth(1.0),
      m_dblCornerRadius(0.0)
{
    m_brOutline = CQVTPBrush(CQVTPColor(0, 0, 0, 1));
}

void CQVTPStaticFrameImpl::SetStrokeStyle(const CQVTPStrokeStyle& style, BOOL bRedraw)
{
    m_strokeStyle = style;
    if (bRedraw)
        Redraw();
}

void CQVTPStaticFrameImpl::SetFrameWidth(double dblWidth, BOOL bRedraw)
{
    m_dblFrameWidth = dblWidth;
    if (bRedraw)
        Redraw();
}

void CQVTPStaticFrameImpl::SetCornerRadius(double dblRadius, BOOL bRedraw)
{
    m_dblCornerRadius = dblRadius;
    if (bRedraw)
        Redraw();
}

void CQVTPStaticFrameImpl::CopyFrom(const CQVTPBaseVisualObject& srcObj)
{
    CQVTPStaticGaugeImpl::CopyFrom(srcObj);
    const CQVTPStaticFrameImpl* p =
        DYNAMIC_DOWNCAST(CQVTPStaticFrameImpl, const_cast<CQVTPBaseVisualObject*>(&srcObj));
    if (p == NULL || p == this)
        return;
    m_strokeStyle = p->m_strokeStyle;
    m_dblFrameWidth = p->m_dblFrameWidth;
    m_dblCornerRadius = p->m_dblCornerRadius;
}

void CQVTPStaticFrameImpl::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect&, DWORD dwFlags)
{
    if (pGM == NULL || m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || !m_bIsVisible || !DrawsInPass(dwFlags))
        return;
    CQVTPRect rect = m_rect;
    if (m_bIsSubGauge)
        rect.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
    // Stroke width and corner radius grow with this ratio: at 2, a width of 1 is drawn as 2.
    const double ratio = GetScaleRatioMid();
    const double width = ratio * m_dblFrameWidth;
    // NULL stands for the default stroke, so a style is only handed over when it differs from
    // that.
    const CQVTPStrokeStyle* pStyle = m_strokeStyle.IsDefault() ? NULL : &m_strokeStyle;
    const BOOL bGDI = pGM->GetType() == CQVTPGraphicsManager::KIND_GDI;
    CQVTPRect rectIn = rect;
    // The inner outline, one scaled unit further in, is drawn only for GDI, which strokes the
    // frame twice.
    rectIn.DeflateRect(m_sizeScaleRatio.cx, m_sizeScaleRatio.cy);
    if (m_dblCornerRadius <= 0.0)
    {
        pGM->FillRectangle(rect, m_brFill);
        pGM->DrawRectangle(rect, m_brOutline, width, pStyle);
        if (bGDI)
            pGM->DrawRectangle(rectIn, m_brOutline, width, pStyle);
    }
    else
    {
        const double r = m_dblCornerRadius * ratio;
        pGM->FillRoundedRectangle(CQVTPRoundedRect(rect, r, r), m_brFill);
        pGM->DrawRoundedRectangle(CQVTPRoundedRect(rect, r, r), m_brOutline, width, pStyle);
        if (bGDI)
            pGM->DrawRoundedRectangle(CQVTPRoundedRect(rectIn, r, r), m_brOutline, width, pStyle);
    }
    SetDirty(FALSE, FALSE);
}

// ---- colour indicator --------------------------------------------------------------------------

CQVTPColorIndicatorColors::CQVTPColorIndicatorColors()
    : m_brFill(CQVTPColor(RGB(50, 205, 50)), CQVTPColor(RGB(255, 255, 255)), 12)
{
    // Derived from the fill's own colour and then darkened. A later change to the fill does not
    // carry over to it.
    m_brOutline = CQVTPBrush(m_brFill.GetColor());
    m_brOutline.MakeDarker(0.1);
}

CQVTPColorIndicatorImpl::CQVTPColorIndicatorImpl(CQVTPVisualContainer* pContainer)
    : CQVTPStaticGaugeImpl(pContainer), m_Shape(SHAPE_ELLIPSE), m_bStretched(FALSE)
{
    RebuildLightColors();
}

void CQVTPColorIndicatorImpl::RebuildLightColors()
{
    // Only drops the cached set; GetLightColors builds it again when needed. Code that changes
    // m_Colors has to call this or update both sets as SetOpacity does, or the off state would
    // show old colours.
    m_pColorsLight.reset();
}

// Builds the lighter set on first use from the current colours. The reference is valid only until
// the next RebuildLightColors, so it should not be kept.
const CQVTPColorIndicatorColors& CQVTPColorIndicatorImpl::GetLightColors() const
{
    if (m_pColorsLight == NULL)
    {
        m_pColorsLight.reset(new CQVTPColorIndicatorColors(m_Colors));
        m_pColorsLight->m_brFill.MakeLighter(0.3);
        m_pColorsLight->m_brOutline.MakeLighter(0.3);
    }
    return *m_pColorsLight;
}

void CQVTPColorIndicatorImpl::SetColors(const CQVTPColorIndicatorColors& colors)
{
    m_Colors = colors;
    RebuildLightColors();
    SetDirty(TRUE, FALSE);
}

void CQVTPColorIndicatorImpl::SetOpacity(double dblOpacity, BOOL bRedraw)
{
    // FALSE holds back the base's redraw, so there is a single one at the end, after the brushes
    // have changed.
    if (dblOpacity != m_dblOpacity)
        CQVTPStaticGaugeImpl::SetOpacity(dblOpacity, FALSE);
    // Applied even when the number is the same, because SetColors may have brought in brushes with
    // another opacity.
    m_Colors.m_brFill.SetOpacity(dblOpacity);
    m_Colors.m_brOutline.SetOpacity(dblOpacity);
    // If the light set does not exist yet, it will later be copied from m_Colors and take this
    // opacity with it.
    if (m_pColorsLight != NULL)
    {
        m_pColorsLight->m_brFill.SetOpacity(dblOpacity);
        m_pColorsLight->m_brOutline.SetOpacity(dblOpacity);
    }
    if (bRedraw)
        Redraw();
}

void CQVTPColorIndicatorImpl::CopyFrom(const CQVTPBaseVisualObject& srcObj)
{
    CQVTPStaticGaugeImpl::CopyFrom(srcObj);
    const CQVTPColorIndicatorImpl* p =
        DYNAMIC_DOWNCAST(CQVTPColorIndicatorImpl, const_cast<CQVTPBaseVisualObject*>(&srcObj));
    if (p == NULL || p == this)
        return;
    m_Colors = p->m_Colors;
    m_Shape = p->m_Shape;
    m_bStretched = p->m_bStretched; // a copy looks like its source
    // The light set is derived data, so the copy builds its own instead of sharing the source's.
    RebuildLightColors();
}

HRESULT CQVTPColorIndicatorImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CQVTPStaticGaugeImpl::get_accRole(varChild, pvarRole);
    if (hr == S_OK)
        pvarRole->lVal = ROLE_SYSTEM_INDICATOR;
    return hr;
}

// Reports the fill colour as text. It reads m_Colors and not the light set, so the answer does not
// change with the blinking. The caller frees the returned string.
HRESULT CQVTPColorIndicatorImpl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    *pszValue = QVTPAcc::AllocText(m_Colors.m_brFill.GetColor().ToString());
    return *pszValue != NULL ? S_OK : E_OUTOFMEMORY;
}

void CQVTPColorIndicatorImpl::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect&, DWORD dwFlags)
{
    if (pGM == NULL || m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || !m_bIsVisible || !DrawsInPass(dwFlags))
        return;
    CQVTPRect rect = m_rect;
    if (m_bIsSubGauge)
        rect.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
    // This fill and the last outline use the base brushes over the whole gauge, while the shape
    // between them uses the indicator's own colours.
    pGM->FillRectangle(rect, m_brFill);
    CQVTPRect rectShape = rect;
    if (!m_bStretched)
    {
        // Unless stretched, the shape fills the largest centred square: a 100 x 60 gauge gives a
        // side of 60 with 20 left free on each side.
        const double side = std::min(rect.Width(), rect.Height());
        const CQVTPPoint c = rect.CenterPoint();
        rectShape = CQVTPRect(c.x - side / 2.0, c.y - side / 2.0, c.x + side / 2.0, c.y + side / 2.0);
    }
    // The off half of a blink shows the lighter colours; the light is not hidden.
    const CQVTPColorIndicatorColors& colors = m_bOff ? GetLightColors() : m_Colors;
    const double ratio = GetScaleRatioMid();
    const BOOL bGDI = pGM->GetType() == CQVTPGraphicsManager::KIND_GDI;
    if (m_Shape == SHAPE_ELLIPSE)
    {
        const CQVTPEllipse ellipse(rectShape);
        if (bGDI)
        {
            pGM->ClipToEllipse(ellipse, CQVTPGraphicsManager::COMBINE_COPY);
            pGM->FillRectangle(rectShape, colors.m_brFill);
            // Has to come before the outline is drawn, as the clip would cut off the half of the
            // stroke that lies outside the ellipse.
            pGM->ResetClip();
        }
        else
        {
            // Direct2D clips to an ellipse with a layer, which not every Direct2D honours
            // (Wine's does not): the ellipse itself is filled, its gradient still spread
            // over the square.
            pGM->FillEllipse(ellipse, colors.m_brFill);
        }
        pGM->DrawEllipse(ellipse, colors.m_brOutline, ratio);
        // As with the frame, GDI gets a second outline just inside the first, here with both radii
        // reduced by 1.
        if (bGDI)
            pGM->DrawEllipse(CQVTPEllipse(ellipse.point, ellipse.radiusX - 1.0, ellipse.radiusY - 1.0),
                             colors.m_brOutline, ratio);
    }
    else
    {
        pGM->FillRectangle(rectShape, colors.m_brFill);
        pGM->DrawRectangle(rectShape, colors.m_brOutline, ratio);
        if (bGDI)
        {
            CQVTPRect rectIn = rectShape;
            rectIn.DeflateRect(m_sizeScaleRatio.cx, m_sizeScaleRatio.cy);
            pGM->DrawRectangle(rectIn, colors.m_brOutline, ratio);
        }
    }
    pGM->DrawRectangle(rect, m_brOutline, ratio);
    SetDirty(FALSE, FALSE);
}

// ---- image indicator ---------------------------------------------------------------------------

CQVTPImageGaugeImpl::CQVTPImageGaugeImpl(UINT uiImageResID, CQVTPVisualContainer* pContainer)
    : CQVTPStaticGaugeImpl(pContainer), m_nVertAlign(ALIGN_NEAR), m_nHorzAlign(ALIGN_NEAR), m_bLockAspectRatio(TRUE)
{
    // Replaces the DRAW_STATIC default that the base constructor has set.
    m_DefaultDrawFlags = DRAW_DYNAMIC;
    SetImage(uiImageResID, FALSE);
}

void CQVTPImageGaugeImpl::SetImage(UINT uiResID, BOOL bRedraw)
{
    SetImage(CQVTPImage(uiResID), bRedraw);
}

void CQVTPImageGaugeImpl::SetImage(const CQVTPImage& image, BOOL bRedraw)
{
    m_Image.Destroy();
    m_Image = image;
    SetDirty(TRUE, bRedraw);
}

void CQVTPImageGaugeImpl::SetImageAlign(int nHorzAlign, int nVertAlign, BOOL bLockAspectRatio, BOOL bRedraw)
{
    m_nHorzAlign = nHorzAlign;
    m_nVertAlign = nVertAlign;
    m_bLockAspectRatio = bLockAspectRatio;
    SetDirty(TRUE, bRedraw);
}

CQVTPSize CQVTPImageGaugeImpl::GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager* pGM, CQVTPGaugeImpl*)
{
    // The image's own size times the scale ratio, the same size OnDraw starts from.
    const CQVTPSize sizeImage = m_Image.GetSize(pGM);
    return size = CQVTPSize(sizeImage.cx * m_sizeScaleRatio.cx, sizeImage.cy * m_sizeScaleRatio.cy);
}

void CQVTPImageGaugeImpl::CopyFrom(const CQVTPBaseVisualObject& srcObj)
{
    CQVTPStaticGaugeImpl::CopyFrom(srcObj);
    const CQVTPImageGaugeImpl* p =
        DYNAMIC_DOWNCAST(CQVTPImageGaugeImpl, const_cast<CQVTPBaseVisualObject*>(&srcObj));
    if (p == NULL || p == this)
        return;
    m_Image = p->m_Image;
    m_nHorzAlign = p->m_nHorzAlign;
    m_nVertAlign = p->m_nVertAlign;
    m_bLockAspectRatio = p->m_bLockAspectRatio;
}

HRESULT CQVTPImageGaugeImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CQVTPStaticGaugeImpl::get_accRole(varChild, pvarRole);
    if (hr == S_OK)
        pvarRole->lVal = ROLE_SYSTEM_GRAPHIC;
    return hr;
}

namespace
{
// One direction of the image's placement: the destination span [dst0, dst1] for an image of
// length len (already times k) in the span [lo, hi], then the source span [src0, src1] cut to
// what stays inside.
void PlaceImageSpan(int nAlign, double lo, double hi, double len, double k, double& dst0, double& dst1,
                    double& src0, double& src1)
{
    switch (nAlign)
    {
    case CQVTPImageGaugeImpl::ALIGN_STRETCH: dst0 = lo; dst1 = hi; break;
    case CQVTPImageGaugeImpl::ALIGN_FAR: dst0 = hi - len; dst1 = hi; break;
    case CQVTPImageGaugeImpl::ALIGN_CENTER: dst0 = lo + (hi - lo - len) / 2.0; dst1 = dst0 + len; break;
    default: dst0 = lo; dst1 = lo + len; break;
    }
    // Where the image would start if nothing were cut; its distance from lo tells how much of the
    // near end is lost.
    const double unclipped = dst0;
    dst0 = std::max(dst0, lo);
    dst1 = std::min(dst1, hi);
    const double d = dst1 - dst0;
    const double srcLen = src1 - src0;
    if (d > 0.0 && d != srcLen)
    {
        // Divided by k because k drawing units cover one source unit. ALIGN_FAR with the span 0 to
        // 100, length 150 and k = 1 starts at -50, is cut to 0 and moves src0 to 50, so the source
        // runs from 50 to 150.
        src0 += (dst0 - unclipped) / k;
        // src1 still holds the old end here, so the minimum keeps the source from running past the
        // image. An image of 50 stretched over 100 keeps its whole source.
        src1 = src0 + std::min(src1 - src0, d / k);
    }
}
} // namespace

void CQVTPImageGaugeImpl::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect&, DWORD dwFlags)
{
    if (pGM == NULL || m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || !m_bIsVisible || !DrawsInPass(dwFlags))
        return;
    CQVTPRect rect = m_rect;
    if (m_bIsSubGauge)
        rect.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
    pGM->FillRectangle(rect, m_brFill);

    const CQVTPSize sizeImage = pGM->GetImageSize(m_Image);
    // In the off half of a blink only the back and outline are drawn. An image without a size is
    // skipped as well, so W and H are not divided by as zero.
    if (!m_bOff && sizeImage.cx > 0.0 && sizeImage.cy > 0.0)
    {
        const double rx = m_sizeScaleRatio.cx, ry = m_sizeScaleRatio.cy;
        const BOOL bScaled = rx != 1.0 || ry != 1.0;
        CQVTPRect src(0.0, 0.0, sizeImage.cx, sizeImage.cy);
        // The source goes into drawing units so that it can be cut against the gauge rectangle;
        // the same ratios turn it back into image units further down.
        if (bScaled)
            src = CQVTPRect(src.left * rx, src.top * ry, src.right * rx, src.bottom * ry);
        const double W = src.Width(), H = src.Height();

        // k differs from 1 only when the aspect ratio is locked and exactly one direction
        // stretches; the other then follows. A 50 x 40 image stretched across a 100 x 60 gauge
        // gets k = 2: its height of 80 is cut to 60, and with ALIGN_NEAR the first 30 source rows
        // are shown.
        double k = 1.0;
        if (m_bLockAspectRatio)
        {
            if (m_nHorzAlign == ALIGN_STRETCH && m_nVertAlign != ALIGN_STRETCH)
                k = rect.Width() / W;
            else if (m_nVertAlign == ALIGN_STRETCH && m_nHorzAlign != ALIGN_STRETCH)
                k = rect.Height() / H;
        }
        CQVTPRect dest;
        PlaceImageSpan(m_nHorzAlign, rect.left, rect.right, W * k, k, dest.left, dest.right, src.left, src.right);
        PlaceImageSpan(m_nVertAlign, rect.top, rect.bottom, H * k, k, dest.top, dest.bottom, src.top, src.bottom);
        if (bScaled)
            src = CQVTPRect(src.left / rx, src.top / ry, src.right / rx, src.bottom / ry);

        if (src.Width() <= 0.0 || src.Height() <= 0.0 || dest.Width() <= 0.0 || dest.Height() <= 0.0)
            pGM->DrawImage(m_Image, dest.TopLeft(), CQVTPSize(), m_dblOpacity, 1);
        else
            pGM->DrawImage(m_Image, dest.TopLeft(), dest.Size(), m_dblOpacity, 1, src);
    }

    pGM->DrawRectangle(rect, m_brOutline, GetScaleRatioMid());
    SetDirty(FALSE, FALSE);
}

// ---- text indicator ----------------------------------------------------------------------------

CQVTPTextGaugeImpl::CQVTPTextGaugeImpl(LPCTSTR lpszText, const CQVTPColor& color, CQVTPVisualContainer* pContainer)
    : CQVTPStaticGaugeImpl(pContainer)
{
    m_DefaultDrawFlags = DRAW_DYNAMIC;
    Init(lpszText, color, FALSE);
}

void CQVTPTextGaugeImpl::Init(LPCTSTR lpszText, const CQVTPColor& color, BOOL bRedraw)
{
    // NULL counts as an empty text, for which OnDraw draws nothing.
    m_strText = lpszText != NULL ? lpszText : L"";
    // A colour of all zeros gives no brush: nothing is drawn until one is set.
    ApplyTextBrush(color.IsEmpty() ? CQVTPBrush() : CQVTPBrush(color, 1.0), FALSE);
    SetDirty(TRUE, bRedraw);
}

// Does two jobs: sets the text brushes, and sets up a font if there is none. An empty brush
// without bForce skips the first job, so GetDefaultSubGaugeSize and OnDraw can ask for a font
// without touching the colours. With bForce an empty brush clears both text brushes.
void CQVTPTextGaugeImpl::ApplyTextBrush(const CQVTPBrush& br, BOOL bForce)
{
    if (!br.IsEmpty() || bForce)
    {
        m_brText = br;
        // The light brush is what OnDraw uses in the off half of a blink.
        m_brTextLight = br;
        if (!br.IsEmpty())
        {
            double h = 0.0, s = 0.0, l = 0.0;
            CQVTPDrawManager::RgbToHls((COLORREF)br.GetColor(), &h, &s, &l);
            // A colour that is nearly white needs a stronger step to look different.
            m_brTextLight.MakeLighter(l < 0.99 ? 0.3 : 0.6);
        }
    }
    // Tried again on each call while there is no family name, so a shared font that becomes
    // available later is still picked up. A format that has a family keeps its own alignment.
    if (m_textFormat.m_strFamily.IsEmpty())
    {
        LOGFONT lf;
        ::ZeroMemory(&lf, sizeof(lf));
        if (qvtpGlobalData.FontBold.GetSafeHandle() != NULL && qvtpGlobalData.FontBold.GetLogFont(&lf) != 0)
            m_textFormat.CreateFromLogFont(lf);
        m_textFormat.m_nTextAlignment = 2;
        m_textFormat.m_nTextVertAlignment = 2;
    }
}

void CQVTPTextGaugeImpl::SetText(const CString& strText, const CQVTPBrush& brText, BOOL bRedraw)
{
    m_strText = strText;
    ApplyTextBrush(brText, TRUE);
    SetDirty(TRUE, bRedraw);
}

void CQVTPTextGaugeImpl::SetTextBrush(const CQVTPBrush& brText)
{
    ApplyTextBrush(brText, TRUE);
    SetDirty(TRUE, FALSE);
}

void CQVTPTextGaugeImpl::SetTextFormat(const CQVTPTextFormat& tf)
{
    m_textFormat.Destroy();
    m_textFormat.CopyFrom(tf);
    SetDirty(TRUE, FALSE);
}

CQVTPSize CQVTPTextGaugeImpl::GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager* pGM, CQVTPGaugeImpl*)
{
    // The font has to be set up before the text is measured with it.
    ApplyTextBrush(CQVTPBrush(), FALSE);
    // No scale ratio is applied, unlike for the image, because OnScaleRatioChanged has already
    // scaled the font.
    return size = pGM != NULL ? pGM->GetTextSize(m_strText, m_textFormat) : CQVTPSize();
}

void CQVTPTextGaugeImpl::OnScaleRatioChanged(const CQVTPSize&)
{
    m_textFormat.Scale(GetScaleRatioMid());
    SetDirty(TRUE, FALSE);
}

void CQVTPTextGaugeImpl::CopyFrom(const CQVTPBaseVisualObject& srcObj)
{
    CQVTPStaticGaugeImpl::CopyFrom(srcObj);
    const CQVTPTextGaugeImpl* p = DYNAMIC_DOWNCAST(CQVTPTextGaugeImpl, const_cast<CQVTPBaseVisualObject*>(&srcObj));
    if (p == NULL || p == this)
        return;
    m_strText = p->m_strText;
    m_brText = p->m_brText;
    m_brTextLight = p->m_brTextLight;
    m_textFormat = p->m_textFormat;
}

HRESULT CQVTPTextGaugeImpl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    // A name given to the gauge takes precedence over the shown text; with neither there is no
    // name to report.
    const CString& str = !m_strName.IsEmpty() ? m_strName : m_strText;
    if (str.IsEmpty())
        return S_FALSE;
    *pszName = QVTPAcc::AllocText(str);
    return *pszName != NULL ? S_OK : E_OUTOFMEMORY;
}

HRESULT CQVTPTextGaugeImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    // Checks its arguments and answers without calling the base, unlike the role methods of the
    // light and the image.
    if (pvarRole == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_STATICTEXT;
    return S_OK;
}

void CQVTPTextGaugeImpl::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect&, DWORD dwFlags)
{
    // An empty text suppresses the back and the outline too, not just the characters.
    if (pGM == NULL || m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || !m_bIsVisible || m_strText.IsEmpty() ||
        !DrawsInPass(dwFlags))
        return;
    CQVTPRect rect = m_rect;
    if (m_bIsSubGauge)
        rect.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
    pGM->FillRectangle(rect, m_brFill);
    // This refers to a member, which the next call leaves alone: an empty brush without force can
    // only change the font.
    const CQVTPBrush& br = m_bOff ? m_brTextLight : m_brText;
    ApplyTextBrush(CQVTPBrush(), FALSE);
    pGM->DrawText(m_strText, rect, m_textFormat, br);
    pGM->DrawRectangle(rect, m_brOutline, GetScaleRatioMid());
    SetDirty(FALSE, FALSE);
}
