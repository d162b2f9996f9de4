// The Carbon look's reload: the Office 2007 Black style first, then the Carbon document over
// it (mostly into the style copies), then the colour links. The Office 2007 family's style
// selection is put back as it was, however the load ends.
#include "QVTPVisualManagerCarbon.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPStyleReader.h"
#include "QVTPXmlThemeSupport.h"

namespace {

// A renderer read into its style copy, then copied into its live counterpart.
void ReadLinkedRenderer(CQVTPTagManager& tm, LPCTSTR lpszTag, CQVTPControlRenderer& style,
                        CQVTPControlRenderer& live, LPCTSTR lpszImage)
{
    // The copy runs whether or not the document has the element, so the live renderer ends up
    // equal to its style copy after each call, even when the style copy still holds what the Black
    // style put there.
    tm.GetControlRendererElement(lpszTag, style, CQVTPVisualManager2007::MakeResourceID(lpszImage));
    style.CopyTo(live);
}

// The same pairing for image strips: the style copy is filled first and then cloned into the live
// strip, so callers must pass the two in that order.
void ReadLinkedStrip(CQVTPTagManager& tm, LPCTSTR lpszTag, CQVTPToolBarImages& style, CQVTPToolBarImages& live,
                     LPCTSTR lpszImage)
{
    tm.GetToolBarImagesElement(lpszTag, style, CQVTPVisualManager2007::MakeResourceID(lpszImage));
    style.CloneInto(live);
}

// The Office 2007 family's style selection, saved at the start of a load and put back at its
// end: the Carbon load borrows the Black style and must leave the selection as it found it.
class CSavedStyleSelection
{
public:
    // Holds plain values only. There is no destructor that restores anything, so each way out of a
    // load has to call restoreSelection itself.
    CSavedStyleSelection(int nStyle, HINSTANCE hinstRes, const CString& strPrefix, BOOL bAutoFree)
        : m_nStyle(nStyle), m_hinstRes(hinstRes), m_strPrefix(strPrefix), m_bAutoFree(bAutoFree)
    {
    }
    int m_nStyle;
    HINSTANCE m_hinstRes;
    // A copy of the text, not a reference, so the prefix that ReadCarbonDocument writes into the
    // static cannot change the saved one.
    CString m_strPrefix;
    BOOL m_bAutoFree;
};

// The recolour pair is static in CQVTPTagManager, so a pair left by one read would still be there
// for the next. The Carbon load therefore clears it before reading its document, and again on
// success or on a rejected document.
void SetNoRecolor()
{
    CQVTPTagManager::s_clrRecolorBase = kNone;
    CQVTPTagManager::s_clrRecolorTarget = kNone;
}

} // namespace

