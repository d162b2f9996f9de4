// The Scenic look's reload: the native colours first, then the style document in one pass
// (GLOBALS, MENU, BARS, RIBBON) with the defaults the look computes between sections. The
// style module is the current resource module for the length of the read.
#include "QVTPVisualManagerScenic.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPRendererPictures.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPStyleReader.h"
#include "QVTPXmlThemeSupport.h"

namespace {

// Makes the style module the current resource module; puts the one before back (when there
// was one) however the read ends.
class CStyleModuleScope
{
public:
    // The initialiser saves the current handle before the body replaces it, so the destructor has
    // the earlier module to put back.
    explicit CStyleModuleScope(HINSTANCE hinst) : m_hOld(AfxGetResourceHandle()) { AfxSetResourceHandle(hinst); }
    ~CStyleModuleScope()
    {
        if (m_hOld != NULL)
            AfxSetResourceHandle(m_hOld);
    }

private:
    HINSTANCE m_hOld;
};

} // namespace

// Reads the element lpszTag into ctrl and names its picture through MakeResourceID. Callers pass
// the bare picture name, such as MENU_BTN, so the step from bare name to resource ID stays in one
// place. The context sets in ReadRibbonContext build their IDs themselves.
void CQVTPVisualManagerScenic::ReadRenderer(CQVTPTagManager& tm, LPCTSTR lpszTag, CQVTPControlRenderer& ctrl,
                                            LPCTSTR lpszImage)
{
    tm.GetControlRendererElement(lpszTag, ctrl, MakeResourceID(lpszImage));
}

void CQVTPVisualManagerScenic::ReadStrip(CQVTPTagManager& tm, LPCTSTR lpszTag, CQVTPToolBarImages& images,
                                         LPCTSTR lpszImage)
{
    tm.GetToolBarImagesElement(lpszTag, images, MakeResourceID(lpszImage));
}

// Chooses between three courses: native colours alone, a reset of the style mode when there is no
// style module, or a full load followed by the caption font.
void CQVTPVisualManagerScenic::OnUpdateSystemColors()
{
    QVTPForgetRendererPictures(); // the pictures kept of the style that goes
    CQVTPGlobalData& G = qvtpGlobalData;
    // With 8 bits per pixel or fewer, or in high contrast, the document is not read. This branch
    // does not touch StyleLoaded itself. IsStyleInForce tests the same two conditions, so the
    // painters that ask it turn to the native look even if a style was loaded before.
    if (G.BitsPerPixel <= 8 || G.InHighContrast())
    {
        UpdateNativeColors();
        return;
    }
    if (StyleModule == NULL)
    {
        // Without a module there is nothing to read, so the current mode is set again and this
        // call ends without reaching the load or the font below.
        SetStyleMode(StyleMode, 0);
        return;
    }

    // The caption font is made after a successful load. GetNcCaptionFont returns the native font
    // for as long as FontCaption has no handle.
    if (!LoadStyleDocument())
        return;
    NONCLIENTMETRICS info;
    // CreateFontIndirect attaches a new GDI font to the object, so FontCaption must not be holding
    // one when this line runs.
    if (G.ReadNonClientMetrics(info))
        FontCaption.CreateFontIndirect(&info.lfCaptionFont);
}

// Prepares the ground and hands the document to ReadStyleDocument. The old resources go first,
// then the native colours are set, and both happen before the first return, so a load that stops
// early still ends on native colours. FALSE tells OnUpdateSystemColors to leave out the caption
// font.
BOOL CQVTPVisualManagerScenic::LoadStyleDocument()
{
    CQVTPGlobalData& G = qvtpGlobalData;
    // The scope has to outlive ReadStyleDocument, because the pictures are named and read there as
    // well as the document itself. StyleModule is not NULL here: the caller has tested it.
    CStyleModuleScope module(StyleModule);
    ReleaseStyleResources();
    // Must come before the document is read. The style then replaces the colours it names, and
    // those it does not mention keep their native values.
    UpdateNativeColors();
    if (G.IsWin9x)
        return FALSE;
    FadeInactiveImages = FALSE;

    CQVTPStyleReader tm;
    if (!tm.LoadFromResource(GetStyleResourceName(), _T("STYLE_XML")))
        return FALSE;
    return ReadStyleDocument(tm);
}

