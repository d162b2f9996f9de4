// The Scenic look's object: its style mode and style module, the clean slate of its style
// resources, and the drawing operations it adds (framed lines, caption buttons and titles).
#include "QVTPVisualManagerScenic.h"

#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPVisualManager2007.h"
#include "QVTPXmlThemeSupport.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CQVTPVisualManagerScenic, CQVTPWinXPVisualManager)

int CQVTPVisualManagerScenic::StyleMode = 0;

namespace {

// The WINDOW class's caption-button parts and states.
enum
{
    WP_MINBUTTON = 15,
    WP_MDIMINBUTTON = 16,
    WP_MAXBUTTON = 17,
    WP_CLOSEBUTTON = 18,
    WP_SMALLCLOSEBUTTON = 19,
    WP_MDICLOSEBUTTON = 20,
    WP_RESTOREBUTTON = 21,
    WP_MDIRESTOREBUTTON = 22,
    WP_HELPBUTTON = 23,
    WP_MDIHELPBUTTON = 24
};
enum
{
    CBS_NORMAL = 1,
    CBS_HOT = 2,
    CBS_PUSHED = 3,
    CBS_DISABLED = 4,
    CBS_INACTIVE = 5
};

// The WINDOW part of a caption button: the MDI child's part before the small one; 0 when the
// button has no part in that kind of caption.
int CaptionButtonPart(UINT nButton, BOOL bSmall, BOOL bMDI)
{
    switch (nButton)
    {
    case SC_CLOSE:
        return bMDI ? WP_MDICLOSEBUTTON : bSmall ? WP_SMALLCLOSEBUTTON : WP_CLOSEBUTTON;
    case SC_MINIMIZE:
        return bMDI ? WP_MDIMINBUTTON : bSmall ? 0 : WP_MINBUTTON;
    case SC_MAXIMIZE:
        // Maximize has a part for the full-size frame caption alone; with bMDI or bSmall set the
        // result is 0 and DrawNcBtn draws nothing.
        return bMDI || bSmall ? 0 : WP_MAXBUTTON;
    case SC_RESTORE:
        return bMDI ? WP_MDIRESTOREBUTTON : WP_RESTOREBUTTON;
    case SC_CONTEXTHELP:
        return bMDI ? WP_MDIHELPBUTTON : bSmall ? 0 : WP_HELPBUTTON;
    }
    return 0;
}

} // namespace

// Starts with no style loaded. Colours that must read as not set are kNone rather than 0;
// ResetUndefaultedColors supplies four of them.
CQVTPVisualManagerScenic::CQVTPVisualManagerScenic()
    : StyleLoaded(FALSE), ColorMenuText(0), ColorMenuTextHighlighted(0), ColorMenuTextDisabled(0),
      ColorRibbonCategoryText(0), ColorRibbonCategoryTextHighlighted(0), ColorRibbonCategoryTextDisabled(0),
      ColorRibbonButtonText(0), ColorRibbonButtonTextHighlighted(0), ColorRibbonButtonTextDisabled(0),
      ColorRibbonEdit(0), ColorRibbonEditHighlighted(0), ColorRibbonEditDisabled(0), ColorRibbonEditPressed(0),
      ColorRibbonEditBorder(0), ColorRibbonEditBorderHighlighted(0), ColorRibbonEditBorderDisabled(0),
      ColorRibbonEditBorderPressed(0), ColorRibbonEditSelection(0), ColorRibbonPanelText(0),
      ColorRibbonPanelTextHighlighted(0), ColorRibbonKeyTipText(kNone), ColorRibbonKeyTipTextDisabled(kNone),
      StyleModule(NULL), HasTooltipSettings(FALSE), ColorPressedButtonBorder(0), ColorMenuShadow(0),
      ColorFrameDark(0), ColorBarBorder(0)
{
    for (XRibbonContextCategory& set : RibbonContextSet)
        set.ColorCaptionText = set.ColorTabText = set.ColorTabTextHighlighted = kNone;
    ResetUndefaultedColors();
    FlatRibbonTabs = TRUE; // square ribbon tabs
}

CQVTPVisualManagerScenic::~CQVTPVisualManagerScenic()
{
    // The loader may have recoloured the black menu glyphs; later themes get them plain.
    CQVTPMenuGlyphs::SetColor(CQVTPMenuGlyphs::ImageBlack, kNone);
}

