// Diagram elements: texts, ports, attached connector ends, the plain box drawing and the
// in-place editor.
#include "QVTPDiagramVisualObject.h"
#include "QVTPDiagramVisualContainer.h"
#include "QVTPGlobalData.h"
#include "QVTPVisualsSupport.h"

#include <algorithm>

// Draws a diagram element as a rounded box and keeps its caption, its port positions and the list
// of connector ends attached to those ports. Moving an element through SetRect recomputes the
// ports first, then has the container update the attached connectors, then reports the old
// rectangle. Text lives in separate data objects that know their owning element and mark it dirty
// when they change. Editing runs as BeginInplaceEdit, then optionally ValidateInplaceEditText and
// ApplyInplaceEditText, and finally EndInplaceEdit, which discards the child window. The editor
// window passes its ending keys to the container, which is found through the element.
IMPLEMENT_DYNCREATE(CQVTPDiagramTextDataObject, CQVTPVisualDataObject)
IMPLEMENT_DYNCREATE(CQVTPDiagramVisualObject, CQVTPBaseVisualObject)

namespace
{
const CQVTPColor kDimGray(105 / 255.0, 105 / 255.0, 105 / 255.0, 1.0);
const CQVTPColor kBlack(0.0, 0.0, 0.0, 1.0);

} // namespace

// ---- text data ---------------------------------------------------------------------------------

CQVTPDiagramTextDataObject::CQVTPDiagramTextDataObject() : m_brText(kBlack, 1.0) {}

CQVTPDiagramTextDataObject::CQVTPDiagramTextDataObject(const CString& strText, const CQVTPBrush& brText)
    : m_strText(strText), m_brText(brText)
{
}

CQVTPDiagramTextDataObject::CQVTPDiagramTextDataObject(const CString& strText, const CQVTPColor& clrText)
    : m_strText(strText), m_brText(clrText, 1.0)
{
}

CQVTPDiagramTextDataObject::CQVTPDiagramTextDataObject(const CQVTPDiagramTextDataObject& src)
    : CQVTPVisualDataObject(), m_strText(src.m_strText), m_brText(src.m_brText), m_textFormat(src.m_textFormat),
      m_szText(src.m_szText)
{
    // The initializer list has already copied the members of this class, so only the base part is
    // left; it goes through CopyFrom because the base was default-constructed.
    CQVTPVisualDataObject::CopyFrom(src);
}

CQVTPVisualDataObject* CQVTPDiagramTextDataObject::CreateCopy() const
{
    CQVTPDiagramTextDataObject* pCopy = new CQVTPDiagramTextDataObject;
    pCopy->CopyFrom(*this);
    return pCopy;
}

// The base part is copied even when src is another kind of data object; the text, brush, format
// and size follow only if src really is a diagram text.
void CQVTPDiagramTextDataObject::CopyFrom(const CQVTPVisualDataObject& src)
{
    // A text that belongs to an element (a table's caption) stays with it.
    CQVTPBaseVisualObject* pOwnOwner = m_pOwner;
    // The base copy may replace m_pOwner, so the owner noted above is put back afterwards. An
    // object that had no owner keeps whatever the base copy left.
    CQVTPVisualDataObject::CopyFrom(src);
    if (pOwnOwner != NULL)
        m_pOwner = pOwnOwner;
    const CQVTPDiagramTextDataObject* pSrc = DYNAMIC_DOWNCAST(CQVTPDiagramTextDataObject,
                                                              const_cast<CQVTPVisualDataObject*>(&src));
    if (pSrc == NULL)
        return;
    m_strText = pSrc->m_strText;
    m_brText = pSrc->m_brText;
    m_textFormat = pSrc->m_textFormat;
    m_szText = pSrc->m_szText;
}

