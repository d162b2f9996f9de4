// The ribbon panel: one captioned group of elements inside a category, its width ladder and
// layouts, the button that stands for it when collapsed, and its dialog launcher.
// Included from QVTPRibbonElements.h after the element classes.
#ifndef VORNA_TOOLKIT_QVTPRIBBONPANEL_H
#define VORNA_TOOLKIT_QVTPRIBBONPANEL_H


class CQVTPRibbonPanel;

// Stands for a collapsed panel; pressing it opens the panel as a popup.
class CQVTPRibbonDefaultPanelButton : public CQVTPRibbonButton
{
    DECLARE_DYNCREATE(CQVTPRibbonDefaultPanelButton)
public:
    CQVTPRibbonDefaultPanelButton() { m_bIsCollapsedPanelButton = TRUE; }

    CString GetToolTipWithShortcut() const override;
    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    CSize GetImageSize(BOOL bSmall) const override;
    void DrawImage(CDC* pDC, BOOL bSmall, CRect rect) override;
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    int AddToListBox(CListBox* pListBox, BOOL bDeep = FALSE) override;
    void DrawMenuText(CDC* pDC, const CString& strText, int nTextOffset, CRect rect) override;
    void Draw(CDC* pDC) override;
    BOOL OnKeyTipActivated(BOOL bIsMenuKey) override;
    void OnMouseDown(CPoint point) override;
    void OnShowPopupMenu() override;
    BOOL IsCollapsedPanelButton() const override { return TRUE; }
    void OnClick(CPoint point) override;

    CQVTPRibbonPanel* m_pPanel = NULL;
    // An image shown instead of the icon (not owned); m_nSmallImageIndex picks it.
    CQVTPToolBarImages* m_pImages = NULL;
};

// The dialog launcher in a panel's caption corner.
class CQVTPRibbonLaunchButton : public CQVTPRibbonButton
{
    DECLARE_DYNCREATE(CQVTPRibbonLaunchButton)
public:
    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    CSize GetLargeModeSize(CDC* pDC) override;
    CQVTPRibbonPanel* GetParentPanel() const override { return m_pPanel; }
    void Draw(CDC* pDC) override;
    CQVTPBaseRibbonElement* CreateQuickAccessCopy() override;
    // Below the button, right-aligned with the panel's right edge.
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    void OnClick(CPoint point) override;

    CQVTPRibbonPanel* m_pPanel = NULL;
};

class CQVTPRibbonPanel : public CQVTPBaseAccessibleObject
{
    DECLARE_DYNCREATE(CQVTPRibbonPanel)
public:
    CQVTPRibbonPanel(LPCTSTR lpszName = NULL, HICON hIcon = NULL, BOOL bAutoDestroyIcon = TRUE);
    explicit CQVTPRibbonPanel(CQVTPRibbonPaletteButton* pGallery);
    ~CQVTPRibbonPanel() override;

    // ---- elements ------------------------------------------------------------------------
    virtual void CopyFrom(CQVTPRibbonPanel& src);
    virtual BOOL IsMainPanel() const { return FALSE; }
    virtual CQVTPBaseRibbonElement* HitTest(CPoint point, BOOL bCheckCaption = FALSE);
    virtual int HitTestIndex(CPoint point) const;
    virtual int GetElementIndex(CQVTPBaseRibbonElement* pElement) const;
    virtual CRect GetMenuAreaRect() const { return CRect(0, 0, 0, 0); }
    virtual void RecalcWidths(CDC* pDC, int nHeight);
    virtual BOOL AddElement(CQVTPBaseRibbonElement* pElement) { return InsertElement(pElement, -1); }
    virtual BOOL AddSeparator() { return InsertSeparator(-1); }
    virtual BOOL InsertElement(CQVTPBaseRibbonElement* pElement, int nIndex);
    virtual BOOL InsertSeparator(int nIndex);
    virtual void OnSelectItem(CQVTPBaseRibbonElement* /*pElement*/) {}
    virtual BOOL ProcessKey(UINT nChar);
    virtual BOOL IsBackstagePanel() const { return FALSE; }
    virtual int CalcContentHeight(CDC* pDC);
    virtual BOOL HasMenuLook() const { return FALSE; }
    virtual void Draw(CDC* pDC);
    virtual void Reposition(CDC* pDC, CRect rect);
    virtual int RepositionAsMenu(CDC* pDC, CRect rect);
    virtual void RepositionWithScroll(CDC* pDC, CRect rect);
    // ---- a gallery's drop-down -----------------------------------------------------------
    // The smallest sensible size of the drop-down; (-1, -1) without a gallery.
    CSize GetPaletteMenuSize();
    // The panel between the top and the bottom menu rows.
    CRect GetPaletteArea() const;
    // Moves the icons and captions: by nAmount pixels up (relative) or to the position.
    void ScrollPalette(int nAmount, BOOL bRelative = FALSE);
    void ScrollElementIntoView(CQVTPBaseRibbonElement* pElement);
    void DrawPaletteMenu(CDC* pDC);
    int GetScrollPosition() const { return m_nScrollOffset; }
    virtual void OnUpdateCmdUI(CQVTPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHandler);
    virtual BOOL QueryElements();
    virtual void ShowElementsWindows(CDC* pDC);
    virtual void ShowElementsWindowsIfVisible(BOOL bShow);
    virtual void RedrawElement(CQVTPBaseRibbonElement* pElement);
    virtual void DrawExtra(CDC* /*pDC*/) {}
    virtual void NotifyElementsHook(BOOL bValue);
    virtual BOOL ResetJustifyFlag();
    virtual void OnMouseMove(BOOL bHighlight, CPoint point);
    virtual CQVTPBaseRibbonElement* OnLButtonDown(CPoint point);
    virtual void OnLButtonUp(CPoint point);

