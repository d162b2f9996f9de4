// Ribbon popups that show ribbon elements: the popup menu window (CQVTPRibbonPanelMenu), its
// bar (CQVTPRibbonPanelMenuBar) that shows a panel copy, a gallery's drop-down, a free list of
// elements or a whole category of the minimised ribbon, and the floating mini toolbar
// (CQVTPRibbonFloaty) that fades with the pointer's distance.
#ifndef VORNA_TOOLKIT_QVTPRIBBONPANELMENU_H
#define VORNA_TOOLKIT_QVTPRIBBONPANELMENU_H

#include <afxcoll.h>

#include "QVTPPopupMenu.h"

class CQVTPRibbonBar;
class CQVTPRibbonCategory;
class CQVTPRibbonPanel;
class CQVTPBaseRibbonElement;
class CQVTPRibbonButton;
class CQVTPRibbonPaletteButton;
class CQVTPRibbonCmdUI;
class CQVTPRibbonPanelMenu;


typedef CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*> CQVTPRibbonElementArray;

class CQVTPRibbonPanelMenuBar : public CQVTPPopupMenuBar
{
    DECLARE_DYNAMIC(CQVTPRibbonPanelMenuBar)
public:
    // A new empty panel.
    CQVTPRibbonPanelMenuBar();
    // A free list of copies of the elements (compact, linked to their originals).
    CQVTPRibbonPanelMenuBar(CQVTPRibbonBar* pRibbonBar, const CQVTPRibbonElementArray& arElements,
                            BOOL bIsListMode = FALSE);
    // A gallery's drop-down: its icons and menu items.
    explicit CQVTPRibbonPanelMenuBar(CQVTPRibbonPaletteButton* pPaletteButton);
    // A copy of a (collapsed) panel.
    explicit CQVTPRibbonPanelMenuBar(CQVTPRibbonPanel* pPanel);
    // A category of the minimised ribbon, shown at the given size (the bar takes ownership).
    CQVTPRibbonPanelMenuBar(CQVTPRibbonCategory* pCategory, CSize size);
    ~CQVTPRibbonPanelMenuBar() override;

    // ---- content --------------------------------------------------------------------------
    CQVTPRibbonPanel* GetPanel() const { return m_pPanel; }
    CQVTPRibbonCategory* GetCategory() const { return m_pCategory; }
    CQVTPRibbonPanel* GetSourcePanel() const { return m_pSourcePanel; }
    // The ribbon bar, else the source panel's category's bar.
    CQVTPRibbonBar* GetRibbonBar() const;
    void SetElements(CQVTPRibbonBar* pRibbonBar, const CQVTPRibbonElementArray& arElements, BOOL bIsListMode);
    // A compact copy of the element, linked to it, joins the bar's panel.
    void AddElement(CQVTPBaseRibbonElement* pSrc);
    // Width is raised to a gallery's palette width; the height is taken as given.
    void SetFixedSize(int nWidth, int nHeight);
    void SetMenuMode(BOOL bSet = TRUE) { m_bMenuMode = bSet; }
    void SetImageColumn(BOOL bSet = TRUE) { m_bHasImageColumn = bSet; }
    void SetScreenWidth(BOOL bSet = TRUE) { m_bScreenWidth = bSet; }
    BOOL IsMenuLook() const { return m_bMenuMode; }
    BOOL IsFloatyBar() const { return m_bIsFloaty; }
    BOOL IsFlat() const { return m_bFlat; }
    BOOL IsElementList() const { return m_bIsElementList; }
    // The bar shows the application menu's main panel.
    BOOL IsInPaletteMenu() const;
    // The drop-down of the quick access toolbar's customize button.
    BOOL IsQATPopup() const { return m_bQATPopup; }
    BOOL m_bQATPopup = FALSE;

