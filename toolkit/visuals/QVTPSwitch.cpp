// The on/off switch (layout, the six looks, images, label, focus frame, keys and screen
// readers) and the window that hosts one switch.
#include "QVTPSwitch.h"
#include "QVTPGlobalData.h"
#include "QVTPVisualsSupport.h"

#include <algorithm>

// Draws an on/off switch, handles its clicks and keys and answers screen readers, with a small
// window class that hosts one switch. The mouse, the keyboard and the accessibility action each
// flip the same m_bOn through Toggle, and the base class then raises the click event. Painting
// goes through CalcLayout, which turns the rectangle, state and style into track, thumb and label
// rectangles, and the OnDraw helpers then paint those from back to front. The host window paints
// the background, forwards input that hits the switch, and is where the switch looks up whether it
// has the keyboard focus.
IMPLEMENT_DYNCREATE(CQVTPSwitchImpl, CQVTPStaticGaugeImpl)
IMPLEMENT_DYNAMIC(CQVTPSwitchCtrl, CQVTPBaseVisualCtrl)

namespace
{
CQVTPBrush Solid(int r, int g, int b) { return CQVTPBrush(CQVTPColor(RGB(r, g, b)), 1.0); }

// Works on a copy, so the caller's rectangle keeps its size; d is taken off each of the four
// sides.
CQVTPRect Deflated(const CQVTPRect& r, double d)
{
    CQVTPRect out = r;
    out.DeflateRect(d, d);
    return out;
}
} // namespace

// ---- colours -----------------------------------------------------------------------------------

CQVTPSwitchColors::CQVTPSwitchColors()
    : m_brFillOutline(Solid(128, 128, 128)), m_brFill(Solid(245, 245, 245)), m_brThumbOutline(Solid(128, 128, 128)),
      m_brThumb(Solid(169, 169, 169)), m_brFillOn(Solid(30, 144, 255)), m_brFillOff(Solid(192, 192, 192)),
      m_brLabelOn(Solid(255, 255, 255)), m_brLabelOff(Solid(105, 105, 105)), m_brFocus(Solid(211, 211, 211))
{
}

// The brushes are copied one by one, so a brush added to the class needs a line here too.
void CQVTPSwitchColors::CopyFrom(const CQVTPSwitchColors& src)
{
    m_brFillOutline = src.m_brFillOutline;
    m_brFill = src.m_brFill;
    m_brThumbOutline = src.m_brThumbOutline;
    m_brThumb = src.m_brThumb;
    m_brFillOn = src.m_brFillOn;
    m_brFillOff = src.m_brFillOff;
    m_brLabelOn = src.m_brLabelOn;
    m_brLabelOff = src.m_brLabelOff;
    m_brFocus = src.m_brFocus;
}

// ---- switch ------------------------------------------------------------------------------------

CQVTPSwitchImpl::CQVTPSwitchImpl(CQVTPVisualContainer* pContainer)
    : CQVTPStaticGaugeImpl(pContainer), m_bOn(FALSE), m_nStyle(0), m_bDrawLabel(FALSE), m_bShowFocus(FALSE),
      m_strLabelOn(L"On"), m_strLabelOff(L"Off"), m_strokeStyleFocus(0, 0, 0, 0, 10.0f, 1), m_bStretchImages(TRUE),
      m_bHideThumbOn(FALSE), m_bHideThumbOff(FALSE)
{
    // The label starts from the toolkit's bold font. If that font does not exist or cannot be
    // read, m_textFormat keeps its default construction and just gets the alignment below.
    LOGFONT lf;
    ::ZeroMemory(&lf, sizeof(lf));
    if (qvtpGlobalData.FontBold.GetSafeHandle() != NULL && qvtpGlobalData.FontBold.GetLogFont(&lf) != 0)
        m_textFormat.CreateFromLogFont(lf);
    m_textFormat.m_nTextAlignment = 2;
    m_textFormat.m_nTextVertAlignment = 2;
    m_bIsInteractiveMode = TRUE;
    m_DefaultDrawFlags = DRAW_DYNAMIC;
}

