// The toolkit application: start-up, exit, the theme switch and the customize command.
#include "QVTPWinApp.h"

#include "QVTPDockManager.h"
#include "QVTPFrameImpl.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPRibbonBar.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPToolbarCustomize.h"
#include "QVTPTooltipManager.h"
#include "QVTPVisualManager2007.h"
#include "QVTPVisualManager2010.h"
#include "QVTPVisualManager2013.h"
#include "QVTPVisualManagerCarbon.h"
#include "QVTPVisualManagerScenic.h"
#include "QVTPVisualManagerVS2013.h"

// Runs the application's start-up and exit and switches the visual theme by number. A number
// indexes kThemes, whose row gives the manager class, its style, and the tab and ribbon settings;
// ApplyThemeNumber installs the manager and then pushes the settings to the frame. It runs first
// from the constructor with no window, again while the frame loads its state, and later from the
// commands held in m_ThemeCommands. The current number is written out when state is saved and at
// exit, and read back in LoadStateAndTheme.
IMPLEMENT_DYNAMIC(CQVTPWinApp, CWinApp)

namespace {

// Which class's style operation a theme number sets before it installs the class.
enum StyleSetter
{
    NoStyle,
    Style2007,
    Style2010,
    StyleVS2012, // shared by the VS2012 and VS2013 themes
    Style2013
};

// The ribbon settings of a theme: none, the new look with "File" and the minimize button,
// or the Windows 7 look (new look; "File" and the button only on Windows 8 or later).
enum RibbonLook
{
    RibbonOld,
    RibbonNew,
    RibbonScenic
};

// One row of kThemes. nStyle has no effect when eSetter is NoStyle. The options A, B and C end up
// as the close button mode, the large font and the drawn frame of the MDI tabs.
struct ThemeNumber
{
    CRuntimeClass* pClass;
    StyleSetter eSetter;
    int nStyle;
    int nTabStyle, nOptionA;
    BOOL bAutoColor;
    int nOptionB, nOptionC;
    RibbonLook eRibbon;
};

// The position of a row is the theme number that gets saved, so inserting or moving rows changes
// what stored numbers mean. Style numbers need not follow row order: theme 7 is the 2007 class
// with style 3 and theme 8 the same class with style 2. A missing row would be zero-filled and
// have a null class.
const ThemeNumber kThemes[CQVTPWinApp::LastThemeNumber + 1] = {
    {RUNTIME_CLASS(CQVTPWinXPVisualManager), NoStyle, 0, 3, 0, FALSE, 0, 1, RibbonOld},
    {RUNTIME_CLASS(CQVTPVisualManager), NoStyle, 0, 3, 0, FALSE, 0, 1, RibbonOld},
    {RUNTIME_CLASS(CQVTPVisualManagerXP), NoStyle, 0, 3, 0, FALSE, 0, 1, RibbonOld},
    {RUNTIME_CLASS(CQVTPVisualManager2003), NoStyle, 0, 4, 1, TRUE, 0, 1, RibbonOld},
    {RUNTIME_CLASS(CQVTPVisualManagerVS2005), NoStyle, 0, 5, 0, FALSE, 0, 1, RibbonOld},
    {RUNTIME_CLASS(CQVTPVisualManager2007), Style2007, 0, 4, 1, TRUE, 0, 1, RibbonOld},
    {RUNTIME_CLASS(CQVTPVisualManager2007), Style2007, 1, 4, 1, TRUE, 0, 1, RibbonOld},
    {RUNTIME_CLASS(CQVTPVisualManager2007), Style2007, 3, 4, 1, TRUE, 0, 1, RibbonOld},
    {RUNTIME_CLASS(CQVTPVisualManager2007), Style2007, 2, 4, 1, TRUE, 0, 1, RibbonOld},
    {RUNTIME_CLASS(CQVTPVisualManagerCarbon), NoStyle, 0, 3, 0, FALSE, 0, 1, RibbonOld},
    {RUNTIME_CLASS(CQVTPVisualManagerVS2008), NoStyle, 0, 5, 0, FALSE, 0, 1, RibbonOld},
    {RUNTIME_CLASS(CQVTPVisualManagerVS2010), NoStyle, 0, 3, 3, FALSE, 0, 0, RibbonOld},
    {RUNTIME_CLASS(CQVTPVisualManagerScenic), NoStyle, 0, 4, 1, TRUE, 0, 1, RibbonScenic},
    {RUNTIME_CLASS(CQVTPVisualManager2010), Style2010, 0, 4, 1, TRUE, 0, 1, RibbonNew},
    {RUNTIME_CLASS(CQVTPVisualManager2010), Style2010, 2, 3, 1, FALSE, 0, 1, RibbonNew},
    {RUNTIME_CLASS(CQVTPVisualManager2010), Style2010, 1, 4, 1, TRUE, 0, 1, RibbonNew},
    {RUNTIME_CLASS(CQVTPVisualManagerVS2012), StyleVS2012, 0, 3, 3, FALSE, 0, 0, RibbonNew},
    {RUNTIME_CLASS(CQVTPVisualManagerVS2012), StyleVS2012, 1, 3, 3, FALSE, 0, 0, RibbonNew},
    {RUNTIME_CLASS(CQVTPVisualManagerVS2012), StyleVS2012, 2, 3, 3, FALSE, 0, 0, RibbonNew},
    {RUNTIME_CLASS(CQVTPVisualManager2013), Style2013, 0, 3, 1, FALSE, 1, 0, RibbonNew},
    {RUNTIME_CLASS(CQVTPVisualManager2013), Style2013, 1, 3, 1, FALSE, 1, 0, RibbonNew},
    {RUNTIME_CLASS(CQVTPVisualManager2013), Style2013, 2, 3, 1, FALSE, 1, 0, RibbonNew},
    {RUNTIME_CLASS(CQVTPVisualManagerVS2013), StyleVS2012, 0, 3, 3, FALSE, 0, 0, RibbonNew},
    {RUNTIME_CLASS(CQVTPVisualManagerVS2013), StyleVS2012, 1, 3, 3, FALSE, 0, 0, RibbonNew},
    {RUNTIME_CLASS(CQVTPVisualManagerVS2013), StyleVS2012, 2, 3, 3, FALSE, 0, 0, RibbonNew},
};

// Shows the wait cursor for the lifetime of the object, so the old cursor comes back on each way
// out of the scope. The system cursor is shared and must not be destroyed.
class WaitCursor
{
public:
    WaitCursor() : m_hOld(::SetCursor(::LoadCursor(NULL, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_hOld); }

private:
    HCURSOR m_hOld;
};

BOOL HasWindow(CWnd* pWnd)
{
    return pWnd != NULL && ::IsWindow(pWnd->GetSafeHwnd());
}

} // namespace

// Applying theme 0 here installs a manager before any window exists. The main window is still
// null, so the window steps are skipped, and any virtual hook called now resolves to this class's
// version, not a derived one.
CQVTPWinApp::CQVTPWinApp(LPCTSTR lpszAppName)
    : CWinApp(lpszAppName), CQVTPWorkspace(TRUE), m_bMakeDpiAware(TRUE), m_bAccessibilityEvents(TRUE),
      m_bCreateTooltipManager(TRUE), m_bCreateKeyboardManager(TRUE), m_bCreateContextMenuManager(TRUE),
      m_bCreateShellManager(TRUE), m_nCurrentTheme(0), m_pThemeWnd(NULL), m_bThemeSwitching(TRUE),
      m_strThemeValueName(_T("RecentVisualTheme")), m_ThemeCommands(10)
{
    m_bRouteMouseWheel = TRUE;
    m_bCreateMissingMenuBar = TRUE;
    ApplyThemeNumber(0);
}

CQVTPWinApp::~CQVTPWinApp()
{
}

// The flags start as TRUE, so a derived class has to clear those it does not want before it calls
// this. Any service switched off here is simply not initialized.
BOOL CQVTPWinApp::InitInstance()
{
    if (!CWinApp::InitInstance())
        return FALSE;
    // DPI awareness has to be set before the process creates windows, so it comes ahead of the
    // managers.
    if (m_bMakeDpiAware)
        qvtpGlobalData.MakeDpiAware();
    if (m_bAccessibilityEvents)
        qvtpGlobalData.SetAccessibilityEvents(TRUE);
    if (m_bCreateContextMenuManager)
        InitContextMenuManager();
    if (m_bCreateKeyboardManager)
        InitKeyboardManager();
    if (m_bCreateShellManager)
        InitShellManager();
    if (m_bCreateTooltipManager)
        InitTooltipManager();
    // The manager can be absent, for instance when m_bCreateTooltipManager was cleared, so the
    // pointer is tested rather than the flag.
    if (g_pQVTPTooltipManager != NULL)
    {
        // Tooltips of every type take their look from the theme.
        CQVTPTooltipSettings params;
        params.m_bFromVisualManager = TRUE;
        g_pQVTPTooltipManager->SetTypeParams(QVTP_TOOLTIP_TYPE_ALL, RUNTIME_CLASS(CQVTPToolTipCtrl), &params);
    }
    return TRUE;
}

// The theme is saved before the toolkit is cleaned up, and the base class runs last because its
// result is the exit code.
int CQVTPWinApp::ExitInstance()
{
    if (RemembersTheme())
        WriteSectionInt(m_strThemeValueName, m_nCurrentTheme);
    m_ThemeCommands.RemoveAll();
    QVTPCleanUp();
    return CWinApp::ExitInstance();
}

void CQVTPWinApp::OnBeforeSaveState()
{
    if (RemembersTheme())
        WriteSectionInt(m_strThemeValueName, m_nCurrentTheme);
}

// Answers for theme and customize commands before the normal routing. Other notification codes for
// the same ids still go to the base class.
BOOL CQVTPWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    int nTheme = -1;
    const BOOL bTheme = m_ThemeCommands.Lookup(nID, nTheme);
    // Zero means that no customize command is set; without this test an id of 0 would match it.
    const BOOL bCustomize = m_ToolbarOptions.m_nCustomizeCommand != 0 && nID == m_ToolbarOptions.m_nCustomizeCommand;
    if (bTheme || bCustomize)
    {
        // CN_UPDATE_COMMAND_UI is defined as an unsigned value of -1, hence the cast before
        // comparing it with the signed code.
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL)
        {
            CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
            pCmdUI->Enable();
            if (bTheme && nTheme == m_nCurrentTheme)
                pCmdUI->SetRadio(TRUE);
            return TRUE;
        }
        if (nCode == CN_COMMAND)
        {
            if (pHandlerInfo != NULL) // only asked whether the command is handled
                return TRUE;
            if (bCustomize)
                return OpenCustomizeSheet();
            ApplyThemeNumber(nTheme);
            return TRUE;
        }
    }
    return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CQVTPWinApp::LoadState(LPCTSTR lpszSectionName, CQVTPFrameImpl* pFrameImpl)
{
    return LoadStateAndTheme(lpszSectionName, pFrameImpl);
}

