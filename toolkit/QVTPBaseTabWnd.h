// Tab windows: the strip of tabs of MDI tabs and tabbed panes. The base keeps the tabs (labels,
// colours, images, windows), the active tab and its notifications, the saved tab order;
// the tab window lays the strip out in one of nine looks and paints it through the theme.
#ifndef VORNA_TOOLKIT_QVTPBASETABWND_H
#define VORNA_TOOLKIT_QVTPBASETABWND_H

#include <afxwin.h>
#include <afxcmn.h>
#include <afxole.h>

#include "QVTPWnd.h"

#include <map>
#include <vector>

class CQVTPBaseTabWnd;

// One tab. Owned by its tab window, deleted when the tab is removed.
class CQVTPTabInfo : public CObject
{
public:
    CQVTPTabInfo() {}
    CQVTPTabInfo(const CString& strLabel, int nImage, CWnd* pWnd, UINT uiTabID, BOOL bDetachable);
    ~CQVTPTabInfo() override;

    CString label;
    int nImage = -1;
    HICON hIcon = NULL;
    mutable HICON hGreyIcon = NULL; // made the first time the tab is drawn grey
    CRect rect;              // set by the layout; empty: not shown
    BOOL bVisible = TRUE;
    CWnd* pWnd = NULL;
    BOOL bListView = FALSE;  // the window is a list view (shared scroll bar)
    int nFullWidth = 0;
    UINT uiTabID = 0;
    COLORREF clrText = (COLORREF)-1;
    COLORREF clrBack = (COLORREF)-1;
    BOOL bIconOnly = FALSE;
    BOOL bAlwaysTooltip = FALSE;
    BOOL bDetachable = FALSE;
    BOOL bNewTabItem = FALSE;
    CRect rectClose;         // empty: no close button on this tab
    BOOL bCloseHot = FALSE;
    BOOL bClosePressed = FALSE;
};

// Tab attributes read back from an archive, applied later by ApplyRestoredTabInfo.
struct CQVTPRestoredTabInfo
{
    CString label;
    int bVisible = TRUE;
    int nPaneID = 0;
    int bDetachable = FALSE;
    COLORREF clrText = (COLORREF)-1;
    COLORREF clrBack = (COLORREF)-1;
};

// What the owners of a tab window with custom tooltips are asked for a tab's tooltip
// (QVTM_ON_GET_TAB_TOOLTIP, lParam): the text starts empty, the receiver fills it; an empty
// text shows no tip. One record serves every tab window (a tip is asked for one at a time).
struct CQVTPTabToolTipInfo
{
    CString m_strText;
    CQVTPBaseTabWnd* m_pTabWnd = NULL;
    int m_nTabIndex = -1;
};

// The tab records in strip order. Owns them; resize() makes blank records (painter tests).
class CQVTPTabArray
{
public:
    CQVTPTabArray() {}
    ~CQVTPTabArray() { DeleteAll(); }
    CQVTPTabArray(const CQVTPTabArray&) = delete;
    CQVTPTabArray& operator=(const CQVTPTabArray&) = delete;

    int size() const { return (int)m_items.size(); }
    BOOL empty() const { return m_items.empty(); }
    CQVTPTabInfo& operator[](int i) { return *m_items[i]; }
    const CQVTPTabInfo& operator[](int i) const { return *m_items[i]; }
    CQVTPTabInfo* GetAt(int i) const { return m_items[i]; }
    void SetAt(int i, CQVTPTabInfo* p) { m_items[i] = p; }
    void InsertAt(int i, CQVTPTabInfo* p) { m_items.insert(m_items.begin() + i, p); }
    CQVTPTabInfo* Detach(int i)
    {
        CQVTPTabInfo* p = m_items[i];
        m_items.erase(m_items.begin() + i);
        return p;
    }
    // Hands the records over without deleting them.
    std::vector<CQVTPTabInfo*> DetachAll()
    {
        std::vector<CQVTPTabInfo*> items;
        items.swap(m_items);
        return items;
    }
    void resize(int n);
    void DeleteAll();

private:
    std::vector<CQVTPTabInfo*> m_items;
};

// The strip's OLE drop target: a dragged object activates the tab under it; during toolbar
// customization dragged toolbar buttons are the tab window's to answer.
class CQVTPTabDropTarget : public COleDropTarget
{
public:
    BOOL Register(CQVTPBaseTabWnd* pOwner);
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    // Whether the drag carries toolbar buttons while toolbars are being customised.
    static BOOL IsToolbarButtonDrag(COleDataObject* pDataObject);

    CQVTPBaseTabWnd* m_pOwner = NULL;
};

