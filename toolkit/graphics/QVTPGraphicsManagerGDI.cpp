// The GDI back end, first half: the object, the frame (binding, double buffering,
// off-screen managers), pens, outlines, clipping and the release of native objects.
#include "QVTPGraphicsManagerGDI.h"

#include "QVTPDrawManager.h"
#include "QVTPMemDC.h"
#include "QVTPPlannerView.h"
#include "QVTPToolBarImages.h"
#include "QVTPGdiSupport.h"
#include "QVTPGraphicsSupport.h"

#include <algorithm>
#include <cmath>

// The runtime class registered here is what PrepareBrushPen tests with IsKindOf and what BeginDraw
// relies on when it downcasts the owner, so both need this macro.
IMPLEMENT_DYNCREATE(CQVTPGraphicsManagerGDI, CQVTPGraphicsManager)

namespace {

POINT RoundedPoint(const CQVTPPoint& pt)
{
    POINT p = {Round(pt.x), Round(pt.y)};
    return p;
}

} // namespace

// ---- construction ---------------------------------------------------------------------------

CQVTPGraphicsManagerGDI::CQVTPGraphicsManagerGDI(CDC* pDC, BOOL bDoubleBuffer, CQVTPGraphicsManagerParams*)
{
    // Init must come first because it clears m_pBoundDC, which AttachDC then sets. With a DC
    // given, the frame is already open when the constructor returns; without one, AttachDC and
    // BeginDraw have to be called later.
    Init();
    AttachDC(pDC, bDoubleBuffer);
    if (m_pBoundDC != NULL)
        BeginDraw();
}

// The base class receives the rectangle and the image, and Init touches neither. No frame is
// opened here: CreateManagerForImage first copies the settings and the owner, then calls
// BeginDraw.
CQVTPGraphicsManagerGDI::CQVTPGraphicsManagerGDI(const CQVTPRect& rect, CQVTPImage* pImage)
    : CQVTPGraphicsManager(rect, pImage)
{
    Init();
}

void CQVTPGraphicsManagerGDI::Init()
{
    m_nType = KIND_GDI;
    m_pMemDC = NULL;
    m_pDrawManager = NULL;
    m_bDoubleBuffer = FALSE;
    m_hbmpOffscreen = NULL;
    m_hbmpPrevious = NULL;
    m_bAntialiasing = TRUE;
    m_bPlainAxisLines = FALSE;
    m_bDrawGradientWithAlpha = FALSE;
    m_pBoundDC = NULL;
    m_pDC = NULL;
}

CQVTPGraphicsManagerGDI::~CQVTPGraphicsManagerGDI()
{
    // Closing the frame comes first, since it delivers the picture and takes the off-screen bitmap
    // out of its DC; GDI does not delete a bitmap that is still selected. After an earlier EndDraw
    // this call finds only null pointers and does nothing more.
    EndDraw();
    DestroyAllResources(FALSE);
    if (m_dcOffscreen.GetSafeHdc() != NULL)
        m_dcOffscreen.DeleteDC();
    if (m_hbmpOffscreen != NULL)
        ::DeleteObject(m_hbmpOffscreen);
}

// ---- frame ----------------------------------------------------------------------------------

void CQVTPGraphicsManagerGDI::AttachDCWithRect(CDC* pDC, const CRect&)
{
    // The rectangle is ignored. Double buffering is requested, but AttachDC still decides whether
    // the DC qualifies for it.
    AttachDC(pDC, TRUE);
}

void CQVTPGraphicsManagerGDI::AttachDC(CDC* pDC, BOOL bDoubleBuffer)
{
    if (m_pImage != NULL)
        return; // an off-screen manager draws only into its image
    m_pBoundDC = pDC;
    HWND hWnd = pDC != NULL ? ::WindowFromDC(pDC->GetSafeHdc()) : NULL;
    // Buffering needs a live window behind the DC. A memory DC yields no window from WindowFromDC,
    // and a printing DC is excluded outright, so both are drawn on directly.
    m_bDoubleBuffer = pDC != NULL && bDoubleBuffer && hWnd != NULL && ::IsWindow(hWnd) && !pDC->IsPrinting();
}

