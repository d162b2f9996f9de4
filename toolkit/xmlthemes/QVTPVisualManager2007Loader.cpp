// The Office 2007 look's reload: the colour refresh that reads the style document, the
// section driver with the defaults it derives between sections, and the readers of the
// VERSION, GLOBALS, MAINWND, MENU and BARS sections.
#include "QVTPVisualManager2007.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPRendererPictures.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPStyleReader.h"
#include "QVTPXmlThemeSupport.h"

namespace {

// Hands the theme family's colour-shift pair to the tagged-text reader for one load.
class CRecolorScope
{
public:
    // The pair goes into statics of CQVTPTagManager, so it is shared by the document reader and
    // the nested section readers built from its text while this object lives.
    CRecolorScope(COLORREF clrBase, COLORREF clrTarget)
    {
        CQVTPTagManager::s_clrRecolorBase = clrBase;
        CQVTPTagManager::s_clrRecolorTarget = clrTarget;
    }
    // Writes kNone instead of restoring earlier values, so these scopes must not be nested: an
    // inner one would clear the outer one's pair on leaving.
    ~CRecolorScope()
    {
        CQVTPTagManager::s_clrRecolorBase = kNone;
        CQVTPTagManager::s_clrRecolorTarget = kNone;
    }
};

} // namespace

// Callers pass the bare image name, and MakeResourceID turns it into the resource id here. The
// result tells whether the element was read; ReadMainWndSection uses it to fall back from
// APP_BORDER to BORDER.
BOOL CQVTPVisualManager2007::ReadRenderer(CQVTPTagManager& tm, LPCTSTR lpszTag, CQVTPControlRenderer& ctrl,
                                          LPCTSTR lpszImage)
{
    return tm.GetControlRendererElement(lpszTag, ctrl, MakeResourceID(lpszImage));
}

// Counterpart of ReadRenderer for image strips. The section readers below ignore the result, so a
// strip that can't be read doesn't stop the load.
BOOL CQVTPVisualManager2007::ReadStrip(CQVTPTagManager& tm, LPCTSTR lpszTag, CQVTPToolBarImages& images,
                                       LPCTSTR lpszImage)
{
    return tm.GetToolBarImagesElement(lpszTag, images, MakeResourceID(lpszImage));
}

// Entry point of a reload. BeginStyleReload clears the old style and puts the base look in place,
// then the style document is laid over it. If the display can't carry the style, the base look
// stays as it is.
void CQVTPVisualManager2007::OnUpdateSystemColors()
{
    if (!BeginStyleReload())
        return;
    // Instance values up to 32 follow the old Windows convention for error codes, and null falls
    // in the same range, so both count as having no module yet.
    if ((ULONG_PTR)s_hinstRes <= 32)
        ChooseModuleForReload([] { SetStyle(s_nStyle); }); // loaded once, here
    // 20 is the starting StyleType; a TYPE number in the VERSION section replaces it. The result
    // is not needed, because the base look is already in place if the document can't be loaded.
    LoadStyleDocument(GetStyleResourceName(s_nStyle), 20);
}

// Drops what the outgoing style holds, then runs the 2003 refresh, and tests the display last.
// FALSE therefore means the 2003 values are in force and no style document should be read over
// them.
BOOL CQVTPVisualManager2007::BeginStyleReload()
{
    QVTPForgetRendererPictures(); // the pictures kept of the style that goes
    ReleaseStyleResources();
    CQVTPVisualManager2003::OnUpdateSystemColors();

    const CQVTPGlobalData& G = qvtpGlobalData;
    // At 8 bits per pixel a display has at most 256 colours, so it is turned away together with
    // the lower depths; 16 bits and up pass.
    if (G.IsWin9x || G.IsNT4 || G.InHighContrast() || G.BitsPerPixel <= 8)
        return FALSE;
    // Default for this look, set after the base refresh; BorderSize in the MENU section may still
    // change it.
    PopupMenuBorderSize = 1;
    return TRUE;
}

// TRUE says that the document resource was loaded, not that its sections were accepted; that
// answer goes to StyleLoaded. When the resource can't be loaded, StyleType and StyleLoaded keep
// their values.
BOOL CQVTPVisualManager2007::LoadStyleDocument(const CString& strName, int nStyleType)
{
    // This scope and the recolour scope last until the method returns, so they cover the section
    // reads as well as the load of the document.
    CResourceModuleScope module(s_hinstRes);
    CRecolorScope recolor(StyleBaseColor, StyleCustomColor);
    CQVTPTagManager tm;
    if (!tm.LoadFromResource(strName, _T("STYLE_XML")))
        return FALSE;
    // Has to be set before the sections are read, because ReadVersionOf may replace it with the
    // document's own TYPE.
    StyleType = nStyleType;
    CString strStyle;
    if (tm.TakeElement(_T("STYLE"), strStyle))
    {
        // The inner text of STYLE replaces the whole document, so the section lookups that follow
        // search inside that element.
        tm.SetText(strStyle);
        StyleLoaded = LoadStyleSections(tm);
    }
    return TRUE;
}

