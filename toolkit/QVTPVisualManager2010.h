// The Office 2010 look, styled from resources like the Office 2007 look it derives from. It has
// style numbers and documents of its own ("IDX_QVT_OFFICE2010_STYLE", VERSION NUMBER 2010) and
// shares the Office 2007 family's style module and ID prefix. It paints the ribbon, the backstage
// view's buttons and separators, caption bars, the outlook bar, lists, the planner and the grid
// in its own way; every other part is the Office 2007 look's.
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGER2010_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGER2010_H

#include "QVTPVisualManager2007.h"

class CQVTPVisualManager2010 : public CQVTPVisualManager2007
{
    DECLARE_DYNCREATE(CQVTPVisualManager2010)
public:
    CQVTPVisualManager2010();
    virtual ~CQVTPVisualManager2010();

    // ---- style selection --------------------------------------------------------------------
    // Styles: 0 blue, 1 silver (the initial one), 2 black; another number names the bare
    // document. The second argument is not read.
    static BOOL SetStyle(int nStyle, LPCTSTR lpszPath = NULL);
    static int GetStyle() { return s_nStyle2010; }
    static void SetResourceHandle(HINSTANCE hinstRes);
    // Forgets the family's style (CQVTPVisualManager2007::CleanStyle); the Office 2010 style
    // becomes 1.
    static void CleanStyle();
    static CString GetStyleResourceName(int nStyle);

    // ---- refresh ---------------------------------------------------------------------------
    virtual void OnUpdateSystemColors();
    virtual BOOL ReadVersionSection(const CString& strSection);
    virtual void ReleaseStyleResources();
    virtual BOOL IsStyle2010Look() const { return TRUE; }
    // Stores the application-button colour and drops the recoloured buttons, so that the next
    // painting builds them again in the new colour.
    virtual void SetRibbonMainButtonMode(COLORREF clr);

    // ---- ribbon ----------------------------------------------------------------------------
    virtual CBrush& GetAreaLineColors(CWnd* pWnd, COLORREF& clrLine);
    virtual COLORREF OnFillRibbonPanelCaption(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectCaption);
    virtual void OnDrawRibbonCategory(CDC* pDC, CQVTPRibbonCategory* pCategory, CRect rectCategory);
    virtual int GetRibbonCategoryIndent(CQVTPRibbonCategory* pCategory);
    virtual BOOL IsRibbonBlackStyle();
    virtual CSize GetRibbonMinimizeButtonSize(CSize& size);
    virtual void OnDrawRibbonMinimizeButton(CDC* pDC, CQVTPRibbonMinimizeButton* pButton, BOOL bRibbonIsMinimized);
    virtual void OnDrawRibbonPanelSeparator(CDC* pDC, CRect rect);
    virtual void OnDrawRibbonQATSeparator(CDC* pDC, CRect rect);
    virtual void OnDrawRibbonPaletteIcon(CDC* pDC, CQVTPRibbonPaletteIcon* pIcon, int nID, CRect rect);
    virtual void OnDrawRibbonContextCategoryTab(CDC* pDC, CQVTPRibbonCategory* pCategory, const CString& strLabel,
                                                CRect rect, BOOL bOnGlass, BOOL bLightText);
    virtual BOOL GetRibbonStyleDefault() { return TRUE; }
    virtual int GetRibbonQATButtonHeight() { return 13; }
    virtual BOOL IsRibbonPanelBorderFlat() { return TRUE; }
    virtual int GetRibbonButtonsGroupMargin() { return 3; }
    virtual BOOL IsRibbonPanelSeparatorHidden() { return TRUE; }
    virtual int IsRibbonPanelCaptionTop() { return 3; }
    virtual void OnDrawRibbonApplicationButton(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CQVTPRibbonTab* pTab, BOOL bIsActive);
    virtual COLORREF OnDrawRibbonContextCategory(CDC* pDC, CQVTPRibbonCategory* pCategory);
    virtual COLORREF OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption);
    virtual COLORREF OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonCaption(CDC* pDC, CQVTPRibbonBar* pBar, CRect rectCaption, CRect rectText);
    virtual void OnDrawRibbonBackstageTopLine(CDC* pDC, CObject* pOwner, CRect rect);
    virtual COLORREF GetRibbonEditBackgroundColor(CQVTPRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                  BOOL bIsPaneHighlighted, BOOL bIsDisabled);

    // ---- menus, bars, captions, lists, planner and grid ------------------------------------
    virtual void OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz);
    virtual COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect);
    virtual void OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                     BOOL bNCArea = FALSE);
    virtual COLORREF GetCaptionBarTextColor(CQVTPCaptionBar* pBar);
    virtual void OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect);
    virtual COLORREF OnFillCaptionBarButton(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                            BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                            BOOL bIsSysButton);
    virtual void OnDrawCaptionBarButtonBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                              BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                              BOOL bIsSysButton);
    virtual int GetCaptionBarMargin() { return 0; }
    virtual int GetOutlookBarSplitterHeight() { return 6; }
    virtual COLORREF OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                             COLORREF& clrText);
    virtual void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed);
    virtual void OnDrawOutlookBarFrame(CDC* pDC, CRect rectFrame);
    virtual COLORREF GetTreeControlFillColor(CWnd* pTreeCtrl, BOOL bSelected = FALSE, BOOL bFocused = FALSE,
                                             BOOL bDisabled = FALSE);
    virtual COLORREF GetTreeControlTextColor(CWnd* pTreeCtrl, BOOL bSelected = FALSE, BOOL bFocused = FALSE,
                                             BOOL bDisabled = FALSE);
    virtual void GetCalendarColors(CWnd* pCalendar, COLORREF* pColors);
    virtual BOOL OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText);
    virtual void OnDrawListBoxFrame(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bFlag = FALSE);
    virtual void OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual COLORREF OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused,
                                               BOOL bSelected);
    virtual COLORREF OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday,
                                          BOOL bIsSelected, BOOL bNoBorder = FALSE, BOOL bHorz = TRUE);
    virtual void OnFillPlannerHeaderArea(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual COLORREF OnFillGridCaptionRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                          BOOL bActive, BOOL bFlag = FALSE);
    virtual COLORREF OnFillReportRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bHot);
    virtual BOOL GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors);

    // ---- operations added by this class ----------------------------------------------------
    // A menu separator: a band of the separator colour with the backstage separator image tiled
    // along its middle; the Office 2007 pair of lines when vertical or without the style.
    virtual void DrawImageSeparator(CDC* pDC, const CRect& rect, BOOL bHorz);

