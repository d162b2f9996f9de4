// The Windows 7 "Scenic" look: the native Windows look with menus, the popup bar and the ribbon
// drawn from one "STYLE_XML" document ("SCENIC_IDX_QVT_STYLE") and the images it names, looked
// up in a style module the theme holds (the application's resource module when that holds the
// document, or a module the application hands over). Everything the style does not give paints
// the native way. Each colour refresh reads the document again, in one pass.
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGERSCENIC_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGERSCENIC_H

#include "QVTPBitmapCache.h"
#include "QVTPControlRenderer.h"
#include "QVTPTooltipSettings.h"
#include "QVTPWinXPVisualManager.h"

class CQVTPTagManager;

class CQVTPVisualManagerScenic : public CQVTPWinXPVisualManager
{
    DECLARE_DYNCREATE(CQVTPVisualManagerScenic)
public:
    CQVTPVisualManagerScenic();
    virtual ~CQVTPVisualManagerScenic();

    // The requested style mode, for every instance: 0 automatic, 1 styled, 2 plain (native).
    static int StyleMode;
    // The mode in force: the requested one, or for 0 plain on Windows 8 and later, else styled.
    static int GetStyle();

    // ---- operations added by this class (overridable, in this order) -----------------------
    // Adopts the current resource module when it holds the style document (the argument is
    // not read); TRUE at once when a module is held already.
    virtual BOOL LoadStyleLibrary(int nUnused = 0);
    // Stores the mode; styled loads the library, plain drops the style and paints natively.
    virtual BOOL SetStyleMode(int nMode, int nValue = 0);
    // A new style module refreshes the installed Scenic theme; the one held already does not.
    virtual void SetResourceHandle(HINSTANCE hinstRes);
    // Forgets the module (never frees it) and the ID prefix.
    virtual void FreeStyleLibrary();
    virtual CString MakeResourceID(LPCTSTR lpszName);
    // The file name an application may ship its style module under; only reported.
    virtual CString GetStyleDllName();
    virtual CString GetStyleResourceName();
    // Two adjacent 1-pixel lines across the middle of the rectangle (QVTPDrawFramedRect).
    virtual void DrawFramedRect(CDC* pDC, const CRect& rect, CPen& pen1, CPen& pen2, BOOL bHorz);
    virtual void DrawFramedRectDefault(CDC* pDC, const CRect& rect, BOOL bHorz);
    // One caption button (SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_CONTEXTHELP);
    // nState 0 normal, 1 pressed, 2 highlighted.
    virtual void DrawNcBtn(CDC* pDC, const CRect& rect, UINT nButton, int nState, BOOL bSmall, BOOL bActive,
                           BOOL bMDI, BOOL bEnabled);
    // A caption's title on one line with an ellipsis; the rectangle is narrowed to the text.
    virtual void DrawNcText(CDC* pDC, CRect& rect, const CString& strTitle, BOOL bActive, BOOL bIsRTL,
                            BOOL bTextCenter, BOOL bGlass = FALSE, int nGlowSize = 0,
                            COLORREF clrGlow = (COLORREF)-1);
    // Drops every style resource: images, strips, caches, tooltip settings, the loaded flag.
    virtual void ReleaseStyleResources();

    // More than 8 bits per pixel, no high contrast, and a style loaded.
    BOOL IsStyleInForce() const;

    // ---- window frame under a caption-painting ribbon bar (style or not) --------------------
    virtual void OnActivateApp(CWnd* pWnd, BOOL bActive);
    // A frame flagged WF_STAYACTIVE stays active; a disabled one is drawn inactive.
    virtual BOOL OnNcActivate(CWnd* pWnd, BOOL bActive);
    // The visual style's caption and border parts; a maximised frame paints nothing.
    virtual BOOL OnNcPaint(CWnd* pWnd, const CObList& lstSysButtons, CRect rectRedraw);