    void RemoveAll();
    CSize GetCaptionSize(CDC* pDC) const;
    virtual int GetMinimumWidth(CDC* pDC);
    void CollapseFully();
    void ResetLayout();
    CQVTPBaseRibbonElement* GetElement(int nIndex) const;
    int GetElementCount() const { return (int)m_arElements.GetSize(); }

    // ---- queries of the themes, the category and the popups ------------------------------
    // Shown collapsed: only the collapsed-panel button has a rectangle.
    BOOL IsVisible() const { return !m_btnDefault.m_rect.IsRectEmpty(); }
    BOOL IsNewLook() const;
    virtual CString GetDisplayName() const;
    CQVTPBaseRibbonElement* GetParentRibbonElement() const;
    BOOL IsHighlighted() const { return m_bIsHighlighted; }
    BOOL IsCollapsed() const { return m_bIsCollapsed; }
    BOOL IsExpanded() const { return m_bExpanded; }
    CQVTPRibbonDefaultPanelButton& GetDefaultButton() { return m_btnDefault; }
    CQVTPRibbonLaunchButton& GetLaunchButton() { return m_btnLaunch; }
    BOOL HasLaunchButton() const { return !m_btnLaunch.m_rect.IsRectEmpty(); }
    CRect GetRect() const { return m_rect; }
    CRect GetCaptionRect() const { return m_rectCaption; }
    CQVTPRibbonCategory* GetParentCategory() const { return m_pParent; }
    CQVTPRibbonPanelMenuBar* GetParentMenuBar() const { return m_pParentMenuBar; }
    // The window that shows the panel: its menu bar, else the category's ribbon bar.
    CWnd* GetParentWnd() override;
    const CArray<int, int>& GetWidths() const { return m_arWidths; }
    CQVTPBaseRibbonElement* FindByCommandId(UINT nID, BOOL bVisibleOnly = FALSE);
    BOOL HasElement(CQVTPBaseRibbonElement* pElement) const;
    CQVTPBaseRibbonElement* GetDroppedDownElement();
    CQVTPBaseRibbonElement* GetPressedElement();
    CQVTPBaseRibbonElement* GetHighlightedElement() const { return m_pHighlighted; }
    CQVTPBaseRibbonElement* GetFocusedElement();
    CQVTPBaseRibbonElement* GetFirstTabStop();
    CQVTPBaseRibbonElement* GetLastTabStop();
    // The keyboard order and the accessible children.
    void CollectVisibleElements(CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements);
    void CollectAllElements(CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements);
    void CollectByCommandId(UINT nID, CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements);
    void CollectMatchingText(LPCTSTR lpszText, CObArray& arElements);
    void ClearHighlight();

    // ---- accessibility -----------------------------------------------------------------
    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    BOOL FillChildAccData(int nChild) override;
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    // The next collapsed-panel command id, shared by every panel of the process.
    static UINT TakeCollapsedPanelId();
    static void ResetCollapsedPanelIds() { s_nNextDefaultId = -10; }

