// The parameter record and the loading of the themes' image-based painter.
#include "QVTPControlRenderer.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"

// Loads a strip of equally sized state images described by a parameter record, and builds a
// drop-shadow painter on the same base. Create copies the record, loads and recolours the bitmap
// and counts its states. CreateShadow computes the bitmap instead and writes the record's
// rectangles itself. Drawing relies on that bitmap and those rectangles, so DrawShadow has to
// follow a successful CreateShadow. In the record, a colour of (COLORREF)-1 means that none is
// set.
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
    // The delegated constructor has already set the defaults, so only the given values are
    // replaced. The name may be a string or a MAKEINTRESOURCE id.
    SetResourceName(lpszResourceName);
    m_rectImage = rectImage;
    m_rectCorners = rectCorners;
    m_rectSides = rectSides;
    m_rectInter = rectInter;
}

LPCTSTR CQVTPControlRendererParams::GetResourceName() const
{
    // A non-empty string wins over the number. The returned pointer may point into m_strBmpResID,
    // so it lasts only until that string changes.
    return m_strBmpResID.IsEmpty() ? MAKEINTRESOURCE(m_uiBmpResID) : m_strBmpResID.GetString();
}

// Keeps the id and the string exclusive: setting one clears the other, which GetResourceName
// depends on. The IS_INTRESOURCE test must precede the string copy, as an integer id is not a
// readable address.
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

// Copies field by field, so a field added to the record has to be added here too.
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
    // Resets m_Params before the copy, so params must not refer to this object's own record.
    CleanUp();
    m_Params = params;
    // Without an image size the strip cannot be cut into states. The record stays copied even
    // though the call fails.
    if (m_Params.m_rectImage.IsRectEmpty())
        return FALSE;
    m_Bitmap.SetMapTo3D(m_Params.m_bMapTo3DColors);
    m_Bitmap.SetPremultiplyCheck(m_Params.m_bPreMultiplyCheck);
    m_Bitmap.SetImageSize(m_Params.m_rectImage.Size());
    if (!m_Bitmap.Load(m_Params.GetResourceName()))
        return FALSE;
    if (m_Params.m_clrTransparent != (COLORREF)-1)
        m_Bitmap.SetTransparentColor(m_Params.m_clrTransparent);
    // Recolouring needs both ends of the mapping; one colour alone is ignored.
    if (m_Params.m_clrBase != (COLORREF)-1 && m_Params.m_clrTarget != (COLORREF)-1)
        m_Bitmap.RecolorByHLS(m_Params.m_clrBase, m_Params.m_clrTarget);
    // The states are cut from the bitmap in image-rectangle high rows.
    BITMAP bm = {};
    ::GetObject(m_Bitmap.GetImageWell(), sizeof(bm), &bm);
    // A bitmap 80 high with an image rectangle 20 high holds 4 states. If GetObject fails, the
    // zeroed structure gives 0 states and Create returns FALSE.
    m_nStates = m_Params.m_rectImage.Height() > 0 ? bm.bmHeight / m_Params.m_rectImage.Height() : 0;
    return m_nStates > 0;
}

// ---- shadow renderer -----------------------------------------------------------------------------

CQVTPShadowRenderer::CQVTPShadowRenderer() : m_nDepth(0), m_clrBase(0), m_nMinBrightness(0), m_nMaxBrightness(100)
{
}