// Loads both documents in turn. The Black style fills the members first, so whatever the Carbon
// document leaves out keeps Black's value unless a default below replaces it. The order matters:
// Black, Carbon, selection restored, live brushes, colour links.
void CQVTPVisualManagerCarbon::OnUpdateSystemColors()
{
    // A nested call made while a load is running returns here, and so does a call on a manager
    // that is not the current one.
    if (IsLoadingStyle || CQVTPVisualManager::GetInstance() != this)
        return;
    const CQVTPGlobalData& G = qvtpGlobalData;
    // Old systems, high contrast and palette displays get the base class's handling alone: 8 bits
    // per pixel stops here, 16 goes on to the Carbon load. The loading flag is not raised yet, so
    // there is nothing to undo on this path.
    if (G.IsWin9x || G.IsNT4 || G.InHighContrast() || G.BitsPerPixel <= 8)
    {
        // The class name in the call is needed: an unqualified call would be virtual and come
        // straight back to this method without end.
        CQVTPVisualManager2007::OnUpdateSystemColors();
        return;
    }

    IsLoadingStyle = true;
    // Taken before the next line clears s_bAutoFreeRes. Saved any later, the copy would hold FALSE
    // and the original setting would be lost on restore.
    const CSavedStyleSelection saved(s_nStyle, s_hinstRes, s_strIdPrefix, s_bAutoFreeRes);
    s_bAutoFreeRes = FALSE;
    auto restoreSelection = [&saved]() {
        // Cleaning comes first and the statics are written afterwards, so nothing it resets can
        // undo the restored values.
        CQVTPVisualManager2007::CleanStyle();
        // The number too: selecting it again finds nothing when the current resource module
        // lacks that style's document, and the selection must not fall back to blue then.
        s_nStyle = saved.m_nStyle;
        s_hinstRes = saved.m_hinstRes;
        s_strIdPrefix = saved.m_strPrefix;
        s_bAutoFreeRes = saved.m_bAutoFree;
        // The result is ignored on purpose, because s_nStyle already holds the saved number
        // whether or not the style is found.
        CQVTPVisualManager2007::SetStyle(saved.m_nStyle, NULL);
    };
    // A load that ends with no style in force says so and keeps nothing of an earlier one.
    auto fail = [this, &restoreSelection]() {
        // The selection goes back before the loading flag drops, so calls that arrive during the
        // restore are still turned away. Resources are released only when StyleLoaded is FALSE; if
        // the Black document loaded and a later Carbon step failed with the flag still set, they
        // stay.
        restoreSelection();
        IsLoadingStyle = false;
        if (!StyleLoaded)
            ReleaseStyleResources();
    };

    {
        // Both documents come from the style module handed over (SetResourceHandle), or from
        // the current resource module when none was.
        CResourceModuleScope module(saved.m_hinstRes);
        // Selects the Black style for the base class to load. The scope above makes the lookup run
        // against the saved module, not against whatever module happened to be current.
        if (!CQVTPVisualManager2007::SetStyle(1, NULL))
        {
            StyleLoaded = FALSE; // the module holds no Black style: what was loaded before is not its
            return fail();
        }
        // The loaded flag tells of this module's Black document alone (the release that would
        // clear it waits while Carbon loads).
        StyleLoaded = FALSE;
        // Reads the Black document through the base class. An unqualified call would reach this
        // override again and return at once, because IsLoadingStyle is set, and nothing would be
        // loaded.
        CQVTPVisualManager2007::OnUpdateSystemColors();
        // The overload without arguments switches the selection from Black to Carbon's own. It
        // must follow the Black load, which depends on the style chosen above.
        if (!SetStyle())
            return fail();
    }

    {
        // Uses s_hinstRes as it stands after SetStyle(), not the saved handle, which is why the
        // first scope is closed and a second one opened.
        CResourceModuleScope module(s_hinstRes);
        SetNoRecolor();
        CQVTPStyleReader tm;
        if (!tm.LoadFromResource(GetStyleResourceName(), _T("STYLE_XML")))
            return fail();
        if (!ReadCarbonDocument(tm))
        {
            // Sections may have been partly set up by the time the document is turned down, so the
            // recolour pair is cleared here as well as on the success path.
            SetNoRecolor();
            return fail();
        }
    }

    // The style colours the document has just filled are the source here, so this cannot move
    // above ReadCarbonDocument.
    QVTPRebuildBrush(BrushBarLight, StyleColorToolBarGradientLight);
    restoreSelection();
    QVTPRebuildBrush(BrushTabBackground, qvtpGlobalData.ColorBarFace);
    // Takes the inactive 3D tab text colour, which ReadCarbonTabs may have just changed, so it has
    // to come after the document is read.
    ColorInactiveTabText = ColorTab3DTextInactive;
    SetNoRecolor();
    // The ribbon's main background follows the client area colour from the MAINWND section. The
    // colour is set first because the brush below is built from it.
    ColorRibbonMainBkgnd = ColorMainClientArea;
    QVTPRebuildBrush(BrushRibbonMainBkgnd, ColorRibbonMainBkgnd);
    // Runs last, once the style copies have their final values; links applied earlier would work
    // from Black's colours or from half-read ones. The loading flag drops only after it.
    ApplyColorLinks();
    IsLoadingStyle = false;
}