void CQVTPSwitchImpl::SetColors(const CQVTPSwitchColors& colors, BOOL bRedraw)
{
    m_Colors = colors;
    SetDirty(TRUE, bRedraw);
}

void CQVTPSwitchImpl::SetTextFormat(const CQVTPTextFormat& tf, BOOL bRedraw)
{
    m_textFormat.Destroy();
    m_textFormat.CopyFrom(tf);
    SetDirty(TRUE, bRedraw);
}

// Any nonzero value is stored as TRUE. OnKeyboardDown compares m_bOn with == against TRUE and
// FALSE, so a stored 5 would look like a change when there is none. No click event is raised from
// here.
void CQVTPSwitchImpl::SetOn(BOOL bOn, BOOL bRedraw)
{
    m_bOn = bOn ? TRUE : FALSE;
    SetDirty(TRUE, bRedraw);
}

// The number is stored unchecked. The drawing code sends a value outside 0 to 5 to its default
// branches: a track with corner radius 0 and a rectangular thumb.
void CQVTPSwitchImpl::SetStyle(int nStyle, BOOL bRedraw)
{
    m_nStyle = nStyle;
    SetDirty(TRUE, bRedraw);
}

void CQVTPSwitchImpl::SetDrawLabel(BOOL bSet, BOOL bRedraw)
{
    m_bDrawLabel = bSet;
    SetDirty(TRUE, bRedraw);
}

void CQVTPSwitchImpl::SetLabels(const CString& strOn, const CString& strOff, BOOL bRedraw)
{
    m_strLabelOn = strOn;
    m_strLabelOff = strOff;
    SetDirty(TRUE, bRedraw);
}

void CQVTPSwitchImpl::SetShowFocus(BOOL bSet, BOOL bRedraw)
{
    m_bShowFocus = bSet;
    SetDirty(TRUE, bRedraw);
}

// An empty image means that the part is painted with the brushes instead, so each of the three can
// be set or left out on its own.
void CQVTPSwitchImpl::SetImages(const CQVTPImage& imageOn, const CQVTPImage& imageOff, const CQVTPImage& imageThumb,
                                BOOL bRedraw)
{
    m_ImageOn = imageOn;
    m_ImageOff = imageOff;
    m_ImageThumb = imageThumb;
    SetDirty(TRUE, bRedraw);
}

void CQVTPSwitchImpl::SetStretchImages(BOOL bSet, BOOL bRedraw)
{
    m_bStretchImages = bSet;
    SetDirty(TRUE, bRedraw);
}

void CQVTPSwitchImpl::SetHideThumb(BOOL bWhenOn, BOOL bWhenOff, BOOL bRedraw)
{
    m_bHideThumbOn = bWhenOn;
    m_bHideThumbOff = bWhenOff;
    SetDirty(TRUE, bRedraw);
}

// The base part is copied for any source object; the switch's own fields follow only if the source
// is a switch and not this object. m_strokeStyleFocus is left out because the constructor gives
// each switch the same one.
void CQVTPSwitchImpl::CopyFrom(const CQVTPBaseVisualObject& srcObj)
{
    CQVTPStaticGaugeImpl::CopyFrom(srcObj);
    const CQVTPSwitchImpl* p = DYNAMIC_DOWNCAST(CQVTPSwitchImpl, const_cast<CQVTPBaseVisualObject*>(&srcObj));
    if (p == NULL || p == this)
        return;
    m_Colors = p->m_Colors;
    m_bOn = p->m_bOn;
    m_nStyle = p->m_nStyle;
    m_bDrawLabel = p->m_bDrawLabel;
    m_strLabelOn = p->m_strLabelOn;
    m_strLabelOff = p->m_strLabelOff;
    m_textFormat = p->m_textFormat;
    m_bShowFocus = p->m_bShowFocus;
    m_ImageOn = p->m_ImageOn;
    m_ImageOff = p->m_ImageOff;
    m_ImageThumb = p->m_ImageThumb;
    m_bStretchImages = p->m_bStretchImages;
    m_bHideThumbOn = p->m_bHideThumbOn;
    m_bHideThumbOff = p->m_bHideThumbOff;
}

