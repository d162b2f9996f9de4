// The item list inside every popup menu: a toolbar whose buttons are menu rows laid out
// down the bar (in columns at column breaks). It builds its rows from an HMENU and exports
// them back, hides rarely used commands, moves the highlight by keys and mnemonics, opens
// and closes sub-menus after the menu show delay and invokes the chosen command.
#ifndef VORNA_TOOLKIT_QVTPPOPUPMENUBAR_H
#define VORNA_TOOLKIT_QVTPPOPUPMENUBAR_H

#include "QVTPToolBar.h"

class CQVTPPopupMenu;
class CQVTPToolbarMenuButton;

class CQVTPPopupMenuBar : public CQVTPToolBar
{
    DECLARE_DYNCREATE(CQVTPPopupMenuBar)
public:
    CQVTPPopupMenuBar();
    ~CQVTPPopupMenuBar() override;

    // Timers of the bar window: not 1, which a drop-down button sets on the bar that holds
    // it for its press-and-hold delay.
    enum { TimerOpenSubMenu = 3, TimerCloseSubMenu = 4, TimerAccHover = TimerMenuHover };
    // The customize menu's commands a menu row answers: show the row as text only, show
    // its image and text; the button appearance dialog when it has no image.
    enum { CmdButtonAppearance = 16913, CmdMenuTextOnly = 16915, CmdMenuImageAndText = 16916 };
    // Row of a separator, size of an empty menu.
    enum { SeparatorHeight = 8 };

