// The frame implementation: placement on creation, the frame list, the menu bar, user
// toolbars, torn-off bars and the accelerator table at the frame's end.
#include "frames_fixture.h"

#include "QVTPGlobalData.h"
#include "QVTPKeyboardManager.h"
#include "QVTPMenuBar.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"
#include "QVTPRibbonBar.h"

#include <climits>

using namespace qvtp_frames_test;

namespace
{
CREATESTRUCT CreateStructAt(int x, int y, int cx, int cy)
{
    CREATESTRUCT cs = {};
    cs.hInstance = ::GetModuleHandle(NULL);
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    return cs;
}

bool IsFrameListed(CFrameWnd* pFrame)
{
    return CQVTPFrameImpl::GetFrameList().Find(pFrame) != NULL;
}
} // namespace

// ---- placement ----------------------------------------------------------------------------------

// The stored placement decides where the new frame goes: the stored size at the visible
// top-left corner, the whole work area when maximised, nothing when it lies off the screen.
// A stored size larger than the work area (damaged or from another screen) is cut to it.
TEST_F(FrameTest, RestorePositionPlacesTheNewFrameByTheStoredPlacement)
{
    const CRect w = WorkArea();
    struct Case
    {
        const char* name;
        CRect stored;
        int nShowCmd;
        CRect expected; // x, y, cx, cy as a rectangle
    } cases[] = {
        {"inside", CRect(w.left + 40, w.top + 30, w.left + 440, w.top + 330), SW_SHOWNORMAL,
         CRect(CPoint(w.left + 40, w.top + 30), CSize(400, 300))},
        {"partly left of the work area", CRect(w.left - 50, w.top + 10, w.left + 350, w.top + 310), SW_SHOWNORMAL,
         CRect(CPoint(w.left, w.top + 10), CSize(400, 300))},
        {"wholly off", CRect(w.right + 100, w.top, w.right + 500, w.top + 300), SW_SHOWNORMAL,
         CRect(CPoint(1, 2), CSize(3, 4))},
        {"maximised", CRect(w.left + 40, w.top + 30, w.left + 440, w.top + 330), SW_SHOWMAXIMIZED, w},
        {"larger than the work area", CRect(w.left + 10, w.top + 20, w.left + 10 + 50000, w.top + 20 + 40000),
         SW_SHOWNORMAL, CRect(CPoint(w.left + 10, w.top + 20), w.Size())},
        // No window's place: once a frame one pixel wide.
        {"wider than an int", CRect(INT_MIN, w.top, INT_MAX, w.top + 300), SW_SHOWNORMAL,
         CRect(CPoint(1, 2), CSize(3, 4))},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(m_app->WriteMainPlacement(c.stored, 0, c.nShowCmd));
        CREATESTRUCT cs = CreateStructAt(1, 2, 3, 4);
        m_pFrame->m_Impl.RestorePosition(cs);
        EXPECT_EQ(CRect(CPoint(cs.x, cs.y), CSize(cs.cx, cs.cy)), c.expected) << c.name;
    }
}

// A start-up show command that minimises or maximises is the user's wish and stays; a
// plain one takes the stored command. Without a stored placement nothing changes.
TEST_F(FrameTest, RestorePositionKeepsAMinimisingStartCommand)
{
    const CRect w = WorkArea();
    CREATESTRUCT cs = CreateStructAt(1, 2, 3, 4);
    m_app->m_nCmdShow = SW_SHOWNORMAL;
    m_pFrame->m_Impl.RestorePosition(cs);
    EXPECT_EQ(m_app->m_nCmdShow, SW_SHOWNORMAL);
    EXPECT_EQ(cs.cx, 3);

    ASSERT_TRUE(m_app->WriteMainPlacement(CRect(w.left, w.top, w.left + 200, w.top + 100), 0, SW_SHOWMAXIMIZED));
    m_app->m_nCmdShow = SW_SHOWMINIMIZED;
    m_pFrame->m_Impl.RestorePosition(cs);
    EXPECT_EQ(m_app->m_nCmdShow, SW_SHOWMINIMIZED);

    m_app->m_nCmdShow = SW_SHOWNORMAL;
    m_pFrame->m_Impl.RestorePosition(cs);
    EXPECT_EQ(m_app->m_nCmdShow, SW_SHOWMAXIMIZED);

    // A create structure of no module is not a frame being created from resources.
    CREATESTRUCT csNoInstance = CreateStructAt(1, 2, 3, 4);
    csNoInstance.hInstance = NULL;
    m_pFrame->m_Impl.RestorePosition(csNoInstance);
    EXPECT_EQ(csNoInstance.cx, 3);
}

