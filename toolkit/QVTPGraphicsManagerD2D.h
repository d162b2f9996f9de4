// The Direct2D back end of the drawing interface: Direct2D, DirectWrite and the Windows
// imaging component, loaded at run time. A manager draws through a DC render target
// bound to a device context, or, made by CreateManagerForImage, into a bitmap render
// target whose result becomes an image's bitmap.
#ifndef VORNA_TOOLKIT_QVTPGRAPHICSMANAGERD2D_H
#define VORNA_TOOLKIT_QVTPGRAPHICSMANAGERD2D_H

#include "QVTPGraphicsManager.h"

struct ID2D1Factory;
struct ID2D1DCRenderTarget;
struct ID2D1BitmapRenderTarget;
struct ID2D1RenderTarget;
struct ID2D1Layer;
struct ID2D1Brush;
struct ID2D1Bitmap;
struct ID2D1StrokeStyle;
struct IDWriteFactory;
struct IWICImagingFactory;
struct IWICBitmapSource;
struct IDWriteGdiInterop;
struct IDWriteTextFormat;
class CQVTPD2DTextFormatShelf;
class CQVTPD2DTargetShelf;

class CQVTPGraphicsManagerD2D : public CQVTPGraphicsManager
{
    DECLARE_DYNCREATE(CQVTPGraphicsManagerD2D)
public:
    // Binds the DC (when given) and opens the first frame at once.
    CQVTPGraphicsManagerD2D(CDC* pDC = NULL, BOOL bDoubleBuffer = TRUE, CQVTPGraphicsManagerParams* pParams = NULL);
    virtual ~CQVTPGraphicsManagerD2D();

    // Process-wide start-up and shutdown of the three factories. The start-up fails when
    // "D2D1.dll" or its factory is missing; DirectWrite and imaging failures are not fatal.
    static BOOL LoadGraphicsFactories(int nD2DType = 0, int nDWriteType = 1);
    static void UnloadGraphicsFactories();
    static BOOL IsStarted() { return s_bStarted; }
    static ID2D1Factory* GetD2DFactory() { return s_pD2DFactory; }
    static IDWriteFactory* GetWriteFactory() { return s_pWriteFactory; }
    // The factory entry point the start-up looks for (tests name a missing one).
    static LPCSTR s_pszCreateFactoryEntry;

    // Process-wide options of the back end. Software: managers made without parameters
    // ask for a software render target. GDI-compatible text: text formats are made from
    // the LOGFONT GDI would use, through DirectWrite's GDI interop. Axis snapping:
    // horizontal and vertical lines sit on pixel centres.
    static void SetSoftwareRendering(BOOL bSet) { s_bSoftwareRendering = bSet; }
    static BOOL IsSoftwareRendering() { return s_bSoftwareRendering; }
    static void SetGdiCompatibleText(BOOL bSet) { s_bGdiCompatibleText = bSet; }
    static BOOL IsGdiCompatibleText() { return s_bGdiCompatibleText; }
    static void SetAxisSnapping(BOOL bSet) { s_bAxisSnapping = bSet; }
    static BOOL IsAxisSnapping() { return s_bAxisSnapping; }

    virtual CQVTPGraphicsManager* CreateManagerForImage(const CQVTPRect& rect, CQVTPImage* pImage);
    virtual BOOL IsValid() const;
    virtual void AttachDCWithRect(CDC* pDC, const CRect& rect);
    virtual void AttachDC(CDC* pDC, BOOL bDoubleBuffer = TRUE);
    virtual BOOL BeginDraw();
    virtual BOOL EndDraw();
    virtual void Clear(const CQVTPColor& clr = CQVTPColor());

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

    virtual void ClipToRect(const CQVTPRect& rect, int nCombineMode = COMBINE_AND);
    virtual void ClipToGeometry(const CQVTPGeometry& geometry, int nCombineMode = COMBINE_AND);
    virtual void ResetClip();
    virtual void CombineGeometry(CQVTPGeometry& geometryDest, const CQVTPGeometry& geometrySrc1,
                                 const CQVTPGeometry& geometrySrc2, int nCombineMode);
    virtual int GetGeometryBoundingRect(const CQVTPGeometry& geometry, CQVTPRect& rect);

    virtual LPVOID CreateGeometry(CQVTPGeometry& geometry);
    virtual BOOL DestroyGeometry(CQVTPGeometry& geometry);
    virtual LPVOID CreateTextFormat(CQVTPTextFormat& textFormat);
    virtual BOOL DestroyTextFormat(CQVTPTextFormat& textFormat);
    virtual LPVOID CreateBrush(CQVTPBrush& brush);
    virtual BOOL DestroyBrush(CQVTPBrush& brush);
    virtual void SetBrushOpacity(CQVTPBrush& brush);
    virtual LPVOID CreateImage(CQVTPImage& image);
    virtual BOOL DestroyImage(CQVTPImage& image);
    virtual CQVTPSize GetImageSize(CQVTPImage& image);
    virtual BOOL CopyImage(CQVTPImage& image, CQVTPImage& imageDest, const CQVTPRect& rectSrc);
    virtual HBITMAP ImageToBitmap(CQVTPImage& image);
    virtual LPVOID CreateStrokeStyle(CQVTPStrokeStyle& strokeStyle);
    virtual BOOL DestroyStrokeStyle(CQVTPStrokeStyle& strokeStyle);
    virtual void SetAntialiasing(BOOL bSet = TRUE);
    virtual BOOL GetAntialiasing() const;
    virtual BOOL HasAttachError() const { return m_bAttachError; }
    virtual void FillBeveledGeometry(const CQVTPBrush& brush, const CQVTPGeometry& geometryOuter,
                                     const CQVTPGeometry& geometryInner);

