// A ribbon category: one tab page of the ribbon bar, a row of panels under its tab, with two
// scroll buttons for when even collapsed panels do not fit. Included from
// QVTPRibbonElements.h, after the panel.
#ifndef VORNA_TOOLKIT_QVTPRIBBONCATEGORY_H
#define VORNA_TOOLKIT_QVTPRIBBONCATEGORY_H

class CQVTPRibbonCustomizationData;

class CQVTPRibbonCategory : public CQVTPBaseAccessibleObject
{
    DECLARE_DYNCREATE(CQVTPRibbonCategory)
public:
    CQVTPRibbonCategory();
    CQVTPRibbonCategory(CQVTPRibbonBar* pBar, LPCTSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                        CSize sizeSmallImage = CSize(16, 16), CSize sizeLargeImage = CSize(32, 32));
    ~CQVTPRibbonCategory() override;

    // ---- panels ----------------------------------------------------------------------------
    // Takes ownership; the panel gets the category as parent.
    CQVTPRibbonPanel* AddPanel(CQVTPRibbonPanel* pPanel);
    // An element of the category that sits in no panel (found by id searches); owned.
    void AddHidden(CQVTPBaseRibbonElement* pElement);
    int GetPanelCount() const { return (int)m_arPanels.GetSize(); }
    CQVTPRibbonPanel* GetPanel(int nIndex) const;
    int GetPanelIndex(const CQVTPRibbonPanel* pPanel) const;
    CQVTPRibbonPanel* GetPanelOfElement(CQVTPBaseRibbonElement* pElement) const;
    CQVTPRibbonPanel* GetPanelAt(CPoint point) const;
    // The only panel when it is an application-menu panel, else none.
    virtual CQVTPRibbonMainPanel* GetMainPanel() const;

    // The content of another category, for the popup that shows a minimised ribbon's
    // category: its panels are new copies linked to the source's.
    virtual void CopyFrom(CQVTPRibbonCategory& src);
    void SetParentMenuBar(CQVTPRibbonPanelMenuBar* pMenuBar) { m_pParentMenuBar = pMenuBar; }

    // ---- texts and state ---------------------------------------------------------------------
    // Ampersands leave the name and their characters become the tab's key-tip keys; a text
    // after a newline replaces those keys.
    void SetName(LPCTSTR lpszName);
    LPCTSTR GetName() const { return m_strName; }
    // The customised name, else the name; a single blank for an empty one; upper case when
    // the theme hides menu prefixes and the name is for drawing.
    CString GetDisplayName(BOOL bForDrawing = FALSE) const;
    CQVTPRibbonCustomizationData* GetCustomizationData() const;
    BOOL IsActive() const { return m_bIsActive; }
    BOOL IsVisible() const { return m_bIsVisible; }
    void SetVisible(BOOL bVisible) { m_bIsVisible = bVisible; }
    // Hidden by the user's customization of the bar.
    BOOL IsHiddenByCustomization() const;
    int GetContextID() const { return m_nContextID; }
    void SetActive(BOOL bIsActive = TRUE);
    void SetExpanded(BOOL bIsExpanded);
    BOOL IsMinimizedRibbon() const;
    // The element that opened the popup showing this category; none outside a popup.
    CQVTPBaseRibbonElement* GetParentRibbonElement() const;
    CQVTPRibbonPanelMenuBar* GetParentMenuBar() const { return m_pParentMenuBar; }