// ---- frame list and window end ---------------------------------------------------------------------

TEST_F(FrameTest, FramesAreListedWhileTheirWindowLives)
{
    EXPECT_TRUE(IsFrameListed(m_pFrame));
    CQVTPFrameImpl::RegisterFrame(m_pFrame); // a second registration adds nothing
    int nEntries = 0;
    for (POSITION pos = CQVTPFrameImpl::GetFrameList().GetHeadPosition(); pos != NULL;)
        nEntries += CQVTPFrameImpl::GetFrameList().GetNext(pos) == m_pFrame;
    EXPECT_EQ(nEntries, 1);

    CQVTPMDIFrameWnd* pMDI = new CQVTPMDIFrameWnd;
    ASSERT_TRUE(pMDI->Create(NULL, _T("MDI"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    EXPECT_TRUE(IsFrameListed(pMDI));
    pMDI->DestroyWindow();
    EXPECT_FALSE(IsFrameListed(pMDI));

    m_pFrame->DestroyWindow();
    EXPECT_FALSE(IsFrameListed(m_pFrame));
    m_pFrame = NULL;
}

// The frame's end frees a table made at run time, but never a table that was not made by
// the toolkit (one loaded from resources belongs to the module and stays usable).
TEST_F(FrameTest, DestroyFreesOnlyAcceleratorTablesMadeAtRunTime)
{
    ACCEL accel[] = {{FVIRTKEY | FCONTROL, 'N', 100}, {FVIRTKEY, VK_F5, 101}};
    HACCEL hForeign = ::CreateAcceleratorTable(accel, 2);
    ASSERT_NE(hForeign, (HACCEL)NULL);
    m_pFrame->m_hAccelTable = hForeign;
    m_pFrame->DestroyWindow();
    m_pFrame = NULL;
    EXPECT_EQ(::CopyAcceleratorTable(hForeign, NULL, 0), 2); // still a live table
    ::DestroyAcceleratorTable(hForeign);

    // A table the keyboard manager made is freed with the frame.
    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Accelerators"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    HACCEL hReplaced = ::CreateAcceleratorTable(accel, 1);
    pFrame->m_hAccelTable = hReplaced;
    CQVTPKeyboardManager manager;
    ASSERT_TRUE(manager.InstallAcceleratorTable(NULL, accel, 2, pFrame));
    ::DestroyAcceleratorTable(hReplaced);
    HACCEL hMade = pFrame->m_hAccelTable;
    ASSERT_TRUE(CQVTPKeyboardManager::IsCreatedTable(hMade));
    pFrame->DestroyWindow();
    EXPECT_FALSE(CQVTPKeyboardManager::IsCreatedTable(hMade));
    EXPECT_EQ(::CopyAcceleratorTable(hMade, NULL, 0), 0);
}

// ---- menu bar ---------------------------------------------------------------------------------------

// The default menu bar takes the frame's menu: one button per top-level item, the Windows
// menu removed from the frame; a second call makes no second bar.
TEST_F(FrameTest, DefaultMenuBarTakesTheFramesMenu)
{
    EXPECT_FALSE(m_pFrame->m_Impl.CreateDefaultMenuBar()); // no menu: no bar
    HMENU hMenu = ::CreateMenu();
    for (LPCTSTR lpszItem : {_T("&File"), _T("&Edit"), _T("&View")})
    {
        HMENU hPopup = ::CreatePopupMenu();
        ::AppendMenu(hPopup, MF_STRING, 200, _T("Item"));
        ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hPopup, lpszItem);
    }
    ::SetMenu(m_pFrame->GetSafeHwnd(), hMenu);
    ASSERT_TRUE(m_pFrame->m_Impl.CreateDefaultMenuBar());
    CQVTPMenuBar* pMenuBar = m_pFrame->m_Impl.GetMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    EXPECT_EQ(pMenuBar->GetDlgCtrlID(), 0xE806);
    EXPECT_EQ(pMenuBar->GetCount(), 3);
    EXPECT_EQ(::GetMenu(m_pFrame->GetSafeHwnd()), (HMENU)NULL);
    EXPECT_EQ(m_pFrame->m_Impl.m_hDefaultMenu, hMenu);
    EXPECT_EQ(m_pFrame->FindBarByID(0xE806), pMenuBar);
    EXPECT_FALSE(m_pFrame->m_Impl.CreateDefaultMenuBar());
}

// ---- right-to-left layout -----------------------------------------------------------------------

namespace
{
// Frames an application lays out right to left, as it asks for it: in PreCreateWindow.
template <class TFrame> class MirroredFrame : public TFrame
{
public:
    explicit MirroredFrame(BOOL bMirrored) : m_bMirrored(bMirrored) {}
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        if (m_bMirrored)
            cs.dwExStyle |= WS_EX_LAYOUTRTL;
        return TFrame::PreCreateWindow(cs);
    }
    const BOOL m_bMirrored;
};
} // namespace

// The frame a program loads decides whether the toolkit's windows lay out right to left: the
// process-wide flag follows the loaded frame's layout, SDI or MDI, either way.
TEST_F(FrameTest, ALoadedFrameSetsTheRightToLeftLayoutForTheToolkit)
{
    const BOOL bBefore = qvtpGlobalData.IsRightToLeft;
    const struct
    {
        const char* what;
        BOOL bMdi;
        BOOL bMirrored;
    } cases[] = {
        {"SDI right to left", FALSE, TRUE},
        {"SDI left to right", FALSE, FALSE},
        {"MDI right to left", TRUE, TRUE},
        {"MDI left to right", TRUE, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        qvtpGlobalData.IsRightToLeft = !c.bMirrored;
        CFrameWnd* pFrame = NULL;
        if (c.bMdi)
            pFrame = new MirroredFrame<CQVTPMDIFrameWnd>(c.bMirrored);
        else
            pFrame = new MirroredFrame<CQVTPFrameWnd>(c.bMirrored);
        ASSERT_TRUE(pFrame->LoadFrame(31950, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        ASSERT_EQ((pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0, c.bMirrored != FALSE);
        EXPECT_EQ(qvtpGlobalData.IsRightToLeft != FALSE, c.bMirrored != FALSE);
        pFrame->DestroyWindow();
    }
    qvtpGlobalData.IsRightToLeft = bBefore;
}

// ---- user toolbars ----------------------------------------------------------------------------------

// With ids 1000 to 1003 the toolbars take the lowest free id; a fifth is refused with the
// limit message naming the range size, and a freed id is taken again.
TEST_F(FrameTest, UserToolbarsTakeFreeIdsUpToTheLimit)
{
    MessageBoxSpy spy;
    m_pFrame->m_Impl.InitUserToolbars(NULL, 1000, 1003);
    std::vector<CQVTPToolBar*> bars;
    for (int i = 0; i < 4; i++)
    {
        CQVTPToolBar* pBar = (CQVTPToolBar*)m_pFrame->SendMessage(QVTTOOLBAR_CREATE, 0, (LPARAM)_T("Mine"));
        ASSERT_NE(pBar, nullptr);
        EXPECT_EQ(pBar->GetDlgCtrlID(), 1000 + i);
        EXPECT_TRUE(m_pFrame->m_Impl.IsUserToolbar(pBar));
        bars.push_back(pBar);
    }
    EXPECT_EQ(spy.s_nCount, 0);
    EXPECT_EQ(m_pFrame->SendMessage(QVTTOOLBAR_CREATE, 0, (LPARAM)_T("Fifth")), 0);
    EXPECT_EQ(spy.s_nCount, 1);
    EXPECT_STREQ(spy.s_strText, _T("You can't create more than 4 user-defined toolbars!"));
    EXPECT_TRUE((spy.s_nType & MB_ICONINFORMATION) != 0);
    EXPECT_EQ(m_pFrame->m_Impl.GetUserToolbars().GetCount(), 4);

    // 1001 goes; the next toolbar gets it back, between 1000 and 1002.
    EXPECT_EQ(m_pFrame->SendMessage(QVTTOOLBAR_DELETE, 0, (LPARAM)bars[1]), 1);
    EXPECT_EQ(m_pFrame->FindBarByID(1001), nullptr);
    CQVTPToolBar* pAgain = (CQVTPToolBar*)m_pFrame->SendMessage(QVTTOOLBAR_CREATE, 0, (LPARAM)_T("Again"));
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->GetDlgCtrlID(), 1001);
    CString strName;
    pAgain->GetWindowText(strName);
    EXPECT_STREQ(strName, _T("Again"));

    // A toolbar that is not a user toolbar is not deleted.
    CQVTPToolBar* pOther = NewToolBar(m_pFrame, 500, {1}, _T("Other"));
    EXPECT_EQ(m_pFrame->SendMessage(QVTTOOLBAR_DELETE, 0, (LPARAM)pOther), 0);
    EXPECT_TRUE(::IsWindow(pOther->GetSafeHwnd()));
    pOther->DestroyWindow();
    delete pOther;
}

// A user toolbar exists after a restart exactly when its settings were saved.
TEST_F(FrameTest, UserToolbarsComeBackOnlyWhenSaved)
{
    m_pFrame->m_Impl.InitUserToolbars(NULL, 1000, 1003);
    CQVTPToolBar* pBar = m_pFrame->m_Impl.CreateUserToolbar(_T("Saved"));
    ASSERT_NE(pBar, nullptr);
    pBar->InsertButton(new CQVTPToolbarButton(300, -1, _T("Three hundred")));
    EXPECT_TRUE(m_pFrame->m_Impl.SaveUserToolbars(TRUE));
    m_pFrame->DestroyWindow();
    m_dockBars.clear();

    m_pFrame = new CQVTPFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, _T("Again"), WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410)));
    AddDockBars(m_pFrame, m_dockBars);
    m_pFrame->m_Impl.InitUserToolbars(NULL, 1000, 1003);
    ASSERT_TRUE(m_pFrame->m_Impl.LoadUserToolbars());
    const CObList& bars = m_pFrame->m_Impl.GetUserToolbars();
    ASSERT_EQ(bars.GetCount(), 1);
    CQVTPToolBar* pLoaded = static_cast<CQVTPToolBar*>(bars.GetHead());
    EXPECT_EQ(pLoaded->GetDlgCtrlID(), 1000);
    EXPECT_EQ(Commands(pLoaded), std::vector<UINT>({300}));
    // The ids without settings left no window behind.
    for (UINT uiID = 1001; uiID <= 1003; uiID++)
        EXPECT_EQ(m_pFrame->GetDlgItem(uiID), nullptr) << uiID;
}

// ---- torn-off bars ----------------------------------------------------------------------------------

// Visible torn-off bars are numbered without gaps (a hidden one is skipped), stale keys of
// an earlier save go, and a load brings back exactly the saved bars with their buttons.
TEST_F(FrameTest, TornOffBarsRoundTripWithoutGaps)
{
    const CString strBase = CString(FRAMES_TEST_SECTION) + _T("ControlBars-TearOff");
    EXPECT_EQ(CQVTPFrameImpl::TearOffBase(), strBase);
    // Stale keys of an earlier save.
    for (int n = 0; n < 3; n++)
    {
        CQVTPRegistry reg;
        CString strKey;
        strKey.Format(_T("%s-%d"), (LPCTSTR)strBase, n);
        ASSERT_TRUE(reg.CreateKey(strKey));
        reg.WriteInt(_T("ID"), 9000 + n);
    }
    CQVTPToolBar* pA = NewToolBar(m_pFrame, 7001, {11, 12}, _T("A"));
    CQVTPToolBar* pB = NewToolBar(m_pFrame, 7002, {21}, _T("B"), FALSE);
    CQVTPToolBar* pC = NewToolBar(m_pFrame, 7003, {31, 32, 33}, _T("C"));
    for (CQVTPToolBar* pBar : {pA, pB, pC})
        m_pFrame->m_Impl.AddTearOffBar(pBar);
    EXPECT_EQ(m_pFrame->m_Impl.FindTearOffBar(7002), pB);
    ASSERT_TRUE(m_pFrame->m_Impl.SaveTearOffBars(TRUE));

    // (A store opens relative to the key it holds: one store per key.)
    const struct
    {
        LPCTSTR lpszSuffix;
        int nID; // 0: no such key
    } keys[] = {{_T("-0"), 7001}, {_T("-1"), 7003}, {_T("-2"), 0}};
    for (const auto& k : keys)
    {
        CQVTPRegistry reg(FALSE, TRUE);
        int nID = 0;
        ASSERT_EQ(reg.Open(strBase + k.lpszSuffix) != FALSE, k.nID != 0) << k.nID;
        if (k.nID != 0)
        {
            EXPECT_TRUE(reg.ReadInt(_T("ID"), nID));
            EXPECT_EQ(nID, k.nID);
        }
    }

    // The load replaces the list: the old bars go, A and C come back.
    ASSERT_TRUE(m_pFrame->m_Impl.LoadTearOffBars());
    const CObList& bars = m_pFrame->m_Impl.GetTearOffBars();
    ASSERT_EQ(bars.GetCount(), 2);
    CQVTPToolBar* pLoadedA = static_cast<CQVTPToolBar*>(bars.GetHead());
    CQVTPToolBar* pLoadedC = static_cast<CQVTPToolBar*>(bars.GetTail());
    EXPECT_EQ(pLoadedA->GetDlgCtrlID(), 7001);
    EXPECT_EQ(pLoadedC->GetDlgCtrlID(), 7003);
    CString strName;
    pLoadedC->GetWindowText(strName);
    EXPECT_STREQ(strName, _T("C"));
    EXPECT_EQ(Commands(pLoadedA), std::vector<UINT>({11, 12}));
    EXPECT_EQ(Commands(pLoadedC), std::vector<UINT>({31, 32, 33}));
    EXPECT_EQ(m_pFrame->GetDlgItem(7002), nullptr);
}

// A stored entry is outside input: a "State" of another class, a cut blob or an id the frame
// already uses stops the load with FALSE and creates nothing; entries before it stay.
TEST_F(FrameTest, TornOffBarOfWrongClassCutBlobOrUsedIdIsRefused)
{
    const CString strBase = CQVTPFrameImpl::TearOffBase();
    CQVTPToolBar* pA = NewToolBar(m_pFrame, 7001, {11}, _T("A"));
    m_pFrame->m_Impl.AddTearOffBar(pA);
    ASSERT_TRUE(m_pFrame->m_Impl.SaveTearOffBars(TRUE));
    std::vector<BYTE> blob;
    {
        CQVTPRegistry reg(FALSE, TRUE);
        ASSERT_TRUE(reg.Open(strBase + _T("-0")));
        LPBYTE pData = NULL;
        UINT nBytes = 0;
        ASSERT_TRUE(reg.ReadBinary(_T("State"), &pData, &nBytes));
        blob.assign(pData, pData + nBytes);
        delete[] pData;
    }
    CQVTPToolBar* pFrameBar = NewToolBar(m_pFrame, 7500, {1}, _T("The frame's own"));

    struct Case
    {
        const char* name;
        int nID;
        int nState; // 0 a button object, 1 the toolbar blob cut inside its class name, 2 whole
    } cases[] = {{"wrong class", 7100, 0}, {"cut blob", 7100, 1}, {"id in use", 7500, 2}};
    for (const Case& c : cases)
    {
        {
            CQVTPRegistry reg;
            ASSERT_TRUE(reg.CreateKey(strBase + _T("-1")));
            reg.WriteInt(_T("ID"), c.nID);
            reg.WriteString(_T("Name"), _T("Bad"));
            if (c.nState == 0)
            {
                CQVTPToolbarButton button(5, -1, _T("Not a bar"));
                reg.WriteObject(_T("State"), &button);
            }
            else if (c.nState == 1)
                reg.WriteBinary(_T("State"), blob.data(), 10);
            else
                reg.WriteBinary(_T("State"), blob.data(), (UINT)blob.size());
        }
        EXPECT_FALSE(m_pFrame->m_Impl.LoadTearOffBars()) << c.name;
        ASSERT_EQ(m_pFrame->m_Impl.GetTearOffBars().GetCount(), 1) << c.name;
        EXPECT_EQ(static_cast<CQVTPToolBar*>(m_pFrame->m_Impl.GetTearOffBars().GetHead())->GetDlgCtrlID(), 7001);
        EXPECT_EQ(m_pFrame->GetDlgItem(7100), nullptr) << c.name;
        EXPECT_EQ(m_pFrame->GetDlgItem(7500), pFrameBar) << c.name;
    }
    pFrameBar->DestroyWindow();
    delete pFrameBar;
}

// The application's toolbar options: the bars menu of the dock manager, the toolbars-menu
// command with its toolbars-only flag, and a customize button on the frame's toolbars but
// not on its menu bar.
TEST_F(FrameTest, ToolbarOptionsReachTheFrameAndItsToolbars)
{
    ::SetMenu(m_pFrame->GetSafeHwnd(), ::CreateMenu());
    ::AppendMenu(::GetMenu(m_pFrame->GetSafeHwnd()), MF_STRING, 100, _T("&File"));
    ASSERT_TRUE(m_pFrame->m_Impl.CreateDefaultMenuBar());
    CQVTPToolBar* pBar = NewToolBar(m_pFrame, 0xE800, {1, 2}, _T("Standard"));
    CQVTPToolbarOptions options;
    options.m_nMenuOption = 33000;
    options.m_nPairedValue = 1;
    options.m_nMenuSetting = 0;
    options.m_nCustomizeCommand = 33100;
    options.m_bAddCustomizeButtons = TRUE;
    m_pFrame->m_Impl.ApplyToolbarOptions(options);
    EXPECT_TRUE(m_pFrame->m_dockManager.IsBarsMenuEnabled());
    EXPECT_EQ(m_pFrame->m_dockManager.m_uiBarsMenuCustomizeCmd, 33100u);
    EXPECT_FALSE(m_pFrame->m_dockManager.m_bBarsMenuToolbarsOnly);
    EXPECT_EQ(m_pFrame->m_Impl.m_uiControlbarsMenuEntryID, 33000u);
    EXPECT_TRUE(m_pFrame->m_Impl.m_bViewMenuShowsToolbarsOnly);
    EXPECT_TRUE(pBar->HasCustomizeButton());
    EXPECT_FALSE(m_pFrame->m_Impl.GetMenuBar()->HasCustomizeButton());
    pBar->DestroyWindow();
    delete pBar;
}

// ---- system messages ------------------------------------------------------------------------------

namespace
{
// A look whose frame drawing depends on the desktop composition, as the looks that draw on
// glass do; the display here cannot switch the composition, so the test says when it changed.
class CompositionLook : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(CompositionLook)
public:
    BOOL IsOwnerDrawNonClientArea() override { return s_bCompositionOff; }
    static inline BOOL s_bCompositionOff = FALSE;
};
IMPLEMENT_DYNCREATE(CompositionLook, CQVTPVisualManager)

struct LookScope
{
    LookScope() { CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CompositionLook)); }
    ~LookScope()
    {
        CompositionLook::s_bCompositionOff = FALSE;
        CQVTPVisualManager::SetDefaultManager(m_pBefore);
    }
    CRuntimeClass* m_pBefore = CQVTPVisualManager::GetDefaultClass();
};
} // namespace

