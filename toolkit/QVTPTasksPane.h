// The tasks pane, its groups and tasks. Declared with what the themes read (captions,
// states, colours, the pane's spacings); the control bars and panes component completes them.
#pragma once

#include <afxwin.h>

class CQVTPTasksPane : public CObject
{
public:
    // The pane's own spacings; -1 leaves the theme's defaults in force.
    int m_nGroupCaptionHorzOffset = -1;
    int m_nGroupCaptionVertOffset = -1;
    int m_nTasksIconHorzOffset = -1;
    // Task texts break at words instead of being cut with an ellipsis.
    BOOL m_bWrapTasks = FALSE;
    // The pane is a toolbox: its group captions are toolbox tabs (completed by its own
    // component).
    BOOL m_bToolBoxLook = FALSE;
};

class CQVTPTasksGroup : public CObject
{
public:
    CString m_strName;
    CQVTPTasksPane* m_pPane = NULL;
    CRect m_rect; // the caption
    BOOL m_bIsSpecial = FALSE;
    BOOL m_bIsCollapsed = FALSE;
    // The caption asks for the highlight colour.
    BOOL m_bHighlightCaption = FALSE;
    HICON m_hIcon = NULL;
    CSize m_sizeIcon = CSize(0, 0);
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrTextHot = (COLORREF)-1;
};

class CQVTPTask : public CObject
{
public:
    CString m_strName;
    CQVTPTasksGroup* m_pGroup = NULL;
    CRect m_rect;
    int m_nIcon = -1;
    UINT m_uiCommandID = 0; // nonzero: drawn as a link
    BOOL m_bIsSeparator = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bIsBold = FALSE;
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrTextHot = (COLORREF)-1;
};
