// The toolkit's toolbar: buttons laid out in rows or columns, docking and floating, painting,
// mouse and keys, tooltips, customization on the bar and its saved state.
#ifndef VORNA_TOOLKIT_QVTPTOOLBAR_H
#define VORNA_TOOLKIT_QVTPTOOLBAR_H

#include "QVTPBaseToolBar.h"
#include "QVTPToolbarButton.h"

#include <afxcoll.h>

#include <vector>

class CQVTPRegistry;
class CToolTipCtrl;
class CQVTPToolbarDropTarget;
class CQVTPToolbarMenuButton;
class CQVTPReBar;
class COleDataObject;
class COleDataSource;
typedef DWORD DROPEFFECT;

#include "QVTPCmdUsageCount.h"
#include "QVTPControlBarImpl.h"
#include "QVTPToolBarImages.h"

// The toolbars' process-wide state in one object (tests call Reset).
struct CQVTPToolBarStatics
{
    CQVTPToolBarStatics() { Reset(); }
    // Back to the defaults: strips emptied, lists and counts cleared, sizes and parameters
    // as at start.
    void Reset();

    CObList AllToolbars;                      // every toolbar window (not owned)
    // The shared strips, in the order CleanUpImages frees them.
    CQVTPToolBarImages Images, ColdImages, MenuImages, DisabledImages, DisabledMenuImages, LargeImages,
        LargeColdImages, LargeDisabledImages;
    CQVTPToolBarImages* pUserImages;          // user-drawn images (SetUserImages), not owned
    CMap<UINT, UINT, int, int> DefaultImages; // command -> image in the shared strip
    CList<UINT, UINT> BasicCommands;          // always shown in menus
    CList<UINT, UINT> NonPermittedCommands;   // may not be placed on a bar
    CCmdUsageCount CommandUsage;              // how often each command ran ("CommandsUsage")
    CSize ButtonSize, ImageSize;              // 23 x 22, 16 x 15
    CSize MenuButtonSize, MenuImageSize;      // -1 x -1: the button and image sizes
    CSize CurButtonSize, CurImageSize;        // the sizes, scaled in the large-icons mode
    double LargeIconScale;                    // 2.0
    COLORREF TextColor;                       // -1: the global button-text colour
    BOOL ShowTooltips;                        // parameter "Tooltips"
    BOOL ShowShortcutKeys;                    // parameter "ShortcutKeys"
    BOOL LargeIcons;                          // parameter "LargeIcons"
    // Parameters of the popup menus, stored with the toolbars' own.
    int MenuAnimation;                        // "MenuAnimation": 0 none
    BOOL RecentlyUsedMenus;                   // "RecentlyUsedMenus": rarely used items hidden
    BOOL MenuShadows;                         // "MenuShadows"
    BOOL ShowAllMenusAfterDelay;              // "ShowAllMenusAfterDelay"
    BOOL CustomizeMode;                       // the whole UI is being customized
    BOOL AltCustomizing;                      // an Alt-drag customization runs
    CQVTPToolBar* pSelectedToolbar;           // its button is selected while customizing
    HHOOK hMouseHook;                         // while a toolbar tracks the mouse over popups
    CQVTPToolBar* pHookLastBar;               // under the mouse at the last hook call
};

class CQVTPToolBar : public CQVTPBaseToolBar
{
    DECLARE_SERIAL(CQVTPToolBar)
public:
    CQVTPToolBar();
    ~CQVTPToolBar() override;

