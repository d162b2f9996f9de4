// The process-wide record of which image each command uses: the standard image a toolbar
// resource gives it, the user image chosen in the customization dialog, the commands whose
// menu items show no image and the user images shown in menus.
#ifndef VORNA_TOOLKIT_QVTPCOMMANDMANAGER_H
#define VORNA_TOOLKIT_QVTPCOMMANDMANAGER_H

#include <afx.h>
#include <afxcoll.h>

class CQVTPCommandManager
{
public:
    static CQVTPCommandManager* GetInstance();

    // The command's image index in the user strip (bUserImage) or the shared strip; -1 when
    // it has none.
    int GetCmdImage(UINT uiCmd, BOOL bUserImage) const;
    static int GetCmdImageStatic(UINT uiCmd, BOOL bUserImage) { return GetInstance()->GetCmdImage(uiCmd, bUserImage); }
    // Ids 0 and -1 are ignored; a command keeps at most one of a standard and a user image
    // (the first recorded wins).
    void SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage);
    // Forgets the command's user image.
    void ClearCmdImage(UINT uiCmd);
    void ClearAllCmdImages();

    // Enabling takes the command off the no-image list and records its menu user image (an
    // index below 0 removes it); disabling forgets that image and lists the command once.
    void EnableMenuItemImage(UINT uiCmd, BOOL bEnable = TRUE, int iUserImage = -1);
    BOOL IsMenuItemWithoutImage(UINT uiCmd) const;
    int GetMenuUserImage(UINT uiCmd) const;

    // "%sQVTCommandManager" below the path: "CommandsWithoutImages", "MenuUserImages".
    BOOL LoadState(LPCTSTR lpszProfileName);
    BOOL SaveState(LPCTSTR lpszProfileName);

protected:
    CQVTPCommandManager();
    CString StateKey(LPCTSTR lpszProfileName) const;

    CMap<UINT, UINT, int, int> m_CommandImages;
    CMap<UINT, UINT, int, int> m_CommandUserImages;
    CList<UINT, UINT> m_lstCommandsWithoutImages;
    CMap<UINT, UINT, int, int> m_MenuUserImages;
};

#endif  // VORNA_TOOLKIT_QVTPCOMMANDMANAGER_H