// Checks the version, then reads the four sections in a fixed order. The order matters because
// defaults computed between sections use colours from the sections before: the menu text starts
// from the bar text of GLOBALS, and the highlighted edit border from the item border of MENU.
// Returns FALSE when the document is refused.
BOOL CQVTPVisualManagerScenic::ReadStyleDocument(CQVTPTagManager& tm)
{
    CQVTPGlobalData& G = qvtpGlobalData;
    // Cleared first, so that each way of failing the version check below leaves the style marked
    // as not loaded.
    StyleLoaded = FALSE;
    CString strStyle;
    tm.TakeElement(_T("STYLE"), strStyle);
    // From here on the reader holds just the content of STYLE, so the sections are looked up
    // inside it. If there was no STYLE element the string is empty, and the next test refuses the
    // document.
    tm.SetText(strStyle);

    CString strVersion;
    if (!strStyle.IsEmpty() && tm.TakeElement(_T("VERSION"), strVersion))
    {
        CQVTPStyleReader tmVersion(strVersion);
        int nVersion = 0;
        // A missing NUMBER leaves nVersion at 0 and is refused in the same way as a number other
        // than 2007.
        if (tmVersion.GetIntElement(_T("NUMBER"), nVersion) && nVersion == 2007)
        {
            int nType = 0;
            tmVersion.GetIntElement(_T("TYPE"), nType); // read, and of no effect here
            CString strPrefix;
            // An absent prefix is accepted, and IdPrefix keeps the value it has. A damaged one
            // leaves StyleLoaded FALSE, which refuses the whole document although its version
            // number was right.
            switch (tmVersion.GetIdPrefixElement(strPrefix))
            {
            case CQVTPStyleReader::IdPrefixDamaged:
                break;
            case CQVTPStyleReader::IdPrefixRead:
                IdPrefix = strPrefix;
                StyleLoaded = TRUE;
                break;
            case CQVTPStyleReader::IdPrefixAbsent:
                StyleLoaded = TRUE;
                break;
            }
        }
    }
    // A refused document stops here, before a section has been read, so none of its colours have
    // reached the global data.
    if (!StyleLoaded)
        return FALSE;

    ReadGlobals(tm);

    // These defaults wait for ReadGlobals, which may have replaced the bar and grayed text
    // colours. ReadMenu then overrides them one by one, and they stand as they are when MENU is
    // missing.
    ColorMenuText = ColorMenuTextHighlighted = G.ColorBarText;
    ColorMenuTextDisabled = G.ColorGrayText;
    ReadMenu(tm);
    // Both pens take ColorSeparator, which ReadMenu may just have changed through Separator1. Made
    // here and not in ReadMenu, they are rebuilt even if the document has no MENU section.
    QVTPRebuildPen(PenSeparator, ColorSeparator);
    QVTPRebuildPen(PenMenuSeparator1, ColorSeparator);
    QVTPRebuildBrush(BrushBarBackgroundDark, ColorBarBackgroundDark);
    ColorRibbonEdit = ColorRibbonEditHighlighted = ColorRibbonEditPressed = ColorRibbonEditBorder =
        G.ColorBarWindow;
    ColorRibbonEditDisabled = G.ColorBtnFace;
    ColorRibbonEditBorderDisabled = G.ColorBtnShadow;
    // The highlighted and pressed edit borders start from the menu item border, so this line has
    // to follow ReadMenu. ReadRibbonPanel may replace them later from EDIT.
    ColorRibbonEditBorderHighlighted = ColorRibbonEditBorderPressed = ColorMenuItemBorder;
    ColorRibbonEditSelection = G.ColorHilite;
    ColorRibbonPanelText = ColorRibbonPanelTextHighlighted = G.ColorBarText;
    ColorRibbonButtonText = ColorRibbonButtonTextHighlighted = G.ColorBarText;
    ColorRibbonButtonTextDisabled = G.ColorGrayText;

    ReadBars(tm);
    // The starting colours for the category tabs. They must be set before ReadRibbon, where the
    // TAB element may change them and the context categories take them over as their own defaults.
    ColorRibbonCategoryText = ColorRibbonCategoryTextHighlighted = ColorRibbonCategoryTextDisabled =
        G.ColorBarText;

    ReadRibbon(tm);
    return TRUE;
}

