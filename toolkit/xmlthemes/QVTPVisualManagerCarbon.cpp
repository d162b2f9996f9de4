// The Carbon look: the theme object with its link tables, the colour shift that retints the
// linked images and colours, the release of its style copies, and the style selection.
#include "QVTPVisualManagerCarbon.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPRendererPictures.h"
#include "QVTPXmlThemeSupport.h"

#include <algorithm>
#include <cmath>

// Keeps two parallel sets of images and colours: the Style members hold a style as it was loaded,
// and the live members are what painting reads. The constructor pairs them by address in two link
// tables. ApplyColorLinks walks the tables, writes each shifted source to its target, then
// rebuilds the brushes, pens and derived colours from the results. OnStyleColorsChanged stores a
// new shift and starts that walk, which begins again from the untouched copies, so shifts replace
// one another and never add up. ReleaseStyleResources empties the copies, except while a load is
// under way.
IMPLEMENT_DYNCREATE(CQVTPVisualManagerCarbon, CQVTPVisualManager2007)

namespace {

// An unset colour leaves the brush as it was, so a brush can go on showing the last real colour
// after its colour member has become kNone.
void RebuildBrush(CBrush& brush, COLORREF clr)
{
    if (clr == kNone)
        return;
    // The old handle has to go first: CreateSolidBrush attaches a new one to the same object,
    // which MFC expects to be empty, and the old one would leak.
    brush.DeleteObject();
    brush.CreateSolidBrush(clr);
}

// Works as RebuildBrush does, for a solid pen one pixel wide. The pen must not be selected into a
// device context at this moment, as GDI does not delete a selected pen.
void RebuildPen(CPen& pen, COLORREF clr)
{
    if (clr == kNone)
        return;
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, clr);
}

// A bitmap's DIB section, when it is one with pixels.
BOOL DescribeDib(HBITMAP hbm, DIBSECTION& ds)
{
    // GetObject returns the number of bytes it filled in. A DIB section fills the whole
    // DIBSECTION, while a device-dependent bitmap fills only the BITMAP part, so the size
    // comparison tells them apart. Callers may use dsBm.bmBits only after a TRUE result.
    ZeroMemory(&ds, sizeof(ds));
    return hbm != NULL && ::GetObject(hbm, sizeof(ds), &ds) == (int)sizeof(ds) && ds.dsBm.bmBits != NULL;
}

} // namespace

