// What every toolkit frame window shares: menu bar, user-defined and torn-off toolbars,
// ribbon, input mode, placement, the frame's share of the saved UI state, and the keyboard
// and mouse routing that keeps popup menus, the menu bar and the ribbon working. The frame
// classes derive from different class-library frames, so they hold one of these and forward
// their handlers to it.
#ifndef VORNA_TOOLKIT_QVTPFRAMEIMPL_H
#define VORNA_TOOLKIT_QVTPFRAMEIMPL_H

#include <afxframe.h>

#include "QVTPFullScreenImpl.h"

class CQVTPBaseControlBar;
class CQVTPCaptionButton;
class CQVTPDockManager;
class CQVTPMenuBar;
class CQVTPPopupMenu;
class CQVTPRibbonBar;
class CQVTPRibbonStatusBar;
class CQVTPShadowManager;
class CQVTPToolBar;
class CQVTPToolbarButton;
struct CQVTPToolbarOptions;

class CQVTPRibbonBackstageView;

class CQVTPFrameImpl
{
public:
    explicit CQVTPFrameImpl(CFrameWnd* pFrame);
    virtual ~CQVTPFrameImpl();

    // The frame implementation of a toolkit frame (SDI, MDI, MDI child, OLE in-place), or null.
    static CQVTPFrameImpl* FromFrame(CWnd* pWnd);

    // ---- the ribbon's backstage view ------------------------------------------------------------
    // The open view (not owned), set by the view while it shows; none otherwise.
    CQVTPRibbonBackstageView* m_pBackstageView = NULL;
    void SetFocusToBackstageView();
    // Keeps the view over the frame's client area below the ribbon's tab row.
    void RepositionBackstageView();

    // ---- frame life --------------------------------------------------------------------------
    void PrepareLoadFrame();
    void OnFrameLoaded();
    // Places the new frame where the stored placement says (PreCreateWindow).
    void RestorePosition(CREATESTRUCT& cs);
    // Writes the frame's placement through the workspace (a minimised frame as normal).
    void StoreWindowPlacement();
    // Every toolkit frame window of the process (the theme switch tells each of them).
    static CObList& GetFrameList();
    static void RegisterFrame(CFrameWnd* pFrame);
    static void UnregisterFrame(CFrameWnd* pFrame);
    void OnCreateFrame(const CREATESTRUCT& cs);
    void OnChangeVisualManager();
    // The desktop composition went on or off: the ribbon caption and the theme's frame follow.
    void OnDwmCompositionChanged();
    void OnActivateApp(BOOL bActive);
    void OnDeactivateFrame();
    void UpdateShadow(BOOL bActive);
    void OnClose();
    void OnGetMinMaxInfo(MINMAXINFO* pMMI);

    // ---- the owner-drawn caption and non-client area (themes that draw the frame) -----------
    // Hit codes of the caption buttons, answered in place of the system's.
    enum : UINT
    {
        HitClose = 19,
        HitMaximize = 26,
        HitMinimize = 27
    };
    BOOL IsOwnerDrawCaption() const;
    // In window coordinates (the window's top-left corner at 0, 0); empty without a caption.
    CRect GetCaptionRect() const;
    // Each answers 0 when the class library's default handling must run.
    BOOL OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    UINT OnNcHitTest(CPoint ptScreen);
    BOOL OnNcPaint();
    BOOL OnNcActivate(BOOL bActive);
    void OnNcMouseMove(UINT nHitTest, CPoint ptScreen);
    void OnMouseMove(CPoint ptClient);
    void OnLButtonDown(CPoint ptClient);
    void OnLButtonUp(CPoint ptClient);
    // Builds (once) and places the caption buttons, then repaints the non-client area.
    void UpdateCaption();
    void RedrawCaptionButton(CQVTPCaptionButton* pButton);
    CQVTPCaptionButton* FindCaptionButton(UINT nHit) const;
    void TrackCaptionButtons(CPoint ptScreen);
    void StopCaptionButtonsTracking();
    void OnWindowPosChanged(const WINDOWPOS* lpwndpos);
    // The theme's caption (not the ribbon's) shows the title: a title update repaints it.
    BOOL IsTitleInThemeCaption() const;
    // After the frame's title changed: a ribbon that draws the caption shows the new title.
    void OnSetText();
    // Lets the ribbon status bar reach over the frame's bottom border where the theme allows.
    void StretchRibbonStatusBar(RECT& rectClient, CSize border, BOOL bZoomed);
    // WM_SIZE of the frames: the window region for the new size, then the caption buttons.
    void OnFrameSized(BOOL bUpdateCaption = TRUE);
    const CObList& GetCaptionButtons() const { return m_lstCaptionSysButtons; }