// Reads GLOBALS mostly into qvtpGlobalData, which is shared beyond this object, then derives this
// look's own brushes and colours from the result. When the section is missing nothing changes, and
// the derived values at the end are not recomputed either.
void CQVTPVisualManagerScenic::ReadGlobals(CQVTPTagManager& tmStyle)
{
    CString strSection;
    if (!tmStyle.TakeElement(_T("GLOBALS"), strSection))
        return;
    CQVTPStyleReader tm(strSection);
    CQVTPGlobalData& G = qvtpGlobalData;

    // Read ahead of the visual styles test, because the menu and ribbon text defaults in
    // ReadStyleDocument start from the bar text in both cases. The tooltip settings are needed in
    // both cases too: ReadRibbonKeyTip falls back on them.
    tm.GetColorElement(_T("BarText"), G.ColorBarText);
    HasTooltipSettings = tm.GetTooltipSettingsElement(_T("TOOLTIP"), TooltipSettings);
    // This return also passes over the highlight brushes and the values derived at the end of the
    // method.
    if (m_hThemeWindow != NULL)
        return; // with visual styles on, the native colours stand

    tm.GetColorElement(_T("GrayedText"), G.ColorGrayText);
    // The menu shadow follows the bar face for now. MenuShadowColor is read further down so that
    // an explicit value wins over this one.
    if (tm.GetColorElement(_T("BarFace"), G.ColorBarFace))
    {
        QVTPRebuildBrush(G.BrushBarFace, G.ColorBarFace);
        ColorMenuShadow = G.ColorBarFace;
    }
    // The active caption colour is first copied to the inactive one, and InactiveCaption is read
    // afterwards. A document that gives ActiveCaption alone therefore paints both captions alike,
    // while one that gives both keeps them apart. The caption text colours work the same way.
    if (tm.GetColorElement(_T("ActiveCaption"), G.ColorActiveCaption))
    {
        G.ColorInactiveCaption = G.ColorActiveCaption;
        QVTPRebuildBrush(G.BrushActiveCaption, G.ColorActiveCaption);
    }
    if (tm.GetColorElement(_T("CaptionText"), G.ColorCaptionText))
        G.ColorInactiveCaptionText = G.ColorCaptionText;
    tm.GetColorElement(_T("InactiveCaption"), G.ColorInactiveCaption);
    // Rebuilt without a condition, since the colour may have come from either of two elements:
    // ActiveCaption by copy, or InactiveCaption itself.
    QVTPRebuildBrush(G.BrushInactiveCaption, G.ColorInactiveCaption);
    tm.GetColorElement(_T("InactiveCaptionText"), G.ColorInactiveCaptionText);
    tm.GetColorElement(_T("BarShadow"), G.ColorBarShadow);
    tm.GetColorElement(_T("BarDkShadow"), G.ColorBarDkShadow);
    tm.GetColorElement(_T("BarLight"), G.ColorBarLight);
    tm.GetColorElement(_T("BarHilite"), G.ColorBarHilite);
    COLORREF clr = 0;
    if (tm.GetColorElement(_T("FloatToolBarBorder"), clr))
        QVTPRebuildBrush(BrushFloatingBorder, clr);
    if (tm.GetColorElement(_T("HighlightNormal"), ColorHighlight))
        QVTPRebuildBrush(BrushHighlight, ColorHighlight);
    if (tm.GetColorElement(_T("HighlightDown"), ColorHighlightPressed))
        QVTPRebuildBrush(BrushHighlightPressed, ColorHighlightPressed);
    if (tm.GetColorElement(_T("HighlightChecked"), ColorHighlightChecked))
        QVTPRebuildBrush(BrushHighlightChecked, ColorHighlightChecked);
    tm.GetColorElement(_T("PressedButtonBorder"), ColorPressedButtonBorder);
    COLORREF clrHilite = 0, clrTextHilite = 0;
    // Highlight and HighlightText are accepted as a pair. Both go into local variables first, so a
    // document with just one of them leaves the present background and text colours together, and
    // never mixes a new background with an old text colour.
    if (tm.GetColorElement(_T("Highlight"), clrHilite) && tm.GetColorElement(_T("HighlightText"), clrTextHilite))
    {
        G.ColorHilite = clrHilite;
        G.ColorTextHilite = clrTextHilite;
        QVTPRebuildBrush(G.BrushHilite, G.ColorHilite);
    }
    tm.GetColorElement(_T("MenuShadowColor"), ColorMenuShadow);

    // The values from here on are derived from the bar colours, so they must stay below all the
    // reads above. They are recomputed even when an element was missing, from whatever colour is
    // then in force.
    QVTPRebuildBrush(BrushBarFaceLight, G.ColorBarFace);
    QVTPRebuildBrush(BrushBarFace, G.ColorBarFace);
    ColorFrameDark = G.ColorBtnDkShadow;
    QVTPRebuildBrush(BrushGripper, G.ColorBarShadow);
    QVTPRebuildBrush(BrushGripperDither, G.ColorBarShadow);
    ColorPaneBorder = G.ColorBarDkShadow;
    ColorScrollButtonFace = CQVTPDrawManager::ScaleColor(G.ColorBarFace, 91);
    ColorScrollButtonBorder = G.ColorBarShadow;
    ColorBarBorder = CQVTPDrawManager::ScaleColor(G.ColorBarShadow, 110);
}

