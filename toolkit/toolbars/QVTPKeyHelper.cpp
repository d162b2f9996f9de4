// Key names of accelerators and the lookups of a command's keys in a frame's table.
#include "QVTPKeyboardManager.h"

#include <afxframe.h>

#include <vector>

// Builds readable names for accelerator keys and finds which keys a frame's accelerator table
// assigns to a command. Lookups go through TableOf, which serves a cached copy of the table, and
// matches are turned into text by CQVTPKeyHelper::Format. s_bAllKeys decides whether a lookup
// lists all matching keys or stops at the first. The last two methods ask the keyboard layout what
// character a key gives.
BOOL CQVTPKeyboardManager::s_bAllKeys = FALSE;

namespace
{
// A copy of one accelerator table, kept until a lookup names another table: menus ask for
// the keys of every item they draw.
struct AccelCache
{
    HACCEL hAccel = NULL;
    std::vector<ACCEL> entries;

    // Only the handle is compared, so a table rebuilt under the same handle value is seen only
    // after FreeCaches. The returned reference shows another table's entries once For is called
    // with a different handle.
    const std::vector<ACCEL>& For(HACCEL hNew)
    {
        if (hNew != hAccel)
        {
            entries.clear();
            hAccel = hNew;
            // With no buffer, the call returns just the number of entries.
            const int n = ::CopyAcceleratorTable(hNew, NULL, 0);
            if (n > 0)
            {
                entries.resize((size_t)n);
                const int nCopied = ::CopyAcceleratorTable(hNew, entries.data(), n);
                entries.resize(nCopied > 0 ? (size_t)nCopied : 0);
            }
        }
        return entries;
    }
    void Free()
    {
        hAccel = NULL;
        // Swapping with an empty vector releases the memory, which clear would keep reserved.
        std::vector<ACCEL>().swap(entries);
    }
};

AccelCache s_cacheDefaultFrame; // the application's main frame
AccelCache s_cacheOtherFrame;   // any other frame

// The flag only chooses the cache, so alternating between the main frame and another does not
// evict either copy. NULL means no frame or no table.
const std::vector<ACCEL>* TableOf(CFrameWnd* pWndFrame, BOOL bIsDefaultFrame)
{
    if (pWndFrame == NULL)
        return NULL;
    const HACCEL hAccel = pWndFrame->GetDefaultAccelerator();
    if (hAccel == NULL)
        return NULL;
    return &(bIsDefaultFrame ? s_cacheDefaultFrame : s_cacheOtherFrame).For(hAccel);
}

// The layout is that of the application object's thread; without one, 0 selects the calling
// thread.
HKL ApplicationLayout()
{
    CWinApp* pApp = AfxGetApp();
    return ::GetKeyboardLayout(pApp != NULL ? pApp->m_nThreadID : 0);
}
} // namespace

// ---- key names -------------------------------------------------------------------------

CString CQVTPKeyHelper::KeyName(UINT uiVirtKey, BOOL bLast)
{
    CString strName;
    if (uiVirtKey == VK_PAUSE)
        strName = _T("Pause");
    else
    {
        const UINT nScan = ::MapVirtualKeyEx(uiVirtKey, MAPVK_VK_TO_VSC, ::GetKeyboardLayout(0));
        // GetKeyNameText expects the scan code in bits 16 to 23 and the extended-key flag in bit
        // 24: scan code 0x49 gives 0x490001, or 0x1490001 when extended.
        LONG lParam = (LONG)((nScan << 16) + 1);
        // Page Up … Help sit on the extended keys; without the bit the layout names the
        // numeric keypad's twins.
        if (uiVirtKey >= VK_PRIOR && uiVirtKey <= VK_HELP)
            lParam |= 0x1000000;
        TCHAR szName[50] = {0};
        ::GetKeyNameText(lParam, szName, 50);
        strName = szName;
        strName.MakeLower();
        // Only the first letter is raised: "PAGE UP" becomes "Page up", and "F5" stays "F5".
        for (int i = 0; i < strName.GetLength(); i++)
        {
            if (::IsCharLower(strName[i]))
            {
                strName.SetAt(i, (TCHAR)_totupper(strName[i]));
                break;
            }
        }
    }
    if (!bLast)
        strName += _T('+');
    return strName;
}