// The links hold raw addresses of this object's members, so the members must stay where they are
// for as long as the tables are in use. A new style member needs a link here to be shifted, and
// usually an entry in the release lists below to be emptied.
CQVTPVisualManagerCarbon::CQVTPVisualManagerCarbon()
    : ColorMenuGutterLight(0), ColorMenuGutterDark(0), ColorToolBarSeparatorLight(0), ColorToolBarSeparatorDark(0),
      ColorFloatToolBarBorder(0), ColorLinkText(kNoColor), ColorLinkHotText(kNoColor), ColorActionText(kNoColor),
      IsLoadingStyle(false), HueShift(0.0), SaturationShift(0.0)
{
    AddImageLink(StyleCtrlMainBorderCaption, CtrlMainBorderCaption);
    AddImageLink(StyleCtrlMainBorderLeft, CtrlMainBorderLeft);
    AddImageLink(StyleCtrlMainBorderRight, CtrlMainBorderRight);
    AddImageLink(StyleCtrlMainBorderTopBottom, CtrlMainBorderTopBottom);
    AddImageLink(StyleCtrlMainBorder, CtrlMainBorder);
    AddImageLink(StyleCtrlMDIChildBorder, CtrlMDIChildBorder);
    AddImageLink(StyleCtrlMiniBorderCaption, CtrlMiniBorderCaption);
    AddImageLink(StyleCtrlMiniBorderTopBottom, CtrlMiniBorderTopBottom);
    AddImageLink(StyleCtrlMiniBorder, CtrlMiniBorder);
    AddImageLink(StyleCtrlDialogBorder, CtrlDialogBorder);
    for (int i = 0; i < 2; i++)
    {
        // The close button's target is the Live array, not a member named like the source.
        // ReleaseStyleResources cleans up both sides of this link.
        AddImageLink(StyleCtrlSysBtnBack[i], CtrlSysBtnBack[i]);
        AddImageLink(StyleCtrlSysBtnBackClose[i], CtrlSysBtnBackCloseLive[i]);
    }
    AddImageLink(StyleCtrlStatusBarBack, CtrlStatusBarBack);
    AddImageLink(StyleCtrlStatusBarBackExt, CtrlStatusBarBackExt);
    AddImageLink(StyleCtrlMenuBarBtn, CtrlMenuBarBtn);
    AddImageLink(StyleCtrlPopupBorder, CtrlPopupBorder);
    AddImageLink(StyleImagesGripper, ImagesGripper);
    AddImageLink(StyleImagesTear, ImagesTear);
    AddImageLink(StyleImagesStatusBarPaneBorder, ImagesStatusBarPaneBorder);
    AddImageLink(StyleImagesStatusBarSizeBox, ImagesStatusBarSizeBox);
    AddImageLink(StyleCtrlToolBarBtn, CtrlToolBarBtn);
    AddImageLink(StyleCtrlMenuItemBack, CtrlMenuItemBack);
    // Two separate style strips feed one marker array: index 0 is the check mark and index 1 the
    // radio mark.
    AddImageLink(StyleImagesMenuItemCheck, ImagesMenuItemMarker[0]);
    AddImageLink(StyleImagesMenuItemRadio, ImagesMenuItemMarker[1]);
    AddImageLink(StyleCtrlRibbonBtnPush, CtrlRibbonBtnPush);

    // The first six colour links write into the global data and not into this object, so applying
    // the links also changes what other users of qvtpGlobalData see.
    CQVTPGlobalData& G = qvtpGlobalData;
    AddColorLink(StyleColorBarFace, G.ColorBarFace);
    AddColorLink(StyleColorActiveCaption, G.ColorActiveCaption);
    AddColorLink(StyleColorInactiveCaption, G.ColorInactiveCaption);
    AddColorLink(StyleColorBarShadow, G.ColorBarShadow);
    AddColorLink(StyleColorBarDkShadow, G.ColorBarDkShadow);
    AddColorLink(StyleColorBarLight, G.ColorBarLight);
    AddColorLink(StyleColorFloatToolBarBorder, ColorFloatToolBarBorder);
    AddColorLink(StyleColorHighlightGradientDark, ColorHighlightGradientDark);
    AddColorLink(StyleColorHighlightGradientLight, ColorHighlightGradientLight);
    AddColorLink(StyleColorHighlightDnGradientDark, ColorHighlightDnGradientDark);
    AddColorLink(StyleColorHighlightDnGradientLight, ColorHighlightDnGradientLight);
    AddColorLink(StyleColorHighlightCheckedGradientDark, ColorHighlightCheckedGradientDark);
    AddColorLink(StyleColorHighlightCheckedGradientLight, ColorHighlightCheckedGradientLight);
    AddColorLink(StyleColorPressedButtonBorder, ColorPressedButtonBorder);
    AddColorLink(StyleColorDlgBack, ColorDlgBack);
    AddColorLink(StyleColorDlgButtonsArea, ColorDlgButtonsArea);
    // Only these three members of the tooltip settings are linked. The rest of the structure is
    // not touched by a colour shift.
    AddColorLink(StyleToolTipSettings.m_clrFill, ToolTipSettings.m_clrFill);
    AddColorLink(StyleToolTipSettings.m_clrFillGradient, ToolTipSettings.m_clrFillGradient);
    AddColorLink(StyleToolTipSettings.m_clrBorder, ToolTipSettings.m_clrBorder);
    AddColorLink(StyleColorMainClientArea, ColorMainClientArea);
    AddColorLink(StyleColorMenuLight, ColorMenuLight);
    AddColorLink(StyleColorMenuBorder, ColorMenuBorder);
    AddColorLink(StyleColorMenuRarely, ColorBarBackgroundDark); // the rarely used items' background
    AddColorLink(StyleColorMenuItemBorder, ColorMenuItemBorder);
    AddColorLink(StyleColorMenuGutterLight, ColorMenuGutterLight);
    AddColorLink(StyleColorMenuGutterDark, ColorMenuGutterDark);
    AddColorLink(StyleColorMenuSeparator1, ColorMenuSeparator1);
    AddColorLink(StyleColorMenuSeparator2, ColorMenuSeparator2);
    AddColorLink(StyleColorToolBarSeparatorLight, ColorToolBarSeparatorLight);
    AddColorLink(StyleColorToolBarSeparatorDark, ColorToolBarSeparatorDark);
    AddColorLink(StyleColorBarBkgnd, ColorBarBackground);
    AddColorLink(StyleColorBarGradientLight, ColorBarGradientLight);
    AddColorLink(StyleColorBarGradientDark, ColorBarGradientDark);
    AddColorLink(StyleColorToolBarGradientLight, ColorToolBarGradientLight);
    AddColorLink(StyleColorToolBarGradientDark, ColorToolBarGradientDark);
    AddColorLink(StyleColorToolBarGradientMiddle, ColorToolBarGradientMiddle);
    AddColorLink(StyleColorToolBarGradientVertLight, ColorToolBarGradientVertLight);
    AddColorLink(StyleColorToolBarGradientVertDark, ColorToolBarGradientVertDark);
    AddColorLink(StyleColorCustomizeButtonGradientLight, ColorCustomizeButtonGradientLight);
    AddColorLink(StyleColorCustomizeButtonGradientDark, ColorCustomizeButtonGradientDark);
    AddColorLink(StyleColorToolBarBottomLine, ColorToolBarBottomLine);
    AddColorLink(StyleColorMenuBarGradientLight, ColorMenuBarGradientLight);
    AddColorLink(StyleColorMenuBarGradientDark, ColorMenuBarGradientDark);
    AddColorLink(StyleColorMenuBarGradientVertLight, ColorMenuBarGradientVertLight);
    AddColorLink(StyleColorMenuBarGradientVertDark, ColorMenuBarGradientVertDark);
    AddColorLink(StyleColorCaptionBarGradientLight, ColorCaptionBarGradientLight);
    AddColorLink(StyleColorCaptionBarGradientDark, ColorCaptionBarGradientDark);
    for (int i = 0; i < 6; i++)
        AddColorLink(StyleColorTab3D[i], ColorTab3D[i]);
    for (int i = 0; i < 6; i++)
        AddColorLink(StyleColorTabFlat[i], ColorTabFlat[i]);
    AddColorLink(StyleColorPopupGradientLight, ColorPopupGradientLight);
    AddColorLink(StyleColorPopupGradientDark, ColorPopupGradientDark);

    // Every style colour is a link's source: all start unset, then the release gives some of
    // them values of their own.
    for (INT_PTR i = 0; i < LinkColors.GetSize(); i++)
        *LinkColors[i].Source = kNone;
    ReleaseStyleColors();
}

