// A dock bar along one frame edge and the rows of control bars it owns. Bodies in
// toolkit/bars/.
#ifndef VORNA_TOOLKIT_QVTPDOCKBAR_H
#define VORNA_TOOLKIT_QVTPDOCKBAR_H

#include <vector>

#include "QVTPControlBar.h"

class CQVTPDockBarRow;
class CQVTPAutoHideToolBar;

// winbase.h maps GetFreeSpace to a 16-bit era call; the row has its own.
#ifdef GetFreeSpace
#undef GetFreeSpace
#endif

class CQVTPDockBar : public CQVTPBaseControlBar
{
    DECLARE_DYNAMIC(CQVTPDockBar)
public:
    CQVTPDockBar();
    ~CQVTPDockBar() override;
    // Dock bars stay at the frame's edges: panes docked at an outer edge go inside them.
    BOOL IsMovable() const override { return FALSE; }

    // A child window of the frame along one edge (CBRS_ALIGN_*).
    BOOL Create(DWORD dwAlignment, const CRect& rect, CWnd* pParent, UINT nID);
    // The dock manager's form: a strip of no thickness along the parent's client edge, its id
    // fixed by the edge (top 0xE81B, left 0xE81C, right 0xE81D, bottom 0xE81E).
    BOOL CreateEx(DWORD dwExStyle, DWORD dwAlignment, CWnd* pParent, DWORD dwControlBarStyle,
                  CCreateContext* pContext = NULL);
    using CWnd::CreateEx;
    static UINT DockBarIDOf(DWORD dwAlignment);
    UINT GetDockBarID() const { return static_cast<UINT>(GetDlgCtrlID()); }
    // The frame places the dock bar (parent client coordinates), at once and without
    // activating it.
    virtual void MoveDockBar(const CWnd* pWndInsertAfter, const CRect& rect, UINT nFlags);