void CQVTPSwitchImpl::OnScaleRatioChanged(const CQVTPSize&)
{
    m_textFormat.Scale(GetScaleRatioMid());
    SetDirty(TRUE, FALSE);
}

// The result goes both into size and into the return value. Both labels are measured and the
// larger extent wins on each axis, so the size does not depend on the current state. Labels of 20
// x 12 and 24 x 12 give 24 * 1.5 = 36 by 12 * 1.25 = 15.
CQVTPSize CQVTPSwitchImpl::GetDefaultSubGaugeSize(CQVTPSize& size, CQVTPGraphicsManager* pGM, CQVTPGaugeImpl*)
{
    if (!m_bDrawLabel || pGM == NULL)
        return size = CQVTPSize(50.0, 20.0);
    const CQVTPSize on = pGM->GetTextSize(m_strLabelOn, m_textFormat);
    const CQVTPSize off = pGM->GetTextSize(m_strLabelOff, m_textFormat);
    return size = CQVTPSize(std::max(on.cx, off.cx) * 1.5, std::max(on.cy, off.cy) * 1.25);
}

// The frame needs a CQVTPSwitchCtrl as owner, because that is the class asked for the focus. A
// switch placed in another kind of window gets no frame, whatever m_bShowFocus says.
BOOL CQVTPSwitchImpl::IsFocusFrameShown() const
{
    if (!m_bShowFocus || m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL)
        return FALSE;
    const CQVTPSwitchCtrl* pCtrl = DYNAMIC_DOWNCAST(CQVTPSwitchCtrl, m_pWndOwner);
    return pCtrl != NULL && pCtrl->HasFocus();
}

void CQVTPSwitchImpl::Toggle()
{
    m_bOn = !m_bOn;
    SetDirty(TRUE, TRUE);
}

// The state flips before the base class raises the event, so a handler that reads the switch sees
// the new state. A switch that is not interactive keeps its state but still passes the click on.
void CQVTPSwitchImpl::FireClickEvent(const CQVTPPoint& pt)
{
    if (m_bIsInteractiveMode)
        Toggle();
    CQVTPStaticGaugeImpl::FireClickEvent(pt);
}

// Works out the state the key asks for and acts only if it differs from the current one. Arrows
// count along the longer side: on a 50 x 20 switch Left means off and Right means on, while Up and
// Down do nothing. On an exact square no arrow matches and Space is the one key left.
BOOL CQVTPSwitchImpl::OnKeyboardDown(UINT nChar, BOOL bShift, BOOL bCtrl)
{
    if (!m_bIsInteractiveMode)
        return CQVTPGaugeImpl::OnKeyboardDown(nChar, bShift, bCtrl);
    const double w = m_rect.Width(), h = m_rect.Height();
    BOOL bOn = m_bOn;
    switch (nChar)
    {
    case VK_SPACE: bOn = !m_bOn; break;
    case VK_LEFT: if (w > h) bOn = FALSE; break;
    case VK_RIGHT: if (w > h) bOn = TRUE; break;
    case VK_UP: if (h > w) bOn = FALSE; break;
    case VK_DOWN: if (h > w) bOn = TRUE; break;
    default: break;
    }
    // Unhandled keys and arrows towards the state already set end up here and go to the base
    // class, so Right on a switch that is on raises no event.
    if (bOn == m_bOn)
        return CQVTPGaugeImpl::OnKeyboardDown(nChar, bShift, bCtrl);
    Toggle();
    // Calls the base version on purpose: this class's own FireClickEvent would toggle a second
    // time and undo the change. The point (-1, -1) stands in for a mouse position, as there is
    // none.
    CQVTPStaticGaugeImpl::FireClickEvent(CQVTPPoint(-1.0, -1.0));
    return TRUE;
}

