// The Office 2007 look: the theme object, its style statics, the release of a style, the
// themed check box, the colour tweaks and the framed separator lines.
#include "QVTPVisualManager2007.h"

#include "QVTPDrawManager.h"
#include "QVTPDrawOnGlass.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPXmlThemeSupport.h"

#include <algorithm>

// Holds the theme object of the Office 2007 look and switches and releases its styles. The chosen
// style number, resource module and image-name prefix are statics, while the colours, renderers,
// image strips and caches belong to the object. SetStyle drops the old choice through CleanStyle,
// then SetResourceHandle stores the new module and tells a live theme through
// OnUpdateSystemColors. ReleaseStyleResources works on the object's side, using the three ForEach
// walks to empty what a style filled, and clears StyleLoaded, after which IsStyleInForce answers
// no and the check box falls back to the base look. The colour tweaks and framed lines at the end
// use none of the object's state.
IMPLEMENT_DYNCREATE(CQVTPVisualManager2007, CQVTPVisualManager2003)

int CQVTPVisualManager2007::s_nStyle = 0;
// While this is TRUE, SetResourceHandle stores a new module without telling the theme.
BOOL CQVTPVisualManager2007::s_bChoosingForReload = FALSE;
HINSTANCE CQVTPVisualManager2007::s_hinstRes = NULL;
// TRUE makes CleanStyle unload s_hinstRes. SetResourceHandle clears it even when the handle stays
// the same, so code that loads a library to be freed later must set it after that call.
BOOL CQVTPVisualManager2007::s_bAutoFreeRes = FALSE;
// Put in front of image names by MakeResourceID; empty means the names are used bare.
CString CQVTPVisualManager2007::s_strIdPrefix;
COLORREF CQVTPVisualManager2007::StyleBaseColor = (COLORREF)-1;
COLORREF CQVTPVisualManager2007::StyleCustomColor = (COLORREF)-1;

// ---- the object ------------------------------------------------------------------------------