    // Rows run along the edge, the first nearest to it. A new row makes the dock bar
    // thicker by its height.
    CQVTPDockBarRow* AddRow(int nOffset, int nHeight);
    // Makes the row object (derived dock bars make their own kind); null when the row
    // refuses to start.
    virtual CQVTPDockBarRow* CreateRow(CQVTPDockBar* pDockBar, int nOffset, int nHeight);
    // The rows after a list place move outwards by the height of the row there; inwards
    // when that row is visible (or when forced).
    virtual void ShiftRowsOutwards(int nPos);
    virtual void ShiftRowsInwards(int nPos, BOOL bForce);
    virtual void ShiftRows(int nPos, BOOL bForward)
    {
        if (bForward)
            ShiftRowsOutwards(nPos);
        else
            ShiftRowsInwards(nPos, TRUE);
    }
    // A slot kept for derived dock bars: told about a row, does nothing.
    virtual void OnHookRow(CQVTPDockBarRow* /*pRow*/) {}
    // Moves the list place to the next (or previous) visible row; FALSE when there is none.
    BOOL FindNextVisibleRowPos(int& nPos, BOOL bForward) const;
    // A row of the height at a list place; the rows behind it move outwards.
    CQVTPDockBarRow* InsertRow(int nIndex, int nHeight);
    // The first visible row under a screen point; before tells a point above (left of) the
    // dock bar.
    CQVTPDockBarRow* RowFromPoint(CPoint ptScreen, BOOL& bBefore) const;
    // A docked bar dragged by (dx, dy) in the immediate mode: along its row, into a new row
    // past two thirds of its thickness, or out of the dock bar. Answers 1 when it left.
    int MoveControlBar(CQVTPControlBar* pBar, int dx, int dy);
    void RemoveRow(CQVTPDockBarRow* pRow);
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // The row's place among all rows, 0 when it is not here.
    int GetRowIndex(const CQVTPDockBarRow* pRow) const
    {
        const int nIndex = FindRowIndex(pRow);
        return nIndex < 0 ? 0 : nIndex;
    }
    // Some docked control bar is being dragged.
    virtual BOOL IsAnyBarInDragMode() const;
    // The row holding the bar shows or hides it; 0 when the bar is in no row here.
    virtual int ShowBarInRow(CQVTPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    CQVTPDockBarRow* GetRow(int nIndex) const;
    // -1 for a row that is not this dock bar's.
    int FindRowIndex(const CQVTPDockBarRow* pRow) const;
    // The row a saved row index restores into: an existing row, or one new row after the
    // last (a stored index never makes more than one).
    CQVTPDockBarRow* RowForRecentIndex(int nIndex, int nHeight);
    // Docks a bar: method 1 into the row under the cursor at its window, method 2 into its
    // recent row at its recent docked place, method 4 into the row at the rectangle given
    // (screen); anything else into a new last row. A bar already here stays.
    virtual BOOL DockControlBar(CQVTPControlBar* pBar, int nMethod, const CRect* pRectScreen = NULL);
    BOOL HasBar(const CQVTPControlBar* pBar) const;
    // The bar leaves its row (the row goes when it was the last); nothing for a bar not here.
    virtual void RemoveControlBar(CQVTPBaseControlBar* pBar);
    // Grows or shrinks a row across the edge and moves the rows behind it; the dock bar
    // follows a visible row.
    void ResizeRowBy(CQVTPDockBarRow* pRow, int nDelta);
    // The window grows (shrinks when negative) on its inner side: a top dock bar at its
    // bottom, a left one at its right, and so on; with recalc the frame lays out again.
    void GrowDockBar(int nDelta, BOOL bRecalc = TRUE);
    // A row appears or disappears: the rows behind it and the dock bar follow.
    void ShowRow(CQVTPDockBarRow* pRow, BOOL bShow, BOOL bRecalc = TRUE);
    // Swaps two neighbouring visible rows (nothing for rows that are not neighbours).
    BOOL SwapRows(CQVTPDockBarRow* pRow, CQVTPDockBarRow* pOther);
    // Docks a bar 10 pixels before a bar already docked, in that bar's row. FALSE when the
    // existing bar is in no row.
    BOOL DockBarNextTo(CQVTPControlBar* pBar, CQVTPControlBar* pExisting);
    // The frame the dock bar belongs to lays out its docking again.
    virtual void RecalcParentFrame();
    // Every row re-reads its bars' full sizes from their windows.
    void RefreshRowRects();
    // The docked bar whose window holds the screen point.
    CQVTPControlBar* ControlBarFromPoint(CPoint ptScreen) const;
    // A docked bar with the control id, also a control bar inside a docked rebar.
    CQVTPBaseControlBar* FindBarByID(UINT nID) const;
    // The visible row under a point in client coordinates.
    CQVTPDockBarRow* RowFromClientPoint(CPoint pt) const;
    // The row that lists the bar, or null.
    CQVTPDockBarRow* RowOfBar(const CQVTPControlBar* pBar) const;
    // Rows whose content is thicker or thinner than they are take its thickness; the
    // answer is the window's size.
    CSize CalcBarSize(CSize size, BOOL bStretch, BOOL bHorz) override;
    // Thickness of the visible rows.
    int GetRowsThickness() const;

    // The rows take the rectangle (client coordinates of the dock bar): a changed length
    // reaches every row as a right-edge or bottom-edge resize; an unchanged one re-fits them.
    virtual void AdjustRowsToRect(CRect& rect);
    virtual void FitAllRows();
    // Every docked bar re-lays out its content.
    void AdjustLayout() override;
    // Rows hold control bars, never other dock bars.
    BOOL CanAcceptBar(const CQVTPBaseControlBar* pBar) const override
    {
        return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CQVTPControlBar));
    }
    // The frame resized the dock bar: the rows follow the new client size.
    void OnDockBarResized(int cx, int cy)
    {
        CRect rect(0, 0, cx, cy);
        AdjustRowsToRect(rect);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<CQVTPDockBarRow*> m_rows;
};

