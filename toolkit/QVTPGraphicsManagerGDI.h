// The GDI back end of the drawing interface: pens and regions of GDI, antialiased thin
// outlines through the draw manager's pixel routines, gradients through its gradient
// fills or a pre-rendered gradient picture, images as image strips, text with GDI fonts.
#ifndef VORNA_TOOLKIT_QVTPGRAPHICSMANAGERGDI_H
#define VORNA_TOOLKIT_QVTPGRAPHICSMANAGERGDI_H

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP without including it
#include <afxwin.h>

#include "QVTPGraphicsManager.h"

class CQVTPDrawManager;
class CQVTPMemDC;
class CQVTPToolBarImages;

// Turns the drawing interface's calls into GDI work on a single target DC, m_pDC, which stands for
// a memory DC, the caller's DC or the off-screen DC. A frame counts as open exactly while
// m_pDrawManager is not null. Brushes, images and geometries keep their native objects in
// themselves, and the Create and Destroy overrides make and release them.
class CQVTPGraphicsManagerGDI : public CQVTPGraphicsManager
{
    DECLARE_DYNCREATE(CQVTPGraphicsManagerGDI)
public:
    // Binds the DC (when given) and opens the first frame at once.
    CQVTPGraphicsManagerGDI(CDC* pDC = NULL, BOOL bDoubleBuffer = TRUE, CQVTPGraphicsManagerParams* pParams = NULL);
    // Native objects have to be released before the base class's destructor starts, because from
    // then on virtual calls no longer reach this class's Destroy overrides.
    virtual ~CQVTPGraphicsManagerGDI();

    virtual CQVTPGraphicsManager* CreateManagerForImage(const CQVTPRect& rect, CQVTPImage* pImage);
    // GDI needs no factories loaded at run time, so there is no start-up whose failure could make
    // a manager invalid.
    virtual BOOL IsValid() const { return TRUE; }
    virtual void AttachDCWithRect(CDC* pDC, const CRect& rect);
    virtual void AttachDC(CDC* pDC, BOOL bDoubleBuffer = TRUE);
    virtual BOOL BeginDraw();
    virtual BOOL EndDraw();
    // The default is the empty colour, with all four channels 0. It differs from black:
    // CQVTPColor(0, 0, 0) gets alpha 1 and IsEmpty answers FALSE for it.
    virtual void Clear(const CQVTPColor& clr = CQVTPColor());