CQVTPVisualManager2007::CQVTPVisualManager2007()
    : StyleLoaded(FALSE), CaptionTextCenter(FALSE), ColorCaptionActiveStart(kNone), ColorCaptionActiveFinish(kNone),
      ColorCaptionInactiveStart(0), ColorCaptionInactiveFinish(0), ColorCaptionActiveText(0),
      ColorCaptionInactiveText(0), ColorCaptionActiveTitleText(0), ColorCaptionInactiveTitleText(0),
      ColorMainClientArea(0), ColorMenuBarGradientLight(0), ColorMenuBarGradientDark(0),
      ColorMenuBarGradientVertLight(0), ColorMenuBarGradientVertDark(0), ColorMenuBarText(0),
      ColorMenuBarTextHighlighted(0), ColorMenuBarTextDisabled(0), ColorToolBarText(0),
      ColorToolBarTextHighlighted(0), ColorToolBarTextDisabled(0), ColorMenuText(0), ColorMenuTextHighlighted(0),
      ColorMenuTextDisabled(0), ColorStatusBarText(0), ColorStatusBarTextDisabled(0),
      ColorStatusBarTextExtendedDisabled(0), ColorHeaderNormalStart(0), ColorHeaderNormalFinish(0),
      ColorHeaderNormalBorder(0), ColorHeaderText(kNone), ColorHeaderHighlightedStart(0),
      ColorHeaderHighlightedFinish(0), ColorHeaderHighlightedBorder(0), ColorHeaderTextHighlighted(kNone),
      ColorHeaderPressedStart(0), ColorHeaderPressedFinish(0), ColorHeaderPressedBorder(0),
      ColorHeaderTextPressed(kNone), ColorMenuSeparator1(0), ColorMenuSeparator2(0), ColorMenuGroupText(kNone),
      ColorCaptionBarText(0), ColorCaptionBarTextMessage(0), ColorTaskCaptionDarkHighlighted(0),
      ColorTaskCaptionLightHighlighted(0), ColorTaskSpecialCaptionDarkHighlighted(0),
      ColorTaskSpecialCaptionLightHighlighted(0), ColorTaskSpecialCaptionText(0),
      ColorTaskSpecialCaptionTextHighlighted(0), ColorTaskCaptionText(0), ColorTaskCaptionTextHighlighted(0),
      ColorTabTextActive(kNone), ColorTabTextInactive(kNone), ColorTabTextHighlighted(kNone),
      ColorTab3DTextActive(kNone), ColorTab3DTextInactive(kNone), ColorTab3DTextHighlighted(kNone),
      ColorTabFlatTextActive(kNone), ColorTabFlatTextInactive(kNone), ColorTabFlatTextHighlighted(kNone),
      ColorOutlookPageText(0), ColorOutlookPageTextHighlighted(0), ColorOutlookPageTextPressed(0),
      ColorOutlookCaptionText(0), ColorRibbonBtnText(0), ColorRibbonBtnTextHighlighted(0),
      ColorRibbonBtnTextDisabled(0), ColorRibbonCategoryText(0), ColorRibbonCategoryTextHighlighted(0),
      ColorRibbonCategoryTextActive(kNone), ColorRibbonCategoryTextDisabled(0), ColorRibbonPanelText(0),
      ColorRibbonPanelTextHighlighted(0), ColorRibbonPanelCaptionText(0), ColorRibbonPanelCaptionTextHighlighted(0),
      ColorRibbonMainBkgnd(kNoColor), ColorRibbonKeyTipText(kNone), ColorRibbonKeyTipTextDisabled(kNone),
      ColorRibbonEdit(0), ColorRibbonEditDisabled(0), ColorRibbonEditHighlighted(0), ColorRibbonEditPressed(0),
      ColorRibbonEditBorder(0), ColorRibbonEditBorderDisabled(0), ColorRibbonEditBorderHighlighted(0),
      ColorRibbonEditBorderPressed(0), ColorRibbonEditSelection(0), ColorRibbonEditBtnStart(0),
      ColorRibbonEditBtnFinish(0), ColorRibbonEditBtnBorder(0), ColorRibbonEditBtnStartDisabled(0),
      ColorRibbonEditBtnFinishDisabled(0), ColorRibbonEditBtnBorderDisabled(0), ColorRibbonEditBtnStartPressed(0),
      ColorRibbonEditBtnFinishPressed(0), ColorRibbonEditBtnBorderPressed(0), ColorRibbonEditBtnStartHighlighted(0),
      ColorRibbonEditBtnFinishHighlighted(0), ColorRibbonEditBtnBorderHighlighted(0),
      ColorRibbonContextPanelText(0), ColorRibbonContextPanelTextHighlighted(0),
      ColorRibbonContextPanelCaptionText(0), ColorRibbonContextPanelCaptionTextHighlighted(0), StyleType(0),
      ColorPlannerTodayCaption1Start(0), ColorPlannerTodayCaption1Finish(0), ColorPlannerTodayCaption2Start(0),
      ColorPlannerTodayCaption2Finish(0), ColorPlannerTodayBorder(0), ColorPlannerNcArea(0), ColorPlannerNcLine(0),
      ColorPlannerNcText(0), ColorGridLeftOffset(0), ColorGridGroupLine(0), ColorGridGroupSubLine(0),
      ColorPopupGradientLight(0), ColorPopupGradientDark(0), HasToolTipSettings(FALSE),
      ColorHyperlinkInactive(kNone), ColorHyperlinkActive(kNone), ColorHyperlinkStatusBarInactive(kNone),
      ColorHyperlinkStatusBarActive(kNone), ColorDlgBack(kNone), ColorDlgButtonsArea(kNone),
      ColorCalculatorTextNumber(0), ColorCalculatorTextExtended(0), ColorCalculatorTextUser(0),
      RibbonCollapsedPanelText(TRUE), ColorMenuShadow(0), ColorPressedButtonBorder(0), ColorToolBarGradientMiddle(0),
      ColorTaskGroupAreaSpecialLight(0), ColorTaskGroupAreaSpecialDark(0), GridSignFromStyle(FALSE)
{
    // ReleaseStyleResources puts the same list back to kNone. A colour added here belongs there
    // too, or it keeps the value of a released style.
    for (COLORREF* p : {&ColorEditBorder, &ColorEditBorderDisabled, &ColorEditBorderHighlighted, &ColorEditSelection,
                        &ColorComboBorder, &ColorComboBorderDisabled, &ColorComboBorderPressed,
                        &ColorComboBorderHighlighted, &ColorComboBtnStart, &ColorComboBtnFinish, &ColorComboBtnBorder,
                        &ColorComboBtnStartDisabled, &ColorComboBtnFinishDisabled, &ColorComboBtnBorderDisabled,
                        &ColorComboBtnStartPressed, &ColorComboBtnFinishPressed, &ColorComboBtnBorderPressed,
                        &ColorComboBtnStartHighlighted, &ColorComboBtnFinishHighlighted,
                        &ColorComboBtnBorderHighlighted, &ColorComboSelection})
        *p = kNone;
    std::fill(std::begin(ColorTab3D), std::end(ColorTab3D), kNoColor);
    std::fill(std::begin(ColorTabFlat), std::end(ColorTabFlat), kNoColor);
    std::fill(std::begin(ColorGridHeader), std::end(ColorGridHeader), (COLORREF)0);
    // The style's application button images sit a pixel higher than the button's centre.
    MainButtonImageOffset = CPoint(0, -1);
    std::fill(std::begin(ColorGridHeaderAllArea), std::end(ColorGridHeaderAllArea), (COLORREF)0);
}