BOOL CQVTPWinApp::LoadStateAndTheme(LPCTSTR lpszSectionName, CQVTPFrameImpl* pFrameImpl)
{
    const UINT uiFirst = m_ToolbarOptions.m_nFirstUserToolbarId;
    const UINT uiLast = m_ToolbarOptions.m_nLastUserToolbarId;
    // User toolbars need both ends of the id range; a zero at either end leaves them off.
    if (pFrameImpl != NULL && uiFirst != 0 && uiLast != 0)
        pFrameImpl->InitUserToolbars(NULL, uiFirst, uiLast);

    // The file is read only if a name is set. The toolbars get the address of a member, so the
    // images have to live as long as the application object.
    if (!m_ToolbarOptions.m_strUserImagesFile.IsEmpty() &&
        m_UserImages.LoadFromFile(m_ToolbarOptions.m_strUserImagesFile))
        CQVTPToolBar::SetUserImages(&m_UserImages);

    // Makes ApplyThemeNumber work on this frame even if m_pMainWnd is not set yet. It is cleared
    // again below so that later switches use the main window.
    if (pFrameImpl != NULL)
        m_pThemeWnd = pFrameImpl->m_pFrame;
    // The current number doubles as the default, so a missing value keeps the theme in force.
    // Without a remembered theme, number 0 is applied again if still in use, because the
    // constructor's run had no window to update.
    if (RemembersTheme())
        ApplyThemeNumber(ReadSectionInt(m_strThemeValueName, m_nCurrentTheme));
    else if (CQVTPVisualManager::GetDefaultClass() == RUNTIME_CLASS(CQVTPWinXPVisualManager) && m_nCurrentTheme == 0)
        ApplyThemeNumber(0);
    m_pThemeWnd = NULL;

    if (!CQVTPWorkspace::LoadState(lpszSectionName, pFrameImpl))
        return FALSE;

    if (pFrameImpl != NULL && m_ToolbarOptions.m_bApply)
        pFrameImpl->ApplyToolbarOptions(m_ToolbarOptions);
    return TRUE;
}