    // C++ takes default arguments from the static type of the pointer, so the defaults here must
    // stay equal to the base class's, or the same call would draw differently through the two
    // types.
    virtual void DrawLine(const CQVTPPoint& pt1, const CQVTPPoint& pt2, const CQVTPBrush& brush,
                          double lineWidth = 1.0, const CQVTPStrokeStyle* pStrokeStyle = NULL);
    virtual void DrawLines(const CQVTPPointsArray& points, const CQVTPBrush& brush, double lineWidth = 1.0,
                           const CQVTPStrokeStyle* pStrokeStyle = NULL);
    virtual void DrawCrossMarks(const CQVTPPointsArray& points, const CQVTPBrush& brush, double size);
    virtual void DrawRectangle(const CQVTPRect& rect, const CQVTPBrush& brush, double lineWidth = 1.0,
                               const CQVTPStrokeStyle* pStrokeStyle = NULL);
    virtual void FillRectangle(const CQVTPRect& rect, const CQVTPBrush& brush);
    virtual void DrawRoundedRectangle(const CQVTPRoundedRect& rect, const CQVTPBrush& brush, double lineWidth = 1.0,
                                      const CQVTPStrokeStyle* pStrokeStyle = NULL);
    virtual void FillRoundedRectangle(const CQVTPRoundedRect& rect, const CQVTPBrush& brush);
    virtual void DrawEllipse(const CQVTPEllipse& ellipse, const CQVTPBrush& brush, double lineWidth = 1.0,
                             const CQVTPStrokeStyle* pStrokeStyle = NULL);
    virtual void FillEllipse(const CQVTPEllipse& ellipse, const CQVTPBrush& brush);
    // Two end points and a pair of radii generally fit two ellipses and so four arcs; the two
    // flags choose one. From (0, 0) to (10, 0) with both radii 10, the short arc spans 60 degrees
    // and the large one 300.
    virtual void DrawArcByPoints(const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo, const CQVTPSize& sizeRadius,
                                 BOOL bIsClockwise, BOOL bIsLargeArc, const CQVTPBrush& brush,
                                 double lineWidth = 1.0, const CQVTPStrokeStyle* pStrokeStyle = NULL);
    virtual void DrawArc(const CQVTPEllipse& ellipse, double startAngle, double finishAngle, BOOL bIsClockwise,
                         const CQVTPBrush& brush, double lineWidth = 1.0,
                         const CQVTPStrokeStyle* pStrokeStyle = NULL);
    virtual void DrawGeometry(const CQVTPGeometry& geometry, const CQVTPBrush& brush, double lineWidth = 1.0,
                              const CQVTPStrokeStyle* pStrokeStyle = NULL);
    virtual void FillGeometry(const CQVTPGeometry& geometry, const CQVTPBrush& brush);
    virtual void DrawImage(const CQVTPImage& image, const CQVTPPoint& ptDest, const CQVTPSize& sizeDest = CQVTPSize(),
                           double opacity = 1.0, int interpolationMode = 0,
                           const CQVTPRect& rectSrc = CQVTPRect());
    virtual void DrawText(const CString& strText, const CQVTPRect& rect, const CQVTPTextFormat& textFormat,
                          const CQVTPBrush& brush);
    virtual CQVTPSize GetTextSize(const CString& strText, const CQVTPTextFormat& textFormat, double maxWidth = 0.0,
                                  BOOL bIgnoreTextRotation = FALSE);

    // ClipToRect has no override here, unlike in the Direct2D manager, so rectangle clips run the
    // base class's version.
    virtual void ClipToGeometry(const CQVTPGeometry& geometry, int nCombineMode = COMBINE_AND);
    virtual void ResetClip();
    virtual void CombineGeometry(CQVTPGeometry& geometryDest, const CQVTPGeometry& geometrySrc1,
                                 const CQVTPGeometry& geometrySrc2, int nCombineMode);
    virtual int GetGeometryBoundingRect(const CQVTPGeometry& geometry, CQVTPRect& rect);

    // The handles are stored untyped in the resource, so what this class creates must go back
    // through its own matching Destroy; the Direct2D manager would read the same LPVOID as a COM
    // pointer.
    virtual LPVOID CreateGeometry(CQVTPGeometry& geometry);
    virtual BOOL DestroyGeometry(CQVTPGeometry& geometry);
    virtual LPVOID CreateTextFormat(CQVTPTextFormat& textFormat);
    virtual BOOL DestroyTextFormat(CQVTPTextFormat& textFormat);
    virtual LPVOID CreateBrush(CQVTPBrush& brush);
    virtual BOOL DestroyBrush(CQVTPBrush& brush);
    // The opacity stays in the brush's value, with no native state to refresh; painting code has
    // to read GetOpacity.
    virtual void SetBrushOpacity(CQVTPBrush& /*brush*/) {}
    virtual LPVOID CreateImage(CQVTPImage& image);
    virtual BOOL DestroyImage(CQVTPImage& image);
    virtual CQVTPSize GetImageSize(CQVTPImage& image);
    virtual BOOL CopyImage(CQVTPImage& image, CQVTPImage& imageDest, const CQVTPRect& rectSrc);
    // Callers must be ready for NULL, since this back end hands out no bitmap.
    virtual HBITMAP ImageToBitmap(CQVTPImage& /*image*/) { return NULL; }
    // Dashes are expressed through the pen style instead, so a stroke style gets no native object
    // and its Destroy has nothing to release.
    virtual LPVOID CreateStrokeStyle(CQVTPStrokeStyle& /*strokeStyle*/) { return NULL; }
    virtual BOOL DestroyStrokeStyle(CQVTPStrokeStyle& /*strokeStyle*/) { return TRUE; }
    virtual void SetAntialiasing(BOOL bSet = TRUE) { m_bAntialiasing = bSet; }
    virtual BOOL GetAntialiasing() const { return m_bAntialiasing; }

