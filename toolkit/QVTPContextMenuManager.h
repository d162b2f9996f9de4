// The registry of context menus shown as toolkit popup menus: menus registered by name and
// resource id, shown at a point or tracked modally for the chosen command, and their
// customized item lists stored with the UI state.
#ifndef VORNA_TOOLKIT_QVTPCONTEXTMENUMANAGER_H
#define VORNA_TOOLKIT_QVTPCONTEXTMENUMANAGER_H

#include <afx.h>
#include <afxcoll.h>
#include <afxwin.h>

class CQVTPPopupMenu;
class CQVTPToolBar;

class CQVTPContextMenuManager : public CObject
{
public:
    // The constructor registers the manager process-wide; the destructor destroys the
    // registered menus, deletes the stored item lists and clears the registration.
    CQVTPContextMenuManager();
    ~CQVTPContextMenuManager() override;

    // Registers the menu resource under the name; its first sub-menu is the context menu.
    // FALSE when the resource cannot be loaded or the id or the name is taken.
    BOOL AddMenu(LPCTSTR lpszName, UINT uiMenuResId);

    // Shows the menu at the screen point for the owner; the popup, or null (toolkit dialogs
    // and property pages show their own unless bOwnMessage).
    virtual CQVTPPopupMenu* ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                                          BOOL bKeepMenu = TRUE, BOOL bRightAlign = FALSE);
    // The registered menu's first sub-menu; (-1, -1) with an owner: 5 pixels inside the
    // owner's client area.
    virtual BOOL ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                               BOOL bRightAlign = FALSE);
    // Shows the menu modally and answers the chosen command, 0 for none.
    virtual UINT TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign = FALSE);
    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL);
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL);
    // Forgets the customized lists of every registered menu.
    virtual BOOL ResetState();

    // The menu of the name (its id through puiOrigResID), or null.
    HMENU GetMenuByName(LPCTSTR lpszName, UINT* puiOrigResID = NULL) const;
    HMENU GetMenuById(UINT uiMenuResId) const;
    void ListMenuNames(CStringList& listOfNames) const;

    // Showing a context menu leaves an open popup menu alone.
    void SetDontCloseActiveMenu(BOOL bSet = TRUE) { m_bDontCloseActiveMenu = bSet; }
    BOOL IsDontCloseActiveMenu() const { return m_bDontCloseActiveMenu; }
    BOOL IsTracking() const { return m_bTrackMode; }

protected:
    // Keeps copies of the bar's original items for the menu id (none: the entry goes).
    void CopyOriginalMenuItemsFromMenu(UINT uiResId, CQVTPToolBar& bar);
    // Gives the bar copies of the kept original items.
    void CopyOriginalMenuItemsToMenu(UINT uiResId, CQVTPToolBar& bar);
    void DeleteOriginalItems();

    CMap<UINT, UINT, HMENU, HMENU> m_Menus;
    CMap<CString, LPCTSTR, HMENU, HMENU> m_MenuNames;
    CMap<UINT, UINT, CObList*, CObList*> m_MenuOriginalItems;
    int m_nLastCommandID;
    BOOL m_bTrackMode;
    BOOL m_bDontCloseActiveMenu;
};

// The context menu manager, or null while none exists.
extern CQVTPContextMenuManager* g_pQVTPContextMenuManager;

#endif  // VORNA_TOOLKIT_QVTPCONTEXTMENUMANAGER_H