// The composition going off makes the look draw the frame: the frames take its caption buttons
// when the system tells them, without a theme switch; SDI and MDI frames alike.
TEST_F(FrameTest, CompositionChangeGivesTheFramesTheLooksCaption)
{
    LookScope look;
    CQVTPMDIFrameWnd* pMDI = new CQVTPMDIFrameWnd;
    ASSERT_TRUE(pMDI->Create(NULL, _T("MDI"), WS_OVERLAPPEDWINDOW, CRect(20, 20, 420, 320)));
    const struct
    {
        CFrameWnd* pFrame;
        CQVTPFrameImpl* pImpl;
    } frames[] = {{m_pFrame, &m_pFrame->m_Impl}, {pMDI, &pMDI->m_Impl}};
    for (const auto& f : frames)
        ASSERT_EQ(f.pImpl->GetCaptionButtons().GetCount(), 0);

    CompositionLook::s_bCompositionOff = TRUE;
    for (const auto& f : frames)
    {
        f.pFrame->SendMessage(WM_DWMCOMPOSITIONCHANGED);
        // Close, maximise and minimise of the frame's own styles.
        EXPECT_EQ(f.pImpl->GetCaptionButtons().GetCount(), 3) << f.pFrame->GetRuntimeClass()->m_lpszClassName;
    }
    pMDI->DestroyWindow();
}

