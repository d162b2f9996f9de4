// Image-based painter of the themes: a bitmap cut into state images, drawn stretched
// with kept corners and sides. This header holds the parameter record and the
// renderer's loading; the theme layer draws with it.
#pragma once

#include <afx.h>

#include "QVTPToolBarImages.h"

class CQVTPControlRendererParams
{
public:
    CQVTPControlRendererParams();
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

    LPCTSTR GetResourceName() const;
    void SetResourceName(LPCTSTR lpszName);
    void SetRecolorColors(COLORREF clrBase, COLORREF clrTarget);
    void CopyFrom(const CQVTPControlRendererParams& src);

    UINT m_uiBmpResID;
    CString m_strBmpResID;
    CRect m_rectImage;
    CRect m_rectCorners;
    CRect m_rectSides;
    CRect m_rectInter;
    COLORREF m_clrTransparent;
    BOOL m_bPreMultiplyCheck;
    BOOL m_bMapTo3DColors;
    COLORREF m_clrBase;
    COLORREF m_clrTarget;
};

class CQVTPControlRenderer : public CObject
{
public:
    CQVTPControlRenderer();
    virtual ~CQVTPControlRenderer();

    virtual BOOL Create(const CQVTPControlRendererParams& params, BOOL bPreload = FALSE);
    virtual void CleanUp();

    const CQVTPControlRendererParams& GetParams() const { return m_Params; }
    CQVTPToolBarImages& GetImages() { return m_Bitmap; }
    int GetStateCount() const { return m_nStates; }

protected:
    CQVTPControlRendererParams m_Params;
    CQVTPToolBarImages m_Bitmap;
    int m_nStates;
};

// The soft drop shadow: a radial kernel cut like a nine-grid picture of which only
// the edges a shadow shows are drawn. Creation and drawing are here; the theme layer
// adds the rest of the renderer family.
class CQVTPShadowRenderer : public CQVTPControlRenderer
{
public:
    CQVTPShadowRenderer();

    // Builds (or keeps, when nothing changed) the kernel picture; FALSE without one.
    virtual BOOL CreateShadow(int nDepth, COLORREF clrBase, int nMinBrightness, int nMaxBrightness,
                              BOOL bMirror, double dblSharpness = 1.0, double dblColorScale = 0.25);
    // Paints the shadow edges of rect; with bit 0x80 of the alpha the corner under
    // the shadowed area is filled too.
    void DrawShadow(CDC* pDC, CRect rect, UINT nIndex = 0, BYTE alpha = 255);
    void DrawFrame(CDC* pDC, CRect rect, UINT nIndex = 0, BYTE alpha = 255);

protected:
    int m_nDepth;
    COLORREF m_clrBase;
    int m_nMinBrightness;
    int m_nMaxBrightness;
};