// Chooses the DC for the frame (the image's own, the buffer's or the bound one) and puts a draw
// manager on it. Returns FALSE if a frame is already open or no DC can be had. Each successful
// call is to be matched by EndDraw, which delivers the picture.
BOOL CQVTPGraphicsManagerGDI::BeginDraw()
{
    m_bPlainAxisLines = TRUE;
    // The draw manager exists only between BeginDraw and EndDraw, so a non-null pointer marks an
    // open frame.
    if (m_pDrawManager != NULL)
        return FALSE;

    if (m_pImage != NULL)
    {
        // Fractions are cut off: a rectangle from 10.0 to 10.6 has width 0 and is refused below,
        // before any DC or bitmap is made.
        const int width = (int)(m_rectOffscreen.right - m_rectOffscreen.left);
        const int height = (int)(m_rectOffscreen.bottom - m_rectOffscreen.top);
        if (width < 1 || height < 1)
            return FALSE;
        if (m_dcOffscreen.GetSafeHdc() == NULL && !m_dcOffscreen.CreateCompatibleDC(NULL))
            return FALSE;
        if (m_hbmpOffscreen != NULL)
            ::DeleteObject(m_hbmpOffscreen);
        // Filled whole below, so a kept bitmap of the size serves.
        m_hbmpOffscreen = CQVTPDrawManager::TakeDib32(CSize(width, height), NULL);
        if (m_hbmpOffscreen == NULL)
            return FALSE;
        // The DC's former bitmap is remembered because EndDraw must select it back before the
        // off-screen bitmap can be used elsewhere.
        m_hbmpPrevious = ::SelectObject(m_dcOffscreen.GetSafeHdc(), m_hbmpOffscreen);
        // White is what remains if the owner is not a GDI manager or has no frame open; otherwise
        // the copy below covers it.
        m_dcOffscreen.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));

        // The image starts from what lies under it in the owner's picture.
        CQVTPGraphicsManagerGDI* pOwner = DYNAMIC_DOWNCAST(CQVTPGraphicsManagerGDI, m_pOwner);
        if (pOwner != NULL && pOwner->GetDrawingDC() != NULL)
            ::BitBlt(m_dcOffscreen.GetSafeHdc(), 0, 0, width, height, pOwner->GetDrawingDC()->GetSafeHdc(),
                     (int)m_rectOffscreen.left, (int)m_rectOffscreen.top, SRCCOPY);
        m_pDC = &m_dcOffscreen;
    }
    else if (m_bDoubleBuffer)
    {
        CWnd* pWnd = CWnd::FromHandle(::WindowFromDC(m_pBoundDC->GetSafeHdc()));
        // A scale of 0 counts as unset and becomes 1.0.
        m_pMemDC = new CQVTPMemDC(*m_pBoundDC, pWnd, 0, m_dblScale != 0.0 ? m_dblScale : 1.0);
        m_pDC = &m_pMemDC->GetDC();
    }
    else
        m_pDC = m_pBoundDC;

    if (m_pDC == NULL)
        return FALSE;
    m_pDrawManager = new CQVTPDrawManager(*m_pDC);
    // Only an off-screen manager looks at its owner here, and only while the owner's frame is
    // open, because the owner's draw manager does not exist outside it.
    CQVTPGraphicsManagerGDI* pOwner = m_pImage != NULL ? DYNAMIC_DOWNCAST(CQVTPGraphicsManagerGDI, m_pOwner) : NULL;
    if (pOwner != NULL && pOwner->m_pDrawManager != NULL)
        m_pDrawManager->BorrowPassArea(*pOwner->m_pDrawManager);
    return TRUE;
}