// Needs a CQVTPMDIFrameWnd as the main window; for another type or a null pointer the downcast
// gives null and the command reports FALSE.
BOOL CQVTPWinApp::OpenCustomizeSheet()
{
    CQVTPMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, m_pMainWnd);
    if (pFrame == NULL)
        return FALSE;
    // One sheet at a time: a second request brings the open one forward.
    if (CQVTPToolbarCustomize* pOpen = CQVTPToolbarCustomize::GetCurrent())
    {
        if (::IsWindow(pOpen->GetSafeHwnd()))
        {
            pOpen->SetActiveWindow();
            pOpen->BringWindowToTop();
        }
        return TRUE;
    }
    CQVTPToolbarCustomize* pSheet = new CQVTPToolbarCustomize(pFrame, TRUE, m_ToolbarOptions.m_nSheetFlags);
    if (m_ToolbarOptions.m_nFirstUserToolbarId != 0 && m_ToolbarOptions.m_nLastUserToolbarId != 0)
        pSheet->EnableUserDefinedToolbars();
    // The hook runs between creation and display, so a derived class can still adjust the sheet.
    OnBeforeShowCustomize(pSheet);
    // A sheet that could not be shown would never be closed, and so never freed.
    if (!pSheet->ShowModeless())
    {
        delete pSheet;
        return FALSE;
    }
    return TRUE;
}

