// The workspace: process-wide managers and the whole-UI state of a frame window.
#include "QVTPWorkspace.h"

#include "QVTPCommandManager.h"
#include "QVTPContextMenuManager.h"
#include "QVTPDockManager.h"
#include "QVTPFrameImpl.h"
#include "QVTPFrameWnd.h"
#include "QVTPKeyboardManager.h"
#include "QVTPMouseManager.h"
#include "QVTPRegistry.h"
#include "QVTPRibbonBar.h"
#include "QVTPShellManager.h"
#include "QVTPTearOffRegistry.h"
#include "QVTPToolBar.h"
#include "QVTPToolBarImages.h"
#include "QVTPTooltipManager.h"
#include "QVTPUserToolsManager.h"

#include <shellapi.h>

#include <algorithm>
#include <climits>

namespace {

// Not an owning pointer: the constructor sets it, so the workspace built last is the current one,
// and the destructor clears it only if it still names that object.
CQVTPWorkspace* g_pWorkspace = NULL;

const TCHAR kVersionKey[] = _T("QVTControlBarVersion");
const TCHAR kPinnedKey[] = _T("Pinned");
const TCHAR kPlacementKey[] = _T("WindowPlacement");
// The leading backslash is needed because this is appended directly to the section name:
// "QVTWorkspace" becomes "QVTWorkspace\ControlBars". The other keys go through BuildSectionPath,
// which adds the separator itself.
const TCHAR kControlBarsProfile[] = _T("\\ControlBars");

// A DWORD value that is really a REG_DWORD: the store reads any value of up to four bytes.
BOOL ReadDWordValue(CQVTPRegistry& reg, LPCTSTR lpszName, int& nValue)
{
    int n = 0;
    // The type and size describe the value just read, so ReadInt must come first in this chain.
    // nValue is written only on success, which lets callers preset a default.
    if (!reg.ReadInt(lpszName, n) || reg.GetLastType() != REG_DWORD || reg.GetLastSize() != sizeof(DWORD))
        return FALSE;
    nValue = n;
    return TRUE;
}

BOOL IsLive(CWnd* pWnd)
{
    // A window object can outlive its window, so a non-null pointer alone is not enough.
    return pWnd != NULL && ::IsWindow(pWnd->GetSafeHwnd());
}

// A toolbar whose window still exists, filtered to the frame when asked.
CQVTPToolBar* LiveToolBar(CObject* pObj, BOOL bFrameOnly, CFrameWnd* pFrame)
{
    // An object of another class turns into NULL here, and IsLive then rejects it together with
    // toolbars whose window is gone.
    CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pObj);
    if (!IsLive(pBar))
        return NULL;
    if (bFrameOnly && pBar->GetTopLevelFrame() != pFrame)
        return NULL;
    return pBar;
}

} // namespace

// While this is set, QVTPTopFrameOf returns it for every window, even for NULL, so it must be
// reset before the frame goes away.
CFrameWnd* g_pQVTPForcedTopFrame = NULL;

CQVTPWorkspace* QVTPGetWorkspace()
{
    return g_pWorkspace;
}

CFrameWnd* QVTPTopFrameOf(CWnd* pWnd)
{
    if (g_pQVTPForcedTopFrame != NULL)
        return g_pQVTPForcedTopFrame;
    return pWnd != NULL ? pWnd->GetTopLevelFrame() : NULL;
}

BOOL QVTPIsRunEmbeddedOrAutomated(LPCTSTR lpszCmdLine)
{
    if (lpszCmdLine == NULL || *lpszCmdLine == 0)
        return FALSE;
    // The splitter treats its first word as the program path; give it one.
    CString strLine = _T("p ");
    strLine += lpszCmdLine;
    int nArgs = 0;
    // For "/Embedding" the line is "p /Embedding": entry 0 is "p" and the switch is entry 1, where
    // the loop starts. The array and its strings are one block, so a single LocalFree releases
    // them.
    LPWSTR* ppArgs = ::CommandLineToArgvW(strLine, &nArgs);
    if (ppArgs == NULL)
        return FALSE;
    BOOL bFound = FALSE;
    for (int i = 1; i < nArgs && !bFound; i++)
    {
        LPCWSTR psz = ppArgs[i];
        if (psz[0] != L'/' && psz[0] != L'-')
            continue;
        // The comparison skips the switch character, ignores case and needs the whole word, so
        // "-embedding" matches and "/EmbeddingX" does not.
        bFound = ::lstrcmpiW(psz + 1, L"Embedding") == 0 || ::lstrcmpiW(psz + 1, L"Automation") == 0;
    }
    ::LocalFree(ppArgs);
    return bFound;
}