// Walks the sections in a fixed order. Many defaults are copied from colours that earlier sections
// may just have changed, so moving a section changes what later ones inherit. Defaults assigned
// before a section hold even if it is missing. FALSE comes back when a VERSION section is present
// and rejected; a document without one is read on.
BOOL CQVTPVisualManager2007::LoadStyleSections(CQVTPTagManager& tm)
{
    CQVTPGlobalData& G = qvtpGlobalData;
    CString str;
    if (tm.TakeElement(_T("VERSION"), str) && !ReadVersionSection(str))
        return FALSE;
    // The same string serves all sections, so it is emptied first; text left from the previous
    // section must not pass for the next one.
    auto section = [&tm](LPCTSTR lpszTag, CString& strOut) {
        strOut.Empty();
        return tm.TakeElement(lpszTag, strOut);
    };
    if (section(_T("GLOBALS"), str))
        ReadGlobalsSection(str);
    if (section(_T("MAINWND"), str))
        ReadMainWndSection(str);
    if (section(_T("MENU"), str))
        ReadMenuSection(str);
    if (section(_T("BARS"), str))
        ReadBarsSection(str);

    // kNoColor here means that MENU gave no Rarely colour. The fallback waits until BARS is done
    // because its DEFAULT element may change ColorBarBackground, which is what gets copied.
    if (ColorBarBackgroundDark == kNoColor)
    {
        ColorBarBackgroundDark = ColorBarBackground;
        QVTPRebuildBrush(BrushBarBackgroundDark, ColorBarBackgroundDark);
    }

    // Edit defaults go in before the EDIT reader so that it can override them one by one. The
    // highlighted border follows the menu item border, which MENU may have set.
    ColorEditBorder = G.ColorBarWindow;
    ColorEditBorderDisabled = G.ColorBtnShadow;
    ColorEditBorderHighlighted = ColorMenuItemBorder;
    ColorEditSelection = G.ColorHilite;
    if (section(_T("EDIT"), str))
        ReadEditSection(str);

    // Combo defaults draw on three sources: the global colours, the toolbar gradient from BARS and
    // the highlight gradients from GLOBALS. All of them must be final by now.
    ColorComboBorder = ColorComboBtnBorder = G.ColorBarWindow;
    ColorComboBorderDisabled = G.ColorBtnShadow;
    ColorComboBorderHighlighted = ColorComboBorderPressed = ColorComboBtnBorderHighlighted =
        ColorComboBtnBorderPressed = ColorMenuItemBorder;
    ColorComboSelection = G.ColorHilite;
    ColorComboBtnStart = ColorToolBarGradientDark;
    ColorComboBtnFinish = ColorToolBarGradientLight;
    ColorComboBtnStartDisabled = ColorComboBtnFinishDisabled = G.ColorBtnFace;
    ColorComboBtnStartHighlighted = ColorHighlightGradientDark;
    ColorComboBtnFinishHighlighted = ColorHighlightGradientLight;
    // Unless GLOBALS sets the pressed pair, it is the highlight pair swapped. With highlight dark
    // A and light B, the highlighted button runs from A to B and the pressed one from B to A.
    ColorComboBtnStartPressed = ColorHighlightDnGradientDark;
    ColorComboBtnFinishPressed = ColorHighlightDnGradientLight;
    if (section(_T("COMBO"), str))
        ReadComboSection(str);

    // Both ends get the same colour, so the task pane background is flat unless TASK gives it a
    // gradient.
    ColorTaskPaneGradientDark = ColorTaskPaneGradientLight = ColorBarGradientLight;
    if (section(_T("TASK"), str))
        ReadTaskSection(str);
    if (section(_T("TABS"), str))
        ReadTabsSection(str);

    // Tab text is filled in after its section: a field still at kNone has no colour of its own,
    // and one that holds a colour is kept. The order counts, as the highlighted text falls back to
    // the inactive colour settled just above it.
    if (ColorTab3DTextInactive == kNone)
        ColorTab3DTextInactive = ColorMenuBarText;
    if (ColorTab3DTextActive == kNone)
        ColorTab3DTextActive = ColorMenuBarTextHighlighted;
    if (ColorTab3DTextHighlighted == kNone)
        ColorTab3DTextHighlighted = ColorTab3DTextInactive;
    if (ColorTabFlatTextInactive == kNone)
        ColorTabFlatTextInactive = ColorMenuBarTextHighlighted;
    if (ColorTabFlatTextActive == kNone)
        ColorTabFlatTextActive = ColorMenuBarTextHighlighted;
    // The flat highlighted text follows the flat active colour, so this test must come after the
    // one that settles the active text.
    if (ColorTabFlatTextHighlighted == kNone)
        ColorTabFlatTextHighlighted = ColorTabFlatTextActive;
    if (section(_T("HEADER"), str))
        ReadHeaderSection(str);

    // The ribbon starts out looking like the other controls: its buttons and panels like toolbars,
    // its edit fields like the edit and combo boxes, its categories like the menu bar. The copies
    // come after the EDIT and COMBO readers so that what those change carries over to the ribbon.
    ColorRibbonBtnText = ColorToolBarText;
    ColorRibbonBtnTextHighlighted = ColorToolBarTextHighlighted;
    ColorRibbonBtnTextDisabled = ColorToolBarTextDisabled;
    ColorRibbonEdit = G.ColorBarLight;
    ColorRibbonEditHighlighted = ColorRibbonEditPressed = G.ColorBarWindow;
    ColorRibbonEditDisabled = G.ColorBtnFace;
    ColorRibbonEditBorder = ColorEditBorder;
    ColorRibbonEditBorderDisabled = ColorEditBorderDisabled;
    ColorRibbonEditBorderHighlighted = ColorRibbonEditBorderPressed = ColorEditBorderHighlighted;
    ColorRibbonEditSelection = ColorEditSelection;
    ColorRibbonEditBtnStart = ColorComboBtnStart;
    ColorRibbonEditBtnFinish = ColorComboBtnFinish;
    ColorRibbonEditBtnBorder = ColorComboBtnBorder;
    ColorRibbonEditBtnStartDisabled = ColorComboBtnStartDisabled;
    ColorRibbonEditBtnFinishDisabled = ColorComboBtnFinishDisabled;
    ColorRibbonEditBtnStartPressed = ColorComboBtnStartPressed;
    ColorRibbonEditBtnFinishPressed = ColorComboBtnFinishPressed;
    ColorRibbonEditBtnBorderPressed = ColorComboBtnBorderPressed;
    ColorRibbonEditBtnStartHighlighted = ColorComboBtnStartHighlighted;
    ColorRibbonEditBtnFinishHighlighted = ColorComboBtnFinishHighlighted;
    ColorRibbonEditBtnBorderHighlighted = ColorComboBtnBorderHighlighted;
    ColorRibbonCategoryText = ColorMenuBarText;
    ColorRibbonCategoryTextHighlighted = ColorMenuBarTextHighlighted;
    ColorRibbonCategoryTextDisabled = ColorMenuBarTextDisabled;
    ColorRibbonPanelText = ColorRibbonPanelCaptionText = ColorToolBarText;
    ColorRibbonPanelTextHighlighted = ColorRibbonPanelCaptionTextHighlighted = ColorToolBarTextHighlighted;
    if (section(_T("RIBBON"), str))
        ReadRibbonSection(str);

    // Tested after RIBBON, so the bar background steps in when the main background is still unset.
    if (ColorRibbonMainBkgnd == kNoColor)
        ColorRibbonMainBkgnd = ColorBarBackground;
    // Rebuilt on both paths, because the brush must match the colour whether it came from the
    // style or from the fallback.
    QVTPRebuildBrush(BrushRibbonMainBkgnd, ColorRibbonMainBkgnd);
    if (section(_T("PLANNER"), str))
        ReadPlannerSection(str);

    ColorGridLeftOffset = G.ColorBarFace;
    ColorGridGroupLine = G.ColorBarShadow;
    // Slots 0 to 2 take the normal start, finish and border, slots 3 to 5 the same three for the
    // pressed state. They are copied after HEADER so that its colours reach the grid.
    ColorGridHeader[0] = ColorHeaderNormalStart;
    ColorGridHeader[1] = ColorHeaderNormalFinish;
    ColorGridHeader[2] = ColorHeaderNormalBorder;
    ColorGridHeader[3] = ColorHeaderPressedStart;
    ColorGridHeader[4] = ColorHeaderPressedFinish;
    ColorGridHeader[5] = ColorHeaderPressedBorder;
    // The colours come in pairs of start and finish. This first pair is a flat tone halfway
    // between the normal header's start and its border.
    ColorGridHeaderAllArea[0] = ColorGridHeaderAllArea[1] =
        CQVTPDrawManager::InterpolateColors(ColorGridHeader[0], ColorGridHeader[2], 0.5);
    ColorGridHeaderAllArea[2] = ColorGridHeaderAllArea[3] = ColorHeaderPressedBorder;
    // Runs for i = 4, 6, 8 and 10, giving the four remaining pairs, slots 4 to 11, the normal
    // header gradient.
    for (int i = 4; i < 12; i += 2)
    {
        ColorGridHeaderAllArea[i] = ColorGridHeader[0];
        ColorGridHeaderAllArea[i + 1] = ColorGridHeader[1];
    }
    // Cleared before GRID is looked for, so a value from the previous style doesn't outlive it.
    GridSignFromStyle = FALSE;
    if (section(_T("GRID"), str))
        ReadGridSection(str);

    // The four Outlook text colours start from the caption bar text that BARS may have set.
    ColorOutlookCaptionText = ColorOutlookPageText = ColorOutlookPageTextHighlighted = ColorOutlookPageTextPressed =
        ColorCaptionBarText;
    if (section(_T("OUTLOOK"), str))
        ReadOutlookSection(str);

    ColorPopupGradientLight = ColorBarGradientLight;
    ColorPopupGradientDark = ColorBarGradientDark;
    if (section(_T("POPUP"), str))
        ReadPopupSection(str);
    if (section(_T("SLIDER"), str))
        ReadSliderSection(str);

    // Copied after RIBBON, so a panel text colour set there also becomes the default for the
    // calculator.
    ColorCalculatorTextNumber = ColorCalculatorTextExtended = ColorCalculatorTextUser = ColorRibbonPanelText;
    ColorScrollButtonFace = G.ColorInactiveCaption;
    ColorScrollButtonBorder = ColorToolBarBottomLine;
    if (section(_T("CALCULATOR"), str))
        ReadCalculatorSection(str);
    return TRUE;
}

