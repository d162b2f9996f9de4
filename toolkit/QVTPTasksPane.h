// The tasks pane: a docking pane that shows one of several named pages, each a vertical
// list of task groups with collapsible captions; links, labels, separators and embedded
// windows as tasks; scroll buttons inside the pane; a page history with Back, Forward and
// Home; its state saved as the settings value "Settings".
//
// Groups and tasks are added by the owner: AddGroup (page, name, bottom, special, icon)
// and AddTask / AddLabel / AddSeparator / AddWindow answer indices; every setter ends in
// RecalcLayout.
#ifndef VORNA_TOOLKIT_QVTPTASKSPANE_H
#define VORNA_TOOLKIT_QVTPTASKSPANE_H

#include "QVTPDockingControlBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"

#include <afxcmn.h>
#include <afxcoll.h>

#include <ctime>

#include <vector>

class CQVTPTasksPane;
class CQVTPTasksGroup;
class CQVTPCaptionMenuButton;
class CRecentFileList;

class CQVTPTasksPanePage : public CObject
{
public:
    CQVTPTasksPanePage(const CString& strName, CQVTPTasksPane* pPane) : m_strName(strName), m_pPane(pPane) {}
    // A screen reader sees the page as a page tab named after it.
    void FillAccData(CQVTPAccessibilityData& data) const;
    CString m_strName;
    CQVTPTasksPane* m_pPane;
};

class CQVTPTask : public CObject
{
public:
    CQVTPTasksGroup* m_pGroup = NULL;
    CString m_strName;
    int m_nIcon = -1;
    UINT m_uiCommandID = 0; // nonzero: drawn as a link
    DWORD_PTR m_dwUserData = 0;
    HWND m_hwndTask = NULL; // an embedded window instead of text
    CRect m_rect;
    BOOL m_bVisible = TRUE;
    BOOL m_bEnabled = TRUE;
    int m_nWindowHeight = 0;
    int m_nWindowWidth = 0; // 0: full width
    int m_nWindowAlign = 0; // 0 full width, 1 left, 2 right, 3 centre
    BOOL m_bIsSeparator = FALSE;
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrTextHot = (COLORREF)-1;
    BOOL m_bIsBold = FALSE;
};

class CQVTPTasksGroup : public CObject
{
public:
    ~CQVTPTasksGroup() override;
    CQVTPTasksPanePage* m_pPage = NULL;
    CQVTPTasksPane* m_pPane = NULL;
    CString m_strName; // empty: no caption, never collapses
    CObList m_lstTasks; // CQVTPTask, owned
    BOOL m_bIsBottom = FALSE;
    BOOL m_bIsSpecial = FALSE;
    CRect m_rect;      // the caption
    CRect m_rectGroup; // the tasks below it
    BOOL m_bIsCollapsed = FALSE;
    // The caption asks for the highlight colour.
    BOOL m_bHighlightCaption = FALSE;
    HICON m_hIcon = NULL;
    CSize m_sizeIcon = CSize(0, 0);
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrTextHot = (COLORREF)-1;
};

// A plain button of the navigation toolbar (Home, Close; Back and Forward without history
// menus).
class CQVTPTasksPaneNavigateButton : public CQVTPToolbarButton
{
    DECLARE_SERIAL(CQVTPTasksPaneNavigateButton)
public:
    CQVTPTasksPaneNavigateButton() { m_bText = TRUE; }
    CQVTPTasksPaneNavigateButton(UINT uiID, int iImage, LPCTSTR lpszText) : CQVTPToolbarButton(uiID, iImage, lpszText)
    {
        m_bText = FALSE;
    }
};

// Back or Forward with history menus: the drop-down lists the pages that far back (forward),
// nearest first, every item the button's own command.
class CQVTPTasksPaneHistoryButton : public CQVTPToolbarMenuButton
{
    DECLARE_SERIAL(CQVTPTasksPaneHistoryButton)
public:
    CQVTPTasksPaneHistoryButton() {}
    CQVTPTasksPaneHistoryButton(UINT uiID, int iImage, LPCTSTR lpszText, CQVTPTasksPane* pPane)
        : CQVTPToolbarMenuButton(uiID, NULL, iImage, lpszText), m_pPane(pPane)
    {
    }
    HMENU CreateMenu() const override;
    CQVTPTasksPane* m_pPane = NULL;
};

