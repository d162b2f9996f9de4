// The toolkit application: the class library's application joined with the workspace,
// plus the theme switch (25 theme numbers), the customize command and the toolbar
// options applied to a frame after its state is loaded.
#ifndef VORNA_TOOLKIT_QVTPWINAPP_H
#define VORNA_TOOLKIT_QVTPWINAPP_H

#include <afxwin.h>

#include "QVTPToolBarImages.h"
#include "QVTPWorkspace.h"

class CQVTPToolbarCustomize;

// Tab and ribbon settings that go with a theme; reset before every switch.
struct CQVTPThemeTabSettings
{
    BOOL m_bRibbonNewLook = FALSE;
    BOOL m_bRibbonMinimizeButton = FALSE;
    CString m_strMainButtonText;
    int m_nTabStyle = 3;
    int m_nTabOptionA = 0;
    BOOL m_bTabAutoColor = FALSE;
    int m_nTabOptionB = 0;
    int m_nTabOptionC = 1;
};

// Customization settings applied to a frame after its state is loaded.
struct CQVTPToolbarOptions
{
    BOOL m_bApply = FALSE;
    // When not 0, it and the paired value go to the frame.
    UINT m_nMenuOption = 0;
    UINT m_nCustomizeCommand = 0;
    CString m_strCustomizeLabel = _T("Customize...");
    BOOL m_bAddCustomizeButtons = TRUE;
    // Goes to the dock manager's toolbar context menu.
    UINT m_nMenuSetting = 0;
    UINT m_nPairedValue = 0;
    // Both bounds non-zero enable user-defined toolbars.
    UINT m_nFirstUserToolbarId = 0;
    UINT m_nLastUserToolbarId = 0;
    CString m_strUserImagesFile;
    // Option flags handed to the customization sheet.
    UINT m_nSheetFlags = 10;
};

class CQVTPWinApp : public CWinApp, public CQVTPWorkspace
{
    DECLARE_DYNAMIC(CQVTPWinApp)
public:
    // The highest theme number; larger numbers install nothing.
    enum { LastThemeNumber = 24 };

    explicit CQVTPWinApp(LPCTSTR lpszAppName = NULL);
    ~CQVTPWinApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    virtual void OnBeforeApplyVisualTheme(CQVTPThemeTabSettings& /*settings*/, CWnd* /*pWnd*/) {}
    virtual void OnAfterApplyVisualTheme(CWnd* /*pWnd*/) {}
    // FALSE unless the main window is a toolkit MDI frame and the sheet could be shown.
    virtual BOOL OpenCustomizeSheet();
    // The application may add pages here.
    virtual void OnBeforeShowCustomize(CQVTPToolbarCustomize* /*pSheet*/) {}

    // The workspace's load with the user toolbars, user images and remembered theme first.
    BOOL LoadState(LPCTSTR lpszSectionName = NULL, CQVTPFrameImpl* pFrameImpl = NULL) override;
    BOOL LoadStateAndTheme(LPCTSTR lpszSectionName, CQVTPFrameImpl* pFrameImpl);
    void OnBeforeSaveState() override;

    void ApplyThemeNumber(int nTheme);

    BOOL m_bMakeDpiAware;
    BOOL m_bAccessibilityEvents;
    BOOL m_bCreateTooltipManager;
    BOOL m_bCreateKeyboardManager;
    BOOL m_bCreateContextMenuManager;
    BOOL m_bCreateShellManager;
    int m_nCurrentTheme;
    // Locked and redrawn by the theme switch; null: the main window.
    CWnd* m_pThemeWnd;
    // The theme number is remembered in the registry (with more than one theme command).
    BOOL m_bThemeSwitching;
    CString m_strThemeValueName;
    // Menu commands that select a theme: command id to theme number.
    CMap<UINT, UINT, int, int> m_ThemeCommands;
    CQVTPToolBarImages m_UserImages;
    CQVTPThemeTabSettings m_ThemeTabSettings;
    CQVTPToolbarOptions m_ToolbarOptions;

private:
    BOOL RemembersTheme() const { return m_bThemeSwitching && m_ThemeCommands.GetCount() > 1; }
};

#endif  // VORNA_TOOLKIT_QVTPWINAPP_H
