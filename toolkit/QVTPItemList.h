// The toolkit's property/item list and its command links. Only what the themes read is
// declared here (the two theme-look flags, a command's enabled state); the item list's
// component completes the classes.
#pragma once

#include <afxwin.h>

class CQVTPItemList : public CWnd
{
public:
    CQVTPItemList() {}
    // Either flag set: the list is painted in the running theme's look.
    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bThemedInDialog = FALSE;
    BOOL HasThemeLook() const { return m_bVisualManagerStyle || m_bThemedInDialog; }
};

class CQVTPItemListCommand : public CObject
{
public:
    CQVTPItemListCommand() {}
    BOOL m_bEnabled = TRUE;
};
