// Key names of accelerators, as the keyboard layout spells them.
#include "QVTPKeyHelper.h"

#include <wctype.h>

// Builds the display text of an accelerator: modifiers in the fixed order Ctrl, Shift, Alt, each
// followed by a plus sign, then the key itself. AddVirtKeyStr gets key names from the active
// keyboard layout; without an accelerator the text stays empty.
void CQVTPKeyHelper::Format(CString& str) const
{
    str.Empty();
    if (m_lpAccel == NULL)
        return;
    if (m_lpAccel->fVirt & FCONTROL)
        AddVirtKeyStr(str, VK_CONTROL);
    if (m_lpAccel->fVirt & FSHIFT)
        AddVirtKeyStr(str, VK_SHIFT);
    if (m_lpAccel->fVirt & FALT)
        AddVirtKeyStr(str, VK_MENU);
    if (m_lpAccel->fVirt & FVIRTKEY)
        AddVirtKeyStr(str, m_lpAccel->key, TRUE);
    else if ((m_lpAccel->key & 0xFF) != 27)
        str += (TCHAR)(m_lpAccel->key & 0xFF);
}

void CQVTPKeyHelper::AddVirtKeyStr(CString& str, UINT uiVirtKey, BOOL bLast) const
{
    CString strKey;
    if (uiVirtKey == VK_PAUSE)
    {
        strKey = _T("Pause");
    }
    else
    {
        const UINT nScan = ::MapVirtualKeyEx(uiVirtKey, MAPVK_VK_TO_VSC, ::GetKeyboardLayout(0));
        // GetKeyNameText expects the scan code from bit 16 up, as in a key message: scan code 0x1D
        // gives 0x1D0001.
        LONG lParam = (LONG)((nScan << 16) + 1);
        // Page, arrow, insert and delete keys are named by their extended scan codes.
        if (uiVirtKey >= VK_PRIOR && uiVirtKey <= VK_HELP)
            lParam |= 0x1000000;
        TCHAR szName[50] = {0};
        ::GetKeyNameText(lParam, szName, 50);
        strKey = szName;
        strKey.MakeLower();
        for (int i = 0; i < strKey.GetLength(); i++)
        {
            // Only the first letter is raised again, so "CTRL" becomes "Ctrl" and "F5" stays "F5".
            if (::IsCharLower(strKey[i]))
            {
                strKey.SetAt(i, (TCHAR)towupper((wint_t)strKey[i]));
                break;
            }
        }
    }
    str += strKey;
    if (!bLast)
        str += _T('+');
}