// The pages menu button: the current page's name; its drop-down lists every page.
class CQVTPTasksPaneMenuButton : public CQVTPToolbarMenuButton
{
    DECLARE_SERIAL(CQVTPTasksPaneMenuButton)
public:
    CQVTPTasksPaneMenuButton() {}
    explicit CQVTPTasksPaneMenuButton(CQVTPTasksPane* pPane);
    HMENU CreateMenu() const override;
    CQVTPTasksPane* m_pPane = NULL;
};

// Back, Forward, Home, the pages menu and Close along the pane's top edge.
class CQVTPTasksPaneToolBar : public CQVTPToolBar
{
    DECLARE_DYNAMIC(CQVTPTasksPaneToolBar)
public:
    CQVTPTasksPaneToolBar()
    {
        m_bRouteToFrame = FALSE;
        m_bLocked = TRUE; // its own images
    }
    void AdjustLayout() override;
    void ArrangeButtons() override;
    BOOL GetButtonTooltipText(const CQVTPToolbarButton* pButton, CString& strText) const override;
    BOOL IsRowResizable() const override { return FALSE; }
    BOOL IsToolbarStyle() const override { return FALSE; }
    BOOL IsListedInCustomize() const override { return FALSE; }
    BOOL LoadState(LPCTSTR, int = -1, UINT = (UINT)-1) override { return TRUE; }
    BOOL SaveState(LPCTSTR, int = -1, UINT = (UINT)-1) override { return TRUE; }
    CQVTPToolBarImages* GetImages() { return &m_LockedImages; }
};

// The command UI of a task command in one group: Enable switches the group's tasks with
// that command (and their windows); SetText renames them (up to the first TAB).
class CQVTPTaskCmdUI : public CCmdUI
{
public:
    CQVTPTaskCmdUI(CQVTPTasksPane* pPane, int nGroup) : m_pPane(pPane), m_nGroup(nGroup) {}
    void Enable(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;

    CQVTPTasksPane* m_pPane;
    int m_nGroup;
};

class CQVTPTasksPane : public CQVTPDockingControlBar
{
    DECLARE_SERIAL(CQVTPTasksPane)
public:
    enum
    {
        HistoryLimit = 10,
        ScrollBarID = 1,
        TimerAnimation = 4,
        AnimationPeriod = 30, // ms between the collapse animation's ticks
        TimerScrollRepeat = 5,
        // Navigation commands and the text of a fresh pane's first page.
        CmdBack = 17020,
        CmdForward = 17021,
        CmdHome = 17022,
        CmdClose = 17023,
        CmdOtherPanes = 17024,
        IdsTasksPane = 17019,
        // Caption buttons of the docked pane and of its floating frame.
        HitBack = 23,
        HitForward = 24,
        HitOtherPanes = 25,
        // Tooltip tools of those three buttons.
        TipBack = 4,
        TipForward = 5,
        TipOtherPanes = 6
    };

    CQVTPTasksPane();
    ~CQVTPTasksPane() override;

    // ---- pages and history ----
    int AddPage(const CString& strName);
    int GetPageCount() const { return (int)m_lstPages.GetCount(); }
    CQVTPTasksPanePage* GetPage(int nPage) const;
    CString GetPageName(int nPage) const;
    int GetActivePage() const { return m_arrHistory[m_iActivePagePrev]; }
    void SetActivePage(int nPage);
    virtual void GoBack();
    virtual void GoForward();
    virtual void GoHome();
    // The pages menu below the button; a picked page becomes active.
    virtual void ShowOtherPanesMenu(CQVTPCaptionMenuButton* pButton, CWnd* pWndOwner);
    BOOL CanGoBack() const { return m_iActivePagePrev > 0; }
    BOOL CanGoForward() const { return m_iActivePagePrev < (int)m_arrHistory.GetSize() - 1; }
    const CDWordArray& GetHistory() const { return m_arrHistory; }
    int GetHistoryPosition() const { return m_iActivePagePrev; }
    void SetCaption(const CString& strCaption);
    const CString& GetCaption() const { return m_strCaption; }