// Back from sleep the frames bind the system's entry points anew; other power events leave
// them as they are.
TEST_F(FrameTest, ResumeFromSleepBindsTheSystemFunctionsAgain)
{
    CQVTPMDIFrameWnd* pMDI = new CQVTPMDIFrameWnd;
    ASSERT_TRUE(pMDI->Create(NULL, _T("MDI"), WS_OVERLAPPEDWINDOW, CRect(20, 20, 420, 320)));
    ASSERT_NE(qvtpGlobalData.pfnDwmSetWindowAttribute, nullptr);
    for (CFrameWnd* pFrame : {static_cast<CFrameWnd*>(m_pFrame), static_cast<CFrameWnd*>(pMDI)})
    {
        SCOPED_TRACE(pFrame->GetRuntimeClass()->m_lpszClassName);
        // An entry point the sleep left unusable.
        qvtpGlobalData.pfnDwmSetWindowAttribute = NULL;
        pFrame->SendMessage(WM_POWERBROADCAST, PBT_APMSUSPEND);
        EXPECT_EQ(qvtpGlobalData.pfnDwmSetWindowAttribute, nullptr);
        pFrame->SendMessage(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC);
        EXPECT_NE(qvtpGlobalData.pfnDwmSetWindowAttribute, nullptr);
    }
    qvtpGlobalData.RebindAfterResume();
    pMDI->DestroyWindow();
}