BOOL CQVTPVisualManager2007::ReadVersionSection(const CString& strSection)
{
    return ReadVersionOf(strSection, 2007);
}

// Checks come first and writes last: until the number matches and the prefix is found undamaged,
// neither s_strIdPrefix nor StyleType is touched, so a rejected section leaves both as they were.
BOOL CQVTPVisualManager2007::ReadVersionOf(const CString& strSection, int nNumber)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    int nVersion = 0;
    if (!tm.GetIntElement(_T("NUMBER"), nVersion) || nVersion != nNumber)
        return FALSE;
    CString strPrefix;
    const CQVTPStyleReader::IdPrefix prefix = tm.GetIdPrefixElement(strPrefix);
    if (prefix == CQVTPStyleReader::IdPrefixDamaged)
        return FALSE; // before anything of the document is taken
    // When the prefix is neither damaged nor read, the one already in force is kept.
    if (prefix == CQVTPStyleReader::IdPrefixRead)
        s_strIdPrefix = strPrefix;
    // Single-digit types are scaled to the two-digit form the loader uses: 2 becomes 20, while 10
    // or 21 stays as written. Without a TYPE, the value set by LoadStyleDocument stands.
    if (tm.GetIntElement(_T("TYPE"), StyleType) && StyleType < 10)
        StyleType *= 10;
    return TRUE;
}

