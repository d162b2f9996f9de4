// The 25 theme numbers, the theme commands, the customize command and the managers the
// application creates.
#include "app_fixture.h"

#include "QVTPContextMenuManager.h"
#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPKeyboardManager.h"
#include "QVTPShellManager.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPTooltipManager.h"
#include "QVTPVisualManager2007.h"
#include "QVTPVisualManager2010.h"
#include "QVTPVisualManager2013.h"
#include "QVTPVisualManagerCarbon.h"
#include "QVTPVisualManagerScenic.h"
#include "QVTPVisualManagerVS2013.h"

#include <cstring>

using namespace apptest;

namespace {

// Tells which class holds the style a table row expects. The VS2013 rows use FVS2012 too, because
// their style is read from CQVTPVisualManagerVS2012::Style. None marks themes whose row has no
// style to check.
enum Family
{
    None,
    F2007,
    F2010,
    FVS2012,
    F2013
};

// Reads back the style now set for one family, through a getter for 2007 and 2010 and through a
// static member for the other two. The -1 returned for None equals neither the seed 9 nor a style
// in the table (0 to 3), so it can't pass for a real one.
int StyleOf(Family family)
{
    switch (family)
    {
    case F2007: return CQVTPVisualManager2007::GetStyle();
    case F2010: return CQVTPVisualManager2010::GetStyle();
    case FVS2012: return CQVTPVisualManagerVS2012::Style;
    case F2013: return CQVTPVisualManager2013::Style;
    case None: break;
    }
    return -1;
}

// Seeds every style with a value no theme uses, so the test sees which one was set.
void SeedStyles()
{
    // Seeding has to come before each theme is applied. The styles are static and outlive a single
    // application, so without the 9 a row that expects style 0 could pass on a 0 left there
    // earlier.
    CQVTPVisualManager2007::SetStyle(9);
    CQVTPVisualManager2010::SetStyle(9);
    CQVTPVisualManagerVS2012::SetStyle(9);
    CQVTPVisualManager2013::SetStyle(9);
}

// MFC keeps runtime class names as narrow strings, so callers compare the text with EXPECT_STREQ.
// The name belongs to the static class record, not to the manager object, and stays valid after
// the theme is replaced.
const char* InstalledClassName()
{
    return CQVTPVisualManager::GetInstance()->GetRuntimeClass()->m_lpszClassName;
}

} // namespace

