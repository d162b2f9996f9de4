// The Carbon look: the Office 2007 look in its Black style with a "STYLE_XML" document of its
// own ("CARBON_IDX_QVT_STYLE") read over it. What the Carbon document gives is kept twice: as
// the document gives it (the style copy) and as painting uses it (the live value). The link
// tables tie each style copy to its live value, so one pass (ApplyColorLinks) retints the whole
// look by a hue and a saturation shift while the document's values stay untouched.
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGERCARBON_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGERCARBON_H

#include "QVTPVisualManager2007.h"

class CQVTPVisualManagerCarbon : public CQVTPVisualManager2007
{
    DECLARE_DYNCREATE(CQVTPVisualManagerCarbon)
public:
    CQVTPVisualManagerCarbon();
    virtual ~CQVTPVisualManagerCarbon();

    // ---- style selection -------------------------------------------------------------------
    // Hands the current resource module to the Office 2007 family when it holds the Carbon
    // document; FALSE, changing nothing, when it does not. The argument is not read.
    static BOOL SetStyle(int nStyle = 0);
    static CString GetStyleResourceName();

    // ---- refresh ---------------------------------------------------------------------------
    // The Black style first, then the Carbon document over it, then the links.
    virtual void OnUpdateSystemColors();
    virtual void ReleaseStyleResources();

    // The Carbon document in the reader (its STYLE element and what it holds) read over the
    // current values: VERSION, then the sections. FALSE, with no section read, when no style
    // stands (a VERSION other than 2007 and no Black style loaded before).
    BOOL ReadCarbonDocument(CQVTPTagManager& tm);

    // ---- operations added by this class (overridable, in this order) -----------------------
    // Stores the shifts (hue in degrees, saturation on 0..1) and reapplies the links; the same
    // shifts again, or a shift that is not a finite number, change nothing.
    virtual void OnStyleColorsChanged(double dHueShift, double dSaturationShift);
    // Recomputes every live value from its style copy with the stored shifts.
    virtual void ApplyColorLinks();

    // A style copy and the live value it sets.
    struct XLinkImages
    {
        CQVTPToolBarImages* Source;
        CQVTPToolBarImages* Target;
    };
    struct XLinkColors
    {
        COLORREF* Source;
        COLORREF* Target;
    };

