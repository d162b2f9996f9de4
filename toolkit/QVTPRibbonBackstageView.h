// The ribbon's backstage view: a child window over the frame's client area below the tab
// row, showing the backstage panel: a column of items on the left, the selected item's page
// (a themed dialog hosted by an item form) on the right, swapped with page transitions.
#ifndef VORNA_TOOLKIT_QVTPRIBBONBACKSTAGEVIEW_H
#define VORNA_TOOLKIT_QVTPRIBBONBACKSTAGEVIEW_H

#include "QVTPPageTransition.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonMainPanel.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPToolBarImages.h"

class CQVTPDialog;
class CQVTPRibbonBar;
class CQVTPRibbonBackstageViewPanel;

// The element that hosts an item's page: the default sub-item of a backstage item. Its
// rectangle is the page area; it creates the page dialog when first laid out.
class CQVTPRibbonBackstageViewItemForm : public CQVTPBaseRibbonElement
{
    DECLARE_DYNCREATE(CQVTPRibbonBackstageViewItemForm)
public:
    CQVTPRibbonBackstageViewItemForm();
    // pDlgClass null: a plain themed dialog on the template.
    CQVTPRibbonBackstageViewItemForm(UINT nDlgTemplateId, CRuntimeClass* pDlgClass,
                                     CSize sizeWatermark = CSize(0, 0));
    ~CQVTPRibbonBackstageViewItemForm() override;

    // A picture at the page's bottom right; with a key colour it takes the theme's colour.
    void SetWatermarkImage(UINT nResId, COLORREF clrKey = (COLORREF)-1);
    // Handed to a recent page as its option flags.
    void SetPageId(int nId) { m_nPageId = nId; }
    int GetPageId() const { return m_nPageId; }
    UINT GetTemplateId() const { return m_nDlgTemplateId; }
    CQVTPDialog* GetPage() const { return m_pWndForm; }
    CSize GetPageSize() const { return m_sizeDlg; }
    CQVTPToolBarImages& GetWatermark() { return m_Watermark; }
    CQVTPToolBarImages& GetColoredWatermark() { return m_WatermarkColored; }
    BOOL IsWatermarkMirrored() const { return m_bMirrored; }

    // The page dialog, created as a child of the form's window; null on failure.
    virtual CQVTPDialog* CreatePage();
    virtual void SetWatermarkRect(const CRect& rect);
    // Run with FALSE before and TRUE after every page layout; nothing here.
    virtual void OnPageLayout(BOOL /*bAfter*/) {}
    // The watermark in the theme's colour (none when the theme has no colour).
    virtual void RecolorWatermark();
    // Where the page draws the watermark: its bottom right corner (empty without a size).
    CRect GetWatermarkRect() const;

    CSize GetLargeModeSize(CDC* /*pDC*/) override { return m_sizeDlg; }
    void Draw(CDC* /*pDC*/) override {}
    BOOL CanAddToQuickAccess() const override { return FALSE; }
    BOOL IsTabStop() const override { return FALSE; }
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    void OnAfterChangeRect(CDC* pDC) override;
    // The theme changed: the watermark takes its colour.
    void OnRefreshSubItems() override;

protected:
    CQVTPDialog* m_pWndForm;
    UINT m_nDlgTemplateId;
    CRuntimeClass* m_pDlgClass;
    CSize m_sizeDlg;
    CSize m_sizeWatermark;
    CQVTPToolBarImages m_Watermark;
    CQVTPToolBarImages m_WatermarkColored;
    COLORREF m_clrWatermarkKey;
    BOOL m_bMirrored;
    int m_nPageId;
};

// The backstage view's panel: one item selected (checked) at a time, its page right of the
// column; pages larger than the view get scroll bars.
class CQVTPRibbonBackstageViewPanel : public CQVTPRibbonMainPanel, public CQVTPPageTransitionManager
{
    DECLARE_DYNCREATE(CQVTPRibbonBackstageViewPanel)
public:
    CQVTPRibbonBackstageViewPanel();
    ~CQVTPRibbonBackstageViewPanel() override;