// Modifiers come in the fixed order Ctrl, Shift, Alt, so an English layout gives "Ctrl+Shift+S".
// Without an accelerator the string is empty.
void CQVTPKeyHelper::Format(CString& str) const
{
    str.Empty();
    if (m_lpAccel == NULL)
        return;
    if (m_lpAccel->fVirt & FCONTROL)
        str += KeyName(VK_CONTROL, FALSE);
    if (m_lpAccel->fVirt & FSHIFT)
        str += KeyName(VK_SHIFT, FALSE);
    if (m_lpAccel->fVirt & FALT)
        str += KeyName(VK_MENU, FALSE);
    if (m_lpAccel->fVirt & FVIRTKEY)
        str += KeyName(m_lpAccel->key, TRUE);
    else if (LOBYTE(m_lpAccel->key) != 27) // Escape has no printable form
        str += (TCHAR)LOBYTE(m_lpAccel->key);
}

// ---- lookups in a frame's table ----------------------------------------------------------

BOOL CQVTPKeyboardManager::FindKeysForCommand(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame)
{
    str.Empty();
    const std::vector<ACCEL>* pTable = TableOf(pWndFrame, bIsDefaultFrame);
    if (pTable == NULL)
        return FALSE;
    BOOL bFound = FALSE;
    for (const ACCEL& entry : *pTable)
    {
        if (entry.cmd != uiCmd)
            continue;
        ACCEL accel = entry;
        CString strKey;
        CQVTPKeyHelper(&accel).Format(strKey);
        if (!str.IsEmpty())
            str += _T("; ");
        str += strKey;
        bFound = TRUE;
        // With s_bAllKeys set, two entries give "Ctrl+C; Ctrl+K"; otherwise just "Ctrl+C".
        if (!s_bAllKeys)
            break;
    }
    return bFound;
}

BOOL CQVTPKeyboardManager::IsKeyInTable(BYTE fVirt, WORD key, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame)
{
    const std::vector<ACCEL>* pTable = TableOf(pWndFrame, bIsDefaultFrame);
    if (pTable == NULL)
        return FALSE;
    for (const ACCEL& entry : *pTable)
    {
        // The flags must match exactly, so any extra bit in fVirt prevents a match.
        if (entry.key == key && entry.fVirt == fVirt)
            return TRUE;
    }
    return FALSE;
}

void CQVTPKeyboardManager::FreeCaches()
{
    s_cacheDefaultFrame.Free();
    s_cacheOtherFrame.Free();
}

// ---- characters of keys --------------------------------------------------------------------

BOOL CQVTPKeyboardManager::IsKeyPrintable(UINT nChar)
{
    BYTE state[256] = {0};
    ::GetKeyboardState(state);
    WCHAR szChar[2] = {0};
    const UINT nScan = ::MapVirtualKey(nChar, MAPVK_VK_TO_VSC);
    // Uses the modifiers held at this moment. Dead keys return a negative value and so count as
    // not printable.
    return ::ToUnicodeEx(nChar, nScan, state, szChar, 2, 0, ApplicationLayout()) > 0;
}

UINT CQVTPKeyboardManager::TranslateCharToUpper(UINT nChar)
{
    const BOOL bAlt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
    if (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9 && !bAlt)
    {
        BYTE state[256] = {0};
        ::GetKeyboardState(state);
        WCHAR szChar[2] = {0};
        const UINT nScan = ::MapVirtualKey(nChar, MAPVK_VK_TO_VSC);
        if (::ToUnicodeEx(nChar, nScan, state, szChar, 2, 1, ApplicationLayout()) > 0)
        {
            // CharUpperW needs a terminated string, and ToUnicodeEx does not promise one.
            szChar[1] = 0;
            ::CharUpperW(szChar);
            return szChar[0];
        }
        return nChar;
    }
    if ((nChar >= 'A' && nChar <= 'Z') || bAlt)
        return nChar;
    return (UINT)_totupper((int)nChar);
}