// Overrides the menu defaults set by ReadStyleDocument. When MENU is missing the method changes
// nothing, and those defaults remain.
void CQVTPVisualManagerScenic::ReadMenu(CQVTPTagManager& tmStyle)
{
    CString strSection;
    if (!tmStyle.TakeElement(_T("MENU"), strSection))
        return;
    CQVTPStyleReader tm(strSection);
    if (tm.GetColorElement(_T("Light"), ColorMenuLight))
        QVTPRebuildBrush(BrushMenuLight, ColorMenuLight);
    // Reset first, so that a document without Rarely does not carry over the colour of the style
    // loaded before.
    ColorBarBackgroundDark = kNoColor;
    tm.GetColorElement(_T("Rarely"), ColorBarBackgroundDark);
    tm.GetColorElement(_T("Border"), ColorMenuBorder);
    tm.GetColorElement(_T("Separator1"), ColorSeparator);
    // ColorLine copies the separator colour after the read, so it follows Separator1 when that is
    // given and the earlier ColorSeparator when it is not.
    ColorLine = ColorSeparator;
    COLORREF clr = 0;
    if (tm.GetColorElement(_T("Separator2"), clr))
        QVTPRebuildPen(PenMenuSeparator2, clr);
    if (tm.GetColorElement(_T("ItemBorder"), ColorMenuItemBorder))
        QVTPRebuildPen(PenMenuItemBorder, ColorMenuItemBorder);
    tm.GetIntElement(_T("BorderSize"), PopupMenuBorderSize);
    ReadRenderer(tm, _T("ItemBack"), CtrlMenuItemBack, _T("MENU_ITEM_BACK"));
    // The index is a contract with OnDrawMenuCheck: 0 holds the check marks and 1 the radio marks.
    ReadStrip(tm, _T("ItemCheck"), ImagesMenuItemMarker[0], _T("MENU_ITEM_MARKER_C"));
    ReadStrip(tm, _T("ItemRadio"), ImagesMenuItemMarker[1], _T("MENU_ITEM_MARKER_R"));
    // Here index 0 is for enabled items and 1 for disabled ones, as OnFillButtonInterior and
    // OnFillMenuImageRect expect.
    ReadRenderer(tm, _T("Highlighted"), CtrlMenuHighlighted[0], _T("MENU_BTN"));
    ReadRenderer(tm, _T("HighlightedDisabled"), CtrlMenuHighlighted[1], _T("MENU_BTN_DISABLED"));
    tm.GetColorElement(_T("TextNormal"), ColorMenuText);
    tm.GetColorElement(_T("TextHighlighted"), ColorMenuTextHighlighted);
    tm.GetColorElement(_T("TextDisabled"), ColorMenuTextDisabled);
    // Must follow the TextNormal read, because it is handed the final ColorMenuText.
    QVTPReadMenuGlyphColors(tm, ColorMenuText);
}

// Reads the bar background and gradient from DEFAULT, and the popup border and resize bar from
// POPUPBAR. Each nested element gets a reader of its own, so a tag is looked up inside its own
// section.
void CQVTPVisualManagerScenic::ReadBars(CQVTPTagManager& tmStyle)
{
    CString strSection;
    if (!tmStyle.TakeElement(_T("BARS"), strSection))
        return;
    CQVTPStyleReader tm(strSection);
    CString str;
    if (tm.TakeElement(_T("DEFAULT"), str))
    {
        CQVTPStyleReader t(str);
        if (t.GetColorElement(_T("Bkgnd"), ColorBarBackground))
        {
            QVTPRebuildBrush(BrushBarBackground, ColorBarBackground);
            QVTPRebuildBrush(BrushBarBackground2, ColorBarBackground);
        }
        t.GetColorElement(_T("GradientLight"), ColorBarGradientLight);
        // The dark end starts equal to the light end, so a document with GradientLight alone gives
        // one flat colour. GradientDark, when present, replaces it on the next line.
        ColorBarGradientDark = ColorBarGradientLight;
        t.GetColorElement(_T("GradientDark"), ColorBarGradientDark);
    }
    if (tm.TakeElement(_T("POPUPBAR"), str))
    {
        CQVTPStyleReader t(str);
        ReadRenderer(t, _T("BORDER"), CtrlPopupBorder, _T("POPMENU_BRD"));
        CString strResize;
        if (t.TakeElement(_T("RESIZEBAR"), strResize))
        {
            CQVTPStyleReader r(strResize);
            ReadRenderer(r, _T("BACK"), CtrlPopupResizeBar, _T("POPMENU_RSB"));
            // The three slots match the choice in OnDrawMenuResizeBar: resize flags 1 take slot 0,
            // flags 3 take slot 1, and other values take slot 2.
            ReadStrip(r, _T("ICON_HV"), ImagesPopupResizeBarIcon[0], _T("POPMENU_RSB_ICON_HV"));
            ReadStrip(r, _T("ICON_HVT"), ImagesPopupResizeBarIcon[1], _T("POPMENU_RSB_ICON_HVT"));
            ReadStrip(r, _T("ICON_V"), ImagesPopupResizeBarIcon[2], _T("POPMENU_RSB_ICON_V"));
        }
    }
}

