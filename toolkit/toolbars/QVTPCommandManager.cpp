// The command manager: command images and the menu image choices, saved as two archives.
#include "QVTPCommandManager.h"

#include "QVTPRegistry.h"
#include "QVTPToolbarsSupport.h"

namespace
{

// Keeps which image a command uses, and which menu items show none or one of their own, in one
// manager object shared through GetInstance. Command images live in two maps, picked by
// bUserImage, and SetCmdImage keeps a command out of one while the other has it. LoadState and
// SaveState carry only the menu choices, under a registry key that StateKey derives from the
// profile name; the command images are not saved.
bool IsRealCommand(UINT uiCmd)
{
    return uiCmd != 0 && uiCmd != (UINT)-1;
}
} // namespace

CQVTPCommandManager::CQVTPCommandManager() {}

CQVTPCommandManager* CQVTPCommandManager::GetInstance()
{
    static CQVTPCommandManager s_manager;
    return &s_manager;
}

int CQVTPCommandManager::GetCmdImage(UINT uiCmd, BOOL bUserImage) const
{
    int iImage = -1;
    (bUserImage ? m_CommandUserImages : m_CommandImages).Lookup(uiCmd, iImage);
    return iImage;
}

void CQVTPCommandManager::SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage)
{
    if (!IsRealCommand(uiCmd))
        return;
    int iOther;
    if (bUserImage)
    {
        // The first map to hold the command wins: an image meant for the other map is ignored
        // without notice until that entry is removed.
        if (!m_CommandImages.Lookup(uiCmd, iOther))
            m_CommandUserImages.SetAt(uiCmd, iImage);
    }
    else if (!m_CommandUserImages.Lookup(uiCmd, iOther))
        m_CommandImages.SetAt(uiCmd, iImage);
}

void CQVTPCommandManager::ClearCmdImage(UINT uiCmd)
{
    m_CommandUserImages.RemoveKey(uiCmd);
}

void CQVTPCommandManager::ClearAllCmdImages()
{
    m_CommandImages.RemoveAll();
    m_CommandUserImages.RemoveAll();
    m_lstCommandsWithoutImages.RemoveAll();
    m_MenuUserImages.RemoveAll();
}

void CQVTPCommandManager::EnableMenuItemImage(UINT uiCmd, BOOL bEnable, int iUserImage)
{
    if (bEnable)
    {
        if (POSITION pos = m_lstCommandsWithoutImages.Find(uiCmd))
            m_lstCommandsWithoutImages.RemoveAt(pos);
        if (iUserImage >= 0)
            m_MenuUserImages.SetAt(uiCmd, iUserImage);
        else
            m_MenuUserImages.RemoveKey(uiCmd);
        return;
    }
    m_MenuUserImages.RemoveKey(uiCmd);
    // The check keeps a command in the list once; enabling removes just the first match, so a
    // duplicate would leave the image switched off.
    if (m_lstCommandsWithoutImages.Find(uiCmd) == NULL)
        m_lstCommandsWithoutImages.AddTail(uiCmd);
}

BOOL CQVTPCommandManager::IsMenuItemWithoutImage(UINT uiCmd) const
{
    return m_lstCommandsWithoutImages.Find(uiCmd) != NULL;
}

int CQVTPCommandManager::GetMenuUserImage(UINT uiCmd) const
{
    int iImage = -1;
    m_MenuUserImages.Lookup(uiCmd, iImage);
    return iImage;
}

CString CQVTPCommandManager::StateKey(LPCTSTR lpszProfileName) const
{
    CString strKey;
    // The cast is needed because Format takes variable arguments. The format puts no separator
    // between the path and the name.
    strKey.Format(_T("%sQVTCommandManager"), static_cast<LPCTSTR>(QVTPBuildRegistryPath(kToolBarsSection, lpszProfileName)));
    return strKey;
}

BOOL CQVTPCommandManager::LoadState(LPCTSTR lpszProfileName)
{
    CQVTPRegistry reg(FALSE, TRUE);
    if (!reg.Open(StateKey(lpszProfileName)))
        return FALSE;

    // Each value is read whole into a copy first: a damaged value leaves no half of itself.
    m_lstCommandsWithoutImages.RemoveAll();
    CList<UINT, UINT> lstWithout;
    if (!reg.ReadSerialized(_T("CommandsWithoutImages"), lstWithout))
        return FALSE;
    m_lstCommandsWithoutImages.AddTail(&lstWithout);

    CMap<UINT, UINT, int, int> mapMenuImages;
    if (!reg.ReadSerialized(_T("MenuUserImages"), mapMenuImages))
        return FALSE;
    // Emptied only after the read has succeeded, so a failed read keeps the menu images in use.
    m_MenuUserImages.RemoveAll();
    for (POSITION pos = mapMenuImages.GetStartPosition(); pos != NULL;)
    {
        UINT uiCmd;
        int iImage;
        mapMenuImages.GetNextAssoc(pos, uiCmd, iImage);
        m_MenuUserImages.SetAt(uiCmd, iImage);
    }
    return TRUE;
}

BOOL CQVTPCommandManager::SaveState(LPCTSTR lpszProfileName)
{
    CQVTPRegistry reg(FALSE, FALSE);
    if (!reg.CreateKey(StateKey(lpszProfileName)))
        return FALSE;
    // If the first value cannot be written, the second is not tried.
    return reg.WriteSerialized(_T("CommandsWithoutImages"), m_lstCommandsWithoutImages) &&
           reg.WriteSerialized(_T("MenuUserImages"), m_MenuUserImages);
}