// ---- construction --------------------------------------------------------------------------

CQVTPWorkspace::CQVTPWorkspace(BOOL bResourceSmartUpdate)
    : m_bLoadUserToolbars(TRUE), m_strRegSection(_T("QVTWorkspace")), m_bKeyboardManagerAutocreated(FALSE),
      m_bContextMenuManagerAutocreated(FALSE), m_bMouseManagerAutocreated(FALSE),
      m_bUserToolsManagerAutocreated(FALSE), m_bTearOffManagerAutocreated(FALSE),
      m_bShellManagerAutocreated(FALSE), m_bTooltipManagerAutocreated(FALSE), m_iSavedVersionMajor(-1),
      m_iSavedVersionMinor(-1), m_bLoadSaveFrameBarsOnly(FALSE), m_bSaveState(TRUE), m_bRegistryDockState(TRUE),
      m_bResourceSmartUpdate(bResourceSmartUpdate), m_bForceImageReset(FALSE), m_bRestoreMainPlacement(TRUE),
      m_bTaskbarInteraction(TRUE), m_bRouteMouseWheel(FALSE), m_bCreateMissingMenuBar(FALSE)
{
    g_pWorkspace = this;
}

CQVTPWorkspace::~CQVTPWorkspace()
{
    // The flag says that the workspace created the manager, and the pointer says that it still
    // exists. Managers supplied by the application keep their flag at FALSE and are left for their
    // owner to delete.
    if (m_bKeyboardManagerAutocreated && g_pQVTPKeyboardManager != NULL)
        delete g_pQVTPKeyboardManager; // its destructor clears the pointer
    if (m_bContextMenuManagerAutocreated && g_pQVTPContextMenuManager != NULL)
        delete g_pQVTPContextMenuManager;
    if (m_bMouseManagerAutocreated && g_pQVTPMouseManager != NULL)
        delete g_pQVTPMouseManager;
    if (m_bUserToolsManagerAutocreated && g_pQVTPUserToolsManager != NULL)
        delete g_pQVTPUserToolsManager;
    if (m_bTearOffManagerAutocreated && g_pQVTPTearOffRegistry != NULL)
        delete g_pQVTPTearOffRegistry;
    if (m_bShellManagerAutocreated && g_pQVTPShellManager != NULL)
        delete g_pQVTPShellManager;
    if (m_bTooltipManagerAutocreated && g_pQVTPTooltipManager != NULL)
        delete g_pQVTPTooltipManager;
    // If another workspace was constructed since, it stays registered.
    if (g_pWorkspace == this)
        g_pWorkspace = NULL;
}

// FALSE means that a manager was already there, not that creation failed. The flag then stays
// FALSE, so the destructor does not delete a manager it does not own. The other Init methods
// follow the same rule.
BOOL CQVTPWorkspace::InitContextMenuManager()
{
    if (g_pQVTPContextMenuManager != NULL)
        return FALSE;
    new CQVTPContextMenuManager; // registers itself
    m_bContextMenuManagerAutocreated = TRUE;
    return TRUE;
}

BOOL CQVTPWorkspace::InitKeyboardManager()
{
    if (g_pQVTPKeyboardManager != NULL)
        return FALSE;
    new CQVTPKeyboardManager; // registers itself
    m_bKeyboardManagerAutocreated = TRUE;
    return TRUE;
}

BOOL CQVTPWorkspace::InitShellManager()
{
    if (g_pQVTPShellManager != NULL)
        return FALSE;
    new CQVTPShellManager; // registers itself
    m_bShellManagerAutocreated = TRUE;
    return TRUE;
}

BOOL CQVTPWorkspace::InitTooltipManager()
{
    if (g_pQVTPTooltipManager != NULL)
        return FALSE;
    new CQVTPTooltipManager; // registers itself
    m_bTooltipManagerAutocreated = TRUE;
    return TRUE;
}