    // ---- what buttons read (completed by its own component) ------------------------------
    static CQVTPToolBarStatics& Statics();
    static BOOL IsAltCustomizeMode() { return Statics().AltCustomizing; }
    static void AddBasicCommand(UINT uiCmd);
    // Button and image sizes of shared-image bars; the large-icons mode scales them.
    static void SetSizes(SIZE sizeButton, SIZE sizeImage);
    static void SetMenuSizes(SIZE sizeButton, SIZE sizeImage);
    static CSize GetMenuButtonSize();
    static void SetLargeIcons(BOOL bLargeIcons = TRUE);
    static COLORREF GetDefaultTextColor();
    static void SetDefaultTextColor(COLORREF clr) { Statics().TextColor = clr; }
    // Empties the shared strips and the default images, resets the usage counts (exit).
    static void CleanUpImages();
    static BOOL IsLargeIcons() { return Statics().LargeIcons; }
    // The menu image size, scaled with the global image scale.
    static CSize GetMenuImageSize();
    // The command's image in the shared strip, -1 when none.
    static int GetDefaultImage(UINT uiCmd);
    // Basic commands always show in menus; standard commands are never counted.
    static BOOL IsBasicCommand(UINT uiCmd) { return Statics().BasicCommands.Find(uiCmd) != NULL; }
    static BOOL IsCommandPermitted(UINT uiCmd) { return Statics().NonPermittedCommands.Find(uiCmd) == NULL; }
    static BOOL IsStandardCommand(UINT uiCmd);
    // A menu item hidden as rarely used (not customizing, recently-used menus on, enough data).
    static BOOL IsCommandRarelyUsed(UINT uiCmd);
    static CCmdUsageCount& GetCommandUsageCounts();
    // FALSE in menu bars, popup menu bars and the image-editor palette.
    virtual BOOL IsToolbarStyle() const { return TRUE; }
    BOOL IsOnGlass() const { return m_bOnGlass; }
    // The buttons in display order (owned) and the chevron that ends the bar, or null.
    const CObList& GetAllButtons() const { return m_Buttons; }
    CObList m_Buttons;
    CQVTPToolbarButton* m_pCustomizeBtn = NULL;

    // Every toolbar of the process; entries whose window is gone are skipped by callers.
    static CObList& GetAllToolbars();

    // The global toolbar options under "%sQVTToolbarParameters" below the path: the
    // parameters as DWORDs, then the usage counts ("CommandsUsage"). Loading stops at the
    // first missing value; the menu animation and the theme's Look2000 flag become 0 then.
    static BOOL LoadParameters(LPCTSTR lpszProfileName);
    static BOOL SaveParameters(LPCTSTR lpszProfileName);

    // Makes the strip the process-wide user-image strip; FALSE when it has no bitmap.
    static BOOL SetUserImages(CQVTPToolBarImages* pUserImages, BOOL bAdjust = FALSE);
    // The process-wide user-image strip, or null.
    static CQVTPToolBarImages* GetUserImages();