    // What a lost render target asks for: every listed resource loses its native objects
    // and leaves the list; its next use makes them again and lists it again (a resource
    // kept listed without a manager could not unlist itself when it goes).
    void ReleaseTargetResources();
    // The family DirectWrite draws a face with: the face itself when it knows it, else
    // the face GDI substitutes for it, else the first known of a fixed list.
    // The answer for each face is kept until the factories are unloaded.
    static CString ResolveFontFamily(const CString& strFamily);
    BOOL HasRenderTarget() const { return m_pDCRenderTarget != NULL; }
    // The render target's type as made: TRUE for a software target.
    BOOL IsSoftwareTarget() const { return m_bSoftwareTarget; }

protected:
    // Off-screen form: draws into the image.
    CQVTPGraphicsManagerD2D(const CQVTPRect& rect, CQVTPImage* pImage);

    ID2D1Brush* PrepareBrushForRect(const CQVTPBrush& brush, const CQVTPRect& rect, int nType);
    ID2D1Brush* PrepareBrushForPoints(const CQVTPBrush& brush, const CQVTPPoint& pt1, const CQVTPPoint& pt2,
                                      int nType);
    void SetGradientForRect(ID2D1Brush* pBrush, const CQVTPRect& rect, int nType);
    ID2D1StrokeStyle* GetStrokeStyleForWidth(const CQVTPStrokeStyle* pStrokeStyle, double lineWidth);
    ID2D1Bitmap* BitmapFromHBITMAP(HBITMAP hbm, BOOL bIgnoreAlpha);
    ID2D1Bitmap* BitmapFromIcon(HICON hIcon, BOOL bAlpha);
    ID2D1Bitmap* BitmapFromSource(IWICBitmapSource* pSource, const CQVTPSize& sizeDest);
    BOOL IsForeign(const CQVTPGraphicsResource& resource) const;
    // A DirectWrite format of the face GDI picks for the LOGFONT; null without one.
    IDWriteTextFormat* CreateGdiCompatibleTextFormat(const LOGFONT& lf, LPCWSTR lpszLocale);
    // ResolveFontFamily's look-up in the system font collection, and the end of its answers.
    static CString LookUpFontFamily(const CString& strFamily);
    static void ForgetResolvedFamilies();
    // The image drawn with its light ratio and colour theme applied; null when there are
    // none or they change nothing.
    ID2D1Bitmap* CreateImageWithEffects(const CQVTPImage& image);
    // Printer output goes through a memory DC and a 32-bit bitmap, copied to the printer
    // DC when the frame ends.
    BOOL BindPrintTarget(const CRect& rect);
    // An off-screen manager's render target: a kept one of the size, cleared and reset, or a
    // new one compatible with this manager's target; and the end of its use.
    ID2D1BitmapRenderTarget* TakeImageTarget(float width, float height);
    void GiveBackImageTarget(float width, float height, ID2D1BitmapRenderTarget* pTarget);
    // The picture of an off-screen frame as a bitmap of its own, the target kept for the next.
    ID2D1Bitmap* CopyImageTarget();
    void CopyPrintTarget();
    void ReleasePrintTarget();
    void DrawPathArc(const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo, const CQVTPSize& size, BOOL bClockwise,
                     BOOL bLarge, const CQVTPBrush& brush, double lineWidth, const CQVTPStrokeStyle* pStrokeStyle);

    ID2D1DCRenderTarget* m_pDCRenderTarget;
    ID2D1BitmapRenderTarget* m_pBitmapRenderTarget;
    ID2D1RenderTarget* m_pRenderTarget;
    ID2D1Layer* m_pLayer;
    CQVTPRect m_rectAxisClip;
    BOOL m_bAxisClip;
    CQVTPPolygonGeometry m_clipGeometry;
    BOOL m_bAttachError;
    CDC* m_pBoundDC;
    BOOL m_bSoftwareTarget;
    HBITMAP m_hbmPrint;      // 32-bit DIB section of the printed frame
    HDC m_hdcPrint;          // memory DC the render target draws into when printing
    HGDIOBJ m_hbmPrintOld;   // what the memory DC held before the print bitmap
    // The text formats this manager made, handed again to formats of the same values (a
    // gauge copies its format for each scale it paints); made on first use.
    CQVTPD2DTextFormatShelf* m_pTextFormats;
    // Bitmap render targets of finished off-screen images, handed to the next off-screen
    // manager of the same size; made on first use, emptied when the DC is bound again.
    CQVTPD2DTargetShelf* m_pImageTargets;

    static BOOL s_bStarted;
    static BOOL s_bComInitialized;
    static HMODULE s_hD2D;
    static HMODULE s_hDWrite;
    static ID2D1Factory* s_pD2DFactory;
    static IDWriteFactory* s_pWriteFactory;
    static IWICImagingFactory* s_pWICFactory;
    static IDWriteGdiInterop* s_pGdiInterop;
    static float s_dpiX, s_dpiY;
    static BOOL s_bAxisSnapping;
    static BOOL s_bSoftwareRendering;
    static BOOL s_bGdiCompatibleText;
};

#endif  // VORNA_TOOLKIT_QVTPGRAPHICSMANAGERD2D_H
