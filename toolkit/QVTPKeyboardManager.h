// Editable, persistent accelerator tables, the names of shortcut keys and the edit that
// captures a key combination.
#ifndef VORNA_TOOLKIT_QVTPKEYBOARDMANAGER_H
#define VORNA_TOOLKIT_QVTPKEYBOARDMANAGER_H

#include <afx.h>
#include <afxwin.h>

#include <set>

class CFrameWnd;
class CMultiDocTemplate;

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

    // Replaces the tables of the multi-document templates (by resource id) and of the
    // default frame (index 0) by stored ones. Always TRUE.
    BOOL LoadState(LPCTSTR lpszProfileName = NULL, CFrameWnd* pDefaultFrame = NULL);
    BOOL SaveState(LPCTSTR lpszProfileName = NULL, CFrameWnd* pDefaultFrame = NULL);

    // The stored records of one table ("%sQVTKeyboard-%d", binary value "Accelerators",
    // 6 bytes a record) as a new table; commands that may not be customized become 0. An
    // empty stored value answers TRUE with no table: the user removed every key.
    BOOL ReadAcceleratorTable(LPCTSTR lpszRegPath, int iIndex, HACCEL& hAccelTable);
    // FALSE for an empty table or when the key cannot be made.
    BOOL WriteAcceleratorTable(LPCTSTR lpszRegPath, int iIndex, HACCEL hAccelTable);
    // Stores an empty value: the target's last key was removed.
    BOOL WriteRemovedTable(LPCTSTR lpszRegPath, int iIndex);
    // Puts the table in place of the template's shared one (and in its children that still
    // use the old one) or of the frame's (the main frame without one). The replaced table
    // is destroyed only when this manager made it; TRUE when a table was replaced.
    BOOL InstallAcceleratorTable(CMultiDocTemplate* pTemplate, HACCEL hAccelNew, CFrameWnd* pDefaultFrame);
    // A table made of the records, installed as above; destroyed again when nothing took it.
    BOOL InstallAcceleratorTable(CMultiDocTemplate* pTemplate, LPACCEL lpAccel, int nSize,
                                 CFrameWnd* pDefaultFrame);
    // Every table back to the one of its resource.
    virtual void ResetAllTables();
    // Whether the template's (or, without one, the frame's) every key was removed, by the
    // user or by a stored state that holds none: it has no table now, yet stays a target the
    // user may give keys again.
    BOOL LostEveryKey(CMultiDocTemplate* pTemplate, CFrameWnd* pDefaultFrame) const;

    // Whether the table was made by this manager (and may be destroyed when replaced).
    static BOOL IsCreatedTable(HACCEL hAccel);
    // Destroys a table made by this manager; tables loaded from resources are left alone.
    static void DestroyCreatedTable(HACCEL hAccel);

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

private:
    void NoteInstalled(CMultiDocTemplate* pTemplate, CFrameWnd* pDefaultFrame, BOOL bEmpty);

    std::set<UINT> m_setEmptiedTemplates; // by resource id
    std::set<const CFrameWnd*> m_setEmptiedFrames;
};

// The edit of the keyboard customization that captures the key combination typed into it:
// a click arms it, modifiers are collected until another key completes the combination.
class CKeyAssign : public CEdit
{
public:
    CKeyAssign();

    void ClearKey();
    void SetModifier(BYTE fVirtBit, BOOL bOn);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsKeyDefined() const { return m_bKeyDefined; }
    ACCEL const* GetAccel() const { return &m_Accel; }

    BOOL m_bKeyDefined; // a key other than Shift, Ctrl and Alt was pressed
    ACCEL m_Accel;      // the combination; cmd stays 0
    CQVTPKeyHelper m_Helper;
    BOOL m_bIsFocused;  // armed: the next ordinary key is taken

protected:
    // Keeps the capture complete or incomplete; TRUE: the message is swallowed.
    BOOL OnKey(const MSG& msg);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()
};

// The keyboard manager, or null while none exists.
extern CQVTPKeyboardManager* g_pQVTPKeyboardManager;

#endif  // VORNA_TOOLKIT_QVTPKEYBOARDMANAGER_H