    // ---- fields ------------------------------------------------------------------------------
    int m_nKey = -1;
    int m_nReserved = 0;
    BOOL m_bIsCustom = FALSE;
    int m_nCopiedA = 0, m_nCopiedB = 0;
    CString m_strName;
    CRect m_rect;
    int m_nCopiedC = 0;
    CQVTPRibbonCategory* m_pParent = NULL;
    CQVTPRibbonPanelMenuBar* m_pParentMenuBar = NULL;
    CArray<int, int> m_arWidths;
    CMap<int, int, int, int> m_mapNonOptWidths; // recorded width + x margin -> trial width
    int m_nCurrWidthIndex = 0;
    int m_nFullWidth = 0;
    int m_nRows = 0;
    int m_nXMargin = 4;
    int m_nYMargin = 2;
    CQVTPRibbonDefaultPanelButton m_btnDefault;
    CQVTPRibbonLaunchButton m_btnLaunch;
    BOOL m_bExpanded = FALSE;
    BOOL m_bIsCollapsed = FALSE;
    BOOL m_bNeverCollapse = FALSE;
    BOOL m_bIsHighlighted = FALSE;
    BOOL m_bIsCalcWidth = FALSE;
    CQVTPBaseRibbonElement* m_pHighlighted = NULL;
    BOOL m_bAlignByColumn = TRUE;
    BOOL m_bCenterColumnVert = FALSE;
    BOOL m_bMenuMode = FALSE;
    BOOL m_bMenuLook = FALSE;
    BOOL m_bIsListMode = FALSE;
    BOOL m_bSizeIsLocked = FALSE; // screen width
    CRect m_rectCaption;
    BOOL m_bJustifyColumns = FALSE;
    int m_nMaxRows = 3;
    int m_nStretchValue = 0;
    CQVTPRibbonPaletteButton* m_pPaletteButton = NULL;
    CRect m_rectMenuAreaTop, m_rectMenuAreaBottom;
    CWnd* m_pScrollBar = NULL;
    CWnd* m_pScrollBarHorz = NULL;
    int m_nScrollOffset = 0, m_nScrollOffsetHorz = 0;
    BOOL m_bScrollInside = FALSE;
    BOOL m_bNeedsScroll = FALSE;
    BOOL m_bFixedCaptionWidth = FALSE;
    BOOL m_bNoBalancing = FALSE;
    BOOL m_bNavigationFilter = FALSE;
    BOOL m_bMouseIsDown = FALSE;
    int m_nCopiedD = 0;
    int m_nExtraRowHeight = 0;
    CObArray m_arElements; // owned

    // The panel is open as a popup (read by the themes).
    // The panel with its launch button, which may reach past the panel's right edge.
    CRect GetAllElementsRect() const
    {
        CRect rect = m_rect;
        if (!m_btnLaunch.m_rect.IsRectEmpty())
            rect.right = m_btnLaunch.m_rect.right;
        return rect;
    }
    BOOL m_bIsDroppedDown = FALSE;

    // Kept for the themes that still read the earlier names.
    BOOL IsMenuMode() const { return m_bMenuMode; }

protected:
    void InitPanel(LPCTSTR lpszName, HICON hIcon, BOOL bAutoDestroyIcon);
    void RepositionCollapsed();
    CQVTPRibbonPaletteIcon* FindPaletteIconAt(CPoint point) const;
    // The image column of a gallery drop-down's menu rows, given their widest image.
    int MenuImageColumn(int nWidestImage) const;
    // The two placing strategies; false when the panel collapsed.
    BOOL RepositionColumns(CDC* pDC, const CRect& rect, int nAvailWidth, int nAvailHeight);
    BOOL RepositionRows(CDC* pDC, int nAvailWidth, int nAvailHeight, int nCaptionHeight);
    BOOL ShrinkColumnsOneStep(CDC* pDC, const CMap<int, int, int, int>& mapColumnCounts);
    void BalanceRows(CArray<int, int>& arRowWidths);
    void FinishLayout(CDC* pDC, const CSize& sizeCaption, int nCollapsedWidth, int nAvailWidth);
    void ExpandUserTools();
    void SetHotElement(CQVTPBaseRibbonElement* pElement);
    BOOL ActivateHotElement();
    CWnd* GetRibbonBarWnd() const;

    static int s_nNextDefaultId;
};

// The application menu's panel: QVTPRibbonMainPanel.h.
class CQVTPRibbonMainPanel;

#endif  // VORNA_TOOLKIT_QVTPRIBBONPANEL_H
