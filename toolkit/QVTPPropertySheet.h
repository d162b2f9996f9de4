// The toolkit's property sheet: a page navigator instead of the tab row (a toolkit tab
// window, a tree or a list), themed painting through the dialog implementation, animated
// page changes through the page transition manager, and the plain and Aero wizard looks.
#ifndef VORNA_TOOLKIT_QVTPPROPERTYSHEET_H
#define VORNA_TOOLKIT_QVTPPROPERTYSHEET_H

#include <afxdlgs.h>
#include <afxcmn.h>
#include <afxcoll.h>

#include "QVTPDlgImpl.h"
#include "QVTPOutlookBar.h"
#include "QVTPPageTransition.h"
#include "QVTPToolBarImages.h"

class CQVTPControlsLayout;
class CQVTPListBox;
class CQVTPPropertyPage;
class CQVTPPropSheetBtn;
class CQVTPPropSheetTab;
class CQVTPTabWnd;
class CQVTPTreeCtrl;

// A node of the tree navigator that groups pages.
class CQVTPPropSheetCategory : public CObject
{
    DECLARE_DYNAMIC(CQVTPPropSheetCategory)
public:
    CQVTPPropSheetCategory(LPCTSTR lpszName, int nIcon, int nSelectedIcon, CQVTPPropSheetCategory* pParent);
    ~CQVTPPropSheetCategory() override;

    CString m_strName;
    int m_nIcon;
    int m_nSelectedIcon;
    CQVTPPropSheetCategory* m_pParentCategory;
    HTREEITEM m_hTreeItem;
    CList<CQVTPPropSheetCategory*, CQVTPPropSheetCategory*> m_lstSubCategories;
    CList<CQVTPPropertyPage*, CQVTPPropertyPage*> m_lstPages;
    HTREEITEM m_hLastSelectedItem;
};

class CQVTPPropertySheet;

// The outlook look's navigator: one button a page inside an outlook bar; a click activates
// the button's page.
class CQVTPPropSheetPane : public CQVTPOutlookBarPane
{
public:
    explicit CQVTPPropSheetPane(CQVTPPropertySheet& sheet) : m_Sheet(sheet) {}
    BOOL OnButtonClicked(CQVTPToolbarButton* pButton) override;

private:
    CQVTPPropertySheet& m_Sheet;
};

class CQVTPPropertySheet : public CPropertySheet, public CQVTPPageTransitionManager
{
public:
    // Declared first of the virtual functions: the class's tables go with the controls
    // library that implements it, while the foundation (which only asks for the run-time
    // class) keeps linking on its own.
    ~CQVTPPropertySheet() override;
    DECLARE_DYNAMIC(CQVTPPropertySheet)
public:
    enum Look
    {
        PropSheetLook_Tabs = 0,
        PropSheetLook_OutlookBar = 1,
        PropSheetLook_Tree = 2,
        PropSheetLook_OneNoteTabs = 3,
        PropSheetLook_List = 4,
        PropSheetLook_Wizard = 5,
        PropSheetLook_AeroWizard = 6,
        PropSheetLook_TabWnd = 7
    };
    enum
    {
        IdTree = 101,
        IdTabWnd = 102,
        IdList = 103,
        IdOutlookBar = 0xE800,
        IdOutlookPane = 1,
        // Commands of the outlook pane's buttons: the first page's, then one a page.
        IdFirstPaneButton = 0x7F00,
        // Private messages: navigator repaint, button restyling, wizard page fit.
        WmSyncNavigator = WM_USER + 1001,
        WmRestyleButtons = WM_USER + 1002,
        WmFitWizardPage = WM_USER + 1003
    };

    CQVTPPropertySheet();
    CQVTPPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