class CQVTPAutoHideDockBar : public CQVTPDockBar
{
    DECLARE_DYNAMIC(CQVTPAutoHideDockBar)
public:
    CQVTPAutoHideDockBar() {}
    // Room left free at the two ends of the strip for the strips of the neighbouring edges.
    void SetOffsetStart(int n) { m_nOffsetStart = n; }
    void SetOffsetEnd(int n) { m_nOffsetEnd = n; }
    int m_nOffsetStart = 0;
    int m_nOffsetEnd = 0;
    // The panes of a strip's group leave auto-hide mode: the first strip's dock back, the
    // others become their tabs; without a strip every group of the dock bar (the body is
    // with the auto-hide strip, bars/QVTPAutoHideToolBar.cpp).
    virtual void UnpinGroup(CQVTPAutoHideToolBar* pToolBar);

    // Only auto-hide strips dock here, all in one row two pixels off the edge, appended
    // one after the other; the row's groups are then arranged from the start offset.
    BOOL CanAcceptBar(const CQVTPBaseControlBar* pBar) const override;
    BOOL DockControlBar(CQVTPControlBar* pBar, int nMethod, const CRect* pRectScreen = NULL) override;
    void AdjustRowsToRect(CRect& rect) override;

protected:
    // The whole client area is the theme's bar background, painted off screen.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CQVTPDockBarRow : public CObject
{
public:
    CQVTPDockBarRow(CQVTPDockBar* pDockBar, int nOffset, int nHeight, DWORD dwAlignment);
    ~CQVTPDockBarRow() override;

    CQVTPDockBar* GetDockBar() const { return m_pDockBar; }
    BOOL IsHorizontal() const { return (m_dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    int GetOffset() const { return m_nOffset; }
    int GetRowHeight() const { return m_nHeight; }
    void SetOffset(int nOffset) { m_nOffset = nOffset; }
    // Moves the row and its bars across the dock bar.
    void OffsetRow(int nDelta);
    void SetRowHeight(int nHeight) { m_nHeight = nHeight; }
    // The row's thickness changes by the delta and its bars lay themselves out again; the
    // applied change comes back (the dock bar moves the rows behind).
    int ResizeRow(int nDelta);
    BOOL IsVisible() const { return m_bVisible; }
    // The dock bar deletes a row that is not valid.
    virtual BOOL IsValid() const { return TRUE; }
    // A slot kept for derived rows; it answers no.
    virtual BOOL ReturnsFalseHook() const { return FALSE; }
    // Shows or hides the row in its dock bar (the rows behind follow, the dock bar
    // re-lays out unless delayed).
    virtual void SetVisible(BOOL bVisible, BOOL bDelay = FALSE);
    // Takes a bar into the list at its window's place along the row; the row becomes as
    // thick as the bar (plus the extra thickness) when it was thinner.
    virtual void InsertBar(CQVTPControlBar* pBar);
    // The row in dock bar client coordinates.
    CRect GetRowRect() const;
    // The row in its own coordinates: along as in the dock bar, across 0 .. its height.
    void ScreenToRowCoords(CRect& rect) const;
    // The part of the row its visible bars leave: the row rectangle from its start, as long
    // as the free space by windows.
    virtual void GetAvailableRect(CRect& rect) const;
    // Every bar repaints with its frame.
    void RedrawBars();
    int GetBarCount() const { return static_cast<int>(m_bars.size()); }
    CQVTPControlBar* GetBar(int nIndex) const { return m_bars[static_cast<size_t>(nIndex)]; }
    BOOL HasBar(const CQVTPControlBar* pBar) const { return IndexOf(pBar) >= 0; }

    // Row length less the lengths of the visible bars, by windows or by stored rectangles.
    int GetFreeSpace(BOOL bByWindows) const;
    // Places a bar at the row start (or, with append, the auto-hide group gap after the last
    // bar) or, given a screen rectangle, at its along position; sized to what the bar wants.
    void AddBar(CQVTPControlBar* pBar, const CRect* pRectScreen = NULL, BOOL bAppend = FALSE);
    // A bar of the row changed size (its window); the row keeps its layout.
    virtual void OnBarSized(CQVTPBaseControlBar* /*pBar*/) {}
    // Takes a bar at its present along position, at the row's offset.
    void AddBarAtCursor(CQVTPControlBar* pBar);
    void RemoveBar(CQVTPControlBar* pBar);
    // The new bar takes the old one's place in the list; FALSE when the old one is not here.
    BOOL ReplaceBar(CQVTPControlBar* pOld, CQVTPControlBar* pNew);
    int GetVisibleBarCount() const;
    BOOL IsEmpty() const { return m_bars.empty(); }
    // A bar being destroyed leaves the list without any layout.
    void ForgetBar(CQVTPControlBar* pBar);
    // Shows or hides a bar of the row; 0 when the bar is not in the row.
    int ShowBar(CQVTPControlBar* pBar, BOOL bShow, BOOL bDelay);
    void FitBars(CQVTPControlBar* pBar);
    void ShrinkToFit();
    // Moves a bar along the row while it is dragged; push lets a covered bar jump over it.
    void MoveBarInRow(CQVTPControlBar* pBar, int dx, int dy, BOOL bPush);
    // The dock bar changed size. nEdge: WM_SIZING edge or -1.
    void ResizeWithDockBar(const CRect& rectNew, int nEdge, BOOL bGrow, int nAmount);
    void RefreshStoredRects(BOOL bRestore, CQVTPControlBar* pExcept);
    void UpdateVisibility();
    // The combined size of the visible bars; (0x7fff, 0) or (0, 0x7fff) for a hidden row.
    CSize CalcRowSize(BOOL bHorz);
    // Works the layout out on the bars' virtual places first (growing bars back into free
    // room, resolving overlaps, pushing and shrinking as FitBars does), then moves each
    // window that changed once.
    void RecalcRow();
    // The group a bar belongs to: back to the nearest group start, on to the first group end.
    void CollectGroup(CQVTPControlBar* pBar, CObList& lstGroup) const;
    // Places the visible bars one after another from the row start plus nStart with nGap
    // between them; a bar that continues a group overlaps its predecessor by one pixel (and
    // by half its thickness more when the theme groups auto-hide buttons).
    void ArrangeGroups(int nStart, int nGap);
    // Thickness added to the content of a non-empty row; in inset mode new bars stand that
    // much further from the row's start edge (the auto-hide strips use both).
    void SetExtraThickness(int nExtra, BOOL bInset)
    {
        m_nExtraThickness = nExtra;
        m_bInsetMode = bInset;
    }
    int GetExtraThickness() const { return m_nExtraThickness; }
    // Some bar has a row link: the row takes no further bars and its first bar spans it.
    BOOL HasLinkedBar() const;
    // While set, hidden bars take part in every layout step.
    void SetLayoutAll(BOOL bAll) { m_bLayoutAll = bAll; }

private:
    int IndexOf(const CQVTPControlBar* pBar) const;
    int RowStart() const { return 0; }
    int RowEnd() const { return m_nLength; }
    int Start(const CQVTPControlBar* pBar) const;
    int End(const CQVTPControlBar* pBar) const;
    int StoredStart(const CQVTPControlBar* pBar) const;
    int StoredLen(const CQVTPControlBar* pBar) const;
    // Visible bars take part in the layout; all of them while the layout-all flag is set.
    BOOL Visible(const CQVTPControlBar* pBar) const;
    // Moves a bar along the row by d pixels at once.
    void Shift(CQVTPControlBar* pBar, int d);
    void MoveTo(CQVTPControlBar* pBar, int nStart);
    void ResolveForwards(int nFrom);
    void ResolveBackwards(int nFrom);
    void PushForwards(int nAmount);
    void PushBackwards(int nAmount);
    void ShrinkFromLast(int nRest);

    CQVTPDockBar* m_pDockBar;
    std::vector<CQVTPControlBar*> m_bars;
    int m_nOffset;
    int m_nHeight;
    int m_nLength;
    DWORD m_dwAlignment;
    BOOL m_bVisible;
    BOOL m_bLayoutAll;
    int m_nExtraThickness = 0;
    BOOL m_bInsetMode = FALSE;
};

#endif  // VORNA_TOOLKIT_QVTPDOCKBAR_H