// Walks the ribbon section by section. CATEGORY has to come before ReadRibbonContext, which starts
// from the category text colours. ReadRibbonKeyTip relies on the tooltip settings that ReadGlobals
// has already stored.
void CQVTPVisualManagerScenic::ReadRibbon(CQVTPTagManager& tmStyle)
{
    CString strSection;
    if (!tmStyle.TakeElement(_T("RIBBON"), strSection))
        return;
    CQVTPStyleReader tm(strSection);
    CString str;
    if (tm.TakeElement(_T("CATEGORY"), str))
    {
        CQVTPStyleReader t(str);
        ReadRenderer(t, _T("BACK"), CtrlRibbonCategoryBack, _T("RB_CAT_BACK"));
        CString strTab;
        if (t.TakeElement(_T("TAB"), strTab))
        {
            CQVTPStyleReader tab(strTab);
            ReadRenderer(tab, _T("BUTTON"), CtrlRibbonCategoryTab, _T("RB_CAT_TAB"));
            tab.GetColorElement(_T("TextNormal"), ColorRibbonCategoryText);
            tab.GetColorElement(_T("TextHighlighted"), ColorRibbonCategoryTextHighlighted);
            tab.GetColorElement(_T("TextDisabled"), ColorRibbonCategoryTextDisabled);
        }
        ReadRenderer(t, _T("TAB_SEPARATOR"), CtrlRibbonCategoryTabSep, _T("RB_CAT_TAB_SEP"));
        ReadRenderer(t, _T("TAB_FRAME"), CtrlRibbonCategoryTabFrame, _T("RB_CAT_TAB_FRAME"));
        ReadRenderer(t, _T("BUTTON_PAGE_L"), CtrlRibbonBtnPage[0], _T("RB_BTN_PAGE_L"));
        ReadRenderer(t, _T("BUTTON_PAGE_R"), CtrlRibbonBtnPage[1], _T("RB_BTN_PAGE_R"));
    }
    ReadRibbonPanel(tm);
    ReadRibbonContext(tm);
    ReadRenderer(tm, _T("MAIN_BUTTON"), CtrlRibbonBtnMain, _T("RB_BTN_MAIN"));
    if (tm.TakeElement(_T("MAIN"), str))
    {
        CQVTPStyleReader t(str);
        ReadRenderer(t, _T("BACK"), CtrlRibbonMainPanel, _T("RB_PNL_MAIN"));
        ReadRenderer(t, _T("BUTTON"), CtrlRibbonBtnMainPanel, _T("RB_BTN_PNL_MAIN"));
    }
    if (tm.TakeElement(_T("CAPTION"), str))
    {
        CQVTPStyleReader t(str);
        ReadRenderer(t, _T("QA"), CtrlRibbonCaptionQA, _T("RB_CAPTION_QA"));
    }
    if (tm.TakeElement(_T("STATUS"), str))
    {
        CQVTPStyleReader t(str);
        ReadRenderer(t, _T("PANE_BUTTON"), CtrlRibbonBtnStatusPane, _T("RB_BTN_STATUS_PANE"));
        CString strSlider;
        if (t.TakeElement(_T("SLIDER"), strSlider))
        {
            CQVTPStyleReader s(strSlider);
            ReadRenderer(s, _T("PLUS"), CtrlRibbonSliderBtnPlus, _T("RB_SLIDER_BTN_PLUS"));
            ReadRenderer(s, _T("MINUS"), CtrlRibbonSliderBtnMinus, _T("RB_SLIDER_BTN_MINUS"));
        }
    }
    if (tm.TakeElement(_T("BORDERS"), str))
    {
        CQVTPStyleReader t(str);
        ReadRenderer(t, _T("QAT"), CtrlRibbonBorderQAT, _T("RB_BRD_QAT"));
        ReadRenderer(t, _T("FLOATY"), CtrlRibbonBorderFloaty, _T("RB_BRD_FLOATY"));
        ReadRenderer(t, _T("PANEL"), CtrlRibbonBorderPanel, _T("RB_BRD_PANEL"));
    }
    ReadRibbonKeyTip(tm);
}

