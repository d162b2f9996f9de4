// Static gauges: the base (back brushes, opacity, drawing pass, blink timer, click posted to
// the host), the frame and the colour indicator.
#include "QVTPStaticGauge.h"
#include "QVTPAccessibility.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CQVTPStaticGaugeImpl, CQVTPGaugeImpl)
IMPLEMENT_DYNCREATE(CQVTPStaticFrameImpl, CQVTPStaticGaugeImpl)
IMPLEMENT_DYNCREATE(CQVTPColorIndicatorImpl, CQVTPStaticGaugeImpl)

namespace
{
void CALLBACK BlinkTimerProc(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    // Runs from the thread's message loop: nothing may unwind out of here.
    try
    {
        CQVTPBaseVisualObject* pObject = CQVTPBaseVisualObject::FindByTimer((UINT)idEvent);
        if (pObject == NULL)
            return;
        if (pObject->OnTimerEvent((UINT)idEvent))
            pObject->StopAnimation((UINT)idEvent, TRUE);
        else
            pObject->Redraw();
    }
    catch (CException* e)
    {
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
    AddData(new CQVTPGaugeDataObject);
}

void CQVTPStaticGaugeImpl::StartBlinking(int nInterval)
{
    CQVTPVisualDataObject* pData = GetData(0);
    if (pData == NULL || pData->m_nAnimTimerID != 0 || nInterval <= 0)
        return;
    const UINT id = (UINT)::SetTimer(NULL, 0, (UINT)nInterval, BlinkTimerProc);
    if (id == 0)
        return;
    pData->m_nAnimTimerID = id;
    RegisterTimer(id, this);
    m_nBlinkInterval = nInterval;
}

BOOL CQVTPStaticGaugeImpl::OnTimerEvent(UINT uiTimerID)
{
    if (GetData(0) == NULL || GetData(0)->m_nAnimTimerID != uiTimerID)
        return CQVTPGaugeImpl::OnTimerEvent(uiTimerID);
    m_bOff = !m_bOff;
    return FALSE;
}

CWnd* CQVTPStaticGaugeImpl::SetOwner(CWnd* pWndOwner, BOOL bRedraw)
{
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
    m_nBlinkInterval = p->m_nBlinkInterval;
    m_dblOpacity = p->m_dblOpacity;
    m_brFill = p->m_brFill;
    m_brOutline = p->m_brOutline;
    m_DefaultDrawFlags = p->m_DefaultDrawFlags;
}

void CQVTPStaticGaugeImpl::SetOpacity(double dblOpacity, BOOL bRedraw)
{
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
        m_bIsPressed = TRUE;
        return TRUE;
    }
    return CQVTPGaugeImpl::OnMouseDown(nButton, pt);
}

void CQVTPStaticGaugeImpl::OnMouseUp(int nButton, const CQVTPPoint& pt)
{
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
        if (!std::isfinite(d))
            return 0;
        const double t = std::trunc(d);
        const long long v = t < -2147483648.0 ? 0 : t > 2147483647.0 ? 0 : (long long)t;
        return (DWORD)(v & 0xFFFF);
    };
    const LPARAM lParam = (LPARAM)((word(pt.y) << 16) | word(pt.x));
    const WPARAM wParam = (WPARAM)GetID();
    ::PostMessage(hOwner, QVTM_ON_GAUGE_CLICK, wParam, lParam);
    HWND hNext = ::GetWindow(hOwner, GW_OWNER);
    if (hNext == NULL)
        hNext = ::GetParent(hOwner);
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
    const double ratio = GetScaleRatioMid();
    const double width = ratio * m_dblFrameWidth;
    const CQVTPStrokeStyle* pStyle = m_strokeStyle.IsDefault() ? NULL : &m_strokeStyle;
    const BOOL bGDI = pGM->GetType() == CQVTPGraphicsManager::KIND_GDI;
    CQVTPRect rectIn = rect;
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
    m_ColorsLight = m_Colors;
    m_ColorsLight.m_brFill.MakeLighter(0.3);
    m_ColorsLight.m_brOutline.MakeLighter(0.3);
}

void CQVTPColorIndicatorImpl::SetColors(const CQVTPColorIndicatorColors& colors)
{
    m_Colors = colors;
    RebuildLightColors();
    SetDirty(TRUE, FALSE);
}

void CQVTPColorIndicatorImpl::SetOpacity(double dblOpacity, BOOL bRedraw)
{
    if (dblOpacity != m_dblOpacity)
        CQVTPStaticGaugeImpl::SetOpacity(dblOpacity, FALSE);
    m_Colors.m_brFill.SetOpacity(dblOpacity);
    m_Colors.m_brOutline.SetOpacity(dblOpacity);
    m_ColorsLight.m_brFill.SetOpacity(dblOpacity);
    m_ColorsLight.m_brOutline.SetOpacity(dblOpacity);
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
    RebuildLightColors();
}

HRESULT CQVTPColorIndicatorImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CQVTPStaticGaugeImpl::get_accRole(varChild, pvarRole);
    if (hr == S_OK)
        pvarRole->lVal = ROLE_SYSTEM_INDICATOR;
    return hr;
}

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
    pGM->FillRectangle(rect, m_brFill);
    CQVTPRect rectShape = rect;
    if (!m_bStretched)
    {
        const double side = std::min(rect.Width(), rect.Height());
        const CQVTPPoint c = rect.CenterPoint();
        rectShape = CQVTPRect(c.x - side / 2.0, c.y - side / 2.0, c.x + side / 2.0, c.y + side / 2.0);
    }
    const CQVTPColorIndicatorColors& colors = m_bOff ? m_ColorsLight : m_Colors;
    const double ratio = GetScaleRatioMid();
    const BOOL bGDI = pGM->GetType() == CQVTPGraphicsManager::KIND_GDI;
    if (m_Shape == SHAPE_ELLIPSE)
    {
        const CQVTPEllipse ellipse(rectShape);
        pGM->ClipToEllipse(ellipse, CQVTPGraphicsManager::COMBINE_COPY);
        pGM->FillRectangle(rectShape, colors.m_brFill);
        pGM->ResetClip();
        pGM->DrawEllipse(ellipse, colors.m_brOutline, ratio);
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