    // ---- menu bar and toolbars ---------------------------------------------------------------
    BOOL CreateDefaultMenuBar();
    // A menu bar created in this frame registers here and takes the frame's menu.
    void SetMenuBar(CQVTPMenuBar* pMenuBar);
    CQVTPMenuBar* GetMenuBar() const { return m_pMenuBar; }
    // A ribbon bar or ribbon status bar added to the frame becomes the frame's own (the
    // caption, the keys and the frame border ask them); other bars are left alone.
    void RegisterRibbonBars(CWnd* pBar);
    // The ribbon's input mode; the workspace stores it as "InputMode".
    void SetInputMode(int nMode);
    int GetInputMode() const { return m_nInputMode; }

    void InitUserToolbars(LPCTSTR lpszSection, UINT uiFirstId, UINT uiLastId);
    BOOL IsUserToolbar(const CQVTPToolBar* pBar) const;
    // The lowest id of the range no user toolbar uses; 0 when none is left.
    UINT GetFreeUserToolbarId() const;
    CQVTPToolBar* CreateUserToolbar(LPCTSTR lpszName);
    BOOL DeleteUserToolbar(CQVTPToolBar* pBar);
    const CObList& GetUserToolbars() const { return m_lstUserToolbars; }
    void ApplyToolbarOptions(const CQVTPToolbarOptions& options);

    // Bars torn off menus live with the frame; the popup menus' tear-off code keeps the list.
    void AddTearOffBar(CQVTPToolBar* pBar);
    void RemoveTearOffBar(CQVTPToolBar* pBar);
    CQVTPToolBar* FindTearOffBar(UINT uiID) const;
    const CObList& GetTearOffBars() const { return m_lstTearOffBars; }

    BOOL IsPrintPreview() const;
    void SendFullScreenCommand();
    void CancelToolbarButtons();

    // ---- the frame's share of the whole-UI state, in the order the workspace calls them -----
    BOOL LoadUserToolbars();
    BOOL SaveUserToolbars(BOOL bOnlyThisFrame);
    BOOL LoadTearOffBars();
    BOOL SaveTearOffBars(BOOL bOnlyThisFrame);
    void LoadDockState(LPCTSTR lpszSection);
    void SaveDockState(LPCTSTR lpszSection);
    void ApplyDockState();
    // The key the torn-off bars are kept under: the workspace's section + "ControlBars-TearOff".
    static CString TearOffBase();

