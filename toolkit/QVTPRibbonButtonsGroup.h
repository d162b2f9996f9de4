// A row of elements laid side by side and painted as one unit, and the quick access toolbar
// built on it with its customise button. Included from QVTPRibbonElements.h.
#ifndef VORNA_TOOLKIT_QVTPRIBBONBUTTONSGROUP_H
#define VORNA_TOOLKIT_QVTPRIBBONBUTTONSGROUP_H

class CQVTPRibbonButtonsGroup : public CQVTPBaseRibbonElement
{
    DECLARE_DYNCREATE(CQVTPRibbonButtonsGroup)
public:
    CQVTPRibbonButtonsGroup() {}
    ~CQVTPRibbonButtonsGroup() override;

    // ---- members -----------------------------------------------------------------------------
    // Takes ownership; the member joins the group's category and default-item mode.
    void AddButton(CQVTPBaseRibbonElement* pButton);
    void RemoveAll();
    int GetCount() const { return (int)m_arButtons.GetSize(); }
    // Throws the invalid-argument exception out of range.
    CQVTPBaseRibbonElement* GetButton(int i) const;
    int IndexOf(const CQVTPBaseRibbonElement* pElement) const;
    // The strip's image size, (0, 0) without images.
    CSize GetImageSize() const;
    BOOL HasImages() const { return m_Images.GetCount() > 0; }

    virtual void DrawMemberImage(CDC* pDC, CRect rect, CQVTPBaseRibbonElement* pMember, int nImageIndex);
    virtual BOOL IsQuickAccessToolbar() const { return FALSE; }
    BOOL IsOrdinaryGroup() const;

    // ---- forwarded to the members --------------------------------------------------------------
    void SetParentCategory(CQVTPRibbonCategory* pCategory) override;
    void SetParentMenuBar(CQVTPRibbonPanelMenuBar* pMenuBar) override;
    void AddKeyTips(CArray<CQVTPRibbonKeyTip*, CQVTPRibbonKeyTip*>& arKeyTips) override;
    void SetParentRibbonBar(CQVTPRibbonBar* pBar) override;
    void SetSizePadding(CSize size) override;
    void SetDefaultItemMode(BOOL bSet = TRUE) override;
    void MarkAsDuplicate() override;
    void OnRefreshSubItems() override;
    void OnUpdateCmdUI(CQVTPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;
    void ResetTextLayout() override;
    void AddCommandToList(CList<UINT, UINT>& lstCommands) override;
    void CollectMatchingText(LPCTSTR lpszText, CObArray& arElements) override;
    int AddToListBox(CListBox* pListBox, BOOL bDeep = FALSE) override;
    CQVTPGridRow* AddToCommandGrid(CQVTPGridCtrl* pGrid, CQVTPGridRow* pParentRow = NULL) override;
    CQVTPBaseRibbonElement* FindByCommandId(UINT nID) override;
    CQVTPBaseRibbonElement* FindVisibleByCommandId(UINT nID) override;
    CQVTPBaseRibbonElement* FindByData(DWORD_PTR dwData) override;
    CQVTPBaseRibbonElement* FindByOriginal(CQVTPBaseRibbonElement* pOriginal) override;
    CQVTPBaseRibbonElement* GetPressedElement() override;
    CQVTPBaseRibbonElement* GetDroppedDownElement() override;
    CQVTPBaseRibbonElement* GetHighlightedElement() override;
    CQVTPBaseRibbonElement* GetFocusedElement() override;
    CQVTPBaseRibbonElement* HitTest(CPoint point) override;
    CQVTPBaseRibbonElement* GetFirstTabStop();
    CQVTPBaseRibbonElement* GetLastTabStop();
    // Visible members (a rectangle of their own) in row order.
    void CollectVisible(CObArray& arElements);
    BOOL CanBeCompact() const;
    BOOL CanEndRow() const;
    BOOL CanStretch() const override { return FALSE; }
    BOOL CanAlignByColumn() const { return FALSE; }
    BOOL ReplaceByCommandId(UINT nID, CQVTPBaseRibbonElement* pElement);
    void SetOriginal(CQVTPBaseRibbonElement* pOriginal) override;
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;

    // ---- layout and painting ------------------------------------------------------------------
    CSize GetLargeModeSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;
    void Draw(CDC* pDC) override;

    // The group's image strips: normal, highlighted, disabled.
    CQVTPToolBarImages m_Images;
    CQVTPToolBarImages m_HotImages;
    CQVTPToolBarImages m_DisabledImages;
    BOOL m_bDisableInBackstage = FALSE;
    CObArray m_arButtons; // owned, in row order

protected:
    // Shown in the bar's caption (the quick access toolbar only).
    virtual BOOL IsOnCaption() const { return FALSE; }
};

// The drop-down button at the end of the quick access toolbar: its menu, or the commands
// that did not fit.
class CQVTPRibbonQuickAccessCustomizeButton : public CQVTPRibbonButton
{
    DECLARE_DYNCREATE(CQVTPRibbonQuickAccessCustomizeButton)
public:
    CQVTPRibbonQuickAccessCustomizeButton();

    CSize GetImageSize(BOOL bSmall) const override;
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetIntermediateSize(CDC* pDC) override { return GetCompactSize(pDC); }
    CSize GetLargeModeSize(CDC* pDC) override { return GetCompactSize(pDC); }
    BOOL HasMenu() const override { return TRUE; }
    CString GetToolTipWithShortcut() const override;
    void Draw(CDC* pDC) override;
    void ClosePopups(CPoint point) override;
    BOOL OnKeyTipActivated(BOOL bIsMenuKey) override;
    void OnShowPopupMenu() override;
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    BOOL HasHiddenItems() const { return !m_arHiddenItems.IsEmpty(); }
    int GetHiddenItemCount() const { return (int)m_arHiddenItems.GetSize(); }
    CQVTPBaseRibbonElement* GetHiddenItem(int i) const { return (CQVTPBaseRibbonElement*)m_arHiddenItems.GetAt(i); }

    CObArray m_arHiddenItems; // not owned: the toolbar's members that did not fit
    CString m_strMoreButtons;
};

class CQVTPRibbonQuickAccessToolbar : public CQVTPRibbonButtonsGroup
{
    DECLARE_DYNCREATE(CQVTPRibbonQuickAccessToolbar)
public:
    CQVTPRibbonQuickAccessToolbar();

    BOOL IsQuickAccessToolbar() const override { return TRUE; }
    // A copy of the element joins the commands, before the customise button.
    void AddElement(CQVTPBaseRibbonElement* pElement);
    // Numbers the commands' key tips.
    void RebuildKeyTips();
    // The commands without a rectangle become the customise button's hidden items.
    void UpdateHiddenItems();
    CQVTPRibbonQuickAccessCustomizeButton* GetCustomizeButton() const;
    CRect GetCommandsRect() const { return m_rectCommands; }

    CSize GetLargeModeSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;

    // ---- accessibility ------------------------------------------------------------------------
    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;

    // Kept for the bar; nothing reads them.
    CObArray m_lstDefaultElements;
    CList<UINT, UINT> m_lstDefaultCommands;
    CRect m_rectCommands;

    // Placement in the bar's caption (set by the bar's layout).
    BOOL m_bOnCaption = FALSE;

protected:
    BOOL IsOnCaption() const override { return m_bOnCaption; }
};

#endif  // VORNA_TOOLKIT_QVTPRIBBONBUTTONSGROUP_H