BOOL CQVTPShadowRenderer::CreateShadow(int nDepth, COLORREF clrBase, int nMinBrightness, int nMaxBrightness,
                                       BOOL /*bMirror*/, double dblSharpness, double dblColorScale)
{
    // An unchanged request keeps the current bitmap. The image test is needed because the stored
    // numbers outlive a failed build, which must be tried again.
    if (m_Bitmap.GetImageWell() != NULL && nDepth == m_nDepth && clrBase == m_clrBase &&
        nMinBrightness == m_nMinBrightness && nMaxBrightness == m_nMaxBrightness)
        return TRUE;
    CleanUp();
    // No depth or no brightness means no shadow. The previous one is already gone at this point.
    if (nDepth == 0 || nMaxBrightness == 0)
        return FALSE;
    m_nDepth = nDepth;
    m_clrBase = clrBase;
    m_nMinBrightness = nMinBrightness;
    m_nMaxBrightness = nMaxBrightness;
    const COLORREF clr = clrBase == (COLORREF)-1 ? qvtpGlobalData.ColorBarFace : clrBase;
    HBITMAP hbm = CQVTPDrawManager::CreateShadowKernel(nDepth, clr, nMinBrightness, nMaxBrightness, dblSharpness,
                                                       dblColorScale);
    if (hbm == NULL)
        return FALSE;
    // The kernel is at least 7 pixels across: its margins follow its real radius.
    BITMAP bm = {};
    ::GetObject(hbm, sizeof(bm), &bm);
    // A kernel 13 pixels wide gives m = 6 and g = 13: corners and sides of 6 pixels around a
    // single centre pixel at 6..7, which serves as the inner area.
    const int m = bm.bmWidth / 2;
    const int g = 2 * m + 1;
    m_Params.m_rectImage.SetRect(0, 0, g, g);
    m_Params.m_rectCorners.SetRect(m, m, m, m);
    m_Params.m_rectSides.SetRect(m, m, m, m);
    m_Params.m_rectInter.SetRect(m, m, m + 1, m + 1);
    m_Bitmap.SetImageSize(CSize(g, g));
    m_Bitmap.SetPremultiplyCheck(m_Params.m_bPreMultiplyCheck);
    m_Bitmap.SetMapTo3D(FALSE);
    m_Bitmap.AppendBitmap(hbm, TRUE);
    ::DeleteObject(hbm);
    m_nStates = m_Bitmap.GetCount();
    // The kernel is a single image, so any other count means that appending it failed.
    return m_Bitmap.GetCount() == 1;
}

void CQVTPShadowRenderer::DrawShadow(CDC* pDC, CRect rect, UINT nIndex, BYTE alpha)
{
    const CRect& s = m_Params.m_rectSides;
    // True from alpha 128 upwards; weaker shadows get the frame alone.
    if (alpha & 0x80)
    {
        // The piece diagonally inside the bottom right corner: with sides of 6 and a right edge at
        // 100 it spans 88..94, next to the corner's 94..100.
        const CRect square(rect.right - 2 * s.right, rect.bottom - 2 * s.bottom, rect.right - s.right,
                           rect.bottom - s.bottom);
        const CRect& inter = m_Params.m_rectInter;
        m_Bitmap.DrawInRect(pDC, square, nIndex, 3, 3, inter, alpha);
    }
    DrawFrame(pDC, rect, nIndex, alpha);
}

void CQVTPShadowRenderer::DrawFrame(CDC* pDC, CRect d, UINT nIndex, BYTE alpha)
{
    const CRect& r = m_Params.m_rectImage;
    const CRect& c = m_Params.m_rectCorners;
    const CRect& s = m_Params.m_rectSides;
    // The length left between the corners: a width of 100 with corners of 6 leaves 88. Zero or
    // less means the corners meet and the side between them is skipped.
    const int innerWidth = (d.right - c.right) - (d.left + c.left);
    const int innerHeight = (d.bottom - c.bottom) - (d.top + c.top);
    // Gives up only when neither direction has room; with room in one, that side and the corners
    // are still drawn.
    if (innerWidth <= 0 && innerHeight < 1)
        return;
    // Left-to-right layout: the right side, the bottom side and three corners.
    if (innerHeight > 0 && s.right > 0)
        m_Bitmap.DrawInRect(pDC, CRect(d.right - s.right, d.top + c.top, d.right, d.bottom - c.bottom), nIndex, 2, 3,
                            CRect(r.right - s.right, r.top + c.top, r.right, r.bottom - c.bottom), alpha);
    if (innerWidth > 0 && s.bottom > 0)
        m_Bitmap.DrawInRect(pDC, CRect(d.left + c.left, d.bottom - s.bottom, d.right - c.right, d.bottom), nIndex, 3,
                            2, CRect(r.left + c.left, r.bottom - s.bottom, r.right - c.right, r.bottom), alpha);
    // Source rectangles are cut from the kernel image: with 6 pixel corners in a 13 pixel image,
    // the top right one is 7..13 across and 0..6 down.
    if (c.right > 0 && c.top > 0)
        m_Bitmap.DrawInRect(pDC, d, nIndex, 2, 0, CRect(r.right - c.right, r.top, r.right, r.top + c.top), alpha);
    if (c.bottom > 0 && c.left > 0)
        m_Bitmap.DrawInRect(pDC, d, nIndex, 0, 2, CRect(r.left, r.bottom - c.bottom, r.left + c.left, r.bottom),
                            alpha);
    if (c.bottom > 0 && c.right > 0)
        m_Bitmap.DrawInRect(pDC, d, nIndex, 2, 2,
                            CRect(r.right - c.right, r.bottom - c.bottom, r.right, r.bottom), alpha);
}