CQVTPVisualManager2007::~CQVTPVisualManager2007()
{
    // The style number outlives the object; the module and prefix are found again.
    const int nStyle = s_nStyle;
    // Resets s_nStyle to 0, hence the copy taken before and put back after. It also unloads the
    // style module if s_bAutoFreeRes asks for it.
    CleanStyle();
    s_nStyle = nStyle;
    CQVTPMenuGlyphs::SetColor(CQVTPMenuGlyphs::ImageBlack, kNone);
}

// The caches go together with the renderers because they hold pictures drawn from them; clearing
// only the renderers would leave the old style's pictures in use.
void CQVTPVisualManager2007::RibbonContextColorSet::CleanUp()
{
    for (CQVTPControlRenderer* p : {&CtrlCaption, &CtrlBack, &CtrlTab, &CtrlBtnDefault})
        p->CleanUp();
    CacheBack.Clear();
    CacheBtnDefault.Clear();
}

// Calls fn for the single renderers, the renderer arrays and the four renderers of each context
// colour set. ReleaseStyleResources cleans renderers through this walk alone, so a new renderer
// member has to be listed here or it keeps its old images. As fn is a plain function pointer, a
// lambda passed in can't capture anything.
void CQVTPVisualManager2007::ForEachRenderer(void (*fn)(CQVTPControlRenderer&))
{
    CQVTPControlRenderer* singles[] = {
        &CtrlStatusBarBack, &CtrlStatusBarBackExt, &CtrlComboBoxBtn, &CtrlMainBorder, &CtrlMDIChildBorder,
        &CtrlDialogBorder, &CtrlMainBorderCaption, &CtrlMainBorderAppCaption, &CtrlPopupBorder, &CtrlPopupResizeBar,
        &CtrlMenuBarBtn, &CtrlMenuItemBack, &CtrlMenuItemShowAll, &CtrlMenuButtonBorder, &CtrlToolBarBtn,
        &CtrlTaskScrollBtn, &CtrlOutlookBarBack, &CtrlOutlookPageButton, &CtrlOutlookSplitter, &CtrlRibbonCaptionQA,
        &CtrlRibbonCaptionQAGlass, &CtrlRibbonCategoryBack, &CtrlRibbonCategoryTab, &CtrlRibbonCategoryTabSep,
        &CtrlRibbonPanelBackTop, &CtrlRibbonPanelBackBottom, &CtrlRibbonPanelQAT, &CtrlRibbonMainBack,
        &CtrlRibbonMainBorder, &CtrlRibbonMainBtn, &CtrlRibbonBtnGroupS, &CtrlRibbonBtnGroupF, &CtrlRibbonBtnGroupM,
        &CtrlRibbonBtnGroupL, &CtrlRibbonBtnLaunch, &CtrlRibbonBtnMain, &CtrlRibbonBtnDefault,
        &CtrlRibbonBtnDefaultIcon, &CtrlRibbonBtnDefaultQATIcon, &CtrlRibbonBtnDefaultQAT, &CtrlRibbonBtnCheck,
        &CtrlRibbonBtnRadio, &CtrlRibbonBtnPush, &CtrlRibbonBtnGroup, &CtrlRibbonBtnStatusPane,
        &CtrlRibbonSliderThumb, &CtrlRibbonSliderBtnPlus, &CtrlRibbonSliderBtnMinus, &CtrlRibbonProgressBack,
        &CtrlRibbonProgressNormal, &CtrlRibbonProgressNormalExt, &CtrlRibbonProgressInfinity,
        &CtrlRibbonProgressBackV, &CtrlRibbonProgressNormalV, &CtrlRibbonProgressNormalExtV,
        &CtrlRibbonProgressInfinityV, &CtrlRibbonBorderQAT, &CtrlRibbonBorderFloaty, &CtrlRibbonBorderPanel,
        &CtrlRibbonKeyTip, &CtrlRibbonComboBoxBtn, &CtrlRibbonContextPanelBackTop, &CtrlRibbonContextPanelBackBottom,
        &CtrlRibbonContextSeparator, &CtrlCalculatorBtn};
    for (CQVTPControlRenderer* p : singles)
        fn(*p);
    auto each = [fn](CQVTPControlRenderer* p, int n) {
        for (int i = 0; i < n; i++)
            fn(p[i]);
    };
    // These counts are written by hand and have to match the array sizes in the class: too small a
    // count skips the last renderers, too large a one runs past the array.
    each(CtrlSysBtnBack, 2);
    each(CtrlSysBtnBackClose, 2);
    each(CtrlMenuHighlighted, 2);
    each(CtrlMenuScrollBtn, 2);
    each(CtrlTab3D, 2);
    each(CtrlTabFlat, 2);
    each(CtrlScrollBarBack, 4);
    each(CtrlScrollBarItem, 4);
    each(CtrlScrollBarThumbBack, 4);
    each(CtrlScrollBarThumbIcon, 4);
    each(CtrlSliderThumb, 6);
    each(CtrlRibbonBtnPage, 2);
    each(CtrlRibbonBtnGroupMenuF, 2);
    each(CtrlRibbonBtnGroupMenuM, 2);
    each(CtrlRibbonBtnGroupMenuL, 2);
    each(CtrlRibbonBtnNormal, 2);
    each(CtrlRibbonBtnMenuH, 2);
    each(CtrlRibbonBtnMenuV, 2);
    each(CtrlRibbonBtnPalette, 3);
    each(CtrlRibbonSliderThumbA, 5);
    // Only the renderers of a set are visited here; its two caches are reached through
    // ForEachCache.
    for (RibbonContextColorSet& set : RibbonContextSet)
    {
        for (CQVTPControlRenderer* p : {&set.CtrlCaption, &set.CtrlBack, &set.CtrlTab, &set.CtrlBtnDefault})
            fn(*p);
    }
}

