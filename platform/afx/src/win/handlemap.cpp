// The process-wide handle tables and the sweep of temporary wrappers.
#include "handlemap.h"

#include <afxwin.h>

namespace
{
// Supplies the four handle tables with their callbacks: one wraps a handle without owning it, one
// empties and deletes the wrapper, one asks Windows whether the handle still exists. Each accessor
// builds its table on first call and does not free it, so destructors of static objects can still
// use it at exit. The sweep functions drop wrappers of dead handles.
CWnd* NewTempWnd(HWND h)
{
    CWnd* p = new CWnd;
    p->m_hWnd = h;
    return p;
}
void DeleteTempWnd(CWnd* p)
{
    p->m_hWnd = NULL;
    delete p;
}
bool IsLiveWnd(HWND h) { return ::IsWindow(h) != FALSE; }

CDC* NewTempDC(HDC h)
{
    CDC* p = new CDC;
    // Set directly, because Attach would make a permanent entry and wait for the lock that
    // FromHandle holds.
    p->m_hDC = h;
    p->m_hAttribDC = h;
    return p;
}
void DeleteTempDC(CDC* p)
{
    p->m_hDC = NULL;
    p->m_hAttribDC = NULL;
    delete p;
}
bool IsLiveDC(HDC h) { return ::GetObjectType(h) != 0; }

// Temporary GDI wrappers get the class of their object, so IsKindOf tells the truth.
CGdiObject* NewTempGdi(HGDIOBJ h)
{
    CGdiObject* p;
    switch (::GetObjectType(h))
    {
    case OBJ_PEN:
    case OBJ_EXTPEN: p = new CPen; break;
    case OBJ_BRUSH: p = new CBrush; break;
    case OBJ_FONT: p = new CFont; break;
    case OBJ_BITMAP: p = new CBitmap; break;
    case OBJ_PAL: p = new CPalette; break;
    case OBJ_REGION: p = new CRgn; break;
    // A handle of another kind, or one already dead, gets the plain base class.
    default: p = new CGdiObject; break;
    }
    p->m_hObject = h;
    return p;
}
void DeleteTempGdi(CGdiObject* p)
{
    // Otherwise ~CGdiObject would delete the handle and call RemovePermanent, which would block on
    // the lock Sweep holds.
    p->m_hObject = NULL;
    delete p;
}
bool IsLiveGdi(HGDIOBJ h) { return ::GetObjectType(h) != 0; }

CMenu* NewTempMenu(HMENU h)
{
    CMenu* p = new CMenu;
    p->m_hMenu = h;
    return p;
}
void DeleteTempMenu(CMenu* p)
{
    p->m_hMenu = NULL;
    delete p;
}
bool IsLiveMenu(HMENU h) { return ::IsMenu(h) != FALSE; }
}

CHandleMap<HWND, CWnd>& AfxWndMap()
{
    static CHandleMap<HWND, CWnd>* pMap = new CHandleMap<HWND, CWnd>(NewTempWnd, DeleteTempWnd, IsLiveWnd);
    return *pMap;
}

CHandleMap<HDC, CDC>& AfxDCMap()
{
    static CHandleMap<HDC, CDC>* pMap = new CHandleMap<HDC, CDC>(NewTempDC, DeleteTempDC, IsLiveDC);
    return *pMap;
}

CHandleMap<HGDIOBJ, CGdiObject>& AfxGdiMap()
{
    static CHandleMap<HGDIOBJ, CGdiObject>* pMap =
        new CHandleMap<HGDIOBJ, CGdiObject>(NewTempGdi, DeleteTempGdi, IsLiveGdi);
    return *pMap;
}

CHandleMap<HMENU, CMenu>& AfxMenuMap()
{
    static CHandleMap<HMENU, CMenu>* pMap = new CHandleMap<HMENU, CMenu>(NewTempMenu, DeleteTempMenu, IsLiveMenu);
    return *pMap;
}

void AFXAPI AfxSweepTempMaps()
{
    AfxWndMap().Sweep();
    AfxDCMap().Sweep();
    AfxGdiMap().Sweep();
    AfxMenuMap().Sweep();
}

// The old per-thread clean-up entry points: the tables sweep themselves.
void PASCAL CWnd::DeleteTempMap() { AfxWndMap().Sweep(); }
void PASCAL CDC::DeleteTempMap() { AfxDCMap().Sweep(); }
void PASCAL CGdiObject::DeleteTempMap() { AfxGdiMap().Sweep(); }
void PASCAL CMenu::DeleteTempMap() { AfxMenuMap().Sweep(); }