// Writes to the shared qvtpGlobalData as well as to this manager's fields. The pattern of setting
// a default and then reading over it counts on GetColorElement leaving its target alone when the
// tag is missing.
BOOL CQVTPVisualManager2007::ReadGlobalsSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    CQVTPGlobalData& G = qvtpGlobalData;

    tm.GetColorElement(_T("BarText"), G.ColorBarText);
    const BOOL bBarFace = tm.GetColorElement(_T("BarFace"), G.ColorBarFace);
    if (bBarFace)
    {
        QVTPRebuildBrush(G.BrushBarFace, G.ColorBarFace);
        // A first value for the menu shadow; MenuShadowColor further down overrides it.
        ColorMenuShadow = G.ColorBarFace;
    }
    // The active caption colour is copied to the inactive one before InactiveCaption is read, so a
    // style that names just ActiveCaption gets the same colour for both. The caption text works
    // the same way.
    if (tm.GetColorElement(_T("ActiveCaption"), G.ColorActiveCaption))
    {
        G.ColorInactiveCaption = G.ColorActiveCaption;
        QVTPRebuildBrush(G.BrushActiveCaption, G.ColorActiveCaption);
    }
    if (tm.GetColorElement(_T("CaptionText"), G.ColorCaptionText))
        G.ColorInactiveCaptionText = G.ColorCaptionText;
    tm.GetColorElement(_T("InactiveCaption"), G.ColorInactiveCaption);
    // Rebuilt without a test, since the inactive colour may have come from either of two elements.
    QVTPRebuildBrush(G.BrushInactiveCaption, G.ColorInactiveCaption);
    tm.GetColorElement(_T("InactiveCaptionText"), G.ColorInactiveCaptionText);
    tm.GetColorElement(_T("BarShadow"), G.ColorBarShadow);
    tm.GetColorElement(_T("BarDkShadow"), G.ColorBarDkShadow);
    tm.GetColorElement(_T("BarLight"), G.ColorBarLight);
    tm.GetColorElement(_T("BarHilite"), G.ColorBarHilite);

    COLORREF clr = 0;
    if (tm.GetColorElement(_T("FloatToolBarBorder"), clr))
        QVTPRebuildBrush(BrushFloatingBorder, clr);

    tm.GetColorElement(_T("HighlightGradientDark"), ColorHighlightGradientDark);
    tm.GetColorElement(_T("HighlightGradientLight"), ColorHighlightGradientLight);
    // The pressed pair defaults to the highlight pair with its ends swapped, so a pressed item
    // shows the gradient reversed.
    ColorHighlightDnGradientDark = ColorHighlightGradientLight;
    ColorHighlightDnGradientLight = ColorHighlightGradientDark;
    tm.GetColorElement(_T("HighlightDnGradientDark"), ColorHighlightDnGradientDark);
    tm.GetColorElement(_T("HighlightDnGradientLight"), ColorHighlightDnGradientLight);
    // Swapping the pressed pair again brings back the highlight order: from dark A and light B,
    // pressed gets B and A, checked gets A and B. As this runs after the pressed reads, a pressed
    // dark of C becomes the checked light.
    ColorHighlightCheckedGradientDark = ColorHighlightDnGradientLight;
    ColorHighlightCheckedGradientLight = ColorHighlightDnGradientDark;
    tm.GetColorElement(_T("HighlightCheckedGradientDark"), ColorHighlightCheckedGradientDark);
    tm.GetColorElement(_T("HighlightCheckedGradientLight"), ColorHighlightCheckedGradientLight);
    tm.GetColorElement(_T("PressedButtonBorder"), ColorPressedButtonBorder);

    // Background and text are read into locals and taken over as a pair. A style that gives just
    // one of them changes neither, so its colour is not combined with a system colour it wasn't
    // chosen for.
    COLORREF clrHilite = 0, clrTextHilite = 0;
    const BOOL bHilite = tm.GetColorElement(_T("Highlight"), clrHilite);
    const BOOL bTextHilite = tm.GetColorElement(_T("HighlightText"), clrTextHilite);
    if (bHilite && bTextHilite)
    {
        G.ColorHilite = clrHilite;
        G.ColorTextHilite = clrTextHilite;
        QVTPRebuildBrush(G.BrushHilite, G.ColorHilite);
    }
    tm.GetColorElement(_T("MenuShadowColor"), ColorMenuShadow);

    // The dialog colours default to BarLight and BarShadow as read above, so these lines must stay
    // below those reads. Both brushes are rebuilt whichever source won.
    ColorDlgBack = G.ColorBarLight;
    tm.GetColorElement(_T("DlgBackColor"), ColorDlgBack);
    QVTPRebuildBrush(BrushDlgBack, ColorDlgBack);
    ColorDlgButtonsArea = G.ColorBarShadow;
    tm.GetColorElement(_T("DlgButtonsAreaColor"), ColorDlgButtonsArea);
    QVTPRebuildBrush(BrushDlgButtonsArea, ColorDlgButtonsArea);

    // The flag is assigned, not just raised, so a style without TOOLTIP clears what an earlier one
    // left.
    HasToolTipSettings = tm.GetTooltipSettingsElement(_T("TOOLTIP"), ToolTipSettings);
    QVTPRebuildBrush(BrushBarLight, G.ColorBarLight);
    return TRUE;
}