// Calls fn for the image strips the theme holds directly: 7 single ones, 5 system button strips in
// 2 versions each and 2 kinds in 3 versions each, 23 in all. The images inside renderers are not
// among them. As with the renderers, a strip left out here is not reset when the style is
// released.
void CQVTPVisualManager2007::ForEachStrip(void (*fn)(CQVTPToolBarImages&))
{
    CQVTPToolBarImages* singles[] = {&ImagesGripper, &ImagesTear, &ImagesStatusBarPaneBorder,
                                     &ImagesStatusBarSizeBox, &ImagesRibbonPanelSeparator, &ImagesRibbonBtnLaunch,
                                     &ImagesRibbonBtnDefaultImage};
    for (CQVTPToolBarImages* p : singles)
        fn(*p);
    for (int i = 0; i < 2; i++)
    {
        for (CQVTPToolBarImages* p : {&ImagesSysBtnClose[i], &ImagesSysBtnRestore[i], &ImagesSysBtnMaximize[i],
                                      &ImagesSysBtnMinimize[i], &ImagesSysBtnHelp[i]})
            fn(*p);
    }
    for (int i = 0; i < 3; i++)
    {
        fn(ImagesPopupResizeBarIcon[i]);
        fn(ImagesMenuItemMarker[i]);
    }
}

