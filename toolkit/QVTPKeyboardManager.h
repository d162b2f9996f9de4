// Editable, persistent accelerator tables and the names of shortcut keys. The manager's
// state load and save are declared for the workspace; the key names and the lookups of a
// command's keys in a frame's table are complete.
#pragma once

#include <afx.h>
#include <afxwin.h>

class CFrameWnd;

// Turns one accelerator record into a readable key name such as "Ctrl+Shift+F5".
class CQVTPKeyHelper : public CObject
{
public:
    explicit CQVTPKeyHelper(LPACCEL lpAccel = NULL) : m_lpAccel(lpAccel) {}

    // Modifiers Ctrl, Shift, Alt (names from the keyboard layout), then the key.
    void Format(CString& str) const;
    void SetAccelerator(LPACCEL lpAccel) { m_lpAccel = lpAccel; }

    // The layout's name of a virtual key, "Pause" for VK_PAUSE, with the first letter in
    // capitals and the rest lower case; bLast FALSE appends "+".
    static CString KeyName(UINT uiVirtKey, BOOL bLast);

protected:
    LPACCEL m_lpAccel;
};

class CQVTPKeyboardManager : public CObject
{
public:
    // The constructor registers the manager process-wide, the destructor clears that.
    CQVTPKeyboardManager();
    ~CQVTPKeyboardManager() override;

    BOOL LoadState(LPCTSTR lpszProfileName = NULL, CFrameWnd* pDefaultFrame = NULL);
    BOOL SaveState(LPCTSTR lpszProfileName = NULL, CFrameWnd* pDefaultFrame = NULL);

    // The key names of the command in the frame's default accelerator table, "; " between
    // them; only the first unless all keys are asked for. FALSE without a frame, a table or
    // a key. bIsDefaultFrame picks the cache kept for the main frame.
    static BOOL FindKeysForCommand(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame = FALSE);
    // Whether the frame's default table holds exactly this key with these fVirt bits.
    static BOOL IsKeyInTable(BYTE fVirt, WORD key, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame = FALSE);
    // Whether the key yields a character in the application's keyboard layout.
    static BOOL IsKeyPrintable(UINT nChar);
    // The character a mnemonic key stands for: numeric keypad digits as their characters
    // (Alt up), letters and Alt combinations as they are, others upper-cased.
    static UINT TranslateCharToUpper(UINT nChar);
    // Frees the copied tables (toolkit clean-up).
    static void FreeCaches();

    static void SetAllKeysListed(BOOL bAll) { s_bAllKeys = bAll; }
    static BOOL IsAllKeysListed() { return s_bAllKeys; }

protected:
    static BOOL s_bAllKeys;
};

// The keyboard manager, or null while none exists.
extern CQVTPKeyboardManager* g_pQVTPKeyboardManager;