// Takes the frame down in the reverse order of BeginDraw, then turns an off-screen picture into
// the image's strip. It may be called without an open frame, as the destructor does, since each
// step checks for or tolerates null.
BOOL CQVTPGraphicsManagerGDI::EndDraw()
{
    // Must run while m_pDC is still set. When drawing goes straight to the bound DC, a clip left
    // in place would outlive the frame on the caller's DC.
    ResetClip();
    // The draw manager was built on the DC inside m_pMemDC, so it has to go before that object
    // does.
    delete m_pDrawManager;
    m_pDrawManager = NULL;
    delete m_pMemDC; // copies the picture to the window DC
    m_pMemDC = NULL;

    // A bitmap can be selected into only one DC at a time, so it is released here before the strip
    // receives it.
    if (m_hbmpPrevious != NULL && m_dcOffscreen.GetSafeHdc() != NULL)
    {
        ::SelectObject(m_dcOffscreen.GetSafeHdc(), m_hbmpPrevious);
        m_hbmpPrevious = NULL;
    }
    if (m_hbmpOffscreen != NULL && m_pImage != NULL)
    {
        m_dcOffscreen.DeleteDC();
        // CreateImage supplies the image's native object, which in this back end is a
        // CQVTPToolBarImages; DestroyImage relies on the same type.
        CQVTPToolBarImages* pStrip = (CQVTPToolBarImages*)CreateImage(*m_pImage);
        if (pStrip != NULL)
        {
            // The old content is dropped and the image size set to the whole rectangle before the
            // bitmap is added, so the strip holds this one picture, not a row of smaller ones.
            pStrip->ResetStrip();
            pStrip->SetImageSize(CSize((int)m_rectOffscreen.Width(), (int)m_rectOffscreen.Height()));
            pStrip->AppendBitmap(m_hbmpOffscreen, FALSE);
            pStrip->UseWholeBitmap(FALSE);
        }
        // The bitmap came from TakeDib32 and goes back through its counterpart. Clearing the
        // handle keeps the destructor from deleting it as well.
        CQVTPDrawManager::GiveBackDib(m_hbmpOffscreen);
        m_hbmpOffscreen = NULL;
    }
    m_pDC = NULL;
    return TRUE;
}

// Returns a new manager whose frame is already open, or NULL if this manager has no DC or the
// rectangle is empty in either direction. No pointer to it is kept here, so its lifetime is up to
// the caller, and its drawing reaches the image when its frame ends.
CQVTPGraphicsManager* CQVTPGraphicsManagerGDI::CreateManagerForImage(const CQVTPRect& rect, CQVTPImage* pImage)
{
    if (m_pBoundDC == NULL && m_pDC == NULL)
        return NULL;
    if (rect.left == rect.right || rect.top == rect.bottom)
        return NULL;

    CQVTPGraphicsManagerGDI* pManager = new CQVTPGraphicsManagerGDI(rect, pImage);
    pManager->m_nCapabilities = m_nCapabilities;
    pManager->SetAntialiasing(GetAntialiasing());
    pManager->m_bDrawGradientWithAlpha = m_bDrawGradientWithAlpha;
    // Has to be set before BeginDraw, which reads the owner to copy the background under the
    // rectangle.
    pManager->m_pOwner = this;
    pManager->BeginDraw();
    return pManager;
}

void CQVTPGraphicsManagerGDI::Clear(const CQVTPColor& clr)
{
    if (m_pDrawManager == NULL)
        return;
    CRect rect;
    HWND hWnd = m_pBoundDC != NULL ? ::WindowFromDC(m_pBoundDC->GetSafeHdc()) : NULL;
    if (hWnd != NULL && ::IsWindow(hWnd))
    {
        ::GetClientRect(hWnd, &rect);
        // Shifts the client area by the scroll position: with a vertical position of 40, a client
        // area 300 high is cleared from 40 to 340.
        rect.OffsetRect(::GetScrollPos(hWnd, SB_HORZ), ::GetScrollPos(hWnd, SB_VERT));
    }
    else
    {
        rect = (CRect)m_rectOffscreen;
        // The image's DC starts at its own origin, so only the size counts: (20,10)-(120,60)
        // becomes (0,0)-(100,50).
        if (m_pImage != NULL)
            rect = CRect(0, 0, rect.Width(), rect.Height());
        if (rect.left == rect.right || rect.top == rect.bottom)
            return;
    }
    m_pDrawManager->DrawRectPixels(rect, (COLORREF)clr, (COLORREF)-1);
}

// ---- pens -----------------------------------------------------------------------------------