// Calls fn for the caches of pre-rendered states: 8 single ones, 4 pairs and 2 for each context
// colour set. A cache missing here would go on handing out pictures of the released style, since a
// cache never notices that its renderer has changed.
void CQVTPVisualManager2007::ForEachCache(void (*fn)(CQVTPBitmapCache&))
{
    for (CQVTPBitmapCache* p : {&CacheRibbonCategoryBack, &CacheRibbonPanelBackTop, &CacheRibbonPanelBackBottom,
                                &CacheRibbonBtnDefault, &CacheRibbonBtnGroupS, &CacheRibbonBtnGroupF,
                                &CacheRibbonBtnGroupM, &CacheRibbonBtnGroupL})
        fn(*p);
    for (int i = 0; i < 2; i++)
    {
        for (CQVTPBitmapCache* p : {&CacheRibbonContextPanelBack[i], &CacheRibbonBtnGroupMenuF[i],
                                    &CacheRibbonBtnGroupMenuM[i], &CacheRibbonBtnGroupMenuL[i]})
            fn(*p);
    }
    for (RibbonContextColorSet& set : RibbonContextSet)
    {
        fn(set.CacheBack);
        fn(set.CacheBtnDefault);
    }
}

// Returns the object to the state of having no style. It leaves the static style number, module
// and prefix alone, which are CleanStyle's part. Several colours are copied from qvtpGlobalData,
// so that has to be up to date before the call. Colours that aren't named here, such as
// ColorMenuText, keep their last value.
void CQVTPVisualManager2007::ReleaseStyleResources()
{
    CQVTPGlobalData& G = qvtpGlobalData;
    for (COLORREF* p : {&ColorEditBorder, &ColorEditBorderDisabled, &ColorEditBorderHighlighted, &ColorEditSelection,
                        &ColorComboBorder, &ColorComboBorderDisabled, &ColorComboBorderPressed,
                        &ColorComboBorderHighlighted, &ColorComboBtnStart, &ColorComboBtnFinish, &ColorComboBtnBorder,
                        &ColorComboBtnStartDisabled, &ColorComboBtnFinishDisabled, &ColorComboBtnBorderDisabled,
                        &ColorComboBtnStartPressed, &ColorComboBtnFinishPressed, &ColorComboBtnBorderPressed,
                        &ColorComboBtnStartHighlighted, &ColorComboBtnFinishHighlighted,
                        &ColorComboBtnBorderHighlighted, &ColorComboSelection})
        *p = kNone;

    ForEachRenderer([](CQVTPControlRenderer& r) { r.CleanUp(); });
    ForEachStrip([](CQVTPToolBarImages& s) { s.ResetStrip(); });
    // Clearing a cache also drops the finished pictures composed from its items, so nothing drawn
    // from the old renderers stays behind.
    ForEachCache([](CQVTPBitmapCache& c) { c.Clear(); });
    FontCaption.DeleteObject();
    // The casts to the common base let pens and brushes share one list. DeleteObject does nothing
    // on an object without a handle, so this also works when no style was ever loaded.
    for (CGdiObject* p : {(CGdiObject*)&BrushMainClientArea, (CGdiObject*)&PenMenuSeparator2,
                          (CGdiObject*)&BrushMenuGroupBackground, (CGdiObject*)&PenToolBarBottomLineLight,
                          (CGdiObject*)&PenTabFlatInner[0], (CGdiObject*)&PenTabFlatInner[1],
                          (CGdiObject*)&PenTabFlatOuter[0], (CGdiObject*)&PenTabFlatOuter[1],
                          (CGdiObject*)&BrushRibbonMainBkgnd, (CGdiObject*)&BrushDlgBack,
                          (CGdiObject*)&BrushDlgButtonsArea})
        p->DeleteObject();

    for (COLORREF* p : {&ColorMenuGroupText, &ColorHeaderText, &ColorHeaderTextHighlighted, &ColorHeaderTextPressed,
                        &ColorTabTextActive, &ColorTabTextInactive, &ColorTabTextHighlighted, &ColorTab3DTextActive,
                        &ColorTab3DTextInactive, &ColorTab3DTextHighlighted, &ColorTabFlatTextActive,
                        &ColorTabFlatTextInactive, &ColorTabFlatTextHighlighted, &ColorRibbonCategoryTextActive,
                        &ColorRibbonKeyTipText, &ColorRibbonKeyTipTextDisabled, &ColorHyperlinkInactive,
                        &ColorHyperlinkActive, &ColorHyperlinkStatusBarInactive, &ColorHyperlinkStatusBarActive,
                        &ColorDlgBack, &ColorDlgButtonsArea, &ColorCaptionActiveStart, &ColorCaptionActiveFinish})
        *p = kNone;
    std::fill(std::begin(ColorTab3D), std::end(ColorTab3D), kNoColor);
    std::fill(std::begin(ColorTabFlat), std::end(ColorTabFlat), kNoColor);
    ColorRibbonMainBkgnd = kNoColor;

    // Unlike the colours set to a marker above, the planner gets real colours: fixed ambers for
    // today and the current system colours for the rest.
    ColorPlannerTodayCaption1Start = RGB(247, 208, 112);
    ColorPlannerTodayCaption1Finish = RGB(251, 230, 148);
    ColorPlannerTodayCaption2Start = RGB(239, 155, 30);
    ColorPlannerTodayCaption2Finish = RGB(250, 224, 139);
    ColorPlannerTodayBorder = RGB(238, 147, 17);
    ColorPlannerNcArea = G.ColorBtnFace;
    ColorPlannerNcLine = G.ColorBtnShadow;
    ColorPlannerNcText = G.ColorBtnText;

    ColorCaptionBarText = ColorCaptionBarTextMessage = G.ColorBarWindow;
    // The old pen has to go first, because MFC expects an empty object when it attaches a new
    // handle. Unlike the pens deleted above, this one is made again at once and so exists without
    // a style too.
    PenGridHeaderSeparator.DeleteObject();
    PenGridHeaderSeparator.CreatePen(PS_SOLID, 1, G.ColorBarShadow);
    ColorGridLeftOffset = G.ColorBarFace;
    GridSignFromStyle = FALSE;

    ToolTipSettings = CQVTPTooltipSettings();
    HasToolTipSettings = FALSE;
    ActiveStates.RemoveAll();

    ColorCalculatorTextNumber = ColorCalculatorTextExtended = ColorCalculatorTextUser = G.ColorBtnFace;
    GridColors = CQVTPGridColors();
    // From here on IsStyleInForce returns FALSE, which sends DrawThemeCheckBox to the base class
    // instead of the emptied renderer.
    StyleLoaded = FALSE;
}