CQVTPVisualManagerCarbon::~CQVTPVisualManagerCarbon()
{
}

// Links the image strips inside the renderers, not the renderers themselves. Only pixels follow
// such a link; the source renderer's parameters, such as its corners and image rectangle, are not
// passed on by it.
void CQVTPVisualManagerCarbon::AddImageLink(CQVTPControlRenderer& source, CQVTPControlRenderer& target)
{
    AddImageLink(source.GetImages(), target.GetImages());
}

// Nothing is copied yet. The pixels move when ApplyImageLink runs, so a source may still be empty
// when it is linked.
void CQVTPVisualManagerCarbon::AddImageLink(CQVTPToolBarImages& source, CQVTPToolBarImages& target)
{
    LinkImages.Add(XLinkImages{&source, &target});
}

// The target can be any COLORREF that outlives the table, inside this object or not.
// ApplyColorLinks goes through the entries in the order they were added, so if two links shared a
// target the later one would win.
void CQVTPVisualManagerCarbon::AddColorLink(COLORREF& source, COLORREF& target)
{
    LinkColors.Add(XLinkColors{&source, &target});
}

// ---- style selection -------------------------------------------------------------------------

CString CQVTPVisualManagerCarbon::GetStyleResourceName()
{
    // The two parts join to CARBON_IDX_QVT_STYLE, the name that SetStyle looks up.
    return CString(_T("CARBON_")) + _T("IDX_QVT_STYLE");
}

// The style number is ignored, as there is one Carbon style. This only checks that the resource
// exists and records its module; it loads nothing. On FALSE the earlier resource handle stays in
// place.
BOOL CQVTPVisualManagerCarbon::SetStyle(int /*nStyle*/)
{
    HINSTANCE hinstRes = AfxGetResourceHandle();
    if (::FindResource(hinstRes, GetStyleResourceName(), _T("STYLE_XML")) == NULL)
        return FALSE;
    CQVTPVisualManager2007::SetResourceHandle(hinstRes);
    return TRUE;
}

// ---- release -------------------------------------------------------------------------------

