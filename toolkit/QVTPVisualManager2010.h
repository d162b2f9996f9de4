// The Office 2010 look, styled from resources like the Office 2007 look it derives from. It has
// style numbers and documents of its own ("IDX_QVT_OFFICE2010_STYLE", VERSION NUMBER 2010) and
// shares the Office 2007 family's style module and ID prefix. Its ribbon keys and painting come
// with the theme's component; the items they fill are declared here.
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