BOOL CQVTPVisualManager2007::ReadMainWndSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    CString strCaption;
    // CAPTION is taken out of the text first. It has a BORDER of its own, which must not be
    // mistaken for the window's BORDER read from tm further down.
    if (tm.TakeElement(_T("CAPTION"), strCaption))
    {
        CQVTPStyleReader tmCaption(strCaption);
        NONCLIENTMETRICS ncm = {};
        if (qvtpGlobalData.ReadNonClientMetrics(ncm))
        {
            // A font object can hold one GDI handle at a time, so the old font is released before
            // the new one is created. If the metrics can't be read, the existing font stays.
            FontCaption.DeleteObject();
            FontCaption.CreateFontIndirect(&ncm.lfCaptionFont);
        }
        tmCaption.GetColorElement(_T("ActiveStart"), ColorCaptionActiveStart);
        tmCaption.GetColorElement(_T("ActiveFinish"), ColorCaptionActiveFinish);
        tmCaption.GetColorElement(_T("InactiveStart"), ColorCaptionInactiveStart);
        tmCaption.GetColorElement(_T("InactiveFinish"), ColorCaptionInactiveFinish);
        tmCaption.GetColorElement(_T("ActiveText"), ColorCaptionActiveText);
        tmCaption.GetColorElement(_T("InactiveText"), ColorCaptionInactiveText);
        tmCaption.GetColorElement(_T("ActiveTitleText"), ColorCaptionActiveTitleText);
        tmCaption.GetColorElement(_T("InactiveTitleText"), ColorCaptionInactiveTitleText);
        tmCaption.GetBoolElement(_T("TextCenter"), CaptionTextCenter);
        ReadRenderer(tmCaption, _T("BORDER"), CtrlMainBorderCaption, _T("MAINBRD_CAPTION"));
        // Without an APP_BORDER the application caption takes a copy of the plain caption border,
        // which therefore has to be read first.
        if (!ReadRenderer(tmCaption, _T("APP_BORDER"), CtrlMainBorderAppCaption, _T("MAINBRD_APPCAPTION")))
            CtrlMainBorderCaption.CopyTo(CtrlMainBorderAppCaption);

        // Index 0 is the normal caption button and index 1 the small one. The system sizes stand
        // unless the style gives a ConstSize.
        CaptionButtonSize[0] = CSize(::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE));
        CaptionButtonSize[1] = CSize(::GetSystemMetrics(SM_CXSMSIZE), ::GetSystemMetrics(SM_CYSMSIZE));
        CString strButtons;
        if (tmCaption.TakeElement(_T("BUTTONS"), strButtons))
        {
            CQVTPStyleReader tmButtons(strButtons);
            static LPCTSTR const kSizes[2] = {_T("NORMAL"), _T("SMALL")};
            static LPCTSTR const kSuffixes[2] = {_T(""), _T("_S")};
            for (int i = 0; i < 2; i++)
            {
                CString strButton;
                // A size the style leaves out keeps the system button size set above, and its
                // glyphs and backgrounds are not touched here.
                if (!tmButtons.TakeElement(kSizes[i], strButton))
                    continue;
                CQVTPStyleReader tmButton(strButton);
                tmButton.GetSizeElement(_T("ConstSize"), CaptionButtonSize[i]);
                CSize sizeIcon;
                // The glyph strips are loaded just when an IconSize is given, since they need it
                // to be set before the load.
                if (tmButton.GetSizeElement(_T("IconSize"), sizeIcon))
                {
                    struct
                    {
                        CQVTPToolBarImages* pImages;
                        LPCTSTR lpszImage;
                    } glyphs[] = {{&ImagesSysBtnClose[i], _T("SYS_BTN_CLOSE")},
                                  {&ImagesSysBtnRestore[i], _T("SYS_BTN_RESTORE")},
                                  {&ImagesSysBtnMaximize[i], _T("SYS_BTN_MAXIMIZE")},
                                  {&ImagesSysBtnMinimize[i], _T("SYS_BTN_MINIMIZE")},
                                  {&ImagesSysBtnHelp[i], _T("SYS_BTN_HELP")}};
                    for (auto& g : glyphs)
                    {
                        g.pImages->ResetStrip();
                        g.pImages->SetPremultiplyCheck(TRUE);
                        g.pImages->SetImageSize(sizeIcon);
                        // The suffix picks the strip for the size: SYS_BTN_CLOSE for i = 0,
                        // SYS_BTN_CLOSE_S for i = 1. The background images below carry no suffix
                        // and serve both sizes.
                        g.pImages->Load(MakeResourceID(CString(g.lpszImage) + kSuffixes[i]));
                    }
                }
                // What is left of the element is the buttons' background renderer.
                const CString strRest = tmButton.GetBuffer();
                // One description yields two renderers that differ in their image, so the close
                // button can have a background of its own.
                CQVTPTagManager::ControlRendererFromText(strRest, CtrlSysBtnBack[i], MakeResourceID(_T("SYS_BTN_BACK")));
                CQVTPTagManager::ControlRendererFromText(strRest, CtrlSysBtnBackClose[i],
                                                         MakeResourceID(_T("SYS_BTN_CLOSE_BACK")));
            }
        }
    }
    ReadRenderer(tm, _T("BORDER"), CtrlMainBorder, _T("MAINBRD"));
    ReadRenderer(tm, _T("BORDER_MDICHILD"), CtrlMDIChildBorder, _T("MDICHILDBRD"));
    ReadRenderer(tm, _T("BORDER_DIALOG"), CtrlDialogBorder, _T("DIALOGBRD"));
    if (tm.GetColorElement(_T("MainClientArea"), ColorMainClientArea))
        QVTPRebuildBrush(BrushMainClientArea, ColorMainClientArea);
    return TRUE;
}