// A loaded style alone is not enough: on a display of 8 bits per pixel or less, or in high
// contrast, the answer is no although the style's resources stay loaded.
BOOL CQVTPVisualManager2007::IsStyleInForce() const
{
    return StyleLoaded && qvtpGlobalData.BitsPerPixel > 8 && !qvtpGlobalData.InHighContrast();
}

BOOL CQVTPVisualManager2007::DrawThemeCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                                               BOOL bPressed)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::DrawThemeCheckBox(pDC, rect, bHighlighted, nState, bEnabled, bPressed);
    // Each check state owns four pictures in a row: normal, highlighted, highlighted and pressed,
    // disabled. For nState 1 these are 4 to 7, so a highlighted pressed box takes 6 and a disabled
    // one 7 whatever else is set. Pressed without highlighted still gives the normal picture.
    int nIndex = nState * 4;
    if (!bEnabled)
        nIndex += 3;
    else if (bHighlighted)
        nIndex += bPressed ? 2 : 1;
    // The renderer is a member used for every check box, so it is mirrored for this one drawing
    // and mirrored back; leaving it turned would flip the next box.
    const BOOL bMirror = qvtpGlobalData.IsRightToLeft;
    if (bMirror)
        CtrlRibbonBtnCheck.Mirror();
    CtrlRibbonBtnCheck.FillInterior(pDC, rect, 1, 1, nIndex, 255);
    if (bMirror)
        CtrlRibbonBtnCheck.Mirror();
    return TRUE;
}