    // ---- the navigation toolbar ----
    // Shown above the groups when there is more than one page and it is forced on or the
    // pane is a tab or floats in a plain mini frame.
    virtual BOOL NeedsNavigationToolBar() const;
    BOOL IsNavigationToolBarShown() const;
    void SetNavigationToolBarForced(BOOL bForced);
    BOOL IsNavigationToolBarForced() const { return m_bNavToolbarForced; }
    // Back and Forward drop down the history; the toolbar is made again.
    void EnableHistoryMenus(BOOL bEnable);
    BOOL HasHistoryMenus() const { return m_bHistoryMenus; }
    // Images of one's own instead of the built-in ones (0: the built-in); the toolbar is
    // made again.
    void SetNavigationBitmap(UINT uiBmpResID, CSize sizeImage, CSize sizeButton = CSize(0, 0));
    CQVTPTasksPaneToolBar& GetNavigationToolBar() { return m_wndToolBar; }
    const CRect& GetNavigationToolBarRect() const { return m_rectToolbar; }
    // One item per page (command 17024), the current one checked; the caller destroys it.
    HMENU BuildPagesMenu() const;
    // The history's pages before (Back) or after (Forward) the position, nearest first.
    HMENU BuildHistoryMenu(BOOL bBack) const;

    // ---- groups and tasks (indices count over all groups, all pages) ----
    int AddGroup(int nPage, const CString& strName, BOOL bBottom = FALSE, BOOL bSpecial = FALSE,
                 HICON hIcon = NULL);
    int AddTask(int nGroup, const CString& strName, int nIcon = -1, UINT uiCommandID = 0, DWORD_PTR dwUserData = 0);
    int AddLabel(int nGroup, const CString& strName, int nIcon = -1, BOOL bBold = FALSE);
    int AddSeparator(int nGroup);
    // A child window of the pane shown as a task, nHeight pixels high.
    int AddWindow(int nGroup, HWND hwnd, int nHeight, int nWidth = 0, int nAlign = 0, DWORD_PTR dwUserData = 0);
    void RemoveAllGroups();
    int GetGroupCount() const { return (int)m_lstGroups.GetCount(); }
    CQVTPTasksGroup* GetGroup(int nGroup) const;
    CQVTPTask* GetTask(int nGroup, int nTask) const;
    void SetGroupCollapsed(int nGroup, BOOL bCollapsed);
    void SetIcons(HIMAGELIST hImages); // copied; icon width and height come from it
    void EnableGroupCollapse(BOOL bEnable) { m_bCanCollapse = bEnable; RecalcLayout(TRUE); }
    void EnableScrollButtons(BOOL bEnable) { m_bScrollButtons = bEnable; RecalcLayout(TRUE); }
    // Eleven spacings, -1 each for the theme's value: vertical and horizontal margin,
    // group vertical offset, group caption height, group caption horizontal and vertical
    // offset, task height, tasks vertical and horizontal offset, task icon horizontal and
    // vertical offset.
    void SetMetrics(const int anMetrics[11]);
    void GetMetrics(int anMetrics[11]) const;

