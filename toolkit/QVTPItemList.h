// The list of property items and its command links, declared with what the theme painters
// read: the two theme-look flags, whether the list asks for the bar colour set, and whether
// a command is enabled. Completed by their own component.
#ifndef VORNA_TOOLKIT_QVTPITEMLIST_H
#define VORNA_TOOLKIT_QVTPITEMLIST_H

#include <afxwin.h>

class CQVTPItemList : public CWnd
{
public:
    CQVTPItemList() {}
    BOOL IsControlBarColors() const { return m_bControlBarColors; }
    // Either flag set: the list is painted in the running theme's look.
    BOOL HasThemeLook() const { return m_bVisualManagerStyle || m_bThemedInDialog; }

    BOOL m_bControlBarColors = FALSE;
    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bThemedInDialog = FALSE;
    // The list is disabled: its command links are drawn in grey (completed by its own
    // component).
    BOOL IsDisabled() const { return m_bDisabled; }
    BOOL m_bDisabled = FALSE;
};

class CQVTPItemListCommand : public CObject
{
public:
    CQVTPItemListCommand() {}
    BOOL IsEnabled() const { return m_bEnabled; }

    BOOL m_bEnabled = TRUE;
};

#endif  // VORNA_TOOLKIT_QVTPITEMLIST_H