// ---- style statics -------------------------------------------------------------------------

CString CQVTPVisualManager2007::GetStyleResourceName(int nStyle)
{
    // The position in the table is the style number: 1 gives BLACK_IDX_QVT_OFFICE2007_STYLE. A
    // number outside 0 to 3 gets the name without a prefix.
    static LPCTSTR const kPrefixes[] = {_T("BLUE_"), _T("BLACK_"), _T("AQUA_"), _T("SILVER_")};
    CString strName = _T("IDX_QVT_OFFICE2007_STYLE");
    if (nStyle >= 0 && nStyle < (int)(sizeof(kPrefixes) / sizeof(kPrefixes[0])))
        strName = kPrefixes[nStyle] + strName;
    return strName;
}

CString CQVTPVisualManager2007::MakeResourceID(LPCTSTR lpszKey)
{
    // With the prefix BLUE_ a key BTN becomes BLUE_BTN. The CString around the bare key gives both
    // branches the same type.
    return s_strIdPrefix.IsEmpty() ? CString(lpszKey) : s_strIdPrefix + lpszKey;
}

BOOL CQVTPVisualManager2007::SetStyle(int nStyle, LPCTSTR /*lpszPath*/)
{
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    // Without an Office 2007 theme in place only the number is stored, and TRUE comes back without
    // checking that the style's resource exists.
    if (pTheme == NULL || !pTheme->IsKindOf(RUNTIME_CLASS(CQVTPVisualManager2007)))
    {
        s_nStyle = nStyle;
        return TRUE;
    }
    // The number alone doesn't settle it: the style may be chosen while its module is not loaded,
    // and then the full switch below still has to run.
    if (nStyle == s_nStyle && IsModule(s_hinstRes))
        return TRUE;
    HINSTANCE hinstRes = AfxGetResourceHandle();
    // Looked up before anything is released, so a style that can't be found leaves the present one
    // untouched.
    if (::FindResource(hinstRes, GetStyleResourceName(nStyle), _T("STYLE_XML")) == NULL)
        return FALSE;
    // The order matters. CleanStyle zeroes the number, so the new one is stored after it, and it
    // also empties s_hinstRes, so SetResourceHandle sees a change even when both styles live in
    // the same module. The number must be in place before SetResourceHandle, which may notify the
    // theme at once.
    CleanStyle();
    s_nStyle = nStyle;
    SetResourceHandle(hinstRes);
    return TRUE;
}

void CQVTPVisualManager2007::SetResourceHandle(HINSTANCE hinstRes)
{
    s_bAutoFreeRes = FALSE;
    // An unchanged handle ends here, without a colour update for the theme.
    if (hinstRes == s_hinstRes)
        return;
    s_hinstRes = hinstRes;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::qvtpVisualManager;
    // The theme is told only if it is this look or derived from it, and not while
    // s_bChoosingForReload is set.
    if (pTheme != NULL && pTheme->IsKindOf(RUNTIME_CLASS(CQVTPVisualManager2007)) && !s_bChoosingForReload)
        pTheme->OnUpdateSystemColors();
}

void CQVTPVisualManager2007::CleanStyle()
{
    // IsModule is asked first so that a handle whose library has already gone is not freed again.
    if (s_bAutoFreeRes && IsModule(s_hinstRes))
        ::FreeLibrary(s_hinstRes);
    s_hinstRes = NULL;
    s_nStyle = 0;
    s_strIdPrefix.Empty();
}

// ---- colour tweaks -------------------------------------------------------------------------

namespace {

// Multiplies saturation and value and leaves the hue alone. Results are capped at 1.0: a
// saturation of 0.6 times 1.88 would be 1.128 and becomes 1.0. A grey has saturation 0 and so
// stays grey whatever dS is.
COLORREF ScaleHsv(COLORREF clr, double dS, double dV)
{
    double h = 0, s = 0, v = 0;
    CQVTPDrawManager::RgbToHsv(clr, &h, &s, &v);
    return CQVTPDrawManager::HsvToRgb(h, std::min(1.0, s * dS), std::min(1.0, v * dV));
}

} // namespace