    // ---- building ---------------------------------------------------------------------------
    // An item with a page: a button in default-item mode whose sub-item is the page's form.
    CQVTPRibbonBackstageViewItemForm* AddView(UINT nCommandId, LPCTSTR lpszLabel, UINT nTemplateId,
                                              CRuntimeClass* pDlgClass = NULL, CSize sizeWatermark = CSize(0, 0));
    // A plain command of the column (owned), laid out and aligned as the items with pages.
    void AddCommand(CQVTPBaseRibbonElement* pElement);

    // ---- state ------------------------------------------------------------------------------
    CQVTPBaseRibbonElement* GetSelected() const { return m_pSelected; }
    CQVTPBaseRibbonElement* GetPending() const { return m_pNewSelected; }
    CRect GetPageRect() const { return m_rectPage; }
    CSize GetPageSize() const { return m_sizePage; }
    CRect GetCornerRect() const { return m_rectCorner; }
    // The form of an item, or null.
    static CQVTPRibbonBackstageViewItemForm* GetForm(CQVTPBaseRibbonElement* pItem);

    virtual void RepositionPage();
    virtual BOOL HasSelection() const { return m_pSelected != NULL; }

    // ---- the panel's operations ---------------------------------------------------------------
    BOOL AddElement(CQVTPBaseRibbonElement* /*pElement*/) override { return FALSE; }
    void OnSelectItem(CQVTPBaseRibbonElement* pElement) override;
    BOOL ProcessKey(UINT nChar) override;
    BOOL IsBackstagePanel() const override { return TRUE; }
    void Draw(CDC* pDC) override;
    void Reposition(CDC* pDC, CRect rect) override;
    CQVTPBaseRibbonElement* OnLButtonDown(CPoint point) override;
    int GetCommandCount() const override { return GetElementCount(); }
    void OnUpdateCmdUI(CQVTPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;
    void OnTransitionDone() override;

protected:
    // Shows the item's page in place of the selected one, without animation.
    void SwitchPage(CQVTPBaseRibbonElement* pItem);
    void SelectInitialItem();
    void UpdateScrollBars();
    // A client DC of the ribbon bar with its font, for layouts outside painting.
    CQVTPRibbonBar* GetBar() const;

    CQVTPBaseRibbonElement* m_pSelected;
    CQVTPBaseRibbonElement* m_pNewSelected;
    CRect m_rectPage;
    CSize m_sizePage;
    BOOL m_bTransitionsAllowed;
    BOOL m_bInScrollUpdate;
};

class CQVTPRibbonBackstageView : public CQVTPRibbonPanelMenuBar
{
    DECLARE_DYNAMIC(CQVTPRibbonBackstageView)
public:
    // An empty panel (no ribbon bar).
    CQVTPRibbonBackstageView();
    // The bar is built around a copy of the panel.
    CQVTPRibbonBackstageView(CQVTPRibbonBar* pRibbonBar, CQVTPRibbonBackstageViewPanel* pPanel);
    ~CQVTPRibbonBackstageView() override;

    // A child of the ribbon bar's frame over GetClientArea.
    virtual BOOL Create();
    // The frame's client area below the ribbon's tab row (frame client coordinates).
    void GetClientArea(CRect& rect) const;
    CQVTPRibbonBackstageViewPanel* GetBackstagePanel() const;
    const CList<HWND, HWND>& GetHiddenWindows() const { return m_lstHiddenWindows; }

    BOOL IsBackstageView() const override { return TRUE; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The panel's items rebuild what they took from the theme (the pages' watermarks).
    void OnVisualManagerChanged() override;
    void CancelButtonPress() override;

protected:
    // Hides the frame's other children (bShow) or shows them again.
    void ShowFrameContent(BOOL bShow);
    CFrameWnd* GetFrame() const;

    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

    CList<HWND, HWND> m_lstHiddenWindows;
};

#endif  // VORNA_TOOLKIT_QVTPRIBBONBACKSTAGEVIEW_H