    // ---- members (declaration order is the theme's data model) -----------------------------
    CQVTPControlRenderer StyleCtrlMainBorderCaption, StyleCtrlMainBorderLeft, StyleCtrlMainBorderRight,
        StyleCtrlMainBorderTopBottom, StyleCtrlMainBorder, StyleCtrlMDIChildBorder, StyleCtrlMiniBorderCaption,
        StyleCtrlMiniBorderTopBottom, StyleCtrlMiniBorder, StyleCtrlDialogBorder;
    CQVTPControlRenderer StyleCtrlSysBtnBack[2], StyleCtrlSysBtnBackClose[2];
    CQVTPControlRenderer StyleCtrlStatusBarBack, StyleCtrlStatusBarBackExt, StyleCtrlMenuBarBtn, StyleCtrlPopupBorder;
    CQVTPToolBarImages StyleImagesGripper, StyleImagesTear, StyleImagesStatusBarPaneBorder,
        StyleImagesStatusBarSizeBox;
    CQVTPControlRenderer StyleCtrlToolBarBtn, StyleCtrlMenuItemBack;
    CQVTPToolBarImages StyleImagesMenuItemCheck, StyleImagesMenuItemRadio;
    CQVTPControlRenderer StyleCtrlRibbonBtnPush;
    COLORREF StyleColorBarFace, StyleColorActiveCaption, StyleColorInactiveCaption, StyleColorBarShadow,
        StyleColorBarDkShadow, StyleColorBarLight, StyleColorFloatToolBarBorder, StyleColorHighlightGradientDark,
        StyleColorHighlightGradientLight, StyleColorHighlightDnGradientDark, StyleColorHighlightDnGradientLight,
        StyleColorHighlightCheckedGradientDark, StyleColorHighlightCheckedGradientLight,
        StyleColorPressedButtonBorder, StyleColorDlgBack, StyleColorDlgButtonsArea, StyleColorMainClientArea,
        StyleColorMenuLight, StyleColorMenuBorder, StyleColorMenuRarely, StyleColorMenuItemBorder,
        StyleColorMenuGutterLight, StyleColorMenuGutterDark, StyleColorMenuSeparator1, StyleColorMenuSeparator2,
        StyleColorToolBarSeparatorLight, StyleColorToolBarSeparatorDark, StyleColorBarBkgnd,
        StyleColorBarGradientLight, StyleColorBarGradientDark, StyleColorToolBarGradientLight,
        StyleColorToolBarGradientDark, StyleColorToolBarGradientMiddle, StyleColorToolBarGradientVertLight,
        StyleColorToolBarGradientVertDark, StyleColorCustomizeButtonGradientLight,
        StyleColorCustomizeButtonGradientDark, StyleColorToolBarBottomLine, StyleColorMenuBarGradientLight,
        StyleColorMenuBarGradientDark, StyleColorMenuBarGradientVertLight, StyleColorMenuBarGradientVertDark,
        StyleColorCaptionBarGradientLight, StyleColorCaptionBarGradientDark;
    COLORREF StyleColorTab3D[6], StyleColorTabFlat[6];
    COLORREF StyleColorPopupGradientLight, StyleColorPopupGradientDark;
    CQVTPTooltipSettings StyleToolTipSettings;
    // live frame borders of the main window and of floating mini frames
    CQVTPControlRenderer CtrlMainBorderLeft, CtrlMainBorderRight, CtrlMainBorderTopBottom;
    CQVTPControlRenderer CtrlMiniBorderCaption, CtrlMiniBorderTopBottom, CtrlMiniBorder;
    CQVTPControlRenderer CtrlSysBtnBackCloseLive[2];
    // hot caption-button backgrounds and the mini frame's buttons (not linked)
    CQVTPControlRenderer CtrlSysBtnBackHot[2], CtrlSysBtnBackCloseHot[2];
    CQVTPControlRenderer CtrlMiniSysBtn;
    COLORREF ColorMenuGutterLight, ColorMenuGutterDark;
    COLORREF ColorToolBarSeparatorLight, ColorToolBarSeparatorDark;
    COLORREF ColorFloatToolBarBorder;
    COLORREF ColorLinkText, ColorLinkHotText, ColorActionText;
    bool IsLoadingStyle;
    CArray<XLinkImages, const XLinkImages&> LinkImages;
    CArray<XLinkColors, const XLinkColors&> LinkColors;
    double HueShift;
    double SaturationShift;

    // One colour shifted as the links shift it: hue added (degrees), saturation added and
    // clamped to 0..1, lightness kept.
    static COLORREF ShiftColor(COLORREF clr, double dHueShift, double dSaturationShift);

protected:
    // The document's sections, read into the style copies (and a few live fields).
    void ReadCarbonGlobals(const CString& strSection);
    void ReadCarbonMainWnd(const CString& strSection);
    void ReadCarbonMiniWnd(const CString& strSection);
    void ReadCarbonMenu(const CString& strSection);
    void ReadCarbonBars(const CString& strSection);
    void ReadCarbonTabs(const CString& strSection);
    void ReadCarbonRibbon(const CString& strSection);
    void ReadCarbonOutlook(const CString& strSection);
    void ReadCarbonPopup(const CString& strSection);
    // The style colours' released state.
    void ReleaseStyleColors();
    void AddImageLink(CQVTPControlRenderer& source, CQVTPControlRenderer& target);
    void AddImageLink(CQVTPToolBarImages& source, CQVTPToolBarImages& target);
    void AddColorLink(COLORREF& source, COLORREF& target);
    // One image link's pixels; skipped when the two bitmaps are not alike 32-bit DIB sections.
    void ApplyImageLink(const XLinkImages& link) const;
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGERCARBON_H