// Order matters: settings from the table, then the hook, then the frame's tabs, ribbon and
// docking, and at the end the redraw. A number outside the table installs no manager and leaves
// default settings for the hook to fill in.
void CQVTPWinApp::ApplyThemeNumber(int nTheme)
{
    WaitCursor wait;
    m_nCurrentTheme = nTheme;
    m_ThemeTabSettings = CQVTPThemeTabSettings();

    CWnd* pWnd = m_pThemeWnd != NULL ? m_pThemeWnd : m_pMainWnd;
    // Windows lets one window at a time be locked, so the call can fail. The result is kept so
    // that only a lock taken here is released.
    const BOOL bLocked = HasWindow(pWnd) && pWnd->LockWindowUpdate();

    if (nTheme >= 0 && nTheme <= LastThemeNumber)
    {
        const ThemeNumber& theme = kThemes[nTheme];
        // The style is set before the class is installed. Theme 23, for example, calls the VS2012
        // setter with 1 and then installs the VS2013 class.
        switch (theme.eSetter)
        {
        case Style2007: CQVTPVisualManager2007::SetStyle(theme.nStyle); break;
        case Style2010: CQVTPVisualManager2010::SetStyle(theme.nStyle); break;
        case StyleVS2012: CQVTPVisualManagerVS2012::SetStyle(theme.nStyle); break;
        case Style2013: CQVTPVisualManager2013::SetStyle(theme.nStyle); break;
        case NoStyle: break;
        }
        if (nTheme == 0)
            CQVTPWinXPVisualManager::ThemedTabs = TRUE;
        CQVTPVisualManager::SetDefaultManager(theme.pClass);

        CQVTPThemeTabSettings& tabs = m_ThemeTabSettings;
        tabs.m_nTabStyle = theme.nTabStyle;
        tabs.m_nTabOptionA = theme.nOptionA;
        tabs.m_bTabAutoColor = theme.bAutoColor;
        tabs.m_nTabOptionB = theme.nOptionB;
        tabs.m_nTabOptionC = theme.nOptionC;
        if (theme.eRibbon != RibbonOld)
        {
            tabs.m_bRibbonNewLook = TRUE;
            // The Scenic theme before Windows 8 gets the new look but keeps the default button
            // setting and main button text.
            if (theme.eRibbon == RibbonNew || qvtpGlobalData.IsWin8Plus)
            {
                tabs.m_bRibbonMinimizeButton = TRUE;
                tabs.m_strMainButtonText = _T("File");
            }
        }
    }

    // The values are read from m_ThemeTabSettings after this call, so changes the hook makes there
    // reach the windows.
    OnBeforeApplyVisualTheme(m_ThemeTabSettings, pWnd);

    CQVTPMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pWnd);
    CQVTPFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pWnd);
    CQVTPFrameImpl* pImpl = pMDIFrame != NULL ? &pMDIFrame->m_Impl : pFrame != NULL ? &pFrame->m_Impl : NULL;
    if (pMDIFrame != NULL)
    {
        const CQVTPThemeTabSettings& tabs = m_ThemeTabSettings;
        if (pMDIFrame->IsMDITabbedGroup())
        {
            // Starts from a copy of the present parameters, so settings unrelated to the theme
            // survive. Theme 19 gives tab style 3, close button mode 1, no automatic color, large
            // font 1 and frame 0.
            CQVTPMDITabParams params = pMDIFrame->GetMDITabParams();
            params.m_nTabStyle = tabs.m_nTabStyle;
            params.m_nCloseButtonMode = tabs.m_nTabOptionA;
            params.m_bAutoColor = tabs.m_bTabAutoColor;
            params.m_bLargeFont = tabs.m_nTabOptionB;
            params.m_bDrawFrame = tabs.m_nTabOptionC;
            params.m_bThemeApplied = TRUE;
            pMDIFrame->EnableMDITabbedGroups(TRUE, params);
        }
        else if (pMDIFrame->AreMDITabs())
        {
            pMDIFrame->EnableMDITabs(TRUE, TRUE, 0, FALSE, tabs.m_nTabStyle, FALSE);
            // The options go in as C, A, B here. Theme 11, with A = 3 and the others 0, passes
            // FALSE, 0, 3, 0.
            pMDIFrame->SetMDITabOptions(tabs.m_bTabAutoColor, tabs.m_nTabOptionC, tabs.m_nTabOptionA,
                                        tabs.m_nTabOptionB);
        }
    }
    if (pImpl != NULL)
    {
        if (CQVTPRibbonBar* pRibbon = pImpl->m_pRibbonBar)
        {
            pRibbon->SetNewLook(m_ThemeTabSettings.m_bRibbonNewLook, FALSE);
            pRibbon->EnableMinimizeButton(m_ThemeTabSettings.m_bRibbonMinimizeButton, FALSE);
            if (CQVTPRibbonMainButton* pMainButton = pRibbon->GetMainButton())
                pMainButton->SetButtonText(m_ThemeTabSettings.m_strMainButtonText);
            // One layout run after look, button and text are all in place.
            pRibbon->RecalcLayout();
        }
        if (pImpl->m_pDockManager != NULL)
            pImpl->m_pDockManager->AdjustBarFrames();
    }

    CQVTPTabbedControlBar::ResetAllTabStyles();
    // Themes 1 to 3 get mode 2; 0, 4 and every other number get 128.
    CQVTPDockManager::SetDockingMode(nTheme >= 1 && nTheme <= 3 ? 2 : 128, 0);

    OnAfterApplyVisualTheme(pWnd);
    if (bLocked)
        pWnd->UnlockWindowUpdate();
    // pImpl is set only when pWnd was one of the two frame classes, which makes the static cast
    // valid. The window is tested again because the hook has run since the first test.
    if (pImpl != NULL && HasWindow(pWnd))
        static_cast<CFrameWnd*>(pWnd)->RecalcLayout();
    if (HasWindow(pWnd))
        pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
