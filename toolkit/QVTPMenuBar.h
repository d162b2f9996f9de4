// The frame's menu as a customizable toolbar: the top-level items of an HMENU become
// buttons, document menus replace the frame's own while a document is active (each keeps
// its edits in the menu hash), a maximized MDI child lends its system menu and caption
// buttons to the bar, and the bar carries the menu keyboard.
#ifndef VORNA_TOOLKIT_QVTPMENUBAR_H
#define VORNA_TOOLKIT_QVTPMENUBAR_H

#include "QVTPToolbarMenuButton.h"

class CMDIChildWnd;
class CMultiDocTemplate;

class CQVTPMenuBar : public CQVTPToolBar
{
    DECLARE_SERIAL(CQVTPMenuBar)
public:
    CQVTPMenuBar();
    // Destroys the menu the bar owns (not a template's shared menu).
    ~CQVTPMenuBar() override;

    // The window id and style the frames create the bar with.
    enum : UINT { MenuBarId = 0xE806 };
    enum : DWORD { MenuBarStyle = 0x50402808, MenuBarControlFlags = 0x34 };
    // Timer of the bar: a menu left open this long expands itself.
    enum { TimerShowAll = 1, ShowAllDelay = 5000 };

    // ---- the menus --------------------------------------------------------------------------
    // Makes the bar show the menu; the buttons of the menu it showed go to the menu hash.
    virtual void BuildFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
    // The original items from a menu resource; FALSE without resource tracking, for id 0 or
    // a menu that cannot be loaded (the list is empty then).
    virtual BOOL LoadOriginalItemsFromMenu(UINT uiMenuResId);
    // The frame calls it with its menu before BuildFromMenu.
    virtual void OnFrameMenuHook(HMENU /*hMenu*/) {}
    HMENU GetMenu() const { return m_hMenu; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    void SetDefaultMenuResource(UINT uiResId) { m_uiDefMenuResId = uiResId; }
    UINT GetDefaultMenuResId() const { return m_uiDefMenuResId; }
    // The menu the bar made itself (and destroys with itself); null for menus of others.
    void SetOwnedMenu(HMENU hMenu) { m_hOwnedMenu = hMenu; }
    // The runtime class of the buttons made for sub-menus.
    void SetMenuButtonRTC(CRuntimeClass* pMenuButtonRTC) { m_pMenuButtonRTC = pMenuButtonRTC; }
    // Also load, save and reset the shared menus of the multi-document templates.
    BOOL m_bHandleDocMenus = TRUE;

    // ---- the help combo box -------------------------------------------------------------------
    // A help combo box of this command, width and prompt joins the items when the bar next
    // builds a menu; id 0 means none.
    void SetHelpCombobox(UINT uiID, int nWidth, LPCTSTR lpszPrompt = NULL);
    UINT GetHelpComboID() const { return m_uiHelpComboID; }
    // The help combo button when it stands behind the first item, else null.
    class CQVTPToolbarComboBoxButton* GetHelpComboButton() const;

    // ---- MDI child buttons -------------------------------------------------------------------
    // Puts the maximized child's system-menu button and caption buttons on the bar, or takes
    // them off.
    void SetChildButtonsMode(BOOL bMax, CWnd* pWndChild = NULL, BOOL bRecalcLayout = TRUE);
    // Puts them back after a reload with the remembered count.
    void RestoreChildButtonsMode(BOOL bRecalcLayout);
    BOOL IsMaximizeMode() const { return m_bMaximizeMode; }
    int GetSystemButtonsCount() const { return m_nSystemButtonsNum; }
    CSize GetSystemButtonSize() const { return m_szSystemButton; }
    class CQVTPToolbarSystemMenuButton* GetSystemMenuButton() const;
    // The MDI children of the template's documents take its shared menu and accelerators.
    static void UpdateChildFrameHandles(CMultiDocTemplate* pTemplate);

    // Customization on the bar: no drop before a maximized child's system menu or behind
    // the items; hidden mode pauses while customizing; the stored width is not kept.
    int CalcDropMarkerRect(CPoint point, CRect& rectMarker) override;
    void EnableButtonControls(BOOL bCustomizing) override;
    BOOL RestoresWidthOnLoad() const override { return FALSE; }

    // ---- hidden mode ---------------------------------------------------------------------------
    void SetHiddenMode(BOOL bHide);
    BOOL IsHiddenMode() const { return m_bHiddenMode; }
    // Hides a hidden-mode bar shown for the keyboard unless the mouse is over it.
    void HideAfterTemporaryShow();
    BOOL WantsFrameKeys() const { return m_bHiddenMode; }
    BOOL m_bShownForKeyboard = FALSE;

    // ---- process-wide --------------------------------------------------------------------------
    static CFont* GetMenuFont(BOOL bHorz = TRUE);
    static void EnableRecentlyUsedMenus(BOOL bEnable = TRUE);
    static BOOL IsRecentlyUsedMenus();
    static void SetShowAllItems(BOOL bShowAllItems = TRUE);
    static BOOL IsShowAllItems();
    // A code for the placement of a button's popup on a floating bar of several rows: -1 not
    // so; 3 ends a row, 4 begins one, 2 inside the first row, 1 inside a later one.
    int GetPopupSideForButton(const CQVTPToolbarButton* pButton) const;

    // ---- toolbar overrides --------------------------------------------------------------------
    BOOL IsMenuBar() const override { return TRUE; }
    BOOL IsToolbarStyle() const override { return FALSE; }
    BOOL CanBeClosed() const override { return FALSE; }
    BOOL CanBeRestored() const override { return TRUE; }
    BOOL IsRowResizable() const override { return FALSE; }
    int GetAvailableExpandSize() const override;
    BOOL CreateToolBar(CWnd* pParentWnd, DWORD dwStyle = MenuBarStyle, UINT nID = MenuBarId) override;
    BOOL CreateToolBarEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0x800, DWORD dwStyle = MenuBarStyle,
                         CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = MenuBarId) override;
    BOOL LoadState(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL RestoreOriginalState() override;
    void ResetAllImages() override;
    BOOL SetButtonTextFromResource(CQVTPToolbarButton* pButton) override;
    CSize CalcBarSize(CSize size, BOOL bStretch, BOOL bHorz) override;
    CSize CalcLayoutSize(int nLength, DWORD dwMode) override;
    int CalcMaxButtonHeight() override;
    int GetRowHeight() const override;
    int GetColumnWidth() const override;
    void ArrangeButtons() override;
    BOOL OnButtonClicked(CQVTPToolbarButton* pButton) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void Serialize(CArchive& ar) override { CQVTPToolBar::Serialize(ar); }
    // Menu buttons have no tooltips (-1).
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // Menu buttons take the global button size.
    BOOL UsesGlobalButtonSize(CQVTPToolbarButton* pButton) const override;

protected:
    void SetHighlightedButton(int iButton) override;
    // The open sub-menu's button, or null when no menu is open.
    CQVTPToolbarMenuButton* GetDroppedDownMenu() const;
    // The number of item buttons (the caption buttons at the end excluded).
    int ItemCount() const { return GetCount() - m_nSystemButtonsNum; }
    void MeasureSystemButtons();
    // Places the caption buttons at the end of the rectangle; answers their left edge (the
    // rectangle's right without them).
    int ArrangeSystemButtons(const CRect& rect, BOOL bHorz);
    // Adds the child's caption buttons behind the items; answers how many.
    int AppendSystemButtons(CWnd* pWndChild);
    // The MDI frame the bar sits in, or null.
    CMDIFrameWnd* GetMDIFrame() const;
    // Opens the button's menu with its first item selected.
    BOOL OpenHighlightedMenu();
    // The hash stores the buttons under the menu unless it is null.
    void StoreInHash(HMENU hMenu);
    BOOL RestoreFromHash(HMENU hMenu);
    // The temporary rebuilds of LoadState for menus whose stored state does not fit.
    void ResetMenu(HMENU hMenu, BOOL bDefault, UINT uiResId);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    DECLARE_MESSAGE_MAP()

    // The Menu page registers itself and removes the highlight while it switches menus.
    friend class CQVTPMenuPage;

    CWnd* m_pParentWnd = NULL;     // the frame given to CreateToolBar
    HWND m_hWndFrame = NULL;       // its window, to see at destruction whether it still lives
    BOOL m_bMaximizeMode = FALSE;  // the MDI child buttons are on the bar
    BOOL m_bHiddenMode = FALSE;
    BOOL m_bHiddenBeforeCustomizing = FALSE;
    HMENU m_hMenu = NULL;          // the menu whose items the bar shows
    HMENU m_hDefaultMenu = NULL;   // the frame's own menu
    HMENU m_hOwnedMenu = NULL;     // destroyed with the bar
    HMENU m_hSysMenu = NULL;       // the maximized child's system menu
    HICON m_hSysIcon = NULL;
    UINT m_uiDefMenuResId = 0;
    int m_nSystemButtonsNum = 0;
    int m_nSystemButtonsNumSaved = 0;
    BOOL m_bHaveButtons = FALSE;   // some ordinary button shows an image
    CSize m_szSystemButton = CSize(0, 0);
    CObject* m_pMenuPage = NULL;   // the customization's Menu page while it is open
    CRuntimeClass* m_pMenuButtonRTC;
    UINT m_uiHelpComboID = 0;
    int m_nHelpComboWidth = 0;
    CString m_strHelpComboPrompt;

    static BOOL s_bRecentlyUsedMenus;
    static BOOL s_bShowAllCommands;
};

// The maximized MDI child's icon at the left end of the menu bar: opens the child's system
// menu, and a double click closes the child.
class CQVTPToolbarSystemMenuButton : public CQVTPToolbarMenuButton
{
    DECLARE_SERIAL(CQVTPToolbarSystemMenuButton)
public:
    CQVTPToolbarSystemMenuButton();
    // A null icon shows the system's default application icon.
    CQVTPToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon);

