// CMenu.
#include "handlemap.h"

#include <afxwin.h>

// Ties a menu handle to an owning object. Attach enters the pair in the handle map, Detach removes
// it, and the destructor destroys a handle still held, so ownership leaves an object only through
// Detach.
IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu() { DestroyMenu(); }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnonnull-compare"
// May be called on a null pointer. The attribute stops the optimiser from assuming this is
// non-null and dropping the test.
__attribute__((optimize("no-delete-null-pointer-checks"))) HMENU CMenu::GetSafeHmenu() const
{
    return this == NULL ? NULL : m_hMenu;
}
#pragma GCC diagnostic pop

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu) { return AfxMenuMap().FromHandle(hMenu); }
CMenu* PASCAL CMenu::FromHandlePermanent(HMENU hMenu) { return AfxMenuMap().LookupPermanent(hMenu); }

// Fails for NULL, for an object already holding a menu and for a menu with another owner; m_hMenu
// then stays unchanged.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == NULL || m_hMenu != NULL)
        return FALSE;
    // The first owner keeps the map entry; a second owner would destroy the menu twice.
    if (!AfxMenuMap().SetPermanent(hMenu, this, false))
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

// For menus just created: if attaching fails nobody else would free the handle, so it is destroyed
// here.
BOOL CMenu::AttachNew(HMENU hMenu)
{
    if (Attach(hMenu))
        return TRUE;
    if (hMenu != NULL)
        ::DestroyMenu(hMenu);
    return FALSE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != NULL)
        AfxMenuMap().RemovePermanent(hMenu, this);
    m_hMenu = NULL;
    return hMenu;
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == NULL)
        return FALSE;
    // Detaching first removes the map entry before the handle becomes invalid.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) { return AttachNew(::LoadMenu(AfxGetResourceHandle(), lpszResourceName)); }

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // The first call only measures. The length excludes the terminator, hence nLen + 1 below.
    int nLen = ::GetMenuString(m_hMenu, nIDItem, NULL, 0, nFlags);
    if (nLen <= 0)
    {
        rString.Empty();
        return 0;
    }
    ::GetMenuString(m_hMenu, nIDItem, rString.GetBufferSetLength(nLen), nLen + 1, nFlags);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, AfxHwndOf(pWnd), lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm)
{
    return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, AfxHwndOf(pWnd), lptpm);
}

// Owner-drawn menus override these.
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