    // ---- layout ----
    void RecalcLayout(BOOL bRedraw = TRUE);
    virtual void Update();
    virtual int ReposTasks(BOOL bCalcHeightOnly = FALSE);
    const CRect& GetTasksArea() const { return m_rectTasks; }
    const CRect& GetScrollUpRect() const { return m_rectScrollUp; }
    const CRect& GetScrollDownRect() const { return m_rectScrollDn; }
    int GetScrollOffset() const { return m_nOffsetVert; }
    int GetScrollMaximum() const { return m_nVertScrollTotal; }
    int GetRowsPerPage() const { return m_nVertScrollPage; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetScrollButtonHeight() const { return m_nScrollBtnHeight; }
    // Collapses or expands a group (it always toggles), animated unless refused or the pane
    // does not animate.
    void CollapseGroup(CQVTPTasksGroup* pGroup, BOOL bNoAnimation = FALSE);
    // Remote sessions never animate, whatever is asked.
    void EnableAnimation(BOOL bEnable) { m_bAnimationEnabled = bEnable; }
    BOOL IsAnimationEnabled() const { return m_bAnimationEnabled; }
    CQVTPTasksGroup* GetAnimatedGroup() const { return m_pAnimatedGroup; }
    // How much of the animated group's tasks shows, and how much of them is cut off.
    int GetAnimatedHeight() const { return m_sizeAnim.cy; }
    int GetHiddenHeight() const { return m_nHiddenHeight; }
    // The clock of the collapse animation (clock() units); tests replace it.
    static clock_t (*Clock)();

    // ---- keyboard focus: a task or a group caption, never both ----
    virtual BOOL FocusNext();
    virtual BOOL FocusPrevious();
    virtual BOOL ActivateFocused();
    virtual void SetFocusItem(CQVTPTask* pTask, CQVTPTasksGroup* pGroup);
    virtual void ClearFocus();
    // Repaints the focused task or group caption: its focus mark follows the keyboard focus
    // into and out of the pane.
    virtual void RedrawFocused();
    // TAB, arrows, Enter and the numeric-pad plus and minus; FALSE for other keys.
    virtual BOOL OnNavigationKey(UINT nChar);
    CQVTPTask* GetFocusedTask() const { return m_pFocusedTask; }
    CQVTPTasksGroup* GetFocusedGroup() const { return m_pFocusedGroup; }
    // Scrolls the rows so that the focused task (an embedded window at its full height) or
    // group caption shows, its top first.
    void EnsureFocusVisible();
    // Enter and Escape of an embedded dialog (IDOK, IDCANCEL): the command goes on to the
    // pane's child that holds the focus; after Escape the frame takes the focus back.
    virtual void ForwardOkCommand();
    virtual void ForwardCancelCommand();
    // Tab moves on from an embedded window; keys for the pane itself go to an open popup
    // menu first, then to the focus walk; a double click on the pane is swallowed.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The focus is in (or on) a task's embedded window.
    BOOL IsFocusInEmbeddedWindow() const;

    // ---- hooks ----
    virtual BOOL IsToolBoxMode() const { return FALSE; }
    virtual CSize GetGroupBorderSize() const { return IsToolBoxMode() ? CSize(0, 0) : CSize(1, 1); }
    virtual void OnSetWindowOffset(HWND /*hwnd*/, int /*nOffset*/) {}
    virtual void OnClickTask(int nGroupNumber, int nTaskNumber, UINT uiCommandID, DWORD_PTR dwUserData);
    virtual void ShowCommandPrompt(UINT uiCommandID);
    virtual void OnActivatePage(int /*nPage*/) {}
    // The file title of a recent-file entry (at most 512 characters); FALSE for an empty
    // entry, an index outside the list or a path without a title.
    virtual BOOL GetMRUFileName(CRecentFileList* pRecentFileList, int nIndex, CString& strName);
    // The animation's timer has stopped; the group is the one still recorded, if any.
    virtual void OnAnimationDone(CQVTPTasksGroup* /*pGroup*/) {}
    virtual void OnFillBackground(CDC* pDC, CRect rectFill);
    virtual void OnFillGroupInterior(CDC* pDC, CRect rectFill);
    virtual void OnDraw(CDC* pDC, CRect rect);
    virtual CQVTPTasksGroup* GroupCaptionHitTest(CPoint point) const;
    CQVTPTask* TaskHitTest(CPoint point) const;

    // ---- accessibility ----
    // Focus events for screen readers: the task or caption under the mouse (AccChildHot)
    // or the keyboard's focus item (AccChildFocus).
    enum { AccChildHot = 0x10000, AccChildFocus = 0x20000 };
    virtual void NotifyTaskFocus(BOOL bPressed);
    virtual void NotifyPaneFocus(BOOL bSelf);
    // AccChildHot: the caption or task under the cursor; AccChildFocus: the focused task
    // or group; either without one, and any other id: the current page.
    BOOL FillItemAccData(LPARAM lItem) override;
    // Unlike other docking panes the pane answers screen readers itself.
    BOOL IsAccessibleRoot() override { return TRUE; }

    // ---- state ----
    void Serialize(CArchive& ar) override;
    BOOL LoadState(LPCTSTR lpszSection = NULL, int nID = -1, int nIndex = -1) override;
    BOOL SaveState(LPCTSTR lpszSection = NULL, int nID = -1, int nIndex = -1) override;
    int GetDockingMode() const override { return 1; }
    // Every task command of every group asks the target (system commands skipped).
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    // A vertical pan scrolls by whole rows; a pan that cannot move the rows is over-pan.
    BOOL OnGesturePan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan) override;