// Reads the document in dependency order: version and prefix first, then the sections, then the
// Outlook, popup and gutter defaults that are built from section results. Returning FALSE makes
// the caller put the selection back and end the load.
BOOL CQVTPVisualManagerCarbon::ReadCarbonDocument(CQVTPTagManager& tm)
{
    CString strStyle;
    tm.TakeElement(_T("STYLE"), strStyle);
    // Narrows the reader to the content of STYLE, so the lookups below work on its children. With
    // no STYLE element the text is empty and the version block is skipped.
    tm.SetText(strStyle);
    // The default for a document that gives no TYPE.
    StyleType = 20;

    CString strVersion;
    if (!strStyle.IsEmpty() && tm.TakeElement(_T("VERSION"), strVersion))
    {
        CQVTPStyleReader tmVersion(strVersion);
        int nVersion = 0;
        if (tmVersion.GetIntElement(_T("NUMBER"), nVersion) && nVersion == 2007)
        {
            // One-digit types are scaled to tens: a TYPE of 2 becomes 20, while 20 is kept as it
            // is. When TYPE is absent the && stops before the test, so the default of 20 is not
            // touched.
            if (tmVersion.GetIntElement(_T("TYPE"), StyleType) && StyleType < 10)
                StyleType *= 10;
            StyleLoaded = TRUE;
        }
        CString strPrefix;
        if (StyleLoaded)
        {
            // A damaged prefix turns the whole document down, a readable one replaces the family's
            // shared static until restoreSelection puts the old one back, and an absent one leaves
            // the current prefix in force.
            switch (tmVersion.GetIdPrefixElement(strPrefix))
            {
            case CQVTPStyleReader::IdPrefixDamaged:
                StyleLoaded = FALSE;
                break;
            case CQVTPStyleReader::IdPrefixRead:
                s_strIdPrefix = strPrefix;
                break;
            case CQVTPStyleReader::IdPrefixAbsent:
                break;
            }
        }
    }
    if (!StyleLoaded)
        return FALSE;

    // Index 0 is the normal caption and index 1 the small one, the same order the button arrays
    // use in ReadCarbonMainWnd. The sizes come from the system, not the document, so they are read
    // afresh on each load.
    CaptionButtonSize[0] = CSize(::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE));
    CaptionButtonSize[1] = CSize(::GetSystemMetrics(SM_CXSMSIZE), ::GetSystemMetrics(SM_CYSMSIZE));

    // The order of the rows matters. ReadCarbonBars takes its default toolbar text from the
    // BarText colour that ReadCarbonGlobals reads, so GLOBALS has to stay ahead of BARS.
    const struct
    {
        LPCTSTR lpszTag;
        void (CQVTPVisualManagerCarbon::*pfnRead)(const CString&);
    } sections[] = {{_T("GLOBALS"), &CQVTPVisualManagerCarbon::ReadCarbonGlobals},
                    {_T("MAINWND"), &CQVTPVisualManagerCarbon::ReadCarbonMainWnd},
                    {_T("MINIWND"), &CQVTPVisualManagerCarbon::ReadCarbonMiniWnd},
                    {_T("MENU"), &CQVTPVisualManagerCarbon::ReadCarbonMenu},
                    {_T("BARS"), &CQVTPVisualManagerCarbon::ReadCarbonBars},
                    {_T("TABS"), &CQVTPVisualManagerCarbon::ReadCarbonTabs},
                    {_T("RIBBON"), &CQVTPVisualManagerCarbon::ReadCarbonRibbon}};
    for (const auto& s : sections)
    {
        CString str;
        // A section the document lacks is skipped, and the members it would have set keep their
        // current values.
        if (tm.TakeElement(s.lpszTag, str))
            (this->*s.pfnRead)(str);
    }

    // These defaults come from the caption bar text that ReadCarbonBars may have set, so they
    // belong after the loop and before OUTLOOK, whose own colours replace them one by one.
    ColorOutlookCaptionText = ColorOutlookPageText = ColorOutlookPageTextHighlighted = ColorOutlookPageTextPressed =
        ColorCaptionBarText;
    // Cleared even when there is no OUTLOOK element. ReadCarbonOutlook reads text colours only, so
    // without this Black's Outlook renderers would stay behind Carbon's text.
    CtrlOutlookBarBack.CleanUp();
    CtrlOutlookPageButton.CleanUp();
    CString str;
    if (tm.TakeElement(_T("OUTLOOK"), str))
        ReadCarbonOutlook(str);

    // Popups start with the general bar gradient, which is final only after BARS. ReadCarbonPopup
    // then replaces either end that the document names.
    StyleColorPopupGradientLight = StyleColorBarGradientLight;
    StyleColorPopupGradientDark = StyleColorBarGradientDark;
    str.Empty();
    if (tm.TakeElement(_T("POPUP"), str))
        ReadCarbonPopup(str);

    // This fallback cannot sit in ReadCarbonMenu, because MENU is read before BARS and the toolbar
    // gradient would not yet be Carbon's. A gutter colour that is already set is left alone.
    if (StyleColorMenuGutterLight == kNoColor)
        StyleColorMenuGutterLight = StyleColorToolBarGradientLight;
    if (StyleColorMenuGutterDark == kNoColor)
        StyleColorMenuGutterDark = StyleColorToolBarGradientLight;
    return TRUE;
}

// ---- sections --------------------------------------------------------------------------------