// Shared by the constructor and ReleaseStyleResources, so that these colours of a discarded style
// cannot pass for ones given by the next.
void CQVTPVisualManagerScenic::ResetUndefaultedColors()
{
    ColorRibbonPanelCaptionText = ColorRibbonPanelCaptionTextHighlighted = kNone;
    ColorBarGradientLight = ColorBarGradientDark = kNone;
}

int CQVTPVisualManagerScenic::GetStyle()
{
    // A nonzero StyleMode wins over the system. With 0 the answer is 2 when IsWin8Plus is set and
    // 1 otherwise.
    if (StyleMode != 0)
        return StyleMode;
    return qvtpGlobalData.IsWin8Plus ? 2 : 1;
}

BOOL CQVTPVisualManagerScenic::SetStyleMode(int nMode, int nValue)
{
    // Stored before the GetStyle call, which reads it. For example, nMode 0 with IsWin8Plus set
    // gives 2, so the style is dropped and native colours are taken; with it clear the result is 1
    // and the style is loaded.
    StyleMode = nMode;
    if (GetStyle() == 1)
        return LoadStyleLibrary(nValue);
    // The native colours are taken last, after the release has reset the style's own.
    FreeStyleLibrary();
    ReleaseStyleResources();
    UpdateNativeColors();
    return TRUE;
}

BOOL CQVTPVisualManagerScenic::LoadStyleLibrary(int /*nUnused*/)
{
    // Values up to 32 count as no module, after the old convention in which so small an instance
    // handle was an error code. A module already set is kept.
    if ((ULONG_PTR)StyleModule > 32)
        return TRUE;
    // The style is looked up in the current resource module before anything changes, so a failed
    // lookup leaves StyleModule and IdPrefix as they were.
    HINSTANCE hinstRes = AfxGetResourceHandle();
    if (hinstRes == NULL || ::FindResource(hinstRes, GetStyleResourceName(), _T("STYLE_XML")) == NULL)
        return FALSE;
    FreeStyleLibrary();
    SetResourceHandle(hinstRes);
    return TRUE;
}

void CQVTPVisualManagerScenic::SetResourceHandle(HINSTANCE hinstRes)
{
    if (hinstRes == StyleModule)
        return;
    StyleModule = hinstRes;
    // The installed theme as it stands: asking for it would create one.
    CQVTPVisualManager* pCurrent = CQVTPVisualManager::qvtpVisualManager;
    // The installed manager may be absent, of another look or a different object from this one.
    // StyleModule is set first, so that when it is this object its colour update runs with the new
    // module in place.
    if (pCurrent != NULL && pCurrent->IsKindOf(RUNTIME_CLASS(CQVTPVisualManagerScenic)))
        pCurrent->OnUpdateSystemColors();
}

void CQVTPVisualManagerScenic::FreeStyleLibrary()
{
    // Forgets the handle without unloading it: LoadStyleLibrary takes it from AfxGetResourceHandle
    // and does not load a module of its own.
    StyleModule = NULL;
    IdPrefix.Empty();
}

CString CQVTPVisualManagerScenic::MakeResourceID(LPCTSTR lpszName)
{
    // With the prefix "A_" the name "MENU" becomes "A_MENU"; with an empty prefix it is returned
    // unchanged.
    return IdPrefix.IsEmpty() ? CString(lpszName) : IdPrefix + lpszName;
}

CString CQVTPVisualManagerScenic::GetStyleDllName()
{
    CString strVersion;
    // The two numbers are joined without a separator: 22 and 10 give "2210", so the name is
    // QVTPStyleScenic2210.dll.
    strVersion.Format(_T("%d%d"), 22, 10);
    return _T("QVTPStyleScenic") + strVersion + _T(".dll");
}

CString CQVTPVisualManagerScenic::GetStyleResourceName()
{
    return CString(_T("SCENIC_")) + _T("IDX_QVT_STYLE");
}

