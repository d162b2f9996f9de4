// Drawing helpers of the toolkit: colour math (static), alpha-safe pixel drawing,
// gradients and shadows on one device context, and the bitmap effects shared by
// the image strips.
#ifndef VORNA_TOOLKIT_QVTPDRAWMANAGER_H
#define VORNA_TOOLKIT_QVTPDRAWMANAGER_H

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP without including it
#include <afxwin.h>

#include <memory>

// Colour math helpers shared with the image strips.
double QVTPAtan2(double x, double y);
double QVTPFraction(double x);
double QVTPHueToChannel(double m1, double m2, double t);
int QVTPHueToChannelDeg(float m1, float m2, float h);

class CQVTPDrawManager : public CObject
{
public:
    // Bound to one device context for one paint step; owns only the DIB its pixel passes share.
    explicit CQVTPDrawManager(CDC& dc);
    virtual ~CQVTPDrawManager();

    CDC& GetDC() const { return m_dc; }
    // Pixel passes use the lender's pass area from now on (a manager drawing into an
    // off-screen picture of its owner's).
    void BorrowPassArea(CQVTPDrawManager& lender);

    // ---- colour math -------------------------------------------------------
    static void RgbToHls(COLORREF rgb, double* pH, double* pS, double* pL);
    static COLORREF HlsToRgb(double h, double l, double s);
    static COLORREF HlsDegToRgb(double h, double l, double s);
    static void RgbToHsv(COLORREF rgb, double* pH, double* pS, double* pV);
    static COLORREF HsvToRgb(double h, double s, double v);
    static COLORREF DarkenColor(COLORREF clr, double ratio);
    static COLORREF LightenColor(COLORREF clr, double ratio);
    static COLORREF SetColorLightness(COLORREF clr, double lightness);
    static BOOL IsColorDark(COLORREF clr);
    static BOOL IsColorLight(COLORREF clr);
    static BOOL IsColorVeryLight(COLORREF clr);
    static COLORREF InterpolateColors(COLORREF clrFrom, COLORREF clrTo, double factor);
    static COLORREF ScaleColor(COLORREF clr, int percent);
    static COLORREF BlendColors(COLORREF clr1, COLORREF clr2, int percent1);
    static COLORREF ScaleChannels(COLORREF clr, double f0, double f1, double f2);
    static COLORREF MixColorsWeighted(COLORREF clr1, COLORREF clr2, double lightness,
                                      int weight1, int weight2);

    // ---- pixel drawing on the bound DC -------------------------------------
    void DrawRectPixels(CRect rect, COLORREF clrFill, COLORREF clrFrame);
    void DrawDottedFrame(CRect rect);
    void DrawLinePixels(int x1, int y1, int x2, int y2, COLORREF clr, int style);
    void DrawSmoothLine(double x1, double y1, double x2, double y2, COLORREF clr, int style);
    void DrawEllipsePixels(CRect rect, COLORREF clrFill, COLORREF clrLine, int style);
    void DrawArcPixels(CRect rect, double dblStart, double dblEnd, BOOL bClockwise,
                       COLORREF clr, int style);

    // ---- gradients, shadows, whole-area effects ----------------------------
    void FillLinearGradient(CRect rect, COLORREF clrStart, COLORREF clrEnd,
                            BOOL bHorz = TRUE, int nStartFlatPercent = 0,
                            int nEndFlatPercent = 0);
    void FillBandGradient(CRect rect, COLORREF clrStart, COLORREF clrEnd, BOOL bHorz,
                          int nStartFlatPercent, int nEndFlatPercent);
    void FillSplitGradient(CRect rect, COLORREF clrA1, COLORREF clrA2, COLORREF clrB1,
                           COLORREF clrB2, BOOL bHorz = TRUE, int nSplitPercent = 50);
    void FillAngleGradient(CRect rect, COLORREF clrStart, COLORREF clrEnd, int nAngle);
    BOOL DrawDropShadow(CRect rect, int nDepth, int nMinBright = 100, int nMaxBright = 50,
                        CBitmap* pBmpSaveBottom = NULL, CBitmap* pBmpSaveSide = NULL,
                        COLORREF clrShadow = (COLORREF)-1, BOOL bRightShadow = TRUE);
    BOOL MakeRectGray(CRect rect, int nPercent = -1, COLORREF clrTransparent = (COLORREF)-1,
                      COLORREF clrDisabled = (COLORREF)-1);
    BOOL BrightenRect(CRect rect, int nPercent, COLORREF clrTransparent = (COLORREF)-1,
                      int nTolerance = 0, COLORREF clrBase = (COLORREF)-1);
    void SetRectAlpha(CRect rect, BYTE alpha);
    void FlipRect(CRect rect, BOOL bHorz);
    void CopyRotated(int left, int top, int right, int bottom, CDC* pDCSource, BOOL bMirror);