// clrGlyph is passed by value and serves as a running default. With COLORS present, Black falls
// back to the caller's colour and Black2 to whatever Black ended up as; if Black is B and Black2
// is missing, both become B. Without COLORS, one ImagesColor or the caller's colour serves both.
void QVTPReadMenuGlyphColors(CQVTPStyleReader& tm, COLORREF clrGlyph)
{
    CString strColors;
    if (tm.TakeElement(_T("COLORS"), strColors))
    {
        CQVTPStyleReader tmColors(strColors);
        tmColors.GetColorElement(_T("Black"), clrGlyph);
        CQVTPMenuGlyphs::SetColor(CQVTPMenuGlyphs::ImageBlack, clrGlyph);
        tmColors.GetColorElement(_T("Black2"), clrGlyph);
        CQVTPMenuGlyphs::SetColor(CQVTPMenuGlyphs::ImageBlack2, clrGlyph);
        const struct
        {
            LPCTSTR lpszTag;
            int nState;
        } others[] = {{_T("Gray"), CQVTPMenuGlyphs::ImageGray},
                      {_T("LtGray"), CQVTPMenuGlyphs::ImageLtGray},
                      {_T("White"), CQVTPMenuGlyphs::ImageWhite},
                      {_T("DkGray"), CQVTPMenuGlyphs::ImageDkGray}};
        // These four have no fallback: a colour the style doesn't name keeps its current value.
        for (const auto& o : others)
        {
            COLORREF clrState = 0;
            if (tmColors.GetColorElement(o.lpszTag, clrState))
                CQVTPMenuGlyphs::SetColor(o.nState, clrState);
        }
    }
    else
    {
        tm.GetColorElement(_T("ImagesColor"), clrGlyph);
        CQVTPMenuGlyphs::SetColor(CQVTPMenuGlyphs::ImageBlack, clrGlyph);
        CQVTPMenuGlyphs::SetColor(CQVTPMenuGlyphs::ImageBlack2, clrGlyph);
    }
}

// Fields that have a brush or pen get it rebuilt as soon as their colour is read, so the two stay
// in step. The glyph colours come last because they default to the menu text.
BOOL CQVTPVisualManager2007::ReadMenuSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    if (tm.GetColorElement(_T("Light"), ColorMenuLight))
        QVTPRebuildBrush(BrushMenuLight, ColorMenuLight);
    // Marked as unset before the read so that a colour from an earlier style can't pass for this
    // one's. LoadStyleSections replaces the mark with the bar background once BARS has been read.
    ColorBarBackgroundDark = kNoColor;
    tm.GetColorElement(_T("Rarely"), ColorBarBackgroundDark);
    if (ColorBarBackgroundDark != kNoColor)
        QVTPRebuildBrush(BrushBarBackgroundDark, ColorBarBackgroundDark);
    tm.GetColorElement(_T("Border"), ColorMenuBorder);
    if (tm.GetColorElement(_T("Separator1"), ColorMenuSeparator1))
        QVTPRebuildPen(PenSeparator, ColorMenuSeparator1);
    if (tm.GetColorElement(_T("Separator2"), ColorMenuSeparator2))
        QVTPRebuildPen(PenMenuSeparator2, ColorMenuSeparator2);
    COLORREF clr = 0;
    if (tm.GetColorElement(_T("GroupBackground"), clr))
        QVTPRebuildBrush(BrushMenuGroupBackground, clr);
    tm.GetColorElement(_T("GroupText"), ColorMenuGroupText);
    if (tm.GetColorElement(_T("ItemBorder"), ColorMenuItemBorder))
        QVTPRebuildPen(PenMenuItemBorder, ColorMenuItemBorder);
    tm.GetIntElement(_T("BorderSize"), PopupMenuBorderSize);
    ReadRenderer(tm, _T("ItemBack"), CtrlMenuItemBack, _T("MENU_ITEM_BACK"));
    // The marker slots are 0 for the check, 1 for the radio mark and 2 for the pin.
    ReadStrip(tm, _T("ItemCheck"), ImagesMenuItemMarker[0], _T("MENU_ITEM_MARKER_C"));
    ReadStrip(tm, _T("ItemRadio"), ImagesMenuItemMarker[1], _T("MENU_ITEM_MARKER_R"));
    ReadStrip(tm, _T("ItemPin"), ImagesMenuItemMarker[2], _T("MENU_ITEM_PIN"));
    ReadRenderer(tm, _T("ItemShowAll"), CtrlMenuItemShowAll, _T("MENU_ITEM_SHOWALL"));
    ReadRenderer(tm, _T("Highlighted"), CtrlMenuHighlighted[0], _T("MENU_BTN"));
    ReadRenderer(tm, _T("HighlightedDisabled"), CtrlMenuHighlighted[1], _T("MENU_BTN_DISABLED"));
    ReadRenderer(tm, _T("ButtonBorder"), CtrlMenuButtonBorder, _T("MENU_BTN_V_SEPARATOR"));
    ReadRenderer(tm, _T("ScrollBtn_T"), CtrlMenuScrollBtn[0], _T("MENU_BTN_SCROLL_T"));
    ReadRenderer(tm, _T("ScrollBtn_B"), CtrlMenuScrollBtn[1], _T("MENU_BTN_SCROLL_B"));
    tm.GetColorElement(_T("TextNormal"), ColorMenuText);
    tm.GetColorElement(_T("TextHighlighted"), ColorMenuTextHighlighted);
    tm.GetColorElement(_T("TextDisabled"), ColorMenuTextDisabled);

    // Must follow the TextNormal read, so that glyphs without a colour of their own match the
    // style's menu text.
    QVTPReadMenuGlyphColors(tm, ColorMenuText);
    return TRUE;
}