int CQVTPGraphicsManagerGDI::StrokeStyleToPenStyle(const CQVTPStrokeStyle* pStrokeStyle)
{
    if (pStrokeStyle == NULL)
        return PS_SOLID;
    const int style = pStrokeStyle->m_nDashStyle;
    // Dash styles 0 to 4 match the GDI values PS_SOLID to PS_DASHDOTDOT and pass unchanged.
    // Anything else is drawn solid; 5, for example, would be PS_NULL and draw nothing.
    return style >= 0 && style <= 4 ? style : PS_SOLID;
}

// Returns the pen cached in the brush, making a new one when the rounded width or the style
// differs. The brush keeps ownership of the handle, so callers select it but must not delete it;
// DestroyBrush does that.
HPEN CQVTPGraphicsManagerGDI::PrepareBrushPen(CQVTPBrush& brush, const CQVTPStrokeStyle* pStrokeStyle,
                                              double lineWidth)
{
    const int w = Round(lineWidth);
    const int style = StrokeStyleToPenStyle(pStrokeStyle);
    CQVTPGraphicsManager* pRoot = GetRoot();
    CQVTPGraphicsManager* pOld = brush.GetManager();
    // A brush held by another kind of back end carries native objects that are not GDI handles, so
    // they are left alone and no pen is made.
    if (pOld != NULL && !pOld->IsKindOf(RUNTIME_CLASS(CQVTPGraphicsManagerGDI)))
        return NULL;
    // Native objects belong to the root manager, so an off-screen manager and its root can share
    // one pen, while objects of a different GDI root are given up first.
    if (pOld != NULL && pOld != pRoot)
        brush.Destroy(TRUE);

    // The pen lives in the native handle; the solid brush of fills has a handle of its
    // own (first auxiliary), so a pen never serves as a brush, nor the other way round.
    if (brush.GetNative() != NULL && brush.GetPenWidth() == w && brush.GetPenStyle() == style)
        return (HPEN)brush.GetNative();

    if (brush.GetNative() != NULL)
        ::DeleteObject((HGDIOBJ)brush.GetNative());
    const COLORREF clr = (COLORREF)brush.GetColor();
    HPEN hPen;
    // CreatePen supports dashes only up to a width of 1 and turns wider pens solid, so a dashed
    // pen of width 3 needs a geometric one. A width rounded to 0 goes to CreatePen, which makes it
    // one pixel wide.
    if (w > 1 && style != PS_SOLID)
    {
        LOGBRUSH lb = {BS_SOLID, clr, 0};
        hPen = ::ExtCreatePen(PS_GEOMETRIC | style, w, &lb, 0, NULL);
    }
    else
        hPen = ::CreatePen(style, w, clr);
    // The auxiliary handles are passed back unchanged so that the fill's brush survives a change
    // of pen.
    brush.SetNative(pRoot, hPen, brush.GetAux1(), brush.GetAux2());
    brush.SetPen(w, style);
    return hPen;
}

// ---- outlines -------------------------------------------------------------------------------

void CQVTPGraphicsManagerGDI::DrawLine(const CQVTPPoint& pt1, const CQVTPPoint& pt2, const CQVTPBrush& brushIn,
                                       double lineWidth, const CQVTPStrokeStyle* pStrokeStyle)
{
    if (brushIn.IsEmpty() || m_pDrawManager == NULL || m_pDC == NULL)
        return;
    // The brush looks unchanged to the caller, but its cached pen may be replaced, hence the cast;
    // the other outline methods do the same.
    CQVTPBrush& brush = const_cast<CQVTPBrush&>(brushIn);

    const BOOL bAxis = std::fabs(pt1.x - pt2.x) < 0.1 || std::fabs(pt1.y - pt2.y) < 0.1;
    // Plain GDI lines serve three cases: wide lines, smoothing turned off, and near-horizontal or
    // near-vertical lines, where smoothing would only blur. From (10,5) to (10.05,80) counts as
    // vertical, as 0.05 is below 0.1. A sloping line of width exactly 1.5 still goes to the smooth
    // routine.
    if (lineWidth > 1.5 || !m_bAntialiasing || (m_bPlainAxisLines && bAxis))
    {
        CSelectScope pen(m_pDC, PrepareBrushPen(brush, pStrokeStyle, lineWidth));
        ::MoveToEx(m_pDC->GetSafeHdc(), (int)pt1.x, (int)pt1.y, NULL);
        ::LineTo(m_pDC->GetSafeHdc(), (int)pt2.x, (int)pt2.y);
        return;
    }
    m_pDrawManager->DrawSmoothLine(pt1.x, pt1.y, pt2.x, pt2.y, (COLORREF)brush.GetColor(),
                                   StrokeStyleToPenStyle(pStrokeStyle));
}