// Walks the 24 numbers from 0 to 24 except 12, whose result depends on the system version and has
// its own test. One application takes all the rows in order, so settings of an earlier row must
// not leak into a later one: number 11 sets option C to 0 and number 13 must bring it back to 1.
TEST_F(AppTest, EveryThemeNumberInstallsItsThemeWithItsSettings)
{
    struct Row
    {
        int number;
        const char* className;
        Family family;
        // Styles don't follow the order of the theme numbers: 7 and 8 expect styles 3 and 2, and
        // 14 and 15 expect 2 and 1. Keep these pairs crossed when editing the table.
        int style;
        int tabStyle, optionA;
        BOOL autoColor;
        int optionB, optionC;
        BOOL ribbon; // new look, minimize button and "File"
    } rows[] = {
        {0, "CQVTPWinXPVisualManager", None, 0, 3, 0, FALSE, 0, 1, FALSE},
        {1, "CQVTPVisualManager", None, 0, 3, 0, FALSE, 0, 1, FALSE},
        {2, "CQVTPVisualManagerXP", None, 0, 3, 0, FALSE, 0, 1, FALSE},
        {3, "CQVTPVisualManager2003", None, 0, 4, 1, TRUE, 0, 1, FALSE},
        {4, "CQVTPVisualManagerVS2005", None, 0, 5, 0, FALSE, 0, 1, FALSE},
        {5, "CQVTPVisualManager2007", F2007, 0, 4, 1, TRUE, 0, 1, FALSE},
        {6, "CQVTPVisualManager2007", F2007, 1, 4, 1, TRUE, 0, 1, FALSE},
        {7, "CQVTPVisualManager2007", F2007, 3, 4, 1, TRUE, 0, 1, FALSE},
        {8, "CQVTPVisualManager2007", F2007, 2, 4, 1, TRUE, 0, 1, FALSE},
        {9, "CQVTPVisualManagerCarbon", None, 0, 3, 0, FALSE, 0, 1, FALSE},
        {10, "CQVTPVisualManagerVS2008", None, 0, 5, 0, FALSE, 0, 1, FALSE},
        {11, "CQVTPVisualManagerVS2010", None, 0, 3, 3, FALSE, 0, 0, FALSE},
        {13, "CQVTPVisualManager2010", F2010, 0, 4, 1, TRUE, 0, 1, TRUE},
        {14, "CQVTPVisualManager2010", F2010, 2, 3, 1, FALSE, 0, 1, TRUE},
        {15, "CQVTPVisualManager2010", F2010, 1, 4, 1, TRUE, 0, 1, TRUE},
        {16, "CQVTPVisualManagerVS2012", FVS2012, 0, 3, 3, FALSE, 0, 0, TRUE},
        {17, "CQVTPVisualManagerVS2012", FVS2012, 1, 3, 3, FALSE, 0, 0, TRUE},
        {18, "CQVTPVisualManagerVS2012", FVS2012, 2, 3, 3, FALSE, 0, 0, TRUE},
        {19, "CQVTPVisualManager2013", F2013, 0, 3, 1, FALSE, 1, 0, TRUE},
        {20, "CQVTPVisualManager2013", F2013, 1, 3, 1, FALSE, 1, 0, TRUE},
        {21, "CQVTPVisualManager2013", F2013, 2, 3, 1, FALSE, 1, 0, TRUE},
        {22, "CQVTPVisualManagerVS2013", FVS2012, 0, 3, 3, FALSE, 0, 0, TRUE},
        {23, "CQVTPVisualManagerVS2013", FVS2012, 1, 3, 3, FALSE, 0, 0, TRUE},
        {24, "CQVTPVisualManagerVS2013", FVS2012, 2, 3, 3, FALSE, 0, 0, TRUE},
    };
    for (const Row& r : rows)
    {
        SeedStyles();
        m_app->ApplyThemeNumber(r.number);
        EXPECT_EQ(m_app->m_nCurrentTheme, r.number);
        EXPECT_STREQ(InstalledClassName(), r.className) << r.number;
        // For a None row the style column is only a filler 0 and is not compared.
        if (r.family != None)
        {
            EXPECT_EQ(StyleOf(r.family), r.style) << r.number;
        }
        const CQVTPThemeTabSettings& s = m_app->m_ThemeTabSettings;
        EXPECT_EQ(s.m_nTabStyle, r.tabStyle) << r.number;
        EXPECT_EQ(s.m_nTabOptionA, r.optionA) << r.number;
        EXPECT_EQ(s.m_bTabAutoColor, r.autoColor) << r.number;
        EXPECT_EQ(s.m_nTabOptionB, r.optionB) << r.number;
        EXPECT_EQ(s.m_nTabOptionC, r.optionC) << r.number;
        EXPECT_EQ(s.m_bRibbonNewLook, r.ribbon) << r.number;
        EXPECT_EQ(s.m_bRibbonMinimizeButton, r.ribbon) << r.number;
        // One ribbon flag stands for three settings that change together in these rows: the new
        // look, the minimize button and the "File" text, which is empty when the flag is off.
        EXPECT_EQ(s.m_strMainButtonText, CString(r.ribbon ? _T("File") : _T(""))) << r.number;
        // The hook sees the settings after the theme is installed.
        EXPECT_EQ(m_app->m_settingsSeen.m_nTabStyle, r.tabStyle) << r.number;
        // Only numbers 1, 2 and 3 expect docking mode 2. Number 0 and everything from 4 up expect
        // 129, so a new row falls under 129 unless this condition is changed.
        EXPECT_EQ(CQVTPDockManager::GetDockingMode(), r.number >= 1 && r.number <= 3 ? 2 : 129) << r.number;
        EXPECT_EQ(CQVTPDockManager::GetSmartDockingTheme(), 0);
    }
    EXPECT_TRUE(CQVTPWinXPVisualManager::ThemedTabs); // number 0 turned it on for good
}

