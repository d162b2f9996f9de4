// The control bar that docks in the rows of a dock bar or floats in a mini frame: a stored
// rectangle with its full size, a minimum size, its recent docked and floating places and
// their settings-store values. Bodies in toolkit/bars/.
#pragma once

#include "QVTPBaseControlBar.h"

class CQVTPControlBar : public CQVTPBaseControlBar
{
    DECLARE_DYNAMIC(CQVTPControlBar)
public:
    CQVTPControlBar();
    ~CQVTPControlBar() override;

    // Listed in the bars menu; the text of its item.
    virtual BOOL IsRowResizable() const { return TRUE; }
    virtual CString GetBarName() const
    {
        CString str;
        if (m_hWnd != NULL)
            GetWindowText(str);
        return str;
    }

    // Smallest size the bar may be squeezed to in a crowded row.
    virtual void GetMinSize(CSize& size) const { size = m_sizeMin; }
    void SetMinSize(const CSize& size) { m_sizeMin = size; }

    // The stored rectangle (parent client coordinates) holds the size the bar wants; the
    // window may be shorter while its row is crowded.
    void UpdateStoredRect();
    const CRect& GetStoredRect() const { return m_rectStored; }
    void SetStoredRect(const CRect& rect) { m_rectStored = rect; }
    void OffsetStoredRect(int dx, int dy) { m_rectStored.OffsetRect(dx, dy); }
    // The window rectangle in parent client coordinates.
    CRect GetClientPlace() const;

    virtual int GetAvailableExpandSize() const;
    virtual int GetAvailableShrinkSize() const;
    // Grows (positive) or shrinks the window along its axis within those limits; answers
    // the applied delta.
    virtual int StretchBar(int nDelta, HDWP hdwp = NULL);
    virtual void OnAfterStretch(int /*nDelta*/) {}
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

    CSize m_sizeMin;
    CRect m_rectStored;
    CRect m_rectRecentFloat;
    CRect m_rectRecentDocked;
    DWORD m_dwRecentAlignment;
    int m_nRecentRowIndex;
    BOOL m_bRecentFloating;
    int m_nMRUWidth;
    int m_nSavedID;
    int m_nPinState;
};