    // ---- items ----------------------------------------------------------------------------
    // Rebuilds the rows from the menu; bShowAllCommands keeps rarely used commands. FALSE
    // without a menu.
    virtual BOOL ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands = FALSE);
    // A new popup HMENU of the rows (the caller owns it).
    virtual HMENU ExportToMenu() const;
    // The original items from the first sub-menu of a menu resource (context menus); FALSE
    // and none without a workspace that keeps original items.
    BOOL LoadFromMenuResource(UINT uiMenuResId);
    // The parent toolbar's own button size, else the menu image size.
    virtual void GetParentButtonSize(CSize& size) const;
    virtual void GetMinItemSize(CSize& size) const { size = CSize(50, 20); }
    virtual BOOL IsRibbonMenuBar() const { return FALSE; }
    virtual BOOL IsBackstage() const { return FALSE; }
    // A bar inside a dialog (colour bar, calendar, calculator) paints themed when its owner
    // does: the theme-painting switch of a toolkit dialog, property page or dialog bar. Any
    // other owner, or one without window, leaves the flag as it is.
    void TakeOwnerValue(CWnd* pOwner);
    virtual BOOL IsMenuMode() const { return !m_bPaletteMode; }
    BOOL AreAllCommandsShown() const { return m_bAreAllCommandsShown; }
    UINT GetDefaultMenuId() const { return m_uiDefaultMenuCmdId; }
    // The command of a hidden (rarely used) row with this upper-case mnemonic, 0 when none.
    UINT GetHiddenMnemonicCommand(TCHAR chUpper) const;

    // ---- size and layout --------------------------------------------------------------------
    // The rows' size: columns side by side 1 pixel apart, + 2 each way.
    virtual CSize CalcMenuSize();
    void ArrangeButtons() override;
    void AdjustLayout() override;
    // The x of each column's right edge, from the last measure.
    const CArray<int, int>& GetColumns() const { return m_arColumns; }
    int GetOffset() const { return m_iOffset; }
    // Sets the first visible row (the popup scrolls with it); re-arranges when it changed.
    BOOL SetOffset(int iOffset);
    void SetMaxWidth(int nMaxWidth) { m_nMaxWidth = nMaxWidth; }
    void SetMinWidth(int nMinWidth) { m_nMinWidth = nMinWidth; }
    int GetRowHeight() const override;

    // ---- highlight, keys, sub-menus -------------------------------------------------------------
    // The key handler of the popup window: TRUE when the key was used.
    virtual BOOL OnKey(UINT nChar);
    // Schedules the button's sub-menu to open after factor x the menu show delay (timer 1).
    void SetDelayedSubMenu(CQVTPToolbarMenuButton* pMenuButton, int nFactor = 1);
    // Stops timer 2 and closes the pending-close button's sub-menu now.
    virtual void CloseDelayedSubMenu();
    // Cancels a pending close: the button keeps its sub-menu and is highlighted again.
    virtual void OpenDelayedSubMenu();
    // Highlights a row (-1: none) as the mouse would.
    void HighlightItem(int iButton)
    {
        m_iHotRequest = -1;
        SetHighlightedButton(iButton);
    }
    // Only moves the highlight (no sub-menu opens or closes).
    void SetHotIndex(int iButton)
    {
        m_iHotRequest = -1;
        CQVTPToolBar::SetHighlightedButton(iButton);
    }
    // The bar of a menu opened from a locked toolbar uses that bar's images.
    void SetLockedBar(BOOL bLocked) { m_bLocked = bLocked; }
    CQVTPToolbarMenuButton* GetDelayedOpen() const { return m_pDelayedPopupMenuButton; }
    CQVTPToolbarMenuButton* GetDelayedClose() const { return m_pDelayedClosePopupMenuButton; }
    // Of the active popup chain, the bar whose window holds the screen point; else the
    // parent menu bar when it holds it; else null.
    static CQVTPToolBar* FindBarUnderPoint(CPoint ptScreen);
    // The menu show delay in ms, read once per process from "MenuShowDelay" (500 when
    // missing, at most 5000).
    static int GetMenuShowDelay();
    // Tests: forget the read delay (-1) or set one.
    static void SetMenuShowDelay(int nDelay) { s_nMenuShowDelay = nDelay; }

    // ---- commands ----------------------------------------------------------------------------
    // Runs the command of a row and closes the whole chain.
    void InvokeMenuCommand(UINT uiCmdId, const CQVTPToolbarButton* pMenuItem);
    // Sets the in-command flag on this bar and the bars of all parent popups.
    void SetInCommand(BOOL bInCommand = TRUE);
    BOOL IsInCommand() const { return m_bInCommand; }
    // The index of the last chosen row in its bar (-1 without one).
    static int lastCommandIndex;
    // The command chosen in a popup of a tracked context menu; the tracker clears and reads it.
    static UINT TrackedCommand;
    // Draws the frames around runs of rarely used rows.
    void DrawRarelyUsedMarks(CDC* pDC);
    void OnFillBackground(CDC* pDC) override;

    // ---- toolbar overrides ---------------------------------------------------------------------
    BOOL IsToolbarStyle() const override { return FALSE; }
    BOOL IsRowResizable() const override { return FALSE; }
    void UpdateSizeToLayout(BOOL /*bRecalc*/) override {}
    CWnd* GetCommandTarget() const override;
    void ShowCommandMessageString(UINT uiCmdId) override;
    BOOL OnButtonClicked(CQVTPToolbarButton* pButton) override;
    void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz) override;
    // Customization: rows take drops between them; menu rows always show their text.
    int CalcDropMarkerRect(CPoint point, CRect& rectMarker) override;
    BOOL PrepareCustomizeMenu(CQVTPToolbarButton* pButton, CMenu* pMenu) override;
    void DrawInsertMarker(CDC* pDC) override;
    CQVTPToolbarButton* CreateDroppedButton(COleDataObject* pDataObject) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void SetButtonStyle(int nIndex, UINT nStyle) override;
    // The style word with the marked bit set for a checked item when the look marks them,
    // cleared otherwise.
    static UINT MarkedStyle(UINT nStyle);
    BOOL SetButtonTextFromResource(CQVTPToolbarButton* pButton) override;
    // Disabled rows light up under the mouse only while the menus show all their commands.
    BOOL CanHighlightDisabledButtons() const override;
    BOOL IsHighlightKeptOnLeave() const override { return TRUE; }
    void BuildMnemonicMap() override;
    // Rows show only the tooltips their buttons supply themselves (the show-all chevron's,
    // the frame's hook); a palette shows the toolbar's.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // Context help for a command row is its command's.
    LRESULT GetButtonHelpId(const CQVTPToolbarButton* pButton, LPARAM lParamPoint) override;
    // Screen-reader answers: a tool bar named after the menu's opener (blanks as "_"),
    // its parent the popup window.
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    // The popup that hosts the bar, or null.
    CQVTPPopupMenu* GetPopupMenu() const;

    // The item list in the current layout (the popup reads it for placement and scrolling).
    BOOL m_bKeyPassThrough;   // keys reach the control that opened a drop-down list
    BOOL m_bWindowBackground = FALSE; // the owner menu asks for a window-coloured background
    CObject* m_pMenuBarLink;  // the ribbon element bar it belongs to, or null

    // The image gutter: its width, 0 for a bar without one; the flags for no gutter and for
    // a gutter that runs the full client height.
    virtual int GetGutterWidth() const;
    BOOL m_bNoImageGutter = FALSE;
    BOOL m_bFullHeightGutter = FALSE;

    CQVTPToolBar* m_pRelatedToolbar = NULL; // holds the parent button
    UINT m_uiDefaultMenuCmdId = 0;
    CQVTPToolbarMenuButton* m_pDelayedPopupMenuButton = NULL;
    CQVTPToolbarMenuButton* m_pDelayedClosePopupMenuButton = NULL;
    BOOL m_bDropDownAllowed = TRUE;
    BOOL m_bFirstMove = TRUE;
    int m_iOffset = 0;        // first visible row
    int m_xSeparatorOffsetLeft = 0, m_xSeparatorOffsetRight = 0;
    BOOL m_bAreAllCommandsShown = TRUE;
    int m_nMaxWidth = -1, m_nMinWidth = -1;
    CArray<int, int> m_arColumns;
    CMap<TCHAR, TCHAR, UINT, UINT> m_HiddenItemsAccel;
    BOOL m_bInCommand = FALSE;
    BOOL m_bTrackMode = FALSE;
    BOOL m_bFirstClick = TRUE; // no row under the cursor yet
    BOOL m_bPaletteMode = FALSE;
    int m_nPaletteRows = 1;
    BOOL m_bIsListMode = FALSE;
    int m_nVisibleRows = 0;
    BOOL m_bIsPaging = FALSE;
    BOOL m_bResizeTracking = FALSE;
    BOOL m_bShadowUpdate = FALSE; // a shadow redraw moves the window: no layout
    CPoint m_ptCursorInit = CPoint(-1, -1);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMenuTextOnly();
    afx_msg void OnMenuImageAndText();
    DECLARE_MESSAGE_MAP()

    void SetHighlightedButton(int iButton) override;
    // Moves the highlight by a key: Home/End from the ends, Up/Down from the highlight.
    BOOL MoveHighlight(UINT nChar);
    void ApplyKeyHighlight(int iNew);
    BOOL IsSkippedByKeys(int iIndex) const;
    CQVTPToolbarMenuButton* GetDroppedDownMenu() const;

    static int s_nMenuShowDelay;
};

#endif  // VORNA_TOOLKIT_QVTPPOPUPMENUBAR_H