void CQVTPVisualManagerCarbon::ReleaseStyleColors()
{
    // Linked colours that are not in this list, for example StyleColorMenuLight or
    // StyleColorMenuSeparator1, keep their values through a release until something else sets
    // them.
    for (COLORREF* p : {&StyleColorBarFace, &StyleColorActiveCaption, &StyleColorInactiveCaption,
                        &StyleColorFloatToolBarBorder, &StyleColorDlgBack, &StyleColorDlgButtonsArea,
                        &StyleColorMainClientArea, &StyleColorBarBkgnd, &StyleColorBarGradientLight,
                        &StyleColorBarGradientDark, &StyleColorToolBarGradientLight, &StyleColorToolBarGradientDark,
                        &StyleColorToolBarGradientMiddle, &StyleColorToolBarGradientVertLight,
                        &StyleColorToolBarGradientVertDark, &StyleColorCustomizeButtonGradientLight,
                        &StyleColorCustomizeButtonGradientDark, &StyleColorToolBarBottomLine,
                        &StyleColorToolBarSeparatorLight, &StyleColorToolBarSeparatorDark,
                        &StyleColorMenuBarGradientLight, &StyleColorMenuBarGradientDark,
                        &StyleColorMenuBarGradientVertLight, &StyleColorMenuBarGradientVertDark})
        *p = kNone;
    std::fill(std::begin(StyleColorTab3D), std::end(StyleColorTab3D), kNoColor);
    std::fill(std::begin(StyleColorTabFlat), std::end(StyleColorTabFlat), kNoColor);
    StyleColorMenuGutterLight = StyleColorMenuGutterDark = kNoColor;
    ColorLinkText = ColorLinkHotText = ColorActionText = kNoColor;
    // The assignment overwrites the structure in place, so the links to its three colours stay
    // valid.
    StyleToolTipSettings = CQVTPTooltipSettings();
}

void CQVTPVisualManagerCarbon::ReleaseStyleResources()
{
    // The Black load that a Carbon load runs first comes here too: the style copies of the
    // previous load must survive it.
    if (IsLoadingStyle)
        return;
    CQVTPVisualManager2007::ReleaseStyleResources();
    // Besides the style copies this list holds images that are no link's source: the Live and Hot
    // button faces and CtrlMiniSysBtn.
    for (CQVTPControlRenderer* p :
         {&StyleCtrlMainBorderCaption, &StyleCtrlMainBorderLeft, &StyleCtrlMainBorderRight,
          &StyleCtrlMainBorderTopBottom, &StyleCtrlMainBorder, &StyleCtrlMDIChildBorder, &StyleCtrlMiniBorderCaption,
          &StyleCtrlMiniBorderTopBottom, &StyleCtrlMiniBorder, &StyleCtrlDialogBorder, &StyleCtrlSysBtnBack[0],
          &StyleCtrlSysBtnBack[1], &StyleCtrlSysBtnBackClose[0], &StyleCtrlSysBtnBackClose[1],
          &StyleCtrlStatusBarBack, &StyleCtrlStatusBarBackExt, &StyleCtrlMenuBarBtn, &StyleCtrlPopupBorder,
          &StyleCtrlToolBarBtn, &StyleCtrlMenuItemBack, &StyleCtrlRibbonBtnPush, &CtrlSysBtnBackCloseLive[0],
          &CtrlSysBtnBackCloseLive[1], &CtrlSysBtnBackHot[0], &CtrlSysBtnBackHot[1], &CtrlSysBtnBackCloseHot[0],
          &CtrlSysBtnBackCloseHot[1], &CtrlMiniSysBtn})
        p->CleanUp();
    for (CQVTPToolBarImages* p : {&StyleImagesGripper, &StyleImagesTear, &StyleImagesStatusBarPaneBorder,
                                  &StyleImagesStatusBarSizeBox, &StyleImagesMenuItemCheck, &StyleImagesMenuItemRadio})
        p->ResetStrip();
    ReleaseStyleColors();
    // Reached only by a full release. When the guard above returns early, StyleLoaded keeps its
    // value along with the copies.
    StyleLoaded = FALSE;
}

// ---- colour links --------------------------------------------------------------------------