void CQVTPVisualManagerCarbon::ReadCarbonGlobals(const CString& strSection)
{
    CQVTPStyleReader tm(strSection);
    CQVTPGlobalData& G = qvtpGlobalData;

    tm.GetColorElement(_T("BarText"), G.ColorBarText);
    tm.GetColorElement(_T("BarFace"), StyleColorBarFace);
    tm.GetColorElement(_T("ActiveCaption"), StyleColorActiveCaption);
    // The inactive caption follows the active one unless the document names it further down. This
    // also replaces the inactive colour that Black left.
    StyleColorInactiveCaption = StyleColorActiveCaption;
    // The text pair behaves differently from the caption colours: the inactive text follows only
    // when CaptionText was really found, otherwise both keep their earlier values.
    if (tm.GetColorElement(_T("CaptionText"), G.ColorCaptionText))
        G.ColorInactiveCaptionText = G.ColorCaptionText;
    tm.GetColorElement(_T("InactiveCaption"), StyleColorInactiveCaption);
    tm.GetColorElement(_T("InactiveCaptionText"), G.ColorInactiveCaptionText);
    tm.GetColorElement(_T("BarShadow"), StyleColorBarShadow);
    tm.GetColorElement(_T("BarDkShadow"), StyleColorBarDkShadow);
    tm.GetColorElement(_T("BarLight"), StyleColorBarLight);
    tm.GetColorElement(_T("FloatToolBarBorder"), StyleColorFloatToolBarBorder);
    tm.GetColorElement(_T("HighlightGradientDark"), StyleColorHighlightGradientDark);
    tm.GetColorElement(_T("HighlightGradientLight"), StyleColorHighlightGradientLight);
    // The pressed gradient defaults to the highlight one turned upside down. With only a highlight
    // dark D and light L given, pressed dark is L and pressed light is D.
    StyleColorHighlightDnGradientDark = StyleColorHighlightGradientLight;
    StyleColorHighlightDnGradientLight = StyleColorHighlightGradientDark;
    tm.GetColorElement(_T("HighlightDnGradientDark"), StyleColorHighlightDnGradientDark);
    tm.GetColorElement(_T("HighlightDnGradientLight"), StyleColorHighlightDnGradientLight);
    // Turned over once more, and taken after the pressed colours were read. In the same example
    // checked dark is D and checked light is L, as in the highlight; a pressed colour named by the
    // document carries over to the opposite end here.
    StyleColorHighlightCheckedGradientDark = StyleColorHighlightDnGradientLight;
    StyleColorHighlightCheckedGradientLight = StyleColorHighlightDnGradientDark;
    tm.GetColorElement(_T("HighlightCheckedGradientDark"), StyleColorHighlightCheckedGradientDark);
    tm.GetColorElement(_T("HighlightCheckedGradientLight"), StyleColorHighlightCheckedGradientLight);
    tm.GetColorElement(_T("PressedButtonBorder"), StyleColorPressedButtonBorder);

    COLORREF clrHilite = 0, clrTextHilite = 0;
    const BOOL bHilite = tm.GetColorElement(_T("Highlight"), clrHilite);
    const BOOL bTextHilite = tm.GetColorElement(_T("HighlightText"), clrTextHilite);
    // The selection background and its text are taken as a pair or not at all, since one new
    // colour against one old one could leave selected text unreadable.
    if (bHilite && bTextHilite)
    {
        G.ColorHilite = clrHilite;
        G.ColorTextHilite = clrTextHilite;
        QVTPRebuildBrush(G.BrushHilite, G.ColorHilite);
    }
    tm.GetColorElement(_T("LinkText"), ColorLinkText);
    tm.GetColorElement(_T("LinkHotText"), ColorLinkHotText);
    tm.GetColorElement(_T("ActionText"), ColorActionText);
    tm.GetColorElement(_T("MenuShadowColor"), ColorMenuShadow);
    // Dialog colours fall back to bar colours read above, so these two defaults must stay below
    // the BarLight and BarShadow reads.
    StyleColorDlgBack = StyleColorBarLight;
    tm.GetColorElement(_T("DlgBackColor"), StyleColorDlgBack);
    StyleColorDlgButtonsArea = StyleColorBarShadow;
    tm.GetColorElement(_T("DlgButtonsAreaColor"), StyleColorDlgButtonsArea);
    // The flag takes the result of this read even when the element is missing, so it tells of the
    // Carbon document and not of Black's.
    HasToolTipSettings = tm.GetTooltipSettingsElement(_T("TOOLTIP"), StyleToolTipSettings);
    ToolTipSettings = StyleToolTipSettings;
}

