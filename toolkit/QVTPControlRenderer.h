// Image-based painter of the themes: a bitmap cut into state images, drawn stretched
// with kept corners and sides. This header holds the parameter record and the
// renderer's loading; the theme layer draws with it.
#ifndef VORNA_TOOLKIT_QVTPCONTROLRENDERER_H
#define VORNA_TOOLKIT_QVTPCONTROLRENDERER_H

#include <afx.h>

#include "QVTPToolBarImages.h"

class CQVTPControlRendererParams
{
public:
    static const COLORREF kNoTransparentColor = 0xFF000000;

    CQVTPControlRendererParams();
    CQVTPControlRendererParams(HBITMAP hBitmap, COLORREF clrTransparent, const CRect& rectImage,
                               const CRect& rectCorners, const CRect& rectSides = CRect(),
                               const CRect& rectInter = CRect(), BOOL bPreMultiplyCheck = TRUE);
    CQVTPControlRendererParams(LPCTSTR lpszResourceName, const CRect& rectImage = CRect(),
                               const CRect& rectCorners = CRect(), const CRect& rectSides = CRect(),
                               const CRect& rectInter = CRect());
    CQVTPControlRendererParams(const CQVTPControlRendererParams& src) { CopyFrom(src); }
    CQVTPControlRendererParams& operator=(const CQVTPControlRendererParams& src)
    {
        CopyFrom(src);
        return *this;
    }
    virtual ~CQVTPControlRendererParams() {}

    // Back to the defaults: no picture, no transparent colour, no mapping to the 3-D colours.
    void Reset();
    LPCTSTR GetResourceName() const;
    void SetResourceName(LPCTSTR lpszName);
    void SetRecolorColors(COLORREF clrBase, COLORREF clrTarget);
    void CopyFrom(const CQVTPControlRendererParams& src);

    UINT m_uiBmpResID;
    CString m_strBmpResID;
    // An already loaded bitmap (not owned), used instead of any resource.
    HBITMAP m_hBitmap;
    CRect m_rectImage;
    CRect m_rectCorners;
    CRect m_rectSides;
    CRect m_rectInter;
    // kNoTransparentColor (or -1): none.
    COLORREF m_clrTransparent;
    BOOL m_bPreMultiplyCheck;
    BOOL m_bMapTo3DColors;
    COLORREF m_clrBase;
    COLORREF m_clrTarget;
};

class CQVTPControlRenderer : public CObject
{
    DECLARE_DYNCREATE(CQVTPControlRenderer)

public:
    CQVTPControlRenderer();
    virtual ~CQVTPControlRenderer();

    // Loads the pictures; TRUE for an empty renderer too (no resource and no bitmap).
    virtual BOOL Create(const CQVTPControlRendererParams& params, BOOL bFlipVert = FALSE);
    // Nine-grid: the interior stretched, then corners in natural size and sides stretched.
    virtual void Draw(CDC* pDC, CRect rect, UINT nIndex = 0, BYTE alpha = 255);
    virtual void DrawFrame(CDC* pDC, CRect rect, UINT nIndex = 0, BYTE alpha = 255);
    virtual void FillInterior(CDC* pDC, CRect rect, int nHorz, int nVert, UINT nIndex = 0, BYTE alpha = 255);
    virtual void FillInteriorDefault(CDC* pDC, CRect rect, UINT nIndex = 0, BYTE alpha = 255);
    virtual void OnSysColorChange();
    virtual BOOL Mirror();
    // Turns the pictures and the parameter rectangles by 90 degrees.
    virtual void SmoothResize(BOOL bClockwise);
    virtual void CleanUp();
    virtual BOOL CopyTo(CQVTPControlRenderer& dest);
    BOOL ScaleByDPI(double dblScale);

    const CQVTPControlRendererParams& GetParams() const { return m_Params; }
    CQVTPToolBarImages& GetImages() { return m_Bitmap; }
    int GetStateCount() const { return m_nStates; }

    BOOL Mirrored;
    BOOL Scaled;

protected:
    // The picture rectangle of a state; a single stacked picture moves down per state.
    CRect StateImageRect(UINT& nIndex) const;
    void DrawPiece(CDC* pDC, const CRect& rectDest, UINT nIndex, int nHorz, int nVert, CRect rectSrc, BYTE alpha);
    void ApplyTransparentColor();

    CQVTPControlRendererParams m_Params;
    CQVTPToolBarImages m_Bitmap;
    int m_nStates;
};

// The soft drop shadow: a radial kernel cut like a nine-grid picture of which only the
// edges a shadow shows are drawn (right and bottom, or left and bottom right-to-left).
class CQVTPShadowRenderer : public CQVTPControlRenderer
{
    DECLARE_DYNCREATE(CQVTPShadowRenderer)

public:
    CQVTPShadowRenderer();

    // Builds (or keeps, when nothing changed) the kernel picture; FALSE without one.
    virtual BOOL CreateShadow(int nDepth, COLORREF clrBase, int nMinBrightness, int nMaxBrightness,
                              BOOL bMirror, double dblSharpness = 1.0, double dblColorScale = 0.25);
    void Draw(CDC* pDC, CRect rect, UINT nIndex = 0, BYTE alpha = 255) override;
    // Paints the shadow edges of rect; with bit 0x80 of the alpha the corner under
    // the shadowed area is filled too.
    void DrawShadow(CDC* pDC, CRect rect, UINT nIndex = 0, BYTE alpha = 255);
    void DrawFrame(CDC* pDC, CRect rect, UINT nIndex = 0, BYTE alpha = 255) override;
    BOOL CopyTo(CQVTPControlRenderer& dest) override;

    int GetDepth() const { return m_nDepth; }

protected:
    int m_nDepth;
    COLORREF m_clrBase;
    int m_nMinBrightness;
    int m_nMaxBrightness;
};

#endif  // VORNA_TOOLKIT_QVTPCONTROLRENDERER_H