protected:
    // The source renderer, or its copy recoloured into the application-button colour when one
    // is set (made on first use).
    CQVTPControlRenderer& ColoredRenderer(CQVTPControlRenderer& source, CQVTPControlRenderer& colored);

protected:
    // The RIBBON reader's Office 2010 keys: the category's tab frame, one full panel background,
    // the minimize icon and group separator in place of the button text colours, three more
    // renderers per context colour, and the BACKSTAGE element.
    virtual void ReadRibbonCategoryTail(CQVTPStyleReader& tm);
    virtual void ReadRibbonPanelBack(CQVTPStyleReader& tm);
    virtual void ReadRibbonPanelButtonsTail(CQVTPStyleReader& tm);
    virtual void CreateRibbonContextExtras(int i, const CString& strStem, const CQVTPControlRendererParams& paramsGlow,
                                           const CQVTPControlRendererParams& paramsSeparator,
                                           const CQVTPControlRendererParams& paramsPanel);
    virtual void ReadRibbonAfterMain(CQVTPStyleReader& tm);

public:

    // ---- style items of the Office 2010 ribbon and backstage view --------------------------
    // The context-colour items this look adds to the Office 2007 ones.
    struct ContextSet2010
    {
        CQVTPControlRenderer CtrlCategorySeparator;
        CQVTPControlRenderer CtrlCategoryPanel;
        CQVTPControlRenderer CtrlCategoryTabGlow;
        CQVTPBitmapCache CacheCategoryPanel;
    };

    CQVTPToolBarImages ImagesRibbonBtnMinimize;
    CQVTPControlRenderer CtrlRibbonCategoryTabFrame;
    CQVTPControlRenderer CtrlRibbonPanelBack;
    CQVTPControlRenderer CtrlRibbonBtnGroupSeparator;
    CQVTPControlRenderer CtrlBackstageBtnNormal;
    CQVTPControlRenderer CtrlBackstageBtnView;
    CQVTPToolBarImages ImagesBackstageBtnViewIcon;
    CQVTPToolBarImages ImagesBackstageBtnListIcon;
    CQVTPToolBarImages ImagesBackstageSeparatorHorz;
    CQVTPToolBarImages ImagesBackstageSeparatorVert;
    CQVTPControlRenderer CtrlBackstagePanelBack;
    // -1 (the caller's default) until a style's RIBBON section sets them.
    COLORREF ColorBackstageText;
    COLORREF ColorBackstageTextHighlighted;
    COLORREF ColorBackstageTextActive;
    COLORREF ColorBackstageTextDisabled;
    CQVTPControlRenderer CtrlBackstageBtnPush;
    CQVTPBitmapCache CacheRibbonPanelBack;
    ContextSet2010 RibbonContextSet2010[7]; // red, orange, yellow, green, blue, indigo, violet
    // Copies of the application and backstage buttons in the application-button colour; empty
    // until a painting needs them.
    CQVTPControlRenderer CtrlRibbonBtnMainColored;
    CQVTPControlRenderer CtrlBackstageBtnNormalColored;
    CQVTPControlRenderer CtrlBackstageBtnViewColored;

protected:
    static int s_nStyle2010;
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGER2010_H