void CQVTPVisualManagerCarbon::ReadCarbonMainWnd(const CString& strSection)
{
    CQVTPStyleReader tm(strSection);
    CString strCaption;
    if (tm.TakeElement(_T("CAPTION"), strCaption))
    {
        CQVTPStyleReader tmCaption(strCaption);
        NONCLIENTMETRICS ncm = {};
        // The old font is deleted only once the metrics are in hand, so a failed query leaves the
        // present caption font usable.
        if (qvtpGlobalData.ReadNonClientMetrics(ncm))
        {
            FontCaption.DeleteObject();
            FontCaption.CreateFontIndirect(&ncm.lfCaptionFont);
        }
        tmCaption.GetColorElement(_T("ActiveText"), ColorCaptionActiveText);
        tmCaption.GetColorElement(_T("InactiveText"), ColorCaptionInactiveText);
        tmCaption.GetColorElement(_T("ActiveTitleText"), ColorCaptionActiveTitleText);
        tmCaption.GetColorElement(_T("InactiveTitleText"), ColorCaptionInactiveTitleText);
        tmCaption.GetBoolElement(_T("TextCenter"), CaptionTextCenter);
        ReadLinkedRenderer(tmCaption, _T("BORDER"), StyleCtrlMainBorderCaption, CtrlMainBorderCaption,
                           _T("MAINBRD_CAPTION"));

        CString strButtons;
        if (tmCaption.TakeElement(_T("BUTTONS"), strButtons))
        {
            CQVTPStyleReader tmButtons(strButtons);
            static LPCTSTR const kNormal[2] = {_T("NORMAL"), _T("NORMAL_SMALL")};
            static LPCTSTR const kClose[2] = {_T("CLOSE"), _T("CLOSE_SMALL")};
            static LPCTSTR const kSuffixes[2] = {_T(""), _T("_S")};
            // The reset comes first so that the size and the premultiply check set after it are in
            // place when the image is loaded.
            auto loadGlyphs = [](CQVTPToolBarImages& images, CSize sizeIcon, const CString& strImage) {
                images.ResetStrip();
                images.SetImageSize(sizeIcon);
                images.SetPremultiplyCheck(TRUE);
                images.Load(MakeResourceID(strImage));
            };
            // Pass 0 reads the normal buttons and pass 1 the small ones. The suffix picks the
            // matching images: on pass 1 the restore glyphs come from SYS_BTN_RESTORE_S.
            for (int i = 0; i < 2; i++)
            {
                CString strButton;
                if (tmButtons.TakeElement(kNormal[i], strButton))
                {
                    CQVTPStyleReader t(strButton);
                    CSize sizeIcon;
                    // Without an IconSize the glyphs loaded earlier are kept, yet the backgrounds
                    // below are still read.
                    if (t.GetSizeElement(_T("IconSize"), sizeIcon))
                    {
                        loadGlyphs(ImagesSysBtnRestore[i], sizeIcon, CString(_T("SYS_BTN_RESTORE")) + kSuffixes[i]);
                        loadGlyphs(ImagesSysBtnMaximize[i], sizeIcon, CString(_T("SYS_BTN_MAXIMIZE")) + kSuffixes[i]);
                        loadGlyphs(ImagesSysBtnMinimize[i], sizeIcon, CString(_T("SYS_BTN_MINIMIZE")) + kSuffixes[i]);
                        loadGlyphs(ImagesSysBtnHelp[i], sizeIcon, CString(_T("SYS_BTN_HELP")) + kSuffixes[i]);
                    }
                    // What is left of the element is the buttons' background renderer.
                    const CString strRest = t.GetBuffer();
                    CQVTPTagManager::ControlRendererFromText(strRest, StyleCtrlSysBtnBack[i],
                                                             MakeResourceID(_T("SYS_BTN_BACK")));
                    StyleCtrlSysBtnBack[i].CopyTo(CtrlSysBtnBack[i]);
                    // The same text is parsed a second time with another image, so the hot
                    // background shares the normal one's layout. It has no style copy and is read
                    // straight into the live renderer.
                    CQVTPTagManager::ControlRendererFromText(strRest, CtrlSysBtnBackHot[i],
                                                             MakeResourceID(_T("SYS_BTN_BACK_H")));
                }
                strButton.Empty();
                if (tmButtons.TakeElement(kClose[i], strButton))
                {
                    CQVTPStyleReader t(strButton);
                    CSize sizeIcon;
                    if (t.GetSizeElement(_T("IconSize"), sizeIcon))
                        loadGlyphs(ImagesSysBtnClose[i], sizeIcon, CString(_T("SYS_BTN_CLOSE")) + kSuffixes[i]);
                    const CString strRest = t.GetBuffer();
                    // The close button's background images do carry the size suffix. On pass 1 the
                    // names are SYS_BTN_BACK_C_S and, for the hot state, SYS_BTN_BACK_C_H_S.
                    CQVTPTagManager::ControlRendererFromText(
                        strRest, StyleCtrlSysBtnBackClose[i], MakeResourceID(CString(_T("SYS_BTN_BACK_C")) + kSuffixes[i]));
                    StyleCtrlSysBtnBackClose[i].CopyTo(CtrlSysBtnBackCloseLive[i]);
                    CQVTPTagManager::ControlRendererFromText(
                        strRest, CtrlSysBtnBackCloseHot[i],
                        MakeResourceID(CString(_T("SYS_BTN_BACK_C_H")) + kSuffixes[i]));
                }
            }
        }
    }
    // CAPTION has a BORDER of its own, so it is taken out above before the window's BORDER is
    // looked up here.
    ReadLinkedRenderer(tm, _T("BORDER"), StyleCtrlMainBorder, CtrlMainBorder, _T("MAINBRD"));
    ReadLinkedRenderer(tm, _T("BORDER_L"), StyleCtrlMainBorderLeft, CtrlMainBorderLeft, _T("MAINBRD_L"));
    ReadLinkedRenderer(tm, _T("BORDER_R"), StyleCtrlMainBorderRight, CtrlMainBorderRight, _T("MAINBRD_R"));
    ReadLinkedRenderer(tm, _T("BORDER_TB"), StyleCtrlMainBorderTopBottom, CtrlMainBorderTopBottom, _T("MAINBRD_TB"));
    ReadLinkedRenderer(tm, _T("BORDER_MDICHILD"), StyleCtrlMDIChildBorder, CtrlMDIChildBorder, _T("MDICHILDBRD"));
    if (tm.GetColorElement(_T("MainClientArea"), StyleColorMainClientArea))
    {
        // The live colour is set here as well as the style copy, because its brush is rebuilt at
        // once and OnUpdateSystemColors later copies it to the ribbon background.
        ColorMainClientArea = StyleColorMainClientArea;
        QVTPRebuildBrush(BrushMainClientArea, ColorMainClientArea);
    }
}

void CQVTPVisualManagerCarbon::ReadCarbonMiniWnd(const CString& strSection)
{
    CQVTPStyleReader tm(strSection);
    CString strCaption;
    if (tm.TakeElement(_T("CAPTION"), strCaption))
    {
        CQVTPStyleReader tmCaption(strCaption);
        ReadLinkedRenderer(tmCaption, _T("BORDER"), StyleCtrlMiniBorderCaption, CtrlMiniBorderCaption,
                           _T("MINIBRD_CAPTION"));
        // Read directly into the live renderer; unlike the borders around it, this one has no
        // style copy.
        ReadRenderer(tmCaption, _T("BUTTONS"), CtrlMiniSysBtn, _T("MINI_SYS_BTN"));
    }
    ReadLinkedRenderer(tm, _T("BORDER"), StyleCtrlMiniBorder, CtrlMiniBorder, _T("MINIBRD"));
    ReadLinkedRenderer(tm, _T("BORDER_TB"), StyleCtrlMiniBorderTopBottom, CtrlMiniBorderTopBottom, _T("MINIBRD_TB"));
}