COLORREF CQVTPVisualManager2007::AdjustColorLightness(COLORREF clr, BOOL bA, BOOL bB)
{
    // bB takes precedence, so bA counts only when bB is FALSE.
    if (bB)
        return ScaleHsv(clr, 0.77, 1.03);
    return bA ? ScaleHsv(clr, 0.2, 1.14) : ScaleHsv(clr, 0.34, 1.12);
}

COLORREF CQVTPVisualManager2007::AdjustColorLightness(COLORREF clr, BOOL bFlag)
{
    // TRUE picks the pale pair, 0.2 and 1.14, and FALSE the pair 0.77 and 1.03. A saturation of
    // 0.5 thus becomes 0.1 or 0.385. The pair 0.34 and 1.12 can't be reached from this overload.
    return bFlag ? AdjustColorLightness(clr, TRUE, FALSE) : AdjustColorLightness(clr, FALSE, TRUE);
}

COLORREF CQVTPVisualManager2007::MakeLightColor(COLORREF clr)
{
    // The result is darker and more saturated than clr: saturation 0.4 and value 0.9 become 0.752
    // and 0.504.
    return ScaleHsv(clr, 1.88, 0.56);
}

COLORREF CQVTPVisualManager2007::MakeMediumColor(COLORREF clr)
{
    // A milder step in the same direction as MakeLightColor: saturation 0.4 and value 0.9 become
    // 0.64 and 0.765.
    return ScaleHsv(clr, 1.6, 0.85);
}

// The answer is white for any colour passed in.
COLORREF CQVTPVisualManager2007::GetTextColorWhite(COLORREF /*clr*/)
{
    return RGB(255, 255, 255);
}

// ---- framed separator lines ------------------------------------------------------------------

void QVTPDrawFramedRect(CDC* pDC, const CRect& rect, CPen& pen1, CPen& pen2, BOOL bHorz)
{
    CPoint from1, to1, from2, to2;
    if (bHorz)
    {
        // The two lines lie side by side around the middle: a top of 10 and a bottom of 20 put
        // them at 14 and 15. In a rectangle only one pixel high the first line falls just above
        // it.
        const int y = rect.top + (rect.bottom - rect.top) / 2 - 1;
        from1 = CPoint(rect.left, y), to1 = CPoint(rect.right, y);
        from2 = CPoint(rect.left, y + 1), to2 = CPoint(rect.right, y + 1);
    }
    else
    {
        const int x = rect.left + (rect.right - rect.left) / 2 - 1;
        from1 = CPoint(x, rect.top), to1 = CPoint(x, rect.bottom);
        from2 = CPoint(x + 1, rect.top), to2 = CPoint(x + 1, rect.bottom);
    }
    // Plain GDI lines don't set the alpha that glass needs, so the draw manager writes the pixels
    // itself. Only the pens' colours are used on this path; their width and style are ignored.
    if (qvtpGlobalData.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        LOGPEN lp1 = {}, lp2 = {};
        pen1.GetLogPen(&lp1);
        pen2.GetLogPen(&lp2);
        dm.DrawLinePixels(from1.x, from1.y, to1.x, to1.y, lp1.lopnColor, 0);
        dm.DrawLinePixels(from2.x, from2.y, to2.x, to2.y, lp2.lopnColor, 0);
        return;
    }
    // The pens belong to the caller, so the old pen is selected back at the end; a pen still
    // selected into pDC could not be deleted properly. LineTo leaves out its end point, so the
    // lines stop just short of rect.right or rect.bottom.
    CPen* pOld = pDC->SelectObject(&pen1);
    pDC->MoveTo(from1);
    pDC->LineTo(to1);
    pDC->SelectObject(&pen2);
    pDC->MoveTo(from2);
    pDC->LineTo(to2);
    pDC->SelectObject(pOld);
}

void CQVTPVisualManager2007::DrawFramedRect(CDC* pDC, const CRect& rect, CPen& pen1, CPen& pen2, BOOL bHorz)
{
    QVTPDrawFramedRect(pDC, rect, pen1, pen2, bHorz);
}