    // ---- queries ----------------------------------------------------------------------------
    // The element under a client point (the toolbar's HitTest answers button indexes).
    CQVTPBaseRibbonElement* HitTestElement(CPoint point);
    CQVTPRibbonButton* GetDroppedDownButton();
    CQVTPBaseRibbonElement* GetFocusedElement();
    // The copy in this bar of a source element, or null.
    CQVTPBaseRibbonElement* FindCopyOf(CQVTPBaseRibbonElement* pSrc);
    // The bar of the parent popup when that is a ribbon panel menu's.
    CQVTPRibbonPanelMenuBar* GetParentPanelMenuBar() const;
    CQVTPRibbonPanelMenu* GetPanelMenu() const;

    // ---- hooks -------------------------------------------------------------------------------
    virtual BOOL IsBackstageView() const { return FALSE; }
    virtual void OnElementClick(CQVTPBaseRibbonElement* pElement, CPoint point);
    virtual void OnHotElementChanged(CQVTPBaseRibbonElement* pHot);
    virtual void DrawHook(CDC* pDC);

    // ---- overrides ---------------------------------------------------------------------------
    BOOL IsRibbonMenuBar() const override { return TRUE; }
    BOOL IsBackstage() const override;
    // The content: the bar keeps no margins or gripper out of its client area.
    CSize CalcMenuSize() override;
    CSize CalcContentSize(BOOL bVertical) override;
    void ArrangeButtons() override;
    void DoPaint(CDC* pDC) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL FillItemAccData(LPARAM lItem) override;
    int GetNextButtonIndexByKey(UINT nChar) override;
    void CloseDelayedSubMenu() override;
    void OpenDelayedSubMenu() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;

    // ---- input helpers -------------------------------------------------------------------------
    void StopOpenTimer();
    void PopTooltip();
    // The bar's key handler: TRUE when the key was used.
    BOOL ProcessKey(UINT nChar);
    // The elements numbered by the screen reader (from 1).
    void GetAccElements(CQVTPRibbonElementArray& arElements);

    // Timers of the bar window.
    enum { TimerOpenMenu = 1, TimerCloseMenu = 2, TimerAutoRepeat = 3, TimerAccHover = 20 };
    enum { AutoRepeatDelay = 100, AccHoverDelay = 500, StartMoveSlack = 10 };
    // The tooltip control's ribbon type bit.
    enum { RibbonTooltipType = 0x200 };

