// The Office 2010 look: its style selection and reload. The documents are read by the Office
// 2007 loader; only the document's name, its version number and the starting style type differ.
#include "QVTPVisualManager2010.h"

#include "QVTPStyleReader.h"
#include "QVTPXmlThemeSupport.h"

// Chooses, loads and releases the resources of a look built on top of the Office 2007 one. The
// selected style lives in statics, so it can be set before a manager exists. Once one is running,
// SetStyle checks the resource, cleans up, stores the number and sets the module, and a changed
// module starts OnUpdateSystemColors, which loads the document. The Read and Create methods fill
// the renderers, strips and colours this class adds, and ReleaseStyleResources empties the
// pictures again before the base class empties its own.
IMPLEMENT_DYNCREATE(CQVTPVisualManager2010, CQVTPVisualManager2007)

int CQVTPVisualManager2010::s_nStyle2010 = 1;

namespace {

BOOL IsOffice2010Running(CQVTPVisualManager* pTheme)
{
    return pTheme != NULL && pTheme->IsKindOf(RUNTIME_CLASS(CQVTPVisualManager2010));
}

} // namespace

CQVTPVisualManager2010::CQVTPVisualManager2010()
    : ColorBackstageText((COLORREF)-1),
      ColorBackstageTextHighlighted((COLORREF)-1),
      ColorBackstageTextActive((COLORREF)-1),
      ColorBackstageTextDisabled((COLORREF)-1)
{
    // A collapsed panel's caption keeps its own colours in this look.
    RibbonCollapsedPanelText = FALSE;
}

CQVTPVisualManager2010::~CQVTPVisualManager2010()
{
    // Both style numbers outlive the object; the module and prefix are found again.
    const int nStyle2007 = CQVTPVisualManager2007::GetStyle();
    const int nStyle2010 = s_nStyle2010;
    CleanStyle();
    s_nStyle = nStyle2007;
    s_nStyle2010 = nStyle2010;
}

CString CQVTPVisualManager2010::GetStyleResourceName(int nStyle)
{
    // Style 0 gives "BLUE_IDX_QVT_OFFICE2010_STYLE". A number outside 0 to 2 gives the name
    // without a prefix.
    static LPCTSTR const kPrefixes[] = {_T("BLUE_"), _T("SILVER_"), _T("BLACK_")};
    CString strName = _T("IDX_QVT_OFFICE2010_STYLE");
    if (nStyle >= 0 && nStyle < (int)(sizeof(kPrefixes) / sizeof(kPrefixes[0])))
        strName = kPrefixes[nStyle] + strName;
    return strName;
}

BOOL CQVTPVisualManager2010::SetStyle(int nStyle, LPCTSTR /*lpszPath*/)
{
    // With another look running, the number is just remembered and TRUE is returned without
    // looking for the resource. A number without a document therefore does not show up at this
    // point.
    if (!IsOffice2010Running(CQVTPVisualManager::GetInstance()))
    {
        s_nStyle2010 = nStyle;
        return TRUE;
    }
    // Nothing is done when the style is already chosen and its module is still loaded, which saves
    // a full reload.
    if (nStyle == s_nStyle2010 && IsModule(s_hinstRes))
        return TRUE;
    HINSTANCE hinstRes = AfxGetResourceHandle();
    // The resource is looked for before anything is released, so a style that cannot be found
    // returns FALSE and leaves the present look untouched.
    if (::FindResource(hinstRes, GetStyleResourceName(nStyle), _T("STYLE_XML")) == NULL)
        return FALSE;
    // The order matters: CleanStyle sets the number back to 1, so the new one is stored after it,
    // and SetResourceHandle comes last because the reload it can start builds the document's name
    // from that number.
    CleanStyle();
    s_nStyle2010 = nStyle;
    SetResourceHandle(hinstRes);
    return TRUE;
}