class CQVTPBaseTabWnd : public CQVTPWnd
{
    DECLARE_DYNCREATE(CQVTPBaseTabWnd)

public:
    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };
    typedef CQVTPTabInfo TabInfo;

    CQVTPBaseTabWnd();
    ~CQVTPBaseTabWnd() override;

    // Look. Style codes: 4 and 5 the one-note shapes, 6 and 7 the slanted rounded ones,
    // 8 tabs without shape (colour strips only); 1 and 2 the flat look.
    BOOL IsFlatTabs() const { return m_bFlat; }
    BOOL IsStyleCode4() const { return m_nStyleCode == 4; }
    BOOL IsStyleCode5() const { return m_nStyleCode == 5; }
    BOOL IsStyleCode6or7() const { return m_nStyleCode == 6 || m_nStyleCode == 7; }
    BOOL IsStyleCode8() const { return m_nStyleCode == 8; }
    BOOL IsClassicStyle() const { return !m_bFlat && m_nStyleCode != 4 && m_nStyleCode != 5 && !IsStyleCode6or7() && m_nStyleCode != 8; }
    BOOL HasTabCloseButton() const { return m_bTabCloseButton; }
    Location GetLocation() const { return m_location; }
    void SetLocation(Location location);

    // Tabs.
    int GetTabsNum() const { return m_tabs.size(); }
    int GetVisibleTabsNum() const;
    int GetActiveTab() const { return m_nActiveTab; }
    CWnd* GetActiveWnd() const { return Valid(m_nActiveTab) ? m_tabs[m_nActiveTab].pWnd : NULL; }
    // A window whose control id is -1 is never made a tab.
    static BOOL RefusesWindow(const CWnd* pWnd);
    int AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int nImage = -1, BOOL bDetachable = TRUE);
    // The label from the string table; a window whose control id is -1 is refused.
    int AddTabFromResource(CWnd* pWnd, UINT uiLabelID, int nImage = -1, BOOL bDetachable = TRUE);
    void InsertTabFromResource(CWnd* pWnd, UINT uiLabelID, int nPos, int nImage = -1, BOOL bDetachable = TRUE);
    virtual void InsertTab(CWnd* pWnd, LPCTSTR lpszLabel, int nPos, int nImage = -1, BOOL bDetachable = TRUE);
    virtual BOOL RemoveTab(int iTab, BOOL bRecalcLayout = TRUE);
    virtual void RemoveAllTabs();
    virtual BOOL ShowTab(int iTab, BOOL bShow = TRUE, BOOL bRecalcLayout = TRUE, BOOL bActivate = FALSE);
    virtual BOOL SetActiveTab(int iTab);
    virtual BOOL DetachTab(int nMethod, int iTab = -1, BOOL bHide = FALSE);
    BOOL IsTabVisible(int iTab) const { return Valid(iTab) && m_tabs[iTab].bVisible; }
    CWnd* GetTabWnd(int iTab) const { return Valid(iTab) ? m_tabs[iTab].pWnd : NULL; }
    // The tab's window; for a docking wrapper the window it holds.
    CWnd* GetTabWndNoWrapper(int iTab) const;
    // A plain window added as a detachable tab comes back wrapped into a docking pane while
    // wrapping is allowed; the window itself otherwise (or when no wrapper could be made).
    virtual CWnd* CreateWrapper(CWnd* pWnd, LPCTSTR lpszLabel, BOOL bDetachable);
    BOOL GetTabRect(int iTab, CRect& rect) const;
    BOOL GetTabLabel(int iTab, CString& strLabel) const
    {
        if (!Valid(iTab))
            return FALSE;
        strLabel = m_tabs[iTab].bIconOnly ? CString() : m_tabs[iTab].label;
        return TRUE;
    }
    virtual BOOL SetTabLabel(int iTab, const CString& strLabel);
    int GetTabIcon(int iTab) const { return Valid(iTab) ? m_tabs[iTab].nImage : -1; }
    BOOL SetTabIcon(int iTab, int nImage);
    HICON GetTabHicon(int iTab) const { return Valid(iTab) ? m_tabs[iTab].hIcon : NULL; }
    // The tab's icon as it is drawn: while the theme draws images grey, a grey copy (made
    // once, kept until the icon changes), else the icon itself.
    HICON GetTabDisplayIcon(int iTab) const;
    // The tab shows a copy of the icon (null: none); the images grow to at least the
    // system's small icon. Virtual: bars in the foundation call it without linking the tabs.
    virtual BOOL SetTabHicon(int iTab, HICON hIcon);
    BOOL IsTabIconOnly(int iTab) const { return Valid(iTab) && m_tabs[iTab].bIconOnly; }
    BOOL SetTabIconOnly(int iTab, BOOL bIconOnly = TRUE, BOOL bAlwaysTooltip = FALSE);
    // The tab's back colour; a tab without one takes the next auto colour while they are on.
    COLORREF GetTabBkColor(int iTab) const
    {
        if (!Valid(iTab))
            return (COLORREF)-1;
        CQVTPTabInfo& tab = const_cast<CQVTPTabArray&>(m_tabs)[iTab];
        if (tab.clrBack == (COLORREF)-1 && m_bIsAutoColor && !m_arAutoColors.empty())
            tab.clrBack = m_arAutoColors[iTab % m_arAutoColors.size()];
        return tab.clrBack;
    }
    BOOL SetTabBkColor(int iTab, COLORREF clr = (COLORREF)-1);
    COLORREF GetTabTextColor(int iTab) const { return Valid(iTab) ? m_tabs[iTab].clrText : (COLORREF)-1; }
    BOOL SetTabTextColor(int iTab, COLORREF clr = (COLORREF)-1);
    int GetTabFullWidth(int iTab) const { return Valid(iTab) ? m_tabs[iTab].nFullWidth : 0; }
    BOOL IsTabDetachable(int iTab) const { return Valid(iTab) && m_tabs[iTab].bDetachable; }
    BOOL SetTabDetachable(int iTab, BOOL bDetachable);
    UINT GetTabID(int iTab) const { return Valid(iTab) ? m_tabs[iTab].uiTabID : (UINT)-1; }
    int GetTabByID(UINT uiID) const;
    int GetTabFromHwnd(HWND hwnd) const;
    BOOL IsNewTabItem(int iTab) const { return Valid(iTab) && m_tabs[iTab].bNewTabItem; }
    virtual int GetTabFromPoint(CPoint pt) const;
    CWnd* GetFirstVisibleTabFrom(int iStart, int& iTab) const;
    CWnd* GetFirstVisibleTab(int& iTab) const { return GetFirstVisibleTabFrom(0, iTab); }
    CWnd* GetLastVisibleTab(int& iTab) const;
    virtual void SwapTabs(int nFirst, int nSecond);
    virtual void MoveTab(int nSource, int nDest);
    BOOL SetTabsOrder(const CArray<int, int>& arOrder);
    int ResolveTabIndex(int iTab) const { return iTab == -1 ? m_nActiveTab : iTab; }
    virtual void* GetNewTabObject() const { return NULL; }
    // The tab window keeps a trailing new-tab item while an object is set; the base none.
    virtual void SetNewTabObject(void* /*pObject*/) {}
    virtual BOOL EnsureTabVisible(int /*iTab*/) { return FALSE; }
    virtual void OnChangeTabs() {}
    virtual void CloseTabWnd(CWnd* pWnd);

    // The close button's rectangle inside the tab (empty without one).
    CRect GetTabCloseRect(int iTab) const { return Valid(iTab) ? m_tabs[iTab].rectClose : CRect(); }
    BOOL GetTabCloseButtonRect(int iTab, CRect& rect, BOOL& bHot, BOOL& bPressed) const;
    // Whether the tab comes first in the display order.
    BOOL IsFirstInTabOrder(int iTab) const
    {
        if (!m_arDisplayOrder.empty() && (int)m_arDisplayOrder.size() == m_tabs.size())
            return m_arDisplayOrder[0] == iTab;
        return iTab == 0;
    }

    // Height, images, fonts.
    virtual void SetTabsHeight();
    int GetTabsHeight() const { return m_nTabsHeight; }
    void GetTabsRect(CRect& rect) const { rect = m_rectTabs; }
    CSize GetImageSize() const { return m_sizeImage; }
    int GetTabTextHeight(int& nVertMargin) const;
    // An image list the caller keeps; FALSE for a handle that is no image list.
    virtual BOOL SetImageList(HIMAGELIST hImageList);
    // An image list of its own, cut from a bitmap resource into images of the width (the
    // mask colour -1: no mask). FALSE, the lists kept, when the bitmap does not load.
    virtual BOOL SetImageListFromBitmap(UINT uiBmpResID, int cx, COLORREF clrTransp = RGB(255, 0, 255));
    virtual void ClearImageList();
    // The MDI client rebuilds its tab icons from nothing: every list is forgotten.
    void ResetImageList() { ClearImageList(); }
    HIMAGELIST GetImageList() const { return m_hImageList; }
    BOOL HasTabImage(int iTab) const
    {
        return Valid(iTab) && (m_tabs[iTab].hIcon != NULL || (m_hImageList != NULL && m_tabs[iTab].nImage != -1));
    }
    virtual CFont* GetTabFont();
    BOOL IsLabelNoPrefix() const { return m_bLabelNoPrefix; }
    BOOL IsLabelUpperCase() const { return m_bLabelUpperCase || m_nDockingTabsStyle != 0; }
    void SetDockingTabsStyle(int nStyle) { m_nDockingTabsStyle = nStyle; }
    int GetTabBorderSize() const { return m_nTabsHeight < 1 ? 0 : m_nBorderSize; }
    // The border around the windows' area (-1: the default 2); a change lays the strip out
    // again and repaints when asked.
    void SetTabBorderSize(int nSize, BOOL bRepaint = TRUE);
    // The large global font for the labels; the strip takes its height again.
    void EnableLargeFont(BOOL bEnable = TRUE);
    // Tooltips asked of the owner (callback) instead of the labels; every tab's tool follows.
    void EnableCustomToolTips(BOOL bEnable = TRUE);
    // Colours of the active tab; -1 means the window colours.
    void SetActiveTabColor(COLORREF clr) { m_clrActiveTabBk = clr; }
    void SetActiveTabTextColor(COLORREF clr) { m_clrActiveTabFg = clr; }
    COLORREF GetActiveTabColor() const;
    COLORREF GetActiveTabTextColor() const;
    COLORREF m_clrActiveTabBk = (COLORREF)-1;
    COLORREF m_clrActiveTabFg = (COLORREF)-1;
    // A flag the themes' painters read; redraws when asked.
    void SetDrawFrameFlag(BOOL bFlag, BOOL bRedraw = TRUE);
    BOOL m_bDrawFrameFlag = FALSE;
    // The first tab in display order; the base knows none.
    virtual int GetFirstVisibleTabNum() const { return -1; }
    // The strip as a top or a bottom rectangle (the other one empty); the base has none.
    virtual void GetTabArea(CRect& rectTop, CRect& rectBottom) const
    {
        rectTop.SetRectEmpty();
        rectBottom.SetRectEmpty();
    }
    // The largest width and height over the tabs' windows (control bars by the size they
    // want along a horizontal row).
    void GetMaxWindowSize(CSize& size) const;
    BOOL IsActivateOnButtonUp() const { return m_bActivateOnBtnUp; }
    virtual void ReactivateActiveTab() {}
    void HideSingleTab(BOOL bHide = TRUE);
    BOOL IsHideSingleTab() const { return m_bHideSingleTab; }
    virtual void RecalcLayout() {}
    virtual void AdjustTabRect(CRect& rect) const { rect.DeflateRect(m_nTabsHeight / 2, 1); }
    BOOL HasColoredTabs() const;

    // Auto colours.
    void SetAutoColor(BOOL bEnable = TRUE);
    void SetAutoColors(const CArray<COLORREF, COLORREF>& arColors);
    void InitAutoColors();

    // Notifications to the parent and the top frame.
    void FireChangeActiveTab(int iTab);
    BOOL FireChangingActiveTab(int iTab);
    BOOL FireNewTab();

    // Dragged objects over the strip (toolbar buttons during customization); the base
    // accepts nothing.
    virtual DROPEFFECT OnDragEnter(COleDataObject* /*pDataObject*/, DWORD /*dwKeyState*/, CPoint /*point*/)
    {
        return DROPEFFECT_NONE;
    }
    virtual DROPEFFECT OnDragOver(COleDataObject* /*pDataObject*/, DWORD /*dwKeyState*/, CPoint /*point*/)
    {
        return DROPEFFECT_NONE;
    }
    virtual BOOL OnDrop(COleDataObject* /*pDataObject*/, DROPEFFECT /*dropEffect*/, CPoint /*point*/)
    {
        return FALSE;
    }
    virtual void OnDragLeave() {}
    CQVTPTabDropTarget m_DropTarget;

    // Screen readers: each visible tab with a rectangle is a page tab (child ids from 1 in
    // strip order); the strip is a page-tab list whose value is the active label.
    virtual BOOL GetTabAccData(const CQVTPTabInfo& tab, CQVTPAccessibilityData& data, BOOL bActive) const;
    // The index of the n-th (1-based) visible tab with a rectangle, or -1.
    int AccChildToTab(long nChild) const;
    BOOL FillItemAccData(LPARAM lItem) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    // Saved state: the tab order and attributes; loading fills the restored list only.
    void Serialize(CArchive& ar) override;
    void ApplyRestoredTabInfo(BOOL bUseTabIndexes = FALSE);
    virtual BOOL CanRestoreTabInfo() const { return TRUE; }
    // Deletes every record (run at WM_DESTROY).
    void CleanUp();

    // Renaming in place.
    void EnableInPlaceEdit(BOOL bEnable) { m_bIsInPlaceEdit = bEnable; }
    BOOL IsInPlaceEdit() const { return m_bIsInPlaceEdit; }
    virtual BOOL StartRenameTab(int iTab);
    virtual BOOL RenameTab();
    virtual BOOL OnRenameTab(int /*iTab*/, CString& /*strName*/) { return TRUE; }
    // The rename keys; TRUE when the message was consumed.
    BOOL PreTranslateRename(MSG* pMsg);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The mouse: activation by press (or release), close buttons on tabs, swapping by drag,
    // detaching by drag or double click, renaming by double click.
    virtual BOOL IsPtInTabArea(CPoint pt) const { return m_rectTabs.PtInRect(pt); }
    virtual void UpdateCloseButton(int /*iTab*/) {}
    virtual CWnd* FindTargetWnd(CPoint /*pt*/) { return NULL; }
    void InvalidateTab(int iTab);
    void StartTabDrag();
    int GetHighlightedTab() const { return m_iHighlighted; }
    BOOL IsTracking() const { return m_bTracking; }

    // A tab drag leaves the strip only after the system drag distance.
    static BOOL IsDragDistance(CPoint ptStart, CPoint ptNow);

    // Cursor position and key state; tests replace them.
    static CPoint (*GetCursorPosFn)();
    static BOOL (*IsKeyDownFn)(int nVirtKey);
    // What the themes read: painted over the parent's background; the tabs of MDI
    // documents; the active tab group of the MDI client area and its keyboard focus; hosted
    // as a dialog control.
    BOOL IsTransparent() const { return m_bTransparent; }
    BOOL IsMDITab() const { return m_bMDITabsMode; }
    BOOL GetTabsValueA() const { return m_bIsActiveInMDITabGroup; }
    BOOL GetTabsValueB() const { return m_bMDIFocused; }
    BOOL IsDialogControl() const { return m_bIsDlgControl; }

    // The tab windows' image margin.
    inline static int TabImageMargin = 4;

    // The style and strip fields the themes read.
    int m_nStyleCode = 0;
    BOOL m_bFlat = FALSE;
    BOOL m_bTabCloseButton = FALSE;
    Location m_location = LOCATION_TOP;
    CQVTPTabArray m_tabs;
    int m_nActiveTab = -1;
    int m_nTabsHeight = 0;
    CRect m_rectTabs;
    CSize m_sizeImage = CSize(0, 0);
    // Labels are shown as typed: an ampersand on a tab is no mnemonic.
    BOOL m_bLabelNoPrefix = TRUE;
    BOOL m_bLabelUpperCase = FALSE;
    BOOL m_bTransparent = FALSE;
    BOOL m_bMDIFocused = FALSE;
    // Hosted as a dialog control (the button colours; see the control bars).
    BOOL m_bIsDlgControl = FALSE;
    // A style-8 strip that stands among bars: its background is the bars' face rather than
    // the buttons' (a strip on a dialog shows the dialog instead).
    BOOL m_bBarFaceStrip = FALSE;
    BOOL IsBarFaceStrip() const { return m_bBarFaceStrip && IsStyleCode8(); }
    // A look of its own that flat themes leave to their inherited painting, unless the
    // override flag is set too.
    BOOL m_bSeparateLook = FALSE;
    BOOL m_bLookOverride = FALSE;
    BOOL HasOwnLookOnly() const { return m_bSeparateLook && !m_bLookOverride; }

    // Behaviour flags set by the owners.
    BOOL m_bActivateLastVisibleTab = FALSE;
    BOOL m_bHighLightTabs = FALSE;
    BOOL m_bActivateTabOnRightClick = FALSE;
    BOOL m_bAutoDestroyWindow = FALSE;
    // Plain windows added as detachable tabs are wrapped into docking panes (of the wrapper
    // class; null: the docking wrapper). Off for a tab window whose frame has no dock manager.
    BOOL m_bEnableWrapping = FALSE;
    CRuntimeClass* m_pWrapperRTC = NULL;
    BOOL m_bHideInactiveWnd = TRUE;
    BOOL m_bActivateOnBtnUp = FALSE;
    BOOL m_bEnableTabSwap = TRUE;
    BOOL m_bHideSingleTab = FALSE;
    BOOL m_bIsActiveInMDITabGroup = FALSE;
    BOOL m_bMDITabsMode = FALSE;
    BOOL m_bActivatePrevOnRemoval = FALSE;
    BOOL m_bLargeFont = FALSE;
    int m_nBorderSize = 2;
    int m_nDockingTabsStyle = 0;
    std::vector<int> m_arDisplayOrder;
    int m_nPrevActiveTab = -1;
    int m_nNextTabID = 1;
    BOOL m_bChangeHandled = FALSE;
    BOOL m_bInMouseActivation = FALSE;
    HFONT m_hUserFont = NULL;
    HIMAGELIST m_hImageList = NULL;
    HIMAGELIST m_hOwnedImages = NULL; // made from a bitmap, destroyed with the window object

    // Auto colours.
    std::vector<COLORREF> m_arAutoColors;
    BOOL m_bIsAutoColor = FALSE;
    BOOL m_bIsDefaultAutoColor = TRUE;

    // Renaming and dragging.
    BOOL m_bIsInPlaceEdit = FALSE;
    int m_iEditedTab = -1;
    CEdit* m_pInPlaceEdit = NULL;
    BOOL m_bTracking = FALSE;
    CPoint m_ptDragStart;
    int m_iDragStartTab = -1;
    int m_nCursorOffset = 0;
    int m_iHighlighted = -1;
    int m_iPressed = -1;
    BOOL m_bSingleTabInert = FALSE;
    BOOL m_bPositionChanged = FALSE;
    BOOL m_bActivatedByPress = FALSE;

    // Tooltips: every tab is a tool of both controls under its tab id.
    CToolTipCtrl* m_pToolTip = NULL;
    CToolTipCtrl* m_pToolTipClose = NULL;
    BOOL m_bCustomToolTips = FALSE;
    void SetTabToolRect(int iTab, const CRect& rectTip, const CRect& rectClose);

    // Read by Serialize, applied by ApplyRestoredTabInfo.
    std::vector<CQVTPRestoredTabInfo> m_arRestoredTabs;
    int m_nRestoredActiveTab = 0;
    int m_nRestoredLocation = 0;