// ---- paths, versions, values ------------------------------------------------------------------

CString CQVTPWorkspace::BuildSectionPath(LPCTSTR lpszSubSection)
{
    // Callers must test for the empty path. Adding a subsection to it would produce a path that
    // starts at the root of the hive, so it is returned unchanged. The base has to end in a
    // backslash already, as the subsection is appended directly.
    CString strPath = QVTPBuildRegistryPath(m_strRegSection, NULL);
    if (strPath.IsEmpty())
        return strPath;
    if (lpszSubSection != NULL && *lpszSubSection != 0)
    {
        strPath += lpszSubSection;
        strPath += _T("\\");
    }
    return strPath;
}

// Packs a version into one number that can be compared with < and >. If either part is -1, the
// result is -1, meaning no version.
int CQVTPWorkspace::PackStateVersion(int nMajor, int nMinor)
{
    if (nMajor == -1 || nMinor == -1)
        return -1;
    // nTens is either 0 or at least 256, so the test below really asks whether the minor has one
    // digit. 6.5 gives 0 + 5 * 256 and 6.50 gives 5 * 256 + 0, both 394496 in total; 6.52 adds 2 *
    // 16 and gives 394528.
    const int nTens = (nMinor / 10) * 256;
    // A one-digit minor counts as tens: 6.5 is 6.50.
    const int nUnits = nTens < 10 ? (nMinor % 10) * 256 : (nMinor % 10) * 16;
    return nMajor * 65536 + nTens + nUnits;
}

int CQVTPWorkspace::GetStateVersion() const
{
    // While LoadState runs this is the version found in the store, or -1 if none was accepted.
    // After LoadState it is the version this code writes.
    return PackStateVersion(m_iSavedVersionMajor, m_iSavedVersionMinor);
}

int CQVTPWorkspace::ReadSectionInt(LPCTSTR lpszName, int nDefault)
{
    const CString strSection = BuildSectionPath(NULL);
    if (strSection.IsEmpty())
        return nDefault;
    CQVTPRegistry reg(FALSE, TRUE);
    int nValue = nDefault;
    // A missing key, a missing value and a value of the wrong type all lead to the default, so the
    // caller cannot tell them apart.
    if (!reg.Open(strSection) || !ReadDWordValue(reg, lpszName, nValue))
        return nDefault;
    return nValue;
}

BOOL CQVTPWorkspace::WriteSectionInt(LPCTSTR lpszName, int nValue)
{
    const CString strSection = BuildSectionPath(NULL);
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPRegistry reg(FALSE, FALSE);
    // The value is written only once the key exists, and TRUE means that both steps succeeded.
    return reg.CreateKey(strSection) && reg.WriteInt(lpszName, nValue);
}

// ---- pinned paths -----------------------------------------------------------------------------

BOOL CQVTPWorkspace::IsPathPinned(LPCTSTR lpszPath, BOOL bFiles)
{
    if (lpszPath == NULL)
        return FALSE;
    const CStringArray& paths = GetPinnedPaths(bFiles);
    for (INT_PTR i = 0; i < paths.GetSize(); i++)
    {
        // Case is ignored as in Windows file names, so "C:\Docs\a.txt" and "c:\docs\A.TXT" are the
        // same entry. Nothing else is normalised: a relative path and its full form count as
        // different.
        if (paths[i].CompareNoCase(lpszPath) == 0)
            return TRUE;
    }
    return FALSE;
}

void CQVTPWorkspace::PinPath(LPCTSTR lpszPath, BOOL bFiles, BOOL bPin)
{
    if (lpszPath == NULL || *lpszPath == 0)
        return;
    // This is a reference to the live list chosen by bFiles, so changes take effect at once; they
    // reach the registry with the next SaveState.
    CStringArray& paths = GetPinnedPaths(bFiles);
    if (bPin)
    {
        // Pinning a path again keeps the existing entry with its place and spelling.
        if (!IsPathPinned(lpszPath, bFiles))
            paths.Add(lpszPath);
        return;
    }
    for (INT_PTR i = 0; i < paths.GetSize(); i++)
    {
        if (paths[i].CompareNoCase(lpszPath) == 0)
        {
            // Removal shifts the later entries down and shortens the list, so the search ends
            // here.
            paths.RemoveAt(i);
            return;
        }
    }
}