    virtual BOOL LoadState(LPCTSTR lpszProfileName, int nIndex = -1, UINT uiID = (UINT)-1);
    virtual BOOL SaveState(LPCTSTR lpszProfileName, int nIndex = -1, UINT uiID = (UINT)-1);
    // Not for locked bars: every button takes its image again; a floating bar re-lays out.
    virtual void ResetAllImages();
    // A new theme was installed: region, size to the layout, images again.
    virtual void OnVisualManagerChanged();
    // Text colour of hot buttons: the toolbar setting, button text when -1.
    static COLORREF GetHotTextColor();
    static COLORREF s_clrTextHot;
    virtual BOOL IsMenuBar() const { return FALSE; }
    // Whether the loaded items differ from those of the bar's resource.
    BOOL WereOriginalItemsChanged() const { return m_bOriginalItemsChanged; }
    // Adds (or updates) the chevron that ends the bar, or removes it.
    void EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                               BOOL bQuickCustomize = TRUE);
    // The bar's id lies in the user-defined toolbar ids of the frame (the active in-place
    // frame, else the top-level one); FALSE without a toolkit frame.
    BOOL IsUserDefined() const;
    // The active in-place frame, else the top-level frame of the bar's dock site or window.
    CFrameWnd* GetTopFrame() const;
    // The bar shows its customize button (completed by its own component).
    BOOL HasCustomizeButton() const { return m_bHasCustomizeButton; }
    BOOL m_bHasCustomizeButton = FALSE;

    BOOL m_bOriginalItemsChanged = FALSE;

    // TRUE while the user customises toolbars: dialogs then leave popup menus alone.
    static BOOL IsCustomizeMode() { return Statics().CustomizeMode; }
    // Counts one use of the command; GetCommandUsage answers the count so far.
    static void AddCommandUsage(UINT nCommand);
    static UINT GetCommandUsage(UINT nCommand);

    // The customize mode of the statics object, by its old name.
    static BOOL& s_bCustomizeMode;

    // ======== the bar window: creation, loading, the button list ==========================
    // Toolbar resources (type 241): WORDs version, image width, image height, item count,
    // then the command ids (0 = separator).
    enum { ToolbarResourceType = 241 };
    // The eight strips a bar may load, by resource id (0 = none).
    struct ImageIds
    {
        UINT uiColdResID = 0, uiHotResID = 0, uiDisabledResID = 0, uiLargeColdResID = 0, uiLargeHotResID = 0,
             uiLargeDisabledResID = 0, uiMenuResID = 0, uiMenuDisabledResID = 0;
    };
    virtual BOOL CreateToolBar(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                               UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateToolBarEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0x800,
                                 DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                                 CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL LoadBitmapEx(const ImageIds& ids, BOOL bLocked = FALSE);
    virtual BOOL LoadToolBarEx(UINT uiResID, const ImageIds& ids, BOOL bLocked = FALSE);
    virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                             UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
    // The strips alone (no toolbar resource); the large ones stay empty.
    virtual BOOL LoadBitmapByIds(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                                 UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0);
    // Replaces the buttons by plain buttons of the ids (null: count separators).
    virtual BOOL SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages = TRUE);
    // Takes ownership of the button unless refused (-1).
    virtual int InsertButton(CQVTPToolbarButton* pButton, int iInsertAt = -1);
    virtual int InsertButtonCopy(const CQVTPToolbarButton& button, int iInsertAt = -1);
    virtual int InsertSeparator(int iInsertAt = -1);
    virtual BOOL RemoveButton(int iIndex);
    virtual void RemoveAllButtons();
    virtual void SetButtonStyle(int nIndex, UINT nStyle);
    virtual void OnButtonsReset() {}
    virtual void OnLargeIconsModeChanged() {}
    virtual BOOL CanBeRestored() const { return m_uiOriginalResID != 0; }
    // Back to the buttons of the bar's resource (images are not loaded again).
    virtual BOOL RestoreOriginalState();
    virtual int HitTest(CPoint point);

    CQVTPToolbarButton* GetButton(int iIndex) const;
    // The n-th (1-based) button shown on the bar, and a button's rank among them (0: not shown).
    CQVTPToolbarButton* GetVisibleButton(int nOrdinal) const;
    int GetVisibleOrdinal(int iIndex) const;
    // Every button with the command on every live toolbar; 0 for command 0.
    static int GetCommandButtons(UINT uiCmd, CObList& listButtons);
    // The text from the second "\n" field of the command's string resource.
    virtual BOOL SetButtonTextFromResource(CQVTPToolbarButton* pButton);
    // Takes the images of the strips from their sources again.
    void ReloadAllImages();
    int GetCount() const { return (int)m_Buttons.GetCount(); }
    int CommandToIndex(UINT nIDFind, int iIndexFirst = 0) const;
    int ButtonToIndex(const CQVTPToolbarButton* pButton) const;
    UINT GetButtonStyle(int nIndex) const;
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // What to invalidate for the button; empty when out of range.
    virtual void GetInvalidateItemRect(int nIndex, LPRECT lpRect) const;
    // With show text, the text is the argument or, when null, the command's short text.
    BOOL SetButtonTextAndMode(int nIndex, LPCTSTR lpszText, BOOL bShowText, BOOL bShowImage);
    // The first menu button whose popup is open, or null.
    CQVTPToolbarMenuButton* GetDroppedDownMenu(int* pIndex = NULL) const;
    // Every button hears that the global fonts changed.
    virtual void NotifyButtonsFontChanged();
    // The menu bar takes the frame's keys; toolbars do not.
    virtual BOOL WantsFrameKeys() const { return FALSE; }
    // The bar appears in the customization sheet's list of toolbars.
    virtual BOOL IsListedInCustomize() const { return TRUE; }
    // The button appearance dialog uses the global button size for menu-mode bars.
    virtual BOOL UsesGlobalButtonSize(CQVTPToolbarButton* /*pButton*/) const { return m_bMenuMode; }
    virtual BOOL AllowAltCustomization() const { return TRUE; }
    // Keyboard navigation by key in derived bars; none here.
    virtual int GetNextButtonIndexByKey(UINT /*nChar*/) { return 0; }
    int CountVisibleButtons() const;
    BOOL IsButtonHighlighted(int iButton) const;
    int GetPressedIndex() const { return m_iPressed; }
    int GetHighlightedIndex() const { return m_iHighlighted; }
    // The hot button, or null.
    virtual CQVTPToolbarButton* GetHighlightedButton() const { return m_iHighlighted >= 0 ? GetButton(m_iHighlighted) : NULL; }

    // Sizes: the locked ones on a locked bar, the large ones when the bar follows the
    // large-icons mode; toolbar-style bars add the theme's extra border.
    virtual CSize GetButtonSize() const;
    CSize GetImageSize() const;
    void SetLockedSizes(CSize sizeButton, CSize sizeImage, BOOL bDontScale = FALSE);
    void SetLargeIconsMode(BOOL bFollow) { m_bFollowsLargeIcons = bFollow; }
    BOOL IsLocked() const { return m_bLocked; }
    int GetImagesOffset() const { return m_iImagesOffset; }
    UINT GetResourceID() const { return m_uiOriginalResID; }
    const CObList& GetOriginalItems() const { return m_OrigButtons; }
    CQVTPToolBarImages* GetLockedImages() { return &m_LockedImages; }
    CQVTPToolBarImages* GetLockedColdImages() { return &m_LockedColdImages; }
    CQVTPToolBarImages* GetLockedDisabledImages() { return &m_LockedDisabledImages; }
    // A locked bar's menu strip, else its own strip, when they hold images; null otherwise
    // (tooltips and menu buttons draw a locked bar's button images from it).
    CQVTPToolBarImages* GetLockedMenuImages();

    // ======== layout ======================================================================
    // Row height (column width of a vertical bar) the themes centre grippers and separators by.
    virtual int GetRowHeight() const;
    virtual int GetColumnWidth() const;
    virtual int CalcMaxButtonHeight();
    // Sets the wrap-after flags for a width; answers the rows.
    int WrapButtons(int nWidth, int nHeight = 0x7FFF, CDC* pDC = NULL, int nColumnWidth = -1,
                    int nRowHeight = -1);
    void WrapToLength(int nLength, BOOL bIsHeight);
    virtual CSize CalcContentSize(BOOL bVertical);
    // The size for a layout request of the dock system (mode: the class library's
    // dynamic-layout bits).
    virtual CSize CalcLayoutSize(int nLength, DWORD dwMode);
    CSize CalcBarSize(CSize size, BOOL bStretch, BOOL bHorz) override;
    // A docked bar's row takes the bar's thickness.
    void FitRowToBar(CSize sizeBar);
    // ---- a sibling bar: two bars of one dock bar that share a row or stand in two ----------
    // Links the two bars both ways (null unlinks); a bar has one sibling at a time.
    void SetSiblingToolBar(CQVTPToolBar* pSibling);
    CQVTPToolBar* GetSiblingToolBar() const { return m_pSiblingToolBar; }
    // The sibling lives and is docked in the same dock bar as this bar.
    BOOL CanHandleSiblings() const;
    BOOL IsOneRowWithSibling() const;
    // The bar of the outer row joins the inner bar's row, right after it.
    void SetOneRowWithSibling();
    // The bar further along the shared row moves to a row of its own just behind it.
    void SetTwoRowsWithSibling();
    // Repaints the chevron with the room its drawing takes beyond its rectangle.
    void RedrawChevron();
    // Part of AdjustLayout: the bar takes its layout size in its host (row, tab window,
    // mini frame), and the host lays itself out again.
    void ResizeInHost();
    // The bar's band in a rebar takes the minimum and ideal sizes; FALSE without a band.
    BOOL UpdateReBarBand(CQVTPReBar* pReBar);
    void CalcSizeForLength(int nLength) override;
    virtual void ArrangeButtons();
    void AdjustLayout() override;
    // Floating: AdjustLayout; docked: the bar takes its layout size in the row.
    virtual void RecalcLayoutNow();
    // After the row changed thickness: the base's own handling, then the buttons again.
    void RecalcLayout() override
    {
        CQVTPControlBar::RecalcLayout();
        ArrangeButtons();
    }
    void GetMinSize(CSize& size) const override;
    // A toolbar can always be closed; floating it keeps its remembered length.
    BOOL CanBeClosed() const override { return TRUE; }
    void OnAfterFloat() override;
    void OnAfterDock(CQVTPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    virtual void GetItemRectEx(const CQVTPToolbarButton* pButton, CRect& rect, BOOL bHorz) const;
    void EnableTextLabels(BOOL bEnable = TRUE);
    BOOL AreTextLabels() const { return m_bTextLabels; }
    virtual BOOL AllowShowTextLabels() const { return TRUE; }
    void SetMaxStretchLength(int nLength) { m_nMaxStretchLength = nLength; }
    // The dynamic-layout bits of the class library.
    enum : DWORD
    {
        LayoutStretch = 0x1,
        LayoutHorz = 0x2,
        LayoutMRULength = 0x4,
        LayoutHorzDock = 0x8,
        LayoutVertDock = 0x10,
        LayoutLengthIsHeight = 0x20,
        LayoutCommit = 0x40,
        BarFixed = 0x2,
        BarDynamic = 0x4
    };

    // ======== painting ====================================================================
    void DoPaint(CDC* pDC) override;
    virtual BOOL DrawButton(CDC* pDC, CQVTPToolbarButton* pButton, CQVTPToolBarImages* pImages,
                            BOOL bHighlighted, BOOL bDrawDisabledImages);
    virtual void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz);
    virtual void OnFillBackground(CDC* /*pDC*/) {}
    virtual void OnSelectButtonImages(CQVTPToolbarButton* /*pButton*/, CQVTPToolBarImages*& /*pImages*/) {}
    enum StripKind { StripNormal, StripCold, StripDisabled };
    // The strip the bar draws a kind of image from.
    CQVTPToolBarImages* ChooseStrip(StripKind kind);
    void UpdateRegion();

    BOOL m_bDrawBorders = TRUE;  // passed to the buttons' DrawButton
    BOOL m_bGrayDisabled = TRUE; // disabled buttons are drawn with the disabled look
    BOOL m_bMenuMode = FALSE;    // popup menu bars: the menu sizes and images

    // ======== interaction ===================================================================
    // Where commands go: the owner (or parent) when it is a frame or frame routing is off,
    // else the first frame around the bar.
    virtual CWnd* GetCommandTarget() const;
    // Sends the status prompt of a command to the command target.
    virtual void ShowCommandMessageString(UINT uiCmdId);
    // Plays the menu sound, counts the use and posts the command to the command target.
    BOOL InvokeButtonCommand(CQVTPToolbarButton* pButton);
    // Upper-cased mnemonic character -> button, for buttons that show their text.
    virtual void BuildMnemonicMap();
    virtual BOOL ProcessShortcutKey(UINT nChar);
    CQVTPToolbarButton* FindMnemonic(UINT nUpperChar) const;
    // The tooltip of a button: the owning frame's text, else the command's short text (or
    // the button's own), with the shortcut key in parentheses when shortcut keys are shown.
    // FALSE: no tooltip.
    BOOL GetTooltipText(int iButton, CString& strText) const;
    // The owning frame's tooltip for a button; FALSE lets the bar make its own. Bars with
    // texts of their own (outlook pages, tasks pane) override it.
    virtual BOOL GetButtonTooltipText(const CQVTPToolbarButton* pButton, CString& strText) const;
    // Child controls first, then the button under the point: its texts go into the record
    // (freed by the caller), the tool is the button's rectangle under its command id.
    // -1: no tooltip.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The frame the bar's commands belong to (its dock site, else the command target).
    CFrameWnd* GetOwningFrame() const;

    // ---- menus opened from the bar, by the keyboard ------------------------------------------
    // While a menu is open: the next (previous) enabled menu button with a place on the bar,
    // wrapping at the ends, opens its menu at the first item instead. FALSE without an open
    // menu.
    virtual BOOL HighlightNextButton();
    virtual BOOL HighlightPrevButton();
    // The button becomes the requested hot one (null: none requested); FALSE when it is not
    // on the bar or a menu of another window is active.
    BOOL HighlightButtonObject(CQVTPToolbarButton* pButton);
    // A menu button opens its menu at the first item and becomes hot; FALSE when the button
    // is no menu button or did not take the click.
    BOOL ActivateMenuButton(CQVTPToolbarButton* pButton);
    virtual BOOL OnButtonClicked(CQVTPToolbarButton* /*pButton*/) { return FALSE; }
    virtual BOOL CanHighlightDisabledButtons() const { return FALSE; }
    virtual BOOL IsHighlightKeptOnLeave() const { return FALSE; }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // ---- accessibility: the bar is the parent, its shown buttons the children (from 1) ----
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    BOOL FillItemAccData(LPARAM lItem) override;
    void NotifyAccFocus(int nIndex) override;
    // The focus event for the highlighted button when accessibility is on (the frames call it).
    void NotifyAccessibilityFocus();

    // Registers a tool per button (text on demand) with the bar's tooltip control.
    void UpdateTooltips();
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    // Posts a button's command with a notification code to the command target; from the
    // mouse the button must accept the notification first.
    virtual BOOL SendButtonCommand(CQVTPToolbarButton* pButton, BOOL bFromKeyboard, UINT uiCode, LPARAM lParam);
    // Context-help mode: a thread mouse hook gives the bar under the cursor its mouse moves.
    static void InstallMouseHook(BOOL bInstall = TRUE);
    // Esc ends a press or a hot button and gives the focus back.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The command-UI update of one button.
    void UpdateButton(int iButton);
    virtual void CancelButtonPress();
    virtual void RestoreFocus();
    // Buttons that show a mnemonic underline are redrawn on every toolbar.
    static void RedrawUnderlines();
    CQVTPToolbarButton* InvalidateButton(int iButton);
    BOOL m_bDisableIfNoHandler = TRUE;
    BOOL m_bRouteToFrame = TRUE;
    BOOL m_bIgnoreSetText = FALSE;
    BOOL m_bTracksFocus = TRUE;

    // ======== saved state ===================================================================
    // Buttons that can be dragged, the text-labels flag, the name and the floating length
    // after the base part; a locked bar archives the base part only.
    void Serialize(CArchive& ar) override;
    virtual BOOL RemoveStateFromRegistry(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1);
    // The resource's items when the layout was saved, against those of the resource now:
    // removed items leave the bar, new ones join it; TRUE when anything differs.
    virtual BOOL MergeOriginalItems(const CObList& lstStored);
    virtual BOOL SaveOriginalItems(CQVTPRegistry& reg);
    virtual BOOL LoadOriginalItems(CQVTPRegistry& reg);
    BOOL SaveResetItems(CQVTPRegistry& reg);
    BOOL LoadResetItems(CQVTPRegistry& reg);
    int InsertResetItem(const CQVTPToolbarButton& button, int iInsertAt = -1);
    BOOL RemoveResetItem(UINT uiCmdId);
    const CObList& GetResetItems() const { return m_OrigResetButtons; }
    // Takes the list's objects as the original items (the old ones are deleted).
    void ReplaceOriginalItems(CObList& lstItems);
    // Reads only "LargeIcons" of the parameters, without applying it.
    static BOOL LoadLargeIconsParameter(LPCTSTR lpszProfileName);
    // The key of the bar's state: "<path>QVTToolBar-<id>[<index in hex>]".
    CString StateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
    BOOL m_bQuickCustomize = FALSE; // the chevron's menu adds and removes buttons

    // ======== non-client area, drag and drop ===============================================
    CQVTPControlBarImpl& GetNcImpl() { return m_Impl; }
    // Null until the window was made in a thread with OLE.
    CQVTPToolbarDropTarget* GetDropTarget() const { return m_pDropTarget; }
    // A button drag over the bar while customizing (the drop target checked the data).
    // The drop decisions come with customization on the bar; here the bar only tells the
    // drag source whether the pointer is over a bar.
    virtual DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point);
    // After a drag that moved the button away, the source bar deletes it.
    virtual BOOL AllowRemoveDraggedButton(CQVTPToolbarButton* /*pButton*/, DWORD /*dropEffect*/) { return TRUE; }

    // ======== customization on the bar (QVTPToolBarCustomizeMode.cpp) =======================
    // Switches every toolbar in or out of customization; FALSE when already so.
    static BOOL SetCustomizeMode(BOOL bCustomize);
    // Presses, hot and selected buttons end; embedded controls work only outside customization.
    virtual void EnableButtonControls(BOOL bCustomizing);
    // Greys and checks the items of the button's customize menu (16910-16917).
    virtual BOOL PrepareCustomizeMenu(CQVTPToolbarButton* pButton, CMenu* pMenu);
    // The button a drop makes (owned by the caller), or null.
    virtual CQVTPToolbarButton* CreateDroppedButton(COleDataObject* pDataObject);
    // Where a button dropped at the client point would go (-1: nowhere) and its marker.
    virtual int CalcDropMarkerRect(CPoint point, CRect& rectMarker);
    // Whether a stored state brings back the bar's remembered floating length.
    virtual BOOL RestoresWidthOnLoad() const { return TRUE; }
    virtual void DrawInsertMarker(CDC* pDC);
    // A short drag of a button next to its own place adds or removes a separator before it.
    virtual void AdjustSeparatorByDrag(CQVTPToolbarButton* pButton, CPoint ptStart, CPoint ptEnd);
    // The button appearance dialog on the button; FALSE when cancelled. Until the dialog
    // exists nothing is shown and the answer is FALSE.
    virtual BOOL EditButtonAppearance(CQVTPToolbarButton* pButton);
    // Runs the OLE drag of a button from the bar (tests stand in for the system's loop).
    virtual DROPEFFECT DoButtonDragDrop(COleDataSource* pSource, const CRect& rectStart);
    // Asks the reset question and reloads the bar's resource on OK.
    afx_msg LRESULT OnResetPrompt(WPARAM wParam, LPARAM lParam);
    int GetSelectedIndex() const { return m_iSelected; }
    int GetInsertIndex() const { return m_iInsert; }
    // The button being dragged from this bar while customizing, else null.
    CQVTPToolbarButton* GetDragButton() const { return m_pDragButton; }
    const CRect& GetInsertMarkerRect() const { return m_rectInsertMarker; }
    BOOL IsStretching() const { return m_bStretching; }
    // Toolbars float or dock, nothing else; their floating state does not toggle.
    void EnableDocking(DWORD dwAlignment) override;
    BOOL AllowsFloatToggle() const override { return FALSE; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    // Starts (or, when the hot row iHot changed, restarts) the menu-row hover timer.
    void StartMenuHover(CPoint point, int iHot, BOOL bRestart);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSysColorChange();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnCustomizeCommand(UINT nID);
    // The customization's share of the mouse messages (unlocked bars in customization).
    void OnCustomizeLButtonDown(UINT nFlags, CPoint point);
    void OnCustomizeMouseMove(CPoint point);
    void OnCustomizeLButtonUp(CPoint point);
    void EndStretch();
    // The bar becomes the one whose button is selected; the old one is redrawn.
    void MakeSelectedToolbar();
    // After buttons moved: re-layout, the size follows, a tabbed toolbar recalculates.
    void AfterButtonsChanged();
    // Commands of controls embedded in buttons go out as the buttons' commands.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The tooltip's text on demand.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The toolbar-control messages kept for old callers.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Context help for a button that is no system command: the bar's default, the tool under
    // the point (the client point in lParam's form).
    virtual LRESULT GetButtonHelpId(const CQVTPToolbarButton* pButton, LPARAM lParamPoint);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // Controls of buttons take their button's brush under themes that colour them.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()

protected:
    // Makes a copy of a button by its run-time class (null for a class that cannot be made).
    static CQVTPToolbarButton* CopyButton(const CQVTPToolbarButton& button);
    static void DeleteButtons(CObList& list);
    // Each highlight change passes through here: the same index twice clears it; an open
    // menu moves to the new button's menu; the hot button is redrawn.
    virtual void SetHighlightedButton(int iButton);
    // HighlightNextButton (+1) and HighlightPrevButton (-1).
    BOOL MoveToMenu(int nStep);
    // A menu is active that was not opened from this bar.
    BOOL IsBlockedByOtherMenu() const;

    CQVTPToolBarImages m_LockedImages, m_LockedColdImages, m_LockedDisabledImages, m_LockedLargeImages,
        m_LockedLargeColdImages, m_LockedLargeDisabledImages, m_LockedMenuImages, m_LockedDisabledMenuImages;
    BOOL m_bLocked = FALSE;
    BOOL m_bFollowsLargeIcons = TRUE;
    BOOL m_bTextLabels = FALSE;
    BOOL m_bLabelsTooHigh = FALSE;
    int m_nMaxLabelHeight = 0;
    CSize m_sizeLockedButton = CSize(23, 22), m_sizeLockedImage = CSize(16, 15);
    CSize m_sizeLockedCurButton = CSize(23, 22), m_sizeLockedCurImage = CSize(16, 15);
    CSize m_sizeLastWindow = CSize(0, 0); // seen by the last WM_WINDOWPOSCHANGED
    BOOL m_bLockedNoScale = FALSE;
    int m_iPressed = -1;
    int m_iHighlighted = -1;
    int m_iSelected = -1;
    int m_iInsert = -1;     // where a dragged button would drop (-1: nowhere)
    CPen m_penMarker;       // draws the insertion marker, in the bar-text colour
    CRect m_rectInsertMarker;              // where the insertion marker is drawn
    CQVTPToolbarButton* m_pDragButton = NULL; // the button dragged from this bar
    CPoint m_ptDragStart = CPoint(0, 0);
    BOOL m_bDragCopy = FALSE;              // Ctrl held: the drag copies
    BOOL m_bStretching = FALSE;            // a control button is being widened
    CRect m_rectStretch;                   // its outline while widened
    BOOL m_bInHostLayout = FALSE; // the owning frame lays out after a size change
    CObList m_OrigButtons;      // plain buttons of the resource (owned)
    CObList m_OrigResetButtons; // copies of the buttons right after the last reset (owned)
    int m_iImagesOffset = 0;
    UINT m_uiOriginalResID = 0;
    int m_nMaxStretchLength = 0;
    BOOL m_bRoundShape = FALSE;
    BOOL m_bSuppressArrange = FALSE;
    CQVTPToolBar* m_pSiblingToolBar = NULL; // not owned; cleared when either bar goes
    int m_iHotRequest = -1;          // last index passed to SetHighlightedButton
    CPoint m_ptLastMouse = CPoint(-1, -1);
    BOOL m_bTrackingMouse = FALSE;   // a mouse-leave notification was requested
    // Menu rows are announced to screen readers once the mouse rests on one: the row, and
    // the timer the popup menu bar answers (500 ms; 1300 over a row with a sub-menu).
    int m_iHoverIndex = -10;
    enum : UINT_PTR { TimerMenuHover = 20 };
    HWND m_hwndCaptureOwner = NULL;  // had the capture before the bar took it
    HWND m_hwndPreviousFocus = NULL; // RestoreFocus gives the focus back to it
    CMap<UINT, UINT, CQVTPToolbarButton*, CQVTPToolbarButton*> m_Mnemonics;
    CToolTipCtrl* m_pToolTip = NULL; // made by the tooltip manager (toolbar type)
    int m_nToolCount = 0;            // tools registered with it
    // What each button's index has registered with the tooltip control (id index + 1):
    // re-arranging touches only the tools whose rectangles changed.
    struct RegisteredTool
    {
        BOOL bRect;  // a tool of the button's rectangle (else none, or the control's own)
        CRect rect;
    };
    std::vector<RegisteredTool> m_registeredTools;
    CQVTPControlBarImpl m_Impl{this};  // borders and gripper
    CQVTPToolbarDropTarget* m_pDropTarget; // owned; made and registered where OLE runs
    friend class COldToolCmdUI;
};

#endif  // VORNA_TOOLKIT_QVTPTOOLBAR_H