// ---- screen readers ----------------------------------------------------------------------------

HRESULT CQVTPSwitchImpl::ReturnText(const CString& str, BSTR* psz) const
{
    *psz = QVTPAcc::AllocText(str);
    // By the COM rule for out strings, the caller owns the BSTR and frees it.
    return *psz != NULL ? S_OK : E_OUTOFMEMORY;
}

// The name comes from the first of these that is not empty: the object's own name, its tooltip,
// the fixed word "Switch".
HRESULT CQVTPSwitchImpl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    return ReturnText(!m_strName.IsEmpty() ? m_strName : !GetToolTip().IsEmpty() ? GetToolTip() : CString(L"Switch"),
                      pszName);
}

HRESULT CQVTPSwitchImpl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL)
        return E_INVALIDARG;
    // The label of the current state serves as the value even when m_bDrawLabel is off and no
    // label is painted. An empty label means there is no value to report.
    const CString& strLabel = m_bOn ? m_strLabelOn : m_strLabelOff;
    if (!IsSelf(varChild) || strLabel.IsEmpty())
        return S_FALSE;
    return ReturnText(strLabel, pszValue);
}

HRESULT CQVTPSwitchImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_CHECKBUTTON;
    return S_OK;
}

// On and off are reported through the checked bit, which matches the check button role. The focus
// bits follow the real focus of the host window and, unlike the painted frame, do not depend on
// m_bShowFocus. With no owner the cast gives NULL and the bits stay clear.
HRESULT CQVTPSwitchImpl::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    LONG state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (m_bOn)
        state |= STATE_SYSTEM_CHECKED;
    const CQVTPSwitchCtrl* pCtrl = DYNAMIC_DOWNCAST(CQVTPSwitchCtrl, m_pWndOwner);
    if (pCtrl != NULL && pCtrl->GetSafeHwnd() != NULL && pCtrl->HasFocus())
        state |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    pvarState->vt = VT_I4;
    pvarState->lVal = state;
    return S_OK;
}

HRESULT CQVTPSwitchImpl::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    return ReturnText(L"Toggle", pszDefaultAction);
}

HRESULT CQVTPSwitchImpl::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    // A switch that is not interactive accepts the call but neither changes nor raises an event.
    if (!m_bIsInteractiveMode)
        return S_OK;
    Toggle();
    // As for the keys, the base version is called because Toggle has already run.
    CQVTPStaticGaugeImpl::FireClickEvent(CQVTPPoint(-1.0, -1.0));
    return S_OK;
}

// ---- drawing -----------------------------------------------------------------------------------

