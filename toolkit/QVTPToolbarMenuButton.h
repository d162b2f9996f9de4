// A toolbar button that owns a menu: an ordered list of item buttons copied from an HMENU.
// It is a drop-down (or split) button on a toolbar, a button of the menu bar, and every row
// of a popup menu, where a row with items of its own is a sub-menu.
#ifndef VORNA_TOOLKIT_QVTPTOOLBARMENUBUTTON_H
#define VORNA_TOOLKIT_QVTPTOOLBARMENUBUTTON_H

#include "QVTPToolBar.h"

class CQVTPPopupMenu;

class CQVTPToolbarMenuButton : public CQVTPToolbarButton
{
    DECLARE_SERIAL(CQVTPToolbarMenuButton)
public:
    CQVTPToolbarMenuButton();
    // Command, menu (copied into the items), image, text and user-image flag.
    CQVTPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = NULL, BOOL bUserButton = FALSE);
    // Tells an open popup that it lost its button, deletes the items, frees the tear-off id.
    ~CQVTPToolbarMenuButton() override;

    // ---- the menu -------------------------------------------------------------------------
    // Creates and places the popup; FALSE when nothing opened. Without a window the button's
    // parent window is used.
    virtual BOOL OpenPopupMenu(CWnd* pWnd = NULL);
    // Replaces the items by copies of the menu's items (sub-menus recursively).
    virtual void CreateFromMenu(HMENU hMenu);
    // A new HMENU of the items; null when there is nothing to show or an append failed.
    virtual HMENU CreateMenu() const;
    // The popup object to open (kinds make their own popup classes).
    virtual CQVTPPopupMenu* CreatePopupMenu();
    virtual void OnAfterCreatePopup() {}
    // Pickers and customize buttons open a popup with no items.
    virtual BOOL OpenPopupWithoutItems() const { return FALSE; }
    virtual BOOL IsExclusive() const { return TRUE; }
    // Customize-menu buttons take their clicks here.
    virtual BOOL OnAfterDropDown(CWnd* /*pWnd*/) { return FALSE; }
    virtual BOOL IsTearOff() const { return m_uiTearOffBarID != 0; }
    // Frees the old id and counts in the new one with the tear-off registry, when there is one.
    virtual void SetTearOff(UINT uiBarID);
    UINT GetTearOffBarID() const { return m_uiTearOffBarID; }

    // The item buttons (owned): command 0 = separator, (UINT)-1 = sub-menu.
    const CObList& GetCommands() const { return m_listCommands; }
    CObList& GetCommands() { return m_listCommands; }
    CQVTPPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    // The image column of a menu row.
    void GetImageRect(CRect& rect) const;
    BOOL IsMenuPaletteMode() const { return m_bMenuPaletteMode; }
    int GetPaletteRows() const { return m_nPaletteRows; }
    // Palette mode with a row count; counts below 1 become 1 (the bar divides by it).
    void SetMenuPaletteMode(BOOL bMenuPaletteMode = TRUE, int nPaletteRows = 1);
    void SetMessageWnd(CWnd* pWndMessage) { m_pWndMessage = pWndMessage; }
    CWnd* GetMessageWnd() const { return m_pWndMessage; }
    BOOL IsDefault() const { return m_bDefault; }
    BOOL IsRadio() const { return m_bIsRadio; }
    BOOL IsMenuRow() const { return m_bMenuMode; }
    BOOL HasArrow() const { return m_bDrawDownArrow; }
    BOOL IsClosePending() const { return m_bToBeClosed; }
    // The popup opens at the button's top right instead of below (the ribbon).
    void SetMenuOnly(BOOL bMenuOnly) { m_bMenuOnly = bMenuOnly; }
    // The column break of a menu row (MF_MENUBREAK in an HMENU).
    enum : UINT { StyleBreak = 0x20000000 };
    // Archives of stored item lists nest: deeper data than this is refused as corrupt.
    enum { MaxArchiveDepth = 32 };

    // ---- button overrides ------------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQVTPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    SIZE CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void SetParentBar(CWnd* pWndParent) override;
    void OnCancelMode() override;
    BOOL OnMenuActivate() override { return OnClick(m_pWndParent, FALSE); }
    BOOL ClosePopupMenu() override;
    void CloseParentMenus() override;
    void ResetImage() override;
    BOOL CompareWith(const CQVTPToolbarButton& other) const override;
    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData& data) override;
    void SetRadio() override;
    BOOL IsDroppedDown() const override;

    // ---- fields (the popup, the bars and the derived kinds read them) -----------------------
    CObList m_listCommands;      // the items (owned)
    BOOL m_bDrawDownArrow;       // opens a menu: draws an arrow and reserves room for it
    BOOL m_bMenuMode;            // a row of a popup menu bar
    CQVTPPopupMenu* m_pPopupMenu; // the open popup, null when closed
    BOOL m_bDefault;             // the menu's default item (bold)
    BOOL m_bClickedOnMenu;       // the last click hit the arrow part of a split button
    BOOL m_bToBeClosed;          // its sub-menu's close is scheduled
    BOOL m_bMenuOnly;            // drops right (ribbon)
    BOOL m_bAlwaysShowMenu;      // opens even as a command button without items
    UINT m_uiTearOffBarID;
    BOOL m_bIsRadio;             // a checked row shows a radio dot
    CWnd* m_pWndMessage;         // receives the menu's commands (else the parent popup's)
    BOOL m_bMenuPaletteMode;
    int m_nPaletteRows;
    BOOL m_bQuickCustomMode;     // belongs to a quick-customize menu
    BOOL m_bShowAtRightSide;     // drops right (set by the ribbon)
    CRect m_rectArrow;           // the arrow part, parent client coordinates
    CRect m_rectButton;          // reserved rectangle tested by clicks

    // With the theme's flat border look the button may draw its own border: TRUE when it did.
    virtual BOOL OnDrawOwnBorder(CDC* /*pDC*/, CRect /*rect*/, int /*state*/) { return FALSE; }