// The Windows 7 look: the new look always, "File" and the minimize button only on
// Windows 8 or later.
TEST_F(AppTest, ScenicRibbonDependsOnTheSystemVersion)
{
    // The flag is global to the test process, so it is saved here and put back at the end. The
    // loop uses only EXPECT checks, which carry on after a failure, so the restoring line is still
    // reached; an ASSERT in the loop could skip it.
    const BOOL bWin8 = qvtpGlobalData.IsWin8Plus;
    for (BOOL bLater : {FALSE, TRUE})
    {
        // Set before the theme is applied, because the button and the text are worked out while
        // number 12 is being applied. The theme is applied anew for each value.
        qvtpGlobalData.IsWin8Plus = bLater;
        m_app->ApplyThemeNumber(12);
        EXPECT_STREQ(InstalledClassName(), "CQVTPVisualManagerScenic");
        const CQVTPThemeTabSettings& s = m_app->m_ThemeTabSettings;
        EXPECT_TRUE(s.m_bRibbonNewLook);
        EXPECT_EQ(s.m_bRibbonMinimizeButton, bLater);
        EXPECT_EQ(s.m_strMainButtonText, CString(bLater ? _T("File") : _T("")));
        EXPECT_EQ(s.m_nTabStyle, 4);
        EXPECT_EQ(s.m_nTabOptionA, 1);
        EXPECT_TRUE(s.m_bTabAutoColor);
    }
    qvtpGlobalData.IsWin8Plus = bWin8;
}

// Numbers outside the table install nothing but reset the settings and run the rest.
TEST_F(AppTest, NumbersOutsideTheTableInstallNothing)
{
    // 25 is the first number past the table, -1 lies below it and 1000 far beyond it.
    for (int n : {25, -1, 1000})
    {
        // Number 17 first gives the settings values that differ from the defaults, such as option
        // C 0 and the new look on. The checks below can then tell a reset (option C 1, new look
        // off) from settings left alone, while the class name must still be the one 17 installed.
        m_app->ApplyThemeNumber(17);
        m_app->ApplyThemeNumber(n);
        // The number is recorded even though no theme belongs to it, so m_nCurrentTheme alone
        // doesn't prove that a theme was installed.
        EXPECT_EQ(m_app->m_nCurrentTheme, n);
        EXPECT_STREQ(InstalledClassName(), "CQVTPVisualManagerVS2012");
        const CQVTPThemeTabSettings defaults;
        EXPECT_EQ(m_app->m_ThemeTabSettings.m_nTabStyle, defaults.m_nTabStyle);
        EXPECT_EQ(m_app->m_ThemeTabSettings.m_nTabOptionC, 1);
        EXPECT_FALSE(m_app->m_ThemeTabSettings.m_bRibbonNewLook);
        EXPECT_EQ(CQVTPDockManager::GetDockingMode(), 129);
    }
}

// SetUp only constructs the application and sets its registry key, so these values come from
// construction, without a call to ApplyThemeNumber in the test.
TEST_F(AppTest, ConstructionAppliesThemeZero)
{
    EXPECT_EQ(m_app->m_nCurrentTheme, 0);
    EXPECT_EQ(CQVTPVisualManager::GetDefaultClass(), RUNTIME_CLASS(CQVTPWinXPVisualManager));
    EXPECT_TRUE(m_app->m_bRouteMouseWheel);
    EXPECT_TRUE(m_app->m_bCreateMissingMenuBar);
    EXPECT_TRUE(m_app->m_bResourceSmartUpdate);
    EXPECT_EQ(m_app->m_ToolbarOptions.m_strCustomizeLabel, CString(_T("Customize...")));
    EXPECT_EQ(m_app->m_ToolbarOptions.m_nSheetFlags, 10u);
}