CQVTPSwitchImpl::Layout CQVTPSwitchImpl::CalcLayout(const CQVTPRect& rectObject, CQVTPGraphicsManager* pGM)
{
    Layout l;
    // The inset depends on whether a focus frame may appear, not on whether it is showing, so the
    // switch does not change size when the focus comes and goes.
    CQVTPRect rect = Deflated(rectObject, m_bShowFocus ? 2.0 : 0.5);

    // An unstretched track image narrows the track to its own size, centred.
    const CQVTPImage& image = m_bOn ? m_ImageOn : m_ImageOff;
    if (!m_bStretchImages && !image.IsEmpty() && pGM != NULL)
    {
        const CQVTPSize sizeImage = pGM->GetImageSize(const_cast<CQVTPImage&>(image));
        // Each axis is handled alone, and an image larger than the track leaves it as it is. An
        // image 30 wide in a track 50 wide takes (50 - 30) / 2 = 10 off each side.
        if (sizeImage.cx > 0.0 && sizeImage.cx < rect.Width())
            rect.DeflateRect((rect.Width() - sizeImage.cx) / 2.0, 0.0);
        if (sizeImage.cy > 0.0 && sizeImage.cy < rect.Height())
            rect.DeflateRect(0.0, (rect.Height() - sizeImage.cy) / 2.0);
    }

    const double w = rect.Width(), h = rect.Height();
    // The direction is taken after the narrowing above, so an unstretched image can decide it. A
    // square counts as horizontal.
    l.bVertical = w < h;
    const double cross = l.bVertical ? w : h;
    // t is the thumb's length along the track; across it the thumb fills the whole track. Styles 4
    // and 5 get a square thumb, which makes their ellipse a circle. For a 50 x 20 track t is 20 in
    // those styles and 13.33 in the others.
    const double t = (m_nStyle == 4 || m_nStyle == 5) ? cross : cross * 2.0 / 3.0;
    // The inset grows with the thumb but stays at 2 or more, so it is fixed for thumbs of up to
    // 12. A t of 13.33 gives 2.22.
    const double m = std::max(t / 6.0, 2.0);

    // On puts the thumb at the right or bottom end, off at the left or top. The arrow keys in
    // OnKeyboardDown follow the same directions, so change both together.
    CQVTPRect thumb = rect;
    if (!l.bVertical)
    {
        if (m_bOn)
            thumb.left = rect.right - t;
        else
            thumb.right = rect.left + t;
    }
    else
    {
        if (m_bOn)
            thumb.top = rect.bottom - t;
        else
            thumb.bottom = rect.top + t;
    }

    // The label gets the part of the track that the thumb leaves free, with a gap of 1 between
    // them. In a track from x = 0 to 50 with t = 20 and the switch on, the thumb starts at 30 and
    // the label ends at 29.
    CQVTPRect label = Deflated(rect, m);
    if (!l.bVertical)
    {
        if (m_bOn)
            label.right = thumb.left - 1.0;
        else
            label.left = thumb.right + 1.0;
    }
    else
    {
        if (m_bOn)
            label.bottom = thumb.top - 1.0;
        else
            label.top = thumb.bottom + 1.0;
    }

    l.rectTrack = rect;
    l.rectThumb = thumb;
    l.rectLabel = label;
    l.dblInset = m;
    l.dblThumb = t;
    return l;
}

void CQVTPSwitchImpl::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect&, DWORD dwFlags)
{
    // Leaving here keeps the dirty flag set, so the switch still counts as needing a repaint.
    if (pGM == NULL || m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || !m_bIsVisible || !DrawsInPass(dwFlags))
        return;
    CQVTPRect rectObject = m_rect;
    // A switch nested in another gauge moves with the scroll offset. The shift is made on a copy,
    // so m_rect stays unscrolled.
    if (m_bIsSubGauge)
        rectObject.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);

    const BOOL bFocus = IsFocusFrameShown();
    // The track goes first and the thumb after the label, so the thumb covers label text that runs
    // under it.
    const Layout l = CalcLayout(rectObject, pGM);
    OnDrawTrack(pGM, l.rectTrack, l.dblInset, l.dblThumb);

    if (m_bDrawLabel)
    {
        // On a vertical switch the text is turned to run along the track. The angle is set only
        // when it changes, as when the switch goes from wide to tall.
        const double angle = l.bVertical ? 90.0 : 0.0;
        if (m_textFormat.m_dblDrawingAngle != angle)
            m_textFormat.SetDrawingAngle(angle);
        CQVTPRect rectLabel = Deflated(l.rectLabel, 1.0);
        if (l.bVertical)
            rectLabel.right -= 1.0;
        else
            rectLabel.bottom -= 1.0;
        OnDrawLabel(pGM, rectLabel);
    }

    if (!(m_bOn ? m_bHideThumbOn : m_bHideThumbOff))
        OnDrawThumb(pGM, l.rectThumb, 1.5 * l.dblInset);

    // The frame follows the full rectangle, outside the inset of 2 that CalcLayout keeps free for
    // it.
    if (bFocus)
        pGM->DrawRectangle(Deflated(rectObject, 0.1), m_Colors.m_brFocus, 1.0, &m_strokeStyleFocus);
    SetDirty(FALSE, FALSE);
}