COLORREF CQVTPVisualManagerCarbon::ShiftColor(COLORREF clr, double dHueShift, double dSaturationShift)
{
    // No shift is the document's own colour, exactly (a round trip through HLS may not be).
    if (dHueShift == 0.0 && dSaturationShift == 0.0)
        return clr & 0x00FFFFFF;
    // The hue comes back as a fraction of a turn, hence the factor 360, while the shift is already
    // in degrees. Lightness passes through unchanged.
    double h = 0, s = 0, l = 0;
    CQVTPDrawManager::RgbToHls(clr, &h, &s, &l);
    double hue = h * 360.0 + dHueShift;
    // Brings the sum strictly between -360 and 360. A hue of 300 shifted by 120 gives 420, one
    // whole turn is taken off and 60 is left; 30 shifted by -90 stays at -60, because trunc rounds
    // toward zero.
    hue -= 360.0 * std::trunc(hue / 360.0); // a negative sum stays negative
    // Saturation is clamped, not wrapped: 0.8 shifted by 0.5 gives 1.0, and 0.2 shifted by -0.5
    // gives 0.0, a grey.
    const double sat = std::min(1.0, std::max(0.0, s + dSaturationShift));
    return CQVTPDrawManager::HlsDegToRgb(hue, l, sat);
}

void CQVTPVisualManagerCarbon::OnStyleColorsChanged(double dHueShift, double dSaturationShift)
{
    // A shift that is no finite number would turn every linked colour into noise (and NaN,
    // never equal to itself, would re-apply on every call).
    if (!std::isfinite(dHueShift) || !std::isfinite(dSaturationShift))
        return;
    // An equal shift returns without touching the links, and both shifts start at 0. After a style
    // load that keeps the shift, this call therefore applies nothing; ApplyColorLinks has to be
    // called directly.
    if (dHueShift == HueShift && dSaturationShift == SaturationShift)
        return;
    // Both members must be set before the links are applied, since ApplyColorLinks takes the shift
    // from them and not from parameters.
    HueShift = dHueShift;
    SaturationShift = dSaturationShift;
    ApplyColorLinks();
}

void CQVTPVisualManagerCarbon::ApplyImageLink(const XLinkImages& link) const
{
    // An empty source leaves the target as it is, so a style without this image does not erase the
    // one in use.
    if (link.Source->GetImageWell() == NULL)
        return;
    // A target without a bitmap first gets a clone of the source, which supplies its own pixels to
    // write to and the layout that the checks below ask for.
    if (link.Target->GetImageWell() == NULL)
    {
        link.Source->CloneInto(*link.Target);
        if (link.Target->GetImageWell() == NULL)
            return;
    }
    DIBSECTION src, dst;
    if (!DescribeDib(link.Source->GetImageWell(), src) || !DescribeDib(link.Target->GetImageWell(), dst))
        return;
    // Pixels are rewritten in place only between 32-bit sections of equal size. Otherwise the
    // target keeps what it had, which after a fresh clone is the unshifted image.
    if (src.dsBm.bmWidth != dst.dsBm.bmWidth || src.dsBm.bmHeight != dst.dsBm.bmHeight ||
        src.dsBm.bmBitsPixel != dst.dsBm.bmBitsPixel || src.dsBm.bmBitsPixel != 32 || src.dsBm.bmHeight <= 0)
        return;

    ::GdiFlush();
    // With equal width and 32 bits per pixel both sections have the same row length, so one stride
    // serves both: 10 pixels take 40 bytes. The flush before this lets batched GDI drawing finish
    // before the bits are accessed directly.
    const int nStride = src.dsBm.bmWidthBytes;
    const BYTE* pSrcRow = (const BYTE*)src.dsBm.bmBits;
    BYTE* pDstRow = (BYTE*)dst.dsBm.bmBits;
    for (int y = 0; y < src.dsBm.bmHeight; y++, pSrcRow += nStride, pDstRow += nStride)
    {
        const BYTE* s = pSrcRow;
        BYTE* d = pDstRow;
        for (int x = 0; x < src.dsBm.bmWidth; x++, s += 4, d += 4)
        {
            // The bytes are in the order blue, green, red, alpha. Greys are copied untouched
            // because a positive saturation shift would tint them: a saturation of 0 shifted by
            // 0.2 becomes 0.2. Linked colours have no such exception in ApplyColorLinks.
            if (s[0] == s[1] && s[1] == s[2])
            {
                memcpy(d, s, 4); // greys keep their alpha too
                continue;
            }
            const COLORREF clr = ShiftColor(RGB(s[2], s[1], s[0]), HueShift, SaturationShift);
            // The fourth byte is not written, so a coloured pixel keeps the alpha already in the
            // target.
            d[0] = GetBValue(clr);
            d[1] = GetGValue(clr);
            d[2] = GetRValue(clr);
        }
    }
}