void CQVTPVisualManager2010::SetResourceHandle(HINSTANCE hinstRes)
{
    // The module passed in belongs to the caller, so it is marked as not to be freed, even when
    // the handle is the one already set.
    s_bAutoFreeRes = FALSE;
    if (hinstRes == s_hinstRes)
        return;
    s_hinstRes = hinstRes;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::qvtpVisualManager;
    // The reload runs only for a running manager of this look. While a module is being chosen from
    // inside a reload it is skipped, so that the loading does not start a second time within
    // itself.
    if (IsOffice2010Running(pTheme) && !s_bChoosingForReload)
        pTheme->OnUpdateSystemColors();
}

void CQVTPVisualManager2010::CleanStyle()
{
    // Cleans the base look's state first and then puts this look's number back to the default.
    // Callers that want to keep the number have to save it beforehand.
    CQVTPVisualManager2007::CleanStyle();
    s_nStyle2010 = 1;
}

void CQVTPVisualManager2010::OnUpdateSystemColors()
{
    if (!BeginStyleReload())
        return;
    // The number is passed to SetStyle by value, so it survives the reset that CleanStyle makes of
    // the same static during the call.
    if (!IsModule(s_hinstRes))
        ChooseModuleForReload([] { SetStyle(s_nStyle2010); }); // loaded once, here
    if (LoadStyleDocument(GetStyleResourceName(s_nStyle2010), 30))
    {
        // The light bar brush follows the toolbar's gradient here, not the global bar colour.
        BrushBarLight.DeleteObject();
        BrushBarLight.CreateSolidBrush(ColorToolBarGradientLight);
    }
}

BOOL CQVTPVisualManager2010::ReadVersionSection(const CString& strSection)
{
    // Documents are checked against version 2010 here, so the shared loader can tell them from
    // those of the base look.
    return ReadVersionOf(strSection, 2010);
}

void CQVTPVisualManager2010::ReleaseStyleResources()
{
    // A renderer or strip added to this class has to be added to these lists as well, or its old
    // picture would stay after a style change.
    for (CQVTPControlRenderer* p : {&CtrlRibbonCategoryTabFrame, &CtrlRibbonPanelBack, &CtrlRibbonBtnGroupSeparator,
                                    &CtrlBackstagePanelBack, &CtrlBackstageBtnNormal, &CtrlBackstageBtnView,
                                    &CtrlBackstageBtnPush, &CtrlRibbonBtnMainColored,
                                    &CtrlBackstageBtnNormalColored, &CtrlBackstageBtnViewColored})
        p->CleanUp();
    for (CQVTPToolBarImages* p : {&ImagesRibbonBtnMinimize, &ImagesBackstageBtnViewIcon, &ImagesBackstageBtnListIcon,
                                  &ImagesBackstageSeparatorHorz, &ImagesBackstageSeparatorVert})
        p->ResetStrip();
    for (ContextSet2010& set : RibbonContextSet2010)
    {
        set.CtrlCategorySeparator.CleanUp();
        set.CtrlCategoryPanel.CleanUp();
        set.CtrlCategoryTabGlow.CleanUp();
        set.CacheCategoryPanel.Clear();
    }
    CacheRibbonPanelBack.Clear();
    // The backstage colours stay: every load's RIBBON section sets them again.
    CQVTPVisualManager2007::ReleaseStyleResources();
}

void CQVTPVisualManager2010::SetRibbonMainButtonMode(COLORREF clr)
{
    // The coloured pictures belong to the previous main button colour, so they are dropped
    // whenever the colour is set, even to the same value.
    CQVTPVisualManager2007::SetRibbonMainButtonMode(clr);
    CtrlRibbonBtnMainColored.CleanUp();
    CtrlBackstageBtnNormalColored.CleanUp();
    CtrlBackstageBtnViewColored.CleanUp();
}

// ---- RIBBON ----------------------------------------------------------------------------------

void CQVTPVisualManager2010::ReadRibbonCategoryTail(CQVTPStyleReader& tm)
{
    ReadRenderer(tm, _T("TAB_FRAME"), CtrlRibbonCategoryTabFrame, _T("RB_CAT_TAB_FRAME"));
}

void CQVTPVisualManager2010::ReadRibbonPanelBack(CQVTPStyleReader& tm)
{
    ReadRenderer(tm, _T("FULL"), CtrlRibbonPanelBack, _T("RB_PNL_BACK"));
}

