// Commands bound to mouse double-clicks in views: the application registers its view kinds
// (name, id, icon), the Mouse page of the customization sheet binds commands to them, and
// the workspace asks for the command when a view reports a double click. Only the bindings
// are stored with the UI state.
#ifndef VORNA_TOOLKIT_QVTPMOUSEMANAGER_H
#define VORNA_TOOLKIT_QVTPMOUSEMANAGER_H

#include <afx.h>
#include <afxcoll.h>

class CQVTPMouseManager : public CObject
{
    DECLARE_SERIAL(CQVTPMouseManager)
public:
    // The constructor registers the manager process-wide, the destructor clears that.
    CQVTPMouseManager();
    ~CQVTPMouseManager() override;

    // Registers a view kind (at each start; not stored). A name registered again takes the
    // new id; the icon is a resource id of the application (0: none).
    void AddView(int iViewId, LPCTSTR lpszViewName, UINT uiIconId = 0);

    // The command bound to the view's double-click, or 0.
    UINT GetDoubleClickCommand(int iViewId) const;
    // The icon resource id of the view, or 0.
    UINT GetViewIcon(int iViewId) const;
    // The id of the view registered under the name, or -1.
    int FindViewId(LPCTSTR lpszViewName) const;
    void ListViewNames(CStringList& lstNames) const;
    // Command 0 removes the binding.
    void SetDoubleClickCommand(int iViewId, UINT uiCmd);

    BOOL LoadState(LPCTSTR lpszProfileName = NULL);
    BOOL SaveState(LPCTSTR lpszProfileName = NULL);

    // Bindings only: a count, then pairs of view id and command id.
    void Serialize(CArchive& ar) override;

protected:
    CMap<CString, LPCTSTR, int, int> m_ViewsNames;
    CMap<int, int, UINT, UINT> m_ViewsToCommands;
    CMap<int, int, UINT, UINT> m_ViewsToIcons;
};

// The mouse manager, or null: the application (or the workspace) creates one.
extern CQVTPMouseManager* g_pQVTPMouseManager;

#endif  // VORNA_TOOLKIT_QVTPMOUSEMANAGER_H