// Runs without the fixture, as the default manager is static state. The instance is fetched before
// the unrelated class is offered, so that the same pointer afterwards shows the refused call
// didn't recreate it. Passing NULL at the end goes back to the base manager.
TEST(VisualManagerDefault, UnrelatedClassChangesNothing)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPFrameWnd));
    EXPECT_EQ(CQVTPVisualManager::GetDefaultClass(), RUNTIME_CLASS(CQVTPVisualManagerCarbon));
    EXPECT_EQ(CQVTPVisualManager::GetInstance(), pTheme); // not dropped
    CQVTPVisualManager::SetDefaultManager(NULL);
    EXPECT_STREQ(CQVTPVisualManager::GetInstance()->GetRuntimeClass()->m_lpszClassName, "CQVTPVisualManager");
}

// The theme number is remembered only with more than one theme command.
TEST_F(AppTest, ThemeNumberIsRememberedWithMoreThanOneThemeCommand)
{
    m_app->ApplyThemeNumber(17);
    ASSERT_TRUE(m_app->SaveState());
    EXPECT_TRUE(GetRaw(TEST_SECTION, _T("RecentVisualTheme")).empty());

    // The map goes from command ID to theme number. One entry is still too few, as there is
    // nothing to switch between; the second entry below makes SaveState write 17.
    m_app->m_ThemeCommands[33001] = 16;
    ASSERT_TRUE(m_app->SaveState());
    EXPECT_TRUE(GetRaw(TEST_SECTION, _T("RecentVisualTheme")).empty());

    m_app->m_ThemeCommands[33002] = 17;
    ASSERT_TRUE(m_app->SaveState());
    EXPECT_EQ(GetRaw(TEST_SECTION, _T("RecentVisualTheme")), DWordBytes(17));

    // With switching off, SaveState leaves the stored value alone instead of updating or deleting
    // it: theme 16 is current, yet 17 stays in the registry.
    m_app->m_bThemeSwitching = FALSE;
    m_app->ApplyThemeNumber(16);
    ASSERT_TRUE(m_app->SaveState());
    EXPECT_EQ(GetRaw(TEST_SECTION, _T("RecentVisualTheme")), DWordBytes(17));
}

TEST_F(AppTest, LoadAppliesTheRememberedThemeOnlyWithThemeCommands)
{
    PutDWord(TEST_SECTION, _T("RecentVisualTheme"), 23);
    // Theme 2 differs from the stored 23, so a load that wrongly applied the stored number would
    // show.
    m_app->ApplyThemeNumber(2);
    ASSERT_TRUE(m_app->LoadState());
    EXPECT_EQ(m_app->m_nCurrentTheme, 2); // no theme commands: not read

    m_app->m_ThemeCommands[33001] = 2;
    m_app->m_ThemeCommands[33002] = 23;
    ASSERT_TRUE(m_app->LoadState());
    EXPECT_EQ(m_app->m_nCurrentTheme, 23);
    EXPECT_STREQ(InstalledClassName(), "CQVTPVisualManagerVS2013");

    // A stored number beyond the table installs nothing.
    PutDWord(TEST_SECTION, _T("RecentVisualTheme"), 9999);
    // Loading doesn't limit the number: 9999 becomes the current theme, and the manager installed
    // for 23 remains.
    ASSERT_TRUE(m_app->LoadState());
    EXPECT_EQ(m_app->m_nCurrentTheme, 9999);
    EXPECT_STREQ(InstalledClassName(), "CQVTPVisualManagerVS2013");
}