protected:
    BOOL Valid(int iTab) const { return iTab >= 0 && iTab < m_tabs.size(); }
    // The nearest visible tab at or after iFrom, else before it; -1 when none.
    int NearestVisibleTab(int iFrom) const;
    LRESULT SendToOwners(UINT nMsg, WPARAM wp, LPARAM lp, BOOL bStopOnNonZero);
    void EndRename();

    // Activates a tab the user clicked; FALSE when vetoed.
    BOOL ActivateByMouse(int iTab);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    // The tab tooltip's text request: with custom tooltips the owners give the text.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL GetCustomToolTipText(NMTTDISPINFOW* pInfo);
    DECLARE_MESSAGE_MAP()
};

// A small button of the tab strip: a menu glyph; a click sends its tab window a command
// (BN_CLICKED with the button's window), repeated at an interval while the button is held.
class CQVTTabButton : public CWnd
{
public:
    BOOL Create(CWnd* pParent, int nGlyph, int nGlyphSecond = -1, UINT nRepeatMs = 0);
    void SetGlyph(int nGlyph, int nGlyphSecond = -1)
    {
        m_nGlyph = nGlyph;
        m_nGlyphSecond = nGlyphSecond;
    }
    int GetGlyph() const { return m_nGlyph; }
    int GetSecondGlyph() const { return m_nGlyphSecond; }
    UINT GetRepeatInterval() const { return m_nRepeatMs; }
    BOOL IsPressed() const { return m_bPressed; }
    // Lets the mouse go and stops repeating (a button that opens a menu lets go first).
    void Release();