    // ---- layout ------------------------------------------------------------------------------
    virtual void RecalcLayout(CDC* pDC);
    // Forgets the panels' ladders and the last layout, so the next one starts afresh.
    virtual void ResetLayout();
    virtual void PlacePanels(CDC* pDC);
    virtual void LayoutPanelsVertically(CDC* pDC);
    // Panels without a ladder get one; forgets the minimum width.
    void EnsurePanelWidths(CDC* pDC);
    int GetPanelHeight(CDC* pDC) const;
    int GetMinimumWidth(CDC* pDC) const;
    // Shifts the panel row by amount pixels (50 for 0); whether the offset changed.
    virtual BOOL Scroll(BOOL bLeft, int nAmount = 0);
    void EnsureVisible(CQVTPBaseRibbonElement* pElement);
    // Scroll buttons after a distribution or a scroll: shown while there is more to see.
    void UpdateScrollButtons();
    int GetScrollOffset() const { return m_nScrollOffset; }
    CRect GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }

    // ---- finding ------------------------------------------------------------------------------
    // Inactive elements (bInactiveToo) are kept by the panels' own searches.
    virtual CQVTPBaseRibbonElement* FindByCommandId(UINT nID, BOOL bVisibleOnly = FALSE, BOOL bInactiveToo = FALSE) const;
    // Every element with the id: the panels' first, then the hidden elements.
    virtual void CollectByCommandId(UINT nID, CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements) const;
    // Every element whose label or tooltip holds the text: the panels' first, then the
    // hidden elements.
    virtual void CollectMatchingText(LPCTSTR lpszText, CObArray& arElements) const;
    virtual CQVTPBaseRibbonElement* HitTest(CPoint point, BOOL bCheckPanelCaption = FALSE) const;
    // The key tips of the category's elements (the level under its tab): a collapsed panel's
    // button, else the panel's elements and its launch button.
    virtual void AddKeyTips(CArray<CQVTPRibbonKeyTip*, CQVTPRibbonKeyTip*>& arKeyTips);
    // The elements the keyboard walks through, panel by panel.
    void CollectNavigable(CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements) const;
    // Scrolled back to the start: the first panel's collapsed button or first element.
    CQVTPBaseRibbonElement* GetFirstElement();
    // Scrolled to the end: the last panel's collapsed button or last element.
    CQVTPBaseRibbonElement* GetLastElement();
    CQVTPBaseRibbonElement* GetFocusedElement() const;
    // Tab and arrows move the focus among the elements, Return and Space run the focused one.
    virtual BOOL ProcessKey(UINT nChar);

    // ---- input and painting ------------------------------------------------------------------
    virtual void Draw(CDC* pDC);
    virtual void CancelMode();
    virtual void OnUpdateCmdUI(CQVTPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHandler);
    // Whether an element of a panel wants the hook.
    virtual BOOL QueryPanels();
    virtual void OnHook() {}
    // Tells every element (hidden ones too) and lays the panels out afresh.
    virtual void NotifyPanelsHook(BOOL bValue);
    virtual CQVTPBaseRibbonElement* OnLButtonDown(CPoint point);
    virtual void OnLButtonUp(CPoint point);
    virtual void OnMouseMove(CPoint point);
    // Image index of the small or large strip; centred in the rectangle when asked.
    virtual void DrawElementImage(CDC* pDC, CRect rect, CQVTPBaseRibbonElement* pElement, BOOL bIsLarge,
                                  int nImageIndex, BOOL bCenter);

    // ---- themes ------------------------------------------------------------------------------
    CQVTPRibbonTab& GetTab() { return m_Tab; }
    CRect GetTabRect() const { return m_Tab.GetRect(); }
    // Context colour index, 0 for an ordinary category.
    int GetTabColor() const { return m_nColorIndex; }
    CQVTPRibbonContextCaption& GetContextCaption() { return m_Caption; }
    CQVTPRibbonBar* GetParentRibbonBar() const { return m_pParentRibbonBar; }
    CSize GetImageSize(BOOL bIsLarge) const { return bIsLarge ? m_LargeImages.GetImageSize() : m_SmallImages.GetImageSize(); }
    int GetImageCount(BOOL bIsLarge) const { return bIsLarge ? m_LargeImages.GetCount() : m_SmallImages.GetCount(); }
    // The colour set of a context from its base colour: entries 1, 2, 3, 5, 6, 7, 8 and 9 of
    // twelve; the others are the caller's.
    static void GetContextColors(COLORREF clrBase, COLORREF colors[12]);

    // ---- accessibility ------------------------------------------------------------------------
    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    CWnd* GetParentWnd() override;
    // The panels are the children; from the category itself the way back leads to the
    // category before the active one, or to the tab row.
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;

    // The scroll buttons' width: 13 pixels, scaled.
    static int GetScrollButtonWidth();
    enum { DefaultScrollStep = 50 };

    CString m_strName;
    int m_nKey = -1;
    BOOL m_bFixedOrder = FALSE;
    BOOL m_bIsActive = FALSE;
    BOOL m_bIsVisible = TRUE;
    BOOL m_bIsCustom = FALSE;
    int m_nCopiedA = 0;
    BOOL m_bLayoutVertically = FALSE;
    CArray<CQVTPRibbonPanel*, CQVTPRibbonPanel*> m_arPanels; // owned
    CQVTPRibbonBar* m_pParentRibbonBar = NULL;
    CQVTPRibbonPanelMenuBar* m_pParentMenuBar = NULL;
    BOOL m_bMouseIsDown = FALSE;
    CRect m_rect;
    CQVTPRibbonTab m_Tab;
    CQVTPRibbonCategoryScroll m_ScrollLeft;
    CQVTPRibbonCategoryScroll m_ScrollRight;
    int m_nScrollOffset = 0;
    int m_nCopiedB = 0;
    int m_nContextID = 0;
    int m_nLastCategoryWidth = -1;
    int m_nLastCategoryTop = -1;
    int m_nMinWidth = -1;
    CArray<int, int> m_arCollapseOrder;
    int m_nReserved = -1;
    DWORD m_dwActivationTime = 0;
    CQVTPToolBarImages m_SmallImages;
    CQVTPToolBarImages m_LargeImages;
    CObArray m_arHiddenElements; // owned

    // Read by the themes: the context's colour index and the caption over its tabs.
    CQVTPRibbonContextCaption m_Caption;
    int m_nColorIndex = 0;

protected:
    void CommonInit();
    // Sum of the shown panels at their current steps; marks collapsed panels on the way.
    BOOL PanelsFit(int nWidth);
    void ResetPanelSteps();
    // Panels in placing order: their own, or the customization's.
    void GetOrderedPanels(CArray<CQVTPRibbonPanel*, CQVTPRibbonPanel*>& arOrdered);
    BOOL IsPanelHidden(const CQVTPRibbonPanel* pPanel) const;
    void DistributeByOrder(int nWidth);
    void DistributeByDefault(int nWidth);
    void RedrawRect(const CRect& rect) const;
};

#endif  // VORNA_TOOLKIT_QVTPRIBBONCATEGORY_H