void CQVTPVisualManagerScenic::ReleaseStyleResources()
{
    FontCaption.DeleteObject();
    PenMenuSeparator1.DeleteObject();
    PenMenuSeparator2.DeleteObject();

    // The list is kept by hand: a style renderer added to the class must be added here too, or its
    // image would outlast the style it came from.
    CQVTPControlRenderer* renderers[] = {
        &CtrlMenuItemBack, &CtrlMenuHighlighted[0], &CtrlMenuHighlighted[1], &CtrlPopupBorder, &CtrlPopupResizeBar,
        &CtrlRibbonCategoryBack, &CtrlRibbonCategoryTab, &CtrlRibbonCategoryTabSep, &CtrlRibbonCategoryTabFrame,
        &CtrlRibbonBtnPage[0], &CtrlRibbonBtnPage[1], &CtrlRibbonPanelBack, &CtrlRibbonPanelBackSep,
        &CtrlRibbonBtnLaunch, &CtrlRibbonPanelQAT, &CtrlRibbonBtnGroupF, &CtrlRibbonBtnGroupM, &CtrlRibbonBtnGroupL,
        &CtrlRibbonBtnGroupS, &CtrlRibbonBtnGroupMenuF[0], &CtrlRibbonBtnGroupMenuF[1], &CtrlRibbonBtnGroupMenuM[0],
        &CtrlRibbonBtnGroupMenuM[1], &CtrlRibbonBtnGroupMenuL[0], &CtrlRibbonBtnGroupMenuL[1],
        &CtrlRibbonBtnNormal[0], &CtrlRibbonBtnNormal[1], &CtrlRibbonBtnDefault, &CtrlRibbonBtnDefaultIcon,
        &CtrlRibbonBtnDefaultQAT, &CtrlRibbonBtnMenuH[0], &CtrlRibbonBtnMenuH[1], &CtrlRibbonBtnMenuV[0],
        &CtrlRibbonBtnMenuV[1], &CtrlRibbonBtnCheck, &CtrlRibbonBtnRadio, &CtrlRibbonBtnPalette[0],
        &CtrlRibbonBtnPalette[1], &CtrlRibbonBtnPalette[2], &CtrlRibbonComboBoxBtn, &CtrlRibbonContextSeparator,
        &CtrlRibbonBtnMain, &CtrlRibbonMainPanel, &CtrlRibbonBtnMainPanel, &CtrlRibbonCaptionQA,
        &CtrlRibbonBtnStatusPane, &CtrlRibbonSliderBtnPlus, &CtrlRibbonSliderBtnMinus, &CtrlRibbonBorderQAT,
        &CtrlRibbonBorderFloaty, &CtrlRibbonBorderPanel, &CtrlRibbonKeyTip};
    for (CQVTPControlRenderer* p : renderers)
        p->CleanUp();
    CQVTPToolBarImages* strips[] = {&ImagesMenuItemMarker[0],     &ImagesMenuItemMarker[1],
                                    &ImagesPopupResizeBarIcon[0], &ImagesPopupResizeBarIcon[1],
                                    &ImagesPopupResizeBarIcon[2], &ImagesRibbonBtnLaunch,
                                    &ImagesRibbonPanelSeparator,  &ImagesRibbonBtnDefaultImage};
    for (CQVTPToolBarImages* p : strips)
        p->ResetStrip();

    ColorRibbonKeyTipText = ColorRibbonKeyTipTextDisabled = kNone;
    CtrlRibbonBtnMainColored.CleanUp();
    for (XRibbonContextCategory& set : RibbonContextSet)
    {
        for (CQVTPControlRenderer* p :
             {&set.CtrlBtnDefault, &set.CtrlCaption, &set.CtrlBack, &set.CtrlTab, &set.CtrlSeparator, &set.CtrlPanel})
            p->CleanUp();
        set.CacheBack.Clear();
        set.CacheBtnDefault.Clear();
        set.CachePanel.Clear();
    }
    CacheRibbonCategoryBack.Clear();
    CacheRibbonPanelBack.Clear();
    for (CQVTPBitmapCache& cache : CacheRibbonBtnGroup)
        cache.Clear();
    for (CQVTPBitmapCache& cache : CacheRibbonBtnGroupMenu)
        cache.Clear();
    CacheRibbonBtnDefault.Clear();

    // HasTooltipSettings is cleared along with the settings it guards in GetToolTipInfo. Emptying
    // ActiveStates drops the activation remembered for each frame until StoreFrameState records it
    // again.
    ResetUndefaultedColors();
    HasTooltipSettings = FALSE;
    TooltipSettings = CQVTPTooltipSettings();
    ActiveStates.RemoveAll();
    StyleLoaded = FALSE;
}

void CQVTPVisualManagerScenic::DrawFramedRect(CDC* pDC, const CRect& rect, CPen& pen1, CPen& pen2, BOOL bHorz)
{
    QVTPDrawFramedRect(pDC, rect, pen1, pen2, bHorz);
}

void CQVTPVisualManagerScenic::DrawFramedRectDefault(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    DrawFramedRect(pDC, rect, PenSeparator, PenMenuSeparator2, bHorz);
}