void CQVTPGraphicsManagerGDI::DrawLines(const CQVTPPointsArray& points, const CQVTPBrush& brushIn, double lineWidth,
                                        const CQVTPStrokeStyle* pStrokeStyle)
{
    if (brushIn.IsEmpty() || m_pDrawManager == NULL || m_pDC == NULL || points.GetSize() < 2)
        return;
    CSelectScope pen(m_pDC, PrepareBrushPen(const_cast<CQVTPBrush&>(brushIn), pStrokeStyle, lineWidth));
    HDC hdc = m_pDC->GetSafeHdc();
    ::MoveToEx(hdc, (int)points[0].x, (int)points[0].y, NULL);
    // Each LineTo starts where the last one ended and leaves out its own final pixel, so the
    // joints are filled by the next segment and only the very last point stays unpainted.
    for (INT_PTR i = 1; i < points.GetSize(); i++)
        ::LineTo(hdc, (int)points[i].x, (int)points[i].y);
}

void CQVTPGraphicsManagerGDI::DrawCrossMarks(const CQVTPPointsArray& points, const CQVTPBrush& brushIn, double size)
{
    if (brushIn.IsEmpty() || m_pDrawManager == NULL || m_pDC == NULL || points.GetSize() == 0)
        return;
    // The size is the length of one arm from the centre, and the stroke is a quarter of it, at
    // least 1. Size 8 gives arms spanning 16 pixels and a width of 2; size 3 gives 0.75, raised to
    // 1.
    const int width = (int)std::max(1.0, size * 0.25);
    CSelectScope pen(m_pDC, PrepareBrushPen(const_cast<CQVTPBrush&>(brushIn), NULL, width));
    HDC hdc = m_pDC->GetSafeHdc();
    for (INT_PTR i = 0; i < points.GetSize(); i++)
    {
        const double x = points[i].x, y = points[i].y;
        ::MoveToEx(hdc, (int)(x - size), (int)y, NULL);
        ::LineTo(hdc, (int)(x + size), (int)y);
        ::MoveToEx(hdc, (int)x, (int)(y - size), NULL);
        ::LineTo(hdc, (int)x, (int)(y + size));
    }
}