void CQVTPVisualManagerCarbon::ReadCarbonMenu(const CString& strSection)
{
    CQVTPStyleReader tm(strSection);
    tm.GetColorElement(_T("Light"), StyleColorMenuLight);
    tm.GetColorElement(_T("GutterLight"), StyleColorMenuGutterLight);
    tm.GetColorElement(_T("GutterDark"), StyleColorMenuGutterDark);
    ColorBarBackgroundDark = kNoColor; // the rarely used items' live colour
    tm.GetColorElement(_T("Rarely"), StyleColorMenuRarely);
    tm.GetColorElement(_T("Border"), StyleColorMenuBorder);
    tm.GetColorElement(_T("Separator1"), StyleColorMenuSeparator1);
    tm.GetColorElement(_T("Separator2"), StyleColorMenuSeparator2);
    COLORREF clr = 0;
    // No member keeps this colour, only the brush does, so an absent element leaves the old brush
    // untouched.
    if (tm.GetColorElement(_T("GroupBackground"), clr))
        QVTPRebuildBrush(BrushMenuGroupBackground, clr);
    tm.GetColorElement(_T("GroupText"), ColorMenuGroupText);
    tm.GetColorElement(_T("ItemBorder"), StyleColorMenuItemBorder);
    ReadLinkedRenderer(tm, _T("ItemBack"), StyleCtrlMenuItemBack, CtrlMenuItemBack, _T("MENU_ITEM_BACK"));
    // Marker 0 is the check mark and marker 1 the radio mark.
    ReadLinkedStrip(tm, _T("ItemCheck"), StyleImagesMenuItemCheck, ImagesMenuItemMarker[0], _T("MENU_ITEM_MARKER_C"));
    ReadLinkedStrip(tm, _T("ItemRadio"), StyleImagesMenuItemRadio, ImagesMenuItemMarker[1], _T("MENU_ITEM_MARKER_R"));
    tm.GetColorElement(_T("TextNormal"), ColorMenuText);
    tm.GetColorElement(_T("TextHighlighted"), ColorMenuTextHighlighted);
    tm.GetColorElement(_T("TextDisabled"), ColorMenuTextDisabled);

    // Given ColorMenuText, so it has to follow the TextNormal read above.
    QVTPReadMenuGlyphColors(tm, ColorMenuText);
}

