// The mouse manager: view kinds registered by the application, double-click bindings, and
// the bindings stored as the binary value "Mouse" of the UI state.
#include "QVTPMouseManager.h"

#include "QVTPRegistry.h"

// Keeps the command bound to a double click for each registered view kind. The application
// registers views by name through AddView, the Mouse page lists them and sets the bindings, and
// LoadState and SaveState pass the bindings through Serialize to the registry. View names and
// icons are not stored, so the application has to register them in each run. The object
// constructed last is the one reached through g_pQVTPMouseManager.
IMPLEMENT_SERIAL(CQVTPMouseManager, CObject, VERSIONABLE_SCHEMA | 1)

CQVTPMouseManager* g_pQVTPMouseManager = NULL;

namespace
{
const TCHAR kMouseSection[] = _T("QVTMouseManager");
const TCHAR kMouseValue[] = _T("Mouse");
} // namespace

CQVTPMouseManager::CQVTPMouseManager() : m_ViewsNames(10), m_ViewsToCommands(10), m_ViewsToIcons(10)
{
    g_pQVTPMouseManager = this;
}

CQVTPMouseManager::~CQVTPMouseManager()
{
    // An older manager that goes after a newer one was made must leave the newer one's pointer
    // alone.
    if (g_pQVTPMouseManager == this)
        g_pQVTPMouseManager = NULL;
}

void CQVTPMouseManager::AddView(int iViewId, LPCTSTR lpszViewName, UINT uiIconId)
{
    if (lpszViewName == NULL || *lpszViewName == 0)
        return;
    // A name registered twice keeps the later id, and icon 0 drops an icon set earlier for that
    // id.
    m_ViewsNames.SetAt(lpszViewName, iViewId);
    if (uiIconId != 0)
        m_ViewsToIcons.SetAt(iViewId, uiIconId);
    else
        m_ViewsToIcons.RemoveKey(iViewId);
}

UINT CQVTPMouseManager::GetDoubleClickCommand(int iViewId) const
{
    UINT uiCmd = 0;
    return m_ViewsToCommands.Lookup(iViewId, uiCmd) ? uiCmd : 0;
}

UINT CQVTPMouseManager::GetViewIcon(int iViewId) const
{
    UINT uiIcon = 0;
    return m_ViewsToIcons.Lookup(iViewId, uiIcon) ? uiIcon : 0;
}

int CQVTPMouseManager::FindViewId(LPCTSTR lpszViewName) const
{
    // Unknown and NULL names give -1, and the Mouse page takes a negative id for no view, so
    // registered ids should be 0 or more.
    int iViewId = -1;
    return lpszViewName != NULL && m_ViewsNames.Lookup(lpszViewName, iViewId) ? iViewId : -1;
}

void CQVTPMouseManager::ListViewNames(CStringList& lstNames) const
{
    lstNames.RemoveAll();
    for (POSITION pos = m_ViewsNames.GetStartPosition(); pos != NULL;)
    {
        CString strName;
        int iViewId = 0;
        m_ViewsNames.GetNextAssoc(pos, strName, iViewId);
        lstNames.AddTail(strName);
    }
}

void CQVTPMouseManager::SetDoubleClickCommand(int iViewId, UINT uiCmd)
{
    // Unbinding removes the key, so Serialize writes no pair for it.
    if (uiCmd == 0)
        m_ViewsToCommands.RemoveKey(iViewId);
    else
        m_ViewsToCommands.SetAt(iViewId, uiCmd);
}

void CQVTPMouseManager::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        // Written as a count and then pairs of view id and command, all as int: two bindings make
        // five values. Reading relies on this order.
        ar << (int)m_ViewsToCommands.GetCount();
        for (POSITION pos = m_ViewsToCommands.GetStartPosition(); pos != NULL;)
        {
            int iViewId = 0;
            UINT uiCmd = 0;
            m_ViewsToCommands.GetNextAssoc(pos, iViewId, uiCmd);
            ar << iViewId << (int)uiCmd;
        }
        return;
    }

    // Read into a map of its own: a damaged archive throws half way and must leave the
    // bindings as they were.
    CMap<int, int, UINT, UINT> mapLoaded(10);
    int nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount; i++)
    {
        int iViewId = 0;
        int iCmd = 0;
        ar >> iViewId >> iCmd;
        mapLoaded.SetAt(iViewId, (UINT)iCmd);
    }
    m_ViewsToCommands.RemoveAll();
    for (POSITION pos = mapLoaded.GetStartPosition(); pos != NULL;)
    {
        int iViewId = 0;
        UINT uiCmd = 0;
        mapLoaded.GetNextAssoc(pos, iViewId, uiCmd);
        m_ViewsToCommands.SetAt(iViewId, uiCmd);
    }
}

BOOL CQVTPMouseManager::LoadState(LPCTSTR lpszProfileName)
{
    CQVTPRegistry reg(FALSE, TRUE);
    return reg.Open(QVTPBuildRegistryPath(kMouseSection, lpszProfileName)) && reg.ReadSerialized(kMouseValue, *this);
}

BOOL CQVTPMouseManager::SaveState(LPCTSTR lpszProfileName)
{
    CQVTPRegistry reg(FALSE, FALSE);
    return reg.CreateKey(QVTPBuildRegistryPath(kMouseSection, lpszProfileName)) && reg.WriteSerialized(kMouseValue, *this);
}