// The order matters: link targets first, then the brushes and pens made from them, then the
// colours copied from them. A step moved forward would pick up values of the previous shift.
void CQVTPVisualManagerCarbon::ApplyColorLinks()
{
    QVTPForgetRendererPictures(); // the linked images change in place
    if (LinkImages.IsEmpty() && LinkColors.IsEmpty())
        return;
    for (INT_PTR i = 0; i < LinkImages.GetSize(); i++)
        ApplyImageLink(LinkImages[i]);
    for (INT_PTR i = 0; i < LinkColors.GetSize(); i++)
    {
        const XLinkColors& link = LinkColors[i];
        *link.Target = *link.Source;
        // An unset source is passed on as kNone and not shifted, as the arithmetic would turn the
        // marker into an ordinary colour and the rebuilds below could no longer skip it.
        if (*link.Source != kNone)
            *link.Target = ShiftColor(*link.Source, HueShift, SaturationShift);
    }

    CQVTPGlobalData& G = qvtpGlobalData;
    RebuildBrush(G.BrushBarFace, G.ColorBarFace);
    RebuildBrush(G.BrushActiveCaption, G.ColorActiveCaption);
    RebuildBrush(G.BrushInactiveCaption, G.ColorInactiveCaption);
    RebuildBrush(BrushFloatingBorder, ColorFloatToolBarBorder);
    RebuildBrush(BrushDlgBack, ColorDlgBack);
    RebuildBrush(BrushDlgButtonsArea, ColorDlgButtonsArea);
    RebuildBrush(BrushMainClientArea, ColorMainClientArea);
    RebuildBrush(BrushMenuLight, ColorMenuLight);
    RebuildBrush(BrushBarBackgroundDark, ColorBarBackgroundDark);
    RebuildPen(PenSeparator, ColorMenuSeparator1);
    RebuildPen(PenMenuSeparator2, ColorMenuSeparator2);
    RebuildPen(PenMenuItemBorder, ColorMenuItemBorder);
    RebuildBrush(BrushBarBackground, ColorBarBackground);
    RebuildPen(PenToolBarBottomLine, ColorToolBarBottomLine);
    // The names do not match here: PenToolBarBottomLineLight takes the dark separator colour, and
    // PenSeparatorLight the light one.
    RebuildPen(PenToolBarBottomLineLight, ColorToolBarSeparatorDark);
    RebuildPen(PenSeparatorLight, ColorToolBarSeparatorLight);

    // The document has no edit or combo section: those colours follow the linked ones.
    ColorEditBorder = ColorEditBorderHighlighted = ColorPressedButtonBorder;
    // ColorBtnShadow, ColorHilite, ColorBtnFace and ColorBtnHilite are not targets of the links
    // made in the constructor, so the parts that use them do not follow the shift.
    ColorEditBorderDisabled = G.ColorBtnShadow;
    ColorEditSelection = G.ColorHilite;
    ColorComboBorder = ColorComboBorderHighlighted = ColorComboBorderPressed = ColorComboBtnBorder =
        ColorComboBtnBorderHighlighted = ColorComboBtnBorderPressed = ColorPressedButtonBorder;
    // Copies values set just above, so the edit colours have to be assigned before the combo
    // colours.
    ColorComboBorderDisabled = ColorEditBorderDisabled;
    ColorComboSelection = ColorEditSelection;
    ColorComboBtnStart = ColorHighlightGradientDark;
    ColorComboBtnFinish = ColorHighlightGradientLight;
    ColorComboBtnStartDisabled = ColorComboBtnFinishDisabled = G.ColorBtnFace;
    ColorComboBtnBorderDisabled = G.ColorBtnHilite;
    // A highlighted combo button uses the checked gradient and a pressed one the Dn gradient. In
    // all three pairs the dark colour is the start and the light one the finish.
    ColorComboBtnStartHighlighted = ColorHighlightCheckedGradientDark;
    ColorComboBtnFinishHighlighted = ColorHighlightCheckedGradientLight;
    ColorComboBtnStartPressed = ColorHighlightDnGradientDark;
    ColorComboBtnFinishPressed = ColorHighlightDnGradientLight;
    ColorTaskPaneGroupBorder = ColorToolBarBottomLine;
}