// The bars inherit from one another: DEFAULT feeds TOOLBAR, TOOLBAR feeds MENUBAR and the caption
// bar, and MENUBAR feeds the status bar's text. If DEFAULT gives only a light colour X, and
// TOOLBAR and MENUBAR are present without gradients, the light and dark ends of all of these
// gradients become X.
void CQVTPVisualManagerCarbon::ReadCarbonBars(const CString& strSection)
{
    CQVTPStyleReader tm(strSection);
    CQVTPGlobalData& G = qvtpGlobalData;
    CString str;

    if (tm.TakeElement(_T("DEFAULT"), str))
    {
        CQVTPStyleReader t(str);
        t.GetColorElement(_T("Bkgnd"), StyleColorBarBkgnd);
        t.GetColorElement(_T("GradientLight"), StyleColorBarGradientLight);
        // The dark end defaults to the light one, which gives a flat fill when only GradientLight
        // is present.
        StyleColorBarGradientDark = StyleColorBarGradientLight;
        t.GetColorElement(_T("GradientDark"), StyleColorBarGradientDark);
    }

    str.Empty();
    if (tm.TakeElement(_T("TOOLBAR"), str))
    {
        CQVTPStyleReader t(str);
        // Inheritance happens only when the TOOLBAR element exists, even an empty one. Without it
        // the toolbar keeps its earlier colours and passes those on to the bars below.
        StyleColorToolBarGradientLight = StyleColorBarGradientLight;
        StyleColorToolBarGradientDark = StyleColorBarGradientDark;
        StyleColorToolBarGradientMiddle =
            CQVTPDrawManager::MixColorsWeighted(StyleColorBarGradientDark, StyleColorBarGradientLight, 1.0, 1, 1);
        t.GetColorElement(_T("GradientLight"), StyleColorToolBarGradientLight);
        t.GetColorElement(_T("GradientDark"), StyleColorToolBarGradientDark);
        // The vertical gradient copies the horizontal one after its own reads, so a toolbar that
        // names only GradientLight and GradientDark looks the same in both directions.
        StyleColorToolBarGradientVertLight = StyleColorToolBarGradientLight;
        StyleColorToolBarGradientVertDark = StyleColorToolBarGradientDark;
        t.GetColorElement(_T("GradientVertLight"), StyleColorToolBarGradientVertLight);
        t.GetColorElement(_T("GradientVertDark"), StyleColorToolBarGradientVertDark);
        t.GetColorElement(_T("CustomizeButtonGradientLight"), StyleColorCustomizeButtonGradientLight);
        t.GetColorElement(_T("CustomizeButtonGradientDark"), StyleColorCustomizeButtonGradientDark);
        ReadLinkedStrip(t, _T("GRIPPER"), StyleImagesGripper, ImagesGripper, _T("GRIPPER"));
        ReadLinkedStrip(t, _T("TEAR"), StyleImagesTear, ImagesTear, _T("TEAR"));
        ReadLinkedRenderer(t, _T("BUTTON"), StyleCtrlToolBarBtn, CtrlToolBarBtn, _T("TB_BTN"));
        // Uses the bar text from GLOBALS. The disabled text gets no such default and keeps its
        // earlier value unless TextDisabled is given.
        ColorToolBarText = ColorToolBarTextHighlighted = G.ColorBarText;
        t.GetColorElement(_T("TextNormal"), ColorToolBarText);
        t.GetColorElement(_T("TextHighlighted"), ColorToolBarTextHighlighted);
        t.GetColorElement(_T("TextDisabled"), ColorToolBarTextDisabled);
        t.GetColorElement(_T("BottomLineColor"), StyleColorToolBarBottomLine);
        // The fallback is mixed from the bottom line colour, so BottomLineColor must be read
        // first.
        if (!t.GetColorElement(_T("SeparatorDark"), StyleColorToolBarSeparatorDark))
            StyleColorToolBarSeparatorDark =
                CQVTPDrawManager::BlendColors(StyleColorToolBarBottomLine, RGB(255, 255, 255), 95);
        if (!t.GetColorElement(_T("SeparatorLight"), StyleColorToolBarSeparatorLight))
            StyleColorToolBarSeparatorLight = RGB(255, 255, 255);
    }

    str.Empty();
    if (tm.TakeElement(_T("MENUBAR"), str))
    {
        CQVTPStyleReader t(str);
        StyleColorMenuBarGradientLight = StyleColorToolBarGradientLight;
        StyleColorMenuBarGradientDark = StyleColorToolBarGradientDark;
        t.GetColorElement(_T("GradientLight"), StyleColorMenuBarGradientLight);
        t.GetColorElement(_T("GradientDark"), StyleColorMenuBarGradientDark);
        StyleColorMenuBarGradientVertLight = StyleColorMenuBarGradientLight;
        StyleColorMenuBarGradientVertDark = StyleColorMenuBarGradientDark;
        t.GetColorElement(_T("GradientVertLight"), StyleColorMenuBarGradientVertLight);
        t.GetColorElement(_T("GradientVertDark"), StyleColorMenuBarGradientVertDark);
        // The menu bar starts from the toolbar's text, here including the disabled colour.
        ColorMenuBarText = ColorToolBarText;
        ColorMenuBarTextHighlighted = ColorToolBarTextHighlighted;
        ColorMenuBarTextDisabled = ColorToolBarTextDisabled;
        t.GetColorElement(_T("TextNormal"), ColorMenuBarText);
        t.GetColorElement(_T("TextHighlighted"), ColorMenuBarTextHighlighted);
        t.GetColorElement(_T("TextDisabled"), ColorMenuBarTextDisabled);
        ReadLinkedRenderer(t, _T("BUTTON"), StyleCtrlMenuBarBtn, CtrlMenuBarBtn, _T("MB_BTN"));
    }

    str.Empty();
    if (tm.TakeElement(_T("POPUPBAR"), str))
    {
        CQVTPStyleReader t(str);
        ReadLinkedRenderer(t, _T("BORDER"), StyleCtrlPopupBorder, CtrlPopupBorder, _T("POPMENU_BRD"));
    }

    str.Empty();
    if (tm.TakeElement(_T("STATUSBAR"), str))
    {
        CQVTPStyleReader t(str);
        ReadLinkedRenderer(t, _T("BACK"), StyleCtrlStatusBarBack, CtrlStatusBarBack, _T("SB_BACK"));
        ReadLinkedRenderer(t, _T("BACK_EXT"), StyleCtrlStatusBarBackExt, CtrlStatusBarBackExt, _T("SB_BACK_EXT"));
        ReadLinkedStrip(t, _T("PANEBORDER"), StyleImagesStatusBarPaneBorder, ImagesStatusBarPaneBorder,
                        _T("SB_PANEBRD"));
        ReadLinkedStrip(t, _T("SIZEBOX"), StyleImagesStatusBarSizeBox, ImagesStatusBarSizeBox, _T("SB_SIZEBOX"));
        // Status bar text follows the menu bar's, so this block has to stay after MENUBAR.
        ColorStatusBarText = ColorMenuBarText;
        ColorStatusBarTextDisabled = ColorStatusBarTextExtendedDisabled = ColorMenuBarTextDisabled;
        t.GetColorElement(_T("TextNormal"), ColorStatusBarText);
        t.GetColorElement(_T("TextDisabled"), ColorStatusBarTextDisabled);
        t.GetColorElement(_T("TextExtendedDisabled"), ColorStatusBarTextExtendedDisabled);
    }

    // Set outside the element test, unlike the other bars, so the caption bar takes the toolbar
    // gradient even when the document has no CAPTIONBAR.
    StyleColorCaptionBarGradientLight = StyleColorToolBarGradientLight;
    StyleColorCaptionBarGradientDark = StyleColorToolBarGradientDark;
    str.Empty();
    if (tm.TakeElement(_T("CAPTIONBAR"), str))
    {
        CQVTPStyleReader t(str);
        t.GetColorElement(_T("GradientLight"), StyleColorCaptionBarGradientLight);
        t.GetColorElement(_T("GradientDark"), StyleColorCaptionBarGradientDark);
        t.GetColorElement(_T("TextNormal"), ColorCaptionBarText);
        // Copied after TextNormal is read, so message text follows the new colour unless
        // TextMessage gives its own.
        ColorCaptionBarTextMessage = ColorCaptionBarText;
        t.GetColorElement(_T("TextMessage"), ColorCaptionBarTextMessage);
    }

    // Carbon's own scroll bars: its arrows are drawn in its light menu-glyph colour, which reads
    // on its dark buttons but not on the Black style's light ones. A document without them keeps
    // the Black style's.
    ReadScrollBarElement(tm);
}