    // ---- static bitmap helpers ---------------------------------------------
    static HBITMAP CreateDib32(CSize size, LPVOID* ppBits);
    // A bottom-up 32-bit DIB section whose pixels the caller writes all: one given back
    // earlier when its size fits (its pixels are what they were), else a new one.
    static HBITMAP TakeDib32(CSize size, LPVOID* ppBits);
    // The caller is done with a bitmap of TakeDib32: kept for the next one of its size.
    static void GiveBackDib(HBITMAP hbm);
    static HBITMAP CreateDib24(CSize size, LPVOID* ppBits);
    static HBITMAP CopyToDib32(HBITMAP hbmSource, COLORREF clrTransparent);
    static BOOL IsPatternPixel(int style, int n);
    static void SetShadowPixel(COLORREF* pBits, const CRect& rect, int x, int y, int percent,
                               int depth, COLORREF clrShadow, BOOL bMirror);
    static HBITMAP CreateShadowKernel(int radius, COLORREF clr, int lowPercent,
                                      int highPercent, double sharpness, double colorScale);
    static void SetAlphaInBits(CRect rect, HBITMAP hbm, BYTE alpha);
    static void MakeColorTransparent(CRect rect, HBITMAP hbm, COLORREF clr);

protected:
    // The shared pixel pass: pixels are premultiplied 0xAARRGGBB in a bottom-up DIB
    // of the area; bOpaqueCopy copies the DIB with a plain BitBlt. pHole, in the area's own
    // coordinates, is a part the writer is expected to leave untouched (a ring's inside): it is
    // left out of the blend unless something was written into it after all.
    template <class Writer>
    void PixelPass(CRect rect, Writer write, BOOL bOpaqueCopy = FALSE, const CRect* pHole = NULL);

    HDC Hdc() const { return m_dc.GetSafeHdc(); }

    CDC& m_dc;

private:
    class CPassArea;
    struct CPassAreaSlot;
    // The shared DIB with its top-left w x h cleared for a pass; NULL for an area above its cap.
    CPassArea* SharedPassArea(int w, int h);
    std::shared_ptr<CPassAreaSlot> m_pPassSlot;
};

// Composes a 32-bit source onto the target: AlphaBlend when bound, else a plain copy.
void QVTPAlphaBlendOrBlt(CDC* pDCTarget, const CRect& rectTarget, CDC* pDCSource,
                         const CRect& rectSource, BYTE alpha = 255);
void QVTPFillTwoPartGradient(CDC* pDC, int left, int top, int right, int bottom,
                             COLORREF a, COLORREF b, COLORREF c, COLORREF d);
void QVTPFrameTwoPartGradient(CDC* pDC, int left, int top, int right, int bottom,
                              COLORREF a, COLORREF b, COLORREF c, COLORREF d);
// Menu background: the global light brush, kept opaque while drawing on glass.
void QVTPFillMenuBackground(CDC* pDC, const CRect& rect);

// Selects a solid brush for a scope.
class CQVTPScopedBrush
{
public:
    CQVTPScopedBrush(CDC& dc, COLORREF clr);
    ~CQVTPScopedBrush();
private:
    HDC m_hdc;
    HBRUSH m_hBrush;
    HGDIOBJ m_hOld;
};

// Selects a pen for a scope; deletes only a pen it created.
class CQVTPScopedPen
{
public:
    CQVTPScopedPen(CDC& dc, COLORREF clr, int width = 1, int style = PS_SOLID);
    CQVTPScopedPen(CDC& dc, CPen* pPen);
    ~CQVTPScopedPen();
private:
    HDC m_hdc;
    HPEN m_hPen;
    HGDIOBJ m_hOld;
    bool m_bOwned;
};

#endif  // VORNA_TOOLKIT_QVTPDRAWMANAGER_H
