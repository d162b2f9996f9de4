// The toolkit's grid control and its items. Only what the themes read is declared here
// (the theme-look flag, focus, the header's flat-separator style); the grid's component
// completes the classes.
#pragma once

#include <afxwin.h>

class CQVTPGridCtrl : public CWnd
{
public:
    CQVTPGridCtrl() {}
    // Painted in the running theme's look.
    BOOL m_bVisualManagerStyle = FALSE;
    // The header's style bits; 0x100: flat separators (full height).
    DWORD m_dwHeaderStyle = 0;
    enum { HeaderFlatSeparators = 0x100 };
};

class CQVTPGridItem : public CObject
{
public:
    CQVTPGridItem() {}
    CQVTPGridCtrl* m_pGrid = NULL;
};
