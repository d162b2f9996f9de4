// The toolkit's toolbar. Declared with what the workspace's whole-UI load and save and the
// theme switch call; the toolbars and menus component completes it.
#pragma once

#include "QVTPBaseToolBar.h"
#include "QVTPToolbarButton.h"

#include <afxcoll.h>

#include "QVTPCmdUsageCount.h"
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
    DECLARE_DYNAMIC(CQVTPToolBar)
public:
    CQVTPToolBar() {}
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
    virtual void ResetAllImages() {}
    // A new theme was installed: the bar recomputes its layout (the toolbars component).
    virtual void OnVisualManagerChanged() {}
    // Text colour of hot buttons: the toolbar setting, button text when -1.
    static COLORREF GetHotTextColor();
    static COLORREF s_clrTextHot;
    virtual BOOL IsMenuBar() const { return FALSE; }
    // The row height (column width of a vertical bar) and the button size the themes centre
    // grippers and separators by; 0 until the toolbars component lays the bar out.
    virtual int GetRowHeight() const { return m_nRowHeight; }
    virtual int GetColumnWidth() const { return m_nColumnWidth; }
    virtual CSize GetButtonSize() const { return m_sizeButton; }
    int m_nRowHeight = 0;
    int m_nColumnWidth = 0;
    CSize m_sizeButton = CSize(0, 0);
    // Completed by its own component: the hot button, and the border widths around the
    // buttons the docked look grows by.
    virtual CQVTPToolbarButton* GetHighlightedButton() const { return m_pHighlightedButton; }
    CQVTPToolbarButton* m_pHighlightedButton = NULL;
    int m_cxLeftBorder = 0, m_cxRightBorder = 0, m_cyTopBorder = 0, m_cyBottomBorder = 0;
    // Whether the loaded items differ from those of the bar's resource.
    BOOL WereOriginalItemsChanged() const { return m_bOriginalItemsChanged; }
    void EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText);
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
};

// A button of the outlook bar's panes; completed by its own component.
class CQVTPOutlookButton : public CQVTPToolbarButton
{
    DECLARE_DYNAMIC(CQVTPOutlookButton)
public:
    CQVTPOutlookButton() {}
};