void CQVTPVisualManager2010::ReadRibbonPanelButtonsTail(CQVTPStyleReader& tm)
{
    // The ribbon buttons' text keeps the toolbar colours in this look.
    ReadStrip(tm, _T("BUTTON_MINIMIZE_ICON"), ImagesRibbonBtnMinimize, _T("RB_BTN_MINIMIZE_ICON"));
    ReadRenderer(tm, _T("BUTTON_GROUP_SEPARATOR"), CtrlRibbonBtnGroupSeparator, _T("RB_BTN_GRP_SEPARATOR"));
}

void CQVTPVisualManager2010::CreateRibbonContextExtras(int i, const CString& strStem,
                                                       const CQVTPControlRendererParams& paramsGlow,
                                                       const CQVTPControlRendererParams& paramsSeparator,
                                                       const CQVTPControlRendererParams& paramsPanel)
{
    // The index comes from the caller's loop over its contexts; one that does not fit this class's
    // array is ignored.
    if (i < 0 || i >= (int)(sizeof(RibbonContextSet2010) / sizeof(RibbonContextSet2010[0])))
        return;
    ContextSet2010& set = RibbonContextSet2010[i];
    // The three parameter sets have the same type and arrive in the order glow, separator, panel,
    // while they are used here as separator, panel, glow. A mix-up would compile without a
    // warning.
    CreateContextRenderer(set.CtrlCategorySeparator, paramsSeparator, strStem + _T("CAT_SEPARATOR"));
    CreateContextRenderer(set.CtrlCategoryPanel, paramsPanel, strStem + _T("CAT_PANEL"));
    CreateContextRenderer(set.CtrlCategoryTabGlow, paramsGlow, strStem + _T("CAT_TAB_GLOW"));
}

void CQVTPVisualManager2010::ReadRibbonAfterMain(CQVTPStyleReader& tm)
{
    // Every load starts the backstage text from the toolbar's colours.
    ColorBackstageText = ColorToolBarText;
    ColorBackstageTextHighlighted = ColorBackstageTextActive = ColorToolBarTextHighlighted;
    ColorBackstageTextDisabled = ColorToolBarTextDisabled;

    CString str;
    if (!tm.TakeElement(_T("BACKSTAGE"), str))
        return;
    CQVTPStyleReader b(str);
    ReadRenderer(b, _T("PANEL_BACK"), CtrlBackstagePanelBack, _T("RB_BS_PNL_BACK"));
    ReadRenderer(b, _T("BUTTON_NORMAL"), CtrlBackstageBtnNormal, _T("RB_BS_BTN_NORMAL"));
    ReadRenderer(b, _T("BUTTON_VIEW"), CtrlBackstageBtnView, _T("RB_BS_BTN_VIEW"));
    ReadStrip(b, _T("BUTTON_VIEW_ICON"), ImagesBackstageBtnViewIcon, _T("RB_BS_BTN_VIEW_ICON"));
    ReadStrip(b, _T("BUTTON_LIST_ICON"), ImagesBackstageBtnListIcon, _T("RB_BS_BTN_LIST_ICON"));
    ReadStrip(b, _T("SEPARATOR_HORZ"), ImagesBackstageSeparatorHorz, _T("RB_BS_SEP_H"));
    ReadStrip(b, _T("SEPARATOR_VERT"), ImagesBackstageSeparatorVert, _T("RB_BS_SEP_V"));
    ReadRenderer(b, _T("BUTTON_PUSH"), CtrlBackstageBtnPush, _T("RB_BS_BTN_PUSH"));
    // A normal colour given in the document also becomes the highlighted one, until
    // TextHighlighted overrides it on the next line. TextActive does not follow: if just
    // TextNormal is given, the active text keeps the toolbar's highlighted colour.
    if (b.GetColorElement(_T("TextNormal"), ColorBackstageText))
        ColorBackstageTextHighlighted = ColorBackstageText;
    b.GetColorElement(_T("TextHighlighted"), ColorBackstageTextHighlighted);
    b.GetColorElement(_T("TextActive"), ColorBackstageTextActive);
    b.GetColorElement(_T("TextDisabled"), ColorBackstageTextDisabled);
}