    // ---- input routing and popup menus ---------------------------------------------------------
    static BOOL IsHelpKey(const MSG* pMsg);
    // The frames' context help command (ID_CONTEXT_HELP, Shift+F1): bContextHelp (the frame's
    // flag) is set while the class library's help mode runs, and the toolbars follow the mouse
    // meanwhile (their mouse hook), so that a click on a button asks for its help.
    void OnContextHelp(BOOL& bContextHelp);
    // The frames' WinHelp and HtmlHelp: a general request (no data) while the frame runs its
    // help mode starts the mode again instead (a click on a place nothing explains).
    static BOOL RestartsContextHelp(DWORD_PTR dwData, BOOL bContextHelp) { return dwData == 0 && bContextHelp; }
    BOOL ProcessKeyboard(int nKey, BOOL* pbProcessAccel = NULL);
    BOOL ProcessMenuChar(UINT nChar);
    BOOL ProcessSysKeyUp(UINT nKey, LPARAM lParam);
    BOOL ProcessMouseClick(UINT uiMsg, CPoint pt, HWND hWnd);
    BOOL ProcessMouseMove(CPoint pt);
    BOOL ProcessMouseWheel(WPARAM wParam, LPARAM lParam);
    // The frames' message filter: 1 when the message was consumed, 0 when it must not be
    // translated (with bSDI, while a control inside a toolbar has the focus), -1 when the
    // class library's translation goes on.
    int PreTranslateMessage(MSG* pMsg, BOOL bSDI);
    // Asked before a popup menu shows; FALSE refuses it.
    BOOL OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup, CFrameWnd* pWndFrame);
    // The Add or Remove Buttons list: the placeholder sub-menu of a bar on a toolbar's
    // options pop-up becomes the bar's check items, the missing default buttons (through the
    // frame's OnShowCustomizePopup, which calls AddOriginalButtonsToMenu) and the reset item.
    BOOL IsAddRemoveButtonsMenu(CQVTPPopupMenu* pMenuPopup);
    BOOL BuildAddRemoveButtonsMenu(CQVTPPopupMenu* pMenuPopup);
    BOOL AddOriginalButtonsToMenu(CQVTPPopupMenu* pMenuPopup, CObList* pOriginalItems);
    BOOL CallShowCustomizePopup(CQVTPPopupMenu* pMenuPopup, CObList* pOriginalItems);
    // Told when a popup menu closes (the frames' OnClosePopupMenu runs it).
    void OnClosePopupMenu(CQVTPPopupMenu* pMenuPopup);

    // The frame-kind dispatch the popup menus use: the frame's own OnShowPopupMenu,
    // OnClosePopupMenu and OnTearOffMenu (MDI frame, frame, OLE in-place frames, in this
    // order). TRUE for a frame of no toolkit kind.
    static BOOL FrameShowPopupMenu(CFrameWnd* pFrame, CQVTPPopupMenu* pMenuPopup);
    static void FrameClosePopupMenu(CFrameWnd* pFrame, CQVTPPopupMenu* pMenuPopup);
    static BOOL FrameTearOffMenu(CFrameWnd* pFrame, CQVTPPopupMenu* pMenuPopup, CQVTPBaseControlBar* pBar);
    // The frame's tooltip hook for a toolbar button (MDI frame, frame, OLE in-place frame;
    // the document in-place frame counts as a foreign frame). FALSE for other frames.
    static BOOL FrameButtonTooltipText(CFrameWnd* pFrame, CQVTPToolbarButton* pButton, CString& strText);
    // The frame's menu-image hook for a menu row without an image of its own (MDI frame,
    // frame). FALSE for other frames.
    static BOOL FrameDrawMenuImage(CFrameWnd* pFrame, CDC* pDC, const CQVTPToolbarMenuButton* pMenuButton,
                                   const CRect& rectImage);

    // ---- fields ----------------------------------------------------------------------------
    UINT m_uiUserToolbarFirst;
    UINT m_uiUserToolbarLast;
    CObList m_lstUserToolbars;
    CObList m_lstTearOffBars;
    CString m_strUserToolbarsSection;
    CQVTPMenuBar* m_pMenuBar;
    BOOL m_bMenuBarOwned;
    HMENU m_hDefaultMenu;
    CFrameWnd* m_pFrame;
    CQVTPDockManager* m_pDockManager;
    UINT m_nIDDefaultResource;
    CQVTPFullScreenImpl m_FullScreenMgr;
    BOOL m_bLoadDockState;
    CRuntimeClass* m_pCustomUserToolBarRTC;
    UINT m_uiControlbarsMenuEntryID;
    BOOL m_bViewMenuShowsToolbarsOnly;
    CQVTPRibbonBar* m_pRibbonBar;
    CQVTPRibbonStatusBar* m_pRibbonStatusBar;
    BOOL m_bHadBorder;
    BOOL m_bHadCaption;
    BOOL m_bIsMDIChildFrame;
    BOOL m_bIsOleInPlaceActive;
    BOOL m_bHasSysMenuBar;
    int m_nInputMode;
    CQVTPShadowManager* m_pShadow;
    CObList m_lstCaptionSysButtons;
    BOOL m_bCaptionButtonsFrozen;
    UINT m_nHotSysButton;
    UINT m_nHitSysButton;
    CRect m_rectRedraw;
    BOOL m_bWindowRegionSet;
    BOOL m_bChangingStyle;

    // Off: an opening popup does not take the focus to its docked bar.
    static BOOL FocusBarOfOpeningMenu;
    static void RedrawAllToolbars();
    // The print preview's toolbar class: in preview only such bars answer mnemonics.
    static CRuntimeClass* PrintPreviewBarClass;

private:
    CString UserToolbarsSection() const;
    CQVTPFrameImpl(const CQVTPFrameImpl&) = delete;
    CQVTPFrameImpl& operator=(const CQVTPFrameImpl&) = delete;
};

#endif  // VORNA_TOOLKIT_QVTPFRAMEIMPL_H
