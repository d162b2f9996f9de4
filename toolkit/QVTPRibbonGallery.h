// The gallery: a palette of items shown as a grid of icon cells in a ribbon panel (with a
// column of scroll icons) or, as a plain button, in its drop-down. Each cell is an icon
// element; the selection is kept per command id for the gallery and its copies. Included
// from QVTPRibbonElements.h.
#ifndef VORNA_TOOLKIT_QVTPRIBBONGALLERY_H
#define VORNA_TOOLKIT_QVTPRIBBONGALLERY_H

#include "QVTPRibbonElements.h"

class CQVTPRibbonPaletteButton;

// One cell of a gallery: an item (index >= 0) or a scroll icon (-1 up, -2 down, -3 menu).
class CQVTPRibbonPaletteIcon : public CQVTPRibbonButton
{
    DECLARE_DYNCREATE(CQVTPRibbonPaletteIcon)
public:
    enum { IndexScrollUp = -1, IndexScrollDown = -2, IndexMenu = -3 };

    CQVTPRibbonPaletteIcon(CQVTPRibbonPaletteButton* pOwner = NULL, int nIndex = 0);

    BOOL IsScrollUpIcon() const { return m_nIndex == IndexScrollUp; }
    BOOL IsScrollDownIcon() const { return m_nIndex == IndexScrollDown; }
    BOOL IsMenuIcon() const { return m_nIndex == IndexMenu; }
    BOOL IsItem() const { return m_nIndex >= 0; }
    int GetIndex() const { return m_nIndex; }
    CQVTPRibbonPaletteButton* GetOwner() const { return m_pOwner; }

    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    CString GetToolTipWithShortcut() const override;
    CString GetDescription() const override;
    CSize GetLargeModeSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override { return GetLargeModeSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override { return GetLargeModeSize(pDC); }
    void OnAfterChangeRect(CDC* /*pDC*/) override {}
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    void Draw(CDC* pDC) override;
    void OnClick(CPoint point) override;
    BOOL CanAddToQuickAccess() const override { return TRUE; }
    // Held scroll icons scroll again and again.
    BOOL OnAutoRepeat() override;
    BOOL IsScrollItem(int& /*nDelay*/) const override { return IsScrollUpIcon() || IsScrollDownIcon(); }
    // An item tells its gallery when it gains or loses the highlight.
    void OnHighlight(BOOL bHighlight) override;
    // The menu icon opens the gallery's drop-down when pressed.
    void ClosePopups(CPoint point) override;

    int m_nIndex;
    int m_nImageIndex;
    CQVTPRibbonPaletteButton* m_pOwner; // not owned
    // Set by the in-ribbon layout; the themes frame the cells by them.
    BOOL m_bIsFirstInRow = FALSE;
    BOOL m_bIsLastInRow = FALSE;
    BOOL m_bIsFirstInColumn = FALSE;
    BOOL m_bIsLastInColumn = FALSE;
};

class CQVTPRibbonPaletteButton : public CQVTPRibbonButton
{
    DECLARE_DYNCREATE(CQVTPRibbonPaletteButton)
public:
    CQVTPRibbonPaletteButton();
    CQVTPRibbonPaletteButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex = -1, int nLargeImageIndex = -1);
    ~CQVTPRibbonPaletteButton() override;

    // ---- items ------------------------------------------------------------------------------
    // One item per image of the strip; the strip's image size is the item image size.
    void SetPalette(const CQVTPToolBarImages& images);
    BOOL SetPalette(UINT uiImagesResID, int cxImage);
    void SetItemToolTip(int nItem, LPCTSTR lpszToolTip);
    // Item-count mode only: a group of nCount items under a caption.
    void AddGroup(LPCTSTR lpszName, int nCount);
    void AddSubItemAt(CQVTPBaseRibbonElement* pSubItem, int nIndex, BOOL bOnTop);
    void SelectItem(int nIndex);
    int GetSelectedItem() const { return m_nSelected; }
    int GetItemCount() const { return m_nItemCount; }
    static int GetRememberedSelection(UINT uiCmdID);
    // What the drop-down shows: the sub-items, then captions and item icons.
    void GetMenuElements(CObArray& arElements);
    int GetRowHeight();
    void RedrawIcons();
    // The open drop-down (the gallery's own in button mode, else its menu icon's), or null.
    CQVTPRibbonPanelMenu* GetDropDownMenu() const;
    // Columns of the drop-down's palette.
    int GetDropDownColumns() const;
    void SetIconsInRow(int nIconsInRow) { m_nIconsInRowDropDown = nIconsInRow; }
    void EnableMenuResize(BOOL bEnable = TRUE, BOOL bVertcalOnly = FALSE)
    {
        m_bMenuResize = bEnable;
        m_bMenuResizeVertical = bVertcalOnly;
    }
    int GetIconsInRow() const { return m_nIconsInRow; }
    int GetVisibleRows() const { return m_nRows; }
    int GetFirstRow() const { return m_nScrollOffset; }
    int GetLastFirstRow() const { return m_nScrollTotal; }
    BOOL HasSmallIcons() const { return m_bSmallIcons; }
    // The elements in list order: captions and item icons, then the three scroll icons.
    int GetIconCount() const { return (int)m_arIcons.GetSize(); }
    CQVTPBaseRibbonElement* GetIcon(int i) const { return (CQVTPBaseRibbonElement*)m_arIcons.GetAt(i); }
    CQVTPRibbonPaletteIcon* FindIcon(int nIndex) const;