    // ---- caption: Back, Forward and the pages menu beside the docking pane's buttons ----
    void SetCaptionButtons() override;
    void OnPressCaptionButton(int nHit) override;
    void DrawCaptionContent(CDC* pDC, CRect rectCaption) override;
    // Hover tracking rests while the caption's pages menu is open.
    void HighlightCaptionButton(CPoint ptScreen) override;
    void StopCaptionButtonsTracking() override;
    BOOL GetToolText(int nToolID, CString& strText) const override;
    BOOL IsShowingCaptionMenu() const { return m_bShowingCaptionMenu; }

    // The pane's own spacings; -1 leaves the theme's defaults in force (read by the themes).
    int m_nVertMargin = -1;
    int m_nHorzMargin = -1;
    int m_nGroupVertOffset = -1;
    int m_nGroupCaptionHeight = -1;
    int m_nGroupCaptionHorzOffset = -1;
    int m_nGroupCaptionVertOffset = -1;
    int m_nTasksHeight = -1;
    int m_nTasksVertOffset = -1;
    int m_nTasksHorzOffset = -1;
    int m_nTasksIconHorzOffset = -1;
    int m_nTasksIconVertOffset = -1;
    // Link texts (tasks with a command) and label texts break at words instead of being
    // cut with an ellipsis; each kind has its own switch.
    BOOL m_bWrapTasks = FALSE;
    BOOL m_bWrapLabels = FALSE;
    // Whether this task's text breaks at words (links and labels follow their own switch).
    BOOL IsTextWrapped(const CQVTPTask* pTask) const
    {
        return pTask->m_uiCommandID != 0 ? m_bWrapTasks : m_bWrapLabels;
    }
    // The pane is a toolbox: its group captions are toolbox tabs.
    BOOL m_bToolBoxLook = FALSE;
    // Embedded windows are spaced by the metrics rather than by the group border.
    BOOL m_bUseMetricsForWindows = TRUE;

protected:
    friend class CQVTPTaskCmdUI;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreatePane();
    BOOL CreateNavigationToolBar();
    // Back and Forward enabled by the history, the pages button named after the page.
    void UpdateNavigationButtons();
    void ArrangeAreas();
    void UpdateScrollRange();
    void AddToHistory(int nPage);
    void ChangeActivePage(int nNewPos, int nOldPos);
    void UpdateCaption();
    // Back, Forward, Home and a pages-menu pick; FALSE for other commands.
    BOOL OnNavigationCommand(UINT nID);
    void CreateFonts();
    void ScrollTo(int nOffset);
    // The scroll offset that shows the focused item as it lies now.
    int FocusVisibleOffset() const;
    // The pane's direct child that holds the focus, or null.
    HWND FocusedChild() const;
    void OnVScroll(UINT nCode, int nPos);
    void OnMouseWheelDelta(int nDelta);
    void OnPaneMouseMove(CPoint point);
    void OnPaneLButtonDown(CPoint point);
    void OnPaneLButtonUp(CPoint point);
    void OnScrollTimer();
    void OnAnimationTimer();
    // A group drawn and laid out without its tasks.
    BOOL IsShownCollapsed(const CQVTPTasksGroup* pGroup) const
    {
        return IsCollapsedNow(pGroup) && !(pGroup == m_pAnimatedGroup && m_sizeAnim.cy > 0);
    }
    void InvalidateItem(const CRect& rect);
    void RedrawAll();
    int Metric(int nOwn, int nTheme) const { return nOwn != -1 ? nOwn : nTheme; }
    HFONT PaneFont() const;
    int AppendTask(int nGroup, CQVTPTask* pTask);
    BOOL IsCollapsedNow(const CQVTPTasksGroup* pGroup) const
    {
        return pGroup->m_bIsCollapsed && !pGroup->m_strName.IsEmpty() && m_bCanCollapse;
    }
    // The groups of the shown page, in order.
    std::vector<CQVTPTasksGroup*> GetPageGroups() const;
    // The tasks of a group that take the keyboard focus, in order.
    std::vector<CQVTPTask*> GetCandidates(const CQVTPTasksGroup* pGroup) const;
    int IndexOfTask(const CQVTPTask* pTask, int& nTask) const;

