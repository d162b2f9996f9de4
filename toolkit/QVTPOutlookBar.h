// The outlook bar: a docking pane that shows one page at a time with a page button per page
// stacked below it (classic look), or, in toolbar mode, a caption, the page, a splitter, a
// column of page buttons and a small toolbar with icons for the pages whose buttons do not
// fit. Its page is a toolbar of large image buttons with word-wrapped labels in one centred
// column that scrolls (scroll buttons, mouse wheel, pan), over a tiled background image or
// colour. All pages share one image strip.
#ifndef VORNA_TOOLKIT_QVTPOUTLOOKBAR_H
#define VORNA_TOOLKIT_QVTPOUTLOOKBAR_H

#include "QVTPButton.h"
#include "QVTPCustomizeButton.h"
#include "QVTPDialog.h"
#include "QVTPDockingCBWrapper.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPToolBar.h"
#include "QVTPMiniFrameWnd.h"

#include <map>

class CQVTPOutlookBarPane;
class CQVTPOutlookWnd;
class CQVTPOutlookBar;

// A page button: the image above a word-wrapped label.
class CQVTPOutlookButton : public CQVTPToolbarButton
{
    DECLARE_SERIAL(CQVTPOutlookButton)
public:
    CQVTPOutlookButton() {}

    // Only pages take outlook buttons.
    BOOL CanBeDroppedOn(CQVTPToolBar* pToolbar) override;
    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    // Vertical (the page's layout): the image over the label wrapped to the default width.
    // Horizontal (pages never ask): default width + 11 wide, the label beside the image.
    SIZE CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz) override;
    void SetParentBar(CWnd* pWndParent) override;
    // Stores the index only (the page strip is shared).
    void SetImage(int iImage) override { m_iImage = iImage; }

    BOOL LabelFits() const { return m_bLabelFits; }

    CQVTPOutlookBarPane* m_pWndParentBar = NULL; // null on other bars
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;

protected:
    BOOL m_bLabelFits = TRUE;
};

class CQVTPOutlookBarPane : public CQVTPToolBar
{
    DECLARE_DYNCREATE(CQVTPOutlookBarPane)

public:
    CQVTPOutlookBarPane();
    ~CQVTPOutlookBarPane() override;

    // A toolbar window; the behaviour flags are kept for the docking code.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0x50402808, UINT uiID = (UINT)-1, DWORD dwControlBarStyle = 0);

    // A button from an icon: with alpha the icon goes into the shared strip as it is; else
    // it is drawn on the transparent colour first. The icon's bitmaps are freed; the caller
    // still owns the icon.
    BOOL AddButton(HICON hIcon, LPCTSTR lpszLabel, UINT iIdCommand, int iInsertAt = -1, BOOL bAlphaBlend = FALSE);
    // Adds a bitmap to the shared strip (the first one fixes the image size); the new index.
    int AddImage(HBITMAP hBitmap);
    BOOL AddButtonWithImage(int iImage, LPCTSTR lpszLabel, UINT iIdCommand, int iInsertAt = -1);

    // A bitmap resource tiled over the client area (0: none).
    void SetBackImage(UINT uiImageID);
    void SetBackColor(COLORREF color) { m_clrBackColor = color; }
    void SetTextColor(COLORREF clrRegText) { m_clrRegText = clrRegText; }
    void SetTransparentColor(COLORREF color) { m_clrTransparentColor = color; }
    void EnablePageScrollMode(BOOL bPageScroll = TRUE) { m_bPageScrollMode = bPageScroll; }

    // Moves the column by delta pixels (positive: down, towards the top); what could not be
    // scrolled comes back in nOverPan.
    virtual void ScrollChildren(int nDelta, int& nOverPan);
    void ScrollUp();
    void ScrollDown();
    void ScrollPageUp();
    void ScrollPageDown();

    BOOL HasBackImage() const { return m_uiBackImageId != 0; }
    BOOL IsShadedHighlight() const { return m_bDrawShadedHighlight; }
    COLORREF GetTextColor() const { return m_clrRegText; }
    int GetScrollOffset() const { return m_iScrollOffset; }
    int GetFirstVisibleButton() const { return m_iFirstVisibleButton; }
    BOOL CanScrollDown() const { return m_bScrollDown; }
    CQVTPButton& ScrollUpButton() { return m_btnUp; }
    CQVTPButton& ScrollDownButton() { return m_btnDown; }

    // The strip is made on first use, not at program start (it reads the global data).
    static CQVTPToolBarImages& Images();
    static CSize GetImageSize() { return s_csImage; }
    // Empties the shared strip (the next image sets the size again).
    static void ClearAll();

