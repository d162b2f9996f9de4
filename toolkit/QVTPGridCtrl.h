// The toolkit's grid window and its items, declared with what the theme painters read:
// the theme-look flag, which colour set it asks for, its focus and selection display, the
// header's style and its own colours (-1: none). Completed by its own component, the grid.
#pragma once

#include <afxwin.h>

class CQVTPGridCtrl : public CWnd
{
public:
    CQVTPGridCtrl() {}
    // A colour item's popup: the chosen colour, and the popup's bar going away (the grid
    // component fills these in).
    virtual void OnColorSelected(COLORREF /*color*/) {}
    virtual void OnColorPopupClosed() {}
    // Painted with the bar colour set instead of the button set.
    BOOL IsControlBarColors() const { return m_bControlBarColors; }
    // The grid has the focus: its selection shows in the highlight colour.
    BOOL IsFocused() const { return m_bFocused; }
    BOOL IsSelectionShown() const { return m_bShowSelection; }
    COLORREF GetSortedColumnColor() const { return m_clrSortedColumn; }
    COLORREF GetGroupColor() const { return m_clrGroup; }
    // The caption row's line down the right edge and its lines along the top and bottom.
    COLORREF GetCaptionRowRightLineColor() const { return m_clrCaptionRightLine; }
    COLORREF GetCaptionRowHorzLineColor() const { return m_clrCaptionHorzLine; }

    // Painted in the running theme's look rather than in the grid's own plain colours.
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    // Group rows drawn flat: a line under the caption instead of a filled row.
    BOOL IsFlatGroupLook() const { return m_bFlatGroupLook; }
    BOOL IsHighlightGroups() const { return m_bHighlightGroups; }

    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bFlatGroupLook = FALSE;
    BOOL m_bHighlightGroups = FALSE;
    // The header's style bits; 0x100: flat separators (full height).
    DWORD m_dwHeaderStyle = 0;
    enum { HeaderFlatSeparators = 0x100 };

    // The header item being painted is under the mouse.
    BOOL m_bHeaderItemHot = FALSE;
    // Items of the lower header rows are set off by a line along their top.
    BOOL m_bHeaderRowLines = FALSE;
    // The items write in grey.
    BOOL m_bGrayText = FALSE;
    // The height of one row in pixels; 0 until the grid lays itself out.
    int GetRowHeight() const { return m_nRowHeight; }
    int m_nRowHeight = 0;

    BOOL m_bControlBarColors = FALSE;
    BOOL m_bFocused = TRUE;
    BOOL m_bShowSelection = TRUE;
    COLORREF m_clrSortedColumn = (COLORREF)-1;
    COLORREF m_clrGroup = (COLORREF)-1;
    COLORREF m_clrCaptionRightLine = (COLORREF)-1;
    COLORREF m_clrCaptionHorzLine = (COLORREF)-1;
};

class CQVTPGridItem : public CObject
{
public:
    CQVTPGridItem() {}
    CQVTPGridCtrl* m_pGrid = NULL;
};