// The elements build on each other: DEFAULT feeds TOOLBAR, TOOLBAR feeds MENUBAR, and MENUBAR
// feeds STATUSBAR. The inherited values are assigned inside each block, so a missing element
// leaves its fields as they were and the next one inherits those.
BOOL CQVTPVisualManager2007::ReadBarsSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    CQVTPGlobalData& G = qvtpGlobalData;
    CString str;

    if (tm.TakeElement(_T("DEFAULT"), str))
    {
        CQVTPStyleReader t(str);
        if (t.GetColorElement(_T("Bkgnd"), ColorBarBackground))
            QVTPRebuildBrush(BrushBarBackground, ColorBarBackground);
        // A style that gives just GradientLight gets a flat bar; GradientDark, read next, turns it
        // into a gradient.
        if (t.GetColorElement(_T("GradientLight"), ColorBarGradientLight))
            ColorBarGradientDark = ColorBarGradientLight;
        t.GetColorElement(_T("GradientDark"), ColorBarGradientDark);
    }

    if (tm.TakeElement(_T("TOOLBAR"), str))
    {
        CQVTPStyleReader t(str);
        ColorToolBarText = ColorToolBarTextHighlighted = G.ColorBarText;
        ColorToolBarGradientLight = ColorBarGradientLight;
        ColorToolBarGradientDark = ColorBarGradientDark;
        ColorToolBarGradientMiddle = CQVTPDrawManager::MixColorsWeighted(ColorBarGradientDark, ColorBarGradientLight,
                                                                           1.0, 1, 1);
        t.GetColorElement(_T("GradientLight"), ColorToolBarGradientLight);
        t.GetColorElement(_T("GradientDark"), ColorToolBarGradientDark);
        // The vertical gradient starts from the horizontal one, so it is set after the style's
        // horizontal colours have been read.
        ColorToolBarGradientVertLight = ColorToolBarGradientLight;
        ColorToolBarGradientVertDark = ColorToolBarGradientDark;
        t.GetColorElement(_T("GradientVertLight"), ColorToolBarGradientVertLight);
        t.GetColorElement(_T("GradientVertDark"), ColorToolBarGradientVertDark);
        t.GetColorElement(_T("CustomizeButtonGradientLight"), ColorCustomizeButtonGradientLight);
        t.GetColorElement(_T("CustomizeButtonGradientDark"), ColorCustomizeButtonGradientDark);
        ReadStrip(t, _T("GRIPPER"), ImagesGripper, _T("GRIPPER"));
        ReadStrip(t, _T("TEAR"), ImagesTear, _T("TEAR"));
        ReadRenderer(t, _T("BUTTON"), CtrlToolBarBtn, _T("TB_BTN"));
        t.GetColorElement(_T("TextNormal"), ColorToolBarText);
        t.GetColorElement(_T("TextHighlighted"), ColorToolBarTextHighlighted);
        t.GetColorElement(_T("TextDisabled"), ColorToolBarTextDisabled);
        if (t.GetColorElement(_T("BottomLineColor"), ColorToolBarBottomLine))
            QVTPRebuildPen(PenToolBarBottomLine, ColorToolBarBottomLine);
        // Rebuilt even without a BottomLineColor, as the lighter pen is blended from whatever the
        // line colour is at this point.
        QVTPRebuildPen(PenToolBarBottomLineLight,
                   CQVTPDrawManager::BlendColors(ColorToolBarBottomLine, RGB(255, 255, 255), 95));
        QVTPRebuildPen(PenSeparatorLight, RGB(255, 255, 255));
    }

    if (tm.TakeElement(_T("MENUBAR"), str))
    {
        CQVTPStyleReader t(str);
        // Copied after TOOLBAR has been read, so a toolbar text or gradient colour also applies to
        // the menu bar unless MENUBAR names its own.
        ColorMenuBarGradientLight = ColorToolBarGradientLight;
        ColorMenuBarGradientDark = ColorToolBarGradientDark;
        ColorMenuBarText = ColorToolBarText;
        ColorMenuBarTextHighlighted = ColorToolBarTextHighlighted;
        ColorMenuBarTextDisabled = ColorToolBarTextDisabled;
        t.GetColorElement(_T("GradientLight"), ColorMenuBarGradientLight);
        t.GetColorElement(_T("GradientDark"), ColorMenuBarGradientDark);
        ColorMenuBarGradientVertLight = ColorMenuBarGradientLight;
        ColorMenuBarGradientVertDark = ColorMenuBarGradientDark;
        t.GetColorElement(_T("GradientVertLight"), ColorMenuBarGradientVertLight);
        t.GetColorElement(_T("GradientVertDark"), ColorMenuBarGradientVertDark);
        t.GetColorElement(_T("TextNormal"), ColorMenuBarText);
        t.GetColorElement(_T("TextHighlighted"), ColorMenuBarTextHighlighted);
        t.GetColorElement(_T("TextDisabled"), ColorMenuBarTextDisabled);
        ReadRenderer(t, _T("BUTTON"), CtrlMenuBarBtn, _T("MB_BTN"));
    }

    if (tm.TakeElement(_T("POPUPBAR"), str))
    {
        CQVTPStyleReader t(str);
        ReadRenderer(t, _T("BORDER"), CtrlPopupBorder, _T("POPMENU_BRD"));
        CString strResize;
        // The resize bar gets a reader over its own text, which keeps its tags apart from those of
        // the popup bar around it.
        if (t.TakeElement(_T("RESIZEBAR"), strResize))
        {
            CQVTPStyleReader r(strResize);
            ReadRenderer(r, _T("BACK"), CtrlPopupResizeBar, _T("POPMENU_RSB"));
            ReadStrip(r, _T("ICON_HV"), ImagesPopupResizeBarIcon[0], _T("POPMENU_RSB_ICON_HV"));
            ReadStrip(r, _T("ICON_HVT"), ImagesPopupResizeBarIcon[1], _T("POPMENU_RSB_ICON_HVT"));
            ReadStrip(r, _T("ICON_V"), ImagesPopupResizeBarIcon[2], _T("POPMENU_RSB_ICON_V"));
        }
    }

    if (tm.TakeElement(_T("STATUSBAR"), str))
    {
        CQVTPStyleReader t(str);
        ColorStatusBarText = ColorMenuBarText;
        // Both disabled colours start from the menu bar before either is read, so a TextDisabled
        // alone doesn't change the extended one.
        ColorStatusBarTextDisabled = ColorStatusBarTextExtendedDisabled = ColorMenuBarTextDisabled;
        ReadRenderer(t, _T("BACK"), CtrlStatusBarBack, _T("SB_BACK"));
        ReadRenderer(t, _T("BACK_EXT"), CtrlStatusBarBackExt, _T("SB_BACK_EXT"));
        ReadStrip(t, _T("PANEBORDER"), ImagesStatusBarPaneBorder, _T("SB_PANEBRD"));
        ReadStrip(t, _T("SIZEBOX"), ImagesStatusBarSizeBox, _T("SB_SIZEBOX"));
        t.GetColorElement(_T("TextNormal"), ColorStatusBarText);
        t.GetColorElement(_T("TextDisabled"), ColorStatusBarTextDisabled);
        t.GetColorElement(_T("TextExtendedDisabled"), ColorStatusBarTextExtendedDisabled);
    }

    if (tm.TakeElement(_T("CAPTIONBAR"), str))
    {
        CQVTPStyleReader t(str);
        t.GetColorElement(_T("GradientLight"), ColorCaptionBarGradientLight);
        t.GetColorElement(_T("GradientDark"), ColorCaptionBarGradientDark);
        t.GetColorElement(_T("TextNormal"), ColorCaptionBarText);
        // Set between the two reads so that the message text follows the style's normal text
        // unless TextMessage is given.
        ColorCaptionBarTextMessage = ColorCaptionBarText;
        t.GetColorElement(_T("TextMessage"), ColorCaptionBarTextMessage);
    }

    // SCROLLBAR is optional, and its absence doesn't affect the result of this section.
    ReadScrollBarElement(tm);
    return TRUE;
}