// m and t are the inset and thumb length from CalcLayout. The style first fixes the rectangle and
// corner radius; then either the brushes or the image of the current state fill that rectangle, so
// an image is held to the style's inset too.
void CQVTPSwitchImpl::OnDrawTrack(CQVTPGraphicsManager* pGM, const CQVTPRect& rectTrack, double m, double t)
{
    const CQVTPBrush& brFill = m_bOn ? m_Colors.m_brFillOn : m_Colors.m_brFillOff;
    const CQVTPImage& image = m_bOn ? m_ImageOn : m_ImageOff;
    const BOOL bImage = !image.IsEmpty();
    CQVTPRect rect = rectTrack;
    switch (m_nStyle)
    {
    case 0:
        if (!bImage)
        {
            pGM->FillRectangle(rect, m_Colors.m_brFill);
            pGM->DrawRectangle(rect, m_Colors.m_brFillOutline, 1.0);
            // The state colour goes on last, as an inner panel that leaves a border of m_brFill
            // with width m around it.
            pGM->FillRectangle(Deflated(rect, m), brFill);
        }
        break;
    case 1:
        rect = Deflated(rect, 1.5 * m);
        if (!bImage)
        {
            pGM->FillRectangle(rect, brFill);
            pGM->DrawRectangle(rect, m_Colors.m_brFillOutline, 1.0);
        }
        break;
    default:
    {
        double radius = 0.0;
        switch (m_nStyle)
        {
        case 2: radius = 2.0 * m; break;
        case 3: rect = Deflated(rect, 1.5 * m); radius = 1.5 * m; break;
        // In this style t equals the track's thickness, so half of it rounds the ends into full
        // semicircles. In style 5 a track 20 thick gives m = 3.33, leaving 13.33 of thickness with
        // a radius of 5.
        case 4: radius = t / 2.0; break;
        case 5: rect = Deflated(rect, m); radius = t / 4.0; break;
        default: break;
        }
        if (!bImage)
        {
            const CQVTPRoundedRect rr(rect, radius, radius);
            pGM->FillRoundedRectangle(rr, brFill);
            pGM->DrawRoundedRectangle(rr, m_Colors.m_brFillOutline, 1.0);
        }
        break;
    }
    }
    if (bImage)
        DrawImageInRect(pGM, image, rect);
}

void CQVTPSwitchImpl::OnDrawLabel(CQVTPGraphicsManager* pGM, const CQVTPRect& rect)
{
    if (m_bOn)
        pGM->DrawText(m_strLabelOn, rect, m_textFormat, m_Colors.m_brLabelOn);
    else
        pGM->DrawText(m_strLabelOff, rect, m_textFormat, m_Colors.m_brLabelOff);
}

// An image replaces the drawn shape in all styles. Otherwise the shape follows the style number,
// and dblRadius matters only to styles 2 and 3.
void CQVTPSwitchImpl::OnDrawThumb(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, double dblRadius)
{
    if (!m_ImageThumb.IsEmpty())
    {
        DrawImageInRect(pGM, m_ImageThumb, rect);
        return;
    }
    switch (m_nStyle)
    {
    case 2:
    case 3:
    {
        const CQVTPRoundedRect rr(rect, dblRadius, dblRadius);
        pGM->FillRoundedRectangle(rr, m_Colors.m_brThumb);
        pGM->DrawRoundedRectangle(rr, m_Colors.m_brThumbOutline, 1.0);
        break;
    }
    case 4:
    case 5:
    {
        const CQVTPEllipse ellipse(rect);
        pGM->FillEllipse(ellipse, m_Colors.m_brThumb);
        pGM->DrawEllipse(ellipse, m_Colors.m_brThumbOutline, 1.0);
        break;
    }
    default:
        pGM->FillRectangle(rect, m_Colors.m_brThumb);
        pGM->DrawRectangle(rect, m_Colors.m_brThumbOutline, 1.0);
        break;
    }
}

