// For every menu handle a bar has shown, the button list of the bar that last showed it,
// kept in a temporary file (deleted by the system when closed), so that edits of one menu
// survive while another is shown.
#ifndef VORNA_TOOLKIT_QVTPMENUHASH_H
#define VORNA_TOOLKIT_QVTPMENUHASH_H

#include <afxcoll.h>
#include <afxwin.h>

class CQVTPToolBar;

class CQVTPMenuHash
{
public:
    CQVTPMenuHash();
    virtual ~CQVTPMenuHash();

    // Stores the bar's buttons under the menu; FALSE for a bar without buttons (an earlier
    // list stays) and on failure (then the menu keeps its earlier list).
    BOOL SaveMenuBar(HMENU hMenu, CQVTPToolBar* pBar);
    // Replaces the bar's buttons by the stored list; FALSE when none is stored.
    BOOL LoadMenuBar(HMENU hMenu, CQVTPToolBar* pBar);
    // Forgets the menu (its file goes); FALSE when nothing is stored.
    BOOL RemoveMenu(HMENU hMenu);
    // Forgets every menu.
    void CleanUp();
    BOOL IsStored(HMENU hMenu) const;
    int GetCount() const { return (int)m_StoredMenues.GetCount(); }

    // Set while a store or restore runs: the button archives carry every field.
    BOOL m_bIsActive;

protected:
    CMap<HMENU, HMENU, HANDLE, HANDLE> m_StoredMenues;
};

extern CQVTPMenuHash qvtpMenuHash;

#endif  // VORNA_TOOLKIT_QVTPMENUHASH_H