void CQVTPGraphicsManagerGDI::DrawRectangle(const CQVTPRect& rect, const CQVTPBrush& brushIn, double lineWidth,
                                            const CQVTPStrokeStyle* pStrokeStyle)
{
    if (brushIn.IsEmpty() || m_pDC == NULL)
        return;
    CSelectScope pen(m_pDC, PrepareBrushPen(const_cast<CQVTPBrush&>(brushIn), pStrokeStyle, lineWidth));
    // Rectangle also fills with whatever brush is selected, so the hollow stock brush keeps the
    // interior untouched. Stock objects need no deletion.
    CSelectScope hollow(m_pDC, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(m_pDC->GetSafeHdc(), (int)rect.left, (int)rect.top, (int)rect.right, (int)rect.bottom);
}

void CQVTPGraphicsManagerGDI::DrawRoundedRectangle(const CQVTPRoundedRect& rect, const CQVTPBrush& brushIn,
                                                   double lineWidth, const CQVTPStrokeStyle* pStrokeStyle)
{
    if (brushIn.IsEmpty() || m_pDC == NULL)
        return;
    CSelectScope pen(m_pDC, PrepareBrushPen(const_cast<CQVTPBrush&>(brushIn), pStrokeStyle, lineWidth));
    CSelectScope hollow(m_pDC, ::GetStockObject(NULL_BRUSH));
    // RoundRect expects the full width and height of the corner ellipse, hence the doubled radii:
    // a radius of 4 is passed as 8.
    const CQVTPRect& r = rect.rect;
    ::RoundRect(m_pDC->GetSafeHdc(), (int)r.left, (int)r.top, (int)r.right, (int)r.bottom, (int)(2 * rect.radiusX),
                (int)(2 * rect.radiusY));
}

void CQVTPGraphicsManagerGDI::DrawEllipse(const CQVTPEllipse& ellipse, const CQVTPBrush& brushIn, double lineWidth,
                                          const CQVTPStrokeStyle* pStrokeStyle)
{
    if (brushIn.IsEmpty() || m_pDrawManager == NULL || m_pDC == NULL)
        return;
    const CRect rect = (CRect)ellipse.GetBoundsRect();
    // Same threshold as in DrawLine, but without the axis case: thin ellipses go to the pixel
    // routine when smoothing is on.
    if (lineWidth > 1.5 || !m_bAntialiasing)
    {
        CSelectScope pen(m_pDC, PrepareBrushPen(const_cast<CQVTPBrush&>(brushIn), pStrokeStyle, lineWidth));
        CSelectScope hollow(m_pDC, ::GetStockObject(NULL_BRUSH));
        ::Ellipse(m_pDC->GetSafeHdc(), rect.left, rect.top, rect.right, rect.bottom);
        return;
    }
    m_pDrawManager->DrawEllipsePixels(rect, (COLORREF)-1, (COLORREF)brushIn.GetColor(),
                                      StrokeStyleToPenStyle(pStrokeStyle));
}

void CQVTPGraphicsManagerGDI::DrawArc(const CQVTPEllipse& ellipse, double startAngle, double finishAngle,
                                      BOOL bIsClockwise, const CQVTPBrush& brushIn, double lineWidth,
                                      const CQVTPStrokeStyle* pStrokeStyle)
{
    if (brushIn.IsEmpty() || m_pDrawManager == NULL || m_pDC == NULL)
        return;
    const double rx = ellipse.radiusX, ry = ellipse.radiusY;
    // A zero radius could make the divisor in endPoint zero, and such an arc has no area to run
    // around.
    if (rx <= 0.0 || ry <= 0.0)
        return;
    const CRect rect = (CRect)ellipse.GetBoundsRect();
    if (lineWidth > 1.5 || !m_bAntialiasing)
    {
        auto endPoint = [&](double degrees) {
            const double a = degrees * kPi / 180.0;
            // Distance from the centre to the ellipse at this angle. With centre (100,100), radii
            // 50 and 30 and 90 degrees, it is 1500 / 50 = 30, giving the point (100,70). The sine
            // is subtracted because device y grows downwards, so angles run counterclockwise on
            // screen.
            const double r = rx * ry / std::sqrt(std::pow(rx * std::sin(a), 2) + std::pow(ry * std::cos(a), 2));
            return RoundedPoint(CQVTPPoint(ellipse.point.x + r * std::cos(a), ellipse.point.y - r * std::sin(a)));
        };
        const POINT ptStart = endPoint(startAngle), ptEnd = endPoint(finishAngle);
        CSelectScope pen(m_pDC, PrepareBrushPen(const_cast<CQVTPBrush&>(brushIn), pStrokeStyle, lineWidth));
        HDC hdc = m_pDC->GetSafeHdc();
        ::SetArcDirection(hdc, bIsClockwise ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE);
        ::Arc(hdc, rect.left, rect.top, rect.right, rect.bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
        return;
    }
    m_pDrawManager->DrawArcPixels(rect, startAngle, finishAngle, bIsClockwise, (COLORREF)brushIn.GetColor(),
                                  StrokeStyleToPenStyle(pStrokeStyle));
}

// Converts an arc given by its end points into centre, radii and angles, then leaves the drawing
// to DrawArc. Equal end points do not determine an arc and draw nothing.
void CQVTPGraphicsManagerGDI::DrawArcByPoints(const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo,
                                              const CQVTPSize& sizeRadius, BOOL bIsClockwise, BOOL bIsLargeArc,
                                              const CQVTPBrush& brush, double lineWidth,
                                              const CQVTPStrokeStyle* pStrokeStyle)
{
    if (brush.IsEmpty() || m_pDrawManager == NULL || m_pDC == NULL || ptFrom == ptTo)
        return;
    const CQVTPArcSegment arc(ptTo, sizeRadius.cx, sizeRadius.cy, bIsClockwise, bIsLargeArc, 0.0);
    BOOL bLarge = bIsLargeArc;
    double rx = 0.0, ry = 0.0;
    // The radii used for drawing are the ones handed back here, not those requested. If they stay
    // at 0, DrawArc draws nothing.
    const CQVTPPoint centre = arc.GetArcCenter(ptFrom, bLarge, rx, ry);
    // The y difference is reversed to suit DrawArc's upward angles: for centre (100,100) and start
    // (100,70) the arguments are 0 and 30, which point straight up.
    const double start = QVTPAtan2(ptFrom.x - centre.x, centre.y - ptFrom.y) * 180.0 / kPi;
    const double finish = QVTPAtan2(ptTo.x - centre.x, centre.y - ptTo.y) * 180.0 / kPi;
    DrawArc(CQVTPEllipse(centre, rx, ry), start, finish, bIsClockwise, brush, lineWidth, pStrokeStyle);
}

// ---- clipping -------------------------------------------------------------------------------

void CQVTPGraphicsManagerGDI::ClipToGeometry(const CQVTPGeometry& geometry, int nCombineMode)
{
    if (m_pDC == NULL)
        return;
    // ExtSelectClipRgn works with a copy of the region, so the clip stays in force even if the
    // geometry is destroyed later. The combine mode is handed to GDI unchanged and must be one of
    // its RGN_ values.
    HRGN hRgn = (HRGN)CreateGeometry(const_cast<CQVTPGeometry&>(geometry));
    ::ExtSelectClipRgn(m_pDC->GetSafeHdc(), hRgn, nCombineMode);
}

void CQVTPGraphicsManagerGDI::ResetClip()
{
    // A null region removes the clip altogether, including anything ClipToGeometry combined
    // before.
    if (m_pDC != NULL)
        ::SelectClipRgn(m_pDC->GetSafeHdc(), NULL);
}

// ---- releasing native objects ---------------------------------------------------------------

BOOL CQVTPGraphicsManagerGDI::DestroyBrush(CQVTPBrush& brush)
{
    // Covers the pen in the native handle and the fill's objects in the auxiliaries. None may
    // still be selected into a DC, or GDI will not delete it.
    for (LPVOID h : {brush.GetNative(), brush.GetAux1(), brush.GetAux2()})
        if (h != NULL)
            ::DeleteObject((HGDIOBJ)h);
    if (brush.HasImageStrip())
        brush.GetImageStrip().ResetStrip();
    // The cached width and style are cleared together with the handles and the manager, so the
    // next PrepareBrushPen starts from nothing and makes a new pen.
    brush.SetPen(0, 0);
    brush.SetNative(NULL, NULL, NULL, NULL);
    return TRUE;
}

BOOL CQVTPGraphicsManagerGDI::DestroyGeometry(CQVTPGeometry& geometry)
{
    if (geometry.GetNative() != NULL)
        ::DeleteObject((HGDIOBJ)geometry.GetNative());
    geometry.SetNative(NULL, NULL, NULL, NULL);
    return TRUE;
}

BOOL CQVTPGraphicsManagerGDI::DestroyTextFormat(CQVTPTextFormat& textFormat)
{
    if (textFormat.GetNative() != NULL)
        ::DeleteObject((HGDIOBJ)textFormat.GetNative());
    textFormat.SetNative(NULL, NULL, NULL, NULL);
    return TRUE;
}

BOOL CQVTPGraphicsManagerGDI::DestroyImage(CQVTPImage& image)
{
    // An image's native pointer is a C++ object, not a GDI handle, so it is deleted through its
    // real type; a null pointer is harmless here.
    delete (CQVTPToolBarImages*)image.GetNative();
    image.SetNative(NULL, NULL, NULL, NULL);
    return TRUE;
}