    // Called before the window exists.
    void SetLook(int nLook, int nNavigatorWidth = 100, BOOL bGlassAllowed = TRUE);
    int GetLook() const { return m_nLook; }
    void AddPage(CPropertyPage* pPage);
    void EnableVisualManagerStyle(BOOL bEnable = TRUE, BOOL bActivate = FALSE);
    BOOL IsVisualManagerStyle() const { return m_Impl.m_bVisualManagerStyle; }
    // The navigator width of the outlook, tree and list looks; 0 for the others.
    int GetNavigatorWidth() const
    {
        return (m_nLook == PropSheetLook_OutlookBar || m_nLook == PropSheetLook_Tree || m_nLook == PropSheetLook_List)
                   ? m_nNavigationWidth
                   : 0;
    }
    BOOL IsPageTransitionAvailable() const
    {
        return GetPageTransitionEffect() != 0 && m_Impl.m_bVisualManagerStyle;
    }
    BOOL SetActivePageAnimated(int nPage);
    // The page windows a transition from nFrom to nTo shows: every page between them for
    // the sliding effects 1 and 5, the two end pages for the others.
    void CollectTransitionPages(int nFrom, int nTo, CArray<CWnd*>& pages);

    // Pages grouped in the tree look; categories belong to the sheet.
    CQVTPPropSheetCategory* AddTreeCategory(LPCTSTR lpszLabel, int nIconNum = -1, int nSelectedIconNum = -1,
                                            const CQVTPPropSheetCategory* pParentCategory = NULL);
    void AddPageToTree(CQVTPPropSheetCategory* pCategory, CQVTPPropertyPage* pPage, int nIconNum = -1,
                       int nSelIconNum = -1);

    virtual void AdjustLayout();
    virtual void OnActivatePage(CPropertyPage* pPage);
    virtual CWnd* CreateNavigator();
    virtual void RemovePageFromTree(CQVTPPropertyPage* pPage);
    virtual void OnDrawPageHeader(CDC* pDC, int nPage, CRect rectHeader);
    virtual BOOL ActivateAdjacentPage(CPropertyPage* pPage, BOOL bNext);
    // Places the wizard buttons; answers the height of the tallest one.
    virtual int RepositionButtons(BOOL bRedraw = TRUE);
    virtual BOOL ApplyPlacement(const WINDOWPLACEMENT* pPlacement);
    virtual void OnPageApplied(CPropertyPage* pPage);

    void AddPageToNavigator(int nTab);
    void AddCategoryToTree(CQVTPPropSheetCategory* pCategory);
    int CalcNavigatorWidth();
    int FindPageInList(CPropertyPage* pPage) const;
    void PostRestyleButtons();
    // The active page's backstage background image, drawn in the list box's coordinates.
    // Virtual so that the list box reaches it without linking the sheet.
    virtual void DrawPageBackgroundImage(CDC* pDC, CWnd* pListBox);
    void SetActivePopupMenu(CQVTPPopupMenu* pMenu) { m_Impl.SetActivePopupMenu(pMenu); }

    CQVTPTreeCtrl* GetTreeNavigator() const { return m_pWndTree; }
    CQVTPListBox* GetListNavigator() const { return m_pWndList; }
    CQVTPOutlookBar* GetOutlookNavigator() const { return m_pWndOutlook; }
    CQVTPPropSheetPane* GetOutlookPane() const { return m_pWndPane; }
    CQVTPTabWnd* GetTabWindow() const;
    CImageList& GetPageIcons() { return m_Icons; }
    int GetCaptionAreaHeight() const { return m_nCaptionAreaHeight; }
    CSize GetBackButtonImageSize() const { return m_sizeBackImage; }
    const CQVTPToolBarImages& GetBackButtonImages() const { return m_BackImages; }
    BOOL IsGlass() const { return m_bIsGlass; }

    BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnTransitionDone() override;