    // ---- operations added by the gallery -----------------------------------------------------
    virtual CSize GetItemImageSize() const { return m_imagesPalette.GetImageSize(); }
    virtual CSize GetIconSize() const { return GetItemImageSize(); }
    virtual void Clear();
    virtual BOOL IsButtonMode() const;
    virtual void OnClickIcon(CQVTPRibbonPaletteIcon* pIcon);
    virtual CString GetIconToolTip(const CQVTPRibbonPaletteIcon* pIcon) const;
    virtual CString GetIconDescription(const CQVTPRibbonPaletteIcon* pIcon) const;
    // A row of the drop-down was clicked (the row's copy and the drop-down's bar): TRUE when
    // the click is done.
    virtual BOOL OnClickMenuItem(CQVTPBaseRibbonElement* /*pItem*/, CQVTPRibbonPanelMenuBar* /*pMenuBar*/ = NULL)
    {
        return FALSE;
    }
    virtual BOOL IsCurrentItemSuppressed() const { return FALSE; }
    virtual int GetGroupSpacing() const { return 0; }
    virtual void DrawIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CQVTPRibbonPaletteIcon* pIcon,
                          COLORREF clrText);

    // ---- element operations the gallery replaces ----------------------------------------------
    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    CSize GetLargeModeSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override;
    BOOL HasLargeImage() const override;
    BOOL ResetLayoutMode(BOOL bForceSmall = FALSE) override;
    void OnAfterChangeRect(CDC* pDC) override;
    CQVTPBaseRibbonElement* HitTest(CPoint point) override;
    BOOL HasMenu() const override { return m_nItemCount >= 1 && !m_bIsDefaultItemMode; }
    BOOL HasSubItems() const override { return m_nItemCount > 0; }
    void OnShowPopupMenu() override;
    UINT GetNotifyCommandId() const override { return m_nID; }
    void SetParentCategory(CQVTPRibbonCategory* pCategory) override;
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    void Draw(CDC* pDC) override;
    BOOL CanStretch() const override { return FALSE; }
    virtual BOOL CanResizeMenu() const { return !IsButtonMode() && !m_bIsDuplicate && !m_bIsCollapsed; }
    virtual void ShrinkMenu();
    CQVTPBaseRibbonElement* GetPressedElement() override;
    CQVTPBaseRibbonElement* GetDroppedDownElement() override;
    CQVTPBaseRibbonElement* GetHighlightedElement() override;
    void OnEnable(BOOL bEnable) override;
    void OnFocus(BOOL bFocus) override;
    BOOL ClosesMenuOnClick() const override { return FALSE; }
    void CollectVisible(CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements) override;
    // Out of button mode the tip sits on the menu icon and always opens the drop-down.
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    BOOL OnKeyTipActivated(BOOL bIsMenuKey) override;
    // The image strip is mirrored when the layout direction changes.
    void OnRTLChanged(BOOL bIsRTL) override;
    BOOL BlocksContextMenu() const override { return m_bNoContextMenu; }

    // The strip's greyed and faded images are made again when the button-face colour (and,
    // in the drop-down, the theme's greyscale setting) changed since they were made.
    void RefreshPaletteImages(BOOL bCheckGrayscale);

    // The in-ribbon grid: item icons placed from the first row on, scroll icons enabled.
    void RepositionIcons();
    void CreateIcons();
    void RemoveAllIcons();

    // The selected item of each command id, shared by a gallery and its copies.
    static CMap<UINT, UINT, int, int> PaletteSelectionMap;

    CObArray m_arIcons; // owned
    CStringArray m_arGroupNames;
    CArray<int, int> m_arGroupFirstItems;
    BOOL m_bIsButtonMode = FALSE;
    CQVTPToolBarImages m_imagesPalette;
    int m_nIconsInRow = 0;
    int m_nPanelColumns = 6;
    int m_nRows = 0;
    BOOL m_bSmallIcons = FALSE;
    int m_nScrollOffset = 0;
    int m_nScrollTotal = 0;
    int m_nSelected = 0;
    BOOL m_bMenuResize = FALSE;
    BOOL m_bMenuResizeVertical = FALSE;
    int m_nIconsInRowDropDown = -1;
    CStringArray m_arToolTips;
    BOOL m_bIsOwnerDraw = FALSE; // item-count mode
    BOOL m_bDefaultButtonStyle = TRUE; // cell frames in item-count mode
    int m_nItemCount = 0;
    BOOL m_bIsCollapsed = FALSE;
    BOOL m_bResetColumns = FALSE;
    BOOL m_bNoSideBar = FALSE; // full-width icons
    // The drop-down paints one background under all its rows and icons.
    BOOL m_bOneBackground = FALSE;
    // The drop-down shows no element context menu.
    BOOL m_bNoContextMenu = FALSE;
    // What the strip's derived images were made for.
    COLORREF m_clrPaletteBtnFace = (COLORREF)-1;
    int m_nPaletteGrayscale = -1;

protected:
    // Cell width and row height: large icons get 8 pixels of padding.
    CSize GetCellSize() const;
    CQVTPRibbonPaletteIcon* GetMenuIcon() const;
};

#endif  // VORNA_TOOLKIT_QVTPRIBBONGALLERY_H