    enum
    {
        RepeatTimer = 1
    };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Click();

    int m_nGlyph = -1;
    int m_nGlyphSecond = -1;
    UINT m_nRepeatMs = 0;
    BOOL m_bPressed = FALSE;
};

// The concrete tab strip: nine looks (style codes 0..8), tabs that shrink (0 and 6) or scroll
// (the others), close buttons on tabs, the tabs list, Ctrl+PageUp/PageDown.
class CQVTPTabWnd : public CQVTPBaseTabWnd
{
    DECLARE_DYNCREATE(CQVTPTabWnd)

public:
    CQVTPTabWnd();
    ~CQVTPTabWnd() override;

    BOOL Create(int nStyleCode, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location = LOCATION_BOTTOM,
                BOOL bCloseBtn = FALSE);
    void ModifyTabStyle(int nStyleCode);

    void SetTabsHeight() override;
    BOOL SetImageList(HIMAGELIST hImageList) override;
    BOOL SetImageListFromBitmap(UINT uiBmpResID, int cx, COLORREF clrTransp = RGB(255, 0, 255)) override;
    void RecalcLayout() override;
    virtual void AdjustTabs();
    virtual void AdjustTabsScroll();
    virtual void DrawTabArea(CDC* pDC);
    // One tab through the theme: a visible tab that meets the clip box (and, in the
    // tab-by-tab looks, does not lie left of the strip); the flat looks' tab buttons.
    virtual void DrawTab(CDC* pDC, int iTab, BOOL bActive);
    virtual void DrawTabButton(CDC* pDC, int iTab, BOOL bActive);
    virtual BOOL HookReturnsTrue() { return TRUE; }
    BOOL SetActiveTab(int iTab) override;
    int GetTabFromPoint(CPoint pt) const override;
    BOOL EnsureTabVisible(int iTab) override;
    void SwapTabs(int nFirst, int nSecond) override;
    void MoveTab(int nSource, int nDest) override;
    CFont* GetTabFont() override;
    int GetTabsMargin();
    void UpdateCloseButton(int iTab) override;
    CWnd* FindTargetWnd(CPoint pt) override;
    BOOL IsCloseButtonOnActiveTab() const { return m_nTabCloseButtonMode == 1; }
    BOOL IsDrawFrame() const { return m_bDrawFrame; }
    // Tabbed docking panes take the border from the theme; MDI tab groups draw a separator
    // line along the strip.
    void SetTabHasBorder(BOOL bHasBorder) { m_bTabHasBorder = bHasBorder; }
    // The frame around the windows' area (the theme's docking-tab border).
    void SetDrawFrame(BOOL bDraw) { m_bDrawFrame = bDraw; }
    // The strip buttons are placed at all.
    void SetButtonsVisible(BOOL bVisible)
    {
        m_bButtonsVisible = bVisible;
        RecalcLayout();
    }
    int GetFirstVisibleTabNum() const override;
    void GetTabArea(CRect& rectTop, CRect& rectBottom) const override
    {
        rectTop.SetRectEmpty();
        rectBottom.SetRectEmpty();
        (m_location == LOCATION_TOP ? rectTop : rectBottom) = m_rectTabs;
    }
    void SetSeparatorLine(BOOL bSeparator) { m_bSeparatorLine = bSeparator; }