    CObList m_lstPages;  // CQVTPTasksPanePage, owned
    CDWordArray m_arrHistory;
    int m_iActivePagePrev = 0; // position in the history
    CObList m_lstGroups; // CQVTPTasksGroup, owned
    CQVTPTask* m_pHotTask = NULL;
    CQVTPTask* m_pClickedTask = NULL;
    CQVTPTasksGroup* m_pHotGroupCaption = NULL;
    CQVTPTasksGroup* m_pClickedGroupCaption = NULL;
    CQVTPTask* m_pFocusedTask = NULL;
    CQVTPTasksGroup* m_pFocusedGroup = NULL;
    CString m_strCaption;
    CQVTPTasksPaneToolBar m_wndToolBar;
    BOOL m_bNavToolbarForced = FALSE;
    BOOL m_bHistoryMenus = FALSE;
    UINT m_uiToolbarBmpID = 0;
    CSize m_sizeToolbarImage = CSize(0, 0);
    CSize m_sizeToolbarButton = CSize(0, 0);
    CRect m_rectToolbar;
    BOOL m_bShowingCaptionMenu = FALSE;
    BOOL m_bSettingPageName = FALSE; // the window text is a page name, not a new caption
    HFONT m_hFont = NULL;
    CScrollBar m_wndScrollVert;
    CFont m_fontBold, m_fontBoldUnderline, m_fontUnderline;
    CImageList m_lstIcons;
    CSize m_sizeIcon = CSize(0, 0);
    BOOL m_bCanCollapse = TRUE;
    CRect m_rectTasks;
    BOOL m_bScrollButtons = TRUE;
    CRect m_rectScrollUp, m_rectScrollDn;
    int m_iScrollBtnHotState = 0; // -1 up hot, 1 down hot
    int m_nScrollBtnHeight = 0;
    int m_nOffsetVert = 0;
    int m_nVertScrollTotal = 0;
    int m_nVertScrollPage = 0;
    int m_nRowHeight = 0;
    BOOL m_bAnimationEnabled = TRUE;
    CQVTPTasksGroup* m_pAnimatedGroup = NULL;
    CSize m_sizeAnim = CSize(0, 0);
    int m_nHiddenHeight = 0;
    clock_t m_clkLastTick = 0;
};

// The floating frame of a tasks pane: Back and Forward at the left of its caption and the
// other-panes menu button at the right, kept up to date with the pane's history.
class CQVTPTaskPaneMiniFrameWnd : public CQVTPMiniFrameWnd
{
    DECLARE_SERIAL(CQVTPTaskPaneMiniFrameWnd)
public:
    enum
    {
        HitBack = CQVTPTasksPane::HitBack,
        HitForward = CQVTPTasksPane::HitForward,
        HitMenu = CQVTPTasksPane::HitOtherPanes,
        NavigationFlags = 0x70
    };

    // Back, Forward and the menu button join the base's buttons in every case.
    void SetCaptionButtonFlags(DWORD dwFlags) override;
    CQVTPCaptionButton* AddCaptionButton(UINT nHit) override;
    // 3 pixels on every side.
    void GetBorderSize(CRect& rect) const override { rect.SetRect(3, 3, 3, 3); }
    void OnPressCaptionButton(UINT nHit) override;
    void OnTrackCaptionButtons(CPoint pt) override;
    void StopCaptionButtonsTracking() override;
    // Hidden for one page or a forced toolbar; Back and Forward enabled by the history.
    void UpdateNavigationButtons();
    CQVTPTasksPane* GetTasksPane() const;
    // The texts of the navigation buttons' tooltips (hit 23, 24, 25), else null.
    static LPCTSTR GetNavigationTip(UINT nHit);

    BOOL m_bMenuOpen = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

#endif  // VORNA_TOOLKIT_QVTPTASKSPANE_H
