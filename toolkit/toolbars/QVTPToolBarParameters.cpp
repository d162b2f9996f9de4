// The toolbars' process-wide parameters in the settings store.
#include "QVTPToolBar.h"

#include "QVTPMenuBar.h"
#include "QVTPRegistry.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPVisualManager.h"

namespace
{

// The load, save and large-icons methods all build their key here, so one profile name leads them
// to the same place. The format puts no separator between the registry path and the name.
CString ParametersKey(LPCTSTR lpszProfileName)
{
    CString strKey;
    strKey.Format(_T("%sQVTToolbarParameters"),
                  static_cast<LPCTSTR>(QVTPBuildRegistryPath(kToolBarsSection, lpszProfileName)));
    return strKey;
}
} // namespace

// Returns FALSE both when the key does not open and when a value is missing. In the second case
// the values read so far stay in force and the steps after the reads still run.
BOOL CQVTPToolBar::LoadParameters(LPCTSTR lpszProfileName)
{
    CQVTPRegistry reg(FALSE, TRUE);
    if (!reg.Open(ParametersKey(lpszProfileName)))
        return FALSE;
    CQVTPToolBarStatics& s = Statics();
    int nAnimation = 0, nLook2000 = 0;
    // In this order, up to the first value that is missing.
    const BOOL bAll = reg.ReadInt(_T("Tooltips"), s.ShowTooltips) && reg.ReadInt(_T("ShortcutKeys"), s.ShowShortcutKeys) &&
                      reg.ReadInt(_T("LargeIcons"), s.LargeIcons) && reg.ReadInt(_T("MenuAnimation"), nAnimation) &&
                      reg.ReadInt(_T("RecentlyUsedMenus"), s.RecentlyUsedMenus) &&
                      reg.ReadInt(_T("MenuShadows"), s.MenuShadows) &&
                      reg.ReadInt(_T("ShowAllMenusAfterDelay"), s.ShowAllMenusAfterDelay) &&
                      reg.ReadInt(_T("Look2000"), nLook2000) && reg.ReadSerialized(_T("CommandsUsage"), s.CommandUsage);
    s.MenuAnimation = nAnimation;
    // The menu bar keeps its own copy of the recently-used switch.
    CQVTPMenuBar::EnableRecentlyUsedMenus(s.RecentlyUsedMenus);
    // The read has set only the flag; this call also derives the current button and image sizes
    // from it and lays out the existing toolbars again.
    SetLargeIcons(s.LargeIcons);
    // Setting the look repaints every frame at once: only a change is worth that.
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    if (pTheme->IsLook2000() != nLook2000)
        pTheme->SetLook2000(nLook2000);
    return bAll;
}

// The chain stops at the first write that fails, so FALSE can leave a partly updated key. The look
// comes from the visual manager, the other values from Statics().
BOOL CQVTPToolBar::SaveParameters(LPCTSTR lpszProfileName)
{
    CQVTPRegistry reg(FALSE, FALSE);
    if (!reg.CreateKey(ParametersKey(lpszProfileName)))
        return FALSE;
    CQVTPToolBarStatics& s = Statics();
    return reg.WriteInt(_T("Tooltips"), s.ShowTooltips) && reg.WriteInt(_T("ShortcutKeys"), s.ShowShortcutKeys) &&
           reg.WriteInt(_T("LargeIcons"), s.LargeIcons) && reg.WriteInt(_T("MenuAnimation"), s.MenuAnimation) &&
           reg.WriteInt(_T("RecentlyUsedMenus"), s.RecentlyUsedMenus) && reg.WriteInt(_T("MenuShadows"), s.MenuShadows) &&
           reg.WriteInt(_T("ShowAllMenusAfterDelay"), s.ShowAllMenusAfterDelay) &&
           reg.WriteInt(_T("Look2000"), CQVTPVisualManager::GetInstance()->IsLook2000()) &&
           reg.WriteSerialized(_T("CommandsUsage"), s.CommandUsage);
}

// Fetches only the flag, without the sizes and layouts that SetLargeIcons derives from it.
BOOL CQVTPToolBar::LoadLargeIconsParameter(LPCTSTR lpszProfileName)
{
    CQVTPRegistry reg(FALSE, TRUE);
    return reg.Open(ParametersKey(lpszProfileName)) && reg.ReadInt(_T("LargeIcons"), Statics().LargeIcons);
}
