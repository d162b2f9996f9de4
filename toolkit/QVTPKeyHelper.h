// Readable names of accelerator keys (Ctrl+Shift+F5). Completed by its own component
// (the keyboard manager); the name forming is what tooltips of toolkit buttons call.
#pragma once

#include <afxwin.h>

class CQVTPKeyHelper : public CObject
{
public:
    explicit CQVTPKeyHelper(LPACCEL lpAccel) : m_lpAccel(lpAccel) {}

    // The modifiers' names joined with the key's name by "+".
    void Format(CString& str) const;

protected:
    void AddVirtKeyStr(CString& str, UINT uiVirtKey, BOOL bLast = FALSE) const;

    LPACCEL m_lpAccel;
};
