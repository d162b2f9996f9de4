// User tools: external programs, documents or web addresses bound to a contiguous range of
// commands, listed in menu order and saved with the UI state.
#ifndef VORNA_TOOLKIT_QVTPUSERTOOLSMANAGER_H
#define VORNA_TOOLKIT_QVTPUSERTOOLSMANAGER_H

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP without including it
#include <afxwin.h>

// One tool: menu text, command, arguments, initial directory and its icon.
class CQVTPUserTool : public CObject
{
    DECLARE_SERIAL(CQVTPUserTool)
public:
    CQVTPUserTool();
    ~CQVTPUserTool() override;

    void Serialize(CArchive& ar) override;

    // Runs the command through the shell; FALSE for an empty command or a shell failure.
    virtual BOOL Invoke();
    virtual HICON LoadToolIcon();
    virtual void CopyFrom(const CQVTPUserTool& src);
    // The shared web icon for addresses, else the shared tool icon.
    virtual HICON GetDefaultIcon();
    virtual void DestroyToolIcon();

    // A new command (compared without case) brings a new icon.
    void SetCommand(LPCTSTR lpszCmd);
    const CString& GetCommand() const { return m_strCommand; }
    UINT GetCommandId() const { return m_uiCmdId; }
    HICON GetIcon() const { return m_hIcon; }
    // The icon at its own size, centred in the rectangle (gray when the theme grays images).
    void DrawToolIcon(CDC* pDC, const CRect& rectImage);
    BOOL CopyIconToClipboard();

    // The shell call Invoke makes; tests replace it.
    typedef HINSTANCE(WINAPI* ShellExecuteFn)(HWND, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, INT);
    static ShellExecuteFn s_pfnShellExecute;
    // The two shared icons (frees them at toolkit clean-up).
    static void FreeSharedIcons();

    CString m_strLabel;
    CString m_strArguments;
    CString m_strInitialDirectory;
    UINT m_uiCmdId;

protected:
    CString m_strCommand;
    HICON m_hIcon;
    HICON m_hGrayIcon;

    friend class CQVTPUserToolsManager;
};

class CQVTPUserToolsManager : public CObject
{
public:
    // The constructor registers the manager process-wide, the destructor clears that and
    // deletes the tools.
    CQVTPUserToolsManager();
    CQVTPUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                          CRuntimeClass* pToolRTC = RUNTIME_CLASS(CQVTPUserTool), UINT uArgMenuID = 0,
                          UINT uInitDirMenuID = 0);
    ~CQVTPUserToolsManager() override;

    // A tool with the lowest free id of the range, or null when the range is used up.
    CQVTPUserTool* CreateNewTool();
    BOOL RemoveTool(CQVTPUserTool* pTool);
    BOOL MoveToolUp(CQVTPUserTool* pTool);
    BOOL MoveToolDown(CQVTPUserTool* pTool);
    CQVTPUserTool* FindTool(UINT uiCmdId) const;
    // Runs the tool bound to the command; FALSE when none is.
    BOOL InvokeTool(UINT uiCmdId);

    // "Tools" below the section path (default section "QVTUserToolsManager").
    BOOL LoadState(LPCTSTR lpszProfileName = NULL);
    BOOL SaveState(LPCTSTR lpszProfileName = NULL);

    BOOL IsUserToolCmd(UINT uiCmdId) const { return uiCmdId >= m_uiCmdFirst && uiCmdId <= m_uiCmdLast; }
    UINT GetToolsEntryCmd() const { return m_uiCmdToolsDummy; }
    const CObList& GetUserTools() const { return m_lstUserTools; }
    int GetMaxTools() const { return m_uiCmdLast >= m_uiCmdFirst ? (int)(m_uiCmdLast - m_uiCmdFirst + 1) : 0; }

    CString m_strFilter;
    CString m_strDefExt;
    UINT m_uiArgumentsMenuID;
    UINT m_uiInitDirMenuID;
    BOOL m_bKeepButtons; // removing a tool leaves its toolbar buttons

protected:
    void DeleteTools(CObList& list);

    CObList m_lstUserTools;
    UINT m_uiCmdToolsDummy;
    UINT m_uiCmdFirst;
    UINT m_uiCmdLast;
    CRuntimeClass* m_pToolRTC;
};

// The user-tools manager, or null: the application creates one.
extern CQVTPUserToolsManager* g_pQVTPUserToolsManager;

#endif  // VORNA_TOOLKIT_QVTPUSERTOOLSMANAGER_H