// Reads the panel's backgrounds, caption, buttons and edit colours. ReadStyleDocument has already
// set defaults for the button, edit and panel text colours, so elements missing here leave usable
// values.
void CQVTPVisualManagerScenic::ReadRibbonPanel(CQVTPTagManager& tmRibbon)
{
    CString strPanel;
    if (!tmRibbon.TakeElement(_T("PANEL"), strPanel))
        return;
    CQVTPStyleReader tm(strPanel);
    CString str;
    if (tm.TakeElement(_T("BACK"), str))
    {
        CQVTPStyleReader t(str);
        ReadRenderer(t, _T("FULL"), CtrlRibbonPanelBack, _T("RB_PNL_BACK"));
        ReadRenderer(t, _T("SEPARATOR"), CtrlRibbonPanelBackSep, _T("RB_PNL_BACK_SEP"));
    }
    if (tm.TakeElement(_T("CAPTION"), str))
    {
        CQVTPStyleReader t(str);
        ReadRenderer(t, _T("LAUNCH_BTN"), CtrlRibbonBtnLaunch, _T("RB_BTN_LAUNCH"));
        ReadStrip(t, _T("LAUNCH_ICON"), ImagesRibbonBtnLaunch, _T("RB_BTN_LAUNCH_ICON"));
        t.GetColorElement(_T("TextNormal"), ColorRibbonPanelCaptionText);
        t.GetColorElement(_T("TextHighlighted"), ColorRibbonPanelCaptionTextHighlighted);
    }
    ReadStrip(tm, _T("SEPARATOR"), ImagesRibbonPanelSeparator, _T("RB_PNL_SEPARATOR"));
    ReadRenderer(tm, _T("QAT"), CtrlRibbonPanelQAT, _T("RB_PNL_QAT"));
    if (tm.TakeElement(_T("BUTTONS"), str))
    {
        CQVTPStyleReader t(str);
        // Each row joins a tag, the renderer it fills and the bare picture name. The rows are
        // worked through from top to bottom, and two of them trigger extra work in the loop, so
        // their position counts.
        const struct
        {
            LPCTSTR lpszTag;
            CQVTPControlRenderer* pCtrl;
            LPCTSTR lpszImage;
        } buttons[] = {
            {_T("BUTTON_GROUP_F"), &CtrlRibbonBtnGroupF, _T("RB_BTN_GRP_F")},
            {_T("BUTTON_GROUP_M"), &CtrlRibbonBtnGroupM, _T("RB_BTN_GRP_M")},
            {_T("BUTTON_GROUP_L"), &CtrlRibbonBtnGroupL, _T("RB_BTN_GRP_L")},
            {_T("BUTTON_GROUP_S"), &CtrlRibbonBtnGroupS, _T("RB_BTN_GRP_S")},
            {_T("BUTTON_GROUPMENU_F_C"), &CtrlRibbonBtnGroupMenuF[0], _T("RB_BTN_GRPMENU_F_C")},
            {_T("BUTTON_GROUPMENU_F_M"), &CtrlRibbonBtnGroupMenuF[1], _T("RB_BTN_GRPMENU_F_M")},
            {_T("BUTTON_GROUPMENU_M_C"), &CtrlRibbonBtnGroupMenuM[0], _T("RB_BTN_GRPMENU_M_C")},
            {_T("BUTTON_GROUPMENU_M_M"), &CtrlRibbonBtnGroupMenuM[1], _T("RB_BTN_GRPMENU_M_M")},
            {_T("BUTTON_GROUPMENU_L_C"), &CtrlRibbonBtnGroupMenuL[0], _T("RB_BTN_GRPMENU_L_C")},
            {_T("BUTTON_GROUPMENU_L_M"), &CtrlRibbonBtnGroupMenuL[1], _T("RB_BTN_GRPMENU_L_M")},
            {_T("BUTTON_NORMAL_S"), &CtrlRibbonBtnNormal[0], _T("RB_BTN_NORMAL_S")},
            {_T("BUTTON_NORMAL_B"), &CtrlRibbonBtnNormal[1], _T("RB_BTN_NORMAL_B")},
            {_T("BUTTON_DEFAULT"), &CtrlRibbonBtnDefault, _T("RB_BTN_DEF")},
            {_T("BUTTON_DEFAULT_ICON"), &CtrlRibbonBtnDefaultIcon, _T("RB_BTN_DEF_ICON")},
            {NULL, NULL, NULL}, // the default button's image strip
            {_T("BUTTON_DEFAULT_QAT"), &CtrlRibbonBtnDefaultQAT, _T("RB_BTN_DEF_QAT")},
            {_T("BUTTON_MENU_H_C"), &CtrlRibbonBtnMenuH[0], _T("RB_BTN_MENU_H_C")},
            {_T("BUTTON_MENU_H_M"), &CtrlRibbonBtnMenuH[1], _T("RB_BTN_MENU_H_M")},
            {_T("BUTTON_MENU_V_C"), &CtrlRibbonBtnMenuV[0], _T("RB_BTN_MENU_V_C")},
            {_T("BUTTON_MENU_V_M"), &CtrlRibbonBtnMenuV[1], _T("RB_BTN_MENU_V_M")},
            {_T("BUTTON_CHECK"), &CtrlRibbonBtnCheck, _T("RB_BTN_CHECK")},
            {_T("BUTTON_RADIO"), &CtrlRibbonBtnRadio, _T("RB_BTN_RADIO")},
            {_T("BUTTON_PNL_T"), &CtrlRibbonBtnPalette[0], _T("RB_BTN_PALETTE_T")},
            {_T("BUTTON_PNL_M"), &CtrlRibbonBtnPalette[1], _T("RB_BTN_PALETTE_M")},
            {_T("BUTTON_PNL_B"), &CtrlRibbonBtnPalette[2], _T("RB_BTN_PALETTE_B")},
        };
        for (const auto& b : buttons)
        {
            // The row of NULLs keeps the place of an image strip, which is not a renderer and
            // needs ReadStrip. It has to be caught before pCtrl is dereferenced below.
            if (b.pCtrl == NULL)
            {
                ReadStrip(t, _T("BUTTON_DEFAULT_IMAGE"), ImagesRibbonBtnDefaultImage, _T("RB_BTN_DEF_IMAGE"));
                continue;
            }
            ReadRenderer(t, b.lpszTag, *b.pCtrl, b.lpszImage);
            // The radio row comes right after the check row, so by now both renderers are freshly
            // read and each is scaled once. If the check row were moved below the radio row, it
            // would be read after the scaling and keep its unscaled size.
            if (b.pCtrl == &CtrlRibbonBtnRadio)
            {
                const double dScale = qvtpGlobalData.GetImageScaleFactor();
                CtrlRibbonBtnCheck.ScaleByDPI(dScale);
                CtrlRibbonBtnRadio.ScaleByDPI(dScale);
            }
        }
        t.GetColorElement(_T("TextNormal"), ColorRibbonButtonText);
        t.GetColorElement(_T("TextHighlighted"), ColorRibbonButtonTextHighlighted);
        t.GetColorElement(_T("TextDisabled"), ColorRibbonButtonTextDisabled);
    }
    if (tm.TakeElement(_T("EDIT"), str))
    {
        CQVTPStyleReader t(str);
        const struct
        {
            LPCTSTR lpszTag;
            COLORREF* pColor;
        } colours[] = {{_T("Normal"), &ColorRibbonEdit},
                       {_T("Highlighted"), &ColorRibbonEditHighlighted},
                       {_T("Disabled"), &ColorRibbonEditDisabled},
                       {_T("Pressed"), &ColorRibbonEditPressed},
                       {_T("BorderNormal"), &ColorRibbonEditBorder},
                       {_T("BorderHighlighted"), &ColorRibbonEditBorderHighlighted},
                       {_T("BorderDisabled"), &ColorRibbonEditBorderDisabled},
                       {_T("BorderPressed"), &ColorRibbonEditBorderPressed},
                       {_T("Selection"), &ColorRibbonEditSelection}};
        // Writes straight into the members through the table's pointers. A colour the document
        // leaves out keeps the default computed in ReadStyleDocument.
        for (const auto& c : colours)
            t.GetColorElement(c.lpszTag, *c.pColor);
        CString strButton;
        if (t.TakeElement(_T("BUTTON"), strButton))
        {
            CQVTPStyleReader b(strButton);
            ReadRenderer(b, _T("IMAGE"), CtrlRibbonComboBoxBtn, _T("COMBOBOX_BTN"));
        }
    }
    // These are the panel's own text colours. The same tags inside CAPTION and BUTTONS go to other
    // members through the nested readers.
    tm.GetColorElement(_T("TextNormal"), ColorRibbonPanelText);
    tm.GetColorElement(_T("TextHighlighted"), ColorRibbonPanelTextHighlighted);
}

