// Tagged text records that load images: renderer parameters, renderers and image strips.
#include "QVTPTagManager.h"

#include "QVTPControlRenderer.h"

// Turns tagged text into renderer parameters, renderers and toolbar image strips. Each Get method
// takes the named element out of this reader's text and passes its content to the matching
// FromText method, so the element is consumed even when its content is then refused. A renderer is
// built by way of the parameter record, and the static recolour pair applies to both parameters
// and strips.
BOOL CQVTPTagManager::GetControlRendererParamsElement(LPCTSTR lpszTag, CQVTPControlRendererParams& value)
{
    CString str;
    return TakeElement(lpszTag, str) && ControlRendererParamsFromText(str, value);
}

BOOL CQVTPTagManager::GetControlRendererElement(LPCTSTR lpszTag, CQVTPControlRenderer& value,
                                                LPCTSTR lpszResourceName)
{
    CString str;
    return TakeElement(lpszTag, str) && ControlRendererFromText(str, value, lpszResourceName);
}

BOOL CQVTPTagManager::GetToolBarImagesElement(LPCTSTR lpszTag, CQVTPToolBarImages& value,
                                              LPCTSTR lpszResourceName)
{
    CString str;
    return TakeElement(lpszTag, str) && ToolBarImagesFromText(str, value, lpszResourceName);
}

// ---- renderer parameters ------------------------------------------------------------------

BOOL CQVTPTagManager::ControlRendererParamsFromText(const CString& strText,
                                                    CQVTPControlRendererParams& value)
{
    // Parsing fills a fresh object, so fields the record leaves out get defaults rather than the
    // caller's old values; only the resource identity is carried over. A refused record leaves
    // value unchanged.
    CQVTPControlRendererParams params;
    params.m_uiBmpResID = value.m_uiBmpResID;
    params.m_strBmpResID = value.m_strBmpResID;
    params.SetRecolorColors(s_clrRecolorBase, s_clrRecolorTarget);

    CQVTPTagManager tm(strText);
    CRect rectImage;
    // RECT wins over SIZE. A SIZE of 16 by 15 alone means the rectangle (0, 0, 16, 15), the image
    // at the bitmap's origin.
    if (!tm.GetRectElement(_T("RECT"), rectImage))
    {
        CSize size;
        if (tm.GetSizeElement(_T("SIZE"), size))
            rectImage = CRect(0, 0, size.cx, size.cy);
    }
    if (rectImage.IsRectEmpty())
        return FALSE;
    params.m_rectImage = rectImage;
    // The remaining elements are optional, so their results are ignored.
    tm.GetRectElement(_T("CORNERS"), params.m_rectCorners);
    tm.GetRectElement(_T("SIDES"), params.m_rectSides);
    tm.GetRectElement(_T("INTERIOR"), params.m_rectInter);
    tm.GetColorElement(_T("TRANSPARENT"), params.m_clrTransparent);
    tm.GetBoolElement(_T("PREMLTCHECK"), params.m_bPreMultiplyCheck);
    tm.GetBoolElement(_T("MAPTO3D"), params.m_bMapTo3DColors);
    value.CopyFrom(params);
    return TRUE;
}

BOOL CQVTPTagManager::ControlRendererFromText(const CString& strText, CQVTPControlRenderer& value,
                                              LPCTSTR lpszResourceName)
{
    // Cleaned before parsing: a refused record leaves the renderer cleaned up, not with its former
    // content.
    value.CleanUp();
    CQVTPControlRendererParams params(lpszResourceName);
    if (!ControlRendererParamsFromText(strText, params))
        return FALSE;
    return value.Create(params, FALSE);
}

// ---- image strips ---------------------------------------------------------------------------

BOOL CQVTPTagManager::ToolBarImagesFromText(const CString& strText, CQVTPToolBarImages& value,
                                            LPCTSTR lpszResourceName)
{
    // Read before the reset, so that the fallback is the size the strip had on entry.
    const CSize sizeOld = value.GetImageSize();
    value.ResetStrip();
    if (value.GetTransparentColor() != (COLORREF)-1)
    {
        value.SetTransparentColor((COLORREF)-1);
        value.CreateVariant(CQVTPToolBarImages::Faded);
        value.CreateVariant(CQVTPToolBarImages::Shadow);
    }

    CQVTPTagManager tm(strText);
    CSize size = sizeOld;
    // 0 by 0 asks for the whole bitmap as one image. Another size without area would make
    // every painter that steps by the image width stall: it counts as absent and the strip
    // keeps its own.
    CSize sizeRead;
    // For example, 16 by 0 is refused and sizeOld stays in force, while 0 by 0 is accepted and
    // leads to UseWholeBitmap below.
    if (tm.GetSizeElement(_T("SIZE"), sizeRead) &&
        (sizeRead == CSize(0, 0) || (sizeRead.cx > 0 && sizeRead.cy > 0)))
        size = sizeRead;
    BOOL bPremultiplyCheck = TRUE;
    tm.GetBoolElement(_T("PREMLTCHECK"), bPremultiplyCheck);
    value.SetPremultiplyCheck(bPremultiplyCheck);
    BOOL bMapTo3D = TRUE;
    tm.GetBoolElement(_T("MAPTO3D"), bMapTo3D);
    value.SetMapTo3D(bMapTo3D);
    if (size.cx != 0 || size.cy != 0)
        value.SetImageSize(size);

    value.Load(lpszResourceName);
    if (size.cx == 0 && size.cy == 0)
        value.UseWholeBitmap();

    // A colour with a non-zero top byte is no plain RGB value, so black (0) given in the record
    // still differs from an absent TRANSPARENT.
    const COLORREF clrAbsent = 0xFF000000;
    COLORREF clrTransparent = clrAbsent;
    tm.GetColorElement(_T("TRANSPARENT"), clrTransparent);
    if (clrTransparent != clrAbsent && clrTransparent != value.GetTransparentColor())
    {
        value.SetTransparentColor(clrTransparent);
        value.CreateVariant(CQVTPToolBarImages::Faded);
        value.CreateVariant(CQVTPToolBarImages::Shadow);
    }
    // Recolouring needs both colours; either one left at -1 turns it off.
    if (s_clrRecolorBase != (COLORREF)-1 && s_clrRecolorTarget != (COLORREF)-1)
        value.RecolorByHLS(s_clrRecolorBase, s_clrRecolorTarget, TRUE);
    // For right-to-left layouts only 32-bit strips without a TRANSPARENT colour are mirrored here,
    // each image within its own width so that the order of images stays.
    if (CQVTPToolBarImages::s_bRightToLeft && value.GetImageWell() != NULL &&
        clrTransparent == clrAbsent && value.GetBitsPerPixel() == 32)
        QVTPMirrorImagesHorz(value.GetImageWell(), value.GetImageSize().cx);
    // The result of Load is not passed on: TRUE does not tell the caller that a bitmap was loaded.
    return TRUE;
}