    void Serialize(CArchive& /*ar*/) override {} // never part of a stored state
    void CopyFrom(const CQVTPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    SIZE CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz) override;
    void OnDoubleClick(CWnd* pWnd) override;
    BOOL CanBeDragged() const override { return FALSE; }
    void OnCancelMode() override;
    void CreateFromMenu(HMENU hMenu) override;
    HMENU CreateMenu() const override;
    void OnAfterCreatePopup() override;
    BOOL IsExclusive() const override { return FALSE; }

    HICON GetIcon() const { return m_hSysMenuIcon; }
    HMENU GetSysMenu() const { return m_hSystemMenu; }

protected:
    // The MDI frame of the bar (its parent when that floats); null when not an MDI frame.
    CMDIFrameWnd* GetMDIFrame() const;

    HICON m_hSysMenuIcon;
    HMENU m_hSystemMenu;
};

// One of the maximized MDI child's minimize, restore and close buttons at the right end of
// the menu bar.
class CQVTPToolbarMenuButtonsButton : public CQVTPToolbarButton
{
    DECLARE_SERIAL(CQVTPToolbarMenuButtonsButton)
public:
    CQVTPToolbarMenuButtonsButton() : m_uiSystemCommand(0) {}
    explicit CQVTPToolbarMenuButtonsButton(UINT uiCmdId) : m_uiSystemCommand(uiCmdId) {}

    void Serialize(CArchive& /*ar*/) override {} // never part of a stored state
    void CopyFrom(const CQVTPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    SIZE CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz) override;
    BOOL CanBeDragged() const override { return FALSE; }
    BOOL HasHotBorder() const override { return FALSE; }

    UINT m_uiSystemCommand; // SC_MINIMIZE, SC_RESTORE or SC_CLOSE
};

#endif  // VORNA_TOOLKIT_QVTPMENUBAR_H