    int m_nNavigationWidth;         // navigator width of the outlook, tree and list looks
    int m_nHeaderHeight;            // page-header height (wizards: extra height of the page)
    int m_nPageHeaderSetting;       // > 0: pages show a header
    BOOL m_bDrawPageHeaders;        // the sheet draws headers inside its own area
    int m_nLook;                    // the look given to SetLook
    CQVTPControlsLayout* m_pLayout; // the sheet's page layout object (null: none)
    BOOL m_bPagesLayOutThemselves;  // pages run their layout on WM_SIZE
    BOOL m_bDragByPage;             // a press on a page's background drags the sheet
    BOOL m_bIsThemed;
    // The list look's group captions: caption i goes before the entry of page position i.
    CStringArray m_arGroupCaptions;
    CArray<int, int> m_arGroupPositions;

protected:
    void CommonInit();
    void InitNavigatorLayout(CWnd* pNavigator);
    void InitTabWindowLayout();
    void InitWizardLayout();
    void OnTreeSelChanged(NMTREEVIEW* pNMTV);
    void OnListSelChange();
    void PlaceWizardPage(CWnd* pPage);
    void DrawCaptionArea(CDC* pDC);
    void DrawWizardFooterLine(CDC* pDC);
    BOOL IsWizardSheet() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0; }
    // A sheet living as a control: its style, or the style it is being created with (the
    // class library applies that after the window's initialisation).
    BOOL IsChildSheet() const;
    CWnd* GetNavigatorWnd() const;
    void PrepareBackButton();
    // Puts the page window into the tab window's page area.
    void PlacePageInTabWindow(CWnd* pPage);
    friend class CQVTPPropSheetTab;
    friend class CQVTPPropSheetPane;
    // Shows the button of the active page checked.
    void HighlightPaneButton(int nPage);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnSyncNavigator(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnRestyleButtons(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnFitWizardPage(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetBackstageMode(WPARAM wp, LPARAM lp);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnDestroy();
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnCompositionChanged();
    afx_msg int OnSetText(LPCTSTR lpszText);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    DECLARE_MESSAGE_MAP()

protected:
    CQVTPTreeCtrl* m_pWndTree;
    CQVTPListBox* m_pWndList;
    CQVTPPropSheetTab* m_pWndTab;
    CQVTPOutlookBar* m_pWndOutlook = NULL;
    CQVTPPropSheetPane* m_pWndPane = NULL;
    int m_nActivePaneButton = -1;
    CImageList m_Icons;
    int m_nCaptionAreaHeight;
    BOOL m_bIsMaximized;
    BOOL m_bDrawPageFrame;
    CQVTPPropSheetBtn* m_pBtnBack;
    CQVTPToolBarImages m_BackImages;
    CQVTPToolBarImages m_BackImagesAlt;
    CSize m_sizeBackImage;
    BOOL m_bIsGlass;
    BOOL m_bGlassAllowed;
    BOOL m_bInitialized;
    CSize m_sizeLastClient;
    CSize m_sizeInitialClient;
    BOOL m_bInAdjustLayout;
    int m_nPendingPage;
    CList<CQVTPPropSheetCategory*, CQVTPPropSheetCategory*> m_lstCategories;
    BOOL m_bInTreeSelection;
    CQVTPDlgImpl m_Impl;
    // Where the common sheet puts wizard pages; they are placed from it absolutely.
    CRect m_rectWizardPage;
    DWORD m_dwCreateStyle;
};

// The sheet as a child control inside another window (the colour dialog uses one): it
// fills its window with the tab row and the pages and follows its size.
class CQVTPPropertySheetCtrl : public CQVTPPropertySheet
{
public:
    ~CQVTPPropertySheetCtrl() override;
    DECLARE_DYNAMIC(CQVTPPropertySheetCtrl)
public:
    CQVTPPropertySheetCtrl();

    // Places the tab row (or tab window) over the whole client area and sizes the pages.
    void ResizeControl();
    void SetAccelerators(HACCEL hAccel) { m_hAccel = hAccel; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bAutoDelete;

protected:
    void PostNcDestroy() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    DECLARE_MESSAGE_MAP()

protected:
    HACCEL m_hAccel;
};

#endif  // VORNA_TOOLKIT_QVTPPROPERTYSHEET_H