    void SetTabCloseButtonMode(int nMode);
    void EnableActiveTabCloseButton(BOOL bEnable = TRUE) { SetTabCloseButtonMode(bEnable ? 1 : 0); }
    void SetTabMaxWidth(int nWidth) { m_nTabMaxWidth = nWidth; }
    void HideNoTabs(BOOL bHide = TRUE) { m_bHideNoTabs = bHide; }
    void SetActiveTabBoldFont(BOOL bBold = TRUE);
    // A resize tracker on the right (1) or bottom (2) edge; 0 none. The parent gives the
    // bounds (QVTM_GETDRAGBOUNDS) and learns the new window rectangle (QVTM_ON_DRAGCOMPLETE).
    void SetResizeMode(int nSide);
    void StopResizeDrag(BOOL bCancel);
    // The dragged tracker as an XOR rectangle on the desktop (the old one erased; an empty
    // new one only erases), half the tracker's thickness plus one pixel thick.
    virtual void DrawResizeTracker(const CRect& rectNew, const CRect& rectOld);
    BOOL IsResizing() const { return m_bResizing; }
    // Tabs list mode: tabs that do not fit are left out of the strip and reached through the
    // tabs list; activating one moves it to the front.
    void EnableTabDocumentsMenu(BOOL bEnable = TRUE)
    {
        m_bTabDocumentsMenu = bEnable;
        RecalcLayout();
    }