protected:
    void Initialize();
    // Draws a popup row: image column, check, text, shortcut, sub-menu arrow.
    void DrawMenuItem(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bCustomizeMode,
                      BOOL bHighlight, BOOL bGrayDisabledButtons);
    void DeleteCommands();
    // The bar of the item's popup menu bar, or null.
    class CQVTPPopupMenuBar* ParentPopupBar() const;
    // Reads the item list at a nesting depth; deeper lists throw an archive exception.
    void SerializeItems(CArchive& ar, int nDepth);
    static int s_nLoadDepth;
};

// A check item of the Add or Remove Buttons menu: one button of the current toolbar (shown
// or hidden by a click), a button of its default list (inserted back by a click), the
// reset item or a separator line.
class CQVTPCustomizeMenuButton : public CQVTPToolbarMenuButton
{
    DECLARE_DYNCREATE(CQVTPCustomizeMenuButton)
public:
    enum { ResetItem = 17016 };

    CQVTPCustomizeMenuButton();
    CQVTPCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = NULL, BOOL bUserButton = FALSE);

    // Binds the item to a button of the bar (on toolbar) or of its default list.
    void SetCustomizeItem(int iIndex, BOOL bOnToolbar, CQVTPToolbarButton* pSeparatorAfter = NULL);
    // Redraws the current toolbar's host frame and lays the bar out again.
    static void RefreshCurrentToolbar();
    // The toolbar whose menu is being built or shown (not owned).
    static CQVTPToolBar* CurrentToolbar;

    void CopyFrom(const CQVTPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    SIZE CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz) override;
    // The click: TRUE keeps the menu open.
    BOOL OnAfterDropDown(CWnd* pWnd) override;
    virtual void DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlight);

    int m_iCustomizeItemIndex;
    BOOL m_bIsChecked;
    BOOL m_bIsSeparator;
    BOOL m_bOnToolbar;
    CQVTPToolbarButton* m_pSeparatorAfter;
    BOOL m_bIsEnabled;
    BOOL m_bRowsItem;

private:
    void InitializeItem();
};

// The chevron row that ends a menu whose rarely used commands are hidden: clicking it, or
// resting on it when "ShowAllMenusAfterDelay" is on, shows every command.
class CQVTPShowAllButton : public CQVTPToolbarMenuButton
{
    DECLARE_DYNCREATE(CQVTPShowAllButton)
public:
    CQVTPShowAllButton() {}

    SIZE CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    BOOL OpenPopupMenu(CWnd* pWnd = NULL) override;
    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    // "Expand (%s)" with the key name of Ctrl+Down.
    BOOL FillToolTipInfo(CWnd* pParent, TOOLINFO* pTI) override;
    static CString GetToolTipText();
};

// The chevron, a menu button too, comes with the menu buttons.
#include "QVTPCustomizeButton.h"

#endif  // VORNA_TOOLKIT_QVTPTOOLBARMENUBUTTON_H