    // The DC every drawing call writes to (the memory DC, the bound DC or the off-screen DC).
    CDC* GetDrawingDC() const { return m_pDC; }
    BOOL IsDoubleBuffered() const { return m_bDoubleBuffer; }
    // The draw manager pointer doubles as the frame flag, so ending a frame must also set it to
    // NULL.
    BOOL IsFrameOpen() const { return m_pDrawManager != NULL; }

    // Internal steps, open for the tests of the back end.
    HPEN PrepareBrushPen(CQVTPBrush& brush, const CQVTPStrokeStyle* pStrokeStyle, double lineWidth);
    static int StrokeStyleToPenStyle(const CQVTPStrokeStyle* pStrokeStyle);
    // Works in whole pixels. A CQVTPRect passed here is truncated side by side toward zero: 2.7 to
    // 9.9 becomes 2 to 9.
    void FillRectWithBrush(const CRect& rect, const CQVTPBrush& brush);
    // The brush is not const because GetImageStrip may create the picture on request. Brushes that
    // paint the same share that picture, so changing it changes them all.
    BOOL PrepareGradientImage(CQVTPBrush& brush);
    BOOL DrawGradientImage(const CRect& rect, const CQVTPBrush& brush);
    // The start point comes separately from the segment. The output holds integer POINTs, so
    // fractions of a pixel are lost here.
    static void FlattenBezier(const CQVTPPoint& pt0, const CQVTPBezierSegment& segment, CArray<POINT, const POINT&>& points);
    // Windows honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE, which limits how
    // multi-line text can be aligned vertically.
    static UINT GetDrawTextFlags(const CQVTPTextFormat& textFormat, const CString& strText);

protected:
    // Off-screen form: draws into the image.
    CQVTPGraphicsManagerGDI(const CQVTPRect& rect, CQVTPImage* pImage);

    void Init();
    // Regions have integer coordinates, so their edges are not antialiased. Selecting one as a
    // clip copies it, and the handle still needs its own DeleteObject.
    HRGN BuildComplexRegion(const CQVTPComplexGeometry& geometry);
    void DrawComplexOutline(const CQVTPComplexGeometry& geometry, const CQVTPBrush& brush, double lineWidth,
                            const CQVTPStrokeStyle* pStrokeStyle);
    BOOL ResizeImageStrip(CQVTPToolBarImages& strip, const CQVTPSize& size);
    static HBITMAP CreateIndexBitmap(CSize size, LPBYTE* ppBits);
    void FillWithClip(const CQVTPGeometry& geometry, const CRect& rect, const CQVTPBrush& brush, BOOL bDirect);
    void FillArea(const CRect& rect, const CQVTPBrush& brush, BOOL bDirect);
    // Both rectangles are CRect, so swapping the bounds and the shape compiles without complaint.
    BOOL FillOverGradientBounds(const CRect& rectBounds, const CRect& rectShape, const CQVTPBrush& brush, BOOL bDirect);

    CQVTPMemDC* m_pMemDC;
    CQVTPDrawManager* m_pDrawManager;
    BOOL m_bDoubleBuffer;
    HBITMAP m_hbmpOffscreen;
    // Must be selected back into the off-screen DC before the bitmap is deleted, as GDI does not
    // delete a bitmap that is still selected.
    HGDIOBJ m_hbmpPrevious;
    CDC m_dcOffscreen;
    BOOL m_bAntialiasing;
    BOOL m_bPlainAxisLines;

    CDC* m_pBoundDC;
    // An alias that owns nothing: it must never be deleted, and must be pointed elsewhere before
    // the DC behind it goes.
    CDC* m_pDC;
};

#endif  // VORNA_TOOLKIT_QVTPGRAPHICSMANAGERGDI_H