// Gives a text without a format the global bold font, centred both ways. A format that is already
// set is left untouched, so it can be called before every measure or draw.
void CQVTPDiagramTextDataObject::FillEmptyFormat(CQVTPTextFormat& textFormat)
{
    if (!textFormat.IsEmpty())
        return;
    LOGFONT lf;
    ::ZeroMemory(&lf, sizeof(lf));
    if (qvtpGlobalData.FontBold.GetSafeHandle() != NULL && qvtpGlobalData.FontBold.GetLogFont(&lf) != 0)
        textFormat.CreateFromLogFont(lf);
    // Alignment codes as used here: 0 is left or top, 1 is right, 2 is centre. CreateInplaceEdit
    // maps the same codes to edit styles. The centring applies even when the bold font could not
    // be read.
    textFormat.m_nTextAlignment = 2;
    textFormat.m_nTextVertAlignment = 2;
}

// Reports a change to the owning element. A text that is not attached to an element has nobody to
// tell and is simply changed.
void CQVTPDiagramTextDataObject::OnTextChanged(BOOL bRedraw)
{
    if (m_pOwner == NULL)
        return;
    m_pOwner->SetDirty(TRUE, FALSE);
    if (bRedraw)
        m_pOwner->Redraw();
}

void CQVTPDiagramTextDataObject::SetText(const CString& strText, const CQVTPBrush& brText, BOOL bRedraw)
{
    m_strText = strText;
    m_brText = brText;
    FillEmptyFormat(m_textFormat);
    OnTextChanged(bRedraw);
}

void CQVTPDiagramTextDataObject::SetText(const CString& strText, const CQVTPColor& clrText, BOOL bRedraw)
{
    SetText(strText, CQVTPBrush(clrText, 1.0), bRedraw);
}

// Keeps brush and format as they are. An empty format is not filled here but on the next
// MeasureText or Draw.
void CQVTPDiagramTextDataObject::SetText(const CString& strText, BOOL bRedraw)
{
    m_strText = strText;
    OnTextChanged(bRedraw);
}

// Marks the owner dirty but does not redraw; the caller triggers that when its changes are
// complete.
void CQVTPDiagramTextDataObject::SetTextFormat(const CQVTPTextFormat& textFormat)
{
    m_textFormat = textFormat;
    if (m_pOwner != NULL)
        m_pOwner->SetDirty(TRUE, FALSE);
}

// Without word wrap the text is measured with a width of 0.0. With word wrap the limit is the
// width of pOwner less 4 units times the horizontal scale: a width of 100 at ratio 1 gives 96, a
// width of 200 at ratio 2 gives 192.
CQVTPSize CQVTPDiagramTextDataObject::MeasureText(CQVTPGraphicsManager* pGM, CQVTPDiagramVisualObject* pOwner)
{
    if (pGM == NULL)
        return CQVTPSize();
    FillEmptyFormat(m_textFormat);
    if (!m_textFormat.m_bWordWrap)
        return pGM->GetTextSize(m_strText, m_textFormat, 0.0);
    const double maxWidth = pOwner != NULL ? pOwner->GetRect().Width() - 4.0 * pOwner->GetScaleRatio().cx : 0.0;
    if (maxWidth <= 0.0)
    {
        // With no owner, or one too narrow to leave a positive width, the text is measured
        // unwrapped. Wrapping is switched off in a copy so that the stored format keeps it.
        CQVTPTextFormat single(m_textFormat);
        single.m_bWordWrap = FALSE;
        return pGM->GetTextSize(m_strText, single, 0.0);
    }
    return pGM->GetTextSize(m_strText, m_textFormat, maxWidth);
}

void CQVTPDiagramTextDataObject::Draw(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, const CQVTPRect& /*rectClip*/)
{
    if (pGM == NULL || rect.Width() == 0.0 || rect.Height() == 0.0 || m_strText.IsEmpty())
        return;
    FillEmptyFormat(m_textFormat);
    // The alignment fallback and the clipping below change only this copy; the stored alignment
    // applies again once the text fits.
    CQVTPTextFormat format(m_textFormat);
    const CQVTPSize size = pGM->GetTextSize(m_strText, format, rect.Width());
    // Too wide: start at the left edge; too high: start at the top; the rest is clipped.
    if (size.cx > rect.Width())
        format.m_nTextAlignment = 0;
    else if (size.cy > rect.Height())
        format.m_nTextVertAlignment = 0;
    format.m_bClipping = TRUE;
    pGM->DrawText(m_strText, rect, format, m_brText);
}

// ---- the in-place editor window ----------------------------------------------------------------

LRESULT CQVTPDiagramInplaceEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Looked up anew for each message. Without an element or a diagram container the window
    // behaves as a plain edit control.
    CQVTPDiagramVisualContainer* pContainer = m_pElement != NULL ? m_pElement->GetDiagramContainer() : NULL;
    if (pContainer != NULL)
    {
        switch (message)
        {
        case WM_GETDLGCODE:
            // Asks a surrounding dialog to leave all keys to this control; otherwise Enter and
            // Escape could be taken for the default and cancel buttons and never arrive as
            // WM_KEYDOWN.
            return CEdit::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            // The container decides whether Enter ends the edit. If not, the key goes on to CEdit,
            // where it can start a new line in a multiline editor.
            if (wParam == VK_RETURN && pContainer->IsInplaceEditEndKey((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
            {
                // The container takes a whole MSG, so one is built from the parameters; time and
                // cursor position are left at zero.
                MSG msg = {GetSafeHwnd(), message, wParam, lParam, 0, {0, 0}};
                // Ending the edit destroys this window: nothing of it is touched afterwards.
                pContainer->OnInplaceEditKeyDown(&msg);
                return 0;
            }
            if (wParam == VK_ESCAPE)
            {
                // The high bit of GetAsyncKeyState tells whether the key is down at this moment.
                pContainer->OnKeyboardDown(VK_ESCAPE, (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0,
                                           (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0);
                return 0;
            }
            break;
        case WM_CHAR:
            // The characters of the keys handled above would only beep or add a line.
            if (wParam == 27 || (wParam == 13 && pContainer->IsInplaceEditEndKey(VK_RETURN)))
                return 0;
            break;
        default: break;
        }
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

// ---- element -----------------------------------------------------------------------------------

CQVTPDiagramVisualObject::CQVTPDiagramVisualObject(CQVTPVisualContainer* pContainer)
    : CQVTPBaseVisualObject(NULL), m_dblThickness(1.0), m_nEditedDataIndex(-1), m_pInplaceEdit(NULL),
      m_brOutline(kDimGray, 0.8), m_brFill(kDimGray, 0.2)
{
    // Joining here, after the members exist, lets the container number the element.
    if (pContainer != NULL)
        pContainer->Add(this, TRUE);
}

CQVTPDiagramVisualObject::~CQVTPDiagramVisualObject()
{
    // Covers an element destroyed while it is being edited: the child window would otherwise keep
    // a pointer to it.
    if (m_pInplaceEdit != NULL)
        DestroyInplaceEdit();
}

// The casts cut off the fraction towards zero: 10.9 becomes 10 and -3.7 becomes -3.
CRect CQVTPDiagramVisualObject::ToIntRect(const CQVTPRect& rect)
{
    return CRect((int)rect.left, (int)rect.top, (int)rect.right, (int)rect.bottom);
}

// Returns NULL when the element has no parent or its parent is not a diagram container, so callers
// must check the result.
CQVTPDiagramVisualContainer* CQVTPDiagramVisualObject::GetDiagramContainer() const
{
    return DYNAMIC_DOWNCAST(CQVTPDiagramVisualContainer, m_pParentContainer);
}

// The order matters. Ports are derived from the new m_rect, and connectors are updated only once
// the ports are current. Redrawing is held back in the base call and done once at the end.
void CQVTPDiagramVisualObject::SetRect(const CQVTPRect& rect, BOOL bRedraw)
{
    const CQVTPRect rectOld = m_rect;
    CQVTPBaseVisualObject::SetRect(rect, FALSE);
    UpdateConnectionPoints();
    UpdateIncidentConnectors(FALSE);
    if (CQVTPDiagramVisualContainer* pContainer = GetDiagramContainer())
        pContainer->OnItemPosSizeChanged(this, ToIntRect(rectOld));
    if (bRedraw)
        Redraw();
}

void CQVTPDiagramVisualObject::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect&, DWORD dwFlags)
{
    // The box is painted only in the static pass; calls for other passes draw nothing here.
    if (pGM == NULL || (dwFlags & DRAW_STATIC) == 0)
        return;
    const CQVTPRoundedRect rect(m_rect, 5.0, 5.0);
    pGM->FillRoundedRectangle(rect, m_brFill);
    // The outline thickness grows with the scale ratio, while the corner radii stay at 5.
    pGM->DrawRoundedRectangle(rect, m_brOutline, m_dblThickness * GetScaleRatioMid(), &m_strokeStyle);
}

// Creates an object of the actual runtime class, so a derived class needs DYNCREATE support to be
// copied as itself. A class that cannot be created dynamically yields NULL. The caller owns the
// copy.
CQVTPBaseVisualObject* CQVTPDiagramVisualObject::CreateCopy() const
{
    CRuntimeClass* pClass = GetRuntimeClass();
    CObject* pNew = pClass != NULL && pClass->m_pfnCreateObject != NULL ? pClass->CreateObject() : NULL;
    CQVTPDiagramVisualObject* pCopy = DYNAMIC_DOWNCAST(CQVTPDiagramVisualObject, pNew);
    if (pCopy == NULL)
    {
        delete pNew;
        return NULL;
    }
    pCopy->CopyFrom(*this);
    return pCopy;
}

// Copies the look only. Attached connector ends, ports and a running editor belong to one
// particular element and are not taken over here.
void CQVTPDiagramVisualObject::CopyFrom(const CQVTPBaseVisualObject& src)
{
    CQVTPBaseVisualObject::CopyFrom(src);
    const CQVTPDiagramVisualObject* pSrc = DYNAMIC_DOWNCAST(CQVTPDiagramVisualObject,
                                                            const_cast<CQVTPBaseVisualObject*>(&src));
    if (pSrc == NULL)
        return;
    m_brFill = pSrc->m_brFill;
    m_brOutline = pSrc->m_brOutline;
    m_brShadow = pSrc->m_brShadow;
    m_dblThickness = pSrc->m_dblThickness;
    m_strokeStyle = pSrc->m_strokeStyle;
}

// Uses the vertical ratio alone, so stretching an element only horizontally does not change the
// size of its text. Data objects that are not diagram texts are skipped.
void CQVTPDiagramVisualObject::ScaleTextFormats()
{
    for (int i = 0; i < GetDataCount(); i++)
        if (CQVTPDiagramTextDataObject* pText = GetTextData(i))
            pText->GetTextFormat().Scale(m_sizeScaleRatio.cy);
}

void CQVTPDiagramVisualObject::OnScaleRatioChanged(const CQVTPSize&) { ScaleTextFormats(); }

void CQVTPDiagramVisualObject::SetOutlineBrush(const CQVTPBrush& brush)
{
    m_brOutline = brush;
    SetDirty(TRUE, FALSE);
}

void CQVTPDiagramVisualObject::SetFillBrush(const CQVTPBrush& brush)
{
    m_brFill = brush;
    SetDirty(TRUE, FALSE);
}

CQVTPDiagramTextDataObject* CQVTPDiagramVisualObject::GetTextData(int nIndex) const
{
    return DYNAMIC_DOWNCAST(CQVTPDiagramTextDataObject, GetData(nIndex));
}

// ---- ports -------------------------------------------------------------------------------------

void CQVTPDiagramVisualObject::UpdateConnectionPoints()
{
    // While the element is smaller than its default size in either direction, the ports keep their
    // previous positions. A default size with a zero width or height switches this check off.
    const CQVTPSize sizeDefault = GetDefaultSize();
    if (sizeDefault.cx != 0.0 && sizeDefault.cy != 0.0 &&
        (m_rect.Width() < sizeDefault.cx || m_rect.Height() < sizeDefault.cy))
        return;
    // Ports are stored without the draw offset. With left 10, right 110 and an offset of 5, l is
    // 5, r is 105 and the middle cx is 55.
    const double l = m_rect.left - m_ptDrawOffset.x, r = m_rect.right - m_ptDrawOffset.x;
    const double t = m_rect.top - m_ptDrawOffset.y, b = m_rect.bottom - m_ptDrawOffset.y;
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    m_mapConnectionPoints.SetAt(HT_INSIDE, CQVTPPoint(cx, cy));
    m_mapConnectionPoints.SetAt(HT_TOPLEFT, CQVTPPoint(l, t));
    m_mapConnectionPoints.SetAt(HT_BOTTOMRIGHT, CQVTPPoint(r, b));
    m_mapConnectionPoints.SetAt(HT_TOPRIGHT, CQVTPPoint(r, t));
    m_mapConnectionPoints.SetAt(HT_BOTTOMLEFT, CQVTPPoint(l, b));
    m_mapConnectionPoints.SetAt(HT_LEFT, CQVTPPoint(l, cy));
    m_mapConnectionPoints.SetAt(HT_RIGHT, CQVTPPoint(r, cy));
    m_mapConnectionPoints.SetAt(HT_TOP, CQVTPPoint(cx, t));
    m_mapConnectionPoints.SetAt(HT_BOTTOM, CQVTPPoint(cx, b));
}

// Returns the port whose handle contains the point. Handles are tested before the body, so a
// handle reaching beyond the box still counts. Elsewhere inside the box the answer is PORT_CENTER,
// and outside it is 0. Where handles overlap, the first one in map order wins.
UINT CQVTPDiagramVisualObject::HitTestConnectionPoint(const CQVTPPoint& pt)
{
    POSITION pos = m_mapConnectionPoints.GetStartPosition();
    while (pos != NULL)
    {
        UINT nPort = 0;
        CQVTPPoint ptPort;
        m_mapConnectionPoints.GetNextAssoc(pos, nPort, ptPort);
        if (CalcHandleRect(ptPort).PtInRect(pt))
            return nPort;
    }
    return Normalized(m_rect).PtInRect(pt) ? (UINT)PORT_CENTER : 0;
}

void CQVTPDiagramVisualObject::DrawConnectionPoints(CQVTPGraphicsManager* pGM, const CQVTPBrush& brOutline,
                                                    const CQVTPBrush& brFill)
{
    if (pGM == NULL)
        return;
    POSITION pos = m_mapConnectionPoints.GetStartPosition();
    while (pos != NULL)
    {
        UINT nPort = 0;
        CQVTPPoint ptPort;
        m_mapConnectionPoints.GetNextAssoc(pos, nPort, ptPort);
        // Only ports with at least one connector end attached are shown.
        if (!HasIncidentEdge((int)nPort))
            continue;
        const CQVTPEllipse ellipse(CalcHandleRect(ptPort));
        pGM->FillEllipse(ellipse, brFill);
        pGM->DrawEllipse(ellipse, brOutline, 1.0);
    }
}

// Returns FALSE for a port that is not in the map and leaves pt unchanged.
BOOL CQVTPDiagramVisualObject::GetConnectionPoint(UINT nPort, CQVTPPoint& pt) const
{
    return m_mapConnectionPoints.Lookup(nPort, pt);
}

// Builds the anchor for a connector end. A known port gives an anchor bound to this element; an
// unknown one falls back to the default point or, without one, to the centre of the rectangle.
CQVTPDiagramAnchorPoint CQVTPDiagramVisualObject::MakeAnchorPoint(UINT nPort, const CQVTPPoint* pptDefault) const
{
    CQVTPPoint ptPort;
    if (GetConnectionPoint(nPort, ptPort))
    {
        // An element without an ID cannot be referred to, so the connector end gets a fixed point
        // at the port's position instead.
        if (m_idItem.IsNull())
            return CQVTPDiagramAnchorPoint::FromPoint(ptPort);
        CQVTPDiagramAnchorPoint anchor(m_idItem.m_nID, m_idItem.m_bConnector, nPort);
        // The position is stored along with the reference to the element and port.
        anchor.m_ptNullAnchor = ptPort;
        return anchor;
    }
    if (pptDefault != NULL)
        return CQVTPDiagramAnchorPoint::FromPoint(*pptDefault);
    return CQVTPDiagramAnchorPoint::FromPoint(
        CQVTPPoint((m_rect.left + m_rect.right) / 2.0, (m_rect.top + m_rect.bottom) / 2.0, 0.0));
}

// ---- attached connector ends -------------------------------------------------------------------

BOOL CQVTPDiagramVisualObject::HasIncidentEdge(int nPort) const
{
    for (POSITION pos = m_lstIncidentEdges.GetHeadPosition(); pos != NULL;)
        if (m_lstIncidentEdges.GetNext(pos).nPort == nPort)
            return TRUE;
    return FALSE;
}

// Replaces the contents of lst. A connector attached to several ports of this element appears once
// for each of them.
void CQVTPDiagramVisualObject::GetIncidentConnectors(CQVTPDiagramItemIDList& lst) const
{
    lst.RemoveAll();
    for (POSITION pos = m_lstIncidentEdges.GetHeadPosition(); pos != NULL;)
        lst.AddTail(m_lstIncidentEdges.GetNext(pos).idConnector);
}

void CQVTPDiagramVisualObject::AddIncidentEdge(int nPort, const CQVTPDiagramItemID& idConnector)
{
    const IncidentEdge edge(nPort, idConnector);
    // The same edge is entered only once, so a repeated attach does no harm.
    if (m_lstIncidentEdges.Find(edge) == NULL)
        m_lstIncidentEdges.AddTail(edge);
}

void CQVTPDiagramVisualObject::RemoveIncidentEdge(int nPort, const CQVTPDiagramItemID& idConnector)
{
    const IncidentEdge edge(nPort, idConnector);
    for (POSITION pos = m_lstIncidentEdges.GetHeadPosition(); pos != NULL;)
    {
        // GetNext moves pos on before the entry is removed, so the loop never continues from a
        // deleted position.
        const POSITION posCur = pos;
        if (m_lstIncidentEdges.GetNext(pos) == edge)
            m_lstIncidentEdges.RemoveAt(posCur);
    }
}

void CQVTPDiagramVisualObject::UpdateIncidentConnectors(BOOL bRedraw)
{
    CQVTPDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (pContainer == NULL || m_lstIncidentEdges.IsEmpty())
        return;
    // The container gets a separate list of IDs, not the element's own edge list.
    CQVTPDiagramItemIDList lst;
    GetIncidentConnectors(lst);
    pContainer->UpdateConnectors(lst, bRedraw);
}

// The container is passed in rather than looked up, so this does not depend on the element's
// parent pointer. With NULL nobody is notified and only the list is emptied.
void CQVTPDiagramVisualObject::DetachConnections(CQVTPDiagramVisualContainer* pContainer)
{
    if (pContainer != NULL)
    {
        // Walks a copy, because handling the disconnect may call back into RemoveIncidentEdge and
        // change the member list during the loop.
        CList<IncidentEdge, const IncidentEdge&> lst;
        lst.AddTail(&m_lstIncidentEdges);
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
            pContainer->OnDisconnectItem(m_idItem, lst.GetNext(pos).idConnector);
    }
    m_lstIncidentEdges.RemoveAll();
}

// ---- in-place editing --------------------------------------------------------------------------

BOOL CQVTPDiagramVisualObject::BeginInplaceEdit(const CQVTPPoint&)
{
    CQVTPDiagramTextDataObject* pData = GetTextData(0);
    if (pData == NULL)
        return FALSE;
    CQVTPRect rect = m_rect;
    // The child window is placed in the owner window's coordinates, so the scroll offset is taken
    // off: an element at 300 with a scroll offset of 100 gets its editor at 200.
    rect.OffsetRect(-m_ptScrollOffset.x, -m_ptScrollOffset.y);
    AdjustInplaceEditRect(rect);
    BOOL bSetText = FALSE;
    CWnd* pEdit = CreateInplaceEdit(ToIntRect(rect), pData, bSetText);
    if (pEdit == NULL)
        return FALSE;
    // Must be set before SetInplaceEditFont, which works on this member.
    m_pInplaceEdit = pEdit;
    // CreateInplaceEdit reports through bSetText whether its window still needs the current text.
    if (bSetText)
        pEdit->SetWindowText(pData->GetText());
    SetInplaceEditFont();
    pEdit->SetFocus();
    m_nEditedDataIndex = 0;
    return TRUE;
}

// Drops the editor without storing its text; ApplyInplaceEditText has to be called before this if
// the input is to be kept.
BOOL CQVTPDiagramVisualObject::EndInplaceEdit()
{
    // Reset before the window goes, so an ApplyInplaceEditText call triggered by its destruction
    // returns FALSE.
    m_nEditedDataIndex = -1;
    DestroyInplaceEdit();
    return TRUE;
}

// Returns NULL without an owner window or text data, or if the window cannot be created. On
// success the element takes over the object and DestroyInplaceEdit deletes it.
CWnd* CQVTPDiagramVisualObject::CreateInplaceEdit(const CRect& rect, CQVTPDiagramTextDataObject* pData,
                                                  BOOL& bSetText)
{
    if (pData == NULL || !HasOwnerWindow())
        return NULL;
    const CQVTPTextFormat& format = pData->GetTextFormat();
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | ES_AUTOVSCROLL;
    // A multiline edit without ES_AUTOHSCROLL wraps at its right border, matching a word-wrapped
    // text; other texts get a single line that scrolls sideways.
    dwStyle |= format.m_bWordWrap ? ES_MULTILINE : ES_AUTOHSCROLL;
    if (format.m_nTextAlignment == 1)
        dwStyle |= ES_RIGHT;
    else if (format.m_nTextAlignment == 2)
        dwStyle |= ES_CENTER;
    CQVTPDiagramInplaceEdit* pEdit = new CQVTPDiagramInplaceEdit(this);
    if (!pEdit->Create(dwStyle, rect, m_pWndOwner, 1))
    {
        delete pEdit;
        return NULL;
    }
    bSetText = TRUE;
    return pEdit;
}

void CQVTPDiagramVisualObject::DestroyInplaceEdit()
{
    CWnd* pEdit = m_pInplaceEdit;
    // Cleared before DestroyWindow, which sends messages such as the loss of focus while it runs.
    // A nested call then finds NULL and returns instead of deleting the window twice.
    m_pInplaceEdit = NULL;
    if (pEdit == NULL)
        return;
    if (pEdit->GetSafeHwnd() != NULL)
        pEdit->DestroyWindow();
    // The C++ object is deleted here, so an editor class must not delete itself in PostNcDestroy.
    delete pEdit;
}

void CQVTPDiagramVisualObject::AdjustInplaceEditRect(CQVTPRect& rect) { rect.DeflateRect(2.0, 2.0); }

void CQVTPDiagramVisualObject::SetInplaceEditFont()
{
    if (m_pInplaceEdit == NULL || m_pInplaceEdit->GetSafeHwnd() == NULL || !HasOwnerWindow())
        return;
    // The editor borrows the owner window's font and does not own the handle, so the font must
    // outlive the editor. A NULL handle selects the system font.
    const WPARAM hFont = (WPARAM)m_pWndOwner->SendMessage(WM_GETFONT);
    m_pInplaceEdit->SendMessage(WM_SETFONT, hFont, TRUE);
}

// Lets the text data judge the typed text without storing it. FALSE also means that there is no
// editor or no text being edited.
BOOL CQVTPDiagramVisualObject::ValidateInplaceEditText()
{
    CQVTPDiagramTextDataObject* pData = GetTextData(m_nEditedDataIndex);
    if (m_pInplaceEdit == NULL || pData == NULL)
        return FALSE;
    CString strText;
    m_pInplaceEdit->GetWindowText(strText);
    return pData->ValidateText(strText);
}

// TRUE means the element now holds the typed text, not that it changed. FALSE means there was no
// edit in progress or the text was not stored.
BOOL CQVTPDiagramVisualObject::ApplyInplaceEditText()
{
    if (m_pInplaceEdit == NULL || m_nEditedDataIndex < 0)
        return FALSE;
    CQVTPDiagramTextDataObject* pData = GetTextData(m_nEditedDataIndex);
    if (pData == NULL)
        return FALSE;
    CString strText;
    m_pInplaceEdit->GetWindowText(strText);
    // Unchanged text ends here, so the element does not become dirty and the container receives no
    // change notification.
    if (strText == pData->GetText())
        return TRUE;
    const BOOL bStored = pData->SetText(strText);
    if (bStored)
    {
        // A cached picture of the container must not keep the old text.
        SetDirty(TRUE, FALSE);
        if (CQVTPDiagramVisualContainer* pContainer = GetDiagramContainer())
            pContainer->OnItemTextChanged(this, m_nEditedDataIndex);
    }
    return bStored;
}