    // ---- fields --------------------------------------------------------------------------------
    CQVTPRibbonPanel* m_pPanel = NULL;             // owned
    CQVTPRibbonCategory* m_pCategory = NULL;       // owned
    BOOL m_bTracked = FALSE;                       // leave tracking requested
    CQVTPRibbonPanel* m_pSourcePanel = NULL;
    CQVTPRibbonBar* m_pRibbonBar = NULL;
    BOOL m_bIsElementList = FALSE;
    BOOL m_bMenuMode = FALSE;
    BOOL m_bHasImageColumn = FALSE;
    int m_nFixedWidth = 0, m_nFixedHeight = 0;
    CQVTPBaseRibbonElement* m_pPendingClose = NULL;
    CQVTPBaseRibbonElement* m_pPendingOpen = NULL;
    CQVTPBaseRibbonElement* m_pRepeatElement = NULL;
    // The themed scroll bars of the controls library when linked in (made by class name),
    // else plain ones; made for gallery and backstage content.
    CScrollBar* m_pScrollBarVert = NULL;
    CScrollBar* m_pScrollBarHorz = NULL;
    int m_nCategoryWidth = 0, m_nCategoryHeight = 0;
    BOOL m_bScreenWidth = FALSE;
    BOOL m_bContextMenuAllowed = TRUE;
    BOOL m_bIsFloaty = FALSE;
    BOOL m_bKeyTips = FALSE, m_bKeyTipsPending = FALSE;
    BOOL m_bRepeating = FALSE;
    CRect m_rectRepeat;
    CPoint m_ptStartCursor = CPoint(-1, -1);
    BOOL m_bListStart = FALSE;
    BOOL m_bFlat = FALSE;
    // Tooltips and the accessibility hover.
    CToolTipCtrl* m_pToolTipCtrl = NULL;
    int m_nAccHoverIndex = -1;
    BOOL m_bInContextMenu = FALSE;
    // The bar is an element's drop-down (a gallery's).
    BOOL m_bIsElementDropDown = FALSE;
    // A layout was skipped while the bar was busy; the popup runs it later (RefreshLayout).
    BOOL m_bLayoutPending = FALSE;
    // The rectangle size a free element list was measured in.
    CSize m_sizeTrial = CSize(0, 0);
    // How far the gallery's icons are scrolled up.
    int m_nGalleryScroll = 0;
    // The panel or category the bar made itself and deletes; a panel put in from outside
    // stays its owner's.
    CObject* m_pOwnedContent = NULL;

protected:
    void CommonInit();
    void CreateToolTipControl();
    void EndRepeat();
    CScrollBar* MakeScrollBar(BOOL bVert, UINT nID);
    // The command or menu opening of an element may have destroyed the bar.
    BOOL IsAlive() const { return ::IsWindow(m_hWnd); }
    void ShowContextMenu(CPoint ptScreen);
    // Moves the gallery's icons and captions up by the distance (down when negative).
    void ScrollGallery(int nDelta);
    // The ribbon bar's keyboard navigation points into the shown content.
    BOOL IsKeyboardTarget() const;
    // A shown category answers through its panels: the first panel's answer.
    static CQVTPBaseRibbonElement* AskCategory(CQVTPRibbonCategory* pCategory,
                                               CQVTPBaseRibbonElement* (CQVTPRibbonPanel::*pfnAsk)());

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedTipText(UINT nID, NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

class CQVTPRibbonPanelMenu : public CQVTPPopupMenu
{
    DECLARE_DYNAMIC(CQVTPRibbonPanelMenu)
public:
    // One constructor per bar form.
    CQVTPRibbonPanelMenu();
    CQVTPRibbonPanelMenu(CQVTPRibbonBar* pRibbonBar, const CQVTPRibbonElementArray& arElements,
                         BOOL bIsListMode = FALSE);
    explicit CQVTPRibbonPanelMenu(CQVTPRibbonPaletteButton* pPaletteButton);
    explicit CQVTPRibbonPanelMenu(CQVTPRibbonPanel* pPanel);
    CQVTPRibbonPanelMenu(CQVTPRibbonCategory* pCategory, CSize size);
    ~CQVTPRibbonPanelMenu() override;

    CQVTPPopupMenuBar* GetMenuBar() override { return &m_wndRibbonBar; }
    CQVTPRibbonPanelMenuBar* GetRibbonMenuBar() { return &m_wndRibbonBar; }
    CQVTPRibbonPanel* GetPanel() const { return m_wndRibbonBar.GetPanel(); }
    CQVTPRibbonCategory* GetCategory() const { return m_wndRibbonBar.GetCategory(); }
    CQVTPBaseRibbonElement* FindCopyOf(CQVTPBaseRibbonElement* pSrc) { return m_wndRibbonBar.FindCopyOf(pSrc); }
    void SetFixedSize(int nWidth, int nHeight) { m_wndRibbonBar.SetFixedSize(nWidth, nHeight); }
    void SetMenuMode(BOOL bSet = TRUE) { m_wndRibbonBar.SetMenuMode(bSet); }
    void SetImageColumn(BOOL bSet = TRUE) { m_wndRibbonBar.SetImageColumn(bSet); }
    void SetScrollable(BOOL bSet = TRUE) { m_bScrollable = bSet; }
    void SetAsRibbonPanelMenu(BOOL bSet = TRUE) { m_bForceRibbonPanelMenu = bSet; }
    // A layout the bar skipped while the popup was being resized is pending.
    BOOL IsLayoutPending() const { return m_bIsResizing && m_wndRibbonBar.m_bLayoutPending; }
    // Runs a pending layout: the bar is arranged again and the popup and its owner redrawn.
    void RefreshLayout();
    // ---- opening -------------------------------------------------------------------------------
    // The button's sub-items as a menu under the button (beside it in a menu-style panel).
    static CQVTPRibbonPanelMenu* ShowSubItems(CQVTPRibbonButton* pButton);
    // A copy of the panel under the element (none: the panel's collapsed-panel button).
    static CQVTPRibbonPanelMenu* ShowCollapsedPopup(CQVTPRibbonPanel* pPanel, CQVTPBaseRibbonElement* pElement = NULL);
    // A copy of the category under the tab row of the minimised ribbon.
    static CQVTPRibbonPanelMenu* ShowCategoryPopup(CQVTPRibbonCategory* pCategory);

    // ---- overrides ------------------------------------------------------------------------------
    BOOL IsRibbonPanelMenu() const override;
    BOOL AllowsParentClick() const override;
    BOOL CanScrollUp() const override;
    BOOL CanScrollDown() const override;
    void DrawMenu(CDC* pDC) override;
    int GetBorderSize() const override;
    // The panel calls it when its highlight changes in list mode.
    virtual void OnChangeHighlighted(CQVTPBaseRibbonElement* /*pHot*/) {}

    CQVTPRibbonPanelMenuBar m_wndRibbonBar;
    BOOL m_bForceRibbonPanelMenu = FALSE;
    int m_nReserved = 0;

protected:
    void InitElementForm(CQVTPRibbonPaletteButton* pPaletteButton);

    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    BOOL m_bInWheel = FALSE;
};

class CQVTPRibbonFloaty : public CQVTPRibbonPanelMenu
{
    DECLARE_DYNAMIC(CQVTPRibbonFloaty)
public:
    // Closes the current floaty; the new one is a floaty's bar of element copies.
    CQVTPRibbonFloaty(CQVTPRibbonBar* pRibbonBar, const CQVTPRibbonElementArray& arElements);
    ~CQVTPRibbonFloaty() override;

    // Builds a floaty of the elements, opens it at the screen point and makes it the
    // current one. Null when the window could not be made.
    static CQVTPRibbonFloaty* Show(CQVTPRibbonBar* pRibbonBar, const CQVTPRibbonElementArray& arElements,
                                   CPoint ptScreen, BOOL bContextMode = FALSE, CWnd* pWndParent = NULL);
    static CQVTPRibbonFloaty* GetCurrent() { return s_pCurrent; }

    BOOL IsFloaty() const override { return TRUE; }
    BOOL CreateMenuWindow(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                          BOOL bOwnMessage = FALSE) override;
    BOOL IsContextMode() const { return m_bContextMode; }
    // From context mode to fading: the timer starts and the opacity is applied.
    void SwitchToFading();
    BYTE GetOpacity() const { return m_nOpacity; }
    BOOL WasInside() const { return m_bWasInside; }
    BOOL IsHeld() const { return m_bHold; }
    // The opacity for the cursor, given the window rectangle (both screen coordinates). TRUE
    // when it differs from the last one (then stored); *pbClose asks the caller to close.
    BOOL UpdateOpacity(const CRect& rectWindow, CPoint ptCursor, BOOL* pbClose);
    // The distance rule alone: -1 closes, else the alpha value.
    static int OpacityForDistance(int nDistance, BOOL bWasInside);

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;

    enum { TimerFade = 1, FadePeriod = 100 };
    // The pointer position in screen coordinates (tests replace it).
    static CPoint (*CursorProvider)();

    BOOL m_bContextMode = FALSE;
    BYTE m_nOpacity = 0;
    BOOL m_bWasInside = FALSE;
    int m_nReservedFloaty = 0;
    BOOL m_bHold = FALSE;
    // Shown with a context menu: the floaty asked the context menu manager to leave it open.
    BOOL m_bContextMenuLink = FALSE;

protected:
    void ApplyOpacity();
    // The opacity for the pointer now: applied when it changed, or the floaty closes.
    void FadeStep();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    static CQVTPRibbonFloaty* s_pCurrent;
};

#endif  // VORNA_TOOLKIT_QVTPRIBBONPANELMENU_H