    // Scrolling: by 20 pixels, or by one tab in the tab-by-tab looks (4 to 7).
    void ScrollLeft();
    void ScrollRight();
    BOOL IsTabByTabScroll() const { return m_nStyleCode >= 4 && m_nStyleCode <= 7; }

    // The tabs list: visible tabs (not the new-tab item) sorted by label ignoring case;
    // the menu texts double every ampersand.
    void GetTabsListOrder(std::vector<int>& order) const;
    static CString MenuTextOf(const CString& strLabel);
    // Shown by the context menu manager when there is one, else as a system menu; a chosen
    // tab becomes active.
    virtual void ShowTabsListMenu(int x, int y);
    // While the tabs list is open: the small icon of an item's window (null when none).
    static HICON GetTabsListIcon(UINT nCmd);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A trailing new-tab item closes the strip while an object is set; a click on it asks
    // the owners for a new tab (QVTM_NEW_TAB).
    void SetNewTabObject(void* pObject) override;
    void* GetNewTabObject() const override { return m_pNewTabObject; }
    // Inside a tabbed toolbar a dragged toolbar button activates the tab under it (copy
    // with Ctrl, else move); anything else is refused.
    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    // The strip buttons: scroll left and right (and, in the flat looks, to the first and the
    // last tab), the strip's close button. Scroll buttons are enabled only when there is
    // something to scroll in their direction.
    void UpdateScrollButtonsState();
    // MDI tab groups: strips whose parent is the MDI client area. Their tab drags go to the
    // client (QVTM_ON_TABGROUPMOUSEMOVE, QVTM_ON_MOVETABCOMPLETE); a press on the active tab
    // activates its MDI child again; the group never takes the Z order.
    BOOL IsMDITabGroup() const;
    void SetGroupMarked(BOOL bMarked);
    // Makes the tab's window the active MDI child (WM_MDIACTIVATE to the client).
    void ActivateMDITab(int iTab = -1);
    const std::vector<HWND>& GetButtons() const { return m_lstButtons; }
    // Style 2: a horizontal scroll bar shared with the active window, at the right end of
    // the strip with a splitter left of it. The bar copies the window's horizontal scroll
    // state; its scrolling goes to the window (whose own bar stays hidden) and is reported
    // to the parent (QVTM_ON_HSCROLL).
    void SyncScrollBar();
    void SetScrollBarWidth(int nWidth);
    int GetScrollBarWidth() const { return m_nScrollBarWidth; }
    CScrollBar m_wndScrollWnd;
    CRect m_rectTabSplitter;
    CQVTTabButton m_btnScrollLeft;
    CQVTTabButton m_btnScrollRight;
    CQVTTabButton m_btnScrollFirst;
    CQVTTabButton m_btnScrollLast;
    CQVTTabButton m_btnClose;
    // Ctrl+PageUp / Ctrl+PageDown: the previous or next visible tab, wrapping around.
    BOOL ActivateNextTab(BOOL bNext);