    // ---- overrides -------------------------------------------------------------------------
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsDockablePane() const override { return TRUE; }
    BOOL CanFloat() const override { return FALSE; }
    // A page lies along the left or right edge of its outlook bar only.
    DWORD GetCurrentAlignment() const override { return m_dwBarStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT); }
    CSize CalcBarSize(CSize size, BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    BOOL IsRowResizable() const override { return FALSE; }
    void RemoveAllButtons() override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void ArrangeButtons() override;
    // The page's size belongs to its host (the outlook window): only the column is laid out.
    void AdjustLayout() override;
    BOOL IsListedInCustomize() const override { return FALSE; }
    // The outlook bar under the cursor is the only place a floating page docks to.
    BOOL HitTestDockTarget(int nTolerance, CQVTPBaseControlBar*& pTarget) override;
    // Torn off by the mouse only once the cursor has left the outlook window; the page then
    // remembers the outlook bar it came from.
    BOOL OnBeforeFloat(const CRect& rect, int nMethod) override;
    // Back to the remembered outlook bar (method 2); a dock bar never takes a page.
    BOOL DockToDockBar(CQVTPDockBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    // Dropped on an outlook bar (method 1).
    BOOL DockToTarget(CQVTPBaseControlBar* pTarget) override;
    BOOL CanBeRestored() const override { return m_uiOriginalResID != 0; }
    // The buttons remembered from the resource, copied anew.
    BOOL RestoreOriginalState() override;
    // Any difference from the remembered resource items restores the page (TRUE).
    BOOL MergeOriginalItems(const CObList& lstStored) override;
    // While customizing, only Delete stays enabled.
    BOOL PrepareCustomizeMenu(CQVTPToolbarButton* pButton, CMenu* pMenu) override;
    // A page has no separators to widen.
    void AdjustSeparatorByDrag(CQVTPToolbarButton* /*pButton*/, CPoint /*ptStart*/, CPoint /*ptEnd*/) override {}
    // The button list becomes copies of the given buttons (each made from its own class).
    void CopyButtons(const CObList& lstSource);

    // The button a drop creates; anything but an outlook button is refused (null).
    CQVTPToolbarButton* CreateDroppedButton(COleDataObject* pDataObject) override;
    // Empty drawing hook.
    virtual void OnEraseWorkArea(CDC* /*pDC*/, CRect /*rectWorkArea*/) {}

    int m_nExtraSpace = 0; // gap above the first button and between buttons
    BOOL m_bDontAdjustLayout = FALSE; // the outlook window is sizing the page
    HWND m_hRecentOutlookWnd = NULL; // the outlook bar (or its window) a dragged page goes back to
    DWORD m_dwControlBarStyle = 0;

    // The pane paints its own background colour.
    BOOL m_bOwnBackground = FALSE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

    void RedrawScrollButtons();
    // The page leaves its floating frame and becomes the bar's last, active tab.
    BOOL DockToOutlookBar(CQVTPOutlookBar* pBar);
    BOOL ClientFitsScrollButton(const CRect& rectClient, CSize sizeButton) const;

    CQVTPToolBarImages m_bmpBack;
    CQVTPButton m_btnUp;
    CQVTPButton m_btnDown;
    COLORREF m_clrRegText = (COLORREF)-1;
    COLORREF m_clrTransparentColor = RGB(255, 0, 255);
    COLORREF m_clrBackColor = (COLORREF)-1;
    UINT m_uiBackImageId = 0;
    BOOL m_bDrawShadedHighlight = FALSE;
    int m_iScrollOffset = 0;
    int m_iFirstVisibleButton = 0;
    BOOL m_bScrollDown = FALSE;
    BOOL m_bPageScrollMode = FALSE;

    static CSize s_csImage;
};

// ---- the outlook window ---------------------------------------------------------------------

// A scroll button of the outlook window, drawn like a page button.
class CQVTPOutlookSrcrollButton : public CQVTPButton
{
    DECLARE_DYNCREATE(CQVTPOutlookSrcrollButton)
public:
    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
};

// The chevron of the page toolbar: the hidden pages, then "Show More Buttons", "Show Fewer
// Buttons" and "Navigation Pane Options...".
class CQVTPOutlookCustomizeButton : public CCustomizeButton
{
    DECLARE_SERIAL(CQVTPOutlookCustomizeButton)
public:
    enum
    {
        CmdShowMore = 0xF200,
        CmdShowFewer = 0xF201,
        CmdOptions = 0xF202,
        IdsShowMore = 17029,
        IdsShowFewer = 17030,
        IdsOptions = 17031
    };
    HMENU CreateMenu() const override;
    BOOL OpenPopupWithoutItems() const override { return TRUE; }
    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
};

// The bottom toolbar of the toolbar mode: one icon per page without a page button, and the
// chevron. Locked against customization; it neither docks nor keeps state.
class CQVTPOutlookBarToolBar : public CQVTPToolBar
{
    DECLARE_DYNAMIC(CQVTPOutlookBarToolBar)
public:
    // Commands of the page icons: the first, then one more per icon.
    enum { FirstPageCmd = 61955 };

    CQVTPOutlookBarToolBar() { m_bLocked = TRUE; }

    // Toolbar button index -> page index.
    std::map<int, int> m_PageMap;
    CQVTPOutlookWnd* m_pOutlookWnd = NULL;

    BOOL OnButtonClicked(CQVTPToolbarButton* pButton) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL GetButtonTooltipText(const CQVTPToolbarButton* pButton, CString& strText) const override;
    void OnVisualManagerChanged() override;
    void EnableButtonControls(BOOL bDisable);
    void ArrangeButtons() override;
    // The outlook window places the bar; it is not stretched by its host.
    void AdjustLayout() override { ArrangeButtons(); }
    BOOL IsRowResizable() const override { return FALSE; }
    BOOL IsListedInCustomize() const override { return FALSE; }
    BOOL LoadState(LPCTSTR, int = -1, UINT = (UINT)-1) override { return TRUE; }
    BOOL SaveState(LPCTSTR, int = -1, UINT = (UINT)-1) override { return TRUE; }

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

// The outlook bar's tab window: a full-width page button per visible page instead of a tab
// strip.
class CQVTPOutlookWnd : public CQVTPBaseTabWnd
{
    DECLARE_DYNCREATE(CQVTPOutlookWnd)
public:
    enum
    {
        CmdShowMore = 0xF200,
        CmdShowFewer = 0xF201,
        CmdOptions = 0xF202,
        CmdLast = 0xF20A,
        ToolBarID = 0xE800
    };

    CQVTPOutlookWnd();
    ~CQVTPOutlookWnd() override;

    virtual BOOL Create(const CRect& rect, CWnd* pParentWnd, UINT nID);
    virtual void ShowMoreButtons();
    virtual void ShowFewerButtons();
    virtual BOOL CanShowMoreButtons() const { return m_nVisibleButtons < m_nMaxVisibleButtons; }
    virtual BOOL CanShowFewerButtons() const { return m_nVisibleButtons > 0; }
    // The options dialog, modal; IDOK re-lays the window.
    virtual void ShowOptionsDialog();

    // Shows (with their enabled states) or hides the two scroll buttons; toolbar mode hides.
    void ShowScrollButtons(BOOL bShow, BOOL bEnableUp, BOOL bEnableDown);
    BOOL AreScrollButtonsShown() const { return m_bScrollButtons; }

    // The outlook bar this window belongs to (null for another parent), and its mode.
    CQVTPOutlookBar* GetOutlookBar() const;
    BOOL IsToolbarMode() const;

    // What the layout worked out.
    int GetVisibleButtons() const { return m_nVisibleButtons; }
    void SetVisibleButtons(int nCount) { m_nVisibleButtons = nCount; }
    int GetMaxVisibleButtons() const { return m_nMaxVisibleButtons; }
    CRect GetPageRect() const { return m_rectPage; }
    CRect GetCaptionRect() const { return m_rectCaption; }
    CRect GetSplitterRect() const { return m_rectSplitter; }
    CQVTPOutlookBarToolBar& GetPageToolBar() { return m_wndToolBar; }
    CQVTPOutlookSrcrollButton& GetScrollUpButton() { return m_btnUp; }
    CQVTPOutlookSrcrollButton& GetScrollDownButton() { return m_btnDown; }
    // The page icon list (the page toolbar takes its icons from it when it holds any).
    CImageList& GetPageIcons() { return m_imagesPages; }
    void SetPageButtonTextAlign(int nAlign) { m_nPageButtonTextAlign = nAlign; }
    void EnableAlphaIcons(BOOL bAlpha) { m_bIconsAlpha = bAlpha; }
    void EnableCaption(BOOL bShow) { m_bCaption = bShow; }
    void EnableFrame(BOOL bFrame) { m_bDrawFrame = bFrame; }
    void EnableSeparator(BOOL bSeparator) { m_bSeparator = bSeparator; }
    void SetBorderSize(int nSize) { m_nOutlookBorder = nSize; }

    // Page switching slides the pages when on (off by default).
    static BOOL AnimationEnabled;

    // Rebuilds the page toolbar from the pages whose buttons got no room.
    void RebuildToolBar();
    // Null over a visible page button, else the outlook bar.
    CWnd* HitTestTabButton(CPoint point);
    // A dragged outlook button activates the page under it: 1 copy (Ctrl), 2 move, 0 refused.
    DROPEFFECT OnToolbarButtonCommand(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);

    // ---- overrides of the tab window ----
    BOOL IsPtInTabArea(CPoint pt) const override;
    void GetTabArea(CRect& rectTop, CRect& rectBottom) const override;
    void RecalcLayout() override;
    BOOL DetachTab(int nMethod, int iTab = -1, BOOL bHide = FALSE) override;
    void AdjustTabRect(CRect& rect) const override { rect.DeflateRect(1, 1); }
    BOOL SetActiveTab(int iTab) override;
    // Any insertion or removal of a page shows all page buttons again.
    void OnChangeTabs() override { m_nVisibleButtons = -1; }
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override
    {
        return OnToolbarButtonCommand(pDataObject, dwKeyState, point);
    }
    BOOL IsTabDetachableHere(int iTab) const { return !IsToolbarMode() && IsTabDetachable(iTab); }

protected:
    void DrawPageButton(CDC* pDC, int iTab, BOOL bDrawPressed);
    void DoPaint(CDC* pDC);
    BOOL AnimatePageSwitch(int iOld, int iNew);
    void MovePages();
    // Raised while the number of page buttons changes by command, splitter or dialog.
    void RecalcExplicit();

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnShowMore() { ShowMoreButtons(); }
    afx_msg void OnShowFewer() { ShowFewerButtons(); }
    afx_msg void OnShowOptions() { ShowOptionsDialog(); }
    afx_msg void OnUpdateShowMore(CCmdUI* pCmdUI) { pCmdUI->Enable(CanShowMoreButtons()); }
    afx_msg void OnUpdateShowFewer(CCmdUI* pCmdUI) { pCmdUI->Enable(CanShowFewerButtons()); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

    CQVTPOutlookBarToolBar m_wndToolBar;
    CQVTPOutlookSrcrollButton m_btnUp;
    CQVTPOutlookSrcrollButton m_btnDown;
    CImageList m_imagesPages;
    BOOL m_bIconsAlpha = FALSE;
    int m_nPageButtonTextAlign = TA_CENTER;
    int m_nVisibleButtons = -1;
    int m_nMaxVisibleButtons = 0;
    BOOL m_bExplicitChange = FALSE;
    BOOL m_bScrollButtons = FALSE;
    CRect m_rectPage;
    CRect m_rectCaption;
    CRect m_rectSplitter;
    BOOL m_bCaption = TRUE;
    BOOL m_bDrawFrame = TRUE;
    BOOL m_bSeparator = TRUE;
    int m_nOutlookBorder = 0;
    BOOL m_bDraggingSplitter = FALSE;
};

// "Navigation Pane Options": the order and visibility of the pages.
class CQVTPOutlookOptionsDlg : public CQVTPDialog
{
public:
    enum
    {
        IDD = 17004,
        IdList = 16923,
        IdMoveUp = 17025,
        IdMoveDown = 17026,
        IdReset = 16613
    };
    explicit CQVTPOutlookOptionsDlg(CQVTPOutlookWnd& wndOutlook);

    CCheckListBox m_wndList;
    CQVTPOutlookWnd& m_wndOutlook;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void MoveUp() { MoveSelection(-1); }
    void MoveDown() { MoveSelection(+1); }
    void Reset();
    void UpdateButtons();

protected:
    void MoveSelection(int nStep);
    void InsertPage(int nPos, const CString& strLabel, int nPage, BOOL bCheck);
    afx_msg void OnSelChange() { UpdateButtons(); }
    afx_msg void OnDblClk();
    afx_msg void OnMoveUp() { MoveUp(); }
    afx_msg void OnMoveDown() { MoveDown(); }
    afx_msg void OnReset() { Reset(); }
    DECLARE_MESSAGE_MAP()
};

// ---- the outlook bar --------------------------------------------------------------------------

class CQVTPOutlookBar : public CQVTPBaseTabbedBar
{
    DECLARE_DYNCREATE(CQVTPOutlookBar)
public:
    // Behaviour flag of Create: the bar can be resized (docked by the frame) else it joins
    // the dock manager's list as it is.
    enum { BarResizeFlag = 4, OutlookWndID = 101 };

    CQVTPOutlookBar();
    ~CQVTPOutlookBar() override;

    virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle,
                        DWORD dwControlBarStyle = BarResizeFlag, CCreateContext* pContext = NULL);
    // Hooks of the outlook window: the toolbox scrolls (0 up, 1 down); a page may slide in;
    // after the slide.
    virtual void OnScroll(int /*nDirection*/) {}
    virtual BOOL CanAnimatePage(int /*nPage*/) { return TRUE; }
    virtual void OnAfterAnimation(int /*nPage*/) {}

    void SetToolbarMode(BOOL bMode) { m_bToolbarMode = bMode; }
    BOOL IsToolbarMode() const { return m_bToolbarMode; }
    void SetButtonsFont(CFont* pFont) { m_pFontButtons = pFont; }
    CFont* GetButtonsFont() const { return m_pFontButtons; }
    CQVTPOutlookWnd* GetOutlookWnd() const { return DYNAMIC_DOWNCAST(CQVTPOutlookWnd, m_pTabWnd); }

    // A new page with its own id, owned by the bar and saved with its state.
    CQVTPOutlookBarPane* CreateCustomPage(LPCTSTR lpszName, UINT uiID);
    const CObList& GetCustomPages() const { return m_lstCustomPages; }

    // The key of the custom pages (a literal s follows the path when an index is given).
    CString StateKey(LPCTSTR lpszSection, int nID, int nIndex) const;

    BOOL IsMovable() const override { return FALSE; }
    BOOL CanAcceptBar(const CQVTPBaseControlBar* pBar) const override;
    // The tabs' states come first; then the custom pages; the page-button count only from
    // a layout saved after 0x6070F (and not 0x70000). 1 when the value was read.
    BOOL LoadState(LPCTSTR lpszSection = NULL, int nID = -1, int nIndex = -1) override;
    // FALSE when the custom pages could not be written.
    BOOL SaveState(LPCTSTR lpszSection = NULL, int nID = -1, int nIndex = -1) override;
    CString GetBarName() const override { return m_strBarName; }
    void GetTabArea(CRect& rectTop, CRect& rectBottom) const override;
    int GetDockingStatus(CPoint ptScreen, int nSensitivity) override;
    BOOL CanDetachTabs() const override { return !m_bToolbarMode && CanFloat(); }
    BOOL ShouldSaveTabsState() const override { return !m_bToolbarMode; }
    BOOL FloatTab(CWnd* pBar, int nTab, int nMethod, BOOL bHide) override;
    BOOL GetTabbedOption() const override { return m_bToolbarMode ? TRUE : CQVTPBaseTabbedBar::GetTabbedOption(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreateOutlookWnd();
    void DeleteCustomPages();

    CObList m_lstCustomPages;
    BOOL m_bToolbarMode = FALSE;
    CFont* m_pFontButtons = NULL;
    CString m_strBarName;
};

// The docking wrapper an outlook window puts around each page (tabbing it makes an outlook
// bar). A page floats through its wrapper, so the wrapper keeps the page's rules: the mouse
// tears it off only once the cursor has left the outlook window, it then remembers the
// outlook bar it came from, and it docks again only as a page of an outlook bar.
class CQVTPOutlookBarDockingPane : public CQVTPDockingCBWrapper
{
    DECLARE_DYNCREATE(CQVTPOutlookBarDockingPane)
public:
    CQVTPOutlookBarDockingPane();

    // The outlook bar the page was last torn from (null when it has gone).
    CQVTPOutlookBar* GetRecentOutlookBar() const;

    // A page floats through its wrapper whatever its own bar flags say (as a tab, when its
    // outlook window lets the tab go).
    BOOL CanFloat() const override;
    BOOL OnBeforeFloat(const CRect& rect, int nMethod) override;
    // The outlook bar under the cursor, as a place to become a page (a tab).
    BOOL HitTestDockTarget(int nTolerance, CQVTPBaseControlBar*& pTarget) override;

protected:
    HWND m_hRecentOutlookBar = NULL;
};

// The floating frame of a page torn off its outlook window: dropped over an outlook bar the
// page becomes its page again (in every docking mode); a page docks nowhere else. A double
// click on its caption takes the page back to the bar it was torn from.
class CQVTPOutlookPageMiniFrame : public CQVTPMiniFrameWnd
{
    DECLARE_SERIAL(CQVTPOutlookPageMiniFrame)
public:
    BOOL CanDockByDrag() override;
    CQVTPBaseControlBar* DockOnDrop(BOOL& bDocked) override;
    void DockToRecentPos() override;
};

#endif  // VORNA_TOOLKIT_QVTPOUTLOOKBAR_H
