// The grid window. Declared with the flags the themes read while painting its parts; the
// grid component completes it (items, rows and the window itself).
#pragma once

#include <afxwin.h>

class CQVTPGridCtrl : public CWnd
{
public:
    CQVTPGridCtrl() {}

    // Painted through the visual manager rather than in its own plain colours.
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    // Parts filled with the bar face instead of the button face.
    BOOL IsControlBarColors() const { return m_bControlBarColors; }
    // Group rows drawn flat: a line under the caption instead of a filled row.
    BOOL IsFlatGroupLook() const { return m_bFlatGroupLook; }
    BOOL IsHighlightGroups() const { return m_bHighlightGroups; }
    // The grid holds the keyboard focus.
    BOOL IsFocused() const { return m_bFocused; }

    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bControlBarColors = FALSE;
    BOOL m_bFlatGroupLook = FALSE;
    BOOL m_bHighlightGroups = FALSE;
    BOOL m_bFocused = FALSE;
};