// ---- input mode ------------------------------------------------------------------------------------

// The input mode the workspace saved reaches the frame's ribbon when the state is loaded at
// the next start; a mode changed since is saved and comes back the same way.
TEST_F(FrameTest, SavedInputModeReachesTheRibbon)
{
    auto MakeFrameWithRibbon = [&](CQVTPRibbonBar& ribbon) {
        ASSERT_TRUE(ribbon.Create(m_pFrame));
        m_pFrame->AddControlBar(&ribbon);
        m_pFrame->RecalcLayout();
    };
    CQVTPRibbonBar ribbon;
    MakeFrameWithRibbon(ribbon);
    EXPECT_EQ(ribbon.GetInputMode(), 0);
    m_pFrame->m_Impl.SetInputMode(1);
    EXPECT_EQ(ribbon.GetInputMode(), 1);
    ASSERT_TRUE(m_app->SaveState(NULL, &m_pFrame->m_Impl));
    ribbon.DestroyWindow();
    m_pFrame->DestroyWindow();
    m_dockBars.clear();

    // The next start: a new frame and ribbon, the saved state loaded.
    m_pFrame = new CQVTPFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, _T("Again"), WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410)));
    AddDockBars(m_pFrame, m_dockBars);
    CQVTPRibbonBar again;
    MakeFrameWithRibbon(again);
    ASSERT_TRUE(m_app->LoadState(NULL, &m_pFrame->m_Impl));
    EXPECT_EQ(again.GetInputMode(), 1);
    EXPECT_EQ(m_pFrame->m_Impl.GetInputMode(), 1);
    m_pFrame->m_Impl.SetInputMode(0);
    EXPECT_EQ(again.GetInputMode(), 0);
    again.DestroyWindow();
}