// ---- load and save --------------------------------------------------------------------------

BOOL CQVTPWorkspace::LoadVersionAndPinned()
{
    CQVTPRegistry reg(FALSE, TRUE);
    if (!reg.Open(BuildSectionPath(kVersionKey)))
        return FALSE;
    // The values stay in locals until all checks have passed, so a refused version leaves the -1
    // set by LoadState in the members.
    int nMajor = -1, nMinor = -1;
    if (!ReadDWordValue(reg, _T("Major"), nMajor) || !ReadDWordValue(reg, _T("Minor"), nMinor))
        return FALSE;
    // Formats up to the one written here are known; anything else would be misread.
    if (nMajor < 1 || nMinor < 0 || nMinor > 99 ||
        PackStateVersion(nMajor, nMinor) > PackStateVersion(StateVersionMajor, StateVersionMinor))
        return FALSE;
    m_iSavedVersionMajor = nMajor;
    m_iSavedVersionMinor = nMinor;

    // The pinned lists live beneath the version key: the store opens relative to the key
    // it holds. A damaged list leaves the current one.
    if (reg.Open(BuildSectionPath(kPinnedKey)))
    {
        // Each list is read into its own array first, so a failure in one affects neither the
        // other list nor the one in memory.
        CStringArray arFiles, arFolders;
        if (reg.ReadStringArray(_T("PinnedFiles"), arFiles))
            m_arPinnedFiles.Copy(arFiles);
        if (reg.ReadStringArray(_T("PinnedFolders"), arFolders))
            m_arPinnedFolders.Copy(arFolders);
    }
    // Missing pinned lists do not count as failure: a valid version alone allows the rest of the
    // state to be read.
    return TRUE;
}