    // ---- painting: bar backgrounds ---------------------------------------------------------
    virtual void OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                     BOOL bNCArea = FALSE);

    // ---- painting: caption text, check marks, menus, light areas ---------------------------
    virtual CFont& GetNcCaptionFont();
    // The global caption text colours, style or not.
    virtual COLORREF GetNcCaptionTextColor(BOOL bActive, BOOL bFlag = FALSE);
    // Plain mode before Windows 8 fills dialog parents with a light grey.
    virtual BOOL FillThemeParentBackground(CDC* pDC, CWnd* pWnd, CRect rect);
    virtual BOOL DrawThemeCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                                   BOOL bPressed);
    virtual BOOL DrawThemeRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                                      BOOL bPressed);
    virtual void OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed,
                                  BOOL bEnabled);
    virtual void OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bOn, BOOL bHighlighted, BOOL bPressed,
                                   BOOL bEnabled);
    virtual COLORREF OnDrawSeparatorLine(CDC* pDC, CObject* pOwner, int x1, int y, int x2, BOOL bFlag = FALSE);
    virtual void OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz);
    virtual void OnFillLightFaceArea(CDC* pDC, CObject* pOwner, CRect rect);
    virtual void OnFillPlannerWeekBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual void OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnFillMenuButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect);
    virtual COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect);
    virtual void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags);
    virtual void OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuCheck(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, BOOL bHighlight,
                                 BOOL bIsRadio);
    virtual COLORREF GetHighlightedMenuItemTextColor(CQVTPToolbarMenuButton* pButton);
    virtual COLORREF GetMenuItemTextColor(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled);
    virtual BOOL IsHighlightWholeMenuItem();
    virtual void OnFillNativeMenuBackground(CDC* pDC, CRect rect);
    // RIBBON/PANEL/CAPTION/TextNormal (-1 until a style gives it); draws nothing.
    virtual COLORREF OnFillRibbonPanelCaption(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectCaption);

    // ---- painting: controls, message bar, tabs, lists, calculator ---------------------------
    // Styled only for the drop button of a ribbon combo.
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                       CQVTPToolbarComboBoxButton* pButton);
    virtual CSize GetCheckRadioDefaultSize(CSize& size);
    virtual COLORREF GetCaptionBarTextColor(CQVTPCaptionBar* pBar);
    virtual void OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect);
    // The message bar with a colour of its own gets rounded gradient buttons.
    virtual COLORREF OnFillCaptionBarButton(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                            BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                            BOOL bIsSysButton);
    virtual void OnDrawCaptionBarButtonBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                              BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                              BOOL bIsSysButton);
    virtual void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText);
    // A coloured tab gets a gradient of its colour, style or not.
    virtual void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                           const CQVTPBaseTabWnd* pTabWnd);
    virtual void GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                   COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                   COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack);
    virtual COLORREF OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused,
                                               BOOL bSelected);
    virtual COLORREF GetItemListGroupTextColor(CQVTPItemList* pList);
    virtual BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, CQVTPToolBarImages* pImages, int nBtnType,
                                        int state, CQVTPCalculator* pCalculator);
    virtual BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                         CQVTPCalculator* pCalculator);
    virtual COLORREF GetCalculatorButtonTextColor(BOOL bIsUserCommand, UINT nCmd);
    virtual void OnDrawClearButton(CDC* pDC, CQVTPButton* pButton, CRect rect);
    // -1 (the caller's default) without the style.
    virtual COLORREF GetStatusBarTextColor(CQVTPStatusBar* pStatusBar);
    virtual BOOL GetToolTipInfo(CQVTPTooltipSettings& params, UINT nType = (UINT)-1);

    // ---- painting: ribbon caption, categories, panels ---------------------------------------
    virtual void OnDrawRibbonCaption(CDC* pDC, CQVTPRibbonBar* pBar, CRect rectCaption, CRect rectText);
    // The visual style's caption buttons, style or not.
    virtual COLORREF OnDrawRibbonCaptionButton(CDC* pDC, CQVTPRibbonCaptionButton* pButton);
    virtual void OnDrawRibbonApplicationButton(CDC* pDC, CQVTPRibbonButton* pButton);
    // Drops the recoloured application button, which the next paint builds in the new colour.
    virtual void SetRibbonMainButtonMode(COLORREF clr);
    virtual void OnDrawRibbonCategory(CDC* pDC, CQVTPRibbonCategory* pCategory, CRect rectCategory);
    virtual void OnDrawRibbonCategoryScroll(CDC* pDC, CQVTPRibbonCategoryScroll* pScroll);
    virtual COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CQVTPRibbonTab* pTab, BOOL bIsActive);
    virtual COLORREF OnDrawRibbonContextCategory(CDC* pDC, CQVTPRibbonCategory* pCategory);
    virtual int GetRibbonCategoryIndent(CQVTPRibbonCategory* pCategory);
    virtual void OnDrawRibbonBackstageTopLine(CDC* pDC, CObject* pOwner, CRect rect);
    // Plain mode paints only a separator line, style or not.
    virtual COLORREF OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption);
    virtual void OnDrawRibbonLaunchButton(CDC* pDC, CQVTPRibbonLaunchButton* pButton, CQVTPRibbonPanel* pPanel);
    virtual void OnDrawRibbonDefaultPaneButton(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonKeyTip(CDC* pDC, CQVTPBaseRibbonElement* pElement, CRect rect, CString str);
    virtual BOOL IsRibbonKeyTipsThemed();
    virtual int GetRibbonQATButtonHeight() { return 13; }
    virtual void OnDrawRibbonMainPanelFrame(CDC* pDC, CQVTPRibbonMainPanel* pPanel, CRect rect);
    virtual void OnDrawRibbonMainPanelButtonsBorder(CDC* pDC, CObject* pOwner, CRect rect);

    // ---- painting: ribbon buttons, edits, galleries, status bar, popups ----------------------
    virtual COLORREF OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual COLORREF GetRibbonButtonsGroupTextColor(CDC* pDC, CQVTPRibbonButtonsGroup* pGroup, BOOL bFlag = FALSE);
    virtual COLORREF OnFillRibbonRecentFilesItem(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem, BOOL& bDrawFrame);
    virtual void OnDrawRibbonRecentFilesSeparator(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem);
    virtual void OnDrawRibbonMenuCheckFrame(CDC* pDC, CQVTPRibbonButton* pButton, CRect rect);
    virtual COLORREF GetRibbonEditBackgroundColor(CQVTPRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                  BOOL bIsPaneHighlighted, BOOL bIsDisabled);
    virtual COLORREF GetRibbonEditDisabledTextColor(BOOL bDisabled);
    virtual COLORREF GetRibbonCheckBoxDisabledTextColor(BOOL bDisabled);
    virtual void OnDrawIndicatorDot(CDC* pDC, CRect rect, BOOL bIsDisabled, BOOL bFurther1 = FALSE,
                                    BOOL bFurther2 = FALSE);
    virtual void OnDrawRibbonPaletteButton(CDC* pDC, CQVTPRibbonPaletteButton* pButton);
    virtual void OnDrawRibbonPaletteBorder(CDC* pDC, CQVTPRibbonPaletteButton* pButton, CRect rectBorder);
    // A status-bar pane button (the owner), hot or checked.
    virtual COLORREF OnDrawRibbonStatusBarSlider(CDC* pDC, CObject* pOwner, CQVTPRibbonSlider* pSlider);
    virtual void OnDrawRibbonSliderZoomButton(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect, BOOL bIsZoomOut,
                                              BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled);
    virtual void OnFillRibbonMenuFrameBackground(CDC* pDC, CQVTPRibbonPanelMenu* pMenu, CRect rect);
    virtual int GetRibbonPopupBorderSize(const CQVTPRibbonPanelMenu* pPopup) const;

    // A renderer through a cache of full-width images, one per height, drawn sliced.
    void DrawCached(CDC* pDC, CQVTPControlRenderer& ctrl, CQVTPBitmapCache& cache, const CRect& rect, int nImage);

    // ---- refresh ---------------------------------------------------------------------------
    virtual void OnUpdateSystemColors();
    // A document in the reader (its STYLE element and what it holds) read over the clean slate:
    // VERSION, then the sections. FALSE, with no section read, when VERSION/NUMBER is not 2007.
    BOOL ReadStyleDocument(CQVTPTagManager& tm);

    // One context colour's images, caches and text colours.
    struct XRibbonContextCategory
    {
        CQVTPControlRenderer CtrlBtnDefault, CtrlCaption, CtrlBack, CtrlTab, CtrlSeparator, CtrlPanel;
        CQVTPBitmapCache CacheBack, CacheBtnDefault, CachePanel;
        COLORREF ColorCaptionText, ColorTabText, ColorTabTextHighlighted;
    };

    // ---- members (declaration order is the theme's data model) -----------------------------
    CFont FontCaption;
    CPen PenMenuSeparator1, PenMenuSeparator2;
    CBrush BrushBarFace;
    BOOL StyleLoaded;

    // style items: MENU
    CQVTPControlRenderer CtrlMenuItemBack;
    CQVTPToolBarImages ImagesMenuItemMarker[2]; // check, radio
    CQVTPControlRenderer CtrlMenuHighlighted[2]; // enabled, disabled
    COLORREF ColorMenuText, ColorMenuTextHighlighted, ColorMenuTextDisabled;
    // BARS
    COLORREF ColorBarGradientLight, ColorBarGradientDark;
    CQVTPControlRenderer CtrlPopupBorder, CtrlPopupResizeBar;
    CQVTPToolBarImages ImagesPopupResizeBarIcon[3]; // HV, HVT, V
    // RIBBON
    CQVTPControlRenderer CtrlRibbonCategoryBack, CtrlRibbonCategoryTab, CtrlRibbonCategoryTabSep,
        CtrlRibbonCategoryTabFrame;
    CQVTPControlRenderer CtrlRibbonBtnPage[2]; // left, right
    COLORREF ColorRibbonCategoryText, ColorRibbonCategoryTextHighlighted, ColorRibbonCategoryTextDisabled;
    CQVTPControlRenderer CtrlRibbonPanelBack, CtrlRibbonPanelBackSep;
    CQVTPControlRenderer CtrlRibbonBtnLaunch;
    CQVTPToolBarImages ImagesRibbonBtnLaunch;
    COLORREF ColorRibbonPanelCaptionText, ColorRibbonPanelCaptionTextHighlighted;
    CQVTPToolBarImages ImagesRibbonPanelSeparator;
    CQVTPControlRenderer CtrlRibbonPanelQAT;
    CQVTPControlRenderer CtrlRibbonBtnGroupF, CtrlRibbonBtnGroupM, CtrlRibbonBtnGroupL, CtrlRibbonBtnGroupS;
    CQVTPControlRenderer CtrlRibbonBtnGroupMenuF[2], CtrlRibbonBtnGroupMenuM[2], CtrlRibbonBtnGroupMenuL[2];
    CQVTPControlRenderer CtrlRibbonBtnNormal[2]; // small, big
    CQVTPControlRenderer CtrlRibbonBtnDefault, CtrlRibbonBtnDefaultIcon;
    CQVTPToolBarImages ImagesRibbonBtnDefaultImage;
    CQVTPControlRenderer CtrlRibbonBtnDefaultQAT;
    CQVTPControlRenderer CtrlRibbonBtnMenuH[2], CtrlRibbonBtnMenuV[2]; // command, menu part
    CQVTPControlRenderer CtrlRibbonBtnCheck, CtrlRibbonBtnRadio;
    CQVTPControlRenderer CtrlRibbonBtnPalette[3]; // top, middle, bottom
    COLORREF ColorRibbonButtonText, ColorRibbonButtonTextHighlighted, ColorRibbonButtonTextDisabled;
    COLORREF ColorRibbonEdit, ColorRibbonEditHighlighted, ColorRibbonEditDisabled, ColorRibbonEditPressed;
    COLORREF ColorRibbonEditBorder, ColorRibbonEditBorderHighlighted, ColorRibbonEditBorderDisabled,
        ColorRibbonEditBorderPressed;
    COLORREF ColorRibbonEditSelection;
    CQVTPControlRenderer CtrlRibbonComboBoxBtn;
    COLORREF ColorRibbonPanelText, ColorRibbonPanelTextHighlighted;
    CQVTPControlRenderer CtrlRibbonContextSeparator;
    CQVTPControlRenderer CtrlRibbonBtnMain;
    CQVTPControlRenderer CtrlRibbonMainPanel, CtrlRibbonBtnMainPanel;
    CQVTPControlRenderer CtrlRibbonCaptionQA;
    CQVTPControlRenderer CtrlRibbonBtnStatusPane;
    CQVTPControlRenderer CtrlRibbonSliderBtnPlus, CtrlRibbonSliderBtnMinus;
    CQVTPControlRenderer CtrlRibbonBorderQAT, CtrlRibbonBorderFloaty, CtrlRibbonBorderPanel;
    CQVTPControlRenderer CtrlRibbonKeyTip;
    COLORREF ColorRibbonKeyTipText, ColorRibbonKeyTipTextDisabled;

    CQVTPControlRenderer CtrlRibbonBtnMainColored;
    // red, orange, yellow, green, blue, indigo, violet
    XRibbonContextCategory RibbonContextSet[7];
    // category and panel backgrounds, the group buttons, the group menu buttons, the default
    // panel button
    CQVTPBitmapCache CacheRibbonCategoryBack, CacheRibbonPanelBack;
    CQVTPBitmapCache CacheRibbonBtnGroup[4];
    CQVTPBitmapCache CacheRibbonBtnGroupMenu[6];
    CQVTPBitmapCache CacheRibbonBtnDefault;
    CString IdPrefix;
    HINSTANCE StyleModule;
    CQVTPTooltipSettings TooltipSettings;
    BOOL HasTooltipSettings;

    // What the loader writes that the native look keeps no member for.
    COLORREF ColorPressedButtonBorder, ColorMenuShadow, ColorFrameDark, ColorBarBorder;
    CBrush BrushBarFaceLight, BrushGripper, BrushGripperDither, BrushBarBackground2;

protected:
    // The clean slate, the native colours, then the document from the style module; FALSE
    // when no style stands (no document, no VERSION 2007).
    BOOL LoadStyleDocument();
    // The document's sections, read in one pass.
    void ReadGlobals(CQVTPTagManager& tm);
    void ReadMenu(CQVTPTagManager& tm);
    void ReadBars(CQVTPTagManager& tm);
    void ReadRibbon(CQVTPTagManager& tm);
    void ReadRibbonPanel(CQVTPTagManager& tm);
    void ReadRibbonContext(CQVTPTagManager& tm);
    void ReadRibbonKeyTip(CQVTPTagManager& tm);
    void ReadRenderer(CQVTPTagManager& tm, LPCTSTR lpszTag, CQVTPControlRenderer& ctrl, LPCTSTR lpszImage);
    void ReadStrip(CQVTPTagManager& tm, LPCTSTR lpszTag, CQVTPToolBarImages& images, LPCTSTR lpszImage);
    // The refresh of the native look alone, whatever class this is.
    void UpdateNativeColors() { CQVTPWinXPVisualManager::OnUpdateSystemColors(); }
    // The frame's ribbon bar when it is shown and paints the caption, else NULL.
    CQVTPRibbonBar* CaptionRibbonBarOf(CWnd* pFrame) const;
    // Desktop composition on and used for captions: the system paints the frame.
    BOOL IsGlassCaption();
    void StoreFrameState(CWnd* pFrame, BOOL bState);
    // The colours that have no default: -1, the caller's own, until a document gives them.
    void ResetUndefaultedColors();
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGERSCENIC_H