    // The strip's style flags.
    BOOL m_bSharedScroll = FALSE;
    BOOL m_bScroll = FALSE;
    BOOL m_bCloseBtn = FALSE;
    BOOL m_bTabDocumentsMenu = FALSE;
    BOOL m_bDrawFrame = TRUE;
    BOOL m_bTabHasBorder = TRUE;
    BOOL m_bSeparatorLine = FALSE;
    BOOL m_bAutoSizeWindow = TRUE;
    BOOL m_bHideNoTabs = FALSE;
    BOOL m_bIsActiveTabBold = FALSE;
    BOOL m_bButtonsVisible = TRUE;
    BOOL m_bTabsHidden = FALSE;
    int m_nTabCloseButtonMode = 0;
    int m_nTabMaxWidth = 0;
    int m_nButtonWidth = 0;
    int m_nTabsHorzOffset = 0;
    int m_nTabsHorzOffsetMax = 0;
    int m_nTabsTotalWidth = 0;
    int m_nFirstVisibleTab = 0;
    CRect m_rectWndArea;
    BOOL m_bSomeTabsHidden = FALSE;
    // Style 8's sliding marker.
    BOOL m_bAnimateMarker = TRUE;
    int m_nMarkerOffset = 0;
    int m_nMarkerStep = 0;
    CFont m_fntTabs;
    CFont m_fntTabsBold;
    int m_nResizeSide = 0;
    CRect m_rectResize;     // the tracker, client coordinates
    CRect m_rectResizeDrag; // where it is dragged to, screen coordinates
    CRect m_rectResizeBounds;
    BOOL m_bResizing = FALSE;
    void* m_pNewTabObject = NULL;

protected:
    void CalcCloseButtonRect(CQVTPTabInfo& tab);
    void SetStyleFlags(int nStyleCode);
    void CreateButtons();
    void RepositionButtons(const CRect& rectClient);
    // Places the shared scroll bar and the splitter; the tabs end at the splitter.
    void UpdateScrollButtons(CRect& rectTabs);
    static void HideOwnHorzScrollBar(CWnd* pWnd);
    int m_nScrollBarWidth = 0;
    BOOL m_bTrackSplitter = FALSE;
    BOOL m_bInHScroll = FALSE;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    // The tooltip settings changed: the tab tooltips are made again with every tab.
    LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    // Whether a captured tab drag in a group has gone past the system drag width.
    BOOL IsGroupDragPastThreshold(CPoint ptClient) const;
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // TTN_SHOW keeps both tooltips topmost; HDN_ITEMCHANGED resynchronises the shared
    // scroll bar.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    static std::map<UINT, HICON>& TabsListIcons();
    std::vector<HWND> m_lstButtons;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_TOOLKIT_QVTPBASETABWND_H