// Builds seven context category sets from one description. Geometry and text colours are read once
// and shared, and the sets differ in their pictures alone.
void CQVTPVisualManagerScenic::ReadRibbonContext(CQVTPTagManager& tmRibbon)
{
    CString strContext;
    if (!tmRibbon.TakeElement(_T("CONTEXT"), strContext))
        return;
    CQVTPStyleReader tm(strContext);
    CString strCategory;
    if (tm.TakeElement(_T("CATEGORY"), strCategory))
    {
        CQVTPStyleReader t(strCategory);
        // Parameters are read instead of finished renderers, so that the loop below can use them
        // again with another picture for each set.
        CQVTPControlRendererParams prBack, prTab, prCaption, prBtnDefault, prSeparator, prPanel;
        COLORREF clrTabText = ColorRibbonCategoryText;
        // The caption starts from the ordinary category text, taken before the context's TAB is
        // read. If that TAB sets TextNormal to red and CAPTION sets nothing, the tab text turns
        // red and the caption keeps the category colour.
        COLORREF clrCaptionText = clrTabText;
        COLORREF clrTabTextHighlighted = ColorRibbonCategoryTextHighlighted;

        t.GetControlRendererParamsElement(_T("BACK"), prBack);
        CString str;
        if (t.TakeElement(_T("TAB"), str))
        {
            CQVTPStyleReader tab(str);
            tab.GetControlRendererParamsElement(_T("BUTTON"), prTab);
            tab.GetColorElement(_T("TextNormal"), clrTabText);
            tab.GetColorElement(_T("TextHighlighted"), clrTabTextHighlighted);
        }
        if (t.TakeElement(_T("CAPTION"), str))
        {
            CQVTPStyleReader caption(str);
            caption.GetControlRendererParamsElement(_T("BACK"), prCaption);
            caption.GetColorElement(_T("TextNormal"), clrCaptionText);
        }
        t.GetControlRendererParamsElement(_T("BUTTON_DEFAULT"), prBtnDefault);
        t.GetControlRendererParamsElement(_T("SEPARATOR"), prSeparator);
        t.GetControlRendererParamsElement(_T("PANEL"), prPanel);

        const TCHAR letters[] = _T("ROYGBIV");
        // The letter's position is the index of the set: R fills RibbonContextSet[0] and V fills
        // RibbonContextSet[6]. The bound is written out because the array also holds the
        // terminating null as an eighth element.
        for (int i = 0; i < 7; i++)
        {
            CString strLetter(letters[i]);
            // MakeResourceID is applied to the base, and the part name is appended to its result.
            // For i = 3 the bare base is RB_CTX_G_, and the tab picture's bare name becomes
            // RB_CTX_G_CAT_TAB.
            const CString strBase = MakeResourceID(_T("RB_CTX_") + strLetter + _T("_"));
            prBtnDefault.m_strBmpResID = strBase + _T("BTN_DEF");
            prTab.m_strBmpResID = strBase + _T("CAT_TAB");
            prCaption.m_strBmpResID = strBase + _T("CAT_CAPTION");
            prBack.m_strBmpResID = strBase + _T("CAT_BACK");
            prSeparator.m_strBmpResID = strBase + _T("CAT_SEPARATOR");
            prPanel.m_strBmpResID = strBase + _T("CAT_PANEL");

            XRibbonContextCategory& set = RibbonContextSet[i];
            set.CtrlBtnDefault.Create(prBtnDefault);
            set.CtrlCaption.Create(prCaption);
            set.CtrlBack.Create(prBack);
            set.CtrlTab.Create(prTab);
            set.CtrlSeparator.Create(prSeparator);
            set.CtrlPanel.Create(prPanel);
            set.ColorCaptionText = clrCaptionText;
            set.ColorTabText = clrTabText;
            set.ColorTabTextHighlighted = clrTabTextHighlighted;
        }
    }
    ReadRenderer(tm, _T("SEPARATOR"), CtrlRibbonContextSeparator, _T("RB_CTX_SEPARATOR"));
}

