// The list of property items and its command links, declared with what the theme painters
// read: whether the list asks for the bar colour set, and whether a command is enabled.
// Completed by their own component.
#pragma once

#include <afxwin.h>

class CQVTPItemList : public CWnd
{
public:
    BOOL IsControlBarColors() const { return m_bControlBarColors; }

    BOOL m_bControlBarColors = FALSE;
};

class CQVTPItemListCommand : public CObject
{
public:
    BOOL IsEnabled() const { return m_bEnabled; }

    BOOL m_bEnabled = TRUE;
};