void CQVTPVisualManagerCarbon::ReadCarbonTabs(const CString& strSection)
{
    CQVTPStyleReader tm(strSection);
    tm.GetColorElement(_T("TextColorActive"), ColorTabTextActive);
    tm.GetColorElement(_T("TextColorInactive"), ColorTabTextInactive);
    // The position of a key is its index in the StyleColorTab3D and StyleColorTabFlat arrays: Face
    // goes to element 0 and Highlight to element 5. Adding or moving a key means changing those
    // arrays and the code that indexes them.
    static LPCTSTR const kKeys[6] = {_T("Face"), _T("Black"), _T("Dark"), _T("DarkShadow"), _T("Light"), _T("Highlight")};
    const struct
    {
        LPCTSTR lpszTag;
        COLORREF* pColors;
        COLORREF* pTextActive;
        COLORREF* pTextInactive;
    } kinds[] = {{_T("3D"), StyleColorTab3D, &ColorTab3DTextActive, &ColorTab3DTextInactive},
                 {_T("FLAT"), StyleColorTabFlat, &ColorTabFlatTextActive, &ColorTabFlatTextInactive}};
    for (const auto& k : kinds)
    {
        CString str;
        // A tab kind the document leaves out keeps all its colours, and the other kind is still
        // read.
        if (!tm.TakeElement(k.lpszTag, str))
            continue;
        CQVTPStyleReader t(str);
        for (int i = 0; i < 6; i++)
            t.GetColorElement(kKeys[i], k.pColors[i]);
        t.GetColorElement(_T("TextActive"), *k.pTextActive);
        t.GetColorElement(_T("TextInactive"), *k.pTextInactive);
    }
}

// Only the push and group buttons of the ribbon panel are replaced. If PANEL or its BUTTONS is
// missing the method returns early, and the renderers loaded before stay in use.
void CQVTPVisualManagerCarbon::ReadCarbonRibbon(const CString& strSection)
{
    CQVTPStyleReader tm(strSection);
    CString strPanel, strButtons;
    if (!tm.TakeElement(_T("PANEL"), strPanel))
        return;
    CQVTPStyleReader tmPanel(strPanel);
    if (!tmPanel.TakeElement(_T("BUTTONS"), strButtons))
        return;
    CQVTPStyleReader t(strButtons);
    ReadRenderer(t, _T("BUTTON_PUSH"), StyleCtrlRibbonBtnPush, _T("RB_BTN_PUSH"));
    // The group renderer is read straight into the live member, while the push button goes through
    // its style copy and is copied over below.
    ReadRenderer(t, _T("BUTTON_GROUP"), CtrlRibbonBtnGroup, _T("RB_BTN_GRP"));
    StyleCtrlRibbonBtnPush.CopyTo(CtrlRibbonBtnPush);
}

// Replaces text colours only, each on its own. ReadCarbonDocument has already set all four to the
// caption bar text, so a missing element or key falls back to that.
void CQVTPVisualManagerCarbon::ReadCarbonOutlook(const CString& strSection)
{
    CQVTPStyleReader tm(strSection);
    CString str;
    if (tm.TakeElement(_T("CAPTION"), str))
    {
        CQVTPStyleReader t(str);
        t.GetColorElement(_T("TextNormal"), ColorOutlookCaptionText);
    }
    str.Empty();
    if (tm.TakeElement(_T("PAGEBUTTON"), str))
    {
        CQVTPStyleReader t(str);
        t.GetColorElement(_T("TextNormal"), ColorOutlookPageText);
        t.GetColorElement(_T("TextHighlighted"), ColorOutlookPageTextHighlighted);
        t.GetColorElement(_T("TextPressed"), ColorOutlookPageTextPressed);
    }
}

// Relies on ReadCarbonDocument having put the bar gradient into both colours just before the call,
// so naming one end leaves the other on the bar's colour.
void CQVTPVisualManagerCarbon::ReadCarbonPopup(const CString& strSection)
{
    CQVTPStyleReader tm(strSection);
    tm.GetColorElement(_T("GradientFillLight"), StyleColorPopupGradientLight);
    tm.GetColorElement(_T("GradientFillDark"), StyleColorPopupGradientDark);
}
