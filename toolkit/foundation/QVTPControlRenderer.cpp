// The parameter record and the loading of the themes' image-based painter.
#include "QVTPControlRenderer.h"

CQVTPControlRendererParams::CQVTPControlRendererParams()
    : m_uiBmpResID(0), m_clrTransparent((COLORREF)-1), m_bPreMultiplyCheck(TRUE), m_bMapTo3DColors(TRUE),
      m_clrBase((COLORREF)-1), m_clrTarget((COLORREF)-1)
{
}

CQVTPControlRendererParams::CQVTPControlRendererParams(LPCTSTR lpszResourceName, const CRect& rectImage,
                                                       const CRect& rectCorners, const CRect& rectSides,
                                                       const CRect& rectInter)
    : CQVTPControlRendererParams()
{
    SetResourceName(lpszResourceName);
    m_rectImage = rectImage;
    m_rectCorners = rectCorners;
    m_rectSides = rectSides;
    m_rectInter = rectInter;
}

LPCTSTR CQVTPControlRendererParams::GetResourceName() const
{
    return m_strBmpResID.IsEmpty() ? MAKEINTRESOURCE(m_uiBmpResID) : m_strBmpResID.GetString();
}

void CQVTPControlRendererParams::SetResourceName(LPCTSTR lpszName)
{
    if (lpszName == NULL)
    {
        m_uiBmpResID = 0;
        m_strBmpResID.Empty();
    }
    else if (IS_INTRESOURCE(lpszName))
    {
        m_uiBmpResID = (UINT)(UINT_PTR)lpszName;
        m_strBmpResID.Empty();
    }
    else
    {
        m_uiBmpResID = 0;
        m_strBmpResID = lpszName;
    }
}

void CQVTPControlRendererParams::SetRecolorColors(COLORREF clrBase, COLORREF clrTarget)
{
    m_clrBase = clrBase;
    m_clrTarget = clrTarget;
}

void CQVTPControlRendererParams::CopyFrom(const CQVTPControlRendererParams& src)
{
    if (this == &src)
        return;
    m_uiBmpResID = src.m_uiBmpResID;
    m_strBmpResID = src.m_strBmpResID;
    m_rectImage = src.m_rectImage;
    m_rectCorners = src.m_rectCorners;
    m_rectSides = src.m_rectSides;
    m_rectInter = src.m_rectInter;
    m_clrTransparent = src.m_clrTransparent;
    m_bPreMultiplyCheck = src.m_bPreMultiplyCheck;
    m_bMapTo3DColors = src.m_bMapTo3DColors;
    m_clrBase = src.m_clrBase;
    m_clrTarget = src.m_clrTarget;
}

CQVTPControlRenderer::CQVTPControlRenderer() : m_nStates(0)
{
}

CQVTPControlRenderer::~CQVTPControlRenderer()
{
    CleanUp();
}

void CQVTPControlRenderer::CleanUp()
{
    m_Bitmap.ResetStrip();
    m_Params = CQVTPControlRendererParams();
    m_nStates = 0;
}

BOOL CQVTPControlRenderer::Create(const CQVTPControlRendererParams& params, BOOL /*bPreload*/)
{
    CleanUp();
    m_Params = params;
    if (m_Params.m_rectImage.IsRectEmpty())
        return FALSE;
    m_Bitmap.SetMapTo3D(m_Params.m_bMapTo3DColors);
    m_Bitmap.SetPremultiplyCheck(m_Params.m_bPreMultiplyCheck);
    m_Bitmap.SetImageSize(m_Params.m_rectImage.Size());
    if (!m_Bitmap.Load(m_Params.GetResourceName()))
        return FALSE;
    if (m_Params.m_clrTransparent != (COLORREF)-1)
        m_Bitmap.SetTransparentColor(m_Params.m_clrTransparent);
    if (m_Params.m_clrBase != (COLORREF)-1 && m_Params.m_clrTarget != (COLORREF)-1)
        m_Bitmap.RecolorByHLS(m_Params.m_clrBase, m_Params.m_clrTarget);
    // The states are cut from the bitmap in image-rectangle high rows.
    BITMAP bm = {};
    ::GetObject(m_Bitmap.GetImageWell(), sizeof(bm), &bm);
    m_nStates = m_Params.m_rectImage.Height() > 0 ? bm.bmHeight / m_Params.m_rectImage.Height() : 0;
    return m_nStates > 0;
}