// Fills four renderer arrays from nested HORZ and VERT elements. Each array holds the horizontal
// pair in slots 0 and 1 and the vertical pair in slots 2 and 3, hence the index o * 2 + v.
void CQVTPVisualManager2007::ReadScrollBarElement(CQVTPStyleReader& tm)
{
    CString str;
    if (!tm.TakeElement(_T("SCROLLBAR"), str))
        return;
    CQVTPStyleReader t(str);
    static LPCTSTR const kOrientations[2] = {_T("HORZ"), _T("VERT")};
    static LPCTSTR const kLetters[2] = {_T("H"), _T("V")};
    for (int o = 0; o < 2; o++)
    {
        CString strPart;
        // A missing orientation is skipped, and its two slots in each array are left alone.
        if (!t.TakeElement(kOrientations[o], strPart))
            continue;
        CQVTPStyleReader p(strPart);
        const struct
        {
            LPCTSTR lpszStem;
            CQVTPControlRenderer* pCtrls;
        } kinds[] = {{_T("BACK"), CtrlScrollBarBack},
                     {_T("ITEM"), CtrlScrollBarItem},
                     {_T("THUMB_BACK"), CtrlScrollBarThumbBack},
                     {_T("THUMB_ICON"), CtrlScrollBarThumbIcon}};
        for (const auto& k : kinds)
        {
            for (int v = 0; v < 2; v++)
            {
                CString strKey;
                // Tags count from 1 while slots count from 0. For VERT, THUMB_BACK and v = 0 the
                // key is THUMB_BACK_1, the slot is 2 and the image name is SB_V_THUMB_BACK_1.
                strKey.Format(_T("%s_%d"), k.lpszStem, v + 1);
                ReadRenderer(p, strKey, k.pCtrls[o * 2 + v],
                             CString(_T("SB_")) + kLetters[o] + _T("_") + strKey);
            }
        }
    }
}
