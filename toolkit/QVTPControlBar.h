// The control bar that docks in the rows of a dock bar or floats in a mini frame: a stored
// rectangle with its full size, a minimum size, its recent docked and floating places and
// their settings-store values. Bodies in toolkit/bars/.
#ifndef VORNA_TOOLKIT_QVTPCONTROLBAR_H
#define VORNA_TOOLKIT_QVTPCONTROLBAR_H

#include "QVTPBaseControlBar.h"

#include <memory>

class CQVTPDragFrameImpl;

class CQVTPControlBar : public CQVTPBaseControlBar
{
    DECLARE_DYNAMIC(CQVTPControlBar)
public:
    CQVTPControlBar();
    ~CQVTPControlBar() override;

    // The bar window of the "QVTPControlBar" class (unless one is named), clipping its
    // siblings and children. The creation rectangle (parent client coordinates) becomes the
    // stored and the recent docked place when those are empty and, when not empty, the
    // recent floating place. FALSE when no window was made.
    virtual BOOL Create(LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID,
                        DWORD dwControlBarStyle, CCreateContext* pContext = NULL)
    {
        return CreateEx(0, lpszClassName, dwStyle, rect, pParent, nID, dwControlBarStyle, pContext);
    }
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParent,
                          UINT nID, DWORD dwControlBarStyle, CCreateContext* pContext = NULL);
    using CWnd::CreateEx;

    // Client-area margins (left and right run across a vertical bar) and the extra margin.
    void SetBorders(int nLeft, int nTop, int nRight, int nBottom, int nExtra = 0)
    {
        m_nMarginLeft = nLeft;
        m_nMarginTop = nTop;
        m_nMarginRight = nRight;
        m_nMarginBottom = nBottom;
        m_nMarginExtra = nExtra;
    }
    void SetBordersFromRect(const CRect& rect, int nExtra = 0)
    {
        SetBorders(rect.left, rect.top, rect.right, rect.bottom, nExtra);
    }
    CRect GetBorders() const { return CRect(m_nMarginLeft, m_nMarginTop, m_nMarginRight, m_nMarginBottom); }
    // Takes the border pixels, the margins and the gripper off a client rectangle.
    void ShrinkToClientArea(CRect& rect, BOOL bHorz) const;

    // Floating: leaves the dock bar into a new mini frame at the screen rectangle (kept on a
    // monitor with a 16-pixel margin). 1 also when there was nothing to do; 0 only when the
    // mini frame could not be made.
    BOOL FloatControlBar(const CRect& rectScreen, int nMethod, BOOL bShow) override;
    // Makes the mini frame that will hold the floating bar (null when it fails).
    CQVTPMiniFrameWnd* CreateFloatingFrame(const CRect& rectScreen) override;
    // 0 cancels the float.
    virtual BOOL OnBeforeFloat(const CRect& /*rect*/, int /*nMethod*/) { return TRUE; }
    virtual void OnAfterFloat();
    // The close button of the bar's floating frame: the frame hides with the bar when it may
    // close.
    virtual void OnPressCloseButton();
    // Docking into a dock bar: PrepareDock, DockToDockBar, OnAfterDock.
    BOOL Dock(CQVTPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    // A bar leaving a mini frame takes the frame's pin state along.
    virtual BOOL PrepareDock(CQVTPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod);
    // In a row the full size is stored again; a floating bar's frame lays itself out.
    void RecalcLayout() override;
    virtual void OnAfterDock(CQVTPBaseControlBar* /*pDockBar*/, LPCRECT /*lpRect*/, int /*nMethod*/) {}
    virtual BOOL DockToDockBar(CQVTPDockBar* pDockBar, LPCRECT lpRect, int nMethod);
    // The dock bar becomes the parent; the bar takes its alignment and the four border bits.
    virtual void SetParentDockBar(CQVTPDockBar* pDockBar, int nMethod);
    using CQVTPBaseControlBar::SetParentDockBar;
    // Re-parents the window, leaving a mini frame or dock bar first.
    virtual void ChangeParent(CWnd* pNewParent, int nMethod);
    // Before a new parent: the bar leaves its dock bar.
    void OnBeforeChangeParent(CWnd* pNewParent, BOOL bDelay) override;
    // After a new parent: the full size is stored again; a bar that is not in a dock bar
    // forgets its dock bar and row.
    void OnAfterChangeParent(CWnd* pOldParent) override;
    // A tab of a tabbed pane (or of a tabbed toolbar), directly or through a wrapper.
    BOOL IsTabbed() const override;
    // Never in auto-hide mode; otherwise the MDI frame that hosts the bar decides.
    BOOL QueryDockSiteMDIFrame() const override;
    // Where a drag of the bar docks: the bar itself, by method 0.
    virtual CQVTPBaseControlBar* GetDockTarget(int& nMethod)
    {
        nMethod = 0;
        return this;
    }
    // The outline of a tracked rectangle (a hook).
    virtual void DrawTrackingRect(const CRect& /*rect*/) {}
    // Takes another bar's state: the base state, groups, minimum size, recent places.
    virtual void CopyControlBarState(const CQVTPControlBar* pOther);
    // Back to the place a loaded state names: shown floating when it was floating, else
    // docked into the dock bar of the recent edge at its row and rectangle.
    virtual void DockToRecentPos(CQVTPDockManager* pManager);
    // The place to go back to: dock bar alignment, row index and docked rectangle.
    virtual void StoreRecentDockSiteInfo();
    CQVTPDockBar* GetRecentDockBar() const { return m_pRecentDockBar; }

    // A bar with a row link spans its row alone (a menu bar, say): its row takes no others.
    void SetRowLink(void* pLink) { m_pRowLink = pLink; }
    void* GetRowLink() const { return m_pRowLink; }
    virtual BOOL HasNoRowLink() const { return m_pRowLink == NULL; }
    // Groups of bars in an auto-hide row: the walk back stops at a group start, the walk
    // forward at a group end.
    BOOL m_bGroupStart = TRUE;
    BOOL m_bGroupEnd = TRUE;
    // Set by the dock bar when a drag takes the bar into another row.
    BOOL m_bRowChanged = FALSE;
    // The place the row layout works out before it moves the window (dock bar client).
    CRect m_rectVirtual;

    // Listed in the bars menu; the text of its item.
    virtual BOOL IsRowResizable() const { return TRUE; }
    virtual CString GetBarName() const
    {
        CString str;
        if (m_hWnd != NULL)
            GetWindowText(str);
        return str;
    }

    // The owner data a row keeps for the bar (the auto-hide strip's buttons read it).
    virtual void SetRowOwnerData(DWORD_PTR dwData) { m_dwRowOwnerData = dwData; }
    DWORD_PTR GetRowOwnerData() const { return m_dwRowOwnerData; }
    DWORD_PTR m_dwRowOwnerData = 1;
    // The mouse is captured for a drag of the bar.
    virtual BOOL IsDragMode() const { return m_bDragMode; }
    virtual void SetDragMode(BOOL bDragMode) { m_bDragMode = bDragMode; }
    BOOL m_bDragMode = FALSE;
    virtual int GetDefaultMargin() const { return 10; }
    virtual int GetRequestedIndex() const { return -1; }
    virtual void CalcContentSize(CSize& size, CWnd* /*pParent*/) { size = CSize(0, 0); }
    // Docks into the dock bar under the cursor (method 1).
    virtual BOOL DockToTarget(CQVTPBaseControlBar* pTarget);
    virtual void UpdatePinState() {}
    virtual void ConvertToTabbedDocument(BOOL /*bFlag*/) {}
    // The stored rectangle becomes the window's origin with the size (parent client).
    void SetStoredSize(int cx, int cy)
    {
        const CRect rect = GetClientPlace();
        m_rectStored = CRect(rect.TopLeft(), CSize(cx, cy));
    }
    // Moves the window and the stored place across the dock bar with its row: sideways
    // for the left and right edges, up or down for top and bottom.
    void ShiftWithRow(DWORD dwAlignment, int nDelta);

    // Smallest size the bar may be squeezed to in a crowded row.
    virtual void GetMinSize(CSize& size) const { size = m_sizeMin; }
    void SetMinSize(const CSize& size) { m_sizeMin = size; }

    // The stored rectangle (parent client coordinates) holds the size the bar wants; the
    // window may be shorter while its row is crowded.
    void UpdateStoredRect();
    const CRect& GetStoredRect() const { return m_rectStored; }
    void SetStoredRect(const CRect& rect) { m_rectStored = rect; }
    // A horizontal bar in a right-to-left parent moves the other way along the row.
    void OffsetStoredRect(int dx, int dy)
    {
        CWnd* pParent = m_hWnd != NULL ? GetParent() : NULL;
        if (pParent != NULL && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0 && IsHorizontal())
            dx = -dx;
        m_rectStored.OffsetRect(dx, dy);
    }
    // The window rectangle in parent client coordinates.
    CRect GetClientPlace() const;

    virtual int GetAvailableExpandSize() const;
    virtual int GetAvailableShrinkSize() const;
    // Grows (positive) or shrinks the window along its axis within those limits; answers
    // the applied delta.
    virtual int StretchBar(int nDelta, HDWP hdwp = NULL);
    virtual void OnAfterStretch(int /*nDelta*/) {}
    // The window changed length by a stretch (a hook).
    virtual void OnSizeChangedRedraw(int /*nDelta*/) {}
    // The window-position menu of the bar at a screen point (Floating, Docking, Tabbed
    // Document, Auto Hide, Hide), tracked by the context menu manager; FALSE when the bar
    // has none.
    virtual BOOL ShowPaneMenu(CPoint ptScreen);
    enum
    {
        PaneMenuFloating = -102,
        PaneMenuDocking = -103,
        PaneMenuAutoHide = -104,
        PaneMenuHide = -105,
        PaneMenuTabbedDocument = -106
    };
    // Hooks: the menu before it shows and the command chosen (FALSE stops either).
    // A text of the window-position menu from the toolkit's resources (FALSE when missing).
    virtual BOOL LoadPaneMenuString(UINT nID, CString& strText);
    virtual BOOL OnBeforeShowPaneMenu(CMenu& /*menu*/) { return TRUE; }
    virtual BOOL OnPaneMenuCommand(UINT /*nCommand*/) { return TRUE; }
    // ---- dragging by the mouse ----
    // Captures the mouse for a drag of a docked bar (with bWithPoint the cursor becomes the
    // click point); ExitDragMode ends it and destroys a left-behind frame.
    virtual void EnterDragMode(BOOL bWithPoint);
    virtual void ExitDragMode();
    BOOL IsDragging() const { return m_bDragging; }
    // The outline of a drag in the standard mode (made on first use).
    CQVTPDragFrameImpl& GetDragFrame();
    CPoint m_ptClientHotSpot = CPoint(0, 0); // click point, bar client coordinates
    CRect m_rectDragStart = CRect(0, 0, 0, 0); // window rectangle when the drag began (screen)
    HWND m_hLeftBehindFrame = NULL; // the mini frame the bar was dragged out of
    BOOL m_bDragging = FALSE;
    BOOL m_bDragEnded = FALSE;
    BOOL m_bClickForwarded = FALSE;
    struct DragFrameDeleter
    {
        void operator()(CQVTPDragFrameImpl* p) const;
    };
    std::unique_ptr<CQVTPDragFrameImpl, DragFrameDeleter> m_pDragFrame;
    // Whether the bar shows as a tabbed document of the MDI frame (its own component says).
    virtual BOOL IsMDITabbed() const { return FALSE; }
    // Moves the window to a rectangle (parent client coordinates) held to the minimum size:
    // a short side keeps the window's edge it shares, else starts at the window's. The size
    // change against the window comes back.
    virtual void ClampRectToMinSize(CSize& sizeChange, CRect rect, BOOL bNoClamp = FALSE);
    // The size change that brings a rectangle up to the minimum size (right and bottom edges).
    virtual void CalcDockedSize(CSize& sizeChange, const CRect& rect) const;
    // The window takes the size the bar wants; in a row its full size is stored again and,
    // with recalc, the row re-fits and the frame lays out.
    virtual void UpdateSizeToLayout(BOOL bRecalc);
    // Whether a point in dock bar client coordinates lies before the bar along the axis.
    BOOL IsBefore(int x, int y) const;

    // Whether a dragged bar should leave its place; the dock bar under the cursor within
    // the tolerance comes back in every case.
    virtual BOOL HitTestDockTarget(int nTolerance, CQVTPBaseControlBar*& pTarget);
    // Whether the bar may dock at the dock bar; the base asks its enabled alignment.
    virtual BOOL CanDockTo(CQVTPBaseControlBar* pDockBar) const
    {
        return pDockBar != NULL && (m_dwEnabledAlignment & pDockBar->GetCurrentAlignment()) != 0;
    }
    // The stored rectangle in screen coordinates.
    CRect GetStoredRectScreen() const;

    BOOL LoadState(LPCTSTR lpszSection = NULL, int nID = -1, int nIndex = -1) override;
    BOOL SaveState(LPCTSTR lpszSection = NULL, int nID = -1, int nIndex = -1) override;

    // Loaded values are reduced to what a layout can use: one edge or none, a rectangle
    // with a positive size or empty, a row index of at least 0.
    static DWORD SanitizeAlignment(DWORD dwAlignment);
    static CRect SanitizeRect(const CRect& rect);

    // Style bits: floating, the four border pixels of a docked bar, a gripper.
    enum
    {
        StyleFloating = 0x1,
        StyleBorderLeft = 0x100,
        StyleBorderTop = 0x200,
        StyleBorderRight = 0x400,
        StyleBorderBottom = 0x800,
        StyleBorderAny = 0xF00,
        StyleGripper = 0x400000
    };
    enum
    {
        GripperWidth = 7,
        FloatMonitorMargin = 16
    };

    CSize m_sizeMin;
    CRect m_rectStored;
    int m_nMarginLeft = 6;
    int m_nMarginRight = 6;
    int m_nMarginTop = 2;
    int m_nMarginBottom = 2;
    int m_nMarginExtra = 0;
    // The dock bar and row the bar was last docked in (not owned).
    CQVTPDockBar* m_pRecentDockBar = NULL;
    CQVTPDockBarRow* m_pRecentRow = NULL;
    void* m_pRowLink = NULL;

    CRect m_rectRecentFloat;
    CRect m_rectRecentDocked;
    DWORD m_dwRecentAlignment;
    int m_nRecentRowIndex;
    BOOL m_bRecentFloating;
    int m_nMRUWidth;
    int m_nSavedID;
    int m_nPinState;
    // Class of the floating frame CreateFloatingFrame makes (a CQVTPMiniFrameWnd).
    CRuntimeClass* m_pMiniFrameClass;

protected:
    // The layout turned right-to-left (or back): the global flag follows, and a horizontal
    // bar in a dock bar goes back to its stored place.
    void OnRTLChanged(BOOL bRightToLeft) override;
    // A bar going away leaves its tabbed pane and its floating frame first.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The mouse side: drags, double click, cancel, Esc and the right-click menus. Kinds of
    // bar with mouse handling of their own call these where the bar is picked up.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    void EndDrag();
    void DestroyLeftBehindFrame();
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_TOOLKIT_QVTPCONTROLBAR_H