BOOL CQVTPWorkspace::LoadState(LPCTSTR lpszSectionName, CQVTPFrameImpl* pFrameImpl)
{
    // The new name is kept: later loads, saves and single values use it until another name is
    // given.
    if (lpszSectionName != NULL)
        m_strRegSection = lpszSectionName;
    const CString strSection = BuildSectionPath(NULL);
    OnBeforeLoadState();

    // Without this reset, a second load that finds no valid version would still report the version
    // of the first.
    m_iSavedVersionMajor = -1;
    m_iSavedVersionMinor = -1;
    // Without a known version nothing of the stored state is read.
    const BOOL bRead = !strSection.IsEmpty() && LoadVersionAndPinned();

    if (bRead)
    {
        CQVTPToolBar::LoadParameters(strSection);
        CQVTPCommandManager::GetInstance()->LoadState(strSection);
    }

    // Recording is switched on again further down. There is no return in between, and a new one
    // would leave it off for the whole process.
    if (m_bResourceSmartUpdate)
        CQVTPToolbarButton::RecordImages = FALSE;

    CFrameWnd* pFrame = pFrameImpl != NULL ? pFrameImpl->m_pFrame : NULL;
    BOOL bResourceChanged = FALSE;
    if (pFrameImpl != NULL)
    {
        // This does not depend on bRead, so a first start with an empty registry gets its menu bar
        // too.
        if (m_bCreateMissingMenuBar)
            pFrameImpl->CreateDefaultMenuBar();
        if (bRead)
        {
            pFrameImpl->SetInputMode(ReadSectionInt(_T("InputMode"), 0));
            QVTPLoadRebarStates(strSection, pFrame);

            // The old value is kept because a caller may have suspended layout already; setting
            // plain FALSE at the end would resume it too early.
            const BOOL bOldSuspended = CQVTPDockManager::LayoutSuspended;
            CQVTPDockManager::LayoutSuspended = TRUE;
            CObList& toolbars = CQVTPToolBar::GetAllToolbars();
            for (POSITION pos = toolbars.GetHeadPosition(); pos != NULL;)
            {
                // GetNext moves the position on before the bar is used, so the loop no longer
                // depends on the entry of that bar.
                CQVTPToolBar* pBar = LiveToolBar(toolbars.GetNext(pos), m_bLoadSaveFrameBarsOnly, pFrame);
                // Floating toolbars are passed over in this loop, although SaveState writes them
                // as well.
                if (pBar == NULL || pBar->IsFloating())
                    continue;
                pBar->LoadState(strSection, -1, (UINT)-1);
                // One changed toolbar is enough to have the images of all live toolbars reset
                // below when smart update is on.
                if (pBar->WereOriginalItemsChanged())
                    bResourceChanged = TRUE;
            }
            if (m_bLoadUserToolbars)
                pFrameImpl->LoadUserToolbars();
            pFrameImpl->LoadTearOffBars();
            CQVTPDockManager::LayoutSuspended = bOldSuspended;

            // MFC places bars that already exist, so this follows the loading of user and tear-off
            // bars. It takes a profile section name, not the full registry path held in
            // strSection.
            if (m_bRegistryDockState && IsLive(pFrame))
                pFrame->LoadBarState(m_strRegSection + kControlBarsProfile);
            if (m_iSavedVersionMajor != -1 && m_iSavedVersionMinor != -1)
            {
                pFrameImpl->LoadDockState(strSection);
                pFrameImpl->ApplyDockState();
            }
            if (m_bRestoreMainPlacement)
                RestoreMainPlacement(pFrame);
        }
    }

    // The managers are loaded even without a frame, but none is created for the purpose: state for
    // a missing manager is left unread.
    if (bRead)
    {
        if (g_pQVTPMouseManager != NULL)
            g_pQVTPMouseManager->LoadState(strSection);
        if (g_pQVTPContextMenuManager != NULL)
            g_pQVTPContextMenuManager->LoadState(strSection);
        if (g_pQVTPKeyboardManager != NULL)
            g_pQVTPKeyboardManager->LoadState(strSection, pFrame);
        if (g_pQVTPUserToolsManager != NULL)
            g_pQVTPUserToolsManager->LoadState(strSection);
    }
    if (pFrameImpl != NULL && pFrameImpl->m_pRibbonBar != NULL)
        pFrameImpl->m_pRibbonBar->RecalcLayout();

    if (m_bResourceSmartUpdate)
        CQVTPToolbarButton::RecordImages = TRUE;

    // A forced reset happens on every load, while smart update needs a toolbar whose original
    // items changed. The loop covers all live toolbars, whatever m_bLoadSaveFrameBarsOnly says.
    if (m_bForceImageReset || (m_bResourceSmartUpdate && bResourceChanged))
    {
        CObList& toolbars = CQVTPToolBar::GetAllToolbars();
        for (POSITION pos = toolbars.GetHeadPosition(); pos != NULL;)
        {
            CQVTPToolBar* pBar = LiveToolBar(toolbars.GetNext(pos), FALSE, NULL);
            if (pBar != NULL)
                pBar->ResetAllImages();
        }
        if (IsLive(pFrame))
            pFrame->RecalcLayout();
    }

    // The hook runs before the version members change, so it can still ask GetStateVersion which
    // format was loaded; -1 tells it that nothing was read.
    OnAfterLoadState();
    m_iSavedVersionMajor = StateVersionMajor;
    m_iSavedVersionMinor = StateVersionMinor;

    if (IsLive(pFrame) && pFrame->IsZoomed())
        pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // TRUE is returned even if no stored state was found, so it does not tell the caller that
    // anything was restored.
    return TRUE;
}