void CQVTPVisualManagerScenic::DrawNcBtn(CDC* pDC, const CRect& rect, UINT nButton, int nState, BOOL bSmall,
                                         BOOL bActive, BOOL bMDI, BOOL bEnabled)
{
    // nState is 1 for pushed and 2 for hot. The switch turns away unknown button codes before
    // either drawing path runs; the flags it sets serve the DrawFrameControl path alone.
    UINT uiFlags = 0;
    switch (nButton)
    {
    case SC_CLOSE:
        uiFlags = DFCS_CAPTIONCLOSE;
        break;
    case SC_MINIMIZE:
        uiFlags = DFCS_CAPTIONMIN;
        break;
    case SC_MAXIMIZE:
        uiFlags = DFCS_CAPTIONMAX;
        break;
    case SC_RESTORE:
        uiFlags = DFCS_CAPTIONRESTORE;
        break;
    case SC_CONTEXTHELP:
        uiFlags = DFCS_CAPTIONHELP;
        break;
    default:
        return;
    }

    if (m_hThemeWindow != NULL)
    {
        const int nPart = CaptionButtonPart(nButton, bSmall, bMDI);
        if (nPart == 0)
            return;
        int nThemeState = CBS_NORMAL;
        // Pushed and hot are tested first and so win over bEnabled and bActive: nState 2 with
        // bEnabled FALSE still draws hot. After them, an inactive caption gives 4 for help but 5
        // for the other buttons, which get 4 when disabled.
        if (nState == 1)
            nThemeState = CBS_PUSHED;
        else if (nState == 2)
            nThemeState = CBS_HOT;
        else if (nButton == SC_CONTEXTHELP)
            nThemeState = bActive ? CBS_NORMAL : CBS_DISABLED;
        else if (!bEnabled)
            nThemeState = CBS_DISABLED;
        else
            nThemeState = bActive ? CBS_NORMAL : CBS_INACTIVE;
        DrawBackground(m_hThemeWindow, pDC, nPart, nThemeState, rect);
        return;
    }

    // Without a theme, inactive and disabled share one flag: either condition sets DFCS_INACTIVE,
    // and hot or pushed may be added to it.
    if (!(bActive && bEnabled))
        uiFlags |= DFCS_INACTIVE;
    if (nState == 2)
        uiFlags |= DFCS_HOT;
    else if (nState == 1)
        uiFlags |= DFCS_PUSHED;
    CRect rectButton = rect;
    pDC->DrawFrameControl(rectButton, DFC_CAPTION, uiFlags);
}

// Measures and draws with the font already selected in pDC. The caller's rect is narrowed to the
// space the text takes; an empty title or a rect without width leaves it untouched.
void CQVTPVisualManagerScenic::DrawNcText(CDC* pDC, CRect& rect, const CString& strTitle, BOOL bActive,
                                          BOOL bIsRTL, BOOL bTextCenter, BOOL bGlass, int nGlowSize,
                                          COLORREF clrGlow)
{
    if (strTitle.IsEmpty() || rect.Width() <= 0)
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->GetTextColor();

    // DT_NOPREFIX keeps an ampersand in a title visible, and DT_END_ELLIPSIS shortens a title that
    // does not fit.
    DWORD dwFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    if (bIsRTL)
        dwFlags |= DT_RTLREADING;
    const COLORREF clrText = GetNcCaptionTextColor(bActive);

    SIZE sizeText = {0, 0};
    ::GetTextExtentPoint32(pDC->GetSafeHdc(), strTitle, strTitle.GetLength(), &sizeText);
    // Centring moves the left edge instead of using DT_CENTER. With rect from 0 to 200 and text 80
    // wide, left becomes 60 and right 140. Text 250 wide is not centred: the edges stay at 0 and
    // 200.
    if (bTextCenter && sizeText.cx < rect.Width())
        rect.left += (rect.Width() - sizeText.cx) / 2;
    rect.right = std::min(rect.left + (int)sizeText.cx, rect.right);

    // The width can be 0 even for a title with text, if measuring fails and sizeText keeps its
    // zeros.
    if (rect.Width() > 0)
    {
        if (bGlass)
            DrawTextOnGlass(pDC, strTitle, rect, dwFlags, nGlowSize, clrGlow);
        else
        {
            pDC->SetTextColor(clrText);
            CRect rectText = rect;
            pDC->DrawText(strTitle, rectText, dwFlags);
        }
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOldText);
}