void CQVTPSwitchImpl::DrawImageInRect(CQVTPGraphicsManager* pGM, const CQVTPImage& image, const CQVTPRect& rect)
{
    if (m_bStretchImages)
    {
        pGM->DrawImage(image, rect.TopLeft(), rect.Size(), 1.0, 1);
        return;
    }
    const CQVTPSize size = pGM->GetImageSize(const_cast<CQVTPImage&>(image));
    // An image larger than the rectangle is pinned to the left or top edge instead of being
    // centred: 30 wide in a space of 20 starts at offset 0, not -5, and runs past the right edge.
    const CQVTPPoint pt(rect.left + std::max(0.0, (rect.Width() - size.cx) / 2.0),
                        rect.top + std::max(0.0, (rect.Height() - size.cy) / 2.0));
    pGM->DrawImage(image, pt, size, 1.0, 1);
}

// ---- host window -------------------------------------------------------------------------------

CQVTPSwitchCtrl::CQVTPSwitchCtrl()
{
    // Arrows reach the switch inside dialogs too.
    m_nDlgCode = DLGC_WANTARROWS;
}

CQVTPSwitchCtrl::~CQVTPSwitchCtrl() {}

// The switch needs its owner before it is used: the focus frame and the accessible state are both
// read from that window.
void CQVTPSwitchCtrl::SetupVisualObject() { m_Switch.SetOwner(this, FALSE); }

void CQVTPSwitchCtrl::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip)
{
    // The switch leaves its corners and insets undrawn: they show the dialog face.
    CRect rectClient;
    GetClientRect(rectClient);
    // The background has to go down before the switch, or it would cover it.
    pGM->FillRectangle(CQVTPRect(rectClient), CQVTPBrush(CQVTPColor(::GetSysColor(COLOR_BTNFACE))));
    m_Switch.OnDraw(pGM, rectClip, CQVTPBaseVisualObject::DRAW_ALL);
}

// The hit test comes first, so a press beside the switch is not passed on and counts as unhandled.
BOOL CQVTPSwitchCtrl::OnMouseDown(int nButton, const CQVTPPoint& pt)
{
    return m_Switch.GetRect().PtInRect(pt) && m_Switch.OnMouseDown(nButton, pt);
}

void CQVTPSwitchCtrl::OnMouseUp(int nButton, const CQVTPPoint& pt)
{
    // A release outside the switch is no click.
    if (!m_Switch.GetRect().PtInRect(pt))
    {
        m_Switch.OnCancelMode();
        return;
    }
    m_Switch.OnMouseUp(nButton, pt);
}

BOOL CQVTPSwitchCtrl::OnMouseDblClick(int nButton, const CQVTPPoint& pt)
{
    // The second press of a double click toggles again, as a second click would.
    return OnMouseDown(nButton, pt);
}

BOOL CQVTPSwitchCtrl::OnSetMouseCursor(const CQVTPPoint& pt)
{
    return m_Switch.GetRect().PtInRect(pt) && m_Switch.OnSetMouseCursor(pt);
}

BOOL CQVTPSwitchCtrl::OnKeyboardDown(UINT nChar, UINT, UINT)
{
    // GetKeyState sets the high bit while a key is held, which makes the SHORT negative; hence the
    // tests against 0.
    return m_Switch.OnKeyboardDown(nChar, ::GetKeyState(VK_SHIFT) < 0, ::GetKeyState(VK_CONTROL) < 0);
}