BOOL CQVTPWorkspace::SaveState(LPCTSTR lpszSectionName, CQVTPFrameImpl* pFrameImpl)
{
    // With saving switched off, the section name stays as it was and neither hook runs.
    if (!m_bSaveState)
        return FALSE;
    if (lpszSectionName != NULL)
        m_strRegSection = lpszSectionName;
    const CString strSection = BuildSectionPath(NULL);
    OnBeforeSaveState();

    // Without a registry key there is no place for the state (an empty path would name
    // the root of the user's hive).
    if (!strSection.IsEmpty())
    {
        {
            // One store for both keys: "Pinned" is created beneath the version key.
            CQVTPRegistry reg(FALSE, FALSE);
            if (reg.CreateKey(BuildSectionPath(kVersionKey)))
            {
                // LoadVersionAndPinned needs both numbers. If either is missing, the next load
                // ignores everything written below.
                reg.WriteInt(_T("Major"), StateVersionMajor);
                reg.WriteInt(_T("Minor"), StateVersionMinor);
            }
            if (reg.CreateKey(BuildSectionPath(kPinnedKey)))
            {
                reg.Write(_T("PinnedFiles"), m_arPinnedFiles);
                reg.Write(_T("PinnedFolders"), m_arPinnedFolders);
            }
        }

        CQVTPToolBar::SaveParameters(strSection);
        CQVTPCommandManager::GetInstance()->SaveState(strSection);

        CFrameWnd* pFrame = pFrameImpl != NULL ? pFrameImpl->m_pFrame : NULL;
        if (pFrameImpl != NULL)
        {
            // The section name must be formed exactly as in LoadState, or the bar positions are
            // not found again.
            if (m_bRegistryDockState && IsLive(pFrame))
                pFrame->SaveBarState(m_strRegSection + kControlBarsProfile);
            WriteSectionInt(_T("InputMode"), pFrameImpl->GetInputMode());
            pFrameImpl->SaveDockState(strSection);

            CObList& toolbars = CQVTPToolBar::GetAllToolbars();
            for (POSITION pos = toolbars.GetHeadPosition(); pos != NULL;)
            {
                // The frame filter is the same as in LoadState, but floating toolbars are included
                // here.
                CQVTPToolBar* pBar = LiveToolBar(toolbars.GetNext(pos), m_bLoadSaveFrameBarsOnly, pFrame);
                if (pBar != NULL)
                    pBar->SaveState(strSection, -1, (UINT)-1);
            }
            pFrameImpl->SaveUserToolbars(m_bLoadSaveFrameBarsOnly);
            pFrameImpl->SaveTearOffBars(m_bLoadSaveFrameBarsOnly);
            QVTPSaveRebarStates(strSection, pFrame);
            pFrameImpl->StoreWindowPlacement();
        }
    }

    // The user images go to their own file.
    if (CQVTPToolBarImages* pUserImages = CQVTPToolBar::GetUserImages())
        pUserImages->Save();

    // The managers need a registry path, while the user images above are saved even without one.
    if (!strSection.IsEmpty())
    {
        CFrameWnd* pFrame = pFrameImpl != NULL ? pFrameImpl->m_pFrame : NULL;
        if (g_pQVTPMouseManager != NULL)
            g_pQVTPMouseManager->SaveState(strSection);
        if (g_pQVTPContextMenuManager != NULL)
            g_pQVTPContextMenuManager->SaveState(strSection);
        if (g_pQVTPKeyboardManager != NULL)
            g_pQVTPKeyboardManager->SaveState(strSection, pFrame);
        if (g_pQVTPUserToolsManager != NULL)
            g_pQVTPUserToolsManager->SaveState(strSection);
    }

    OnAfterSaveState();
    // TRUE means that the save ran to its end; results of the single registry writes are not
    // collected.
    return TRUE;
}

void CQVTPWorkspace::SaveFrameState(CQVTPFrameImpl* pFrameImpl)
{
    // NULL keeps the section name set by the last call that gave one.
    SaveState(NULL, pFrameImpl);
}

BOOL CQVTPWorkspace::DeleteSavedState(LPCTSTR lpszSectionName)
{
    // Deleting under another name also makes that name the current section, so a later save
    // without a name goes there.
    if (lpszSectionName != NULL)
        m_strRegSection = lpszSectionName;
    CQVTPRegistry reg(FALSE, FALSE);
    return reg.DeleteKey(BuildSectionPath(NULL)); // refuses the empty path
}

BOOL CQVTPWorkspace::LoadFrameState(CQVTPMDIFrameWnd* pFrame, LPCTSTR lpszSectionName)
{
    // The pointer test comes first so that m_Impl is not taken from a null frame. As LoadState
    // returns TRUE, FALSE here means there was no frame.
    return pFrame != NULL && LoadState(lpszSectionName, &pFrame->m_Impl);
}

BOOL CQVTPWorkspace::LoadFrameState(CQVTPFrameWnd* pFrame, LPCTSTR lpszSectionName)
{
    return pFrame != NULL && LoadState(lpszSectionName, &pFrame->m_Impl);
}