// Reads the key tip's back and its two text colours, filling each gap from the next best source.
// The normal colour must be settled first, because the disabled one may be computed from it.
void CQVTPVisualManagerScenic::ReadRibbonKeyTip(CQVTPTagManager& tmRibbon)
{
    CString strKeyTip;
    if (!tmRibbon.TakeElement(_T("KEYTIP"), strKeyTip))
        return;
    CQVTPStyleReader tm(strKeyTip);
    ReadRenderer(tm, _T("BACK"), CtrlRibbonKeyTip, _T("RB_KEYTIP_BACK"));
    tm.GetColorElement(_T("TextNormal"), ColorRibbonKeyTipText);
    // Remembers that the text colour came from the system, since the disabled colour is then
    // chosen differently.
    BOOL bSystemText = FALSE;
    // With no colour set, the tooltip text colour is used if the style gave one, otherwise the
    // system's tooltip text colour.
    if (ColorRibbonKeyTipText == kNone)
    {
        if (HasTooltipSettings && TooltipSettings.m_clrText != kNone)
            ColorRibbonKeyTipText = TooltipSettings.m_clrText;
        else
        {
            ColorRibbonKeyTipText = ::GetSysColor(COLOR_INFOTEXT);
            bSystemText = TRUE;
        }
    }
    tm.GetColorElement(_T("TextDisabled"), ColorRibbonKeyTipTextDisabled);
    // If the text fell back to COLOR_INFOTEXT, the disabled text is the global gray. If it came
    // from the document or the tooltip settings, it is a blend of that colour with the bar window
    // colour, so it stays related to the normal text.
    if (ColorRibbonKeyTipTextDisabled == kNone)
    {
        ColorRibbonKeyTipTextDisabled =
            bSystemText ? qvtpGlobalData.ColorGrayText
                        : CQVTPDrawManager::BlendColors(ColorRibbonKeyTipText, qvtpGlobalData.ColorBarWindow, 50);
    }
}