TEST_F(AppTest, LoadGivesTheFrameTheUserToolbarRange)
{
    CQVTPFrameWnd frame;
    ASSERT_TRUE(m_app->LoadState(NULL, &frame.m_Impl));
    // (UINT)-1 means that the frame has no user toolbar range. Once both IDs are set in the
    // options, LoadFrameState hands them to the frame, here 1000 to 1003.
    EXPECT_EQ(frame.m_Impl.m_uiUserToolbarFirst, (UINT)-1);
    m_app->m_ToolbarOptions.m_nFirstUserToolbarId = 1000;
    m_app->m_ToolbarOptions.m_nLastUserToolbarId = 1003;
    ASSERT_TRUE(m_app->LoadFrameState(&frame));
    EXPECT_EQ(frame.m_Impl.m_uiUserToolbarFirst, 1000u);
    EXPECT_EQ(frame.m_Impl.m_uiUserToolbarLast, 1003u);
}

TEST_F(AppTest, ThemeCommandsAreEnabledRadioItemsThatSwitchTheTheme)
{
    // Records the calls instead of changing a menu item or control. Because nRadio starts at -1, a
    // SetRadio(FALSE), which would store 0, can be told from no call at all.
    struct RecordingCmdUI : CCmdUI
    {
        BOOL bEnabled = FALSE;
        int nRadio = -1;
        void Enable(BOOL bOn) override { bEnabled = bOn; }
        void SetRadio(BOOL bOn) override { nRadio = bOn; }
    };
    m_app->m_ThemeCommands[33001] = 16;
    m_app->m_ThemeCommands[33002] = 17;
    m_app->ApplyThemeNumber(17);

    RecordingCmdUI current, other;
    current.m_nID = 33002;
    other.m_nID = 33001;
    // MFC sends an update request as this notification code with the CCmdUI in the third argument.
    // The code is an unsigned constant, hence the cast to int.
    EXPECT_TRUE(m_app->OnCmdMsg(33002, (int)CN_UPDATE_COMMAND_UI, &current, NULL));
    EXPECT_TRUE(m_app->OnCmdMsg(33001, (int)CN_UPDATE_COMMAND_UI, &other, NULL));
    EXPECT_TRUE(current.bEnabled);
    EXPECT_EQ(current.nRadio, TRUE);
    EXPECT_TRUE(other.bEnabled);
    EXPECT_EQ(other.nRadio, -1); // left alone

    EXPECT_TRUE(m_app->OnCmdMsg(33001, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(m_app->m_nCurrentTheme, 16);
    EXPECT_FALSE(m_app->OnCmdMsg(33003, CN_COMMAND, NULL, NULL)); // not ours, nobody handles it
}

// The sheet cannot be shown until the customization component exists; it must then be
// freed and the command must fail (it answered TRUE and leaked the sheet).
TEST_F(AppTest, CustomizeSheetThatCannotBeShownIsFreedAndFails)
{
    m_app->m_ToolbarOptions.m_nCustomizeCommand = 33100;
    EXPECT_FALSE(m_app->OnCmdMsg(33100, CN_COMMAND, NULL, NULL)); // no main window
    EXPECT_EQ(m_app->m_nSheetsShown, 0);

    CFrameWnd plain;
    // The main window pointer refers to locals of this test. It must be cleared before they go out
    // of scope, since the application lives on until TearDown.
    m_app->m_pMainWnd = &plain;
    EXPECT_FALSE(m_app->OpenCustomizeSheet()); // not a toolkit MDI frame
    EXPECT_EQ(m_app->m_nSheetsShown, 0);

    CQVTPMDIFrameWnd frame;
    m_app->m_pMainWnd = &frame;
    m_app->m_ToolbarOptions.m_nSheetFlags = 0x2A;
    // This frame object has no window behind it. The hook still runs once, so the sheet was built
    // and got its flags before showing it failed; with a created frame, as in the test below,
    // OpenCustomizeSheet succeeds.
    EXPECT_FALSE(m_app->OnCmdMsg(33100, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(m_app->m_nSheetsShown, 1);
    EXPECT_EQ(m_app->m_pSheetFrame, &frame);
    EXPECT_EQ(m_app->m_uiSheetFlags, 0x2Au);
    EXPECT_FALSE(m_app->m_bSheetUserToolbars);

    m_app->m_ToolbarOptions.m_nFirstUserToolbarId = 1000;
    m_app->m_ToolbarOptions.m_nLastUserToolbarId = 1003;
    // With both user toolbar IDs set, the sheet is told to offer user toolbars, though opening it
    // still fails.
    EXPECT_FALSE(m_app->OpenCustomizeSheet());
    EXPECT_TRUE(m_app->m_bSheetUserToolbars);
    m_app->m_pMainWnd = NULL;
}

// One sheet at a time: a second request brings the open sheet forward instead of making
// another one (a second sheet would have switched customization off under the first).
TEST_F(AppTest, ASecondCustomizeRequestActivatesTheOpenSheet)
{
    // MFC frames delete themselves when their window is destroyed, so this one is made with new
    // and has no matching delete.
    CQVTPMDIFrameWnd* pFrame = new CQVTPMDIFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Customize twice"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
    m_app->m_pMainWnd = pFrame;
    ASSERT_TRUE(m_app->OpenCustomizeSheet());
    CQVTPToolbarCustomize* pSheet = CQVTPToolbarCustomize::GetCurrent();
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(m_app->m_nSheetsShown, 1);
    EXPECT_TRUE(m_app->OpenCustomizeSheet());
    EXPECT_EQ(m_app->m_nSheetsShown, 1); // no second sheet was made
    EXPECT_EQ(CQVTPToolbarCustomize::GetCurrent(), pSheet);
    pSheet->DestroyWindow(); // frees the sheet
    EXPECT_EQ(CQVTPToolbarCustomize::GetCurrent(), nullptr);
    // Cleared before the frame is destroyed: MFC posts a quit message when a thread's main window
    // goes away, and the application would otherwise keep a pointer to a freed frame.
    m_app->m_pMainWnd = NULL;
    pFrame->DestroyWindow();
}

TEST_F(AppTest, ThemeSwitchAppliesTabSettingsToAToolkitMDIFrame)
{
    CQVTPMDIFrameWnd frame;
    m_app->m_pMainWnd = &frame;
    frame.EnableMDITabs(TRUE, TRUE, 0, FALSE, 3, FALSE);
    // The expected values are those of row 3 in the theme table: tab style 4, option A 1 as the
    // close button mode, and automatic colour on.
    m_app->ApplyThemeNumber(3);
    EXPECT_EQ(m_app->m_pThemeWndSeen, &frame);
    EXPECT_TRUE(frame.AreMDITabs());
    EXPECT_EQ(frame.GetMDITabParams().m_nTabStyle, 4);
    EXPECT_EQ(frame.GetMDITabParams().m_nCloseButtonMode, 1);
    EXPECT_TRUE(frame.GetMDITabParams().m_bAutoColor);

    CQVTPMDITabParams params;
    // Moves the frame from plain tabs to tabbed groups, so that the second theme change covers the
    // other mode. Number 11 then gives tab style 3 and close button mode 3.
    frame.EnableMDITabbedGroups(TRUE, params);
    m_app->ApplyThemeNumber(11);
    EXPECT_TRUE(frame.IsMDITabbedGroup());
    EXPECT_EQ(frame.GetMDITabParams().m_nTabStyle, 3);
    EXPECT_EQ(frame.GetMDITabParams().m_nCloseButtonMode, 3);
    EXPECT_EQ(frame.GetMDITabParams().m_bDrawFrame, 0);
    EXPECT_TRUE(frame.GetMDITabParams().m_bThemeApplied);
    m_app->m_pMainWnd = NULL;
}

TEST_F(AppTest, ManagersAreCreatedOnceAndDeletedWithTheWorkspace)
{
    // A manager left over from elsewhere would make the first InitKeyboardManager return FALSE, so
    // the test stops here if one exists. The second call must return FALSE and keep the same
    // object.
    ASSERT_EQ(g_pQVTPKeyboardManager, nullptr);
    EXPECT_TRUE(m_app->InitKeyboardManager());
    CQVTPKeyboardManager* pKeyboard = g_pQVTPKeyboardManager;
    EXPECT_NE(pKeyboard, nullptr);
    EXPECT_FALSE(m_app->InitKeyboardManager());
    EXPECT_EQ(g_pQVTPKeyboardManager, pKeyboard);

    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_NE(g_pQVTPContextMenuManager, nullptr);
    EXPECT_NE(g_pQVTPShellManager, nullptr);
    ASSERT_NE(g_pQVTPTooltipManager, nullptr);
    for (int i = 0; i < QVTP_TOOLTIP_TYPES; i++)
    {
        EXPECT_EQ(g_pQVTPTooltipManager->GetTypeClass(i), RUNTIME_CLASS(CQVTPToolTipCtrl));
        EXPECT_TRUE(g_pQVTPTooltipManager->GetTypeParams(i).m_bFromVisualManager) << i;
        EXPECT_EQ(g_pQVTPTooltipManager->GetTypeParams(i).m_nMaxDescrWidth, 200);
    }
    EXPECT_FALSE(m_app->TrackContextMenu(1, CPoint(0, 0), NULL)); // no menu registered

    // Destroying the application must also set the global pointers to NULL, or the next
    // application would take the old managers for live ones and create none.
    m_app.reset();
    EXPECT_EQ(g_pQVTPKeyboardManager, nullptr);
    EXPECT_EQ(g_pQVTPContextMenuManager, nullptr);
    EXPECT_EQ(g_pQVTPShellManager, nullptr);
    EXPECT_EQ(g_pQVTPTooltipManager, nullptr);
    EXPECT_EQ(QVTPGetWorkspace(), nullptr);

    // A manager the workspace did not create is not its to delete.
    CQVTPKeyboardManager own;
    // The local manager already occupies the global pointer, so the new application creates none
    // and must leave this one in place when it goes. The application is destroyed before the local
    // goes out of scope, and TearDown then finds m_app already empty.
    m_app.reset(new TestApp);
    EXPECT_FALSE(m_app->InitKeyboardManager());
    m_app.reset();
    EXPECT_EQ(g_pQVTPKeyboardManager, &own);
}

TEST_F(AppTest, WithoutAMouseManagerViewCommandsDoNothing)
{
    EXPECT_FALSE(m_app->ExecuteViewMouseCommand(NULL, 1));
}

// Exit remembers the theme under the same rule.
TEST_F(AppTest, ExitRemembersTheThemeOnlyWithThemeCommands)
{
    m_app->ApplyThemeNumber(19);
    m_app->ExitInstance();
    EXPECT_TRUE(GetRaw(TEST_SECTION, _T("RecentVisualTheme")).empty());
    // Two commands are enough for the second ExitInstance to store 19, the current theme, although
    // the first call on the same object stored nothing.
    m_app->m_ThemeCommands[1] = 19;
    m_app->m_ThemeCommands[2] = 20;
    m_app->ExitInstance();
    EXPECT_EQ(GetRaw(TEST_SECTION, _T("RecentVisualTheme")), DWordBytes(19));
    // ExitInstance also empties the command map, so the commands must be added again before a
    // later save would remember a theme.
    EXPECT_EQ(m_app->m_ThemeCommands.GetCount(), 0);
}