// ---- main-window placement --------------------------------------------------------------------

BOOL CQVTPWorkspace::ReadMainPlacement(CRect& rectNormal, int& nFlags, int& nShowCmd)
{
    const CString strKey = BuildSectionPath(kPlacementKey);
    if (strKey.IsEmpty())
        return FALSE;
    CQVTPRegistry reg(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    // Outside input: a rectangle of exactly four LONGs, two real DWORDs and a show
    // command a window can take.
    CRect rect;
    int nReadFlags = 0, nReadShowCmd = 0;
    // ValueExists supplies the type and size, so it has to precede those tests, and ReadRect runs
    // only on a binary value of exactly 16 bytes.
    if (!reg.ValueExists(_T("MainWindowRect")) || reg.GetLastType() != REG_BINARY ||
        reg.GetLastSize() != 4 * sizeof(LONG) || !reg.ReadRect(_T("MainWindowRect"), rect))
        return FALSE;
    if (!ReadDWordValue(reg, _T("Flags"), nReadFlags) || !ReadDWordValue(reg, _T("ShowCmd"), nReadShowCmd))
        return FALSE;
    // SW_HIDE is 0 and falls below the range, so a stored hidden state is refused.
    if (nReadShowCmd < SW_SHOWNORMAL || nReadShowCmd > SW_MAX)
        return FALSE;
    if (!HasWindowSize(rect))
        return FALSE;
    // The outputs are set only after every check, so a caller keeps its own values on failure.
    rectNormal = rect;
    nFlags = nReadFlags;
    nShowCmd = nReadShowCmd;
    return TRUE;
}

BOOL CQVTPWorkspace::WriteMainPlacement(const CRect& rectNormal, int nFlags, int nShowCmd)
{
    const CString strKey = BuildSectionPath(kPlacementKey);
    if (strKey.IsEmpty())
        return FALSE;
    CQVTPRegistry reg(FALSE, FALSE);
    // The chain stops at the first failed step, and TRUE means that all three values were written.
    return reg.CreateKey(strKey) && reg.WriteRect(_T("MainWindowRect"), rectNormal) &&
           reg.WriteInt(_T("Flags"), nFlags) && reg.WriteInt(_T("ShowCmd"), nShowCmd);
}

BOOL CQVTPWorkspace::RestoreMainPlacement(CWnd* pWnd)
{
    CWinApp* pApp = AfxGetApp();
    // A program started through COM to serve another one keeps the place it was given, as its
    // window is not opened by the user.
    if (pApp != NULL && QVTPIsRunEmbeddedOrAutomated(pApp->m_lpCmdLine))
        return FALSE;
    CRect rect;
    int nFlags = 0, nShowCmd = SW_SHOWNORMAL;
    if (!ReadMainPlacement(rect, nFlags, nShowCmd))
        return FALSE;
    if (!IsLive(pWnd))
        return FALSE;
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    // Reading the current placement first keeps the fields that are not restored, such as the
    // minimised position. The length must be set before the call. If the stored rectangle does not
    // fit, rcNormalPosition also stays as read here.
    pWnd->GetWindowPlacement(&wp);
    // Only the normal and the maximised state come back (a frame is stored so); a damaged
    // store must not start the program minimised or hidden away.
    wp.showCmd = nShowCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // A damaged or foreign store must not put the frame where no one sees it: it comes back
    // on the work area as a new frame does, or keeps its own place.
    CRect rectPlaced;
    if (FitStoredPlace(rect, WorkAreaNear(rect.TopLeft()), rectPlaced))
    {
        // The stored rectangle is in screen coordinates, the placement in work-area ones.
        CRect rectWork;
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
        // With a taskbar 60 pixels wide on the left, the work area starts at (60, 0), and a stored
        // left edge of 100 becomes 40. Without this shift the window would move by the taskbar
        // width at each start.
        rectPlaced.OffsetRect(-rectWork.left, -rectWork.top);
        wp.rcNormalPosition = rectPlaced;
    }
    pWnd->SetWindowPlacement(&wp);
    return TRUE;
}

BOOL CQVTPWorkspace::FitStoredPlace(const CRect& rectStored, const CRect& rectWork, CRect& rectPlaced)
{
    CRect rectInter;
    // No overlap, including edges that merely touch, means that the stored place cannot be seen;
    // rectPlaced is then left alone.
    if (!rectInter.IntersectRect(rectStored, rectWork))
        return FALSE;
    // The size comes from the stored rectangle, not from the overlap, so moving a window inwards
    // does not shrink it. A stored (-100, 50, 700, 650) on a work area (0, 0, 1920, 1040) becomes
    // (0, 50, 800, 650). The right and bottom edges may still reach past the work area.
    const CSize size(std::min(rectStored.Width(), rectWork.Width()), std::min(rectStored.Height(), rectWork.Height()));
    rectPlaced = CRect(rectInter.TopLeft(), size);
    return TRUE;
}

BOOL CQVTPWorkspace::HasWindowSize(const CRect& rect)
{
    // The subtraction is done in 64 bits because stored edges can be extreme: from -2000000000 to
    // 2000000000 the width is 4000000000, which an int cannot hold. Passing this test makes the
    // later use of Width() and Height() free of overflow.
    const LONGLONG nWidth = static_cast<LONGLONG>(rect.right) - rect.left;
    const LONGLONG nHeight = static_cast<LONGLONG>(rect.bottom) - rect.top;
    return nWidth > 0 && nHeight > 0 && nWidth <= INT_MAX && nHeight <= INT_MAX;
}

CRect CQVTPWorkspace::WorkAreaNear(CPoint pt)
{
    CRect rectWork;
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    // The nearest monitor is chosen even when the point lies on none, as after a second screen was
    // unplugged. If its data cannot be read, the work area of the primary monitor is used.
    const HMONITOR hMonitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
    if (hMonitor != NULL && ::GetMonitorInfo(hMonitor, &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    return rectWork;
}

// ---- commands and menus -----------------------------------------------------------------------

BOOL CQVTPWorkspace::ExecuteViewMouseCommand(CWnd* pWndView, int iViewId)
{
    if (g_pQVTPMouseManager == NULL)
        return FALSE;
    const UINT uiCmd = g_pQVTPMouseManager->GetDoubleClickCommand(iViewId);
    // Both values stand for no command assigned to this view; the user hears a beep and nothing is
    // sent.
    if (uiCmd == 0 || uiCmd == (UINT)-1)
    {
        ::MessageBeep((UINT)-1);
        return FALSE;
    }
    // User tools come first: a command that InvokeTool handles is not sent to the frame as well.
    if (g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->InvokeTool(uiCmd))
        return TRUE;
    // Going through QVTPTopFrameOf means that a forced top frame receives the command instead of
    // the view's own frame. Without a view the main window is the target.
    CWnd* pTarget = pWndView != NULL ? QVTPTopFrameOf(pWndView) : AfxGetMainWnd();
    if (IsLive(pTarget))
        pTarget->SendMessage(WM_COMMAND, uiCmd);
    // TRUE means that a command was assigned; it is returned even if no live window was there to
    // receive it.
    return TRUE;
}

BOOL CQVTPWorkspace::TrackContextMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWndOwner)
{
    // No manager is created on demand: InitContextMenuManager, or the application, must have
    // provided one before.
    if (g_pQVTPContextMenuManager == NULL)
        return FALSE;
    return g_pQVTPContextMenuManager->ShowPopupMenu(uiMenuResId, point.x, point.y, pWndOwner, FALSE, FALSE);
}

void CQVTPWorkspace::ShowContextHelp(CWnd* pWnd, DWORD_PTR dwData)
{
    // Without an application object the help file is NULL. For HELP_CONTEXTMENU, dwData must point
    // to pairs of control and help ids ending with a zero pair, and the array has to stay valid
    // during the call.
    CWinApp* pApp = AfxGetApp();
    ::WinHelp(pWnd != NULL ? pWnd->GetSafeHwnd() : NULL, pApp != NULL ? pApp->m_pszHelpFilePath : NULL,
              HELP_CONTEXTMENU, dwData);
}

BOOL CQVTPWorkspace::OnShowPopupMenu(CQVTPPopupMenu* /*pMenuPopup*/)
{
    return FALSE;
}
